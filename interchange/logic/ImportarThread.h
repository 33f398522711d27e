#pragma once
// The import routines of the import dialogs' worker (TQuadroTrabalho):
//
// - ImportarArquivos: the interchange import. Every listed interchange file
//   (an SQLite file of the program's schema, recognised by its content) is
//   opened in turn, its version read and reported, and its records of the 32
//   kinds stored as new records in the Importados area of the current database
//   (or, with GravarLocal, back into the file), optionally marked raw and
//   classified against the permanent records. Stations bring their pictures.
// - ImportarBanco: the same kind and record procedures over one intermediate
//   database (36 kinds), always into the current database, then the five
//   summary recomputations of the converter that filled it.
//
// The current database is Banco() of the calling thread (the worker's own
// connection). Everything is reported through the reporter; a worker shows no
// box, so the unknown-version box is asked for through AvisoVersao, which the
// window answers on its own thread without making the routine wait.
//
// Each record is stored with its station pictures under a savepoint of the
// batch's transaction: a failure leaves none of them, the record is not
// counted and the batch goes on. Stop commits the batch stored so far.
// Between two SQLite files the plain series kinds (those with a copy map,
// TDRegistro::MapaCopia) are copied row by row on native statements
// (data/DCopiaNativa.h), in the same batches, with the same identifiers,
// counts, progress and memo lines; a record the copy cannot store goes
// through the record procedure, which stores it or tells why. Elsewhere the
// record procedure reads those kinds a block of identifiers at a time. In
// ImportarBanco those written by one INSERT go a batch at a time by one
// INSERT ... SELECT from the intermediate file attached read-only
// (data/DCopiaEmConjunto.h), the rows it cannot take the ways above.

#include "interchange/logic/RecalculoImportacao.h"
#include "interchange/logic/RelatorImportacao.h"

#include "core/Constantes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDBanco;

// Texts of the version box and of the interchange dialog's open dialog.
inline const QString MENSAGEM_VERSAO_DESCONHECIDA = QStringLiteral("Essa versão é Desconhecida.");
inline const QString FILTROS_IMPORTAR_INTERCAMBIO =
    QStringLiteral("Arquivos de Intercâmbio (*.db *.mdb);;Arquivos SQLite (*.db);;Arquivos Access (*.mdb)");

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
    bool Bruto = false;
    bool Repetido = false;
    bool GravarLocal = false;  // store into the interchange file itself
    // The converter that filled the intermediate database, or none; not owned.
    IRecalculoImportacao *Conversor = nullptr;
    // Called (on the worker) when a file's version row is missing; the caller
    // shows the box without making the worker wait. Empty: nothing shown.
    std::function<void()> AvisoVersao;
    // Records committed together by the record loop (1: each record alone).
    int RegistrosPorLote = 500;
    // Between two SQLite files, records of the plain series kinds are copied
    // on native statements (data/DCopiaNativa.h), storing what the record
    // procedure stores; off, every record goes through the record procedure.
    bool CopiaNativa = true;
    // The record procedure reads the records of the plain series kinds with
    // one query per block of identifiers (TDRegistro::CarregarParaCopia), not
    // one load per record; off, each record is loaded alone.
    bool CarregarEmBlocos = true;
    // In ImportarBanco, between two SQLite files, the plain series kinds
    // written by one INSERT are copied a batch at a time by one INSERT ...
    // SELECT from the intermediate file attached read-only
    // (data/DCopiaEmConjunto.h), with the same rows, identifiers, counts,
    // progress and memo lines; a row whose values would not come back the
    // same through the record goes the per-record way in its place. Not with
    // Repetido (classified record by record).
    bool CopiaEmConjunto = true;
    // In ImportarBanco, on an SQLite current database in WAL mode, the pages
    // its commits leave in the WAL are copied into the file by a thread of
    // their own while the records go on (data/DCheckpointParalelo.h); off,
    // each commit that finds the WAL full copies them itself.
    bool CheckpointParalelo = true;

    // ---- What the run did -------------------------------------------------------
    int Total = 0;
    int Feitos = 0;
    // Identifiers of every record stored into the current database, by kind.
    TNovosRegistros Novos;
    // Records of the whole run stored by the native copier, and records the
    // record procedure took from its block reads.
    int CopiadosNativos = 0;
    int CarregadosEmBlocos = 0;
    // Records of the whole run stored by the batch copy, and its batches
    // copied without the value check (their rows known to pass it).
    int CopiadosEmConjunto = 0;
    int LotesSemVerificacao = 0;

    // The work routines.
    void ImportarArquivos(TRelatorImportacao &relator);
    void ImportarBanco(TRelatorImportacao &relator);

private:
    struct TExecucao;
    // Opens the file as an interchange database of its own connection;
    // raises with the reason when it cannot be read as one.
    void AbrirArquivo(TDBanco &arquivo, const QString &caminho);
    // Returns false when the run must end (the file could not be opened).
    bool ImportarArquivo(TDBanco &arquivo, const QString &caminho, TRelatorImportacao &relator);
    // The kind procedure and the record procedure, shared by both routines.
    void ImportarTipo(TExecucao &execucao, TTipoRegistro tipo);
    void ImportarRegistro(TExecucao &execucao, TTipoRegistro tipo, double id);
    // The rights check of a run that stores into the current database.
    bool VerificarDireitos(TRelatorImportacao &relator) const;
};
