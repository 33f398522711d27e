// Reworking series records in place: which records are recomputed, how one
// value status replaces another, and the record loop with its failures, stop
// and last line.
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/ExcecoesDados.h"
#include "common/CasosTeste.h"
#include "common/LocaleTeste.h"
#include "shell/logic/AtualizacaoEstatisticas.h"

#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// ---- Eligibility -----------------------------------------------------------------

struct CasoElegivel {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char *nome;
    // A factory and not a record: gtest copies its parameters, which a unique_ptr would not allow,
    // and each run gets a record of its own.
    std::function<std::unique_ptr<TBRegistro>()> criar;
    bool elegivel;
};

// gtest finds this function through the argument's namespace and prints the case name on a failure
// instead of the bytes of the struct.
void PrintTo(const CasoElegivel &c, std::ostream *os) { *os << c.nome; }

// R is given by the caller and F is deduced from the lambda. The concrete type disappears behind
// TBRegistro, so one table can hold records whose status setters have different names.
template <typename R, typename F>
std::function<std::unique_ptr<TBRegistro>()> Com(F ajustar)
{
    // The adjuster is captured by value because the returned function outlives this call.
    return [ajustar]() {
        auto r = std::make_unique<R>();
        ajustar(*r);
        return std::unique_ptr<TBRegistro>(std::move(r));
    };
}

class Elegibilidade : public ::testing::TestWithParam<CasoElegivel> {};

TEST_P(Elegibilidade, StatusQueBloqueiamCadaTipo)
{
    auto r = GetParam().criar();
    EXPECT_EQ(TAtualizacaoEstatisticas::Elegivel(*r), GetParam().elegivel);
}

