#pragma once
// The model of the explorer's record list: a read-only query on the
// application-wide connection, fetched in pages as the view scrolls (so a
// folder of many thousand records shows its first rows at once), cut at the
// record-count limit, with cell texts and headings from the data dictionary.
// Column 0 is the record identifier, read as a real. The rows come through
// the connection's driver a block at a time (TDDriver::AbrirLeitura): on a
// server its dates are the stored day and hour (a QDateTime in UTC).

#include <QList>
#include <QAbstractTableModel>
#include <QVariant>
#include <memory>
#include <QString>

#include "core/EstadoCompartilhado.h"
#include "core/Vetores.h"
#include "data/DComandoSQL.h"
#include "shell/logic/LeituraServidorLista.h"
#include "shell/logic/LeituraVersoes.h"

#include <functional>

class TAvisoEspera;
class TBMetaDado;
class TDBanco;
class TTrabalhador;
class TTrabalhoConectado;
class TDLeituraLinhas;
struct TConfiguracaoBanco;
class TLeituraServidorLista;
struct TLeituraOrdem;
struct TPaginaOrdem;
struct TPedidoOrdem;

class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloConsulta(QObject *parent = nullptr);
    // EncerrarTrabalhos.
    ~TModeloConsulta() override;

    // The dictionary item and heading of each result column, in column order
    // (null item: the value as it comes).
    void DefinirColunas(const QList<const TBMetaDado *> &dados, const QStringList &titulos);
    const TBMetaDado *Dado(int coluna) const;
    int ColunasDefinidas() const { return int(m_dados.size()); }

    // Runs the SELECT on the connection, at most `limite` rows (0 = all), and
    // reads the first page. The rows are counted with sqlContagem when that
    // page leaves rows unread or stops at the limit (without it every row is
    // read at once); with ContarEmSegundoPlano that count runs on the model's
    // worker, on the connection its thread keeps for the model's life
    // (settings captured from banco here; opened again when they change),
    // NumRegistros giving the rows read until ContagemConcluida. A count still
    // running is stopped and waited for first (also by Fechar, Reordenar and
    // the destructor): the model never leaves a thread behind. ESqlFalha when
    // the SELECT fails; the model is then empty.
    // The statements run bound: their values go as parameters, never as text.
    // primeiras, when given, builds a quicker statement for the first n rows
    // of sql, the same rows in the same order (sql's sort then breaks every
    // tie); empty when there is none. It is called within Abrir and Reordenar
    // only. The first page (n: the limit, at most TAMANHO_PAGINA) is read
    // through it; the rows after it come from sql itself, run when the view
    // first asks for them (its first n rows passed over).
    // A list with a limit whose fingerprints are read in its snapshot (see
    // VersoesEmSegundoPlano) is read so at any limit: its first page here,
    // the rows after it up to the limit on the model's worker, in the same
    // snapshot with their fingerprints, followed by the count when it is
    // needed (NumRegistros and Contando as for a count on the worker; the
    // rows come with LeituraConcluida, or LeituraInterrompida when their read
    // fails, the first page staying; LerTudo waits for them). The rows after
    // the page come with the page's rows again: where those are other rows
    // (a list without a sort, which the server may give in another order
    // each time) the list is the worker's, all of it. A list without a limit
    // whose fingerprints are read in its snapshot is read by its reader
    // (TLeituraServidorLista), on a connection and thread of its own: the
    // window's thread waits for its first page a slice at a time (the
    // reader logs in meanwhile, the wait window with "Parar" after two
    // seconds), and the rows after it come a page at a time as the view
    // asks, each page with its fingerprints read in its own snapshot, one
    // page read ahead. The list is read in the order of its keys (the sort
    // given by DefinirListaPorChave, its ties broken by RegistroID; none:
    // RegistroID's order): once the list has been idle OcioInstantaneaMs its
    // snapshot ends, and the rows after the last one shown come from a new
    // one, found by its keys (a row another user put among those shown is
    // not listed, a row shown and moved past it not listed again, none past
    // it missed); a session of the reader's the server ends is taken up the
    // same way on a new one. A read-only transaction, which holds no row and
    // no write back, but keeps the server from clearing the rows changed
    // since and holds a lock on the tables read: an explorer left open holds
    // neither.
    using TPrimeirasLinhas = std::function<TSqlParametros(int n)>;
    void Abrir(TDBanco &banco, const TSqlParametros &sql, int limite, const TSqlParametros &sqlContagem = {},
               const TPrimeirasLinhas &primeiras = {});
    // A statement without values from outside (plain text, no parameters).
    void Abrir(TDBanco &banco, const QString &sql, int limite, const QString &sqlContagem = {})
    {
        Abrir(banco, TSqlParametros{sql, {}}, limite, TSqlParametros{sqlContagem, {}});
    }
    // The same rows in another order: runs the SELECT again with the same
    // limit; the count already known is kept (sqlContagem runs only when the
    // count of the last Abrir was not over yet).
    // With OrdenarEmSegundoPlano, unless the list is counted under
    // MinimoOrdenarEmSegundoPlano records, the new order is read on the
    // model's worker instead (the database may sort the whole query before the
    // first row), the model's thread never waiting for it: the rows go, the
    // columns stay; the first page (through primeiras' statement where it
    // gives one, see Abrir) comes with PrimeiraPaginaLida as soon as it is
    // read, its rows' fingerprints read in the same snapshot of the database;
    // the rows after it up to the limit and the count, when it was not
    // known, come with LeituraConcluida. A list without a limit read by its
    // reader (see Abrir) gets its first page and count so, and the rows
    // after the page from the reader, after the page's last row, in
    // snapshots of their own, as the view asks for them. A stop keeps the rows read until
    // then (none when it came before the first page); a new order or folder
    // replaces the one being read.
    void Reordenar(TDBanco &banco, const TSqlParametros &sql, const TSqlParametros &sqlContagem,
                   const TPrimeirasLinhas &primeiras = {});
    void Reordenar(TDBanco &banco, const QString &sql, const QString &sqlContagem)
    {
        Reordenar(banco, TSqlParametros{sql, {}}, TSqlParametros{sqlContagem, {}});
    }
    // A new list in an order (a folder opened with the sort it kept): with
    // OrdenarEmSegundoPlano read on the model's worker as Reordenar reads a
    // new order of a list whose count is not known (the model's thread never
    // waits for the sort; the columns come with the first page, and the
    // count with LeituraConcluida); otherwise as Abrir.
    void AbrirOrdenada(TDBanco &banco, const TSqlParametros &sql, int limite, const TSqlParametros &sqlContagem,
                       const TPrimeirasLinhas &primeiras = {});
    bool OrdenarEmSegundoPlano = false;
    // Rows the model reads at a time as the view scrolls.
    static constexpr int TAMANHO_PAGINA = 256;
    static constexpr qint64 REGISTROS_ORDENAR_EM_SEGUNDO_PLANO = 5000;
    // The count under which a new order is read at once (see Reordenar).
    qint64 MinimoOrdenarEmSegundoPlano = REGISTROS_ORDENAR_EM_SEGUNDO_PLANO;
    // True while the worker reads a new order.
    bool Lendo() const { return m_lendo; }
    // How long a list without a limit read by its reader keeps its snapshot
    // once the view has stopped asking for rows (see Abrir).
    static constexpr int OCIO_INSTANTANEA_MS = 3000;
    int OcioInstantaneaMs = OCIO_INSTANTANEA_MS;
    // The user's "Parar" of the worker's count or new order: the statement it
    // runs is cancelled on the server, and its end comes as for any stop
    // (LeituraConcluida, TotalContado). Returns without waiting for the task.
    void PedirParada();
    void Fechar();
    // Nothing of the model runs after it: the count or order read stopped
    // and waited for, the fingerprints on their way given up (their
    // statement cancelled) and their end waited for, and the workers'
    // threads ended with their connections (a new read starts them again);
    // a list read by its reader stops there (the rows read stay), and the
    // reader's connection is closed. A worker still logging in is not
    // waited for: it is let go, to end on its own (TTrabalhoConectado).
    // Where the window that owns the model closes, before the program ends.
    void EncerrarTrabalhos();
    bool ContarEmSegundoPlano = false;
    // Stops reading: the rows read stay, the query on the connection is
    // released and a background count stopped (before the connection is
    // replaced; the list's reader's connection is closed); the fingerprints
    // kept stay, those on their way are stopped.
    void PararLeitura();
    // The text of the statement run ("?" for its values) and the statement itself.
    const QString &Sql() const { return m_sql.Texto; }
    const TSqlParametros &Comando() const { return m_sql; }
    int Limite() const { return m_limite; }
    // Rows of the result within the limit (fetched or not).
    int NumRegistros() const { return m_total; }
    // NumRegistros is the final count (no count is running for these rows).
    bool Contado() const { return m_contado; }
    // Records of the whole query, beyond the limit; -1 until counted.
    qint64 TotalConsulta() const { return m_totalConsulta; }
    // True while the background count runs.
    bool Contando() const;
    // True while the worker of the count and of a new order runs a statement
    // on its connection: logged in, its statement under way (what a new
    // folder cancels).
    bool TrabalhadorEmComando() const;
    // The worker of the background count (its feedback object: stop; its
    // caption told by LegendaMudou, the object being another after a
    // worker left logging in).
    TTrabalhador &Contador();
    // True while the reader of a list without a limit reads a page (the
    // view's, or the one ahead of it).
    bool LendoLista() const;
    // The list's statement without its sort, and its sort, as Abrir,
    // AbrirOrdenada and Reordenar after it are given them (their statement
    // being this one sorted so, its ties broken by RegistroID): a list
    // without a limit read by its reader goes on by these keys (see Abrir).
    // Without it, the statement given is read in its records' order.
    void DefinirListaPorChave(const TListaPorChave &lista);

    // Sort picture of a column: 0 none, 1 ascending (down arrow), 2 descending (up arrow).
    void DefinirOrdem(int coluna, int ordem);
    int Ordem(int coluna) const;
    void LimparOrdens();

    double RegistroID(int linha) const;
    // The stored value of a cell (invalid outside the rows read).
    QVariant Valor(int linha, int coluna) const;
    // The cell's display text.
    QString Texto(int linha, int coluna) const;

    // What reads the fingerprints of the records of the rows as they are read
    // (page by page; null: none kept), on the connection the rows come from:
    // the one given to Abrir, or the worker's own when a new order or the
    // rows after the first page are read in the background (a stop there
    // keeps the fingerprints read until then). A failure of it keeps none
    // for those rows. Set before Abrir. The fingerprints are kept and read by
    // the model's TLeituraVersoes.
    using TLeitorVersoes = TLeituraVersoes::TLeitor;
    void DefinirLeitorVersoes(TLeitorVersoes leitor);
    // With VersoesEmSegundoPlano the fingerprints of the rows read on the
    // connection given to Abrir are read on a worker of their own once the
    // rows are in (the rows show without waiting for them), on a connection
    // its thread keeps for the model's life (settings captured from that
    // connection); VersoesGuardadas when none is on its way. Where the
    // connection shares its snapshots (a server's, TDBanco::
    // IniciarLeituraExportada) a list read at once (one with a limit, or a
    // first page through primeiras' statement) is read in a snapshot that
    // the worker takes before the rows are kept, and every row's fingerprint
    // within the limit is read in it (see Abrir): a change another user
    // commits after the rows were read is seen by neither, and the commands
    // on those rows refuse it. So are the rows of a list without a limit,
    // read by its reader (see Abrir), each page of them with its own. A
    // failed read of them is told (VersoesNaoLidas), and the commands on
    // those rows refused. A new folder stops the
    // fingerprints still on their way (the statement cancelled on the
    // server), and so do Fechar and the model's end.
    bool VersoesEmSegundoPlano = false;
    // Whether a list read on banco has its fingerprints read in the
    // background, as the explorer reads it: on a server, whose statements
    // cost the window round trips it would wait for before the rows show; a
    // file's are read at once on the rows' connection (a fraction of a
    // millisecond, and a database in memory has no second connection).
    static bool VersoesEmSegundoPlanoPara(const TDBanco &banco);
    // True while fingerprints of rows read are on their way.
    bool LendoVersoes() const;
    // The fingerprints kept for these records when their rows were read (the
    // ones kept; none for rows not read or read without a reader), those on
    // their way waited for first as TLeituraVersoes::Versoes waits
    // (EParadaPedida on "Parar", or when the rows go meanwhile). A row whose
    // fingerprint could not be read (VersoesNaoLidas) refuses the command:
    // EUVersaoNaoLida.
    TVersoesRegistros Versoes(const TVetorPersistenteID &ids);
    // What a command on these rows is given: their fingerprints as Versoes
    // gives them, and whether the list demands one for every row (it reads
    // them: a reader is set). Where it does, a row left without one (read
    // after a stop, or by a read that took none) is refused by the
    // command's check (TDRegistro::ConferirVersoes), whatever the route.
    TVersoesLista VersoesDaLista(const TVetorPersistenteID &ids);
    // Rows of these records were stored by the program (a record saved by
    // its editor, a command that stores rows): those of the list take the
    // fingerprint given in versoes, the one of what was stored; the others
    // have theirs read again (on the connection; with VersoesEmSegundoPlano
    // on the worker, after those on their way). A failure keeps the old.
    void AtualizarVersoes(TDBanco &banco, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes = {});

    // Rows read so far.
    int LinhasLidas() const { return int(m_linhas.size()); }
    // Field names of the result.
    const QStringList &Campos() const { return m_campos; }
    // Reads every remaining row (text copy of a whole selection, reports).
    void LerTudo();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The count of a background count is in NumRegistros.
    void ContagemConcluida();
    // The caption of the worker's task changed (Contador().Acompanhamento()).
    void LegendaMudou();
    // A background count ended (counted, stopped or failed); TotalConsulta
    // has the count of the whole query when it was counted.
    void TotalContado();
    // A background read of a new order ended: the rows are in (erro empty), or
    // it failed (the model is then empty) with the message.
    void LeituraConcluida(const QString &erro);
    // The first page of a new order read on the worker is in.
    void PrimeiraPaginaLida();
    // Reading the next rows of the open result failed (the server went away
    // while the list was being scrolled): the rows read stay, they are not
    // taken for the count, and nothing more is read. conexaoPerdida when the
    // connection given to Abrir is gone (it is then marked lost); a list read
    // by its reader whose session alone the server ended, and which no new
    // session could take up, is a failed read that says so and to read the
    // list again ("Parar" on the wait for a page, too: the rows read stay).
    void LeituraInterrompida(const QString &erro, bool conexaoPerdida);
    // The fingerprints read in the background are kept (or failed: none kept
    // for those rows), and none is on its way.
    void VersoesGuardadas();
    // The fingerprints of some rows could not be read (erro: why): the
    // commands on those rows are refused until the list is read again.
    void VersoesNaoLidas(const QString &erro);

