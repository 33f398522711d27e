// The descriptive sheet with its sub-rows: loading the four sub-lists, the
// copy of a sheet with its equipment remapped to the copied monitoring rows,
// stored sheets leaving their sub-rows alone, sub-rows and pictures following
// the sheet to the recycle bin and out of the database, the single sub-row
// storage, and the list texts over the schema's views.
#include "BancoCompletoTeste.h"

#include "core/Imagem.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "data/ExcecoesDados.h"
#include "data/TamanhoColunas.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Stores descriptive sheets with their monitoring, equipment, level reference and section rows,
// and follows those rows through load, copy, bin and deletion. SetUp creates a full database per
// test and the storage object for sheets; FichaArmazenada writes one sheet with eight sub-rows,
// and Catalogos fills the tables that the list views join. Tests change a sheet through the
// storage object and then check the result by loading it again or by counting rows with SQL. The
// identifiers in monitoramentos link the equipment rows to their monitoring rows.
class Fichas : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
        // The storage object is created only when there is a database; otherwise both pointers
        // stay null and the test must not go past EXIGIR_BANCO.
        if (t)
            arm = t->Banco().CriarArmazenador(tregFichaDescritiva);
    }
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }
    // Counts the rows of one sub-table that belong to a sheet, whether or not they are in the bin.
    // All the sub-tables and the pictures name their sheet in fichadescritivacodigo.
    int Linhas(const QString &tabela, double ficha)
    {
        return Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fichadescritivacodigo = ?").arg(tabela), {ficha});
    }
    // Runs a whole query text and counts the rows it returns; used for the list texts, which are
    // not COUNT queries.
    int Linhas(const QString &sql)
    {
        TDConsulta q(t->Banco());
        q.Abrir(sql);
        return q.NumRegistros();
    }

    // A stored sheet with two monitoring rows (two and one equipment), two level
    // references and one measuring section, written row by row as the sheet
    // window does.
    double FichaArmazenada()
    {
        TBFichaDescritiva f;
        f.estacaocodigo = 56110000;
        f.estacaonome = QStringLiteral("Estação");
        // The sheet goes first, because each sub-row needs its identifier.
        const double id = arm->Salvar(f);
        TDFichaMonitoramento mon(t->Banco());
        TDFichaEquipamento eq(t->Banco());
        TDFichaReferenciaNivel rn(t->Banco());
        TDfichaSecaoMedicao sec(t->Banco());
        for (int m = 1; m <= 2; ++m) {
            TBfichamonitoramento r;
            r.fichadescritivacodigo = id;
            r.tipomonitoramentocodigo = m;
            r.responsavelcodigo = 1;
            r.metodoobtencaocodigo = 1;
            r.formatransmissaocodigo = 1;
            // Gives -11.5 for the first monitoring row and -12.5 for the second, so a test can
            // tell them apart.
            r.Latitude = -10.5 - m;
            const double mid = mon.Salvar(r);
            // The list is never cleared: after a second call positions 0 and 1 still belong to the
            // first sheet, and 2 and 3 to the second.
            monitoramentos << mid;
            // Two pieces of equipment for the first monitoring row and one for the second, three
            // in all.
            for (int e = 1; e <= 3 - m; ++e) {
                TBfichaEquipamento x;
                x.fichadescritivacodigo = id;
                x.FichaMonitoramentoCodigo = mid;
                x.tipoequipamentocodigo = 1;
                x.TipoMarcaCodigo = 1;
                x.TipoModeloCodigo = 1;
                // The thousands carry the monitoring row: 1001 and 1002 belong to the first, 2001
                // to the second. The copy test relies on this to see which row each piece of
                // equipment follows.
                x.nserie = 1000 * m + e;
                eq.Salvar(x);
            }
        }
        for (int i = 1; i <= 2; ++i) {
            TBfichaReferenciaNivel r;
            r.fichadescritivacodigo = id;
            r.rn = i;
            r.Cota = 100 * i;
            r.estabilidade = i;
            r.descricao = QStringLiteral("RN %1").arg(i);
            rn.Salvar(r);
        }
        TBfichaSecaoMedicao s;
        s.fichadescritivacodigo = id;
        s.distanciasecaoregua = 50;
        s.observacao = QStringLiteral("Seção");
        sec.Salvar(s);
        return id;
    }

    // Permanent catalogue rows the list views join (code 1 of each).
    void Catalogos(int area = AREA_PERMANENTE)
    {
        // Leaves exactly one row in each of the seven catalogues, with code 1, the code that
        // FichaArmazenada writes in its links.
        for (TTipoRegistro tipo : {tregEntidade, tregTipoMonitoramento, tregMetodoObtencao, tregTipoFormaTransmissao,
                                   tregTipoEquipamento, tregTipoMarca, tregModeloEquipamento}) {
            auto a = t->Banco().CriarArmazenador(tipo);
            auto r = a->NovoRegistro();
            r->Importado = area;
            // Empties the table first, so that the UPDATE below, which has no WHERE, touches only
            // the row about to be saved.
            t->Executar(QStringLiteral("DELETE FROM ") + a->TabelaPrincipal());
            a->Salvar(*r);
            // The code is set with SQL after the save, so it is 1 whatever the storage object gave
            // the row.
            t->Executar(QStringLiteral("UPDATE %1 SET Codigo = 1, Nome = 'N', ImportadoRepetido = 0")
                            .arg(a->TabelaPrincipal()));
        }
        // The monitoring list shows the entity by its Sigla, which the loop does not fill.
        t->Executar(QStringLiteral("UPDATE Entidade SET Sigla = 'ENT'"));
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    // Declared after t, and so destroyed before it: the storage object goes before the database it
    // was created from.
    std::unique_ptr<TDRegistro> arm;
    // Identifiers of the monitoring rows in the order they were saved, counted from 0, while the
    // getters of a sheet count rows from 1.
    TVetorPersistenteID monitoramentos;
};

} // namespace

