// The import loop of an intermediate database on the driver's way (the batch
// copy of the SQLite driver: one INSERT ... SELECT per batch from the file
// attached read-only, the rows it does not take copied row by row on
// prepared statements) against the record procedure alone (the same
// connection with native execution off, as on the servers), on the same
// intermediate database: every column of every row of the four kinds the
// agency import produces, the identifiers drawn, the memo lines and counts,
// the identifiers handed to the recomputations; with options, with values the
// converter would never write (which the copy must read exactly as a load
// does), with a record the database refuses in the middle of a batch, and
// with Stop.
#include "ExportacaoTeste.h"

#include "interchange/logic/ImportarThread.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosHorarios.h"
#include "data/DComandoSQL.h"
#include "data/sqlite/DCopiaEmConjunto.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/direto/SQLiteDireto.h"
#include "common/VerificacaoSQLTeste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include "common/TextoTeste.h"

namespace {

struct TTabelaTipo {
    TTipoRegistro Tipo;
    const char *Tabela;
};
const TTabelaTipo TABELAS[] = {
    {tregCotas, "Cotas"}, {tregChuvas, "Chuvas"}, {tregChuvas2, "Chuvas2"}, {tregCotas24, "Cotas24"}};

// One run's outcome.
struct TResultadoCopia {
    QStringList Linhas;
    QMap<QString, QStringList> Colunas;   // rows by table, all but RegistroID, in store order
    QMap<QString, TVetorPersistenteID> Ids;
    int Feitos = 0;
    TContagemCopia Copiados;  // by the driver's batch copy
    int EmBlocos = 0;
    double Contador = 0;
};

class ImportacaoCopiaNativa : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        m_intermediario = Pasta(S("pelvorin.db"));
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
        TDBanco banco;
        banco.FonteDados = m_intermediario;
        banco.TipoBanco = tbdArquivoAccess;
        banco.ArquivoDoUsuario = true;
        banco.Conectar();
        auto cotas = banco.CriarArmazenador(tregCotas);
        for (int mes = 1; mes <= 12; ++mes) {
            TBCotas c;
            c.EstacaoCodigo = 100 + mes % 3;
            c.NivelConsistencia = mes % 2 ? NIVEL_BRUTO : NIVEL_CONSISTIDO;
            c.Data = QDateParaData(QDate(2019, mes, 1));
            c.Hora = ConverterHora(S("07:00:00"));
            c.MediaDiaria = mes % 4 == 0 ? 0 : 1;
            for (int dia = 1; dia <= 28; dia += 1 + mes % 3) {
                c.SetCota(dia, 100 + mes + dia / 10.0);
                c.SetCotaStatus(dia, dia % 4);
            }
            c.Maxima = 150.5;
            c.MaximaStatus = 1;
            cotas->Salvar(c);
        }
        auto chuvas = banco.CriarArmazenador(tregChuvas);
        for (int mes = 1; mes <= 5; ++mes) {
            TBChuvas c;
            c.EstacaoCodigo = 200;
            c.NivelConsistencia = NIVEL_BRUTO;
            c.Data = QDateParaData(QDate(2018, mes, 1));
            for (int dia = 1; dia <= 30; dia += mes)
                c.SetChuva(dia, dia * 0.7);
            c.Total = 33.3;
            chuvas->Salvar(c);
        }
        auto chuvas2 = banco.CriarArmazenador(tregChuvas2);
        for (int mes = 1; mes <= 3; ++mes) {
            TBChuvas2 c;
            c.EstacaoCodigo = 300;
            c.NivelConsistencia = NIVEL_BRUTO;
            c.Data = QDateParaData(QDate(2000, mes, 1));
            c.Hora1 = ConverterHora(S("07:00:00"));
            c.Hora2 = ConverterHora(S("17:00:00"));
            for (int dia = 1; dia <= 20; ++dia) {
                c.SetChuva(1, dia, dia * 1.1);
                c.SetChuva(2, dia, mes == 2 && dia == 5 ? NULO_REAL : dia * 2.2);
                c.SetChuvaStatus(2, dia, dia % 3);
            }
            chuvas2->Salvar(c);
        }
        auto cotas24 = banco.CriarArmazenador(tregCotas24);
        for (int dia = 1; dia <= 4; ++dia) {
            TBCotas24 c;
            c.EstacaoCodigo = 400;
            c.NivelConsistencia = NIVEL_BRUTO;
            c.Data = QDateParaData(QDate(2002, 3, dia));
            for (int hora = 0; hora < 20; ++hora)
                c.SetCota(hora, 300 + hora + dia);
            c.Maxima = 330;
            cotas24->Salvar(c);
        }
        // Values no converter writes, as another program might have left
        // them: an integer in a real column, more digits than the column's
        // single precision keeps, a real in an integer column, a date with a
        // time, blanks around no text... A copy reads them as a load does.
        QSqlQuery q(banco.Conexao());
        ASSERT_TRUE(q.exec(S("UPDATE Cotas SET Cota02 = 150, Cota03 = 101.123456789, Cota04Status = 2.0, "
                             "Data = '2019-03-01 13:45:00' WHERE Data LIKE '2019-03-01%'")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(S("UPDATE Chuvas SET Chuva01 = '12.5', Chuva02 = 1e40 WHERE Data LIKE '2018-02-01%'")))
            << q.lastError().text().toStdString();
        banco.Desconectar();

        // A permanent copy of two stage months in the current database: one
        // identical, one with the same key and another value.
        auto arm = Banco()->CriarArmazenador(tregCotas);
        for (int mes : {2, 5}) {
            TBCotas c;
            c.Importado = AREA_PERMANENTE;
            c.EstacaoCodigo = 100 + mes % 3;
            c.NivelConsistencia = mes % 2 ? NIVEL_BRUTO : NIVEL_CONSISTIDO;
            c.Data = QDateParaData(QDate(2019, mes, 1));
            c.Hora = ConverterHora(S("07:00:00"));
            c.MediaDiaria = mes % 4 == 0 ? 0 : 1;
            for (int dia = 1; dia <= 28; dia += 1 + mes % 3) {
                c.SetCota(dia, 100 + mes + dia / 10.0 + (mes == 5 ? 1 : 0));
                c.SetCotaStatus(dia, dia % 4);
            }
            c.Maxima = 150.5;
            c.MaximaStatus = 1;
            arm->Salvar(c);
        }
    }

