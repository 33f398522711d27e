/*
 * Turns the texts of a current-meter measurement into its discharge figures and stores them as a
 * discharge summary. CalcularMedicao makes two passes over one shared grid: the first writes
 * distance, drag, depth and, if asked, time cells, and the second reads counts and times back to
 * get velocities and sum the sections. Nulls flow through the expressions instead of stopping the
 * run, so a missing operand surfaces as an empty figure. ResumoMolinete is the strict end of the
 * path, checking the key and figures before it builds the record that SalvarResumoMolinete saves
 * and announces.
 */
#include "editors/logic/CalculoMolinete.h"

#include "core/Avaliador.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "editors/logic/EstacaoMedicao.h"
#include "shell/logic/AvisoGravacao.h"

#include <algorithm>
#include <cmath>

namespace {

// The item of grid column c (1 based).
constexpr int DadoColunaMolinete(int coluna) { return DADO_MOLINETE_VERTICAL1 + 10 * (coluna - 1); }

// @1, @2 and so on take the values in list order. Use this form only where the divisor is a
// constant; a divisor that comes from the data belongs in ExpressaoSegura.
double Expressao(const char *expressao, const TVetorFloat &valores)
{
    return Avaliar(QString::fromLatin1(expressao), valores, NULO_REAL, true);
}

// A division by zero gives null; the message is dropped.
double ExpressaoSegura(const char *expressao, const TVetorFloat &valores)
{
    QString mensagem;
    return AvaliarSeguro(QString::fromLatin1(expressao), valores, NULO_REAL, true, mensagem);
}

// Null is tested first so that it stays null instead of going through trunc as a number.
double Truncar(double v) { return EhNulo(v) ? NULO_REAL : std::trunc(v); }

QString Formatar(int dadoID, double v) { return FormatarReal(ObterFormato(dadoID), v); }

// Line and column count from 1 and are not checked, so the grid must already have the row. A short
// row is padded to 18 cells first; the returned reference must not be kept across a change in the
// size of the row or grid.
QString &Celula(QList<QStringList> &grade, int linha, int coluna)
{
    QStringList &l = grade[linha - 1];
    while (l.size() < COLUNAS_MOLINETE)
        l << QString();
    return l[coluna - 1];
}

}  // namespace

double TCalculoMolinete::LerValorValidado(int dadoID, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_REAL;
    QString mensagem;
    // A refused text ends up the same as an empty one: the message is dropped and the caller sees
    // only null.
    if (!MetaDados().ValidarDado(dadoID, t, mensagem))
        return NULO_REAL;
    return TentarConverterReal(t);
}

double TCalculoMolinete::VelocidadePonto(double l, double L, double a1, double b1, double a2, double b2, double a3,
                                         double b3, double n)
{
    if (EhNulo(l) || EhNulo(L) || EhNulo(n))
        return NULO_REAL;
    // Both limits belong to the middle equation: with l = 0.5 and L = 2, n = 0.5 and n = 2 both
    // use a2 and b2. Only the pair chosen has to be filled; a null in another pair does no harm.
    if (n < l)
        return Expressao("@1 * @2 + @3", {a1, n, b1});
    if (n <= L)
        return Expressao("@1 * @2 + @3", {a2, n, b2});
    return Expressao("@1 * @2 + @3", {a3, n, b3});
}

