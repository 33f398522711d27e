#pragma once
// Stage status from zero discharge, for daily-mean series (months) and for
// hourly series (days). Opened by the explorer's functions
// tfuAtualizacaoStatusCotasMedias and tfuAtualizacaoStatusCotasHorarias; the
// work is TAtualizacaoStatusCotas (calc/AtualizacaoStatusCotas.h).

#include "analysis/FormFerramenta.h"

class TFormAtualizacaoStatusCotas : public TFormFerramenta {
    Q_OBJECT
public:
    static constexpr int GRADE_COTAS = 0;
    static constexpr int GRADE_VAZOES = 1;

    // horaria: the hourly tool (days, kinds 11 and 25).
    explicit TFormAtualizacaoStatusCotas(bool horaria = false, QWidget *dono = nullptr);

protected:
    TCorpo CriarCorpo() override;

private:
    bool m_horaria;
};

// The daily tool's dialog is this class; the hourly one is built with horaria.
using TFormAtualizacaoStatusCotasHorarias = TFormAtualizacaoStatusCotas;

// The opening routines (technicians and up), as the other batch tools'.
int ExecutarAtualizacaoStatusCotas();
int ExecutarAtualizacaoStatusCotasHorarias();
