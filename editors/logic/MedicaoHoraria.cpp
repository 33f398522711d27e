/*
 * Supplies the rules behind the hourly stage, discharge and rainfall editors, with the kind passed
 * as a TTipoHorario wherever behaviour differs. The window's texts become a TDiaHorario in
 * LerDiaHorario. The recalculation functions copy such a day into a temporary record, let the
 * calculation library summarise it and return the figures, and GravarDiaHorario puts the day into
 * the real record. The helpers that take a record find its class by dynamic_cast, so the three
 * kinds need no common hour interface. Rainfall departs from the others throughout: its box covers
 * hours 01 to 23 plus the next day's hour 00, while its record is summarised over hours 00 to 23.
 */
#include "editors/logic/MedicaoHoraria.h"

#include "calc/CalcSeries.h"
#include "calc/ResumoHorario.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"

// The tables are function statics, so the returned reference stays valid after the call. The
// initialisers are positional and must follow the member order of TItensHorarios; a swapped entry
// would still compile, since each member is an int.
const TItensHorarios &ItensHorarios(TTipoHorario tipo)
{
    static const TItensHorarios cotas{DADO_COTAS24_DATA,        DADO_COTAS24_ORIGEM,      DADO_COTA_HORA0,
                                      DADO_COTAS24_MAXIMA,      DADO_COTAS24_MINIMA,      DADO_COTAS24_MEDIA,
                                      DADO_COTAS24_HORA_MAXIMA, DADO_COTAS24_HORA_MINIMA, 0};
    // The second entry is 0 because discharge has no origin field; LerDiaHorario tests that zero
    // before it reads the combo through an item.
    static const TItensHorarios vazoes{DADO_VAZOES24_DATA,        0,                         DADO_VAZAO_HORA0,
                                       DADO_VAZOES24_MAXIMA,      DADO_VAZOES24_MINIMA,      DADO_VAZOES24_MEDIA,
                                       DADO_VAZOES24_HORA_MAXIMA, DADO_VAZOES24_HORA_MINIMA, 0};
    // Rainfall has a total in place of mean and minimum, so its minimum, mean and minimum hour are
    // 0 here, while the other two kinds have 0 as their total.
    static const TItensHorarios chuvas{DADO_CHUVAS24_DATA,        DADO_CHUVAS24_ORIGEM, DADO_CHUVA_HORA0,
                                       DADO_CHUVAS24_MAXIMA,      0,                    0,
                                       DADO_CHUVAS24_HORA_MAXIMA, 0,                    DADO_CHUVAS24_TOTAL};
    return tipo == TTipoHorario::Cotas ? cotas : tipo == TTipoHorario::Vazoes ? vazoes : chuvas;
}

const TTextosHorarios &TextosHorarios(TTipoHorario tipo)
{
    static const TTextosHorarios cotas{
        QStringLiteral("Cotas 24 Leituras"), QStringLiteral("Cotas Horárias (cm)"), QStringLiteral("Cota (cm)"),
        QStringLiteral("#####0"),            QStringLiteral("Cotas Horárias"),      QStringLiteral("=============="),
        QStringLiteral("Cota (cm)"),         QStringLiteral(" Cotas Horárias (cm) "), QStringLiteral("edtCota"),
        QStringLiteral("cbCotaStatus")};
    // The edit and combo prefixes are the same as for stage, so code that finds widgets by these
    // names treats both kinds alike; only rainfall has its own.
    static const TTextosHorarios vazoes{
        QStringLiteral("Vazões 24 Leituras"), QStringLiteral("Vazões Horárias (m³/s)"),
        QStringLiteral("Vazão (m³/s)"),       QStringLiteral("#####0.0"),
        QStringLiteral("Vazões Horárias"),    QStringLiteral("==============="),
        QStringLiteral("Vazão (m3/s)"),       QStringLiteral(" Vazões Horárias (m³/s) "),
        QStringLiteral("edtCota"),            QStringLiteral("cbCotaStatus")};
    static const TTextosHorarios chuvas{
        QStringLiteral("Chuvas 24 Leituras"), QStringLiteral("Chuvas Horárias (mm)"), QStringLiteral("Chuva (mm)"),
        QStringLiteral("####0.0"),            QStringLiteral("Chuvas Horárias"),      QStringLiteral("==============="),
        QStringLiteral("Chuva (mm)"),         QStringLiteral(" Chuvas Horárias (mm) "), QStringLiteral("edtChuva"),
        QStringLiteral("cbChuvaStatus")};
    return tipo == TTipoHorario::Cotas ? cotas : tipo == TTipoHorario::Vazoes ? vazoes : chuvas;
}

