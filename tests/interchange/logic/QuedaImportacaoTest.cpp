// Imports and exports killed at random moments: the test program runs itself
// again as a child (tests/common/ProcessoFilho.h) that imports an interchange
// file into a copy of a current database, or exports records into an
// interchange file, and is killed with SIGKILL at a random moment of the
// work. Then the current database must hold exactly the rows it held before
// the file or those of a whole import, and the target of the export must be
// the file it was or the whole new one, with nothing half-written beside it
// once the next export ran.

#include "ConversorTextoTeste.h"
#include "common/AcessoFixtures.h"
#include "common/ContagemTeste.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/ConteudoArquivoTeste.h"
#include "common/ProcessoFilho.h"

#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"
#include "core/Acompanhamento.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include "common/TextoTeste.h"

namespace {

const char *const VAR_TIPO = "TARVO_QUEDA_IMPORTACAO";
const char *const VAR_BANCO = "TARVO_QUEDA_BANCO";
const char *const VAR_ARQUIVO = "TARVO_QUEDA_ARQUIVO";

constexpr int REGISTROS = 1500;             // stage months an import moves
constexpr int REGISTROS_EXPORTACAO = 600;   // and an export (each in a transaction of its own)
constexpr int RODADAS = 20;      // kills per kind

// Stage months of stations 1000 on, stored in the database at the path.
void GravarCotas(const QString &arquivo, int quantos, int primeiraEstacao)
{
    auto banco = ConexaoArquivo(arquivo);
    TDCotas cotas(*banco);
    std::vector<std::unique_ptr<TBCotas>> registros;
    QList<TBRegistro *> ponteiros;
    for (int i = 0; i < quantos; ++i) {
        auto r = std::make_unique<TBCotas>();
        r->EstacaoCodigo = primeiraEstacao + i / 12;
        r->NivelConsistencia = NIVEL_BRUTO;
        r->Importado = AREA_PERMANENTE;
        r->Data = CodificarData(1, 1 + i % 12, 2001);
        for (int d = 1; d <= 28; ++d) {
            r->SetCota(d, 100 + i + d);
            r->SetCotaStatus(d, STATUS_REAL);
        }
        r->Maxima = 128 + i;
        r->Minima = 101 + i;
        ponteiros << r.get();
        registros.push_back(std::move(r));
    }
    cotas.SalvarVarios(ponteiros);
}

// The hidden temporary files of the program's pattern in the folder.
QStringList Temporarios(const QString &pasta)
{
    return QDir(pasta).entryList({S(".*")}, QDir::Files | QDir::Hidden);
}

// A count of the file (checked sound first); -1 when it cannot be read.
int Contar(const QString &arquivo, const QString &sql = S("SELECT COUNT(*) FROM Cotas"),
           const TOrigemFonte &origem = TOrigemFonte::current())
{
    int n = -1;
    LerArquivo(arquivo, [&](QSqlDatabase &db) { n = ::Contar(db, sql, {}, origem); });
    return n;
}

// An agency file of daily stage months, two-reading rainfall and stage days
// and hourly stage days (these three recomputed after the import).
QString TextoAgencia(const QString &caminho)
{
    QStringList linhas;
    for (int estacao = 1000; estacao < 1060; ++estacao) {
        for (int mes = 1; mes <= 12; ++mes) {
            QStringList dias;
            for (int d = 1; d <= 28; ++d)
                dias << QString::number(100 + (estacao + mes * d) % 700);
            linhas << Linhas::R05(estacao, mes, 2001, dias);
        }
        for (int dia = 1; dia <= 10; ++dia) {
            linhas << Linhas::R03(estacao, dia, 2, 2001, QString::number(dia * 3), QString::number(dia + estacao % 9));
            linhas << Linhas::R06(estacao, dia, 3, 2001, QString::number(200 + dia), QString::number(210 + dia));
        }
        for (int dia = 1; dia <= 3; ++dia)
            for (int hora = 0; hora < 24; ++hora)
                linhas << Linhas::R07(estacao, dia, 4, 2001, hora, QString::number(300 + (hora * 7 + dia) % 50));
    }
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(linhas.join(QLatin1Char('\n')).toUtf8() + '\n');
    return caminho;
}

// ---- The child ----------------------------------------------------------------------------

void Exportar(const QString &arquivo)
{
    TDCotas cotas(*Banco());
    QSqlQuery q(Banco()->Conexao());
    TVetorPersistenteID ids;
    if (q.exec(S("SELECT RegistroID FROM Cotas ORDER BY RegistroID")))
        while (q.next())
            ids << q.value(0).toDouble();
    TAcompanhamento relator;
    AvisarPassos(relator);
    TExportarThread exportar(arquivo, ids, tregCotas, false);
    exportar.ExportarRegistros(relator);
}

class TFilho : public ::testing::Test {
public:
    void TestBody() override
    {
        DefinirBanco(ConexaoArquivo(qEnvironmentVariable(VAR_BANCO)));
        DefinirUsuarioResponsavel(10, QString());
        const QString tipo = qEnvironmentVariable(VAR_TIPO);
        const QString arquivo = qEnvironmentVariable(VAR_ARQUIVO);
        if (tipo == S("access")) {
            // The working copies of the Access file go to a folder beside it
            // that outlives the child, where the next run must find what a
            // killed one left; SQLite's own temporaries stay in the child's
            // folder, which the parent removes.
            qputenv("SQLITE_TMPDIR", qgetenv("TMPDIR"));
            qputenv("TMPDIR", QFile::encodeName(QFileInfo(arquivo).absolutePath() + S("/temporaria")));
        }
        AvisarPai(MARCA_PRONTO);
        if (tipo == S("exportacao")) {
            Exportar(arquivo);
        } else if (tipo == S("agencia")) {
            TAcompanhamento relator;
            AvisarPassos(relator);
            TImportacaoTexto importacao;
            importacao.Texto = arquivo;
            importacao.Intermediario = QFileInfo(arquivo).absolutePath() + S("/pelvorin.db");
            importacao.Executar(relator);
        } else {  // an interchange file (SQLite or Access)
            TAcompanhamento relator;
            AvisarPassos(relator);
            TImportarThread importar;
            importar.Arquivos = {arquivo};
            importar.ImportarArquivos(relator);
        }
        AvisarPai(MARCA_FEITO);
        EsperarMorte();
    }
};

const bool g_filho = [] {
    if (qEnvironmentVariableIsEmpty(VAR_TIPO))
        return false;
    ::testing::RegisterTest("QuedaImportacaoFilho", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TFilho; });
    return true;
}();

