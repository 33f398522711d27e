/*
 * Counts stations by the kinds of observation they carry, one group per code of a chosen grouping,
 * and turns the groups into grid cells or copied text. A single table ties each grouping to its
 * label, query item, catalogue and station field. Calcular searches the stations, passes them one
 * at a time to ContarEstacao, which creates a group when its code first appears, and sorts the
 * groups at the end. The groups live in a vector handed from step to step, and counters, headings
 * and cells have to keep the same column order.
 */
#include "analysis/logic/CalcDistribEstacoes.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"
#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DEstacao.h"

namespace {

// Campo is a pointer to member, so one expression can read the code of whichever grouping was
// chosen.
struct TAgrupamento {
    const char *Texto;
    int Item;
    TTipoRegistro Catalogo;
    int TBEstacao::*Campo;
};

// The rows follow the values of TCampoAgrupamento: caEstado is 3 and lies at index 2. The table is
// static, so the returned reference stays valid after the call.
const TAgrupamento &Agrupamento(int agrupamento)
{
    static const TAgrupamento tabela[] = {
        {"Bacia", DADO_BACIA_CODIGO, tregBacia, &TBEstacao::BaciaCodigo},
        {"Sub-bacia", DADO_SUBBACIA_CODIGO, tregSubBacia, &TBEstacao::SubBaciaCodigo},
        {"Estado", DADO_ESTADO_CODIGO, tregEstado, &TBEstacao::EstadoCodigo},
        {"Responsável", DADO_RESPONSAVEL_CODIGO, tregEntidade, &TBEstacao::ResponsavelCodigo},
        {"Operadora", DADO_OPERADORA_CODIGO, tregEntidade, &TBEstacao::OperadoraCodigo},
    };
    // This check guards the index below; a grouping of 0 would otherwise read position -1.
    if (agrupamento < caBacia || agrupamento > caOperadora)
        throw ERangeError(QStringLiteral("agrupamento %1 inexistente").arg(agrupamento));
    return tabela[agrupamento - 1];
}

// The catalogue record's name (the catalogues' records all have one).
QString NomeCatalogo(const TBRegistro *r)
{
    if (!r)
        return QString();
    // The concrete type of the record decides which Nome is read. A record of none of these four
    // types gives an empty name, as a null pointer does.
    if (const auto *b = dynamic_cast<const TBBacia *>(r))
        return b->Nome;
    if (const auto *s = dynamic_cast<const TBSubBacia *>(r))
        return s->Nome;
    if (const auto *e = dynamic_cast<const TBEstado *>(r))
        return e->Nome;
    if (const auto *n = dynamic_cast<const TBEntidade *>(r))
        return n->Nome;
    return QString();
}

} // namespace

QStringList TDistribuicaoEstacoes::TextosAgrupamento()
{
    QStringList r;
    for (int a = caBacia; a <= caOperadora; ++a)
        r << TextoAgrupamento(a);
    return r;
}

QString TDistribuicaoEstacoes::TextoAgrupamento(int agrupamento)
{
    return QString::fromUtf8(Agrupamento(agrupamento).Texto);
}

int TDistribuicaoEstacoes::ItemAgrupamento(int agrupamento)
{
    return Agrupamento(agrupamento).Item;
}

TTipoRegistro TDistribuicaoEstacoes::CatalogoAgrupamento(int agrupamento)
{
    return Agrupamento(agrupamento).Catalogo;
}

int TDistribuicaoEstacoes::CodigoDaEstacao(const TBEstacao &estacao, int agrupamento)
{
    return estacao.*(Agrupamento(agrupamento).Campo);
}

QString TDistribuicaoEstacoes::FormatarOpcao(int agrupamento, int codigo)
{
    // A null code means that nothing was chosen, so it is shown as empty text and not formatted as
    // a number.
    if (EhNulo(codigo))
        return QString();
    return FormatarCodigoItem(ItemAgrupamento(agrupamento), codigo);
}

QStringList TDistribuicaoEstacoes::Cabecalhos(int agrupamento)
{
    // The order must match TContadorDistribuicao, because CelulasGrupo writes the counters by
    // position. The two "T" headings belong to different counters: the first to cdTFlu, the second
    // to cdTPlu.
    return {TextoAgrupamento(agrupamento) + QStringLiteral("/Coleta"),
            QStringLiteral("F"),
            QStringLiteral("Fr"),
            QStringLiteral("D"),
            QStringLiteral("S"),
            QStringLiteral("Q"),
            QStringLiteral("T"),
            QStringLiteral("Total Flu"),
            QStringLiteral("P"),
            QStringLiteral("Pr"),
            QStringLiteral("E"),
            QStringLiteral("C"),
            QStringLiteral("Z"),
            QStringLiteral("T"),
            QStringLiteral("Total Plu"),
            QStringLiteral("Total Flu + Plu")};
}

QString TDistribuicaoEstacoes::Legenda()
{
    return QStringLiteral("F - Escala, Fr - Registrador de nível, D - Descarga líquida, S - Sedimentos, Q - Qualidade "
                          "da água, P - Pluviômetro, Pr - Registrador de chuva, E - Tanque evaporimétrico, C - "
                          "Climatológica, Z - Piezometria, T - Telemétrica");
}

void TDistribuicaoEstacoes::ContarEstacao(TVetorGrupo &grupos, const TBEstacao &e, int agrupamento,
                                          bool somenteOperando, double hoje,
                                          const std::function<QString(int)> &nomeGrupo)
{
    const int codigo = CodigoDaEstacao(e, agrupamento);
    qsizetype indice = -1;
    // The search is linear and needs no order in grupos, so sorting can wait until all stations
    // are counted.
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        if (grupos.at(i).Codigo == codigo) {
            indice = i;
            break;
        }
    }
    if (indice < 0) {
        TGrupo g;
        g.Codigo = codigo;
        // The name is asked for once, when the group is made, which saves a catalogue search for
        // each further station. An empty nomeGrupo is accepted and leaves the name empty.
        g.Nome = nomeGrupo ? nomeGrupo(codigo) : QString();
        grupos << g;
        indice = grupos.size() - 1;
    }
    // The test comes after the group is made, so a code whose stations are all out of operation
    // still gets a row, with zeros in it.
    if (somenteOperando && e.GetOperando(hoje) != 1)
        return;

    // The reference is taken only now because appending a group may move the elements of the list.
    auto &c = grupos[indice].Contadores;
    auto contar = [&](TContadorDistribuicao k, bool condicao) {
        if (condicao)
            ++c[k];
    };
    // A station of another type enters neither partial total, though it still counts in cdTotal.
    const bool flu = e.TipoEstacao == 1;
    const bool plu = e.TipoEstacao == 2;
    // The flags are independent, so one station can add to several columns. A type 1 station with
    // scale and discharge adds one each to cdF, cdD, cdTotalFlu and cdTotal; the kind columns
    // therefore need not add up to the totals.
    contar(cdF, e.TipoEstacaoEscala == 1);
    contar(cdFr, e.TipoEstacaoRegistradorNivel == 1);
    contar(cdD, e.TipoEstacaoDescLiquida == 1);
    contar(cdS, e.TipoEstacaoSedimentos == 1);
    contar(cdQ, e.TipoEstacaoQualAgua == 1);
    contar(cdTFlu, e.TipoEstacaoTelemetrica == 1 && flu);
    contar(cdTotalFlu, flu);
    contar(cdP, e.TipoEstacaoPluviometro == 1);
    contar(cdPr, e.TipoEstacaoRegistradorChuva == 1);
    contar(cdE, e.TipoEstacaoTanqueEvapo == 1);
    contar(cdC, e.TipoEstacaoClimatologica == 1);
    contar(cdZ, e.TipoEstacaoPiezometria == 1);
    contar(cdTPlu, e.TipoEstacaoTelemetrica == 1 && plu);
    contar(cdTotalPlu, plu);
    contar(cdTotal, true);
}

void TDistribuicaoEstacoes::OrdenarGrupos(TVetorGrupo &grupos)
{
    // The null code is the smallest integer, so it sorts first.
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const TGrupo &a, const TGrupo &b) { return a.Codigo < b.Codigo; });
}

