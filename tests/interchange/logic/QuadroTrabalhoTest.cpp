// The worker frame of the import and export dialogs: the order of what the
// dialog is told, Stop between records, Close during a run, a second run in
// the same dialog, and a failure that escapes the work routine.
#include "interchange/logic/QuadroTrabalho.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Registro.h"
#include "data/DBanco.h"
#include "common/EventosTeste.h"
#include "common/TextoTeste.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Records every call of the frame, in order: "H:1", "T:Cotas", "C:3 de 120", "M:line".
class JanelaGravada : public TInterfaceTrabalho {
public:
    void HabilitarControles(bool h) override
    {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        Eventos << QStringLiteral("H:%1").arg(int(h));
    }
    void MostrarTipoRegistro(const QString &nome) override { Eventos << QStringLiteral("T:") + nome; }
    void MostrarContador(const QString &texto) override { Eventos << QStringLiteral("C:") + texto; }
    void MostrarMensagem(const QString &linha) override
    {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        Eventos << QStringLiteral("M:") + linha;
    }
    QStringList Eventos;
};

TOpcoesTrabalho SemBanco(TOpcoesTrabalho o)
{
    o.ConexaoPropria = false;
    return o;
}

// The events without the counter's.
QStringList SemContador(const QStringList &eventos)
{
    QStringList r;
    for (const QString &e : eventos)
        if (!e.startsWith(QStringLiteral("C:")))
            r << e;
    return r;
}

bool EsperarFim(TQuadroTrabalho &quadro)
{
    QSignalSpy fim(&quadro, &TQuadroTrabalho::Terminou);
    return !quadro.Rodando() || fim.wait(ESPERA_MAXIMA_EVENTO_MS);
}

TEST(QuadroTrabalho, ReportsReachTheDialogInOrderAndTheEndComesLast)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Exportacao()));
    quadro.Iniciar([](TAcompanhamento &r) {
        r.DefinirLegenda(NomeTipoRegistro(tregCotas));
        r.DefinirProgresso(0, 0);
        r.Escrever(QStringLiteral("Exportando registros..."));
        r.DefinirProgresso(1, 2);
        r.DefinirProgresso(2, 2);
        r.Escrever(QStringLiteral("2 registros de Cotas exportados."));
    });
    EXPECT_TRUE(quadro.Rodando());
    ASSERT_TRUE(EsperarFim(quadro));
    EXPECT_EQ(janela.Eventos,
              (QStringList{QStringLiteral("H:0"), QStringLiteral("T:Cotas"), QStringLiteral("C:0 de 0"),
                           QStringLiteral("M:Exportando registros..."), QStringLiteral("C:1 de 2"),
                           QStringLiteral("C:2 de 2"), QStringLiteral("M:2 registros de Cotas exportados."),
                           QStringLiteral("H:1"), QStringLiteral("M:Fim da exportação."), QStringLiteral("M:")}));
    EXPECT_FALSE(quadro.Rodando());
}

// A later step of the run without a kind or a count (the recomputations
// after an import) leaves the last kind and count in view, never a blank
// kind and "0 de 0".
TEST(QuadroTrabalho, AStepWithoutKindOrCountKeepsTheLastOnesInView)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Importacao()));
    quadro.Iniciar([](TAcompanhamento &r) {
        r.DefinirLegenda(NomeTipoRegistro(tregCotas));
        r.DefinirProgresso(0, 0);
        r.DefinirProgresso(3, 3);
        r.DefinirLegenda(NomeTipoRegistro(0));
        r.DefinirProgresso(0, 0);
    });
    ASSERT_TRUE(EsperarFim(quadro));
    EXPECT_EQ(janela.Eventos,
              (QStringList{QStringLiteral("H:0"), QStringLiteral("T:Cotas"), QStringLiteral("C:0 de 0"),
                           QStringLiteral("C:3 de 3"), QStringLiteral("H:1"),
                           QStringLiteral("M:Fim da importação.")}));
}

