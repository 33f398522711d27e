#include "ArmazenadorTesteFixture.h"
#include "BancoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "common/LocaleTeste.h"

#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class Armazenador : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QStringList ddl = TBancoTeste::TabelasIdentificadores();
        ddl << TDTeste::Ddl();
        t = TBancoTeste::Criar(GetParam(), ddl, motivo);
        if (t)
            arm = std::make_unique<TDTeste>(t->Banco());
        DefinirUsuarioResponsavel(10, QString());
    }

    std::unique_ptr<TBTeste> Novo(int codigo, const QString &nome, double valor = NULO_REAL, int area = AREA_PERMANENTE)
    {
        auto r = std::make_unique<TBTeste>();
        r->Codigo = codigo;
        r->Nome = nome;
        r->Valor = valor;
        r->Importado = area;
        return r;
    }

    double Salvo(int codigo, const QString &nome, double valor = NULO_REAL, int area = AREA_PERMANENTE)
    {
        auto r = Novo(codigo, nome, valor, area);
        return arm->Salvar(*r);
    }

    std::unique_ptr<TBTeste> Ler(double id)
    {
        auto r = arm->Carregar(id);
        return std::unique_ptr<TBTeste>(static_cast<TBTeste *>(r.release()));
    }

    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }
    double Contador() { return t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble(); }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    std::unique_ptr<TDTeste> arm;
};

} // namespace

TEST_P(Armazenador, NewDatabaseHandsOutTwoFirstAndUpdatesKeepTheRow)
{
    EXIGIR_BANCO(t, motivo);
    auto r = Novo(100, QStringLiteral("Primeiro"));
    EXPECT_EQ(arm->Salvar(*r), 2.0);
    EXPECT_EQ(r->RegistroID, 2.0);
    const double hoje = QDateParaData(QDate::currentDate());
    TDConsulta q(t->Banco());
    q.Abrir(QStringLiteral("SELECT * FROM TesteReg"));
    ASSERT_EQ(q.NumRegistros(), 1);
    EXPECT_EQ(q.LerData(QStringLiteral("DataIns")), hoje);  // a date without time
    EXPECT_EQ(q.LerData(QStringLiteral("DataAlt")), NULO_REAL);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("RespAlt")), 10);

    DefinirUsuarioResponsavel(7, QStringLiteral("ana"));
    r->Nome = QStringLiteral("Mudado");
    EXPECT_EQ(arm->Salvar(*r), 2.0);
    q.Abrir(QStringLiteral("SELECT * FROM TesteReg"));
    ASSERT_EQ(q.NumRegistros(), 1);
    EXPECT_EQ(q.LerTexto(QStringLiteral("Nome")), QStringLiteral("Mudado"));
    EXPECT_EQ(q.LerData(QStringLiteral("DataIns")), hoje);
    EXPECT_EQ(q.LerData(QStringLiteral("DataAlt")), hoje);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("RespAlt")), 7);
    EXPECT_EQ(arm->Salvar(*Novo(1, QStringLiteral("x"))), 3.0);
}

TEST_P(Armazenador, ValuesRoundTripWithNullsAndFullPrecision)
{
    EXIGIR_BANCO(t, motivo);
    const TLocaleGuardado locale;
    auto r = Novo(NULO_INT, QStringLiteral("  Olho d'Água \\ fim "), 0.1 + 0.2);
    r->Data = QDateParaData(QDate(2004, 12, 31));
    r->Hora = QTimeParaHora(QTime(7, 5, 9));
    r->Filhos = {1.0 / 3.0, -123456.789012345, 2.5e-7};
    r->Temporario = 1;
    r->ImportadoRepetido = REPETIDO_DIFERENTE;
    const double id = arm->Salvar(*r);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo IS NULL")), 1);

    auto l = Ler(id);
    EXPECT_EQ(l->RegistroID, id);
    EXPECT_EQ(l->Codigo, NULO_INT);
    EXPECT_EQ(l->Nome, QStringLiteral("Olho d'Água \\ fim"));
    EXPECT_EQ(l->Valor, 0.1 + 0.2);
    EXPECT_EQ(l->Data, QDateParaData(QDate(2004, 12, 31)));
    EXPECT_EQ(HoraParaQTime(l->Hora), QTime(7, 5, 9));
    EXPECT_EQ(l->Filhos, r->Filhos);
    EXPECT_EQ(l->Temporario, 1);
    EXPECT_EQ(l->ImportadoRepetido, REPETIDO_DIFERENTE);
    EXPECT_EQ(l->Importado, AREA_PERMANENTE);

    // A record without values stores Null everywhere.
    auto vazio = std::make_unique<TBTeste>();
    const double idVazio = arm->Salvar(*vazio);
    auto v = Ler(idVazio);
    EXPECT_EQ(v->Codigo, NULO_INT);
    EXPECT_TRUE(v->Nome.isEmpty());
    EXPECT_EQ(v->Valor, NULO_REAL);
    EXPECT_EQ(v->Data, NULO_REAL);
    EXPECT_EQ(v->Hora, NULO_REAL);
    EXPECT_EQ(v->Importado, AREA_NOVO);
}

