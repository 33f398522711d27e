#pragma once
// The window of the explorer's statistics and status updates, and the routines
// the explorer calls for its three commands.
//
// The records are reworked on the window's worker (TTrabalhador), which opens
// its own connection from the settings of the application-wide one captured
// here, and reports through its feedback object: the bar follows the records
// done, each "ERRO: " line and the last line go to the window's message list.
// "Parar" asks the loop to stop before the next record. When the run ends without failures the window closes by
// itself; otherwise it stays up with its lines until the user closes it.
//
// For the explorer:
//   "Atualizar Estatísticas da Consulta": AtualizarEstatisticasConsulta(this,
//       tipo, IdentificadoresDoModelo(modelo, colunaRegistroID), total of the
//       query) and then open the list again;
//   "Atualizar Estatísticas dos Selecionados": the same with the selected
//       identifiers;
//   "Atualizar Status dos Selecionados": AtualizarStatusSelecionados(this,
//       tipo, identificadores, the fingerprints the list kept of them) (the
//       list is not opened again: it takes those of what was stored).

#include "shell/logic/AtualizacaoEstatisticas.h"

#include <QDialog>

class QAbstractItemModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TTrabalhador;

class TFormAtualizaEstatistica : public QDialog {
    Q_OBJECT
public:
    explicit TFormAtualizaEstatistica(QWidget *dono = nullptr);
    ~TFormAtualizaEstatistica() override;

    // Runs the operation over the records of the kind and returns when the run
    // is over and the window closed. Shows the window modally.
    TResumoExecucao Executar(int tipo, const TVetorPersistenteID &ids, const TExecucaoRegistros::TOperacao &operacao,
                             const TTextosExecucao &textos);

    // True once "Parar" was pressed.
    bool Parado() const;
    bool Rodando() const { return m_rodando; }
    TTrabalhador &Trabalhador() { return *m_trabalhador; }
    // Close at the end even when there were failures.
    bool FecharAoTerminar = false;
    // Access to the records, called on the worker thread; default: the storage
    // object of the kind on the worker's connection.
    TExecucaoRegistros::TFabrica CriarAcesso;
    // What the list kept of the records (TExecucaoRegistros::VersoesLista).
    TVersoesLista VersoesLista;

    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QListWidget *Mensagens = nullptr;
    QPushButton *btnParar = nullptr;

public slots:
    void btnPararClick();

protected:
    void reject() override;

private:
    void Terminou();

    TTrabalhador *m_trabalhador = nullptr;
    bool m_rodando = false;
    TResumoExecucao m_resumo;
};

// Recomputes the summary figures of the records of the kind (those whose
// statuses allow it) and saves them. Nothing happens for a kind without
// recomputation or an empty list; a user who may not change records gets the
// refusal in a warning box.
// The run ends with a box telling how many records were updated, of how many.
TResumoExecucao AtualizarEstatisticasRegistros(QWidget *dono, int tipo, const TVetorPersistenteID &ids);
// The same over the listed rows of a query, after the user agreed to the
// question that names them and the records of the whole query (totalConsulta,
// -1 when not counted).
TResumoExecucao AtualizarEstatisticasConsulta(QWidget *dono, int tipo, const TVetorPersistenteID &ids,
                                              qint64 totalConsulta);

// Asks for the status to replace and the new one (TFrmAtualizaStatusSelecionado)
// and replaces it in the records of the kind, saving those that changed. False
// when nothing was run (other kind, no identifier, refused right, or the choice
// was given up). versoesLista: what the list kept of the records when it read
// them; a record changed since, or without the fingerprint the list demands,
// is not saved (its "ERRO: " line says so).
bool AtualizarStatusSelecionados(QWidget *dono, int tipo, const TVetorPersistenteID &ids,
                                 TResumoExecucao *resumo = nullptr, const TVersoesLista &versoesLista = {});

// The identifiers of a list, read as reals from one column (the raw value of
// the edit role), in row order; rows whose value is not a number are left out.
TVetorPersistenteID IdentificadoresDoModelo(const QAbstractItemModel &modelo, int coluna);
