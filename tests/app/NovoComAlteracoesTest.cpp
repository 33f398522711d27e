// "Novo" (Ctrl+N) in a record editor whose record the user typed into and has
// not saved asks first, as closing does, in every editor of the program: the
// one question "Os dados do registro de ... foram alterados. Deseja salvar as
// alterações?". "Cancelar" keeps every typed value and the focus where it was;
// "Não" starts the new record; "Sim" stores the typed one and then starts the
// new record, or keeps the editor as it was when the save fails.

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/PrincipalRegistroTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Registro.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "editors/FormMedicaoDiaria.h"
#include "shell/Aplicacao.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/FormRegistro.h"
#include "shell/logic/Despacho.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString Pergunta(TTipoRegistro tipo)
{
    return QStringLiteral("Os dados do registro de ") + NomeTipoRegistro(tipo) +
           QStringLiteral(" foram alterados. Deseja salvar as alterações?");
}

// Ctrl+N as the user types it, wherever the focus is.
void CtrlN()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    Processar();
}

// The main window on a new database with the stream gauge 12340000; the
// program's boxes recorded (answered from a queue) unless a test shows them.
class NovoComAlteracoes : public TPrincipalRegistroTeste {
protected:
    void PrepararBanco() override
    {
        Config().AlertaFaltaDadosInventario = false;
        Config().ChecaDataMin = Config().ChecaDataMax = false;
        Config().NaoSalvaIncompativeis = false;
        TBEstacao e;
        e.Codigo = 12340000;
        e.Nome = QStringLiteral("Rio Claro em Jataí");
        e.TipoEstacao = 1;
        e.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
    }

    // The editor goes with its frame in the main window, as when closed.
    void Fechar(QPointer<TFormRegistro> &f)
    {
        delete f->parentWidget();
        Processar();
        EXPECT_TRUE(f.isNull());
    }
    int Linhas(const QString &tabela) { return banco->Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
};

// Every editor the explorer opens for a new record: a key typed into its first
// box, then Ctrl+N asks the one question; "Cancelar" keeps the key typed, the
// record altered and the focus in the box, "Não" empties the editor.
TEST_F(NovoComAlteracoes, EveryEditorAsksAndCancelarKeepsWhatWasTyped)
{
    int editores = 0;
    for (const Despacho::TAcaoNovoRegistro &a : Despacho::AcoesNovoRegistro()) {
        if (!Despacho::ExisteEditor(a.tipo))
            continue;
        SCOPED_TRACE(a.acao.toStdString());
        ++editores;
        QPointer<TFormRegistro> f = AbrirNovo(a.tipo);
        ASSERT_TRUE(f);
        auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(caixa && f->isAncestorOf(caixa));
        const QString vazia = caixa->displayText();
        QTest::keyClicks(caixa, QStringLiteral("1"));
        const QString digitado = caixa->displayText();
        ASSERT_NE(digitado, vazia);
        ASSERT_FALSE(f->Salvo());

        caixas->chamadas.clear();
        caixas->respostas = {RESPOSTA_CANCELAR};
        CtrlN();
        ASSERT_EQ(caixas->chamadas.size(), 1);
        EXPECT_EQ(caixas->chamadas[0].titulo, QStringLiteral("Salvar"));
        EXPECT_EQ(caixas->chamadas[0].mensagem, Pergunta(a.tipo));
        EXPECT_EQ(caixa->displayText(), digitado);
        EXPECT_FALSE(f->Salvo());
        EXPECT_EQ(QApplication::focusWidget(), caixa);

        caixas->respostas = {RESPOSTA_NAO};
        CtrlN();
        EXPECT_EQ(caixas->chamadas.size(), 2);
        EXPECT_EQ(caixa->displayText(), vazia);
        EXPECT_TRUE(f->Salvo());
        EXPECT_EQ(QApplication::focusWidget(), caixa);
        Fechar(f);
    }
    EXPECT_GE(editores, 20);
}

// A new Bacia "7 Bacia Sete" and a stage month with three days typed: Ctrl+N
// and "Cancelar" keep them all; "Sim" stores the record and starts a new one;
// "Sim" over a record the database refuses shows the failure and keeps what
// was typed.
TEST_F(NovoComAlteracoes, SimStoresTheTypedRecordAndAFailedSaveKeepsIt)
{
    struct Caso {
        TTipoRegistro tipo;
        QString tabela;
        std::function<void(TFormRegistro &)> digitar;
        std::function<QStringList(TFormRegistro &)> valores;  // what the boxes show
    };
    const auto caixa = [](TFormRegistro &f, const char *nome) { return f.findChild<QLineEdit *>(nome); };
    const auto dias = [](TFormRegistro &f) {
        auto &m = static_cast<TFormMedicaoDiaria &>(f);
        return QStringList{m.edtEstacaoCodigo->text(), m.meData->TextoMascara(), m.EdicaoDia(1)->text(),
                           m.EdicaoDia(2)->text(), m.EdicaoDia(3)->text()};
    };
    const Caso casos[] = {
        {tregBacia, QStringLiteral("Bacia"),
         [&](TFormRegistro &f) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
             caixa(f, "edtNome")->setFocus();
             QTest::keyClicks(caixa(f, "edtNome"), QStringLiteral("Bacia Sete"));
         },
         [&](TFormRegistro &f) {
             return QStringList{caixa(f, "edtCodigo")->text(), caixa(f, "edtNome")->text()};
         }},
        {tregCotas, QStringLiteral("Cotas"),
         [&](TFormRegistro &f) {
             auto &m = static_cast<TFormMedicaoDiaria &>(f);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12340000"));
             m.meData->setFocus();
             m.meData->setCursorPosition(0);
             QTest::keyClicks(m.meData, QStringLiteral("032004"));
             for (int d = 1; d <= 3; ++d) {
                 m.EdicaoDia(d)->setFocus();
                 QTest::keyClicks(m.EdicaoDia(d), QString::number(100 + d));
             }
         },
         dias},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        QPointer<TFormRegistro> f = AbrirNovo(c.tipo);
        ASSERT_TRUE(f);
        const QStringList vazio = c.valores(*f);
        c.digitar(*f);
        const QStringList digitado = c.valores(*f);
        ASSERT_NE(digitado, vazio);
        QWidget *foco = QApplication::focusWidget();

        caixas->chamadas.clear();
        caixas->respostas = {RESPOSTA_CANCELAR};
        CtrlN();
        ASSERT_EQ(caixas->chamadas.size(), 1);
        EXPECT_EQ(caixas->chamadas[0].mensagem, Pergunta(c.tipo));
        EXPECT_EQ(c.valores(*f), digitado);
        EXPECT_EQ(QApplication::focusWidget(), foco);
        EXPECT_EQ(Linhas(c.tabela), 0);

        caixas->respostas = {RESPOSTA_SIM};
        CtrlN();
        ASSERT_EQ(caixas->chamadas.size(), 2) << caixas->chamadas.last().mensagem.toStdString();
        EXPECT_EQ(Linhas(c.tabela), 1);
        EXPECT_EQ(c.valores(*f), vazio);
        EXPECT_TRUE(f->Salvo());
        EXPECT_EQ(f->Registro()->RegistroID, 0);

        // Typed again, with the database refusing the record: the failure is
        // shown and nothing typed goes.
        banco->Executar(QStringLiteral("CREATE TRIGGER Recusa BEFORE INSERT ON %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'registro recusado'); END")
                            .arg(c.tabela));
        c.digitar(*f);
        caixas->chamadas.clear();
        caixas->respostas = {RESPOSTA_SIM};
        CtrlN();
        ASSERT_EQ(caixas->chamadas.size(), 2);
        EXPECT_EQ(caixas->chamadas[0].mensagem, Pergunta(c.tipo));
        EXPECT_NE(caixas->chamadas[1].icone, TIconeCaixa::Pergunta);
        EXPECT_TRUE(caixas->chamadas[1].mensagem.contains(QStringLiteral("registro recusado")))
            << caixas->chamadas[1].mensagem.toStdString();
        EXPECT_EQ(c.valores(*f), digitado);
        EXPECT_FALSE(f->Salvo());
        EXPECT_EQ(f->Registro()->RegistroID, 0);
        EXPECT_EQ(Linhas(c.tabela), 1);
        banco->Executar(QStringLiteral("DROP TRIGGER Recusa"));
        f->DefinirSalvo(true);
        Fechar(f);
    }
}

