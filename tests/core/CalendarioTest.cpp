// Every date of 1900-2100 through the date routines, compared with a plain
// arithmetic calendar, in the users' time zone (where some local midnights do
// not exist).
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "LocaleTeste.h"
#include "common/CalendarioTeste.h"

#include <QStringList>
#include <QTimeZone>

#include <limits>

namespace {

// Fraction of a day within the last half millisecond: rounds to the next midnight.
constexpr double ULTIMO_MEIO_MS = 86399999.7 / 86400000.0;

// Collects mismatches and reports the first few of each routine.
class Divergencias {
public:
    void Conferir(bool ok, const char *rotina, const TDiaCalendario &c, const QString &obtido = QString())
    {
        if (ok)
            return;
        ++m_total;
        if (m_linhas.size() < 30)
            m_linhas << QStringLiteral("%1 on %2/%3/%4 (%5): %6")
                            .arg(QLatin1String(rotina)).arg(c.dia).arg(c.mes).arg(c.ano).arg(c.numero).arg(obtido);
    }
    int Total() const { return m_total; }
    std::string Texto() const { return m_linhas.join(QLatin1Char('\n')).toStdString(); }

private:
    int m_total = 0;
    QStringList m_linhas;
};

class Calendario1900a2100 : public LocaleBrasil {};
class ArredondamentoDoDia : public LocaleBrasil {};

}  // namespace

TEST(ZonaDosUsuarios, TheSuiteRunsWhereSomeLocalMidnightsDoNotExist)
{
    // Daylight saving began at midnight on 01/12/1949 in Brazil: that local
    // midnight never happened. Under any other zone this table proves nothing.
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), QByteArray("America/Sao_Paulo"));
    EXPECT_FALSE(QDateTime(QDate(1949, 12, 1), QTime(0, 0)).isValid());
}

TEST_F(Calendario1900a2100, EveryDateThroughTheDateRoutines)
{
    const auto dias = Calendario(1900, 2100);
    ASSERT_EQ(dias.size(), 73414u);
    ASSERT_EQ(dias.front().numero, 2);
    ASSERT_EQ(dias.back().numero, 73415);
    Divergencias f;
    int semMeiaNoiteLocal = 0;
    for (size_t i = 0; i < dias.size(); ++i) {
        const TDiaCalendario &c = dias[i];
        const double n = c.numero;
        const QDate q(c.ano, c.mes, c.dia);
        if (!QDateTime(q, QTime(0, 0)).isValid())
            ++semMeiaNoiteLocal;
        const QString texto = Dd(c.dia) + '/' + Dd(c.mes) + '/' + Dd(c.ano, 4);

        f.Conferir(QDateParaData(q) == n, "QDateParaData", c, QString::number(QDateParaData(q)));
        f.Conferir(DataParaQDate(n) == q, "DataParaQDate", c, DataParaQDate(n).toString(Qt::ISODate));
        f.Conferir(DataParaQDate(n + 0.75) == q, "DataParaQDate with time", c);
        f.Conferir(CodificarData(c.dia, c.mes, c.ano) == n, "CodificarData", c);
        int d = 0, m = 0, a = 0;
        DecodificarData(n, d, m, a);
        f.Conferir(d == c.dia && m == c.mes && a == c.ano, "DecodificarData", c,
                   QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(a));
        f.Conferir(ConverterData(texto) == n, "ConverterData", c, QString::number(ConverterData(texto)));
        const QString formatada = FormatarData(QStringLiteral("dd/mm/yyyy hh:nn:ss"), n);
        f.Conferir(formatada == texto + QStringLiteral(" 00:00:00"), "FormatarData", c, formatada);
        const QString meioDia = FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn"), n + 0.5);
        f.Conferir(meioDia == texto + QStringLiteral(" 12:00"), "FormatarDataHora at noon", c, meioDia);
        const QDateTime dt = DataParaQDateTime(n + 0.25);
        f.Conferir(dt.isValid() && dt.date() == q && dt.time() == QTime(6, 0), "DataParaQDateTime", c,
                   dt.toString(Qt::ISODate));
        f.Conferir(QDateTimeParaData(DataParaQDateTime(n)) == n, "QDateTimeParaData", c);
        const QString iso = TextoDataHora(q, QTime(0, 0), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        f.Conferir(iso == Dd(c.ano, 4) + '-' + Dd(c.mes) + '-' + Dd(c.dia) + QStringLiteral(" 00:00:00"),
                   "TextoDataHora", c, iso);

        // The last half millisecond of the day before is this day's midnight,
        // in the three routines alike.
        if (i > 0) {
            const double quase = dias[i - 1].numero + ULTIMO_MEIO_MS;
            DecodificarData(quase, d, m, a);
            f.Conferir(d == c.dia && m == c.mes && a == c.ano, "DecodificarData at 24:00", c,
                       QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(a));
            int h = -1, mi = -1, s = -1;
            DecodificarHora(quase, h, mi, s);
            f.Conferir(h == 0 && mi == 0 && s == 0, "DecodificarHora at 24:00", c,
                       QStringLiteral("%1:%2:%3").arg(h).arg(mi).arg(s));
            const QString hora = FormatarHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), quase);
            f.Conferir(hora == texto + QStringLiteral(" 00:00:00"), "FormatarHora at 24:00", c, hora);
            const QDateTime virada = DataParaQDateTime(quase);
            f.Conferir(virada.date() == q && virada.time() == QTime(0, 0), "DataParaQDateTime at 24:00", c,
                       virada.toString(Qt::ISODate));
        }
    }
    EXPECT_EQ(f.Total(), 0) << f.Texto();
    // The table went through the days whose local midnight does not exist.
    EXPECT_GT(semMeiaNoiteLocal, 10);
}

