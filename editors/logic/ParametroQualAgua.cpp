/*
 * Answers queries on water quality parameters by number: name, unit and the range that applies in
 * a region. Names and units are compiled in, while the ranges come from an embedded tab-separated
 * table, parsed on first use and kept in a hash for the rest of the run. ObterParametro joins the
 * two sources, and CelulasComFaixa lists the parameter and region pairs that have a range. Numbers
 * are checked before they index the name array, and a bad number raises ERangeError, whereas a
 * pair without a range is a normal result.
 */
#include "editors/logic/ParametroQualAgua.h"

#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Recursos.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>

#include <cmath>

namespace {

// One row of the name table below. A row's position is its parameter number less one, so inserting
// or moving a row renumbers the parameters after it and detaches them from their ranges in the
// embedded table. The pointers refer to string literals and need no release; the text is decoded
// as UTF-8 when it is read.
struct TNomeUnidade {
    const char *nome;
    const char *unidade;
};

// Names and units of parameters 1 to 147.
constexpr TNomeUnidade NOMES[NUM_PARAMETROS_QUALAGUA] = {
    {"Alcalinidade total", "mg/l CaCO3"},
    {"Carbono orgânico total", "mg/l C"},
    {"Cloreto Total", "mg/l Cl"},
    {"Clorofila a", "µg/L"},
    {"Coliformes Termotolerantes", "UFC/100mL"},
    {"Condutividade Elétrica Específica (25oC)", "µS/cm a 25°C"},
    {"DBO 5/20", "mg/l 02"},
    {"Descarga líquida", "m3/s"},
    {"DQO", "mg/l 02"},
    {"Escherichia coli", "UFC/100 mL"},
    {"Fitoplâncton – quantitativo", "células/100ml"},
    {"Fósforo total", "mg/l P"},
    {"Nitrato", "mg/l N"},
    {"Nitrogênio amoniacal", "mg/l N"},
    {"Nitrogênio total", "mg/l N"},
    {"Ortofosfato dissolvido", "mg/l PO4"},
    {"Oxigênio dissolvido", "mg/l 02"},
    {"pH", "-"},
    {"Sólidos dissolvidos totais", "mg/l"},
    {"Sólidos em suspensão totais", "mg/l"},
    {"Temperatura da água", "°C"},
    {"Temperatura do ar", "°C"},
    {"Transparência da água", "m"},
    {"Turbidez", "NTU"},
    {"Acidez ", "mg/l CaCO3"},
    {"Alcalinidade CO3", "mg/l"},
    {"Alcalinidade HCO3", "mg/l"},
    {"Alcalinidade OH", "mg/l"},
    {"Alumínio dissolvido", "mg/l Al"},
    {"Alumínio total", "mg/l Al"},
    {"Amônia não ionizável", "mg/l NH3"},
    {"Arsênio total", "mg/l As"},
    {"Bário total", "mg/l Ba"},
    {"Berílio", "mg/l Be"},
    {"Bismuto total", "mg/l Bi"},
    {"Boro dissolvido", "mg/l B"},
    {"Boro total", "mg/l B"},
    {"Cádmio total", "mg/l Cd"},
    {"Cálcio total", "mg/l Ca"},
    {"Chumbo total", "mg/l Pb"},
    {"Cianeto livre", "mg/l CN"},
    {"Cianeto total", "mg/l CN"},
    {"Cobalto", "mg/l Co"},
    {"Cobre dissolvido", "mg/l Cu"},
    {"Cobre total", "mg/l Cu"},
    {"Coliformes fecais", "NMP/100 ml"},
    {"Coliformes totais", "NMP/100 ml"},
    {"Compostos organoclorados", "mg/l"},
    {"Compostos organofosforados", "mg/l"},
    {"Condutividade elétrica", "uS/cm a 20°C"},
    {"Cor", "mg Pt/Co"},
    {"Cromo hexavalente", "mg/l Cr"},
    {"Cromo total", "mg/l Cr"},
    {"Cromo trivalente", "mg/l Cr"},
    {"Densidade de cianobactérias", "cel/mL"},
    {"Detergentes", "mg/l LAS"},
    {"Dureza de cálcio", "mg/l CaCO3"},
    {"Dureza de magnésio", "mg/l MgCO3"},
    {"Dureza total", "mg/l"},
    {"Estanho total", "mg/l Sn"},
    {"Estreptococos fecais", "NMP/100 ml"},
    {"Ferro dissolvido", "mg/l Fe"},
    {"Ferro total", "mg/l Fe"},
    {"Fluoretos", "mg/l F"},
    {"Fosfato total", "mg/l P"},
    {"Hidrocarbonetos", "mg/l"},
    {"Índice de fenóis", "mg/l C6H5OH"},
    {"IQA", "-"},
    {"Lítio", "mg/l Li"},
    {"Magnésio total", "mg/l Mg"},
    {"Manganês total", "mg/l Mn"},
    {"Mercúrio total", "mg/l Hg"},
    {"Níquel total", "mg/l Ni"},
    {"Nitritos", "mg/l N"},
    {"Nitrogênio orgânico", "mg/l"},
    {"Nitrogenio total KJELDAHL", "mg/l N"},
    {"Óleos e graxas", "mg/l"},
    {"OD de saturação", "%"},
    {"Potássio total", "mg/l K"},
    {"Prata", "mg/l Ag"},
    {"Profundidade Total", "m"},
    {"Selênio total", "mg/l Se"},
    {"Sílica dissolvida", "mg/l Si02"},
    {"Sódio total", "mg/l Na"},
    {"Sólidos dissolvidos fixos", "mg/l a 180°C"},
    {"Sólidos dissolvidos voláteis", "mg/l"},
    {"Sólidos em suspensão fixos", "mg/l"},
    {"Sólidos em suspensão voláteis", "mg/l"},
    {"Sólidos fixos", "mg/l"},
    {"Sólidos sedimentáveis", "mg/l"},
    {"Sólidos totais", "mg/l"},
    {"Sólidos voláteis", "mg/l"},
    {"Sulfato total", "mg/l SO4"},
    {"Sulfeto total", "mg/l S"},
    {"Urânio total", "mg/l U"},
    {"Vanádio", "mg/l V"},
    {"Zinco total", "mg/l Zn"},
    {"1,1 Dicloroeteno", "mg/l"},
    {"1,2 Dicloroetano", "mg/l"},
    {"2,4,5 - T ", "mg/l"},
    {"2,4,5 - TP", "mg/l"},
    {"2,4,6 triclorofenol", "mg/l"},
    {"Ácido 2,4 Diclorofenoxiacético", "mg/l"},
    {"Aldrin", "mg/l"},
    {"Azinfos etil", "mg/l"},
    {"Benzeno", "mg/l"},
    {"Benzo-a-Pireno", "mg/l"},
    {"BHC", "mg/l"},
    {"Bifenilas policloradas (PCBs)", "mg/l"},
    {"Carbaril", "mg/l"},
    {"Clordano", "mg/l"},
    {"DDE PP", "mg/l"},
    {"DDT", "mg/l"},
    {"Demeton", "mg/l"},
    {"Diazinon", "mg/l"},
    {"Dieldrin", "mg/l"},
    {"Dodecacloro+Nonacloro", "mg/l"},
    {"Dy Syston / Disulfton", "mg/l"},
    {"Endossulfan", "mg/l"},
    {"Endrin", "mg/l"},
    {"Epóxido de heptacloro", "mg/l"},
    {"Ethion", "mg/l"},
    {"Gution", "mg/l"},
    {"Heptacloro", "mg/l"},
    {"Lindano", "mg/l"},
    {"Malation", "mg/l"},
    {"Metil-Paration", "mg/l"},
    {"Metoxicloro", "mg/l"},
    {"Paration", "mg/l"},
    {"Pentaclorofenol", "mg/l"},
    {"Phosdrin (mevinphos)", "mg/l"},
    {"Tetracloreto de carbono", "mg/l"},
    {"Tetracloroeteno", "mg/l"},
    {"Toxafeno", "mg/l"},
    {"Tricloroeteno", "mg/l"},
    {"Algas", "N° UPA/ml"},
    {"Amoníaco", "mg/l N"},
    {"Bactérias heterotróficas", "UFC/ml"},
    {"Cloro residual", "mg/l Cl"},
    {"Colifagos", "NMP/100 ml"},
    {"Contagem de bactérias em placa", "UFC/ml"},
    {"Entero-bactérias patogênicas", "N° org/ml"},
    {"Fungos", "UFC/ml"},
    {"Nitrogênio albuminoide", "mg/l"},
    {"Protozoários", "N° org/ml"},
    {"Salmonelas", "NMP/100 ml"},
    {"Zooplâncton total", "N° org/ml"},
};

// The range of one parameter in one region: the text as written in the table and its two limits as
// integers.
struct TCelula {
    QString texto;
    std::int64_t minimo = 0, maximo = 0;
};

// Packs the pair into one hash key. Keys stay distinct only while regions are below 16: parameter
// 2 in region 3 gives 35, but a region 16 of parameter 1 would give 32, the key of parameter 2
// with region 0.
int Chave(int parametro, int regiao) { return parametro * 16 + regiao; }

// The embedded table, read once. A malformed line is a fault of the shipped
// file: it stops the program's start-up in tests rather than hiding a range.
const QHash<int, TCelula> &Tabela()
{
    // The lambda runs on the first call and the language guards it against concurrent first calls.
    // If it throws, the static stays uninitialised and the next call tries again.
    static const QHash<int, TCelula> tabela = [] {
        // Has to come before the file is opened, because the ":/" path is looked up among the
        // registered Qt resources.
        IniciarRecursos();
        QHash<int, TCelula> t;
        QFile f(QStringLiteral(":/FAIXAS_QUALAGUA.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            throw EBExcecao(QStringLiteral("Tabela de faixas de qualidade de água ausente."));
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Starts at 1 because the first line holds the column headings and is not data.
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            QString linha = linhas.at(i);
            // Files with Windows line ends keep a "\r" after the split on "\n"; left there, it
            // would cling to the last column.
            if (linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            if (linha.trimmed().isEmpty())
                continue;
            // The split keeps empty columns, so an empty text in the third column does not shift
            // the limits to the left.
            const QStringList c = linha.split(QLatin1Char('\t'));
            // One flag for each numeric column: parameter, region, minimum and maximum.
            // QStringList::value gives an empty text for a missing column, which fails its
            // conversion, so a short line is rejected below without reading out of bounds.
            bool ok[4] = {};
            const int n = c.value(0).toInt(&ok[0]);
            const int r = c.value(1).toInt(&ok[1]);
            TCelula celula{c.value(2), c.value(3).toLongLong(&ok[2]), c.value(4).toLongLong(&ok[3])};
            // The column count also rejects lines with extra tabs, which the four conversions
            // alone would accept. The limits must be whole numbers, as toLongLong refuses a
            // decimal point. The message adds 1 to the index, so it gives the line as a text
            // editor counts it.
            if (c.size() != 5 || !ok[0] || !ok[1] || !ok[2] || !ok[3] || n < 1 || n > NUM_PARAMETROS_QUALAGUA ||
                r < 1 || r > NUM_REGIOES_QUALAGUA)
                throw EBExcecao(QStringLiteral("Linha %1 inválida na tabela de faixas de qualidade de água.").arg(i + 1));
            // If a pair appears twice, the later line replaces the earlier one.
            t.insert(Chave(n, r), celula);
        }
        return t;
    }();
    return tabela;
}

// Guards the index parametro - 1 into NOMES: 0 would read before the array and a number past the
// limit would read after it.
void VerificarParametro(int parametro)
{
    if (parametro < 1 || parametro > NUM_PARAMETROS_QUALAGUA)
        throw ERangeError(QStringLiteral("Parâmetro fora dos limites: %1").arg(parametro));
}

}  // namespace

// Reads only the compiled array, so names and units are available without loading the range table.
QString TParametro::Nome(int parametro)
{
    VerificarParametro(parametro);
    return QString::fromUtf8(NOMES[parametro - 1].nome);
}

QString TParametro::Unidade(int parametro)
{
    VerificarParametro(parametro);
    return QString::fromUtf8(NOMES[parametro - 1].unidade);
}

// The region is checked apart from the lookup so that an impossible region raises an error instead
// of looking like a pair with no range.
TFaixaParametro TParametro::ObterParametro(int parametro, int regiao)
{
    VerificarParametro(parametro);
    if (regiao < 1 || regiao > NUM_REGIOES_QUALAGUA)
        throw ERangeError(QStringLiteral("Região fora dos limites: %1").arg(regiao));
    TFaixaParametro f;
    f.nome = Nome(parametro);
    f.unidade = Unidade(parametro);
    const auto it = Tabela().constFind(Chave(parametro, regiao));
    // For a pair absent from the table, the name and unit are still returned, and the text and
    // limits keep the defaults of TFaixaParametro.
    if (it != Tabela().cend()) {
        f.texto = it->texto;
        f.minimo = it->minimo;
        f.maximo = it->maximo;
    }
    return f;
}

// Walks the numbers in order and asks the hash for each pair, instead of iterating over the hash,
// whose order is arbitrary. The list therefore comes out sorted by parameter and then by region.
QList<std::pair<int, int>> TParametro::CelulasComFaixa()
{
    QList<std::pair<int, int>> celulas;
    for (int n = 1; n <= NUM_PARAMETROS_QUALAGUA; ++n)
        for (int r = 1; r <= NUM_REGIOES_QUALAGUA; ++r)
            if (Tabela().contains(Chave(n, r)))
                celulas.append({n, r});
    return celulas;
}

// Converts to whole ten-thousandths, so that comparisons can be made on exact integers: 7.25 gives
// 72500. Halves round away from zero, and further decimals are lost, so 0.00126 becomes 12.6 and
// then 13. The value must be finite and its scaled result must fit in 64 bits, as llround gives no
// defined result otherwise.
std::int64_t DezMilesimos(double valor) { return std::llround(valor * 10000.0); }
