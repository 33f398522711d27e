/*
 * Serves item lists, item formats and display text from fixed tables in code, and reads rows from
 * tab-separated tables embedded in the program. The two formatting functions take their pattern
 * from the caller, turn a null into an empty string and write in the default QLocale. Table
 * reading registers the resources before it opens one, and reports a failed open by exception.
 */
#include "core/ProvisorioDicionario.h"

#include <QLocale>
#include <cmath>

#include "core/Constantes.h"
#include "core/Datas.h"

namespace provisorio {

// Entry k of valores pairs with entry k of nomes, so for 10020 the code 4 at index 3 reads
// "Temporários". On false the three outputs keep what they held.
bool ListasDoDado(int dadoID, int &tipoDado, TVetorInt &valores, TVetorStr &nomes)
{
    switch (dadoID) {
    case 10020:
        tipoDado = tdaEnum;
        valores = {0, 1, 2, 4};
        nomes = {"Permanentes", "Importados", "Novos", "Temporários"};
        return true;
    case 10030:
        tipoDado = tdaBool;
        valores = {0, 1};
        nomes = {"Não", "Sim"};
        return true;
    case 20020:
        tipoDado = tdaEnum;
        valores = {1, 2};
        nomes = {"Bruto", "Consistido"};
        return true;
    case 130030:
        tipoDado = tdaEnum;
        valores = {10, 11, 12, 70, 90};
        nomes = {"Temperatura do Ar - Média (°C)", "Temperatura do Ar - Máxima (°C)",
                 "Temperatura do Ar - Mínima (°C)", "Chuva - Pluviômetro (mm)",
                 "Umidade Relativa do Ar (%)"};
        return true;
    case 20010:
        tipoDado = 1;
        valores.clear();
        nomes.clear();
        return true;
    default:
        return false;
    }
}

QString FormatoDoDado(int dadoID)
{
    switch (dadoID) {
    case 20010:
        return "00000000";
    case 180010:
        return "dd/mm/yyyy";
    default:
        return "-";
    }
}

QString FormatarData(const QString &formato, double data)
{
    if (EhNulo(data))
        return QString();
    QString qt = formato;
    // QLocale reads "mm" as minutes and "MM" as months, so "dd/mm/yyyy" has to become
    // "dd/MM/yyyy".
    qt.replace("mm", "MM");
    return QLocale().toString(DataParaQDate(data), qt);
}

// Zeros before the pattern's point set the minimum integer digits, and the characters after it the
// decimals. In a locale with a decimal dot, "000.00" and -7.5 give "7.50", then "007.50", then
// "-007.50"; working on the absolute value keeps the padding behind the sign.
QString FormatarReal(const QString &formato, double valor)
{
    if (EhNulo(valor))
        return QString();
    const int ponto = formato.indexOf('.');
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    const int decimais = ponto < 0 ? 0 : formato.size() - ponto - 1;
    const int zeros = inteira.count('0');
    QLocale local;
    // Separators would be counted as digits below: 1234 would measure five characters and miss a
    // zero of "00000".
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = local.toString(std::fabs(valor), 'f', decimais);
    const int digitos = s.indexOf(local.decimalPoint());
    const int nInt = digitos < 0 ? s.size() : digitos;
    if (nInt < zeros)
        s.prepend(QString(zeros - nInt, '0'));
    return valor < 0 ? "-" + s : s;
}

} // namespace provisorio

#include <QFile>
#include <QRegularExpression>

#include "core/Excecoes.h"
#include "core/ProvisorioMetaDados.h"
#include "core/Recursos.h"

TBMetaDados &MetaDados()
{
    static TBMetaDados dicionario;
    return dicionario;
}

namespace provisorio {

TMatrizStr LerTabelaRecurso(const QString &recurso)
{
    IniciarRecursos();
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw TExcecao(QStringLiteral("Recurso não encontrado: %1").arg(recurso));
    const QString texto = QString::fromUtf8(f.readAll());
    TMatrizStr tabela;
    for (const QString &bruta : texto.split(QRegularExpression("\r\n|\n|\r"))) {
        // Trimming also removes tabs at the line's end, so empty last cells vanish and rows can
        // differ in length.
        const QString linha = bruta.trimmed();
        if (linha.isEmpty())
            continue;
        QStringList celulas = linha.split(QLatin1Char('\t'));
        if (celulas.first().trimmed().toUpper() != QLatin1String("D"))
            continue;
        celulas.removeFirst();
        for (QString &c : celulas)
            c = c.trimmed();
        tabela.append(celulas);
    }
    return tabela;
}

} // namespace provisorio
