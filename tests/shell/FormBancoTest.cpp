// The explorer window over a database with rows: folders, lists, sort,
// restrictions, copies, report, record commands, clicks on tools and charts.

#include "common/CapturasTeste.h"
#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/TravaSQLiteTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/BancosAbertos.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/logic/ArvorePastas.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/ComandosExplorador.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/DesenhoConsulta.h"
#include "shell/FormBanco.h"
#include "shell/FormConexao.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/ModeloPastas.h"
#include "shell/RepGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QLocale>
#include <QMenu>
#include <QSqlDatabase>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// n permanent basins, codes 1 to n, "Bacia 1" to "Bacia n", identifiers from 300 on.
void InserirBacias(int n)
{
    QSqlQuery q(Banco()->Conexao());
    q.prepare(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                             "Codigo, Nome) VALUES (?, 0, 0, 0, 0, ?, ?)"));
    for (int i = 0; i < n; ++i) {
        q.addBindValue(double(300 + i));
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("Bacia %1").arg(i + 1));
        ASSERT_TRUE(q.exec());
    }
}

// The explorer shown at 1000 by 700, its folders' tree built.
void MostrarGrande(TFormBanco &f)
{
    f.Preparar();
    f.resize(1000, 700);
    f.show();
    f.MontarEstrutura();
}

// The explorer shown on the basin folder, its n rows listed.
void AbrirBacias(TFormBanco &f, int n)
{
    f.Preparar();
    f.show();
    f.MontarEstrutura();
    TUPasta *bacias = Pasta(*f.Pastas, tpaRegInventario, tregBacia);
    ASSERT_TRUE(bacias);
    f.SelecionarPasta(bacias);
    ASSERT_EQ(f.Modelo->rowCount(), n);
}

}  // namespace

