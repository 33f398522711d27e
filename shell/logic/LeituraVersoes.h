#pragma once
// The fingerprints of a list's rows (what the commands on the selected rows
// compare with the records as stored), read as the rows are read: at once
// on the rows' connection, or on a worker of their own with a connection its
// thread keeps for the reader's life. A list read in a snapshot of a server
// hands that snapshot to the worker (TEntregaVersoes), which reads the
// rows' fingerprints in it: a change another user commits after the rows
// were read is seen by neither. A list whose rows come later from a cursor
// kept open in an exported snapshot names that snapshot with each block of
// rows (TLeituraVersoes::Ler). A command waits for the fingerprints of its
// rows without holding the window, and is refused on a row whose
// fingerprint could not be read (TLeituraVersoes::Versoes).

#include "core/EstadoCompartilhado.h"
#include "core/Excecoes.h"
#include "core/Vetores.h"
#include "data/ExcecoesDados.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;
class TAvisoEspera;
class TDBanco;
class TTrabalhoConectado;
struct TConfiguracaoBanco;

// A command on rows of a list whose fingerprints could not be read (the
// session that read them ended, a statement failed): refused, nothing
// written; the list read again has them.
class EUVersaoNaoLida : public EUExcecao {
public:
    EUVersaoNaoLida() : EUExcecao(MENSAGEM_VERSAO_NAO_LIDA) {}
};

// What a model's thread hands a worker and hears back from it: the
// snapshot another connection exported (to be taken at once), then the
// identifiers to read in it; the worker says whether it took the snapshot,
// and hands over what it reads a part at a time.
class TEntregaVersoes {
public:
    // The model's thread: the identifiers to read, as the database is now.
    void Entregar(const TVetorPersistenteID &ids);
    // The model's thread: the snapshot another connection exported under
    // nome; the identifiers to read in it follow (Identificar) once the rows
    // are read.
    void EntregarInstantanea(const QString &nome);
    void Identificar(const TVetorPersistenteID &ids);
    // The model's thread: what was asked is no longer wanted.
    void Abandonar();
    // The model's thread, the snapshot's transaction open: returns once the
    // worker has taken the snapshot (true) or could not (false). With
    // espera (the window's) the wait goes a slice at a time
    // (AguardarEmFatias), told between two as a wait for another user's
    // lock is (the window's events served, the wait window with "Parar"
    // after two seconds): the worker's log-in, however slow, never holds
    // the window; "Parar" there raises EParadaPedida.
    bool AguardarImportacao(TAvisoEspera *espera = nullptr);
    // The model's thread: waits up to ms for more identifiers done than
    // feitosVistos (-1: for the end only), or the end; true when one came.
    bool AguardarMudanca(int feitosVistos, qint64 ms);
    // The model's thread: moves what was read into destino; how many of the
    // identifiers are done.
    int Colher(TVersoesRegistros &destino);
    // The identifiers not done yet, from the desde-th on.
    TVetorPersistenteID Restantes(int desde);
    bool Terminada();

    // The worker: waits for the snapshot to take (empty: none) or the
    // identifiers; false when the read was given up.
    bool AguardarPedido(QString &nome);
    // The worker: waits for the identifiers; false when given up.
    bool AguardarIdentificadores(TVetorPersistenteID &ids);
    // The worker: it took the snapshot (or had none to take), or could not.
    void Importada(bool sim);
    // The worker: the fingerprints of the next n identifiers.
    void Acrescentar(const TVersoesRegistros &novas, int n);
    // The worker's task ended, however it ended.
    void Terminar();

private:
    struct TEstado {
        bool entregue = false, identificados = false, abandonada = false, fim = false;
        QString instantanea;
        TVetorPersistenteID ids;
        int importacao = 0;  // 1: the snapshot taken (or none to take), -1: not
        int feitos = 0;      // of ids, those read (in their order)
        TVersoesRegistros lidas;
    };
    TEstadoCompartilhado<TEstado> m_estado;
};

// The fingerprints kept of a list's rows, and their worker.
class TLeituraVersoes : public QObject {
    Q_OBJECT
public:
    // Reads the fingerprints of the records on a connection.
    using TLeitor = std::function<TVersoesRegistros(TDBanco &banco, const TVetorPersistenteID &ids)>;

    explicit TLeituraVersoes(QObject *parent = nullptr);
    // Encerrar.
    ~TLeituraVersoes() override;

    void DefinirLeitor(TLeitor leitor) { m_leitor = std::move(leitor); }
    const TLeitor &Leitor() const { return m_leitor; }
    // The connection the rows come from: the one told a command's wait, and
    // whose settings the worker's connection takes (null: none, nothing
    // read for new rows).
    void DefinirBanco(TDBanco *banco) { m_banco = banco; }
    TDBanco *Banco() const { return m_banco; }

