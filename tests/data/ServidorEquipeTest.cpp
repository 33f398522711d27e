// A team on one database: two programs (two connections) on the same SQLite
// file or the same PostgreSQL schema. A save never overwrites what the other
// changed since the record was loaded; text restrictions and account names
// ignore letter case on both back ends; the first administrator of a database
// without one; and, on the server, the driver options the connection asks for
// and identifiers that never make one save wait for another.
#include "BancoEsquemaTeste.h"
#include "EsperaAnotadaTeste.h"
#include "CasosMedicaoTeste.h"
#include "common/CasosTeste.h"
#include "common/EventosTeste.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DSeriesDiarias.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

const QString ALTERADO = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");

class Equipe : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
        if (t) {
            outra = t->NovaConexao();
            a = t->Banco().CriarArmazenador(tregBacia);
            b = outra->CriarArmazenador(tregBacia);
        }
    }
    void TearDown() override
    {
        b.reset();
        a.reset();
        outra.reset();
    }

    double NovaBacia(int codigo, const QString &nome)
    {
        TBBacia bacia;
        bacia.Codigo = codigo;
        bacia.Nome = nome;
        bacia.Importado = AREA_PERMANENTE;
        return a->Salvar(bacia);
    }
    static TBBacia &Bacia(std::unique_ptr<TBRegistro> &r) { return static_cast<TBBacia &>(*r); }
    QString NomeGravado(double id)
    {
        return t->Valor(QStringLiteral("SELECT Nome FROM Bacia WHERE RegistroID = %1").arg(id)).toString();
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
    std::unique_ptr<TDBanco> outra;          // the second user's program
    std::unique_ptr<TDRegistro> a, b;        // the same kind on each connection
};

// Two users open the same record; the first saves; the second's save is
// refused with the message, the first one's change stays, and the second
// one's edits stay in the record object (the window keeps them).
TEST_P(Equipe, TheSecondSaveOfARecordChangedByAnotherUserIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    const double id = NovaBacia(1, QStringLiteral("Original"));
    auto deA = a->Carregar(id);
    auto deB = b->Carregar(id);
    Bacia(deA).Nome = QStringLiteral("Mudada por A");
    a->Salvar(*deA);

    Bacia(deB).Nome = QStringLiteral("Mudada por B");
    try {
        b->Salvar(*deB);
        ADD_FAILURE() << "the second save overwrote the first";
    } catch (const EDRegistroAlterado &e) {
        EXPECT_EQ(e.Mensagem(), ALTERADO);
    }
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Mudada por A"));
    EXPECT_EQ(Bacia(deB).Nome, QStringLiteral("Mudada por B"));
    EXPECT_EQ(deB->RegistroID, id);

    // The first user goes on saving the record it holds (its own save is no
    // change "by another user"); the second reopens it and saves.
    Bacia(deA).Nome = QStringLiteral("Outra de A");
    EXPECT_NO_THROW(a->Salvar(*deA));
    auto deNovo = b->Carregar(id);
    Bacia(deNovo).Nome = QStringLiteral("Agora de B");
    EXPECT_NO_THROW(b->Salvar(*deNovo));
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Agora de B"));
    // ... and now the first one's object is the stale one.
    Bacia(deA).Nome = QStringLiteral("Atrasada");
    EXPECT_THROW(a->Salvar(*deA), EDRegistroAlterado);
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Agora de B"));
}

