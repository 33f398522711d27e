// The child-window bases reach the main window only through TJanelaPrincipal:
// none of their sources includes the main window or the application object,
// which include the bases (an include circle would come back otherwise).
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

TEST(InclusoesBases, BasesNaoIncluemJanelaPrincipalNemAplicacao)
{
    const char *const fontes[] = {"FormFilho.h",         "FormFilho.cpp",     "FormDados.h",
                                  "FormDados.cpp",       "FormPermanente.h",  "FormPermanente.cpp",
                                  "FormNaoPermanente.h", "FormNaoPermanente.cpp", "JanelaPrincipal.h"};
    for (const char *fonte : fontes) {
        SCOPED_TRACE(fonte);
        QFile f(QStringLiteral(TARVO_SOURCE_DIR "/shell/") + QString::fromLatin1(fonte));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(texto.contains(QStringLiteral("#include \"shell/FormPrincipal.h\"")));
        EXPECT_FALSE(texto.contains(QStringLiteral("#include \"shell/Aplicacao.h\"")));
    }
}
