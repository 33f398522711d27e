// The statistics window of daily discharge on a generated 100-year series
// stored in an SQLite file: reading the month records alone
// (TDVazoes::LerPeriodo) against the window's display of the series, as the
// user gets it (TFormCalcEstatVazoes::MostrarSerie: reading the same records,
// the statistics engine, the tables' models and the chart, then the window
// painted offscreen with its first tab), best of five. Also printed: each of
// the other tabs painted as the user turns to it, and every cell of every
// table formatted (what a text copy of all the tables costs).
//
// Goal (printed with its mark, never asserted): the display within twice
// the read.

#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"
#include "charts/FormCalcEstat.h"
#include "charts/logic/CalcEstat.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ESTACAO = 58300000;
constexpr int ANO_INICIAL = 1920;
constexpr int ANOS = 100;
constexpr int RODADAS = 5;

TBSerieInfo Serie()
{
    TBSerieInfo s;
    s.TipoRegistro = tregVazoes;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = ESTACAO;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    s.Inicio = CodificarData(1, 1, ANO_INICIAL);
    s.Fim = CodificarData(31, 12, ANO_INICIAL + ANOS - 1);
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("tarvo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    DefinirUsuarioResponsavel(10, QStringLiteral("bench"));

    bench::DefinirBancoArquivo(arquivo);
    TDBanco &banco = *Banco();
    {
        std::vector<std::unique_ptr<TBVazoes>> meses;
        QList<TBRegistro *> lista;
        for (int ano = ANO_INICIAL; ano < ANO_INICIAL + ANOS; ++ano)
            for (int mes = 1; mes <= 12; ++mes) {
                auto r = std::make_unique<TBVazoes>();
                r->Importado = AREA_PERMANENTE;
                r->EstacaoCodigo = ESTACAO;
                r->NivelConsistencia = NIVEL_BRUTO;
                r->Data = CodificarData(1, mes, ano);
                for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
                    if ((ano * 37 + mes * 11 + d) % 97 == 0)
                        continue;  // about one day in a hundred missing
                    r->SetVazao(d, 50 + 40 * std::sin((ano * 372 + mes * 31 + d) / 58.0));
                    r->SetVazaoStatus(d, d % 13 == 0 ? 2 : 1);
                }
                lista << r.get();
                meses.push_back(std::move(r));
            }
        TDVazoes arm(banco);
        arm.SalvarVarios(lista);
        // The series' station, which the window names.
        TBEstacao estacao;
        estacao.Importado = AREA_PERMANENTE;
        estacao.Codigo = ESTACAO;
        estacao.Nome = QStringLiteral("Estação de bench");
        banco.CriarArmazenador(tregEstacao)->Salvar(estacao);
        if (qsizetype(arm.LerPeriodo(Serie()).size()) != lista.size()) {
            bench::ImprimirErro("os meses gravados não foram lidos de volta\n");
            return 1;
        }
    }

    // The window as the user has it open, on screen (offscreen here).
    TFormCalcEstatVazoes janela;
    janela.Preparar();
    janela.resize(1000, 700);
    janela.show();
    QApplication::processEvents();
    janela.SeriesEscolhidas = {Serie()};
    janela.PreencherComboSeries();
    const auto pintar = [&] {
        const QImage imagem = janela.grab().toImage();
        return imagem.isNull() ? 0 : 1;
    };

    TDVazoes arm(banco);
    double leitura = 1e9, exibicao = 1e9, carga = 1e9, abas = 1e9, formatadoTudo = 1e9;
    qsizetype registros = 0, linhas = 0;
    int pinturas = 0;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        TListaRegistros lidos = arm.LerPeriodo(Serie());
        leitura = std::min(leitura, relogio.nsecsElapsed() / 1e9);
        registros = qsizetype(lidos.size());

        // The series shown and the window painted with its first tab.
        janela.pgcDados->setCurrentIndex(0);
        QApplication::processEvents();
        relogio.restart();
        janela.MostrarSerie(0);
        carga = std::min(carga, relogio.nsecsElapsed() / 1e9);
        pinturas = pintar();
        exibicao = std::min(exibicao, relogio.nsecsElapsed() / 1e9);

        // Every other tab the window shows, painted as the user turns to it.
        relogio.restart();
        for (int t = 1; t < janela.pgcDados->count(); ++t) {
            if (!janela.pgcDados->isTabVisible(t))
                continue;
            janela.pgcDados->setCurrentIndex(t);
            pinturas += pintar();
        }
        abas = std::min(abas, relogio.nsecsElapsed() / 1e9);

        linhas = 0;
        for (const TModeloGradeEstat *modelo : janela.Modelos)
            linhas += modelo->rowCount();

        // Every cell of every table formatted (what a text copy of all the
        // tables costs).
        relogio.restart();
        TListaRegistros outros = arm.LerPeriodo(Serie());
        TVetorObj lista;
        for (const auto &r : outros)
            lista << r.get();
        TEstatisticasSerie tudo(tregVazoes);
        tudo.Mostrar(lista, ANO_INICIAL, ANO_INICIAL + ANOS - 1);
        for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
            tudo.Grade(TTabelaEstat(t));
        formatadoTudo = std::min(formatadoTudo, relogio.nsecsElapsed() / 1e9);
    }
    janela.close();
    if (janela.SerieAtual != 0 || linhas == 0 || pinturas == 0) {
        bench::ImprimirErro("a janela não mostrou a série\n");
        return 1;
    }

    bench::Imprimir("série de vazões de %d anos: %lld meses lidos, %lld linhas nas tabelas da janela, %d pinturas "
                "por rodada (janela 1000x700, offscreen)\n",
                ANOS, static_cast<long long>(registros), static_cast<long long>(linhas), pinturas);
    bench::Imprimir("leitura dos meses (LerPeriodo):                 %.4f s\n", leitura);
    bench::Imprimir("exibição (MostrarSerie e a janela pintada):     %.4f s\n", exibicao);
    bench::Imprimir("  dos quais MostrarSerie (leitura, motor, tabelas e gráfico): %.4f s\n", carga);
    bench::Imprimir("demais abas pintadas uma a uma:                 %.4f s\n", abas);
    bench::Imprimir("todas as células formatadas:                    %.4f s (razão %.2f da leitura)\n", formatadoTudo,
                formatadoTudo / leitura);
    bench::MetaAte("statistics window display / read of the months (time)", exibicao / leitura, 2.0);
    bench::ResumoMetas();
    DefinirBanco(std::make_unique<TDBanco>());
    return 0;
}
