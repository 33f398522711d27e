#pragma once
// The work routines of the three rating-curve tools: daily discharge from
// daily-mean stage, hourly discharge from hourly stage, and daily-mean stage
// from daily-mean discharge. They need no window: each takes the connection to
// read and store through, the choices of the run, and the run's feedback object
// (stop flag, memo lines, and the station and month in work as its caption; see
// LegendaFerramenta).
//
// A run reads the chosen curves once, then each chosen series over the period,
// derives one record per month (per day for the hourly tool) and stores each
// as a new record in a transaction of its own. A series that cannot be read or
// a record that cannot be stored gives one "ERRO: " line and the run goes on;
// any other failure ends the run with "ERRO: " and its cause. The last line is
// "Fim do cálculo." or "Cálculo abortado.".

#include "calc/FerramentaSeries.h"
#include "core/Constantes.h"
#include "core/CurvaDescarga.h"
#include "core/SerieInfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TBRegistro;

// Order of the curve list: station ascending, area ascending, level descending.
int CompararCurvas(const TBCurvaDescarga &a, const TBCurvaDescarga &b);

// The part of the three rating-curve tools: the curve list and its choice.
class TFerramentaCurvas : public TFerramentaSeries {
public:
    using TFerramentaSeries::TFerramentaSeries;
    ~TFerramentaCurvas() override;

    QList<TBSerieInfo> Curvas;  // the chosen curves
    QList<TBSerieInfo> Series;  // the chosen stage (or discharge) series; copies

    // The curve list as read and sorted by the last run.
    const std::vector<std::unique_ptr<TBCurvaDescarga>> &ListaCurvas() const { return m_curvas; }
    // The first curve of the list for the station that is valid on the date and
    // whose stage bounds hold the stage (all bounds present and inclusive).
    const TBCurvaDescarga *EscolherCurvaCota(int estacao, double data, double cota) const;
    // Sorts by CompararCurvas, keeping the order read among equal curves.
    static void OrdenarCurvas(std::vector<std::unique_ptr<TBCurvaDescarga>> &curvas);

protected:
    // "Lendo curvas de descarga..." and the sorted list; a failure gives its
    // "ERRO: " line and an empty list.
    void LerCurvas();
    // "Lendo ..." and the records of the series, or false after its "ERRO: " line.
    bool LerSerie(TBSerieInfo &serie, int tipo, const QString &oque, const QString &oqueErro,
                  std::vector<std::unique_ptr<TBRegistro>> &registros);

    // What sets one tool's run apart: the kinds read and stored, the end of
    // the series' period and the words of its lines.
    struct TPercurso {
        int TipoEntrada = 0;
        int TipoSaida = 0;
        double Fim = 0;
        QString Entrada;        // "Lendo <Entrada> da série ..."
        QString EntradaErro;    // "ERRO: não foi possível ler <EntradaErro> da série ..."
        QString Saida;          // "Calculando <Saida> ...", "... gravar as <Saida> ..."
        QString Armazenamento;  // "Não há armazenamento de <Armazenamento>."
        QString Unidade;        // "... para todo o <Unidade> mm/yyyy ..."
    };
    // One read record turned into the record to store; semCurva counts the
    // values that found no curve.
    using TConversao = std::function<TBRegistro &(const TBRegistro &registro, int &semCurva)>;
    // The run shared by the tools: the curves, then each chosen series over
    // Inicio..percurso.Fim, each record read converted, warned about when a
    // value found no curve, and stored.
    void PercorrerSeries(const TPercurso &percurso, const TConversao &converter);

    std::vector<std::unique_ptr<TBCurvaDescarga>> m_curvas;
};

// Daily discharge (method 1) from months of daily-mean stage.
class TCalcVazoesCurvaDescarga : public TFerramentaCurvas {
public:
    using TFerramentaCurvas::TFerramentaCurvas;
    bool ZeroRegua = false;       // status 4
    bool ZeroRioSeco = true;      // status 6
    bool ZeroRioCortado = true;   // status 7

protected:
    void Calcular() override;

private:
    bool ZeroPara(int status) const;
};

// Hourly discharge from days of hourly stage; the period runs from the first
// day of the start month to the last day of the end month.
class TCalcVazoesCurvaDescarga24 : public TFerramentaCurvas {
public:
    using TFerramentaCurvas::TFerramentaCurvas;

protected:
    void Calcular() override;
};

// Daily-mean stage from months of daily-mean discharge.
class TCalcCotaCurvaDescarga : public TFerramentaCurvas {
public:
    using TFerramentaCurvas::TFerramentaCurvas;
    // The first curve of the list for the station, valid on the date, that
    // takes the discharge: equation curves by the discharges of their stage
    // bounds (power law, to 6 decimal places), table curves by validity only.
    const TBCurvaDescarga *EscolherCurvaVazao(int estacao, double data, double vazao) const;

protected:
    void Calcular() override;
};
