#pragma once
// Station distribution: the permanent stations counted by the kinds of
// observation they carry, one group per code of a grouping (basin, sub-basin,
// state, responsible or operating entity), optionally restricted to one code
// and to stations in operation. The window shows the groups as a grid, copies
// them as text and prints them.

#include "core/Constantes.h"
#include "data/BuscasRegistro.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TBEstacao;
class TDBanco;

// Columns of the counters, in grid order (grid columns 2 to 16).
enum TContadorDistribuicao : int {
    cdF, cdFr, cdD, cdS, cdQ, cdTFlu, cdTotalFlu, cdP, cdPr, cdE, cdC, cdZ, cdTPlu, cdTotalPlu, cdTotal,
    NUM_CONTADORES_DISTRIBUICAO
};

struct TGrupo {
    int Codigo = NULO_INT;  // the grouping code of its stations (null for none)
    QString Nome;           // the code's name in its catalogue; empty when not found
    std::array<int, NUM_CONTADORES_DISTRIBUICAO> Contadores{};
};
using TVetorGrupo = QList<TGrupo>;

// The groupings, by the value of the window's list (1 to 5).
enum TCampoAgrupamento : int {
    caBacia = 1,
    caSubBacia = 2,
    caEstado = 3,
    caResponsavel = 4,
    caOperadora = 5,
};

class TDistribuicaoEstacoes {
public:
    // "Bacia", "Sub-bacia", "Estado", "Responsável", "Operadora" (values 1 to 5).
    static QStringList TextosAgrupamento();
    // Text, data item, catalogue kind and station code of a grouping;
    // ERangeError outside 1 to 5.
    static QString TextoAgrupamento(int agrupamento);
    static int ItemAgrupamento(int agrupamento);
    static TTipoRegistro CatalogoAgrupamento(int agrupamento);
    static int CodigoDaEstacao(const TBEstacao &estacao, int agrupamento);
    // A chosen code as the grouping's item displays it ("00002" for an entity).
    static QString FormatarOpcao(int agrupamento, int codigo);

    // The 16 headings: the grouping text + "/Coleta", then the counters.
    static QStringList Cabecalhos(int agrupamento);
    static QString Legenda();

    // Counts one station into its group (made when missing, named through
    // nomeGrupo); with somenteOperando a station not in operation on `hoje`
    // makes its group but is not counted.
    static void ContarEstacao(TVetorGrupo &grupos, const TBEstacao &estacao, int agrupamento, bool somenteOperando,
                              double hoje, const std::function<QString(int)> &nomeGrupo);
    // By code ascending, the null code first; equal codes keep their order.
    static void OrdenarGrupos(TVetorGrupo &grupos);

    // The calculation over the permanent stations of the database (neither
    // temporary nor removed), restricted to the code `opcao` unless it is null.
    // Catalogue names through the finders of the application-wide database,
    // reporting a missing catalogue record to the memo of `relator`.
    static TVetorGrupo Calcular(TDBanco &banco, int agrupamento, int opcao, bool somenteOperando, double hoje,
                                TAcompanhamento *relator = nullptr);

    // The cells of a group's row: "<code> - <name>" (the null code as empty
    // text), then the 15 counters.
    static QStringList CelulasGrupo(const TGrupo &grupo);
    // The text copy: parameters, then the grid; fields followed by separador,
    // lines ended by CR LF.
    static QString TextoDados(int agrupamento, bool somenteOperando, const TVetorGrupo &grupos,
                              const QString &separador);
};
