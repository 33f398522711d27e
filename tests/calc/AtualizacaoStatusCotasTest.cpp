// Stage status from zero discharge: the day and hour rules over records, and
// the runs on an SQLite database of the schema (pairing of the chosen series,
// what is stored again, memo lines, failures).
#include "calc/AtualizacaoStatusCotas.h"
#include "common/BancoNovoTeste.h"
#include "SerieFerramentaTeste.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/Recurso.h"
#include "common/CasosTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {

// The expected memo lines spell this code out, and EST + 1 as 58300002, so changing it means
// changing those texts as well.
constexpr int EST = 58300001;

// Case i is laid on day i + 1 of one February record, so a single call has to judge six days
// independently. Only a discharge of exactly zero marks a day: 0.001 leaves the status alone, and
// so does a null discharge.
TEST(MarcarStatusCotas, ZeroExatoMarcaSecoOuCortado)
{
    struct Caso {
        double vazao, cota;
        int status, esperado;
    } casos[] = {
        {0.0, 135, STATUS_REAL, STATUS_RIO_CORTADO},
        {0.0, NULO_REAL, STATUS_BRANCO, STATUS_RIO_SECO},
        {0.001, 135, STATUS_REAL, STATUS_REAL},
        {NULO_REAL, 135, STATUS_DUVIDOSO, STATUS_DUVIDOSO},
        {0.0, 135, STATUS_ESTIMADO, STATUS_RIO_CORTADO},  // any other status is overwritten
        {5.0, NULO_REAL, STATUS_BRANCO, STATUS_BRANCO},
    };
    TBVazoes q;
    q.Data = Dia(1, 2, 2001);
    TBCotas c;
    c.Data = q.Data;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        q.SetVazao(i + 1, casos[i].vazao);
        c.SetCota(i + 1, casos[i].cota);
        c.SetCotaStatus(i + 1, casos[i].status);
    }
    // Day 30 does not exist in February: never looked at.
    q.SetVazao(30, 0.0);
    // A status that neither dry rule produces, so a visit to day 30, whose discharge is zero,
    // would show as a change.
    c.SetCotaStatus(30, STATUS_BRANCO);
    // The result is true because days were marked, here 1, 2 and 5; the call further down with no
    // zero discharge gives false.
    EXPECT_TRUE(MarcarStatusCotas(q, c));
    for (int i = 0; i < int(std::size(casos)); ++i)
        EXPECT_EQ(c.GetCotaStatus(i + 1), casos[i].esperado) << i + 1;
    EXPECT_EQ(c.GetCotaStatus(30), STATUS_BRANCO);
    // Only the status changes on a marked day; the stage of 135 stays as it was measured.
    EXPECT_EQ(c.GetCota(1), 135);

    TBVazoes nulos;
    nulos.Data = q.Data;
    for (int d = 1; d <= 31; ++d)
        nulos.SetVazao(d, NULO_REAL);
    // The copy already carries the dry statuses of the first call, so the false below must come
    // from the discharges of this call and not from the statuses found in the stage record.
    TBCotas intacta = c;
    EXPECT_FALSE(MarcarStatusCotas(nulos, intacta));
}

// Discharges are addressed by position 1 to 24 and stages by hour 0 to 23, so position p pairs
// with hour p - 1. Both ends of the day are set to zero because a slip of one shows there first.
TEST(MarcarStatusCotas24, PosicaoUmEHoraZero)
{
    TBVazoes24 q;
    TBCotas24 c;
    for (int p = 1; p <= 24; ++p)
        q.SetVazao(p, 1.0);
    for (int h = 0; h < 24; ++h)
        c.SetCota(h, 100), c.SetCotaStatus(h, STATUS_REAL);
    q.SetVazao(1, 0.0);   // hour 00
    q.SetVazao(24, 0.0);  // hour 23
    // Without a stage the zero discharge means a dry river; hour 0 keeps its stage of 100 and so
    // becomes a cut river.
    c.SetCota(23, NULO_REAL);
    EXPECT_TRUE(MarcarStatusCotas24(q, c));
    EXPECT_EQ(c.GetCotaStatus(0), STATUS_RIO_CORTADO);
    // Position 2 has discharge 1.0, so hour 1 stays as it was; pairing equal numbers would have
    // marked this hour instead of hour 0.
    EXPECT_EQ(c.GetCotaStatus(1), STATUS_REAL);
    EXPECT_EQ(c.GetCotaStatus(23), STATUS_RIO_SECO);
}

