// The schema definition and the scripts generated from it.
#include "core/Recursos.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the schema definition that DefinicaoEsquema() returns and the SQL text that
// ComandosEsquema and ScriptEsquema build from it. The first tests walk tables, columns, indexes
// and views in memory; the later ones look for expected fragments in the generated commands and
// scripts. No database is opened, so a fault here points at the definition or the generator rather
// than at a server. The last test ties the generated PostgreSQL and SQL Server scripts to the
// copies embedded as resources, and can write those copies again.
const TDefinicaoEsquema &def() { return DefinicaoEsquema(); }

// The duplicate searches compare names through this, so two names that differ only in case count
// as the same name.
QString minusculo(const QString &s) { return s.toLower(); }

} // namespace

TEST(Esquema, TemAs53TabelasComNomesUnicos)
{
    // A new or dropped table has to change this count, the one below and the list of names
    // together.
    EXPECT_EQ(def().Tabelas.size(), 53);
    QSet<QString> nomes;
    for (const TTabelaEsquema &t : def().Tabelas)
        EXPECT_TRUE(!nomes.contains(minusculo(t.Nome))) << qPrintable(t.Nome);
    for (const TTabelaEsquema &t : def().Tabelas)
        nomes.insert(minusculo(t.Nome));
    // The set keeps one entry per lower-cased name, so two tables called, say, Temp and TEMP would
    // leave 52 entries for 53 tables and fail here.
    EXPECT_EQ(nomes.size(), 53);
    // The list holds 53 names. With the count and the uniqueness above, finding each of them also
    // means that the definition has no table outside the list.
    for (const char *t : {"Bacia", "SubBacia", "Rio", "Estado", "Municipio", "Entidade", "Estacao", "PlanTrab",
                          "PlanTrabPonto", "Imagem", "fichaimagem", "Usuario", "Cotas", "Vazoes", "Chuvas", "Clima",
                          "Cotas24", "Vazoes24", "Chuvas24", "Chuvas2", "QualAgua", "QualAguaStatus", "ResumoDescarga",
                          "Sedimentos", "CurvaDescarga", "CurvaDescargaTabelaVazao", "PerfilTransversal",
                          "PerfilTransversalVert", "Granulometria", "MedDescADCP", "MedDescADCPMedicao",
                          "MedDescMolinete", "MedDescMolineteVert", "MetodoObtencao", "modeloequipamento",
                          "tipomonitoramento", "TipoFormaTransmissao", "TipoMarca", "TipoEquipamento", "Observador",
                          "fichadescritiva", "fichamonitoramento", "fichaequipamento", "fichareferencianivel",
                          "fichasecaomedicao", "Identificadores", "Versao", "MedDescSol", "MedDescSolAmostra",
                          "RioEstado0101", "Temp", "TEMP2", "TEMP3"})
        EXPECT_NE(def().Tabela(QLatin1String(t)), nullptr) << t;
}