// The save of a record let go stores the rows Salvar stores and draws the
// next identifier, but reads no fingerprint back; a failure leaves the
// record as it was.
TEST_P(Armazenador, SavingWithoutTheFingerprintStoresWhatSaveStores)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(7, QStringLiteral("Igual"), 1.25, AREA_IMPORTADO);
    auto b = Novo(7, QStringLiteral("Igual"), 1.25, AREA_IMPORTADO);
    a->Filhos = b->Filhos = {3.5, 4.5};
    const double idA = arm->Salvar(*a);
    const double idB = arm->SalvarSemVersao(*b);
    EXPECT_EQ(idB, idA + 1);
    EXPECT_EQ(b->RegistroID, idB);
    EXPECT_FALSE(a->VersaoLida.isEmpty());
    EXPECT_TRUE(b->VersaoLida.isEmpty());
    const auto linha = [&](double id) {
        TDConsulta q(t->Banco());
        q.Abrir(QStringLiteral("SELECT * FROM TesteReg WHERE RegistroID = ?"), {id});
        QStringList campos;
        for (const QString &c : q.Colunas())
            if (c.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) != 0)
                campos << c + QLatin1Char('=') + q.LerValor(c).toString();
        return campos.join(QLatin1Char(';'));
    };
    EXPECT_EQ(linha(idB), linha(idA));
    EXPECT_EQ(Ler(idB)->Filhos, a->Filhos);

    // Refused after the main row was written: nothing of it stays, and the
    // record keeps the identifier it had.
    auto ruim = Novo(8, QStringLiteral("Ruim"));
    ruim->Filhos = {1.0, std::numeric_limits<double>::quiet_NaN()};
    const double contador = Contador();
    EXPECT_THROW(arm->SalvarSemVersao(*ruim), EDFalhaAcesso);
    EXPECT_EQ(ruim->RegistroID, 0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 8")), 0);
    if (GetParam() == TServidorTeste::SQLite) {
        EXPECT_EQ(Contador(), contador);
    }
}

TEST_P(Armazenador, LoadingAMissingRecordRaisesNotFound)
{
    EXIGIR_BANCO(t, motivo);
    try {
        arm->Carregar(42);
        FAIL();
    } catch (const EDRegistroNaoEncontrado &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro não encontrado no banco de dados"));
    }
}

// A failed save stores nothing. On an SQLite file the identifier it drew goes
// back with the rollback; on a server it was reserved before the save's
// transaction and stays a gap (never given to another record).
TEST_P(Armazenador, FailedSaveLeavesDatabaseAsItWasAndSharesNoIdentifier)
{
    EXIGIR_BANCO(t, motivo);
    const bool devolve = GetParam() == TServidorTeste::SQLite;
    auto r = Novo(5, QStringLiteral("Falha"));
    r->Filhos = {1.0, std::numeric_limits<double>::quiet_NaN()};  // fails after the main row is written
    EXPECT_THROW(arm->Salvar(*r), EDFalhaAcesso);
    EXPECT_EQ(r->RegistroID, 0.0);  // not the identifier the failed save drew
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")), 0);
    EXPECT_EQ(Contador(), devolve ? 1.0 : 2.0);
    // Saving it again, mended, stores it as a new record.
    r->Filhos = {1.0};
    const double id = arm->Salvar(*r);
    EXPECT_EQ(id, devolve ? 2.0 : 3.0);

    // An update that fails keeps the stored row.
    r->Nome = QStringLiteral("Outro");
    r->Filhos = {std::numeric_limits<double>::infinity()};
    EXPECT_THROW(arm->Salvar(*r), EDFalhaAcesso);
    EXPECT_EQ(r->RegistroID, id);
    auto l = Ler(id);
    EXPECT_EQ(l->Nome, QStringLiteral("Falha"));
    EXPECT_EQ(l->Filhos, TVetorFloat({1.0}));
}

