#pragma once
// The data-logger import dialog: the files to import (several may be
// chosen), the logger type with the layout its files must have, Importar /
// Parar / Fechar, and the status group (kind, counter, memo). A run converts
// the files into an intermediate database in a temporary folder of the
// dialog's own, writes the log beside the first file and imports the days,
// all on the dialog's worker frame (TImportacaoPCD). The intermediate
// database is replaced at each run and removed with the dialog.

#include "interchange/FormQuadroTrabalho.h"
#include "interchange/logic/PastaIntermediaria.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFormImportarTextoPCD : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    explicit TFormImportarTextoPCD(const QString &modo = QStringLiteral(".txt"), QWidget *dono = nullptr);
    ~TFormImportarTextoPCD() override;

    // The open dialog of several files (tests replace it; empty when
    // cancelled) and the clock that names the log.
    std::function<QStringList(QWidget *dono)> EscolherArquivos;
    std::function<QDateTime()> Agora;

    void HabilitarControles(bool habilitado) override;

    // "...": the files the open dialog gives.
    void EscolherArquivosClick();
    void Importar();

    const QString &Modo() const { return m_modo; }
    // The files the next run reads: those chosen in the dialog while the box
    // shows them, or those typed into the box (separated by ";").
    QStringList Arquivos() const;
    // The intermediate database of this dialog ("pcd.db" in its own folder).
    QString Intermediario() const;
    // The log of the last run (empty before the first).
    const QString &Log() const { return m_log; }

    QLabel *lblCaminhoArq, *lblTipoArquivo, *lblpadrao;
    QLineEdit *edtCaminhoArq;
    QPushButton *btnCaminhoArq, *btnImportar;
    QComboBox *CbxTipoArquivo;
    QListWidget *LstFormato;

private:
    void PintarCaminho(bool habilitado);
    void MostrarFormato(const QString &tipo);

    QString m_modo;
    QStringList m_arquivos;
    QString m_log;
    TPastaIntermediaria m_pasta;
};

// Opens the data-logger import dialog modally and frees it.
void AbrirImportarTextoPCD(const QString &modo);
