#pragma once
// The run of the agency text import window, on its worker: first the
// conversion of the agency file into a fresh intermediate database (the
// converter TImportarArquivoTexto, which the run owns and releases when it
// ends), then the intermediate-database import loop (TImportarThread::
// ImportarBanco) with the converter's recomputations. Stop during the
// conversion ends it at the next line and nothing is imported; during the
// import it undoes the whole file (one transaction); the memo says which.
//
// The window hears of the conversion through a feedback object of its own
// (TAcompanhamentoConversao), beside the run's feedback that the worker gives.

#include "data/DCopiaLote.h"
#include "data/OpcoesVelocidade.h"
#include "core/Acompanhamento.h"
#include "interchange/logic/IdentificadoresIntermediario.h"

#include <QString>
#include <QStringList>

#include <optional>

class IRecalculoImportacao;
class TImportarArquivoTexto;
class TTransacaoImportacao;


class TDBanco;

// Names of the intermediate databases (SQLite files).
inline const QString INTERMEDIARIO_PELVORIN = QStringLiteral("pelvorin.db");
inline const QString INTERMEDIARIO_PCD = QStringLiteral("pcd.db");
inline const QString INTERMEDIARIO_FUNCEME = QStringLiteral("Funceme.db");
inline const QString INTERMEDIARIO_DAEE = QStringLiteral("DaeeSP.db");

// A fresh intermediate database at the path, an earlier one (and its journal)
// removed first; raises TExcecao with the cause.
void NovoArquivoIntermediario(const QString &caminho, int tamanhoPagina);

// The start of a file import on its worker: the user's level checked (the
// import writes) and a fresh intermediate database (NovoArquivoIntermediario);
// false, with the ERRO line written, when either fails.
bool IniciarImportacaoArquivo(TAcompanhamento &relator, const QString &intermediario, int tamanhoPagina);

// The one import loop over a converted intermediate database, its records
// raw, classified against the permanent ones when `repetido`, with the
// converter's recomputations when one is given. True when the file was
// imported (committed, and said so), false when the run undid it (a stop
// before the commit among the causes) or could not begin. The memo lines name `nomeArquivo`,
// the user's file (the intermediate database when it is empty); the closing
// one says how many lines of the user's files the conversion could not read
// (`linhasNaoLidas`, TImportarThread::LinhasNaoLidas).
bool ImportarIntermediarioBruto(TAcompanhamento &relator, const QString &intermediario,
                                const TOpcoesVelocidade &opcoes, bool repetido,
                                IRecalculoImportacao *conversor = nullptr, const QString &nomeArquivo = QString(),
                                int linhasNaoLidas = 0);


// The feedback of the conversion, richer than a plain one. Its progress is the
// wait window's two counters: lines processed out of the lines of the file
// (at the start, then about every 1/200 of the file, and the last position).
// Its memo lines go on to the run's memo, and the run's stop reaches it with
// the next counter. Besides: the wait window is shown (true) while the
// conversion goes on and hidden (false) after it; the grain-size lines that
// could not be placed (only when there are some); the cause of a setup
// failure (the intermediate database cannot be made, or the conversion
// fails), which the window shows in a warning box.
class TAcompanhamentoConversao : public TAcompanhamento {
    Q_OBJECT
public:
    using TAcompanhamento::TAcompanhamento;

signals:
    void EmConversao(bool emAndamento);
    void ErrosGranulometria(const QStringList &linhas);
    void Falha(const QString &causa);
};

class TImportacaoTexto {
public:
    QString Texto;          // the agency text file
    QString Intermediario;  // the intermediate database, replaced by each run
    // How fast the conversion and the import go (the window leaves the defaults).
    TOpcoesVelocidade Opcoes;

    // The conversion's feedback (the window's own, made on its thread, so its
    // signals reach the window queued); none: the run uses one of its own.
    TAcompanhamentoConversao *Conversao = nullptr;

    void Executar(TAcompanhamento &relator);

    // What the last run's import stored by batch copy and row by row, and
    // the series records its conversion wrote straight into the current
    // database.
    TContagemCopia Copiados;
    int Diretos = 0;

private:
    // After the conversion: the station lines held back and the import loop
    // over the intermediate database, in the run's transaction (opened here
    // unless the conversion holds it already), committed at the end.
    void ImportarConvertido(TAcompanhamento &relator, TAcompanhamentoConversao &conversao,
                            TImportarArquivoTexto &conversor, std::optional<TTransacaoImportacao> &transacao);
};