double TCalculoMolinete::VelocidadeMediaVertical(double pontos, const std::array<double, 6> &v)
{
    if (EhNulo(pontos) || pontos < 0 || pontos > 6)
        return NULO_REAL;
    // Only the velocities named in the chosen case are read, so nulls in unused points don't
    // matter, while a null in a used one makes the mean null. The weights add up to the divisor:
    // for 3 points, 0.2, 0.4 and 0.6 give (0.2 + 0.8 + 0.6) / 4 = 0.4.
    switch (int(pontos)) {
    // Zero points means a velocity of 0, not a missing one, so such a vertical, at a bank for
    // instance, still enters the sums.
    case 0:
        return 0;
    case 1:
        return v[0];
    case 2:
        return Expressao("(@1 + @2) / 2", {v[0], v[1]});
    case 3:
        return Expressao("(@1 + 2 * @2 + @3) / 4", {v[0], v[1], v[2]});
    case 4:
    case 5:
        return Expressao("(@1 + 2 * @2 + 2 * @3 + @4) / 6", {v[0], v[1], v[2], v[3]});
    default:
        return Expressao("(@1 + 2 * (@2 + @3 + @4 + @5) + @6) / 10", {v[0], v[1], v[2], v[3], v[4], v[5]});
    }
}

TResumoMolinete TCalculoMolinete::CalcularMedicao(const TEntradaMolinete &e, QList<QStringList> &grade,
                                                  TModoDistancia modo)
{
    // Celula indexes rows without a check, so the rows must exist before the first loop runs to
    // 100.
    while (grade.size() < LINHAS_MOLINETE)
        grade << QStringList();
    const double cotaInicial = LerValorValidado(DADO_MOLINETE_COTA_INICIAL, e.cotaInicial);
    const double cotaFinal = LerValorValidado(DADO_MOLINETE_COTA_FINAL, e.cotaFinal);
    const double delta = LerValorValidado(DADO_MOLINETE_DELTA, e.delta);
    const double numVerticais = Truncar(LerValorValidado(DADO_MOLINETE_NUM_VERTICAIS, e.numVerticais));
    const double primDist = LerValorValidado(DADO_MOLINETE_PRIM_DIST, e.primDist);
    const double variacao = LerValorValidado(DADO_MOLINETE_VARIACAO, e.variacao);
    const double tempoConst = LerValorValidado(DADO_MOLINETE_TEMPO_CONST, e.tempoConst);
    const double l = LerValorValidado(DADO_MOLINETE_LIMITE_INF, e.limiteInf),
                 L = LerValorValidado(DADO_MOLINETE_LIMITE_SUP, e.limiteSup);
    const double a1 = LerValorValidado(DADO_MOLINETE_A1, e.a1), b1 = LerValorValidado(DADO_MOLINETE_B1, e.b1);
    const double a2 = LerValorValidado(DADO_MOLINETE_A2, e.a2), b2 = LerValorValidado(DADO_MOLINETE_B2, e.b2);
    const double a3 = LerValorValidado(DADO_MOLINETE_A3, e.a3), b3 = LerValorValidado(DADO_MOLINETE_B3, e.b3);
    const double rotToque = LerValorValidado(DADO_MOLINETE_ROT_TOQUE, e.rotToque);
    // The grid holds 100 verticals: a larger number is computed over them.
    const int N = EhNulo(numVerticais) ? NULO_INT : int(std::min<double>(numVerticais, LINHAS_MOLINETE));

    // Index 0 goes unused so that d[r] and p[r] match grid row r. Verticals that aren't counted
    // stay null.
    std::array<double, LINHAS_MOLINETE + 1> d, p;
    d.fill(NULO_REAL);
    p.fill(NULO_REAL);
    for (int r = 1; r <= LINHAS_MOLINETE; ++r) {
        // A null N counts no row at all, and rows after N have columns 2, 4 and 5 overwritten with
        // the text of a null.
        const bool contada = !EhNulo(N) && r <= N;
        // When generated, row 1 sits at primDist: with primDist 1.5 and variacao 2, row 3 gets 1.5
        // + 2 * 2 = 5.5. The sums use d at full precision; the cell only shows it formatted.
        if (contada)
            d[r] = modo == TModoDistancia::Grade ? LerValorValidado(DadoColunaMolinete(2), Celula(grade, r, 2))
                                                  : Expressao("@1 + @2 * (@3 - 1)", {primDist, variacao, double(r)});
        Celula(grade, r, 2) = Formatar(DadoColunaMolinete(2), d[r]);

        // A counted row with an empty or refused drag cell takes 0, as a null here would make the
        // depth null too.
        double arrasto = NULO_REAL;
        if (contada) {
            arrasto = LerValorValidado(DadoColunaMolinete(4), Celula(grade, r, 4));
            if (EhNulo(arrasto))
                arrasto = 0;
        }
        Celula(grade, r, 4) = Formatar(DadoColunaMolinete(4), arrasto);

        if (contada) {
            const double h = LerValorValidado(DadoColunaMolinete(3), Celula(grade, r, 3));
            // The angle is read back from the cell just written, so the depth uses the angle as
            // displayed, rounding included. This line has to stay after that write.
            const double angulo = TentarConverterReal(Celula(grade, r, 4));
            // A depth of exactly 0 stays 0 and doesn't receive delta. Otherwise h = 2, delta = 0.1
            // and an angle of 60 give 2.1 * 0.5 = 1.05.
            if (!EhNulo(h) && h == 0)
                p[r] = 0;
            else
                p[r] = ExpressaoSegura("(@1 + @2) * Cos(@3 * Pi / 180)", {h, delta, angulo});
        }
        Celula(grade, r, 5) = Formatar(DadoColunaMolinete(5), p[r]);

        // Columns 8, 10, up to 18 hold the times. They are filled before the velocity pass, which
        // reads them from the grid, so the constant time takes part in this same calculation.
        if (e.ajustarTempo && contada && !EhNulo(tempoConst))
            for (int k = 1; k <= 6; ++k)
                Celula(grade, r, 6 + 2 * k) = Formatar(DadoColunaMolinete(6 + 2 * k), tempoConst);
    }

    // These stay null with fewer than two verticals, since there is no section to measure.
    double Q = NULO_REAL, A = NULO_REAL, largura = NULO_REAL;
    if (!EhNulo(N) && N >= 2) {
        std::array<double, LINHAS_MOLINETE + 1> v;
        v.fill(NULO_REAL);
        for (int x = 1; x <= N; ++x) {
            const double pontos = Truncar(LerValorValidado(DadoColunaMolinete(6), Celula(grade, x, 6)));
            std::array<double, 6> V;
            for (int k = 1; k <= 6; ++k) {
                // Point k has its count in column 5 + 2k and its time in the next one: 7 and 8 for
                // the first, 17 and 18 for the sixth.
                const double c = LerValorValidado(DadoColunaMolinete(5 + 2 * k), Celula(grade, x, 5 + 2 * k));
                const double t = LerValorValidado(DadoColunaMolinete(6 + 2 * k), Celula(grade, x, 6 + 2 * k));
                // With rotToque 5, c 20 and t 50, n is 2. An empty or zero time gives null, which
                // matters only if the number of points makes the vertical use that velocity.
                const double n = ExpressaoSegura("@1 * @2 / @3", {rotToque, c, t});
                V[k - 1] = VelocidadePonto(l, L, a1, b1, a2, b2, a3, b3, n);
            }
            v[x] = VelocidadeMediaVertical(pontos, V);
        }
        // Each section lies between two neighbouring verticals. Distances 2 and 4, depths 1 and 3
        // and velocities 0.4 and 0.6 give a = 2 * 2 = 4, m = 0.5 and q = 2. The sums start at 0
        // because a null operand makes them null, and for the same reason one null section leaves
        // the total null.
        if (e.metodo == METODO_SECAO_MEDIA) {
            Q = 0, A = 0;
            for (int i = 2; i <= N; ++i) {
                const double m = ExpressaoSegura("(@1 + @2) / 2", {v[i], v[i - 1]});
                const double a = ExpressaoSegura("(@1 - @2) * ((@3 + @4) / 2)", {d[i], d[i - 1], p[i], p[i - 1]});
                const double q = ExpressaoSegura("@1 * @2", {m, a});
                Q = ExpressaoSegura("@1 + @2", {Q, q});
                A = ExpressaoSegura("@1 + @2", {A, a});
            }
        } else if (e.metodo == METODO_MEIA_SECAO && N >= 3) {
            // Each inner vertical stands for half the distance between its neighbours: distances
            // 2, 4 and 8 with depth 2 and velocity 0.5 in the middle give w = 3, a = 6 and q = 3.
            // The first and last verticals lend only their distances, hence the minimum of three.
            Q = 0, A = 0;
            for (int i = 2; i <= N - 1; ++i) {
                const double w = ExpressaoSegura("(@1 - @2) / 2", {d[i + 1], d[i - 1]});
                const double a = ExpressaoSegura("@1 * @2", {w, p[i]});
                const double q = ExpressaoSegura("@1 * @2", {v[i], a});
                Q = ExpressaoSegura("@1 + @2", {Q, q});
                A = ExpressaoSegura("@1 + @2", {A, a});
            }
        }
        // The width depends only on the end distances, so it can be present when the method leaves
        // discharge and area null.
        largura = ExpressaoSegura("@1 - @2", {d[N], d[1]});
    }

    TResumoMolinete s;
    s.cota = ExpressaoSegura("(@1 + @2) / 2", {cotaInicial, cotaFinal});
    s.vazao = Q;
    s.areaMolhada = A;
    s.largura = largura;
    // Both ratios turn null when their divisor is null or zero, such as a measurement whose depths
    // are all 0.
    s.velMedia = ExpressaoSegura("@1 / @2", {Q, A});
    s.profundidade = ExpressaoSegura("@1 / @2", {A, largura});
    return s;
}

