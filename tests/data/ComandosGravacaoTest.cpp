// Row writes of the column map by a writer made afresh for each file (as a
// converter makes its storage objects): the statement text made once per
// table, map and kind of write is written out again when the map's column
// names change, and never serves another kind of write.

#include "common/ConexaoArquivoTeste.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

class TBGravacaoTeste : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregChuvas; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
    double Valor = NULO_REAL;
};

TEST(ComandosGravacao, TextoGuardadoSegueOsNomesDoMapaEOTipoDeGravacao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = NovoArquivoEsquema(pasta, QStringLiteral("gravacao.db"));
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivo;
    banco.Conectar();
    TDConsulta(banco).Executar(QStringLiteral("CREATE TABLE TesteGravacao (RegistroID REAL, A REAL, B REAL)"));

    TMapaColunas mapa;
    mapa.Real<TBGravacaoTeste>(QStringLiteral("A"), &TBGravacaoTeste::Valor, TTipoCampo::Real);
    struct Passo {
        const char *coluna;  // the map's column name for this write ("" keeps it)
        bool novo;
        double id, valor;
    } passos[] = {
        {"", true, 1, 10},
        {"", true, 2, 20},
        // Renamed in place: the same map object, the same address.
        {"B", true, 3, 30},
        // Back to a name of equal text held in another string.
        {"A", true, 4, 40},
        // The same table and map, another kind of write.
        {"", false, 1, 11},
    };
    for (const Passo &p : passos) {
        if (*p.coluna)
            mapa.Campos[0].Nome = QString::fromLatin1(p.coluna);
        TBGravacaoTeste r;
        r.RegistroID = p.id;
        r.Valor = p.valor;
        TComandosGravacao gravacao;
        EXPECT_EQ(gravacao.Gravar(banco, QStringLiteral("TesteGravacao"), mapa, r, p.novo, true, false), 1) << p.id;
    }

    TDConsulta c(banco);
    c.Abrir(QStringLiteral("SELECT RegistroID, A, B FROM TesteGravacao WHERE RegistroID > ? ORDER BY RegistroID"), {0});
    const struct {
        double id, a, b;
    } esperadas[] = {{1, 11, NULO_REAL}, {2, 20, NULO_REAL}, {3, NULO_REAL, 30}, {4, 40, NULO_REAL}};
    for (const auto &e : esperadas) {
        ASSERT_FALSE(c.FimDeDados()) << e.id;
        EXPECT_EQ(c.LerFloat(QStringLiteral("RegistroID")), e.id);
        EXPECT_EQ(c.LerFloat(QStringLiteral("A")), e.a) << e.id;
        EXPECT_EQ(c.LerFloat(QStringLiteral("B")), e.b) << e.id;
        c.Proximo();
    }
    EXPECT_TRUE(c.FimDeDados());
}

TEST(ComandosGravacao, ComoOMapaSeGravaServeATodoGravadorDeleENaoASuaCopia)
{
    // Each write by a writer of its own, as the storage objects of one file
    // after another: what is worked out from the map at its first row serves
    // its later writers, and a copy of it whose column became an integer
    // column is written as its own columns say.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = NovoArquivoEsquema(pasta, QStringLiteral("copia.db"));
    banco.Conectar();
    TDConsulta(banco).Executar(QStringLiteral("CREATE TABLE TesteGravacao (RegistroID REAL, A REAL, B REAL)"));
    TMapaColunas mapa;
    mapa.Real<TBGravacaoTeste>(QStringLiteral("A"), &TBGravacaoTeste::Valor, TTipoCampo::Real);
    TMapaColunas inteira = mapa;
    const struct {
        const TMapaColunas *mapa;
        double id, valor, gravado;
    } casos[] = {{&mapa, 1, 1.5, 1.5}, {&inteira, 2, 2.5, 2}, {&mapa, 3, 3.5, 3.5}, {&inteira, 4, 4.5, 4}};
    for (const auto &c : casos) {
        if (c.mapa == &inteira && inteira.Campos.at(0).Tipo != TTipoCampo::Inteiro) {
            // Changed before its first row (a write of the original came first).
            inteira.Campos[0].Tipo = TTipoCampo::Inteiro;
        }
        TBGravacaoTeste r;
        r.RegistroID = c.id;
        r.Valor = c.valor;
        TComandosGravacao gravacao;
        ASSERT_EQ(gravacao.Gravar(banco, QStringLiteral("TesteGravacao"), *c.mapa, r, true, true, false), 1) << c.id;
    }
    for (const auto &c : casos) {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT A FROM TesteGravacao WHERE RegistroID = ?"), {c.id});
        ASSERT_FALSE(q.FimDeDados()) << c.id;
        EXPECT_EQ(q.LerFloat(QStringLiteral("A")), c.gravado) << c.id;
    }
}

