#include "core/Config.h"

#include "core/Cifra.h"
#include "core/Constantes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "common/ArquivosTeste.h"

#include <functional>
#include <thread>
#include <utility>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Runs corpo on a thread of its own that has given up the rights to ignore
// file permissions (root has them): capabilities belong to each thread, so the
// rest of the program keeps its own. As an ordinary user nothing is given up.
// False when they could not be given up.
bool SemIgnorarPermissoes(const std::function<void()> &corpo)
{
    bool ok = true;
    std::thread t([&] {
        __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct dados[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &cabecalho, dados) != 0) {
            ok = false;
            return;
        }
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            dados[cap / 32].effective &= ~(1u << (cap % 32));
            dados[cap / 32].permitted &= ~(1u << (cap % 32));
            dados[cap / 32].inheritable &= ~(1u << (cap % 32));
        }
        if (syscall(SYS_capset, &cabecalho, dados) != 0) {
            ok = false;
            return;
        }
        corpo();
    });
    t.join();
    return ok;
}

}  // namespace

namespace {

// In-memory store that remembers every whole-set write.
class ArmazemMemoria : public TUArmazemConfig {
public:
    QMap<QString, QVariant> valores;
    int gravacoes = 0;
    bool recusar = false;

    QVariant Ler(const QString &nome) const override { return valores.value(nome); }
    bool GravarTudo(const QList<QPair<QString, QVariant>> &lista) override
    {
        if (recusar)
            return false;
        ++gravacoes;
        for (const auto &[n, v] : lista)
            valores[n] = v;
        return true;
    }
};

QByteArray Bytes(double d)
{
    QByteArray b(8, '\0');
    qToLittleEndian<double>(d, b.data());
    return b;
}

double DiaDoValor(const QVariant &v)
{
    return qFromLittleEndian<double>(v.toByteArray().constData());
}

// A complete store whose every value differs from the default.
ArmazemMemoria ArmazemCompleto()
{
    ArmazemMemoria a;
    a.valores = {
        {"SepCampos", QString(";")},
        {"EnterComoTab", 0},
        {"UsaLixeira", 0},
        {"NaoSalvaIncompativeis", 0},
        {"DataMin", Bytes(36526.0)},
        {"DataMax", Bytes(45000.5)},
        {"ChecaDataMin", 1},
        {"ChecaDataMax", 1},
        {"ConfirmaExcluirReg", 0},
        {"ConfirmaExcluirImagens", 0},
        {"ConfirmaExcluirUsuarios", 0},
        {"ConfirmaExcluirLixeira", 0},
        {"AlertaFaltaDadosInventario", 0},
        {"MaxRegPlanos", 11},
        {"MaxRegInventario", 22},
        {"MaxRegSeries", 33},
        {"MaxRegSelecionarInventario", 44},
        {"MaxRegSelecionarSeries", 55},
        {"BancoNome", QString("/dados/estacoes.db")},
        {"BancoConta", QString("operador")},
        {"BancoSenha", CifrarSenha("s3nh@")},
        {"BancoTipo", 3},
        {"RelOrg", QString("Agência Regional")},
        {"ExportaDadosInventario", 1},
    };
    return a;
}

class ConfigTeste : public ::testing::Test {
protected:
    void SetUp() override { SeparadorCampos = "\t"; }
    void TearDown() override
    {
        SeparadorCampos = "\t";
        DefinirChaveCifra(ChaveCifraPadrao());
        DefinirTempoLimiteConexao(TEMPO_CONEXAO_PADRAO_S);
    }
};

}  // namespace

TEST_F(ConfigTeste, DefaultsOfTheConstructor)
{
    const TUConfig c;
    EXPECT_EQ(c.SepCampos, "\t");
    EXPECT_TRUE(c.EnterComoTab);
    EXPECT_TRUE(c.UsaLixeira);
    EXPECT_TRUE(c.NaoSalvaIncompativeis);
    EXPECT_TRUE(EhNulo(c.DataMin));
    EXPECT_TRUE(EhNulo(c.DataMax));
    EXPECT_FALSE(c.ChecaDataMin);
    EXPECT_FALSE(c.ChecaDataMax);
    EXPECT_TRUE(c.ConfirmaExcluirReg);
    EXPECT_TRUE(c.ConfirmaExcluirImagens);
    EXPECT_TRUE(c.ConfirmaExcluirUsuarios);
    EXPECT_TRUE(c.ConfirmaExcluirLixeira);
    EXPECT_TRUE(c.AlertaFaltaDadosInventario);
    EXPECT_EQ(c.MaxRegPlanos, 1000);
    EXPECT_EQ(c.MaxRegInventario, 1000);
    EXPECT_EQ(c.MaxRegSeries, 100);
    EXPECT_EQ(c.MaxRegSelecionarInventario, 200);
    EXPECT_EQ(c.MaxRegSelecionarSeries, 25);
    EXPECT_EQ(c.BancoNome,
              QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("Tarvo.db"));
    EXPECT_EQ(c.BancoConta, "");
    EXPECT_EQ(c.BancoSenha, "");
    EXPECT_EQ(c.BancoTipo, 1);
    EXPECT_EQ(c.RelOrg, "Ploma/Kerva");
    EXPECT_FALSE(c.ExportaDadosInventario);
}

