#pragma once
// A tool that converts each chosen series into months of another kind (daily
// rainfall totals, daily-mean stage).

#include "calc/FerramentaSeries.h"
#include "core/SerieInfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct TDestinoConversao;

// A conversion of whole series into months of another kind: series of
// TipoMeses are read over [Inicio, Fim], series of TipoDias to the end of
// Fim's month, any other kind is passed over without a line.
struct TConversaoMensal {
    TTipoRegistro TipoSaida = 0;
    TTipoRegistro TipoMeses = 0;
    TTipoRegistro TipoDias = 0;
    QString Dado;            // what is read, as in "Lendo chuvas da série "
    QString Resultado;       // what is made, as in "Calculando cotas médias da série "
    QString GravarResultado; // as in "não foi possível gravar as cotas médias da série "
    // The month of a record of TipoSaida.
    std::function<double(const TBRegistro &mes)> DataDe;
    using TConversor = std::function<void(const std::vector<std::unique_ptr<TBRegistro>> &registros,
                                          const TDestinoConversao &destino)>;
    TConversor ConverterMeses;
    TConversor ConverterDias;
};

// A tool that converts each chosen series into months of another kind, each
// month stored as a new record; a series that cannot be read or a month that
// cannot be stored gives one "ERRO: " line and the run goes on. The stop is
// tested only before each series.
class TFerramentaConversaoMensal : public TFerramentaSeries {
public:
    QList<TBSerieInfo> Series;

protected:
    TFerramentaConversaoMensal(TDBanco &banco, TAcompanhamento &acompanhamento, TConversaoMensal conversao);
    void Calcular() override;

private:
    TConversaoMensal m_conversao;
};
