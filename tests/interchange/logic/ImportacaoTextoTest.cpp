// The agency text import run as the window's worker runs it: the conversion
// into a fresh intermediate database, then the intermediate-database loop into
// the current database; Stop during the conversion; the cause of a failed
// setup or conversion; and a second run that finds nothing of the first.
#include "ConversorTextoTeste.h"
#include "ExportacaoTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "data/Recurso.h"
#include "data/DArmazenador.h"
#include "data/DConsulta.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <utility>
#include "common/TextoTeste.h"

namespace {

class ImportacaoTexto : public BancoExportacao {
protected:
    QString Texto(const QStringList &linhas, const QString &nome = S("agencia.txt"))
    {
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + '\n');
        return caminho;
    }
    // Stage months of station 100 in 2020, day 1 of each.
    QStringList Meses(int quantos)
    {
        QStringList linhas;
        for (int mes = 1; mes <= quantos; ++mes)
            linhas << Linhas::R05(100, (mes - 1) % 12 + 1, 2000 + (mes - 1) / 12, {QString::number(100 + mes)});
        return linhas;
    }
    int Importados()
    {
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
        return q.value(0).toInt();
    }
    void SetUp() override
    {
        BancoExportacao::SetUp();
        // The test's own thread: each signal is heard at once.
        QObject::connect(&m_conversao, &TAcompanhamentoConversao::EmConversao,
                         [this](bool m) { m_eventos << (m ? S("mostrar") : S("esconder")); });
        QObject::connect(&m_conversao, &TAcompanhamento::Progresso,
                         [this](int feitas, int linhas) { m_contadores << std::make_pair(linhas, feitas); });
        QObject::connect(&m_conversao, &TAcompanhamentoConversao::Falha, [this](const QString &c) { m_falhas << c; });
        QObject::connect(&m_conversao, &TAcompanhamentoConversao::ErrosGranulometria,
                         [this](const QStringList &l) { m_erros = l; });
    }
    TImportacaoTexto Run(const QString &texto)
    {
        TImportacaoTexto run;
        run.Texto = texto;
        run.Intermediario = Pasta(S("pelvorin.db"));
        run.Conversao = &m_conversao;
        return run;
    }
    TAcompanhamentoConversao m_conversao;
    QStringList m_eventos, m_falhas, m_erros;
    QList<std::pair<int, int>> m_contadores;  // (lines, processed)
};

TEST_F(ImportacaoTexto, ConvertsThenImportsIntoTheImportedArea)
{
    TAcompanhamentoGravado relator;
    Run(Texto(Meses(3))).Executar(relator);
    EXPECT_EQ(Importados(), 3);
    EXPECT_EQ(m_eventos, (QStringList{S("mostrar"), S("esconder")}));
    ASSERT_FALSE(m_contadores.isEmpty());
    EXPECT_EQ(m_contadores.last(), std::make_pair(3, 3));
    EXPECT_TRUE(m_falhas.isEmpty());
    EXPECT_TRUE(m_erros.isEmpty());
    EXPECT_TRUE(relator.Linhas().contains(S("3 registros de Cotas importados."))) << relator.Linhas().join('\n').toStdString();
    // The line names the user's file, never the program's intermediate one.
    EXPECT_TRUE(relator.Linhas().contains(Pasta(S("agencia.txt")) + S(" importado.")))
        << relator.Linhas().join('\n').toStdString();
    EXPECT_FALSE(relator.Linhas().join('\n').contains(S("pelvorin.db"))) << relator.Linhas().join('\n').toStdString();

    // A second file: the intermediate database holds only its own records.
    TAcompanhamentoGravado segundo;
    Run(Texto(Meses(1), S("outro.txt"))).Executar(segundo);
    EXPECT_TRUE(segundo.Linhas().contains(S("1 registro de Cotas importado."))) << segundo.Linhas().join('\n').toStdString();
    EXPECT_EQ(Importados(), 4);
}

