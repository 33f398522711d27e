#pragma once
// The stage (chart code 1), discharge (2), rainfall (3) and specific-discharge (14, 15) charts: up to 50
// stored series of the quantity against date, daily, monthly or annual
// values or hourly values, the line broken across gaps; the discharge chart
// can add the measured discharges as labelled points.

#include "charts/FormGrafico.h"

class TFormPropGraficoSerieTempo;

class TFormGraficoSerieTempo : public TFormGrafico {
    Q_OBJECT
public:
    TFormGraficoSerieTempo(int codigo, QWidget *parent = nullptr);
    int Codigo() const override { return m_codigo; }

    void CarregarSeries() override;
    void MostrarPropriedades() override;
    // The properties dialog over the window's model, prepared; OK and Aplicar
    // apply its copy to the window.
    std::unique_ptr<TFormPropGraficoSerieTempo> CriarDialogoPropriedades(QWidget *dono = nullptr);
    std::unique_ptr<TUSerieGrafico> CriarSerie() override;
    std::unique_ptr<TUPropGrafico> CriarPropriedades() override;

private:
    int m_codigo;
};

class TFormGraficoCotas : public TFormGraficoSerieTempo {
    Q_OBJECT
public:
    explicit TFormGraficoCotas(QWidget *parent = nullptr) : TFormGraficoSerieTempo(GRAFICO_COTAS, parent) {}
};
class TFormGraficoVazoes : public TFormGraficoSerieTempo {
    Q_OBJECT
public:
    explicit TFormGraficoVazoes(QWidget *parent = nullptr) : TFormGraficoSerieTempo(GRAFICO_VAZOES, parent) {}
};
class TFormGraficoChuvas : public TFormGraficoSerieTempo {
    Q_OBJECT
public:
    explicit TFormGraficoChuvas(QWidget *parent = nullptr) : TFormGraficoSerieTempo(GRAFICO_CHUVAS, parent) {}
};

// The specific-discharge charts (codes 14 and 15): discharge series over the
// drainage area of their station, in L/s/km² or as a depth in mm.
class TFrmGraficoVazoesEspecificas : public TFormGraficoSerieTempo {
    Q_OBJECT
public:
    explicit TFrmGraficoVazoesEspecificas(QWidget *parent = nullptr)
        : TFormGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS, parent) {}
};
class TFrmGraficoVazoesEspecificasmm : public TFormGraficoSerieTempo {
    Q_OBJECT
public:
    explicit TFrmGraficoVazoesEspecificasmm(QWidget *parent = nullptr)
        : TFormGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS_MM, parent) {}
};

// The window of a chart code 1 to 3, 14 or 15 (null for another code), not yet shown.
TFormGraficoSerieTempo *CriarFormGraficoSerieTempo(int codigo);
