/*
 * Builds the printed report of a discharge summary by reading the window's controls while
 * composing, without keeping any copy of its own. The base class supplies the measurement header,
 * the identification line is extended with date, hour and number, and one box shows the measured
 * figures.
 */
#include "editors/RepResumoDescarga.h"

#include "editors/FormResumoDescarga.h"
#include "shell/EditMascara.h"

#include <QLineEdit>

TRepResumoDescarga::TRepResumoDescarga(TFormResumoDescarga *janela) : TRepMedicao(janela), m_resumo(janela) {}

QList<TCampoRelatorio> TRepResumoDescarga::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    // Appended after the base's own fields, so station data comes first on the line.
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), m_resumo->meData->text()};
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), m_resumo->meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicao"),
                         m_resumo->edtNumMedicao->text()};
    return c;
}

void TRepResumoDescarga::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_resumo)
        return;
    const TFormResumoDescarga &j = *m_resumo;
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsDadosMedidos"), QStringLiteral(" Dados Medidos "), L, 23);
    // Two columns of three figures: the left one runs from 2 to the middle, the right one from
    // there to L - 1. Both use the heights 5, 10 and 15, so the pairs line up.
    const double meio = L / 2;
    Par(el, QStringLiteral("Cota (cm):"), QStringLiteral("qrlCota"), j.edtCota->text(), 2, 5, meio);
    Par(el, QStringLiteral("Vazão (m3/s):"), QStringLiteral("qrlVazao"), j.edtVazao->text(), 2, 10, meio);
    Par(el, QStringLiteral("Área molhada (m2):"), QStringLiteral("qrlAreaMolhada"), j.edtAreaMolhada->text(), 2, 15,
        meio);
    Par(el, QStringLiteral("Largura (m):"), QStringLiteral("qrlLargura"), j.edtLargura->text(), meio, 5, L - 1);
    Par(el, QStringLiteral("Vel. média (m/s):"), QStringLiteral("qrlVelMedia"), j.edtVelMedia->text(), meio, 10,
        L - 1);
    Par(el, QStringLiteral("Profundidade (m):"), QStringLiteral("qrlProfundidade"), j.edtProfundidade->text(), meio,
        15, L - 1);
    // The band is 2 higher than the box of 23, which leaves a gap below it.
    c.AdicionarFaixa(25, el);
}
