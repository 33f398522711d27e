// The folder tree per user level and the routing of folder kinds.
#include "ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/logic/ArvorePastas.h"
#include "shell/logic/ConsultaPasta.h"
#include <QEventLoop>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Compares the tree with a direct count over the folder table instead of a fixed number, so the
// test keeps working when folders are added to the embedded table.
TEST(ArvorePastas, EachLevelSeesOnlyItsFoldersUnderTheRightParents)
{
    TUPastas &pastas = PastasEmbutidas();
    const QString banco = QStringLiteral("C:\\Dados\\Rede.mdb");
    // Without a user level the list has no node, not even the root, so a caller must not take
    // first() from it unchecked.
    EXPECT_TRUE(TArvorePastas::Montar(pastas, NIVEL_USUARIO_NENHUM, banco, QStringLiteral("x")).isEmpty());

    // Starting from 0 also demands at least one node for the first level. The levels below must
    // stay in ascending order, since each round is compared with the one before it.
    int anterior = 0;
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR}) {
        SCOPED_TRACE(nivel);
        const QList<TNoPasta> nos = TArvorePastas::Montar(pastas, nivel, banco, QStringLiteral("admin"));
        int esperados = 0;
        // GetPasta counts from 1 up to and including GetCount(), while the list of nodes counts
        // from 0.
        for (int i = 1; i <= pastas.GetCount(); ++i)
            esperados += pastas.GetPasta(i)->TipoUsuario <= nivel ? 1 : 0;
        EXPECT_EQ(nos.size(), esperados);
        EXPECT_GT(nos.size(), anterior);  // every level sees more than the one below
        anterior = int(nos.size());
        EXPECT_EQ(nos.first().texto, QStringLiteral("Banco de Dados (C:\\Dados\\Rede.mdb:admin)"));
        EXPECT_EQ(nos.first().pai, -1);
        for (int i = 1; i < nos.size(); ++i) {
            const TNoPasta &no = nos.at(i);
            EXPECT_LE(no.pasta->TipoUsuario, nivel);
            // These two checks are fatal because pai is then used as an index into nos. A parent
            // below i also means that parents come before their children, so a view can be filled
            // in a single pass.
            ASSERT_GE(no.pai, 0) << no.texto.toStdString();  // only the root is at the top
            ASSERT_LT(no.pai, i);
            // The parent has to be at a lower depth, though not necessarily by exactly one.
            EXPECT_LT(nos.at(no.pai).pasta->Nivel, no.pasta->Nivel);
            EXPECT_EQ(no.icone, no.pasta->Icone);
            EXPECT_EQ(no.iconeSelecionado, no.pasta->IconeSelecionado);
        }
        QStringList topo;
        for (const TNoPasta &no : nos)
            if (no.pai == 0)
                topo << no.texto;
        EXPECT_TRUE(topo.contains(QStringLiteral("Registros Permanentes")));
        // Presence is compared with the condition as two booleans, so the test fails both when the
        // folder is missing for a level that should see it and when it shows for a lower one.
        EXPECT_EQ(topo.contains(QStringLiteral("Registros Novos")), nivel >= NIVEL_USUARIO_TECNICO);
        EXPECT_EQ(topo.contains(QStringLiteral("Usuários")), nivel >= NIVEL_USUARIO_ADMINISTRADOR);
    }
}

TEST(ArvorePastas, ASkippedParentLeavesItsChildAtTheTop)
{
    // Rows: level, name, title, kind, icon, selected icon, user level, object kind, daily mean.
    const auto linha = [](const char *nivel, const char *nome, const char *tipo, const char *usuario) {
        // The name is used as the title too, so the text of a node can be compared with the name
        // given here.
        return QStringList{QString::fromLatin1(nivel), QString::fromLatin1(nome), QString::fromLatin1(nome),
                           QString::fromLatin1(tipo), QStringLiteral("icoPasta"), QStringLiteral("icoPastaAberta"),
                           QString::fromLatin1(usuario), QStringLiteral("tobjNenhum"), QStringLiteral("True")};
    };
    const TMatrizStr tabela = {linha("1", "Raiz", "tpaIntermediaria", "tusrLeitor"),
                               linha("2", "Restrita", "tpaIntermediaria", "tusrAdministrador"),
                               linha("3", "Filha", "tpaIntermediaria", "tusrLeitor")};
    TUPastas pastas(tabela);
    // A reader may see Raiz and Filha but not Restrita between them. Filha becomes node 1 with
    // parent -1: it is not hung from Raiz, two depths above it.
    const QList<TNoPasta> nos = TArvorePastas::Montar(pastas, NIVEL_USUARIO_LEITOR, QStringLiteral("b"),
                                                      QStringLiteral("c"));
    ASSERT_EQ(nos.size(), 2);
    EXPECT_EQ(nos.at(1).texto, QStringLiteral("Filha"));
    EXPECT_EQ(nos.at(1).pai, -1);
}

