/*
 * Derives a station's daily discharge from a downstream series by the ratio of drainage areas,
 * taking upstream series into account when there are some. Calcular checks the areas, computes the
 * ratio r, reads the series and then hands GravarMeses a function that fills each month. A failed
 * area check sets m_abortado and returns before anything is read or stored. A stop request during
 * these steps travels as an EFimThread exception, which Calcular catches.
 */
#include "calc/CalcVazoesTransferencia.h"

#include "calc/CalcSeries.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <memory>
#include <vector>

namespace {

// The internal signal of a stop asked for during the reading steps; never written.
class EFimThread : public TExcecao {
public:
    EFimThread() : TExcecao(QStringLiteral("AVISO: cálculo abortado pelo usuário.")) {}
};

}  // namespace

bool TCalcVazoesTransferencia::LerAreaDrenagem(int estacao, double &area)
{
    // On the worker: the look-up reports to a memo nobody reads and leaves
    // the cursor alone.
    TAcompanhamento semAvisos;
    std::unique_ptr<TBRegistro> r =
        BuscarEstacao(AREA_PERMANENTE, 0, REMOVIDO_NAO, estacao, &semAvisos);
    // The cast gives null both when no record was found and when it is of another type; either way
    // the station counts as not found and `area` is left untouched.
    const auto *e = dynamic_cast<const TBEstacao *>(r.get());
    if (!e)
        return false;
    area = e->AreaDrenagem;
    return true;
}

bool TCalcVazoesTransferencia::AreaDaEstacao(int estacao, double &area)
{
    // Raised outside the try below, so a stop request cannot end up as an "ERRO: " line of a
    // failed look-up.
    if (Parar())
        throw EFimThread();
    const QString codigo = Codigo(estacao);
    Mensagem(QStringLiteral("Lendo área de drenagem da estação ") + codigo + QStringLiteral("..."));
    area = NULO_REAL;
    try {
        if (!LerAreaDrenagem(estacao, area)) {
            Mensagem(QStringLiteral("ERRO: estação ") + codigo +
                     QStringLiteral(" não encontrada na área de \"Registros Permanentes\"."));
            return false;
        }
    } catch (const std::exception &e) {
        Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler a área de drenagem da estação ") + codigo,
                            MensagemDaExcecao(e)));
        return false;
    }
    // The negated comparison also rejects a NaN, which `area <= 0` would let through.
    if (EhNulo(area) || !(area > 0)) {
        Mensagem(QStringLiteral("ERRO: área de drenagem da estação ") + codigo + QStringLiteral(" não disponível."));
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<TBRegistro>> TCalcVazoesTransferencia::LerVazoesSeNaoParado(const TBSerieInfo &serie)
{
    if (Parar())
        throw EFimThread();
    return LerVazoes(serie);
}

void TCalcVazoesTransferencia::Calcular()
{
    // Declared outside the try because the month function further down still reads them, and its
    // record pointers refer into these lists.
    std::vector<std::unique_ptr<TBRegistro>> jusante;
    std::vector<std::vector<std::unique_ptr<TBRegistro>>> montante(Montante.size());
    double r = 0;
    try {
        // Every station's area is checked (each failure with its line) before
        // anything is read; a discharge is never derived from an unknown area.
        bool areasOk = true;
        double a = 0, ad = 0, su = 0;
        // The call stands to the left of && so that it runs even after an earlier failure; the
        // other way round, later stations would get no error line.
        areasOk = AreaDaEstacao(EstacaoCodigo, a) && areasOk;
        areasOk = AreaDaEstacao(Jusante.EstacaoCodigo, ad) && areasOk;
        for (const TBSerieInfo &m : Montante) {
            double ai = 0;
            if (AreaDaEstacao(m.EstacaoCodigo, ai))
                su += ai;
            else
                areasOk = false;
        }
        if (!areasOk) {
            m_abortado = true;
            return;
        }
        // This difference is the divisor of r. Without upstream series it is the downstream area
        // itself, already known to be above 0.
        if (ad - su == 0) {
            Mensagem(QStringLiteral("ERRO: a área de drenagem da estação a jusante ") + Codigo(Jusante.EstacaoCodigo) +
                     QStringLiteral(" é igual à soma das áreas das estações a montante."));
            m_abortado = true;
            return;
        }
        // With areas of 600 for the station, 1000 downstream and 200 upstream, r = 400 / 800 =
        // 0.5. Without upstream series it is simply 600 / 1000 = 0.6. The ratio is not limited to
        // 1: a station area larger than the downstream one gives more.
        r = (a - su) / (ad - su);
        jusante = LerVazoesSeNaoParado(Jusante);
        for (qsizetype i = 0; i < Montante.size(); ++i)
            montante[i] = LerVazoesSeNaoParado(Montante[i]);
    } catch (const EFimThread &) {
        return;  // Parar() is set: the frame ends with "Cálculo abortado."
    }

    std::vector<const TBVazoes *> doMes(montante.size());
    GravarMeses(METODO_VAZOES_TRANSFERENCIA, [&](TBVazoes &saida, int mes, int ano) {
        const double data = saida.Data;
        const TBVazoes *qd = MesDaSerie(jusante, data);
        bool calculavel = qd != nullptr;
        for (size_t i = 0; i < montante.size(); ++i) {
            doMes[i] = MesDaSerie(montante[i], data);
            // One series without this month makes the whole month incomputable, and the day loop
            // below is then skipped.
            calculavel = calculavel && doMes[i];
        }
        // All 31 days are cleared first, so the days past the end of the month, and every day of a
        // month that cannot be computed, stay null with a blank status.
        for (int d = 1; d <= 31; ++d) {
            saida.SetVazao(d, NULO_REAL);
            saida.SetVazaoStatus(d, STATUS_BRANCO);
        }
        const int dias = DiasNoMes(mes, ano);
        for (int d = 1; calculavel && d <= dias; ++d) {
            const double vd = qd->GetVazao(d);
            // Without upstream series the discharge is scaled directly, and the day is marked
            // estimated even when the downstream value is missing. The branch must end here,
            // because doMes.back() further down needs at least one element.
            if (montante.empty()) {
                saida.SetVazaoStatus(d, STATUS_ESTIMADO);
                if (!EhNulo(vd))
                    saida.SetVazao(d, vd * r);
                continue;
            }
            double soma = 0;
            bool completo = !EhNulo(vd);
            for (const TBVazoes *m : doMes) {
                const double vi = m->GetVazao(d);
                if (EhNulo(vi))
                    completo = false;
                else
                    soma += vi;
            }
            if (completo) {
                // Only the flow gained between the upstream stations and the downstream one is
                // scaled. With vd = 50, soma = 10 and r = 0.5 the result is 10 + 40 × 0.5 = 30.
                saida.SetVazao(d, soma + (vd - soma) * r);
                saida.SetVazaoStatus(d, STATUS_ESTIMADO);
            } else {
                const int ultimo = doMes.back()->GetVazaoStatus(d);
                saida.SetVazaoStatus(d, (ultimo == STATUS_DUVIDOSO || ultimo == STATUS_REGUA_SECA) ? ultimo
                                                                                                   : STATUS_ESTIMADO);
            }
        }
    });
}