TTextosResumoMolinete TextosResumoMolinete(const TResumoMolinete &s)
{
    TTextosResumoMolinete t;
    t.cota = Formatar(DADO_RESUMO_COTA, s.cota);
    t.vazao = FormatarReal(ObterFormatoPorValor(s.vazao), s.vazao);
    t.areaMolhada = FormatarReal(ObterFormatoPorValorCurto(s.areaMolhada), s.areaMolhada);
    t.largura = Formatar(DADO_RESUMO_LARGURA, s.largura);
    t.velMedia = Formatar(DADO_RESUMO_VEL_MEDIA, s.velMedia);
    t.profundidade = Formatar(DADO_RESUMO_PROFUNDIDADE, s.profundidade);
    return t;
}

bool LinhaVaziaMolinete(const QStringList &linha)
{
    // Column 1 is skipped, so a row holding just its number is blank. Cells beyond the end of a
    // short row read as empty.
    for (int c = 2; c <= COLUNAS_MOLINETE; ++c)
        if (!linha.value(c - 1).trimmed().isEmpty())
            return false;
    return true;
}

int UltimaLinhaPreenchidaMolinete(const QList<QStringList> &grade)
{
    // Searching from the end keeps blank rows in the middle from cutting the grid short: with rows
    // 1 and 3 filled the result is 3.
    for (int r = int(grade.size()); r >= 1; --r)
        if (!LinhaVaziaMolinete(grade[r - 1]))
            return r;
    return 0;
}

