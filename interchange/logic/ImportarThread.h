#pragma once
// The import routines of the import dialogs' worker (TQuadroTrabalho):
//
// - ImportarArquivos: the interchange import. Every listed interchange file
//   (an SQLite file of the program's schema, recognised by its content) is
//   opened in turn (a legacy Access file through its SQLite working copy,
//   CopiaTrabalho.h: never written, so never with GravarLocal), its version
//   read and reported, and its records of the 32
//   kinds stored as new records in the Importados area of the current database
//   (or, with GravarLocal, back into the file), optionally marked raw and
//   classified against the permanent records. Stations bring their pictures.
// - ImportarBanco: the same kind and record procedures over one intermediate
//   database (36 kinds), always into the current database, then the five
//   summary recomputations of the converter that filled it.
//
// The current database is Banco() of the calling thread (the worker's own
// connection). Everything is reported through the feedback object; a worker shows no
// box, so the unknown-version box is asked for through AvisoVersao, which the
// window answers on its own thread without making the routine wait.
//
// Before anything of an interchange file is stored, its pages are read once
// and checked (ConferirIntegridadeArquivo; a file the records go back into
// on a read-only connection, before anything opens it for writing): a
// damaged file is refused with one ERRO line naming it and the tables the
// damage is in, nothing stored, the file as it was. An Access file is
// checked by its reader as its working copy is made (every page a table's
// usage map names is one of its data pages, its rows as many as its
// definition counts), and refused the same way.
//
// Each record of a file is taken once, however many times the listing of
// its kind (a search over a view that joins its references by code) names
// it.
//
// Each file is imported whole or not at all: ImportarArquivos stores each
// file in one transaction, ImportarBanco its records and the recomputations
// in one (joined to the caller's when it holds one), committed at the end, so
// a process killed half-way leaves the database as it was before the file.
// A file whose transaction cannot be committed, or is lost on the way (a
// server drops it with a failed statement), leaves nothing and gets one ERRO
// line. The records go in batches nested in that transaction. Each record is
// stored with its station pictures under a savepoint: a failure leaves none
// of them, the record is not counted and the batch goes on; a recomputation
// that fails is undone alone the same way. A stop asked before a file's
// commit (while its records or its recomputations go in) undoes the whole
// file, whose ERRO line says so, and the run ends there: the files after it
// are named as not imported; a file is called imported only once its commit
// is done. The
// driver of the current database copies what it can of each batch its own
// way (data/DCopiaLote.h: on SQLite the plain series kinds, by one INSERT ...
// SELECT from the intermediate file attached read-only, or row by row on
// prepared statements), with the same identifiers, counts, progress and memo
// lines; the records it does not take go through the record procedure, which
// stores them or tells why.

#include "interchange/logic/RecalculoImportacao.h"
#include "core/Acompanhamento.h"

#include "core/Constantes.h"
#include "data/DCopiaLote.h"
#include "data/OpcoesVelocidade.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TDBanco;
class TArquivoEmDisco;
class TCopiaTrabalho;
struct TIntegridadeArquivo;
class TMemoriaIntercambio;
struct TObjetosArquivoIntercambio;
struct TExecucaoImportacao;

// Texts of the version box and of the interchange dialog's open dialog.
inline const QString MENSAGEM_VERSAO_DESCONHECIDA = QStringLiteral("Essa versão é Desconhecida.");
inline const QString FILTROS_IMPORTAR_INTERCAMBIO =
    QStringLiteral("Arquivos de Intercâmbio (*.db *.mdb);;Arquivos SQLite (*.db);;Arquivos Access (*.mdb)");

// A transaction of an import run (joined to the caller's when it holds one):
// committed by Concluir, rolled back when the object goes without it.
class TTransacaoImportacao {
public:
    explicit TTransacaoImportacao(TDBanco &banco);
    ~TTransacaoImportacao();
    TTransacaoImportacao(const TTransacaoImportacao &) = delete;
    TTransacaoImportacao &operator=(const TTransacaoImportacao &) = delete;
    // Raises when the commit is refused or the transaction was spoiled.
    void Concluir();

private:
    TDBanco &m_banco;
    bool m_aberta = true;
};

