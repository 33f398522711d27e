// The explorer: folder tree per user level, routing of folder kinds, list SQL,
// filters, count label, cell texts, text copy, command rules, the query
// designer's logic, and the window over a database with rows.

#include "common/CaixasGravadas.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/ArvorePastas.h"
#include "shell/ComandosExplorador.h"
#include "shell/ConsultaPasta.h"
#include "shell/DesenhoConsulta.h"
#include "shell/FormBanco.h"
#include "shell/ModeloConsulta.h"
#include "shell/RepGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSqlDatabase>
#include <QEventLoop>
#include <QTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the explorer from its parts up to the whole window: static rules run against tables of
// cases, generated SELECTs run on a real database file, and the window is driven through its own
// methods and signals. Pasta and Coluna find the folder and column a test works on, and
// BancoComLinhas supplies the connection behind Banco(). That connection, the current user, the
// configuration and the registered commands are global. The tests therefore set them before the
// window is used, keep the window in an inner block so that it goes first, and put the changed
// user and configuration values back at the end.
class LocaleBR {
public:
    // The member is initialised before the body runs, so it holds the default locale from before
    // the change.
    LocaleBR() : m_anterior(QLocale()) { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~LocaleBR() { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};

// Built once and kept for the whole run. Tests that write filters, sorts or restrictions into the
// columns create a TUPastas of their own, so those changes do not reach this one.
TUPastas &PastasEmbutidas()
{
    static TUPastas pastas;
    return pastas;
}

// Folders are numbered from 1. The first match wins, an empty title accepts any, and null means no
// such folder; a title is needed where several folders share both kinds.
TUPasta *Pasta(TUPastas &pastas, int tipoPasta, int tipoObjeto, const QString &titulo = {})
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tipoPasta && p->TipoObjeto == tipoObjeto && (titulo.isEmpty() || p->Titulo == titulo))
            return p;
    }
    return nullptr;
}

// Returns the folder's own column and not a copy, so callers set restrictions and sort orders
// through it. Null when the folder has no such item.
TUColuna *Coluna(TUPasta &pasta, int dadoID)
{
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i)
        if (pasta.Colunas.GetColuna(i)->ItemConsulta.DadoID == dadoID)
            return pasta.Colunas.GetColuna(i);
    return nullptr;
}

// The application-wide connection on a new database file for one test.
class BancoComLinhas {
public:
    BancoComLinhas()
    {
        arquivo = pasta.filePath(QStringLiteral("Rede.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo"));
        // The connection is opened before it is handed over; after the move b is empty and the
        // tests reach the database through Banco().
        auto b = std::make_unique<TDBanco>();
        b->FonteDados = arquivo;
        b->TipoBanco = tbdArquivoAccess;
        b->Conectar();
        DefinirBanco(std::move(b));
    }
    // Puts an unconnected object in place of the open one. A destructor's body runs before its
    // members are destroyed, so the database is let go before the temporary folder is deleted.
    ~BancoComLinhas() { DefinirBanco(std::make_unique<TDBanco>()); }

    // A month of daily stage of a station, permanent unless another area is given.
    void InserirCota(double id, int estacao, int ano, int mes, double cota01, int area = AREA_PERMANENTE)
    {
        QSqlQuery q(Banco()->Conexao());
        // Five values are bound, in the order identifier, area, station, date and stage.
        // MediaDiaria is fixed at 1 because the "Cotas Médias" folder lists rows with that flag
        // only.
        q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Cota01) "
                                 "VALUES (?, ?, 0, 0, 0, ?, 1, ?, 1, ?)"));
        q.addBindValue(id);
        q.addBindValue(area);
        q.addBindValue(estacao);
        // The date is stored as text with the month padded to two digits, such as 2019-05-01
        // 00:00:00, so that ordering by text is also ordering by date.
        q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(ano).arg(mes, 2, 10, QLatin1Char('0')));
        q.addBindValue(cota01);
        // A failed insert returns from this method only; the test itself goes on and shows it in
        // its row counts.
        ASSERT_TRUE(q.exec());
    }

    QTemporaryDir pasta;
    QString arquivo;
};

}  // namespace

// ---- Tree -----------------------------------------------------------------------------------

TEST(ArvorePastas, EachLevelSeesOnlyItsFoldersUnderTheRightParents)
{
    // The levels are visited from the lowest up, which both the growing-size check and the
    // "TipoUsuario <= nivel" count rely on.
    TUPastas &pastas = PastasEmbutidas();
    const QString banco = QStringLiteral("C:\\Dados\\Rede.mdb");
    EXPECT_TRUE(TArvorePastas::Montar(pastas, NIVEL_USUARIO_NENHUM, banco, QStringLiteral("x")).isEmpty());

    int anterior = 0;
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR}) {
        SCOPED_TRACE(nivel);
        const QList<TNoPasta> nos = TArvorePastas::Montar(pastas, nivel, banco, QStringLiteral("admin"));
        int esperados = 0;
        // The expected size is counted straight from the folder table, so folders added to it
        // later need no change here.
        for (int i = 1; i <= pastas.GetCount(); ++i)
            esperados += pastas.GetPasta(i)->TipoUsuario <= nivel ? 1 : 0;
        EXPECT_EQ(nos.size(), esperados);
        EXPECT_GT(nos.size(), anterior);  // every level sees more than the one below
        anterior = int(nos.size());
        EXPECT_EQ(nos.first().texto, QStringLiteral("Banco de Dados (C:\\Dados\\Rede.mdb:admin)"));
        // pai is an index into the returned list, with -1 for a node at the top.
        EXPECT_EQ(nos.first().pai, -1);
        for (int i = 1; i < nos.size(); ++i) {
            const TNoPasta &no = nos.at(i);
            EXPECT_LE(no.pasta->TipoUsuario, nivel);
            ASSERT_GE(no.pai, 0) << no.texto.toStdString();  // only the root is at the top
            // A parent comes before its children in the list, so a tree can be filled in a single
            // pass.
            ASSERT_LT(no.pai, i);
            // The parent's level is lower but not necessarily by one.
            EXPECT_LT(nos.at(no.pai).pasta->Nivel, no.pasta->Nivel);
            EXPECT_EQ(no.icone, no.pasta->Icone);
            EXPECT_EQ(no.iconeSelecionado, no.pasta->IconeSelecionado);
        }
        QStringList topo;
        // Index 0 is the root, so these are the titles directly under it.
        for (const TNoPasta &no : nos)
            if (no.pai == 0)
                topo << no.texto;
        EXPECT_TRUE(topo.contains(QStringLiteral("Registros Permanentes")));
        // Comparing the two booleans checks both sides: the folder is there from this level up and
        // absent below it.
        EXPECT_EQ(topo.contains(QStringLiteral("Registros Novos")), nivel >= NIVEL_USUARIO_TECNICO);
        EXPECT_EQ(topo.contains(QStringLiteral("Usuários")), nivel >= NIVEL_USUARIO_ADMINISTRADOR);
    }
}

