/*
 * Reads dates written as text and settles whether the day or the month comes first. LerDataTexto
 * splits a text into fields without deciding the order; TOrdemColuna gathers the fields of a whole
 * column and Ordem gives its verdict. DataDeTexto then applies that order to each text, and
 * MotivoDataTexto words the refusal when no day results. The whole column must therefore be added
 * before its dates are converted.
 */
#include "excel/logic/DatasTexto.h"

#include "core/Datas.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The minutes and seconds are the two groups after `grupo`. Without an hour the time is midnight,
// and without seconds they are 0; an hour such as 25:00 gives an invalid QTime, which LerDataTexto
// refuses.
QTime HoraDoTexto(const QRegularExpressionMatch &m, int grupo)
{
    if (!m.hasCaptured(grupo))
        return QTime(0, 0);
    const int segundos = m.hasCaptured(grupo + 2) ? m.capturedView(grupo + 2).toInt() : 0;
    return QTime(m.capturedView(grupo).toInt(), m.capturedView(grupo + 1).toInt(), segundos);
}

QString DiaPorExtenso(const QDate &dia)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 de %2 de %3").arg(dia.day()).arg(brasil.monthName(dia.month())).arg(dia.year());
}

} // namespace

QDate TDataTexto::Dia(TOrdemData ordem) const
{
    if (!Ambigua()) {
        // The text tells it: the day first, unless the first field is the
        // one that can be a month and the second cannot.
        if (Iso || Primeiro == Segundo || Primeiro > 12)
            return QDate(Ano, Segundo, Primeiro);
        return QDate(Ano, Primeiro, Segundo);
    }
    switch (ordem) {
    case TOrdemData::DiaMes:
        return QDate(Ano, Segundo, Primeiro);
    case TOrdemData::MesDia:
        return QDate(Ano, Primeiro, Segundo);
    case TOrdemData::Incerta:
        break;
    }
    return QDate();
}

std::optional<TDataTexto> LerDataTexto(QStringView texto)
{
    static const QRegularExpression iso(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression barras(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    TDataTexto lida;
    QRegularExpressionMatch m = iso.match(texto);
    if (m.hasMatch()) {
        lida.Iso = true;
        lida.Ano = m.capturedView(1).toInt();
        // The ISO month goes to Segundo and the day to Primeiro, as in a day-first slash text, so
        // Dia builds both alike.
        lida.Segundo = m.capturedView(2).toInt();
        lida.Primeiro = m.capturedView(3).toInt();
    } else {
        m = barras.match(texto);
        if (!m.hasMatch())
            return std::nullopt;
        lida.Primeiro = m.capturedView(1).toInt();
        lida.Segundo = m.capturedView(2).toInt();
        lida.Ano = m.capturedView(3).toInt();
    }
    // Both patterns keep the hour in group 4, so one call serves either; a new group before it
    // would have to be added to both.
    lida.Hora = HoraDoTexto(m, 4);
    if (!lida.Hora.isValid())
        return std::nullopt;
    return lida;
}

std::optional<double> DataDeTexto(const TDataTexto &texto, TOrdemData ordem)
{
    const QDate dia = texto.Dia(ordem);
    if (!dia.isValid() || dia.year() < 1)
        return std::nullopt;
    return QDateTimeParaData(DataHoraSemFuso(dia, texto.Hora));
}

QString MotivoDataTexto(const QString &texto, const TDataTexto &lida, TOrdemData ordem, bool exportacaoAntiga)
{
    // This case comes first because an ambiguous text fails for want of an order; any other text
    // that gives no day is a date that does not exist.
    if (lida.Ambigua() && ordem == TOrdemData::Incerta) {
        const QDate diaMes = lida.Dia(TOrdemData::DiaMes);
        const QDate mesDia = lida.Dia(TOrdemData::MesDia);
        QString motivo = QStringLiteral("a célula tem a data \"%1\", que pode ser %2 ou %3, e as outras datas da coluna "
                                        "não dizem se o dia vem antes do mês; escreva as datas como texto aaaa-mm-dd "
                                        "(1850-03-01)")
                             .arg(texto.trimmed(), DiaPorExtenso(diaMes), DiaPorExtenso(mesDia));
        if (exportacaoAntiga)
            motivo += QStringLiteral(", ou, se a planilha veio de uma versão anterior do programa, que escrevia o mês "
                                     "antes do dia, exporte os dados de novo");
        return motivo;
    }
    return QStringLiteral("a célula tem a data \"%1\", que não existe").arg(texto.trimmed());
}

QString TextoDataIso(double data, bool comHora)
{
    QDate dia;
    QTime hora;
    DecomporDia(data, dia, hora);
    if (!dia.isValid())
        return QString();
    return TextoDataHora(dia, hora, comHora ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

void TOrdemColuna::Adicionar(const TDataTexto &texto)
{
    if (texto.Iso)
        return;
    const bool diaMes = QDate(texto.Ano, texto.Segundo, texto.Primeiro).isValid();
    const bool mesDia = QDate(texto.Ano, texto.Primeiro, texto.Segundo).isValid();
    // A text that is a date in neither order decides nothing: it is refused
    // on its own.
    if (!diaMes && !mesDia)
        return;
    // Each flag stays true only while every text allows its order. After 05/03/2020 both hold;
    // 25/03/2020 then clears m_mesDia, and the column reads day first.
    m_diaMes = m_diaMes && diaMes;
    m_mesDia = m_mesDia && mesDia;
    m_primeiroDiaMes = m_primeiroDiaMes && diaMes && texto.Primeiro == 1;
    m_primeiroMesDia = m_primeiroMesDia && mesDia && texto.Segundo == 1;
}

TOrdemData TOrdemColuna::Ordem(bool mensal) const
{
    // Only one order survived, so it decides. A column with no slash texts leaves both flags true
    // and ends as Incerta.
    if (m_diaMes != m_mesDia)
        return m_diaMes ? TOrdemData::DiaMes : TOrdemData::MesDia;
    if (!m_diaMes)
        return TOrdemData::Incerta;  // texts of both orders
    // With 01/02/1890 and 01/03/1890 both orders are possible, but only day first puts each text
    // on the 1st, so it wins. Were both or neither to do so, the order would stay uncertain.
    if (mensal && m_primeiroDiaMes != m_primeiroMesDia)
        return m_primeiroDiaMes ? TOrdemData::DiaMes : TOrdemData::MesDia;
    return TOrdemData::Incerta;
}
