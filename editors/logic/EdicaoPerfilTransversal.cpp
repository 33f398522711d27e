/*
 * Turns the texts of a cross-section window into charts, tables, a record and a text copy, and a
 * record back into texts. The verticals are read in two ways: the charts and the geometric
 * elements use just the rows whose two cells read as numbers, while saving first checks every box
 * and then keeps each row with at least one filled cell. The geometric elements are computed on a
 * scratch record, and the elements chart parses the resulting rows of text again by column
 * position. Nothing is kept here between calls.
 */
#include "editors/logic/EdicaoPerfilTransversal.h"

#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <algorithm>

namespace {



// One filled cell is enough, so a row with a distance and no stage is still saved and listed,
// although the profile chart and the geometric elements pass over it. Trimming makes a cell of
// spaces count as empty.
bool Preenchida(const TVerticalTexto &v) { return !v.distancia.trimmed().isEmpty() || !v.cota.trimmed().isEmpty(); }

// Both cells read as numbers (blank reads as missing).
bool Numerica(const TVerticalTexto &v, double &distancia, double &cota)
{
    // Both outputs are written even when the answer is false, and either may then hold the missing
    // value, so callers use them after a true answer only.
    distancia = TentarConverterReal(v.distancia);
    cota = TentarConverterReal(v.cota);
    return !EhNulo(distancia) && !EhNulo(cota);
}

// The limits are written only when both texts read as numbers and the first is strictly below the
// second. The pairs 50 and 20, or 0 and 0, leave the axis automatic with its limits as they were.
void Escala(TEixoGrafico &eixo, const QString &minimo, const QString &maximo)
{
    const double a = TentarConverterReal(minimo), b = TentarConverterReal(maximo);
    eixo.fixo = !EhNulo(a) && !EhNulo(b) && a < b;
    if (eixo.fixo) {
        eixo.minimo = a;
        eixo.maximo = b;
    }
}

}  // namespace

TModeloGrafico ModeloGraficoPerfil(const TCamposPerfil &c, const QString &titulo)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.eixoX.titulo = QStringLiteral("Distância (m)");
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = QStringLiteral("Cota (cm)");
    m.eixoY.formato = QStringLiteral("#####0");
    TSerieGrafico s;
    s.cor = Qt::blue;
    for (const TVerticalTexto &v : c.verticais) {
        double x = 0, y = 0;
        if (Numerica(v, x, y))
            s.Adicionar(x, y);
    }
    // Added even when no row was usable, so the model has exactly one series in every case.
    m.series << s;
    Escala(m.eixoX, c.xMinima, c.xMaxima);
    Escala(m.eixoY, c.yMinima, c.yMaxima);
    return m;
}

QList<QStringList> ElementosGeometricos(const QList<TVerticalTexto> &verticais, const QString &passo)
{
    QList<QStringList> linhas;
    TBPerfilTransversal p;
    int n = 0;
    for (const TVerticalTexto &v : verticais) {
        double x = 0, y = 0;
        if (Numerica(v, x, y)) {
            // The counter moves on usable rows only, which numbers the scratch verticals from 1
            // without holes: grid rows 1, 2 and 5 become verticals 1, 2 and 3.
            ++n;
            p.SetVerticalDistancia(n, x);
            p.SetVerticalCota(n, y);
        }
    }
    // The step travels inside the scratch record, so it has to be set before CalcularGeometria
    // runs. An unreadable text arrives there as a missing step.
    p.ElmGeomPassoCota = TentarConverterReal(passo);
    double fundo = NULO_REAL, topo = NULO_REAL;
    TBCalcPerfilTransversal::CalcularGeometria(p, fundo, topo);
    double cota = fundo;
    const QString f2 = QStringLiteral("0.00");
    for (int j = 1; j <= p.GetNumElmGeom(); ++j) {
        // The stage is not read from the computed elements but rebuilt here: the first row stands
        // at fundo, each further one adds the step, and topo caps the result so that the last
        // division may be shorter. With fundo 100, topo 250, step 60 and four elements the rows
        // show 100, 160, 220 and 250. This has to stay in step with the division used by
        // CalcularGeometria.
        if (j > 1)
            cota = std::min(cota + p.ElmGeomPassoCota, topo);
        // The column order is relied on elsewhere: ModeloGraficoElementos takes the stage from
        // index 1 and the five figures from indexes 2 to 6, and TextoPerfil tests index 1. Only
        // the text of the stage is shortened; cota keeps its full value for the next row.
        linhas << QStringList{QString::number(j),
                              FormatarReal(QStringLiteral("0"), cota),
                              FormatarReal(f2, p.GetElmGeomAreaMolhada(j)),
                              FormatarReal(f2, p.GetElmGeomPerimetroMolhado(j)),
                              FormatarReal(f2, p.GetElmGeomLarguraSuperficial(j)),
                              FormatarReal(f2, p.GetElmGeomRaioHidraulico(j)),
                              FormatarReal(f2, p.GetElmGeomProfundidadeMedia(j))};
    }
    return linhas;
}

