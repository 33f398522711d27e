#pragma once
// The repeated-records check: for every permanent station chosen by basin,
// sub-basin and station code (the codes that contain it), and for ten record
// kinds, each permanent record of the station that has a twin among the other
// permanent records (same key: identical, or with other values) is reported
// as "[<caption>] repetido!".
// Nothing is changed or stored.
//
// A kind whose records cannot be read writes an "ERRO: " line and the next
// kind follows; a station search that fails writes "ERRO: não foi possível ler
// as estações. <message>" and ends the run. The run ends with "Fim da
// checagem." or "Checagem abortada." and one empty line.

#include "core/Constantes.h"

#include <QString>

class TAcompanhamento;
class TDBanco;

class TChecagemRegistrosRepetidos {
public:
    TChecagemRegistrosRepetidos(TDBanco &banco, TAcompanhamento &acompanhamento);

    // Filters; NULO_INT: none. The basin and sub-basin codes are matched by
    // equality, the station code by "contains" (its digits anywhere in the code).
    int Bacia = NULO_INT;
    int SubBacia = NULO_INT;
    int Estacao = NULO_INT;

    // The whole run, closing lines included. Never raises.
    void Executar();

private:
    bool Checar();  // false after a failure that ends the run

    TDBanco &m_banco;
    TAcompanhamento &m_acompanhamento;
};