// ---- The parent ---------------------------------------------------------------------------

class QuedaImportacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_semente = QRandomGenerator::securelySeeded().generate();
        m_sorteio.seed(m_semente);
    }
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }

    // Runs the child over the database and the file and kills it at its
    // passos-th step (never when negative: then waited for until its work is
    // over, its steps counted in *total). True when its work was over before
    // the kill.
    bool Rodar(const QString &tipo, const QString &banco, const QString &arquivo, qsizetype passos,
               qsizetype *total = nullptr)
    {
        TProcessoFilho filho;
        std::string erro;
        const bool iniciado = filho.Iniciar(S("QuedaImportacaoFilho.Executar"),
                                            {{S(VAR_TIPO), tipo}, {S(VAR_BANCO), banco}, {S(VAR_ARQUIVO), arquivo}},
                                            m_pasta.path(), erro);
        EXPECT_TRUE(iniciado) << erro;
        if (!iniciado)
            return false;
        if (passos < 0)
            EXPECT_TRUE(filho.Esperar(MARCA_FEITO));
        else
            filho.Esperar(MARCA_PASSO, passos);
        const bool feito = filho.Vezes(MARCA_FEITO) > 0;
        if (total)
            *total = filho.Vezes(MARCA_PASSO);
        EXPECT_TRUE(filho.Matar(erro)) << erro;
        return feito;
    }

    // Any step of the run, from its start to its end.
    qsizetype Momento(qsizetype passos) { return m_sorteio.bounded(passos + 1); }

    QTemporaryDir m_pasta;
    quint32 m_semente = 0;
    QRandomGenerator m_sorteio;
};

} // namespace

class QuedaImportacaoTipo : public QuedaImportacao, public ::testing::WithParamInterface<const char *> {};

