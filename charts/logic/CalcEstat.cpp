/*
 * Turns the daily records of one series into the tables, colours, chart points and text copy of a
 * statistics window. Mostrar is the entry point: it passes the records to the calculator, stores
 * the month, year and period figures, then reads the days and derives the chart points from them.
 * Cells are formatted on request by Celula from those stored figures, and Grade keeps a formatted
 * copy until the next Mostrar. TModeloGradeEstat presents one table to a Qt view through the same
 * Celula, and takes its colours from the static colour functions.
 */
#include "charts/logic/CalcEstat.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QStringList MESES{QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                        QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                        QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};
const QString TRACO = QStringLiteral("-");
// A year block has 31 day rows whatever the month; the missing days of short months show a dash.
constexpr int DIAS_BLOCO = 31;
constexpr int COLUNA_ANUAL = 13;  // 0-based: the 14th column

const QColor COR_ANO(128, 128, 128);
// COR_VAZIA marks cells without a number, COR_MARCADA numbers with a status mark or, in the
// situation table, more than 9 readings, and COR_POUCAS the months with few readings.
const QColor COR_VAZIA(255, 255, 192);
const QColor COR_MARCADA(192, 255, 255);
const QColor COR_POUCAS(192, 255, 192);

// Falls back to padrao when the metadata lookup throws, or gives an empty format or a lone dash,
// so a table can still be shown.
QString FormatoDado(int dado, const char *padrao)
{
    try {
        const QString f = ObterFormato(dado);
        if (!f.isEmpty() && f != TRACO)
            return f;
    } catch (const TExcecao &) {
    }
    return QString::fromLatin1(padrao);
}

// A plain number: digits with at most one sign and one decimal separator.
bool NumeroSimples(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    bool ok = false;
    // Accepts the default locale's notation first and then the C notation, so both a decimal comma
    // under a Portuguese locale and a decimal point count as numbers.
    QLocale().toDouble(texto, &ok);
    if (ok)
        return true;
    texto.toDouble(&ok);
    return ok;
}

// The default colouring of a value cell (daily and monthly tables).
QColor CorValor(const QString &texto)
{
    // A dash stands for a day that does not exist, not for a missing value, so it keeps the
    // default background. An invalid QColor means just that throughout these functions.
    if (texto == TRACO)
        return QColor();
    // A lone mark has no number in front of it and is coloured like an empty cell.
    if (texto.isEmpty() || texto == QLatin1String("#") || texto == QLatin1String("$"))
        return COR_VAZIA;
    // The text is a number followed by its mark: "12*" does not parse, so it is highlighted, while
    // "12" is not.
    if (!NumeroSimples(texto))
        return COR_MARCADA;
    return QColor();
}

// Pads with zeros to four digits: 987 becomes "0987".
QString AnoQuatroDigitos(int ano) { return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')); }
QString Dia(int dia) { return EhNulo(dia) ? QString() : DoisDigitos(dia); }

}  // namespace

// The record kind fixes the calculator, the record model that answers which statistics apply, and
// the number format. Other kinds throw, so a constructed object has both helpers.
TEstatisticasSerie::TEstatisticasSerie(TTipoRegistro tipo) : m_tipo(tipo)
{
    if (tipo == tregCotas) {
        m_calc = std::make_unique<TBCalcEstatCotas>();
        m_modelo = std::make_unique<TBCotas>();
        m_formato = FormatoDado(DADO_COTA_DIA1, "#####0");
    } else if (tipo == tregVazoes) {
        // No format is set for discharge because FormatarValor picks one for each value.
        m_calc = std::make_unique<TBCalcEstatVazoes>();
        m_modelo = std::make_unique<TBVazoes>();
    } else if (tipo == tregChuvas) {
        m_calc = std::make_unique<TBCalcEstatChuvas>();
        m_modelo = std::make_unique<TBChuvas>();
        m_formato = FormatoDado(DADO_CHUVA_DIA1, "####0.0");
    } else {
        throw EBDadoInvalido(QStringLiteral("Tipo de registro %1 sem estatísticas diárias.").arg(tipo));
    }
    // An empty fill gives the tables their headings and widths before a series is shown. It needs
    // m_calc and m_modelo, so it comes after the choice above.
    Mostrar({}, 0, 0);
}

