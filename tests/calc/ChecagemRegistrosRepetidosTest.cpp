// The repeated-records check on an SQLite database of the schema: twins of
// both classes reported in their own turn, a record never its own twin,
// filters, the station search failing and a stop; and the station filter by
// "contains" on SQLite and on the PostgreSQL test server.
#include "calc/ChecagemRegistrosRepetidos.h"
#include "common/BancoNovoTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Usuario.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A month of stage readings of the station, days 1 to 28 at the stage.
TBCotas MesDaEstacao(int estacao, int mes, double cota)
{
    // Days 29 to 31 keep the defaults of TBCotas, so one loop fits February too. Two calls with
    // equal arguments give records with equal contents, which is how twins are made.
    TBCotas c;
    c.EstacaoCodigo = estacao;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = CodificarData(1, mes, 2001);
    c.MediaDiaria = 1;
    for (int d = 1; d <= 28; ++d)
        c.SetCota(d, cota), c.SetCotaStatus(d, STATUS_REAL);
    return c;
}

// googletest builds a new fixture for each test, with the members ready before SetUp runs. Both
// stations lie in basin 5 but in sub-basins 50 and 51, so a sub-basin filter can pick just one.
class ChecagemRepetidos : public ::testing::Test {
protected:
    void SetUp() override
    {
        Estacao(58300001, 5, 50);
        Estacao(58300002, 5, 51);
    }

    // The record's own TipoRegistro picks the store, so one helper serves both stations and
    // readings.
    static void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }
    static void Estacao(int codigo, int bacia, int subBacia)
    {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.BaciaCodigo = bacia;
        e.SubBaciaCodigo = subBacia;
        Salvar(e);
    }
    // The lines of the kinds with nothing to say, for one station.
    static QStringList Vazios(const QStringList &antes = {})
    {
        // Each of the ten kinds gives a heading and a blank line, 20 lines for a station. The
        // lines in antes go between the Cotas heading and its blank line. The order of the names
        // is the order the check must follow.
        QStringList l;
        for (const char *nome : {"Cotas", "Vazões", "Chuvas", "Clima", "Qualidade da Água", "Medição de Descarga",
                                 "Resumo de Descarga", "Sedimentos", "Curva de Descarga", "Perfil Transversal"}) {
            l << QStringLiteral("Checando \"%1\"...").arg(QString::fromUtf8(nome));
            if (QString::fromUtf8(nome) == QStringLiteral("Cotas"))
                l << antes;
            l << QString();
        }
        return l;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("repetidos.db")};
    TAcompanhamento acompanhamento;
};

TEST_F(ChecagemRepetidos, GemeosDasDuasClassesCadaUmNaSuaVez)
{
    TBCotas a1 = MesDaEstacao(58300001, 1, 100), a2 = MesDaEstacao(58300001, 1, 100);  // identical
    TBCotas b1 = MesDaEstacao(58300001, 2, 100), b2 = MesDaEstacao(58300001, 2, 120);  // same key, other values
    TBCotas so = MesDaEstacao(58300001, 3, 100);                              // no twin
    TBCotas novo = MesDaEstacao(58300001, 3, 100);
    novo.Importado = AREA_NOVO;  // not permanent: no twin of the March record
    for (TBCotas *c : {&a1, &a2, &b1, &b2, &so, &novo})
        Salvar(*c);
    TChecagemRegistrosRepetidos f(*Banco(), acompanhamento);
    f.Estacao = 58300001;
    f.Executar();
    const QString jan = QStringLiteral("[") + a1.Descricao() + QStringLiteral("] repetido!");
    const QString fev = QStringLiteral("[") + b1.Descricao() + QStringLiteral("] repetido!");
    // Each twin is reported in its turn, so a pair gives its line twice, with the same text
    // because both must have the same Descricao. The March records add nothing, which makes 20 + 4
    // + 2 = 26 lines in all.
    QStringList esperado = Vazios({jan, jan, fev, fev});
    esperado << QStringLiteral("Fim da checagem.") << QString();
    EXPECT_EQ(acompanhamento.Linhas(), esperado) << acompanhamento.Linhas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChecagemRepetidos, FiltrosEstacoesEFalhas)
{
    // NULO_INT leaves a filter off. The station number is matched as digits inside the code:
    // 5830000 is in both codes, 2 is only in 58300002, and 58300000 is in neither.
    struct Caso {
        const char *nome;
        int bacia, subBacia, estacao;
        int estacoes;  // stations examined
    } casos[] = {
        {"todas", NULO_INT, NULO_INT, NULO_INT, 2},
        {"sub-bacia", NULO_INT, 51, NULO_INT, 1},
        {"bacia sem estacoes", 6, NULO_INT, NULO_INT, 0},
        {"codigo", NULO_INT, NULO_INT, 58300002, 1},
        {"codigo de outra", NULO_INT, NULO_INT, 58300000, 0},
        {"parte do codigo", NULO_INT, NULO_INT, 5830000, 2},  // "contains"
        {"fim do codigo", NULO_INT, NULO_INT, 2, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one acompanhamento, so lines left from the previous run would spoil the
        // counts below.
        acompanhamento.Reiniciar();
        TChecagemRegistrosRepetidos f(*Banco(), acompanhamento);
        f.Bacia = c.bacia;
        f.SubBacia = c.subBacia;
        f.Estacao = c.estacao;
        f.Executar();
        // No station has readings here, so each gives the 20 lines of Vazios, then come the
        // closing line and a blank: 42 lines for two stations, 2 for none.
        EXPECT_EQ(acompanhamento.Linhas().size(), c.estacoes * 20 + 2);
        EXPECT_EQ(acompanhamento.Linhas().filter(QStringLiteral("ERRO")).size(), 0)
            << acompanhamento.Linhas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(acompanhamento.Linhas().value(c.estacoes * 20), QStringLiteral("Fim da checagem."));
    }
    // The station search fails: its line, then the end.
    QSqlQuery q(Banco()->Conexao());
    // This has to come after the loop, whose cases need the station table. DROP TABLE has no IF
    // EXISTS, so the assertion also proves that the table was there.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP VIEW IF EXISTS vwEstacoes")) && q.exec(QStringLiteral("DROP TABLE Estacao")));
    acompanhamento.Reiniciar();
    TChecagemRegistrosRepetidos f(*Banco(), acompanhamento);
    f.Executar();
    // ASSERT ends the test on a wrong count, which keeps the indexing below in range.
    ASSERT_EQ(acompanhamento.Linhas().size(), 3);
    EXPECT_TRUE(acompanhamento.Linhas()[0].startsWith(QStringLiteral("ERRO: não foi possível ler as estações: ")));
    EXPECT_EQ(acompanhamento.Linhas()[1], QStringLiteral("Checagem abortada."));
    EXPECT_EQ(acompanhamento.Linhas()[2], QString());
}

TEST_F(ChecagemRepetidos, ParadaDuranteUmTipo)
{
    for (int m = 1; m <= 6; ++m) {
        TBCotas a = MesDaEstacao(58300001, m, 100), b = MesDaEstacao(58300001, m, 100);
        Salvar(a);
        Salvar(b);
    }
    // A connection without a context object calls the lambda directly in the emitting thread, so
    // the stop is requested before the emit returns, while the check is still inside Cotas.
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, [this](const QString &l) {
        if (l.endsWith(QStringLiteral("repetido!")))
            acompanhamento.PedirParada();
    });
    TChecagemRegistrosRepetidos f(*Banco(), acompanhamento);
    f.Estacao = 58300001;
    f.Executar();
    // Six months of twins could give twelve repeated lines, but only one has a place here. The
    // abort line follows it at once, without the blank line that ends a kind and without another
    // heading.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{QStringLiteral("Checando \"Cotas\"..."),
                                                    acompanhamento.Linhas().value(1), QStringLiteral("Checagem abortada."),
                                                    QString()}));
}

