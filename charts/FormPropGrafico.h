#pragma once
// Base of the chart properties dialogs: a working copy of the chart model it
// is given (settings and 100 descriptors with their points) edited on the
// pages "&Séries" (descriptors 1-50 on page 1, 51-100 on page 2), "&Geral",
// "&Legenda", "Eixo &X", "Eixo &Y" and "3&D"; OK and Aplicar validate the
// axis ranges and hand the edited copy to AoAplicar (the chart window assigns
// it and rebuilds its chart); Cancelar drops what was not applied. Kinds add
// the series chooser and parameters. The dialog knows no window.
//
// A kind's most derived constructor calls Preparar(), which builds the copy
// and fills the controls (the virtual steps of the kinds run there).

#include "charts/logic/PropGrafico.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QWidget;
class TEditMascara;

class TFormPropGrafico : public QDialog {
    Q_OBJECT
public:
    // A dialog of the chart code over a copy of `propriedades`.
    TFormPropGrafico(int codigo, const TUPropGrafico &propriedades, QWidget *dono = nullptr);
    ~TFormPropGrafico() override;

    // Builds the working copy and shows it (InicializarDialogo, MostrarControles).
    void Preparar();

    std::unique_ptr<TUPropGrafico> CopiaPropriedades;
    // What OK and Aplicar do with the validated copy.
    std::function<void(const TUPropGrafico &)> AoAplicar;
    TUSerieGrafico *SerieAtual1 = nullptr, *SerieAtual2 = nullptr;
    TUSerieGrafico *SerieAtual(int pagina) const;

    virtual void InicializarDialogo();
    virtual void FinalizarDialogo();
    // Stores the page's controls into `guardar` (when given), shows `mostrar`
    // (when given) and makes it the page's shown descriptor.
    virtual void TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar);
    // Validates and copies every control into the working copy; false after
    // showing the reason (the copy then unchanged).
    virtual bool LerControles();
    virtual void MostrarControles();
    // The series chooser of a page ("..."); nothing in the base.
    virtual void EscolherSeries(int pagina);

    void AtualizarListaSeries(int pagina);
    void CoresPadrao(int pagina);
    // Validates and hands the copy to AoAplicar; false when validation
    // failed (the dialog stays as it is, nothing applied).
    bool Aplicar();

    // Controls of one series page.
    struct TPaginaSerie {
        QWidget *pagina = nullptr;
        QComboBox *cbSerie = nullptr;
        QPushButton *btnEscolherSeries = nullptr;
        QPushButton *pnlCorSerie = nullptr;
        QSpinBox *udEspessuraLinha = nullptr;
        QLineEdit *edtTituloLegenda = nullptr;
        QComboBox *cbTipoRepresentacao = nullptr;
        QCheckBox *chkValoresNosVertices = nullptr;
        QCheckBox *chkMostraBorda = nullptr;
        QGroupBox *gbParam = nullptr;
    };
    // Controls of one axis.
    struct TControlesEixo {
        QLineEdit *edtTitulo = nullptr;
        QLabel *lblFonte = nullptr;
        QLineEdit *edtFormato = nullptr;
        QCheckBox *chkGrid = nullptr;
        QCheckBox *chkAutomatico = nullptr;
        QLabel *lblMinMax = nullptr;
        QLineEdit *edtMinimo = nullptr, *edtMaximo = nullptr;
        TEditMascara *meMinimo = nullptr, *meMaximo = nullptr;
        QCheckBox *chkTipoEscalaLog = nullptr;
        QCheckBox *chkInvertido = nullptr;   // none on the X axis
    };

    QTabWidget *pcPropriedades, *pcSeries, *pcEixoY;
    TPaginaSerie Pagina[3];   // 1 and 2
    QLineEdit *edtTituloGrafico, *edtRodapeGrafico;
    QLabel *lblFonteTitulo, *lblFonteRodape, *lblFonteLegenda;
    QPushButton *pnlCorFundo, *pnlCorPainel;
    QCheckBox *chkRecortaPontos, *chkMostrarLegenda, *chkVisao3D;
    QLabel *lblPosicao, *lblFonteLegendaTitulo;
    QPushButton *btnFonteLegenda;
    QComboBox *cbPosLegenda;
    TControlesEixo EixoX, EixoY, EixoYDir;
    QWidget *tshEixoYEsq, *tshEixoYDir;
    QScrollBar *sbEixoZ, *sbZoom, *sbRotacao, *sbElevacao;
    QLabel *lblEixoZ, *lblZoom, *lblRotacao, *lblElevacao;
    QLabel *lblEixoZValor, *lblZoomValor, *lblRotacaoValor, *lblElevacaoValor;
    QPushButton *btnOK, *btnCancelar, *btnAplicar;

    // The colour of a sample and the font of a sample label.
    static QColor CorAmostra(const QPushButton *amostra);
    static void DefinirCorAmostra(QPushButton *amostra, const QColor &cor);

    void done(int resultado) override;

protected:
    // Enables the controls as the check boxes ask.
    void HabilitarLegenda();
    void Habilitar3D();
    void HabilitarEscala(TControlesEixo &eixo);
    void EscolherFonte(QLabel *amostra);
    void EscolherCor(QPushButton *amostra);

private:
    void CriarPaginaSerie(int pagina);
    // The tabs of the title, background and footer, of the legend and of the 3D view.
    void CriarAbaGeral();
    void CriarAbaLegenda();
    void CriarAba3D();
    QWidget *CriarPaginaEixo(TControlesEixo &eixo, bool vertical);
    void MostrarEixo(TControlesEixo &e, const QString &titulo, const QFont &fonte, int escala, bool automatico,
                     double minimo, double maximo, bool grade, const QString &formato, int tipo);
    void LerEixo(const TControlesEixo &e, QString &titulo, QFont &fonte, int &escala, bool &automatico,
                 double &minimo, double &maximo, bool &grade, QString &formato, int tipo);
    bool m_preparado = false;
    const int m_codigoGrafico;
    // The model the dialog was opened with.
    std::unique_ptr<TUPropGrafico> m_original;
};
