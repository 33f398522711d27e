// The column map's statements on the SQLite connection's own handle: the rows
// they store are byte for byte those of the QtSql path (every measurement
// kind, edge values), the period read gives the same records whatever the
// stored value's kind, the statements live and die with the connection, and a
// batch reserves its identifiers in one step.

#include "BancoEsquemaTeste.h"
#include "CasosMedicaoTeste.h"
#include "EstacaoTeste.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DAcessoLinhas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/direto/SQLiteDireto.h"
#include "data/DSeriesDiarias.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace {

// Runs a connection's statements on SQLite through QtSql for the scope.
class TCaminhoQtSql {
public:
    explicit TCaminhoQtSql(TDBanco &banco) : m_banco(banco), m_anterior(banco.ExecucaoNativa())
    {
        banco.DefinirExecucaoNativa(false);
    }
    ~TCaminhoQtSql() { m_banco.DefinirExecucaoNativa(m_anterior); }

private:
    TDBanco &m_banco;
    bool m_anterior;
};

// Every row of a table in RegistroID order (then every column), each value as
// "column=type:bytes", read with the C API from a connection of its own.
QStringList LinhasBrutas(const QString &arquivo, const QString &tabela, const QString &ordem = QStringLiteral("RegistroID"))
{
    return LinhasSQLite(arquivo, ("SELECT * FROM " + tabela + " ORDER BY " + ordem).toUtf8());
}

std::vector<std::string> Padrao(const QStringList &l)
{
    std::vector<std::string> r;
    for (const QString &s : l)
        r.push_back(s.toStdString());
    return r;
}

// ---- Every measurement kind, both paths ---------------------------------------------------------

class GravacaoNativa : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        caso = CasosMedicao().at(GetParam());
        nativo = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        qt = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        DefinirUsuarioResponsavel(10, QString());
    }

    // The same saves on a database: one record alone, a batch, an update of a
    // loaded record and a batch mixing an update and a new record.
    void Gravar(TBancoEsquemaTeste &t)
    {
        auto arm = t.Banco().CriarArmazenador(caso.Tipo);
        ASSERT_TRUE(arm);
        auto primeiro = caso.Criar(ESTACAO, Mes(3, 1990), 0);
        const double id = arm->Salvar(*primeiro);
        std::vector<std::unique_ptr<TBRegistro>> lote;
        QList<TBRegistro *> ponteiros;
        for (int v = 1; v <= 4; ++v) {
            lote.push_back(caso.Criar(v % 2 ? ESTACAO : OUTRA_ESTACAO, Mes(3 + v, 1990), v));
            ponteiros << lote.back().get();
        }
        if (caso.OutraSerie) {
            lote.push_back(caso.Criar(ESTACAO, Mes(9, 1990), 7));
            caso.OutraSerie(*lote.back());
            ponteiros << lote.back().get();
        }
        arm->SalvarVarios(ponteiros);
        auto lido = arm->Carregar(id);
        caso.MudarComparado(*lido);
        arm->Salvar(*lido);
        caso.MudarComparado(*lote.front());
        auto novo = caso.Criar(OUTRA_ESTACAO, Mes(1, 1991), 5);
        arm->SalvarVarios({lote.front().get(), novo.get()});
    }

    TCasoMedicao caso;
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> nativo, qt;
};

// How many statements the connection's handle keeps prepared with that text.
int PreparadosComTexto(TDBanco &banco, const QString &texto)
{
    int n = 0;
    sqlite3 *h = HandleSQLite(banco);
    for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        n += QString::fromUtf8(sqlite3_sql(st)) == texto;
    return n;
}

TEST_P(GravacaoNativa, StoresTheRowsOfTheQtSqlPathByteForByte)
{
    ASSERT_TRUE(nativo && qt) << motivo.toStdString();
    Gravar(*nativo);
    {
        const TCaminhoQtSql caminho(qt->Banco());
        Gravar(*qt);
    }
    auto arm = nativo->Banco().CriarArmazenador(caso.Tipo);
    QStringList tabelas = arm->TabelasRemocao();
    tabelas << QStringLiteral("Identificadores");
    for (const QString &t : tabelas) {
        const QString ordem = t == QLatin1String("Identificadores") ? QStringLiteral("rowid")
                                                                    : QStringLiteral("RegistroID, rowid");
        const QStringList a = LinhasBrutas(nativo->ArquivoSQLite(), t.trimmed(), ordem);
        const QStringList b = LinhasBrutas(qt->ArquivoSQLite(), t.trimmed(), ordem);
        EXPECT_FALSE(a.isEmpty()) << t.toStdString();
        EXPECT_EQ(Padrao(a), Padrao(b)) << t.toStdString();
    }
}

// The kinds read by period (rating curves are read by their identification).
class GravacaoNativaPeriodo : public GravacaoNativa {};

TEST_P(GravacaoNativaPeriodo, ReadsThePeriodAsTheQtSqlPathReadsIt)
{
    ASSERT_TRUE(nativo) << motivo.toStdString();
    Gravar(*nativo);
    auto arm = nativo->Banco().CriarArmazenador(caso.Tipo);
    auto &med = dynamic_cast<TDMedicao &>(*arm);
    for (int estacao : {ESTACAO, OUTRA_ESTACAO}) {
        SCOPED_TRACE(estacao);
        TBSerieInfo s;
        s.TipoRegistro = caso.Tipo;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = Mes(1, 1980);
        s.Fim = Mes(1, 2000);
        if (caso.AjustarSerie)
            caso.AjustarSerie(s);
        // Twice natively: the second read reuses the prepared statement.
        const TListaRegistros a = med.LerPeriodo(s);
        const TListaRegistros b = med.LerPeriodo(s);
        TListaRegistros c;
        {
            const TCaminhoQtSql caminho(nativo->Banco());
            c = med.LerPeriodo(s);
        }
        ASSERT_FALSE(c.empty());
        ASSERT_EQ(a.size(), c.size());
        ASSERT_EQ(b.size(), c.size());
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(a[i]->RegistroID, c[i]->RegistroID);
            EXPECT_EQ(TextoCampos(caso.Campos(*a[i])), TextoCampos(caso.Campos(*c[i])));
            EXPECT_EQ(TextoCampos(caso.Campos(*b[i])), TextoCampos(caso.Campos(*c[i])));
        }
    }
}

