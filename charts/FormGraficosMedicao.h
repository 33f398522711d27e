#pragma once
// The measurement charts: climate (chart code 4), water quality (5),
// sediments (7), rating curves (8), cross sections (9), grain size (10) and
// stage against discharge, wetted area and mean velocity (17, 18, 19). Each
// holds up to 50 chosen series on page 1 (code 17 also 50 rating curves on
// page 2), loaded through charts/logic/CarregadorMedicoes.h.

#include "charts/FormGrafico.h"

class TFormPropGraficoMedicao;

class TFormGraficoMedicao : public TFormGrafico {
    Q_OBJECT
public:
    TFormGraficoMedicao(int codigo, QWidget *parent = nullptr);
    int Codigo() const override { return m_codigo; }

    void CarregarSeries() override;
    void MostrarPropriedades() override;
    // The properties dialog over the window's model, prepared; OK and Aplicar
    // apply its copy to the window.
    std::unique_ptr<TFormPropGraficoMedicao> CriarDialogoPropriedades(QWidget *dono = nullptr);
    std::unique_ptr<TUSerieGrafico> CriarSerie() override;
    std::unique_ptr<TUPropGrafico> CriarPropriedades() override;


private:
    int m_codigo;
};

class TFormGraficoClima : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoClima(QWidget *parent = nullptr) : TFormGraficoMedicao(GRAFICO_CLIMA, parent) {}
};
class TFormGraficoQualAgua : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoQualAgua(QWidget *parent = nullptr) : TFormGraficoMedicao(GRAFICO_QUALAGUA, parent) {}
};
class TFormGraficoSedimentos : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoSedimentos(QWidget *parent = nullptr) : TFormGraficoMedicao(GRAFICO_SEDIMENTOS, parent) {}
};
class TFormGraficoCurvaDescarga : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoCurvaDescarga(QWidget *parent = nullptr)
        : TFormGraficoMedicao(GRAFICO_CURVA_DESCARGA, parent) {}
};
class TFormGraficoPerfilTransversal : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoPerfilTransversal(QWidget *parent = nullptr)
        : TFormGraficoMedicao(GRAFICO_PERFIL_TRANSVERSAL, parent) {}
};
class TFormGraficoGranulometria : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoGranulometria(QWidget *parent = nullptr)
        : TFormGraficoMedicao(GRAFICO_GRANULOMETRIA, parent) {}
};
class TFormGraficoCotaXVazao : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoCotaXVazao(QWidget *parent = nullptr) : TFormGraficoMedicao(GRAFICO_COTA_X_VAZAO, parent) {}
};
class TFormGraficoCotaXAreaMolhada : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoCotaXAreaMolhada(QWidget *parent = nullptr)
        : TFormGraficoMedicao(GRAFICO_COTA_X_AREA_MOLHADA, parent) {}
};
class TFormGraficoCotaXVelocidade : public TFormGraficoMedicao {
    Q_OBJECT
public:
    explicit TFormGraficoCotaXVelocidade(QWidget *parent = nullptr)
        : TFormGraficoMedicao(GRAFICO_COTA_X_VELOCIDADE, parent) {}
};

// The window of a measurement chart code (null for another code), not yet shown.
TFormGraficoMedicao *CriarFormGraficoMedicao(int codigo);
