// The image-sequence export without drawing: intervals, file names, series
// titles, subfolders and the model of one interval over a stubbed reader;
// the hand-over of the models from the worker to the drawing thread, and
// the boxes that close a run.
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "charts/logic/ExportacaoSerie.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"
#include "common/EventosTeste.h"

#include <QDir>
#include <QScopeGuard>

#include <atomic>
#include <future>
#include <thread>

namespace {


// Checks the steps that turn a chart's settings into a sequence of images, up to the point where a
// bitmap would be drawn. IntervalosExportacao cuts the years into intervals, and each interval's
// dates go into ModeloIntervaloExportacao, which reads the stations and returns a TModeloGrafico.
// ModelosExportacao does this on a worker thread and passes the models through
// TFilaModelosExportacao, whose other end the tests play with TemModelo, Tomar and Concluir, in
// that order. The tests that read series share one replaceable reader: they install a stub with
// DefinirLeitorPeriodo and clear it with an empty one at the end.
TEST(ExportacaoSerie, IntervalosENomes)
{
    auto anual = IntervalosExportacao(TPeriodoExportacao::Anual, 2001, 2002);
    ASSERT_EQ(anual.size(), 2);
    EXPECT_EQ(anual[0].arquivo, "2001.bmp");
    EXPECT_EQ(anual[1].textoPeriodo, "2002");
    EXPECT_EQ(anual[1].inicio, Dia(1, 1, 2002));
    EXPECT_EQ(anual[1].fim, Dia(31, 12, 2002));
    // Februaries: leap, century and ordinary.
    const struct {
        int ano, ultimo;
    } fevereiros[] = {{2000, 29}, {1900, 28}, {2001, 28}, {2004, 29}};
    for (const auto &f : fevereiros) {
        SCOPED_TRACE(f.ano);
        auto mensal = IntervalosExportacao(TPeriodoExportacao::Mensal, f.ano, f.ano);
        ASSERT_EQ(mensal.size(), 12);
        // The last day comes from the calendar rule: 2000 divides by 400 and has 29 days in
        // February, 1900 divides by 100 but not by 400 and has 28.
        EXPECT_EQ(mensal[1].fim, Dia(f.ultimo, 2, f.ano)) << f.ano;
        // The text shown on the chart has the bare month number, while the file name pads it to
        // two digits, so that "2001-02" sorts before "2001-12" in a folder listing.
        EXPECT_EQ(mensal[1].textoPeriodo, QStringLiteral("2/%1").arg(f.ano));
        EXPECT_EQ(mensal[1].arquivo, QStringLiteral("%1-02_Mensal.bmp").arg(f.ano));
        EXPECT_EQ(mensal[11].arquivo, QStringLiteral("%1-12_Mensal.bmp").arg(f.ano));
    }
    auto tri = IntervalosExportacao(TPeriodoExportacao::Trimestral, 2005, 2005);
    ASSERT_EQ(tri.size(), 4);
    // Lists are indexed from 0, so index 2 is the third quarter: its first month is 2 * 3 + 1 = 7
    // and its last is 9.
    EXPECT_EQ(tri[2].inicio, Dia(1, 7, 2005));
    EXPECT_EQ(tri[2].fim, Dia(30, 9, 2005));
    EXPECT_EQ(tri[1].textoPeriodo, "2º Tri./2005");
    EXPECT_EQ(tri[3].arquivo, "2005-04_Trimestre.bmp");
    auto sem = IntervalosExportacao(TPeriodoExportacao::Semestral, 2005, 2006);
    // Two years of two halves give four entries in time order, so indexes 0 and 1 both belong to
    // 2005 and 2006 starts at index 2.
    ASSERT_EQ(sem.size(), 4);
    EXPECT_EQ(sem[0].fim, Dia(30, 6, 2005));
    EXPECT_EQ(sem[1].arquivo, "2005-02_Semestre.bmp");
    // The half-year text has no space after the ordinal sign, unlike the quarter text "2º
    // Tri./2005"; both are compared literally.
    EXPECT_EQ(sem[0].textoPeriodo, "1ºSem./2005");
    // A first year after the last one gives an empty list, not an error, so a caller's loop simply
    // runs zero times.
    EXPECT_TRUE(IntervalosExportacao(TPeriodoExportacao::Anual, 2002, 2001).isEmpty());
    EXPECT_EQ(ArquivoSerieCompleta(2001, 2002), "SerieComp_2001-2002.bmp");
}

// Builds the series selection the tests hang on a descriptor. Its period, 1990 to 2010, is wider
// than the single months read later, so a reader given this period instead of the interval's dates
// is noticed by the comparison of lidas.
TBSerieInfo InfoExportacao(int tipo, int estacao, int nivel = NIVEL_BRUTO)
{
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    s.EstacaoCodigo = estacao;
    s.NivelConsistencia = nivel;
    s.Pasta = AREA_PERMANENTE;
    s.Inicio = Dia(1, 1, 1990);
    s.Fim = Dia(31, 12, 2010);
    return s;
}

TEST(ExportacaoSerie, TitulosEPapeis)
{
    // The title is the station code, the word between, the period text and the level letter in
    // brackets. The code is written without padding, so 456 stays "456", whereas the legend titles
    // of TituloLegendaSerie pad to eight digits.
    EXPECT_EQ(TituloSerieExportacao(InfoExportacao(tregCotas, 123456), " - ", "2005"), "123456 - 2005 (B)");
    EXPECT_EQ(TituloSerieExportacao(InfoExportacao(tregChuvas, 123456), " - Chuva - ", "1ºSem./2005"),
              "123456 - Chuva - 1ºSem./2005 (B)");
    EXPECT_EQ(TituloSerieExportacao(InfoExportacao(tregCotas, 456, NIVEL_CONSISTIDO), " - Cota - ", "3/2005"),
              "456 - Cota - 3/2005 (C)");
    // The role depends on the chart and the record type together: stages take the left axis beside
    // rainfall but the right axis in GRAFICO_COTA_VAZAO, so the type alone can't decide the side.
    TPapelExportacao p = PapelExportacao(GRAFICO_CHUVA_COTA, InfoExportacao(tregCotas, 456));
    EXPECT_TRUE(p.existe && !p.direito && !p.barras);
    EXPECT_EQ(p.palavra, " - Cota - ");
    p = PapelExportacao(GRAFICO_CHUVA_COTA, InfoExportacao(tregChuvas, 456));
    EXPECT_TRUE(p.existe && p.direito && p.barras);
    p = PapelExportacao(GRAFICO_COTA_VAZAO, InfoExportacao(tregCotas, 456));
    EXPECT_TRUE(p.existe && p.direito && !p.barras);
    // A role does not exist when the chart has no place for the record type, nor, in the next
    // line, when the type fits but the station is NULO_INT.
    EXPECT_FALSE(PapelExportacao(GRAFICO_CHUVA_VAZAO, InfoExportacao(tregCotas, 456)).existe);
    EXPECT_FALSE(PapelExportacao(GRAFICO_COTAS, InfoExportacao(tregCotas, NULO_INT)).existe);
    EXPECT_TRUE(PapelExportacao(GRAFICO_CHUVAS, InfoExportacao(tregChuvas, 1)).barras);
    EXPECT_FALSE(ExportaSequencia(GRAFICO_CLIMA));
}

// Makes chart settings with the given descriptors filled and the others left as created, without a
// station. The numbers in the pairs count from 1, as Serie does. The cast is unchecked, so codigo
// must be a chart whose descriptors derive from TUSerieGraficoInfo.
std::unique_ptr<TUPropGrafico> Grafico(int codigo, const QList<QPair<int, TBSerieInfo>> &series)
{
    auto p = CriarPropriedadesGrafico(codigo);
    // The full set is added first because the tests address descriptors by number, up to 52 on a
    // two-axis chart, and gaps between the filled ones are part of what is tested.
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p->AdicionarSerie(CriarSerieGrafico(codigo));
    for (const auto &[i, s] : series) {
        auto *d = static_cast<TUSerieGraficoInfo *>(p->Serie(i));
        d->Ativa = true;
        d->SerieInfo.Copiar(s);
    }
    return p;
}

TEST(ExportacaoSerie, Subpastas)
{
    // One-axis: up to the first descriptor without a station.
    EXPECT_EQ(SubpastaExportacao(GRAFICO_COTAS, *Grafico(GRAFICO_COTAS, {{1, InfoExportacao(tregCotas, 123)}, {2, InfoExportacao(tregCotas, 456)}})),
              "123-456");
    // Descriptor 2 is empty here, so the walk ends there and station 456 in descriptor 3 never
    // reaches the name.
    EXPECT_EQ(SubpastaExportacao(GRAFICO_COTAS, *Grafico(GRAFICO_COTAS, {{1, InfoExportacao(tregCotas, 123)}, {3, InfoExportacao(tregCotas, 456)}})),
              "123");
    EXPECT_EQ(SubpastaExportacao(GRAFICO_COTAS, *Grafico(GRAFICO_COTAS, {{2, InfoExportacao(tregCotas, 456)}})), "");
    EXPECT_EQ(SubpastaExportacao(GRAFICO_COTAS, *Grafico(GRAFICO_COTAS, {})), "");
    // Two-axis: every station, "-" before each but the first descriptor's.
    const auto ambos = Grafico(GRAFICO_CHUVA_VAZAO, {{1, InfoExportacao(tregVazoes, 11)}, {2, InfoExportacao(tregVazoes, 12)},
                                                     {51, InfoExportacao(tregChuvas, 21)}, {52, InfoExportacao(tregChuvas, 22)}});
    EXPECT_EQ(SubpastaExportacao(GRAFICO_CHUVA_VAZAO, *ambos), "11-12-21-22");
    const auto chuvas = Grafico(GRAFICO_CHUVA_VAZAO, {{51, InfoExportacao(tregChuvas, 21)}, {52, InfoExportacao(tregChuvas, 22)}});
    // Descriptor 1 is empty and adds nothing; 21 sits in descriptor 51, which is not the first,
    // and so brings its hyphen along even at the start of the name.
    EXPECT_EQ(SubpastaExportacao(GRAFICO_CHUVA_VAZAO, *chuvas), "-21-22");
}

// Builds the model for March 2005 and checks three things at once: what the reader was asked for,
// what the model holds, and that the settings passed in come out unchanged.
TEST(ExportacaoSerie, ModeloDoIntervaloNaoAlteraOsDescritores)
{
    QList<TBSerieInfo> lidas;
    // The stub notes each request in lidas and answers with one monthly record whatever the dates
    // asked, so the dates have to be checked on the requests and not on the points.
    DefinirLeitorPeriodo([&](int tipo, const TBSerieInfo &s) {
        lidas << s;
        TListaRegistros lista;
        if (tipo != tregCotas)
            return lista;
        auto c = std::make_unique<TBCotas>();
        c->EstacaoCodigo = s.EstacaoCodigo;
        c->Data = Dia(1, 3, 2005);
        c->MediaDiaria = 1;
        // Day 10 is left unset; day 9 holds 109 and day 11 holds 111.
        for (int d = 1; d <= 31; ++d)
            if (d != 10)
                c->SetCota(d, 100 + d);
        TBCalcCotas::AtualizarEstatisticas(*c);
        lista.push_back(std::move(c));
        return lista;
    });
    // Descriptor 2 stays empty between the two stations. The model passes over the gap and gives
    // two series, unlike the one-axis subfolder name, which stops at it.
    auto p = Grafico(GRAFICO_COTAS, {{1, InfoExportacao(tregCotas, 123)}, {3, InfoExportacao(tregCotas, 456)}});
    p->EixoYFormato = "0";
    p->TituloGrafico = "Rio";
    p->Serie(1)->CorSerie = Qt::red;
    const auto intervalos = IntervalosExportacao(TPeriodoExportacao::Mensal, 2005, 2005);
    bool desenhou = false;
    // Index 2 is March, the month the stub's record is dated.
    const TModeloGrafico m = ModeloIntervaloExportacao(GRAFICO_COTAS, *p, intervalos[2], desenhou);
    EXPECT_TRUE(desenhou);
    EXPECT_EQ(m.titulo, "Rio");
    // The user's format "0" does not carry over to the image, which has one decimal place of its
    // own, while the title and the series colour do carry over.
    EXPECT_EQ(m.eixoY.formato, "0.0");
    EXPECT_EQ(m.eixoX.formato, "dd/mm/yy");
    EXPECT_FALSE(m.eixoX.fixo);
    ASSERT_EQ(m.series.size(), 2);
    EXPECT_EQ(m.series[0].nome, "123 - 3/2005 (B)");
    EXPECT_EQ(m.series[1].nome, "456 - 3/2005 (B)");
    EXPECT_EQ(m.series[0].cor, QColor(Qt::red));
    // A missing day still counts as a point: day 10 is at index 9 with NULO_REAL, so the series
    // has 31 points and not 30.
    ASSERT_EQ(m.series[0].pontos.size(), 31);
    EXPECT_EQ(m.series[0].pontos[9].y(), NULO_REAL);   // the missing day breaks the line
    // One read per station, each with the first and last day of the interval in place of the
    // descriptor's own period.
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].Inicio, Dia(1, 3, 2005));
    EXPECT_EQ(lidas[0].Fim, Dia(31, 3, 2005));
    // The descriptors keep the period the user chose.
    auto *d = static_cast<TUSerieGraficoInfo *>(p->Serie(1));
    EXPECT_EQ(d->SerieInfo.Inicio, Dia(1, 1, 1990));
    EXPECT_EQ(d->SerieInfo.Fim, Dia(31, 12, 2010));
    // The rainfall chart's left axis is inverted in the images; a chart without stations draws nothing.
    auto vazio = Grafico(GRAFICO_CHUVAS, {});
    // The flag still holds true from the call above, so the check after this one also proves that
    // the call writes false and doesn't just leave the flag alone.
    const TModeloGrafico mc = ModeloIntervaloExportacao(GRAFICO_CHUVAS, *vazio, intervalos[0], desenhou);
    EXPECT_FALSE(desenhou);
    EXPECT_TRUE(mc.eixoY.invertido);
    EXPECT_TRUE(mc.series.isEmpty());
    // The stub refers to lidas, a local of this test, so it must not stay installed once the test
    // returns.
    DefinirLeitorPeriodo({});
}

