/*
 * Builds the printed report of a sediment measurement from the texts shown in its window. After
 * the base header come four bands: the related liquid measurement, the measured data, the solid
 * discharge and the observations. The two large boxes are driven by tables that tie a window label
 * to its edit and to a report label name, so a figure is added by adding an entry. Nothing is
 * calculated or converted here; captions and values print as the window has them.
 */
#include "editors/RepSedimentos.h"

#include "editors/FormSedimentos.h"
#include "shell/EditMascara.h"

#include <QLabel>
#include <QLineEdit>

TRepSedimentos::TRepSedimentos(TFormSedimentos *janela) : TRepMedicao(janela), m_sedimentos(janela) {}

QList<TCampoRelatorio> TRepSedimentos::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    // Date, hour and number of the sediment measurement itself. Those of the liquid measurement
    // have their own box and names ending in Liq.
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), m_sedimentos->meData->text()};
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), m_sedimentos->meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicao"),
                         m_sedimentos->edtNumMedicao->text()};
    return c;
}

void TRepSedimentos::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_sedimentos)
        return;
    const TFormSedimentos &j = *m_sedimentos;
    const double L = c.LarguraFaixa();
    // The liquid measurement's three pairs share one line: a pair ends where the next starts, at L
    // / 3 and 2 * L / 3.
    const double terco = L / 3;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicaoLiq"), QStringLiteral(" Medição Líquida"), L, 9);
    Par(el, QStringLiteral("Data:"), QStringLiteral("qrlDataLiq"), j.meDataLiq->text(), 2, 4.5, terco);
    Par(el, QStringLiteral("Hora:"), QStringLiteral("qrlHoraLiq"), j.meHoraLiq->text(), terco, 4.5, 2 * terco);
    Par(el, QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicaoLiq"), j.edtNumMedicaoLiq->text(),
        2 * terco, 4.5, L - 1);
    c.AdicionarFaixa(11, el);

    // The measured data in two columns of five.
    el.clear();
    Caixa(el, QStringLiteral("qrsDadosMedidos"), QStringLiteral(" Dados Medidos"), L, 29);
    // An entry holds the window's caption label, its edit and the report label name. The caption
    // is taken from the window, so a changed caption there also changes the report. The order here
    // is the print order.
    const QList<std::pair<QLabel *, std::pair<QLineEdit *, const char *>>> medidos = {
        {j.lblCota, {j.edtCota, "qrlCota"}},
        {j.lblVazao, {j.edtVazao, "qrlVazao"}},
        {j.lblAreaMolhada, {j.edtAreaMolhada, "qrlAreaMolhada"}},
        {j.lblLargura, {j.edtLargura, "qrlLargura"}},
        {j.lblVelMedia, {j.edtVelMedia, "qrlVelMedia"}},
        {j.lblConcentracaoMatSuspensao, {j.edtConcentracaoMatSuspensao, "qrlConcentracaoMatSuspensao"}},
        {j.lblCotaDeMedicao, {j.edtCotaDeMedicao, "qrlCotaDeMedicao"}},
        {j.lblTemperaturaDaAgua, {j.edtTemperaturaDaAgua, "qrlTemperaturaDaAgua"}},
        {j.lblConcentracaoDaAmostraExtra, {j.edtConcentracaoDaAmostraExtra, "qrlConcentracaoDaAmostraExtra"}},
        {j.lblCondutividadeEletrica, {j.edtCondutividadeEletrica, "qrlCondutividadeEletrica"}},
    };
    for (int i = 0; i < medidos.size(); ++i) {
        // The first five entries fill the left column, the rest the right one, which starts at 42%
        // of the width.
        const double x = i < 5 ? 2 : L * 0.42;
        const double fim = i < 5 ? L * 0.42 : L - 1;
        // i % 5 restarts the rows in the second column: entry 5 is level with entry 0 at y = 4.5,
        // and entry 9 is level with entry 4 at 22.5. An eleventh entry would land on top of entry
        // 5, so the split has to change if the list grows.
        Par(el, medidos[i].first->text(), QString::fromLatin1(medidos[i].second.second),
            medidos[i].second.first->text(), x, 4.5 + (i % 5) * 4.5, fim);
    }
    c.AdicionarFaixa(31, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsDescargaSolida"), QStringLiteral(" Descarga Sólida"), L, 38);
    const QList<std::pair<QLabel *, std::pair<QLineEdit *, const char *>>> colby = {
        {j.lblDescargaSolidaMedida, {j.edtDescargaSolidaMedida, "qrlDescargaSolidaMedida"}},
        {j.lblDescargaSolidaNaoMedidaAprox, {j.edtDescargaSolidaNaoMedidaAprox, "qrlDescargaSolidaNaoMedidaAprox"}},
        {j.lblConcentracaoRelativa, {j.edtConcentracaoRelativa, "qrlConcentracaoRelativa"}},
        {j.lblRazaoDeEficiencia, {j.edtRazaoDeEficiencia, "qrlRazaoDeEficiencia"}},
        {j.lblFatorDeCorrecao, {j.edtFatorDeCorrecao, "qrlFatorDeCorrecao"}},
        {j.lblDescargaSolidaNaoMedida, {j.edtDescargaSolidaNaoMedida, "qrlDescargaSolidaNaoMedida"}},
        {j.lblDescargaSolidaTotal, {j.edtDescargaSolidaTotal, "qrlDescargaSolidaTotal"}},
    };
    // A single column here, 4.5 apart. The seventh entry sits at 4.5 + 6 * 4.5 = 31.5 inside the
    // box of 38, so one more would leave the box and need new heights for both box and band.
    for (int i = 0; i < colby.size(); ++i)
        Par(el, colby[i].first->text(), QString::fromLatin1(colby[i].second.second), colby[i].second.first->text(),
            2, 4.5 + i * 4.5, L * 0.7);
    c.AdicionarFaixa(40, el);

    el.clear();
    el << Rotulo(QStringLiteral("qrlObservacoesTit"), QStringLiteral("Observações:"), QRectF(2, 0, 30, 4), 8, true);
    // The observations come from a single-line edit, and the area of 8 lets a long text take more
    // than one printed line.
    el << Rotulo(QStringLiteral("qrmObservacoes"), j.edtObservacoes->text(), QRectF(2, 4.5, L - 4, 8), 8);
    c.AdicionarFaixa(14, el);
}
