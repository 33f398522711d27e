// A process killed while it saves records leaves the SQLite file sound: the
// test program runs itself again as a writer (selected by an environment
// variable) that saves batches of records and single records and updates in
// a loop, kills it with SIGKILL at random moments, and then checks the file:
// integrity, every record complete and consistent, every batch all there or
// not at all, the identifier counter above every identifier, and a new save.

#include "ArmazenadorTesteFixture.h"
#include "BancoTeste.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/ProcessoFilho.h"

#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

const char *const VAR_ARQUIVO = "TARVO_QUEDA_ARQUIVO";
const char *const VAR_TIPO = "TARVO_QUEDA_TIPO";

constexpr int LOTE = 12;                 // records per batch
constexpr int PRIMEIRO_LOTE = 1000000;   // codes of batch records start here
constexpr int LOTES_ATE_QUEDA = 20;      // the kill comes after at most this many batches of a round

// One record kind under test: how to make its file, its storage object and
// self-checking records (the values follow from the code and the version).
class TTipoQueda {
public:
    virtual ~TTipoQueda() = default;
    virtual void CriarArquivo(const QString &arquivo) = 0;
    virtual std::unique_ptr<TDRegistro> Armazenador(TDBanco &banco) = 0;
    virtual std::unique_ptr<TBRegistro> Montar(int codigo, int versao) = 0;
    // True when the record is complete and consistent; its code and version.
    virtual bool Conferir(const TBRegistro &r, int &codigo, int &versao, QString &erro) = 0;
    // Highest code stored, 0 when none.
    virtual int MaiorCodigo(TDBanco &banco) = 0;
    virtual QString TabelaPrincipal() = 0;
    virtual QString TabelaFilha() = 0;
};

// The generic record kind of the storage fixture: 31 "days" in the child
// table and their sum as the summary figure.
class TTipoQuedaTeste : public TTipoQueda {
public:
    static constexpr int DIAS = 31;

    void CriarArquivo(const QString &arquivo) override
    {
        const QString nome = QStringLiteral("queda-criacao");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(arquivo);
            ASSERT_TRUE(db.open());
            QStringList ddl = TBancoTeste::TabelasIdentificadores();
            ddl << TDTeste::Ddl();
            for (QString c : ddl) {
                c.replace(QLatin1String("DOUBLE"), QLatin1String("REAL"));
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(c)) << c.toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
    std::unique_ptr<TDRegistro> Armazenador(TDBanco &banco) override { return std::make_unique<TDTeste>(banco); }

    static double Dia(int codigo, int versao, int d) { return codigo * 0.25 + versao * 1000.0 + d; }

    std::unique_ptr<TBRegistro> Montar(int codigo, int versao) override
    {
        auto r = std::make_unique<TBTeste>();
        r->Codigo = codigo;
        r->Nome = QStringLiteral("registro %1 versão %2").arg(codigo).arg(versao);
        double soma = 0;
        for (int d = 0; d < DIAS; ++d) {
            r->Filhos << Dia(codigo, versao, d);
            soma += r->Filhos.last();
        }
        r->Valor = soma;
        return r;
    }

    bool Conferir(const TBRegistro &registro, int &codigo, int &versao, QString &erro) override
    {
        const auto &r = static_cast<const TBTeste &>(registro);
        codigo = r.Codigo;
        const QStringList partes = r.Nome.split(QLatin1Char(' '));
        bool ok = partes.size() == 4 && partes[1].toInt() == codigo;
        versao = ok ? partes[3].toInt(&ok) : -1;
        if (!ok) {
            erro = QStringLiteral("nome \"%1\" do código %2").arg(r.Nome).arg(codigo);
            return false;
        }
        if (r.Filhos.size() != DIAS) {
            erro = QStringLiteral("código %1 com %2 dias").arg(codigo).arg(r.Filhos.size());
            return false;
        }
        double soma = 0;
        for (int d = 0; d < DIAS; ++d) {
            if (r.Filhos[d] != Dia(codigo, versao, d)) {
                erro = QStringLiteral("código %1 versão %2: dia %3 errado").arg(codigo).arg(versao).arg(d);
                return false;
            }
            soma += r.Filhos[d];
        }
        if (r.Valor != soma) {
            erro = QStringLiteral("código %1 versão %2: soma errada").arg(codigo).arg(versao);
            return false;
        }
        return true;
    }

    int MaiorCodigo(TDBanco &banco) override
    {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT MAX(Codigo) AS m FROM TesteReg WHERE Codigo < %1").arg(PRIMEIRO_LOTE));
        const int m = q.LerInteiro(QStringLiteral("m"));
        return EhNulo(m) ? 0 : m;
    }
    QString TabelaPrincipal() override { return QStringLiteral("TesteReg"); }
    QString TabelaFilha() override { return QStringLiteral("TesteRegFilho"); }
};

// Monthly stage series on the program's schema: the code is the station, the
// 31 days follow from it and the version, and so do the month's figures.
class TTipoQuedaCotas : public TTipoQueda {
public:
    void CriarArquivo(const QString &arquivo) override { CriarArquivoBanco(arquivo); }
    std::unique_ptr<TDRegistro> Armazenador(TDBanco &banco) override { return std::make_unique<TDCotas>(banco); }

