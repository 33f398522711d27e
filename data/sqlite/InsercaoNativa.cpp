/*
 * Runs one prepared SQLite statement repeatedly, once per row, on the native handle behind a Qt
 * connection. The constructor prepares it, Executar rewinds, binds and steps it, and the
 * destructor finalizes it. Preparing, binding or stepping that fails raises an exception with
 * SQLite's own message. The connection must stay open for as long as the object lives.
 */
#include "data/InsercaoNativa.h"

#include "data/ExcecoesDados.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <sqlite3.h>

TInsercaoNativa::TInsercaoNativa(const QSqlDatabase &db, const QString &sql) : m_handle(HandleDeConexao(db))
{
    if (!m_handle)
        throw FalhaDoDriver(QStringLiteral("Falha ao preparar a inserção de linhas"),
                            QStringLiteral("a conexão não está aberta"));
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, texto.constData(), int(texto.size()), &m_comando, nullptr) != SQLITE_OK)
        Falha("Falha ao preparar a inserção de linhas");
}

TInsercaoNativa::~TInsercaoNativa()
{
    sqlite3_finalize(m_comando);
}

// sqlite3_errmsg tells of the latest call on the handle, so this must run before any other call
// there.
void TInsercaoNativa::Falha(const char *oQue) const
{
    throw FalhaDoDriver(QString::fromUtf8(oQue), QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

void TInsercaoNativa::Executar(const QList<QVariant> &valores)
{
    // A statement already stepped refuses new values until it is reset. The result is ignored
    // because it only repeats the failure of the previous step.
    sqlite3_reset(m_comando);
    const int n = sqlite3_bind_parameter_count(m_comando);
    for (int i = 0; i < n; ++i) {
        // Parameters beyond the list become NULL, and surplus values are ignored. SQLite numbers
        // parameters from 1, hence i + 1 below.
        const QVariant &v = i < valores.size() ? valores.at(i) : QVariant();
        int r = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            r = sqlite3_bind_null(m_comando, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar: r = sqlite3_bind_int64(m_comando, i + 1, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: r = sqlite3_bind_double(m_comando, i + 1, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // b ends with this case, before the step, so SQLite must copy it.
                r = sqlite3_bind_blob64(m_comando, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // UTF-16 as the string holds it: no conversion.
                const QString t = v.toString();
                // The length is in bytes, two per UTF-16 unit: "são" passes 6.
                r = sqlite3_bind_text16(m_comando, i + 1, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (r != SQLITE_OK)
            Falha("Falha ao inserir uma linha");
    }
    if (sqlite3_step(m_comando) != SQLITE_DONE)
        Falha("Falha ao inserir uma linha");
}
