#include "charts/logic/CalcEstat.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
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
constexpr int DIAS_BLOCO = 31;
constexpr int COLUNA_ANUAL = 13;  // 0-based: the 14th column

const QColor COR_ANO(128, 128, 128);
const QColor COR_VAZIA(255, 255, 192);
const QColor COR_MARCADA(192, 255, 255);
const QColor COR_POUCAS(192, 255, 192);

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
    QLocale().toDouble(texto, &ok);
    if (ok)
        return true;
    texto.toDouble(&ok);
    return ok;
}

// The default colouring of a value cell (daily and monthly tables).
QColor CorValor(const QString &texto)
{
    if (texto == TRACO)
        return QColor();
    if (texto.isEmpty() || texto == QLatin1String("#") || texto == QLatin1String("$"))
        return COR_VAZIA;
    if (!NumeroSimples(texto))
        return COR_MARCADA;
    return QColor();
}

QString Ano(int ano) { return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')); }
QString DoisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString Dia(int dia) { return EhNulo(dia) ? QString() : DoisDigitos(dia); }

}  // namespace

TEstatisticasSerie::TEstatisticasSerie(TTipoRegistro tipo) : m_tipo(tipo)
{
    if (tipo == tregCotas) {
        m_calc = std::make_unique<TBCalcEstatCotas>();
        m_modelo = std::make_unique<TBCotas>();
        m_formato = FormatoDado(DADO_COTA_DIA1, "#####0");
    } else if (tipo == tregVazoes) {
        m_calc = std::make_unique<TBCalcEstatVazoes>();
        m_modelo = std::make_unique<TBVazoes>();
    } else if (tipo == tregChuvas) {
        m_calc = std::make_unique<TBCalcEstatChuvas>();
        m_modelo = std::make_unique<TBChuvas>();
        m_formato = FormatoDado(DADO_CHUVA_DIA1, "####0.0");
    } else {
        throw EBDadoInvalido(QStringLiteral("Tipo de registro %1 sem estatísticas diárias.").arg(tipo));
    }
    Mostrar({}, 0, 0);
}

TEstatisticasSerie::~TEstatisticasSerie() = default;

void TEstatisticasSerie::EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                                bool &numDiasDeChuva) const
{
    m_modelo->EstatisticasAplicaveis(maxima, minima, media, total, numDiasDeChuva);
}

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

QString TEstatisticasSerie::FormatarValor(int status, double valor) const
{
    QString texto = FormatarReal(m_tipo == tregVazoes ? ObterFormatoPorValor(valor) : m_formato, valor);
    const QString marca = Marca(status);
    if (!marca.isEmpty())
        texto += marca;
    return texto;
}

QString TEstatisticasSerie::FormatarInteiro(int valor, int status) const
{
    if (m_tipo != tregChuvas)
        return QString();
    return Dia(valor) + Marca(status);
}

QString TEstatisticasSerie::FormatarContagem(int numValores)
{
    return EhNulo(numValores) || numValores == 0 ? QString() : DoisDigitos(numValores);
}

QString TEstatisticasSerie::SituacaoMensal(int numValores, int mes, int ano)
{
    if (EhNulo(numValores) || numValores <= 0)
        return QString();
    if (numValores == DiasNoMes(mes, ano))
        return QStringLiteral("X");
    return numValores > 9 ? QStringLiteral("+") : QStringLiteral("@");
}

