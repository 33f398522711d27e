#pragma once
// Converter of the agencies' fixed-column text files into an intermediate
// database: an SQLite file of the current schema made beforehand by
// ExtrairRecurso("BANCO"). Each line names its record type in columns 1-2 and
// the station in columns 3-10; the reader dispatches it to the handler of its
// type, "99" ends the file, and any other type or an empty line is passed over
// (but counted). The whole file is written in one transaction: a line whose
// fields do not read leaves nothing and gets a memo line "AVISO: linha N
// ignorada: <reason>.". A series line (02 to 07) whose rows are kept in memory
// is read whole before it writes and takes a savepoint only where it writes
// two statements; a climate record writes its one row by one statement, after
// every field read, and takes none either, nor does a line of records 08, 09
// and 11 (one statement at most, after every field read); every other line
// runs within a savepoint of its own. After the lines, the day columns that do not exist in their month
// are cleared (rows kept in memory are written without them). The intermediate
// database is a scratch file made afresh for each run, so the converter's own
// connection keeps its undo journal in memory and does not wait for the disk
// (journal_mode=MEMORY, synchronous=OFF); Stop and a failed line still undo.
// While the series rows of a run are kept in memory, the non-unique indexes of
// the series tables are dropped (in a transaction of their own, before the
// run's) and created again, with their own text, before the run commits (or as
// soon as a row must be looked up in the file); a run that does not commit
// creates them again after its rollback.
//
// A climate record of types 15-22 and 24-27 occupies seven lines, of which only
// the first carries data; the consecutive daily climate lines (type 23) of one
// station and month make one record.
//
// The station records (01 inventory and description, 13 history) are the
// exception: they write into the current database, Banco() of the calling
// thread (a worker's own connection), only for a user of level Técnico or
// above: each line in its own transaction, or under a savepoint of the
// caller's when one is open. With ReterEstacoes they are read in their place
// but written only when the caller asks (GravarEstacoesRetidas).
//
// The converter outlives the run: the lists of the two-reading rows it created
// are read by the recomputations that follow the import of the intermediate
// database.

#include "core/Constantes.h"
#include "core/Vetores.h"
#include "data/OpcoesVelocidade.h"
#include "interchange/logic/RecalculoImportacao.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TBChuvas24;
class TBCotas24;
class TDBanco;
class TBRegistro;
class TDRegistro;
class TLinhasTexto;
class TAcompanhamento;
struct TExecucaoTexto;

// The three origin indexes the import window passes (stage, discharge, rainfall).
struct TOrigensImportacao {
    int Cotas = 0;
    int Vazoes = 0;
    int Chuvas = 0;
};

class TImportarArquivoTexto : public IRecalculoImportacao {
public:
    TImportarArquivoTexto();
    ~TImportarArquivoTexto() override;
    TImportarArquivoTexto(const TImportarArquivoTexto &) = delete;
    TImportarArquivoTexto &operator=(const TImportarArquivoTexto &) = delete;

    // RegistroID of the last cross-section or rating-curve header; 0 until one is read.
    int RegistroPai = 0;
    // The same for each kind apart: a vertical belongs to the last cross-section
    // header and a table row to the last curve header of this file (0: none yet).
    int RegistroPaiPerfil = 0;
    int RegistroPaiCurva = 0;
    // The rating-curve header still waiting for its table, and its first table
    // line; empty when none waits.
    QString CurvaPendente;
    QString PrimeiraLinhaTabela;

    // How fast (the caller's; the program uses the defaults):
    //
    // The series rows (records 02 to 07) of a run are kept in memory while
    // their lines arrive, when the intermediate database holds no series row
    // at the start (a fresh one never does): a row is inserted by its first
    // line and written again once at the end when later lines changed it.
    // With rows already there, every line looks its row up in the database
    // and writes it at once; the rows stored are the same. At most
    // Opcoes.LimiteLinhasMemoria rows are kept: past it, the changed ones are
    // written and all are let go; a later line of one reads it from the
    // database again.
    //
    // With rows in memory on SQLite and Opcoes.Paralelo.Gravacao, the series
    // rows are written by a thread of their own (data/DGravacaoParalela.h)
    // while the next lines are read, until the first line of another kind or
    // the first time memory fills; the rest of the run goes as without it.
    // Should a write of the thread fail, the file is converted again from its
    // start without the thread, so the rows, lists and memo lines are those
    // of a run without it (the memo lines of a run with the thread are told
    // when its lines are done).
    //
    // The intermediate file's page cache is Opcoes.CacheConversor, and
    // Opcoes.CacheArquivoNovo while the rows of a fresh file go in.
    TOpcoesVelocidade Opcoes;

