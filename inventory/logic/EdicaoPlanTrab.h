#pragma once
// The work plan editor without its widgets: the working list of points and
// its route and point lists, reading and showing a point through the texts of
// its boxes, the month copy across a route, the stations removed from the
// plan, the route writes into the station table, and the tabulation (sort,
// cells, months text, text copy), the route dialog's check and the collection
// dialog's code.

#include "core/RegistrosInventario.h"
#include "inventory/logic/EdicaoEstacao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TDBanco;

// Items of the plan header and of its points (the key items are in core/ItensDados.h).
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_CODIGO = DADO_PLANTRAB_RESPONSAVEL;
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_SIGLA = 190030;
inline constexpr int DADO_PLANTRAB_RESPONSAVEL_UNIDADE_SIGLA = 190050;
inline constexpr int DADO_PLANTRAB_OPERADORA_CODIGO = DADO_PLANTRAB_OPERADORA;
inline constexpr int DADO_PLANTRAB_OPERADORA_SIGLA = 190070;
inline constexpr int DADO_PLANTRAB_OPERADORA_UNIDADE_SIGLA = 190090;
inline constexpr int DADO_PLANTRAB_ROTEIRO = 190100;
inline constexpr int DADO_PLANTRAB_CODIGO_FLU = 190110;
inline constexpr int DADO_PLANTRAB_CODIGO_PLU = 190120;
inline constexpr int DADO_PLANTRAB_COLETA_FLU = 190130;
inline constexpr int DADO_PLANTRAB_COLETA_PLU = 190140;
inline constexpr int DADO_PLANTRAB_NUM_VISITAS = 190150;
inline constexpr int DADO_PLANTRAB_MED_EXTRAS_MENOR = 190220;
inline constexpr int DADO_PLANTRAB_MED_EXTRAS_MAIOR = 190230;
inline constexpr int DADO_PLANTRAB_MES_VISITA = 190240;
inline constexpr int DADO_PLANTRAB_OBSERVACOES = DADO_PLANTRAB_PONTO_OBSERVACOES;

inline constexpr int NUM_CONTAGENS_PONTO = 7;  // items 190150 to 190210

inline const QString TEXTO_VAZIO_LISTA = QStringLiteral("(Vazio)");
inline const QString MENSAGEM_REMOVER_PONTO = QStringLiteral("Confirma a remoção do ponto?");
// Asked (title "Salvar", Yes/No/Cancel) before "Novo" drops a point typed but not yet in the list.
inline const QString MENSAGEM_PONTO_ALTERADO =
    QStringLiteral("Os dados do ponto foram alterados. Deseja salvar as alterações?");
inline const QString MENSAGEM_PONTOS_ATUALIZADOS = QStringLiteral("Pontos atualizados.");
inline const QString MENSAGEM_NAO_PERTENCE_RESPONSAVEL = QStringLiteral("Essa Estação não pertence ao Responsável!");
inline const QString MENSAGEM_NAO_PERTENCE_OPERADORA = QStringLiteral("Essa Estação não pertence a Operadora!");
inline const QString TITULO_PLANO = QStringLiteral("Programa de Operação");

// An item's display text of a value (empty for null); the count fields of a
// point (0 to 6: Vis, Niv, ML, MS, MQ, SM, SE) and their items.
QString FormatarItemPlano(int dado, double valor);
int TBPlanTrabPonto::*ContagemPonto(int i);
int DadoContagemPonto(int i);

// ---- Texts of the lists ------------------------------------------------------------
QString TextoRoteiro(int roteiro);
QString TextoPonto(const TBPlanTrabPonto &ponto);

// One list entry: its text and the route value or the point index it carries.
struct TEntradaPlano {
    QString texto;
    int valor = NULO_INT;
};
// Route entries, one per distinct text, sorted by text.
QList<TEntradaPlano> ListarRoteiros(const QList<TBPlanTrabPonto> &pontos);
// Entries of the points of one route (valor: index in `pontos`), sorted by text.
QList<TEntradaPlano> ListarPontos(const QList<TBPlanTrabPonto> &pontos, int roteiro);
QString RotuloRoteiros(int n);  // "N Roteiros:"
QString RotuloPontos(int n);    // "N Pontos:"

// ---- Point boxes ---------------------------------------------------------------------
struct TTelaPonto {
    QString roteiro, codigoFLU, codigoPLU, coletaFLU, coletaPLU;
    std::array<QString, NUM_CONTAGENS_PONTO> contagens;  // Vis, Niv, ML, MS, MQ, SM, SE
    QString menorQue, maiorQue, observacoes;
    std::array<bool, 12> meses{};
};
TTelaPonto TelaDoPonto(const TBPlanTrabPonto &ponto);
// True when something was typed or ticked in the point's boxes.
bool PontoPreenchido(const TTelaPonto &tela);
// Checks every box against its item in the editor's order and, only when all
// pass, fills the point; raises EBDadoInvalido with the item's message (the
// point unchanged).
void LerPonto(const TTelaPonto &tela, TBPlanTrabPonto &ponto);