TEST(ArvorePastas, ASkippedParentLeavesItsChildAtTheTop)
{
    // Rows: level, name, title, kind, icon, selected icon, user level, object kind, daily mean.
    const auto linha = [](const char *nivel, const char *nome, const char *tipo, const char *usuario) {
        // The name serves as the title too, which is why the test can look for "Filha" in the
        // node's text.
        return QStringList{QString::fromLatin1(nivel), QString::fromLatin1(nome), QString::fromLatin1(nome),
                           QString::fromLatin1(tipo), QStringLiteral("icoPasta"), QStringLiteral("icoPastaAberta"),
                           QString::fromLatin1(usuario), QStringLiteral("tobjNenhum"), QStringLiteral("True")};
    };
    // The reader may see levels 1 and 3 but not the level 2 between them.
    const TMatrizStr tabela = {linha("1", "Raiz", "tpaIntermediaria", "tusrLeitor"),
                               linha("2", "Restrita", "tpaIntermediaria", "tusrAdministrador"),
                               linha("3", "Filha", "tpaIntermediaria", "tusrLeitor")};
    TUPastas pastas(tabela);
    const QList<TNoPasta> nos = TArvorePastas::Montar(pastas, NIVEL_USUARIO_LEITOR, QStringLiteral("b"),
                                                      QStringLiteral("c"));
    ASSERT_EQ(nos.size(), 2);
    EXPECT_EQ(nos.at(1).texto, QStringLiteral("Filha"));
    // The child is neither dropped nor hung under "Raiz", although that node is in the list: its
    // own parent is missing, so it gets -1.
    EXPECT_EQ(nos.at(1).pai, -1);
}

TEST(ArvorePastas, RoutingByFolderKind)
{
    // One kind with the action expected on selection and the one expected on a click. In these
    // cases a kind never has both: lists and sub-folders open on selection, tools and charts on a
    // click.
    struct Caso {
        int tipo;
        TAcaoSelecao selecao;
        TAcaoClique clique;
    };
    const Caso casos[] = {
        {tpaIntermediaria, TAcaoSelecao::MostrarSubPastas, TAcaoClique::Nada},
        {tpaRegPlanos, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaRegNovoInventario, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaRegImpSeries, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaRegExcSeries, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaRegTempSeries, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaUsuarios, TAcaoSelecao::AbrirLista, TAcaoClique::Nada},
        {tpaFuncao, TAcaoSelecao::Nada, TAcaoClique::Funcao},
        {tpaGrafico, TAcaoSelecao::Nada, TAcaoClique::Grafico},
        {tpaProc, TAcaoSelecao::Nada, TAcaoClique::Procedimento},
        {tpaNenhum, TAcaoSelecao::Nada, TAcaoClique::Nada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Nothing but the kind is set, so the routing is seen to work without title, object or
        // user level.
        TUPasta p;
        p.TipoPasta = c.tipo;
        EXPECT_EQ(TArvorePastas::AcaoSelecao(&p), c.selecao);
        EXPECT_EQ(TArvorePastas::AcaoClique(&p), c.clique);
    }
    // Null stands for "no folder" and must lead to no action.
    EXPECT_EQ(TArvorePastas::AcaoSelecao(nullptr), TAcaoSelecao::Nada);
    EXPECT_EQ(TArvorePastas::AcaoClique(nullptr), TAcaoClique::Nada);
}

TEST(ConsultaPasta, PredicatesAndLimits)
{
    TUConfig config;
    // Three different limits, so a result shows which setting it came from: 11 for plans, 22 for
    // inventory, 33 for series.
    config.MaxRegPlanos = 11;
    config.MaxRegInventario = 22;
    config.MaxRegSeries = 33;
    struct Caso {
        int tipo, objeto;
        bool lixeira, filtro;
        int limite;
    };
    // The recycle-bin folders take the limit of the kind they hold. The filter is offered for
    // stations, sheets and series, but not for plans or basins, and the users folder has limit 0,
    // meaning none.
    const Caso casos[] = {
        {tpaRegPlanos, tregPlanTrab, false, false, 11},       {tpaRegExcPlanos, tregPlanTrab, true, false, 11},
        {tpaRegInventario, tregBacia, false, false, 22},      {tpaRegInventario, tregEstacao, false, true, 22},
        {tpaRegNovoInventario, tregFichaDescritiva, false, true, 22},
        {tpaRegExcInventario, tregEstacao, true, true, 22},   {tpaRegSeries, tregCotas, false, true, 33},
        {tpaRegTempSeries, tregCotas, false, true, 33},       {tpaRegExcSeries, tregChuvas, true, true, 33},
        {tpaUsuarios, tobjNenhum, false, false, 0},
    };
    for (const Caso &c : casos) {
        // Puts both kinds into one number, so a failure names the row of the table.
        SCOPED_TRACE(c.tipo * 100 + c.objeto);
        TUPasta p;
        p.TipoPasta = c.tipo;
        p.TipoObjeto = c.objeto;
        EXPECT_EQ(TConsultaPasta::EhPastaLixeira(&p), c.lixeira);
        EXPECT_EQ(TConsultaPasta::TemFiltroEstacao(&p), c.filtro);
        EXPECT_EQ(TConsultaPasta::Limite(p, config), c.limite);
    }
}

// ---- Filters and texts ------------------------------------------------------------------

TEST(ConsultaPasta, CodeFilterValidation)
{
    struct Caso {
        const char *texto;
        int dado;
        const char *erro;  // null: passes
    };
    // Blank text passes because it means "no filter", and outer spaces are allowed. The upper
    // bound belongs to the item: 99999999 for the station code and 99 for the sub-basin, so 100
    // fails in the second but would pass in the first.
    const Caso casos[] = {
        {"", 20010, nullptr},
        {"   ", 20010, nullptr},
        {"12345678", 20010, nullptr},
        {" 42 ", 90020, nullptr},
        {"12a", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {"1; DELETE FROM Cotas", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {"0", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
        {"100", 90020, "O dado \"Sub-bacia - Código\" deve ser um valor numérico inteiro entre 1 e 99."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        if (!c.erro) {
            // The text is read as UTF-8 since the expected messages hold accented letters.
            EXPECT_NO_THROW(TConsultaPasta::ValidarCodigoFiltro(QString::fromUtf8(c.texto), c.dado));
            continue;
        }
        try {
            TConsultaPasta::ValidarCodigoFiltro(QString::fromUtf8(c.texto), c.dado);
            // Reached when nothing was thrown. It records a failure without throwing, so the catch
            // below does not take it for the expected error.
            ADD_FAILURE() << "no error";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
        }
    }
}

// Codes have eight digits: "123" gets five zeros and a full code is left alone. An empty text
// stays empty, since turning it into zeros would make a filter out of none.
TEST(ConsultaPasta, StationCodeCompletedWithZerosOnTheRight)
{
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("123")), QStringLiteral("12300000"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("1234567")), QStringLiteral("12345670"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QString()), QString());
}

TEST(ConsultaPasta, CountLabel)
{
    // A maximo of 0 means no limit and leaves the brackets out. With a limit they appear even when
    // it was not reached, as in 3 of 100, and the singular is used for exactly 1.
    const struct {
        int n, maximo;
        const char *texto;
    } casos[] = {{0, 0, "0 listados:"},
                 {1, 0, "1 listado:"},
                 {1500, 0, "1500 listados:"},
                 {250, 250, "250 listados (máximo de 250):"},
                 {3, 100, "3 listados (máximo de 100):"}};
    for (const auto &c : casos)
        EXPECT_EQ(TConsultaPasta::TextoNumLinhas(c.n, c.maximo), QString::fromUtf8(c.texto));
}

TEST(ConsultaPasta, TextCopyLayout)
{
    // The rule under the title is as long as the title, 12 signs here. The separator follows every
    // cell, the last one too, so an empty cell still keeps its place; the restrictions line is
    // written even when there are none.
    const QString texto = TConsultaPasta::TextoCopia(
        QStringLiteral("Cotas Médias"), QString(), {QStringLiteral("Data"), QStringLiteral("Cota 01 (cm)")},
        {{QStringLiteral("01/2020"), QStringLiteral("120")}, {QStringLiteral("02/2020"), QString()}},
        QStringLiteral("\t"));
    EXPECT_EQ(texto, QStringLiteral("Cotas Médias\r\n============\r\n"
                                    "Restrições: \r\n"
                                    "Data\tCota 01 (cm)\t\r\n"
                                    "01/2020\t120\t\r\n"
                                    "02/2020\t\t\r\n"));
    // Another separator, no rows.
    EXPECT_EQ(TConsultaPasta::TextoCopia(QStringLiteral("A"), QStringLiteral("x = 1"), {QStringLiteral("H")}, {},
                                         QStringLiteral(";")),
              QStringLiteral("A\r\n=\r\nRestrições: x = 1\r\nH;\r\n"));
}

TEST(ConsultaPasta, CellTexts)
{
    // The texts below use a decimal comma, so they depend on the default locale set here.
    LocaleBR br;
    const TBMetaDados &md = MetaDados();
    // Discharge values by size, whatever the item's own format.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(0.1234)), QStringLiteral("0,123"));
    // The number of decimals falls as the value grows: 0.1234 keeps three, 5.55 keeps two and
    // 123.4 none.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(123.4)), QStringLiteral("123"));
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(5.55)), QStringLiteral("5,55"));
    // Enumeration by its name; an unknown code stays as it is.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20020), QVariant(2)), QStringLiteral("Consistido"));
    // 7 has no name in the enumeration, so the number itself is shown and the cell is not left
    // empty.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20020), QVariant(7)), QStringLiteral("7"));
    // Display formats: station code and month of a date stored by SQLite as text.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20010), QVariant(1234567)), QStringLiteral("01234567"));
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(100010), QVariant(QStringLiteral("2020-03-01 00:00:00"))),
              QStringLiteral("03/2020"));
    // A null from the database becomes an empty text, not a zero.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(100100), QVariant()), QString());
}

