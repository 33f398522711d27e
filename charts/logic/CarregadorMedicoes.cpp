/*
 * Loads the points of the measurement charts and writes their legend titles, labels and names.
 * CarregarSeriesMedicao sends a chart code to its loader, and each loader runs a small function
 * over the pending descriptors through ParaCadaPendente, which alone sets the loaded mark. That
 * function gets parallel X and Y vectors from a calculation class or one of the reading functions,
 * then hands them to the descriptor as points, labels or grain-size curves. Where one record must
 * be chosen among several, Primeiro decides.
 */
#include "charts/logic/CarregadorMedicoes.h"

#include "calc/CalcMedicoes.h"
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

#include <cmath>
#include <functional>

namespace {

QString Codigo(const TBSerieInfo &s)
{
    return FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), s.EstacaoCodigo);
}

// " (" F ";" L ")": first letters of the folder and level names.
QString Letras(const TBSerieInfo &s)
{
    // An empty name contributes no letter, so the separators stay: two empty names give " (;)".
    return QStringLiteral(" (") + ObterNomeValor(DADO_AREA, s.Pasta).left(1) + QLatin1Char(';')
           + ObterNomeValor(DADO_NIVEL_CONSISTENCIA, s.NivelConsistencia).left(1) + QLatin1Char(')');
}

QString Periodo(const TBSerieInfo &s)
{
    return FormatarData(ObterFormato(DADO_CURVA_VALIDADE_INICIO), s.Inicio) + QStringLiteral(" - ")
           + FormatarData(ObterFormato(DADO_CURVA_VALIDADE_FIM), s.Fim);
}

// The first record of the storage's order; among those the storage cannot
// tell apart from it (`igual`), the lowest RegistroID.
template <class T>
const T *Primeiro(const TListaRegistros &lista, const std::function<bool(const T &, const T &)> &igual)
{
    // Assumes the list arrives in storage order. A later record replaces the first only if it ties
    // with it and has a lower RegistroID: with IDs 7, 3 and 5, where only 7 and 3 tie, the result
    // is 3. The pointer still belongs to the list and is valid only while the list lives; it is
    // null when no record is a T.
    const T *primeiro = nullptr;
    for (const auto &r : lista) {
        auto *t = dynamic_cast<const T *>(r.get());
        if (!t)
            continue;
        if (!primeiro)
            primeiro = t;
        else if (igual(*primeiro, *t) && t->RegistroID < primeiro->RegistroID)
            primeiro = t;
    }
    return primeiro;
}

bool MesmoValor(double a, double b)
{
    // Two nulls count as equal, so records that both lack the hour, for example, still tie and
    // fall to the RegistroID rule.
    return a == b || (EhNulo(a) && EhNulo(b));
}

// Walks the active descriptors not yet loaded; `carregar` fills one.
void ParaCadaPendente(TUPropGrafico &p, const std::function<void(TUSerieGrafico &, TBSerieInfo &)> &carregar)
{
    // The mark is set after `carregar` returns, so an exception leaves the descriptor pending for
    // the next pass, while an early return inside `carregar` still counts as loaded. SerieInfo is
    // passed by reference: what a loader changes in it stays in the descriptor.
    for (int i = 1; i <= p.NumSeries(); ++i) {
        TUSerieGrafico &d = *p.Serie(i);
        if (!d.Ativa || d.Carregada)
            continue;
        auto *info = dynamic_cast<TUSerieGraficoInfo *>(&d);
        if (!info)
            continue;
        carregar(d, info->SerieInfo);
        d.Carregada = true;
    }
}

// Replaces the descriptor's points by the pairs in order.
void Substituir(TUSerieGrafico &d, const TVetorFloat &xs, const TVetorFloat &ys)
{
    // The old points go even when the new vectors are empty, so a series without data ends up
    // blank. With vectors of unequal length the surplus of the longer one is ignored.
    d.LimparValores();
    for (qsizetype k = 0; k < xs.size() && k < ys.size(); ++k)
        d.AdicionarValor(xs[k], ys[k]);
}

TGrandezaMedicao GrandezaDe(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTA_X_AREA_MOLHADA: return TGrandezaMedicao::AreaMolhada;
    case GRAFICO_COTA_X_VELOCIDADE: return TGrandezaMedicao::VelMedia;
    default: return TGrandezaMedicao::Vazao;
    }
}

}  // namespace

