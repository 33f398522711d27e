/*
 * Asks for a first and a last year and hands the texts to ConfirmarPeriodoAno, which decides with
 * the database and the chart properties. The caller sets Propriedades beforehand and reads
 * Confirmado, AnoInicial and AnoFinal afterwards.
 */
#include "charts/FrmPeriodoAno.h"
#include "shell/AjusteTextos.h"

#include "charts/logic/PeriodoAno.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DBanco.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPeriodoAno::TFrmPeriodoAno(QWidget *dono) : QDialog(dono)
{
    setWindowTitle(QStringLiteral("Informe o Período"));
    setObjectName(QStringLiteral("FrmPeriodoAno"));
    // Customized hints with just a title leave out the close button, so the window is left through
    // its own buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *raiz = new QVBoxLayout(this);
    auto *gbPeriodo = new QGroupBox(QStringLiteral("Ano (aaaa)"), this);
    // Child widgets inherit the bold font of the group box, which is why the two helpers below set
    // it back to normal.
    QFont negrito = gbPeriodo->font();
    negrito.setBold(true);
    gbPeriodo->setFont(negrito);
    auto *g = new QGridLayout(gbPeriodo);
    auto campo = [&](const QString &nome) {
        auto *e = new QLineEdit(gbPeriodo);
        e->setObjectName(nome);
        // The mask admits up to four digits but requires none, so a field can be left blank.
        e->setInputMask(QStringLiteral("0000;_"));
        e->clear();
        QFont normal = e->font();
        normal.setBold(false);
        e->setFont(normal);
        return e;
    };
    auto rotulo = [&](const QString &texto) {
        auto *l = new QLabel(texto, gbPeriodo);
        QFont normal = l->font();
        normal.setBold(false);
        l->setFont(normal);
        return l;
    };
    mkInicio = campo(QStringLiteral("mkInicio"));
    mkFinal = campo(QStringLiteral("mkFinal"));
    g->addWidget(rotulo(QStringLiteral("Início")), 0, 0);
    g->addWidget(mkInicio, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Final")), 1, 0);
    g->addWidget(mkFinal, 1, 1);
    raiz->addWidget(gbPeriodo);
    auto *botoes = new QHBoxLayout;
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btConfirmar = new QPushButton(QStringLiteral("OK"), this);
    // Without auto default, Enter in a year field does not press a button.
    btCancelar->setAutoDefault(false);
    btConfirmar->setAutoDefault(false);
    botoes->addWidget(btCancelar);
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    raiz->addLayout(botoes);
    connect(btConfirmar, &QPushButton::clicked, this, &TFrmPeriodoAno::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmPeriodoAno::btCancelarClick);
    GarantirLarguraTitulo(this);
}

void TFrmPeriodoAno::btConfirmarClick()
{
    // Stands in when Propriedades is null, since the call below needs an object to refer to.
    static const TUPropGraficoCotas vazio;
    TPeriodoAno r;
    try {
        r = ConfirmarPeriodoAno(mkInicio->text(), mkFinal->text(), *Banco(), Propriedades ? *Propriedades : vazio);
    } catch (const TExcecao &e) {
        // The dialog stays open; the user may try again or cancel.
        MostrarErro(e.Mensagem(), windowTitle());
        return;
    }
    if (!r.aceito) {
        if (r.informacao)
            MostrarInformacao(r.mensagem, windowTitle());
        else
            MostrarDadoInvalido(r.mensagem);
        return;
    }
    // The years are stored before accept() ends the dialog, so they are ready when exec() returns.
    AnoInicial = r.anoInicial;
    AnoFinal = r.anoFinal;
    Confirmado = true;
    accept();
}

void TFrmPeriodoAno::btCancelarClick()
{
    Confirmado = false;
    reject();
}
