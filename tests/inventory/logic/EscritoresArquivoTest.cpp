// Every writer of a file the user names, run against the open database and
// its companions, a disk that takes no more, a kill just before the new file
// takes the old one's place, the umask, a file it replaces and the files
// SQLite keeps beside a target, a file this user may not change, a symbolic
// link and a file with two names, a name of 250 characters, and (the
// databases) a database another program keeps open: the picture copy, the chart copy (SVG and
// PNG), the pictures of a chart sequence (BMP), a report to a PDF file (also
// the print to a file), a blob saved to a file, a text copy or log, an
// embedded file extracted, a workbook (the Excel export's writer), and the
// databases: "Novo Banco de Dados", the one of the first start and the empty
// database extracted.
#include "inventory/logic/ImagensEstacao.h"

#include "common/ArquivosTeste.h"
#include "common/BancoAbertoOutroProgramaTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "common/ModosArquivoTeste.h"
#include "common/PermissoesTeste.h"
#include "core/Imagem.h"
#include "core/Mensagens.h"
#include "data/ArquivoDestino.h"
#include "data/DConsulta.h"
#include "data/PlanilhaXlsx.h"
#include "data/Recurso.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/CopiaGrafico.h"
#include "shell/logic/RepDados.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using TEscritor = std::function<void(const QString &alvo)>;

struct TCasoEscritor {
    const char *nome;
    const char *arquivo;  // the target's name in the folder
    bool banco = false;   // it makes a database: the old file's -journal, -wal and -shm go with it
    const char *rotulo = nullptr;  // the case's name, when the writer has more than one
};

void PrintTo(const TCasoEscritor &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// A picture of noise: its PNG and BMP do not shrink to nothing.
QImage ImagemRuido()
{
    QImage imagem(240, 240, QImage::Format_RGB32);
    QRandomGenerator gerador(109);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, gerador.generate() | 0xff000000u);
    return imagem;
}

void DesenharGrafico(QPainter &p)
{
    for (int i = 0; i < 3000; ++i)
        p.drawLine(i % 240, (i * 7) % 240, (i * 13) % 240, (i * 17) % 240);
}

class TRelatorioTeste : public TRepDados {
protected:
    void Compor(TRelCompositor &) override {}
};

class EscritoresBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_banco = NovoArquivoEsquema(m_pasta, QStringLiteral("Tarvo.db"));
        m_aberto = std::make_unique<TBancoAplicacaoTeste>(m_banco);
        // A picture and a blob of their own folder, so that the target's
        // folder holds the database and the target only.
        m_origem = m_fontes.filePath(QStringLiteral("Imagem.bin"));
        QByteArray bytes(200 * 1024, '\0');
        QRandomGenerator gerador(35);
        for (char &c : bytes)
            c = char(gerador.generate());
        EscreverArquivo(m_origem, bytes);
        m_blob = m_fontes.filePath(QStringLiteral("blob.db"));
        CriarArquivoBanco(m_blob);
        const std::unique_ptr<TDBanco> banco = ConexaoArquivo(m_blob);
        TDConsulta q(*banco);
        q.Executar(QStringLiteral("CREATE TABLE T (B BLOB)"));
        q.Executar(QStringLiteral("INSERT INTO T (B) VALUES (?)"), {bytes});
    }

    void TearDown() override { TArquivoDestino::AoConcluir = nullptr; }

    TEscritor EscritorDe(const std::string &nome)
    {
        if (nome == "imagem")
            return [this](const QString &alvo) {
                TBImagem imagem;
                imagem.Arquivo = m_origem;
                CopiarImagemPara(imagem, alvo);
            };
        if (nome == "grafico-svg" || nome == "grafico-png")
            return [](const QString &alvo) { GravarCopiaGrafico(alvo, QSize(240, 240), DesenharGrafico); };
        if (nome == "sequencia-bmp")
            return [](const QString &alvo) { GravarImagemDestino(alvo, ImagemRuido(), "BMP"); };
        if (nome == "relatorio-pdf")
            return [](const QString &alvo) {
                TRelatorioTeste r;
                r.Titulo = QStringLiteral("Relatório");
                r.GravarPdf(alvo);
            };
        if (nome == "blob")
            return [this](const QString &alvo) {
                // A connection of its own (also in a forked child).
                const std::unique_ptr<TDBanco> banco = ConexaoArquivo(m_blob);
                TDConsulta q(*banco);
                q.Abrir(QStringLiteral("SELECT B FROM T"));
                q.SalvarBlobEmArquivo(QStringLiteral("B"), alvo);
            };
        if (nome == "copia-texto")
            return [](const QString &alvo) {
                QStringList linhas;
                for (int i = 0; i < 800; ++i)
                    linhas << QStringLiteral("%1\tRio Jaguaribe\t%2").arg(i).arg(i * 1.5);
                GravarCopiaTexto(alvo, linhas.join(QLatin1Char('\n')));
            };
        if (nome == "recurso")
            return [](const QString &alvo) { ExtrairRecurso(QStringLiteral("PASTAS.tsv"), alvo); };
        if (nome == "recurso-banco")
            return [](const QString &alvo) { ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), alvo); };
        if (nome == "banco-inicial")
            return [](const QString &alvo) {
                CriarBancoNovo(alvo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1"));
            };
        if (nome == "planilha")
            return [](const QString &alvo) {
                TPlanilhaXlsx planilha(alvo);
                TFolhaXlsx &folha = planilha.NovaFolha(QStringLiteral("Cotas"));
                for (int linha = 0; linha < 2000; ++linha)
                    for (int coluna = 0; coluna < 4; ++coluna)
                        folha.Numero(linha, coluna, linha * 4.25 + coluna);
                planilha.Salvar();
            };
        return [](const QString &alvo) { NovoBanco(alvo); };
    }

    // "Novo Banco de Dados..." as the user runs it, the file chosen in its
    // dialog; what it showed comes back as the exception's text.
    static void NovoBanco(const QString &alvo)
    {
        TCaixasGravadas caixas;  // "Conecta banco de dados criado?": no answer, not connected
        TAmbienteComandosBanco amb;
        amb.EscolherArquivoNovo = [&] { return alvo; };
        amb.LerAdministrador = [](QString &c, QString &s) {
            c = QStringLiteral("chefe");
            s = QStringLiteral("Senha-Chefe-1");
            return true;
        };
        TComandosBanco comandos(amb);
        const bool criado = comandos.NovoBanco();
        for (const auto &c : caixas.chamadas)
            if (c.icone != TIconeCaixa::Pergunta)
                throw TExcecao(c.mensagem);
        if (!criado)
            throw TExcecao(QStringLiteral("not created"));
    }

    QMap<QString, QByteArray> Pasta() const
    {
        QMap<QString, QByteArray> conteudo;
        for (const QString &f : ConteudoPasta(m_pasta.path()))
            conteudo[f] = BytesDoArquivo(m_pasta.filePath(f));
        return conteudo;
    }

    // The program's temporaries in the folder.
    QStringList Temporarios() const
    {
        return ConteudoPasta(m_pasta.path()).filter(QString::fromLatin1(MARCA_TEMPORARIO));
    }

    QTemporaryDir m_pasta, m_fontes;
    QString m_banco, m_origem, m_blob;
    std::unique_ptr<TBancoAplicacaoTeste> m_aberto;
};

class EscritoresArquivo : public EscritoresBase, public ::testing::WithParamInterface<TCasoEscritor> {
protected:
    TEscritor Escritor() { return EscritorDe(GetParam().nome); }
    QString NomeAlvo() const { return QString::fromUtf8(GetParam().arquivo); }
    QString Alvo() const { return m_pasta.filePath(NomeAlvo()); }
};

