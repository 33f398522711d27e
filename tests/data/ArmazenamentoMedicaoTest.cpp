// Storage of every measurement kind, table-driven (tests/data/CasosMedicaoTeste.cpp),
// on SQLite and on PostgreSQL through ODBC: save, load and compare; the stored
// columns; read by period in date (and hour) order; the listing view; and the
// repeated-record classification.

#include "BancoEsquemaTeste.h"
#include "CasosMedicaoTeste.h"
#include "EstacaoTeste.h"

#include "core/Conversoes.h"
#include "core/TextoLimitado.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "data/TamanhoColunas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// The parameter pairs a server with an index into CasosMedicao(), so each test body runs once per
// server and kind. A body must stay generic: whatever differs between kinds comes from caso,
// through its functions and flags.
class ArmazenamentoMedicao : public ::testing::TestWithParam<std::tuple<TServidorTeste, int>> {
protected:
    void SetUp() override
    {
        // The case is copied into the fixture before the database is made, because its Tipo
        // chooses the storage class created below.
        caso = CasosMedicao().at(std::get<1>(GetParam()));
        // Criar can return null, and then arm stays null too. That is why every test begins with
        // EXIGIR_BANCO(t, motivo) before it touches either pointer.
        t = TBancoEsquemaTeste::Criar(std::get<0>(GetParam()), motivo);
        if (t)
            arm = t->Banco().CriarArmazenador(caso.Tipo);
        DefinirUsuarioResponsavel(10, QString());
    }

    // Dereferences arm, so call it only after ASSERT_TRUE(arm). The cast is to a reference, so a
    // storage class that is not a TDMedicao ends the test with std::bad_cast instead of giving a
    // null pointer.
    TDMedicao &Med() { return dynamic_cast<TDMedicao &>(*arm); }

    // Builds the record that caso.Criar gives for v, lets ajuste change it, and saves it. The
    // change comes before the save, so it reaches the stored row. The record dies on return and
    // the caller keeps only its identifier; a test that needs the values again rebuilds them from
    // the same v.
    double Salvar(int estacao, double data, int v, const std::function<void(TBRegistro &)> &ajuste = {})
    {
        auto r = caso.Criar(estacao, data, v);
        if (ajuste)
            ajuste(*r);
        return arm->Salvar(*r);
    }

    // Describes the permanent, raw series of ESTACAO between two dates. A kind whose series needs
    // more than station, folder and level to be identified completes the description through
    // AjustarSerie, which runs last and can therefore override the common fields.
    TBSerieInfo Serie(double inicio, double fim)
    {
        TBSerieInfo s;
        s.TipoRegistro = caso.Tipo;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = ESTACAO;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = inicio;
        s.Fim = fim;
        if (caso.AjustarSerie)
            caso.AjustarSerie(s);
        return s;
    }

    TCasoMedicao caso;
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
    // Declared after t, so it is destroyed first, while the database it was created from still
    // exists.
    std::unique_ptr<TDRegistro> arm;
};