// Thousands of memo lines written while the dialog's thread is busy reach the
// dialog in a few batches, not one queued call each, in their order and in
// order with the counter between them; the final line comes after them all.
TEST(QuadroTrabalho, ManyLinesReachTheDialogInFewBatchesInTheirOrder)
{
    class JanelaLotes : public JanelaGravada {
    public:
        void MostrarMensagens(const QStringList &linhas) override
        {
            ++Lotes;
            JanelaGravada::MostrarMensagens(linhas);
        }
        int Lotes = 0;
    };
    constexpr int LINHAS = 5000;
    JanelaLotes janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Importacao()));
    QSemaphore escritas;
    quadro.Iniciar([&escritas](TAcompanhamento &r) {
        for (int i = 0; i < LINHAS; ++i) {
            r.Escrever(QStringLiteral("linha %1").arg(i));
            if (i == LINHAS / 2)
                r.DefinirProgresso(1, 2);
        }
        escritas.release();
    });
    // The dialog's thread serves nothing until the worker wrote every line.
    escritas.acquire();
    ASSERT_TRUE(EsperarFim(quadro));
    QStringList esperados{QStringLiteral("H:0")};
    for (int i = 0; i < LINHAS; ++i) {
        esperados << QStringLiteral("M:linha %1").arg(i);
        if (i == LINHAS / 2)
            esperados << QStringLiteral("C:1 de 2");
    }
    esperados << QStringLiteral("H:1") << QStringLiteral("M:Fim da importação.");
    EXPECT_EQ(janela.Eventos, esperados);
    // The counter splits the lines in two; each half may come in two calls at most.
    EXPECT_LE(janela.Lotes, 4);
}

// An import whose last kinds have no records ends on the last kind that had
// some, with its count, never on "0 de 0"; one that counted nothing says so.
TEST(QuadroTrabalho, ARunNeverEndsOnZeroOfZero)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Importacao()));
    quadro.Iniciar([](TAcompanhamento &r) {
        r.DefinirLegenda(NomeTipoRegistro(tregCotas));
        r.DefinirProgresso(0, 0);
        r.DefinirProgresso(2, 2);
        r.DefinirLegenda(NomeTipoRegistro(tregChuvas));
        r.DefinirProgresso(0, 0);
    });
    ASSERT_TRUE(EsperarFim(quadro));
    QStringList semMemo;
    for (const QString &e : std::as_const(janela.Eventos))
        if (e.startsWith(QStringLiteral("T:")) || e.startsWith(QStringLiteral("C:")))
            semMemo << e;
    ASSERT_GE(semMemo.size(), 2);
    EXPECT_EQ(semMemo.mid(semMemo.size() - 2), (QStringList{QStringLiteral("T:Cotas"), QStringLiteral("C:2 de 2")}))
        << janela.Eventos.join('|').toStdString();

    JanelaGravada vazia;
    TQuadroTrabalho nada(vazia, SemBanco(TOpcoesTrabalho::Importacao()));
    nada.Iniciar([](TAcompanhamento &r) {
        r.DefinirLegenda(NomeTipoRegistro(tregCotas));
        r.DefinirProgresso(0, 0);
    });
    ASSERT_TRUE(EsperarFim(nada));
    EXPECT_EQ(vazia.Eventos.filter(QStringLiteral("C:")).last(), QStringLiteral("C:") + CONTADOR_NENHUM);
}

TEST(QuadroTrabalho, TheLineOfAKindAgreesWithItsCount)
{
    const struct {
        int quantos;
        const char *participio;
        QString esperada;
    } casos[] = {
        {0, "importado", QStringLiteral("0 registros de Cotas importados.")},
        {1, "importado", QStringLiteral("1 registro de Cotas importado.")},
        {2, "exportado", QStringLiteral("2 registros de Cotas exportados.")},
        {1, "exportado", QStringLiteral("1 registro de Cotas exportado.")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaRegistrosTipo(c.quantos, QStringLiteral("Cotas"), QString::fromUtf8(c.participio)), c.esperada);
}

TEST(QuadroTrabalho, ImportVariantEndsWithItsOwnLineAndNoEmptyLine)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Importacao()));
    quadro.Iniciar([](TAcompanhamento &) {});
    ASSERT_TRUE(EsperarFim(quadro));
    EXPECT_EQ(janela.Eventos, (QStringList{QStringLiteral("H:0"), QStringLiteral("H:1"),
                                           QStringLiteral("M:Fim da importação.")}));
}

