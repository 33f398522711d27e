// The statistics update over stored records: recomputed through the storage
// objects and the calculation library, blocked records left as stored, and
// the whole run over 10,000 months of a database on the worker thread.
#include "BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ThreadsTeste.h"

#include "calc/CalcSeries.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "shell/FormAtualizaEstatistica.h"

#include <QScopeGuard>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Writes known months of records to a test database, runs the statistics update over chosen
// identifiers and compares the stored figures with values worked out apart from it. Gerar derives
// a month from its index alone, so InserirMeses can write it and the checks can rebuild the same
// values later from a RegistroID. Cheio builds matching column and value lists for the rainfall
// and discharge records. The inserts leave out the statistics columns, which read as null until
// the update fills them, and the tests take null to mean "not recomputed". Database and access
// verifier are shared by the whole process, so they must be set up before a run.
QString Numerados(const QString &prefixo, int de, int ate, const QString &sufixo = {})
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << prefixo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + sufixo;
    return r.join(QStringLiteral(", "));
}

// Month i of the fixture: station, month and year, and the stage of each day.
struct MesGerado {
    // The stage formula gives no value twice within a month, because 7 and 31 share no factor, so
    // the highest and lowest day are unique. For January 1950, 1950 % 7 is 4 and the values run
    // from 140 to 170: day 13 gives (91 + 1) % 31 = 30, the maximum 170, and day 22 gives 155 % 31
    // = 0, the minimum 140.
    int estacao, mes, ano, dias;
    double cota(int d) const { return 100 + (ano % 7) * 10 + ((d * 7 + mes) % 31); }
    bool duvidoso = false;  // day 10 doubtful: not recomputed
    bool estimado = false;  // day 5 estimated: recomputed all the same
};

// Twelve months times ten years make 120 records per station, so no two indexes share station,
// month and year. Index 125 is station 10000001, month 125 % 12 + 1 = 6, year 1950 + 5 / 12 =
// 1950.
MesGerado Gerar(int i)
{
    MesGerado m;
    m.estacao = 10000000 + i / 120;
    m.mes = i % 12 + 1;
    m.ano = 1950 + (i % 120) / 12;
    m.dias = DiasNoMes(m.mes, m.ano);
    // Records 5, 102, 199 and so on. The two marks meet at index 4855, which then has a doubtful
    // and an estimated day; the doubtful one decides, so the checks look at duvidoso alone.
    m.duvidoso = i % 97 == 5;
    m.estimado = i % 101 == 7;
    return m;
}

// Identifiers beyond the 32-bit integers.
double Identificador(int i) { return 3000000000.0 + i; }

class EstatisticasNoBanco : public ::testing::Test {
protected:
    void SetUp() override { b = std::make_unique<TBancoSeriesTeste>(); }
    // Frees the database object before the members are destroyed; by declaration order alone
    // caixas would go first.
    void TearDown() override { b.reset(); }

