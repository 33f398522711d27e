/*
 * Checks that an embedded file opens for reading after IniciarRecursos has run.
 */
#include "core/Recursos.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Recursos, ArquivoEmbutidoLegivel)
{
    IniciarRecursos();
    QFile f(":/LEIAME.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("Recursos"));
}
