// The working database on a medium that takes no write (a protected file, a
// folder that takes no journal): it is opened to be read, so the user can
// read and export from it; the connection says why writing is off, and every
// write is refused with that reason rather than with SQLite's "attempt to
// write a readonly database". Its bytes stay as they were. A file in WAL
// mode in a folder that takes no -shm is refused with why and what to do.
// Given its write right back, the file saves again for any user: what the
// read-only connection left beside it does not stop him.

#include "RioTeste.h"

#include "common/PermissoesTeste.h"
#include "core/TextoUtf8.h"
#include "core/Usuario.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/PapeisServidor.h"
#include "data/Recurso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class TProtecao { Arquivo, Pasta };

struct TCasoProtecao {
    TProtecao protecao;
    const char *motivo;
};

class BancoSomenteLeitura : public ::testing::TestWithParam<TCasoProtecao> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_raiz.isValid());
        ASSERT_TRUE(QDir(m_raiz.path()).mkdir(S("midia")));
        m_pasta = m_raiz.filePath(S("midia"));
        m_arquivo = m_pasta + S("/Tarvo.db");
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_arquivo);
        DefinirUsuarioResponsavel(10, QString());
    }
    void TearDown() override { Liberar(); }

    void Conectar(TDBanco &banco) const
    {
        banco.FonteDados = m_arquivo;
        banco.TipoBanco = tbdArquivoAccess;
        banco.Conectar();
    }
    static int Rios(TDBanco &banco)
    {
        QSqlQuery q(banco.Conexao());
        if (!q.exec(S("SELECT COUNT(*) FROM Rio")) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    QStringList Conteudo() const
    {
        return QDir(m_pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QByteArray Resumo() const
    {
        QFile f(m_arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    void Proteger(TProtecao protecao)
    {
        if (protecao == TProtecao::Arquivo)
            ASSERT_TRUE(QFile::setPermissions(m_arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        else
            ASSERT_TRUE(QFile::setPermissions(m_pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    void Liberar()
    {
        QFile::setPermissions(m_pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(m_arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QTemporaryDir m_raiz;
    QString m_pasta, m_arquivo;
};

TEST_P(BancoSomenteLeitura, OpensToBeReadSaysWhyAndRefusesEveryWriteWithThatReason)
{
    const TCasoProtecao caso = GetParam();
    {
        TDBanco banco;
        Conectar(banco);
        EXPECT_TRUE(banco.MotivoSomenteLeitura().isEmpty());
        banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(S("Rio Jaguaribe")));
    }
    const QStringList antes = Conteudo();
    const QByteArray resumo = Resumo();
    Proteger(caso.protecao);
    if (caso.protecao == TProtecao::Pasta) {
        // The file is in WAL mode and nobody has it open: it is read with
        // the others who may write it through a -shm, which this folder
        // cannot take. Refused with why and what to do, not read as if
        // nobody could change it.
        const TSemSobreposicaoPermissoes semSobreposicao;
        TDBanco banco;
        try {
            Conectar(banco);
            ADD_FAILURE() << "connected";
        } catch (const EDFalhaConexao &e) {
            EXPECT_TRUE(e.Mensagem().contains(S("\"%1-shm\", que não existe e não pode ser criado porque a pasta não "
                                                "permite gravação; copie o arquivo para uma pasta com permissão de "
                                                "gravação e use a cópia")
                                                  .arg(QDir::toNativeSeparators(m_arquivo))))
                << e.Mensagem().toStdString();
        }
        EXPECT_FALSE(banco.Conectado());
    } else {
        const TSemSobreposicaoPermissoes semSobreposicao;
        TDBanco banco;
        ASSERT_NO_THROW(Conectar(banco));
        ASSERT_TRUE(banco.Conectado());
        EXPECT_EQ(banco.MotivoSomenteLeitura(), S(caso.motivo));
        // What the user reads and exports is there.
        EXPECT_EQ(Rios(banco), 1);

        const QString mensagem = S("O banco de dados \"%1\" foi aberto somente para leitura (%2): os dados podem ser "
                                   "lidos e exportados, mas nada pode ser gravado nele.")
                                     .arg(QDir::toNativeSeparators(m_arquivo), S(caso.motivo));
        EXPECT_EQ(MensagemSomenteLeitura(banco), mensagem);
        // The login's notice says it.
        EXPECT_EQ(AvisosDaConexao(banco), mensagem);

        auto arm = banco.CriarArmazenador(tregRio);
        auto novo = RioPermanente(S("Rio Salgado"));
        try {
            arm->Salvar(*novo);
            ADD_FAILURE() << "saved";
        } catch (const EDBancoSomenteLeitura &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
        EXPECT_EQ(novo->RegistroID, 0);
        EXPECT_THROW(VerificarAcesso(banco, NIVEL_USUARIO_TECNICO), EDBancoSomenteLeitura);
        EXPECT_EQ(Rios(banco), 1);
    }
    // Nothing written into the file; beside it, at most what SQLite's shared
    // reading of a WAL file makes in a folder that takes it.
    QStringList depois = Conteudo();
    if (caso.protecao == TProtecao::Arquivo)
        depois.removeIf([](const QString &f) { return f.endsWith(S("-shm")) || f.endsWith(S("-wal")); });
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(Resumo(), resumo);

    // Writable again: written again, by this user as any user (the
    // administrator's override of rights given up: a -shm or -wal the
    // read-only connection left that this user may not write would make
    // every save fail).
    Liberar();
    const TSemSobreposicaoPermissoes semSobreposicao;
    TDBanco banco;
    Conectar(banco);
    EXPECT_TRUE(banco.MotivoSomenteLeitura().isEmpty());
    EXPECT_TRUE(MensagemSomenteLeitura(banco).isEmpty());
    EXPECT_NO_THROW(VerificarAcesso(banco, NIVEL_USUARIO_TECNICO));
    banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(S("Rio Salgado")));
    EXPECT_EQ(Rios(banco), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Protecoes, BancoSomenteLeitura,
    ::testing::Values(TCasoProtecao{TProtecao::Arquivo, "o arquivo está protegido contra gravação"},
                      TCasoProtecao{TProtecao::Pasta, "a pasta do arquivo está protegida contra gravação"}),
    [](const auto &info) { return info.param.protecao == TProtecao::Arquivo ? "Arquivo" : "Pasta"; });

} // namespace
