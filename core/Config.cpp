#include "core/Config.h"

#include "core/Cifra.h"
#include "core/Constantes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

QString SeparadorCampos = QStringLiteral("\t");

QString BancoPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Tarvo.db"));
}

TUConfig::TUConfig()
    : SepCampos(QStringLiteral("\t")),
      EnterComoTab(true),
      UsaLixeira(true),
      NaoSalvaIncompativeis(true),
      DataMin(NULO_DATA),
      DataMax(NULO_DATA),
      ChecaDataMin(false),
      ChecaDataMax(false),
      ConfirmaExcluirReg(true),
      ConfirmaExcluirImagens(true),
      ConfirmaExcluirUsuarios(true),
      ConfirmaExcluirLixeira(true),
      AlertaFaltaDadosInventario(true),
      MaxRegPlanos(1000),
      MaxRegInventario(1000),
      MaxRegSeries(100),
      MaxRegSelecionarInventario(200),
      MaxRegSelecionarSeries(25),
      BancoNome(BancoPadrao()),
      BancoTipo(1),  // the database file kind
      RelOrg(RELORG_PADRAO),
      ExportaDadosInventario(false)
{
}

void TUConfig::SetSepCampos(const QString &valor)
{
    SepCampos = valor;
    SeparadorCampos = valor;
}

QString TUConfig::GetRelOrg() const
{
    return RelOrg.isEmpty() ? RELORG_PADRAO : RelOrg;
}

void TUConfig::Assign(const TUConfig &o)
{
    if (this == &o)
        return;
    SepCampos = o.SepCampos;
    EnterComoTab = o.EnterComoTab;
    UsaLixeira = o.UsaLixeira;
    NaoSalvaIncompativeis = o.NaoSalvaIncompativeis;
    DataMin = o.DataMin;
    DataMax = o.DataMax;
    ChecaDataMin = o.ChecaDataMin;
    ChecaDataMax = o.ChecaDataMax;
    ConfirmaExcluirReg = o.ConfirmaExcluirReg;
    ConfirmaExcluirImagens = o.ConfirmaExcluirImagens;
    ConfirmaExcluirUsuarios = o.ConfirmaExcluirUsuarios;
    ConfirmaExcluirLixeira = o.ConfirmaExcluirLixeira;
    AlertaFaltaDadosInventario = o.AlertaFaltaDadosInventario;
    MaxRegPlanos = o.MaxRegPlanos;
    MaxRegInventario = o.MaxRegInventario;
    MaxRegSeries = o.MaxRegSeries;
    MaxRegSelecionarInventario = o.MaxRegSelecionarInventario;
    MaxRegSelecionarSeries = o.MaxRegSelecionarSeries;
    BancoNome = o.BancoNome;
    BancoConta = o.BancoConta;
    BancoSenha = o.BancoSenha;
    BancoTipo = o.BancoTipo;
    RelOrg = o.GetRelOrg();
    ExportaDadosInventario = o.ExportaDadosInventario;
}

bool TUConfig::operator==(const TUConfig &o) const
{
    // Dates compare bit for bit so that two nulls are equal.
    return SepCampos == o.SepCampos && EnterComoTab == o.EnterComoTab && UsaLixeira == o.UsaLixeira &&
           NaoSalvaIncompativeis == o.NaoSalvaIncompativeis &&
           std::memcmp(&DataMin, &o.DataMin, sizeof DataMin) == 0 &&
           std::memcmp(&DataMax, &o.DataMax, sizeof DataMax) == 0 && ChecaDataMin == o.ChecaDataMin &&
           ChecaDataMax == o.ChecaDataMax && ConfirmaExcluirReg == o.ConfirmaExcluirReg &&
           ConfirmaExcluirImagens == o.ConfirmaExcluirImagens &&
           ConfirmaExcluirUsuarios == o.ConfirmaExcluirUsuarios &&
           ConfirmaExcluirLixeira == o.ConfirmaExcluirLixeira &&
           AlertaFaltaDadosInventario == o.AlertaFaltaDadosInventario && MaxRegPlanos == o.MaxRegPlanos &&
           MaxRegInventario == o.MaxRegInventario && MaxRegSeries == o.MaxRegSeries &&
           MaxRegSelecionarInventario == o.MaxRegSelecionarInventario &&
           MaxRegSelecionarSeries == o.MaxRegSelecionarSeries && BancoNome == o.BancoNome &&
           BancoConta == o.BancoConta && BancoSenha == o.BancoSenha && BancoTipo == o.BancoTipo &&
           RelOrg == o.RelOrg && ExportaDadosInventario == o.ExportaDadosInventario;
}