TEST_P(ArmazenamentoMedicao, SavesLoadsAndUpdatesEveryField)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm) << "no storage class registered for kind " << caso.Tipo;
    auto r = caso.Criar(ESTACAO, Mes(3, 1990), 0);
    // The expected values are taken before the save, so anything Salvar might change in the record
    // would show up as a difference further on.
    const QVariantList esperado = caso.Campos(*r);
    const double id = arm->Salvar(*r);
    EXPECT_GT(id, 0);

    auto lido = arm->Carregar(id);
    EXPECT_EQ(lido->RegistroID, id);
    EXPECT_EQ(TextoCampos(caso.Campos(*lido)), TextoCampos(esperado));

    // The stored columns hold the record's values under their own names.
    TDConsulta q(t->Banco());
    // The columns are read with plain SQL, not through Carregar. Two columns swapped in both
    // writing and reading would still load back correctly, and only this check would show it.
    q.Abrir(QStringLiteral("SELECT * FROM ") + caso.Tabela + QStringLiteral(" WHERE RegistroID = ") + FormatarFloatSQL(id));
    ASSERT_EQ(q.NumRegistros(), 1);
    // Colunas(0) gives the expected columns for the same v = 0 used in caso.Criar above; the two
    // numbers must stay equal.
    for (const auto &[coluna, valor] : caso.Colunas(0))
        EXPECT_DOUBLE_EQ(q.LerFloat(coluna), valor) << coluna.toStdString();
    // The first save stamps only the insertion date. The alteration date stays null until the
    // second save, which is checked at the end.
    EXPECT_FALSE(EhNulo(q.LerData(QStringLiteral("DataIns"))));
    EXPECT_TRUE(EhNulo(q.LerData(QStringLiteral("DataAlt"))));

    // A second save updates the same row.
    caso.MudarComparado(*lido);
    const QVariantList mudado = caso.Campos(*lido);
    // If MudarComparado changed nothing that Campos lists, the comparison after the update would
    // pass without proving that anything was written.
    ASSERT_NE(mudado, esperado);
    // lido carries the identifier it was loaded with, and a record with a nonzero RegistroID is
    // updated. The same identifier must come back.
    EXPECT_EQ(arm->Salvar(*lido), id);
    EXPECT_EQ(TextoCampos(caso.Campos(*arm->Carregar(id))), TextoCampos(mudado));
    // Counts the whole table without a condition, which relies on the test starting with it empty.
    // A second row would mean that the save inserted instead of updating.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM ") + caso.Tabela), 1);
    q.Abrir(QStringLiteral("SELECT DataAlt FROM ") + caso.Tabela);
    EXPECT_FALSE(EhNulo(q.LerData(QStringLiteral("DataAlt"))));
}

TEST_P(ArmazenamentoMedicao, LoadingAMissingIdentifierIsNotFound)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    // A try block instead of EXPECT_THROW, because the message is compared as well. Any other
    // exception type escapes the handler and fails the test.
    try {
        arm->Carregar(123456);
        FAIL() << "no exception";
    } catch (const EDRegistroNaoEncontrado &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro não encontrado no banco de dados"));
    }
}

// The kinds read by period (rating curves are read by their identification).
class ArmazenamentoMedicaoPeriodo : public ArmazenamentoMedicao {};

// The second argument of each save is the month and the third marks the row, so the rows read back
// can be recognised by their values. Rows 1, 2 and 3 belong to the series asked for. The others
// each miss it by one condition: period, station, folder, recycle bin, consistency level or a key
// of the kind itself.
TEST_P(ArmazenamentoMedicaoPeriodo, ReadsOnePeriodOfOneSeriesInDateOrder)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    // Saved out of order, with rows of other series around them.
    Salvar(ESTACAO, Mes(3, 1990), 3);
    Salvar(ESTACAO, Mes(1, 1990), 1);
    Salvar(ESTACAO, Mes(2, 1990), 2);
    Salvar(ESTACAO, Mes(4, 1991), 4);                  // after the period
    Salvar(ESTACAO, Mes(12, 1989), 5);                 // before it
    Salvar(OUTRA_ESTACAO, Mes(2, 1990), 6);            // another station
    // From here on the rows share the station and month of row 2 and differ from it in one
    // attribute each. A condition lost from the query would let exactly one of them in.
    Salvar(ESTACAO, Mes(2, 1990), 7, [](TBRegistro &r) { r.Importado = AREA_IMPORTADO; });
    Salvar(ESTACAO, Mes(2, 1990), 8, [](TBRegistro &r) { r.Removido = 1; });
    // The cast is unchecked: it holds only for records derived from TBMedicao.
    Salvar(ESTACAO, Mes(2, 1990), 9, [](TBRegistro &r) { static_cast<TBMedicao &>(r).NivelConsistencia = NIVEL_CONSISTIDO; });
    if (caso.OutraSerie)
        Salvar(ESTACAO, Mes(2, 1990), 10, caso.OutraSerie);
    // The v of each expected row, in the order it should be read.
    QList<int> variantes{1, 2, 3};
    if (caso.MesmaDataDepois) {
        // Same date, later reading: saved first, read after the earlier one.
        Salvar(ESTACAO, Mes(1, 1990), 11, caso.MesmaDataDepois);
        variantes = {1, 11, 2, 3};
    }

    // The January rows lie exactly on the start date, so the period has to include its first day.
    TListaRegistros lidos = Med().LerPeriodo(Serie(Mes(1, 1990), Mes(12, 1990)));
    // Asserted, not just expected, because the loop below indexes lidos by the positions of
    // variantes.
    ASSERT_EQ(int(lidos.size()), variantes.size());
    for (qsizetype i = 0; i < variantes.size(); ++i) {
        const int v = variantes.at(i);
        // Elsewhere v is also the month, but row 11 was saved in January with a later reading, so
        // its date cannot be derived from v.
        const double data = v == 11 ? Mes(1, 1990) : Mes(v, 1990);
        auto esperado = caso.Criar(ESTACAO, data, v);
        if (v == 11)
            caso.MesmaDataDepois(*esperado);
        EXPECT_EQ(TextoCampos(caso.Campos(*lidos.at(i))), TextoCampos(caso.Campos(*esperado))) << "position " << i;
        EXPECT_GT(lidos.at(i)->RegistroID, 0);
    }
}

