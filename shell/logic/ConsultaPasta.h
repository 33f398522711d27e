#pragma once
// The record list of an explorer folder without the window: the SELECT built
// by the storage object of the folder's record kind from its list columns, the
// station and sub-basin filters, the sort kept apart from the base SELECT, the
// count label, the restrictions text, the cell texts and the text copy.

#include "core/ItensDados.h"
#include "core/Vetores.h"
#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TUPasta;
class TUColuna;
class TUConfig;
class TBMetaDado;
class TDBanco;

// One column of the SQL ORDER BY: field name and sort order (ORDEM_*).
using TColunaOrdem = QPair<QString, int>;

class TConsultaPasta {
public:
    // ---- Folder predicates (by the folder's kind) --------------------------------
    static bool EhPastaIntermediaria(const TUPasta *pasta);
    static bool EhPastaPlanos(const TUPasta *pasta);
    static bool EhPastaInventario(const TUPasta *pasta);
    static bool EhPastaSeries(const TUPasta *pasta);
    static bool EhPastaLixeira(const TUPasta *pasta);
    static bool EhPastaFuncao(const TUPasta *pasta);
    static bool EhPastaGrafico(const TUPasta *pasta);
    static bool EhPastaProcedimento(const TUPasta *pasta);
    static bool EhPastaUsuarios(const TUPasta *pasta);
    static bool EhPastaRegistros(const TUPasta *pasta);
    // Series folders, and inventory folders of stations or descriptive sheets.
    static bool TemFiltroEstacao(const TUPasta *pasta);
    // Going from folder `anterior` to the list of `nova`: a bin opens with no
    // station filter, not with the one typed in another folder (it would hide
    // the bin's records from the list and from "Limpar Lixeira").
    static bool AbreSemFiltro(const TUPasta *anterior, const TUPasta *nova);

    // Record-count limit of the folder's list (0 = none): MaxRegPlanos,
    // MaxRegInventario or MaxRegSeries; the users folder has none.
    static int Limite(const TUPasta &pasta, const TUConfig &config);

    // ---- Filters -------------------------------------------------------------------
    // A station code of 1 to 7 characters completed with zeros on the right.
    static QString CompletarCodigoEstacao(const QString &texto);
    // Empty (after trimming) passes; otherwise the text must be an integer within
    // the item's limits. EBDadoInvalido with the list's message otherwise.
    static void ValidarCodigoFiltro(const QString &texto, int dadoID);
    // Puts the filters into the folder's list columns: the station code into
    // DADO_ESTACAO_CODIGO (series) or DADO_ESTACAO_INVENTARIO (stations, sheets),
    // the sub-basin into DADO_SUBBACIA_CODIGO.
    static void AplicarFiltros(TUPasta &pasta, const QString &filtroEstacao, const QString &filtroSubBacia);
    // Reads them back after the query designer (empty when the folder has none).
    static void LerFiltros(const TUPasta &pasta, QString &filtroEstacao, QString &filtroSubBacia);

