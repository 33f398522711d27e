/*
 * Collects a day's values and their hours in two parallel arrays, filled in step by Acrescentar,
 * and derives the day's figures from the part in use.
 */
#include "calc/ResumoHorario.h"

#include "calc/EstatisticasMes.h"
#include "core/Excecoes.h"

void TResumoHorario::Acrescentar(double valor, int hora)
{
    if (m_n >= int(m_valores.size()))
        throw ERangeError(QStringLiteral("mais de %1 valores horários").arg(m_valores.size()));
    m_valores[size_t(m_n)] = valor;
    m_horas[size_t(m_n)] = hora;
    ++m_n;
    // An hour given by the caller also moves the count: after hour 5, the next value without one
    // gets 6.
    m_proximaHora = hora + 1;
}

TFigurasHorarias TResumoHorario::Figuras() const
{
    TFigurasHorarias f;
    if (m_n == 0)
        return f;
    int posMaxima, posMinima, presentes;
    EstatisticaVetor(m_n, m_valores.data(), f.Maxima, f.Minima, f.Media, f.Total, posMaxima, posMinima, presentes);
    // Positions count from 1, so position 3 is m_horas[2]; a null position leaves the hour null.
    f.HoraMaxima = EhNulo(posMaxima) || posMaxima < 1 ? NULO_INT : m_horas[size_t(posMaxima - 1)];
    f.HoraMinima = EhNulo(posMinima) || posMinima < 1 ? NULO_INT : m_horas[size_t(posMinima - 1)];
    return f;
}

double TResumoHorario::MaiorPresente(int &hora) const
{
    double maior = NULO_REAL;
    hora = NULO_INT;
    for (int i = 0; i < m_n; ++i) {
        const double v = m_valores[size_t(i)];
        // The strict comparison keeps the earlier hour on a tie.
        if (!EhNulo(v) && (EhNulo(maior) || v > maior)) {
            maior = v;
            hora = m_horas[size_t(i)];
        }
    }
    return maior;
}