TModeloGrafico ModeloGraficoElementos(const QList<QStringList> &elementos, const QString &titulo)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.legenda = true;
    m.posicaoLegenda = TPosicaoLegenda::Abaixo;
    m.eixoX.titulo = QStringLiteral("Divisão");
    // Fixed from 0 to 10 because each figure is rescaled to put its largest value at 10, which
    // lets quantities of very different size share one axis.
    m.eixoX.fixo = true;
    m.eixoX.minimo = 0;
    m.eixoX.maximo = 10;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoX.grade = false;
    m.eixoY.titulo = QStringLiteral("Cota (cm)");
    m.eixoY.formato = QStringLiteral("#####0");
    const QStringList nomes = {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("L"), QStringLiteral("R"),
                               QStringLiteral("Hm")};
    const QList<QColor> cores = {Qt::blue, Qt::red, QColor(0, 255, 0), Qt::yellow, Qt::black};
    // The index ties together the name, the colour and column 2 + k, so the three orders must
    // change together: k = 3 is R, yellow, column 5.
    for (int k = 0; k < 5; ++k) {
        TSerieGrafico s;
        s.nome = nomes[k];
        s.cor = cores[k];
        // Starting from 0 means that a column without any positive value leaves maior at 0. The
        // points are then skipped, which also keeps the division below away from zero.
        double maior = 0;
        for (const QStringList &l : elementos) {
            const double v = TentarConverterReal(l.value(2 + k));
            if (!EhNulo(v))
                maior = std::max(maior, v);
        }
        if (maior > 0)
            for (const QStringList &l : elementos) {
                // With a largest value of 40, a value of 10 is drawn at x = 2.5. A row too short
                // for the column yields an empty text from value() and is left out.
                const double v = TentarConverterReal(l.value(2 + k));
                const double y = TentarConverterReal(l.value(1));
                if (!EhNulo(v) && !EhNulo(y))
                    s.Adicionar(10 / maior * v, y);
            }
        m.series << s;
    }
    return m;
}

void LerCamposPerfil(const TCamposPerfil &c, TBPerfilTransversal &r)
{
    // ChecarDado raises on an invalid text, so every check stands before the first assignment; a
    // bad cell in the last row then leaves the record untouched. A new field needs its check in
    // this first part.
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_PERFIL_DATA, c.data);
    md.ChecarDado(DADO_PERFIL_HORA, c.hora);
    md.ChecarDado(DADO_PERFIL_NUM_LEVANTAMENTO, c.numero);
    md.ChecarDado(DADO_PERFIL_TIPO_SECAO, TextoInteiro(c.tipoSecao));
    md.ChecarDado(DADO_PERFIL_DISTANCIA_PIPF, c.distanciaPIPF);
    md.ChecarDado(DADO_PERFIL_X_MINIMO, c.xMinima);
    md.ChecarDado(DADO_PERFIL_X_MAXIMO, c.xMaxima);
    md.ChecarDado(DADO_PERFIL_Y_MINIMO, c.yMinima);
    md.ChecarDado(DADO_PERFIL_Y_MAXIMO, c.yMaxima);
    for (const TVerticalTexto &v : c.verticais) {
        md.ChecarDado(DADO_PERFIL_VERTICAL_DISTANCIA, v.distancia.trimmed());
        md.ChecarDado(DADO_PERFIL_VERTICAL_COTA, v.cota.trimmed());
    }
    md.ChecarDado(DADO_PERFIL_PASSO_COTA, c.passo);
    md.ChecarDado(DADO_PERFIL_OBSERVACOES, c.observacoes);

    r.Data = ConverterData(c.data);
    r.Hora = ConverterHora(c.hora);
    r.NumLevantamento = ConverterInteiro(c.numero);
    r.TipoSecao = c.tipoSecao;
    r.DistanciaPIPF = ConverterReal(c.distanciaPIPF);
    r.EixoXDistMinima = ConverterReal(c.xMinima);
    r.EixoXDistMaxima = ConverterReal(c.xMaxima);
    r.EixoYCotaMinima = ConverterReal(c.yMinima);
    r.EixoYCotaMaxima = ConverterReal(c.yMaxima);
    // Emptied before refilling, otherwise a record that had 12 verticals could keep old ones after
    // being read from a grid with 8.
    r.SetNumVerticais(0);
    int n = 0;
    for (const TVerticalTexto &v : c.verticais)
        if (Preenchida(v)) {
            // Gaps between filled rows close up: rows 1 and 4 become verticals 1 and 2, and appear
            // in rows 1 and 2 when the record is shown again.
            ++n;
            r.SetVerticalDistancia(n, ConverterReal(v.distancia.trimmed()));
            r.SetVerticalCota(n, ConverterReal(v.cota.trimmed()));
        }
    r.ElmGeomPassoCota = ConverterReal(c.passo);
    r.Observacoes = c.observacoes;
}