// ---- Header ----------------------------------------------------------------------------
struct TTelaPlano {
    QString ano, responsavelCodigo, responsavelSigla, responsavelUnidade, responsavelUnidadeSigla;
    QString operadoraCodigo, operadoraSigla, operadoraUnidade, operadoraUnidadeSigla;
};
TTelaPlano TelaDoPlano(const TBPlanTrab &plano);
// Checks the nine boxes in order, then fills the header and hands the points
// to the record; EBDadoInvalido otherwise (the record unchanged).
void LerPlano(const TTelaPlano &tela, const QList<TBPlanTrabPonto> &pontos, TBPlanTrab &plano);

// ---- Working list ---------------------------------------------------------------------
class TPontosPlano {
public:
    void Carregar(const TBPlanTrab &plano);
    QList<TBPlanTrabPonto> Pontos;
    // The station codes of removed points whose routes the next save clears.
    QList<int> EstacoesRemovidas;

    // Appends a new empty point and returns its index.
    int Novo();
    // Takes the point out; its set codes join EstacoesRemovidas.
    void Remover(int indice);
    // A code that is in a point of the plan again leaves EstacoesRemovidas.
    void EsquecerRemovidasPlanejadas();
    // Every point of the same route as `indice` receives its month flags.
    void CopiarMesesRoteiro(int indice);
};

// ---- Station codes -------------------------------------------------------------------
// Leaving a code box: 1 to 7 characters completed with "0" to 8.
QString CompletarCodigoPlano(const QString &texto);
// The membership message of a station for the plan's entity codes (only the
// codes filled in are compared); empty when it belongs.
QString ChecarPertinencia(int responsavelEstacao, int operadoraEstacao, int responsavelPlano, int operadoraPlano);

// ---- Route writes (statements bound; a technician or above) ----------------------
// A route text checked against item 190100 and a code text against item
// 190110; EBDadoInvalido with the item's message otherwise. Writes the route
// into the permanent, non-temporary, non-repeated rows of the station.
void AtualizarRoteiroEstacao(TDBanco &banco, const QString &roteiro, const QString &codigo);
// Writes null into the routes of the stations.
void LimparRoteiroEstacoes(TDBanco &banco, const QList<int> &codigos);
// The newest year of the plans (every area) that hold the code; NULO_INT when none.
int UltimoAnoPlanoEstacao(TDBanco &banco, int codigo);
// The station writes after a plan was stored: for each code box that is not
// empty, its route when the plan's year is not older than the newest plan
// holding the station (or none holds it); then the removed stations are
// cleared and the list emptied.
void GravarRoteirosSalvar(TDBanco &banco, int ano, const QString &roteiro, const QString &codigoFLU,
                          const QString &codigoPLU, QList<int> &removidas);
// The Save command in one transaction: `armazenar` stores the plan (false or
// an exception: nothing is written and the list stays), then the route writes
// of GravarRoteirosSalvar. The removed stations are emptied only once cleared;
// on failure the plan's identifier is put back (the insert was rolled back).
bool SalvarPlanoComRoteiros(TDBanco &banco, TBRegistro &plano, const std::function<bool()> &armazenar, int ano, const QString &roteiro,
                            const QString &codigoFLU, const QString &codigoPLU, QList<int> &removidas);

// ---- Tabulation ----------------------------------------------------------------------
// By route (null first), then by key code (FLU, else PLU, else 0); stable.
bool CompararPontos(const TBPlanTrabPonto &a, const TBPlanTrabPonto &b);
void OrdenarPontos(QList<TBPlanTrabPonto> &pontos);
QString TextoMeses(const TBPlanTrabPonto &ponto);
const QStringList &CabecalhosTabulacao();
inline const QString LEGENDA_TABULACAO_1 = QStringLiteral(
    "Vis - Visitas; Niv - Nivelamentos;  ML - Medições Líquidas; MS - Medições Sólidas; MQ - Medições de Qualidade da "
    "Água;");
inline const QString LEGENDA_TABULACAO_2 = QStringLiteral(
    "SM - Levant. Seção de Medição; SE - Levant. Seção de Escalas; ME < - Med. Extras Menor que; ME > - Med. "
    "Extras Maior que");
// Codes of the points that belong to the tabulation (route null: all), FLU then PLU.
TVetorInt CodigosTabulacao(const QList<TBPlanTrabPonto> &pontos, int roteiro);
// Sorts the points and returns the rows (16 cells, lines joined by CR).
struct TNomesEstacoes;
QList<QStringList> MontarTabulacao(QList<TBPlanTrabPonto> &pontos, int roteiro, const TNomesEstacoes &nomes);
// The names of the stations of the tabulation, then MontarTabulacao.
QList<QStringList> TabularPlano(TDBanco &banco, QList<TBPlanTrabPonto> &pontos, int roteiro);
// The text copy of the plan: header lines, the table (CR in cells as "/") and the legends.
QString TextoPlano(const TTelaPlano &tela, const QList<QStringList> &linhas, const QString &sep);

// ---- Dialogs -----------------------------------------------------------------------------
// Empty when the route text is acceptable (blank: all routes), else the message.
QString ValidarRoteiro(const QString &texto);
// The route dialog's result: null for a blank text.
int RoteiroDoTexto(const QString &texto);
// The route the tabulation last used in the run (0: none chosen yet, null: all).
int &RoteiroTabulacao();
