// "Substituir Registros" of many records: the batches that statements on sets
// of identifiers can take must leave the database exactly as the records
// taken one by one leave it. Each case fills two databases alike, replaces
// the same chosen records in both (one by one in the first, by batches in the
// second) and compares every row of the kind's tables and the identifier
// counter. The chosen records mix every rule: copies overwritten, records
// without a copy stored as new ones, copies in the bin or temporary (no
// copies), a null key that finds copies on both levels, records of the
// import that repeat each other (in one batch and across batches), and a
// permanent record chosen after the command overwrote it. On SQLite and
// PostgreSQL.

#include "BancoEsquemaTeste.h"

#include "common/PlanoConsultaTeste.h"
#include "common/UsuarioTeste.h"
#include "common/VerificacaoSQLTeste.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DMapaColunas.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>

namespace {

const int ESTACAO_CONJUNTO = 58000000;

struct TCasoSubstituicao {
    const char *nome;
    TTipoRegistro tipo;
    QStringList tabelas;  // main table first, then the child tables
    bool emConjunto;      // batches go by set statements
    // Child rows of a record (base tells records apart).
    std::function<void(TBRegistro &, double base)> filhos;
};

void Verticais(TBRegistro &r, double base)
{
    auto &p = static_cast<TBPerfilTransversal &>(r);
    for (int i = 1; i <= 3; ++i) {
        p.SetVerticalDistancia(i, i * 2.5);
        p.SetVerticalCota(i, base + i);
    }
}

const TCasoSubstituicao CASOS[] = {
    {"CotasMedias", tregCotas, {QStringLiteral("Cotas")}, true, {}},
    {"ChuvasDiarias", tregChuvas, {QStringLiteral("Chuvas")}, true, {}},
    {"Clima", tregClima, {QStringLiteral("Clima")}, true, {}},
    {"CotasHorarias", tregCotas24, {QStringLiteral("Cotas24")}, true, {}},
    {"Chuvas2Leituras", tregChuvas2, {QStringLiteral("Chuvas2")}, true, {}},
    // Child rows (verticals) and a text column: one record at a time.
    {"PerfilTransversal", tregPerfilTransversal,
     {QStringLiteral("PerfilTransversal"), QStringLiteral("PerfilTransversalVert")}, false, Verticais},
};

// A record of the kind built through its column map: the station ESTACAO + j
// as the first key, nivel as the second (NivelConsistencia), the other keys
// fixed (a time key null), every other column a value from base.
std::unique_ptr<TBRegistro> Montar(TDRegistro &arm, const TCasoSubstituicao &caso, int j, int nivel, int area,
                                   double base, int removido = REMOVIDO_NAO, int temporario = 0)
{
    std::unique_ptr<TBRegistro> r = arm.NovoRegistro();
    const TMapaColunas &mapa = *arm.TabelasMapeadas().first().Colunas;
    int chave = 0;
    int coluna = 0;
    for (const TCampoMapa &c : mapa.Campos) {
        ++coluna;
        if (c.Tipo == TTipoCampo::Texto) {
            if (c.DefinirTexto)
                c.DefinirTexto(*r, QStringLiteral("obs %1").arg(base));
            continue;
        }
        if (!c.DefinirNumero)
            continue;
        double v = 1;
        if (c.Nome == QLatin1String("Importado"))
            v = area;
        else if (c.Nome == QLatin1String("Removido"))
            v = removido;
        else if (c.Nome == QLatin1String("Temporario"))
            v = temporario;
        else if (c.Nome == QLatin1String("ImportadoRepetido"))
            v = REPETIDO_NENHUM;
        else if (c.Papel == CAMPO_CHAVE) {
            const int k = chave++;
            if (k == 0) {
                EXPECT_EQ(c.Nome, QStringLiteral("EstacaoCodigo"));
                v = ESTACAO_CONJUNTO + j;
            } else if (k == 1) {
                EXPECT_EQ(c.Nome, QStringLiteral("NivelConsistencia"));
                v = nivel;
            } else if (c.Tipo == TTipoCampo::Data) {
                v = CodificarData(1, 1, 2000);
            } else if (c.Tipo == TTipoCampo::Hora) {
                v = NULO_DATA;
            }
        } else if (c.Tipo == TTipoCampo::Data) {
            v = CodificarData(15, 1, 2000);
        } else if (c.Tipo == TTipoCampo::Hora) {
            v = NULO_DATA;
        } else if (c.Tipo != TTipoCampo::Inteiro) {
            v = base + coluna * 0.25;
        }
        c.DefinirNumero(*r, v);
    }
    if (caso.filhos)
        caso.filhos(*r, base);
    return r;
}

// The day the case began: a save's date stamp (DataIns, DataAlt) from then
// to now reads as "hoje", so that two databases written on either side of
// midnight compare alike; any other stamp keeps its date.
QDate InicioCaso;

QString ValorColuna(const QString &coluna, const QVariant &valor)
{
    if (valor.isNull())
        return QStringLiteral("null");
    if (coluna == QLatin1String("datains") || coluna == QLatin1String("dataalt")) {
        const QDate dia = QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (dia.isValid() && dia >= InicioCaso && dia <= QDate::currentDate())
            return QStringLiteral("hoje");
    }
    return valor.toString();
}

// Every row of the tables, as text, in a fixed order, and the identifier
// counter when comContador.
QStringList ConteudoTabelas(TBancoEsquemaTeste &t, const QStringList &tabelas, bool comContador = true)
{
    QStringList linhas;
    for (const QString &tabela : tabelas) {
        QSqlQuery q(t.Banco().Conexao());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + tabela)) << q.lastError().text().toStdString();
        QStringList desta;
        while (q.next()) {
            QStringList valores;
            const QSqlRecord reg = q.record();
            for (int i = 0; i < reg.count(); ++i) {
                const QString coluna = reg.fieldName(i).toLower();
                valores << coluna + QLatin1Char('=') + ValorColuna(coluna, q.value(i));
            }
            desta << tabela + QLatin1Char(' ') + valores.join(QLatin1Char(' '));
        }
        desta.sort();
        linhas << desta;
    }
    if (comContador)
        linhas << QStringLiteral("contador ")
                + t.Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toString();
    return linhas;
}