private:
    // Stops the worker's task and waits for it, cancelling the statement it
    // runs on its connection first: a long count on the server ends now, not
    // when the server would have finished it.
    void PararTrabalho();
    void Contar(TDBanco &banco, const TSqlParametros &sqlContagem);
    void AbrirComContagem(TDBanco &banco, const TSqlParametros &sql, int limite, const TSqlParametros &sqlContagem,
                          int totalConhecido, qint64 totalConsultaConhecido, const TPrimeirasLinhas &primeiras);
    void Contado(qint64 n);
    void LerOrdemEmSegundoPlano(TDBanco &banco, const TSqlParametros &sql, const TSqlParametros &sqlContagem,
                                int totalConhecido, qint64 totalConsulta, const TPrimeirasLinhas &primeiras);
    // The first page of the new order of generation geracao, from the worker,
    // and the result's columns.
    void ReceberPrimeiraPagina(int geracao, TPaginaOrdem pagina);
    // The worker's task of a new order, or of the rows after the first
    // page, ended.
    void OrdemLida(TLeituraOrdem &leitura, int geracao);
    int m_geracaoOrdem = 0;  // of the new order being read
    // A new order that failed: no rows, no columns, no count.
    void Esvaziar();
    // The read of primeiras' statement for the list's first page (pagina),
    // or none when it is empty.
    std::unique_ptr<TDLeituraLinhas> LerPrimeiraPagina(TDBanco &banco, const TSqlParametros &pagina);
    // Runs m_sql for the rows after the ones read (the first page), passing
    // over those; false, with LeituraInterrompida, when it fails.
    bool ContinuarAposPrimeiraPagina();
    // Reads up to maximo more rows of the open result (the end of the result
    // or the limit ends the reading).
    void LerBloco(int maximo);
    // The open result goes where it is: a list not read to its end keeps
    // the rows read as its rows (their number, not a count).
    void FecharLeitura();
    // Keeps the fingerprints of the rows from linha on (in the background
    // with VersoesEmSegundoPlano), but for those read in the snapshot of
    // their rows (m_linhasNoInstantaneo).
    void GuardarVersoes(int linha);
    // Whether the first statement of a list read on banco reads its rows in
    // a snapshot its fingerprints are then read in (see VersoesEmSegundoPlano).
    bool VersoesNoInstantaneo(const TDBanco &banco) const;
    // The rows are gone: none of their fingerprints kept, those on their way
    // given up, the list's reader stopped.
    void DescartarVersoes();
    // The list's reader stops (its transaction ended); its rows stay.
    void PararLeitor();
    // The list without a limit read by its reader (m_lista) from now on:
    // its first page through pagina (empty: the list's statement), or the
    // rows after the row whose keys are depoisDe (those of mostrados not
    // given again).
    void IniciarLeitor(TDBanco &banco, const TSqlParametros &pagina, const QVariantList &depoisDe = {},
                       const TVetorPersistenteID &mostrados = {});
    // Up to maximo more rows (a page at least) from the list's reader.
    void LerDoLeitor(int maximo);
    // The rows read: their count once the list is at its end.
    void ContarLidas();
    // Whether the window's connection is gone (a statement on it tells, and
    // marks it lost when it is).
    bool JanelaPerdida();
    // The window's wait (the one its connection tells), none without one.
    TAvisoEspera *Espera() const;
    // The list's statement read by key (DefinirListaPorChave; by default
    // the statement given, in its records' order).
    TListaPorChave ListaPorChave() const;
    // Relays the count's caption (LegendaMudou) from the worker's feedback.
    void LigarAcompanhamento();
    // The first page of a list read in a snapshot the workers take (see
    // Abrir), as a read of its rows; m_leituraResto set when the rows after
    // it come from the list's worker.
    std::unique_ptr<TDLeituraLinhas> LerPaginaNoInstantaneo(TDBanco &banco, const TSqlParametros &pagina, int n,
                                                           const TPedidoOrdem &resto);
    // The first page of such a list in, its rest on the worker: the counts
    // known so far.
    void FirmarPrimeiraPagina(int totalConhecido, qint64 totalConsultaConhecido);
    // Starts the worker's read of a list (a new order, or the rest of a list).
    void IniciarLeituraNoTrabalhador(const TConfiguracaoBanco &configuracao, const TPedidoOrdem &pedido,
                                     const std::shared_ptr<TLeituraOrdem> &leitura, const QString &legenda);
    // Takes the rows the worker read after the first page (once).
    void ColherResto(TLeituraOrdem &leitura);
    // Until the rows after the first page are in (as TLeituraVersoes::
    // Versoes waits); at once when none are on their way.
    void AguardarResto();
    TLeituraVersoes *m_versoes = nullptr;
    // The rows (from the first) whose fingerprints are read in their own
    // snapshot: GuardarVersoes passes over them.
    int m_linhasNoInstantaneo = 0;
    // The worker's read of the rows after the first page, while it runs.
    std::shared_ptr<TLeituraOrdem> m_leituraResto;
    bool m_lendo = false;
    // The worker of the count and of a new order, with the connection its
    // thread keeps from one task to the next.
    std::unique_ptr<TTrabalhoConectado> m_trabalho;
    // The reader of a list without a limit; m_peloLeitor while the rows
    // after those read come from it (m_geracaoLista tells one list from the
    // next), m_tomando while a page of it is waited for.
    std::unique_ptr<TLeituraServidorLista> m_lista;
    bool m_peloLeitor = false;
    int m_geracaoLista = 0;
    bool m_tomando = false;
    TListaPorChave m_porChave;
    bool m_temPorChave = false;
    // The new order being read by the worker goes on by key (its first page alone).
    bool m_ordemPorChave = false;
    // This model while it lives, for the worker's hand-over of a first page.
    std::shared_ptr<TEstadoCompartilhado<TModeloConsulta *>> m_dono;
    qint64 m_totalConsulta = -1;
    bool m_contado = false;  // m_total is the final count of the current rows
    // m_leitura reads the first page through the quick statement: m_sql has
    // not run yet.
    bool m_restoPorLer = false;
    // The open result, read a block at a time by the connection's driver.
    std::unique_ptr<TDLeituraLinhas> m_leitura;
    TDBanco *m_banco = nullptr;  // the connection of m_leitura while it is open
    bool m_fim = true;
    QStringList m_campos;
    QList<QVariantList> m_linhas;
    QList<const TBMetaDado *> m_dados;
    QStringList m_titulos;
    QList<int> m_ordens;
    TSqlParametros m_sql;
    int m_limite = 0;
    int m_total = 0;
};