TEST_P(Armazenador, UpdatingAVanishedRecordRaisesNotFound)
{
    EXIGIR_BANCO(t, motivo);
    auto r = Novo(1, QStringLiteral("a"));
    r->RegistroID = 77;
    EXPECT_THROW(arm->Salvar(*r), EDRegistroNaoEncontrado);
    EXPECT_EQ(r->RegistroID, 77.0);
}

TEST_P(Armazenador, SaveManyIsOneTransaction)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(1, QStringLiteral("a"));
    auto b = Novo(2, QStringLiteral("b"));
    auto c = Novo(3, QStringLiteral("c"));
    EXPECT_EQ(arm->SalvarVarios({a.get(), b.get(), c.get()}), TVetorPersistenteID({2, 3, 4}));

    auto d = Novo(4, QStringLiteral("d"));
    a->Nome = QStringLiteral("a2");
    auto ruim = Novo(5, QStringLiteral("ruim"));
    ruim->Filhos = {std::nan("")};
    EXPECT_THROW(arm->SalvarVarios({d.get(), a.get(), ruim.get()}), EDFalhaAcesso);
    EXPECT_EQ(d->RegistroID, 0.0);
    EXPECT_EQ(ruim->RegistroID, 0.0);
    EXPECT_EQ(a->RegistroID, 2.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 3);
    EXPECT_EQ(Ler(2)->Nome, QStringLiteral("a"));
    // The server reserved the two new records' identifiers before the failed
    // batch's transaction: they stay a gap.
    EXPECT_EQ(Contador(), GetParam() == TServidorTeste::SQLite ? 4.0 : 6.0);
}

// A failed save of many records gives each record object back the
// identifier and fingerprint it had, whatever the writes before the failure
// did to it: a loaded record written again (its fingerprint read anew), a
// loaded copy saved as a new record and listed twice (new the first time, a
// write of that new row the second), a new record listed twice.
TEST_P(Armazenador, AFailedSaveOfManyGivesEveryRecordBackWhatItHad)
{
    EXIGIR_BANCO(t, motivo);
    const double idA = Salvo(1, QStringLiteral("a"));
    auto carregado = Ler(idA);
    carregado->Nome = QStringLiteral("a2");
    auto copia = Ler(idA);
    copia->RegistroID = 0;
    auto novo = Novo(2, QStringLiteral("n"));
    auto ruim = Novo(3, QStringLiteral("ruim"));
    ruim->Filhos = {std::nan("")};
    ASSERT_FALSE(carregado->VersaoLida.isEmpty());
    struct TEstado {
        double RegistroID;
        QByteArray VersaoLida;
        double VersaoDe;
    };
    const auto estado = [](const TBTeste &r) { return TEstado{r.RegistroID, r.VersaoLida, r.VersaoDe}; };
    const TBTeste *registros[] = {carregado.get(), copia.get(), novo.get()};
    std::vector<TEstado> antes;
    for (const TBTeste *r : registros)
        antes.push_back(estado(*r));
    const double contador = Contador();

    EXPECT_THROW(arm->SalvarVarios({novo.get(), carregado.get(), copia.get(), novo.get(), copia.get(), ruim.get()}),
                 EDFalhaAcesso);
    for (std::size_t i = 0; i < antes.size(); ++i) {
        SCOPED_TRACE(i);
        const TEstado depois = estado(*registros[i]);
        EXPECT_EQ(depois.RegistroID, antes[i].RegistroID);
        EXPECT_EQ(depois.VersaoLida, antes[i].VersaoLida);
        EXPECT_EQ(depois.VersaoDe, antes[i].VersaoDe);
    }
    EXPECT_EQ(ruim->RegistroID, 0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 1);
    EXPECT_EQ(Ler(idA)->Nome, QStringLiteral("a"));
    if (GetParam() == TServidorTeste::SQLite) {
        EXPECT_EQ(Contador(), contador);
    }

    // Saved again without the refused one: the three new records (the copy
    // and the new one once each) take the next identifiers in list order.
    const TVetorPersistenteID ids =
        arm->SalvarVarios({novo.get(), carregado.get(), copia.get(), novo.get(), copia.get()});
    const double primeiro = GetParam() == TServidorTeste::SQLite ? contador + 1 : Contador() - 1;
    EXPECT_EQ(ids, TVetorPersistenteID({primeiro, idA, primeiro + 1, primeiro, primeiro + 1}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 3);
    EXPECT_EQ(Ler(idA)->Nome, QStringLiteral("a2"));
}

TEST_P(Armazenador, DeleteWorksInChunksAndReportsMissingRecords)
{
    EXIGIR_BANCO(t, motivo);
    TVetorPersistenteID ids;
    std::vector<std::unique_ptr<TBTeste>> dono;
    QList<TBRegistro *> registros;
    for (int i = 0; i < 160; ++i) {
        dono.push_back(Novo(i, QStringLiteral("n")));
        dono.back()->Filhos = {double(i)};
        registros << dono.back().get();
    }
    ids = arm->SalvarVarios(registros);
    ASSERT_EQ(ids.size(), 160);
    arm->Eliminar(ids.mid(0, 155));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 5);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")), 5);

    try {
        arm->Eliminar({9000, 9001});
        FAIL();
    } catch (const EDRegistroNaoEncontrado &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro não encontrado no banco de dados"));
    }
    // A chunk that finds nothing stops the work; the chunks before it stay done.
    TVetorPersistenteID misto = ids.mid(155, 5);
    for (int i = 0; i < 70; ++i)
        misto << 5000 + i;
    for (int i = 0; i < 75; ++i)
        misto << 6000 + i;
    misto << ids.first();
    EXPECT_THROW(arm->Eliminar(misto), EDRegistroNaoEncontrado);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 0);
}

