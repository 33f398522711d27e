// The Excel column import on a worker with its own connection, on SQLite and
// on the PostgreSQL test server: the records each layout builds from its rows
// (read back through the storage classes), the value and status rules, the
// hourly rows placed by their own hour, the log and its lines, what ends the
// reading (a text in a value column, a failed save, a damaged sheet, a stop)
// and what is refused before anything is written (the user's rights, a layout
// the kind cannot take). Workbooks come from the program's own writer, from
// openpyxl and from xlwt.
#include "excel/ImportacaoExcelTeste.h"
#include "excel/VerificadorTeste.h"
#include "excel/logic/OpcoesImportacao.h"

#include "common/TravaSQLiteTeste.h"

#include "core/Conversoes.h"
#include "data/ArquivoDestino.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO = 12300000;
constexpr int OUTRA_ESTACAO = 45600000;

class ImportacaoExcel : public ::testing::TestWithParam<TServidorTeste>, protected BaseImportacaoExcel {
protected:
    void SetUp() override
    {
        QString motivo;
        m_banco = CriarBancoCompleto(GetParam(), motivo);
        EXIGIR_BANCO(m_banco, motivo);
    }
};

// Where only an SQLite file can hold the case.
class ImportacaoExcelSQLite : public ::testing::Test, protected BaseImportacaoExcel {
protected:
    void SetUp() override { CriarBancoSQLite(); }
};

// Diário: one station's rows of January and February give two records; a
// month interrupted by another station's row gives two records for that
// month. Each record is new, in the Importados area, at the chosen level.
TEST_P(ImportacaoExcel, DiarioOneRecordPerStationAndMonthOfConsecutiveRows)
{
    const QString arquivo = Planilha(QStringLiteral("Cotas.xlsx"),
                                     {{ESTACAO, Dia(1, 1, 2004), 101, 1},
                                      {ESTACAO, Dia(31, 1, 2004), 131, 2},
                                      {ESTACAO, Dia(1, 2, 2004), 201, 1},
                                      {ESTACAO, Dia(2, 2, 2004), 202, 1},
                                      {OUTRA_ESTACAO, Dia(3, 2, 2004), 303, 3},
                                      {ESTACAO, Dia(3, 2, 2004), 203, 1}});
    TPedidoImportacao pedido = Pedido(arquivo, tregCotas);
    pedido.NivelConsistencia = NIVEL_CONSISTIDO;
    const TResultado r = Importar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.mensagem, QStringLiteral("Importação concluída com sucesso !!!"));
    EXPECT_EQ(r.lidas, 6);
    EXPECT_EQ(r.processadas, 6);
    EXPECT_EQ(r.gravados, 4);
    EsperarLog(r, {});

    const auto registros = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(registros.size(), 4u);
    struct TEsperado {
        int estacao;
        double mes;
        QList<QPair<int, double>> dias;  // day -> value; the other days null
    };
    const QList<TEsperado> esperados = {
        {ESTACAO, Dia(1, 1, 2004), {{1, 101}, {31, 131}}},
        {ESTACAO, Dia(1, 2, 2004), {{1, 201}, {2, 202}}},
        {OUTRA_ESTACAO, Dia(1, 2, 2004), {{3, 303}}},
        {ESTACAO, Dia(1, 2, 2004), {{3, 203}}},
    };
    for (int i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &c = Como<TBCotas>(registros[size_t(i)]);
        EXPECT_EQ(c.EstacaoCodigo, esperados[i].estacao);
        EXPECT_EQ(c.Data, esperados[i].mes);
        EXPECT_EQ(c.Importado, AREA_IMPORTADO);
        EXPECT_EQ(c.Temporario, 0);
        EXPECT_EQ(c.Removido, REMOVIDO_NAO);
        EXPECT_EQ(c.NivelConsistencia, NIVEL_CONSISTIDO);
        EXPECT_EQ(c.MediaDiaria, 1);
        for (int d = 1; d <= 31; ++d) {
            double valor = NULO_REAL;
            for (const auto &[dia, v] : esperados[i].dias)
                if (dia == d)
                    valor = v;
            EXPECT_EQ(c.GetCota(d), valor) << "day " << d;
        }
    }
    EXPECT_EQ(Como<TBCotas>(registros[0]).GetCotaStatus(31), 2);
}

// Diário: the value and status of each day from its cells.
TEST_P(ImportacaoExcel, DiarioValueAndStatusRules)
{
    struct TCaso {
        const char *nome;
        QVariant valor, status;
        double valorEsperado;
        int statusEsperado;
    };
    const QList<TCaso> casos = {
        {"a value with an empty status: status 1", 10.5, QVariant(), 10.5, STATUS_REAL},
        {"both empty: null and null", QVariant(), QVariant(), NULO_REAL, NULO_INT},
        {"an empty value with a status: null and the status", QVariant(), 3, NULO_REAL, 3},
        {"texts read in the locale", QStringLiteral(" 12,5 "), QStringLiteral(" 2 "), 12.5, 2},
        {"blank texts are empty", QStringLiteral("  "), QStringLiteral(""), NULO_REAL, NULO_INT},
        {"zero value and status 0", 0, 0, 0, STATUS_BRANCO},
        {"a negative value", -0.25, 4, -0.25, 4},
    };
    QList<TLinha> linhas;
    for (int i = 0; i < casos.size(); ++i)
        linhas.append({ESTACAO, Dia(i + 1, 3, 2005), casos[i].valor, casos[i].status});
    const TResultado r = Importar(Pedido(Planilha(QStringLiteral("Regras.xlsx"), linhas), tregVazoes));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    const auto registros = Registros(tregVazoes, QStringLiteral("Vazoes"));
    ASSERT_EQ(registros.size(), 1u);
    const auto &v = Como<TBVazoes>(registros[0]);
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(v.GetVazao(i + 1), casos[i].valorEsperado);
        EXPECT_EQ(v.GetVazaoStatus(i + 1), casos[i].statusEsperado);
    }
    EXPECT_EQ(v.GetVazao(int(casos.size()) + 1), NULO_REAL);
    EXPECT_EQ(v.GetVazaoStatus(int(casos.size()) + 1), NULO_INT);
}

