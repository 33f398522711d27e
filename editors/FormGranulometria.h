#pragma once
// The grain-size analysis editor (record kind 22): the sampling survey and,
// for bed, bedload and suspended material, the percents finer than nine
// sieves with the derived cells (sediment types, shares between diameters,
// characteristic diameters) recomputed when a percent of that block is
// edited, and the bedload discharge. Everything is saved as shown. The
// rules live in editors/logic/Granulometria.h and calc/Granulometria.h.

#include "editors/FormMedicao.h"
#include "editors/logic/Granulometria.h"
#include "editors/logic/RepGranulometria.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class TEditMascara;

class TFormGranulometria : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormGranulometria(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblHoraInicial, *lblHoraFinal;
    TEditMascara *meData, *meHoraInicial, *meHoraFinal;
    QGroupBox *gbLevantamento, *gbMatArraste;
    QLineEdit *edtCota, *edtLargura, *edtTipoColeta, *edtTipoEquip, *edtProfTotal, *edtOrdemColeta,
        *edtDistPTOInicial;
    QComboBox *cbTipoAmostra, *cbChuvaUlt48;
    QTabWidget *pgcGran;
    // The bedload fields in the items' order (edtVazao ... edtArraste).
    QList<QLineEdit *> edtArrasteCampos;
    QLineEdit *edtArraste;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    // Grid g (0 percents, 1 types, 2 between, 3 diameters) of block b (0 bed, 1 bedload, 2 suspended).
    QTableWidget *Grade(int bloco, int grade) const { return m_grades[bloco][grade]; }
    // Column 2 of the block's four grids, in the record's order (31 texts).
    QStringList ValoresBloco(int bloco) const;
    void CalcularGranulometria(int bloco);
    void CalcularArraste();

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // What the report prints, as the window shows it.
    TDadosRelGranulometria DadosRelatorioGranulometria() const;

protected:
    // The date and the hours; this editor shows no level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    TCamposGranulometria CamposJanela() const;
    QList<TCampoTexto> Levantamento() const;
    QTableWidget *m_grades[3][4] = {};
    QList<QLabel *> m_rotulosLevantamento;
    QList<QWidget *> m_controlesLevantamento;
    bool m_calculando = false;
};