// The worker's end of the hand-over in a thread of its own, with the count of
// what it handed over.
struct TEntregador {
    // Counts accepted models only. It is atomic because the test thread reads it while the worker
    // adds to it, and it rises after Entregar returns, so it may lag behind the queue but never
    // run ahead of it.
    std::atomic<int> entregues{0};
    std::atomic<bool> terminou{false};
    std::future<std::vector<bool>> resultado;

    // Starts the worker at once. The thread keeps a pointer to this object and a reference to the
    // queue, so the object must stay where it is and the queue must outlive it; the tests declare
    // the queue first for that reason.
    TEntregador(TFilaModelosExportacao &fila, int modelos) : m_fila(fila)
    {
        // The async policy is needed: a deferred task would not start until get, and the tests
        // would wait for a first model that never comes.
        resultado = std::async(std::launch::async, [this, &fila, modelos] {
            std::vector<bool> aceitos;
            for (int k = 0; k < modelos; ++k) {
                TModeloGrafico m;
                m.titulo = QString::number(k);
                // Blocks while the queue is full and answers false once it is closed. The loop
                // goes on after a refusal, so the answers always number as many as the models.
                aceitos.push_back(fila.Entregar(k, m));
                if (aceitos.back())
                    ++entregues;
            }
            // Holds the worker until the models handed over are drawn, or until the queue is
            // closed; terminou therefore stays false while the last drawing is open.
            fila.EsperarDesenho();
            terminou = true;
            return aceitos;
        });
    }
    // The worker's answers, once it ended (a hang fails here, not forever).
    std::vector<bool> Fim()
    {
        // A future from std::async waits for its thread when destroyed, so merely returning after
        // the failure would hang in the destructor; abort ends the process instead.
        if (resultado.wait_for(std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS)) != std::future_status::ready) {
            ADD_FAILURE() << "o trabalhador não terminou";
            std::abort();
        }
        // Taking the result leaves the future without state, so this method can be called only
        // once, and the destructor has to ask valid before waiting.
        return resultado.get();
    }
    // A test that failed half way frees a worker still waiting.
    ~TEntregador()
    {
        // Closing comes before waiting: the worker may be blocked on room or on a drawing, and
        // only the closed queue lets it go on to its end.
        m_fila.Fechar();
        if (resultado.valid())
            resultado.wait();
    }

