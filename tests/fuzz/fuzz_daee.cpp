// Fuzz target of the DAEE import without windows: the input's bytes draw the
// rows of a DAEE working copy (stations, rainfall and stream months, each
// value a text, a number or null, from a list of the texts the rules know or
// from the bytes themselves) and a period, and the current database holds a
// fixed set of stations those rows may meet; the analysis runs over them, and the stations it lists in its first
// two lists are converted into a scratch intermediate database (FuzzBanco.h).
// The working copy is one SQLite database made once, emptied between inputs;
// it and the intermediate database are held in memory.
// Links: tarvo_interchange_logic
// Without the entropic schedule (-entropic=0) the target took 7 to 8 % less
// CPU time for the same 5,000 inputs from the seeds (-seed=1) and reached
// about as many edges and features.
// Options: -entropic=0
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
#include "core/TextoUtf8.h"
#include "data/DConsulta.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "interchange/logic/AnaliseDAEE.h"
#include "interchange/logic/ConversaoDAEE.h"

#include <QCoreApplication>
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
    // Up to 12 bytes of the input as a text (no NUL: the data layer refuses
    // it), made from the bytes where they are drawn.
    QString Cru()
    {
        const int n = Escolher(13);
        char b[12];
        for (int i = 0; i < n; ++i) {
            const char c = char(Byte());
            b[i] = c ? c : 'x';
        }
        // No byte: the null text, as the bytes of an empty array give.
        return n > 0 ? QString::fromUtf8(b, n) : QString();
    }
    QString Digitos()
    {
        const int n = 1 + Escolher(12);
        QString t;
        t.reserve(n);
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

// A value drawn for a cell of the working copy, kept until its column is
// drawn: a text of the lists (ASCII, bound as it stands), a null, a number,
// or a text of the input's bytes (bound by the data layer's own binding,
// VincularVariante, as the program binds a text).
struct TCelula {
    enum TTipo { FIXO, NULO, REAL, INTEIRO, BYTES } Tipo = NULO;
    const char *Fixo = nullptr;
    double Real = 0;
    qint64 Inteiro = 0;
    QString Bytes;

    static TCelula Texto(const char *t) { return {FIXO, t, 0, 0, {}}; }
    static TCelula Numero(double v) { return {REAL, nullptr, v, 0, {}}; }
    static TCelula Numero(qint64 v) { return {INTEIRO, nullptr, 0, v, {}}; }
    static TCelula Cru(TBytes &b) { return {BYTES, nullptr, 0, 0, b.Cru()}; }

    void Vincular(sqlite3_stmt *c, int posicao) const
    {
        switch (Tipo) {
        case FIXO:
            EXIGIR(sqlite3_bind_text(c, posicao, Fixo, -1, SQLITE_STATIC) == SQLITE_OK);
            break;
        case NULO:
            EXIGIR(sqlite3_bind_null(c, posicao) == SQLITE_OK);
            break;
        case REAL:
            EXIGIR(sqlite3_bind_double(c, posicao, Real) == SQLITE_OK);
            break;
        case INTEIRO:
            EXIGIR(sqlite3_bind_int64(c, posicao, Inteiro) == SQLITE_OK);
            break;
        case BYTES:
            VincularVariante(c, posicao, Bytes);
            break;
        }
    }
};

TCelula Valor(TBytes &b)
{
    static const char *const textos[] = {"",    "999.9", "999,9", "888.8", "888,8", "100000", "99999,999",
                                         "99999.999", "9.999", "0", "12-", "12,5", "150", "-3",
                                         "2147483647", "1,5-", "2", "151"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 4);
    if (e < n)
        return TCelula::Texto(textos[e]);
    switch (e - n) {
    case 0: return TCelula();
    case 1: return TCelula::Numero(b.Real());
    case 2: return TCelula::Numero(qint64(int8_t(b.Byte())));
    default: return TCelula::Cru(b);
    }
}

TCelula AnoMes(TBytes &b)
{
    static const char *const textos[] = {"200401", "200402", "200412", "190002", "200413", "200400",
                                         "2004",   "",       "200312", "200501", "200502", "200311"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 3);
    if (e < n)
        return TCelula::Texto(textos[e]);
    switch (e - n) {
    case 0: return TCelula();
    case 1: return TCelula::Numero(qint64(200401 + b.Escolher(12)));
    default: return TCelula::Cru(b);
    }
}

TCelula Prefixo(TBytes &b)
{
    static const char *const textos[] = {"", "12345", "00012345", "777", "0777", "12A45", "1-2", "4294967296", "0"};
    const int n = int(sizeof textos / sizeof *textos);
    const int e = b.Escolher(n + 4);
    if (e < n)
        return TCelula::Texto(textos[e]);
    switch (e - n) {
    case 0: return TCelula();
    case 1: return TCelula::Numero(qint64(777));
    case 2: return {TCelula::BYTES, nullptr, 0, 0, b.Digitos()};
    default: return TCelula::Cru(b);
    }
}

TCelula Texto(TBytes &b, std::initializer_list<const char *> textos)
{
    const int n = int(textos.size());
    const int e = b.Escolher(n + 2);
    if (e < n)
        return TCelula::Texto(textos.begin()[e]);
    return e == n ? TCelula() : TCelula::Cru(b);
}

// The DAEE working copy: made once, its tables emptied between inputs
// (EncherCopia).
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
        // Its pages held in memory instead of the file's: the harness fills
        // it for every input and only this connection reads it, so a fill
        // needs no write to the file (the file stays, empty, as the place
        // the connection names).
        EXIGIR(sqlite3_deserialize(HandleSQLite(*b), "main", nullptr, 0, 0,
                                   SQLITE_DESERIALIZE_RESIZEABLE | SQLITE_DESERIALIZE_FREEONCLOSE)
               == SQLITE_OK);
        SoDestaConexao(HandleSQLite(*b));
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
        // Its pages held in memory, from the empty database's bytes: only
        // this connection reads and writes it, so a conversion's commit and
        // the restore after it write nothing to the file. The bytes are
        // marked as those of a file without a write-ahead log, which a
        // database in memory cannot keep.
        QFile modelo(TBancoFuzz::Instancia().Modelo());
        EXIGIR(modelo.open(QIODevice::ReadOnly));
        const QByteArray bytes = modelo.readAll();
        EXIGIR(bytes.size() > 100);
        auto *pagina = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
        EXIGIR(pagina);
        std::memcpy(pagina, bytes.constData(), size_t(bytes.size()));
        pagina[18] = pagina[19] = 1;
        EXIGIR(sqlite3_deserialize(HandleSQLite(*c->Banco), "main", pagina, bytes.size(), bytes.size(),
                                   SQLITE_DESERIALIZE_RESIZEABLE | SQLITE_DESERIALIZE_FREEONCLOSE)
               == SQLITE_OK);
        SoDestaConexao(HandleSQLite(*c->Banco));
        return c;
    }();
    return *copia;
}

