// The native copy of the import loop (SQLite to SQLite, plain series kinds)
// and the record procedure reading its records a block at a time, against
// the record procedure loading each record alone, on the same intermediate
// database: every
// column of every row of the four kinds the agency import produces, the
// identifiers drawn, the memo lines and counts, the identifiers handed to the
// recomputations; with options, with values the converter would never write
// (which the copy must read exactly as a load does), with a record the
// database refuses in the middle of a batch, and with Stop.
#include "ExportacaoTeste.h"

#include "interchange/logic/ImportarThread.h"

#include "core/Conversoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosHorarios.h"
#include "data/DComandoSQL.h"
#include "data/DCopiaEmConjunto.h"
#include "data/DCopiaNativa.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/DSQLiteNativo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>

#include <sqlite3.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// Counts the statements run on a handle whose text begins with a prefix.
struct TContagemComandos {
    QByteArray Prefixo;
    int Vezes = 0;
};

int ContarComando(unsigned, void *contexto, void *, void *texto)
{
    auto *c = static_cast<TContagemComandos *>(contexto);
    if (QByteArray(static_cast<const char *>(texto)).startsWith(c->Prefixo))
        ++c->Vezes;
    return 0;
}

// Puts every copied record under a savepoint while it lives.
struct TSemUmComando {
    explicit TSemUmComando(bool ligado) : m_antes(TDCopiaNativa::SemGravacaoEmUmComando)
    {
        TDCopiaNativa::SemGravacaoEmUmComando = ligado;
    }
    ~TSemUmComando() { TDCopiaNativa::SemGravacaoEmUmComando = m_antes; }
    bool m_antes;
};

struct TTabelaTipo {
    TTipoRegistro Tipo;
    const char *Tabela;
};
const TTabelaTipo TABELAS[] = {
    {tregCotas, "Cotas"}, {tregChuvas, "Chuvas"}, {tregChuvas2, "Chuvas2"}, {tregCotas24, "Cotas24"}};

// One run's outcome.
struct TResultado {
    QStringList Linhas;
    QMap<QString, QStringList> Colunas;   // rows by table, all but RegistroID, in store order
    QMap<QString, TVetorPersistenteID> Ids;
    int Feitos = 0;
    int Copiados = 0;
    int EmBlocos = 0;
    int EmConjunto = 0;
    int SemVerificacao = 0;  // batches copied without the value check
    double Contador = 0;
};

class ImportacaoCopiaNativa : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        // The batches after the first go without the value check where they
        // may, whatever the timing of the thread that lists the rows failing it.
        m_esperarVerificacao = std::exchange(TDCopiaEmConjunto::EsperarVerificacao, true);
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

    // The record procedure loading each record alone, the same reading ahead
    // a block at a time, and the native copy.
    // The batch copy by one INSERT ... SELECT (which the others leave off).
    enum TModo { PorRegistro, EmBlocos, Nativa, Conjunto };
    TResultado Importar(TModo modo, int lote, const std::function<void(TImportarThread &)> &opcoes = {},
                        const std::function<bool(int)> &parar = {})
    {
        TImportarThread importar;
        importar.Arquivo = m_intermediario;
        importar.RegistrosPorLote = lote;
        importar.CopiaNativa = modo == Nativa || modo == Conjunto;
        importar.CarregarEmBlocos = modo == EmBlocos;
        importar.CopiaEmConjunto = modo == Conjunto;
        if (opcoes)
            opcoes(importar);
        TResultado r;
        int feitos = 0;
        TRelatorFuncoes relator([&](const QString &l) { r.Linhas << l; }, [&](int f, int) { feitos = f; },
                                [&] { return parar && parar(feitos); });
        importar.ImportarBanco(relator);
        EXPECT_FALSE(Banco()->EmTransacao());
        // The WAL copying thread, when there was one, has given the
        // connection its automatic checkpoint back.
        if (sqlite3 *h = HandleSQLite(*Banco())) {
            sqlite3_stmt *st = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(h, "PRAGMA wal_autocheckpoint", -1, &st, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(st, 0), 1000);
            sqlite3_finalize(st);
        } else {
            ADD_FAILURE() << "sem a conexão SQLite";
        }
        r.Feitos = importar.Feitos;
        r.Copiados = importar.CopiadosNativos;
        r.EmBlocos = importar.CarregadosEmBlocos;
        r.EmConjunto = importar.CopiadosEmConjunto;
        r.SemVerificacao = importar.LotesSemVerificacao;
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

    // The second run stores what the first stored, its identifiers drawn
    // after the first's in the same order (the counter moved once per record).
    void Comparar(const TResultado &generico, const TResultado &nativo)
    {
        EXPECT_EQ(nativo.Linhas, generico.Linhas) << nativo.Linhas.join('\n').toStdString();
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
        EXPECT_EQ(generico.Copiados, 0);
        EXPECT_EQ(generico.EmBlocos, 0);
        EXPECT_EQ(generico.EmConjunto, 0);
    }

    void TearDown() override
    {
        TDCopiaEmConjunto::EsperarVerificacao = m_esperarVerificacao;
        BancoExportacao::TearDown();
    }

    QString m_intermediario;
    bool m_esperarVerificacao = false;
};

