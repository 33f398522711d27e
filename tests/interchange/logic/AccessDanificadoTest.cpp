// A damaged Access interchange file (the project's legacy fixture cut short
// at each page boundary, or with one of its data pages zeroed) is refused
// whole, naming the file (and the table, when the damage is in a user
// table's pages), and nothing of it is stored; the file as it is imports
// whole.
#include "ExportacaoTeste.h"

#include "interchange/logic/ImportarThread.h"

#include "common/AcessoFixtures.h"
#include "common/TextoTeste.h"

#include <QFile>

#include <map>
#include <utility>

namespace {

// The fixture's pages: a Jet 4 file of 4 KiB pages.
constexpr qsizetype PAGINA = 4096;

quint32 Int32(const QByteArray &b, qsizetype i)
{
    return quint32(quint8(b.at(i))) | (quint32(quint8(b.at(i + 1))) << 8) | (quint32(quint8(b.at(i + 2))) << 16)
           | (quint32(quint8(b.at(i + 3))) << 24);
}

class AccessDanificado : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        const QString fixture = ArquivoFixture(S("mdb/Intercambio_Jet4.mdb"));
        QFile f(fixture);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << FaltaFixture(fixture).toStdString();
        m_original = f.readAll();
        ASSERT_EQ(m_original.size() % PAGINA, 0);
    }

    // The file written with those bytes.
    QString Escrever(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return caminho;
    }

    // The file imported into the current database: its memo, and what the
    // run says it stored.
    std::pair<QStringList, int> Importar(const QString &arquivo)
    {
        TImportarThread importar;
        importar.Arquivos = {arquivo};
        TAcompanhamentoGravado relator;
        importar.ImportarArquivos(relator);
        return {relator.Linhas(), int(importar.Novos.Do(tregCotas).size())};
    }

    // Refused whole: one ERRO line naming the file (and exactly the damaged
    // file's line when `tabela` is given), nothing called imported, nothing
    // stored.
    void ConferirRecusa(const QString &arquivo, const QString &tabela = {})
    {
        const int antes = ContarPrincipal(S("SELECT COUNT(*) FROM Cotas"));
        const auto [linhas, novos] = Importar(arquivo);
        const QString memo = linhas.join('\n');
        const QStringList erros = linhas.filter(S("ERRO"));
        ASSERT_EQ(erros.size(), 1) << memo.toStdString();
        EXPECT_TRUE(erros.first().contains(arquivo)) << memo.toStdString();
        if (!tabela.isEmpty()) {
            EXPECT_EQ(erros.first(), TAcompanhamento::LinhaErro(LinhaArquivoDanificado(arquivo, {tabela})));
        }
        EXPECT_TRUE(linhas.filter(S(" importado.")).isEmpty()) << memo.toStdString();
        EXPECT_TRUE(linhas.filter(S(" importados.")).isEmpty()) << memo.toStdString();
        EXPECT_EQ(novos, 0);
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas")), antes);
    }

    QByteArray m_original;
};

TEST_F(AccessDanificado, TheFixtureAsItIsImportsWhole)
{
    const QString arquivo = Escrever(S("Intercambio.mdb"), m_original);
    const auto [linhas, novos] = Importar(arquivo);
    const QString memo = linhas.join('\n');
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
    EXPECT_TRUE(linhas.contains(S("300 registros de Cotas importados."))) << memo.toStdString();
    EXPECT_EQ(novos, 300);
}

TEST_F(AccessDanificado, AFileCutShortAtAnyPageBoundaryIsRefusedAndNothingIsStored)
{
    for (qsizetype paginas = 1; paginas < m_original.size() / PAGINA; ++paginas) {
        SCOPED_TRACE(paginas);
        ConferirRecusa(Escrever(S("Cortado.mdb"), m_original.left(paginas * PAGINA)));
    }
}

