// Search criteria of the query designer give the same records on SQLite and on
// PostgreSQL: every condition the builder offers ("=", ">=", "<=", "contém",
// "vazio", "não vazio") on text, integer, code, real, single-precision real,
// coordinate, date and time items, from one table of cases run against the
// same rows on both back ends. Texts ignore letter case, accented letters
// included ("SÃO" finds "são"); accents themselves still count.
#include "BancoEsquemaTeste.h"

#include "common/CaminhosTeste.h"
#include "common/LocaleTeste.h"
#include "common/ServidorPsqlTeste.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/ItemConsulta.h"
#include "core/MetaDados.h"
#include "core/Usuario.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"  // with core/MetaDados.h: both column-type enums in one source
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"
#include "data/sqlite/FuncoesSQLite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace {

// Items of table Observador and of table Cotas (data dictionary).
constexpr int NOME = 20310;         // text
constexpr int NASCIMENTO = 20320;   // date
constexpr int INSTRUCAO = 20330;    // code of a value list
constexpr int ESTADO = 20420;       // integer
constexpr int LATITUDE = 20500;     // coordinate
constexpr int ALTITUDE = 20520;     // real
constexpr int HORA = 100020;        // time of day
constexpr int MAXIMA = 100050;      // single-precision real

constexpr double N = NULO_REAL;
constexpr int NI = NULO_INT;

struct TObservador {
    int id;
    const char *nome;
    const char *nascimento;
    int estado;
    double altitude;
    int instrucao;
    double latitude;
};

const TObservador OBSERVADORES[] = {
    {1, "Ponte Alta", "05/01/1980", 31, 2.0, 1, -10.5},
    {2, "PONTE NOVA", "15/10/1975", 35, 0.25, 2, -3.75},
    {3, "ponte velha", "31/12/2000", 310, 1234.5678, 3, N},
    {4, "São Tomé", "01/02/1990", 12, -3.5, NI, N},
    {5, "SÃO JOÃO", nullptr, 135, 100000, 4, N},
    {6, "são josé", nullptr, NI, 0.1, NI, N},
    {7, "Sao Paulo", nullptr, 0, 1e-05, NI, N},
    {8, "Água Branca", nullptr, NI, N, NI, N},
    {9, "ÁGUA FRIA", nullptr, NI, N, NI, N},
    {10, "Rio Claro", nullptr, NI, N, NI, N},
    {11, nullptr, nullptr, NI, N, NI, N},
};

struct TCota {
    int id;
    const char *hora;
    double maxima;
};

const TCota COTAS[] = {
    {1, "07:30", 1.1},
    {2, "17:05", 123456.7},
    {3, "00:00", 2},
    {4, nullptr, 1000000},
};

enum TCondicao { Igual, MaiorIgual, MenorIgual, Contem, Vazio, NaoVazio };

struct TCaso {
    int dado;
    TCondicao condicao;
    const char *valor;
    std::set<int> achados;
    const char *valor2 = nullptr;  // MenorIgual with a MaiorIgual in valor
};

