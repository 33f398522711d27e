#pragma once
// The descriptive sheet editor without its widgets: what the controls of the
// tabs "Estação", "Localização", "Seção de Régua / RN" and "Controle" show
// (TTelaFicha), showing a sheet, the station code on leaving its box, the
// station type rules, reading and checking the controls into the record
// (gauge-section and hydraulic-control values kept only for a fluviometric
// station whose switch says "Sim") and the text copy of the "Estação" tab.

#include "core/Constantes.h"
#include "core/ItensDados.h"
#include "inventory/logic/EdicaoEstacao.h"
#include "inventory/logic/FichaObservador.h"

#include <QList>
#include <QString>

#include <array>

class TBFichaDescritiva;

// The controls that a check can fail on, for the window to focus them.
enum class TCampoFicha {
    Nenhum, Data, Codigo, Nome, Roteiro, Tipo, Bacia, SubBacia, Estado, Municipio, Responsavel, Operadora,
    Latitude, Longitude, Altitude, MetodoAltimetrico, MetodoPlanimetrico, RioNome, CursoDagua, AreaDrenagem,
    CodigoAdicional, Lances, LancesInstalados, Amplitude, MargemDireita, MargemEsquerda, DistanciaBaixo,
    DistanciaMedio, DistanciaAlto
};

struct TControleHidraulico {
    int tipo = NULO_INT;          // 1 "Seção", 2 "Canal"
    QString distancia;
    int localizacao = NULO_INT;   // 1 "Montante", 2 "Jusante", 3 "Seção de Réguas"
    QString descricao;
};

struct TTelaFicha {
    // "Estação"
    QString data = MASCARA_VAZIA_DATA, codigo, nome, roteiro, codigoAdicional;
    bool novaEstacao = false;
    bool codigoTravado = false;   // code and name filled by the station chooser
    int tipo = NULO_INT;
    int cursoDagua = NULO_INT;
    bool rioHabilitado = true;
    QString bacia, baciaNome, subBacia, subBaciaNome, estado, estadoNome, municipio, municipioNome;
    QString responsavel, responsavelSigla, operadora, operadoraSigla;
    QString rio, areaDrenagem, dataCadastramento = MASCARA_VAZIA_DATA;
    QString latitude = MASCARA_VAZIA_LATITUDE, longitude = MASCARA_VAZIA_LONGITUDE, altitude;
    int metodoPlanimetrico = NULO_INT, metodoAltimetrico = NULO_INT;
    // "Localização"
    QString localizacao, acessabilidade, infraestrutura, potomografia;
    // The four switches, by TChaveFicha.
    std::array<int, 4> chaves{CHAVE_NENHUMA, CHAVE_NENHUMA, CHAVE_NENHUMA, CHAVE_NENHUMA};
    // "Seção de Régua / RN"
    QString lances, lancesInstalados, amplitude, descricaoLance, margemDireita, margemEsquerda;
    int margem = NULO_INT;
    // "Controle": low, medium, high
    std::array<TControleHidraulico, 3> controles;
    // The observer copied into the "Observador" tab.
    double codigoObservador = NULO_REAL;
};

// The text of a list entry of an item: the value's name, " " for the blank entry.
QString TextoLista(int dado, int valor);

// The controls showing a sheet (name boxes empty: see MostrarNomesFicha).
TTelaFicha TelaDaFicha(const TBFichaDescritiva &ficha);
// The catalogue names and acronyms of the sheet's six header codes from the
// permanent area. A code that is null or has no catalogue record empties its
// box. While AlertaFaltaDadosInventario is on, `faltando` receives, in the
// order basin, sub-basin, responsible, operator, state, municipality, the
// message "Registro de "<kind>" não encontrado no banco de dados." of each
// code not found (titled "Consultar" by the window); no box is shown here.
void MostrarNomesFicha(const TBFichaDescritiva &ficha, TTelaFicha &tela, QStringList *faltando = nullptr);

// Leaving the code box: completion to eight characters and the type of the
// first character (the type rules are not run).
void SairCodigoFicha(TTelaFicha &tela);
// After leaving the code box, unless "Nova Estação" is ticked or the code
// came from the station chooser: the name of the permanent station with that
// code fills the name box. A code of no station leaves the name as typed, and
// nothing is said.
void NomeDaEstacaoFicha(TTelaFicha &tela);
// A change of the type list: type 1 enables the river name, drainage area and
// water course; type 2 empties river name and drainage area, clears the water
// course and disables the three; no type changes nothing but the type.
void AjustarTipoEstacao(TTelaFicha &tela, int tipo);
// The station chooser's answer: code and name filled and locked, "Nova
// Estação" unticked. A click on "Nova Estação": code and name cleared and
// unlocked.
void EscolherEstacaoFicha(TTelaFicha &tela, int codigo, const QString &nome);
void ClicarNovaEstacao(TTelaFicha &tela, bool marcado);

// The labels of the two method lists, which name them when they are refused.
inline const QString NOME_METODO_ALTIMETRICO = QStringLiteral("Método de Coleta Altimétrico");
inline const QString NOME_METODO_PLANIMETRICO = QStringLiteral("Método de Coleta Planimétrico");

// Checks the controls in the editor's order (date, code, name, route, type,
// the six header codes, coordinates, altitude, the two methods, then river
// name and water course for a fluviometric sheet), converts every value, and
// only when all pass copies them into the record: the four switches 1 for
// "Sim" else 0; gauge-section values only for a fluviometric sheet whose
// gauge switch says "Sim", control values only when the "Controle" switch
// says "Sim" (null and empty otherwise). Raises EBDadoInvalido with the
// item's or the conversion's message, the record unchanged; `campo` then
// names the control that failed. The required controls left empty are
// refused together, in one message that names them all (the two methods by
// their labels), `campo` the first and `recusados` every one of them; a
// value refused before the first empty control is refused alone.
void LerTelaFicha(const TTelaFicha &tela, TBFichaDescritiva &ficha, TCampoFicha *campo = nullptr,
                  QList<TCampoFicha> *recusados = nullptr);

// Text copy of the tab "Estação", lines ending with CR LF.
QString TextoFicha(const TTelaFicha &tela, const QString &separador);

