#pragma once
// Copy of records of one kind from an SQLite file into the current SQLite
// database as new records, a batch at a time with one INSERT ... SELECT: the
// file is attached read-only to the destination's own connection, the batch's
// source identifiers are put in a temporary table with their positions, and
// one statement writes the rows with the new identifiers (the counter's value
// plus the position, in the order given), the columns the preparation sets as
// bound values and the others as the source holds them; the counter is then
// moved once.
//
// Storing the source value as it is must store what the record path stores
// (TDCopiaNativa: the row loaded through the column map, prepared and written
// by the kind's one INSERT). The statement therefore takes a row only while
// each of its values comes back identical through the map
// (ValorNativoComoGravado, the SQL function tarvo_copiavel); Copiar stops at
// the first row that does not, which the caller stores the record way, so the
// identifiers stay in order.
//
// The check runs twice over as fast on a thread of its own (when asked for,
// TOpcoesVelocidade::Paralelo.Verificacao): while the batches go, a second,
// read-only connection to the file lists the rows of the table that do not
// pass it. Once that list is known, a batch none of whose rows is in it is
// copied by the same statement without the check (the rows it takes are the
// same); until then, and for a batch with such a row, the statement checks
// each row as above.
//
// A preparation that classifies each record against the permanent records
// (ImportadoRepetido) is the same for every record that has no permanent
// copy (REPETIDO_NENHUM): the statement then takes only rows no permanent
// row shares the keys with (the kind's RegraRepetidos), and leaves the others
// to the record path, which classifies them one by one. A table with no
// permanent row at all when the copier is made (its kind's run writes none)
// needs no such look-up.
//
// Only for kinds with a copy map whose record is one INSERT
// (TDRegistro::GravacaoEmUmComando), between two SQLite connections with
// native statements. Criar gives none otherwise, or when the file cannot be
// attached read-only. Runs inside the
// destination's open transaction; the file is detached when the object goes,
// which must be outside a transaction. Part of the SQLite driver's batch copy
// (TDDriver::CriarCopiaLote).

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "data/DCopiaLote.h"

class TBRegistro;
class TDBanco;
class TDRegistro;
class TSessaoSQLite;
struct sqlite3_stmt;

class TDCopiaEmConjunto {
public:
    using TPreparo = std::function<void(TBRegistro &)>;

    // The name the file is attached under.
    static const QString ESQUEMA_ORIGEM;

    // The copier of the kind of armOrigem (on origem, whose file is arquivo)
    // into armDestino (on destino), or none when it cannot copy so; with
    // verificacaoParalela, the rows that do not pass the check are listed on
    // a thread of its own; with classificados, preparo classifies each record
    // against the permanent records of destino.
    static std::unique_ptr<TDCopiaEmConjunto> Criar(TDBanco &origem, const QString &arquivo, TDRegistro &armOrigem,
                                                    TDBanco &destino, TDRegistro &armDestino, TPreparo preparo,
                                                    bool verificacaoParalela, bool classificados = false);
    // The file attached to destino's connection for a whole run, before its
    // transaction opens: the copiers made inside the transaction use it, and
    // it is detached when the object goes (after the transaction ends). None
    // when it cannot be attached (the copiers then go row by row).
    static std::unique_ptr<TDFonteCopia> Anexar(TDBanco &destino, const QString &arquivo);
    ~TDCopiaEmConjunto();
    TDCopiaEmConjunto(const TDCopiaEmConjunto &) = delete;
    TDCopiaEmConjunto &operator=(const TDCopiaEmConjunto &) = delete;

    // Copies the source records ids[inicio], ..., ids[inicio + quantos - 1]
    // in order, up to the first one whose row is missing or does not pass the
    // value check; returns how many were copied. They stay under a savepoint
    // until Concluir, which must follow when any was copied. -1 when the
    // batch could not be stored this way (a statement failed, the counter
    // could not be read): then nothing of it is left. Raises EDFalhaAcesso
    // when the failure ended the destination's transaction.
    int Copiar(const QList<double> &ids, qsizetype inicio, qsizetype quantos);
    // Keeps the first `aceitos` rows copied (all, or fewer when the work was
    // stopped in between), their new identifiers appended to novos, and
    // moves the counter by as many; returns aceitos, or -1 (nothing of the
    // batch left, nothing drawn) when that failed.
    int Concluir(qsizetype aceitos, QList<double> &novos);

    // Batches copied without the check (the rows of the others were checked
    // one by one), since Criar.
    int LotesSemVerificacao() const { return m_lotesLivres; }
    // Waits until the rows that do not pass the check are listed (nothing
    // without the thread); the batches are never made to wait for them.
    void AguardarVerificacao();

private:
    TDCopiaEmConjunto() = default;
    void Executar(sqlite3_stmt *st);
    void Vincular(sqlite3_stmt *st, double base, qsizetype limite);
    void Desanexar();
    qsizetype Inserir(qsizetype limite, bool verificar = true);
    // True when the rows of ids[inicio, inicio + quantos) are known to pass the check.
    bool Verificados(const QList<double> &ids, qsizetype inicio, qsizetype quantos);
    int Falhou(bool marcado);

    TDBanco *m_destino = nullptr;
    std::shared_ptr<TSessaoSQLite> m_sessao;
    bool m_anexado = false;
    bool m_temporaria = false;
    sqlite3_stmt *m_limpar = nullptr;
    sqlite3_stmt *m_incluir = nullptr;
    sqlite3_stmt *m_inserir = nullptr;
    sqlite3_stmt *m_inserirLivre = nullptr;  // the same INSERT without the check
    sqlite3_stmt *m_primeiraFalha = nullptr;
    sqlite3_stmt *m_contador = nullptr;
    sqlite3_stmt *m_mover = nullptr;
    sqlite3_stmt *m_marcar = nullptr;
    sqlite3_stmt *m_voltar = nullptr;
    sqlite3_stmt *m_liberar = nullptr;
    // Values bound in the INSERT after the base: the prepared columns, RespAlt.
    QList<std::function<int(sqlite3_stmt *, int)>> m_constantes;
    QStringList m_tipos;  // the type letters of each call of tarvo_copiavel
    int m_parametroLimite = 0;
    int m_parametroDataIns = 0;
    double m_base = 0;          // the counter's value before the batch
    qsizetype m_pendentes = -1;  // rows copied awaiting Concluir
    int m_lotesLivres = 0;
    struct TVerificacao;
    std::unique_ptr<TVerificacao> m_verificacao;
};
