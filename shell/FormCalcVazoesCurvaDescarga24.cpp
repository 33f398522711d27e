/*
 * Dialog that feeds rating curves and tregCotas24 stage series to TCalcVazoesCurvaDescarga24. It
 * follows the same path as the daily discharge dialog: grids in the constructor, a snapshot of
 * them in CriarCorpo, and an access check before the modal dialog. It differs in its period rule,
 * FimDepoisDoInicio, and in having no options for specially marked days.
 */
#include "shell/FormCalcVazoesCurvaDescarga24.h"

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

TFormCalcVazoesCurvaDescarga24::TFormCalcVazoesCurvaDescarga24(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Calcular Vazões por Curva de Descarga 24"),
                      QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                      TRegraPeriodo::FimDepoisDoInicio, dono)
{
    setObjectName(QStringLiteral("FormCalcVazoesCurvaDescarga24"));
    TBSerieInfo curvas;
    curvas.TipoRegistro = tregCurvaDescarga;
    // Must stay the first grid added: GRADE_CURVAS is 0 and GRADE_SERIES is 1, so swapping the two
    // calls would hand curves to the calculation as series.
    AdicionarGrade(QStringLiteral("Curvas de descarga:"), QStringLiteral("tsgCurvas"),
                   QStringLiteral("btnEscolherCurvas"), curvas, false);
    TBSerieInfo series;
    series.TipoRegistro = tregCotas24;
    // Set to null rather than 0 or 1, so the template for this grid names neither daily means nor
    // their absence.
    series.MediaDiaria = NULO_INT;
    AdicionarGrade(QStringLiteral("Séries de cotas médias:"), QStringLiteral("tsgCotas"),
                   QStringLiteral("btnEscolherCotas"), series, true);
}

TFormFerramenta::TCorpo TFormCalcVazoesCurvaDescarga24::CriarCorpo()
{
    const QList<TBSerieInfo> curvas = Grade(GRADE_CURVAS).Series;
    const QList<TBSerieInfo> series = Grade(GRADE_SERIES).Series;
    // The selections travel as copies inside the body, which therefore needs neither grid when it
    // is called.
    return [curvas, series](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim,
                                        bool repetido, bool permanente) {
        TCalcVazoesCurvaDescarga24 f(banco, acompanhamento);
        f.Curvas = curvas;
        f.Series = series;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Repetido = repetido;
        f.DiretoPermanente = permanente;
        f.Executar();
    };
}

int ExecutarCalcVazoesCurvaDescarga24()
{
    // The level is checked before the dialog is built, and a refusal is reported to the caller in
    // the same way as a closed dialog.
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return QDialog::Rejected;
    }
    TFormCalcVazoesCurvaDescarga24 dialogo(QApplication::activeWindow());
    return dialogo.exec();
}

namespace {

void AbrirCalcVazoesCurvaDescarga24() { ExecutarCalcVazoesCurvaDescarga24(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesCurvaDescarga24, AbrirCalcVazoesCurvaDescarga24)
