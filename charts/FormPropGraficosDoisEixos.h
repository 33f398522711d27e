#pragma once
// Properties dialog of the two-axis charts (codes 11, 12, 13 and 16): page 1
// chooses the left series (discharge, stage or depth), page 2 the right ones
// (rainfall as bars with the mean slot after them, or stage); each page
// shows the shown series' identity and series type. The rainfall charts add
// "Mostrar média dos totais de chuva".

#include "charts/FormPropGrafico.h"


class TFormPropGraficoDoisEixos : public TFormPropGrafico {
    Q_OBJECT
public:
    TFormPropGraficoDoisEixos(int codigo, const TUPropGrafico &propriedades, QWidget *dono = nullptr);
    int Codigo() const { return m_codigo; }

    // Page 1 (index 1) and page 2 (index 2).
    QLineEdit *edtPasta[3] = {}, *edtEstacaoCodigo[3] = {}, *edtNivelConsistencia[3] = {}, *edtInicio[3] = {},
              *edtFim[3] = {};
    QLineEdit *edtMediaDiaria1 = nullptr;
    QComboBox *cbTipoSerie[3] = {};
    QCheckBox *chkMostraMediaChuvas = nullptr;   // rainfall charts only

    void InicializarDialogo() override;
    void TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar) override;
    bool LerControles() override;
    void MostrarControles() override;
    void EscolherSeries(int pagina) override;

private:
    int m_codigo;
};

class TFormPropGraficoChuvaVazao : public TFormPropGraficoDoisEixos { public: using TFormPropGraficoDoisEixos::TFormPropGraficoDoisEixos; };
class TFormPropGraficoChuvaCota : public TFormPropGraficoDoisEixos { public: using TFormPropGraficoDoisEixos::TFormPropGraficoDoisEixos; };
class TFormPropGraficoChuvaVazaoEspecifica : public TFormPropGraficoDoisEixos { public: using TFormPropGraficoDoisEixos::TFormPropGraficoDoisEixos; };
class TFormPropGraficoCotaVazao : public TFormPropGraficoDoisEixos { public: using TFormPropGraficoDoisEixos::TFormPropGraficoDoisEixos; };

// The dialog of the chart code over a copy of `propriedades`, prepared (its
// copy made and shown).
std::unique_ptr<TFormPropGraficoDoisEixos> CriarFormPropGraficoDoisEixos(int codigo, const TUPropGrafico &propriedades,
                                                                         QWidget *dono = nullptr);
