/*
 * Keeps each series as one record holding a container of readings, with the summary values and
 * their statuses beside it. The accessors pass straight through to the container, so the rules for
 * indexes are the container's own. The summary fields are independent: setting a reading does not
 * recompute a maximum, mean or total, and whoever changes readings must update them. Index
 * numbering differs between the classes, which matters when hours are copied from one to another.
 */
#pragma once
// Series read more often than once a day: a day of hourly stage, discharge or
// rainfall, and a month of rainfall read twice a day.

#include "core/Registro.h"

// One day of hourly stage (cm); hours 0 to 23.
class TBCotas24 : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregCotas24; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    virtual QString SimboloStatus(int status) const;

    // The hour is used directly as the index, so 13:00 is GetCota(13).
    double GetCota(int hora) const { return m_horas.Valor(hora); }
    void SetCota(int hora, double valor) { m_horas.DefinirValor(hora, valor); }
    int GetCotaStatus(int hora) const { return m_horas.Status(hora); }
    void SetCotaStatus(int hora, int status) { m_horas.DefinirStatus(hora, status); }
    int GetNumValores() const { return m_horas.Quantidade(); }

    double Data = NULO_DATA;
    // Starts at 1, not at a null, so a new record already has a measurement type.
    int TipoMedicaoCotas = 1;
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    int HoraMaxima = NULO_INT;
    int HoraMinima = NULO_INT;
    // A new statistic is a null value with a blank status; set both together to keep them
    // consistent.
    int MaximaStatus = STATUS_BRANCO;
    int MinimaStatus = STATUS_BRANCO;
    int MediaStatus = STATUS_BRANCO;

private:
    // Built with 0 to match the hours 0 to 23 used by the accessors.
    TBHorasDia m_horas{0};
};

// One day of hourly rainfall (mm); hours 0 to 23.
class TBChuvas24 : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregChuvas24; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    virtual QString SimboloStatus(int status) const;

    double GetChuva(int hora) const { return m_horas.Valor(hora); }
    void SetChuva(int hora, double valor) { m_horas.DefinirValor(hora, valor); }
    int GetChuvaStatus(int hora) const { return m_horas.Status(hora); }
    void SetChuvaStatus(int hora, int status) { m_horas.DefinirStatus(hora, status); }
    int GetNumValores() const { return m_horas.Quantidade(); }

    double Data = NULO_DATA;
    int TipoMedicaoChuvas = 1;
    double Maxima = NULO_REAL;
    // Not derived from the hours by this class; SetChuva leaves it unchanged.
    double Total = NULO_REAL;
    int HoraMaxima = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int TotalStatus = STATUS_BRANCO;

private:
    // Same numbering as the stage hours, so an index can be shared between the two classes.
    TBHorasDia m_horas{0};
};

// One day of hourly discharge (m³/s); positions 1 (hour 00) to 24 (hour 23).
class TBVazoes24 : public TBMedicaoDiaria {
public:
    TTipoRegistro TipoRegistro() const override { return tregVazoes24; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    // Discharge derives from TBMedicaoDiaria, so it has to state which statistics apply; the other
    // three classes here have no such method.
    void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                bool &numDiasDeChuva) const override;
    QString SimboloStatus(int status) const override;

    // The position is the hour plus one: 13:00 is GetVazao(14), while the stage at that hour is
    // GetCota(13).
    double GetVazao(int posicao) const { return m_horas.Valor(posicao); }
    void SetVazao(int posicao, double valor) { m_horas.DefinirValor(posicao, valor); }
    int GetVazaoStatus(int posicao) const { return m_horas.Status(posicao); }
    void SetVazaoStatus(int posicao, int status) { m_horas.DefinirStatus(posicao, status); }
    int GetNumValores() const { return m_horas.Quantidade(); }

    double Data = NULO_DATA;
    // A time of day, yet it uses the date null as its missing value.
    double Hora = NULO_DATA;
    int MediaDiaria = 1;
    int MetodoObtencaoVazoes = 1;
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    int HoraMaxima = NULO_INT;
    int HoraMinima = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int MinimaStatus = STATUS_BRANCO;
    int MediaStatus = STATUS_BRANCO;
    double MediaAnual = NULO_REAL;
    int MediaAnualStatus = STATUS_BRANCO;

private:
    // Built with 1 because positions here run from 1 to 24; changing it would shift each hour
    // passed to the accessors.
    TBHorasDia m_horas{1};
};

// One month of rainfall read twice a day (mm). The reading argument selects
// the first readings when it is 1 and the second ones for any other number.
class TBChuvas2 : public TBMedicao {
public:
    // Sets the times as fractions of a day: 7.0 / 24.0 is about 0.2917 and 17.0 / 24.0 about
    // 0.7083. The real literals matter, since 7 / 24 in integers would be 0.
    TBChuvas2();
    TTipoRegistro TipoRegistro() const override { return tregChuvas2; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    virtual QString SimboloStatus(int status) const;

    // The reading comes first and the day second; both are ints, so swapped arguments compile
    // without complaint.
    double GetChuva(int leitura, int dia) const { return Leitura(leitura).Valor(dia); }
    void SetChuva(int leitura, int dia, double valor) { Leitura(leitura).DefinirValor(dia, valor); }
    int GetChuvaStatus(int leitura, int dia) const { return Leitura(leitura).Status(dia); }
    void SetChuvaStatus(int leitura, int dia, int status)
    {
        Leitura(leitura).DefinirStatus(dia, status);
    }
    // Takes its number from the first readings alone, without looking at the second ones.
    int GetNumValores() const { return m_leitura1.Quantidade(); }

    double Data = NULO_DATA;
    double Hora1;  // 07:00
    double Hora2;  // 17:00
    int TipoMedicaoChuvas = 1;
    double Maxima = NULO_REAL;
    double Total = NULO_REAL;
    int DiaMaxima = NULO_INT;
    // An integer null here, while the neighbouring totals use NULO_REAL.
    int NumDiasDeChuva = NULO_INT;
    int MaximaStatus = STATUS_BRANCO;
    int TotalStatus = STATUS_BRANCO;
    int NumDiasDeChuvaStatus = STATUS_BRANCO;
    double TotalAnual = NULO_REAL;
    int TotalAnualStatus = STATUS_BRANCO;

private:
    // No range check: 2, 0 and 7 all select m_leitura2. The const and non-const overloads must
    // keep the same rule, or reads and writes would reach different readings.
    const TBDiasMes &Leitura(int leitura) const { return leitura == 1 ? m_leitura1 : m_leitura2; }
    TBDiasMes &Leitura(int leitura) { return leitura == 1 ? m_leitura1 : m_leitura2; }
    // Both containers are built with the same argument, so a day number means the same in either
    // reading.
    TBDiasMes m_leitura1{1};
    TBDiasMes m_leitura2{1};
};