TEST(CondicoesPorLote, TakesAtMost75IdentifiersPerStatement)
{
    TVetorPersistenteID ids;
    for (int i = 0; i < 200; ++i)
        ids << 2 + i;
    const QStringList lotes = CondicoesPorLote(ids);
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_EQ(lotes.at(0).count(QStringLiteral("(RegistroID = ")), 75);
    EXPECT_EQ(lotes.at(1).count(QStringLiteral("(RegistroID = ")), 75);
    EXPECT_EQ(lotes.at(2).count(QStringLiteral("(RegistroID = ")), 50);
    EXPECT_TRUE(lotes.at(0).startsWith(QStringLiteral("(RegistroID = 2) or (RegistroID = 3) or ")));
    EXPECT_TRUE(lotes.at(2).endsWith(QStringLiteral(" or (RegistroID = 201)")));
    EXPECT_EQ(CondicoesPorLote({12.5}, QStringLiteral("UsuarioID")), QStringList{QStringLiteral("(UsuarioID = 12.5)")});
    EXPECT_TRUE(CondicoesPorLote({}).isEmpty());
}

// The chunks that run bind the identifiers, in the same chunks and order.
TEST(CondicoesPorLote, BoundChunksHoldTheSameIdentifiers)
{
    TVetorPersistenteID ids;
    for (int i = 0; i < 151; ++i)
        ids << 2 + i;
    const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids, QStringLiteral("UsuarioID"));
    ASSERT_EQ(lotes.size(), 3);
    QVariantList todos;
    for (const TSqlParametros &l : lotes) {
        EXPECT_EQ(l.Texto.count(QStringLiteral("(UsuarioID = ?)")), l.Parametros.size());
        EXPECT_EQ(l.Texto.count(QLatin1Char('?')), l.Parametros.size());
        todos << l.Parametros;
    }
    EXPECT_EQ(lotes.at(0).Parametros.size(), 75);
    EXPECT_EQ(lotes.at(2).Texto, QStringLiteral("(UsuarioID = ?)"));
    ASSERT_EQ(todos.size(), ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(todos.at(i).toDouble(), ids.at(i));
    EXPECT_TRUE(CondicoesPorLoteParametros({}).isEmpty());
}

TEST_P(Armazenador, RecycleBinMovesChildRowsAndEmptyingDeletesThem)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(1, QStringLiteral("a"));
    a->Filhos = {1, 2};
    auto b = Novo(2, QStringLiteral("b"));
    b->Filhos = {3};
    arm->SalvarVarios({a.get(), b.get()});
    arm->MarcarRemovido({a->RegistroID}, 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Removido = 1")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho WHERE Removido = 1")), 2);
    arm->MarcarRemovido({a->RegistroID}, 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Removido = 1")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho WHERE Removido = 1")), 0);
    EXPECT_THROW(arm->MarcarRemovido({999}, 1), EDRegistroNaoEncontrado);

    arm->MarcarRemovido({b->RegistroID}, 1);
    arm->EsvaziarLixeira();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")), 2);
    EXPECT_NO_THROW(arm->EsvaziarLixeira());  // nothing in the bin is not an error
}

