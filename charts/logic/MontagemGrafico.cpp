/*
 * Turns the settings and series descriptors of a chart window into a chart model, and holds the
 * helpers around it. RegraPontosGrafico picks the point rule of a chart code; ModeloDoGrafico
 * sends the points of each drawn descriptor through the rule it receives, by way of Passar, and
 * the rule may add null points where a line must break. The descriptors are only read, and the
 * model is built anew on each call. The navigation helpers work on day numbers whose fraction is
 * the time of day, and the dialog checks report a failure by throwing.
 */
#include "charts/logic/MontagemGrafico.h"

#include "charts/logic/CarregadorMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <cmath>

namespace {

// The limits are copied even for an automatic axis; FaixaAjustada ignores them while fixo is
// false. The inverted flag is not handled here, so the caller sets it for the two vertical axes.
void Eixo(TEixoGrafico &e, const QString &titulo, const QFont &fonte, int escala, bool automatico, double minimo,
          double maximo, bool grade, const QString &formato, int tipo)
{
    e.titulo = titulo;
    e.fonteTitulo = fonte;
    e.logaritmico = escala == ESCALA_LOGARITMICA;
    e.fixo = !automatico;
    e.minimo = minimo;
    e.maximo = maximo;
    e.grade = grade;
    e.formato = formato;
    e.data = tipo == EIXO_DATA;
}

// An unknown code is drawn as a plain line.
TTipoSerieGrafico TipoDesenho(int representacao)
{
    switch (representacao) {
    case REPRESENTACAO_PONTO: return TTipoSerieGrafico::Ponto;
    case REPRESENTACAO_LINHA_PONTOS: return TTipoSerieGrafico::LinhaPontos;
    case REPRESENTACAO_BARRA: return TTipoSerieGrafico::Barra;
    default: return TTipoSerieGrafico::Linha;
    }
}

// Marker size in pixels of a point of the given line width.
double TamanhoPonto(int espessura)
{
    // Width 1 gives 5 pixels and width 3 gives 9.
    return 2.0 * (espessura + 1) + 1;
}

void Passar(const TUSerieGrafico &d, TSerieGrafico &s, const TVetorFloat &xs, const TVetorFloat &ys,
            const TAdicionarPonto &adicionar)
{
    // The shorter list sets the count, so neither is read past its end.
    const qsizetype n = std::min(xs.size(), ys.size());
    // The extra eighth is room for the null points a rule may add: 800 points reserve 900. More
    // breaks than that only make the list grow.
    s.pontos.reserve(n + n / 8);
    for (qsizetype i = 0; i < n; ++i) {
        // With the first point as its own predecessor the distance is 0, so HaLacuna finds no gap
        // before it.
        const qsizetype a = i == 0 ? 0 : i - 1;
        adicionar(d, s, xs[i], ys[i], xs[a], ys[a]);
    }
}

bool EhCotax(const TUSerieGrafico &d)
{
    return dynamic_cast<const TUSerieGraficoCotax *>(&d) != nullptr;
}

}  // namespace

void AdicionarPontoSimples(const TUSerieGrafico &, TSerieGrafico &serie, double x, double y, double, double)
{
    serie.pontos.append(QPointF(x, y));
}

// Each of these classes is asked for its own TipoSerie, so the class of the descriptor has to be
// found first.
int TipoSerieDescritor(const TUSerieGrafico &d)
{
    if (auto *c = dynamic_cast<const TUSerieGraficoCotas *>(&d))
        return c->TipoSerie;
    if (auto *v = dynamic_cast<const TUSerieGraficoVazoes *>(&d))
        return v->TipoSerie;
    if (auto *ch = dynamic_cast<const TUSerieGraficoChuvas *>(&d))
        return ch->TipoSerie;
    if (auto *e = dynamic_cast<const TUSerieGraficoDoisEixos *>(&d))
        return e->TipoSerie;
    return NULO_INT;
}

