/*
 * Checks TBSerieInfo, the record that identifies one data series: the values of a new object, the
 * field-by-field copy made by Copiar, and the caption built by Descricao. The caption test is a
 * table in which each row fills an object and gives the exact text expected, so a change in
 * wording, order or date format shows up there. Null fields matter throughout, as they decide
 * which parts the caption leaves out.
 */
#include "core/SerieInfo.h"

#include <QLocale>
#include <gtest/gtest.h>

#include "core/Datas.h"
#include "common/LocaleTeste.h"

namespace {
// Turns a calendar date into the double that the date fields hold, so the table rows below can be
// written as plain dates.
double dia(int a, int m, int d) { return QDateParaData(QDate(a, m, d)); }

class SerieInfoTest : public LocaleBrasil {};
} // namespace

TEST_F(SerieInfoTest, NovaTemTudoNulo)
{
    TBSerieInfo s;
    for (int v : {s.TipoRegistro, s.Pasta, s.EstacaoCodigo, s.NivelConsistencia, s.MediaDiaria,
                  s.TotalDiario, s.ParametroClima, s.ParametroQualAgua})
        EXPECT_EQ(v, NULO_INT);
    // A second loop is needed because a braced list must have a single element type: int above,
    // double here.
    for (double v : {s.Data, s.Inicio, s.Fim, s.CotaMinima, s.CotaMaxima}) {
        SCOPED_TRACE(v);
        // Exact comparison is right for a sentinel that is stored and not computed; a NaN would
        // fail here, since it never equals itself.
        EXPECT_EQ(v, NULO_REAL);
    }
    // The null code and dates format as empty; the period separator stays.
    EXPECT_EQ(s.Descricao(), " ( - )");
}

TEST_F(SerieInfoTest, CopiarTodosOsCampos)
{
    // The dates 3, 4 and 5 and the stages 6.5 and 7.5 all differ, so a copy that crosses two of
    // them fails as well as one that skips a field.
    TBSerieInfo a;
    a.TipoRegistro = tregCurvaDescarga;
    a.Pasta = AREA_NOVO;
    a.EstacaoCodigo = 123;
    a.NivelConsistencia = NIVEL_CONSISTIDO;
    a.MediaDiaria = 1;
    a.TotalDiario = 0;
    a.ParametroClima = 10;
    a.ParametroQualAgua = 140090;
    a.Data = 3;
    a.Inicio = 4;
    a.Fim = 5;
    a.CotaMinima = 6.5;
    a.CotaMaxima = 7.5;
    TBSerieInfo b;
    b.Copiar(a);
    EXPECT_EQ(b.TipoRegistro, a.TipoRegistro);
    EXPECT_EQ(b.Pasta, a.Pasta);
    EXPECT_EQ(b.EstacaoCodigo, a.EstacaoCodigo);
    EXPECT_EQ(b.NivelConsistencia, a.NivelConsistencia);
    EXPECT_EQ(b.MediaDiaria, a.MediaDiaria);
    EXPECT_EQ(b.TotalDiario, a.TotalDiario);
    EXPECT_EQ(b.ParametroClima, a.ParametroClima);
    EXPECT_EQ(b.ParametroQualAgua, a.ParametroQualAgua);
    EXPECT_EQ(b.Data, a.Data);
    EXPECT_EQ(b.Inicio, a.Inicio);
    EXPECT_EQ(b.Fim, a.Fim);
    EXPECT_EQ(b.CotaMinima, a.CotaMinima);
    EXPECT_EQ(b.CotaMaxima, a.CotaMaxima);
}

TEST_F(SerieInfoTest, Descricao)
{
    struct Caso {
        int tipo, pasta, estacao, nivel, media, clima;
        double data, inicio, fim, cmin, cmax;
        const char *esperado;
    };
    const double N = NULO_REAL;
    const int n = NULO_INT;
    // The rows pin down these rules: the code is padded to eight digits (12 gives 00000012), the
    // permanent area adds no text, and tregChuvas24 shows full days where tregChuvas shows months.
    // The tregPerfilTransversal row shows Data and ignores its Inicio of 2001. Stages are rounded,
    // not cut: 10.4 gives 10 and 351.6 gives 352.
    const Caso casos[] = {
        {tregCotas, AREA_PERMANENTE, 58300001, NIVEL_BRUTO, 1, n, N, dia(1990, 1, 1), dia(1999, 12, 1), N, N,
         "58300001 (Bruto, Média Diária, 01/1990 - 12/1999)"},
        // Two-reading stage: no daily-mean part.
        {tregCotas, AREA_IMPORTADO, 1, NIVEL_CONSISTIDO, 0, n, N, dia(2001, 2, 1), dia(2001, 3, 1), N, N,
         "00000001 (Importado, Consistido, 02/2001 - 03/2001)"},
        {tregVazoes, AREA_NOVO, 12, n, 1, n, N, dia(2001, 2, 1), N, N, N,
         "00000012 (Novo, Média Diária, 02/2001 - )"},
        // Daily mean of a kind that has none is ignored.
        {tregChuvas, AREA_TEMPORARIO, 12, NIVEL_BRUTO, 1, n, N, dia(2001, 2, 1), dia(2002, 1, 1), N, N,
         "00000012 (Temporário, Bruto, 02/2001 - 01/2002)"},
        {tregChuvas24, AREA_PERMANENTE, 12, NIVEL_BRUTO, n, n, N, dia(2001, 2, 3), dia(2001, 2, 4), N, N,
         "00000012 (Bruto, 03/02/2001 - 04/02/2001)"},
        {tregPerfilTransversal, AREA_PERMANENTE, 7, NIVEL_BRUTO, n, n, dia(2005, 6, 7), dia(2001, 1, 1), N, N, N,
         "00000007 (Bruto, 07/06/2005)"},
        {tregCurvaDescarga, AREA_PERMANENTE, 7, NIVEL_CONSISTIDO, n, n, N, dia(2000, 1, 1), dia(2000, 12, 31), 10.4, 351.6,
         "00000007 (Consistido, 01/01/2000 - 31/12/2000, 10 - 352)"},
        {tregClima, AREA_PERMANENTE, 7, NIVEL_BRUTO, n, 11, N, dia(2000, 1, 1), dia(2000, 12, 1), N, N,
         "00000007 (Bruto, 01/2000 - 12/2000, Temperatura do Ar - Máxima (°C))"},
        // Unknown level code: no name, no separator.
        {tregQualAgua, AREA_PERMANENTE, 7, 9, n, n, N, dia(2000, 1, 5), dia(2000, 2, 6), N, N,
         "00000007 (05/01/2000 - 06/02/2000)"},
    };
    for (const Caso &c : casos) {
        // A new object per row keeps values from the previous row out; the fields not set here
        // stay null.
        TBSerieInfo s;
        s.TipoRegistro = c.tipo;
        s.Pasta = c.pasta;
        s.EstacaoCodigo = c.estacao;
        s.NivelConsistencia = c.nivel;
        s.MediaDiaria = c.media;
        s.ParametroClima = c.clima;
        s.Data = c.data;
        s.Inicio = c.inicio;
        s.Fim = c.fim;
        s.CotaMinima = c.cmin;
        s.CotaMaxima = c.cmax;
        EXPECT_EQ(s.Descricao(), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}