TEST(FormBanco, OpensSortsRestrictsAndCopiesAFolder)
{
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    BancoComLinhas b;
    b.InserirCota(101, 12300000, 2020, 1, 120);
    b.InserirCota(102, 12300000, 2020, 2, 130);
    b.InserirCota(103, 45600000, 2019, 5, 90);
    b.InserirCota(104, 45600000, 2019, 6, 95, AREA_NOVO);  // not in the permanent folder

    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");
    const QString bancoGuardado = Config().BancoNome;
    Config().BancoNome = b.arquivo;

    {
        TFormBanco f;
        MostrarGrande(f);
        ASSERT_TRUE(f.tvEstrutura->model()->rowCount() >= 1);
        EXPECT_EQ(f.tvEstrutura->model()->index(0, 0).data().toString(),
                  QStringLiteral("Banco de Dados (") + b.arquivo + QStringLiteral(":admin)"));
        // A database file has no server connection to reopen.
        f.AtualizarComandos();
        EXPECT_FALSE(f.acReconectar->isEnabled());
        EXPECT_TRUE(f.mmiSistema->actions().contains(f.acReconectar));

        TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        ASSERT_TRUE(cotas);
        f.SelecionarPasta(cotas);
        EXPECT_EQ(f.PastaAtual, cotas);
        EXPECT_EQ(f.TituloPasta(), QStringLiteral("Cotas Médias"));
        EXPECT_EQ(f.Modelo->rowCount(), 3);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("3 listados (máximo de 100):"));
        EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSectionHidden(0));  // RegistroID

        // Sort by the date: ascending, descending, then none.
        int colunaData = -1;
        for (int c = 0; c < f.Modelo->columnCount(); ++c)
            if (f.Modelo->Campos().at(c).compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
                colunaData = c;
        ASSERT_GE(colunaData, 0);
        // A sorted heading is as wide as its text and the arrow beside it.
        {
            QHeaderView *h = f.tsdbgDados->horizontalHeader();
            for (int c = 1; c < f.Modelo->columnCount(); ++c) {
                if (c == colunaData || h->isSectionHidden(c))
                    continue;
                f.ClicarTitulo(c);
                ASSERT_FALSE(f.Modelo->headerData(c, Qt::Horizontal, Qt::DecorationRole).isNull());
                const QString titulo = f.Modelo->headerData(c, Qt::Horizontal).toString();
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << titulo.toStdString();
                if (titulo.startsWith(QStringLiteral("Máxima")))
                    Capturar(f, QStringLiteral("explorador-titulo-ordenado.png"));
            }
        }
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data ASC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 103);
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data DESC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 102);
        EXPECT_EQ(f.Modelo->headerData(colunaData, Qt::Horizontal, Qt::DecorationRole).isNull(), false);
        f.ClicarTitulo(colunaData);
        EXPECT_FALSE(f.SqlAtual().contains(QStringLiteral("ORDER BY")));

        // Station filter: an invalid code changes nothing, a valid one restricts.
        f.edtEstacaoCodigo->setText(QStringLiteral("12a"));
        f.Consultar();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Dado Inválido"));
        EXPECT_TRUE(caixas.chamadas.first().mensagem.contains(QStringLiteral("valor numérico inteiro válido")));
        EXPECT_EQ(f.Modelo->rowCount(), 3);
        EXPECT_TRUE(f.FiltroEstacao.isEmpty());

        f.edtEstacaoCodigo->setText(QStringLiteral("123"));
        f.edtEstacaoCodigo->setText(TConsultaPasta::CompletarCodigoEstacao(f.edtEstacaoCodigo->text()));
        f.Consultar();
        EXPECT_EQ(f.FiltroEstacao, QStringLiteral("12300000"));
        EXPECT_EQ(f.Modelo->rowCount(), 2);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("2 listados (máximo de 100):"));
        EXPECT_TRUE(f.TextoRestricoes().contains(QStringLiteral("12300000")));
        // The list ran the bound statement: the code is a parameter, the text
        // kept for showing has it as a literal.
        EXPECT_TRUE(f.SqlAtual().contains(QStringLiteral("12300000")));
        EXPECT_FALSE(f.Modelo->Sql().contains(QStringLiteral("12300000"))) << f.Modelo->Sql().toStdString();
        EXPECT_TRUE(f.Modelo->Comando().Parametros.contains(QVariant(12300000)));
        EXPECT_EQ(f.Modelo->Comando().Texto, f.ComandoAtual().Texto);

        // Select all, copy, identifiers as reals.
        f.SelecionarTudo();
        const TVetorPersistenteID ids = f.IdentificadoresSelecionados();
        ASSERT_EQ(ids.size(), 2);
        EXPECT_TRUE((ids.at(0) == 101 && ids.at(1) == 102) || (ids.at(0) == 102 && ids.at(1) == 101));
        const QString texto = f.TextoDados();
        const QStringList linhas = texto.split(QStringLiteral("\r\n"));
        ASSERT_GE(linhas.size(), 6);
        EXPECT_EQ(linhas.at(0), QStringLiteral("Cotas Médias"));
        EXPECT_EQ(linhas.at(1), QString(12, QLatin1Char('=')));
        EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("Restrições: Estação - Código")));
        EXPECT_FALSE(linhas.at(3).contains(QStringLiteral("RegistroID")));
        EXPECT_TRUE(linhas.at(3).startsWith(QStringLiteral("Estação - Código")));
        EXPECT_TRUE(linhas.at(4).startsWith(QStringLiteral("12300000\t")));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\t\r\n")));

        // An intermediate folder shows its sub-folders instead of the list.
        f.SelecionarPasta(f.Pastas->GetPasta(1));
        EXPECT_TRUE(f.pnlDados->isHidden());
        EXPECT_FALSE(f.lvPasta->isHidden());
    }

    Config().BancoNome = bancoGuardado;
}

