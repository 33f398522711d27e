#pragma once
// Storage of the stations (table Estacao). A station carries the identifiers
// of its pictures (table Imagem, written by TDImagem); deleting a station or
// moving it to or from the recycle bin takes its picture rows along. Searches
// read the view vwEstacoes, which adds the names of the river, municipality,
// state and entities.

#include "data/DRegistroMapeado.h"

class TDEstacao : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override { return {QStringLiteral("Estacao"), QStringLiteral("vwEstacoes")}; }
    QStringList TabelasRemocao() const override { return {QStringLiteral("Estacao"), QStringLiteral("Imagem")}; }
    // The pictures are records of their own (a station's save never writes them).
    QStringList TabelasVersao() const override { return {}; }
    QString FontePesquisa() const override { return QStringLiteral("vwEstacoes"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

protected:
    // Operando and NumImagens are written from what the record derives and
    // never read back; Operando is compared, the pictures are not.
    const TMapaColunas &Mapa() const override;
    void LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
};
