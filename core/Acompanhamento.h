#pragma once
// The feedback of one long operation, shared by the window that shows it and
// the worker that does the work.
//
// The window asks the work to stop (PedirParada, from any thread); the worker
// polls PararPedido (or VerificarParada, which raises EParadaPedida) between
// steps, and marks the run Concluido once nothing is left a stop could undo.
// The worker sets the progress (position and maximum) and writes the lines of
// the run's memo; each reaches the window as a signal, queued to the thread
// the object lives on. The values are also kept here, so whoever reads
// them after the run (or a test without an event loop) sees them too.
//
// Progress signals are thinned out: at most about 200 per run (and always the
// first and the last position), so a run of 100,000 records does not flood the
// window's event queue.

#include "core/Excecoes.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

// Raised by VerificarParada: the run was asked to stop. Whoever catches it
// undoes what the run left half done (a transaction is rolled back).
class EParadaPedida : public TExcecao {
public:
    EParadaPedida() : TExcecao(QStringLiteral("Operação interrompida pelo usuário.")) {}
};

class TAcompanhamento : public QObject {
    Q_OBJECT
public:
    explicit TAcompanhamento(QObject *dono = nullptr);

    // ---- Stop (any thread) ----
    void PedirParada();
    bool PararPedido() const { return m_parar.load(); }
    // Raises EParadaPedida once a stop was asked for.
    void VerificarParada() const;
    // The run's work is done and kept (the worker, past its last write): a
    // stop asked from now on, or asked too late to be honoured, stops
    // nothing, and whoever tells how the run ended says it ended whole.
    void MarcarConcluido() { m_concluido.store(true); }
    bool Concluido() const { return m_concluido.load(); }

    // ---- Progress (the worker) ----
    // A new maximum puts the position back to 0; the window hears of it with
    // the next position.
    void DefinirMaximo(int maximo);
    void DefinirPosicao(int posicao);
    void Avancar(int passo = 1);
    // The position out of a maximum in one call (the import and export loops
    // report so): a maximum other than the present one, or a position going
    // back, starts the count afresh.
    void DefinirProgresso(int posicao, int maximo);
    // Signals the present position unless the last progress signal carried it
    // already: for a run that ends short of its maximum.
    void AvisarPosicaoFinal();
    int Posicao() const { return m_posicao.load(); }
    int Maximo() const { return m_maximo.load(); }
    // What is being done now ("Contando registros..."): shown above the bar.
    void DefinirLegenda(const QString &legenda);
    QString Legenda() const;

    // ---- Memo (the worker) ----
    // The line as written, but for a failure's own text in it (a caller's
    // "ERRO: " + a caught message): SQLite's, Qt's, the server's and the
    // system's English said in Portuguese, once.
    void Escrever(const QString &linha);
    // "ERRO: " + texto and "AVISO: " + texto, the memo's failures and warnings.
    void EscreverErro(const QString &texto);
    void EscreverAviso(const QString &texto);
    // The line EscreverAviso writes, for a caller that built it whole:
    // "AVISO: " then the text, which is said in Portuguese as there (the line
    // itself is written when nothing in it is). A line without that start
    // is taken as the text.
    void EscreverLinhaAviso(QString linha);
    // The start of every warning line.
    static QLatin1StringView InicioAviso() { return QLatin1StringView("AVISO: "); }
    // The line EscreverErro writes for texto, for a caller that keeps it.
    static QString LinhaErro(const QString &texto);
    QStringList Linhas() const;
    // Holding the memo back: from ReterLinhas on, written lines wait here
    // (neither kept in Linhas nor signalled) until EntregarLinhas writes them,
    // in order, or DescartarLinhas drops them. Progress, the caption and the
    // stop pass at once. For a pass that may be thrown away and done again.
    void ReterLinhas();
    void EntregarLinhas();
    void DescartarLinhas();

    // Back to the start: no stop asked, no progress, no line. Only between runs.
    void Reiniciar();

signals:
    void Progresso(int posicao, int maximo);
    void LegendaMudou(const QString &legenda);
    void Linha(const QString &linha);
    void ParadaSolicitada();

private:
    void AvisarProgresso(int posicao);
    // The line as it is (already said in Portuguese).
    void EscreverPronta(const QString &linha);

    std::atomic_bool m_parar{false};
    std::atomic_bool m_concluido{false};
    std::atomic<int> m_posicao{0};
    std::atomic<int> m_maximo{0};
    std::atomic<int> m_ultimoAviso{-1};
    mutable QMutex m_mutex;
    QStringList m_linhas;
    QString m_legenda;
    bool m_retendo = false;
    QStringList m_retidas;
};
