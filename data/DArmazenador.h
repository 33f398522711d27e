#pragma once
// Storage objects: map the business records of one kind to the tables of the
// schema. TDArmazenador holds the connection and the identifier counters;
// TDRegistro adds the operations each kind supplies (tables, row <-> record,
// repeated-record query) and the generic record operations built on them:
// load, save, save many, delete, recycle bin, permanent area, search,
// repeated-record classification and merge of imported records.
//
// Failures: the EDExcecao family passes unchanged, anything else becomes
// EDFalhaAcesso (see each operation for the exceptions to that rule).

#include "core/Constantes.h"
#include "core/Vetores.h"
#include "core/ItemConsulta.h"
#include "core/Registro.h"
#include "core/Usuario.h"
#include "data/Transacao.h"
#include "data/DComandoSQL.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TAcompanhamento;
class TDBanco;
class TDConsulta;
class TDComandoSQL;
class TDConsultaSQL;
struct TSqlParametros;
class TBSerieInfo;
class TMapaColunas;
class TMapaFilhos;

using TCriterios = QList<TBItemConsulta>;
using TListaRegistros = std::vector<std::unique_ptr<TBRegistro>>;

// At most this many identifiers go into one statement.
inline constexpr int TAMANHO_LOTE_IDENTIFICADORES = 75;

// Rethrows the exception being handled: the EDExcecao family and a stop
// asked for (EParadaPedida) unchanged, any other failure as EDFalhaAcesso
// with its message. Call only inside a catch.
[[noreturn]] void RelancarComoFalhaAcesso();


// The identifiers in chunks of at most 75, each chunk's condition
// "(coluna = id) or (coluna = id) ...".
QStringList CondicoesPorLote(const TVetorPersistenteID &ids, const QString &coluna = QStringLiteral("RegistroID"));
// Raises that the operation (its name) is not one of this kind of record.
[[noreturn]] void NaoSuportado(const char *operacao);
// The identifiers in their order, each once.
TVetorPersistenteID SemRepetidos(const TVetorPersistenteID &ids);
// The same chunks in the bound form that runs: "(coluna = ?) or ..." and the
// identifiers as parameters.
QList<TSqlParametros> CondicoesPorLoteParametros(const TVetorPersistenteID &ids,
                                                 const QString &coluna = QStringLiteral("RegistroID"));

// From this many rows changed by one command (a whole query binned, an
// import moved or merged) the planner's statistics are gathered after it.
inline constexpr int LINHAS_ATUALIZAR_ESTATISTICAS = 10000;
// After a command that changed that many rows of banco, outside its
// transaction: TDDriver::AtualizarEstatisticas when they were many (a
// failure there only leaves the plans slower); of the tables named alone
// when the command changed no other (none named: every table).
void AtualizarEstatisticasApos(TDBanco &banco, qsizetype linhas, const QStringList &tabelas = {});
// The same after a command that changed that many rows of the tables named
// (at least one) by adding rows and by writing values over rows it found by
// their keys, whose areas and keys stay as they were (a merge of imported
// records): only the tables that may have grown past their statistics are
// analysed (TDDriver::TalvezVencidas; all of them when that cannot be told).
void AtualizarEstatisticasAposAcrescimo(TDBanco &banco, qsizetype linhas, const QStringList &tabelas);

// " AND (Removido = ?)" after a list of identifiers, written so that the
// key index serves the statement (the bin flag is no index's term there:
// an index that begins with it would read the whole table).
QString CondicaoRemovidoNaLista(const TDBanco &banco);

// The fingerprint of the current row of consulta: a digest of every column's
// name and value (what a record's or an account's fingerprint is made of).
QByteArray ResumoLinhaConsulta(const TDConsulta &consulta);

// Rights check of the operations that write. The application installs one that
// raises, with the message its windows show, when the logged-in user lacks the
// level; with none installed nothing is checked (tests, tools without login).
using TVerificadorAcesso = void (*)(int nivelExigido);
void DefinirVerificadorAcesso(TVerificadorAcesso verificador);
// Calls the installed check; its exception passes unchanged.
void VerificarAcesso(int nivelExigido);
// The same for a write through banco: none for a file of the user's own.
void VerificarAcesso(const TDBanco &banco, int nivelExigido);

