#pragma once
// The frame shared by the tools that convert chosen series month by month
// (daily rainfall, daily-mean stage): one grid of series, the period in months
// (same month allowed), and the run handed to a TFerramentaConversaoMensal
// (calc/FerramentaConversaoMensal.h) made for it.

#include "analysis/FormFerramenta.h"

#include <memory>

class TFerramentaConversaoMensal;

class TFormConversaoMensal : public TFormFerramenta {
    Q_OBJECT
protected:
    // Makes the tool's work routine on the worker's connection.
    using TFabrica =
        std::function<std::unique_ptr<TFerramentaConversaoMensal>(TDBanco &banco, TAcompanhamento &acompanhamento)>;

    // rotuloGrade: the caption of the grid; modelo: the template of its selection.
    TFormConversaoMensal(const QString &titulo, const QString &textoArmazenar, const QString &nome,
                         const QString &rotuloGrade, const TBSerieInfo &modelo, TFabrica fabrica, QWidget *dono);

    TCorpo CriarCorpo() override;

private:
    TFabrica m_fabrica;
};
