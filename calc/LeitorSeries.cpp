/*
 * Sends period reads of series through one replaceable reader, which queries the database until
 * DefinirLeitorPeriodo sets another. LerResumosDescargaSerie only builds its request and then goes
 * through LerPeriodoSerie, so a replaced reader serves both.
 */
#include "calc/LeitorSeries.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "data/DBanco.h"

namespace {

TListaRegistros LerPeloBanco(int tipoRegistro, const TBSerieInfo &serie)
{
    std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tipoRegistro);
    auto *medicao = dynamic_cast<TDMedicao *>(armazenador.get());
    // A kind whose storage cannot read by period gives an empty list here, not an exception.
    if (!medicao)
        return {};
    return medicao->LerPeriodo(serie);
}

TBLeitorPeriodo &Leitor()
{
    // Built on first use, so it is ready even for a call made during static initialization.
    static TBLeitorPeriodo leitor = LerPeloBanco;
    return leitor;
}

}  // namespace

void DefinirLeitorPeriodo(TBLeitorPeriodo leitor)
{
    Leitor() = leitor ? std::move(leitor) : TBLeitorPeriodo(LerPeloBanco);
}

TListaRegistros LerPeriodoSerie(int tipoRegistro, const TBSerieInfo &serie)
{
    // Working on a copy lets the kind be overwritten without changing the caller's series.
    TBSerieInfo copia;
    copia.Copiar(serie);
    copia.TipoRegistro = tipoRegistro;
    return Leitor()(tipoRegistro, copia);
}

TListaRegistros LerResumosDescargaSerie(const TBSerieInfo &serie, int pasta)
{
    TBSerieInfo resumo;
    resumo.TipoRegistro = tregResumoDescarga;
    resumo.Pasta = pasta;
    resumo.EstacaoCodigo = serie.EstacaoCodigo;
    resumo.NivelConsistencia = serie.NivelConsistencia;
    resumo.Inicio = serie.Inicio;
    resumo.Fim = serie.Fim;
    return LerPeriodoSerie(tregResumoDescarga, resumo);
}

double HoraMinuto(double hora)
{
    if (EhNulo(hora))
        return 0;
    int h, m, s;
    DecodificarHora(hora, h, m, s);
    // 14:35:50 becomes 14:35:00.
    return CodificarHora(h, m, 0);
}
