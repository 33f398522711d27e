// Inventory storage beyond the common round trip: the factory, observers found
// by CPF, the station listing view, the station-name lookup of the work-plan
// editor, the lines of a work plan and the states a river crosses.
#include "BancoCompletoTeste.h"

#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DConsulta.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "data/DPlanTrab.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {

// Each TEST_P runs once per server value, on the database SetUp creates for it. The helpers save
// small records through the same storage classes the program uses, so the tests cover the real
// write path as well as the queries. They dereference t without a check, which is why
// EXIGIR_BANCO(t, motivo) has to come first in each test body.
class Inventario : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
    }
    // Makes a new storage object on each call, owned by the caller. The factory returns null for a
    // kind it does not build, and the callers here use the result unchecked, so pass only kinds it
    // knows.
    std::unique_ptr<TDRegistro> Arm(TTipoRegistro tipo) { return t->Banco().CriarArmazenador(tipo); }
    // The default argument is evaluated where Contar is called, so origem describes the calling
    // test; it is handed on instead of being taken again here, which would describe this helper.
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }
    int Linhas(const QString &sql)
    {
        TDConsulta q(t->Banco());
        q.Abrir(sql);
        return q.NumRegistros();
    }

    // Returns the identifier Salvar gives. The river, municipality and state codes are stored as
    // given, with no need for such a record to exist: tests rely on that to list stations whose
    // catalogue entry is absent. NULO_INT leaves a reference empty.
    double Estacao(int tipo, int codigo, const QString &nome, int rio, int municipio, int estado, int area = AREA_PERMANENTE)
    {
        TBEstacao e;
        e.Importado = area;
        e.TipoEstacao = tipo;
        e.Codigo = codigo;
        e.Nome = nome;
        e.RioCodigo = rio;
        e.MunicipioCodigo = municipio;
        e.EstadoCodigo = estado;
        return Arm(tregEstacao)->Salvar(e);
    }
    // With AREA_IMPORTADO the river exists in its table but outside the permanent area, the case
    // in which the listings must leave its name empty.
    void Rio(int codigo, const QString &nome, int area = AREA_PERMANENTE)
    {
        TBRio r;
        r.Importado = area;
        r.Codigo = codigo;
        r.Nome = nome;
        Arm(tregRio)->Salvar(r);
    }
    // Permanent area only; a test that needs an imported municipality fills a TBMunicipio itself.
    void Municipio(int codigo, const QString &nome)
    {
        TBMunicipio m;
        m.Importado = AREA_PERMANENTE;
        m.Codigo = codigo;
        m.Nome = nome;
        Arm(tregMunicipio)->Salvar(m);
    }
    void Estado(int codigo, const QString &sigla, int area = AREA_PERMANENTE)
    {
        TBEstado e;
        e.Importado = area;
        e.Codigo = codigo;
        e.Sigla = sigla;
        Arm(tregEstado)->Salvar(e);
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

} // namespace