// Two contents alike, or where they first differ (never the thousands of rows).
::testing::AssertionResult MesmoConteudo(const QStringList &obtido, const QStringList &esperado)
{
    for (qsizetype i = 0; i < qMin(obtido.size(), esperado.size()); ++i) {
        if (obtido.at(i) != esperado.at(i))
            return ::testing::AssertionFailure() << "row " << i << " of " << esperado.size() << ": got\n  "
                                                 << obtido.at(i).toStdString() << "\nexpected\n  "
                                                 << esperado.at(i).toStdString();
    }
    if (obtido.size() != esperado.size())
        return ::testing::AssertionFailure() << obtido.size() << " rows, expected " << esperado.size();
    return ::testing::AssertionSuccess();
}

void PrintTo(const TCasoSubstituicao &caso, std::ostream *os)
{
    *os << caso.nome;
}

class SubstituicaoConjunto : public ::testing::TestWithParam<std::tuple<TServidorTeste, TCasoSubstituicao>> {
protected:
    TServidorTeste Servidor() const { return std::get<0>(GetParam()); }
    const TCasoSubstituicao &Caso() const { return std::get<1>(GetParam()); }

    // The same records in t, in the same order (the same identifiers); the
    // chosen ones in the command's order.
    TVetorPersistenteID Povoar(TBancoEsquemaTeste &t)
    {
        std::unique_ptr<TDRegistro> arm = t.Banco().CriarArmazenador(Caso().tipo);
        const auto salvar = [&](std::unique_ptr<TBRegistro> r) { return arm->Salvar(*r); };
        // Permanent copies of stations 0..39 (level 1); station 97 on both
        // levels; station 98's copy in the bin, 99's temporary.
        QHash<int, double> permanentes;
        for (int j = 0; j < 40; ++j)
            permanentes[j] = salvar(Montar(*arm, Caso(), j, 1, AREA_PERMANENTE, 100 + j));
        salvar(Montar(*arm, Caso(), 97, 1, AREA_PERMANENTE, 197));
        salvar(Montar(*arm, Caso(), 97, 2, AREA_PERMANENTE, 297));
        salvar(Montar(*arm, Caso(), 98, 1, AREA_PERMANENTE, 198, REMOVIDO_SIM));
        salvar(Montar(*arm, Caso(), 99, 1, AREA_PERMANENTE, 199, REMOVIDO_NAO, 1));

        TVetorPersistenteID escolhidos;
        const auto importar = [&](int j, int nivel, double base) {
            escolhidos << salvar(Montar(*arm, Caso(), j, nivel, AREA_IMPORTADO, base));
        };
        // First batch: 40 with a copy, 35 without.
        for (int j = 0; j < 75; ++j)
            importar(j, 1, 500 + j);
        // Second batch: station 95 twice in it, 96's first import.
        for (int j = 75; j < 90; ++j)
            importar(j, 1, 500 + j);
        importar(95, 1, 595);
        importar(95, 1, 695);
        importar(96, 1, 596);
        for (int j = 131; j < 188; ++j)
            importar(j, 1, 500 + j);
        // Third batch: 96 again (its copy made in the second), a null level,
        // the permanent copy of station 5 (overwritten in the first batch),
        // the stations whose copies are in the bin or temporary, and an
        // imported record in the bin.
        importar(96, 1, 696);
        importar(97, NULO_INT, 597);
        escolhidos << permanentes.value(5);
        importar(98, 1, 598);
        importar(99, 1, 599);
        // An imported record in the bin: its copy (station 20's) takes its
        // values, the bin flag included.
        escolhidos << salvar(Montar(*arm, Caso(), 20, 1, AREA_IMPORTADO, 720, REMOVIDO_SIM));
        for (int j = 100; j < 131; ++j)
            importar(j, 1, 500 + j);
        return escolhidos;
    }
};

