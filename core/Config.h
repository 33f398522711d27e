#pragma once
// The user's settings: one process-wide TUConfig, read once at start-up from
// QSettings (organisation "Kerva", application "TARVO", group "1.2") and written
// back when the reading had to repair something, after a connection and when
// the options dialog is confirmed.
//
// The storage sits behind TUArmazemConfig so that the read-and-repair logic is
// exercised by the tests against an in-memory store, never against the user's
// real settings.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

// Field separator of every text copy. Starts as TAB; only SetSepCampos changes it.
extern QString SeparadorCampos;

// Organisation printed in report headers when the setting is empty.
inline const QString RELORG_PADRAO = QStringLiteral("Ploma/Kerva");

// The default database: the SQLite file "Tarvo.db" in the user's data folder.
QString BancoPadrao();

class TUConfig {
public:
    TUConfig();  // every setting at its default

    QString SepCampos;
    bool EnterComoTab;
    bool UsaLixeira;
    bool NaoSalvaIncompativeis;
    double DataMin;  // day number, NULO_DATA when not set
    double DataMax;
    bool ChecaDataMin;
    bool ChecaDataMax;
    bool ConfirmaExcluirReg;
    bool ConfirmaExcluirImagens;
    bool ConfirmaExcluirUsuarios;
    bool ConfirmaExcluirLixeira;
    bool AlertaFaltaDadosInventario;
    int MaxRegPlanos;
    int MaxRegInventario;
    int MaxRegSeries;
    int MaxRegSelecionarInventario;
    int MaxRegSelecionarSeries;
    QString BancoNome;
    QString BancoConta;
    QString BancoSenha;  // plain in memory; enciphered in the stored settings
    int BancoTipo;
    QString RelOrg;
    bool ExportaDadosInventario;

    // Sets SepCampos and the process-wide SeparadorCampos.
    void SetSepCampos(const QString &valor);
    // Copies every setting of outro; SeparadorCampos is left alone.
    void Assign(const TUConfig &outro);
    // RelOrg, or the default organisation when RelOrg is empty.
    QString GetRelOrg() const;

    bool operator==(const TUConfig &outro) const;
};

// The process-wide settings.
TUConfig &Config();

// One stored value per name. A value that is missing reads as an invalid QVariant.
class TUArmazemConfig {
public:
    virtual ~TUArmazemConfig() = default;
    virtual QVariant Ler(const QString &nome) const = 0;
    // Writes the whole set at once; answers false when it could not be written.
    virtual bool GravarTudo(const QList<QPair<QString, QVariant>> &valores) = 0;
    // Whether the store dropped stored values it refuses to read (a settings
    // file's values that would be decoded as objects from their bytes).
    virtual bool ValoresDescartados() const { return false; }
};

// QSettings in the native format: organisation "Kerva", application "TARVO",
// group "1.2"; the file is kept readable and writable by its owner only.
// GravarTudo leaves the file as it is when it already holds every value as
// writing would leave it. A file holding a value that the settings would
// decode as an object from its bytes ("@Variant(...)") has those lines
// dropped before anything is parsed: such bytes can make the decoding take
// unbounded memory, and no value of this program is stored that way.
class TUArmazemConfigQSettings : public TUArmazemConfig {
public:
    TUArmazemConfigQSettings();
    // A settings file of its own (INI format), for tools and tests.
    explicit TUArmazemConfigQSettings(const QString &arquivo);
    ~TUArmazemConfigQSettings() override;

    QVariant Ler(const QString &nome) const override;
    bool GravarTudo(const QList<QPair<QString, QVariant>> &valores) override;
    bool ValoresDescartados() const override;
    QString Arquivo() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The names of the 24 stored values, in their stored order.
const QStringList &NomesConfiguracao();

// Name of the optional stored value that holds the password cipher key (32
// hexadecimal digits). When it is missing or malformed the default key is used.
inline const QString CHAVE_CIFRA_CONFIG = QStringLiteral("ChaveCifra");

// Name of the optional stored value that holds how long, in seconds, a log-in
// to a server waits for the server to take it (an administrator's setting:
// reading never writes it). Missing, malformed or outside 1 to 3600, the
// default holds.
inline const QString TEMPO_CONEXAO_CONFIG = QStringLiteral("TempoConexao");
inline constexpr int TEMPO_CONEXAO_PADRAO_S = 30;
// The log-in wait of every new server connection of the process, set from
// the settings when they are read (any thread may ask).
int TempoLimiteConexao();
void DefinirTempoLimiteConexao(int segundos);

// Reads every value on its own: a missing or malformed value gets the default
// and does not disturb the others. When any value was repaired the whole set is
// written back once (a failed write is ignored). Answers true when the store
// held all 24 values in good form.
bool LerConfiguracao(TUConfig &config, TUArmazemConfig &armazem);
// Writes the 24 values; answers false when the store refused them.
bool GravarConfiguracao(const TUConfig &config, TUArmazemConfig &armazem);

// The same on the process-wide settings and the real settings store.
bool LerConfiguracao();
bool GravarConfiguracao();