    double Contador()
    {
        QSqlQuery q(Banco()->Conexao());
        if (!q.exec(S("SELECT RegistroID FROM Identificadores")) || !q.next()) {
            ADD_FAILURE() << "sem o contador";
            return -1;
        }
        return q.value(0).toDouble();
    }

    // Every column of the row but the identifier, each with its stored type.
    QString Linha(const QString &tabela, double id)
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(S("SELECT * FROM ") + tabela + S(" WHERE RegistroID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << "sem a linha " << id << " de " << tabela.toStdString();
            return {};
        }
        QStringList campos;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i).compare(S("RegistroID"), Qt::CaseInsensitive) != 0)
                campos << r.fieldName(i) + S("=") + QString::fromLatin1(q.value(i).typeName()) + S(":")
                        + q.value(i).toString();
        return campos.join(S(";"));
    }

    // The record procedure alone (native execution off on the current
    // database, and so on the intermediate file it opens), or the way of the
    // SQLite driver.
    enum TModo { PorRegistro, Driver };
    TResultadoCopia Importar(TModo modo, int lote, const std::function<void(TImportarThread &)> &opcoes = {},
                        const std::function<bool(int)> &parar = {})
    {
        TImportarThread importar;
        importar.Arquivo = m_intermediario;
        importar.Opcoes.RegistrosPorLote = lote;
        if (opcoes)
            opcoes(importar);
        TResultadoCopia r;
        TAcompanhamentoGravado relator;
        QObject::connect(&relator, &TAcompanhamento::Progresso, [&](int feitos, int) {
            if (parar && parar(feitos))
                relator.PedirParada();
        });
        Banco()->DefinirExecucaoNativa(modo == Driver);
        importar.ImportarBanco(relator);
        r.Linhas = relator.Linhas();
        Banco()->DefinirExecucaoNativa(true);
        EXPECT_FALSE(Banco()->EmTransacao());
        // The WAL copying thread, when there was one, has given the
        // connection its automatic checkpoint back.
        EXPECT_EQ(TSQLiteDireto::DaConexao(*Banco()).Inteiro("PRAGMA wal_autocheckpoint"), 1000);
        r.Feitos = importar.Feitos;
        r.Copiados = importar.Copiados;
        r.EmBlocos = importar.CarregadosEmBlocos;
        r.Contador = Contador();
        for (const TTabelaTipo &t : TABELAS) {
            const QString tabela = QString::fromLatin1(t.Tabela);
            r.Ids[tabela] = importar.Novos.Do(t.Tipo);
            for (const double id : r.Ids[tabela]) {
                r.Colunas[tabela] << Linha(tabela, id);
                EXPECT_LE(id, r.Contador) << "identificador acima do contador";
            }
        }
        return r;
    }

    // The memo lines, but the driver's own words after a trigger's refusal
    // (QtSql's and SQLite's differ).
    static QStringList Memo(QStringList linhas)
    {
        static const QRegularExpression detalhe(S("(recusado).*$"));
        return linhas.replaceInStrings(detalhe, S("\\1"));
    }

    // The second run stores what the first stored, its identifiers drawn
    // after the first's in the same order (the counter moved once per record).
    void Comparar(const TResultadoCopia &generico, const TResultadoCopia &nativo)
    {
        EXPECT_EQ(Memo(nativo.Linhas), Memo(generico.Linhas)) << nativo.Linhas.join('\n').toStdString();
        EXPECT_EQ(nativo.Feitos, generico.Feitos);
        const double passo = nativo.Contador - generico.Contador;
        for (const TTabelaTipo &t : TABELAS) {
            const QString tabela = QString::fromLatin1(t.Tabela);
            EXPECT_EQ(nativo.Colunas.value(tabela), generico.Colunas.value(tabela)) << t.Tabela;
            const TVetorPersistenteID a = generico.Ids.value(tabela), b = nativo.Ids.value(tabela);
            ASSERT_EQ(a.size(), b.size()) << t.Tabela;
            for (qsizetype i = 0; i < a.size(); ++i)
                EXPECT_EQ(b.at(i) - a.at(i), passo) << t.Tabela << " registro " << i;
        }
        // The record procedure alone copies nothing, and reads its records
        // ahead in blocks; the driver's way reads none so.
        EXPECT_EQ(generico.Copiados.Total(), 0);
        EXPECT_GE(generico.EmBlocos, generico.Feitos);
        EXPECT_EQ(nativo.EmBlocos, 0);
    }

    // The records of the four kinds in the intermediate file, and those the
    // database refuses (a rainfall month with a value beyond the single range).
    static constexpr int TOTAL_ORIGEM = 12 + 5 + 3 + 4;

    QString m_intermediario;
};