// The same status blocks one type and not another: an estimated day leaves TBCotas eligible but
// stops TBVazoes. Statuses of summary fields, such as MediaStatus or TotalStatus, can block as
// well as those of single days. A null status does not block TBCotas. The indexes 0, 23, 24 and 31
// probe the ends of each record's range. A type the operation does not serve is refused even with
// no status set, as TBQualAgua shows.
INSTANTIATE_TEST_SUITE_P(
    Casos, Elegibilidade,
    ::testing::Values(
        CasoElegivel{"CotasLimpa", Com<TBCotas>([](TBCotas &) {}), true},
        CasoElegivel{"CotasDiaEstimado", Com<TBCotas>([](TBCotas &r) { r.SetCotaStatus(5, STATUS_ESTIMADO); }), true},
        CasoElegivel{"CotasDiaDuvidoso", Com<TBCotas>([](TBCotas &r) { r.SetCotaStatus(5, STATUS_DUVIDOSO); }), false},
        CasoElegivel{"CotasDia31Cortado", Com<TBCotas>([](TBCotas &r) { r.SetCotaStatus(31, STATUS_RIO_CORTADO); }),
                     false},
        CasoElegivel{"CotasMediaReguaCoberta", Com<TBCotas>([](TBCotas &r) { r.MediaStatus = STATUS_REGUA_SUBMERSA; }),
                     false},
        CasoElegivel{"CotasStatusNulo", Com<TBCotas>([](TBCotas &r) { r.SetCotaStatus(1, NULO_INT); }), true},
        CasoElegivel{"VazoesDiaEstimado", Com<TBVazoes>([](TBVazoes &r) { r.SetVazaoStatus(5, STATUS_ESTIMADO); }),
                     false},
        CasoElegivel{"VazoesDiaReal", Com<TBVazoes>([](TBVazoes &r) { r.SetVazaoStatus(5, STATUS_REAL); }), true},
        CasoElegivel{"VazoesMinimaSeca", Com<TBVazoes>([](TBVazoes &r) { r.MinimaStatus = STATUS_RIO_SECO; }), false},
        CasoElegivel{"Cotas24Hora0Estimada", Com<TBCotas24>([](TBCotas24 &r) { r.SetCotaStatus(0, STATUS_ESTIMADO); }),
                     false},
        CasoElegivel{"Cotas24Hora23Real", Com<TBCotas24>([](TBCotas24 &r) { r.SetCotaStatus(23, STATUS_REAL); }),
                     true},
        CasoElegivel{"Vazoes24Posicao24Estimada",
                     Com<TBVazoes24>([](TBVazoes24 &r) { r.SetVazaoStatus(24, STATUS_ESTIMADO); }), false},
        CasoElegivel{"Vazoes24MaximaDuvidosa", Com<TBVazoes24>([](TBVazoes24 &r) { r.MaximaStatus = STATUS_DUVIDOSO; }),
                     false},
        CasoElegivel{"ChuvasAcumulada", Com<TBChuvas>([](TBChuvas &r) { r.SetChuvaStatus(3, STATUS_ACUMULADO); }),
                     false},
        CasoElegivel{"ChuvasStatus5NaoBloqueia",
                     Com<TBChuvas>([](TBChuvas &r) { r.SetChuvaStatus(3, STATUS_REGUA_SUBMERSA); }), true},
        CasoElegivel{"ChuvasDiasDeChuvaDuvidoso",
                     Com<TBChuvas>([](TBChuvas &r) { r.NumDiasDeChuvaStatus = STATUS_DUVIDOSO; }), false},
        CasoElegivel{"Chuvas2Leitura2Dia31Estimada",
                     Com<TBChuvas2>([](TBChuvas2 &r) { r.SetChuvaStatus(2, 31, STATUS_ESTIMADO); }), false},
        CasoElegivel{"Chuvas2Leitura1RioSeco",
                     Com<TBChuvas2>([](TBChuvas2 &r) { r.SetChuvaStatus(1, 4, STATUS_RIO_SECO); }), true},
        CasoElegivel{"Chuvas24Hora23Acumulada",
                     Com<TBChuvas24>([](TBChuvas24 &r) { r.SetChuvaStatus(23, STATUS_ACUMULADO); }), false},
        CasoElegivel{"Chuvas24TotalEstimado", Com<TBChuvas24>([](TBChuvas24 &r) { r.TotalStatus = STATUS_ESTIMADO; }),
                     false},
        CasoElegivel{"ClimaDiaDuvidoso", Com<TBClima>([](TBClima &r) { r.SetClimaStatus(1, STATUS_DUVIDOSO); }), false},
        CasoElegivel{"ClimaMediaEstimada", Com<TBClima>([](TBClima &r) { r.MediaStatus = STATUS_ESTIMADO; }), false},
        CasoElegivel{"ClimaStatus7", Com<TBClima>([](TBClima &r) { r.SetClimaStatus(1, STATUS_RIO_CORTADO); }), true},
        CasoElegivel{"OutroTipo", Com<TBQualAgua>([](TBQualAgua &) {}), false}),
    [](const ::testing::TestParamInfo<CasoElegivel> &i) { return std::string(i.param.nome); });

// The two operations serve different types: the rain and climate records have their statistics
// recomputed but take no status replacement.
TEST(TiposAtendidos, EstatisticasEStatus)
{
    for (int t : {tregCotas, tregCotas24, tregVazoes, tregChuvas, tregChuvas2, tregChuvas24, tregClima, tregVazoes24})
        EXPECT_TRUE(TAtualizacaoEstatisticas::TipoAtendido(t)) << t;
    for (int t : {tregCotasDuplas, tregQualAgua, tregCurvaDescarga, tregUniaoCotas})
        EXPECT_FALSE(TAtualizacaoEstatisticas::TipoAtendido(t)) << t;
    for (int t : {tregCotas, tregCotas24, tregVazoes, tregVazoes24})
        EXPECT_TRUE(TAtualizacaoStatus::TipoAtendido(t)) << t;
    for (int t : {tregChuvas, tregChuvas2, tregChuvas24, tregClima})
        EXPECT_FALSE(TAtualizacaoStatus::TipoAtendido(t)) << t;
}