// The records of a kind with a copy map read a block at a time (as the
// import's record procedure reads them ahead) are those one load per record
// gives, but for the fingerprint; on either path, a missing identifier left
// out.
TEST_P(GravacaoNativa, BlockReadsGiveWhatOneLoadGives)
{
    ASSERT_TRUE(nativo) << motivo.toStdString();
    Gravar(*nativo);
    auto arm = nativo->Banco().CriarArmazenador(caso.Tipo);
    if (!arm->MapaCopia()) {
        EXPECT_TRUE(arm->CarregarParaCopia({1}).empty());
        return;
    }
    TVetorPersistenteID ids;
    {
        TDConsulta q(nativo->Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID FROM ") + arm->TabelaPrincipal()
                + QStringLiteral(" ORDER BY RegistroID DESC"));
        for (; !q.FimDeDados(); q.Proximo())
            ids << q.LerFloat(QStringLiteral("RegistroID"));
    }
    ASSERT_GE(ids.size(), 5);
    ids << 987654321;  // no such record
    for (bool nativoLigado : {true, false}) {
        SCOPED_TRACE(nativoLigado ? "nativo" : "QtSql");
        const TCaminhoQtSql caminho(nativo->Banco());
        nativo->Banco().DefinirExecucaoNativa(nativoLigado);
        auto lidos = arm->CarregarParaCopia(ids);
        EXPECT_EQ(lidos.size(), size_t(ids.size() - 1));
        for (double id : ids.mid(0, ids.size() - 1)) {
            const auto it = lidos.find(id);
            ASSERT_NE(it, lidos.end()) << id;
            const auto um = arm->Carregar(id);
            EXPECT_EQ(it->second->RegistroID, id);
            EXPECT_EQ(TextoCampos(caso.Campos(*it->second)), TextoCampos(caso.Campos(*um)));
            EXPECT_TRUE(it->second->VersaoLida.isEmpty());
        }
    }
}

// A load without the fingerprint (the import's, of records stored as new
// ones) reads what Carregar reads, and a missing record fails the same way.
TEST_P(GravacaoNativa, ALoadWithoutTheFingerprintReadsWhatCarregarReads)
{
    ASSERT_TRUE(nativo) << motivo.toStdString();
    Gravar(*nativo);
    auto arm = nativo->Banco().CriarArmazenador(caso.Tipo);
    TVetorPersistenteID ids;
    {
        TDConsulta q(nativo->Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID FROM ") + arm->TabelaPrincipal());
        for (; !q.FimDeDados(); q.Proximo())
            ids << q.LerFloat(QStringLiteral("RegistroID"));
    }
    ASSERT_FALSE(ids.isEmpty());
    for (const double id : ids) {
        const auto um = arm->Carregar(id);
        const auto sem = arm->CarregarSemVersao(id);
        EXPECT_EQ(sem->RegistroID, id);
        EXPECT_EQ(TextoCampos(caso.Campos(*sem)), TextoCampos(caso.Campos(*um)));
        EXPECT_FALSE(um->VersaoLida.isEmpty());
        EXPECT_TRUE(sem->VersaoLida.isEmpty());
    }
    const auto falha = [](const auto &carregar) {
        try {
            carregar();
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QString();
    };
    const QString semRegistro = falha([&] { arm->Carregar(987654321); });
    EXPECT_FALSE(semRegistro.isEmpty());
    EXPECT_EQ(falha([&] { arm->CarregarSemVersao(987654321); }), semRegistro);
}

INSTANTIATE_TEST_SUITE_P(Tipos, GravacaoNativa, ::testing::Range(0, int(CasosMedicao().size())),
                         [](const ::testing::TestParamInfo<int> &info) { return CasosMedicao().at(info.param).Nome; });
INSTANTIATE_TEST_SUITE_P(Tipos, GravacaoNativaPeriodo, ::testing::ValuesIn(CasosMedicaoPorPeriodo()),
                         [](const ::testing::TestParamInfo<int> &info) { return CasosMedicao().at(info.param).Nome; });

// ---- Edge values of daily stage ------------------------------------------------------------------

class CotasNativas : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        DefinirUsuarioResponsavel(10, QString());
    }
    TDBanco &B() { return t->Banco(); }
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

std::unique_ptr<TBCotas> CotasDe(int estacao, double data)
{
    auto r = std::make_unique<TBCotas>();
    r->Importado = AREA_PERMANENTE;
    r->EstacaoCodigo = estacao;
    r->Data = data;
    return r;
}

TEST_F(CotasNativas, EdgeValuesAreStoredAsTheQtSqlPathStoresThemAndReadBack)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    auto segundo = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(segundo);
    struct TCaso {
        double data;
        double hora;
        double cota;
        const char *textoData;   // the Data column as stored
        const char *textoHora;   // the Hora column as stored (null when empty)
    };
    const TCaso casos[] = {
        // A local midnight that does not exist in São Paulo (daylight saving began at 00:00).
        {CodificarData(4, 11, 2018), NULO_DATA, 123, "2018-11-04 00:00:00", nullptr},
        {CodificarData(16, 10, 1999), 0.75, 0.1, "1999-10-16 00:00:00", "1900-01-01 18:00:00"},
        // Before the epoch, with a time.
        {-1, 0.5 + 0.4 / 86400.0, -2.5, "1899-12-29 00:00:00", "1900-01-01 12:00:00"},
        {CodificarData(1, 1, 1), 0.999999, 1e30, "0001-01-01 00:00:00", "1900-01-01 23:59:59"},
        {CodificarData(31, 12, 9999), 1.0 / 3, 123.456, "9999-12-31 00:00:00", "1900-01-01 08:00:00"},
        {CodificarData(29, 2, 2000) + 0.9, NULO_DATA, std::numeric_limits<double>::denorm_min(),
         "2000-02-29 00:00:00", nullptr},
    };
    auto gravar = [&](TDBanco &banco) {
        TDCotas arm(banco);
        std::vector<std::unique_ptr<TBCotas>> registros;
        QList<TBRegistro *> lista;
        int estacao = ESTACAO;
        for (const TCaso &c : casos) {
            registros.push_back(CotasDe(estacao++, c.data));
            registros.back()->Hora = c.hora;
            registros.back()->SetCota(1, c.cota);
            registros.back()->SetCota(2, -c.cota);
            registros.back()->SetCotaStatus(1, 3);
            registros.back()->Media = c.cota / 3;
            registros.back()->DiaMaxima = 2;
            lista << registros.back().get();
        }
        arm.SalvarVarios(lista);
    };
    gravar(B());
    {
        const TCaminhoQtSql caminho(segundo->Banco());
        gravar(segundo->Banco());
    }
    EXPECT_EQ(Padrao(LinhasBrutas(t->ArquivoSQLite(), QStringLiteral("Cotas"))),
              Padrao(LinhasBrutas(segundo->ArquivoSQLite(), QStringLiteral("Cotas"))));

    TDCotas arm(B());
    int estacao = ESTACAO;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.textoData);
        TDConsulta q(B());
        q.Abrir(QStringLiteral("SELECT Data, Hora, typeof(Data) AS TD FROM Cotas WHERE EstacaoCodigo = ?"),
                {QVariant(estacao)});
        ASSERT_EQ(q.NumRegistros(), 1);
        EXPECT_EQ(q.LerTexto(QStringLiteral("TD")), QStringLiteral("text"));
        EXPECT_EQ(q.LerTexto(QStringLiteral("Data")), QString::fromLatin1(c.textoData));
        EXPECT_EQ(q.LerTexto(QStringLiteral("Hora")), c.textoHora ? QString::fromLatin1(c.textoHora) : QString());

        TBSerieInfo s;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao++;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = 1;
        s.Inicio = CodificarData(1, 1, 1);
        s.Fim = CodificarData(31, 12, 9999);
        const TListaRegistros lidos = arm.LerPeriodo(s);
        ASSERT_EQ(lidos.size(), 1u);
        const auto &r = static_cast<const TBCotas &>(*lidos.front());
        EXPECT_EQ(r.Data, std::trunc(c.data));
        EXPECT_EQ(r.GetCota(1), ArredondarSimples(c.cota));
        EXPECT_EQ(r.GetCota(2), ArredondarSimples(-c.cota));
        EXPECT_EQ(r.GetCotaStatus(1), 3);
        EXPECT_TRUE(EhNulo(r.GetCota(3)));
        EXPECT_EQ(r.GetCotaStatus(3), TBCotas().GetCotaStatus(3));
        EXPECT_EQ(r.DiaMaxima, 2);
        EXPECT_TRUE(EhNulo(r.DiaMinima));
        EXPECT_TRUE(EhNulo(r.Maxima));
    }
}

