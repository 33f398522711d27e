/*
 * Serves the daily editors of levels (cotas) and flows (vazões) with one set of functions switched
 * by TTipoCotaVazao. Texts are read into a TMesDiario; recalculation copies it into a scratch
 * record of the matching class, runs that class's calculator and decides which figures replace
 * those held in the box, asking through a callback when a held extreme goes beyond the computed
 * one. Levels are formatted and rounded by their data item, flows by a format chosen from the
 * value itself.
 */
#include "editors/logic/CotaVazao.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Formatos.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"

const TItensCotaVazao &ItensCotaVazao(TTipoCotaVazao tipo)
{
    // Both tables are filled by position, so their entries must follow the field order of
    // TItensCotaVazao. The flows put their method item in the slot that holds the origin for
    // levels.
    static const TItensCotaVazao cotas{DADO_COTAS_DATA,       DADO_COTAS_ORIGEM,    DADO_COTA_DIA1,
                                       DADO_COTAS_MAXIMA,     DADO_COTAS_MINIMA,    DADO_COTAS_MEDIA,
                                       DADO_COTAS_DIA_MAXIMA, DADO_COTAS_DIA_MINIMA};
    static const TItensCotaVazao vazoes{DADO_VAZOES_DATA,       DADO_VAZOES_METODO,    DADO_VAZAO_DIA1,
                                        DADO_VAZOES_MAXIMA,     DADO_VAZOES_MINIMA,    DADO_VAZOES_MEDIA,
                                        DADO_VAZOES_DIA_MAXIMA, DADO_VAZOES_DIA_MINIMA};
    return tipo == TTipoCotaVazao::Cotas ? cotas : vazoes;
}

// Null gives an empty text. For flows dadoID has no effect, since the format depends on the size
// of the value.
QString FormatarValorCotaVazao(TTipoCotaVazao tipo, int dadoID, double valor)
{
    if (valor == NULO_REAL)
        return {};
    if (tipo == TTipoCotaVazao::Vazoes)
        return FormatarReal(ObterFormatoPorValor(valor), valor);
    return MetaDados().FormatarDado(dadoID, valor);
}

// Asked by RecalcularCotaVazao when the maximum in the box exceeds the computed one; the answer
// Diaria adopts the computed value.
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

// The class of the record, not a type argument, selects the setters. A record that is neither
// TBCotas nor TBVazoes is left unchanged without an error.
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

// Picks the format the same way as FormatarValorCotaVazao, so a rounded figure matches its
// displayed text. A change to one must be made in the other. Null is returned first so that the
// marker itself is not rounded.
double ArredondarValorCotaVazao(TTipoCotaVazao tipo, int dadoID, double valor)
{
    if (valor == NULO_REAL)
        return NULO_REAL;
    if (tipo == TTipoCotaVazao::Vazoes)
        return ArredondarNumero(ObterFormatoPorValor(valor), valor);
    return ArredondarDado(dadoID, valor);
}

namespace {

// Total and rain days keep the defaults of TItensFiguras, as neither kind of month has them.
TItensFiguras ItensFigurasCotaVazao(TTipoCotaVazao tipo)
{
    const TItensCotaVazao &it = ItensCotaVazao(tipo);
    TItensFiguras f;
    f.maxima = it.maxima, f.diaMaxima = it.diaMaxima, f.media = it.media;
    f.minima = it.minima, f.diaMinima = it.diaMinima;
    return f;
}

// These two fix the type, because the formatter handed to TextosEstatisticas takes just an item
// and a value.
QString FormatarCota(int dadoID, double valor) { return FormatarValorCotaVazao(TTipoCotaVazao::Cotas, dadoID, valor); }
QString FormatarVazao(int dadoID, double valor)
{
    return FormatarValorCotaVazao(TTipoCotaVazao::Vazoes, dadoID, valor);
}

}  // namespace

// The reading order is month, origin, days, figures. In Validar mode it decides which error is
// reported when several texts are bad.
TMesDiario LerMesCotaVazao(TTipoCotaVazao tipo, const TCamposCotaVazao &c, const TCaixaEstatisticas &caixa,
                           TLeituraTextos modo)
{
    const TItensCotaVazao &it = ItensCotaVazao(tipo);
    TMesDiario m;
    m.data = LerData(it.data, c.mes, modo);
    m.origem = LerCombo(it.origem, c.origem, modo);
    LerValores(m.valores, m.status, it.dia1, c.valores, c.status, modo);
    m.estatisticas = LerFiguras(ItensFigurasCotaVazao(tipo), caixa, modo);
    return m;
}