TEST_P(Fichas, ASheetWithoutSubRowsLoadsWithFourEmptyGroups)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    f.estacaocodigo = 1;
    const double id = arm->Salvar(f);
    auto l = arm->Carregar(id);
    // Carregar returns the base record type. The cast holds because arm was created for
    // tregFichaDescritiva.
    const auto &r = static_cast<const TBFichaDescritiva &>(*l);
    EXPECT_EQ(r.GetNumMonitoramentos(), 0);
    EXPECT_EQ(r.GetNumEquipamentos(), 0);
    EXPECT_EQ(r.GetNumReferenciasNivel(), 0);
    EXPECT_EQ(r.GetNumSecoesMedicao(), 0);
    EXPECT_FALSE(EhNulo(r.dataIns)) << "the insertion date is read back";
}

TEST_P(Fichas, LoadReadsTheFourSubListsAndCopyRemapsTheEquipment)
{
    EXIGIR_BANCO(t, motivo);
    const double id = FichaArmazenada();
    auto l = arm->Carregar(id);
    auto &r = static_cast<TBFichaDescritiva &>(*l);
    // These counts must be right before the getters below ask for rows by position.
    ASSERT_EQ(r.GetNumMonitoramentos(), 2);
    ASSERT_EQ(r.GetNumEquipamentos(), 3);
    ASSERT_EQ(r.GetNumReferenciasNivel(), 2);
    ASSERT_EQ(r.GetNumSecoesMedicao(), 1);
    // Row 1 of the sheet is position 0 of the list.
    EXPECT_EQ(double(r.GetMonitoramentoRegistroID(1)), monitoramentos.at(0));
    EXPECT_EQ(r.GetMonitoramentoLatitude(2), -12.5);
    // The third piece of equipment is the only one of the second monitoring row, hence position 1
    // and the serial number 2001.
    EXPECT_EQ(r.GetEquipamentoFichaMonitoramentoCodigo(3), monitoramentos.at(1));
    EXPECT_EQ(r.GetEquipamentoNSerie(3), 2001.0);
    EXPECT_EQ(r.GetReferenciaNivelCota(2), 200);
    EXPECT_EQ(r.GetReferenciaNivelEstabilidade(2), 2);
    EXPECT_EQ(r.GetReferenciaNivelDescricao(1), QStringLiteral("RN 1"));
    EXPECT_EQ(r.GetSecaoMedicaoDistanciaSecaoRegua(1), 50);
    EXPECT_EQ(r.GetSecaoMedicaoObservacao(1), QStringLiteral("Seção"));
    EXPECT_EQ(r.GetSecaoMedicaoFichaDescritivaCodigo(1), id);

    // An equipment row whose monitoring row is not in the sheet points nowhere.
    r.SetEquipamentoFichaMonitoramentoCodigo(4, 987654);
    // Writing to row 4 extends the three loaded rows by one, whose link, 987654, matches no
    // monitoring row.
    r.SetEquipamentoTipoEquipamentoCodigo(4, 1);

    // Saved as a new record: a copy with copies of every sub-row.
    r.RegistroID = 0;
    // With its identifier at 0 the sheet is inserted as a new one, and its sub-rows are written
    // along with it. The links in r still hold the old monitoring identifiers and have to be
    // replaced on the way.
    const double copia = arm->Salvar(r);
    ASSERT_NE(copia, id);
    EXPECT_EQ(Linhas(QStringLiteral("fichamonitoramento"), copia), 2);
    EXPECT_EQ(Linhas(QStringLiteral("fichaequipamento"), copia), 3) << "the orphan is not written";
    EXPECT_EQ(Linhas(QStringLiteral("fichareferencianivel"), copia), 2);
    EXPECT_EQ(Linhas(QStringLiteral("fichasecaomedicao"), copia), 1);
    // Searches the whole table, so the orphan is not found under another sheet either.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichaequipamento WHERE FichaMonitoramentoCodigo = 987654")),
              0);

    auto lc = arm->Carregar(copia);
    const auto &c = static_cast<const TBFichaDescritiva &>(*lc);
    ASSERT_EQ(c.GetNumMonitoramentos(), 2);
    ASSERT_EQ(c.GetNumEquipamentos(), 3);
    for (int m = 1; m <= 2; ++m) {
        const double novo = c.GetMonitoramentoRegistroID(m);
        // The copied monitoring rows have identifiers of their own; sharing one with the original
        // would tie the two sheets together.
        EXPECT_FALSE(monitoramentos.contains(novo));
        EXPECT_EQ(c.GetMonitoramentoTipoMonitoramentoCodigo(m), m);
        // Counts the equipment linked to this new monitoring row.
        int deste = 0;
        for (int e = 1; e <= 3; ++e)
            if (c.GetEquipamentoFichaMonitoramentoCodigo(e) == novo) {
                ++deste;
                // The integer division brings back the row number hidden in the serial number:
                // 2001 / 1000 is 2.
                EXPECT_EQ(int(c.GetEquipamentoNSerie(e)) / 1000, m) << "equipment follows its own monitoring row";
            }
        // Two for the first row and one for the second, as in the original.
        EXPECT_EQ(deste, 3 - m);
    }
    // The original keeps its rows.
    EXPECT_EQ(Linhas(QStringLiteral("fichaequipamento"), id), 3);
}