TEST_F(CotasNativas, DatesAndTimesThatComeBackInTurnAreStoredAsTheQtSqlPathStoresThem)
{
    // Dates and times written again and again in a mixed order, some of them
    // the same number in a date column and in a time column, and more of them
    // than the writes keep at hand: every row with its own texts.
    ASSERT_TRUE(t) << motivo.toStdString();
    auto segundo = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(segundo);
    const auto gravar = [&](TDBanco &banco) {
        TDCotas arm(banco);
        std::vector<std::unique_ptr<TBCotas>> registros;
        QList<TBRegistro *> lista;
        for (int i = 0; i < 240; ++i) {
            const double dia = i % 5 == 0 ? 0.75 * (i % 2) : CodificarData(1, 1, 1990) + (i * 37) % 61;
            registros.push_back(CotasDe(ESTACAO + i % 7, dia));
            registros.back()->Hora = i % 3 == 0 ? 0.75 : i % 3 == 1 ? NULO_DATA : (i % 17) / 24.0;
            registros.back()->SetCota(1, i);
            lista << registros.back().get();
        }
        arm.SalvarVarios(lista);
    };
    gravar(B());
    {
        const TCaminhoQtSql caminho(segundo->Banco());
        gravar(segundo->Banco());
    }
    const QStringList nativas = LinhasBrutas(t->ArquivoSQLite(), QStringLiteral("Cotas"));
    ASSERT_EQ(nativas.size(), 240);
    EXPECT_EQ(Padrao(nativas), Padrao(LinhasBrutas(segundo->ArquivoSQLite(), QStringLiteral("Cotas"))));
    TDConsulta q(B());
    q.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE Data = '1899-12-30 00:00:00' AND Hora = "
                           "'1900-01-01 18:00:00'"));
    EXPECT_GT(q.LerInteiro(QStringLiteral("N")), 0);
}

TEST_F(CotasNativas, ANonFiniteValueStoresNothingOnEitherPath)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    for (bool nativoLigado : {true, false}) {
        SCOPED_TRACE(nativoLigado ? "nativo" : "QtSql");
        B().DefinirExecucaoNativa(nativoLigado);
        TDCotas arm(B());
        auto bom = CotasDe(ESTACAO, Mes(1, 2000));
        auto ruim = CotasDe(ESTACAO, Mes(2, 2000));
        ruim->SetCota(5, std::numeric_limits<double>::infinity());
        EXPECT_THROW(arm.SalvarVarios({bom.get(), ruim.get()}), EDValorInvalido);  // with the dictionary's message
        B().DefinirExecucaoNativa(true);
        EXPECT_EQ(bom->RegistroID, 0);
        EXPECT_EQ(ruim->RegistroID, 0);
        EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 0);
        EXPECT_EQ(t->Contar(QStringLiteral("SELECT RegistroID FROM Identificadores")), 1);
    }
}

// A date is stored only when it reads back: the years 1 to 9999. Past them
// the write gave text no read takes ("46578-06-06 00:00:00", or " 00:00:00"
// for a number past any date), and the record could no longer be opened.
TEST_F(CotasNativas, ADateOutsideTheYears1To9999StoresNothingOnEitherPath)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const double primeiro = QDateParaData(QDate(1, 1, 1));
    const double ultimo = QDateParaData(QDate(9999, 12, 31));
    for (bool nativoLigado : {true, false}) {
        SCOPED_TRACE(nativoLigado ? "nativo" : "QtSql");
        for (const double ruim : {ultimo + 1, primeiro - 1, 281474976710655.0, -1e9, 1e300}) {
            SCOPED_TRACE(ruim);
            B().DefinirExecucaoNativa(nativoLigado);
            TDCotas arm(B());
            auto bom = CotasDe(ESTACAO, Mes(1, 2000));
            auto fora = CotasDe(ESTACAO, ruim);
            EXPECT_THROW(arm.SalvarVarios({bom.get(), fora.get()}), EDFalhaAcesso);
            EXPECT_THROW(arm.Salvar(*fora), EDFalhaAcesso);
            B().DefinirExecucaoNativa(true);
            EXPECT_EQ(bom->RegistroID, 0);
            EXPECT_EQ(fora->RegistroID, 0);
            EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), nativoLigado ? 0 : 2);
        }
        // The first and last days are stored and read back.
        B().DefinirExecucaoNativa(nativoLigado);
        TDCotas arm(B());
        for (const double dia : {primeiro, ultimo}) {
            auto r = CotasDe(nativoLigado ? ESTACAO : OUTRA_ESTACAO, dia);
            const double id = arm.Salvar(*r);
            EXPECT_EQ(dynamic_cast<const TBCotas &>(*arm.Carregar(id)).Data, dia);
        }
        B().DefinirExecucaoNativa(true);
    }
}

// ---- Reading values of other kinds -------------------------------------------------------------

