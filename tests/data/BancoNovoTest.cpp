// New database files: the schema written into SQLite, its first rows, its views,
// the administrator, and failing without leaving a half file.
#include "common/ConexaoArquivoTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "core/Constantes.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"
#include "data/OpcoesVelocidade.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "core/Senhas.h"

namespace {

// A connection of its own to one SQLite file, removed when the test ends.
class Conexao {
public:
    // SQLite creates a missing file when it is opened, so constructing this on a path with no file
    // leaves a new database there. A true aberta() therefore does not show that the file existed
    // before; tests that need its absence ask QFile::exists instead.
    explicit Conexao(const QString &arquivo)
    {
        // The counter gives each object a connection name of its own, since addDatabase with a
        // name already in use replaces the earlier connection, and some tests hold two objects at
        // once. It is a plain int without a lock: construct these objects on one thread, as the
        // threaded test does after its joins.
        static int n = 0;
        m_nome = QStringLiteral("teste_banco_novo_%1").arg(++n);
        // The handle stays local and the class keeps the name alone. A QSqlDatabase member would
        // still refer to the connection while the destructor removes it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        m_aberta = db.open();
    }
    ~Conexao()
    {
        {
            // The inner block ends the life of this handle before removeDatabase runs; Qt warns
            // that the connection is still in use when a handle outlives that call. The false
            // argument fetches the connection without opening it again.
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool aberta() const { return m_aberta; }
    // Looks the connection up by name on each call. With false it is not opened on the way, so a
    // connection whose open() failed stays closed and its statements fail.
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome, false); }

    // Runs a statement; returns false with the error in `erro` when it fails.
    bool exec(const QString &sql, QString *erro = nullptr) const
    {
        // The query lives for this call alone, so its statement is released on return and does not
        // hold the file when the next statement drops an index or a view.
        QSqlQuery q(db());
        const bool ok = q.exec(sql);
        if (!ok && erro)
            *erro = q.lastError().text();
        return ok;
    }
    // Gives the first column of the first row. An SQL NULL comes back as a null QVariant, which a
    // caller can tell from a failure because a failure is non-null text.
    QVariant valor(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return QVariant(QStringLiteral("<erro: %1>").arg(q.lastError().text()));
        return q.value(0);
    }
    QStringList colunas(const QString &tabela) const
    {
        QStringList r;
        QSqlQuery q(db());
        // Each row of table_info describes one column in the order of its declaration, with the
        // name in field 1. An unknown table gives no rows and no error, hence an empty list.
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela));
        while (q.next())
            r << q.value(1).toString();
        return r;
    }
    QStringList colunasConsulta(const QString &sql) const
    {
        // The record describes the result's columns even when the statement returns no rows, which
        // is why the view tests can read column names from an empty database.
        QSqlQuery q(db());
        q.exec(sql);
        QStringList r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r << rec.fieldName(i);
        return r;
    }

private:
    QString m_nome;
    // Holds the outcome of the open() in the constructor and is not refreshed later.
    bool m_aberta = false;
};

// Gives each test a temporary folder of its own, so the listings of leftover files see nothing
// from other tests. SetUp fixes the path alone; the file appears when a test calls criar() or
// writes it itself.
class BancoNovo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // unusable folder.
        ASSERT_TRUE(m_dir.isValid());
        m_arquivo = m_dir.filePath(QStringLiteral("Novo.db"));
    }
    // Builds the database through the "BANCO" resource name, the same entry the failure tests use.
    // A failure is thrown as EFalhaRecurso, and an exception leaving the body makes GoogleTest
    // fail the test.
    QString criar()
    {
        ExtrairRecurso(QStringLiteral("BANCO"), m_arquivo);
        return m_arquivo;
    }
    QStringList arquivosDaPasta() const
    {
        // Hidden files are included so that a temporary with a leading dot would show up. QDir
        // sorts by name by default, so comparisons with a list of several names must give them in
        // that order.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Deletes the folder when the fixture is destroyed. Connections declared in a test body are
    // gone by then, so the files are closed before they are removed.
    QTemporaryDir m_dir;
    QString m_arquivo;
};

} // namespace

TEST_F(BancoNovo, RegistraAVersaoEComecaOsIdentificadoresEm2)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    const QString versao = LerVersaoBanco(c.db());
    EXPECT_EQ(versao, QStringLiteral("1.4.0.000"));
    EXPECT_TRUE(VersaoAceita(versao));
    // A new file holds 1 in each counter. Storage increments first and reads afterwards, so the
    // first identifier handed out is 1 + 1 = 2, and 1 is never given to an ordinary record.
    for (const char *contador : {"RegistroID", "UsuarioID", "ImagemID"}) {
        SCOPED_TRACE(contador);
        // The counter step of the storage layer: increment, then read.
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Identificadores SET %1 = %1 + 1").arg(QLatin1String(contador))));
        EXPECT_EQ(c.valor(QStringLiteral("SELECT %1 FROM Identificadores").arg(QLatin1String(contador))).toDouble(), 2.0)
            << contador;
    }
    // The counter UPDATE above has no WHERE clause and the read takes the first row, so the scheme
    // depends on this table having exactly one row.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Identificadores")).toInt(), 1);
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Versao")).toInt(), 1);
    EXPECT_TRUE(c.valor(QStringLiteral("SELECT Modificacoes FROM Versao")).isNull());
    // The row is seeded without an identifier, so it is looked for with IS NULL; an equality test
    // would not match it.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IS NULL")).toInt(), 1);
    // No built-in account: whoever creates a database names its administrator.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), 0);
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 0);
}

// Acceptance looks at the first five characters and ignores the rest, so files that differ in the
// last group of the version open alike.
TEST(VersaoEsquema, ComparaOsCincoPrimeirosCaracteres)
{
    struct Caso {
        const char *versao;
        bool aceita;
    };
    const Caso casos[] = {{"1.4.0.000", true}, {"1.4.0", true}, {"1.4.0.123", true}, {"1.3.0.000", false},
                          {"1.0.7", false},    {"1.4", false},  {"", false},         {" 1.4.0", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(VersaoAceita(QLatin1String(c.versao)), c.aceita) << c.versao;
    EXPECT_EQ(VersaoComparada(QStringLiteral("1.3.0.000")), QStringLiteral("1.3.0"));
}

// Takes one file through three states: no version table, a table without rows, and a row with an
// earlier version. The first two throw; the third is read normally and refused by a separate call.
TEST_F(BancoNovo, VersaoIlegivelELevantaFalha)
{
    {
        Conexao c(m_arquivo); // an empty SQLite file: no table Versao
        ASSERT_TRUE(c.aberta());
        EXPECT_THROW(LerVersaoBanco(c.db()), EFalhaVersao);
        // The table now exists but holds no row, which has to count as unreadable too and not as
        // an empty version string.
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE Versao (Versao TEXT, Modificacoes TEXT)")));
        EXPECT_THROW(LerVersaoBanco(c.db()), EFalhaVersao);
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Versao VALUES ('1.3.0.000', NULL)")));
        EXPECT_EQ(LerVersaoBanco(c.db()), QStringLiteral("1.3.0.000"));
        EXPECT_FALSE(VersaoAceita(LerVersaoBanco(c.db())));
    }
}

// Reads each table back from SQLite and compares it with the definition the file was built from,
// so a statement that loses, renames or reorders a column fails here.
TEST_F(BancoNovo, CadaTabelaTemAsColunasDaDefinicaoNaOrdem)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    const TDefinicaoEsquema &d = DefinicaoEsquema();
    // The number is written out because the loop below follows the definition and would not notice
    // a table missing from it. SQLite's internal tables, such as sqlite_sequence or sqlite_stat1,
    // are counted by this query too, so AUTOINCREMENT or ANALYZE on a new file would change the
    // result. Adding a table to the definition means updating this number.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")).toInt(), 53);
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'")).toInt(),
              d.Visoes.size());
    // The list comparison is sensitive to order and to case: "nome" in place of "Nome", or two
    // columns swapped, is a failure.
    for (const TTabelaEsquema &t : d.Tabelas)
        EXPECT_EQ(c.colunas(t.Nome), t.NomesColunas()) << qPrintable(t.Nome);
}

