/*
 * Maps file names to picture formats and back, and looks after the files behind the two picture
 * classes through two shared helpers. SetArquivo and the destructors delete the held file only
 * when Temporario is set, while a direct ApagarArquivo deletes it whatever the flag says. The flag
 * outlives a replacement, so a caller that goes from a temporary copy to a file that must be kept
 * has to clear it after SetArquivo.
 */
#include "core/Imagem.h"

#include <QFile>
#include <QFileInfo>

int TipoImagemDoArquivo(const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0)
        return TIPO_IMAGEM_DESCONHECIDO;
    // The extension keeps its dot and starts at the last one: "mapa.v2.png" gives ".PNG".
    const QString ext = nome.mid(ponto).toUpper();
    if (ext == ".BMP")
        return TIPO_IMAGEM_BMP;
    if (ext == ".JPG" || ext == ".JPEG")
        return TIPO_IMAGEM_JPG;
    if (ext == ".EMF")
        return TIPO_IMAGEM_EMF;
    if (ext == ".WMF")
        return TIPO_IMAGEM_WMF;
    if (ext == ".ICO")
        return TIPO_IMAGEM_ICO;
    if (ext == ".TIF" || ext == ".TIFF")
        return TIPO_IMAGEM_TIF;
    if (ext == ".PNG")
        return TIPO_IMAGEM_PNG;
    return TIPO_IMAGEM_DESCONHECIDO;
}

// One spelling per format: a file read as .jpeg or .tiff gets .jpg or .tif back.
QString ExtensaoDoTipoImagem(int tipoImagem)
{
    switch (tipoImagem) {
    case TIPO_IMAGEM_BMP: return QStringLiteral(".bmp");
    case TIPO_IMAGEM_JPG: return QStringLiteral(".jpg");
    case TIPO_IMAGEM_EMF: return QStringLiteral(".emf");
    case TIPO_IMAGEM_WMF: return QStringLiteral(".wmf");
    case TIPO_IMAGEM_ICO: return QStringLiteral(".ico");
    case TIPO_IMAGEM_TIF: return QStringLiteral(".tif");
    case TIPO_IMAGEM_PNG: return QStringLiteral(".png");
    default: return QString();
    }
}

namespace {

bool apagar(const QString &arquivo)
{
    return !arquivo.isEmpty() && QFile::remove(arquivo);
}

// A template because the two classes share no base, only the same member names.
template <class T>
void trocarArquivo(T &imagem, const QString &arquivo)
{
    // Giving the same file again must not delete it.
    if (imagem.Temporario && arquivo != imagem.Arquivo)
        imagem.ApagarArquivo();
    imagem.Arquivo = arquivo;
    imagem.TipoImagem = TipoImagemDoArquivo(arquivo);
}

} // namespace

TBImagem::~TBImagem()
{
    if (Temporario)
        ApagarArquivo();
}

void TBImagem::SetArquivo(const QString &arquivo) { trocarArquivo(*this, arquivo); }
bool TBImagem::ApagarArquivo() { return apagar(Arquivo); }

TBFichaImagem::~TBFichaImagem()
{
    if (Temporario)
        ApagarArquivo();
}

void TBFichaImagem::SetArquivo(const QString &arquivo) { trocarArquivo(*this, arquivo); }
bool TBFichaImagem::ApagarArquivo() { return apagar(Arquivo); }
