#pragma once
// Base of the storage classes whose record is one row of one table (plus, for
// some, child rows): the kind lists its columns once (Campos) and its key, and
// the base reads the row, writes it through the column map's bound, prepared
// statements and builds the repeated-record query.

#include "data/DArmazenador.h"
#include "data/DCampos.h"

class TDRegistroCampos : public TDRegistro {
public:
    using TDRegistro::TDRegistro;

    // Main row: the four common columns, then Campos. Child tables go to LerFilha.
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // Main row: RegistroID, the common columns, Campos, ColunasGravacao, then
    // RespAlt and DataIns/DataAlt; then GravarFilhos.
    void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
    // Another permanent record with the same key (null key values left out) and,
    // when comparacaoCompleta, the same value in each compared column.
    void MontarRepetidos(TDConsultaSQL &comando, const TBRegistro &registro, bool comparacaoCompleta) override;

protected:
    // The kind's columns between the common ones and the audit ones.
    virtual void Campos(TDCampos &campos, TBRegistro &registro) const = 0;
    // Key columns of the repeated-record query (among those of Campos).
    virtual QStringList ColunasChave() const = 0;
    // Columns of Campos that the full comparison leaves out (besides the key).
    virtual QStringList ColunasNaoComparadas() const { return {}; }
    // When not empty, the only columns of the full comparison.
    virtual QStringList ColunasComparadas() const { return {}; }
    // The kind also requires ImportadoRepetido = 0 of a stored copy.
    virtual bool ExigeNaoRepetido() const { return false; }
    // Values written but never read back (derived ones).
    virtual void ColunasGravacao(TDCampos &, TBRegistro &) const {}
    // Conditions of the full comparison beyond the compared columns of Campos.
    virtual void ComparacaoExtra(TDComandoSQL &, const TBRegistro &) const {}
    // Child tables: read every row of the query, write the rows after the main row.
    virtual void LerFilha(const QString &, TDConsulta &, TBRegistro &) {}
    virtual void GravarFilhos(TDConsulta &, TBRegistro &) {}

    // The four common columns and Campos, as a walk.
    void CamposLinha(TDCampos &campos, TBRegistro &registro) const;
    // Writes one row through the column map (bound values); EDFalhaCriacaoRegistro
    // (novo) or EDRegistroNaoEncontrado when no row was written.
    void GravarLinhaMapeada(const QString &tabela, const TDescricaoCampos &descrever, const TBRegistro &registro,
                            bool novo, bool comRegistroID, bool auditoria);

private:
    TDLinhasMapeadas m_linhas;
};