TEST(Esquema, ColunasIndicesEVisoesSemNomesRepetidos)
{
    // Declared outside the table loop because an index name must be unique in the whole schema on
    // SQLite and PostgreSQL, not just within its own table.
    QSet<QString> indices;
    for (const TTabelaEsquema &t : def().Tabelas) {
        // Starts empty for each table: columns of different tables may share a name, as RegistroID
        // does.
        QSet<QString> colunas;
        for (const TColunaEsquema &c : t.Colunas) {
            EXPECT_FALSE(colunas.contains(minusculo(c.Nome))) << qPrintable(t.Nome + "." + c.Nome);
            colunas.insert(minusculo(c.Nome));
            // The two conditions must agree in both directions: a Texto column needs a length
            // above 0, and a column of another type must have 0. A Texto with 0 fails, and so does
            // a Real with 50.
            EXPECT_EQ(c.Tipo == TTipoColuna::Texto, c.Tamanho > 0) << qPrintable(t.Nome + "." + c.Nome);
        }
        // IndiceColuna gives a negative position for an unknown name, so a key column that was
        // renamed only in the column list is caught here.
        for (const QString &c : t.ChavePrimaria)
            EXPECT_GE(t.IndiceColuna(c), 0) << qPrintable(t.Nome + " PK " + c);
        for (const TIndiceEsquema &i : t.Indices) {
            EXPECT_FALSE(indices.contains(minusculo(i.Nome))) << qPrintable(i.Nome);
            indices.insert(minusculo(i.Nome));
            for (const QString &c : i.Colunas)
                EXPECT_GE(t.IndiceColuna(c), 0) << qPrintable(i.Nome + " " + c);
        }
    }
    // Tables and views share one set of names in the database, so the set starts with the tables
    // and then takes each view as it passes. A view clashing with a table or with an earlier view
    // fails.
    QSet<QString> objetos;
    for (const TTabelaEsquema &t : def().Tabelas)
        objetos.insert(minusculo(t.Nome));
    for (const TVisaoEsquema &v : def().Visoes) {
        EXPECT_FALSE(objetos.contains(minusculo(v.Nome))) << qPrintable(v.Nome);
        objetos.insert(minusculo(v.Nome));
    }
}