TEST_F(ConfigTeste, EmptyStoreWritesTheWholeDefaultSetOnce)
{
    ArmazemMemoria a;
    TUConfig c;
    EXPECT_FALSE(LerConfiguracao(c, a));
    EXPECT_EQ(a.gravacoes, 1);
    EXPECT_EQ(a.valores.size(), 24);
    EXPECT_EQ(QStringList(a.valores.keys()).size(), NomesConfiguracao().size());
    for (const QString &n : NomesConfiguracao())
        EXPECT_TRUE(a.valores.contains(n)) << n.toStdString();

    EXPECT_EQ(a.valores["SepCampos"].toString(), "\t");
    for (const char *n : {"EnterComoTab", "UsaLixeira", "NaoSalvaIncompativeis", "ConfirmaExcluirReg",
                          "ConfirmaExcluirImagens", "ConfirmaExcluirUsuarios", "ConfirmaExcluirLixeira",
                          "AlertaFaltaDadosInventario"})
        EXPECT_EQ(a.valores[n].toInt(), 1) << n;
    for (const char *n : {"ChecaDataMin", "ChecaDataMax", "ExportaDadosInventario"})
        EXPECT_EQ(a.valores[n].toInt(), 0) << n;
    EXPECT_EQ(a.valores["DataMin"].toByteArray().size(), 8);
    EXPECT_EQ(DiaDoValor(a.valores["DataMin"]), NULO_DATA);
    EXPECT_EQ(DiaDoValor(a.valores["DataMax"]), NULO_DATA);
    EXPECT_EQ(a.valores["MaxRegPlanos"].toInt(), 1000);
    EXPECT_EQ(a.valores["MaxRegInventario"].toInt(), 1000);
    EXPECT_EQ(a.valores["MaxRegSeries"].toInt(), 100);
    EXPECT_EQ(a.valores["MaxRegSelecionarInventario"].toInt(), 200);
    EXPECT_EQ(a.valores["MaxRegSelecionarSeries"].toInt(), 25);
    EXPECT_EQ(a.valores["BancoNome"].toString(), BancoPadrao());
    EXPECT_EQ(a.valores["BancoConta"].toString(), "");
    EXPECT_EQ(a.valores["BancoSenha"].toString(), CifrarSenha(""));
    EXPECT_EQ(a.valores["BancoTipo"].toInt(), 1);
    EXPECT_EQ(a.valores["RelOrg"].toString(), "Ploma/Kerva");

    EXPECT_TRUE(c == TUConfig());
}

TEST_F(ConfigTeste, CompleteStoreIsReadAndNotRewritten)
{
    ArmazemMemoria a = ArmazemCompleto();
    a.valores["ChecaDataMax"] = 7;  // any non-zero number is true
    TUConfig c;
    EXPECT_TRUE(LerConfiguracao(c, a));
    EXPECT_EQ(a.gravacoes, 0);
    EXPECT_EQ(c.SepCampos, ";");
    EXPECT_EQ(SeparadorCampos, ";");
    EXPECT_FALSE(c.EnterComoTab);
    EXPECT_FALSE(c.NaoSalvaIncompativeis);
    EXPECT_EQ(c.DataMin, 36526.0);
    EXPECT_EQ(c.DataMax, 45000.5);
    EXPECT_TRUE(c.ChecaDataMin);
    EXPECT_TRUE(c.ChecaDataMax);
    EXPECT_FALSE(c.AlertaFaltaDadosInventario);
    EXPECT_EQ(c.MaxRegPlanos, 11);
    EXPECT_EQ(c.MaxRegSelecionarSeries, 55);
    EXPECT_EQ(c.BancoNome, "/dados/estacoes.db");
    EXPECT_EQ(c.BancoConta, "operador");
    EXPECT_EQ(c.BancoSenha, "s3nh@");
    EXPECT_EQ(c.BancoTipo, 3);
    EXPECT_EQ(c.RelOrg, "Agência Regional");
    EXPECT_TRUE(c.ExportaDadosInventario);
}

