#pragma once
// The station editor without its widgets: what the controls show (TTelaEstacao),
// the code completion and the type taken from its first digit, the type rules
// as a state of the controls, the instrument flags derived from the periods,
// the collection code, reading and checking the controls into the record, the
// neighbour choice, the text copy and the collection code written into the
// newest work plan that holds the station.

#include "core/ItensDados.h"
#include "core/Constantes.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class TAcompanhamento;
class TBEstacao;
class TDBanco;

// Station types (item 90170).
inline constexpr int TIPO_ESTACAO_FLUVIOMETRICA = 1;
inline constexpr int TIPO_ESTACAO_PLUVIOMETRICA = 2;

// Direction of AbrirEstacaoVizinha.
inline constexpr int VIZINHA_MONTANTE = 1;
inline constexpr int VIZINHA_JUSANTE = 2;

inline constexpr int NUM_INSTRUMENTOS = 11;
inline constexpr int NUM_REDES = 9;

// One instrument of a station, in the fixed order F, Fr, D, S, Q, P, Pr, E, C, Z, T.
struct TInstrumento {
    QString letra;            // "F"
    QString palavra;          // "Escala": chkTipoEstacao<palavra>, mePeriodo<palavra>Inicio/Fim
    QString legenda;          // "Escala (F):"
    QString legendaRelatorio; // "Escala:"
    int dadoFlag, dadoInicio, dadoFim;
    bool fluvial, pluvial;    // the side whose periods it takes (T both)
    int TBEstacao::*flag;
    double TBEstacao::*inicio;
    double TBEstacao::*fim;
};
const std::array<TInstrumento, NUM_INSTRUMENTOS> &Instrumentos();

// One network list of the group "Rede".
struct TRede {
    QString nome;             // "cbTipoRedeBasica"
    QString legenda;          // "Básica:"
    int dado;
    bool soFluvial;           // set to "Não" and disabled for a rainfall station
    int TBEstacao::*valor;
};
const std::array<TRede, NUM_REDES> &Redes();

// What empty masks read.
inline const QString MASCARA_VAZIA_MES = QStringLiteral("  /    ");
inline const QString MASCARA_VAZIA_DATA = QStringLiteral("  /  /    ");
inline const QString MASCARA_VAZIA_LATITUDE = QStringLiteral("   :  :  ");
inline const QString MASCARA_VAZIA_LONGITUDE = QStringLiteral("    :  :  ");

// The controls of the editor as texts and states (masked boxes as their masks
// show them, lists by the value they carry and the text they show).
struct TTelaEstacao {
    QString codigo, nome, codigoAdicional;
    int tipo = TIPO_ESTACAO_FLUVIOMETRICA;   // NULO_INT: the blank entry
    QString bacia, subBacia, rio, estado, municipio;
    QString baciaNome, subBaciaNome, rioNome, estadoNome, municipioNome;
    bool rioHabilitado = true;
    QString responsavel, responsavelUnidade, responsavelJurisdicao, responsavelSigla;
    QString operadora, operadoraUnidade, operadoraSubUnidade, operadoraSigla;
    QString latitude = MASCARA_VAZIA_LATITUDE, longitude = MASCARA_VAZIA_LONGITUDE;
    QString altitude, areaDrenagem;
    std::array<bool, NUM_INSTRUMENTOS> flags{};
    // The flags as the record stores them: an instrument with no period at
    // all (a station imported from an agency file has flags only) keeps its
    // stored flag until a period is typed for it.
    std::array<bool, NUM_INSTRUMENTOS> flagsGuardados{};
    std::array<QString, NUM_INSTRUMENTOS> inicio, fim;
    std::array<bool, NUM_INSTRUMENTOS> periodoHabilitado{};
    std::array<int, NUM_REDES> redes{};
    std::array<bool, NUM_REDES> redeHabilitada{};
    bool vizinhasVisiveis = true;
    QString ultimaAtualizacao = MASCARA_VAZIA_DATA;
    QString descricao, historico;

    TTelaEstacao();
};

// The text of a list entry: the value's name, " " for the blank entry.
QString TextoTipo(int tipo);
QString TextoRede(int rede, int valor);

// ---- Code and type ---------------------------------------------------------------
// (A code is completed by CompletarCodigoEstacao of shell/logic/CodigoEstacao.h.)
// Leaving the code box: the completed text and the type of its first
// character ("0" rainfall, anything else and an empty box stream).
struct TSaidaCodigo {
    QString texto;
    int tipo;
};
TSaidaCodigo SairCodigo(const QString &texto);
// Code completion and type, then the type rules.
void SairCodigo(TTelaEstacao &tela);

