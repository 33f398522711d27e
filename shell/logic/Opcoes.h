#pragma once
// What the options dialog edits, without the dialog: the user-level settings
// as field texts, and the checks run when the dialog is confirmed.

#include <QString>

class TUConfig;

// The dialog's fields, as the user sees them.
struct TCamposOpcoes {
    enum TSeparador { SepTab, SepPontoVirgula, SepOutro };
    TSeparador separador = SepTab;
    QString sepOutro;  // at most 1 character
    bool enterComoTab = false, usaLixeira = false, naoSalvaIncompativeis = false;
    bool checaDataMin = false, checaDataMax = false;
    QString dataMin, dataMax;  // "dd/mm/yyyy"; may hold the mask's "/", "_" and blanks
    bool confirmaExcluirReg = false, confirmaExcluirImagens = false, confirmaExcluirUsuarios = false,
         confirmaExcluirLixeira = false;
    bool alertaFaltaDadosInventario = false;
    QString maxRegPlanos, maxRegInventario, maxRegSeries, maxRegSelecionarInventario, maxRegSelecionarSeries;
    QString relOrg;  // at most 20 characters
    bool exportaDadosInventario = false;
};

namespace Opcoes {

inline const QString TITULO = QStringLiteral("Opções");

// Fields for the settings (an empty organisation shows "Ploma/Kerva").
TCamposOpcoes Carregar(const TUConfig &config);

// Checks the fields in the dialog's order and returns the first failure's
// warning text, or empty when all pass. Fills `resultado` (a copy of `atual`
// with the entered values) as far as it got; the caller applies it only when
// the answer is empty.
QString ValidarOpcoes(const TCamposOpcoes &campos, const TUConfig &atual, TUConfig &resultado);

// Checks the fields and, only when all pass, copies them into the settings
// (an emptied organisation becomes "Ploma/Kerva") and sets the process-wide
// field separator. Returns the warning text, empty on success; on failure
// the settings and the separator are untouched.
QString Confirmar(const TCamposOpcoes &campos, TUConfig &config);

}  // namespace Opcoes