    static double Dia(int codigo, int versao, int d) { return (codigo % 10000) * 0.5 + versao * 100.0 + d; }

    std::unique_ptr<TBRegistro> Montar(int codigo, int versao) override
    {
        auto r = std::make_unique<TBCotas>();
        r->EstacaoCodigo = codigo;
        r->NivelConsistencia = NIVEL_BRUTO;
        r->Importado = AREA_PERMANENTE;
        r->Data = CodificarData(1, 1, 2000);
        Resumir(*r, codigo, versao);
        for (int d = 1; d <= 31; ++d) {
            r->SetCota(d, Dia(codigo, versao, d));
            r->SetCotaStatus(d, STATUS_REAL);
        }
        return r;
    }

    bool Conferir(const TBRegistro &registro, int &codigo, int &versao, QString &erro) override
    {
        const auto &r = static_cast<const TBCotas &>(registro);
        codigo = r.EstacaoCodigo;
        versao = int(std::lround((r.GetCota(1) - Dia(codigo, 0, 1)) / 100.0));
        for (int d = 1; d <= 31; ++d) {
            if (r.GetCota(d) != Dia(codigo, versao, d) || r.GetCotaStatus(d) != STATUS_REAL) {
                erro = QStringLiteral("estação %1 versão %2: dia %3 errado").arg(codigo).arg(versao).arg(d);
                return false;
            }
        }
        TBCotas esperado;
        Resumir(esperado, codigo, versao);
        if (r.Maxima != esperado.Maxima || r.Minima != esperado.Minima || r.Media != esperado.Media
            || r.DiaMaxima != esperado.DiaMaxima || r.DiaMinima != esperado.DiaMinima
            || r.MaximaStatus != STATUS_REAL || r.MediaStatus != STATUS_REAL || r.Data != CodificarData(1, 1, 2000)) {
            erro = QStringLiteral("estação %1 versão %2: resumo errado").arg(codigo).arg(versao);
            return false;
        }
        return true;
    }