TVetorGrupo TDistribuicaoEstacoes::Calcular(TDBanco &banco, int agrupamento, int opcao, bool somenteOperando,
                                            double hoje, TAcompanhamento *relator)
{
    // An unknown grouping throws here, before the database is searched.
    const TAgrupamento &a = Agrupamento(agrupamento);
    TCriterios criterios;
    auto criterio = [&](int item, const QString &igual, bool mostrar = false) {
        TBItemConsulta c;
        c.DadoID = item;
        c.Mostrar = mostrar;
        c.Igual = igual;
        criterios << c;
    };
    criterio(DADO_REGISTRO_ID, QString(), true);
    criterio(DADO_AREA, QString::number(AREA_PERMANENTE));
    criterio(DADO_TEMPORARIO, QStringLiteral("0"));
    criterio(DADO_REMOVIDO, QString::number(REMOVIDO_NAO));
    // A null option adds no criterion, so the stations of all codes are counted.
    if (!EhNulo(opcao))
        criterio(a.Item, QString::number(opcao));

    TDEstacao armazenador(banco);
    const TListaRegistros estacoes = armazenador.Pesquisar(criterios);

    // Stations without a code share a group with an empty name, and no catalogue is searched for
    // them.
    auto nomeGrupo = [&](int codigo) -> QString {
        if (EhNulo(codigo))
            return QString();
        std::unique_ptr<TBRegistro> r;
        switch (a.Catalogo) {
        case tregBacia:
            r = BuscarBacia(AREA_PERMANENTE, 0, REMOVIDO_NAO, codigo, relator);
            break;
        case tregSubBacia:
            r = BuscarSubBacia(AREA_PERMANENTE, 0, REMOVIDO_NAO, codigo, relator);
            break;
        case tregEstado:
            r = BuscarEstado(AREA_PERMANENTE, 0, REMOVIDO_NAO, codigo, relator);
            break;
        // Responsible and operating entities share the tregEntidade catalogue and both end up
        // here.
        default:
            r = BuscarEntidade(AREA_PERMANENTE, 0, REMOVIDO_NAO, codigo, relator);
            break;
        }
        // The name is returned by value, so it outlives the record, which is freed on return.
        return NomeCatalogo(r.get());
    };

    TVetorGrupo grupos;
    for (const auto &r : estacoes) {
        // A record that is not a TBEstacao is skipped.
        if (const auto *e = dynamic_cast<const TBEstacao *>(r.get()))
            ContarEstacao(grupos, *e, agrupamento, somenteOperando, hoje, nomeGrupo);
    }
    OrdenarGrupos(grupos);
    return grupos;
}

QStringList TDistribuicaoEstacoes::CelulasGrupo(const TGrupo &grupo)
{
    QStringList r;
    // Code 3 with the name "X" gives "3 - X"; the null code with no name leaves just " - ".
    r << (EhNulo(grupo.Codigo) ? QString() : QString::number(grupo.Codigo)) + QStringLiteral(" - ") + grupo.Nome;
    for (int v : grupo.Contadores)
        r << QString::number(v);
    return r;
}

QString TDistribuicaoEstacoes::TextoDados(int agrupamento, bool somenteOperando, const TVetorGrupo &grupos,
                                          const QString &s)
{
    const QString fim = QStringLiteral("\r\n");
    QString t;
    t += QStringLiteral("Parâmetros") + fim;
    t += QStringLiteral("==========") + fim;
    t += QStringLiteral("Agrupar por:") + s + TextoAgrupamento(agrupamento) + fim;
    t += QStringLiteral("Somente estações em operação") + QStringLiteral(":") + s
        + (somenteOperando ? QStringLiteral("Sim") : QStringLiteral("Não")) + fim;
    t += fim;
    t += QStringLiteral("Distribuição") + fim;
    t += QStringLiteral("============") + fim;
    // The separator follows the last field too, so heading and group lines end with a separator
    // before the line break and keep the same number of fields.
    for (const QString &c : Cabecalhos(agrupamento))
        t += c + s;
    t += fim;
    for (const TGrupo &g : grupos) {
        for (const QString &c : CelulasGrupo(g))
            t += c + s;
        t += fim;
    }
    t += fim;
    return t;
}