// Mensal: one record per row, whatever the day in B, with the row's value and
// status as the month's figure (mean of stage, total of rainfall). (Two rows
// of one station and month are refused: HorasLinhasExcelTest.cpp.)
TEST_P(ImportacaoExcel, MensalOneRecordPerRow)
{
    struct TCaso {
        TTipoRegistro tipo;
        QString tabela;
    };
    for (const TCaso &caso : {TCaso{tregCotas, QStringLiteral("Cotas")}, TCaso{tregChuvas, QStringLiteral("Chuvas")}}) {
        SCOPED_TRACE(caso.tabela.toStdString());
        const QString arquivo = Planilha(caso.tabela + QStringLiteral("Mensal.xlsx"),
                                         {{ESTACAO, Dia(15, 1, 2004), 55.5, QVariant()},
                                          {ESTACAO, Dia(28, 2, 2004), 66.25, 2},
                                          {ESTACAO, Dia(31, 3, 2004), 77, 4}});
        TPedidoImportacao pedido = Pedido(arquivo, caso.tipo);
        pedido.Mensal = true;
        const TResultado r = Importar(pedido);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
        const auto registros = Registros(caso.tipo, caso.tabela);
        ASSERT_EQ(registros.size(), 3u);
        const QList<double> meses = {Dia(1, 1, 2004), Dia(1, 2, 2004), Dia(1, 3, 2004)};
        const QList<double> valores = {55.5, 66.25, 77};
        const QList<int> status = {STATUS_REAL, 2, 4};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (caso.tipo == tregCotas) {
                const auto &c = Como<TBCotas>(registros[size_t(i)]);
                EXPECT_EQ(c.Data, meses[i]);
                EXPECT_EQ(c.Media, valores[i]);
                EXPECT_EQ(c.MediaStatus, status[i]);
                EXPECT_EQ(c.GetCota(1), NULO_REAL);
            } else {
                const auto &c = Como<TBChuvas>(registros[size_t(i)]);
                EXPECT_EQ(c.Data, meses[i]);
                EXPECT_EQ(c.Total, valores[i]);
                EXPECT_EQ(c.TotalStatus, status[i]);
                EXPECT_EQ(c.GetChuva(1), NULO_REAL);
            }
        }
    }
}

// Two readings of stage: each station and month gives two stage records, at
// 07:00:00 with the first readings and at 17:00:00 with the second, with the
// same statuses (from E).
TEST_P(ImportacaoExcel, TwoReadingsOfStageGiveTwoRecords)
{
    const QString arquivo = Planilha(QStringLiteral("Duas.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1.10, 1.20, 1},
                                                                  {ESTACAO, Dia(2, 1, 2004), QVariant(), 1.30},
                                                                  {ESTACAO, Dia(3, 1, 2004), QVariant(), QVariant(), 2}});
    TPedidoImportacao pedido = Pedido(arquivo, tregCotas);
    pedido.DuasLeiturasCota = true;
    const TResultado r = Importar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.gravados, 2);
    const auto registros = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(registros.size(), 2u);
    const auto &manha = Como<TBCotas>(registros[0]);
    const auto &tarde = Como<TBCotas>(registros[1]);
    EXPECT_EQ(HoraParaQTime(manha.Hora), QTime(7, 0));
    EXPECT_EQ(HoraParaQTime(tarde.Hora), QTime(17, 0));
    for (const TBCotas *c : {&manha, &tarde}) {
        EXPECT_EQ(c->MediaDiaria, 0);
        EXPECT_EQ(c->Data, Dia(1, 1, 2004));
        EXPECT_EQ(c->GetCotaStatus(1), 1);
        EXPECT_EQ(c->GetCotaStatus(2), NULO_INT);
        EXPECT_EQ(c->GetCotaStatus(3), 2);
    }
    EXPECT_EQ(manha.GetCota(1), 1.10);
    EXPECT_EQ(manha.GetCota(2), NULO_REAL);
    EXPECT_EQ(tarde.GetCota(1), 1.20);
    EXPECT_EQ(tarde.GetCota(2), 1.30);
    EXPECT_EQ(tarde.GetCota(3), NULO_REAL);
}

// Two readings of rain: one record per station and month with both readings
// and the measurement type; an empty status leaves both statuses of the day
// null, a status sets both.
TEST_P(ImportacaoExcel, TwoReadingsOfRainGiveOneRecord)
{
    const QString arquivo = Planilha(QStringLiteral("Chuvas2.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 5, 7, 1},
                                                                     {ESTACAO, Dia(2, 1, 2004), 3, QVariant()},
                                                                     {ESTACAO, Dia(3, 1, 2004), QVariant(), QVariant(), 4}});
    TPedidoImportacao pedido = Pedido(arquivo, tregChuvas2);
    pedido.DuasLeiturasChuva = true;
    pedido.TipoMedicao = 2;
    const TResultado r = Importar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso);
    const auto registros = Registros(tregChuvas2, QStringLiteral("Chuvas2"));
    ASSERT_EQ(registros.size(), 1u);
    const auto &c = Como<TBChuvas2>(registros[0]);
    EXPECT_EQ(c.Data, Dia(1, 1, 2004));
    EXPECT_EQ(c.TipoMedicaoChuvas, 2);
    EXPECT_EQ(HoraParaQTime(c.Hora1), QTime(7, 0));
    EXPECT_EQ(HoraParaQTime(c.Hora2), QTime(17, 0));
    struct TDia {
        int dia;
        double primeira, segunda;
        int status1, status2;
    };
    for (const TDia &d : {TDia{1, 5, 7, 1, 1}, TDia{2, 3, NULO_REAL, NULO_INT, NULO_INT},
                          TDia{3, NULO_REAL, NULO_REAL, 4, 4}, TDia{4, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT}}) {
        SCOPED_TRACE(d.dia);
        EXPECT_EQ(c.GetChuva(1, d.dia), d.primeira);
        EXPECT_EQ(c.GetChuva(2, d.dia), d.segunda);
        EXPECT_EQ(c.GetChuvaStatus(1, d.dia), d.status1);
        EXPECT_EQ(c.GetChuvaStatus(2, d.dia), d.status2);
    }
}