// The sample file the README's first import names (exemplos/) goes into the
// empty database the program ships: three months of daily rainfall and three
// of daily stage of station 12345678, January to March 2024, each month's
// rainfall summary made from its days.
TEST_F(ImportacaoTexto, TheSampleFileImportsIntoANewDatabase)
{
    const QString exemplo = S(TARVO_SOURCE_DIR "/exemplos/chuvas-cotas-12345678.txt");
    ASSERT_TRUE(QFile::exists(exemplo)) << exemplo.toStdString();
    TAcompanhamentoGravado relator;
    Run(exemplo).Executar(relator);
    const QString memo = relator.Linhas().join('\n');
    EXPECT_FALSE(memo.contains(S("AVISO")) || memo.contains(S("ERRO"))) << memo.toStdString();
    EXPECT_TRUE(relator.Linhas().contains(S("3 registros de Chuvas importados."))) << memo.toStdString();
    EXPECT_TRUE(relator.Linhas().contains(S("3 registros de Cotas importados."))) << memo.toStdString();

    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT Total, Maxima, DiaMaxima, NumDiasDeChuva, Chuva29, Chuva30, Importado FROM Chuvas "
                         "WHERE EstacaoCodigo = 12345678 ORDER BY Data")));
    struct Mes {
        double total, maxima;
        int diaMaxima, diasDeChuva;
    };
    const Mes chuvas[] = {{48.4, 25.8, 17, 4}, {42.7, 40.1, 9, 2}, {0.8, 0.8, 21, 1}};
    for (const Mes &m : chuvas) {
        ASSERT_TRUE(q.next()) << "a month missing";
        EXPECT_NEAR(q.value(0).toDouble(), m.total, 1e-4);
        EXPECT_NEAR(q.value(1).toDouble(), m.maxima, 1e-4);
        EXPECT_EQ(q.value(2).toInt(), m.diaMaxima);
        EXPECT_EQ(q.value(3).toInt(), m.diasDeChuva);
        EXPECT_FALSE(q.value(4).isNull());
        EXPECT_EQ(q.value(5).isNull(), &m == &chuvas[1]);
        EXPECT_EQ(q.value(6).toInt(), AREA_IMPORTADO);
    }
    EXPECT_FALSE(q.next());
    ASSERT_TRUE(q.exec(S("SELECT Cota01, Cota29, Cota30, Cota31 FROM Cotas WHERE EstacaoCodigo = 12345678 "
                         "ORDER BY Data")));
    // Day d of month m reads 100 + 10 m + d; February 2024 has no day 30 or 31.
    for (int mes = 1; mes <= 3; ++mes) {
        ASSERT_TRUE(q.next()) << "a month missing";
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 100 + 10 * mes + 1);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100 + 10 * mes + 29);
        EXPECT_EQ(q.value(2).isNull(), mes == 2);
        EXPECT_EQ(q.value(3).isNull(), mes == 2);
    }
    EXPECT_FALSE(q.next());
}

// The station lines wait for the end of the conversion and go in the file's
// transaction, which opens only after the intermediate file is attached: the
// records are copied by one statement per batch, and the station arrives
// with its description and history.
TEST_F(ImportacaoTexto, StationLinesWaitForTheConversionAndTheRecordsGoByBatchCopy)
{
    QStringList linhas{Linhas::Inventario(4321, S("Ponte Nova"), S("2"), S("SP")),
                       Linhas::Descricao(4321, S("Margem esquerda")),
                       Linhas::Historico(4321, S("01022003"), S("001"), S("Instalada"))};
    linhas << Meses(3) << S("99");
    TImportacaoTexto run = Run(Texto(linhas));
    TAcompanhamentoGravado relator;
    run.Executar(relator);
    const QString memo = relator.Linhas().join('\n');
    EXPECT_FALSE(memo.contains(S("AVISO")) || memo.contains(S("ERRO"))) << memo.toStdString();
    EXPECT_EQ(Importados(), 3);
    EXPECT_EQ(run.Copiados.PorComando, 3) << memo.toStdString();
    EXPECT_EQ(run.Copiados.PorLinha, 0);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.prepare(S("SELECT Nome, Descricao, Historico, Importado FROM Estacao WHERE Codigo = ?")));
    q.addBindValue(4321);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), S("Ponte Nova"));
    EXPECT_TRUE(q.value(1).toString().startsWith(S("Margem esquerda"))) << q.value(1).toString().toStdString();
    EXPECT_TRUE(q.value(2).toString().contains(S("02/01/2003\rInstalada"))) << q.value(2).toString().toStdString();
    EXPECT_EQ(q.value(3).toInt(), AREA_IMPORTADO);
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(Banco()->EmTransacao());
}

