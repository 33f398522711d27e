#pragma once
// Dialog shared by the batch tools filtered by basin, sub-basin and station
// (repeated-records check, climate readings to rainfall): filter edits and the
// run/stop/close buttons on the top row, the status group always shown with
// its memo and "Copiar". The work runs on the dialog's worker with its own
// connection; closing during a run stops it and waits for its end while
// events go on.

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAcompanhamento;
class TDBanco;
class TTrabalhador;

class TFormFerramentaFiltro : public QDialog {
    Q_OBJECT
public:
    ~TFormFerramentaFiltro() override;

    QLineEdit *edBacia = nullptr;
    QLineEdit *edSubBacia = nullptr;
    QLineEdit *edEstacao = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *btnFechar = nullptr;
    QGroupBox *gbStatus = nullptr;
    QPlainTextEdit *memMsg = nullptr;
    QPushButton *btnCopiar = nullptr;

    bool Rodando() const;

public slots:
    void btnPararClick();
    void btnCopiarClick();
    void edEstacaoExit();

protected:
    // Runs on the worker, on its own connection, with the filters read.
    using TTarefa = std::function<void(TDBanco &banco, TAcompanhamento &acompanhamento, int bacia,
                                       int subBacia, int estacao)>;
    struct TTextos {
        QString Nome;           // object name of the dialog
        QString Titulo;         // window title
        QString Botao;          // caption of the run button
        QString NomeBotao;      // object name of the run button
        QString Status;         // title of the status group
        QString Abortada;       // memo line after an error
    };

    TFormFerramentaFiltro(QWidget *dono, const TTextos &textos, TTarefa tarefa);

    // The run button's action: reads the filters and starts the worker.
    void Executar();

    void reject() override;
    void closeEvent(QCloseEvent *evento) override;

    QPushButton *btnExecutar = nullptr;

private:
    void Habilitar(bool parado);

    TTrabalhador *m_trabalhador = nullptr;
    TTarefa m_tarefa;
    QString m_abortada;
};