// Stage and discharge share the list of the daily editors, and rainfall has its own with the
// accumulated mark "$". A mark changed here must also be changed in the legend functions below,
// which spell the marks out as plain text.
const QList<TMarcaStatus> &MarcasHorarias(TTipoHorario tipo)
{
    static const QList<TMarcaStatus> chuvas = {{QStringLiteral(" "), STATUS_BRANCO},
                                               {QStringLiteral("*"), STATUS_ESTIMADO},
                                               {QStringLiteral("?"), STATUS_DUVIDOSO},
                                               {QStringLiteral("$"), STATUS_ACUMULADO}};
    return tipo == TTipoHorario::Chuvas ? chuvas : MarcasCotaVazao();
}

// The rainfall options leave out the blank status, although MarcasHorarias has a mark for it, so a
// bulk change among these four cannot set an hour to blank.
const QList<TOpcaoStatus> &OpcoesStatusHorarias(TTipoHorario tipo)
{
    static const QList<TOpcaoStatus> chuvas = {
        {QStringLiteral("rbNormal"), QStringLiteral("Normal"), STATUS_REAL},
        {QStringLiteral("rbEstimado"), QStringLiteral("Estimado"), STATUS_ESTIMADO},
        {QStringLiteral("rbDuvidoso"), QStringLiteral("Duvidoso"), STATUS_DUVIDOSO},
        {QStringLiteral("rbAcumulado"), QStringLiteral("Acumulado"), STATUS_ACUMULADO},
    };
    return tipo == TTipoHorario::Chuvas ? chuvas : OpcoesStatusCotaVazao();
}

QString LegendaStatusHoraria(TTipoHorario tipo)
{
    return tipo == TTipoHorario::Chuvas ? QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado")
                                        : QStringLiteral("* - estimado; ? - duvidoso; # - régua seca");
}

QString LegendaStatusHoraria2(TTipoHorario tipo)
{
    return tipo == TTipoHorario::Chuvas ? QString()
                                        : QStringLiteral("!- régua coberta; @ - rio seco; / - rio cortado;  ");
}

// The digits in this text are written out by hand and are not derived from the STATUS_ constants,
// so the two have to be kept in step.
QString LegendaTextoHoraria(TTipoHorario tipo)
{
    if (tipo != TTipoHorario::Chuvas)
        return LegendaTextoCotaVazao();
    return QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Valor Estimado (*); ") + QStringLiteral("3 - Valor Duvidoso (?); ") +
           QStringLiteral("4 - Chuva Acumulada ($)");
}

// The record class chosen here decides which branch the dynamic_cast chains in this file take, so
// a new kind needs a branch here and in each of those chains. Anything other than stage or
// discharge becomes a rainfall record. The caller owns the result.
std::unique_ptr<TBMedicao> NovoRegistroHorario(TTipoHorario tipo)
{
    if (tipo == TTipoHorario::Cotas)
        return std::make_unique<TBCotas24>();
    if (tipo == TTipoHorario::Vazoes)
        return std::make_unique<TBVazoes24>();
    return std::make_unique<TBChuvas24>();
}

// A record of any other class gives the null date instead of an error, and ValorHora and
// StatusHora likewise fall back to the null value and the blank status.
double DataHoraria(const TBMedicao &r)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->Data;
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->Data;
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->Data;
    return NULO_DATA;
}

// Callers count hours from 0 to 23 for each kind. The shift to the discharge record's own
// positions is made here, so hour 0 reads position 1 and hour 23 reads position 24. StatusHora and
// DefinirHora must apply the same shift, or values and statuses would end up an hour apart.
double ValorHora(const TBMedicao &r, int hora)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->GetCota(hora);
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->GetVazao(hora + 1);  // positions 1 to 24
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->GetChuva(hora);
    return NULO_REAL;
}

int StatusHora(const TBMedicao &r, int hora)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->GetCotaStatus(hora);
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->GetVazaoStatus(hora + 1);
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->GetChuvaStatus(hora);
    return STATUS_BRANCO;
}