private:
    TFilaModelosExportacao &m_fila;
};

TEST(ExportacaoSerie, FilaNaoDeixaOTrabalhadorCorrerAFrente)
{
    TFilaModelosExportacao fila(2);
    TEntregador trabalhador(fila, 6);
    int concluidos = 0;
    for (int k = 0; k < 6; ++k) {
        // Tomar doesn't wait and gives an empty optional when nothing is ready, so the test waits
        // here until the worker has handed something over.
        ASSERT_TRUE(Esperar([&] { return fila.TemModelo(); }));
        // Never more out than the room: what was handed over is at most what
        // was drawn plus two.
        EXPECT_LE(trabalhador.entregues.load(), concluidos + 2) << k;
        EXPECT_LE(fila.Pendentes(), 2);
        const std::optional<TModeloIntervalo> item = fila.Tomar();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->indice, k);
        EXPECT_EQ(item->modelo.titulo, QString::number(k));
        if (k == 5) {
            // The last model is out: the worker waits for its drawing.
            EXPECT_FALSE(trabalhador.terminou.load());
            EXPECT_FALSE(fila.Tomar());
        }
        // Tells the queue that the model taken has been drawn. After the sixth call nothing is
        // open, EsperarDesenho returns and the worker can end.
        fila.Concluir();
        ++concluidos;
    }
    EXPECT_EQ(trabalhador.Fim(), std::vector<bool>(6, true));
    EXPECT_EQ(fila.Pendentes(), 0);
}