// Horário: each row goes to its own hour (13:59:59.99 is hour 14); a day
// without the row of one hour leaves only that hour null, and the next day's
// first row starts the next record.
TEST_P(ImportacaoExcel, HorarioRowsArePlacedByTheirOwnStationDayAndHour)
{
    QList<TLinha> linhas;
    for (int h = 0; h < 24; ++h) {
        if (h == 5)
            continue;  // the missing hour
        const double quando = h == 14 ? DiaHora(25, 3, 2005, 13, 59, 59.99) : DiaHora(25, 3, 2005, h);
        linhas.append({ESTACAO, quando, 100 + h, h % 4});
    }
    linhas.append({ESTACAO, DiaHora(26, 3, 2005, 0), 200, 1});
    linhas.append({ESTACAO, DiaHora(26, 3, 2005, 1), 201, QVariant()});
    linhas.append({OUTRA_ESTACAO, DiaHora(26, 3, 2005, 1), 301, 1});
    TPedidoImportacao pedido = Pedido(Planilha(QStringLiteral("Horario.xlsx"), linhas), tregCotas24);
    pedido.Horario = true;
    pedido.TipoMedicao = 1;
    const TResultado r = Importar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    EXPECT_EQ(r.lidas, 26);
    const auto registros = Registros(tregCotas24, QStringLiteral("Cotas24"));
    ASSERT_EQ(registros.size(), 3u);
    const auto &d25 = Como<TBCotas24>(registros[0]);
    EXPECT_EQ(d25.EstacaoCodigo, ESTACAO);
    EXPECT_EQ(d25.Data, Dia(25, 3, 2005));
    EXPECT_EQ(d25.TipoMedicaoCotas, 1);
    EXPECT_EQ(d25.Importado, AREA_IMPORTADO);
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(d25.GetCota(h), h == 5 ? NULO_REAL : 100 + h);
        EXPECT_EQ(d25.GetCotaStatus(h), h == 5 ? NULO_INT : h % 4);
    }
    const auto &d26 = Como<TBCotas24>(registros[1]);
    EXPECT_EQ(d26.Data, Dia(26, 3, 2005));
    EXPECT_EQ(d26.GetCota(0), 200);
    EXPECT_EQ(d26.GetCota(1), 201);
    EXPECT_EQ(d26.GetCotaStatus(1), NULO_INT);
    EXPECT_EQ(d26.GetCota(2), NULO_REAL);
    const auto &outra = Como<TBCotas24>(registros[2]);
    EXPECT_EQ(outra.EstacaoCodigo, OUTRA_ESTACAO);
    EXPECT_EQ(outra.GetCota(1), 301);
}

// The hourly kinds of rainfall and discharge keep the hours where the rows put them.
TEST_P(ImportacaoExcel, HorarioOfRainfallAndDischarge)
{
    const QString arquivo = Planilha(QStringLiteral("Horas.xlsx"), {{ESTACAO, DiaHora(1, 6, 2010, 0), 1.5, 1},
                                                                   {ESTACAO, DiaHora(1, 6, 2010, 23), 23.5, 2}});
    for (const TTipoRegistro tipo : {tregChuvas24, tregVazoes24}) {
        SCOPED_TRACE(tipo);
        TPedidoImportacao pedido = Pedido(arquivo, tipo);
        pedido.Horario = true;
        const TResultado r = Importar(pedido);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso);
        const auto registros = Registros(tipo, tipo == tregChuvas24 ? QStringLiteral("Chuvas24") : QStringLiteral("Vazoes24"));
        ASSERT_EQ(registros.size(), 1u);
        if (tipo == tregChuvas24) {
            const auto &c = Como<TBChuvas24>(registros[0]);
            EXPECT_EQ(c.GetChuva(0), 1.5);
            EXPECT_EQ(c.GetChuva(23), 23.5);
            EXPECT_EQ(c.GetChuvaStatus(23), 2);
            EXPECT_EQ(c.GetChuva(12), NULO_REAL);
        } else {
            // Discharge hours are stored from position 1.
            const auto &v = Como<TBVazoes24>(registros[0]);
            EXPECT_EQ(v.GetVazao(1), 1.5);
            EXPECT_EQ(v.GetVazao(24), 23.5);
            EXPECT_EQ(v.GetVazaoStatus(24), 2);
        }
    }
}

// A text in column C stops the import at that row and undoes the whole
// file: the month before it is not stored either, so that the file put right
// imports whole, once. The log names the row, the column and the cause.
TEST_P(ImportacaoExcel, ATextInAValueColumnUndoesTheWholeFile)
{
    const QString arquivo = Planilha(QStringLiteral("Texto.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1},
                                                                   {ESTACAO, Dia(2, 1, 2004), 2, 1},
                                                                   {ESTACAO, Dia(1, 2, 2004), 3, 1},
                                                                   {ESTACAO, Dia(2, 2, 2004), QStringLiteral("abc"), 1},
                                                                   {ESTACAO, Dia(3, 2, 2004), 5, 1}});
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_EQ(r.lidas, 3);
    EXPECT_EQ(r.processadas, 0);
    EXPECT_EQ(r.gravados, 0);
    const QString linha = QStringLiteral("Linha 4, coluna C: 'abc' não é um valor real válido.");
    EXPECT_EQ(r.falha, linha);
    EsperarLog(r, {linha, LINHA_IMPORTACAO_DESFEITA});
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
}

// A value beyond single precision is refused by the storage with the data
// dictionary's message: the reading ends at its record and the whole file is
// undone, the months before it too (the log says so).
TEST_P(ImportacaoExcel, AValueBeyondSinglePrecisionIsRefusedWithTheDictionarysMessage)
{
    for (const double v : {1e39, -1e39}) {
        SCOPED_TRACE(v);
        m_banco->Executar(QStringLiteral("DELETE FROM Cotas"));
        const QString arquivo = Planilha(QStringLiteral("Grande.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1},
                                                                        {ESTACAO, Dia(1, 2, 2004), 2, 1},
                                                                        {ESTACAO, Dia(2, 2, 2004), v, 1},
                                                                        {ESTACAO, Dia(1, 3, 2004), 3, 1}});
        const TResultado r = Importar(Pedido(arquivo, tregCotas));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.gravados, 0);
        const QString linha = QStringLiteral("Linhas 2 a 3: o registro da estação 12300000 de 02/2004 não foi gravado: "
                                             "O dado \"Cota 02\" deve ser um valor numérico entre -999999 e 999999.");
        EXPECT_EQ(r.falha, linha);
        EsperarLog(r, {linha, LINHA_IMPORTACAO_DESFEITA});
        EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
    }
}

