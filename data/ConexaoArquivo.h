#pragma once
// A Qt connection of its own to an SQLite file, for work on a file that is not
// a program database (a working copy, a file chosen to be checked): named
// afresh for each object, closed and removed with it. Opening a file that is
// not there creates it, unless read-only; a failed open leaves the statements
// to fail.

#include <QSqlDatabase>
#include <QString>

class TConexaoArquivo {
public:
    TConexaoArquivo(const QString &arquivo, bool somenteLeitura);
    ~TConexaoArquivo();
    TConexaoArquivo(const TConexaoArquivo &) = delete;
    TConexaoArquivo &operator=(const TConexaoArquivo &) = delete;

    bool Aberta() const { return m_aberta; }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_nome, false); }

private:
    QString m_nome;
    bool m_aberta = false;
};