TEST_P(Fichas, ANewSheetWithoutMonitoringWritesNoEquipment)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    f.SetEquipamentoTipoEquipamentoCodigo(1, 1);
    // The link is 0 and the sheet has no monitoring row. A link of 0 must not be taken as valid,
    // so the equipment row is dropped.
    f.SetEquipamentoFichaMonitoramentoCodigo(1, 0);
    const double id = arm->Salvar(f);
    EXPECT_EQ(Linhas(QStringLiteral("fichaequipamento"), id), 0);
}

TEST_P(Fichas, SubRowColumnsLeftShortAreWrittenAsNull)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    f.SetMonitoramentoTipoMonitoramentoCodigo(2, 4);  // row 2 only; every other column empty
    // Setting this column, even to 0, together with Fundo gives the sheet its first section row.
    f.SetSecaoMedicaoFichaDescritivaCodigo(1, 0);
    f.SetSecaoMedicaoFundo(1, 3);
    const double id = arm->Salvar(f);
    auto l = arm->Carregar(id);
    const auto &r = static_cast<const TBFichaDescritiva &>(*l);
    // Row 1 was never filled, yet it counts: setting row 2 makes the list two rows long, and both
    // are stored.
    ASSERT_EQ(r.GetNumMonitoramentos(), 2);
    EXPECT_EQ(r.GetMonitoramentoTipoMonitoramentoCodigo(2), 4);
    // A column that has no value for a row comes back as null, not as 0.
    EXPECT_TRUE(EhNulo(r.GetMonitoramentoLatitude(2)));
    ASSERT_EQ(r.GetNumSecoesMedicao(), 1);
    EXPECT_EQ(r.GetSecaoMedicaoFundo(1), 3);
    EXPECT_TRUE(EhNulo(r.GetSecaoMedicaoRegimeCodigo(1)));
    // For a text, the missing value reads back as an empty string.
    EXPECT_EQ(r.GetSecaoMedicaoObservacao(1), QString());
}

TEST_P(Fichas, SavingAStoredSheetLeavesItsSubRowsAlone)
{
    EXIGIR_BANCO(t, motivo);
    const double id = FichaArmazenada();
    auto l = arm->Carregar(id);
    auto &r = static_cast<TBFichaDescritiva &>(*l);
    // One change to an existing sub-row and, on the next line, one to row 5, which the stored
    // sheet does not have. Neither may reach the database.
    r.SetMonitoramentoTipoMonitoramentoCodigo(1, 77);
    r.SetMonitoramentoTipoMonitoramentoCodigo(5, 78);
    r.estacaonome = QStringLiteral("Nome novo");
    // The sheet keeps its identifier here, so this is an update, and an update writes the sheet's
    // own columns only. Sub-rows of a stored sheet are saved through their own storage objects.
    arm->Salvar(r);
    EXPECT_EQ(Linhas(QStringLiteral("fichamonitoramento"), id), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichamonitoramento WHERE tipomonitoramentoCodigo = 77")), 0);
    // No WHERE is needed, as this is the only sheet in the database.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT estacaonome FROM fichadescritiva")).toString(),
              QStringLiteral("Nome novo"));
}

