#pragma once
// Rain-gauge readings kept as climate records (parameter 70, rain gauge, and
// 71, rain recorder) copied into new daily rainfall records of the same
// station, month and level in the "Novos" area: day values, statuses and the
// monthly figures carried over, not recomputed.
//
// Only climate records that are neither removed nor temporary are converted. A
// search that fails writes an "ERRO: " line and the next parameter follows; a
// record that cannot be stored writes one and the next record follows. The run
// ends with "Fim da conversão." or "Conversão abortada." and one empty line.

#include "core/Constantes.h"

#include <QString>

class TAcompanhamento;
class TBChuvas;
class TBClima;
class TDBanco;
class TDRegistro;

inline constexpr int CLIMA_PLUVIOMETRO = 70;
inline constexpr int CLIMA_PLUVIOGRAFO = 71;

// The new rainfall record of a climate record (TipoMedicaoChuvas 1 or 2).
void PreencherChuvasDeClima(const TBClima &clima, int tipoMedicaoChuvas, TBChuvas &chuvas);

class TConversaoClimaChuva {
public:
    TConversaoClimaChuva(TDBanco &banco, TAcompanhamento &acompanhamento);
    virtual ~TConversaoClimaChuva();

    // Filters; NULO_INT: none.
    int Bacia = NULO_INT;
    int SubBacia = NULO_INT;
    int Estacao = NULO_INT;

    // The whole run, closing lines included. Never raises.
    void Executar();

protected:
    // Stores one new rainfall record (overridable in tests).
    virtual void Armazenar(TDRegistro &armazenador, TBChuvas &chuvas);

private:
    void Converter();

    TDBanco &m_banco;
    TAcompanhamento &m_acompanhamento;
};
