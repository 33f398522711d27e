#pragma once
// The secondary indexes of some tables of an SQLite file, put off while a bulk
// write fills them: Adiar drops the non-unique ones (a unique index stays, so
// every insert is still checked against it) and keeps their statements;
// Recriar creates them again with the very text they had, so the file ends
// with the schema it began with. Both run within the caller's transaction: a
// rollback brings the indexes back as they were.

#include <QString>
#include <QStringList>

class TDConsulta;

class TDIndicesAdiados {
public:
    // Drops the non-unique indexes of the given tables (by name, case as in
    // the file), or only those named in somente (case aside) when it is not
    // empty; none when the file has none. The number dropped.
    int Adiar(TDConsulta &consulta, const QStringList &tabelas, const QStringList &somente = {});
    // Creates every index Adiar dropped, in the order they were, and forgets
    // them; nothing when none waits.
    void Recriar(TDConsulta &consulta);
    bool Adiados() const { return !m_comandos.isEmpty(); }

private:
    QStringList m_nomes;
    QStringList m_comandos;
};
