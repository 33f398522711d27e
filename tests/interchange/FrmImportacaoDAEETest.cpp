// The DAEE import window driven offscreen: its texts and controls, the
// checks before the analysis, "Processar" on a DAEE working copy built by the
// test, the ticks, "Importar" into the Importados area, the two logs, a
// failing conversion, and the explorer's command.
#include "interchange/FrmImportacaoDAEE.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/LogsDAEE.h"

#include "interchange/logic/CenarioDAEETeste.h"
#include "excel/LeitorXlsxTeste.h"
#include "excel/VerificadorTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/EditMascara.h"
#include "shell/FormBanco.h"
#include "shell/logic/Versao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include "common/TextoTeste.h"
#include "common/EventosTeste.h"

namespace {

// The dialogs and clock a test gives a window; it outlives the windows it is
// set on.
class DialogosDAEE {
public:
    // An empty text stands for a dialog that was cancelled.
    QString Arquivo;  // what the open dialog gives
    QString Salvar;   // what the save dialogs give
    // Each save dialog adds one entry to both lists, so the same index in the two belongs to the
    // same dialog, in the order they were opened.
    QStringList Propostos, Filtros;

    // The replacements hold a pointer to this object and read Arquivo and Salvar when they are
    // called. A test can therefore change the answers after Ligar, between one click and the next.
    void Ligar(TFrmImportacaoDAEE &f)
    {
        f.EscolherArquivo = [this](QWidget *) { return Arquivo; };
        f.SalvarArquivo = [this](QWidget *, const QString &proposto, const QString &filtro) {
            Propostos << proposto;
            Filtros << filtro;
            return Salvar;
        };
        // The fixed time 14:05:09 appears as 140509 in the file names the window proposes, which
        // makes them predictable.
        f.Agora = [] { return QTime(14, 5, 9); };
    }
};

// A cell without an item gives an empty text and is not skipped, so the index in the list is still
// the column number.
QStringList Textos(const QTableWidget *grade, int linha)
{
    QStringList t;
    for (int c = 0; c < grade->columnCount(); ++c)
        t << (grade->item(linha, c) ? grade->item(linha, c)->text() : QString());
    return t;
}

// Every column needs a heading item, since the pointer is used without a check.
QStringList Titulos(const QTableWidget *grade)
{
    QStringList t;
    for (int c = 0; c < grade->columnCount(); ++c)
        t << grade->horizontalHeaderItem(c)->text();
    return t;
}

// Gives the first row whose text is exactly the code, leading zeros included: "2345002" does not
// find "02345002". With no match it gives -1, so callers check the result before they use it as a
// row.
int LinhaDoCodigo(const QTableWidget *grade, int coluna, const char *codigo)
{
    for (int l = 0; l < grade->rowCount(); ++l)
        if (grade->item(l, coluna) && grade->item(l, coluna)->text() == S(codigo))
            return l;
    return -1;
}

// The cell must have an item. One whose background was never set has a black default brush, so it
// does not count as yellow.
bool Amarela(const QTableWidget *grade, int linha, int coluna)
{
    return grade->item(linha, coluna)->background().color() == QColor(255, 255, 0);
}

// Runs without a database fixture: the window can be built and its texts read before there is
// anything to import.
TEST(FrmImportacaoDAEE, TextsAndControlsAtTheStart)
{
    TFrmImportacaoDAEE f;
    EXPECT_EQ(f.windowTitle(),
              S("Importação do Departamento de Águas e Energia Elétrica do Estado de São Paulo (DAEE-SP)"));
    EXPECT_EQ(f.gbArquivo->title(), S("Informações "));
    EXPECT_EQ(f.gbStatus->title(), S("Status da importação"));
    EXPECT_EQ(f.CheckBox1->text(), S("Checar se há registros repetidos na área de \"Registros Permanentes\""));
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_EQ(f.BtnProcessar->text(), S("Processar"));
    EXPECT_FALSE(f.BtnProcessar->isEnabled());
    EXPECT_EQ(f.BtnLog2->text(), S("Gerar Log"));
    EXPECT_FALSE(f.BtnLog2->isEnabled());
    EXPECT_EQ(f.BtnImportar->text(), S("Importar"));
    EXPECT_EQ(f.BtnLog->text(), S("Gerar Log"));
    EXPECT_EQ(f.btnArquivo->text(), S("..."));
    // The path cannot be typed; it comes from the "..." button.
    EXPECT_FALSE(f.Edtarquivo->isEnabled());
    // An empty date is not an empty text: the mask keeps its slash between two blanks for the
    // month and four for the year.
    EXPECT_EQ(f.DateInicio->TextoMascara(), S("  /    "));
    EXPECT_EQ(f.ChB1MarcaDesmarca->text(), S("Marca Todos / Desmarca Todos"));
    EXPECT_EQ(f.ChB2MarcaDesmarca->text(), S("Marca Todos / Desmarca Todos"));
    ASSERT_EQ(f.PageControl->count(), 3);
    EXPECT_EQ(f.PageControl->tabText(0), S("Registro Correto"));
    EXPECT_EQ(f.PageControl->tabText(1), S("Pendência de Dados Cadastrais"));
    EXPECT_EQ(f.PageControl->tabText(2), S("Pendência de Estação Inexistente"));
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(Titulos(f.tsgRegistroCorreto),
              (QStringList{S("Importar"), S("Código da Estação"), S("Tipo de Dado"), S("Nome da Estação")}));
    // The tick column and ten columns of data, which the tests below address as 0 and 1 to 10.
    EXPECT_EQ(Titulos(f.tsgPendenteCadastro).size(), 11);
    EXPECT_EQ(Titulos(f.tsgPendenteEstacao),
              (QStringList{S("Código da Estação"), S("Tipo de Dado"), S("Longitude"), S("Latitude"),
                           S("Nome da Estação")}));
    // Before an analysis the label ends after the colon; the number is added once there are rows
    // to count.
    for (const QLabel *l : f.lblQuantidade)
        EXPECT_EQ(l->text(), S("Quantidade de Registros: "));
    // Every heading fits its column before the first analysis ("ódigo da Estaçã" was cut).
    for (const QTableWidget *g : {f.tsgRegistroCorreto, f.tsgPendenteCadastro, f.tsgPendenteEstacao})
        for (int c = 0; c + 1 < g->columnCount(); ++c) {
            // The loop stops before the last column, so three of the four headings of the first
            // table are measured. The width must be greater than the text, not equal to it, or the
            // cell margins would cut the heading.
            const QString titulo = g->horizontalHeaderItem(c)->text();
            EXPECT_GT(g->columnWidth(c), g->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
                << titulo.toStdString();
        }
    EXPECT_TRUE(f.lblMensagem->font().bold());
    EXPECT_EQ(f.lblMensagem->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(QFileInfo(f.Intermediario()).fileName(), S("DaeeSP.db"));
}

TEST(FrmImportacaoDAEE, AChosenFileEnablesProcessarAndACancelledDialogKeepsIt)
{
    DialogosDAEE dialogos;
    TFrmImportacaoDAEE f;
    dialogos.Ligar(f);
    // No such file is needed: choosing a path only fills the box and enables the button. The file
    // itself is opened by "Processar".
    dialogos.Arquivo = S("/d/daee/Daee.mdb");
    f.btnArquivo->click();
    EXPECT_EQ(f.Edtarquivo->text(), S("/d/daee/Daee.mdb"));
    EXPECT_TRUE(f.BtnProcessar->isEnabled());
    // From here the chooser answers as if it had been cancelled, which must not clear the earlier
    // choice.
    dialogos.Arquivo.clear();
    f.btnArquivo->click();
    EXPECT_EQ(f.Edtarquivo->text(), S("/d/daee/Daee.mdb"));
    EXPECT_TRUE(f.BtnProcessar->isEnabled());
}

// Drives the window through its buttons as a user would. A test links the dialogs, calls Preparar,
// then Processar, and Importar only after that, since the import takes the stations ticked in the
// lists the analysis filled.
class FrmImportacaoDAEEBanco : public BancoDAEE {
protected:
    // The base prepares its database first. Its DAEE file then becomes the default answer of the
    // open dialog, which a test can replace before it calls Preparar.
    void SetUp() override
    {
        BancoDAEE::SetUp();
        m_dialogos.Arquivo = ArquivoDAEE();
    }

    // A shown window on the file and the period 01/2004 to 12/2004.
    void Preparar(TFrmImportacaoDAEE &f, const char *inicio = "01/2004", const char *fim = "12/2004")
    {
        // Ligar must have been called on the window before this, or the click on btnArquivo would
        // not get the path from the test.
        f.show();
        f.btnArquivo->click();
        f.DateInicio->setText(S(inicio));
        f.DateFim->setText(S(fim));
    }
    // Runs a command of a worker and waits for its end; while the worker
    // runs, the window's commands are disabled.
    static bool Esperar(TFrmImportacaoDAEE &f, QPushButton *comando, QSignalSpy &fim)
    {
        // The spy is made by the caller before this click, so the signal cannot be missed.
        comando->click();
        // Checked right after the click, before any events are handled: the end of the worker
        // cannot have enabled the controls again yet.
        for (const QWidget *w : std::initializer_list<const QWidget *>{
                 f.BtnProcessar, f.BtnImportar, f.BtnLog, f.BtnLog2, f.btnArquivo, f.DateInicio, f.CheckBox1,
                 f.ChB1MarcaDesmarca, f.tsgPendenteCadastro})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Runs the event loop until the signal comes and gives false on a timeout. True says only
        // that the work ended, not that it went well.
        return fim.wait(ESPERA_MAXIMA_EVENTO_MS);
    }
    static bool Processar(TFrmImportacaoDAEE &f)
    {
        // The analysis and the import end with different signals, from the window here and from
        // its work frame in Importar, so each helper makes its own spy.
        QSignalSpy fim(&f, &TFrmImportacaoDAEE::AnaliseTerminada);
        return Esperar(f, f.BtnProcessar, fim);
    }
    static bool Importar(TFrmImportacaoDAEE &f)
    {
        QSignalSpy fim(&f.Quadro(), &TQuadroTrabalho::Terminou);
        return Esperar(f, f.BtnImportar, fim);
    }

    // A member of the fixture, so it is destroyed after the windows, which are local to each test
    // body and hold pointers to it.
    DialogosDAEE m_dialogos;
};

TEST_F(FrmImportacaoDAEEBanco, ThePeriodIsCheckedBeforeTheAnalysis)
{
    struct Caso {
        const char *inicio, *fim;
        TIconeCaixa icone;
        QString mensagem, titulo;
    };
    // Either date missing gives the same message. Equal months are refused, as the end must come
    // after the start. Month 13 shows that a date is read as the first day of its month: "13/2004"
    // becomes 01/13/2004 in the text, with another icon and title.
    const Caso casos[] = {
        {"", "12/2004", TIconeCaixa::Informacao, S("Informe a data de inicio e fim para processamento."),
         TITULO_APLICACAO},
        {"01/2004", "", TIconeCaixa::Informacao, S("Informe a data de inicio e fim para processamento."),
         TITULO_APLICACAO},
        {"03/2004", "03/2004", TIconeCaixa::Informacao, S("Informe a data fim maior que a data de inicio."),
         TITULO_APLICACAO},
        {"05/2004", "03/2004", TIconeCaixa::Informacao, S("Informe a data fim maior que a data de inicio."),
         TITULO_APLICACAO},
        {"13/2004", "12/2004", TIconeCaixa::Aviso, S("Data 01/13/2004 inválida."), S("Erro")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        // A new recorder and a new window for each case, so that one box is expected each time and
        // nothing is left from the case before.
        TCaixasGravadas caixas;
        TFrmImportacaoDAEE f;
        m_dialogos.Ligar(f);
        Preparar(f, c.inicio, c.fim);
        f.BtnProcessar->click();
        // The period is refused before a worker starts, so there is no end to wait for.
        EXPECT_FALSE(f.Analisando());
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, c.icone);
        EXPECT_EQ(caixas.chamadas[0].mensagem, c.mensagem);
        EXPECT_EQ(caixas.chamadas[0].titulo, c.titulo);
        EXPECT_TRUE(f.Listas().Vazias());
        EXPECT_FALSE(f.BtnLog2->isEnabled());
    }
}

TEST_F(FrmImportacaoDAEEBanco, AFileThatCannotBeOpenedGivesTheErrorBoxThenTheHint)
{
    const QString arquivo = Pasta(S("Daee.mdb"));
    {
        // The block closes the file, and so writes its text to disk, before the window tries to
        // open it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("texto qualquer");
    }
    m_dialogos.Arquivo = arquivo;
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    // The end is signalled for a failed analysis too, so this is true although the file is no
    // database.
    ASSERT_TRUE(Processar(f));
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Erro);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Erro na conexão local do banco de dados."));
    EXPECT_EQ(caixas.chamadas[0].titulo, S("Erro"));
    EXPECT_EQ(caixas.chamadas[1].mensagem, S("Informe o local do arquivo que será importado."));
    EXPECT_TRUE(f.Listas().Vazias());
    // The user can choose another file and try again, but with empty lists there is no workbook to
    // make.
    EXPECT_TRUE(f.BtnProcessar->isEnabled());
    EXPECT_FALSE(f.BtnLog2->isEnabled());
}

TEST_F(FrmImportacaoDAEEBanco, ProcessarFillsThePagesAndImportarStoresTheTickedStations)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    f.resize(1300, 760);
    Preparar(f);
    // Twice: each list is shown once.
    ASSERT_TRUE(Processar(f));
    ASSERT_TRUE(Processar(f));
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    // Still 2 after the second analysis: the rows are replaced, where adding them would give 4.
    EXPECT_EQ(f.tsgRegistroCorreto->rowCount(), 2);
    EXPECT_EQ(f.tsgPendenteCadastro->rowCount(), 2);
    EXPECT_EQ(f.tsgPendenteEstacao->rowCount(), 2);
    EXPECT_EQ(f.lblQuantidade[0]->text(), S("Quantidade de Registros: 2"));
    EXPECT_EQ(f.lblQuantidade[2]->text(), S("Quantidade de Registros: 2"));
    EXPECT_EQ(f.lblMensagem->text(), S("Analise de Estações Finalizada com Sucesso..."));
    EXPECT_TRUE(f.BtnLog2->isEnabled());
    // Only these two pages have a tick column, and the analysis ticks each of their rows. The
    // stations missing from the current database cannot be chosen.
    for (const QTableWidget *g : {f.tsgRegistroCorreto, f.tsgPendenteCadastro})
        for (int l = 0; l < g->rowCount(); ++l)
            EXPECT_EQ(g->item(l, 0)->checkState(), Qt::Checked) << l;

    // The yellow cells: the current database's name of the PLU station, the
    // two acronyms of the station of no DAEE entity.
    const int sitio = LinhaDoCodigo(f.tsgPendenteCadastro, 1, "02345002");
    const int pardo = LinhaDoCodigo(f.tsgPendenteCadastro, 1, "62000000");
    ASSERT_GE(sitio, 0);
    ASSERT_GE(pardo, 0);
    // mid(1) leaves out the tick column. The values then go in pairs, name, longitude, latitude
    // and acronym, one of each pair for either side, and only the accent tells the two names
    // apart.
    EXPECT_EQ(Textos(f.tsgPendenteCadastro, sitio).mid(1),
              (QStringList{S("02345002"), S("PLU"), S("Sítio Novo"), S("Sitio Novo"), S("47:30:00"), S("47:30:00"),
                           S("23:15:00"), S("23:15:00"), S("DAEE-SP"), S("ANA")}));
    // Yellow does not simply mean that a pair differs: DAEE-SP and ANA differ in the first row and
    // stay plain. The acronyms are marked only in the row of the station that has no DAEE entity.
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(Amarela(f.tsgPendenteCadastro, sitio, c), c == 3) << c;
        EXPECT_EQ(Amarela(f.tsgPendenteCadastro, pardo, c), c == 9 || c == 10) << c;
    }
    f.PageControl->setCurrentIndex(LISTA_PENDENCIA_CADASTRO);
    Capturar(f, S("FrmImportacaoDAEE-pendencias.png"));

