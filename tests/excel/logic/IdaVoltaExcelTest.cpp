// The Excel export and the program's own column import of what it wrote, run
// in a Brazilian process: the C library's locale set from LANG=pt_BR.UTF-8
// (as Qt's application object sets it) and left so, numbers printed with a
// comma by every thread that does not take care. Each mode's workbook is read
// by an independent reader (openpyxl): every code, date, value and status
// equal to the stored records, dates as date cells (or, before 1900, as the
// text "aaaa-mm-dd"); imported again, it gives back the same records.
#include "excel/ImportacaoExcelTeste.h"
#include "excel/logic/ExportacaoExcel.h"
#include "excel/logic/LeitorPlanilha.h"

#include "common/LocaleCTeste.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using namespace ImportacaoExcelTeste;
using namespace ExportarExcel;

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
        // The process prints numbers with a comma: the writers take care.
        ASSERT_EQ(MeioPeloC(), "0,5");
    }
    void TearDown() override
    {
        // No writer left the thread printing with a point.
        EXPECT_EQ(MeioPeloC(), "0,5");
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
        // The workbook carries the program's mark, as a custom document
        // property any program keeps.
        EXPECT_TRUE(LerBytes(arquivo).contains("docProps/custom.xml"));
        EXPECT_EQ(AbrirPlanilha(arquivo)->MarcaPrograma(), VALOR_MARCA_EXPORTACAO);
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

// What openpyxl reads in column B for a day (and hour) of the export: a date
// cell from 1 January 1900 on; before it, the text "aaaa-mm-dd" (" hh:mm"
// after it), which no reader takes for another day.
QJsonValue LidoDia(const QDate &dia, const QTime &hora, bool comHora)
{
    const QString formato = comHora ? QStringLiteral("mm/dd/yyyy h:mm") : QStringLiteral("mm/dd/yyyy");
    if (dia >= QDate(1900, 1, 1))
        return LidoData(QDateTime(dia, hora), formato);
    QString texto = dia.toString(QStringLiteral("yyyy-MM-dd"));
    if (comHora)
        texto += hora.toString(QStringLiteral(" HH:mm"));
    return texto;
}

// The day a cell of column B holds for a reader of the sheet: a date cell's
// own, a text read as ISO 8601 (a blank between day and hour).
QDateTime DiaDaCelula(const QJsonValue &celula)
{
    if (celula.isObject())
        return QDateTime::fromString(celula.toObject().value(QStringLiteral("data")).toString(), Qt::ISODate);
    const QString texto = celula.toString();
    const QDateTime comHora = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm"));
    return comHora.isValid() ? comHora : QDateTime(QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

// Days up to 31 December 1899 have no serial every reader takes for them (0
// is "0 January 1900", a negative one no date at all, or another day): the
// sheet holds them as the text "aaaa-mm-dd", the days from 1 January 1900 on as date cells,
// across the 29 February 1900 that the workbook's date system counts and that
// never was. In every mode openpyxl reads each row as its day, and the
// program's import gives back every day and value.
TEST_P(IdaVoltaExcel, DaysOf1850To1900ReadAsTheSameDaysInEveryMode)
{
    const QList<QDate> meses = {QDate(1850, 1, 1), QDate(1850, 2, 1), QDate(1899, 12, 1),
                                QDate(1900, 1, 1), QDate(1900, 2, 1), QDate(1900, 3, 1)};
    TVetorPersistenteID ids;
    for (qsizetype i = 0; i < meses.size(); ++i) {
        TBCotas c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO_IDA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Data = QDateParaData(meses[i]);
        for (int d = 1; d <= meses[i].daysInMonth(); ++d) {
            c.SetCota(d, 10.0 * double(i) + d + 0.25);
            c.SetCotaStatus(d, d % 2 ? STATUS_REAL : STATUS_BRANCO);
        }
        c.Media = 100.5 + double(i);
        c.MediaStatus = STATUS_REAL;
        ids << Gravar(c);
    }
    const auto originais = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(originais.size(), size_t(meses.size()));

    QJsonArray diario, mensal;
    QList<QDateTime> diasDiario;
    for (const auto &registro : originais) {
        const auto &c = Como<TBCotas>(registro);
        const QDate mes = DataParaQDate(c.Data);
        for (int d = 1; d <= mes.daysInMonth(); ++d) {
            diario.append(QJsonArray{QString::number(c.EstacaoCodigo), LidoDia(mes.addDays(d - 1), QTime(0, 0), false),
                                     LidoValor(c.GetCota(d)), LidoStatus(c.GetCotaStatus(d))});
            diasDiario << QDateTime(mes.addDays(d - 1), QTime(0, 0));
        }
        mensal.append(QJsonArray{QString::number(c.EstacaoCodigo), LidoDia(mes, QTime(0, 0), false),
                                 LidoValor(c.Media), LidoStatus(c.MediaStatus)});
    }
    // The rows around the days without a serial, as a user reads them.
    ASSERT_EQ(diario.size(), 31 + 28 + 31 + 31 + 28 + 31);
    EXPECT_EQ(diario.at(0).toArray().at(1), QJsonValue(QStringLiteral("1850-01-01")));
    EXPECT_EQ(diario.at(59 + 30).toArray().at(1), QJsonValue(QStringLiteral("1899-12-31")));
    EXPECT_EQ(diario.at(90).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-01-01T00:00:00"));
    EXPECT_EQ(diario.at(90 + 31 + 27).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-02-28T00:00:00"));
    EXPECT_EQ(diario.at(90 + 31 + 28).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-03-01T00:00:00"));
    // Every cell of column B that openpyxl must read (IdaEVolta) is its day
    // to a reader of the sheet.
    for (qsizetype i = 0; i < diario.size(); ++i)
        EXPECT_EQ(DiaDaCelula(diario.at(i).toArray().at(1)), diasDiario.at(i)) << "row " << i + 1;

    {
        SCOPED_TRACE("Diário");
        IdaEVolta(TModoExportacao::Diario, tregCotas, ids, diario, Pedido(QString(), tregCotas));
        const auto importados = Importados(tregCotas, QStringLiteral("Cotas"), size_t(meses.size()));
        ASSERT_EQ(importados.size(), size_t(meses.size()));
        for (size_t i = 0; i < importados.size(); ++i) {
            const auto &o = Como<TBCotas>(originais[i]);
            const auto &n = Como<TBCotas>(importados[i]);
            EXPECT_EQ(n.EstacaoCodigo, o.EstacaoCodigo);
            EXPECT_EQ(n.Data, o.Data) << "month " << i;
            for (int d = 1; d <= DataParaQDate(o.Data).daysInMonth(); ++d) {
                EXPECT_EQ(n.GetCota(d), o.GetCota(d)) << "month " << i << " day " << d;
                EXPECT_EQ(n.GetCotaStatus(d), o.GetCotaStatus(d)) << "month " << i << " day " << d;
            }
        }
    }
    {
        SCOPED_TRACE("Mensal");
        TPedidoImportacao pedido = Pedido(QString(), tregCotas);
        pedido.Mensal = true;
        IdaEVolta(TModoExportacao::Mensal, tregCotas, ids, mensal, pedido);
        const auto importados = Importados(tregCotas, QStringLiteral("Cotas"), 2 * size_t(meses.size()));
        ASSERT_EQ(importados.size(), size_t(meses.size()));
        for (size_t i = 0; i < importados.size(); ++i) {
            const auto &o = Como<TBCotas>(originais[i]);
            const auto &n = Como<TBCotas>(importados[i]);
            EXPECT_EQ(n.Data, o.Data) << "month " << i;
            EXPECT_EQ(n.Media, o.Media) << "month " << i;
            EXPECT_EQ(n.MediaStatus, o.MediaStatus) << "month " << i;
        }
    }

    // Horário: days on both sides of the epoch (30 December 1899 is day 0, the
    // day before it -1), of the day without a serial and of the leap day that
    // never was.
    const QList<QDate> dias = {QDate(1850, 1, 1),  QDate(1899, 12, 29), QDate(1899, 12, 30), QDate(1899, 12, 31),
                               QDate(1900, 1, 1),  QDate(1900, 2, 28),  QDate(1900, 3, 1)};
    TVetorPersistenteID horarios;
    for (qsizetype i = 0; i < dias.size(); ++i) {
        TBCotas24 c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO_IDA_HORARIA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Data = QDateParaData(dias[i]);
        for (int h = 0; h < 24; ++h) {
            c.SetCota(h, 100.0 * double(i) + h + 0.75);
            c.SetCotaStatus(h, STATUS_REAL);
        }
        horarios << Gravar(c);
    }
    const auto originaisHorarios = Registros(tregCotas24, QStringLiteral("Cotas24"));
    ASSERT_EQ(originaisHorarios.size(), size_t(dias.size()));
    QJsonArray horario;
    for (const auto &registro : originaisHorarios) {
        const auto &c = Como<TBCotas24>(registro);
        for (int h = 0; h < 24; ++h) {
            horario.append(QJsonArray{QString::number(c.EstacaoCodigo), LidoDia(DataParaQDate(c.Data), QTime(h, 0), true),
                                      LidoValor(c.GetCota(h)), LidoStatus(c.GetCotaStatus(h))});
            EXPECT_EQ(DiaDaCelula(horario.last().toArray().at(1)), QDateTime(DataParaQDate(c.Data), QTime(h, 0)));
        }
    }
    EXPECT_EQ(horario.at(24 + 6).toArray().at(1), QJsonValue(QStringLiteral("1899-12-29 06:00")));
    EXPECT_EQ(horario.at(3 * 24 + 23).toArray().at(1), QJsonValue(QStringLiteral("1899-12-31 23:00")));
    EXPECT_EQ(horario.at(4 * 24 + 5).toArray().at(1).toObject().value(QStringLiteral("data")),
              QStringLiteral("1900-01-01T05:00:00"));
    {
        SCOPED_TRACE("Horário");
        TPedidoImportacao pedido = Pedido(QString(), tregCotas24);
        pedido.Horario = true;
        IdaEVolta(TModoExportacao::Horario, tregCotas24, horarios, horario, pedido);
        const auto importados = Importados(tregCotas24, QStringLiteral("Cotas24"), size_t(dias.size()));
        ASSERT_EQ(importados.size(), size_t(dias.size()));
        for (size_t i = 0; i < importados.size(); ++i) {
            const auto &o = Como<TBCotas24>(originaisHorarios[i]);
            const auto &n = Como<TBCotas24>(importados[i]);
            EXPECT_EQ(n.Data, o.Data) << "day " << i;
            for (int h = 0; h < 24; ++h) {
                EXPECT_EQ(n.GetCota(h), o.GetCota(h)) << "day " << i << " hour " << h;
                EXPECT_EQ(n.GetCotaStatus(h), o.GetCotaStatus(h)) << "day " << i << " hour " << h;
            }
        }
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
    // A negative serial (never Excel's: openpyxl and LibreOffice write them)
    // counts back from 30 December 1899, the time above the day; the day
    // number puts the time away from zero.
    const struct {
        double serial;
        QDateTime momento;
    } negativos[] = {{-1, QDateTime(QDate(1899, 12, 29), QTime(0, 0))},
                     {-0.25, QDateTime(QDate(1899, 12, 29), QTime(18, 0))},
                     {-18260, QDateTime(QDate(1850, 1, 1), QTime(0, 0))},
                     {-18259.75, QDateTime(QDate(1850, 1, 1), QTime(6, 0))},
                     {-36463.5, QDateTime(QDate(1800, 2, 28), QTime(12, 0))}};
    for (const auto &n : negativos) {
        SCOPED_TRACE(n.serial);
        const double dia = QDateTimeParaData(DataHoraSemFuso(n.momento.date(), n.momento.time()));
        EXPECT_EQ(DataDeSerialExcel(n.serial), dia);
        EXPECT_EQ(SerialExcelDeData(dia), n.serial);
        EXPECT_FALSE(SerialExcelAmbiguo(dia));
    }
    // Serial 0 is a different day to different writers.
    EXPECT_TRUE(SerialExcelAmbiguo(DataDeSerialExcel(0)));
    EXPECT_TRUE(SerialExcelAmbiguo(DataDeSerialExcel(0.5)));
    EXPECT_FALSE(SerialExcelAmbiguo(DataDeSerialExcel(1)));
    // Excel's count gives the day that never was as the day after it, which
    // the reading of a workbook never takes it for.
    EXPECT_EQ(DataDeSerialExcel(60), QDateParaData(QDate(1900, 3, 1)));
    EXPECT_EQ(DataDeSerialExcel(60.5), QDateParaData(QDate(1900, 3, 1)) + 0.5);
    TDiaIncerto incerto = TDiaIncerto::Nenhum;
    DataDeSerial(60.5, TContagemSerial(), incerto);
    EXPECT_EQ(incerto, TDiaIncerto::DiaInexistente);
    // Only from 1 January 1900 on has a day a serial every reader takes for it.
    const struct {
        QDateTime momento;
        bool comSerial;
    } dias[] = {{QDateTime(QDate(1850, 1, 1), QTime(0, 0)), false},   {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), false},
                {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), false}, {QDateTime(QDate(1899, 12, 31), QTime(23, 0)), false},
                {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), true},     {QDateTime(QDate(1900, 1, 1), QTime(23, 0)), true},
                {QDateTime(QDate(2004, 2, 1), QTime(0, 0)), true}};
    for (const auto &d : dias)
        EXPECT_EQ(DiaComSerialExcel(QDateTimeParaData(DataHoraSemFuso(d.momento.date(), d.momento.time()))), d.comSerial)
            << d.momento.toString(Qt::ISODate).toStdString();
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