void LerVerticaisMolinete(const QList<QStringList> &grade, TBMedDescMolinete &m)
{
    const auto real = [](const QStringList &l, int c) { return ConverterReal(l.value(c - 1).trimmed()); };
    m.SetQtdVerticais(0);
    int n = 0;
    const int ultima = UltimaLinhaPreenchidaMolinete(grade);
    for (int r = 1; r <= ultima; ++r) {
        const QStringList &l = grade[r - 1];
        if (LinhaVaziaMolinete(l))
            continue;
        // n counts stored verticals while r counts grid rows, and the quantity is raised before
        // slot n is written. With rows 1 and 3 filled, row 3 becomes vertical 2 but keeps the
        // number in its first cell.
        m.SetQtdVerticais(++n);
        m.SetVerticalNum(n, ConverterInteiro(l.value(0).trimmed()));
        m.SetVerticalDistAc(n, real(l, 2));
        m.SetVerticalLeitHodFundo(n, real(l, 3));
        m.SetVerticalArrasto(n, real(l, 4));
        m.SetVerticalProfReal(n, real(l, 5));
        m.SetVerticalNumPontos(n, ConverterInteiro(l.value(5).trimmed()));
        for (int k = 1; k <= 6; ++k) {
            m.SetVerticalToque(k, n, real(l, 5 + 2 * k));
            m.SetVerticalTempo(k, n, real(l, 6 + 2 * k));
        }
    }
}