TEST(FormBanco, UsersFolderMovedSortColumnsReportAndRegisteredCommands)
{
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    BancoComLinhas b;
    b.InserirCota(201, 12300000, 2020, 1, 120);
    b.InserirCota(202, 12300000, 2020, 2, 130);
    b.InserirCota(203, 45600000, 2020, 1, 90);

    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");

    int chamadas = 0;
    TFormBanco::RegistrarComando(QStringLiteral("acNovoUsuario"), [&](TFormBanco &) { ++chamadas; });
    {
        TFormBanco f;
        MostrarGrande(f);

        // The users folder lists the accounts without a limit.
        TUPasta *usuarios = Pasta(*f.Pastas, tpaUsuarios, tobjNenhum);
        ASSERT_TRUE(usuarios);
        f.SelecionarPasta(usuarios);
        EXPECT_EQ(f.Modelo->rowCount(), 1);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("1 listado:"));
        EXPECT_FALSE(f.Modelo->Campos().contains(QStringLiteral("Senha"), Qt::CaseInsensitive));  // never listed
        EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSectionHidden(0));  // the account's identifier

        // Two sorted columns (the second added with Ctrl): moving the second before
        // the first swaps them in the ORDER BY.
        TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        f.SelecionarPasta(cotas);
        int colEstacao = -1, colData = -1;
        for (int c = 0; c < f.Modelo->columnCount(); ++c) {
            if (f.Modelo->Campos().at(c).compare(QStringLiteral("EstacaoCodigo"), Qt::CaseInsensitive) == 0)
                colEstacao = c;
            if (f.Modelo->Campos().at(c).compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
                colData = c;
        }
        ASSERT_GE(colEstacao, 0);
        ASSERT_GE(colData, 0);
        f.ClicarTitulo(colEstacao);
        f.ClicarTitulo(colEstacao);  // descending
        f.ClicarTitulo(colData, true);  // with Ctrl: a second key
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY EstacaoCodigo DESC, Data ASC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 203);
        QHeaderView *h = f.tsdbgDados->horizontalHeader();
        h->moveSection(h->visualIndex(colData), h->visualIndex(colEstacao));
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data ASC, EstacaoCodigo DESC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 203);  // January 2020 of the higher code first
        EXPECT_EQ(h->visualIndex(colData) < h->visualIndex(colEstacao), true);  // the move survives the re-run

        // The printed list takes the folder, its restrictions and every row.
        const std::unique_ptr<TRepDados> r = f.CriarRelatorio();
        auto *consulta = dynamic_cast<TRepConsulta *>(r.get());
        ASSERT_TRUE(consulta);
        EXPECT_EQ(consulta->NomePasta, QStringLiteral("Cotas Médias"));
        EXPECT_EQ(consulta->NumLinhas(), 3);
        EXPECT_EQ(consulta->Restricoes, f.TextoRestricoes());

        // Commands: a registered one follows its rule, one without a command stays off.
        f.tsdbgDados->selectRow(0);
        f.AtualizarComandos();
        EXPECT_TRUE(f.acNovoUsuario->isEnabled());
        EXPECT_TRUE(f.acExcluirLinhas->isEnabled());
        EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExportarConsulta"), f.Estado()));
        EXPECT_FALSE(f.acExportarConsulta->isEnabled());  // no export command behind it yet
        EXPECT_TRUE(f.acCopiarTexto->isEnabled());
        f.acNovoUsuario->trigger();
        EXPECT_EQ(chamadas, 1);
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        f.AtualizarComandos();
        EXPECT_FALSE(f.acNovoUsuario->isEnabled());
    }
    TFormBanco::ComandosRegistrados().remove(QStringLiteral("acNovoUsuario"));
}

