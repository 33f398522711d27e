// The grid side of the sheet's lists: the dictionary items the coded and date
// columns are shown through (apart from the storage headers, whose column
// types share a name with the dictionary's).
#include "inventory/logic/SubListasFicha.h"

#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"

#include "core/TextoUtf8.h"

namespace {
// A date item of no dictionary entry, for the date columns of the monitoring
// and equipment grids (their views give names, not codes).
const TBMetaDado *DadoData()
{
    static const TBMetaDado dado = [] {
        TBMetaDado d;
        d.TipoDado = tdaData;
        d.Formato = S("dd/mm/yyyy");
        return d;
    }();
    return &dado;
}

}  // namespace

namespace {
// The item a grid column is shown through: the coded ones and the dates.
const TBMetaDado *DadoExibicao(int lista, const TColunaSubLista &coluna)
{
    if (coluna.dado != 0) {
        const TBMetaDado *d = MetaDados().MetaDado(coluna.dado);
        if (d && (d->TipoDado == tdaBool || d->TipoDado == tdaEnum || d->TipoDado == tdaData))
            return d;
        return nullptr;
    }
    if ((lista == LISTA_FICHA_MONITORAMENTO || lista == LISTA_FICHA_EQUIPAMENTO)
        && (coluna.campo == S("dataativacao") || coluna.campo == S("datadesativacao")))
        return DadoData();
    return nullptr;
}
}  // namespace

QString TextoCelulaSubLista(int dado, const QVariant &valor)
{
    const TBMetaDado *d = dado ? MetaDados().MetaDado(dado) : nullptr;
    if (d && !(d->TipoDado == tdaBool || d->TipoDado == tdaEnum || d->TipoDado == tdaData))
        d = nullptr;
    return TConsultaPasta::TextoCelula(d, valor);
}

void AbrirSubLista(TModeloConsulta &modelo, TDBanco &banco, int lista, double chave, int limite)
{
    const TDefinicaoSubLista &def = DefinicaoSubLista(lista);
    QList<const TBMetaDado *> dados;
    QStringList titulos;
    for (const TColunaSubLista &c : def.colunas) {
        dados.append(DadoExibicao(lista, c));
        titulos.append(c.titulo);
    }
    modelo.DefinirColunas(dados, titulos);
    // No sheet (or no monitoring row): the same columns, no row (no row's
    // key equals Null).
    TSqlParametros sql = ComandoSubLista(lista, chave);
    if (chave == 0 || EhNulo(chave))
        sql.Parametros = {QVariant(QMetaType(QMetaType::Double))};
    modelo.Abrir(banco, sql, limite);
    modelo.LerTudo();
}

