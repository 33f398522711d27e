#pragma once
// "Tipo de Dados": the modal dialog in which the Excel export's user picks
// Horário, Diário or Mensal. It is prepared by the folder's kind (only the
// modes the kind's records can give are offered) and refuses OK without a
// choice ("Marque uma das opções."). Escape closes it without a choice.
// The export's save dialog, asked once a mode is confirmed, is the dialog's
// too, so that a test answers it on the dialog a command shows.

#include "excel/logic/ComandoExportacaoExcel.h"

#include <QDialog>

#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TTipoDados : public QDialog {
    Q_OBJECT
public:
    explicit TTipoDados(QWidget *dono = nullptr);

    // Enables the options and ticks the one the kind imposes.
    void Preparar(const ExportarExcel::TOpcoesTipoDados &opcoes);
    // The mode ticked; none before a choice.
    std::optional<ExportarExcel::TModoExportacao> Modo() const;
    // Prepares the dialog and shows it modally: the mode confirmed, none when
    // it was closed without one.
    std::optional<ExportarExcel::TModoExportacao> Pedir(const ExportarExcel::TOpcoesTipoDados &opcoes);

    // The export's save dialog ("Salvar Como", "NovoArquivo.xlsx", "Arquivos
    // Excel (*.xlsx)"), set to the real one here: the file chosen, empty when
    // cancelled. Tests replace it.
    std::function<QString(QWidget *dono)> EscolherArquivo;

    QGroupBox *gbTipo;
    QRadioButton *RbHoraria, *rbDiario, *rbMensal;
    QPushButton *btConfirmar;

public slots:
    void btConfirmarClick();
};
