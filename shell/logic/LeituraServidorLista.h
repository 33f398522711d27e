#pragma once
// How the explorer's list reads its rows from the database beside the
// window's connection: the statements a list runs (a page planned as one, a
// cursor a block at a time), the reader of a list without a limit on a
// connection and thread of its own (TLeituraServidorLista: its rows a page
// at a time in the server's order, each with its fingerprints, in snapshots
// that end once the list is idle, the rows after those read found by their
// key), and what the list's worker reads (a new order, or the rows after a
// first page, with their fingerprints, in one snapshot).

#include "core/Vetores.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "shell/logic/LeituraVersoes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <functional>
#include <memory>

class TAcompanhamento;
class TAvisoEspera;
class TCancelamentoTrabalho;
class TDBanco;
class TDLeituraLinhas;
class TTrabalhoConectado;

// What a list's statement reads: an unsorted list (a page of it planned
// without the server's parallel workers), a sorted list's rows (which keep
// them: they sort a large folder by a column without an index in half the
// time), or the quick statement of a sorted first page, already cut to its
// rows (read at once as it is, with the sorted rows' plan).
enum class TLeituraLista { Lista, Ordenada, PaginaCortada };

// What the worker reads of a list (a new order, or the rows after the
// first page the model's thread read), shared with the model's thread.
struct TLeituraOrdem {
    // Rows read and their fingerprints, from the first row after the first
    // page on (or from the first row, with substituir); the worker's until
    // prontas, the model's after it.
    QList<QVariantList> linhas;
    TVersoesRegistros versoes;
    // Records of those rows whose fingerprints could not be read, and why.
    TVetorPersistenteID semVersoes;
    QString erroVersoes;
    // The rows after a first page the model's thread read: they come with
    // the list's first rows again, and replace the page shown when those
    // are other rows (a list without a sort, whose order the server may
    // change from one statement to the next).
    bool substituir = false;
    // True once linhas and versoes are the worker's last (told under its
    // lock; the count of the query may follow).
    TEstadoCompartilhado<bool> prontas;
    bool colhidas = false;       // the model's: taken into the model
    int pagina = -1;             // rows of the first page handed over (-1: not yet)
    qsizetype lidas = 0;         // rows of the list read (the worker's)
    bool completa = false;
    // The first page alone was read: the rows after it come from the list's
    // reader (TPedidoOrdem::porChave).
    bool porChave = false;
    qint64 contagem = -1;        // the query's count, read here when it was not known
};

// What the worker is asked.
struct TPedidoOrdem {
    TSqlParametros sql;
    TSqlParametros pagina;     // the quick statement of the first page (empty: sql's first rows)
    TSqlParametros contagem;   // run when the count is not known (empty: known)
    int teto = INT_MAX;
    int totalConhecido = -1;
    TLeituraLista forma = TLeituraLista::Ordenada;
    // The rest of a list: the snapshot its first page was read in, handed
    // over by the model's thread, and the identifiers of that page.
    std::shared_ptr<TEntregaVersoes> instantanea;
    TVetorPersistenteID idsPagina;
    // A list without a limit read by key: the worker reads its first page
    // (and the count), never the rows after it.
    bool porChave = false;
};

// The first page of a new order as the worker hands it to the model's
// thread: the result's columns, the rows and their fingerprints (those of
// the records in semVersoes could not be read, for the reason erroVersoes).
struct TPaginaOrdem {
    QStringList colunas;
    QList<QVariantList> linhas;
    TVersoesRegistros versoes;
    TVetorPersistenteID semVersoes;
    QString erroVersoes;
};

namespace ListaServidor {

// Rows of a list read at a time (TModeloConsulta::TAMANHO_PAGINA).
inline constexpr int LINHAS_PAGINA = 256;

// Opens the read of a bound statement on banco, through its driver a block
// at a time. A server connection found gone raises EDConexaoPerdida, as every
// other statement of the program does. A list cut at limite rows (> 0) asks
// the server for those rows alone, read at once with the plan for them; a
// list without a limit is read through the driver's cursor, a block at a
// time as the view scrolls.
std::unique_ptr<TDLeituraLinhas> AbrirLeituraLista(TDBanco &banco, const TSqlParametros &comando, int limite = 0,
                                                   TLeituraLista forma = TLeituraLista::Lista);
// Reads up to maximo more rows of leitura into linhas (how many); a failure
// raises as the open does, the rows read before it kept in linhas.
int LerLinhas(TDLeituraLinhas &leitura, QList<QVariantList> &linhas, int maximo);
// Passes over the next n rows of leitura; false when the result ended first.
bool Pular(TDLeituraLinhas &leitura, qsizetype n);
// The rows of a read taken ahead (the first ones, read at once while their
// snapshot was open), then the rest of it.
std::unique_ptr<TDLeituraLinhas> LinhasAntecipadas(std::unique_ptr<TDLeituraLinhas> resto,
                                                   QList<QVariantList> linhas, bool restoAcabou);
// The records of rows de to ate (-1: the last) of linhas.
TVetorPersistenteID IdentificadoresDasLinhas(const QList<QVariantList> &linhas, qsizetype de = 0,
                                             qsizetype ate = -1);
// What the worker is asked of the list sql cut at limite rows (0: none):
// its count too, by sqlContagem, unless it is known (totalConhecido >= 0).
TPedidoOrdem PedidoDaLista(const TSqlParametros &sql, int limite, int totalConhecido,
                           const TSqlParametros &sqlContagem);

// The whole task of a new order on the worker's connection: the first page
// (handed over to the model's thread by entregar as soon as it is read),
// then the rows after it, all in one snapshot with their fingerprints, then
// the count when it was not known. The rest of a list whose first page the
// model's thread read is the same task from its second part on.
using TEntregaPagina = std::function<void(TPaginaOrdem)>;
void LerOrdemNoTrabalhador(TDBanco &banco, const TPedidoOrdem &pedido, const TLeituraVersoes::TLeitor &leitor,
                           TCancelamentoTrabalho &cancelamento, TAcompanhamento &a, TLeituraOrdem &leitura,
                           const TEntregaPagina &entregar);

}  // namespace ListaServidor