    // The current database, in a transaction the caller holds with no mark
    // set, or none: the destination of the series rows the caller chose for
    // the run (TImportacaoTexto: a driver that takes new rows straight in,
    // a user who may write, and series lines enough, SeriesBastantes).
    // Given with ReterEstacoes (so that nothing else writes into it during
    // the run), the series rows of records 02 to 07 are written once,
    // straight into it, as new records of the Importados area (what the
    // import loop would store from the intermediate database), and the
    // intermediate database gets the other records only. Their identifiers
    // are reserved through the kind's storage before the pass, one per
    // record number the file's series lines may take, and taken in the
    // order of the file's lines (a line that made no row leaves a gap); those
    // the rows did not take go back at the end. A run that does not convert
    // leaves nothing of them, and the caller's transaction goes on. The
    // series rows kept in memory are then never looked up in the current
    // database by their key.
    TDBanco *SeriesDiretas = nullptr;
    // Reads the agency file for the next run, which then converts it without
    // reading it again (ImportarArquivoTexto reads it itself otherwise):
    // false, with the ERRO line written to relator, when it cannot be read.
    bool LerArquivo(const QString &arquivo, TAcompanhamento &relator);
    // True when the file read by LerArquivo has series lines enough for the
    // straight route (Opcoes.LinhasSeriesAdiamento).
    bool SeriesBastantes() const;
    // The records the last run wrote into SeriesDiretas, by kind (empty when
    // it wrote all into the intermediate database): the import loop counts
    // them as its own (TImportarThread::Diretos).
    TNovosRegistros GravadasDiretas;

    // The station lines are read in their place, and what they write is held
    // back until GravarEstacoesRetidas: the agency import writes them once
    // the conversion is over, in the transaction of the whole file.
    bool ReterEstacoes = false;
    // Writes, in the order of the file, what the last run's station lines held
    // back, each line under a savepoint of the transaction the caller holds
    // (or in one of its own); a line whose write fails gets its memo line
    // "AVISO: linha N ignorada: <reason>." and the others go on.
    void GravarEstacoesRetidas(TAcompanhamento &relator);
    // The stations the station lines of the last run added (held back ones
    // once written): the import loop counts them as its own.
    TVetorPersistenteID EstacoesCriadas;

    int OrigemCotas = 0;
    int OrigemVazoes = 0;
    int OrigemChuvas = 0;

    // One entry per Chuvas2 row created by record 03: its month (day number of
    // the first of the month) and its station.
    TVetorData DatasChuvas2;
    TVetorInt EstacoesChuvas2;
    // One entry per two-reading Cotas row created by record 06: its month (the
    // first of the month) and its station.
    TVetorData DatasCotasDuplas;
    TVetorInt EstacoesCotasDuplas;
    // One entry per Granulometria row created by record 09: start time, date
    // and station.
    TVetorHora HorasGranulometria;
    TVetorData DatasGranulometria;
    TVetorInt EstacoesGranulometria;

    // Reads the agency text file into the intermediate database (an existing
    // database of the current schema). The lines the grain-size record cannot
    // place go to errosGranulometria. Reports through relator: the lines of the
    // file as the maximum and the records processed as the position after each
    // line, an "AVISO: " line for every line rejected (a last line that no line
    // break ends is one: the file was cut) and for a file without its record
    // 99, and an "ERRO: " line when the conversion itself fails. True when the
    // file was read to its end or to its record 99 and the intermediate
    // database was written; false (with nothing of this file left in the
    // intermediate database) when the file cannot be read or no line of it
    // reads (an empty file, or one of another kind), the intermediate database
    // cannot be written, or the user stopped the run.
    bool ImportarArquivoTexto(const QString &arquivo, const QString &intermediario, const TOrigensImportacao &origens,
                              QStringList &errosGranulometria, TAcompanhamento &relator);
    // The same into an intermediate database of the current schema that the
    // caller connected (SQLite) and keeps, for example to empty it for the
    // next file: its settings (journal, locking, native statements) are the
    // caller's, and no transaction is left open on it.
    bool ImportarArquivoTexto(const QString &arquivo, TDBanco &intermediario, const TOrigensImportacao &origens,
                              QStringList &errosGranulometria, TAcompanhamento &relator);

    // Lines of the file and records processed by the last run (the two numbers of
    // the wait window).
    int LinhasArquivo() const { return m_linhasArquivo; }
    int LinhasProcessadas() const { return m_linhasProcessadas; }
    // The rows of the last run written by the writing thread (Opcoes.Paralelo.Gravacao);
    // 0 when the run went without it, or was done again without it.
    long long GravadasEmParalelo() const { return m_gravadasEmParalelo; }

