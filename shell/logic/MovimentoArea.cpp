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

QList<TSqlParametros> ComandosAtualizacao(const QString &tabela, const QString &coluna, int valor,
                                          const TVetorPersistenteID &ids)
{
    QList<TSqlParametros> comandos;
    for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids)) {
        TSqlParametros c;
        c.Texto = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + coluna + QStringLiteral(" = ? WHERE ")
            + lote.Texto;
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
        if (conferir)
            conferir(consulta);
        const int total = int(comandos.size());
        for (int i = 0; i < total; ++i) {
            if (acompanhamento) {
                acompanhamento->VerificarParada();
                acompanhamento->DefinirProgresso(i, total);
            }
            consulta.Executar(comandos[i]);
        }
        // The rows the list showed, now held by this transaction: each still
        // there and out of the bin, or another user changed them since the
        // list was read.
        const QSet<double> unicos(daLista.cbegin(), daLista.cend());
        const TVetorPersistenteID ids(unicos.cbegin(), unicos.cend());
        for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids)) {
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

void MoverAreaNoBanco(TDBanco &banco, int tipoObjeto, const QString &tabela, int area, const TVetorPersistenteID &ids,
                      const TVersoesRegistros &versoes, TAcompanhamento *acompanhamento)
{
    // The fingerprints are those of the folder's kind; they are checked when
    // its main table is the one the move writes.
    std::unique_ptr<TDRegistro> a;
    if (!versoes.isEmpty() && !tabela.isEmpty() && tipoObjeto != 0) {
        a = banco.CriarArmazenador(tipoObjeto);
        if (a && a->TabelaPrincipal().compare(tabela, Qt::CaseInsensitive) != 0)
            a.reset();
    }
    std::function<void(TDConsulta &)> conferir;
    if (a)
        conferir = [&a, &versoes](TDConsulta &consulta) { a->ConferirVersoes(consulta, versoes); };
    AtualizarNaTransacao(banco, tabela, ComandosMoverArea(tabela, area, ids), ids, conferir, acompanhamento);
    AtualizarEstatisticasApos(banco, ids.size());
}

QList<TSqlParametros> ComandosMudarNivel(const QString &tabela, int nivel, const TVetorPersistenteID &ids)
{
    return ComandosAtualizacao(tabela, QStringLiteral("NivelConsistencia"), nivel, ids);
}

}  // namespace ComandosRegistros