TEST(Esquema, TabelasDeRegistroComecamComAsColunasComunsETerminamComAuditoria)
{
    const QStringList comuns{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido"};
    // The five common columns plus two, which makes the seven that the measurement tables are
    // compared with below.
    const QStringList medicao = comuns + QStringList{"EstacaoCodigo", "NivelConsistencia"};
    for (const char *t : {"Bacia", "SubBacia", "Rio", "Estado", "Municipio", "Entidade", "Estacao", "PlanTrab",
                          "MetodoObtencao", "modeloequipamento", "tipomonitoramento", "TipoFormaTransmissao",
                          "TipoMarca", "TipoEquipamento", "Observador", "fichadescritiva"}) {
        const TTabelaEsquema *tab = def().Tabela(QLatin1String(t));
        ASSERT_NE(tab, nullptr) << t;
        // Compares the names and their order: the right five columns in another order also fail.
        EXPECT_EQ(tab->NomesColunas().mid(0, 5), comuns) << t;
        // Taking the names from size - 3 leaves the last three, so here the audit columns must
        // close the table with nothing after them.
        EXPECT_EQ(tab->NomesColunas().mid(tab->Colunas.size() - 3), (QStringList{"DataIns", "DataAlt", "RespAlt"})) << t;
        // The monitoring and equipment catalogues, the observers and the sheets have
        // no primary key; every record table is indexed on its identifier.
        const bool semChave = QStringList{"MetodoObtencao", "modeloequipamento", "tipomonitoramento",
                                          "TipoFormaTransmissao", "TipoMarca", "TipoEquipamento", "Observador",
                                          "fichadescritiva"}
                                  .contains(QLatin1String(t));
        // Checked in both directions: a key added to one of the eight listed tables fails just as
        // a key missing from another does.
        EXPECT_EQ(tab->ChavePrimaria, semChave ? QStringList() : QStringList{"RegistroID"}) << t;
        // A primary key already counts as an index on the identifier. Without one, some index must
        // consist of RegistroID alone; an index on RegistroID and a second column does not satisfy
        // the comparison.
        bool indexado = !tab->ChavePrimaria.isEmpty();
        for (const TIndiceEsquema &i : tab->Indices)
            indexado = indexado || i.Colunas == QStringList{"RegistroID"};
        EXPECT_TRUE(indexado) << t;
    }
    for (const char *t : {"Cotas", "Vazoes", "Chuvas", "Clima", "Cotas24", "Vazoes24", "Chuvas24", "Chuvas2",
                          "QualAgua", "ResumoDescarga", "Sedimentos", "CurvaDescarga", "PerfilTransversal",
                          "Granulometria", "MedDescADCP", "MedDescMolinete", "MedDescSol"}) {
        const TTabelaEsquema *tab = def().Tabela(QLatin1String(t));
        // ASSERT ends the test at an unknown name, since the lines below dereference the pointer.
        ASSERT_NE(tab, nullptr) << t;
        EXPECT_EQ(tab->NomesColunas().mid(0, 7), medicao) << t;
        // For the measurement tables only the presence of the audit columns is asked, not their
        // position as for the record tables above.
        for (const char *a : {"DataIns", "DataAlt", "RespAlt"})
            EXPECT_GE(tab->IndiceColuna(QLatin1String(a)), 0) << t << a;
        // Every measurement table but QualAgua has its identifier as primary key.
        EXPECT_EQ(tab->ChavePrimaria.isEmpty(), QLatin1String(t) == QLatin1String("QualAgua")) << t;
    }
}

TEST(Esquema, TiposDasColunas)
{
    // One expected column. tamanho is the declared length of a Texto column and 0 for the other
    // types, the same rule the column test applies to the whole schema.
    struct Caso {
        const char *tabela, *coluna;
        TTipoColuna tipo;
        int tamanho;
    };
    // Neighbouring columns can differ in type, and the cases pin that as it stands: in Vazoes24,
    // HoraMinima is Inteiro while HoraMaxima is Byte. Making such pairs uniform would break this
    // test.
    const Caso casos[] = {
        {"Bacia", "RegistroID", TTipoColuna::Real, 0},
        {"Bacia", "Importado", TTipoColuna::Byte, 0},
        {"Bacia", "Nome", TTipoColuna::Texto, 50},
        {"Bacia", "RespAlt", TTipoColuna::Curto, 0},
        {"Entidade", "Sigla", TTipoColuna::Texto, 15},
        {"Estacao", "ResponsavelUnidade", TTipoColuna::Curto, 0},
        {"Estacao", "PeriodoTelemetricaFim", TTipoColuna::Data, 0},
        {"Estacao", "Historico", TTipoColuna::TextoLongo, 0},
        {"Cotas", "Cota31", TTipoColuna::Simples, 0},
        {"Cotas", "Cota31Status", TTipoColuna::Byte, 0},
        {"Cotas", "Hora", TTipoColuna::Data, 0},
        {"Vazoes24", "HoraMinima", TTipoColuna::Inteiro, 0},
        {"Vazoes24", "HoraMaxima", TTipoColuna::Byte, 0},
        {"Chuvas2", "Chuva31Status_2", TTipoColuna::Byte, 0},
        {"Sedimentos", "ConcentracaoMatSuspensao", TTipoColuna::Real, 0},
        {"CurvaDescarga", "NumeroCurva", TTipoColuna::Texto, 5},
        {"CurvaDescarga", "CoefA3", TTipoColuna::Real, 0},
        {"CurvaDescargaTabelaVazao", "Cota", TTipoColuna::Real, 0},
        {"Imagem", "Bits", TTipoColuna::Binario, 0},
        {"Usuario", "Conta", TTipoColuna::Texto, 64},
        {"Usuario", "Senha", TTipoColuna::Texto, 64},
        {"Observador", "CodigoCPF", TTipoColuna::Real, 0},
        {"Observador", "leituristaObservador", TTipoColuna::Texto, 1},
        {"fichadescritiva", "estacaoareadrenagem", TTipoColuna::Inteiro, 0},
        {"fichareferencianivel", "estabilidade", TTipoColuna::Texto, 1},
        {"MedDescADCPMedicao", "Obs", TTipoColuna::TextoLongo, 0},
        {"Versao", "Versao", TTipoColuna::Texto, 50},
        // Columns this schema gives other than the first 1.4.0 files did:
        {"fichaimagem", "Tipoimagem", TTipoColuna::Byte, 0},          // written by the sheet picture storage
        {"fichadescritiva", "observadorCodigo", TTipoColuna::Real, 0}, // an 11-digit CPF
        {"MetodoObtencao", "Nome", TTipoColuna::Texto, 100},           // the dictionary's length
        {"Observador", "Observacao", TTipoColuna::Texto, 300},         // the dictionary's length
    };
    for (const Caso &c : casos) {
        const TTabelaEsquema *t = def().Tabela(QLatin1String(c.tabela));
        // A missing table or column ends the test, as there is nothing to compare; a wrong type or
        // length is only recorded, so one run shows all such differences up to that point.
        ASSERT_NE(t, nullptr) << c.tabela;
        const TColunaEsquema *col = t->Coluna(QLatin1String(c.coluna));
        ASSERT_NE(col, nullptr) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->Tipo, c.tipo) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->Tamanho, c.tamanho) << c.tabela << "." << c.coluna;
    }
}

