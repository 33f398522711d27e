/*
 * Moves the discharge-summary and sediment windows between box texts and records, and derives the
 * Colby figures and the liquid-discharge boxes of the sediment window. Saving is strict: each box
 * is checked before the first field is written. The Colby figures read the same boxes leniently
 * and answer with empty texts when they cannot be computed; saving does not store them. Discharge
 * and wetted area use the same formats by size in both windows, so a box filled from a summary
 * looks the way the summary window shows it.
 */
#include "editors/logic/EdicaoResumoSedimentos.h"

#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

namespace {


// The format is chosen from the value itself, so the decimals follow its size instead of a fixed
// item format. This one serves discharges, the short variant below serves wetted areas.
QString PorValor(double v) { return FormatarReal(ObterFormatoPorValor(v), v); }
QString PorValorCurto(double v) { return FormatarReal(ObterFormatoPorValorCurto(v), v); }

// Tells whether a masked time was really typed. A mask may leave its separator behind, so a text
// such as ":" is not empty and yet holds no time, while "08:30" does.
bool TemDigito(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

}  // namespace

// ---- Discharge summary -------------------------------------------------------------

void LerCamposResumo(const TCamposResumo &c, TBResumoDescarga &r)
{
    // The checks run in this order and the first one to fail raises, so the order decides which
    // box the user hears about first. No assignment may move above the last check, or a refused
    // save would leave the record half changed.
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_RESUMO_DATA, c.data);
    md.ChecarDado(DADO_RESUMO_HORA, c.hora);
    md.ChecarDado(DADO_RESUMO_NUM_MEDICAO, c.numero);
    md.ChecarDado(DADO_RESUMO_COTA, c.cota);
    md.ChecarDado(DADO_RESUMO_VAZAO, c.vazao);
    md.ChecarDado(DADO_RESUMO_AREA_MOLHADA, c.areaMolhada);
    md.ChecarDado(DADO_RESUMO_LARGURA, c.largura);
    md.ChecarDado(DADO_RESUMO_VEL_MEDIA, c.velMedia);
    md.ChecarDado(DADO_RESUMO_PROFUNDIDADE, c.profundidade);
    md.ChecarDado(DADO_RESUMO_TECNICO, c.tecnico);
    // The check works on text, so the chosen number is turned into one here; the field below takes
    // the number directly.
    md.ChecarDado(DADO_RESUMO_MEDIDOR_VAZAO, TextoInteiro(c.medidor));
    r.Data = ConverterData(c.data);
    r.Hora = ConverterHora(c.hora);
    r.NumMedicao = ConverterInteiro(c.numero);
    r.Cota = ConverterReal(c.cota);
    r.Vazao = ConverterReal(c.vazao);
    r.AreaMolhada = ConverterReal(c.areaMolhada);
    r.Largura = ConverterReal(c.largura);
    r.VelMedia = ConverterReal(c.velMedia);
    r.Profundidade = ConverterReal(c.profundidade);
    r.Tecnico = c.tecnico;
    r.MedidorVazao = c.medidor;
}

TCamposResumo MostrarCamposResumo(const TBResumoDescarga &r)
{
    const TBMetaDados &md = MetaDados();
    TCamposResumo c;
    c.data = md.FormatarDado(DADO_RESUMO_DATA, r.Data);
    c.hora = md.FormatarDado(DADO_RESUMO_HORA, r.Hora);
    c.numero = md.FormatarDado(DADO_RESUMO_NUM_MEDICAO, r.NumMedicao);
    c.cota = md.FormatarDado(DADO_RESUMO_COTA, r.Cota);
    // These two boxes depart from the item formats. The text made here is also what
    // LerCamposResumo converts back, so the digits kept now are those a later save stores.
    c.vazao = PorValor(r.Vazao);
    c.areaMolhada = PorValorCurto(r.AreaMolhada);
    c.largura = md.FormatarDado(DADO_RESUMO_LARGURA, r.Largura);
    c.velMedia = md.FormatarDado(DADO_RESUMO_VEL_MEDIA, r.VelMedia);
    c.profundidade = md.FormatarDado(DADO_RESUMO_PROFUNDIDADE, r.Profundidade);
    c.tecnico = r.Tecnico;
    c.medidor = r.MedidorVazao;
    return c;
}

