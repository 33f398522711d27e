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

// A two-reading month as numbers: what the two-reading editors' rules work
// on once the window's texts are read.
struct TMesDuasLeituras {
    double data = NULO_DATA, hora1 = NULO_DATA, hora2 = NULO_DATA;
    int origem = NULO_INT;
    std::array<double, DIAS_MES_MAXIMO> valores1, valores2;
    std::array<int, DIAS_MES_MAXIMO> status1{}, status2{};
    TEstatisticasMes estatisticas;
    TMesDuasLeituras()
    {
        valores1.fill(NULO_REAL);
        valores2.fill(NULO_REAL);
    }
};
// The fields of a two-reading month as typed.
struct TCamposDuasLeituras {
    QString mes, hora1, hora2;  // cleaned of their masks
    int origem = 0;             // NULO_INT for none
    TLeiturasDuplas leituras;
};
// The data items of a two-reading kind, and whether its readings are checked
// day by day (reading 1 and 2 of day 1, then of day 2...) or column by column.
struct TItensDuasLeituras {
    int data, hora1, hora2, origem, leitura1, leitura2;
    TItensFiguras figuras;
    bool diaADia;
};
// The window's texts as numbers: the month, the two hours, the origin, the
// readings and the box's figures, in that order; Validar then requires both
// hours (MensagemHoraUnica when one item checks both, else
// MensagemHorasDuplas).
TMesDuasLeituras LerMesDuasLeituras(const TItensDuasLeituras &itens, const TCamposDuasLeituras &campos,
                                    const TCaixaEstatisticas &caixa, TLeituraTextos modo);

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
// from 1 to the month's last day (28 to 31) titled with the month, the code
// as title. Rainfall: three bar series "1ª hora" (blue), "2ª hora" (red),
// "Total" (aqua). Stage: four lines "Média Mensal" (lime, from day 1 to the
// last day at the mean of every
// reading of both hours, 0 when none), "1ª hora" (blue), "2ª hora" (red),
// "Média Diária" (aqua). Each day whose text is a number is a point; the
// rainfall bars of a day stand side by side (reading 1 at day - 0,3, the
// total at day + 0,3) so that none hides another.
enum class TFormaDuasLeituras { Chuvas, Cotas };
TModeloGrafico ModeloGraficoDuasLeituras(TFormaDuasLeituras forma, const TLeiturasDuplas &leituras,
                                         const QStringList &derivados, const QString &titulo,
                                         const QString &tituloMes, const QString &tituloValores);
