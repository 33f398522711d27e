/*
 * Builds the about box entirely in the constructor: icon and names on top, a dividing line, the
 * maker's lines, then the button. Rotulo makes the plain labels and Link the clickable ones, each
 * named so that it can be found by object name. MostrarSobre runs the dialog and returns after it
 * is closed.
 */
#include "shell/FormSobre.h"

#include "shell/logic/Versao.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A label whose caption is the address it opens (browser or mail program). A
// missing program leaves the box as it is, with no message.
QLabel *Link(QWidget *dono, const char *nome, const QString &endereco)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::RichText);
    // Both places of %1 take the same escaped address: an "&" in it becomes "&amp;" in the target
    // and in the caption alike, and a quote cannot end the href attribute early.
    l->setText(QStringLiteral("<a href=\"%1\" style=\"color:blue; text-decoration:underline\">%1</a>")
                   .arg(endereco.toHtmlEscaped()));
    // Qt opens the address itself, so no slot has to be connected to linkActivated.
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLabel *Rotulo(QWidget *dono, const char *nome, const QString &texto, bool negrito = false)
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QLatin1String(nome));
    if (negrito) {
        // The font is copied, made bold and set again, which keeps the label's family and size.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

TFormSobre::TFormSobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSobre"));
    setWindowTitle(QStringLiteral("Sobre o Tarvo"));
    // Takes away the title bar's "?" button and leaves the other window flags as they were.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *icone = new QLabel(this);
    icone->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    lblNome = Rotulo(this, "lblNome", QStringLiteral("Tarvo"));
    lblNome->setFont(QFont(QStringLiteral("Tahoma"), 22, QFont::Bold));
    lblNomeCompleto = Rotulo(this, "lblNomeCompleto", QStringLiteral("Sistema de Informações Hidrológicas"));
    lblVersao = Rotulo(this, "lblVersao", TextoVersao());
    auto *credito = Rotulo(this, "lblCredito", QStringLiteral("Desenvolvido por Kerva"));
    lblEmailproduto = Link(this, "lblEmailproduto", QStringLiteral("mailto:suporte.tarvo@kerva.example"));
    lblWebProduto = Link(this, "lblWebProduto", QStringLiteral("https://tarvo.kerva.example"));
    auto *bvlDivisao = new QFrame(this);
    bvlDivisao->setObjectName(QStringLiteral("bvlDivisao"));
    bvlDivisao->setFrameShape(QFrame::HLine);
    bvlDivisao->setFrameShadow(QFrame::Sunken);
    auto *produtor1 = Rotulo(this, "lblNomeProdutor1", QStringLiteral("Kerva Hidrologia"), true);
    auto *produtor2 = Rotulo(this, "lblNomeProdutor2", QStringLiteral("Departamento de Sistemas"), true);
    auto *end1 = Rotulo(this, "lblEndereco1", QStringLiteral("Rua das Águas, 100"));
    auto *end2 = Rotulo(this, "lblEndereco2", QStringLiteral("00000-000 - Brasil"));
    auto *end3 = Rotulo(this, "lblEndereco3", QStringLiteral("Tel.: (00) 0000-0000"));
    lblWebProdutor = Link(this, "lblWebProdutor", QStringLiteral("https://www.kerva.example"));
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter closes the box as a click on the button does.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *topo = new QHBoxLayout;
    topo->addWidget(icone, 0, Qt::AlignTop);
    auto *nomes = new QVBoxLayout;
    // The order of this list is the order on the screen; the column takes the width the icon
    // leaves.
    for (QWidget *w : {static_cast<QWidget *>(lblNome), static_cast<QWidget *>(lblNomeCompleto),
                       static_cast<QWidget *>(lblVersao), static_cast<QWidget *>(credito),
                       static_cast<QWidget *>(lblEmailproduto), static_cast<QWidget *>(lblWebProduto)})
        nomes->addWidget(w);
    topo->addLayout(nomes, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(bvlDivisao);
    for (QWidget *w : {produtor1, produtor2, end1, end2, end3})
        l->addWidget(w);
    l->addWidget(lblWebProdutor);
    l->addWidget(btnOk, 0, Qt::AlignHCenter);
    setAutoFillBackground(true);
    // The window is painted in the palette's Base colour, the background of text fields, so it
    // follows the user's colour scheme where a fixed white would not. The change is made on a
    // copy, so the other colours stay.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
}

void MostrarSobre(QWidget *parent)
{
    // The dialog lives on the stack: exec blocks until it is closed, and it is destroyed on
    // return.
    TFormSobre sobre(parent);
    sobre.exec();
}