// One faulty value takes its default; every other value comes from the store.
TEST_F(ConfigTeste, OneFaultyValueIsRepairedAlone)
{
    struct Caso {
        const char *nome;
        QVariant valor;  // invalid = missing
    };
    const Caso casos[] = {
        {"MaxRegSeries", QVariant()},
        {"MaxRegSeries", QString("cem")},
        {"MaxRegPlanos", QString("99999999999")},  // not a 32-bit number
        {"DataMin", 36526},                         // a number where 8 bytes belong
        {"DataMax", QByteArray("1234")},            // binary of the wrong size
        {"EnterComoTab", QString("talvez")},
        {"EnterComoTab", QByteArray("\x01\x00\x00\x00", 4)},
        {"BancoTipo", QVariant()},
        {"BancoNome", QVariant()},
        {"BancoNome", QByteArray("binario")},  // a text value held as binary data
        {"SepCampos", QVariant()},
        {"RelOrg", 42},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArmazemMemoria a = ArmazemCompleto();
        const ArmazemMemoria original = ArmazemCompleto();
        if (caso.valor.isValid())
            a.valores[caso.nome] = caso.valor;
        else
            a.valores.remove(caso.nome);

        TUConfig lida;
        EXPECT_FALSE(LerConfiguracao(lida, a));
        EXPECT_EQ(a.gravacoes, 1);

        // What the complete store gives, with the faulty value at its default.
        ArmazemMemoria referencia = ArmazemCompleto();
        TUConfig esperada;
        ASSERT_TRUE(LerConfiguracao(esperada, referencia));
        const TUConfig padrao;
        const QString n = caso.nome;
        if (n == "MaxRegSeries") esperada.MaxRegSeries = padrao.MaxRegSeries;
        if (n == "MaxRegPlanos") esperada.MaxRegPlanos = padrao.MaxRegPlanos;
        if (n == "DataMin") esperada.DataMin = padrao.DataMin;
        if (n == "DataMax") esperada.DataMax = padrao.DataMax;
        if (n == "EnterComoTab") esperada.EnterComoTab = padrao.EnterComoTab;
        if (n == "BancoTipo") esperada.BancoTipo = padrao.BancoTipo;
        if (n == "BancoNome") esperada.BancoNome = padrao.BancoNome;
        if (n == "SepCampos") esperada.SepCampos = padrao.SepCampos;
        if (n == "RelOrg") esperada.RelOrg = padrao.RelOrg;
        EXPECT_TRUE(lida == esperada);

        // The store now holds the repaired value and every other value unchanged.
        for (const QString &outro : NomesConfiguracao()) {
            if (outro == n)
                continue;
            EXPECT_EQ(a.valores[outro].toString(), original.valores[outro].toString()) << outro.toStdString();
        }
        TUConfig relida;
        EXPECT_TRUE(LerConfiguracao(relida, a));
        EXPECT_TRUE(relida == esperada);
    }
}

TEST_F(ConfigTeste, RefusedWriteLeavesTheValuesReadInMemory)
{
    ArmazemMemoria a = ArmazemCompleto();
    a.valores.remove("UsaLixeira");
    a.recusar = true;
    TUConfig c;
    EXPECT_FALSE(LerConfiguracao(c, a));
    EXPECT_FALSE(a.valores.contains("UsaLixeira"));
    EXPECT_TRUE(c.UsaLixeira);
    EXPECT_EQ(c.MaxRegSeries, 33);
    EXPECT_EQ(c.BancoSenha, "s3nh@");
}

TEST_F(ConfigTeste, PasswordIsStoredEncipheredAndReadBack)
{
    for (const QString &senha : {QString(""), QString("a"), QString("senha com espaço;|"),
                                QString(31, 'x'), QString(32, 'y')}) {
        ArmazemMemoria a;
        TUConfig c;
        c.BancoSenha = senha;
        ASSERT_TRUE(GravarConfiguracao(c, a));
        const QString guardada = a.valores["BancoSenha"].toString();
        EXPECT_EQ(guardada.size(), 64);
        for (const QChar ch : guardada)
            EXPECT_TRUE(ch >= 'A' && ch <= 'P');
        if (!senha.isEmpty()) {
            EXPECT_FALSE(guardada.contains(senha));
        }
        TUConfig lida;
        EXPECT_TRUE(LerConfiguracao(lida, a));
        EXPECT_EQ(lida.BancoSenha, senha);
    }
}

