#pragma once
// The explorer's commands on the records of the open list, without the
// explorer: delete (into the recycle bin or for good), restore, empty the bin,
// fill blanks or replace permanent records from the chosen ones, move records
// between areas, change their consistency level, and the user accounts.
//
// Each command takes the current folder and the selected identifiers (or the
// criteria of the whole query) and answers whether the list must be opened
// again. Questions and warnings go through the common message boxes; the
// plain result box of the area and level changes and the user dialog come
// through the environment (the window side's in shell/AmbienteComandos.h; an
// empty user dialog counts as cancelled). Storage failures pass to the caller
// unless said otherwise.

#include "shell/logic/ComandosBanco.h"

#include "core/ItemConsulta.h"
#include "core/Usuario.h"
#include "core/Vetores.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"

#include <QList>
#include <QString>

#include "shell/logic/EdicaoUsuario.h"
#include "shell/logic/MovimentoArea.h"

#include <functional>
#include <memory>
#include <optional>

class TDBanco;
class TDConsulta;
class TTrabalhador;
class TUPasta;
struct TResultadoLixeira;

using TCriteriosComando = QList<TBItemConsulta>;

struct TAmbienteComandosRegistros {
    // The plain message box of the area and level changes.
    std::function<void(const QString &texto)> Mensagem;
    // The user dialog: on OK it calls gravar with the typed password (empty:
    // unchanged) and stays open while that fails; true once stored.
    std::function<bool(TBUsuario &usuario, const TGravacaoUsuario &gravar)> EditarUsuario;
    // Waits for a run on a worker, with its caption (the window side: the
    // progress window with "Parar"); empty: waits serving the events.
    std::function<void(TTrabalhador &trabalhador, const QString &titulo)> AguardarTrabalho;
};

namespace ComandosRegistros {

inline const QString SUCESSO_ATUALIZACAO = QStringLiteral("Registro atualizado com sucesso!");
inline const QString ERRO_ATUALIZACAO = QStringLiteral("Erro ao atualizar registro!");
// A command on the selected rows stopped by the user while it waited for what
// the list keeps of them (another user's lock held them back).
inline const QString COMANDO_INTERROMPIDO = QStringLiteral("Comando interrompido: nenhum registro foi alterado.");

// ---- Folder classification ---------------------------------------------------
bool EhPastaLixeira(int tipoPasta);   // recycle-bin folders of plans, inventory, series
bool EhPastaRegistros(int tipoPasta); // plans, inventory and series folders of the areas
bool EhPastaSeries(int tipoPasta);    // series folders (any area, bin included)
bool EhPastaUsuarios(int tipoPasta);

// The table of the area and level updates for a folder name; empty when the
// name is not one of them. With somenteSeries only the series folders count
// (the level change and the temporary area).
QString TabelaDaPasta(const QString &nomePasta, bool somenteSeries);

// The delete question for the folder (empty when nothing is to be asked, by
// the settings) and its title "Excluir".
QString PerguntaExcluirSelecionados(int tipoPasta);
QString PerguntaExcluirConsulta(int tipoPasta);

// The record commands' actions with captions and hints, in menu order:
// acExcluirLinhas, acExcluirLinhasConsulta, acLimparLixeira, acRestaurar,
// acPreencherBrancos, acSubstituirRegistros, acPreencherBrancosConsulta,
// acSubstituirRegistrosConsulta, acEnviarPermanente, acEnviarNovos,
// acEnviarImportados, acEnviarTemporario, acMudarNivelConsist, acNovoUsuario.
const QList<TDescricaoAcao> &Acoes();

// The warning after "Limpar Lixeira" when the bin kept records the list did
// not show, or listed ones had left it; empty when everything listed went.
QString AvisoLixeira(const TResultadoLixeira &resultado);

// The interchange import writes records: technicians and administrators only.
bool ImportarHabilitado(const TBUsuario &usuario);

}  // namespace ComandosRegistros

class TIncorporacaoRegistros;

class TComandosRegistros {
public:
    // On the application-wide database as it is at each call (the explorer's
    // form: it survives a change of database).
    explicit TComandosRegistros(TAmbienteComandosRegistros ambiente = {});
    // On the given database (tests, tools).
    explicit TComandosRegistros(TDBanco &banco, TAmbienteComandosRegistros ambiente = {});
    // Stops a move still running and waits for it.
    ~TComandosRegistros();
    TComandosRegistros(const TComandosRegistros &) = delete;
    TComandosRegistros &operator=(const TComandosRegistros &) = delete;

    // What the list of the folder keeps for each row it reads: the fingerprint
    // of its record (TDRegistro::Versoes) on the connection given (the list's
    // or its worker's). Null for folders whose rows are no records of a kind
    // with a storage (users, plain folders).
    static std::function<TVersoesRegistros(TDBanco &banco, const TVetorPersistenteID &ids)>
    LeitorVersoes(const TUPasta &pasta);