TEST(ConsultaPasta, RestrictionLinesSkipTheAreaItems)
{
    TCriterios criterios;
    // Six criteria go in, all with a restriction, and two lines come out: the four items of the
    // 10000 group describe the folder's area and are left out.
    for (int id : {10010, 10020, 10030, 10040, 20010, 20020}) {
        TBItemConsulta c;
        c.DadoID = id;
        c.Igual = QStringLiteral("1");
        criterios << c;
    }
    // Index 4 is item 20010, the station code.
    criterios[4].Igual = QStringLiteral("12300000");
    const QStringList linhas = TConsultaPasta::LinhasRestricoes(criterios);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("Estação - Código ")));
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("12300000")));
    // The consistency level was restricted to 1, and the line gives its name, not the number.
    EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("Bruto")));
    EXPECT_EQ(TConsultaPasta::TextoRestricoes(linhas), linhas.at(0) + QStringLiteral(" e ") + linhas.at(1));
}

// ---- SQL ------------------------------------------------------------------------------------

TEST(ConsultaPastaSQL, RepresentativeFoldersWithRestrictionsAndSort)
{
    BancoComLinhas b;
    TUPastas pastas;

    // Daily stage series: the area restriction, the daily-mean flag, the station filter.
    TUPasta *cotas = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    // The spaces around the code are meant: the condition expected below holds the bare number.
    TConsultaPasta::AplicarFiltros(*cotas, QStringLiteral(" 12300000 "), QString());
    // Set on the column, this must show up in OrdemInicial and not in the base text.
    Coluna(*cotas, 100010)->ItemConsulta.Ordem = TBItemConsulta::ORDEM_DECRESCENTE;
    const QString sqlCotas = TConsultaPasta::MontarSelecaoBase(*Banco(), *cotas);
    EXPECT_TRUE(sqlCotas.startsWith(QStringLiteral("SELECT RegistroID, ")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral(" FROM Estacao_Cotas WHERE ")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(Importado = 0)")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(Removido = 0)")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(MediaDiaria = 1)")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(EstacaoCodigo = 12300000)")));
    EXPECT_FALSE(sqlCotas.contains(QStringLiteral("ORDER BY")));  // the sort is kept apart
    // The base carries the conditions and JuntarOrdem adds the sort at the end, so one base serves
    // every order the user picks.
    EXPECT_EQ(TConsultaPasta::JuntarOrdem(sqlCotas, TConsultaPasta::OrdemInicial(*cotas)),
              sqlCotas + QStringLiteral(" ORDER BY Data DESC"));

    // Catalogue of the new area.
    TUPasta *bacias = Pasta(pastas, tpaRegNovoInventario, tregBacia);
    ASSERT_TRUE(bacias);
    const QString sqlBacias = TConsultaPasta::MontarSelecaoBase(*Banco(), *bacias);
    EXPECT_TRUE(sqlBacias.contains(QStringLiteral(" FROM Bacia WHERE ")));
    // The area is kept in Importado: 2 for this folder of new records, where the permanent folder
    // above asks for 0.
    EXPECT_TRUE(sqlBacias.contains(QStringLiteral("(Importado = 2)")));

    // Stations: the filters go into the station's own items.
    TUPasta *estacoes = Pasta(pastas, tpaRegInventario, tregEstacao);
    ASSERT_TRUE(estacoes);
    // For the station folder the same two filters become conditions on Codigo and SubBaciaCodigo,
    // not on EstacaoCodigo as in the series.
    TConsultaPasta::AplicarFiltros(*estacoes, QStringLiteral("12300000"), QStringLiteral("12"));
    const QString sqlEstacoes = TConsultaPasta::MontarSelecaoBase(*Banco(), *estacoes);
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral(" FROM vwEstacoes WHERE ")));
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral("(Codigo = 12300000)")));
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral("(SubBaciaCodigo = 12)")));

    // Every SELECT runs on the schema.
    for (const QString &sql : {sqlCotas, sqlBacias, sqlEstacoes}) {
        // Text comparison would miss a column or view that does not exist; running each
        // statement's count text against the new database shows it.
        TDConsulta c(*Banco());
        EXPECT_NO_THROW(c.Abrir(TConsultaPasta::TextoContagem(sql))) << sql.toStdString();
    }
}

