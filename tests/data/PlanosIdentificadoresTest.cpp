// The operations on lists of identifiers (recycle bin, restore, the listed
// bin emptied, the fingerprints of a list) reach the rows by the key index on
// an SQLite file whose statistics were never gathered: an index that begins
// with the bin flag would read the whole table once per 75 rows.

#include "BancoEsquemaTeste.h"

#include "common/PlanoConsultaTeste.h"
#include "core/Acompanhamento.h"
#include "common/UsuarioTeste.h"
#include "common/VerificacaoSQLTeste.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "data/DArmazenador.h"
#include "data/ExcecoesDados.h"
#include "data/DSeriesDiarias.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class PlanosIdentificadores : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        ASSERT_TRUE(t) << motivo.toStdString();
    }

    // n stage months of one station, identifiers 5000.., out of the bin.
    TVetorPersistenteID Inserir(int n)
    {
        QSqlDatabase db = t->Banco().Conexao();
        EXPECT_TRUE(db.transaction());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) "
                                 "VALUES (?, 1, 0, 0, 0, 58000001, 1, ?, 1)"));
        TVetorPersistenteID ids;
        for (int i = 0; i < n; ++i) {
            q.addBindValue(5000.0 + i);
            q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(1900 + i / 12).arg(i % 12 + 1, 2, 10,
                                                                                     QLatin1Char('0')));
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ids << 5000.0 + i;
        }
        EXPECT_TRUE(db.commit());
        return ids;
    }

    // n new stage months of ESTACOES stations, month after month from primeiroAno.
    static constexpr int ESTACOES = 20;
    static std::vector<std::unique_ptr<TBCotas>> Meses(int n, int primeiroAno)
    {
        std::vector<std::unique_ptr<TBCotas>> r;
        for (int i = 0; i < n; ++i) {
            auto m = std::make_unique<TBCotas>();
            m->Importado = AREA_PERMANENTE;
            m->EstacaoCodigo = 58000000 + i % ESTACOES;
            m->NivelConsistencia = NIVEL_BRUTO;
            m->MediaDiaria = 1;
            m->Data = CodificarData(1, (i / ESTACOES) % 12 + 1, primeiroAno + i / ESTACOES / 12);
            m->SetCota(1, 100 + i % 50);
            r.push_back(std::move(m));
        }
        return r;
    }

    void Salvar(const QList<TBRegistro *> &lista) { TDCotas(t->Banco()).SalvarVarios(lista); }
    void Salvar(std::vector<std::unique_ptr<TBCotas>> &r)
    {
        QList<TBRegistro *> lista;
        for (auto &m : r)
            lista << m.get();
        Salvar(lista);
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

TEST_F(PlanosIdentificadores, BinRestoreAndListedBinReachTheRowsByTheirKey)
{
    // More than one chunk of identifiers.
    const TVetorPersistenteID ids = Inserir(TAMANHO_LOTE_IDENTIFICADORES + 10);
    TDCotas arm(t->Banco());
    QList<TComandoVerificado> comandos;
    {
        TComandosVerificadosGravados gravados;
        const TVersoesRegistros versoes = arm.Versoes(ids);
        arm.MarcarRemovido(ids, 1, true, versoes);
        arm.MarcarRemovido(ids.mid(0, 5), 2, true);
        arm.EsvaziarLixeira(ids);
        comandos = gravados.Comandos();
    }
    // What the statements did, beside how they were planned.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 5);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 0")), 5);
    // Fingerprints, bin, restore, emptying: each of them more than once.
    EXPECT_GE(ExigirPlanosPelaChave(t->Banco().Conexao(), comandos, QStringLiteral("Cotas")), 8);
}

// A bin of many rows copies its pages from the WAL back into the file on a
// thread of its own, after the command: the command returns with every row
// in the bin and the connection's automatic checkpoint as it was; the
// restore right after it (which waits for that copy) finds each row there,
// and the file closed and opened again holds what the last command left.
TEST_F(PlanosIdentificadores, ABigBinAndItsRestoreLeaveTheRowsAndTheCheckpointAsTheyWere)
{
    const TVetorPersistenteID ids = Inserir(1500);
    TDCotas arm(t->Banco());
    const auto automatico = [this] {
        QSqlQuery q(t->Banco().Conexao());
        return q.exec(QStringLiteral("PRAGMA wal_autocheckpoint")) && q.next() ? q.value(0).toInt() : -1;
    };
    const int antes = automatico();
    ASSERT_GT(antes, 0);
    arm.MarcarRemovido(ids, 1, true, arm.Versoes(ids));
    EXPECT_EQ(automatico(), antes);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 1500);
    // Restored at once, a part binned again.
    arm.MarcarRemovido(ids, 2, true, arm.Versoes(ids));
    arm.MarcarRemovido(ids.mid(0, 1200), 1, true, arm.Versoes(ids.mid(0, 1200)));
    EXPECT_EQ(automatico(), antes);
    t->Banco().Desconectar();
    t->Banco().Conectar();
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 1200);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 0")), 300);
}

