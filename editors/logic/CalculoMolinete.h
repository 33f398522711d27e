#pragma once
// The computation of the current-meter discharge measurement over a grid of
// texts: distances, real depths and counting times of the verticals, the
// point velocities by the meter's equation, the mean velocity of each
// vertical, and the discharge and section figures by the mean-section or the
// mid-section method. Every step is an expression of the evaluator with the
// null check on: a missing operand, or a division by zero, gives a missing
// result, and nothing is ever shown to the user.

#include "core/Constantes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

inline constexpr int LINHAS_MOLINETE = 100;
inline constexpr int COLUNAS_MOLINETE = 18;
// Calculation methods (item 240180).
inline constexpr int METODO_SECAO_MEDIA = 1;
inline constexpr int METODO_MEIA_SECAO = 2;

// Where the distances of the verticals come from: the grid's column 2, or the
// first distance and the spacing.
enum class TModoDistancia { Grade, Gerar };

// The window's boxes as typed.
struct TEntradaMolinete {
    QString cotaInicial, cotaFinal, delta, numVerticais, primDist, variacao, tempoConst;
    int metodo = 0;  // NULO_INT for the blank item
    QString limiteInf, limiteSup, a1, b1, a2, b2, a3, b3, rotToque;
    bool ajustarTempo = false;
};

// The six summary figures as computed (null when they cannot be).
struct TResumoMolinete {
    double cota = NULO_REAL, vazao = NULO_REAL, areaMolhada = NULO_REAL, largura = NULO_REAL,
           velMedia = NULO_REAL, profundidade = NULO_REAL;
};
// The summary boxes as the window shows them: each figure in its summary
// item's format, the discharge by size, the wetted area by the short format
// by size; a null figure empty.
struct TTextosResumoMolinete {
    QString cota, vazao, areaMolhada, largura, velMedia, profundidade;
};
TTextosResumoMolinete TextosResumoMolinete(const TResumoMolinete &resumo);

class TCalculoMolinete {
public:
    TCalculoMolinete() = delete;
    // The trimmed text's number; null when it is empty or the item refuses it.
    static double LerValorValidado(int dadoID, const QString &texto);
    // V = a n + b with a1, b1 below l, a2, b2 from l to L, a3, b3 above L;
    // null when l, L, n or a coefficient used is null.
    static double VelocidadePonto(double l, double L, double a1, double b1, double a2, double b2, double a3,
                                  double b3, double n);
    // The mean velocity of a vertical of 0 to 6 points (5 points use the
    // 4-point expression); null for a null, negative or larger number.
    static double VelocidadeMediaVertical(double pontos, const std::array<double, 6> &v);
    // Runs the computation over the grid (rows of 18 cells, column 1 first;
    // at least 100 rows) and writes columns 2, 4 and 5 of every row and, with
    // "Ajustar Tempo", the time columns of the counted rows. A number of
    // verticals above 100 is computed over the 100 rows.
    static TResumoMolinete CalcularMedicao(const TEntradaMolinete &entrada, QList<QStringList> &grade,
                                           TModoDistancia modo);
};

class TBMedDescMolinete;
class TBResumoDescarga;

// A row is blank when every cell of columns 2 to 18 is empty after trimming.
bool LinhaVaziaMolinete(const QStringList &linha);
// The number of the last non-blank row; 0 when all are blank.
int UltimaLinhaPreenchidaMolinete(const QList<QStringList> &grade);
// The verticals of the record: one per non-blank row up to the last filled
// one, keeping the row number of column 1 (empty cells give null).
void LerVerticaisMolinete(const QList<QStringList> &grade, TBMedDescMolinete &registro);
// True when two consecutive verticals (rows 1 to n) differ in a time column:
// "Ajustar Tempo" is then unticked.
bool TemposDiferentesMolinete(const QList<QStringList> &grade, int verticais);

// The discharge summary "Salvar Resumo" stores: the key and the six held
// values (unrounded), Hora the mean of the start and end times. Validates the
// code, level, date, times, the SM number against item 150030 and each held
// value against its summary item first, raising the item's invalid-data
// exception (a missing discharge: "O dado "Vazão" não pode estar vazio.").
struct TChaveResumoMolinete {
    QString codigoEstacao;
    int nivel = 0;
    QString data, horaInicial, horaFinal, sm;  // masks cleaned
};
std::unique_ptr<TBResumoDescarga> ResumoMolinete(const TChaveResumoMolinete &chave, const TResumoMolinete &resumo);
// "Salvar Resumo": the summary of ResumoMolinete stored as a new record and
// announced to the explorer's list; its identifier. Raises what ResumoMolinete
// and the storage raise, storing nothing then.
double SalvarResumoMolinete(const TChaveResumoMolinete &chave, const TResumoMolinete &resumo);