// Cells that cannot be read end the reading with their row, column and cause.
TEST_P(ImportacaoExcel, CellsThatCannotBeReadAreNamedInTheLog)
{
    struct TCaso {
        const char *nome;
        TLinha linha;
        QString log;
    };
    const QList<TCaso> casos = {
        {"a station code with a fraction", {12300000.5, Dia(1, 1, 2004), 1},
         QStringLiteral("Linha 2, coluna A: o código da estação 12300000.5 não é um número inteiro.")},
        {"a station code that is a text", {QStringLiteral("Posto 1"), Dia(1, 1, 2004), 1},
         QStringLiteral("Linha 2, coluna A: 'Posto 1' não é um valor inteiro válido.")},
        {"an empty date", {ESTACAO, QVariant(), 1}, QStringLiteral("Linha 2, coluna B: a data está vazia.")},
        {"a date as a text of no certain order", {ESTACAO, QStringLiteral("01/02/2004"), 1},
         QStringLiteral("Linha 2, coluna B: a célula tem a data \"01/02/2004\", que pode ser 1 de fevereiro de 2004 "
                        "ou 2 de janeiro de 2004, e as outras datas da coluna não dizem se o dia vem antes do mês; "
                        "escreva as datas como texto aaaa-mm-dd (1850-03-01).")},
        {"a text that is no date", {ESTACAO, QStringLiteral("ontem"), 1},
         QStringLiteral("Linha 2, coluna B: a célula deve ter uma data do Excel ou um texto aaaa-mm-dd, não "
                        "\"ontem\".")},
        {"a date text of a day that never was", {ESTACAO, QStringLiteral("1900-02-29"), 1},
         QStringLiteral("Linha 2, coluna B: a célula tem a data \"1900-02-29\", que não existe.")},
        {"a status with a fraction", {ESTACAO, Dia(2, 1, 2004), 1, 1.5},
         QStringLiteral("Linha 2, coluna D: o status 1.5 não é um número inteiro.")},
        {"a status that is a text", {ESTACAO, Dia(2, 1, 2004), 1, QStringLiteral("bom")},
         QStringLiteral("Linha 2, coluna D: 'bom' não é um valor inteiro válido.")},
    };
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const QString arquivo =
            Planilha(QStringLiteral("Celula%1.xlsx").arg(i), {{ESTACAO, Dia(1, 1, 2004), 7, 1}, casos[i].linha});
        const TResultado r = Importar(Pedido(arquivo, tregCotas));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.falha, casos[i].log);
        EsperarLog(r, {casos[i].log, LINHA_IMPORTACAO_DESFEITA});
    }
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
}

// An empty first row: the daily layouts take it as read into an empty record
// and say so; Horário reads nothing and ends well. A station code 0 ends the
// sheet as an empty cell does.
TEST_P(ImportacaoExcel, AnEmptyFirstRowStoresNothing)
{
    const QString vazia = Planilha(QStringLiteral("Vazia.xlsx"), {{QVariant(), Dia(1, 1, 2004), 1, 1},
                                                                 {ESTACAO, Dia(1, 1, 2004), 1, 1}});
    const QString zero = Planilha(QStringLiteral("Zero.xlsx"), {{0, Dia(1, 1, 2004), 1, 1}});
    for (const QString &arquivo : {vazia, zero}) {
        SCOPED_TRACE(arquivo.toStdString());
        TPedidoImportacao diario = Pedido(arquivo, tregCotas);
        const TResultado r = Importar(diario);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.lidas, 1);
        EXPECT_EQ(r.processadas, 0);
        EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
        EsperarLog(r, {QStringLiteral(
                           "Linha 1, coluna A: a primeira linha não tem o código de uma estação; nada foi importado."),
                       LINHA_IMPORTACAO_DESFEITA});

        TPedidoImportacao horario = Pedido(arquivo, tregCotas24);
        horario.Horario = true;
        const TResultado h = Importar(horario);
        ASSERT_TRUE(h.erro.isEmpty()) << h.erro.toStdString();
        EXPECT_EQ(h.lidas, 0);
        EXPECT_EQ(h.mensagem, QStringLiteral("Importação concluída com sucesso !!!"));
        EsperarLog(h, {});
    }
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas24")).toInt(), 0);
}

