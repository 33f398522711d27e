#include "core/CopiaTexto.h"

#include "core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CopiaTexto, LineEndsBecomeCrLfAndTextIsUtf8)
{
    struct Caso {
        QString texto;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"", ""},
        {"Bacia", "Bacia"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"Código\tNome\nSão João", "C\xc3\xb3" "digo\tNome\r\nS\xc3\xa3o Jo\xc3\xa3o"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BytesCopiaTexto(c.texto), c.bytes) << c.texto.toStdString();
}

TEST(CopiaTexto, ExistingFileIsReplacedByteForByte)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Copia.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    }
    GravarCopiaTexto(arquivo, "Bacia\n=====\nNome\tAçu");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Bacia\r\n=====\r\nNome\tA\xc3\xa7u"));
}

TEST(CopiaTexto, UnwritablePlaceRaisesWithTheFileAndTheCause)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("nao/existe/Copia.txt");
    try {
        GravarCopiaTexto(arquivo, "x");
        ADD_FAILURE() << "no exception";
    } catch (const EUExcecao &e) {
        const QString prefixo = QStringLiteral("Não foi possível criar o arquivo \"%1\" (").arg(arquivo);
        EXPECT_TRUE(e.Mensagem().startsWith(prefixo)) << e.Mensagem().toStdString();
        // The cause the system gave, between the brackets.
        EXPECT_GT(e.Mensagem().size(), prefixo.size() + 2) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral(")."))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