// The values of a day: a distinct value and status per day, some days null.
TBCotas CotasDistintas()
{
    TBCotas r;
    for (int d = 1; d <= 31; ++d) {
        if (d % 7 == 0)
            continue;
        r.SetCota(d, 100 + d * 0.5);
        r.SetCotaStatus(d, d % 3 + 1);
    }
    return r;
}

TEST(ComandosGravacao, LeituraNaSequenciaDaOMesmoValorQueOLeitorDaColuna)
{
    // The run of value and status columns is written through its plain
    // getters: each must read the very column (day and kind) its name says.
    TMapaColunas mapa;
    mapa.Valores<TBCotas, &TBCotas::GetCota, &TBCotas::SetCota, &TBCotas::GetCotaStatus, &TBCotas::SetCotaStatus>(
        "Cota", 1, 31, 0, CAMPO_COMPARADO);
    ASSERT_EQ(mapa.Campos.size(), 62);
    const TBCotas r = CotasDistintas();
    for (const TCampoMapa &c : mapa.Campos) {
        ASSERT_NE(c.LerNaSequencia, nullptr) << c.Nome.toStdString();
        const double numero = c.Numero(r);
        const double lido = c.Ler(r);
        EXPECT_EQ(std::memcmp(&numero, &lido, sizeof numero), 0) << c.Nome.toStdString();
    }
    // Day 3's value is 101.5, its status 1; day 7 is null.
    EXPECT_EQ(mapa.Campos.at(4).Ler(r), 101.5);
    EXPECT_EQ(mapa.Campos.at(5).Ler(r), 1.0);
    EXPECT_TRUE(EhNulo(mapa.Campos.at(12).Ler(r)));
}

TEST(ComandosGravacao, TrechoLidoDeUmaVezDaOsNumerosDeCadaColuna)
{
    // A write of many rows reads a run of day columns with one call: the
    // numbers it gives are those each column's getter gives, in column order,
    // and only the run's first column carries the reader.
    TMapaColunas mapa;
    mapa.Medicao();
    const qsizetype inicio = mapa.Campos.size();
    mapa.Valores<TBCotas, &TBCotas::GetCota, &TBCotas::SetCota, &TBCotas::GetCotaStatus, &TBCotas::SetCotaStatus>(
        "Cota", 1, 31, 0, CAMPO_COMPARADO);
    const TCampoMapa &primeira = mapa.Campos.at(inicio);
    ASSERT_NE(primeira.LerTrecho, nullptr);
    ASSERT_EQ(primeira.ColunasTrecho, 62);
    for (qsizetype i = 0; i < mapa.Campos.size(); ++i) {
        if (i != inicio) {
            EXPECT_EQ(mapa.Campos.at(i).LerTrecho, nullptr) << mapa.Campos.at(i).Nome.toStdString();
        }
    }
    const TBCotas r = CotasDistintas();
    double numeros[62];
    primeira.LerTrecho(r, primeira.IndiceSequencia, primeira.ColunasTrecho, numeros);
    for (int j = 0; j < 62; ++j) {
        const double lido = mapa.Campos.at(inicio + j).Ler(r);
        EXPECT_EQ(std::memcmp(&numeros[j], &lido, sizeof lido), 0) << mapa.Campos.at(inicio + j).Nome.toStdString();
    }
}

