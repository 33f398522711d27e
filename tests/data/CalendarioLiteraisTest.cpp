// Every date of 1900-2100 as the date literal and the bound value of each
// database kind, compared with a plain arithmetic calendar; and the days whose
// local midnight does not exist (daylight saving began at midnight in the
// users' zone) saved, found and read back on SQLite and PostgreSQL.
#include "BancoTeste.h"
#include "common/CalendarioTeste.h"

#include "core/Datas.h"
#include "core/Excecoes.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// An unconnected database object with the conventions of its kind: they are
// set by the connection attempt, which fails here (no such file or source).
std::unique_ptr<TDBanco> BancoDoTipo(TTipoBanco tipo)
{
    auto b = std::make_unique<TDBanco>();
    b->TipoBanco = tipo;
    b->FonteDados = tipo == tbdArquivoAccess ? QStringLiteral("/nao/existe/tarvo-calendario.db")
                                             : QStringLiteral("tarvo_fonte_que_nao_existe");
    try {
        b->Conectar();
    } catch (const TExcecao &) {
    }
    return b;
}

struct CasoTipo {
    TTipoBanco tipo;
    const char *nome;
};

class LiteralDeData : public ::testing::TestWithParam<CasoTipo> {};

// The literal each kind writes for a date, by hand.
QString LiteralEsperado(TTipoBanco tipo, const TDiaCalendario &c)
{
    const QString d = Dd(c.dia), m = Dd(c.mes), a = Dd(c.ano, 4);
    switch (tipo) {
    case tbdArquivoAccess:
        return QLatin1Char('\'') + a + '-' + m + '-' + d + QStringLiteral(" 00:00:00'");
    case tbdOdbcAccess:
        return QLatin1Char('#') + m + '/' + d + '/' + a + '#';
    case tbdOdbcSqlServer:
        return QLatin1Char('\'') + m + '/' + d + '/' + a + '\'';
    default:
        return QLatin1Char('\'') + d + '/' + m + '/' + a + '\'';
    }
}

}  // namespace

TEST_P(LiteralDeData, EveryDateOf1900To2100)
{
    const TTipoBanco tipo = GetParam().tipo;
    auto banco = BancoDoTipo(tipo);
    ASSERT_FALSE(banco->Conectado());
    int erros = 0;
    QStringList primeiros;
    const auto anotar = [&](const TDiaCalendario &c, const QString &o, const QString &e) {
        if (++erros <= 20)
            primeiros << QStringLiteral("%1/%2/%3: got [%4] expected [%5]").arg(c.dia).arg(c.mes).arg(c.ano).arg(o, e);
    };
    for (const TDiaCalendario &c : Calendario(1900, 2100)) {
        const QString esperado = LiteralEsperado(tipo, c);
        // With a time of day the date literal still names the date alone.
        for (double n : {c.numero, c.numero + 0.75}) {
            const QString literal = banco->LiteralData(n);
            if (literal != esperado)
                anotar(c, literal, esperado);
        }
        TDConsultaSQL sel(*banco);
        sel.DefinirTabela(QStringLiteral("Cotas"));
        sel.AdicionarData(QStringLiteral("Data"), QStringLiteral(">="), true, 0, c.numero);
        const QString texto = sel.Texto();
        if (!texto.endsWith(QStringLiteral("(Data >= ") + esperado + QLatin1Char(')')))
            anotar(c, texto, esperado);

        // What executes binds the date: a text on SQLite, a date and time elsewhere.
        const QVariant v = ValorParametro(*banco, TTipoCampo::Data, c.numero);
        if (tipo == tbdArquivoAccess) {
            const QString e = Dd(c.ano, 4) + '-' + Dd(c.mes) + '-' + Dd(c.dia) + QStringLiteral(" 00:00:00");
            if (v.toString() != e)
                anotar(c, v.toString(), e);
        } else {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid() || dt.date() != QDate(c.ano, c.mes, c.dia) || dt.time() != QTime(0, 0))
                anotar(c, dt.toString(Qt::ISODate), QStringLiteral("a valid date-time at 00:00"));
        }
    }
    EXPECT_EQ(erros, 0) << primeiros.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, LiteralDeData,
                         ::testing::Values(CasoTipo{tbdArquivoAccess, "ArquivoAccess"},
                                           CasoTipo{tbdOdbcAccess, "OdbcAccess"},
                                           CasoTipo{tbdOdbcSqlServer, "OdbcSqlServer"},
                                           CasoTipo{tbdOdbcOracle, "OdbcOracle"}),
                         [](const auto &i) { return std::string(i.param.nome); });

