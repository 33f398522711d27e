/*
 * Turns what the user types or picks when choosing stations for the data-availability diagram into
 * codes, and turns codes and criteria back into text. Station codes are checked and formatted
 * through the metadata of the station-code item, so reading and writing follow the same item.
 * Climate parameters come from one constant table, which gives the names, the code at a position
 * and the position of a code. Nothing here keeps state between calls.
 */
#include "analysis/logic/SelecaoDiagrama.h"

#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistroFormato.h"

#include <QRegularExpression>

namespace SelecaoDiagrama {

namespace {

struct TParametroClima {
    const char *Nome;
    int Codigo;
};

// The order matters: a parameter's position here is its index in the list of names, so position 3
// stands for code 20. Moving a row changes what an index means.
const TParametroClima PARAMETROS_CLIMA[] = {
    {"Temperatura do Ar - Média (°C)", 10},          {"Temperatura do Ar - Máxima (°C)", 11},
    {"Temperatura do Ar - Mínima (°C)", 12},         {"Temperatura da Água - Média (°C)", 20},
    {"Temperatura da Água - Máxima (°C)", 21},       {"Temperatura da Água - Mínima (°C)", 22},
    {"Temperatura do Solo - Média (°C)", 30},        {"Temperatura do Solo - Máxima (°C)", 31},
    {"Temperatura do Solo - Mínima (°C)", 32},       {"Anemômetro do Tanque (Km/h)", 40},
    {"Anemômetro do Tanque - Leitura (-)", 41},      {"Anemômetro do Elevado (Km/h)", 42},
    {"Anemômetro do Elevado - Leitura (-)", 43},     {"Evaporação - Piche (mm)", 50},
    {"Evaporímetro de Piche - Leitura (-)", 51},     {"Evaporímetro de Piche - Complemento (-)", 52},
    {"Evaporação - Tanque  (mm)", 60},               {"Tanque Evaporimétrico - Leitura (-)", 61},
    {"Tanque Evaporimétrico - Complemento (-)", 62}, {"Chuva - Pluviômetro (mm)", 70},
    {"Chuva - Pluviógrafo (mm)", 71},                {"Insolação - Horas e Décimos (-)", 80},
    {"Umidade Relativa do Ar (%)", 90},              {"Termômetro Seco - Leitura  (°C)", 91},
    {"Termômetro Úmido - Leitura  (°C)", 92},        {"Pressão Atmosférica (mb)", 100},
};
constexpr int NUM_PARAMETROS_CLIMA = int(sizeof(PARAMETROS_CLIMA) / sizeof(PARAMETROS_CLIMA[0]));

constexpr int PRIMEIRO_ITEM_ESTACAO = DADO_BACIA_CODIGO;
constexpr int ULTIMO_ITEM_ESTACAO = DADO_ESTACAO_NUM_IMAGENS;

} // namespace

TVetorInt LerCodigosEstacoes(const QString &texto)
{
    TVetorInt codigos;
    // CR LF comes first in the pattern so that it counts as one break, not two.
    for (QString linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        linha = linha.trimmed();
        if (linha.isEmpty())
            continue;
        QString mensagem;
        // Checked before the conversion, since toInt gives 0 for text that is no integer. One bad
        // line discards the codes already read; repeated codes are kept.
        if (!MetaDados().ValidarDado(DADO_ESTACAO_CODIGO, linha, mensagem))
            throw EUDadoInvalido(mensagem);
        codigos << linha.toInt();
    }
    return codigos;
}

QString TextoMemo(const TVetorInt &codigos)
{
    QStringList linhas;
    for (int c : codigos)
        linhas << FormatarCodigoItem(DADO_ESTACAO_CODIGO, c);
    return linhas.join(QLatin1Char('\n'));
}

QString DescreverSelecao(const TSelecaoEstacoes &selecao)
{
    QStringList partes;
    // Only the side chosen by PorCodigos is read; the other list may still hold values and is
    // ignored.
    if (selecao.PorCodigos) {
        for (int c : selecao.Codigos)
            partes << FormatarCodigoItem(DADO_ESTACAO_CODIGO, c);
    } else {
        for (const TBItemConsulta &i : selecao.Criterios)
            partes << MetaDados().Dado(i.DadoID).Nome + QLatin1Char(' ') + i.DescreverRestricoes();
    }
    return partes.join(QStringLiteral(", "));
}

TVetorInt ItensConsultaEstacoes()
{
    TVetorInt itens;
    // Relies on item identifiers lying 10 apart, both ends included: 90010 to 90710 gives 71
    // items.
    for (int d = PRIMEIRO_ITEM_ESTACAO; d <= ULTIMO_ITEM_ESTACAO; d += 10)
        itens << d;
    return itens;
}

QString NomeItemConsulta(int dadoID)
{
    const TBMetaDado &d = MetaDados().Dado(dadoID);
    const QString unidade = d.Unidade.trimmed();
    // A unit of "-" means a dimensionless item and is treated as none.
    if (unidade.isEmpty() || unidade == QLatin1String("-"))
        return d.Nome;
    return d.Nome + QStringLiteral(" (") + unidade + QLatin1Char(')');
}

QStringList NomesParametrosClima()
{
    QStringList r;
    for (const TParametroClima &p : PARAMETROS_CLIMA)
        r << QString::fromUtf8(p.Nome);
    return r;
}

int CodigoParametroClima(int indice)
{
    // Valid positions are 0 to 25; a -1 from IndiceParametroClima is refused here.
    if (indice < 0 || indice >= NUM_PARAMETROS_CLIMA)
        throw ERangeError(QStringLiteral("parâmetro de clima %1 inexistente").arg(indice));
    return PARAMETROS_CLIMA[indice].Codigo;
}

int IndiceParametroClima(int codigo)
{
    for (int i = 0; i < NUM_PARAMETROS_CLIMA; ++i)
        if (PARAMETROS_CLIMA[i].Codigo == codigo)
            return i;
    return -1;
}

} // namespace SelecaoDiagrama