// A user who may only read is refused before anything is written, with the
// message the windows show; no log is made.
TEST_P(ImportacaoExcel, AReaderMayNotImport)
{
    const TVerificadorInstalado verificador;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    const QString arquivo = Planilha(QStringLiteral("Direitos.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1}});
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    EXPECT_EQ(r.erro, MENSAGEM_SEM_PERMISSAO);
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
    EXPECT_EQ(QDir(m_pasta.path()).entryList({QStringLiteral("*.txt")}), QStringList());
}

// A stop asked for ends the reading before the next row; the log says so.
TEST_P(ImportacaoExcel, AStopEndsTheReadingWithItsLine)
{
    const QString arquivo = Planilha(QStringLiteral("Parada.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1}});
    const TResultado r = Importar(Pedido(arquivo, tregCotas), true);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.interrompida);
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, MENSAGEM_IMPORTACAO_INTERROMPIDA);
    EsperarLog(r, {QStringLiteral("Linha 1: importação interrompida pelo usuário."), LINHA_IMPORTACAO_DESFEITA});
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
}

// The same rows written by openpyxl (.xlsx, dates as date cells) and by xlwt
// (.xls) import into the same records.
TEST_P(ImportacaoExcel, WorkbooksOfIndependentWritersInBothFormats)
{
    const QJsonArray linhas = QJsonDocument::fromJson(R"([
        [12300000, {"data": "2004-01-01T00:00:00"}, 1.25, 1],
        [12300000, {"data": "2004-01-02T00:00:00"}, "2,5", null],
        [45600000, {"data": "2004-01-02T00:00:00"}, 3, 3]
    ])").array();
    const QString xlsx = m_pasta.filePath(QStringLiteral("openpyxl.xlsx"));
    const QString xls = m_pasta.filePath(QStringLiteral("xlwt.xls"));
    const QString erro = GravarPlanilhasIndependentes(linhas, xlsx, xls);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    for (const QString &arquivo : {xlsx, xls}) {
        SCOPED_TRACE(arquivo.toStdString());
        const TResultado r = Importar(Pedido(arquivo, tregChuvas));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
        EXPECT_EQ(r.gravados, 2);
    }
    const auto registros = Registros(tregChuvas, QStringLiteral("Chuvas"));
    ASSERT_EQ(registros.size(), 4u);
    for (size_t i = 0; i < 4; i += 2) {
        SCOPED_TRACE(i);
        const auto &c = Como<TBChuvas>(registros[i]);
        EXPECT_EQ(c.EstacaoCodigo, ESTACAO);
        EXPECT_EQ(c.Data, Dia(1, 1, 2004));
        EXPECT_EQ(c.GetChuva(1), 1.25);
        EXPECT_EQ(c.GetChuva(2), 2.5);
        EXPECT_EQ(c.GetChuvaStatus(2), STATUS_REAL);
        EXPECT_EQ(Como<TBChuvas>(registros[i + 1]).GetChuvaStatus(2), 3);
    }
}

// An hour cell just below the hour, written by openpyxl as a date cell.
TEST_P(ImportacaoExcel, AnHourJustBelowTheHourFromAnIndependentWriter)
{
    const QJsonArray linhas = QJsonDocument::fromJson(R"([
        [12300000, {"data": "2005-03-25T13:59:59.990000"}, 14, 1],
        [12300000, {"data": "2005-03-25T23:59:59.990000"}, 24, 1]
    ])").array();
    const TResultado r = ImportarEscritas(linhas, QStringLiteral("horas.xlsx"), tregCotas24, true);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    // 23:59:59.99 is the next day's hour 0, its day's hour 23 left empty.
    const auto registros = Registros(tregCotas24, QStringLiteral("Cotas24"));
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(Como<TBCotas24>(registros[0]).Data, Dia(25, 3, 2005));
    EXPECT_EQ(Como<TBCotas24>(registros[0]).GetCota(14), 14);
    EXPECT_EQ(Como<TBCotas24>(registros[0]).GetCota(23), NULO_REAL);
    EXPECT_EQ(Como<TBCotas24>(registros[1]).Data, Dia(26, 3, 2005));
    EXPECT_EQ(Como<TBCotas24>(registros[1]).GetCota(0), 24);
}

// Days before 1900 that another program wrote as date cells: openpyxl (as
// LibreOffice does) writes a negative serial, counted back from 30 December
// 1899, which Excel never writes, and names itself as the workbook's creator. Each day and hour comes back as written,
// in both layouts; serial 0, which writers take for different days (openpyxl
// writes both 30 and 31 December 1899 so), is refused by its cell.
TEST_P(ImportacaoExcel, DatesOf1850FromAnIndependentWriterComeBackOnTheirDays)
{
    const QJsonArray diarias = QJsonDocument::fromJson(R"([
        [12300000, {"data": "1850-01-01T00:00:00"}, 1, 1],
        [12300000, {"data": "1850-01-31T00:00:00"}, 31, 1],
        [12300000, {"data": "1850-02-01T00:00:00"}, 2, 1],
        [12300000, {"data": "1899-12-29T00:00:00"}, 29, 1],
        [12300000, {"data": "1900-01-01T00:00:00"}, 19, 1]
    ])").array();
    const TResultado r = ImportarEscritas(diarias, QStringLiteral("1850.xlsx"), tregCotas);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    const auto registros = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(registros.size(), 4u);
    const struct {
        double mes;
        QList<int> dias;  // the days holding their own number (1900's 1 January holds 19)
    } meses[] = {{Dia(1, 1, 1850), {1, 31}}, {Dia(1, 2, 1850), {1}}, {Dia(1, 12, 1899), {29}}, {Dia(1, 1, 1900), {1}}};
    for (size_t i = 0; i < registros.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &c = Como<TBCotas>(registros[i]);
        EXPECT_EQ(c.Data, meses[i].mes);
        for (int d = 1; d <= 31; ++d) {
            const bool escrito = meses[i].dias.contains(d);
            const double esperado = !escrito ? NULO_REAL : i == 1 ? 2 : i == 3 ? 19 : d;
            EXPECT_EQ(c.GetCota(d), esperado) << "day " << d;
        }
    }

    const QJsonArray horarias = QJsonDocument::fromJson(R"([
        [12300000, {"data": "1850-01-01T06:00:00"}, 6, 1],
        [12300000, {"data": "1850-01-01T23:00:00"}, 23, 1],
        [12300000, {"data": "1850-01-02T00:00:00"}, 24, 1],
        [12300000, {"data": "1899-12-29T18:00:00"}, 18, 1]
    ])").array();
    const TResultado h = ImportarEscritas(horarias, QStringLiteral("1850h.xlsx"), tregCotas24, true);
    ASSERT_TRUE(h.erro.isEmpty()) << h.erro.toStdString();
    EXPECT_TRUE(h.sucesso) << h.falha.toStdString();
    const auto dias = Registros(tregCotas24, QStringLiteral("Cotas24"));
    ASSERT_EQ(dias.size(), 3u);
    const struct {
        double dia;
        QList<int> horas;
        QList<double> valores;
    } esperados[] = {{Dia(1, 1, 1850), {6, 23}, {6, 23}}, {Dia(2, 1, 1850), {0}, {24}}, {Dia(29, 12, 1899), {18}, {18}}};
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &c = Como<TBCotas24>(dias[i]);
        EXPECT_EQ(c.Data, esperados[i].dia);
        for (int hora = 0; hora < 24; ++hora) {
            const qsizetype k = esperados[i].horas.indexOf(hora);
            EXPECT_EQ(c.GetCota(hora), k < 0 ? NULO_REAL : esperados[i].valores[k]) << "hour " << hora;
        }
    }

    for (const char *dia : {"1899-12-30T00:00:00", "1899-12-31T00:00:00"}) {
        SCOPED_TRACE(dia);
        const QJsonArray linhas{QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1("2004-01-01T00:00:00")}}, 1, 1},
                                QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1(dia)}}, 2, 1}};
        const TResultado z = ImportarEscritas(linhas, QStringLiteral("zero.xlsx"), tregChuvas);
        ASSERT_TRUE(z.erro.isEmpty()) << z.erro.toStdString();
        EXPECT_FALSE(z.sucesso);
        EXPECT_EQ(z.falha, QStringLiteral("Linha 2, coluna B: a data de número de série 0 não indica um dia certo (o "
                                          "Excel a mostra como 0 de janeiro de 1900, outros programas como 30/12/1899); "
                                          "escreva os dias anteriores a 1900 como texto aaaa-mm-dd (1850-03-01)."));
    }
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Chuvas")).toInt(), 0);
}