TEstatisticasSerie::~TEstatisticasSerie() = default;

void TEstatisticasSerie::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                                bool &numDiasDeChuva) const
{
    m_modelo->EstatisticasAplicaveis(maxima, minima, media, total, numDiasDeChuva);
}

// The daily table, the reading counts and the situation table apply to the three kinds; the others
// depend on what the record model reports.
bool TEstatisticasSerie::TabelaAplicavel(TTabelaEstat tabela) const
{
    bool maxima, minima, media, total, dias;
    EstatisticasAplicaveis(maxima, minima, media, total, dias);
    switch (tabela) {
    case TTabelaEstat::Medias: return media;
    case TTabelaEstat::Totais: return total;
    case TTabelaEstat::Maximas: return maxima;
    case TTabelaEstat::Minimas: return minima;
    case TTabelaEstat::NumDiasDeChuva: return dias;
    default: return true;
    }
}

QString TEstatisticasSerie::Marca(int status) const { return m_modelo->SimboloStatus(status); }

// The status mark is glued to the number, and CorValor later relies on this to tell marked cells
// from plain ones.
QString TEstatisticasSerie::FormatarValor(int status, double valor) const
{
    QString texto = FormatarReal(m_tipo == tregVazoes ? ObterFormatoPorValor(valor) : m_formato, valor);
    const QString marca = Marca(status);
    if (!marca.isEmpty())
        texto += marca;
    return texto;
}

// Used for the count of rainy days, hence blank outside rainfall. A null count leaves just the
// mark, if there is one.
QString TEstatisticasSerie::FormatarInteiro(int valor, int status) const
{
    if (m_tipo != tregChuvas)
        return QString();
    return Dia(valor) + Marca(status);
}

QString TEstatisticasSerie::FormatarContagem(int numValores)
{
    // Zero readings are shown as a blank, the same as a null count.
    return EhNulo(numValores) || numValores == 0 ? QString() : DoisDigitos(numValores);
}

QString TEstatisticasSerie::SituacaoMensal(int numValores, int mes, int ano)
{
    if (EhNulo(numValores) || numValores <= 0)
        return QString();
    // The full month is tested before the thresholds, otherwise it would come out as "+". For a
    // February of 28 days, 28 readings give "X", 27 give "+" and 9 give "@".
    if (numValores == DiasNoMes(mes, ano))
        return QStringLiteral("X");
    return numValores > 9 ? QStringLiteral("+") : QStringLiteral("@");
}

int TEstatisticasSerie::LinhasPorBloco() const { return m_linhasPorBloco; }

QString TEstatisticasSerie::TituloJanela() const
{
    return m_tipo == tregCotas    ? QStringLiteral("Estatísticas de Cotas Médias")
           : m_tipo == tregVazoes ? QStringLiteral("Estatísticas de Vazões Médias")
                                  : QStringLiteral("Estatísticas de Chuvas");
}

QString TEstatisticasSerie::TituloAba(TTabelaEstat tabela) const
{
    switch (tabela) {
    case TTabelaEstat::Diaria:
        return m_tipo == tregChuvas ? QStringLiteral("Totais Diários") : QStringLiteral("Médias Diárias");
    case TTabelaEstat::Medias: return QStringLiteral("Médias Mensais");
    case TTabelaEstat::Totais: return QStringLiteral("Totais Mensais");
    case TTabelaEstat::Maximas: return QStringLiteral("Máximas Mensais");
    case TTabelaEstat::Minimas: return QStringLiteral("Mínimas Mensais");
    case TTabelaEstat::NumDiasDeChuva: return QStringLiteral("Dias de Chuva Mensais");
    case TTabelaEstat::Medicoes: return QStringLiteral("Leituras Mensais");
    case TTabelaEstat::Situacao: return QStringLiteral("Situação Mensal");
    }
    return QString();
}