    // "Posto Vila" unticked by its box; then "Importar".
    const int vila = LinhaDoCodigo(f.tsgRegistroCorreto, 1, "02345001");
    ASSERT_GE(vila, 0);
    // Changes the item itself, as a click on its box does; the count of 0 for this station below
    // shows that the import respects it.
    f.tsgRegistroCorreto->item(vila, 0)->setCheckState(Qt::Unchecked);
    // The search for repeated records is on during this import, and the counts below still hold.
    f.CheckBox1->setChecked(true);
    ASSERT_TRUE(Importar(f));
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.last(), S("Fim da importação.")) << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.filter(S("ERRO")).isEmpty()) << memo.join('\n').toStdString();
    // The tables keep the code as a number, so "02345002" is looked up as 2345002.
    EXPECT_EQ(Importadas(S("Chuvas"), 2345002), 2);
    EXPECT_EQ(Importadas(S("Chuvas"), 2345001), 0);
    // More rows than the 12 for Cota and 12 for Cota2 in the log below, so the figures of the log
    // are not meant to add up to the rows of the table.
    EXPECT_EQ(Importadas(S("Cotas"), 61234000), 36);
    EXPECT_EQ(Importadas(S("Vazoes"), 61234000), 10);
    EXPECT_EQ(Importadas(S("Cotas"), 62000000), 3);
    // The intermediate database is the window's own.
    EXPECT_TRUE(QFileInfo::exists(f.Intermediario()));
    EXPECT_FALSE(f.lblMensagem->isVisible());
    EXPECT_TRUE(f.BtnImportar->isEnabled());
    EXPECT_TRUE(f.BtnProcessar->isEnabled());

    // The text log of the import.
    m_dialogos.Salvar = Pasta(S("DAEE.log"));
    f.BtnLog->click();
    // Built from the fixed clock. The test answers with a name of its own, and the log goes to
    // that one.
    EXPECT_EQ(m_dialogos.Propostos.value(0), S("DAEE_140509.log"));
    EXPECT_EQ(m_dialogos.Filtros.value(0), S("Arquivo de Texto (*.txt)"));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    // Success is also told with the warning icon and the title "Aviso", so a test cannot tell it
    // from a failure by the icon, only by the message.
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Log de processamento de dados gerado com sucesso."));
    EXPECT_EQ(caixas.chamadas[0].titulo, S("Aviso"));
    QFile log(Pasta(S("DAEE.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log ends its lines with CR LF on every platform. The file is opened without the Text
    // flag, so the pairs arrive unchanged.
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(S("\r\n"));
    ASSERT_GT(linhas.size(), 10);
    // Read by position: the lines of this station stand at 5, 7 and 9, with one line between them.
    // A change to the heading or the spacing of the log moves these indexes.
    EXPECT_EQ(linhas[5], S("61234000   FLU   Ribeirão Açu   Cota: 12"));
    EXPECT_EQ(linhas[7], S("61234000   FLU   Ribeirão Açu   Cota2: 12"));
    EXPECT_EQ(linhas[9], S("61234000   FLU   Ribeirão Açu   Vazão: 10"));
    // The code has lost its leading zero, and the name is the spelling without the accent. The
    // position is left open because only the presence of the line matters.
    EXPECT_TRUE(linhas.contains(S("2345002   PLU   Sitio Novo   Chuva: 2")));
    EXPECT_FALSE(linhas.join(QString()).contains(S("Posto Vila")));
    EXPECT_TRUE(f.lblMensagem->text().isEmpty());

    // The analysis workbook: every row, the unticked one too.
    m_dialogos.Salvar = Pasta(S("DAEE.xlsx"));
    f.BtnLog2->click();
    // Entry 1, because the text log above already took entry 0 of both lists.
    EXPECT_EQ(m_dialogos.Propostos.value(1), S("DAEE_140509.xlsx"));
    EXPECT_EQ(m_dialogos.Filtros.value(1), S("Arquivo (*.xlsx)"));
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem, S("Planilha de processamento gerada com sucesso."));
    EXPECT_EQ(caixas.chamadas[1].titulo, S("Aviso"));
    const TPlanilhaLida lida = LerPlanilhaTeste(Pasta(S("DAEE.xlsx")));
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    ASSERT_EQ(lida.Folhas.size(), 3);
    const TFolhaLida &correto = lida.Folhas[0];
    // The heading and two stations; the row unticked before the import is counted too.
    EXPECT_EQ(correto.UltimaLinha, 3);
    // The order of the two stations is not fixed, so the code may be in either row.
    EXPECT_TRUE(correto.Linha(2, 3).contains(S("02345001")) || correto.Linha(3, 3).contains(S("02345001")));
    const TFolhaLida &cadastro = lida.Folhas[1];
    for (int l = 2; l <= 3; ++l) {
        const bool doDAEE = cadastro.Valor(S("I%1").arg(l)) == S("DAEE-SP");
        for (const char *coluna : {"I", "J"}) {
            const QString ref = S(coluna) + QString::number(l);
            // The workbook keeps colours with the opacity first: FFFFFF00 is the opaque yellow of
            // the table, 255, 255, 0. A cell without a fill gives an empty text.
            EXPECT_EQ(lida.Estilos.value(cadastro.Celulas.value(ref).Estilo).Cor, doDAEE ? QString() : S("FFFFFF00"))
                << ref.toStdString();
        }
    }
    EXPECT_EQ(lida.Folhas[2].UltimaLinha, 3);
}

// With no permanent station in the current database, the analysis says so
// once, with what to do, and lists every DAEE station of the period as
// missing rather than leaving the three pages empty.
TEST_F(FrmImportacaoDAEEBanco, NoPermanentStationSaysSoOnceAndListsTheDAEEStationsAsMissing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    QSqlQuery q(Banco()->Conexao());
    // Moves every station out of the permanent area, so the table is not empty but holds no
    // station the analysis can match.
    ASSERT_TRUE(q.exec(S("UPDATE Estacao SET Importado = 1")));
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    ASSERT_TRUE(Processar(f));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    const QString &caixa = caixas.chamadas[0].mensagem;
    EXPECT_TRUE(caixa.startsWith(S("Não existem estações cadastradas no banco de destino para realizar o processamento. "
                                   "Estações PLU do DAEE que não estão em Registros Permanentes: ")))
        << caixa.toStdString();
    EXPECT_TRUE(caixa.contains(S(". Estações FLU do DAEE que não estão em Registros Permanentes: ")))
        << caixa.toStdString();
    // The parts come in a fixed order: the PLU stations, the FLU stations, then the hint on a line
    // of its own.
    EXPECT_TRUE(caixa.endsWith(S(".\n") + DICA_SEM_ESTACOES_DAEE)) << caixa.toStdString();
    EXPECT_EQ(f.tsgRegistroCorreto->rowCount(), 0);
    EXPECT_EQ(f.tsgPendenteCadastro->rowCount(), 0);
    QStringList nomes;
    // Column 4 of this page is the station name; it has no tick column that would shift the
    // others.
    for (int l = 0; l < f.tsgPendenteEstacao->rowCount(); ++l)
        nomes << f.tsgPendenteEstacao->item(l, 4)->text();
    for (const char *nome : {"Posto Vila", "Sitio Novo", "Ribeirão Açu", "Rio Pardo"})
        EXPECT_TRUE(nomes.contains(QString::fromUtf8(nome))) << nome << " " << nomes.join('|').toStdString();
    // Compared with the rows found and not with a fixed number, so the test file may gain stations
    // without breaking this.
    EXPECT_EQ(f.lblQuantidade[2]->text(), S("Quantidade de Registros: %1").arg(nomes.size()));
    f.resize(1300, 760);
    f.PageControl->setCurrentIndex(2);
    Capturar(f, S("daee-sem-estacoes-permanentes.png"));
}

TEST_F(FrmImportacaoDAEEBanco, UntickingEveryRowGivesTheMessageAndMakesNoIntermediateFile)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    ASSERT_TRUE(Processar(f));
    // Each box ticks every row of its page when ticked, unticks them when not.
    for (QCheckBox *b : {f.ChB1MarcaDesmarca, f.ChB2MarcaDesmarca}) {
        // The box starts unticked although the rows start ticked. The first click therefore ticks
        // what is already ticked, and only the second one clears the page.
        b->click();
        EXPECT_TRUE(b->isChecked());
        b->click();
    }
    for (const QTableWidget *g : {f.tsgRegistroCorreto, f.tsgPendenteCadastro})
        for (int l = 0; l < g->rowCount(); ++l)
            EXPECT_EQ(g->item(l, 0)->checkState(), Qt::Unchecked) << l;
    f.BtnImportar->click();
    // The selection is checked before the worker starts, so the box is already recorded and no
    // wait is needed.
    EXPECT_FALSE(f.Rodando());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].mensagem, S("Não existem estações selecionadas para realizar a importação de dados."));
    EXPECT_EQ(caixas.chamadas[0].titulo, S("Aviso"));
    EXPECT_FALSE(QFileInfo::exists(f.Intermediario()));

    // Ticking the second page again selects its stations.
    f.ChB2MarcaDesmarca->click();
    // The selection joins both pages and splits them by type. The first page is still unticked, so
    // each type has just its station of the second page.
    EXPECT_EQ(f.Listas().Selecao(TTipoDAEE::PLU), QStringList{S("02345002")});
    EXPECT_EQ(f.Listas().Selecao(TTipoDAEE::FLU), QStringList{S("62000000")});
}

