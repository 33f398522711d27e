// The ADCP measurement over a grid of texts: Q and M of each transect, the
// group means with their deviation and variation, blank rows, reading into
// the record with the "#" numbers and the discharge summaries.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/CalculoADCP.h"

namespace {

class CalculoADCP : public LocaleBrasil {
protected:
    static QList<QStringList> Grade(int linhas = LINHAS_ADCP)
    {
        QList<QStringList> g;
        for (int r = 1; r <= linhas; ++r) {
            QStringList l(COLUNAS_ADCP);
            l[0] = QString::number(r);
            g << l;
        }
        return g;
    }
    // Row r (from 1): level, QT, AQ.
    static void Transecto(QList<QStringList> &g, int r, const QString &nivel, const QString &qt, const QString &aq,
                          const QString &qm = QString())
    {
        g[r - 1][9] = nivel;
        g[r - 1][11] = qt;
        g[r - 1][12] = aq;
        g[r - 1][13] = qm;
    }
    static QString C(const QList<QStringList> &g, int r, int coluna) { return g[r - 1][coluna - 1]; }
};

TEST_F(CalculoADCP, VazaoTotalEMedida)
{
    QList<QStringList> g = Grade();
    Transecto(g, 1, "", "100,0", "2,5", "60,0");
    Transecto(g, 2, "", "100,0", "", "60,0");
    Transecto(g, 3, "", "10", "-10", "5");
    Transecto(g, 4, "", "x", "1", "");
    g[4][14] = "99,9";  // a stale Q of a row without QT
    CalcularMedicoesADCP(g);
    EXPECT_EQ(C(g, 1, 15), "102,5");
    EXPECT_EQ(C(g, 1, 21), "58,5");
    EXPECT_EQ(C(g, 2, 15), "");
    EXPECT_EQ(C(g, 2, 21), "");
    // Q = 0: no share.
    EXPECT_EQ(C(g, 3, 15), "0,0");
    EXPECT_EQ(C(g, 3, 21), "");
    EXPECT_EQ(C(g, 4, 15), "");
    EXPECT_EQ(C(g, 5, 15), "");
}

TEST_F(CalculoADCP, MediasPorGrupoDeNivel)
{
    QList<QStringList> g = Grade();
    Transecto(g, 1, "1,20", "100", "0");
    Transecto(g, 2, "1,20", "102", "0");
    Transecto(g, 3, "1,20", "104", "0");
    // "1,2" is another group (texts differ), of two rows: no mean.
    Transecto(g, 4, "1,2", "50", "0");
    Transecto(g, 5, "1,2", "52", "0");
    // A level that is not a number joins no group, nor ends one.
    Transecto(g, 6, "abc", "70", "0");
    Transecto(g, 7, "2,00", "0", "0");
    Transecto(g, 8, "2,00", "0", "0");
    Transecto(g, 9, "2,00", "0", "0");
    CalcularMedicoesADCP(g);
    EXPECT_EQ(C(g, 1, 16), "");
    EXPECT_EQ(C(g, 2, 16), "");
    EXPECT_EQ(C(g, 3, 16), "102,0");
    EXPECT_EQ(C(g, 3, 22), "2,0");
    EXPECT_EQ(C(g, 3, 23), "2,0");
    EXPECT_EQ(C(g, 2, 22), "");
    EXPECT_EQ(C(g, 5, 16), "");
    EXPECT_EQ(C(g, 5, 22), "");
    EXPECT_EQ(C(g, 6, 16), "");
    // A mean of 0: mean and deviation shown, no variation.
    EXPECT_EQ(C(g, 9, 16), "0,0");
    EXPECT_EQ(C(g, 9, 22), "0,0");
    EXPECT_EQ(C(g, 9, 23), "");
}

TEST_F(CalculoADCP, GradeMaiorQueCemLinhas)
{
    QList<QStringList> g = Grade(103);
    Transecto(g, 101, "3,00", "10", "1");
    Transecto(g, 102, "3,00", "12", "1");
    Transecto(g, 103, "3,00", "14", "1");
    CalcularMedicoesADCP(g);
    EXPECT_EQ(C(g, 103, 16), "13,0");
    EXPECT_EQ(UltimaLinhaPreenchidaADCP(g), 103);

    TBMedDescADCP r;
    TCamposADCP c;
    c.data = "10/05/2004";
    c.grade = g;
    LerCamposADCP(c, r);
    ASSERT_EQ(r.GetQtdMedicoes(), 3);
    EXPECT_EQ(r.GetMedicaoNum(3), 103);
    // Shown again, the grid grows to hold them.
    const QList<QStringList> mostrada = GradeDoRegistroADCP(r);
    ASSERT_EQ(mostrada.size(), LINHAS_ADCP);
    EXPECT_EQ(mostrada[2][0], "103");
    EXPECT_EQ(mostrada[2][11], "14,0");
    for (int n = 1; n <= 120; ++n) {
        r.SetQtdMedicoes(n);
        r.SetMedicaoNum(n, n);
    }
    EXPECT_EQ(GradeDoRegistroADCP(r).size(), 120);
}

TEST_F(CalculoADCP, LinhasVaziasELeituraComNumeros)
{
    QList<QStringList> g = Grade();
    EXPECT_TRUE(LinhaVaziaADCP(g[0]));
    EXPECT_EQ(UltimaLinhaPreenchidaADCP(g), 0);
    g[0][1] = "08:10";
    g[0][3] = "dados_000R.000";
    Transecto(g, 1, "1,20", "100,0", "2,5", "60,0");
    g[2][1] = "08:40";
    g[2][23] = "  ";
    Transecto(g, 3, "1,20", "104,0", "0,0");
    g[2][23] = "vento forte";
    g[1][23] = "   ";
    EXPECT_TRUE(LinhaVaziaADCP(g[1]));
    EXPECT_EQ(UltimaLinhaPreenchidaADCP(g), 3);
    CalcularMedicoesADCP(g);

    TCamposADCP c;
    c.data = "10/05/2004";
    c.secaoMedicao = "1";
    c.grade = g;
    TBMedDescADCP r;
    LerCamposADCP(c, r);
    ASSERT_EQ(r.GetQtdMedicoes(), 2);
    EXPECT_EQ(r.GetMedicaoNum(1), 1);
    EXPECT_EQ(r.GetMedicaoNum(2), 3);
    EXPECT_EQ(r.GetMedicaoQ(1), 102.5);
    EXPECT_EQ(r.GetMedicaoArqDados(1), "dados_000R.000");
    EXPECT_EQ(r.GetMedicaoObs(2), "vento forte");
    EXPECT_TRUE(EhNulo(r.GetMedicaoArea(1)));
    EXPECT_EQ(r.SecaoMedicao, 1);

    // A bad cell anywhere, even in a blank-looking row, stops the reading.
    c.grade[50][16] = "x";
    r.SecaoMedicao = 7;
    EXPECT_THROW(LerCamposADCP(c, r), EBDadoInvalido);
    EXPECT_EQ(r.SecaoMedicao, 7);
}

TEST_F(CalculoADCP, ResumosDasTravessias)
{
    QList<QStringList> g = Grade();
    g[0][1] = "08:10";
    Transecto(g, 1, "1,20", "100", "2,5");
    g[0][16] = "250,5";
    g[0][17] = "80,00";
    g[0][18] = "3,13";
    g[0][19] = "0,409";
    g[2][1] = "09:00";
    Transecto(g, 3, "", "90", "0");
    CalcularMedicoesADCP(g);
    const auto resumos = ResumosADCP("12340000", NIVEL_BRUTO, "10/05/2004", g);
    ASSERT_EQ(resumos.size(), 2);
    const TBResumoDescarga &a = *resumos[0];
    EXPECT_EQ(a.EstacaoCodigo, 12340000);
    EXPECT_EQ(a.Data, CodificarData(10, 5, 2004));
    EXPECT_DOUBLE_EQ(a.Hora, CodificarHora(8, 10, 0));
    EXPECT_EQ(a.Cota, 120);
    EXPECT_EQ(a.Vazao, 102.5);
    EXPECT_EQ(a.AreaMolhada, 250.5);
    EXPECT_EQ(a.Largura, 80);
    EXPECT_EQ(a.Profundidade, 3.13);
    EXPECT_EQ(a.VelMedia, 0.409);
    EXPECT_TRUE(EhNulo(a.NumMedicao));
    EXPECT_TRUE(EhNulo(resumos[1]->Cota));
    EXPECT_EQ(resumos[1]->Vazao, 90);
    // No filled row: nothing to store.
    EXPECT_TRUE(ResumosADCP("12340000", NIVEL_BRUTO, "10/05/2004", Grade()).isEmpty());
    // A key that does not pass stops everything.
    EXPECT_THROW(ResumosADCP("12340000", NIVEL_BRUTO, "", g), EBDadoInvalido);
}

}  // namespace