// ---- Status replacement ---------------------------------------------------------------

// The recompute of a query takes the listed rows only: the question names
// them and, when it is larger, the whole query; the last word tells how many
// records were updated.
TEST(PerguntaEResultado, NomeiamListadosConsultaEAtualizados)
{
    // The expected texts write thousands with a point, as in 108.360 and 1.500, so they depend on
    // the locale in force when they are built.
    const TLocaleGuardado brasil;
    struct Caso {
        int listados;
        // A total of -1 drops the part in brackets, and so does a total equal to the number of
        // rows listed, as with 7 and 7.
        qint64 total;
        const char *pergunta;
    };
    const Caso casos[] = {
        {100, 108360, "Atualizar as estatísticas dos 100 registros listados (a consulta tem 108.360)?"},
        {100, -1, "Atualizar as estatísticas dos 100 registros listados?"},
        {7, 7, "Atualizar as estatísticas dos 7 registros listados?"},
        {1, 2, "Atualizar as estatísticas do registro listado (a consulta tem 2)?"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        EXPECT_EQ(TAtualizacaoEstatisticas::PerguntaConsulta(c.listados, c.total), QString::fromUtf8(c.pergunta));
    }
    // The number of records updated decides between singular and plural, and the last argument
    // chooses the sentence of a run that was stopped.
    EXPECT_EQ(TAtualizacaoEstatisticas::Resultado(96, 100, false), "96 registros atualizados de 100.");
    EXPECT_EQ(TAtualizacaoEstatisticas::Resultado(1, 1, false), "1 registro atualizado de 1.");
    EXPECT_EQ(TAtualizacaoEstatisticas::Resultado(1500, 2000, true),
              "Atualização das estatísticas abortada: 1.500 registros atualizados de 2.000.");
}

TEST(SubstituirStatus, NormalOuNuloViraEstimadoSoNosDiasDoMes)
{
    TBCotas r;
    r.Data = CodificarData(1, 4, 2001);  // 30 days
    // Fills 31 days although April has 30, so the last one shows whether the replacement goes
    // beyond the month.
    for (int d = 1; d <= 31; ++d)
        r.SetCotaStatus(d, STATUS_REAL);
    r.SetCotaStatus(2, NULO_INT);
    r.SetCotaStatus(3, STATUS_BRANCO);
    r.SetCotaStatus(4, STATUS_DUVIDOSO);

    // True means that at least one value changed. The record loop takes the same answer from its
    // operation as the order to save.
    ASSERT_TRUE(TAtualizacaoStatus::Substituir(r, STATUS_REAL, STATUS_ESTIMADO));
    EXPECT_EQ(r.GetCotaStatus(1), STATUS_ESTIMADO);
    EXPECT_EQ(r.GetCotaStatus(2), STATUS_ESTIMADO);  // missing counts as normal
    EXPECT_EQ(r.GetCotaStatus(3), STATUS_BRANCO);
    EXPECT_EQ(r.GetCotaStatus(4), STATUS_DUVIDOSO);
    EXPECT_EQ(r.GetCotaStatus(30), STATUS_ESTIMADO);
    EXPECT_EQ(r.GetCotaStatus(31), STATUS_REAL);  // outside April
    // Nothing left to replace inside the month: nothing to save.
    EXPECT_FALSE(TAtualizacaoStatus::Substituir(r, STATUS_REAL, STATUS_ESTIMADO));
    EXPECT_EQ(r.GetCotaStatus(31), STATUS_REAL);
}

TEST(SubstituirStatus, ComprimentoDoMesEmFevereiro)
{
    // The years go through the Gregorian rule: 2004 divides by 4, 2003 does not, 1900 divides by
    // 100 but not by 400 and has 28 days, and 2000 divides by 400 and has 29.
    const struct {
        int ano, dias;
    } casos[] = {{2004, 29}, {2003, 28}, {1900, 28}, {2000, 29}};
    for (const auto &c : casos) {
        TBVazoes r;
        r.Data = CodificarData(1, 2, c.ano);
        for (int d = 1; d <= 31; ++d)
            r.SetVazaoStatus(d, STATUS_BRANCO);
        ASSERT_TRUE(TAtualizacaoStatus::Substituir(r, STATUS_BRANCO, STATUS_REAL)) << c.ano;
        // Runs to 31 to see the days beyond the month untouched: day 29 becomes STATUS_REAL in
        // 2004 and stays STATUS_BRANCO in 2003.
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(r.GetVazaoStatus(d), d <= c.dias ? STATUS_REAL : STATUS_BRANCO) << c.ano << " dia " << d;
    }
}

TEST(SubstituirStatus, OutroStatusNaoPegaNulos)
{
    TBCotas r;
    r.Data = CodificarData(1, 1, 2000);
    for (int d = 1; d <= 31; ++d)
        r.SetCotaStatus(d, NULO_INT);
    r.SetCotaStatus(10, STATUS_DUVIDOSO);
    // Just day 10 matches. A null counts as normal when STATUS_REAL is sought, but it is not taken
    // for a doubtful value.
    ASSERT_TRUE(TAtualizacaoStatus::Substituir(r, STATUS_DUVIDOSO, STATUS_REGUA_SECA));
    EXPECT_EQ(r.GetCotaStatus(10), STATUS_REGUA_SECA);
    EXPECT_TRUE(EhNulo(r.GetCotaStatus(9)));
    // Day 10 has its new status by now and the other thirty are null, so there is nothing to
    // replace and nothing to save.
    EXPECT_FALSE(TAtualizacaoStatus::Substituir(r, STATUS_DUVIDOSO, STATUS_REGUA_SECA));
}

TEST(SubstituirStatus, HorariosUsamTodasAsHoras)
{
    // No date is set on the hourly records: their range is fixed and does not depend on the length
    // of a month.
    TBCotas24 c;
    for (int h = 0; h <= 23; ++h)
        c.SetCotaStatus(h, STATUS_RIO_SECO);
    ASSERT_TRUE(TAtualizacaoStatus::Substituir(c, STATUS_RIO_SECO, STATUS_RIO_CORTADO));
    for (int h = 0; h <= 23; ++h)
        EXPECT_EQ(c.GetCotaStatus(h), STATUS_RIO_CORTADO) << h;

    TBVazoes24 v;
    // TBVazoes24 numbers its positions from 1 to 24, whereas TBCotas24 above uses the hours 0 to
    // 23; mixing the two would miss one end.
    for (int p = 1; p <= 24; ++p)
        v.SetVazaoStatus(p, STATUS_BRANCO);
    ASSERT_TRUE(TAtualizacaoStatus::Substituir(v, STATUS_BRANCO, STATUS_DUVIDOSO));
    for (int p = 1; p <= 24; ++p)
        EXPECT_EQ(v.GetVazaoStatus(p), STATUS_DUVIDOSO) << p;
}

TEST(SubstituirStatus, OutrosTiposNaoMudam)
{
    TBChuvas r;
    r.Data = CodificarData(1, 1, 2000);
    r.SetChuvaStatus(1, STATUS_REAL);
    // The record holds a value that matches, yet its type is not served. The false answer also
    // keeps the record loop from saving it for nothing.
    EXPECT_FALSE(TAtualizacaoStatus::Substituir(r, STATUS_REAL, STATUS_ESTIMADO));
    EXPECT_EQ(r.GetChuvaStatus(1), STATUS_REAL);
}

TEST(EscolhaDeStatus, MensagensEItens)
{
    // An index of -1 on either side means that no item is chosen. An empty text is the answer for
    // a valid choice.
    EXPECT_EQ(TAtualizacaoStatus::ValidarEscolha(-1, 2), QStringLiteral("Selecione o status para atualizar."));
    EXPECT_EQ(TAtualizacaoStatus::ValidarEscolha(3, -1), QStringLiteral("Selecione o status para atualizar."));
    EXPECT_EQ(TAtualizacaoStatus::ValidarEscolha(3, 3), QStringLiteral("Selecione status diferentes."));
    EXPECT_TRUE(TAtualizacaoStatus::ValidarEscolha(1, 2).isEmpty());
    const QStringList de = TAtualizacaoStatus::ItensDe();
    const QStringList para = TAtualizacaoStatus::ItensPara();
    // Eight items for the codes 0 to 7. The position of an item equals the number at the start of
    // its text, so the order of these lists must not change.
    ASSERT_EQ(de.size(), 8);
    ASSERT_EQ(para.size(), 8);
    // The two lists differ at item 1: a search for the normal status also takes nulls, while the
    // replacement writes a plain normal status.
    EXPECT_EQ(de[1], QStringLiteral("1- Normal ou Nulo"));
    EXPECT_EQ(para[1], QStringLiteral("1- Normal"));
    EXPECT_EQ(de[4], QStringLiteral("4- Régua seca (#)"));
    EXPECT_EQ(para[7], QStringLiteral("7- Rio cortado (/)"));
}

// ---- The record loop ------------------------------------------------------------------

// Stage months in memory; loading or saving a chosen identifier fails.
struct Deposito {
    QMap<double, int> estacoes;  // identifier -> station code
    QMap<double, int> gravados;  // identifier -> number of saves
    // Holds attempts in call order, including those that end in an exception.
    QList<double> carregados;
    // No identifier in these tests is -1, so nothing fails until a test sets this or falhaSalvar.
    double falhaCarregar = -1;
    double falhaSalvar = -1;

    // Both functions keep a pointer to this object, so it must outlive the run. Failures chosen
    // after the access was made still take effect, because the fields are read at each call.
    TExecucaoRegistros::TAcesso Acesso()
    {
        TExecucaoRegistros::TAcesso a;
        a.Carregar = [this](double id) -> std::unique_ptr<TBRegistro> {
            carregados << id;
            // An identifier without a station fails the same way as one chosen to fail, so an
            // identifier altered on the way here shows up as an error.
            if (id == falhaCarregar || !estacoes.contains(id))
                throw EDRegistroNaoEncontrado();
            auto r = std::make_unique<TBCotas>();
            r->RegistroID = id;
            r->EstacaoCodigo = estacoes.value(id);
            return r;
        };
        a.Salvar = [this](TBRegistro &r) {
            if (r.RegistroID == falhaSalvar)
                throw EDFalhaAcesso(QStringLiteral("disco cheio"));
            // The first save inserts a 0 and raises it to 1. Being after the throw, it counts
            // completed saves, and keys() gives their identifiers in ascending order.
            ++gravados[r.RegistroID];
        };
        return a;
    }
};

class LacoDeRegistros : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Identifiers 10 to 60 get codes 12345601 to 12345606, so 10, 30 and 50 have the odd ones.
        for (int i = 1; i <= 6; ++i)
            d.estacoes[i * 10] = 12345600 + i;
        // The function receives a record type, which is ignored here: the same store answers for
        // whatever type is run.
        e.CriarAcesso = [this](int) { return d.Acesso(); };
        // Connected without a context object, the lambda runs directly inside the signal, so the
        // lists are complete when Executar returns.
        QObject::connect(&parar, &TAcompanhamento::Progresso,
                         [this](int feitos, int total) { progresso << qMakePair(feitos, total); });
        QObject::connect(&parar, &TAcompanhamento::Linha, [this](const QString &l) { linhas << l; });
    }
    TVetorPersistenteID Todos() const { return {10, 20, 30, 40, 50, 60}; }

    Deposito d;
    TExecucaoRegistros e;
    QList<QPair<int, int>> progresso;
    QStringList linhas;
    // Declared last and so destroyed first, before the lists that its connected lambdas write to.
    TAcompanhamento parar;
};