// The question as the program shows it, in Portuguese, over the editor: its
// "Cancelar" button keeps the typed values, and the focus goes back to the box.
TEST_F(NovoComAlteracoes, TheQuestionBoxAfterCtrlN)
{
    caixas.reset();  // the program's own boxes
    QPointer<TFormRegistro> f = AbrirNovo(tregBacia);
    ASSERT_TRUE(f);
    auto *codigo = f->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    QTest::keyClicks(codigo, QStringLiteral("7"));

    QString titulo, texto;
    QStringList botoes;
    auto *espera = new QTimer(f);
    espera->setInterval(10);
    const QDeadlineTimer prazo(ESPERA_MAXIMA_EVENTO_MS);
    QObject::connect(espera, &QTimer::timeout, [&, espera, prazo] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa && !prazo.hasExpired())
            return;
        espera->stop();
        if (!caixa)
            return;
        titulo = caixa->windowTitle();
        texto = caixa->text();
        for (QAbstractButton *b : caixa->buttons())
            botoes << b->text().remove(QLatin1Char('&'));
        Capturar(*caixa, QStringLiteral("novo-pergunta-salvar.png"));
        for (QAbstractButton *b : caixa->buttons())
            if (caixa->buttonRole(b) == QMessageBox::RejectRole)
                b->click();
    });
    espera->start();
    CtrlN();
    EXPECT_EQ(titulo, QStringLiteral("Salvar"));
    EXPECT_EQ(texto, Pergunta(tregBacia));
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(codigo->text(), QStringLiteral("7"));
    EXPECT_FALSE(f->Salvo());
    // The main window's focus goes back to the box when it is active again.
    EXPECT_EQ(principal->focusWidget(), codigo);
    Capturar(*principal, QStringLiteral("novo-cancelado-bacia.png"));
    f->DefinirSalvo(true);
    Fechar(f);
}

}  // namespace
