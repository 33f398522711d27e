// The server schema of the storage tests is given back when a test ends and
// kept for the next test of the program: the next test must find it as new,
// and a schema whose definition the test changed must not reach it at all.

#include "BancoEsquemaTeste.h"

#include <gtest/gtest.h>

namespace {

// Takes the schema given back last if one is free, otherwise builds a new one. Null, with the
// reason in motivo, when the server cannot be reached.
std::unique_ptr<TBancoEsquemaTeste> EsquemaServidor(QString &motivo)
{
    return TBancoEsquemaTeste::Criar(TServidorTeste::PostgreSQL, motivo);
}

// Looks through the whole database, not just the current schema, so it also finds one left behind
// by an earlier object. The match is exact, so nome must be spelled as the catalog stores it, as
// current_schema() returns it.
int EsquemasChamados(TBancoTeste &t, const QString &nome)
{
    return t.Contar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {nome});
}

} // namespace

TEST(EsquemaServidorDevolvido, TheNextTestFindsOnlyTheFirstRows)
{
    QString motivo;
    // Outlives the inner block, whose end destroys the first database object and so gives its
    // schema back.
    QString usado;
    {
        auto t = EsquemaServidor(motivo);
        EXIGIR_BANCO(t, motivo);
        usado = t->Valor(QStringLiteral("SELECT current_schema()")).toString();
        // Changes a row the schema was made with: emptying the tables is not enough, the row has
        // to come back from the copy in the "_inicio" schema.
        t->Executar(QStringLiteral("UPDATE Identificadores SET RegistroID = 500, UsuarioID = 7"));
        t->Executar(QStringLiteral("INSERT INTO Versao (Versao, Modificacoes) VALUES ('9.9.9.999', 'teste')"));
        t->Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (1, 1, 'Bacia')"));
        // A transaction left open by the test goes with it.
        t->Banco().Conexao().transaction();
        // Goes with the rollback that Devolver does first; the committed row 1 above goes with the
        // TRUNCATE.
        t->Executar(QStringLiteral("INSERT INTO Bacia (RegistroID, Codigo, Nome) VALUES (2, 2, 'Aberta')"));
    }
    auto t = EsquemaServidor(motivo);
    EXIGIR_BANCO(t, motivo);
    // The same name shows the schema was reused; a newly built one would pass the counts below as
    // well.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT current_schema()")).toString(), usado);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 0);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Versao")), 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Versao FROM Versao")).toString(), QStringLiteral("1.4.0.000"));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Identificadores WHERE RegistroID = 1 AND UsuarioID = 1 "
                                       "AND ImagemID = 1")),
              1);
    // Without the filter, so that a changed row left beside the restored one would show.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Identificadores")), 1);
}

TEST(EsquemaServidorDevolvido, ASchemaWhoseDefinitionChangedIsDroppedNotKept)
{
    struct TCaso {
        const char *mudanca;
        const char *conferencia; // counts what the change made: 0 in a schema as new
    };
    // Each change alters the text that ImpressaoEsquema hashes: a grant, for example, shows in
    // relacl. For the dropped view the query is 1 - COUNT(*), which goes from 0 to 1, so 0 means
    // "as new" in every case.
    const TCaso casos[] = {
        {"ALTER TABLE Versao ADD COLUMN extra INTEGER",
         "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
         "AND table_name = 'versao' AND column_name = 'extra'"},
        {"CREATE INDEX ix_teste_versao ON Versao (Modificacoes)",
         "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = 'ix_teste_versao'"},
        {"CREATE TABLE Nova (x INTEGER)",
         "SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename = 'nova'"},
        {"DROP VIEW vwEstacoes",
         "SELECT 1 - COUNT(*) FROM pg_views WHERE schemaname = current_schema() AND viewname = 'vwestacoes'"},
        {"ALTER TABLE Bacia ALTER COLUMN Nome SET NOT NULL",
         "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
         "AND table_name = 'bacia' AND column_name = 'nome' AND is_nullable = 'NO'"},
        {"GRANT SELECT ON Versao TO PUBLIC",
         "SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
         "WHERE n.nspname = current_schema() AND c.relname = 'versao' AND c.relacl IS NOT NULL"},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.mudanca);
        QString motivo;
        QString mudado;
        {
            auto t = EsquemaServidor(motivo);
            EXIGIR_BANCO(t, motivo);
            mudado = t->Valor(QStringLiteral("SELECT current_schema()")).toString();
            // Proves that the query can see the change; otherwise the final count of 0 would say
            // nothing.
            const int antes = t->Contar(QString::fromUtf8(caso.conferencia));
            t->Executar(QString::fromUtf8(caso.mudanca));
            ASSERT_NE(t->Contar(QString::fromUtf8(caso.conferencia)), antes) << "the change must show";
        }
        auto t = EsquemaServidor(motivo);
        EXIGIR_BANCO(t, motivo);
        EXPECT_NE(t->Valor(QStringLiteral("SELECT current_schema()")).toString(), mudado);
        EXPECT_EQ(EsquemasChamados(*t, mudado), 0);
        // The copy of the first rows is a schema of its own, dropped separately by the destructor
        // when Devolver returns false.
        EXPECT_EQ(EsquemasChamados(*t, mudado + QStringLiteral("_inicio")), 0);
        EXPECT_EQ(t->Contar(QString::fromUtf8(caso.conferencia)), 0);
    }
}