TEST(ConsultaPastaSQL, SheetFiltersAreValidatedIntegersNeverRawText)
{
    BancoComLinhas b;
    TUPastas pastas;
    TUPasta *fichas = Pasta(pastas, tpaRegInventario, tregFichaDescritiva);
    ASSERT_TRUE(fichas);
    // The leading zeros and the spaces are gone from the condition below, which shows that the
    // code was read as a number and written again.
    const QString sql = TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QStringLiteral(" 0012300000 "),
                                                          QStringLiteral("7"));
    EXPECT_TRUE(sql.contains(QStringLiteral("(estacaocodigo = 12300000)"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("(subbaciaCodigo = 7)"))) << sql.toStdString();
    TDConsulta c(*Banco());
    EXPECT_NO_THROW(c.Abrir(sql));

    // Text that is not a whole number raises before any statement is returned, for the station as
    // well as the sub-basin.
    EXPECT_THROW(TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QStringLiteral("1) or (1=1"), QString()),
                 EBDadoInvalido);
    EXPECT_THROW(TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QString(), QStringLiteral("1 or 1=1")),
                 EBDadoInvalido);
    // The whole-query commands get the same conditions as criteria.
    const TCriterios criterios = TConsultaPasta::CriteriosConsulta(*fichas, QStringLiteral("12300000"), QString());
    // One more than the folder's columns: the station filter adds a criterion, while the empty
    // sub-basin filter adds none.
    ASSERT_EQ(criterios.size(), fichas->Colunas.GetCount() + 1);
    EXPECT_EQ(criterios.last().DadoID, DADO_FICHA_ESTACAO);
    EXPECT_EQ(criterios.last().Igual, QStringLiteral("12300000"));
    // The extra criterion restricts the rows without adding a column to the result.
    EXPECT_FALSE(criterios.last().Mostrar);
    // Without filters no condition on them.
    const QString livre = TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas);
    EXPECT_FALSE(livre.contains(QStringLiteral("estacaocodigo =")));
}

TEST(ConsultaPastaSQL, ARestrictionContainingOrderByKeepsItsWhereClause)
{
    BancoComLinhas b;
    TUPastas pastas;
    TUPasta *estacoes = Pasta(pastas, tpaRegInventario, tregEstacao);
    ASSERT_TRUE(estacoes);
    TUColuna *nome = Coluna(*estacoes, 90190);
    ASSERT_TRUE(nome);
    // The searched text holds the words "order by", so code that looked for them in the SQL would
    // cut the statement inside the LIKE pattern.
    nome->ItemConsulta.Contem = QStringLiteral("rio order by x");
    const QString base = TConsultaPasta::MontarSelecaoBase(*Banco(), *estacoes);
    const QString ordenada =
        TConsultaPasta::JuntarOrdem(base, {{QStringLiteral("Nome"), TBItemConsulta::ORDEM_CRESCENTE},
                                           {QStringLiteral("Codigo"), TBItemConsulta::ORDEM_DECRESCENTE}});
    // The fields keep the order of the list, and the text before them is the base unchanged.
    EXPECT_EQ(ordenada, base + QStringLiteral(" ORDER BY Nome ASC, Codigo DESC"));
    EXPECT_TRUE(ordenada.contains(QStringLiteral("LIKE '%rio order by x%'")));
    TDConsulta c(*Banco());
    EXPECT_NO_THROW(c.Abrir(ordenada));
    // Removing every sort gives the base back.
    EXPECT_EQ(TConsultaPasta::JuntarOrdem(base, {{QStringLiteral("Nome"), 0}}), base);
}

// None, ascending, descending and back to none. A value outside the cycle, such as 7, is returned
// as it came.
TEST(ConsultaPasta, HeadingClicksCycleTheSort)
{
    int o = TBItemConsulta::ORDEM_NENHUMA;
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_CRESCENTE);
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_DECRESCENTE);
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_NENHUMA);
    EXPECT_EQ(TConsultaPasta::ProximaOrdem(7), 7);
}

// ---- Command rules -----------------------------------------------------------------------------

TEST(ComandosExplorador, RulesOfTheTable)
{
    // One state is changed step by step, so each check depends on all the assignments before it;
    // moving a block changes what it tests.
    TEstadoExplorador e;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acConectarUsuario"), e));
    // The state as first built has no current folder, so there is no level to go up to.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acNivelAcima"), e));

    e.nivelUsuario = NIVEL_USUARIO_TECNICO;
    e.listaVisivel = e.linhaCorrente = e.selecao = true;
    e.tipoPasta = tpaRegSeries;
    e.tipoObjeto = tregCotas;
    e.pastaAtualSeries = true;
    e.tituloPastaAtual = QStringLiteral("Cotas 2 Leituras");
    // The two-readings series cannot go to Excel even with a row selected; the check after it
    // changes both the folder kind and the title.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    e.tipoPasta = tpaRegNovoSeries;
    e.tituloPastaAtual = QStringLiteral("Cotas Médias (novos)");
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acMudarNivelConsist"), e));
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));

    // SQL Server: "Enviar para Permanentes" only from the new and imported plans.
    e.tipoBanco = tbdOdbcSqlServer;
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));
    e.tipoPasta = tpaRegNovoPlanos;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));

    // Technicians delete in inventory and series folders only; administrators everywhere
    // (but never the whole query of the users folder).
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    // Nothing but the level changes here, so the same plan folder that refused the technician's
    // deletion now allows it.
    e.nivelUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    e.tipoPasta = tpaUsuarios;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    // In the users folder single rows may be deleted, but the commands on the whole query stay off
    // even for an administrator.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhasConsulta"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acConsulta"), e));

    // Copy and select need a list with rows.
    e.selecao = e.linhaCorrente = false;
    // The folder and the user still allow it; the missing rows alone turn the command off.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acCopiarTexto"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acSelecionarTudo"), e));
    // A name the rules do not know gives false, so a misspelt command stays disabled.
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("semNome"), e));
}

