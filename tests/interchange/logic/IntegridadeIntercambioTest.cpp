// A damaged SQLite interchange file: refused before anything of it is
// stored, the line naming the file and the table the damage is in (also
// when pages under a table's first page are zeroed, where SQLite's check of
// the whole file stops without naming one), and the file left byte for byte
// as it was, also when the records were to go back into it.
#include "ExportacaoTeste.h"

#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportarThread.h"

#include "common/TextoTeste.h"
#include "core/MensagensSQLite.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <memory>
#include <ostream>

namespace {

QByteArray BytesDoDanificado(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Resumo(const QString &arquivo)
{
    return QCryptographicHash::hash(BytesDoDanificado(arquivo), QCryptographicHash::Sha256);
}

// The pages of the table's tree below its first page, in order (dbstat).
QList<int> PaginasAbaixoDaRaiz(const QString &arquivo, const char *tabela)
{
    QList<int> paginas;
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db,
                              "SELECT pageno FROM dbstat WHERE name = ?1 AND pageno <> "
                              "(SELECT rootpage FROM sqlite_master WHERE name = ?1) AND pagetype = 'leaf' "
                              "ORDER BY pageno",
                              -1, &st, nullptr)
               == SQLITE_OK
        && sqlite3_bind_text(st, 1, tabela, -1, SQLITE_STATIC) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            paginas << sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return paginas;
}

// Fills the pages (numbered from 1) with zeros, as a copy that lost them would.
bool ZerarPaginas(const QString &arquivo, const QList<int> &paginas)
{
    QByteArray bytes = BytesDoDanificado(arquivo);
    if (bytes.size() < 100)
        return false;
    const qsizetype tamanho = ((quint8(bytes.at(16)) << 8) | quint8(bytes.at(17))) == 1
                                  ? 65536
                                  : ((quint8(bytes.at(16)) << 8) | quint8(bytes.at(17)));
    for (const int p : paginas) {
        if (qsizetype(p) * tamanho > bytes.size())
            return false;
        bytes.replace((p - 1) * tamanho, tamanho, QByteArray(tamanho, '\0'));
    }
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct TCasoDano {
    const char *nome;
    bool gravarLocal;
    // Which of the table's leaf pages are zeroed (indexes into their list,
    // from its end when negative).
    QList<int> folhas;
};

void PrintTo(const TCasoDano &c, std::ostream *os)
{
    *os << c.nome;
}

class IntegridadeIntercambio : public BancoExportacao, public ::testing::WithParamInterface<TCasoDano> {};

TEST_P(IntegridadeIntercambio, ZeroedPagesUnderATablesRootAreRefusedByNameAndTheFileIsLeftAsItWas)
{
    const TCasoDano &c = GetParam();
    // Ten stations' twelve stage months: a tree of many leaf pages.
    TVetorPersistenteID cotas;
    for (int estacao = 1; estacao <= 10; ++estacao)
        for (int mes = 1; mes <= 12; ++mes)
            cotas << GravarCotas(mes, estacao);
    const QString arquivo = Pasta(S("Danificado.db"));
    {
        TAcompanhamentoGravado relator;
        TExportarThread(arquivo, cotas, tregCotas, false).ExportarRegistros(relator);
        ASSERT_TRUE(relator.Linhas().contains(S("120 registros de Cotas exportados.")))
            << relator.Linhas().join('\n').toStdString();
    }
    const QList<int> folhas = PaginasAbaixoDaRaiz(arquivo, "Cotas");
    ASSERT_GT(folhas.size(), 6);
    QList<int> zeradas;
    for (const int i : c.folhas)
        zeradas << folhas.at(i < 0 ? folhas.size() + i : i);
    ASSERT_TRUE(ZerarPaginas(arquivo, zeradas));
    const QByteArray antes = Resumo(arquivo);
    ASSERT_EQ(quint8(BytesDoDanificado(arquivo).at(18)), 1);  // rollback journal, as the export leaves it
    const int noBanco = ContarPrincipal(S("SELECT COUNT(*) FROM Cotas"));

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    importar.GravarLocal = c.gravarLocal;
    TAcompanhamentoGravado relator;
    importar.ImportarArquivos(relator);
    const QStringList linhas = relator.Linhas();
    const QString memo = linhas.join('\n');

    EXPECT_EQ(linhas.filter(S("ERRO")), QStringList{S("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: "
                                                      "%2 na tabela Cotas.")
                                                        .arg(arquivo, S(MSG_BANCO_DANIFICADO))})
        << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S(" importado.")).isEmpty()) << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("importados.")).isEmpty()) << memo.toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas")), noBanco);
    EXPECT_EQ(Resumo(arquivo), antes);
    EXPECT_FALSE(QFile::exists(arquivo + S("-wal")));
    EXPECT_FALSE(QFile::exists(arquivo + S("-shm")));
}

INSTANTIATE_TEST_SUITE_P(Casos, IntegridadeIntercambio,
                         ::testing::Values(TCasoDano{"tres_paginas", false, {1, 2, 3}},
                                           TCasoDano{"tres_paginas_gravando_no_arquivo", true, {1, 2, 3}},
                                           TCasoDano{"uma_pagina_gravando_no_arquivo", true, {4}},
                                           TCasoDano{"primeira_e_ultima", false, {0, -1}}),
                         [](const auto &info) { return std::string(info.param.nome); });

class RecusaGravandoNoArquivo : public BancoExportacao {};

// A database that is no interchange file (no table Versao), chosen to take
// the records back: refused before anything opens it for writing, the file
// byte for byte as it was and nothing made beside it.
TEST_F(RecusaGravandoNoArquivo, ADatabaseThatIsNoInterchangeFileIsLeftAsItWas)
{
    const QString arquivo = Pasta(S("Outro.db"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fechar(db, sqlite3_close);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Leituras (Dia TEXT, Valor REAL); INSERT INTO Leituras VALUES ('x', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    const QByteArray antes = Resumo(arquivo);

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    importar.GravarLocal = true;
    TAcompanhamentoGravado relator;
    importar.ImportarArquivos(relator);
    const QStringList erros = relator.Linhas().filter(S("ERRO"));
    ASSERT_EQ(erros.size(), 1) << relator.Linhas().join('\n').toStdString();
    EXPECT_TRUE(erros.first().contains(arquivo)) << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains(S("Versao"))) << erros.first().toStdString();
    EXPECT_EQ(Resumo(arquivo), antes);
    EXPECT_FALSE(QFile::exists(arquivo + S("-wal")));
    EXPECT_FALSE(QFile::exists(arquivo + S("-shm")));
}

} // namespace