// A new permanent record whose key a permanent record has (an editor's
// "Salvar como Cópia" after another user's save was refused) is refused
// with nothing written, on a storage that asks for it; a copy into another
// area, or the first of its key, is saved; imports (the default) still
// store both and classify them later.
TEST_P(Armazenador, ANewPermanentRecordWithATakenKeyIsRefusedWhenAsked)
{
    EXIGIR_BANCO(t, motivo);
    Salvo(5, QStringLiteral("primeiro"));
    arm->RecusarRepetidoNovo = true;
    auto copia = Novo(5, QStringLiteral("cópia"));
    try {
        arm->Salvar(*copia);
        ADD_FAILURE() << "a second permanent record of one key was stored";
    } catch (const EDRegistroRepetido &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("registro repetido"))) << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(copia->RegistroID, 0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 5")), 1);

    struct Caso {
        const char *nome;
        int codigo;
        int area;
        int esperados;  // rows of that key afterwards
    };
    for (const Caso &c : {Caso{"another key", 6, AREA_PERMANENTE, 1}, Caso{"imported area", 5, AREA_IMPORTADO, 2}}) {
        SCOPED_TRACE(c.nome);
        auto r = Novo(c.codigo, QStringLiteral("outro"), NULO_REAL, c.area);
        EXPECT_NO_THROW(arm->Salvar(*r));
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = ?"), {c.codigo}), c.esperados);
    }
    arm->RecusarRepetidoNovo = false;
    auto importado = Novo(5, QStringLiteral("de importação"));
    EXPECT_NO_THROW(arm->Salvar(*importado));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 5")), 3);
}

// "Limpar Lixeira" on what the list showed: a record another user binned
// since the list was read stays in the bin, one another user restored since
// is not deleted; the listed ones still in the bin go with their child rows.
TEST_P(Armazenador, EmptyingTheBinDeletesOnlyTheListedRecords)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(1, QStringLiteral("a"));
    a->Filhos = {1, 2};
    auto b = Novo(2, QStringLiteral("b"));
    b->Filhos = {3};
    auto c = Novo(3, QStringLiteral("c"));
    auto d = Novo(4, QStringLiteral("d"));
    arm->SalvarVarios({a.get(), b.get(), c.get(), d.get()});
    arm->MarcarRemovido({a->RegistroID, b->RegistroID, c->RegistroID}, 1);
    const TVetorPersistenteID listados{a->RegistroID, b->RegistroID, c->RegistroID};

    // Meanwhile, on another user's connection.
    auto outraConexao = t->NovaConexao();
    TDTeste outro(*outraConexao);
    outro.MarcarRemovido({d->RegistroID}, 1);  // binned after the list was read
    outro.MarcarRemovido({c->RegistroID}, 2);  // restored

    const TResultadoLixeira r = arm->EsvaziarLixeira(listados);
    EXPECT_EQ(r.Excluidos, 2);
    EXPECT_EQ(r.Ausentes, 1);
    EXPECT_EQ(r.Deixados, 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo IN (1, 2)")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 3 AND Removido = 0")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 4 AND Removido = 1")), 1);

    // An empty list deletes nothing, and says what it left.
    const TResultadoLixeira vazio = arm->EsvaziarLixeira(TVetorPersistenteID{});
    EXPECT_EQ(vazio.Excluidos, 0);
    EXPECT_EQ(vazio.Deixados, 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 2);
}

namespace {
// A kind whose last table cannot be written: emptying the bin fails after the
// first tables were done.
class TDTesteTabelaAusente : public TDTeste {
public:
    using TDTeste::TDTeste;
    QStringList TabelasRemocao() const override
    {
        return TDTeste::TabelasRemocao() << QStringLiteral("TesteRegAusente");
    }
};
} // namespace

TEST_P(Armazenador, EmptyingTheBinThatFailsHalfwayLeavesEveryTableAsItWas)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(1, QStringLiteral("a"));
    a->Filhos = {1, 2};
    a->Removido = 1;
    arm->Salvar(*a);
    TDTesteTabelaAusente falho(t->Banco());
    EXPECT_THROW(falho.EsvaziarLixeira(), ESqlFalha);  // reported unchanged
    EXPECT_FALSE(t->Banco().EmTransacao());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")), 2);
    arm->EsvaziarLixeira();  // the connection is usable afterwards
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg")), 0);
}