// How a run that was asked to stop ends: aborted when the stop stopped
// something (the routine had not marked its work kept), or with the usual
// end when the routine had its work kept before it could honour the stop,
// told by one line before it; a run never asked to stop says nothing of it.
TEST(QuadroTrabalho, TheEndSaysAbortedOnlyWhenTheStopStoppedSomething)
{
    struct Caso {
        const char *nome;
        bool variante;  // the import's lines, else the export's
        bool parar;
        bool concluido;
        QStringList fim;
    };
    const Caso casos[] = {
        {"importação parada", true, true, false, {S("M:Importação abortada.")}},
        {"importação concluída e depois parada", true, true, true,
         {S("M:Parar foi pedido depois que tudo estava gravado: a importação foi concluída."),
          S("M:Fim da importação.")}},
        {"importação concluída", true, false, true, {S("M:Fim da importação.")}},
        {"exportação concluída e depois parada", false, true, true,
         {S("M:Parar foi pedido depois que tudo estava gravado: a exportação foi concluída."),
          S("M:Fim da exportação."), S("M:")}},
        {"exportação parada", false, true, false, {S("M:Exportação abortada."), S("M:")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaGravada janela;
        TQuadroTrabalho quadro(janela, SemBanco(c.variante ? TOpcoesTrabalho::Importacao()
                                                          : TOpcoesTrabalho::Exportacao()));
        quadro.Iniciar([c](TAcompanhamento &r) {
            r.Escrever(S("gravado."));
            if (c.concluido)
                r.MarcarConcluido();
            // Asked on the worker, as the window's Parar does on its own thread.
            if (c.parar)
                r.PedirParada();
        });
        ASSERT_TRUE(EsperarFim(quadro));
        const QStringList eventos = SemContador(janela.Eventos);
        ASSERT_GE(eventos.size(), c.fim.size() + 2);
        EXPECT_EQ(eventos.mid(eventos.size() - c.fim.size()), c.fim) << eventos.join('|').toStdString();
        EXPECT_EQ(eventos.at(eventos.size() - c.fim.size() - 1), S("H:1"));
        EXPECT_EQ(eventos.at(eventos.size() - c.fim.size() - 2), S("M:gravado."));
    }
}

// A routine that handles records until it is asked to stop.
struct RotinaLonga {
    std::atomic<int> *feitos;
    QString depois;
    void operator()(TAcompanhamento &r) const
    {
        for (int i = 0; i < 100000; ++i) {
            if (r.PararPedido())
                break;
            QThread::msleep(1);
            ++*feitos;
            r.DefinirProgresso(*feitos, 100000);
        }
        r.Escrever(QString::number(feitos->load()) + QStringLiteral(" registros de Cotas exportados."));
        if (!depois.isEmpty())
            r.Escrever(depois);
    }
};

TEST(QuadroTrabalho, StopEndsTheRunBetweenRecordsWithTheAbortedLine)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Exportacao()));
    std::atomic<int> feitos{0};
    quadro.Iniciar(RotinaLonga{&feitos, {}});
    QTRY_VERIFY_WITH_TIMEOUT(feitos.load() >= 3, ESPERA_MAXIMA_EVENTO_MS);
    quadro.Parar();
    ASSERT_TRUE(EsperarFim(quadro));
    EXPECT_LT(feitos.load(), 100000);
    // The counter ends on the records done, although its reports are thinned out.
    EXPECT_TRUE(janela.Eventos.contains(QStringLiteral("C:%1 de 100000").arg(feitos.load())))
        << janela.Eventos.filter(QStringLiteral("C:")).join('|').toStdString();
    const QStringList eventos = SemContador(janela.Eventos);
    const int n = eventos.size();
    ASSERT_GE(n, 4);
    EXPECT_EQ(eventos[n - 4], QStringLiteral("M:%1 registros de Cotas exportados.").arg(feitos.load()));
    EXPECT_EQ(eventos[n - 3], QStringLiteral("H:1"));
    EXPECT_EQ(eventos[n - 2], QStringLiteral("M:Exportação abortada."));
    EXPECT_EQ(eventos[n - 1], QStringLiteral("M:"));
}

TEST(QuadroTrabalho, CloseWaitsForTheFinalLineWhileServingTheReports)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Exportacao()));
    std::atomic<int> feitos{0};
    quadro.Iniciar(RotinaLonga{&feitos, QStringLiteral("linha escrita depois da parada")});
    QTRY_VERIFY_WITH_TIMEOUT(feitos.load() >= 2, ESPERA_MAXIMA_EVENTO_MS);
    quadro.PararEAguardar();
    // Everything arrived before the close went on.
    EXPECT_FALSE(quadro.Rodando());
    const QStringList eventos = SemContador(janela.Eventos);
    ASSERT_GE(eventos.size(), 4);
    EXPECT_EQ(eventos.mid(eventos.size() - 4),
              (QStringList{QStringLiteral("M:linha escrita depois da parada"), QStringLiteral("H:1"),
                           QStringLiteral("M:Exportação abortada."), QStringLiteral("M:")}));
    // Idle: returns at once.
    quadro.PararEAguardar();
}