    int MaiorCodigo(TDBanco &banco) override
    {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT MAX(EstacaoCodigo) AS m FROM Cotas WHERE EstacaoCodigo < %1").arg(PRIMEIRO_LOTE));
        const int m = q.LerInteiro(QStringLiteral("m"));
        return EhNulo(m) ? 0 : m;
    }
    QString TabelaPrincipal() override { return QStringLiteral("Cotas"); }
    QString TabelaFilha() override { return QString(); }  // the days are columns of the row

private:
    static void Resumir(TBCotas &r, int codigo, int versao)
    {
        double soma = 0;
        for (int d = 1; d <= 31; ++d)
            soma += Dia(codigo, versao, d);
        r.Maxima = Dia(codigo, versao, 31);
        r.Minima = Dia(codigo, versao, 1);
        r.Media = soma / 31;
        r.DiaMaxima = 31;
        r.DiaMinima = 1;
        r.MaximaStatus = r.MinimaStatus = r.MediaStatus = STATUS_REAL;
    }
};

std::unique_ptr<TTipoQueda> CriarTipo(const QString &nome)
{
    if (nome == QLatin1String("cotas"))
        return std::make_unique<TTipoQuedaCotas>();
    return std::make_unique<TTipoQuedaTeste>();
}

// ---- The writer (the child process) ---------------------------------------------

void EscreverAteCair(const QString &arquivo, TTipoQueda &tipo)
{
    auto banco = ConexaoArquivo(arquivo);
    auto arm = tipo.Armazenador(*banco);
    DefinirUsuarioResponsavel(10, QString());

    // Go on after what earlier writers left.
    int lote;
    {
        TDConsulta q(*banco);
        q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tipo.TabelaPrincipal()));
        lote = q.LerInteiro(QStringLiteral("n")) + 1;  // never reused: at most one batch per row
    }
    int codigo = tipo.MaiorCodigo(*banco);
    std::map<double, std::pair<int, int>> salvos;  // id -> code, version
    QRandomGenerator sorteio(quint32(QCoreApplication::applicationPid()));
    // What the parent waits for: the first batch stored, each batch stored,
    // the first update stored. The writer goes on until it is killed (or,
    // the parent gone, its next line kills it).
    const auto avisar = [](const char *evento) {
        std::printf("\n%s\n", evento);
        std::fflush(stdout);
    };
    bool avisou = false, atualizou = false;
    for (;;) {
        std::vector<std::unique_ptr<TBRegistro>> registros;
        QList<TBRegistro *> ponteiros;
        for (int i = 0; i < LOTE; ++i) {
            registros.push_back(tipo.Montar(PRIMEIRO_LOTE + lote * LOTE + i, 0));
            ponteiros << registros.back().get();
        }
        arm->SalvarVarios(ponteiros);
        ++lote;
        if (!avisou) {
            AvisarPai(MARCA_PRONTO);
            avisou = true;
        }
        AvisarPai(MARCA_PASSO);
        for (int i = 0; i < 3; ++i) {
            auto r = tipo.Montar(++codigo, 0);
            salvos[arm->Salvar(*r)] = {codigo, 0};
        }
        // An update of a record saved before, to a new version.
        auto it = salvos.begin();
        std::advance(it, sorteio.bounded(int(salvos.size())));
        auto r = tipo.Montar(it->second.first, it->second.second + 1);
        r->RegistroID = it->first;
        arm->Salvar(*r);
        it->second.second += 1;
        if (!atualizou) {
            avisar("atualizado");
            atualizou = true;
        }
    }
}

class TEscritor : public ::testing::Test {
public:
    void TestBody() override
    {
        auto tipo = CriarTipo(qEnvironmentVariable(VAR_TIPO));
        EscreverAteCair(qEnvironmentVariable(VAR_ARQUIVO), *tipo);
    }
};

// Registered only in the child, so the normal runs never see it.
const bool g_escritor = [] {
    if (qEnvironmentVariableIsEmpty(VAR_ARQUIVO))
        return false;
    ::testing::RegisterTest("QuedaGravacaoEscritor", "Escrever", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TEscritor; });
    return true;
}();

// ---- The checks (the parent) ------------------------------------------------------

struct TResumo {
    int registros = 0;
    int atualizados = 0;
};

