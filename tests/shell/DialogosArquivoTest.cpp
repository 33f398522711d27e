// The program's file dialogs: every one is made by the one routine, lists the
// folder of the open database (and opens on the database itself) without
// looking into any file, so the program keeps SQLite's locks on the database
// and its -shm, as the kernel tells another process; their detailed list
// shows every heading and date whole, and a save adds its extension.
#include "shell/DialogosArquivo.h"
#include "shell/FormConexao.h"
#include "shell/logic/PastaArquivos.h"

#include "DialogoVigiadoTeste.h"

#include "common/CapturasTeste.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/TravaSQLiteTeste.h"
#include "core/Constantes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

void CriarArquivo(const QString &caminho, const QByteArray &bytes = "x")
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

void SalvarBacia(int codigo, const QString &nome)
{
    auto arm = Banco()->CriarArmazenador(tregBacia);
    TBBacia b;
    b.Importado = AREA_PERMANENTE;
    b.Codigo = codigo;
    b.Nome = nome;
    arm->Salvar(b);
}

QString ContarSalvas(const QString &arquivo)
{
    return OutroProgramaSQLite(arquivo, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'salva %';"));
}

// The program's database open as the application's, in a folder that holds
// other files and a folder too.
class DialogosArquivoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        arquivo = NovoArquivoEsquema(pasta, QStringLiteral("Tarvo.db"));
        CriarArquivo(pasta.filePath(QStringLiteral("notas.txt")));
        CriarArquivo(pasta.filePath(QStringLiteral("Cotas.xlsx")));
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Relatorios")));
        aberto.emplace(arquivo);
        DefinirUsuarioResponsavel(1, QStringLiteral("admin"));
        SalvarBacia(1, QStringLiteral("salva 0"));
    }
    void TearDown() override
    {
        aberto.reset();
        EsquecerPastaArquivo();
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::optional<TBancoAplicacaoTeste> aberto;
};

}  // namespace

TEST_F(DialogosArquivoBanco, EveryDialogListsTheDatabasesFolderAndTheProgramKeepsItsLocks)
{
    ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
    ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));
    ASSERT_EQ(DonoDaTrava(arquivo), TDonoTrava::EstePrograma);
    ASSERT_EQ(DonoDaTravaShm(arquivo), TDonoTrava::EstePrograma);

    struct TCaso {
        const char *nome;
        std::function<void(const QString &inicio)> abrir;
        bool arquivos;      // the list shows the database, not only the folders
        bool companheiros;  // and its companions (a filter of every file)
    };
    const auto pedido = [](TTipoDialogoArquivo tipo, const QString &inicio) {
        TPedidoDialogoArquivo p;
        p.Tipo = tipo;
        p.Titulo = QStringLiteral("Teste");
        p.Filtro = QStringLiteral("Todos (*)");
        p.Inicio = inicio;
        return p;
    };
    const TCaso casos[] = {
        {"open one file",
         [&](const QString &inicio) { DialogoArquivo(nullptr, pedido(TTipoDialogoArquivo::Abrir, inicio)); }, true,
         true},
        {"open several files",
         [&](const QString &inicio) { DialogoArquivo(nullptr, pedido(TTipoDialogoArquivo::AbrirVarios, inicio)); },
         true, true},
        {"save, the database proposed",
         [&](const QString &inicio) {
             TPedidoDialogoArquivo p = pedido(TTipoDialogoArquivo::Salvar, inicio);
             p.NomeProposto = arquivo;
             DialogoArquivo(nullptr, p);
         },
         true, true},
        {"a folder", [&](const QString &inicio) { DialogoArquivo(nullptr, pedido(TTipoDialogoArquivo::Pasta, inicio)); },
         false, false},
        {"the dialogs that open in the folder last used",
         [&](const QString &inicio) {
             LembrarPastaArquivo(inicio);
             EscolherArquivoAbrir(nullptr, QStringLiteral("Abrir"), QStringLiteral("Planilhas (*.xlsx)"));
             EscolherArquivosAbrir(nullptr, QStringLiteral("Importar"), QString());
             EscolherArquivoSalvar(nullptr, QStringLiteral("Salvar"), QStringLiteral("Tarvo.db"), QString(),
                                   TSubstituicao::SemConfirmar, QStringLiteral("db"));
             EscolherPasta(nullptr, QStringLiteral("Localizar Pasta"));
         },
         true, true},
        {"\"Conectar Banco de Dados\" > \"...\"",
         [&](const QString &inicio) {
             TFormConectarBanco conectar;
             conectar.edtArquivoNome->setText(inicio);
             conectar.btnArquivoNome->click();
         },
         true, false},
    };
    int salvas = 1;
    for (const TCaso &c : casos) {
        for (const QString &inicio : {pasta.path(), arquivo}) {
            SCOPED_TRACE(std::string(c.nome) + " on " + inicio.toStdString());
            QMap<QString, QString> tipos;
            const TDialogoVigiado vigia(pasta.path(), [&](QFileDialog &d, QFileSystemModel &modelo) {
                // The user types the start of the companions' names: the
                // name box completes them from the same list.
                if (auto *nome = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    QTest::keyClicks(nome, QStringLiteral("Tarvo.db-"));
                const QMap<QString, QString> listados = TiposListados(modelo, pasta.path());
                for (auto i = listados.cbegin(); i != listados.cend(); ++i)
                    tipos.insert(i.key(), i.value());
            });
            c.abrir(inicio);
            EXPECT_GE(TDialogoVigiado::Listados(), 1) << "no dialog listed the folder";
            // The list held the database and its companions, typed by their names.
            if (c.arquivos) {
                EXPECT_EQ(tipos.value(QStringLiteral("Tarvo.db")), QStringLiteral("Banco de dados"));
            }
            if (c.companheiros) {
                EXPECT_EQ(tipos.value(QStringLiteral("Tarvo.db-shm")),
                          QStringLiteral("Arquivo do banco de dados"));
            }
            EXPECT_EQ(tipos.value(QStringLiteral("Relatorios")), QStringLiteral("Pasta"));
            // The kernel still sees the program's locks on the file and on its -shm.
            EXPECT_EQ(DonoDaTrava(arquivo), TDonoTrava::EstePrograma);
            EXPECT_EQ(DonoDaTravaShm(arquivo), TDonoTrava::EstePrograma);
            // Another program opens and closes the file: the -wal stays, and
            // reads what the program saves next.
            EXPECT_EQ(ContarSalvas(arquivo), QString::number(salvas));
            EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
            SalvarBacia(100 + salvas, QStringLiteral("salva %1").arg(salvas));
            ++salvas;
            EXPECT_EQ(ContarSalvas(arquivo), QString::number(salvas));
        }
    }
}