namespace {

class DiasSemMeiaNoiteLocal : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoTeste::Criar(GetParam(), {QStringLiteral("CREATE TABLE Dia (Id INTEGER, Data TIMESTAMP)")}, motivo);
    }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

// Every day of 1900-2100 whose local midnight does not exist, and the day before.
std::vector<TDiaCalendario> DiasDeMudanca()
{
    std::vector<TDiaCalendario> r;
    const auto dias = Calendario(1900, 2100);
    for (size_t i = 1; i < dias.size(); ++i)
        if (!QDateTime(QDate(dias[i].ano, dias[i].mes, dias[i].dia), QTime(0, 0)).isValid()) {
            r.push_back(dias[i - 1]);
            r.push_back(dias[i]);
        }
    return r;
}

}  // namespace

TEST_P(DiasSemMeiaNoiteLocal, AreSavedFoundAndReadBackAsTheyWere)
{
    EXIGIR_BANCO(t, motivo);
    const auto dias = DiasDeMudanca();
    ASSERT_GT(dias.size(), 20u);
    TDBanco &b = t->Banco();
    TDConsulta q(b);
    b.IniciarTransacao();
    int id = 0;
    for (const TDiaCalendario &c : dias) {
        // Once as the builder's literal, once bound.
        TDInsercaoSQL ins(b);
        ins.DefinirTabela(QStringLiteral("Dia"));
        ins.AdicionarInteiro(QStringLiteral("Id"), ++id);
        ins.AdicionarData(QStringLiteral("Data"), c.numero);
        q.Executar(ins.Texto());
        q.Executar(QStringLiteral("INSERT INTO Dia (Id, Data) VALUES (?, ?)"),
                   {-id, ValorParametro(b, TTipoCampo::Data, c.numero)});
    }
    b.ConfirmarTransacao();

    id = 0;
    for (const TDiaCalendario &c : dias) {
        SCOPED_TRACE(testing::Message() << c.dia << "/" << c.mes << "/" << c.ano);
        ++id;
        TDConsultaSQL sel(b);
        sel.DefinirTabela(QStringLiteral("Dia"));
        sel.AdicionarCampo(QStringLiteral("Id"), QString(), QString(), true, 1);
        sel.AdicionarCampo(QStringLiteral("Data"), QString(), QString(), true, 0);
        sel.AdicionarData(QStringLiteral("Data"), QStringLiteral("="), false, 0, c.numero);
        q.Abrir(sel.Texto());
        ASSERT_EQ(q.NumRegistros(), 2) << c.dia << '/' << c.mes << '/' << c.ano << ": " << sel.Texto().toStdString();
        EXPECT_EQ(q.LerInteiro(QStringLiteral("Id")), -id);
        EXPECT_EQ(q.LerData(QStringLiteral("Data")), c.numero) << c.dia << '/' << c.mes << '/' << c.ano;
        q.Proximo();
        EXPECT_EQ(q.LerInteiro(QStringLiteral("Id")), id);
        EXPECT_EQ(q.LerData(QStringLiteral("Data")), c.numero) << c.dia << '/' << c.mes << '/' << c.ano;
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, DiasSemMeiaNoiteLocal,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });
