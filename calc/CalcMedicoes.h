#pragma once
// Figures that measurement records derive from their own fields: the solid
// discharge of a sediment measurement (simplified Colby method), the points
// of a rating curve and the geometric elements of a cross section by level.
// Stateless calculators, never instantiated; nothing is read or stored.

#include "core/CurvaDescarga.h"
#include "core/RegistrosMedicao.h"
#include "core/SerieInfo.h"
#include "core/Vetores.h"

class TBCalcSedimentos {
public:
    TBCalcSedimentos() = delete;
    // Fills the seven computed figures of the record. They stay null when an
    // input is missing or the stage is not above 0; an arithmetic failure
    // (a zero relative concentration, a negative velocity) leaves null the
    // figures from the failing step on. Never raises.
    static void CalcularDescargaSolida(TBSedimentos &registro);
    // The suspended concentration of each measurement where present, dated
    // Data plus Hora (defined with the other series vectors).
    static void ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores);
};

class TBCalcCurvaDescarga {
public:
    TBCalcCurvaDescarga() = delete;
    // Stages from CotaMinima in whole steps (cm), the last one exactly
    // CotaMaxima, with the curve's discharge at each; a stage without
    // discharge gives no point. Nothing for a step not above 0 or a curve
    // without range or type. ERangeError when the points would not fit an
    // integer count.
    static void ObterPontos(const TBCurvaDescarga &curva, TVetorFloat &cotas, TVetorFloat &vazoes, double passo);
};

class TBCalcPerfilTransversal {
public:
    TBCalcPerfilTransversal() = delete;
    // Rebuilds the section's geometric-element table, one row per level from
    // the bottom to the lower bank in steps of ElmGeomPassoCota; returns the
    // bottom and the lower bank stage (cm), or nulls when nothing is computed.
    static void CalcularGeometria(TBPerfilTransversal &perfil, double &fundo, double &margemInferior);
};
