/*
 * Dialog that gathers stage series and a period and passes them to TCalcCotasMedias. The
 * constructor adds a single grid, CriarCorpo turns its selection into a body that fills a new
 * calculation object and runs it, and ExecutarCalcCotasMedias shows the dialog through the shared
 * technician gate. The last line ties the opening routine to tfuCalcCotasMedias.
 */
#include "shell/FormCalcCotasMedias.h"

#include "calc/CalcCotasMedias.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>

TFormCalcCotasMedias::TFormCalcCotasMedias(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Calcular Cotas Médias"),
                      QStringLiteral("Armazenar cotas calculadas na área de \"Registros Permanentes\""),
                      TRegraPeriodo::MesmoMesMenorOuIgual, dono)
{
    setObjectName(QStringLiteral("FormCalcCotasMedias"));
    // The joint listing of stage series, without the daily means: each
    // entry comes back with its own kind (readings or hourly).
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoCotas;
    modelo.MediaDiaria = 0;
    AdicionarGrade(QStringLiteral("Séries de cotas:"), QStringLiteral("tsgSeries"),
                   QStringLiteral("btnEscolherSeries"), modelo, true);
}

TFormFerramenta::TCorpo TFormCalcCotasMedias::CriarCorpo()
{
    const QList<TBSerieInfo> series = Grade(0).Series;
    // Captures a copy of the selection, so the body can be called without going back to the
    // dialog's widgets.
    return [series](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool repetido,
                    bool permanente) {
        TCalcCotasMedias f(banco, acompanhamento);
        f.Series = series;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Repetido = repetido;
        f.DiretoPermanente = permanente;
        // Runs last because the calculation takes its series, period and options from the fields
        // set above.
        f.Executar();
    };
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