// The stations the inventory lines add are counted in the memo as the
// records of the kind: two new ones, and none for a station already held.
TEST_F(ImportacaoTexto, TheMemoCountsTheStationsTheFileAdded)
{
    const QStringList linhas{Linhas::Inventario(4321, S("Ponte Nova"), S("2"), S("SP")),
                             Linhas::Inventario(4322, S("Ponte Velha"), S("1"), S("SP")), S("99")};
    TAcompanhamentoGravado relator;
    Run(Texto(linhas)).Executar(relator);
    QStringList memo = relator.Linhas();
    EXPECT_TRUE(memo.contains(S("2 registros de Estação importados."))) << memo.join('\n').toStdString();
    EXPECT_FALSE(memo.contains(S("0 registros de Estação importados."))) << memo.join('\n').toStdString();

    // The same stations again, and one more: only the new one counts.
    TAcompanhamentoGravado segundo;
    Run(Texto(QStringList{linhas[0], linhas[1], Linhas::Inventario(4323, S("Barra"), S("1"), S("SP")), S("99")},
              S("outro.txt")))
        .Executar(segundo);
    memo = segundo.Linhas();
    EXPECT_TRUE(memo.contains(S("1 registro de Estação importado."))) << memo.join('\n').toStdString();
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Estacao WHERE Codigo IN (4321, 4322, 4323)")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST_F(ImportacaoTexto, StopDuringTheConversionImportsNothing)
{
    // The stop is asked on the run's feedback, as the window's Stop does.
    TAcompanhamento relator;
    QObject::connect(&m_conversao, &TAcompanhamento::Progresso, [&](int feitas, int) {
        if (feitas >= 1)
            relator.PedirParada();
    });
    // The station line read before the stop is not written either.
    Run(Texto(QStringList{Linhas::Inventario(4321, S("Ponte Nova"), S("2"), S("SP"))} + Meses(50))).Executar(relator);
    const QStringList linhas = relator.Linhas();
    EXPECT_LT(m_contadores.last().second, 50);
    EXPECT_EQ(Importados(), 0);
    EXPECT_EQ(Contar(*Banco(), S("Estacao")), 0);
    EXPECT_TRUE(linhas.filter(S("Importanto")).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_TRUE(m_falhas.isEmpty());
}

// Stop during the conversion, while the records are stored, during the
// recomputations, or once the file is called imported: before the commit
// nothing of the file stays (its station line neither) and the memo's last
// line says so; after it everything stays and the run is whole.
TEST_F(ImportacaoTexto, StopAtEachStepSaysExactlyWhatWasStored)
{
    const QString texto =
        Texto(QStringList{Linhas::Inventario(4321, S("Ponte Nova"), S("2"), S("SP"))} + Meses(5) + QStringList{S("99")});
    const QString desfeita =
        TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(texto, S("Operação interrompida pelo usuário.")));
    const struct {
        const char *nome;
        QString linha;  // the memo line the stop comes with; none: the conversion's 3rd line
        QString ultima;
        bool gravado;
    } casos[] = {
        {"convertendo", QString(), TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(texto)), false},
        {"gravando", S("Importanto registros de Cotas..."), desfeita, false},
        {"recalculando", S("Atualizando dados de Cotas Horárias..."), desfeita, false},
        {"depois de gravar", texto + S(" importado."), texto + S(" importado."), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("DELETE FROM Cotas")));
        ASSERT_TRUE(q.exec(S("DELETE FROM Estacao")));
        TAcompanhamentoGravado relator;
        if (!c.linha.isEmpty())
            relator.PararNaLinha(c.linha);
        const QMetaObject::Connection parada = QObject::connect(&m_conversao, &TAcompanhamento::Progresso, [&](int feitas, int) {
            if (c.linha.isEmpty() && feitas >= 3)
                relator.PedirParada();
        });
        Run(texto).Executar(relator);
        QObject::disconnect(parada);
        const QStringList memo = relator.Linhas();
        ASSERT_FALSE(memo.isEmpty());
        EXPECT_EQ(memo.last(), c.ultima) << memo.join('\n').toStdString();
        EXPECT_EQ(memo.contains(texto + S(" importado.")), c.gravado) << memo.join('\n').toStdString();
        EXPECT_EQ(relator.Concluido(), c.gravado);
        EXPECT_EQ(Importados(), c.gravado ? 5 : 0);
        EXPECT_EQ(Contar(*Banco(), S("Estacao")), c.gravado ? 1 : 0);
        EXPECT_FALSE(Banco()->EmTransacao());
    }
}

