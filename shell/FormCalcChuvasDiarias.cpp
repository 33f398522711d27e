/*
 * Dialog that gathers rainfall series and a period and passes them to TCalcChuvasDiarias. The
 * constructor adds one series grid, CriarCorpo packs the chosen series into a callable body, and
 * that body receives the connection, progress object, period and options as arguments when it is
 * called. ExecutarCalcChuvasDiarias shows the dialog modally, and the last line ties it to the
 * function id tfuCalcChuvasDiarias.
 */
#include "shell/FormCalcChuvasDiarias.h"

#include "calc/CalcChuvasDiarias.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

TFormCalcChuvasDiarias::TFormCalcChuvasDiarias(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Calcular Chuvas Diárias"),
                      QStringLiteral("Armazenar chuvas calculadas na área de \"Registros Permanentes\""),
                      TRegraPeriodo::MesmoMesMenorOuIgual, dono)
{
    setObjectName(QStringLiteral("FormCalcChuvasDiarias"));
    // The joint listing of rainfall series, without the daily totals: each
    // entry comes back with its own kind (two readings or hourly).
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoChuvas;
    modelo.TotalDiario = 0;
    AdicionarGrade(QStringLiteral("Séries de chuvas:"), QStringLiteral("tsgSeries"),
                   QStringLiteral("btnEscolherSeries"), modelo, true);
}

TFormFerramenta::TCorpo TFormCalcChuvasDiarias::CriarCorpo()
{
    const QList<TBSerieInfo> series = Grade(0).Series;
    // The list is captured by value, so the body reads no widget and a later change in the grid
    // does not reach a body already created.
    return [series](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool repetido,
                    bool permanente) {
        TCalcChuvasDiarias f(banco, acompanhamento);
        f.Series = series;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Repetido = repetido;
        f.DiretoPermanente = permanente;
        f.Executar();
    };
}

int ExecutarCalcChuvasDiarias()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        // Built inside the callback, so the dialog comes into being only if ExecutarParaTecnico
        // calls it.
        TFormCalcChuvasDiarias dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcChuvasDiarias() { ExecutarCalcChuvasDiarias(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcChuvasDiarias, AbrirCalcChuvasDiarias)