// Representative tables with the columns their storage writes, listed here by hand.
TEST_F(BancoNovo, TabelasRepresentativasTemAsColunasQueOArmazenamentoEscreve)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    // These two groups open and close many of the tables below. A table that lacks part of them
    // spells out its own columns, as CurvaDescargaTabelaVazao does with RegistroID and Removido
    // alone.
    const QStringList comuns{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido"};
    const QStringList auditoria{"DataIns", "DataAlt", "RespAlt"};
    struct Caso {
        const char *tabela;
        QStringList colunas;
    };
    // The order counts here as well. ResumoDescarga and fichaimagem have columns after the audit
    // ones (Tecnico and MedidorVazao, Tipoimagem), so their lists name the audit columns in place
    // and do not end with auditoria.
    const Caso casos[] = {
        {"Bacia", comuns + QStringList{"Codigo", "Nome"} + auditoria},
        {"SubBacia", comuns + QStringList{"BaciaCodigo", "Codigo", "Nome", "Jurisdicao"} + auditoria},
        {"Rio", comuns + QStringList{"BaciaCodigo", "SubBaciaCodigo", "Codigo", "Nome", "Jurisdicao"} + auditoria},
        {"Estado", comuns + QStringList{"Codigo", "CodigoIBGE", "Sigla", "Nome"} + auditoria},
        {"Municipio", comuns + QStringList{"EstadoCodigo", "Codigo", "CodigoIBGE", "Nome"} + auditoria},
        {"Entidade", comuns + QStringList{"Codigo", "Sigla", "Nome"} + auditoria},
        {"PlanTrab", comuns + QStringList{"Ano", "ResponsavelCodigo", "ResponsavelSigla", "ResponsavelUnidade",
                                          "ResponsavelUnidadeSigla", "OperadoraCodigo", "OperadoraSigla",
                                          "OperadoraUnidade", "OperadoraUnidadeSigla"} + auditoria},
        {"Imagem", {"ImagemID", "RegistroID", "Removido", "TipoRegistro", "Nome", "TipoImagem", "Bits"}},
        {"fichaimagem", {"RegistroID", "Removido", "fichadescritivacodigo", "tipoimagemcodigo", "nomeresponsavel",
                         "data", "imagem", "descricao", "DataIns", "DataAlt", "RespAlt", "Tipoimagem"}},
        {"Usuario", {"UsuarioID", "TipoUsuario", "Nome", "Empresa", "Departamento", "Telefone", "Email", "Conta", "Senha"}},
        {"Identificadores", {"RegistroID", "UsuarioID", "ImagemID"}},
        {"Versao", {"Versao", "Modificacoes"}},
        {"ResumoDescarga", comuns + QStringList{"EstacaoCodigo", "NivelConsistencia", "Data", "Hora", "NumMedicao",
                                                "Cota", "Vazao", "AreaMolhada", "Largura", "VelMedia", "Profundidade",
                                                "DataIns", "DataAlt", "RespAlt", "Tecnico", "MedidorVazao"}},
        {"CurvaDescargaTabelaVazao", QStringList{"RegistroID", "Removido", "Vazao", "Cota"} + auditoria},
        {"PerfilTransversalVert", QStringList{"RegistroID", "Removido", "Distancia", "Cota"} + auditoria},
        {"MedDescADCP", comuns + QStringList{"EstacaoCodigo", "NivelConsistencia", "Data", "SecaoMedicao", "SecaoRegua",
                                             "NumMedicoes"} + auditoria},
        {"tipomonitoramento", comuns + QStringList{"Codigo", "Nome", "Sigla"} + auditoria},
        {"modeloequipamento", comuns + QStringList{"Codigo", "Nome", "MarcaCodigo"} + auditoria},
        {"TipoMarca", comuns + QStringList{"Codigo", "Nome"} + auditoria},
        {"fichaequipamento", QStringList{"RegistroID", "Removido", "fichadescritivacodigo", "FichaMonitoramentoCodigo",
                                         "tipoequipamentoCodigo", "TipoMarcaCodigo", "TipoModeloCodigo", "nserie",
                                         "npatrimonio", "dataativacao", "datadesativacao"} + auditoria},
        {"fichareferencianivel", QStringList{"RegistroID", "Removido", "fichadescritivacodigo", "rn", "cota",
                                             "estabilidade", "altitude", "MetodoAltimetricoCodigo", "descricao",
                                             "observacao"} + auditoria},
        {"MedDescSolAmostra", QStringList{"RegistroID", "Removido", "Num", "Duracao", "DistPI", "ProfCol",
                                          "ConcSolSusp"} + auditoria},
        {"RioEstado0101", {"RegistroID", "Removido", "EstadoCodigo"}},
        {"Temp", {"idTemp", "idEstacao", "data", "cota"}},
        {"TEMP2", {"EstacaoCodigo", "mes", "ano", "Media"}},
    };
    // A table missing from the file gives an empty column list, so it fails as a mismatch printed
    // with the table's name.
    for (const Caso &caso : casos)
        EXPECT_EQ(c.colunas(QLatin1String(caso.tabela)), caso.colunas) << caso.tabela;

    // Columns named by the series storage, spot-checked in the large tables.
    struct Tem {
        const char *tabela;
        const char *coluna;
        // False marks a column that must be absent, which catches a range that starts or ends one
        // step off.
        bool existe;
    };
    // The hourly tables do not number alike: Cotas24 goes from Cota00 to Cota23, so Cota24 must
    // not exist, while Vazoes24 goes from Vazao01 to Vazao24, so Vazao00 must not. The negative
    // entries hold these edges in place.
    const Tem tem[] = {
        {"Cotas", "Cota01", true},          {"Cotas", "Cota31Status", true},     {"Cotas", "Cota00", false},
        {"Vazoes", "Vazao31", true},        {"Vazoes", "AreaDrenagem", false},   {"Chuvas", "Chuva31Status", true},
        {"Chuvas", "Hora", false},          {"Clima", "ParametroClima", true},   {"Clima", "MediaAnual", false},
        {"Cotas24", "Cota00", true},        {"Cotas24", "Cota23Status", true},   {"Cotas24", "Cota24", false},
        {"Vazoes24", "Vazao01", true},      {"Vazoes24", "Vazao24Status", true}, {"Vazoes24", "Vazao00", false},
        {"Chuvas24", "Chuva00", true},      {"Chuvas24", "Chuva23", true},       {"Chuvas2", "Chuva01_1", true},
        {"Chuvas2", "Chuva31Status_2", true}, {"Chuvas2", "Hora2", true},        {"QualAgua", "ZooplanctonTotal", true},
        {"QualAgua", "n245TP", true},       {"QualAguaStatus", "QualAgua001Status", true},
        {"QualAguaStatus", "QualAgua147Status", true},
        {"Granulometria", "MatFundo15_9", true}, {"Granulometria", "MatArrasteArraste", true},
        {"Granulometria", "MatSuspD90", true}, {"Granulometria", "MatSusp8_0001_a_16_000", true},
        {"MedDescMolinete", "Aferido", true}, {"MedDescMolineteVert", "Tempo6", true},
        {"MedDescADCPMedicao", "Obs", true}, {"Estacao", "PeriodoEscalaInicio", true},
        {"Estacao", "PeriodoTelemetricaFim", true}, {"Estacao", "TipoEstacaoPiezometria", true},
        {"Estacao", "TipoRedeClasseVazao", true}, {"Observador", "leituristaObservador", true},
        {"fichadescritiva", "hidraulicoADescricao", true}, {"fichadescritiva", "observadorCodigo", true},
        {"fichasecaomedicao", "MargemEInclinacaoCodigo", true}, {"fichamonitoramento", "formatransmissaoCodigo", true},
    };
    for (const Tem &t : tem) {
        const QStringList cols = c.colunas(QLatin1String(t.tabela));
        // Case is ignored because SQLite resolves column names without it; what matters here is
        // whether a statement naming the column would work. The exact spelling is checked for the
        // tables listed above.
        EXPECT_EQ(cols.contains(QLatin1String(t.coluna), Qt::CaseInsensitive), t.existe) << t.tabela << "." << t.coluna;
    }
}

