// The delete of a whole query in one transaction, with stop and progress.
#include "data/DArmazenador.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

namespace {

// The descriptive sheet's sub-tables: reached by their link to the sheet.
bool TabelaDaFicha(const QString &tabela)
{
    static const QStringList tabelas{QStringLiteral("fichamonitoramento"), QStringLiteral("fichaequipamento"),
                                     QStringLiteral("fichareferencianivel"), QStringLiteral("fichasecaomedicao"),
                                     QStringLiteral("fichaimagem")};
    return tabelas.contains(tabela, Qt::CaseInsensitive);
}

}  // namespace

// Runs chunk by chunk over the ids and, within a chunk, over the tables of TabelasRemocao, all in
// one transaction. Returns the rows touched in the first table.
int TDRegistro::ExcluirConsulta(const TVetorPersistenteID &ids, bool paraLixeira, TAcompanhamento &acompanhamento)
{
    // Checked before the try, so a refusal reaches the caller as it was raised.
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    acompanhamento.DefinirMaximo(int(ids.size()));
    if (ids.isEmpty())
        return 0;
    const QStringList tabelas = TabelasRemocao();
    // Both lists are cut from the same ids and indexed by the same l below: chunk l must cover the
    // same records in each.
    const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
    const QList<TSqlParametros> lotesFicha = CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo"));
    const bool ficha = !tabelas.isEmpty()
        && tabelas.first().trimmed().compare(QLatin1String("fichadescritiva"), Qt::CaseInsensitive) == 0;
    int registros = 0;
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            for (qsizetype l = 0; l < lotes.size(); ++l) {
                acompanhamento.VerificarParada();
                for (qsizetype t = 0; t < tabelas.size(); ++t) {
                    const QString tabela = tabelas.at(t).trimmed();
                    // Deleting a sheet reaches every sub-table by its link; the
                    // bin mark only the sheet's own sub-tables.
                    const bool pelaFicha = t > 0 && (paraLixeira ? TabelaDaFicha(tabela) : ficha);
                    // The first table is matched by the records' own ids, since t > 0 is required
                    // for the link to the sheet.
                    const TSqlParametros &condicao = pelaFicha ? lotesFicha.at(l) : lotes.at(l);
                    // The mark goes before the condition's parameters because the SET placeholder
                    // comes first in the text.
                    const int n = paraLixeira
                        ? consulta.Executar(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Removido = ? WHERE ")
                                                + condicao.Texto,
                                            QVariantList{REMOVIDO_SIM} + condicao.Parametros)
                        : consulta.Executar(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ")
                                                + condicao.Texto,
                                            condicao.Parametros);
                    // Rows of the other tables are left out of the count: 3 records with 5
                    // dependent rows count as 3.
                    if (t == 0)
                        registros += n;
                }
                // The last chunk may be short. With chunks of 100, 250 ids advance by 100, 100 and
                // 50, which adds up to the maximum set above.
                acompanhamento.Avancar(int(qMin<qsizetype>(TAMANHO_LOTE_IDENTIFICADORES,
                                                           ids.size() - l * TAMANHO_LOTE_IDENTIFICADORES)));
            }
            // A stop asked during the last chunk still undoes the run.
            acompanhamento.VerificarParada();
        });
    } catch (const EParadaPedida &) {
        // Must stand before the catch-all, which would turn a stop the user asked for into an
        // access failure.
        throw;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
    // Reached only once the transaction has gone through; a stop or a failure leaves before this
    // point.
    AtualizarEstatisticasApos(m_banco, registros);
    return registros;
}