// The same days in an .xls: FreeXL gives every date cell up to 1 January
// 1900 as that day, so the first such cell is refused by its address and
// nothing of the file is stored; the days from 1 March 1900 come back as
// written (those before it are not certain in an .xls that, as xlwt's, does
// not name its writer: ContagemSerialExcelTest.cpp).
TEST_P(ImportacaoExcel, AnXlsDateOfJanuary1900OrBeforeIsRefusedByItsCell)
{
    for (const char *dia : {"1850-01-01T00:00:00", "1899-12-30T00:00:00", "1900-01-01T00:00:00"}) {
        SCOPED_TRACE(dia);
        const QJsonArray linhas{
            QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1("2004-01-01T00:00:00")}}, 1, 1},
            QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1(dia)}}, 2, 1}};
        const TResultado r = ImportarEscritas(linhas, QStringLiteral("antigas.xls"), tregChuvas);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.falha, QStringLiteral("Linha 2, coluna B: a data 01/01/1900 de uma planilha .xls pode ser esse dia "
                                          "ou um dia anterior, que a leitura de arquivos .xls não distingue; salve a "
                                          "planilha como .xlsx e importe-a de novo, ou escreva os dias anteriores a "
                                          "1900 como texto aaaa-mm-dd (1850-03-01)."));
    }
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Chuvas")).toInt(), 0);

    const QJsonArray depois{
        QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1("1900-03-01T00:00:00")}}, 2, 1},
        QJsonArray{ESTACAO, QJsonObject{{QStringLiteral("data"), QString::fromLatin1("1900-04-02T00:00:00")}}, 3, 1}};
    const TResultado r = ImportarEscritas(depois, QStringLiteral("depois.xls"), tregChuvas);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    const auto registros = Registros(tregChuvas, QStringLiteral("Chuvas"));
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(Como<TBChuvas>(registros[0]).Data, Dia(1, 3, 1900));
    EXPECT_EQ(Como<TBChuvas>(registros[0]).GetChuva(1), 2);
    EXPECT_EQ(Como<TBChuvas>(registros[1]).Data, Dia(1, 4, 1900));
    EXPECT_EQ(Como<TBChuvas>(registros[1]).GetChuva(2), 3);
}

// Refused before anything is written: a layout the kind cannot take, a
// workbook that cannot be read.
TEST_P(ImportacaoExcel, RefusedBeforeAnythingIsWritten)
{
    const QString arquivo = Planilha(QStringLiteral("Recusa.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1}});
    TPedidoImportacao horarioDeCotas = Pedido(arquivo, tregCotas);
    horarioDeCotas.Horario = true;
    const TResultado r = Importar(horarioDeCotas);
    EXPECT_EQ(r.erro, QStringLiteral("Registros de \"Cotas\" não podem ser importados neste formato de planilha."));

    const QString texto = m_pasta.filePath(QStringLiteral("texto.xlsx"));
    ASSERT_TRUE(GravarBytes(texto, "12300000;01/01/2004;1\n"));
    const TResultado t = Importar(Pedido(texto, tregCotas));
    EXPECT_TRUE(t.erro.contains(QStringLiteral("não é uma planilha do Excel"))) << t.erro.toStdString();
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
    EXPECT_EQ(QDir(m_pasta.path()).entryList({QStringLiteral("*.txt")}), QStringList());
}

// A record the database fails to store ends the reading; the log names its
// rows, and the file is undone.
TEST_F(ImportacaoExcelSQLite, AFailedSaveIsNamedInTheLog)
{
    const QString arquivo = Planilha(QStringLiteral("Gravar.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1},
                                                                    {ESTACAO, Dia(2, 1, 2004), 2, 1},
                                                                    {ESTACAO, Dia(1, 2, 2004), 3, 1}});
    m_banco->Executar(QStringLiteral("CREATE TRIGGER Recusa BEFORE INSERT ON Cotas BEGIN "
                                     "SELECT RAISE(ABORT, 'recusado pelo teste'); END"));
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.lidas, 2);
    EXPECT_EQ(r.processadas, 0);
    EXPECT_TRUE(r.falha.startsWith(
        QStringLiteral("Linhas 1 a 2: o registro da estação 12300000 de 01/2004 não foi gravado: ")))
        << r.falha.toStdString();
    EXPECT_TRUE(r.falha.contains(QStringLiteral("recusado pelo teste"))) << r.falha.toStdString();
    EsperarLog(r, {r.falha, LINHA_IMPORTACAO_DESFEITA});
}

// A sheet damaged after its first rows: the file is undone, the records
// complete before the damage too, and the log names the row where the reading
// stopped and says that nothing stays.
TEST_F(ImportacaoExcelSQLite, ASheetDamagedAfterItsFirstRows)
{
    const QByteArray linhas = "<row r=\"1\"><c><v>12300000</v></c><c><v>38000</v></c><c><v>1</v></c></row>"
                              "<row r=\"2\"><c><v>12300000</v></c><c><v>38100</v></c><c><v>2</v></c></row>"
                              "<row r=\"3\"><c><v>12300000</v></c><c><v>38101</v></c><c><v>3</v></c></row>"
                              "<row r=\"2\"><c><v>12300000</v></c></row>";
    const QString arquivo = m_pasta.filePath(QStringLiteral("Danificada.xlsx"));
    ASSERT_TRUE(GravarBytes(arquivo, ZipArmazenado(PacoteMinimo(linhas))));
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.gravados, 0);
    EXPECT_EQ(r.lidas, 3);
    EXPECT_EQ(r.processadas, 0);
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.falha.startsWith(QStringLiteral("Linha 4: O arquivo \"") + arquivo)) << r.falha.toStdString();
    EXPECT_TRUE(r.falha.endsWith(QStringLiteral("a linha 2 da planilha vem depois da linha 3."))) << r.falha.toStdString();
    EsperarLog(r, {r.falha, LINHA_IMPORTACAO_DESFEITA});
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
}

