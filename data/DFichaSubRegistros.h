#pragma once
// Storage of the sub-rows of a stored descriptive sheet, one row at a time:
// monitoring, equipment, level references and measuring sections. The sheet
// window adds, changes and removes them through these classes and shows the
// sheet's lists from the fixed SELECT texts over the schema's views.

#include "data/DRegistroMapeado.h"

// One sub-table: RegistroID and the columns of the map (Removido, the sheet
// link and the row's own columns; Removido and the link are read as they are
// written, so that loading and saving a row keeps it in its sheet and in its
// sheet's area). Sub-rows are never classified as repeated (no
// repeated-record query).
class TDSubRegistroFicha : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    void MontarRepetidos(TDConsultaSQL &, const TBRegistro &, bool) override {}
    TRegraRepetidos RegraRepetidos() const override { return {}; }
};

class TDFichaMonitoramento : public TDSubRegistroFicha {
public:
    using TDSubRegistroFicha::TDSubRegistroFicha;
    QStringList Tabelas() const override { return {QStringLiteral("fichamonitoramento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // The monitoring rows of a sheet: the text shown and compared (the
    // sheet's code in it) and the bound form that runs.
    static QString TextoMonitoramentos(double fichaCodigo);
    static TSqlParametros ComandoMonitoramentos(double fichaCodigo);

protected:
    const TMapaColunas &Mapa() const override;
};

class TDFichaEquipamento : public TDSubRegistroFicha {
public:
    using TDSubRegistroFicha::TDSubRegistroFicha;
    QStringList Tabelas() const override { return {QStringLiteral("fichaequipamento")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    // The equipment of one monitoring row (text shown, bound form).
    static QString TextoEquipamentosMonitoramento(double monitoramentoCodigo);
    static TSqlParametros ComandoEquipamentosMonitoramento(double monitoramentoCodigo);
    // Every equipment of a sheet, ordered by monitoring row (the sheet report).
    static QString TextoEquipamentos(double fichaCodigo);
    static TSqlParametros ComandoEquipamentos(double fichaCodigo);

protected:
    const TMapaColunas &Mapa() const override;
};

class TDFichaReferenciaNivel : public TDSubRegistroFicha {
public:
    using TDSubRegistroFicha::TDSubRegistroFicha;
    QStringList Tabelas() const override { return {QStringLiteral("fichareferencianivel")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    static QString TextoReferencias(double fichaCodigo);
    static TSqlParametros ComandoReferencias(double fichaCodigo);

protected:
    const TMapaColunas &Mapa() const override;
};

// Not made by the storage factory: created directly.
class TDfichaSecaoMedicao : public TDSubRegistroFicha {
public:
    using TDSubRegistroFicha::TDSubRegistroFicha;
    QStringList Tabelas() const override { return {QStringLiteral("fichasecaomedicao")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;
    static QString TextoSecoes(double fichaCodigo);
    static TSqlParametros ComandoSecoes(double fichaCodigo);

protected:
    const TMapaColunas &Mapa() const override;
};
