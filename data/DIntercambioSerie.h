#pragma once
// Interchange conversions of the series kinds (daily, hourly and two-reading
// series, water quality): the kinds that have them implement this interface
// beside their storage class; the other record kinds know nothing of it.
// Intercambio() finds it on a storage object.

#include <memory>

class TDConsulta;
class TDRegistro;
class TBRegistro;
struct ExCota;
struct ExResumo;
struct ExCotaHoraria;
struct ExQualAgua;

class TDIntercambioSerie {
public:
    virtual ~TDIntercambioSerie() = default;

    // Each kind supplies those it has; the others raise EDFalhaAcesso.
    virtual void LerExCota(TDConsulta &consulta, const TBRegistro &registro, ExCota &ex);
    virtual void LerResumo(TDConsulta &consulta, const TBRegistro &registro, ExResumo &ex);
    virtual void LerExCotaHoraria(TDConsulta &consulta, const TBRegistro &registro, ExCotaHoraria &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExCota(const ExCota &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExQualAgua(const ExQualAgua &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeResumo(const ExResumo &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExCotaLeitura(const ExCota &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExCotaHoraria(const ExCotaHoraria &ex);

    // The readings on the application-wide connection; any failure becomes
    // EDFalhaAcesso.
    void LerExCota(const TBRegistro &registro, ExCota &ex);
    void LerResumo(const TBRegistro &registro, ExResumo &ex);
    void LerExCotaHoraria(const TBRegistro &registro, ExCotaHoraria &ex);
};

// The interchange conversions of a storage object; null for a kind that has none.
TDIntercambioSerie *Intercambio(TDRegistro &armazenador);