TEST_F(ImportacaoTexto, CountersGoToTheWindowInStepsEndingAtTheLastLine)
{
    // 1,000 lines: the counters go at the start, then in steps of 5 lines
    // (1/200 of the file), and the last position always goes.
    QStringList linhas = Meses(999);
    linhas << S("99");
    TAcompanhamentoGravado relator;
    Run(Texto(linhas)).Executar(relator);
    const QList<std::pair<int, int>> chamadas = m_contadores;
    ASSERT_FALSE(chamadas.isEmpty());
    EXPECT_EQ(chamadas.first(), std::make_pair(1000, 0));
    // The loop stops at record 99: 999 lines processed is the last position.
    EXPECT_EQ(chamadas.last(), std::make_pair(1000, 999));
    EXPECT_LE(chamadas.size(), 202);
    EXPECT_GE(chamadas.size(), 190);
    for (qsizetype i = 1; i < chamadas.size(); ++i) {
        EXPECT_EQ(chamadas[i].first, 1000);
        EXPECT_GT(chamadas[i].second, chamadas[i - 1].second);
        EXPECT_LE(chamadas[i].second - chamadas[i - 1].second, 5);
    }
    EXPECT_EQ(Importados(), 999);
}

TEST_F(ImportacaoTexto, AMissingFileGivesTheCauseAndImportsNothing)
{
    TAcompanhamentoGravado relator;
    Run(Pasta(S("faltando.txt"))).Executar(relator);
    ASSERT_EQ(m_falhas.size(), 1);
    EXPECT_TRUE(m_falhas[0].contains(S("faltando.txt"))) << m_falhas[0].toStdString();
    EXPECT_EQ(relator.Linhas().filter(S("ERRO: ")).size(), 1) << relator.Linhas().join('\n').toStdString();
    EXPECT_TRUE(relator.Linhas().filter(S("Importanto")).isEmpty());
    EXPECT_EQ(Importados(), 0);
}

// An empty file, one of another kind, or one that is not there, is no import
// of nothing: one ERRO line (the file is read once), the cause to the window,
// and no count of records imported.
TEST_F(ImportacaoTexto, AFileOfWhichNoLineReadsGivesOneErrorAndImportsNothing)
{
    const struct {
        const char *nome;
        QByteArray bytes;
        bool existe;
    } casos[] = {{"vazio", QByteArray(), true},
                 {"outro formato", QByteArray("%PDF-1.4\n\x00\x01\xFF binario\n"), true},
                 {"inexistente", QByteArray(), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        m_falhas.clear();
        const QString caminho = Pasta(S("ilegivel.txt"));
        QFile f(caminho);
        if (c.existe) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            f.close();
        } else {
            f.remove();
        }
        TAcompanhamentoGravado relator;
        Run(caminho).Executar(relator);
        ASSERT_EQ(m_falhas.size(), 1);
        EXPECT_TRUE(m_falhas[0].startsWith(S("não foi possível ler o arquivo ") + caminho + S(": ")))
            << m_falhas[0].toStdString();
        EXPECT_EQ(relator.Linhas(), QStringList{S("ERRO: ") + m_falhas[0]});
        EXPECT_EQ(Importados(), 0);
    }
}