// The ERRO text of a file whose import was rolled back as a whole.
QString LinhaImportacaoDesfeita(const QString &arquivo, const QString &motivo);
// The ERRO text of a file whose import a stop ended before anything of it
// was stored.
QString LinhaImportacaoInterrompida(const QString &arquivo);
// The line of a file of the run that a stop left unopened.
QString LinhaArquivoNaoImportado(const QString &arquivo);
// The ERRO text of a file refused before its import because the check of
// its pages found it damaged, naming the tables the damage is in (none: the
// check did not tell them).
QString LinhaArquivoDanificado(const QString &arquivo, const QStringList &tabelas);

// What a file holds, told by its first bytes (never by its name).
enum class TFormatoIntercambio { SQLite, Access, Desconhecido, Ilegivel };
TFormatoIntercambio FormatoArquivoIntercambio(const QString &caminho);

class TImportarThread {
public:
    TImportarThread();
    ~TImportarThread();

    // The 32 kinds of an interchange file and the 35 of an intermediate
    // database (the 32, then 36 to 38), in the order they are walked.
    static const QList<TTipoRegistro> &TiposIntercambio();
    static const QList<TTipoRegistro> &TiposBancoIntermediario();
    // True for the 15 kinds that Bruto marks raw (not Vazoes24).
    static bool TipoBruto(TTipoRegistro tipo);
    // The version key of a stamp: its first five characters.
    static QString ChaveVersao(const QString &versao);
    // The stamp the upgrade step of a key writes ("1.2.0.010" for "1.0.7"...),
    // empty for a key without a step (the current one, unknown ones, empty).
    // The steps run only on the working copies of legacy Access files.
    static QString CarimboAtualizacao(const QString &chave);

    // ---- Options of the run -------------------------------------------------
    QStringList Arquivos;   // interchange files, in list order (may repeat)
    QString Arquivo;        // the intermediate database (ImportarBanco)
    // The file the user chose, which ImportarBanco's memo lines name (the
    // intermediate database is the program's own, in the temporary folder);
    // empty: those lines name Arquivo.
    QString NomeArquivo;
    bool Bruto = false;
    bool Repetido = false;
    bool GravarLocal = false;  // store into the interchange file itself
    // The converter that filled the intermediate database, or none; not owned.
    IRecalculoImportacao *Conversor = nullptr;
    // Lines of the user's files that the converter could not read (each told
    // in the memo already): ImportarBanco's closing line says how many.
    int LinhasNaoLidas = 0;
    // Records of the run that whoever filled the intermediate database
    // stored straight into the current database, by kind (ImportarBanco, in
    // the caller's transaction): each kind's count, progress and list of new
    // records take them before its own, as though the loop had stored them.
    TNovosRegistros Diretos;
    // Called (on the worker) when a file's version row is missing; the caller
    // shows the box without making the worker wait. Empty: nothing shown.
    std::function<void()> AvisoVersao;
    // Given to the working copy of each Access file of the run
    // (TCopiaTrabalho::AoCopiarAccess, called on the worker). Empty: nothing.
    std::function<void(const QString &copia)> AoCopiarAccess;
    // How fast: the records committed together (RegistrosPorLote), the
    // batch copy's parallel check and, in ImportarBanco, the WAL copies of
    // the current database on a thread of their own (Paralelo.Checkpoint).
    TOpcoesVelocidade Opcoes;

    // ---- What the run did -------------------------------------------------------
    int Total = 0;
    int Feitos = 0;
    // Identifiers of every record stored into the current database, by kind.
    TNovosRegistros Novos;
    // What the driver's batch copy stored in the whole run, and the records
    // the record procedure took from its block reads.
    TContagemCopia Copiados;
    int CarregadosEmBlocos = 0;
    // A file's import was rolled back as a whole (its ERRO line written).
    bool Desfeito = false;
    // ImportarBanco's file went in: committed (or, in its caller's
    // transaction, left for the caller to commit).
    bool Gravado = false;
    // ImportarBanco in its caller's transaction: the line that says the
    // file was imported, for the caller to write once that transaction
    // commits (empty when the run was undone, or committed it itself and
    // wrote it).
    QString LinhaConclusao;