    // Stores months 0 to n-1 under Identificador(i). A failed ASSERT returns from this helper
    // only, so the calling test goes on and fails at its own checks.
    void InserirMeses(int n)
    {
        QSqlDatabase db = Banco()->Conexao();
        // One transaction around all the rows; without it every insert would commit by itself,
        // which is slow for 10,000 of them.
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        // Nine leading columns, 31 stages and 31 statuses: 71 markers. The column list below and
        // the order in which v is filled must keep to this count.
        const int colunas = 9 + 31 + 31;
        QStringList marcas;
        for (int i = 0; i < colunas; ++i)
            marcas << QStringLiteral("?");
        // Binding is by position: all the stages come first and then all the statuses, Cota01 to
        // Cota31 and Cota01Status to Cota31Status, not in pairs by day.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                             "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, "
                                             "MediaDiaria, ") +
                              Numerados(QStringLiteral("Cota"), 1, 31) + QStringLiteral(", ") +
                              Numerados(QStringLiteral("Cota"), 1, 31, QStringLiteral("Status")) +
                              QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) +
                              QStringLiteral(")")));
        for (int i = 0; i < n; ++i) {
            const MesGerado m = Gerar(i);
            QVariantList v{Identificador(i), AREA_PERMANENTE, 0, 0, 0, m.estacao, NIVEL_BRUTO,
                           TBancoSeriesTeste::Dia(1, m.mes, m.ano), 1};
            // Days past the end of the month are stored as null with a blank status, such as 29 to
            // 31 in February 1950.
            for (int d = 1; d <= 31; ++d)
                v << (d <= m.dias ? QVariant(m.cota(d)) : QVariant());
            for (int d = 1; d <= 31; ++d) {
                int s = d <= m.dias ? STATUS_REAL : STATUS_BRANCO;
                if (d == 10 && m.duvidoso)
                    s = STATUS_DUVIDOSO;
                if (d == 5 && m.estimado)
                    s = STATUS_ESTIMADO;
                v << s;
            }
            // Every position is bound again for each row, so no value of the previous month stays
            // in the reused statement.
            for (int c = 0; c < v.size(); ++c)
                q.bindValue(c, v.at(c));
            ASSERT_TRUE(q.exec()) << i;
        }
        ASSERT_TRUE(db.commit());
    }

    std::unique_ptr<TBancoSeriesTeste> b;
    TCaixasGravadas caixas;
};

TEST_F(EstatisticasNoBanco, RecalculaOsElegiveisDeUmaListaEDeixaOsBloqueados)
{
    InserirMeses(8);  // record 5 has a doubtful day, record 7 an estimated one
    TAcompanhamento parar;
    TExecucaoRegistros e;
    // Identifiers 0, 5 and 7 stand for a plain month, a doubtful one and an estimated one.
    const TVetorPersistenteID ids{Identificador(0), Identificador(5), Identificador(7)};
    const TResumoExecucao r = e.Executar(tregCotas, ids, &TAtualizacaoEstatisticas::Atualizar, parar,
                                         TextosEstatisticas());
    // Two saved with no error shows that a blocked record is passed over quietly and does not
    // count as a failure.
    EXPECT_EQ(r.Erros, 0) << r.Linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Gravados, 2);

    auto armazenador = Banco()->CriarArmazenador(tregCotas);
    for (int i : {0, 7}) {
        auto guardado = armazenador->Carregar(Identificador(i));
        // The downcast holds because the storage object was created for tregCotas.
        auto &c = static_cast<TBCotas &>(*guardado);
        const MesGerado m = Gerar(i);
        // The starting limits lie outside the generated range, 100 to 190, so the first day always
        // replaces both.
        double maxima = -1e9, minima = 1e9;
        for (int d = 1; d <= m.dias; ++d) {
            maxima = std::max(maxima, m.cota(d));
            minima = std::min(minima, m.cota(d));
        }
        // Exact comparison is right here: the generated stages are whole numbers, which a double
        // holds without rounding.
        EXPECT_EQ(c.Maxima, maxima) << i;
        EXPECT_EQ(c.Minima, minima) << i;
        EXPECT_EQ(c.GetCota(c.DiaMaxima), maxima) << i;
        // What the calculation library gives for the same month, figure by figure.
        TBCotas copia;
        copia.Data = c.Data;
        // All 31 days are copied, the blank ones with their status too, so the library starts from
        // the same input as the stored record.
        for (int d = 1; d <= 31; ++d) {
            copia.SetCota(d, c.GetCota(d));
            copia.SetCotaStatus(d, c.GetCotaStatus(d));
        }
        TBCalcCotas::AtualizarEstatisticas(copia);
        // The mean is a quotient and may not be a whole number, hence a tolerance where the other
        // figures are compared exactly.
        EXPECT_NEAR(c.Media, copia.Media, 1e-3) << i;
        EXPECT_EQ(c.MediaStatus, copia.MediaStatus) << i;
        EXPECT_EQ(c.DiaMinima, copia.DiaMinima) << i;
    }
    // Blocked and not listed: as stored.
    for (int i : {5, 1})
        EXPECT_TRUE(b->Valor(QStringLiteral("SELECT Maxima FROM Cotas WHERE RegistroID = ?"), {Identificador(i)})
                        .isNull())
            << i;
}