QString TEstatisticasSerie::TituloAbaGrafico() const
{
    return m_tipo == tregChuvas ? QStringLiteral("Gráfico de Totais Diários")
                                : QStringLiteral("Gráfico de Médias Diárias");
}

// The marks explained depend on the kind: "#" for stage and discharge, "$" for rainfall. An empty
// text means the table has no legend for this kind.
QString TEstatisticasSerie::Legenda(TTabelaEstat tabela) const
{
    const QString base = QStringLiteral("* - estimado; ? - duvidoso; # - régua seca");
    const QString chuva = QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado");
    const QString ndc = chuva + QStringLiteral("; NDC - número de dias de chuva");
    switch (tabela) {
    case TTabelaEstat::Diaria: return m_tipo == tregChuvas ? ndc : base;
    case TTabelaEstat::Medias:
    case TTabelaEstat::Minimas: return m_tipo == tregChuvas ? QString() : base;
    case TTabelaEstat::Maximas: return m_tipo == tregChuvas ? chuva : base;
    case TTabelaEstat::Totais: return m_tipo == tregChuvas ? chuva : QString();
    case TTabelaEstat::NumDiasDeChuva: return m_tipo == tregChuvas ? ndc : QString();
    case TTabelaEstat::Medicoes: return QString();
    case TTabelaEstat::Situacao:
        return QStringLiteral("branco - 0 medições; @ - de 1 a 9 medições; + - mais de 9 medições; X - completo");
    }
    return QString();
}

QString TEstatisticasSerie::TituloEixoValores() const
{
    return m_tipo == tregCotas    ? QStringLiteral("Cota (cm)")
           : m_tipo == tregVazoes ? QStringLiteral("Vazão (m3/s)")
                                  : QStringLiteral("Chuva (mm)");
}

QString TEstatisticasSerie::FormatoEixoValores() const
{
    return m_tipo == tregCotas ? QStringLiteral("#####0") : QStringLiteral("#####0.0");
}

QString TEstatisticasSerie::NomeTipo() const
{
    return m_tipo == tregCotas ? QStringLiteral("Cotas") : m_tipo == tregVazoes ? QStringLiteral("Vazões")
                                                                                : QStringLiteral("Chuvas");
}

// ---- Filling -----------------------------------------------------------------------