// What a "Limpar Lixeira" on a list's records did.
struct TResultadoLixeira {
    int Excluidos = 0;  // records deleted for good
    int Ausentes = 0;   // listed records no longer in the bin (not deleted)
    int Deixados = 0;   // records left in the bin that the list did not show
};

// One table a kind writes and the map that describes it: one row per record
// (Colunas) or one row per element of the record's row vectors (Filhos). A
// map lists every column of its table but those the write adds itself:
// RegistroID, the audit columns (DataIns, DataAlt, RespAlt) and, in a table
// other than the main one, Removido (the record's) when the map leaves it out.
struct TTabelaMapeada {
    QString Tabela;
    const TMapaColunas *Colunas = nullptr;
    const TMapaFilhos *Filhos = nullptr;
};

class TDArmazenador {
public:
    explicit TDArmazenador(TDBanco &banco) : m_banco(banco) {}
    virtual ~TDArmazenador() = default;
    TDArmazenador(const TDArmazenador &) = delete;
    TDArmazenador &operator=(const TDArmazenador &) = delete;

    TDBanco &Banco() const { return m_banco; }

    // Next value of a counter of table Identificadores ("RegistroID",
    // "ImagemID" or "UsuarioID"), on the caller's query and transaction.
    // EDFalhaCriacaoIdentificador when the counter cannot be moved or read.
    double CriarIdentificador(TDConsulta &consulta, const QString &coluna);
    // The next quantidade values of the counter at once (one UPDATE moving it
    // by quantidade, one read): returns the first; the others follow it. On a
    // server they are taken in a short transaction of their own on the
    // connection's second connection (TDBanco::ConexaoIdentificadores), so a
    // long save never holds the counter row; a failed save leaves a gap. On an
    // SQLite file they are taken in the caller's transaction, which gives them
    // back when rolled back.
    // (The counters' one routine: data/ReservaIdentificadores.h.)
    double ReservarIdentificadores(TDConsulta &consulta, const QString &coluna, int quantidade);

protected:
    TDBanco &m_banco;
};

class TDRegistro : public TDArmazenador {
public:
    using TDArmazenador::TDArmazenador;