// Lets a test make the read of one record type fail while the others go through the base class, so
// the handling of a failed discharge read and of a failed stage read can be told apart.
class TStatusFalhaGravacao : public TAtualizacaoStatusCotas {
public:
    using TAtualizacaoStatusCotas::TAtualizacaoStatusCotas;
    // Record type whose read throws; set it before Executar.
    int FalhaLeituraTipo = 0;

protected:
    std::vector<std::unique_ptr<TBRegistro>> LerRegistros(int tipo, const TBSerieInfo &serie) override
    {
        // The text has no final period, while the expected memo line ends with one: the tool adds
        // it along with its own prefix.
        if (tipo == FalhaLeituraTipo)
            throw TExcecao(QStringLiteral("tabela indisponível"));
        return TAtualizacaoStatusCotas::LerRegistros(tipo, serie);
    }
};

// GoogleTest builds a new fixture for each test, so database object and memo are built anew every
// time. The helpers write and read through the stores of Banco(), the same database that is handed
// to the tools.
class StatusCotas : public ::testing::Test {
protected:
    static void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    static TBSerieInfo Serie(int tipo, int estacao = EST) { return SerieFerramenta(tipo, estacao); }
    // Fills all 31 days whatever the month, so a short month also carries values on days that do
    // not exist.
    static TBVazoes MesVazoes(int mes, double valor, int estacao = EST)
    {
        TBVazoes v;
        v.EstacaoCodigo = estacao;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Importado = AREA_PERMANENTE;
        v.Data = Dia(1, mes, 2001);
        for (int d = 1; d <= 31; ++d)
            v.SetVazao(d, valor), v.SetVazaoStatus(d, STATUS_REAL);
        return v;
    }
    static TBCotas MesCotas(int mes, double cota, int estacao = EST)
    {
        TBCotas c;
        c.EstacaoCodigo = estacao;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = Dia(1, mes, 2001);
        for (int d = 1; d <= 31; ++d)
            c.SetCota(d, cota), c.SetCotaStatus(d, STATUS_REAL);
        c.Maxima = 999;  // figures never recomputed
        return c;
    }
    // Reads from 2000 to 2002, wider than the 2001 runs, so a record stored by mistake in a
    // neighbouring year would also turn up. The reference cast throws if the store of the type is
    // not a measurement store.
    static std::vector<std::unique_ptr<TBRegistro>> Ler(int tipo, int estacao = EST)
    {
        TBSerieInfo s = Serie(tipo, estacao);
        s.Inicio = Dia(1, 1, 2000);
        s.Fim = Dia(31, 12, 2002);
        return dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(TTipoRegistro(tipo))).LerPeriodo(s);
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("status.db")};
    TAcompanhamento acompanhamento;
};

// A batch tool that notes the page cache of its connection while it runs.
class FerramentaCache : public TFerramentaSeries {
public:
    using TFerramentaSeries::TFerramentaSeries;
    // Stays 0 if Calcular is never reached, which the expected negative value would reveal.
    int Cache = 0;

protected:
    // Executar calls this while the tool's options are in force, so the value read here is the one
    // the work really gets.
    void Calcular() override { Cache = m_banco.Driver()->CachePaginas(); }
};

// A batch tool runs with the page cache its speed options give its
// connection, and the connection has its own back afterwards.
TEST_F(StatusCotas, ABatchToolRunsWithThePageCacheOfItsOptions)
{
    const int antes = Banco()->Driver()->CachePaginas();
    FerramentaCache ferramenta(*Banco(), acompanhamento);
    ferramenta.Opcoes.CacheTrabalho = 3210;
    ferramenta.Executar();
    // SQLite takes a negative cache size as KiB and a positive one as pages, hence the option 3210
    // appears as -3210.
    EXPECT_EQ(ferramenta.Cache, -3210);
    EXPECT_EQ(Banco()->Driver()->CachePaginas(), antes);
}

