/*
 * Specialises the rating-curve dialog to go from discharge to stage: the constructor passes the
 * period rule, the input series kind and the grid's names to the base, and CriarFerramenta
 * supplies the matching calculator. The registered function opens the dialog modally, behind the
 * technician check.
 */
#include "analysis/FormCalcCotaCurvaDescarga.h"

#include "calc/FerramentaCurvaDescarga.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

TFormCalcCotaCurvaDescarga::TFormCalcCotaCurvaDescarga(QWidget *dono)
    : TFormFerramentaCurvaDescarga(QStringLiteral("Calcular Cotas por Curva de Descarga"), TRegraPeriodo::MesmoMesMenor,
                         QStringLiteral("FormCalcCotaCurvaDescarga"), tregVazoes, 1,
                         QStringLiteral("Séries de vazões médias:"), QStringLiteral("tsgVazoes"),
                         QStringLiteral("btnEscolherVazoes"), dono)
{
}

TFormFerramentaCurvaDescarga::TCriarFerramenta TFormCalcCotaCurvaDescarga::CriarFerramenta()
{
    // The declared return type converts the concrete pointer to the TFerramentaCurvas one that the
    // shared form works with, and ownership goes to the caller.
    return [](TDBanco &banco, TAcompanhamento &acompanhamento) -> std::unique_ptr<TFerramentaCurvas> {
        return std::make_unique<TCalcCotaCurvaDescarga>(banco, acompanhamento);
    };
}

int ExecutarCalcCotaCurvaDescarga()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcCotaCurvaDescarga dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcCotaCurvaDescarga() { ExecutarCalcCotaCurvaDescarga(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcCotaCurvaDescarga, AbrirCalcCotaCurvaDescarga)