TRecalculoMes RecalcularCotaVazao(TTipoCotaVazao tipo, const TMesDiario &e, const TPerguntaHorariaDiaria &perguntar)
{
    TRecalculoMes r;
    r.estatisticas = e.estatisticas;
    // A reference into the result: writes to `caixa` change what is returned, while `e` keeps the
    // held figures for the comparisons further down.
    TEstatisticasMes &caixa = r.estatisticas;
    std::unique_ptr<TBMedicaoCotaVazao> rascunho;
    // The class created here must agree with `tipo`, since the static_cast before the flow
    // calculation relies on it.
    if (tipo == TTipoCotaVazao::Cotas)
        rascunho = std::make_unique<TBCotas>();
    else
        rascunho = std::make_unique<TBVazoes>();
    rascunho->Data = e.data;

    bool congelado = false;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        DefinirDia(*rascunho, d, e.valores[d - 1], e.status[d - 1]);
        // One estimated day is enough to freeze the whole box.
        if (e.status[d - 1] == STATUS_ESTIMADO)
            congelado = true;
    }
    if (caixa.statusMaxima == STATUS_ESTIMADO || caixa.statusMedia == STATUS_ESTIMADO ||
        caixa.statusMinima == STATUS_ESTIMADO)
        congelado = true;
    // Spreading the status before the emptiness test does no harm: if the test below lifts the
    // freeze, both later branches write the three statuses again.
    if (congelado)
        caixa.statusMaxima = caixa.statusMedia = caixa.statusMinima = STATUS_ESTIMADO;
    // A box without figures has nothing to protect, so it is calculated even when a day is
    // estimated. Zero counts as a figure.
    if (caixa.media == NULO_REAL && caixa.maxima == NULO_REAL && caixa.minima == NULO_REAL)
        congelado = false;
    r.congelado = congelado;
    // A frozen month returns its held figures with the three statuses at estimated, and nothing is
    // calculated or asked.
    if (congelado)
        return r;

    if (auto *c = dynamic_cast<TBCotas *>(rascunho.get()))
        TBCalcCotas::AtualizarEstatisticas(*c);
    else
        TBCalcVazoes::AtualizarEstatisticas(static_cast<TBVazoes &>(*rascunho));
    const TItensCotaVazao &it = ItensCotaVazao(tipo);
    const TBMedicaoCotaVazao &x = *rascunho;
    auto mostrada = [tipo](int item, double v) { return ArredondarValorCotaVazao(tipo, item, v); };

    // Without a computed mean the box is replaced as a whole, so old figures do not outlive the
    // days they came from, and no question is asked.
    if (x.Media == NULO_REAL) {
        caixa.maxima = mostrada(it.maxima, x.Maxima);
        caixa.diaMaxima = x.DiaMaxima;
        caixa.media = mostrada(it.media, x.Media);
        caixa.minima = mostrada(it.minima, x.Minima);
        caixa.diaMinima = x.DiaMinima;
        caixa.statusMaxima = x.MaximaStatus;
        caixa.statusMedia = x.MediaStatus;
        caixa.statusMinima = x.MinimaStatus;
        return r;
    }
    // The status of the mean goes to all three figures, even where a held maximum or minimum is
    // kept below.
    caixa.statusMaxima = caixa.statusMedia = caixa.statusMinima = x.MediaStatus;
    caixa.media = mostrada(it.media, x.Media);

    // An empty callback counts as not choosing Diaria, so callers that cannot ask keep the held
    // extreme.
    auto escolheDiaria = [&perguntar](const QString &titulo, const QString &mensagem) {
        return perguntar && perguntar(titulo, mensagem) == TEscolhaHorariaDiaria::Diaria;
    };
    const double d = e.estatisticas.maxima;
    // With a computed maximum of 320, a held 300 or null is replaced at once, and a held 350
    // raises the question: Diaria writes 320 and its day, another answer keeps 350 and its day.
    // When both are equal, the held value and day stay.
    if (d == NULO_REAL || d < x.Maxima ||
        (d > x.Maxima && escolheDiaria(QStringLiteral("Máxima"), MensagemMaximaMaior(tipo)))) {
        caixa.maxima = mostrada(it.maxima, x.Maxima);
        caixa.diaMaxima = x.DiaMaxima;
    }
    const double m = e.estatisticas.minima;
    // The mirror case: with a computed minimum of 95, a held 110 is replaced at once and a held 80
    // raises the question.
    if (m == NULO_REAL || m > x.Minima ||
        (m < x.Minima && escolheDiaria(QStringLiteral("Mínima"), MensagemMinimaMenor(tipo)))) {
        caixa.minima = mostrada(it.minima, x.Minima);
        caixa.diaMinima = x.DiaMinima;
    }
    return r;
}

void GravarMesCotaVazao(TBMedicaoCotaVazao &r, const TMesDiario &m)
{
    r.Data = m.data;
    // The origin has a different field in each class: the measurement type for levels, the method
    // for flows.
    if (auto *cotas = dynamic_cast<TBCotas *>(&r))
        cotas->TipoMedicaoCotas = m.origem;
    else if (auto *vazoes = dynamic_cast<TBVazoes *>(&r))
        vazoes->MetodoObtencaoVazoes = m.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        DefinirDia(r, d, m.valores[d - 1], m.status[d - 1]);
    GravarEstatisticasCotaVazao(r, m.estatisticas);
}

// The counterpart of EstatisticasCotaVazao; both must cover the same eight fields, or a figure is
// dropped between loading and storing.
void GravarEstatisticasCotaVazao(TBMedicaoCotaVazao &r, const TEstatisticasMes &e)
{
    r.Maxima = e.maxima;
    r.MaximaStatus = e.statusMaxima;
    r.DiaMaxima = e.diaMaxima;
    r.Media = e.media;
    r.MediaStatus = e.statusMedia;
    r.Minima = e.minima;
    r.MinimaStatus = e.statusMinima;
    r.DiaMinima = e.diaMinima;
}

TEstatisticasMes EstatisticasCotaVazao(const TBMedicaoCotaVazao &r)
{
    TEstatisticasMes e;
    e.maxima = r.Maxima;
    e.statusMaxima = r.MaximaStatus;
    e.diaMaxima = r.DiaMaxima;
    e.media = r.Media;
    e.statusMedia = r.MediaStatus;
    e.minima = r.Minima;
    e.statusMinima = r.MinimaStatus;
    e.diaMinima = r.DiaMinima;
    return e;
}

TCaixaEstatisticas CaixaCotaVazao(TTipoCotaVazao tipo, const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensFigurasCotaVazao(tipo), e,
                              tipo == TTipoCotaVazao::Cotas ? FormatarCota : FormatarVazao);
}

const TTextosCotaVazao &TextosCotaVazao(TTipoCotaVazao tipo)
{
    // Filled by position as well: both sets need their texts in the same order.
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