TEST_F(FrmImportacaoDAEEBanco, LogsBeforeAnyImportOrAnalysisGiveTheirMessages)
{
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    f.BtnLog2->click();  // disabled: nothing
    f.BtnLog->click();
    ASSERT_TRUE(Processar(f));
    // An analysis alone is not enough for this log: its answer is the same as before the analysis,
    // so two equal boxes are expected.
    f.BtnLog->click();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    for (const auto &c : caixas.chamadas) {
        EXPECT_EQ(c.icone, TIconeCaixa::Aviso);
        EXPECT_EQ(c.mensagem, S("Não existem dados PLU/FLU importados para gerar arquivo de LOG."));
        EXPECT_EQ(c.titulo, S("Aviso"));
    }
    // The check comes before the save dialog, so the user is not asked for a name that would not
    // be used.
    EXPECT_TRUE(m_dialogos.Propostos.isEmpty());
}

TEST_F(FrmImportacaoDAEEBanco, ALogThatCannotBeWrittenWarnsWithTheCause)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    ASSERT_TRUE(Processar(f));
    ASSERT_TRUE(Importar(f));
    // The folder does not exist, so neither log can be created there. Both messages must name the
    // path, and the prefix up to "DAEE." fits either extension.
    m_dialogos.Salvar = Pasta(S("nao/existe/DAEE.log"));
    f.BtnLog->click();
    m_dialogos.Salvar = Pasta(S("nao/existe/DAEE.xlsx"));
    f.BtnLog2->click();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    for (const auto &c : caixas.chamadas) {
        EXPECT_EQ(c.icone, TIconeCaixa::Aviso);
        EXPECT_EQ(c.titulo, S("Aviso"));
        EXPECT_TRUE(c.mensagem.contains(S("nao/existe/DAEE."))) << c.mensagem.toStdString();
    }
    // The attempt must not create the missing folders on its way to failing.
    EXPECT_FALSE(QFileInfo::exists(Pasta(S("nao"))));
}

