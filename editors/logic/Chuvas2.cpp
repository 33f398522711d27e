#include "editors/logic/Chuvas2.h"

#include "editors/logic/Chuvas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "data/BuscasRegistro.h"

namespace {
const QString FORMATO_TOTAL = QStringLiteral("####0.0");

double Numero(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
}
}  // namespace

const TItensChuvas2 &ItensChuvas2()
{
    static const TItensChuvas2 i;
    return i;
}

QStringList SomaChuvaDiaria(const QStringList &leitura1, const QStringList &leitura2, const QString &anterior)
{
    QStringList totais;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double a = Numero(leitura1.value(d - 1));
        const double b = Numero(d == 1 ? anterior : leitura2.value(d - 2));
        totais << (a == NULO_REAL || b == NULO_REAL ? QString() : FormatarReal(FORMATO_TOTAL, a + b));
    }
    return totais;
}

TLeituraAnterior LeituraAnteriorChuvas2(const QString &codigo, int nivel, const QString &mes,
                                        const TBRegistro &referencia)
{
    if (codigo.trimmed().isEmpty())
        return {};
    const TBMetaDados &md = MetaDados();
    QString erro;
    if (!md.ValidarDado(DADO_ESTACAO_CODIGO, codigo, erro) ||
        !md.ValidarDado(DADO_NIVEL_CONSISTENCIA, nivel == NULO_INT ? QString() : QString::number(nivel), erro) ||
        !md.ValidarDado(ItensChuvas2().data, mes, erro))
        return {QString(), erro};
    const int estacao = TentarConverterInteiro(codigo.trimmed());
    const double data = TentarConverterData(mes.trimmed());
    if (estacao == NULO_INT || data == NULO_DATA)
        return {};
    int dia = 0, m = 0, ano = 0;
    DecodificarData(data, dia, m, ano);
    const int mesAnterior = m == 1 ? 12 : m - 1;
    const int anoAnterior = m == 1 ? ano - 1 : ano;
    const int area = referencia.RegistroID != 0 ? referencia.Importado : AREA_PERMANENTE;
    std::unique_ptr<TBChuvas2> r = BuscarChuvas2(area, referencia.Temporario, referencia.Removido, estacao, nivel,
                                                 CodificarData(1, mesAnterior, anoAnterior));
    if (!r)
        return {};
    const double v = r->GetChuva(2, DiasNoMes(mesAnterior, anoAnterior));
    return {v == NULO_REAL ? QString() : FormatarReal(QStringLiteral("0.0"), v), QString()};
}

TCaixaEstatisticas CaixaChuvas2(const TBChuvas2 &x)
{
    const TItensChuvas2 &it = ItensChuvas2();
    return FigurasChuva(x, {it.maxima, it.diaMaxima, it.total, it.numDiasDeChuva});
}

TCaixaEstatisticas RecalcularChuvas2(const TEntradaChuvas2 &e, const QString &codigo, int nivel,
                                     const TBRegistro &referencia)
{
    TBChuvas2 x;
    x.Data = TentarConverterData(LimparMascaraData(e.mes).trimmed());
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        x.SetChuva(1, d, Numero(e.leituras.valores1.value(d - 1)));
        x.SetChuva(2, d, Numero(e.leituras.valores2.value(d - 1)));
        x.SetChuvaStatus(1, d, e.leituras.status1.value(d - 1, STATUS_BRANCO));
        x.SetChuvaStatus(2, d, e.leituras.status2.value(d - 1, STATUS_BRANCO));
    }
    TBCalcChuvas2::AtualizarEstatisticas(x, ConverterInteiro(codigo), nivel, referencia);
    const TCaixaEstatisticas calc = CaixaChuvas2(x);
    if (x.Total == NULO_REAL)
        return calc;
    TCaixaEstatisticas r = e.caixa;
    r.statusMaxima = r.statusTotal = r.statusNumDiasDeChuva = x.TotalStatus;
    r.total = calc.total;
    r.numDiasDeChuva = calc.numDiasDeChuva;
    if (x.Maxima != NULO_REAL) {
        r.maxima = calc.maxima;
        r.diaMaxima = calc.diaMaxima;
    }
    return r;
}

void ValidarCamposChuvas2(const TCamposChuvas2 &c, const TCaixaEstatisticas &caixa)
{
    const TItensChuvas2 &it = ItensChuvas2();
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.mes);
    md.ChecarDado(it.hora1, c.hora1);
    md.ChecarDado(it.hora2, c.hora2);
    md.ChecarDado(it.origem, c.origem == NULO_INT ? QString() : QString::number(c.origem));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        md.ChecarDado(it.leitura1 + 10 * (d - 1), c.leituras.valores1.value(d - 1));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        md.ChecarDado(it.leitura2 + 10 * (d - 1), c.leituras.valores2.value(d - 1));
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.diaMaxima, caixa.diaMaxima);
    md.ChecarDado(it.total, caixa.total);
    md.ChecarDado(it.numDiasDeChuva, caixa.numDiasDeChuva);
    if (TentarConverterHora(c.hora1) == NULO_DATA || TentarConverterHora(c.hora2) == NULO_DATA)
        throw EUExcecao(MensagemHorasDuplas(it.hora1, it.hora2));
}

void GravarCamposChuvas2(TBChuvas2 &r, const TCamposChuvas2 &c)
{
    r.Data = ConverterData(c.mes);
    r.Hora1 = ConverterHora(c.hora1);
    r.Hora2 = ConverterHora(c.hora2);
    r.TipoMedicaoChuvas = c.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetChuva(1, d, ConverterReal(c.leituras.valores1.value(d - 1)));
        r.SetChuvaStatus(1, d, c.leituras.status1.value(d - 1, STATUS_BRANCO));
        r.SetChuva(2, d, ConverterReal(c.leituras.valores2.value(d - 1)));
        r.SetChuvaStatus(2, d, c.leituras.status2.value(d - 1, STATUS_BRANCO));
    }
}

void GravarFigurasChuvas2(TBChuvas2 &r, const TCaixaEstatisticas &c) { GravarFigurasChuva(r, c); }