// Columns and values of a whole month: value and status columns of days 1 to dias.
struct MesCheio {
    // Both lists run in the same order, value then status for each day; text put before colunas
    // needs its value put before valores.
    QString colunas;
    QVariantList valores;
};

// With "Chuva", "_1" and "Status_1" day 1 becomes Chuva01_1 and Chuva01Status_1. Days after dias
// are not named at all, so the table's own default applies to them.
MesCheio Cheio(const QString &prefixo, const QString &sufixoValor, const QString &sufixoStatus, int dias,
               const std::function<double(int)> &valor, const std::function<int(int)> &status)
{
    MesCheio m;
    QStringList c;
    for (int d = 1; d <= dias; ++d) {
        const QString dia = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        c << prefixo + dia + sufixoValor << prefixo + dia + sufixoStatus;
        m.valores << valor(d) << status(d);
    }
    m.colunas = c.join(QStringLiteral(", "));
    return m;
}

TEST_F(EstatisticasNoBanco, ChuvaAcumuladaNaoERecalculadaEVazaoEstimadaTambemNao)
{
    // In the 29 days of February 2000 this gives a maximum of 12.5 and a total of 12.5 + 28 × 1.0
    // = 40.5, the figures expected below.
    auto chuva = [](int d) { return d == 2 ? 12.5 : 1.0; };
    const MesCheio acumulado =
        Cheio("Chuva", "", "Status", 31, chuva, [](int d) { return d == 3 ? STATUS_ACUMULADO : STATUS_REAL; });
    const MesCheio normal = Cheio("Chuva", "", "Status", 29, chuva, [](int) { return STATUS_REAL; });
    b->Linha("Chuvas", 10, AREA_PERMANENTE, 12345678, NIVEL_BRUTO, b->Dia(1, 1, 2000), acumulado.colunas,
             acumulado.valores);
    b->Linha("Chuvas", 11, AREA_PERMANENTE, 12345678, NIVEL_BRUTO, b->Dia(1, 2, 2000), normal.colunas,
             normal.valores);
    // One estimated day is enough to hold back a discharge month, unlike the stage record 7 above,
    // which is recomputed with one.
    const MesCheio vazao = Cheio("Vazao", "", "Status", 31, [](int d) { return 40.0 + d; },
                                 [](int d) { return d == 9 ? STATUS_ESTIMADO : STATUS_REAL; });
    b->Linha("Vazoes", 20, AREA_PERMANENTE, 12345678, NIVEL_BRUTO, b->Dia(1, 1, 2000),
             QStringLiteral("MediaDiaria, ") + vazao.colunas, QVariantList{1} + vazao.valores);
    TAcompanhamento parar;
    TExecucaoRegistros e;
    TResumoExecucao r = e.Executar(tregChuvas, {10, 11}, &TAtualizacaoEstatisticas::Atualizar, parar,
                                   TextosEstatisticas());
    EXPECT_EQ(r.Gravados, 1) << r.Linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b->Valor(QStringLiteral("SELECT Total FROM Chuvas WHERE RegistroID = 10")).isNull());
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Maxima FROM Chuvas WHERE RegistroID = 11")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Total FROM Chuvas WHERE RegistroID = 11")).toDouble(), 40.5);

    r = e.Executar(tregVazoes, {20}, &TAtualizacaoEstatisticas::Atualizar, parar, TextosEstatisticas());
    EXPECT_EQ(r.Gravados, 0);
    EXPECT_TRUE(b->Valor(QStringLiteral("SELECT Maxima FROM Vazoes WHERE RegistroID = 20")).isNull());
}

