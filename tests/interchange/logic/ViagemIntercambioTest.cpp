// Round trip of the 32 kinds: one record of each kind, every column of its
// rows filled with a value of its own, is exported by the export routine into
// an interchange file and imported back by the import routine; the imported
// copy's rows then hold the same values in every column, identifiers, area
// flags and audit columns aside. Runs with the current database on SQLite and
// on the PostgreSQL test server through ODBC.
#include "data/BancoCompletoTeste.h"

#include "RegistrosPreenchidos.h"

#include "interchange/logic/AcompanhamentoGravado.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Datas.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include "common/TextoTeste.h"

namespace {

using namespace RegistrosPreenchidos;

// Each test runs once per server named at the bottom. SetUp makes a connection to the new test
// database the current one, and the tests and the routines under test then share it through
// Banco(). A test must open with EXIGIR_BANCO, because a failed creation does not by itself keep
// the test body from running.
class ViagemIntercambio : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        m_t = CriarBancoCompleto(GetParam(), m_motivo);
        // With no database there is nothing to connect to, so SetUp stops here; m_motivo was
        // handed to the creation and goes with m_t to EXIGIR_BANCO.
        if (!m_t)
            return;
        DefinirBanco(m_t->NovaConexao());
    }
    // googletest calls TearDown before it destroys the fixture's members, so the current database
    // is replaced while m_t still exists.
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    // Imports the file through the interchange import and through the
    // intermediate-database loop (which reads the same file), each checked.
    void ImportarDosDoisModos(const QString &arquivo,
                              const std::function<void(TImportarThread &, const TAcompanhamentoGravado &)> &conferir)
    {
        {
            // Each pass has its own block, so its trace label, importer and recorded lines end
            // with it and cannot count in the other pass. An ASSERT that fails inside conferir
            // leaves only that callback, so the second pass still runs.
            SCOPED_TRACE("importação de intercâmbio");
            TImportarThread importar;
            importar.Arquivos = {arquivo};
            TAcompanhamentoGravado relator;
            importar.ImportarArquivos(relator);
            conferir(importar, relator);
        }
        {
            SCOPED_TRACE("banco intermediário");
            TImportarThread importar;
            // This loop takes one path in Arquivo, where the interchange import takes a list in
            // Arquivos. It adds to the same current database, so what the first pass imported is
            // still there.
            importar.Arquivo = arquivo;
            TAcompanhamentoGravado relator;
            importar.ImportarBanco(relator);
            conferir(importar, relator);
        }
    }

    // Null when the database could not be created.
    std::unique_ptr<TBancoTeste> m_t;
    QString m_motivo;
    // Each test has a fixture of its own, so files of the same name in different tests never meet;
    // the folder and its files go when the fixture is destroyed.
    QTemporaryDir m_pasta;
};

TEST_P(ViagemIntercambio, ThirtyTwoKindsComeBackFieldByField)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    // This one list drives the filling, the export and the checks, so a kind added to it is
    // covered with no change here.
    const QList<TTipoRegistro> tipos = TImportarThread::TiposIntercambio();
    QHash<TTipoRegistro, double> originais;
    QHash<TTipoRegistro, QStringList> tabelas;
    double id = 1000;
    for (const TTipoRegistro tipo : tipos) {
        const QStringList ts = TabelasDoTipo(*Banco(), tipo);
        ASSERT_FALSE(ts.isEmpty()) << tipo;
        tabelas[tipo] = ts;
        // The id is raised before use: the first kind gets 1001, the second 1002. All the tables
        // of one kind are filled under the same id.
        originais[tipo] = ++id;
        for (const QString &tabela : ts)
            Inserir(*Banco(), tabela, id, tipo * 7);
    }
    // The ids above were picked by hand, so the stored number is moved well past them; ids drawn
    // from it for the copies then stay clear of the originals.
    m_t->Executar(S("UPDATE Identificadores SET RegistroID = 100000"));

    const QString arquivo = m_pasta.filePath(S("Inter.db"));
    // Every kind goes into the same file, each through a new exporter, so a later export must keep
    // what the earlier ones wrote.
    for (const TTipoRegistro tipo : tipos) {
        TAcompanhamentoGravado relator;
        TExportarThread(arquivo, {originais[tipo]}, tipo, false).ExportarRegistros(relator);
        ASSERT_TRUE(relator.Linhas().contains(S("1 registro de ") + NomeTipoRegistro(tipo) + S(" exportado.")))
            << relator.Linhas().join('\n').toStdString();
    }

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    TAcompanhamentoGravado relator;
    importar.ImportarArquivos(relator);
    EXPECT_FALSE(relator.Linhas().join('\n').contains(S("ERRO"))) << relator.Linhas().join('\n').toStdString();

    for (const TTipoRegistro tipo : tipos) {
        SCOPED_TRACE(NomeTipoRegistro(tipo).toStdString());
        const TVetorPersistenteID novos = importar.Novos.Do(tipo);
        // Fatal, since first() below needs a list that is not empty; a size of two would mean the
        // record came in twice.
        ASSERT_EQ(novos.size(), 1) << NomeTipoRegistro(tipo).toStdString() << "\n"
                                   << relator.Linhas().join('\n').toStdString();
        // With equal ids the comparison below would set a row against itself and find no
        // difference.
        EXPECT_NE(novos.first(), originais[tipo]);
        QSqlQuery q(Banco()->Conexao());
        // A placeholder can stand for a value but not for a table name, so the table is put in
        // with arg() and only the id is bound.
        q.prepare(S("SELECT Importado, Temporario, Removido, ImportadoRepetido FROM %1 WHERE RegistroID = ?")
                      .arg(tabelas[tipo].first()));
        q.addBindValue(novos.first());
        ASSERT_TRUE(q.exec() && q.next()) << tipo;
        EXPECT_EQ(q.value(0).toInt(), AREA_IMPORTADO);
        EXPECT_EQ(q.value(1).toInt(), 0);
        EXPECT_EQ(q.value(2).toInt(), REMOVIDO_NAO);
        EXPECT_EQ(q.value(3).toInt(), REPETIDO_NENHUM);
        // All the kind's tables are compared, not just the first, so a loss in a secondary table
        // shows too.
        for (const QString &tabela : tabelas[tipo]) {
            const QStringList dif = Diferencas(*Banco(), tabela, originais[tipo], novos.first());
            EXPECT_TRUE(dif.isEmpty()) << NomeTipoRegistro(tipo).toStdString() << ": "
                                       << dif.join('\n').toStdString();
        }
    }
}

// A descriptive sheet with two measuring sections, exported into an
// interchange file, comes back with both sections through the interchange
// import and through the intermediate-database loop (which reads the same
// file): the sections travel with their sheet, and no line says ERRO.
TEST_P(ViagemIntercambio, ASheetsMeasuringSectionsTravelWithIt)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    TBFichaDescritiva ficha;
    ficha.Importado = AREA_PERMANENTE;
    ficha.estacaocodigo = ESTACAO;
    ficha.estacaonome = S("Ponte Velha");
    ficha.dataficha = QDateParaData(QDate(2020, 5, 4));
    // Used both to fill the sheet and to check the copies. The two rows differ in every column, so
    // swapped or repeated sections would be noticed.
    const struct {
        int distancia, fundo;
        const char *observacao;
    } secoes[] = {{50, 3, "a montante da ponte"}, {120, 1, "a jusante"}};
    for (int i = 1; i <= 2; ++i) {
        // Sections are numbered from 1 and the array from 0: i = 2 takes secoes[1], at distance
        // 120. The sheet code is left at 0 here, while the check expects the copy's own id in it.
        ficha.SetSecaoMedicaoFichaDescritivaCodigo(i, 0);
        ficha.SetSecaoMedicaoDistanciaSecaoRegua(i, secoes[i - 1].distancia);
        ficha.SetSecaoMedicaoFundo(i, secoes[i - 1].fundo);
        ficha.SetSecaoMedicaoObservacao(i, S(secoes[i - 1].observacao));
    }
    const double original = Banco()->CriarArmazenador(tregFichaDescritiva)->Salvar(ficha);

    const QString arquivo = m_pasta.filePath(S("Fichas.db"));
    TAcompanhamentoGravado exportacao;
    TExportarThread(arquivo, {original}, tregFichaDescritiva, false).ExportarRegistros(exportacao);
    ASSERT_TRUE(exportacao.Linhas().contains(S("1 registro de Fichas Descritivas exportado.")))
        << exportacao.Linhas().join('\n').toStdString();

    const auto conferir = [&](TImportarThread &importar, const TAcompanhamentoGravado &relator) {
        const QString memo = relator.Linhas().join('\n');
        EXPECT_TRUE(relator.Linhas().filter(S("ERRO")).isEmpty()) << memo.toStdString();
        EXPECT_TRUE(relator.Linhas().contains(S("1 registro de Fichas Descritivas importado."))) << memo.toStdString();
        const TVetorPersistenteID novos = importar.Novos.Do(tregFichaDescritiva);
        ASSERT_EQ(novos.size(), 1) << memo.toStdString();
        // copia holds the loaded record for as long as f refers to it; the cast relies on the
        // storer having been made for this kind.
        const auto copia = Banco()->CriarArmazenador(tregFichaDescritiva)->Carregar(novos.first());
        const auto &f = static_cast<const TBFichaDescritiva &>(*copia);
        EXPECT_EQ(f.Importado, AREA_IMPORTADO);
        // Fatal, so that the loop does not ask for sections the copy lacks.
        ASSERT_EQ(f.GetNumSecoesMedicao(), 2);
        for (int i = 1; i <= 2; ++i) {
            // The section must point to the new sheet, not to the one it was exported from.
            EXPECT_EQ(f.GetSecaoMedicaoFichaDescritivaCodigo(i), novos.first()) << i;
            EXPECT_EQ(f.GetSecaoMedicaoDistanciaSecaoRegua(i), secoes[i - 1].distancia) << i;
            EXPECT_EQ(f.GetSecaoMedicaoFundo(i), secoes[i - 1].fundo) << i;
            EXPECT_EQ(f.GetSecaoMedicaoObservacao(i), S(secoes[i - 1].observacao)) << i;
        }
    };
    ImportarDosDoisModos(arquivo, conferir);
    // The original and the two copies, two sections each, none left over.
    QSqlQuery q(Banco()->Conexao());
    // Counts the whole table, so it relies on the test database starting with no sections.
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM fichasecaomedicao")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 6);
}

