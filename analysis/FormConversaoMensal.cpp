/*
 * Ties one grid of series to a conversion routine that the derived dialog supplies as a factory;
 * each run makes a fresh routine, gives it the series and returns its Gravados.
 */
#include "analysis/FormConversaoMensal.h"

#include "calc/FerramentaConversaoMensal.h"

TFormConversaoMensal::TFormConversaoMensal(const QString &titulo, const QString &textoArmazenar, const QString &nome,
                                           const QString &rotuloGrade, const TBSerieInfo &modelo, TFabrica fabrica,
                                           QWidget *dono)
    : TFormFerramenta(titulo, textoArmazenar, TRegraPeriodo::MesmoMesMenorOuIgual, dono), m_fabrica(std::move(fabrica))
{
    setObjectName(nome);
    // The final true makes a choice of series fill the period fields from their dates.
    AdicionarGrade(rotuloGrade, QStringLiteral("tsgSeries"), QStringLiteral("btnEscolherSeries"), modelo, true);
}

TFormFerramenta::TCorpo TFormConversaoMensal::CriarCorpo()
{
    const QList<TBSerieInfo> series = Grade(0).Series;
    // The factory is copied into the lambda, so the run does not reach back to m_fabrica.
    return [series, fabrica = m_fabrica](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim,
                                         bool repetido, bool permanente) {
        std::unique_ptr<TFerramentaConversaoMensal> f = fabrica(banco, acompanhamento);
        f->Series = series;
        f->Executar(inicio, fim, repetido, permanente);
        return f->Gravados;
    };
}