// The open database, by the name of any of its files: refused, every file of
// the folder as it was, and the connection still works.
TEST_P(EscritoresArquivo, TheOpenDatabaseAndEachCompanionAreRefused)
{
    const TEscritor escrever = Escritor();
    TDConsulta(*Banco()).Executar(QStringLiteral("UPDATE Usuario SET Nome = Nome"));
    const QMap<QString, QByteArray> antes = Pasta();
    ASSERT_TRUE(antes.contains(QStringLiteral("Tarvo.db-wal")));
    // Also through a symbolic link to it, which the writers follow.
    const QString atalho = m_fontes.filePath(QStringLiteral("Atalho.db"));
    ASSERT_EQ(::symlink(QFile::encodeName(m_banco).constData(), QFile::encodeName(atalho).constData()), 0);
    for (const QString &alvo : {m_banco, m_banco + QStringLiteral("-wal"), m_banco + QStringLiteral("-shm"),
                                m_banco + QStringLiteral("-journal"), atalho}) {
        SCOPED_TRACE(alvo.toStdString());
        try {
            escrever(alvo);
            ADD_FAILURE() << "accepted";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("é o banco de dados aberto"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Pasta(), antes);
        EXPECT_TRUE(QFileInfo(atalho).isSymLink());
        TDConsulta q(*Banco());
        EXPECT_NO_THROW(q.Abrir(QStringLiteral("SELECT COUNT(*) FROM Usuario")));
    }
}

// The disk takes no more half way (the size a process may write): the old
// file byte for byte, no temporary, and the cause said in Portuguese.
TEST_P(EscritoresArquivo, AFullDiskLeavesTheTargetAsItWasWithTheCause)
{
    const TEscritor escrever = Escritor();
    // The size of a whole file, written once elsewhere; the limit is half of it.
    QTemporaryDir medida;
    const QString inteiro = medida.filePath(NomeAlvo());
    escrever(inteiro);
    const qint64 tamanho = QFileInfo(inteiro).size();
    ASSERT_GT(tamanho, 4096);
    const QString alvo = Alvo();
    const QByteArray antigo("o arquivo do usuário, como estava\n");
    EscreverArquivo(alvo, antigo);
    const QMap<QString, QByteArray> antes = Pasta();
    const QString motivo = medida.filePath(QStringLiteral("motivo.txt"));
    const int codigo = ExecutarComLimiteDeTamanho(tamanho / 2, [&] {
        try {
            escrever(alvo);
        } catch (const TExcecao &e) {
            GravarLinhasTeste(motivo, {e.Mensagem()});
            throw;
        }
    });
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(Pasta(), antes);
    const QString mensagem = LerLinhasTeste(motivo).join(QLatin1Char('\n'));
    // SQLite says a write past the limit is a disk error; the workbook's
    // library, whose sheets go through files of its own, tells no cause.
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(MSG_DISCO_CHEIO))
                || mensagem.contains(QStringLiteral("tamanho máximo permitido"))
                || mensagem.contains(QString::fromUtf8(MSG_ERRO_DISCO))
                || mensagem.contains(QStringLiteral("o disco pode estar cheio")))
        << mensagem.toStdString();
    EXPECT_FALSE(
        mensagem.contains(QRegularExpression(QStringLiteral("(?i)file too large|disk is full|no space|i/o error"))))
        << mensagem.toStdString();
}

// Killed once the temporary is whole, before it takes the target's place:
// the target as it was, and the next run of the same writer removes the
// temporary the killed one left.
TEST_P(EscritoresArquivo, AKillBeforeTheRenameLeavesTheTargetAndTheNextRunRemovesTheTemporary)
{
    const TEscritor escrever = Escritor();
    const QString alvo = Alvo();
    const QByteArray antigo("o arquivo do usuário, como estava\n");
    EscreverArquivo(alvo, antigo);
    // A child with no real limit, which kills itself at the moment.
    const int codigo = ExecutarComLimiteDeTamanho(qint64(1) << 40, [&] {
        TArquivoDestino::AoConcluir = [](const QString &) { ::raise(SIGKILL); };
        escrever(alvo);
    });
    EXPECT_EQ(codigo, -1);  // killed
    EXPECT_EQ(BytesDoArquivo(alvo), antigo);
    const QStringList deixados = Temporarios();
    ASSERT_FALSE(deixados.isEmpty());
    EXPECT_GT(QFileInfo(m_pasta.filePath(deixados.first())).size(), 0);

    escrever(alvo);
    EXPECT_NE(BytesDoArquivo(alvo), antigo);
    EXPECT_EQ(Temporarios(), QStringList());
}

// A new file gets the rights any program's new file gets (0666 less the
// umask), a file replaced keeps its mode and group: a colleague reads the
// report on a shared folder as the folder lets him.
TEST_P(EscritoresArquivo, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsModeAndGroup)
{
    ConferirDireitosEscritor(Alvo(), Escritor());
}

// The files SQLite keeps beside a database are removed with the old file
// only when the new one is a database the program makes; beside any other
// target they are the user's own and stay byte for byte.
TEST_P(EscritoresArquivo, TheFilesBesideTheTargetGoOnlyWithADatabase)
{
    const TEscritor escrever = Escritor();
    const QString alvo = Alvo();
    EscreverArquivo(alvo, "o arquivo do usuário, como estava\n");
    QStringList sufixos;
    // Those that a name of the folder can hold (a long target's may not).
    for (const QString &sufixo : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::encodeName(NomeAlvo() + sufixo).size() <= 255)
            sufixos << sufixo;
    for (const QString &sufixo : sufixos)
        EscreverArquivo(alvo + sufixo, "ao lado do arquivo: " + sufixo.toUtf8());
    escrever(alvo);
    EXPECT_NE(BytesDoArquivo(alvo), QByteArray("o arquivo do usuário, como estava\n"));
    for (const QString &sufixo : sufixos) {
        SCOPED_TRACE(sufixo.toStdString());
        if (GetParam().banco)
            EXPECT_FALSE(QFileInfo::exists(alvo + sufixo));
        else
            EXPECT_EQ(BytesDoArquivo(alvo + sufixo), "ao lado do arquivo: " + sufixo.toUtf8());
    }
    EXPECT_EQ(Temporarios(), QStringList());
}

// The program's temporaries in a folder.
QStringList TemporariosEm(const QString &pasta)
{
    return ConteudoPasta(pasta).filter(QString::fromLatin1(MARCA_TEMPORARIO));
}

