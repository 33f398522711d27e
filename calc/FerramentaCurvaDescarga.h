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

#include "core/Constantes.h"
#include "core/CurvaDescarga.h"
#include "core/SerieInfo.h"

#include <QList>
#include <QString>

#include <exception>

#include <functional>
#include <memory>
#include <vector>

class TAcompanhamento;
class TBRegistro;
class TDBanco;
class TDRegistro;
struct TDestinoConversao;

// The caption of a tool's feedback object: station code ("00000000") and month
// ("mm/yyyy") separated by a TAB; either part empty for null.
QString LegendaFerramenta(int estacaoCodigo, double data);
void SepararLegendaFerramenta(const QString &legenda, QString &estacao, QString &data);

// Order of the curve list: station ascending, area ascending, level descending.
int CompararCurvas(const TBCurvaDescarga &a, const TBCurvaDescarga &b);

// What every tool that writes new records shares.
class TFerramentaSeries {
public:
    TFerramentaSeries(TDBanco &banco, TAcompanhamento &acompanhamento);
    virtual ~TFerramentaSeries();

    // Day numbers of the first day of the start month and of the end month.
    double Inicio = 0;
    double Fim = 0;
    bool Repetido = false;          // classify each stored record
    bool DiretoPermanente = false;  // store in the permanent area

    // The whole run, closing line included. Never raises.
    void Executar();

    // The fields a stored record gets (RegistroID 0, area, flags, repeated
    // classification), then the store.
    void ArmazenarResultado(TDRegistro &armazenador, TBRegistro &registro);

protected:
    virtual void Calcular() = 0;

    // The stored records of one series over the serie's period (the storage
    // object of the kind); raises what the storage raises.
    virtual std::vector<std::unique_ptr<TBRegistro>> LerRegistros(int tipo, const TBSerieInfo &serie);

    void Mensagem(const QString &linha);
    void Exibir(int estacao, double data);
    bool Parar() const;
    static QString Codigo(int estacao);
    static QString Mes(double data);
    // The text of a failure: a TExcecao's message, else what() in local 8 bits.
    static QString MensagemErro(const std::exception &e);

    TDBanco &m_banco;
    TAcompanhamento &m_acompanhamento;
    // Set by a run that ended early on a failure it already wrote: the last
    // line is then "Cálculo abortado.".
    bool m_abortado = false;
};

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