    // The work routines. What a run learns of its files and kinds
    // (MemoriaIntercambio.h) goes into `memoria` when given, which its
    // caller may keep for later runs; without one, the run keeps its own.
    void ImportarArquivos(TAcompanhamento &relator, TMemoriaIntercambio *memoria = nullptr);
    // The same through the caller's connection `arquivo`, which stays open
    // after the run: a file it is open on already (as the import opens one:
    // read-only unless GravarLocal) is read through it as it is, its schema
    // not read again; any other is opened on it. The working copy of a
    // legacy or older file is read on a connection of its own.
    void ImportarArquivos(TAcompanhamento &relator, TDBanco &arquivo, TMemoriaIntercambio *memoria = nullptr);
    void ImportarBanco(TAcompanhamento &relator);

private:
    using TExecucao = TExecucaoImportacao;
    class TTipoEmCurso;
    void Zerar();
    // Opens the file as an interchange database of its own connection;
    // raises with the reason when it cannot be read as one. The second form
    // takes what the file's first bytes were already found to hold.
    void AbrirArquivo(TDBanco &arquivo, const QString &caminho);
    void AbrirArquivo(TDBanco &arquivo, const QString &caminho, TFormatoIntercambio formato);
    // The same, read-only or not as told.
    void AbrirArquivo(TDBanco &arquivo, const QString &caminho, TFormatoIntercambio formato, bool somenteLeitura);
    // The check of the pages of the file (ConferirIntegridadeArquivo), on a
    // read-only connection of its own, closed before it returns; raises when
    // the file cannot be opened or read for it, or is no interchange file
    // (LerChaveVersao).
    TIntegridadeArquivo ConferirAntesDeGravar(const QString &caminho, TFormatoIntercambio formato,
                                              TAcompanhamento &relator);
    // The working copy of an Access file (made in `copia`): an answer ends
    // the file's import with it (ImportarArquivo's), none goes on.
    std::optional<bool> CopiarAccess(const QString &caminho, std::optional<TCopiaTrabalho> &copia,
                                     TAcompanhamento &relator);
    // Returns false when the run must end (the file could not be opened).
    bool ImportarArquivo(TDBanco &arquivo, const QString &caminho, TAcompanhamento &relator);
    // Whether `arquivo` is open on the file `disco` as AbrirArquivo would
    // open it for this run.
    bool AbertoParaImportar(TDBanco &arquivo, TArquivoEmDisco &disco) const;
    // The version key of the open file (empty without a version row);
    // raises when the file has no version table to read. `objetos`: the
    // file's tables and views it looked up (TMemoriaIntercambio).
    QString LerChaveVersao(TDBanco &arquivo, std::optional<TObjetosArquivoIntercambio> &objetos);
    // The records of the file open on `arquivo` (its version key `chave`),
    // kind by kind in one transaction, with the version and closing lines.
    // `objetos`: the file's tables and views when they were looked up in the
    // read transaction it is read in (null: looked up here).
    bool ImportarConteudo(TDBanco &arquivo, const QString &caminho, const QString &chave, TAcompanhamento &relator,
                          const std::optional<TObjetosArquivoIntercambio> *objetos);
    // The kind procedure, shared by both routines.
    void ImportarTipo(TExecucao &execucao, TTipoRegistro tipo);
    // ImportarBanco's closing line for the file the memo names (`nome`).
    QString LinhaConclusaoBanco(const QString &nome) const;
    // The converter's recomputations of the records the run stored, each
    // under a savepoint of the run's transaction; a stop asked before one
    // of them raises EParadaPedida (the run's transaction is undone).
    void Recalcular(TAcompanhamento &relator);
    // The planner's statistics of the tables of the kinds the run stored
    // (none when it stored nothing), of those whose statistics no longer
    // tell their size (TDDriver::EstatisticasVencidas).
    void AtualizarEstatisticas(TDBanco &banco) const;
    // The rights check of a run that stores into the current database.
    bool VerificarDireitos(TAcompanhamento &relator) const;
    // The files of the run, read through `arquivo`, what is learnt of them
    // kept in `memoria`.
    void ImportarLista(TAcompanhamento &relator, TDBanco &arquivo, TMemoriaIntercambio &memoria);

    // What the run of ImportarArquivos knows of its files, while it runs.
    TMemoriaIntercambio *m_memoria = nullptr;
    // A stop of ImportarArquivos' run was honoured: a file was undone, not
    // copied or not begun for it.
    bool m_parou = false;
};
