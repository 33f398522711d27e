/*
 * Presents the amount of data per year, and on request per month, as a read-only table with one
 * row per station and selected series type, and turns two typed dates into the period to be
 * calculated. The columns run in three blocks: the fixed station cells, one per year, then twelve
 * per year for the months. Definir copies the stations and works out the rows and the year range
 * inside a model reset; column lookups, cells and headings all derive their positions from that
 * range. The text copy reads the same cells and headings that a view gets.
 */
#include "analysis/logic/DiagDados.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

#include <algorithm>
#include <climits>

namespace {

// Indexed by series type minus one; odd types are the (B) ones and even types the (C) ones.
const char *const NOMES_TIPOS[NUM_TIPOS_SERIE_DIAGRAMA] = {
    "Cotas Médias (B)",          "Cotas Médias (C)",         "Vazões Médias (B)",       "Vazões Médias (C)",
    "Qualidade da Água (B)",     "Qualidade da Água (C)",    "Resumo de Descarga (B)",  "Resumo de Descarga (C)",
    "Sedimentos (B)",            "Sedimentos (C)",           "Granulometria (B)",       "Granulometria (C)",
    "Chuvas (B)",                "Chuvas (C)",               "Clima (B)",               "Clima (C)",
    "Cotas Horárias (B)",        "Cotas Horárias (C)",       "Cotas 2 Leituras (B)",    "Cotas 2 Leituras (C)",
    "Vazões Horárias (B)",       "Vazões Horárias (C)",      "Chuvas Horárias (B)",     "Chuvas Horárias (C)",
};

const char *const CABECALHOS_FIXOS[NUM_COLUNAS_FIXAS_DIAGRAMA] = {
    "Código", "Roteiro", "Nome", "Rio", "UF", "Município", "Responsável", "Operadora", "Série"};

// These positions refer to CABECALHOS_FIXOS and to the cases in TextoFixo, so the three must
// change together. The series is the last fixed column, which data() relies on when it compares
// with c < COLUNA_SERIE.
constexpr int COLUNA_ROTEIRO = 1;
constexpr int COLUNA_SERIE = 8;

// The text of a date field without its empty mask ("  /  /    ", "//",
// "__/__/____" are empty).
QString TextoData(const QString &texto)
{
    // Only a character other than a slash or a space counts as content. A mask with nothing typed
    // comes out empty, while a partly typed "01/__/____" still has digits and goes on to the date
    // conversion.
    QString t = LimparMascaraData(texto).trimmed();
    t.remove(QLatin1Char('_'));
    for (const QChar c : t)
        if (c != QLatin1Char('/') && !c.isSpace())
            return t.trimmed();
    return QString();
}

} // namespace

TModeloDiagDados::TModeloDiagDados(QObject *parent) : QAbstractTableModel(parent) {}

QString TModeloDiagDados::NomeTipoSerie(int tipoSerie)
{
    // Types start at 1, so 0 is refused as well as anything above the last type.
    if (tipoSerie < 1 || tipoSerie > NUM_TIPOS_SERIE_DIAGRAMA)
        throw ERangeError(QStringLiteral("tipo de série %1 inexistente").arg(tipoSerie));
    return QString::fromUtf8(NOMES_TIPOS[tipoSerie - 1]);
}

QString TModeloDiagDados::NomesSelecionados(const TBSelecaoTiposSerie &selecao)
{
    QStringList nomes;
    for (int t = 1; t <= NUM_TIPOS_SERIE_DIAGRAMA; ++t)
        if (selecao[t - 1])
            nomes << NomeTipoSerie(t);
    return nomes.join(QStringLiteral(", "));
}

void TModeloDiagDados::Limpar()
{
    beginResetModel();
    m_estacoes.clear();
    m_linhas.clear();
    // With no years, columnCount falls back to the fixed columns alone.
    m_anoInicial = 0;
    m_numAnos = 0;
    endResetModel();
}

