// The statistics windows over series read through a replaced period reader,
// with the series selection scripted: choosing, showing, switching series and
// tabs, the text copy, the chart and the reports. The test also takes
// pictures of the discharge window and the PDFs of its daily table and chart.
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormCalcEstat.h"
#include "charts/FormCalcPerm.h"
#include "charts/FormCalcVazaoMinima.h"
#include "charts/FrmPeriodoAno.h"
#include "common/TextosCortados.h"
#include "../shell/BancoSeriesTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "charts/RepGrafico.h"
#include "charts/logic/GraficoEstat.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/Pastas.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "shell/RepGrid.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QXYSeries>

#include <gtest/gtest.h>

namespace {

// Drives the statistics, duration-curve and minimum-flow windows through their actions and
// compares the table models, chart, clipboard text and reports with known series. SetUp installs
// two global hooks: the choose command reaches the scripted selector, which records the template
// and answers with escolha, and loading or calculating reaches the reader, which builds monthly
// records. A test that needs other data must therefore change escolha or the reader before it
// triggers the choose command. Copied text and reports follow the current tab, so the order of tab
// changes matters. TearDown takes the hooks out again because they outlive the fixture.
class FormCalcEstat : public LocaleBrasil {
protected:
    // What the scripted selector hands back. SetUp fills it with two discharge series, and tests
    // shorten it or move its period before choosing.
    QList<TBSerieInfo> escolha;
    QList<TBSerieInfo> modelos;  // the templates the windows asked with
    // Counts calls of SetUp's reader, one per series and period and not one per month, so an
    // unchanged count proves that a window reused what it had loaded.
    int leituras = 0;

    void SetUp() override
    {
        // The choose command is disabled for a user without the reader level, so triggering it
        // would do nothing.
        Usuario().TipoUsuario = NIVEL_USUARIO_LEITOR;
        // Two years of discharge per series; the second series has 5 more m³/s
        // and lacks 10 January 2001.
        DefinirLeitorPeriodo([this](int tipo, const TBSerieInfo &s) {
            ++leituras;
            TListaRegistros lista;
            // The period asked for is ignored here: each call returns the 24 months of 2000 and
            // 2001, whatever s.Inicio and s.Fim say.
            for (int ano = 2000; ano <= 2001; ++ano)
                for (int mes = 1; mes <= 12; ++mes) {
                    if (tipo == tregChuvas) {
                        auto r = std::make_unique<TBChuvas>();
                        r->EstacaoCodigo = s.EstacaoCodigo;
                        r->Data = CodificarData(1, mes, ano);
                        for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
                            // Rain falls on days divisible by 5, so January has six rainy days (5,
                            // 10, 15, 20, 25 and 30) and February 2000, with 29 days, has five.
                            r->SetChuva(d, d % 5 == 0 ? 12.5 : 0);
                            r->SetChuvaStatus(d, 1);
                        }
                        lista.push_back(std::move(r));
                        continue;
                    }
                    auto r = std::make_unique<TBVazoes>();
                    r->EstacaoCodigo = s.EstacaoCodigo;
                    r->Data = CodificarData(1, mes, ano);
                    // The parity of the station code tells the series apart: 58300000 is even and
                    // gets 0, 58300001 is odd and gets 5.
                    const double base = s.EstacaoCodigo % 2 ? 5 : 0;
                    for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
                        if (base > 0 && ano == 2001 && mes == 1 && d == 10)
                            continue;
                        // A smooth wave between 10 and 30 m³/s (15 to 35 for the odd station), so
                        // months differ from one another and the values can be repeated exactly.
                        r->SetVazao(d, base + 20 + 10 * std::sin((mes * 31 + d) / 20.0));
                        // 3 June carries status 2 in both years and the other days status 1, so
                        // the tables also meet a day with a different status.
                        r->SetVazaoStatus(d, mes == 6 && d == 3 ? 2 : 1);
                    }
                    lista.push_back(std::move(r));
                }
            return lista;
        });
        DefinirSeletorSeries([this](const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas) {
            modelos << modelo;
            escolhidas = escolha;
            // The type comes from the window's template, so the same two descriptors, created as
            // discharge, also serve the rain window.
            for (TBSerieInfo &s : escolhidas)
                s.TipoRegistro = modelo.TipoRegistro;
            return 1;
        });
        for (int k = 0; k < 2; ++k) {
            TBSerieInfo s;
            s.TipoRegistro = tregVazoes;
            s.Pasta = AREA_PERMANENTE;
            s.EstacaoCodigo = 58300000 + k;
            s.NivelConsistencia = NIVEL_BRUTO;
            s.MediaDiaria = 1;
            s.Inicio = CodificarData(1, 1, 2000);
            s.Fim = CodificarData(31, 12, 2001);
            escolha << s;
        }
    }
    void TearDown() override
    {
        // Both hooks hold lambdas that capture this fixture, so leaving them installed would let a
        // later test call into a destroyed object.
        DefinirSeletorSeries({});
        DefinirLeitorPeriodo({});
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    }
};

