#pragma once
// Pictures of the Excel windows for a person to look at, taken offscreen:
// saved as PNG in the folder TARVO_CAPTURAS names (nothing is saved without it).

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline void Capturar(QWidget &janela, const QString &nome)
{
    const QPixmap imagem = janela.grab();
    EXPECT_FALSE(imagem.isNull()) << nome.toStdString();
    const QString pasta = qEnvironmentVariable("TARVO_CAPTURAS");
    if (!pasta.isEmpty())
        EXPECT_TRUE(imagem.save(pasta + QLatin1Char('/') + nome)) << nome.toStdString();
}
