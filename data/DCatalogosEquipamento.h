#pragma once
// Storage of the catalogues that describe how a station is monitored and
// equipped: monitoring types, acquisition methods, transmission forms,
// equipment types, makes and models. Each is one table with an integer code
// and a name; the key of a repeated entry is the code.

#include "data/DRegistroCampos.h"

class TDTipoMonitoramento : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("tipomonitoramento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDMetodoObtencao : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("metodoobtencao")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDTipoFormaTransmissao : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("TipoFormaTransmissao")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDTipoEquipamento : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("TipoEquipamento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

class TDTipoMarca : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("TipoMarca")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};

// An equipment model; MarcaCodigo is stored as given, without looking the make up.
class TDModeloEquipamento : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("modeloequipamento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override { return {QStringLiteral("Codigo")}; }
};
