#pragma once
// Pictures of windows and reports for a person to look at, taken on every test
// run: into the folder TARVO_CAPTURAS names (capturas/ of the build tree
// unless it is set when a test program starts: see TestMain.cpp). Taking them is a check as well: a window that no longer opens or
// paints (an empty picture, or one of a single colour) and a picture or report
// that cannot be written fail the test that took them.

#include <QDir>
#include <QImage>
#include <QString>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QTabWidget>
#include <QWidget>
#endif

#include <gtest/gtest.h>

inline QString PastaCapturas()
{
    QString pasta = qEnvironmentVariable("TARVO_CAPTURAS");
    if (pasta.isEmpty())
        pasta = QDir::temp().filePath(QStringLiteral("tarvo-capturas"));
    QDir().mkpath(pasta);
    return pasta;
}

// The path of a picture or report called `nome` in the pictures' folder.
inline QString ArquivoCaptura(const QString &nome)
{
    return QDir(PastaCapturas()).filePath(nome);
}

// True when the picture holds more than one colour.
inline bool ImagemPintada(const QImage &imagem)
{
    if (imagem.isNull())
        return false;
    const QRgb primeira = imagem.pixel(0, 0);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixel(x, y) != primeira)
                return true;
    return false;
}

inline void CapturarImagem(const QImage &imagem, const QString &nome)
{
    EXPECT_TRUE(ImagemPintada(imagem)) << nome.toStdString() << ": empty, or one colour all over";
    EXPECT_TRUE(imagem.save(ArquivoCaptura(nome))) << ArquivoCaptura(nome).toStdString();
}

#ifdef QT_WIDGETS_LIB
inline void Capturar(QWidget &janela, const QString &nome)
{
    CapturarImagem(janela.grab().toImage(), nome);
}
#endif

// A report (anything with SalvarPdf) written as `nome` into the pictures' folder.
template <class TRelatorio>
void CapturarPdf(TRelatorio &relatorio, const QString &nome)
{
    EXPECT_TRUE(relatorio.SalvarPdf(ArquivoCaptura(nome))) << ArquivoCaptura(nome).toStdString();
}

#ifdef QT_WIDGETS_LIB
// A record window with its report: the report as <nome>.pdf, the window shown
// at `tamanho` as <nome>.png, and each further page of its first tab widget as
// <nome>-<page>.png (the first page shown again afterwards).
template <class TRelatorio>
void CapturarJanela(QWidget &janela, TRelatorio &relatorio, const QString &nome, QSize tamanho)
{
    CapturarPdf(relatorio, nome + QStringLiteral(".pdf"));
    janela.resize(tamanho);
    janela.show();
    QApplication::processEvents();
    Capturar(janela, nome + QStringLiteral(".png"));
    if (auto *abas = janela.findChild<QTabWidget *>()) {
        for (int i = 1; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            Capturar(janela, nome + QLatin1Char('-') + QString::number(i + 1) + QStringLiteral(".png"));
        }
        abas->setCurrentIndex(0);
    }
}
#endif
