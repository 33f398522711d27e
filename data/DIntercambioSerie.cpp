#include "data/DIntercambioSerie.h"

#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <functional>

namespace {

// Runs ler on a query through the application-wide connection; any failure
// becomes an access failure.
void PeloBancoGlobal(const std::function<void(TDConsulta &)> &ler)
{
    try {
        TDConsulta consulta(*::Banco());
        ler(consulta);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

} // namespace

void TDIntercambioSerie::LerExCota(TDConsulta &, const TBRegistro &, ExCota &) { NaoSuportado("LerExCota"); }
void TDIntercambioSerie::LerResumo(TDConsulta &, const TBRegistro &, ExResumo &) { NaoSuportado("LerResumo"); }
void TDIntercambioSerie::LerExCotaHoraria(TDConsulta &, const TBRegistro &, ExCotaHoraria &)
{
    NaoSuportado("LerExCotaHoraria");
}
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCota(const ExCota &) { NaoSuportado("RegistroDeExCota"); }
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExQualAgua(const ExQualAgua &)
{
    NaoSuportado("RegistroDeExQualAgua");
}
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeResumo(const ExResumo &) { NaoSuportado("RegistroDeResumo"); }
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCotaLeitura(const ExCota &)
{
    NaoSuportado("RegistroDeExCotaLeitura");
}
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCotaHoraria(const ExCotaHoraria &)
{
    NaoSuportado("RegistroDeExCotaHoraria");
}

void TDIntercambioSerie::LerExCota(const TBRegistro &registro, ExCota &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCota(consulta, registro, ex); });
}

void TDIntercambioSerie::LerResumo(const TBRegistro &registro, ExResumo &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerResumo(consulta, registro, ex); });
}

void TDIntercambioSerie::LerExCotaHoraria(const TBRegistro &registro, ExCotaHoraria &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCotaHoraria(consulta, registro, ex); });
}

TDIntercambioSerie *Intercambio(TDRegistro &armazenador)
{
    return dynamic_cast<TDIntercambioSerie *>(&armazenador);
}