TEST(ComandosGravacao, ColunasDeUmTrechoFicamNasColunasDeSeusNomes)
{
    // Rows written through a map whose run is as Valores made it, and
    // through one whose run columns were put in another order afterwards:
    // each value lands in the column its name says.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = NovoArquivoEsquema(pasta, QStringLiteral("t.db"));
    banco.Conectar();
    TDConsulta(banco).Executar(QStringLiteral("CREATE TABLE TesteTrecho (RegistroID REAL, Cota01 REAL, Cota01Status "
                                              "INTEGER, Cota02 REAL, Cota02Status INTEGER, Cota03 REAL, "
                                              "Cota03Status INTEGER)"));
    const auto mapaDias = [] {
        TMapaColunas m;
        m.Valores<TBCotas, &TBCotas::GetCota, &TBCotas::SetCota, &TBCotas::GetCotaStatus, &TBCotas::SetCotaStatus>(
            "Cota", 1, 3, 0, CAMPO_COMPARADO);
        return m;
    };
    TMapaColunas comoFeito = mapaDias();
    TMapaColunas trocado = mapaDias();
    trocado.Campos.swapItemsAt(2, 4);  // Cota01 still first, then Cota01Status, Cota03, Cota02Status
    trocado.Campos.swapItemsAt(1, 5);  // Cota03Status second, Cota01Status last
    TBCotas r;
    for (int d = 1; d <= 3; ++d) {
        r.SetCota(d, 100 + d * 0.5);
        r.SetCotaStatus(d, d + 4);
    }
    const struct {
        const TMapaColunas *mapa;
        double id;
    } casos[] = {{&comoFeito, 1}, {&trocado, 2}};
    for (const auto &c : casos) {
        TComandosGravacao gravacao;
        const TLoteGravacao lote(banco);
        for (int vez = 0; vez < 2; ++vez) {
            r.RegistroID = c.id + 10 * vez;
            ASSERT_EQ(gravacao.Gravar(banco, QStringLiteral("TesteTrecho"), *c.mapa, r, true, true, false), 1);
        }
    }
    for (const double id : {1.0, 11.0, 2.0, 12.0}) {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT * FROM TesteTrecho WHERE RegistroID = ?"), {id});
        ASSERT_FALSE(q.FimDeDados()) << id;
        for (int d = 1; d <= 3; ++d) {
            const QString dia = QStringLiteral("Cota%1").arg(d, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(q.LerFloat(dia), 100 + d * 0.5) << id << " " << d;
            EXPECT_EQ(q.LerInteiro(dia + QStringLiteral("Status")), d + 4) << id << " " << d;
        }
    }
}

// Two files with the test table, each on a connection of its own.
struct TDoisArquivos {
    QTemporaryDir pasta;
    TDBanco a, b;
    TDoisArquivos()
    {
        for (TDBanco *banco : {&a, &b}) {
            banco->TipoBanco = tbdArquivoAccess;
            banco->FonteDados = NovoArquivoEsquema(pasta, banco == &a ? QStringLiteral("a.db") : QStringLiteral("b.db"));
            banco->Conectar();
            TDConsulta(*banco).Executar(QStringLiteral("CREATE TABLE TesteGravacao (RegistroID REAL, A REAL, B REAL)"));
        }
    }
    static QList<double> Ids(TDBanco &banco)
    {
        QList<double> ids;
        TDConsulta c(banco);
        c.Abrir(QStringLiteral("SELECT RegistroID FROM TesteGravacao WHERE RegistroID > ? ORDER BY RegistroID"), {0});
        for (; !c.FimDeDados(); c.Proximo())
            ids << c.LerFloat(QStringLiteral("RegistroID"));
        return ids;
    }
};

TEST(ComandosGravacao, LoteDeUmaConexaoNaoServeAOutra)
{
    TDoisArquivos arquivos;
    ASSERT_TRUE(arquivos.pasta.isValid());
    TMapaColunas mapa;
    mapa.Real<TBGravacaoTeste>(QStringLiteral("A"), &TBGravacaoTeste::Valor, TTipoCampo::Real);
    const QString tabela = QStringLiteral("TesteGravacao");
    TComandosGravacao gravacao;
    {
        const TLoteGravacao lote(arquivos.a);
        // One writer going from one file to the other and back, rows written
        // where they are sent.
        const struct {
            TDBanco *banco;
            double id;
        } linhas[] = {{&arquivos.a, 1}, {&arquivos.b, 2}, {&arquivos.a, 3}, {&arquivos.b, 4}};
        for (const auto &l : linhas) {
            TBGravacaoTeste r;
            r.RegistroID = l.id;
            r.Valor = l.id * 10;
            EXPECT_EQ(gravacao.Gravar(*l.banco, tabela, mapa, r, true, true, false), 1) << l.id;
        }
        {
            // A batch within the batch, on the other file, ends leaving the first one's.
            const TLoteGravacao dentro(arquivos.b);
            TBGravacaoTeste r;
            r.RegistroID = 6;
            EXPECT_EQ(gravacao.Gravar(arquivos.b, tabela, mapa, r, true, true, false), 1);
        }
        TBGravacaoTeste r;
        r.RegistroID = 5;
        EXPECT_EQ(gravacao.Gravar(arquivos.a, tabela, mapa, r, true, true, false), 1);
    }
    EXPECT_EQ(TDoisArquivos::Ids(arquivos.a), (QList<double>{1, 3, 5}));
    EXPECT_EQ(TDoisArquivos::Ids(arquivos.b), (QList<double>{2, 4, 6}));

    // After the batch, the connection opened again: the writer prepares on
    // the new connection.
    arquivos.a.Desconectar();
    arquivos.a.Conectar();
    TBGravacaoTeste r;
    r.RegistroID = 7;
    EXPECT_EQ(gravacao.Gravar(arquivos.a, tabela, mapa, r, true, true, false), 1);
    EXPECT_EQ(TDoisArquivos::Ids(arquivos.a), (QList<double>{1, 3, 5, 7}));
}


// A record of fields named by member pointer, and another class holding them
// behind a base of its own (its record does not start where they do).
class TBNoLugarTeste : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregChuvas; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
    int Inteiro = NULO_INT;
    double Real = NULO_REAL;
    double Simples = NULO_REAL;
    double Dia = NULO_REAL;
};

