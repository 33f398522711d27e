/*
 * Prepares, keeps, binds and reads SQLite statements directly on a connection's handle. Statements
 * come from Preparar by three routes: Fixo keeps them until the session is destroyed, Leitura
 * keeps a limited number and drops the least recently used, and Avulso hands them over unkept. The
 * free functions then carry values between QVariant and SQLite's own types, and TReiniciarComando
 * resets the statement when its scope ends. Failures to prepare or bind leave as ESqlFalha.
 * Nothing here takes a lock on the session's tables.
 */
#include "data/sqlite/DSQLiteNativo.h"

#include "data/ExcecoesDados.h"
#include "data/VerificacaoSQL.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QTime>

#include <sqlite3.h>

namespace {

// At most this many reading statements stay prepared per connection.
constexpr int LEITURAS_GUARDADAS = 64;

} // namespace

// Both caches own their statements, which the session finalizes. The two tables keyed by statement
// pointer own none and never lose an entry here, so they suit statements from Fixo, whose
// addresses stay taken for the session's life.
struct TSessaoSQLite::Dados {
    QHash<QString, sqlite3_stmt *> fixos;
    QHash<QString, std::shared_ptr<TComandoLeitura>> leituras;
    QHash<sqlite3_stmt *, const void *> vinculadoPor;
    QHash<sqlite3_stmt *, std::shared_ptr<void>> valoresVinculados;
    quint64 uso = 0;
};

TSessaoSQLite::TSessaoSQLite(sqlite3 *handle, const QString &nome)
    : d(std::make_unique<Dados>()), m_handle(handle), m_nome(nome)
{
}

TSessaoSQLite::~TSessaoSQLite()
{
    // Qt's close of an abandoned handle failed only when it still had our
    // statements; without any it was closed and freed.
    const bool fechar = m_abandonado && !(d->fixos.isEmpty() && d->leituras.isEmpty());
    for (sqlite3_stmt *s : std::as_const(d->fixos))
        sqlite3_finalize(s);
    for (const auto &l : std::as_const(d->leituras))
        sqlite3_finalize(l->Stmt);
    // Must follow both loops: sqlite3_close fails with SQLITE_BUSY while a statement remains.
    if (fechar)
        sqlite3_close(m_handle);
}

// SQLite keeps only the message of the handle's latest call, so ask before making another one on
// it.
QString TSessaoSQLite::Erro(const char *operacao) const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle)) + QLatin1String(" (") + QLatin1String(operacao)
        + QLatin1Char(')');
}

sqlite3_stmt *TSessaoSQLite::Avulso(const QString &sql)
{
    return Preparar(sql, false);
}

sqlite3_stmt *TSessaoSQLite::Preparar(const QString &sql, bool guardado)
{
    sqlite3_stmt *stmt = nullptr;
    const void *resto = nullptr;
    // The length is in bytes, not characters: a text of 10 UTF-16 units passes 20.
    const int rc = sqlite3_prepare16_v3(m_handle, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                        guardado ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &resto);
    if (rc != SQLITE_OK) {
        const QString erro = Erro("preparar");
        sqlite3_finalize(stmt);
        throw ESqlFalha(erro);
    }
    // An empty text, or one holding only a comment, prepares with SQLITE_OK and no statement.
    if (!stmt)
        throw ESqlFalha(QStringLiteral("comando vazio"));
    // Text after the first statement is refused, as the Qt driver refuses it:
    // it would otherwise be left out without a word.
    if (resto) {
        // Counts the UTF-16 units SQLite consumed. For "SELECT 1; SELECT 2" that is 9, and the
        // rest is refused; for "SELECT 1; " only a space is left, which passes.
        const qsizetype feito = static_cast<const char16_t *>(resto) - reinterpret_cast<const char16_t *>(sql.utf16());
        if (!QStringView(sql).sliced(feito).trimmed().isEmpty()) {
            sqlite3_finalize(stmt);
            throw ESqlFalha(QCoreApplication::translate("QSQLiteResult", "Unable to execute multiple statements at a time"));
        }
    }
    return stmt;
}

sqlite3_stmt *TSessaoSQLite::Fixo(const QString &sql, const TOrigemFonte &origem)
{
    // The lookup inserts a null entry for a new text. It is removed if the check or the
    // preparation throws, since the destructor would count it as a statement.
    sqlite3_stmt *&s = d->fixos[sql];
    if (!s) {
        try {
            VerificarSQL(sql, origem);
            s = Preparar(sql);
        } catch (...) {
            d->fixos.remove(sql);
            throw;
        }
    }
    return s;
}

const void *TSessaoSQLite::UltimoAVincular(sqlite3_stmt *stmt) const
{
    return d->vinculadoPor.value(stmt);
}