// A colleague's file in the team's folder (the group's, which he may make
// files in), or his own file made read-only: a save by any program refuses
// to change it, and so does every writer, though the folder would let the
// new file take its place. The writer runs as that user (not the
// administrator, whom no right stops): refused, naming the file, the file
// byte for byte as it was with its owner, and nothing left beside it. A file
// the group may write is replaced, as any program's save would.
TEST_P(EscritoresArquivo, AFileThisUserMayNotChangeIsRefusedAndKeepsItsBytesAndOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator, to act as another user";
    const TEscritor escrever = Escritor();
    const gid_t grupo = OutroGrupoTeste();
    const uid_t colega = 65534;
    // The colleague reaches the folders, the sources of the picture and the
    // blob, and the team's folder (set-group-ID, the group's to write).
    for (const QString &pasta : {m_pasta.path(), m_fontes.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    const QString equipe = m_pasta.filePath(QStringLiteral("equipe"));
    ASSERT_TRUE(QDir().mkdir(equipe));
    ASSERT_EQ(::chown(QFile::encodeName(equipe).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(equipe).constData(), 02770), 0);
    const QString alvo = equipe + QLatin1Char('/') + NomeAlvo();
    const struct {
        const char *nome;
        uid_t dono;
        mode_t modo;
        bool recusado;
    } casos[] = {
        {"another owner's 0644", 0, 0644, true},
        {"another owner's 0640", 0, 0640, true},
        {"his own 0444", colega, 0444, true},
        {"another owner's 0664, the group's to write", 0, 0664, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray antigo("o arquivo de um colega, como estava\n");
        QFile::remove(alvo);
        EscreverArquivo(alvo, antigo);
        ASSERT_EQ(::chown(QFile::encodeName(alvo).constData(), c.dono, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), c.modo), 0);
        const TEstadoArquivoTeste antes = EstadoArquivoTeste(alvo);
        std::string erro;
        const QString mensagem = MensagemComoOutroUsuario(grupo, [&]() -> QString {
            try {
                escrever(alvo);
            } catch (const TExcecao &e) {
                return e.Mensagem();
            }
            return QStringLiteral("gravado");
        }, erro);
        ASSERT_TRUE(erro.empty()) << erro;
        if (c.recusado) {
            EXPECT_TRUE(mensagem.contains(QStringLiteral("você não tem permissão para alterar este arquivo"))
                        && mensagem.contains(NomeAlvo()))
                << mensagem.toStdString();
            EXPECT_EQ(EstadoArquivoTeste(alvo), antes);
        } else {
            EXPECT_EQ(mensagem, QStringLiteral("gravado"));
            const TEstadoArquivoTeste depois = EstadoArquivoTeste(alvo);
            EXPECT_NE(depois.bytes, antigo);
            EXPECT_EQ(depois.modo, c.modo) << std::oct << depois.modo;
            EXPECT_EQ(depois.grupo, grupo);
        }
        EXPECT_EQ(TemporariosEm(equipe), QStringList());
    }
}

// The mode of each temporary the writer makes, taken as the write stops
// before its rename (AoConcluir): read and written by its owner alone,
// whatever the target's mode and the umask (a team's 002). Another user of
// the machine never reads the bytes before they are the target's, nor opens
// a descriptor meanwhile that would go on reading the file it becomes.
mode_t g_modoTemporario = 0;
mode_t g_modoCompanheiros = 0;

TEST_P(EscritoresArquivo, TheTemporaryIsItsOwnersAloneWhileItIsWritten)
{
    const TEscritor escrever = Escritor();
    const QString alvo = Alvo();
    TArquivoDestino::AoConcluir = [](const QString &temporario) {
        g_modoTemporario = DireitosArquivoTeste(temporario).modo;
        g_modoCompanheiros = 0;
        const QFileInfo info(temporario);
        for (const QString &f : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (f.startsWith(info.fileName()) && f != info.fileName())
                g_modoCompanheiros |= DireitosArquivoTeste(info.absolutePath() + QLatin1Char('/') + f).modo;
    };
    const TUmaskTeste umask(002);
    for (const int modo : {-1, 0600, 0640, 0664}) {
        SCOPED_TRACE(::testing::Message() << "target " << (modo < 0 ? "new" : "0") << std::oct << modo);
        QFile::remove(alvo);
        if (modo >= 0) {
            EscreverArquivo(alvo, "o arquivo do usuário\n");
            ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), mode_t(modo)), 0);
        }
        g_modoTemporario = 07777;
        escrever(alvo);
        EXPECT_EQ(g_modoTemporario & 0077, 0u) << std::oct << g_modoTemporario;
        EXPECT_EQ(g_modoCompanheiros & 0077, 0u) << std::oct << g_modoCompanheiros;
        // The file it became has its rights.
        EXPECT_EQ(DireitosArquivoTeste(alvo).modo, modo < 0 ? mode_t(0664) : mode_t(modo));
    }
}

