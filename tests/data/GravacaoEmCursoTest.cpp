// A database file another connection is writing at the moment (a program in
// the middle of a transaction, another writer that adds to the file and
// holds it whole until its copy takes the file's place): a writer that would
// replace or add to it is told the file is being written and to try again,
// not to close a program that ends its write by itself; and a connection
// that opened the file while such a writer held it, and finds it replaced
// when the lock goes (the old file's header spoiled), says the same rather
// than that the file is no database.

#include "common/EventosTeste.h"
#include "data/ArquivoDestino.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/Recurso.h"
#include "data/TravaBancoDestino.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

// A connection of this process's own to the file, outside the program's
// driver (another program's would hold the same locks).
class TConexaoGE {
public:
    explicit TConexaoGE(const QString &arquivo) : m_nome(QStringLiteral("gravacao-em-curso-%1").arg(++s_numero))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~TConexaoGE()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool Executar(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        const bool feito = q.exec(sql);
        EXPECT_TRUE(feito) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return feito;
    }

private:
    static inline int s_numero = 0;
    QString m_nome;
};

// The refusal of ConferirDestino for a writer that makes a database in the
// place of `alvo` (empty: none).
QString RecusaGE(const QString &alvo)
{
    try {
        ConferirDestino(alvo, TCompanheirosDestino::Remover);
    } catch (const EFalhaRecurso &e) {
        return e.Mensagem();
    }
    return QString();
}

// What the connection on the file does while a writer asks for its lock,
// and what the writer is told.
TEST(GravacaoEmCurso, AWriterIsToldWhetherTheFileIsBeingWrittenOrOnlyOpen)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString alvo = pasta.filePath(QStringLiteral("Inter.db"));
    CriarArquivoBanco(alvo);
    const QString aberto = QStringLiteral("O banco de dados \"%1\" está aberto em outro programa e não pode ser "
                                          "substituído; feche-o nesse programa e tente de novo. Nada foi gravado.")
                               .arg(alvo);
    const QString gravando = QStringLiteral("O arquivo \"%1\" está sendo gravado por outro programa; tente de novo "
                                            "quando ele terminar. Nada foi gravado.")
                                 .arg(alvo);
    struct TCaso {
        const char *nome;
        // Leaves the other connection (or lock) in its state for the scope
        // of what it returns.
        std::function<std::shared_ptr<void>()> outro;
        TTravaBancoDestino::TEstado estado;
        QString recusa;
    };
    const TCaso casos[] = {
        {"nobody has it", [] { return std::shared_ptr<void>(); }, TTravaBancoDestino::TEstado::Travado, QString()},
        {"a connection that read it in WAL mode, and keeps it open",
         [&] {
             auto c = std::make_shared<TConexaoGE>(alvo);
             c->Executar(QStringLiteral("PRAGMA journal_mode=WAL"));
             c->Executar(QStringLiteral("SELECT COUNT(*) FROM Versao"));
             return std::shared_ptr<void>(c);
         },
         TTravaBancoDestino::TEstado::Aberto, aberto},
        {"a connection in the middle of a transaction that writes",
         [&] {
             auto c = std::make_shared<TConexaoGE>(alvo);
             c->Executar(QStringLiteral("PRAGMA journal_mode=DELETE"));
             c->Executar(QStringLiteral("BEGIN IMMEDIATE"));
             c->Executar(QStringLiteral("CREATE TABLE Meio (N INTEGER)"));
             return std::shared_ptr<void>(c.get(), [c](void *) { c->Executar(QStringLiteral("ROLLBACK")); });
         },
         TTravaBancoDestino::TEstado::Gravando, gravando},
        {"another writer that holds it whole until its copy takes its place",
         [&] { return std::shared_ptr<void>(std::make_shared<TTravaBancoDestino>(alvo)); },
         TTravaBancoDestino::TEstado::Gravando, gravando},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::shared_ptr<void> outro = c.outro();
        {
            const TTravaBancoDestino trava(alvo);
            EXPECT_EQ(trava.Estado(), c.estado);
        }
        EXPECT_EQ(RecusaGE(alvo), c.recusa);
    }
}

// Told when the connection waits for the lock: the test lets the writer go
// on only then.
class TEsperaAvisadaGE : public TDEsperaBloqueio {
public:
    bool Aguardando(qint64) override
    {
        if (!m_avisada.exchange(true))
            m_promessa.set_value();
        return true;
    }
    void FimDaEspera() override {}
    std::future<void> Avisada() { return m_promessa.get_future(); }

private:
    std::promise<void> m_promessa;
    std::atomic<bool> m_avisada{false};
};

// A reader (an import) opens the team's file while a colleague's add holds
// it, and waits for its lock; the add puts its copy in the file's place and
// spoils the old file's header, then lets the lock go. The reader is told the
// file is being written by another program and to try again (not "não é um
// banco de dados"), and trying again reads the new file.
TEST(GravacaoEmCurso, AReaderThatWaitedWhileTheFileWasReplacedIsToldToTryAgain)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString alvo = pasta.filePath(QStringLiteral("Inter.db"));
    const QString copia = pasta.filePath(QStringLiteral("copia.db"));
    CriarArquivoBanco(alvo);
    CriarArquivoBanco(copia);
    // As the interchange files travel: in rollback-journal mode.
    for (const QString &arquivo : {alvo, copia}) {
        TConexaoGE c(arquivo);
        c.Executar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (arquivo == copia)
            c.Executar(QStringLiteral("CREATE TABLE Acrescentada (N INTEGER)"));
    }
    std::optional<TTravaBancoDestino> trava(std::in_place, alvo);
    ASSERT_EQ(trava->Estado(), TTravaBancoDestino::TEstado::Travado);

    TEsperaAvisadaGE espera;
    std::future<void> avisada = espera.Avisada();
    QString mensagem;
    std::thread leitor([&] {
        TDBanco banco;
        banco.FonteDados = alvo;
        banco.TipoBanco = tbdArquivoAccess;
        banco.SomenteLeitura = true;
        banco.DefinirEsperaBloqueio(&espera);
        try {
            banco.Conectar();
            mensagem = QStringLiteral("conectado");
        } catch (const TExcecao &e) {
            mensagem = e.Mensagem();
        }
    });
    const bool esperou = avisada.wait_for(std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS)) == std::future_status::ready;
    // The add's end, as the writer makes it.
    ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(alvo).constData()), 0);
    trava->InutilizarSubstituido();
    trava.reset();
    leitor.join();
    ASSERT_TRUE(esperou);
    EXPECT_EQ(mensagem, QStringLiteral("Falha na tentativa de conectar banco de dados (o arquivo \"%1\" está sendo "
                                       "gravado por outro programa; tente de novo quando ele terminar)")
                            .arg(QDir::toNativeSeparators(alvo)));

    TDBanco banco;
    banco.FonteDados = alvo;
    banco.TipoBanco = tbdArquivoAccess;
    banco.SomenteLeitura = true;
    ASSERT_NO_THROW(banco.Conectar());
    QSqlQuery q(banco.Conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Acrescentada")) && q.next())
        << q.lastError().text().toStdString();
}

} // namespace
