#pragma once
// The period of years the image-sequence export asks for: the checks of the
// typed years and the earliest and latest years in which the chart's series
// have rows.

#include "charts/logic/PropGrafico.h"

class TDBanco;

// The table that holds the rows of a record kind ("Cotas" for 9 and 10,
// "QualAgua" for 17, ...); empty for a kind without one.
QString TabelaDoTipo(int tipoRegistro);

// The smallest and largest year of the rows of every descriptor with a
// station (its kind's table, station, consistency level and area, all
// bound); a descriptor whose table has no row for it, or whose kind has no
// table, is ignored. False, with the years untouched, when no year was found.
bool PeriodoDoBanco(TDBanco &banco, const TUPropGrafico &propriedades, int &anoInicial, int &anoFinal);

// Outcome of "OK" in the period dialog.
struct TPeriodoAno {
    bool aceito = false;   // the dialog may close with these years
    int anoInicial = 0, anoFinal = 0;
    QString mensagem;      // why not, when refused
    bool informacao = false;   // the message goes in an information box, not "Dado Inválido"
};
// Both years typed: checked (four digits, not 0000; the final not before the
// first). Either blank: both from PeriodoDoBanco, refused when it finds none.
TPeriodoAno ConfirmarPeriodoAno(const QString &textoInicio, const QString &textoFinal, TDBanco &banco,
                                const TUPropGrafico &propriedades);
