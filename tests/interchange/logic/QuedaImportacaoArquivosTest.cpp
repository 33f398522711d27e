// The FUNCEME, data-logger (Campbell and Agsolver) and DAEE imports killed at
// random moments: the test program runs itself again as a child
// (tests/common/ProcessoFilho.h) that does what the import window does (its
// private folder made when it opens, then the run of "Importar" on the
// user's files into a copy of a current database) and is killed with
// SIGKILL at a random step of the run. Each run converts every file into one
// intermediate database and imports it in one transaction, so the database
// must then hold exactly the rows it held before the files or those of the
// whole run, pass its integrity check and open. The children share one
// temporary folder: the next run removes the private folder (and the
// working copy) a killed run left there, and a logger run removes the
// temporary of a log that a killed run was writing beside the user's files.

#include "interchange/logic/FuncemeTeste.h"
#include "interchange/logic/DAEETeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "common/ConteudoArquivoTeste.h"
#include "common/ProcessoFilho.h"
#include "common/TextoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/Usuario.h"
#include "data/ArquivoDestino.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportacaoDAEE.h"
#include "interchange/logic/ImportacaoFunceme.h"
#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/PastaIntermediaria.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

// Named: the test programs are built in unity files, where another kill
// test's names are in the same anonymous namespace.
namespace queda_arquivos {

const char *const VAR_TIPO = "TARVO_QUEDA_ARQUIVOS";
const char *const VAR_BANCO = "TARVO_QUEDA_ARQUIVOS_BANCO";
const char *const VAR_DADOS = "TARVO_QUEDA_ARQUIVOS_DADOS";
// Set: the child stops, as a kill would find it, once the log's temporary is
// complete and about to take the log's name.
const char *const VAR_PARAR_LOG = "TARVO_QUEDA_ARQUIVOS_LOG";
// The moment of the run that names a logger's log (ISO 8601; empty: now).
const char *const VAR_MOMENTO = "TARVO_QUEDA_ARQUIVOS_MOMENTO";

// The line the child prints when it stops before the log's rename.
constexpr char MARCA_LOG[] = "\nlog\n";
// The line the child prints (after that step's own) when the import loop
// begins storing the first kind of records in the current database.
constexpr char MARCA_ESCRITA[] = "\nescrita\n";

constexpr int RODADAS = 20;  // kills per import

// The period of the DAEE analysis and import, and its stations.
constexpr int DAEE_ANO_INICIO = 1995, DAEE_ANO_FIM = 2004;

// A logger's log, as ArquivoLogPCD names it.
const QRegularExpression &NomeLogPCD()
{
    static const QRegularExpression nome(S("^[0-9]{8}\\.[0-9]{6}_Log\\.txt$"));
    return nome;
}

QStringList Arquivos(const QString &pasta, const QString &filtro)
{
    QStringList arquivos;
    const QDir d(pasta);
    for (const QString &nome : d.entryList({filtro}, QDir::Files, QDir::Name))
        arquivos << d.filePath(nome);
    return arquivos;
}

// ---- The child ----------------------------------------------------------------------------

// What the FUNCEME scan finds in the folder: each file ("<number>.txt") with
// the one compatible station 30000 + number.
QList<TConversaoArquivoFunceme> ConversoesFunceme(const QString &dados)
{
    QList<TConversaoArquivoFunceme> conversoes;
    for (const QString &arquivo : Arquivos(dados, S("*.txt"))) {
        const int numero = QFileInfo(arquivo).completeBaseName().toInt();
        conversoes << TConversaoArquivoFunceme{arquivo, numero, {30000 + numero}, false};
    }
    return conversoes;
}

// The window's run of the kind, in its private folder; the steps counted
// from the start of "Importar" (what comes before prints nothing).
void Importar(const QString &tipo, const QString &dados, TPastaIntermediaria &pasta)
{
    TAcompanhamento relator;
    AvisarPassos(relator);
    QObject::connect(
        &relator, &TAcompanhamento::Linha, &relator,
        [escrevendo = false](const QString &linha) mutable {
            if (!escrevendo && linha.startsWith(S("Importanto registros de "))) {
                escrevendo = true;
                AvisarPai(MARCA_ESCRITA);
            }
        },
        Qt::DirectConnection);
    if (tipo == S("funceme")) {
        TImportacaoFunceme run;
        run.Arquivos = ConversoesFunceme(dados);
        run.Intermediario = pasta.Arquivo(INTERMEDIARIO_FUNCEME);
        AvisarPai(MARCA_PRONTO);
        run.Executar(relator);
    } else if (tipo == S("daee")) {
        // "Processar" first: the analysis reads the DAEE file's working copy.
        TPeriodoDAEE periodo{1, DAEE_ANO_INICIO, 12, DAEE_ANO_FIM};
        TProcessamentoDAEE p;
        TAcompanhamento analise;
        ProcessarDAEE(QDir(dados).filePath(S("daee.db")), periodo, analise, p);
        ASSERT_FALSE(p.FalhaConexao) << p.Causa.toStdString();
        TImportacaoDAEE run;
        run.Fonte = p.Fonte;
        run.Arquivo = p.Arquivo;
        run.SelecaoPLU = p.Listas.Selecao(TTipoDAEE::PLU);
        run.SelecaoFLU = p.Listas.Selecao(TTipoDAEE::FLU);
        run.Periodo = periodo;
        run.Intermediario = pasta.Arquivo(INTERMEDIARIO_DAEE);
        AvisarPai(MARCA_PRONTO);
        run.Executar(relator);
    } else {
        const bool campbell = tipo == S("campbell");
        TImportacaoPCD run;
        run.Tipo = campbell ? TIPO_PCD_CAMPBELL : TIPO_PCD_AGSOLVER1;
        run.Arquivos = Arquivos(dados, campbell ? S("*.dat") : S("PCD01*.txt"));
        run.Intermediario = pasta.Arquivo(INTERMEDIARIO_PCD);
        const QString momento = qEnvironmentVariable(VAR_MOMENTO);
        run.Log = ArquivoLogPCD(run.Arquivos.value(0), momento.isEmpty() ? QDateTime::currentDateTime()
                                                                         : QDateTime::fromString(momento, Qt::ISODate));
        AvisarPai(MARCA_PRONTO);
        run.Executar(relator);
    }
}

class TFilho : public ::testing::Test {
public:
    void TestBody() override
    {
        DefinirBanco(ConexaoArquivo(qEnvironmentVariable(VAR_BANCO)));
        DefinirUsuarioResponsavel(10, QString());
        Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
        if (!qEnvironmentVariableIsEmpty(VAR_PARAR_LOG))
            // The log's temporary only: the intermediate file goes through
            // the same rule before it.
            TArquivoDestino::AoConcluir = [](const QString &temporario) {
                if (!QFileInfo(temporario).fileName().contains(QLatin1String("_Log")))
                    return;
                AvisarPai(MARCA_LOG);
                EsperarMorte();
            };
        {
            // The window's folder, made when it opens: it removes what
            // killed runs left, and goes when the window closes.
            TPastaIntermediaria pasta;
            ASSERT_TRUE(pasta.Valida());
            Importar(qEnvironmentVariable(VAR_TIPO), qEnvironmentVariable(VAR_DADOS), pasta);
        }
        AvisarPai(MARCA_FEITO);
        EsperarMorte();
    }
};

const bool g_filho = [] {
    if (qEnvironmentVariableIsEmpty(VAR_TIPO))
        return false;
    ::testing::RegisterTest("QuedaImportacaoArquivosFilho", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TFilho; });
    return true;
}();

