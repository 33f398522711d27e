#pragma once
// The interchange import dialog: the list of files to import (it only grows),
// the three options, Importar / Parar / Fechar, and the status group (kind,
// counter, memo) that appears on the first run. The run itself is the
// interchange import routine on the dialog's worker frame.

#include "interchange/FormQuadroTrabalho.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFormImportar : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    explicit TFormImportar(const QString &modo = QStringLiteral(".mdb"), QWidget *dono = nullptr);
    ~TFormImportar() override;

    // The open dialog (tests replace it): the chosen paths in the dialog's
    // order, none when cancelled.
    using TEscolherArquivos = std::function<QStringList(QWidget *dono)>;
    TEscolherArquivos EscolherArquivos;
    // Given to each run's working copies of Access files
    // (TImportarThread::AoCopiarAccess); empty in the program.
    std::function<void(const QString &copia)> AoCopiarAccess;

    void HabilitarControles(bool habilitado) override;

    // "...": appends the chosen files to the list.
    void AcrescentarArquivos();
    void Importar();
    QStringList Arquivos() const;
    const QString &Modo() const { return m_modo; }

    QListWidget *lstArquivos;
    QCheckBox *chkBruto, *chkRepetido, *chkGravarLocal;
    QPushButton *btnCaminhoArq, *btnImportar;

private:
    void PintarLista(bool habilitado);

    QString m_modo;
};

// Opens the interchange import dialog modally and frees it.
void AbrirImportar(const QString &modo);
