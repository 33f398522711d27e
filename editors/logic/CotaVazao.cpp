#include "editors/logic/CotaVazao.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"

const TItensCotaVazao &ItensCotaVazao(TTipoCotaVazao tipo)
{
    static const TItensCotaVazao cotas{DADO_COTAS_DATA,       DADO_COTAS_ORIGEM,    DADO_COTA_DIA1,
                                       DADO_COTAS_MAXIMA,     DADO_COTAS_MINIMA,    DADO_COTAS_MEDIA,
                                       DADO_COTAS_DIA_MAXIMA, DADO_COTAS_DIA_MINIMA};
    static const TItensCotaVazao vazoes{DADO_VAZOES_DATA,       DADO_VAZOES_METODO,    DADO_VAZAO_DIA1,
                                        DADO_VAZOES_MAXIMA,     DADO_VAZOES_MINIMA,    DADO_VAZOES_MEDIA,
                                        DADO_VAZOES_DIA_MAXIMA, DADO_VAZOES_DIA_MINIMA};
    return tipo == TTipoCotaVazao::Cotas ? cotas : vazoes;
}

QString FormatarValorCotaVazao(TTipoCotaVazao tipo, int dadoID, double valor)
{
    if (valor == NULO_REAL)
        return {};
    if (tipo == TTipoCotaVazao::Vazoes)
        return FormatarReal(ObterFormatoPorValor(valor), valor);
    return MetaDados().FormatarDado(dadoID, valor);
}

QString MensagemMaximaMaior(TTipoCotaVazao tipo)
{
    if (tipo == TTipoCotaVazao::Cotas)
        return QStringLiteral("A cota máxima baseada nos dados horários (dupla leitura) é MAIOR do que a cota "
                              "máxima calculada nesta tela (médias diárias). Deseja adotar qual máxima?");
    return QStringLiteral("A vazão máxima baseada nos dados de cotas horárias (dupla leitura) é MAIOR do que a "
                          "vazão máxima calculada nesta tela (vazões diárias). Deseja adotar qual máxima?");
}

QString MensagemMinimaMenor(TTipoCotaVazao tipo)
{
    if (tipo == TTipoCotaVazao::Cotas)
        return QStringLiteral("A cota mínima baseada nos dados horários (dupla leitura) é MENOR do que a cota "
                              "mínima calculada nesta tela (médias diárias). Deseja adotar qual mínima?");
    return QStringLiteral("A vazão mínima baseada nos dados de cotas horárias (dupla leitura) é MENOR do que a "
                          "vazão mínima calculada nesta tela (vazões diárias). Deseja adotar qual mínima?");
}

namespace {

void DefinirDia(TBMedicaoCotaVazao &r, int dia, double valor, int status)
{
    if (auto *c = dynamic_cast<TBCotas *>(&r)) {
        c->SetCota(dia, valor);
        c->SetCotaStatus(dia, status);
    } else if (auto *v = dynamic_cast<TBVazoes *>(&r)) {
        v->SetVazao(dia, valor);
        v->SetVazaoStatus(dia, status);
    }
}

}  // namespace

TResultadoRecalculo RecalcularCotaVazao(TTipoCotaVazao tipo, const TEntradaRecalculo &e,
                                        const TPerguntaHorariaDiaria &perguntar)
{
    TResultadoRecalculo r;
    r.caixa = e.caixa;
    std::unique_ptr<TBMedicaoCotaVazao> rascunho;
    if (tipo == TTipoCotaVazao::Cotas)
        rascunho = std::make_unique<TBCotas>();
    else
        rascunho = std::make_unique<TBVazoes>();
    rascunho->Data = TentarConverterData(LimparMascaraData(e.mes).trimmed());

    bool congelado = false;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const int status = e.status.value(d - 1, STATUS_BRANCO);
        DefinirDia(*rascunho, d, TentarConverterReal(e.valores.value(d - 1).trimmed()), status);
        if (status == STATUS_ESTIMADO)
            congelado = true;
    }
    if (e.caixa.statusMaxima == STATUS_ESTIMADO || e.caixa.statusMedia == STATUS_ESTIMADO ||
        e.caixa.statusMinima == STATUS_ESTIMADO)
        congelado = true;
    if (congelado)
        r.caixa.statusMaxima = r.caixa.statusMedia = r.caixa.statusMinima = STATUS_ESTIMADO;
    if (e.caixa.media.trimmed().isEmpty() && e.caixa.maxima.trimmed().isEmpty() &&
        e.caixa.minima.trimmed().isEmpty())
        congelado = false;
    r.congelado = congelado;
    if (congelado)
        return r;

    if (auto *c = dynamic_cast<TBCotas *>(rascunho.get()))
        TBCalcCotas::AtualizarEstatisticas(*c);
    else
        TBCalcVazoes::AtualizarEstatisticas(static_cast<TBVazoes &>(*rascunho));
    const TItensCotaVazao &it = ItensCotaVazao(tipo);
    const TBMedicaoCotaVazao &x = *rascunho;
    auto fmt = [tipo](int item, double v) { return FormatarValorCotaVazao(tipo, item, v); };
    auto dia = [](int item, int d) { return MetaDados().FormatarDado(item, d == NULO_INT ? NULO_REAL : d); };

    if (x.Media == NULO_REAL) {
        r.caixa.maxima = fmt(it.maxima, x.Maxima);
        r.caixa.diaMaxima = dia(it.diaMaxima, x.DiaMaxima);
        r.caixa.media = fmt(it.media, x.Media);
        r.caixa.minima = fmt(it.minima, x.Minima);
        r.caixa.diaMinima = dia(it.diaMinima, x.DiaMinima);
        r.caixa.statusMaxima = x.MaximaStatus;
        r.caixa.statusMedia = x.MediaStatus;
        r.caixa.statusMinima = x.MinimaStatus;
        return r;
    }
    r.caixa.statusMaxima = r.caixa.statusMedia = r.caixa.statusMinima = x.MediaStatus;
    r.caixa.media = fmt(it.media, x.Media);

    auto escolheDiaria = [&perguntar](const QString &titulo, const QString &mensagem) {
        return perguntar && perguntar(titulo, mensagem) == TEscolhaHorariaDiaria::Diaria;
    };
    const double d = TentarConverterReal(e.caixa.maxima.trimmed());
    if (d == NULO_REAL || d < x.Maxima ||
        (d > x.Maxima && escolheDiaria(QStringLiteral("Máxima"), MensagemMaximaMaior(tipo)))) {
        r.caixa.maxima = fmt(it.maxima, x.Maxima);
        r.caixa.diaMaxima = dia(it.diaMaxima, x.DiaMaxima);
    }
    const double m = TentarConverterReal(e.caixa.minima.trimmed());
    if (m == NULO_REAL || m > x.Minima ||
        (m < x.Minima && escolheDiaria(QStringLiteral("Mínima"), MensagemMinimaMenor(tipo)))) {
        r.caixa.minima = fmt(it.minima, x.Minima);
        r.caixa.diaMinima = dia(it.diaMinima, x.DiaMinima);
    }
    return r;
}