TEST_F(EstatisticasNoBanco, ChuvaDeDuasLeiturasUsaAEstacaoDoProprioRegistro)
{
    // Reading 2 of the last day of January counts on 1 February.
    auto mes = [&](double id, int estacao, int m, int dias, double ultimaLeitura2, double primeiraLeitura1) {
        // Reading 1 is zero except on the first day and reading 2 except on the last, so the
        // maximum can come only from the pair under test.
        const MesCheio l1 = Cheio("Chuva", "_1", "Status_1", dias,
                                  [=](int d) { return d == 1 ? primeiraLeitura1 : 0.0; },
                                  [](int) { return STATUS_REAL; });
        const MesCheio l2 = Cheio("Chuva", "_2", "Status_2", dias,
                                  [=](int d) { return d == dias ? ultimaLeitura2 : 0.0; },
                                  [](int) { return STATUS_REAL; });
        b->Linha("Chuvas2", id, AREA_PERMANENTE, estacao, NIVEL_BRUTO, b->Dia(1, m, 2000),
                 l1.colunas + QStringLiteral(", ") + l2.colunas, l1.valores + l2.valores);
    };
    mes(30, 11111111, 1, 31, 7.0, 0.0);
    // A decoy in the same month for another station. Taking its reading would give 50 + 1 = 51,
    // and finding no previous month would give 1, instead of the expected 7 + 1 = 8.
    mes(31, 22222222, 1, 31, 50.0, 0.0);
    mes(32, 11111111, 2, 29, 0.0, 1.0);
    TAcompanhamento parar;
    TExecucaoRegistros e;
    const TResumoExecucao r = e.Executar(tregChuvas2, {32}, &TAtualizacaoEstatisticas::Atualizar, parar,
                                         TextosEstatisticas());
    ASSERT_EQ(r.Gravados, 1) << r.Linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Maxima FROM Chuvas2 WHERE RegistroID = 32")).toDouble(), 8.0);
}

TEST_F(EstatisticasNoBanco, UsuarioSemDireitoNaoRodaNada)
{
    InserirMeses(3);
    DefinirVerificadorAcesso([](int) { throw EUExcecao(QStringLiteral("Usuário sem permissão.")); });
    // The verifier is global; the guard takes it away even when an ASSERT leaves the test early,
    // so later tests are not refused.
    const auto semVerificador = qScopeGuard([] { DefinirVerificadorAcesso(nullptr); });
    const TResumoExecucao r =
        AtualizarEstatisticasRegistros(nullptr, tregCotas, {Identificador(0), Identificador(1)});
    EXPECT_EQ(r.Processados, 0);
    // The exception does not leave the call: it ends up as one recorded message box, with nothing
    // processed.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Usuário sem permissão."));
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Maxima IS NOT NULL")).toInt(), 0);
}

TEST_F(EstatisticasNoBanco, DezMilMesesDaConsultaNaJanelaDeProgresso)
{
    const int n = 10000;
    InserirMeses(n);
    // The list of the explorer: identifiers read as reals from its query.
    QSqlQueryModel lista;
    lista.setQuery(QStringLiteral("SELECT RegistroID, EstacaoCodigo FROM Cotas ORDER BY RegistroID"),
                   Banco()->Conexao());
    // The model reads its rows in batches; without this loop the identifier list could stop after
    // the first one.
    while (lista.canFetchMore())
        lista.fetchMore();
    const TVetorPersistenteID ids = IdentificadoresDoModelo(lista, 0);
    ASSERT_EQ(ids.size(), n);
    // The list is ordered by identifier, so its last entry must be the highest; one cut to 32 bits
    // would show here.
    ASSERT_EQ(ids.last(), Identificador(n - 1));

    const TResumoExecucao r = AtualizarEstatisticasRegistros(nullptr, tregCotas, ids);
    EXPECT_EQ(r.Total, n);
    EXPECT_EQ(r.Processados, n);
    EXPECT_EQ(r.Erros, 0) << r.Linhas.mid(0, 3).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(r.Parado);
    EXPECT_EQ(r.Linhas.last(), QStringLiteral("Fim da atualização das estatísticas."));

    int bloqueados = 0;
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID, Maxima, Minima, DiaMaxima, DiaMinima FROM Cotas")));
    int lidos = 0;
    while (q.next()) {
        // The query has no ORDER BY, so the month is found from the identifier and not from the
        // row's place.
        const int i = int(q.value(0).toDouble() - Identificador(0));
        const MesGerado m = Gerar(i);
        ++lidos;
        if (m.duvidoso) {
            ++bloqueados;
            EXPECT_TRUE(q.value(1).isNull()) << i;
            continue;
        }
        double maxima = -1e9, minima = 1e9;
        int diaMaxima = 0, diaMinima = 0;
        for (int d = 1; d <= m.dias; ++d) {
            // The first day that reaches an extreme would win a tie, though the generated stages
            // have none within a month.
            if (m.cota(d) > maxima) {
                maxima = m.cota(d);
                diaMaxima = d;
            }
            if (m.cota(d) < minima) {
                minima = m.cota(d);
                diaMinima = d;
            }
        }
        ASSERT_EQ(q.value(1).toDouble(), maxima) << i;
        ASSERT_EQ(q.value(2).toDouble(), minima) << i;
        ASSERT_EQ(q.value(3).toInt(), diaMaxima) << i;
        ASSERT_EQ(q.value(4).toInt(), diaMinima) << i;
    }
    EXPECT_EQ(lidos, n);
    // Of 10,000 indexes 104 are doubtful (5 + 97 × 103 = 9996 is the last), which leaves 9,896
    // saved. The check after this one makes sure blocked records were really met.
    EXPECT_EQ(r.Gravados, n - bloqueados);
    EXPECT_GT(bloqueados, 0);
}

