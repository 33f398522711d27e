/*
 * Builds connections over a borrowed handle or a copied database image, and turns query rows into
 * comparable text. Each factory settles who closes the handle, and a null handle is how failure
 * travels: Aberto() turns false and Erro() falls back to the stored message.
 */
#include "data/direto/SQLiteDireto.h"

#include "data/sqlite/DSQLiteNativo.h"

#include <cstring>

TSQLiteDireto TSQLiteDireto::DaConexao(TDBanco &banco)
{
    return TSQLiteDireto(HandleSQLite(banco), false);
}

TSQLiteDireto TSQLiteDireto::DeBytes(const QByteArray &bytes)
{
    TSQLiteDireto db(QStringLiteral(":memory:"));
    if (!db.Aberto())
        return db;
    const sqlite3_int64 n = bytes.size();
    // At least one byte is asked for, since sqlite3_malloc64(0) returns null and an empty input
    // would pass for lack of memory.
    auto *copia = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(n > 0 ? n : 1)));
    int rc = SQLITE_NOMEM;
    if (copia) {
        if (n > 0)
            std::memcpy(copia, bytes.constData(), size_t(n));
        // The copy is SQLite's from here, freed by it also when it refuses it.
        rc = sqlite3_deserialize(db.m_db, "main", copia, n, n,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
    if (rc != SQLITE_OK) {
        // Taken from the code, as a failed allocation leaves no message on the connection; Erro()
        // reads this text once the handle is null.
        db.m_erroAbertura = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db.m_db);
        db.m_db = nullptr;
    }
    return db;
}

int TSQLiteDireto::ModoMutex(TDBanco &banco)
{
    sqlite3 *h = HandleSQLite(banco);
    // SQLite gives a null mutex for a connection opened without one; with no handle the answer is
    // FULLMUTEX.
    return h && !sqlite3_db_mutex(h) ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX;
}

QStringList LinhasSQLite(const QString &arquivo, const QByteArray &sql, QString *erro)
{
    QStringList linhas;
    TSQLiteDireto db(arquivo, SQLITE_OPEN_READONLY);
    TComandoDireto st = db.Aberto() ? db.Preparar(sql) : TComandoDireto();
    if (!st.Valido()) {
        if (erro)
            *erro = db.Erro();
        return linhas;
    }
    // Blob() goes before Bytes(), so the length is that of the form fetched; in a UTF-8 database
    // "Ab" gives 4162.
    const auto hex = [&](int i) {
        const auto *bytes = static_cast<const char *>(st.Blob(i));
        return QString::fromLatin1(QByteArray(bytes, st.Bytes(i)).toHex());
    };
    while (st.Linha()) {
        QStringList valores;
        for (int i = 0; i < st.Colunas(); ++i) {
            QString v = QString::fromUtf8(st.Nome(i)) + QLatin1Char('=');
            switch (st.Tipo(i)) {
            case SQLITE_NULL:
                v += QStringLiteral("null");
                break;
            case SQLITE_INTEGER:
                v += QStringLiteral("integer:") + QString::number(st.Inteiro64(i));
                break;
            case SQLITE_FLOAT: {
                const double d = st.Real(i);
                // The raw bytes, in the machine's order, keep apart values that rounded decimals
                // could merge: 1.0 is 000000000000f03f on a little-endian machine.
                v += QStringLiteral("real:")
                    + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(&d), sizeof d).toHex());
                break;
            }
            case SQLITE_TEXT:
                v += QStringLiteral("text:") + hex(i);
                break;
            default:
                v += QStringLiteral("blob:") + hex(i);
                break;
            }
            valores << v;
        }
        linhas << valores.join(QLatin1Char(' '));
    }
    return linhas;
}
