/*
 * Adds the choice of a result station to the common tool dialog. The constructor puts a label, a
 * panel and a button into the layout the base class has already built, and the button opens the
 * inventory selection. Both that choice and a direct call go through DefinirEstacao, which keeps
 * the code, the panel text and the run button in step.
 */
#include "analysis/FormFerramentaVazoesDerivadas.h"

#include "core/Constantes.h"
#include "shell/FormSelecionarInventario.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormFerramentaVazoesDerivadas::TFormFerramentaVazoesDerivadas(const QString &titulo, const QString &textoArmazenar,
                                               TRegraPeriodo regra, QWidget *dono)
    : TFormFerramenta(titulo, textoArmazenar, regra, dono)
{
    lblSerieCalc = new QLabel(QStringLiteral("Estação:"), gbParametros);
    pnlSerieCalc = new QLabel(gbParametros);
    pnlSerieCalc->setObjectName(QStringLiteral("pnlSerieCalc"));
    pnlSerieCalc->setAutoFillBackground(true);
    pnlSerieCalc->setBackgroundRole(QPalette::Base);
    pnlSerieCalc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for 50 digits, so the panel keeps its width while it is still empty.
    pnlSerieCalc->setMinimumWidth(pnlSerieCalc->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
    pnlSerieCalc->setFixedHeight(pnlSerieCalc->fontMetrics().height() + 8);
    pnlSerieCalc->setTextInteractionFlags(Qt::NoTextInteraction);
    btnEscolherSerieCalc = new QPushButton(QStringLiteral("..."), gbParametros);
    btnEscolherSerieCalc->setObjectName(QStringLiteral("btnEscolherSerieCalc"));
    btnEscolherSerieCalc->setFixedWidth(btnEscolherSerieCalc->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                                        16);
    connect(btnEscolherSerieCalc, &QPushButton::clicked, this, &TFormFerramentaVazoesDerivadas::btnEscolherSerieCalcClick);
    // Added while this constructor runs, before the body of a derived one, so the station stands
    // above grids that a derived class adds later.
    LayoutGrades()->addWidget(lblSerieCalc);
    auto *linha = new QHBoxLayout;
    linha->addWidget(pnlSerieCalc, 1);
    linha->addWidget(btnEscolherSerieCalc);
    LayoutGrades()->addLayout(linha);
    // Hidden explicitly, so Qt does not bring them back when the parent group is shown.
    lblEstacaoCodigo->hide();
    lblDataTit->hide();
}

void TFormFerramentaVazoesDerivadas::DefinirEstacao(int codigo, const QString &nome)
{
    m_estacao = codigo;
    pnlSerieCalc->setText(TFerramentaLote::TextoEstacao(codigo, nome));
    // Comes last, so that a completeness check reading EstacaoCodigo sees the new station.
    AtualizarBotaoCalcular();
}

void TFormFerramentaVazoesDerivadas::btnEscolherSerieCalcClick()
{
    int codigo = NULO_INT;
    // Needed only to fill the argument list; the value that comes back is not used.
    double cpf = NULO_REAL;
    QString nome;
    if (SelecionarInventario(tregEstacao, codigo, cpf, nome) != 1)
        return;  // cancelled: the earlier station stays
    DefinirEstacao(codigo, nome);
}

void TFormFerramentaVazoesDerivadas::HabilitarEntradas(bool habilitar) { btnEscolherSerieCalc->setEnabled(habilitar); }
