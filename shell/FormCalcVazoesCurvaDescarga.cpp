/*
 * Dialog that turns mean stage series into discharges through rating curves, using
 * TCalcVazoesCurvaDescarga. The constructor adds a curves grid, a series grid and three options
 * for days whose stage carries a special mark. CriarCorpo takes a snapshot of the grids and
 * options and returns the body that runs the calculation. ExecutarCalcVazoesCurvaDescarga checks
 * the user's level first and then shows the dialog.
 */
#include "shell/FormCalcVazoesCurvaDescarga.h"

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

TFormCalcVazoesCurvaDescarga::TFormCalcVazoesCurvaDescarga(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Calcular Vazões por Curva de Descarga"),
                      QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                      TRegraPeriodo::MesmoMesMenor, dono)
{
    setObjectName(QStringLiteral("FormCalcVazoesCurvaDescarga"));
    TBSerieInfo curvas;
    curvas.TipoRegistro = tregCurvaDescarga;
    // Added before the series grid, an order that has to agree with the GRADE_CURVAS and
    // GRADE_SERIES indices used in CriarCorpo.
    AdicionarGrade(QStringLiteral("Curvas de descarga:"), QStringLiteral("tsgCurvas"),
                   QStringLiteral("btnEscolherCurvas"), curvas, false);
    TBSerieInfo series;
    series.TipoRegistro = tregCotas;
    series.MediaDiaria = 1;
    AdicionarGrade(QStringLiteral("Séries de cotas médias:"), QStringLiteral("tsgCotas"),
                   QStringLiteral("btnEscolherCotas"), series, true);

    // This option starts unchecked, unlike the two below. With the defaults untouched, the
    // calculation gets ZeroRegua false, ZeroRioSeco true and ZeroRioCortado true.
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

TFormFerramenta::TCorpo TFormCalcVazoesCurvaDescarga::CriarCorpo()
{
    const QList<TBSerieInfo> curvas = Grade(GRADE_CURVAS).Series;
    const QList<TBSerieInfo> series = Grade(GRADE_SERIES).Series;
    // The check boxes are read here and captured as plain bools, so the body never queries a
    // widget and a box toggled after this point does not alter that body.
    const bool regua = ChkGerarVazaoRegua->isChecked();
    const bool seco = ChkGerarVazaoRioSeco->isChecked();
    const bool cortado = ChkGerarVazaoRioCortado->isChecked();
    return [curvas, series, regua, seco, cortado](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim,
                                        bool repetido, bool permanente) {
        TCalcVazoesCurvaDescarga f(banco, acompanhamento);
        f.Curvas = curvas;
        f.Series = series;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Repetido = repetido;
        f.DiretoPermanente = permanente;
        // These three flags are what sets this body apart from the other rating curve dialogs;
        // like the rest of the fields they must be set before Executar.
        f.ZeroRegua = regua;
        f.ZeroRioSeco = seco;
        f.ZeroRioCortado = cortado;
        f.Executar();
    };
}

int ExecutarCalcVazoesCurvaDescarga()
{
    // A refused access check ends here with a warning and QDialog::Rejected, so no dialog is built
    // for that user. Exceptions raised later, by the dialog, are not caught here.
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return QDialog::Rejected;
    }
    TFormCalcVazoesCurvaDescarga dialogo(QApplication::activeWindow());
    return dialogo.exec();
}

namespace {

void AbrirCalcVazoesCurvaDescarga() { ExecutarCalcVazoesCurvaDescarga(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesCurvaDescarga, AbrirCalcVazoesCurvaDescarga)