// An import killed anywhere leaves the current database with the rows it had
// before the file or with those of the whole file (for an agency file, its
// recomputed summaries included).
TEST_P(QuedaImportacaoTipo, KilledImportLeavesTheDatabaseBeforeOrAfterTheWholeFile)
{
    SCOPED_TRACE(::testing::Message() << "seed " << m_semente);
    const QString tipo = S(GetParam());
    const QString base = Pasta(S("base.db"));
    ExtrairRecurso(S("BANCO"), base);
    GravarCotas(base, 30, 500);
    QString fonte;
    if (tipo == S("agencia")) {
        fonte = TextoAgencia(Pasta(S("agencia.txt")));
    } else {
        fonte = Pasta(S("Inter.db"));
        ExtrairRecurso(S("BANCO"), fonte);
        GravarCotas(fonte, REGISTROS, 1000);
    }
    const auto antes = Conteudo(base);

    const QString depois = Pasta(S("depois.db"));
    CopiarBanco(base, depois);
    qsizetype passos = 0;
    ASSERT_TRUE(Rodar(tipo, depois, fonte, -1, &passos));
    ASSERT_GT(passos, 0) << "the import said nothing of its steps";
    const auto inteiro = Conteudo(depois);
    ASSERT_FALSE(Diferentes(antes, inteiro).isEmpty()) << "the import stored nothing";
    if (tipo == S("agencia")) {
        // The whole import has its recomputed summaries (the converter
        // leaves the hourly days without them).
        EXPECT_GT(Contar(depois, S("SELECT COUNT(*) FROM Cotas24 WHERE Importado = 1 AND Maxima IS NOT NULL")), 0);
    }

    const QString banco = Pasta(S("principal.db"));
    int interrompidas = 0;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        CopiarBanco(base, banco);
        if (!Rodar(tipo, banco, fonte, Momento(passos)))
            ++interrompidas;
        const auto agora = Conteudo(banco);
        const QStringList deAntes = Diferentes(antes, agora);
        const QStringList deDepois = Diferentes(inteiro, agora);
        EXPECT_TRUE(deAntes.isEmpty() || deDepois.isEmpty())
            << "differs from before in: " << deAntes.join(S("; ")).toStdString()
            << "\nand from after in: " << deDepois.join(S("; ")).toStdString();
        if (HasFailure())
            return;
    }
    EXPECT_GT(interrompidas, 0) << "no kill came before the import was over";
}