// A statement of the working copy, prepared once on its handle.
sqlite3_stmt *PrepararCopia(const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *c = nullptr;
    EXIGIR(sqlite3_prepare_v2(HandleSQLite(Copia()), texto.constData(), int(texto.size()), &c, nullptr) == SQLITE_OK);
    return c;
}

void Passo(sqlite3_stmt *c)
{
    EXIGIR(sqlite3_step(c) == SQLITE_DONE);
    sqlite3_reset(c);
}

// A table of the working copy: the DELETE of its rows and the INSERT of a
// whole row, prepared once. A row binds only the values drawn (each as soon
// as its column is): the others stay null, as the bindings are cleared after
// every row, so that a month row of 95 columns with a few values drawn does
// not bind 95.
struct TTabelaCopia {
    TTabelaCopia(const QString &tabela, int colunas)
        : Apagar(PrepararCopia(QStringLiteral("DELETE FROM \"") + tabela + QLatin1Char('"'))),
          Inserir(PrepararCopia(QStringLiteral("INSERT INTO \"") + tabela + QStringLiteral("\" VALUES (")
                                + MarcasParametros(colunas) + QLatin1Char(')')))
    {
        EXIGIR(sqlite3_bind_parameter_count(Inserir) == colunas);
    }
    void Gravar()
    {
        Passo(Inserir);
        sqlite3_clear_bindings(Inserir);
    }
    sqlite3_stmt *Apagar;
    sqlite3_stmt *Inserir;
};