void ValidarCamposCotaVazao(TTipoCotaVazao tipo, const TCamposCotaVazao &c, const TCaixaEstatisticas &caixa)
{
    const TItensCotaVazao &it = ItensCotaVazao(tipo);
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.mes);
    md.ChecarDado(it.origem, c.origem == NULO_INT ? QString() : QString::number(c.origem));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        md.ChecarDado(it.dia1 + 10 * (d - 1), c.valores.value(d - 1));
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.diaMaxima, caixa.diaMaxima);
    md.ChecarDado(it.media, caixa.media);
    md.ChecarDado(it.minima, caixa.minima);
    md.ChecarDado(it.diaMinima, caixa.diaMinima);
}

void GravarCamposCotaVazao(TBMedicaoCotaVazao &r, const TCamposCotaVazao &c)
{
    r.Data = ConverterData(c.mes);
    if (auto *cotas = dynamic_cast<TBCotas *>(&r))
        cotas->TipoMedicaoCotas = c.origem;
    else if (auto *vazoes = dynamic_cast<TBVazoes *>(&r))
        vazoes->MetodoObtencaoVazoes = c.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        DefinirDia(r, d, ConverterReal(c.valores.value(d - 1)), c.status.value(d - 1, STATUS_BRANCO));
}

void GravarFigurasCotaVazao(TBMedicaoCotaVazao &r, const TCaixaEstatisticas &c)
{
    r.Maxima = ConverterReal(c.maxima);
    r.MaximaStatus = c.statusMaxima;
    r.DiaMaxima = ConverterInteiro(c.diaMaxima);
    r.Media = ConverterReal(c.media);
    r.MediaStatus = c.statusMedia;
    r.Minima = ConverterReal(c.minima);
    r.MinimaStatus = c.statusMinima;
    r.DiaMinima = ConverterInteiro(c.diaMinima);
}

const TTextosCotaVazao &TextosCotaVazao(TTipoCotaVazao tipo)
{
    static const TTextosCotaVazao cotas{
        QStringLiteral("Cotas"),         QStringLiteral("Origem dos dados:"), QStringLiteral("Cotas Diárias (cm)"),
        QStringLiteral("Cota (cm)"),     QStringLiteral("#####0"),            QStringLiteral("Cotas Diárias"),
        QStringLiteral("==============="), QStringLiteral("Cota (cm)"),        QStringLiteral(" Cotas Diárias (cm) ")};
    static const TTextosCotaVazao vazoes{
        QStringLiteral("Vazões"),          QStringLiteral("Método de obtenção:"),
        QStringLiteral("Vazões Diárias (m3/s)"), QStringLiteral("Vazão (m3/s)"),
        QStringLiteral("#####0.0"),        QStringLiteral("Vazões Diárias"),
        QStringLiteral("=============="),  QStringLiteral("Vazão (m3/s)"),
        QStringLiteral(" Vazões Diárias (m3/s) ")};
    return tipo == TTipoCotaVazao::Cotas ? cotas : vazoes;
}

QString LegendaStatusCotaVazao() { return QStringLiteral("* - estimado; ? - duvidoso; # - régua seca"); }
QString LegendaStatusCotaVazao2() { return QStringLiteral("!- régua coberta; @ - rio seco; / - rio cortado;  "); }
