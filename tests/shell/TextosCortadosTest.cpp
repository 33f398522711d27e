// The shell's dialogs at their default size cut none of their texts: window
// titles, captions, headings and the cells of the choosers' lists.
#include "common/CapturasTeste.h"
#include "BancoSeriesTeste.h"
#include "common/TextosCortados.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "logic/SelecaoInventarioTeste.h"
#include "shell/FormAdministrador.h"
#include "shell/FormAtualizaEstatistica.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormOpcoes.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/FormUsuario.h"
#include "shell/logic/ModeloConsulta.h"

#include <QApplication>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Shows the widget and lets its layout settle, so that the texts are measured at the sizes the
// user would see.
void Mostrar(QWidget &w)
{
    w.show();
    // Handling one event may post others, such as a resize after a layout request, so a few rounds
    // are run; the fixed count keeps this from waiting forever.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

}  // namespace

TEST(TextosCortados, DialogosDoExplorador)
{
    TUConfig config;
    TBUsuario u;
    u.UsuarioID = 3;
    u.TipoUsuario = NIVEL_USUARIO_TECNICO;
    u.Nome = QStringLiteral("Ana Souza");
    u.Conta = QStringLiteral("ana");
    // Each entry builds its dialog only when called, so one dialog at a time exists in the loop
    // below. The lambdas capture config and u by reference, and both outlive the loop.
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>()>> janelas[] = {
        {"conexao", [] {
             auto d = std::make_unique<TFormConectarBanco>();
             d->Carregar({1, QStringLiteral("/home/ana/Tarvo.db"), QString(), QString()});
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"login", [] { return std::unique_ptr<QWidget>(std::make_unique<TFormConectarUsuario>()); }},
        {"opcoes", [&config] { return std::unique_ptr<QWidget>(std::make_unique<TFormOpcoes>(config)); }},
        {"usuario", [&u] { return std::unique_ptr<QWidget>(std::make_unique<TFormUsuario>(u)); }},
        {"administrador", [] { return std::unique_ptr<QWidget>(std::make_unique<TFormAdministrador>()); }},
        {"estatisticas", [] { return std::unique_ptr<QWidget>(std::make_unique<TFormAtualizaEstatistica>()); }},
    };
    for (const auto &[nome, criar] : janelas) {
        // Names the dialog in a failure message, as all of them share the same check.
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> w = criar();
        Mostrar(*w);
        // Compared with an empty list so that a failure prints the cut texts. EXPECT lets the
        // capture and the remaining dialogs go on.
        EXPECT_EQ(TextosCortados(w.get()), QStringList());
        // The entry's name gives the file name: "login" is saved as dlg-login.png.
        Capturar(*w, QStringLiteral("dlg-%1.png").arg(QString::fromLatin1(nome)));
    }
}

// The inventory chooser lists codes and names whole.
TEST(TextosCortados, EscolhaDeInventario)
{
    BancoBacias b;
    TFormSelecionarInventario f;
    f.Inicializar(tregBacia);
    f.ConsultarCodigo();
    // An empty list has no cells to cut and would pass without testing them, so the test stops
    // here.
    ASSERT_GT(f.Modelo->rowCount(), 0);
    Mostrar(f);
    EXPECT_EQ(TextosCortados(&f), QStringList());
}

// The series chooser: codes, dates and "Nível de consistência" whole.
TEST(TextosCortados, EscolhaDeSeries)
{
    auto b = std::make_unique<TBancoSeriesTeste>();
    const QString cotas = QStringLiteral("MediaDiaria");
    // Two rows of the same code, 58300000, one for each level, under the type that modelo asks for
    // below.
    b->Linha("Cotas", 10, AREA_PERMANENTE, 58300000, NIVEL_BRUTO, b->Dia(1, 1, 2000), cotas, {1});
    b->Linha("Cotas", 11, AREA_PERMANENTE, 58300000, NIVEL_CONSISTIDO, b->Dia(1, 6, 2000), cotas, {1});
    TFormSelecionarSeries f;
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregCotas;
    f.Preparar(modelo);
    // Calls the button's handler directly, so the list is filled without a simulated click.
    f.btnConsultarEstacaoCodigoClick();
    ASSERT_GT(f.Modelo()->rowCount(), 0);
    Mostrar(f);
    EXPECT_EQ(TextosCortados(&f), QStringList());
    Capturar(f, QStringLiteral("dlg-series.png"));
}