// What the other user did to the record after it was loaded: sent it to the
// bin, restored it, moved it to another area, deleted it. The save is refused
// and the row stays as the other user left it (a binned record is not
// revived, a deleted one not written back).
TEST_P(Equipe, ASaveAfterABinRestoreMoveOrDeleteByAnotherUserIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    struct Caso {
        const char *nome;
        bool lixeiraAntes;  // the record is in the bin when both load it
        std::function<void(TDRegistro &, double)> outroUsuario;
        const char *removido;  // Removido afterwards ("" when the row is gone)
        const char *area;
    };
    const Caso casos[] = {
        {"bin", false, [](TDRegistro &r, double id) { r.MarcarRemovido({id}, 1); }, "1", "0"},
        {"restore", true, [](TDRegistro &r, double id) { r.MarcarRemovido({id}, 2); }, "0", "0"},
        {"area", false,
         [](TDRegistro &r, double id) {
             auto x = r.Carregar(id);
             x->Importado = AREA_IMPORTADO;
             r.Salvar(*x);
         },
         "0", "1"},
        {"delete", false, [](TDRegistro &r, double id) { r.Eliminar({id}); }, "", ""},
    };
    int codigo = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const double id = NovaBacia(++codigo, QStringLiteral("Bacia ") + QString::fromLatin1(c.nome));
        if (c.lixeiraAntes)
            a->MarcarRemovido({id}, 1);
        auto deB = b->Carregar(id);
        c.outroUsuario(*a, id);
        Bacia(deB).Nome = QStringLiteral("Edição de B");
        EXPECT_THROW(b->Salvar(*deB), EDRegistroAlterado);
        EXPECT_EQ(Bacia(deB).Nome, QStringLiteral("Edição de B"));
        const QString onde = QStringLiteral(" FROM Bacia WHERE RegistroID = %1").arg(id);
        if (QString::fromLatin1(c.removido).isEmpty()) {
            EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*)") + onde), 0);
            continue;
        }
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT Removido") + onde).toString(), QString::fromLatin1(c.removido));
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT Importado") + onde).toString(), QString::fromLatin1(c.area));
        EXPECT_EQ(NomeGravado(id), QStringLiteral("Bacia ") + QString::fromLatin1(c.nome));
    }
}

// A command on rows of a list goes through one check before it writes (the
// data layer's, whatever the operation): where the list reads a fingerprint
// for every row it shows (the list's demand), a row of the command without
// one (its read stopped or failed) refuses the whole command, nothing
// written; without the demand the fingerprints given are checked and the
// other rows go unchecked, as for a caller that is no list.
TEST_P(Equipe, ACommandOnListedRowsIsRefusedForARowWithoutTheFingerprintTheListDemands)
{
    EXIGIR_BANCO(t, motivo);
    using TExecutar = std::function<void(TDRegistro &, const TVetorPersistenteID &, const TVersoesLista &)>;
    struct TOperacao {
        const char *nome;
        int area;      // of the records listed
        int removido;  // REMOVIDO_SIM: listed in the bin
        TExecutar executar;
    };
    const TOperacao operacoes[] = {
        {"delete", AREA_PERMANENTE, REMOVIDO_NAO,
         [](TDRegistro &r, const TVetorPersistenteID &ids, const TVersoesLista &l) { r.Eliminar(ids, l); }},
        {"bin", AREA_PERMANENTE, REMOVIDO_NAO,
         [](TDRegistro &r, const TVetorPersistenteID &ids, const TVersoesLista &l) {
             r.MarcarRemovido(ids, 1, true, l);
         }},
        {"restore", AREA_PERMANENTE, REMOVIDO_SIM,
         [](TDRegistro &r, const TVetorPersistenteID &ids, const TVersoesLista &l) {
             r.MarcarRemovido(ids, 2, true, l);
         }},
        {"merge into the permanent ones", AREA_NOVO, REMOVIDO_NAO,
         [](TDRegistro &r, const TVetorPersistenteID &ids, const TVersoesLista &l) {
             r.IncorporarImportados(ids, 2, false, nullptr, l);
         }},
    };
    struct TLista {
        const char *nome;
        bool exigidas;
        int sem;     // the listed record left without a fingerprint (-1: none)
        bool vazia;  // ... left with an empty one
        bool feito;
    };
    const TLista listas[] = {
        {"every fingerprint, demanded", true, -1, false, true},
        {"one missing, demanded", true, 2, false, false},
        {"one empty, demanded", true, 0, true, false},
        {"one missing, not demanded", false, 1, false, true},
    };
    // Every basin as stored: identifier, area and bin.
    const auto estado = [&] {
        QStringList linhas;
        QSqlQuery q(t->Banco().Conexao());
        q.exec(QStringLiteral("SELECT RegistroID, Importado, Removido FROM Bacia ORDER BY RegistroID"));
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return linhas;
    };
    for (const TOperacao &o : operacoes)
        for (const TLista &l : listas) {
            SCOPED_TRACE(std::string(o.nome) + ", " + l.nome);
            t->Executar(QStringLiteral("DELETE FROM Bacia"));
            TVetorPersistenteID ids;
            for (int i = 1; i <= 3; ++i) {
                TBBacia bacia;
                bacia.Codigo = i;
                bacia.Nome = QStringLiteral("Bacia %1").arg(i);
                bacia.Importado = o.area;
                bacia.Removido = o.removido;
                ids << a->Salvar(bacia);
            }
            TVersoesRegistros versoes = b->Versoes(ids);
            ASSERT_EQ(versoes.size(), ids.size());
            if (l.sem >= 0 && l.vazia)
                versoes[ids.at(l.sem)] = QByteArray();
            else if (l.sem >= 0)
                versoes.remove(ids.at(l.sem));
            const QStringList antes = estado();
            if (l.feito) {
                EXPECT_NO_THROW(o.executar(*b, ids, TVersoesLista(versoes, l.exigidas)));
                EXPECT_NE(estado(), antes);
                continue;
            }
            try {
                o.executar(*b, ids, TVersoesLista(versoes, l.exigidas));
                ADD_FAILURE() << "a row without its fingerprint went through";
            } catch (const EDVersaoNaoLida &e) {
                EXPECT_EQ(e.Mensagem(), QStringLiteral("O registro pode ter sido alterado; atualize a lista."));
            }
            EXPECT_EQ(estado(), antes);
        }
}

