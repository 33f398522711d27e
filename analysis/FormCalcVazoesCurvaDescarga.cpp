/*
 * Specialises the rating-curve dialog to go from daily stage to discharge and adds three options
 * that give zero discharge on days whose stage is marked dry gauge, dry river or cut river. The
 * boxes are read when CriarFerramenta is called, and their states travel inside the factory to the
 * calculator. The registered function opens the dialog modally, behind the technician check.
 */
#include "analysis/FormCalcVazoesCurvaDescarga.h"

#include "calc/FerramentaCurvaDescarga.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

TFormCalcVazoesCurvaDescarga::TFormCalcVazoesCurvaDescarga(QWidget *dono)
    : TFormFerramentaCurvaDescarga(QStringLiteral("Calcular Vazões por Curva de Descarga"), TRegraPeriodo::MesmoMesMenor,
                         QStringLiteral("FormCalcVazoesCurvaDescarga"), tregCotas, 1,
                         QStringLiteral("Séries de cotas médias:"), QStringLiteral("tsgCotas"),
                         QStringLiteral("btnEscolherCotas"), dono)
{
    // This box keeps Qt's unchecked default, while the two river boxes below start checked: by
    // default a dry gauge does not produce zero discharge.
    ChkGerarVazaoRegua = new QCheckBox(
        QStringLiteral("Gerar vazões iguais a zero para os dias com cotas classificadas como régua seca (#)."), this);
    ChkGerarVazaoRegua->setObjectName(QStringLiteral("ChkGerarVazaoRegua"));
    ChkGerarVazaoRioSeco = new QCheckBox(
        QStringLiteral("Gerar vazões iguais a zero para os dias com cotas classificadas como rio seco (@)."), this);
    ChkGerarVazaoRioSeco->setObjectName(QStringLiteral("ChkGerarVazaoRioSeco"));
    ChkGerarVazaoRioSeco->setChecked(true);
    ChkGerarVazaoRioCortado = new QCheckBox(
        QStringLiteral("Gerar vazões iguais a zero para os dias com cotas classificadas como rio cortado (/)."), this);
    ChkGerarVazaoRioCortado->setObjectName(QStringLiteral("ChkGerarVazaoRioCortado"));
    ChkGerarVazaoRioCortado->setChecked(true);
    for (QCheckBox *c : {ChkGerarVazaoRegua, ChkGerarVazaoRioSeco, ChkGerarVazaoRioCortado})
        LayoutOpcoes()->addWidget(c);
}

TFormFerramentaCurvaDescarga::TCriarFerramenta TFormCalcVazoesCurvaDescarga::CriarFerramenta()
{
    // The states are read here, not inside the lambda, so the factory touches no widgets and later
    // clicks do not alter a calculator it creates.
    const bool regua = ChkGerarVazaoRegua->isChecked();
    const bool seco = ChkGerarVazaoRioSeco->isChecked();
    const bool cortado = ChkGerarVazaoRioCortado->isChecked();
    return [regua, seco, cortado](TDBanco &banco,
                                  TAcompanhamento &acompanhamento) -> std::unique_ptr<TFerramentaCurvas> {
        // The pointer keeps its concrete type until the three options are set, since they are
        // reached through the derived class; the return converts it to the base type.
        auto f = std::make_unique<TCalcVazoesCurvaDescarga>(banco, acompanhamento);
        f->ZeroRegua = regua;
        f->ZeroRioSeco = seco;
        f->ZeroRioCortado = cortado;
        return f;
    };
}

int ExecutarCalcVazoesCurvaDescarga()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcVazoesCurvaDescarga dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcVazoesCurvaDescarga() { ExecutarCalcVazoesCurvaDescarga(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesCurvaDescarga, AbrirCalcVazoesCurvaDescarga)