// Rows written by other programs: dates as text in other forms, numbers in
// date columns, reals in integer columns, dates in real columns. The native reader
// gives what the driver's values give.
TEST_F(CotasNativas, ValuesOfOtherKindsReadAsTheDriverValuesRead)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString inicio = QStringLiteral(
        "INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
        "NivelConsistencia, MediaDiaria, TipoMedicaoCotas, Data, Hora, Maxima, Cota01, Cota01Status, Cota02) VALUES ");
    t->Executar(inicio + QStringLiteral("(10, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-01', 0.25, 7, 12, 2.5, 'x')"));
    t->Executar(inicio + QStringLiteral("(11.0, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-02 00:00:00', "
                                        "'1900-01-01T06:00:00', 7.5, '1990-01-01 00:00:00', 3, NULL)"));
    t->Executar(inicio + QStringLiteral("(12, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-03 12:00:00', 2, 1e300, -0.0, "
                                        "-7, NULL)"));
    t->Executar(inicio + QStringLiteral("(13, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-04 00:00:00', NULL, NULL, "
                                        "'1990-01-01 00:00:00', NULL, 5)"));
    TDCotas arm(B());
    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = 58000001;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    s.Inicio = CodificarData(1, 1, 1900);
    s.Fim = CodificarData(1, 1, 2100);
    // Text 'x' in a real column is refused by both.
    EXPECT_THROW(arm.LerPeriodo(s), EDFalhaAcesso);
    {
        const TCaminhoQtSql caminho(B());
        EXPECT_THROW(arm.LerPeriodo(s), EDFalhaAcesso);
    }
    t->Executar(QStringLiteral("UPDATE Cotas SET Cota02 = 1.5 WHERE RegistroID = 10"));
    const TListaRegistros a = arm.LerPeriodo(s);
    TListaRegistros b;
    {
        const TCaminhoQtSql caminho(B());
        b = arm.LerPeriodo(s);
    }
    const QList<TCasoMedicao> casos = CasosMedicao();
    const auto cotas = std::find_if(casos.begin(), casos.end(), [](const TCasoMedicao &c) { return c.Tipo == tregCotas; });
    ASSERT_NE(cotas, casos.end());
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->RegistroID, b[i]->RegistroID);
        EXPECT_EQ(TextoCampos(cotas->Campos(*a[i])), TextoCampos(cotas->Campos(*b[i])));
        const auto &x = static_cast<const TBCotas &>(*a[i]);
        const auto &y = static_cast<const TBCotas &>(*b[i]);
        EXPECT_EQ(x.Hora, y.Hora);
        EXPECT_EQ(x.GetCotaStatus(1), y.GetCotaStatus(1));
        EXPECT_EQ(x.GetCota(1), y.GetCota(1));
    }
    const auto &primeiro = static_cast<const TBCotas &>(*a[0]);
    EXPECT_EQ(primeiro.Data, CodificarData(1, 3, 1990));
    EXPECT_EQ(primeiro.Hora, 0.25);
    EXPECT_EQ(primeiro.Maxima, 7);

    // An integer beyond 32 bits in an integer column is refused by both.
    t->Executar(QStringLiteral("UPDATE Cotas SET Cota01Status = 5000000000 WHERE RegistroID = 13"));
    EXPECT_THROW(arm.LerPeriodo(s), EDFalhaAcesso);
    const TCaminhoQtSql caminho(B());
    EXPECT_THROW(arm.LerPeriodo(s), EDFalhaAcesso);
}

TEST_F(CotasNativas, FingerprintsReadOnTheHandleAreThoseOfTheQtSqlPathAndFollowEveryValue)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString inicio = QStringLiteral(
        "INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
        "NivelConsistencia, MediaDiaria, TipoMedicaoCotas, Data, Hora, Maxima, Cota01, Cota01Status, Cota02) VALUES ");
    // Nulls, whole and fractional reals, a whole number stored as a real, a
    // negative zero, a huge real, texts (one not ASCII) and a blob.
    t->Executar(inicio + QStringLiteral("(10, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-01', 0.25, 7, 12, 2, 1.5)"));
    t->Executar(inicio + QStringLiteral("(11.0, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-02 00:00:00', "
                                        "'1900-01-01T06:00:00', 7.5, 'ação', 3, NULL)"));
    t->Executar(inicio + QStringLiteral("(12, 0, 0, 0, 0, 58000001, 1, 1, 1, '1990-03-03 12:00:00', 2, 1e300, -0.0, "
                                        "-7, X'00FF10')"));
    t->Executar(inicio + QStringLiteral("(13, 0, 0, 0, 0, 58000001, 1, 1, 1, NULL, NULL, NULL, '', NULL, 5)"));
    const TVetorPersistenteID ids{10, 11, 12, 13};
    TDCotas arm(B());
    const TVersoesRegistros nativas = arm.Versoes(ids);
    TVersoesRegistros qt;
    {
        const TCaminhoQtSql caminho(B());
        qt = arm.Versoes(ids);
    }
    ASSERT_EQ(nativas.size(), 4);
    EXPECT_EQ(nativas, qt);
    EXPECT_EQ(QSet<QByteArray>(nativas.cbegin(), nativas.cend()).size(), 4) << "every row has a fingerprint of its own";

    // A change of any one value (a null, a text, a blob, a real's last bit)
    // changes that row's fingerprint alone, on both paths.
    const QStringList mudancas = {
        QStringLiteral("UPDATE Cotas SET Cota02 = 0 WHERE RegistroID = 11"),
        QStringLiteral("UPDATE Cotas SET Cota01 = 'acão' WHERE RegistroID = 11"),
        QStringLiteral("UPDATE Cotas SET Cota02 = X'00FF11' WHERE RegistroID = 12"),
        QStringLiteral("UPDATE Cotas SET Hora = 0.25000000000000006 WHERE RegistroID = 10"),
        QStringLiteral("UPDATE Cotas SET Cota01 = 'x' WHERE RegistroID = 13"),
    };
    TVersoesRegistros antes = nativas;
    for (const QString &sql : mudancas) {
        SCOPED_TRACE(sql.toStdString());
        t->Executar(sql);
        const double id = sql.section(QLatin1Char('='), -1).trimmed().toDouble();
        const TVersoesRegistros depois = arm.Versoes(ids);
        TVersoesRegistros depoisQt;
        {
            const TCaminhoQtSql caminho(B());
            depoisQt = arm.Versoes(ids);
        }
        EXPECT_EQ(depois, depoisQt);
        for (const double outro : ids)
            EXPECT_EQ(depois.value(outro) == antes.value(outro), outro != id) << outro;
        antes = depois;
    }
}

// ---- Statement lifetime -------------------------------------------------------------------------

// When the last connection to a WAL file closes, SQLite checkpoints and
// removes the -wal file; a handle left open by a statement keeps it.
bool ArquivoWal(const QString &arquivo)
{
    return QFile::exists(arquivo + QStringLiteral("-wal"));
}

void SalvarELer(TDBanco &banco, int estacao, double data)
{
    TDCotas arm(banco);
    auto r = CotasDe(estacao, data);
    r->SetCota(1, 10);
    arm.SalvarVarios({r.get()});
    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = estacao;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    s.Inicio = data;
    s.Fim = data;
    ASSERT_EQ(arm.LerPeriodo(s).size(), 1u);
}