    // Days of the month (Gregorian calendar); ERangeError for a month outside 1-12.
    static int NumeroDiasMes(int mes, int ano);

    // ---- Data-logger files (interchange/logic/TextoPCD.cpp) ----
    // Each reader turns one file into hourly day rows of Cotas24 and Chuvas24
    // in the intermediate database (an existing database of the current
    // schema): raw, imported, TipoMedicao 3, status 1 for every hour written,
    // summaries null until the import recomputes them. A file goes in whole
    // or not at all, in one transaction of its own; new rows take the
    // identifiers after the highest one the intermediate database holds, so
    // the files of one run never share one. contador grows by what the file
    // stored (Campbell: full-hour readings; the others: day rows); mensagem
    // gets what the log tells of the file (a line that could not be read is
    // skipped and noted once). False when the file stored nothing because it
    // could not be read or is not of the type (the reason in mensagem). With
    // RelatorPCD, a stop asked while the file is read or written raises
    // EParadaPedida, the file leaving nothing.
    bool ImportarCampbell(const QString &arquivo, const QString &intermediario, int &contador, QString &mensagem);
    bool ImportarAgsolver1(const QString &arquivo, const QString &intermediario, int &contador, QString &mensagem);
    bool ImportarAgsolver2(const QString &arquivo, const QString &intermediario, int &contador, QString &mensagem);
    bool ImportarOTT(const QString &arquivo, const QString &intermediario, int &contador, QString &mensagem);
    // The same into an intermediate database of the current schema that the
    // caller keeps (connected here on the first file that stores rows, when
    // it is not yet): one connection serves every file of a run.
    bool ImportarCampbell(const QString &arquivo, TDBanco &intermediario, int &contador, QString &mensagem);
    bool ImportarAgsolver1(const QString &arquivo, TDBanco &intermediario, int &contador, QString &mensagem);
    bool ImportarAgsolver2(const QString &arquivo, TDBanco &intermediario, int &contador, QString &mensagem);
    bool ImportarOTT(const QString &arquivo, TDBanco &intermediario, int &contador, QString &mensagem);
    // The warnings (AVISO) of the last data-logger file, one for each line
    // that was not read, in the file's order: a line that could not be read
    // (its number and why), and a cut last line, which is never read (what
    // the cut took may have been part of a value). The run's memo names the
    // first of a run and counts the others (TImportacaoPCD).
    QStringList AvisosArquivoPCD;
    // The other warnings of the last data-logger file, on readings stored
    // with less than they held, in the file's order: each stretch of Campbell
    // readings without their accumulated rainfall ("NAN" or blank), by its
    // lines, and where the rainfall of those hours went (the next reading
    // with the accumulator takes it from the last one before them) or that
    // it could not be told. The log tells them too.
    QStringList NotasArquivoPCD;
    // The feedback of a data-logger run, or none: the readers give the lines
    // of the file gone through (out of its lines) as its progress, and end at
    // its stop (EParadaPedida) while they read or write.
    TAcompanhamento *RelatorPCD = nullptr;
    // Why the last data-logger file was refused, as the reader's failure
    // says it (empty when the file was read): mensagem tells it after the
    // lines named before it, this alone.
    QString RecusaArquivoPCD;

    // A new hourly day row of the intermediate database (records 04 and 07,
    // data-logger days): measured by a data logger, no status on any hour or
    // summary yet.
    static void NovoDiaHorario(TBCotas24 &r);
    static void NovoDiaHorario(TBChuvas24 &r);

    // The fields of a data-logger line: blanks (codes up to 32) before the
    // first field and around delimiters skipped; a quoted field runs to its
    // closing quote, a doubled quote standing for one; an unquoted one ends at
    // the delimiter or at a blank; two delimiters with only blanks between
    // them give an empty field, and a delimiter ending the line a final one.
    static QStringList SepararCampos(QChar delimitador, const QString &texto);
    // The same fields as views, with no copy of the line: of the text itself,
    // or, for a quoted field with a doubled quote, of its text kept in reserva
    // (which must outlive the views).
    static void SepararCampos(QChar delimitador, QStringView texto, std::vector<QStringView> &campos,
                              QStringList &reserva);
    // The rainfall between two readings of an accumulating counter, with the
    // counters' roll-over (at 25.6 and at 4095).
    static double DiferencaChuva(double anterior, double atual);
    // The same; a fall at or below 25.6 also appends a data-error note.
    static double DiferencaChuvaComAviso(QString &notas, double anterior, double atual);

