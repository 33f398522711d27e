#pragma once
// The two-axis charts: rainfall against discharge (chart code 11), stage
// (12) and discharge as a depth (13), the rainfall as bars hanging from an
// inverted right axis with an optional day-by-day mean, and discharge
// against stage (16). Page 1 of the dialog holds the left series, page 2 the
// right ones.

#include "charts/FormGrafico.h"

class TFormPropGraficoDoisEixos;

class TFormGraficoDoisEixos : public TFormGrafico {
    Q_OBJECT
public:
    TFormGraficoDoisEixos(int codigo, QWidget *parent = nullptr);
    int Codigo() const override { return m_codigo; }

    void CarregarSeries() override;
    void MostrarPropriedades() override;
    // The properties dialog over the window's model, prepared; OK and Aplicar
    // apply its copy to the window.
    std::unique_ptr<TFormPropGraficoDoisEixos> CriarDialogoPropriedades(QWidget *dono = nullptr);
    std::unique_ptr<TUSerieGrafico> CriarSerie() override;
    std::unique_ptr<TUPropGrafico> CriarPropriedades() override;

    // "Chuva & Vazão", "Chuvas & Cotas", ...: the window caption after "Gráfico: ".
    static QString NomeJanela(int codigo);

private:
    int m_codigo;
};

class TFormGraficoChuvaVazao : public TFormGraficoDoisEixos {
    Q_OBJECT
public:
    explicit TFormGraficoChuvaVazao(QWidget *parent = nullptr) : TFormGraficoDoisEixos(GRAFICO_CHUVA_VAZAO, parent) {}
};
class TFormGraficoChuvaCota : public TFormGraficoDoisEixos {
    Q_OBJECT
public:
    explicit TFormGraficoChuvaCota(QWidget *parent = nullptr) : TFormGraficoDoisEixos(GRAFICO_CHUVA_COTA, parent) {}
};
class TFormGraficoChuvaVazaoEspecifica : public TFormGraficoDoisEixos {
    Q_OBJECT
public:
    explicit TFormGraficoChuvaVazaoEspecifica(QWidget *parent = nullptr)
        : TFormGraficoDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA, parent) {}
};
class TFormGraficoCotaVazao : public TFormGraficoDoisEixos {
    Q_OBJECT
public:
    explicit TFormGraficoCotaVazao(QWidget *parent = nullptr) : TFormGraficoDoisEixos(GRAFICO_COTA_VAZAO, parent) {}
};

// The window of chart code 11, 12, 13 or 16 (null for another code), not yet shown.
TFormGraficoDoisEixos *CriarFormGraficoDoisEixos(int codigo);