TEST_F(ArredondamentoDoDia, TheLastHalfMillisecondIsTheNextMidnightInEveryRoutine)
{
    struct Caso {
        double valor;
        int dia, mes, ano, h, m, s;
    };
    const double ms = 1.0 / 86400000.0;
    const Caso casos[] = {
        {36526 + ULTIMO_MEIO_MS, 2, 1, 2000, 0, 0, 0},
        {36526 + 1 - 0.6 * ms, 1, 1, 2000, 23, 59, 59},  // rounds to .999, stays in the day
        {ULTIMO_MEIO_MS, 31, 12, 1899, 0, 0, 0},          // a time of day alone
        {0.5, 30, 12, 1899, 12, 0, 0},
        {-1 - ULTIMO_MEIO_MS, 28, 12, 1899, 0, 0, 0},     // before the epoch: towards the number
        {18232 + ULTIMO_MEIO_MS, 1, 12, 1949, 0, 0, 0},   // into a day without local midnight
    };
    for (const Caso &c : casos) {
        int d, m, a, h, mi, s;
        DecodificarData(c.valor, d, m, a);
        DecodificarHora(c.valor, h, mi, s);
        EXPECT_EQ(QStringLiteral("%1/%2/%3 %4:%5:%6").arg(d).arg(m).arg(a).arg(h).arg(mi).arg(s),
                  QStringLiteral("%1/%2/%3 %4:%5:%6").arg(c.dia).arg(c.mes).arg(c.ano).arg(c.h).arg(c.m).arg(c.s))
            << c.valor;
        EXPECT_EQ(FormatarHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), c.valor),
                  QStringLiteral("%1/%2/%3 %4:%5:%6")
                      .arg(Dd(c.dia), Dd(c.mes), Dd(c.ano, 4), Dd(c.h), Dd(c.m), Dd(c.s)))
            << c.valor;
        EXPECT_EQ(HoraParaQTime(c.valor), QTime(c.h, c.m, c.s, c.h == 23 ? 999 : 0)) << c.valor;
    }
}

// The dates that are stored are those a stored date reads back as: the years
// 1 to 9999, whatever the time of day; anything else is refused with its number.
TEST(DataArmazenavel, TheYears1To9999AndNothingElse)
{
    const double primeiro = QDateParaData(QDate(1, 1, 1));
    const double ultimo = QDateParaData(QDate(9999, 12, 31));
    EXPECT_EQ(DataArmazenavel(primeiro), QDate(1, 1, 1));
    EXPECT_EQ(DataArmazenavel(ultimo + 0.999), QDate(9999, 12, 31));
    EXPECT_EQ(DataArmazenavel(-1.5), QDate(1899, 12, 29));
    EXPECT_EQ(DataArmazenavel(36526), QDate(2000, 1, 1));
    for (const double fora : {ultimo + 1, primeiro - 1, 281474976710655.0, -1e9, 1e300,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(fora);
        try {
            DataArmazenavel(fora);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("' não é uma data válida"))) << e.Mensagem().toStdString();
        }
    }
}