// A file saved as UTF-16 (with its mark) is read like the same text in UTF-8.
TEST_F(ImportacaoTexto, AUtf16FileImportsItsRecords)
{
    QStringList linhas = Meses(2);
    linhas << S("99");
    const QString texto = linhas.join(S("\r\n")) + S("\r\n");
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : texto) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    const QString caminho = Pasta(S("utf16.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    TAcompanhamentoGravado relator;
    Run(caminho).Executar(relator);
    EXPECT_TRUE(m_falhas.isEmpty());
    EXPECT_TRUE(relator.Linhas().contains(S("2 registros de Cotas importados."))) << relator.Linhas().join('\n').toStdString();
    EXPECT_EQ(Importados(), 2);
}

TEST_F(ImportacaoTexto, AnIntermediateDatabaseThatCannotBeMadeGivesTheCause)
{
    TAcompanhamentoGravado relator;
    TImportacaoTexto run = Run(Texto(Meses(1)));
    run.Intermediario = Pasta(S("nao/existe/pelvorin.db"));
    run.Executar(relator);
    ASSERT_EQ(m_falhas.size(), 1);
    EXPECT_TRUE(m_falhas[0].startsWith(S("não foi possível criar o banco de dados intermediário "))) << m_falhas[0].toStdString();
    EXPECT_EQ(relator.Linhas(), QStringList{S("ERRO: ") + m_falhas[0]});
    EXPECT_TRUE(m_eventos.isEmpty());
}

// The highest identifier of the tables named, 0 when they hold no row; read
// again after a write (the statement stays prepared, its answer does not).
TEST_F(ImportacaoTexto, TheHighestIdentifierIsTheHighestOfTheTablesNamed)
{
    const QString caminho = Pasta(S("maior.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), caminho);
    TDBanco &inter = Arquivo(caminho);
    const QStringList cotasVazoes{S("Cotas"), S("Vazoes")};
    EXPECT_EQ(MaiorIdentificadorIntermediario(inter, cotasVazoes), 0);
    TDConsulta c(inter);
    for (const auto &[tabela, id] : {std::pair{"Cotas", 3.0}, {"Cotas", 7.0}, {"Vazoes", 12.0}, {"Chuvas", 40.0}})
        c.Executar(S("INSERT INTO ") + QString::fromLatin1(tabela) + S(" (RegistroID) VALUES (?)"), {id});
    const struct {
        QStringList tabelas;
        double maior;
    } casos[] = {
        {{S("Cotas")}, 7},  {{S("Vazoes")}, 12}, {cotasVazoes, 12}, {{S("Vazoes"), S("Cotas")}, 12},
        {{S("Chuvas")}, 40}, {{S("Chuvas24")}, 0}, {{S("Chuvas24"), S("Cotas")}, 7},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(MaiorIdentificadorIntermediario(inter, caso.tabelas), caso.maior) << caso.tabelas.join(S(",")).toStdString();
    c.Executar(S("INSERT INTO Cotas (RegistroID) VALUES (?)"), {25.0});
    EXPECT_EQ(MaiorIdentificadorIntermediario(inter, cotasVazoes), 25);
    c.Executar(S("DELETE FROM Cotas WHERE RegistroID = ?"), {25.0});
    EXPECT_EQ(MaiorIdentificadorIntermediario(inter, cotasVazoes), 12);
}

// ---- Series rows written straight into the current database ------------------------------

// A file of every series record (months, two-reading days with carries and a
// dry gauge, hourly days), a station and a line that does not read.
QStringList ArquivoSeries()
{
    using namespace Linhas;
    QStringList l{Inventario(4321, S("Ponte Nova"), S("2"), S("SP"))};
    for (int codigo : {100, 200}) {
        for (int mes = 1; mes <= 3; ++mes) {
            l << R05(codigo, mes, 2001, {S("120"), QString(), S("131"), S("99"), S("140")});
            l << R02(codigo, mes, 2001, {S("0.0"), S("12.5"), QString(), S("3.1")});
        }
        for (int dia = 1; dia <= 3; ++dia) {
            l << R03(codigo, dia, 2, 2002, dia == 1 ? S("999.9") : S("4.5"), S("777.7"));
            l << R06(codigo, dia, 2, 2002, S("210"), dia == 2 ? S("8888") : S("215"));
            l << R07(codigo, dia, 3, 2002, 6, S("300"));
            l << R07(codigo, dia, 3, 2002, 7, S("301"));
            l << R04(codigo, dia, 3, 2002, 6, S("2.5"));
        }
    }
    l << R05(300, 13, 2001, {S("1")});  // month 13: left out with its AVISO line
    l << R05(300, 2, 2004, {S("50"), S("51")});
    l << S("99");
    return l;
}

// Every stored row of the series tables and of the stations, in a fixed
// order, without the identifier and the stamps (which differ by route).
QStringList ConteudoArquivoTexto()
{
    QStringList linhas;
    for (const char *tabela : {"Cotas", "Chuvas", "Chuvas2", "Cotas24", "Chuvas24", "Estacao"}) {
        const QString ordem = QString::fromLatin1(tabela) == S("Estacao") ? S("Codigo") : S("EstacaoCodigo, Data, RegistroID");
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(S("SELECT * FROM ") + QString::fromLatin1(tabela) + S(" ORDER BY ") + ordem))
            << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList valores{QString::fromLatin1(tabela)};
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                const QString nome = r.fieldName(i);
                if (nome == S("RegistroID") || nome == S("DataIns") || nome == S("DataAlt"))
                    continue;
                valores << nome + S("=") + (r.isNull(i) ? S("nulo") : r.value(i).toString());
            }
            linhas << valores.join(S(";"));
        }
    }
    return linhas;
}

// The identifiers of the stored series rows, and the counter.
QList<double> IdentificadoresSeries()
{
    QList<double> ids;
    for (const char *tabela : {"Cotas", "Chuvas", "Chuvas2", "Cotas24", "Chuvas24"}) {
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(S("SELECT RegistroID FROM ") + QString::fromLatin1(tabela)));
        while (q.next())
            ids << q.value(0).toDouble();
    }
    return ids;
}