TEST(FabricaInventario, EveryInventoryKindHasItsStorage)
{
    TDBanco banco;  // unconnected: the factory needs no connection
    // The names are compared case and all, so the mix of "Bacia" and "metodoobtencao" is part of
    // what is checked.
    const std::vector<std::pair<TTipoRegistro, const char *>> tipos{
        {tregBacia, "Bacia"}, {tregSubBacia, "SubBacia"}, {tregRio, "Rio"}, {tregEstado, "Estado"},
        {tregMunicipio, "Municipio"}, {tregEntidade, "Entidade"}, {tregEstacao, "Estacao"},
        {tregPlanTrab, "PlanTrab"}, {tregMetodoObtencao, "metodoobtencao"},
        {tregModeloEquipamento, "modeloequipamento"}, {tregObservador, "observador"},
        {tregTipoMonitoramento, "tipomonitoramento"}, {tregTipoFormaTransmissao, "TipoFormaTransmissao"},
        {tregTipoMarca, "TipoMarca"}, {tregTipoEquipamento, "TipoEquipamento"},
        {tregFichaDescritiva, "fichadescritiva"}, {tregFichaMonitoramento, "fichamonitoramento"},
        {tregFichaEquipamento, "fichaequipamento"}, {tregFichaReferenciaNivel, "fichareferencianivel"}};
    for (const auto &[tipo, tabela] : tipos) {
        auto arm = banco.CriarArmazenador(tipo);
        // Stops here on null, since the next lines dereference the storage.
        ASSERT_NE(arm, nullptr) << tabela;
        EXPECT_EQ(arm->TabelaPrincipal(), QLatin1String(tabela));
        // Asks the new record for its own kind, which catches a factory branch that pairs the
        // right table with the wrong record class.
        EXPECT_EQ(arm->NovoRegistro()->TipoRegistro(), tipo) << tabela;
    }
    // Null, not an exception, is the factory's answer for a kind it does not create.
    EXPECT_EQ(banco.CriarArmazenador(tregFichaSecaoMedicao), nullptr) << "created directly";
    EXPECT_NE(banco.CriarArmazenadorImagem(), nullptr);
    // These kinds search through a view that adds names from other tables, while TabelaPrincipal
    // stays the table that is written.
    EXPECT_EQ(banco.CriarArmazenador(tregEstacao)->FontePesquisa(), QStringLiteral("vwEstacoes"));
    EXPECT_EQ(banco.CriarArmazenador(tregObservador)->FontePesquisa(), QStringLiteral("vwObservador"));
    EXPECT_EQ(banco.CriarArmazenador(tregFichaDescritiva)->FontePesquisa(), QStringLiteral("vwFichaDescritiva"));
}

// Compares the query text itself, so the order of the conditions and their spacing count. No
// connection is opened; only the kind of database is set.
TEST(TextosRepetidos, CatalogueQueryHasTheSpecifiedConditions)
{
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    auto arm = banco.CriarArmazenador(tregBacia);
    TBBacia b;
    // The record's own identifier goes into RegistroID <> 12, so a saved record is not reported as
    // a repeat of itself. The apostrophe in the name must come out doubled, or it would end the
    // SQL literal early.
    b.RegistroID = 12;
    b.Codigo = 5;
    b.Nome = QStringLiteral("Paraná d'Oeste");
    EXPECT_EQ(arm->TextoRepetidos(b, true),
              QStringLiteral("SELECT RegistroID FROM Bacia WHERE (RegistroID <> 12) AND (Importado = 0) AND "
                             "(Temporario = 0) AND (Removido = 0) AND (ImportadoRepetido = 0) AND (Codigo = 5) AND "
                             "(Nome = 'Paraná d''Oeste')"));
    auto marcas = banco.CriarArmazenador(tregTipoMarca);
    // Never saved, so its identifier is still 0 and the exclusion reads RegistroID <> 0.
    TBTipoMarca m;
    m.Codigo = 7;
    EXPECT_EQ(marcas->TextoRepetidos(m, false),
              QStringLiteral("SELECT RegistroID FROM TipoMarca WHERE (RegistroID <> 0) AND (Importado = 0) AND "
                             "(Temporario = 0) AND (Removido = 0) AND (Codigo = 7)"));
    auto monit = banco.CriarArmazenador(tregTipoMonitoramento);
    TBTipoMonitoramento tm;
    tm.Codigo = 1;
    // The unset Sigla has to become IS Null: in SQL a comparison with = against a null is never
    // true, so two records without a Sigla would not match.
    EXPECT_TRUE(monit->TextoRepetidos(tm, true).contains(QStringLiteral("(Sigla IS Null)")));
}

TEST_P(Inventario, ObserverIsFoundByItsElevenDigitCpf)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = Arm(tregObservador);
    TBObservador o;
    // Eleven digits do not fit in 32 bits (98765432100 is above 4294967295), but a double holds
    // them exactly, so comparing with == is sound.
    o.CodigoCPF = 98765432100.0;
    o.Nome = QStringLiteral("Maria");
    o.distanciaestacao = 5;
    o.leituristaObservador = 1;
    const double id = arm->Salvar(o);
    // A second observer, so that the lookup has to select by CPF and cannot pass by returning the
    // only row.
    TBObservador outro;
    outro.CodigoCPF = 11122233344.0;
    arm->Salvar(outro);

    auto achado = arm->CarregarPorChave(98765432100.0);
    const auto &a = static_cast<const TBObservador &>(*achado);
    EXPECT_EQ(a.RegistroID, id) << "the row's identifier, not the CPF";
    EXPECT_EQ(a.Nome, QStringLiteral("Maria"));
    EXPECT_EQ(a.CodigoCPF, 98765432100.0);
    EXPECT_EQ(a.distanciaestacao, 5);
    EXPECT_EQ(a.leituristaObservador, 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT leituristaObservador FROM Observador WHERE Nome = 'Maria'")).toString(),
              QStringLiteral("1"));
    // An unknown CPF raises; the caller does not get a null record to test for.
    EXPECT_THROW(arm->CarregarPorChave(12345678901.0), EDRegistroNaoEncontrado);
}

// A municipality held outside the permanent area leaves its name empty in the
// observers' listing; the observer is listed.
TEST_P(Inventario, ObserverListingShowsOnlyPermanentMunicipalityNamesAndEveryRow)
{
    EXIGIR_BANCO(t, motivo);
    TBMunicipio m;
    m.Importado = AREA_IMPORTADO;
    m.Codigo = 77;
    m.Nome = QStringLiteral("Importado");
    Arm(tregMunicipio)->Salvar(m);
    Municipio(78, QStringLiteral("Permanente"));
    auto arm = Arm(tregObservador);
    // One observer per case: 77 exists only as an imported record, 78 is permanent, 99 does not
    // exist. All three must be listed; a view that joined by inner join would list only the
    // second.
    TBObservador a, b, c;
    a.MunicipioCodigo = 77;
    b.MunicipioCodigo = 78;
    c.MunicipioCodigo = 99;  // no such municipality
    const double ida = arm->Salvar(a);
    arm->Salvar(b);
    arm->Salvar(c);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM vwObservador")), 3);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT nomemunicipio FROM vwObservador WHERE municipiocodigo = 78")).toString(),
              QStringLiteral("Permanente"));
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT nomemunicipio FROM vwObservador WHERE municipiocodigo = 77")).isNull());
    EXPECT_NO_THROW(arm->Carregar(ida)) << "it still loads through the table";
}

TEST_P(Inventario, StationListingJoinsOnlyPermanentCatalogues)
{
    EXIGIR_BANCO(t, motivo);
    Rio(10, QStringLiteral("Permanente"));
    Rio(11, QStringLiteral("Importado"), AREA_IMPORTADO);
    Estacao(1, 100, QStringLiteral("A"), 10, NULO_INT, NULO_INT);
    Estacao(1, 101, QStringLiteral("B"), 11, NULO_INT, NULO_INT);
    // River 12 is never saved, so this station tests a missing river beside the imported one of
    // station 101. The area condition must belong to the join: applied to the joined rows, it
    // would drop both stations and the count would be 1.
    Estacao(1, 102, QStringLiteral("C"), 12, NULO_INT, NULO_INT);
    // The station on the imported-only river is listed, the river's name empty.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes")), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes WHERE Codigo = 101")), 1);
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT NomeRio FROM vwEstacoes WHERE Codigo = 101")).isNull());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT NomeRio FROM vwEstacoes WHERE Codigo = 100")).toString(),
              QStringLiteral("Permanente"));
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT NomeRio FROM vwEstacoes WHERE Codigo = 102")).isNull());
}

