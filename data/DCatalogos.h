#pragma once
// Storage of the geographic and organisational catalogues: basins, sub-basins,
// rivers (with the states each crosses, table RioEstado0101), states,
// municipalities and entities. Each is one table of the same name.

#include "data/DRegistroCampos.h"

class TDBacia : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Bacia")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
    bool ExigeNaoRepetido() const override { return true; }
};

class TDSubBacia : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("SubBacia")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

// A river's states live in RioEstado0101, one row per state in list order.
class TDRio : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Rio")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("Rio"), QStringLiteral("RioEstado0101")};
    }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
    void LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro) override;
};

class TDEstado : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Estado")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDMunicipio : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Municipio")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDEntidade : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Entidade")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};
