/*
 * Covers the series with 24 values a day and the rain record with two readings a day. The tests
 * fix which index each class takes, which date form its description shows, how blanks are filled
 * together with their status, and which marks and statistics apply. The classes look alike but
 * differ in index base and in the period they cover, so a change in one cannot simply be carried
 * to the others. The last part runs the shared description check over each kind through factories.
 */
#include "core/RegistrosHorarios.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "DescricaoTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>
#include "common/DatasTeste.h"


TEST(SeriesHorarias, IndicesDeHoraEDePosicao)
{
    // TBCotas24 and TBChuvas24 index by hour, 0 to 23, while TBVazoes24 below indexes by position,
    // 1 to 24. Hour 23 is thus 23 in the first two and 24 in the third, and an index taken from
    // one class to another needs a shift of one.
    TBCotas24 c;
    c.SetCota(0, 5);
    c.SetCota(23, 6);
    EXPECT_EQ(c.GetCota(0), 5);
    EXPECT_EQ(c.GetCota(23), 6);
    EXPECT_THROW(c.GetCota(24), ERangeError);
    EXPECT_THROW(c.SetCotaStatus(-1, 1), ERangeError);
    EXPECT_EQ(c.GetNumValores(), 24);

    TBVazoes24 v;
    v.SetVazao(24, 9.5);  // hour 23
    EXPECT_EQ(v.GetVazao(24), 9.5);
    EXPECT_THROW(v.GetVazao(0), ERangeError);
    EXPECT_THROW(v.SetVazao(25, 1), ERangeError);
    EXPECT_EQ(v.GetNumValores(), 24);

    TBChuvas24 ch;
    EXPECT_EQ(ch.GetChuva(0), NULO_REAL);
    EXPECT_THROW(ch.GetChuvaStatus(24), ERangeError);
    EXPECT_EQ(ch.GetNumValores(), 24);
}

TEST(TBChuvas2, DuasLeiturasPorDia)
{
    TBChuvas2 c;
    // A new record already has its two reading hours, 07:00 and 17:00, while its values start null
    // with status 0.
    EXPECT_EQ(c.Hora1, QTimeParaHora(QTime(7, 0)));
    EXPECT_EQ(c.Hora2, QTimeParaHora(QTime(17, 0)));
    // The count is the 31 days, not the 62 readings held.
    EXPECT_EQ(c.GetNumValores(), 31);
    for (int l = 1; l <= 2; ++l)
        for (int d = 1; d <= 31; ++d) {
            EXPECT_EQ(c.GetChuva(l, d), NULO_REAL);
            EXPECT_EQ(c.GetChuvaStatus(l, d), 0);
        }
    c.SetChuva(1, 5, 1.5);
    c.SetChuva(2, 5, 2.5);
    EXPECT_EQ(c.GetChuva(1, 5), 1.5);
    EXPECT_EQ(c.GetChuva(2, 5), 2.5);
    EXPECT_EQ(c.GetChuva(3, 5), 2.5);  // any other reading is the second
    EXPECT_EQ(c.GetChuva(0, 5), 2.5);
    // Only the day is checked against limits: readings 0 and 3 were accepted above, but day 32, or
    // 0 below, throws.
    EXPECT_THROW(c.GetChuva(1, 32), ERangeError);
    EXPECT_THROW(c.SetChuvaStatus(2, 0, 1), ERangeError);
}

TEST(SeriesHorarias, Descricoes)
{
    const TLocaleGuardado locale;
    TBVazoes24 v;
    v.EstacaoCodigo = 12345678;
    v.Data = Dia(2, 3, 2004);
    v.Hora = QTimeParaHora(QTime(7, 0));  // never shown
    // A record whose Importado was never set reads "Novo".
    EXPECT_EQ(v.Descricao(), "12345678, 02/03/2004, Novo");
    TBCotas24 c;
    c.EstacaoCodigo = 12345678;
    c.Importado = AREA_TEMPORARIO;  // no temporary mark
    EXPECT_EQ(c.Descricao(), "12345678, -");
    c.Data = Dia(31, 12, 2010);
    c.Importado = AREA_IMPORTADO;
    c.Removido = REMOVIDO_SIM;
    // With both marks present, the origin comes before the removal.
    EXPECT_EQ(c.Descricao(), "12345678, 31/12/2010, Importado, Removido");
    TBChuvas24 h;
    h.EstacaoCodigo = 2345678;
    h.Data = Dia(1, 1, 2000);
    h.Importado = AREA_PERMANENTE;
    EXPECT_EQ(h.Descricao(), "02345678, 01/01/2000");
    TBChuvas2 d;
    d.EstacaoCodigo = 2345678;
    d.Data = Dia(1, 6, 1995);
    // The two-reading record covers a month, so its description leaves out the day.
    EXPECT_EQ(d.Descricao(), "02345678, 06/1995, Novo");
}

