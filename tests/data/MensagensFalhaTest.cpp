// The failures of the system, of the workbook writer and of the database as
// the user reads them: in Portuguese, with their cause, one clause at a time,
// one "Falha ao …" at most, naming the user's file.

#include "common/LimiteTamanhoTeste.h"

#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"
#include "data/ArquivoDestino.h"
#include "data/ExcecoesDados.h"
#include "data/PlanilhaXlsx.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// English words of the texts the user used to read: none may remain.
bool TemInglesFalha(const QString &texto)
{
    static const QRegularExpression ingles(
        QStringLiteral("\\b(error|Error|Unknown|Unable|Zip|ZIP|No space|Permission|denied|No such|directory|device|"
                       "File too large|database|disk is full|while|creating|transaction|Unexpected)\\b"));
    return ingles.match(texto).hasMatch();
}

int VezesNaMensagem(const QString &texto, const QString &parte)
{
    return int(texto.count(parte));
}

TEST(MensagensFalha, EverySystemFailureHasItsPortugueseCause)
{
    const struct {
        int codigo;
        const char *ingles;
        const char *portugues;
    } casos[] = {
        {ENOSPC, "No space left on device", "não há espaço livre no disco"},
        {EFBIG, "File too large", "o arquivo passou do tamanho máximo permitido"},
        {EACCES, "Permission denied", "sem permissão de acesso"},
        {ENOENT, "No such file or directory", "o arquivo ou a pasta não existe"},
        {EROFS, "Read-only file system", "a mídia está somente para leitura"},
        {ENFILE, "Too many open files in system", "há arquivos abertos demais no sistema"},
        {EMFILE, "Too many open files", "há arquivos abertos demais"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ingles);
        EXPECT_EQ(MotivoErroSistema(c.codigo), QString::fromUtf8(c.portugues));
        // Qt's errorString() is the system's English text.
        const QString frase = QStringLiteral("Não foi possível criar o arquivo \"x\" (%1)").arg(QLatin1StringView(c.ingles));
        const QString traduzida = TraduzirTextoSistema(frase);
        EXPECT_EQ(traduzida, QStringLiteral("Não foi possível criar o arquivo \"x\" (%1)").arg(QString::fromUtf8(c.portugues)));
        // Memo lines go through the same translation.
        EXPECT_EQ(TraduzirMensagemSQLite(frase), traduzida);
    }
    EXPECT_FALSE(TemInglesFalha(TraduzirTextoSistema(QStringLiteral("Unknown error"))));
    EXPECT_EQ(MotivoErroSistema(4321), QStringLiteral("erro 4321 do sistema"));
}

TEST(MensagensFalha, EveryWorkbookWriterErrorIsSaidInPortuguese)
{
    QStringList vistos;
    for (int erro = LXW_NO_ERROR + 1; erro < LXW_MAX_ERRNO; ++erro) {
        const QString ingles = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(erro)));
        SCOPED_TRACE(ingles.toStdString());
        const QString motivo = MotivoErroPlanilha(erro);
        EXPECT_FALSE(motivo.isEmpty());
        EXPECT_NE(motivo, ingles);
        EXPECT_FALSE(TemInglesFalha(motivo)) << motivo.toStdString();
        EXPECT_FALSE(motivo.startsWith(QStringLiteral("erro ") + QString::number(erro))) << motivo.toStdString();
        vistos << motivo;
    }
    // A zip failure on a full disk says the disk's cause, not the library's.
    EXPECT_EQ(MotivoErroPlanilha(LXW_ERROR_ZIP_FILE_OPERATION, ENOSPC), QStringLiteral("não há espaço livre no disco"));
    EXPECT_EQ(MotivoErroPlanilha(LXW_ERROR_CREATING_XLSX_FILE, EACCES), QStringLiteral("sem permissão de acesso"));
}