// The table is dropped with CASCADE on PostgreSQL, which refuses to drop a table that views still
// read; SQLite has no such clause and drops it regardless.
TEST_P(Fichas, AFailingSubRowRollsTheWholeNewSheetBack)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    f.estacaocodigo = 5;
    f.SetReferenciaNivelFichaDescritivaCodigo(1, 0);
    f.SetReferenciaNivelDescricao(1, QStringLiteral("RN 1"));
    // The last sub-row's table is missing: its write fails in the database,
    // after the level reference's row was written.
    t->Executar(GetParam() == TServidorTeste::SQLite ? QStringLiteral("DROP TABLE fichasecaomedicao")
                                                     : QStringLiteral("DROP TABLE fichasecaomedicao CASCADE"));
    // Gives the sheet a section row, so that Salvar has to write to the dropped table.
    f.SetSecaoMedicaoFichaDescritivaCodigo(1, 0);
    EXPECT_THROW(arm->Salvar(f), EDFalhaAcesso);
    // The record must stay at 0: with an identifier from the failed save, a second attempt would
    // be taken as the update of a sheet that does not exist.
    EXPECT_EQ(f.RegistroID, 0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichadescritiva")), 0);
    // This row had already been written when the section failed, so its absence shows that the
    // sheet and its sub-rows share one transaction.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichareferencianivel")), 0);
    // An SQLite file takes the identifiers back with the rollback; a server
    // drew the sheet's in a short transaction of its own and leaves it a gap
    // (the sub-rows' went with the rollback).
    EXPECT_EQ(Contar(QStringLiteral("SELECT RegistroID FROM Identificadores")),
              GetParam() == TServidorTeste::SQLite ? 1 : 2);
}

// A new sheet's sub-row text longer than its column holds is refused with
// the data dictionary's message before anything is written, on every server.
TEST_P(Fichas, ASubRowTextTooLongIsRefusedWithTheDictionarysMessageAndNothingIsWritten)
{
    EXIGIR_BANCO(t, motivo);
    // A sheet that must be refused: preencher puts in the text that is too long, and tabela,
    // coluna and limite say which message is expected.
    struct Caso {
        const char *nome;
        const char *tabela;
        const char *coluna;
        int limite;
        std::function<void(TBFichaDescritiva &)> preencher;
    };
    const Caso casos[] = {
        {"level reference description", "fichareferencianivel", "descricao", 200,
         [](TBFichaDescritiva &f) {
             f.SetReferenciaNivelFichaDescritivaCodigo(1, 0);
             // The limit counts characters, not bytes: 201 characters are one too many, while the
             // 200 of the same letter saved at the end are accepted although they take 400 bytes
             // in UTF-8.
             f.SetReferenciaNivelDescricao(1, QStringLiteral("ç").repeated(201));
         }},
        {"level reference stability", "fichareferencianivel", "estabilidade", 1,
         [](TBFichaDescritiva &f) {
             f.SetReferenciaNivelFichaDescritivaCodigo(1, 0);
             // The stability is a number in the record but a text of one character in the table,
             // so 12 needs two characters and does not fit.
             f.SetReferenciaNivelEstabilidade(1, 12);
         }},
        {"second row of two", "fichareferencianivel", "descricao", 200,
         [](TBFichaDescritiva &f) {
             f.SetReferenciaNivelFichaDescritivaCodigo(1, 0);
             f.SetReferenciaNivelDescricao(1, QStringLiteral("RN 1"));
             f.SetReferenciaNivelFichaDescritivaCodigo(2, 0);
             // The first row is valid and the second is not, so a check that looked at the first
             // row alone would miss it.
             f.SetReferenciaNivelDescricao(2, QStringLiteral("x").repeated(250));
         }},
    };
    // The identifier counter before any refusal, the base for the comparison at the end of the
    // loop.
    const int ids = Contar(QStringLiteral("SELECT RegistroID FROM Identificadores"));
    int recusas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Counted before the save, because on a server each refused sheet uses up one identifier.
        ++recusas;
        TBFichaDescritiva f;
        f.estacaocodigo = 5;
        // A valid monitoring row goes with each sheet; it must not be stored when another sub-row
        // is refused.
        f.SetMonitoramentoTipoMonitoramentoCodigo(1, 1);
        c.preencher(f);
        // The message is built from a sample text one character over the limit. It can equal the
        // one raised for the real text because it names the column and the limit, not the content.
        const QString esperado = MensagemTamanhoGravacao(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna),
                                                         QString(c.limite + 1, QLatin1Char('x')));
        // These two checks pin the form of the expected message, so the comparison below cannot
        // pass with two empty or unrelated texts.
        ASSERT_TRUE(esperado.startsWith(QStringLiteral("O tamanho de \""))) << esperado.toStdString();
        ASSERT_TRUE(esperado.endsWith(QStringLiteral("\" não pode exceder a %1 caracteres.").arg(c.limite)))
            << esperado.toStdString();
        try {
            arm->Salvar(f);
            // Reached only when the save did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const EDValorInvalido &e) {
            EXPECT_EQ(e.Mensagem(), esperado);
        }
        EXPECT_EQ(f.RegistroID, 0.0);
        EXPECT_FALSE(t->Banco().EmTransacao());
        for (const char *tabela : {"fichadescritiva", "fichamonitoramento", "fichareferencianivel"})
            EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))), 0) << tabela;
        // No sub-row drew an identifier: an SQLite file takes the sheet's
        // back with the rollback; a server drew it in a short transaction of
        // its own, before the rows were checked, and leaves it a gap.
        EXPECT_EQ(Contar(QStringLiteral("SELECT RegistroID FROM Identificadores")),
                  GetParam() == TServidorTeste::SQLite ? ids : ids + recusas);
    }
    // Within the limits the same sheet is stored with its rows.
    TBFichaDescritiva f;
    f.estacaocodigo = 5;
    f.SetReferenciaNivelFichaDescritivaCodigo(1, 0);
    // Exactly at the limit, and below, a stability of one digit: the largest values the two
    // columns take.
    f.SetReferenciaNivelDescricao(1, QStringLiteral("ç").repeated(200));
    f.SetReferenciaNivelEstabilidade(1, 2);
    const double id = arm->Salvar(f);
    EXPECT_EQ(Linhas(QStringLiteral("fichareferencianivel"), id), 1);
}

