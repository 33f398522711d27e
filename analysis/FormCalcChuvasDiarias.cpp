/*
 * Sets up the shared conversion dialog for daily rainfall totals by handing it labels, a model
 * series that narrows the choice and a factory for the calculator. The class adds no state or
 * behaviour of its own. The registered function opens it modally, after the technician check.
 */
#include "analysis/FormCalcChuvasDiarias.h"

#include "calc/CalcChuvasDiarias.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

namespace {

// The joint listing of rainfall series, without the daily totals: each
// entry comes back with its own kind (two readings or hourly).
TBSerieInfo Modelo()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoChuvas;
    modelo.TotalDiario = 0;
    return modelo;
}

}  // namespace

TFormCalcChuvasDiarias::TFormCalcChuvasDiarias(QWidget *dono)
    : TFormConversaoMensal(
          QStringLiteral("Calcular Chuvas Diárias"),
          QStringLiteral("Armazenar chuvas calculadas na área de \"Registros Permanentes\""),
          QStringLiteral("FormCalcChuvasDiarias"), QStringLiteral("Séries de chuvas:"), Modelo(),
          [](TDBanco &banco, TAcompanhamento &acompanhamento) {
              // The calculator comes into being only when the base form calls this factory, so it
              // is bound to the database and progress object passed at that moment. The caller
              // owns the result.
              return std::make_unique<TCalcChuvasDiarias>(banco, acompanhamento);
          },
          dono)
{
}

int ExecutarCalcChuvasDiarias()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcChuvasDiarias dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcChuvasDiarias() { ExecutarCalcChuvasDiarias(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcChuvasDiarias, AbrirCalcChuvasDiarias)
