#pragma once
// How the explorer's list reads its rows from the database beside the
// window's connection: the statements a list runs (a page planned as one, a
// cursor a block at a time), the list's own connection with the snapshot its
// transaction keeps exported while a cursor is read there
// (TLeituraServidorLista), and what the list's worker reads (a new order, or
// the rows after a first page, with their fingerprints, in one snapshot).

#include "core/Vetores.h"
#include "data/DComandoSQL.h"
#include "shell/logic/LeituraVersoes.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <functional>
#include <memory>

class TAcompanhamento;
class TCancelamentoTrabalho;
class TDBanco;
class TDConexaoMantida;
class TDLeituraLinhas;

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
// The rows of leitura whose record (column 0) is none of mostrados: a list
// read again in a new snapshot goes on after the rows it shows, each record
// once, whatever its order (one without a sort has none the server keeps).
std::unique_ptr<TDLeituraLinhas> SemRepetir(std::unique_ptr<TDLeituraLinhas> leitura, QSet<double> mostrados);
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

// The list's own connection (opened on first need and kept, on the list's
// thread) and the snapshot its transaction keeps exported while a read of
// the list is open there: the fingerprints' worker takes that snapshot for
// every block of rows the read gives (TLeituraVersoes::Ler). A read-only
// transaction: it holds no row and no write back, but while it lasts the
// server keeps every row changed since, and a lock on the tables read;
// the list ends it (Encerrar) as soon as nothing is read in it.
class TLeituraServidorLista {
public:
    TLeituraServidorLista();
    // Fechar.
    ~TLeituraServidorLista();
    TLeituraServidorLista(const TLeituraServidorLista &) = delete;
    TLeituraServidorLista &operator=(const TLeituraServidorLista &) = delete;

    // Begins a new snapshot on the list's own connection (the settings of
    // janela, opened again once when a kept one is found gone), and opens
    // there the read abrir gives. Another user's lock is waited for as on
    // janela, the wait told to janela's window. A failure rolls the
    // transaction back and raises as abrir does. The snapshot before must
    // have ended.
    using TAbertura = std::function<std::unique_ptr<TDLeituraLinhas>(TDBanco &lista)>;
    std::unique_ptr<TDLeituraLinhas> Abrir(TDBanco &janela, const TAbertura &abrir);
    // The connection whose transaction keeps the snapshot, and its name,
    // while it is kept (null, empty otherwise).
    TDBanco *Banco() const { return m_banco; }
    const QString &Instantanea() const { return m_instantanea; }
    // Ends the snapshot's transaction (a read still open there must have
    // been closed first).
    void Encerrar();
    // Encerrar, and the connection closed.
    void Fechar();

private:
    // Before the window's thread logs the list's own connection in: a
    // thread of this object's logs in first with the same settings while
    // the window waits for it a slice at a time, the wait told to janela's
    // window (its events served, the wait window with "Parar"), so that a
    // server slow to take a new connection never holds the window; the
    // window's own log-in then finds it answering. EParadaPedida on
    // "Parar" (the thread is waited for at the next opening, or when this
    // object goes).
    void AguardarServidor(TDBanco &janela);

    std::unique_ptr<TDConexaoMantida> m_conexao;
    TDBanco *m_banco = nullptr;
    QString m_instantanea;
    struct TSondagem;
    std::unique_ptr<TSondagem> m_sondagem;
};