TAdicionarPonto RegraPontosGrafico(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTAS:
    case GRAFICO_VAZOES:
    case GRAFICO_CHUVAS:
    case GRAFICO_VAZOES_ESPECIFICAS:
    case GRAFICO_VAZOES_ESPECIFICAS_MM:
    case GRAFICO_CHUVA_VAZAO:
    case GRAFICO_CHUVA_COTA:
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA:
    case GRAFICO_COTA_VAZAO:
        // The series type is read from the descriptor at each point, so one rule serves a chart
        // that mixes daily and monthly series.
        return [](const TUSerieGrafico &d, TSerieGrafico &s, double x, double y, double xAnterior, double) {
            AdicionarPontoSerieTempo(TipoSerieDescritor(d), s, x, y, xAnterior);
        };
    case GRAFICO_CLIMA:
        return [](const TUSerieGrafico &, TSerieGrafico &s, double x, double y, double xAnterior, double) {
            AdicionarPontoClima(s, x, y, xAnterior);
        };
    default: return AdicionarPontoSimples;
    }
}

TModeloGrafico ModeloDoGrafico(const TUPropGrafico &p, const TAdicionarPonto &adicionar)
{
    TModeloGrafico m;
    m.titulo = p.TituloGrafico;
    m.fonteTitulo = p.FonteTituloGrafico;
    m.rodape = p.RodapeGrafico;
    m.fonteRodape = p.FonteRodapeGrafico;
    m.fundo = p.CorFundo;
    m.painel = p.CorPainel;
    m.recortar = p.RecortaPontos;
    m.legenda = p.MostrarLegenda;
    switch (p.PosLegenda) {
    case LEGENDA_ESQUERDA: m.posicaoLegenda = TPosicaoLegenda::Esquerda; break;
    case LEGENDA_ACIMA: m.posicaoLegenda = TPosicaoLegenda::Acima; break;
    case LEGENDA_ABAIXO: m.posicaoLegenda = TPosicaoLegenda::Abaixo; break;
    default: m.posicaoLegenda = TPosicaoLegenda::Direita; break;
    }
    m.fonteLegenda = p.FonteLegenda;
    m.fracaoBarra = 0.7;
    Eixo(m.eixoX, p.EixoXTitulo, p.EixoXFonteTitulo, p.EixoXTipoEscala, p.EixoXAutomatico, p.EixoXMinimo,
         p.EixoXMaximo, p.EixoXGrid, p.EixoXFormato, p.EixoXTipo);
    Eixo(m.eixoY, p.EixoYTitulo, p.EixoYFonteTitulo, p.EixoYTipoEscala, p.EixoYAutomatico, p.EixoYMinimo,
         p.EixoYMaximo, p.EixoYGrid, p.EixoYFormato, p.EixoYTipo);
    m.eixoY.invertido = p.EixoYInvertido;
    Eixo(m.eixoYDir, p.EixoYDirTitulo, p.EixoYDirFonteTitulo, p.EixoYDirTipoEscala, p.EixoYDirAutomatico,
         p.EixoYDirMinimo, p.EixoYDirMaximo, p.EixoYDirGrid, p.EixoYDirFormato, p.EixoYDirTipo);
    m.eixoYDir.invertido = p.EixoYDirInvertido;

    // The mean of the rainfall series shows only while it is asked for.
    auto *doisEixos = dynamic_cast<const TUPropGraficoDoisEixos *>(&p);
    // For a chart that is not a two-axis one the cast gives null and no series is held back.
    const bool semMedia = doisEixos && !doisEixos->MostraMedia;
    for (int i = 1; i <= p.NumSeries(); ++i) {
        // Serie counts from 1 and must give a descriptor for every index up to NumSeries.
        const TUSerieGrafico &d = *p.Serie(i);
        if (!d.Ativa)
            continue;
        if (auto *media = dynamic_cast<const TUSerieGraficoDoisEixos *>(&d); semMedia && media && media->SerieMedia)
            continue;
        if (auto *g = dynamic_cast<const TUSerieGraficoGranulometria *>(&d)) {
            static const char *const sufixos[] = {" - Fundo", " - Arraste", " - Suspensão"};
            static const Qt::PenStyle estilos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
            // The three curves share the colour and differ by pen style. A curve beyond NumCurvas
            // still adds its named series, without points, so a descriptor always takes three
            // places in the model.
            for (int j = 0; j < 3; ++j) {
                TSerieGrafico s;
                s.nome = d.TituloLegenda + QString::fromUtf8(sufixos[j]);
                s.cor = d.CorSerie;
                s.largura = d.EspessuraLinha;
                s.estilo = estilos[j];
                s.valores = d.ValoresNosVertices;
                if (j < g->NumCurvas())
                    Passar(d, s, g->CurvasX[j], g->CurvasY[j], adicionar);
                m.series.append(s);
            }
            // The general path below is skipped, so label points are not drawn for this kind of
            // descriptor.
            continue;
        }
        TSerieGrafico s;
        s.tipo = TipoDesenho(d.TipoRepresentacao);
        s.nome = d.TituloLegenda.isEmpty() ? QStringLiteral("  ") : d.TituloLegenda;
        s.cor = d.CorSerie;
        s.largura = d.EspessuraLinha;
        s.marcas = s.tipo == TTipoSerieGrafico::Ponto || s.tipo == TTipoSerieGrafico::LinhaPontos;
        s.corMarcas = d.CorSerie;
        s.tamanhoMarcas = TamanhoPonto(d.EspessuraLinha);
        s.eixoDireito = d.EixoVertical == EIXO_DIREITO;
        s.valores = d.ValoresNosVertices;
        s.borda = d.MostraBorda;
        Passar(d, s, d.ValoresX, d.ValoresY, adicionar);
        // A Cotax descriptor gets its own series only when represented as a line. In the other
        // cases s is still needed, because the label series below takes its name and axis side
        // from it.
        if (!EhCotax(d) || d.TipoRepresentacao == REPRESENTACAO_LINHA)
            m.series.append(s);
        if (d.NumRotulos() > 0) {
            TSerieGrafico r;
            r.tipo = TTipoSerieGrafico::Ponto;
            r.nome = QStringLiteral("Pontos: ") + s.nome;
            r.cor = d.CorSerie;
            r.marcas = true;
            r.corMarcas = d.CorSerie;
            r.tamanhoMarcas = TamanhoPonto(d.EspessuraLinha);
            r.eixoDireito = s.eixoDireito;
            r.valores = d.LegendaPontos;
            r.borda = true;
            // PontosX and PontosY must hold at least NumRotulos entries. PontosTexto may be
            // shorter; the empty text added in its place keeps rotulos in step with pontos.
            for (int k = 0; k < d.NumRotulos(); ++k) {
                r.pontos.append(QPointF(d.PontosX[k], d.PontosY[k]));
                r.rotulos.append(k < d.PontosTexto.size() ? d.PontosTexto[k] : QString());
            }
            m.series.append(r);
        }
    }
    return m;
}

