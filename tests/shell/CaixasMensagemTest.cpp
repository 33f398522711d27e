/*
 * Checks the application's message boxes as a user would meet them: title, text, icon, buttons,
 * the code each answer returns and the thread the box opens on. The calls under test block while
 * their box is open, so a test first queues AgirNaCaixa, whose timer finds the box from the event
 * loop, copies it into a TVisto and answers it. The fixture installs the real provider for each
 * test and puts the earlier one back. The last test asks from a worker thread while the main
 * thread runs an event loop.
 */
#include "shell/CaixasMensagem.h"
#include "common/EventosTeste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the box on screen showed, and the action taken on it.
struct TVisto {
    QString titulo, texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
    bool modalAplicacao = false;
};

// Waits for the modal box, records it and acts on it (from the event loop).
void AgirNaCaixa(TVisto &visto, std::function<void(QMessageBox *)> acao)
{
    // Looked for from the event loop until a deadline: a box that never comes
    // leaves visto empty and the test fails on it.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // Copied into the lambda, so the limit counts from this call and not from each tick. visto is
    // held by reference and must outlive the box.
    const QDeadlineTimer prazo(ESPERA_MAXIMA_EVENTO_MS);
    QObject::connect(timer, &QTimer::timeout, [timer, &visto, acao, prazo] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa) {
            if (prazo.hasExpired()) {
                ADD_FAILURE() << "no message box before the deadline";
                timer->stop();
                timer->deleteLater();
            }
            // The box is not up yet, or the deadline has just passed; in the first case the next
            // tick looks again.
            return;
        }
        // Stopped before the action, so that no later tick acts on a box twice. The deletion is
        // deferred because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        visto.titulo = caixa->windowTitle();
        visto.texto = caixa->text();
        visto.icone = caixa->icon();
        visto.modalAplicacao = caixa->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton *b : caixa->buttons())
            visto.botoes << b->text();
        // Sorted so that the expected lists do not depend on the button order of the platform's
        // style.
        visto.botoes.sort();
        // Comes last because the action normally closes the box, and everything to record must
        // have been read by then.
        acao(caixa);
    });
    timer->start();
}

void Tecla(QMessageBox *caixa, int tecla)
{
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    // Sent straight to the box and handled before returning, so the result does not depend on
    // which widget has the focus.
    QCoreApplication::sendEvent(caixa, &press);
}

class CaixasMensagemQt : public ::testing::Test {
protected:
    // The returned provider is kept so TearDown can restore it; otherwise later tests would be
    // left with a pointer to the destroyed m_caixas.
    void SetUp() override { m_anterior = InstalarProvedorCaixas(&m_caixas); }
    void TearDown() override { InstalarProvedorCaixas(m_anterior); }
    TCaixasMensagem m_caixas;
    TProvedorCaixas *m_anterior = nullptr;
};

TEST_F(CaixasMensagemQt, EscapeNaPerguntaECancelar)
{
    TVisto visto;
    AgirNaCaixa(visto, [](QMessageBox *c) { Tecla(c, Qt::Key_Escape); });
    EXPECT_EQ(PerguntarSimNaoCancelar("Deseja salvar as alterações antes de fechar?", "Salvar"), RESPOSTA_CANCELAR);
    EXPECT_EQ(visto.titulo, "Salvar");
    EXPECT_EQ(visto.texto, QString::fromUtf8("Deseja salvar as alterações antes de fechar?"));
    EXPECT_EQ(visto.icone, QMessageBox::Question);
    // In sorted order: "&" comes before "C", and the "&" marks the shortcut letter of Yes and No.
    EXPECT_EQ(visto.botoes, QStringList({"&Não", "&Sim", "Cancelar"}));
    EXPECT_TRUE(visto.modalAplicacao);
}

TEST_F(CaixasMensagemQt, BotoesDevolvemOsCodigos)
{
    struct {
        QMessageBox::StandardButton botao;
        // Plain numbers instead of the RESPOSTA_ constants, so that a change to a returned value
        // fails here.
        int codigo;
    } casos[] = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TVisto visto;
        AgirNaCaixa(visto, [&](QMessageBox *caixa) { caixa->button(c.botao)->click(); });
        EXPECT_EQ(PerguntarSimNaoCancelar("p", "t"), c.codigo);
    }
    TVisto visto;  // Enter takes the default button, Yes
    AgirNaCaixa(visto, [](QMessageBox *c) { Tecla(c, Qt::Key_Return); });
    EXPECT_EQ(PerguntarSimNaoCancelar("p", "t"), RESPOSTA_SIM);
}

TEST_F(CaixasMensagemQt, AvisosEInformacoes)
{
    struct {
        std::function<void()> chamar;
        QMessageBox::Icon icone;
        const char *titulo;
    } casos[] = {{[] { MostrarInformacao("m", "Informação"); }, QMessageBox::Information, "Informação"},
                 {[] { MostrarAviso("m", "Aviso"); }, QMessageBox::Warning, "Aviso"},
                 {[] { MostrarErro("m", "Erro"); }, QMessageBox::Warning, "Erro"},
                 {[] { MostrarErroGrave("m", "Erro"); }, QMessageBox::Critical, "Erro"},
                 {[] { MostrarDadoInvalido("m"); }, QMessageBox::Warning, "Dado Inválido"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        TVisto visto;
        AgirNaCaixa(visto, [](QMessageBox *caixa) { caixa->button(QMessageBox::Ok)->click(); });
        c.chamar();
        EXPECT_EQ(visto.icone, c.icone) << c.titulo;
        EXPECT_EQ(visto.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(visto.texto, "m");
        EXPECT_EQ(visto.botoes, QStringList({"OK"}));
    }
}

TEST_F(CaixasMensagemQt, TextoNaoEInterpretadoComoHtml)
{
    // Built but never shown, so no AgirNaCaixa is needed; the test owns the box and deletes it.
    std::unique_ptr<QMessageBox> caixa(m_caixas.CriarCaixa(TIconeCaixa::Aviso, "<b>x</b>", "t"));
    EXPECT_EQ(caixa->textFormat(), Qt::PlainText);
}

TEST_F(CaixasMensagemQt, PerguntaDeOutraThreadAbreNaThreadDaJanela)
{
    TVisto visto;
    QThread *threadDaCaixa = nullptr;
    AgirNaCaixa(visto, [&](QMessageBox *caixa) {
        threadDaCaixa = caixa->thread();
        caixa->button(QMessageBox::No)->click();
    });
    int resposta = 0;
    std::unique_ptr<QThread> t(QThread::create([&] { resposta = PerguntarSimNaoCancelar("p", "t"); }));
    // The window's thread runs its event loop until the worker ends, or
    // fails at the deadline.
    QEventLoop laco;
    // Connected before the thread starts, so its end cannot be missed. The signal comes from the
    // worker and is queued to this thread, where it takes effect once the loop runs.
    QObject::connect(t.get(), &QThread::finished, &laco, &QEventLoop::quit);
    bool prazoEsgotado = false;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, [&] {
        prazoEsgotado = true;
        laco.quit();
    });
    prazo.start(ESPERA_MAXIMA_EVENTO_MS);
    t->start();
    laco.exec();
    ASSERT_FALSE(prazoEsgotado) << "the question from the worker was never answered";
    // finished is emitted just before the thread really ends; the wait makes sure it is over
    // before resposta is read and the QThread destroyed.
    t->wait();
    EXPECT_EQ(resposta, RESPOSTA_NAO);
    EXPECT_EQ(threadDaCaixa, QCoreApplication::instance()->thread());
}

}  // namespace
