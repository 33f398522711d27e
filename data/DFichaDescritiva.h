#pragma once
// Storage of the descriptive sheets of stations: one row of fichadescritiva and
// the sub-rows of fichamonitoramento, fichaequipamento, fichareferencianivel and
// fichasecaomedicao, each pointing to the sheet by fichadescritivacodigo. A
// load reads the four sub-lists with the sheet; a save writes them only when
// the sheet is new (a copy of a loaded sheet takes copies of its sub-rows, each
// equipment row under the copy of its monitoring row). Deleting a sheet, moving
// it to or from the recycle bin and emptying the bin reach the sub-rows and the
// sheet's pictures (fichaimagem).

#include "data/DRegistroMapeado.h"

class TDFichaDescritiva : public TDRegistroMapeado<TDRegistro> {
public:
    using TDRegistroMapeado::TDRegistroMapeado;
    QStringList Tabelas() const override
    {
        return {QStringLiteral("fichadescritiva"), QStringLiteral("vwFichaDescritiva")};
    }
    QStringList TabelasRemocao() const override;
    // The sub-rows are linked by fichadescritivacodigo and kept one at a
    // time by their own storage (a stored sheet's save never writes them):
    // each has its own fingerprint.
    QStringList TabelasVersao() const override { return {}; }
    QString FontePesquisa() const override { return QStringLiteral("vwFichaDescritiva"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override;

    void LerRegistro(TDConsulta &consulta, TBRegistro &registro) override;
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override;
    // A new sheet's sub-row texts are checked before anything is written: one
    // longer than its column holds is refused with the data dictionary's
    // message (EDValorInvalido), the database as it was.
    void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) override;

protected:
    // Key: the station code; compared: the identification columns.
    const TMapaColunas &Mapa() const override;
    // The sub-rows of a new sheet (a copy of a loaded one).
    void GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo) override;
};
