// A text copy or a log written to a file the user chose: the whole text or
// the target as it was, never the open database, no temporary left.
#include "data/ArquivoDestino.h"

#include "core/CopiaTexto.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "data/DBanco.h"
#include "data/ArquivoBanco.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/ArquivosTeste.h"


namespace {

QStringList EntradasDaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(CopiaTextoArquivo, ExistingFileIsReplacedByteForByte)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Copia.txt");
    EscreverArquivo(arquivo, QByteArray(1000, 'x'));
    GravarCopiaTexto(arquivo, "Bacia\n=====\nNome\tAçu");
    EXPECT_EQ(BytesDoArquivo(arquivo), QByteArray("Bacia\r\n=====\r\nNome\tA\xc3\xa7u"));
    EXPECT_EQ(EntradasDaPasta(dir.path()), QStringList{QStringLiteral("Copia.txt")});
}

TEST(CopiaTextoArquivo, UnwritablePlaceRaisesWithTheFileAndTheCause)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("nao/existe/Copia.txt");
    try {
        GravarCopiaTexto(arquivo, "x");
        ADD_FAILURE() << "no exception";
    } catch (const EFalhaRecurso &e) {
        const QString prefixo = QStringLiteral("Não foi possível criar o arquivo \"%1\" (").arg(arquivo);
        EXPECT_TRUE(e.Mensagem().startsWith(prefixo)) << e.Mensagem().toStdString();
        // The cause the system gave, between the brackets.
        EXPECT_GT(e.Mensagem().size(), prefixo.size() + 2) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral(")"))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(EntradasDaPasta(dir.path()).isEmpty());
}

// The open database, by the name of any of its files, is never a log's
// target: refused, the database and the folder as they were.
TEST(CopiaTextoArquivo, TheOpenDatabaseAndItsCompanionsAreRefused)
{
    QTemporaryDir dir;
    const QString principal = dir.filePath(QStringLiteral("Tarvo.db"));
    CriarArquivoBanco(principal);
    const TBancoAplicacaoTeste aberto(principal);
    const QStringList conteudo = EntradasDaPasta(dir.path());
    QMap<QString, QByteArray> antes;
    for (const QString &f : conteudo)
        antes[f] = BytesDoArquivo(dir.filePath(f));
    for (const QString &sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        SCOPED_TRACE(sufixo.toStdString());
        try {
            GravarCopiaTexto(principal + sufixo, QStringLiteral("log da importação\n"));
            ADD_FAILURE() << "accepted";
        } catch (const EFalhaRecurso &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("é o banco de dados aberto"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(EntradasDaPasta(dir.path()), conteudo);
        for (auto i = antes.cbegin(); i != antes.cend(); ++i)
            EXPECT_EQ(BytesDoArquivo(dir.filePath(i.key())), i.value()) << i.key().toStdString();
    }
    // A file beside it is written.
    EXPECT_NO_THROW(GravarCopiaTexto(dir.filePath(QStringLiteral("Tarvo.log")), QStringLiteral("ok")));
    EXPECT_EQ(BytesDoArquivo(dir.filePath(QStringLiteral("Tarvo.log"))), QByteArray("ok"));
}

// The disk takes no more (here: the size a process may write) half way: the
// old log stays byte for byte and no temporary is left.
TEST(CopiaTextoArquivo, AWriteThatFailsHalfWayLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Funceme 101010.log"));
    const QByteArray antigo("linha antiga\r\n");
    EscreverArquivo(arquivo, antigo);
    const QString texto = QString(200000, QLatin1Char('a'));
    // The child's message comes back through a file of another folder.
    QTemporaryDir recado;
    const QString motivo = recado.filePath(QStringLiteral("motivo.txt"));
    const int codigo = ExecutarComLimiteDeTamanho(64 * 1024, [&] {
        try {
            GravarCopiaTexto(arquivo, texto);
        } catch (const EFalhaRecurso &e) {
            QFile f(motivo);
            if (f.open(QIODevice::WriteOnly))
                f.write(e.Mensagem().toUtf8());
            throw;
        }
    });
    EXPECT_EQ(codigo, 2);
    const QString mensagem = QString::fromUtf8(BytesDoArquivo(motivo));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(arquivo)))
        << mensagem.toStdString();
    EXPECT_EQ(BytesDoArquivo(arquivo), antigo);
    EXPECT_EQ(EntradasDaPasta(dir.path()), QStringList{QStringLiteral("Funceme 101010.log")});
}

} // namespace