TEST_F(CotasNativas, StatementsAreFinalizedBeforeTheConnectionCloses)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString arquivo = t->ArquivoSQLite();
    TDCotas arm(B());  // outlives the connection's statements
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    ASSERT_TRUE(ArquivoWal(arquivo));
    B().Desconectar();
    EXPECT_FALSE(ArquivoWal(arquivo)) << "the handle was left open";

    // Connected again: the statements are prepared on the new handle.
    B().Conectar();
    SalvarELer(B(), ESTACAO, Mes(2, 2000));
    auto r = CotasDe(ESTACAO, Mes(3, 2000));
    arm.Salvar(*r);
    B().Conectar();  // reconnects while arm still remembers its statements
    auto r2 = CotasDe(ESTACAO, Mes(4, 2000));
    arm.Salvar(*r2);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 4);
    B().Desconectar();
    EXPECT_FALSE(ArquivoWal(arquivo));
}

// The period read keeps its statement and where the map's columns are in
// its result. When the schema changes under it, SQLite prepares the same
// text again and the columns may stand elsewhere: the read finds them again.
TEST_F(CotasNativas, AKeptReadFindsItsColumnsAgainWhenTheSchemaChanges)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    auto r = CotasDe(ESTACAO, Mes(5, 2001));
    r->SetCota(5, 42);
    r->SetCotaStatus(5, STATUS_DUVIDOSO);
    r->SetCota(31, 7);
    r->Maxima = 42;
    r->DiaMaxima = 5;
    TDCotas arm(B());
    arm.Salvar(*r);
    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = ESTACAO;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    s.Inicio = Mes(1, 2001);
    s.Fim = Mes(12, 2001);
    const auto conferir = [&](const char *quando) {
        SCOPED_TRACE(quando);
        const TListaRegistros lidos = arm.LerPeriodo(s);
        ASSERT_EQ(lidos.size(), 1u);
        const auto &c = static_cast<const TBCotas &>(*lidos.front());
        EXPECT_EQ(c.RegistroID, r->RegistroID);
        EXPECT_EQ(c.EstacaoCodigo, ESTACAO);
        EXPECT_EQ(c.Data, Mes(5, 2001));
        EXPECT_EQ(c.GetCota(5), 42);
        EXPECT_EQ(c.GetCotaStatus(5), STATUS_DUVIDOSO);
        EXPECT_EQ(c.GetCota(31), 7);
        EXPECT_EQ(c.GetCotaStatus(31), STATUS_BRANCO);
        EXPECT_EQ(c.GetCota(6), NULO_REAL);
        EXPECT_EQ(c.Maxima, 42);
        EXPECT_EQ(c.DiaMaxima, 5);
    };
    conferir("antes");

    // The same text now reads a view with the table's columns in reverse order.
    sqlite3 *h = HandleSQLite(B());
    ASSERT_TRUE(h);
    QStringList colunas;
    {
        sqlite3_stmt *p = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT name FROM pragma_table_info('Cotas') ORDER BY cid DESC", -1, &p,
                                     nullptr),
                  SQLITE_OK);
        TComandoDireto st(p);
        while (st.Linha())
            colunas << QString::fromUtf8(st.Texto(0));
    }
    ASSERT_GT(colunas.size(), 70);
    const QByteArray mudanca = ("ALTER TABLE Cotas RENAME TO CotasGuardadas; CREATE VIEW Cotas AS SELECT "
                                + colunas.join(QStringLiteral(", ")) + " FROM CotasGuardadas")
                                   .toUtf8();
    ASSERT_EQ(sqlite3_exec(h, mudanca.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    conferir("depois");
}

// A bound statement that writes runs on the handle, prepared once for the
// connection (a command in batches does not parse and plan its text per
// batch), with the rows it changed and the failures the QtSql path tells.
TEST_F(CotasNativas, ABoundWriteIsPreparedOnceAndTellsWhatTheQtSqlPathTells)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    for (int mes = 1; mes <= 3; ++mes)
        SalvarELer(B(), ESTACAO, Mes(mes, 2000));
    SalvarELer(B(), OUTRA_ESTACAO, Mes(1, 2000));
    const QString alterar = QStringLiteral("UPDATE Cotas SET RespAlt = ? WHERE (EstacaoCodigo = ?)");
    const QString anular = QStringLiteral("UPDATE Cotas SET RegistroID = ? WHERE (EstacaoCodigo = ?)");
    // The statements of the handle with that text.
    const auto preparados = [&](const QString &texto) { return PreparadosComTexto(B(), texto); };
    // QtSql first: it keeps no statement.
    for (bool nativoLigado : {false, true}) {
        SCOPED_TRACE(nativoLigado ? "nativo" : "QtSql");
        const TCaminhoQtSql caminho(B());
        B().DefinirExecucaoNativa(nativoLigado);
        TDConsulta c(B());
        const int resp = nativoLigado ? 7 : 8;
        EXPECT_EQ(c.Executar(alterar, {resp, ESTACAO}), 3);
        EXPECT_EQ(c.Executar(alterar, {resp, ESTACAO}), 3);
        EXPECT_EQ(c.Executar(alterar, {resp, 12345}), 0);
        EXPECT_EQ(preparados(alterar), nativoLigado ? 1 : 0);
        c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE (RespAlt = ?)"), {resp});
        EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 3);

        // A constraint the statement breaks: its message, nothing changed,
        // and the statement ready for its next run.
        try {
            c.Executar(anular, {QVariant(QMetaType(QMetaType::Double)), ESTACAO});
            ADD_FAILURE() << "no failure";
        } catch (const ESqlFalha &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha ao executar o comando no banco de dados: ")))
                << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("NOT NULL constraint failed: Cotas.RegistroID")))
                << e.Mensagem().toStdString();
        }
        c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE (RegistroID IS NOT NULL) AND (EstacaoCodigo = ?)"),
                {ESTACAO});
        EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 3);
        EXPECT_EQ(c.Executar(alterar, {resp, OUTRA_ESTACAO}), 1);
    }
}