TEST_P(Fichas, SubRowsAndPicturesFollowTheSheetToTheBinAndAway)
{
    EXIGIR_BANCO(t, motivo);
    const double id = FichaArmazenada();
    // The second sheet is the control: whatever happens to the first must leave its rows
    // untouched.
    const double outra = FichaArmazenada();
    // FichaArmazenada writes no pictures, so each sheet gets one here.
    TDFichaImagem imagens(t->Banco());
    for (double ficha : {id, outra}) {
        TBFichaImagem img;
        img.FichaDescritivaCodigo = ficha;
        img.TipoImagemCodigo = 1;
        imagens.Salvar(img);
    }
    const QStringList tabelas{QStringLiteral("fichamonitoramento"), QStringLiteral("fichaequipamento"),
                              QStringLiteral("fichareferencianivel"), QStringLiteral("fichasecaomedicao"),
                              QStringLiteral("fichaimagem")};
    // Adds up the removed rows of one sheet over the four sub-tables and the pictures.
    auto removidas = [&](double ficha) {
        int n = 0;
        for (const QString &tab : tabelas)
            n += Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Removido = 1 AND fichadescritivacodigo = ?").arg(tab),
                        {ficha});
        return n;
    };
    arm->MarcarRemovido({id}, 1);
    // Nine rows: two monitoring, three equipment, two level references, one section and one
    // picture.
    EXPECT_EQ(removidas(id), 2 + 3 + 2 + 1 + 1);
    EXPECT_EQ(removidas(outra), 0);
    EXPECT_EQ(arm->Carregar(id)->Removido, REMOVIDO_SIM) << "a sheet loaded from the bin keeps Removido";
    // The value 2 takes the sheet out of the bin again, and its rows come back with it.
    arm->MarcarRemovido({id}, 2);
    EXPECT_EQ(removidas(id), 0);

    arm->MarcarRemovido({id}, 1);
    // Emptying the bin deletes for good what is marked, here the first sheet and its rows.
    arm->EsvaziarLixeira();
    for (const QString &tab : tabelas) {
        EXPECT_EQ(Linhas(tab, id), 0) << tab.toStdString();
        EXPECT_GT(Linhas(tab, outra), 0) << tab.toStdString();
    }

    // Deletes the second sheet directly, without passing through the bin; its rows must go the
    // same way.
    arm->Eliminar({outra});
    for (const QString &tab : tabelas)
        EXPECT_EQ(Linhas(tab, outra), 0) << tab.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichadescritiva")), 0);
}