// A big checked bin takes the rows in the order of their identifiers,
// whatever order (and repeats) the list gave them in: every row once, all or
// nothing, and the connection's page cache, sized up for the command, is as
// it was afterwards.
TEST_F(PlanosIdentificadores, ABigBinOfRowsGivenOutOfOrderBinsEachOnceOrNoneAndPutsTheCacheBack)
{
    const TVetorPersistenteID ids = Inserir(1500);
    TVetorPersistenteID desordem;
    for (qsizetype i = ids.size() - 1; i >= 0; i -= 2)
        desordem << ids.at(i);
    for (qsizetype i = 0; i < ids.size(); i += 2)
        desordem << ids.at(i);
    desordem << ids.at(7) << ids.at(1400);  // twice in the list
    TDCotas arm(t->Banco());
    const auto cache = [this] {
        QSqlQuery q(t->Banco().Conexao());
        return q.exec(QStringLiteral("PRAGMA main.cache_size")) && q.next() ? q.value(0).toInt() : 0;
    };
    const int antes = cache();
    ASSERT_NE(antes, 0);

    // Changed by someone else after the list read it, among the last of its lots: nothing binned.
    const TVersoesRegistros versoes = arm.Versoes(desordem);
    {
        QSqlQuery q(t->Banco().Conexao());
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE Cotas SET Media = ? WHERE RegistroID = ?")));
        q.addBindValue(3.0);
        q.addBindValue(6490.0);
        ASSERT_TRUE(q.exec());
        ASSERT_EQ(q.numRowsAffected(), 1);
    }
    EXPECT_THROW(arm.MarcarRemovido(desordem, 1, true, versoes), EDRegistroAlterado);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 0);
    EXPECT_EQ(cache(), antes);

    arm.MarcarRemovido(desordem, 1, true, arm.Versoes(desordem));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 1500);
    EXPECT_EQ(cache(), antes);
}

// The merge reads the chosen stage months 75 at a time; one of them that
// the command itself overwrote before its turn (a permanent record chosen
// beside the imported one that replaces it) is merged with what it holds by
// then, not with what was read ahead.
TEST_F(PlanosIdentificadores, MergeTakesARecordItOverwroteAsItIsThen)
{
    QSqlDatabase db = t->Banco().Conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                         "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, "
                                         "Media) VALUES (?, ?, 0, 0, 0, 58000001, 1, '2001-03-01 00:00:00', 1, ?)")));
    for (const QVariantList &linha : {QVariantList{7001.0, AREA_IMPORTADO, 5.0}, QVariantList{7002.0, AREA_PERMANENTE, 1.0}}) {
        for (const QVariant &v : linha)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Identificadores SET RegistroID = 8000")));
    TDCotas arm(t->Banco());
    arm.IncorporarImportados({7001, 7002}, 2);
    // 7001 replaced 7002; 7002, with no other permanent copy, was then copied
    // as a new permanent record with the values it held by then.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND Media = 5")), 2);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Media = 1")), 0);
}