TEST_F(FrmImportacaoDAEEBanco, AFailingConversionShowsTheErrorBoxAndImportsNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    // A reading that is not whole: the day's mean cannot be made.
    TCopiaDAEETeste daee(S("DOUBLE"));
    daee.Posto(3, QStringLiteral("61234000"), QString::fromUtf8("Ribeirão Açu"), QStringLiteral("221500"),
               QStringLiteral("483000"));
    // The two readings of day 1 have the mean (150.5 + 152) / 2 = 151.25. March 2004 lies inside
    // the period set by Preparar, so the record is not left out.
    daee.Cotas(3, QStringLiteral("200403"), {{1, 150.5}}, {{1, 152}});
    m_dialogos.Arquivo = daee.Arquivo();
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    ASSERT_TRUE(Processar(f));
    // The analysis accepts the station, and the bad reading shows only when the import converts
    // it.
    ASSERT_EQ(f.tsgRegistroCorreto->rowCount(), 1);
    // No rainfall station in the file: nothing is missing, and no box says otherwise.
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();
    // The check above lets the test go on when it fails. Clearing the list keeps such a box out of
    // the count for the import.
    caixas.chamadas.clear();
    ASSERT_TRUE(Importar(f));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Erro);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              S("Erro na importação dos registros FLUVIOMÉTRICOS, verifique os dados importados."));
    EXPECT_EQ(caixas.chamadas[0].titulo, S("Erro"));
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    // No table may be reported as imported: the failure comes before any row reaches the current
    // database.
    EXPECT_TRUE(memo.filter(S("importados.")).isEmpty()) << memo.join('\n').toStdString();
    EXPECT_EQ(Importadas(S("Cotas"), 61234000), 0);
}