const TCaso CASOS_CRITERIOS[] = {
    // Text: case ignored (accented letters too), accents kept.
    {NOME, Contem, "ponte", {1, 2, 3}},
    {NOME, Contem, "PONTE", {1, 2, 3}},
    {NOME, Contem, "são", {4, 5, 6}},
    {NOME, Contem, "SÃO J", {5, 6}},
    {NOME, Contem, "joão", {5}},
    {NOME, Contem, "TOMÉ", {4}},
    {NOME, Contem, "ÁGUA", {8, 9}},
    {NOME, Contem, "água fria", {9}},
    {NOME, Contem, "sao", {7}},
    {NOME, Contem, "o_", {}},        // "_" is itself, not any character
    {NOME, Igual, "são josé", {6}},
    {NOME, Igual, "SÃO JOSÉ", {6}},
    {NOME, Igual, "São João", {5}},
    {NOME, Igual, "sao jose", {}},
    {NOME, Igual, "ponte", {}},
    {NOME, Igual, "rio claro", {10}},
    {NOME, MaiorIgual, "PONTE A", {1, 2}, "ponte nz"},
    {NOME, MaiorIgual, "são", {4, 5, 6}, "SÃO Z"},
    // Ordered by the characters' numbers on both: "á" comes after "z".
    {NOME, MaiorIgual, "z", {8, 9}},
    {NOME, MenorIgual, "b", {}},
    {NOME, Vazio, nullptr, {11}},
    {NOME, NaoVazio, nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},

    // Integer: "contém" matches the digits.
    {ESTADO, Contem, "31", {1, 3}},
    {ESTADO, Contem, "3", {1, 2, 3, 5}},
    {ESTADO, Contem, "35", {2, 5}},
    {ESTADO, Contem, "0", {3, 7}},
    {ESTADO, Igual, "31", {1}},
    {ESTADO, MaiorIgual, "35", {2, 3, 5}},
    {ESTADO, MenorIgual, "12", {4, 7}},
    {ESTADO, Vazio, nullptr, {6, 8, 9, 10, 11}},

    // Code of a value list.
    {INSTRUCAO, Contem, "2", {2}},
    {INSTRUCAO, Igual, "3", {3}},
    {INSTRUCAO, MaiorIgual, "2", {2, 3}, "3"},
    {INSTRUCAO, NaoVazio, nullptr, {1, 2, 3, 5}},

    // Real: the shortest text of the value ("2", not "2.0"), "." as point.
    {ALTITUDE, Contem, "2", {1, 2, 3}},
    {ALTITUDE, Contem, "2.", {}},
    {ALTITUDE, Contem, ".5", {3, 4}},
    {ALTITUDE, Contem, "-", {4, 7}},
    {ALTITUDE, Contem, "e-05", {7}},
    {ALTITUDE, Contem, "100000", {5}},
    {ALTITUDE, Contem, "0.1", {6}},
    {ALTITUDE, Contem, "5678", {3}},
    {ALTITUDE, Igual, "0,25", {2}},
    {ALTITUDE, MaiorIgual, "1000", {3, 5}},
    {ALTITUDE, MenorIgual, "0,1", {4, 6, 7}},

    // Coordinate (decimal degrees).
    {LATITUDE, Contem, "10.5", {1}},
    {LATITUDE, Contem, "-3.75", {2}},
    {LATITUDE, MenorIgual, "-05:00:00", {1}},

    // Date: as shown, "dd/mm/yyyy".
    {NASCIMENTO, Contem, "1980", {1}},
    {NASCIMENTO, Contem, "/01/", {1}},
    {NASCIMENTO, Contem, "01/", {1, 4}},
    {NASCIMENTO, Contem, "19", {1, 2, 4}},
    {NASCIMENTO, Contem, "15/10/1975", {2}},
    {NASCIMENTO, Contem, "1975-", {}},
    {NASCIMENTO, Igual, "31/12/2000", {3}},
    {NASCIMENTO, MaiorIgual, "01/01/1980", {1, 4}, "31/12/1990"},
    {NASCIMENTO, Vazio, nullptr, {5, 6, 7, 8, 9, 10, 11}},
};

const TCaso CASOS_COTAS[] = {
    // Time of day: as shown, "hh:nn".
    {HORA, Contem, "07:3", {1}},
    {HORA, Contem, "17", {2}},
    {HORA, Contem, "00:00", {3}},
    {HORA, Contem, ":05", {2}},
    {HORA, Contem, "1900", {}},
    {HORA, Igual, "17:05", {2}},
    {HORA, MaiorIgual, "07:00", {1, 2}},
    {HORA, Vazio, nullptr, {4}},

    // Single precision: the short digits it was stored with, never the
    // exponent form the server writes for large single values.
    {MAXIMA, Contem, "1.1", {1}},
    {MAXIMA, Contem, "56.7", {2}},
    {MAXIMA, Contem, "1000000", {4}},
    {MAXIMA, Contem, "e", {}},
    {MAXIMA, Contem, "2", {2, 3}},
    {MAXIMA, Contem, "0000", {4}},
    {MAXIMA, Igual, "1,1", {1}},
    {MAXIMA, MaiorIgual, "2", {2, 3, 4}},
};

std::string Descrever(const TCaso &c)
{
    static const char *nomes[] = {"=", ">=", "<=", "contém", "vazio", "não vazio"};
    std::string r = std::to_string(c.dado) + " " + nomes[c.condicao];
    if (c.valor)
        r += std::string(" '") + c.valor + "'";
    if (c.valor2)
        r += std::string(" <= '") + c.valor2 + "'";
    return r;
}

