// Series vectors of the measurement calculators, read from a stored series.

#include "calc/CalcMedicoes.h"
#include "calc/LeitorSeries.h"
#include "core/Constantes.h"
#include "core/RegistrosMedicao.h"

void TBCalcSedimentos::ObterVetores(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &valores)
{
    // Read before the vectors are cleared, so they keep their contents if the read raises.
    TListaRegistros registros = LerPeriodoSerie(tregSedimentos, serie);
    datas.clear();
    valores.clear();
    for (const auto &r : registros) {
        const TBSedimentos *s = SeFor<TBSedimentos>(r);
        // Skipping the whole record keeps both vectors the same length, index by index.
        if (!s || EhNulo(s->Data) || EhNulo(s->ConcentracaoMatSuspensao))
            continue;
        // A reading at 06:00 adds 0.25 to the day number.
        datas << s->Data + HoraMinuto(s->Hora);
        valores << s->ConcentracaoMatSuspensao;
    }
}
