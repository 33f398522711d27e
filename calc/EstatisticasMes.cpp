#include "calc/EstatisticasMes.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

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

// Shared walk of EstatisticaVetor and EstatisticaMesCompleto.
void Percorrer(int n, const double *valores, double &maxima, double &minima, double &media, double &soma,
               int &posMaxima, int &posMinima, int &numNaoZero, int &numValores)
{
    maxima = MAXIMO_INICIAL;
    minima = MINIMO_INICIAL;
    media = 0;
    soma = 0;
    posMaxima = 0;
    posMinima = 0;
    numNaoZero = 0;
    numValores = 0;
    for (int i = 0; i < n; ++i) {
        const double v = valores[i];
        if (EhNulo(v))
            continue;
        ++numValores;
        if (v > maxima) {
            maxima = v;
            posMaxima = i + 1;
        }
        if (v < minima) {
            minima = v;
            posMinima = i + 1;
        }
        soma += v;
        if (v != 0)
            ++numNaoZero;
    }
    if (numValores != 0)
        media = soma / numValores;
    if (numValores != n) {
        maxima = minima = media = soma = NULO_REAL;
        posMaxima = posMinima = numNaoZero = NULO_INT;
    }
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

void EstatisticaChuvaAcumulada(int mes, int ano, const double *valores, const int *status, double &maxima,
                               double &minima, double &media, double &soma, int &diaMaxima, int &diaMinima,
                               int &numNaoZero, int &numValores)
{
    const int dias = DiasDoMesOuTrinta(mes, ano);
    maxima = MAXIMO_INICIAL;
    minima = MINIMO_INICIAL;
    media = 0;
    soma = 0;
    diaMaxima = 0;
    diaMinima = 0;
    numNaoZero = 0;
    numValores = 0;
    bool anular = false;
    double referenciaAcumulada = NULO_REAL;

    for (int i = 0; i < dias; ++i) {
        const double v = valores[i];
        const int s = status[i];
        if (s == STATUS_ACUMULADO) {
            if (v > maxima)
                referenciaAcumulada = v;
            if (!EhNulo(v))
                soma += v;
            ++numNaoZero;
        } else if (!EhNulo(v)) {
            ++numValores;
            if (v > maxima) {
                maxima = v;
                diaMaxima = i + 1;
            }
            if (v < minima) {
                minima = v;
                diaMinima = i + 1;
            }
            soma += v;
            if (v != 0)
                ++numNaoZero;
        } else if (i == dias - 1) {
            anular = true;
        } else {
            for (int k = i + 1; k < dias; ++k) {
                if (EhNulo(valores[k]))
                    continue;
                if (status[k] != STATUS_ACUMULADO)
                    anular = true;
                break;
            }
        }
    }
    if (numValores != 0)
        media = soma / numValores;
    numNaoZero = NULO_INT;
    if (referenciaAcumulada >= maxima) {
        maxima = minima = media = NULO_REAL;
        diaMaxima = diaMinima = NULO_INT;
    }
    if (anular) {
        maxima = minima = media = soma = NULO_REAL;
        diaMaxima = diaMinima = NULO_INT;
    }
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
    int resultado = STATUS_REAL;
    for (int i = 0; i < n; ++i) {
        if (status[i] == STATUS_DUVIDOSO)
            resultado = STATUS_DUVIDOSO;
        else if (status[i] == STATUS_ESTIMADO)
            return STATUS_ESTIMADO;
    }
    return resultado;
}