TEST(Esquema, QualidadeDaAguaTemOs147ParametrosEStatus)
{
    const QStringList &p = ColunasParametrosQualAgua();
    // Must hold before the indexing below, because p[62] on a shorter list would be out of range.
    ASSERT_EQ(p.size(), 147);
    EXPECT_EQ(p.first(), QStringLiteral("AlcalinidadeTotal"));
    // Positions count from 0, so this is the 63rd name. Together with the first and the last it
    // catches a list that kept its size but shifted in the middle.
    EXPECT_EQ(p[62], QStringLiteral("FerroTotal"));
    EXPECT_EQ(p.last(), QStringLiteral("ZooplanctonTotal"));
    const TTabelaEsquema *q = def().Tabela(QStringLiteral("QualAgua"));
    ASSERT_NE(q, nullptr);
    // Each parameter needs a column of exactly its own name in QualAgua, with the type Simples.
    for (const QString &c : p) {
        ASSERT_NE(q->Coluna(c), nullptr) << qPrintable(c);
        EXPECT_EQ(q->Coluna(c)->Tipo, TTipoColuna::Simples) << qPrintable(c);
    }
    // Common 7, Data, Hora, NumMedicao, three codes, Profundidade, 147 parameters, audit 3.
    EXPECT_EQ(q->Colunas.size(), 7 + 2 + 1 + 3 + 1 + 147 + 3);
    const TTabelaEsquema *s = def().Tabela(QStringLiteral("QualAguaStatus"));
    ASSERT_NE(s, nullptr);
    // Comes to 152 columns: two leading ones, 147 statuses and three audit columns.
    EXPECT_EQ(s->Colunas.size(), 2 + 147 + 3);
    // DataIns directly follows status 137, not status 147. Code that reads this table by position
    // must not expect the audit columns right behind the last status.
    EXPECT_EQ(s->IndiceColuna(QStringLiteral("DataIns")), s->IndiceColuna(QStringLiteral("QualAgua137Status")) + 1);
    EXPECT_GE(s->IndiceColuna(QStringLiteral("QualAgua147Status")), 0);
}