TEST(SeriesHorarias, PreencherComStatusQuatro)
{
    TBCotas24 p, i;
    // Hour 0 gets a status but no value; the dry-gauge status is the one that passes alone, so the
    // target must end with it. Hour 23 has both, and they pass together.
    i.SetCotaStatus(0, STATUS_REGUA_SECA);
    i.SetCota(23, 120);
    i.SetCotaStatus(23, STATUS_ESTIMADO);
    i.HoraMaxima = 23;
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.GetCotaStatus(0), STATUS_REGUA_SECA);
    EXPECT_EQ(p.GetCota(23), 120);
    EXPECT_EQ(p.GetCotaStatus(23), STATUS_ESTIMADO);
    EXPECT_EQ(p.HoraMaxima, 23);
    EXPECT_FALSE(p.PreencherBrancos(i));

    TBVazoes24 pv, iv;
    iv.SetVazao(1, 3.0);
    // The annual mean follows the same rule: its status passes although the mean itself is null.
    iv.MediaAnualStatus = STATUS_REGUA_SECA;
    EXPECT_TRUE(pv.PreencherBrancos(iv));
    EXPECT_EQ(pv.GetVazao(1), 3.0);
    EXPECT_EQ(pv.MediaAnualStatus, STATUS_REGUA_SECA);

    TBChuvas24 pc, ic;
    ic.Total = 12.5;
    ic.TotalStatus = STATUS_REAL;
    EXPECT_TRUE(pc.PreencherBrancos(ic));
    EXPECT_EQ(pc.Total, 12.5);
    EXPECT_EQ(pc.TotalStatus, STATUS_REAL);
}

TEST(TBChuvas2Preencher, PrimeirasESegundasLeituras)
{
    TBChuvas2 p, i;
    // Cleared on purpose: a new record starts at 17:00, so Hora2 would not be blank and the fill
    // could not be seen.
    p.Hora2 = NULO_DATA;
    i.SetChuva(1, 31, 4.0);
    // Accumulated rain has the "$" mark of status 4, so it too passes without a value.
    i.SetChuvaStatus(2, 1, STATUS_ACUMULADO);
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.GetChuva(1, 31), 4.0);
    // The readings are filled apart: day 31 received its first one, and the second stays null.
    EXPECT_EQ(p.GetChuva(2, 31), NULO_REAL);
    EXPECT_EQ(p.GetChuvaStatus(2, 1), STATUS_ACUMULADO);
    EXPECT_EQ(p.Hora2, QTimeParaHora(QTime(17, 0)));
}

TEST(SeriesHorarias, MarcasEEstatisticas)
{
    EXPECT_EQ(TBCotas24().SimboloStatus(STATUS_RIO_SECO), "@");
    EXPECT_EQ(TBChuvas24().SimboloStatus(STATUS_ACUMULADO), "$");
    EXPECT_EQ(TBChuvas2().SimboloStatus(STATUS_ACUMULADO), "$");
    EXPECT_EQ(TBChuvas2().SimboloStatus(STATUS_REGUA_SUBMERSA), "");
    // Binding to a const reference keeps the temporary alive to the end of the test, and the calls
    // go through the base class.
    const TBMedicaoDiaria &v = TBVazoes24();
    EXPECT_EQ(v.SimboloStatus(STATUS_REGUA_SECA), "#");
    EXPECT_EQ(v.SimboloStatus(STATUS_RIO_SECO), "");
    // Each flag starts at the opposite of what is expected, so the test fails if the call leaves
    // one unwritten.
    bool mx = false, mn = false, md = false, tt = true, nd = true;
    v.EstatisticasAplicaveis(mx, mn, md, tt, nd);
    EXPECT_TRUE(mx && mn && md);
    EXPECT_FALSE(tt || nd);
    EXPECT_EQ(TBVazoes24().TipoRegistro(), tregVazoes24);
    EXPECT_EQ(TBChuvas2().TipoRegistro(), tregChuvas2);
}

// ---- Captions of every hourly and two-reading kind --------------------------------------------

using CasoDescricaoHoraria = CasoMarcasDescricao;

class DescricaoHorariaTest : public ::testing::TestWithParam<CasoDescricaoHoraria> {};

TEST_P(DescricaoHorariaTest, SemHoraESemMarcaTemporaria)
{
    const TLocaleGuardado locale;
    const auto &c = GetParam();
    auto r = c.criar();
    const QString base = QString::fromUtf8(c.base);
    VerificarMarcasDescricao(*r, base);
}

template <typename T>
std::function<std::unique_ptr<TBRegistro>()> ComData(double data)
{
    // The date is captured by value because the factory runs long after ComData has returned. Each
    // call builds a new record, which the caller owns; the rows can be copied since they hold the
    // factory and not the unique_ptr.
    return [data] {
        auto r = std::make_unique<T>();
        r->EstacaoCodigo = 12345678;
        r->Data = data;
        return r;
    };
}

// The same day, 2 March 2004, reads 02/03/2004 in the 24-hour kinds and 03/2004 in TBChuvas2; a
// null date becomes a dash.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DescricaoHorariaTest,
    ::testing::Values(
        CasoDescricaoHoraria{"Cotas24", ComData<TBCotas24>(Dia(2, 3, 2004)), "12345678, 02/03/2004"},
        CasoDescricaoHoraria{"Vazoes24", ComData<TBVazoes24>(Dia(2, 3, 2004)), "12345678, 02/03/2004"},
        CasoDescricaoHoraria{"Chuvas24", ComData<TBChuvas24>(Dia(2, 3, 2004)), "12345678, 02/03/2004"},
        CasoDescricaoHoraria{"Chuvas2", ComData<TBChuvas2>(Dia(2, 3, 2004)), "12345678, 03/2004"},
        CasoDescricaoHoraria{"Chuvas2SemData", ComData<TBChuvas2>(NULO_DATA), "12345678, -"}),
    [](const auto &info) { return std::string(info.param.nome); });
