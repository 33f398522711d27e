/*
 * Marks stage records from zero discharges, taking the chosen discharge series one at a time.
 * Calcular reads the discharge records of a series, finds its stage series through CotasDaSerie,
 * reads those records too and pairs the two lists by date. For a pair, one of the marking
 * functions changes the stage record in memory and reports whether it has to be stored, which
 * Gravar then does. Exceptions on reading or storing become messages and the run goes on, while
 * Parar ends it between series or between discharge records.
 */
#include "calc/AtualizacaoStatusCotas.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <cmath>

bool MarcarStatusCotas(const TBVazoes &vazoes, TBCotas &cotas)
{
    int d0, mes, ano;
    // Only month and year matter here, to bound the loop by the month's length; the day in d0 is
    // ignored.
    DecodificarData(vazoes.Data, d0, mes, ano);
    bool algum = false;
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
        const double q = vazoes.GetVazao(d);
        // A missing discharge is no evidence of a dry river, so it is skipped just like a non-zero
        // one.
        if (EhNulo(q) || q != 0)
            continue;
        // The status the day had before is not consulted: a zero discharge replaces it, and the
        // stage value itself is left alone.
        cotas.SetCotaStatus(d, EhNulo(cotas.GetCota(d)) ? STATUS_RIO_SECO : STATUS_RIO_CORTADO);
        // Set even if the day already had this status, so a second run stores the record again.
        algum = true;
    }
    return algum;
}

bool MarcarStatusCotas24(const TBVazoes24 &vazoes, TBCotas24 &cotas)
{
    bool algum = false;
    for (int p = 1; p <= 24; ++p) {
        const double q = vazoes.GetVazao(p);
        if (EhNulo(q) || q != 0)
            continue;
        // Slot 1 is hour 0 and slot 24 is hour 23.
        const int hora = p - 1;
        cotas.SetCotaStatus(hora, EhNulo(cotas.GetCota(hora)) ? STATUS_RIO_SECO : STATUS_RIO_CORTADO);
        algum = true;
    }
    return algum;
}

const TBSerieInfo *TAtualizacaoStatusCotas::CotasDaSerie(const TBSerieInfo &vazoes) const
{
    // The first match wins. The pointer leads into Cotas, so that list must not change while it is
    // in use.
    for (const TBSerieInfo &c : Cotas)
        if (c.EstacaoCodigo == vazoes.EstacaoCodigo && c.NivelConsistencia == vazoes.NivelConsistencia &&
            c.Pasta == vazoes.Pasta && (Horaria || c.MediaDiaria == vazoes.MediaDiaria))
            return &c;
    return nullptr;
}

namespace {

double DataDe(const TBRegistro &r)
{
    if (const auto *m = dynamic_cast<const TBMedicaoCotaVazao *>(&r))
        return m->Data;
    if (const auto *h = dynamic_cast<const TBVazoes24 *>(&r))
        return h->Data;
    if (const auto *h = dynamic_cast<const TBCotas24 *>(&r))
        return h->Data;
    // A record of another kind has no date to pair by.
    return NULO_DATA;
}

}  // namespace

void TAtualizacaoStatusCotas::Calcular()
{
    const int tipoVazoes = Horaria ? tregVazoes24 : tregVazoes;
    const int tipoCotas = Horaria ? tregCotas24 : tregCotas;
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(TTipoRegistro(tipoCotas));
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de cotas."));
    for (TBSerieInfo &serie : Vazoes) {
        if (Parar())
            return;
        // serie is a reference, so the period set here stays in Vazoes after the run.
        serie.Inicio = Inicio;
        serie.Fim = Fim;
        if (Horaria)
            serie.MediaDiaria = 1;
        const QString codigo = Codigo(serie.EstacaoCodigo);
        Exibir(serie.EstacaoCodigo, NULO_DATA);
        Mensagem(QStringLiteral("Lendo Vazoes da série ") + codigo + QStringLiteral("..."));
        std::vector<std::unique_ptr<TBRegistro>> vazoes, cotas;
        bool ok = true;
        try {
            vazoes = LerRegistros(tipoVazoes, serie);
        } catch (const std::exception &e) {
            Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler as vazões da série ") + codigo,
                                MensagemDaExcecao(e)));
            ok = false;
        }
        if (ok) {
            Mensagem(QStringLiteral("Atualizando cotas da série ") + codigo + QStringLiteral("..."));
            if (const TBSerieInfo *escolhida = CotasDaSerie(serie)) {
                // A copy, so that the chosen series in Cotas keeps its own period. Without a pair,
                // cotas stays empty and the loop below changes nothing.
                TBSerieInfo serieCotas = *escolhida;
                serieCotas.Inicio = Inicio;
                serieCotas.Fim = Fim;
                try {
                    cotas = LerRegistros(tipoCotas, serieCotas);
                } catch (const std::exception &e) {
                    Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível ler as cotas da série ") + codigo,
                                        MensagemDaExcecao(e)));
                    ok = false;
                }
            }
        }
        for (size_t i = 0; ok && i < vazoes.size(); ++i) {
            if (Parar())
                return;
            const TBRegistro &q = *vazoes[i];
            const double data = DataDe(q);
            Exibir(serie.EstacaoCodigo, data);
            for (auto &c : cotas) {
                // Dates are compared exactly, and the search goes on after a match, so several
                // stage records of one date are all marked.
                if (DataDe(*c) != data)
                    continue;
                // The casts are unchecked: they rely on both lists having been read with the kinds
                // that Horaria chose above.
                const bool mudou = Horaria ? MarcarStatusCotas24(static_cast<const TBVazoes24 &>(q),
                                                                  static_cast<TBCotas24 &>(*c))
                                           : MarcarStatusCotas(static_cast<const TBVazoes &>(q),
                                                               static_cast<TBCotas &>(*c));
                if (!mudou)
                    continue;
                try {
                    // A failed store costs this record only; the loop moves on to the next.
                    Gravar(*armazenador, *c);
                } catch (const std::exception &e) {
                    Mensagem(FraseFalha(QStringLiteral("ERRO: não foi possível gravar as cotas da série ") + codigo +
                                            QStringLiteral(" para o mês ") + Mes(data),
                                        MensagemDaExcecao(e)));
                }
            }
        }
        Mensagem(QStringLiteral("Processo finalizado... "));
    }
}