struct TCaso {
    const char *Nome;
    int Lote;
    bool Bruto;
    bool Repetido;
};

class ImportacaoCopiaNativaCasos : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<TCaso> {};

// The stage month of March (a value beyond single precision and a date with
// a time) and the rainfall month of February (a value beyond the single
// range, refused by the write) do not pass the batch statement's check and go
// row by row in their place (February then through the record procedure,
// which tells the refusal); the two-reading rainfall, written by an INSERT and
// an UPDATE, goes row by row; with Repetido (each record classified) so do
// the two stage months with a permanent copy, classified one by one.
TEST_P(ImportacaoCopiaNativaCasos, StoresWhatTheRecordProcedureStores)
{
    const TCaso caso = GetParam();
    const auto opcoes = [&](TImportarThread &i) {
        i.Bruto = caso.Bruto;
        i.Repetido = caso.Repetido;
    };
    // The record procedure with each commit copying the WAL itself; the
    // driver's way with the copying thread.
    const TResultadoCopia generico = Importar(PorRegistro, caso.Lote, [&](TImportarThread &i) {
        opcoes(i);
        i.Opcoes.Paralelo.Checkpoint = false;
    });
    const TResultadoCopia nativo = Importar(Driver, caso.Lote, opcoes);
    // 12 + 5 + 3 + 4 records, one of the rainfall months refused by both.
    EXPECT_EQ(generico.Linhas.filter(S("ERRO: não foi possível gravar registro de Chuvas")).size(), 1)
        << generico.Linhas.join('\n').toStdString();
    int total = 0;
    for (const auto &ids : generico.Ids)
        total += int(ids.size());
    EXPECT_EQ(total, TOTAL_ORIGEM - 1);
    Comparar(generico, nativo);
    // Every record read ahead, the refused one included.
    EXPECT_EQ(generico.EmBlocos, TOTAL_ORIGEM);
    EXPECT_EQ(nativo.Copiados.Total(), total);
    if (caso.Repetido) {
        EXPECT_EQ(nativo.Copiados.PorComando, 11 - 2 + 4 + 4);
        EXPECT_EQ(nativo.Copiados.PorLinha, 1 + 3 + 2);
    } else {
        EXPECT_EQ(nativo.Copiados.PorComando, 11 + 4 + 4);
        EXPECT_EQ(nativo.Copiados.PorLinha, 1 + 3);
    }
    // The repeated-record marks of the stage months: the identical permanent
    // month (February) and the one with another value (May) told apart.
    QMap<QString, int> marcas;
    static const QRegularExpression marca(S("ImportadoRepetido=[^:]*:(\\d)"));
    for (const QString &linha : generico.Colunas.value(S("Cotas")))
        ++marcas[marca.match(linha).captured(1)];
    if (caso.Repetido)
        EXPECT_EQ(marcas, (QMap<QString, int>{{S("0"), 10}, {S("1"), 1}, {S("2"), 1}}));
    else
        EXPECT_EQ(marcas, (QMap<QString, int>{{S("0"), 12}}));
}

INSTANTIATE_TEST_SUITE_P(Opcoes, ImportacaoCopiaNativaCasos,
                         ::testing::Values(TCaso{"porRegistro", 1, false, false}, TCaso{"lotes2", 2, false, false},
                                           TCaso{"lotes3", 3, false, false}, TCaso{"lotes5", 5, false, false},
                                           TCaso{"lote500", 500, false, false}, TCaso{"bruto", 500, true, false},
                                           TCaso{"repetido", 500, false, true}, TCaso{"ambos", 2, true, true}),
                         [](const ::testing::TestParamInfo<TCaso> &i) { return std::string(i.param.Nome); });

