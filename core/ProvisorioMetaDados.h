#pragma once
// TEMPORARY stand-in for the data dictionary's item type while the real
// core/MetaDados.h is not on main: only the fields the folder columns read,
// and an empty dictionary. Remove when the dictionary arrives.

#include <QString>

#include "core/Vetores.h"

class TBMetaDado {
public:
    int DadoID = 0;
    QString Nome;
    int TipoDado = 0;
    QString Formato;
    QString Unidade;
    bool Consultavel = false;
    bool ColunaConsulta = false;
    bool ColunaConsultaDefault = false;
    int LarguraColuna = 0;
    TVetorInt ListaValores;
    TVetorStr ListaNomes;
};

class TBMetaDados {
public:
    TBMetaDado *MetaDado(int) const { return nullptr; }
};

TBMetaDados &MetaDados();
