/*
 * Declares storage classes that supply what differs between catalogues and leave the shared work
 * to TDRegistroMapeado: the table name, a new record of the right type and the column map. Their
 * constructors are inherited, so they add no state of their own. TDRio is the one class here with
 * a child table, and it overrides further hooks to list, read, write and remove those rows.
 */
#pragma once
// Storage of the geographic and organisational catalogues: basins, sub-basins,
// rivers (with the states each crosses, table RioEstado0101), states,
// municipalities and entities. Each is one table of the same name.

#include "data/DRegistroMapeado.h"

class TDBacia : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Bacia")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
    // Set for basins alone; the other five classes here keep the base's answer.
    bool ExigeNaoRepetido() const override { return true; }
};

// Holds its basin as a plain code column; this class adds no lookup of the basin.
class TDSubBacia : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("SubBacia")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

// A river's states live in RioEstado0101, one row per state in list order.
class TDRio : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Rio")}; }
    // Names the child table as well, so that removing a river covers its state rows, which Tabelas
    // does not list.
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("Rio"), QStringLiteral("RioEstado0101")};
    }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // Pairs each of the two tables with its map; the pointers refer to static maps and stay valid.
    QList<TTabelaMapeada> TabelasMapeadas() const override;

protected:
    const TMapaColunas &Mapa() const override;
    // Acts on RioEstado0101 and replaces the size of the river's state list with the number of
    // rows found.
    void LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // Takes the states from the record's list, so the list must be complete before the river is
    // saved.
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};

class TDEstado : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Estado")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

// Carries two codes of its own, Codigo as the key and CodigoIBGE as a compared column.
class TDMunicipio : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Municipio")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDEntidade : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Entidade")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};
