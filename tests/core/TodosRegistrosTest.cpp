// Invariants that hold for every record class.
#include "core/CurvaDescarga.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>

namespace {
using Fabrica = std::function<std::unique_ptr<TBRegistro>()>;

// Makes a factory instead of an object, because each test needs its own new record and one of them
// needs two of the same class. The record is owned, and later destroyed, through the base type.
template <typename T>
Fabrica F()
{
    return [] { return std::unique_ptr<TBRegistro>(new T); };
}

struct CasoClasse {
    // Serves both as the TipoRegistro expected from the new record and as the suffix of the test
    // name, so it must not repeat in the table.
    int tipo;
    Fabrica criar;
    bool subLinha;  // descriptive-sheet sub-row: base fields 0, empty caption
};

// Each row runs through all the TEST_P cases below; a new record class is covered only once it has
// a row here.
const CasoClasse CLASSES[] = {
    {tregBacia, F<TBBacia>(), false},
    {tregSubBacia, F<TBSubBacia>(), false},
    {tregRio, F<TBRio>(), false},
    {tregEstado, F<TBEstado>(), false},
    {tregMunicipio, F<TBMunicipio>(), false},
    {tregEntidade, F<TBEntidade>(), false},
    {tregEstacao, F<TBEstacao>(), false},
    {tregPlanTrab, F<TBPlanTrab>(), false},
    {tregCotas, F<TBCotas>(), false},
    {tregCotasDuplas, F<TBCotasDuplas>(), false},
    {tregCotas24, F<TBCotas24>(), false},
    {tregVazoes, F<TBVazoes>(), false},
    {tregChuvas, F<TBChuvas>(), false},
    {tregChuvas2, F<TBChuvas2>(), false},
    {tregChuvas24, F<TBChuvas24>(), false},
    {tregClima, F<TBClima>(), false},
    {tregQualAgua, F<TBQualAgua>(), false},
    {tregResumoDescarga, F<TBResumoDescarga>(), false},
    {tregMedDescADCP, F<TBMedDescADCP>(), false},
    {tregMedDescMolinete, F<TBMedDescMolinete>(), false},
    {tregSedimentos, F<TBSedimentos>(), false},
    {tregGranulometria, F<TBGranulometria>(), false},
    {tregCurvaDescarga, F<TBCurvaDescarga>(), false},
    {tregPerfilTransversal, F<TBPerfilTransversal>(), false},
    {tregVazoes24, F<TBVazoes24>(), false},
    {tregMetodoObtencao, F<TBMetodoObtencao>(), false},
    {tregModeloEquipamento, F<TBModeloEquipamento>(), false},
    {tregObservador, F<TBObservador>(), false},
    {tregTipoMonitoramento, F<TBTipoMonitoramento>(), false},
    {tregTipoFormaTransmissao, F<TBTipoFormaTransmissao>(), false},
    {tregTipoMarca, F<TBTipoMarca>(), false},
    {tregTipoEquipamento, F<TBTipoEquipamento>(), false},
    {tregFichaDescritiva, F<TBFichaDescritiva>(), false},
    {tregFichaMonitoramento, F<TBfichamonitoramento>(), true},
    {tregFichaEquipamento, F<TBfichaEquipamento>(), true},
    {tregFichaReferenciaNivel, F<TBfichaReferenciaNivel>(), true},
    {tregFichaSecaoMedicao, F<TBfichaSecaoMedicao>(), true},
};
} // namespace

// GoogleTest builds a new fixture for each combination of test and table row, so m_locale is
// constructed before the test body and destroyed after it.
class TodosRegistrosTest : public ::testing::TestWithParam<CasoClasse> {
private:
    TLocaleGuardado m_locale;
};

TEST_P(TodosRegistrosTest, NovoRegistro)
{
    const auto &c = GetParam();
    auto r = c.criar();
    EXPECT_EQ(r->TipoRegistro(), c.tipo);
    EXPECT_EQ(r->RegistroID, 0);
    EXPECT_EQ(r->Temporario, 0);
    EXPECT_EQ(r->Removido, 0);
    EXPECT_EQ(r->ImportadoRepetido, 0);
    // The two groups start in different areas: a sub-row is permanent from the start and has no
    // caption, while any other record starts as new and its caption says so.
    if (c.subLinha) {
        EXPECT_EQ(r->Importado, AREA_PERMANENTE);
        EXPECT_EQ(r->Descricao(), "");
    } else {
        EXPECT_EQ(r->Importado, AREA_NOVO);
        EXPECT_TRUE(r->Descricao().endsWith(", Novo")) << qPrintable(r->Descricao());
        EXPECT_FALSE(NomeTipoRegistro(c.tipo).isEmpty());
    }
    // The cast gives null for classes that do not derive from TBMedicao, and these skip the
    // station and level checks.
    if (auto *m = dynamic_cast<TBMedicao *>(r.get())) {
        EXPECT_EQ(m->EstacaoCodigo, NULO_INT);
        EXPECT_EQ(m->NivelConsistencia, NIVEL_BRUTO);
    }
}

TEST_P(TodosRegistrosTest, PreencherDeRegistroNovoNaoMudaNada)
{
    const auto &c = GetParam();
    // Both records come straight from the factory, so the second has nothing to offer to the
    // blanks of the first.
    auto r = c.criar();
    auto outro = c.criar();
    const QString antes = r->Descricao();
    // A work plan always answers true so that a merged plan is stored again.
    EXPECT_EQ(r->PreencherBrancos(*outro), c.tipo == tregPlanTrab);
    EXPECT_EQ(r->Descricao(), antes);
}

TEST_P(TodosRegistrosTest, PreencherDeOutraClasseNaoMudaNada)
{
    const auto &c = GetParam();
    auto r = c.criar();
    // A record of another class with its base and station fields set.
    std::unique_ptr<TBRegistro> outro;
    // The source must differ in class from the record under test, so TBQualAgua serves for all
    // rows but its own, where TBSedimentos takes its place.
    if (c.tipo == tregQualAgua)
        outro = std::make_unique<TBSedimentos>();
    else
        outro = std::make_unique<TBQualAgua>();
    // This cast is unchecked, so whatever class is chosen above must derive from TBMedicao.
    static_cast<TBMedicao &>(*outro).EstacaoCodigo = 12345678;
    const QString antes = r->Descricao();
    // Unlike the previous test, there is no exception for tregPlanTrab: a source of the wrong
    // class gives false even there.
    EXPECT_FALSE(r->PreencherBrancos(*outro));
    EXPECT_EQ(r->Descricao(), antes);
}

INSTANTIATE_TEST_SUITE_P(Tabela, TodosRegistrosTest, ::testing::ValuesIn(CLASSES),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique, hence the number and not the
                             // caption.
                             return "Tipo" + std::to_string(info.param.tipo);
                         });
