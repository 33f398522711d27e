#include "shell/FormVisualizarImpressao.h"
#include "shell/RepGrid.h"

#include "core/Usuario.h"

#include <QAction>
#include <QMainWindow>
#include <QPrintPreviewWidget>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <memory>

TEST(NavegacaoPaginas, NaoPassaDosLimites)
{
    TNavegacaoPaginas n;
    n.Anterior();
    n.Proxima();
    EXPECT_EQ(n.Status(), "Página 1 de 1");
    n.total = 3;
    n.Ultima();
    n.Proxima();
    EXPECT_EQ(n.pagina, 3);
    n.Anterior();
    EXPECT_EQ(n.Status(), "Página 2 de 3");
    n.Primeira();
    n.Anterior();
    EXPECT_EQ(n.pagina, 1);
}

TEST(FormVisualizarImpressao, MostraRelatorioEscondeEReexibePrincipal)
{
    const int antes = Usuario().TipoUsuario;
    Usuario().TipoUsuario = NIVEL_USUARIO_LEITOR;
    QMainWindow principal;
    principal.show();
    QStandardItemModel m(30, 1);
    for (int i = 0; i < 30; ++i)
        m.setItem(i, 0, new QStandardItem(QString::number(i)));
    auto rel = std::make_unique<TRepGrid>(&m);
    rel->LinhasPorPagina = 10;
    auto *v = CriarVisualizacao(&principal);
    EXPECT_EQ(VisualizacaoAtual(), v);
    v->MostrarRelatorio(std::move(rel));
    EXPECT_FALSE(principal.isVisible());
    EXPECT_EQ(v->Visualizador()->pageCount(), 3);
    v->acUltPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 3 de 3");
    v->acProxPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 3 de 3");
    v->acPrimPag->trigger();
    EXPECT_EQ(v->TextoStatus(), "Página 1 de 3");
    delete v;
    EXPECT_EQ(VisualizacaoAtual(), nullptr);
    EXPECT_TRUE(principal.isVisible());
    Usuario().TipoUsuario = antes;
}

TEST(FormVisualizarImpressao, ComandosPedemLeitor)
{
    const int antes = Usuario().TipoUsuario;
    Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    TFormVisualizarImpressao v;
    v.AtualizarCmd();
    EXPECT_FALSE(v.acImprimir->isEnabled());
    EXPECT_FALSE(v.acProxPag->isEnabled());
    EXPECT_TRUE(v.acFechar->isEnabled());
    Usuario().TipoUsuario = NIVEL_USUARIO_LEITOR;
    v.AtualizarCmd();
    EXPECT_TRUE(v.acImprimir->isEnabled());
    Usuario().TipoUsuario = antes;
}
