#include "calc/EstatisticasMes.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MAXIMO_INICIAL = NULO_REAL;
constexpr double MINIMO_INICIAL = 2147483647.0;

void ExigirTamanho(qsizetype tamanho, int n)
{
    if (n > tamanho)
        throw ERangeError(QStringLiteral("Range check error"));
}

int DiasDoMesOuTrinta(int mes, int ano)
{
    if (EhNulo(mes) || EhNulo(ano))
        return 31;
    // Months repeat across the records of a series: a small per-thread memo
    // spares the calendar on the hot path.
    struct Entrada {
        int mes = 0, ano = 0, dias = 0;
    };
    thread_local Entrada memo[256];
    Entrada &e = memo[unsigned(ano * 12 + mes) & 255u];
    if (e.mes != mes || e.ano != ano || e.dias == 0)
        e = {mes, ano, DiasNoMes(mes, ano)};
    return e.dias;
}

// Month lengths by day number from 1 January 1800 to 31 December 2199,
// taken from the calendar routines once (a record's Data is a whole day).
class TTabelaMeses {
public:
    TTabelaMeses() : m_inicio(CodificarData(1, 1, ANO_INICIAL))
    {
        for (int ano = ANO_INICIAL; ano < ANO_INICIAL + ANOS; ++ano)
            for (int mes = 1; mes <= 12; ++mes) {
                const int n = DiasNoMes(mes, ano);
                m_dias.insert(m_dias.end(), size_t(n), quint8(n));
            }
    }
    // 0 outside the table and for a day number with a time (the calendar
    // routines round those).
    int Dias(double data) const
    {
        const double p = data - m_inicio;
        return p >= 0 && p < double(m_dias.size()) && p == std::trunc(p) ? m_dias[size_t(p)] : 0;
    }

private:
    static constexpr int ANO_INICIAL = 1800, ANOS = 400;
    double m_inicio;
    std::vector<quint8> m_dias;
};

// Shared walk of EstatisticaVetor and EstatisticaMesCompleto: one pass with
// no branch on the values (the figures of a run with a missing value are
// void, so only the count of present values matters then), and the first
// position of the extremes looked for only when the run is complete.
void Percorrer(int n, const double *valores, double &maxima, double &minima, double &media, double &soma,
               int &posMaxima, int &posMinima, int &numNaoZero, int &numValores)
{
    double ma = MAXIMO_INICIAL, mi = MINIMO_INICIAL, s = 0;
    int nulos = 0, naoZero = 0;
    for (int i = 0; i < n; ++i) {
        const double v = valores[i];
        nulos += EhNulo(v);
        naoZero += v != 0;
        s += v;
        ma = std::max(ma, v);
        mi = std::min(mi, v);
    }
    numValores = n - nulos;
    if (nulos != 0) {
        maxima = minima = media = soma = NULO_REAL;
        posMaxima = posMinima = numNaoZero = NULO_INT;
        return;
    }
    maxima = ma;
    minima = mi;
    soma = s;
    media = n != 0 ? s / n : 0;
    numNaoZero = naoZero;
    // A value equal to the starting extreme never replaced it: position 0.
    posMaxima = posMinima = 0;
    if (ma > MAXIMO_INICIAL)
        posMaxima = int(std::find(valores, valores + n, ma) - valores) + 1;
    if (mi < MINIMO_INICIAL)
        posMinima = int(std::find(valores, valores + n, mi) - valores) + 1;
}

}  // namespace

void EstatisticaVetor(int n, const double *valores, double &maxima, double &minima, double &media, double &soma,
                      int &posMaxima, int &posMinima, int &numValores)
{
    int naoZero;
    Percorrer(n < 0 ? 0 : n, valores, maxima, minima, media, soma, posMaxima, posMinima, naoZero, numValores);
}

void EstatisticaVetor(int n, const TVetorFloat &valores, double &maxima, double &minima, double &media,
                      double &soma, int &posMaxima, int &posMinima, int &numValores)
{
    ExigirTamanho(valores.size(), n);
    EstatisticaVetor(n, valores.constData(), maxima, minima, media, soma, posMaxima, posMinima, numValores);
}

void EstatisticaMesCompleto(int mes, int ano, const double *valores, double &maxima, double &minima,
                            double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero,
                            int &numValores)
{
    Percorrer(DiasDoMesOuTrinta(mes, ano), valores, maxima, minima, media, soma, diaMaxima, diaMinima,
              numNaoZero, numValores);
}

void EstatisticaMesCompleto(int mes, int ano, const TVetorFloat &valores, double &maxima, double &minima,
                            double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero,
                            int &numValores)
{
    ExigirTamanho(valores.size(), DiasDoMesOuTrinta(mes, ano));
    EstatisticaMesCompleto(mes, ano, valores.constData(), maxima, minima, media, soma, diaMaxima, diaMinima,
                           numNaoZero, numValores);
}