TEST(ArvorePastas, RoutingByFolderKind)
{
    struct Caso {
        int tipo;
        TAcaoSelecao selecao;
        TAcaoClique clique;
    };
    // In this table no kind answers to both: one that opens something on selection gives Nada on a
    // click, and the other way round.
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
        TUPasta p;
        p.TipoPasta = c.tipo;
        EXPECT_EQ(TArvorePastas::AcaoSelecao(&p), c.selecao);
        EXPECT_EQ(TArvorePastas::AcaoClique(&p), c.clique);
    }
    // A null folder gives Nada for both, so a caller with nothing selected can pass its pointer
    // on.
    EXPECT_EQ(TArvorePastas::AcaoSelecao(nullptr), TAcaoSelecao::Nada);
    EXPECT_EQ(TArvorePastas::AcaoClique(nullptr), TAcaoClique::Nada);
}

// A folder marked in one set of folders is found again in a set made anew
// (the tree rebuilt after a reconnection), never as the old object.
TEST(ArvorePastas, AMarkedFolderIsFoundAgainInFoldersMadeAnew)
{
    // Held by pointer so that the whole set can be destroyed halfway through the test.
    auto antes = std::make_unique<TUPastas>();
    TUPasta *bacias = Pasta(*antes, tpaRegInventario, tregBacia);
    ASSERT_TRUE(bacias);
    const TMarcaPasta marca = TArvorePastas::Marcar(*antes, bacias);
    // Positions count from 1, which leaves 0 free to mean that nothing is marked.
    EXPECT_GT(marca.posicao, 0);
    EXPECT_EQ(marca.nome, bacias->Nome);
    EXPECT_EQ(marca.titulo, bacias->Titulo);
    EXPECT_EQ(marca.tipoPasta, tpaRegInventario);
    // Copied now because bacias points into the set that the next line destroys.
    const QString titulo = bacias->Titulo;
    antes.reset();

    TUPastas depois;
    TUPasta *achada = TArvorePastas::Reencontrar(depois, marca);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada, depois.GetPasta(marca.posicao));
    EXPECT_EQ(achada->TipoObjeto, tregBacia);
    EXPECT_EQ(achada->Titulo, titulo);

    // Out of place (another table of folders): found by name, title and kind.
    TMarcaPasta deslocada = marca;
    // Picks a position that exists but holds another folder: 2 when the mark is 1, otherwise 1.
    deslocada.posicao = marca.posicao == 1 ? 2 : 1;
    EXPECT_EQ(TArvorePastas::Reencontrar(depois, deslocada), achada);
    // Five past the last folder, so the position must be checked before it is used to fetch
    // anything.
    deslocada.posicao = depois.GetCount() + 5;
    EXPECT_EQ(TArvorePastas::Reencontrar(depois, deslocada), achada);

    // Nothing marked, a folder of another set, or one that is gone: none.
    EXPECT_EQ(TArvorePastas::Marcar(depois, nullptr).posicao, 0);
    TUPasta avulsa;
    // avulsa is a real folder, but it does not belong to depois, so it gets no position.
    EXPECT_EQ(TArvorePastas::Marcar(depois, &avulsa).posicao, 0);
    EXPECT_EQ(TArvorePastas::Reencontrar(depois, TMarcaPasta()), nullptr);
    TMarcaPasta sumida = marca;
    sumida.nome = QStringLiteral("PastaQueNaoExiste");
    EXPECT_EQ(TArvorePastas::Reencontrar(depois, sumida), nullptr);
    // Starts again from the good mark so that the title alone differs; a matching name is not
    // enough.
    sumida = marca;
    sumida.titulo = QStringLiteral("Outro título");
    EXPECT_EQ(TArvorePastas::Reencontrar(depois, sumida), nullptr);
}