// Comparing neighbours is enough, as equal neighbours all the way down mean one time per column.
// The texts themselves are compared, so the same number written in two ways counts as different.
bool TemposDiferentesMolinete(const QList<QStringList> &grade, int verticais)
{
    for (int i = 2; i <= std::min<int>(verticais, int(grade.size())); ++i)
        for (int c = 8; c <= 18; c += 2)
            if (grade[i - 1].value(c - 1) != grade[i - 2].value(c - 1))
                return true;
    return false;
}

std::unique_ptr<TBResumoDescarga> ResumoMolinete(const TChaveResumoMolinete &k, const TResumoMolinete &v)
{
    const TBMetaDados &md = MetaDados();
    // Every check comes before the record is created and before the texts are converted, so a
    // refusal leaves nothing half built.
    ChecarChaveMedicao(k.codigoEstacao, k.nivel);
    md.ChecarDado(DADO_MOLINETE_DATA, k.data);
    md.ChecarDado(DADO_MOLINETE_HORA_INICIAL, k.horaInicial);
    md.ChecarDado(DADO_MOLINETE_HORA_FINAL, k.horaFinal);
    md.ChecarDado(DADO_RESUMO_NUM_MEDICAO, k.sm);
    const QString geral;
    md.ChecarDado(DADO_RESUMO_COTA, FormatarReal(geral, v.cota));
    md.ChecarDado(DADO_RESUMO_VAZAO, FormatarReal(geral, v.vazao));
    md.ChecarDado(DADO_RESUMO_AREA_MOLHADA, FormatarReal(geral, v.areaMolhada));
    md.ChecarDado(DADO_RESUMO_LARGURA, FormatarReal(geral, v.largura));
    md.ChecarDado(DADO_RESUMO_VEL_MEDIA, FormatarReal(geral, v.velMedia));
    md.ChecarDado(DADO_RESUMO_PROFUNDIDADE, FormatarReal(geral, v.profundidade));
    auto s = std::make_unique<TBResumoDescarga>();
    s->EstacaoCodigo = ConverterInteiro(k.codigoEstacao);
    s->NivelConsistencia = k.nivel;
    s->Data = ConverterData(k.data);
    // The start and end times are averaged as numbers: 08:00 and 09:00 give 08:30.
    s->Hora = (ConverterHora(k.horaInicial) + ConverterHora(k.horaFinal)) / 2;
    s->NumMedicao = ConverterInteiro(k.sm);
    s->Cota = v.cota;
    s->Vazao = v.vazao;
    s->AreaMolhada = v.areaMolhada;
    s->Largura = v.largura;
    s->VelMedia = v.velMedia;
    s->Profundidade = v.profundidade;
    s->Importado = AREA_NOVO;
    return s;
}

double SalvarResumoMolinete(const TChaveResumoMolinete &chave, const TResumoMolinete &resumo)
{
    std::unique_ptr<TBResumoDescarga> s = ResumoMolinete(chave, resumo);
    // The announcement needs the identifier returned by the save, and an exception from either
    // earlier step skips it.
    const double id = Banco()->CriarArmazenador(tregResumoDescarga)->Salvar(*s);
    TAvisoGravacao::Instancia().Avisar(tregResumoDescarga, {id});
    return id;
}
