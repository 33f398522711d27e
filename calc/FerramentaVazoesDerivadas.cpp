/*
 * Reads the discharge months of a source series and writes those of the result station one by one.
 * LerVazoes gives the months of a series over Inicio to Fim, MesDaSerie finds one of them by date,
 * and GravarMeses walks the same period, letting a callback fill each record before its statistics
 * are updated and it is stored. A failed read or store costs a memo line and not the run.
 */
#include "calc/FerramentaVazoesDerivadas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

std::vector<std::unique_ptr<TBRegistro>> TFerramentaVazoesDerivadas::LerVazoes(const TBSerieInfo &original)
{
    TBSerieInfo serie = original;  // the run's period only for the read
    serie.Inicio = Inicio;
    serie.Fim = Fim;
    const QString codigo = Codigo(serie.EstacaoCodigo);
    Mensagem(QStringLiteral("Lendo vazões da série ") + codigo + QStringLiteral("..."));
    std::vector<std::unique_ptr<TBRegistro>> lidos;
    try {
        lidos = LerRegistros(tregVazoes, serie);
    } catch (const std::exception &e) {
        Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler as vazões da série ") + codigo,
                            MensagemDaExcecao(e)));
        // The caller gets an empty list both here and for a series without records; only the memo
        // line tells them apart.
        return {};
    }
    if (lidos.empty())
        Mensagem(QStringLiteral("AVISO: a série ") + codigo + QStringLiteral(" não contém nenhum registro de vazões."));
    return lidos;
}

const TBVazoes *TFerramentaVazoesDerivadas::MesDaSerie(const std::vector<std::unique_ptr<TBRegistro>> &meses,
                                                       double data)
{
    // The date is compared exactly, so data must be the very day number the record holds. When two
    // records share it, the first one wins.
    for (const auto &r : meses)
        if (const auto *v = dynamic_cast<const TBVazoes *>(r.get()); v && v->Data == data)
            return v;
    return nullptr;
}

void TFerramentaVazoesDerivadas::GravarMeses(int metodo,
                                             const std::function<void(TBVazoes &saida, int mes, int ano)> &preencher)
{
    Mensagem(QStringLiteral("Calculando as vazões..."));
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(tregVazoes);
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de vazões."));
    int d0, mes, ano, mesFim, anoFim;
    DecodificarData(Inicio, d0, mes, ano);
    DecodificarData(Fim, d0, mesFim, anoFim);
    // Only month and year bound the loop; the days are ignored. From 11/2020 to 02/2021 it makes
    // four months (11, 12, 1, 2), and none when the end comes before the start.
    while (ano < anoFim || (ano == anoFim && mes <= mesFim)) {
        if (Parar())
            return;
        const double data = CodificarData(1, mes, ano);
        Exibir(NULO_INT, data);
        TBVazoes saida;
        saida.EstacaoCodigo = EstacaoCodigo;
        saida.NivelConsistencia = NIVEL_BRUTO;
        saida.Data = data;
        saida.Hora = NULO_DATA;
        saida.MediaDiaria = 1;
        saida.MetodoObtencaoVazoes = metodo;
        preencher(saida, mes, ano);
        // Has to follow preencher, because the statistics are taken from the values it filled in.
        TBCalcVazoes::AtualizarEstatisticas(saida);
        // Only the store is guarded: its failure moves on to the next month, while an exception
        // from preencher leaves the loop and ends the run.
        try {
            ArmazenarResultado(*armazenador, saida);
        } catch (const std::exception &e) {
            Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível gravar as vazões para o mês ") + Mes(data),
                                MensagemDaExcecao(e)));
        }
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
}