// A batch holding one stale record stores nothing: the new records keep no
// identifier, the others keep their edits.
TEST_P(Equipe, ABatchWithAStaleRecordStoresNothing)
{
    EXIGIR_BANCO(t, motivo);
    const double id = NovaBacia(1, QStringLiteral("Original"));
    auto velho = b->Carregar(id);
    auto atual = a->Carregar(id);
    Bacia(atual).Nome = QStringLiteral("De A");
    a->Salvar(*atual);

    TBBacia nova;
    nova.Codigo = 2;
    nova.Nome = QStringLiteral("Nova");
    Bacia(velho).Nome = QStringLiteral("De B");
    EXPECT_THROW(b->SalvarVarios({&nova, velho.get()}), EDRegistroAlterado);
    EXPECT_EQ(nova.RegistroID, 0);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 1);
    EXPECT_EQ(NomeGravado(id), QStringLiteral("De A"));
}

// Text restrictions and account names ignore letter case on both back ends,
// from one table of cases.
TEST_P(Equipe, TextRestrictionsAndAccountNamesIgnoreLetterCase)
{
    EXIGIR_BANCO(t, motivo);
    const QStringList nomes{QStringLiteral("Ponte Alta"), QStringLiteral("PONTE NOVA"), QStringLiteral("ponte velha"),
                            QStringLiteral("Rio Claro"), QStringLiteral("Alto da Ponte"), QStringLiteral("Pontal")};
    int codigo = 0;
    for (const QString &n : nomes)
        NovaBacia(++codigo, n);
    struct Caso {
        const char *igual, *maiorIgual, *menorIgual, *contem;
        int achados;
    };
    const Caso casos[] = {
        {nullptr, nullptr, nullptr, "ponte", 4},
        {nullptr, nullptr, nullptr, "PONTE", 4},
        {nullptr, nullptr, nullptr, "pOnTe V", 1},
        {nullptr, nullptr, nullptr, "ponte%", 0},  // the user's wildcard is a plain character
        {"rio claro", nullptr, nullptr, nullptr, 1},
        {"RIO CLARO", nullptr, nullptr, nullptr, 1},
        {"rio", nullptr, nullptr, nullptr, 0},
        {nullptr, "PONTE A", "ponte nz", nullptr, 2},
        {nullptr, "pontal", "PONTAL", nullptr, 1},
    };
    for (const Caso &c : casos) {
        TBItemConsulta item;
        item.DadoID = DADO_NOME_BACIA;
        item.Mostrar = true;
        item.Igual = QString::fromUtf8(c.igual);
        item.MaiorIgual = QString::fromUtf8(c.maiorIgual);
        item.MenorIgual = QString::fromUtf8(c.menorIgual);
        item.Contem = QString::fromUtf8(c.contem);
        EXPECT_EQ(b->PesquisarIdentificadores({item}).size(), c.achados)
            << (c.igual ? c.igual : "") << "|" << (c.maiorIgual ? c.maiorIgual : "") << "|"
            << (c.menorIgual ? c.menorIgual : "") << "|" << (c.contem ? c.contem : "");
    }

    auto usuarios = t->Banco().CriarArmazenadorUsuario();
    usuarios->CriarPrimeiroAdministrador(QStringLiteral("admin"), QStringLiteral("Segredo-1"));
    struct Login {
        const char *conta, *senha;
        bool entra;
    };
    const Login logins[] = {{"admin", "Segredo-1", true},  {"ADMIN", "Segredo-1", true},
                            {" Admin ", "Segredo-1", true}, {"ADMIN", "SEGREDO-1", false},
                            {"admin2", "Segredo-1", false}};
    auto naOutra = outra->CriarArmazenadorUsuario();
    for (const Login &l : logins) {
        SCOPED_TRACE(testing::Message() << l.conta << " / " << l.senha);
        auto u = naOutra->Autenticar(QString::fromUtf8(l.conta), QString::fromUtf8(l.senha));
        EXPECT_EQ(bool(u), l.entra) << l.conta << " / " << l.senha;
        if (u) {
            EXPECT_EQ(u->Conta, QStringLiteral("admin"));
        }
    }
    TBUsuario outroAdmin;
    outroAdmin.TipoUsuario = NIVEL_USUARIO_TECNICO;
    outroAdmin.Conta = QStringLiteral("ADMIN");
    EXPECT_THROW(naOutra->Salvar(outroAdmin, QStringLiteral("x")), EDContaUsuarioDuplicada);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
}