TEST(FormBanco, DeletingSelectedRowsGoesThroughTheRecordCommandsAndRefreshes)
{
    TCaixasGravadas caixas;
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
    BancoComLinhas b;
    InserirBacias(3);
    if (HasFatalFailure())
        return;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    {
        TFormBanco f;
        AbrirBacias(f, 3);
        if (HasFatalFailure())
            return;
        f.tsdbgDados->selectRow(0);
        const double id = f.Modelo->RegistroID(0);
        f.AtualizarComandos();
        ASSERT_TRUE(f.acExcluirLinhas->isEnabled());
        f.acExcluirLinhas->trigger();
        EXPECT_EQ(f.Modelo->rowCount(), 2);  // the list was opened again
        for (int i = 0; i < f.Modelo->rowCount(); ++i)
            EXPECT_NE(f.Modelo->RegistroID(i), id);
        // Not lost: in the recycle bin (or gone when the bin is off).
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Removido FROM Bacia WHERE RegistroID = %1").arg(id)));
        if (q.next())
            EXPECT_EQ(q.value(0).toInt(), REMOVIDO_SIM);
        else
            EXPECT_FALSE(Config().UsaLixeira);
    }
}

// The list keeps what each row's record was when it was read: a row another
// user edited since refuses the bin and the area move of the selection with
// the message, and nothing of either is written.
TEST(FormBanco, RowsEditedByAnotherUserSinceTheListWasReadRefuseTheCommands)
{
    const QString alterado = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");
    TCaixasGravadas caixas;
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
    BancoComLinhas b;
    InserirBacias(2);
    if (HasFatalFailure())
        return;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const bool usaLixeira = Config().UsaLixeira;
    Config().UsaLixeira = true;
    {
        TFormBanco f;
        AbrirBacias(f, 2);
        if (HasFatalFailure())
            return;
        f.tsdbgDados->selectAll();
        f.AtualizarComandos();
        // The other user renames one of them (its bin state and area stay).
        QSqlQuery outro(Banco()->Conexao());
        ASSERT_TRUE(outro.exec(QStringLiteral("UPDATE Bacia SET Nome = 'Renomeada' WHERE RegistroID = 301")));

        ASSERT_TRUE(f.acExcluirLinhas->isEnabled());
        f.acExcluirLinhas->trigger();
        QStringList mensagens;
        for (const auto &c : caixas.chamadas)
            mensagens << c.mensagem;
        EXPECT_TRUE(mensagens.join(QLatin1Char('|')).contains(alterado)) << mensagens.join(QLatin1Char('|')).toStdString();
        // The area move's result is the plain box: read and closed as it opens.
        QStringList caixasSimples;
        QTimer fechar;
        fechar.setInterval(5);
        QObject::connect(&fechar, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                caixasSimples << m->text();
                m->done(QMessageBox::Ok);
            }
        });
        fechar.start();
        ASSERT_TRUE(f.acEnviarNovos->isEnabled());
        f.acEnviarNovos->trigger();
        fechar.stop();
        EXPECT_TRUE(caixasSimples.join(QLatin1Char('|')).contains(alterado))
            << caixasSimples.join(QLatin1Char('|')).toStdString();

        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Removido = 0 AND Importado = 0")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2) << "nothing binned or moved";

        // Read again, the list knows the new name: the command goes through.
        f.AtualizarConsulta();
        f.tsdbgDados->selectAll();
        f.AtualizarComandos();
        caixas.respostas = {RESPOSTA_SIM};
        f.acExcluirLinhas->trigger();
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Removido = 1")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    Config().UsaLixeira = usaLixeira;
}