TEST(ExportacaoSerie, ParadaLibertaOTrabalhadorQueEsperaVaga)
{
    TAcompanhamento acompanhamento;
    TFilaModelosExportacao fila(1);
    // Ties the queue to the stop request, so that PedirParada closes it and wakes a worker that is
    // blocked inside Entregar.
    fila.Acompanhar(acompanhamento);
    TEntregador trabalhador(fila, 3);
    // The first model waits; the worker waits for room with the second.
    ASSERT_TRUE(Esperar([&] { return fila.Pendentes() == 1; }));
    acompanhamento.PedirParada();   // as "Parar" does, on another thread than the worker's
    // True means accepted, not drawn: the first model got its answer before the stop and was then
    // dropped. The second gets false whether the stop finds it already waiting or just arriving,
    // so the outcome doesn't depend on timing.
    EXPECT_EQ(trabalhador.Fim(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(fila.Fechada());
    EXPECT_FALSE(fila.TemModelo());
    EXPECT_FALSE(fila.Tomar());   // the waiting model was dropped

    // A stop asked before the hand-over follows it closes it at once.
    TAcompanhamento parado;
    parado.PedirParada();
    TFilaModelosExportacao outra;
    outra.Acompanhar(parado);
    EXPECT_FALSE(outra.Entregar(0, TModeloGrafico()));
}

TEST(ExportacaoSerie, TrabalhadorLeSoOQueODesenhoAlcancaEParaAoPedido)
{
    // With a single station each interval costs one read, so this count tells how many intervals
    // the worker has started. The reader runs on the worker's thread, hence the atomic.
    std::atomic<int> leituras{0};
    DefinirLeitorPeriodo([&](int, const TBSerieInfo &) {
        ++leituras;
        return TListaRegistros();
    });
    const auto p = Grafico(GRAFICO_COTAS, {{1, InfoExportacao(tregCotas, 123)}});
    // Ten years give 120 intervals, far more than the three drawn below, so the worker is still
    // busy when the stop comes.
    const auto intervalos = IntervalosExportacao(TPeriodoExportacao::Mensal, 2001, 2010);
    TAcompanhamento acompanhamento;
    TFilaModelosExportacao fila(2);
    fila.Acompanhar(acompanhamento);
    // The result is true when the run ended by EParadaPedida and false when it reached the last
    // interval, which lets the test tell a stop from a normal finish.
    auto trabalho = std::async(std::launch::async, [&] {
        try {
            ModelosExportacao(GRAFICO_COTAS, *p, intervalos, acompanhamento, fila);
        } catch (const EParadaPedida &) {
            return true;
        }
        return false;
    });
    // Declared after trabalho, so it runs before that future's destructor, which waits for the
    // thread; the queue must be closed by then or a blocked worker would never return.
    const auto liberar = qScopeGuard([&fila] { fila.Fechar(); });   // a failure half way
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(Esperar([&] { return fila.TemModelo(); }));
        EXPECT_EQ(fila.Tomar()->indice, k);
        fila.Concluir();
    }
    // Three drawn, two more at most made ahead and one being read.
    EXPECT_LE(leituras.load(), 3 + 2 + 1);
    acompanhamento.PedirParada();
    ASSERT_EQ(trabalho.wait_for(std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS)), std::future_status::ready);
    EXPECT_TRUE(trabalho.get());   // ends in the stop
    // The same limit again after the worker's end: the stop must not let it read further intervals
    // on the way out.
    EXPECT_LE(leituras.load(), 3 + 2 + 1);
    EXPECT_LT(acompanhamento.Posicao(), int(intervalos.size()));
    // Cleared only after the worker has ended, since its reads go through this stub and count in a
    // local of the test.
    DefinirLeitorPeriodo({});
}

