/*
 * Prints a sediment measurement as the shared header followed by four bands: the liquid
 * measurement, the measured data, the solid discharge and the observations. Compor refills one
 * element list for each band, so the list has to be cleared after every AdicionarFaixa or the
 * earlier elements would be added again.
 */
#include "editors/logic/RepSedimentos.h"

TRepSedimentos::TRepSedimentos(TDadosRelSedimentos dados) : TRepMedicao(dados), m_sedimentos(std::move(dados)) {}

void TRepSedimentos::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const TDadosRelSedimentos &j = m_sedimentos;
    const double L = c.LarguraFaixa();
    const double terco = L / 3;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicaoLiq"), QStringLiteral(" Medição Líquida"), L, 9);
    Par(el, QStringLiteral("Data:"), QStringLiteral("qrlDataLiq"), j.dataLiq, 2, 4.5, terco);
    Par(el, QStringLiteral("Hora:"), QStringLiteral("qrlHoraLiq"), j.horaLiq, terco, 4.5, 2 * terco);
    Par(el, QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicaoLiq"), j.numMedicaoLiq,
        2 * terco, 4.5, L - 1);
    c.AdicionarFaixa(11, el);

    // The measured data in two columns of five.
    el.clear();
    Caixa(el, QStringLiteral("qrsDadosMedidos"), QStringLiteral(" Dados Medidos"), L, 29);
    const QList<TCampoRelatorio> &medidos = j.medidos;
    // Items 0 to 4 go left and the rest right, with i % 5 restarting the rows: item 7 lands right
    // at 4.5 + 2 * 4.5 = 13.5. An eleventh item would print over item 5.
    for (int i = 0; i < medidos.size(); ++i) {
        const double x = i < 5 ? 2 : L * 0.42;
        const double fim = i < 5 ? L * 0.42 : L - 1;
        Par(el, medidos[i], x, 4.5 + (i % 5) * 4.5, fim);
    }
    c.AdicionarFaixa(31, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsDescargaSolida"), QStringLiteral(" Descarga Sólida"), L, 38);
    const QList<TCampoRelatorio> &colby = j.colby;
    // The seventh figure starts at 4.5 + 6 * 4.5 = 31.5, inside the box of 38.
    for (int i = 0; i < colby.size(); ++i)
        Par(el, colby[i], 2, 4.5 + i * 4.5, L * 0.7);
    c.AdicionarFaixa(40, el);

    el.clear();
    el << Rotulo(QStringLiteral("qrlObservacoesTit"), QStringLiteral("Observações:"), QRectF(2, 0, 30, 4), 8, true);
    el << Rotulo(QStringLiteral("qrmObservacoes"), j.observacoes, QRectF(2, 4.5, L - 4, 8), 8);
    c.AdicionarFaixa(14, el);
}