TEST_F(ConfigTeste, DamagedStoredPasswordMeansNoPassword)
{
    const QString boa = CifrarSenha("segredo");
    const QString casos[] = {QString(), boa.left(63), boa + "A", boa.toLower(),
                             QString(boa).replace(10, 1, "Z"), QString(64, ' ')};
    for (const QString &guardada : casos) {
        SCOPED_TRACE(guardada.toStdString());
        ArmazemMemoria a = ArmazemCompleto();
        a.valores["BancoSenha"] = guardada;
        TUConfig c;
        c.BancoSenha = "anterior";
        EXPECT_FALSE(LerConfiguracao(c, a));
        EXPECT_EQ(c.BancoSenha, "");
        EXPECT_EQ(c.BancoConta, "operador");
        EXPECT_EQ(a.valores["BancoSenha"].toString(), CifrarSenha(""));
    }
}

TEST_F(ConfigTeste, KeySettingDecidesHowThePasswordIsDeciphered)
{
    const QByteArray outra = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    DefinirChaveCifra(outra);
    const QString guardada = CifrarSenha("chave propria");
    DefinirChaveCifra(ChaveCifraPadrao());

    ArmazemMemoria a = ArmazemCompleto();
    a.valores["BancoSenha"] = guardada;
    a.valores[CHAVE_CIFRA_CONFIG] = QString(outra.toHex());
    TUConfig c;
    EXPECT_TRUE(LerConfiguracao(c, a));
    EXPECT_EQ(c.BancoSenha, "chave propria");
    // The key is a setting the administrator places; reading never writes it.
    EXPECT_EQ(a.valores[CHAVE_CIFRA_CONFIG].toString(), QString(outra.toHex()));

    DefinirChaveCifra(ChaveCifraPadrao());
    a.valores[CHAVE_CIFRA_CONFIG] = QString("não é hexadecimal");
    a.valores["BancoSenha"] = CifrarSenha("padrao");
    TUConfig d;
    LerConfiguracao(d, a);
    EXPECT_EQ(d.BancoSenha, "padrao");
}

// How long a log-in waits for the server is an administrator's setting of
// its own, beside the 24: read with them, never written back, its default
// (tens of seconds, not the hour of a command) when it is missing, not a
// number, or outside one second to an hour; the 24 read as they are.
TEST_F(ConfigTeste, TheLogInWaitIsASettingOfItsOwnWithADefaultOfTensOfSeconds)
{
    EXPECT_GE(TEMPO_CONEXAO_PADRAO_S, 10);
    EXPECT_LE(TEMPO_CONEXAO_PADRAO_S, 60);
    EXPECT_FALSE(NomesConfiguracao().contains(TEMPO_CONEXAO_CONFIG));
    struct TCaso {
        QVariant guardado;
        int lido;
    };
    const TCaso casos[] = {
        {QVariant(), TEMPO_CONEXAO_PADRAO_S},
        {QString("45"), 45},
        {45, 45},
        {QString(" 5 "), 5},
        {QString("3600"), 3600},
        {QString("0"), TEMPO_CONEXAO_PADRAO_S},
        {QString("-3"), TEMPO_CONEXAO_PADRAO_S},
        {QString("3601"), TEMPO_CONEXAO_PADRAO_S},
        {QString("meia hora"), TEMPO_CONEXAO_PADRAO_S},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.guardado.toString().toStdString());
        ArmazemMemoria a = ArmazemCompleto();
        if (caso.guardado.isValid())
            a.valores[TEMPO_CONEXAO_CONFIG] = caso.guardado;
        DefinirTempoLimiteConexao(1234);
        TUConfig c;
        EXPECT_TRUE(LerConfiguracao(c, a));
        EXPECT_EQ(TempoLimiteConexao(), caso.lido);
        EXPECT_EQ(c.MaxRegSeries, 33);
        EXPECT_EQ(a.gravacoes, 0);
        EXPECT_EQ(a.valores.value(TEMPO_CONEXAO_CONFIG), caso.guardado);
    }
}

TEST_F(ConfigTeste, AssignCopiesEverySettingButNotTheProcessSeparator)
{
    ArmazemMemoria a = ArmazemCompleto();
    TUConfig origem;
    LerConfiguracao(origem, a);
    SeparadorCampos = "\t";
    TUConfig destino;
    destino.Assign(origem);
    EXPECT_TRUE(destino == origem);
    EXPECT_EQ(destino.SepCampos, ";");
    EXPECT_EQ(SeparadorCampos, "\t");

    origem.RelOrg.clear();
    destino.Assign(origem);
    EXPECT_EQ(destino.RelOrg, "Ploma/Kerva");
}

