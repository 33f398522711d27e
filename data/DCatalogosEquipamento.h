#pragma once
// Storage of the catalogues that describe how a station is monitored and
// equipped: monitoring types, acquisition methods, transmission forms,
// equipment types, makes and models. Each is one table with an integer code
// and a name; the key of a repeated entry is the code.

#include "data/DRegistroMapeado.h"

class TDTipoMonitoramento : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("tipomonitoramento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDMetodoObtencao : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("metodoobtencao")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDTipoFormaTransmissao : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("TipoFormaTransmissao")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDTipoEquipamento : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("TipoEquipamento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

class TDTipoMarca : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("TipoMarca")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};

// An equipment model; MarcaCodigo is stored as given, without looking the make up.
class TDModeloEquipamento : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("modeloequipamento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    const TMapaColunas &Mapa() const override;
};
