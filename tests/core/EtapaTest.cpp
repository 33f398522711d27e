// The steps that may keep the user waiting: the indicator hears a step's text
// as it starts (well within half a second, however long the step), the text
// around it when it ends, and nothing of a step on another thread.
#include "core/Etapa.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

TEST(Etapa, TheTextShowsAsTheStepStartsAndTheOuterOneComesBack)
{
    QStringList vistos;
    QList<qint64> quando;
    QElapsedTimer relogio;
    const TIndicadorEtapa anterior = InstalarIndicadorEtapa([&](const QString &texto) {
        vistos << texto;
        quando << relogio.elapsed();
    });
    relogio.start();
    {
        const TEtapa conectando(QStringLiteral("Conectando..."));
        {
            const TEtapa indices(QStringLiteral("Completando os índices..."));
            // Both words are shown before the work goes on.
            EXPECT_EQ(vistos.size(), 2);
            QThread::msleep(1100);
        }
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Conectando..."), QStringLiteral("Completando os índices..."),
                                   QStringLiteral("Conectando..."), QString()}));
    ASSERT_EQ(quando.size(), 4);
    EXPECT_GE(quando[2], 1100);

    // A worker's step is its feedback object's business.
    std::thread([] { const TEtapa noTrabalhador(QStringLiteral("em outra thread")); }).join();
    EXPECT_EQ(vistos.size(), 4);
    // Without an indicator a step goes unseen and harms nothing.
    InstalarIndicadorEtapa({});
    { const TEtapa sozinha(QStringLiteral("ninguém vê")); }
    EXPECT_EQ(vistos.size(), 4);
    InstalarIndicadorEtapa(anterior);
}
