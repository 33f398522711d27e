// A batch tool on a worker meets a month another user holds (a save of theirs
// in course; on an SQLite file, another program holding the file's write
// lock): its connection, made with the worker's feedback object, waits and
// writes "Aguardando outro usuário..." in the memo once, after about two
// seconds. When the other lets go the correction is stored; a stop asked
// through the feedback object ends the wait and the run, writing nothing.
#include "data/BancoCompletoTeste.h"

#include "calc/CorrecaoEscalaCotas.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DConsulta.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString AGUARDANDO = QStringLiteral("Aguardando outro usuário...");

enum class TFimEspera { Liberada, Parada };

struct TCasoEspera {
    TServidorTeste servidor;
    TFimEspera fim;
};

void PrintTo(const TCasoEspera &c, std::ostream *os)
{
    *os << NomeServidor(c.servidor) << (c.fim == TFimEspera::Liberada ? ", liberada" : ", parada");
}

class FerramentaEsperaBloqueio : public ::testing::TestWithParam<TCasoEspera> {};

// Waits (up to limiteMs) for the memo line; the time it took, or -1.
qint64 EsperarLinha(const TAcompanhamento &a, const QElapsedTimer &relogio, qint64 limiteMs)
{
    while (relogio.elapsed() < limiteMs) {
        if (a.Linhas().contains(AGUARDANDO))
            return relogio.elapsed();
        QThread::msleep(20);
    }
    return -1;
}

TEST_P(FerramentaEsperaBloqueio, TheToolsConnectionWritesTheWaitInTheMemoAndHonoursTheStop)
{
    const TCasoEspera caso = GetParam();
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(caso.servidor, motivo);
    EXIGIR_BANCO(t, motivo);
    constexpr int EST = 58300001;
    TBCotas cotas;
    cotas.EstacaoCodigo = EST;
    cotas.NivelConsistencia = NIVEL_BRUTO;
    cotas.Importado = AREA_PERMANENTE;
    cotas.Data = CodificarData(1, 3, 2001);
    for (int d = 1; d <= 31; ++d)
        cotas.SetCota(d, 100), cotas.SetCotaStatus(d, STATUS_REAL);
    const double id = t->Banco().CriarArmazenador(tregCotas)->Salvar(cotas);

    // The other user holds the month (on an SQLite file, the whole file).
    auto outra = t->NovaConexao();
    outra->IniciarTransacao();
    TDConsulta(*outra).Executar(QStringLiteral("UPDATE Cotas SET Cota01 = Cota01 WHERE RegistroID = ?"), {id});

    TBSerieInfo serie;
    serie.TipoRegistro = tregCotas;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = EST;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;
    const TConfiguracaoBanco configuracao = t->Banco().Configuracao();
    TTrabalhador trabalhador;
    QElapsedTimer relogio;
    relogio.start();
    trabalhador.Iniciar([=](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao, &a);
        TCorrecaoEscalaCotas c(conexao.Banco(), a);
        c.Series = {serie};
        c.PrimeiroDia = CodificarData(10, 3, 2001);
        c.UltimoDia = CodificarData(31, 3, 2001);
        c.Correcao = -12.5;
        c.Executar();
    });
    // The line is waited for; the time allowed only guards against a hang.
    const qint64 ms = EsperarLinha(trabalhador.Acompanhamento(), relogio, 300000);
    const auto memo = [&] { return trabalhador.Acompanhamento().Linhas().join(QLatin1Char('\n')).toStdString(); };
    ASSERT_GE(ms, 0) << "the wait was not told\n" << memo();
    EXPECT_GE(ms, 1900) << "the wait was told before two seconds\n" << memo();
    EXPECT_TRUE(trabalhador.Rodando()) << "the tool did not wait for the other user\n" << memo();
    QThread::msleep(600);  // the line comes once per wait, however long
    EXPECT_EQ(trabalhador.Acompanhamento().Linhas().count(AGUARDANDO), 1) << memo();

    const QString cota10 = QStringLiteral("SELECT Cota10 FROM Cotas WHERE RegistroID = %1").arg(id);
    if (caso.fim == TFimEspera::Liberada) {
        outra->ConfirmarTransacao();
        trabalhador.Esperar();
        const QStringList linhas = trabalhador.Acompanhamento().Linhas();
        EXPECT_TRUE(linhas.filter(QStringLiteral("ERRO")).isEmpty()) << memo();
        EXPECT_TRUE(linhas.contains(QStringLiteral("Fim da correção."))) << memo();
        EXPECT_EQ(linhas.count(AGUARDANDO), 1) << memo();
        EXPECT_DOUBLE_EQ(t->Valor(cota10).toDouble(), 87.5);
    } else {
        trabalhador.Parar();
        trabalhador.Esperar();
        // Ended while the other still held the month: by the stop.
        EXPECT_TRUE(outra->EmTransacao());
        EXPECT_TRUE(trabalhador.Acompanhamento().Linhas().contains(QStringLiteral("Correção abortada."))) << memo();
        outra->CancelarTransacao();
        EXPECT_DOUBLE_EQ(t->Valor(cota10).toDouble(), 100.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servidores, FerramentaEsperaBloqueio,
    ::testing::Values(TCasoEspera{TServidorTeste::SQLite, TFimEspera::Liberada},
                      TCasoEspera{TServidorTeste::SQLite, TFimEspera::Parada},
                      TCasoEspera{TServidorTeste::PostgreSQL, TFimEspera::Liberada},
                      TCasoEspera{TServidorTeste::PostgreSQL, TFimEspera::Parada}),
    [](const ::testing::TestParamInfo<TCasoEspera> &i) {
        return NomeServidor(i.param.servidor) + (i.param.fim == TFimEspera::Liberada ? "_Liberada" : "_Parada");
    });

} // namespace
