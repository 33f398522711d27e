// "Cancelar" in the column import: a file stopped while it is opened, read
// or stored leaves nothing of itself, and its log and message say so; a stop
// that comes once the file is stored stops nothing, and the log names the
// file as stored. Imported again after a stop, a file is stored once.
#include "excel/ImportacaoExcelTeste.h"

#include "core/RegistrosSeries.h"

#include <QDir>
#include <QJsonArray>

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO_PARADA = 12300000;

class ParadaImportacaoExcel : public ::testing::Test, protected BaseImportacaoExcel {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CriarBancoSQLite());
        // Three months of one station, rows 1 to 7.
        m_arquivo = Planilha(QStringLiteral("Meses.xlsx"), {{ESTACAO_PARADA, Dia(1, 1, 2004), 1},
                                                            {ESTACAO_PARADA, Dia(2, 1, 2004), 2},
                                                            {ESTACAO_PARADA, Dia(3, 1, 2004), 3},
                                                            {ESTACAO_PARADA, Dia(1, 2, 2004), 4},
                                                            {ESTACAO_PARADA, Dia(2, 2, 2004), 5},
                                                            {ESTACAO_PARADA, Dia(3, 2, 2004), 6},
                                                            {ESTACAO_PARADA, Dia(1, 3, 2004), 7}});
    }

    // The import of the three months, a stop asked for when the row is read.
    TResultado ImportarParandoNaLinha(int linha)
    {
        return Importar(Pedido(m_arquivo, tregCotas), false, {}, [linha](TImportarThread &importar, TAcompanhamento &a) {
            importar.AbrirLeitor = [&a, linha](const QString &planilha, const TAcompanhamento &) {
                return std::make_unique<TLeitorQueParaNaLinha>(AbrirPlanilha(planilha), a, linha);
            };
        });
    }

    int Meses() { return m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(); }

    QString m_arquivo;
};

// Stopped while it reads (January stored in the file's transaction before
// it) or while its last month is stored: nothing of the file stays, the log
// names the row and says nothing was stored, the message says the import was
// stopped with nothing stored. Imported again, the file goes in once.
TEST_F(ParadaImportacaoExcel, AFileStoppedWhileReadOrStoredLeavesNothing)
{
    const struct {
        const char *nome;
        int linha;
        QString log;
    } casos[] = {
        {"reading February", 5, QStringLiteral("Linha 6: importação interrompida pelo usuário.")},
        {"storing March, the last month", 0, QStringLiteral("Linha 8: importação interrompida pelo usuário.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultado r = ImportarParandoNaLinha(c.linha);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.interrompida);
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.gravados, 0);
        EXPECT_EQ(r.processadas, 0);
        EXPECT_EQ(r.mensagem, QStringLiteral("Importação interrompida pelo usuário: nenhum registro do arquivo foi "
                                             "gravado."));
        EsperarLog(r, {c.log, LINHA_IMPORTACAO_DESFEITA});
        EXPECT_EQ(Meses(), 0);
    }
    const TResultado denovo = Importar(Pedido(m_arquivo, tregCotas));
    ASSERT_TRUE(denovo.erro.isEmpty()) << denovo.erro.toStdString();
    EXPECT_TRUE(denovo.sucesso) << denovo.falha.toStdString();
    EXPECT_EQ(Meses(), 3);
}

// A stop once the file is stored: every month stays, the run ends as a
// success, and the log says the stop came after the file was stored.
TEST_F(ParadaImportacaoExcel, AStopAfterTheFileIsStoredNamesItAsStored)
{
    const TResultado r = Importar(Pedido(m_arquivo, tregCotas), false, {}, [](TImportarThread &importar, TAcompanhamento &a) {
        importar.DepoisDeGravar = [&a] { a.PedirParada(); };
    });
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    EXPECT_FALSE(r.interrompida);
    EXPECT_EQ(r.gravados, 3);
    EXPECT_EQ(r.mensagem, MENSAGEM_IMPORTACAO_CONCLUIDA);
    EsperarLog(r, {QStringLiteral("A interrupção foi pedida depois de o arquivo ser gravado: todos os registros dele "
                                  "foram gravados.")});
    EXPECT_EQ(Meses(), 3);
}

// A stop asked for before an .xls is opened (its reader reads the whole
// sheet at the opening) ends the run before anything, the log too.
TEST_F(ParadaImportacaoExcel, AStopWhileAnXlsIsOpenedEndsTheRunWithNothingWritten)
{
    const QString xls = m_pasta.filePath(QStringLiteral("Meses.xls"));
    const QJsonArray linhas{QJsonArray{ESTACAO_PARADA, 38000, 1}};
    const QString erro = GravarPlanilhasIndependentes(linhas, QString(), xls);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const TResultado r = Importar(Pedido(xls, tregCotas), true);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.interrompida);
    EXPECT_EQ(r.falha, LINHA_INTERROMPIDA_ABERTURA);
    EXPECT_EQ(r.mensagem, MENSAGEM_IMPORTACAO_INTERROMPIDA);
    EXPECT_TRUE(r.log.isEmpty());
    EXPECT_EQ(Meses(), 0);
    EXPECT_TRUE(QDir(m_pasta.path()).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden).isEmpty());
}

// What the opening reads whole stops once a stop is asked for: an .xls, and
// the shared texts of a large .xlsx; a small .xlsx opens, its rows read as
// they are asked for.
TEST_F(ParadaImportacaoExcel, TheOpeningOfAWorkbookHonoursTheStop)
{
    QByteArray textos, linhas;
    for (int i = 0; i < 10000; ++i) {
        textos += "<si><t>texto " + QByteArray::number(i) + "</t></si>";
        if (i < 3)
            linhas += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) +
                      "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    }
    const QString grande = m_pasta.filePath(QStringLiteral("textos.xlsx"));
    ASSERT_TRUE(GravarBytes(grande, ZipArmazenado(PacoteMinimo(linhas, textos))));
    const QString xls = m_pasta.filePath(QStringLiteral("Meses.xls"));
    ASSERT_TRUE(GravarPlanilhasIndependentes(QJsonArray{QJsonArray{1, 2}}, QString(), xls).isEmpty());

    TAcompanhamento parado;
    parado.PedirParada();
    EXPECT_THROW(AbrirPlanilha(grande, &parado), EParadaPedida);
    EXPECT_THROW(AbrirPlanilha(xls, &parado), EParadaPedida);
    EXPECT_EQ(LerLinhas(grande).size(), 3);
    const std::unique_ptr<TLeitorPlanilha> pequena = AbrirPlanilha(m_arquivo, &parado);
    TLinhaPlanilha l;
    EXPECT_TRUE(pequena->ProximaLinha(l));
    TAcompanhamento seguindo;
    EXPECT_EQ(AbrirPlanilha(xls, &seguindo)->Linha(1).Celula(1).Numero, 2);
}

} // namespace
