#pragma once
// The station series check without its dialog: the series kinds in their
// order, what each station type requires of its instruments for each kind,
// the memo lines, the station filters, the stations they choose, the work
// loop, and the worker thread that runs it on its own connection.
//
// Stop and memo lines go through TRetornoChecagem, the one interface the loop
// knows; the thread implements it with its interruption flag and a queued
// signal. It is the place to move onto the feedback object of core/ for long
// work.

#include "data/DBanco.h"
#include "core/Constantes.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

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

// What the loop reports to and asks of whoever runs it.
class TRetornoChecagem {
public:
    virtual ~TRetornoChecagem() = default;
    virtual bool PararSolicitado() const = 0;
    virtual void Linha(const QString &texto) = 0;
};

// Checks every series kind of every chosen station on the connection. Every
// record whose compatibility check gives a message gets a line, whatever the
// setting NaoSalvaIncompativeis says. False when it stopped on request.
bool ChecarSeries(TDBanco &banco, const QList<double> &estacoes, TRetornoChecagem &retorno);

// The worker: opens its own connection, chooses the stations, runs the loop,
// and writes the last line. Lines and the start and end go out as signals
// (queued to the dialog's thread). Stop with requestInterruption(); whoever
// starts it waits for it.
class TChecarThread : public QThread, private TRetornoChecagem {
    Q_OBJECT
public:
    explicit TChecarThread(const TFiltroChecagem &filtro, QObject *parent = nullptr);
    ~TChecarThread() override;

signals:
    void Iniciou();
    void NovaLinha(const QString &texto);
    void Terminou();

protected:
    void run() override;

private:
    bool PararSolicitado() const override;
    void Linha(const QString &texto) override;

    TFiltroChecagem m_filtro;
    TConfiguracaoBanco m_configuracao;  // taken on the thread that creates the worker
};