void ConferirArquivo(const QString &arquivo, TTipoQueda &tipo, TResumo &resumo)
{
    auto banco = ConexaoArquivo(arquivo);
    TDConsulta q(*banco);
    q.Abrir(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_FALSE(q.FimDeDados());
    EXPECT_EQ(q.LerValor(q.Colunas().value(0)).toString(), QStringLiteral("ok"));

    // No child row without its main row.
    if (!tipo.TabelaFilha().isEmpty()) {
        q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE RegistroID NOT IN (SELECT RegistroID FROM %2)")
                    .arg(tipo.TabelaFilha(), tipo.TabelaPrincipal()));
        EXPECT_EQ(q.LerInteiro(QStringLiteral("n")), 0);
    }

    auto arm = tipo.Armazenador(*banco);
    q.Abrir(QStringLiteral("SELECT RegistroID FROM %1").arg(tipo.TabelaPrincipal()));
    QList<double> ids;
    for (; !q.FimDeDados(); q.Proximo())
        ids << q.LerFloat(QStringLiteral("RegistroID"));
    double maiorID = 0;
    QMap<int, int> porLote;
    QSet<int> codigos;
    resumo = TResumo();
    for (double id : ids) {
        maiorID = std::max(maiorID, id);
        auto r = arm->Carregar(id);
        int codigo = 0, versao = 0;
        QString erro;
        ASSERT_TRUE(tipo.Conferir(*r, codigo, versao, erro)) << erro.toStdString();
        EXPECT_FALSE(codigos.contains(codigo)) << "code stored twice: " << codigo;
        codigos.insert(codigo);
        if (codigo >= PRIMEIRO_LOTE)
            porLote[(codigo - PRIMEIRO_LOTE) / LOTE] += 1;
        if (versao > 0)
            ++resumo.atualizados;
        ++resumo.registros;
    }
    for (auto it = porLote.cbegin(); it != porLote.cend(); ++it)
        EXPECT_EQ(it.value(), LOTE) << "batch " << it.key() << " stored in part";

    // The counter holds the last identifier handed out: never below a stored
    // one, so the next (the counter plus one) is above them all.
    q.Abrir(QStringLiteral("SELECT RegistroID FROM Identificadores"));
    EXPECT_GE(q.LerFloat(QStringLiteral("RegistroID")), maiorID);

    // The file takes a new record.
    auto novo = tipo.Montar(PRIMEIRO_LOTE - 1 - resumo.registros, 0);
    const double id = arm->Salvar(*novo);
    EXPECT_GT(id, maiorID);
    int codigo = 0, versao = 0;
    QString erro;
    EXPECT_TRUE(tipo.Conferir(*arm->Carregar(id), codigo, versao, erro)) << erro.toStdString();
    arm->Eliminar({id});
}

}  // namespace

class QuedaGravacao : public ::testing::TestWithParam<const char *> {};

TEST_P(QuedaGravacao, WriterKilledAtRandomMomentsLeavesEveryRecordWhole)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("queda.db"));
    const QString nomeTipo = QString::fromLatin1(GetParam());
    auto tipo = CriarTipo(nomeTipo);
    tipo->CriarArquivo(arquivo);

    const quint32 semente = QRandomGenerator::securelySeeded().generate();
    SCOPED_TRACE(::testing::Message() << "seed " << semente);
    QRandomGenerator sorteio(semente);

    constexpr int RODADAS = 6;
    TResumo resumo;
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        TProcessoFilho filho;
        std::string erro;
        ASSERT_TRUE(filho.Iniciar(QStringLiteral("QuedaGravacaoEscritor.Escrever"),
                                  {{QString::fromLatin1(VAR_ARQUIVO), arquivo}, {QString::fromLatin1(VAR_TIPO), nomeTipo}},
                                  pasta.path(), erro))
            << erro;
        // Every round waits for a stored batch, every other one for a stored
        // update as well, however slowly the writer runs (under a sanitizer,
        // say); then the kill comes after a number of batches drawn at random.
        if (rodada % 2 == 1) {
            ASSERT_TRUE(filho.Esperar("\natualizado\n")) << "the writer did not get to an update";
        }
        const qsizetype lotes = filho.Vezes(MARCA_PASSO) + sorteio.bounded(LOTES_ATE_QUEDA);
        ASSERT_TRUE(filho.Esperar(MARCA_PASSO, lotes)) << "the writer stopped before batch " << lotes;
        ASSERT_TRUE(filho.Matar(erro)) << erro;

        ConferirArquivo(arquivo, *tipo, resumo);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // The writers did save, and did update (the rounds that waited for it).
    EXPECT_GT(resumo.registros, RODADAS * LOTE);
    EXPECT_GT(resumo.atualizados, 0);
}

// The record kind of the storage fixture (a child table of days) and the
// monthly stage series of the schema (days and figures in one row).
INSTANTIATE_TEST_SUITE_P(Tipos, QuedaGravacao, ::testing::Values("generico", "cotas"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });
