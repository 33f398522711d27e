/*
 * Covers the supporting records: small lookup tables, the observer, and the station sheet with its
 * child rows. A table of factories checks the one-line description of each kind, and the other
 * tests check what PreencherBrancos copies and how the sheet stores its rows. For several classes
 * PreencherBrancos takes a chosen list of fields and not the whole record, so the tests also fill
 * fields that must not pass. It returns true only when something was filled, which is why a second
 * call with the same source returns false.
 */
#include "core/RegistrosApoio.h"
#include "core/Excecoes.h"
#include "DescricaoTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>

using CasoDescricaoApoio = CasoMarcasDescricao;

class DescricaoApoioTest : public ::testing::TestWithParam<CasoDescricaoApoio> {};

TEST_P(DescricaoApoioTest, PartesEMarcas)
{
    const TLocaleGuardado locale;
    const auto &c = GetParam();
    // The row holds a factory, so the record is made when the test runs and changes to it do not
    // reach other rows.
    auto r = c.criar();
    const QString base = QString::fromUtf8(c.base);
    VerificarMarcasDescricao(*r, base);
}

// The code comes first, padded to five digits in the lookup tables. A null code leaves its place
// empty but keeps the comma, as in ", Sem código". The function at the end turns nome into the
// test name, so each nome must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DescricaoApoioTest,
    ::testing::Values(
        CasoDescricaoApoio{"TipoMonitoramento", Com<TBTipoMonitoramento>([](auto &r) {
                               r.Codigo = 7;
                               r.Sigla = "TEL";
                               r.Nome = "Telemetria";
                           }),
                           "00007, TEL, Telemetria"},
        CasoDescricaoApoio{"MetodoObtencao", Com<TBMetodoObtencao>([](auto &r) {
                               r.Codigo = 12;
                               r.Nome = "GPS";
                           }),
                           "00012, GPS"},
        CasoDescricaoApoio{"ModeloEquipamento", Com<TBModeloEquipamento>([](auto &r) {
                               // MarcaCodigo is set although the expected text lacks it: only the
                               // model's own code and name are shown.
                               r.MarcaCodigo = 3;
                               r.Codigo = 99999;
                               r.Nome = "M1";
                           }),
                           "99999, M1"},
        CasoDescricaoApoio{"FormaTransmissao", Com<TBTipoFormaTransmissao>([](auto &r) {
                               r.Codigo = 1;
                               r.Nome = "Satélite";
                           }),
                           "00001, Satélite"},
        CasoDescricaoApoio{"Marca", Com<TBTipoMarca>([](auto &r) { r.Nome = "Sem código"; }),
                           ", Sem código"},
        CasoDescricaoApoio{"TipoEquipamento", Com<TBTipoEquipamento>([](auto &r) {
                               r.Codigo = 20;
                               r.Nome = "Régua";
                           }),
                           "00020, Régua"},
        CasoDescricaoApoio{"Observador", Com<TBObservador>([](auto &r) {
                               r.CodigoCPF = 12345678901.0;
                               r.Nome = "José";
                           }),
                           "12345678901, José"},
        CasoDescricaoApoio{"ObservadorCPFMaximo", Com<TBObservador>([](auto &r) {
                               // The greatest number of eleven digits must come out in full, with
                               // no exponent and no rounding.
                               r.CodigoCPF = 99999999999.0;
                               r.Nome = "Ana";
                           }),
                           "99999999999, Ana"},
        CasoDescricaoApoio{"ObservadorSemCPF",
                           Com<TBObservador>([](auto &r) { r.Nome = "José"; }),
                           ", José"},
        CasoDescricaoApoio{"Ficha", Com<TBFichaDescritiva>([](auto &r) {
                               // The sheet shows the station code without padding: seven digits
                               // stay seven, where item 20010 would make them eight.
                               r.estacaocodigo = 1234567;
                               r.estacaonome = "Ponte";
                           }),
                           "1234567, Ponte"},
        CasoDescricaoApoio{"FichaSemCodigo",
                           Com<TBFichaDescritiva>([](auto &r) { r.estacaonome = "Ponte"; }),
                           ", Ponte"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(SubLinhasDaFicha, RegistrosComBaseZeroEDescricaoVazia)
{
    std::unique_ptr<TBRegistro> regs[] = {
        std::make_unique<TBfichamonitoramento>(), std::make_unique<TBfichaEquipamento>(),
        std::make_unique<TBfichaReferenciaNivel>(), std::make_unique<TBfichaSecaoMedicao>()};
    // Paired with regs by position, so both arrays must keep the same order and length.
    const int tipos[] = {tregFichaMonitoramento, tregFichaEquipamento, tregFichaReferenciaNivel,
                         tregFichaSecaoMedicao};
    for (int k = 0; k < 4; ++k) {
        auto &r = regs[k];
        EXPECT_EQ(r->TipoRegistro(), tipos[k]);
        EXPECT_EQ(r->Importado, AREA_PERMANENTE);
        EXPECT_EQ(r->RegistroID, 0);
        EXPECT_EQ(r->Descricao(), "");
        // For these rows the description stays empty even with the imported and removed marks set,
        // so no mark may be appended to it.
        r->Importado = AREA_IMPORTADO;
        r->Removido = REMOVIDO_SIM;
        EXPECT_EQ(r->Descricao(), "");
    }
}

TEST(SubLinhasDaFicha, PreencherCamposListados)
{
    // The source sets three fields but only two pass; metodoobtencaocodigo must stay null in the
    // target. The equipment and level blocks below follow the same pattern with nserie and
    // descricao.
    TBfichamonitoramento m, mo;
    mo.responsavelcodigo = 1;
    mo.tipomonitoramentocodigo = 2;
    mo.metodoobtencaocodigo = 3;
    EXPECT_TRUE(m.PreencherBrancos(mo));
    EXPECT_EQ(m.responsavelcodigo, 1);
    EXPECT_EQ(m.tipomonitoramentocodigo, 2);
    EXPECT_EQ(m.metodoobtencaocodigo, NULO_INT);

    TBfichaEquipamento e, eo;
    eo.TipoMarcaCodigo = 4;
    eo.nserie = 55;
    EXPECT_TRUE(e.PreencherBrancos(eo));
    EXPECT_EQ(e.TipoMarcaCodigo, 4);
    EXPECT_EQ(e.nserie, NULO_REAL);

    TBfichaReferenciaNivel rn, rno;
    rno.fichadescritivacodigo = 8;
    rno.descricao = "RN1";
    EXPECT_TRUE(rn.PreencherBrancos(rno));
    EXPECT_EQ(rn.fichadescritivacodigo, 8);
    EXPECT_TRUE(rn.descricao.isEmpty());

    TBfichaSecaoMedicao s, so;
    // Same class, but both records are blank, so there is nothing to fill and the result is false.
    EXPECT_FALSE(s.PreencherBrancos(so));
    EXPECT_FALSE(s.PreencherBrancos(rno));  // another class
}

TEST(TBObservador, CPFDeOnzeDigitosSemPerda)
{
    TBObservador o, outro;
    // Eleven digits exceed a 32-bit integer, but a double holds whole numbers exactly up to 2^53,
    // so comparing with == is sound here.
    outro.CodigoCPF = 98765432100.0;
    outro.Nome = "Maria";
    outro.apelido = "Mari";
    EXPECT_EQ(o.leituristaObservador, 0);
    EXPECT_TRUE(o.PreencherBrancos(outro));
    EXPECT_EQ(o.CodigoCPF, 98765432100.0);
    EXPECT_EQ(o.Nome, "Maria");
    EXPECT_TRUE(o.apelido.isEmpty());
    // The target still lacks apelido, yet the result is false because that field is not among
    // those filled.
    EXPECT_FALSE(o.PreencherBrancos(outro));
}

TEST(TBFichaDescritiva, SubLinhasCrescemPorColuna)
{
    TBFichaDescritiva f;
    EXPECT_EQ(f.GetNumReferenciasNivel(), 0);
    // Indices start at 1, and each column grows by itself up to the index written. Writing Cota 3
    // makes places 1 and 2, which read 0, while the RN column stays empty and throws when read.
    f.SetReferenciaNivelCota(3, 120);
    EXPECT_EQ(f.GetReferenciaNivelCota(3), 120);
    EXPECT_EQ(f.GetReferenciaNivelCota(1), 0);
    EXPECT_EQ(f.GetNumReferenciasNivel(), 0);  // counted by FichaDescritivaCodigo
    EXPECT_THROW(f.GetReferenciaNivelRN(1), ERangeError);
    for (int i = 1; i <= 3; ++i)
        f.SetReferenciaNivelFichaDescritivaCodigo(i, 77);
    EXPECT_EQ(f.GetNumReferenciasNivel(), 3);
    f.SetReferenciaNivelDescricao(2, "RN-2");
    EXPECT_EQ(f.GetReferenciaNivelDescricao(2), "RN-2");
    EXPECT_EQ(f.GetReferenciaNivelDescricao(1), "");

    // The number of monitoring rows follows the TipoMonitoramentoCodigo column: a latitude at 2
    // leaves it at 0, and a type at 1 makes it 1, though the latitude at 2 can still be read.
    f.SetMonitoramentoLatitude(2, -15.5);
    EXPECT_EQ(f.GetNumMonitoramentos(), 0);
    f.SetMonitoramentoTipoMonitoramentoCodigo(1, 4);
    EXPECT_EQ(f.GetNumMonitoramentos(), 1);
    EXPECT_EQ(f.GetMonitoramentoLatitude(2), -15.5);
    EXPECT_THROW(f.GetMonitoramentoResponsavelCodigo(1), ERangeError);

    // Writing straight at 2 gives a count of 2, although place 1 was never written.
    f.SetEquipamentoTipoEquipamentoCodigo(2, 9);
    f.SetEquipamentoNSerie(2, 12345678901.0);
    EXPECT_EQ(f.GetNumEquipamentos(), 2);
    EXPECT_EQ(f.GetEquipamentoNSerie(2), 12345678901.0);

    f.SetSecaoMedicaoTipoTravessiaPredominanteCodigo(1, 7);
    EXPECT_EQ(f.GetSecaoMedicaoTipoTravessiaPredominanteCodigo(1), 7);
    EXPECT_EQ(f.GetNumSecoesMedicao(), 0);
    // As with the level references, the rows are counted by FichaDescritivaCodigo, not by the
    // column written before.
    f.SetSecaoMedicaoFichaDescritivaCodigo(1, 77);
    EXPECT_EQ(f.GetNumSecoesMedicao(), 1);
    EXPECT_THROW(f.GetSecaoMedicaoObservacao(1), ERangeError);
    // A write grows a column only for indices from 1 up; 0 throws.
    EXPECT_THROW(f.SetSecaoMedicaoFundo(0, 1), ERangeError);
}

// The source also has an accessibility text, a station code and a level row, and none of these may
// pass to the target.
TEST(TBFichaDescritiva, PreencherSoLocalizacaoENome)
{
    TBFichaDescritiva f, o;
    o.localizacao = "km 5";
    o.estacaonome = "Ponte";
    o.acessabilidade = "boa";
    o.estacaocodigo = 5;
    o.SetReferenciaNivelFichaDescritivaCodigo(1, 1);
    EXPECT_TRUE(f.PreencherBrancos(o));
    EXPECT_EQ(f.localizacao, "km 5");
    EXPECT_EQ(f.estacaonome, "Ponte");
    EXPECT_TRUE(f.acessabilidade.isEmpty());
    EXPECT_EQ(f.estacaocodigo, NULO_INT);
    EXPECT_EQ(f.GetNumReferenciasNivel(), 0);
    EXPECT_FALSE(f.PreencherBrancos(o));
}

// Unlike the sheet, a lookup table passes each field set here, Codigo, Nome and Sigla alike.
TEST(TabelasDeApoio, PreencherTodosOsCampos)
{
    TBTipoMonitoramento t, o;
    o.Codigo = 1;
    o.Nome = "N";
    o.Sigla = "S";
    EXPECT_TRUE(t.PreencherBrancos(o));
    EXPECT_EQ(t.Codigo, 1);
    EXPECT_EQ(t.Nome, "N");
    EXPECT_EQ(t.Sigla, "S");
    TBModeloEquipamento m, mo;
    mo.MarcaCodigo = 2;
    EXPECT_TRUE(m.PreencherBrancos(mo));
    EXPECT_EQ(m.MarcaCodigo, 2);
    EXPECT_FALSE(m.PreencherBrancos(mo));
    TBTipoMarca marca;
    EXPECT_FALSE(marca.PreencherBrancos(o));  // another class
}
