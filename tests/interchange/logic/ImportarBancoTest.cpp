// The intermediate-database import loop over an intermediate database filled
// through the storage classes, with a recording stand-in for the converter's
// recomputations: the records that reach the Importados area, the 35 kind
// lines and no ERRO line, the recomputations in order and each in its own
// guard, Stop, a database that cannot be opened, and rights.
#include "ExportacaoTeste.h"

#include "interchange/logic/ImportarThread.h"

#include "core/Excecoes.h"
#include "data/DDriver.h"

#include <QSqlRecord>
#include "common/TextoTeste.h"

namespace {

// Records the recomputations asked for, and fails the one named.
class RecalculoGravado : public IRecalculoImportacao {
public:
    void AtualizarChuvas2(TDBanco &b, const TNovosRegistros &n) override { Chamar(S("Chuvas2"), b, n); }
    void AtualizarCotasDuplas(TDBanco &b, const TNovosRegistros &n) override { Chamar(S("CotasDuplas"), b, n); }
    void AtualizarGranulometria(TDBanco &b, const TNovosRegistros &n) override { Chamar(S("Granulometria"), b, n); }
    void AtualizarCotas24(TDBanco &b, const TNovosRegistros &n) override { Chamar(S("Cotas24"), b, n); }
    void AtualizarChuvas24(TDBanco &b, const TNovosRegistros &n) override { Chamar(S("Chuvas24"), b, n); }

    QStringList Chamadas;
    TVetorPersistenteID CotasRecebidas;
    bool BancoAtual = true;
    // The page cache of the connection while the recomputations run.
    int Cache = 0;
    // The tables with planner's statistics, and the indexes of Cotas, when
    // the first recomputation runs.
    QStringList Estatisticas;
    QStringList IndicesCotas;
    QString Falha;

private:
    void Chamar(const QString &nome, TDBanco &banco, const TNovosRegistros &novos)
    {
        if (Chamadas.isEmpty()) {
            QSqlQuery q(banco.Conexao());
            if (q.exec(S("SELECT DISTINCT tbl FROM sqlite_stat1 ORDER BY tbl")))
                while (q.next())
                    Estatisticas << q.value(0).toString();
            q.prepare(S("SELECT name FROM sqlite_master WHERE type = ? AND tbl_name = ? ORDER BY name"));
            q.addBindValue(S("index"));
            q.addBindValue(S("Cotas"));
            if (q.exec())
                while (q.next())
                    IndicesCotas << q.value(0).toString();
        }
        Chamadas << nome;
        BancoAtual = BancoAtual && &banco == Banco();
        Cache = banco.Driver()->CachePaginas();
        CotasRecebidas = novos.Do(tregCotas);
        if (nome == Falha)
            throw TExcecao(S("falha simulada"));
    }
};

const QStringList LINHAS_RECALCULO = {
    S("Atualizando dados de Chuvas 2..."),        S("Dados de Chuvas 2 atualizados..."),
    S("Atualizando dados de Cotas Duplas..."),    S("Dados de Cotas Duplas atualizados..."),
    S("Atualizando dados de Granulometria..."),   S("Dados de Granulometria atualizados..."),
    S("Atualizando dados de Cotas Horárias..."),  S("Dados de Cotas Horárias atualizados..."),
    S("Atualizando dados de Chuvas Horárias..."), S("Dados de Chuvas Horárias atualizados..."),
};

class ImportacaoBanco : public BancoExportacao {
protected:
    // pelvorin.db with ten stage records of level 2 of station 100.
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
        auto arm = banco.CriarArmazenador(tregCotas);
        for (int mes = 1; mes <= 10; ++mes) {
            TBCotas c;
            c.EstacaoCodigo = 100;
            c.NivelConsistencia = NIVEL_CONSISTIDO;
            c.Data = QDateParaData(QDate(2019, mes, 1));
            c.SetCota(1, 100 + mes);
            arm->Salvar(c);
        }
    }

    // Every column of each row but the identifier, in the order given.
    QStringList Linhas(const TVetorPersistenteID &ids)
    {
        QStringList linhas;
        for (const double id : ids) {
            QSqlQuery q(Banco()->Conexao());
            q.prepare(S("SELECT * FROM Cotas WHERE RegistroID = ?"));
            q.addBindValue(id);
            if (!q.exec() || !q.next()) {
                ADD_FAILURE() << "sem a linha " << id;
                continue;
            }
            QStringList campos;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).compare(S("RegistroID"), Qt::CaseInsensitive) != 0)
                    campos << r.fieldName(i) + S("=") + q.value(i).toString();
            linhas << campos.join(S(";"));
        }
        return linhas;
    }

    QString m_intermediario;
};