TEST_P(Inventario, StationNamesComeWithRiverMunicipalityAndState)
{
    EXIGIR_BANCO(t, motivo);
    Rio(10, QStringLiteral("Rio Doce"));
    Rio(11, QStringLiteral("Só importado"), AREA_IMPORTADO);
    Municipio(500, QStringLiteral("Governador Valadares"));
    Estado(31, QStringLiteral("MG"));
    Estacao(1, 56000000, QStringLiteral("Fluviométrica"), 10, 500, 31);
    Estacao(2, 56000000, QStringLiteral("Pluviométrica"), 11, NULO_INT, 31);
    // An imported station is left out of the lookup although its code is asked for; code 1 belongs
    // to no station at all. Neither leaves an empty entry in the result.
    Estacao(1, 56000001, QStringLiteral("Importada"), 10, 500, 31, AREA_IMPORTADO);

    auto arm = Arm(tregPlanTrab);
    const TNomesEstacoes n = LerNomesEstacoes(*arm, {56000000, 56000001, 1});
    ASSERT_EQ(n.Codigos.size(), 2) << "a code of two stations gives two entries; others none";
    EXPECT_EQ(n.Codigos, (TVetorInt{56000000, 56000000}));
    // The lists of the result run in parallel: one index serves for name, river, municipality and
    // state. Both entries have the same code and their order is not assumed, so each is found by
    // its name.
    const int f = n.Nomes.indexOf(QStringLiteral("Fluviométrica"));
    const int p = n.Nomes.indexOf(QStringLiteral("Pluviométrica"));
    // indexOf gives -1 when the name is missing, and at(-1) would be out of range.
    ASSERT_GE(f, 0);
    ASSERT_GE(p, 0);
    EXPECT_EQ(n.NomesRios.at(f), QStringLiteral("Rio Doce"));
    EXPECT_EQ(n.NomesMunicipios.at(f), QStringLiteral("Governador Valadares"));
    EXPECT_EQ(n.SiglasEstados.at(f), QStringLiteral("MG"));
    EXPECT_EQ(n.NomesRios.at(p), QString()) << "its river is only an imported record";
    EXPECT_EQ(n.NomesMunicipios.at(p), QString()) << "no municipality";
    EXPECT_EQ(n.SiglasEstados.at(p), QStringLiteral("MG"));

    EXPECT_TRUE(LerNomesEstacoes(*arm, {}).Codigos.isEmpty());
}

TEST_P(Inventario, StationNamesOfMoreCodesThanOneChunk)
{
    EXIGIR_BANCO(t, motivo);
    Rio(10, QStringLiteral("R"));
    TVetorInt codigos;
    for (int i = 0; i < 160; ++i) {
        Estacao(1, 1000 + i, QStringLiteral("E%1").arg(i), 10, NULO_INT, NULO_INT);
        codigos << 1000 + i;
    }
    const TNomesEstacoes n = LerNomesEstacoes(*Arm(tregPlanTrab), codigos);
    ASSERT_EQ(n.Codigos.size(), 160);
    for (int i = 0; i < n.Codigos.size(); ++i) {
        // The expected name is worked out from the code of the entry, not from its position: code
        // 1007 must carry "E7". The result may therefore come in any order, but names and codes
        // must stay paired across chunks.
        EXPECT_EQ(n.Nomes.at(i), QStringLiteral("E%1").arg(n.Codigos.at(i) - 1000));
        EXPECT_EQ(n.NomesRios.at(i), QStringLiteral("R"));
    }
}

TEST_P(Inventario, WorkPlanLinesFollowThePlanOrderAndArea)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = Arm(tregPlanTrab);
    TBPlanTrab p;
    p.Ano = 2024;
    for (int i = 1; i <= 3; ++i) {
        TBPlanTrabPonto l;
        l.Roteiro = i;
        l.CodigoFLU = 100 + i;
        p.AdicionarPonto(l);
    }
    const double id = arm->Salvar(p);
    auto lido = arm->Carregar(id);
    auto &l = static_cast<TBPlanTrab &>(*lido);
    QList<TBPlanTrabPonto> pontos;
    l.CopiarPontos(pontos);
    std::reverse(pontos.begin(), pontos.end());
    pontos.removeLast();
    l.DefinirPontos(pontos);
    l.Removido = REMOVIDO_SIM;
    arm->Salvar(l);
    // Two rows, not five: saving again replaces the plan's lines instead of adding to them.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PlanTrabPonto")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PlanTrabPonto WHERE Removido = 1")), 2)
        << "a plan in the bin writes its lines removed";
    auto relido = arm->Carregar(id);
    const auto &r = static_cast<const TBPlanTrab &>(*relido);
    ASSERT_EQ(r.GetNumPontos(), 2);
    EXPECT_EQ(r.GetPonto(1).Roteiro + r.GetPonto(2).Roteiro, 5);
    arm->Eliminar({id});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PlanTrabPonto")), 0);
}

