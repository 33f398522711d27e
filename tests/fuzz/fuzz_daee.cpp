// Fuzz target of the DAEE import without windows: the input's bytes draw the
// rows of a DAEE working copy (stations, rainfall and stream months, each
// value a text, a number or null, from a list of the texts the rules know or
// from the bytes themselves) and a period, and the current database holds a
// fixed set of stations those rows may meet; the analysis runs over them, and the stations it lists in its first
// two lists are converted into a scratch intermediate database (FuzzBanco.h).
// The working copy is one SQLite file made once, emptied between inputs.
// Links: tarvo_interchange_logic
//
// Contract: the analysis never fails; it gives at most four messages, all the
// one of a pass without stations; every row is of kind PLU or FLU, ticked,
// PLU codes of eight digits or more; a pending row's yellow cells follow its
// kind and its texts; a conversion either ends and adds to each table what it
// says it wrote, with well-formed summary entries, or fails with the
// conversion's own exception and leaves the intermediate database as it was;
// every row written is imported and raw, each day's status 0 or 1 and its
// value a number or null, a day of status 0 without a value (a mean of two
// readings "0" excepted); and no
// transaction is left open.

#include "FuzzBanco.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "data/DConsulta.h"
#include "interchange/logic/AnaliseDAEE.h"
#include "interchange/logic/ConversaoDAEE.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

class TBytes {
public:
    TBytes(const uint8_t *dados, size_t tamanho) : m_p(dados), m_n(tamanho) {}
    bool Fim() const { return m_i >= m_n; }
    uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    int Escolher(int n) { return Byte() % n; }
    // Up to 12 bytes of the input as a text (no NUL: the data layer refuses it).
    QString Cru()
    {
        const int n = Escolher(13);
        QByteArray b;
        for (int i = 0; i < n; ++i) {
            const char c = char(Byte());
            b += c ? c : 'x';
        }
        return QString::fromUtf8(b);
    }
    QString Digitos()
    {
        const int n = 1 + Escolher(12);
        QString t;
        for (int i = 0; i < n; ++i)
            t += QLatin1Char(char('0' + Escolher(10)));
        return t;
    }
    double Real()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | Byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const uint8_t *m_p;
    size_t m_n;
    size_t m_i = 0;
};

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

QVariant Valor(TBytes &b)
{
    static const char *const textos[] = {"",    "999.9", "999,9", "888.8", "888,8", "100000", "99999,999",
                                         "99999.999", "9.999", "0", "12-", "12,5", "150", "-3",
                                         "2147483647", "1,5-", "2", "151"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 4);
    if (e < n)
        return S(textos[e]);
    switch (e - n) {
    case 0: return QVariant();
    case 1: return b.Real();
    case 2: return qint64(int8_t(b.Byte()));
    default: return b.Cru();
    }
}

QVariant AnoMes(TBytes &b)
{
    static const char *const textos[] = {"200401", "200402", "200412", "190002", "200413", "200400",
                                         "2004",   "",       "200312", "200501", "200502", "200311"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 3);
    if (e < n)
        return S(textos[e]);
    switch (e - n) {
    case 0: return QVariant();
    case 1: return qint64(200401 + b.Escolher(12));
    default: return b.Cru();
    }
}

QVariant Prefixo(TBytes &b)
{
    static const char *const textos[] = {"", "12345", "00012345", "777", "0777", "12A45", "1-2", "4294967296", "0"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 4);
    if (e < n)
        return S(textos[e]);
    switch (e - n) {
    case 0: return QVariant();
    case 1: return qint64(777);
    case 2: return b.Digitos();
    default: return b.Cru();
    }
}

QVariant Texto(TBytes &b, std::initializer_list<const char *> textos)
{
    const int n = int(textos.size());
    const int e = b.Escolher(n + 2);
    if (e < n)
        return S(textos.begin()[e]);
    return e == n ? QVariant() : QVariant(b.Cru());
}