TEST_F(ImportacaoBanco, TenStageRecordsThirtyFiveKindsAndTheRecomputations)
{
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);

    QStringList esperadas;
    for (const TTipoRegistro tipo : TImportarThread::TiposBancoIntermediario()) {
        const QString nome = NomeTipoRegistro(tipo);
        esperadas << S("Importanto registros de ") + nome + S("...");
        esperadas << QString::number(tipo == tregCotas ? 10 : 0) + S(" registros de ") + nome + S(" importados.");
    }
    // Called imported once it is: after the recomputations, which are part
    // of its transaction.
    esperadas << LINHAS_RECALCULO << m_intermediario + S(" importado.");
    EXPECT_EQ(relator.Linhas(), esperadas) << relator.Linhas().join('\n').toStdString();
    EXPECT_TRUE(relator.Linhas().filter(S("ERRO")).isEmpty());
    EXPECT_EQ(relator.Legendas, NomesTipos(TImportarThread::TiposBancoIntermediario()));

    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND Temporario = 0 AND Removido = 0 "
                                "AND ImportadoRepetido = 0 AND NivelConsistencia = 2")),
              10);
    EXPECT_EQ(recalculo.Chamadas,
              (QStringList{S("Chuvas2"), S("CotasDuplas"), S("Granulometria"), S("Cotas24"), S("Chuvas24")}));
    EXPECT_TRUE(recalculo.BancoAtual);
    // The recomputations get the identifiers of the rows this import stored.
    ASSERT_EQ(recalculo.CotasRecebidas.size(), 10);
    for (const double id : recalculo.CotasRecebidas)
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND RegistroID = ?"), {id}), 1);
}

// The run works with the page cache its options give the current
// connection, and leaves the connection's own when it ends.
TEST_F(ImportacaoBanco, RunsWithThePageCacheOfItsOptionsAndPutsItBack)
{
    const int antes = Banco()->Driver()->CachePaginas();
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    importar.Opcoes.CacheTrabalho = 4321;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    EXPECT_EQ(recalculo.Chamadas.size(), 5);
    EXPECT_EQ(recalculo.Cache, -4321);
    EXPECT_EQ(Banco()->Driver()->CachePaginas(), antes);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 10);
}

// The recomputations look rows up in the tables the run stored into: they
// find those tables' planner's statistics gathered with the new rows in (and
// no other table's), and once the run returns the connection checkpoints by
// itself again.
TEST_F(ImportacaoBanco, TheRecomputationsFindTheStatisticsOfTheTablesTheRunStoredInto)
{
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    ASSERT_EQ(recalculo.Chamadas.size(), 5);
    EXPECT_EQ(recalculo.Estatisticas, QStringList{S("Cotas")});
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 10);
    EXPECT_EQ(ContarPrincipal(S("PRAGMA wal_autocheckpoint")), 1000);
}