// A command that changed many rows gathers the planner's statistics after
// it; one that changed a few leaves them as they were.
TEST_F(PlanosIdentificadores, ACommandOnManyRowsGathersTheStatistics)
{
    const TVetorPersistenteID ids = Inserir(LINHAS_ATUALIZAR_ESTATISTICAS + 10);
    TDCotas arm(t->Banco());
    const QString estatisticas = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'");
    TAcompanhamento acompanhamento;
    EXPECT_EQ(arm.ExcluirConsulta(ids.mid(0, 10), true, acompanhamento), 10);
    EXPECT_EQ(t->Contar(estatisticas), 0);
    EXPECT_EQ(arm.ExcluirConsulta(ids.mid(10), true, acompanhamento), LINHAS_ATUALIZAR_ESTATISTICAS);
    ASSERT_EQ(t->Contar(estatisticas), 1);
    EXPECT_GT(t->Contar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'Cotas'")), 0);
}

// A save of many new months gathers the planner's statistics: without them
// the record lists' index (area, kind of mean, date) would look as selective
// as the series index and take the read of one station's period, reading
// the whole area's dates instead.
TEST_F(PlanosIdentificadores, ABigSaveGathersTheStatisticsAndAStationsPeriodKeepsTheSeriesIndex)
{
    TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    const auto meses = [](int n, int primeiroAno) { return Meses(n, primeiroAno); };
    const auto salvar = [&](std::vector<std::unique_ptr<TBCotas>> &r) { Salvar(r); };
    const QString estatisticas = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'");
    auto poucos = meses(10, 1800);
    salvar(poucos);
    EXPECT_EQ(t->Contar(estatisticas), 0);
    // A table the save does not write keeps the statistics it had (none).
    {
        QSqlQuery q(t->Banco().Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO Chuvas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
            "NivelConsistencia, Data) VALUES (90000, 0, 0, 0, 0, 58000001, 1, '1900-01-01 00:00:00')")))
            << q.lastError().text().toStdString();
    }
    auto muitos = meses(LINHAS_ATUALIZAR_ESTATISTICAS, 1900);
    salvar(muitos);
    ASSERT_EQ(t->Contar(estatisticas), 1);
    EXPECT_GT(t->Contar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'Cotas'")), 0);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl <> 'Cotas'")), 0);

    TBSerieInfo serie;
    serie.TipoRegistro = tregCotas;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = 58000003;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;
    serie.Inicio = CodificarData(1, 1, 1900);
    serie.Fim = CodificarData(31, 12, 1999);
    QList<TComandoVerificado> comandos;
    {
        TComandosVerificadosGravados gravados;
        EXPECT_EQ(TDCotas(t->Banco()).LerPeriodo(serie).size(), LINHAS_ATUALIZAR_ESTATISTICAS / ESTACOES);
        comandos = gravados.Comandos();
    }
    int lidos = 0;
    for (const TComandoVerificado &c : comandos) {
        if (c.DoTeste || !c.Sql.contains(QLatin1String("FROM Cotas")))
            continue;
        ++lidos;
        const QStringList plano = PlanoSQLite(t->Banco().Conexao(), c.Sql);
        EXPECT_TRUE(plano.join(' ').contains(QLatin1String("IDX_Cotas_Series"))) << plano.join(" | ").toStdString();
    }
    EXPECT_EQ(lidos, 1);
}

// A save of new records only adds rows: a table whose statistics count many
// more rows than it adds keeps them (an ANALYZE would also make every kept
// statement prepare again), while a big save that writes stored records
// again gathers them as any big command does.
TEST_F(PlanosIdentificadores, ABigSaveOfNewRecordsKeepsStatisticsThatStillHold)
{
    TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    const QString linhasAnalisadas = QStringLiteral(
        "SELECT CAST(substr(stat, 1, instr(stat, ' ') - 1) AS INTEGER) FROM sqlite_stat1 "
        "WHERE tbl = 'Cotas' AND idx = 'IDX_Cotas_Series'");
    // An empty table without statistics gets them.
    auto primeiros = Meses(LINHAS_ATUALIZAR_ESTATISTICAS, 1800);
    Salvar(primeiros);
    ASSERT_EQ(t->Contar(linhasAnalisadas), LINHAS_ATUALIZAR_ESTATISTICAS);
    // Statistics of a table of a million rows: ten thousand more do not put them out of date.
    {
        QSqlQuery q(t->Banco().Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE sqlite_stat1 SET stat = '1000000' || substr(stat, instr(stat, ' ')) "
                                          "WHERE tbl = 'Cotas'")))
            << q.lastError().text().toStdString();
    }
    auto novos = Meses(LINHAS_ATUALIZAR_ESTATISTICAS, 2000);
    Salvar(novos);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 2 * LINHAS_ATUALIZAR_ESTATISTICAS);
    EXPECT_EQ(t->Contar(linhasAnalisadas), 1000000);
    // The same records written again, with one new: analysed, whatever the statistics said.
    auto outro = Meses(1, 2100);
    QList<TBRegistro *> lista;
    for (auto &m : novos) {
        m->SetCota(2, 7);
        lista << m.get();
    }
    lista << outro.front().get();
    Salvar(lista);
    EXPECT_EQ(t->Contar(linhasAnalisadas), 2 * LINHAS_ATUALIZAR_ESTATISTICAS + 1);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Cota02 = 7")), LINHAS_ATUALIZAR_ESTATISTICAS);
}

}  // namespace
