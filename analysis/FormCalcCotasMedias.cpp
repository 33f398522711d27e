/*
 * Sets up the shared conversion dialog for daily-mean stage: the base receives the labels, a model
 * series that narrows the choice and a factory for the calculator, and does the rest. The
 * registered function opens the dialog modally, after the technician check.
 */
#include "analysis/FormCalcCotasMedias.h"

#include "calc/CalcCotasMedias.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

namespace {

// The joint listing of stage series, without the daily means: each
// entry comes back with its own kind (readings or hourly).
TBSerieInfo ModeloCotasMedias()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoCotas;
    modelo.MediaDiaria = 0;
    return modelo;
}

}  // namespace

TFormCalcCotasMedias::TFormCalcCotasMedias(QWidget *dono)
    : TFormConversaoMensal(
          QStringLiteral("Calcular Cotas Médias"),
          QStringLiteral("Armazenar cotas calculadas na área de \"Registros Permanentes\""),
          QStringLiteral("FormCalcCotasMedias"), QStringLiteral("Séries de cotas:"), ModeloCotasMedias(),
          [](TDBanco &banco, TAcompanhamento &acompanhamento) {
              // Nothing is calculated when the dialog is built; the base form calls this factory
              // with the database and progress object to use, and owns the calculator it gets
              // back.
              return std::make_unique<TCalcCotasMedias>(banco, acompanhamento);
          },
          dono)
{
}

int ExecutarCalcCotasMedias()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcCotasMedias dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcCotasMedias() { ExecutarCalcCotasMedias(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcCotasMedias, AbrirCalcCotasMedias)