TEST_P(Fichas, LoadingAndSavingOneSubRowKeepsItsSheetAndArea)
{
    EXIGIR_BANCO(t, motivo);
    const double id = FichaArmazenada();
    // In the bin the rows hold a Removido that differs from that of a new record, so a save that
    // fell back to the default would be noticed.
    arm->MarcarRemovido({id}, 1);
    // Pairs a storage object with the table it writes to, so one loop can treat the four kinds of
    // sub-row alike.
    struct TSub {
        std::unique_ptr<TDRegistro> arm;
        const char *tabela;
    };
    std::vector<TSub> subs;
    subs.push_back({std::make_unique<TDFichaMonitoramento>(t->Banco()), "fichamonitoramento"});
    subs.push_back({std::make_unique<TDFichaEquipamento>(t->Banco()), "fichaequipamento"});
    subs.push_back({std::make_unique<TDFichaReferenciaNivel>(t->Banco()), "fichareferencianivel"});
    subs.push_back({std::make_unique<TDfichaSecaoMedicao>(t->Banco()), "fichasecaomedicao"});
    for (auto &s : subs) {
        SCOPED_TRACE(s.tabela);
        // The lowest identifier picks one definite row of the only sheet in the database.
        const double sub = t->Valor(QStringLiteral("SELECT MIN(RegistroID) FROM ") + QLatin1String(s.tabela)).toDouble();
        auto r = s.arm->Carregar(sub);
        EXPECT_EQ(r->RegistroID, sub);
        EXPECT_EQ(r->Removido, REMOVIDO_SIM);
        s.arm->Salvar(*r);
        // All three conditions must hold for one row: the same identifier, the same sheet and
        // still in the bin. A save that inserted a new row or lost the link would count 0.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RegistroID = ? AND fichadescritivacodigo = ? "
                                        "AND Removido = 1")
                             .arg(QLatin1String(s.tabela)),
                         {sub, id}),
                  1);
    }
    // One equipment row carries both links.
    TDFichaEquipamento eq(t->Banco());
    auto e = eq.Carregar(t->Valor(QStringLiteral("SELECT MIN(RegistroID) FROM fichaequipamento")).toDouble());
    const auto &er = static_cast<const TBfichaEquipamento &>(*e);
    EXPECT_EQ(er.fichadescritivacodigo, id);
    // The lowest equipment identifier belongs to the first piece saved, which hangs on the first
    // monitoring row.
    EXPECT_EQ(er.FichaMonitoramentoCodigo, monitoramentos.at(0));
}

TEST_P(Fichas, ListTextsReadTheViewsOnEveryServer)
{
    EXIGIR_BANCO(t, motivo);
    // Without the catalogue rows the names read below would be empty.
    Catalogos();
    const double id = FichaArmazenada();
    // Type 2 has no catalogue row: the row is listed, its name empty.
    EXPECT_EQ(Linhas(TDFichaMonitoramento::TextoMonitoramentos(id)), 2);
    // Filtered by monitoring row rather than by sheet: two pieces for the first and one for the
    // second.
    EXPECT_EQ(Linhas(TDFichaEquipamento::TextoEquipamentosMonitoramento(monitoramentos.at(0))), 2);
    EXPECT_EQ(Linhas(TDFichaEquipamento::TextoEquipamentosMonitoramento(monitoramentos.at(1))), 1);
    EXPECT_EQ(Linhas(TDFichaReferenciaNivel::TextoReferencias(id)), 2);
    EXPECT_EQ(Linhas(TDfichaSecaoMedicao::TextoSecoes(id)), 1);

    TDConsulta q(t->Banco());
    q.Abrir(TDFichaEquipamento::TextoEquipamentos(id));
    ASSERT_EQ(q.NumRegistros(), 3);
    // Starts below every identifier, so the first row passes the order check.
    double anterior = 0;
    for (; !q.FimDeDados(); q.Proximo()) {
        const double m = q.LerFloat(QStringLiteral("fichamonitoramentocodigo"));
        EXPECT_GE(m, anterior) << "ordered by monitoring row";
        anterior = m;
        EXPECT_EQ(q.LerTexto(QStringLiteral("nomemarca")), QStringLiteral("N"));
    }
    q.Abrir(TDFichaMonitoramento::TextoMonitoramentos(id));
    // Both monitoring rows name entity 1, so the order in which they come does not matter here.
    EXPECT_EQ(q.LerTexto(QStringLiteral("siglaeresponsavel")), QStringLiteral("ENT"));
    q.Abrir(TDFichaReferenciaNivel::TextoReferencias(id));
    // The view gives the stability under two names, and both must carry the same value.
    EXPECT_EQ(q.LerInteiro(QStringLiteral("codigoestabilidade")), q.LerInteiro(QStringLiteral("estabilidade")));
    q.Abrir(TDfichaSecaoMedicao::TextoSecoes(id));
    EXPECT_EQ(q.LerInteiro(QStringLiteral("distanciasecaoregua")), 50);

    // Removed sub-rows stay in the lists.
    arm->MarcarRemovido({id}, 1);
    EXPECT_EQ(Linhas(TDFichaReferenciaNivel::TextoReferencias(id)), 2);
    EXPECT_EQ(Linhas(TDFichaEquipamento::TextoEquipamentos(id)), 3);
}

