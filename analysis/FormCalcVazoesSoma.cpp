/*
 * Calculates a discharge series for a station as a sum of chosen series, each with an editable
 * coefficient. Choosing series fills the grid, resets the coefficients and adjusts the period.
 * ValidarEntradas then turns the typed texts into numbers, and CriarCorpo copies station, series
 * and coefficients into the body that runs the calculator. Grid rows, m_series and m_coeficientes
 * correspond by index, and validation must precede CriarCorpo for the typed coefficients to count.
 */
#include "analysis/FormCalcVazoesSoma.h"

#include "calc/CalcVazoesSoma.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "shell/EditMascara.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TFormCalcVazoesSoma::TFormCalcVazoesSoma(QWidget *dono)
    : TFormFerramentaVazoesDerivadas(QStringLiteral("Calcular Vazões por Soma"),
                             QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                             TRegraPeriodo::FimDepoisDoInicio, dono)
{
    setObjectName(QStringLiteral("FormCalcVazoesSoma"));
    lblSeriesSoma = new QLabel(QStringLiteral("Séries de vazões somadas:"), gbParametros);
    tsgSeriesSoma = new QTableWidget(0, 2, gbParametros);
    tsgSeriesSoma->setObjectName(QStringLiteral("tsgSeriesSoma"));
    tsgSeriesSoma->setHorizontalHeaderLabels({QStringLiteral("Coeficiente"), QStringLiteral("Série")});
    tsgSeriesSoma->verticalHeader()->hide();
    // 63 wide, or as wide as its heading in a larger font.
    tsgSeriesSoma->setColumnWidth(
        0, std::max(63, tsgSeriesSoma->fontMetrics().horizontalAdvance(QStringLiteral("Coeficiente")) + 16));
    tsgSeriesSoma->setColumnWidth(1, 369);
    tsgSeriesSoma->horizontalHeader()->setStretchLastSection(true);
    tsgSeriesSoma->setSelectionMode(QAbstractItemView::SingleSelection);
    tsgSeriesSoma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Sizes follow the font: a font height of 15 gives a table 106 high with rows of 21, and
    // longer lists scroll.
    tsgSeriesSoma->setFixedHeight(tsgSeriesSoma->fontMetrics().height() * 6 + 16);
    tsgSeriesSoma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tsgSeriesSoma->verticalHeader()->setDefaultSectionSize(tsgSeriesSoma->fontMetrics().height() + 6);
    // With the first column at 63 the minimum is 63 + 369 + 32 = 464, so both columns fit beside
    // the scroll bar.
    tsgSeriesSoma->setMinimumWidth(tsgSeriesSoma->columnWidth(0) + 369 + 32);
    btnEscolherSeriesSoma = new QPushButton(QStringLiteral("..."), gbParametros);
    btnEscolherSeriesSoma->setObjectName(QStringLiteral("btnEscolherSeriesSoma"));
    btnEscolherSeriesSoma->setFixedWidth(
        btnEscolherSeriesSoma->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(btnEscolherSeriesSoma, &QPushButton::clicked, this, &TFormCalcVazoesSoma::btnEscolherSeriesSomaClick);
    LayoutGrades()->addWidget(lblSeriesSoma);
    auto *linha = new QHBoxLayout;
    linha->addWidget(tsgSeriesSoma, 1);
    linha->addWidget(btnEscolherSeriesSoma, 0, Qt::AlignTop);
    LayoutGrades()->addLayout(linha);
}

void TFormCalcVazoesSoma::btnEscolherSeriesSomaClick()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregVazoes;
    modelo.MediaDiaria = 1;
    TVetorSerieInfo escolhidas;
    // Any result but OK returns before DefinirSeriesSoma, keeping the current series and the
    // coefficients already typed.
    if (SelecionarSeries(modelo, escolhidas, true, this) != RESULTADO_OK)
        return;
    DefinirSeriesSoma(escolhidas);
}