// SQLite stores a view without resolving the columns in its body, so a wrong name shows up only
// when the view is queried. Selecting from each view is what proves its definition valid; an empty
// database is enough for that.
TEST_F(BancoNovo, TodasAsVisoesRodamNoBancoVazio)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    for (const TVisaoEsquema &v : DefinicaoEsquema().Visoes) {
        QString erro;
        EXPECT_TRUE(c.exec(QStringLiteral("SELECT * FROM %1").arg(v.Nome), &erro)) << qPrintable(v.Nome + ": " + erro);
    }
    // Names the storage classes and the explorer open.
    for (const char *v : {"vwEstacoes", "Estacao_Vazoes", "Estacao_QualAgua", "Series_Vazoes24", "Series_Uniao_Cotas",
                          "Series_Uniao_Chuvas", "Series_Uniao_Vazoes", "Series_Granulometria_Ponto", "vwObservador",
                          "vwFichaDescritiva", "vwficha_monitoramento", "vwficha_equipamento",
                          "vwficha_ReferenciaNivel", "vwficha_fichasecaomedicao"}) {
        QString erro;
        // This list is kept by hand so that a view renamed in the definition fails here, where the
        // loop above would simply follow the new name. SQLite ignores case in view names, so
        // "vwObservador" finds the view stored as vwobservador.
        EXPECT_TRUE(c.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(v)), &erro)) << v << ": " << qPrintable(erro);
    }
}

// Fixes the column order and the selection of the search views, including which status columns are
// left out, by reading the names of an empty result.
TEST_F(BancoNovo, ColunasDasVisoesDeBusca)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    const QStringList est = c.colunasConsulta(QStringLiteral("SELECT * FROM vwEstacoes"));
    // Estacao's 71 columns up to NumImagens, three names inserted, two abbreviations appended.
    ASSERT_EQ(est.size(), 71 + 3 + 2);
    // NomeRio, the first of the three inserted names, must come straight after RioCodigo at index
    // 8; the other two are checked against their own codes below.
    EXPECT_EQ(est.mid(0, 9), (QStringList{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido",
                                          "BaciaCodigo", "SubBaciaCodigo", "RioCodigo", "NomeRio"}));
    // A missing name cannot pass by accident: indexOf gives -1 for it, and when both are missing
    // the comparison is -1 with 0.
    EXPECT_EQ(est.indexOf(QStringLiteral("EstadoSigla")), est.indexOf(QStringLiteral("EstadoCodigo")) + 1);
    EXPECT_EQ(est.indexOf(QStringLiteral("NomeMunicipio")), est.indexOf(QStringLiteral("MunicipioCodigo")) + 1);
    EXPECT_EQ(est.mid(est.size() - 3), (QStringList{"NumImagens", "SiglaResp", "SiglaOpe"}));

    const QStringList cotas = c.colunasConsulta(QStringLiteral("SELECT * FROM Estacao_Cotas"));
    EXPECT_EQ(cotas.first(), QStringLiteral("BaciaCodigo"));
    // The names at indexes 65 to 67 close the station part of the view and RegistroID follows at
    // index 68. Adding or dropping a station column before them shifts this window and fails the
    // test.
    EXPECT_EQ(cotas.mid(65, 4), (QStringList{"NomeRio", "EstadoSigla", "NomeMunicipio", "RegistroID"}));
    // Statuses, the yearly mean and the audit dates are left out of this view while the daily
    // values stay, unlike the discharge view checked further down, which keeps statuses and yearly
    // figures.
    EXPECT_FALSE(cotas.contains(QStringLiteral("Cota01Status")));
    EXPECT_FALSE(cotas.contains(QStringLiteral("MediaAnual")));
    EXPECT_FALSE(cotas.contains(QStringLiteral("DataIns")));
    EXPECT_TRUE(cotas.contains(QStringLiteral("Cota31")));
    EXPECT_EQ(cotas.mid(cotas.size() - 3), (QStringList{"UltimaAtualizacao", "SiglaResp", "SiglaOpe"}));
    EXPECT_EQ(cotas.count(QStringLiteral("UltimaAtualizacao")), 1);

    // The discharge source carries every column of Vazoes, statuses included, and the drainage area.
    const QStringList vaz = c.colunasConsulta(QStringLiteral("SELECT * FROM Estacao_Vazoes"));
    for (const char *col : {"AreaDrenagem", "Vazao31Status", "MediaAnual", "MediaAnualStatus", "MaximaStatus"})
        EXPECT_TRUE(vaz.contains(QLatin1String(col))) << col;

    const QStringList resumo = c.colunasConsulta(QStringLiteral("SELECT * FROM Estacao_ResumoDescarga"));
    // In this view the two abbreviations are not last: Tecnico and MedidorVazao come after them,
    // as they come after the audit columns in the table itself.
    EXPECT_EQ(resumo.mid(resumo.size() - 4), (QStringList{"SiglaResp", "SiglaOpe", "Tecnico", "MedidorVazao"}));
    const QStringList ch2 = c.colunasConsulta(QStringLiteral("SELECT * FROM Estacao_Chuvas2"));
    // The suffix tells the two readings of a day apart. The values of both readings are exposed,
    // their statuses are not, although the table has them.
    EXPECT_TRUE(ch2.contains(QStringLiteral("Chuva31_2")));
    EXPECT_FALSE(ch2.contains(QStringLiteral("Chuva31Status_2")));
    EXPECT_FALSE(ch2.contains(QStringLiteral("Chuva01Status_1")));
}