// "Parar" through the feedback object half-way: the run ends at a record's
// edge (each record saved whole or not at all) and its worker is gone.
TEST_F(EstatisticasNoBanco, PararNoMeioDeixaCadaRegistroInteiroENenhumaThread)
{
    const int n = 3000;
    InserirMeses(n);
    TVetorPersistenteID ids;
    for (int i = 0; i < n; ++i)
        ids << Identificador(i);
    const TThreadsAntes antes = ThreadsAssentadas();
    // Declared outside the block because the window must be destroyed before the threads are
    // counted again, while the result is still needed.
    TResumoExecucao r;
    {
        TFormAtualizaEstatistica janela;
        // Nobody is there to close the window, so it has to close by itself for Executar to
        // return.
        janela.FecharAoTerminar = true;
        // The window's thread sees the progress and asks the stop, as the button does.
        QObject::connect(&janela.Trabalhador().Acompanhamento(), &TAcompanhamento::Progresso, &janela,
                         [&janela](int posicao, int) {
                             // Progress signals may already be waiting when the stop is asked; the
                             // second condition keeps them from clicking again.
                             if (posicao >= 300 && !janela.Parado())
                                 janela.btnParar->click();
                         });
        r = janela.Executar(tregCotas, ids, &TAtualizacaoEstatisticas::Atualizar, TextosEstatisticas());
        EXPECT_FALSE(janela.Rodando());
    }
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
    ASSERT_TRUE(r.Parado);
    EXPECT_GE(r.Processados, 300);
    EXPECT_LT(r.Processados, n);
    EXPECT_EQ(r.Linhas.last(), QStringLiteral("Atualização das estatísticas abortada."));

    // The records gone through carry every figure; the others none; no record has half of them.
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID, Maxima, Minima, Media, DiaMaxima, DiaMinima FROM Cotas")));
    int completos = 0, intocados = 0;
    while (q.next()) {
        const int i = int(q.value(0).toDouble() - Identificador(0));
        int nulos = 0;
        for (int c = 1; c <= 5; ++c)
            nulos += q.value(c).isNull() ? 1 : 0;
        // Five figures are read for each record, so any count of nulls between 1 and 4 means a
        // partial save.
        ASSERT_TRUE(nulos == 0 || nulos == 5) << "record " << i << " half written";
        if (nulos == 0) {
            ++completos;
            EXPECT_LT(i, r.Processados) << i;  // only records of the part done
        } else {
            ++intocados;
        }
    }
    // Compared with the saved count and not the processed one, since doubtful records are gone
    // through but stay untouched. The identifiers were listed in index order, so an index also
    // tells a record's place in the run.
    EXPECT_EQ(completos, r.Gravados);
    EXPECT_EQ(completos + intocados, n);
}

}  // namespace
