#pragma once
// The window part shared by the interchange dialogs that run on a worker
// frame (import, agency text import, export): the column of the run button
// with Parar / Fechar beside the file group, the status group (kind, counter,
// memo) that appears on the first run and keeps the grown window on the
// screen, and the stop-and-wait on close. The dialog builds its file group,
// then calls Montar; it stops the frame in its own destructor.

#include "interchange/logic/QuadroTrabalho.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormQuadroTrabalho : public QDialog, public TInterfaceTrabalho {
    Q_OBJECT
public:
    void MostrarTipoRegistro(const QString &nome) override;
    void MostrarContador(const QString &texto) override;
    void MostrarMensagem(const QString &linha) override;
    void MostrarMensagens(const QStringList &linhas) override;

    void Parar();
    bool Rodando() const { return m_quadro.Rodando(); }
    TQuadroTrabalho &Quadro() { return m_quadro; }

    QGroupBox *gbArquivo = nullptr, *gbStatus = nullptr;
    QPushButton *btnParar = nullptr, *btnFechar = nullptr;
    QLabel *lblTipoRegistro = nullptr, *lblNumRegistro = nullptr;
    QPlainTextEdit *memMsg = nullptr;

protected:
    struct TTextos {
        QString Botao;           // caption of the run button
        QString NomeBotao;       // its object name
        QString Status;          // title of the status group
        QString Acao;            // the label before the kind ("Importando:")
        int AlturaMemo = 180;    // minimum height of the memo
        bool MemoComFoco = true; // whether the memo takes the focus
    };

    TFormQuadroTrabalho(TOpcoesTrabalho opcoes, QWidget *dono);

    // After the file group: the buttons (the run button returned, default and
    // disabled), the hidden status group and the window's layout.
    QPushButton *Montar(QGroupBox *arquivo, const TTextos &textos);
    // Shows the status group on the first run.
    void MostrarStatus();
    // The background of the file input: the window's base colour when
    // enabled, its button colour when not.
    void PintarFundo(QWidget *entrada, bool habilitado);

    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    TQuadroTrabalho m_quadro;
};