void TModeloDiagDados::Definir(const TBVetorDiagDadosEstacao &estacoes, const TBSelecaoTiposSerie &selecao,
                               bool mostrarMeses)
{
    // Rows and columns both change here, so the whole update stays between begin and end of the
    // reset; views must not read the half-built state.
    beginResetModel();
    m_estacoes = estacoes;
    m_mostrarMeses = mostrarMeses;
    m_linhas.clear();
    // The starting values are crossed on purpose: if no year turns up, menor stays above maior,
    // and that marks the range as empty.
    int menor = INT_MAX, maior = INT_MIN;
    for (int e = 0; e < m_estacoes.size(); ++e) {
        const TBDiagDadosEstacao &est = m_estacoes.at(e);
        bool primeira = true;
        for (int t = 1; t <= NUM_TIPOS_SERIE_DIAGRAMA; ++t) {
            if (!selecao[t - 1])
                continue;
            // A selected type gets its row even when the station has no data for it.
            TLinha l;
            l.Estacao = e;
            l.TipoSerie = t;
            // Marks the first selected type of the station, not type 1: with types 3 and 7
            // selected, the row of type 3 shows the station's cells.
            l.PrimeiraDoBloco = primeira;
            l.ContaDias = TBCalcDiagDados::ContaDias(TBCalcDiagDados::TipoRegistroSerie(t));
            primeira = false;
            for (const TBNumDadosAno &a : est.NumDadosAno[t - 1]) {
                l.Anos.insert(a.Ano, a.Quantidade);
                menor = std::min(menor, a.Ano);
                maior = std::max(maior, a.Ano);
            }
            // Months are keyed by year * 12 + month - 1, so January 2001 is 24012 and February
            // 24013. data() rebuilds the same key, and both places must agree.
            if (mostrarMeses)
                for (const TBNumDadosMes &m : est.NumDadosMes[t - 1])
                    l.Meses.insert(m.Ano * 12 + m.Mes - 1, m.Quantidade);
            m_linhas << l;
        }
    }
    // Years of every station and type, also of the types not selected.
    for (const TBDiagDadosEstacao &est : m_estacoes)
        for (int t = 1; t <= NUM_TIPOS_SERIE_DIAGRAMA; ++t)
            for (const TBNumDadosAno &a : est.NumDadosAno[t - 1]) {
                menor = std::min(menor, a.Ano);
                maior = std::max(maior, a.Ano);
            }
    // The range has no gaps: data in 1998 and 2001 alone still gives 4 year columns. As unselected
    // types count too, the columns for the same stations don't depend on the chosen series.
    m_anoInicial = menor <= maior ? menor : 0;
    m_numAnos = menor <= maior ? maior - menor + 1 : 0;
    endResetModel();
}

int TModeloDiagDados::ColunaAno(int ano) const
{
    // Returns -1 for a year without a column. With 1998 as first year and nine fixed columns, 2000
    // is in column 9 + 2 = 11.
    if (m_numAnos == 0 || ano < m_anoInicial || ano >= m_anoInicial + m_numAnos)
        return -1;
    return NUM_COLUNAS_FIXAS_DIAGRAMA + ano - m_anoInicial;
}

int TModeloDiagDados::ColunaMes(int mes, int ano) const
{
    if (!m_mostrarMeses || mes < 1 || mes > 12 || ColunaAno(ano) < 0)
        return -1;
    // Month columns start after the last year column. With the years 1998 to 2001, March 1999 is
    // in column 9 + 4 + 12 * 1 + 3 - 1 = 27.
    return NUM_COLUNAS_FIXAS_DIAGRAMA + m_numAnos + 12 * (ano - m_anoInicial) + mes - 1;
}