// ---- Query designer ----------------------------------------------------------------------------

TEST(DesenhoConsulta, TicksClearsAndConfirmation)
{
    TUPastas pastas;
    TUPasta *cotas = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    TDesenhoConsulta d;
    // The designer works on rows of its own; the folder's columns change at Confirmar and not
    // before.
    d.Carregar(cotas->Colunas);
    ASSERT_FALSE(d.Linhas.isEmpty());
    // The record identifier is not offered, so the user cannot hide or restrict it.
    for (const TLinhaConsulta &l : d.Linhas)
        EXPECT_NE(l.item.DadoID, DADO_REGISTRO_ID);
    // The day values start hidden; ticking "Dados Diários" shows them.
    EXPECT_FALSE(d.DadosDiariosMostrados());
    d.MostrarDadosDiarios(true);
    EXPECT_TRUE(d.DadosDiariosMostrados());

    // "Todos" then clearing "Dados Diários": all shown except the day values.
    d.MostrarTodos(true);
    d.MostrarDadosDiarios(false);
    int diarios = 0;
    for (const TLinhaConsulta &l : d.Linhas) {
        const bool diario = TDesenhoConsulta::EhDadoDiario(l.titulo);
        // The boolean adds 0 or 1, which counts the day rows for the check after the loop.
        diarios += diario;
        EXPECT_EQ(l.mostrar, !diario) << l.titulo.toStdString();
    }
    // One row for each possible day of a month. Without this count the loop above would also pass
    // if no title were recognised as a day.
    EXPECT_EQ(diarios, 31);

    // The area row keeps its restriction.
    int area = -1;
    for (int i = 0; i < d.Linhas.size(); ++i)
        if (d.Linhas.at(i).item.DadoID == DADO_AREA)
            area = i;
    // The checks run only when this folder has an area row; ApagarRestricoes must then pass it
    // over.
    if (area >= 0) {
        EXPECT_FALSE(d.PodeEditarRestricoes(area));
        const QString antes = d.Linhas.at(area).item.Igual;
        d.ApagarRestricoes();
        EXPECT_EQ(d.Linhas.at(area).item.Igual, antes);
    }
    int linhaCodigo = -1;
    for (int i = 0; i < d.Linhas.size(); ++i)
        if (d.Linhas.at(i).item.DadoID == DADO_ESTACAO_CODIGO)
            linhaCodigo = i;
    ASSERT_GE(linhaCodigo, 0);
    TBItemConsulta v;
    v.MaiorIgual = QStringLiteral("100");
    d.DefinirRestricoes(linhaCodigo, v);
    // The sort is kept on the row, beside the item, and Confirmar carries it into the column's
    // Ordem.
    d.Linhas[linhaCodigo].ordem = TBItemConsulta::ORDEM_CRESCENTE;

    QString mensagem;
    ASSERT_TRUE(d.Confirmar(cotas->Colunas, mensagem));
    // Read back from the folder, to show that restriction, sort and visibility all reached the
    // columns.
    EXPECT_EQ(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.MaiorIgual, QStringLiteral("100"));
    EXPECT_EQ(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.Ordem, TBItemConsulta::ORDEM_CRESCENTE);
    EXPECT_FALSE(Coluna(*cotas, DADO_COTA_DIA1)->ItemConsulta.Mostrar);

    // Nothing shown: refused, the columns unchanged.
    d.MostrarTodos(false);
    EXPECT_FALSE(d.Confirmar(cotas->Colunas, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Pelo menos um dado deve ser mostrado na consulta."));
    // Still true from the first Confirmar: the refused one checks before it writes, so no column
    // was hidden.
    EXPECT_TRUE(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.Mostrar);
}

TEST(DesenhoConsulta, RestrictionValuesAreCheckedAgainstTheItem)
{
    TBItemConsulta v;
    v.DadoID = DADO_ESTACAO_CODIGO;
    v.Igual = QStringLiteral(" 12300000 ");
    EXPECT_NO_THROW(TDesenhoConsulta::ValidarRestricoes(v));
    // Validation also rewrites the value without its outer spaces, so the caller's object changes.
    EXPECT_EQ(v.Igual, QStringLiteral("12300000"));
    // Igual is still valid, so the error must come from this second field: each filled restriction
    // counts.
    v.MaiorIgual = QStringLiteral("abc");
    EXPECT_THROW(TDesenhoConsulta::ValidarRestricoes(v), EBDadoInvalido);
}

// ---- The window over a database with rows ------------------------------------------------------

TEST(FormBanco, OpensSortsRestrictsAndCopiesAFolder)
{
    LocaleBR br;
    TCaixasGravadas caixas;
    BancoComLinhas b;
    b.InserirCota(101, 12300000, 2020, 1, 120);
    b.InserirCota(102, 12300000, 2020, 2, 130);
    b.InserirCota(103, 45600000, 2019, 5, 90);
    b.InserirCota(104, 45600000, 2019, 6, 95, AREA_NOVO);  // not in the permanent folder

    // The user is global, so its values are saved here and put back at the end. Conta is saved and
    // restored by itself, beside what Assign copies.
    TBUsuario guardado;
    guardado.Assign(Usuario());
    const QString contaGuardada = Usuario().Conta;
    Usuario().TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    Usuario().Conta = QStringLiteral("admin");
    const QString bancoGuardado = Config().BancoNome;
    Config().BancoNome = b.arquivo;

    {
        // The block ends the window before the user and the configuration are put back and before
        // b gives up its connection.
        TFormBanco f;
        f.Preparar();
        f.resize(1000, 700);
        f.show();
        f.MontarEstrutura();
        ASSERT_TRUE(f.tvEstrutura->topLevelItemCount() >= 1);
        EXPECT_EQ(f.tvEstrutura->topLevelItem(0)->text(0),
                  QStringLiteral("Banco de Dados (") + b.arquivo + QStringLiteral(":admin)"));

        TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        ASSERT_TRUE(cotas);
        f.SelecionarPasta(cotas);
        EXPECT_EQ(f.PastaAtual, cotas);
        EXPECT_EQ(f.TituloPasta(), QStringLiteral("Cotas Médias"));
        // Record 104 belongs to the new area and must not appear.
        EXPECT_EQ(f.Modelo->rowCount(), 3);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("3 listados (máximo de 100):"));
        // The identifier is hidden but still selected, because RegistroID(row) and the commands on
        // selected rows need it.
        EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSectionHidden(0));  // RegistroID

        // Sort by the date: ascending, descending, then none.
        int colunaData = -1;
        // Looked up by field name and without regard to case, so the test does not depend on the
        // column's place.
        for (int c = 0; c < f.Modelo->columnCount(); ++c)
            if (f.Modelo->Campos().at(c).compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
                colunaData = c;
        ASSERT_GE(colunaData, 0);
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data ASC")));
        // Record 103, of May 2019, is the oldest listed and 102, of February 2020, the newest, so
        // the first row tells which way the list is sorted.
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 103);
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data DESC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 102);
        EXPECT_EQ(f.Modelo->headerData(colunaData, Qt::Horizontal, Qt::DecorationRole).isNull(), false);
        f.ClicarTitulo(colunaData);
        EXPECT_FALSE(f.SqlAtual().contains(QStringLiteral("ORDER BY")));

        // Station filter: an invalid code changes nothing, a valid one restricts.
        f.edtEstacaoCodigo->setText(QStringLiteral("12a"));
        // The code is checked before anything is applied: one message is recorded, and both the
        // rows and the active filter stay as they were.
        f.Consultar();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas.first().titulo, QStringLiteral("Dado Inválido"));
        EXPECT_TRUE(caixas.chamadas.first().mensagem.contains(QStringLiteral("valor numérico inteiro válido")));
        EXPECT_EQ(f.Modelo->rowCount(), 3);
        EXPECT_TRUE(f.FiltroEstacao.isEmpty());

        f.edtEstacaoCodigo->setText(QStringLiteral("123"));
        // The filter compares whole codes, so the three digits typed are completed to 12300000
        // before the query runs.
        f.edtEstacaoCodigo->setText(TConsultaPasta::CompletarCodigoEstacao(f.edtEstacaoCodigo->text()));
        f.Consultar();
        EXPECT_EQ(f.FiltroEstacao, QStringLiteral("12300000"));
        EXPECT_EQ(f.Modelo->rowCount(), 2);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("2 listados (máximo de 100):"));
        EXPECT_TRUE(f.TextoRestricoes().contains(QStringLiteral("12300000")));

        // Select all, copy, identifiers as reals.
        f.SelecionarTudo();
        const TVetorPersistenteID ids = f.IdentificadoresSelecionados();
        ASSERT_EQ(ids.size(), 2);
        // No sort is active at this point, so either order is accepted.
        EXPECT_TRUE((ids.at(0) == 101 && ids.at(1) == 102) || (ids.at(0) == 102 && ids.at(1) == 101));
        const QString texto = f.TextoDados();
        const QStringList linhas = texto.split(QStringLiteral("\r\n"));
        // Title, rule, restrictions, headings and two rows make six lines; the final line break
        // adds an empty piece after them.
        ASSERT_GE(linhas.size(), 6);
        EXPECT_EQ(linhas.at(0), QStringLiteral("Cotas Médias"));
        // The rule has one sign for each of the 12 letters and spaces of the title.
        EXPECT_EQ(linhas.at(1), QString(12, QLatin1Char('=')));
        EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("Restrições: Estação - Código")));
        // A column hidden in the list is left out of the copy too.
        EXPECT_FALSE(linhas.at(3).contains(QStringLiteral("RegistroID")));
        EXPECT_TRUE(linhas.at(3).startsWith(QStringLiteral("Estação - Código")));
        EXPECT_TRUE(linhas.at(4).startsWith(QStringLiteral("12300000\t")));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\t\r\n")));

        // An intermediate folder shows its sub-folders instead of the list.
        f.SelecionarPasta(f.Pastas->GetPasta(1));
        EXPECT_TRUE(f.pnlDados->isHidden());
        EXPECT_FALSE(f.lvPasta->isHidden());
    }

    Usuario().Assign(guardado);
    Usuario().Conta = contaGuardada;
    Config().BancoNome = bancoGuardado;
}

