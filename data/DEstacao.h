#pragma once
// Storage of the stations (table Estacao). A station carries the identifiers
// of its pictures (table Imagem, written by TDImagem); deleting a station or
// moving it to or from the recycle bin takes its picture rows along. Searches
// read the view vwEstacoes, which adds the names of the river, municipality,
// state and entities.

#include "data/DRegistroCampos.h"

class TDEstacao : public TDRegistroCampos {
public:
    using TDRegistroCampos::TDRegistroCampos;
    QStringList Tabelas() const override { return {QStringLiteral("Estacao"), QStringLiteral("vwEstacoes")}; }
    QStringList TabelasRemocao() const override { return {QStringLiteral("Estacao"), QStringLiteral("Imagem")}; }
    // The pictures are records of their own (a station's save never writes them).
    QStringList TabelasVersao() const override { return {}; }
    QString FontePesquisa() const override { return QStringLiteral("vwEstacoes"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    void Campos(TDCampos &campos, TBRegistro &registro) const override;
    QStringList ColunasChave() const override;
    QStringList ColunasNaoComparadas() const override;
    void ColunasGravacao(TDCampos &campos, TBRegistro &registro) const override;
    void ComparacaoExtra(TDComandoSQL &comando, const TBRegistro &registro) const override;
    void LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
};