    // ---- SQL -----------------------------------------------------------------------
    // The shown columns in the order of the SELECT's result columns: a column
    // name shown twice (RegistroID of the observers) comes once, first place.
    static QList<TUColuna *> ColunasResultado(const TUPasta &pasta);
    // The folder's query items in column order.
    static TCriterios Criterios(const TUPasta &pasta);
    // The criteria of the folder's whole query: its items and, for descriptive
    // sheets, the station and sub-basin codes (validated integers; EBDadoInvalido
    // otherwise). The commands on the whole query use these, so they reach the
    // records the list shows and no others.
    static TCriterios CriteriosConsulta(const TUPasta &pasta, const QString &estacaoFicha = {},
                                        const QString &subBaciaFicha = {});
    // The SELECT without ORDER BY: the criteria with their sort orders dropped,
    // through the storage object of the folder's record kind. For descriptive
    // sheets the station and sub-basin codes (validated integers) become typed
    // conditions. Empty when no column is shown.
    static QString MontarSelecaoBase(TDBanco &banco, const TUPasta &pasta, const QString &estacaoFicha = {},
                                     const QString &subBaciaFicha = {});
    // The search SELECT of a record kind, through its storage object; empty
    // for a kind without one.
    static QString MontarPesquisa(TDBanco &banco, int tipoRegistro, const TCriterios &criterios);
    // The bound forms of the same statements (the ones that run): the same
    // text with every value from the criteria a "?" and its value a parameter.
    static TSqlParametros MontarSelecaoBaseParametros(TDBanco &banco, const TUPasta &pasta,
                                                      const QString &estacaoFicha = {},
                                                      const QString &subBaciaFicha = {});
    static TSqlParametros MontarPesquisaParametros(TDBanco &banco, int tipoRegistro, const TCriterios &criterios);
    // The initial sort of the folder's columns: shown columns with an order, in
    // column order.
    static QList<TColunaOrdem> OrdemInicial(const TUPasta &pasta);
    // The sort of the folder's own list: its shown result columns
    // (ColunasResultado) that keep an order, by their own field names, in
    // the arrangement given (result column positions in the order the user
    // put them; the columns' own order when it is not an arrangement of
    // exactly these columns). A kept order on a column that is not among the
    // folder's result fields counts for nothing: with no other the list
    // opens in its default order. Never the names of another list.
    static QList<TColunaOrdem> OrdemDaPasta(const TUPasta &pasta, const QList<int> &arranjo = {});
    // "campo ASC, campo DESC" of the columns with an order, in the given order.
    static QString ListaOrdem(const QList<TColunaOrdem> &colunas);
    // The base SELECT followed by " ORDER BY " + the list when it is not empty.
    static QString JuntarOrdem(const QString &selecaoBase, const QList<TColunaOrdem> &colunas);
    // The same on a bound statement; the parameters stay as they are.
    static TSqlParametros JuntarOrdem(const TSqlParametros &selecaoBase, const QList<TColunaOrdem> &colunas);
    // "SELECT COUNT(*) FROM (base) T".
    static QString TextoContagem(const QString &selecaoBase);
    // The count of a bound statement (empty for an empty one).
    static TSqlParametros ComandoContagem(const TSqlParametros &selecaoBase);
    // The count of the folder's whole query, bound: through the storage object
    // of its record kind (a series folder counts its table alone when the
    // search view's joins cannot change the number of rows), else the count
    // of the base SELECT.
    static TSqlParametros MontarContagemParametros(TDBanco &banco, const TUPasta &pasta,
                                                   const QString &estacaoFicha = {},
                                                   const QString &subBaciaFicha = {});
    // The first `linhas` rows of the folder's list sorted by ordem, read
    // quickly where the storage object can (TDRegistro::PrimeirasLinhasParametros:
    // the same rows as the first ones of the base SELECT sorted by
    // OrdemDesempatada(ordem)); empty for the users folder and wherever it cannot.
    static TSqlParametros MontarPrimeirasLinhasParametros(TDBanco &banco, const TUPasta &pasta,
                                                          const QList<TColunaOrdem> &ordem, int linhas,
                                                          const QString &estacaoFicha = {},
                                                          const QString &subBaciaFicha = {});
    // The sort with its ties broken by the record identifier, ascending, so
    // that rows read in two statements follow one order (unchanged when it
    // is empty or already sorts by RegistroID).
    static QList<TColunaOrdem> OrdemDesempatada(const QList<TColunaOrdem> &ordem);
    // Sort order after a click on the heading: 0 -> 1 -> 2 -> 0.
    static int ProximaOrdem(int ordem);
    // The orders of the columns after a click on the heading of `coluna`:
    // the list sorts by that column alone (the others lose theirs); its
    // order goes on by ProximaOrdem when it was the only key, and starts
    // ascending when other columns sorted too.
    static QList<int> OrdensDoClique(const QList<int> &ordens, int coluna);

    // ---- Texts ---------------------------------------------------------------------
    // "1 listado:", "0 listados:", "250 listados (máximo de 250):"; with the
    // count of the whole query when it holds more than the list:
    // "100 listados de 100.000 (máximo de 100):" (grouped as the locale groups).
    static QString TextoNumLinhas(int n, int maximo, qint64 totalConsulta = -1);
    // In place of the count when the user stopped the list's reading (the
    // "Parar" of the wait for another user's lock): what happened and how to
    // read the list again.
    static QString TextoLeituraParada();
    // One line per restricted column (the record-state items DADO_REGISTRO_ID to DADO_REMOVIDO skipped): the
    // item's name, a blank and its restrictions.
    static QStringList LinhasRestricoes(const TCriterios &criterios);
    // The lines joined by " e ".
    static QString TextoRestricoes(const QStringList &linhas);
    // The display text of a list cell of the item.
    static QString TextoCelula(const TBMetaDado *dado, const QVariant &valor);
    // The text copy: title, underline, restrictions line, headings, rows; every
    // field followed by the separator and every line ended by CR LF.
    static QString TextoCopia(const QString &titulo, const QString &restricoes, const QStringList &titulos,
                              const QList<QStringList> &linhas, const QString &separador);
};