TEST(ModeloConsulta, FetchesInPagesUpToTheLimit)
{
    BancoComLinhas b;
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(Banco()->Conexao().transaction());
    // 1,500 rows are more than the model reads at first, and the month and year formulas give 125
    // years of separate dates.
    for (int i = 0; i < 1500; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");

    TModeloConsulta m;
    // The third argument is the limit, 0 for none. The count comes from a text of its own, so the
    // total is known before all the rows are read.
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 1500);       // counted
    EXPECT_LT(m.rowCount(), 1500);           // but read in pages
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(TConsultaPasta::TextoNumLinhas(m.NumRegistros(), m.Limite()), QStringLiteral("1500 listados:"));
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), 1500);
    // Identifiers start at 1000, so the last of 1,500 rows is 1000 + 1499 = 2499.
    EXPECT_DOUBLE_EQ(m.RegistroID(1499), 2499);

    m.Abrir(*Banco(), base, 250, TConsultaPasta::TextoContagem(base));
    // The count text still covers 1,500 rows; the number reported is cut to the limit of 250.
    EXPECT_EQ(m.NumRegistros(), 250);
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), 250);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(TConsultaPasta::TextoNumLinhas(m.NumRegistros(), m.Limite()),
              QStringLiteral("250 listados (máximo de 250):"));

    // A failing SELECT leaves the model empty and raises.
    EXPECT_ANY_THROW(m.Abrir(*Banco(), QStringLiteral("SELECT nada FROM naoexiste"), 0));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

// A new order of the same rows runs the SELECT again but not the count,
// unless that count was never finished.
TEST(ModeloConsulta, ReorderingKeepsTheKnownCount)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");
    // A count text that fails shows whether the count runs.
    const QString contagemQueFalha = QStringLiteral("SELECT COUNT(*) FROM naoexiste");

    TModeloConsulta m;
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    ASSERT_EQ(m.NumRegistros(), 600);
    // More rows wait to be read, so the 600 kept below can come only from the count and not from
    // the rows in memory.
    ASSERT_TRUE(m.canFetchMore());
    // The count text given here cannot run, so the absence of an error proves that it was not
    // used.
    EXPECT_NO_THROW(m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), contagemQueFalha));
    EXPECT_EQ(m.NumRegistros(), 600);
    // Descending order brings 1000 + 599 = 1599 to the front.
    EXPECT_DOUBLE_EQ(m.RegistroID(0), 1599);  // the new order was read
    EXPECT_EQ(m.Limite(), 0);

    // Within a limit the kept count is the limit's.
    m.Abrir(*Banco(), base, 400, TConsultaPasta::TextoContagem(base));
    ASSERT_EQ(m.NumRegistros(), 400);
    EXPECT_NO_THROW(m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), contagemQueFalha));
    EXPECT_EQ(m.NumRegistros(), 400);
    EXPECT_EQ(m.Limite(), 400);

    // Reading stopped before the end: what was read is no count, so it runs.
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    m.PararLeitura();
    // Now the same failing text does raise, which shows that the count is run again.
    EXPECT_ANY_THROW(m.Reordenar(*Banco(), base, contagemQueFalha));
    // After the failed attempt the model can be used again, and with a valid text the total is
    // back to 600.
    m.Reordenar(*Banco(), base, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 600);
}

