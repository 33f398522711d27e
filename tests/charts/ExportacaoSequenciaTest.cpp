// The image-sequence export offscreen: the four commands on "&Editar", the
// files of each period kind with the chart's on-screen size, the window's
// chart and descriptors afterwards, cancelling either dialog, a stop between
// two images and a folder that cannot be made, and the user's events served
// between two images of a long sequence. One exported image is kept among
// the test pictures.
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/ExportacaoSequencia.h"
#include "charts/FormGraficosDoisEixos.h"
#include "charts/FormGraficosSerieTempo.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "common/EventosTeste.h"
#include "shell/Aplicacao.h"
#include "shell/CaixasMensagem.h"
#include "shell/FormFilho.h"
#include "shell/FormPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include "common/DatasTeste.h"

namespace {


class ExportacaoSequencia : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        ASSERT_TRUE(pasta.isValid());
        DefinirLeitorPeriodo([this](int tipo, const TBSerieInfo &s) {
            ++leituras;
            TListaRegistros lista;
            if (tipo != tregCotas)
                return lista;
            int d0, m0, a0, d1, m1, a1;
            DecodificarData(s.Inicio, d0, m0, a0);
            DecodificarData(s.Fim, d1, m1, a1);
            for (int total = a0 * 12 + m0 - 1; total <= a1 * 12 + m1 - 1; ++total) {
                auto c = std::make_unique<TBCotas>();
                c->EstacaoCodigo = s.EstacaoCodigo;
                c->MediaDiaria = 1;
                c->Data = Dia(1, total % 12 + 1, total / 12);
                for (int d = 1; d <= DiasNoMes(total % 12 + 1, total / 12); ++d)
                    c->SetCota(d, 100 + (s.EstacaoCodigo % 5) * 10 + d);
                TBCalcCotas::AtualizarEstatisticas(*c);
                lista.push_back(std::move(c));
            }
            return lista;
        });
        DefinirDialogosExportacao(
            [this](const TUPropGrafico &, int &a, int &b) {
                a = anoInicial;
                b = anoFinal;
                return confirmar;
            },
            [this] { return escolhida; }, [this] { return ++imagens > pararDepois; });
        escolhida = pasta.path();
    }
    void TearDown() override
    {
        DefinirDialogosExportacao({}, {});
        DefinirLeitorPeriodo({});
        LocaleBrasil::TearDown();
    }

    std::unique_ptr<TFormGraficoSerieTempo> JanelaCotas()
    {
        std::unique_ptr<TFormGraficoSerieTempo> j(CriarFormGraficoSerieTempo(GRAFICO_COTAS));
        j->PrimeiraAtivacao = false;
        j->Preparar();
        j->resize(640, 400);
        j->show();
        for (int k : {1, 3}) {
            auto *d = static_cast<TUSerieGraficoCotas *>(j->Propriedades->Serie(k));
            d->Ativa = true;
            d->TituloLegenda = QStringLiteral("S%1").arg(k);
            d->SerieInfo.TipoRegistro = tregCotas;
            d->SerieInfo.EstacaoCodigo = k == 1 ? 123 : 456;
            d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
            d->SerieInfo.Pasta = AREA_PERMANENTE;
            d->SerieInfo.MediaDiaria = 1;
            d->SerieInfo.Inicio = Dia(1, 1, 2001);
            d->SerieInfo.Fim = Dia(31, 3, 2001);
        }
        j->MontarGrafico();
        return j;
    }

    QStringList Arquivos(const QString &sub) const
    {
        return QDir(pasta.filePath(sub)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir pasta;
    QString escolhida;
    int anoInicial = 2001, anoFinal = 2002;
    bool confirmar = true;
    int imagens = 0, pararDepois = 1000;
    int leituras = 0;
};

TEST_F(ExportacaoSequencia, ComandosNoMenuEditar)
{
    auto j = JanelaCotas();
    QStringList textos;
    for (QAction *a : j->mmiEditar->actions())
        if (!a->isSeparator())
            textos << a->text();
    EXPECT_EQ(textos.mid(2), (QStringList{"Salvar Série Mensal", "Salvar Série Trimestral", "Salvar Série Semestral",
                                          "Salvar Série Anual"}));
    ASSERT_EQ(j->AcoesEditar.size(), 4);
    j->AtualizarComandos();
    EXPECT_TRUE(j->AcoesEditar[0]->isEnabled());
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    j->AtualizarComandos();
    EXPECT_FALSE(j->AcoesEditar[3]->isEnabled());
    std::unique_ptr<TFormGraficoDoisEixos> d(CriarFormGraficoDoisEixos(GRAFICO_CHUVA_VAZAO));
    EXPECT_EQ(d->AcoesEditar.size(), 4);
}

TEST_F(ExportacaoSequencia, QuatroTiposDePeriodo)
{
    TCaixasGravadas caixas;
    auto j = JanelaCotas();
    // The window's own period: January 2001.
    j->Propriedades->EixoXAutomatico = false;
    j->Propriedades->EixoXMinimo = Dia(1, 1, 2001);
    j->Propriedades->EixoXMaximo = Dia(31, 1, 2001);
    j->MontarGrafico();
    const QString periodo = j->TextoPainel(2);
    EXPECT_EQ(periodo, "01/2001");
    const int pontos = j->Propriedades->Serie(1)->NumValores();
    ASSERT_GT(pontos, 0);
    const QSize tamanho = j->chtGrafico->size();
    ASSERT_TRUE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Anual));
    // The subfolder stops at the first descriptor without a station.
    EXPECT_EQ(Arquivos("123"), (QStringList{"2001.bmp", "2002.bmp", "SerieComp_2001-2002.bmp"}));
    QImage imagem(pasta.filePath("123/2001.bmp"));
    EXPECT_EQ(imagem.size(), tamanho);
    EXPECT_EQ(QImage(pasta.filePath("123/SerieComp_2001-2002.bmp")).size(), tamanho);
    CapturarImagem(imagem, "exportacao_2001.png");
    double minimo = 0, maximo = 0;
    // The window keeps its descriptors, identities and points, and shows its own period again.
    auto *d1 = static_cast<TUSerieGraficoCotas *>(j->Propriedades->Serie(1));
    EXPECT_EQ(d1->SerieInfo.Inicio, Dia(1, 1, 2001));
    EXPECT_EQ(d1->SerieInfo.Fim, Dia(31, 3, 2001));
    EXPECT_EQ(d1->NumValores(), pontos);
    EXPECT_EQ(j->Propriedades->EixoXMinimo, Dia(1, 1, 2001));
    EXPECT_EQ(j->Propriedades->EixoXMaximo, Dia(31, 1, 2001));
    ASSERT_TRUE(FaixaEixo(EixoXDoGrafico(*j->chtGrafico->chart()), minimo, maximo));
    EXPECT_EQ(minimo, Dia(1, 1, 2001));
    EXPECT_EQ(maximo, Dia(31, 1, 2001));
    EXPECT_EQ(j->TextoPainel(2), periodo);
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 2);
    // And says where the files went, once.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("3 imagens gravadas na pasta \"%1\".").arg(QDir::toNativeSeparators(pasta.filePath("123"))));
    EXPECT_EQ(caixas.chamadas[0].titulo, "Tarvo");
    // Pictures: the chart on its own period, and the box as the program shows it.
    Capturar(*j, "sequencia-periodo-proprio.png");
    std::unique_ptr<QMessageBox> caixa(TCaixasMensagem(j.get()).CriarCaixa(
        caixas.chamadas[0].icone, caixas.chamadas[0].mensagem, caixas.chamadas[0].titulo));
    caixa->show();
    Capturar(*caixa, "sequencia-mensagem-pasta.png");
    caixa->hide();

    anoFinal = 2001;
    ASSERT_TRUE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Mensal));
    ASSERT_TRUE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Trimestral));
    ASSERT_TRUE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Semestral));
    const QStringList todos = Arquivos("123");
    EXPECT_TRUE(todos.contains("2001-01_Mensal.bmp"));
    EXPECT_TRUE(todos.contains("2001-12_Mensal.bmp"));
    EXPECT_TRUE(todos.contains("2001-04_Trimestre.bmp"));
    EXPECT_TRUE(todos.contains("2001-02_Semestre.bmp"));
    EXPECT_TRUE(todos.contains("SerieComp_2001-2001.bmp"));
    EXPECT_EQ(todos.size(), 3 + 12 + 4 + 2 + 1);
    ASSERT_EQ(caixas.chamadas.size(), 4);
    EXPECT_TRUE(caixas.chamadas[1].mensagem.startsWith("13 imagens gravadas na pasta")) << caixas.chamadas[1].mensagem.toStdString();
    EXPECT_TRUE(caixas.chamadas[3].mensagem.startsWith("3 imagens gravadas na pasta")) << caixas.chamadas[3].mensagem.toStdString();
    EXPECT_EQ(j->TextoPainel(2), periodo);
}

