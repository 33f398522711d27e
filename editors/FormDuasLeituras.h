#pragma once
// Base of the two-reading editors (rainfall and stage read twice a day): the
// month with its arrows, the two hours, the origin, the 31 days with two
// readings and their statuses ("edt<P>1NN", "cb<P>1StatusNN", "edt<P>2NN",
// "cb<P>2StatusNN") and the day's derived value ("edt<P><D>NN", read-only),
// the statistics box, the bulk status change and the chart tab. The rules
// live in editors/logic/DuasLeituras.h.

#include "editors/FormMedicao.h"
#include "editors/logic/DuasLeituras.h"
#include "editors/logic/RepDuasLeituras.h"

class QChartView;
class QComboBox;
class QGroupBox;
class QToolButton;
class TEditMascara;

// The names and texts of a two-reading kind.
struct TConfigDuasLeituras {
    QString aba;             // "Chuvas 2 Leituras"
    QString prefixo;         // "Chuva": edtChuva101, cbChuva1Status01
    QString derivado;        // "Total": edtChuvaTotal01
    QString nomeGrupo;       // "gbChuvas"
    QString tituloGrupo;     // "Chuvas (mm)"
    QString tituloDerivado;  // "Total"
    QString nomeOrigem;      // "TipoMedicaoChuvas": lblTipoMedicaoChuvas, cbTipoMedicaoChuvas
    int dadoOrigem = 0;
    QString tituloEixo;      // "Chuva (mm)"
    TFormaDuasLeituras forma = TFormaDuasLeituras::Chuvas;
    QList<TMarcaStatus> marcas;
    QList<TOpcaoStatus> opcoes;
};

class TFormDuasLeituras : public TFormMedicao {
    Q_OBJECT
public:
    TFormDuasLeituras(const TConfigDuasLeituras &config, std::unique_ptr<TBRegistro> registro,
                      QWidget *parent = nullptr);

    QLabel *lblData, *lblHora1, *lblHora2, *lblOrigem;
    TEditMascara *meData, *meHora1, *meHora2;
    QToolButton *bbtnDataInc, *bbtnDataDec;
    QComboBox *cbOrigem;
    QGroupBox *gbValores, *gbEstat, *gbAlterarStatus;
    QLabel *lblStatus;
    QLabel *lblMaxima, *lblMedia, *lblMinima, *lblTotal, *lblNumDiasDeChuva, *lblDiaMaxima, *lblDiaMinima;
    QLineEdit *edtMaxima, *edtDiaMaxima, *edtMedia, *edtMinima, *edtDiaMinima, *edtTotal, *edtNumDiasDeChuva;
    QComboBox *cbMaximaStatus, *cbMediaStatus, *cbMinimaStatus, *cbTotalStatus, *cbNumDiasDeChuvaStatus;
    QList<QRadioButton *> rbStatus;
    QPushButton *btAlterarStatus;
    QWidget *tshGrafico;
    QChartView *chtGrafico;
    QAction *acLimparEstat, *acRecalcEstat;
    bool GraficoCopiado = false;

    const TConfigDuasLeituras &ConfigLeituras() const { return m_config; }
    // Reading 1 or 2 of a day, its combo, and the derived edit, found by name.
    QLineEdit *EdicaoLeitura(int leitura, int dia) const;
    QComboBox *ComboLeitura(int leitura, int dia) const;
    QLineEdit *EdicaoDerivada(int dia) const;
    // What the report prints: the boxes as shown and the chart drawn again
    // (GraficoCopiado).
    TDadosRelDuasLeituras DadosRelatorioLeituras();

    int LerStatus(QLineEdit *edicao, QComboBox *combo) const;
    void MostrarStatus(QComboBox *combo, int codigo);
    // The readings as typed, with their statuses.
    TLeiturasDuplas Leituras() const;
    // The month's fields as typed.
    TCamposDuasLeituras CamposDigitados() const;
    // The box as shown (the statuses by LerStatus).
    TCaixaEstatisticas Caixa() const;
    void MostrarCaixa(const TCaixaEstatisticas &caixa, bool comStatus);

    virtual void RecalcularEstatisticas() = 0;
    // The derived values of the 31 days from the readings on screen.
    virtual QStringList Derivados() = 0;
    // Recomputes the derived column and redraws the chart.
    void AtualizarDerivados();
    TModeloGrafico ModeloGrafico() const;
    void RedesenharGrafico();
    void HabilitarDias();
    // As the daily editors: the record of the month delta months away, the
    // month put back when there is none.
    void PassarMes(int delta);
    void btAlterarStatusClick();
    void mmiLimparEstatClick();

    void Configurar() override;
    void AtualizarComandos() override;
    void MostrarRegistro(const TBRegistro &registro) override;

protected:
    // The month, both hours and the origin after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The text copy's identification lines, as the window shows them.
    QList<TCampoTexto> IdentificacaoTexto() const;
    // Hours and month from the stored record, in the formats of their items.
    void MostrarChave(double data, double hora1, double hora2, int dadoData, int dadoHora1, int dadoHora2);

private:
    TConfigDuasLeituras m_config;
    QStringList m_derivados;
    TControlesEstatisticas m_caixa;
};