TEST_F(StatusCotas, DiariaSoNasSeriesEscolhidas)
{
    TBVazoes jan = MesVazoes(1, 1.0), fev = MesVazoes(2, NULO_REAL);
    jan.SetVazao(3, 0.0);
    jan.SetVazao(4, 0.0);
    fev.SetVazao(1, NULO_REAL);
    Salvar(jan);
    Salvar(fev);
    // Day 4 has one zero discharge but two outcomes: cJan loses its stage there and must become
    // dry, cJan2 keeps 140 and must become cut. Both January records have to be updated, not just
    // the first one found.
    TBCotas cJan = MesCotas(1, 135), cJan2 = MesCotas(1, 140), cFev = MesCotas(2, 100);
    cJan.SetCota(4, NULO_REAL);
    Salvar(cJan);
    Salvar(cJan2);  // a second record of the same identity and month
    Salvar(cFev);
    // Another station with zero discharge whose stage series is not chosen.
    TBVazoes outra = MesVazoes(1, 0.0, EST + 1);
    Salvar(outra);
    TBCotas outraCotas = MesCotas(1, 50, EST + 1);
    Salvar(outraCotas);

    TAtualizacaoStatusCotas f(*Banco(), acompanhamento);
    f.Cotas = {Serie(tregCotas)};
    // The second station's discharge is chosen but its stage series is not, so it is read and
    // reported without any stage to update.
    f.Vazoes = {Serie(tregVazoes), Serie(tregVazoes, EST + 1)};
    f.Inicio = f.Fim = Dia(1, 1, 2001);  // one month: accepted
    f.Fim = Dia(1, 2, 2001);
    f.Executar();
    // Each discharge series writes three lines, in the order of f.Vazoes, even when it has no
    // chosen stage series; the closing line comes once for the whole run.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Lendo Vazoes da série 58300001..."),
                                           QStringLiteral("Atualizando cotas da série 58300001..."),
                                           QStringLiteral("Processo finalizado... "),
                                           QStringLiteral("Lendo Vazoes da série 58300002..."),
                                           QStringLiteral("Atualizando cotas da série 58300002..."),
                                           QStringLiteral("Processo finalizado... "),
                                           QStringLiteral("Fim do cálculo."),
                                       }));
    const auto cotas = Ler(tregCotas);
    // Two Januaries and one February: marked records are stored over themselves and add no new
    // ones.
    ASSERT_EQ(cotas.size(), 3u);
    int janeiros = 0;
    for (const auto &r : cotas) {
        const auto &c = static_cast<const TBCotas &>(*r);
        if (c.Data == Dia(1, 1, 2001)) {
            ++janeiros;
            EXPECT_EQ(c.GetCotaStatus(3), STATUS_RIO_CORTADO);
            EXPECT_EQ(c.GetCotaStatus(4), c.GetCota(4) == 140 ? STATUS_RIO_CORTADO : STATUS_RIO_SECO);
            EXPECT_EQ(c.GetCotaStatus(5), STATUS_REAL);
            // A month of stages around 135 cannot yield 999, so finding it shows that the stored
            // figure was carried through unchanged.
            EXPECT_EQ(c.Maxima, 999);
        } else {
            // February discharges are all null, and null is not zero, so no day may be marked.
            for (int d = 1; d <= 28; ++d)
                EXPECT_EQ(c.GetCotaStatus(d), STATUS_REAL) << d;
        }
    }
    // Makes sure the January checks inside the loop really ran for both records.
    EXPECT_EQ(janeiros, 2);
    // The stage series not chosen keeps its statuses.
    const auto intocada = Ler(tregCotas, EST + 1);
    ASSERT_EQ(intocada.size(), 1u);
    EXPECT_EQ(static_cast<const TBCotas &>(*intocada[0]).GetCotaStatus(1), STATUS_REAL);
}

TEST_F(StatusCotas, HorariaPorDia)
{
    TBVazoes24 q;
    q.EstacaoCodigo = EST;
    q.NivelConsistencia = NIVEL_BRUTO;
    q.Importado = AREA_PERMANENTE;
    q.Data = Dia(10, 3, 2001);
    q.MediaDiaria = 1;
    for (int p = 1; p <= 24; ++p)
        q.SetVazao(p, p == 1 ? 0.0 : 2.0), q.SetVazaoStatus(p, STATUS_REAL);
    Salvar(q);
    TBCotas24 c;
    c.EstacaoCodigo = EST;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = q.Data;
    for (int h = 0; h < 24; ++h)
        c.SetCota(h, 80), c.SetCotaStatus(h, STATUS_REAL);
    Salvar(c);
    TAtualizacaoStatusCotas f(*Banco(), acompanhamento);
    // Selects the hourly rule; the series lists must then hold the 24-hour record types.
    f.Horaria = true;
    f.Cotas = {Serie(tregCotas24)};
    f.Vazoes = {Serie(tregVazoes24)};
    f.Inicio = f.Fim = q.Data;  // one day: accepted
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Fim do cálculo."));
    const auto lidas = Ler(tregCotas24);
    ASSERT_EQ(lidas.size(), 1u);
    const auto &r = static_cast<const TBCotas24 &>(*lidas[0]);
    EXPECT_EQ(r.GetCotaStatus(0), STATUS_RIO_CORTADO);
    EXPECT_EQ(r.GetCotaStatus(1), STATUS_REAL);
}