// The search view joins only the permanent valid rows of a station's
// catalogues: a catalogue row that exists only outside the permanent area
// (imported, new) leaves the measurement listed with the name empty, as a
// missing one does; never dropped.
TEST_F(BancoNovo, VisaoDeBuscaFiltraOsCatalogosDaEstacao)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    // River 10 is permanent, river 20 exists only as an imported row and river 99 does not exist;
    // stations 100, 200 and 300 point at them in that order. Station 400 is itself imported, and
    // 500, used below, has a measurement but no station row.
    const QStringList sql{
        "INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome) VALUES (2, 0, 0, 0, 0, 10, 'Rio Permanente')",
        "INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome) VALUES (3, 1, 0, 0, 0, 20, 'Rio Importado')",
        "INSERT INTO Entidade (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Sigla) VALUES (4, 0, 0, 0, 0, 7, 'ANX')",
        // Stations: permanent on a permanent river; on an imported-only river; on a missing river; one imported.
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome, RioCodigo, ResponsavelCodigo, AreaDrenagem) VALUES (5, 0, 0, 0, 0, 100, 'E100', 10, 7, 1234.5)",
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome, RioCodigo) VALUES (6, 0, 0, 0, 0, 200, 'E200', 20)",
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome, RioCodigo) VALUES (7, 0, 0, 0, 0, 300, 'E300', 99)",
        "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome) VALUES (8, 1, 0, 0, 0, 400, 'E400')",
    };
    for (const QString &s : sql) {
        QString erro;
        ASSERT_TRUE(c.exec(s, &erro)) << qPrintable(erro);
    }
    for (int est : {100, 200, 300, 400, 500}) {
        SCOPED_TRACE(est);
        // A single arg() call replaces both places marked %1, so the station code serves as the
        // record's identifier too: 100, 200 and so on, with no duplicates.
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Vazoes (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                          " EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Vazao01)"
                                          " VALUES (%1, 0, 0, 0, 0, %1, 1, '2000-01-01 00:00:00', 1, 1.5)")
                               .arg(est)));
    }

    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT EstacaoCodigo, Nome, NomeRio, SiglaResp, AreaDrenagem, Vazao01"
                                      " FROM Estacao_Vazoes ORDER BY EstacaoCodigo")));
    QStringList linhas;
    // NULL becomes an empty string in toString(), so a catalogue that found no match appears as an
    // empty field between the bars.
    while (q.next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString());
    // For 200 and 300 the station joins but its river does not, and no entity or area was given,
    // hence four bars in a row after the name. For 400 even the name is empty, because an imported
    // station does not join, the same outcome as for 500, which has none.
    EXPECT_EQ(linhas, (QStringList{"100|E100|Rio Permanente|ANX|1234.5|1.5", "200|E200||||1.5", "300|E300||||1.5",
                                   "400|||||1.5", "500|||||1.5"}));

    // Running exec again on the same query object discards the previous result. Station 500 is
    // absent from the expected list because it was never inserted as a station, only as a
    // measurement.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Codigo FROM vwEstacoes ORDER BY Codigo")));
    QStringList estacoes;
    while (q.next())
        estacoes << q.value(0).toString();
    // vwEstacoes does not test the station's own area; the station on the
    // imported-only river stays, its river's name empty.
    EXPECT_EQ(estacoes, (QStringList{"100", "200", "300", "400"}));
}

// Checks which records a series is made of, where its start and end dates come from, and how the
// union views tell the source tables apart.
TEST_F(BancoNovo, VisoesDeSeriesAgrupamPorEstacaoENivel)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    // Inserts one record for station 100 at consistency level 1, varying only what the view
    // filters or groups on: temporary, removed, date and the daily-mean flag.
    auto cotas = [&](int id, int temp, int rem, const char *data, int media) {
        // The quotes are part of the argument, so a null pointer gives the SQL keyword NULL.
        // Quoting in the statement itself would store the text 'NULL' as a date.
        const QString d = data ? QStringLiteral("'%1'").arg(QLatin1String(data)) : QStringLiteral("NULL");
        return c.exec(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                     " EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (%1, 0, %2, %3, 0, 100, 1, %4, %5)")
                          .arg(id)
                          .arg(temp)
                          .arg(rem)
                          .arg(d)
                          .arg(media));
    };
    ASSERT_TRUE(cotas(2, 0, 0, "2000-01-01 00:00:00", 1));
    ASSERT_TRUE(cotas(3, 0, 0, "2000-03-01 00:00:00", 1));
    ASSERT_TRUE(cotas(4, 0, 1, "1999-12-01 00:00:00", 1)); // in the recycle bin
    ASSERT_TRUE(cotas(5, 1, 0, "2001-01-01 00:00:00", 1)); // temporary
    ASSERT_TRUE(cotas(6, 0, 0, nullptr, 1));               // no date
    ASSERT_TRUE(cotas(7, 0, 0, "1990-05-01 00:00:00", 0)); // single readings: a series of its own
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Cotas24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                      " EstacaoCodigo, NivelConsistencia, Data) VALUES (8, 0, 0, 0, 0, 100, 1, '2005-02-03 00:00:00')")));

    QSqlQuery q(c.db());
    // Records 2 and 3 form the daily-mean series, from January to March 2000, and record 7 forms a
    // series with flag 0. Had the removed record 4 been counted, the start would move back to
    // December 1999; the temporary one, 5, would move the end to 2001 or add a row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MediaDiaria, Inicio, Fim FROM Series_Cotas WHERE EstacaoCodigo = 100 ORDER BY MediaDiaria")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2000-01-01 00:00:00"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2000-03-01 00:00:00"));
    // A third row would mean that the temporary, removed or undated record had formed a series of
    // its own.
    EXPECT_FALSE(q.next());

    // The union adds a type to each series: 0 and 1 follow the daily-mean flag of Cotas, and 11
    // marks the series from Cotas24. That last row was inserted without a flag, and the view
    // reports 0 for it.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT TipoReg, MediaDiaria, Inicio FROM Series_Uniao_Cotas ORDER BY TipoReg")));
    QStringList uniao;
    while (q.next())
        uniao << QStringLiteral("%1/%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    EXPECT_EQ(uniao, (QStringList{"0/0/1990-05-01 00:00:00", "1/1/2000-01-01 00:00:00", "11/0/2005-02-03 00:00:00"}));

    // Hourly discharge has its listing too, by daily-mean flag as the daily one.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Vazoes24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                      " EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (9, 1, 0, 0, 0, 55, 2, '2010-07-01 00:00:00', 0)")));
    // The record was inserted with Importado = 1 and is still listed: the view gives the flag as a
    // column and does not filter on it, unlike the search views, which join permanent catalogue
    // rows only.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, Inicio, Fim FROM Series_Vazoes24")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 55);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("2010-07-01 00:00:00"));

    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Chuvas24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                      " EstacaoCodigo, NivelConsistencia, Data) VALUES (10, 0, 0, 0, 0, 77, 1, '2011-01-01 00:00:00')")));
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Chuvas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                      " EstacaoCodigo, NivelConsistencia, Data) VALUES (11, 0, 0, 0, 0, 77, 1, '2011-01-01 00:00:00')")));
    // The two rainfall records share station, level and date, yet they stay two rows, because each
    // source table has its own type and total flag in the union.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT TipoReg, TotalDiario FROM Series_Uniao_Chuvas ORDER BY TipoReg")));
    QStringList chuvas;
    while (q.next())
        chuvas << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    EXPECT_EQ(chuvas, (QStringList{"13/1", "15/0"}));
}