// A kind that brings at least LinhasAdiamentoListas records into a table
// holding no more has the table's list index put off for the run: the rows
// stored are those of a run that kept it, and the index is back, with its
// own text, before the recomputations run.
TEST_F(ImportacaoBanco, AListIndexPutOffForTheRunIsBackBeforeTheRecomputations)
{
    const auto indices = [&] {
        QStringList l;
        QSqlQuery q(Banco()->Conexao());
        q.prepare(S("SELECT name, sql FROM sqlite_master WHERE type = ? AND tbl_name = ? ORDER BY name"));
        q.addBindValue(S("index"));
        q.addBindValue(S("Cotas"));
        if (q.exec())
            while (q.next())
                l << q.value(0).toString() + S("|") + q.value(1).toString();
        return l;
    };
    const QStringList antes = indices();
    ASSERT_EQ(antes.filter(S("IDX_Cotas_Lista|")).size(), 1);
    // Whether the list index was there while the stage records were stored.
    const auto importar = [&](int adiamento, RecalculoGravado &recalculo, bool &listaDurante) {
        TImportarThread importar;
        importar.Arquivo = m_intermediario;
        importar.Conversor = &recalculo;
        importar.Opcoes.LinhasAdiamentoListas = adiamento;
        TAcompanhamentoGravado relator;
        listaDurante = false;
        QObject::connect(
            &relator, &TAcompanhamento::Progresso, &relator,
            [&](int posicao, int) {
                if (posicao > 0 && relator.Legendas.value(relator.Legendas.size() - 1) == NomeTipoRegistro(tregCotas))
                    listaDurante = !indices().filter(S("IDX_Cotas_Lista|")).isEmpty();
            },
            Qt::DirectConnection);
        importar.ImportarBanco(relator);
        EXPECT_TRUE(relator.Linhas().filter(S("ERRO")).isEmpty()) << relator.Linhas().join('\n').toStdString();
        return importar.Novos.Do(tregCotas);
    };
    bool listaDurante = true;
    // Ten records into an empty table: put off.
    RecalculoGravado adiando;
    const TVetorPersistenteID adiados = importar(10, adiando, listaDurante);
    EXPECT_FALSE(listaDurante);
    EXPECT_EQ(indices(), antes);
    EXPECT_TRUE(adiando.IndicesCotas.contains(S("IDX_Cotas_Lista")));
    // Ten more into a table of ten: put off again; then fewer than the
    // option's count: kept row by row.
    RecalculoGravado outra;
    const TVetorPersistenteID deNovo = importar(10, outra, listaDurante);
    EXPECT_FALSE(listaDurante);
    RecalculoGravado mantendo;
    const TVetorPersistenteID mantidos = importar(11, mantendo, listaDurante);
    EXPECT_TRUE(listaDurante);
    EXPECT_EQ(indices(), antes);
    ASSERT_EQ(adiados.size(), 10);
    EXPECT_EQ(Linhas(adiados), Linhas(mantidos));
    EXPECT_EQ(Linhas(deNovo), Linhas(mantidos));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 30);
    // The list index holds every row: a read through it finds them all.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas INDEXED BY IDX_Cotas_Lista WHERE Removido = 0 "
                                "AND Importado = 1 AND Temporario = 0 AND MediaDiaria >= 0")),
              ContarPrincipal(S("SELECT COUNT(*) FROM Cotas NOT INDEXED WHERE Removido = 0 AND Importado = 1 "
                                "AND Temporario = 0 AND MediaDiaria >= 0")));
}

// Stopped half-way, the run leaves nothing, with the list index it put off
// made again.
TEST_F(ImportacaoBanco, AStoppedRunLeavesNothingAndItsPutOffListIndexInPlace)
{
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Opcoes.LinhasAdiamentoListas = 1;
    importar.Opcoes.RegistrosPorLote = 1;
    TAcompanhamentoGravado relator;
    relator.PararNaPosicao(3);
    importar.ImportarBanco(relator);
    EXPECT_TRUE(importar.Desfeito);
    EXPECT_FALSE(importar.Gravado);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 0);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IDX_Cotas_Lista'")), 1);
}

TEST_F(ImportacaoBanco, AFailingRecomputationWritesItsLineAndTheNextRuns)
{
    RecalculoGravado recalculo;
    recalculo.Falha = S("Granulometria");
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    QStringList esperadas = LINHAS_RECALCULO;
    esperadas[5] = S("Atualização de dados de Granulometria abortado por erro: falha simulada");
    esperadas << m_intermediario + S(" importado.");
    EXPECT_EQ(relator.Linhas().mid(relator.Linhas().size() - 11), esperadas) << relator.Linhas().join('\n').toStdString();
    EXPECT_EQ(recalculo.Chamadas.size(), 5);
}

// Stop undoes every record stored before it, whether its batch was already
// confirmed or still open (batches of 1, of 2: one confirmed, one open, and
// of 500: all open), and nothing is recomputed: the memo names no count of
// the stopped kind and ends on the file's undoing.
class ImportacaoBancoLote : public ImportacaoBanco, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoBancoLote, StopDuringStageUndoesTheWholeFile)
{
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    importar.Opcoes.RegistrosPorLote = GetParam();
    TAcompanhamentoGravado relator;
    relator.PararNaPosicao(3);
    importar.ImportarBanco(relator);
    const QStringList linhas = relator.Linhas();
    const int cotas = linhas.indexOf(S("Importanto registros de Cotas..."));
    ASSERT_GT(cotas, 0) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.mid(cotas + 1),
              QStringList{TAcompanhamento::LinhaErro(
                  LinhaImportacaoDesfeita(m_intermediario, S("Operação interrompida pelo usuário.")))})
        << linhas.join('\n').toStdString();
    EXPECT_FALSE(Banco()->EmTransacao());
    EXPECT_TRUE(importar.Desfeito);
    EXPECT_TRUE(recalculo.Chamadas.isEmpty());
    auto outra = Banco()->NovaConexao();
    QSqlQuery q(outra->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Batches store exactly what one transaction per record stores: the same
// rows (all but the new identifier), the same memo lines and counts.
TEST_P(ImportacaoBancoLote, BatchesStoreWhatOneTransactionPerRecordStores)
{
    const auto importar = [&](int lote, QStringList &linhas) {
        TImportarThread importar;
        importar.Arquivo = m_intermediario;
        importar.Opcoes.RegistrosPorLote = lote;
        TAcompanhamentoGravado relator;
        importar.ImportarBanco(relator);
        linhas = relator.Linhas();
        return importar.Novos.Do(tregCotas);
    };
    QStringList linhasSozinhos;
    QStringList linhasLote;
    const TVetorPersistenteID sozinhos = importar(1, linhasSozinhos);
    const TVetorPersistenteID emLote = importar(GetParam(), linhasLote);
    ASSERT_EQ(sozinhos.size(), 10);
    EXPECT_EQ(linhasLote, linhasSozinhos);
    EXPECT_EQ(Linhas(emLote), Linhas(sozinhos));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 20);
}