int TEstatisticasSerie::LinhasPorBloco() const
{
    bool maxima, minima, media, total, dias;
    EstatisticasAplicaveis(maxima, minima, media, total, dias);
    return 32 + int(media) + int(total) + 2 * int(maxima) + 2 * int(minima) + int(dias);
}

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
    m_calc->DefinirRegistros(registros);
    m_temRegistros = !registros.isEmpty() && anoInicial > 0 && anoFinal >= anoInicial;
    m_anoInicial = m_temRegistros ? anoInicial : 0;
    m_anoFinal = m_temRegistros ? anoFinal : 0;

    // Headings and widths do not depend on the series.
    static const char *finais[] = {"Anual", "Média", "Total", "Máxima", "Mínima", "NDC", "Leituras", nullptr};
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t) {
        TGradeEstat &g = m_grades[t];
        g.Linhas.clear();
        g.Cabecalhos = QStringList{t == 0 ? QStringLiteral("Dia/Ano") : QStringLiteral("Ano")} + MESES;
        g.Larguras = QList<int>{t == 0 ? 50 : 45};
        for (int m = 0; m < 12; ++m)
            g.Larguras << 48;
        if (finais[t]) {
            g.Cabecalhos << QString::fromUtf8(finais[t]);
            g.Larguras << (t == int(TTabelaEstat::Medicoes) ? 52 : 48);
        }
    }
    m_pontos.clear();
    m_figurasMes.clear();
    m_figurasAno.clear();
    m_valoresDia.clear();
    if (!m_temRegistros)
        return;
    m_figurasMes.resize(12 * NumAnos());
    m_valoresDia.fill(NULO_REAL, 372 * NumAnos());
    m_figurasAno.resize(NumAnos());
    for (int i = 0; i < NumAnos(); ++i) {
        for (int mes = 1; mes <= 12; ++mes)
            m_calc->EstatisticaMes(mes, m_anoInicial + i, m_figurasMes[12 * i + mes - 1]);
        m_calc->EstatisticaAno(m_anoInicial + i, m_figurasAno[i]);
    }
    PreencherDiaria();
    PreencherMensais();
    PreencherGrafico();
}

void TEstatisticasSerie::PreencherDiaria()
{
    bool aMaxima, aMinima, aMedia, aTotal, aDias;
    EstatisticasAplicaveis(aMaxima, aMinima, aMedia, aTotal, aDias);
    auto &linhas = m_grades[int(TTabelaEstat::Diaria)].Linhas;
    linhas.reserve(LinhasPorBloco() * NumAnos());
    for (int ano = m_anoInicial; ano <= m_anoFinal; ++ano) {
        QStringList cab{Ano(ano)};
        for (int c = 1; c <= COLUNA_ANUAL; ++c)
            cab << TRACO;
        linhas << cab;

        // Month by month (one record lookup per month), then row by row.
        QString celulas[12][DIAS_BLOCO];
        for (int mes = 1; mes <= 12; ++mes) {
            const int n = DiasNoMes(mes, ano);
            double *valores = m_valoresDia.data() + 372 * (ano - m_anoInicial) + 31 * (mes - 1);
            for (int dia = 1; dia <= DIAS_BLOCO; ++dia) {
                if (dia > n) {
                    celulas[mes - 1][dia - 1] = TRACO;
                    continue;
                }
                double valor;
                int status;
                m_calc->EstatisticaDia(dia, mes, ano, valor, status);
                valores[dia - 1] = valor;
                celulas[mes - 1][dia - 1] = FormatarValor(status, valor);
            }
        }
        for (int dia = 1; dia <= DIAS_BLOCO; ++dia) {
            QStringList l;
            l.reserve(COLUNA_ANUAL + 1);
            l << DoisDigitos(dia);
            for (int mes = 0; mes < 12; ++mes)
                l << std::move(celulas[mes][dia - 1]);
            l << TRACO;
            linhas << std::move(l);
        }

        const TBFigurasMes *fm = m_figurasMes.constData() + 12 * (ano - m_anoInicial);
        const TBFigurasAno &fa = m_figurasAno.at(ano - m_anoInicial);
        auto diaMes = [](int dia, int mes) {
            return EhNulo(dia) || EhNulo(mes) ? QStringLiteral("/") : DoisDigitos(dia) + '/' + DoisDigitos(mes);
        };
        auto figura = [&](const QString &rotulo, auto celulaMes, const QString &anual) {
            QStringList l{rotulo};
            for (int m = 0; m < 12; ++m)
                l << celulaMes(fm[m]);
            l << anual;
            linhas << l;
        };
        if (aMedia)
            figura(QStringLiteral("Média"), [&](const TBFigurasMes &f) { return FormatarValor(f.MediaStatus, f.Media); },
                   FormatarValor(fa.MediaStatus, fa.Media));
        if (aTotal)
            figura(QStringLiteral("Total"), [&](const TBFigurasMes &f) { return FormatarValor(f.TotalStatus, f.Total); },
                   FormatarValor(fa.TotalStatus, fa.Total));
        if (aMaxima) {
            figura(QStringLiteral("Máxima"),
                   [&](const TBFigurasMes &f) { return FormatarValor(f.MaximaStatus, f.Maxima); },
                   FormatarValor(fa.MaximaStatus, fa.Maxima));
            figura(QStringLiteral("Dia"), [&](const TBFigurasMes &f) { return Dia(f.DiaMaxima); },
                   diaMes(fa.DiaMaxima, fa.MesMaxima));
        }
        if (aMinima) {
            figura(QStringLiteral("Mínima"),
                   [&](const TBFigurasMes &f) { return FormatarValor(f.MinimaStatus, f.Minima); },
                   FormatarValor(fa.MinimaStatus, fa.Minima));
            figura(QStringLiteral("Dia"), [&](const TBFigurasMes &f) { return Dia(f.DiaMinima); },
                   diaMes(fa.DiaMinima, fa.MesMinima));
        }
        if (aDias)
            figura(QStringLiteral("NDC"),
                   [&](const TBFigurasMes &f) { return FormatarInteiro(f.NumDiasDeChuva, f.NumDiasDeChuvaStatus); },
                   FormatarInteiro(fa.NumDiasDeChuva, fa.NumDiasDeChuvaStatus));
    }
}