// One view lists points row by row, the other groups them by station, and they treat incomplete
// rows differently; the four rows below are chosen to separate the two.
TEST_F(BancoNovo, PontosDeGranulometriaESecoesListamCadaLinhaCompleta)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    // Records 2 and 3 are complete and equal apart from the identifier, 4 has no date and 5 has no
    // station.
    for (const char *v : {"(2, 0, 0, 0, 0, 9, 1, '2000-01-01 00:00:00')", "(3, 0, 0, 0, 0, 9, 1, '2000-01-01 00:00:00')",
                          "(4, 0, 0, 0, 0, 9, 1, NULL)", "(5, 0, 0, 0, 0, NULL, 1, '2000-01-01 00:00:00')"})
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Granulometria (RegistroID, Importado, Temporario, Removido,"
                                          " ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data) VALUES ") + QLatin1String(v)));
    // Only rows with both station and date count as points, so 2 and 3 are listed separately while
    // 4 and 5 are left out.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Series_Granulometria_Ponto")).toInt(), 2);
    // Records 2 and 3 fall into one group. Record 5 makes the second, since GROUP BY treats NULL
    // as a group, and record 4 adds none of its own.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Series_Granulometria")).toInt(), 2); // station 9 and no station
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Series_Granulometria WHERE EstacaoCodigo = 9")).toInt(), 1);
}

// SQLite compares text with case by default and does not enforce a declared length, so both
// behaviours have to come from the schema and would vanish silently if a column lost its clauses.
TEST_F(BancoNovo, TextosComparamSemCaixaERecusamOExcessoDoTamanho)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (2, 1, 'Rio Parana')")));
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome = 'RIO PARANA'")).toInt(), 1);
    // Table and column names are written in lower case on purpose. LIKE ignores case for ASCII
    // letters by SQLite's default, so this search does not depend on the column's collation, while
    // the equality above does.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM bacia WHERE nome LIKE '%parana%'")).toInt(), 1);
    QString erro;
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (3, 2, '%1')")
                            .arg(QString(51, QLatin1Char('x'))),
                        &erro));
    // Fifty characters is the largest accepted name and fifty-one the first refused. Identifier 3
    // can be used again here because the refused INSERT left no row behind.
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (3, 2, '%1')")
                           .arg(QString(50, QLatin1Char('x')))));
    // A one-character text column takes the codes the storage writes as integers.
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO Observador (RegistroID, CodigoCPF, leituristaObservador) VALUES (4, 12345678901, 1)")));
    // The text column stores the number as characters: 12 becomes two of them and is over the
    // limit, while the 1 in the statement above becomes a single one and fits.
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO Observador (RegistroID, leituristaObservador) VALUES (5, 12)")));
    // The identifier is required.
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo) VALUES (NULL, 3)")));
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo) VALUES (2, 3)"))); // repeated
}

// Writes to columns whose type or presence matters to storage and reads the values back, since an
// INSERT that succeeds does not show that the value survived.
TEST_F(BancoNovo, ColunasMendadasGuardamOQueOArmazenamentoEscreve)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    // tipoimagemcodigo and Tipoimagem get different values, 1 and 7, so that a read returning the
    // wrong one of the two similar names is noticed.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO fichaimagem (RegistroID, Removido, fichadescritivacodigo, tipoimagemcodigo,"
                                      " Tipoimagem) VALUES (2, 0, 3, 1, 7)")));
    EXPECT_EQ(c.valor(QStringLiteral("SELECT Tipoimagem FROM fichaimagem WHERE RegistroID = 2")).toInt(), 7);
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO fichadescritiva (RegistroID, observadorCodigo) VALUES (3, 98765432100)")));
    // The code is larger than a 32-bit integer can hold (4294967295 even when unsigned), so
    // toInt() would not return it. A double represents it exactly, being below 2 to the 53rd.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT observadorCodigo FROM fichadescritiva")).toDouble(), 98765432100.0);
}

// Uniqueness and lookup must both ignore case: otherwise 'maria' and 'MARIA' could exist side by
// side and a login would match more than one row.
TEST_F(BancoNovo, ContaDeUsuarioUnicaSemDistinguirCaixa)
{
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta) VALUES (2, 1, 'maria')")));
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta) VALUES (3, 1, 'MARIA')")));
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Conta) VALUES (4, 1, 'mario')")));
    // Two users without an account are accepted because SQLite treats NULLs in a unique index as
    // distinct from one another. An empty string in their place would collide on the second row.
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario) VALUES (5, 1)")));
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario) VALUES (6, 1)")));
    EXPECT_EQ(c.valor(QStringLiteral("SELECT UsuarioID FROM Usuario WHERE Conta = 'Maria'")).toInt(), 2);
}

// The target holds plain text that SQLite would refuse to open as a database, so the test passes
// only when the file is replaced and not opened and extended.
TEST_F(BancoNovo, SubstituiUmArquivoExistente)
{
    {
        // The block closes the file, which flushes the text to disk before the extraction replaces
        // it.
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados");
    }
    criar();
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    EXPECT_EQ(LerVersaoBanco(c.db()), QStringLiteral("1.4.0.000"));
    // A single name in the folder shows that the replacement leaves no temporary or journal file
    // next to the result.
    EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("Novo.db")});
}

// Provokes the failure from inside the callback, after the schema exists, which is the latest
// point a caller can reach, and checks the target's bytes, the folder and the connections left
// registered.
TEST_F(BancoNovo, FalhaNoMeioNaoDeixaArquivoEPreservaOAnterior)
{
    {
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // Without this flag a throw from an earlier step, such as creating the schema, would satisfy
    // EXPECT_THROW and the test would prove nothing about the callback.
    bool chamado = false;
    EXPECT_THROW(CriarArquivoBanco(m_arquivo,
                                   [&](QSqlDatabase &db) {
                                       chamado = true;
                                       QSqlQuery q(db);
                                       // The insert succeeds, so the schema is already in place
                                       // when the callback runs, and there is uncommitted work for
                                       // the failure to discard.
                                       EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Bacia (RegistroID) VALUES (2)")));
                                       throw EFalhaRecurso(QStringLiteral("falha provocada"));
                                   }),
                 EFalhaRecurso);
    EXPECT_TRUE(chamado);
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content is not a database, so a single page written into the target by SQLite would
    // show up here.
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("Novo.db")});

    // Without a previous file, nothing at all is left.
    const QString outro = m_dir.filePath(QStringLiteral("Outro.db"));
    EXPECT_THROW(CriarArquivoBanco(outro, [](QSqlDatabase &) { throw EFalhaRecurso(QStringLiteral("x")); }), EFalhaRecurso);
    EXPECT_FALSE(QFile::exists(outro));
    EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("Novo.db")});
    // No connection of the routine outlives it, failed or not.
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral("tarvo_recurso_")).isEmpty())
        << qPrintable(QSqlDatabase::connectionNames().join(QLatin1Char(',')));
}

// The callback lets the caller add rows while the file is being made; they must be there when the
// finished file is opened by another connection.
TEST_F(BancoNovo, ComplementoRodaNaMesmaTransacao)
{
    CriarArquivoBanco(m_arquivo, [](QSqlDatabase &db) {
        QSqlQuery q(db);
        // ASSERT needs a function that returns void and leaves only the lambda when it fails, not
        // the test. The read through the new connection below still fails in that case.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (2, 5, 'Bacia 5')")));
    });
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    EXPECT_EQ(c.valor(QStringLiteral("SELECT Nome FROM Bacia WHERE Codigo = 5")).toString(), QStringLiteral("Bacia 5"));
}

