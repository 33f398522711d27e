#pragma once
// The agency text import dialog: the file to import, Importar / Parar /
// Fechar, and the status group (kind, counter, memo). A run converts the file
// into an intermediate database in a temporary folder of the dialog's own
// (under the wait window TFormProcPelvorin) and imports it, both on the
// dialog's worker frame. The intermediate database is replaced at each run and
// removed with the dialog.

#include "interchange/FormQuadroTrabalho.h"
#include "interchange/logic/PastaIntermediaria.h"
#include "interchange/logic/ImportacaoTexto.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFormProcPelvorin;

inline const QString FILTROS_IMPORTAR_TEXTO =
    QStringLiteral("Tipo de Arquivo (*.txt *.dat);;Arquivos texto (*.txt);;Arquivos de dados (*.dat)");
inline const QString PERGUNTA_ERROS_GRANULOMETRIA =
    QStringLiteral("Existem erros nos dados da Granulometria.\n\rDeseja salvar em arquivo?");
inline const QString ARQUIVO_ERROS_GRANULOMETRIA = QStringLiteral("ErrosGranulometria.txt");

class TFormImportarTexto : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    explicit TFormImportarTexto(const QString &modo = QStringLiteral(".txt"), QWidget *dono = nullptr);
    ~TFormImportarTexto() override;

    // The dialogs (tests replace them): the open dialog (empty when
    // cancelled), the Yes/No question (true for Yes) and the save dialog of the
    // grain-size lines (empty when cancelled).
    std::function<QString(QWidget *dono)> EscolherArquivo;
    std::function<bool(QWidget *dono, const QString &pergunta)> Perguntar;
    std::function<QString(QWidget *dono)> EscolherArquivoErros;

    void HabilitarControles(bool habilitado) override;

    void Importar();
    // The grain-size lines the converter could not place: the question, then
    // on Yes the save dialog and the file.
    void SalvarErrosGranulometria(const QStringList &linhas);
    const QString &Modo() const { return m_modo; }
    // The intermediate database of this dialog ("pelvorin.db" in its own folder).
    QString Intermediario() const;

    QLineEdit *edtCaminhoArq;
    QPushButton *btnCaminhoArq, *btnImportar;
    QCheckBox *chkBruto, *chkRepetido;  // never shown: both off
    TFormProcPelvorin *frmProc;

private:
    void PintarCaminho(bool habilitado);

    QString m_modo;
    TPastaIntermediaria m_pasta;
    // The conversion's feedback: its signals come from the worker, queued.
    TAcompanhamentoConversao m_conversao;
    QString m_falha;
};

// Opens the agency text import dialog modally and frees it.
void AbrirImportarTexto(const QString &modo);
