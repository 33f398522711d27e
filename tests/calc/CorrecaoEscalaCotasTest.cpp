// Gauge scale correction on an SQLite database of the schema: the days inside
// the range, null values, records stored again with their old figures, the
// memo lines, failures and stop.
#include "calc/CorrecaoEscalaCotas.h"
#include "common/BancoNovoTeste.h"
#include "SerieFerramentaTeste.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {

// Runs the gauge correction on a database created afresh for each test and checks the stored
// months together with the progress lines. Meses stores the starting records, Serie names a
// station's series for the tool, Executar does the work, and Ler reads the months back. The
// progress object is shared by test and tool: the tool writes its lines there, and a stop asked
// for through it ends the run. The station number is also the base of the neighbouring stations
// used where several series run at once.
constexpr int ESTACAO_CORRIGIDA = 58300001;

// Makes the read of one chosen station fail through the virtual hook, so the tool's own error
// handling runs without damaging the database.
class TCorrecaoFalhaLeitura : public TCorrecaoEscalaCotas {
public:
    using TCorrecaoEscalaCotas::TCorrecaoEscalaCotas;
    // Zero matches none of the stations stored here, so reads pass through until a test sets it.
    int EstacaoFalha = 0;

protected:
    std::vector<std::unique_ptr<TBRegistro>> LerRegistros(const TBSerieInfo &serie) override
    {
        // The exception replaces the base read entirely; its text turns up later inside the tool's
        // error line.
        if (serie.EstacaoCodigo == EstacaoFalha)
            throw TExcecao(QStringLiteral("tabela indisponível"));
        return TCorrecaoEscalaCotas::LerRegistros(serie);
    }
};

class Correcao : public ::testing::Test {
protected:
    // Months of daily-mean stage, every day 100 + day, status 1; figures set by hand.
    static void Meses(int estacao, int de, int ate)
    {
        for (int m = de; m <= ate; ++m) {
            TBCotas c;
            c.EstacaoCodigo = estacao;
            c.NivelConsistencia = NIVEL_BRUTO;
            c.Importado = AREA_PERMANENTE;
            c.Data = Dia(1, m, 2001);
            for (int d = 1; d <= 31; ++d) {
                // Days past the month's end get null and blank: in February 2001 that is days 29
                // to 31.
                const bool no = d <= DiasNoMes(m, 2001);
                c.SetCota(d, no ? 100.0 + d : NULO_REAL);
                c.SetCotaStatus(d, no ? STATUS_REAL : STATUS_BRANCO);
            }
            // These do not follow from the days (a 31-day month peaks at 131 on day 31), so a
            // recalculation during the correction would show up in the checks.
            c.Maxima = 500, c.DiaMaxima = 9, c.Minima = 1, c.DiaMinima = 2, c.Media = 77;
            if (m == 3)
                c.SetCota(20, NULO_REAL), c.SetCotaStatus(20, STATUS_RIO_SECO);
            Banco()->CriarArmazenador(tregCotas)->Salvar(c);
        }
    }
    static TBSerieInfo Serie(int estacao = ESTACAO_CORRIGIDA) { return SerieFerramenta(tregCotas, estacao); }
    static std::vector<TBCotas> Ler(int estacao = ESTACAO_CORRIGIDA)
    {
        // Records are dated on the first of their month, so a range ending on 1 December takes in
        // the whole year.
        TBSerieInfo s = Serie(estacao);
        s.Inicio = Dia(1, 1, 2001);
        s.Fim = Dia(1, 12, 2001);
        std::vector<TBCotas> r;
        for (auto &x : dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(tregCotas)).LerPeriodo(s))
            r.push_back(static_cast<TBCotas &>(*x));
        // Holds copies of the records, so they stay valid after the vector that was read is gone.
        return r;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("correcao.db")};
    TAcompanhamento acompanhamento;
};