struct TCaso {
    const char *Nome;
    int Lote;
    bool Bruto;
    bool Repetido;
};

class ImportacaoCopiaNativaCasos : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<TCaso> {};

TEST_P(ImportacaoCopiaNativaCasos, StoresWhatTheRecordProcedureStores)
{
    const TCaso caso = GetParam();
    const auto opcoes = [&](TImportarThread &i) {
        i.Bruto = caso.Bruto;
        i.Repetido = caso.Repetido;
    };
    const TResultado generico = Importar(PorRegistro, caso.Lote, opcoes);
    const TResultado blocos = Importar(EmBlocos, caso.Lote, opcoes);
    const TResultado nativo = Importar(Nativa, caso.Lote, opcoes);
    // 12 + 5 + 3 + 4 records, one of the rainfall months refused by both (a
    // value beyond a single-precision column), all the others copied natively.
    EXPECT_EQ(generico.Linhas.filter(S("ERRO: não foi possível gravar registro de Chuvas")).size(), 1)
        << generico.Linhas.join('\n').toStdString();
    int total = 0;
    for (const auto &ids : generico.Ids)
        total += int(ids.size());
    EXPECT_EQ(total, 12 + 4 + 3 + 4);
    EXPECT_EQ(nativo.Copiados, total);
    EXPECT_EQ(blocos.Copiados, 0);
    // Every record read by the block reads, the refused one included.
    EXPECT_EQ(blocos.EmBlocos, total + 1);
    Comparar(generico, blocos);
    Comparar(generico, nativo);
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
                         ::testing::Values(TCaso{"porRegistro", 1, false, false}, TCaso{"lotes3", 3, false, false},
                                           TCaso{"lote500", 500, false, false}, TCaso{"bruto", 500, true, false},
                                           TCaso{"repetido", 500, false, true}, TCaso{"ambos", 2, true, true}),
                         [](const ::testing::TestParamInfo<TCaso> &i) { return std::string(i.param.Nome); });

// The database refuses the fifth stage month in the middle of a batch: both
// ways it leaves nothing of itself, with the same memo line, and the others
// are stored with the same identifiers drawn.
TEST_F(ImportacaoCopiaNativa, ARecordRefusedInTheMiddleOfABatch)
{
    QSqlQuery gatilho(Banco()->Conexao());
    ASSERT_TRUE(gatilho.exec(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas "
                               "WHEN NEW.Importado = 1 AND NEW.Data LIKE '2019-05-01%' "
                               "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END")));
    const TResultado generico = Importar(PorRegistro, 500);
    const TResultado blocos = Importar(EmBlocos, 500);
    const TResultado nativo = Importar(Nativa, 500);
    ASSERT_EQ(generico.Linhas.filter(S("quinto recusado")).size(), 1) << generico.Linhas.join('\n').toStdString();
    EXPECT_TRUE(generico.Linhas.contains(S("11 registros de Cotas importados.")));
    EXPECT_EQ(generico.Ids.value(S("Cotas")).size(), 11);
    Comparar(generico, blocos);
    Comparar(generico, nativo);
    // The refused one went through the record procedure, the rest were copied.
    EXPECT_EQ(nativo.Copiados, 11 + 4 + 3 + 4);
    EXPECT_EQ(blocos.EmBlocos, 12 + 5 + 3 + 4);
}

