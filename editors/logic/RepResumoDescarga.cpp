/*
 * Lays the discharge summary out as the shared measurement header followed by one boxed band of
 * six caption and value pairs, three in each half of the width. The figures arrive as text and are
 * printed unchanged.
 */
#include "editors/logic/RepResumoDescarga.h"

// The base copies its part of dados before the move into m_resumo, since bases are initialised
// before members.
TRepResumoDescarga::TRepResumoDescarga(TDadosRelResumoDescarga dados)
    : TRepMedicao(dados), m_resumo(std::move(dados))
{
}

void TRepResumoDescarga::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const TDadosRelResumoDescarga &j = m_resumo;
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsDadosMedidos"), QStringLiteral(" Dados Medidos "), L, 23);
    const double meio = L / 2;
    Par(el, QStringLiteral("Cota (cm):"), QStringLiteral("qrlCota"), j.cota, 2, 5, meio);
    Par(el, QStringLiteral("Vazão (m3/s):"), QStringLiteral("qrlVazao"), j.vazao, 2, 10, meio);
    Par(el, QStringLiteral("Área molhada (m2):"), QStringLiteral("qrlAreaMolhada"), j.areaMolhada, 2, 15,
        meio);
    Par(el, QStringLiteral("Largura (m):"), QStringLiteral("qrlLargura"), j.largura, meio, 5, L - 1);
    Par(el, QStringLiteral("Vel. média (m/s):"), QStringLiteral("qrlVelMedia"), j.velMedia, meio, 10,
        L - 1);
    Par(el, QStringLiteral("Profundidade (m):"), QStringLiteral("qrlProfundidade"), j.profundidade, meio,
        15, L - 1);
    // Rows start at 5, 10 and 15 in a box 23 high; the band's 25 leaves 2 below it.
    c.AdicionarFaixa(25, el);
}
