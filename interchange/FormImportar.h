#pragma once
// The interchange import dialog: the list of files to import (it only grows),
// the three options, Importar / Parar / Fechar, and the status group (kind,
// counter, memo) that appears on the first run. The run itself is the
// interchange import routine on the dialog's worker frame.

#include "interchange/logic/QuadroTrabalho.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFormImportar : public QDialog, public TInterfaceTrabalho {
    Q_OBJECT
public:
    explicit TFormImportar(const QString &modo = QStringLiteral(".mdb"), QWidget *dono = nullptr);
    ~TFormImportar() override;

    // The open dialog (tests replace it): the chosen paths in the dialog's
    // order, none when cancelled.
    using TEscolherArquivos = std::function<QStringList(QWidget *dono)>;
    static TEscolherArquivos EscolherArquivos;

    void HabilitarControles(bool habilitado) override;
    void MostrarTipoRegistro(const QString &nome) override;
    void MostrarContador(const QString &texto) override;
    void MostrarMensagem(const QString &linha) override;

    // "...": appends the chosen files to the list.
    void AcrescentarArquivos();
    void Importar();
    void Parar();
    bool Rodando() const { return m_quadro.Rodando(); }
    TQuadroTrabalho &Quadro() { return m_quadro; }
    QStringList Arquivos() const;
    const QString &Modo() const { return m_modo; }

    QGroupBox *gbArquivo, *gbStatus;
    QListWidget *lstArquivos;
    QCheckBox *chkBruto, *chkRepetido, *chkGravarLocal;
    QPushButton *btnCaminhoArq, *btnImportar, *btnParar, *btnFechar;
    QLabel *lblTipoRegistro, *lblNumRegistro;
    QPlainTextEdit *memMsg;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void MostrarStatus();
    void PintarLista(bool habilitado);

    QString m_modo;
    TQuadroTrabalho m_quadro;
};

// Opens the interchange import dialog modally and frees it.
void AbrirImportar(const QString &modo);
