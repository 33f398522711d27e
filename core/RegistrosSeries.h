#pragma once
// Daily series records: one station's month of daily values at one
// consistency level, a status per day and the month's summary figures.

#include "core/Registro.h"

// What a month of daily stage and a month of daily discharge have in common:
// every field but the origin of the values, and the month's days.
class TBMedicaoCotaVazao : public TBMedicaoDiaria {
public:
    void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                bool &numDiasDeChuva) const override;
    int GetNumValores() const { return m_dias.Quantidade(); }
    const TBDiasMes &Dias() const { return m_dias; }

    double Data = NULO_DATA;  // the month
    double Hora = NULO_DATA;  // reading time of instantaneous readings
    int MediaDiaria = 1;
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    int DiaMaxima = NULO_INT;
    int DiaMinima = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int MinimaStatus = STATUS_BRANCO;
    int MediaStatus = STATUS_BRANCO;
    double MediaAnual = NULO_REAL;
    int MediaAnualStatus = STATUS_BRANCO;

protected:
    // Fills the blank common fields and days from o; true when any was filled.
    bool PreencherComuns(const TBMedicaoCotaVazao &o);

    TBDiasMes m_dias{1};
};

// Daily stage (cm).
class TBCotas : public TBMedicaoCotaVazao {
public:
    TTipoRegistro TipoRegistro() const override { return tregCotas; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    QString SimboloStatus(int status) const override;

    // Day 1 to 31, whatever the month's length.
    double GetCota(int dia) const { return m_dias.Valor(dia); }
    void SetCota(int dia, double valor) { m_dias.DefinirValor(dia, valor); }
    int GetCotaStatus(int dia) const { return m_dias.Status(dia); }
    void SetCotaStatus(int dia, int status) { m_dias.DefinirStatus(dia, status); }

    int TipoMedicaoCotas = 1;
};

// Daily discharge (m³/s).
class TBVazoes : public TBMedicaoCotaVazao {
public:
    TTipoRegistro TipoRegistro() const override { return tregVazoes; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    QString SimboloStatus(int status) const override;

    double GetVazao(int dia) const { return m_dias.Valor(dia); }
    void SetVazao(int dia, double valor) { m_dias.DefinirValor(dia, valor); }
    int GetVazaoStatus(int dia) const { return m_dias.Status(dia); }
    void SetVazaoStatus(int dia, int status) { m_dias.DefinirStatus(dia, status); }

    int MetodoObtencaoVazoes = 1;
    double AreaDrenagem = 0;  // km²; never filled from another record
};

// Daily rainfall (mm).
class TBChuvas : public TBMedicaoDiaria {
public:
    TTipoRegistro TipoRegistro() const override { return tregChuvas; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                bool &numDiasDeChuva) const override;
    QString SimboloStatus(int status) const override;

    double GetChuva(int dia) const { return m_dias.Valor(dia); }
    void SetChuva(int dia, double valor) { m_dias.DefinirValor(dia, valor); }
    int GetChuvaStatus(int dia) const { return m_dias.Status(dia); }
    void SetChuvaStatus(int dia, int status) { m_dias.DefinirStatus(dia, status); }
    int GetNumValores() const { return m_dias.Quantidade(); }
    const TBDiasMes &Dias() const { return m_dias; }

    double Data = NULO_DATA;
    int TipoMedicaoChuvas = 1;
    double Maxima = NULO_REAL;
    double Total = NULO_REAL;
    int DiaMaxima = NULO_INT;
    int NumDiasDeChuva = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int TotalStatus = STATUS_BRANCO;
    int NumDiasDeChuvaStatus = STATUS_BRANCO;
    double TotalAnual = NULO_REAL;
    int TotalAnualStatus = STATUS_BRANCO;

private:
    TBDiasMes m_dias{1};
};

// Daily readings of one climate parameter.
class TBClima : public TBMedicaoDiaria {
public:
    TTipoRegistro TipoRegistro() const override { return tregClima; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    // Follows ParametroClima; an unknown parameter gives every flag false.
    void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                bool &numDiasDeChuva) const override;
    QString SimboloStatus(int status) const override;

    double GetClima(int dia) const { return m_dias.Valor(dia); }
    void SetClima(int dia, double valor) { m_dias.DefinirValor(dia, valor); }
    int GetClimaStatus(int dia) const { return m_dias.Status(dia); }
    void SetClimaStatus(int dia, int status) { m_dias.DefinirStatus(dia, status); }
    int GetNumValores() const { return m_dias.Quantidade(); }
    const TBDiasMes &Dias() const { return m_dias; }

    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    int ParametroClima = NULO_INT;
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    double Total = NULO_REAL;
    int DiaMaxima = NULO_INT;
    int DiaMinima = NULO_INT;
    int NumDiasDeChuva = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int MinimaStatus = STATUS_BRANCO;
    int MediaStatus = STATUS_BRANCO;
    int TotalStatus = STATUS_BRANCO;
    int NumDiasDeChuvaStatus = STATUS_BRANCO;

private:
    TBDiasMes m_dias{1};
};

// Stage read twice a day: two stage months of the same station, owned by the pair.
class TBCotasDuplas : public TBMedicao {
public:
    TBCotasDuplas();
    TTipoRegistro TipoRegistro() const override { return tregCotasDuplas; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    TBCotas Cotas1;  // first reading of each day (07:00)
    TBCotas Cotas2;  // second reading (17:00)
};
