#pragma once
// The image-sequence export of the time-series chart windows (codes 1, 2, 3,
// 11-16): "Salvar Série Mensal", "Salvar Série Trimestral", "Salvar Série
// Semestral" and "Salvar Série Anual" on the "&Editar" menu. Each interval is
// drawn through the adapter from a model of its own into an image of the
// window chart's size; the window's model and chart are never altered by
// the intervals, and the chart is rebuilt from its settings at the end
// whatever happened. The images are drawn one per turn of the event loop, so
// "Parar" and the other windows are served between two of them.

#include "charts/logic/ExportacaoSerie.h"

#include <functional>

class TFormGrafico;

// The period dialog: true with the years when confirmed. By default TFrmPeriodoAno.
using TPedirPeriodoExportacao = std::function<bool(const TUPropGrafico &propriedades, int &anoInicial, int &anoFinal)>;
// The folder dialog: the chosen folder, empty when cancelled. By default
// "Selecione uma pasta de Destino" starting at the user's home folder.
using TPedirPastaExportacao = std::function<QString()>;
// Asked on the window's thread before each image: true stops the export
// there, as "Parar" does.
using TPararExportacao = std::function<bool()>;
void DefinirDialogosExportacao(TPedirPeriodoExportacao periodo, TPedirPastaExportacao pasta,
                               TPararExportacao parar = {});

// Runs one export of the window (of chart code `codigo`); false when it was
// cancelled, refused, stopped (a box says how many images were written and
// that the closing one was not) or ended by a failure (after its message).
// While the window exports, the same command on it starts nothing.
bool ExportarSequencia(TFormGrafico &janela, int codigo, TPeriodoExportacao tipo);

// Adds the four commands to the window's "&Editar" menu after the chart copy
// commands; they are enabled for a logged-in reader or above.
void AdicionarComandosSequencia(TFormGrafico &janela, int codigo);
