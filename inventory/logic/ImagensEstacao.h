#pragma once
// The pictures of a station without the window: listing, new, rename, delete,
// the copy to a file, the enabling of the five picture commands, and the
// picture report. Every command that writes refuses a user below technician.

#include "data/DImagem.h"
#include "shell/logic/RepDados.h"

#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;
class TBEstacao;
class TBUsuario;

inline const QString MENSAGEM_FORMATO_INVALIDO = QStringLiteral("Formato do arquivo inválido.");

// The longest side, in pixels, at which a picture is shown: the windows and
// reports never show one wider or taller (a report's band is under a thousand
// pixels at 96 per inch; printed at this size it still has over 500 dots per
// inch). Larger pictures keep their stored bytes; only what is shown is smaller.
inline constexpr int LADO_MAXIMO_IMAGEM = 4096;

// A file a user names as a picture is never the working database or one of
// its companions: the routines below that take a file's name raise
// EFalhaRecurso naming it (RecusarLeituraDeBancoAberto) before anything opens it.
//
// True when the picture reader knows the file's contents.
bool ImagemLegivel(const QString &arquivo);
// The size at which a picture of that size is shown: itself when neither side
// is over LADO_MAXIMO_IMAGEM, else halved (each side rounded up) until neither
// is; the aspect ratio stays within that rounding. An invalid size stays as it is.
QSize TamanhoMostrado(const QSize &tamanho);
// The picture the reader holds, decoded; a null image when it cannot be. The
// part of a picture cut short that its bytes never reach comes white
// (transparent in a picture with an alpha channel; the first colour of a
// picture of 8 bits or fewer), the same on every read, never what the memory
// held before.
QImage LerImagemDoLeitor(QImageReader &leitor);
// The picture in a file, decoded by its contents (a stored kind, and so a
// file's extension, may not be what the bytes hold); a null image when the
// reader cannot decode it. A picture whose decoder can decode it smaller
// (JPEG, SVG, PNG) comes at TamanhoMostrado of its size; others at their own.
QImage LerImagemArquivo(const QString &arquivo);
// A stored picture as the station window shows it and its report prints it:
// its bytes into the object's temporary file, and decoded as LerImagemArquivo
// does from the same bytes in memory (the file is not read back). A null
// image for bytes the reader cannot decode; EDFalhaAcesso when they cannot be
// read.
QImage LerImagem(TDBanco &banco, TBImagem &imagem);

// The station's pictures (without their bytes), sorted by name.
TListaImagens ListarImagens(TDBanco &banco, double registroID);
// Stores a new picture of a stored station: its row and its bytes in one
// transaction. EUExcecao "Formato do arquivo inválido." for a file the picture
// reader cannot read (nothing stored); EUExcecao for a reader or a station
// never stored.
std::unique_ptr<TBImagem> NovaImagem(TDBanco &banco, const TBEstacao &estacao, const QString &nome,
                                     const QString &arquivo);
// Renames the picture's row; on failure the object keeps its old name.
void RenomearImagem(TDBanco &banco, TBImagem &imagem, const QString &nome);
// Deletes the picture's row.
void ExcluirImagem(TDBanco &banco, const TBImagem &imagem);
// Rebuilds the station's list of picture identifiers from the listed pictures.
void AtualizarImagensRegistro(TBEstacao &estacao, const QList<const TBImagem *> &imagens);
// "Imagem" and the extension of the picture's type.
QString NomeArquivoCopia(const TBImagem &imagem);
// Writes the stored bytes (the picture's file) unchanged to the destination.
// EUExcecao when it cannot.
void CopiarImagemPara(const TBImagem &imagem, const QString &destino);

struct TComandosImagem {
    bool copiar = false, copiarPara = false, nova = false, renomear = false, excluir = false;
};
TComandosImagem ComandosImagem(bool abaImagens, bool selecionada, double registroID, const TBUsuario &usuario);

// The picture report: "Imagem: " and the name, and the picture.
class TRepImagem : public TRepDados {
public:
    TRepImagem(const QString &nome, const QImage &imagem);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    QString m_nome;
    QImage m_imagem;
};
