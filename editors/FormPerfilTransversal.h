#pragma once
// The cross-section editor (record kind 24): the survey, its verticals with
// the profile chart and its scale, and the geometric elements by stage level
// with their chart. The rules live in editors/logic/EdicaoPerfilTransversal.h.

#include "editors/FormMedicao.h"
#include "editors/logic/EdicaoPerfilTransversal.h"
#include "editors/logic/RepPerfilTransversal.h"

class QPlainTextEdit;
class QTableWidget;

class TFormPerfilTransversal : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormPerfilTransversal(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblHora, *lblNumLevantamento;
    TEditMascara *meData, *meHora;
    QLineEdit *edtNumLevantamento;
    QGroupBox *gbEscala, *gbVert, *gbSecao, *gbGraficoPerfil, *gbObservacoes, *gbElmGeom, *gbGraficoElmGeom;
    QLabel *lblEixoXDistMinima, *lblEixoXDistMaxima, *lblEixoYCotaMinima, *lblEixoYCotaMaxima, *lblTipoSecao,
        *lblDistanciaPIPF, *lblElmGeomPassoCota;
    QLineEdit *edtEixoXDistMinima, *edtEixoXDistMaxima, *edtEixoYCotaMinima, *edtEixoYCotaMaxima, *edtDistanciaPIPF,
        *edtElmGeomPassoCota;
    QComboBox *cbTipoSecao;
    QTableWidget *tsgVert, *tsgElmGeom;
    QChartView *chtGraficoPerfil, *chtGraficoElmGeom;
    QPlainTextEdit *memObservacoes;
    QWidget *tshElmGeom;
    bool GraficoCopiado = false;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

    TCamposPerfil CamposTexto() const;
    QList<TVerticalTexto> Verticais() const;
    TModeloGrafico ModeloGraficoPerfil() const;
    TModeloGrafico ModeloGraficoElementos() const;
    // What the report prints: the boxes and verticals as typed and the
    // profile chart drawn again (GraficoCopiado).
    TDadosRelPerfilTransversal DadosRelatorioPerfil();
    // The profile, the elements and their chart from the window.
    void Recalcular();

protected:
    // The date, the hour and the survey number after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    void Alterado();
    QList<QStringList> m_elementos;
    bool m_escrevendo = false;
};
