// Search criteria of the SQL builder, through the data dictionary.
#include "data/DComandoSQL.h"

#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "core/ItemConsulta.h"

namespace {

// The text of a "contains" search with its own wildcards made literal, so
// that "50%" or "a_b" find only themselves. The ODBC Access kind writes them
// in brackets; the others mark them with the escape character "!" (and the
// condition then names it: PostgreSQL would otherwise take a backslash as
// its escape). comEscape tells whether any mark was needed.
QString TextoLiteralLike(const TDBanco &banco, const QString &texto, bool &comEscape)
{
    const QString especiais = QStringLiteral("%_[!\\") + banco.CuringaLike;
    const bool colchetes = banco.TipoBanco == tbdOdbcAccess;
    comEscape = false;
    QString r;
    r.reserve(texto.size() + 8);
    for (QChar c : texto) {
        if (colchetes && (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[')
                          || banco.CuringaLike.contains(c))) {
            r += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        } else if (!colchetes && especiais.contains(c)) {
            r += QLatin1Char('!') + QString(c);
            comEscape = true;
        } else {
            r += c;
        }
    }
    return r;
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
        case tdaFloat:
            if (branco)
                throw EConvertError(QStringLiteral("'%1' não é um valor real válido").arg(*texto));
            AdicionarFloat(coluna, operador, mostrar, ordem, ConverterReal(*texto));
            break;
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
            AdicionarTexto(coluna, operador, mostrar, ordem, *texto);
            break;
        }
    }
    if (!item.Contem.isEmpty()) {
        bool comEscape = false;
        QString literal = LiteralTexto(m_banco.CuringaLike + TextoLiteralLike(m_banco, item.Contem, comEscape)
                                       + m_banco.CuringaLike);
        if (comEscape)
            literal += QStringLiteral(" ESCAPE '!'");
        AdicionarCampo(coluna, literal, QStringLiteral("LIKE"), mostrar, ordem);
    }
    if (item.Vazio)
        AdicionarCampo(coluna, QStringLiteral("Null"), QStringLiteral("IS"), mostrar, ordem);
    if (item.NaoVazio)
        AdicionarCampo(coluna, QStringLiteral("Not Null"), QStringLiteral("IS"), mostrar, ordem);
}
