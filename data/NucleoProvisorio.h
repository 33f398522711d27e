#pragma once
// STAND-IN for the business classes of core/ that other work is writing now
// (search criterion, responsible user). Only what the data layer reads. Delete
// this file and its .cpp when core/Usuario.h and the criterion class reach
// this branch.

#include "core/Constantes.h"
#include "core/Vetores.h"
#include "core/Registro.h"
#include "core/UsuarioProvisorio.h"

#include <QString>

class TBItemConsulta {
public:
    int DadoID = 0;
    bool Mostrar = false;
    int Ordem = 0;
    QString Igual;
    QString MaiorIgual;
    QString MenorIgual;
    QString Contem;
    bool Vazio = false;
    bool NaoVazio = false;
};

class TBSerieInfo;

// Identifier of the user written into RespAlt (10 until a login succeeds).
int ObterUsuarioResponsavel();
void DefinirUsuarioResponsavel(int usuarioID, const QString &conta);
