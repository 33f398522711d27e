/*
 * Converts the rating-curve editor's text fields into a curve and back, and derives its table,
 * chart, tabulation and text copy. ColunaCotasCurva gives the stage of each table row; stages and
 * discharges are separate lists paired by position, with COTA_SEM_LINHA marking a row that has no
 * stage and is skipped. CurvaDaJanela reads the fields leniently into a scratch curve, which the
 * chart and the tabulation sample through ObterPontos, coming out empty when it raises a TExcecao.
 * LerCamposCurva is the strict counterpart that checks the fields and then fills the record.
 */
#include "editors/logic/EdicaoCurvaDescarga.h"

#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

namespace {

// Items of the rating curve.


// The number of the curve as the mask holds it: only "/" counts as empty.
QString NumeroSemMascara(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QStringLiteral("/") ? QString() : t;
}

// The converter is a parameter so that the lenient and the strict reader fill the same seven
// coefficients; a new coefficient needs adding only here for both.
void Coeficientes(const TCamposCurva &c, TBCurvaDescarga &r, double (*ler)(const QString &))
{
    r.CoefA = ler(c.coefA);
    r.CoefH0 = ler(c.coefH0);
    r.CoefN = ler(c.coefN);
    r.CoefA0 = ler(c.coefA0);
    r.CoefA1 = ler(c.coefA1);
    r.CoefA2 = ler(c.coefA2);
    r.CoefA3 = ler(c.coefA3);
}

}  // namespace

// The format depends on the value itself, so discharges of one table may be shown in different
// formats.
QString FormatarVazaoPorValor(double valor) { return FormatarReal(ObterFormatoPorValor(valor), valor); }

// Always returns exactly linhas entries, which keeps the column aligned with the discharge list.
// The maximum is optional: without it every row gets a stage.
QStringList ColunaCotasCurva(const QString &minimo, const QString &maximo, const QString &passo, int linhas)
{
    const double passoCota = TentarConverterReal(passo);
    const double cotaMinima = TentarConverterReal(minimo);
    const double cotaMaxima = TentarConverterReal(maximo);
    QStringList coluna;
    coluna.reserve(linhas);
    double cota = cotaMinima;
    for (int i = 1; i <= linhas; ++i) {
        // The first row stands at the minimum itself. From 100 to 250 by 50, six rows give 100,
        // 150, 200, 250 and then two COTA_SEM_LINHA.
        if (i > 1)
            cota += passoCota;
        // With a null step or minimum the running sum means nothing; this test keeps it from being
        // shown.
        if (EhNulo(passoCota) || EhNulo(cotaMinima) || (!EhNulo(cotaMaxima) && cota > cotaMaxima))
            coluna << COTA_SEM_LINHA;
        else
            coluna << FormatarReal(QStringLiteral("#####0"), cota);
    }
    return coluna;
}

void CurvaDaJanela(const TCamposCurva &c, const QStringList &cotas, bool paraGrafico, TBCurvaDescarga &r)
{
    r.CotaMinima = TentarConverterReal(c.cotaMinima);
    r.CotaMaxima = TentarConverterReal(c.cotaMaxima);
    r.TipoCurva = c.tipoCurva;
    r.TipoEquacao = c.tipoEquacao;
    Coeficientes(c, r, &TentarConverterReal);
    // For the chart a zero exponent counts as not filled in; the tabulation passes false and keeps
    // the zero.
    if (paraGrafico && !EhNulo(r.CoefN) && r.CoefN == 0)
        r.CoefN = NULO_REAL;
    r.TabelaPassoCota = TentarConverterReal(c.passo);
    // The table is emptied first so that rows from an earlier filling do not remain.
    r.SetNumTabelaVazao(0);
    // Lists count from 0 and the record's rows from 1. A skipped row does not shift the others,
    // and the shorter list sets the limit.
    for (int i = 0; i < cotas.size() && i < c.vazoes.size(); ++i)
        if (cotas[i] != COTA_SEM_LINHA)
            r.SetTabelaVazao(i + 1, TentarConverterReal(c.vazoes[i]));
}

TModeloGrafico ModeloGraficoCurva(const TCamposCurva &c, const QStringList &cotas, const QString &titulo)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.legenda = false;
    m.eixoX.titulo = QStringLiteral("Vazão (m3/s)");
    m.eixoX.formato = QStringLiteral("###,##0.0");
    m.eixoY.titulo = QStringLiteral("Cota (cm)");
    m.eixoY.formato = QStringLiteral("#####0");
    TSerieGrafico s;
    s.nome = QStringLiteral("Series2");
    s.cor = Qt::blue;
    TBCurvaDescarga curva;
    CurvaDaJanela(c, cotas, true, curva);
    // The step below is derived from the range, so both stages must be present and the maximum
    // above the minimum. Otherwise the chart keeps its axes and an empty series.
    if (!EhNulo(curva.CotaMinima) && !EhNulo(curva.CotaMaxima) && !EhNulo(curva.TipoCurva) &&
        curva.CotaMaxima > curva.CotaMinima) {
        try {
            TVetorFloat cs, vs;
            // The step is a 25th of the range: stages from 100 to 350 are sampled every 10.
            TBCalcCurvaDescarga::ObterPontos(curva, cs, vs, (curva.CotaMaxima - curva.CotaMinima) / 25);
            for (qsizetype i = 0; i < cs.size(); ++i)
                s.Adicionar(vs[i], cs[i]);
        } catch (const TExcecao &) {
            s.Limpar();
        }
    }
    m.series << s;
    return m;
}