// A read without values runs on the handle too, prepared once for the
// connection (a file's version, the highest identifier of a table...), with
// the columns, rows and failures the QtSql path gives; the kept reads stay
// bounded however many texts run.
TEST_F(CotasNativas, AReadWithoutValuesIsPreparedOnceAndTellsWhatTheQtSqlPathTells)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    SalvarELer(B(), OUTRA_ESTACAO, Mes(2, 2000));
    TDConsulta(B()).Executar(QStringLiteral("UPDATE Cotas SET Cota31 = NULL"));
    // Each text, and whether the connection keeps its statement after it
    // ran: none when it did not prepare.
    const struct {
        const char *texto;
        bool guardado;
    } casos[] = {
        {"SELECT EstacaoCodigo, Data, Cota01, Cota31 FROM Cotas ORDER BY EstacaoCodigo", true},
        {"SELECT COUNT(*) AS N, MAX(RegistroID) AS Maior FROM Cotas", true},
        {"select 'texto' AS T, x'00ff' AS B, 1.5 AS R, NULL AS Nada;", true},
        {"SELECT 3 AS C; -- fim", false},
        {"SELECT * FROM TabelaInexistente", false},
        {"SELECT EstacaoCodigo FROM Cotas WHERE ColunaInexistente = 1", false},
        {"SELECT EstacaoCodigo FROM", false},
        {"SELECT 1 AS A; SELECT 2 AS B", false},
        // Fails on its first row, then on its second.
        {"SELECT abs(-9223372036854775808) AS A", true},
        {"WITH v(x) AS (VALUES (1), (2)) SELECT CASE WHEN x = 2 THEN abs(-9223372036854775808) ELSE x END AS A FROM v",
         true},
        // A mark without its value: refused by the driver, as through QtSql.
        {"SELECT ? AS A", true},
    };
    // What a run gives: its columns and rows, or its failure.
    const auto rodar = [&](const QString &texto) {
        QStringList r;
        TDConsulta c(B());
        try {
            c.Abrir(texto);
            r << c.Colunas().join(QLatin1Char(','));
            for (; !c.FimDeDados(); c.Proximo())
                for (qsizetype i = 0; i < c.Colunas().size(); ++i) {
                    const QVariant &v = c.ValorNaPosicao(i);
                    r << QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
                }
        } catch (const ESqlFalha &e) {
            r << QStringLiteral("falha: ") + e.Mensagem();
        }
        return r;
    };
    for (const auto &caso : casos) {
        const QString texto = QString::fromUtf8(caso.texto);
        SCOPED_TRACE(caso.texto);
        QStringList qt;
        {
            const TCaminhoQtSql caminho(B());
            qt = rodar(texto);
        }
        EXPECT_EQ(PreparadosComTexto(B(), texto), 0);
        const QStringList nativo = rodar(texto);
        EXPECT_EQ(Padrao(nativo), Padrao(qt));
        // Run again on the statement it kept (none for a text refused).
        EXPECT_EQ(Padrao(rodar(texto)), Padrao(qt));
        EXPECT_EQ(PreparadosComTexto(B(), texto), caso.guardado ? 1 : 0);
    }
    // The last thing a case gives.
    const auto ultima = [&](int caso) { return rodar(QString::fromUtf8(casos[caso].texto)).constLast(); };
    EXPECT_EQ(rodar(QString::fromUtf8(casos[1].texto)).at(1), QStringLiteral("qlonglong:2"));
    EXPECT_TRUE(ultima(4).startsWith(
        QStringLiteral("falha: Falha ao consultar o banco de dados: no such table: TabelaInexistente")));
    EXPECT_TRUE(ultima(8).startsWith(QStringLiteral("falha: Falha ao consultar o banco de dados: integer overflow")));
    EXPECT_TRUE(
        ultima(9).startsWith(QStringLiteral("falha: Falha ao ler o resultado da consulta ao banco de dados: integer overflow")));

    // Many texts: the oldest kept reads are let go, the latest kept.
    QString ultimo;
    for (int i = 0; i < 200; ++i) {
        ultimo = QStringLiteral("SELECT %1 AS N").arg(i);
        EXPECT_EQ(rodar(ultimo), (QStringList{QStringLiteral("N"), QStringLiteral("qlonglong:%1").arg(i)}));
    }
    int guardados = 0;
    for (int i = 0; i < 200; ++i)
        guardados += PreparadosComTexto(B(), QStringLiteral("SELECT %1 AS N").arg(i));
    EXPECT_GT(guardados, 0);
    EXPECT_LT(guardados, 100);
    EXPECT_EQ(PreparadosComTexto(B(), ultimo), 1);
}

// A kept read whose table gained a column since it last ran gives the new
// column with its values, as the Qt driver does: its columns are those of the
// statement as SQLite prepared it again for the new schema. With values and
// without, on the first run after the change and after it.
TEST_F(CotasNativas, AKeptReadOfATableThatGainedAColumnGivesIt)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    TDConsulta(B()).Executar(QStringLiteral("CREATE TABLE Extra (A INTEGER)"));
    TDConsulta(B()).Executar(QStringLiteral("INSERT INTO Extra VALUES (7)"));
    const auto rodar = [&](const QString &texto, const QVariantList &valores) {
        QStringList r;
        TDConsulta c(B());
        c.Abrir(texto, valores);
        r << c.Colunas().join(QLatin1Char(','));
        for (; !c.FimDeDados(); c.Proximo())
            for (qsizetype i = 0; i < c.Colunas().size(); ++i)
                r << c.ValorNaPosicao(i).toString();
        return r;
    };
    const struct {
        const char *texto;
        QVariantList valores;
    } casos[] = {{"SELECT * FROM Extra", {}}, {"SELECT * FROM Extra WHERE A = ?", {7}}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QString texto = QString::fromUtf8(caso.texto);
        EXPECT_EQ(rodar(texto, caso.valores), (QStringList{"A", "7"}));
        EXPECT_EQ(PreparadosComTexto(B(), texto), 1);
    }
    TDConsulta(B()).Executar(QStringLiteral("ALTER TABLE Extra ADD COLUMN B TEXT"));
    TDConsulta(B()).Executar(QStringLiteral("UPDATE Extra SET B = 'novo'"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QString texto = QString::fromUtf8(caso.texto);
        QStringList qt;
        {
            const TCaminhoQtSql caminho(B());
            qt = rodar(texto, caso.valores);
        }
        EXPECT_EQ(qt, (QStringList{"A,B", "7", "novo"}));
        EXPECT_EQ(rodar(texto, caso.valores), qt);
        EXPECT_EQ(rodar(texto, caso.valores), qt);
        EXPECT_EQ(PreparadosComTexto(B(), texto), 1);
    }
}

// The row access of a calculation finds a column its table gained since its
// statements last ran, walking rows by identifier and by a query alike, on
// the access object that ran them and on a new one.
TEST_F(CotasNativas, TheRowAccessFindsAColumnItsTableGainedSinceItLastRan)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    TDConsulta(B()).Executar(QStringLiteral("UPDATE Cotas SET Importado = ?"), {AREA_IMPORTADO});
    TDConsulta maior(B());
    maior.Abrir(QStringLiteral("SELECT MAX(RegistroID) AS M FROM Cotas"));
    const double id = maior.LerFloat(QStringLiteral("M"));
    maior.Fechar();
    const QString consulta = QStringLiteral("SELECT * FROM Cotas WHERE RegistroID = ?");
    // Each route's value of the column, or its failure.
    const auto ler = [&](TDAcessoLinhas &acesso, const QString &coluna) {
        QStringList r;
        try {
            acesso.Percorrer(QStringLiteral("Cotas"), QStringLiteral("*"), {id}, false,
                             [&](const TDLinha &l) { r << QString::number(l.LerFloat(coluna)); });
            acesso.Consultar(consulta, {id}, [&](const TDLinha &l) {
                r << QString::number(l.LerFloat(coluna));
                return true;
            });
        } catch (const ESqlFalha &e) {
            r << e.Mensagem();
        }
        return r;
    };
    const std::unique_ptr<TDAcessoLinhas> antes = TDAcessoLinhas::Criar(B());
    ASSERT_EQ(ler(*antes, QStringLiteral("Cota01")), (QStringList{"10", "10"}));
    TDConsulta(B()).Executar(QStringLiteral("ALTER TABLE Cotas ADD COLUMN Extra REAL"));
    TDConsulta(B()).Executar(QStringLiteral("UPDATE Cotas SET Extra = 2.5"));
    EXPECT_EQ(ler(*antes, QStringLiteral("Extra")), (QStringList{"2.5", "2.5"}));
    EXPECT_EQ(ler(*antes, QStringLiteral("Cota01")), (QStringList{"10", "10"}));
    EXPECT_EQ(ler(*TDAcessoLinhas::Criar(B()), QStringLiteral("Extra")), (QStringList{"2.5", "2.5"}));
}