void TextoResumo(TTextoCopia &t, const QList<TCampoTexto> &identificacao, const QList<TCampoTexto> &medidos,
                 const TCampoTexto &medidor)
{
    // Written without a heading: TextoMedicao ends inside its "Identificação" section, and these
    // fields continue it when that function has run before.
    for (const TCampoTexto &c : identificacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Dados Medidos"));
    t.Linha(QStringLiteral("============="));
    for (const TCampoTexto &c : medidos)
        t.Campos({c.rotulo, c.valor});
    t.Campos({medidor.rotulo, medidor.valor});
}

// ---- Sediments -----------------------------------------------------------------------

std::array<QString, 7> FigurasColby(const TCamposSedimentos &c)
{
    // Default construction gives seven empty strings, so each early return below already hands
    // back the complete empty answer.
    std::array<QString, 7> figuras;
    // A scratch record carries the six inputs into the calculation and its results out again, so
    // the caller's texts and any stored record stay as they are. A box that does not read as a
    // number becomes missing here instead of raising.
    TBSedimentos s;
    s.Cota = TentarConverterReal(c.cota);
    s.Vazao = TentarConverterReal(c.vazao);
    s.Largura = TentarConverterReal(c.largura);
    s.VelMedia = TentarConverterReal(c.velMedia);
    s.ConcentracaoMatSuspensao = TentarConverterReal(c.concentracao);
    s.AreaMolhada = TentarConverterReal(c.areaMolhada);
    // The computation has no meaning for a stage of 0 or below: nothing is shown.
    if (EhNulo(s.Cota) || !(s.Cota > 0))
        return figuras;
    // A failed calculation shows as empty boxes and does not interrupt the window. The handler
    // takes exceptions derived from std::exception, so errors raised by the calculation need that
    // base.
    try {
        TBCalcSedimentos::CalcularDescargaSolida(s);
    } catch (const std::exception &) {
        return figuras;
    }
    const QString f = QStringLiteral("####0.00");
    // Callers receive the figures by position, so this order must match the order of their boxes.
    // The fourth, the efficiency ratio, is the one with three decimals.
    figuras = {FormatarReal(f, s.DescargaSolidaMedida),
               FormatarReal(f, s.DescargaSolidaNaoMedidaAprox),
               FormatarReal(f, s.ConcentracaoRelativa),
               FormatarReal(QStringLiteral("####0.000"), s.RazaoDeEficiencia),
               FormatarReal(f, s.FatorDeCorrecao),
               FormatarReal(f, s.DescargaSolidaNaoMedida),
               FormatarReal(f, s.DescargaSolidaTotal)};
    return figuras;
}

void LerCamposSedimentos(const TCamposSedimentos &c, TBSedimentos &r)
{
    // Same pattern as LerCamposResumo: all checks first, then all assignments, so that an
    // exception leaves the record unchanged. A box added to the window needs a line in both parts.
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_SEDIMENTOS_DATA, c.data);
    md.ChecarDado(DADO_SEDIMENTOS_HORA, c.hora);
    md.ChecarDado(DADO_SEDIMENTOS_NUM_MEDICAO, c.numero);
    md.ChecarDado(DADO_SEDIMENTOS_DATA_LIQ, c.dataLiq);
    md.ChecarDado(DADO_SEDIMENTOS_HORA_LIQ, c.horaLiq);
    md.ChecarDado(DADO_SEDIMENTOS_NUM_MEDICAO_LIQ, c.numeroLiq);
    md.ChecarDado(DADO_SEDIMENTOS_COTA, c.cota);
    md.ChecarDado(DADO_SEDIMENTOS_VAZAO, c.vazao);
    md.ChecarDado(DADO_SEDIMENTOS_AREA_MOLHADA, c.areaMolhada);
    md.ChecarDado(DADO_SEDIMENTOS_LARGURA, c.largura);
    md.ChecarDado(DADO_SEDIMENTOS_VEL_MEDIA, c.velMedia);
    md.ChecarDado(DADO_SEDIMENTOS_CONCENTRACAO, c.concentracao);
    md.ChecarDado(DADO_SEDIMENTOS_COTA_MEDICAO, c.cotaDeMedicao);
    md.ChecarDado(DADO_SEDIMENTOS_TEMPERATURA_AGUA, c.temperatura);
    md.ChecarDado(DADO_SEDIMENTOS_CONCENTRACAO_EXTRA, c.concentracaoExtra);
    md.ChecarDado(DADO_SEDIMENTOS_CONDUTIVIDADE, c.condutividade);
    md.ChecarDado(DADO_SEDIMENTOS_OBSERVACOES, c.observacoes);
    r.Data = ConverterData(c.data);
    r.Hora = ConverterHora(c.hora);
    r.NumMedicao = ConverterInteiro(c.numero);
    // The liquid measurement has its own date, time and number, kept apart from those of the
    // sediment sample just above; the two sets may differ.
    r.DataLiq = ConverterData(c.dataLiq);
    r.HoraLiq = ConverterHora(c.horaLiq);
    r.NumMedicaoLiq = ConverterInteiro(c.numeroLiq);
    r.Cota = ConverterReal(c.cota);
    r.Vazao = ConverterReal(c.vazao);
    r.AreaMolhada = ConverterReal(c.areaMolhada);
    r.Largura = ConverterReal(c.largura);
    r.VelMedia = ConverterReal(c.velMedia);
    r.ConcentracaoMatSuspensao = ConverterReal(c.concentracao);
    r.CotaDeMedicao = ConverterReal(c.cotaDeMedicao);
    r.TemperaturaDaAgua = ConverterReal(c.temperatura);
    r.ConcentracaoDaAmostraExtra = ConverterReal(c.concentracaoExtra);
    r.CondutividadeEletrica = ConverterReal(c.condutividade);
    r.Observacoes = c.observacoes;
}

