// The climate-to-rainfall dialog offscreen: the filters checked before a run,
// the station code completed, one run, "Copiar", and the function code.
#include "shell/BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"

#include "calc/ConversaoClimaChuva.h"
#include "core/Pastas.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "analysis/FormConverteClimaChuva.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

}  // namespace

// Converts one stored month of climate readings into a rainfall record through the dialog. The
// input is saved first, then a short station code and a bad basin are tried, and the accepted run
// comes last, with both filters empty. The final checks compare the memo, the Chuvas table and the
// clipboard, and they need the run to have ended.
TEST(DialogoConverteClima, FiltrosExecucaoECopia)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TCaixasGravadas caixas;
    TBClima c;
    c.EstacaoCodigo = 2345001;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = CodificarData(1, 6, 2001);
    c.ParametroClima = CLIMA_PLUVIOMETRO;
    // June has 30 days, so the month is complete.
    for (int d = 1; d <= 30; ++d)
        c.SetClima(d, 2.0), c.SetClimaStatus(d, STATUS_REAL);
    Banco()->CriarArmazenador(tregClima)->Salvar(c);

    TFormConverteClimaChuva f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Converter Chuva de Clima"));
    // The status group is already there before a run, unlike in the rating-curve dialogs, which
    // hide it at first.
    EXPECT_FALSE(f.gbStatus->isHidden());
    f.edEstacao->setText(QStringLiteral("583"));
    f.edEstacaoExit();
    EXPECT_EQ(f.edEstacao->text(), QStringLiteral("58300000"));
    // Left in place, the completed code 58300000 would limit the run to a station other than
    // 2345001.
    f.edEstacao->clear();

    f.edBacia->setText(QStringLiteral("12a"));
    f.btnConverterClick();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Dado Inválido"));
    EXPECT_FALSE(f.Rodando());
    // A refused filter writes nothing, so the exact comparison after the run sees that run's lines
    // alone.
    EXPECT_TRUE(f.memMsg->toPlainText().isEmpty());

    f.edBacia->clear();
    f.btnConverterClick();
    // Checked before waiting: the button goes off within the click and comes back after the end.
    EXPECT_FALSE(f.btnConverter->isEnabled());
    ASSERT_TRUE(EsperarTrabalho(f));
    EXPECT_EQ(f.memMsg->toPlainText(),
              QStringLiteral("Convertendo \"Leitura Pluviômetro\"...\n"
                             "Estação(2345001) - 01/06/2001: \"Leitura Pluviômetro\" convertido.\n"
                             "Fim da conversão.\n"));
    EXPECT_TRUE(f.btnConverter->isEnabled());
    // One climate month gives one rainfall record.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM Chuvas WHERE Importado = 2 AND TipoMedicaoChuvas = 1")).toInt(),
              1);
    f.btnCopiarClick();
    EXPECT_EQ(QApplication::clipboard()->text(), f.memMsg->toPlainText());
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuConverteClimaChuva));
}