// Qt's driver puts its sentence after the database's with a blank only.
TEST(MensagensFalha, TheDatabasesAndTheDriversClausesAreJoinedAndOneFailureLevelIsKept)
{
    const struct {
        const char *original;
        const char *lido;
    } casos[] = {
        {"database or disk is full Unable to commit transaction", "o disco está cheio; não foi possível confirmar a transação"},
        {"disk I/O error Unable to execute statement",
         "erro de leitura ou gravação no disco; não foi possível executar o comando"},
        {"Unable to commit transaction", "não foi possível confirmar a transação"},
        {"database is locked: Unable to fetch row",
         "o banco de dados está bloqueado por outro usuário ou programa: não foi possível ler a linha"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TraduzirMensagemSQLite(QString::fromUtf8(c.original)), QString::fromUtf8(c.lido)) << c.original;

    // A storage failure over a driver failure: one "Falha ao".
    const ESqlFalha driver = FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"),
                                           QStringLiteral("database or disk is full Unable to fetch row"));
    const QString lida = TraduzirMensagemSQLite(EDFalhaAcesso(driver.Mensagem()).Mensagem());
    EXPECT_EQ(lida, QStringLiteral("Falha ao consultar o banco de dados: o disco está cheio; não foi possível ler a linha"));
    EXPECT_EQ(VezesNaMensagem(lida, QStringLiteral("Falha ao")), 1);
    EXPECT_EQ(EDFalhaAcesso(QStringLiteral("transação cancelada")).Mensagem(),
              QStringLiteral("Falha ao acessar o banco de dados (transação cancelada)"));
}

// A file the user names, written where it cannot be: the message names the
// file and says why, once, in Portuguese.
TEST(MensagensFalha, AFileThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/Log.txt"));
    const QString cheio = pasta.filePath(QStringLiteral("Log.txt"));
    const QString planilha = pasta.filePath(QStringLiteral("Planilha.xlsx"));
    const QString resultado = pasta.filePath(QStringLiteral("resultado.txt"));
    const QByteArray grande(256 * 1024, 'x');

    struct TCaso {
        const char *nome;
        QString arquivo;
        QString causa;
        std::function<void()> gravar;
        bool limitado;
    };
    const TCaso casos[] = {
        {"a missing folder", semPasta, QStringLiteral("o arquivo ou a pasta não existe"),
         [&] { GravarArquivoDestino(semPasta, "linha\r\n"); }, false},
        {"a full disk while the log is written", cheio, QStringLiteral("o arquivo passou do tamanho máximo permitido"),
         [&] { GravarArquivoDestino(cheio, grande); }, true},
        // The library tells no failed write of its temporary parts: the
        // part found short at the size a process may write says that limit.
        {"a full disk while the workbook is written", planilha,
         QStringLiteral("a planilha \"Dados\" ficou incompleta; o arquivo passou do tamanho máximo permitido"),
         [&] {
             TPlanilhaXlsx p(planilha);
             TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
             for (int i = 0; i < 20000; ++i)
                 f.Texto(i, 0, QStringLiteral("texto %1 que não se repete").arg(i));
             p.Salvar();
         },
         true},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(resultado);
        const auto trabalho = [&] {
            QString mensagem;
            try {
                c.gravar();
            } catch (const TExcecao &e) {
                mensagem = e.Mensagem();
            }
            GravarLinhasTeste(resultado, {mensagem});
        };
        if (c.limitado)
            ASSERT_EQ(ExecutarComLimiteDeTamanho(64 * 1024, trabalho), 0);
        else
            trabalho();
        const QString mensagem = LerLinhasTeste(resultado).join(QLatin1Char('\n'));
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível ")));
        EXPECT_TRUE(mensagem.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(c.arquivo))))
            << mensagem.toStdString();
        EXPECT_EQ(VezesNaMensagem(mensagem, c.causa), 1) << mensagem.toStdString();
        EXPECT_EQ(VezesNaMensagem(mensagem, QStringLiteral("Não foi possível")), 1) << mensagem.toStdString();
        EXPECT_FALSE(TemInglesFalha(mensagem)) << mensagem.toStdString();
        EXPECT_FALSE(QFile::exists(c.arquivo));
    }
}

}  // namespace
