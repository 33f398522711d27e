// Values of single-precision columns: what a save stores is what a load gives
// back, so that a stored record and its imported copy compare as identical on
// every database kind, whatever the number of digits of the value.

#include "BancoEsquemaTeste.h"

#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"

#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

class ValoresSimples : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        if (t)
            arm = t->Banco().CriarArmazenador(tregResumoDescarga);
        DefinirUsuarioResponsavel(10, QString());
    }

    // A measurement whose single values have more digits than a single holds.
    static std::unique_ptr<TBResumoDescarga> Resumo(int area)
    {
        auto r = std::make_unique<TBResumoDescarga>();
        r->EstacaoCodigo = 58000001;
        r->NivelConsistencia = NIVEL_BRUTO;
        r->Importado = area;
        r->Data = CodificarData(14, 3, 2001);
        r->NumMedicao = 12;
        r->Cota = 150.5;
        r->Vazao = 1234.56789012;
        r->AreaMolhada = 80.5;
        r->Largura = 40.25;
        r->VelMedia = 1.0 / 3.0;
        r->Profundidade = 2.123456789;
        return r;
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
    std::unique_ptr<TDRegistro> arm;
};

TEST_P(ValoresSimples, LoadGivesBackWhatTheSaveStored)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    auto r = Resumo(AREA_PERMANENTE);
    arm->Salvar(*r);
    auto lido = arm->Carregar(r->RegistroID);
    auto &l = static_cast<TBResumoDescarga &>(*lido);
    EXPECT_EQ(l.VelMedia, ArredondarSimples(1.0 / 3.0));
    EXPECT_EQ(l.Vazao, ArredondarSimples(1234.56789012));
    // Saving the loaded record again changes nothing.
    arm->Salvar(l);
    auto outra = arm->Carregar(r->RegistroID);
    EXPECT_EQ(static_cast<TBResumoDescarga &>(*outra).VelMedia, l.VelMedia);
    EXPECT_EQ(static_cast<TBResumoDescarga &>(*outra).Profundidade, l.Profundidade);
}

TEST_P(ValoresSimples, LoadedImportedCopyIsIdenticalToThePermanentRecord)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    auto permanente = Resumo(AREA_PERMANENTE);
    arm->Salvar(*permanente);

    // A copy still in memory, with every digit.
    auto emMemoria = Resumo(AREA_IMPORTADO);
    EXPECT_EQ(arm->ClassificarRepetido(*emMemoria), REPETIDO_IDENTICO);

    // The same copy stored in the import area and loaded again.
    arm->Salvar(*emMemoria);
    auto carregado = arm->Carregar(emMemoria->RegistroID);
    EXPECT_EQ(arm->ClassificarRepetido(*carregado), REPETIDO_IDENTICO);

    // A real difference still shows.
    static_cast<TBResumoDescarga &>(*carregado).VelMedia = 0.34;
    EXPECT_EQ(arm->ClassificarRepetido(*carregado), REPETIDO_DIFERENTE);
}

// A value beyond single precision (finite as a double, infinite as a
// single) is refused by every save with the data dictionary's message of its
// column, and nothing of the record, nor of its batch, is stored; the largest
// single is stored.
TEST_P(ValoresSimples, BeyondSinglePrecisionIsRefusedWithTheDictionarysMessage)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    const TLocaleGuardado locale;
    const QString mensagem = QStringLiteral("O dado \"Vazão\" deve ser um valor numérico entre 0 e 999999,9.");
    const auto contar = [&] { return t->Valor(QStringLiteral("SELECT COUNT(*) FROM ResumoDescarga")).toInt(); };
    for (const double v : {1e39, -1e39, 3.5e38}) {
        SCOPED_TRACE(v);
        auto r = Resumo(AREA_PERMANENTE);
        r->Vazao = v;
        try {
            arm->Salvar(*r);
            ADD_FAILURE() << "saved";
        } catch (const EDValorInvalido &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
        EXPECT_EQ(r->RegistroID, 0);
        EXPECT_EQ(contar(), 0);

        auto bom = Resumo(AREA_PERMANENTE);
        try {
            arm->SalvarVarios({bom.get(), r.get()});
            ADD_FAILURE() << "saved";
        } catch (const EDValorInvalido &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
        EXPECT_EQ(contar(), 0);
    }
    auto maior = Resumo(AREA_PERMANENTE);
    maior->Vazao = double(std::numeric_limits<float>::max());
    arm->Salvar(*maior);
    // The largest single-precision value is kept (a server may hand it back
    // through its shortest text, the same single-precision number).
    EXPECT_EQ(float(static_cast<TBResumoDescarga &>(*arm->Carregar(maior->RegistroID)).Vazao),
              std::numeric_limits<float>::max());
}

// The quick answer for short decimals is the full rounding's, bit for bit:
// on the figures readings and typed values give, on values a single does not
// hold as such (more digits, thirds, the single's own neighbours of a short
// decimal), at the edges of the range told at once, and on the null value.
TEST(SimplesDaColuna, SameBitsAsTheFullRounding)
{
    const auto mesmo = [](double v) {
        const double esperado = ArredondarSimples(v);
        const double obtido = SimplesDaColuna(v);
        return std::memcmp(&esperado, &obtido, sizeof esperado) == 0;
    };
    const double casos[] = {0.0, -0.0, 1.0, 123.45, -123.45, 0.1, -0.1, 1e-6, -1e-6, 9.99999e-7, 999999.0, 999999.5,
                            -999999.0, 1e6, 1000000.5, 123456.7, 12345.67, 0.000123, 1.0 / 3.0, 2.123456789,
                            1234.56789012, double(0.1f), double(123.45f), double(std::nextafter(123.45f, 200.0f)),
                            16777217.0, 3.4e38, 1e39, -1e39, NULO_REAL,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double v : casos)
        EXPECT_TRUE(mesmo(v)) << v;
    // Every decimal of up to 6 digits at each scale the quick answer tries,
    // sampled, and the doubles around them.
    int conferidos = 0;
    for (int k = 0; k <= 7; ++k) {
        const double p = std::pow(10.0, k);
        for (int m = -999999; m <= 999999; m += 7919) {
            const double d = m / p;
            for (const double v : {d, std::nextafter(d, 1e9), std::nextafter(d, -1e9)}) {
                ASSERT_TRUE(mesmo(v)) << v;
                ++conferidos;
            }
        }
    }
    EXPECT_GT(conferidos, 1000);
}

INSTANTIATE_TEST_SUITE_P(Servidores, ValoresSimples,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
