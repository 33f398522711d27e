#include "excel/logic/LeitorPlanilha.h"

#include "core/Conversoes.h"

#include <algorithm>
#include <cmath>

namespace {

// Day number and serial of 1 March 1900, from which on they agree.
constexpr double MARCO_1900 = 61;
// Day number of 1 January 1900 (serial 1).
constexpr double JANEIRO_1900 = 2;
// Excel's serial of the 29 February 1900 that never was.
constexpr double SERIAL_29_FEVEREIRO_1900 = 60;
// Day number of 1 January 1904, serial 0 of the 1904 date system.
constexpr double INICIO_SISTEMA_1904 = 1462;

// The day number of a count of days since 30 December 1899 that goes on
// below zero the same way (the day is the whole number below it, the time
// what lies above): a day number puts the time of a day before the epoch
// away from zero (-1.25 is 29 December 1899, 06:00).
double DataDeContagemContinua(double dias)
{
    if (dias >= 0)
        return dias;
    const double dia = std::floor(dias);
    const double hora = dias - dia;
    return hora == 0 ? dia : dia - hora;
}

} // namespace

double DataDeSerialExcel(double serial)
{
    // Before serial 0 other programs count back from 30 December 1899, as
    // the day numbers do: the day is the whole number below the serial, the
    // time what lies above it, where a day number puts the time away from
    // zero (-1.25 is 29 December 1899, 06:00).
    if (serial < 0)
        return DataDeContagemContinua(serial);
    return serial < MARCO_1900 ? serial + 1 : serial;
}

double DataDeSerial(double serial, const TContagemSerial &contagem, TDiaIncerto &incerto)
{
    incerto = TDiaIncerto::Nenhum;
    if (contagem.Sistema1904)
        return DataDeContagemContinua(serial + INICIO_SISTEMA_1904);
    if (serial < 0) {
        if (!contagem.NegativosDesde30Dezembro)
            incerto = TDiaIncerto::SerialNegativo;
        return DataDeContagemContinua(serial);
    }
    if (serial < 1) {
        // Serial 0 (a time of day alone reads so too) is no certain day in
        // any count.
        incerto = TDiaIncerto::SerialZero;
        return DataDeSerialExcel(serial);
    }
    if (serial >= MARCO_1900)
        return serial;
    if (contagem.InicioIncerto != TDiaIncerto::Nenhum) {
        incerto = contagem.InicioIncerto;
        return serial;
    }
    if (contagem.InicioContinuo)
        return serial;
    if (serial >= SERIAL_29_FEVEREIRO_1900)
        incerto = TDiaIncerto::DiaInexistente;
    return DataDeSerialExcel(serial);
}

QString MotivoDiaIncerto(TDiaIncerto incerto, double data)
{
    switch (incerto) {
    case TDiaIncerto::Nenhum:
        break;
    case TDiaIncerto::Xls:
        return QStringLiteral("a data %1 de uma planilha .xls pode ser esse dia ou um dia anterior, que a "
                              "leitura de arquivos .xls não distingue; salve a planilha como .xlsx e importe-a de "
                              "novo, ou ")
                   .arg(FormatarData(QStringLiteral("dd/mm/yyyy"), std::trunc(data)))
            + CONSELHO_DIAS_ANTES_1900;
    case TDiaIncerto::SerialZero:
        return QStringLiteral("a data de número de série %1 não indica um dia certo (o Excel a mostra como 0 de "
                              "janeiro de 1900, outros programas como 30/12/1899); ")
                   .arg(SerialExcelDeData(data), 0, 'g', 17) + CONSELHO_DIAS_ANTES_1900;
    case TDiaIncerto::SerialNegativo:
        return QStringLiteral("a data é um número de série negativo, de um dia anterior a 1900, que os programas "
                              "contam de modos diferentes (a partir de 30/12/1899 ou de 31/12/1899), e a planilha "
                              "não diz qual programa a gravou; ") + CONSELHO_DIAS_ANTES_1900;
    case TDiaIncerto::DiaInexistente:
        return QStringLiteral("a data é 29/02/1900 (número de série 60), um dia que não existe: 1900 não foi "
                              "bissexto, embora o Excel aceite esse dia; corrija a data na planilha");
    case TDiaIncerto::Inicio1900: {
        // The guess is LibreOffice's day; Excel's is the day after it, or
        // the day that never was.
        const QString libreOffice = FormatarData(QStringLiteral("dd/mm/yyyy"), std::trunc(data));
        const QString excel = std::trunc(data) == SERIAL_29_FEVEREIRO_1900
                                  ? QStringLiteral("29/02/1900, um dia que não existe,")
                                  : FormatarData(QStringLiteral("dd/mm/yyyy"), std::trunc(data) + 1);
        return QStringLiteral("a data de número de série %1 é %2 para o Excel e %3 para o LibreOffice, que contam de "
                              "modos diferentes os dias até 28/02/1900, e a planilha .xls não diz qual programa a "
                              "gravou; salve a planilha como .xlsx no programa que a gravou e importe-a de novo, ou "
                              "escreva as datas até 28/02/1900 como texto aaaa-mm-dd (1900-01-15)")
            .arg(data, 0, 'g', 17)
            .arg(excel, libreOffice);
    }
    }
    return QString();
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
