#pragma once
// The water-quality reference ranges: for each of the 147 parameters (grid
// row n, data item 140070 + 10·n) and each of the nine regions (the first
// digit of the station code), the range considered normal, as the text the
// warning shows and as two bounds in ten-thousandths. The ranges come from
// the embedded table FAIXAS_QUALAGUA.tsv (parameter, region, text, minimum,
// maximum; bounds stored as given, never computed from the text), so a range
// is added there without touching code; a cell that is not in the table has
// no range. The names and units are the texts the warning shows (they differ
// in places from the data dictionary's).

#include <QString>

#include <cstdint>

inline constexpr int NUM_REGIOES_QUALAGUA = 9;

// What the lookup gives; the bounds mean something only where the text,
// trimmed, is not empty.
struct TFaixaParametro {
    std::int64_t minimo = 0;  // ten-thousandths
    std::int64_t maximo = 0;
    QString texto;
    QString nome;
    QString unidade;
};

class TParametro {
public:
    // Direct lookup of parameter n (1 to 147) in region r (1 to 9); a
    // parameter or region outside those is a range failure (ERangeError).
    static TFaixaParametro ObterParametro(int parametro, int regiao);
    // Name and unit of parameter n as the warning shows them.
    static QString Nome(int parametro);
    static QString Unidade(int parametro);
    // Every cell that holds a range, as (parameter, region) pairs in order.
    static QList<std::pair<int, int>> CelulasComFaixa();
};

// A value as a count of ten-thousandths, rounded to nearest (half away from zero).
std::int64_t DezMilesimos(double valor);