    // The rows of these records were read: their fingerprints are read, on
    // the worker (after those on their way) with emSegundoPlano, else at once
    // on the rows' connection. A failure keeps none for them.
    void Ler(const TVetorPersistenteID &ids, bool emSegundoPlano);
    // A snapshot read on the rows' connection: the worker waits for its
    // name and the identifiers of its rows (TEntregaVersoes::
    // EntregarInstantanea, Identificar), takes it and reads them in it. The
    // read given up before must have ended (AguardarLivre).
    std::shared_ptr<TEntregaVersoes> IniciarInstantanea();
    // Fingerprints read elsewhere (with the rows, on the rows' worker).
    void Guardar(const TVersoesRegistros &versoes);
    // Those of these records could not be read elsewhere (erro: why): as a
    // failed read of the reader's own (see Versoes).
    void Falhou(const TVetorPersistenteID &ids, const QString &erro);

    // The fingerprints kept for these records (none for rows not read or
    // read without a reader). Those on their way are waited for first, a
    // fraction of a second at a time, the wait told between two to the
    // TDEsperaBloqueio of the rows' connection (the program's wait window,
    // "Parar" on it after two seconds), which keeps the window's events
    // going; when it says stop, or the rows go meanwhile (Descartar: a new
    // folder, the window closed), EParadaPedida is raised (the fingerprints
    // go on being read while the rows stay). Without one it waits as long
    // as they take. A record whose fingerprint could not be read (its read
    // failed, here or on the worker; Falharam told it) refuses the command:
    // EUVersaoNaoLida.
    TVersoesRegistros Versoes(const TVetorPersistenteID &ids);
    // Rows of these records were stored by the program: those of the rows
    // take the fingerprint given in versoes, the one of what was stored;
    // the others have theirs read again (on banco; with emSegundoPlano on
    // the worker, after those on their way). A failure keeps the old.
    void Atualizar(TDBanco &banco, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes,
                   bool emSegundoPlano);

    // True while fingerprints of rows read are on their way.
    bool Lendo() const;
    // The rows are gone: the read on its way is given up, its statement
    // cancelled on the server (sent again until the read ends), without
    // waiting for it; none waiting is started.
    void Descartar();
    // Descartar, and none kept.
    void Limpar();
    // Until the worker runs nothing (a read given up ended), the wait told
    // as Versoes tells it.
    void AguardarLivre();
    // Nothing runs after it: the read on its way given up and waited for
    // (a slice at a time, told to the rows' connection's wait; a worker
    // still logging in is let go, to end on its own), the worker's thread
    // ended with its connection (a new read starts it again).
    void Encerrar();

signals:
    // The fingerprints read on the worker are kept (or failed: none kept
    // for those rows), and none is on its way.
    void Guardadas();
    // The fingerprints of some rows could not be read (erro: why).
    void Falharam(const QString &erro);

private:
    // Starts a read on the worker: of the ids given, or, with none, of
    // those a snapshot's rows will give it.
    std::shared_ptr<TEntregaVersoes> IniciarLeitura(const TVetorPersistenteID &ids);
    // Starts the read of the ids waiting for one, unless one runs.
    void IniciarPendentes();
    // The records of the rows whose fingerprints are on their way.
    QSet<double> EmCurso();
    // Takes into m_versoes what the running read has read so far.
    void Colher();
    // The worker's read ended (leitura: its hand-over).
    void Lidas(const std::shared_ptr<TEntregaVersoes> &leitura);
    // Reads on this thread, on the rows' connection.
    void LerAgora(TDBanco &banco, const TVetorPersistenteID &ids);
    // Those of ids could not be read: kept out of the commands.
    void Falhou(const TVetorPersistenteID &ids, const std::exception &e);
    // Whether some of ids still have their fingerprints on their way
    // (all of them: with none given); with trabalhadorLivre, whether the
    // worker still runs at all.
    bool Faltam(const TVetorPersistenteID &ids, bool trabalhadorLivre);
    // Waits until Faltam says no, as Versoes says.
    void Aguardar(const TVetorPersistenteID &ids, bool trabalhadorLivre);
    // The worker still logging in is let go (the read it was given fails).
    void Largar();

    // The wait of the window's thread, told to the rows' connection's.
    TAvisoEspera *Espera() const;

    TLeitor m_leitor;
    TDBanco *m_banco = nullptr;
    TVersoesRegistros m_versoes;
    // The worker, the connection its thread keeps and its statements' canceller.
    std::unique_ptr<TTrabalhoConectado> m_trabalho;
    std::shared_ptr<const TConfiguracaoBanco> m_configuracao;
    // Records of rows whose read has not started, in the order they came.
    TVetorPersistenteID m_pendentes;
    std::shared_ptr<TEntregaVersoes> m_leitura;      // the running read
    // A read given up that still runs (its statement being cancelled), and
    // what sends the cancel again until it ends.
    std::shared_ptr<TEntregaVersoes> m_descartada;
    QTimer *m_reenvio = nullptr;
    int m_colhidas = 0;  // of its identifiers, those taken into m_versoes
    // Records whose fingerprint came with the program's own store of them:
    // a read started before is not kept for them.
    QSet<double> m_avisadas;
    // Counts the rows given up: a wait that sees it change ends.
    int m_descartes = 0;
    // Records of the rows whose fingerprint could not be read.
    QSet<double> m_falhas;
};
