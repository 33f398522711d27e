#include "calc/EstatisticasMes.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
        m_tamanho = double(m_dias.size());
    }
    // 0 outside the table and for a day number with a time (the calendar
    // routines round those).
    int Dias(double data) const
    {
        const double p = data - m_inicio;
        if (!(p >= 0 && p < m_tamanho))
            return 0;
        const int k = int(p);
        return k == p ? m_dias[size_t(k)] : 0;
    }

private:
    static constexpr int ANO_INICIAL = 1800, ANOS = 400;
    double m_inicio, m_tamanho = 0;
    std::vector<quint8> m_dias;
};

// Two days side by side. The walks below keep each figure in two lanes (even
// and odd positions) and join the lanes at the end, so that no figure takes a
// branch on the values: a month of random values costs no mispredicted
// branch. The sum alone stays one chain in day order, so that it is the same
// sum to the last bit.
using TPar = double __attribute__((vector_size(16)));
// All ones in a lane where a comparison holds; also the lanes' day numbers
// and counts.
using TLanes = decltype(TPar{} < TPar{});

TPar Par(const double *valores)
{
    TPar x;
    std::memcpy(&x, valores, sizeof x);
    return x;
}

TPar Ambos(double v) { return TPar{v, v}; }

// The larger in each lane, of values that are never NaN.
TPar Maior(TPar a, TPar b) { return a > b ? a : b; }

// a where the mask is set, b elsewhere, by the bits (a vector select on a
// mask that is not a plain comparison can otherwise become a branch per lane).
template <typename T>
T Escolher(TLanes mascara, T a, T b)
{
    return T((mascara & TLanes(a)) | (~mascara & TLanes(b)));
}

// The extremes of a run and the first position of each, per lane. A value
// enters a lane's extreme only when strictly beyond it, so each lane keeps
// the first position of its extreme. Positions are counted as doubles from
// 1 (0 while no value passed the start): as they only grow, the position of
// the last change is the largest of the positions that changed the extreme.
struct TExtremos {
    TPar maxima = Ambos(MAXIMO_INICIAL), minima = Ambos(MINIMO_INICIAL);
    TPar posMaxima = Ambos(0), posMinima = Ambos(0);

    void Incluir(TPar paraMaxima, TPar paraMinima, TPar posicao)
    {
        const TPar ma = paraMaxima > maxima ? paraMaxima : maxima;
        const TPar mi = paraMinima < minima ? paraMinima : minima;
        posMaxima = Maior(posMaxima, TPar((ma != maxima) & TLanes(posicao)));
        posMinima = Maior(posMinima, TPar((mi != minima) & TLanes(posicao)));
        maxima = ma;
        minima = mi;
    }

    // The first position of the run's extreme: of the lanes that reach it,
    // the earlier. The extreme itself is then that position's value, as the
    // day-by-day walk keeps it (of equal values, a zero keeps its sign).
    static int Primeira(TPar extremo, TPar posicao, bool maior)
    {
        const double a = extremo[0], b = extremo[1];
        const bool segundo = (maior ? b > a : b < a) | ((a == b) & (posicao[1] < posicao[0]));
        return int(segundo ? posicao[1] : posicao[0]);
    }
    void Resolver(const double *valores, double &ma, double &mi, int &posMa, int &posMi) const
    {
        posMa = Primeira(maxima, posMaxima, true);
        posMi = Primeira(minima, posMinima, false);
        ma = posMa > 0 ? valores[posMa - 1] : MAXIMO_INICIAL;
        mi = posMi > 0 ? valores[posMi - 1] : MINIMO_INICIAL;
    }
};

// Shared walk of EstatisticaVetor and EstatisticaMesCompleto: one pass that
// gives every figure (the figures of a run with a missing value are void, so
// only the count of present values matters then).
void Percorrer(int n, const double *valores, double &maxima, double &minima, double &media, double &soma,
               int &posMaxima, int &posMinima, int &numNaoZero, int &numValores)
{
    TExtremos extremos;
    // Each lane counts with -1 where its comparison holds.
    TLanes nulos = {0, 0}, naoZero = {0, 0};
    TPar posicao = {1, 2};
    double s = 0;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const TPar x = Par(valores + i);
        s += x[0];
        s += x[1];
        nulos -= x == Ambos(NULO_REAL);
        naoZero -= x != Ambos(0);
        extremos.Incluir(x, x, posicao);
        posicao += Ambos(2);
    }
    int nulosFim = 0, naoZeroFim = 0;
    if (i < n) {
        // An odd last value: in both lanes for the extremes, counted once.
        const double v = valores[i];
        s += v;
        nulosFim = EhNulo(v);
        naoZeroFim = v != 0;
        extremos.Incluir(Ambos(v), Ambos(v), Ambos(i + 1));
    }
    numValores = n - int(nulos[0] + nulos[1]) - nulosFim;
    if (numValores != n) {
        maxima = minima = media = soma = NULO_REAL;
        posMaxima = posMinima = numNaoZero = NULO_INT;
        return;
    }
    extremos.Resolver(valores, maxima, minima, posMaxima, posMinima);
    soma = s;
    media = n != 0 ? s / n : 0;
    numNaoZero = int(naoZero[0] + naoZero[1]) + naoZeroFim;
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

