#pragma once
// "Tipo de Dados": the modal dialog in which the Excel export's user picks
// Horário, Diário or Mensal. It is prepared by the folder's kind (only the
// modes the kind's records can give are offered) and refuses OK without a
// choice ("Marque uma das opções."). Escape closes it without a choice.

#include "excel/logic/ComandoExportacaoExcel.h"

#include <QDialog>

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

    QGroupBox *gbTipo;
    QRadioButton *RbHoraria, *rbDiario, *rbMensal;
    QPushButton *btConfirmar;

public slots:
    void btConfirmarClick();
};

namespace ExportarExcel {
// Shows the prepared dialog modally; the mode confirmed, none when it was
// closed without one.
std::optional<TModoExportacao> PedirTipoDados(const TOpcoesTipoDados &opcoes, QWidget *dono);
} // namespace ExportarExcel