// A catalogue entry the user has just typed (still in Registros Novos), or
// one outside the permanent area in any other way, never hides the sheet's
// monitoring or equipment rows that use it: they are listed with that name
// empty and every other name in place.
TEST_P(Fichas, ACatalogueEntryOutsideThePermanentAreaLeavesTheRowsListed)
{
    EXIGIR_BANCO(t, motivo);
    Catalogos();
    const double id = FichaArmazenada();
    // FichaArmazenada gives the second row type 2, which has no catalogue entry. With type 1 in
    // both rows each name starts out filled, and an empty one can only come from the change of
    // area.
    t->Executar(QStringLiteral("UPDATE fichamonitoramento SET tipomonitoramentoCodigo = 1"));
    struct Caso {
        const char *tabela;
        const char *area;    // the area column set to 1 (Importado = 2: Registros Novos)
        bool equipamento;    // the catalogue names an equipment column (else a monitoring one)
        const char *coluna;  // the name column it fills
    };
    // Each of the seven catalogues is tried with Importado = 2. The remaining cases repeat some of
    // them with the other area columns, since any one of these takes an entry out of the permanent
    // area.
    const Caso casos[] = {
        {"Entidade", "Importado = 2", false, "siglaeresponsavel"},
        {"tipomonitoramento", "Importado = 2", false, "nometipomonitoramento"},
        {"MetodoObtencao", "Importado = 2", false, "nomemetodoobtencao"},
        {"TipoFormaTransmissao", "Importado = 2", false, "nometipoformatransmissao"},
        {"TipoEquipamento", "Importado = 2", true, "nomeequipamento"},
        {"TipoMarca", "Importado = 2", true, "nomemarca"},
        {"modeloequipamento", "Importado = 2", true, "nomemodelo"},
        {"TipoMarca", "Importado = 1", true, "nomemarca"},
        {"MetodoObtencao", "Temporario = 1", false, "nomemetodoobtencao"},
        {"Entidade", "Removido = 1", false, "siglaeresponsavel"},
        {"modeloequipamento", "ImportadoRepetido = 1", true, "nomemodelo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.area);
        const QString tabela = QLatin1String(c.tabela);
        // Needs no WHERE, because Catalogos left one row in each table.
        t->Executar(QStringLiteral("UPDATE %1 SET %2").arg(tabela, QLatin1String(c.area)));
        TDConsulta q(t->Banco());
        q.Abrir(c.equipamento ? TDFichaEquipamento::TextoEquipamentos(id)
                              : TDFichaMonitoramento::TextoMonitoramentos(id));
        // The number of rows must not change. An inner join on the permanent entries would drop
        // all of them, as every row uses code 1.
        EXPECT_EQ(q.NumRegistros(), c.equipamento ? 3 : 2);
        for (; !q.FimDeDados(); q.Proximo()) {
            EXPECT_TRUE(q.LerTexto(QLatin1String(c.coluna)).isEmpty());
            // Picks a second name column to show that only the changed catalogue goes blank.
            // qstrcmp gives 0 for equal texts, so nomemarca is used unless it is the column under
            // test, and then nomemodelo; the monitoring columns work the same way.
            const char *outra = c.equipamento ? (qstrcmp(c.coluna, "nomemarca") ? "nomemarca" : "nomemodelo")
                                              : (qstrcmp(c.coluna, "siglaeresponsavel") ? "siglaeresponsavel"
                                                                                       : "nometipomonitoramento");
            EXPECT_FALSE(q.LerTexto(QLatin1String(outra)).isEmpty()) << outra;
        }
        EXPECT_EQ(Linhas(TDFichaEquipamento::TextoEquipamentosMonitoramento(monitoramentos.at(0))), 2);
        // Puts the entry back in the permanent area, so that each case starts with a single
        // catalogue changed.
        t->Executar(QStringLiteral("UPDATE %1 SET Importado = 0, Temporario = 0, Removido = 0, ImportadoRepetido = 0")
                        .arg(tabela));
    }
}

TEST_P(Fichas, RepeatedSheetIsFoundByStationCode)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva p;
    p.Importado = AREA_PERMANENTE;
    p.estacaocodigo = 123;
    p.novaestacao = 1;
    p.estacaoareadrenagem = 250;
    // Many decimals, so the comparison below also shows that the stored value still counts as
    // equal after the round trip.
    p.Latitude = -3.123456789;
    arm->Salvar(p);
    // An imported copy with no identifier yet, to be compared with the permanent sheet of the same
    // station.
    TBFichaDescritiva i = p;
    i.RegistroID = 0;
    i.Importado = AREA_IMPORTADO;
    // This text differs from the stored sheet, and the result is still REPETIDO_IDENTICO.
    i.localizacao = QStringLiteral("long texts are not compared");
    EXPECT_EQ(arm->ClassificarRepetido(i), REPETIDO_IDENTICO);
    // One compared field that differs is enough to turn the result from identical into different.
    i.novaestacao = 0;
    EXPECT_EQ(arm->ClassificarRepetido(i), REPETIDO_DIFERENTE);
    // The station code decides whether there is a sheet to compare with at all: none is stored for
    // 124, so the equal fields no longer count.
    i.estacaocodigo = 124;
    EXPECT_EQ(arm->ClassificarRepetido(i), REPETIDO_NENHUM);
}

