#pragma once
// The interchange export dialog: the file to write, Exportar / Parar /
// Fechar, and the status group (kind, counter, memo) that appears on the first
// run. The run itself is the export routine on the dialog's worker frame.

#include "interchange/logic/QuadroTrabalho.h"

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormExportar : public QDialog, public TInterfaceTrabalho {
    Q_OBJECT
public:
    TFormExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo, QWidget *dono = nullptr);
    ~TFormExportar() override;

    // The save dialog (tests replace it): the chosen path, empty when cancelled.
    using TEscolherArquivo = std::function<QString(QWidget *dono)>;
    static TEscolherArquivo EscolherArquivo;

    void HabilitarControles(bool habilitado) override;
    void MostrarTipoRegistro(const QString &nome) override;
    void MostrarContador(const QString &texto) override;
    void MostrarMensagem(const QString &linha) override;

    void Exportar();
    void Parar();
    bool Rodando() const { return m_quadro.Rodando(); }
    TQuadroTrabalho &Quadro() { return m_quadro; }

    QGroupBox *gbArquivo, *gbStatus;
    QLineEdit *edtCaminhoArq;
    QPushButton *btnCaminhoArq, *btnExportar, *btnParar, *btnFechar;
    QLabel *lblTipoRegistro, *lblNumRegistro;
    QPlainTextEdit *memMsg;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void MostrarStatus();
    void PintarCaminho(bool habilitado);

    TVetorPersistenteID m_ids;
    TTipoRegistro m_tipo;
    TQuadroTrabalho m_quadro;
};

// Opens the export dialog modally for the records of the kind and frees it.
void AbrirExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo);
