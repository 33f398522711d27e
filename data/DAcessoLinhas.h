#pragma once
// Rows of the series tables read by their identifiers and updated one by one,
// for work that recomputes the summaries of many records it already knows by
// identifier (the recomputations after an import). The driver of the
// connection decides how (TDDriver::CriarAcessoLinhas): on an SQLite file with
// native execution, every statement is prepared once and stepped on the
// file's handle, identifiers in ascending order are read a run of near ones
// at a time by a range of the key, and the work runs in one transaction (the
// file's read lock taken once); elsewhere through TDConsulta, a batch of bound
// identifiers at a time. Both read and write the same values.

#include "core/Vetores.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class TDBanco;

// The current row of a reading, its columns by name as TDConsulta reads them
// (SQL Null as the null values).
class TDLinha {
public:
    virtual ~TDLinha() = default;
    virtual double LerFloat(const QString &coluna) const = 0;
    virtual int LerInteiro(const QString &coluna) const = 0;
    double LerData(const QString &coluna) const { return LerFloat(coluna); }
    double LerHora(const QString &coluna) const { return LerFloat(coluna); }
};

class TDAcessoLinhas {
public:
    using TPorLinha = std::function<void(const TDLinha &)>;

    // The way of banco's driver (TDDriver::CriarAcessoLinhas); through
    // TDConsulta on an unconnected object (whose statements then fail as
    // TDConsulta's do).
    static std::unique_ptr<TDAcessoLinhas> Criar(TDBanco &banco);
    // Through TDConsulta, whatever the kind: the way of a driver that has
    // none of its own.
    static std::unique_ptr<TDAcessoLinhas> PorConsulta(TDBanco &banco);
    virtual ~TDAcessoLinhas() = default;

    // The work should run in one transaction (reads included).
    virtual bool UmaTransacao() const = 0;
    // Walks, in the order of ids, the rows of `tabela` whose RegistroID is
    // one of ids and that lie in the imported area, neither temporary nor
    // removed (nor classified as repeats with semRepetidos); only the listed
    // columns are read (all with "*"), and `condicao` (with its bound values)
    // narrows the rows.
    virtual void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids,
                           bool semRepetidos, const TPorLinha &porLinha, const QString &condicao = QString(),
                           const QVariantList &valoresCondicao = {}) = 0;
    // Walks the rows of a SELECT (values bound), in its order, until porLinha
    // says false; the statement stays prepared for the next call of the same
    // text.
    virtual void Consultar(const QString &sql, const QVariantList &parametros,
                           const std::function<bool(const TDLinha &)> &porLinha) = 0;
    // Runs a statement that writes (values bound).
    virtual void Atualizar(const QString &sql, const QVariantList &parametros) = 0;

protected:
    // The area's columns a row of Percorrer is read with (appended to the
    // columns asked for, each after a comma), and whether a row of those
    // values is one Percorrer hands over.
    static QString ColunasArea();
    static bool Importada(int importado, int temporario, int removido, int repetido, bool semRepetidos);
};
