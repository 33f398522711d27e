#pragma once
// Copy of records of one kind from one SQLite file into another as new
// records, on the native statements of both connections: the source row read
// through the kind's column map into one reused record object, adjusted by
// the caller, written by the kind's own GravarRegistro under a native
// savepoint (none when the kind writes a record with one INSERT, which SQLite
// undoes as a whole when it fails), with a new identifier drawn from the
// destination's counter.
//
// It stores what loading the record (TDRegistro::Carregar) and saving it as a
// new record (TDRegistro::Salvar) store, without what those do per record and
// a copy needs not: a query per identifier drawn, the fingerprint read after
// the write, the QtSql savepoints. The identifiers drawn are kept in the
// object and moved into the counter by Descarregar, which the caller runs
// before anything else draws from the counter and before its transaction
// commits; so the counter ends where one draw per record would leave it.
//
// Only for kinds with a copy map (TDRegistro::MapaCopia) between two SQLite
// connections with native statements; Criar gives none otherwise. Runs inside
// the destination's open transaction. Part of the SQLite driver's batch copy
// (TDDriver::CriarCopiaLote).

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TBRegistro;
class TDBanco;
class TDRegistro;
class TDConsulta;
class TMapaColunas;
class TSessaoSQLite;
struct sqlite3_stmt;

class TDCopiaNativa {
public:
    // What is done to each record read before it is written (area, level...).
    using TPreparo = std::function<void(TBRegistro &)>;

    // The copier of the kind of armOrigem (on origem) into armDestino (on
    // destino), or none when it cannot copy natively.
    static std::unique_ptr<TDCopiaNativa> Criar(TDBanco &origem, TDRegistro &armOrigem, TDBanco &destino,
                                                TDRegistro &armDestino, TPreparo preparo);
    ~TDCopiaNativa();
    TDCopiaNativa(const TDCopiaNativa &) = delete;
    TDCopiaNativa &operator=(const TDCopiaNativa &) = delete;

    // Copies the source record origemID as a new record; true with its new
    // identifier in novoID when stored. False when anything went wrong
    // (source row missing or unreadable, preparation or write refused): then
    // nothing of it is stored and no identifier is drawn, and the caller
    // stores the record its own way to learn and report why. Raises
    // EDFalhaAcesso when the failure ended the destination's transaction.
    bool Copiar(double origemID, double &novoID);
    // Moves the counter by the identifiers drawn since the last call.
    // Raises EDFalhaCriacaoIdentificador when the counter cannot be moved.
    void Descarregar();
    // The destination's transaction ended, or something else moved the
    // counter: the identifiers drawn are forgotten and the counter is read
    // again before the next copy.
    void Esquecer();

private:
    TDCopiaNativa() = default;
    double ProximoID();
    void Executar(sqlite3_stmt *st);

    TDBanco *m_destino = nullptr;
    TDRegistro *m_armDestino = nullptr;
    const TMapaColunas *m_mapa = nullptr;
    TPreparo m_preparo;
    std::shared_ptr<TSessaoSQLite> m_sessaoOrigem;
    std::shared_ptr<TSessaoSQLite> m_sessaoDestino;
    sqlite3_stmt *m_leitura = nullptr;
    sqlite3_stmt *m_marcar = nullptr;
    sqlite3_stmt *m_voltar = nullptr;
    sqlite3_stmt *m_liberar = nullptr;
    QList<int> m_posicoes;
    std::unique_ptr<TBRegistro> m_registro;
    std::unique_ptr<TDConsulta> m_consulta;
    bool m_umComando = false;      // the record is one INSERT: no savepoint
    bool m_leituraAberta = false;  // the read transaction begun on the source
    bool m_baseLida = false;
    double m_base = 0;
    int m_pendentes = 0;
};
