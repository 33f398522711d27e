/*
 * Gathers a downstream discharge series, optional upstream series, a station and a period, then
 * hands them to TCalcVazoesTransferencia for a run. The downstream series is held outside the
 * frame's grids, with its own panel, button and flag, while the upstream ones sit in grid
 * GRADE_MONTANTE. Both kinds of choice pass through Alargar, which works the series' dates into
 * the two period fields. CriarCorpo copies the inputs when a run starts, and the routine's
 * Gravados goes back to the frame.
 */
#include "analysis/FormCalcVazoesTransferencia.h"

#include "calc/CalcVazoesTransferencia.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "shell/EditMascara.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the downstream button and the upstream grid, so both selections ask for the same kind
// of series: discharge, daily mean.
TBSerieInfo ModeloVazoes()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregVazoes;
    modelo.MediaDiaria = 1;
    return modelo;
}

}  // namespace

TFormCalcVazoesTransferencia::TFormCalcVazoesTransferencia(QWidget *dono)
    : TFormFerramentaVazoesDerivadas(QStringLiteral("Calcular Vazões por Transferência"),
                             QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                             TRegraPeriodo::FimDepoisDoInicio, dono)
{
    setObjectName(QStringLiteral("FormCalcVazoesTransferencia"));
    lblSerieJusante = new QLabel(QStringLiteral("Série de vazões a jusante:"), gbParametros);
    pnlSerieJusante = new QLabel(gbParametros);
    pnlSerieJusante->setObjectName(QStringLiteral("pnlSerieJusante"));
    pnlSerieJusante->setAutoFillBackground(true);
    pnlSerieJusante->setBackgroundRole(QPalette::Base);
    pnlSerieJusante->setFixedHeight(pnlSerieJusante->fontMetrics().height() + 8);
    btnEscolherSerieJusante = new QPushButton(QStringLiteral("..."), gbParametros);
    btnEscolherSerieJusante->setObjectName(QStringLiteral("btnEscolherSerieJusante"));
    btnEscolherSerieJusante->setFixedWidth(
        btnEscolherSerieJusante->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(btnEscolherSerieJusante, &QPushButton::clicked, this,
            &TFormCalcVazoesTransferencia::btnEscolherSerieJusanteClick);
    LayoutGrades()->addWidget(lblSerieJusante);
    auto *linha = new QHBoxLayout;
    linha->addWidget(pnlSerieJusante, 1);
    linha->addWidget(btnEscolherSerieJusante);
    LayoutGrades()->addLayout(linha);
    // Must stay the first grid added, since GRADE_MONTANTE is the fixed index 0. The final false
    // stops DefinirSeries from overwriting the period; SeriesDefinidas adjusts it instead, taking
    // the downstream series into account.
    AdicionarGrade(QStringLiteral("Séries de vazões a montante:"), QStringLiteral("tsgSeriesMontante"),
                   QStringLiteral("btnEscolherSeriesMontante"), ModeloVazoes(), false);
}

void TFormCalcVazoesTransferencia::btnEscolherSerieJusanteClick()
{
    TVetorSerieInfo escolhidas;
    if (SelecionarSeries(ModeloVazoes(), escolhidas, true, this) != RESULTADO_OK)
        return;
    DefinirJusante(escolhidas);
}

// Takes the first series of the list and ignores the rest; an empty list clears the choice and
// leaves the period as it was. substituir is true when the upstream grid is empty, because then no
// other chosen series has a say in the period. The button is refreshed by hand, as a label sends
// no textChanged.
void TFormCalcVazoesTransferencia::DefinirJusante(const TVetorSerieInfo &series)
{
    m_temJusante = !series.isEmpty();
    m_jusante = m_temJusante ? series.first() : TBSerieInfo();
    pnlSerieJusante->setText(m_temJusante ? m_jusante.Descricao() : QString());
    if (m_temJusante)
        Alargar({m_jusante}, Grade(GRADE_MONTANTE).Series.isEmpty());
    AtualizarBotaoCalcular();
}

// The frame calls this after storing the new list, so Grade(grade).Series is already the new
// choice. An emptied grid leaves the period alone.
void TFormCalcVazoesTransferencia::SeriesDefinidas(int grade)
{
    if (grade == GRADE_MONTANTE && !Grade(grade).Series.isEmpty())
        Alargar(Grade(grade).Series, !m_temJusante);
}

void TFormCalcVazoesTransferencia::Alargar(const TVetorSerieInfo &series, bool substituir)
{
    QString inicio = meInicio->TextoMascara(), fim = meFim->TextoMascara();
    TFerramentaLote::AlargarPeriodo(series, substituir, inicio, fim);
    meInicio->DefinirTexto(inicio);
    meFim->DefinirTexto(fim);
}

// Does not ask for upstream series, unlike TFormFerramenta's rule, which wants each grid filled.
bool TFormCalcVazoesTransferencia::EntradasCompletas() const
{
    return !EhNulo(EstacaoCodigo()) && !pnlSerieCalc->text().isEmpty() && m_temJusante;
}

void TFormCalcVazoesTransferencia::HabilitarEntradas(bool habilitar)
{
    TFormFerramentaVazoesDerivadas::HabilitarEntradas(habilitar);
    btnEscolherSerieJusante->setEnabled(habilitar);
}

TFormFerramenta::TCorpo TFormCalcVazoesTransferencia::CriarCorpo()
{
    const int estacao = EstacaoCodigo();
    const TBSerieInfo jusante = m_jusante;
    const QList<TBSerieInfo> montante = Grade(GRADE_MONTANTE).Series;
    // Captures just the local copies made above. Naming a member here would capture the dialog
    // itself and let the worker read it during the run.
    return [=](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool repetido,
               bool permanente) {
        TCalcVazoesTransferencia f(banco, acompanhamento);
        f.EstacaoCodigo = estacao;
        f.Jusante = jusante;
        f.Montante = montante;
        f.Executar(inicio, fim, repetido, permanente);
        return f.Gravados;
    };
}

int ExecutarCalcVazoesTransferencia()
{
    // The dialog is built inside the callback, so nothing of it exists unless ExecutarParaTecnico
    // calls it.
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcVazoesTransferencia dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcVazoesTransferencia() { ExecutarCalcVazoesTransferencia(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesTransferencia, AbrirCalcVazoesTransferencia)