TEST_F(ExportacaoSequencia, CancelarPararEPastaImpossivel)
{
    TCaixasGravadas caixas;
    auto j = JanelaCotas();
    const double minimo = j->Propriedades->EixoXMinimo;
    confirmar = false;
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Anual));
    confirmar = true;
    escolhida.clear();   // the folder dialog cancelled
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Anual));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(j->Propriedades->EixoXMinimo, minimo);
    EXPECT_TRUE(caixas.chamadas.isEmpty());

    // A stop after the first image: nothing further, the chart rebuilt.
    escolhida = pasta.path();
    pararDepois = 1;
    imagens = 0;
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Mensal));
    EXPECT_EQ(Arquivos("123"), QStringList{"2001-01_Mensal.bmp"});
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 2);
    // Said so, with the closing image not made.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("Exportação interrompida: 1 imagem gravada na pasta \"%1\"; a imagem da série completa "
                             "(\"SerieComp_2001-2002.bmp\") não foi gravada.")
                  .arg(QDir::toNativeSeparators(pasta.filePath("123"))));
    caixas.chamadas.clear();

    // Stopped before the first image: nothing written, and said so.
    pararDepois = 0;
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Anual));
    EXPECT_EQ(Arquivos("123"), QStringList{"2001-01_Mensal.bmp"});
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              "Exportação interrompida antes da primeira imagem: nenhuma imagem foi gravada.");
    caixas.chamadas.clear();

    // A file where the folder should be: a message naming it, nothing written.
    pararDepois = 1000;
    QFile ocupado(pasta.filePath("bloqueio"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    escolhida = pasta.filePath("bloqueio");
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Anual));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("bloqueio")) << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 2);
}

}  // namespace