// A symbolic link is followed: the file it names gets the new bytes (made,
// when it does not exist yet), and the link stays a link. A file with two
// names is refused with the reason: a new file would take one name only,
// and the other would keep the old bytes.
TEST_P(EscritoresArquivo, ASymbolicLinkIsFollowedAndAFileWithTwoNamesIsRefused)
{
    const TEscritor escrever = Escritor();
    const QString alvo = Alvo();
    const QString dados = m_pasta.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkdir(dados));
    const QString real = dados + QLatin1Char('/') + NomeAlvo();
    const QByteArray ligacao = QStringLiteral("dados/%1").arg(NomeAlvo()).toUtf8();
    const QByteArray antigo("o arquivo do usuário, como estava\n");
    ASSERT_EQ(::symlink(ligacao.constData(), QFile::encodeName(alvo).constData()), 0);
    for (const bool existe : {true, false}) {
        SCOPED_TRACE(existe ? "the file the link names" : "a link to no file yet");
        QFile::remove(real);
        if (existe)
            EscreverArquivo(real, antigo);
        escrever(alvo);
        EXPECT_TRUE(QFileInfo(alvo).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(alvo), QFileInfo(real).absoluteFilePath());
        const QByteArray novo = BytesDoArquivo(real);
        EXPECT_FALSE(novo.isEmpty());
        EXPECT_NE(novo, antigo);
        EXPECT_EQ(TemporariosEm(m_pasta.path()), QStringList());
        EXPECT_EQ(TemporariosEm(dados), QStringList());
    }
    if (GetParam().banco) {
        EXPECT_TRUE(BytesDoArquivo(real).startsWith("SQLite format 3"));
    }

    // Two names of one file.
    ASSERT_TRUE(QFile::remove(alvo));
    EscreverArquivo(real, antigo);
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(alvo).constData()), 0);
    const TEstadoArquivoTeste antes = EstadoArquivoTeste(real);
    try {
        escrever(alvo);
        ADD_FAILURE() << "accepted";
    } catch (const TExcecao &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("tem também outros nomes")) && e.Mensagem().contains(NomeAlvo()))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(EstadoArquivoTeste(real), antes);
    EXPECT_EQ(EstadoArquivoTeste(alvo), antes);
    EXPECT_EQ(TemporariosEm(m_pasta.path()), QStringList());
}

// The writers that make a database, each against a database another program
// keeps open and writes meanwhile (its own connection, in a process of its
// own): refused, naming the file, and every commit the other program made,
// before and after, is in the file.
class EscritoresBanco : public EscritoresBase {};

TEST_F(EscritoresBanco, ADatabaseAnotherProgramKeepsOpenIsNotReplacedUnderIt)
{
    const QString alvo = m_pasta.filePath(QStringLiteral("Equipe.db"));
    CriarArquivoBanco(alvo);
    for (const char *nome : {"banco-novo", "banco-inicial", "recurso-banco"}) {
        SCOPED_TRACE(nome);
        const TEscritor escrever = EscritorDe(nome);
        TBancoAbertoOutroPrograma outro;
        std::string erro;
        ASSERT_TRUE(outro.Iniciar(alvo, m_fontes.path(), erro)) << erro;
        ASSERT_TRUE(outro.EsperarMais(3));
        try {
            escrever(alvo);
            ADD_FAILURE() << "accepted";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("está aberto em outro programa"))
                        && e.Mensagem().contains(QStringLiteral("Equipe.db")))
                << e.Mensagem().toStdString();
        }
        // The other program goes on writing the same file.
        ASSERT_TRUE(outro.EsperarMais(3));
        const qsizetype compromissos = outro.Encerrar(erro);
        EXPECT_GE(TBancoAbertoOutroPrograma::LinhasNoArquivo(alvo), qint64(compromissos));
        EXPECT_EQ(TemporariosEm(m_pasta.path()), QStringList());
    }
    // Closed by the other program, the file is replaced as any other.
    EXPECT_NO_THROW(EscritorDe("recurso-banco")(alvo));
    EXPECT_EQ(TBancoAbertoOutroPrograma::LinhasNoArquivo(alvo), -1);
}

