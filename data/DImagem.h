#pragma once
// Storage of pictures: TDImagem for the pictures of records (table Imagem, in
// practice the station pictures) and TDFichaImagem for those of descriptive
// sheets (table fichaimagem). An object never holds a picture's bytes: reading
// them writes them to a new temporary file that the object then owns, and
// writing them reads the object's file. Saving a picture that names a file
// writes its row and its bytes in one transaction.

#include "data/DArmazenador.h"

#include <memory>
#include <vector>

class TBImagem;
class TBFichaImagem;

using TListaImagens = std::vector<std::unique_ptr<TBImagem>>;

class TDImagem : public TDArmazenador {
public:
    using TDArmazenador::TDArmazenador;

    // The row (not the bytes); EDImagemNaoEncontrada when missing.
    std::unique_ptr<TBImagem> Carregar(double imagemID);
    // Inserts (ImagemID 0: a new identifier from counter ImagemID) or updates
    // the row and, when the object names a file, stores its bytes in the same
    // transaction. On failure nothing is written and ImagemID is as it was.
    double Salvar(TBImagem &imagem);
    // The same, storing `bits` as the picture's bytes (its file, if it
    // names one, is not read): a copy of a picture from one database into
    // another goes through no file.
    double Salvar(TBImagem &imagem, const QByteArray &bits);
    // The stored bytes of the picture ImagemID, in memory: those of a column
    // holding bytes, none (an empty array) for any other value; what
    // CarregarBits writes into its file. EDImagemNaoEncontrada when missing.
    QByteArray LerBits(double imagemID);
    // Reads the bytes into a new temporary file "~im..." with the extension of
    // the picture kind; the object owns it (deleted with the object). Returns
    // the same bytes, for a reader that needs them in memory too.
    QByteArray CarregarBits(TBImagem &imagem);
    // Replaces the stored bytes by those of the object's file.
    void SalvarBits(TBImagem &imagem);
    // Deletes rows, 75 identifiers per statement; EDImagemNaoEncontrada when a
    // chunk deletes nothing (the chunks before it stay deleted).
    void Eliminar(const TVetorPersistenteID &ids);
    QString MontarPesquisa(const TCriterios &criterios);
    // The bound form of the same SELECT: the one Pesquisar runs.
    TSqlParametros MontarPesquisaParametros(const TCriterios &criterios);
    TListaImagens Pesquisar(const TCriterios &criterios);

private:
    double SalvarComBits(TBImagem &imagem, const QByteArray *bits);
};

class TDFichaImagem : public TDArmazenador {
public:
    using TDArmazenador::TDArmazenador;

    // The pictures of a sheet (every category, or one category 1 to 3).
    static QString TextoImagens(double fichaCodigo);
    static QString TextoImagensTipo(double fichaCodigo, int categoria);
    // Their bound forms: what runs.
    static TSqlParametros ComandoImagens(double fichaCodigo);
    static TSqlParametros ComandoImagensTipo(double fichaCodigo, int categoria);

    std::unique_ptr<TBFichaImagem> Carregar(double registroID);
    // As TDImagem::Salvar, over fichaimagem; the identifier comes from counter
    // RegistroID, shared with the records.
    double Salvar(TBFichaImagem &imagem);
    void CarregarImagem(TBFichaImagem &imagem);
    void SalvarImagem(TBFichaImagem &imagem);
    void Eliminar(const TVetorPersistenteID &ids);
};