TEST_F(ConfigTeste, EmptyOrganisationPrintsAndStoresTheDefault)
{
    TUConfig c;
    c.RelOrg = "";
    EXPECT_EQ(c.GetRelOrg(), "Ploma/Kerva");
    ArmazemMemoria a;
    GravarConfiguracao(c, a);
    EXPECT_EQ(a.valores["RelOrg"].toString(), "Ploma/Kerva");
    c.RelOrg = "Outra";
    EXPECT_EQ(c.GetRelOrg(), "Outra");
}

TEST_F(ConfigTeste, SetSepCamposChangesTheProcessSeparator)
{
    TUConfig c;
    c.SetSepCampos(";");
    EXPECT_EQ(c.SepCampos, ";");
    EXPECT_EQ(SeparadorCampos, ";");
}

// ---- The real QSettings store, on a file of the test's own ----------------------

TEST_F(ConfigTeste, SettingsFileRoundTripKeepsTypesAndIsPrivate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath("sub/TARVO.conf");
    TUConfig c;
    c.SetSepCampos("\t");
    c.DataMin = 36526.25;
    c.ChecaDataMin = true;
    c.MaxRegSeries = -5;
    c.BancoNome = "/dados/a, b=c;d.db";
    c.BancoConta = "1234";  // a text that looks like a number stays a text
    c.BancoSenha = "x\"y";
    c.RelOrg = "Org, com vírgula";
    {
        TUArmazemConfigQSettings a(arquivo);
        ASSERT_TRUE(GravarConfiguracao(c, a));
    }
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                   QFile::WriteOther),
              QFile::Permissions());
    {
        QSettings bruto(arquivo, QSettings::IniFormat);
        EXPECT_TRUE(bruto.contains("1.2/MaxRegSeries"));
        EXPECT_EQ(bruto.value("1.2/DataMin").toByteArray().size(), 8);
        EXPECT_EQ(bruto.value("1.2/BancoSenha").toString(), CifrarSenha("x\"y"));
    }
    TUArmazemConfigQSettings a(arquivo);
    TUConfig lida;
    EXPECT_TRUE(LerConfiguracao(lida, a));
    EXPECT_TRUE(lida == c);
}

TEST_F(ConfigTeste, SettingsFileOpenToOthersIsMadePrivateByEveryWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath("TARVO.conf");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[1.2]\nMaxRegSeries=9\n");
    }
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | outros));

    TUArmazemConfigQSettings a(arquivo);
    TUConfig c;
    EXPECT_FALSE(LerConfiguracao(c, a));  // 23 values missing: the whole set is written back
    EXPECT_EQ(c.MaxRegSeries, 9);
    EXPECT_EQ(QFileInfo(arquivo).permissions() & outros, QFile::Permissions());

    // Opened to others again between two writes: the next write closes it.
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | outros));
    c.MaxRegSeries = 10;
    ASSERT_TRUE(GravarConfiguracao(c, a));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & outros, QFile::Permissions());
    EXPECT_TRUE(QFileInfo(arquivo).permissions() & QFile::ReadOwner);

    TUArmazemConfigQSettings b(arquivo);
    TUConfig lida;
    EXPECT_TRUE(LerConfiguracao(lida, b));
    EXPECT_EQ(lida.MaxRegSeries, 10);
}