    // ---- What each kind supplies ---------------------------------------------
    // The main table first; then the view some kinds are searched through.
    virtual QStringList Tabelas() const = 0;
    // Every table holding rows of one record, main table first. Default: the main table.
    virtual QStringList TabelasRemocao() const;
    // Child tables read by LerRegistro on the record's RegistroID. Default:
    // TabelasRemocao without the main table.
    virtual QStringList TabelasFilhas() const;
    // Child tables whose rows the record's save writes (on its RegistroID):
    // their rows are part of the record's fingerprint. Default: TabelasFilhas.
    virtual QStringList TabelasVersao() const;
    // Table or view read by searches. Default: the main table.
    virtual QString FontePesquisa() const;
    virtual std::unique_ptr<TBRegistro> NovoRegistro() const = 0;
    // Copies the current row of a query opened on tabela into the record (child
    // tables: every row of the query).
    virtual void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) = 0;
    // Reads the main row (EDRegistroNaoEncontrado when missing) and the child tables.
    virtual void LerRegistro(TDConsulta &consulta, TBRegistro &registro);
    // Loads by natural key (the key is in RegistroID). Default: not supported.
    virtual void LerRegistroPorChave(TDConsulta &consulta, TBRegistro &registro);
    // Writes the main row (INSERT when novo, else UPDATE) and the child rows.
    virtual void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) = 0;
    // SELECT RegistroID of the permanent copies of the record: same key, and
    // when comparacaoCompleta also the same compared values. A kind that is
    // never classified leaves the builder as it is (no statement).
    virtual void MontarRepetidos(TDConsultaSQL &comando, const TBRegistro &registro, bool comparacaoCompleta) = 0;
    // The same query's bound form (RepetidosParametros). A kind may keep what
    // does not change from record to record, so that classifying many
    // records binds their values without building the text each time.
    virtual TSqlParametros MontarRepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta);
    // The repeated-record query as the column map says it, for statements on
    // many records at once: a copy is another permanent record, not temporary,
    // not removed (and not itself a repeated import when ExigeNaoRepetido)
    // whose key columns (CAMPO_CHAVE) hold the record's values, a null one
    // left out. None (no map) where the kind's query is more than that.
    struct TRegraRepetidos {
        const TMapaColunas *Mapa = nullptr;
        bool ExigeNaoRepetido = false;
    };
    virtual TRegraRepetidos RegraRepetidos() const { return {}; }
    // The column map of a kind whose record is read from its main table
    // through that map alone (no child rows, nothing completed after the
    // read), so that it can be read row by row on native statements
    // (data/sqlite/DCopiaNativa.h). None by default.
    virtual const TMapaColunas *MapaCopia() const { return nullptr; }
    // The tables the kind writes, main table first, with their maps (none
    // for a storage class that describes no table).
    virtual QList<TTabelaMapeada> TabelasMapeadas() const { return {}; }
    // Adds row i of the record's row vectors to the child table `tabela` (one
    // of TabelasMapeadas with a child map) as a save writes each child row:
    // RegistroID, Removido and the map's columns, every value bound and
    // checked first (EDValorInvalido, EDTextoInvalido, nothing written).
    // EDRegistroNaoEncontrado when no row was written; EDExcecao when the kind
    // has no such child table.
    void AdicionarLinhaFilha(TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int i);
    // True when GravarRegistro writes a new record with one single statement
    // (one INSERT, no child rows, no second row): a failure of that statement
    // then leaves nothing of the record, without a savepoint around it.
    virtual bool GravacaoEmUmComando() const { return false; }
    // Writes new records whose identifiers are drawn, the rows sent many at
    // a time (TComandosGravacao::GravarNovos), as GravarRegistro would one
    // by one; false, nothing written, where the kind does not write so.
    virtual bool GravarNovosJuntos(const QList<const TBRegistro *> &) { return false; }
    // The new records GravarNovosJuntos is given at a time: as many as one
    // statement of the kind carries, so that a long list goes in full
    // statements of one size (prepared and planned once), not in every
    // batch's leftovers.
    virtual int NovosPorLote() const;

    // ---- Generic operations ----------------------------------------------------
    QString TabelaPrincipal() const;

    // A new record saved into the permanent area whose key a permanent record
    // already has (the repeated-record query, key only) is refused with
    // EDRegistroRepetido, nothing written: the saves of the record editors
    // ("Salvar", "Salvar como Cópia"). Off by default (imports classify
    // repeated records instead).
    bool RecusarRepetidoNovo = false;
    // The replace of IncorporarImportados goes a batch of records at a time
    // with statements on their identifiers where the kind allows it (see
    // SubstituirLoteEmConjunto); false takes every record one by one.
    bool IncorporarEmConjunto = true;

    std::unique_ptr<TBRegistro> Carregar(double registroID);
    // The record as Carregar reads it, without the fingerprint: a record to
    // be stored as a new one (an import's), whose stored rows are never
    // checked against it.
    std::unique_ptr<TBRegistro> CarregarSemVersao(double registroID);
    // The records of a kind with a copy map (MapaCopia), read with one query
    // per 75 identifiers, each as Carregar reads it but without the
    // fingerprint (records to be stored as new ones); by identifier. An
    // identifier whose row is not found is left out; a kind without a copy
    // map gives none. Every failure becomes EDFalhaAcesso.
    std::unordered_map<double, std::unique_ptr<TBRegistro>> CarregarParaCopia(const TVetorPersistenteID &ids);
    std::unique_ptr<TBRegistro> CarregarPorChave(double chave);

    // Stores one record (insert when RegistroID is 0, drawing a new identifier;
    // else update). On failure the transaction is rolled back and the record
    // keeps the identifier it had. A loaded record (VersaoLida set) whose main
    // row or child rows (TabelasVersao) another user changed, binned,
    // restored, moved or deleted since it was loaded is refused with
    // EDRegistroAlterado. After a save the record holds the fingerprint of
    // what it wrote.
    double Salvar(TBRegistro &registro);
    // Salvar of a record stored once and then let go (the records of an
    // import): the same rows, the same checks, without reading the
    // fingerprint of what it wrote back into the record.
    double SalvarSemVersao(TBRegistro &registro);
    // Stores every record in one transaction; the identifiers in the same order.
    // On failure nothing is stored and every record keeps its identifier. The
    // loaded records are checked as by Salvar.
    TVetorPersistenteID SalvarVarios(const QList<TBRegistro *> &registros);

    // The fingerprints of the records as stored now (main row and the child
    // rows of TabelasVersao), read with one query per chunk of 75 identifiers
    // and table; a record that is gone has none. The list commands keep them
    // when the list is read and check them with ConferirVersoes.
    TVersoesRegistros Versoes(const TVetorPersistenteID &ids);
    // The one check of every command on rows of a list, before it writes:
    // ids are the records it acts on, lista what the list kept of them.
    // Where the list reads a fingerprint for every row (lista.Exigidas), a
    // record of ids without one refuses the command with EDVersaoNaoLida
    // (its read stopped, failed, or was never made: whatever the route, an
    // unchecked row is never written). EDRegistroAlterado when a record with
    // a fingerprint is no longer stored as it was when that was read
    // (changed, binned, restored, moved or deleted since). On the caller's
    // query and transaction; on a server the main rows stay locked until
    // the transaction ends.
    void ConferirVersoes(TDConsulta &consulta, const TVetorPersistenteID &ids, const TVersoesLista &lista);
    // The fingerprints lista holds for ids, each record once; EDVersaoNaoLida
    // as ConferirVersoes raises it (the demand of that check, for a command
    // that checks its records one at a time as it saves them).
    static TVersoesRegistros VersoesExigidas(const TVetorPersistenteID &ids, const TVersoesLista &lista);

    // Chunks of 75, one transaction each; a failed chunk is rolled back, earlier
    // ones stay done. EDRegistroNaoEncontrado when a chunk changes no row.
    // With what a list kept of its rows (a command on the ids of that list:
    // fingerprints, or the list's demand of them) every chunk runs in one
    // transaction after ConferirVersoes: a record another user changed,
    // binned, restored or deleted since, or one without the fingerprint the
    // list demands, refuses the whole command and nothing is deleted.
    void Eliminar(const TVetorPersistenteID &ids, const TVersoesLista &versoesLista = {});
    // modo 1 puts in the recycle bin, 2 takes out.
    // With conferirEstado (a command on the ids of a list the user read) a
    // record that is no longer where the list showed it (binned, restored or
    // deleted by another user since), or that ConferirVersoes refuses with
    // what the list kept (versoesLista: edited or moved to another area
    // since, or without the fingerprint the list demands), refuses the whole
    // lot: nothing of it is written.
    void MarcarRemovido(const TVetorPersistenteID &ids, int modo, bool conferirEstado = false,
                        const TVersoesLista &versoesLista = {});
    // The delete of a whole query (data/ExclusaoConsulta.cpp): every record
    // into the recycle bin (paraLixeira) or deleted for good, all in ONE
    // transaction, in chunks of 75 between which a stop asked through the
    // feedback object is honoured by rolling the whole run back (EParadaPedida
    // passes on; the bin is as it was). The position counts the records gone
    // through, the maximum their number. Returns the number of records of the
    // kind's main table changed (records already gone are skipped).
    int ExcluirConsulta(const TVetorPersistenteID &ids, bool paraLixeira, TAcompanhamento &acompanhamento);
    void TornarPermanente(const TVetorPersistenteID &ids);
    // Deletes every row of the kind's tables that is in the recycle bin.
    void EsvaziarLixeira();
    // "Limpar Lixeira" on the records a list of the bin showed (ids): those
    // still in the bin are deleted for good with their child rows, all in one
    // transaction; a record of the bin that was not among them (binned by
    // another user since the list was read, or beyond the list's limit) stays
    // there, and a listed one that left the bin since (restored by another
    // user) is not deleted. The counts of each.
    TResultadoLixeira EsvaziarLixeira(const TVetorPersistenteID &ids);

    // The repeated-record query: its text, and the bound form that runs.
    QString TextoRepetidos(const TBRegistro &registro, bool comparacaoCompleta);
    TSqlParametros RepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta);

    // The search of the criteria on FontePesquisa (the text shown), its bound
    // form (what runs), and the same search listing only RegistroID.
    QString MontarPesquisa(const TCriterios &criterios);
    TSqlParametros MontarPesquisaParametros(const TCriterios &criterios);
    QString MontarPesquisaIdentificadores(const TCriterios &criterios);
    TSqlParametros MontarPesquisaIdentificadoresParametros(const TCriterios &criterios);
    // The count of the search's rows, bound. A search through a measurement
    // view whose conditions are all on the table's own columns counts the
    // table alone when the view's joins cannot change the number of rows
    // (CondicaoJuncoesBuscaNeutras, checked by the statement itself), and
    // through the view otherwise; any other search counts its rows as they are.
    TSqlParametros MontarContagemParametros(const TCriterios &criterios);
    // The first `linhas` rows of the search (criteria without sort orders)
    // sorted by `ordem` (field, ORDEM_*), their ties broken by RegistroID
    // ascending: picked by a bounded sort of the table alone and joined to
    // the view for those rows only, so a sort no index serves costs one pass
    // over the table, not a sort of the whole joined search. The same rows,
    // in the same order, as the first ones of the search sorted that way,
    // hence built only when the search goes through a measurement view whose
    // conditions and sort columns are all the table's own and whose joins
    // neither add nor drop a row (checked now, as the count checks it);
    // empty otherwise.
    TSqlParametros PrimeirasLinhasParametros(const TCriterios &criterios, const QList<QPair<QString, int>> &ordem,
                                             int linhas);
    // RegistroID of the table's rows under the criteria's conditions, when
    // the search goes through a measurement view and every condition is on
    // the table's own columns (the view's rows when its joins are neutral);
    // empty otherwise.
    TSqlParametros IdentificadoresDaTabela(const TCriterios &criterios);
    TListaRegistros Pesquisar(const TCriterios &criterios);
    TVetorPersistenteID PesquisarIdentificadores(const TCriterios &criterios);

    // 1 when an identical permanent copy exists, 2 when one with the same key
    // but other values exists, 0 otherwise. Every failure becomes EDFalhaAcesso.
    int ClassificarRepetido(const TBRegistro &registro);
    // Merges imported records into the permanent ones: modo 1 fills blanks of
    // the permanent copies, modo 2 replaces them; a record without a permanent
    // copy is copied into the permanent area. The copies are found by key only,
    // or by key and values when comparacaoCompleta. The records in order, in
    // ONE transaction: a failure, or a stop asked through the feedback object
    // (EParadaPedida passes on), leaves the database as it was. The position
    // is the index of the record gone through, the maximum their number - 1.
    // The records chosen on a list (versoesLista: what it kept of them) are
    // checked first in that transaction (ConferirVersoes).
    void IncorporarImportados(const TVetorPersistenteID &ids, int modo, bool comparacaoCompleta = false,
                              TAcompanhamento *acompanhamento = nullptr, const TVersoesLista &versoesLista = {});

