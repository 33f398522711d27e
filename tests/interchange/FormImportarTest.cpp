// The interchange import dialog driven offscreen: its texts, the file list that
// only grows, the options and the level rule, a run of a file listed twice,
// Stop, the unknown-version box, a reader's run into the file, and the
// explorer's command that opens it.
#include "interchange/FormImportar.h"
#include "interchange/JanelasTrabalhoTeste.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportarThread.h"

#include "interchange/logic/ExportacaoTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/AcessoFixtures.h"
#include "common/UsuarioTeste.h"
#include "core/Usuario.h"
#include "shell/FormBanco.h"
#include "shell/logic/ComandosBanco.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include "common/TextoTeste.h"

namespace {

// The dialog's open dialog replaced: it gives the answers in turn, then none.
void Responder(TFormImportar &f, QList<QStringList> respostas)
{
    auto fila = std::make_shared<QList<QStringList>>(std::move(respostas));
    f.EscolherArquivos = [fila](QWidget *) { return fila->isEmpty() ? QStringList() : fila->takeFirst(); };
}

TEST(FormImportar, TextsOptionsAndAListThatOnlyGrows)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TFormImportar f;
    EXPECT_EQ(f.Modo(), S(".mdb"));
    EXPECT_EQ(f.windowTitle(), S("Importar"));
    EXPECT_EQ(f.gbArquivo->title(), S("Arquivo(s) de Intercâmbio"));
    EXPECT_EQ(f.gbStatus->title(), S("Status da importação"));
    EXPECT_EQ(f.chkBruto->text(), S("Marcar registros importados como \"brutos\""));
    EXPECT_EQ(f.chkRepetido->text(), S("Checar se há registros repetidos na área de \"Registros Permanentes\""));
    EXPECT_EQ(f.chkGravarLocal->text(), S("Gravar dados no arquivo de Intercâmbio"));
    EXPECT_EQ(f.btnImportar->text(), S("&Importar"));
    EXPECT_EQ(f.btnParar->text(), S("&Parar"));
    EXPECT_EQ(f.btnFechar->text(), S("&Fechar"));
    EXPECT_TRUE(f.btnImportar->isDefault());
    for (QCheckBox *c : {f.chkBruto, f.chkRepetido, f.chkGravarLocal}) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_FALSE(f.btnImportar->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    f.show();
    EXPECT_FALSE(f.gbStatus->isVisible());

    Responder(f, {{S("/x/a.db"), S("/x/b.db"), S("/x/c.mdb")}, {}, {S("/x/a.db")}});
    f.btnCaminhoArq->click();
    EXPECT_EQ(f.Arquivos(), (QStringList{S("/x/a.db"), S("/x/b.db"), S("/x/c.mdb")}));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    f.btnCaminhoArq->click();  // cancelled
    EXPECT_EQ(f.lstArquivos->count(), 3);
    f.btnCaminhoArq->click();  // the same path again
    EXPECT_EQ(f.Arquivos(), (QStringList{S("/x/a.db"), S("/x/b.db"), S("/x/c.mdb"), S("/x/a.db")}));
    EXPECT_TRUE(f.btnImportar->isEnabled());
}

TEST(FormImportar, OpenDialogFiltersOfferBothKindsOfFile)
{
    EXPECT_EQ(FILTROS_IMPORTAR_INTERCAMBIO.split(S(";;")),
              (QStringList{S("Arquivos de Intercâmbio (*.db *.mdb)"), S("Arquivos SQLite (*.db)"),
                           S("Arquivos Access (*.mdb)")}));
}

TEST(FormImportar, BelowTechnicianStoringIntoTheFileIsForced)
{
    const std::pair<int, bool> casos[] = {{NIVEL_USUARIO_NENHUM, true},
                                          {NIVEL_USUARIO_LEITOR, true},
                                          {NIVEL_USUARIO_TECNICO, false},
                                          {NIVEL_USUARIO_ADMINISTRADOR, false}};
    for (const auto &[nivel, forcado] : casos) {
        const TUsuarioGuardado usuario(nivel);
        TFormImportar f;
        EXPECT_EQ(f.chkGravarLocal->isChecked(), forcado) << nivel;
        EXPECT_EQ(f.chkGravarLocal->isEnabled(), !forcado) << nivel;
    }
}

class FormImportarBanco : public BancoExportacao {
protected:
    // An interchange file with two stage records.
    QString Intercambio(const QString &nome)
    {
        if (m_cotas.isEmpty()) {
            GravarEstacaoComInventario();
            m_cotas = {GravarCotas(1), GravarCotas(2)};
        }
        const QString caminho = Pasta(nome);
        TAcompanhamentoGravado relator;
        TExportarThread(caminho, m_cotas, tregCotas, false).ExportarRegistros(relator);
        return caminho;
    }
    void Executar(TDBanco &banco, const QString &sql)
    {
        QSqlQuery q(banco.Conexao());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    int Importados(TDBanco &banco, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(banco, S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1"), {}, origem);
    }
    TVetorPersistenteID m_cotas;
};

TEST_F(FormImportarBanco, RunOfAFileListedTwiceShowsTheMemoAndStoresTwice)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo = Intercambio(S("Inter.db"));
    TFormImportar f;
    f.show();
    const int alturaAntes = f.height();
    Responder(f, {{arquivo}, {arquivo}});
    f.btnCaminhoArq->click();
    f.btnCaminhoArq->click();
    f.chkRepetido->setChecked(true);
    f.btnImportar->click();
    EXPECT_TRUE(f.gbStatus->isVisible());
    EXPECT_GT(f.height(), alturaAntes);
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = Memo(f);
    EXPECT_EQ(memo.first(), S("Iniciando a importação do arquivo ") + arquivo + S("..."));
    EXPECT_EQ(memo.filter(S("2 registros de Cotas importados.")).size(), 2) << memo.join('\n').toStdString();
    EXPECT_EQ(memo.last(), S("Fim da importação."));
    // The run ends on the last kind that had records, not on "0 de 0".
    EXPECT_EQ(f.lblTipoRegistro->text(), S("Cotas"));
    EXPECT_EQ(f.lblNumRegistro->text(), S("2 de 2"));
    EXPECT_TRUE(f.btnImportar->isEnabled());
    EXPECT_TRUE(f.lstArquivos->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    EXPECT_EQ(Importados(*Banco()), 4);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND ImportadoRepetido = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    Capturar(f, S("FormImportar.png"));
}

// Parar pressed as the run starts: the run ends aborted; each file is
// either imported whole and called so, or stored nothing and is named as
// undone or not begun; the last file is never imported, nor opened after
// the stop.
TEST_F(FormImportarBanco, StopEndsWithTheAbortedLineAndEachFileWholeOrNamedNotImported)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString a = Intercambio(S("a.db"));
    const QString b = Intercambio(S("b.db"));
    const QString c = Intercambio(S("c.db"));
    TFormImportar f;
    f.show();
    Responder(f, {{a, b, c}});
    f.btnCaminhoArq->click();
    f.btnImportar->click();
    EXPECT_FALSE(f.btnImportar->isEnabled());
    EXPECT_TRUE(f.btnParar->isEnabled());
    f.btnParar->click();
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = Memo(f);
    const std::string texto = memo.join('\n').toStdString();
    EXPECT_EQ(memo.last(), S("Importação abortada."));
    int importados = 0;
    bool parado = false;
    for (const QString &arquivo : {a, b, c}) {
        SCOPED_TRACE(arquivo.toStdString());
        const bool importado = memo.contains(arquivo + S(" importado."));
        const bool naoComecado = memo.contains(LinhaArquivoNaoImportado(arquivo));
        const bool desfeito = memo.contains(TAcompanhamento::LinhaErro(
            LinhaImportacaoDesfeita(arquivo, S("Operação interrompida pelo usuário."))));
        EXPECT_EQ(int(importado) + int(naoComecado) + int(desfeito), 1) << texto;
        // Once one file was stopped, none after it is imported or opened.
        if (parado) {
            EXPECT_TRUE(naoComecado) << texto;
            EXPECT_FALSE(memo.contains(S("Iniciando a importação do arquivo ") + arquivo + S("..."))) << texto;
        }
        parado = parado || !importado;
        importados += importado ? 1 : 0;
    }
    EXPECT_TRUE(parado) << texto;
    EXPECT_EQ(Importados(*Banco()), 2 * importados) << texto;
}

TEST_F(FormImportarBanco, UnknownVersionShowsTheBoxOnceAndImports)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo = Intercambio(S("Inter.db"));
    Executar(Arquivo(arquivo), S("DELETE FROM Versao"));
    m_arquivos.clear();
    TCaixasGravadas caixas;
    TFormImportar f;
    f.show();
    Responder(f, {{arquivo}});
    f.btnCaminhoArq->click();
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Essa versão é Desconhecida."));
    EXPECT_EQ(Importados(*Banco()), 2);
    EXPECT_TRUE(Memo(f).contains(S("Importando dados da versão ")));
}

// A reader whose box was forced: the records go back into the file, and the
// routine refuses the current database even with the box unticked.
TEST_F(FormImportarBanco, AReaderImportsIntoTheFileOnly)
{
    const QString arquivo = Intercambio(S("Inter.db"));
    const TUsuarioGuardado usuario(NIVEL_USUARIO_LEITOR);
    InstalarVerificadorAcesso();
    TFormImportar f;
    f.show();
    Responder(f, {{arquivo}});
    f.btnCaminhoArq->click();
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(Memo(f).last(), S("Fim da importação."));
    EXPECT_EQ(Importados(*Banco()), 0);
    EXPECT_EQ(Importados(Arquivo(arquivo)), 2);

    // Even a box ticked off by hand cannot send them to the current database.
    f.chkGravarLocal->setEnabled(true);
    f.chkGravarLocal->setChecked(false);
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    EXPECT_EQ(Importados(*Banco()), 0);
    DefinirVerificadorAcesso(nullptr);
}

struct CasoVersaoAccess {
    const char *versao;  // the row of the version table; null: no table
    const char *linhaVersao;
};

// A legacy Access file through the dialog: read through its working copy,
// never written, and refused for storing back into it. Its version key is
// read from the copy's version table and reported: the Access file here is
// no interchange file (the one that is, Intercambio_Jet4.mdb, is imported in
// CopiaTrabalhoTest), so its copy is given the table that such a file holds,
// with each version; without it the run ends with the ERRO
// line of a file that cannot be opened, and a table without a row gives the
// unknown-version box and the empty key.
TEST_F(FormImportarBanco, AnAccessFileIsReadThroughItsCopyAndNeverWritten)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString mdb = ArquivoFixture(S("mdb/Datas_Jet4.mdb"));
    ASSERT_TRUE(QFile::exists(mdb)) << FaltaFixture(mdb).toStdString();
    const auto soma = [&] {
        QFile arq(mdb);
        EXPECT_TRUE(arq.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(arq.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray antes = soma();
    TFormImportar f;
    f.show();
    Responder(f, {{mdb}});
    f.btnCaminhoArq->click();

    const CasoVersaoAccess casos[] = {{nullptr, nullptr},
                                      {"1.4.0.000", "Importando dados da versão 1.4.0"},
                                      {"1.3.0.000", "Importando dados da versão 1.3.0"},
                                      {"", "Importando dados da versão "}};
    for (const CasoVersaoAccess &caso : casos) {
        SCOPED_TRACE(caso.versao ? caso.versao : "sem tabela Versao");
        QStringList copias;
        f.AoCopiarAccess = [&](const QString &copia) {
            copias << copia;
            if (!caso.versao)
                return;
            const QString nome = S("copia-access-teste");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), nome);
                db.setDatabaseName(copia);
                EXPECT_TRUE(db.open());
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(S("CREATE TABLE Versao (Versao TEXT)")));
                if (*caso.versao) {
                    EXPECT_TRUE(q.prepare(S("INSERT INTO Versao VALUES (?)")));
                    q.addBindValue(S(caso.versao));
                    EXPECT_TRUE(q.exec());
                }
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        };
        TCaixasGravadas caixas;
        f.memMsg->clear();
        f.btnImportar->click();
        ASSERT_TRUE(EsperarFim(f));
        QCoreApplication::processEvents();
        const QStringList memo = Memo(f);
        const std::string texto = memo.join('\n').toStdString();
        ASSERT_GE(memo.size(), 2) << texto;
        EXPECT_EQ(memo.at(0), S("Iniciando a importação do arquivo ") + mdb + S("..."));
        ASSERT_EQ(copias.size(), 1) << texto;
        EXPECT_FALSE(QFile::exists(copias.first())) << "a cópia de trabalho ficou";
        if (!caso.versao) {
            EXPECT_TRUE(memo.at(1).startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + mdb + S(": "))) << texto;
            EXPECT_TRUE(memo.at(1).contains(S("Versao"))) << texto;
        } else {
            EXPECT_EQ(memo.at(1), S(caso.linhaVersao)) << texto;
            EXPECT_TRUE(memo.filter(S("ERRO")).isEmpty()) << texto;
            EXPECT_TRUE(memo.contains(mdb + S(" importado."))) << texto;
            EXPECT_EQ(memo.last(), S("Fim da importação.")) << texto;
            ASSERT_EQ(caixas.chamadas.size(), *caso.versao ? 0 : 1);
            if (!*caso.versao) {
                EXPECT_EQ(caixas.chamadas[0].mensagem, S("Essa versão é Desconhecida."));
            }
        }
        EXPECT_TRUE(f.btnImportar->isEnabled());
    }

    // An Access file without a table (its copy holds none): said so, not
    // called a file that is no database.
    f.AoCopiarAccess = [&](const QString &copia) {
        const QString nome = S("copia-access-vazia");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), nome);
            db.setDatabaseName(copia);
            EXPECT_TRUE(db.open());
            QStringList tabelas = db.tables();
            QSqlQuery q(db);
            for (const QString &t : tabelas)
                EXPECT_TRUE(q.exec(S("DROP TABLE \"%1\"").arg(t))) << t.toStdString();
            q.finish();
            EXPECT_TRUE(db.tables().isEmpty());
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    };
    f.memMsg->clear();
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    {
        const QStringList memo = Memo(f);
        ASSERT_GE(memo.size(), 2) << memo.join('\n').toStdString();
        EXPECT_EQ(memo.at(1), S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + mdb
                                  + S(": o arquivo não tem nenhuma tabela: não há nada para importar."))
            << memo.join('\n').toStdString();
    }
    f.AoCopiarAccess = nullptr;  // it holds the loop's cases

    f.chkGravarLocal->setChecked(true);
    f.btnImportar->click();
    ASSERT_TRUE(EsperarFim(f));
    const QStringList memo = Memo(f);
    EXPECT_TRUE(memo.contains(S("ERRO: não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos Access "
                                "(.mdb) são somente para leitura.")))
        << memo.join('\n').toStdString();
    EXPECT_TRUE(f.btnImportar->isEnabled());
    EXPECT_EQ(soma(), antes);
    EXPECT_EQ(Importados(*Banco()), 0);
}

// The explorer's "Im&portar..." opens the dialog in its ".mdb" mode.
TEST(ComandoImportar, ExplorerCommandOpensTheDialog)
{
    BancoComLinhas b;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TFormBanco explorador;
    explorador.Preparar();
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.acImportar->isEnabled());
    QString modo;
    bool gravarLocalForcado = true;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormImportar *>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no import dialog";
            return;
        }
        modo = f->Modo();
        gravarLocalForcado = !f->chkGravarLocal->isEnabled();
        f->btnFechar->click();
    });
    explorador.acImportar->trigger();
    EXPECT_EQ(modo, S(".mdb"));
    EXPECT_FALSE(gravarLocalForcado);
}

} // namespace