namespace {

// One pass with no branch on the values or statuses: every rule is a
// select, so accumulated and missing days at random places cost no
// mispredicted branch.
void ChuvaAcumulada(int dias, const double *valores, const int *status, double &maxima, double &minima,
                    double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero, int &numValores)
{
    double ma = MAXIMO_INICIAL, mi = MINIMO_INICIAL, s = 0;
    int diaMa = 0, diaMi = 0, comuns = 0;
    // The last accumulated value above the ordinary maximum of the days before it.
    double referenciaAcumulada = NULO_REAL;
    // A missing day not yet absorbed by an accumulated value, and a month voided.
    bool pendente = false, anular = false;
    for (int i = 0; i < dias; ++i) {
        const double v = valores[i];
        const bool acumulado = status[i] == STATUS_ACUMULADO;
        const bool nulo = EhNulo(v);
        const bool comum = !acumulado & !nulo;
        referenciaAcumulada = (acumulado & (v > ma)) ? v : referenciaAcumulada;
        s += nulo ? 0.0 : v;
        comuns += comum;
        const bool maior = comum & (v > ma), menor = comum & (v < mi);
        ma = maior ? v : ma;
        diaMa = maior ? i + 1 : diaMa;
        mi = menor ? v : mi;
        diaMi = menor ? i + 1 : diaMi;
        // An ordinary value while a missing day waits voids the month; a
        // present accumulated value absorbs the missing days before it; a
        // null accumulated day is neither.
        anular |= pendente & comum;
        pendente = (pendente & !(acumulado & !nulo)) | (nulo & !acumulado);
    }
    // A missing last day voids the month.
    anular |= dias > 0 && EhNulo(valores[dias - 1]) && status[dias - 1] != STATUS_ACUMULADO;

    numValores = comuns;
    numNaoZero = NULO_INT;
    maxima = ma;
    minima = mi;
    soma = s;
    media = comuns != 0 ? s / comuns : 0;
    diaMaxima = diaMa;
    diaMinima = diaMi;
    if (referenciaAcumulada >= maxima) {
        maxima = minima = media = NULO_REAL;
        diaMaxima = diaMinima = NULO_INT;
    }
    if (anular) {
        maxima = minima = media = soma = NULO_REAL;
        diaMaxima = diaMinima = NULO_INT;
    }
}

}  // namespace

void EstatisticaChuvaAcumulada(int mes, int ano, const double *valores, const int *status, double &maxima,
                               double &minima, double &media, double &soma, int &diaMaxima, int &diaMinima,
                               int &numNaoZero, int &numValores)
{
    ChuvaAcumulada(DiasDoMesOuTrinta(mes, ano), valores, status, maxima, minima, media, soma, diaMaxima, diaMinima,
                   numNaoZero, numValores);
}

void EstatisticaChuvaAcumuladaDaData(double data, const double *valores, const int *status, double &maxima,
                                     double &minima, double &media, double &soma, int &diaMaxima, int &diaMinima,
                                     int &numNaoZero, int &numValores)
{
    ChuvaAcumulada(DiasDoMesDaData(data), valores, status, maxima, minima, media, soma, diaMaxima, diaMinima,
                   numNaoZero, numValores);
}

int DiasDoMesDaData(double data)
{
    if (EhNulo(data))
        return 31;
    static const TTabelaMeses tabela;
    if (const int n = tabela.Dias(data))
        return n;
    int dia, mes, ano;
    DecodificarData(data, dia, mes, ano);
    return DiasNoMes(mes, ano);
}

void EstatisticaMesDaData(double data, const double *valores, double &maxima, double &minima, double &media,
                          double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero, int &numValores)
{
    Percorrer(DiasDoMesDaData(data), valores, maxima, minima, media, soma, diaMaxima, diaMinima, numNaoZero,
              numValores);
}

void EstatisticaChuvaAcumulada(int mes, int ano, const TVetorFloat &valores, const TVetorStatus &status,
                               double &maxima, double &minima, double &media, double &soma, int &diaMaxima,
                               int &diaMinima, int &numNaoZero, int &numValores)
{
    const int dias = DiasDoMesOuTrinta(mes, ano);
    ExigirTamanho(valores.size(), dias);
    ExigirTamanho(status.size(), dias);
    EstatisticaChuvaAcumulada(mes, ano, valores.constData(), status.constData(), maxima, minima, media, soma,
                              diaMaxima, diaMinima, numNaoZero, numValores);
}

int StatusResumo(const int *status, int n)
{
    // Estimated wins over doubtful wherever each stands: one pass with no
    // branch on the statuses.
    bool estimado = false, duvidoso = false;
    for (int i = 0; i < n; ++i) {
        estimado |= status[i] == STATUS_ESTIMADO;
        duvidoso |= status[i] == STATUS_DUVIDOSO;
    }
    return estimado ? STATUS_ESTIMADO : duvidoso ? STATUS_DUVIDOSO : STATUS_REAL;
}