TEST(FormBanco, UsersFolderMovedSortColumnsReportAndRegisteredCommands)
{
    LocaleBR br;
    TCaixasGravadas caixas;
    BancoComLinhas b;
    b.InserirCota(201, 12300000, 2020, 1, 120);
    b.InserirCota(202, 12300000, 2020, 2, 130);
    b.InserirCota(203, 45600000, 2020, 1, 90);

    TBUsuario guardado;
    guardado.Assign(Usuario());
    const QString contaGuardada = Usuario().Conta;
    Usuario().TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    Usuario().Conta = QStringLiteral("admin");

    int chamadas = 0;
    // The registry is static and the function holds a reference to the local counter, so the entry
    // has to be removed before this test returns.
    TFormBanco::RegistrarComando(QStringLiteral("acNovoUsuario"), [&](TFormBanco &) { ++chamadas; });
    {
        TFormBanco f;
        f.Preparar();
        f.resize(1000, 700);
        f.show();
        f.MontarEstrutura();

        // The users folder lists the accounts without a limit.
        TUPasta *usuarios = Pasta(*f.Pastas, tpaUsuarios, tobjNenhum);
        ASSERT_TRUE(usuarios);
        f.SelecionarPasta(usuarios);
        // A new database has one account, the one it was created with.
        EXPECT_EQ(f.Modelo->rowCount(), 1);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("1 listado:"));
        EXPECT_FALSE(f.Modelo->Campos().contains(QStringLiteral("Senha"), Qt::CaseInsensitive));  // never listed
        EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSectionHidden(0));  // the account's identifier

        // Two sorted columns: moving the second before the first swaps them in the ORDER BY.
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
        // The first click sorts ascending and the second descending, while the other heading keeps
        // its own state.
        f.ClicarTitulo(colEstacao);
        f.ClicarTitulo(colEstacao);  // descending
        f.ClicarTitulo(colData);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY EstacaoCodigo DESC, Data ASC")));
        // Descending by station puts 45600000 first, and 203 is its only record.
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 203);
        QHeaderView *h = f.tsdbgDados->horizontalHeader();
        // moveSection takes positions on the screen, not column numbers, hence the visualIndex
        // calls.
        h->moveSection(h->visualIndex(colData), h->visualIndex(colEstacao));
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data ASC, EstacaoCodigo DESC")));
        EXPECT_DOUBLE_EQ(f.Modelo->RegistroID(0), 203);  // January 2020 of the higher code first
        EXPECT_EQ(h->visualIndex(colData) < h->visualIndex(colEstacao), true);  // the move survives the re-run

        // The printed list takes the folder, its restrictions and every row.
        std::unique_ptr<TRepDados> r(f.CriarRelatorio());
        // The cast lends a pointer for the checks; r still owns the report.
        auto *consulta = dynamic_cast<TRepConsulta *>(r.get());
        ASSERT_TRUE(consulta);
        EXPECT_EQ(consulta->NomePasta, QStringLiteral("Cotas Médias"));
        EXPECT_EQ(consulta->NumLinhas(), 3);
        EXPECT_EQ(consulta->Restricoes, f.TextoRestricoes());

        // Commands: a registered one follows its rule, one without a command stays off.
        f.tsdbgDados->selectRow(0);
        // Selection and user level reach the commands through this call, so it follows each change
        // below.
        f.AtualizarComandos();
        EXPECT_TRUE(f.acNovoUsuario->isEnabled());
        EXPECT_TRUE(f.acExcluirLinhas->isEnabled());
        // Two conditions turn a command on: its rule and a function behind it. Here the rule says
        // yes and the command is off all the same.
        EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExportarConsulta"), f.Estado()));
        EXPECT_FALSE(f.acExportarConsulta->isEnabled());  // no export command behind it yet
        EXPECT_TRUE(f.acCopiarTexto->isEnabled());
        f.acNovoUsuario->trigger();
        EXPECT_EQ(chamadas, 1);
        Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
        // The function is still registered, so the command goes off by the rule for the new level.
        f.AtualizarComandos();
        EXPECT_FALSE(f.acNovoUsuario->isEnabled());
    }
    TFormBanco::ComandosRegistrados().remove(QStringLiteral("acNovoUsuario"));
    Usuario().Assign(guardado);
    Usuario().Conta = contaGuardada;
}

// The identifier is taken before the deletion, because the list is opened again and row 0 is then
// another record.
TEST(FormBanco, DeletingSelectedRowsGoesThroughTheRecordCommandsAndRefreshes)
{
    TCaixasGravadas caixas;
    // Answers given to the confirmation boxes in turn, so that no question waits for a user.
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
    BancoComLinhas b;
    for (int i = 0; i < 3; ++i) {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "Codigo, Nome) VALUES (?, 0, 0, 0, 0, ?, ?)"));
        q.addBindValue(double(300 + i));
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("Bacia %1").arg(i + 1));
        ASSERT_TRUE(q.exec());
    }
    TBUsuario guardado;
    guardado.Assign(Usuario());
    const QString contaGuardada = Usuario().Conta;
    // A technician is enough, since basins are an inventory folder.
    Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
    {
        TFormBanco f;
        f.Preparar();
        f.show();
        f.MontarEstrutura();
        TUPasta *bacias = Pasta(*f.Pastas, tpaRegInventario, tregBacia);
        ASSERT_TRUE(bacias);
        f.SelecionarPasta(bacias);
        ASSERT_EQ(f.Modelo->rowCount(), 3);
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
        // Both outcomes are accepted: a row still stored must be marked as removed, and a row that
        // is gone is right only with the recycle bin off.
        if (q.next())
            EXPECT_EQ(q.value(0).toInt(), REMOVIDO_SIM);
        else
            EXPECT_FALSE(Config().UsaLixeira);
    }
    Usuario().Assign(guardado);
    Usuario().Conta = contaGuardada;
}

TEST(ConsultaPastaSQL, ResultColumnsOfEveryFolderMatchTheSelect)
{
    // The list maps its k-th result column to the k-th result column of the
    // folder (heading, format, sort): both must name the same column, also
    // where two items share one (RegistroID in the observer folders).
    BancoComLinhas b;
    TUPastas pastas;
    int vistas = 0;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        const TUPasta *p = pastas.GetPasta(i);
        // Other folders, such as charts and tools, have no list and so no SELECT to compare.
        if (!TConsultaPasta::EhPastaRegistros(p) && !TConsultaPasta::EhPastaUsuarios(p))
            continue;
        const QString sql = TConsultaPasta::MontarSelecaoBase(*Banco(), *p);
        if (sql.isEmpty())
            continue;
        ++vistas;
        // The field list lies between "SELECT ", which is 7 characters long, and the first " FROM
        // ", so it has de - 7 characters.
        const qsizetype de = sql.indexOf(QLatin1String(" FROM "));
        const QStringList doSelect = sql.mid(7, de - 7).split(QStringLiteral(", "));
        QStringList daPasta;
        for (const TUColuna *c : TConsultaPasta::ColunasResultado(*p))
            daPasta << c->MetaDado->Campo.trimmed();
        // Compared without case because the tables and views do not write the names alike, as
        // estacaocodigo in the sheets shows.
        EXPECT_EQ(daPasta.join(QLatin1Char(',')).toLower(), doSelect.join(QLatin1Char(',')).toLower())
            << p->Titulo.toStdString();
    }
    // Guards against a loop that skipped everything and so compared nothing.
    EXPECT_GT(vistas, 20);
}