// A database without an administrator (as the server script makes it) takes
// its first administrator without a login, once.
TEST_P(Equipe, TheFirstAdministratorIsStoredOnceAndLogsIn)
{
    EXIGIR_BANCO(t, motivo);
    auto usuarios = outra->CriarArmazenadorUsuario();
    EXPECT_FALSE(usuarios->ExisteAdministrador());
    EXPECT_THROW(usuarios->CriarPrimeiroAdministrador(QStringLiteral("chefe"), QString()), EUDadoInvalido);
    EXPECT_THROW(usuarios->CriarPrimeiroAdministrador(QStringLiteral("   "), QStringLiteral("s")), EUDadoInvalido);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 0);

    auto u = usuarios->CriarPrimeiroAdministrador(QStringLiteral("  chefe "), QStringLiteral("s3nh@"));
    EXPECT_EQ(u->Conta, QStringLiteral("chefe"));
    EXPECT_EQ(u->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_TRUE(t->Banco().CriarArmazenadorUsuario()->ExisteAdministrador());
    auto logado = t->Banco().CriarArmazenadorUsuario()->Autenticar(QStringLiteral("chefe"), QStringLiteral("s3nh@"));
    ASSERT_TRUE(logado);
    EXPECT_EQ(logado->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);

    EXPECT_THROW(t->Banco().CriarArmazenadorUsuario()->CriarPrimeiroAdministrador(QStringLiteral("intruso"),
                                                                                   QStringLiteral("x")),
                 EDAdministradorExistente);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Senha FROM Usuario")).toString().contains(QStringLiteral("s3nh@")),
              false);
}