// A kind written by one INSERT is copied without a savepoint per record
// (Chuvas2, written by an INSERT and an UPDATE, keeps its own); with every
// record under a savepoint the copy stores the same.
TEST_F(ImportacaoCopiaNativa, ARecordOfOneInsertIsCopiedWithoutASavepoint)
{
    const TResultado generico = Importar(PorRegistro, 500);
    sqlite3 *h = SessaoSQLite(*Banco())->Handle();
    TContagemComandos pontos{QByteArray("SAVEPOINT tarvo_copia"), 0};
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, ContarComando, &pontos);
    const TResultado semPonto = Importar(Nativa, 500);
    const int semPontoVezes = pontos.Vezes;
    pontos.Vezes = 0;
    TResultado comPonto;
    {
        TSemUmComando todos(true);
        comPonto = Importar(Nativa, 500);
    }
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    EXPECT_EQ(semPontoVezes, 3);
    // Every record the copy tried, the refused rainfall month included.
    EXPECT_EQ(pontos.Vezes, 12 + 5 + 3 + 4);
    Comparar(generico, semPonto);
    Comparar(generico, comPonto);
    EXPECT_EQ(semPonto.Copiados, comPonto.Copiados);
}

// The one INSERT of a copied record fails after its row or a trigger's row
// was written: SQLite undoes the statement as a whole, so nothing of the
// record stays (neither its row nor what its trigger wrote), the record
// procedure reports it as before, and the others of the batch are stored.
struct TGatilho {
    const char *Nome;
    const char *Momento;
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
    const TResultado generico = Importar(PorRegistro, 500);
    const TResultado nativo = Importar(Nativa, 500);
    ASSERT_EQ(nativo.Linhas.filter(S("quinto recusado")).size(), 1) << nativo.Linhas.join('\n').toStdString();
    Comparar(generico, nativo);
    EXPECT_EQ(nativo.Copiados, 11 + 4 + 3 + 4);
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Rastro")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Two runs of the eleven others, and no row of the fifth month.
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*), SUM(Data LIKE '2019-05-01%') FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * 11);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Momentos, ImportacaoCopiaNativaGatilhos,
                         ::testing::Values(TGatilho{"antes", "BEFORE"}, TGatilho{"depois", "AFTER"}),
                         [](const ::testing::TestParamInfo<TGatilho> &i) { return std::string(i.param.Nome); });

// The listing of the identifiers on the native statement gives those of the
// driver, in the same order, for the kinds' own searches: on a table whose
// rows are not stored in identifier order, and with identifiers written as
// text and as integers (as another program might leave them).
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
        TVetorPersistenteID nativos;
        ASSERT_TRUE(TDCopiaNativa::ListarIdentificadores(banco, pesquisa, nativos)) << t.Tabela;
        TVetorPersistenteID driver;
        const bool antes = DefinirSQLiteNativo(false);
        {
            TDConsulta consulta(banco);
            consulta.Abrir(pesquisa);
            for (; !consulta.FimDeDados(); consulta.Proximo())
                driver.append(consulta.LerFloat(S("RegistroID")));
        }
        DefinirSQLiteNativo(antes);
        EXPECT_FALSE(nativos.isEmpty()) << t.Tabela;
        EXPECT_EQ(nativos, driver) << t.Tabela;
    }
    // Off native statements it reads nothing and leaves the driver to it.
    const bool antes = DefinirSQLiteNativo(false);
    TVetorPersistenteID nenhum;
    EXPECT_FALSE(TDCopiaNativa::ListarIdentificadores(
        banco, banco.CriarArmazenador(tregCotas)->MontarPesquisaParametros({item}), nenhum));
    DefinirSQLiteNativo(antes);
    EXPECT_TRUE(nenhum.isEmpty());
    banco.Desconectar();
}

