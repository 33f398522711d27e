/*
 * Answers the program's message calls with modal QMessageBox windows. Mostrar and Perguntar both
 * pass through NaThreadDaJanela, which moves the call to the GUI thread when needed, and then
 * through Executar, which builds the box, runs it and turns the button into an answer code. One
 * static provider is installed for the whole program.
 */
#include "shell/CaixasMensagem.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <memory>

TCaixasMensagem::TCaixasMensagem(QWidget *dono) : m_dono(dono) {}

TCaixasMensagem::~TCaixasMensagem()
{
    // Only while this one is still installed: a provider that has since taken its place must stay.
    if (ProvedorCaixas() == this)
        InstalarProvedorCaixas(nullptr);
}

void TCaixasMensagem::DefinirDono(QWidget *dono)
{
    m_dono = dono;
}

QMessageBox *TCaixasMensagem::CriarCaixa(TIconeCaixa icone, const QString &mensagem, const QString &titulo) const
{
    // The QPointer turns null by itself when the owner is destroyed, so a late message falls back
    // to the active window instead of using a dead pointer.
    QWidget *pai = m_dono ? m_dono.data() : QApplication::activeWindow();
    auto *caixa = new QMessageBox(pai);
    caixa->setWindowModality(Qt::ApplicationModal);
    caixa->setWindowTitle(titulo);
    caixa->setText(mensagem);
    // Message text is shown literally: a "<b>" in it appears as typed rather than being read as
    // markup.
    caixa->setTextFormat(Qt::PlainText);
    switch (icone) {
    case TIconeCaixa::Informacao:
        caixa->setIcon(QMessageBox::Information);
        caixa->setStandardButtons(QMessageBox::Ok);
        break;
    case TIconeCaixa::Aviso:
        caixa->setIcon(QMessageBox::Warning);
        caixa->setStandardButtons(QMessageBox::Ok);
        break;
    case TIconeCaixa::Erro:
        caixa->setIcon(QMessageBox::Critical);
        caixa->setStandardButtons(QMessageBox::Ok);
        break;
    case TIconeCaixa::Pergunta:
        caixa->setIcon(QMessageBox::Question);
        caixa->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        caixa->button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        caixa->button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        caixa->button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        caixa->setDefaultButton(QMessageBox::Yes);
        // Esc or closing the window counts as Cancel, never as a No.
        caixa->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    if (icone != TIconeCaixa::Pergunta)
        caixa->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return caixa;
}

int TCaixasMensagem::Executar(TIconeCaixa icone, const QString &mensagem, const QString &titulo)
{
    std::unique_ptr<QMessageBox> caixa(CriarCaixa(icone, mensagem, titulo));
    const int r = caixa->exec();
    // A box with only OK has no answer to give; Mostrar drops this value.
    if (icone != TIconeCaixa::Pergunta)
        return RESPOSTA_CANCELAR;
    switch (r) {
    case QMessageBox::Yes:
        return RESPOSTA_SIM;
    case QMessageBox::No:
        return RESPOSTA_NAO;
    default:
        return RESPOSTA_CANCELAR;
    }
}

namespace {

// Runs f on the GUI thread and waits for it.
template <typename F>
int NaThreadDaJanela(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    // This check must come first: a blocking queued call made from the receiver's own thread would
    // deadlock.
    if (app == nullptr || QThread::currentThread() == app->thread())
        return f();
    int r = RESPOSTA_CANCELAR;
    // Capturing r and f by reference is sound because the caller stays blocked until the lambda
    // has run. If the call cannot be made, r keeps the cancel answer.
    QMetaObject::invokeMethod(app, [&] { r = f(); }, Qt::BlockingQueuedConnection);
    return r;
}

}  // namespace

void TCaixasMensagem::Mostrar(TIconeCaixa icone, const QString &mensagem, const QString &titulo)
{
    NaThreadDaJanela([&] { return Executar(icone, mensagem, titulo); });
}

int TCaixasMensagem::Perguntar(const QString &mensagem, const QString &titulo)
{
    return NaThreadDaJanela([&] { return Executar(TIconeCaixa::Pergunta, mensagem, titulo); });
}

void InstalarCaixasMensagem(QWidget *janelaPrincipal)
{
    // Being static, it outlives this call; a repeated call reinstalls the same object with the new
    // owner.
    static TCaixasMensagem caixas;
    caixas.DefinirDono(janelaPrincipal);
    InstalarProvedorCaixas(&caixas);
}