TEST_P(SubstituicaoConjunto, BatchesLeaveWhatRecordsOneByOneLeave)
{
    InicioCaso = QDate::currentDate();
    TUsuarioGuardado usuario;
    DefinirUsuarioResponsavel(10, QString());
    QString motivo;
    auto porRegistro = TBancoEsquemaTeste::Criar(Servidor(), motivo);
    EXIGIR_BANCO(porRegistro, motivo);
    auto emLotes = TBancoEsquemaTeste::Criar(Servidor(), motivo);
    EXIGIR_BANCO(emLotes, motivo);
    const TVetorPersistenteID ids = Povoar(*porRegistro);
    ASSERT_EQ(Povoar(*emLotes), ids);
    ASSERT_GT(ids.size(), 2 * TAMANHO_LOTE_IDENTIFICADORES);
    const QStringList antes = ConteudoTabelas(*emLotes, Caso().tabelas, false);
    ASSERT_TRUE(MesmoConteudo(ConteudoTabelas(*emLotes, Caso().tabelas), ConteudoTabelas(*porRegistro, Caso().tabelas)));

    std::unique_ptr<TDRegistro> armPorRegistro = porRegistro->Banco().CriarArmazenador(Caso().tipo);
    armPorRegistro->IncorporarEmConjunto = false;
    std::unique_ptr<TDRegistro> arm = emLotes->Banco().CriarArmazenador(Caso().tipo);
    // A stop asked once the first batch is written undoes the whole command
    // (on a server the identifiers it drew are a gap, the same in both).
    for (TDRegistro *a : {armPorRegistro.get(), arm.get()}) {
        TAcompanhamento acompanhamento;
        QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, [&](int posicao, int) {
            if (posicao >= TAMANHO_LOTE_IDENTIFICADORES - 1)
                acompanhamento.PedirParada();
        });
        EXPECT_THROW(a->IncorporarImportados(ids, 2, false, &acompanhamento), EParadaPedida);
    }
    EXPECT_TRUE(MesmoConteudo(ConteudoTabelas(*porRegistro, Caso().tabelas, false), antes));
    EXPECT_TRUE(MesmoConteudo(ConteudoTabelas(*emLotes, Caso().tabelas, false), antes));

    armPorRegistro->IncorporarImportados(ids, 2);
    const QStringList esperado = ConteudoTabelas(*porRegistro, Caso().tabelas);
    ASSERT_FALSE(ConteudoTabelas(*porRegistro, Caso().tabelas, false) == antes) << "the command changed nothing";

    QList<TComandoVerificado> comandos;
    QList<int> posicoes;
    {
        TComandosVerificadosGravados gravados;
        TAcompanhamento acompanhamento;
        QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, [&](int posicao, int maximo) {
            posicoes << posicao;
            EXPECT_EQ(maximo, ids.size() - 1);
        });
        arm->IncorporarImportados(ids, 2, false, &acompanhamento);
        comandos = gravados.Comandos();
    }
    ASSERT_FALSE(posicoes.isEmpty());
    EXPECT_EQ(posicoes.last(), ids.size() - 1);
    EXPECT_TRUE(MesmoConteudo(ConteudoTabelas(*emLotes, Caso().tabelas), esperado));

    // The set statements served the kinds they fit, every value bound; the
    // kinds with child rows went record by record.
    int deConjunto = 0;
    for (const TComandoVerificado &c : comandos) {
        if (c.DoTeste)
            continue;
        EXPECT_TRUE(c.Valores.isEmpty()) << c.Sql.toStdString();
        if (c.Sql.contains(QLatin1String(") SELECT CASE RegistroID WHEN ?")))
            ++deConjunto;
    }
    if (Caso().emConjunto)
        EXPECT_GE(deConjunto, 2);  // the first and the third batch
    else
        EXPECT_EQ(deConjunto, 0);
    // On a file whose statistics were never gathered the statements on the
    // batch's identifiers reach the rows by the key, and the copies are
    // looked up for each of them (never the whole permanent area first).
    if (Servidor() == TServidorTeste::SQLite) {
        EXPECT_GE(ExigirPlanosPelaChave(emLotes->Banco().Conexao(), comandos, Caso().tabelas.first()), 3);
        for (const TComandoVerificado &c : comandos) {
            if (!c.Sql.contains(QLatin1String(" AS I, P.RegistroID AS C ")))
                continue;
            SCOPED_TRACE(c.Sql.toStdString());
            const QStringList plano = PlanoSQLite(emLotes->Banco().Conexao(), c.Sql);
            ASSERT_FALSE(plano.isEmpty());
            // The batch's rows (one search per identifier), then the copies.
            EXPECT_TRUE(plano.last().startsWith(QLatin1String("SEARCH P "))) << plano.last().toStdString();
            for (const QString &linha : plano.mid(0, plano.size() - 1)) {
                EXPECT_FALSE(linha.startsWith(QLatin1String("SCAN")) || linha.contains(QLatin1String(" P ")))
                    << linha.toStdString();
                if (linha.startsWith(QLatin1String("SEARCH"))) {
                    EXPECT_TRUE(linha.startsWith(QLatin1String("SEARCH R "))
                                && linha.contains(QLatin1String("(RegistroID=?)")))
                        << linha.toStdString();
                }
            }
        }
    }
}