TCamposPerfil MostrarCamposPerfil(const TBPerfilTransversal &r)
{
    const TBMetaDados &md = MetaDados();
    TCamposPerfil c;
    c.data = md.FormatarDado(DADO_PERFIL_DATA, r.Data);
    c.hora = md.FormatarDado(DADO_PERFIL_HORA, r.Hora);
    c.numero = md.FormatarDado(DADO_PERFIL_NUM_LEVANTAMENTO, r.NumLevantamento);
    c.tipoSecao = r.TipoSecao;
    c.distanciaPIPF = md.FormatarDado(DADO_PERFIL_DISTANCIA_PIPF, r.DistanciaPIPF);
    c.xMinima = md.FormatarDado(DADO_PERFIL_X_MINIMO, r.EixoXDistMinima);
    c.xMaxima = md.FormatarDado(DADO_PERFIL_X_MAXIMO, r.EixoXDistMaxima);
    c.yMinima = md.FormatarDado(DADO_PERFIL_Y_MINIMO, r.EixoYCotaMinima);
    c.yMaxima = md.FormatarDado(DADO_PERFIL_Y_MAXIMO, r.EixoYCotaMaxima);
    // The list gets LINHAS_VERTICAIS entries whatever the record holds, so three verticals are
    // followed by 997 empty rows for typing.
    for (int i = 1; i <= LINHAS_VERTICAIS; ++i)
        c.verticais << (i <= r.GetNumVerticais()
                            ? TVerticalTexto{FormatarReal(QStringLiteral("####0.00"), r.GetVerticalDistancia(i)),
                                             FormatarReal(QStringLiteral("#####0"), r.GetVerticalCota(i))}
                            : TVerticalTexto{});
    c.passo = md.FormatarDado(DADO_PERFIL_PASSO_COTA, r.ElmGeomPassoCota);
    c.observacoes = r.Observacoes;
    return c;
}

QList<QStringList> LinhasVerticais(const QList<TVerticalTexto> &verticais)
{
    QList<QStringList> linhas;
    // The number is the grid row, not the position among the filled rows: rows 1 and 4 are listed
    // as 1 and 4, though saving stores them as verticals 1 and 2.
    for (int i = 0; i < verticais.size(); ++i)
        if (Preenchida(verticais[i]))
            linhas << QStringList{QString::number(i + 1), verticais[i].distancia.trimmed(),
                                  verticais[i].cota.trimmed()};
    return linhas;
}

QList<QStringList> LinhasVerticaisRelatorio(const QList<TVerticalTexto> &verticais)
{
    QList<QStringList> linhas;
    // Spaces are ignored in the test alone; the cells themselves go out as typed.
    for (int i = 0; i < verticais.size(); ++i)
        if (!verticais[i].distancia.trimmed().isEmpty() && !verticais[i].cota.trimmed().isEmpty())
            linhas << QStringList{QString::number(i + 1), verticais[i].distancia, verticais[i].cota};
    return linhas;
}

void TextoPerfil(TTextoCopia &t, const TTextoPerfil &d)
{
    for (const TCampoTexto &c : d.identificacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Seção"));
    // The underlines in this function are typed out to the length of their titles, so a changed
    // title needs its underline changed too.
    t.Linha(QStringLiteral("====="));
    for (const TCampoTexto &c : d.secao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Escala"));
    t.Linha(QStringLiteral("======"));
    for (const TCampoTexto &c : d.escala)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Observações"));
    t.Linha(QStringLiteral("==========="));
    t.Linha(d.observacoes);
    t.Linha();
    t.Linha(QStringLiteral("Verticais"));
    t.Linha(QStringLiteral("========="));
    t.Campos(d.titulosVerticais);
    for (const QStringList &l : LinhasVerticais(d.verticais))
        t.Campos(l);
    t.Linha();
    t.Linha(QStringLiteral("Elementos Geométricos"));
    t.Linha(QStringLiteral("====================="));
    t.Campos({d.passo.rotulo, d.passo.valor});
    t.Campos(d.titulosElementos);
    // A row with a blank stage is taken as an unused grid row and left out; value(1) also copes
    // with a row of fewer than two cells.
    for (const QStringList &l : d.elementos)
        if (!l.value(1).trimmed().isEmpty())
            t.Campos(l);
    t.Linha();
}