TEST(QuadroTrabalho, SecondStartAppendsAndTheCounterStartsAtZeroOfZero)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Exportacao()));
    const auto rotina = [](TAcompanhamento &r) {
        r.DefinirProgresso(0, 0);
        r.DefinirLegenda(NomeTipoRegistro(tregChuvas));
        for (int i = 1; i <= 3; ++i)
            r.DefinirProgresso(i, 3);
        r.Escrever(QStringLiteral("3 registros de Chuvas exportados."));
    };
    quadro.Iniciar(rotina);
    ASSERT_TRUE(EsperarFim(quadro));
    const QStringList primeira = janela.Eventos;
    quadro.Iniciar(rotina);
    ASSERT_TRUE(EsperarFim(quadro));
    ASSERT_EQ(janela.Eventos.size(), 2 * primeira.size());
    EXPECT_EQ(janela.Eventos.mid(primeira.size()), primeira);
    EXPECT_EQ(primeira.mid(0, 3), (QStringList{QStringLiteral("H:0"), QStringLiteral("C:0 de 0"),
                                               QStringLiteral("T:Chuvas")}));
    EXPECT_TRUE(primeira.contains(QStringLiteral("C:3 de 3")));
}

TEST(QuadroTrabalho, StartIsIgnoredWhileARunGoesOn)
{
    JanelaGravada janela;
    TQuadroTrabalho quadro(janela, SemBanco(TOpcoesTrabalho::Exportacao()));
    std::atomic<int> feitos{0};
    std::atomic<int> segunda{0};
    quadro.Iniciar(RotinaLonga{&feitos, {}});
    quadro.Iniciar([&segunda](TAcompanhamento &) { ++segunda; });
    quadro.PararEAguardar();
    EXPECT_EQ(segunda.load(), 0);
    EXPECT_EQ(janela.Eventos.filter(QStringLiteral("M:Exportação abortada.")).size(), 1);
}

struct CasoFalha {
    const char *nome;
    bool conexaoPropria;
    bool lanca;
};

class QuadroFalha : public ::testing::TestWithParam<CasoFalha> {};

// A failure escaping the routine (a thrown error, or no connection to open on
// the worker) becomes an ERRO line; the controls come back and the final line follows.
TEST_P(QuadroFalha, EscapedFailureIsReportedAndTheRunEndsNormally)
{
    DefinirBanco(std::make_unique<TDBanco>());  // nothing connected
    JanelaGravada janela;
    TOpcoesTrabalho opcoes = TOpcoesTrabalho::Exportacao();
    opcoes.ConexaoPropria = GetParam().conexaoPropria;
    TQuadroTrabalho quadro(janela, opcoes);
    quadro.Iniciar([](TAcompanhamento &r) {
        r.Escrever(QStringLiteral("Exportando registros..."));
        throw TExcecao(QStringLiteral("conexão perdida"));
    });
    ASSERT_TRUE(EsperarFim(quadro));
    const QStringList &e = janela.Eventos;
    ASSERT_GE(e.size(), 5);
    EXPECT_EQ(e.first(), QStringLiteral("H:0"));
    EXPECT_TRUE(e[e.size() - 4].startsWith(QStringLiteral("M:ERRO: "))) << e.join('|').toStdString();
    EXPECT_TRUE(e[e.size() - 4].endsWith(QLatin1Char('.')));
    if (GetParam().lanca) {
        EXPECT_EQ(e[e.size() - 4], QStringLiteral("M:ERRO: conexão perdida."));
    }
    EXPECT_EQ(e.mid(e.size() - 3),
              (QStringList{QStringLiteral("H:1"), QStringLiteral("M:Fim da exportação."), QStringLiteral("M:")}));
    EXPECT_FALSE(quadro.Rodando());
}

INSTANTIATE_TEST_SUITE_P(Casos, QuadroFalha,
                         ::testing::Values(CasoFalha{"rotina", false, true}, CasoFalha{"conexao", true, false}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