// A command's list in an order of its own (its search went by an index of
// dates, say), not that of the identifiers: the batches may go in the order
// of the identifiers, but the database must still be left as the records
// one by one leave it, in the list's order: the new records' identifiers
// drawn in that order, and of two imports that may match (one key, or one
// station on a level and on none) the one later in the list finding the
// earlier's row. A stop asked once a batch is written undoes the whole
// command.
TEST_P(SubstituicaoConjunto, AListInAnotherOrderLeavesWhatRecordsOneByOneLeave)
{
    InicioCaso = QDate::currentDate();
    TUsuarioGuardado usuario;
    DefinirUsuarioResponsavel(10, QString());
    struct TLista {
        const char *nome;
        bool repetida;  // station 150 imported again, the later import first in the list
        int nivel;      // the level of station 150's first import
    };
    for (const TLista lista : {TLista{"distinct keys", false, 1}, TLista{"a key imported twice", true, 1},
                               TLista{"a station on no level, then on one", true, NULO_INT}}) {
        SCOPED_TRACE(lista.nome);
        QString motivo;
        auto porRegistro = TBancoEsquemaTeste::Criar(Servidor(), motivo);
        EXIGIR_BANCO(porRegistro, motivo);
        auto emLotes = TBancoEsquemaTeste::Criar(Servidor(), motivo);
        EXIGIR_BANCO(emLotes, motivo);
        // Stations 0..39 with permanent copies; 200 imported stations; the
        // list takes them 37 apart (every one once), so that each batch of it
        // mixes the whole range of identifiers.
        const auto povoar = [&](TBancoEsquemaTeste &t) {
            std::unique_ptr<TDRegistro> arm = t.Banco().CriarArmazenador(Caso().tipo);
            for (int j = 0; j < 40; ++j)
                arm->Salvar(*Montar(*arm, Caso(), j, 1, AREA_PERMANENTE, 100 + j));
            TVetorPersistenteID importados;
            for (int j = 0; j < 200; ++j)
                importados << arm->Salvar(
                    *Montar(*arm, Caso(), j, j == 150 ? lista.nivel : 1, AREA_IMPORTADO, 500 + j));
            if (lista.repetida)
                importados << arm->Salvar(*Montar(*arm, Caso(), 150, 1, AREA_IMPORTADO, 900));
            TVetorPersistenteID escolhidos;
            for (qsizetype k = 0; k < importados.size(); ++k)
                escolhidos << importados.at((k * 37) % importados.size());
            if (lista.repetida) {  // the later import of station 150 first
                EXPECT_LT(escolhidos.indexOf(importados.last()), escolhidos.indexOf(importados.at(150)));
            }
            return escolhidos;
        };
        const TVetorPersistenteID ids = povoar(*porRegistro);
        ASSERT_EQ(povoar(*emLotes), ids);

        std::unique_ptr<TDRegistro> armPorRegistro = porRegistro->Banco().CriarArmazenador(Caso().tipo);
        armPorRegistro->IncorporarEmConjunto = false;
        armPorRegistro->IncorporarImportados(ids, 2);
        const QStringList esperado = ConteudoTabelas(*porRegistro, Caso().tabelas);

        std::unique_ptr<TDRegistro> arm = emLotes->Banco().CriarArmazenador(Caso().tipo);
        QList<TComandoVerificado> comandos;
        QList<int> posicoes;
        {
            TComandosVerificadosGravados gravados;
            TAcompanhamento acompanhamento;
            QObject::connect(&acompanhamento, &TAcompanhamento::Progresso,
                             [&](int posicao, int) { posicoes << posicao; });
            arm->IncorporarImportados(ids, 2, false, &acompanhamento);
            comandos = gravados.Comandos();
        }
        ASSERT_FALSE(posicoes.isEmpty());
        EXPECT_EQ(posicoes.last(), ids.size() - 1);
        EXPECT_TRUE(MesmoConteudo(ConteudoTabelas(*emLotes, Caso().tabelas), esperado));
        // Without records that may match, every batch went by sets, the whole
        // list read before the first row was written.
        qsizetype ultimaLeitura = -1, primeiraInsercao = -1;
        int insercoes = 0;
        for (qsizetype i = 0; i < comandos.size(); ++i) {
            const TComandoVerificado &c = comandos.at(i);
            if (c.DoTeste)
                continue;
            if (c.Sql.contains(QLatin1String(" R LEFT JOIN ")))
                ultimaLeitura = i;
            if (c.Sql.contains(QLatin1String(") SELECT CASE RegistroID WHEN ?")) && insercoes++ == 0)
                primeiraInsercao = i;
        }
        if (Caso().emConjunto && !lista.repetida) {
            EXPECT_GE(insercoes, 2);
            EXPECT_LT(ultimaLeitura, primeiraInsercao);
        }

        // The command again, stopped once its first batch is written: all of
        // it undone (on a server the identifiers it drew are a gap).
        const QStringList antes = ConteudoTabelas(*emLotes, Caso().tabelas, false);
        {
            TAcompanhamento acompanhamento;
            QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, [&](int posicao, int) {
                if (posicao >= TAMANHO_LOTE_IDENTIFICADORES - 1)
                    acompanhamento.PedirParada();
            });
            EXPECT_THROW(arm->IncorporarImportados(ids, 2, false, &acompanhamento), EParadaPedida);
        }
        EXPECT_TRUE(MesmoConteudo(ConteudoTabelas(*emLotes, Caso().tabelas, false), antes));
    }
}