void TEstatisticasSerie::Mostrar(const TVetorObj &registros, int anoInicial, int anoFinal)
{
    // The calculator must have the records before the figures are requested from it further down.
    m_calc->DefinirRegistros(registros);
    // Without records, or with a period that is not positive or runs backwards, the tables keep
    // their headings but have no rows.
    m_temRegistros = !registros.isEmpty() && anoInicial > 0 && anoFinal >= anoInicial;
    m_anoInicial = m_temRegistros ? anoInicial : 0;
    m_anoFinal = m_temRegistros ? anoFinal : 0;

    // Headings and widths do not depend on the series.
    static const char *finais[] = {"Anual", "Média", "Total", "Máxima", "Mínima", "NDC", "Leituras", nullptr};
    // The position in finais is the table's number, so its order must follow TTabelaEstat, with
    // the daily table at 0. The null entry belongs to the situation table, which has no annual
    // column and ends with 13 columns instead of 14.
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t) {
        TGradeEstat &g = m_grades[t];
        g.Linhas.clear();
        // Drops the text that Grade may have kept from the previous series.
        m_formatada[t] = false;
        m_aplicavel[t] = TabelaAplicavel(TTabelaEstat(t));
        g.Cabecalhos = QStringList{t == 0 ? QStringLiteral("Dia/Ano") : QStringLiteral("Ano")} + MESES;
        g.Larguras = QList<int>{t == 0 ? 50 : 45};
        for (int m = 0; m < 12; ++m)
            g.Larguras << 48;
        if (finais[t]) {
            g.Cabecalhos << QString::fromUtf8(finais[t]);
            g.Larguras << (t == int(TTabelaEstat::Medicoes) ? 52 : 48);
        }
    }
    bool aMaxima, aMinima, aMedia, aTotal, aDias;
    EstatisticasAplicaveis(aMaxima, aMinima, aMedia, aTotal, aDias);
    // The order of insertion is the order of the rows at the foot of a year block; CelulaDiaria
    // finds the figure by its position here. The maximum and the minimum each bring a second row
    // with their day.
    m_figurasBloco.clear();
    if (aMedia)
        m_figurasBloco << TFiguraBloco::Media;
    if (aTotal)
        m_figurasBloco << TFiguraBloco::Total;
    if (aMaxima)
        m_figurasBloco << TFiguraBloco::Maxima << TFiguraBloco::DiaMaxima;
    if (aMinima)
        m_figurasBloco << TFiguraBloco::Minima << TFiguraBloco::DiaMinima;
    if (aDias)
        m_figurasBloco << TFiguraBloco::NumDiasDeChuva;
    // One year row, 31 days and the figures. If mean, maximum and minimum apply, there are 5
    // figure rows and a block has 37.
    m_linhasPorBloco = 1 + DIAS_BLOCO + int(m_figurasBloco.size());

    m_pontos.clear();
    m_figurasMes.clear();
    m_figurasAno.clear();
    m_valoresDia.clear();
    m_statusDia.clear();
    // This array has a fixed size, so its old figures are overwritten with fresh ones where the
    // lists above are cleared.
    for (TBFigurasPeriodo &p : m_figurasPeriodo)
        p = TBFigurasPeriodo();
    if (!m_temRegistros)
        return;
    // Months lie in sequence, 12 to a year: March of the third year is at 12 * 2 + 2 = 26.
    m_figurasMes.resize(12 * NumAnos());
    m_figurasAno.resize(NumAnos());
    for (int i = 0; i < NumAnos(); ++i) {
        for (int mes = 1; mes <= 12; ++mes)
            m_calc->EstatisticaMes(mes, m_anoInicial + i, m_figurasMes[12 * i + mes - 1]);
        m_calc->EstatisticaAno(m_anoInicial + i, m_figurasAno[i]);
    }
    // Entries 0 to 11 hold the calendar months over the whole period and entry 12 the annual
    // figure, so a table column minus 1 is the index.
    for (int mes = 1; mes <= 12; ++mes)
        m_calc->EstatisticaPeriodo(mes, m_anoInicial, m_anoFinal, m_figurasPeriodo[mes - 1]);
    m_calc->EstatisticaPeriodo(m_anoInicial, m_anoFinal, m_figurasPeriodo[12]);
    // The chart points are built from the day values, so the days have to be read first.
    LerDias();
    PreencherGrafico();
}

// Stores the days in a regular layout of 372 slots a year, 12 months of 31, so a date becomes an
// index without searching. 1 March of the second year is at 372 + 31 * 2 + 0 = 434. Slots of days
// that do not exist, such as 30 February, keep the null value set here.
void TEstatisticasSerie::LerDias()
{
    m_valoresDia.fill(NULO_REAL, 372 * NumAnos());
    m_statusDia.fill(NULO_INT, 372 * NumAnos());
    for (int ano = m_anoInicial; ano <= m_anoFinal; ++ano)
        for (int mes = 1; mes <= 12; ++mes) {
            const int n = DiasNoMes(mes, ano);
            const qsizetype inicio = 372 * (ano - m_anoInicial) + 31 * (mes - 1);
            double *valores = m_valoresDia.data() + inicio;
            int *status = m_statusDia.data() + inicio;
            for (int dia = 1; dia <= n; ++dia)
                m_calc->EstatisticaDia(dia, mes, ano, valores[dia - 1], status[dia - 1]);
        }
}

// Five years give 6 rows in a monthly table, 5 in the situation table and 5 blocks in the daily
// one. A table that does not apply has none.
int TEstatisticasSerie::NumLinhas(TTabelaEstat tabela) const
{
    if (!m_temRegistros || !m_aplicavel[int(tabela)])
        return 0;
    if (tabela == TTabelaEstat::Diaria)
        return m_linhasPorBloco * NumAnos();
    // One row a year, then the means over the years (not in the situation table).
    return NumAnos() + (tabela == TTabelaEstat::Situacao ? 0 : 1);
}

