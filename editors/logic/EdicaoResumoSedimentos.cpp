#include "editors/logic/EdicaoResumoSedimentos.h"

#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

namespace {

QString TextoInteiro(int v) { return EhNulo(v) ? QString() : QString::number(v); }

QString PorValor(double v) { return FormatarReal(ObterFormatoPorValor(v), v); }
QString PorValorCurto(double v) { return FormatarReal(ObterFormatoPorValorCurto(v), v); }

// Items of the discharge summary and of the sediments.
namespace R {
constexpr int DATA = 150010, HORA = 150020, NUMERO = 150030, COTA = 150040, VAZAO = 150050, AREA = 150060,
              LARGURA = 150070, VEL = 150080, PROF = 150090, TECNICO = 150100, MEDIDOR = 150110;
}
namespace S {
constexpr int DATA = 160010, HORA = 160020, NUMERO = 160030, DATA_LIQ = 160040, HORA_LIQ = 160050,
              NUMERO_LIQ = 160060, COTA = 160070, VAZAO = 160080, AREA = 160090, LARGURA = 160100, VEL = 160110,
              CONC = 160120, COTA_MED = 160130, TEMP = 160140, CONC_EXTRA = 160150, COND = 160160, OBS = 160170;
}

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
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(R::DATA, c.data);
    md.ChecarDado(R::HORA, c.hora);
    md.ChecarDado(R::NUMERO, c.numero);
    md.ChecarDado(R::COTA, c.cota);
    md.ChecarDado(R::VAZAO, c.vazao);
    md.ChecarDado(R::AREA, c.areaMolhada);
    md.ChecarDado(R::LARGURA, c.largura);
    md.ChecarDado(R::VEL, c.velMedia);
    md.ChecarDado(R::PROF, c.profundidade);
    md.ChecarDado(R::TECNICO, c.tecnico);
    md.ChecarDado(R::MEDIDOR, TextoInteiro(c.medidor));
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
    c.data = md.FormatarDado(R::DATA, r.Data);
    c.hora = md.FormatarDado(R::HORA, r.Hora);
    c.numero = md.FormatarDado(R::NUMERO, r.NumMedicao);
    c.cota = md.FormatarDado(R::COTA, r.Cota);
    c.vazao = PorValor(r.Vazao);
    c.areaMolhada = PorValorCurto(r.AreaMolhada);
    c.largura = md.FormatarDado(R::LARGURA, r.Largura);
    c.velMedia = md.FormatarDado(R::VEL, r.VelMedia);
    c.profundidade = md.FormatarDado(R::PROF, r.Profundidade);
    c.tecnico = r.Tecnico;
    c.medidor = r.MedidorVazao;
    return c;
}

void TextoResumo(TTextoCopia &t, const QList<TCampoTexto> &identificacao, const QList<TCampoTexto> &medidos,
                 const TCampoTexto &medidor)
{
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
    std::array<QString, 7> figuras;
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
    try {
        TBCalcSedimentos::CalcularDescargaSolida(s);
    } catch (const std::exception &) {
        return figuras;
    }
    const QString f = QStringLiteral("####0.00");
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
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(S::DATA, c.data);
    md.ChecarDado(S::HORA, c.hora);
    md.ChecarDado(S::NUMERO, c.numero);
    md.ChecarDado(S::DATA_LIQ, c.dataLiq);
    md.ChecarDado(S::HORA_LIQ, c.horaLiq);
    md.ChecarDado(S::NUMERO_LIQ, c.numeroLiq);
    md.ChecarDado(S::COTA, c.cota);
    md.ChecarDado(S::VAZAO, c.vazao);
    md.ChecarDado(S::AREA, c.areaMolhada);
    md.ChecarDado(S::LARGURA, c.largura);
    md.ChecarDado(S::VEL, c.velMedia);
    md.ChecarDado(S::CONC, c.concentracao);
    md.ChecarDado(S::COTA_MED, c.cotaDeMedicao);
    md.ChecarDado(S::TEMP, c.temperatura);
    md.ChecarDado(S::CONC_EXTRA, c.concentracaoExtra);
    md.ChecarDado(S::COND, c.condutividade);
    md.ChecarDado(S::OBS, c.observacoes);
    r.Data = ConverterData(c.data);
    r.Hora = ConverterHora(c.hora);
    r.NumMedicao = ConverterInteiro(c.numero);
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
    c.data = md.FormatarDado(S::DATA, r.Data);
    c.hora = md.FormatarDado(S::HORA, r.Hora);
    c.numero = md.FormatarDado(S::NUMERO, r.NumMedicao);
    c.dataLiq = md.FormatarDado(S::DATA_LIQ, r.DataLiq);
    c.horaLiq = md.FormatarDado(S::HORA_LIQ, r.HoraLiq);
    c.numeroLiq = md.FormatarDado(S::NUMERO_LIQ, r.NumMedicaoLiq);
    c.cota = md.FormatarDado(S::COTA, r.Cota);
    c.vazao = PorValor(r.Vazao);
    c.areaMolhada = PorValorCurto(r.AreaMolhada);
    c.largura = md.FormatarDado(S::LARGURA, r.Largura);
    c.velMedia = md.FormatarDado(S::VEL, r.VelMedia);
    c.concentracao = md.FormatarDado(S::CONC, r.ConcentracaoMatSuspensao);
    c.cotaDeMedicao = md.FormatarDado(S::COTA_MED, r.CotaDeMedicao);
    c.temperatura = md.FormatarDado(S::TEMP, r.TemperaturaDaAgua);
    c.concentracaoExtra = md.FormatarDado(S::CONC_EXTRA, r.ConcentracaoDaAmostraExtra);
    c.condutividade = md.FormatarDado(S::COND, r.CondutividadeEletrica);
    c.observacoes = r.Observacoes;
    return c;
}

std::array<bool, NUM_MARCAS_LIQUIDAS> PreencherDoResumo(TCamposSedimentos &c, const TBResumoDescarga &r)
{
    const TBMetaDados &md = MetaDados();
    std::array<bool, NUM_MARCAS_LIQUIDAS> marcas{};
    auto preencher = [&](QString &caixa, bool vazia, const QString &valor, TMarcaLiquida marca) {
        if (vazia) {
            caixa = valor;
            marcas[marca] = true;
        }
    };
    preencher(c.horaLiq, !TemDigito(c.horaLiq), FormatarHora(QStringLiteral("hh:nn"), r.Hora), mlHora);
    preencher(c.numeroLiq, c.numeroLiq.trimmed().isEmpty(), md.FormatarDado(R::NUMERO, r.NumMedicao), mlNumero);
    preencher(c.cota, c.cota.trimmed().isEmpty(), md.FormatarDado(R::COTA, r.Cota), mlCota);
    preencher(c.vazao, c.vazao.trimmed().isEmpty(), PorValor(r.Vazao), mlVazao);
    preencher(c.areaMolhada, c.areaMolhada.trimmed().isEmpty(), PorValorCurto(r.AreaMolhada), mlAreaMolhada);
    preencher(c.largura, c.largura.trimmed().isEmpty(), md.FormatarDado(R::LARGURA, r.Largura), mlLargura);
    preencher(c.velMedia, c.velMedia.trimmed().isEmpty(), md.FormatarDado(R::VEL, r.VelMedia), mlVelMedia);
    return marcas;
}

void TextoSedimentos(TTextoCopia &t, const TTextoSedimentos &d)
{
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
    t.Linha();
    t.Linha(QStringLiteral("Observações"));
    t.Linha(QStringLiteral("==========="));
    t.Linha(d.observacoes);
}
