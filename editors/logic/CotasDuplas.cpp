/*
 * Turns a month of stage read twice a day into a pair of stage rows that share one statistics box.
 * The numeric month goes through RecalcularCotasDuplas, which works on a scratch pair and hands
 * back only the box; GravarMesCotasDuplas then copies month and box into the real pair, and
 * ArmazenarCotasDuplas stores its two rows together. The daily-mean record is derived from the
 * pair, so it reflects what was last written there. TGravacaoCotasDuplas keeps a reference to the
 * pair and updates its identifiers, so the pair must outlive it.
 */
#include "editors/logic/CotasDuplas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/AvisoGravacao.h"
#include "shell/logic/EdicaoRegistro.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
// A blank text is null without being converted, so a missing reading cannot enter a mean as a
// number.
double NumeroCota(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
}
}  // namespace

const TItensCotasDuplas &ItensCotasDuplas()
{
    static const TItensCotasDuplas i;
    return i;
}

QStringList MediasDiarias(const QStringList &leitura1, const QStringList &leitura2)
{
    QStringList medias;
    // value() gives an empty text past the end of a list, so a short list yields empty means
    // instead of an invalid access.
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double a = NumeroCota(leitura1.value(d - 1));
        const double b = NumeroCota(leitura2.value(d - 1));
        // The items of consecutive days are 10 apart, so day 3 is formatted by dia1 + 20. Readings
        // 120 and 131 give 125.5 before formatting.
        medias << (a == NULO_REAL || b == NULO_REAL
                       ? QString()
                       : MetaDados().FormatarDado(ItensCotasDuplas().dia1 + 10 * (d - 1), (a + b) / 2));
    }
    return medias;
}

const TItensDuasLeituras &ItensMesCotasDuplas()
{
    static const TItensDuasLeituras i = [] {
        const TItensCotasDuplas &it = ItensCotasDuplas();
        TItensFiguras f;
        f.maxima = it.maxima, f.diaMaxima = it.diaMaxima, f.media = it.media;
        f.minima = it.minima, f.diaMinima = it.diaMinima;
        // The hour item is given twice, which makes LerMesDuasLeituras choose the single-item
        // message. Both readings likewise share the day items, and the final true has them checked
        // day by day.
        return TItensDuasLeituras{it.data, it.hora, it.hora, it.origem, it.dia1, it.dia1, f, true};
    }();
    return i;
}

TCaixaEstatisticas CaixaCotasDuplas(const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensMesCotasDuplas().figuras, e, FormatarFigura);
}

TRecalculoMes RecalcularCotasDuplas(const TMesDuasLeituras &e)
{
    TRecalculoMes r;
    // The result starts as the box received, so a frozen month returns with its figures untouched
    // and at most its statuses changed.
    r.estatisticas = e.estatisticas;
    TEstatisticasMes &caixa = r.estatisticas;
    TBCotasDuplas x;
    bool congelado = false;
    for (TBCotas *c : {&x.Cotas1, &x.Cotas2}) {
        c->Data = e.data;
        c->MaximaStatus = caixa.statusMaxima;
        c->MediaStatus = caixa.statusMedia;
        c->MinimaStatus = caixa.statusMinima;
    }
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const int s1 = e.status1[d - 1], s2 = e.status2[d - 1];
        x.Cotas1.SetCota(d, e.valores1[d - 1]);
        x.Cotas1.SetCotaStatus(d, s1);
        x.Cotas2.SetCota(d, e.valores2[d - 1]);
        x.Cotas2.SetCotaStatus(d, s2);
        // One estimated status in either reading is enough, and later days cannot undo it.
        congelado = congelado || s1 == STATUS_ESTIMADO || s2 == STATUS_ESTIMADO;
    }
    if (caixa.statusMaxima == STATUS_ESTIMADO || caixa.statusMedia == STATUS_ESTIMADO ||
        caixa.statusMinima == STATUS_ESTIMADO)
        congelado = true;
    if (congelado)
        caixa.statusMaxima = caixa.statusMedia = caixa.statusMinima = STATUS_ESTIMADO;
    // An empty box has nothing to preserve, so it is computed even with estimated days. This must
    // follow the status assignment above: the statuses just set are then replaced by the computed
    // ones. The days of the extremes are not consulted.
    if (caixa.media == NULO_REAL && caixa.maxima == NULO_REAL && caixa.minima == NULO_REAL)
        congelado = false;
    r.congelado = congelado;
    if (congelado)
        return r;
    TBCalcCotasDuplas::AtualizarEstatisticas(x);
    const TItensCotasDuplas &it = ItensCotasDuplas();
    // The summary of both readings is taken from the first row of the scratch pair.
    const TBCotas &calc = x.Cotas1;
    // Rounding to the item's format keeps the stored number equal to the one its field shows; the
    // days are copied as they are.
    caixa.maxima = ArredondarDado(it.maxima, calc.Maxima);
    caixa.diaMaxima = calc.DiaMaxima;
    caixa.media = ArredondarDado(it.media, calc.Media);
    caixa.minima = ArredondarDado(it.minima, calc.Minima);
    caixa.diaMinima = calc.DiaMinima;
    // Without a mean each figure keeps the status computed for it; with one, the mean's status
    // covers all three.
    if (calc.Media == NULO_REAL) {
        caixa.statusMaxima = calc.MaximaStatus;
        caixa.statusMedia = calc.MediaStatus;
        caixa.statusMinima = calc.MinimaStatus;
    } else {
        caixa.statusMaxima = caixa.statusMedia = caixa.statusMinima = calc.MediaStatus;
    }
    return r;
}