// Covers a missing parent folder, a folder given as the file, an unknown resource and an empty
// name. Each must end in the same exception type, which is what callers can catch.
TEST_F(BancoNovo, CaminhosInvalidosERecursoDesconhecidoFalham)
{
    EXPECT_THROW(ExtrairRecurso(QStringLiteral("BANCO"), m_dir.filePath(QStringLiteral("nao/existe/Novo.db"))),
                 EFalhaRecurso);
    EXPECT_THROW(ExtrairRecurso(QStringLiteral("BANCO"), m_dir.path()), EFalhaRecurso); // a folder
    // The path is valid here, so the failure comes from the name alone. The empty listing at the
    // end shows that the target was not created before the name was checked.
    EXPECT_THROW(ExtrairRecurso(QStringLiteral("NAO_EXISTE"), m_arquivo), EFalhaRecurso);
    EXPECT_THROW(ExtrairRecurso(QString(), m_arquivo), EFalhaRecurso);
    EXPECT_TRUE(arquivosDaPasta().isEmpty());
}

// "BANCO" is built on demand, while other names are copied from the resources compiled into the
// program. This test covers that second route.
TEST_F(BancoNovo, OutrosRecursosSaoCopiadosByteAByte)
{
    const QString destino = m_dir.filePath(QStringLiteral("leiame.txt"));
    ExtrairRecurso(QStringLiteral("LEIAME.txt"), destino);
    // The caller passes the bare name; the ":/" prefix is Qt's path to the embedded resource. Both
    // files are opened without the Text flag, so no line ending is translated and the comparison
    // is of raw bytes.
    QFile a(destino), b(QStringLiteral(":/LEIAME.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// An extraction that cannot write its file (the size a process may write,
// as on a full disk) leaves the existing target byte for byte as it was, no
// temporary beside it, and says so in Portuguese.
TEST_F(BancoNovo, ExtracaoQueFalhaDeixaODestinoComoEstava)
{
    struct Caso {
        const char *recurso;
        qint64 limite;  // bytes the child may write into one file
        QStringList partes;  // of the message
    };
    // A copied resource is written by the rule itself, which names the file
    // and the system's cause; the empty database is built by SQLite, which
    // tells only a disk failure: the system's cause is said in its place.
    const Caso casos[] = {
        {"LEIAME.txt", 16,
         {QStringLiteral("Não foi possível gravar o arquivo"), QStringLiteral("destino.dat"),
          QStringLiteral("o arquivo passou do tamanho máximo permitido")}},
        {"BANCO", 8192,
         {QStringLiteral("Falha ao criar o banco de dados \"") + m_dir.filePath(QStringLiteral("destino.dat")),
          QStringLiteral("o arquivo passou do tamanho máximo permitido")}}};
    const QByteArray antigo("conteúdo do usuário, que fica");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.recurso);
        const QString destino = m_dir.filePath(QStringLiteral("destino.dat"));
        {
            // The content is written again for each case, so the second starts from the same bytes
            // even if the first had changed them. The block closes the file before the extraction
            // runs.
            QFile f(destino);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(antigo), antigo.size());
        }
        // The child's message comes back through a pipe: no file of the
        // child's may grow past its limit, the message's included.
        int canal[2];
        ASSERT_EQ(::pipe(canal), 0);
        // The limit applies to a whole process, so the extraction runs in a child and the test
        // process can go on writing files freely. The lambda's expectations would be lost with the
        // child, hence the message and the exit code as the two results.
        const int codigo = ExecutarComLimiteDeTamanho(caso.limite, [&] {
            ::close(canal[0]);
            try {
                ExtrairRecurso(QString::fromLatin1(caso.recurso), destino);
            } catch (const EFalhaRecurso &e) {
                const QByteArray texto = e.Mensagem().toUtf8();
                // The parent begins to read only after the helper has returned, so the text must
                // fit in the pipe's buffer, which an error message does easily. The byte count is
                // not used; a short write would show as a missing part in the checks below.
                [[maybe_unused]] const ssize_t escritos = ::write(canal[1], texto.constData(), size_t(texto.size()));
                // Passing the exception on lets the helper see that the extraction failed;
                // swallowing it here would make the child look successful.
                throw;
            }
        });
        ::close(canal[1]);
        QByteArray mensagem;
        char bloco[512];
        // read gives 0 once no writing end remains open. The child's end goes with the child and
        // the parent's was closed just above; with that one still open this loop would wait
        // forever. A negative result ends it too.
        for (ssize_t lidos; (lidos = ::read(canal[0], bloco, sizeof bloco)) > 0;)
            mensagem.append(bloco, lidos);
        ::close(canal[0]);
        // The code expected when the lambda leaves by an exception, so a child that finished its
        // extraction normally fails this check.
        EXPECT_EQ(codigo, 2);
        const QString texto = QString::fromUtf8(mensagem);
        // Fragments are compared and not the whole sentence, leaving the wording between the path
        // and the cause free to change.
        for (const QString &parte : caso.partes)
            EXPECT_TRUE(texto.contains(parte)) << qPrintable(texto);
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antigo);
        EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("destino.dat")});
    }
}

// Bad account data raises EUDadoInvalido and not EFalhaRecurso, so a caller can tell a form to
// correct from a disk problem.
TEST_F(BancoNovo, BancoNovoRecusaContaOuSenhaVaziasSemCriarArquivo)
{
    // Three spaces are not empty as typed, but nothing remains after trimming, so the account is
    // refused like an empty one.
    EXPECT_THROW(CriarBancoNovo(m_arquivo, QStringLiteral("   "), QStringLiteral("segredo")), EUDadoInvalido);
    EXPECT_THROW(CriarBancoNovo(m_arquivo, QStringLiteral("admin"), QString()), EUDadoInvalido);
    EXPECT_THROW(CriarBancoNovo(m_arquivo, QString(65, QLatin1Char('a')), QStringLiteral("segredo")), EUDadoInvalido);
    // The data is checked before the file is made: a refusal must leave nothing at the chosen
    // path.
    EXPECT_FALSE(QFile::exists(m_arquivo));
}