// After a merge of many records into an SQLite file the kind's table is
// analysed again only when it may have grown a tenth past its statistics:
// ten thousand new rows beside 130,000 analysed leave them; beside the
// 10,000 imported rows alone the table doubles and they are taken again.
TEST(SubstituicaoEstatisticas, TakenAgainOnlyWhenTheMergeGrewTheTableByATenth)
{
    TUsuarioGuardado usuario;
    DefinirUsuarioResponsavel(10, QString());
    struct Caso {
        int outras;  // permanent rows of other stations
        bool analisada;
    };
    const int importadas = 10000;
    for (const Caso &c : {Caso{120000, false}, Caso{0, true}}) {
        SCOPED_TRACE(c.outras);
        QString motivo;
        auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        EXIGIR_BANCO(t, motivo);
        QSqlQuery q(t->Banco().Conexao());
        // Month rows: the other stations' permanent, then one station's
        // imported ones, each month once; identifiers from 1000.
        const auto inserir = [&](int de, int quantas, int estacao, int area) {
            const QString sql = QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                "INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                "NivelConsistencia, Data, MediaDiaria, Maxima, Cota01) SELECT 1000 + i, %4, 0, %5, %6, %3 + i / 6000, "
                "1, (1500 + (i % 6000) / 12) || '-' || substr('0' || (i % 12 + 1), -2) || '-01 00:00:00', 1, i % 97, "
                "i % 89 FROM n")
                                    .arg(de).arg(de + quantas - 1).arg(estacao).arg(area).arg(REMOVIDO_NAO)
                                    .arg(REPETIDO_NENHUM);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        };
        if (c.outras > 0)
            inserir(0, c.outras, ESTACAO_CONJUNTO, AREA_PERMANENTE);
        // Imported rows of stations no other row has.
        inserir(c.outras, importadas, ESTACAO_CONJUNTO + 1000, AREA_IMPORTADO);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Identificadores SET RegistroID = %1").arg(1000 + c.outras + importadas)));
        ASSERT_TRUE(q.exec(QStringLiteral("ANALYZE main")));
        const auto analisadas = [&] {
            return t->Valor(QStringLiteral("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = 'Cotas'"))
                .toInt();
        };
        ASSERT_EQ(analisadas(), c.outras + importadas);
        TVetorPersistenteID ids;
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID FROM Cotas WHERE Importado = %1 ORDER BY RegistroID")
                               .arg(AREA_IMPORTADO)));
        while (q.next())
            ids << q.value(0).toDouble();
        q.finish();
        ASSERT_EQ(ids.size(), importadas);
        t->Banco().CriarArmazenador(tregCotas)->IncorporarImportados(ids, 2);
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = %1").arg(AREA_PERMANENTE))
                      .toInt(),
                  c.outras + importadas);
        EXPECT_EQ(analisadas(), c.analisada ? c.outras + 2 * importadas : c.outras + importadas);
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, SubstituicaoConjunto,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::ValuesIn(CASOS)),
                         [](const auto &info) {
                             return NomeServidor(std::get<0>(info.param)) + std::string("_")
                                 + std::get<1>(info.param).nome;
                         });

} // namespace
