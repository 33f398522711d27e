// Search criteria of the SQL builder, through the data dictionary.
#include "data/DComandoSQL.h"

#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/DefinicaoEsquema.h"
#include "data/ExcecoesDados.h"
#include "core/ItemConsulta.h"

namespace {

// The item's column is a single-precision real of its table.
bool ColunaSimples(const TBMetaDado &dado, const QString &coluna)
{
    const TTabelaEsquema *tabela = DefinicaoEsquema().Tabela(dado.Tabela.trimmed());
    const TColunaEsquema *c = tabela ? tabela->Coluna(coluna) : nullptr;
    return c && c->Tipo == TTipoColuna::Simples;
}

} // namespace

void TDComandoSQL::AdicionarCriterio(const TBItemConsulta &item)
{
    const TBMetaDado &dado = MetaDados().Dado(item.DadoID);
    const QString coluna = dado.Campo.trimmed();
    if (coluna.isEmpty() || coluna == QLatin1String("-"))
        throw ESqlFalha(QStringLiteral("O dado %1 não corresponde a uma coluna").arg(item.DadoID));
    const bool mostrar = item.Mostrar;
    const int ordem = item.Ordem;

    AdicionarCampo(coluna, QString(), QString(), mostrar, ordem);

    const std::pair<const QString *, const char *> limites[] = {
        {&item.Igual, "="}, {&item.MaiorIgual, ">="}, {&item.MenorIgual, "<="}};
    for (const auto &[texto, op] : limites) {
        if (texto->isEmpty())
            continue;
        const QString operador = QString::fromLatin1(op);
        // A blank bound is no number (only "Vazio" asks for Null).
        const bool branco = texto->trimmed().isEmpty();
        switch (dado.TipoDado) {
        case tdaInteger:
        case tdaBool:
        case tdaEnum:
            if (branco)
                throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(*texto));
            AdicionarInteiro(coluna, operador, mostrar, ordem, ConverterInteiro(*texto));
            break;
        case tdaFloat: {
            if (branco)
                throw EConvertError(QStringLiteral("'%1' não é um valor real válido").arg(*texto));
            const double valor = ConverterReal(*texto);
            if (!ColunaSimples(dado, coluna) || EhNulo(valor))
                AdicionarFloat(coluna, operador, mostrar, ordem, valor);
            else
                AdicionarCondicaoSimples(coluna, operador, valor);
            break;
        }
        case tdaData:
            AdicionarData(coluna, operador, mostrar, ordem, ConverterData(*texto));
            break;
        case tdaHora:
            AdicionarHora(coluna, operador, mostrar, ordem, ConverterHora(*texto));
            break;
        case tdaCoordGeo:
            AdicionarCoordenada(coluna, operador, mostrar, ordem, ConverterCoordenada(*texto));
            break;
        default:
            AdicionarTexto(coluna, operador, mostrar, ordem, *texto, m_banco.Dialeto().CriterioSemCaixa());
            break;
        }
    }
    if (!item.Contem.isEmpty()) {
        // The text's own wildcards are made literal by the dialect; the
        // pattern is bound in the form that runs. A column that is not text
        // is matched by the text of its value, written alike on every server.
        ValidarTexto(coluna, item.Contem);
        const TDDialeto &dialeto = m_banco.Dialeto();
        bool comEscape = false;
        const QString padrao = dialeto.CuringaLike() + dialeto.TextoLiteralLike(item.Contem, comEscape)
            + dialeto.CuringaLike();
        const QString escape = comEscape ? dialeto.ClausulaEscape() : QString();
        // The column is shown and sorted already (above): the expression
        // only makes the condition.
        AdicionarParte(dialeto.TextoContem(dialeto.TextoPesquisa(coluna, dado.TipoDado)),
                       dialeto.TextoContem(LiteralTexto(padrao)) + escape,
                       TParte{dialeto.TextoContem(QStringLiteral("?")) + escape, {padrao.trimmed()}},
                       dialeto.OperadorLike(), false, 0);
    }
    if (item.Vazio)
        AdicionarCampo(coluna, QStringLiteral("Null"), QStringLiteral("IS"), mostrar, ordem);
    if (item.NaoVazio)
        AdicionarCampo(coluna, QStringLiteral("Not Null"), QStringLiteral("IS"), mostrar, ordem);
}