INSTANTIATE_TEST_SUITE_P(Tipos, QuedaImportacaoTipo, ::testing::Values("intercambio", "agencia"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

// An export killed anywhere leaves the target as it was (missing, or with
// the records it held) or with all the records of the run; the next export
// removes the temporary files it left.
TEST_F(QuedaImportacao, KilledExportLeavesTheTargetAsItWasOrWholeAndTheNextExportCleansUp)
{
    SCOPED_TRACE(::testing::Message() << "seed " << m_semente);
    const QString banco = Pasta(S("principal.db"));
    ExtrairRecurso(S("BANCO"), banco);
    GravarCotas(banco, REGISTROS_EXPORTACAO, 1000);
    const QString existente = Pasta(S("existente.db"));
    ExtrairRecurso(S("BANCO"), existente);
    GravarCotas(existente, 7, 9000);

    const QString destino = Pasta(S("Inter.db"));
    qsizetype passos = 0;
    ASSERT_TRUE(Rodar(S("exportacao"), banco, destino, -1, &passos));
    ASSERT_GT(passos, 0) << "the export said nothing of its steps";
    ASSERT_EQ(Contar(destino), REGISTROS_EXPORTACAO);

    int interrompidas = 0;
    bool sobrou = false;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        // Even rounds make a new file, odd ones add to one.
        const bool acrescentar = rodada % 2 == 1;
        QFile::remove(destino);
        if (acrescentar) {
            ASSERT_TRUE(QFile::copy(existente, destino));
        }
        if (!Rodar(S("exportacao"), banco, destino, Momento(passos)))
            ++interrompidas;
        sobrou = sobrou || !Temporarios(m_pasta.path()).isEmpty();
        if (!QFileInfo::exists(destino)) {
            EXPECT_FALSE(acrescentar) << "the file added to is gone";
            continue;
        }
        const int cotas = Contar(destino);
        if (acrescentar) {
            EXPECT_TRUE(cotas == 7 || cotas == 7 + REGISTROS_EXPORTACAO) << cotas << " records";
        } else {
            EXPECT_EQ(cotas, REGISTROS_EXPORTACAO);
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(interrompidas, 0) << "no kill came before the export was over";
    EXPECT_TRUE(sobrou) << "no kill left a temporary file";

    // The next export, here, removes what the killed ones left.
    DefinirBanco(ConexaoArquivo(banco));
    QFile::remove(destino);
    Exportar(destino);
    EXPECT_EQ(Contar(destino), REGISTROS_EXPORTACAO);
    EXPECT_EQ(Temporarios(m_pasta.path()), QStringList());
}

// The legacy Access interchange file (tests/fixtures/mdb/Intercambio_Jet4.mdb:
// 300 stage months) imported through its working copy and killed anywhere,
// in the copy or in the import: the database holds the rows before the file
// or those of the whole file, sound; the file is never written; the next
// run removes the working copies the killed ones left, and leaves none.
TEST_F(QuedaImportacao, KilledAccessImportLeavesTheDatabaseBeforeOrAfterAndTheNextRunRemovesItsCopies)
{
    SCOPED_TRACE(::testing::Message() << "seed " << m_semente);
    const QString base = Pasta(S("base.db"));
    ExtrairRecurso(S("BANCO"), base);
    GravarCotas(base, 30, 500);
    const QString fixture = ArquivoFixture(S("mdb/Intercambio_Jet4.mdb"));
    ASSERT_TRUE(QFile::exists(fixture)) << FaltaFixture(fixture).toStdString();
    const QString fonte = Pasta(S("Inter.mdb"));
    ASSERT_TRUE(QFile::copy(fixture, fonte));
    const auto soma = [&] {
        QFile f(fonte);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray somaFonte = soma();
    const QString temporaria = Pasta(S("temporaria"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    const auto sobras = [&] { return SobrasDosFilhos(temporaria); };
    const auto antes = Conteudo(base);

    const QString depois = Pasta(S("depois.db"));
    CopiarBanco(base, depois);
    qsizetype passos = 0;
    ASSERT_TRUE(Rodar(S("access"), depois, fonte, -1, &passos));
    ASSERT_GT(passos, 0) << "the import said nothing of its steps";
    const auto inteiro = Conteudo(depois);
    ASSERT_EQ(Contar(depois), 30 + 300);
    // Row i of the file (0 to 299) reads 100 + i + 28 on day 28.
    ASSERT_EQ(Contar(depois, S("SELECT SUM(Cota28) FROM Cotas WHERE EstacaoCodigo BETWEEN 2000 AND 2024")),
              300 * 128 + 299 * 300 / 2);
    EXPECT_EQ(sobras(), QStringList()) << "a whole run left its working copy";

    const QString banco = Pasta(S("principal.db"));
    int interrompidas = 0;
    int comSobras = 0;
    int comoAntes = 0;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        CopiarBanco(base, banco);
        if (!Rodar(S("access"), banco, fonte, Momento(passos)))
            ++interrompidas;
        if (!sobras().isEmpty())
            ++comSobras;
        const auto agora = Conteudo(banco);
        const QStringList deAntes = Diferentes(antes, agora);
        const QStringList deDepois = Diferentes(inteiro, agora);
        if (deAntes.isEmpty())
            ++comoAntes;
        EXPECT_TRUE(deAntes.isEmpty() || deDepois.isEmpty())
            << "differs from before in: " << deAntes.join(S("; ")).toStdString()
            << "\nand from after in: " << deDepois.join(S("; ")).toStdString();
        if (HasFailure())
            return;
    }
    RecordProperty("steps", int(passos));
    RecordProperty("kills", RODADAS);
    RecordProperty("asBefore", comoAntes);
    RecordProperty("interrupted", interrompidas);
    RecordProperty("leftCopies", comSobras);
    EXPECT_GT(interrompidas, 0) << "no kill came before the import was over";
    EXPECT_GT(comSobras, 0) << "no kill left a working copy";

    // The next run: whole, and nothing left in the temporary folder, the
    // killed runs' copies included; nothing beside the file either.
    CopiarBanco(base, banco);
    ASSERT_TRUE(Rodar(S("access"), banco, fonte, -1));
    EXPECT_TRUE(Diferentes(inteiro, Conteudo(banco)).isEmpty());
    EXPECT_EQ(sobras(), QStringList());
    EXPECT_EQ(Temporarios(m_pasta.path()), QStringList());
    EXPECT_EQ(soma(), somaFonte) << "the Access file was written";
}
