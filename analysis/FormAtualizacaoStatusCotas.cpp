/*
 * Builds one dialog for two batch tools that update stage status with the help of discharge
 * series, daily or hourly according to a flag fixed at construction. The constructor turns the
 * flag into titles, series models and two grids on the base form. CriarCorpo then copies the
 * chosen series and the flag into a body that fills the calculator, runs it and returns its count
 * of records. Both opening routines go through the technician check and are registered under
 * separate function codes.
 */
#include "analysis/FormAtualizacaoStatusCotas.h"

#include "calc/AtualizacaoStatusCotas.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>

TFormAtualizacaoStatusCotas::TFormAtualizacaoStatusCotas(bool horaria, QWidget *dono)
    : TFormFerramenta(horaria ? QStringLiteral(" Atualização de Status de Cotas Horárias")
                              : QStringLiteral(" Atualização de Status de Cotas"),
                      QString(), TRegraPeriodo::MesmoMesMenor, dono),
      m_horaria(horaria)
{
    setObjectName(horaria ? QStringLiteral("FormAtualizacaoStatusCotasHorarias")
                          : QStringLiteral("FormAtualizacaoStatusCotas"));
    TBSerieInfo cotas;
    cotas.TipoRegistro = horaria ? tregCotas24 : tregCotas;
    // Only the daily stage model sets MediaDiaria; the hourly one keeps the field's default, while
    // the discharge model below takes 1 in both modes.
    if (!horaria)
        cotas.MediaDiaria = 1;
    TBSerieInfo vazoes;
    vazoes.TipoRegistro = horaria ? tregVazoes24 : tregVazoes;
    vazoes.MediaDiaria = 1;
    // The stage grid has to be added before the discharge grid, because CriarCorpo fetches them by
    // position, GRADE_COTAS = 0 and GRADE_VAZOES = 1.
    AdicionarGrade(horaria ? QStringLiteral("Séries de Cotas Horárias:") : QStringLiteral("Séries de Cotas Médias:"),
                   QStringLiteral("tsgCotas"), QStringLiteral("btnEscolherCotas"), cotas, false);
    AdicionarGrade(horaria ? QStringLiteral("Séries de Vazões Horárias:") : QStringLiteral("Séries de Vazões Médias:"),
                   QStringLiteral("tsgVazoes"), QStringLiteral("btnEscolherVazoes"), vazoes, true);
    if (horaria)
        UsarPeriodoDiario();
    // These tools change records in place: no storage options.
    chkRepetido->hide();
    chkDiretoPermanente->hide();
}

TFormFerramenta::TCorpo TFormAtualizacaoStatusCotas::CriarCorpo()
{
    // Local copies make the [=] below capture values; naming m_horaria inside the lambda would
    // capture this and tie the body to the dialog.
    const QList<TBSerieInfo> cotas = Grade(GRADE_COTAS).Series;
    const QList<TBSerieInfo> vazoes = Grade(GRADE_VAZOES).Series;
    const bool horaria = m_horaria;
    // The two unnamed flags are the storage options, ignored here because their boxes are hidden.
    return [=](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool, bool) {
        TAtualizacaoStatusCotas f(banco, acompanhamento);
        f.Horaria = horaria;
        f.Cotas = cotas;
        f.Vazoes = vazoes;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Executar();
        return f.Gravados;
    };
}

int ExecutarAtualizacaoStatusCotas()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormAtualizacaoStatusCotas dialogo(false, QApplication::activeWindow());
        return dialogo.exec();
    });
}

int ExecutarAtualizacaoStatusCotasHorarias()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormAtualizacaoStatusCotas dialogo(true, QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirAtualizacaoStatusCotas() { ExecutarAtualizacaoStatusCotas(); }
void AbrirAtualizacaoStatusCotasHorarias() { ExecutarAtualizacaoStatusCotasHorarias(); }

}  // namespace

REGISTRAR_FUNCAO(tfuAtualizacaoStatusCotasMedias, AbrirAtualizacaoStatusCotas)
REGISTRAR_FUNCAO(tfuAtualizacaoStatusCotasHorarias, AbrirAtualizacaoStatusCotasHorarias)
