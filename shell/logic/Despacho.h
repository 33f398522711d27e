#pragma once
// How the explorer opens the other windows: one registry by record kind for
// the record editors, one by tool code for the tools of the "Funções" folders,
// one by chart code for the "Gráficos" folders, and the call of a procedure of
// a plug-in library.
//
// Editors, tools and charts register themselves from their own .cpp (the
// REGISTRAR_* macros below), so the explorer never names them. A kind or code
// with nothing registered opens nothing, and the command that would open it
// is disabled (NovoRegistroHabilitado, ExisteEditor).

#include "core/Constantes.h"
#include "core/Usuario.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <memory>

class TBRegistro;
class TDBanco;

// Opens the editor of a record; the editor owns the record from then on.
using TAbrirEditor = void (*)(std::unique_ptr<TBRegistro> registro);
// Opens a tool (a window, or a modal dialog that returns when closed).
using TAbrirFuncao = void (*)();
// Opens a chart window.
using TAbrirGrafico = void (*)();
// Turns a stage record of one reading (MediaDiaria 0) into the pair of the
// 07:00 and 17:00 readings when both exist; null otherwise (the single
// record then opens as it is). Does not take the record.
using TConversorCotasDuplas = std::unique_ptr<TBRegistro> (*)(const TBRegistro &cotas);

namespace Despacho {

// ---- Registries (a second registration replaces the first; nullptr removes) --
bool RegistrarEditor(TTipoRegistro tipo, TAbrirEditor abrir);
bool RegistrarFuncao(int codigo, TAbrirFuncao abrir);
bool RegistrarGrafico(int codigo, TAbrirGrafico abrir);
void DefinirConversorCotasDuplas(TConversorCotasDuplas conversor);
// The converter installed (the finder's, by default).
TConversorCotasDuplas ConversorCotasDuplas();

bool ExisteEditor(TTipoRegistro tipo);
bool ExisteFuncao(int codigo);
bool ExisteGrafico(int codigo);

// ---- Dispatch -----------------------------------------------------------------
// Opens the editor registered for the record's kind, under the hourglass cursor.
// False (and the record freed) when the kind has no editor or no record is given.
bool AbrirJanelaRegistro(std::unique_ptr<TBRegistro> registro);
// Opens the tool or the chart of the code; false when none is registered
// (tool 12 and chart 6 never are).
bool ExecutarFuncao(int codigo);
bool AbrirGrafico(int codigo);

// Loads the record of a listed row through the kind's storage object, under
// the hourglass cursor. A stage record with MediaDiaria 0 goes through the
// installed two-reading converter: when it gives the pair, the pair is
// returned instead. Storage failures pass to the caller.
std::unique_ptr<TBRegistro> CarregarRegistro(TDBanco &banco, TTipoRegistro tipo, double registroID);
// The record after the two-reading conversion above (the same object when
// nothing converts).
std::unique_ptr<TBRegistro> ConverterParaAbrir(std::unique_ptr<TBRegistro> registro);

// ---- New-record commands -----------------------------------------------------
// An empty record of the kind (area new, RegistroID 0); stations and
// descriptive sheets get TipoEstacao 1 ("Fluviométrica"). Null for a kind
// without record class.
std::unique_ptr<TBRegistro> NovoRegistro(TTipoRegistro tipo);

struct TAcaoNovoRegistro {
    QString acao;        // action name ("acNovoBacia")
    QString titulo;      // menu caption ("&Bacia")
    QKeySequence atalho; // empty when none
    TTipoRegistro tipo;
    bool separadorAntes; // a "-" precedes it in the submenu
    bool submenuApoio;   // lies in the submenu "Apoio Ficha Descritiva"
};
// The entries of the "&Novo Registro" submenu, in menu order.
const QList<TAcaoNovoRegistro> &AcoesNovoRegistro();
// Enabled for technicians and administrators when the kind has an editor.
bool NovoRegistroHabilitado(TTipoRegistro tipo, const TBUsuario &usuario);
// Creates the empty record and opens it; false when nothing opened.
bool AbrirNovoRegistro(TTipoRegistro tipo);

// ---- Plug-in procedures -----------------------------------------------------
// A procedure exported by a plug-in library (C linkage) receives the open
// application-wide connection object (a TDBanco *) as its only argument.
extern "C" {
typedef void (*TProcedimento)(void *conexao);
}
// Loads the library (it stays loaded) and calls the procedure with the
// connection. Warnings titled "Procedimentos": "Não foi possível carregar " +
// library + "." and "Não foi possível encontrar " + procedure + " em " +
// library + "."; false after either.
bool ExecutarProcedimento(const QString &procedimento, const QString &biblioteca, TDBanco &banco);

}  // namespace Despacho

// In an editor's .cpp: REGISTRAR_EDITOR(tregBacia, AbrirFormBacia) with
// `void AbrirFormBacia(std::unique_ptr<TBRegistro>)`.
#define REGISTRAR_EDITOR(tipo, funcao) \
    namespace { const bool registro_editor_##funcao = Despacho::RegistrarEditor((tipo), (funcao)); }
#define REGISTRAR_FUNCAO(codigo, funcao) \
    namespace { const bool registro_funcao_##funcao = Despacho::RegistrarFuncao((codigo), (funcao)); }
#define REGISTRAR_GRAFICO(codigo, funcao) \
    namespace { const bool registro_grafico_##funcao = Despacho::RegistrarGrafico((codigo), (funcao)); }