// The station code filter searches by "contains" on every server: the codes
// that hold its digits anywhere, and only their records.
class ChecagemRepetidosServidor : public ::testing::TestWithParam<TServidorTeste> {};

TEST_P(ChecagemRepetidosServidor, CodigoDaEstacaoPorContem)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    DefinirUsuarioResponsavel(10, QString());
    TDBanco &banco = t->Banco();
    // The lambda is called on the spot so that the list can be const. Its order matters further
    // down: entries 0 and 1 are the twins of 15830000, entries 2 and 3 those of 58400001.
    const QList<TBCotas> gemeos = [&] {
        QList<TBCotas> l;
        for (int codigo : {58300001, 58300002, 15830000, 58400001}) {
            TBEstacao e;
            e.Importado = AREA_PERMANENTE;
            e.Codigo = codigo;
            e.Nome = QStringLiteral("E%1").arg(codigo);
            banco.CriarArmazenador(tregEstacao)->Salvar(e);
        }
        // Twins at a station the filter finds and at one it does not.
        for (int codigo : {15830000, 58400001})
            for (int k = 0; k < 2; ++k) {
                TBCotas c = MesDaEstacao(codigo, 3, 100);
                banco.CriarArmazenador(tregCotas)->Salvar(c);
                l << c;
            }
        return l;
    }();
    // 5830000 is inside 58300001, 58300002 and 15830000, so three stations are examined; in the
    // last it starts at the second digit, which a search by prefix would miss. 8400 is only inside
    // 58400001, and 999 is in none.
    struct Caso {
        int estacao;
        int estacoes;  // stations examined
        int repetidos;
    } const casos[] = {{5830000, 3, 2}, {58300002, 1, 0}, {8400, 1, 2}, {999, 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estacao);
        TAcompanhamento acompanhamento;
        TChecagemRegistrosRepetidos f(banco, acompanhamento);
        f.Estacao = c.estacao;
        f.Executar();
        const QStringList linhas = acompanhamento.Linhas();
        EXPECT_TRUE(linhas.filter(QStringLiteral("ERRO")).isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
        // The Cotas heading comes once per station, so counting it counts the stations examined.
        EXPECT_EQ(linhas.filter(QStringLiteral("Checando \"Cotas\"...")).size(), c.estacoes);
        const QStringList repetidos = linhas.filter(QStringLiteral("] repetido!"));
        EXPECT_EQ(repetidos.size(), c.repetidos) << linhas.join(QLatin1Char('\n')).toStdString();
        const int dono = c.estacao == 8400 ? 1 : 0;  // the twins of 58400001, else those of 15830000
        for (const QString &r : repetidos)
            EXPECT_EQ(r, QStringLiteral("[") + gemeos[2 * dono].Descricao() + QStringLiteral("] repetido!"));
        EXPECT_EQ(linhas.value(linhas.size() - 2), QStringLiteral("Fim da checagem."));
    }
}

// googletest needs these names to be unique and made of letters, digits and underscores, so
// NomeServidor must return such a text.
INSTANTIATE_TEST_SUITE_P(Servidores, ChecagemRepetidosServidor,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

}  // namespace