// The fingerprint covers the child rows a save writes. Two users load the
// same record; the first changes only its child rows (a rating curve's
// table, a section's or a measurement's verticals, a sample's statuses, a
// river's states, a plan's lines); the second's save, alone or in a batch,
// is refused and the first one's rows stay. A record nobody else touched
// saves again and again (its rows read back in any order give the same
// fingerprint).
TEST_P(Equipe, ASaveIsRefusedWhenAnotherUserChangedOnlyTheChildRows)
{
    EXIGIR_BANCO(t, motivo);
    const QList<TCasoMedicao> medicoes = CasosMedicao();
    const double dia = QDateParaData(QDate(2020, 3, 1));
    const auto medicao = [&](TTipoRegistro tipo) -> std::function<std::unique_ptr<TBRegistro>()> {
        for (const TCasoMedicao &c : medicoes)
            if (c.Tipo == tipo)
                return [c, dia] { return c.Criar(56000000, dia, 0); };
        return [] { return std::unique_ptr<TBRegistro>(); };
    };
    struct Caso {
        const char *nome;
        TTipoRegistro tipo;
        std::function<std::unique_ptr<TBRegistro>()> criar;
        const char *mudanca;  // the other user's change of the child rows ("?": the RegistroID)
        const char *medida;   // a figure of the child rows that the change alters
    };
    const Caso casos[] = {
        {"rating curve", tregCurvaDescarga, medicao(tregCurvaDescarga),
         "UPDATE CurvaDescargaTabelaVazao SET Vazao = Vazao + 1 WHERE RegistroID = ?",
         "SELECT SUM(Vazao) FROM CurvaDescargaTabelaVazao WHERE RegistroID = ?"},
        {"cross section", tregPerfilTransversal, medicao(tregPerfilTransversal),
         "UPDATE PerfilTransversalVert SET Cota = Cota + 1 WHERE RegistroID = ?",
         "SELECT SUM(Cota) FROM PerfilTransversalVert WHERE RegistroID = ?"},
        {"current-meter measurement", tregMedDescMolinete, medicao(tregMedDescMolinete),
         "UPDATE MedDescMolineteVert SET DistAc = DistAc + 1 WHERE RegistroID = ?",
         "SELECT SUM(DistAc) FROM MedDescMolineteVert WHERE RegistroID = ?"},
        {"ADCP measurement", tregMedDescADCP, medicao(tregMedDescADCP),
         "DELETE FROM MedDescADCPMedicao WHERE RegistroID = ? AND Num = 1",
         "SELECT COUNT(*) FROM MedDescADCPMedicao WHERE RegistroID = ?"},
        {"water-quality sample", tregQualAgua, medicao(tregQualAgua),
         "UPDATE QualAguaStatus SET QualAgua001Status = COALESCE(QualAgua001Status, 0) + 1 WHERE RegistroID = ?",
         "SELECT COALESCE(QualAgua001Status, 0) FROM QualAguaStatus WHERE RegistroID = ?"},
        {"river", tregRio,
         [] {
             auto r = std::make_unique<TBRio>();
             r->Codigo = 77;
             r->Nome = QStringLiteral("Rio das Velhas");
             r->SetEstado(1, 31);
             return std::unique_ptr<TBRegistro>(std::move(r));
         },
         "INSERT INTO RioEstado0101 (RegistroID, Removido, EstadoCodigo) VALUES (?, 0, 35)",
         "SELECT COUNT(*) FROM RioEstado0101 WHERE RegistroID = ?"},
        {"work plan", tregPlanTrab,
         [] {
             auto r = std::make_unique<TBPlanTrab>();
             r->Ano = 2020;
             TBPlanTrabPonto p;
             p.Roteiro = 1;
             p.CodigoFLU = 56000000;
             p.NumVisitas = 2;
             r->AdicionarPonto(p);
             return std::unique_ptr<TBRegistro>(std::move(r));
         },
         "UPDATE PlanTrabPonto SET NumVisitas = 9 WHERE RegistroID = ?",
         "SELECT SUM(NumVisitas) FROM PlanTrabPonto WHERE RegistroID = ?"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TDRegistro> deA = t->Banco().CriarArmazenador(c.tipo), deB = outra->CriarArmazenador(c.tipo);
        ASSERT_TRUE(deA && deB);
        std::unique_ptr<TBRegistro> novo = c.criar();
        ASSERT_TRUE(novo);
        novo->Importado = AREA_PERMANENTE;
        const double id = deA->Salvar(*novo);
        const auto medida = [&] {
            TDConsulta q(t->Banco());
            q.Abrir(QString::fromLatin1(c.medida), {id});
            return q.FimDeDados() ? QVariant() : q.LerValor(q.Colunas().value(0));
        };
        const QVariant antes = medida();
        ASSERT_FALSE(antes.isNull()) << "the record has child rows";

        // Nobody else changed it: saved twice in a row, alone and in a batch.
        auto registroA = deA->Carregar(id);
        EXPECT_NO_THROW(deA->Salvar(*registroA));
        EXPECT_NO_THROW(deA->SalvarVarios({registroA.get()}));

        auto registroB = deB->Carregar(id);
        auto outroB = deB->Carregar(id);
        {
            TDConsulta q(t->Banco());
            ASSERT_GT(q.Executar(QString::fromLatin1(c.mudanca), {id}), 0);
        }
        const QVariant depois = medida();
        ASSERT_NE(depois.toDouble(), antes.toDouble()) << "the other user's change";
        EXPECT_THROW(deB->Salvar(*registroB), EDRegistroAlterado);
        EXPECT_THROW(deB->SalvarVarios({outroB.get()}), EDRegistroAlterado);
        EXPECT_EQ(medida().toDouble(), depois.toDouble()) << "the other user's rows stay";
        // Loaded again, it saves.
        auto deNovo = deB->Carregar(id);
        EXPECT_NO_THROW(deB->Salvar(*deNovo));
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, Equipe, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

// ---- The server only -------------------------------------------------------------

class EquipeServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(TServidorTeste::PostgreSQL, motivo);
        DefinirUsuarioResponsavel(10, QString());
    }
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

// The connection found out the product, took its dialect and asked the driver
// for no per-statement savepoint (a failed statement spoils the transaction,
// which is rolled back as a whole) and for a cursor read a block at a time.
TEST_F(EquipeServidor, TheConnectionAsksForTheServersDialectAndDriverOptions)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    EXPECT_TRUE(banco.EhPostgreSQL());
    EXPECT_EQ(banco.Dialeto().Tipo(), tbdOdbcSqlServer);
    EXPECT_TRUE(banco.Dialeto().CompararSemCaixa());
    EXPECT_EQ(banco.Dialeto().NomeProduto(), QStringLiteral("PostgreSQL"));

    // No savepoint per statement, and the driver leaves the transaction to
    // the program: a failed statement spoils it (the server refuses what
    // follows until it is rolled back, to a mark of the program's or whole;
    // with a savepoint per statement the next ones would run), and the
    // transaction commits nothing.
    TDConsulta consulta(banco);
    banco.IniciarTransacao();
    consulta.Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (5, 5, 'x')"));
    EXPECT_ANY_THROW(consulta.Executar(QStringLiteral("INSERT INTO TabelaQueNaoExiste VALUES (1)")));
    EXPECT_ANY_THROW(consulta.Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (6, 6, 'y')")));
    EXPECT_THROW(banco.ConfirmarTransacao(), EDFalhaAcesso);
    EXPECT_FALSE(banco.EmTransacao());
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 0);
    // Outside a transaction a failed list leaves the connection as it was.
    EXPECT_ANY_THROW(consulta.Abrir(QStringLiteral("SELECT ColunaQueNaoExiste FROM Bacia")));
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Bacia"));
    EXPECT_EQ(consulta.LerInteiro(QStringLiteral("N")), 0);

    // The cursor: an open list shows as a declared cursor of the session.
    QSqlDatabase db = banco.Conexao();
    QSqlQuery lista(db);
    lista.setForwardOnly(true);
    ASSERT_TRUE(lista.exec(QStringLiteral("SELECT g FROM generate_series(1, 5000) AS g"))) << lista.lastError().text().toStdString();
    ASSERT_TRUE(lista.next());
    QSqlQuery cursores(db);
    ASSERT_TRUE(cursores.exec(QStringLiteral("SELECT COUNT(*) FROM pg_cursors"))) << cursores.lastError().text().toStdString();
    ASSERT_TRUE(cursores.next());
    EXPECT_GE(cursores.value(0).toInt(), 1);
}

// The server ends the program's session (a restart, a network cut): the next
// statement says the connection was lost (not that the data is invalid),
// nothing runs until it is opened again, and then everything works.
TEST_F(EquipeServidor, ALostConnectionIsReportedAsSuchUntilItIsOpenedAgain)
{
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    auto bacias = banco.CriarArmazenador(tregBacia);
    TBBacia bacia;
    bacia.Codigo = 1;
    bacia.Nome = QStringLiteral("Antes");
    bacias->Salvar(bacia);
    const int pid = t->Valor(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    auto administrador = t->NovaConexao();
    QSqlQuery fim(administrador->Conexao());
    ASSERT_TRUE(fim.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));

    TDConsulta consulta(banco);
    try {
        consulta.Abrir(QStringLiteral("SELECT COUNT(*) FROM Bacia"));
        ADD_FAILURE() << "read on a lost connection";
    } catch (const EDConexaoPerdida &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("perdida"))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(banco.ConexaoPerdida());
    TBBacia outra;
    outra.Codigo = 2;
    outra.Nome = QStringLiteral("Durante");
    EXPECT_THROW(bacias->Salvar(outra), EDConexaoPerdida);
    EXPECT_EQ(outra.RegistroID, 0);

    banco.Reconectar();
    EXPECT_FALSE(banco.ConexaoPerdida());
    EXPECT_NO_THROW(bacias->Salvar(outra));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 2);
}

