// Every writer of a file the user names, run against the open database and
// its companions, a disk that takes no more, a kill just before the new file
// takes the old one's place, the umask, a file it replaces and the files
// SQLite keeps beside a target: the picture copy, the chart copy (SVG and
// PNG), the pictures of a chart sequence (BMP), a report to a PDF file (also
// the print to a file), a blob saved to a file, a text copy or log, an
// embedded file extracted, a workbook (the Excel export's writer), and the
// databases: "Novo Banco de Dados", the one of the first start and the empty
// database extracted.
#include "inventory/logic/ImagensEstacao.h"

#include "common/ArquivosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "common/ModosArquivoTeste.h"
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

#include <gtest/gtest.h>

namespace {

using TEscritor = std::function<void(const QString &alvo)>;

struct TCasoEscritor {
    const char *nome;
    const char *arquivo;  // the target's name in the folder
    bool banco = false;   // it makes a database: the old file's -journal, -wal and -shm go with it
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

class EscritoresArquivo : public ::testing::TestWithParam<TCasoEscritor> {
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

    TEscritor Escritor()
    {
        const std::string nome = GetParam().nome;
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

    QString Alvo() const { return m_pasta.filePath(QString::fromLatin1(GetParam().arquivo)); }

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

// The open database, by the name of any of its files: refused, every file of
// the folder as it was, and the connection still works.
TEST_P(EscritoresArquivo, TheOpenDatabaseAndEachCompanionAreRefused)
{
    const TEscritor escrever = Escritor();
    TDConsulta(*Banco()).Executar(QStringLiteral("UPDATE Usuario SET Nome = Nome"));
    const QMap<QString, QByteArray> antes = Pasta();
    ASSERT_TRUE(antes.contains(QStringLiteral("Tarvo.db-wal")));
    for (const QString &sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        SCOPED_TRACE(sufixo.toStdString());
        try {
            escrever(m_banco + sufixo);
            ADD_FAILURE() << "accepted";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("é o banco de dados aberto"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Pasta(), antes);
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
    const QString inteiro = medida.filePath(QString::fromLatin1(GetParam().arquivo));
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
    const QStringList sufixos{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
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
                                           TCasoEscritor{"recurso-banco", "Vazio.db", true}),
                         [](const auto &info) {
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
