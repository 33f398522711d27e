#pragma once
// The daily stage and daily discharge editors without widgets: their data
// items, the recalculation of the statistics box (with the hourly-or-daily
// question as a callback), reading the month's fields as numbers and storing
// them into the record, and the texts of their copies.

#include "editors/logic/MedicaoDiaria.h"

#include <QString>
#include <QStringList>

#include <functional>

class TBMedicaoCotaVazao;

enum class TTipoCotaVazao { Cotas, Vazoes };

// Data items of the month's fields.
struct TItensCotaVazao {
    int data, origem, dia1, maxima, minima, media, diaMaxima, diaMinima;
};
const TItensCotaVazao &ItensCotaVazao(TTipoCotaVazao tipo);

// Display text of a day value or figure: stage by the item's format,
// discharge by magnitude; empty for null.
QString FormatarValorCotaVazao(TTipoCotaVazao tipo, int dadoID, double valor);

// Answers of the question dialog: 1 "&Horária", 2 "&Diária"; none when it
// was closed without an answer.
enum class TEscolhaHorariaDiaria { Nenhuma = 0, Horaria = 1, Diaria = 2 };
using TPerguntaHorariaDiaria =
    std::function<TEscolhaHorariaDiaria(const QString &titulo, const QString &mensagem)>;

// The question texts of each kind (titles "Máxima" and "Mínima").
QString MensagemMaximaMaior(TTipoCotaVazao tipo);
QString MensagemMinimaMenor(TTipoCotaVazao tipo);

// A computed figure as its field shows it, as a number: stage by the item's
// format, discharge by magnitude (what the figure's text reads back as).
double ArredondarValorCotaVazao(TTipoCotaVazao tipo, int dadoID, double valor);

// The month's fields as typed.
struct TCamposCotaVazao {
    QString mes;          // LimparMascaraData of the month field
    int origem = 0;       // value of the origin (method) combo; NULO_INT for none
    QStringList valores;  // 31
    QList<int> status;    // 31
};
// The window's texts as numbers: the month, the origin, the 31 days, then the
// box's figures, in that order (Validar: against their items, the item's
// invalid-data exception on the first that fails).
TMesDiario LerMesCotaVazao(TTipoCotaVazao tipo, const TCamposCotaVazao &campos, const TCaixaEstatisticas &caixa,
                           TLeituraTextos modo);

// Recomputes the statistics box from the days: a status 2 on a day or a
// figure freezes the box (unless its three figures are empty); otherwise the
// month's summary is computed and written, each figure as its field shows
// it, a box extreme beyond the computed one being kept or replaced as the
// question answers.
TRecalculoMes RecalcularCotaVazao(TTipoCotaVazao tipo, const TMesDiario &mes, const TPerguntaHorariaDiaria &perguntar);

// Stores month, origin, values, statuses and the box into the record.
void GravarMesCotaVazao(TBMedicaoCotaVazao &registro, const TMesDiario &mes);
// The box of a record, the box stored into a record, and the box as the
// window shows it.
TEstatisticasMes EstatisticasCotaVazao(const TBMedicaoCotaVazao &registro);
void GravarEstatisticasCotaVazao(TBMedicaoCotaVazao &registro, const TEstatisticasMes &estatisticas);
TCaixaEstatisticas CaixaCotaVazao(TTipoCotaVazao tipo, const TEstatisticasMes &estatisticas);

// Texts of the window, the copy and the report.
struct TTextosCotaVazao {
    QString aba, rotuloOrigem, grupoValores, eixoValores, formatoEixo, tituloTabela, sublinhado,
        cabecalhoValor, caixaRelatorio;
};
const TTextosCotaVazao &TextosCotaVazao(TTipoCotaVazao tipo);
// The legend printed by the window and the report.
QString LegendaStatusCotaVazao();
QString LegendaStatusCotaVazao2();
