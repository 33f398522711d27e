/*
 * Sets up the filter dialog for turning climate readings into rainfall by passing its names, its
 * captions and a callback that copies the three filters into TConversaoClimaChuva and runs it.
 */
#include "analysis/FormConverteClimaChuva.h"

#include "calc/ConversaoClimaChuva.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

TFormConverteClimaChuva::TFormConverteClimaChuva(QWidget *dono)
    : TFormFerramentaFiltro(
          dono,
          {QStringLiteral("FormConverteClimaChuva"), QStringLiteral("Converter Chuva de Clima"), QStringLiteral("&Converter"),
           QStringLiteral("btnConverter"), QStringLiteral("Status da conversão"), QStringLiteral("Conversão abortada.")},
          [](TDBanco &banco, TAcompanhamento &acompanhamento, int bacia, int subBacia, int estacao) {
              // Each run makes its own object on the connection it is given, so no filter or
              // result carries over from an earlier run.
              TConversaoClimaChuva f(banco, acompanhamento);
              f.Bacia = bacia;
              f.SubBacia = subBacia;
              f.Estacao = estacao;
              f.Executar();
          })
{
    // A second name for the frame's button, so enabling either one affects the same widget.
    btnConverter = btnExecutar;
}

void TFormConverteClimaChuva::btnConverterClick() { Executar(); }

int ExecutarConverteClimaChuva()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormConverteClimaChuva dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirConverteClimaChuva() { ExecutarConverteClimaChuva(); }

}  // namespace

REGISTRAR_FUNCAO(tfuConverteClimaChuva, AbrirConverteClimaChuva)