TBItemConsulta ItemDoCaso(const TCaso &c)
{
    TBItemConsulta item;
    item.DadoID = c.dado;
    const QString valor = QString::fromUtf8(c.valor);
    switch (c.condicao) {
    case Igual: item.Igual = valor; break;
    case MaiorIgual: item.MaiorIgual = valor; break;
    case MenorIgual: item.MenorIgual = valor; break;
    case Contem: item.Contem = valor; break;
    case Vazio: item.Vazio = true; break;
    case NaoVazio: item.NaoVazio = true; break;
    }
    if (c.valor2)
        item.MenorIgual = QString::fromUtf8(c.valor2);
    return item;
}

// The rows of the cases, in tables Observador and Cotas of banco.
void PreencherCriterios(TDBanco &banco)
{
    TDConsulta consulta(banco);
    for (const TObservador &o : OBSERVADORES) {
        TDInsercaoSQL sql(banco);
        sql.DefinirTabela(QStringLiteral("Observador"));
        sql.AdicionarFloat(QStringLiteral("RegistroID"), o.id);
        sql.AdicionarInteiro(QStringLiteral("Removido"), 0);
        sql.AdicionarTexto(QStringLiteral("Nome"), QString::fromUtf8(o.nome));
        sql.AdicionarData(QStringLiteral("dtnascimento"),
                          o.nascimento ? ConverterData(QString::fromLatin1(o.nascimento)) : N);
        sql.AdicionarInteiro(QStringLiteral("estadocodigo"), o.estado);
        sql.AdicionarFloat(QStringLiteral("Altitude"), o.altitude);
        sql.AdicionarInteiro(QStringLiteral("instrucaoCodigo"), o.instrucao);
        sql.AdicionarCoordenada(QStringLiteral("Latitude"), o.latitude);
        consulta.Executar(sql.Parametros());
    }
    for (const TCota &c : COTAS) {
        TDInsercaoSQL sql(banco);
        sql.DefinirTabela(QStringLiteral("Cotas"));
        sql.AdicionarFloat(QStringLiteral("RegistroID"), c.id);
        sql.AdicionarInteiro(QStringLiteral("EstacaoCodigo"), 12345678);
        sql.AdicionarInteiro(QStringLiteral("NivelConsistencia"), 1);
        sql.AdicionarData(QStringLiteral("Data"), ConverterData(QStringLiteral("01/03/2020")));
        sql.AdicionarHora(QStringLiteral("Hora"), c.hora ? ConverterHora(QString::fromLatin1(c.hora)) : N);
        sql.AdicionarFloat(QStringLiteral("Maxima"), ArredondarSimples(c.maxima));
        consulta.Executar(sql.Parametros());
    }
}

// The identifiers of the rows of the table that the criterion finds.
std::set<int> Achados(TDBanco &banco, const QString &tabela, const TBItemConsulta &item)
{
    TDConsultaSQL sql(banco);
    sql.DefinirTabela(tabela);
    sql.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true);
    sql.AdicionarCriterio(item);
    TDConsulta consulta(banco);
    consulta.Abrir(sql.Parametros());
    std::set<int> r;
    for (; !consulta.FimDeDados(); consulta.Proximo())
        r.insert(int(consulta.LerFloat(QStringLiteral("RegistroID"))));
    return r;
}

// Every case of the table on banco, each failure named.
void ConferirCasos(TDBanco &banco)
{
    const auto conferir = [&](const QString &tabela, const TCaso &c) {
        std::set<int> achados;
        try {
            achados = Achados(banco, tabela, ItemDoCaso(c));
        } catch (const TExcecao &e) {
            ADD_FAILURE() << Descrever(c) << ": " << e.Mensagem().toStdString();
            return;
        }
        EXPECT_EQ(achados, c.achados) << Descrever(c);
    };
    for (const TCaso &c : CASOS_CRITERIOS)
        conferir(QStringLiteral("Observador"), c);
    for (const TCaso &c : CASOS_COTAS)
        conferir(QStringLiteral("Cotas"), c);
}

class CriteriosServidor : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        if (t)
            PreencherCriterios(t->Banco());
    }

    TLocaleGuardado locale;
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

TEST_P(CriteriosServidor, EveryConditionOnEveryItemTypeFindsTheSameRows)
{
    EXIGIR_BANCO(t, motivo);
    ConferirCasos(t->Banco());
}

