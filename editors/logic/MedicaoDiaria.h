#pragma once
// Rules of the monthly daily-series editors without widgets: status marks and
// the reading and showing of a status, the days a month enables, the month
// step, the chart of the typed values, the month as numbers (read once from
// the window's texts, its box shown by the items' formats), and the day and
// statistics blocks of the text copy.

#include "charts/logic/ModeloGrafico.h"
#include "core/Constantes.h"
#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

inline constexpr int DIAS_MES_MAXIMO = 31;

// One item of a status combo: its mark and the code it carries.
struct TMarcaStatus {
    QString marca;
    int codigo;
};
// The seven marks of stage and discharge: " " 0, "*" 2, "?" 3, "#" 4, "!" 5, "@" 6, "/" 7.
const QList<TMarcaStatus> &MarcasCotaVazao();

// A radio button of the bulk status change: name, caption and the code it sets.
struct TOpcaoStatus {
    QString nome;
    QString titulo;
    int codigo;
};
// Stage and discharge, in the order of the window.
const QList<TOpcaoStatus> &OpcoesStatusCotaVazao();

// The status of a value from its text and the code of its combo's selected
// item (NULO_INT when none): empty text with code 1 gives 0, text with code 0
// gives 1, otherwise the code. The text is taken without outer blanks.
int LerStatus(const QString &textoValor, int codigoCombo);
// The item a status selects: the item carrying the code, code 1 selecting
// the item carrying 0; -1 when no item carries it.
int IndiceStatus(const QList<TMarcaStatus> &marcas, int codigo);
// The mark of the item a code selects (" " for blank and real values); empty
// when no item carries it.
QString MarcaStatus(const QList<TMarcaStatus> &marcas, int codigo);

// Which of the days 1 to 31 are enabled for the month in the text (all of
// them when the text is not a month).
std::array<bool, DIAS_MES_MAXIMO> DiasHabilitados(const QString &textoMes);
// The days of the month of the masked month text ("02/2024": 29); 31 when it
// names no month.
int DiasDoMes(const QString &textoMes);

// The month text ("mm/yyyy") delta months after the month in the text;
// nothing when the text (masked blanks allowed) is not a month.
std::optional<QString> PassoMes(const QString &textoMes, int delta);

// The chart of the days: the value of each day whose text is a number (other
// days missing) and the mean of those values (0 when there is none).
struct TPontosDiarios {
    QList<QPointF> pontos;  // 31 points, day 1 to 31; a missing day holds NULO_REAL
    double media = 0;
    int quantidade = 0;
};
TPontosDiarios PontosDiarios(const QStringList &textos);

// The chart model of a daily editor: series 0 the mean line (lime, from day 1
// to the month's last day), series 1 the day values as a blue line with yellow
// square marks and series 2 the bars of a rainfall month. Bottom axis fixed
// from 1 to the month's last day (28 to 31; 31 when the month text names no
// month) titled with the month, left axis titled by the editor, chart title
// the code.
enum class TFormaGraficoDiario { Linha, Barras };
// The lime mean line of the series editors' charts, from x inicio to x fim.
TSerieGrafico SerieMedia(double inicio, double fim, double media);
TModeloGrafico ModeloGraficoDiario(const QStringList &textos, TFormaGraficoDiario forma, const QString &titulo,
                                   const QString &tituloMes, const QString &tituloValores,
                                   const QString &formatoValores);

// The statistics box as the window shows it; statuses are those LerStatus
// gives for each edit and its combo.
struct TCaixaEstatisticas {
    QString maxima, diaMaxima, media, minima, diaMinima;
    int statusMaxima = 0, statusMedia = 0, statusMinima = 0;
    // Rainfall and climate figures.
    QString total{}, numDiasDeChuva{};
    int statusTotal = 0, statusNumDiasDeChuva = 0;
    bool operator==(const TCaixaEstatisticas &) const = default;
};

// The statistics box as numbers: an empty figure is NULO_REAL (NULO_INT for
// a day or a count of days).
struct TEstatisticasMes {
    double maxima = NULO_REAL, media = NULO_REAL, minima = NULO_REAL, total = NULO_REAL;
    int diaMaxima = NULO_INT, diaMinima = NULO_INT, numDiasDeChuva = NULO_INT;
    int statusMaxima = 0, statusMedia = 0, statusMinima = 0, statusTotal = 0, statusNumDiasDeChuva = 0;
    bool operator==(const TEstatisticasMes &) const = default;
};

