#include "core/RegistroFormato.h"

#include "core/Constantes.h"
#include "core/Datas.h"

#include <cmath>

// Stand-in until the data dictionary and the value formatters are merged: the
// formats of the items that captions use, and a formatter for those patterns
// only. Switching to ObterFormato/FormatarReal/FormatarData/FormatarHora is a
// change inside this file.
namespace {

QString FormatoItem(int item)
{
    switch (item) {
    case 30010: return QStringLiteral("0");
    case 40020:
    case 60010: return QStringLiteral("00");
    case 190010: return QStringLiteral("0000");
    case 20100:
    case 20200:
    case 20600:
    case 20700:
    case 20800:
    case 20900:
    case 80010: return QStringLiteral("00000");
    case 20010:
    case 50030:
    case 70020:
    case 90180: return QStringLiteral("00000000");
    case 100010:
    case 110010:
    case 120010:
    case 130010:
    case 200010: return QStringLiteral("mm/yyyy");
    case 100020:
    case 110020:
    case 130020:
    case 140020:
    case 150020:
    case 160020:
    case 180020:
    case 240020: return QStringLiteral("hh:nn");
    default: break;
    }
    if (item >= 140010 && item <= 260010)
        return QStringLiteral("dd/mm/yyyy");
    return QStringLiteral("0");
}

QString FormatarNumero(const QString &formato, double valor)
{
    const qint64 inteiro = std::llround(valor);
    QString digitos = QString::number(inteiro < 0 ? -inteiro : inteiro);
    const int largura = int(formato.count(QLatin1Char('0')));
    if (digitos.size() < largura)
        digitos = QString(largura - digitos.size(), QLatin1Char('0')) + digitos;
    return inteiro < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString PadraoQt(QString formato)
{
    // Item patterns use "mm" for months and "nn" for minutes.
    formato.replace(QLatin1String("mm"), QLatin1String("MM"));
    formato.replace(QLatin1String("nn"), QLatin1String("mm"));
    return formato;
}

} // namespace

QString FormatarCodigoItem(int item, double valor)
{
    if (EhNulo(valor))
        return QString();
    return FormatarNumero(FormatoItem(item), valor);
}

QString FormatarDataItem(int item, double data)
{
    if (EhNulo(data))
        return QStringLiteral("-");
    return DataParaQDate(data).toString(PadraoQt(FormatoItem(item)));
}

QString FormatarHoraItem(int item, double hora)
{
    if (EhNulo(hora))
        return QStringLiteral("-");
    return HoraParaQTime(hora).toString(PadraoQt(FormatoItem(item)));
}