TEST_P(Armazenador, MakingPermanentClearsTheAreaColumnsOfTheMainRow)
{
    EXIGIR_BANCO(t, motivo);
    auto r = Novo(1, QStringLiteral("a"), NULO_REAL, AREA_IMPORTADO);
    r->Temporario = 1;
    r->Removido = 1;
    r->ImportadoRepetido = REPETIDO_IDENTICO;
    r->Filhos = {1};
    arm->Salvar(*r);
    arm->TornarPermanente({r->RegistroID});
    auto l = Ler(r->RegistroID);
    EXPECT_EQ(l->Importado, AREA_PERMANENTE);
    EXPECT_EQ(l->Temporario, 0);
    EXPECT_EQ(l->Removido, 0);
    EXPECT_EQ(l->ImportadoRepetido, REPETIDO_NENHUM);
    EXPECT_EQ(Contar(QStringLiteral("SELECT Removido FROM TesteRegFilho")), 1);  // child rows untouched
    EXPECT_THROW(arm->TornarPermanente({12345}), EDRegistroNaoEncontrado);
}

TEST_P(Armazenador, ClassifiesImportedRecordsAgainstPermanentOnes)
{
    EXIGIR_BANCO(t, motivo);
    Salvo(10, QStringLiteral("Rio Doce"), 1.5);
    Salvo(20, QStringLiteral("Outro"), 2.0, AREA_IMPORTADO);       // not permanent: ignored
    const double lixo = Salvo(30, QStringLiteral("Lixo"), 3.0);
    arm->MarcarRemovido({lixo}, 1);                                 // in the bin: ignored

    struct Caso { int codigo; const char *nome; double valor; int esperado; };
    const Caso casos[] = {
        {10, "Rio Doce", 1.5, REPETIDO_IDENTICO},
        {10, "rio doce", 1.5, REPETIDO_IDENTICO},  // names ignore letter case on every back end
        {10, "Rio Doce", 1.5000001, REPETIDO_DIFERENTE},
        {10, "", 1.5, REPETIDO_DIFERENTE},                          // Null compared as IS Null
        {NULO_INT, "Rio Doce", 1.5, REPETIDO_IDENTICO},            // null key matches any key
        {NULO_INT, "Nada", 1.5, REPETIDO_DIFERENTE},
        {20, "Outro", 2.0, REPETIDO_NENHUM},
        {30, "Lixo", 3.0, REPETIDO_NENHUM},
        {99, "Rio Doce", 1.5, REPETIDO_NENHUM},
    };
    for (const Caso &k : casos) {
        auto r = Novo(k.codigo, QString::fromUtf8(k.nome), k.valor, AREA_IMPORTADO);
        arm->Salvar(*r);
        EXPECT_EQ(arm->ClassificarRepetido(*r), k.esperado) << k.codigo << " " << k.nome;
        arm->Eliminar({r->RegistroID});
    }
}

TEST_P(Armazenador, ClassificationTurnsEveryFailureIntoAccessFailure)
{
    EXIGIR_BANCO(t, motivo);
    t->Executar(QStringLiteral("DROP TABLE TesteReg"));
    auto r = Novo(1, QStringLiteral("a"));
    try {
        arm->ClassificarRepetido(*r);
        FAIL();
    } catch (const EDFalhaAcesso &e) {
        // The driver's failure says what failed: no second level around it.
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha ao "))) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().startsWith(QStringLiteral("Falha ao acessar o banco de dados (Falha ao ")))
            << e.Mensagem().toStdString();
    }
}

TEST_P(Armazenador, MergeFillsBlanksReplacesOrCopiesIntoThePermanentArea)
{
    EXIGIR_BANCO(t, motivo);
    auto p1 = Novo(10, QString(), NULO_REAL);
    p1->Filhos = {1};
    arm->Salvar(*p1);
    auto p2 = Novo(10, QStringLiteral("Já tem"), NULO_REAL);
    arm->Salvar(*p2);
    auto imp = Novo(10, QStringLiteral("Importado"), 4.25, AREA_IMPORTADO);
    imp->Filhos = {7, 8};
    arm->Salvar(*imp);
    auto sozinho = Novo(55, QStringLiteral("Sem cópia"), 1.0, AREA_IMPORTADO);
    arm->Salvar(*sozinho);

    QList<int> posicoes;
    QString legenda;
    TAcompanhamento acompanhamento;
    QObject::connect(&acompanhamento, &TAcompanhamento::LegendaMudou, [&](const QString &l) { legenda = l; });
    QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, [&](int pos, int max) {
        posicoes << pos;
        EXPECT_EQ(max, 1);
    });
    arm->IncorporarImportados({imp->RegistroID, sozinho->RegistroID}, 1, false, &acompanhamento);
    EXPECT_EQ(legenda, QStringLiteral("Atualizando Registros..."));
    EXPECT_EQ(posicoes.last(), 1);
    auto l1 = Ler(p1->RegistroID);
    EXPECT_EQ(l1->Nome, QStringLiteral("Importado"));  // blank filled
    EXPECT_EQ(l1->Valor, 4.25);
    EXPECT_EQ(l1->Filhos, TVetorFloat({1}));
    auto l2 = Ler(p2->RegistroID);
    EXPECT_EQ(l2->Nome, QStringLiteral("Já tem"));     // set value kept
    EXPECT_EQ(l2->Valor, 4.25);
    // Without a permanent copy the record is copied as a new permanent record.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 55 AND Importado = 0")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 55 AND Importado = 1")), 1);

    // Mode 2 overwrites both copies with the imported values.
    imp->Valor = 9.5;
    arm->Salvar(*imp);
    arm->IncorporarImportados({imp->RegistroID}, 2);
    for (double id : {p1->RegistroID, p2->RegistroID}) {
        SCOPED_TRACE(id);
        auto l = Ler(id);
        EXPECT_EQ(l->Nome, QStringLiteral("Importado"));
        EXPECT_EQ(l->Valor, 9.5);
        EXPECT_EQ(l->Filhos, TVetorFloat({7, 8}));
        EXPECT_EQ(l->Importado, AREA_PERMANENTE);
    }
    auto original = Ler(imp->RegistroID);
    EXPECT_EQ(original->Importado, AREA_IMPORTADO);  // the imported record stays where it is

    // Comparing all columns finds no identical copy of a changed record: it is copied.
    imp->Valor = 11;
    arm->Salvar(*imp);
    arm->IncorporarImportados({imp->RegistroID}, 2, true);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 10 AND Importado = 0")), 3);
}