TEST_F(AccessDanificado, EachDataPageZeroedIsRefusedNamingItsTableAndNothingIsStored)
{
    // The data pages (kind 1) by the page of their table's definition: the
    // usage maps' page (0), the catalogue's (2), and the two user tables',
    // Cotas the one with many pages, Versao the other.
    std::map<quint32, QList<qsizetype>> porDono;
    for (qsizetype p = 1; p < m_original.size() / PAGINA; ++p) {
        if (quint8(m_original.at(p * PAGINA)) == 0x01)
            porDono[Int32(m_original, p * PAGINA + 4)] << p;
    }
    ASSERT_EQ(porDono.size(), 4u);
    std::map<quint32, QString> tabelas;
    for (const auto &[dono, paginas] : porDono) {
        if (dono > 2)
            tabelas[dono] = paginas.size() > 1 ? S("Cotas") : S("Versao");
    }
    ASSERT_EQ(tabelas.size(), 2u);
    ASSERT_NE(tabelas.cbegin()->second, tabelas.crbegin()->second);

    for (const auto &[dono, paginas] : porDono) {
        for (const qsizetype p : paginas) {
            SCOPED_TRACE(p);
            QByteArray bytes = m_original;
            bytes.replace(p * PAGINA, PAGINA, QByteArray(PAGINA, '\0'));
            const auto tabela = tabelas.find(dono);
            ConferirRecusa(Escrever(S("Zerado.mdb"), bytes), tabela == tabelas.end() ? QString() : tabela->second);
        }
    }
}

// Stop while an Access file is copied: nothing of it is stored, the memo
// says so, and the file after it is named as not imported.
TEST_F(AccessDanificado, StopWhileTheFileIsCopiedStoresNothingAndNamesTheNextFile)
{
    const QString primeiro = Escrever(S("Intercambio.mdb"), m_original);
    const QString segundo = Escrever(S("Outro.mdb"), m_original);
    TImportarThread importar;
    importar.Arquivos = {primeiro, segundo};
    TAcompanhamentoGravado relator;
    // The copy tells each table copied as its progress.
    relator.PararNaPosicao(1);
    importar.ImportarArquivos(relator);
    EXPECT_EQ(relator.Linhas(),
              (QStringList{S("Iniciando a importação do arquivo ") + primeiro + S("..."),
                           TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(primeiro)),
                           LinhaArquivoNaoImportado(segundo)}))
        << relator.Linhas().join('\n').toStdString();
    EXPECT_TRUE(importar.Novos.Do(tregCotas).isEmpty());
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas")), 0);
    EXPECT_FALSE(relator.Concluido());
}

// An Access database of another program (the project's Jet 3 and Jet 4
// fixtures, without a table Versao) with a data page of one of its tables
// zeroed is no damaged interchange file: it is refused as none of the
// program's interchange files, by that reason alone, and nothing is stored.
TEST_F(AccessDanificado, AnotherProgramsDatabaseWithADamagedTableIsSaidToBeNoInterchangeFile)
{
    const struct {
        const char *fixture;
        qsizetype pagina;
    } casos[] = {{"mdb/Postos_Jet3.mdb", 2048}, {"mdb/Datas_Jet4.mdb", 4096}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fixture);
        QFile f(ArquivoFixture(S(c.fixture)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << FaltaFixture(f.fileName()).toStdString();
        QByteArray bytes = f.readAll();
        // The first data page of a user table (its definition past the
        // catalogue's page, 2).
        qsizetype zerada = -1;
        for (qsizetype p = 1; p < bytes.size() / c.pagina && zerada < 0; ++p)
            if (quint8(bytes.at(p * c.pagina)) == 0x01 && Int32(bytes, p * c.pagina + 4) > 2)
                zerada = p;
        ASSERT_GT(zerada, 0);
        bytes.replace(zerada * c.pagina, c.pagina, QByteArray(c.pagina, '\0'));
        const QString arquivo = Escrever(S("Outro.mdb"), bytes);
        const auto [linhas, novos] = Importar(arquivo);
        EXPECT_EQ(linhas, (QStringList{S("Iniciando a importação do arquivo ") + arquivo + S("..."),
                                       S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + arquivo
                                           + S(": o arquivo não é um arquivo de intercâmbio do Tarvo: não tem a tabela "
                                               "Versao.")}))
            << linhas.join('\n').toStdString();
        EXPECT_EQ(novos, 0);
    }
}

} // namespace
