#pragma once
// Rows moved to an area or given a consistency level by their identifiers:
// the statements, and the move itself on a connection in one transaction
// (the explorer's area moves run it on a worker, TIncorporacaoRegistros).

#include "core/Vetores.h"
#include "data/DComandoSQL.h"

#include <QList>
#include <QString>

#include <functional>

class TAcompanhamento;
class TDBanco;
class TDConsulta;

namespace ComandosRegistros {

// The statements that move rows to an area (change their level): the area
// (level) and the identifiers bound as parameters, the identifiers in chunks
// ("(RegistroID = ?) or ..."), one statement a chunk.
QList<TSqlParametros> ComandosMoverArea(const QString &tabela, int area, const TVetorPersistenteID &ids);
QList<TSqlParametros> ComandosMudarNivel(const QString &tabela, int nivel, const TVetorPersistenteID &ids);

// The move of rows to an area on banco (MoverArea's work, on the worker's
// connection): in one transaction, the check of ConferenciaDaLista first,
// then the statements of ComandosMoverArea, a stop checked between them,
// then the rows of ids, each still there and out of the bin
// (EDRegistroAlterado otherwise); all of it or nothing. The statistics are
// gathered after a move of many rows.
void MoverAreaNoBanco(TDBanco &banco, int tipoObjeto, const QString &tabela, int area, const TVetorPersistenteID &ids,
                      const TVersoesLista &versoes, TAcompanhamento *acompanhamento = nullptr);

// The check of the rows ids of a folder of kind tipoObjeto, before statements
// on tabela change them (the conferir of AtualizarNaTransacao): the kind's
// TDRegistro::ConferirVersoes with what the list kept of them. Where the
// kind's fingerprints are not of tabela's rows, none of them is checked:
// refused (EDVersaoNaoLida) when the list demands fingerprints, nothing
// checked otherwise. Empty when the list kept nothing and demands nothing.
std::function<void(TDConsulta &)> ConferenciaDaLista(TDBanco &banco, int tipoObjeto, const QString &tabela,
                                                    const TVetorPersistenteID &ids, const TVersoesLista &versoes);

// The statements in one transaction on banco: all of them or none. conferir
// runs first, on the transaction's query; with acompanhamento, progress is
// told and a stop asked for is checked between the statements. The rows of
// daLista (identifiers of the list the user read) must all still be there
// and out of the bin, or nothing is written (EDRegistroAlterado).
void AtualizarNaTransacao(TDBanco &banco, const QString &tabela, const QList<TSqlParametros> &comandos,
                          const TVetorPersistenteID &daLista, const std::function<void(TDConsulta &)> &conferir,
                          TAcompanhamento *acompanhamento = nullptr);

}  // namespace ComandosRegistros
