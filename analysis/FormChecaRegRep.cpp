/*
 * Sets up the filter dialog for the repeated-records check by passing its names, its captions and
 * a callback that copies the three filters into TChecagemRegistrosRepetidos and runs it.
 */
#include "analysis/FormChecaRegRep.h"

#include "calc/ChecagemRegistrosRepetidos.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

TFormChecaRegRep::TFormChecaRegRep(QWidget *dono)
    : TFormFerramentaFiltro(
          dono,
          {QStringLiteral("FormChecaRegRep"), QStringLiteral("Checar Registros Repetidos"), QStringLiteral("&Checar"),
           QStringLiteral("btnChecar"), QStringLiteral("Status da checagem"), QStringLiteral("Checagem abortada.")},
          [](TDBanco &banco, TAcompanhamento &acompanhamento, int bacia, int subBacia, int estacao) {
              // Each run makes its own object on the connection it is given, so no filter or
              // result carries over from an earlier run.
              TChecagemRegistrosRepetidos f(banco, acompanhamento);
              f.Bacia = bacia;
              f.SubBacia = subBacia;
              f.Estacao = estacao;
              f.Executar();
          })
{
    // A second name for the frame's button, not a second widget.
    btnChecar = btnExecutar;
}

void TFormChecaRegRep::btnChecarClick() { Executar(); }

int ExecutarChecaRegRep()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormChecaRegRep dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirChecaRegRep() { ExecutarChecaRegRep(); }

}  // namespace

REGISTRAR_FUNCAO(tfuChecaRegRep, AbrirChecaRegRep)
