/*
 * Dialog that feeds rating curves and mean discharge series to TCalcCotaCurvaDescarga, which works
 * back to stages. The constructor adds the two grids, CriarCorpo copies their selections into a
 * body that fills and runs the calculation, and ExecutarCalcCotaCurvaDescarga checks the user's
 * level before showing the dialog.
 */
#include "shell/FormCalcCotaCurvaDescarga.h"

#include "calc/FerramentaCurvaDescarga.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

TFormCalcCotaCurvaDescarga::TFormCalcCotaCurvaDescarga(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Calcular Cotas por Curva de Descarga"),
                      QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                      TRegraPeriodo::MesmoMesMenor, dono)
{
    setObjectName(QStringLiteral("FormCalcCotaCurvaDescarga"));
    TBSerieInfo curvas;
    curvas.TipoRegistro = tregCurvaDescarga;
    // The curves grid is added before the series grid; CriarCorpo reads both back through
    // GRADE_CURVAS and GRADE_SERIES, so the order of these calls and those indices must agree.
    AdicionarGrade(QStringLiteral("Curvas de descarga:"), QStringLiteral("tsgCurvas"),
                   QStringLiteral("btnEscolherCurvas"), curvas, false);
    TBSerieInfo series;
    series.TipoRegistro = tregVazoes;
    series.MediaDiaria = 1;
    AdicionarGrade(QStringLiteral("Séries de vazões médias:"), QStringLiteral("tsgVazoes"),
                   QStringLiteral("btnEscolherVazoes"), series, true);
}

TFormFerramenta::TCorpo TFormCalcCotaCurvaDescarga::CriarCorpo()
{
    const QList<TBSerieInfo> curvas = Grade(GRADE_CURVAS).Series;
    const QList<TBSerieInfo> series = Grade(GRADE_SERIES).Series;
    // Both lists are captured by value, which keeps the body independent of the grids once it has
    // been created.
    return [curvas, series](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim,
                                        bool repetido, bool permanente) {
        TCalcCotaCurvaDescarga f(banco, acompanhamento);
        f.Curvas = curvas;
        f.Series = series;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Repetido = repetido;
        f.DiretoPermanente = permanente;
        f.Executar();
    };
}

int ExecutarCalcCotaCurvaDescarga()
{
    // Only the access check is inside the try: a refusal becomes a warning and QDialog::Rejected
    // before any dialog is built, while an exception from the dialog itself would pass on to the
    // caller.
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return QDialog::Rejected;
    }
    TFormCalcCotaCurvaDescarga dialogo(QApplication::activeWindow());
    return dialogo.exec();
}

namespace {

void AbrirCalcCotaCurvaDescarga() { ExecutarCalcCotaCurvaDescarga(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcCotaCurvaDescarga, AbrirCalcCotaCurvaDescarga)