TEST_F(LacoDeRegistros, GravaOsQueAOperacaoMudaEContaOProgresso)
{
    // Only odd station codes change.
    auto op = [](TBRegistro &r) { return static_cast<TBCotas &>(r).EstacaoCodigo % 2 == 1; };
    TResumoExecucao s = e.Executar(tregCotas, Todos(), op, parar, TextosEstatisticas());
    EXPECT_EQ(s.Total, 6);
    // A record that was read and left unchanged still counts as processed, though not as saved.
    EXPECT_EQ(s.Processados, 6);
    EXPECT_EQ(s.Gravados, 3);
    EXPECT_EQ(s.Erros, 0);
    EXPECT_FALSE(s.Parado);
    EXPECT_EQ(d.gravados.keys(), (QList<double>{10, 30, 50}));
    ASSERT_EQ(progresso.size(), 6);
    // Progress is told after a record and not before it, so the first pair is 1 of 6 and not 0 of
    // 6.
    EXPECT_EQ(progresso.first(), qMakePair(1, 6));
    EXPECT_EQ(progresso.last(), qMakePair(6, 6));
    EXPECT_EQ(linhas, (QStringList{"Fim da atualização das estatísticas."}));
    // The summary keeps the same lines that went out as signals.
    EXPECT_EQ(s.Linhas, linhas);
}