// Runs once for a one-axis and once for a two-axis chart. Each copy is made first, then the
// original is changed, so a descriptor shared between the two would show up as station 999 or as
// missing.
TEST(ExportacaoSerie, CopiaDasPropriedadesParaOTrabalhador)
{
    for (int codigo : {GRAFICO_COTAS, GRAFICO_CHUVA_VAZAO}) {
        SCOPED_TRACE(codigo);
        const int tipo = codigo == GRAFICO_COTAS ? tregCotas : tregVazoes;
        auto p = Grafico(codigo, {{1, InfoExportacao(tipo, 123)}, {3, InfoExportacao(tipo, 456)}});
        p->TituloGrafico = "Rio";
        p->Serie(3)->CorSerie = Qt::blue;
        const auto copia = CopiaPropriedadesExportacao(codigo, *p);
        ASSERT_TRUE(copia);
        // What the window changes afterwards is not the worker's.
        p->TituloGrafico = "Outro";
        static_cast<TUSerieGraficoInfo *>(p->Serie(1))->SerieInfo.EstacaoCodigo = 999;
        p->LimparSeries();
        EXPECT_EQ(copia->TituloGrafico, "Rio");
        // Empty descriptors are copied too, which keeps the numbers: station 456 is still in
        // descriptor 3.
        ASSERT_EQ(copia->NumSeries(), NUM_SERIES_GRAFICO);
        EXPECT_EQ(static_cast<TUSerieGraficoInfo *>(copia->Serie(1))->SerieInfo.EstacaoCodigo, 123);
        EXPECT_EQ(static_cast<TUSerieGraficoInfo *>(copia->Serie(3))->SerieInfo.EstacaoCodigo, 456);
        EXPECT_EQ(copia->Serie(3)->CorSerie, QColor(Qt::blue));
        // The gap at descriptor 2 ends the one-axis name at "123", while the two-axis name goes
        // past it.
        EXPECT_EQ(SubpastaExportacao(codigo, *copia), codigo == GRAFICO_COTAS ? "123" : "123-456");
    }
}

