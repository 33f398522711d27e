// The Excel export and the program's own column import of what it wrote, run
// as a Brazilian machine runs them: the C library's locale set from
// LANG=pt_BR.UTF-8 (as Qt's application object sets it) and then mended as
// the program mends it. Each mode's workbook is read by an independent reader
// (openpyxl): every code, date, value and status equal to the stored records,
// dates as date cells; imported again, it gives back the same records.
#include "excel/ImportacaoExcelTeste.h"
#include "excel/logic/ExportacaoExcel.h"
#include "excel/logic/LeitorPlanilha.h"

#include "core/NumerosC.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

#include <QJsonArray>
#include <QJsonObject>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

using namespace ImportacaoExcelTeste;
using namespace ExportarExcel;

// "0.5" or "0,5": how the C library writes a number now.
std::string MeioPeloC()
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%.1f", 0.5);
    return texto;
}

// The process's C locale as the program has it under LANG=pt_BR.UTF-8: every
// category from the environment, then FixarNumerosC. Put back on every exit.
class TLocaleCBrasil {
public:
    TLocaleCBrasil() : m_anterior(std::setlocale(LC_ALL, nullptr))
    {
        Gerado = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
        ComVirgula = MeioPeloC();
        FixarNumerosC();
    }
    ~TLocaleCBrasil() { std::setlocale(LC_ALL, m_anterior.c_str()); }
    TLocaleCBrasil(const TLocaleCBrasil &) = delete;
    TLocaleCBrasil &operator=(const TLocaleCBrasil &) = delete;

    bool Gerado = false;
    std::string ComVirgula;  // the number before the program's mending

private:
    const std::string m_anterior;
};

constexpr int ESTACAO_IDA = 12300000;
constexpr int ESTACAO_IDA_REDONDA = 61000000;
constexpr int ESTACAO_IDA_HORARIA = 58300001;

// What a cell holds as openpyxl reads it: null for none.
QJsonValue LidoValor(double v) { return EhNulo(v) ? QJsonValue() : QJsonValue(v); }
QJsonValue LidoStatus(int s) { return EhNulo(s) || s == STATUS_OMITIDO ? QJsonValue() : QJsonValue(s); }
QJsonValue LidoData(const QDateTime &d, const QString &formato)
{
    return QJsonObject{{QStringLiteral("data"), d.toString(Qt::ISODate)}, {QStringLiteral("formato"), formato}};
}

class IdaVoltaExcel : public ::testing::TestWithParam<TServidorTeste>, protected BaseImportacaoExcel {
protected:
    void SetUp() override
    {
        QString motivo;
        m_banco = CriarBancoCompleto(GetParam(), motivo);
        EXIGIR_BANCO(m_banco, motivo);
        ASSERT_TRUE(m_c.Gerado) << "the pt_BR.UTF-8 locale is not generated (tools/install-deps.sh generates it)";
        // The environment would write commas, the program writes points.
        ASSERT_EQ(m_c.ComVirgula, "0,5");
        ASSERT_EQ(MeioPeloC(), "0.5");
    }