    // Summary recomputations of the records an import of the intermediate
    // database stored (interchange/logic/RecalculoResumos.cpp).
    void AtualizarChuvas2(TDBanco &banco, const TNovosRegistros &novos) override;
    void AtualizarCotasDuplas(TDBanco &banco, const TNovosRegistros &novos) override;
    void AtualizarGranulometria(TDBanco &banco, const TNovosRegistros &novos) override;
    void AtualizarCotas24(TDBanco &banco, const TNovosRegistros &novos) override;
    void AtualizarChuvas24(TDBanco &banco, const TNovosRegistros &novos) override;

    // The fields of a climate line, split at every ";" outside single or double
    // quotes (the quotes dropped), each trimmed; an empty field keeps its place.
    // With a limit, only the first `limite` fields (those the whole split
    // gives first), the rest of the line left unread; -1: every field.
    static QStringList SepararCamposClima(const QString &linha, qsizetype limite = -1);
    // ParametroClima of a climate record type by its number (NumeroTipoLinha:
    // 15 to 27); NULO_INT for any other type.
    static int ParametroClima(int tipo);
    // Last line of the block of daily climate lines (type 23) that starts at
    // inicio: the consecutive type-23 lines of the same station and month.
    // bloco holds the block's first line, decoded, and gets the block's other
    // lines after it.
    static int FimBlocoClimaDiario(const TLinhasTexto &linhas, int inicio, QStringList &bloco);

private:
    // The state of one run (ExecucaoTexto.h).
    using TExecucao = TExecucaoTexto;
    struct TLinhaLida;
    struct TAntesLinha;
    enum class TTentativa { Convertido, Falhou, Refazer };
    enum class TResultadoLinha { Lida, Ignorada, Refazer };

    // Both forms of ImportarArquivoTexto; conectar: the intermediate database
    // is connected here, as a scratch file written by this connection alone.
    bool Converter(const QString &arquivo, TDBanco &intermediario, bool conectar, const TOrigensImportacao &origens,
                   QStringList &errosGranulometria, TAcompanhamento &relator);
    // The converter as a run begins, and as a pass done over begins again.
    void Recomecar(QStringList &errosGranulometria, qsizetype errosAntes, int registroPaiAntes);
    // One pass over the lines: prepared, read, concluded; Refazer when a
    // write of the writing thread failed and the pass must be done without it.
    TTentativa Passar(TExecucao &ex, bool paralelo);
    // Connects the intermediate database, makes the storages, chooses the
    // rows in memory, puts indexes off and opens the pass's transaction.
    void PrepararPassagem(TExecucao &ex, bool paralelo);
    // The rows straight into the current database: a mark of its
    // transaction, its list indexes put off, the identifiers reserved.
    void PrepararDestinoDireto(TExecucao &ex, const QStringList &tabelas, const QList<qsizetype> &linhas,
                               int limiteNumeros);
    TTentativa LerLinhas(TExecucao &ex);
    // One line of a record type a handler takes, within a savepoint where it
    // needs one; a line that fails is told and leaves nothing.
    TResultadoLinha LerLinha(TExecucao &ex, const TLinhaLida &linha, int &numeroRegistro);
    // A line that failed: what it wrote undone, the run's lists and parents
    // as before it, and its memo line with the reason.
    TResultadoLinha DesfazerLinha(TExecucao &ex, const TLinhaLida &linha, bool ponto, long long enfileiradas,
                                  const TAntesLinha &antes, int &numeroRegistro, const QString &causa);
    // The reason a handler gives for leaving its line when a field does not
    // read, the common failure of a line, instead of raising ECampoInvalido
    // with it (the handler returns at once, having written nothing since the
    // line began or within the line's savepoint): the line fails as though it
    // had raised. Empty while the line goes on.
    QString m_falhaLinha;
    TAntesLinha GuardarAntesLinha(const TExecucao &ex, int numeroRegistro) const;
    void VoltarAntesLinha(TExecucao &ex, const TAntesLinha &antes, int &numeroRegistro);
    // After the lines: the rows kept in memory, the indexes, the identifiers
    // not used, the commit. False when a write of the writing thread failed.
    bool ConcluirPassagem(TExecucao &ex);
    // The pass's transaction undone, and what went straight in.
    static void Cancelar(TExecucao &ex);
    static TTentativa RefazerPassagem(TExecucao &ex);
    void DescartarListas(TExecucao &ex);
    static void AvisarFalhaGravacao(TExecucao &ex, const std::exception &e);