// ---- Texts ----------------------------------------------------------------------

QString TituloLegendaMedicao(int codigo, int pagina, const TBSerieInfo &s)
{
    // The page matters only for the three stage-against-measurement codes: page 2 shows a curve's
    // validity period in its own date formats, page 1 the chosen period as dd/mm/yyyy. Grain size
    // is the one kind without the folder and level letters.
    switch (codigo) {
    case GRAFICO_CLIMA:
        return Codigo(s) + QStringLiteral(" (") + ObterNomeValor(DADO_CLIMA_PARAMETRO, s.ParametroClima)
               + QLatin1Char(')') + Letras(s);
    case GRAFICO_CURVA_DESCARGA:
        return Codigo(s) + QStringLiteral(" (") + Periodo(s) + QLatin1Char(')') + Letras(s);
    case GRAFICO_PERFIL_TRANSVERSAL:
        return Codigo(s) + QStringLiteral(" (") + FormatarData(ObterFormato(DADO_PERFIL_DATA), s.Data)
               + QLatin1Char(')') + Letras(s);
    case GRAFICO_GRANULOMETRIA:
        return Codigo(s) + QStringLiteral(" (") + FormatarData(ObterFormato(DADO_GRANULOMETRIA_DATA), s.Data)
               + QLatin1Char(')');
    case GRAFICO_COTA_X_VAZAO:
    case GRAFICO_COTA_X_AREA_MOLHADA:
    case GRAFICO_COTA_X_VELOCIDADE:
        if (pagina == 2)
            return Codigo(s) + QLatin1Char('(') + Periodo(s) + QLatin1Char(')') + Letras(s);
        return Codigo(s) + QStringLiteral(" (") + FormatarData(QStringLiteral("dd/mm/yyyy"), s.Inicio)
               + QStringLiteral(" - ") + FormatarData(QStringLiteral("dd/mm/yyyy"), s.Fim) + QLatin1Char(')')
               + Letras(s);
    default:
        return Codigo(s) + Letras(s);
    }
}

QString TextoParametroQualAgua(int item)
{
    const TBMetaDado *m = MetaDados().MetaDado(item);
    if (!m)
        return {};
    // The trimmed copy serves only the comparison with "-"; the text shows the unit as stored.
    const QString unidade = m->Unidade.trimmed();
    if (unidade == QLatin1String("-"))
        return m->Nome;
    return m->Nome + QStringLiteral(" (") + m->Unidade + QLatin1Char(')');
}

QList<QPair<QString, int>> ParametrosQualAgua()
{
    QList<QPair<QString, int>> lista;
    for (int i = 0; i < NUM_PARAMETROS_QUALAGUA; ++i) {
        // Parameter items lie 10 numbers apart, so i = 2 is DADO_QUALAGUA_PARAMETRO1 + 20. A
        // parameter without metadata still gets its entry, with an empty text.
        const int item = DADO_QUALAGUA_PARAMETRO1 + 10 * i;
        lista.append({TextoParametroQualAgua(item), item});
    }
    return lista;
}

QString RotuloMedicao(double data, bool anoDoisDigitos)
{
    if (EhNulo(data))
        return {};
    int dia, mes, ano;
    // The fraction of the day is dropped before decoding. Day and month are not padded, but a
    // two-digit year is: 2001 % 100 is 1 and becomes "01".
    DecodificarData(std::trunc(data), dia, mes, ano);
    const QString textoAno = anoDoisDigitos ? QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'))
                                            : QString::number(ano);
    return QString::number(dia) + QLatin1Char('/') + QString::number(mes) + QLatin1Char('/') + textoAno;
}

// ---- Readings ---------------------------------------------------------------------

std::unique_ptr<TBCurvaDescarga> LerCurvaDescarga(const TBSerieInfo &curva)
{
    TListaRegistros lista = LerPeriodoSerie(tregCurvaDescarga, curva);
    // The storage orders by the four key columns, which the read fixes: every
    // curve found ties with the first.
    const TBCurvaDescarga *p = Primeiro<TBCurvaDescarga>(
        lista, [](const TBCurvaDescarga &, const TBCurvaDescarga &) { return true; });
    if (!p)
        return nullptr;
    // Primeiro returns a pointer the list still owns, so the owning entry is searched again and
    // released to the caller; otherwise the curve would be destroyed with the list on return. The
    // static_cast holds because Primeiro already found this record by a dynamic_cast to the same
    // type.
    for (auto &r : lista)
        if (r.get() == p)
            return std::unique_ptr<TBCurvaDescarga>(static_cast<TBCurvaDescarga *>(r.release()));
    return nullptr;
}