TCamposSedimentos MostrarCamposSedimentos(const TBSedimentos &r)
{
    const TBMetaDados &md = MetaDados();
    TCamposSedimentos c;
    c.data = md.FormatarDado(DADO_SEDIMENTOS_DATA, r.Data);
    c.hora = md.FormatarDado(DADO_SEDIMENTOS_HORA, r.Hora);
    c.numero = md.FormatarDado(DADO_SEDIMENTOS_NUM_MEDICAO, r.NumMedicao);
    c.dataLiq = md.FormatarDado(DADO_SEDIMENTOS_DATA_LIQ, r.DataLiq);
    c.horaLiq = md.FormatarDado(DADO_SEDIMENTOS_HORA_LIQ, r.HoraLiq);
    c.numeroLiq = md.FormatarDado(DADO_SEDIMENTOS_NUM_MEDICAO_LIQ, r.NumMedicaoLiq);
    c.cota = md.FormatarDado(DADO_SEDIMENTOS_COTA, r.Cota);
    // Formatted as in MostrarCamposResumo, so the same discharge and wetted area read alike in the
    // two windows.
    c.vazao = PorValor(r.Vazao);
    c.areaMolhada = PorValorCurto(r.AreaMolhada);
    c.largura = md.FormatarDado(DADO_SEDIMENTOS_LARGURA, r.Largura);
    c.velMedia = md.FormatarDado(DADO_SEDIMENTOS_VEL_MEDIA, r.VelMedia);
    c.concentracao = md.FormatarDado(DADO_SEDIMENTOS_CONCENTRACAO, r.ConcentracaoMatSuspensao);
    c.cotaDeMedicao = md.FormatarDado(DADO_SEDIMENTOS_COTA_MEDICAO, r.CotaDeMedicao);
    c.temperatura = md.FormatarDado(DADO_SEDIMENTOS_TEMPERATURA_AGUA, r.TemperaturaDaAgua);
    c.concentracaoExtra = md.FormatarDado(DADO_SEDIMENTOS_CONCENTRACAO_EXTRA, r.ConcentracaoDaAmostraExtra);
    c.condutividade = md.FormatarDado(DADO_SEDIMENTOS_CONDUTIVIDADE, r.CondutividadeEletrica);
    c.observacoes = r.Observacoes;
    return c;
}