namespace {

// Writing counterpart of ValorHora and StatusHora. Value and status are set together so that an
// hour does not keep the status of an earlier value. A record of another class is left as it is.
void DefinirHora(TBMedicao &r, int hora, double valor, int status)
{
    if (auto *c = dynamic_cast<TBCotas24 *>(&r)) {
        c->SetCota(hora, valor);
        c->SetCotaStatus(hora, status);
    } else if (auto *v = dynamic_cast<TBVazoes24 *>(&r)) {
        v->SetVazao(hora + 1, valor);
        v->SetVazaoStatus(hora + 1, status);
    } else if (auto *ch = dynamic_cast<TBChuvas24 *>(&r)) {
        ch->SetChuva(hora, valor);
        ch->SetChuvaStatus(hora, status);
    }
}

// The origin is dropped for discharge, whose branch stores the date alone.
void DefinirDataOrigem(TBMedicao &r, double data, int origem)
{
    if (auto *c = dynamic_cast<TBCotas24 *>(&r)) {
        c->Data = data;
        c->TipoMedicaoCotas = origem;
    } else if (auto *v = dynamic_cast<TBVazoes24 *>(&r)) {
        v->Data = data;
    } else if (auto *ch = dynamic_cast<TBChuvas24 *>(&r)) {
        ch->Data = data;
        ch->TipoMedicaoChuvas = origem;
    }
}

}  // namespace

// Dates are day counts held in a double, so adding delta crosses months and years without special
// cases: "31/12/2023" with +1 gives "01/01/2024". The mask characters are removed first, so a
// half-filled field fails the conversion and gives no value.
std::optional<QString> PassoDia(const QString &textoData, int delta)
{
    const double data = TentarConverterData(LimparMascaraData(textoData).trimmed());
    if (data == NULO_DATA)
        return std::nullopt;
    return FormatarData(QStringLiteral("dd/mm/yyyy"), data + delta);
}

// Turns the missing result of PassoDia into an empty text, so callers test for emptiness rather
// than for an optional.
QString DataSeguinte(const QString &textoData) { return PassoDia(textoData, +1).value_or(QString()); }

TModeloGrafico ModeloGraficoHorario(TTipoHorario tipo, const QStringList &textos, const QString &titulo,
                                    const QString &tituloData)
{
    const TTextosHorarios &tx = TextosHorarios(tipo);
    TModeloGrafico m;
    m.titulo = titulo;
    m.fundo = Qt::white;
    m.eixoX.titulo = tituloData;
    m.eixoX.fixo = true;
    m.eixoX.minimo = 0;
    // The axis ends at 23 because the points are placed at the hour numbers 0 to 23.
    m.eixoX.maximo = HORAS_DIA - 1;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = tx.eixoValores;
    m.eixoY.formato = tx.formatoEixo;

    TSerieGrafico valores;
    valores.nome = QStringLiteral("Valores");
    valores.cor = Qt::blue;
    if (tipo == TTipoHorario::Chuvas) {
        valores.tipo = TTipoSerieGrafico::Barra;
    } else {
        valores.largura = 2;
        valores.marcas = true;
    }
    double soma = 0;
    for (int h = 0; h < HORAS_DIA; ++h) {
        // QStringList::value gives an empty text past the end of the list, so a list shorter than
        // 24 leaves gaps instead of failing.
        const QString t = textos.value(h).trimmed();
        const double v = t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
        // Blank or unreadable hours are left out of both the points and the sum, so they do not
        // count as zero. With 10, a blank and 20, the mean is 30 / 2 = 15.
        if (v == NULO_REAL)
            continue;
        valores.Adicionar(h, v);
        soma += v;
    }
    // The test for no points avoids a division by zero and puts the mean line at 0.
    const double media = valores.pontos.isEmpty() ? 0 : soma / valores.pontos.size();
    m.series = {valores, SerieMedia(0, HORAS_DIA - 1, media)};
    return m;
}

namespace {

// Fits the hourly items into the daily editors' structure, where the "dia" members carry the hour
// of the extreme. This lets LerFiguras and TextosEstatisticas serve the hourly box too. Items that
// are 0 for the kind pass through as 0.
TItensFiguras ItensFigurasHorarias(TTipoHorario tipo)
{
    const TItensHorarios &it = ItensHorarios(tipo);
    TItensFiguras f;
    f.maxima = it.maxima, f.diaMaxima = it.horaMaxima, f.media = it.media;
    f.minima = it.minima, f.diaMinima = it.horaMinima, f.total = it.total;
    return f;
}

// A record of the kind holding the day's date, origin, hours and statuses.
std::unique_ptr<TBMedicao> RegistroDoDia(TTipoHorario tipo, const TDiaHorario &dia)
{
    std::unique_ptr<TBMedicao> r = NovoRegistroHorario(tipo);
    DefinirDataOrigem(*r, dia.data, dia.origem);
    for (int h = 0; h < HORAS_DIA; ++h)
        DefinirHora(*r, h, dia.valores[h], dia.status[h]);
    return r;
}

// The figures of a stage or discharge record, each as its field shows it.
TEstatisticasMes Mostradas(TTipoHorario tipo, TEstatisticasMes e)
{
    // Works on its own copy of the figures and rounds only the three values; hours and statuses go
    // back unchanged. It does not touch the total, which stage and discharge do not have.
    const TItensHorarios &it = ItensHorarios(tipo);
    e.maxima = ArredondarDado(it.maxima, e.maxima);
    e.media = ArredondarDado(it.media, e.media);
    e.minima = ArredondarDado(it.minima, e.minima);
    return e;
}

}  // namespace