TEST_F(LacoDeRegistros, FalhaDeUmRegistroViraLinhaDeErroESegue)
{
    // One failure on each side of the operation: 20 cannot be read and 40 cannot be written. All
    // six are still processed, and 6 less 2 errors leaves 4 saved.
    d.falhaCarregar = 20;
    d.falhaSalvar = 40;
    TResumoExecucao s = e.Executar(tregCotas, Todos(), [](TBRegistro &) { return true; }, parar, TextosStatus());
    EXPECT_EQ(s.Processados, 6);
    EXPECT_EQ(s.Erros, 2);
    EXPECT_EQ(s.Gravados, 4);
    EXPECT_EQ(d.gravados.keys(), (QList<double>{10, 30, 50, 60}));
    // One line for each failure, in the order of the records, and the closing line, which is that
    // of a completed run in spite of the errors.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERRO: "))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("registro 20"))) << linhas[0].toStdString();
    // One sentence: the cause after a colon, its capital lowered.
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("registro 20: registro não encontrado"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("ERRO: ")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("registro 40"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(linhas[2], QStringLiteral("Fim da atualização dos status."));
}

// The records listed by a list that reads a fingerprint for each of its rows:
// one it has none for (its read stopped or failed) is neither read nor saved,
// its "ERRO: " line says to read the list again, and the run goes on; a list
// that demands none has every record saved.
TEST_F(LacoDeRegistros, RegistroSemAVersaoQueAListaExigeNaoEGravado)
{
    // Each record but 30 gets a fingerprint made from its identifier, such as "v10" for 10.
    TVersoesRegistros versoes;
    for (double id : Todos())
        if (id != 30)
            versoes.insert(id, QByteArray("v") + QByteArray::number(id));
    for (const bool exigidas : {true, false}) {
        SCOPED_TRACE(exigidas ? "demanded" : "not demanded");
        // The store and the lines belong to the fixture and would carry over from the round
        // before.
        d.gravados.clear();
        d.carregados.clear();
        linhas.clear();
        e.VersoesLista = TVersoesLista(versoes, exigidas);
        const TResumoExecucao s =
            e.Executar(tregCotas, Todos(), [](TBRegistro &) { return true; }, parar, TextosStatus());
        EXPECT_EQ(s.Processados, 6);
        if (!exigidas) {
            // The fingerprint of 30 is still missing here; what differs is that the list does not
            // demand it.
            EXPECT_EQ(s.Gravados, 6);
            EXPECT_EQ(s.Erros, 0);
            continue;
        }
        // The refusal counts as an error but not as a stop, so the other five go through.
        EXPECT_EQ(s.Gravados, 5);
        EXPECT_EQ(s.Erros, 1);
        EXPECT_FALSE(d.gravados.contains(30));
        EXPECT_FALSE(d.carregados.contains(30)) << "read before it was refused";
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERRO: "))) << linhas[0].toStdString();
        EXPECT_TRUE(linhas[0].contains(QStringLiteral("registro 30"))) << linhas[0].toStdString();
        EXPECT_TRUE(linhas[0].contains(QStringLiteral("atualize a lista"))) << linhas[0].toStdString();
        EXPECT_EQ(linhas[1], QStringLiteral("Fim da atualização dos status."));
    }
}

TEST_F(LacoDeRegistros, ExcecaoDaOperacaoTambemSegue)
{
    auto op = [](TBRegistro &r) -> bool {
        if (r.RegistroID == 30)
            throw ERangeError(QStringLiteral("fora da faixa"));
        return true;
    };
    // The exception comes between the read and the save and is not one of the data layer's, so the
    // loop has to catch more than failures of storage.
    TResumoExecucao s = e.Executar(tregCotas, Todos(), op, parar, TextosEstatisticas());
    EXPECT_EQ(s.Erros, 1);
    EXPECT_EQ(s.Gravados, 5);
    EXPECT_FALSE(d.gravados.contains(30));
}

TEST_F(LacoDeRegistros, PararDepoisDoTerceiroDeixaOsOutrosComoEstavam)
{
    // The stop is asked for from inside the third record's progress signal, so the loop must look
    // at it before it reads the next one.
    QObject::connect(&parar, &TAcompanhamento::Progresso, [this](int feitos, int) {
        if (feitos == 3)
            parar.PedirParada();
    });
    TResumoExecucao s = e.Executar(tregCotas, Todos(), [](TBRegistro &) { return true; }, parar,
                                   TextosEstatisticas());
    EXPECT_TRUE(s.Parado);
    EXPECT_EQ(s.Processados, 3);
    // What was saved before the stop stays saved, and carregados below shows that record 40 was
    // not even read.
    EXPECT_EQ(d.gravados.keys(), (QList<double>{10, 20, 30}));
    EXPECT_EQ(d.carregados, (QList<double>{10, 20, 30}));
    EXPECT_EQ(linhas.last(), QStringLiteral("Atualização das estatísticas abortada."));
}

TEST_F(LacoDeRegistros, IdentificadoresPassamComoReais)
{
    // Beyond the 32-bit integers and with a fraction: nothing is truncated.
    const double grande = 5000000000.0;
    const double quebrado = 77.5;
    d.estacoes[grande] = 1;
    d.estacoes[quebrado] = 3;
    TResumoExecucao s = e.Executar(tregCotas, {grande, quebrado}, [](TBRegistro &) { return true; }, parar,
                                   TextosEstatisticas());
    // Cut to 77, the second identifier would not be found in estacoes and would count as an error
    // here.
    EXPECT_EQ(s.Erros, 0);
    EXPECT_EQ(d.carregados, (QList<double>{grande, quebrado}));
    EXPECT_EQ(d.gravados.value(grande), 1);
}

TEST_F(LacoDeRegistros, TipoSemArmazenamentoTerminaComErro)
{
    // Neither Carregar nor Salvar is set in this access, so the loop must notice it before the
    // first record: none is processed, and the run closes with the aborted line after one error.
    e.CriarAcesso = [](int) { return TExecucaoRegistros::TAcesso{}; };
    TResumoExecucao s = e.Executar(tregCotas, Todos(), [](TBRegistro &) { return true; }, parar,
                                   TextosEstatisticas());
    EXPECT_EQ(s.Processados, 0);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERRO: ")));
    EXPECT_EQ(linhas[1], QStringLiteral("Atualização das estatísticas abortada."));
}

}  // namespace