// Criteria of several items are joined: a text "contains" with a number
// "contains" and a date range.
TEST_P(CriteriosServidor, CriteriaOfSeveralItemsAreAllApplied)
{
    EXIGIR_BANCO(t, motivo);
    TDConsultaSQL sql(t->Banco());
    sql.DefinirTabela(QStringLiteral("Observador"));
    sql.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true, 1);
    TBItemConsulta nome;
    nome.DadoID = NOME;
    nome.Mostrar = true;
    nome.Contem = QStringLiteral("PONTE");
    TBItemConsulta estado;
    estado.DadoID = ESTADO;
    estado.Mostrar = true;
    estado.Contem = QStringLiteral("3");
    TBItemConsulta nascimento;
    nascimento.DadoID = NASCIMENTO;
    nascimento.MaiorIgual = QStringLiteral("01/01/1976");
    for (const TBItemConsulta &i : {nome, estado, nascimento})
        sql.AdicionarCriterio(i);
    // The number's column is shown as it is, not as the text it is searched by.
    EXPECT_TRUE(sql.ColunasSelecao == (QStringList{QStringLiteral("RegistroID"), QStringLiteral("Nome"),
                                                   QStringLiteral("estadocodigo")}))
        << sql.ColunasSelecao.join(QLatin1Char(',')).toStdString();
    TDConsulta consulta(t->Banco());
    consulta.Abrir(sql.Parametros());
    QStringList achados;
    for (; !consulta.FimDeDados(); consulta.Proximo())
        achados << consulta.LerTexto(QStringLiteral("Nome")) + QLatin1Char('/')
                       + QString::number(consulta.LerInteiro(QStringLiteral("estadocodigo")));
    EXPECT_EQ(achados, (QStringList{QStringLiteral("Ponte Alta/31"), QStringLiteral("ponte velha/310")}));
}

// Account names with accented capitals log in and are unique without regard
// to case on both back ends.
TEST_P(CriteriosServidor, AccentedAccountNamesIgnoreCase)
{
    EXIGIR_BANCO(t, motivo);
    DefinirUsuarioResponsavel(10, QString());
    auto usuarios = t->Banco().CriarArmazenadorUsuario();
    usuarios->CriarPrimeiroAdministrador(QStringLiteral("José"), QStringLiteral("Segredo-1"));
    struct Login {
        const char *conta;
        bool entra;
    } const logins[] = {{"José", true}, {"JOSÉ", true}, {"josé", true}, {"jose", false}, {"JOSE", false}};
    for (const Login &l : logins) {
        auto u = usuarios->Autenticar(QString::fromUtf8(l.conta), QStringLiteral("Segredo-1"));
        EXPECT_EQ(bool(u), l.entra) << l.conta;
    }
    TBUsuario outro;
    outro.TipoUsuario = NIVEL_USUARIO_TECNICO;
    outro.Conta = QStringLiteral("JOSÉ");
    EXPECT_THROW(usuarios->Salvar(outro, QStringLiteral("x")), EDContaUsuarioDuplicada);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, CriteriosServidor,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

// A server whose texts sort by a language's rules ("á" beside "a") still
// answers ordering bounds as SQLite does, by the characters' numbers.
TEST(CriteriosServidorColacao, OrderingBoundsIgnoreTheServersCollation)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::PostgreSQL, motivo);
    EXIGIR_BANCO(t, motivo);
    ASSERT_GT(t->Valor(QStringLiteral("SELECT COUNT(*) FROM pg_collation WHERE collname = 'pt-BR-x-icu'")).toInt(), 0)
        << "the server has no ICU collation";
    t->Executar(QStringLiteral("CREATE TABLE NomesIdioma (RegistroID double precision, "
                               "Nome varchar(50) COLLATE \"pt-BR-x-icu\")"));
    const char *nomes[] = {"Água", "avião", "Bela", "zebra", "Ábaco"};
    int id = 0;
    for (const char *n : nomes) {
        TDInsercaoSQL sql(t->Banco());
        sql.DefinirTabela(QStringLiteral("NomesIdioma"));
        sql.AdicionarFloat(QStringLiteral("RegistroID"), ++id);
        sql.AdicionarTexto(QStringLiteral("Nome"), QString::fromUtf8(n));
        TDConsulta(t->Banco()).Executar(sql.Parametros());
    }
    struct Caso {
        TCondicao condicao;
        const char *valor;
        std::set<int> achados;
    } const casos[] = {
        {MenorIgual, "b", {2}},          // "avião"; the names with "á" come after "z"
        {MaiorIgual, "z", {1, 4, 5}},
        {MaiorIgual, "B", {1, 3, 4, 5}},
    };
    for (const Caso &c : casos) {
        TCaso caso{NOME, c.condicao, c.valor, c.achados};
        TDConsultaSQL sql(t->Banco());
        sql.DefinirTabela(QStringLiteral("NomesIdioma"));
        sql.AdicionarCampo(QStringLiteral("RegistroID"), QString(), QString(), true);
        sql.AdicionarCriterio(ItemDoCaso(caso));
        TDConsulta consulta(t->Banco());
        consulta.Abrir(sql.Parametros());
        std::set<int> achados;
        for (; !consulta.FimDeDados(); consulta.Proximo())
            achados.insert(int(consulta.LerFloat(QStringLiteral("RegistroID"))));
        EXPECT_EQ(achados, c.achados) << Descrever(caso);
    }
}