TUConfig &Config()
{
    static TUConfig config;
    return config;
}

// ---- Stored form of each kind of value ---------------------------------------

namespace {

enum class Tipo { Texto, Logico, Data, Inteiro };

std::optional<int> LerInteiro(const QVariant &v)
{
    bool ok = false;
    qlonglong n = 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        n = v.toLongLong(&ok);
        break;
    case QMetaType::QString:
        n = v.toString().trimmed().toLongLong(&ok);
        break;
    default:
        return std::nullopt;  // binary data, lists, reals: not a 32-bit number
    }
    if (!ok || n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<bool> LerLogico(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto n = LerInteiro(v);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

// A date is the 8 bytes of the IEEE double (little-endian), null as -2147483648.0.
std::optional<double> LerData(const QVariant &v)
{
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray b = v.toByteArray();
    if (b.size() != 8)
        return std::nullopt;
    const double d = qFromLittleEndian<double>(b.constData());
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

QByteArray GravarData(double d)
{
    QByteArray b(8, '\0');
    qToLittleEndian<double>(d, b.data());
    return b;
}

std::optional<QString> LerTexto(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;  // a number or binary data where a text belongs
}

QVariant GravarLogico(bool b) { return b ? 1 : 0; }

}  // namespace

const QStringList &NomesConfiguracao()
{
    static const QStringList nomes = {
        QStringLiteral("SepCampos"),
        QStringLiteral("EnterComoTab"),
        QStringLiteral("UsaLixeira"),
        QStringLiteral("NaoSalvaIncompativeis"),
        QStringLiteral("DataMin"),
        QStringLiteral("DataMax"),
        QStringLiteral("ChecaDataMin"),
        QStringLiteral("ChecaDataMax"),
        QStringLiteral("ConfirmaExcluirReg"),
        QStringLiteral("ConfirmaExcluirImagens"),
        QStringLiteral("ConfirmaExcluirUsuarios"),
        QStringLiteral("ConfirmaExcluirLixeira"),
        QStringLiteral("AlertaFaltaDadosInventario"),
        QStringLiteral("MaxRegPlanos"),
        QStringLiteral("MaxRegInventario"),
        QStringLiteral("MaxRegSeries"),
        QStringLiteral("MaxRegSelecionarInventario"),
        QStringLiteral("MaxRegSelecionarSeries"),
        QStringLiteral("BancoNome"),
        QStringLiteral("BancoConta"),
        QStringLiteral("BancoSenha"),
        QStringLiteral("BancoTipo"),
        QStringLiteral("RelOrg"),
        QStringLiteral("ExportaDadosInventario"),
    };
    return nomes;
}

namespace {

// Reads one value into its field; a missing or malformed one leaves the field as
// it is (the default at start-up) and counts as a repair.
class Leitor {
public:
    Leitor(const TUArmazemConfig &a) : m_armazem(a) {}
    bool Completo() const { return m_completo; }

    void Texto(const QString &nome, QString &campo)
    {
        if (auto v = LerTexto(m_armazem.Ler(nome)))
            campo = *v;
        else
            m_completo = false;
    }
    void Logico(const QString &nome, bool &campo)
    {
        if (auto v = LerLogico(m_armazem.Ler(nome)))
            campo = *v;
        else
            m_completo = false;
    }
    void Inteiro(const QString &nome, int &campo)
    {
        if (auto v = LerInteiro(m_armazem.Ler(nome)))
            campo = *v;
        else
            m_completo = false;
    }
    void Data(const QString &nome, double &campo)
    {
        if (auto v = LerData(m_armazem.Ler(nome)))
            campo = *v;
        else
            m_completo = false;
    }

private:
    const TUArmazemConfig &m_armazem;
    bool m_completo = true;
};

// Letters "A" to "P", 64 of them: the only stored form a password can have.
bool FormaCifrada(const QString &s)
{
    if (s.size() != 64)
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('A') || c > QLatin1Char('P'))
            return false;
    return true;
}

void LerChaveCifra(const TUArmazemConfig &armazem)
{
    const QVariant v = armazem.Ler(CHAVE_CIFRA_CONFIG);
    QByteArray chave;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
        if (hex.match(t).hasMatch())
            chave = QByteArray::fromHex(t.toLatin1());
    }
    DefinirChaveCifra(chave.isEmpty() ? ChaveCifraPadrao() : chave);
}

std::atomic_int g_tempoConexao{TEMPO_CONEXAO_PADRAO_S};

void LerTempoConexao(const TUArmazemConfig &armazem)
{
    const QVariant v = armazem.Ler(TEMPO_CONEXAO_CONFIG);
    bool ok = false;
    const int segundos = v.isValid() ? v.toString().trimmed().toInt(&ok) : 0;
    DefinirTempoLimiteConexao(ok && segundos >= 1 && segundos <= 3600 ? segundos : TEMPO_CONEXAO_PADRAO_S);
}

}  // namespace

int TempoLimiteConexao()
{
    return g_tempoConexao.load();
}

void DefinirTempoLimiteConexao(int segundos)
{
    g_tempoConexao = segundos;
}

bool LerConfiguracao(TUConfig &c, TUArmazemConfig &armazem)
{
    LerChaveCifra(armazem);
    LerTempoConexao(armazem);
    Leitor l(armazem);
    QString sep = c.SepCampos;
    l.Texto(QStringLiteral("SepCampos"), sep);
    c.SetSepCampos(sep);
    l.Logico(QStringLiteral("EnterComoTab"), c.EnterComoTab);
    l.Logico(QStringLiteral("UsaLixeira"), c.UsaLixeira);
    l.Logico(QStringLiteral("NaoSalvaIncompativeis"), c.NaoSalvaIncompativeis);
    l.Data(QStringLiteral("DataMin"), c.DataMin);
    l.Data(QStringLiteral("DataMax"), c.DataMax);
    l.Logico(QStringLiteral("ChecaDataMin"), c.ChecaDataMin);
    l.Logico(QStringLiteral("ChecaDataMax"), c.ChecaDataMax);
    l.Logico(QStringLiteral("ConfirmaExcluirReg"), c.ConfirmaExcluirReg);
    l.Logico(QStringLiteral("ConfirmaExcluirImagens"), c.ConfirmaExcluirImagens);
    l.Logico(QStringLiteral("ConfirmaExcluirUsuarios"), c.ConfirmaExcluirUsuarios);
    l.Logico(QStringLiteral("ConfirmaExcluirLixeira"), c.ConfirmaExcluirLixeira);
    l.Logico(QStringLiteral("AlertaFaltaDadosInventario"), c.AlertaFaltaDadosInventario);
    l.Inteiro(QStringLiteral("MaxRegPlanos"), c.MaxRegPlanos);
    l.Inteiro(QStringLiteral("MaxRegInventario"), c.MaxRegInventario);
    l.Inteiro(QStringLiteral("MaxRegSeries"), c.MaxRegSeries);
    l.Inteiro(QStringLiteral("MaxRegSelecionarInventario"), c.MaxRegSelecionarInventario);
    l.Inteiro(QStringLiteral("MaxRegSelecionarSeries"), c.MaxRegSelecionarSeries);
    l.Texto(QStringLiteral("BancoNome"), c.BancoNome);
    l.Texto(QStringLiteral("BancoConta"), c.BancoConta);
    // The password is kept enciphered; anything but 64 letters "A".."P" is a
    // damaged value and means no password.
    QString cifrada;
    l.Texto(QStringLiteral("BancoSenha"), cifrada);
    c.BancoSenha = FormaCifrada(cifrada) ? DecifrarSenha(cifrada) : QString();
    l.Inteiro(QStringLiteral("BancoTipo"), c.BancoTipo);
    l.Texto(QStringLiteral("RelOrg"), c.RelOrg);
    l.Logico(QStringLiteral("ExportaDadosInventario"), c.ExportaDadosInventario);

    const bool completo = l.Completo() && FormaCifrada(cifrada) && !armazem.ValoresDescartados();
    if (!completo)
        GravarConfiguracao(c, armazem);  // a failed write leaves the store as it was
    return completo;
}

bool GravarConfiguracao(const TUConfig &c, TUArmazemConfig &armazem)
{
    const QList<QPair<QString, QVariant>> valores = {
        {QStringLiteral("SepCampos"), c.SepCampos},
        {QStringLiteral("EnterComoTab"), GravarLogico(c.EnterComoTab)},
        {QStringLiteral("UsaLixeira"), GravarLogico(c.UsaLixeira)},
        {QStringLiteral("NaoSalvaIncompativeis"), GravarLogico(c.NaoSalvaIncompativeis)},
        {QStringLiteral("DataMin"), GravarData(c.DataMin)},
        {QStringLiteral("DataMax"), GravarData(c.DataMax)},
        {QStringLiteral("ChecaDataMin"), GravarLogico(c.ChecaDataMin)},
        {QStringLiteral("ChecaDataMax"), GravarLogico(c.ChecaDataMax)},
        {QStringLiteral("ConfirmaExcluirReg"), GravarLogico(c.ConfirmaExcluirReg)},
        {QStringLiteral("ConfirmaExcluirImagens"), GravarLogico(c.ConfirmaExcluirImagens)},
        {QStringLiteral("ConfirmaExcluirUsuarios"), GravarLogico(c.ConfirmaExcluirUsuarios)},
        {QStringLiteral("ConfirmaExcluirLixeira"), GravarLogico(c.ConfirmaExcluirLixeira)},
        {QStringLiteral("AlertaFaltaDadosInventario"), GravarLogico(c.AlertaFaltaDadosInventario)},
        {QStringLiteral("MaxRegPlanos"), c.MaxRegPlanos},
        {QStringLiteral("MaxRegInventario"), c.MaxRegInventario},
        {QStringLiteral("MaxRegSeries"), c.MaxRegSeries},
        {QStringLiteral("MaxRegSelecionarInventario"), c.MaxRegSelecionarInventario},
        {QStringLiteral("MaxRegSelecionarSeries"), c.MaxRegSelecionarSeries},
        {QStringLiteral("BancoNome"), c.BancoNome},
        {QStringLiteral("BancoConta"), c.BancoConta},
        {QStringLiteral("BancoSenha"), CifrarSenha(c.BancoSenha)},
        {QStringLiteral("BancoTipo"), c.BancoTipo},
        {QStringLiteral("RelOrg"), c.GetRelOrg()},
        {QStringLiteral("ExportaDadosInventario"), GravarLogico(c.ExportaDadosInventario)},
    };
    return armazem.GravarTudo(valores);
}

bool LerConfiguracao()
{
    TUArmazemConfigQSettings armazem;
    return LerConfiguracao(Config(), armazem);
}

bool GravarConfiguracao()
{
    TUArmazemConfigQSettings armazem;
    return GravarConfiguracao(Config(), armazem);
}

// ---- QSettings store ------------------------------------------------------------

namespace {
const QString GRUPO = QStringLiteral("1.2");

constexpr QFile::Permissions SO_DONO = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions DO_DONO = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions OUTROS = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;

// Whether the store already holds `novo` as writing it would leave it: a
// settings file keeps a number as its decimal text and reads it back as text.
// A number kept as "09" or a logical value kept as "true" reads the same but
// is not that form: it is written again.
bool MesmaFormaArmazenada(const QVariant &armazenado, const QVariant &novo)
{
    if (!armazenado.isValid())
        return false;
    if (armazenado.metaType() == novo.metaType())
        return armazenado == novo;
    if (novo.typeId() == QMetaType::Int && armazenado.typeId() == QMetaType::QString)
        return armazenado.toString() == QString::number(novo.toInt());
    return false;
}
}  // namespace

namespace {

// Whether the settings' INI reading could take a value of `texto` for an
// object stored as bytes ("@Variant(...)", "@DateTime(...)"), which it
// decodes with sizes read from those bytes: a few bytes can ask for gigabytes.
// The escapes are decoded as the settings decode them (a numbered one, "\x40"
// or "\100", is one character of any number of digits; an unknown one is
// nothing; a backslash at the end of a line goes on in the next); it errs on
// the side of yes: quotes, blanks and line ends are dropped, letters compared
// in any case, and either word may sit anywhere.
bool PodeSerObjeto(QByteArrayView texto)
{
    // An at sign is written as itself or by a numbered escape.
    if (texto.isEmpty())
        return false;
    if (!std::memchr(texto.data(), '@', size_t(texto.size())) && !std::memchr(texto.data(), '\\', size_t(texto.size())))
        return false;
    // The decoded text is never longer than the stored one: it is written
    // straight into a buffer of that size.
    QByteArray t(texto.size(), Qt::Uninitialized);
    char *const inicio = t.data();
    char *saida = inicio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == ' ' || c == '\t' || c == '"' || c == '\n' || c == '\r')
            continue;
        if (c != '\\') {
            *saida++ = char(std::tolower(uchar(c)));
            continue;
        }
        if (++i >= texto.size())
            break;
        const char e = texto[i];
        static constexpr char NOMEADAS[] = "a\ab\bf\fn\nr\rt\tv\v''\\\\??";
        if (const char *n = std::strchr(NOMEADAS, e); e && n && (n - NOMEADAS) % 2 == 0) {
            *saida++ = n[1];
            continue;
        }
        const bool hexa = e == 'x';
        if (!hexa && (e < '0' || e > '7'))
            continue;  // a line's end, a quote or an escape the settings drop
        uint valor = hexa ? 0 : uint(e - '0');
        // A "\x" without a hexadecimal digit after it stands for nothing.
        if (hexa && (i + 1 >= texto.size() || !std::isxdigit(uchar(texto[i + 1]))))
            continue;
        for (; i + 1 < texto.size(); ++i) {
            const char d = texto[i + 1];
            if (hexa && std::isxdigit(uchar(d)))
                valor = valor * 16 + uint(std::isdigit(uchar(d)) ? d - '0' : std::tolower(uchar(d)) - 'a' + 10);
            else if (!hexa && d >= '0' && d <= '7')
                valor = valor * 8 + uint(d - '0');
            else
                break;
        }
        valor &= 0xFFFF;
        if (valor < 0x80)
            *saida++ = char(std::tolower(int(valor)));
        else
            *saida++ = '?';
    }
    t.truncate(saida - inicio);
    return t.contains("@variant(") || t.contains("@datetime(");
}

