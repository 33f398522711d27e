#pragma once
// The schema of every Tarvo database (version 1.4.0), kept once as data: the
// tables with their columns, keys and indexes, the views and the rows a new
// database starts with. The SQLite file of a new database and the scripts for
// the server databases are all generated from this one definition
// (data/GeradorEsquema.h).

#include "data/SqlParametros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Column types, named as the storage classes use them.
enum class TTipoColuna {
    Real,       // 8-byte floating point
    Simples,    // single-precision real
    Inteiro,    // 32-bit integer
    Curto,      // 16-bit integer
    Byte,       // small integer 0..255
    Data,       // date and time (a time of day is stored on 1 January 1900)
    Texto,      // text of at most Tamanho characters
    TextoLongo, // unlimited text
    Binario     // long binary (pictures)
};

struct TColunaEsquema {
    QString Nome;
    TTipoColuna Tipo = TTipoColuna::Inteiro;
    int Tamanho = 0; // characters, for TTipoColuna::Texto only
};

struct TIndiceEsquema {
    QString Nome;
    QStringList Colunas;
    bool Unico = false;
    // Serves the explorer's sorted record lists only: left out of the
    // intermediate files of the imports (written once, read in key order,
    // never listed), and added to a database of the current version that was
    // made before it (CompletarIndicesListas).
    bool SoListas = false;
    // Made on the servers only (PostgreSQL, SQL Server), whose lists a team
    // sorts on the server: left out of SQLite files.
    bool SoServidores = false;
};

struct TTabelaEsquema {
    QString Nome;
    QList<TColunaEsquema> Colunas;
    QStringList ChavePrimaria; // empty: no primary key
    QList<TIndiceEsquema> Indices;

    // Position of a column (names compared without regard to case), -1 when absent.
    int IndiceColuna(const QString &nome) const;
    const TColunaEsquema *Coluna(const QString &nome) const;
    QStringList NomesColunas() const;
};

// A view: its name and its SELECT, written in SQL that SQLite, PostgreSQL and
// SQL Server all accept (names unquoted, no dialect functions).
struct TVisaoEsquema {
    QString Nome;
    QString Selecao;
};

// A row that a new database starts with (values as QVariant; a null QVariant is SQL Null).
struct TLinhaInicial {
    QString Tabela;
    QStringList Colunas;
    QList<QVariant> Valores;
};

struct TDefinicaoEsquema {
    QList<TTabelaEsquema> Tabelas;
    QList<TVisaoEsquema> Visoes; // in creation order: a view comes after those it reads
    QList<TLinhaInicial> Linhas;

    const TTabelaEsquema *Tabela(const QString &nome) const;
    const TVisaoEsquema *Visao(const QString &nome) const;
};

// The schema version that a new database records in table "Versao".
inline constexpr const char *VERSAO_ESQUEMA = "1.4.0.000";

// The one definition of the schema (built once, then shared read-only).
const TDefinicaoEsquema &DefinicaoEsquema();

// The search view of a measurement table ("Estacao_" + table): each record
// joined to its valid station by code and the station to its catalogues.
QString VisaoBuscaMedicao(const QString &tabela);
// The measurement table has a search view and the view shows the column as
// the table's own, under the same name (not a station's or catalogue's
// column, nor a renamed one).
bool ColunaPropriaBuscaMedicao(const QString &tabela, const QString &coluna);
// A condition, true when the joins of the measurement search views neither
// add a row nor drop one (every code they join on is a key of rows the
// views keep): a count of such a view is then the count of its table
// under the conditions on the table's own columns. Its constants are bound,
// as every value of an executed statement is.
TSqlParametros CondicaoJuncoesBuscaNeutras();

// The 147 water-quality parameter columns in parameter order (parameter 1 first).
const QStringList &ColunasParametrosQualAgua();
