#pragma once
// What the import routines of TImportarThread share between the run, its
// files and the procedure of each kind (ImportarThread.cpp, TipoEmCurso.cpp);
// included by those alone.

#include "interchange/logic/MemoriaIntercambio.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"

#include "data/DImagem.h"
#include "data/sqlite/DIndicesAdiados.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What one run shares between its kind and record procedures.
struct TExecucaoImportacao {
    TAcompanhamento &Relator;
    TDBanco &Origem;     // the interchange file or the intermediate database
    TDBanco &Destino;    // where the records go
    TDBanco &Principal;  // the current database (classification)
    // What the run knows of its files and kinds (its own, or its caller's).
    TMemoriaIntercambio &Memoria;
    std::unique_ptr<TDImagem> ImagensOrigem;
    std::unique_ptr<TDImagem> ImagensDestino;
    // The intermediate database's file (ImportarBanco): the batch copy may
    // attach it.
    QString ArquivoOrigem;
    // The source's texts are looked over for bytes that are not UTF-8: a
    // user's interchange file. The intermediate database of the program's
    // conversion holds only the texts its column map wrote and checked.
    bool AvisarTextos = true;
    // The run's transaction was lost (a batch could not be undone alone):
    // nothing more is stored, and the run ends rolled back.
    bool Perdida = false;
    // The list indexes of the current database put off for the run
    // (ImportarBanco), made again before its recomputations; none elsewhere.
    TDIndicesAdiados *Listas = nullptr;
    // The source's tables and views, when known.
    std::optional<TObjetosArquivoIntercambio> Objetos = std::nullopt;
    // Which of the kinds' main tables the source holds hold a row
    // (TabelasComLinhas), when known.
    std::optional<QList<bool>> Cheias = std::nullopt;

    // Whether the source holds the table or view of that ChaveNome (true
    // when its objects are not known).
    bool Tem(const QByteArray &chave) const { return !Objetos || Objetos->Todos.contains(chave); }
    // Whether the source holds the main table of that ChaveNome empty
    // (false when not known).
    bool Vazia(const QByteArray &chave) const
    {
        if (!Objetos || !Cheias)
            return false;
        const auto i = Objetos->Posicoes.constFind(chave);
        return i != Objetos->Posicoes.cend() && !Cheias->at(*i);
    }
};

