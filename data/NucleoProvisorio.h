#pragma once
// STAND-IN for the business classes of core/ that other work is writing now
// (record base, user account, search criterion, responsible user). Only what
// the data layer reads. Delete this file and its .cpp when core/Registro.h,
// core/Usuario.h and the criterion class reach this branch.

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QString>

class TBRegistro {
public:
    virtual ~TBRegistro() = default;
    double RegistroID = 0;
    int Importado = AREA_NOVO;
    int Temporario = 0;
    int Removido = 0;
    int ImportadoRepetido = 0;

    virtual TTipoRegistro TipoRegistro() const = 0;
    // Copies every value that is null here and set in outro; true when one was copied.
    virtual bool PreencherBrancos(const TBRegistro &outro) = 0;
};

class TBMedicao : public TBRegistro {
public:
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NIVEL_BRUTO;
};

class TBMedicaoDiaria : public TBMedicao {
};

class TBUsuario {
public:
    double UsuarioID = 0;
    int TipoUsuario = NIVEL_USUARIO_NENHUM;
    QString Nome, Empresa, Departamento, Telefone, Email, Conta, Senha;
};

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
