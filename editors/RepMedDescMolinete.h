#pragma once
// Report of the current-meter editor: the verticals grid up to the last filled
// row (blank rows before it printed empty), with five framed boxes (station,
// identification, meter, measurement, summary) and the column headings
// repeated on every page.

#include "shell/RepGrid.h"

class TFormMedDescMolinete;

class TRepMedDescMolinete : public TRepGrid {
public:
    explicit TRepMedDescMolinete(TFormMedDescMolinete *janela);

    void PreencherRelatorio() override;
    int NumLinhas() const override;
    double AlturaCabecalho() const override;
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

protected:
    double TopoTitulos() const override;

private:
    struct TCaixa {
        QString nome, titulo;
        QList<std::pair<QString, QString>> campos;  // caption, value (the value label is named by its caption)
        QStringList nomes;
        int porLinha;
    };
    TFormMedDescMolinete *m_janela;
    QList<TCaixa> m_caixas;
};