// Names of 250 characters (of up to 255 bytes, as the system allows):
// the temporary beside each, and the journal SQLite keeps beside a
// database's, must fit in a name too.
const std::string NOME_LONGO_RELATORIO = "Relatório de cotas " + std::string(227, 'x') + ".pdf";
const std::string NOME_LONGO_PLANILHA = "Séries " + std::string(238, 'y') + ".xlsx";
const std::string NOME_LONGO_BANCO = "Banco da equipe " + std::string(231, 'z') + ".db";

INSTANTIATE_TEST_SUITE_P(Escritores, EscritoresArquivo,
                         ::testing::Values(TCasoEscritor{"imagem", "Imagem.jpg"},
                                           TCasoEscritor{"grafico-svg", "Copia.svg"},
                                           TCasoEscritor{"grafico-png", "Copia.png"},
                                           TCasoEscritor{"sequencia-bmp", "Cotas 1990.bmp"},
                                           TCasoEscritor{"relatorio-pdf", "Relatorio.pdf"},
                                           TCasoEscritor{"blob", "Blob.bin"},
                                           TCasoEscritor{"copia-texto", "Copia.txt"},
                                           TCasoEscritor{"recurso", "Pastas.tsv"},
                                           TCasoEscritor{"planilha", "Cotas.xlsx"},
                                           TCasoEscritor{"banco-novo", "Novo.db", true},
                                           TCasoEscritor{"banco-inicial", "Inicial.db", true},
                                           TCasoEscritor{"recurso-banco", "Vazio.db", true},
                                           TCasoEscritor{"relatorio-pdf", NOME_LONGO_RELATORIO.c_str(), false,
                                                         "relatorio_pdf_nome_longo"},
                                           TCasoEscritor{"copia-texto", NOME_LONGO_RELATORIO.c_str(), false,
                                                         "copia_texto_nome_longo"},
                                           TCasoEscritor{"planilha", NOME_LONGO_PLANILHA.c_str(), false,
                                                         "planilha_nome_longo"},
                                           TCasoEscritor{"banco-novo", NOME_LONGO_BANCO.c_str(), true,
                                                         "banco_novo_nome_longo"}),
                         [](const auto &info) {
                             if (info.param.rotulo)
                                 return std::string(info.param.rotulo);
                             std::string nome = info.param.nome;
                             for (char &c : nome)
                                 if (c == '-')
                                     c = '_';
                             return nome;
                         });

// A user's own hidden files beside an export's target are not a temporary of
// the program, whatever their names look like: they stay.
TEST(ArquivosDoUsuario, HiddenFilesBesideATargetStayAfterTheExport)
{
    QTemporaryDir pasta;
    const QStringList doUsuario{QStringLiteral(".Inter.db.backup"), QStringLiteral(".Relatorio.pdf.antigo"),
                                QStringLiteral(".Inter.db.aB3dE9"), QStringLiteral(".Relatorio.pdf.Qq1Ww2-wal")};
    for (const QString &f : doUsuario)
        EscreverArquivo(pasta.filePath(f), "do usuário");
    {
        // As the interchange export writes its file.
        TArquivoDestino inter(pasta.filePath(QStringLiteral("Inter.db")));
        CriarBancoNoArquivo(inter.Temporario());
        inter.Concluir();
    }
    TRelatorioTeste r;
    r.GravarPdf(pasta.filePath(QStringLiteral("Relatorio.pdf")));
    for (const QString &f : doUsuario)
        EXPECT_EQ(BytesDoArquivo(pasta.filePath(f)), QByteArray("do usuário")) << f.toStdString();
    QStringList esperado = doUsuario + QStringList{QStringLiteral("Inter.db"), QStringLiteral("Relatorio.pdf")};
    esperado.sort();
    EXPECT_EQ(ConteudoPasta(pasta.path()), esperado);
}

} // namespace