// A month of a daily editor as numbers: what the editors' rules work on once
// the window's texts are read.
struct TMesDiario {
    double data = NULO_DATA;  // the month's first day
    int origem = NULO_INT;    // origin or method; the climate parameter
    double hora = NULO_DATA;  // climate only
    std::array<double, DIAS_MES_MAXIMO> valores;
    std::array<int, DIAS_MES_MAXIMO> status{};  // LerStatus of each day
    TEstatisticasMes estatisticas;
    TMesDiario() { valores.fill(NULO_REAL); }
};

// How the window's texts become numbers. Validar checks each text against its
// data item first and raises the item's invalid-data exception on the first
// that fails (a save); Tolerar reads a text that is no number as empty (a
// recalculation asked for while the user types).
enum class TLeituraTextos { Validar, Tolerar };
double LerReal(int dadoID, const QString &texto, TLeituraTextos modo);
int LerInteiro(int dadoID, const QString &texto, TLeituraTextos modo);
double LerData(int dadoID, const QString &texto, TLeituraTextos modo);
// The value of a combo (NULO_INT when nothing is chosen), checked against its
// item when validating.
int LerCombo(int dadoID, int valor, TLeituraTextos modo);

// The data items of a kind's box; 0 where the kind shows no such figure.
struct TItensFiguras {
    int maxima = 0, diaMaxima = 0, media = 0, minima = 0, diaMinima = 0, total = 0, numDiasDeChuva = 0;
};
// Reads the typed values (days or hours; items primeiro + 10 per value, one
// per element of valores) with their statuses.
void LerValores(std::span<double> valores, std::span<int> status, int primeiro, const QStringList &textos,
                const QList<int> &statusLidos, TLeituraTextos modo);
// Reads the box in the order Máxima, its day, Média, Mínima, its day, Total,
// Dias de chuva.
TEstatisticasMes LerFiguras(const TItensFiguras &itens, const TCaixaEstatisticas &caixa, TLeituraTextos modo);
// The box as the window shows it: each figure by `formatar` (item, value),
// each day by its item, statuses as they are; figures of no item empty.
using TFormatarFigura = QString (*)(int dadoID, double valor);
TCaixaEstatisticas TextosEstatisticas(const TItensFiguras &itens, const TEstatisticasMes &estatisticas,
                                      TFormatarFigura formatar);
// The item's display text of a value (TBMetaDados::FormatarDado).
QString FormatarFigura(int dadoID, double valor);
// The statuses as the window reads them back once it shows the box: the code
// of the mark shown (a status with no mark none, NULO_INT), taken with the
// figure's presence by LerStatus.
TEstatisticasMes StatusMostrados(const TEstatisticasMes &estatisticas, const QList<TMarcaStatus> &marcas);

// A recalculated box, and whether a status 2 kept the figures it had.
struct TRecalculoMes {
    TEstatisticasMes estatisticas;
    bool congelado = false;
};

// The day and statistics blocks of a daily editor's text copy.
struct TFiguraTexto {
    QString rotulo;
    QString valor;
    int status = 0;
    bool comDia = false;
    QString dia;
};
struct TTextoDiario {
    TCampoTexto data;                    // month caption and the cleaned month
    QList<TCampoTexto> identificacao;   // the kind's further key fields
    QString tituloTabela;               // "Cotas Diárias"
    QString sublinhado;                 // its line of "="
    QString cabecalhoValor;             // "Cota (cm)"
    QStringList valores;                // 31 day texts
    QList<int> status;                  // 31 statuses (LerStatus)
    QList<TFiguraTexto> figuras;
    QString legenda;                    // after "(*) "
    // Rows of the value table: the row caption ("Dia", "Hora", also the
    // last column of the statistics table), the first row's number and the count.
    QString rotuloLinha = QStringLiteral("Dia");
    int primeiraLinha = 1;
    int linhas = DIAS_MES_MAXIMO;
};
// Appends (after a line end of the block before) the daily lines; the legend
// is the last line, without a line end.
void TextoMedicaoDiaria(TTextoCopia &texto, const TTextoDiario &dados);
// The statistics block and the legend line (the end of every series copy);
// the last heading names what the figures' days are ("Dia", "Hora").
void TextoEstatisticas(TTextoCopia &texto, const QList<TFiguraTexto> &figuras, const QString &legenda,
                       const QString &rotuloLinha = QStringLiteral("Dia"));

// The legend of the stage and discharge statuses in the text copies.
QString LegendaTextoCotaVazao();