// Classified records: those no permanent record shares the keys with go by
// the batch statement, the others row by row, and each gets the class the
// record procedure gives it. Permanent hourly stage days beside the file's
// (station 400, 1 to 4 March 2002, raw): the 1st identical, the 2nd with the
// same keys and another value, the 3rd of the same station and date at
// another level (no copy: its keys differ); the 4th has none.
TEST_F(ImportacaoCopiaNativa, ClassifiedRecordsWithoutAPermanentCopyGoByTheBatchStatement)
{
    auto arm = Banco()->CriarArmazenador(tregCotas24);
    for (int dia = 1; dia <= 3; ++dia) {
        TBCotas24 c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = 400;
        c.NivelConsistencia = dia == 3 ? NIVEL_CONSISTIDO : NIVEL_BRUTO;
        c.Data = QDateParaData(QDate(2002, 3, dia));
        for (int hora = 0; hora < 20; ++hora)
            c.SetCota(hora, 300 + hora + dia + (dia == 2 ? 1 : 0));
        c.Maxima = 330;
        arm->Salvar(c);
    }
    const auto repetido = [](TImportarThread &i) { i.Repetido = true; };
    for (const int lote : {1, 500}) {
        SCOPED_TRACE(lote);
        const TResultadoCopia generico = Importar(PorRegistro, lote, repetido);
        const TResultadoCopia nativo = Importar(Driver, lote, repetido);
        Comparar(generico, nativo);
        QMap<QString, int> marcas;
        static const QRegularExpression marca(S("ImportadoRepetido=[^:]*:(\\d)"));
        for (const QString &linha : nativo.Colunas.value(S("Cotas24")))
            ++marcas[marca.match(linha).captured(1)];
        EXPECT_EQ(marcas, (QMap<QString, int>{{S("0"), 2}, {S("1"), 1}, {S("2"), 1}}));
        // Stage months: two with a permanent copy, March off the check;
        // rainfall: February refused; two-reading rainfall: always by rows;
        // hourly stage: the 1st and 2nd days.
        EXPECT_EQ(nativo.Copiados.PorComando, 9 + 4 + 2);
        EXPECT_EQ(nativo.Copiados.PorLinha, 3 + 3 + 2);
    }
}

// The check listed by a thread of its own or run by the batch statement on
// every row: the same rows stored.
TEST_F(ImportacaoCopiaNativa, TheCheckOnItsOwnThreadOrInTheStatementStoresTheSame)
{
    const TResultadoCopia comThread = Importar(Driver, 2);
    const TResultadoCopia semThread = Importar(Driver, 2, [](TImportarThread &i) { i.Opcoes.Paralelo.Verificacao = false; });
    Comparar(Importar(PorRegistro, 2), comThread);
    EXPECT_EQ(semThread.Copiados.LotesSemVerificacao, 0);
    EXPECT_EQ(semThread.Copiados.PorComando, comThread.Copiados.PorComando);
    EXPECT_EQ(semThread.Linhas, comThread.Linhas);
    EXPECT_EQ(semThread.Colunas, comThread.Colunas);
}

// The database refuses the fifth stage month in the middle of a batch: the
// batch statement that held it fails and is undone to its savepoint, its rows
// go row by row, the refused one (whose one INSERT SQLite undoes as a whole)
// through the record procedure, which tells the refusal once; the others are
// stored with the same identifiers drawn as by the record procedure alone.
class ImportacaoCopiaNativaRecusa : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoCopiaNativaRecusa, ARecordRefusedInTheMiddleOfABatch)
{
    QSqlQuery gatilho(Banco()->Conexao());
    ASSERT_TRUE(gatilho.exec(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas "
                               "WHEN NEW.Importado = 1 AND NEW.Data LIKE '2019-05-01%' "
                               "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END")));
    const TResultadoCopia generico = Importar(PorRegistro, GetParam());
    const TResultadoCopia nativo = Importar(Driver, GetParam());
    ASSERT_EQ(generico.Linhas.filter(S("quinto recusado")).size(), 1) << generico.Linhas.join('\n').toStdString();
    EXPECT_TRUE(generico.Linhas.contains(S("11 registros de Cotas importados.")));
    EXPECT_EQ(generico.Ids.value(S("Cotas")).size(), 11);
    Comparar(generico, nativo);
    // The refused one went through the record procedure, the rest were copied.
    EXPECT_EQ(nativo.Copiados.Total(), 11 + 4 + 3 + 4);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*), SUM(Data LIKE '2019-05-01%') FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * 11);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lotes, ImportacaoCopiaNativaRecusa, ::testing::Values(3, 500));