// Stop in the middle of a batch keeps what was stored before it, committed.
TEST_F(ImportacaoCopiaNativa, StopKeepsWhatWasStored)
{
    const auto parar = [](int feitos) { return feitos >= 7; };
    const TResultado generico = Importar(PorRegistro, 500, {}, parar);
    const TResultado blocos = Importar(EmBlocos, 500, {}, parar);
    const TResultado nativo = Importar(Nativa, 500, {}, parar);
    EXPECT_EQ(generico.Ids.value(S("Cotas")).size(), 7);
    EXPECT_TRUE(generico.Ids.value(S("Chuvas")).isEmpty());
    Comparar(generico, blocos);
    Comparar(generico, nativo);
    EXPECT_EQ(nativo.Copiados, 7);
    EXPECT_EQ(blocos.EmBlocos, 7);
    auto outra = Banco()->NovaConexao();
    QSqlQuery q(outra->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 21);
}

// Off SQLite's native statements (the QtSql path of the server kinds) the
// copy stands aside, and the block reads still give the records one load
// per record gives.
TEST_F(ImportacaoCopiaNativa, WithoutNativeStatementsTheRecordProcedureStoresTheSame)
{
    const bool antes = DefinirSQLiteNativo(false);
    const TResultado generico = Importar(PorRegistro, 500);
    const TResultado blocos = Importar(EmBlocos, 500);
    const TResultado r = Importar(Nativa, 500);
    DefinirSQLiteNativo(antes);
    EXPECT_EQ(r.Copiados, 0);
    EXPECT_EQ(blocos.EmBlocos, 12 + 5 + 3 + 4);
    EXPECT_EQ(generico.Ids.value(S("Cotas")).size(), 12);
    Comparar(generico, blocos);
    Comparar(generico, r);
}


// ---- The batch copy by one INSERT ... SELECT ------------------------------

// Against the record way on the same file: the rows, identifiers, counter,
// memo lines and counts. The stage month of March (a value beyond single
// precision and a date with a time) and the rainfall month of February (a
// value beyond the single range, refused by the write) do not pass the value
// check and go the record way in their place; the two-reading rainfall is
// not written by one INSERT and goes the native copy's way; with Repetido
// the batch copy stands aside.
class ImportacaoEmConjuntoCasos : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<TCaso> {};

TEST_P(ImportacaoEmConjuntoCasos, StoresWhatTheRecordWayStores)
{
    const TCaso caso = GetParam();
    const auto opcoes = [&](TImportarThread &i) {
        i.Bruto = caso.Bruto;
        i.Repetido = caso.Repetido;
    };
    // The record way with each commit copying the WAL itself; the batch copy
    // with the copying thread.
    const TResultado generico = Importar(PorRegistro, caso.Lote, [&](TImportarThread &i) {
        opcoes(i);
        i.CheckpointParalelo = false;
    });
    const TResultado conjunto = Importar(Conjunto, caso.Lote, opcoes);
    ASSERT_EQ(generico.Linhas.filter(S("ERRO: não foi possível gravar registro de Chuvas")).size(), 1)
        << generico.Linhas.join('\n').toStdString();
    Comparar(generico, conjunto);
    if (caso.Repetido) {
        EXPECT_EQ(conjunto.EmConjunto, 0);
        EXPECT_EQ(conjunto.Copiados, 12 + 4 + 3 + 4);
    } else {
        EXPECT_EQ(conjunto.EmConjunto, 11 + 4 + 4);
        EXPECT_EQ(conjunto.Copiados, 1 + 3);
        // The batches of rows known to pass went without the check (those
        // holding the stage month of March or the rainfall month of February
        // went with it); a single batch of a kind goes with it.
        if (caso.Lote <= 5) {
            EXPECT_GT(conjunto.SemVerificacao, 0);
        }
        EXPECT_LE(conjunto.SemVerificacao, 11 + 4 + 4);
    }
    EXPECT_EQ(generico.SemVerificacao, 0);
}

INSTANTIATE_TEST_SUITE_P(Opcoes, ImportacaoEmConjuntoCasos,
                         ::testing::Values(TCaso{"porRegistro", 1, false, false}, TCaso{"lotes2", 2, false, false},
                                           TCaso{"lotes5", 5, false, false}, TCaso{"lote500", 500, false, false},
                                           TCaso{"bruto", 3, true, false}, TCaso{"repetido", 500, false, true}),
                         [](const ::testing::TestParamInfo<TCaso> &i) { return std::string(i.param.Nome); });

// The database refuses the fifth stage month: the batch statement that held
// it fails, is undone to its savepoint, and its records go the record way,
// which tells the refusal once and stores the others as before.
class ImportacaoEmConjuntoRecusa : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoEmConjuntoRecusa, ARefusedRecordSendsItsBatchTheRecordWay)
{
    QSqlQuery gatilho(Banco()->Conexao());
    ASSERT_TRUE(gatilho.exec(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas "
                               "WHEN NEW.Importado = 1 AND NEW.Data LIKE '2019-05-01%' "
                               "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END")));
    const int lote = GetParam();
    const TResultado generico = Importar(PorRegistro, lote);
    const TResultado conjunto = Importar(Conjunto, lote);
    ASSERT_EQ(conjunto.Linhas.filter(S("quinto recusado")).size(), 1) << conjunto.Linhas.join('\n').toStdString();
    EXPECT_TRUE(conjunto.Linhas.contains(S("11 registros de Cotas importados.")));
    Comparar(generico, conjunto);
    // Batches of 3: months 1-2 by SQL (March stops it), 4-6 the record way
    // (the refused May among them), 7-12 by SQL. One batch of 500: its
    // statement fails, all twelve the record way.
    const int cotas = lote == 3 ? 2 + 6 : 0;
    EXPECT_EQ(conjunto.EmConjunto, cotas + 4 + 4);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*), SUM(Data LIKE '2019-05-01%') FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * 11);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lotes, ImportacaoEmConjuntoRecusa, ::testing::Values(3, 500));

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
    sqlite3 *h = SessaoSQLite(*Banco())->Handle();
    {
        auto copia = TDCopiaEmConjunto::Criar(origem, m_intermediario, *armOrigem, *Banco(), *armDestino, preparo);
        ASSERT_TRUE(copia);
        EXPECT_EQ(sqlite3_db_readonly(h, "tarvo_origem"), 1);
        QList<double> novos;
        // Only inside the destination's transaction.
        EXPECT_EQ(copia->Copiar(ids, 0, 2), -1);
        Banco()->IniciarTransacao();
        const double contador = Contador();
        EXPECT_EQ(copia->Copiar(ids, 0, 2), 2);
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
        // From February: one copied before March.
        EXPECT_EQ(copia->Copiar(ids, 1, 4), 1);
        EXPECT_EQ(copia->Concluir(1, novos), 1);
        EXPECT_EQ(Contador(), contador + 4);
        // Nothing to conclude.
        EXPECT_EQ(copia->Concluir(0, novos), -1);
        char *erro = nullptr;
        EXPECT_EQ(sqlite3_exec(h, "DELETE FROM tarvo_origem.Cotas", nullptr, nullptr, &erro), SQLITE_READONLY);
        sqlite3_free(erro);
        // Another connection writes the file while this transaction read it.
        sqlite3 *outra = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_intermediario.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE; UPDATE Versao SET Versao = Versao; ROLLBACK;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(outra);
        sqlite3_close(outra);
        Banco()->ConfirmarTransacao();
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("SELECT COUNT(*), MIN(RegistroID), MAX(RegistroID) FROM Cotas WHERE Importado = 1"))
                    && q.next());
        EXPECT_EQ(q.value(0).toInt(), 4);
        EXPECT_EQ(q.value(1).toDouble(), contador + 1);
        EXPECT_EQ(q.value(2).toDouble(), contador + 4);
    }
    EXPECT_EQ(sqlite3_db_filename(h, "tarvo_origem"), nullptr);
    origem.Desconectar();
    EXPECT_EQ(Impressao(m_intermediario), antes);
    EXPECT_FALSE(QFile::exists(m_intermediario + S("-journal")));
}