bool HaLacuna(int tipoSerie, double x, double xAnterior)
{
    int d, mes, ano, da, mesa, anoa;
    switch (tipoSerie) {
    case TIPO_SERIE_DIARIA:
        // Points exactly one day apart stay joined; 1.25 days is already a gap.
        return x - xAnterior > 1.0;
    case TIPO_SERIE_MENSAL:
        DecodificarData(std::trunc(x), d, mes, ano);
        DecodificarData(std::trunc(xAnterior), da, mesa, anoa);
        // Counting in months carries over the turn of the year: December 2001 to January 2002 is
        // 12 + 1 - 12 = 1, no gap, and to February 2002 it is 2, a gap. The day does not matter.
        return (ano - anoa) * 12 + mes - mesa > 1;
    case TIPO_SERIE_ANUAL:
        DecodificarData(std::trunc(x), d, mes, ano);
        DecodificarData(std::trunc(xAnterior), da, mesa, anoa);
        // Only the calendar years are compared: 2001 to 2002 is joined whatever the days, 2001 to
        // 2003 is broken.
        return ano - anoa > 1;
    default:
        return false;
    }
}

// The null point must go in before the real one: Trechos then closes the earlier run and the new
// point opens the next. In the reverse order the new point would be joined across the gap.
void AdicionarPontoSerieTempo(int tipoSerie, TSerieGrafico &serie, double x, double y, double xAnterior)
{
    if (HaLacuna(tipoSerie, x, xAnterior))
        serie.pontos.append(QPointF(x, NULO_REAL));
    serie.pontos.append(QPointF(x, y));
}