// Station and level are copied down from the pair, so they must be set in it before this call. The
// rows' identifiers are not touched.
void GravarMesCotasDuplas(TBCotasDuplas &par, const TMesDuasLeituras &m)
{
    // Tells which column of the month feeds the current row: 1 for Cotas1, 2 for Cotas2.
    int leitura = 1;
    for (TBCotas *r : {&par.Cotas1, &par.Cotas2}) {
        r->EstacaoCodigo = par.EstacaoCodigo;
        r->NivelConsistencia = par.NivelConsistencia;
        r->Data = m.data;
        r->Hora = leitura == 1 ? m.hora1 : m.hora2;
        r->TipoMedicaoCotas = m.origem;
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            r->SetCota(d, leitura == 1 ? m.valores1[d - 1] : m.valores2[d - 1]);
            r->SetCotaStatus(d, leitura == 1 ? m.status1[d - 1] : m.status2[d - 1]);
        }
        GravarEstatisticasCotaVazao(*r, m.estatisticas);
        ++leitura;
    }
}

void ArmazenarCotasDuplas(TBCotasDuplas &par, TArmazemRegistro &armazem)
{
    for (TBCotas *r : {&par.Cotas1, &par.Cotas2}) {
        // GravarMesCotasDuplas does not copy these flags, so they reach the rows here, just before
        // storage.
        r->Importado = par.Importado;
        r->Temporario = par.Temporario;
        r->Removido = par.Removido;
        r->ImportadoRepetido = par.ImportadoRepetido;
        r->EstacaoCodigo = par.EstacaoCodigo;
        r->NivelConsistencia = par.NivelConsistencia;
    }
    // One call with both rows keeps them in a single transaction; two separate saves could leave
    // half a pair stored.
    armazem.SalvarVarios({&par.Cotas1, &par.Cotas2});
}

std::unique_ptr<TBCotas> RegistroMediasCotasDuplas(const TBCotasDuplas &par)
{
    auto m = std::make_unique<TBCotas>();
    const TBCotas &a = par.Cotas1, &b = par.Cotas2;
    m->RegistroID = 0;
    m->Importado = AREA_NOVO;
    m->NivelConsistencia = NIVEL_BRUTO;
    m->EstacaoCodigo = par.EstacaoCodigo;
    m->Data = a.Data;
    // A mean of two readings belongs to neither hour, so the hour stays null.
    m->Hora = NULO_DATA;
    m->MediaDiaria = 1;
    m->TipoMedicaoCotas = a.TipoMedicaoCotas;
    m->Maxima = a.Maxima;
    m->Minima = a.Minima;
    m->Media = a.Media;
    m->DiaMaxima = a.DiaMaxima;
    m->DiaMinima = a.DiaMinima;
    m->MaximaStatus = a.MaximaStatus;
    m->MinimaStatus = a.MinimaStatus;
    m->MediaStatus = a.MediaStatus;
    m->MediaAnual = a.MediaAnual;
    m->MediaAnualStatus = a.MediaAnualStatus;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double x = a.GetCota(d), y = b.GetCota(d);
        const double v = x == NULO_REAL || y == NULO_REAL ? NULO_REAL : (x + y) / 2;
        // The greater status wins, then is corrected for a null mean: 120 with status 1 and a null
        // reading with status 0 give a null mean and 1, which becomes 0. A status above
        // STATUS_DUVIDOSO is kept even without a value.
        int s = std::max(a.GetCotaStatus(d), b.GetCotaStatus(d));
        if (v == NULO_REAL && s >= STATUS_REAL && s <= STATUS_DUVIDOSO)
            s = STATUS_BRANCO;
        m->SetCota(d, v);
        m->SetCotaStatus(d, s);
    }
    return m;
}

void TGravacaoCotasDuplas::Armazenar()
{
    ArmazenarCotasDuplas(m_par, *ArmazemDoTipo(tregCotas));
    // Reached only if the storage did not throw, so a failure leaves the pair's identifier as it
    // was.
    m_par.RegistroID = m_par.Cotas1.RegistroID;
}

bool TGravacaoCotasDuplas::SalvarComoCopia(const std::function<bool()> &salvar)
{
    // The identifiers are captured by value before they are zeroed below. The guard restores them
    // on a refusal and also when salvar throws; only a successful save dismisses it.
    auto devolver = qScopeGuard([this, id = m_par.RegistroID, id1 = m_par.Cotas1.RegistroID,
                                 id2 = m_par.Cotas2.RegistroID] {
        m_par.RegistroID = id;
        m_par.Cotas1.RegistroID = id1;
        m_par.Cotas2.RegistroID = id2;
    });
    m_par.Cotas1.RegistroID = m_par.Cotas2.RegistroID = 0;
    if (!salvar())
        return false;
    devolver.dismiss();
    return true;
}

void TGravacaoCotasDuplas::ChecarPermissao() const
{
    if (!PodeSalvarRegistro(&m_par))
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
}

std::unique_ptr<TBCotas> TGravacaoCotasDuplas::SalvarMedias()
{
    ChecarPermissao();
    std::unique_ptr<TBCotas> medias = RegistroMediasCotasDuplas(m_par);
    ArmazemDoTipo(tregCotas)->Salvar(*medias);
    // The record is built with identifier 0, so the notice has to come after Salvar and read the
    // identifier then.
    TAvisoGravacao::Instancia().Avisar(tregCotas, {medias->RegistroID});
    return medias;
}
