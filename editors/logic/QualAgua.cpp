/*
 * Checks, stores and shows the values of a water-quality measurement, and lays out its text copy
 * and report table, all without widgets. A typed value becomes a count of ten-thousandths, is held
 * against the row's possible range and, if it passes, against the normal range of the station's
 * region. On saving, the texts are validated first and then converted into the record; the grid is
 * filled by the opposite path. Rows are numbered from 1 while the lists of cells start at 0, hence
 * the n - 1 in the loops. Apart from constant tables built on first use, nothing is kept between
 * calls.
 */
#include "editors/logic/QualAgua.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/ParametroQualAgua.h"

#include <algorithm>
#include <cmath>

namespace {

// A typed value as ten-thousandths; values far beyond every bound are held
// at the ends of the range so that the count never overflows.
std::int64_t Contagem(double valor)
{
    // 9.0e14 times 10000 is 9.0e18, just under the 64-bit limit of about 9.22e18, so the clamped
    // count still fits. A larger limit could overflow the conversion.
    constexpr double LIMITE = 9.0e14;
    if (valor > LIMITE)
        return std::int64_t(LIMITE * 10000);
    if (valor < -LIMITE)
        return -std::int64_t(LIMITE * 10000);
    return DezMilesimos(valor);
}

// Refusal text. For row 18 the brackets read "(0 a 14)" and "(pH)"; the unit is already part of
// the first field, so none is added here.
QString MensagemPossivel(const TFaixaPossivel &f)
{
    return QStringLiteral("O valor digitado está fora do intervalo (") + f.primeiro +
           QStringLiteral(") considerado possível para este parâmetro (") + f.segundo +
           QStringLiteral("). Favor digitar um valor válido.");
}

// Warning text. Unlike the refusal, it joins the range text and the unit itself, with one space
// between them.
QString MensagemNormal(const TFaixaParametro &f)
{
    return QStringLiteral("O valor digitado está fora do intervalo (") + f.texto + QLatin1Char(' ') + f.unidade +
           QStringLiteral(") considerado normal para este parâmetro (") + f.nome + QStringLiteral(").") +
           QStringLiteral(" Favor verificar o dado digitado. Para consulta aos intervalos de valores considerados "
                          "normais") +
           QStringLiteral(" para cada parâmetro de qualidade de água, consulte o documento \"Tarvo 1.2 - Novidades "
                          "do Sistema\"") +
           QStringLiteral(" disponível no menu Ajuda do sistema Tarvo.");
}

int ItemLinha(int linha) { return TBQualAgua::ItemParametro(linha); }

}  // namespace