TEST_P(Inventario, RiverStatesAreReplacedOnSaveAndGoWithTheRiver)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = Arm(tregRio);
    TBRio r;
    r.Codigo = 1;
    r.SetEstado(1, 31);
    r.SetEstado(2, 29);
    const double id = arm->Salvar(r);
    // Cuts the list to its first state, 31; the second save must then delete the row of state 29,
    // not merely rewrite the first.
    r.SetNumEstados(1);
    arm->Salvar(r);
    auto l = arm->Carregar(id);
    EXPECT_EQ(static_cast<const TBRio &>(*l).Estados(), (TVetorInt{31}));
    arm->MarcarRemovido({id}, 1);
    // Contar reads the flag itself here, not a count: marking the river removed marks its state
    // row too, and emptying the bin then deletes it.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Removido FROM RioEstado0101")), 1);
    arm->EsvaziarLixeira();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM RioEstado0101")), 0);
}

TEST_P(Inventario, CataloguesWithTheSameCodeInDifferentTablesDoNotClash)
{
    EXIGIR_BANCO(t, motivo);
    TBBacia b;
    b.Importado = AREA_PERMANENTE;
    b.Codigo = 1;
    Arm(tregBacia)->Salvar(b);
    TBSubBacia s;
    s.Importado = AREA_IMPORTADO;
    s.Codigo = 1;
    // The basin with code 1 is permanent and the sub-basin imported, so a search beyond the
    // sub-basin's own table would find a repeat.
    EXPECT_EQ(Arm(tregSubBacia)->ClassificarRepetido(s), REPETIDO_NENHUM);
}

TEST_P(Inventario, ANameLongerThanItsColumnIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    TBTipoMarca m;
    // One character over the limit of 100, the smallest length that must fail.
    m.Nome = QStringLiteral("x").repeated(101);
    // Refused with the data dictionary's message before the database answers.
    try {
        Arm(tregTipoMarca)->Salvar(m);
        ADD_FAILURE() << "saved";
    } catch (const EDValorInvalido &e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("\" não pode exceder a 100 caracteres.")))
            << e.Mensagem().toStdString();
    }
    // The refused record keeps identifier 0, so it does not pass for a saved one.
    EXPECT_EQ(m.RegistroID, 0.0);
}

TEST_P(Inventario, ImportedRecordsAreMergedIntoThePermanentCopy)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = Arm(tregEntidade);
    TBEntidade p;
    p.Importado = AREA_PERMANENTE;
    p.Codigo = 9;
    p.Nome = QStringLiteral("Permanente");
    const double idp = arm->Salvar(p);
    TBEntidade i;
    i.Importado = AREA_IMPORTADO;
    i.Codigo = 9;
    i.Sigla = QStringLiteral("NOVA");
    i.Nome = QStringLiteral("Importada");
    const double idi = arm->Salvar(i);
    // Mode 1 only fills gaps: the permanent Sigla was empty and takes "NOVA", while its Nome
    // stays. Mode 2, below, overwrites the Nome as well. The imported record must survive the
    // first merge, as the second reads it again.
    arm->IncorporarImportados({idi}, 1);
    auto l = arm->Carregar(idp);
    EXPECT_EQ(static_cast<const TBEntidade &>(*l).Sigla, QStringLiteral("NOVA"));
    EXPECT_EQ(static_cast<const TBEntidade &>(*l).Nome, QStringLiteral("Permanente"));
    arm->IncorporarImportados({idi}, 2);
    EXPECT_EQ(static_cast<const TBEntidade &>(*arm->Carregar(idp)).Nome, QStringLiteral("Importada"));
}

TEST_P(Inventario, StationWritesWhetherItOperatesToday)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = Arm(tregEstacao);
    TBEstacao e;
    e.Codigo = 1;
    e.PeriodoPluviometroInicio = 30000;  // 1982, no end
    const double id = arm->Salvar(e);
    // The test never sets Operando; saving derives it from the periods. A start without an end
    // gives 1, and an end at day 40000, in 2009, gives 0.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Operando FROM Estacao")), 1);
    auto l = arm->Carregar(id);
    // A reference into the record l owns, so l has to outlive the save.
    auto &r = static_cast<TBEstacao &>(*l);
    r.PeriodoPluviometroFim = 40000;
    arm->Salvar(r);
    EXPECT_EQ(Contar(QStringLiteral("SELECT Operando FROM Estacao")), 0);
}

// Runs each TEST_P on both servers and puts the server's name in the test's name; the plain TEST
// cases above run once.
INSTANTIATE_TEST_SUITE_P(Servidores, Inventario,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