QList<QStringList> TabulacaoCurva(const TCamposCurva &c, const QStringList &cotas, const QString &passo)
{
    QList<QStringList> linhas;
    const double p = TentarConverterReal(passo);
    // Refuses a missing, zero or negative step before it reaches ObterPontos; written as a negated
    // comparison, it refuses NaN too.
    if (EhNulo(p) || !(p > 0))
        return linhas;
    TBCurvaDescarga curva;
    CurvaDaJanela(c, cotas, false, curva);
    try {
        TVetorFloat cs, vs;
        TBCalcCurvaDescarga::ObterPontos(curva, cs, vs, p);
        for (qsizetype i = 0; i < cs.size(); ++i)
            linhas << QStringList{QString::number(i + 1), FormatarReal(QStringLiteral("#####0"), cs[i]),
                                  FormatarVazaoPorValor(vs[i])};
    } catch (const TExcecao &) {
        linhas.clear();
    }
    return linhas;
}

// Opens an empty row at linha, counted from 1, and drops the last discharge so the list keeps its
// length: 5, 7, 9 with linha 2 becomes 5, empty, 7. A row outside the list changes nothing.
void InserirVazao(QStringList &vazoes, int linha)
{
    if (linha < 1 || linha > vazoes.size())
        return;
    vazoes.insert(linha - 1, QString());
    vazoes.removeLast();
}

// The counterpart of InserirVazao: later discharges move up and an empty one fills the end, so 5,
// 7, 9 with linha 2 becomes 5, 9, empty.
void RemoverVazao(QStringList &vazoes, int linha)
{
    if (linha < 1 || linha > vazoes.size())
        return;
    vazoes.removeAt(linha - 1);
    vazoes.append(QString());
}

void ChecarCotasCurva(const QString &minimo, const QString &maximo)
{
    // Tested before converting, because a blank stage and an unreadable one would both end up
    // null, and only the blank one is refused here.
    if (minimo.trimmed().isEmpty() || maximo.trimmed().isEmpty())
        throw EUDadoInvalido(QStringLiteral("Os campos \"Cota Mínima\" e \"Cota Máxima\" são obrigatórios"));
    const double a = TentarConverterReal(minimo), b = TentarConverterReal(maximo);
    // A stage that is not a number is left to the item's own check.
    if (!EhNulo(a) && !EhNulo(b) && !(a < b))
        throw EUDadoInvalido(QStringLiteral("A \"Cota Mínima\" não pode ser maior/igual que a \"Cota Máxima\""));
}

void LerCamposCurva(const TCamposCurva &c, const QStringList &cotas, TBCurvaDescarga &r)
{
    const TBMetaDados &md = MetaDados();
    // All the checks run before the first assignment, so a field they refuse leaves the record
    // unchanged. Their order decides which invalid field is reported first.
    md.ChecarDado(DADO_CURVA_VALIDADE_INICIO, c.inicio);
    md.ChecarDado(DADO_CURVA_VALIDADE_FIM, c.fim);
    md.ChecarDado(DADO_CURVA_COTA_MINIMA, c.cotaMinima);
    md.ChecarDado(DADO_CURVA_COTA_MAXIMA, c.cotaMaxima);
    // ChecarDado works on text, so the combo values are turned into text for it.
    md.ChecarDado(DADO_CURVA_TIPO, TextoInteiro(c.tipoCurva));
    md.ChecarDado(DADO_CURVA_NUMERO, NumeroSemMascara(c.numero));
    md.ChecarDado(DADO_CURVA_TIPO_EQUACAO, TextoInteiro(c.tipoEquacao));
    md.ChecarDado(DADO_CURVA_COEF_A, c.coefA);
    md.ChecarDado(DADO_CURVA_COEF_H0, c.coefH0);
    md.ChecarDado(DADO_CURVA_COEF_N, c.coefN);
    md.ChecarDado(DADO_CURVA_COEF_A0, c.coefA0);
    md.ChecarDado(DADO_CURVA_COEF_A1, c.coefA1);
    md.ChecarDado(DADO_CURVA_COEF_A2, c.coefA2);
    md.ChecarDado(DADO_CURVA_COEF_A3, c.coefA3);
    md.ChecarDado(DADO_CURVA_PASSO_COTA, c.passo);
    // Every discharge is checked, including those on rows without a stage, which are not stored
    // below.
    for (const QString &v : c.vazoes)
        md.ChecarDado(DADO_CURVA_TABELA_VAZAO, v);

    r.PeriodoValidadeInicio = ConverterData(c.inicio);
    r.PeriodoValidadeFim = ConverterData(c.fim);
    r.CotaMinima = ConverterReal(c.cotaMinima);
    r.CotaMaxima = ConverterReal(c.cotaMaxima);
    r.TipoCurva = c.tipoCurva;
    r.NumeroCurva = NumeroSemMascara(c.numero);
    r.TipoEquacao = c.tipoEquacao;
    Coeficientes(c, r, &ConverterReal);
    r.TabelaPassoCota = ConverterReal(c.passo);
    // The window's rows stand at the stages its column shows, from the lowest
    // stage and the step: the stages the record was read with are dropped.
    r.LimparTabelaCota();
    r.SetNumTabelaVazao(0);
    // Only rows showing a stage are stored, so a discharge typed beyond the maximum stage does not
    // reach the record.
    for (int i = 0; i < cotas.size() && i < c.vazoes.size(); ++i)
        if (cotas[i] != COTA_SEM_LINHA)
            r.SetTabelaVazao(i + 1, ConverterReal(c.vazoes[i]));
}

