// The interchange export as a writer of a file the user names, a new file
// (or one it replaces) and one it adds to: a colleague's file this user may
// not change, a database another program keeps open and writes, a symbolic
// link, and the rights of the temporary that holds the old file's bytes and
// the new records while they are written.
#include "ExportacaoTeste.h"

#include "interchange/logic/ExportarThread.h"

#include "common/ArquivosTeste.h"
#include "common/BancoAbertoOutroProgramaTeste.h"
#include "common/ModosArquivoTeste.h"
#include "common/PermissoesTeste.h"
#include "data/ArquivoDestino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ExportacaoDestino : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        GravarEstacaoComInventario();
        m_ids = {GravarCotas(1), GravarCotas(2)};
    }
    void TearDown() override
    {
        TArquivoDestino::AoConcluir = nullptr;
        BancoExportacao::TearDown();
    }

    // The memo of an export of the two months into `arquivo`: a new file
    // (substituir) or the records added to the file.
    QString Exportar(const QString &arquivo, bool substituir)
    {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(arquivo, m_ids, tregCotas, true, substituir);
        exportar.ExportarRegistros(relator);
        return relator.Linhas().join(QLatin1Char('\n'));
    }

    // The stage months in the interchange file, read on a connection of its
    // own that is closed at once.
    qint64 CotasNoArquivo(const QString &arquivo)
    {
        TSQLiteDireto db(arquivo, SQLITE_OPEN_READONLY);
        return db.Aberto() ? db.Inteiro("SELECT COUNT(*) FROM Cotas") : -1;
    }

    QStringList Temporarios(const QString &pasta) const
    {
        return QDir(pasta)
            .entryList(QDir::Files | QDir::Hidden | QDir::System)
            .filter(QString::fromLatin1(MARCA_TEMPORARIO));
    }

    TVetorPersistenteID m_ids;
};

// A colleague's interchange file in the team's folder, or the user's own
// made read-only: neither a new file in its place nor records added to it.
// Run as that user, not the administrator, whom no right stops.
TEST_F(ExportacaoDestino, AFileThisUserMayNotChangeIsNeitherReplacedNorAddedTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator, to act as another user";
    const gid_t grupo = OutroGrupoTeste();
    ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0755), 0);
    const QString equipe = Pasta(QStringLiteral("equipe"));
    ASSERT_TRUE(QDir().mkdir(equipe));
    ASSERT_EQ(::chown(QFile::encodeName(equipe).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(equipe).constData(), 02770), 0);
    const QString alvo = equipe + QStringLiteral("/Inter.db");
    const struct {
        const char *nome;
        uid_t dono;
        mode_t modo;
    } casos[] = {{"another owner's 0644", 0, 0644}, {"another owner's 0640", 0, 0640}, {"his own 0444", 65534, 0444}};
    for (const auto &c : casos) {
        for (const bool substituir : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.nome << (substituir ? ", a new file" : ", records added"));
            QFile::remove(alvo);
            ASSERT_TRUE(Exportar(alvo, true).contains(QStringLiteral("2 registros de Cotas exportados")));
            ASSERT_EQ(::chown(QFile::encodeName(alvo).constData(), c.dono, grupo), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), c.modo), 0);
            const TEstadoArquivoTeste antes = EstadoArquivoTeste(alvo);
            std::string erro;
            const QString memo = MensagemComoOutroUsuario(grupo, [&] { return Exportar(alvo, substituir); }, erro);
            ASSERT_TRUE(erro.empty()) << erro;
            EXPECT_TRUE(memo.contains(QStringLiteral("ERRO: ")) && memo.contains(QStringLiteral("Inter.db"))
                        && memo.contains(QStringLiteral("você não tem permissão para alterar este arquivo")))
                << memo.toStdString();
            EXPECT_FALSE(memo.contains(QStringLiteral("exportados"))) << memo.toStdString();
            EXPECT_EQ(EstadoArquivoTeste(alvo), antes);
            EXPECT_EQ(Temporarios(equipe), QStringList());
        }
    }
}