void TFormCalcVazoesSoma::DefinirSeriesSoma(const TVetorSerieInfo &series)
{
    m_series = series;
    // Going through zero rows discards the old items. A new choice therefore loses typed
    // coefficients, even for a series that was already listed, and all rows restart at 1.
    tsgSeriesSoma->setRowCount(0);
    tsgSeriesSoma->setRowCount(int(series.size()));
    for (int i = 0; i < series.size(); ++i) {
        auto *coef = new QTableWidgetItem(QStringLiteral("1"));
        coef->setTextAlignment(Qt::AlignCenter);
        tsgSeriesSoma->setItem(i, 0, coef);
        auto *desc = new QTableWidgetItem(series[i].Descricao());
        // Only the coefficient can be edited; the description merely mirrors m_series, which
        // editing would not change.
        desc->setFlags(desc->flags() & ~Qt::ItemIsEditable);
        tsgSeriesSoma->setItem(i, 1, desc);
    }
    // AlargarPeriodo gets the two masked texts and changes them in place, so they are written back
    // to the fields afterwards.
    QString inicio = meInicio->TextoMascara(), fim = meFim->TextoMascara();
    TFerramentaLote::AlargarPeriodo(series, true, inicio, fim);
    meInicio->DefinirTexto(inicio);
    meFim->DefinirTexto(fim);
    // Comes last because completeness depends on m_series, which has just been replaced.
    AtualizarBotaoCalcular();
}

bool TFormCalcVazoesSoma::EntradasCompletas() const
{
    // A station, a calculated-series text and at least one series to add are all required; the
    // coefficients are left to ValidarEntradas.
    return !EhNulo(EstacaoCodigo()) && !pnlSerieCalc->text().isEmpty() && !m_series.isEmpty();
}

void TFormCalcVazoesSoma::ValidarEntradas()
{
    QStringList textos, descricoes;
    for (int i = 0; i < tsgSeriesSoma->rowCount(); ++i) {
        const QTableWidgetItem *coef = tsgSeriesSoma->item(i, 0);
        // A cell without an item counts as empty text, so the lists keep one entry per row and
        // LerCoeficientes sees the gap.
        textos << (coef ? coef->text() : QString());
        descricoes << m_series.value(i).Descricao();
    }
    // The result follows the row order: texts "1" and "2" become the factors of m_series[0] and
    // m_series[1].
    m_coeficientes = TFerramentaLote::LerCoeficientes(textos, descricoes);
}

void TFormCalcVazoesSoma::HabilitarEntradas(bool habilitar)
{
    TFormFerramentaVazoesDerivadas::HabilitarEntradas(habilitar);
    btnEscolherSeriesSoma->setEnabled(habilitar);
    // Switching the edit triggers instead of disabling the table blocks typing but still lets the
    // user scroll through the series.
    tsgSeriesSoma->setEditTriggers(habilitar ? QAbstractItemView::AllEditTriggers
                                             : QAbstractItemView::NoEditTriggers);
}

TFormFerramenta::TCorpo TFormCalcVazoesSoma::CriarCorpo()
{
    // Copies in locals keep the lambda from capturing this, so the body works on the inputs as
    // they were when it was created.
    const int estacao = EstacaoCodigo();
    const QList<TBSerieInfo> series = m_series;
    const QVector<double> coeficientes = m_coeficientes;
    return [=](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool repetido,
               bool permanente) {
        TCalcVazoesSoma f(banco, acompanhamento);
        f.EstacaoCodigo = estacao;
        f.Series = series;
        f.Coeficientes = coeficientes;
        // Station, series and coefficients must be set before this call; Gravados is read after
        // it, as the body's result.
        f.Executar(inicio, fim, repetido, permanente);
        return f.Gravados;
    };
}

int ExecutarCalcVazoesSoma()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCalcVazoesSoma dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCalcVazoesSoma() { ExecutarCalcVazoesSoma(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCalcVazoesSoma, AbrirCalcVazoesSoma)
