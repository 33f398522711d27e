#pragma once
// Reworking stored series records in place, one record at a time: recomputing
// their summary figures, or replacing one value status by another.
//
// Used by the explorer's commands "Atualizar Estatísticas da Consulta",
// "Atualizar Estatísticas dos Selecionados" and "Atualizar Status dos
// Selecionados". The explorer hands over the record kind of the folder and the
// identifiers (as reals, read from the list's RegistroID column or from the
// selection) and calls the routines of shell/FormAtualizaEstatistica.h, which
// run TExecucaoRegistros below on a worker thread with its own connection.
//
// A record that fails to load, recompute or save gives one "ERRO: " line and
// the run goes on with the next; the last line says whether the run ended or
// was stopped.

#include "core/Vetores.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TAcompanhamento;
class TBRegistro;
class TDRegistro;

class TAtualizacaoEstatisticas {
public:
    TAtualizacaoEstatisticas() = delete;

    // The kinds whose summaries are recomputed: 9, 11 to 16 and 25.
    static bool TipoAtendido(int tipo);
    // False when a value status or a summary status of the record is one of
    // the codes that keep its kind from being recomputed (an estimated day
    // blocks every kind but daily stage; rainfall is blocked by 2, 3 and 4 only).
    static bool Elegivel(const TBRegistro &registro);
    // Recomputes the summary figures of the record with the routine of its
    // kind (two-reading rainfall with its own station and level). False, with
    // the record untouched, for a kind without one.
    static bool Recalcular(TBRegistro &registro);
    // Elegivel and then Recalcular: true when the record changed and is to be saved.
    static bool Atualizar(TBRegistro &registro);
    // The question before the recompute of a query, which takes the listed
    // rows only: the rows listed and, when known and larger, the records of
    // the whole query ("Atualizar as estatísticas dos 100 registros listados
    // (a consulta tem 108.360)?"); totalConsulta -1 when not counted.
    static QString PerguntaConsulta(int listados, qint64 totalConsulta);
    // The last word of a run: how many records were updated, of how many.
    static QString Resultado(int gravados, int total, bool parado);
};

class TAtualizacaoStatus {
public:
    TAtualizacaoStatus() = delete;

    // The kinds whose value statuses are replaced: 9, 11, 12 and 25.
    static bool TipoAtendido(int tipo);
    // Items of the two choices; the position is the status code.
    static QStringList ItensDe();
    static QStringList ItensPara();
    // Empty when the choice may go on; otherwise the message to show (-1 is no choice).
    static QString ValidarEscolha(int de, int para);
    // Replaces the status `de` by `para` in every value of the record (days of
    // the record's month, or the 24 hours). For `de` 0 or 1 a missing status is
    // replaced as well. True when at least one status changed.
    static bool Substituir(TBRegistro &registro, int de, int para);
};

// Totals of one run.
struct TResumoExecucao {
    int Total = 0;        // identifiers handed in
    int Processados = 0;  // records gone through (failed ones included)
    int Gravados = 0;     // records saved again
    TVetorPersistenteID RegistrosGravados;  // the stored rows of those records
    TVersoesRegistros VersoesGravadas;  // the fingerprints of what was stored (of records kept in one row)
    int Erros = 0;        // records that failed
    bool Parado = false;  // stopped before the end
    QStringList Linhas;   // the lines written, the last one included
};

// Texts of the last line of a run.
struct TTextosExecucao {
    QString Fim;
    QString Abortado;
};
TTextosExecucao TextosEstatisticas();
TTextosExecucao TextosStatus();

// The loop over the records of one kind. Runs on the calling thread (a
// worker's), reporting through the run's feedback object: a stop asked for is
// seen before the next record, the position is the records gone through (the
// maximum their number), every line written goes to the memo.
class TExecucaoRegistros {
public:
    // Changes a loaded record; true when it is to be saved.
    using TOperacao = std::function<bool(TBRegistro &)>;
    // Loading and saving the records of one kind.
    struct TAcesso {
        std::function<std::unique_ptr<TBRegistro>(double registroID)> Carregar;
        std::function<void(TBRegistro &)> Salvar;
    };
    using TFabrica = std::function<TAcesso(int tipo)>;

    // Access to the records of the kind; default: the storage object of the
    // kind on the application-wide connection of the calling thread. Raises,
    // or gives empty functions, when the kind cannot be stored.
    TFabrica CriarAcesso;
    // What a list kept of the records when it read their rows
    // (TModeloConsulta::VersoesDaLista): a record with a fingerprint is saved only
    // if it is still as listed, so that the run never stores another user's
    // change made since as the user's own ("O registro foi alterado por
    // outro usuário desde que foi aberto." on its "ERRO: " line); one
    // without the fingerprint the list demands is not touched ("O registro
    // pode ter sido alterado; atualize a lista.", TDRegistro::
    // VersoesExigidas).
    TVersoesLista VersoesLista;

    // The default access: the storage object of the kind on Banco().
    static TAcesso AcessoDoBanco(int tipo);

    // Goes through the identifiers in order, testing for a stop before each
    // one; each record is saved whole or not at all. A kind without storage
    // gives one "ERRO: " line and nothing else is done.
    TResumoExecucao Executar(int tipo, const TVetorPersistenteID &ids, const TOperacao &operacao,
                             TAcompanhamento &acompanhamento, const TTextosExecucao &textos);
};