    double Gravar(TBRegistro &r) { return m_banco->Banco().CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    // Runs the export as its window does: on a worker with its own connection.
    QString Exportar(const TPedidoExportacao &pedido)
    {
        const TConfiguracaoBanco configuracao = m_banco->Banco().Configuracao();
        TTrabalhador trabalhador;
        trabalhador.Iniciar([=](TAcompanhamento &a) {
            TDConexaoDaThread conexao(configuracao, &a);
            TExportarThread(pedido).Exportar(a);
        });
        trabalhador.Esperar();
        return trabalhador.Erro();
    }

    // Exports the records in the mode, reads the workbook with openpyxl and
    // compares it with the rows expected; then imports it with the request.
    void IdaEVolta(TModoExportacao modo, TTipoRegistro tipo, const TVetorPersistenteID &ids,
                   const QJsonArray &esperadas, TPedidoImportacao importacao)
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("Exportacao%1.xlsx").arg(int(modo)));
        const QString erro = Exportar({modo, arquivo, ids, tipo});
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        QJsonArray lidas;
        const QString falha = LerComOpenpyxl(arquivo, lidas);
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
        ASSERT_EQ(lidas.size(), esperadas.size());
        for (qsizetype i = 0; i < lidas.size(); ++i)
            EXPECT_EQ(lidas.at(i), esperadas.at(i))
                << "row " << i + 1 << ": " << QJsonDocument(lidas.at(i).toArray()).toJson().toStdString();
        importacao.Arquivo = arquivo;
        importacao.Tipo = tipo;
        const TResultado r = Importar(importacao);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    }

    // The records of the kind stored after the first `antes`.
    std::vector<std::unique_ptr<TBRegistro>> Importados(TTipoRegistro tipo, const QString &tabela, size_t antes)
    {
        auto registros = Registros(tipo, tabela);
        EXPECT_GE(registros.size(), antes);
        registros.erase(registros.begin(), registros.begin() + qMin(antes, registros.size()));
        return registros;
    }

    const TLocaleCBrasil m_c;
};