// ---- The SQLite functions on their own --------------------------------------------

TEST(FuncoesSQLite, NumbersAreWrittenAsTheServerWritesADouble)
{
    // The texts PostgreSQL gives for these doubles.
    const std::pair<double, const char *> casos[] = {
        {2, "2"},          {-3.5, "-3.5"},          {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},         {100000, "100000"},
        {1e-4, "0.0001"},  {1e-5, "1e-05"},         {1.5e-5, "1.5e-05"},
        {123456789012345, "123456789012345"},        {1e15, "1e+15"},
        {1234567890123456, "1.234567890123456e+15"}, {1e21, "1e+21"},
        {1234.5678, "1234.5678"},                    {0, "0"},
    };
    for (const auto &[valor, texto] : casos)
        EXPECT_EQ(TextoNumeroServidor(valor), QString::fromLatin1(texto)) << texto;
}

TEST(FuncoesSQLite, LikeIgnoresTheCaseOfEveryLetter)
{
    struct Caso {
        const char *padrao, *texto;
        char escape;
        bool combina;
    } const casos[] = {
        {"%são%", "SÃO JOÃO", 0, true},
        {"%ÁGUA%", "água fria", 0, true},
        {"%sao%", "São", 0, false},
        {"s_o", "SÃO", 0, true},        // one character, whatever its size in bytes
        {"s__o", "SÃO", 0, false},
        {"%", "", 0, true},
        {"_", "", 0, false},
        {"a%b%c", "AxxBxxC", 0, true},
        {"a%b%c", "AxxBxx", 0, false},
        {"%!%%", "50%", '!', true},
        {"%!%%", "50", '!', false},
        {"%!_%", "a_b", '!', true},
        {"%!_%", "ab", '!', false},
        {"%!!%", "a!b", '!', true},
        {"%x%y", "xxy", 0, true},       // going back to the last "%"
        {"%\xF0\x9F\x98\x80_", "a\xF0\x9F\x98\x80z", 0, true},  // a character beyond 16 bits
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CombinaLike(QString::fromUtf8(c.padrao), QString::fromUtf8(c.texto),
                              c.escape ? QChar(QLatin1Char(c.escape)) : QChar()),
                  c.combina)
            << c.padrao << " / " << c.texto;
    EXPECT_EQ(MinusculasUnicode(QStringLiteral("SÃO JOÃO ÉÇÜ ß Ω")), QStringLiteral("são joão éçü ß ω"));
}

