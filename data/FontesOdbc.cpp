/*
 * Finds the ODBC driver manager at run time through QLibrary, so a machine without one gets empty
 * or false results instead of a program that cannot start. Listing the sources loads the library
 * and opens and frees an environment on each call, and the lookup of a source's driver is built on
 * that list. Single functions, such as the one that sets a connection attribute, come from a
 * library handle kept for the whole process.
 */
#include "data/FontesOdbc.h"

#include <QLibrary>

#include <sql.h>
#include <sqlext.h>

QList<TFonteOdbc> ListarFontesOdbcComDriver()
{
    using TAlocar = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE *);
    using TDefinirAtributo = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using TFontes = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR *, SQLSMALLINT, SQLSMALLINT *, SQLCHAR *,
                                  SQLSMALLINT, SQLSMALLINT *);
    using TLiberar = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);

    QList<TFonteOdbc> fontes;
    // Version 2 is tried first, then the plain name without a version.
    QLibrary lib(QStringLiteral("odbc"), 2);
    if (!lib.load()) {
        lib.setFileNameAndVersion(QStringLiteral("odbc"), QString());
        if (!lib.load())
            return fontes;  // no driver manager: an empty list, no message
    }
    auto alocar = reinterpret_cast<TAlocar>(lib.resolve("SQLAllocHandle"));
    auto atributo = reinterpret_cast<TDefinirAtributo>(lib.resolve("SQLSetEnvAttr"));
    auto listar = reinterpret_cast<TFontes>(lib.resolve("SQLDataSources"));
    auto liberar = reinterpret_cast<TLiberar>(lib.resolve("SQLFreeHandle"));
    // The four are called through plain pointers, so one that is missing ends the listing before
    // any call.
    if (!alocar || !atributo || !listar || !liberar)
        return fontes;
    SQLHENV ambiente = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(alocar(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &ambiente)))
        return fontes;
    // The driver manager wants the ODBC version declared before the environment is used for
    // anything else.
    atributo(ambiente, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR nome[1024];
    SQLCHAR driver[1024];
    SQLSMALLINT tamNome = 0, tamDriver = 0;
    SQLUSMALLINT direcao = SQL_FETCH_FIRST;
    // The driver manager gives each source's driver as its description.
    while (listar(ambiente, direcao, nome, sizeof nome, &tamNome, driver, sizeof driver, &tamDriver) == SQL_SUCCESS) {
        fontes.append({QString::fromLocal8Bit(reinterpret_cast<const char *>(nome), qMin<int>(tamNome, sizeof nome - 1)),
                       QString::fromLocal8Bit(reinterpret_cast<const char *>(driver),
                                              qMin<int>(tamDriver, sizeof driver - 1))});
        // Asking for the first source again would return the same one without end.
        direcao = SQL_FETCH_NEXT;
    }
    liberar(SQL_HANDLE_ENV, ambiente);
    return fontes;
}

QString DriverDaFonteOdbc(const QString &nome)
{
    // The first match wins. An empty text means no such source, no driver manager, or a source
    // without a driver text.
    for (const TFonteOdbc &f : ListarFontesOdbcComDriver())
        if (f.Nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return f.Driver;
    return QString();
}

bool DriverPostgreSQL(const QString &driver)
{
    // Two spellings are needed: "PostgreSQL Unicode" holds the first, a library name such as
    // "psqlodbcw.so" only the second.
    return driver.contains(QLatin1String("postgres"), Qt::CaseInsensitive)
        || driver.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
}

QFunctionPointer FuncaoOdbc(const char *nome)
{
    // The driver manager the Qt ODBC driver loaded, loaded once.
    static QLibrary *const lib = [] {
        // A failed load is remembered too: lib stays null, and later calls return null without
        // trying again.
        static QLibrary l(QStringLiteral("odbc"), 2);
        if (!l.load()) {
            l.setFileNameAndVersion(QStringLiteral("odbc"), QString());
            if (!l.load())
                return static_cast<QLibrary *>(nullptr);
        }
        return &l;
    }();
    return lib ? lib->resolve(nome) : nullptr;
}

bool DefinirAtributoConexaoOdbc(void *conexao, int atributo, quintptr valor)
{
    using TDefinir = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    static const auto definir = reinterpret_cast<TDefinir>(FuncaoOdbc("SQLSetConnectAttr"));
    // The value itself travels in the pointer argument with length 0, so this serves integer
    // attributes, not texts. A null connection gives false.
    return conexao && definir
        && SQL_SUCCEEDED(definir(static_cast<SQLHDBC>(conexao), SQLINTEGER(atributo),
                                 reinterpret_cast<SQLPOINTER>(valor), 0));
}