// Reals kept in integer columns (the drainage area, altitudes, distances)
// are rounded once, halves away from zero, when they are written: every back
// end stores the same whole number, and none refuses a fraction.
TEST_P(Fichas, RealsOfIntegerColumnsAreRoundedWhenWritten)
{
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    f.Importado = AREA_PERMANENTE;
    f.estacaocodigo = 56110000;
    // A half is rounded away from zero: 1234.5 becomes 1235, where rounding to the even number
    // would give 1234.
    f.estacaoareadrenagem = 1234.5;
    // For a negative value, away from zero means downwards: -12.5 becomes -13, not -12.
    f.Altitude = -12.5;
    const double id = arm->Salvar(f);
    TBfichaReferenciaNivel rn;
    rn.fichadescritivacodigo = id;
    // Less than a half, so it goes down to 10, while the 760.5 below goes up to 761.
    rn.Cota = 10.49;
    rn.altitude = 760.5;
    TDFichaReferenciaNivel(t->Banco()).Salvar(rn);
    TBfichaSecaoMedicao sec;
    sec.fichadescritivacodigo = id;
    sec.distanciasecaoregua = 2.5;
    // A null must pass through the rounding untouched and be stored as NULL, not as some whole
    // number.
    sec.distanciaPIPF = NULO_REAL;
    TDfichaSecaoMedicao(t->Banco()).Salvar(sec);

    // The columns hold whole numbers.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT estacaoareadrenagem FROM fichadescritiva")).toString(),
              QStringLiteral("1235"));
    // Compared as text, so a value kept as -12.5 or returned as -13.0 would fail.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT altitude FROM fichadescritiva")).toString(), QStringLiteral("-13"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT cota FROM fichareferencianivel")).toString(), QStringLiteral("10"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT altitude FROM fichareferencianivel")).toString(), QStringLiteral("761"));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT distanciasecaoregua FROM fichasecaomedicao")).toString(),
              QStringLiteral("3"));
    EXPECT_TRUE(t->Valor(QStringLiteral("SELECT distanciaPIPF FROM fichasecaomedicao")).isNull());

    auto lida = arm->Carregar(id);
    const auto &r = static_cast<const TBFichaDescritiva &>(*lida);
    // The loaded sheet holds the rounded values, while f was filled with the fractions.
    EXPECT_EQ(r.estacaoareadrenagem, 1235);
    EXPECT_EQ(r.Altitude, -13);
    // The same sheet imported, with or without its fractions, is the one stored.
    for (const TBFichaDescritiva *origem : {&r, static_cast<const TBFichaDescritiva *>(&f)}) {
        // Works on a copy, so that neither source is changed. The first pass brings 1235 and the
        // second 1234.5; the comparison has to round as the write does, or the second would count
        // as different.
        TBFichaDescritiva i = *origem;
        i.RegistroID = 0;
        i.Importado = AREA_IMPORTADO;
        EXPECT_EQ(arm->ClassificarRepetido(i), REPETIDO_IDENTICO) << i.estacaoareadrenagem;
    }
}

// The whole suite runs on both servers, because the rollback, the views and the identifiers behave
// differently on each.
INSTANTIATE_TEST_SUITE_P(Servidores, Fichas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