// A list read by key: its statement without a sort, and its sort (field,
// ORDEM_*), the ties broken by RegistroID (added after the last key when the
// sort does not name it). Its rows come in that order, and the rows after a
// row are those whose keys come after its own.
struct TListaPorChave {
    TSqlParametros base;
    QList<QPair<QString, int>> ordem;
};

namespace ListaServidor {

// The keys of a list read by key: its sort's fields and orders up to
// RegistroID, which ends them (ascending when the sort does not name it).
QList<QPair<QString, int>> ChavesDaLista(const QList<QPair<QString, int>> &ordem);
// The list's statement in its key order, its rows from the first after the
// row whose keys had the values depoisDe (in ChavesDaLista's order; empty:
// from the first row). The server sorts a null after every value in an
// ascending key and before every value in a descending one, as it sorts
// the list's own statement; a value is bound, never written in.
TSqlParametros ComandoDepoisDe(const TListaPorChave &lista, const QVariantList &depoisDe = {});

}  // namespace ListaServidor

// Rows of a list read by key, as its reader hands them over: the result's
// columns, the rows and their fingerprints (each page's read in its own
// snapshot; those of the records in semVersoes could not be read, for the
// reason erroVersoes), and whether the list ended there; or the failure that
// ended the read (erro, after the rows taken before it): sessaoEncerrada
// when the server ended the reader's session and a new one could not take
// it up, parada when "Parar" ended the wait for the rows.
struct TPaginaLista {
    QStringList colunas;
    QList<QVariantList> linhas;
    TVersoesRegistros versoes;
    TVetorPersistenteID semVersoes;
    QString erroVersoes;
    bool fim = false;
    QString erro;
    bool sessaoEncerrada = false;
    bool parada = false;
    // The next page taken after these rows.
    void Acrescentar(TPaginaLista &&seguinte);
};

namespace ListaServidor {

// What a list's read the server's end of its reader's session stopped says
// (erro: the failure of the new session that was to take it up).
QString MensagemSessaoEncerrada(const QString &erro);

}  // namespace ListaServidor

// The reader of a list without a limit on a server: a connection and a
// thread of its own (the window's thread never logs in, nor waits on the
// server but a slice at a time). It reads the list a page at a time in the
// list's key order, one page ahead of the window, each page's fingerprints
// in the page's own snapshot, through a cursor kept in a read-only
// transaction while the window goes on asking; once it has not asked for
// OcioMs, the transaction ends (the server keeps no row for it, nor a lock),
// and the rows after those read come, when asked, from a new snapshot: those
// whose keys come after the last row's (a record already given, moved
// since past it, is not given again; one added or moved among the rows
// given is not given). A session the server ends under it is taken up on a
// new one the same way.
class TLeituraServidorLista {
public:
    // The list to read: the window's connection settings, the list and its
    // first page's own statement (empty: the list's), the keys of the row
    // after which it starts (empty: from the first) with the records of the
    // rows shown before it (not given again), the fingerprints' reader and
    // the idle bound.
    struct TPedido {
        TConfiguracaoBanco configuracao;
        TListaPorChave lista;
        TSqlParametros pagina;
        QVariantList depoisDe;
        TVetorPersistenteID mostrados;
        TLeituraVersoes::TLeitor leitor;
        int linhasPagina = 256;
        int ocioMs = 3000;
    };

    TLeituraServidorLista();
    // Encerrar.
    ~TLeituraServidorLista();
    TLeituraServidorLista(const TLeituraServidorLista &) = delete;
    TLeituraServidorLista &operator=(const TLeituraServidorLista &) = delete;

    // Starts reading a list on the reader's thread (the list read before
    // must have been stopped).
    void Iniciar(const TPedido &pedido);
    // The next pages, at least linhas rows of them (fewer at the list's
    // end, fim set, or at a failure), each waited for a slice at a time told
    // to espera (the window's events served, the wait window with "Parar"
    // after two seconds): "Parar" stops the list there (parada, the rows
    // taken before it kept).
    TPaginaLista Tomar(TAvisoEspera *espera, int linhas = 1);
    // A list is being read (started, not stopped, not at its end).
    bool Ativa() const;
    // The reader's thread reads a page (one the window waits for, or the one
    // ahead of it).
    bool Lendo() const;
    // The keys of a row of that list (ChavesDaLista's), colunas its columns;
    // empty when a key is not among them.
    static QVariantList ChavesDaLinha(const TListaPorChave &lista, const QStringList &colunas,
                                      const QVariantList &linha);
    // The list goes: its read stops (its statement cancelled), its
    // transaction ends, and the reader's thread is waited for a slice at a
    // time told to espera, unless it is logging in (or espera says stop):
    // then it is let go, to end on its own.
    void Parar(TAvisoEspera *espera = nullptr);
    // Parar, and the reader's thread ended with its connection.
    void Encerrar(TAvisoEspera *espera = nullptr);

private:
    // The next page (Tomar).
    TPaginaLista TomarPagina(TAvisoEspera *espera);

    struct TEstado;
    std::unique_ptr<TTrabalhoConectado> m_trabalho;
    std::shared_ptr<TEstado> m_estado;
};
