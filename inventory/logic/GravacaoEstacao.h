#pragma once
// The save of the station editor without its widgets: the record stored
// through the editors' storage objects with the day of the save as its last
// update, then the collection letters handed to the newest work plan that
// lists the station.

#include "inventory/logic/EdicaoEstacao.h"

#include <QString>

#include <array>

class TBEstacao;
class TDBanco;

class TGravacaoEstacao {
public:
    TGravacaoEstacao(TBEstacao &estacao, TDBanco &banco) : m_estacao(estacao), m_banco(banco) {}

    // Stores the station with `hoje` as its UltimaAtualizacao. When the
    // storage fails, the station gets its last update and identifier back and
    // the plan is not touched. Only a stored station writes the letters of the
    // instruments checked (CodigoColeta) into the work plan
    // (GravarColetaPlano): the message of a plan that could not be updated,
    // for the user; empty when done or when no plan lists the station.
    QString Armazenar(const std::array<bool, NUM_INSTRUMENTOS> &instrumentos, double hoje);

private:
    TBEstacao &m_estacao;
    TDBanco &m_banco;
};
