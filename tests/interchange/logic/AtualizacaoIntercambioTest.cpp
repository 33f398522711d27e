// The upgrade of interchange files of older versions on their working copy:
// copies built in the legacy layouts (from an exported file of the current
// schema, taken back to what each older version's statements read and
// alter), every chain up to the current schema, the steps' edge cases, the
// import of an older file, whose own bytes never change, and the records of
// every kind a layout holds arriving with their values.
#include "ExportacaoTeste.h"
#include "RegistrosPreenchidos.h"

#include "interchange/logic/AtualizacaoIntercambio.h"
#include "interchange/logic/CopiaTrabalho.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/QuadroTrabalho.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/MapTarvo.h"

#include "data/DefinicaoEsquema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "common/TextoTeste.h"

namespace {

using namespace RegistrosPreenchidos;

// A connection to a file of the test, removed with the object.
class TConexao {
public:
    explicit TConexao(const QString &arquivo) : m_nome(S("atualizacao-teste-%1").arg(++s_contador))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        // The test's own files: no wait for the disk.
        QSqlQuery(db).exec(S("PRAGMA synchronous = OFF"));
    }
    ~TConexao()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_nome, false); }
    QString Executar(const QString &sql) const
    {
        QSqlQuery q(Db());
        return q.exec(sql) ? QString() : sql + S(": ") + q.lastError().text();
    }
    QVariant Valor(const QString &sql) const
    {
        QSqlQuery q(Db());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    QStringList Nomes(const char *tipo) const
    {
        QSqlQuery q(Db());
        QStringList n;
        q.exec(S("SELECT name FROM sqlite_master WHERE type = '%1' ORDER BY name").arg(QLatin1String(tipo)));
        while (q.next())
            n << q.value(0).toString();
        return n;
    }
    QStringList Colunas(const QString &tabela) const
    {
        QSqlQuery q(Db());
        QStringList c;
        q.exec(S("PRAGMA table_info(\"%1\")").arg(tabela));
        while (q.next())
            c << q.value(1).toString();
        return c;
    }
    bool TemColuna(const QString &tabela, const QString &coluna) const
    {
        return Colunas(tabela).contains(coluna, Qt::CaseInsensitive);
    }
    // Drops the column where it is (the test's own downgrades).
    void ExcluirColuna(const QString &tabela, const QString &coluna) const
    {
        if (TemColuna(tabela, coluna)) {
            EXPECT_EQ(Executar(S("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, coluna)), QString());
        }
    }

private:
    static inline int s_contador = 0;
    QString m_nome;
};

// The parameter column and the status column that the older layout's code k
// lands in (read from the upgrade's own statements).
QString ColunaDoCodigo(int k)
{
    static const QRegularExpression rx(S(R"(SET \w+\.(\w+) =)"));
    return rx.match(MapTarvo::AtualizarValorQualAgua(k)).captured(1);
}
QString StatusDoCodigo(int k)
{
    static const QRegularExpression rx(S(R"(SET \w+\.(\w+) =)"));
    return rx.match(MapTarvo::AtualizarStatusQualAgua(k)).captured(1);
}

const QStringList TABELAS_13 = {S("MetodoObtencao"),   S("modeloequipamento"), S("TipoMarca"),
                                S("Observador"),       S("tipomonitoramento"), S("TipoEquipamento"),
                                S("TipoFormaTransmissao"), S("fichadescritiva"), S("fichaimagem"),
                                S("fichasecaomedicao"), S("fichareferencianivel"), S("fichaequipamento"),
                                S("fichamonitoramento")};
const QStringList VISOES_13 = {S("vwficha_equipamento"), S("vwficha_fichasecaomedicao"), S("vwficha_monitoramento"),
                               S("vwficha_ReferenciaNivel"), S("vwfichadescritiva"), S("vwobservador")};
const QStringList TABELAS_11 = {S("Chuvas2"), S("Chuvas24"), S("Cotas24"), S("Granulometria"),
                                S("MedDescSolAmostra"), S("MedDescSol"), S("MedDescADCP"), S("MedDescADCPMedicao"),
                                S("Vazoes24")};

enum class TLayout { V100, V110A, V110B, V120, V130 };

const char *Carimbo(TLayout l)
{
    switch (l) {
    case TLayout::V100: return "1.0.7";
    case TLayout::V110A:
    case TLayout::V110B: return "1.1.0";
    case TLayout::V120: return "1.2.0.010";
    case TLayout::V130: return "1.3.0.000";
    }
    return "";
}

// The tables whose audit columns step 1.0 adds (step 1.1 the same but for
// the water-quality ones, which it builds anew).
const QStringList TABELAS_AUDITORIA = {
    S("Bacia"),       S("Chuvas"),         S("Clima"),         S("Cotas"),      S("CurvaDescarga"),
    S("CurvaDescargaTabelaVazao"), S("Entidade"), S("Estacao"), S("Estado"),    S("Identificadores"),
    S("Imagem"),      S("Municipio"),      S("PerfilTransversal"), S("PerfilTransversalVert"), S("PlanTrab"),
    S("PlanTrabPonto"), S("QualAgua"),     S("QualAguaStatus"), S("ResumoDescarga"), S("Rio"),
    S("Sedimentos"),  S("SubBacia"),       S("Usuario"),       S("Vazoes"),     S("Versao")};

// The 1.1.0 water-quality layout: each sample one row of its identification
// (QualAgua0101), each parameter value one row of its own with its code and
// status (QualAguaParam0101, codes 1 to 137), taken from the current tables.
void SeparaParametrosQualAgua(const TConexao &c)
{
    ASSERT_EQ(c.Executar(S("CREATE TABLE QualAguaParam0101 (RegistroID float, ParamCodigo smallint, ParamValor real, "
                           "ParamStatus tinyint)")),
              QString());
    QStringList parametros = MapTarvo::NovosParametrosQualAgua();
    parametros << S("IQA");
    for (int k = 1; k <= 137; ++k) {
        parametros << ColunaDoCodigo(k);
        ASSERT_EQ(c.Executar(S("INSERT INTO QualAguaParam0101 SELECT q.RegistroID, %1, q.%2, s.%3 FROM QualAgua q "
                               "LEFT JOIN QualAguaStatus s ON s.RegistroID = q.RegistroID WHERE q.%2 IS NOT NULL")
                                 .arg(k)
                                 .arg(ColunaDoCodigo(k), StatusDoCodigo(k))),
                  QString());
    }
    QStringList identificacao;
    for (const QString &col : c.Colunas(S("QualAgua"))) {
        if (!parametros.contains(col, Qt::CaseInsensitive))
            identificacao << col;
    }
    ASSERT_EQ(c.Executar(S("CREATE TABLE QualAgua0101 AS SELECT %1 FROM QualAgua").arg(identificacao.join(S(", ")))),
              QString());
}

// Takes a file of the current schema back to a legacy layout.
void Rebaixar(const TConexao &c, TLayout l)
{
    if (l == TLayout::V110A || l == TLayout::V110B)
        SeparaParametrosQualAgua(c);
    for (const QString &v : c.Nomes("view"))
        ASSERT_EQ(c.Executar(S("DROP VIEW \"%1\"").arg(v)), QString());
    for (const QString &t : TABELAS_13)
        ASSERT_EQ(c.Executar(S("DROP TABLE %1").arg(t)), QString());
    ASSERT_EQ(c.Executar(S("UPDATE Versao SET Versao = '%1'").arg(QLatin1String(Carimbo(l)))), QString());
    if (l == TLayout::V130)
        return;
    // 1.2: the older water-quality names, without the later parameters.
    for (const QString &p : MapTarvo::NovosParametrosQualAgua())
        c.ExcluirColuna(S("QualAgua"), p);
    for (int k = 139; k <= 147; ++k)
        c.ExcluirColuna(S("QualAguaStatus"), S("QualAgua%1Status").arg(k));
    c.ExcluirColuna(S("ResumoDescarga"), S("tecnico"));
    c.ExcluirColuna(S("ResumoDescarga"), S("medidorvazao"));
    const char *renomes[][2] = {{"FerroDissolvido", "FerroSoluvel"},
                                {"FitoplanctonQuantitativo", "FitoplanctonTotal"},
                                {"ODsaturacao", "OxigenioMeioAcido"},
                                {"ParametroProfundidade", "Pseudomonas"}};
    for (const auto &r : renomes)
        ASSERT_EQ(c.Executar(S("ALTER TABLE QualAgua RENAME COLUMN %1 TO %2").arg(QLatin1String(r[0]), QLatin1String(r[1]))),
                  QString());
    if (l == TLayout::V120)
        return;
    for (const QString &t : TABELAS_11)
        ASSERT_EQ(c.Executar(S("DROP TABLE %1").arg(t)), QString());
    // The tables had no audit columns before 1.2.
    for (const QString &t : TABELAS_AUDITORIA)
        for (const char *a : {"DataIns", "DataAlt", "RespAlt"})
            c.ExcluirColuna(t, QLatin1String(a));
    if (l == TLayout::V100) {
        ASSERT_EQ(c.Executar(S("DROP TABLE MedDescMolinete")), QString());
        ASSERT_EQ(c.Executar(S("DROP TABLE MedDescMolineteVert")), QString());
        c.ExcluirColuna(S("QualAgua"), S("IQA"));
        c.ExcluirColuna(S("QualAguaStatus"), S("QualAgua138Status"));
        c.ExcluirColuna(S("CurvaDescargaTabelaVazao"), S("Cota"));
        return;
    }
    // 1.1.0: the discharge measurements under their older names, the samples
    // one row each with their values in rows of their own.
    const QString sufixo = l == TLayout::V110B ? S("0101") : QString();
    ASSERT_EQ(c.Executar(S("ALTER TABLE MedDescMolinete RENAME TO MedicaoDescarga%1").arg(sufixo)), QString());
    ASSERT_EQ(c.Executar(S("ALTER TABLE MedDescMolineteVert RENAME TO MedicaoDescargaVert%1").arg(sufixo)), QString());
    c.ExcluirColuna(S("MedicaoDescarga") + sufixo, S("SM"));
    for (const QString &t : {S("MedicaoDescarga") + sufixo, S("MedicaoDescargaVert") + sufixo})
        for (const char *a : {"DataIns", "DataAlt", "RespAlt"})
            c.ExcluirColuna(t, QLatin1String(a));
    ASSERT_EQ(c.Executar(S("DROP TABLE QualAgua")), QString());
    ASSERT_EQ(c.Executar(S("DROP TABLE QualAguaStatus")), QString());
    if (l == TLayout::V110B) {
        // The samples' tables of a file that group B upgrades are there already.
        ASSERT_EQ(c.Executar(MapTarvo::CriarQualAgua()), QString());
        ASSERT_EQ(c.Executar(MapTarvo::CriarQualAguaStatus()), QString());
        c.ExcluirColuna(S("QualAguaStatus"), S("QualAgua138Status"));
    }
}

QByteArray Soma(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Atualizacao : public BancoExportacao {
protected:
    using TExportados = QList<std::pair<TVetorPersistenteID, TTipoRegistro>>;

    // The records exported into a new interchange file, then taken back to
    // the layout.
    QString ExportarRebaixado(TLayout l, const QString &nome, const TExportados &registros)
    {
        const QString caminho = Pasta(nome);
        for (const auto &[ids, tipo] : registros) {
            TAcompanhamentoGravado relator;
            TExportarThread(caminho, ids, tipo, false).ExportarRegistros(relator);
            EXPECT_TRUE(relator.Linhas().contains(LinhaRegistrosTipo(int(ids.size()), NomeTipoRegistro(tipo), S("exportado"))))
                << relator.Linhas().join('\n').toStdString();
        }
        {
            TConexao c(caminho);
            Rebaixar(c, l);
        }
        return caminho;
    }

    // A station and two stage records in the layout.
    QString Legado(TLayout l, const QString &nome)
    {
        if (m_cotas.isEmpty()) {
            m_estacao = GravarEstacaoComInventario();
            m_cotas = {GravarCotas(1), GravarCotas(2)};
        }
        return ExportarRebaixado(l, nome, {{{m_estacao}, tregEstacao}, {m_cotas, tregCotas}});
    }

    // One record of every kind of the interchange files, every column of its
    // rows filled (stored once), in the layout.
    QString LegadoComTodosOsTipos(TLayout l, const QString &nome)
    {
        if (m_originais.isEmpty()) {
            double id = 1000;
            for (const TTipoRegistro tipo : TImportarThread::TiposIntercambio()) {
                m_originais[tipo] = ++id;
                for (const QString &tabela : TabelasDoTipo(*Banco(), tipo))
                    Inserir(*Banco(), tabela, id, tipo * 7);
            }
            QSqlQuery q(Banco()->Conexao());
            EXPECT_TRUE(q.exec(S("UPDATE Identificadores SET RegistroID = 100000")));
        }
        TExportados registros;
        for (const TTipoRegistro tipo : TImportarThread::TiposIntercambio())
            registros.append({{m_originais[tipo]}, tipo});
        return ExportarRebaixado(l, nome, registros);
    }

    QStringList Importar(const QStringList &arquivos, bool gravarLocal = false)
    {
        TAcompanhamentoGravado relator;
        TImportarThread importar;
        importar.Arquivos = arquivos;
        importar.GravarLocal = gravarLocal;
        importar.ImportarArquivos(relator);
        return relator.Linhas();
    }
    int Importados(const QString &tabela, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ContarPrincipal(S("SELECT COUNT(*) FROM %1 WHERE Importado = 1").arg(tabela), {}, origem);
    }

    double m_estacao = 0;
    TVetorPersistenteID m_cotas;
    QHash<TTipoRegistro, double> m_originais;
};

// The key of a name matches names as SQLite does: ASCII letters in either
// case are one, any other character only itself (an accented capital is not
// its small letter).
TEST(ChaveNomeIntercambio, FoldsAsciiLettersOnly)
{
    const struct {
        const char *a;
        const char *b;
        bool iguais;
    } casos[] = {
        {"Estacao", "ESTACAO", true},     {"resumodescarga", "ResumoDescarga", true},
        {"Série_1", "SéRIE_1", true},     {"série", "SÉRIE", false},
        {"Cotas24", "cotas24", true},     {"Cotas", "Cotas2", false},
        {"", "", true},                   {"a\"b", "A\"B", true},
        {"[Z]@`", "[z]@`", true},         {"Z", "z ", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(ChaveNome(QString::fromUtf8(c.a)) == ChaveNome(QString::fromUtf8(c.b)), c.iguais);
    }
    EXPECT_EQ(ChaveNome(S("ÁguaQUAL")), QByteArray("Água" "qual"));
    EXPECT_EQ(ChaveNome(S("@[`{")), QByteArray("@[`{"));
}

struct CasoCadeia {
    TLayout layout;
    const char *chave;
    QStringList passos;
};

// Every chain: the steps of the key, the copy then complete (every table,
// column and view of the current schema, each view running), and the file's
// records imported from it with the key read before the steps.
TEST_F(Atualizacao, EveryChainReachesTheCurrentSchemaAndImports)
{
    const CasoCadeia casos[] = {
        {TLayout::V100, "1.0.7", {S("1.0"), S("1.2"), S("1.3")}},
        {TLayout::V110A, "1.1.0", {S("1.1"), S("1.2"), S("1.3")}},
        {TLayout::V110B, "1.1.0", {S("1.1"), S("1.2"), S("1.3")}},
        {TLayout::V120, "1.2.0", {S("1.2"), S("1.3")}},
        {TLayout::V130, "1.3.0", {S("1.3")}},
    };
    const TDefinicaoEsquema &def = DefinicaoEsquema();
    int n = 0;
    for (const CasoCadeia &caso : casos) {
        SCOPED_TRACE(std::string(caso.chave) + " caso " + std::to_string(n));
        EXPECT_EQ(AtualizacaoIntercambio::Passos(S(caso.chave)), caso.passos);
        const QString arquivo = Legado(caso.layout, S("legado%1.db").arg(n++));
        const QByteArray antes = Soma(arquivo);
        {
            // The chain on a copy of the file, checked table by table.
            const QString copia = arquivo + S(".copia");
            ASSERT_TRUE(QFile::copy(arquivo, copia));
            TConexao c(copia);
            QSqlDatabase db = c.Db();
            ASSERT_NO_THROW(AtualizacaoIntercambio::Atualizar(db, S(caso.chave)));
            for (const TTabelaEsquema &t : def.Tabelas) {
                const QStringList tem = c.Colunas(t.Nome);
                for (const QString &col : t.NomesColunas())
                    EXPECT_TRUE(tem.contains(col, Qt::CaseInsensitive)) << t.Nome.toStdString() << "." << col.toStdString();
            }
            for (const TVisaoEsquema &v : def.Visoes)
                EXPECT_EQ(c.Executar(S("SELECT * FROM %1 LIMIT 1").arg(v.Nome)), QString());
            for (const QString &v : c.Nomes("view"))
                EXPECT_EQ(c.Executar(S("SELECT * FROM \"%1\" LIMIT 1").arg(v)), QString());
        }
        const int cotasAntes = Importados(S("Cotas"));
        const QStringList linhas = Importar({arquivo});
        EXPECT_TRUE(linhas.contains(S("Importando dados da versão ") + QLatin1String(caso.chave).left(5)))
            << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.contains(S("1 registro de Estação importado."))) << linhas.join('\n').toStdString();
        EXPECT_FALSE(linhas.join('\n').contains(S("ERRO"))) << linhas.join('\n').toStdString();
        EXPECT_EQ(Importados(S("Cotas")), cotasAntes + 2);
        EXPECT_EQ(Soma(arquivo), antes) << "o arquivo do usuário mudou";
    }
    EXPECT_TRUE(AtualizacaoIntercambio::Passos(S("1.4.0")).isEmpty());
    EXPECT_TRUE(AtualizacaoIntercambio::Passos(QString()).isEmpty());
    EXPECT_TRUE(AtualizacaoIntercambio::Passos(S("9.9.9")).isEmpty());
    EXPECT_EQ(AtualizacaoIntercambio::Passos(S("1.2.2")), (QStringList{S("1.2"), S("1.3")}));
    EXPECT_EQ(AtualizacaoIntercambio::Passos(S("1.0.9")), (QStringList{S("1.0"), S("1.2"), S("1.3")}));
}

// The columns of each table of a legacy file under the names the current
// schema gives them (all in lower case): the discharge measurements' older
// tables, the water-quality parameters renamed by step 1.2 and, in the 1.1.0
// layout, the parameters and statuses that travel as rows of their own.
QHash<QString, QSet<QString>> ColunasLegado(const TConexao &c, TLayout l)
{
    static const QHash<QString, QString> tabelas = {
        {S("medicaodescarga"), S("meddescmolinete")},         {S("medicaodescarga0101"), S("meddescmolinete")},
        {S("medicaodescargavert"), S("meddescmolinetevert")}, {S("medicaodescargavert0101"), S("meddescmolinetevert")},
        {S("qualagua0101"), S("qualagua")}};
    static const QHash<QString, QString> colunas = {{S("ferrosoluvel"), S("ferrodissolvido")},
                                                    {S("fitoplanctontotal"), S("fitoplanctonquantitativo")},
                                                    {S("oxigeniomeioacido"), S("odsaturacao")},
                                                    {S("pseudomonas"), S("parametroprofundidade")}};
    QHash<QString, QSet<QString>> r;
    for (const QString &t : c.Nomes("table")) {
        QSet<QString> &cs = r[tabelas.value(t.toLower(), t.toLower())];
        for (const QString &col : c.Colunas(t))
            cs.insert(colunas.value(col.toLower(), col.toLower()));
    }
    if (l == TLayout::V110A || l == TLayout::V110B) {
        r[S("qualaguastatus")] = {S("registroid")};
        for (int k = 1; k <= 137; ++k) {
            r[S("qualagua")].insert(ColunaDoCodigo(k).toLower());
            r[S("qualaguastatus")].insert(StatusDoCodigo(k).toLower());
        }
    }
    r.remove(S("qualaguaparam0101"));
    return r;
}

// The tables of the schema that hold rows in the file, each with the plan
// SQLite makes to read a row of it by its key (its primary key, or the
// columns of its first index where it has none: a child table's record).
QMap<QString, QString> PlanosPelaChave(const TConexao &c)
{
    QMap<QString, QString> planos;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas) {
        const QStringList chave = !t.ChavePrimaria.isEmpty() ? t.ChavePrimaria
                                  : t.Indices.isEmpty()      ? QStringList()
                                                             : t.Indices.first().Colunas;
        if (chave.isEmpty() || !c.Nomes("table").contains(t.Nome, Qt::CaseInsensitive))
            continue;
        if (c.Valor(S("SELECT COUNT(*) FROM %1").arg(t.Nome)).toInt() == 0)
            continue;
        QStringList condicoes;
        for (const QString &coluna : chave)
            condicoes << coluna + S(" = ?");
        QSqlQuery q(c.Db());
        EXPECT_TRUE(q.prepare(S("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2").arg(t.Nome, condicoes.join(S(" AND ")))))
            << q.lastError().text().toStdString();
        for (qsizetype i = 0; i < chave.size(); ++i)
            q.addBindValue(1);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList passos;
        while (q.next())
            passos << q.value(3).toString();
        planos.insert(t.Nome, passos.join(S("; ")));
    }
    return planos;
}

// The working copy of a file of every older layout, brought up to the
// current schema, reads a row of each of its tables by the row's key
// through an index, as a file of the current version is read: also the
// tables that the upgrade makes and fills (the discharge measurements of
// 1.1.0, the samples), which it makes without one. A read that goes over the
// whole table for each record makes the import's time grow with the square
// of the file.
TEST_F(Atualizacao, TheWorkingCopyReadsEachRowByItsKeyThroughAnIndex)
{
    const struct {
        TLayout layout;
        const char *chave;
    } casos[] = {
        {TLayout::V100, "1.0.7"}, {TLayout::V110A, "1.1.0"}, {TLayout::V110B, "1.1.0"},
        {TLayout::V120, "1.2.0"}, {TLayout::V130, "1.3.0"},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.chave) + " caso " + std::to_string(n));
        const QString arquivo = LegadoComTodosOsTipos(caso.layout, S("indices%1.db").arg(n++));
        TCopiaTrabalho copia;
        ASSERT_NO_THROW(copia.CopiarSQLite(arquivo));
        ASSERT_NO_THROW(copia.Atualizar(S(caso.chave)));
        const TConexao c(copia.Caminho());
        const QMap<QString, QString> planos = PlanosPelaChave(c);
        // The kinds' tables hold their records, the child tables theirs.
        for (const char *tabela : {"Estacao", "Cotas", "QualAguaStatus", "CurvaDescargaTabelaVazao", "PlanTrabPonto"})
            EXPECT_TRUE(planos.contains(QLatin1String(tabela))) << tabela;
        for (auto i = planos.cbegin(); i != planos.cend(); ++i) {
            SCOPED_TRACE(i.key().toStdString());
            EXPECT_TRUE(i.value().startsWith(S("SEARCH ")) && i.value().contains(S(" USING ")))
                << i.value().toStdString();
        }
        if (caso.layout == TLayout::V110A || caso.layout == TLayout::V110B) {
            EXPECT_TRUE(planos.contains(S("MedDescMolinete")));
            EXPECT_TRUE(planos.contains(S("QualAgua")));
        }
    }
}

struct CasoTipos {
    TLayout layout;
    const char *chave;
    QList<TTipoRegistro> ausentes;  // the kinds whose tables the layout lacks
};

// Every legacy layout holding one record of every kind it can hold, every
// column filled: after the chain, each of those records is imported with the
// value of every column the layout holds (under its current name), and the
// columns the layout lacks, or whose values the upgrade empties, arrive null.
// The kinds the layout lacks import nothing, without an error.
TEST_F(Atualizacao, RecordsOfEveryKindArriveWithTheirValues)
{
    const QList<TTipoRegistro> fichas = {tregMetodoObtencao, tregModeloEquipamento, tregObservador,
                                         tregTipoMonitoramento, tregTipoFormaTransmissao, tregTipoMarca,
                                         tregTipoEquipamento, tregFichaDescritiva};
    const QList<TTipoRegistro> ate11 = fichas + QList<TTipoRegistro>{tregCotas24, tregChuvas2, tregChuvas24, tregVazoes24,
                                                                    tregMedDescADCP, tregGranulometria};
    const CasoTipos casos[] = {
        {TLayout::V100, "1.0.7", ate11 + QList<TTipoRegistro>{tregMedDescMolinete}},
        {TLayout::V110A, "1.1.0", ate11},
        {TLayout::V110B, "1.1.0", ate11},
        {TLayout::V120, "1.2.0", fichas},
        {TLayout::V130, "1.3.0", fichas},
    };
    int n = 0;
    for (const CasoTipos &caso : casos) {
        SCOPED_TRACE(std::string(caso.chave) + " caso " + std::to_string(n));
        const QString arquivo = LegadoComTodosOsTipos(caso.layout, S("todos%1.db").arg(n++));
        QHash<QString, QSet<QString>> legado;
        {
            TConexao c(arquivo);
            legado = ColunasLegado(c, caso.layout);
        }
        // Emptied by step 1.2 in every file that passes it.
        const QSet<QString> esvaziadas =
            caso.layout == TLayout::V130 ? QSet<QString>{} : QSet<QString>{S("parametroprofundidade"), S("odsaturacao")};

        TAcompanhamentoGravado relator;
        TImportarThread importar;
        importar.Arquivos = {arquivo};
        importar.ImportarArquivos(relator);
        const QString memo = relator.Linhas().join('\n');
        EXPECT_TRUE(relator.Linhas().contains(S("Importando dados da versão ") + QLatin1String(caso.chave))) << memo.toStdString();
        EXPECT_FALSE(memo.contains(S("ERRO"))) << memo.toStdString();

        for (const TTipoRegistro tipo : TImportarThread::TiposIntercambio()) {
            SCOPED_TRACE(NomeTipoRegistro(tipo).toStdString());
            const QStringList ts = TabelasDoTipo(*Banco(), tipo);
            const TVetorPersistenteID novos = importar.Novos.Do(tipo);
            if (caso.ausentes.contains(tipo)) {
                EXPECT_FALSE(legado.contains(ts.first().toLower()));
                EXPECT_TRUE(novos.isEmpty());
                continue;
            }
            ASSERT_TRUE(legado.contains(ts.first().toLower())) << "o leiaute não tem " << ts.first().toStdString();
            ASSERT_EQ(novos.size(), 1) << memo.toStdString();
            for (const QString &tabela : ts) {
                const QSet<QString> cols = legado.value(tabela.toLower());
                const QStringList dif = Diferencas(*Banco(), tabela, m_originais[tipo], novos.first(), [&](const QString &col) {
                    return !cols.contains(col.toLower()) || esvaziadas.contains(col.toLower());
                });
                EXPECT_TRUE(dif.isEmpty()) << dif.join('\n').toStdString();
            }
        }
    }
}

// Step 1.3 adds its 13 tables and 6 views and touches nothing else.
TEST_F(Atualizacao, Step13AddsThirteenTablesAndSixViewsOnly)
{
    const QString arquivo = Legado(TLayout::V130, S("v130.db"));
    TConexao c(arquivo);
    const QStringList tabelasAntes = c.Nomes("table");
    QMap<QString, QStringList> colunasAntes;
    for (const QString &t : tabelasAntes)
        colunasAntes.insert(t, c.Colunas(t));
    const int estacoes = c.Valor(S("SELECT COUNT(*) FROM Estacao")).toInt();
    QSqlDatabase db = c.Db();
    AtualizacaoIntercambio::ExecutarPassos(db, {S("1.3")});
    QStringList novas = c.Nomes("table");
    for (const QString &t : tabelasAntes)
        novas.removeOne(t);
    QStringList esperadas = TABELAS_13;
    std::sort(esperadas.begin(), esperadas.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    std::sort(novas.begin(), novas.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(novas, esperadas);
    QStringList visoes = c.Nomes("view");
    QStringList visoesEsperadas = VISOES_13;
    std::sort(visoes.begin(), visoes.end());
    std::sort(visoesEsperadas.begin(), visoesEsperadas.end());
    EXPECT_EQ(visoes, visoesEsperadas);
    for (const QString &t : tabelasAntes)
        EXPECT_EQ(c.Colunas(t), colunasAntes.value(t)) << t.toStdString();
    EXPECT_EQ(c.Valor(S("SELECT COUNT(*) FROM Estacao")).toInt(), estacoes);
}

// Step 1.2: the renamed values land in their new columns, and the two
// columns that the earlier program emptied are null.
TEST_F(Atualizacao, Step12MovesRenamedValuesAndEmptiesTheDepthParameter)
{
    const QString arquivo = Legado(TLayout::V120, S("v120.db"));
    TConexao c(arquivo);
    ASSERT_EQ(c.Executar(S("INSERT INTO QualAgua (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                           "EstacaoCodigo, NivelConsistencia, Data, FerroSoluvel, FitoplanctonTotal, OxigenioMeioAcido, "
                           "Pseudomonas) VALUES (77, 0, 0, 0, 0, 100, 1, '2020-01-05 00:00:00', 1.25, 3, 4, 5)")),
              QString());
    QSqlDatabase db = c.Db();
    AtualizacaoIntercambio::ExecutarPassos(db, {S("1.2"), S("1.3")});
    for (const char *antiga : {"FerroSoluvel", "FitoplanctonTotal", "OxigenioMeioAcido", "Pseudomonas"})
        EXPECT_FALSE(c.TemColuna(S("QualAgua"), QLatin1String(antiga))) << antiga;
    EXPECT_EQ(c.Valor(S("SELECT FerroDissolvido FROM QualAgua WHERE RegistroID = 77")).toDouble(), 1.25);
    EXPECT_EQ(c.Valor(S("SELECT FitoplanctonQuantitativo FROM QualAgua WHERE RegistroID = 77")).toDouble(), 3.0);
    EXPECT_TRUE(c.Valor(S("SELECT ParametroProfundidade FROM QualAgua WHERE RegistroID = 77")).isNull());
    EXPECT_TRUE(c.Valor(S("SELECT ODsaturacao FROM QualAgua WHERE RegistroID = 77")).isNull());
    for (const QString &p : MapTarvo::NovosParametrosQualAgua())
        EXPECT_TRUE(c.TemColuna(S("QualAgua"), p)) << p.toStdString();
    EXPECT_TRUE(c.TemColuna(S("ResumoDescarga"), S("tecnico")));
    EXPECT_TRUE(c.TemColuna(S("QualAguaStatus"), S("QualAgua147Status")));
}

struct CasoGrupo {
    TLayout layout;
    bool status138Existente;
};

// Step 1.1: each sample becomes one row with its parameters in their columns
// and their statuses in their slots (codes 0 and 138 are no parameter), a
// sample without parameter rows still becomes a row; group A falls back to
// group B, and a status column 138 that exists does not stop group B.
TEST_F(Atualizacao, Step11ConvertsSamplesInBothGroups)
{
    const CasoGrupo casos[] = {{TLayout::V110A, false}, {TLayout::V110B, false}, {TLayout::V110B, true}};
    int n = 0;
    for (const CasoGrupo &caso : casos) {
        SCOPED_TRACE(n);
        const QString arquivo = Legado(caso.layout, S("v110-%1.db").arg(n++));
        TConexao c(arquivo);
        if (caso.status138Existente) {
            ASSERT_EQ(c.Executar(S("ALTER TABLE QualAguaStatus ADD COLUMN QualAgua138Status tinyint")), QString());
        }
        const int medicoes = c.Valor(caso.layout == TLayout::V110A ? S("SELECT COUNT(*) FROM MedicaoDescarga")
                                                                   : S("SELECT COUNT(*) FROM MedicaoDescarga0101"))
                                 .toInt();
        for (int id : {501, 502})
            ASSERT_EQ(c.Executar(S("INSERT INTO QualAgua0101 (RegistroID, Importado, Temporario, Removido, "
                                   "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, Hora, Profundidade) "
                                   "VALUES (%1, 0, 0, 0, 0, 100, 1, '2020-02-0%2 00:00:00', "
                                   "'1900-01-01 10:30:00', 2.5)")
                                     .arg(id)
                                     .arg(id - 500)),
                      QString());
        // Sample 501: codes 3 and 46 (a renamed parameter), and codes 0 and
        // 138 that name no parameter; sample 502 has none.
        for (const auto &[codigo, valor, status] : {std::tuple{3, 7.5, 1}, std::tuple{46, 0.25, 2},
                                                    std::tuple{0, 99.0, 3}, std::tuple{138, 98.0, 3}})
            ASSERT_EQ(c.Executar(S("INSERT INTO QualAguaParam0101 VALUES (501, %1, %2, %3)").arg(codigo).arg(valor).arg(status)),
                      QString());
        QSqlDatabase db = c.Db();
        ASSERT_NO_THROW(AtualizacaoIntercambio::ExecutarPassos(db, {S("1.1"), S("1.2"), S("1.3")}));
        EXPECT_EQ(c.Valor(S("SELECT COUNT(*) FROM MedDescMolinete")).toInt(), medicoes);
        EXPECT_EQ(c.Valor(S("SELECT COUNT(*) FROM QualAgua")).toInt(), 2);
        EXPECT_EQ(c.Valor(S("SELECT Hora FROM QualAgua WHERE RegistroID = 502")).toString(), S("1900-01-01 10:30:00"));
        EXPECT_EQ(c.Valor(S("SELECT %1 FROM QualAgua WHERE RegistroID = 501").arg(ColunaDoCodigo(3))).toDouble(), 7.5);
        EXPECT_EQ(c.Valor(S("SELECT %1 FROM QualAgua WHERE RegistroID = 501").arg(ColunaDoCodigo(46))).toDouble(), 0.25);
        EXPECT_EQ(c.Valor(S("SELECT %1 FROM QualAguaStatus WHERE RegistroID = 501").arg(StatusDoCodigo(3))).toInt(), 1);
        EXPECT_EQ(c.Valor(S("SELECT %1 FROM QualAguaStatus WHERE RegistroID = 501").arg(StatusDoCodigo(46))).toInt(), 2);
        // Everything else null.
        int preenchidos = 0;
        for (int k = 1; k <= 137; ++k) {
            preenchidos += c.Valor(S("SELECT COUNT(%1) FROM QualAgua").arg(ColunaDoCodigo(k))).toInt();
            preenchidos += c.Valor(S("SELECT COUNT(%1) FROM QualAguaStatus").arg(StatusDoCodigo(k))).toInt();
        }
        EXPECT_EQ(preenchidos, 4);
        EXPECT_EQ(c.Valor(S("SELECT COUNT(QualAgua138Status) FROM QualAguaStatus")).toInt(), 0);
    }
}

// A step that fails: the ERRO line, the file not imported, the run ended as
// for a file that cannot be opened; the user's file unchanged.
TEST_F(Atualizacao, AFailingStepEndsTheRunWithTheErrorLine)
{
    const QString arquivo = Legado(TLayout::V120, S("quebrado.db"));
    {
        TConexao c(arquivo);
        // Step 1.2 expects the water-quality tables.
        ASSERT_EQ(c.Executar(S("DROP TABLE QualAguaStatus")), QString());
    }
    const QByteArray antes = Soma(arquivo);
    const QString outro = Legado(TLayout::V130, S("outro.db"));
    const QStringList linhas = Importar({arquivo, outro});
    ASSERT_EQ(linhas.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.last().startsWith(S("ERRO: não foi possível atualizar o arquivo de intercâmbio ") + arquivo + S(": ")))
        << linhas.last().toStdString();
    EXPECT_TRUE(linhas.last().contains(S("QualAguaStatus"))) << linhas.last().toStdString();
    EXPECT_TRUE(linhas.last().endsWith(S(".")));
    EXPECT_EQ(Importados(S("Cotas")), 0);
    EXPECT_EQ(Soma(arquivo), antes);

    // Storing back into an older file is refused: it is never changed.
    const QByteArray outroAntes = Soma(outro);
    const QStringList local = Importar({outro}, true);
    ASSERT_EQ(local.size(), 2) << local.join('\n').toStdString();
    EXPECT_TRUE(local.last().startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio para gravação.")));
    EXPECT_EQ(Soma(outro), outroAntes);
}

// What a file holds, as text: every object of its schema with its text
// (by type and name), every table's columns (name, declared type, null rule,
// default, key position) and indexes with their columns, and every row of
// every table in rowid order, each value with its storage class.
QString ConteudoDaCopia(const TConexao &c)
{
    QString r;
    QSqlQuery q(c.Db());
    EXPECT_TRUE(q.exec(S("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")));
    QStringList tabelas;
    while (q.next()) {
        r += S("%1|%2|%3|%4\n").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        if (q.value(0).toString() == S("table"))
            tabelas << q.value(1).toString();
    }
    for (const QString &t : tabelas) {
        const QString id = IdentificadorCopia(t);
        for (const QString &pragma : {S("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                                      S("SELECT l.seq, l.name, l.\"unique\", l.origin, i.seqno, i.name FROM "
                                        "pragma_index_list(?) l JOIN pragma_index_info(l.name) i ORDER BY l.name, i.seqno")}) {
            QSqlQuery p(c.Db());
            p.prepare(pragma);
            p.addBindValue(t);
            EXPECT_TRUE(p.exec()) << p.lastError().text().toStdString();
            while (p.next()) {
                QStringList v;
                for (int k = 0; k < p.record().count(); ++k)
                    v << (p.value(k).isNull() ? S("<null>") : p.value(k).toString());
                r += t + S(": ") + v.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        QSqlQuery d(c.Db());
        EXPECT_TRUE(d.exec(S("SELECT rowid, * FROM %1 ORDER BY rowid").arg(id))) << t.toStdString();
        while (d.next()) {
            QStringList v;
            for (int k = 0; k < d.record().count(); ++k)
                v << (d.value(k).isNull() ? S("<null>") : S("%1:%2").arg(QLatin1String(d.value(k).typeName()), d.value(k).toString()));
            r += t + S(" = ") + v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return r;
}

// What a copy holds, with the day it was exported on (the export stamps it,
// by the clock of this machine or the world's) as "<hoje>": the sums are the
// same whatever day the test runs, also one that turns midnight meanwhile.
QString ConteudoSemODia(const QString &conteudo, const QList<QDate> &dias)
{
    QString r = conteudo;
    for (const QDate &d : dias)
        r.replace(S("QString:%1 00:00:00").arg(d.toString(Qt::ISODate)), S("QString:<hoje>"));
    return r;
}

QList<QDate> DiasDeAgora()
{
    return {QDate::currentDate(), QDateTime::currentDateTimeUtc().date()};
}

struct CasoConteudo {
    TLayout layout;
    const char *chave;
    const char *soma;  // SHA-256 of what the upgraded copy holds
};

// A full upgrade of the files with every kind of record leaves in the copy
// exactly the schema and the rows it always left: the same objects with the
// same texts, the same columns in the same order with their types and
// defaults, the same indexes, the same values. The sums were taken from the
// upgrade as it ran statement by statement; files exported otherwise change
// them too (what differs shows by writing ConteudoDaCopia out).
TEST_F(Atualizacao, AFullUpgradeLeavesTheSameSchemaAndRows)
{
    const CasoConteudo casos[] = {
        {TLayout::V100, "1.0.7", "8208c672adaf3c8c9cb0517aebc5a661d1c17a546fa8f5c20a71c4eba0ce4eb0"},
        {TLayout::V110A, "1.1.0", "d4e6495246a9b32d2d12357133783d0386501d1f2ee855eb78c636f933c008d4"},
        {TLayout::V110B, "1.1.0", "337e3979937f77f21f19b0f133faae7bf3b996c4406958b7399d389d0edd52ad"},
        {TLayout::V120, "1.2.0", "40459dbf4eb69b4e689c1e1bcbad86162a7c93b2c7f670e8fc3a2b6afef949a0"},
        {TLayout::V130, "1.3.0", "fb5529fe88b0ffbddc88fe9d1b4fb3750e32551c1b924b78affbea3d6ce35360"},
    };
    int n = 0;
    for (const CasoConteudo &caso : casos) {
        SCOPED_TRACE(std::string(caso.chave) + " caso " + std::to_string(n));
        QList<QDate> dias = DiasDeAgora();
        const QString arquivo = LegadoComTodosOsTipos(caso.layout, S("conteudo%1.db").arg(n++));
        TConexao c(arquivo);
        QSqlDatabase db = c.Db();
        ASSERT_NO_THROW(AtualizacaoIntercambio::Atualizar(db, S(caso.chave)));
        dias << DiasDeAgora();
        const QString conteudo = ConteudoSemODia(ConteudoDaCopia(c), dias);
        EXPECT_EQ(QCryptographicHash::hash(conteudo.toUtf8(), QCryptographicHash::Sha256).toHex(), QByteArray(caso.soma));
    }
}

// What a file holds of one table: its objects with their texts (by name),
// its columns, its rows with their rowids and its autoincrement counter.
QStringList TabelaInteira(const TConexao &c, const QString &tabela)
{
    QStringList r;
    for (const QString &sql : {S("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? ORDER BY name"),
                               S("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                               S("SELECT name, seq FROM sqlite_sequence WHERE name = ?")}) {
        QSqlQuery q(c.Db());
        q.prepare(sql);
        q.addBindValue(tabela);
        if (!q.exec())
            continue;  // no sqlite_sequence in a file without autoincrement
        while (q.next()) {
            QStringList v;
            for (int k = 0; k < q.record().count(); ++k)
                v << (q.value(k).isNull() ? S("<null>") : q.value(k).toString());
            r << v.join(QLatin1Char('|'));
        }
    }
    QSqlQuery d(c.Db());
    EXPECT_TRUE(d.exec(S("SELECT rowid, * FROM %1 ORDER BY rowid").arg(tabela)));
    while (d.next()) {
        QStringList v;
        for (int k = 0; k < d.record().count(); ++k)
            v << (d.value(k).isNull() ? S("<null>") : d.value(k).toString());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

struct CasoAuditoria {
    const char *nome;
    QStringList preparo;  // run on the legacy file first
    bool chavesEstrangeiras;
};

// The audit columns that step 1.0 adds to a table in one statement leave
// that table exactly as the three ADDs one after the other leave it: its
// text, columns, indexes and triggers, rows under their rowids (gaps kept)
// and autoincrement counter; with foreign keys enforced too, and in a table
// of more rows than the schema has objects (which takes the ADDs: they cost
// less than a copy of its rows).
TEST_F(Atualizacao, AuditColumnsAddedAtOnceLeaveWhatTheAddsOneByOneLeave)
{
    const QStringList linhas = {S("INSERT INTO Bacia (rowid, RegistroID, Codigo, Nome) VALUES (7, 70, 1, 'Alto'), "
                                  "(12, 120, 2, 'Baixo'), (30, 300, 3, NULL)"),
                                S("DELETE FROM Bacia WHERE rowid = 12")};
    const CasoAuditoria casos[] = {
        {"indice e gatilho",
         QStringList{S("CREATE INDEX BaciaNomeTeste ON Bacia (Nome DESC)"),
                     S("CREATE TRIGGER BaciaTeste AFTER UPDATE ON Bacia BEGIN SELECT 1; END")} + linhas,
         false},
        {"autoincremento",
         {S("DROP TABLE Bacia"),
          S("CREATE TABLE Bacia (RegistroID INTEGER PRIMARY KEY AUTOINCREMENT, Codigo INTEGER, Nome TEXT)"),
          S("CREATE INDEX BaciaCodigoTeste ON Bacia (Codigo)"),
          S("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (5, 1, 'a'), (9, 2, 'b')"),
          S("DELETE FROM Bacia WHERE RegistroID = 9")},
         false},
        {"chaves estrangeiras", linhas, true},
        {"muitas linhas",
         QStringList{S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Bacia (rowid, RegistroID, Codigo, Nome) SELECT i, i * 10, i, 'Bacia ' || i FROM n")},
         false},
    };
    int n = 0;
    for (const CasoAuditoria &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = Legado(TLayout::V100, S("auditoria%1.db").arg(n++));
        {
            TConexao c(arquivo);
            for (const QString &sql : caso.preparo)
                ASSERT_EQ(c.Executar(sql), QString());
        }
        const QString umaAUma = arquivo + S(".uma");
        ASSERT_TRUE(QFile::copy(arquivo, umaAUma));
        TConexao passos(arquivo);
        if (caso.chavesEstrangeiras) {
            ASSERT_EQ(passos.Executar(S("PRAGMA foreign_keys = ON")), QString());
        }
        QSqlDatabase db = passos.Db();
        ASSERT_NO_THROW(AtualizacaoIntercambio::ExecutarPassos(db, {S("1.0")}));
        TConexao referencia(umaAUma);
        for (const char *coluna : {"DataIns Datetime", "DataAlt Datetime", "RespAlt TINYINT"})
            ASSERT_EQ(referencia.Executar(S("ALTER TABLE Bacia ADD COLUMN %1").arg(QLatin1String(coluna))), QString());
        const QStringList esperado = TabelaInteira(referencia, S("Bacia"));
        EXPECT_TRUE(esperado.join(QLatin1Char('\n')).contains(S("RespAlt TINYINT")));
        EXPECT_EQ(TabelaInteira(passos, S("Bacia")), esperado);
    }
}

} // namespace