// Pieces of the line the window's chart draws.
int TrechosDoGrafico(const TFormCalcEstat &f)
{
    // The model is rebuilt from the window's own statistics and series text, so pieces are counted
    // from the data and not from the chart widget.
    const TModeloGrafico m = ModeloGraficoEstat(f.Estat, f.TextoSerie());
    // An empty model counts as 0 pieces, which also keeps first() from being called on an empty
    // list.
    return m.series.isEmpty() ? 0 : int(m.series.first().Trechos().size());
}

TEST_F(FormCalcEstat, EscolheMostraTrocaDeSerieECopiaTexto)
{
    TFormCalcEstatVazoes f;
    f.Preparar();
    f.resize(900, 600);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Estatísticas de Vazões Médias");
    EXPECT_EQ(f.pgcDados->currentIndex(), 0);  // opens on its first tab
    // The load of a series runs under the busy cursor, the tables' refill included.
    QList<Qt::CursorShape> cursores;
    // The cursor is sampled at the moment the table is refilled, since by the time the trigger
    // returns it has been restored. No override is recorded as the arrow.
    QObject::connect(f.Modelos[0], &QAbstractItemModel::modelReset, [&cursores] {
        const QCursor *c = QGuiApplication::overrideCursor();
        cursores << (c ? c->shape() : Qt::ArrowCursor);
    });
    EXPECT_FALSE(f.pgcDados->isTabVisible(f.pgcDados->indexOf(f.Paginas[int(TTabelaEstat::Totais)])));
    EXPECT_TRUE(f.pgcDados->isTabVisible(f.pgcDados->indexOf(f.Paginas[int(TTabelaEstat::Minimas)])));
    // Holds when at least one of the two tips has text.
    EXPECT_EQ(f.acCopiarGraficoPara->statusTip().isEmpty() && f.acCopiarGraficoPara->toolTip().isEmpty(), false);

    f.acEscolherSeries->trigger();
    ASSERT_EQ(modelos.size(), 1);
    EXPECT_EQ(modelos.first().TipoRegistro, tregVazoes);
    EXPECT_EQ(modelos.first().MediaDiaria, 1);  // daily means only
    ASSERT_EQ(f.cbSerie->count(), 2);
    EXPECT_EQ(f.SerieAtual, 0);
    ASSERT_FALSE(cursores.isEmpty());
    EXPECT_EQ(cursores.last(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Two series were chosen but only the first was read: a series is loaded when it becomes the
    // current one.
    EXPECT_EQ(leituras, 1);
    // Each year takes a block of 37 rows, so 2000 and 2001 give 74. Within a block, row 0 comes
    // before the days, rows 1 to 31 are the days and row 32 holds the mean.
    EXPECT_EQ(f.Modelos[int(TTabelaEstat::Diaria)]->rowCount(), 2 * 37);
    EXPECT_EQ(TrechosDoGrafico(f), 1);  // no gap in the first series

    // Switching tabs reads nothing again.
    f.pgcDados->setCurrentWidget(f.Paginas[int(TTabelaEstat::Situacao)]);
    f.pgcDados->setCurrentWidget(f.Paginas[int(TTabelaEstat::Diaria)]);
    EXPECT_EQ(leituras, 1);

    // The second series lacks a day: its January 2001 has no figures and its chart two pieces.
    f.cbSerie->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to imitate one.
    emit f.cbSerie->activated(1);
    EXPECT_EQ(f.SerieAtual, 1);
    EXPECT_EQ(leituras, 2);
    const QAbstractItemModel *d = f.Modelos[int(TTabelaEstat::Diaria)];
    // Row 47 is 10 January 2001: 37 rows of the 2000 block plus day 10. Column 1 is January.
    EXPECT_EQ(d->index(37 + 10, 1).data().toString(), "");
    EXPECT_EQ(d->index(37 + 32, 1).data().toString(), "");  // January's mean
    // February 2001 is complete and keeps its mean, so one missing day blanks the figures of its
    // own month only.
    EXPECT_FALSE(d->index(37 + 32, 2).data().toString().isEmpty());
    // The missing 10 January 2001 splits the line into the days before it and the days after it.
    EXPECT_EQ(TrechosDoGrafico(f), 2);
    const QAbstractItemModel *sit = f.Modelos[int(TTabelaEstat::Situacao)];
    // One row per year and one column per month: row 1 is 2001, where January, lacking a day,
    // shows "+" and the complete February shows "X".
    EXPECT_EQ(sit->index(1, 1).data().toString(), "+");
    EXPECT_EQ(sit->index(1, 2).data().toString(), "X");

    // Text copy of a grid tab and of the chart tab.
    f.pgcDados->setCurrentWidget(f.Paginas[int(TTabelaEstat::Situacao)]);
    ASSERT_TRUE(f.CopiarTexto());
    const QString texto = QApplication::clipboard()->text();
    EXPECT_TRUE(texto.startsWith("Série\r\n=====\r\nSérie:\t" + f.cbSerie->currentText() + "\r\n\r\nSituação Mensal\r\n"));
    EXPECT_TRUE(texto.contains("2001\t+\tX\t"));
    f.pgcDados->setCurrentWidget(f.tshGrafico);
    ASSERT_TRUE(f.CopiarTexto());
    EXPECT_EQ(QApplication::clipboard()->text(), "Série\r\n=====\r\nSérie:\t" + f.cbSerie->currentText() + "\r\n");

    // Reports: the chart page, and the daily table one year block per page.
    auto rg = f.CriarRelatorio();
    // The type is proved here first, because the static_cast below would be undefined on another
    // kind of report.
    ASSERT_NE(dynamic_cast<TRepGrafico *>(rg.get()), nullptr);
    EXPECT_EQ(static_cast<TRepGrafico *>(rg.get())->NomeGrafico, "Médias Diárias de Vazões");
    f.pgcDados->setCurrentWidget(f.Paginas[int(TTabelaEstat::Diaria)]);
    auto rd = f.CriarRelatorio();
    ASSERT_NE(rd, nullptr);
    // A page holds exactly one 37-row block, which is why two years come out as two pages.
    EXPECT_EQ(static_cast<TRepGridBase *>(rd.get())->LinhasPorPagina, 37);
    const auto paginas = rd->Executar();
    EXPECT_EQ(paginas.size(), 2);
    EXPECT_EQ(rd->Titulo, "Médias Diárias de Vazões");

    {
        Capturar(f, "estat_vazoes_diaria.png");
        f.pgcDados->setCurrentWidget(f.tshGrafico);
        QApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests, so they are delivered
        // explicitly before the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the axes replaced
        Capturar(f, "estat_vazoes_grafico.png");
        // This report was created while the daily tab was current and stays the daily table,
        // although the chart tab is now shown. The next line creates a new report to get the
        // chart.
        CapturarPdf(*rd, "estat_vazoes_diaria.pdf");
        CapturarPdf(*f.CriarRelatorio(), "estat_vazoes_grafico.pdf");
    }
}

TEST_F(FormCalcEstat, ChuvasOcultaMediasEMinimas)
{
    TFormCalcEstatChuvas f;
    f.Preparar();
    f.acEscolherSeries->trigger();
    ASSERT_EQ(f.cbSerie->count(), 2);
    for (TTabelaEstat t : {TTabelaEstat::Medias, TTabelaEstat::Minimas})
        EXPECT_FALSE(f.pgcDados->isTabVisible(f.pgcDados->indexOf(f.Paginas[int(t)])));
    EXPECT_TRUE(f.pgcDados->isTabVisible(f.pgcDados->indexOf(f.Paginas[int(TTabelaEstat::NumDiasDeChuva)])));
    // The rain table has 36 rows per year, one fewer than the discharge table.
    EXPECT_EQ(f.Modelos[int(TTabelaEstat::Diaria)]->rowCount(), 2 * 36);
    // Row 0 is 2000 and column 1 is January, whose six rainy days are written with two digits.
    EXPECT_EQ(f.Modelos[int(TTabelaEstat::NumDiasDeChuva)]->index(0, 1).data().toString(), "06");
}

TEST_F(FormCalcEstat, FuncoesRegistradasNoDespacho)
{
    // A failure prints the code that has no registered function, since the loop alone would not
    // show which one it was.
    for (int codigo : {tfuCalcEstatCotas, tfuCalcEstatVazoes, tfuCalcEstatChuvas, tfuCalcPermCotas,
                       tfuCalcPermVazoes, tfuCalcPermChuvas, tfuCalcVazaoMinima})
        EXPECT_TRUE(Despacho::ExisteFuncao(codigo)) << codigo;
}

TEST_F(FormCalcEstat, SemLeitorNadaSeEscolhe)
{
    // Lowered after SetUp but before the window exists, and AtualizarComandos then works out the
    // commands from this level.
    Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
    TFormCalcEstatCotas f;
    f.Preparar();
    f.AtualizarComandos();
    EXPECT_FALSE(f.acEscolherSeries->isEnabled());
    EXPECT_FALSE(f.acAbrirEstacao->isEnabled());
    EXPECT_EQ(f.pgcDados->currentIndex(), 0);  // the first tab, whatever the kind
}

// Over an SQLite database: the months are read through the storage layer and
// the combo item begins with the station's name.
TEST_F(FormCalcEstat, LeDoBancoEMostraONomeDaEstacao)
{
    // Without the replaced reader the window reads from the test database, so leituras says
    // nothing in this test.
    DefinirLeitorPeriodo({});
    TBancoSeriesTeste banco;
    banco.Executar("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, "
                   "Nome, TipoEstacao) VALUES (1, 0, 0, 0, 0, 58300000, 'Ponte Nova', 1)");
    QString colunas = "MediaDiaria";
    QVariantList valores{1};
    for (int d = 1; d <= 31; ++d) {
        // Both %1 marks take the same two-digit day, giving pairs such as Vazao01 and
        // Vazao01Status. The values below must be added in this same order.
        colunas += QStringLiteral(", Vazao%1, Vazao%1Status").arg(d, 2, 10, QLatin1Char('0'));
        // Day 15 is null but keeps status 1. The others are 10 + day, so day 1 reads 11,0 and day
        // 16 reads 26,0.
        valores << (d == 15 ? QVariant() : QVariant(10.0 + d)) << 1;
    }
    // January and March both have 31 days, so one list of columns and values fits both rows.
    banco.Linha("Vazoes", 2, AREA_PERMANENTE, 58300000, NIVEL_BRUTO, TBancoSeriesTeste::Dia(1, 1, 2000), colunas,
                valores);
    banco.Linha("Vazoes", 3, AREA_PERMANENTE, 58300000, NIVEL_BRUTO, TBancoSeriesTeste::Dia(1, 3, 2000), colunas,
                valores);
    // Only the first station has rows in the database. With the end moved to March 2000 a single
    // year remains, hence one block of 37 rows below.
    escolha.resize(1);
    escolha[0].Fim = CodificarData(31, 3, 2000);
    TFormCalcEstatVazoes f;
    f.Preparar();
    f.acEscolherSeries->trigger();
    ASSERT_EQ(f.cbSerie->count(), 1);
    EXPECT_TRUE(f.cbSerie->itemText(0).startsWith("Ponte Nova 58300000")) << f.cbSerie->itemText(0).toStdString();
    const QAbstractItemModel *d = f.Modelos[int(TTabelaEstat::Diaria)];
    ASSERT_EQ(d->rowCount(), 37);
    EXPECT_EQ(d->index(1, 1).data().toString(), "11,0");
    EXPECT_EQ(d->index(15, 1).data().toString(), "");
    EXPECT_EQ(d->index(15, 3).data().toString(), "");
    EXPECT_EQ(d->index(16, 3).data().toString(), "26,0");
    EXPECT_EQ(d->index(1, 2).data().toString(), "");  // February not stored
    EXPECT_EQ(f.Modelos[int(TTabelaEstat::Situacao)]->index(0, 1).data().toString(), "+");
    // March has 31 days and day 15 is null, which leaves 30 measurements.
    EXPECT_EQ(f.Modelos[int(TTabelaEstat::Medicoes)]->index(0, 3).data().toString(), "30");
    EXPECT_EQ(TrechosDoGrafico(f), 4);  // 1-14 Jan, 16-31 Jan, 1-14 Mar, 16-31 Mar
}

// ---- Duration curves ----------------------------------------------------------

TEST_F(FormCalcEstat, PermanenciaCalculaTrocaCurvaECopia)
{
    TFormCalcPermVazoes f;
    f.Preparar();
    f.resize(900, 620);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Curva de Permanência de Vazões");
    EXPECT_EQ(f.cbTipoSerie->currentIndex(), -1);
    f.AtualizarComandos();
    EXPECT_FALSE(f.acCalcular->isEnabled());
    f.acEscolherSerie->trigger();
    ASSERT_EQ(modelos.size(), 1);
    // The template leaves the daily-mean choice open here, unlike the statistics windows, which
    // ask for 1.
    EXPECT_EQ(modelos.first().MediaDiaria, NULO_INT);
    EXPECT_EQ(f.meInicio->text(), "01/2000");
    EXPECT_EQ(f.meFim->text(), "12/2001");
    EXPECT_FALSE(f.acCalcular->isEnabled());  // no type yet
    f.cbTipoSerie->setCurrentIndex(0);
    ASSERT_TRUE(f.acCalcular->isEnabled());

    {
        TCaixasGravadas caixas;
        // The start is also 01/2000, so this checks that equal months are refused: the start must
        // be strictly earlier. The second attempt fails on month 13.
        f.meFim->setText("01/2000");
        f.acCalcular->trigger();
        f.meFim->setText("13/2000");
        f.acCalcular->trigger();
        ASSERT_EQ(caixas.chamadas.size(), 2);
        EXPECT_EQ(caixas.chamadas.at(0).titulo, "Dado Inválido");
        EXPECT_EQ(caixas.chamadas.at(0).mensagem, "O início do \"Período de Cálculo\" deve ser menor que o fim.");
        EXPECT_EQ(caixas.chamadas.at(1).mensagem,
                  "O dado \"Período de Cálculo\" deve conter datas de início e fim válidas.");
        // Both periods were refused before any read, so a bad entry costs no load and leaves the
        // table empty.
        EXPECT_EQ(leituras, 0);
        EXPECT_EQ(f.ModeloPerm->rowCount(), 0);
    }
    f.meFim->setText("12/2001");
    f.acCalcular->trigger();
    EXPECT_EQ(leituras, 1);
    // One row per whole percentage, from 100 down to 1.
    ASSERT_EQ(f.ModeloPerm->rowCount(), 100);
    EXPECT_EQ(f.ModeloPerm->item(0, 0)->text(), "100");
    EXPECT_EQ(f.ModeloPerm->item(99, 0)->text(), "1");
    // Compared with the window's own calculated curve, formatted by the same object, so the check
    // covers the summary's column placement and not the calculation.
    EXPECT_EQ(f.ModeloResumo->item(0, 20)->text(), f.Perm.FormatarValor(f.Perm.Valores().at(0).at(95)));
    EXPECT_EQ(f.ModeloResumo->item(0, 0)->text(), "Completa");
    const QString completa100 = f.ModeloPerm->item(0, 1)->text();

    // Another curve tab: redrawn without reading again.
    f.tbcSerie->setCurrentIndex(6);
    EXPECT_EQ(leituras, 1);
    ASSERT_EQ(f.ModeloPerm->rowCount(), 100);
    // The lowest flows differ: about 10.0 m³/s in the whole series, reached on 1 March, against
    // about 10.2 in June, on the 30th.
    EXPECT_NE(f.ModeloPerm->item(0, 1)->text(), completa100);
    EXPECT_EQ(f.chtGrafico->chart()->title(), "58300000 (01/2000 -  12/2001, Jun)");

    ASSERT_TRUE(f.CopiarTexto());
    const QStringList linhas = QApplication::clipboard()->text().split("\r\n");
    EXPECT_EQ(linhas.at(4), "Período de cálculo:\t01/2000\t12/2001");
    EXPECT_EQ(linhas.at(8), "Jun");
    EXPECT_EQ(linhas.at(9), "Perm. (%)\tVazão (m3/s)\t");

    auto curva = f.CriarRelatorio();
    const auto paginas = curva->Executar();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas.first().Textos("qrlPerm").size(), 100 + 1);  // the curve name and 100 rows
    EXPECT_EQ(paginas.first().Textos("qrlCabecalho1").size(), 4);  // four blocks of 25
    // The report kind is settled when it is created, so the summary page must be current before
    // the second CriarRelatorio. The curve report made earlier is unaffected.
    f.pgcPerm->setCurrentWidget(f.tshResumo);
    auto resumo = f.CriarRelatorio();
    EXPECT_GE(resumo->Executar().size(), 1);

    {
        f.pgcPerm->setCurrentWidget(f.tshSerie);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Capturar(f, "perm_vazoes.png");
        CapturarPdf(*curva, "perm_curva.pdf");
        CapturarPdf(*resumo, "perm_resumo.pdf");
    }
}

// ---- Minimum flows ------------------------------------------------------------

// Years from 1950 of 100 m³/s with a 7-day dip to `minimo(k)` in year k.
void LerAnos(int anos, double (*minimo)(int))
{
    // Both arguments are captured by copy, because the reader is called long after LerAnos has
    // returned. A lambda passed as minimo must capture nothing, or it would not convert to a
    // function pointer.
    DefinirLeitorPeriodo([anos, minimo](int, const TBSerieInfo &s) {
        TListaRegistros lista;
        for (int k = 0; k < anos; ++k)
            for (int mes = 1; mes <= 12; ++mes) {
                const double d0 = CodificarData(1, mes, 1950 + k);
                // Unlike SetUp's reader, this one keeps to the period asked for: a month counts
                // when its first day lies inside it.
                if (d0 < s.Inicio || d0 > s.Fim)
                    continue;
                auto r = std::make_unique<TBVazoes>();
                r->EstacaoCodigo = s.EstacaoCodigo;
                r->Data = d0;
                for (int d = 1; d <= DiasNoMes(mes, 1950 + k); ++d) {
                    // The dip covers 10 to 16 April, exactly seven days, so with the window's
                    // default duration of 7 the lowest mean of year k is minimo(k) itself.
                    r->SetVazao(d, mes == 4 && d >= 10 && d < 17 ? minimo(k) : 100.0);
                    r->SetVazaoStatus(d, 1);
                }
                lista.push_back(std::move(r));
            }
        return lista;
    });
}

TEST_F(FormCalcEstat, VazaoMinimaCalculaERelatorioDe60Anos)
{
    // Gives 5, 12, 19, 26, 10 and so on: whole numbers from 5 to 27, repeating after 23 years and
    // well below the 100 of the other days.
    LerAnos(60, [](int k) { return 5.0 + (k * 7) % 23; });
    // The descriptors must cover the generated years, since the reader filters by their period and
    // the window fills its year fields from them.
    for (TBSerieInfo &s : escolha) {
        s.Inicio = CodificarData(1, 1, 1950);
        s.Fim = CodificarData(31, 12, 2009);
    }
    TFormCalcVazaoMinima f;
    f.Preparar();
    f.resize(900, 620);
    f.show();
    EXPECT_EQ(f.udDuracao->minimum(), 1);
    EXPECT_EQ(f.udDuracao->maximum(), 30);
    EXPECT_EQ(f.udDuracao->value(), 7);
    f.AtualizarComandos();
    EXPECT_FALSE(f.acCalcular->isEnabled());
    f.acEscolherSerie->trigger();
    EXPECT_EQ(f.edtInicio->text(), "1950");
    EXPECT_EQ(f.edtFim->text(), "2009");
    ASSERT_TRUE(f.acCalcular->isEnabled());
    {
        TCaixasGravadas caixas;
        // Start and end would both be 1950, and equal years are refused just as equal months are
        // in the duration window.
        f.edtFim->setText("1950");
        f.acCalcular->trigger();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas.at(0).titulo, "Dado Inválido");
        EXPECT_EQ(caixas.chamadas.at(0).mensagem, "O início do \"Período\" deve ser menor que o fim.");
        EXPECT_EQ(f.ModeloVazoesAno->rowCount(), 0);
    }
    f.edtFim->setText("2009");
    {
        TCaixasGravadas caixas;
        f.acCalcular->trigger();
        // A calculation that succeeds shows no box. The recorder would hold one if the fit had
        // failed.
        EXPECT_TRUE(caixas.chamadas.isEmpty());
    }
    // One row per year, both in the table of yearly minima and in the plotting positions.
    ASSERT_EQ(f.ModeloVazoesAno->rowCount(), 60);
    EXPECT_EQ(f.ModeloPosPlot->rowCount(), 60);
    EXPECT_GT(f.ModeloAjuste->rowCount(), 0);
    EXPECT_FALSE(f.edtQt10->text().isEmpty());
    EXPECT_EQ(f.chtGrafico->chart()->title(), "58300000");

    ASSERT_TRUE(f.CopiarTexto());
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("Qt,5 (m3/s):\t" + f.edtQt5->text()));

    // Portrait: 50 rows of each table in the detail band, the other 10 below the Qt fields.
    auto r = f.CriarRelatorio();
    const auto paginas = r->Executar();
    ASSERT_GE(paginas.size(), 1);
    // Each element with its vertical place over all pages (page number × 1000 mm + top).
    QList<TRelElemento> celulas, qt10;
    for (int n = 0; n < paginas.size(); ++n)
        for (TRelElemento e : paginas.at(n).elementos) {
            // The element is a copy, so moving it leaves the report's pages as they are. The
            // offset makes places on different pages comparable: 20 mm down on the second page
            // becomes 1020.
            e.rect.translate(0, 1000.0 * n);
            if (e.nome == "qrlCelula1")
                celulas << e;
            if (e.nome == "qrlQt10")
                qt10 << e;
        }
    // Two tables of 60 rows, with one first-column cell per row in each.
    ASSERT_EQ(celulas.size(), 120);
    ASSERT_EQ(qt10.size(), 1);
    // The two tables are laid out row by row, so row n, counted from 0, has its cells at 2n and 2n
    // + 1. Index 98 is therefore row 50 and index 100 is row 51.
    EXPECT_LT(celulas.at(2 * 49).rect.top(), qt10.first().rect.top());  // row 50 above the Qt fields
    EXPECT_GT(celulas.at(2 * 50).rect.top(), qt10.first().rect.top());  // row 51 in the continuation band
    EXPECT_EQ(celulas.at(2 * 50).texto, " " + f.ModeloVazoesAno->item(50, 0)->text());

    {
        Capturar(f, "minimas_freq.png");
        f.pgcVazoes->setCurrentWidget(f.tshGrafico);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Capturar(f, "minimas_grafico.png");
        CapturarPdf(*r, "minimas.pdf");
    }
}

