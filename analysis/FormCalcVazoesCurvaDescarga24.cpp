/*
 * Specialises the rating-curve dialog for hourly stage, yielding hourly discharge. The constructor
 * only passes settings to the base, and CriarFerramenta supplies the hourly calculator. The
 * registered function opens the dialog modally, behind the technician check.
 */
#include "analysis/FormCalcVazoesCurvaDescarga24.h"

#include "calc/FerramentaCurvaDescarga.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

// Two settings differ from the daily tool: the period rule is FimDepoisDoInicio instead of
// MesmoMesMenor, and the null integer stands where the daily tool passes 1.
TFormCalcVazoesCurvaDescarga24::TFormCalcVazoesCurvaDescarga24(QWidget *dono)
    : TFormFerramentaCurvaDescarga(QStringLiteral("Calcular Vazões por Curva de Descarga 24"),
                         TRegraPeriodo::FimDepoisDoInicio, QStringLiteral("FormCalcVazoesCurvaDescarga24"), tregCotas24,
                         NULO_INT, QStringLiteral("Séries de cotas médias:"), QStringLiteral("tsgCotas"),
                         QStringLiteral("btnEscolherCotas"), dono)
{
}

TFormFerramentaCurvaDescarga::TCriarFerramenta TFormCalcVazoesCurvaDescarga24::CriarFerramenta()
{
    return [](TDBanco &banco, TAcompanhamento &acompanhamento) -> std::unique_ptr<TFerramentaCurvas> {
        // This calculator takes no options from the dialog, so the factory captures nothing.
        return std::make_unique<TCalcVazoesCurvaDescarga24>(banco, acompanhamento);
    };
}

int ExecutarCalcVazoesCurvaDescarga24()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcVazoesCurvaDescarga24 dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcVazoesCurvaDescarga24() { ExecutarCalcVazoesCurvaDescarga24(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesCurvaDescarga24, AbrirCalcVazoesCurvaDescarga24)