protected:
    // ---- Helpers for the storage classes ------------------------------------------
    // Adds RegistroID and the four common integer columns.
    void AdicionarColunasComuns(TDComandoSQL &comando, const TBRegistro &registro) const;
    // Reads the four common integer columns.
    void LerColunasComuns(TDConsulta &consulta, TBRegistro &registro) const;
    // Adds RespAlt and DataIns (novo) or DataAlt, executes the INSERT or UPDATE
    // and checks that one row was written.
    void ExecutarGravacao(TDConsulta &consulta, TDComandoSQL &comando, bool novo) const;
    // Deletes the child rows of the record in tabela (before writing them again).
    void RemoverFilhos(TDConsulta &consulta, const QString &tabela, double registroID) const;
    // The first two conditions of a repeated-record query on the main table:
    // another record, permanent, not temporary, not removed.
    void IniciarTextoRepetidos(TDConsultaSQL &comando, const TBRegistro &registro,
                               bool exigeNaoRepetido = false) const;
    // A condition on one key column: left out for the null value.
    void AdicionarChaveInteiro(TDComandoSQL &comando, const QString &coluna, int valor) const;
    void AdicionarChaveFloat(TDComandoSQL &comando, const QString &coluna, double valor) const;
    void AdicionarChaveData(TDComandoSQL &comando, const QString &coluna, double valor) const;
    void AdicionarChaveTexto(TDComandoSQL &comando, const QString &coluna, const QString &valor) const;

    // The fingerprint of the record's main row and child rows as stored now
    // (empty when the main row is gone).
    QByteArray VersaoArmazenada(TDConsulta &consulta, double registroID);
    // The same for many records: one query per chunk of 75 and table.
    TVersoesRegistros VersoesArmazenadas(TDConsulta &consulta, const TVetorPersistenteID &ids);
    // EDRegistroAlterado when the record was loaded and its main row is no
    // longer what was loaded; on a server the row stays locked until the
    // caller's transaction ends.
    void ConferirVersao(TDConsulta &consulta, const TBRegistro &registro);

