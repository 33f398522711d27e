#pragma once
// In-memory stand-in of the stored series: records kept per kind and handed
// out as fresh copies by the period reader of the calculators, filtered by
// station, level and period like the period query.

#include "calc/LeitorSeries.h"
#include "core/Registro.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TLeitorMemoria {
public:
    TLeitorMemoria()
    {
        DefinirLeitorPeriodo([this](int tipo, const TBSerieInfo &serie) {
            ++leituras;
            ultimaSerie.Copiar(serie);
            TListaRegistros lista;
            for (const auto &[data, copiar] : m_registros[tipo]) {
                if (!EhNulo(serie.Inicio) && data < serie.Inicio)
                    continue;
                if (!EhNulo(serie.Fim) && data > serie.Fim)
                    continue;
                lista.push_back(copiar());
            }
            return lista;
        });
    }
    ~TLeitorMemoria() { DefinirLeitorPeriodo({}); }
    TLeitorMemoria(const TLeitorMemoria &) = delete;
    TLeitorMemoria &operator=(const TLeitorMemoria &) = delete;

    // Stores a copy of the record under its kind (or the kind given), in call order.
    template <typename R>
    void Guardar(const R &registro, double data, int tipo = 0)
    {
        m_registros[tipo ? tipo : registro.TipoRegistro()].push_back(
            {data, [registro] { return std::unique_ptr<TBRegistro>(new R(registro)); }});
    }

    int leituras = 0;
    TBSerieInfo ultimaSerie;

private:
    std::map<int, std::vector<std::pair<double, std::function<std::unique_ptr<TBRegistro>()>>>> m_registros;
};