// Rows handed out as they are, for the import's opener.
class TLeitorFixo : public TLeitorPlanilha {
public:
    explicit TLeitorFixo(QList<TLinhaPlanilha> linhas) : m_linhas(std::move(linhas)) {}
    bool ProximaLinha(TLinhaPlanilha &linha) override
    {
        if (m_proxima >= m_linhas.size())
            return false;
        linha = m_linhas.at(m_proxima++);
        return true;
    }
    int Progresso() const override { return m_linhas.isEmpty() ? 1000 : int(m_proxima * 1000 / m_linhas.size()); }
    QString NomeFolha() const override { return QStringLiteral("Fixa"); }

private:
    QList<TLinhaPlanilha> m_linhas;
    qsizetype m_proxima = 0;
};

// The import reads the rows of the reader its opener gives for the
// request's file (by default AbrirPlanilha, which refuses this file): one
// row of a station gives one record.
TEST_F(ImportacaoExcelSQLite, TheRowsAreThoseOfTheReaderItsOpenerGives)
{
    const QString arquivo = m_pasta.filePath(QStringLiteral("texto.xlsx"));
    ASSERT_TRUE(GravarBytes(arquivo, "12300000;01/01/2004;1\n"));
    const TAcompanhamento acompanhamento;
    EXPECT_THROW(TImportarThread(Pedido(arquivo, tregCotas)).AbrirLeitor(arquivo, acompanhamento), ELeitorPlanilha);

    auto aberto = std::make_shared<QString>();
    const auto celula = [](TTipoCelula tipo, double numero) {
        TCelulaPlanilha c;
        c.Tipo = tipo;
        c.Numero = numero;
        return c;
    };
    TLinhaPlanilha linha;
    linha.Numero = 1;
    linha.Celulas = {{0, celula(TTipoCelula::Numero, ESTACAO)},
                     {1, celula(TTipoCelula::Data, Dia(3, 1, 2004))},
                     {2, celula(TTipoCelula::Numero, 7.5)},
                     {3, celula(TTipoCelula::Numero, 1)}};
    const TResultado r = Importar(Pedido(arquivo, tregCotas), false, [aberto, linha](const QString &a) {
        *aberto = a;
        return std::unique_ptr<TLeitorPlanilha>(new TLeitorFixo({linha}));
    });
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(*aberto, arquivo);
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    EXPECT_EQ(r.lidas, 1);
    EXPECT_EQ(r.gravados, 1);
    const auto registros = Registros(tregCotas, QStringLiteral("Cotas"));
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(Como<TBCotas>(registros.front()).EstacaoCodigo, ESTACAO);
    EXPECT_EQ(Como<TBCotas>(registros.front()).GetCota(3), 7.5);
    EXPECT_EQ(Como<TBCotas>(registros.front()).GetCotaStatus(3), 1);
}

// The log's name and lines, with a fixed clock: beside the workbook, a file
// of the same name made anew.
TEST_F(ImportacaoExcelSQLite, TheLogsNameAndLines)
{
    const QString arquivo = Planilha(QStringLiteral("Cotas Posto.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1}});
    const QString log = m_pasta.filePath(QStringLiteral("Cotas Posto_13-12-2026 14302727.txt"));
    ASSERT_TRUE(GravarBytes(log, QByteArray(5000, 'x')));
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.log, log);
    EXPECT_EQ(LerBytes(log),
              QStringLiteral("********** Geração de arquivos de QualAgua 13-12-2026 14302727 **********\r\n \r\n").toUtf8());
    // Written beside its name and renamed over it whole: no temporary is left.
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".Cotas Posto")),
              QStringList());

    const QDateTime cedo(QDate(2005, 3, 4), QTime(7, 8, 9));
    EXPECT_EQ(CarimboLog(cedo), QStringLiteral("04-03-2005 07080909"));
    EXPECT_EQ(ArquivoLog(QStringLiteral("/dados/a.b.xlsx"), cedo), QStringLiteral("/dados/a.b_04-03-2005 07080909.txt"));
    EXPECT_EQ(ArquivoLog(QStringLiteral("/dados/planilha"), cedo), QStringLiteral("/dados/planilha_04-03-2005 07080909.txt"));
    EXPECT_EQ(AberturaLog(cedo), (QStringList{QStringLiteral("********** Geração de arquivos de QualAgua 04-03-2005 "
                                                             "07080909 **********"),
                                              QStringLiteral(" ")}));
}

