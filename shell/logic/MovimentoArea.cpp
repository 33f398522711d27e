/*
 * Builds UPDATE statements over batches of record identifiers and runs them in one transaction,
 * given up when the rows are not as the user's list showed them. MoverAreaNoBanco ties the parts
 * together: ComandosMoverArea makes the statements, ConferenciaDaLista makes a check to run ahead
 * of them, and AtualizarNaTransacao runs both and then counts the rows. Refusals are thrown from
 * inside the transaction's function.
 */
#include "shell/logic/MovimentoArea.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <QSet>

#include <memory>

namespace ComandosRegistros {

namespace {

// Table and column names cannot be bound as SQL parameters, so they are joined into the text; the
// value and the identifiers are bound.
QList<TSqlParametros> ComandosAtualizacao(const QString &tabela, const QString &coluna, int valor,
                                          const TVetorPersistenteID &ids)
{
    QList<TSqlParametros> comandos;
    for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids)) {
        TSqlParametros c;
        c.Texto = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + coluna + QStringLiteral(" = ? WHERE ")
            + lote.Texto;
        // Binding follows the question marks in the text: the SET value first, then the batch's
        // identifiers.
        c.Parametros << valor;
        c.Parametros << lote.Parametros;
        comandos << c;
    }
    return comandos;
}

}  // namespace

QList<TSqlParametros> ComandosMoverArea(const QString &tabela, int area, const TVetorPersistenteID &ids)
{
    return ComandosAtualizacao(tabela, QStringLiteral("Importado"), area, ids);
}

void AtualizarNaTransacao(TDBanco &banco, const QString &tabela, const QList<TSqlParametros> &comandos,
                          const TVetorPersistenteID &daLista, const std::function<void(TDConsulta &)> &conferir,
                          TAcompanhamento *acompanhamento)
{
    NaTransacaoComEspera(banco, [&] {
        TDConsulta consulta(banco);
        // Runs before the first UPDATE, so that it compares the rows as they were and not as this
        // transaction leaves them.
        if (conferir)
            conferir(consulta);
        const int total = int(comandos.size());
        for (int i = 0; i < total; ++i) {
            if (acompanhamento) {
                // Progress counts finished statements: with three of them it tells 0, 1 and 2 of 3
                // here, and 3 of 3 only after the rows are counted.
                acompanhamento->VerificarParada();
                acompanhamento->DefinirProgresso(i, total);
            }
            consulta.Executar(comandos[i]);
        }
        // The rows the list showed, now held by this transaction: each still
        // there and out of the bin, or another user changed them since the
        // list was read.
        const QSet<double> unicos(daLista.cbegin(), daLista.cend());
        // Duplicates are dropped because COUNT(*) counts a row once: identifiers 5, 5, 7 in a
        // batch would bind three parameters but find two rows.
        const TVetorPersistenteID ids(unicos.cbegin(), unicos.cend());
        for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids)) {
            // The parentheses keep the batch's OR terms as one group, apart from the condition
            // appended after them, whose value is therefore bound last.
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela + QStringLiteral(" WHERE (")
                               + lote.Texto + QLatin1Char(')') + CondicaoRemovidoNaLista(banco),
                           lote.Parametros + QVariantList{REMOVIDO_NAO});
            if (consulta.LerInteiro(QStringLiteral("N")) != lote.Parametros.size())
                throw EDRegistroAlterado();
        }
        if (acompanhamento) {
            acompanhamento->VerificarParada();
            acompanhamento->DefinirProgresso(total, total);
        }
    });
}

std::function<void(TDConsulta &)> ConferenciaDaLista(TDBanco &banco, int tipoObjeto, const QString &tabela,
                                                    const TVetorPersistenteID &ids, const TVersoesLista &versoes)
{
    if (!versoes.Exigidas && versoes.Versoes.isEmpty())
        return {};
    // The fingerprints are those of the folder's kind: checked where its
    // main table is the one the statements write.
    std::shared_ptr<TDRegistro> a;
    if (!tabela.isEmpty() && tipoObjeto != 0) {
        // No object at all and an object for another main table both leave a empty, and so end in
        // the branch below.
        a = banco.CriarArmazenador(tipoObjeto);
        if (a && a->TabelaPrincipal().compare(tabela, Qt::CaseInsensitive) != 0)
            a.reset();
    }
    // The refusal is itself a check: it is thrown when the transaction runs it, not while it is
    // being built.
    if (!a) {
        // Rows whose fingerprints say nothing of the rows written: where
        // the list demands them, none of these rows could be checked.
        if (versoes.Exigidas && !ids.isEmpty())
            return [](TDConsulta &) { throw EDVersaoNaoLida(); };
        return {};
    }
    // Captured by value, so the returned function keeps all it needs after this call ends.
    return [a, ids, versoes](TDConsulta &consulta) { a->ConferirVersoes(consulta, ids, versoes); };
}

void MoverAreaNoBanco(TDBanco &banco, int tipoObjeto, const QString &tabela, int area, const TVetorPersistenteID &ids,
                      const TVersoesLista &versoes, TAcompanhamento *acompanhamento)
{
    AtualizarNaTransacao(banco, tabela, ComandosMoverArea(tabela, area, ids), ids,
                         ConferenciaDaLista(banco, tipoObjeto, tabela, ids, versoes), acompanhamento);
    // Reached only when the transaction did not throw; the count is of the identifiers given,
    // duplicates included.
    AtualizarEstatisticasApos(banco, ids.size());
}

QList<TSqlParametros> ComandosMudarNivel(const QString &tabela, int nivel, const TVetorPersistenteID &ids)
{
    return ComandosAtualizacao(tabela, QStringLiteral("NivelConsistencia"), nivel, ids);
}

}  // namespace ComandosRegistros