TEST_P(IdaVoltaExcel, DiarioAndMensalGiveBackTheSameRecords)
{
    // Values a single holds as their shortest text, a negative, a fraction,
    // a null value with and without a status, the status 0.
    TBCotas fevereiro;
    fevereiro.Importado = AREA_PERMANENTE;
    fevereiro.EstacaoCodigo = ESTACAO_IDA;
    fevereiro.NivelConsistencia = NIVEL_BRUTO;
    fevereiro.Data = CodificarData(1, 2, 2004);
    for (int d = 1; d <= 29; ++d) {
        fevereiro.SetCota(d, 100 + d + 0.5);
        fevereiro.SetCotaStatus(d, STATUS_REAL);
    }
    fevereiro.SetCota(1, 52.478283);
    fevereiro.SetCota(2, -0.25);
    fevereiro.SetCotaStatus(2, STATUS_BRANCO);
    fevereiro.SetCota(3, NULO_REAL);
    fevereiro.SetCotaStatus(3, 3);
    fevereiro.SetCota(4, NULO_REAL);
    fevereiro.SetCotaStatus(4, NULO_INT);
    fevereiro.SetCotaStatus(5, 2);
    fevereiro.Media = 52.478283;
    fevereiro.MediaStatus = STATUS_REAL;
    TBCotas janeiro;
    janeiro.Importado = AREA_PERMANENTE;
    janeiro.EstacaoCodigo = ESTACAO_IDA_REDONDA;
    janeiro.NivelConsistencia = NIVEL_BRUTO;
    janeiro.Data = CodificarData(1, 1, 2005);
    for (int d = 1; d <= 31; ++d) {
        janeiro.SetCota(d, 0.1 * d);
        janeiro.SetCotaStatus(d, STATUS_REAL);
    }
    janeiro.Media = NULO_REAL;
    janeiro.MediaStatus = 3;
    const TVetorPersistenteID ids{Gravar(fevereiro), Gravar(janeiro)};
    const auto originais = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(originais.size(), 2u);

    QJsonArray diario, mensal;
    for (const auto &registro : originais) {
        const auto &c = Como<TBCotas>(registro);
        const QDate mes = DataParaQDate(c.Data);
        for (int d = 1; d <= mes.daysInMonth(); ++d)
            diario.append(QJsonArray{QString::number(c.EstacaoCodigo),
                                     LidoData(QDateTime(mes.addDays(d - 1), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")),
                                     LidoValor(c.GetCota(d)), LidoStatus(c.GetCotaStatus(d))});
        mensal.append(QJsonArray{QString::number(c.EstacaoCodigo),
                                 LidoData(QDateTime(mes, QTime(0, 0)), QStringLiteral("mm/dd/yyyy")), LidoValor(c.Media),
                                 LidoStatus(c.MediaStatus)});
    }
    ASSERT_EQ(diario.size(), 29 + 31);
    EXPECT_EQ(diario.at(0), (QJsonArray{QStringLiteral("12300000"),
                                        LidoData(QDateTime(QDate(2004, 2, 1), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")),
                                        52.478283, 1}));

    {
        SCOPED_TRACE("Diário");
        IdaEVolta(TModoExportacao::Diario, tregCotas, ids, diario, Pedido(QString(), tregCotas));
        const auto importados = Importados(tregCotas, QStringLiteral("Cotas"), 2);
        ASSERT_EQ(importados.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto &o = Como<TBCotas>(originais[i]);
            const auto &n = Como<TBCotas>(importados[i]);
            EXPECT_EQ(n.EstacaoCodigo, o.EstacaoCodigo);
            EXPECT_EQ(n.Data, o.Data);
            // The days of the month (the others are no part of it).
            for (int d = 1; d <= DataParaQDate(o.Data).daysInMonth(); ++d) {
                EXPECT_EQ(n.GetCota(d), o.GetCota(d)) << "day " << d;
                EXPECT_EQ(n.GetCotaStatus(d), o.GetCotaStatus(d)) << "day " << d;
            }
        }
    }
    {
        SCOPED_TRACE("Mensal");
        TPedidoImportacao pedido = Pedido(QString(), tregCotas);
        pedido.Mensal = true;
        IdaEVolta(TModoExportacao::Mensal, tregCotas, ids, mensal, pedido);
        const auto importados = Importados(tregCotas, QStringLiteral("Cotas"), 4);
        ASSERT_EQ(importados.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto &o = Como<TBCotas>(originais[i]);
            const auto &n = Como<TBCotas>(importados[i]);
            EXPECT_EQ(n.EstacaoCodigo, o.EstacaoCodigo);
            EXPECT_EQ(n.Data, o.Data);
            EXPECT_EQ(n.Media, o.Media);
            EXPECT_EQ(n.MediaStatus, o.MediaStatus);
        }
    }
}

// The workbook's 1900 date system counts a 29 February 1900 that never was:
// the days of January and February 1900 are written so that an independent
// reader takes the same dates, the day of the missing leap day and after it
// included, and the program's import gives them back.
TEST_P(IdaVoltaExcel, DaysBeforeMarch1900ReadAsTheSameDates)
{
    TVetorPersistenteID ids;
    for (int mes : {1, 2, 3}) {
        TBCotas c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO_IDA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Data = CodificarData(1, mes, 1900);
        for (int d = 1; d <= 31; ++d) {
            c.SetCota(d, 10 * mes + d);
            c.SetCotaStatus(d, STATUS_REAL);
        }
        ids << Gravar(c);
    }
    const auto originais = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(originais.size(), 3u);
    QJsonArray diario;
    for (const auto &registro : originais) {
        const auto &c = Como<TBCotas>(registro);
        const QDate mes = DataParaQDate(c.Data);
        for (int d = 1; d <= mes.daysInMonth(); ++d)
            diario.append(QJsonArray{QString::number(c.EstacaoCodigo),
                                     LidoData(QDateTime(mes.addDays(d - 1), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")),
                                     LidoValor(c.GetCota(d)), LidoStatus(c.GetCotaStatus(d))});
    }
    ASSERT_EQ(diario.size(), 31 + 28 + 31);
    EXPECT_EQ(diario.at(58).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-02-28T00:00:00"));
    EXPECT_EQ(diario.at(59).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-03-01T00:00:00"));

    IdaEVolta(TModoExportacao::Diario, tregCotas, ids, diario, Pedido(QString(), tregCotas));
    const auto importados = Importados(tregCotas, QStringLiteral("Cotas"), 3);
    ASSERT_EQ(importados.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto &o = Como<TBCotas>(originais[i]);
        const auto &n = Como<TBCotas>(importados[i]);
        EXPECT_EQ(n.Data, o.Data);
        for (int d = 1; d <= DataParaQDate(o.Data).daysInMonth(); ++d)
            EXPECT_EQ(n.GetCota(d), o.GetCota(d)) << "month " << i + 1 << " day " << d;
    }
}

TEST(SerialExcel, TheMissingLeapDayOf1900AsATable)
{
    struct {
        QDate dia;
        double serial;
    } casos[] = {{QDate(1899, 12, 31), 0}, {QDate(1900, 1, 1), 1},  {QDate(1900, 2, 28), 59},
                 {QDate(1900, 3, 1), 61},  {QDate(1900, 3, 2), 62}, {QDate(2004, 2, 1), 38018}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
        const double dia = QDateParaData(c.dia);
        EXPECT_EQ(SerialExcelDeData(dia), c.serial);
        EXPECT_EQ(DataDeSerialExcel(c.serial), dia);
        EXPECT_EQ(DataDeSerialExcel(SerialExcelDeData(dia + 0.75)), dia + 0.75);
    }
    // The day that never was reads as the day after it.
    EXPECT_EQ(DataDeSerialExcel(60), QDateParaData(QDate(1900, 3, 1)));
    EXPECT_EQ(DataDeSerialExcel(60.5), QDateParaData(QDate(1900, 3, 1)) + 0.5);
}

TEST_P(IdaVoltaExcel, HorarioGivesBackTheSameRecords)
{
    TVetorPersistenteID ids;
    for (int dia : {25, 26}) {
        TBCotas24 c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO_IDA_HORARIA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Data = CodificarData(dia, 3, 2005);
        for (int h = 0; h < 24; ++h) {
            c.SetCota(h, dia == 25 ? 52.478283 + h : 0.125 * h);
            c.SetCotaStatus(h, STATUS_REAL);
        }
        c.SetCota(12, NULO_REAL);
        c.SetCotaStatus(12, 4);
        c.SetCota(13, NULO_REAL);
        c.SetCotaStatus(13, NULO_INT);
        ids << Gravar(c);
    }
    const auto originais = Registros(tregCotas24, QStringLiteral("Cotas24"));
    ASSERT_EQ(originais.size(), 2u);
    QJsonArray esperadas;
    for (const auto &registro : originais) {
        const auto &c = Como<TBCotas24>(registro);
        for (int h = 0; h < 24; ++h)
            esperadas.append(QJsonArray{QString::number(c.EstacaoCodigo),
                                        LidoData(QDateTime(DataParaQDate(c.Data), QTime(h, 0)),
                                             QStringLiteral("mm/dd/yyyy h:mm")),
                                        LidoValor(c.GetCota(h)), LidoStatus(c.GetCotaStatus(h))});
    }
    EXPECT_EQ(esperadas.at(23).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("2005-03-25T23:00:00"));

    TPedidoImportacao pedido = Pedido(QString(), tregCotas24);
    pedido.Horario = true;
    IdaEVolta(TModoExportacao::Horario, tregCotas24, ids, esperadas, pedido);
    const auto importados = Importados(tregCotas24, QStringLiteral("Cotas24"), 2);
    ASSERT_EQ(importados.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &o = Como<TBCotas24>(originais[i]);
        const auto &n = Como<TBCotas24>(importados[i]);
        EXPECT_EQ(n.EstacaoCodigo, o.EstacaoCodigo);
        EXPECT_EQ(n.Data, o.Data);
        for (int h = 0; h < 24; ++h) {
            EXPECT_EQ(n.GetCota(h), o.GetCota(h)) << "hour " << h;
            EXPECT_EQ(n.GetCotaStatus(h), o.GetCotaStatus(h)) << "hour " << h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, IdaVoltaExcel,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