    // The commands on the selected rows of a list (delete, restore, area
    // moves, the level change) take what the list kept of them (versoes:
    // the fingerprints, see LeitorVersoes, and whether the list demands one
    // for every row) and check it before they write, in their transaction
    // (TDRegistro::ConferirVersoes): a record another user edited, moved,
    // binned, restored or deleted since the list was read refuses the whole
    // command with "O registro foi alterado por outro usuário desde que foi
    // aberto.", one without the fingerprint the list demands with "O
    // registro pode ter sido alterado; atualize a lista.", and nothing is
    // written. Without them only the bin state is checked.

    // "&Excluir Linhas Selecionadas": asks when the settings say so; the bin
    // deletes for good, the other record folders put into the bin (UsaLixeira)
    // or delete, the users folder deletes accounts. True when done.
    bool ExcluirSelecionados(const TUPasta &pasta, const TVetorPersistenteID &ids,
                             const TVersoesLista &versoes = {});
    // "E&xcluir Linhas da Consulta": every record the criteria find, beyond the
    // list's limit. Never in the users folder.
    bool ExcluirConsulta(const TUPasta &pasta, const TCriteriosComando &criterios);
    // "Limpar &Lixeira": the records the bin's query held when its list was
    // read (listados: IdentificadoresLixeira then, every one of them, not only
    // the rows the list's limit let it show), deleted for good by their
    // identifiers; a record another user binned since the list was read stays
    // in the bin: a warning then says how many stayed (and how many listed
    // ones had left the bin already).
    bool LimparLixeira(const TUPasta &pasta, const TVetorPersistenteID &listados);
    // The records a bin folder's query (criterios, as its list runs them)
    // holds now; none for any other folder.
    TVetorPersistenteID IdentificadoresLixeira(const TUPasta &pasta, const TCriteriosComando &criterios);
    // "&Restaurar": out of the bin, back where they were.
    bool Restaurar(const TUPasta &pasta, const TVetorPersistenteID &ids, const TVersoesLista &versoes = {});

    // Area moves (AREA_*) and the level change (NIVEL_BRUTO, NIVEL_CONSISTIDO;
    // anything else, a cancelled choice, does nothing and shows nothing). Show
    // the success or the error box; true on success (the list is opened again).
    // Writes: refused below technician with the rights message. A lost server
    // connection is thrown on (EDConexaoPerdida) for the window to offer
    // "Reconectar"; nothing was written.
    //
    // The area move runs on a worker with a connection of its own
    // (TIncorporacaoRegistros::MoverArea; one thread and one connection kept
    // for all the moves of this object), waited for through the
    // environment (AguardarTrabalho: progress and "Parar"); a stop leaves
    // every row where it was and says so (TIncorporacaoRegistros::Interrompida).
    bool MoverArea(const TUPasta &pasta, const TVetorPersistenteID &ids, int area,
                   const TVersoesLista &versoes = {});
    // Makes the area moves' worker ready for the connected database: its
    // thread and connection opened in the background (a list that shows
    // records asks for it as it opens), so that even the first move after
    // connecting pays no log-in. Nothing for a user who may not write, nor
    // when the worker is ready for this connection already.
    void PrepararMovimento();
    // The area moves' worker ends, its thread and its connection with it
    // (another database took the place of the one it had open, which must
    // not stay open): made again at the next move. Waits for a move still
    // running to end.
    void SoltarMovimento();
    bool MudarNivel(const TUPasta &pasta, const TVetorPersistenteID &ids, int nivel,
                    const TVersoesLista &versoes = {});

    // The user dialog on the account; on OK it is stored (a failure is shown).
    // True when stored (refresh the users folder).
    bool AbrirUsuario(std::unique_ptr<TBUsuario> usuario);
    bool NovoUsuario();

private:
    // Runs the statements in one transaction: all of them or none. The rows
    // of daLista (identifiers of the list the user read) must all still be
    // there and out of the bin, and conferir (run first, on the
    // transaction's query) must pass, or nothing is written
    // (EDRegistroAlterado's message beside the error).
    bool Atualizar(const QString &tabela, const QList<TSqlParametros> &comandos,
                   const TVetorPersistenteID &daLista = {},
                   const std::function<void(TDConsulta &)> &conferir = {});
    // The success box, or the error box with the reason beside it.
    void MostrarResultado(bool ok, const QString &motivo);
    // The area moves' worker of banco's connection (made again for a new one).
    TIncorporacaoRegistros &Movimento(TDBanco &banco);
    TDBanco &BancoAtual() const;
    TDBanco *m_banco = nullptr;  // null: the application-wide one
    TAmbienteComandosRegistros m_amb;
    // The area moves' worker, made at the first move and made again for a
    // new connection (the number of its driver, m_sessaoMovimento).
    std::unique_ptr<TIncorporacaoRegistros> m_movimento;
    quint64 m_sessaoMovimento = 0;
    // The settings PrepararMovimento last opened m_movimento's connection with.
    std::optional<TConfiguracaoBanco> m_movimentoPreparado;
};