void TEstatisticasSerie::PreencherMensais()
{
    const int n = NumAnos();
    struct TLinhaTabela {
        TTabelaEstat tabela;
        bool aplicavel;
    };
    auto &medias = m_grades[int(TTabelaEstat::Medias)].Linhas;
    auto &totais = m_grades[int(TTabelaEstat::Totais)].Linhas;
    auto &maximas = m_grades[int(TTabelaEstat::Maximas)].Linhas;
    auto &minimas = m_grades[int(TTabelaEstat::Minimas)].Linhas;
    auto &dias = m_grades[int(TTabelaEstat::NumDiasDeChuva)].Linhas;
    auto &leituras = m_grades[int(TTabelaEstat::Medicoes)].Linhas;
    auto &situacao = m_grades[int(TTabelaEstat::Situacao)].Linhas;
    const bool aMedia = TabelaAplicavel(TTabelaEstat::Medias), aTotal = TabelaAplicavel(TTabelaEstat::Totais),
               aMaxima = TabelaAplicavel(TTabelaEstat::Maximas), aMinima = TabelaAplicavel(TTabelaEstat::Minimas),
               aDias = TabelaAplicavel(TTabelaEstat::NumDiasDeChuva);

    for (int i = 0; i < n; ++i) {
        const int ano = m_anoInicial + i;
        QStringList lMed{Ano(ano)}, lTot{Ano(ano)}, lMax{Ano(ano)}, lMin{Ano(ano)}, lDias{Ano(ano)},
            lLei{Ano(ano)}, lSit{Ano(ano)};
        for (int mes = 1; mes <= 12; ++mes) {
            const TBFigurasMes &f = m_figurasMes.at(12 * i + mes - 1);
            lMed << FormatarValor(f.MediaStatus, f.Media);
            lTot << FormatarValor(f.TotalStatus, f.Total);
            lMax << FormatarValor(f.MaximaStatus, f.Maxima);
            lMin << FormatarValor(f.MinimaStatus, f.Minima);
            lDias << FormatarInteiro(f.NumDiasDeChuva, f.NumDiasDeChuvaStatus);
            lLei << FormatarContagem(f.NumValores);
            lSit << SituacaoMensal(f.NumValores, mes, ano);
        }
        const TBFigurasAno &fa = m_figurasAno.at(i);
        lMed << FormatarValor(fa.MediaStatus, fa.Media);
        lTot << FormatarValor(fa.TotalStatus, fa.Total);
        lMax << FormatarValor(fa.MaximaStatus, fa.Maxima);
        lMin << FormatarValor(fa.MinimaStatus, fa.Minima);
        lDias << FormatarInteiro(fa.NumDiasDeChuva, fa.NumDiasDeChuvaStatus);
        lLei << FormatarContagem(fa.NumValores);
        medias << lMed;
        totais << lTot;
        maximas << lMax;
        minimas << lMin;
        dias << lDias;
        leituras << lLei;
        situacao << lSit;
    }

    const QString media = QStringLiteral("Média");
    QStringList pMed{media}, pTot{media}, pMax{media}, pMin{media}, pDias{media}, pLei{media};
    auto periodo = [&](const TBFigurasPeriodo &p) {
        pMed << FormatarValor(NULO_INT, p.Media);
        pTot << FormatarValor(NULO_INT, p.Total);
        pMax << FormatarValor(NULO_INT, p.Maxima);
        pMin << FormatarValor(NULO_INT, p.Minima);
        pDias << FormatarInteiro(p.NumDiasDeChuva, NULO_INT);
        pLei << FormatarContagem(p.NumValores);
    };
    for (int mes = 1; mes <= 12; ++mes) {
        TBFigurasPeriodo p;
        m_calc->EstatisticaPeriodo(mes, m_anoInicial, m_anoFinal, p);
        periodo(p);
    }
    TBFigurasPeriodo p;
    m_calc->EstatisticaPeriodo(m_anoInicial, m_anoFinal, p);
    periodo(p);
    medias << pMed;
    totais << pTot;
    maximas << pMax;
    minimas << pMin;
    dias << pDias;
    leituras << pLei;

    // Inapplicable tables stay empty.
    if (!aMedia)
        medias.clear();
    if (!aTotal)
        totais.clear();
    if (!aMaxima)
        maximas.clear();
    if (!aMinima)
        minimas.clear();
    if (!aDias)
        dias.clear();
}