// Follows the administrator from the arguments to the stored row, and then checks that the
// counters still suit the next account.
TEST_F(BancoNovo, BancoNovoGuardaOAdministradorEscolhido)
{
    // The account has spaces around it, which are trimmed to "Chefe". The password has one inside,
    // which must be kept, or the check with the same text further down would fail.
    CriarBancoNovo(m_arquivo, QStringLiteral("  Chefe  "), QStringLiteral("s3nh@ Forte"));
    Conexao c(m_arquivo);
    ASSERT_TRUE(c.aberta());
    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT UsuarioID, TipoUsuario, Conta, Senha FROM Usuario")));
    ASSERT_TRUE(q.next());
    // The administrator takes identifier 1, the value the counter starts with. The next account
    // increments before reading and gets 2, so the two cannot collide.
    EXPECT_EQ(q.value(0).toDouble(), 1.0);
    EXPECT_EQ(q.value(1).toInt(), NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Chefe"));
    const QString senha = q.value(3).toString();
    EXPECT_FALSE(senha.contains(QStringLiteral("s3nh@")));
    EXPECT_LE(senha.size(), 64);
    // The salted PBKDF2 form of account passwords.
    EXPECT_TRUE(senha.startsWith(QStringLiteral("P1$"))) << qPrintable(senha);
    EXPECT_TRUE(ConferirSenha(QStringLiteral("s3nh@ Forte"), senha));
    // One letter differs in case. Accounts ignore case, passwords must not.
    EXPECT_FALSE(ConferirSenha(QStringLiteral("s3nh@ forte"), senha));
    EXPECT_FALSE(q.next());
    // The next account created still gets 2.
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Identificadores SET UsuarioID = UsuarioID + 1")));
    EXPECT_EQ(c.valor(QStringLiteral("SELECT UsuarioID FROM Identificadores")).toDouble(), 2.0);
    EXPECT_EQ(LerVersaoBanco(c.db()), QStringLiteral("1.4.0.000"));
}

// Imports and exports create their files on worker threads, several at once.
TEST_F(BancoNovo, CriaBancosEmVariasThreadsAoMesmoTempo)
{
    constexpr int n = 4;
    std::vector<std::thread> threads;
    // The workers may fail at the same moment, so the count is atomic.
    std::atomic<int> falhas{0};
    // The index is captured by value because the loop goes on changing it while the threads run.
    // The other captures are references, valid because the joins come before any of those locals
    // ends.
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            try {
                // Each thread writes a target of its own, so what they share is the extraction
                // code itself. A Qt database connection belongs to the thread that created it, so
                // each call needs one under a distinct name.
                ExtrairRecurso(QStringLiteral("BANCO"), m_dir.filePath(QStringLiteral("t%1.db").arg(i)));
            } catch (...) {
                ++falhas;
            }
        });
    // The joins must finish before the count is read and the files are opened; destroying a thread
    // that is still joinable would also end the program.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(falhas.load(), 0);
    for (int i = 0; i < n; ++i) {
        Conexao c(m_dir.filePath(QStringLiteral("t%1.db").arg(i)));
        ASSERT_TRUE(c.aberta());
        EXPECT_EQ(LerVersaoBanco(c.db()), QStringLiteral("1.4.0.000")) << i;
        EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'")).toInt(),
                  DefinicaoEsquema().Visoes.size());
    }
    // As many files as threads means that no temporary of one extraction survived or was mistaken
    // for another's.
    EXPECT_EQ(arquivosDaPasta().size(), n);
}

namespace {

// The indexes of the definition that serve the record lists only.
QStringList IndicesListas()
{
    // The names come in the order of the definition, not sorted, so callers sort before comparing
    // them with another list.
    QStringList r;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        for (const TIndiceEsquema &i : t.Indices)
            if (i.SoListas)
                r << i.Nome;
    return r;
}

// The objects of the file's schema, one line each ("type|name|table|sql").
QStringList Esquema(const Conexao &c)
{
    QStringList r;
    QSqlQuery q(c.db());
    // Sorting makes two files comparable whatever the order their objects were created in. The sql
    // field is the text of the CREATE statement as SQLite keeps it, so even a difference in
    // spacing counts; it is NULL, here an empty last field, for indexes SQLite makes by itself.
    q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join(QLatin1Char('|'));
    return r;
}

// Without the planner's statistics tables (ANALYZE makes them).
QStringList SemEstatisticas(QStringList objetos)
{
    // The leading bar ties the match to the start of a field, the object's name or its table. The
    // list was received by value, so the caller's copy stays whole.
    objetos.removeIf([](const QString &o) { return o.contains(QLatin1String("|sqlite_stat")); });
    return objetos;
}

// Turns the schema of a complete database into the one expected of a file without the record
// lists' indexes, so tests need no second list written by hand.
QStringList SemIndicesListas(QStringList objetos)
{
    const QStringList listas = IndicesListas();
    objetos.removeIf([&](const QString &o) {
        // Only the first two fields, type and name, are read. A bar inside the SQL text adds more
        // fields at the end and does no harm. Checking the type keeps a table or view that shared
        // an index's name.
        const QStringList partes = o.split(QLatin1Char('|'));
        return partes.at(0) == QLatin1String("index") && listas.contains(partes.at(1));
    });
    return objetos;
}

}  // namespace