// The merge of a whole import is one transaction: records of the import
// that repeat each other meet as they would one after the other (the first
// copied into the permanent area, the next replacing that copy), child rows
// go with the values, and a stop asked half-way leaves every table as it was.
TEST_P(Armazenador, MergeRunsInOrderInOneTransactionThatAStopUndoes)
{
    EXIGIR_BANCO(t, motivo);
    auto permanente = Novo(10, QStringLiteral("Permanente"), 1.0);
    permanente->Filhos = {1};
    arm->Salvar(*permanente);
    auto substituto = Novo(10, QStringLiteral("Substituto"), 2.0, AREA_IMPORTADO);
    substituto->Filhos = {7, 8};
    arm->Salvar(*substituto);
    const double primeiro = Salvo(20, QStringLiteral("Primeiro"), 3.0, AREA_IMPORTADO);
    const double repetido = Salvo(20, QStringLiteral("Repetido"), NULO_REAL, AREA_IMPORTADO);
    const TVetorPersistenteID ids{substituto->RegistroID, primeiro, repetido};

    const auto estado = [this] {
        return t->Valor(QStringLiteral("SELECT COUNT(*) FROM TesteReg")).toString() + QLatin1Char('|')
            + t->Valor(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho")).toString() + QLatin1Char('|')
            + t->Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE Codigo = 10 AND Importado = 0")).toString();
    };
    const QString antes = estado();
    {
        TAcompanhamento acompanhamento;
        QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, [&](int pos, int) {
            if (pos == 1)
                acompanhamento.PedirParada();
        });
        EXPECT_THROW(arm->IncorporarImportados(ids, 2, false, &acompanhamento), EParadaPedida);
    }
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 20 AND Importado = 0")), 0);

    const double contador = Contador();
    TAcompanhamento acompanhamento;
    arm->IncorporarImportados(ids, 2, false, &acompanhamento);
    // One copy made new: on a file, the counter moved by it alone.
    if (GetParam() == TServidorTeste::SQLite) {
        EXPECT_EQ(Contador(), contador + 1);
    }
    auto l = Ler(permanente->RegistroID);
    EXPECT_EQ(l->Nome, QStringLiteral("Substituto"));
    EXPECT_EQ(l->Filhos, TVetorFloat({7, 8}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteRegFilho WHERE Valor = 1")), 0);
    // The first of the repeated pair was copied, the second replaced that copy.
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Codigo = 20 AND Importado = 0")), 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE Codigo = 20 AND Importado = 0")).toString(),
              QStringLiteral("Repetido"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE Importado = 1")), 3);  // they stay

    // Filling blanks: the permanent copy (the repeated one's values, no Valor)
    // takes the first one's value.
    arm->IncorporarImportados({primeiro, repetido}, 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Valor FROM TesteReg WHERE Codigo = 20 AND Importado = 0")).toDouble(),
              3.0);
}

TEST_P(Armazenador, StorageOnAWorkerThreadUsesItsOwnConnection)
{
    EXIGIR_BANCO(t, motivo);
    QString erro;
    double id = 0;
    QThread *th = QThread::create([&] {
        try {
            auto conexao = t->NovaConexao();
            TDTeste outro(*conexao);
            auto r = Novo(3, QStringLiteral("thread"));
            id = outro.Salvar(*r);
        } catch (const TExcecao &e) {
            erro = e.Mensagem();
        }
    });
    th->start();
    th->wait();
    delete th;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(id, 2.0);
    EXPECT_EQ(Ler(id)->Nome, QStringLiteral("thread"));
}

TEST_P(Armazenador, TwoConnectionsSavingAtOnceNeverShareAnIdentifier)
{
    EXIGIR_BANCO(t, motivo);
    constexpr int porThread = 25;
    QStringList erros;
    QMutex trava;
    TVetorPersistenteID ids;
    auto trabalho = [&](int base) {
        try {
            auto conexao = t->NovaConexao();
            TDTeste outro(*conexao);
            for (int i = 0; i < porThread; ++i) {
                TBTeste r;
                r.Codigo = base + i;
                r.Filhos = {double(i)};
                const double id = outro.Salvar(r);
                QMutexLocker l(&trava);
                ids << id;
            }
        } catch (const TExcecao &e) {
            QMutexLocker l(&trava);
            erros << e.Mensagem();
        }
    };
    QThread *a = QThread::create(trabalho, 1000);
    QThread *b = QThread::create(trabalho, 2000);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), 2 * porThread);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM TesteReg")), 2 * porThread);
    EXPECT_EQ(Contador(), 1.0 + 2 * porThread);
}

