/*
 * Turns the conditions set in a criterion into one text for the user, in a fixed order and parted
 * by commas. The data dictionary decides whether a value is a code to be replaced by its name.
 */
#include "core/ItemConsulta.h"

#include "core/MetaDados.h"

void TBItemConsulta::AcrescentarRestricao(QString &texto, const QString &operador, const QString &valor)
{
    if (valor.isEmpty())
        return;
    if (!texto.isEmpty())
        texto += QStringLiteral(", ");
    if (!operador.isEmpty())
        texto += operador + QLatin1Char(' ');
    texto += valor;
}

QString TBItemConsulta::NomeValorRestricao(int dadoID, const QString &valor)
{
    const TBMetaDado *md = MetaDados().MetaDado(dadoID);
    if (!md || (md->TipoDado != tdaBool && md->TipoDado != tdaEnum))
        return valor;
    bool ok = false;
    const int codigo = valor.trimmed().toInt(&ok);
    if (!ok)
        return valor; // not a code: shown as typed
    // The two lists run in parallel: the position of the code in one picks the name in the other.
    const qsizetype i = md->ListaValores.indexOf(codigo);
    if (i < 0 || i >= md->ListaNomes.size())
        return valor;
    return md->ListaNomes.at(i);
}

QString TBItemConsulta::DescreverRestricoes() const
{
    QString texto;
    // An unset value stays empty through the lookup, since toInt fails on it, and so adds nothing.
    AcrescentarRestricao(texto, QStringLiteral("="), NomeValorRestricao(DadoID, Igual));
    AcrescentarRestricao(texto, QStringLiteral(">="), NomeValorRestricao(DadoID, MaiorIgual));
    AcrescentarRestricao(texto, QStringLiteral("<="), NomeValorRestricao(DadoID, MenorIgual));
    // Not looked up by code: this is a piece of text to search for.
    AcrescentarRestricao(texto, QStringLiteral("contém"), Contem);
    if (Vazio)
        AcrescentarRestricao(texto, QString(), QStringLiteral("é vazio"));
    if (NaoVazio)
        AcrescentarRestricao(texto, QString(), QStringLiteral("não é vazio"));
    return texto;
}