TCamposCurva MostrarCamposCurva(const TBCurvaDescarga &r)
{
    const TBMetaDados &md = MetaDados();
    TCamposCurva c;
    c.inicio = md.FormatarDado(DADO_CURVA_VALIDADE_INICIO, r.PeriodoValidadeInicio);
    c.fim = md.FormatarDado(DADO_CURVA_VALIDADE_FIM, r.PeriodoValidadeFim);
    c.cotaMinima = md.FormatarDado(DADO_CURVA_COTA_MINIMA, r.CotaMinima);
    c.cotaMaxima = md.FormatarDado(DADO_CURVA_COTA_MAXIMA, r.CotaMaxima);
    c.tipoCurva = r.TipoCurva;
    c.numero = r.NumeroCurva;
    c.tipoEquacao = r.TipoEquacao;
    c.coefA = md.FormatarDado(DADO_CURVA_COEF_A, r.CoefA);
    c.coefH0 = md.FormatarDado(DADO_CURVA_COEF_H0, r.CoefH0);
    c.coefN = md.FormatarDado(DADO_CURVA_COEF_N, r.CoefN);
    c.coefA0 = md.FormatarDado(DADO_CURVA_COEF_A0, r.CoefA0);
    c.coefA1 = md.FormatarDado(DADO_CURVA_COEF_A1, r.CoefA1);
    c.coefA2 = md.FormatarDado(DADO_CURVA_COEF_A2, r.CoefA2);
    c.coefA3 = md.FormatarDado(DADO_CURVA_COEF_A3, r.CoefA3);
    c.passo = md.FormatarDado(DADO_CURVA_PASSO_COTA, r.TabelaPassoCota);
    // The list gets LINHAS_TABELA_CURVA entries whatever the record holds: missing rows are empty,
    // and rows past that limit are not shown. The stages are not filled here; they come from
    // ColunaCotasCurva.
    for (int i = 1; i <= LINHAS_TABELA_CURVA; ++i)
        c.vazoes << (i <= r.GetNumTabelaVazao() ? FormatarVazaoPorValor(r.GetTabelaVazao(i)) : QString());
    return c;
}

QList<QStringList> LinhasTabelaCurva(const QStringList &cotas, const QStringList &vazoes)
{
    QList<QStringList> linhas;
    // The number printed is the row's position in the window, so skipping a row does not renumber
    // those after it.
    for (int i = 0; i < cotas.size(); ++i)
        if (cotas[i] != COTA_SEM_LINHA)
            linhas << QStringList{QString::number(i + 1), cotas[i], vazoes.value(i)};
    return linhas;
}

// Rows are copied as they come, so their cells must follow the order of the headings;
// LinhasTabelaCurva and TabulacaoCurva both give number, stage and discharge.
void TextoCurva(TTextoCopia &t, const TTextoCurva &d)
{
    for (const TCampoTexto &c : d.identificacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Equação"));
    t.Linha(QStringLiteral("======="));
    for (const TCampoTexto &c : d.equacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Tabela Cota X Vazão"));
    t.Linha(QStringLiteral("==================="));
    t.Campos({d.passo.rotulo, d.passo.valor});
    t.Campos(d.titulosTabela);
    for (const QStringList &l : d.tabela)
        t.Campos(l);
    t.Linha();
    t.Linha(QStringLiteral("Tabulação das Vazões"));
    t.Linha(QStringLiteral("===================="));
    t.Campos({d.passoTabulacao.rotulo, d.passoTabulacao.valor});
    t.Campos(d.titulosTabulacao);
    for (const QStringList &l : d.tabulacao)
        t.Campos(l);
    // Every row of the tabulation ends its line.
    t.Linha();
}
