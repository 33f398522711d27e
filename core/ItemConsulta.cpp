#include "core/ItemConsulta.h"

#include "core/ProvisorioDicionario.h"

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
    int tipo = 0;
    TVetorInt valores;
    TVetorStr nomes;
    if (!provisorio::ListasDoDado(dadoID, tipo, valores, nomes))
        return valor;
    if (tipo != provisorio::tdaBool && tipo != provisorio::tdaEnum)
        return valor;
    bool ok = false;
    const int codigo = valor.trimmed().toInt(&ok);
    if (!ok)
        return valor; // not a code: shown as typed
    const qsizetype i = valores.indexOf(codigo);
    if (i < 0 || i >= nomes.size())
        return valor;
    return nomes.at(i);
}

QString TBItemConsulta::DescreverRestricoes() const
{
    QString texto;
    AcrescentarRestricao(texto, QStringLiteral("="), NomeValorRestricao(DadoID, Igual));
    AcrescentarRestricao(texto, QStringLiteral(">="), NomeValorRestricao(DadoID, MaiorIgual));
    AcrescentarRestricao(texto, QStringLiteral("<="), NomeValorRestricao(DadoID, MenorIgual));
    AcrescentarRestricao(texto, QStringLiteral("contém"), Contem);
    if (Vazio)
        AcrescentarRestricao(texto, QString(), QStringLiteral("é vazio"));
    if (NaoVazio)
        AcrescentarRestricao(texto, QString(), QStringLiteral("não é vazio"));
    return texto;
}