// A PostgreSQL data source chosen as another kind is refused, naming both.
TEST_F(EquipeServidor, APostgreSQLSourceChosenAsAnotherKindIsRefusedNamingBoth)
{
    EXIGIR_BANCO(t, motivo);
    struct Caso {
        TTipoBanco tipo;
        const char *nomeTipo;
    } const casos[] = {{tbdOdbcAccess, "\"Access\""}, {tbdOdbcOracle, "\"Oracle\""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TDBanco banco;
        banco.TipoBanco = c.tipo;
        banco.FonteDados = t->Banco().FonteDados;
        banco.Conta = t->Banco().Conta;
        banco.Senha = t->Banco().Senha;
        try {
            banco.Conectar();
            ADD_FAILURE() << c.nomeTipo << " connected";
        } catch (const EDFalhaConexao &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("PostgreSQL"))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.nomeTipo))) << e.Mensagem().toStdString();
        }
        EXPECT_FALSE(banco.Conectado());
    }
}

// While one user's long save has its transaction open, another user's save of
// one record and the creation of an account go through: identifiers are
// reserved in short transactions of their own. The long save keeps its
// transaction open until the short ones are done, so a short one that waited
// for it would wait for ever; the short connection's lock timeout turns that
// into an error instead.
TEST_F(EquipeServidor, ALongSaveDoesNotHoldTheIdentifierCounter)
{
    EXIGIR_BANCO(t, motivo);
    const TConfiguracaoBanco configuracao = t->Banco().Configuracao();
    constexpr int N = 20000;
    std::atomic<bool> gravou{false}, liberado{false}, terminou{false};
    QString erroLongo;
    std::thread longo([&] {
        try {
            auto banco = TDBanco::NovaConexao(configuracao);
            TDCotas arm(*banco);
            std::vector<std::unique_ptr<TBCotas>> registros;
            QList<TBRegistro *> lista;
            for (int i = 0; i < N; ++i) {
                auto r = std::make_unique<TBCotas>();
                r->Importado = AREA_PERMANENTE;
                r->EstacaoCodigo = 1000 + i / 600;
                r->Data = CodificarData(1, 1 + i % 12, 1950 + (i % 600) / 12);
                lista << r.get();
                registros.push_back(std::move(r));
            }
            banco->IniciarTransacao();
            arm.SalvarVarios(lista);
            gravou = true;
            while (!liberado)
                QThread::msleep(5);
            banco->ConfirmarTransacao();
        } catch (const TExcecao &e) {
            erroLongo = e.Mensagem();
        }
        terminou = true;
    });
    // However the test leaves, the long save is let go and its thread ends.
    const auto fim = qScopeGuard([&] {
        liberado = true;
        longo.join();
    });
    while (!gravou && !terminou)
        QThread::msleep(5);
    ASSERT_TRUE(gravou) << "the long save failed: " << erroLongo.toStdString();

    auto curto = t->NovaConexao();
    QSqlQuery limite(curto->Conexao());
    ASSERT_TRUE(limite.exec(QStringLiteral("SET lock_timeout = %1").arg(ESPERA_MAXIMA_EVENTO_MS)));
    TBBacia bacia;
    bacia.Codigo = 1;
    bacia.Nome = QStringLiteral("Curta");
    EXPECT_NO_THROW(curto->CriarArmazenador(tregBacia)->Salvar(bacia));
    TBUsuario conta;
    conta.TipoUsuario = NIVEL_USUARIO_TECNICO;
    conta.Conta = QStringLiteral("tecnico");
    EXPECT_NO_THROW(curto->CriarArmazenadorUsuario()->Salvar(conta, QStringLiteral("senha")));
    EXPECT_FALSE(terminou) << "the long save ended before the short ones";
    liberado = true;
    while (!terminou)
        QThread::msleep(5);
    EXPECT_TRUE(erroLongo.isEmpty()) << erroLongo.toStdString();
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), N);
    // Every identifier is its own and the counter is at or above all of them.
    const double contador = t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble();
    EXPECT_GE(contador, t->Valor(QStringLiteral("SELECT MAX(RegistroID) FROM Cotas")).toDouble());
    EXPECT_GE(contador, bacia.RegistroID);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE RegistroID = ?"), {bacia.RegistroID}), 0);
}