// The functions run on the program's SQLite connections: lower() and LIKE
// of SQLite itself would fold A to Z only.
TEST(FuncoesSQLite, TheConnectionsOfTheProgramHaveThem)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(t) << motivo.toStdString();
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT lower('SÃO João')")).toString(), QStringLiteral("são joão"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT 'ÁGUA' LIKE '%água%'")).toInt(), 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT 'a%' LIKE 'A!%' ESCAPE '!'")).toInt(), 1);
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT Null LIKE 'x'")).isNull());
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT TEXTO_NUMERO(2.0) || '|' || TEXTO_NUMERO(31) || '|' || "
                                      "TEXTO_NUMERO(0.25)")).toString(),
              QStringLiteral("2|31|0.25"));
    // Row after row in one statement: each value written on its own (a long
    // value before must leave nothing that changes the next one's form).
    t->Executar(QStringLiteral("CREATE TABLE Numeros (n INTEGER, v FLOAT)"));
    t->Executar(QStringLiteral("INSERT INTO Numeros VALUES (1, 1234567.891), (2, 125.25), (3, 0.00012), (4, 1e-05), "
                               "(5, 125), (6, 1e15)"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT group_concat(TEXTO_NUMERO(v), '|') FROM "
                                      "(SELECT v FROM Numeros ORDER BY n)")).toString(),
              QStringLiteral("1234567.891|125.25|0.00012|1e-05|125|1e+15"));
    // A second connection (a worker's) has them too.
    auto outra = t->NovaConexao();
    TDConsulta consulta(*outra);
    consulta.Abrir(QStringLiteral("SELECT lower('ÉÇ') AS x"));
    EXPECT_EQ(consulta.LerTexto(QStringLiteral("x")), QStringLiteral("éç"));
}


// The options of the preparation script's CREATE DATABASE (the README's way
// of creating the team's database): the first (ICU locale pt-BR), or the
// second, its fallback on a server without ICU (C.UTF-8).
QString OpcoesDoScript(int qual)
{
    QFile f(CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/tools/tarvo-servidor-postgresql.sh")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression criar(QStringLiteral("CREATE DATABASE :\"banco\" OWNER :\"dono\" ([^;]*);"));
    QRegularExpressionMatchIterator i = criar.globalMatch(QString::fromUtf8(f.readAll()));
    for (int n = 0; i.hasNext(); ++n) {
        const QRegularExpressionMatch m = i.next();
        if (n == qual)
            return m.captured(1);
    }
    return QString();
}

// A database of the suite's server, made as the case says.
struct TBancoCriado {
    const char *nome;
    // The options of CREATE DATABASE; empty: those of the preparation
    // script's statement number `doScript`.
    const char *opcoes;
    int doScript;
    // The catalogue's collations that could fold letters are dropped first.
    bool semColacoes;
    // What the connection makes of it: the server folds every letter (false),
    // or the program folds them itself (true), through a collation of the
    // database or, with none, by translating the letters.
    bool dobrado;
};

const TBancoCriado BANCOS_CRIADOS[] = {
    {"CtypeC", "ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0", 0, false, true},
    {"CtypeCSemColacoes", "ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0", 0, true, true},
    {"ComoOReadmeIcu", "", 0, false, false},
    {"ComoOReadmeSemIcu", "", 1, false, false},
};

