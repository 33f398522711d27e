#pragma once
// The observer's field group as both windows that show it hold it: the
// observer editor (editable) and the descriptive sheet's "Observador" tab
// (a read-only copy). Each window creates and lays out its own controls;
// reading them into a TTelaObservador and filling them from one is done here
// once, so the two windows cannot drift apart.

#include "inventory/logic/EdicaoObservador.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TEditMascara;

struct TControlesObservador {
    TEditMascara *cpf = nullptr, *nascimento = nullptr, *inicio = nullptr, *fim = nullptr, *cep = nullptr;
    TEditMascara *celular = nullptr, *residencial = nullptr, *comercial = nullptr;
    TEditMascara *latitude = nullptr, *longitude = nullptr;
    QLineEdit *nome = nullptr, *apelido = nullptr, *leiturista = nullptr;
    QLineEdit *estado = nullptr, *estadoNome = nullptr, *municipio = nullptr, *municipioNome = nullptr;
    QLineEdit *endereco = nullptr, *bairro = nullptr, *distancia = nullptr, *altitude = nullptr;
    QComboBox *instrucao = nullptr, *planimetrico = nullptr, *altimetrico = nullptr;
    QCheckBox *proprio = nullptr;
    QPlainTextEdit *observacoes = nullptr;

    // The boxes as the rules read them: CPF, CEP and telephones as digits
    // only, dates and coordinates with their mask, lists as value and text.
    TTelaObservador Ler() const;
    // The boxes filled from the screen values; a date or coordinate that is
    // only its empty mask leaves its box blank. Signals are not blocked: the
    // caller guards its own change handlers.
    void Aplicar(const TTelaObservador &tela) const;
};