struct TPrefixoNoLugar {
    double Antes[2] = {-1, -2};
};

class TBNoLugarDerivado : public TPrefixoNoLugar, public TBNoLugarTeste {
public:
    int Depois = -3;
};

TEST(ComandosGravacao, CamposLidosNoLugarGravamOQueOLeitorDaColunaDa)
{
    // Plain fields are read where the first record of a write keeps them:
    // every class, null or not, writes the value and type its getter gives,
    // whichever class came first to the writer.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = NovoArquivoEsquema(pasta, QStringLiteral("lugar.db"));
    banco.Conectar();
    TDConsulta(banco).Executar(QStringLiteral(
        "CREATE TABLE TesteLugar (RegistroID REAL, Importado INTEGER, Temporario INTEGER, Removido INTEGER, "
        "ImportadoRepetido INTEGER, I INTEGER, R REAL, S REAL, D TEXT)"));
    TMapaColunas mapa;
    mapa.Comuns();
    mapa.Inteiro<TBNoLugarTeste>(QStringLiteral("I"), &TBNoLugarTeste::Inteiro);
    mapa.Real<TBNoLugarTeste>(QStringLiteral("R"), &TBNoLugarTeste::Real, TTipoCampo::Real);
    mapa.Real<TBNoLugarTeste>(QStringLiteral("S"), &TBNoLugarTeste::Simples, TTipoCampo::Simples);
    mapa.Real<TBNoLugarTeste>(QStringLiteral("D"), &TBNoLugarTeste::Dia, TTipoCampo::Data);
    const double dia1 = QDateParaData(QDate(2020, 5, 17));
    const double dia2 = QDateParaData(QDate(1950, 1, 31));
    const struct Linha {
        double id;
        bool derivado;
        int importado, inteiro;
        double real, simples, dia;
        const char *texto;  // D as stored
    } linhas[] = {
        // A writer whose first record is of the base class...
        {1, false, 1, 7, 2.5, 1.25, dia1, "2020-05-17 00:00:00"},
        {2, true, 2, -4, NULO_REAL, NULO_REAL, NULO_REAL, nullptr},
        {3, false, 0, NULO_INT, -0.75, 0.1, dia2, "1950-01-31 00:00:00"},
        {4, true, 3, 12, 1e10, 0.5, dia1, "2020-05-17 00:00:00"},
        // ...and one whose first record is of the derived class.
        {5, true, 4, 9, 3.0, 2.75, dia2, "1950-01-31 00:00:00"},
        {6, false, NULO_INT, 0, 0.0, NULO_REAL, NULO_REAL, nullptr},
        {7, true, 5, NULO_INT, -1.5, 1.0, dia1, "2020-05-17 00:00:00"},
    };
    auto gravacao = std::make_unique<TComandosGravacao>();
    for (const Linha &l : linhas) {
        if (l.id == 5)
            gravacao = std::make_unique<TComandosGravacao>();
        TBNoLugarDerivado derivado;
        TBNoLugarTeste base;
        TBNoLugarTeste &r = l.derivado ? static_cast<TBNoLugarTeste &>(derivado) : base;
        r.RegistroID = l.id;
        r.Importado = l.importado;
        r.Inteiro = l.inteiro;
        r.Real = l.real;
        r.Simples = l.simples;
        r.Dia = l.dia;
        EXPECT_EQ(gravacao->Gravar(banco, QStringLiteral("TesteLugar"), mapa, r, true, true, false), 1) << l.id;
    }

    TDConsulta c(banco);
    c.Abrir(QStringLiteral("SELECT RegistroID, Importado, typeof(Importado) AS TImp, I, typeof(I) AS TI, R, "
                           "typeof(R) AS TR, S, typeof(S) AS TS, D FROM TesteLugar WHERE RegistroID > ? "
                           "ORDER BY RegistroID"),
            {0});
    const auto tipo = [](bool nulo, const char *t) { return QString::fromLatin1(nulo ? "null" : t); };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.id);
        ASSERT_FALSE(c.FimDeDados());
        EXPECT_EQ(c.LerFloat(QStringLiteral("RegistroID")), l.id);
        EXPECT_EQ(c.LerValor(QStringLiteral("TImp")).toString(), tipo(EhNulo(l.importado), "integer"));
        EXPECT_EQ(c.LerInteiro(QStringLiteral("Importado")), l.importado);
        EXPECT_EQ(c.LerValor(QStringLiteral("TI")).toString(), tipo(EhNulo(l.inteiro), "integer"));
        EXPECT_EQ(c.LerInteiro(QStringLiteral("I")), l.inteiro);
        EXPECT_EQ(c.LerValor(QStringLiteral("TR")).toString(), tipo(EhNulo(l.real), "real"));
        EXPECT_EQ(c.LerFloat(QStringLiteral("R")), l.real);
        EXPECT_EQ(c.LerValor(QStringLiteral("TS")).toString(), tipo(EhNulo(l.simples), "real"));
        EXPECT_EQ(c.LerFloat(QStringLiteral("S")), l.simples);
        const QVariant d = c.LerValor(QStringLiteral("D"));
        if (l.texto)
            EXPECT_EQ(d.toString(), QString::fromLatin1(l.texto));
        else
            EXPECT_TRUE(d.isNull());
        c.Proximo();
    }
    EXPECT_TRUE(c.FimDeDados());
}

} // namespace