// January has zero discharge throughout, so any run that got past the failure would mark days. A
// failed discharge read skips the stage step and its memo line; a failed stage read comes after
// that line. Either way the error becomes a memo line and Executar ends normally.
TEST_F(StatusCotas, FalhaDeLeituraEscreveErroESegue)
{
    TBVazoes jan = MesVazoes(1, 0.0);
    Salvar(jan);
    TBCotas c = MesCotas(1, 10);
    Salvar(c);
    struct Caso {
        int tipo;
        QStringList linhas;
    } casos[] = {
        {tregVazoes,
         {QStringLiteral("Lendo Vazoes da série 58300001..."),
          QStringLiteral("ERRO: não foi possível ler as vazões da série 58300001: tabela indisponível."),
          QStringLiteral("Processo finalizado... "), QStringLiteral("Fim do cálculo.")}},
        {tregCotas,
         {QStringLiteral("Lendo Vazoes da série 58300001..."), QStringLiteral("Atualizando cotas da série 58300001..."),
          QStringLiteral("ERRO: não foi possível ler as cotas da série 58300001: tabela indisponível."),
          QStringLiteral("Processo finalizado... "), QStringLiteral("Fim do cálculo.")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(NumeroCaso(casos, caso));
        // The memo belongs to the fixture, so without this the second case would still hold the
        // lines of the first.
        acompanhamento.Reiniciar();
        TStatusFalhaGravacao f(*Banco(), acompanhamento);
        f.FalhaLeituraTipo = caso.tipo;
        f.Cotas = {Serie(tregCotas)};
        f.Vazoes = {Serie(tregVazoes)};
        f.Inicio = f.Fim = Dia(1, 1, 2001);
        f.Executar();
        EXPECT_EQ(acompanhamento.Linhas(), caso.linhas);
    }
    // Nothing changed.
    EXPECT_EQ(static_cast<const TBCotas &>(*Ler(tregCotas)[0]).GetCotaStatus(1), STATUS_REAL);
}

TEST_F(StatusCotas, FalhaAoGravarUmMesEscreveErroESegue)
{
    for (int m = 1; m <= 3; ++m) {
        TBVazoes q = MesVazoes(m, 1.0);
        q.SetVazao(1, 0.0);
        Salvar(q);
        TBCotas c = MesCotas(m, 100);
        Salvar(c);
    }
    // February cannot be written again.
    QSqlQuery q(Banco()->Conexao());
    // The trigger fires on UPDATE only, so the tool must write months back that way for the
    // failure to happen. RAISE(ABORT) undoes just that statement and passes its text on as the
    // error message. The comparison also relies on dates being stored as text in this exact form.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Cotas WHEN NEW.Data = '2001-02-01 00:00:00' "
                                      "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")))
        << q.lastError().text().toStdString();
    TAtualizacaoStatusCotas f(*Banco(), acompanhamento);
    f.Cotas = {Serie(tregCotas)};
    f.Vazoes = {Serie(tregVazoes)};
    f.Inicio = Dia(1, 1, 2001);
    // The last month counts in full although it is given by its first day: March is expected to be
    // marked.
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    const QStringList linhas = acompanhamento.Linhas();
    // Reading, updating, one error, finished, end: the failed month adds a single line and stops
    // nothing else.
    ASSERT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas[2].startsWith(
        QStringLiteral("ERRO: não foi possível gravar as cotas da série 58300001 para o mês 02/2001: ")))
        << linhas[2].toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("gravação recusada")));
    EXPECT_EQ(linhas[3], QStringLiteral("Processo finalizado... "));
    EXPECT_EQ(linhas[4], QStringLiteral("Fim do cálculo."));
    for (const auto &r : Ler(tregCotas)) {
        const auto &c = static_cast<const TBCotas &>(*r);
        // January and March are stored despite the failure between them, so one refused month does
        // not undo the others.
        EXPECT_EQ(c.GetCotaStatus(1), c.Data == Dia(1, 2, 2001) ? STATUS_REAL : STATUS_RIO_CORTADO);
    }
}

}  // namespace