// Bounds are counts of ten-thousandths, so 3700 in row 33 is 0,37. The message text is not derived
// from them: a changed bound needs its text changed by hand. Row 6 reaches 5000000000, which does
// not fit in 32 bits. The final flag tells whether the regional range is checked too. The list is
// built once and lives until the program ends, so references and pointers into it stay valid.
const QList<TFaixaPossivel> &FaixasPossiveis()
{
    static const QList<TFaixaPossivel> faixas{
    {2, 0, 1200000, QStringLiteral("0 a 120 mg/l C"), QStringLiteral("Carbono Orgânico Total"), true},
    {3, 0, 10000000, QStringLiteral("0 a 1.000 mg/l"), QStringLiteral("Cloretos"), true},
    {6, 0, 5000000000, QStringLiteral("0 a 500.000 uS/cm a 20 ºC"), QStringLiteral("Condutividade Elétrica Específica (25oC)"), true},
    {7, 0, 1000000, QStringLiteral("0 a 100 mg/l"), QStringLiteral("DBO 5/20"), true},
    {9, 0, 1000000, QStringLiteral("0 a 100 mg/l"), QStringLiteral("DQO"), true},
    {12, 0, 200000, QStringLiteral("0 a 20 mg/l P"), QStringLiteral("Fósforo Total"), true},
    {13, 0, 14000000, QStringLiteral("0 a 1.400 mg/l N"), QStringLiteral("Nitratos"), true},
    {14, 0, 14000000, QStringLiteral("0 a 1.400 mg/l N"), QStringLiteral("Nitrogênio Amoniacal"), true},
    {15, 0, 2000000, QStringLiteral("0 a 200 mg/l N"), QStringLiteral("Nitrogênio Total"), true},
    {17, 0, 190000, QStringLiteral("0 a 19 mg/l"), QStringLiteral("Oxigênio dissolvido"), true},
    {18, 0, 140000, QStringLiteral("0 a 14"), QStringLiteral("pH"), true},
    {19, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Dissolvidos Totais"), true},
    {20, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos em Suspensão Totais"), true},
    {21, -100000, 1000000, QStringLiteral("-10 a 100 °C"), QStringLiteral("Temperatura da Água"), true},
    {22, -200000, 500000, QStringLiteral("-20 a 50 °C"), QStringLiteral("Temperatura do ar"), true},
    {24, 0, 40000000, QStringLiteral("0 a 4.000 FTU"), QStringLiteral("Turbidez"), true},
    {26, 0, 8000000, QStringLiteral("0 a 800 mg/l"), QStringLiteral("Alcalinidade CO3"), true},
    {27, 0, 4000000, QStringLiteral("0 a 400 mg/l"), QStringLiteral("Alcalinidade HCO3"), true},
    {30, 0, 50000, QStringLiteral("0 a 5 mg/l A1"), QStringLiteral("Alumínio total"), true},
    {32, 0, 19000, QStringLiteral("0 a 1,9 mg/l As"), QStringLiteral("Arsênio total"), true},
    {33, 0, 3700, QStringLiteral("0 a 0,37 mg/l Ba"), QStringLiteral("Bário total"), true},
    {34, 0, 19000, QStringLiteral("0 a 1,9 mg/l Be"), QStringLiteral("Berílio"), false},
    {35, 0, 1000, QStringLiteral("0 a 0,1 mg/l Bi"), QStringLiteral("Bismuto Total"), false},
    {37, 0, 51000, QStringLiteral("0 a 5,1 mg/l B"), QStringLiteral("Boro total"), false},
    {38, 0, 19000, QStringLiteral("0 a  1,9 mg/l Cd"), QStringLiteral("Cádmio total"), true},
    {39, 0, 5000000, QStringLiteral("0 a 500 mg/l Ca"), QStringLiteral("Cálcio Total"), true},
    {40, 0, 1000, QStringLiteral("0 a  0,1 mg/l Pb"), QStringLiteral("Chumbo total"), true},
    {42, 0, 1000000, QStringLiteral("0 a 100 mg/l CN"), QStringLiteral("Cianeto total"), true},
    {43, 0, 23400, QStringLiteral("0 a 2,34 mg/l Co"), QStringLiteral("Cobalto"), false},
    {45, 0, 20000, QStringLiteral("0 a 2 mg/l Cu"), QStringLiteral("Cobre total"), true},
    {51, 0, 5000000, QStringLiteral("0 a 500 mg Pt-Co/L"), QStringLiteral("Cor Pt-Co/L"), true},
    {52, 0, 10000, QStringLiteral("0 a 1 mg/l Cr"), QStringLiteral("Cromo hexavalente"), false},
    {53, 10000, 14000, QStringLiteral("1 a 1,4 mg/l Cr"), QStringLiteral("Cromo Total"), true},
    {56, 0, 20000000, QStringLiteral("0 a 2.000 LAS"), QStringLiteral("Detergentes LAS"), true},
    {59, 0, 10000000, QStringLiteral("0 a 1.000 CaCO3"), QStringLiteral("Dureza Total"), true},
    {60, 0, 1000, QStringLiteral("0 a 0,1 mg/l Sn"), QStringLiteral("Estanho total"), false},
    {63, 0, 20000000, QStringLiteral("0 a 2000 mg/l Fe"), QStringLiteral("Ferro Total"), true},
    {64, 0, 250000, QStringLiteral("0 a 25 mg/l F"), QStringLiteral("Fluoretos"), false},
    {67, 0, 50000, QStringLiteral("0 a 5 C6H5OH"), QStringLiteral("Índices de Fenóis"), true},
    {68, 0, 1000000, QStringLiteral("0 a 100"), QStringLiteral("IQA"), false},
    {69, 0, 5000, QStringLiteral("0 a 0,5 mg/l Li"), QStringLiteral("Lítio"), false},
    {70, 0, 4000000, QStringLiteral("0 a 400 mg/l Mg"), QStringLiteral("Magnésio Total"), true},
    {71, 0, 100000, QStringLiteral("0 a 10 mg/l Mn"), QStringLiteral("Manganês total"), true},
    {72, 0, 100, QStringLiteral("0 a 0,01 mg/l Hg"), QStringLiteral("Mercúrio total"), true},
    {73, 0, 470000, QStringLiteral("0 a 47 mg/l Ni"), QStringLiteral("Níquel total"), true},
    {74, 0, 1000000, QStringLiteral("0 a 100 mg/l N"), QStringLiteral("Nitritos"), true},
    {75, 0, 1000000, QStringLiteral("0 a 100 mg/l"), QStringLiteral("Nitrogênio Orgânico"), true},
    {76, 0, 15000000, QStringLiteral("0 a 1.500 KJELDAHL"), QStringLiteral("Nitrogênio Total"), true},
    {77, 0, 1500000, QStringLiteral("0 a 150 mg/l"), QStringLiteral("Óleos E Graxas"), true},
    {79, 0, 141500, QStringLiteral("0 a 14,15 mg/l K"), QStringLiteral("Potássio Total"), true},
    {80, 0, 1800, QStringLiteral("0 a 0,18 mg/l Ag"), QStringLiteral("Prata"), false},
    {82, 0, 14100, QStringLiteral("0 a 1,41 mg/l Se"), QStringLiteral("Selênio total"), false},
    {83, 0, 94000, QStringLiteral("0 a 9,4 mg/l Si02"), QStringLiteral("Sílica Dissolvida"), false},
    {84, 0, 150000000, QStringLiteral("0 a 15000 mg/l Na"), QStringLiteral("Sódio Total"), true},
    {85, 0, 200000000, QStringLiteral("0 a 20.000 a 180 ºC"), QStringLiteral("Sólidos Dissolvidos Fixos"), true},
    {86, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Dissolvidos Voláteis"), false},
    {87, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos em Suspensão Fixos"), true},
    {88, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos em Suspensão Voláteis"), false},
    {89, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Fixos"), true},
    {90, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Sedimentáveis"), false},
    {91, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Totais"), true},
    {92, 0, 200000000, QStringLiteral("0 a 20.000 mg/l"), QStringLiteral("Sólidos Voláteis"), false},
    {93, 0, 40000000, QStringLiteral("0 a 4.000 mg/l SO4"), QStringLiteral("Sulfato total"), true},
    {94, 0, 200000, QStringLiteral("0 a 20 mg/l S"), QStringLiteral("Sulfeto total"), false},
    {95, 0, 1000, QStringLiteral("0 a 0,1 mg/l U"), QStringLiteral("Urânio Total"), false},
    {96, 0, 46000, QStringLiteral("0 a 4,6 mg/l V"), QStringLiteral("Vanádio"), false},
    {97, 0, 70000, QStringLiteral("0 a 7 mg/l Zn"), QStringLiteral("Zinco total"), true},
    };
    return faixas;
}

// Linear search that returns the first match. The pointer leads into the static table, so the
// caller must not delete it.
const TFaixaPossivel *FaixaPossivel(int linha)
{
    for (const TFaixaPossivel &f : FaixasPossiveis())
        if (f.linha == linha)
            return &f;
    return nullptr;
}

// These rows do not appear in the possible-range table. ChecarValorQualAgua looks there first, so
// a row added to both would be ruled by its table entry and this list would be ignored for it.
const QList<int> &LinhasSoFaixaNormal()
{
    static const QList<int> linhas{1, 8, 16, 31, 46, 47, 54, 57, 65, 104, 124, 125};
    return linhas;
}

// Runs from the cheapest exit to the most specific check, and the first message found ends it. For
// row 18, 15 is refused and the cell emptied; 9 passes the possible range and may still draw the
// regional warning, which leaves the cell alone.
TChecagemValor ChecarValorQualAgua(const QString &codigoEstacao, int linha, const QString &texto)
{
    TChecagemValor r;
    if (texto.trimmed().isEmpty())
        return r;
    const double valor = TentarConverterReal(texto);
    // Infinities and NaN stop here. NaN would pass both limit tests in Contagem, since its
    // comparisons are false, and reach the integer conversion.
    if (EhNulo(valor) || !std::isfinite(valor))
        return r;
    // Asked after the number test, so leaving an empty cell does not demand a station. It also
    // guarantees that the code has a first character to read below.
    if (codigoEstacao.trimmed().isEmpty()) {
        r.mensagem = QString::fromUtf8(MSG_INFORME_ESTACAO);
        return r;
    }
    // Counting in whole ten-thousandths keeps binary fractions out of the comparisons. For pH,
    // 14.00004 rounds to 140000 and is accepted, while 14.0001 gives 140001 and is refused.
    const std::int64_t v = Contagem(valor);
    const TFaixaPossivel *possivel = FaixaPossivel(linha);
    bool normal = false;
    if (possivel) {
        if (v < possivel->minimo || v > possivel->maximo) {
            r.mensagem = MensagemPossivel(*possivel);
            r.esvaziar = true;
            return r;
        }
        // Rows flagged false, such as 34, end after the possible range and get no regional
        // warning.
        normal = possivel->normal;
    } else if (LinhasSoFaixaNormal().contains(linha)) {
        // A value beyond these limits gets no message at all: the row has no possible range to
        // refuse it, and the normal check is skipped.
        normal = v >= LISTA_B_MINIMO && v <= LISTA_B_MAXIMO;
    }
    if (!normal)
        return r;
    // The region is the code's first character; a code that does not start
    // with a digit 1 to 9 has no region and so no normal range.
    const QChar primeiro = codigoEstacao.at(0);
    if (primeiro < QLatin1Char('1') || primeiro > QLatin1Char('9'))
        return r;
    // The digit test above keeps the region within 1 to 9, as the lookup requires; a code starting
    // with '6' gives region 6.
    const TFaixaParametro f = TParametro::ObterParametro(linha, primeiro.unicode() - '0');
    // An empty text marks a cell without a range. Its bounds are then both 0 by default, and
    // comparing with them would warn about nearly every value.
    if (f.texto.trimmed().isEmpty())
        return r;
    if (v < f.minimo || v > f.maximo)
        r.mensagem = MensagemNormal(f);
    return r;
}

void ValidarCamposQualAgua(const TCamposQualAgua &c)
{
    // The order of these calls decides which error the user meets first when several fields are
    // wrong, so it has to follow the window.
    const TBMetaDados &m = MetaDados();
    m.ChecarDado(DADO_QUALAGUA_DATA, c.data);
    m.ChecarDado(DADO_QUALAGUA_HORA, c.hora);
    m.ChecarDado(DADO_QUALAGUA_NUM_MEDICAO, c.numMedicao);
    m.ChecarDado(DADO_QUALAGUA_POS_HORIZ_COLETA, c.posHoriz);
    m.ChecarDado(DADO_QUALAGUA_POS_VERT_COLETA, c.posVert);
    m.ChecarDado(DADO_QUALAGUA_CHOVEU, c.choveu);
    m.ChecarDado(DADO_QUALAGUA_PROFUNDIDADE, c.profundidade);
    // value() yields an empty text when the list is short, so missing cells are checked as empty
    // ones instead of reading past the end.
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n)
        m.ChecarDado(ItemLinha(n), c.valores.value(n - 1));
}

// Expects texts that ValidarCamposQualAgua has accepted. Fields are assigned one by one, so a
// conversion that raised halfway would leave the record partly overwritten.
void GravarCamposQualAgua(TBQualAgua &r, const TCamposQualAgua &c)
{
    r.Data = ConverterData(c.data);
    r.Hora = ConverterHora(c.hora);
    r.NumMedicao = ConverterInteiro(c.numMedicao);
    r.PosHorizColeta = ConverterInteiro(c.posHoriz);
    r.PosVertColeta = ConverterInteiro(c.posVert);
    r.Choveu = ConverterInteiro(c.choveu);
    r.Profundidade = ConverterReal(c.profundidade);
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        const double valor = ConverterReal(c.valores.value(n - 1));
        int codigo = c.status.value(n - 1, STATUS_BRANCO);
        // A value of 7,2 with code 0 is stored as 1, but with code 2 it stays 2. Without a value
        // the code is stored untouched, so a row holding just a mark survives.
        if (!EhNulo(valor) && codigo == STATUS_BRANCO)
            codigo = STATUS_REAL;
        r.SetParametro(n, valor);
        r.SetStatusDoParametro(n, codigo);
    }
}

TGradeQualAgua GradeDoRegistro(const TBQualAgua &r)
{
    TGradeQualAgua g;
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        g.valores << MetaDados().FormatarDado(ItemLinha(n), r.GetParametro(n));
        const int codigo = r.GetStatusDoParametro(n);
        // Undoes the substitution made in GravarCamposQualAgua, so an ordinary value carries no
        // mark in the grid. A null code is shown as blank too, and saving the grid again writes 0
        // for it if the row has no value.
        g.status << (codigo == STATUS_REAL || EhNulo(codigo) ? STATUS_BRANCO : codigo);
    }
    return g;
}

QString NumeroLinhaQualAgua(int linha) { return QStringLiteral("%1").arg(linha, 3, 10, QLatin1Char('0')); }

QString TituloLinhaQualAgua(int linha)
{
    const TBMetaDado &d = MetaDados().Dado(ItemLinha(linha));
    // An empty unit also leaves the brackets out, not just "-".
    if (d.Unidade.trimmed() == QLatin1String("-") || d.Unidade.isEmpty())
        return d.Nome;
    return d.Nome + QStringLiteral(" (") + d.Unidade + QLatin1Char(')');
}

// Compares upper limits in ascending order, so the order of the tests matters. There is no range
// check: 0 or less falls in group 0 and anything above 135 in group 3.
int GrupoLinhaQualAgua(int linha)
{
    if (linha <= 24)
        return 0;
    if (linha <= 97)
        return 1;
    if (linha <= 135)
        return 2;
    return 3;
}

// Explains the numeric codes, because TextoQualAgua prints the status as a number and not as its
// symbol.
QString LegendaTextoQualAgua()
{
    return QStringLiteral("(*) ") + QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Menor que (<); ") + QStringLiteral("3 - Valor Aceito (VA); ") +
           QStringLiteral("4 - Não Detectado (ND);") + QStringLiteral("5 - Maior que (>)");
}

QString LegendaStatusQualAgua() { return QStringLiteral("< - menor que; VA - valor aceito; ND - não detectado"); }

void TextoQualAgua(TTextoCopia &t, const TTextoQualAgua &d)
{
    t.Campos({d.data.rotulo, d.data.valor});
    t.Campos({d.hora.rotulo, d.hora.valor});
    t.Linha();
    t.Linha(QStringLiteral("Coleta"));
    t.Linha(QStringLiteral("======"));
    for (const TCampoTexto *c : {&d.numMedicao, &d.posHoriz, &d.posVert, &d.choveu, &d.profundidade})
        t.Campos({c->rotulo, c->valor});
    t.Linha();
    t.Linha(QStringLiteral("Parâmetros Medidos"));
    t.Linha(QStringLiteral("=================="));
    // The mark lands on the last heading, the status column, and refers to the legend that opens
    // with the same "(*)".
    t.Linha(d.titulos.join(t.Separador()) + QStringLiteral(" (*)"));
    // Writes all 147 rows, filled or not. Short lists give empty cells and status 0.
    for (int i = 0; i < LINHAS_QUALAGUA; ++i)
        t.Campos({d.numeros.value(i), d.parametros.value(i), d.valores.value(i),
                  QString::number(d.status.value(i, STATUS_BRANCO))});
    t.Linha();
    t.Linha(LegendaTextoQualAgua());
}

// Either part is enough: a row without a value still counts when its status has a symbol.
bool LinhaComDadoQualAgua(const QString &valor, int status)
{
    return !valor.trimmed().isEmpty() || !SimbolosStatus::QualAgua(status).isEmpty();
}

// With a band of 190, blocks of 60 and a gap of 5, 195 / 65 gives 3, and three blocks end exactly
// at 190. The 1e-9 keeps such an exact fit from dropping to 2 through floating-point error.
int BlocosPorPagina(double larguraFaixa, double largura, double espaco)
{
    if (largura <= 0)
        return 1;
    // k blocks take k * largura + (k - 1) * espaco.
    const int k = int(std::floor((larguraFaixa + espaco) / (largura + espaco) + 1e-9));
    return std::max(1, k);
}

// A height of 100 with titles of 10 and rows of 4 gives 22.5, so 22 rows. If the titles alone
// exceed the height, the negative quotient becomes 0.
int LinhasPorBloco(double altura, double alturaTitulos, double alturaLinha)
{
    if (alturaLinha <= 0)
        return 0;
    return std::max(0, int(std::floor((altura - alturaTitulos) / alturaLinha + 1e-9)));
}

// Fills a block downwards, then the next block across, then the next page. With n 7, primeira 2,
// outras 3 and blocos 2, rows 0 to 3 fill both blocks of page 0, and rows 4 to 6 fill block 0 of
// page 1. An n of 0 gives an empty list.
QList<TPosicaoTabela> DistribuirLinhas(int n, int primeira, int outras, int blocos)
{
    QList<TPosicaoTabela> pos;
    blocos = std::max(1, blocos);
    // With a capacity of 0 the test in the loop would be true at the start of a block and skip it
    // empty.
    outras = std::max(1, outras);
    int pagina = 0, bloco = 0, linha = 0;
    int capacidade = primeira;
    // Positions then begin at page 1, and no entry mentions page 0.
    if (capacidade <= 0) {
        pagina = 1;
        capacidade = outras;
    }
    for (int k = 0; k < n; ++k) {
        // Tested before placing a row, not after, so a last block that is exactly full opens no
        // further page.
        if (linha >= capacidade) {
            linha = 0;
            if (++bloco >= blocos) {
                bloco = 0;
                ++pagina;
                // Capacity changes on a page change alone, so blocks side by side hold the same
                // number of rows.
                capacidade = outras;
            }
        }
        pos.append({pagina, bloco, linha});
        ++linha;
    }
    return pos;
}
