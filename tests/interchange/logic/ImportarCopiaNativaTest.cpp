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
#include "data/DCopiaNativa.h"
#include "data/DConsulta.h"
#include "data/DSQLiteNativo.h"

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

    // The record procedure loading each record alone, the same reading ahead
    // a block at a time, and the native copy.
    enum TModo { PorRegistro, EmBlocos, Nativa };
    TResultado Importar(TModo modo, int lote, const std::function<void(TImportarThread &)> &opcoes = {},
                        const std::function<bool(int)> &parar = {})
    {
        TImportarThread importar;
        importar.Arquivo = m_intermediario;
        importar.RegistrosPorLote = lote;
        importar.CopiaNativa = modo == Nativa;
        importar.CarregarEmBlocos = modo == EmBlocos;
        if (opcoes)
            opcoes(importar);
        TResultado r;
        int feitos = 0;
        TRelatorFuncoes relator([&](const QString &l) { r.Linhas << l; }, [&](int f, int) { feitos = f; },
                                [&] { return parar && parar(feitos); });
        importar.ImportarBanco(relator);
        EXPECT_FALSE(Banco()->EmTransacao());
        r.Feitos = importar.Feitos;
        r.Copiados = importar.CopiadosNativos;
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
    }

    QString m_intermediario;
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

} // namespace
