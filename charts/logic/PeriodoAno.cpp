/*
 * Settles the first and last year of the period of a chart. ConfirmarPeriodoAno uses the typed
 * years when both fields are filled; otherwise it asks PeriodoDoBanco, which finds the table of
 * each series through TabelaDoTipo and widens one range of years over them all. The result carries
 * either accepted years or a message, and informacao is set here only when the database gives no
 * period.
 */
#include "charts/logic/PeriodoAno.h"

#include "core/Conversoes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

// An empty name means that the type has no table here, and PeriodoDoBanco then skips the series.
QString TabelaDoTipo(int tipo)
{
    switch (tipo) {
    case 9:
    case 10: return QStringLiteral("Cotas");
    case 11: return QStringLiteral("Cotas24");
    case 12: return QStringLiteral("Vazoes");
    case 13: return QStringLiteral("Chuvas");
    case 14: return QStringLiteral("Chuvas2");
    case 15: return QStringLiteral("Chuvas24");
    case 16: return QStringLiteral("Clima");
    // The sample table is "QualAgua".
    case 17: return QStringLiteral("QualAgua");
    case 18: return QStringLiteral("ResumoDescarga");
    case 19: return QStringLiteral("MedDescADCPMedicao");
    case 20: return QStringLiteral("MedDescMolinete");
    case 21: return QStringLiteral("Sedimentos");
    case 22: return QStringLiteral("Granulometria");
    case 23: return QStringLiteral("CurvaDescarga");
    case 24: return QStringLiteral("PerfilTransversal");
    case 25: return QStringLiteral("Vazoes24");
    default: return {};
    }
}

bool PeriodoDoBanco(TDBanco &banco, const TUPropGrafico &p, int &anoInicial, int &anoFinal)
{
    // The limits start crossed, so the first year found replaces both. If they are still crossed
    // after the loop, no series had data.
    int menor = std::numeric_limits<int>::max(), maior = std::numeric_limits<int>::min();
    TDConsulta consulta(banco);
    for (int i = 1; i <= p.NumSeries(); ++i) {
        auto *d = dynamic_cast<const TUSerieGraficoInfo *>(p.Serie(i));
        // Only descriptors that carry a SerieInfo with a station can be looked up; the others do
        // not affect the period.
        if (!d || EhNulo(d->SerieInfo.EstacaoCodigo))
            continue;
        const QString tabela = TabelaDoTipo(d->SerieInfo.TipoRegistro);
        if (tabela.isEmpty())
            continue;
        // The table name comes from the fixed list above; every value is bound.
        consulta.Abrir(QStringLiteral("SELECT MIN(Data) AS MN, MAX(Data) AS MX FROM ") + tabela
                           + QStringLiteral(" WHERE EstacaoCodigo = ? AND NivelConsistencia = ? AND Importado = ?"),
                       {d->SerieInfo.EstacaoCodigo, d->SerieInfo.NivelConsistencia, d->SerieInfo.Pasta});
        if (consulta.FimDeDados())
            continue;
        const double mn = consulta.LerData(QStringLiteral("MN")), mx = consulta.LerData(QStringLiteral("MX"));
        // MIN and MAX over no rows still return one row, with nulls, so the end-of-data test alone
        // would let a series without data through.
        if (EhNulo(mn) || EhNulo(mx))
            continue;
        int dia, mes, ano;
        DecodificarData(std::trunc(mn), dia, mes, ano);
        menor = std::min(menor, ano);
        DecodificarData(std::trunc(mx), dia, mes, ano);
        maior = std::max(maior, ano);
    }
    if (menor > maior)
        return false;
    anoInicial = menor;
    anoFinal = maior;
    return true;
}

namespace {

// A typed year: four digits, not 0000; -1 otherwise.
int Ano(const QString &texto)
{
    static const QRegularExpression quatro(QStringLiteral("^\\d{4}$"));
    // The four digits are required before the conversion, so "20" or "-200" never reaches toInt.
    if (!quatro.match(texto).hasMatch())
        return -1;
    const int ano = texto.toInt();
    return ano > 0 ? ano : -1;
}

}  // namespace

TPeriodoAno ConfirmarPeriodoAno(const QString &textoInicio, const QString &textoFinal, TDBanco &banco,
                                const TUPropGrafico &propriedades)
{
    TPeriodoAno r;
    // Underscores count as unfilled places: "____" becomes empty, while "20__" becomes "20", which
    // is filled but then refused as a year.
    const QString inicio = QString(textoInicio).remove(QLatin1Char('_')).trimmed();
    const QString final_ = QString(textoFinal).remove(QLatin1Char('_')).trimmed();
    // One filled field is not enough: with "1990" and an empty end, both years come from the
    // database.
    if (!inicio.isEmpty() && !final_.isEmpty()) {
        r.anoInicial = Ano(inicio);
        r.anoFinal = Ano(final_);
        if (r.anoInicial < 0)
            r.mensagem = QStringLiteral("O dado \"Início\" deve ser um ano válido.");
        else if (r.anoFinal < 0)
            r.mensagem = QStringLiteral("O dado \"Final\" deve ser um ano válido.");
        else if (r.anoFinal < r.anoInicial)
            r.mensagem = QStringLiteral("O dado \"Final\" deve ser maior ou igual a \"Início\".");
        r.aceito = r.mensagem.isEmpty();
        // Clears the -1 of a refused year, so a caller never receives it as a period.
        if (!r.aceito)
            r.anoInicial = r.anoFinal = 0;
        return r;
    }
    if (!PeriodoDoBanco(banco, propriedades, r.anoInicial, r.anoFinal)) {
        r.mensagem = QStringLiteral("Não há dados das séries do gráfico para definir o período.");
        r.informacao = true;
        return r;
    }
    r.aceito = true;
    return r;
}