void TEstatisticasSerie::PreencherGrafico()
{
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
    const int lugar = linhasPorBloco > 0 ? linha % linhasPorBloco : 0;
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
    if (coluna == 0 || coluna == COLUNA_ANUAL || linha == numLinhas - 1)
        return CorFundoBotao();
    return CorValor(texto);
}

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
    if (!tabela)
        return t;
    const TGradeEstat &g = Grade(*tabela);
    const QString titulo = TituloAba(*tabela);
    t += fim + titulo + fim + QString(titulo.size(), QLatin1Char('=')) + fim;
    for (const QString &c : g.Cabecalhos)
        t += c + separador;
    t += fim;
    for (const QStringList &linha : g.Linhas) {
        for (const QString &c : linha)
            t += c + separador;
        t += fim;
    }
    t += fim + Legenda(*tabela) + fim;
    return t;
}

// ---- Model ------------------------------------------------------------------------------

TModeloGradeEstat::TModeloGradeEstat(const TEstatisticasSerie &estat, TTabelaEstat tabela, QObject *parent)
    : QAbstractTableModel(parent), m_estat(estat), m_tabela(tabela)
{
}

void TModeloGradeEstat::Recarregar()
{
    beginResetModel();
    endResetModel();
}

int TModeloGradeEstat::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_estat.Grade(m_tabela).Linhas.size());
}

int TModeloGradeEstat::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_estat.Grade(m_tabela).Cabecalhos.size());
}

QVariant TModeloGradeEstat::data(const QModelIndex &indice, int papel) const
{
    const TGradeEstat &g = m_estat.Grade(m_tabela);
    if (!indice.isValid() || indice.row() >= g.Linhas.size())
        return {};
    const QStringList &linha = g.Linhas.at(indice.row());
    const QString texto = indice.column() < linha.size() ? linha.at(indice.column()) : QString();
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
            cor = TEstatisticasSerie::CorCelulaMensal(indice.row(), indice.column(), int(g.Linhas.size()), texto);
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
    const TGradeEstat &g = m_estat.Grade(m_tabela);
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < g.Cabecalhos.size())
        return g.Cabecalhos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
