#pragma once
// Rules shared by the two-reading editors (rainfall and stage read twice a
// day) without widgets: the two columns of readings, the day's derived
// column (rain total or mean), the hours check and the text copy.

#include "editors/logic/MedicaoDiaria.h"

// The two readings of the 31 days as typed, with their statuses (LerStatus).
struct TLeiturasDuplas {
    QStringList valores1, valores2;
    QList<int> status1, status2;
};

// The message of two hours that do not convert, built from the names of
// their data items (one item when both are validated by the same item).
QString MensagemHorasDuplas(int dadoHora1, int dadoHora2);
QString MensagemHoraUnica(int dadoHora);
// ConverterHora of the cleaned text; null when it is empty or not a time.
double TentarConverterHora(const QString &texto);

// The text copy after the header blocks: the identification lines, the day
// table (day, reading 1, its status, reading 2, its status, derived value),
// the statistics and the legend.
struct TTextoDuplo {
    QList<TCampoTexto> identificacao;
    QString tituloTabela, sublinhado;
    QStringList cabecalho;  // the six headings
    TLeiturasDuplas leituras;
    QStringList derivados;  // 31
    QList<TFiguraTexto> figuras;
    QString legenda;
};
void TextoDuasLeituras(TTextoCopia &texto, const TTextoDuplo &dados);

// The chart of a two-reading month: legend at the top, bottom axis fixed
// from 1 to 31 titled with the month, the code as title. Rainfall: three
// bar series "1ª hora" (blue), "2ª hora" (red), "Total" (aqua). Stage: four
// lines "Média Mensal" (lime, from day 1 to 31 at the mean of every
// reading of both hours, 0 when none), "1ª hora" (blue), "2ª hora" (red),
// "Média Diária" (aqua). Each day whose text is a number is a point; the
// rainfall bars of a day stand side by side (reading 1 at day - 0,3, the
// total at day + 0,3) so that none hides another.
enum class TFormaDuasLeituras { Chuvas, Cotas };
TModeloGrafico ModeloGraficoDuasLeituras(TFormaDuasLeituras forma, const TLeiturasDuplas &leituras,
                                         const QStringList &derivados, const QString &titulo,
                                         const QString &tituloMes, const QString &tituloValores);