// The type of each entry of a dialog's list, from its name alone.
TEST(DialogosArquivo, TheTypeOfAnEntryComesFromItsName)
{
    struct TCaso {
        const char *nome;
        bool pasta;
        const char *tipo;  // null: the MIME database's description of the extension
    };
    const TCaso casos[] = {
        {"Tarvo.db", false, "Banco de dados"},
        {"EQUIPE.DB", false, "Banco de dados"},
        {"Tarvo.db-wal", false, "Arquivo do banco de dados"},
        {"Tarvo.db-shm", false, "Arquivo do banco de dados"},
        {"intercambio.mdb-journal", false, "Arquivo do banco de dados"},
        {"Arquivos.db", true, "Pasta"},
        {"LEIAME", false, "Arquivo"},
        {"leituras.qzxwv", false, "Arquivo QZXWV"},
        {"notas.txt", false, nullptr},
        {"Cotas.xlsx", false, nullptr},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tipo = TipoPeloNome(QString::fromUtf8(c.nome), c.pasta);
        if (c.tipo) {
            EXPECT_EQ(tipo, QString::fromUtf8(c.tipo));
        } else {
            EXPECT_FALSE(tipo.isEmpty());
            EXPECT_FALSE(tipo.startsWith(QStringLiteral("Arquivo "))) << tipo.toStdString();
        }
    }
}

TEST(DialogosArquivo, ColunasDaListaDetalhadaInteiras)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    CriarArquivo(QDir(pasta.path()).filePath(QStringLiteral("Cotas de um posto com nome comprido.xlsx")));

    for (const int largura : {560, 900}) {
        SCOPED_TRACE(largura);
        bool conferido = false;
        const TDialogoVigiado vigia(
            pasta.path(),
            [&](QFileDialog &d, QFileSystemModel &) {
                auto *lista = d.findChild<QTreeView *>(QStringLiteral("treeView"));
                ASSERT_TRUE(lista);
                for (int i = 0; i < 20; ++i)
                    QApplication::processEvents();
                QHeaderView *h = lista->header();
                ASSERT_GE(h->count(), 4);
                EXPECT_FALSE(h->stretchLastSection());
                for (int c = 1; c < h->count(); ++c) {
                    if (h->isSectionHidden(c))
                        continue;
                    EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
                        << h->model()->headerData(c, Qt::Horizontal).toString().toStdString();
                }
                conferido = true;
            },
            [largura](QFileDialog &d) {
                d.setViewMode(QFileDialog::Detail);
                d.resize(largura, 420);
            });
        EscolherArquivoAbrir(nullptr, QStringLiteral("Abrir"), QString(), pasta.path());
        EXPECT_TRUE(conferido);
    }
}

// The save dialog adds the extension it is given to a name typed without
// one, keeps a name typed with its own, and opens (and remembers) the folder
// of what was chosen last.
TEST(DialogosArquivo, SalvarAcrescentaOSufixoAoNomeDigitadoSemExtensao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    LembrarPastaArquivo(QDir(pasta.path()).filePath(QStringLiteral("qualquer.txt")));
    struct TCaso {
        const char *Digitado, *Sufixo, *Escolhido;
    };
    const TCaso casos[] = {
        {"relatorio", "pdf", "relatorio.pdf"},
        {"relatorio.pdf", "pdf", "relatorio.pdf"},
        {"Cotas", "xlsx", "Cotas.xlsx"},
        {"Tarvo.db", "xlsx", "Tarvo.db"},
        {"sem", "", "sem"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Digitado);
        QString pastaAberta;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            pastaAberta = d->directory().absolutePath();
            auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nome);
            nome->setText(QString::fromUtf8(c.Digitado));
            static_cast<QDialog *>(d)->accept();
        });
        const QString escolhido = EscolherArquivoSalvar(nullptr, QStringLiteral("Salvar Como"), QStringLiteral("Novo"),
                                                        QString(), TSubstituicao::Confirmar,
                                                        QString::fromUtf8(c.Sufixo));
        EXPECT_EQ(pastaAberta, QDir(pasta.path()).absolutePath());
        EXPECT_EQ(escolhido, QDir(pasta.path()).absoluteFilePath(QString::fromUtf8(c.Escolhido)));
    }
    EXPECT_EQ(PastaArquivos(), QDir(pasta.path()).absolutePath());
    EsquecerPastaArquivo();
}
