// The explorer of the whole program (every window folder linked, as the
// program is): each command's enabled state, for every user level and every
// folder of the tree, with and without selected rows, is its rule's; only the
// commands whose windows the program does not have yet stay disabled.

#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "shell/FormBanco.h"
#include "shell/logic/ComandosExplorador.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ExploradorTeste.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/ModeloPastas.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

TEST(ExploradorPrograma, EveryCommandIsEnabledByItsRuleForEveryLevelAndFolder)
{
    TCaixasGravadas caixas;
    BancoComLinhas b;
    b.InserirCota(101, 12300000, 2020, 1, 120);
    b.InserirCota(102, 12300000, 2020, 2, 130, AREA_NOVO);
    b.InserirCota(103, 12300000, 2020, 3, 140, AREA_IMPORTADO);
    b.InserirCota(104, 12300000, 2020, 4, 150);
    {
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Cotas SET Removido = 1 WHERE RegistroID = 104")));
    }

    QSet<QString> habilitadasAlgumaVez;
    QSet<QString> regraVerdadeira;
    int estados = 0;
    for (int nivel = NIVEL_USUARIO_NENHUM; nivel <= NIVEL_USUARIO_ADMINISTRADOR; ++nivel) {
        const TUsuarioGuardado usuario(nivel);
        Usuario().Conta = QStringLiteral("admin");
        TFormBanco f;
        f.Preparar();
        f.resize(1000, 700);
        f.show();
        f.MontarEstrutura();

        const auto conferir = [&](const QString &onde) {
            f.AtualizarComandos();
            const TEstadoExplorador e = f.Estado();
            ++estados;
            for (const QString &nome : AcoesExplorador()) {
                const QAction *a = f.findChild<QAction *>(nome);
                ASSERT_TRUE(a) << nome.toStdString();
                const bool regra = ComandoExploradorHabilitado(nome, e);
                if (regra)
                    regraVerdadeira.insert(nome);
                if (a->isEnabled())
                    habilitadasAlgumaVez.insert(nome);
                EXPECT_EQ(a->isEnabled(), regra)
                    << nome.toStdString() << " at level " << nivel << ", " << onde.toStdString();
            }
            // The "&Novo Registro" entries: technicians and administrators, where the kind has an editor.
            for (const Despacho::TAcaoNovoRegistro &d : Despacho::AcoesNovoRegistro()) {
                const QAction *a = f.findChild<QAction *>(d.acao);
                ASSERT_TRUE(a) << d.acao.toStdString();
                EXPECT_EQ(a->isEnabled(), nivel >= NIVEL_USUARIO_TECNICO && Despacho::ExisteEditor(d.tipo))
                    << d.acao.toStdString() << " at level " << nivel;
            }
        };

        conferir(QStringLiteral("no folder"));
        for (int i = 1; f.Pastas && i <= f.Pastas->GetCount(); ++i) {
            TUPasta *p = f.Pastas->GetPasta(i);
            if (!f.ModeloPastas->Indice(p).isValid())
                continue;  // not in this level's tree
            f.SelecionarPasta(p);
            const QString onde = QStringLiteral("folder \"%1\" (kind %2)").arg(p->Titulo).arg(p->TipoPasta);
            f.tsdbgDados->selectionModel()->clear();
            conferir(onde);
            if (!f.pnlDados->isHidden() && f.Modelo->rowCount() > 0) {
                f.tsdbgDados->setCurrentIndex(f.Modelo->index(0, 1));
                conferir(onde + QStringLiteral(", a current row"));
                f.SelecionarTudo();
                conferir(onde + QStringLiteral(", every row selected"));
            }
        }
    }
    EXPECT_GT(estados, 100);
    // Every command with a window is enabled somewhere; those without one never are.
    for (const QString &nome : AcoesExplorador()) {
        SCOPED_TRACE(nome.toStdString());
        // Reconnecting is for server databases only; this one is a file.
        EXPECT_EQ(regraVerdadeira.contains(nome), nome != QStringLiteral("acReconectar"));
        EXPECT_EQ(habilitadasAlgumaVez.contains(nome), regraVerdadeira.contains(nome));
    }
}