TEST_F(FormCalcEstat, VazaoMinimaAjusteImpossivelMostraAsPosicoesSo)
{
    // Two years with the same minimum of 10 leave no spread to fit a distribution to.
    LerAnos(2, [](int) { return 10.0; });
    for (TBSerieInfo &s : escolha) {
        s.Inicio = CodificarData(1, 1, 1950);
        s.Fim = CodificarData(31, 12, 1951);
    }
    TFormCalcVazaoMinima f;
    f.Preparar();
    f.acEscolherSerie->trigger();
    TCaixasGravadas caixas;
    f.acCalcular->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas.at(0).titulo, "Dado Inválido");
    EXPECT_FALSE(caixas.chamadas.at(0).mensagem.isEmpty());
    // The yearly minima and plotting positions are kept when the fit fails. Only the fit table and
    // the Qt fields stay empty, so no figure without a fit behind it is shown.
    EXPECT_EQ(f.ModeloVazoesAno->rowCount(), 2);
    EXPECT_EQ(f.ModeloPosPlot->rowCount(), 2);
    EXPECT_EQ(f.ModeloAjuste->rowCount(), 0);
    EXPECT_EQ(f.edtQt10->text(), "");
    EXPECT_EQ(f.edtQt5->text(), "");
}

}  // namespace

// The analysis windows and the period dialog at their default size cut none
// of their texts ("TrW (anos)" and "Informe o Período" whole).
TEST_F(FormCalcEstat, JanelasSemTextoCortado)
{
    const auto mostrar = [](QWidget &w) {
        w.show();
        // Handling one event may post others, as layouts do, so several rounds are run before the
        // texts are measured.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return TextosCortados(&w);
    };
    {
        TFrmPeriodoAno d;
        EXPECT_EQ(mostrar(d), QStringList());
        Capturar(d, QStringLiteral("dlg-periodo.png"));
    }
    {
        TFormCalcVazaoMinima f;
        f.Preparar();
        // The frequency page is made current before the window is shown, so that its labels are
        // laid out and measured.
        f.pgcVazoes->setCurrentWidget(f.tshFreq);
        EXPECT_EQ(mostrar(f), QStringList());
        Capturar(f, QStringLiteral("vazao-minima.png"));
    }
    {
        // Empty: no 1899 date and no "00000000" title.
        TFormCalcPermVazoes f;
        f.Preparar();
        mostrar(f);
        Capturar(f, QStringLiteral("permanencia-vazia.png"));
    }
}
