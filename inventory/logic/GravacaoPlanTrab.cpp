/*
 * Writes routes into stations, either along with the whole plan or for a single point's two codes.
 */
#include "inventory/logic/GravacaoPlanTrab.h"

#include "core/Conversoes.h"
#include "data/BuscasRegistro.h"
#include "data/Transacao.h"
#include "shell/logic/EdicaoRegistro.h"

void TGravacaoPlanTrab::Salvar(const TRoteiroPonto &ponto)
{
    // Has to come before the save, which receives EstacoesRemovidas: a code put back in a point
    // would still count as removed.
    m_lista.EsquecerRemovidasPlanejadas();
    SalvarPlanoComRoteiros(
        m_banco, m_plano,
        [this] {
            ArmazenarRegistro(m_plano);
            return true;
        },
        ConverterInteiro(ponto.ano), ponto.roteiro, ponto.codigoFLU, ponto.codigoPLU, m_lista.EstacoesRemovidas);
}

TColetasPonto TGravacaoPlanTrab::AtualizarRoteiros(const TRoteiroPonto &ponto)
{
    NaTransacao(m_banco, [&] {
        for (const QString &codigo : {ponto.codigoFLU, ponto.codigoPLU})
            if (!codigo.isEmpty())
                AtualizarRoteiroEstacao(m_banco, ponto.roteiro, codigo);
    });
    // Reached only once the transaction has returned; an empty code or a station not found gives
    // nullopt, not empty letters.
    const auto coleta = [](const QString &codigo) -> std::optional<QString> {
        if (codigo.isEmpty())
            return std::nullopt;
        const auto e = BuscarEstacao(AREA_PERMANENTE, 0, 0, ConverterInteiro(codigo));
        if (!e)
            return std::nullopt;
        return CodigoColeta(static_cast<const TBEstacao &>(*e));
    };
    return {coleta(ponto.codigoFLU), coleta(ponto.codigoPLU)};
}
