/*
 * Adapts the batch tool frame to adding a correction to stage series: it renames the captions,
 * switches the period to days, adds the correction field and hides what does not apply. The
 * correction text is parsed into m_correcao once the period has passed its check, and CriarCorpo
 * then copies that value for the worker.
 */
#include "analysis/FormCorrigeEscalaCotas.h"

#include "calc/CorrecaoEscalaCotas.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "analysis/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormCorrigeEscalaCotas::TFormCorrigeEscalaCotas(QWidget *dono)
    : TFormFerramenta(QStringLiteral("Corrigir Escala de Cotas"), QString(), TRegraPeriodo::FimDepoisDoInicio, dono)
{
    setObjectName(QStringLiteral("FormCorrigeEscalaCotas"));
    gbParametros->setTitle(QStringLiteral("Parâmetros do correção"));
    gbStatus->setTitle(QStringLiteral("Status da correção"));
    // The same widget under another name: its click still goes to the frame's btnCalcularClick.
    btnCorrigir = btnCalcular;
    btnCorrigir->setText(QStringLiteral("&Corrigir"));
    btnCorrigir->setObjectName(QStringLiteral("btnCorrigir"));
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregCotas;
    modelo.MediaDiaria = 1;
    // The final false means that choosing series does not fill the period; the day range is left
    // to the user.
    AdicionarGrade(QStringLiteral("Séries de cotas:"), QStringLiteral("tsgCotas"), QStringLiteral("btnEscolherCotas"),
                   modelo, false);
    UsarPeriodoDiario();
    lblPeriodo->setText(QStringLiteral("Período de correção:"));
    lblCorrecao = new QLabel(QStringLiteral("Correção (cm):"), gbParametros);
    edtCorrecao = new QLineEdit(gbParametros);
    edtCorrecao->setObjectName(QStringLiteral("edtCorrecao"));
    edtCorrecao->setFixedWidth(edtCorrecao->fontMetrics().horizontalAdvance(QStringLiteral("-00000,00")) + 16);
    // The frame watches just its two date fields, so this field needs its own connection for the
    // button to follow it.
    connect(edtCorrecao, &QLineEdit::textChanged, this, &TFormFerramenta::AtualizarBotaoCalcular);
    auto *linha = new QHBoxLayout;
    linha->addWidget(lblCorrecao);
    linha->addWidget(edtCorrecao);
    linha->addStretch();
    LayoutOpcoes()->addLayout(linha);
    // Records are corrected in place: no storage options, no month in work.
    chkRepetido->hide();
    chkDiretoPermanente->hide();
    lblCalculando->hide();
    lblEstacaoCodigo->hide();
    lblDataTit->hide();
    lblData->hide();
}

// Asks for a filled grid and a correction that is more than blanks. Whether the text is a number
// is left to ValidarDepoisDoPeriodo.
bool TFormCorrigeEscalaCotas::EntradasCompletas() const
{
    return TFormFerramenta::EntradasCompletas() && !edtCorrecao->text().trimmed().isEmpty();
}

// Runs inside the try of btnCalcularClick, so a TExcecao raised here shows the invalid-data box
// and no run starts. It comes before CriarCorpo, which relies on m_correcao being current.
void TFormCorrigeEscalaCotas::ValidarDepoisDoPeriodo() { m_correcao = TFerramentaLote::LerCorrecao(edtCorrecao->text()); }

void TFormCorrigeEscalaCotas::HabilitarEntradas(bool habilitar) { edtCorrecao->setEnabled(habilitar); }

TFormFerramenta::TCorpo TFormCorrigeEscalaCotas::CriarCorpo()
{
    const QList<TBSerieInfo> series = Grade(0).Series;
    const double correcao = m_correcao;
    // The two unnamed flags are the storage options, which this tool ignores.
    return [=](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim, bool, bool) {
        TCorrecaoEscalaCotas f(banco, acompanhamento);
        f.Series = series;
        f.PrimeiroDia = inicio;
        f.UltimoDia = fim;
        f.Correcao = correcao;
        f.Executar();
        return f.Gravados;
    };
}

int ExecutarCorrigeEscalaCotas()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormCorrigeEscalaCotas dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

void AbrirCorrigeEscalaCotas() { ExecutarCorrigeEscalaCotas(); }

}  // namespace

REGISTRAR_FUNCAO(tfuCorrigeEscalaCotas, AbrirCorrigeEscalaCotas)