void DeslocarFaixa(double &minimo, double &maximo, double dias)
{
    minimo += dias;
    maximo += dias;
}

double DeslocamentoMes(double minimo, int meses)
{
    const double x = std::trunc(minimo);
    int dia, mes, ano;
    DecodificarData(x, dia, mes, ano);
    // Months are counted from year 0 with January as 0, so division and remainder give back year
    // and month. From 31/01/2023 with meses = 1 the total is 24277, which is year 2023 and month
    // 2.
    int total = ano * 12 + (mes - 1) + meses;
    // A negative total would give a negative remainder and so no valid month.
    if (total < 0)
        total = 0;
    ano = total / 12;
    mes = total % 12 + 1;
    // The day is cut to the length of the target month: 31 January 2023 goes to 28 February, a
    // shift of 28 days. Going back one month from there gives 28 January, not 31.
    dia = std::min(dia, DiasNoMes(mes, ano));
    // Both terms are whole days, so the result can be passed to DeslocarFaixa, which moves both
    // limits by it and keeps the width of the range.
    return CodificarData(dia, mes, ano) - x;
}

QString TextoIntervaloX(int tipoEixo, double minimo, double maximo)
{
    if (tipoEixo == EIXO_NUMERICO)
        return FormatarReal(QStringLiteral("0.0000"), minimo) + QStringLiteral(" a ")
               + FormatarReal(QStringLiteral("0.0000"), maximo);
    if (tipoEixo == EIXO_DATA) {
        const QString a = FormatarData(QStringLiteral("mm/yyyy"), minimo);
        const QString b = FormatarData(QStringLiteral("mm/yyyy"), maximo);
        // The formatted texts are compared, not the values, so 3 May to 20 May 2001 reads
        // "05/2001" once.
        return a == b ? a : a + QStringLiteral(" a ") + b;
    }
    return {};
}

QString TextoLeitura(double x, bool xData, double y, bool yData)
{
    auto texto = [](double v, bool data) {
        // In this pattern mm is the month, so the minutes are written nn.
        return data ? FormatarData(QStringLiteral("dd/mm/yyyy hh:nn"), v) : FormatarReal(QStringLiteral("0.0000"), v);
    };
    return QStringLiteral("X:") + texto(x, xData) + QStringLiteral("; Y:") + texto(y, yData);
}

int DiasDoMes(int mes, int ano)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This test also guards the table index below.
    if (mes < 1 || mes > 12)
        return 0;
    // The leap-year decision is left to DataValida: 2024 gives 29 and 2023 gives 28.
    if (mes == 2 && DataValida(29, 2, ano))
        return 29;
    return dias[mes - 1];
}

