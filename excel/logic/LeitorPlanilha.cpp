#include "excel/logic/LeitorPlanilha.h"

#include <algorithm>
#include <cmath>

namespace {

// Day number and serial of 1 March 1900, from which on they agree.
constexpr double MARCO_1900 = 61;
// Day number of 1 January 1900 (serial 1).
constexpr double JANEIRO_1900 = 2;

} // namespace

double DataDeSerialExcel(double serial)
{
    // Before serial 0 other programs count back from 30 December 1899, as
    // the day numbers do: the day is the whole number below the serial, the
    // time what lies above it, where a day number puts the time away from
    // zero (-1.25 is 29 December 1899, 06:00).
    if (serial < 0) {
        const double dia = std::floor(serial);
        const double hora = serial - dia;
        return hora == 0 ? dia : dia - hora;
    }
    return serial < MARCO_1900 ? serial + 1 : serial;
}

double SerialExcelDeData(double data)
{
    if (data < 0) {
        const double dia = std::trunc(data);
        const double hora = dia - data;
        return hora == 0 ? dia : dia + hora;
    }
    return data < MARCO_1900 ? data - 1 : data;
}

bool SerialExcelAmbiguo(double data)
{
    return std::trunc(data) == 1;
}

bool DiaComSerialExcel(double data)
{
    // Day number 2 is 1 January 1900; the whole part is the day, also with
    // the time as the fraction.
    return std::trunc(data) >= JANEIRO_1900;
}

const TCelulaPlanilha &TLinhaPlanilha::Celula(int coluna) const
{
    static const TCelulaPlanilha vazia;
    const auto it = std::lower_bound(Celulas.cbegin(), Celulas.cend(), coluna,
                                     [](const QPair<int, TCelulaPlanilha> &c, int col) { return c.first < col; });
    return it != Celulas.cend() && it->first == coluna ? it->second : vazia;
}

const TLinhaPlanilha &TLeitorPlanilha::Linha(int numero)
{
    while (!m_fim && (!m_temProxima || m_proxima.Numero < numero)) {
        m_temProxima = ProximaLinha(m_proxima);
        m_fim = !m_temProxima;
    }
    if (m_temProxima && m_proxima.Numero == numero) {
        m_pedida = std::move(m_proxima);
        m_temProxima = false;
    } else {
        m_pedida = TLinhaPlanilha();
        m_pedida.Numero = numero;
    }
    return m_pedida;
}

QString LetraColuna(int coluna)
{
    QString letras;
    for (int n = coluna + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

QString ReferenciaCelula(int coluna, int linha)
{
    return LetraColuna(coluna) + QString::number(linha);
}

bool LerReferencia(QStringView referencia, int &coluna, int &linha)
{
    qsizetype i = 0;
    int c = 0;
    while (i < referencia.size() && referencia[i].isLetter() && referencia[i].unicode() < 128) {
        c = c * 26 + (referencia[i].toUpper().unicode() - u'A' + 1);
        if (c > COLUNAS_PLANILHA)
            return false;
        ++i;
    }
    if (i == 0 || i == referencia.size())
        return false;
    int l = 0;
    for (; i < referencia.size(); ++i) {
        if (referencia[i] < u'0' || referencia[i] > u'9')
            return false;
        l = l * 10 + (referencia[i].unicode() - u'0');
        if (l > LINHAS_PLANILHA)
            return false;
    }
    if (l < 1)
        return false;
    coluna = c - 1;
    linha = l;
    return true;
}