// Copied row by row, a kind written by one INSERT takes no savepoint per
// record (SQLite undoes a failed statement as a whole); Chuvas2, written by an
// INSERT and an UPDATE, keeps its own. Row by row here: the stage month off
// the batch statement's check, the two classified against a permanent copy,
// and the three two-reading rainfall months.
TEST_F(ImportacaoCopiaNativa, ARecordOfOneInsertIsCopiedWithoutASavepoint)
{
    const auto repetido = [](TImportarThread &i) { i.Repetido = true; };
    const TResultadoCopia generico = Importar(PorRegistro, 500, repetido);
    int pontos = 0;
    TSQLiteDireto handle = TSQLiteDireto::DaConexao(*Banco());
    handle.Rastrear([&](const char *texto) {
        if (QByteArray(texto).startsWith("SAVEPOINT tarvo_copia"))
            ++pontos;
    });
    const TResultadoCopia nativo = Importar(Driver, 500, repetido);
    handle.Rastrear({});
    EXPECT_EQ(pontos, 3);
    EXPECT_EQ(nativo.Copiados.PorLinha, 1 + 2 + 3);
    Comparar(generico, nativo);
}

// The one INSERT of a copied record fails after its row or a trigger's row
// was written: SQLite undoes the statement as a whole, so nothing of the
// record stays (neither its row nor what its trigger wrote), the record
// procedure reports it as before, and the others of the batch are stored;
// row by row (Repetido) as by the batch statement.
struct TGatilho {
    const char *Nome;
    const char *Momento;
    bool Repetido;
};

class ImportacaoCopiaNativaGatilhos : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<TGatilho> {};

TEST_P(ImportacaoCopiaNativaGatilhos, AFailedInsertLeavesNothingOfTheRecord)
{
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("CREATE TABLE Rastro (Valor REAL)")));
    ASSERT_TRUE(q.exec(S("CREATE TRIGGER recusa_quinto ") + S(GetParam().Momento)
                       + S(" INSERT ON Cotas WHEN NEW.Importado = 1 AND NEW.Data LIKE '2019-05-01%' "
                           "BEGIN INSERT INTO Rastro VALUES (NEW.RegistroID); "
                           "SELECT RAISE(ABORT, 'quinto recusado'); END")))
        << q.lastError().text().toStdString();
    const auto opcoes = [&](TImportarThread &i) { i.Repetido = GetParam().Repetido; };
    const TResultadoCopia generico = Importar(PorRegistro, 500, opcoes);
    const TResultadoCopia nativo = Importar(Driver, 500, opcoes);
    ASSERT_EQ(nativo.Linhas.filter(S("quinto recusado")).size(), 1) << nativo.Linhas.join('\n').toStdString();
    Comparar(generico, nativo);
    EXPECT_EQ(nativo.Copiados.Total(), 11 + 4 + 3 + 4);
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Rastro")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Two runs of the eleven others, and no row of the fifth month.
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*), SUM(Data LIKE '2019-05-01%') FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * 11);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Momentos, ImportacaoCopiaNativaGatilhos,
                         ::testing::Values(TGatilho{"antes", "BEFORE", false}, TGatilho{"depois", "AFTER", false},
                                           TGatilho{"antesPorLinha", "BEFORE", true},
                                           TGatilho{"depoisPorLinha", "AFTER", true}),
                         [](const ::testing::TestParamInfo<TGatilho> &i) { return std::string(i.param.Nome); });

// The listing of the identifiers on the native statement gives those of
// TDConsulta, in the same order, for the kinds' own searches: on a table
// whose rows are not stored in identifier order, and with identifiers written
// as text and as integers (as another program might leave them).
TEST_F(ImportacaoCopiaNativa, TheNativeListingGivesTheDriversIdentifiers)
{
    TDBanco banco;
    banco.FonteDados = m_intermediario;
    banco.TipoBanco = tbdArquivoAccess;
    banco.ArquivoDoUsuario = true;
    banco.Conectar();
    {
        QSqlQuery q(banco.Conexao());
        ASSERT_TRUE(q.exec(S("UPDATE Cotas SET RegistroID = 900000 - RegistroID WHERE Data LIKE '2019-0%'")));
        ASSERT_TRUE(q.exec(S("UPDATE Chuvas SET RegistroID = CAST(RegistroID AS TEXT) WHERE Data LIKE '2018-03%'")));
        ASSERT_TRUE(q.exec(S("UPDATE Chuvas SET RegistroID = CAST(RegistroID AS INTEGER) WHERE Data LIKE '2018-04%'")));
    }
    TBItemConsulta item;
    item.DadoID = DADO_REGISTRO_ID;
    item.Mostrar = true;
    for (const TTabelaTipo &t : TABELAS) {
        auto arm = banco.CriarArmazenador(t.Tipo);
        const TSqlParametros pesquisa = arm->MontarPesquisaParametros({item});
        const TVetorPersistenteID nativos = banco.Driver()->ListarIdentificadores(pesquisa);
        banco.DefinirExecucaoNativa(false);
        const TVetorPersistenteID driver = banco.Driver()->ListarIdentificadores(pesquisa);
        banco.DefinirExecucaoNativa(true);
        EXPECT_FALSE(nativos.isEmpty()) << t.Tabela;
        EXPECT_EQ(nativos, driver) << t.Tabela;
    }
    banco.Desconectar();
}