TEST(ModeloConsulta, StoppingKeepsTheRowsReadAndReleasesTheQuery)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    TModeloConsulta m;
    const QString sql = QStringLiteral("SELECT RegistroID FROM Cotas ORDER BY RegistroID");
    m.Abrir(*Banco(), sql, 0, TConsultaPasta::TextoContagem(sql));
    const int lidas = m.rowCount();
    // Without unread rows there would be nothing to stop and the checks below would prove little.
    ASSERT_LT(lidas, 600);
    m.PararLeitura();
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.rowCount(), lidas);
    // Once stopped, the number reported is that of the rows held and no longer the 600 counted.
    EXPECT_EQ(m.NumRegistros(), lidas);
    // The rows are ordered by identifier, so the last one held is 1000 + lidas - 1; nothing was
    // lost or repeated at the stop.
    EXPECT_DOUBLE_EQ(m.RegistroID(lidas - 1), 1000 + lidas - 1);
    // The connection takes writes at once.
    QSqlQuery q(Banco()->Conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM Cotas")));
}

TEST(FormBanco, ToolsAndChartsStartOnClicksOnly)
{
    BancoComLinhas b;
    TBUsuario guardado;
    guardado.Assign(Usuario());
    Usuario().TipoUsuario = NIVEL_USUARIO_LEITOR;
    {
        TFormBanco f;
        f.Preparar();
        f.show();
        f.MontarEstrutura();
        QStringList abertos;
        // The two hooks write a letter for the kind and the folder's name, so one list shows what
        // was opened, how often and in which order.
        f.AoAbrirFuncao = [&](TUPasta &p) { abertos << QStringLiteral("F:") + p.Nome; };
        f.AoAbrirGrafico = [&](TUPasta &p) { abertos << QStringLiteral("G:") + p.Nome; };

        TUPasta *funcao = nullptr, *grafico = nullptr;
        for (int i = 1; i <= f.Pastas->GetCount(); ++i) {
            TUPasta *p = f.Pastas->GetPasta(i);
            // Folders the reader may not see have no node in the tree, so the first one with a
            // node is taken.
            if (!funcao && p->TipoPasta == tpaFuncao && p->No)
                funcao = p;
            if (!grafico && p->TipoPasta == tpaGrafico && p->No)
                grafico = p;
        }
        ASSERT_TRUE(funcao && grafico);

        // Selecting with the keyboard (or by program) starts nothing; each click starts the tool.
        f.SelecionarPasta(funcao);
        EXPECT_TRUE(abertos.isEmpty());
        auto *no = static_cast<QTreeWidgetItem *>(funcao->No);
        // The signal is sent twice on the node that is already current: a tool starts on every
        // click and not on a change of selection.
        emit f.tvEstrutura->itemClicked(no, 0);
        emit f.tvEstrutura->itemClicked(no, 0);
        EXPECT_EQ(abertos, QStringList({QStringLiteral("F:") + funcao->Nome, QStringLiteral("F:") + funcao->Nome}));
        EXPECT_EQ(f.TituloPasta(), funcao->Titulo);

        // A double click on a chart in the folder list selects its node and opens it.
        auto *noGrafico = static_cast<QTreeWidgetItem *>(grafico->No);
        // The folder list shows the children of the current folder, so the chart's parent has to
        // be selected first.
        f.SelecionarPasta(TFormBanco::PastaDoNo(noGrafico->parent()));
        ASSERT_FALSE(f.lvPasta->isHidden());
        QListWidgetItem *item = nullptr;
        // The list items are matched by their text, which is the same as that of the tree node.
        for (int i = 0; i < f.lvPasta->count(); ++i)
            if (f.lvPasta->item(i)->text() == noGrafico->text(0))
                item = f.lvPasta->item(i);
        ASSERT_TRUE(item);
        // Removes the two earlier entries so that the next comparison sees the double click alone.
        abertos.clear();
        emit f.lvPasta->itemDoubleClicked(item);
        EXPECT_EQ(abertos, QStringList({QStringLiteral("G:") + grafico->Nome}));
        EXPECT_EQ(f.tvEstrutura->currentItem(), noGrafico);
        EXPECT_EQ(f.PastaAtual, grafico);

        // One level up goes to the parent folder.
        f.AtualizarComandos();
        f.acNivelAcima->trigger();
        // The double click had moved the tree to the chart, so one level up ends at the folder the
        // list was showing.
        EXPECT_EQ(f.tvEstrutura->currentItem(), noGrafico->parent());
    }
    Usuario().Assign(guardado);
}

TEST(ModeloConsulta, CountsOnAWorkerWithoutHoldingTheFirstRows)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 1500; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID FROM Cotas");
    TModeloConsulta m;
    // Set before Abrir, which starts the count.
    m.ContarEmSegundoPlano = true;
    int contagens = 0;
    QObject::connect(&m, &TModeloConsulta::ContagemConcluida, [&] { ++contagens; });
    // Runs events until the count ends or the time is over. It returns in both cases without
    // saying which, so the callers look at contagens afterwards.
    const auto esperar = [&](int ms) {
        QEventLoop laco;
        QObject::connect(&m, &TModeloConsulta::ContagemConcluida, &laco, &QEventLoop::quit);
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    };
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    EXPECT_LT(m.rowCount(), 1500);
    // Waits only if the signal has not come yet; otherwise the loop would run its full ten seconds
    // for a signal already gone.
    if (contagens == 0)
        esperar(10000);
    ASSERT_EQ(contagens, 1);
    // The total is complete while the rows are still partly read, so the two do not depend on each
    // other.
    EXPECT_EQ(m.NumRegistros(), 1500);
    EXPECT_LT(m.rowCount(), 1500);  // still read in pages

    // A limit that the first page reaches is the count of the list: only the whole
    // query is counted (TotalContado), not the list again.
    m.Abrir(*Banco(), base, 100, TConsultaPasta::TextoContagem(base));
    // Checked before any wait: with the limit reached by the first page the number is known as
    // soon as Abrir returns.
    EXPECT_EQ(m.NumRegistros(), 100);
    // Gives a wrongly sent second signal the time to arrive; when none comes the full 300 ms pass.
    esperar(300);
    EXPECT_EQ(contagens, 1);
}