// The first two rows are saved with the later date first, so the order of insertion cannot pass
// for the first and last date. The temporary row, September 1990, lies between them; in a listing
// of single points it would appear as a third date.
TEST_P(ArmazenamentoMedicaoPeriodo, ListingViewGivesTheSeriesFirstAndLastDate)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    Salvar(ESTACAO, Mes(5, 1991), 0);
    Salvar(ESTACAO, Mes(2, 1990), 1);
    Salvar(ESTACAO, Mes(9, 1990), 2, [](TBRegistro &r) { r.Temporario = 1; });  // not listed
    TDConsulta q(t->Banco());
    q.Abrir(Med().TextoSerie());
    int achados = 0;
    // These kinds list one row per measurement with a Data column instead of one row per series
    // with Inicio and Fim, so they are checked apart and the test ends here for them.
    if (caso.ListaPontos) {
        QList<double> datas;
        for (; !q.FimDeDados(); q.Proximo())
            if (q.LerInteiro(QStringLiteral("EstacaoCodigo")) == ESTACAO)
                datas << q.LerData(QStringLiteral("Data"));
        // The order in which the view returns its rows is not part of the check.
        std::sort(datas.begin(), datas.end());
        EXPECT_EQ(datas, (QList<double>{Mes(2, 1990), Mes(5, 1991)}));
        return;
    }
    for (; !q.FimDeDados(); q.Proximo()) {
        if (q.LerInteiro(QStringLiteral("EstacaoCodigo")) != ESTACAO)
            continue;
        ++achados;
        EXPECT_EQ(q.LerInteiro(QStringLiteral("Importado")), AREA_PERMANENTE);
        EXPECT_EQ(q.LerInteiro(QStringLiteral("NivelConsistencia")), NIVEL_BRUTO);
        EXPECT_EQ(q.LerData(QStringLiteral("Inicio")), Mes(2, 1990));
        EXPECT_EQ(q.LerData(QStringLiteral("Fim")), Mes(5, 1991));
    }
    // Both dates must fall in one series row. The count also catches an empty listing, for which
    // none of the expectations inside the loop would have run.
    EXPECT_EQ(achados, 1);
}

// ClassificarRepetido takes the record from memory and looks for a permanent row with the same
// key. The result depends on whether such a row exists and, for kinds with ClassificaDiferente, on
// whether the compared values agree.
TEST_P(ArmazenamentoMedicao, ClassifiesAnImportedCopyAgainstThePermanentRecords)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    Salvar(ESTACAO, Mes(6, 1995), 0);

    auto importado = caso.Criar(ESTACAO, Mes(6, 1995), 0);
    importado->Importado = AREA_IMPORTADO;
    arm->Salvar(*importado);
    EXPECT_EQ(arm->ClassificarRepetido(*importado), REPETIDO_IDENTICO);

    // The change is made in memory and not saved, so the new answer shows that the values compared
    // are those of the object passed. A kind without ClassificaDiferente reports no repetition
    // here, although the key still matches.
    caso.MudarComparado(*importado);
    EXPECT_EQ(arm->ClassificarRepetido(*importado), caso.ClassificaDiferente ? REPETIDO_DIFERENTE : REPETIDO_NENHUM);

    auto outraChave = caso.Criar(OUTRA_ESTACAO, Mes(6, 1995), 0);
    outraChave->Importado = AREA_IMPORTADO;
    EXPECT_EQ(arm->ClassificarRepetido(*outraChave), REPETIDO_NENHUM);

    // A permanent copy in the recycle bin does not count.
    t->Executar(QStringLiteral("UPDATE ") + caso.Tabela + QStringLiteral(" SET Removido = 1 WHERE Importado = 0"));
    // The imported row saved above still has this key and these values, and it is not in the
    // recycle bin. The expected answer therefore also shows that only the permanent folder is
    // searched.
    auto igual = caso.Criar(ESTACAO, Mes(6, 1995), 0);
    EXPECT_EQ(arm->ClassificarRepetido(*igual), REPETIDO_NENHUM);
}

// The valid record comes first in the list, so there is something to undo when the second one
// fails. Its identifier must go back to 0; otherwise a later save would take it for an update of a
// row that was rolled back.
TEST_P(ArmazenamentoMedicao, AFailedSaveOfManyStoresNothing)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    auto a = caso.Criar(ESTACAO, Mes(1, 2000), 0);
    auto b = caso.Criar(ESTACAO, Mes(2, 2000), 1);
    b->RegistroID = 999999;  // an update of a row that does not exist
    EXPECT_THROW(arm->SalvarVarios({a.get(), b.get()}), EDRegistroNaoEncontrado);
    EXPECT_EQ(a->RegistroID, 0);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM ") + caso.Tabela), 0);
}

// The kinds with text columns in their main row.
class ArmazenamentoMedicaoTextos : public ArmazenamentoMedicao {};

// Texts no database can hold as given: a surrogate without its pair before a
// quote (the ODBC conversion swallowed the quote), a NUL (PostgreSQL cut the
// text there), a byte-order mark (SQLite drops a leading one).
QStringList TextosInvalidosMedicao()
{
    // The surrogates are appended as QChar because C++ does not allow a lone one as a universal
    // character name in a literal.
    return {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("' OR 1=1 --"),
            QStringLiteral("x") + QChar(0xDE00) + QStringLiteral("' OR ''='"),
            QString(QChar(0xDBFF)) + QStringLiteral("'; DELETE FROM Estacao; --"),
            QStringLiteral("abc") + QChar(0xD83D),
            QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1 --"),
            QChar(0xFEFF) + QStringLiteral("Marca"),
            QStringLiteral("fim") + QChar(0xFEFF)};
}

// Valid texts that look like SQL or hold 4-byte characters.
QStringList TextosValidos()
{
    // One character made of two QChar units: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes
    // four bytes in UTF-8. Both halves are present, so unlike the lone surrogates above it is
    // valid.
    const QString emoji = QString(QChar(0xD83D)) + QChar(0xDE00);
    return {QStringLiteral("O'Brien"), QStringLiteral("'; DROP TABLE Estacao; --"), QStringLiteral("x' OR '1'='1"),
            QStringLiteral("50%"), QStringLiteral("a_b"), QStringLiteral("\\'"), QStringLiteral("\"aspas\" [x]"),
            QStringLiteral("Ação € 水"), emoji + QStringLiteral("' OR 1=1 --"),
            QStringLiteral("rio ") + QChar(0xD834) + QChar(0xDD1E) + QStringLiteral("' d'")};
}

