#pragma once
// The observer's field group as both windows that show it hold it: the
// observer editor (editable) and the descriptive sheet's "Observador" tab
// (a read-only copy). Creating and laying out the group, reading it into a
// TTelaObservador and filling it from one are done here once, so the two
// windows cannot drift apart; each window says only where its boxes go.

#include "inventory/logic/EdicaoObservador.h"

#include <Qt>

#include <array>
#include <span>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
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
    // The "..." buttons a window places (null where it places none): the
    // observer pick beside the CPF, the state and municipality picks.
    QPushButton *procurar = nullptr, *botaoEstado = nullptr, *botaoMunicipio = nullptr;
    // Identification, location and contact, coordinates, remarks.
    std::array<QGroupBox *, 4> grupos{};

    // The boxes as the rules read them: CPF, CEP and telephones as digits
    // only, dates and coordinates with their mask, lists as value and text.
    TTelaObservador Ler() const;
    // The boxes filled from the screen values; a date or coordinate that is
    // only its empty mask leaves its box blank. Signals are not blocked: the
    // caller guards its own change handlers.
    void Aplicar(const TTelaObservador &tela) const;
};

// The boxes of the group, in the order they are created (and so in the tab
// order): identification, then location and contact, then coordinates.
enum class TCaixaObservador {
    Cpf, Procurar, Nome, Instrucao, Nascimento, Apelido, Leiturista, Proprio, Inicio, Fim,
    Estado, EstadoNome, BotaoEstado, Municipio, MunicipioNome, BotaoMunicipio, Cep, Endereco, Bairro,
    Distancia, Celular, Residencial, Comercial,
    Latitude, Longitude, Altitude, Planimetrico, Altimetrico,
};

// Where one box goes in its group's grid, with its object name and the label
// put in the cell to its left (none when null).
struct TLugarObservador {
    TCaixaObservador caixa;
    const char *nome;
    const char *rotulo;
    int linha, coluna, colunas = 1;
    Qt::Alignment alinhamento = {};
};

// What differs between the windows: the group boxes' object names, the
// stretching column of the three grids, the boxes placed (a box with no
// place is not created) and whether the group is a read-only copy: then no
// box takes typing or focus, the lists, the "Próprio" box and every group but
// the identification (kept for its "..." button) are disabled, and the boxes
// have no length limit, so a copy shows whatever the record holds.
struct TFormaObservador {
    std::array<const char *, 4> grupos;
    std::array<int, 3> colunaElastica;
    std::span<const TLugarObservador> lugares;
    bool somenteLeitura = false;
};

// The four groups created into `pai` in a vertical layout of their own, the
// boxes placed as `forma` says; the caller connects its handlers.
TControlesObservador CriarControlesObservador(QWidget *pai, const TFormaObservador &forma);