double Contador()
{
    QSqlQuery q(Banco()->Conexao());
    EXPECT_TRUE(q.exec(S("SELECT RegistroID FROM Identificadores")) && q.next());
    return q.value(0).toDouble();
}

class ImportacaoTextoDireta : public ImportacaoTexto {
protected:
    // A fresh current database of its own, with one record saved before the
    // import (the counter does not start at 0).
    void NovoBanco(const QString &nome)
    {
        Banco()->Desconectar();
        const QString caminho = Pasta(nome);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), caminho);
        DefinirBanco(ConexaoArquivo(caminho));
        GravarCotas(5, 900);
    }
    // The memo lines that tell what was imported and what was left out.
    static QStringList Contagens(const QStringList &linhas)
    {
        QStringList r;
        for (const QString &l : linhas)
            if (l.endsWith(S(" importados.")) || l.startsWith(S("AVISO")) || l.startsWith(S("ERRO"))
                || l.contains(S("atualizados")) || l.contains(S("abortado")))
                r << l;
        return r;
    }
};

// Written once, straight into the current database's transaction (with the
// writing thread or without, with the rows in memory let go and read again
// on the way), the series rows, the stations, the summaries recomputed after
// the loop and the memo's counts are those of the route through the
// intermediate database; the identifiers are new, distinct and below the
// counter.
TEST_F(ImportacaoTextoDireta, SeriesStoredStraightInAreWhatTheIntermediateRouteStores)
{
    const QString texto = Texto(ArquivoSeries());
    struct TCaso {
        const char *nome;
        int linhasSeries;  // LinhasSeriesAdiamento
        bool paralelo;
        int memoria;  // LimiteLinhasMemoria
        bool direto;
    };
    const TCaso casos[] = {
        {"pelo intermediario", 1000000, true, 50000, false},
        {"direto, com o thread de gravacao", 1, true, 50000, true},
        {"direto, sem o thread", 1, false, 50000, true},
        {"direto, memoria cheia a cada 3 linhas", 1, true, 3, true},
    };
    QStringList referencia, memoReferencia;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovoBanco(QString::fromLatin1(c.nome) + S(".db"));
        const double antes = Contador();
        TImportacaoTexto run = Run(texto);
        run.Opcoes.LinhasSeriesAdiamento = c.linhasSeries;
        run.Opcoes.Paralelo.Gravacao = c.paralelo;
        run.Opcoes.LimiteLinhasMemoria = c.memoria;
        TAcompanhamentoGravado relator;
        run.Executar(relator);
        const QStringList memo = Contagens(relator.Linhas());
        EXPECT_FALSE(Banco()->EmTransacao());
        // Per station 3 + 2 Cotas, 3 Chuvas, 1 Chuvas2, 3 Cotas24 and 3
        // Chuvas24 rows; and the 2004 month.
        EXPECT_EQ(run.Diretos, c.direto ? 31 : 0);
        EXPECT_EQ(run.Copiados.Total(), c.direto ? 0 : 31);
        const QList<double> ids = IdentificadoresSeries();
        ASSERT_EQ(ids.size(), 31 + 1);
        EXPECT_EQ(QSet<double>(ids.begin(), ids.end()).size(), ids.size());
        const double maior = *std::max_element(ids.begin(), ids.end());
        EXPECT_LE(maior, Contador());
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [&](double id) { return id > antes; }), 31);
        const QStringList conteudo = ConteudoArquivoTexto();
        if (referencia.isEmpty()) {
            referencia = conteudo;
            memoReferencia = memo;
            // The reference itself: the line left out, the recomputations done.
            EXPECT_EQ(memo.filter(S("AVISO")).size(), 1) << memo.join('\n').toStdString();
            EXPECT_TRUE(memo.contains(S("Dados de Chuvas 2 atualizados..."))) << memo.join('\n').toStdString();
            EXPECT_TRUE(memo.contains(S("11 registros de Cotas importados."))) << memo.join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(conteudo, referencia);
        EXPECT_EQ(memo, memoReferencia);
    }
}