// A database file of the harness that no other connection opens: its journal
// in memory and its lock held by its one connection, so that no statement
// takes or frees a lock of the file. What it holds, and what the code under
// test reads and writes there, do not change.
void SoDestaConexao(TDBanco &banco)
{
    QSqlQuery q(banco.Conexao());
    EXIGIR(q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")));
    EXIGIR(q.exec(QStringLiteral("PRAGMA synchronous = OFF")));
    EXIGIR(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
}

// The DAEE working copy: made once, its tables emptied between inputs.
TDBanco &Copia()
{
    static TDBanco *const banco = [] {
        auto *b = new TDBanco;
        const QString arquivo = PastaRascunho() + QStringLiteral("/daee.db");
        {
            QFile f(arquivo);
            EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        b->TipoBanco = tbdArquivoAccess;
        b->FonteDados = arquivo;
        b->Conectar();
        QString plu = S("CREATE TABLE \"MEDIÇÕESPLUVIOMETRICAS\" (NroPosto, \"AnoMesMedição\"");
        QString flu = S("CREATE TABLE \"MEDIÇÕESFLUVIOMETRICAS\" (NroPosto, \"AnoMesMedição\"");
        for (int d = 1; d <= 31; ++d) {
            plu += QStringLiteral(", dia%1").arg(d, 2, 10, QLatin1Char('0'));
            flu += S(", Cota07_%1, Cota18_%1, \"Vazão_%1\"").arg(d);
        }
        SoDestaConexao(*b);
        QSqlQuery q(b->Conexao());
        // Only the harness writes the working copy (the code under test reads
        // it) and it never takes a fill back: the fill keeps no undo.
        EXIGIR(q.exec(QStringLiteral("PRAGMA journal_mode = OFF")));
        EXIGIR(q.exec(QStringLiteral("CREATE TABLE cadastropostos (NroPosto, PrefixoDNAEE TEXT COLLATE NOCASE, "
                                     "Nome_Posto TEXT COLLATE NOCASE, LatitudeGraus, LongitudeGraus)")));
        EXIGIR(q.exec(plu + QLatin1Char(')')));
        EXIGIR(q.exec(flu + QLatin1Char(')')));
        return b;
    }();
    return *banco;
}

TCopiaFuzz &Intermediario()
{
    static TCopiaFuzz *const copia = [] {
        auto *c = new TCopiaFuzz(QStringLiteral("DaeeSP.db"));
        SoDestaConexao(*c->Banco);
        return c;
    }();
    return *copia;
}

// The INSERT of a whole row of a working-copy table, prepared once per table
// on the working copy's handle and run in its transaction. A row binds only
// the values it has, by the data layer's own binding (VincularVariante): the
// others stay null, as the bindings are cleared after every row, so that a
// month row of 95 columns with a few values drawn does not bind 95.
void Inserir(const QString &tabela, const QVariantList &valores)
{
    static QHash<QString, sqlite3_stmt *> comandos;
    sqlite3_stmt *&c = comandos[tabela];
    if (!c) {
        const QByteArray sql = (QStringLiteral("INSERT INTO \"") + tabela + QStringLiteral("\" VALUES (")
                                + MarcasParametros(valores.size()) + QLatin1Char(')'))
                                   .toUtf8();
        EXIGIR(sqlite3_prepare_v2(HandleSQLite(Copia()), sql.constData(), int(sql.size()), &c, nullptr) == SQLITE_OK);
    }
    EXIGIR(sqlite3_bind_parameter_count(c) == valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i)
        if (!valores.at(i).isNull())
            VincularVariante(c, int(i + 1), valores.at(i));
    EXIGIR(sqlite3_step(c) == SQLITE_DONE);
    sqlite3_reset(c);
    sqlite3_clear_bindings(c);
}

void EncherCopia(TBytes &b)
{
    TDBanco &copia = Copia();
    copia.IniciarTransacao();
    TDConsulta q(copia);
    for (const QString &t : {TABELA_DAEE_CADASTRO, TABELA_DAEE_PLUVIOMETRICAS, TABELA_DAEE_FLUVIOMETRICAS})
        q.Executar(QStringLiteral("DELETE FROM \"") + t + QLatin1Char('"'));
    for (int i = b.Escolher(8); i > 0; --i)
        Inserir(TABELA_DAEE_CADASTRO,
                {b.Escolher(6), Prefixo(b), Texto(b, {"Rio", "RIO", "Fazenda"}), Texto(b, {"233000", "235959", "23"}),
                 Texto(b, {"462000", "460000"})});
    // A month row: the station and the month, then the day columns, all
    // null but those drawn; one list per row, its size set once.
    const auto mes = [&b](int colunas, int valores) {
        QVariantList linha(2 + colunas);
        linha[0] = b.Escolher(6);
        linha[1] = AnoMes(b);
        // The value is drawn before its day.
        for (int k = b.Escolher(valores); k > 0; --k) {
            QVariant valor = Valor(b);
            linha[2 + b.Escolher(colunas)] = std::move(valor);
        }
        return linha;
    };
    for (int i = b.Escolher(8); i > 0; --i)
        Inserir(TABELA_DAEE_PLUVIOMETRICAS, mes(31, 32));
    for (int i = b.Escolher(6); i > 0; --i)
        Inserir(TABELA_DAEE_FLUVIOMETRICAS, mes(93, 48));
    copia.ConfirmarTransacao();
}

// The current database's entities and stations, written once: a station of
// each code the drawn prefixes may give, agreeing or differing with the drawn
// names and positions, of DAEE's entity or not, permanent, imported, removed
// or without its entity.
void EncherAtual()
{
    TDConsulta c(*Banco());
    int id = 0;
    for (const auto &[codigo, sigla, area] : {std::tuple{10, "DAEE-SP", 0}, std::tuple{7, "ANA", 0}, std::tuple{9, "IMP", 1}})
        c.Executar(S("INSERT INTO Entidade (RegistroID, Codigo, Sigla, Nome, Importado, Temporario, Removido, "
                     "ImportadoRepetido) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++id, codigo, S(sigla), S(sigla), area, 0, 0, 0});
    const struct {
        int codigo;
        const char *nome;
        double latitude, longitude;
        int responsavel, operadora, importado, removido;
    } estacoes[] = {
        {12345, "Rio", -23.5, -46.333333333, 10, 7, 0, 0}, {12345, "RIO", -23.5, -46.333333333, 7, 7, 0, 0},
        {777, "Rio", -23.5, -46.333333333, 7, 10, 0, 0},   {777, "Fazenda", 23.99999, -46, 7, 7, 0, 0},
        {0, "Rio", -23.5, -46, 10, 10, 0, 0},              {1, "Fazenda", 0, 0, 99, 10, 0, 0},
        {12, "Rio", -23.5, -46.333333333, 10, 9, 0, 0},    {2147483647, "Rio", -23.5, -46, 10, 7, 1, 0},
        {12345, "Fazenda", -23.5, -46, 10, 7, 0, 1},
    };
    for (const auto &e : estacoes)
        c.Executar(S("INSERT INTO Estacao (RegistroID, Codigo, Nome, Latitude, Longitude, ResponsavelCodigo, "
                     "OperadoraCodigo, Importado, Temporario, Removido, ImportadoRepetido) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++id, e.codigo, S(e.nome), e.latitude, e.longitude, e.responsavel, e.operadora, e.importado, 0,
                    e.removido, 0});
}

void ConferirAnalise(const TResultadoAnaliseDAEE &r)
{
    EXIGIR(r.Mensagens.size() <= 4);
    for (const QString &m : r.Mensagens)
        EXIGIR(m == MENSAGEM_SEM_ESTACOES_DAEE);
    const auto codigo = [](const QString &tipo, const QString &c) {
        EXIGIR(tipo == QLatin1String("PLU") || tipo == QLatin1String("FLU"));
        int n;
        EXIGIR(CodigoEstacaoDAEE(c, n));
        EXIGIR(tipo == QLatin1String("FLU") || c.size() >= 8);
    };
    for (const auto &l : r.RegistroCorreto) {
        EXIGIR(l.Importar);
        codigo(l.Tipo, l.Codigo);
    }
    for (const auto &l : r.PendenciaCadastro) {
        EXIGIR(l.Importar);
        codigo(l.Tipo, l.Codigo);
        const int lado = l.Tipo == QLatin1String("PLU") ? 0 : 1;
        EXIGIR(!l.Amarela[0] && !l.Amarela[1] && !l.Amarela[2] && !l.Amarela[3]);
        EXIGIR(l.Amarela[4 + lado] == (l.NomeTarvo != l.NomeDAEE) && !l.Amarela[5 - lado]);
        EXIGIR(!l.Amarela[7 - lado] && !l.Amarela[9 - lado]);
        if (lado == 0)
            EXIGIR(l.Amarela[6] == (l.LongitudeTarvo != l.LongitudeDAEE));
        EXIGIR(l.Amarela[10] == l.Amarela[11]);
    }
    for (const auto &l : r.EstacaoInexistente)
        EXIGIR(l.Tipo == QLatin1String("PLU") || l.Tipo == QLatin1String("FLU"));
}

// The rows of the series tables of the intermediate database, by one
// statement. The identifier, never null, is compared with a bound null: a
// statement with a value is kept by the connection instead of being prepared
// for every count.
struct TContagens {
    int Chuvas, Cotas, Vazoes;
};

TContagens Contar()
{
    TDConsulta c(*Intermediario().Banco);
    c.Abrir(QStringLiteral("SELECT (SELECT COUNT(*) FROM Chuvas WHERE RegistroID IS NOT ?1) AS chuvas, "
                           "(SELECT COUNT(*) FROM Cotas WHERE RegistroID IS NOT ?1) AS cotas, "
                           "(SELECT COUNT(*) FROM Vazoes WHERE RegistroID IS NOT ?1) AS vazoes"),
            {QVariant()});
    return {c.LerInteiro(QStringLiteral("chuvas")), c.LerInteiro(QStringLiteral("cotas")),
            c.LerInteiro(QStringLiteral("vazoes"))};
}

void ConferirEntradas(const QString &log, const QString &tipo)
{
    static const QRegularExpression entrada(
        S("^.*   (PLU|FLU)   .*   (Chuva: |Cota: ?|Cota2: ?|Vazão: ?)\\d+$"),
        QRegularExpression::DotMatchesEverythingOption);
    EXIGIR(log.isEmpty() || log.startsWith(QLatin1Char('|')));
    for (const QString &e : log.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = entrada.match(e);
        if (!m.hasMatch()) {
            // A name or prefix drawn from the bytes may hold a "|" of its own.
            continue;
        }
        EXIGIR(m.captured(1) == tipo);
    }
}

void Converter(bool plu, const QStringList &estacoes, const TPeriodoDAEE &periodo)
{
    TDBanco &inter = *Intermediario().Banco;
    const TContagens antes = Contar();
    try {
        const TResultadoConversaoDAEE r = plu ? ConverterPluviometricos(Copia(), inter, estacoes, periodo)
                                              : ConverterFluviometricos(Copia(), inter, estacoes, periodo);
        const TContagens depois = Contar();
        EXIGIR(depois.Chuvas == antes.Chuvas + r.LinhasChuvas);
        EXIGIR(depois.Cotas == antes.Cotas + r.LinhasCotas);
        EXIGIR(depois.Vazoes == antes.Vazoes + r.LinhasVazoes);
        EXIGIR(r.Cotas == r.LinhasCotas + r.LinhasVazoes && r.LinhasCotas % 3 == 0);
        EXIGIR(r.LinhasChuvas <= r.Chuvas && r.Chuvas <= r.LinhasLidas);
        ConferirEntradas(r.Log, plu ? S("PLU") : S("FLU"));
    } catch (const EParadaPedida &) {
        EXIGIR(false);
    } catch (const TExcecao &) {
        const TContagens depois = Contar();
        EXIGIR(depois.Chuvas == antes.Chuvas && depois.Cotas == antes.Cotas && depois.Vazoes == antes.Vazoes);
    }
    EXIGIR(!inter.EmTransacao());
}

// The rows of a series table of the intermediate database that break the
// contract, counted by one statement (its text made once, its few values
// bound by number, kept by the connection): a row not imported or not raw; a
// day whose status is no integer 0 or 1; a day whose value is no number; a
// day of status 0 with a value (a daily mean of stage readings "0" excepted).
int LinhasErradas(const QString &tabela, const QString &coluna)
{
    static QHash<QString, QString> textos;
    QString &sql = textos[tabela];
    if (sql.isEmpty()) {
        sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela
            + QStringLiteral(" WHERE Importado IS NOT ?1 OR NivelConsistencia IS NOT ?2");
        for (int d = 1; d <= 31; ++d) {
            const QString v = coluna + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            sql += QStringLiteral(" OR typeof(%1) IS NOT ?3 OR %1 NOT IN (?4, ?5) OR typeof(%2) IN (?6, ?7)"
                                  " OR (%1 = ?4 AND %2 IS NOT NULL AND %2 IS NOT ?8")
                       .arg(v + QStringLiteral("Status"), v);
            if (tabela == QLatin1String("Cotas"))
                sql += QStringLiteral(" AND NOT (MediaDiaria IS ?5 AND %1 = ?4)").arg(v);
            sql += QLatin1Char(')');
        }
    }
    static const QVariantList valores{AREA_IMPORTADO, NIVEL_BRUTO, QStringLiteral("integer"), 0, 1,
                                      QStringLiteral("text"), QStringLiteral("blob"), NULO_REAL};
    TDConsulta q(*Intermediario().Banco);
    q.Abrir(sql, valores);
    return q.LerInteiro(QStringLiteral("n"));
}

void Executar(const uint8_t *dados, size_t tamanho)
{
    TBytes b(dados, tamanho);
    TPeriodoDAEE periodo;
    periodo.AnoInicio = b.Escolher(8) ? 2003 + b.Escolher(2) : 1900;
    periodo.MesInicio = 1 + b.Escolher(12);
    periodo.AnoFim = 2004 + b.Escolher(2);
    periodo.MesFim = 1 + b.Escolher(12);
    EncherCopia(b);

    TAnaliseDAEE analise(Copia(), *Banco());
    const TResultadoAnaliseDAEE &r = analise.Analisar(periodo);
    ConferirAnalise(r);

    QStringList plu, flu;
    for (const auto &l : r.RegistroCorreto)
        (l.Tipo == QLatin1String("PLU") ? plu : flu) << l.Codigo;
    for (const auto &l : r.PendenciaCadastro)
        (l.Tipo == QLatin1String("PLU") ? plu : flu) << l.Codigo;
    if (b.Escolher(2))
        plu << b.Cru();
    if (!plu.isEmpty())
        Converter(true, plu, periodo);
    if (!flu.isEmpty())
        Converter(false, flu, periodo);
    EXIGIR(LinhasErradas(QStringLiteral("Chuvas"), QStringLiteral("Chuva")) == 0);
    EXIGIR(LinhasErradas(QStringLiteral("Cotas"), QStringLiteral("Cota")) == 0);
    EXIGIR(LinhasErradas(QStringLiteral("Vazoes"), QStringLiteral("Vazao")) == 0);
    EXIGIR(!Banco()->EmTransacao() && !Copia().EmTransacao());
    // The intermediate database back to empty before the input ends: what
    // its restorer took to note the tables written is given back by the same
    // input, so libFuzzer sees as many frees as allocations and does not run
    // the input again to look for a leak.
    Intermediario().Restaurar();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Each page cache SQLite opens (one per temporary table of a statement:
    // the analysis's sorts and distinct rows make several per input) takes
    // its pages as it needs them, not twenty at once: under the address
    // sanitizer a large block costs fresh memory on every statement. Set
    // before the first connection; what any statement does is unchanged.
    EXIGIR(sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK);
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    SoDestaConexao(*Banco());
    EncherAtual();
    Copia();
    Intermediario();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    try {
        Executar(dados, tamanho);
    } catch (const TExcecao &e) {
        std::fprintf(stderr, "unexpected failure: %s\n", e.Mensagem().toUtf8().constData());
        std::abort();
    }
    return 0;
}