TEST(FormBanco, ToolsAndChartsStartOnClicksOnly)
{
    BancoComLinhas b;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_LEITOR);
    {
        TFormBanco f;
        f.Preparar();
        f.show();
        f.MontarEstrutura();
        QStringList abertos;
        f.AoAbrirFuncao = [&](TUPasta &p) { abertos << QStringLiteral("F:") + p.Nome; };
        f.AoAbrirGrafico = [&](TUPasta &p) { abertos << QStringLiteral("G:") + p.Nome; };

        TUPasta *funcao = nullptr, *grafico = nullptr;
        for (int i = 1; i <= f.Pastas->GetCount(); ++i) {
            TUPasta *p = f.Pastas->GetPasta(i);
            const bool naArvore = f.ModeloPastas->Indice(p).isValid();
            if (!funcao && p->TipoPasta == tpaFuncao && naArvore)
                funcao = p;
            if (!grafico && p->TipoPasta == tpaGrafico && naArvore)
                grafico = p;
        }
        ASSERT_TRUE(funcao && grafico);

        // Selecting with the keyboard (or by program) starts nothing; each click starts the tool.
        f.SelecionarPasta(funcao);
        EXPECT_TRUE(abertos.isEmpty());
        const QModelIndex no = f.ModeloPastas->Indice(funcao);
        emit f.tvEstrutura->clicked(no);
        emit f.tvEstrutura->clicked(no);
        EXPECT_EQ(abertos, QStringList({QStringLiteral("F:") + funcao->Nome, QStringLiteral("F:") + funcao->Nome}));
        // The pane shows the folder that holds the tool, the tool among its items.
        TUPasta *funcoes = f.PastaDoNo(no.parent());
        ASSERT_TRUE(funcoes);
        EXPECT_EQ(f.TituloPasta(), funcoes->Titulo);
        EXPECT_FALSE(f.lvPasta->isHidden());
        bool listada = false;
        for (int i = 0; i < f.lvPasta->count(); ++i)
            listada = listada || f.lvPasta->item(i)->text() == no.data().toString();
        EXPECT_TRUE(listada);

        // A double click on a chart in the folder list selects its node and opens it.
        const QModelIndex noGrafico = f.ModeloPastas->Indice(grafico);
        f.SelecionarPasta(f.PastaDoNo(noGrafico.parent()));
        ASSERT_FALSE(f.lvPasta->isHidden());
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < f.lvPasta->count(); ++i)
            if (f.lvPasta->item(i)->text() == noGrafico.data().toString())
                item = f.lvPasta->item(i);
        ASSERT_TRUE(item);
        abertos.clear();
        emit f.lvPasta->itemDoubleClicked(item);
        EXPECT_EQ(abertos, QStringList({QStringLiteral("G:") + grafico->Nome}));
        EXPECT_EQ(f.tvEstrutura->currentIndex(), noGrafico);
        EXPECT_EQ(f.PastaAtual, grafico);

        // One level up goes to the parent folder.
        f.AtualizarComandos();
        f.acNivelAcima->trigger();
        EXPECT_EQ(f.tvEstrutura->currentIndex(), noGrafico.parent());
    }
}

TEST(FormBanco, CommandActionsCarryTheCommandClassesDescriptions)
{
    TFormBanco f;
    f.Preparar();
    int vistas = 0;
    for (const QList<TDescricaoAcao> &lista : {TComandosBanco::Acoes(), ComandosRegistros::Acoes()}) {
        for (const TDescricaoAcao &d : lista) {
            SCOPED_TRACE(d.acao.toStdString());
            const QAction *a = f.findChild<QAction *>(d.acao);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->text(), d.titulo);
            const qsizetype barra = d.dica.indexOf(QLatin1Char('|'));
            const QString curta = barra < 0 ? d.dica : d.dica.left(barra);
            EXPECT_EQ(a->toolTip(), curta.isEmpty() ? QString(d.titulo).remove(QLatin1Char('&')) : curta);
            EXPECT_EQ(a->statusTip(), barra < 0 ? d.dica : d.dica.mid(barra + 1));
            EXPECT_EQ(a->shortcut(), d.atalho);
            ++vistas;
        }
    }
    EXPECT_EQ(vistas, 20);
    EXPECT_EQ(f.acConectarUsuario->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
}

