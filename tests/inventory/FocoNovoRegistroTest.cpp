// A new record's editor takes the typing at once: opened in the main window
// by the explorer's dispatch (as Ctrl+Alt+E opens a new station), the keys
// typed next, with no click, land in its first box, a masked one (a CPF, a
// date) from its first blank; "Novo" in an editor puts the focus back there.
// Its caption shows the empty code or CPF empty. And the Município and station editors name the code
// typed in a catalogue's code box as soon as the box is left (23 in "Estado
// (código/nome)": "Ceará"), as their "..." look-ups do.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/PrincipalRegistroTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "inventory/FormCatalogo.h"
#include "shell/Aplicacao.h"
#include "shell/AvisoSemCaixa.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FocoNovoRegistro : public TPrincipalRegistroTeste {
protected:
    void PrepararBanco() override
    {
        Config().AlertaFaltaDadosInventario = false;
        TBEstado ceara;
        ceara.Importado = AREA_PERMANENTE;
        ceara.Codigo = 23;
        ceara.Sigla = QStringLiteral("CE");
        ceara.Nome = QStringLiteral("Ceará");
        Banco()->CriarArmazenador(tregEstado)->Salvar(ceara);
    }
};

TEST_F(FocoNovoRegistro, TheKeysTypedInANewRecordsEditorLandInItsFirstBox)
{
    // A masked first box shows what was typed in its mask, blanks after it;
    // its caption has no number for the record's empty code or CPF.
    const struct {
        TTipoRegistro tipo;
        const char *caixa, *digitado, *mostrado, *titulo, *captura;
    } casos[] = {
        {tregEstacao, "edtCodigo", "583", "583", "Estação (, , Novo)", "foco-nova-estacao.png"},
        {tregBacia, "edtCodigo", "7", "7", "Bacia (, , Novo)", nullptr},
        {tregMunicipio, "edtCodigo", "4568", "4568", "Município (, , Novo)", "foco-novo-municipio.png"},
        {tregEntidade, "edtCodigo", "12", "12", "Entidade (, , Novo)", nullptr},
        {tregPlanTrab, "edtAno", "2024", "2024", "Programa de Operação (, , , Novo)", nullptr},
        {tregObservador, "meCodigoCPF", "583", "583.___.___-__", "Observador (, , Novo)",
         "foco-novo-observador.png"},
        {tregFichaDescritiva, "meDataFichaEstacao", "17122026", "17/12/2026", "Fichas Descritivas (, , Novo)",
         "foco-nova-ficha.png"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caixa + std::string(" of kind ") + std::to_string(c.tipo));
        QPointer<TFormRegistro> f = AbrirNovo(c.tipo);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        auto *caixa = f->findChild<QLineEdit *>(QString::fromLatin1(c.caixa));
        ASSERT_TRUE(caixa);
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco) << "no focus";
        EXPECT_EQ(foco, caixa) << foco->objectName().toStdString();
        // Typed at once, with no click: every key in the box.
        QTest::keyClicks(foco, QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixa->displayText(), QString::fromLatin1(c.mostrado));
        if (c.captura)
            Capturar(*principal, QString::fromLatin1(c.captura));

        // "Novo" after the focus went to another tab: the first box again, on
        // its tab, and it takes the keys typed next as well.
        f->pgcRegistro->setCurrentIndex(f->pgcRegistro->count() - 1);
        f->pgcRegistro->tabBar()->setFocus();
        f->DefinirSalvo(true);
        f->acNovo->trigger();
        Processar();
        EXPECT_EQ(QApplication::focusWidget(), caixa);
        EXPECT_EQ(f->pgcRegistro->currentIndex(), 0);
        EXPECT_NE(caixa->displayText(), QString::fromLatin1(c.mostrado));  // emptied by "Novo"
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixa->displayText(), QString::fromLatin1(c.mostrado));
        // The editor goes with its frame in the main window, as when closed.
        delete f->parentWidget();
        Processar();
        EXPECT_TRUE(f.isNull());
    }
}

TEST_F(FocoNovoRegistro, LeavingTheEstadoBoxNamesTheCodeTyped)
{
    for (const TTipoRegistro tipo : {tregMunicipio, tregEstacao}) {
        SCOPED_TRACE(tipo);
        Config().AlertaFaltaDadosInventario = false;
        QPointer<TFormRegistro> f = AbrirNovo(tipo);
        ASSERT_TRUE(f);
        auto *estado = f->findChild<QLineEdit *>(QStringLiteral("edtEstadoCodigo"));
        auto *nome = f->findChild<QLineEdit *>(QStringLiteral("edtEstadoNome"));
        ASSERT_TRUE(estado && nome);
        const auto digitarESair = [&](const QString &texto) {
            estado->setFocus();
            estado->selectAll();
            QTest::keyClick(estado, Qt::Key_Delete);
            QTest::keyClicks(estado, texto);
            QTest::keyClick(estado, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), estado);
        };
        estado->setFocus();
        QTest::keyClicks(estado, QStringLiteral("23"));
        EXPECT_TRUE(nome->text().isEmpty());  // not while typing
        QTest::keyClick(estado, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), estado);
        EXPECT_EQ(nome->text(), QStringLiteral("Ceará"));
        EXPECT_FALSE(f->Salvo());
        if (tipo == tregMunicipio)
            Capturar(*principal, QStringLiteral("municipio-estado-ao-sair.png"));

        // A code of no state and a text that is no code empty the name; the
        // missing state is said in the status line (a box would take the keys
        // typed into the next box), when the settings ask for it.
        Config().AlertaFaltaDadosInventario = true;
        digitarESair(QStringLiteral("99"));
        EXPECT_TRUE(nome->text().isEmpty());
        EXPECT_TRUE(AvisoSemCaixa(f).contains(QStringLiteral("\"Estado\""))) << AvisoSemCaixa(f).toStdString();
        digitarESair(QStringLiteral("23"));
        EXPECT_EQ(nome->text(), QStringLiteral("Ceará"));
        digitarESair(QStringLiteral("2x"));
        EXPECT_TRUE(nome->text().isEmpty());
        digitarESair(QStringLiteral("23"));
        digitarESair(QString());
        EXPECT_TRUE(nome->text().isEmpty());
        EXPECT_TRUE(caixas->chamadas.isEmpty()) << caixas->chamadas.value(0).mensagem.toStdString();
        // The editor goes with its frame in the main window, as when closed.
        delete f->parentWidget();
        Processar();
        EXPECT_TRUE(f.isNull());
    }
}

}  // namespace