namespace {

QString Aspas(const QString &nome)
{
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

// Never returns, which is why ValidarFaixa stops at its first failure without further branches.
[[noreturn]] void Falhar(const QString &mensagem)
{
    throw EUDadoInvalido(mensagem);
}

using TTeste = bool (*)(const QString &);

// Turns the exception of the conversion into an answer, so that ValidarFaixa can word its own
// message with the name of the field.
bool NumeroValido(const QString &t)
{
    try {
        ConverterReal(t);
        return true;
    } catch (const TExcecao &) {
        return false;
    }
}

bool DataTextoValida(const QString &t)
{
    try {
        // A conversion that gives the null date without throwing is refused as well.
        return !EhNulo(ConverterData(t));
    } catch (const TExcecao &) {
        return false;
    }
}

// The checks run in a fixed order: the format of each filled field, then emptiness, then the order
// of the limits. The later steps convert the texts again and rely on the earlier ones having
// passed. The texts are taken by value because they are cleaned here.
void ValidarFaixa(const QString &nome1, QString t1, const QString &nome2, QString t2, bool automatico, bool data)
{
    const QString invalido = data ? QStringLiteral(" deve ser uma data válida.")
                                  : QStringLiteral(" deve ser um valor numérico válido.");
    if (data) {
        // Cleaning comes before the tests for emptiness, so a field holding only what is removed
        // here counts as empty.
        t1 = LimparMascaraData(t1).trimmed();
        t2 = LimparMascaraData(t2).trimmed();
    } else {
        t1 = t1.trimmed();
        t2 = t2.trimmed();
    }
    const TTeste valido = data ? DataTextoValida : NumeroValido;
    if (!t1.isEmpty() && !valido(t1))
        Falhar(QStringLiteral("O dado ") + Aspas(nome1) + invalido);
    if (!t2.isEmpty() && !valido(t2))
        Falhar(QStringLiteral("O dado ") + Aspas(nome2) + invalido);
    // An automatic range may have empty limits or limits in any order, but a filled field must
    // still be readable: "abc" fails even here.
    if (automatico)
        return;
    if (t1.isEmpty())
        Falhar(QStringLiteral("O dado ") + Aspas(nome1) + QStringLiteral(" não pode estar vazio."));
    if (t2.isEmpty())
        Falhar(QStringLiteral("O dado ") + Aspas(nome2) + QStringLiteral(" não pode estar vazio."));
    const double v1 = data ? ConverterData(t1) : ConverterReal(t1);
    const double v2 = data ? ConverterData(t2) : ConverterReal(t2);
    // Equal limits are refused too, since a fixed axis needs a maximum above its minimum.
    if (v1 >= v2)
        Falhar(QStringLiteral("O dado ") + Aspas(nome1) + QStringLiteral(" deve ser menor que ") + Aspas(nome2)
               + QLatin1Char('.'));
}

}  // namespace

void ValidarFaixaNumerica(const QString &nome1, const QString &texto1, const QString &nome2, const QString &texto2,
                          bool automatico)
{
    ValidarFaixa(nome1, texto1, nome2, texto2, automatico, false);
}

void ValidarFaixaData(const QString &nome1, const QString &texto1, const QString &nome2, const QString &texto2,
                      bool automatico)
{
    ValidarFaixa(nome1, texto1, nome2, texto2, automatico, true);
}

QColor CorPadrao(int pagina, int k)
{
    static const QColor cores[] = {
        QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255),
        QColor(255, 255, 0), QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 0, 0),
    };
    // Page 2 starts at the seventh colour, so the two pages differ at the same position: k = 0 is
    // red on page 1 and dark green on page 2, where k = 4 comes round to red. The colours repeat
    // after ten, and k must not be negative, as it becomes a table index.
    const int n = pagina == 2 ? (k + 6) % 10 : k % 10;
    return cores[n];
}

QString TituloLegendaSerie(const TBSerieInfo &s)
{
    // An empty name gives no letter but the punctuation stays, so the title may end in "(;)".
    return FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), s.EstacaoCodigo) + QStringLiteral(" (")
           + ObterNomeValor(DADO_AREA, s.Pasta).left(1) + QLatin1Char(';')
           + ObterNomeValor(DADO_NIVEL_CONSISTENCIA, s.NivelConsistencia).left(1) + QLatin1Char(')');
}