// The working copy's rows drawn from the input, in one transaction of its own
// handle: the copy is written by the harness alone, which the data layer's
// connection state need not follow (it never sees the transaction open).
void EncherCopia(TBytes &b)
{
    static TTabelaCopia cadastro(TABELA_DAEE_CADASTRO, 5);
    static TTabelaCopia pluviometricas(TABELA_DAEE_PLUVIOMETRICAS, 2 + 31);
    static TTabelaCopia fluviometricas(TABELA_DAEE_FLUVIOMETRICAS, 2 + 93);
    static sqlite3_stmt *const inicio = PrepararCopia(QStringLiteral("BEGIN"));
    static sqlite3_stmt *const fim = PrepararCopia(QStringLiteral("COMMIT"));
    Passo(inicio);
    for (TTabelaCopia *t : {&cadastro, &pluviometricas, &fluviometricas})
        Passo(t->Apagar);
    for (int i = b.Escolher(8); i > 0; --i) {
        sqlite3_stmt *c = cadastro.Inserir;
        EXIGIR(sqlite3_bind_int(c, 1, b.Escolher(6)) == SQLITE_OK);
        Prefixo(b).Vincular(c, 2);
        Texto(b, {"Rio", "RIO", "Fazenda"}).Vincular(c, 3);
        Texto(b, {"233000", "235959", "23"}).Vincular(c, 4);
        Texto(b, {"462000", "460000"}).Vincular(c, 5);
        cadastro.Gravar();
    }
    // A month row: the station and the month, then the day columns, all
    // null but those drawn.
    const auto mes = [&b](TTabelaCopia &t, int colunas, int valores) {
        EXIGIR(sqlite3_bind_int(t.Inserir, 1, b.Escolher(6)) == SQLITE_OK);
        AnoMes(b).Vincular(t.Inserir, 2);
        // The value is drawn before its day.
        for (int k = b.Escolher(valores); k > 0; --k) {
            const TCelula valor = Valor(b);
            valor.Vincular(t.Inserir, 3 + b.Escolher(colunas));
        }
        t.Gravar();
    };
    for (int i = b.Escolher(8); i > 0; --i)
        mes(pluviometricas, 31, 32);
    for (int i = b.Escolher(6); i > 0; --i)
        mes(fluviometricas, 93, 48);
    Passo(fim);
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
        EXIGIR(m.startsWith(MENSAGEM_SEM_ESTACOES_DAEE));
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

// The rows of the series tables of the intermediate database as every input
// finds it, counted at start-up.
const TContagens &ContagensIniciais()
{
    static const TContagens contagens = Contar();
    return contagens;
}

void ConferirEntradas(const QString &log, const QString &tipo)
{
    static const QRegularExpression entrada(
        S("^.*   (PLU|FLU)   .*   (Chuva: |Cota: ?|Cota2: ?|Vazão: ?)\\d+$"),
        QRegularExpression::DotMatchesEverythingOption);
    EXIGIR(log.isEmpty() || log.startsWith(QLatin1Char('|')));
    // Each entry a view of the summary, not a text of its own.
    for (const QStringView e : QStringView(log).tokenize(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = entrada.match(e);
        if (!m.hasMatch()) {
            // A name or prefix drawn from the bytes may hold a "|" of its own.
            continue;
        }
        EXIGIR(m.capturedView(1) == tipo);
    }
}

// One conversion, given the rows of the series tables before it; returns
// those after it.
TContagens Converter(bool plu, const QStringList &estacoes, const TPeriodoDAEE &periodo, const TContagens &antes)
{
    TDBanco &inter = *Intermediario().Banco;
    TContagens depois = antes;
    try {
        const TResultadoConversaoDAEE r = plu ? ConverterPluviometricos(Copia(), inter, estacoes, periodo)
                                              : ConverterFluviometricos(Copia(), inter, estacoes, periodo);
        depois = Contar();
        EXIGIR(depois.Chuvas == antes.Chuvas + r.LinhasChuvas);
        EXIGIR(depois.Cotas == antes.Cotas + r.LinhasCotas);
        EXIGIR(depois.Vazoes == antes.Vazoes + r.LinhasVazoes);
        EXIGIR(r.Cotas == r.LinhasCotas + r.LinhasVazoes && r.LinhasCotas % 3 == 0);
        EXIGIR(r.LinhasChuvas <= r.Chuvas && r.Chuvas <= r.LinhasLidas);
        ConferirEntradas(r.Log, plu ? S("PLU") : S("FLU"));
    } catch (const EParadaPedida &) {
        EXIGIR(false);
    } catch (const TExcecao &) {
        depois = Contar();
        EXIGIR(depois.Chuvas == antes.Chuvas && depois.Cotas == antes.Cotas && depois.Vazoes == antes.Vazoes);
    }
    EXIGIR(!inter.EmTransacao());
    return depois;
}

// The rows of the series tables of the intermediate database that break the
// contract, counted by one statement (its text made once, its few values
// bound by number, kept by the connection): a row not imported or not raw; a
// day whose status is no integer 0 or 1; a day whose value is no number; a
// day of status 0 with a value (a daily mean of stage readings "0" excepted).
// The status columns take integers (a real or a text of a whole number is
// stored as the integer), so a status other than the integers 0 and 1 is a
// null or one not IN (0, 1); a value is no number when adding 0 to it gives
// something else (a text or a blob becomes a number): neither asks for the
// type's name (two calls and three comparisons of texts a day).
int LinhasErradas()
{
    static const QString sql = [] {
        QStringList contagens;
        for (const auto &[tabela, coluna] : {std::pair{"Chuvas", "Chuva"}, std::pair{"Cotas", "Cota"},
                                             std::pair{"Vazoes", "Vazao"}}) {
            QString t = QStringLiteral("(SELECT COUNT(*) FROM ") + S(tabela)
                + QStringLiteral(" WHERE Importado IS NOT ?1 OR NivelConsistencia IS NOT ?2");
            for (int d = 1; d <= 31; ++d) {
                const QString v = S(coluna) + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                t += QStringLiteral(" OR %1 IS NULL OR %1 NOT IN (?3, ?4) OR %2 + ?3 IS NOT %2"
                                    " OR (%1 = ?3 AND %2 IS NOT NULL AND %2 IS NOT ?5")
                         .arg(v + QStringLiteral("Status"), v);
                if (std::strcmp(tabela, "Cotas") == 0)
                    t += QStringLiteral(" AND NOT (MediaDiaria IS ?4 AND %1 = ?3)").arg(v);
                t += QLatin1Char(')');
            }
            contagens << t + QLatin1Char(')');
        }
        return QStringLiteral("SELECT ") + contagens.join(QStringLiteral(" + ")) + QStringLiteral(" AS n");
    }();
    static const QVariantList valores{AREA_IMPORTADO, NIVEL_BRUTO, 0, 1, NULO_REAL};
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
    // The rows of the series tables before the first conversion, and after
    // each.
    // Before the first the intermediate database is as every input finds it
    // (Restaurar), so its rows are those counted once (ContagensIniciais).
    bool convertido = false;
    TContagens contagens = ContagensIniciais();
    for (const auto &[tipoPlu, estacoes] : {std::pair{true, &plu}, std::pair{false, &flu}}) {
        if (estacoes->isEmpty())
            continue;
        convertido = true;
        contagens = Converter(tipoPlu, *estacoes, periodo, contagens);
    }
    // Without a conversion the intermediate database is as it started (its
    // rows checked once, LLVMFuzzerInitialize); with series tables empty no
    // row breaks the contract.
    if (convertido && contagens.Chuvas + contagens.Cotas + contagens.Vazoes > 0)
        EXIGIR(LinhasErradas() == 0);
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
    // SQLite's blocks and pages from the harness's own (FuzzBanco.h): every
    // input runs some twenty statements that sort, group or build an
    // automatic index, whose blocks through the sanitizer's allocator were a
    // fifth of the CPU time of an input.
    TMemoriaSQLiteFuzz::Instalar();
    PaginasDoHarness();
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    EncherAtual();
    Copia();
    Intermediario();
    ContagensIniciais();
    EXIGIR(LinhasErradas() == 0);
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
