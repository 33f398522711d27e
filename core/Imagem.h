#pragma once
// Pictures attached to inventory records (TBImagem) and to descriptive sheets
// (TBFichaImagem). Each carries a picture file on disk; when `Temporario` is
// set the file is a private copy deleted with the object or when replaced.

#include <QString>

#include "core/Constantes.h"

// Picture formats (TipoImagem), from the file extension.
inline constexpr int TIPO_IMAGEM_DESCONHECIDO = 0;
inline constexpr int TIPO_IMAGEM_BMP = 1;
inline constexpr int TIPO_IMAGEM_JPG = 2;
inline constexpr int TIPO_IMAGEM_EMF = 3;
inline constexpr int TIPO_IMAGEM_WMF = 4;
inline constexpr int TIPO_IMAGEM_ICO = 5;
inline constexpr int TIPO_IMAGEM_TIF = 6;
inline constexpr int TIPO_IMAGEM_PNG = 7;

// Format of a file name by its extension (any letter case); 0 when unknown.
int TipoImagemDoArquivo(const QString &arquivo);
// Extension written for a format (".jpg"); empty for an unknown one.
QString ExtensaoDoTipoImagem(int tipoImagem);

class TBImagem {
public:
    TBImagem() = default;
    ~TBImagem();
    TBImagem(const TBImagem &) = delete;
    TBImagem &operator=(const TBImagem &) = delete;

    double ImagemID = 0;
    double RegistroID = 0;
    int Removido = 0;
    int TipoRegistro = NULO_INT;  // the image table's own numbering of record kinds
    QString Nome;
    int TipoImagem = TIPO_IMAGEM_DESCONHECIDO;
    bool Temporario = false;      // the file is a temporary copy owned by this object
    QString Arquivo;

    // Deletes the current file first when it is a temporary copy (the flag
    // stays as it is), then takes the new name and its format.
    void SetArquivo(const QString &arquivo);
    QString ObterExtensao() const { return ExtensaoDoTipoImagem(TipoImagem); }
    // Deletes the file; true when it was deleted.
    bool ApagarArquivo();
};

class TBFichaImagem {
public:
    TBFichaImagem() = default;
    ~TBFichaImagem();
    TBFichaImagem(const TBFichaImagem &) = delete;
    TBFichaImagem &operator=(const TBFichaImagem &) = delete;

    double RegistroID = 0;
    double FichaDescritivaCodigo = NULO_REAL;
    int TipoImagemCodigo = NULO_INT;  // category of the image in the sheet
    int TipoImagem = TIPO_IMAGEM_DESCONHECIDO;
    QString NomeResponsavel;
    QString Descricao;
    double Data = NULO_DATA;          // day number
    int Removido = 0;
    bool Temporario = false;
    QString Arquivo;

    void SetArquivo(const QString &arquivo);
    QString ObterExtensao() const { return ExtensaoDoTipoImagem(TipoImagem); }
    bool ApagarArquivo();
};
