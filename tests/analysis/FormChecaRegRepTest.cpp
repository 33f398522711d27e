// The repeated-records check dialog offscreen: a run, "Copiar", a refused
// filter, closing during a run, and the function code.
#include "shell/BancoSeriesTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"

#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "analysis/FormChecaRegRep.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fills the test database with stations and exactly one repeated pair of stage records, then runs
// the check dialog over them. Dados writes through Banco(), so the test database must exist before
// it is called, and the data must be in before the run starts. Its argument sets how much there is
// to check: one station for the test that reads the results, 300 for the test that closes the
// window during a run.
void Dados(int estacoes)
{
    for (int i = 0; i < estacoes; ++i) {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = 58300001 + i;
        e.Nome = QStringLiteral("E%1").arg(i);
        e.BaciaCodigo = 5;
        e.SubBaciaCodigo = 50;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
    }
    // Both passes save the same station, level, folder, date and values. Both must be stored as
    // separate records, or there would be nothing repeated to find.
    for (int k = 0; k < 2; ++k) {
        TBCotas c;
        c.EstacaoCodigo = 58300001;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = CodificarData(1, 1, 2001);
        c.MediaDiaria = 1;
        for (int d = 1; d <= 31; ++d)
            c.SetCota(d, 100), c.SetCotaStatus(d, STATUS_REAL);
        Banco()->CriarArmazenador(tregCotas)->Salvar(c);
    }
}

}  // namespace

TEST(DialogoChecaRegRep, ExecucaoCopiaEFiltro)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TCaixasGravadas caixas;
    Dados(1);
    TFormChecaRegRep f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Checar Registros Repetidos"));
    f.edSubBacia->setText(QStringLiteral("12a"));
    // A sub-basin that is not a number is refused with one box, before any work starts.
    f.btnChecarClick();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Dado Inválido"));
    EXPECT_FALSE(f.Rodando());
    f.edSubBacia->clear();
    f.edEstacao->setText(QStringLiteral("583"));
    // Leaving the field is simulated by calling its handler. A short code is filled with zeros on
    // the right to eight digits: 583 becomes 58300000.
    f.edEstacaoExit();
    EXPECT_EQ(f.edEstacao->text(), QStringLiteral("58300000"));
    // The completed code matches no stored station, so the real one is set for the run.
    f.edEstacao->setText(QStringLiteral("58300001"));
    f.show();
    f.btnChecarClick();
    ASSERT_TRUE(EsperarTrabalho(f));
    const QStringList linhas = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    // The pair gives two lines, one for each record.
    EXPECT_EQ(linhas.filter(QStringLiteral("] repetido!")).size(), 2);
    // The closing message is the element before the last, as the memo text ends with a line break
    // and the split leaves an empty string after it.
    EXPECT_EQ(linhas.value(linhas.size() - 2), QStringLiteral("Fim da checagem."));
    EXPECT_TRUE(f.btnCopiar->isEnabled());
    f.btnCopiarClick();
    EXPECT_EQ(QApplication::clipboard()->text(), f.memMsg->toPlainText());
    Capturar(f, QStringLiteral("FormChecaRegRep.png"));
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuChecaRegRep));
}

TEST(DialogoChecaRegRep, FecharDuranteUmaExecucao)
{
    TBancoSeriesTeste b;
    Dados(300);
    TFormChecaRegRep f;
    f.show();
    f.btnChecarClick();
    f.btnFechar->click();
    // Nothing waits here: the click on the close button must return only when the run is over.
    EXPECT_FALSE(f.Rodando());
    const QStringList linhas = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    // Either ending is accepted, since a fast machine may finish the 300 stations before the stop
    // takes effect.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Checagem abortada.")) || linhas.contains(QStringLiteral("Fim da checagem.")));
}
