#pragma once
// What an intermediate-database import hands to the converter that filled the
// intermediate database: the identifiers, in the current database, of the
// records the import stored, by record kind. The converter recomputes the
// summaries of those records only (never of rows this import did not store).
//
// The import loop (TImportarThread::ImportarBanco) fills a TNovosRegistros as
// it stores records and, when the window gave it a converter, calls the five
// recomputations in this order, each in its own guard: AtualizarChuvas2,
// AtualizarCotasDuplas, AtualizarGranulometria, AtualizarCotas24,
// AtualizarChuvas24. Each may raise any exception of the layer families; the
// loop writes its failure line and goes on with the next one.

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QHash>

class TDBanco;

struct TNovosRegistros {
    // RegistroID of every record stored by this import, by record kind
    // (tregChuvas2, tregCotas, tregGranulometria, tregCotas24, tregChuvas24...).
    QHash<TTipoRegistro, TVetorPersistenteID> PorTipo;

    void Acrescentar(TTipoRegistro tipo, double registroID) { PorTipo[tipo].append(registroID); }
    TVetorPersistenteID Do(TTipoRegistro tipo) const { return PorTipo.value(tipo); }
};

class IRecalculoImportacao {
public:
    virtual ~IRecalculoImportacao() = default;
    // banco is the current database, on the worker's own connection.
    virtual void AtualizarChuvas2(TDBanco &banco, const TNovosRegistros &novos) = 0;
    virtual void AtualizarCotasDuplas(TDBanco &banco, const TNovosRegistros &novos) = 0;
    virtual void AtualizarGranulometria(TDBanco &banco, const TNovosRegistros &novos) = 0;
    virtual void AtualizarCotas24(TDBanco &banco, const TNovosRegistros &novos) = 0;
    virtual void AtualizarChuvas24(TDBanco &banco, const TNovosRegistros &novos) = 0;
};
