#pragma once
// What the import routines of TImportarThread share between the run, its
// files and the procedure of each kind (ImportarThread.cpp, TipoEmCurso.cpp);
// included by those alone.

#include "interchange/logic/MemoriaIntercambio.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"

#include "data/DImagem.h"
#include "data/DIndicesAdiados.h"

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

    // Whether the source holds the kind's search source (true when its
    // objects are not known).
    bool Tem(TListagemTipo &listagem) const
    {
        if (!Objetos)
            return true;
        Conhecer(listagem);
        return listagem.TemFonte;
    }
    // Whether the source holds the kind's main table empty (false when not
    // known).
    bool Vazia(TListagemTipo &listagem) const
    {
        if (!Objetos || !Cheias)
            return false;
        Conhecer(listagem);
        return listagem.Posicao >= 0 && !Cheias->at(listagem.Posicao);
    }

    // Whether the source holds the pictures' table empty (false when not
    // known): its stations have no picture to search for.
    bool SemImagens() const
    {
        return Objetos && Cheias && Objetos->PosicaoImagens >= 0 && !Cheias->at(Objetos->PosicaoImagens);
    }

private:
    // The kind's listing told what the source's objects say of it, once for
    // every reading of them (and not once for every file).
    void Conhecer(TListagemTipo &listagem) const
    {
        if (listagem.Geracao == Objetos->Geracao)
            return;
        listagem.TemFonte = Objetos->Todos.contains(listagem.ChaveFonte);
        const auto i = Objetos->Posicoes.constFind(listagem.ChavePrincipal);
        listagem.Posicao = i == Objetos->Posicoes.cend() ? -1 : *i;
        listagem.Geracao = Objetos->Geracao;
    }
};

