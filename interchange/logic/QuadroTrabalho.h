#pragma once
// The frame of every import and export dialog's worker: the dialog hands it a
// work routine; the frame disables the dialog's input controls, runs the
// routine on the one owned worker of core/ (TTrabalhador, with its feedback
// object) and its own database connection, and shows what the routine reports
// (kind name, "3 de 120" counter, memo lines) on the dialog's interface. The
// reports wait in one queue of the frame, in the order they were made, and
// reach the dialog in batches: one queued call takes whatever is waiting (up
// to a batch's worth, the rest in the next call), so a worker that writes
// thousands of memo lines posts a handful of calls, and the dialog's thread
// serves its other events between them. When the routine ends, however it ends, the frame
// re-enables the controls and writes the final line ("Fim da exportação." or
// "Exportação abortada." and so on): aborted only when the stop stopped
// something, not when it came after the routine had its work kept (the
// feedback marked Concluido), which the memo says before the usual end. A
// failure that escapes the routine is written first as "ERRO: " + its
// message + ".".
//
// Stop sets the feedback object's flag; the routine tests it (PararPedido).
// Close (PararEAguardar) sets the flag and waits for the end as the worker
// does (TTrabalhador::PararEAguardar), so the last lines still arrive; it never
// blocks the GUI thread on the worker.

#include "core/Acompanhamento.h"
#include "core/Trabalhador.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// What a dialog shows of its worker (called on the dialog's thread).
class TInterfaceTrabalho {
public:
    virtual ~TInterfaceTrabalho() = default;
    // The input controls take the state; the Stop button the opposite.
    virtual void HabilitarControles(bool habilitado) = 0;
    // Name of the record kind being processed.
    virtual void MostrarTipoRegistro(const QString &nome) = 0;
    // "Feitos de Total".
    virtual void MostrarContador(const QString &texto) = 0;
    // A new line at the end of the memo.
    virtual void MostrarMensagem(const QString &linha) = 0;
    // New lines at the end of the memo, in order (a batch of the worker's).
    virtual void MostrarMensagens(const QStringList &linhas)
    {
        for (const QString &linha : linhas)
            MostrarMensagem(linha);
    }
};

// The variant of one dialog: its final lines and whether the worker opens a
// connection to the current database.
struct TOpcoesTrabalho {
    QString LinhaFim = QStringLiteral("Fim da importação.");
    QString LinhaAbortada = QStringLiteral("Importação abortada.");
    // Before LinhaFim, when Stop was asked once the routine had its work
    // kept whole (the feedback marked Concluido): nothing was stopped.
    QString LinhaParadaTardia =
        QStringLiteral("Parar foi pedido depois que tudo estava gravado: a importação foi concluída.");
    // One empty memo line after the final line (the export).
    bool LinhaVaziaFinal = false;
    // The routine runs with a connection of its own to the current database
    // (TDConexaoDaThread with the settings of the application-wide one).
    bool ConexaoPropria = true;

    static TOpcoesTrabalho Importacao() { return {}; }
    static TOpcoesTrabalho Exportacao()
    {
        TOpcoesTrabalho o;
        o.LinhaFim = QStringLiteral("Fim da exportação.");
        o.LinhaAbortada = QStringLiteral("Exportação abortada.");
        o.LinhaParadaTardia =
            QStringLiteral("Parar foi pedido depois que tudo estava gravado: a exportação foi concluída.");
        o.LinhaVaziaFinal = true;
        return o;
    }
};

// "3 de 120".
QString TextoContador(int feitos, int total);
// The counter of a run that ends on a kind with no records and counted none
// before it.
inline const QString CONTADOR_NENHUM = QStringLiteral("nenhum");
// The memo line that closes a kind: "1 registro de Cotas importado.",
// "2 registros de Cotas importados." (participio in the singular).
QString LinhaRegistrosTipo(int quantos, const QString &tipo, const QString &participio);

class TQuadroTrabalho : public QObject {
    Q_OBJECT
public:
    // The routine runs on the worker thread; it reports only through the
    // worker's feedback object: memo lines, progress ("3 de 120"), the record
    // kind's name as the caption, and the stop.
    using TRotina = std::function<void(TAcompanhamento &relator)>;

    TQuadroTrabalho(TInterfaceTrabalho &janela, TOpcoesTrabalho opcoes, QObject *dono = nullptr);
    ~TQuadroTrabalho() override;

    // Start: disables the controls and runs the routine. Ignored while a run is
    // going on (Start is disabled then).
    void Iniciar(TRotina rotina);
    // Stop: asks the routine to stop; returns at once.
    void Parar();
    // Close: stops the run and returns once its final line was written (at
    // once when idle). The events of the GUI thread are served meanwhile.
    void PararEAguardar();
    bool Rodando() const { return m_rodando; }

    TAcompanhamento &Acompanhamento() { return m_trabalhador.Acompanhamento(); }

signals:
    // After the final line of a run.
    void Terminou();

private:
    // A report of the worker as it was made.
    struct TRelato {
        enum class TTipo { Linha, Progresso, Legenda } Tipo = TTipo::Linha;
        QString Texto;
        int Posicao = 0;
        int Maximo = 0;
    };
    // From any thread: the report joins the queue; the first one of a batch
    // posts the call that delivers it.
    void Receber(TRelato relato);
    // On the dialog's thread: one batch of the waiting reports (all of them
    // when `tudo`), in order.
    void Entregar(bool tudo = false);
    void MostrarProgresso(int posicao, int maximo);
    void MostrarLegenda(const QString &nome);
    void Finalizar();

    TInterfaceTrabalho &m_janela;
    TOpcoesTrabalho m_opcoes;
    TTrabalhador m_trabalhador;
    bool m_rodando = false;
    QString m_ultimoContador;  // as last shown in this run
    bool m_contou = false;     // this run has shown a count of something
    bool m_semTipo = false;    // the run's present step has no kind of record
    QString m_tipoAtual;       // the last kind shown in this run
    QString m_tipoContado;     // the last kind that had records, and its count
    QString m_contadorContado;
    QMutex m_mutexRelatos;
    std::deque<TRelato> m_relatos;  // waiting for the dialog's thread
    bool m_entregaPostada = false;  // a call of Entregar is on its way
};
