// Each row of a column workbook on its own day and hour: a time a few
// seconds or milliseconds below the hour is that hour, below midnight the
// next day's hour 0, before 30 December 1899 as after it; and two rows that
// land on one day, hour or month are never one over the other in silence.
#include "excel/ImportacaoExcelTeste.h"

#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO_HORAS = 12300000;
constexpr int ESTACAO_OUTRA = 12400000;

class HorasLinhasExcel : public ::testing::Test, protected BaseImportacaoExcel {
protected:
    void SetUp() override { CriarBancoSQLite(); }

    // Each stored hourly record's day, and its hours with their values.
    std::map<QDate, std::map<int, double>> HorasGuardadas()
    {
        std::map<QDate, std::map<int, double>> dias;
        for (const auto &r : Registros(tregCotas24, QStringLiteral("Cotas24"))) {
            const auto &c = Como<TBCotas24>(r);
            auto &horas = dias[DataParaQDate(c.Data)];
            for (int h = 0; h < 24; ++h)
                if (!EhNulo(c.GetCota(h)))
                    horas[h] = c.GetCota(h);
        }
        return dias;
    }
};

// Hours 20 to 23 of a day and 0 to 2 of the next, each written at its hour,
// a second below it, four seconds above it or ten milliseconds below it (by
// openpyxl, as date cells), after 1900 and before (where a day number's time
// runs away from zero): every reading in its hour, none lost, none moved.
TEST_F(HorasLinhasExcel, EachTimeNearTheHourIsThatHourAcrossMidnight)
{
    const struct {
        const char *nome;
        qint64 ms;
    } formas[] = {{"hh:00:00", 0}, {"hh:59:59", -1000}, {"hh:00:04", 4000}, {"10 ms below the hour", -10}};
    const QDate dias[] = {QDate(2004, 1, 5), QDate(1850, 1, 5), QDate(1899, 12, 28)};
    const QList<QPair<int, int>> horas = {{0, 20}, {0, 21}, {0, 22}, {0, 23}, {1, 0}, {1, 1}, {1, 2}};
    for (const QDate &dia : dias) {
        for (const auto &forma : formas) {
            SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString() + ", " + forma.nome);
            m_banco->Executar(QStringLiteral("DELETE FROM Cotas24"));
            QJsonArray linhas;
            std::map<QDate, std::map<int, double>> esperadas;
            for (const auto &[mais, hora] : horas) {
                const QDate d = dia.addDays(mais);
                const QDateTime momento = DataHoraSemFuso(d, QTime(hora, 0)).addMSecs(forma.ms);
                const double valor = 100 * mais + hora;
                linhas.append(QJsonArray{ESTACAO_HORAS,
                                         QJsonObject{{QStringLiteral("data"),
                                                      momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))}},
                                         valor, 1});
                esperadas[d][hora] = valor;
            }
            const TResultado r = ImportarEscritas(linhas, QStringLiteral("horas.xlsx"), tregCotas24, true);
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
            EXPECT_EQ(r.lidas, horas.size());
            EXPECT_EQ(HorasGuardadas(), esperadas);
        }
    }
}