private:
    // Writes one record; a new one (RegistroID 0) takes novoID, or a counter
    // value drawn here when novoID is 0. A loaded record is checked first; its
    // fingerprint is read again after the write (always when lerVersao).
    void GravarNaTransacao(TDConsulta &consulta, TBRegistro &registro, double novoID = 0, bool lerVersao = false);
    // The chunks of Eliminar.
    void EliminarLotes(const TVetorPersistenteID &ids);
    // One try of Salvar / SalvarVarios (the record objects as they were when
    // it fails); novos: the number of new records in the list, each counted once.
    void SalvarUmaVez(TBRegistro &registro, bool lerVersao = true);
    TVetorPersistenteID SalvarVariosUmaVez(const QList<TBRegistro *> &registros, qsizetype novos);
    // The position (from 1) of the first record of a batch whose INSERT
    // failed that the server refuses when written alone (in a transaction
    // then undone); 0 when none is.
    int PosicaoRecusada(const QList<TBRegistro *> &lote);
    // One batch of the replace (modo 2, key only) by statements on sets of
    // identifiers, for a kind whose record is its main row alone (read
    // through MapaCopia, no other table, numeric columns) and whose
    // repeated-record query is the map's (RegraRepetidos): the copies of the
    // batch's records found by one
    // query per pattern of null key values, overwritten by one UPDATE from the
    // records' rows, the records without a copy stored as new permanent ones
    // (identifiers from novoID, in the batch's order) by one INSERT ...
    // SELECT. The rows written go into gravados and escritos. False, nothing
    // written, when the batch cannot go so: a record missing or listed twice,
    // or records of the batch that could meet (key values that may match, a
    // copy two of them share, a copy that is itself in the batch), which one
    // by one see each other's writes; the batch then goes one by one.
    bool SubstituirLoteEmConjunto(TDConsulta &consulta, const TVetorPersistenteID &lote,
                                  const std::function<double()> &novoID, QSet<double> &gravados, int &escritos);
    // The search builder: criteria on FontePesquisa; only RegistroID listed
    // when soIdentificadores.
    TDConsultaSQL ComandoPesquisa(const TCriterios &criterios, bool soIdentificadores);
    TDConsultaSQL ComandoRepetidos(const TBRegistro &registro, bool comparacaoCompleta);
};

class TDMedicao : public TDRegistro {
public:
    using TDRegistro::TDRegistro;
    // The view that lists the kind's series ("Series_Cotas").
    virtual QString VisaoSeries() const = 0;
    // The records of one series between two dates, ordered by date. Default: not supported.
    virtual TListaRegistros LerPeriodo(const TBSerieInfo &serie);

    // "SELECT * FROM " + VisaoSeries().
    QString TextoSerie() const;

protected:
    // Adds EstacaoCodigo and NivelConsistencia after the common columns.
    void AdicionarColunasMedicao(TDComandoSQL &comando, const TBMedicao &registro) const;
    void LerColunasMedicao(TDConsulta &consulta, TBMedicao &registro) const;
};

class TDMedicaoDiaria : public TDMedicao {
public:
    using TDMedicao::TDMedicao;
};