TEST_F(ExportacaoSequencia, PararNaJanelaDeProgressoInterrompeOTrabalhoEDevolveAJanela)
{
    TCaixasGravadas caixas;
    auto j = JanelaCotas();
    anoFinal = 2001;
    // Asked on the window's thread before each image: the first time, the
    // export window is up, the chart window waits, and Parar is pressed.
    bool viuProgresso = false, janelaEsperava = false;
    DefinirDialogosExportacao(
        [this](const TUPropGrafico &, int &a, int &b) {
            a = anoInicial;
            b = anoFinal;
            return true;
        },
        [this] { return escolhida; },
        [&] {
            if (++imagens > 1)
                return false;
            janelaEsperava = !j->isEnabled();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->windowTitle() != QStringLiteral("Exportando Gráficos") || !w->isVisible())
                    continue;
                viuProgresso = w->findChild<QProgressBar *>() != nullptr;
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("Parar"))
                        b->click();
            }
            return false;
        });
    EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Mensal));
    EXPECT_TRUE(viuProgresso);
    EXPECT_TRUE(janelaEsperava);
    // The image under way when Parar came is written; none after it, nor the closing one.
    EXPECT_EQ(Arquivos("123"), QStringList{"2001-01_Mensal.bmp"});
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith("Exportação interrompida: 1 imagem gravada na pasta"))
        << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_TRUE(j->isEnabled());
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 2);
}