QString TEstatisticasSerie::Celula(TTabelaEstat tabela, int linha, int coluna) const
{
    // This check is what lets the two functions below index the stored lists directly; they do not
    // test their arguments again.
    if (linha < 0 || linha >= NumLinhas(tabela) || coluna < 0 || coluna >= Cabecalhos(tabela).size())
        return QString();
    return tabela == TTabelaEstat::Diaria ? CelulaDiaria(linha, coluna) : CelulaMensal(tabela, linha, coluna);
}

// Formats the whole table at the first request and keeps the result, even though the method is
// const. The reference points into the object, and the next Mostrar empties its rows.
const TGradeEstat &TEstatisticasSerie::Grade(TTabelaEstat tabela) const
{
    TGradeEstat &g = m_grades[int(tabela)];
    if (!m_formatada[int(tabela)]) {
        const int linhas = NumLinhas(tabela), colunas = int(g.Cabecalhos.size());
        g.Linhas.clear();
        g.Linhas.reserve(linhas);
        for (int l = 0; l < linhas; ++l) {
            QStringList textos;
            textos.reserve(colunas);
            for (int c = 0; c < colunas; ++c)
                textos << Celula(tabela, l, c);
            g.Linhas << std::move(textos);
        }
        m_formatada[int(tabela)] = true;
    }
    return g;
}

// A year block: the year's row, its 31 days (a dash beyond the month's end
// and in the annual column), then the month and year figures.
QString TEstatisticasSerie::CelulaDiaria(int linha, int coluna) const
{
    // Splits the row into the year and the place within its block. With 37 rows a block, row 80 is
    // in the third year (80 / 37 = 2) at place 6, which is day 6.
    const int i = linha / m_linhasPorBloco, lugar = linha % m_linhasPorBloco;
    const int ano = m_anoInicial + i;
    if (lugar == 0)
        return coluna == 0 ? AnoQuatroDigitos(ano) : TRACO;
    if (lugar <= DIAS_BLOCO) {
        const int dia = lugar, mes = coluna;
        if (coluna == 0)
            return DoisDigitos(dia);
        // The annual column is tested first, so DiasNoMes is not called with 13 as a month.
        if (coluna == COLUNA_ANUAL || dia > DiasNoMes(mes, ano))
            return TRACO;
        // Must match the layout written by LerDias.
        const qsizetype k = 372 * i + 31 * (mes - 1) + dia - 1;
        return FormatarValor(m_statusDia.at(k), m_valoresDia.at(k));
    }
    // The first place after the days, 32, maps to figure 0.
    const TFiguraBloco figura = m_figurasBloco.at(lugar - DIAS_BLOCO - 1);
    if (coluna == 0) {
        switch (figura) {
        case TFiguraBloco::Media: return QStringLiteral("Média");
        case TFiguraBloco::Total: return QStringLiteral("Total");
        case TFiguraBloco::Maxima: return QStringLiteral("Máxima");
        case TFiguraBloco::Minima: return QStringLiteral("Mínima");
        case TFiguraBloco::DiaMaxima:
        case TFiguraBloco::DiaMinima: return QStringLiteral("Dia");
        case TFiguraBloco::NumDiasDeChuva: return QStringLiteral("NDC");
        }
    }
    if (coluna == COLUNA_ANUAL) {
        const TBFigurasAno &f = m_figurasAno.at(i);
        // The annual column has no month of its own, so the day is shown with its month, as in
        // 15/03. If either part is null, a lone slash is shown.
        auto diaMes = [](int dia, int mes) {
            return EhNulo(dia) || EhNulo(mes) ? QStringLiteral("/") : DoisDigitos(dia) + '/' + DoisDigitos(mes);
        };
        switch (figura) {
        case TFiguraBloco::Media: return FormatarValor(f.MediaStatus, f.Media);
        case TFiguraBloco::Total: return FormatarValor(f.TotalStatus, f.Total);
        case TFiguraBloco::Maxima: return FormatarValor(f.MaximaStatus, f.Maxima);
        case TFiguraBloco::Minima: return FormatarValor(f.MinimaStatus, f.Minima);
        case TFiguraBloco::DiaMaxima: return diaMes(f.DiaMaxima, f.MesMaxima);
        case TFiguraBloco::DiaMinima: return diaMes(f.DiaMinima, f.MesMinima);
        case TFiguraBloco::NumDiasDeChuva: return FormatarInteiro(f.NumDiasDeChuva, f.NumDiasDeChuvaStatus);
        }
    }
    // Columns 1 to 12 are the months, and below a month the day alone is enough.
    const TBFigurasMes &f = m_figurasMes.at(12 * i + coluna - 1);
    switch (figura) {
    case TFiguraBloco::Media: return FormatarValor(f.MediaStatus, f.Media);
    case TFiguraBloco::Total: return FormatarValor(f.TotalStatus, f.Total);
    case TFiguraBloco::Maxima: return FormatarValor(f.MaximaStatus, f.Maxima);
    case TFiguraBloco::Minima: return FormatarValor(f.MinimaStatus, f.Minima);
    case TFiguraBloco::DiaMaxima: return Dia(f.DiaMaxima);
    case TFiguraBloco::DiaMinima: return Dia(f.DiaMinima);
    case TFiguraBloco::NumDiasDeChuva: return FormatarInteiro(f.NumDiasDeChuva, f.NumDiasDeChuvaStatus);
    }
    return QString();
}