TEST_F(ConfigTeste, ReadOnlySettingsFileIsReadAndLeftAlone)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("TARVO.conf");
    {
        TUConfig c;
        c.MaxRegSeries = 77;
        TUArmazemConfigQSettings a(arquivo);
        ASSERT_TRUE(GravarConfiguracao(c, a));
    }
    {
        QSettings bruto(arquivo, QSettings::IniFormat);
        bruto.remove("1.2/UsaLixeira");
        bruto.setValue("1.2/UsaLixeira", "quebrado");
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    QFile::setPermissions(arquivo, QFile::ReadOwner);

    // Also as root (CI): the reading runs without the rights to ignore the
    // file's permissions.
    const bool semDireitos = SemIgnorarPermissoes([&] {
        QFile escrita(arquivo);
        ASSERT_FALSE(escrita.open(QIODevice::WriteOnly | QIODevice::Append)) << "the file is still writable";
        TUArmazemConfigQSettings a(arquivo);
        TUConfig c;
        EXPECT_FALSE(LerConfiguracao(c, a));
        EXPECT_EQ(c.MaxRegSeries, 77);
        EXPECT_TRUE(c.UsaLixeira);
    });
    ASSERT_TRUE(semDireitos) << "could not give up the rights to ignore file permissions";
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

namespace {

// Puts the file's time back to a fixed past second, so that a rewrite, even
// of the same bytes, shows.
const QDateTime HORA_ANTIGA = QDateTime::fromSecsSinceEpoch(1'000'000'000);

void Envelhecer(const QString &arquivo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(HORA_ANTIGA, QFileDevice::FileModificationTime));
}

// The bytes a whole set written into a new file gives.
QByteArray ArquivoNovo(const QTemporaryDir &dir, const TUConfig &c)
{
    static int vez = 0;
    const QString arquivo = dir.filePath(QStringLiteral("novo-%1.conf").arg(++vez));
    {
        TUArmazemConfigQSettings a(arquivo);
        EXPECT_TRUE(GravarConfiguracao(c, a));
    }
    const QByteArray b = BytesDoArquivo(arquivo);
    QFile::remove(arquivo);
    return b;
}

// Settings whose every value differs from the default.
TUConfig ConfigAlterada()
{
    ArmazemMemoria a = ArmazemCompleto();
    TUConfig c;
    EXPECT_TRUE(LerConfiguracao(c, a));
    return c;
}

}  // namespace

TEST_F(ConfigTeste, WritingTheSettingsTheFileHoldsLeavesItAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath("TARVO.conf");
    const TUConfig c = ConfigAlterada();
    {
        TUArmazemConfigQSettings a(arquivo);
        ASSERT_TRUE(GravarConfiguracao(c, a));
    }
    const QByteArray antes = BytesDoArquivo(arquivo);
    Envelhecer(arquivo);
    // Opened to others meanwhile: left unwritten, but made private again.
    const QFile::Permissions outros = QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | outros));

    // Through a store that has just read the file, and through a new one.
    {
        TUArmazemConfigQSettings a(arquivo);
        TUConfig lida;
        ASSERT_TRUE(LerConfiguracao(lida, a));
        EXPECT_TRUE(GravarConfiguracao(lida, a));
    }
    {
        TUArmazemConfigQSettings a(arquivo);
        EXPECT_TRUE(GravarConfiguracao(c, a));
    }
    EXPECT_EQ(BytesDoArquivo(arquivo), antes);
    EXPECT_EQ(QFileInfo(arquivo).lastModified(), HORA_ANTIGA) << "the file was written again";
    EXPECT_FALSE(QFileInfo::exists(arquivo + ".lock"));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & outros, QFile::Permissions());
    EXPECT_TRUE(QFileInfo(arquivo).permissions() & QFile::WriteOwner);
}

