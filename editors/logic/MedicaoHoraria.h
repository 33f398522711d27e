#pragma once
// The hourly stage, discharge and rainfall editors without widgets: their data
// items and texts, the hour values of each record kind, the day step of the
// date arrows, the chart of the hours, the summary box recomputed from the 24
// values (for rainfall, the rainfall day over hours 01 to 23 and the next
// day's hour 00), reading the boxes into the record, and the text copy.

#include "charts/logic/ModeloGrafico.h"
#include "editors/logic/MedicaoDiaria.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// Display text of an hour value or figure in its item's format; empty for null.
QString FormatarValorHorario(int dadoID, double valor);
// An hour (0 to 23) as "00"; empty for null.
QString FormatarHora(int hora);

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

// The summary box as the window shows it; statuses are those LerStatus gives.
struct TCaixaHoraria {
    QString maxima, horaMaxima, media, minima, horaMinima, total;
    int statusMaxima = 0, statusMedia = 0, statusMinima = 0, statusTotal = 0;
    bool operator==(const TCaixaHoraria &) const = default;
};

// The day's fields as typed.
struct TCamposHorarios {
    QString data;          // LimparMascaraData of the date field
    int origem = 0;        // value of the origin combo (NULO_INT for none); unused for discharge
    QStringList valores;   // 24, hour 00 to 23
    QList<int> status;     // 24
};

// A record of the kind holding the fields; texts that are not numbers give
// missing values (the scratch record of a recalculation).
std::unique_ptr<TBMedicao> RascunhoHorario(TTipoHorario tipo, const TCamposHorarios &campos);

// The box of a record's stored figures (stage and discharge).
TCaixaHoraria CaixaDoRegistro(TTipoHorario tipo, const TBMedicao &registro);
// Stage and discharge: the box the hours give (Part of the calculation
// library's hourly summaries); every figure empty when an hour is missing or,
// for discharge, negative.
TCaixaHoraria RecalcularHoraria(TTipoHorario tipo, const TCamposHorarios &campos);

// The next day's hour 00 as a number: text that does not read as one counts as 0 mm.
double ChuvaHoraZeroComoNumero(const QString &texto);
// The rainfall day of a record: the largest of hours 01 to 23 (first hour
// wins) or the next day's hour 00 at hour "00" when it is greater; the
// stored total less the day's own hour 00 plus the next day's. The record's
// figures keep the meaning of the hourly summaries (hours 00 to 23); a
// missing stored figure gives empty boxes. proximaHoraZero is asked only
// when a figure is present.
TCaixaHoraria CaixaDiaChuva(const TBChuvas24 &registro, const std::function<double()> &proximaHoraZero);
// Rainfall: the scratch record's summary turned into the rainfall day.
TCaixaHoraria RecalcularChuvas24(const TCamposHorarios &campos, const std::function<double()> &proximaHoraZero);

// Validates the date, the origin, the 24 hours and the box's figures
// against their items in the window's order, raising the item's
// invalid-data exception and storing nothing.
void ValidarCamposHorarios(TTipoHorario tipo, const TCamposHorarios &campos, const TCaixaHoraria &caixa);
// Stores date, origin, values and statuses into the record.
void GravarCamposHorarios(TTipoHorario tipo, TBMedicao &registro, const TCamposHorarios &campos);
// Stage and discharge: stores the box's figures and statuses as shown.
void GravarFigurasHorarias(TBMedicao &registro, const TCaixaHoraria &caixa);
// Rainfall: stores the hourly summary of the record's own 24 values.
void GravarFigurasChuvas24(TBChuvas24 &registro);

// The hour and statistics blocks of the text copy (after the inherited text).
struct TTextoHorario {
    QString data;                 // cleaned date
    std::optional<QString> origem;  // origin text; none for discharge
    QStringList valores;          // 24
    QList<int> status;            // 24
    TCaixaHoraria caixa;
};
void TextoMedicaoHoraria(TTextoCopia &texto, TTipoHorario tipo, const TTextoHorario &dados);
