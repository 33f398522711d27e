// The text converter's recomputations after an import: the summaries of the
// new records of each kind (interchange/logic/RecalculoResumos.h).

#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/RecalculoResumos.h"

// Do returns an empty list when the import stored no record of the kind, so the call is made
// anyway and recomputes no row.
void TImportarArquivoTexto::AtualizarChuvas2(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas2(banco, novos.Do(tregChuvas2));
}

void TImportarArquivoTexto::AtualizarCotasDuplas(TDBanco &banco, const TNovosRegistros &novos)
{
    // The tregCotas list can also name the daily-mean rows of the import. They need no sorting out
    // here, because the recomputation keeps only rows whose MediaDiaria is 0.
    RecalculoResumos::AtualizarCotasDuplas(banco, novos.Do(tregCotas));
}

void TImportarArquivoTexto::AtualizarGranulometria(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarGranulometria(banco, novos.Do(tregGranulometria));
}

void TImportarArquivoTexto::AtualizarCotas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarCotas24(banco, novos.Do(tregCotas24));
}

void TImportarArquivoTexto::AtualizarChuvas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas24(banco, novos.Do(tregChuvas24));
}