// The menus as a user reads them: the list copies of the Editar menu, the
// hints of the exchange commands, the import entry a reader sees disabled
// while its action stays enabled, and the separator before the "Apoio Ficha
// Descritiva" submenu.
TEST(FormBanco, MenuEntriesCaptionsAndHints)
{
    BancoComLinhas b;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_LEITOR);
    TFormBanco f;
    f.Preparar();
    f.MontarEstrutura();

    EXPECT_EQ(f.acCopiarTexto->text(), QStringLiteral("Copiar &Linhas Selecionadas"));
    EXPECT_EQ(f.acCopiarTexto->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(f.acCopiarTextoPara->text(), QStringLiteral("Copiar Linhas Selecionadas &para..."));
    EXPECT_EQ(f.mmiEditar->actions().value(0), f.acCopiarTexto);
    EXPECT_EQ(f.mmiEditar->actions().value(1), f.acCopiarTextoPara);

    struct Dica {
        QAction *acao;
        const char *curta, *longa;
    } const dicas[] = {
        {f.AcAtualizarStatusSelecionados, "Atualizar Status da Série", "Atualizar Status da Série"},
        {f.acExportar, "Exportar Selecionados", "Exporta os registros selecionados para um arquivo de intercâmbio"},
        {f.acExportarConsulta, "Exportar Consulta",
         "Exporta todos os registros da consulta corrente para um arquivo de intercâmbio"},
        {f.acImportar, "Importar", "Importa registros de um arquivo de intercâmbio"},
        {f.mmiImportar, "Importar", "Importa registros de um arquivo de intercâmbio"},
        {f.AcImportarFunceme, "Importar Dados da Funceme ", "Importar Dados da Funceme "},
        {f.AcImportarDAEE, "Importar Dados do DAEE", "Importar Dados do DAEE"},
        {f.mmiImportarEntidades->menuAction(), "Importar arquivos das entidades", "Importar arquivos das entidades"},
    };
    for (const Dica &d : dicas) {
        SCOPED_TRACE(d.acao->text().toStdString());
        EXPECT_EQ(d.acao->toolTip(), QString::fromUtf8(d.curta));
        EXPECT_EQ(d.acao->statusTip(), QString::fromUtf8(d.longa));
    }
    EXPECT_EQ(f.acRelatorio->objectName(), QStringLiteral("acRelatorio"));
    EXPECT_EQ(f.acRelatorio->text(), QStringLiteral("Relatórios"));

    // The Sistema menu holds the import's entry, which a reader sees disabled.
    const QList<QAction *> sistema = f.mmiSistema->actions();
    EXPECT_TRUE(sistema.contains(f.mmiImportar));
    EXPECT_FALSE(sistema.contains(f.acImportar));
    EXPECT_EQ(f.mmiImportar->text(), QStringLiteral("Im&portar..."));
    const int importar = int(sistema.indexOf(f.mmiImportar));
    EXPECT_EQ(sistema.value(importar + 1), f.mmiImportarEntidades->menuAction());
    int importados = 0;
    TFormBanco::RegistrarComando(QStringLiteral("acImportar"), [&](TFormBanco &) { ++importados; });
    struct TRegistroGuardado {
        ~TRegistroGuardado() { TFormBanco::ComandosRegistrados().remove(QStringLiteral("acImportar")); }
    } const registro;
    {
        TFormBanco g;
        g.Preparar();
        g.MontarEstrutura();
        g.AtualizarComandos();
        EXPECT_TRUE(g.acImportar->isEnabled());
        EXPECT_FALSE(g.mmiImportar->isEnabled());
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        g.AtualizarComandos();
        EXPECT_TRUE(g.mmiImportar->isEnabled());
        g.mmiImportar->trigger();
        EXPECT_EQ(importados, 1);
    }

    // "Ficha Descritiva", "-", the submenu (its first entry no separator), "-", "Cotas".
    const QList<QAction *> novo = f.acNovoRegistro->menu()->actions();
    const auto *apoio = f.acNovoRegistro->menu()->findChild<QMenu *>(QStringLiteral("mmiApoioFichaDescritiva"));
    ASSERT_TRUE(apoio);
    const int i = int(novo.indexOf(apoio->menuAction()));
    ASSERT_GE(i, 2);
    EXPECT_EQ(novo.at(i - 2)->text(), QStringLiteral("Ficha Descritiva"));
    EXPECT_TRUE(novo.at(i - 1)->isSeparator());
    EXPECT_TRUE(novo.value(i + 1) && novo.value(i + 1)->isSeparator());
    EXPECT_EQ(novo.value(i + 2) ? novo.value(i + 2)->text() : QString(), QStringLiteral("&Cotas"));
    ASSERT_FALSE(apoio->actions().isEmpty());
    EXPECT_FALSE(apoio->actions().first()->isSeparator());
    EXPECT_EQ(apoio->actions().first()->text(), QStringLiteral("Método de Obtenção"));
    EXPECT_EQ(apoio->actions().size(), 7);
}