std::array<bool, NUM_MARCAS_LIQUIDAS> PreencherDoResumo(TCamposSedimentos &c, const TBResumoDescarga &r)
{
    const TBMetaDados &md = MetaDados();
    // The empty braces set every mark to false; without them the marks of boxes left alone would
    // be indeterminate.
    std::array<bool, NUM_MARCAS_LIQUIDAS> marcas{};
    // Emptiness is passed in as a flag because the time box needs a different test from the
    // others. A box the user has typed in is never overwritten: with a stage of 120 typed and the
    // rest blank, the stage stays 120 with its mark false and the other six are filled. The mark
    // means that the box was written, even if the summary's value gave an empty text.
    auto preencher = [&](QString &caixa, bool vazia, const QString &valor, TMarcaLiquida marca) {
        if (vazia) {
            caixa = valor;
            marcas[marca] = true;
        }
    };
    // The liquid date has no mark and is not touched here, nor are the boxes a summary has no
    // value for, such as the concentration.
    preencher(c.horaLiq, !TemDigito(c.horaLiq), FormatarHora(QStringLiteral("hh:nn"), r.Hora), mlHora);
    // The text is made in the format of the summary's item but will be checked on saving against
    // the item of the sediment record, so the two have to stay compatible. The same holds for the
    // stage, width and velocity below.
    preencher(c.numeroLiq, c.numeroLiq.trimmed().isEmpty(), md.FormatarDado(DADO_RESUMO_NUM_MEDICAO, r.NumMedicao),
              mlNumero);
    preencher(c.cota, c.cota.trimmed().isEmpty(), md.FormatarDado(DADO_RESUMO_COTA, r.Cota), mlCota);
    preencher(c.vazao, c.vazao.trimmed().isEmpty(), PorValor(r.Vazao), mlVazao);
    preencher(c.areaMolhada, c.areaMolhada.trimmed().isEmpty(), PorValorCurto(r.AreaMolhada), mlAreaMolhada);
    preencher(c.largura, c.largura.trimmed().isEmpty(), md.FormatarDado(DADO_RESUMO_LARGURA, r.Largura), mlLargura);
    preencher(c.velMedia, c.velMedia.trimmed().isEmpty(), md.FormatarDado(DADO_RESUMO_VEL_MEDIA, r.VelMedia),
              mlVelMedia);
    return marcas;
}

void TextoSedimentos(TTextoCopia &t, const TTextoSedimentos &d)
{
    // Each block brings its own blank line before the title, and the underline takes its length
    // from the title: "Medição Líquida" gets 15 signs.
    auto bloco = [&t](const QString &titulo, const QList<TCampoTexto> &campos) {
        t.Linha();
        t.Linha(titulo);
        t.Linha(QString(titulo.size(), QLatin1Char('=')));
        for (const TCampoTexto &c : campos)
            t.Campos({c.rotulo, c.valor});
    };
    for (const TCampoTexto &c : d.identificacao)
        t.Campos({c.rotulo, c.valor});
    bloco(QStringLiteral("Medição Líquida"), d.liquida);
    bloco(QStringLiteral("Dados Medidos"), d.medidos);
    bloco(QStringLiteral("Descarga Sólida (Colby)"), d.colby);
    // Written out instead of going through bloco because the observations are one free text
    // without a caption.
    t.Linha();
    t.Linha(QStringLiteral("Observações"));
    t.Linha(QStringLiteral("==========="));
    t.Linha(d.observacoes);
}
