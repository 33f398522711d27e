#pragma once
// Rows inserted into an SQLite file through a Qt connection of its own (a
// working copy the program makes and fills alone, TConexaoArquivo) by one
// statement run on the connection's sqlite3 handle: prepared once, each
// row's values bound in their native types, without the work Qt's binding
// does for every value (a name made and looked up for each placeholder).
// The values are bound, never pasted into the statement. SQLite stays inside
// data/: the layers above use this header.

#include <QList>
#include <QString>
#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

class TInsercaoNativa {
public:
    // The statement on db's open SQLite connection; raises ESqlFalha with
    // SQLite's reason when it cannot be prepared, or when db is no open
    // SQLite connection.
    TInsercaoNativa(const QSqlDatabase &db, const QString &sql);
    ~TInsercaoNativa();
    TInsercaoNativa(const TInsercaoNativa &) = delete;
    TInsercaoNativa &operator=(const TInsercaoNativa &) = delete;

    // Runs the statement with one value for each of its parameters, in
    // their order: an invalid or null value is null, a yes/no or an integer
    // an integer, a double a real, bytes a blob, anything else its text.
    // Raises ESqlFalha with SQLite's reason when the statement fails.
    void Executar(const QList<QVariant> &valores);

private:
    [[noreturn]] void Falha(const char *oQue) const;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_comando = nullptr;
};