namespace {

// How many descriptors of the process name the file (the database itself,
// not its -wal or -shm): one for each SQLite connection that has it open.
int DescritoresAbertos(const QString &arquivo)
{
    const QString real = QFileInfo(arquivo).canonicalFilePath();
    int n = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        n += !real.isEmpty() && fd.symLinkTarget() == real;
    return n;
}

}  // namespace

// "Conectar Banco de Dados" to another file closes the old one at once: the
// explorer's workers that keep a connection of their own (the list's count,
// the area moves) let it go too, so no descriptor of the old file or of its
// -shm is left and another program may take it whole; the new file is open.
TEST(FormBanco, ConnectingToAnotherFileClosesTheOldOne)
{
    TCaixasGravadas caixas;
    BancoComLinhas b;
    InserirBacias(300);
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");
    const QString bancoGuardado = Config().BancoNome;
    const int tipoGuardado = Config().BancoTipo;
    Config().BancoNome = b.arquivo;
    Config().BancoTipo = tbdArquivoAccess;
    const QString novo = b.pasta.filePath(QStringLiteral("Outro.db"));
    CriarBancoNovo(novo, QStringLiteral("admin"), QStringLiteral("segredo"));
    {
        TFormBanco f;
        MostrarGrande(f);
        // More basins than the list shows: counted on the list's worker; the
        // moves' worker made ready as the list opens.
        TUPasta *bacias = Pasta(*f.Pastas, tpaRegInventario, tregBacia);
        ASSERT_TRUE(bacias);
        f.SelecionarPasta(bacias);
        ASSERT_LT(f.Modelo->rowCount(), 300);
        ASSERT_TRUE(Esperar([&] { return DescritoresAbertos(b.arquivo) >= 3; }))
            << "the workers' connections never opened: " << DescritoresAbertos(b.arquivo);
        ASSERT_FALSE(OutroProcessoTravaArquivoInteiro(b.arquivo));

        // The connect dialog answered with the other file; the login that
        // follows given up.
        QTimer responder;
        QObject::connect(&responder, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *c = qobject_cast<TFormConectarBanco *>(w)) {
                c->edtArquivoNome->setText(novo);
                c->accept();
            } else if (auto *d = qobject_cast<QDialog *>(w)) {
                d->reject();
            }
        });
        responder.start(0);
        f.acConectarBanco->trigger();
        responder.stop();
        ASSERT_EQ(Banco()->FonteDados, novo);

        EXPECT_EQ(DescritoresAbertos(b.arquivo), 0);
        EXPECT_EQ(DescritoresAbertos(b.arquivo + QStringLiteral("-shm")), 0);
        EXPECT_TRUE(OutroProcessoTravaArquivoInteiro(b.arquivo));
        EXPECT_TRUE(OutroProcessoTravaArquivoInteiro(b.arquivo + QStringLiteral("-shm")));
        EXPECT_EQ(ArquivosAbertosSQLite(), QList<QByteArray>{QFile::encodeName(QFileInfo(novo).canonicalFilePath())});
        EXPECT_GE(DescritoresAbertos(novo), 1);
    }
    Config().BancoNome = bancoGuardado;
    Config().BancoTipo = tipoGuardado;
}