// Another user's transaction holds the record's row: the save waits, telling
// the connection's TDEsperaBloqueio a fraction of a second at a time (so the
// window can appear after two seconds), and goes through once the other user
// lets go; told to stop, it writes nothing, keeps the user's edits and leaves
// the connection without the wait limit. The bin waits the same way.
TEST_F(EquipeServidor, ASaveWaitingForAnotherUsersLockTellsAndCanBeStopped)
{
    EXIGIR_BANCO(t, motivo);
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    TBBacia bacia;
    bacia.Codigo = 1;
    bacia.Nome = QStringLiteral("Original");
    const double id = bacias->Salvar(bacia);
    const auto nomeGravado = [&] {
        return t->Valor(QStringLiteral("SELECT Nome FROM Bacia WHERE RegistroID = %1").arg(id)).toString();
    };
    auto outra = t->NovaConexao();
    TDConsulta daOutra(*outra);
    const auto segurar = [&] {
        outra->IniciarTransacao();
        daOutra.Executar(QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE (RegistroID = ?)"), {id});
    };
    TEsperaAnotada espera;
    t->Banco().DefinirEsperaBloqueio(&espera);
    auto aberta = bacias->Carregar(id);

    // Nobody holds the row: nothing is said.
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Sem espera");
    bacias->Salvar(*aberta);
    EXPECT_TRUE(espera.avisos.isEmpty());
    EXPECT_EQ(espera.fins, 0);

    // The other user lets go after 2.3 s.
    segurar();
    espera.decidir = [&](qint64 ms) {
        // At 2.3 s and not before the fifth word, however slowly the machine runs.
        if (ms >= 2300 && espera.avisos.size() >= 5 && outra->EmTransacao())
            outra->ConfirmarTransacao();
        return true;
    };
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Depois da espera");
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NO_THROW(bacias->Salvar(*aberta));
    EXPECT_GE(relogio.elapsed(), 2300);
    ASSERT_GE(espera.avisos.size(), 5);
    EXPECT_GE(espera.avisos.last(), 2300);
    EXPECT_EQ(espera.fins, 1);
    EXPECT_EQ(nomeGravado(), QStringLiteral("Depois da espera"));

    // Stopped after two seconds ("Parar"): nothing written, the edits kept.
    segurar();
    espera.avisos.clear();
    espera.fins = 0;
    espera.decidir = [](qint64 ms) { return ms < 2000; };
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Parada");
    EXPECT_THROW(bacias->Salvar(*aberta), EParadaPedida);
    EXPECT_EQ(espera.fins, 1);
    EXPECT_EQ(static_cast<TBBacia &>(*aberta).Nome, QStringLiteral("Parada"));
    EXPECT_EQ(aberta->RegistroID, id);
    // The bin, stopped the same way, leaves the record where it was.
    EXPECT_THROW(bacias->MarcarRemovido({id}, 1), EParadaPedida);
    outra->CancelarTransacao();
    EXPECT_EQ(nomeGravado(), QStringLiteral("Depois da espera"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Removido FROM Bacia WHERE RegistroID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(t->Valor(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("0"));
    // The edits kept are saved once the row is free.
    espera.avisos.clear();
    EXPECT_NO_THROW(bacias->Salvar(*aberta));
    EXPECT_EQ(nomeGravado(), QStringLiteral("Parada"));
    EXPECT_TRUE(espera.avisos.isEmpty());
    t->Banco().DefinirEsperaBloqueio(nullptr);
}

// A copy of a permanent record that its key makes a repeat is refused before
// an identifier is drawn: while another user's reservation holds the counter
// row, the refusal comes at once, with no wait told; a copy with a key of its
// own then waits for the counter as any save does.
TEST_F(EquipeServidor, ARepeatedCopyIsRefusedWithoutWaitingForTheCounter)
{
    EXIGIR_BANCO(t, motivo);
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    bacias->RecusarRepetidoNovo = true;
    TBBacia original;
    original.Codigo = 41;
    original.Nome = QStringLiteral("Original");
    original.Importado = AREA_PERMANENTE;
    bacias->Salvar(original);
    const double contadorAntes = t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble();

    auto outra = t->NovaConexao();
    TDConsulta daOutra(*outra);
    outra->IniciarTransacao();
    daOutra.Executar(QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID"));
    const auto soltar = qScopeGuard([&] {
        if (outra->EmTransacao())
            outra->CancelarTransacao();
    });
    TEsperaAnotada espera;
    t->Banco().DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([&] { t->Banco().DefinirEsperaBloqueio(nullptr); });
    espera.decidir = [](qint64 ms) { return ms < 3000; };

    TBBacia copia;
    copia.Codigo = 41;
    copia.Nome = QStringLiteral("Cópia");
    copia.Importado = AREA_PERMANENTE;
    // Refused, not stopped after a wait: no word of a wait came.
    EXPECT_THROW(bacias->Salvar(copia), EDRegistroRepetido);
    EXPECT_TRUE(espera.avisos.isEmpty()) << "the refused copy waited on the counter";
    EXPECT_EQ(copia.RegistroID, 0);

    // A copy with a key of its own waits for the counter, told as any wait.
    TBBacia nova;
    nova.Codigo = 42;
    nova.Nome = QStringLiteral("Nova");
    nova.Importado = AREA_PERMANENTE;
    espera.decidir = [&](qint64 ms) {
        if (ms >= 400 && outra->EmTransacao())
            outra->CancelarTransacao();
        return true;
    };
    EXPECT_NO_THROW(bacias->Salvar(nova));
    EXPECT_FALSE(espera.avisos.isEmpty());
    EXPECT_GT(nova.RegistroID, contadorAntes);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 2);
}

} // namespace