// ---- The user's files and the current database ------------------------------------------

void EscreverArquivo(const QString &caminho, const QStringList &linhas, const char *fim, bool latin1 = false)
{
    const QString texto = linhas.join(QLatin1String(fim)) + QLatin1String(fim);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(latin1 ? texto.toLatin1() : texto.toUtf8());
}

// Four FUNCEME files of ten years each (480 rainfall months).
void ArquivosFunceme(const QString &dados)
{
    for (int numero = 1001; numero <= 1004; ++numero)
        EscreverArquivo(QDir(dados).filePath(S("%1.txt").arg(numero)),
                        LinhasFunceme({S("Quixadá"), S("POSTO %1").arg(numero), S("-4.97"), S("-39.02")}, 1991, 2000),
                        "\n", true);
}

// Campbell TOA5 tables of three stations, every hour of September 2010
// (about 180 stage and rainfall days).
void ArquivosCampbell(const QString &dados)
{
    for (int e = 0; e < 3; ++e) {
        const QString estacao = QString::number(60472235 + e);
        QStringList linhas = {
            S(R"("TOA5","PCD","CR1000","1234","CR1000.Std.20","CPU:pcd.CR1","5678","Horario")"),
            S(R"("TIMESTAMP","RECORD","Estacao","Batt","PTemp","Pressao","CotaSensor","CotaDisplay","Chuva")"),
            S(R"("TS","RN","","Volts","Deg C","mbar","cm","cm","mm")"),
            S(R"("","","Smp","Smp","Smp","Smp","Smp","Smp","Tot")"),
        };
        int registro = 0;
        for (int dia = 1; dia <= 30; ++dia)
            for (int hora = 0; hora < 24; ++hora, ++registro)
                linhas << S("\"2010-09-%1 %2:00:00\",%3,\"%4\",13.19,31.72,900,%5,0,%6")
                              .arg(dia, 2, 10, QLatin1Char('0'))
                              .arg(hora, 2, 10, QLatin1Char('0'))
                              .arg(registro)
                              .arg(estacao)
                              .arg(140 + (registro * 7) % 50)
                              .arg(0.2 * registro, 0, 'f', 1);
        EscreverArquivo(QDir(dados).filePath(S("campbell%1.dat").arg(e)), linhas, "\r\n");
    }
}