// `texto` without the lines that PodeSerObjeto finds (with the lines that a
// final backslash joins to them); nothing when what is left would still be
// found as a whole.
QByteArray SemObjetos(const QByteArray &texto)
{
    QByteArray r;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = inicio;
        for (;;) {
            while (fim < texto.size() && texto[fim] != '\n' && texto[fim] != '\r')
                ++fim;
            const bool continua = fim > inicio && texto[fim - 1] == '\\';
            while (fim < texto.size() && (texto[fim] == '\n' || texto[fim] == '\r'))
                ++fim;
            if (!continua || fim >= texto.size())
                break;
        }
        const QByteArrayView linhas(texto.constData() + inicio, fim - inicio);
        if (!PodeSerObjeto(linhas))
            r += linhas;
        inicio = fim;
    }
    return PodeSerObjeto(r) ? QByteArray() : r;
}

}  // namespace

struct TUArmazemConfigQSettings::Dados {
    std::unique_ptr<QSettings> settings;
    QString arquivo;
    // Whether values the store does not read were dropped from the file.
    bool semObjetos = false;
    // The settings object on `arquivo`, once the file holds no value that
    // could be decoded as an object; none when such a file could not be
    // rewritten (nothing is read then, and nothing written).
    void Abrir(QSettings::Format formato)
    {
        // Read once, straight into one buffer (no read buffer of the device
        // filled and copied out).
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            const QByteArray texto = f.readAll();
            f.close();
            if (PodeSerObjeto(texto)) {
                semObjetos = true;
                QSaveFile novo(arquivo);
                if (!novo.open(QIODevice::WriteOnly) || !novo.setPermissions(SO_DONO)
                    || novo.write(SemObjetos(texto)) < 0 || !novo.commit())
                    return;
            }
        }
        settings = std::make_unique<QSettings>(arquivo, formato);
        AnalisarTudo();
    }
    // The full name of the last value read ("1.2/" and its name): one text
    // kept for every read instead of a new one each time.
    QString chave = GRUPO + QLatin1Char('/');

    // Qt parses the sections of a settings file as values are looked up, and a
    // look-up finds its group's section only when no other section's name
    // sorts between the group's and the value's: with a section "[1.2/Anexos]"
    // the value "1.2/ChaveCifra" reads as missing (and so do the next ones,
    // until a value named before "Anexos" happens to parse the group), so that
    // a good file would be "repaired" to the defaults. Every section is parsed
    // at once instead, whenever the file was read, by listing the keys outside
    // every group (of the listings that parse every section, the one that
    // makes the fewest names).
    void AnalisarTudo() const { (void)settings->childKeys(); }
};