namespace {

QPushButton *BotaoParar()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Exportando Gráficos") && w->isVisible())
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Parar"))
                    return b;
    return nullptr;
}

}  // namespace

// A long sequence leaves the window's thread to the user between two images:
// what is posted to the windows while one image is drawn is handled before
// the next. Another window's menu opens and its box takes a key; the same
// command on the chart window (its menus are on the main window's bar) starts
// nothing; "Parar", or closing the chart window (by itself or in its frame),
// stops the export after the image at hand, the window stays, and the box
// says how many images were written, where, and that the closing image was
// not.
TEST_F(ExportacaoSequencia, EventosDoUsuarioServidosEntreImagens)
{
    enum TParada { Parar, FecharJanela, FecharSubjanela };
    const struct {
        const char *nome;
        TParada parada;
    } casos[] = {{"Parar", Parar}, {"fechar a janela do gráfico", FecharJanela}, {"fechar a subjanela", FecharSubjanela}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCaixasGravadas caixas;
        auto dona = JanelaCotas();
        TFormGraficoSerieTempo *j = dona.get();
        // In a frame as the main window shows it (the area then owns the window).
        std::unique_ptr<QMdiArea> area;
        QMdiSubWindow *sub = nullptr;
        if (caso.parada == FecharSubjanela) {
            area = std::make_unique<QMdiArea>();
            area->resize(800, 600);
            sub = area->addSubWindow(dona.release());
            sub->setAttribute(Qt::WA_DeleteOnClose);
            area->show();
            sub->show();
        }
        QTemporaryDir alvo;
        ASSERT_TRUE(alvo.isValid());
        QWidget outra;
        outra.setWindowTitle(QStringLiteral("Outra janela"));
        QLineEdit campo(&outra);
        QMenu menu(&outra);
        menu.addAction(QStringLiteral("Item"));
        outra.show();

        int periodos = 0, vistas = 0, menuNaImagem = 0, pararNaImagem = 0;
        QString textoNaImagem3;
        bool menuAbertoNaImagem3 = false;
        DefinirDialogosExportacao(
            [&](const TUPropGrafico &, int &a, int &b) {
                ++periodos;
                a = 2001;
                b = 2010;   // 120 images
                return true;
            },
            [&] { return alvo.path(); },
            [&] {
                // Asked before each image, while the one before it is written.
                ++vistas;
                if (vistas == 2) {
                    QMetaObject::invokeMethod(
                        &menu,
                        [&] {
                            menu.popup(outra.mapToGlobal(QPoint(5, 5)));
                            menuNaImagem = vistas;
                        },
                        Qt::QueuedConnection);
                    QCoreApplication::postEvent(&campo,
                                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
                    QMetaObject::invokeMethod(j->AcoesEditar[0], &QAction::trigger, Qt::QueuedConnection);
                } else if (vistas == 3) {
                    textoNaImagem3 = campo.text();
                    menuAbertoNaImagem3 = menu.isVisible();
                } else if (vistas == 4) {
                    if (caso.parada != Parar) {
                        QWidget *fechar = sub ? static_cast<QWidget *>(sub) : j;
                        QMetaObject::invokeMethod(fechar, &QWidget::close, Qt::QueuedConnection);
                    } else if (QPushButton *b = BotaoParar()) {
                        QObject::connect(b, &QPushButton::clicked, b, [&] { pararNaImagem = vistas; });
                        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                    } else {
                        ADD_FAILURE() << "sem o botão Parar";
                    }
                }
                return false;
            });

        EXPECT_FALSE(ExportarSequencia(*j, GRAFICO_COTAS, TPeriodoExportacao::Mensal));
        menu.hide();
        EXPECT_EQ(menuNaImagem, 2);
        EXPECT_TRUE(menuAbertoNaImagem3);
        EXPECT_EQ(textoNaImagem3, "a");
        if (caso.parada == Parar) {
            EXPECT_EQ(pararNaImagem, 4);
        }
        // The image at hand when the stop came is written, none after it.
        EXPECT_EQ(vistas, 4);
        EXPECT_EQ(QDir(alvo.filePath("123")).entryList(QDir::Files, QDir::Name),
                  (QStringList{"2001-01_Mensal.bmp", "2001-02_Mensal.bmp", "2001-03_Mensal.bmp",
                               "2001-04_Mensal.bmp"}));
        EXPECT_EQ(periodos, 1);
        EXPECT_TRUE(j->isVisible());
        if (sub) {
            EXPECT_TRUE(sub->isVisible());
            EXPECT_EQ(area->subWindowList().size(), 1);
        }
        EXPECT_TRUE(j->isEnabled());
        EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 2);
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Informacao);
        EXPECT_EQ(caixas.chamadas[0].mensagem,
                  QStringLiteral("Exportação interrompida: 4 imagens gravadas na pasta \"%1\"; a imagem da série "
                                 "completa (\"SerieComp_2001-2010.bmp\") não foi gravada.")
                      .arg(QDir::toNativeSeparators(alvo.filePath("123"))));
        if (caso.parada == Parar) {
            std::unique_ptr<QMessageBox> caixa(TCaixasMensagem(j).CriarCaixa(
                caixas.chamadas[0].icone, caixas.chamadas[0].mensagem, caixas.chamadas[0].titulo));
            caixa->show();
            Capturar(*caixa, "sequencia-interrompida.png");
            caixa->hide();
        }
    }
}