void TabularCurva(const TBCurvaDescarga &curva, TVetorFloat &vazoes, TVetorFloat &cotas)
{
    // ObterPontos takes stages before discharges, the reverse of this function's own parameters;
    // both are the same vector type, so the compiler would not notice a swap.
    TBCalcCurvaDescarga::ObterPontos(curva, cotas, vazoes, 10);
}

void ObterMedicoes(const TBSerieInfo &serie, TGrandezaMedicao grandeza, TVetorFloat &xs, TVetorFloat &ys,
                   TVetorData &datas)
{
    xs.clear();
    ys.clear();
    datas.clear();
    const TListaRegistros lista = LerResumosDescargaSerie(serie, serie.Pasta);
    for (const auto &r : lista) {
        auto *s = dynamic_cast<const TBResumoDescarga *>(r.get());
        if (!s)
            continue;
        const double x = grandeza == TGrandezaMedicao::Vazao         ? s->Vazao
                         : grandeza == TGrandezaMedicao::AreaMolhada ? s->AreaMolhada
                                                                     : s->VelMedia;
        // Skipping before anything is appended keeps the three vectors aligned: index k is the
        // same measurement in xs, ys and datas, which the label loops rely on.
        if (EhNulo(s->Cota) || EhNulo(x))
            continue;
        xs << x;
        ys << s->Cota;
        datas << s->Data;
    }
}

void ObterPontosSedimentos(const TBSerieInfo &serie, TVetorFloat &xs, TVetorFloat &ys)
{
    xs.clear();
    ys.clear();
    TListaRegistros lista = LerPeriodoSerie(tregSedimentos, serie);
    for (auto &r : lista) {
        auto *s = dynamic_cast<TBSedimentos *>(r.get());
        if (!s)
            continue;
        // The total is written into the record itself, so this must run before DescargaSolidaTotal
        // is read, and the list cannot be const.
        TBCalcSedimentos::CalcularDescargaSolida(*s);
        const double x = s->Vazao, y = s->DescargaSolidaTotal;
        // A logarithmic axis has no place for zero or below.
        if (EhNulo(x) || EhNulo(y) || !(x > 0) || !(y > 0) || !std::isfinite(x) || !std::isfinite(y))
            continue;
        xs << x;
        ys << y;
    }
}

void ObterPerfil(const TBSerieInfo &serie, TVetorFloat &xs, TVetorFloat &ys)
{
    xs.clear();
    ys.clear();
    // The search is narrowed to the survey date on a copy, so the caller's period is left as it
    // was.
    TBSerieInfo dia = serie;
    dia.Inicio = dia.Fim = serie.Data;
    const TListaRegistros lista = LerPeriodoSerie(tregPerfilTransversal, dia);
    const TBPerfilTransversal *p = Primeiro<TBPerfilTransversal>(
        lista, [](const TBPerfilTransversal &a, const TBPerfilTransversal &b) {
            return MesmoValor(a.Data, b.Data) && MesmoValor(a.Hora, b.Hora);
        });
    if (!p)
        return;
    // Verticals are numbered from 1. They keep the order of the record, and no sorting by distance
    // takes place.
    for (int i = 1; i <= p->GetNumVerticais(); ++i) {
        const double x = p->GetVerticalDistancia(i), y = p->GetVerticalCota(i);
        if (EhNulo(x) || EhNulo(y))
            continue;
        xs << x;
        ys << y;
    }
}

const TVetorFloat &DiametrosPeneiras()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // Entry k belongs to entry k of the suffixes in ColunasPeneiras, as 2 mm and "2_0" at index 3;
    // a sieve added, removed or moved in one list must change in both.
    static const TVetorFloat diametros{15.9, 8, 4, 2, 1, 0.5, 0.25, 0.125, 0.0625};
    return diametros;
}