TEST_F(CotasNativas, AKeptStatementHoldsNoneOfItsValuesAfterItRan)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    const QString longo(100000, QLatin1Char('x'));
    const QString ler = QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE EstacaoCodigo = ? OR RespAlt = ?");
    const QString apagar = QStringLiteral("DELETE FROM Cotas WHERE EstacaoCodigo = ? AND RespAlt = ?");
    // The values the handle's statement of that text holds, as its text shows them.
    const auto vinculado = [&](const QString &texto) {
        sqlite3 *h = HandleSQLite(B());
        for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            if (QString::fromUtf8(sqlite3_sql(st)) == texto) {
                char *expandido = sqlite3_expanded_sql(st);
                const QString v = QString::fromUtf8(expandido);
                sqlite3_free(expandido);
                return v;
            }
        return QStringLiteral("(none)");
    };
    TDConsulta c(B());
    c.Abrir(ler, {ESTACAO, longo});
    EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 1);
    EXPECT_EQ(vinculado(ler), QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE EstacaoCodigo = NULL OR RespAlt = NULL"));
    EXPECT_EQ(c.Executar(apagar, {ESTACAO, longo}), 0);
    EXPECT_EQ(vinculado(apagar), QStringLiteral("DELETE FROM Cotas WHERE EstacaoCodigo = NULL AND RespAlt = NULL"));
    // Run again, each takes the values it is given.
    c.Abrir(ler, {12345, longo});
    EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 0);
    c.Abrir(ler, {ESTACAO, 1});
    EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 1);
}

// A statement that changes the schema runs once, within the transaction, and
// the connection does not keep it: a run of many of them (more than the
// cache holds) pushes no kept read out, and a failure reads as any other.
TEST_F(CotasNativas, SchemaStatementsRunOnceAndPushNoKeptStatementOut)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    ASSERT_TRUE(SessaoSQLite(B()));
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    const auto preparados = [&](const QString &texto) { return PreparadosComTexto(B(), texto); };
    const auto indices = [&] {
        TDConsulta q(B());
        q.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE type = ? AND name LIKE ?"),
                {QStringLiteral("index"), QStringLiteral("IDX_Teste%")});
        return q.LerInteiro(QStringLiteral("N"));
    };
    const QString ler = QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE EstacaoCodigo = ?");
    TDConsulta c(B());
    c.Abrir(ler, {ESTACAO});
    EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 1);
    ASSERT_EQ(preparados(ler), 1);

    B().IniciarTransacao();
    for (int i = 0; i < 40; ++i) {
        const QString criar = QStringLiteral("CREATE INDEX IDX_Teste%1 ON Cotas (RespAlt)").arg(i);
        c.Executar(criar);
        EXPECT_EQ(preparados(criar), 0) << criar.toStdString();
    }
    EXPECT_EQ(indices(), 40);
    for (int i = 0; i < 40; ++i) {
        const QString apagar = QStringLiteral("\n  drop INDEX \"IDX_Teste%1\"").arg(i);
        c.Executar(apagar);
        EXPECT_EQ(preparados(apagar), 0) << apagar.toStdString();
    }
    EXPECT_EQ(indices(), 0);
    EXPECT_EQ(preparados(ler), 1);
    c.Abrir(ler, {ESTACAO});
    EXPECT_EQ(c.LerInteiro(QStringLiteral("N")), 1);

    // Refused: the message of any statement the connection runs, nothing kept.
    const QString recusado = QStringLiteral("CREATE INDEX IDX_TesteFalha ON TabelaInexistente (X)");
    try {
        c.Executar(recusado);
        ADD_FAILURE() << "no failure";
    } catch (const ESqlFalha &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha ao executar o comando no banco de dados: ")))
            << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("no such table"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(preparados(recusado), 0);
    B().CancelarTransacao();
}

TEST_F(CotasNativas, AConnectionClosedBehindTheStorageIsFinishedByTheNextUse)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString arquivo = t->ArquivoSQLite();
    TDCotas arm(B());
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    {
        QSqlDatabase db = B().Conexao();
        db.close();  // Qt's close cannot close a handle with our statements
        ASSERT_TRUE(db.open());
    }
    SalvarELer(B(), ESTACAO, Mes(2, 2000));
    auto r = CotasDe(ESTACAO, Mes(3, 2000));
    arm.Salvar(*r);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 3);
    B().Desconectar();
    EXPECT_FALSE(ArquivoWal(arquivo)) << "a handle was left open";
}

TEST_F(CotasNativas, AConnectionClosedBehindTheStorageIsFinishedWhenItDisconnects)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString arquivo = t->ArquivoSQLite();
    SalvarELer(B(), ESTACAO, Mes(1, 2000));
    B().Conexao().close();
    B().Desconectar();
    EXPECT_FALSE(ArquivoWal(arquivo)) << "the handle was left open";
    B().Conectar();
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 1);
}

TEST_F(CotasNativas, WorkerConnectionsSaveSideBySide)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    constexpr int THREADS = 4;
    constexpr int LOTES = 10;
    std::atomic<int> falhas{0};
    QList<QThread *> threads;
    for (int k = 0; k < THREADS; ++k) {
        threads << QThread::create([&, k] {
            try {
                auto banco = t->NovaConexao();
                TDCotas arm(*banco);
                for (int l = 0; l < LOTES; ++l) {
                    std::vector<std::unique_ptr<TBCotas>> rs;
                    QList<TBRegistro *> lista;
                    for (int m = 1; m <= 12; ++m) {
                        rs.push_back(CotasDe(ESTACAO + k, Mes(m, 1950 + l)));
                        rs.back()->SetCota(m, k * 100 + l);
                        lista << rs.back().get();
                    }
                    arm.SalvarVarios(lista);
                }
            } catch (...) {
                ++falhas;
            }
        });
        threads.last()->start();
    }
    for (QThread *th : threads) {
        th->wait();
        delete th;
    }
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM Cotas")), THREADS * LOTES * 12);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT RegistroID FROM Identificadores")), 1 + THREADS * LOTES * 12);
}