// An interchange file another program keeps open and writes (its own
// connection, in a process of its own): neither replaced by a new file nor
// replaced by the copy the records were added to; every commit of the other
// program is in the file afterwards.
TEST_F(ExportacaoDestino, AFileAnotherProgramKeepsOpenIsNotReplacedUnderIt)
{
    const QString alvo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_TRUE(Exportar(alvo, true).contains(QStringLiteral("2 registros de Cotas exportados")));
    for (const bool substituir : {true, false}) {
        SCOPED_TRACE(substituir ? "a new file" : "records added");
        TBancoAbertoOutroPrograma outro;
        std::string erro;
        ASSERT_TRUE(outro.Iniciar(alvo, m_pasta.path(), erro)) << erro;
        ASSERT_TRUE(outro.EsperarMais(3));
        const QString memo = Exportar(alvo, substituir);
        EXPECT_TRUE(memo.contains(QStringLiteral("ERRO: "))
                    && memo.contains(QStringLiteral("O banco de dados \"%1\" está aberto em outro programa")
                                         .arg(QDir::toNativeSeparators(alvo)),
                                     Qt::CaseInsensitive))
            << memo.toStdString();
        ASSERT_TRUE(outro.EsperarMais(3));
        const qsizetype compromissos = outro.Encerrar(erro);
        EXPECT_GE(TBancoAbertoOutroPrograma::LinhasNoArquivo(alvo), qint64(compromissos));
        EXPECT_EQ(CotasNoArquivo(alvo), 2);
        EXPECT_EQ(Temporarios(m_pasta.path()), QStringList());
    }
}

// Through a symbolic link: the file it names is the interchange file, made
// and then added to, and the link stays.
TEST_F(ExportacaoDestino, ASymbolicLinkIsFollowedToTheFileItNames)
{
    const QString dados = Pasta(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkdir(dados));
    const QString real = dados + QStringLiteral("/Inter.db");
    const QString atalho = Pasta(QStringLiteral("Atalho.db"));
    ASSERT_EQ(::symlink("dados/Inter.db", QFile::encodeName(atalho).constData()), 0);
    EXPECT_TRUE(Exportar(atalho, true).contains(QStringLiteral("2 registros de Cotas exportados")));
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
    EXPECT_EQ(CotasNoArquivo(real), 2);
    m_ids = {GravarCotas(3)};
    const QString acrescimo = Exportar(atalho, false);
    EXPECT_TRUE(acrescimo.contains(QStringLiteral("1 registro de Cotas exportado."))) << acrescimo.toStdString();
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
    EXPECT_EQ(CotasNoArquivo(real), 3);
    EXPECT_EQ(Temporarios(dados), QStringList());
    EXPECT_EQ(Temporarios(m_pasta.path()), QStringList());
}

// The copy that holds the old file's records and the new ones is its
// owner's alone while it is written (taken as it is about to take the
// file's place), whatever the old file's mode; the file keeps its mode.
mode_t g_modoCopia = 0;

TEST_F(ExportacaoDestino, TheCopyAddedToIsItsOwnersAloneWhileItIsWritten)
{
    const QString alvo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_TRUE(Exportar(alvo, true).contains(QStringLiteral("2 registros de Cotas exportados")));
    TArquivoDestino::AoConcluir = [](const QString &temporario) { g_modoCopia = DireitosArquivoTeste(temporario).modo; };
    const TUmaskTeste umask(002);
    for (const mode_t modo : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(::testing::Message() << "file 0" << std::oct << modo);
        ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), modo), 0);
        g_modoCopia = 07777;
        m_ids = {GravarCotas(int(modo % 12) + 3)};
        EXPECT_TRUE(Exportar(alvo, false).contains(QStringLiteral("1 registro de Cotas exportado.")));
        EXPECT_EQ(g_modoCopia & 0077, 0u) << std::oct << g_modoCopia;
        EXPECT_EQ(DireitosArquivoTeste(alvo).modo, modo);
    }
}

} // namespace