// A file whose path has characters a URI must escape is attached all the same.
TEST_F(ImportacaoCopiaNativa, TheBatchCopyReadsAFileOfAnyName)
{
    const QString outro = Pasta(S("a b#c%25?d.db"));
    ASSERT_TRUE(QFile::copy(m_intermediario, outro));
    const TResultado generico = Importar(PorRegistro, 500);
    const TResultado conjunto = Importar(Conjunto, 500, [&](TImportarThread &i) { i.Arquivo = outro; });
    EXPECT_EQ(conjunto.EmConjunto, 11 + 4 + 4);
    QStringList linhas = conjunto.Linhas;
    linhas.replaceInStrings(outro, m_intermediario);
    EXPECT_EQ(linhas, generico.Linhas);
    EXPECT_EQ(conjunto.Colunas, generico.Colunas);
}

// Stop is heard record by record, as on the record way: the records after it
// in the batch statement are not kept.
class ImportacaoEmConjuntoParada : public ImportacaoCopiaNativa, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoEmConjuntoParada, TheBatchCopyStopsWhereTheRecordWayStops)
{
    const int lote = GetParam();
    const auto parar = [](int feitos) { return feitos >= 7; };
    const TResultado generico = Importar(PorRegistro, lote, {}, parar);
    const TResultado parado = Importar(Conjunto, lote, {}, parar);
    ASSERT_EQ(generico.Ids.value(S("Cotas")).size(), 7);
    Comparar(generico, parado);
    // Months 1-2 and 4-7 by SQL, March the record way.
    EXPECT_EQ(parado.EmConjunto, 6);
    EXPECT_EQ(parado.Contador, parado.Ids.value(S("Cotas")).last());
    auto outra = Banco()->NovaConexao();
    QSqlQuery q(outra->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 7 + 7);
    // Stopped before anything: nothing stored.
    const TResultado nada = Importar(Conjunto, lote, {}, [](int) { return true; });
    EXPECT_EQ(nada.Feitos, 0);
    EXPECT_EQ(nada.Contador, parado.Contador);
}

INSTANTIATE_TEST_SUITE_P(Lotes, ImportacaoEmConjuntoParada, ::testing::Values(5, 500));

// Off (CopiaEmConjunto false) and off native statements it stands aside.
TEST_F(ImportacaoCopiaNativa, TheBatchCopyStandsAsideWithoutNativeStatements)
{
    const bool antes = DefinirSQLiteNativo(false);
    const TResultado generico = Importar(PorRegistro, 500);
    const TResultado r = Importar(Conjunto, 500);
    DefinirSQLiteNativo(antes);
    EXPECT_EQ(r.EmConjunto, 0);
    Comparar(generico, r);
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
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(RegistrarFuncaoCopiavel(db));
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
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.constData();
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << sql.constData() << ": " << sqlite3_errmsg(db);
        EXPECT_EQ(sqlite3_column_int(st, 0), c.Esperado) << sql.constData();
        sqlite3_finalize(st);
    }
    // As many types as values, of known letters.
    for (const char *errado : {"SELECT tarvo_copiavel('ii', 1)", "SELECT tarvo_copiavel('x', 1)",
                               "SELECT tarvo_copiavel(1, 1)"}) {
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, errado, -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ERROR) << errado;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

} // namespace