// The fifth record is refused by the database: it leaves nothing of itself,
// the records before it in its batch and those after it are stored.
TEST_P(ImportacaoBancoLote, ARecordFailingInTheMiddleOfABatchLeavesNothingOfItself)
{
    QSqlQuery gatilho(Banco()->Conexao());
    ASSERT_TRUE(gatilho.exec(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas "
                               "WHEN NEW.Importado = 1 AND NEW.Cota01 = 105 "
                               "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END")));
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    importar.Opcoes.RegistrosPorLote = GetParam();
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    // The refused record's line is the run's only ERRO line.
    const QStringList erros = relator.Linhas().filter(S("ERRO"));
    ASSERT_EQ(erros.size(), 1) << relator.Linhas().join('\n').toStdString();
    EXPECT_TRUE(erros.first().startsWith(S("ERRO: não foi possível gravar registro de Cotas no banco de dados: ")));
    EXPECT_TRUE(erros.first().contains(S("quinto recusado")));
    EXPECT_TRUE(relator.Linhas().contains(S("9 registros de Cotas importados.")));
    EXPECT_FALSE(Banco()->EmTransacao());

    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 9);
    const TVetorPersistenteID novos = importar.Novos.Do(tregCotas);
    EXPECT_EQ(recalculo.CotasRecebidas, novos);
    auto arm = Banco()->CriarArmazenador(tregCotas);
    QList<int> meses;
    for (const double id : novos) {
        auto r = arm->Carregar(id);
        meses << DataParaQDate(dynamic_cast<TBCotas &>(*r).Data).month();
    }
    EXPECT_EQ(meses, (QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
}

INSTANTIATE_TEST_SUITE_P(Lotes, ImportacaoBancoLote, ::testing::Values(1, 2, 3, 500));

TEST_F(ImportacaoBanco, WithoutAConverterNoRecomputationLine)
{
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    EXPECT_EQ(relator.Linhas().last(), m_intermediario + S(" importado."));
    EXPECT_FALSE(relator.Linhas().join('\n').contains(S("Atualizando")));
}

TEST_F(ImportacaoBanco, AnUnreadableDatabaseEndsBeforeAnyKindAndAnyRecomputation)
{
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = Pasta(S("faltando.db"));
    importar.Conversor = &recalculo;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    ASSERT_EQ(relator.Linhas().size(), 1);
    EXPECT_TRUE(relator.Linhas()[0].startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + importar.Arquivo + S(": ")));
    EXPECT_TRUE(recalculo.Chamadas.isEmpty());
}

void SoLeitorBanco(int nivelExigido)
{
    if (nivelExigido > NIVEL_USUARIO_LEITOR)
        throw EUExcecao(S("O usuário não tem permissão para esta operação."));
}

TEST_F(ImportacaoBanco, AReaderCannotRunIt)
{
    DefinirVerificadorAcesso(SoLeitorBanco);
    RecalculoGravado recalculo;
    TImportarThread importar;
    importar.Arquivo = m_intermediario;
    importar.Conversor = &recalculo;
    TAcompanhamentoGravado relator;
    importar.ImportarBanco(relator);
    DefinirVerificadorAcesso(nullptr);
    EXPECT_EQ(relator.Linhas(), QStringList{S("ERRO: O usuário não tem permissão para esta operação.")});
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), 0);
    EXPECT_TRUE(recalculo.Chamadas.isEmpty());
}

} // namespace