// A search the file cannot run (a table or column it lacks, as in an
// interchange file without a kind's tables) fails as TDConsulta tells it,
// word for word, and is prepared once: TDConsulta is not tried after the
// native statement to fail the same way. A search that prepares but fails
// otherwise (no RegistroID column) still goes on to TDConsulta.
TEST_F(ImportacaoCopiaNativa, ASearchTheFileCannotPrepareFailsOnceAsTDConsultaTellsIt)
{
    struct TCaso {
        const char *Sql;
        QVariantList Parametros;
        int Entregas;  // times the search reaches the statement check
    };
    const TCaso casos[] = {
        {"SELECT RegistroID FROM TabelaAusente", {}, 1},
        {"SELECT RegistroID FROM Cotas WHERE (ColunaAusente = ?)", {1.0}, 1},
        {"SELECT RegistroID FROM Cotas WHERE (Data = ?", {1.0}, 1},
        {"SELECT EstacaoCodigo FROM Cotas", {}, 2},
    };
    TDBanco banco;
    banco.FonteDados = m_intermediario;
    banco.TipoBanco = tbdArquivoAccess;
    banco.ArquivoDoUsuario = true;
    banco.Conectar();
    const auto falha = [](const auto &listar) {
        try {
            listar();
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QString();
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Sql);
        const TSqlParametros pesquisa{S(c.Sql), c.Parametros};
        QString nativa;
        int entregas = 0;
        {
            TComandosVerificadosGravados gravados;
            nativa = falha([&] { banco.Driver()->ListarIdentificadores(pesquisa); });
            for (const TComandoVerificado &v : gravados.Comandos())
                entregas += v.Sql == pesquisa.Texto;
        }
        const QString consulta = falha([&] {
            TDConsulta q(banco);
            q.Abrir(pesquisa.Texto, pesquisa.Parametros);
            for (; !q.FimDeDados(); q.Proximo())
                q.LerFloat(S("RegistroID"));
        });
        EXPECT_FALSE(consulta.isEmpty());
        EXPECT_EQ(nativa, consulta);
        EXPECT_EQ(entregas, c.Entregas);
        // The connection goes on serving searches.
        EXPECT_EQ(banco.Driver()->ListarIdentificadores({S("SELECT RegistroID FROM Cotas"), {}}).size(), 12);
    }
    banco.Desconectar();
}

// Stop is heard record by record, as by the record procedure, and undoes the
// whole file whichever way its records went and whether their batches were
// confirmed: nothing stored or counted as copied, the identifiers' counter
// as it was, and the memo's last word says so.
class ImportacaoCopiaNativaParada : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoCopiaNativaParada, StopLeavesNothingOfTheFile)
{
    const int lote = GetParam();
    const double antes = Contador();
    for (const TModo modo : {PorRegistro, Driver}) {
        SCOPED_TRACE(modo == Driver ? "driver" : "por registro");
        const TResultadoCopia r = Importar(modo, lote, {}, [](int feitos) { return feitos >= 7; });
        // The stop came while the stage months went in.
        EXPECT_GE(r.Feitos, 7);
        EXPECT_LT(r.Feitos, TOTAL_ORIGEM);
        for (const TTabelaTipo &t : TABELAS)
            EXPECT_TRUE(r.Ids.value(QString::fromLatin1(t.Tabela)).isEmpty()) << t.Tabela;
        EXPECT_EQ(r.Copiados.Total(), 0);
        EXPECT_EQ(r.Contador, antes);
        ASSERT_FALSE(r.Linhas.isEmpty());
        EXPECT_EQ(r.Linhas.last(), TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(
                                       m_intermediario, S("Operação interrompida pelo usuário."))))
            << r.Linhas.join('\n').toStdString();
        EXPECT_TRUE(r.Linhas.filter(S(" importado.")).isEmpty()) << r.Linhas.join('\n').toStdString();
        auto outra = Banco()->NovaConexao();
        QSqlQuery q(outra->Conexao());
        ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lotes, ImportacaoCopiaNativaParada, ::testing::Values(5, 500));

QByteArray Impressao(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The intermediate file is attached read-only to the current database's
// connection: nothing can be written into it through that connection,
// another connection may still write it while a batch reads it, it is left
// byte for byte as it was, and it is detached when the copier goes. A batch
// takes the rows up to the first that does not pass the check, with the
// identifiers drawn from the counter in order.
TEST_F(ImportacaoCopiaNativa, TheFileIsAttachedReadOnlyAndLeftAsItWas)
{
    const QByteArray antes = Impressao(m_intermediario);
    ASSERT_FALSE(antes.isEmpty());
    TDBanco origem;
    origem.FonteDados = m_intermediario;
    origem.TipoBanco = tbdArquivoAccess;
    origem.ArquivoDoUsuario = true;
    origem.Conectar();
    QList<double> ids;
    {
        QSqlQuery q(origem.Conexao());
        ASSERT_TRUE(q.exec(S("SELECT RegistroID FROM Cotas ORDER BY Data")));
        while (q.next())
            ids << q.value(0).toDouble();
    }
    ASSERT_EQ(ids.size(), 12);
    auto armOrigem = origem.CriarArmazenador(tregCotas);
    auto armDestino = Banco()->CriarArmazenador(tregCotas);
    const auto preparo = [](TBRegistro &r) {
        r.Importado = AREA_IMPORTADO;
        r.Temporario = 0;
        r.Removido = REMOVIDO_NAO;
        r.ImportadoRepetido = REPETIDO_NENHUM;
    };
    TSQLiteDireto h = TSQLiteDireto::DaConexao(*Banco());
    {
        auto copia =
            TDCopiaEmConjunto::Criar(origem, m_intermediario, *armOrigem, *Banco(), *armDestino, preparo, true);
        ASSERT_TRUE(copia);
        EXPECT_EQ(h.SomenteLeitura("tarvo_origem"), 1);
        // The rows that do not pass the check listed: a batch without one
        // goes without the check, one with March stops there as before.
        copia->AguardarVerificacao();
        QList<double> novos;
        // Only inside the destination's transaction.
        EXPECT_EQ(copia->Copiar(ids, 0, 2), -1);
        Banco()->IniciarTransacao();
        const double contador = Contador();
        EXPECT_EQ(copia->Copiar(ids, 0, 2), 2);
        EXPECT_EQ(copia->LotesSemVerificacao(), 1);
        EXPECT_EQ(copia->Concluir(2, novos), 2);
        EXPECT_EQ(novos, (QList<double>{contador + 1, contador + 2}));
        EXPECT_EQ(Contador(), contador + 2);
        // March first: nothing copied, nothing drawn.
        EXPECT_EQ(copia->Copiar(ids, 2, 3), 0);
        EXPECT_EQ(Contador(), contador + 2);
        // April to June copied, then stopped after April: April only.
        EXPECT_EQ(copia->Copiar(ids, 3, 3), 3);
        EXPECT_EQ(copia->Concluir(1, novos), 1);
        EXPECT_EQ(novos.size(), 3);
        EXPECT_EQ(novos.last(), contador + 3);
        EXPECT_EQ(copia->LotesSemVerificacao(), 2);
        // From February: one copied before March.
        EXPECT_EQ(copia->Copiar(ids, 1, 4), 1);
        EXPECT_EQ(copia->Concluir(1, novos), 1);
        EXPECT_EQ(copia->LotesSemVerificacao(), 2);
        EXPECT_EQ(Contador(), contador + 4);
        // Nothing to conclude.
        EXPECT_EQ(copia->Concluir(0, novos), -1);
        EXPECT_EQ(h.Executar("DELETE FROM tarvo_origem.Cotas"), SQLITE_READONLY);
        // Another connection writes the file while this transaction read it.
        {
            TSQLiteDireto outra(m_intermediario);
            ASSERT_TRUE(outra.Aberto()) << outra.Erro().toStdString();
            EXPECT_EQ(outra.Executar("BEGIN IMMEDIATE; UPDATE Versao SET Versao = Versao; ROLLBACK;"), SQLITE_OK)
                << outra.Erro().toStdString();
        }
        Banco()->ConfirmarTransacao();
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("SELECT COUNT(*), MIN(RegistroID), MAX(RegistroID) FROM Cotas WHERE Importado = 1"))
                    && q.next());
        EXPECT_EQ(q.value(0).toInt(), 4);
        EXPECT_EQ(q.value(1).toDouble(), contador + 1);
        EXPECT_EQ(q.value(2).toDouble(), contador + 4);
    }
    EXPECT_TRUE(h.Arquivo("tarvo_origem").isEmpty());
    origem.Desconectar();
    EXPECT_EQ(Impressao(m_intermediario), antes);
    EXPECT_FALSE(QFile::exists(m_intermediario + S("-journal")));
}

// A file whose path has characters a URI must escape is attached all the same.
TEST_F(ImportacaoCopiaNativa, TheBatchCopyReadsAFileOfAnyName)
{
    const QString outro = Pasta(S("a b#c%25?d.db"));
    ASSERT_TRUE(QFile::copy(m_intermediario, outro));
    const TResultadoCopia generico = Importar(PorRegistro, 500);
    const TResultadoCopia conjunto = Importar(Driver, 500, [&](TImportarThread &i) { i.Arquivo = outro; });
    EXPECT_EQ(conjunto.Copiados.PorComando, 11 + 4 + 4);
    QStringList linhas = conjunto.Linhas;
    linhas.replaceInStrings(outro, m_intermediario);
    EXPECT_EQ(linhas, generico.Linhas);
    EXPECT_EQ(conjunto.Colunas, generico.Colunas);
}