// Agsolver 1 files of four stations, every hour of 45 days of 2010.
void ArquivosAgsolver(const QString &dados)
{
    for (int e = 0; e < 4; ++e) {
        QStringList linhas;
        const QDate inicio(2010, 7, 1);
        for (int dia = 0; dia < 45; ++dia)
            for (int hora = 0; hora < 24; ++hora)
                linhas << S("%1;%2:00:00;12,7;15,0;13,2;95,4;%3;")
                              .arg(inicio.addDays(dia).toString(Qt::ISODate))
                              .arg(hora, 2, 10, QLatin1Char('0'))
                              .arg(QString::number(0.1 * (dia * 24 + hora), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
        EscreverArquivo(QDir(dados).filePath(S("PCD01%1.txt").arg(11111111 * (e + 1))), linhas, "\r\n");
    }
}

QString AnoMes(int ano, int mes)
{
    return S("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
}

// The DAEE file (an SQLite DAEE copy, as a working copy made before): two
// stream stations with ten years of readings and discharges, two rainfall
// stations with ten years of days.
void ArquivoDAEE(const QString &dados)
{
    TCopiaDAEETeste daee(S("DOUBLE"));
    daee.Posto(1, S("02345001"), S("Posto Vila"), S("233000"), S("471500"));
    daee.Posto(2, S("2345002"), S("Sitio Novo"), S("231500"), S("473000"));
    daee.Posto(3, S("61234000"), S("Ribeirão Açu"), S("221500"), S("483000"));
    daee.Posto(4, S("62000000"), S("Rio Pardo"), S("210000"), S("480000"));
    for (int ano = DAEE_ANO_INICIO; ano <= DAEE_ANO_FIM; ++ano)
        for (int mes = 1; mes <= 12; ++mes) {
            daee.Chuvas(1, AnoMes(ano, mes), Dias(1, 28, 2.5 + mes));
            daee.Chuvas(2, AnoMes(ano, mes), Dias(1, 28, 1.5));
            daee.Cotas(3, AnoMes(ano, mes), Dias(1, 28, 150 + mes), Dias(1, 28, 152), Dias(1, 28, 12.5));
            daee.Cotas(4, AnoMes(ano, mes), Dias(1, 28, 80), Dias(1, 28, 82 + mes), Dias(1, 28, 3.0));
        }
    // Everything in the file itself, which then travels alone.
    QSqlQuery q(daee.Banco().Conexao());
    ASSERT_TRUE(q.exec(S("PRAGMA wal_checkpoint(TRUNCATE)")));
    ASSERT_TRUE(QFile::copy(daee.Arquivo(), QDir(dados).filePath(S("daee.db"))));
}

double Gravar(TBRegistro &registro)
{
    return Banco()->CriarArmazenador(registro.TipoRegistro())->Salvar(registro);
}

void GravarEstacao(int codigo, const QString &nome, const QString &adicional, double latitude, double longitude,
                   int responsavel, int operadora, int municipio)
{
    TBEstacao e;
    e.Importado = AREA_PERMANENTE;
    e.Codigo = codigo;
    e.Nome = nome;
    e.CodigoAdicional = adicional;
    e.Latitude = latitude;
    e.Longitude = longitude;
    e.ResponsavelCodigo = responsavel;
    e.OperadoraCodigo = operadora;
    e.MunicipioCodigo = municipio;
    Gravar(e);
}

void GravarEntidade(int codigo, const QString &sigla)
{
    TBEntidade e;
    e.Importado = AREA_PERMANENTE;
    e.Codigo = codigo;
    e.Sigla = sigla;
    e.Nome = sigla;
    Gravar(e);
}

// The inventory the kind's import meets in the current database.
void PrepararBanco(const QString &tipo, const QString &base)
{
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), base);
    const TBancoAplicacaoTeste banco(base);
    DefinirUsuarioResponsavel(10, QString());
    if (tipo == S("funceme")) {
        GravarEntidade(9, S("FUNCEME"));
        for (int numero = 1001; numero <= 1004; ++numero)
            GravarEstacao(30000 + numero, S("Posto %1").arg(numero), QString::number(numero), -4.97, -39.02, 9, 9,
                          NULO_INT);
    } else if (tipo == S("daee")) {
        GravarEntidade(10, S("DAEE-SP"));
        GravarEntidade(20, S("ANA"));
        GravarEstacao(2345001, S("Posto Vila"), QString(), -23.5, -47.25, 10, 10, NULO_INT);
        GravarEstacao(2345002, S("Sítio Novo"), QString(), -23.25, -47.5, 10, 20, NULO_INT);
        GravarEstacao(61234000, S("Ribeirão Açu"), QString(), -22.25, -48.5, 10, 10, NULO_INT);
        GravarEstacao(62000000, S("Rio Pardo"), QString(), -21.0, -48.0, 20, 20, NULO_INT);
    }
    // Raw hourly days already there, so that "before" is not empty and the
    // loggers' classification meets one.
    TBChuvas24 dia;
    dia.Importado = AREA_PERMANENTE;
    dia.EstacaoCodigo = 500;
    dia.NivelConsistencia = NIVEL_BRUTO;
    dia.Data = CodificarData(1, 1, 2001);
    dia.SetChuva(10, 4.5);
    dia.SetChuvaStatus(10, STATUS_REAL);
    Gravar(dia);
}

// ---- The parent ---------------------------------------------------------------------------

class QuedaImportacaoArquivos : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        ASSERT_TRUE(QDir().mkpath(Dados()));
        ASSERT_TRUE(QDir().mkpath(Temporaria()));
        m_semente = QRandomGenerator::securelySeeded().generate();
        m_sorteio.seed(m_semente);
    }

    QString Tipo() const { return S(GetParam()); }
    bool Registrador() const { return Tipo() == S("campbell") || Tipo() == S("agsolver"); }
    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }
    // The folder of the user's files, and the children's temporary folder.
    QString Dados() const { return Pasta(S("dados")); }
    QString Temporaria() const { return Pasta(S("tmp")); }

    void PrepararArquivos()
    {
        const QString tipo = Tipo();
        if (tipo == S("funceme"))
            ArquivosFunceme(Dados());
        else if (tipo == S("campbell"))
            ArquivosCampbell(Dados());
        else if (tipo == S("agsolver"))
            ArquivosAgsolver(Dados());
        else
            ArquivoDAEE(Dados());
        m_usuario = QDir(Dados()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Runs the child over the database and kills it once it printed the line
    // `marca` `vezes` times (never when negative: then waited for until its
    // work is over, its steps counted in *total, those before the import
    // loop began storing in *escrita). True when its work was over before
    // the kill.
    bool Rodar(const QString &banco, qsizetype vezes, qsizetype *total = nullptr, const char *marca = MARCA_PASSO,
               const QString &momento = QString(), qsizetype *escrita = nullptr)
    {
        TProcessoFilho filho;
        std::string erro;
        QMap<QString, QString> variaveis{{S(VAR_TIPO), Tipo()},
                                         {S(VAR_BANCO), banco},
                                         {S(VAR_DADOS), Dados()},
                                         {S("TMPDIR"), Temporaria()}};
        if (marca == MARCA_LOG)
            variaveis.insert(S(VAR_PARAR_LOG), S("1"));
        if (!momento.isEmpty())
            variaveis.insert(S(VAR_MOMENTO), momento);
        const bool iniciado =
            filho.Iniciar(S("QuedaImportacaoArquivosFilho.Executar"), variaveis, m_pasta.path(), erro);
        EXPECT_TRUE(iniciado) << erro;
        if (!iniciado)
            return false;
        if (vezes < 0)
            EXPECT_TRUE(filho.Esperar(MARCA_FEITO));
        else
            EXPECT_TRUE(filho.Esperar(marca, vezes) || filho.Disse(MARCA_FEITO));
        const bool feito = filho.Vezes(MARCA_FEITO) > 0;
        if (total)
            *total = filho.Vezes(MARCA_PASSO);
        if (escrita)
            *escrita = filho.VezesAntes(MARCA_PASSO, MARCA_ESCRITA);
        EXPECT_TRUE(filho.Matar(erro)) << erro;
        return feito;
    }

    // What the children left in their temporary folder.
    QStringList NaTemporaria() const { return SobrasDosFilhos(Temporaria()); }

    // What is beside the user's files besides them and the loggers' logs.
    QStringList BesideUserFiles() const
    {
        QStringList sobras;
        for (const QString &nome :
             QDir(Dados()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!m_usuario.contains(nome) && !(Registrador() && NomeLogPCD().match(nome).hasMatch()))
                sobras << nome;
        return sobras;
    }

    // The database's rows are those before the files or those of the whole
    // run (its integrity checked), and the program opens it.
    void VerificarBanco(const QString &banco, const std::map<QString, QByteArray> &antes,
                        const std::map<QString, QByteArray> &inteiro, bool *parcial = nullptr)
    {
        const auto agora = Conteudo(banco);
        const QStringList deAntes = Diferentes(antes, agora);
        const QStringList deDepois = Diferentes(inteiro, agora);
        EXPECT_TRUE(deAntes.isEmpty() || deDepois.isEmpty())
            << "differs from before in: " << deAntes.join(S("; ")).toStdString()
            << "\nand from after in: " << deDepois.join(S("; ")).toStdString();
        if (parcial)
            *parcial = !deAntes.isEmpty() && !deDepois.isEmpty();
        EXPECT_NO_THROW(ConexaoArquivo(banco));
    }

    QTemporaryDir m_pasta;
    QStringList m_usuario;  // the user's files, as prepared
    quint32 m_semente = 0;
    QRandomGenerator m_sorteio;
};

// An import killed anywhere leaves the database with the rows it had before
// the files or with those of the whole run; the next run removes what the
// killed one left in the temporary folder, and nothing stays beside the
// user's files.
TEST_P(QuedaImportacaoArquivos, KilledImportLeavesTheDatabaseBeforeOrWholeAndTheNextRunCleansUp)
{
    SCOPED_TRACE(::testing::Message() << "seed " << m_semente);
    PrepararArquivos();
    ASSERT_FALSE(HasFailure());
    const QString base = Pasta(S("base.db"));
    PrepararBanco(Tipo(), base);
    const auto antes = Conteudo(base);

    const QString depois = Pasta(S("depois.db"));
    CopiarBanco(base, depois);
    qsizetype passos = 0, escrita = 0;
    ASSERT_TRUE(Rodar(depois, -1, &passos, MARCA_PASSO, QString(), &escrita));
    ASSERT_GT(passos, 0) << "the import said nothing of its steps";
    ASSERT_LT(escrita, passos) << "the import loop never began";
    const auto inteiro = Conteudo(depois);
    ASSERT_FALSE(Diferentes(antes, inteiro).isEmpty()) << "the import stored nothing";
    // A run to its end leaves nothing of its own in the temporary folder.
    EXPECT_EQ(NaTemporaria(), QStringList());

    const QString banco = Pasta(S("principal.db"));
    int interrompidas = 0, escrevendo = 0, parciais = 0, deixaram = 0;
    QStringList anteriores;  // what the kill before left in the temporary folder
    for (int rodada = 0; rodada < RODADAS; ++rodada) {
        SCOPED_TRACE(::testing::Message() << "round " << rodada);
        CopiarBanco(base, banco);
        // Any step of the run, from its start to its end.
        const qsizetype momento = m_sorteio.bounded(passos + 1);
        if (!Rodar(banco, momento)) {
            ++interrompidas;
            escrevendo += momento >= escrita ? 1 : 0;
        }
        bool parcial = false;
        VerificarBanco(banco, antes, inteiro, &parcial);
        parciais += parcial ? 1 : 0;
        // The run removed what the killed one before it left (its window's
        // folder is made before its work starts).
        const QStringList agora = NaTemporaria();
        for (const QString &nome : anteriores)
            EXPECT_FALSE(agora.contains(nome)) << nome.toStdString() << " of the round before is still there";
        anteriores = agora;
        deixaram += agora.isEmpty() && BesideUserFiles().isEmpty() ? 0 : 1;
        if (HasFailure())
            return;
    }
    EXPECT_EQ(parciais, 0);
    EXPECT_GT(interrompidas, 0) << "no kill came before the import was over";
    EXPECT_GT(escrevendo, 0) << "no kill came while the import loop was storing";
    std::printf("%s: %d kills, %d before the end, %d of them while storing (steps %lld to %lld of %lld), "
                "%d partial, %d left a file for the next run\n",
                GetParam(), RODADAS, interrompidas, escrevendo, qint64(escrita), qint64(passos), qint64(passos),
                parciais, deixaram);

    if (Registrador()) {
        // Killed while the log's temporary, complete, was about to take the
        // log's name: the import is whole, the log not there yet. (The
        // moment that names the log is not the next run's.)
        CopiarBanco(base, banco);
        const QStringList logs = Arquivos(Dados(), S("*_Log.txt"));
        ASSERT_FALSE(Rodar(banco, 1, nullptr, MARCA_LOG, S("2026-01-02T03:04:05")));
        VerificarBanco(banco, inteiro, inteiro);
        EXPECT_EQ(Arquivos(Dados(), S("*_Log.txt")), logs);
        EXPECT_EQ(BesideUserFiles().filter(QString::fromLatin1(MARCA_TEMPORARIO)).size(), 1)
            << BesideUserFiles().join(S(", ")).toStdString();
    }

    // The next run, to its end, removes what the killed ones left; it leaves
    // its log, and nothing else, beside the user's files.
    CopiarBanco(base, banco);
    ASSERT_TRUE(Rodar(banco, -1, nullptr, MARCA_PASSO, S("2026-01-02T03:04:06")));
    VerificarBanco(banco, inteiro, inteiro);
    EXPECT_EQ(NaTemporaria(), QStringList());
    EXPECT_EQ(BesideUserFiles(), QStringList());
    if (Registrador()) {
        EXPECT_FALSE(Arquivos(Dados(), S("*_Log.txt")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, QuedaImportacaoArquivos, ::testing::Values("funceme", "campbell", "agsolver", "daee"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

} // namespace queda_arquivos