// The reading order decides which invalid field is reported first in validating mode, so the
// statements should not be rearranged.
TDiaHorario LerDiaHorario(TTipoHorario tipo, const TCamposHorarios &c, const TCaixaEstatisticas &caixa,
                          TLeituraTextos modo)
{
    const TItensHorarios &it = ItensHorarios(tipo);
    TDiaHorario d;
    d.data = LerData(it.data, c.data, modo);
    // Without an origin item there is nothing to read the combo against, so the number from the
    // fields is carried over as it came.
    d.origem = it.origem ? LerCombo(it.origem, c.origem, modo) : c.origem;
    LerValores(d.valores, d.status, it.hora00, c.valores, c.status, modo);
    d.estatisticas = LerFiguras(ItensFigurasHorarias(tipo), caixa, modo);
    return d;
}

TEstatisticasMes EstatisticasHorarias(const TBMedicao &r)
{
    TEstatisticasMes e;
    // A generic lambda serves both classes because their figure members have the same names. The
    // hour of an extreme goes into the "dia" member of the shared structure.
    auto cotaVazao = [&e](const auto &x) {
        e.maxima = x.Maxima, e.diaMaxima = x.HoraMaxima, e.statusMaxima = x.MaximaStatus;
        e.media = x.Media, e.statusMedia = x.MediaStatus;
        e.minima = x.Minima, e.diaMinima = x.HoraMinima, e.statusMinima = x.MinimaStatus;
    };
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        cotaVazao(*c);
    else if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        cotaVazao(*v);
    else if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r)) {
        // Mean and minimum keep the defaults of TEstatisticasMes, as the rainfall record supplies
        // only a maximum and a total.
        e.maxima = ch->Maxima, e.diaMaxima = ch->HoraMaxima, e.statusMaxima = ch->MaximaStatus;
        e.total = ch->Total, e.statusTotal = ch->TotalStatus;
    }
    return e;
}

TCaixaEstatisticas CaixaHoraria(TTipoHorario tipo, const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensFigurasHorarias(tipo), e, FormatarFigura);
}

TEstatisticasMes RecalcularHoraria(TTipoHorario tipo, const TDiaHorario &dia)
{
    // The summary runs on a temporary record, so neither the caller's day nor a stored record
    // changes until GravarDiaHorario is called. Rainfall days go through RecalcularChuvas24, since
    // no branch below summarises them.
    std::unique_ptr<TBMedicao> r = RegistroDoDia(tipo, dia);
    if (auto *c = dynamic_cast<TBCotas24 *>(r.get()))
        TBCalcCotas24::AtualizarEstatisticas(*c);
    else if (auto *v = dynamic_cast<TBVazoes24 *>(r.get()))
        TBCalcVazoes24::AtualizarEstatisticas(*v);
    return Mostradas(tipo, EstatisticasHorarias(*r));
}

TEstatisticasMes EstatisticasDiaChuva(const TBChuvas24 &r, const std::function<double()> &proximaHoraZero)
{
    const TItensHorarios &it = ItensHorarios(TTipoHorario::Chuvas);
    TEstatisticasMes e;
    e.statusMaxima = r.MaximaStatus;
    e.statusTotal = r.TotalStatus;
    // Leaving here when both figures are missing also spares the call to proximaHoraZero.
    if (r.Maxima == NULO_REAL && r.Total == NULO_REAL)
        return e;
    // An empty function and a missing reading both end as 0, so n is a usable number in the sums
    // below. It is fetched once and serves both figures.
    double n = proximaHoraZero ? proximaHoraZero() : 0;
    if (n == NULO_REAL)
        n = 0;
    // The stored maximum only tells whether a figure is due; its value is worked out again from
    // the hours, because the stored one may come from the day's own hour 00.
    if (r.Maxima != NULO_REAL) {
        // The rainfall day: hours 01 to 23, then the next day's hour 00; the
        // first hour holding the largest wins.
        TResumoHorario dia(1);
        for (int h = 1; h < HORAS_DIA; ++h)
            dia.Acrescentar(r.GetChuva(h));
        // Added last, so an equal reading in hours 01 to 23 keeps the maximum: 12 at hour 05 and
        // 12 at the next hour 00 give hour 5. As n is not null, the summary has at least one value
        // even when hours 01 to 23 are missing.
        dia.Acrescentar(n, 0);
        int hora = 0;
        e.maxima = ArredondarDado(it.maxima, dia.MaiorPresente(hora));
        e.diaMaxima = hora;
    }
    if (r.Total != NULO_REAL) {
        const double h0 = r.GetChuva(0);
        // Moves the total from hours 00 to 23 to the rainfall day without adding up the hours
        // again. A stored total of 30 with 4 at hour 00 and 6 at the next hour 00 gives 30 - 4 + 6
        // = 32. A missing own hour 00 subtracts nothing.
        e.total = ArredondarDado(it.total, r.Total - (h0 != NULO_REAL ? h0 : 0) + n);
    }
    return e;
}

TEstatisticasMes RecalcularChuvas24(const TDiaHorario &dia, const std::function<double()> &proximaHoraZero)
{
    std::unique_ptr<TBMedicao> r = RegistroDoDia(TTipoHorario::Chuvas, dia);
    // The static_cast holds because NovoRegistroHorario creates a TBChuvas24 for this kind. The
    // summary must run before EstatisticasDiaChuva, which reads the record's maximum and total.
    auto &chuvas = static_cast<TBChuvas24 &>(*r);
    TBCalcChuvas24::AtualizarEstatisticas(chuvas);
    return EstatisticasDiaChuva(chuvas, proximaHoraZero);
}

// The hours are stored before the figures because the rainfall summary at the end is computed from
// them. The rainfall box in dia.estatisticas is not stored: it includes the next day's hour 00,
// which does not belong to this record.
void GravarDiaHorario(TBMedicao &r, const TDiaHorario &dia)
{
    DefinirDataOrigem(r, dia.data, dia.origem);
    for (int h = 0; h < HORAS_DIA; ++h)
        DefinirHora(r, h, dia.valores[h], dia.status[h]);
    const TEstatisticasMes &e = dia.estatisticas;
    auto figuras = [&e](auto &x) {
        x.Maxima = e.maxima, x.MaximaStatus = e.statusMaxima, x.HoraMaxima = e.diaMaxima;
        x.Media = e.media, x.MediaStatus = e.statusMedia;
        x.Minima = e.minima, x.MinimaStatus = e.statusMinima, x.HoraMinima = e.diaMinima;
    };
    if (auto *c = dynamic_cast<TBCotas24 *>(&r))
        figuras(*c);
    else if (auto *v = dynamic_cast<TBVazoes24 *>(&r))
        figuras(*v);
    else if (auto *ch = dynamic_cast<TBChuvas24 *>(&r))
        TBCalcChuvas24::AtualizarEstatisticas(*ch);
}

// Fills the daily editors' text structure and lets TextoMedicaoDiaria do the layout, with 24 rows
// labelled from hour 0 in place of the days. A missing origin leaves the identification block
// empty.
void TextoMedicaoHoraria(TTextoCopia &t, TTipoHorario tipo, const TTextoHorario &d)
{
    const TTextosHorarios &tx = TextosHorarios(tipo);
    TTextoDiario x;
    x.data = {QStringLiteral("Data:"), d.data};
    if (d.origem)
        x.identificacao = {{QStringLiteral("Origem dos dados:"), *d.origem}};
    x.tituloTabela = tx.tituloTabela;
    x.sublinhado = tx.sublinhado;
    x.cabecalhoValor = tx.cabecalhoValor;
    x.valores = d.valores;
    x.status = d.status;
    x.rotuloLinha = QStringLiteral("Hora");
    x.primeiraLinha = 0;
    x.linhas = HORAS_DIA;
    const TCaixaEstatisticas &c = d.caixa;
    // The flag is true for figures that come with an hour, and the last member is then that hour's
    // text; mean and total pass false and an empty text.
    x.figuras = {{QStringLiteral("Máxima/Hora:"), c.maxima, c.statusMaxima, true, c.diaMaxima}};
    if (tipo == TTipoHorario::Chuvas) {
        x.figuras << TFiguraTexto{QStringLiteral("Total:"), c.total, c.statusTotal, false, {}};
    } else {
        x.figuras << TFiguraTexto{QStringLiteral("Média:"), c.media, c.statusMedia, false, {}}
                  << TFiguraTexto{QStringLiteral("Mínima/Hora:"), c.minima, c.statusMinima, true, c.diaMinima};
    }
    x.legenda = LegendaTextoHoraria(tipo);
    TextoMedicaoDiaria(t, x);
}