void TSessaoSQLite::DefinirUltimoAVincular(sqlite3_stmt *stmt, const void *quem)
{
    d->vinculadoPor.insert(stmt, quem);
}

std::shared_ptr<void> TSessaoSQLite::ValoresVinculados(sqlite3_stmt *stmt) const
{
    return d->valoresVinculados.value(stmt);
}

void TSessaoSQLite::DefinirValoresVinculados(sqlite3_stmt *stmt, std::shared_ptr<void> valores)
{
    d->valoresVinculados.insert(stmt, std::move(valores));
}

TComandoLeitura &TSessaoSQLite::Leitura(const QString &sql)
{
    auto it = d->leituras.find(sql);
    if (it == d->leituras.end()) {
        auto novo = std::make_shared<TComandoLeitura>();
        // Prepared before anything is evicted, so a text that fails leaves the cache as it was.
        // With 64 kept, a new one then replaces the entry with the lowest Uso.
        novo->Stmt = Preparar(sql);
        if (d->leituras.size() >= LEITURAS_GUARDADAS) {
            auto velho = d->leituras.begin();
            for (auto j = d->leituras.begin(); j != d->leituras.end(); ++j)
                if (j.value()->Uso < velho.value()->Uso)
                    velho = j;
            sqlite3_finalize(velho.value()->Stmt);
            d->leituras.erase(velho);
        }
        it = d->leituras.insert(sql, novo);
    }
    // Reading A, B, then A again leaves A with 3 and B with 2, so B is evicted first.
    it.value()->Uso = ++d->uso;
    return *it.value();
}

// The statement must not be finalized before this runs. A reset alone keeps the bound values,
// hence the separate clearing.
TReiniciarComando::~TReiniciarComando()
{
    sqlite3_reset(m_stmt);
    if (m_soltarValores)
        sqlite3_clear_bindings(m_stmt);
}

void VincularVariante(sqlite3_stmt *stmt, int posicao, const QVariant &v)
{
    const auto texto = [&](const QString &s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, because the temporary string is gone before
        // the statement runs.
        return sqlite3_bind_text16(stmt, posicao, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    };
    // A QVariant holding a null QString or QByteArray is not itself null in Qt 6, so the content
    // is checked too. An empty but non-null text is still bound as empty text.
    bool nulo = v.isNull();
    if (!nulo && v.typeId() == QMetaType::QString)
        nulo = v.toString().isNull();
    else if (!nulo && v.typeId() == QMetaType::QByteArray)
        nulo = v.toByteArray().isNull();
    int rc = SQLITE_OK;
    if (nulo) {
        rc = sqlite3_bind_null(stmt, posicao);
    } else {
        switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, posicao, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, posicao, v.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, posicao, v.toDouble());
            break;
        // Unsigned values need 64 bits: 3000000000 would not fit in sqlite3_bind_int.
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, posicao, v.toLongLong());
            break;
        case QMetaType::QDateTime:
            rc = texto(v.toDateTime().toString(Qt::ISODateWithMs));
            break;
        case QMetaType::QTime:
            rc = texto(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
            break;
        default:
            rc = texto(v.toString());
            break;
        }
    }
    // A position outside the statement's parameters, or a statement stepped and not yet reset,
    // ends here.
    if (rc != SQLITE_OK)
        throw ESqlFalha(QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(" (vincular)"));
}

QStringList NomesColunas(sqlite3_stmt *stmt)
{
    QStringList nomes;
    const int n = sqlite3_column_count(stmt);
    nomes.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString nome(static_cast<const QChar *>(sqlite3_column_name16(stmt, i)));
        nomes << nome.remove(QLatin1Char('"'));
    }
    return nomes;
}

const QStringList &ColunasDoComando(TComandoLeitura &comando)
{
    // The final 0 reads the counter without clearing it; clearing would let an old count match
    // again and keep outdated names. RepreparosColunas starts at -1, so the first call always
    // builds the list.
    const int repreparos = sqlite3_stmt_status(comando.Stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (repreparos != comando.RepreparosColunas) {
        comando.Colunas = NomesColunas(comando.Stmt);
        comando.RepreparosColunas = repreparos;
    }
    return comando.Colunas;
}

// Needs a current row, and asks the type before any read that could convert the value. Texts and
// blobs are copied, as SQLite's pointers last only until the next step or reset.
QVariant VarianteDaColuna(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        // The Qt driver's null is a null text, whatever the column's type.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const auto *t = static_cast<const QChar *>(sqlite3_column_text16(stmt, i));
        // The size is asked after the text was fetched as UTF-16, so it counts that form: 10 bytes
        // give 5 characters.
        return QVariant(QString(t, sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar))));
    }
    }
}
