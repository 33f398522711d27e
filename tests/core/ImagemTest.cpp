/*
 * Checks how the two image classes take a file: its name decides the image type and the extension,
 * and the Temporario flag decides whether the object owns the file on disk. SetArquivo is the way
 * in for both, and it also lets go of the file held before. The deletion tests work on real files
 * in a temporary folder, because the result can be seen only there.
 */
#include "core/Imagem.h"
#include "common/CasosTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Makes a one-byte file and returns its path. The local QFile closes on return, so the file is
// complete and no longer open when an image object gets to delete it.
QString criar(const QTemporaryDir &dir, const QString &nome)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return caminho;
}
} // namespace

TEST(Imagem, FormatoPelaExtensao)
{
    // The type comes from the text after the last dot of the file name, in any case:
    // "~im1234.tmp.jpg" is a JPG, while the dot in "/tmp/pasta.jpg/semextensao" belongs to a
    // folder and counts for nothing. The extension given back is the usual one of the type, so
    // "a.Jpeg" gives ".jpg" and "a.tiff" gives ".tif".
    const struct {
        const char *arquivo;
        int tipo;
        const char *extensao;
    } casos[] = {
        {"a.bmp", TIPO_IMAGEM_BMP, ".bmp"},
        {"a.JPG", TIPO_IMAGEM_JPG, ".jpg"},
        {"a.Jpeg", TIPO_IMAGEM_JPG, ".jpg"},
        {"a.emf", TIPO_IMAGEM_EMF, ".emf"},
        {"a.wmf", TIPO_IMAGEM_WMF, ".wmf"},
        {"a.ico", TIPO_IMAGEM_ICO, ".ico"},
        {"a.tiff", TIPO_IMAGEM_TIF, ".tif"},
        {"a.TIF", TIPO_IMAGEM_TIF, ".tif"},
        {"/tmp/x.y/a.png", TIPO_IMAGEM_PNG, ".png"},
        {"a.gif", TIPO_IMAGEM_DESCONHECIDO, ""},
        {"/tmp/pasta.jpg/semextensao", TIPO_IMAGEM_DESCONHECIDO, ""},
        {"", TIPO_IMAGEM_DESCONHECIDO, ""},
        {"~im1234.tmp.jpg", TIPO_IMAGEM_JPG, ".jpg"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TBImagem im;
        im.SetArquivo(c.arquivo);
        EXPECT_EQ(im.Arquivo, c.arquivo);
        EXPECT_EQ(im.TipoImagem, c.tipo) << c.arquivo;
        EXPECT_EQ(im.ObterExtensao(), c.extensao) << c.arquivo;
        TBFichaImagem fi;
        fi.SetArquivo(c.arquivo);
        EXPECT_EQ(fi.TipoImagem, c.tipo) << c.arquivo;
        EXPECT_EQ(fi.ObterExtensao(), c.extensao) << c.arquivo;
    }
}

TEST(Imagem, Novas)
{
    TBImagem im;
    EXPECT_EQ(im.ImagemID, 0);
    EXPECT_EQ(im.TipoRegistro, NULO_INT);
    EXPECT_FALSE(im.Temporario);
    TBFichaImagem fi;
    EXPECT_EQ(fi.RegistroID, 0);
    EXPECT_EQ(fi.FichaDescritivaCodigo, NULO_REAL);
    EXPECT_EQ(fi.TipoImagemCodigo, NULO_INT);
    EXPECT_EQ(fi.Data, NULO_REAL);
}

TEST(Imagem, TrocarArquivoTemporarioApagaACopia)
{
    QTemporaryDir dir;
    const QString a = criar(dir, "a.jpg");
    const QString b = criar(dir, "b.png");
    {
        TBImagem im;
        im.SetArquivo(a);
        // The flag goes on after the first file is set, so that file is the one the next
        // SetArquivo deletes. The flag stays on and then covers b.png.
        im.Temporario = true;
        im.SetArquivo(b);
        EXPECT_FALSE(QFile::exists(a));
        EXPECT_TRUE(QFile::exists(b));
        EXPECT_TRUE(im.Temporario);
        EXPECT_EQ(im.TipoImagem, TIPO_IMAGEM_PNG);
    }
    // Destroyed with a temporary file: the file goes too.
    EXPECT_FALSE(QFile::exists(b));
}

TEST(Imagem, ArquivoNaoTemporarioFica)
{
    QTemporaryDir dir;
    const QString a = criar(dir, "a.jpg");
    const QString b = criar(dir, "b.jpg");
    {
        TBFichaImagem fi;
        fi.SetArquivo(a);
        fi.SetArquivo(b);
        EXPECT_TRUE(QFile::exists(a));
    }
    EXPECT_TRUE(QFile::exists(b));
}

TEST(Imagem, MesmoArquivoTemporarioNaoEhApagado)
{
    QTemporaryDir dir;
    const QString a = criar(dir, "a.jpg");
    TBFichaImagem fi;
    fi.SetArquivo(a);
    fi.Temporario = true;
    // Setting the same path again must not count as a replacement: deleting the old file here
    // would delete the one the object goes on using.
    fi.SetArquivo(a);
    EXPECT_TRUE(QFile::exists(a));
}

TEST(Imagem, ApagarArquivo)
{
    QTemporaryDir dir;
    TBImagem im;
    im.SetArquivo(criar(dir, "a.bmp"));
    // The result tells whether a file was really removed, so a second call and an object with no
    // file both give false.
    EXPECT_TRUE(im.ApagarArquivo());
    EXPECT_FALSE(im.ApagarArquivo()); // already gone
    TBImagem vazio;
    EXPECT_FALSE(vazio.ApagarArquivo());
}
