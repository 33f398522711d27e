#pragma once
// Statistics of a daily series (stage, discharge or rainfall) over its month
// records: the value of a day, the figures of a month (stored, or recomputed
// from the days where a stored one is missing), of a year (only when all
// twelve months have the figure) and the means of those figures over a range
// of years. Reads nothing from the database; the records belong to the caller.

#include "core/Registro.h"

#include <QHash>

// Figures of one month. Values are NULO_REAL, days, counts and statuses
// NULO_INT when missing; NumValores is the number of days that have a value.
struct TBFigurasMes {
    double Maxima = NULO_REAL, Minima = NULO_REAL, Media = NULO_REAL, Total = NULO_REAL;
    int DiaMaxima = NULO_INT, DiaMinima = NULO_INT, NumDiasDeChuva = NULO_INT, NumValores = 0;
    int MaximaStatus = NULO_INT, MinimaStatus = NULO_INT, MediaStatus = NULO_INT, TotalStatus = NULO_INT,
        NumDiasDeChuvaStatus = NULO_INT;
};

// Figures of one year; the extremes carry their day and month.
struct TBFigurasAno {
    double Maxima = NULO_REAL, Minima = NULO_REAL, Media = NULO_REAL, Total = NULO_REAL;
    int DiaMaxima = NULO_INT, MesMaxima = NULO_INT, DiaMinima = NULO_INT, MesMinima = NULO_INT,
        NumDiasDeChuva = NULO_INT, NumValores = 0;
    int MaximaStatus = NULO_INT, MinimaStatus = NULO_INT, MediaStatus = NULO_INT, TotalStatus = NULO_INT,
        NumDiasDeChuvaStatus = NULO_INT;
};

// Means over years of the figures that exist; no statuses and no days.
struct TBFigurasPeriodo {
    double Maxima = NULO_REAL, Minima = NULO_REAL, Media = NULO_REAL, Total = NULO_REAL;
    int NumDiasDeChuva = NULO_INT, NumValores = 0;
};

class TBCalcEstat {
public:
    TBCalcEstat() = default;
    virtual ~TBCalcEstat() = default;
    TBCalcEstat(const TBCalcEstat &) = delete;
    TBCalcEstat &operator=(const TBCalcEstat &) = delete;

    // Month records of the series, in any order; not owned. Forgets the last
    // record found.
    void DefinirRegistros(const TVetorObj &registros);
    const TVetorObj &RegistrosEstat() const { return m_registros; }

    // The record of that month (the first one when two share the month), or none.
    TBRegistro *BuscarRegistroMes(int mes, int ano);
    TBRegistro *UltimoRegistro() const { return m_ultimo; }

    // Mean of the values that are present; NULO_REAL when none is.
    static double MediaVetor(const TVetorFloat &valores);

    // The day's value and status; nulls when the month has no record. The
    // day is not checked against the month's length.
    void EstatisticaDia(int dia, int mes, int ano, double &valor, int &status);
    void EstatisticaMes(int mes, int ano, TBFigurasMes &figuras);
    void EstatisticaAno(int ano, TBFigurasAno &figuras);
    // Means of one calendar month's figures over the years.
    void EstatisticaPeriodo(int mes, int anoInicial, int anoFinal, TBFigurasPeriodo &figuras);
    // Means of the year figures over the years.
    void EstatisticaPeriodo(int anoInicial, int anoFinal, TBFigurasPeriodo &figuras);

