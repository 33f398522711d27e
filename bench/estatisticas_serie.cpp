// The statistics window's logic on a generated 100-year daily discharge
// series stored in an SQLite file: reading the month records alone
// (TDVazoes::LerPeriodo) against the whole display (reading the same
// records, running the statistics engine, computing the figures of the
// tables and the chart points, and the cells of the first screen of every
// table through its model, every role a view asks of them). Prints both
// times and their ratio, best of five; the aim is the display within twice
// the read.

#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"
#include "charts/logic/CalcEstat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int ESTACAO = 58300000;
constexpr int ANO_INICIAL = 1920;
constexpr int ANOS = 100;
constexpr int RODADAS = 5;
constexpr int LINHAS_TELA = 40;  // rows of a table on one screen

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
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("tarvo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    DefinirUsuarioResponsavel(10, QStringLiteral("bench"));

    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivo;
    banco.Conectar();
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
        if (qsizetype(arm.LerPeriodo(Serie()).size()) != lista.size()) {
            std::fprintf(stderr, "os meses gravados não foram lidos de volta\n");
            return 1;
        }
    }

    TDVazoes arm(banco);
    double leitura = 1e9, exibicao = 1e9, formatadoTudo = 1e9;
    qsizetype registros = 0, linhas = 0, celulas = 0;
    // The months read and handed to the window's logic (which keeps no record).
    const auto mostrar = [&](TListaRegistros &meses, TEstatisticasSerie &estat) {
        meses = arm.LerPeriodo(Serie());
        TVetorObj lista;
        for (const auto &r : meses)
            lista << r.get();
        estat.Mostrar(lista, ANO_INICIAL, ANO_INICIAL + ANOS - 1);
    };
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        TListaRegistros lidos = arm.LerPeriodo(Serie());
        leitura = std::min(leitura, relogio.nsecsElapsed() / 1e9);
        registros = qsizetype(lidos.size());

        relogio.restart();
        TListaRegistros meses;
        TEstatisticasSerie estat(tregVazoes);
        mostrar(meses, estat);
        linhas = 0;
        celulas = 0;
        for (int t = 0; t < NUM_TABELAS_ESTAT; ++t) {
            TModeloGradeEstat modelo(estat, TTabelaEstat(t));
            linhas += modelo.rowCount();
            for (int l = 0; l < std::min(LINHAS_TELA, modelo.rowCount()); ++l)
                for (int c = 0; c < modelo.columnCount(); ++c) {
                    QModelRoleData papeis[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::BackgroundRole),
                                               QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::FontRole),
                                               QModelRoleData(Qt::TextAlignmentRole)};
                    modelo.multiData(modelo.index(l, c), papeis);
                    celulas += papeis[0].data().toString().isEmpty() ? 0 : 1;
                }
        }
        exibicao = std::min(exibicao, relogio.nsecsElapsed() / 1e9);

        // Every cell of every table formatted, as the whole display once did
        // (what a text copy of all the tables costs now).
        relogio.restart();
        TListaRegistros outros;
        TEstatisticasSerie tudo(tregVazoes);
        mostrar(outros, tudo);
        for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
            tudo.Grade(TTabelaEstat(t));
        formatadoTudo = std::min(formatadoTudo, relogio.nsecsElapsed() / 1e9);
    }
    banco.Desconectar();

    std::printf("série de vazões de %d anos: %lld meses lidos, %lld linhas nas tabelas, %lld células com texto "
                "nas primeiras %d linhas de cada uma\n",
                ANOS, static_cast<long long>(registros), static_cast<long long>(linhas),
                static_cast<long long>(celulas), LINHAS_TELA);
    std::printf("leitura dos meses (LerPeriodo):            %.4f s\n", leitura);
    std::printf("exibição (leitura, motor, primeira tela):  %.4f s\n", exibicao);
    std::printf("razão exibição / leitura:                  %.2f (meta: até 2)\n", exibicao / leitura);
    std::printf("com todas as células formatadas:           %.4f s (razão %.2f)\n", formatadoTudo,
                formatadoTudo / leitura);
    return 0;
}
