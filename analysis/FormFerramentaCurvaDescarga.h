#pragma once
// What the three rating-curve tool dialogs share: the grid of rating curves
// above the grid of the series to convert, the same storage option, the run
// built from the two grids and the period, and the technician-only opening.
// Each tool names its series grid and makes its own work routine
// (calc/FerramentaCurvaDescarga.h) with its own options.

#include "analysis/FormFerramenta.h"

#include <functional>
#include <memory>

class TFerramentaCurvas;

class TFormFerramentaCurvaDescarga : public TFormFerramenta {
    Q_OBJECT
public:
    // Grid 0: the rating curves; grid 1: the series to convert.
    static constexpr int GRADE_CURVAS = 0;
    static constexpr int GRADE_SERIES = 1;

    // The opening routine of a tool: for a technician, abrir shows the dialog
    // modally and gives its result; a user below that level gets the refusal in
    // a warning box and QDialog::Rejected.
    static int ExecutarParaTecnico(const std::function<int()> &abrir);

protected:
    // The series grid takes series of tipoSeries with the given MediaDiaria.
    TFormFerramentaCurvaDescarga(const QString &titulo, TRegraPeriodo regra, const QString &nomeObjeto, int tipoSeries,
                       int mediaDiaria, const QString &rotuloSeries, const QString &nomeGrade,
                       const QString &nomeBotao, QWidget *dono);

    // The tool's work routine on the worker's connection; called when the run
    // starts, on the window's thread (the tool's options are read then).
    using TCriarFerramenta = std::function<std::unique_ptr<TFerramentaCurvas>(TDBanco &, TAcompanhamento &)>;
    virtual TCriarFerramenta CriarFerramenta() = 0;

    TCorpo CriarCorpo() final;
};