// The intermediate file of a text import: the same tables, indexes, views and
// first rows as any new database but the indexes of the record lists, with
// bigger pages.
TEST_F(BancoNovo, IntermediarioTemOEsquemaSemOsIndicesDasListasComPaginasMaiores)
{
    criar();
    const QString intermediario = m_dir.filePath(QStringLiteral("Intermediario.db"));
    // The page size comes from the options' default, which the check further down expects to be
    // 16384; changing that default means changing the test.
    CriarArquivoIntermediario(intermediario, TOpcoesVelocidade().PaginaIntermediario);
    const auto esquema = [](const Conexao &c) { return Esquema(c); };
    Conexao novo(m_arquivo);
    Conexao inter(intermediario);
    ASSERT_TRUE(novo.aberta());
    ASSERT_TRUE(inter.aberta());
    const QStringList todos = esquema(novo);
    // The expectation is derived from the new database and not from the definition, so the
    // intermediate file is compared with what SQLite really stored, statement by statement.
    const QStringList objetos = SemIndicesListas(todos);
    // The new database has every index of the lists, the intermediate file none.
    EXPECT_EQ(todos.size(), objetos.size() + IndicesListas().size());
    // Without a lower bound, a definition that lost its list flags would make both schemas equal
    // and the checks around this one would pass with nothing to tell apart.
    EXPECT_GE(IndicesListas().size(), 8);
    EXPECT_GT(objetos.size(), 53);
    EXPECT_EQ(esquema(inter), objetos);
    EXPECT_EQ(inter.valor(QStringLiteral("PRAGMA page_size")).toInt(), 16384);
    // The page size the caller's options give.
    const QString outro = m_dir.filePath(QStringLiteral("Outro.db"));
    CriarArquivoIntermediario(outro, 8192);
    {
        // The block closes the connection before the file is removed. The page size is kept in the
        // file's header, so a connection opened afterwards reads the value chosen at creation.
        Conexao c(outro);
        EXPECT_EQ(c.valor(QStringLiteral("PRAGMA page_size")).toInt(), 8192);
        EXPECT_EQ(esquema(c), objetos);
    }
    // Removed so that the final listing can expect exactly two files.
    QFile::remove(outro);
    EXPECT_EQ(novo.valor(QStringLiteral("PRAGMA page_size")).toInt(), 4096);
    EXPECT_EQ(LerVersaoBanco(inter.db()), LerVersaoBanco(novo.db()));
    EXPECT_EQ(inter.valor(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus")).toInt(),
              novo.valor(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus")).toInt());
    // No temporary file is left beside it.
    EXPECT_EQ(arquivosDaPasta(), (QStringList{QStringLiteral("Intermediario.db"), QStringLiteral("Novo.db")}));
}

// A database of the current version made before the lists' indexes gains
// them, once, and the planner's statistics with them; one of another version
// and a complete one are left as they are.
TEST_F(BancoNovo, BancoAntigoGanhaOsIndicesDasListasUmaVez)
{
    criar();
    const QStringList listas = IndicesListas();
    QStringList completo;
    {
        Conexao c(m_arquivo);
        ASSERT_TRUE(c.aberta());
        // Taken while the file is still as created; it is what the updated file must equal at the
        // end.
        completo = Esquema(c);
        for (const QString &i : listas)
            ASSERT_TRUE(c.exec(QStringLiteral("DROP INDEX %1").arg(i)));
        // Cut to five characters this gives "1.3.9", which differs from the current version, so
        // the first call below must leave the file alone.
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Versao SET Versao = '1.3.9.000'")));
        // Confirms the starting point: the file now differs from a new one by the lists' indexes
        // and by nothing else.
        ASSERT_EQ(Esquema(c), SemIndicesListas(completo));
    }
    TDBanco banco;
    ConectarArquivo(banco, m_arquivo);
    EXPECT_TRUE(CompletarIndicesListas(banco).isEmpty());  // another version
    {
        Conexao c(m_arquivo);
        // An empty result says that nothing was reported as done; comparing the schema shows that
        // nothing was done unreported.
        EXPECT_EQ(Esquema(c), SemIndicesListas(completo));
        // The version is corrected through a second connection while banco stays connected. The
        // next call reads the committed value from the file, so no new connection is needed.
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Versao SET Versao = '%1'").arg(QLatin1String(VERSAO_ESQUEMA))));
    }
    // The result names the indexes created, in an order the test does not rely on, hence the
    // sorting of both lists.
    QStringList feitos = CompletarIndicesListas(banco);
    feitos.sort();
    QStringList esperados = listas;
    esperados.sort();
    EXPECT_EQ(feitos, esperados);
    // The second call finds every index in place and reports none. This matters because the call
    // is meant to be repeated at each connection.
    EXPECT_TRUE(CompletarIndicesListas(banco).isEmpty());
    banco.Desconectar();
    Conexao c(m_arquivo);
    // The very statements of a new database, and the statistics gathered.
    const QStringList agora = Esquema(c);
    EXPECT_EQ(SemEstatisticas(agora), completo);
    // The schema still differs from the original once the indexes are back, and the line above
    // shows that statistics tables are the whole difference, so ANALYZE did run.
    EXPECT_NE(agora, completo);
}

// A file whose list index of the daily stages was made with the area and
// the date alone (before the lists' sorts on their other columns) gets the
// present one when connected, once, with its rows.
TEST_F(BancoNovo, IndiceDeListaAntigoEFeitoDeNovo)
{
    criar();
    QStringList completo;
    {
        Conexao c(m_arquivo);
        ASSERT_TRUE(c.aberta());
        completo = Esquema(c);
        // The index is put back under the same name with fewer columns, so a check by name alone
        // would take it for the present one; the stored statement has to be compared.
        ASSERT_TRUE(c.exec(QStringLiteral("DROP INDEX IDX_Cotas_Lista")));
        ASSERT_TRUE(c.exec(QStringLiteral(
            "CREATE INDEX IDX_Cotas_Lista ON Cotas (Removido, Importado, Temporario, MediaDiaria, Data)")));
        // The row exists before the index is remade, so the query at the end can show that
        // rebuilding covered existing data.
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                          "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, "
                                          "Maxima) VALUES (7, 0, 0, 0, 0, 10000000, 1, '2001-03-01 00:00:00', 1, 4.5)")));
        ASSERT_NE(Esquema(c), completo);
    }
    TDBanco banco;
    ConectarArquivo(banco, m_arquivo);
    // Just the outdated index is named: the others already match their definitions and are not
    // rebuilt.
    EXPECT_EQ(CompletarIndicesListas(banco), QStringList{QStringLiteral("IDX_Cotas_Lista")});
    EXPECT_TRUE(CompletarIndicesListas(banco).isEmpty());
    banco.Desconectar();
    Conexao c(m_arquivo);
    EXPECT_EQ(SemEstatisticas(Esquema(c)), completo);
    // INDEXED BY makes SQLite fail the statement if it cannot use that index, so 4.5 comes through
    // the rebuilt one. On a failure valor() returns text, which converts to 0.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT Maxima FROM Cotas INDEXED BY IDX_Cotas_Lista WHERE Removido = 0 AND "
                                     "Importado = 0 AND Temporario = 0 AND MediaDiaria = 1"))
                  .toDouble(),
              4.5);
}

// A file whose views were made in an earlier form (a catalogue's condition in
// the WHERE clause, which hid records) gets the present ones when connected,
// once: the record then lists; a file of another version is left as it is.
TEST_F(BancoNovo, BancoAntigoGanhaAsVisoesAtuaisUmaVez)
{
    criar();
    QStringList completo;
    {
        Conexao c(m_arquivo);
        ASSERT_TRUE(c.aberta());
        completo = Esquema(c);
        // The two views cover two cases: vwEstacoes is replaced by one with other text, and
        // vwobservador is removed and not put back. Both an outdated and a missing view must be
        // restored.
        ASSERT_TRUE(c.exec(QStringLiteral("DROP VIEW vwEstacoes")));
        ASSERT_TRUE(c.exec(QStringLiteral(
            "CREATE VIEW vwEstacoes AS SELECT E.*, MU.Nome AS NomeMunicipio FROM Estacao E"
            " LEFT JOIN Municipio MU ON E.MunicipioCodigo = MU.Codigo WHERE COALESCE(MU.Importado, 0) = 0")));
        ASSERT_TRUE(c.exec(QStringLiteral("DROP VIEW vwobservador")));
        ASSERT_TRUE(c.exec(QStringLiteral(
            "INSERT INTO Municipio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome)"
            " VALUES (5, 2, 0, 0, 0, 4567, 'Nova')")));
        ASSERT_TRUE(c.exec(QStringLiteral(
            "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, Nome,"
            " MunicipioCodigo) VALUES (6, 0, 0, 0, 0, 58300000, 'Ponte', 4567)")));
        // The municipality joins with Importado = 2, so COALESCE(2, 0) = 0 is false and the WHERE
        // clause discards the whole station row. This is the effect the present view must not
        // have.
        ASSERT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes")).toInt(), 0);
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Versao SET Versao = '1.3.9.000'")));
    }
    TDBanco banco;
    ConectarArquivo(banco, m_arquivo);
    EXPECT_TRUE(AtualizarVisoes(banco).isEmpty());  // another version
    {
        Conexao c(m_arquivo);
        // The station is still hidden, so the call on a file of another version did not touch the
        // view.
        EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes")).toInt(), 0);
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Versao SET Versao = '%1'").arg(QLatin1String(VERSAO_ESQUEMA))));
    }
    QStringList feitas = AtualizarVisoes(banco);
    feitas.sort();
    // The sort follows character codes, where capital E comes before small o, hence this order.
    EXPECT_EQ(feitas, (QStringList{QStringLiteral("vwEstacoes"), QStringLiteral("vwobservador")}));
    EXPECT_TRUE(AtualizarVisoes(banco).isEmpty());
    banco.Desconectar();
    Conexao c(m_arquivo);
    // The station is listed again, with the name NULL, because the present view puts the
    // catalogue's condition in the join: a municipality outside the permanent area does not match,
    // and the station row stays.
    EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes WHERE NomeMunicipio IS NULL")).toInt(), 1);
    ASSERT_TRUE(c.exec(QStringLiteral("DELETE FROM Estacao")));
    ASSERT_TRUE(c.exec(QStringLiteral("DELETE FROM Municipio")));
    // The very statements of a new database.
    EXPECT_EQ(SemEstatisticas(Esquema(c)), completo);
}