// Whether a missing day voids the month, from the days' bits (bit i for day
// i + 1): an ordinary value while a missing day waits voids it. A missing
// day (null, not accumulated) waits until the next present accumulated value
// absorbs it; ordinary and null accumulated days leave it waiting. Adding
// each missing day's next bit to the complement of the absorbing days runs a
// carry from it up to the first absorbing day after it: the bits the carry
// changed are the days it waits over.
bool MesAnulado(int dias, std::uint64_t nulos, std::uint64_t acumulados)
{
    const std::uint64_t mes = (std::uint64_t(1) << dias) - 1;
    const std::uint64_t faltantes = nulos & ~acumulados & mes, absorventes = acumulados & ~nulos;
    const std::uint64_t comuns = ~acumulados & ~nulos & mes;
    const std::uint64_t livres = ~absorventes;
    // A missing day just before an absorbing one waits over no day; dropping
    // it keeps one carry from running past the absorbing day another carry
    // has already reached.
    const std::uint64_t inicios = (faltantes << 1) & livres;
    const std::uint64_t esperando = ((livres + inicios) ^ livres) | inicios;
    // A missing last day voids the month too.
    return (comuns & esperando) != 0 || (dias > 0 && (faltantes >> (dias - 1) & 1));
}

// One pass with no branch on the values or statuses: ordinary values go
// into the lanes of the extremes; the running maximum before each day (which
// decides whether an accumulated value reaches it) is one chain of maxima;
// the missing and accumulated days are gathered as bits for the rule that
// voids the month.
void ChuvaAcumulada(int dias, const double *valores, const int *status, double &maxima, double &minima,
                    double &media, double &soma, int &diaMaxima, int &diaMinima, int &numNaoZero, int &numValores)
{
    using TQuatro = int __attribute__((vector_size(16)));
    TExtremos extremos;
    TLanes comuns = {0, 0};
    TPar posicao = {1, 2};
    double s = 0, corrente = MAXIMO_INICIAL;
    // The day of the last accumulated value above the ordinary maximum of
    // the days before it, per lane.
    TPar diaReferencia = Ambos(0);
    constexpr std::int64_t BIT_ACUMULADO = std::int64_t(1) << 32;
    std::uint64_t marcas = 0;
    for (int i = 0; i < dias; i += 2) {
        // Two days, or the odd last one in lane 0: lane 1 then holds a null
        // ordinary day, which adds a positive zero to the sum (that never is
        // a negative zero, so the zero leaves it as it was) and counts for
        // nothing else.
        const bool dois = i + 1 < dias;
        const TPar x = dois ? Par(valores + i) : TPar{valores[i], NULO_REAL};
        const int s1 = dois ? status[i + 1] : STATUS_REAL;
        const TQuatro st = {status[i], status[i], s1, s1};
        const TLanes acumulado = TLanes(st == TQuatro{STATUS_ACUMULADO, STATUS_ACUMULADO, STATUS_ACUMULADO,
                                                      STATUS_ACUMULADO});
        const TLanes nulo = x == Ambos(NULO_REAL);
        const TLanes comum = ~(acumulado | nulo);
        const TPar semNulo = TPar(~nulo & TLanes(x));
        s += semNulo[0];
        s += semNulo[1];
        comuns -= comum;
        const TPar paraMaxima = Escolher(comum, x, Ambos(MAXIMO_INICIAL));
        const double antes0 = corrente, antes1 = std::max(antes0, paraMaxima[0]);
        corrente = std::max(antes1, paraMaxima[1]);
        const TLanes acima = acumulado & (x > TPar{antes0, antes1});
        diaReferencia = Maior(diaReferencia, TPar(acima & TLanes(posicao)));
        extremos.Incluir(paraMaxima, Escolher(comum, x, Ambos(MINIMO_INICIAL)), posicao);
        // The two days' bits: missing from bit 0, accumulated from bit 32.
        const TLanes bits = (nulo & TLanes{1, 2}) | (acumulado & TLanes{BIT_ACUMULADO, BIT_ACUMULADO << 1});
        marcas |= std::uint64_t(bits[0] | bits[1]) << i;
        posicao += Ambos(2);
    }
    const bool anular = MesAnulado(dias, marcas & 0xFFFFFFFFu, marcas >> 32);
    const int ultimoAcumulado = int(std::max(diaReferencia[0], diaReferencia[1]));
    const double referenciaAcumulada = ultimoAcumulado > 0 ? valores[ultimoAcumulado - 1] : NULO_REAL;

    numValores = int(comuns[0] + comuns[1]);
    numNaoZero = NULO_INT;
    extremos.Resolver(valores, maxima, minima, diaMaxima, diaMinima);
    soma = s;
    media = numValores != 0 ? s / numValores : 0;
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
    // Estimated wins over doubtful wherever each stands: one pass, four
    // statuses at a time and with no branch on them, gathering a mark per
    // status found (2 for estimated, 1 for doubtful).
    using TQuatro = int __attribute__((vector_size(16)));
    const TQuatro estimado = {STATUS_ESTIMADO, STATUS_ESTIMADO, STATUS_ESTIMADO, STATUS_ESTIMADO};
    const TQuatro duvidoso = {STATUS_DUVIDOSO, STATUS_DUVIDOSO, STATUS_DUVIDOSO, STATUS_DUVIDOSO};
    TQuatro marcas = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        TQuatro s;
        std::memcpy(&s, status + i, sizeof s);
        marcas |= ((s == estimado) & 2) | ((s == duvidoso) & 1);
    }
    int marca = marcas[0] | marcas[1] | marcas[2] | marcas[3];
    for (; i < n; ++i)
        marca |= ((status[i] == STATUS_ESTIMADO) << 1) | (status[i] == STATUS_DUVIDOSO);
    static constexpr int STATUS_DA_MARCA[4] = {STATUS_REAL, STATUS_DUVIDOSO, STATUS_ESTIMADO, STATUS_ESTIMADO};
    return STATUS_DA_MARCA[marca];
}