TEST_P(Armazenador, SearchesByCriteriaLoadRecordsOrIdentifiers)
{
    EXIGIR_BANCO(t, motivo);
    const double a = Salvo(10, QStringLiteral("Alfa"));
    Salvo(20, QStringLiteral("Beta"));
    const double c = Salvo(10, QStringLiteral("Gama"));
    TBItemConsulta id;
    id.DadoID = 10010;  // RegistroID
    id.Mostrar = true;
    id.Ordem = 2;
    TBItemConsulta codigo;
    codigo.DadoID = 20100;  // Codigo
    codigo.Igual = QStringLiteral("10");
    const TCriterios criterios{id, codigo};
    EXPECT_EQ(arm->MontarPesquisa(criterios),
              QStringLiteral("SELECT RegistroID FROM TesteReg WHERE (Codigo = 10) ORDER BY RegistroID DESC"));
    EXPECT_EQ(arm->MontarPesquisaIdentificadores(criterios),
              QStringLiteral("SELECT RegistroID FROM TesteReg WHERE (Codigo = 10) ORDER BY RegistroID DESC"));
    EXPECT_EQ(arm->PesquisarIdentificadores(criterios), TVetorPersistenteID({c, a}));
    TListaRegistros achados = arm->Pesquisar(criterios);
    ASSERT_EQ(achados.size(), 2u);
    EXPECT_EQ(static_cast<TBTeste &>(*achados[0]).Nome, QStringLiteral("Gama"));
    EXPECT_EQ(static_cast<TBTeste &>(*achados[1]).Nome, QStringLiteral("Alfa"));

    // Nothing shown: no text, no records.
    EXPECT_TRUE(arm->MontarPesquisa({codigo}).isEmpty());
    EXPECT_TRUE(arm->Pesquisar({codigo}).empty());
    EXPECT_TRUE(arm->PesquisarIdentificadores({codigo}).isEmpty());
    // A bound that is no number fails the search as an access failure.
    TBItemConsulta ruim = codigo;
    ruim.Igual = QStringLiteral("dez");
    EXPECT_THROW(arm->Pesquisar({id, ruim}), EDFalhaAcesso);
}

TEST(ArmazenadorIdentificador, MissingCounterRowRaisesIdentifierFailure)
{
    QString motivo;
    QStringList ddl{QStringLiteral("CREATE TABLE Identificadores (RegistroID DOUBLE, UsuarioID DOUBLE, ImagemID DOUBLE)")};
    ddl << TDTeste::Ddl();
    auto t = TBancoTeste::Criar(TServidorTeste::SQLite, ddl, motivo);
    ASSERT_TRUE(t);
    TDTeste arm(t->Banco());
    TBTeste r;
    try {
        arm.Salvar(r);
        FAIL();
    } catch (const EDFalhaCriacaoIdentificador &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Falha na tentativa de criar identificador único"));
    }
    EXPECT_EQ(r.RegistroID, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Armazenador, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