    // ---- Fields of a month record, by kind -------------------------------------
    virtual double GetData(const TBRegistro &r) const = 0;
    virtual double GetValor(const TBRegistro &r, int dia) const = 0;
    virtual int GetStatus(const TBRegistro &r, int dia) const = 0;
    virtual double GetMedia(const TBRegistro &r) const = 0;
    virtual int GetMediaStatus(const TBRegistro &r) const = 0;
    virtual double GetTotal(const TBRegistro &r) const = 0;
    virtual int GetTotalStatus(const TBRegistro &r) const = 0;
    virtual double GetMaxima(const TBRegistro &r, int &dia) const = 0;
    virtual int GetMaximaStatus(const TBRegistro &r) const = 0;
    virtual double GetMinima(const TBRegistro &r, int &dia) const = 0;
    virtual int GetMinimaStatus(const TBRegistro &r) const = 0;
    virtual int GetNumDiasDeChuva(const TBRegistro &r) const = 0;
    virtual int GetNumDiasDeChuvaStatus(const TBRegistro &r) const = 0;
    virtual double GetMediaAnual(const TBRegistro &r) const = 0;
    virtual int GetMediaAnualStatus(const TBRegistro &r) const = 0;
    virtual double GetTotalAnual(const TBRegistro &r) const = 0;
    virtual int GetTotalAnualStatus(const TBRegistro &r) const = 0;

private:
    TVetorObj m_registros;
    QHash<double, TBRegistro *> m_porMes;  // first record of each month
    TBRegistro *m_ultimo = nullptr;
    int m_ultimoMes = 0, m_ultimoAno = 0;  // the month of m_ultimo
};

// Daily stage or discharge months (the two share every figure; only the
// day values are read through each record's own accessors).
class TBCalcEstatCotaVazao : public TBCalcEstat {
public:
    double GetData(const TBRegistro &r) const override;
    double GetMedia(const TBRegistro &r) const override;
    int GetMediaStatus(const TBRegistro &r) const override;
    double GetTotal(const TBRegistro &r) const override;
    int GetTotalStatus(const TBRegistro &r) const override;
    double GetMaxima(const TBRegistro &r, int &dia) const override;
    int GetMaximaStatus(const TBRegistro &r) const override;
    double GetMinima(const TBRegistro &r, int &dia) const override;
    int GetMinimaStatus(const TBRegistro &r) const override;
    int GetNumDiasDeChuva(const TBRegistro &r) const override;
    int GetNumDiasDeChuvaStatus(const TBRegistro &r) const override;
    double GetMediaAnual(const TBRegistro &r) const override;
    int GetMediaAnualStatus(const TBRegistro &r) const override;
    double GetTotalAnual(const TBRegistro &r) const override;
    int GetTotalAnualStatus(const TBRegistro &r) const override;
};

// Daily stage months (TBCotas).
class TBCalcEstatCotas : public TBCalcEstatCotaVazao {
public:
    double GetValor(const TBRegistro &r, int dia) const override;
    int GetStatus(const TBRegistro &r, int dia) const override;
};

// Daily discharge months (TBVazoes).
class TBCalcEstatVazoes : public TBCalcEstatCotaVazao {
public:
    double GetValor(const TBRegistro &r, int dia) const override;
    int GetStatus(const TBRegistro &r, int dia) const override;
};

// Daily rainfall months (TBChuvas).
class TBCalcEstatChuvas : public TBCalcEstat {
public:
    double GetData(const TBRegistro &r) const override;
    double GetValor(const TBRegistro &r, int dia) const override;
    int GetStatus(const TBRegistro &r, int dia) const override;
    double GetMedia(const TBRegistro &r) const override;
    int GetMediaStatus(const TBRegistro &r) const override;
    double GetTotal(const TBRegistro &r) const override;
    int GetTotalStatus(const TBRegistro &r) const override;
    double GetMaxima(const TBRegistro &r, int &dia) const override;
    int GetMaximaStatus(const TBRegistro &r) const override;
    double GetMinima(const TBRegistro &r, int &dia) const override;
    int GetMinimaStatus(const TBRegistro &r) const override;
    int GetNumDiasDeChuva(const TBRegistro &r) const override;
    int GetNumDiasDeChuvaStatus(const TBRegistro &r) const override;
    double GetMediaAnual(const TBRegistro &r) const override;
    int GetMediaAnualStatus(const TBRegistro &r) const override;
    double GetTotalAnual(const TBRegistro &r) const override;
    int GetTotalAnualStatus(const TBRegistro &r) const override;
};