// What killed runs left beside the workbook: the marked temporaries of its
// logs, whatever time their names carry, go with the next import, unless a
// live run holds one; the user's own files stay, however alike their names.
TEST_F(ImportacaoExcelSQLite, TheNextImportRemovesTheLogTemporariesOfKilledRuns)
{
    const QString arquivo = Planilha(QStringLiteral("Cotas Posto.xlsx"), {{ESTACAO, Dia(1, 1, 2004), 1, 1}});
    // The workbook's writer had the folder read on the sweep's thread: done
    // before the leftovers below are made (a temporary of another target is
    // left to that sweep, once in a run).
    AguardarVarreduraPastas();
    const auto temporario = [&](const char *log, const char *sorteio) {
        return QFileInfo(NomeTemporario(m_pasta.filePath(QString::fromUtf8(log)), QString::fromLatin1(sorteio)))
            .fileName();
    };
    const QStringList abandonados{temporario("Cotas Posto_01-02-2026 10203030.txt", "aB3dE9"),
                                  temporario("Cotas Posto_11-12-2026 23595959.txt", "Zz9Yy8")};
    const QStringList ficam{QStringLiteral(".Cotas Posto_01-02-2026 10203030.txt.backup"),
                            QStringLiteral(".Cotas Posto_01-02-2026 10203030.txt.aB3dE9"),
                            QStringLiteral(".Cotas Posto_01-02-2026 10203030.txt.tarvo-aB3dE9"),
                            temporario("Outra_01-02-2026 10203030.txt", "aB3dE9"),
                            temporario("Cotas Posto_01-02-2026 10203030.txt", "Vivo01")};
    for (const QString &f : abandonados + ficam)
        ASSERT_TRUE(GravarBytes(m_pasta.filePath(f), QByteArray(100, 'x')));
    // A run still at work holds its temporary's lock.
    const int vivo = TravarArquivoExclusivo(m_pasta.filePath(ficam.last()));
    ASSERT_GE(vivo, 0);
    const TResultado r = Importar(Pedido(arquivo, tregCotas));
    ::close(vivo);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QStringList pasta = QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : abandonados)
        EXPECT_FALSE(pasta.contains(f)) << f.toStdString();
    for (const QString &f : ficam)
        EXPECT_TRUE(pasta.contains(f)) << f.toStdString();
    EXPECT_TRUE(pasta.contains(QFileInfo(r.log).fileName()));
}

TEST(LayoutImportacao, TheFirstFlagSetWinsAndEachLayoutTakesItsKinds)
{
    TPedidoImportacao p;
    EXPECT_EQ(Layout(p), TLayoutImportacao::Diario);
    p.Mensal = true;
    EXPECT_EQ(Layout(p), TLayoutImportacao::Mensal);
    p.DuasLeiturasCota = true;
    EXPECT_EQ(Layout(p), TLayoutImportacao::DuasLeiturasCota);
    p.Horario = true;
    EXPECT_EQ(Layout(p), TLayoutImportacao::Horario);
    p.DuasLeiturasChuva = true;
    EXPECT_EQ(Layout(p), TLayoutImportacao::DuasLeiturasChuva);

    struct TCaso {
        TLayoutImportacao layout;
        QList<TTipoRegistro> tipos;
    };
    const QList<TCaso> casos = {
        {TLayoutImportacao::Diario, {tregCotas, tregVazoes, tregChuvas}},
        {TLayoutImportacao::Mensal, {tregCotas, tregVazoes, tregChuvas}},
        {TLayoutImportacao::Horario, {tregCotas24, tregChuvas24, tregVazoes24}},
        {TLayoutImportacao::DuasLeiturasCota, {tregCotas}},
        {TLayoutImportacao::DuasLeiturasChuva, {tregChuvas2}},
    };
    for (const TCaso &c : casos)
        for (const TTipoRegistro tipo : {tregCotas, tregCotas24, tregVazoes, tregChuvas, tregChuvas2, tregChuvas24,
                                         tregVazoes24, tregQualAgua, tregEstacao})
            EXPECT_EQ(LayoutAtende(tipo, c.layout), c.tipos.contains(tipo))
                << "layout " << int(c.layout) << ", kind " << tipo;
}

// The open database, its -wal or its -shm named as the workbook of each
// import (the column workbooks, a water-quality or Ondra-Ava sample sheet) is
// refused by name before anything opens it, at the window's check and in the
// import itself: nothing is stored, and the program keeps SQLite's locks and
// its -wal.
TEST_F(ImportacaoExcelSQLite, TheOpenDatabaseAndItsCompanionsAreNoWorkbook)
{
    const QString banco = m_banco->ArquivoSQLite();
    m_banco->Executar(QStringLiteral("UPDATE Versao SET Versao = Versao"));
    ASSERT_TRUE(QFileInfo::exists(banco + QStringLiteral("-shm")));
    const auto conferirTrava = [&] {
        EXPECT_EQ(DonoDaTrava(banco), TDonoTrava::EstePrograma);
        EXPECT_EQ(DonoDaTravaShm(banco), TDonoTrava::EstePrograma);
        EXPECT_EQ(OutroProgramaSQLite(banco, QStringLiteral("SELECT COUNT(*) FROM Cotas;")), QStringLiteral("0"));
        EXPECT_TRUE(QFileInfo::exists(banco + QStringLiteral("-wal")));
    };
    conferirTrava();
    for (const char *sufixo : {"", "-wal", "-shm"}) {
        const QString arquivo = banco + QLatin1String(sufixo);
        TOpcoesImportacao colunas;
        colunas.Dado = TDadoImportacao::Cota;
        colunas.Registro = TRegistroImportacao::Diario;
        colunas.Arquivo = arquivo;
        for (const TPedidoImportacao &pedido : {ImportarExcel::Pedido(colunas), PedidoQualAgua(arquivo)}) {
            SCOPED_TRACE((pedido.QualAgua ? "a sample sheet " : "a column workbook ") + arquivo.toStdString());
            const QString inicio = ConferirInicio(pedido);
            EXPECT_TRUE(inicio.startsWith(MENSAGEM_FORMATO_INVALIDO)) << inicio.toStdString();
            EXPECT_TRUE(inicio.contains(arquivo)) << inicio.toStdString();
            EXPECT_TRUE(inicio.contains(QStringLiteral("banco de dados aberto"))) << inicio.toStdString();
            conferirTrava();
            // The import ends with the refusal, which the window shows.
            const TResultado r = Importar(pedido);
            EXPECT_TRUE(r.erro.contains(arquivo)) << r.erro.toStdString();
            EXPECT_TRUE(r.erro.contains(QStringLiteral("banco de dados aberto"))) << r.erro.toStdString();
            EXPECT_LE(r.gravados, 0);
            conferirTrava();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, ImportacaoExcel,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
