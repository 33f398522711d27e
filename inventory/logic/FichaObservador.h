#pragma once
// Two pieces of the descriptive sheet editor without widgets: the read-only
// copy of the sheet's observer (loaded by CPF or by identifier) and the four
// yes/no switches of the gauge section, reference levels, measuring section
// and hydraulic control, which a rainfall station cannot answer "Sim".

#include "core/Constantes.h"
#include "inventory/logic/EdicaoObservador.h"

#include <QString>

#include <array>
#include <memory>

class TBObservador;
class TDBanco;

// ---- Observer copy -----------------------------------------------------------------------
inline constexpr int MODO_OBSERVADOR_CPF = 2;

// Loads the observer: mode 2 by its CPF (an 11-digit number), any other mode
// by its RegistroID. Raises EDRegistroNaoEncontrado when there is none.
std::unique_ptr<TBObservador> CarregarObservador(TDBanco &banco, int modo, double codigo);
// The observer's boxes as the sheet's tab shows them (CPF as eleven digits,
// codes in their items' formats, the state and municipality names of the
// permanent catalogue).
TTelaObservador CopiaObservador(TBObservador &observador);

// ---- Yes/no switches ---------------------------------------------------------------------
// The answers of a switch: none chosen, "Não" (index 0), "Sim" (index 1).
inline constexpr int CHAVE_NENHUMA = -1;
inline constexpr int CHAVE_NAO = 0;
inline constexpr int CHAVE_SIM = 1;

enum class TChaveFicha { SecaoRegua, ReferenciaNivel, SecaoMedicao, SecaoMedicaoControle };

struct TDefChaveFicha {
    QString nome;       // "RdgSecaoReguaExiste"
    QString legenda;    // "Existe Seção de Régua ?"
    int dado;           // 93300
    QString mensagem;   // the refusal for a rainfall station
};
const std::array<TDefChaveFicha, 4> &ChavesFicha();
const TDefChaveFicha &DefChave(TChaveFicha chave);

// What a click on a switch gives: the answer that stays, the message to show
// (empty when none) and whether the governed controls are enabled (unchanged
// when no answer is chosen).
struct TResultadoChave {
    int escolha;
    QString mensagem;
    bool mudaEstado;
    bool habilitado;
};
// `tipoEstacao` is the sheet's station type (2 rainfall).
TResultadoChave ClicarChave(TChaveFicha chave, int tipoEstacao, int escolha);
// The stored value: 1 for "Sim", 0 for anything else (none chosen included).
int ValorChave(int escolha);
// The answer shown for a stored value: "Sim" for 1, "Não" for 0, none otherwise.
int EscolhaChave(int valor);