// The database refuses the fifth of ten records of a file, in the middle of
// a batch: on either back end that record alone is refused, with its ERRO
// line, and the nine others are imported (through the interchange import
// and through the intermediate-database loop, which reads the same file).
TEST_P(ViagemIntercambio, ARecordTheDatabaseRefusesIsRefusedAloneAndTheRestOfTheFileImports)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    TVetorPersistenteID originais;
    auto arm = Banco()->CriarArmazenador(tregCotas);
    for (int mes = 1; mes <= 10; ++mes) {
        TBCotas c;
        c.EstacaoCodigo = ESTACAO;
        c.NivelConsistencia = NIVEL_CONSISTIDO;
        c.Data = QDateParaData(QDate(2019, mes, 1));
        // The level marks the month: 101 for January up to 110 for October, so 105 picks out May
        // alone.
        c.SetCota(1, 100 + mes);
        originais << arm->Salvar(c);
    }
    const QString arquivo = m_pasta.filePath(S("Cotas.db"));
    TAcompanhamentoGravado exportacao;
    TExportarThread(arquivo, originais, tregCotas, false).ExportarRegistros(exportacao);
    ASSERT_TRUE(exportacao.Linhas().contains(S("10 registros de Cotas exportados.")))
        << exportacao.Linhas().join('\n').toStdString();

    // Set up only after the originals are saved and exported, and limited to Importado = 1, so
    // only imported rows can be refused. It stays in place for both import passes.
    if (GetParam() == TServidorTeste::PostgreSQL) {
        // RETURN NEW is needed: a BEFORE row trigger that returns null makes PostgreSQL skip the
        // row silently. The exception also leaves the open transaction refusing further commands
        // until a rollback, at least to a savepoint, so the other rows of the batch are at stake
        // here.
        m_t->Executar(S("CREATE FUNCTION recusa_quinto() RETURNS trigger AS $$ BEGIN "
                        "IF NEW.Importado = 1 AND NEW.Cota01 = 105 THEN RAISE EXCEPTION 'quinto recusado'; END IF; "
                        "RETURN NEW; END $$ LANGUAGE plpgsql"));
        m_t->Executar(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas FOR EACH ROW EXECUTE FUNCTION recusa_quinto()"));
    } else {
        // SQLite takes the condition in WHEN and needs no function. ABORT undoes only the failing
        // statement and leaves the transaction open with its earlier rows, unlike the PostgreSQL
        // case.
        m_t->Executar(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas WHEN NEW.Importado = 1 AND NEW.Cota01 = 105 "
                        "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END"));
    }

    const auto conferir = [&](TImportarThread &importar, const TAcompanhamentoGravado &relator) {
        const QString memo = relator.Linhas().join('\n');
        const QStringList erros = relator.Linhas().filter(S("ERRO"));
        ASSERT_EQ(erros.size(), 1) << memo.toStdString();
        EXPECT_TRUE(erros.first().startsWith(S("ERRO: não foi possível gravar registro de Cotas no banco de dados: ")))
            << memo.toStdString();
        EXPECT_TRUE(erros.first().contains(S("quinto recusado"))) << memo.toStdString();
        EXPECT_TRUE(relator.Linhas().contains(S("9 registros de Cotas importados."))) << memo.toStdString();
        // The refusal must not leave a transaction open behind the import.
        EXPECT_FALSE(Banco()->EmTransacao());
        QList<int> meses;
        for (const double id : importar.Novos.Do(tregCotas)) {
            const auto r = arm->Carregar(id);
            EXPECT_EQ(r->Importado, AREA_IMPORTADO);
            meses << DataParaQDate(static_cast<const TBCotas &>(*r).Data).month();
        }
        // The comparison includes order: the new ids must follow the file's order, with only month
        // 5 absent.
        EXPECT_EQ(meses, (QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
    };
    ImportarDosDoisModos(arquivo, conferir);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
    // Nine from each pass: the second import adds its records although the first already brought
    // in the same months.
    EXPECT_EQ(q.value(0).toInt(), 18);
}

// googletest puts the returned name into each test's name, so it must be unique per server and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Servidores, ViagemIntercambio,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