TEST(Esquema, ContagensDasTabelasGrandes)
{
    // An expected total for one table, written as a sum of its column groups so that a change in
    // one group can be followed.
    struct Caso {
        const char *tabela;
        int colunas;
    };
    // Each sum opens with the leading columns and closes with the three audit columns. For Cotas
    // it gives 86, where 62 is 31 days with a value and a status each (Cota31, Cota31Status).
    // Chuvas2 has twice that, 124, because its days also carry a second pair such as
    // Chuva31Status_2.
    const Caso casos[] = {
        {"Estacao", 5 + 66 + 3},
        {"Cotas", 7 + 2 + 2 + 3 + 5 + 2 + 62 + 3},
        {"Chuvas2", 7 + 3 + 1 + 2 + 5 + 2 + 124 + 3},
        {"Vazoes24", 7 + 2 + 2 + 3 + 2 + 4 + 2 + 48 + 3},
        {"Granulometria", 7 + 114 + 3},
        {"MedDescMolinete", 7 + 29 + 3},
        {"MedDescMolineteVert", 2 + 18 + 3},
        {"MedDescADCPMedicao", 2 + 24 + 3},
        {"fichadescritiva", 5 + 49 + 3},
        {"Observador", 5 + 24 + 3},
    };
    for (const Caso &c : casos) {
        const TTabelaEsquema *t = def().Tabela(QLatin1String(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        // The size covers the whole table, so a column added to the definition fails here until
        // its group's number is raised.
        EXPECT_EQ(t->Colunas.size(), c.colunas) << c.tabela;
    }
}

// The order of the views is checked pair by pair: the text of view i may not name any later view
// j. The name is matched as a whole word without regard to case, and since letters, digits and
// underscores are all word characters, Series_Cotas is not found inside Series_Cotas24.
TEST(Esquema, VisoesDeBuscaESeries)
{
    const char *medicoes[] = {"Chuvas", "Chuvas2", "Chuvas24", "Clima", "Cotas", "Cotas24", "CurvaDescarga",
                              "Granulometria", "MedDescADCP", "MedDescMolinete", "MedDescSol", "PerfilTransversal",
                              "QualAgua", "ResumoDescarga", "Sedimentos", "Vazoes", "Vazoes24"};
    // Every measurement table listed must have two views, named by prefix: Cotas needs both
    // Estacao_Cotas and Series_Cotas.
    for (const char *m : medicoes) {
        EXPECT_NE(def().Visao(QStringLiteral("Estacao_") + QLatin1String(m)), nullptr) << m;
        EXPECT_NE(def().Visao(QStringLiteral("Series_") + QLatin1String(m)), nullptr) << m;
    }
    // These views have names that the prefix rule above does not produce, so they are listed one
    // by one.
    for (const char *v : {"EstacaoValida", "vwEstacoes", "Series_Granulometria_Ponto", "Series_Uniao_Cotas",
                          "Series_Uniao_Chuvas", "Series_Uniao_Vazoes", "vwobservador", "vwfichadescritiva",
                          "vwficha_equipamento", "vwficha_fichasecaomedicao", "vwficha_monitoramento",
                          "vwficha_ReferenciaNivel"})
        EXPECT_NE(def().Visao(QLatin1String(v)), nullptr) << v;
    // A view is created after every view it reads.
    for (int i = 0; i < def().Visoes.size(); ++i)
        for (int j = i + 1; j < def().Visoes.size(); ++j)
            EXPECT_FALSE(def().Visoes[i].Selecao.contains(
                QRegularExpression(QStringLiteral("\\b%1\\b").arg(def().Visoes[j].Nome),
                                   QRegularExpression::CaseInsensitiveOption)))
                << qPrintable(def().Visoes[i].Nome + " reads " + def().Visoes[j].Nome);
}

TEST(Esquema, DDLDoSQLiteComparaTextosSemCaixaELimitaOTamanho)
{
    const QStringList cmds = ComandosEsquema(TDialetoSQL::SQLite);
    // filter keeps the commands that contain the text, and value(0) gives an empty string when
    // there are none, so a missing table shows up as failed checks rather than an out-of-range
    // access. The quotes on both sides keep SubBacia from matching.
    const QString bacia = cmds.filter(QStringLiteral("CREATE TABLE \"Bacia\"")).value(0);
    // SQLite does not enforce the length in VARCHAR(50), so the CHECK does it: 50 characters pass,
    // 51 are refused. NOCASE makes comparisons ignore case for ASCII letters.
    EXPECT_TRUE(bacia.contains(QStringLiteral("\"Nome\" VARCHAR(50) COLLATE NOCASE CHECK (length(\"Nome\") <= 50)")))
        << qPrintable(bacia);
    EXPECT_TRUE(bacia.contains(QStringLiteral("\"RegistroID\" DOUBLE NOT NULL")));
    EXPECT_TRUE(bacia.contains(QStringLiteral("PRIMARY KEY (\"RegistroID\")")));
    const QString estacao = cmds.filter(QStringLiteral("CREATE TABLE \"Estacao\"")).value(0);
    // A long text keeps the case-blind collation but is declared without a length.
    EXPECT_TRUE(estacao.contains(QStringLiteral("\"Descricao\" TEXT COLLATE NOCASE")));
    // contains on a string list compares whole elements, so this is the complete command, without
    // a closing semicolon.
    EXPECT_TRUE(cmds.contains(QStringLiteral("CREATE UNIQUE INDEX \"IDX_Usuario_Conta\" ON \"Usuario\" (\"Conta\")")));
}

TEST(Esquema, ScriptsDosServidores)
{
    const QString pg = ScriptEsquema(TDialetoSQL::PostgreSQL);
    EXPECT_TRUE(pg.contains(QStringLiteral("CREATE TABLE Bacia (\n  RegistroID double precision NOT NULL,")));
    // PostgreSQL compares text by case, so the index is built on lower(Conta): the accounts Ana
    // and ana then clash.
    EXPECT_TRUE(pg.contains(QStringLiteral("CREATE UNIQUE INDEX IDX_Usuario_Conta ON Usuario (lower(Conta));")));
    EXPECT_TRUE(pg.contains(QStringLiteral("Bits bytea")));
    // Without quotes PostgreSQL folds every identifier to lower case, so queries may spell table
    // and column names in any case.
    EXPECT_FALSE(pg.contains(QLatin1Char('"')));
    // The script creates the Usuario table but adds no account to it; the version row checked next
    // is data that it does insert.
    EXPECT_FALSE(pg.contains(QStringLiteral("INSERT INTO Usuario")));
    EXPECT_TRUE(pg.contains(QStringLiteral("INSERT INTO Versao (Versao, Modificacoes) VALUES ('1.4.0.000', NULL);")));
    const QString ms = ScriptEsquema(TDialetoSQL::SQLServer);
    EXPECT_TRUE(ms.contains(QStringLiteral("[Descricao] nvarchar(max)")));
    // In SQL Server a unique index treats nulls as equal and would admit a single row without an
    // account. The WHERE clause leaves those rows out of the index.
    EXPECT_TRUE(ms.contains(
        QStringLiteral("CREATE UNIQUE INDEX [IDX_Usuario_Conta] ON [Usuario] ([Conta]) WHERE [Conta] IS NOT NULL;\nGO\n")));
    // Every statement of a SQL Server script stands in its own batch.
    EXPECT_EQ(ms.count(QStringLiteral(";\nGO\n")), ComandosEsquema(TDialetoSQL::SQLServer).size());
}

// The scripts shipped in resources/embutidos/esquema/ are what the definitions
// give now. To write them again after a change of the definitions, run this
// test with TARVO_REGERAR_ESQUEMA set to that folder and rebuild.
TEST(Esquema, ScriptsEmbutidosIguaisAoGerado)
{
    // Empty when the variable is not set, which selects the comparison; any other value is taken
    // as the folder to write to.
    const QString regerar = qEnvironmentVariable("TARVO_REGERAR_ESQUEMA");
    // SQLite is left out: only the two server dialects are compared with an embedded script here.
    for (TDialetoSQL d : {TDialetoSQL::PostgreSQL, TDialetoSQL::SQLServer}) {
        const QByteArray gerado = ScriptEsquema(d).toUtf8();
        const QString arquivo = ArquivoScriptEsquema(d);
        // In this mode the file is written and nothing is compared. The resources linked into the
        // running program still hold the old text, so only a rebuilt program can confirm the new
        // one.
        if (!regerar.isEmpty()) {
            // Only the file name is taken from the resource path, so the folder given must be the
            // one that holds the scripts themselves.
            QFile f(QDir(regerar).filePath(QFileInfo(arquivo).fileName()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(f.fileName());
            f.write(gerado);
            continue;
        }
        // Called before the first path under :/ is opened.
        IniciarRecursos();
        QFile f(QStringLiteral(":/") + arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
        // The contents are compared byte for byte, so a different line ending also fails.
        // Comparing inside EXPECT_TRUE keeps a failure from printing both scripts in full.
        EXPECT_TRUE(f.readAll() == gerado) << qPrintable(arquivo)
                                           << " differs from the definitions: run this test with "
                                              "TARVO_REGERAR_ESQUEMA=<source>/resources/embutidos/esquema";
    }
}