// A statement keeps its values from one row to the next, and a writer binds
// only those that changed: each row still stores its own values when another
// writer ran the same kept statement in between, after a row of either writer
// refused part way through its values, and across nulls, dates and texts that
// come and go.
TEST(ComandosGravacao, ValoresRepetidosGravamOsDeCadaLinha)
{
    class TBVinculoTeste : public TBNoLugarTeste {
    public:
        QString Nome;
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = NovoArquivoEsquema(pasta, QStringLiteral("vinculos.db"));
    banco.Conectar();
    TDConsulta(banco).Executar(
        QStringLiteral("CREATE TABLE TesteVinculo (RegistroID REAL, I INTEGER, R REAL, D DATETIME, T VARCHAR(20))"));
    TMapaColunas mapa;
    mapa.Inteiro<TBVinculoTeste>(QStringLiteral("I"), &TBVinculoTeste::Inteiro);
    mapa.Real<TBVinculoTeste>(QStringLiteral("R"), &TBVinculoTeste::Real, TTipoCampo::Real);
    mapa.Real<TBVinculoTeste>(QStringLiteral("D"), &TBVinculoTeste::Dia, TTipoCampo::Data);
    mapa.Textual<TBVinculoTeste>(QStringLiteral("T"), &TBVinculoTeste::Nome);
    const QString tabela = QStringLiteral("TesteVinculo");
    const double dia1 = CodificarData(14, 3, 2001), dia2 = CodificarData(15, 3, 2001);
    const double infinito = std::numeric_limits<double>::infinity();
    struct TLinha {
        double id;
        int i;
        double r, d;
        const char *t;
        bool outro;     // written by the second writer
        bool recusada;  // refused (its real is not finite)
    };
    const TLinha linhas[] = {
        {1, 1, 1.5, dia1, "x", false, false},
        {2, 1, 1.5, dia1, "x", false, false},
        {3, 2, 2.5, dia2, "y", true, false},
        {4, 1, 1.5, dia1, "x", false, false},
        {5, 7, infinito, dia2, "y", false, true},
        {6, 1, 1.5, dia1, "x", false, false},
        // The other writer binds some of its values on the same statement
        // and is refused before it runs: the first writer's next row binds
        // again what it had bound before.
        {6.25, 7, infinito, dia2, "y", true, true},
        {6.5, 1, 1.5, dia1, "x", false, false},
        {7, NULO_INT, NULO_REAL, NULO_REAL, "", false, false},
        {8, 1, 1.5, dia1, "x", false, false},
        {9, 1, 1.5, dia2, "x", false, false},
        {10, 2, 2.5, dia2, "y", true, false},
        {11, 2, 2.5, dia2, "y", false, false},
    };
    TComandosGravacao um, outro;
    {
        const TLoteGravacao lote(banco);
        for (const TLinha &l : linhas) {
            TBVinculoTeste r;
            r.RegistroID = l.id;
            r.Inteiro = l.i;
            r.Real = l.r;
            r.Dia = l.d;
            r.Nome = QString::fromLatin1(l.t);
            TComandosGravacao &gravacao = l.outro ? outro : um;
            if (l.recusada)
                EXPECT_ANY_THROW(gravacao.Gravar(banco, tabela, mapa, r, true, true, false)) << l.id;
            else
                EXPECT_EQ(gravacao.Gravar(banco, tabela, mapa, r, true, true, false), 1) << l.id;
        }
    }
    TDConsulta c(banco);
    c.Abrir(QStringLiteral("SELECT RegistroID, I, R, D, T FROM TesteVinculo WHERE RegistroID > ? ORDER BY RegistroID"),
            {0});
    for (const TLinha &l : linhas) {
        if (l.recusada)
            continue;
        SCOPED_TRACE(l.id);
        ASSERT_FALSE(c.FimDeDados());
        EXPECT_EQ(c.LerFloat(QStringLiteral("RegistroID")), l.id);
        EXPECT_EQ(c.LerInteiro(QStringLiteral("I")), l.i);
        EXPECT_EQ(c.LerFloat(QStringLiteral("R")), l.r);
        EXPECT_EQ(c.ValorNaPosicao(3).toString(),
                  EhNulo(l.d) ? QString() : DataParaQDate(l.d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        EXPECT_EQ(c.ValorNaPosicao(4).toString(), QString::fromLatin1(l.t));
        c.Proximo();
    }
    EXPECT_TRUE(c.FimDeDados());
}

TEST(ComandosGravacao, GravadorNovoAchaOsValoresQueOComandoGuardadoTem)
{
    // Each row by a writer made afresh, as the storage objects of one file
    // after another, into two tables (a kept statement each): a row binds
    // only the values that differ from those its own table's statement
    // holds, never those the other one's holds, and after a row refused
    // part way through its values (its integer bound, then its real refused)
    // the next writer binds what differs from what was bound then.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = NovoArquivoEsquema(pasta, QStringLiteral("novos.db"));
    banco.Conectar();
    const QString tabelas[] = {QStringLiteral("TesteNovosA"), QStringLiteral("TesteNovosB")};
    for (const QString &t : tabelas)
        TDConsulta(banco).Executar(QStringLiteral("CREATE TABLE ") + t
                                   + QStringLiteral(" (RegistroID REAL, I INTEGER, R REAL)"));
    TMapaColunas mapa;
    mapa.Inteiro<TBNoLugarTeste>(QStringLiteral("I"), &TBNoLugarTeste::Inteiro);
    mapa.Real<TBNoLugarTeste>(QStringLiteral("R"), &TBNoLugarTeste::Real, TTipoCampo::Real);
    const double infinito = std::numeric_limits<double>::infinity();
    const struct {
        int tabela;
        double id;
        int i;
        double r;
        bool recusada;
    } linhas[] = {
        {0, 1, 1, 1.5, false}, {1, 2, 2, 2.5, false},       {0, 3, 2, 2.5, false}, {0, 4, 2, 2.5, false},
        {0, 5, 7, infinito, true}, {0, 6, 2, 2.5, false}, {1, 7, 7, infinito, true}, {1, 8, 2, 2.5, false},
        {1, 9, 1, 2.5, false},  {0, 10, 1, 2.5, false},     {1, 11, NULO_INT, 1.5, false},
    };
    for (const auto &l : linhas) {
        TBNoLugarTeste r;
        r.RegistroID = l.id;
        r.Inteiro = l.i;
        r.Real = l.r;
        TComandosGravacao gravacao;
        if (l.recusada)
            EXPECT_ANY_THROW(gravacao.Gravar(banco, tabelas[l.tabela], mapa, r, true, true, false)) << l.id;
        else
            EXPECT_EQ(gravacao.Gravar(banco, tabelas[l.tabela], mapa, r, true, true, false), 1) << l.id;
    }
    for (const auto &l : linhas) {
        if (l.recusada)
            continue;
        SCOPED_TRACE(l.id);
        TDConsulta c(banco);
        c.Abrir(QStringLiteral("SELECT I, R FROM ") + tabelas[l.tabela] + QStringLiteral(" WHERE RegistroID = ?"),
                {l.id});
        ASSERT_FALSE(c.FimDeDados());
        EXPECT_EQ(c.LerInteiro(QStringLiteral("I")), l.i);
        EXPECT_EQ(c.LerFloat(QStringLiteral("R")), l.r);
    }
}
