// The DAEE import window's two reports without the window: the text log of
// the conversions' summary entries (lines, UTF-8 with CR LF, a failed write
// that leaves nothing) and the analysis workbook read back (sheets, headings,
// bold and borders, heading colours and the yellow cells of differing values).
#include "interchange/logic/LogsDAEE.h"

#include "core/Excecoes.h"
#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"
#include "data/ArquivoBanco.h"
#include "excel/LeitorXlsxTeste.h"
#include "excel/PlanilhasTeste.h"
#include "data/PlanilhaXlsx.h"
#include "common/LocaleCTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/TextoTeste.h"

#include <QHash>

#include <cmath>
#include <thread>

namespace {

// Writes the DAEE text log and the analysis workbook into a temporary folder and checks what is
// found on disk afterwards. For the log, two bar-separated texts become lines in LinhasLogDAEE,
// GravarLogDAEE writes them, and the raw bytes and the folder's listing are compared. For the
// workbook, a TListasPlanilhaDAEE is filled, saved by GravarPlanilhaDAEE and loaded again with
// LerPlanilhaTeste, where a cell leads to its look through a style index. Failed writes are
// provoked with a folder at the target's path or a missing parent. The tests share helpers and
// constants but no files, so they need no order.
QByteArray Ler(const QString &arquivo)
{
    QFile f(arquivo);
    // Opened without QIODevice::Text, so CR LF pairs reach the comparison as two bytes on any
    // platform. A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Arquivos(const QTemporaryDir &pasta)
{
    // Hidden entries are listed too, so a temporary file with a leading dot would show up. QDir
    // sorts by name by default, which lets two listings be compared as whole lists.
    return QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// The summary entries the stage conversion leaves for a station with 12
// months of readings and 10 of discharges, the labels at the last row.
const QString LOG_FLU = S("|61234000   FLU   Ribeirão Açu   Cota:12|61234000   FLU   Ribeirão Açu   Cota2:12"
                          "|61234000   FLU   Ribeirão Açu   Vazão:10");
const QString LOG_PLU = S("|2345001   PLU   Posto Vila   Chuva: 3|02345002   PLU   Sítio   Chuva: 0");

TEST(LogDAEE, HeadingThenFluThenPluEntriesEachFollowedByTwoBlanks)
{
    const QString titulo = S("*****************************RELAÇÃO GERAL DE IMPORTAÇÕES"
                             "***************************************");
    const QStringList cabecalho = {titulo, S("  "), S("  "), S("Código   Tipo   Nome   Quantidade"), S("  ")};
    struct Caso {
        const char *nome;
        QString flu, plu;
        QStringList entradas;
    };
    const Caso casos[] = {
        {"both", LOG_FLU, LOG_PLU,
         {S("61234000   FLU   Ribeirão Açu   Cota:12"), S("61234000   FLU   Ribeirão Açu   Cota2:12"),
          S("61234000   FLU   Ribeirão Açu   Vazão:10"), S("2345001   PLU   Posto Vila   Chuva: 3"),
          S("02345002   PLU   Sítio   Chuva: 0")}},
        {"rainfall only", QString(), LOG_PLU,
         {S("2345001   PLU   Posto Vila   Chuva: 3"), S("02345002   PLU   Sítio   Chuva: 0")}},
        // Empty pieces between bars are dropped; a blank text gives nothing.
        {"empty pieces", S("||a   FLU   n   Cota: 1||"), S("   "), {S("a   FLU   n   Cota: 1")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList esperadas = cabecalho;
        // One separator follows each entry, the last included: with both texts that makes 5
        // heading lines + 2 * 5 = 15, with rainfall only 5 + 2 * 2 = 9.
        for (const QString &e : c.entradas)
            esperadas << e << S("  ");
        EXPECT_EQ(LinhasLogDAEE(c.flu, c.plu), esperadas);
    }
    EXPECT_EQ(titulo.indexOf(S("R")), 29);
    EXPECT_EQ(titulo.size() - titulo.lastIndexOf(S("S")) - 1, 39);
}

TEST(LogDAEE, NothingToLogWhenBothTextsAreBlank)
{
    EXPECT_FALSE(HaLogDAEE(QString(), QString()));
    EXPECT_FALSE(HaLogDAEE(S("  "), S(" \t")));
    EXPECT_TRUE(HaLogDAEE(LOG_FLU, QString()));
    EXPECT_TRUE(HaLogDAEE(QString(), LOG_PLU));
}

TEST(LogDAEE, FileIsUtf8WithCrLfAndReplacesAnExistingOne)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("DAEE_140509.log"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is longer than the new log, so a write that did not truncate or replace
        // the file would leave a tail of x bytes behind the last line.
        f.write(QByteArray(5000, 'x'));
    }
    GravarLogDAEE(arquivo, LinhasLogDAEE(LOG_FLU, QString()));
    const QByteArray bytes = Ler(arquivo);
    // A hexadecimal escape takes in every hex digit that follows it. That is why the literal is
    // broken between \x95 and ES, and why the d of Código is written \x64: joined to the escape
    // before it, the letter would become part of its number.
    const QByteArray esperado = QByteArray("*****************************RELA\xc3\x87\xc3\x83O GERAL DE IMPORTA\xc3\x87\xc3\x95"
                                           "ES***************************************\r\n  \r\n  \r\n"
                                           "C\xc3\xb3\x64igo   Tipo   Nome   Quantidade\r\n  \r\n"
                                           "61234000   FLU   Ribeir\xc3\xa3o A\xc3\xa7u   Cota:12\r\n  \r\n"
                                           "61234000   FLU   Ribeir\xc3\xa3o A\xc3\xa7u   Cota2:12\r\n  \r\n"
                                           "61234000   FLU   Ribeir\xc3\xa3o A\xc3\xa7u   Vaz\xc3\xa3o:10\r\n  \r\n");
    EXPECT_EQ(bytes, esperado);
    EXPECT_EQ(Arquivos(pasta), QStringList{S("DAEE_140509.log")});
}

TEST(LogDAEE, AFileThatCannotBeWrittenRaisesWithTheCauseAndLeavesNothing)
{
    QTemporaryDir pasta;
    // A folder stands where the file would go: it cannot be replaced.
    const QString arquivo = pasta.filePath(S("DAEE.log"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(S("DAEE.log")));
    // The parent folders do not exist and must not be created on the way; the listing after the
    // loop would show nao.
    const QString semPasta = pasta.filePath(S("nao/existe/DAEE.log"));
    for (const QString &alvo : {arquivo, semPasta}) {
        SCOPED_TRACE(alvo.toStdString());
        try {
            GravarLogDAEE(alvo, LinhasLogDAEE(LOG_FLU, LOG_PLU));
            ADD_FAILURE() << "no exception";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(alvo)) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(S(" ("))) << e.Mensagem().toStdString();
        }
    }
    // No temporary file stays behind.
    EXPECT_EQ(Arquivos(pasta), QStringList{S("DAEE.log")});
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
}

// The log is never written over the open database or a file SQLite keeps
// beside it: refused, the database as it was.
TEST(LogDAEE, TheOpenDatabaseIsNeverTheLogsTarget)
{
    QTemporaryDir pasta;
    const QString principal = pasta.filePath(S("Tarvo.db"));
    CriarArquivoBanco(principal);
    // Keeps the database open until the end of the test; the refusal depends on its being the open
    // one. The bytes and the listing are taken after this, so whatever opening adds to the folder
    // is part of the starting state.
    const TBancoAplicacaoTeste aberto(principal);
    const QByteArray antes = Ler(principal);
    const QStringList conteudo = Arquivos(pasta);
    // SQLite names its write-ahead log and rollback journal after the database with -wal and
    // -journal. Foreign text in either could damage the database at its next opening, so they are
    // refused like the main file.
    for (const QString &alvo : {principal, principal + S("-wal"), principal + S("-journal")}) {
        SCOPED_TRACE(alvo.toStdString());
        try {
            GravarLogDAEE(alvo, LinhasLogDAEE(LOG_FLU, LOG_PLU));
            ADD_FAILURE() << "accepted";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(S("é o banco de dados aberto"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Ler(principal), antes);
        EXPECT_EQ(Arquivos(pasta), conteudo);
    }
}

TEST(LogDAEE, ProposedNamesCarryTheTimeWithoutColons)
{
    // Hour, minute and second take two digits each, so 14:05:09 gives 140509 and midnight 000000.
    // Windows does not accept a colon in a file name.
    EXPECT_EQ(NomeArquivoDAEE(QTime(14, 5, 9), EXTENSAO_LOG_DAEE), S("DAEE_140509.log"));
    EXPECT_EQ(NomeArquivoDAEE(QTime(0, 0, 0), EXTENSAO_PLANILHA_DAEE), S("DAEE_000000.xlsx"));
    EXPECT_EQ(FILTRO_LOG_DAEE, S("Arquivo de Texto (*.txt)"));
    EXPECT_EQ(FILTRO_PLANILHA_DAEE, S("Arquivo (*.xlsx)"));
}

// ---- The analysis workbook --------------------------------------------------------------

// A sheet-2 row: code, kind, names, longitudes, latitudes, acronyms.
QStringList Cadastro(const char *nomeT, const char *nomeD, const char *longT, const char *longD, const char *latT,
                     const char *latD, const char *resp, const char *op)
{
    // Fixes the positions that the tests below use as column numbers, from 0: 2 and 3 the names, 4
    // and 5 the longitudes, 6 and 7 the latitudes, 8 and 9 the acronyms. Within a pair of the
    // first three, the T value comes before the D value.
    return {S("00234500"), S("PLU"), S(nomeT), S(nomeD), S(longT), S(longD), S(latT), S(latD), S(resp), S(op)};
}

TEST(PlanilhaDAEE, YellowCellsOfSheetTwoFollowTheRowsDifferences)
{
    struct Caso {
        const char *nome;
        QStringList linha;
        QList<int> amarelas;
    };
    // For the pairs at 2, 4 and 6 a difference marks the left cell alone. Columns 8 and 9 go
    // together: they stay plain if either holds DAEE-SP and both turn yellow otherwise, so ANA
    // with CPRM gives 8 and 9. The match is exact in case, as daee-sp in the last row shows.
    const Caso casos[] = {
        {"all agree, DAEE responsible", Cadastro("A", "A", "47:01:02", "47:01:02", "23:30:00", "23:30:00", "DAEE-SP", "CETESB"), {}},
        {"DAEE operator", Cadastro("A", "A", "47:01:02", "47:01:02", "23:30:00", "23:30:00", "ANA", "DAEE-SP"), {}},
        {"neither entity", Cadastro("A", "A", "47:01:02", "47:01:02", "23:30:00", "23:30:00", "ANA", "CPRM"), {8, 9}},
        {"names differ in case", Cadastro("Rio Açu", "RIO AÇU", "47:01:02", "47:01:02", "23:30:00", "23:30:00",
                                          "DAEE-SP", ""), {2}},
        {"longitude", Cadastro("A", "A", "47:01:02", "47:01:03", "23:30:00", "23:30:00", "DAEE-SP", ""), {4}},
        {"latitude", Cadastro("A", "A", "47:01:02", "47:01:02", "23:30:00", "23:30:01", "DAEE-SP", ""), {6}},
        // The shown texts are compared as they stand.
        {"blank in a position", Cadastro("A", "A", "47:01:02", "47:01:02 ", "23:30:00", "23:30:00", "DAEE-SP", ""), {4}},
        {"everything", Cadastro("A", "B", "1", "2", "3", "4", "daee-sp", ""), {2, 4, 6, 8, 9}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ColunasDiferentesDAEE(c.linha), c.amarelas);
    }

    // The same rows written and read back.
    TListasPlanilhaDAEE listas;
    for (const Caso &c : casos)
        listas.Cadastro << c.linha;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("DAEE_101010.xlsx"));
    GravarPlanilhaDAEE(arquivo, listas);
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    const TFolhaLida *folha = lida.Folha(FOLHA_PENDENCIA_CADASTRO_DAEE);
    ASSERT_TRUE(folha);
    for (int l = 0; l < int(std::size(casos)); ++l) {
        SCOPED_TRACE(casos[l].nome);
        for (int c = 0; c < 10; ++c) {
            // Row 1 holds the headings, so case l stands in row l + 2 and column c under the
            // letter c places after A: the responsible acronym of case 2 is I4, one of the yellow
            // cells.
            const QString ref = QString(QChar(u'A' + c)) + QString::number(l + 2);
            const TEstiloLido estilo = lida.Estilos.value(folha->Celulas.value(ref).Estilo);
            EXPECT_EQ(folha->Valor(ref), casos[l].linha[c]) << ref.toStdString();
            EXPECT_TRUE(estilo.Negrito) << ref.toStdString();
            EXPECT_TRUE(estilo.Borda) << ref.toStdString();
            // Colours are written as alpha, red, green, blue, so FFFFFF00 is opaque yellow; a cell
            // without a fill reads back as an empty text.
            EXPECT_EQ(estilo.Cor, casos[l].amarelas.contains(c) ? S("FFFFFF00") : QString()) << ref.toStdString();
        }
    }
}

TEST(PlanilhaDAEE, ThreeNamedSheetsWithTheirHeadingsAndEveryRow)
{
    TListasPlanilhaDAEE listas;
    listas.Correto = {{S("61234000"), S("FLU"), S("Ribeirão Açu")}, {S("00234500"), S("PLU"), S("Vila")}};
    listas.Cadastro = {Cadastro("A", "B", "1", "1", "2", "2", "DAEE-SP", "")};
    listas.Inexistente = {{S("Código Inexistente"), S("PLU"), S("47:01:02"), S("23:30:00"), S("Sem Prefixo")},
                          {S("12A-3"), S("FLU"), S("::"), S("::"), S("")}};
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("analise.xlsx"));
    QList<QList<int>> passos(3);
    // Collects the progress calls by sheet, numbered from 0. Two rows report 1 of 2 then 2 of 2,
    // flattened to 1, 2, 2, 2, and a single row reports 1, 1; the heading is not counted.
    GravarPlanilhaDAEE(arquivo, listas, [&](int folha, int feitas, int total) { passos[folha] << feitas << total; });
    EXPECT_EQ(passos, (QList<QList<int>>{{1, 2, 2, 2}, {1, 1}, {1, 2, 2, 2}}));

    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    ASSERT_EQ(lida.Folhas.size(), 3);
    EXPECT_EQ(lida.Folhas[0].Nome, S("Registro Correto"));
    EXPECT_EQ(lida.Folhas[1].Nome, S("Pendência de Dados Cadastrais"));
    EXPECT_EQ(lida.Folhas[2].Nome, S("Pendência Estação Inexistente"));

    struct Titulos {
        QStringList textos;
        QList<int> ciano;
    };
    // The cyan columns 3, 5, 7 and 9 are the second of each pair, those whose headings name DAEE;
    // the rest take the pale blue.
    const Titulos titulos[] = {
        {{S("Código"), S("Tipo de Dado"), S("Nome Estação")}, {}},
        {{S("Código"), S("Tipo de Dado"), S("Nome Estação(Tarvo)"), S("Nome Estação(DAEE)"), S("Long.(Tarvo)"),
          S("Long.(DAEE)"), S("Lat.(Tarvo)"), S("Lat.(DAEE)"), S("Sigla Responsável(Tarvo)"),
          S("Sigla Responsável(DAEE)")},
         {3, 5, 7, 9}},
        {{S("Código da Estação"), S("Tipo de Dado"), S("Longitude"), S("Latitude"), S("Nome da Estação")}, {}},
    };
    const QList<QStringList> *linhas[] = {&listas.Correto, &listas.Cadastro, &listas.Inexistente};
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(lida.Folhas[f].Nome.toStdString());
        const TFolhaLida &folha = lida.Folhas[f];
        const int colunas = int(titulos[f].textos.size());
        EXPECT_EQ(folha.Linha(1, colunas), titulos[f].textos);
        for (int c = 0; c < colunas; ++c) {
            const QString ref = QString(QChar(u'A' + c)) + S("1");
            const TEstiloLido estilo = lida.Estilos.value(folha.Celulas.value(ref).Estilo);
            EXPECT_TRUE(estilo.Negrito && estilo.Borda) << c;
            EXPECT_EQ(estilo.Cor, titulos[f].ciano.contains(c) ? S("FF00FFFF") : S("FF9CCFFF")) << c;
        }
        EXPECT_EQ(folha.UltimaLinha, 1 + linhas[f]->size());
        for (int l = 0; l < linhas[f]->size(); ++l)
            EXPECT_EQ(folha.Linha(l + 2, colunas), linhas[f]->at(l)) << l;
    }
    // An empty value keeps its bold border (E of the second missing station).
    const TFolhaLida &inexistente = lida.Folhas[2];
    // Row 3 is the second data row. The cell must exist in the file although it has no text, or
    // its border would be lost.
    ASSERT_TRUE(inexistente.Tem(S("E3")));
    EXPECT_TRUE(lida.Estilos.value(inexistente.Celulas.value(S("E3")).Estilo).Borda);
}

TEST(PlanilhaDAEE, EmptyListsStillGiveTheThreeHeadedSheets)
{
    TListasPlanilhaDAEE listas;
    EXPECT_TRUE(listas.Vazias());
    listas.Inexistente = {{S("1"), S("PLU"), S("::"), S("::"), S("x")}};
    EXPECT_FALSE(listas.Vazias());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("so-inexistente.xlsx"));
    GravarPlanilhaDAEE(arquivo, listas);
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_EQ(lida.Folhas.size(), 3);
    EXPECT_EQ(lida.Folhas[0].UltimaLinha, 1);
    EXPECT_EQ(lida.Folhas[1].UltimaLinha, 1);
    EXPECT_EQ(lida.Folhas[2].UltimaLinha, 2);
}

// Written on a worker of a Brazilian process (its C library printing "0,5",
// as LANG=pt_BR.UTF-8 sets it), the workbook opens in an independent reader
// with its column widths as numbers with a point.
TEST(PlanilhaDAEE, AWorkbookWrittenInABrazilianProcessOpensInOpenpyxl)
{
    const TLocaleCBrasil brasil;
    ASSERT_TRUE(brasil.Gerado) << "the pt_BR.UTF-8 locale is not generated (tools/install-deps.sh generates it)";
    // Proves the decimal comma is in force before the write. Without it the test could pass with a
    // writer that formats numbers through the C library.
    ASSERT_EQ(MeioPeloC(), "0,5");
    TListasPlanilhaDAEE listas;
    listas.Correto = {{S("61234000"), S("FLU"), S("Ribeirão Açu")}};
    listas.Cadastro = {Cadastro("A", "B", "1", "1", "2", "2", "DAEE-SP", "")};
    listas.Inexistente = {{S("12A-3"), S("FLU"), S("47:01:02"), S("23:30:00"), S("Sem Prefixo")}};
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("analise.xlsx"));
    QString erro;
    // An exception leaving the thread's function would end the process, so it is caught there and
    // carried out as text. The main thread reads erro after join(), when the worker has finished
    // with it.
    std::thread t([&] {
        try {
            GravarPlanilhaDAEE(arquivo, listas);
        } catch (const TExcecao &e) {
            erro = e.Mensagem();
        }
    });
    t.join();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The widths as openpyxl reads them, sheet by sheet and column by column.
    static const char *const SCRIPT = R"(
import sys
import openpyxl
livro = openpyxl.load_workbook(sys.argv[1])
for folha in livro.worksheets:
    for letra, coluna in sorted(folha.column_dimensions.items()):
        print(folha.title, letra, repr(coluna.width))
)";
    QByteArray saida;
    const QString falha = RodarPython(SCRIPT, {arquivo}, &saida);
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    // "sheet letter width" -> the width openpyxl read.
    QHash<QString, double> lidas;
    for (const QString &linha : QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype espaco = linha.lastIndexOf(QLatin1Char(' '));
        bool ok = false;
        const double largura = linha.mid(espaco + 1).toDouble(&ok);
        EXPECT_TRUE(ok) << linha.toStdString();
        lidas.insert(linha.left(espaco), largura);
    }
    qsizetype larguras = 0, comFracao = 0;
    for (const TFolhaLida &folha : lida.Folhas)
        for (auto c = folha.Larguras.cbegin(); c != folha.Larguras.cend(); ++c) {
            ASSERT_GT(c.value(), 0.0) << folha.Nome.toStdString() << " " << c.key();
            ++larguras;
            comFracao += c.value() != std::floor(c.value());
            // Larguras numbers columns from 1, so key 1 gives A and key 10 gives J; one letter is
            // enough for the ten columns of the widest sheet.
            const QString chave = folha.Nome + QLatin1Char(' ') + QChar(u'A' + c.key() - 1);
            // Exact equality holds because Python's repr prints a number that reads back as the
            // same double. A key openpyxl did not report gives -1, which no width above 0 can
            // equal.
            EXPECT_EQ(lidas.value(chave, -1), c.value()) << chave.toStdString() << " in:\n" << saida.toStdString();
        }
    EXPECT_EQ(larguras, 3 + 10 + 5);
    EXPECT_EQ(lidas.size(), larguras);
    // The bold headings' fitted widths have a fraction, which a comma would spoil.
    EXPECT_GT(comFracao, 0);
    // The locale is process-wide, so the writer must not have switched it to get its points.
    EXPECT_EQ(MeioPeloC(), "0,5");
}

TEST(PlanilhaDAEE, AWorkbookThatCannotBeWrittenRaisesAndLeavesTheTargetAsItWas)
{
    QTemporaryDir pasta;
    TListasPlanilhaDAEE listas;
    listas.Correto = {{S("1"), S("FLU"), S("x")}};
    EXPECT_THROW(GravarPlanilhaDAEE(pasta.filePath(S("nao/existe/a.xlsx")), listas), EPlanilhaXlsx);
    const QString arquivo = pasta.filePath(S("b.xlsx"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(S("b.xlsx")));
    EXPECT_THROW(GravarPlanilhaDAEE(arquivo, listas), EPlanilhaXlsx);
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
    EXPECT_EQ(Arquivos(pasta), QStringList{S("b.xlsx")});
}

} // namespace
