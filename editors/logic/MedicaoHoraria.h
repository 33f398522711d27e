#pragma once
// The hourly stage, discharge and rainfall editors without widgets: their data
// items and texts, the hour values of each record kind, the day step of the
// date arrows, the chart of the hours, the summary box recomputed from the 24
// values (for rainfall, the rainfall day over hours 01 to 23 and the next
// day's hour 00), the day as numbers (read once from the window's texts, its
// box shown by the items' formats) stored into the record, and the text copy.

#include "charts/logic/ModeloGrafico.h"
#include "editors/logic/MedicaoDiaria.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TBMedicao;
class TBChuvas24;

inline constexpr int HORAS_DIA = 24;

enum class TTipoHorario { Cotas, Vazoes, Chuvas };

// Data items of the day's fields; 0 where the kind has no such field.
struct TItensHorarios {
    int data, origem, hora00, maxima, minima, media, horaMaxima, horaMinima, total;
};
const TItensHorarios &ItensHorarios(TTipoHorario tipo);

// Texts of the window, the copy and the report.
struct TTextosHorarios {
    QString aba;            // "Cotas 24 Leituras"
    QString grupoValores;   // "Cotas Horárias (cm)"
    QString eixoValores;    // "Cota (cm)"
    QString formatoEixo;    // "#####0"
    QString tituloTabela;   // "Cotas Horárias"
    QString sublinhado;     // its line of "="
    QString cabecalhoValor; // "Cota (cm)"
    QString caixaRelatorio; // " Cotas Horárias (cm) "
    QString prefixoEdicao;  // "edtCota"
    QString prefixoCombo;   // "cbCotaStatus"
};
const TTextosHorarios &TextosHorarios(TTipoHorario tipo);

// The status marks and the bulk-change options of the kind.
const QList<TMarcaStatus> &MarcasHorarias(TTipoHorario tipo);
const QList<TOpcaoStatus> &OpcoesStatusHorarias(TTipoHorario tipo);
// The legend lines under the hour boxes (the second is empty for rainfall).
QString LegendaStatusHoraria(TTipoHorario tipo);
QString LegendaStatusHoraria2(TTipoHorario tipo);
// The legend of the text copy, after "(*) ".
QString LegendaTextoHoraria(TTipoHorario tipo);

// A new record of the kind.
std::unique_ptr<TBMedicao> NovoRegistroHorario(TTipoHorario tipo);
// Day, origin, hour values and statuses of a record of the kind (hour 0 to 23).
double DataHoraria(const TBMedicao &registro);
double ValorHora(const TBMedicao &registro, int hora);
int StatusHora(const TBMedicao &registro, int hora);

// The date text ("dd/mm/yyyy") delta days after the date in the text;
// nothing when the text (masked blanks allowed) is not a date.
std::optional<QString> PassoDia(const QString &textoData, int delta);
// The next day of the date in the text; empty when it is not a date.
QString DataSeguinte(const QString &textoData);

// The chart of the hours: one point per hour whose text reads as a number,
// the mean of those values on a lime line from hour 0 to 23 (0 when none);
// bars for rainfall, a blue line with marks otherwise. Bottom axis fixed from
// 0 to 23 titled with the date, chart title the station code.
TModeloGrafico ModeloGraficoHorario(TTipoHorario tipo, const QStringList &textos, const QString &titulo,
                                    const QString &tituloData);

// The day's fields as typed.
struct TCamposHorarios {
    QString data;          // LimparMascaraData of the date field
    int origem = 0;        // value of the origin combo (NULO_INT for none); unused for discharge
    QStringList valores;   // 24, hour 00 to 23
    QList<int> status;     // 24
};

// The summary box is the daily editors' box (TCaixaEstatisticas as the window
// shows it, TEstatisticasMes as numbers), the day of an extreme being its
// hour: Máxima and its hour, Média, Mínima and its hour for stage and
// discharge; Máxima and its hour and Total for rainfall.

// A day of an hourly editor as numbers: what the editors' rules work on once
// the window's texts are read.
struct TDiaHorario {
    double data = NULO_DATA;
    int origem = NULO_INT;  // unused for discharge
    std::array<double, HORAS_DIA> valores;
    std::array<int, HORAS_DIA> status{};  // LerStatus of each hour
    TEstatisticasMes estatisticas;
    TDiaHorario() { valores.fill(NULO_REAL); }
};

// The window's texts as numbers: the date, the origin, the 24 hours, then the
// box's figures, in that order (Validar: against their items, the item's
// invalid-data exception on the first that fails).
TDiaHorario LerDiaHorario(TTipoHorario tipo, const TCamposHorarios &campos, const TCaixaEstatisticas &caixa,
                          TLeituraTextos modo);

// The box of a record's stored figures, and the box as the window shows it.
TEstatisticasMes EstatisticasHorarias(const TBMedicao &registro);
TCaixaEstatisticas CaixaHoraria(TTipoHorario tipo, const TEstatisticasMes &estatisticas);

// Stage and discharge: the box the hours give (the calculation library's
// hourly summaries), each figure as its field shows it; every figure empty
// when an hour is missing or, for discharge, negative.
TEstatisticasMes RecalcularHoraria(TTipoHorario tipo, const TDiaHorario &dia);

// The rainfall day of a record: the largest of hours 01 to 23 (first hour
// wins) or the next day's hour 00 at hour 00 when it is greater; the stored
// total less the day's own hour 00 plus the next day's; each figure as its
// field shows it. A missing next hour 00 counts as 0 mm. The record's figures
// keep the meaning of the hourly summaries (hours 00 to 23); a missing stored
// figure gives an empty one. proximaHoraZero is asked only when a figure is
// present.
TEstatisticasMes EstatisticasDiaChuva(const TBChuvas24 &registro, const std::function<double()> &proximaHoraZero);
// Rainfall: the rainfall day of the typed hours' summary.
TEstatisticasMes RecalcularChuvas24(const TDiaHorario &dia, const std::function<double()> &proximaHoraZero);

// Stores date, origin, values and statuses into the record, and its figures:
// the day's box for stage and discharge, the summary of the record's own 24
// values for rainfall.
void GravarDiaHorario(TBMedicao &registro, const TDiaHorario &dia);

// The hour and statistics blocks of the text copy (after the inherited text).
struct TTextoHorario {
    QString data;                 // cleaned date
    std::optional<QString> origem;  // origin text; none for discharge
    QStringList valores;          // 24
    QList<int> status;            // 24
    TCaixaEstatisticas caixa;  // as the window shows it
};
void TextoMedicaoHoraria(TTextoCopia &texto, TTipoHorario tipo, const TTextoHorario &dados);
