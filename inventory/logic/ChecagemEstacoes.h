#pragma once
// The station series check without its dialog: the series kinds in their
// order, what each station type requires of its instruments for each kind,
// the memo lines, the station filters, the stations they choose, the work
// loop, and the whole run on its own connection.
//
// Stop, progress and memo lines go through the feedback object of core/; the
// run is a task for the window's worker (TTrabalhador).

#include "data/DBanco.h"
#include "core/Constantes.h"

#include <QList>
#include <QString>

class TAcompanhamento;
class TBEstacao;
class TDBanco;

// Series kinds in the order they are checked.
struct TSerieChecagem {
    QString nome;          // "Cotas"
    TTipoRegistro tipo;    // tregCotas
};
const QList<TSerieChecagem> &SeriesChecagem();

// Requirement of a kind for a station.
enum class TExigencia { NaoChecar, Mensagem, Checar };
struct TResultadoExigencia {
    TExigencia exigencia;
    QString mensagem;      // for TExigencia::Mensagem
};
// An instrument is in operation when its flag is 1, or its period started and
// has no end.
bool EmOperacao(const TBEstacao &estacao, int instrumento);
TResultadoExigencia ExigenciaSerie(const TBEstacao &estacao, TTipoRegistro tipo);

// Memo lines.
QString LinhaChecando(const QString &serie, int codigo);
QString LinhaIncompativel(const QString &legenda, const QString &mensagem);
QString LinhaErroLeitura(const QString &serie, const QString &mensagem);
inline const QString LINHA_ABORTADA = QStringLiteral("Checagem abortada.");
inline const QString LINHA_FIM = QStringLiteral("Fim da checagem.");
inline const QString MENSAGEM_SEM_FILTRO = QStringLiteral("Informe uma Bacia, Sub-Bacia ou Estacão.");

// The three filters as typed; NULO_INT where empty after Validar.
struct TFiltroChecagem {
    QString bacia, subBacia, estacao;
    int baciaCodigo = NULO_INT, subBaciaCodigo = NULO_INT, estacaoCodigo = NULO_INT;

    bool Vazio() const;
    // Checks each filter against its item (90010, 90020, 90180) and reads its
    // value; raises EBDadoInvalido with the item's message.
    void Validar();
};

// The RegistroIDs of the stations the filter chooses (not temporary, not
// removed, of every area), by basin, sub-basin and area. Values are bound.
QList<double> EstacoesChecagem(TDBanco &banco, const TFiltroChecagem &filtro);

// Checks every series kind of every chosen station on the connection. Every
// record whose compatibility check gives a message gets a line, whatever the
// setting NaoSalvaIncompativeis says. Progress counts the stations; a stop
// asked of the feedback object is honoured between records. False when it
// stopped on request.
bool ChecarSeries(TDBanco &banco, const QList<double> &estacoes, TAcompanhamento &acompanhamento);

// The whole run, as a task of a worker: opens its own connection from the
// settings the caller took on its thread, chooses the stations, runs the loop
// and writes the last line ("Fim da checagem." or "Checagem abortada.") and an
// empty one. A failure becomes an "ERRO: " line; nothing is raised.
void ExecutarChecagem(const TConfiguracaoBanco &configuracao, const TFiltroChecagem &filtro,
                      TAcompanhamento &acompanhamento);