TEST_F(FrmImportacaoDAEEBanco, ClosingDuringTheAnalysisWaitsForItAndShowsNothing)
{
    TCaixasGravadas caixas;
    TFrmImportacaoDAEE f;
    m_dialogos.Ligar(f);
    Preparar(f);
    f.BtnProcessar->click();
    // Makes sure that the worker is really running, or closing the window would have nothing to
    // wait for.
    EXPECT_TRUE(f.Analisando());
    // reject() returns only when the analysis is over: the test handles no events of its own
    // before it checks Analisando(). This way the worker does not outlive the window.
    f.reject();
    EXPECT_FALSE(f.Analisando());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST(ComandoImportarDAEE, EntryOfTheAgenciesSubmenuOpensTheWindowForTechnicians)
{
    BancoComLinhas b;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormBanco explorador;
    explorador.Preparar();
    explorador.AtualizarComandos();
    EXPECT_FALSE(explorador.AcImportarDAEE->isEnabled());
    // Made while the reader's object is still alive; the newer one sets the level that the next
    // update sees.
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    explorador.AtualizarComandos();
    ASSERT_TRUE(explorador.AcImportarDAEE->isEnabled());
    EXPECT_EQ(explorador.AcImportarDAEE->text(),
              S("Departamento de Águas e Energia Elétrica do Estado de São Paulo (DAEE-SP)"));
    EXPECT_TRUE(explorador.mmiImportarEntidades->actions().contains(explorador.AcImportarDAEE));
    bool aberta = false;
    QString escolhido;
    DialogosDAEE dialogos;
    // Runs inside the modal loop that trigger() starts below, while the window is open.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFrmImportacaoDAEE *>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no DAEE import window";
            return;
        }
        // Read here because the window is no longer open once trigger() has returned.
        aberta = f->isModal();
        // The window the command opened takes the test's chooser as any other.
        dialogos.Ligar(*f);
        // Set after the link on purpose: the chooser reads the value at the click, not when it was
        // linked.
        dialogos.Arquivo = S("/d/daee/Daee.mdb");
        f->btnArquivo->click();
        escolhido = f->Edtarquivo->text();
        // Leaves the modal loop, so that trigger() returns and the checks below can run.
        f->reject();
    });
    explorador.AcImportarDAEE->trigger();
    // Stays false if the timer found no window of this type, so a command that opens nothing fails
    // here.
    EXPECT_TRUE(aberta);
    EXPECT_EQ(escolhido, S("/d/daee/Daee.mdb"));
}

} // namespace