// An interchange file (no batch statement: it is not attached) goes row by
// row, storing what the record procedure stores.
TEST_F(ImportacaoCopiaNativa, AnInterchangeFileIsCopiedRowByRow)
{
    const auto importar = [&](bool nativo) {
        TImportarThread i;
        i.Arquivos = {m_intermediario};
        TAcompanhamento relator;
        Banco()->DefinirExecucaoNativa(nativo);
        i.ImportarArquivos(relator);
        const QStringList linhas = relator.Linhas();
        Banco()->DefinirExecucaoNativa(true);
        QMap<QString, QStringList> colunas;
        for (const TTabelaTipo &t : TABELAS)
            for (const double id : i.Novos.Do(t.Tipo))
                colunas[QString::fromLatin1(t.Tabela)] << Linha(QString::fromLatin1(t.Tabela), id);
        return std::make_tuple(linhas, colunas, i.Copiados);
    };
    const auto [linhasGenerico, generico, semCopia] = importar(false);
    const auto [linhasNativo, nativo, copia] = importar(true);
    EXPECT_EQ(linhasNativo, linhasGenerico);
    EXPECT_EQ(nativo, generico);
    EXPECT_EQ(semCopia.Total(), 0);
    EXPECT_EQ(copia.PorComando, 0);
    EXPECT_EQ(copia.PorLinha, TOTAL_ORIGEM - 1);
}

// The check of the batch copy, value by value: what a load through the map
// and the write give back unchanged passes, anything the two would change
// (or refuse) does not.
struct TCasoValor {
    const char *Tipos;
    const char *Valores;  // SQL expressions
    int Esperado;
};

TEST(ValorNativoComoGravado, TellsTheValuesTheRecordWriteKeeps)
{
    TSQLiteDireto db(S(":memory:"));
    ASSERT_TRUE(db.Aberto());
    ASSERT_TRUE(RegistrarFuncaoCopiavel(db.Handle()));
    const TCasoValor casos[] = {
        {"i", "NULL", 1},           {"s", "NULL", 1},
        {"d", "NULL", 1},           {"t", "NULL", 1},
        {"i", "5", 1},              {"i", "2147483647", 1},
        {"i", "-2147483647", 1},    {"i", "-2147483648", 0},  // the null integer
        {"i", "2147483648", 0},     {"i", "5.0", 0},
        {"i", "'5'", 0},            {"r", "0.1", 1},
        {"r", "3", 0},              {"r", "-2147483648.0", 0},  // the null real
        {"r", "1e308 * 10", 0},     {"s", "101.125", 1},
        {"s", "0.1", 1},            {"s", "0.30000000000000004", 0},
        {"s", "101.123456789", 0},
        {"s", "1e40", 0},           {"s", "-0.5", 1},
        {"d", "'2019-03-01 00:00:00'", 1}, {"d", "'2019-03-01 13:45:00'", 0},
        {"d", "'2019-3-01 00:00:00'", 0},  {"d", "'2019-02-30 00:00:00'", 0},
        {"d", "43525.0", 0},        {"d", "'2019-03-01'", 0},
        {"h", "'1900-01-01 07:00:30'", 1}, {"h", "'1899-12-30 07:00:00'", 0},
        {"h", "'1900-01-01 07:00:00.5'", 0}, {"t", "'Rio Claro'", 1},
        {"t", "'ação'", 1},         {"t", "' Rio'", 0},
        {"t", "'Rio '", 0},         {"t", "''", 0},
        {"t", "CAST(X'C3' AS TEXT)", 0}, {"t", "CAST(X'610062' AS TEXT)", 0},
        {"t", "5", 0},              {"isd", "5, 0.5, '2000-01-01 00:00:00'", 1},
        {"isd", "5, 101.123456789, '2000-01-01 00:00:00'", 0}, {"isd", "5, 0.5, '2000-01-01 00:00:01'", 0},
    };
    for (const TCasoValor &c : casos) {
        const QByteArray sql = QByteArray("SELECT tarvo_copiavel('") + c.Tipos + "', " + c.Valores + ")";
        TComandoDireto st = db.Preparar(sql);
        ASSERT_TRUE(st.Valido()) << sql.constData();
        ASSERT_EQ(st.Passo(), SQLITE_ROW) << sql.constData() << ": " << db.Erro().toStdString();
        EXPECT_EQ(st.Inteiro(0), c.Esperado) << sql.constData();
    }
    // As many types as values, of known letters.
    for (const char *errado : {"SELECT tarvo_copiavel('ii', 1)", "SELECT tarvo_copiavel('x', 1)",
                               "SELECT tarvo_copiavel(1, 1)"}) {
        TComandoDireto st = db.Preparar(errado);
        ASSERT_TRUE(st.Valido()) << errado;
        EXPECT_EQ(st.Passo(), SQLITE_ERROR) << errado;
    }
}

} // namespace