// Stopped during the conversion, a run writing straight into the current
// database leaves nothing there: no row, no station, the counter as it was;
// the next run stores the file whole.
TEST_F(ImportacaoTextoDireta, StopLeavesNothingAndTheCounterAsItWas)
{
    NovoBanco(S("parada.db"));
    const double antes = Contador();
    TAcompanhamento relator;
    QObject::connect(&m_conversao, &TAcompanhamento::Progresso, [&](int feitas, int) {
        if (feitas >= 20)
            relator.PedirParada();
    });
    const QString texto = Texto(QStringList{Linhas::Inventario(4321, S("Ponte Nova"), S("2"), S("SP"))} + Meses(50));
    TImportacaoTexto run = Run(texto);
    run.Opcoes.LinhasSeriesAdiamento = 1;
    run.Executar(relator);
    EXPECT_GE(m_contadores.last().second, 20);
    EXPECT_LT(m_contadores.last().second, 50);
    EXPECT_EQ(Importados(), 0);
    EXPECT_EQ(Contar(*Banco(), S("Estacao")), 0);
    EXPECT_EQ(Contador(), antes);
    EXPECT_FALSE(Banco()->EmTransacao());

    QObject::disconnect(&m_conversao, &TAcompanhamento::Progresso, nullptr, nullptr);
    TAcompanhamentoGravado segundo;
    TImportacaoTexto outra = Run(texto);
    outra.Opcoes.LinhasSeriesAdiamento = 1;
    outra.Executar(segundo);
    EXPECT_EQ(outra.Diretos, 50);
    EXPECT_EQ(Importados(), 50);
    EXPECT_TRUE(segundo.Linhas().contains(S("50 registros de Cotas importados."))) << segundo.Linhas().join('\n').toStdString();
}

// A user without the right to write may not import: the conversion writes
// nothing into the current database for such a user, and the loop says why.
TEST_F(ImportacaoTextoDireta, AUserWhoMayNotWriteStoresNothingStraightIn)
{
    NovoBanco(S("leitor.db"));
    const double antes = Contador();
    struct TRecusa {
        TRecusa() { DefinirVerificadorAcesso([](int) { throw TExcecao(QStringLiteral("Usuário sem permissão.")); }); }
        ~TRecusa() { DefinirVerificadorAcesso(nullptr); }
    } recusa;
    TAcompanhamentoGravado relator;
    TImportacaoTexto run = Run(Texto(Meses(5)));
    run.Opcoes.LinhasSeriesAdiamento = 1;
    run.Executar(relator);
    EXPECT_EQ(run.Diretos, 0);
    EXPECT_EQ(Importados(), 0);
    EXPECT_EQ(Contador(), antes);
    EXPECT_TRUE(relator.Linhas().contains(S("ERRO: Usuário sem permissão."))) << relator.Linhas().join('\n').toStdString();
}

// Two files one after the other, straight in: the second takes identifiers
// after the first's, and a record saved afterwards one after both.
TEST_F(ImportacaoTextoDireta, ASecondRunAndALaterSaveTakeNewIdentifiers)
{
    NovoBanco(S("dois.db"));
    for (int vez = 0; vez < 2; ++vez) {
        TAcompanhamentoGravado relator;
        TImportacaoTexto run = Run(Texto(Meses(4), S("arquivo%1.txt").arg(vez)));
        run.Opcoes.LinhasSeriesAdiamento = 1;
        run.Executar(relator);
        EXPECT_EQ(run.Diretos, 4) << relator.Linhas().join('\n').toStdString();
    }
    EXPECT_EQ(Importados(), 8);
    const double salvo = GravarCotas(7, 901);
    const QList<double> ids = IdentificadoresSeries();
    EXPECT_EQ(QSet<double>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(salvo, *std::max_element(ids.begin(), ids.end()));
    EXPECT_EQ(salvo, Contador());
}

} // namespace