TUArmazemConfigQSettings::TUArmazemConfigQSettings() : d(std::make_unique<Dados>())
{
    // The file's name, learnt before its values are parsed.
    d->arquivo = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kerva"),
                           QStringLiteral("TARVO"))
                     .fileName();
    d->Abrir(QSettings::NativeFormat);
}

TUArmazemConfigQSettings::TUArmazemConfigQSettings(const QString &arquivo) : d(std::make_unique<Dados>())
{
    d->arquivo = arquivo;
    d->Abrir(QSettings::IniFormat);
}

TUArmazemConfigQSettings::~TUArmazemConfigQSettings() = default;

QString TUArmazemConfigQSettings::Arquivo() const { return d->arquivo; }

bool TUArmazemConfigQSettings::ValoresDescartados() const { return d->semObjetos; }

QVariant TUArmazemConfigQSettings::Ler(const QString &nome) const
{
    if (!d->settings)
        return QVariant();
    // A missing value reads as an invalid variant: one look-up, not two.
    d->chave.truncate(GRUPO.size() + 1);
    d->chave += nome;
    return d->settings->value(d->chave);
}

bool TUArmazemConfigQSettings::GravarTudo(const QList<QPair<QString, QVariant>> &valores)
{
    if (!d->settings)
        return false;
    QSettings &s = *d->settings;
    const QString arquivo = s.fileName();
    const bool ehArquivo = s.format() != QSettings::NativeFormat || !arquivo.startsWith(QLatin1String("\\"));

    // A set the store already holds is not written again (a write takes a
    // lock file, a new file flushed to disk and a rename). It is compared with
    // the user's own file, without the system-wide settings, whose values are
    // not the user's; when it seems to hold the set, with the file as it is
    // now, read again if another program changed it since.
    const auto guardado = [&] {
        const bool reservas = s.fallbacksEnabled();
        s.setFallbacksEnabled(false);
        bool igual = true;
        for (const auto &[nome, valor] : valores)
            if (!MesmaFormaArmazenada(Ler(nome), valor)) {
                igual = false;
                break;
            }
        s.setFallbacksEnabled(reservas);
        return igual;
    };
    bool muda = !guardado();
    if (!muda) {
        s.sync();
        d->AnalisarTudo();
        muda = !guardado();
    }
    if (!muda) {
        // Nothing to write; a file opened to others is still made private.
        if (ehArquivo && !arquivo.isEmpty()) {
            const QFile::Permissions p = QFile::permissions(arquivo);
            if (p & OUTROS)
                QFile::setPermissions(arquivo, p & DO_DONO);
        }
        return s.status() == QSettings::NoError;
    }

    bool protegido = false;
    if (ehArquivo && !arquivo.isEmpty()) {
        // The file is made readable by its owner only before anything secret
        // goes in (created so when it is missing, with its folder). The
        // settings write a new file with the permissions of the old one and
        // put it in its place, so it stays private. A file the user made
        // read-only stays as it is: the settings would otherwise replace it.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QFileInfo info(arquivo);
            if (info.exists())
                return false;
            QDir().mkpath(info.absolutePath());
            f.open(QIODevice::WriteOnly | QIODevice::Append);
        }
        if (f.isOpen()) {
            protegido = f.setPermissions(SO_DONO);
            f.close();
        }
    }
    s.beginGroup(GRUPO);
    for (const auto &[nome, valor] : valores)
        s.setValue(nome, valor);
    s.endGroup();
    s.sync();
    // A file the settings made themselves, or kept open to others.
    if (ehArquivo && !protegido && QFileInfo::exists(arquivo))
        QFile::setPermissions(arquivo, SO_DONO);
    return s.status() == QSettings::NoError;
}