QStringList ColunasPeneiras(int curva)
{
    static const char *const sufixos[] = {"15_9", "8_0", "4_0", "2_0", "1_0", "0_5", "0_25", "0_125", "0_0625"};
    // Any number other than 1 and 2 selects the suspended material. For curve 2 the first column
    // is "MatArraste15_9".
    const QString prefixo = curva == 1   ? QStringLiteral("MatFundo")
                            : curva == 2 ? QStringLiteral("MatArraste")
                                         : QStringLiteral("MatSusp");
    QStringList colunas;
    for (const char *s : sufixos)
        colunas << prefixo + QLatin1String(s);
    return colunas;
}

// ---- Loaders -------------------------------------------------------------------------

void CarregarSeriesClima(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        TVetorData dd, dm;
        TVetorFloat vd, vm;
        TBCalcClima::ObterVetores(s, dd, dm, vd, vm);
        // Of the two pairs the calculation returns, only the first is drawn.
        Substituir(d, dd, vd);
    });
}

void CarregarSeriesQualAgua(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        TVetorData datas;
        TVetorFloat valores;
        // Without a chosen parameter nothing is calculated; the empty vectors clear the
        // descriptor, which then counts as loaded.
        if (!EhNulo(s.ParametroQualAgua))
            TBCalcQualAgua::ObterVetores(s, datas, valores);
        Substituir(d, datas, valores);
    });
}

void CarregarSeriesSedimentos(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        TVetorFloat xs, ys;
        ObterPontosSedimentos(s, xs, ys);
        Substituir(d, xs, ys);
    });
}

namespace {

// Shared by the rating-curve chart and the curves of code 17. When no curve is stored the vectors
// stay empty, and Substituir removes the points of an earlier load.
void CarregarCurva(TUSerieGrafico &d, const TBSerieInfo &s)
{
    TVetorFloat vazoes, cotas;
    if (std::unique_ptr<TBCurvaDescarga> c = LerCurvaDescarga(s))
        TabularCurva(*c, vazoes, cotas);
    Substituir(d, vazoes, cotas);
}

}  // namespace

void CarregarSeriesCurvaDescarga(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        TVetorFloat xs, ys;
        TVetorData datas;
        auto *c = dynamic_cast<TUSerieGraficoCurvaDescarga *>(&d);
        // MostraPontos is read only while loading, so a change of it shows once Carregada is false
        // again. The measurements are read before the descriptor is touched, so a failed read
        // leaves its old points and labels in place.
        if (c && c->MostraPontos) {
            // The measurements of the permanent folder in the validity period.
            TBSerieInfo medicoes = s;
            medicoes.Pasta = AREA_PERMANENTE;
            ObterMedicoes(medicoes, TGrandezaMedicao::Vazao, xs, ys, datas);
        }
        CarregarCurva(d, s);
        // Runs even when no measurements were read, so labels of an earlier load vanish once
        // MostraPontos is off.
        d.LimparRotulos();
        for (qsizetype k = 0; k < xs.size(); ++k)
            d.AdicionarRotulo(RotuloMedicao(datas[k], false), xs[k], ys[k]);
    });
}

void CarregarSeriesPerfilTransversal(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        // This changes the descriptor's own identification, not a copy: after loading, its period
        // is the single survey day.
        s.Inicio = s.Fim = s.Data;
        TVetorFloat xs, ys;
        ObterPerfil(s, xs, ys);
        Substituir(d, xs, ys);
    });
}

void CarregarSeriesGranulometria(TUPropGrafico &p)
{
    ParaCadaPendente(p, [](TUSerieGrafico &d, TBSerieInfo &s) {
        // A descriptor of another type is skipped, yet ParaCadaPendente still marks it loaded.
        auto *g = dynamic_cast<TUSerieGraficoGranulometria *>(&d);
        if (!g)
            return;
        s.Inicio = s.Fim = s.Data;
        const TListaRegistros lista = LerPeriodoSerie(tregGranulometria, s);
        const TBGranulometria *a = Primeiro<TBGranulometria>(
            lista, [](const TBGranulometria &x, const TBGranulometria &y) { return MesmoValor(x.Data, y.Data); });
        // Cleared after the read but before the test for an analysis, so a date without one shows
        // no curves.
        g->LimparCurvas();
        if (!a)
            return;
        const TVetorFloat &diametros = DiametrosPeneiras();
        for (int curva = 1; curva <= 3; ++curva) {
            const QStringList colunas = ColunasPeneiras(curva);
            for (int k = 0; k < colunas.size(); ++k) {
                const double v = a->GetMaterial(colunas[k]);
                // A sieve without a value is left out rather than drawn as zero. Curve 1 with k =
                // 2 reads "MatFundo4_0" and places it at 4 mm.
                if (!EhNulo(v))
                    g->AdicionarValorCurva(curva, diametros[k], v);
            }
        }
    });
}

