#include "core/MensagensSQLite.h"

#include "core/DadosRecusados.h"
#include "core/ErrosSistema.h"
#include "core/FrasesSQLite.h"
#include "core/MensagensDriverOdbc.h"
#include "core/MetaDados.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <QList>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>


namespace {

struct TTraducao {
    const char *Ingles;
    const char *Portugues;
};

// The server's texts that hold no name; SQLite's and Qt's are in
// FrasesSQLite.cpp. Longest first where one holds another.
const TTraducao TRADUCOES[] = {
    // The server's (PostgreSQL through the ODBC driver) texts the user can
    // meet: the connection, waits, the disk.
    {"terminating connection due to administrator command", "o servidor encerrou a conexão"},
    {"server closed the connection unexpectedly", "o servidor fechou a conexão inesperadamente"},
    {"could not receive data from server", "não foi possível receber dados do servidor"},
    {"Connection refused", "conexão recusada"},
    {"Is the server running on that host and accepting TCP/IP connections?",
     "Verifique se o servidor está em execução nesse computador e aceita conexões TCP/IP."},
    {"Is the server running locally and accepting connections on that socket?",
     "Verifique se o servidor está em execução neste computador e aceita conexões nesse soquete."},
    {"the database system is shutting down", "o servidor de banco de dados está sendo desligado"},
    {"the database system is starting up", "o servidor de banco de dados está sendo iniciado"},
    {"canceling statement due to statement timeout", "o comando foi cancelado por exceder o tempo limite"},
    {"canceling statement due to lock timeout",
     "o comando foi cancelado: a espera pelo bloqueio de outro usuário excedeu o tempo limite"},
    {"canceling statement due to user request", "o comando foi cancelado a pedido do usuário"},
    {"deadlock detected", "dois usuários bloquearam um ao outro (impasse); a operação foi desfeita e pode ser repetida"},
    {"could not serialize access due to concurrent update",
     "o registro foi alterado por outro usuário ao mesmo tempo; a operação pode ser repetida"},
    {"No space left on device", "não há espaço livre no disco"},
    {"Check free disk space.", "Verifique o espaço livre no disco."},
    {"Disk quota exceeded", "a cota de disco foi excedida"},
    {"See server log for query details.", "Os detalhes estão no registro do servidor."},
    {"division by zero", "divisão por zero"},
};

struct TTraducaoPadrao {
    const char *Padrao;
    const char *Portugues;
};


// The server's texts that name a table, a column, a key or a role (the
// not-null ones are said apart, in the data dictionary's words).
const TTraducaoPadrao PADROES_SERVIDOR[] = {
    // The row's values add nothing for the user (nor the driver's own
    // sentences after the server's: MensagensDriverOdbc.cpp).
    {"\\s*DETAIL:\\s+Failing row contains \\(.*\\)\\.", ""},
    // Which server processes waited for which: nothing the user can act on.
    {"(?s)\\s*DETAIL:\\s+Process \\d+ waits for .*blocked by process \\d+\\.", ""},
    {"duplicate key value violates unique constraint \"([^\"]+)\"",
     "já existe um registro com a mesma chave (restrição \\1)"},
    {"Key \\((.+)\\)=\\((.*)\\) already exists\\.", "Chave (\\1)=(\\2) já existe."},
    {"insert or update on table \"([^\"]+)\" violates foreign key constraint \"([^\"]+)\"",
     "a inclusão ou alteração na tabela \\1 faz referência a um registro que não existe (restrição \\2)"},
    {"Key \\((.+)\\)=\\((.*)\\) is not present in table \"([^\"]+)\"\\.",
     "Chave (\\1)=(\\2) não existe na tabela \\3."},
    {"update or delete on table \"([^\"]+)\" violates foreign key constraint \"([^\"]+)\" on table \"([^\"]+)\"",
     "a alteração ou exclusão na tabela \\1 deixaria registros da tabela \\3 sem referência (restrição \\2)"},
    {"Key \\((.+)\\)=\\((.*)\\) is still referenced from table \"([^\"]+)\"\\.",
     "Chave (\\1)=(\\2) ainda é referida pela tabela \\3."},
    {"value too long for type character varying\\((\\d+)\\)",
     "o texto é mais longo do que a coluna aceita (no máximo \\1 caracteres)"},
    {"value too long for type character\\((\\d+)\\)",
     "o texto é mais longo do que a coluna aceita (no máximo \\1 caracteres)"},
    {"new row for relation \"([^\"]+)\" violates check constraint \"([^\"]+)\"",
     "o registro da tabela \\1 não satisfaz a restrição \\2"},
    // A log-in to a database the account has no access to: the server's
    // reason and its detail, as one.
    {"permission denied for database \"?([^\\s;\"]+)\"?\\s*(?:DETAIL:\\s+)?User does not have CONNECT privilege\\.?",
     "a conta não tem acesso ao banco de dados \"\\1\""},
    {"permission denied for (?:table|relation|sequence|view|schema|function|database) ([^\\s;]+)",
     "permissão negada para \\1"},
    {"cannot execute (\\w+) in a read-only transaction",
     "não é possível executar \\1: a conexão está somente para leitura"},
    {"relation \"([^\"]+)\" does not exist", "a tabela \\1 não existe"},
    {"column \"([^\"]+)\" of relation \"([^\"]+)\" does not exist", "a coluna \\1 da tabela \\2 não existe"},
    {"column \"([^\"]+)\" does not exist", "a coluna \\1 não existe"},
    {"password authentication failed for user \"([^\"]+)\"", "a senha do usuário \\1 não confere"},
    {"role \"([^\"]+)\" does not exist", "o usuário \\1 não existe no servidor"},
    {"database \"([^\"]+)\" does not exist", "o banco de dados \\1 não existe"},
    {"connection to server at \"([^\"]+)\"(?: \\([^)]*\\))?, port (\\d+) failed:",
     "falha na conexão com o servidor em \\1, porta \\2:"},
    {"connection to server on socket \"([^\"]+)\" failed:", "falha na conexão com o servidor pelo soquete \\1:"},
    {"could not extend file \"([^\"]+)\"", "não foi possível aumentar o arquivo \\1 do servidor"},
    {"could not write to file \"([^\"]+)\"", "não foi possível gravar o arquivo \\1 do servidor"},
    {"This probably means the server terminated abnormally\\s+before or while processing the request\\.",
     "O servidor provavelmente parou de forma anormal antes ou durante o pedido."},
    // SQLite's length check of a text column.
    {"CHECK constraint failed: length\\(\"?(\\w+)\"?\\) <= (\\d+)",
     "o texto da coluna \\1 é mais longo do que ela aceita (no máximo \\2 caracteres)"},
    {"UNIQUE constraint failed: ([\\w.]+(?:, [\\w.]+)*)", "já existe um registro com o mesmo valor de \\1"},
    // What leads a server's text: said by the line that shows it.
    {"(?-i)\\b(?:ERROR|FATAL|PANIC):\\s+", ""},
    {"(?-i)\\bDETAIL:\\s+", "Detalhe: "},
    {"(?-i)\\bHINT:\\s+", "Dica: "},
};

// A column left empty that must not be, said as the data dictionary says it
// ("O dado "Nome" não pode estar vazio.") where the dictionary has an item
// for the column; otherwise by the column's and the table's names.
// PostgreSQL: null value in column "c" of relation "t" violates not-null
// constraint; SQLite: NOT NULL constraint failed: t.c.
QString TraduzirNaoNulo(const QString &texto)
{
    static const QRegularExpression servidor(
        QStringLiteral("null value in column \"([^\"]+)\"(?: of relation \"([^\"]+)\")? violates not-null constraint"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression arquivo(QStringLiteral("NOT NULL constraint failed: (\\w+)\\.(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    for (int tipo = 0; tipo < 2; ++tipo) {
        const QRegularExpression &re = tipo == 0 ? servidor : arquivo;
        QRegularExpressionMatch m;
        while ((m = re.match(r)).hasMatch()) {
            const QString coluna = tipo == 0 ? m.captured(1) : m.captured(2);
            const QString tabela = tipo == 0 ? m.captured(2) : m.captured(1);
            QString nome;
            try {
                if (const TBMetaDado *d = tabela.isEmpty() ? nullptr : MetaDados().DadoDaColuna(tabela, coluna))
                    nome = d->Nome;
            } catch (...) {
                // No dictionary in this process: the column's name.
            }
            const QString frase =
                !nome.isEmpty()     ? MensagemDadosVazios({nome})
                : tabela.isEmpty() ? QStringLiteral("a coluna %1 não pode ficar vazia").arg(coluna)
                                   : QStringLiteral("a coluna %1 da tabela %2 não pode ficar vazia").arg(coluna, tabela);
            r.replace(m.capturedStart(), m.capturedLength(), frase);
        }
    }
    return r;
}

// The patterns of a table, compiled once by their callers, and each put in
// the text in the table's order.
template <std::size_t N>
QList<QRegularExpression> Compilar(const TTraducaoPadrao (&tabela)[N])
{
    QList<QRegularExpression> l;
    for (const TTraducaoPadrao &p : tabela)
        l << QRegularExpression(QString::fromUtf8(p.Padrao), QRegularExpression::CaseInsensitiveOption);
    return l;
}

template <std::size_t N>
void Aplicar(QString &texto, const QList<QRegularExpression> &padroes, const TTraducaoPadrao (&tabela)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        texto.replace(padroes.at(qsizetype(i)), QString::fromUtf8(tabela[i].Portugues));
}

// What the server's or SQLite's constraint texts hold: only a text with one
// of them goes through the server's patterns.
const char *const MARCAS_SERVIDOR[] = {"ERROR:",          "FATAL:",           "constraint",
                                       "connection to server", "does not exist", "permission denied",
                                       "value too long",  "read-only transaction", "could not ",
                                       "This probably means"};

bool TemTextoDoServidor(const QString &t)
{
    for (const char *marca : MARCAS_SERVIDOR)
        if (t.contains(QLatin1StringView(marca), Qt::CaseInsensitive))
            return true;
    return false;
}

// Every English text that leads a text to a translation, looked for at once
// in one pass over the text, a memo line being Portuguese as a rule: the
// text in lower case (ASCII), each place of it whose four characters start
// one of the texts (a bit of a table of 65536 answers nearly every place:
// with 1024 one place in twenty came to the texts, a comparison each)
// compared with those texts. The translations compare without case as Qt does, by
// the Unicode folding of each character: a character outside ASCII that
// folds (or changes case) into ASCII, such as U+017F or U+212A, may match
// an English letter there, and a text that has one goes through them all.
class TFiltroIngles {
public:
    TFiltroIngles()
    {
        for (const TTraducao &t : TRADUCOES)
            Incluir(t.Ingles);
        for (const char *m : MARCAS_SERVIDOR)
            Incluir(m);
        for (const TFraseSQLite &f : FrasesSQLite())
            Incluir(f.Ingles);
        for (const TPadraoSQLite &p : PadroesSQLite())
            Incluir(p.Marca);
        for (const TFraseDriverOdbc &f : FrasesDriverOdbc())
            Incluir(f.Ingles);
        for (const QLatin1StringView t : TextosInglesesSistema())
            Incluir(t.data());
        for (int c = 0; c < 0x80; ++c)
            m_minusculas[size_t(c)] = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }

    const QList<QLatin1StringView> &Textos() const { return m_originais; }

    bool PodeTer(QStringView texto) const
    {
        const qsizetype n = texto.size();
        if (n < m_menor)
            return false;
        QVarLengthArray<char, 512> minusculas(n);
        char *const d = minusculas.data();
        return Baixar(texto.utf16(), n, d) || Procurar(d, n);
    }

private:
    // The text lowered into d, four units at a time while they are ASCII
    // (one test for the four: a comparison costs more than a look-up in the
    // table); true at a character that may stand for an ASCII letter.
    bool Baixar(const char16_t *u, qsizetype n, char *d) const
    {
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            quint64 quatro;
            std::memcpy(&quatro, u + i, sizeof quatro);
            if (!(quatro & 0xFF80FF80FF80FF80ULL)) {
                d[i] = m_minusculas[u[i]];
                d[i + 1] = m_minusculas[u[i + 1]];
                d[i + 2] = m_minusculas[u[i + 2]];
                d[i + 3] = m_minusculas[u[i + 3]];
            } else if (BaixarUm(u, i, d) || BaixarUm(u, i + 1, d) || BaixarUm(u, i + 2, d)
                       || BaixarUm(u, i + 3, d)) {
                return true;
            }
        }
        for (; i < n; ++i)
            if (BaixarUm(u, i, d))
                return true;
        return false;
    }

    bool BaixarUm(const char16_t *u, qsizetype i, char *d) const
    {
        const char16_t c = u[i];
        if (c < 0x80)
            d[i] = m_minusculas[c];
        else if (VaiParaAscii(c))
            return true;
        else
            d[i] = '\x80';  // in none of the texts
        return false;
    }

    // Whether a place of the lowered text starts one of the texts: the bits
    // of four places taken at once, each place of a group that has one
    // compared then.
    bool Procurar(const char *d, qsizetype n) const
    {
        qsizetype i = 0;
        for (; i + 3 + m_menor <= n; i += 4) {
            if (!(Bit(d + i) | Bit(d + i + 1) | Bit(d + i + 2) | Bit(d + i + 3)))
                continue;
            for (qsizetype k = i; k < i + 4; ++k)
                if (ComecaTexto(d, n, k))
                    return true;
        }
        for (; i + m_menor <= n; ++i)
            if (Bit(d + i) && ComecaTexto(d, n, i))
                return true;
        return false;
    }

    quint32 Bit(const char *p) const
    {
        const quint32 h = Espalhar(Chave(p));
        return m_bits[h >> 5] & (1u << (h & 31));
    }

    bool ComecaTexto(const char *d, qsizetype n, qsizetype i) const
    {
        const quint32 chave = Chave(d + i);
        for (const std::string &t : m_textos)
            if (Chave(t.data()) == chave && qsizetype(t.size()) <= n - i && std::memcmp(d + i, t.data(), t.size()) == 0)
                return true;
        return false;
    }

    static quint32 Chave(const char *p)
    {
        quint32 k;
        std::memcpy(&k, p, sizeof k);
        return k;
    }
    static quint32 Espalhar(quint32 chave) { return (chave * 0x9E3779B1u) >> 16; }

    static bool VaiParaAscii(char16_t c)
    {
        // No letter of Latin-1 (the accented letters of Portuguese) has a
        // case or a folding in ASCII.
        if (c < 0x100)
            return false;
        const QChar q(c);
        return q.toCaseFolded().unicode() < 0x80 || q.toLower().unicode() < 0x80 || q.toUpper().unicode() < 0x80;
    }

    void Incluir(const char *ingles)
    {
        const QLatin1StringView original(ingles);
        m_originais << original;
        std::string t(ingles);
        for (char &c : t)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        m_menor = std::min(m_menor, qsizetype(t.size()));
        const quint32 h = Espalhar(Chave(t.data()));
        m_bits[h >> 5] |= 1u << (h & 31);
        m_textos.push_back(std::move(t));
    }

    QList<QLatin1StringView> m_originais;
    std::vector<std::string> m_textos;
    std::array<quint32, 2048> m_bits{};
    std::array<char, 0x80> m_minusculas{};
    qsizetype m_menor = std::numeric_limits<qsizetype>::max();
};

// Qt's driver puts its own sentence after the database's text with a blank
// only ("database or disk is full Unable to commit transaction"): each is a
// clause of its own, joined by "; ".
void SepararFrasesDoDriver(QString &texto)
{
    static const QRegularExpression frase = [] {
        QStringList alternativas;
        for (const char *f : FrasesModuloSql())
            alternativas << QRegularExpression::escape(QString::fromLatin1(f));
        return QRegularExpression(QStringLiteral("([^\\s.;:(])\\s+(%1)").arg(alternativas.join(QLatin1Char('|'))),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    bool tem = false;
    for (const char *f : FrasesModuloSql())
        tem = tem || texto.contains(QLatin1StringView(f), Qt::CaseInsensitive);
    if (tem)
        texto.replace(frase, QStringLiteral("\\1; \\2"));
}

// SQLite's texts that name something, each only where its mark is.
void AplicarPadroesSQLite(QString &texto)
{
    static const QList<QRegularExpression> padroes = [] {
        QList<QRegularExpression> l;
        for (const TPadraoSQLite &p : PadroesSQLite())
            l << QRegularExpression(QString::fromUtf8(p.Padrao), QRegularExpression::CaseInsensitiveOption);
        return l;
    }();
    const std::vector<TPadraoSQLite> &tabela = PadroesSQLite();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (texto.contains(QLatin1StringView(tabela[i].Marca), Qt::CaseInsensitive))
            texto.replace(padroes.at(qsizetype(i)), QString::fromUtf8(tabela[i].Portugues));
}

const TFiltroIngles &FiltroIngles()
{
    static const TFiltroIngles filtro;
    return filtro;
}

} // namespace

// Besides SQLite's texts, the server's (PostgreSQL through the ODBC driver)
// that the user can meet are said in Portuguese: a column left empty in the
// data dictionary's words ("O dado "Nome" não pode estar vazio.") where it has
// an item for the column, unique and foreign keys, texts too long, permission
// denied, the connection refused or lost, waits and statements cancelled,
// deadlock, the disk full.
QString TraduzirMensagemSQLite(const QString &texto)
{
    // A memo line names no database failure as a rule: it is looked for
    // first, and the Portuguese text made only for the ones it holds.
    if (!FiltroIngles().PodeTer(texto))
        return texto;
    return TraduzirMensagemSQLiteCompleta(texto);
}

bool TalvezMensagemSQLite(QStringView texto)
{
    return FiltroIngles().PodeTer(texto);
}

QList<QLatin1StringView> TextosInglesesSQLite()
{
    return FiltroIngles().Textos();
}

QString TraduzirMensagemSQLiteCompleta(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    QString r = texto;
    // The server's texts first: their patterns read the English sentences
    // the fixed translations would change.
    if (TemTextoDoServidor(r)) {
        r = TraduzirNaoNulo(r);
        static const QList<QRegularExpression> padroes = Compilar(PADROES_SERVIDOR);
        Aplicar(r, padroes, PADROES_SERVIDOR);
    }
    // The ODBC driver's own sentences (MensagensDriverOdbc.cpp).
    TraduzirFrasesDriverOdbc(r);
    SepararFrasesDoDriver(r);
    // The texts that name something before the fixed ones they hold ("no such
    // table: X", "no such table").
    AplicarPadroesSQLite(r);
    for (const TFraseSQLite &f : FrasesSQLite())
        if (r.contains(QLatin1StringView(f.Ingles), Qt::CaseInsensitive))
            r.replace(QLatin1StringView(f.Ingles), QString::fromUtf8(f.Portugues), Qt::CaseInsensitive);
    for (const TTraducao &t : TRADUCOES)
        if (r.contains(QLatin1StringView(t.Ingles), Qt::CaseInsensitive))
            r.replace(QLatin1StringView(t.Ingles), QString::fromUtf8(t.Portugues), Qt::CaseInsensitive);
    r = TraduzirTextoSistema(r);
    return r;
}

bool FalhaDeGravacaoNoDisco(const QString &mensagem)
{
    for (const char *t : {"database or disk is full", "disk I/O error", "No space left on device", "File too large",
                          MSG_DISCO_CHEIO, MSG_ERRO_DISCO})
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseInsensitive))
            return true;
    return false;
}

bool FalhaDeArquivoDanificado(const QString &mensagem)
{
    for (const char *t : {"database disk image is malformed", "malformed database schema", "file is not a database",
                          MSG_BANCO_DANIFICADO, MSG_NAO_EH_BANCO})
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseInsensitive))
            return true;
    return false;
}

QString MotivoFalhaArquivo(const QFileDevice &arquivo)
{
    const QString nome = arquivo.fileName();
    switch (arquivo.error()) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::PermissionsError:
        return QStringLiteral("sem permissão para usar o arquivo");
    case QFileDevice::OpenError:
        if (!nome.isEmpty() && !QFileInfo::exists(nome))
            return QStringLiteral("o arquivo não existe");
        if (QFileInfo(nome).isDir())
            return QStringLiteral("é uma pasta, não um arquivo");
        if (!nome.isEmpty() && !QFileInfo(nome).isReadable())
            return QStringLiteral("sem permissão para ler o arquivo");
        return QStringLiteral("não foi possível abrir o arquivo");
    case QFileDevice::ReadError:
        return QStringLiteral("erro de leitura do arquivo");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("erro de gravação do arquivo (o disco pode estar cheio)");
    default:
        return QStringLiteral("não foi possível usar o arquivo");
    }
}

QString MotivoFalhaLeituraArquivo(int erro)
{
    switch (erro) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("o arquivo não existe");
    case EISDIR:
        return QStringLiteral("é uma pasta, não um arquivo");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para ler o arquivo");
    default:
        return MotivoErroSistema(erro);
    }
}
