/*
 * Converts each chosen series into monthly records of another kind; the TConversaoMensal given at
 * construction sets the record types, the message wording and the converter functions. Calcular
 * opens one store for the output type, then for each series sets the period, reads all its records
 * and hands them to the matching converter. The converter receives two callbacks, one to show
 * progress and one to store a month, so results need not be collected before they are saved.
 */
#include "calc/FerramentaConversaoMensal.h"

#include "calc/ConversaoSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <exception>

TFerramentaConversaoMensal::TFerramentaConversaoMensal(TDBanco &banco, TAcompanhamento &acompanhamento,
                                                       TConversaoMensal conversao)
    : TFerramentaSeries(banco, acompanhamento), m_conversao(std::move(conversao))
{
}

void TFerramentaConversaoMensal::Calcular()
{
    const TConversaoMensal &conversao = m_conversao;
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(conversao.TipoSaida);
    // Without a store for TipoSaida no month could be saved, so the run ends here, before any
    // series is read.
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de ") + conversao.Dado + QStringLiteral("."));
    int d0, mesFim, anoFim;
    DecodificarData(Fim, d0, mesFim, anoFim);
    for (TBSerieInfo &serie : Series) {
        if (Parar())
            return;
        Exibir(serie.EstacaoCodigo, NULO_DATA);
        if (serie.TipoRegistro == conversao.TipoMeses) {
            serie.Inicio = Inicio;
            serie.Fim = Fim;
        } else if (serie.TipoRegistro == conversao.TipoDias) {
            serie.Inicio = Inicio;
            // Day records run past Fim to the end of its month so that the last month is not cut
            // short: an end of 10 April becomes 30 April.
            serie.Fim = CodificarData(DiasNoMes(mesFim, anoFim), mesFim, anoFim);
        } else {
            continue;
        }
        const QString codigo = Codigo(serie.EstacaoCodigo);
        Mensagem(QStringLiteral("Lendo ") + conversao.Dado + QStringLiteral(" da série ") + codigo +
                 QStringLiteral("..."));
        std::vector<std::unique_ptr<TBRegistro>> lidos;
        try {
            lidos = LerRegistros(serie.TipoRegistro, serie);
        } catch (const std::exception &e) {
            Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler as ") + conversao.Dado +
                                    QStringLiteral(" da série ") + codigo,
                                MensagemDaExcecao(e)));
            continue;
        }
        Mensagem(QStringLiteral("Calculando ") + conversao.Resultado + QStringLiteral(" da série ") + codigo +
                 QStringLiteral("..."));
        const int estacao = serie.EstacaoCodigo;
        TDestinoConversao destino;
        destino.Exibir = [this, estacao](double data) { Exibir(estacao, data); };
        // The callbacks hold references to locals of this iteration, so a converter must use them
        // before it returns and never keep them.
        destino.Armazenar = [this, &armazenador, &codigo, &conversao](TBRegistro &mes) {
            // Caught inside the callback so that the failure does not unwind through the
            // converter, which can go on to the next month.
            try {
                ArmazenarResultado(*armazenador, mes);
            } catch (const std::exception &e) {
                Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível gravar ") + conversao.GravarResultado +
                                        QStringLiteral(" da série ") + codigo + QStringLiteral(" para o mês ") +
                                        Mes(conversao.DataDe(mes)),
                                    MensagemDaExcecao(e)));
            }
        };
        if (serie.TipoRegistro == conversao.TipoMeses)
            conversao.ConverterMeses(lidos, destino);
        else
            conversao.ConverterDias(lidos, destino);
    }
}