    void LimparListas();
    // The memo line of a line of the file (from 1) left out for the failure e.
    static void AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const std::exception &e);
    // The same for a failure told by its reason.
    static void AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const QString &causa);

    // The handler of the line's record type (its number, 1 to 14).
    void Despachar(TExecucao &ex, const QString &linha, int tipo, int &numeroRegistro);
    // Series records, into the intermediate or the current database (TextoSeries.cpp).
    void GravarChuvas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro);
    void GravarChuvas2(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro);
    void GravarChuvas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro);
    void GravarCotas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro);
    void GravarCotasDuplas(TExecucao &ex, const QString &linha, int codigo, int &numeroRegistro);
    void GravarCotas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro);
    void ExecutarFechamento(TExecucao &ex);
    // Writes the rows kept in memory that later lines changed and lets every
    // one go (fim: the end of the run; otherwise their keys are remembered).
    void Descarregar(TExecucao &ex, bool fim);

    // Station records, on the current database (TextoEstacoes.cpp).
    void GravarEstacao(const QString &linha, int codigo, int numeroRegistro, TAcompanhamento &relator);
    void GravarHistoricoEstacao(const QString &linha, int codigo, TAcompanhamento &relator);
    // The write of a station line whose fields read: done now, or held back.
    using TGravacaoEstacao = std::function<void(TAcompanhamento &)>;
    void GravarOuReter(TGravacaoEstacao gravacao, TAcompanhamento &relator);
    struct TEstacaoRetida {
        int Linha = 0;  // of the file, from 1
        TGravacaoEstacao Gravacao;
    };
    std::vector<TEstacaoRetida> m_estacoesRetidas;
    int m_linhaEmCurso = 0;

    // Measurement records, on the intermediate database (TextoMedicoes.cpp).
    void GravarSedimentos(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro);
    void GravarGranulometria(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro,
                             QStringList &errosGranulometria);
    // The grain-size sample the last line wrote, as it wrote it (RegistroID
    // m_amostraID): the fraction lines after it fill one column each of the
    // same sample, which is read once for them all (or kept from the header
    // that made it). Forgotten by any other line, by a line that fails (its
    // write undone) and at each pass.
    std::unique_ptr<TBRegistro> m_amostra;
    double m_amostraID = 0;
    // The station, date and start time the last grain-size line looked its
    // sample up by, with the values bound for them (the lines of one sample
    // share them): made again only when they change, and at each pass. The
    // sample found (Achada; RegistroID, null for none) stands for the
    // look-up's answer while grain-size lines follow one another and
    // succeed (each line that writes a sample of that key sets it): it is
    // forgotten with m_amostra.
    struct TChaveAmostra {
        const TDBanco *Banco = nullptr;
        int Codigo = 0;
        double Data = 0;
        double Inicio = 0;
        QVariant ParametroData;
        QVariant ParametroHora;
        bool Achada = false;
        double RegistroID = 0;
    };
    TChaveAmostra m_chaveAmostra;
    TChaveAmostra &ChaveAmostra(TDBanco &banco, int codigo, double data, double inicio);
    void EsquecerAmostra();
    void GravarPerfilTransversal(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro);
    void GravarResumoDescarga(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro);
    void GravarCurvaDescarga(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro);
    // Water quality and climate, on the intermediate database (TextoQualAgua.cpp,
    // TextoClima.cpp).
    void GravarQualAgua(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro);
    void GravarClima(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro, int parametro);
    // One row from the daily lines of a block (FimBlocoClimaDiario), the first
    // of them line inicio (from 0) of the file; a line that does not read is
    // reported and left out.
    void GravarClimaDiario(TDBanco &banco, const QStringList &bloco, int inicio, int codigo, int numeroRegistro,
                           int parametro, TAcompanhamento &relator);

    // Writes the curve header still waiting for its second table row, with the
    // given stage step (null when the table never gave one), and forgets it.
    void GravarCurvaPendente(TDBanco &banco, double passoCota = NULO_REAL);

    int m_linhasArquivo = 0;
    int m_linhasProcessadas = 0;
    long long m_gravadasEmParalelo = 0;
    // The storage of a measurement kind on the intermediate database, made
    // for the first row of the kind in a pass and kept until the pass ends
    // (its statements prepared once): every measurement row of the file is
    // written through its kind's own storage.
    TDRegistro &Medicao(TDBanco &banco, TTipoRegistro tipo);
    std::map<TTipoRegistro, std::unique_ptr<TDRegistro>> m_medicoes;
    // The file LerArquivo read, until a run takes it.
    std::unique_ptr<TLinhasTexto> m_linhas;
    QString m_arquivoLido;
};