// The figure of a monthly table in a month's or a year's cell.
template <class TFiguras>
QString TEstatisticasSerie::FiguraMensal(TTabelaEstat tabela, const TFiguras &f) const
{
    // Works for month and year figures alike because both types use the same field names. The
    // tables that are not listed give a blank.
    switch (tabela) {
    case TTabelaEstat::Medias: return FormatarValor(f.MediaStatus, f.Media);
    case TTabelaEstat::Totais: return FormatarValor(f.TotalStatus, f.Total);
    case TTabelaEstat::Maximas: return FormatarValor(f.MaximaStatus, f.Maxima);
    case TTabelaEstat::Minimas: return FormatarValor(f.MinimaStatus, f.Minima);
    case TTabelaEstat::NumDiasDeChuva: return FormatarInteiro(f.NumDiasDeChuva, f.NumDiasDeChuvaStatus);
    case TTabelaEstat::Medicoes: return FormatarContagem(f.NumValores);
    default: return QString();
    }
}

// A row a year (the months, then the year's figure), then the row "Média" of
// the means over the years, without statuses.
QString TEstatisticasSerie::CelulaMensal(TTabelaEstat tabela, int linha, int coluna) const
{
    // The row after the last year holds the means. The situation table does not get here, since
    // NumLinhas gives it one row less.
    if (linha == NumAnos()) {
        if (coluna == 0)
            return QStringLiteral("Média");
        // The annual column, 13, reads entry 12, which Mostrar filled for the whole period.
        const TBFigurasPeriodo &p = m_figurasPeriodo[coluna - 1];
        switch (tabela) {
        case TTabelaEstat::Medias: return FormatarValor(NULO_INT, p.Media);
        case TTabelaEstat::Totais: return FormatarValor(NULO_INT, p.Total);
        case TTabelaEstat::Maximas: return FormatarValor(NULO_INT, p.Maxima);
        case TTabelaEstat::Minimas: return FormatarValor(NULO_INT, p.Minima);
        case TTabelaEstat::NumDiasDeChuva: return FormatarInteiro(p.NumDiasDeChuva, NULO_INT);
        case TTabelaEstat::Medicoes: return FormatarContagem(p.NumValores);
        default: return QString();
        }
    }
    const int ano = m_anoInicial + linha;
    if (coluna == 0)
        return AnoQuatroDigitos(ano);
    if (coluna == COLUNA_ANUAL)
        return FiguraMensal(tabela, m_figurasAno.at(linha));
    const TBFigurasMes &f = m_figurasMes.at(12 * linha + coluna - 1);
    // The situation needs the month and the year to know how many readings make it complete; the
    // column number is the month.
    if (tabela == TTabelaEstat::Situacao)
        return SituacaoMensal(f.NumValores, coluna, ano);
    return FiguraMensal(tabela, f);
}

// Lists the days that have a value in date order. After a gap the day is added twice, first
// flagged true and then false: values on days 1, 2 and 5 give 1 true, 1 false, 2 false, 5 true, 5
// false.
void TEstatisticasSerie::PreencherGrafico()
{
    // Starting from zero makes the first day found count as coming after a gap, so it gets its
    // flagged point too.
    double anterior = 0;
    for (int ano = m_anoInicial; ano <= m_anoFinal; ++ano)
        for (int mes = 1; mes <= 12; ++mes) {
            const int n = DiasNoMes(mes, ano);
            const double primeiro = CodificarData(1, mes, ano);
            for (int dia = 1; dia <= n; ++dia) {
                const double valor = m_valoresDia.at(372 * (ano - m_anoInicial) + 31 * (mes - 1) + dia - 1);
                if (EhNulo(valor))
                    continue;
                const double data = primeiro + (dia - 1);
                // Compares dates and not positions, so the turn of a month or a year is not taken
                // as a gap.
                if (data - anterior > 1)
                    m_pontos << TPontoEstat{data, valor, true};
                m_pontos << TPontoEstat{data, valor, false};
                anterior = data;
            }
        }
}

// ---- Colours -------------------------------------------------------------------------

QColor TEstatisticasSerie::CorFundoBotao() { return QGuiApplication::palette().color(QPalette::Button); }

QColor TEstatisticasSerie::CorCelulaDiaria(int linha, int coluna, const QString &texto, int linhasPorBloco)
{
    // The test avoids a division by zero when there is no block size.
    const int lugar = linhasPorBloco > 0 ? linha % linhasPorBloco : 0;
    // Comes before the column test, so the year row has one colour across its full width.
    if (lugar == 0)
        return COR_ANO;  // the year row
    if (coluna == 0 || coluna == COLUNA_ANUAL || lugar > DIAS_BLOCO)
        return CorFundoBotao();
    return CorValor(texto);
}

QColor TEstatisticasSerie::CorTextoDiaria(int linha, int linhasPorBloco)
{
    return linhasPorBloco > 0 && linha % linhasPorBloco == 0 ? QColor(Qt::white) : QColor();
}

QColor TEstatisticasSerie::CorCelulaMensal(int linha, int coluna, int numLinhas, const QString &texto)
{
    // The last row holds the means over the years and is coloured like the headings.
    if (coluna == 0 || coluna == COLUNA_ANUAL || linha == numLinhas - 1)
        return CorFundoBotao();
    return CorValor(texto);
}

// Here the last row is a year like the others and there is no annual column, so the first column
// alone gets the button colour. A complete month, "X", keeps the default background.
QColor TEstatisticasSerie::CorCelulaSituacao(int coluna, const QString &texto)
{
    if (coluna == 0)
        return CorFundoBotao();
    if (texto.isEmpty())
        return COR_VAZIA;
    if (texto == QLatin1String("@"))
        return COR_POUCAS;
    if (texto == QLatin1String("+"))
        return COR_MARCADA;
    return QColor();
}

// ---- Text copy -------------------------------------------------------------------------

QString TEstatisticasSerie::TextoDados(const QString &textoSerie, const TTabelaEstat *tabela,
                                       const QString &separador) const
{
    const QString fim = QStringLiteral("\r\n");
    QString t = QStringLiteral("Série") + fim + QStringLiteral("=====") + fim + QStringLiteral("Série:") + separador
                + textoSerie + fim;
    // A null table asks for the series heading alone.
    if (!tabela)
        return t;
    const TGradeEstat &g = Grade(*tabela);
    const QString titulo = TituloAba(*tabela);
    // The underline is as long as the title. In the rows below, the separator also follows the
    // last cell.
    t += fim + titulo + fim + QString(titulo.size(), QLatin1Char('=')) + fim;
    for (const QString &c : g.Cabecalhos)
        t += c + separador;
    t += fim;
    for (const QStringList &linha : g.Linhas) {
        for (const QString &c : linha)
            t += c + separador;
        t += fim;
    }
    // For a table without a legend this leaves an empty line at the end.
    t += fim + Legenda(*tabela) + fim;
    return t;
}

// ---- Model ------------------------------------------------------------------------------

TModeloGradeEstat::TModeloGradeEstat(const TEstatisticasSerie &estat, TTabelaEstat tabela, QObject *parent)
    : QAbstractTableModel(parent), m_estat(estat), m_tabela(tabela)
{
}

// The model keeps no cell texts, so an empty reset is enough to make the views ask for size and
// contents again. To be called after Mostrar changes the statistics.
void TModeloGradeEstat::Recarregar()
{
    beginResetModel();
    endResetModel();
}

int TModeloGradeEstat::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent must report zero.
    return parent.isValid() ? 0 : m_estat.NumLinhas(m_tabela);
}

int TModeloGradeEstat::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_estat.Cabecalhos(m_tabela).size());
}

QVariant TModeloGradeEstat::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    // The background depends on the cell's text as well as its place, so both roles need it; for
    // the other roles the formatting is skipped.
    const bool comTexto = papel == Qt::DisplayRole || papel == Qt::BackgroundRole;
    return Papel(indice, papel, comTexto ? m_estat.Celula(m_tabela, indice.row(), indice.column()) : QString());
}

// Answers several roles of one cell in a single call and formats the text at most once, where
// separate calls to data would format it for both display and background.
void TModeloGradeEstat::multiData(const QModelIndex &indice, QModelRoleDataSpan papeis) const
{
    if (!indice.isValid() || indice.row() >= rowCount()) {
        // The roles are cleared so that the view does not go on with values left in the span.
        for (QModelRoleData &d : papeis)
            d.clearData();
        return;
    }
    QString texto;
    // A separate flag is needed because an empty text is a valid result and would otherwise be
    // formatted again.
    bool formatado = false;
    for (QModelRoleData &d : papeis) {
        if (!formatado && (d.role() == Qt::DisplayRole || d.role() == Qt::BackgroundRole)) {
            texto = m_estat.Celula(m_tabela, indice.row(), indice.column());
            formatado = true;
        }
        d.setData(Papel(indice, d.role(), texto));
    }
}

// Expects the cell's text for the display and background roles; for the others it may be empty, as
// they do not use it.
QVariant TModeloGradeEstat::Papel(const QModelIndex &indice, int papel, const QString &texto) const
{
    switch (papel) {
    case Qt::DisplayRole: return texto;
    case Qt::TextAlignmentRole:
        return indice.column() == 0 ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                    : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole: {
        QColor cor;
        if (m_tabela == TTabelaEstat::Diaria)
            cor = TEstatisticasSerie::CorCelulaDiaria(indice.row(), indice.column(), texto, m_estat.LinhasPorBloco());
        else if (m_tabela == TTabelaEstat::Situacao)
            cor = TEstatisticasSerie::CorCelulaSituacao(indice.column(), texto);
        else
            cor = TEstatisticasSerie::CorCelulaMensal(indice.row(), indice.column(), rowCount(), texto);
        // An invalid colour becomes an empty QVariant, which leaves the view's own background in
        // place.
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::ForegroundRole:
        if (m_tabela == TTabelaEstat::Diaria) {
            const QColor cor = TEstatisticasSerie::CorTextoDiaria(indice.row(), m_estat.LinhasPorBloco());
            if (cor.isValid())
                return cor;
        }
        return {};
    case Qt::FontRole:
        // The first row of a block is the year row, shown in bold.
        if (m_tabela == TTabelaEstat::Diaria && indice.row() % m_estat.LinhasPorBloco() == 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant TModeloGradeEstat::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    const QStringList &cabecalhos = m_estat.Cabecalhos(m_tabela);
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < cabecalhos.size())
        return cabecalhos.at(secao);
    // Vertical headings and other roles get Qt's default, which numbers the rows from 1.
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