void CarregarSeriesCotax(int codigo, TUPropGrafico &p)
{
    const TGrandezaMedicao grandeza = GrandezaDe(codigo);
    ParaCadaPendente(p, [&](TUSerieGrafico &d, TBSerieInfo &s) {
        // Code 17 mixes two kinds in one chart: curves become points here, summaries become labels
        // below, and any other kind adds nothing. Codes 18 and 19 do not test the kind and read
        // summaries for every series.
        if (codigo == GRAFICO_COTA_X_VAZAO && s.TipoRegistro == tregCurvaDescarga) {
            CarregarCurva(d, s);
            return;
        }
        if (codigo == GRAFICO_COTA_X_VAZAO && s.TipoRegistro != tregResumoDescarga)
            return;
        // The summaries of the folder the series names (the one its legend
        // title and the dialog show).
        TVetorFloat xs, ys;
        TVetorData datas;
        ObterMedicoes(s, grandeza, xs, ys, datas);
        d.LimparRotulos();
        for (qsizetype k = 0; k < xs.size(); ++k)
            d.AdicionarRotulo(RotuloMedicao(datas[k], true), xs[k], ys[k]);
    });
}

bool CarregarSeriesMedicao(int codigo, TUPropGrafico &p)
{
    // The result says whether the code has a loader, not whether any point was found.
    switch (codigo) {
    case GRAFICO_CLIMA: CarregarSeriesClima(p); return true;
    case GRAFICO_QUALAGUA: CarregarSeriesQualAgua(p); return true;
    case GRAFICO_SEDIMENTOS: CarregarSeriesSedimentos(p); return true;
    case GRAFICO_CURVA_DESCARGA: CarregarSeriesCurvaDescarga(p); return true;
    case GRAFICO_PERFIL_TRANSVERSAL: CarregarSeriesPerfilTransversal(p); return true;
    case GRAFICO_GRANULOMETRIA: CarregarSeriesGranulometria(p); return true;
    case GRAFICO_COTA_X_VAZAO:
    case GRAFICO_COTA_X_AREA_MOLHADA:
    case GRAFICO_COTA_X_VELOCIDADE: CarregarSeriesCotax(codigo, p); return true;
    default: return false;
    }
}

void AdicionarPontoClima(TSerieGrafico &serie, double x, double y, double xAnterior)
{
    // The previous X comes from the caller. A step of exactly one day keeps the line: from 100 to
    // 101 one point is added, while from 100 to 103 a null point at 103 comes first and then the
    // real one.
    if (x - xAnterior > 1.0)
        serie.pontos.append(QPointF(x, NULO_REAL));
    serie.pontos.append(QPointF(x, y));
}

QString NomeGraficoMedicao(int codigo)
{
    // Covers the same nine codes as CarregarSeriesMedicao; a new measurement chart needs an entry
    // in both, or its name comes back empty.
    switch (codigo) {
    case GRAFICO_CLIMA: return QStringLiteral("Clima");
    case GRAFICO_QUALAGUA: return QStringLiteral("Qualidade da Água");
    case GRAFICO_SEDIMENTOS: return QStringLiteral("Sedimentos");
    case GRAFICO_CURVA_DESCARGA: return QStringLiteral("Curva de Descarga");
    case GRAFICO_PERFIL_TRANSVERSAL: return QStringLiteral("Perfil Transversal");
    case GRAFICO_GRANULOMETRIA: return QStringLiteral("Granulometria");
    case GRAFICO_COTA_X_VAZAO: return QStringLiteral("Cota X Vazão");
    case GRAFICO_COTA_X_AREA_MOLHADA: return QStringLiteral("Cota X Área Molhada");
    case GRAFICO_COTA_X_VELOCIDADE: return QStringLiteral("Cota X Velocidade");
    default: return {};
    }
}
