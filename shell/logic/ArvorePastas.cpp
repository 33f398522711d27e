/*
 * Works out the explorer's folder tree and what a selection or click on a folder does, with no
 * window involved. Montar turns the folder table into a flat list of nodes linked by parent index.
 * AcaoSelecao and AcaoClique classify a folder through the tests of TConsultaPasta. Marcar and
 * Reencontrar work as a pair: the mark is taken before the folders are rebuilt and looked up in
 * the new table afterwards.
 */
#include "shell/logic/ArvorePastas.h"

#include "core/Pastas.h"
#include "shell/logic/ConsultaPasta.h"

#include <QHash>

QString TArvorePastas::TextoRaiz(const QString &banco, const QString &conta)
{
    return QStringLiteral("Banco de Dados (") + banco + QLatin1Char(':') + conta + QLatin1Char(')');
}

QList<TNoPasta> TArvorePastas::Montar(const TUPastas &pastas, int nivelUsuario, const QString &banco,
                                      const QString &conta)
{
    QList<TNoPasta> nos;
    QHash<int, int> noDaPosicao;  // folder position -> node index
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *pasta = pastas.GetPasta(i);
        if (!pasta->VisivelPara(nivelUsuario))
            continue;
        const int posicaoPai = pastas.ObterPai(i);
        TNoPasta no;
        no.pasta = pasta;
        // Positions and node indexes drift apart once a folder is hidden: if folder 2 is left out,
        // folder 3 becomes node 1. A parent that was left out is not in the map, so its child goes
        // to the top with -1.
        no.pai = posicaoPai > 0 ? noDaPosicao.value(posicaoPai, -1) : -1;
        no.texto = pasta->Nome;
        no.icone = pasta->Icone;
        no.iconeSelecionado = pasta->IconeSelecionado;
        noDaPosicao.insert(i, int(nos.size()));
        nos << no;
    }
    // A lone node keeps its folder's own name.
    if (nos.size() > 1)
        nos.first().texto = TextoRaiz(banco, conta);
    return nos;
}

TAcaoSelecao TArvorePastas::AcaoSelecao(const TUPasta *pasta)
{
    if (TConsultaPasta::EhPastaIntermediaria(pasta))
        return TAcaoSelecao::MostrarSubPastas;
    if (TConsultaPasta::EhPastaRegistros(pasta) || TConsultaPasta::EhPastaUsuarios(pasta))
        return TAcaoSelecao::AbrirLista;
    return TAcaoSelecao::Nada;
}

TAcaoClique TArvorePastas::AcaoClique(const TUPasta *pasta)
{
    if (TConsultaPasta::EhPastaFuncao(pasta))
        return TAcaoClique::Funcao;
    if (TConsultaPasta::EhPastaGrafico(pasta))
        return TAcaoClique::Grafico;
    if (TConsultaPasta::EhPastaProcedimento(pasta))
        return TAcaoClique::Procedimento;
    return TAcaoClique::Nada;
}

TMarcaPasta TArvorePastas::Marcar(const TUPastas &pastas, const TUPasta *pasta)
{
    if (pasta)
        for (int i = 1; i <= pastas.GetCount(); ++i)
            if (pastas.GetPasta(i) == pasta)
                return {i, pasta->Nome, pasta->Titulo, pasta->TipoPasta};
    return {};
}

TUPasta *TArvorePastas::Reencontrar(const TUPastas &pastas, const TMarcaPasta &marca)
{
    if (marca.posicao <= 0)
        return nullptr;
    // The position is tried first because several folders may share name, title and kind; the
    // search from the start serves when the table has shifted.
    const auto igual = [&](const TUPasta *p) { return p && p->Nome == marca.nome && p->Titulo == marca.titulo && p->TipoPasta == marca.tipoPasta; };
    if (marca.posicao <= pastas.GetCount() && igual(pastas.GetPasta(marca.posicao)))
        return pastas.GetPasta(marca.posicao);
    for (int i = 1; i <= pastas.GetCount(); ++i)
        if (igual(pastas.GetPasta(i)))
            return pastas.GetPasta(i);
    return nullptr;
}