TEST(ExportacaoSerie, MensagensDoFim)
{
    // The expected text uses the platform's separators although the functions below get the path
    // with forward slashes, so on Windows the message must show backslashes.
    const QString pasta = QDir::toNativeSeparators(QStringLiteral("/tmp/imagens/123"));
    const struct {
        // One, several and none take different wording: the singular for 1, the plural for 37 and
        // 0, and for an interrupted run with 0 a sentence that names neither folder nor file.
        int imagens;
        const char *concluida, *interrompida;
    } casos[] = {
        {1, "1 imagem gravada na pasta \"%1\".",
         "Exportação interrompida: 1 imagem gravada na pasta \"%1\"; a imagem da série completa "
         "(\"SerieComp_1990-2010.bmp\") não foi gravada."},
        {37, "37 imagens gravadas na pasta \"%1\".",
         "Exportação interrompida: 37 imagens gravadas na pasta \"%1\"; a imagem da série completa "
         "(\"SerieComp_1990-2010.bmp\") não foi gravada."},
        {0, "0 imagens gravadas na pasta \"%1\".",
         "Exportação interrompida antes da primeira imagem: nenhuma imagem foi gravada."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.imagens);
        EXPECT_EQ(MensagemExportacaoConcluida(c.imagens, "/tmp/imagens/123"), QString::fromUtf8(c.concluida).arg(pasta));
        const QString interrompida = QString::fromUtf8(c.interrompida);
        // The text for no images has no place marker, and QString::arg on such a string logs a
        // warning, so the folder is filled in only where the marker is present.
        EXPECT_EQ(MensagemExportacaoInterrompida(c.imagens, "/tmp/imagens/123", ArquivoSerieCompleta(1990, 2010)),
                  interrompida.contains("%1") ? interrompida.arg(pasta) : interrompida);
    }
}

}  // namespace