// Whatever the file held before, a write leaves the bytes a new file would get:
// the values that change are written, and a value held in another form than
// the one written (though it reads the same) is written again.
TEST_F(ConfigTeste, WriteLeavesTheBytesOfANewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TUConfig c = ConfigAlterada();
    const QByteArray novo = ArquivoNovo(dir, c);
    ASSERT_FALSE(novo.isEmpty());
    struct Caso {
        const char *nome;
        const char *chave;  // the line of the file that is replaced
        const char *linha;  // nullptr: the settings written differ in that value instead
    };
    const Caso casos[] = {
        {"logical value as a word", "EnterComoTab=", "EnterComoTab=false"},
        {"number with a leading zero", "MaxRegSeries=", "MaxRegSeries=033"},
        {"number with spaces", "MaxRegPlanos=", "MaxRegPlanos=\" 11 \""},
        {"one value changed", "MaxRegSeries=", nullptr},
        {"one text changed", "BancoConta=", nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = dir.filePath("TARVO.conf");
        QFile::remove(arquivo);
        TUConfig antes = c;
        if (!caso.linha) {
            antes.MaxRegSeries = 7;
            antes.BancoConta = "outro";
        }
        EscreverArquivo(arquivo, ArquivoNovo(dir, antes));
        if (caso.linha) {
            QByteArray texto = BytesDoArquivo(arquivo);
            const qsizetype i = texto.indexOf(QByteArray("\n") + caso.chave);
            ASSERT_GE(i, 0);
            const qsizetype fim = texto.indexOf('\n', i + 1);
            texto.replace(i + 1, fim - i - 1, caso.linha);
            EscreverArquivo(arquivo, texto);
            // The changed form still reads as the same settings.
            TUArmazemConfigQSettings a(arquivo);
            TUConfig lida;
            EXPECT_TRUE(LerConfiguracao(lida, a));
            EXPECT_TRUE(lida == c);
        }
        {
            TUArmazemConfigQSettings a(arquivo);
            EXPECT_TRUE(GravarConfiguracao(c, a));
        }
        EXPECT_EQ(BytesDoArquivo(arquivo), novo);
    }
}

// A value another program wrote after the store read the file is not taken for
// the one the store saw: the settings written win. (Another store of this
// process on the same file would share what the first one read.)
TEST_F(ConfigTeste, WriteComparesWithTheFileAsItIsNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath("TARVO.conf");
    TUConfig c = ConfigAlterada();
    {
        TUArmazemConfigQSettings a(arquivo);
        ASSERT_TRUE(GravarConfiguracao(c, a));
    }
    Envelhecer(arquivo);
    TUArmazemConfigQSettings a(arquivo);
    TUConfig lida;
    ASSERT_TRUE(LerConfiguracao(lida, a));
    QByteArray alheio = BytesDoArquivo(arquivo);
    ASSERT_TRUE(alheio.contains("\nMaxRegSeries=33\n"));
    ASSERT_TRUE(alheio.contains("\nBancoConta=operador\n"));
    alheio.replace("\nMaxRegSeries=33\n", "\nMaxRegSeries=4444\n");
    alheio.replace("\nBancoConta=operador\n", "\nBancoConta=alheia\n");
    EscreverArquivo(arquivo, alheio);
    ASSERT_TRUE(GravarConfiguracao(lida, a));
    TUArmazemConfigQSettings b(arquivo);
    TUConfig relida;
    EXPECT_TRUE(LerConfiguracao(relida, b));
    EXPECT_EQ(relida.MaxRegSeries, c.MaxRegSeries);
    EXPECT_EQ(relida.BancoConta, c.BancoConta);
    EXPECT_TRUE(relida == c);
}

// A file with sections of other groups whose names fall between the group's
// and its values' ("1.2/Anexos" before "1.2/ChaveCifra"), in any order in the
// file: every value is found, the file's own cipher key among them, nothing is
// repaired and the file stays as it was.
TEST_F(ConfigTeste, SectionsOfSubgroupsDoNotHideTheValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TUConfig c = ConfigAlterada();
    const QByteArray chave = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    DefinirChaveCifra(chave);
    QByteArray completo = ArquivoNovo(dir, c);  // the password enciphered with the file's key
    completo.insert(completo.indexOf('\n') + 1, "ChaveCifra=" + chave.toHex() + "\n");
    const QByteArray secoes[] = {
        "[1.2/Anexos]\nLargura=3\n",
        "[1.2\\Anexos]\nLargura=3\n",
        "[1.2/0]\nx=1\n\n[1.2/B]\ny=2\n",
    };
    for (const QByteArray &secao : secoes) {
        SCOPED_TRACE(secao.toStdString());
        for (const bool antes : {true, false}) {
            SCOPED_TRACE(antes ? "before the group" : "after the group");
            const QString arquivo = dir.filePath("TARVO.conf");
            const QByteArray texto = antes ? secao + "\n" + completo : completo + "\n" + secao;
            EscreverArquivo(arquivo, texto);
            DefinirChaveCifra(ChaveCifraPadrao());
            TUArmazemConfigQSettings a(arquivo);
            TUConfig lida;
            EXPECT_TRUE(LerConfiguracao(lida, a));
            EXPECT_EQ(ChaveCifra(), chave);
            EXPECT_TRUE(lida == c);
            EXPECT_EQ(lida.BancoSenha, "s3nh@");
            EXPECT_EQ(BytesDoArquivo(arquivo), texto);
        }
    }
}

// A value the settings would decode as an object from its bytes can ask for
// gigabytes from a few bytes: its line is dropped before anything is parsed,
// however it is written, and the other values are read as they are.
TEST_F(ConfigTeste, ValuesStoredAsObjectsAreDroppedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TUConfig c = ConfigAlterada();
    const QByteArray completo = ArquivoNovo(dir, c);
    const QByteArray outros = "\n[1.2/Anexos]\nLargura=3\n";
    const QByteArray hostis[] = {
        "X=@Variant(\\0\\0\\0\\v2\\0\\0\\0\\x5)\n",
        "X=\"@Var\"iant(\\0\\0\\0\\v2\\0\\0\\0\\x5)\n",
        "X = @\\x56\\x61riant(\\0\\0\\0\\v)\n",
        "X=@V\\141riant(\\0\\0\\0\\v)\n",
        "X=a, @DateTime(\\0\\0\\0\\v)\n",
        "X=@variant(\\0\\0\\0\\v)\n",
        "X=@Vari\\\nant(\\0\\0\\0\\v)\n",
        // A "\x" without hexadecimal digits stands for nothing.
        "X=\"@Var\"ia\\xnt(\\0\\0\\0\\v2\\0\\0\\0\\x5)\n",
        "X=@Va\\x\\x72iant(\\0\\0\\0\\v)\n",
    };
    for (const QByteArray &hostil : hostis) {
        SCOPED_TRACE(hostil.toStdString());
        const QString arquivo = dir.filePath("TARVO.conf");
        EscreverArquivo(arquivo, completo + outros + hostil);
        {
            TUArmazemConfigQSettings a(arquivo);
            EXPECT_TRUE(a.ValoresDescartados());
            TUConfig lida;
            EXPECT_FALSE(LerConfiguracao(lida, a));
            EXPECT_TRUE(lida == c);
        }
        EXPECT_EQ(BytesDoArquivo(arquivo), completo + outros);
        EXPECT_EQ(QFile::permissions(arquivo) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        TUArmazemConfigQSettings outra(arquivo);
        EXPECT_FALSE(outra.ValoresDescartados());
        TUConfig relida;
        EXPECT_TRUE(LerConfiguracao(relida, outra));
        EXPECT_TRUE(relida == c);
    }

    // One of the program's own values so stored reads as missing and is
    // written again at its default; the rest of the file is kept.
    const QString arquivo = dir.filePath("TARVO.conf");
    QByteArray texto = completo;
    const qsizetype inicio = texto.indexOf("SepCampos=");
    ASSERT_GE(inicio, 0);
    texto.replace(inicio, texto.indexOf('\n', inicio) - inicio, "SepCampos=@Variant(\\0\\0\\0\\v2\\0\\0\\0\\x5)");
    EscreverArquivo(arquivo, texto + outros);
    TUConfig lida;
    {
        TUArmazemConfigQSettings a(arquivo);
        EXPECT_FALSE(LerConfiguracao(lida, a));
    }
    EXPECT_EQ(lida.SepCampos, QStringLiteral("\t"));
    TUConfig esperada = c;
    esperada.SepCampos = QStringLiteral("\t");
    EXPECT_TRUE(lida == esperada);
    const QByteArray depois = BytesDoArquivo(arquivo);
    EXPECT_FALSE(depois.contains("Variant"));
    EXPECT_TRUE(depois.contains("Largura=3")) << depois.toStdString();  // the other values are kept

    // Texts with an at sign that the settings keep as texts are left alone.
    const QByteArray inocente = "Contato=suporte@org (Cear\xc3\xa1)\n";
    EscreverArquivo(arquivo, completo + outros + inocente);
    TUArmazemConfigQSettings a(arquivo);
    EXPECT_FALSE(a.ValoresDescartados());
    TUConfig inalterada;
    EXPECT_TRUE(LerConfiguracao(inalterada, a));
    EXPECT_EQ(BytesDoArquivo(arquivo), completo + outros + inocente);
}

// Every test program keeps the user's settings, data, cache and runtime folders out of
// reach: the program's own store, Qt's (QtProject.conf, which file dialogs
// write) and the default database's folder all resolve into the program's
// private temporary folder, never into the user's home.
TEST(PastasDosTestes, SettingsDataAndCacheAreThePrivateFoldersOfTheTestProgram)
{
    const QString temporaria = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
    for (const char *variavel : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        SCOPED_TRACE(variavel);
        ASSERT_FALSE(qEnvironmentVariableIsEmpty(variavel)) << "not set";
        const QString pasta = QDir(qEnvironmentVariable(variavel)).canonicalPath();
        ASSERT_FALSE(pasta.isEmpty()) << "not an existing folder";
        EXPECT_TRUE(pasta.startsWith(temporaria)) << pasta.toStdString();
    }
    const QString config = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath() + QLatin1Char('/');
    const QString dados = QDir(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath() + QLatin1Char('/');
    const std::pair<QString, QString> caminhos[] = {
        {TUArmazemConfigQSettings().Arquivo(), config},
        {QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), config},
        {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/'), config},
        {TUConfig().BancoNome, dados},
    };
    for (const auto &[caminho, pasta] : caminhos) {
        EXPECT_TRUE(caminho.startsWith(pasta)) << caminho.toStdString() << " outside " << pasta.toStdString();
        EXPECT_FALSE(caminho.startsWith(QDir::homePath() + QStringLiteral("/.config/"))) << caminho.toStdString();
    }
}
