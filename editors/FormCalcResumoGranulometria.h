#pragma once
// The grain-size summary (explorer function 13): the analyses of one
// station's grain-size series side by side, three rows per analysis, with
// the station of the current series; copied as text and printed as a grid
// report. The rows and the text live in editors/logic/ResumoGranulometria.h.

#include "shell/FormNaoPermanente.h"
#include "editors/logic/TextoCopia.h"
#include "shell/logic/SelecaoSeries.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormCalcResumoGranulometria : public TFormNaoPermanente {
    Q_OBJECT
public:
    explicit TFormCalcResumoGranulometria(QWidget *parent = nullptr);

    QGroupBox *gbSeries;
    QComboBox *cbSerie;
    QPushButton *btnEscolherSeries;
    QLabel *lblEstacaoNome, *lblEstacaoCodigo, *lblEstacaoRio, *lblEstacaoMunicipio, *lblEstacaoUF,
        *lblEstacaoResponsavel, *lblEstacaoOperadora, *lblEstacaoAreaDrenagem;
    QLineEdit *edtEstacaoNome, *edtEstacaoCodigo, *edtEstacaoRio, *edtEstacaoMunicipio, *edtEstacaoUF,
        *edtEstacaoResponsavel, *edtEstacaoOperadora, *edtEstacaoAreaDrenagem;
    QTableWidget *tsgResumo;
    QAction *acEscolherSeries, *acAbrirEstacao;

    // Replaces the chosen series (the combo refilled, the first one shown).
    void DefinirSeries(const TVetorSerieInfo &series);
    const TVetorSerieInfo &Series() const { return m_series; }
    // Shows the series at the combo's index (none when out of range).
    void MostrarSerie(int indice);
    void mmiEscolherSeriesClick();
    void mmiAbrirEstacaoClick();

    void Configurar() override;
    void AtualizarComandos() override;
    QString TextoDados() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QList<TCampoTexto> CamposEstacao() const;

private:
    TVetorSerieInfo m_series;
    int m_atual = -1;
};