// The type rules on the controls: a rainfall station empties and disables its
// river, empties and disables the periods of F, Fr, D, S and Q, and sets the
// four stream-only lists to "Não" and disables them; any other type empties and
// disables the periods of P, Pr, E, C and Z. T's periods stay open to both. The
// neighbour buttons show for a stream station only.
void AplicarRegrasTipo(TTelaEstacao &tela);
// The enabling half of the type rules alone: which boxes the type opens,
// every value left as it is (a record being shown).
void HabilitarPorTipo(TTelaEstacao &tela);

// An instrument is in operation when its start box holds a whole month and
// year and its end box is empty.
bool FlagDoPeriodo(const QString &inicio, const QString &fim);
// The hint of the instrument boxes, which the periods tick.
inline const QString DICA_FLAGS_INSTRUMENTO =
    QStringLiteral("As caixas se marcam sozinhas: um período com início e sem fim marca o instrumento em operação.");

// Each flag from its periods; an instrument whose two period boxes are empty
// keeps its stored flag (flagsGuardados), and one the type closes keeps the
// flag shown (unticked once the type rules ran).
void DerivarFlags(TTelaEstacao &tela);

// ---- Collection code ---------------------------------------------------------------
QString CodigoColeta(const std::array<bool, NUM_INSTRUMENTOS> &flags);
// From a stored station's flags (a flag counts when it is 1).
QString CodigoColeta(const TBEstacao &estacao);
std::array<bool, NUM_INSTRUMENTOS> DecodificarColeta(const QString &codigo);

// ---- Record and controls -------------------------------------------------------------
// The controls showing a record: values in their items' formats, flags derived
// from the periods (the stored one where the instrument has no period), the
// boxes the type opens enabled; no value is emptied, so an unchanged save
// stores what was read (name boxes empty: see MostrarNomes).
TTelaEstacao TelaDoRegistro(const TBEstacao &estacao);
// The catalogue names of the record's codes from the permanent area; a code
// that is null or not found empties its box. The river name only for a
// stream code.
void MostrarNomes(const TBEstacao &estacao, TTelaEstacao &tela);
// Checks every control against its item in the editor's order and, only when
// all pass, copies the values into the record; raises EBDadoInvalido with the
// item's message otherwise (the record unchanged). The periods then go through
// the date-range check (its warnings go to the boxes, or to the memo of
// `avisos` when given; the read goes on).
void LerTela(const TTelaEstacao &tela, TBEstacao &estacao, TAcompanhamento *avisos = nullptr);

// ---- Neighbours and Open -------------------------------------------------------------
// The area Open searches: the record's own when it was stored, else permanent.
int AreaAbrir(const TBEstacao &estacao);
// The code of the nearest station upstream (smaller code) or downstream
// (larger code) among `codigos`; NULO_INT when none. On equal distance the
// first one stays.
int EscolherVizinha(int codigo, int direcao, const QList<int> &codigos);
// The codes of the stations on the record's river, of its type, area and flags.
QList<int> CodigosMesmoRio(TDBanco &banco, const TBEstacao &estacao);

// ---- Text copy ----------------------------------------------------------------------------
QString TextoEstacao(const TTelaEstacao &tela, const QString &separador);

// ---- Work plan ---------------------------------------------------------------------------
inline const QString ERRO_BUSCAR_PLANO = QStringLiteral("Erro ao atualizar o Roteiro");
inline const QString ERRO_ATUALIZAR_PLANO = QStringLiteral("Erro ao atualizar Roteiro");
// The work plan of the latest year whose points name the station (as stream or
// rainfall station); of several in that year the lowest RegistroID. 0 when none.
// Raises on a database failure.
double BuscarPlanoEstacao(TDBanco &banco, int codigo);
// Writes the letters into ColetaPLU (a rainfall code) or ColetaFLU of the
// station's point of the plan. Needs a technician; raises on failure.
void AtualizarColetaPlano(TDBanco &banco, double plano, int codigo, const QString &coleta);
// Both steps for a stored station: the message of the step that failed, empty
// when done (also when no plan holds the station). A lost server connection
// is thrown on (EDConexaoPerdida), for the window to offer "Reconectar".
QString GravarColetaPlano(TDBanco &banco, int codigo, const QString &coleta);