// On a database created with LC_CTYPE "C", whose lower() and ILIKE fold ASCII
// letters only, the connection finds it out, says so once, and folds the
// letters itself (with a collation of the database that folds them, or
// without any by translating them); on the database the README's script
// creates (ICU pt-BR, or C.UTF-8 where the server has no ICU) the server
// folds them. Either way every case of the table gives SQLite's answer and
// accented account names still ignore case.
class CriteriosServidorBancoCriado : public ::testing::TestWithParam<TBancoCriado> {
protected:
    void SetUp() override
    {
        TARVO_EXIGIR_PSQL(m_psql);
        const TBancoCriado &caso = GetParam();
        const QString opcoes = *caso.opcoes ? QString::fromUtf8(caso.opcoes) : OpcoesDoScript(caso.doScript);
        ASSERT_FALSE(opcoes.isEmpty()) << "no CREATE DATABASE number " << caso.doScript << " in the script";
        const QString sufixo = QString::number(QRandomGenerator::global()->generate() & 0xffffff);
        m_nome = QStringLiteral("tarvo_criado_") + sufixo;
        m_dsn = QStringLiteral("TarvoCriado") + sufixo;
        m_criado = true;
        ASSERT_TRUE(Psql(QStringLiteral("postgres"),
                         {QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1 %2").arg(m_nome, opcoes)}));
        ASSERT_TRUE(Psql(m_nome, {QStringLiteral("-f"),
                                  CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/resources/embutidos/esquema/tarvo-postgresql.sql"))}));
        if (caso.semColacoes) {
            ASSERT_TRUE(Psql(m_nome, {QStringLiteral("-c"), QStringLiteral(R"(DO $$
DECLARE c record;
BEGIN
  FOR c IN SELECT n.nspname, l.collname FROM pg_collation l JOIN pg_namespace n ON n.oid = l.collnamespace
           WHERE l.collname IN ('und-x-icu', 'pt-BR-x-icu', 'C.utf8', 'C.UTF-8', 'pt_BR.utf8') LOOP
    EXECUTE format('DROP COLLATION %I.%I', c.nspname, c.collname);
  END LOOP;
END $$)")}));
        }
        ASSERT_TRUE(m_pasta.isValid());
        const QString ini = m_pasta.filePath(QStringLiteral("odbc.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[%1]\nDriver = PostgreSQL Unicode\nServername = %2\nPort = %3\nDatabase = %4\n")
                    .arg(m_dsn, qEnvironmentVariable("TARVO_PG_DIR"), qEnvironmentVariable("TARVO_PG_PORT"), m_nome)
                    .toUtf8());
        f.close();
        m_odbcAnterior = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(ini));
        m_banco.TipoBanco = tbdOdbcSqlServer;
        m_banco.FonteDados = m_dsn;
        m_banco.Conta = qEnvironmentVariable("TARVO_PG_USER");
        m_banco.Senha = qEnvironmentVariable("TARVO_PG_PASSWORD");
        ASSERT_NO_THROW(m_banco.Conectar());
    }
    void TearDown() override
    {
        m_banco.Desconectar();
        if (!m_odbcAnterior.isNull())
            qputenv("ODBCINI", m_odbcAnterior);
        if (m_criado)
            Psql(QStringLiteral("postgres"),
                 {QStringLiteral("-c"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome)});
    }
    bool Psql(const QString &banco, const QStringList &argumentos)
    {
        QProcess p;
        p.setProcessEnvironment(AmbienteServidorTeste());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(m_psql, QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), banco}
                            + argumentos);
        const bool terminou = p.waitForFinished(-1);
        const bool ok = terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            ADD_FAILURE() << "psql: " << p.readAll().toStdString();
        return ok;
    }

    TLocaleGuardado locale;
    QString m_psql, m_nome, m_dsn;
    QByteArray m_odbcAnterior;
    bool m_criado = false;
    QTemporaryDir m_pasta;
    TDBanco m_banco;
};

TEST_P(CriteriosServidorBancoCriado, EveryCaseGivesSQLitesAnswer)
{
    const TBancoCriado &caso = GetParam();
    {
        // Whether the server itself folds accented capitals here.
        TDConsulta q(m_banco);
        q.Abrir(QStringLiteral("SELECT lower('SÃO') AS x"));
        ASSERT_EQ(q.LerTexto(QStringLiteral("x")), caso.dobrado ? QStringLiteral("sÃo") : QStringLiteral("são"));
    }
    const auto *dobrado = dynamic_cast<const TDDialetoPostgreSQLDobrado *>(&m_banco.Dialeto());
    ASSERT_TRUE(m_banco.Driver());
    if (caso.dobrado) {
        ASSERT_NE(dobrado, nullptr);
        EXPECT_EQ(dobrado->Colacao().isEmpty(), caso.semColacoes) << qPrintable(dobrado->Colacao());
        EXPECT_TRUE(m_banco.Driver()->AvisoConexao().contains(m_dsn)) << qPrintable(m_banco.Driver()->AvisoConexao());
    } else {
        EXPECT_EQ(dobrado, nullptr);
        EXPECT_TRUE(m_banco.Driver()->AvisoConexao().isEmpty()) << qPrintable(m_banco.Driver()->AvisoConexao());
    }
    PreencherCriterios(m_banco);
    ConferirCasos(m_banco);

    DefinirUsuarioResponsavel(10, QString());
    auto usuarios = m_banco.CriarArmazenadorUsuario();
    usuarios->CriarPrimeiroAdministrador(QStringLiteral("João"), QStringLiteral("Segredo-1"));
    for (const char *conta : {"João", "JOÃO", "joão"})
        EXPECT_TRUE(usuarios->Autenticar(QString::fromUtf8(conta), QStringLiteral("Segredo-1"))) << conta;
    EXPECT_FALSE(usuarios->Autenticar(QStringLiteral("JOAO"), QStringLiteral("Segredo-1")));
}

INSTANTIATE_TEST_SUITE_P(Bancos, CriteriosServidorBancoCriado, ::testing::ValuesIn(BANCOS_CRIADOS),
                         [](const ::testing::TestParamInfo<TBancoCriado> &i) { return std::string(i.param.nome); });

} // namespace