int TModeloDiagDados::rowCount(const QModelIndex &pai) const
{
    // The table is flat, so a valid parent has no children.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int TModeloDiagDados::columnCount(const QModelIndex &pai) const
{
    if (pai.isValid())
        return 0;
    // Each year takes one column, or 13 with its months: 4 years give 9 + 52 = 61 columns, or 13
    // without months.
    return NUM_COLUNAS_FIXAS_DIAGRAMA + (m_mostrarMeses ? 13 : 1) * m_numAnos;
}

QString TModeloDiagDados::TextoFixo(const TLinha &l, int coluna) const
{
    // The series is handled before the block test because each row names its own type, while the
    // station's cells appear only in the first row of its block.
    if (coluna == COLUNA_SERIE)
        return NomeTipoSerie(l.TipoSerie);
    if (!l.PrimeiraDoBloco)
        return QString();
    const TBDiagDadosEstacao &e = m_estacoes.at(l.Estacao);
    switch (coluna) {
    case 0: return FormatarCodigoItem(DADO_ESTACAO_CODIGO, e.Codigo);
    case 1: return FormatarCodigoItem(DADO_OPERADORA_SUBUNIDADE, e.Roteiro);
    case 2: return e.Nome;
    case 3: return e.Rio;
    case 4: return e.Estado;
    case 5: return e.Municipio;
    case 6: return e.Responsavel;
    case 7: return e.Operadora;
    default: return QString();
    }
}

QVariant TModeloDiagDados::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= columnCount())
        return {};
    const TLinha &l = m_linhas.at(indice.row());
    const int c = indice.column();
    if (c < NUM_COLUNAS_FIXAS_DIAGRAMA) {
        switch (papel) {
        case Qt::DisplayRole:
            return TextoFixo(l, c);
        case Qt::BackgroundRole:
            if (c == COLUNA_SERIE || (l.PrimeiraDoBloco && c < COLUNA_SERIE))
                return CoresDiagrama::Prata;
            // The other station cells keep their column's colour: grey, but
            // for "Roteiro", which has none.
            if (c != COLUNA_ROTEIRO)
                return CoresDiagrama::Cinza;
            return {};
        case Qt::TextAlignmentRole:
            return int(c == 0 || c == COLUNA_SERIE || c == 2 || c == 3 || c == 5 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                                 : Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // A year or a month column.
    int quantidade = -1;
    int diasMes = 0;
    const int relativa = c - NUM_COLUNAS_FIXAS_DIAGRAMA;
    if (relativa < m_numAnos) {
        // -1 means that there is no entry for the year. A stored 0 is different: it is displayed
        // and coloured.
        quantidade = l.Anos.value(m_anoInicial + relativa, -1);
    } else {
        // Reverses ColunaMes: in the example with the years 1998 to 2001, column 27 gives relativa
        // 18 and k 14, hence 1998 + 1 = 1999 and month 2 + 1 = 3.
        const int k = relativa - m_numAnos;
        const int ano = m_anoInicial + k / 12, mes = k % 12 + 1;
        quantidade = l.Meses.value(ano * 12 + mes - 1, -1);
        // The length of the month is what its count is compared with below; the year is passed
        // because February depends on it.
        diasMes = DiasNoMes(mes, ano);
    }
    switch (papel) {
    case Qt::DisplayRole:
        return quantidade < 0 ? QString() : QString::number(quantidade);
    case Qt::BackgroundRole:
        if (quantidade < 0)
            return {};
        // Types that don't count days have no full number to compare with, so one colour serves
        // for any quantity.
        if (!l.ContaDias)
            return CoresDiagrama::Registros;
        // A year is complete at exactly 12 and a month at exactly its number of days: 31 in
        // January is complete, 30 is not.
        return quantidade == (relativa < m_numAnos ? 12 : diasMes) ? CoresDiagrama::Completo
                                                                   : CoresDiagrama::Incompleto;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant TModeloDiagDados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Row headings go to the base class, which numbers them from 1.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const bool fixa = secao < NUM_COLUNAS_FIXAS_DIAGRAMA;
    const int relativa = secao - NUM_COLUNAS_FIXAS_DIAGRAMA;
    const bool ano = !fixa && relativa < m_numAnos;
    switch (papel) {
    case Qt::DisplayRole:
        if (fixa)
            return QString::fromUtf8(CABECALHOS_FIXOS[secao]);
        if (ano)
            return QString::number(m_anoInicial + relativa);
        // Uses the same division as data(), so column 27 of that example is headed "3/1999".
        return QStringLiteral("%1/%2").arg((relativa - m_numAnos) % 12 + 1).arg(m_anoInicial + (relativa - m_numAnos) / 12);
    case Qt::BackgroundRole:
        if (fixa)
            return {};
        return ano ? CoresDiagrama::CabecalhoAno : CoresDiagrama::CabecalhoMes;
    case Qt::TextAlignmentRole:
        return int(fixa ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default:
        return {};
    }
}

QString TModeloDiagDados::TextoDados(const QString &rotuloEstacoes, const QString &estacoes,
                                     const QString &rotuloSeries, const QString &series, const QString &s) const
{
    const QString fim = QStringLiteral("\r\n");
    QString t;
    t += QStringLiteral("Parâmetros") + fim + QStringLiteral("==========") + fim;
    t += rotuloEstacoes + s + estacoes + fim;
    t += rotuloSeries + s + series + fim;
    t += fim + QStringLiteral("Diagrama") + fim + QStringLiteral("========") + fim;
    // Headings and rows share this width, so each line has the same number of fields, each
    // followed by the separator.
    const int colunas = columnCount();
    for (int c = 0; c < colunas; ++c)
        t += headerData(c, Qt::Horizontal).toString() + s;
    t += fim;
    for (int l = 0; l < rowCount(); ++l) {
        // toString() of the default display role gives the text seen in the grid, with empty
        // fields for repeated station cells and absent quantities.
        for (int c = 0; c < colunas; ++c)
            t += data(index(l, c)).toString() + s;
        t += fim;
    }
    t += fim;
    return t;
}

TBPeriodoDiagrama PeriodoDiagrama(const QString &dataInicial, const QString &dataFinal, int parametroClima)
{
    const QString i = TextoData(dataInicial), f = TextoData(dataFinal);
    // Empty text becomes the null date without conversion. The checks below can then tell a field
    // left blank, which is accepted, from typed text that is not a date, which is refused.
    const double di = i.isEmpty() ? NULO_DATA : TentarConverterData(i);
    const double df = f.isEmpty() ? NULO_DATA : TentarConverterData(f);
    if (!i.isEmpty() && EhNulo(di))
        throw EUDadoInvalido(QStringLiteral("O dado \"Período Inicial\" deve ser uma data válida."));
    if (!f.isEmpty() && EhNulo(df))
        throw EUDadoInvalido(QStringLiteral("O dado \"Período Final\" deve ser uma data válida."));
    TBPeriodoDiagrama p;
    p.ParametroClimaDiagrama = parametroClima;
    // The typed period applies only when both dates are given. A start of 01/01/2000 with a blank
    // end gives the wide period from 1800 to 2099, just as two blank fields do.
    if (!EhNulo(di) && !EhNulo(df)) {
        p.DataInicialDiagrama = di;
        p.DataFinalDiagrama = df;
    } else {
        p.DataInicialDiagrama = CodificarData(1, 1, 1800);
        p.DataFinalDiagrama = CodificarData(31, 12, 2099);
    }
    return p;
}