// Every text column of every kind written through the column map refuses a
// broken text on a new record and on an update, storing nothing of it; every
// valid text, a 4-byte character at the column's limit included, reads back
// exactly.
TEST_P(ArmazenamentoMedicaoTextos, BrokenTextsAreRefusedAndValidOnesReadBackExactly)
{
    EXIGIR_BANCO(t, motivo);
    ASSERT_TRUE(arm);
    // The record that every update below is tried on. Refused updates must leave it as it is,
    // while the valid ones change it.
    const double guardado = Salvar(ESTACAO, Mes(1, 1990), 0);
    auto modelo = caso.Criar(ESTACAO, Mes(3, 1990), 0);
    // Each pair holds a column name and a pointer to the matching field of the record passed in.
    // Writing through second changes that record, and the pointer is good only while the record
    // lives. Position k means the same column for every record of the kind.
    const auto colunas = caso.Textos(*modelo);
    ASSERT_FALSE(colunas.isEmpty());
    // Gives each new record a day of its own, counted on from 1 March 1990 and not restarted
    // between columns, so no two of them share a date.
    int dia = 0;
    for (qsizetype k = 0; k < colunas.size(); ++k) {
        const QString coluna = colunas.at(k).first;
        const int limite = TamanhoColuna(caso.Tabela, coluna);
        // Read again for each column, since the valid updates of the previous column changed this
        // record. The row count is refreshed for the same reason.
        const QVariantList original = caso.Campos(*arm->Carregar(guardado));
        const int linhas = t->Contar(QStringLiteral("SELECT COUNT(*) FROM ") + caso.Tabela);
        for (const QString &s : TextosInvalidosMedicao()) {
            SCOPED_TRACE(coluna.toStdString() + " invalid " + QString::number(TextosInvalidosMedicao().indexOf(s)).toStdString());
            auto r = caso.Criar(ESTACAO, Mes(3, 1990) + dia++, 0);
            *caso.Textos(*r).at(k).second = s;
            try {
                arm->Salvar(*r);
                ADD_FAILURE() << "saved";
            } catch (const EDTextoInvalido &e) {
                EXPECT_TRUE(e.Mensagem().contains(QLatin1Char('"') + coluna + QLatin1Char('"')))
                    << e.Mensagem().toStdString();
            }
            // A refused new record keeps identifier 0, so it still counts as new if it is
            // corrected and saved again.
            EXPECT_EQ(r->RegistroID, 0);
            auto lido = arm->Carregar(guardado);
            *caso.Textos(*lido).at(k).second = s;
            // The same text on a loaded record goes through the update path, which has to refuse
            // it as well.
            EXPECT_THROW(arm->Salvar(*lido), EDTextoInvalido);
            EXPECT_EQ(TextoCampos(caso.Campos(*arm->Carregar(guardado))), TextoCampos(original));
            EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM ") + caso.Tabela), linhas);
        }
        QStringList validos = TextosValidos();
        // At the limit in characters, the last one of four bytes; a long text gets a long one.
        validos << QString(limite > 0 ? limite - 1 : 3000, QLatin1Char('a')) + QChar(0xD83D) + QChar(0xDE00);
        for (const QString &s : validos) {
            // Texts longer than a short column are cut first, so that only texts that fit are
            // tried. With a limit of 10 the last text is nine letters and one surrogate pair: 10
            // characters but 11 QChar units. A limit of 0 or less means no limit, passed to
            // CortarTexto as -1.
            const QString esperado = CortarTexto(s, limite > 0 ? limite : -1);
            SCOPED_TRACE(coluna.toStdString() + " valid " + esperado.toStdString());
            auto r = caso.Criar(ESTACAO, Mes(3, 1990) + dia++, 0);
            *caso.Textos(*r).at(k).second = esperado;
            const double id = arm->Salvar(*r);
            auto lido = arm->Carregar(id);
            // Blanks at the ends are not kept. Cutting can leave one: the text "aspas" [x], quotes
            // included, ends in a blank at a limit of 8.
            EXPECT_EQ(*caso.Textos(*lido).at(k).second, esperado.trimmed());
            // And as an update of the first record.
            auto outro = arm->Carregar(guardado);
            *caso.Textos(*outro).at(k).second = esperado;
            arm->Salvar(*outro);
            EXPECT_EQ(*caso.Textos(*arm->Carregar(guardado)).at(k).second, esperado.trimmed());
        }
    }
}

// Names a run by server and kind, such as the server's name, an underscore and the case's Nome.
// GoogleTest needs these names to be unique within a suite, so two cases may not share a Nome.
std::string NomeParametro(const ::testing::TestParamInfo<std::tuple<TServidorTeste, int>> &info)
{
    return NomeServidor(std::get<0>(info.param)) + "_" + CasosMedicao().at(std::get<1>(info.param)).Nome;
}

// Range excludes its end, so the indexes run from 0 to the last case; a case added to the table is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Tipos, ArmazenamentoMedicao,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::Range(0, int(CasosMedicao().size()))),
                         NomeParametro);
// A suite runs only the tests declared under its own name. The tests of the base fixture are
// therefore not repeated here, although the class derives from it.
INSTANTIATE_TEST_SUITE_P(Tipos, ArmazenamentoMedicaoPeriodo,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::ValuesIn(CasosMedicaoPorPeriodo())),
                         NomeParametro);

// Limited to kinds with text columns, because the test asserts that caso.Textos is not empty.
INSTANTIATE_TEST_SUITE_P(Tipos, ArmazenamentoMedicaoTextos,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::ValuesIn(CasosMedicaoComTextos())),
                         NomeParametro);

} // namespace
