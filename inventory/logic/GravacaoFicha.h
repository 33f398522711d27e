#pragma once
// The save of the station sheet editor without its widgets: the sheet stored
// through the editors' storage objects with the day of the save as its
// registration date.

class TBFichaDescritiva;

class TGravacaoFicha {
public:
    explicit TGravacaoFicha(TBFichaDescritiva &ficha) : m_ficha(ficha) {}

    // Stores the sheet with `hoje` as its dataIns. When the storage fails,
    // the sheet gets its date and identifier back and nothing is written.
    void Armazenar(double hoje);

private:
    TBFichaDescritiva &m_ficha;
};