TEST_F(CotasNativas, AFailedStepLeavesTheStatementReadyForTheNextSave)
{
    ASSERT_TRUE(t) << motivo.toStdString();
    TDCotas arm(B());
    auto a = CotasDe(ESTACAO, Mes(1, 2000));
    const double id = arm.Salvar(*a);
    // The counter moved back: the next identifier is taken.
    t->Executar(QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID - 1"));
    auto b = CotasDe(ESTACAO, Mes(2, 2000));
    try {
        arm.Salvar(*b);
        ADD_FAILURE() << "a taken identifier was stored";
    } catch (const EDFalhaAcesso &e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("UNIQUE"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(b->RegistroID, 0);
    t->Executar(QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID + 1"));
    EXPECT_EQ(arm.Salvar(*b), id + 1);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 2);
}

// ---- Identifier reservation ---------------------------------------------------------------------

class ReservaIdentificadores : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
    }
    double Contador() { return t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble(); }
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

TEST_P(ReservaIdentificadores, ABatchMovesTheCounterOnceAndNumbersInListOrder)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(t->Banco());
    auto existente = CotasDe(ESTACAO, Mes(1, 1980));
    const double idExistente = arm.Salvar(*existente);
    const double antes = Contador();

    constexpr int N = 30;
    std::vector<std::unique_ptr<TBCotas>> novos;
    QList<TBRegistro *> lista;
    for (int i = 0; i < N; ++i) {
        novos.push_back(CotasDe(ESTACAO, Mes(1 + i % 12, 1990 + i / 12)));
        lista << novos.back().get();
        if (i == 10)
            lista << existente.get();  // an update among them
    }
    lista << novos.front().get();  // listed twice: new only the first time

    int statements = 0;
    TSQLiteDireto handle = TSQLiteDireto::DaConexao(t->Banco());
    handle.Rastrear([&](const char *sql) {
        if (sql && QByteArray(sql).contains("Identificadores"))
            ++statements;
    });
    const TVetorPersistenteID ids = arm.SalvarVarios(lista);
    handle.Rastrear({});
    if (GetParam() == TServidorTeste::SQLite) {
        EXPECT_EQ(statements, 2) << "one UPDATE and one read of the counter";
    }

    EXPECT_EQ(Contador(), antes + N);
    ASSERT_EQ(ids.size(), lista.size());
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(novos[size_t(i)]->RegistroID, antes + 1 + i);
    EXPECT_EQ(ids.at(11), idExistente);
    EXPECT_EQ(ids.last(), antes + 1);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), N + 1);
}

// A failed batch stores nothing. On an SQLite file its identifiers were
// taken in its own transaction and go back; on a server they were taken
// before it, in a short transaction of their own, and stay a gap: never
// shared, the counter at or above every identifier.
TEST_P(ReservaIdentificadores, AFailedBatchStoresNothingAndSharesNoIdentifier)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(t->Banco());
    const double antes = Contador();
    auto a = CotasDe(ESTACAO, Mes(1, 1990));
    auto b = CotasDe(ESTACAO, Mes(2, 1990));
    auto c = CotasDe(ESTACAO, Mes(3, 1990));
    c->RegistroID = 987654;  // an update of a row that does not exist
    EXPECT_THROW(arm.SalvarVarios({a.get(), b.get(), c.get()}), EDRegistroNaoEncontrado);
    EXPECT_EQ(a->RegistroID, 0);
    EXPECT_EQ(b->RegistroID, 0);
    EXPECT_EQ(c->RegistroID, 987654);
    const bool devolve = GetParam() == TServidorTeste::SQLite;
    EXPECT_EQ(Contador(), devolve ? antes : antes + 2);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 0);

    const TVetorPersistenteID ids = arm.SalvarVarios({a.get(), b.get()});
    const double primeiro = devolve ? antes + 1 : antes + 3;
    EXPECT_EQ(ids, (TVetorPersistenteID{primeiro, primeiro + 1}));
    EXPECT_EQ(Contador(), primeiro + 1);
}

TEST_P(ReservaIdentificadores, ABatchWithoutNewRecordsLeavesTheCounter)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(t->Banco());
    auto a = CotasDe(ESTACAO, Mes(1, 1990));
    arm.Salvar(*a);
    const double antes = Contador();
    a->SetCota(1, 5);
    arm.SalvarVarios({a.get()});
    EXPECT_EQ(Contador(), antes);
    EXPECT_TRUE(arm.SalvarVarios({}).isEmpty());
    EXPECT_EQ(Contador(), antes);
}

INSTANTIATE_TEST_SUITE_P(Servidores, ReservaIdentificadores,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &info) { return NomeServidor(info.param); });

} // namespace

namespace {

// A date whose local midnight does not exist in São Paulo (daylight saving
// began at 00:00) is stored and loaded as that day on every kind.
TEST_P(ReservaIdentificadores, ADayWithoutLocalMidnightIsStoredAsThatDay)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(t->Banco());
    const double dia = CodificarData(4, 11, 2018);
    auto r = CotasDe(ESTACAO, dia);
    const double id = arm.Salvar(*r);
    const auto lido = arm.Carregar(id);
    EXPECT_EQ(static_cast<const TBCotas &>(*lido).Data, dia);
    r->SetCota(1, 5);
    arm.Salvar(*r);
    EXPECT_EQ(static_cast<const TBCotas &>(*arm.Carregar(id)).Data, dia);
}

} // namespace

TEST(SQLiteDireto, ACopyOfAFilesBytesReadsAsTheFileAndTakesNoWrite)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("copia.db"));
    {
        TSQLiteDireto f(arquivo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(f.Aberto());
        ASSERT_EQ(f.Executar("CREATE TABLE Versao (Versao TEXT); INSERT INTO Versao VALUES ('Versão 1.2')"), SQLITE_OK);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    TSQLiteDireto copia = TSQLiteDireto::DeBytes(bytes);
    ASSERT_TRUE(copia.Aberto()) << copia.Erro().toStdString();
    {
        TComandoDireto q = copia.Preparar("SELECT Versao FROM Versao");
        ASSERT_TRUE(q.Valido());
        ASSERT_TRUE(q.Linha());
        EXPECT_EQ(q.Texto16(0), QStringLiteral("Versão 1.2"));
    }
    EXPECT_NE(copia.Executar("INSERT INTO Versao VALUES ('x')"), SQLITE_OK);

    // Bytes that are no database read nothing.
    TSQLiteDireto lixo = TSQLiteDireto::DeBytes(QByteArray(4096, 'x'));
    EXPECT_FALSE(lixo.Aberto() && lixo.Preparar("SELECT Versao FROM Versao").Valido());
}
