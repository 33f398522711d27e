#pragma once
// The interchange export dialog: the file to write, Exportar / Parar /
// Fechar, and the status group (kind, counter, memo) that appears on the first
// run. The run itself is the export routine on the dialog's worker frame.

#include "interchange/FormQuadroTrabalho.h"

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormExportar : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    TFormExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo, QWidget *dono = nullptr);
    ~TFormExportar() override;

    // The save dialog (tests replace it): the chosen path, empty when cancelled.
    using TEscolherArquivo = std::function<QString(QWidget *dono)>;
    TEscolherArquivo EscolherArquivo;

    void HabilitarControles(bool habilitado) override;

    void Exportar();

    QLineEdit *edtCaminhoArq;
    QPushButton *btnCaminhoArq, *btnExportar;

private:
    void PintarCaminho(bool habilitado);

    TVetorPersistenteID m_ids;
    TTipoRegistro m_tipo;
};

// Opens the export dialog modally for the records of the kind and frees it.
void AbrirExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo);