// Closing the main window while a chart window in its frame exports stops
// the export as closing the chart window does (the image at hand written,
// none after it, the box of the stop), then the main window closes by
// itself once the command has ended.
TEST_F(ExportacaoSequencia, ClosingTheMainWindowStopsTheExportThenCloses)
{
    auto app = std::make_unique<TUAplicacao>();
    QPointer<TFormPrincipal> principal = app->CriarFormPrincipal();
    ASSERT_TRUE(principal);
    // After the main window, which installs the program's own boxes.
    TCaixasGravadas caixas;
    auto dona = JanelaCotas();
    TFormGraficoSerieTempo *j = dona.get();
    principal->AdicionarFilho(dona.release());
    Processar();
    QAction *mensal = j->findChild<QAction *>(QStringLiteral("miSalvarSeqMensal"));
    ASSERT_NE(mensal, nullptr);

    QTemporaryDir alvo;
    ASSERT_TRUE(alvo.isValid());
    int vistas = 0;
    DefinirDialogosExportacao(
        [](const TUPropGrafico &, int &a, int &b) {
            a = 2001;
            b = 2010;  // 120 images
            return true;
        },
        [&] { return alvo.path(); },
        [&] {
            // Asked before each image: the close comes while the third is made.
            if (++vistas == 3)
                QMetaObject::invokeMethod(principal.data(), &QWidget::close, Qt::QueuedConnection);
            return false;
        });
    // As the menu runs it: inside the window's command.
    mensal->trigger();

    EXPECT_EQ(vistas, 3) << "the export went on after the main window was closed";
    EXPECT_EQ(QDir(alvo.filePath("123")).entryList(QDir::Files, QDir::Name),
              (QStringList{"2001-01_Mensal.bmp", "2001-02_Mensal.bmp", "2001-03_Mensal.bmp"}));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(QStringLiteral("Exportação interrompida: 3 imagens")))
        << qPrintable(caixas.chamadas[0].mensagem);
    // The close held while the command ran comes once it has ended.
    EXPECT_TRUE(Esperar([&] { return principal.isNull() || !principal->isVisible(); }, ESPERA_MAXIMA_EVENTO_MS, true))
        << "the main window did not close after the export stopped";
    delete principal.data();
    Processar();
}
