/*
 * Two small modal dialogs, one for typing a route number and one showing a collection code as a
 * row of instrument check boxes, each with a function that runs it. Those functions load the
 * caller's value into the dialog, execute it and write the result back only when it was accepted,
 * so after a cancel the argument keeps its value. Both dialogs share the same button row.
 */
#include "inventory/FormLerRoteiro.h"

#include "core/Mensagens.h"
#include "inventory/logic/EdicaoPlanTrab.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDialogButtonBox *Botoes(QDialog *d)
{
    auto *b = new QDialogButtonBox(d);
    auto *ok = b->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    b->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancelar"));
    // QDialog::accept is virtual, so for the route dialog OK runs TFormLerRoteiro::accept and its
    // check first.
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}
} // namespace

TFormLerRoteiro::TFormLerRoteiro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLerRoteiro"));
    setWindowTitle(QStringLiteral("Roteiro"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGroupBox(this);
    auto *h = new QHBoxLayout(g);
    h->addWidget(new QLabel(QStringLiteral("Roteiro:"), g));
    edtRoteiro = new QLineEdit(g);
    edtRoteiro->setObjectName(QStringLiteral("edtRoteiro"));
    edtRoteiro->setToolTip(QStringLiteral("Caso esteja vazio mostra todos os roteiros"));
    h->addWidget(edtRoteiro);
    v->addWidget(g);
    v->addWidget(Botoes(this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// An empty message from ValidarRoteiro means the text is valid. Otherwise the base accept is not
// called, which keeps the dialog open with the typed text.
void TFormLerRoteiro::accept()
{
    const QString m = ValidarRoteiro(edtRoteiro->text());
    if (!m.isEmpty()) {
        MostrarDadoInvalido(m);
        return;
    }
    QDialog::accept();
}

TFormLerColeta::TFormLerColeta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLerColeta"));
    setWindowTitle(QStringLiteral("Coleta"));
    auto *v = new QVBoxLayout(this);
    // The order must match Instrumentos(): index i pairs a label with its letter here and with its
    // flag in MostrarColeta and ObterColeta.
    static const char *const textos[NUM_INSTRUMENTOS] = {
        "F - Escala", "Fr - Registrador de nível", "D - Descarga líquida", "S - Sedimentos",
        "Q - Qualidade da água", "P - Pluviômetro", "Pr - Registrador de chuva", "E - Tanque evaporimétrico",
        "C - Climatológica", "Z - Piezometria", "T - Telemétrica"};
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        chkColeta[i] = new QCheckBox(QString::fromUtf8(textos[i]), this);
        chkColeta[i]->setObjectName(QStringLiteral("chkColeta") + Instrumentos()[i].letra);
        // Disabling blocks clicks only; setChecked still works, so MostrarColeta can set the
        // ticks.
        chkColeta[i]->setEnabled(false);
        v->addWidget(chkColeta[i]);
    }
    v->addWidget(Botoes(this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormLerColeta::MostrarColeta(const QString &coleta)
{
    const auto f = DecodificarColeta(coleta);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        chkColeta[i]->setChecked(f[i]);
}

QString TFormLerColeta::ObterColeta() const
{
    std::array<bool, NUM_INSTRUMENTOS> f{};
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        f[i] = chkColeta[i]->isChecked();
    return CodigoColeta(f);
}

bool LerRoteiroDialogo(int &roteiro)
{
    TFormLerRoteiro d;
    // A null, zero or negative route leaves the field empty.
    if (!EhNulo(roteiro) && roteiro > 0)
        d.edtRoteiro->setText(TextoRoteiro(roteiro));
    if (d.exec() != QDialog::Accepted)
        return false;
    // The text has already passed ValidarRoteiro, since exec returns Accepted only through accept.
    roteiro = RoteiroDoTexto(d.edtRoteiro->text());
    return true;
}

bool LerColetaDialogo(QString &coleta)
{
    TFormLerColeta d;
    d.MostrarColeta(coleta);
    if (d.exec() != QDialog::Accepted)
        return false;
    coleta = d.ObterColeta();
    return true;
}