// A row whose day (hour, month) another row of the same station already
// gave is refused by its cell, naming that row, wherever in the sheet it
// is; rows of another station, or other days of a station split in two
// runs of rows, are no repeat.
TEST_F(HorasLinhasExcel, ARowRepeatingADayHourOrMonthIsRefusedNamingTheFirst)
{
    const struct {
        const char *nome;
        TTipoRegistro tipo;
        void (*layout)(TPedidoImportacao &);
        QList<TLinha> linhas;
        QString falha;  // empty: imported
    } casos[] = {
        {"a day twice, rows apart", tregCotas, [](TPedidoImportacao &) {},
         {{ESTACAO_HORAS, Dia(5, 1, 2004), 1}, {ESTACAO_HORAS, Dia(6, 1, 2004), 2}, {ESTACAO_HORAS, Dia(5, 1, 2004), 3}},
         QStringLiteral("Linha 3, coluna B: o dia 05/01/2004 da estação 12300000 já está na linha 1; cada dia deve "
                        "estar numa linha só.")},
        {"a day again after another station's rows", tregCotas, [](TPedidoImportacao &) {},
         {{ESTACAO_HORAS, Dia(5, 1, 2004), 1}, {ESTACAO_OUTRA, Dia(5, 1, 2004), 2}, {ESTACAO_HORAS, Dia(5, 1, 2004), 3}},
         QStringLiteral("Linha 3, coluna B: o dia 05/01/2004 da estação 12300000 já está na linha 1; cada dia deve "
                        "estar numa linha só.")},
        {"one day of two stations, and a station's month in two runs", tregCotas, [](TPedidoImportacao &) {},
         {{ESTACAO_HORAS, Dia(5, 1, 2004), 1}, {ESTACAO_OUTRA, Dia(5, 1, 2004), 2}, {ESTACAO_HORAS, Dia(6, 1, 2004), 3}},
         QString()},
        {"an hour twice", tregCotas24, [](TPedidoImportacao &p) { p.Horario = true; },
         {{ESTACAO_HORAS, DiaHora(5, 1, 2004, 13), 1}, {ESTACAO_HORAS, DiaHora(5, 1, 2004, 12, 59, 58), 2}},
         QStringLiteral("Linha 2, coluna B: a hora 13:00 de 05/01/2004 da estação 12300000 já está na linha 1; cada "
                        "hora deve estar numa linha só.")},
        {"23:59:59 and the next midnight", tregCotas24, [](TPedidoImportacao &p) { p.Horario = true; },
         {{ESTACAO_HORAS, DiaHora(5, 1, 2004, 23, 59, 59), 1}, {ESTACAO_HORAS, DiaHora(6, 1, 2004, 0), 2}},
         QStringLiteral("Linha 2, coluna B: a hora 00:00 de 06/01/2004 da estação 12300000 já está na linha 1; cada "
                        "hora deve estar numa linha só.")},
        {"a month twice", tregChuvas, [](TPedidoImportacao &p) { p.Mensal = true; },
         {{ESTACAO_HORAS, Dia(1, 1, 2004), 10}, {ESTACAO_HORAS, Dia(15, 1, 2004), 20}},
         QStringLiteral("Linha 2, coluna B: o mês 01/2004 da estação 12300000 já está na linha 1; cada mês deve estar "
                        "numa linha só.")},
        {"a day twice, two readings", tregCotas, [](TPedidoImportacao &p) { p.DuasLeiturasCota = true; },
         {{ESTACAO_HORAS, Dia(5, 1, 2004), 1, 2}, {ESTACAO_HORAS, Dia(5, 1, 2004), 3, 4}},
         QStringLiteral("Linha 2, coluna B: o dia 05/01/2004 da estação 12300000 já está na linha 1; cada dia deve "
                        "estar numa linha só.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &tabela : {QStringLiteral("Cotas"), QStringLiteral("Cotas24"), QStringLiteral("Chuvas")})
            m_banco->Executar(QStringLiteral("DELETE FROM %1").arg(tabela));
        TPedidoImportacao pedido = Pedido(Planilha(QStringLiteral("repetidas.xlsx"), c.linhas), c.tipo);
        c.layout(pedido);
        const TResultado r = Importar(pedido);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.falha, c.falha);
        EXPECT_EQ(r.sucesso, c.falha.isEmpty());
        const int guardados = m_banco->Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM Cotas) + (SELECT COUNT(*) "
                                                            "FROM Cotas24) + (SELECT COUNT(*) FROM Chuvas)"))
                                  .toInt();
        if (c.falha.isEmpty()) {
            EXPECT_EQ(guardados, 3);  // the first station's month in two records, the other's in one
        } else {
            EsperarLog(r, {c.falha, LINHA_IMPORTACAO_DESFEITA});
            EXPECT_EQ(guardados, 0);
        }
    }
}

} // namespace
