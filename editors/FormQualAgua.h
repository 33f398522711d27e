#pragma once
// The water-quality editor (record kind 17): the sampling data and the 147
// parameters in one grid, each value with its status mark, checked as its
// cell edit ends against the parameter's possible range and the normal
// range of the station's region. The rules live in editors/logic/QualAgua.h
// and editors/logic/ParametroQualAgua.h.

#include "editors/FormMedicao.h"
#include "editors/logic/QualAgua.h"
#include "editors/logic/RepQualAgua.h"

#include <QIcon>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TEditMascara;

class TFormQualAgua : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormQualAgua(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    // Grid columns.
    enum { colNumero = 0, colParametro = 1, colValor = 2, colStatus = 3 };

    QLabel *lblData, *lblHora, *lblNumMedicao, *lblPosHorizColeta, *lblPosVertColeta, *lblChoveu, *lblProfundidade,
        *lblStatus;
    TEditMascara *meData, *meHora;
    QLineEdit *edtNumMedicao, *edtProfundidade;
    QGroupBox *gbColeta, *gbParametros;
    QComboBox *cbPosHorizColeta, *cbPosVertColeta, *cbChoveu;
    QTableWidget *tsgParametros;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    // The cells of row n (1 to 147).
    QString Valor(int linha) const;
    int Status(int linha) const;
    void DefinirValor(int linha, const QString &texto);
    void DefinirStatus(int linha, int codigo);
    // The check of row n as its value edit ends.
    void tsgParametrosEndCellEdit(int linha);
    // The picture of a mark (codes 2 to 5); a null icon for the others.
    static QIcon ImagemStatus(int codigo);

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // What the report prints: the boxes and the parameter rows holding a
    // value or a mark, as shown.
    TDadosRelQualAgua DadosRelatorioQualAgua() const;

protected:
    // The date, the hour and the measurement number after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    TCamposQualAgua Campos() const;
    bool m_checando = false;
};