TEST_F(Correcao, SoOsDiasDoIntervalo)
{
    Meses(ESTACAO_CORRIGIDA, 2, 5);
    TCorrecaoEscalaCotas f(*Banco(), acompanhamento);
    f.Series = {Serie()};
    // The range starts and ends inside a month, so March and April are each corrected in part
    // while February and May stay out.
    f.PrimeiroDia = Dia(15, 3, 2001);
    f.UltimoDia = Dia(10, 4, 2001);
    // With this value 15 March goes from 115 to 103 and 10 April from 110 to 98, while 11 April
    // keeps 111.
    f.Correcao = -12;
    f.Executar();
    // The closing line describes the series with the months of the range as its period; the
    // opening line still uses the description without it.
    TBSerieInfo depois = Serie();
    depois.Inicio = Dia(1, 3, 2001);
    depois.Fim = Dia(1, 4, 2001);
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Corrigindo \"") + Serie().Descricao() + QStringLiteral("\"..."),
                                           QStringLiteral("\"") + depois.Descricao() + QStringLiteral("\" corrigido."),
                                           QStringLiteral("Fim da correção."),
                                           QString(),
                                       }));
    // The tool writes the period back into its own list, as the first day of the month holding
    // PrimeiroDia.
    EXPECT_EQ(f.Series[0].Inicio, Dia(1, 3, 2001));
    const auto meses = Ler();
    // Still four records: the corrected months replaced the stored ones instead of being added
    // beside them.
    ASSERT_EQ(meses.size(), 4u);
    for (const TBCotas &c : meses) {
        int d0, m, a;
        DecodificarData(c.Data, d0, m, a);
        for (int d = 1; d <= DiasNoMes(m, a); ++d) {
            const bool dentro = (m == 3 && d >= 15) || (m == 4 && d <= 10);
            if (m == 3 && d == 20) {
                EXPECT_TRUE(EhNulo(c.GetCota(d)));  // a null stays null
                EXPECT_EQ(c.GetCotaStatus(d), STATUS_RIO_SECO);
                continue;
            }
            // Whole numbers of this size are exact in a double, so plain equality works here.
            EXPECT_EQ(c.GetCota(d), 100.0 + d - (dentro ? 12 : 0)) << d << "/" << m;
            EXPECT_EQ(c.GetCotaStatus(d), STATUS_REAL);
        }
        // The figures are those the records had.
        EXPECT_EQ(c.Maxima, 500);
        EXPECT_EQ(c.DiaMaxima, 9);
        EXPECT_EQ(c.Media, 77);
    }
}

TEST_F(Correcao, ZeroGuardaSemMudarEFalhasSeguem)
{
    Meses(ESTACAO_CORRIGIDA, 1, 2);
    Meses(ESTACAO_CORRIGIDA + 1, 1, 2);
    Meses(ESTACAO_CORRIGIDA + 2, 1, 2);
    QSqlQuery q(Banco()->Conexao());
    // The trigger fires on updates of one month only. Its literal 58300003 is ESTACAO_CORRIGIDA +
    // 2 and has to follow that constant if it changes.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Cotas WHEN NEW.EstacaoCodigo = 58300003 "
                                      "AND NEW.Data = '2001-01-01 00:00:00' "
                                      "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")))
        << q.lastError().text().toStdString();
    TCorrecaoFalhaLeitura f(*Banco(), acompanhamento);
    f.EstacaoFalha = ESTACAO_CORRIGIDA + 1;
    f.Series = {Serie(ESTACAO_CORRIGIDA), Serie(ESTACAO_CORRIGIDA + 1), Serie(ESTACAO_CORRIGIDA + 2)};
    f.PrimeiroDia = Dia(1, 1, 2001);
    f.UltimoDia = Dia(28, 2, 2001);
    f.Correcao = 0;
    f.Executar();
    const QStringList l = acompanhamento.Linhas();
    // Nine lines: two for the first series, two for the unreadable one, three for the one with a
    // refused month, then the end line and an empty one.
    ASSERT_EQ(l.size(), 9) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[2], QStringLiteral("Corrigindo \"") + Serie(ESTACAO_CORRIGIDA + 1).Descricao() + QStringLiteral("\"..."));
    EXPECT_EQ(l[3], QStringLiteral("ERRO: não foi possível ler as cotas da série 58300002: tabela indisponível."));
    // Only the start is compared, because the rest of the line carries the database's own error
    // text.
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("ERRO: não foi possível gravar as cotas da série 58300003 para o mês "
                                               "01/2001: ")))
        << l[5].toStdString();
    // A month that cannot be stored does not end its series: the closing line still comes.
    EXPECT_TRUE(l[6].endsWith(QStringLiteral("\" corrigido.")));
    EXPECT_EQ(l[7], QStringLiteral("Fim da correção."));
    EXPECT_EQ(l[8], QString());  // the empty line
    // Correction 0: the values are those stored.
    for (const TBCotas &c : Ler())
        EXPECT_EQ(c.GetCota(5), 105.0);
}

TEST_F(Correcao, ParadaEntreRegistros)
{
    Meses(ESTACAO_CORRIGIDA, 1, 6);
    int vistos = 0;
    TCorrecaoEscalaCotas f(*Banco(), acompanhamento);
    f.Series = {Serie()};
    f.PrimeiroDia = Dia(1, 1, 2001);
    f.UltimoDia = Dia(30, 6, 2001);
    f.Correcao = 1;
    // The stop comes once the first line is written: nothing is corrected.
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, [&](const QString &) {
        // The slot runs directly inside the emission, so the request is already in place when the
        // tool goes on after its first line.
        if (++vistos == 1)
            acompanhamento.PedirParada();
    });
    f.Executar();
    // Skips the opening line. An aborted run ends with its own line in place of the normal end
    // line, and still adds the empty one.
    EXPECT_EQ(acompanhamento.Linhas().mid(1),
              (QStringList{QStringLiteral("Correção abortada."), QString()}));
    for (const TBCotas &c : Ler())
        EXPECT_EQ(c.GetCota(1), 101.0);
}

}  // namespace
