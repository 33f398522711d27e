#pragma once
// Data-availability counts: for a set of stations and a choice among 24
// series types (a record kind with a consistency level), how much data the
// permanent area holds per station, series type, month and year. Day-counted
// kinds count the days with data per month and the complete months per year;
// record-counted kinds (water quality, discharge summaries, sediments, grain
// size) count records in both.

#include "core/ItemConsulta.h"
#include "core/Registro.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

inline constexpr int NUM_TIPOS_SERIE_DIAGRAMA = 24;

// One flag per series type, index 0 for type 1.
using TBSelecaoTiposSerie = std::array<bool, NUM_TIPOS_SERIE_DIAGRAMA>;

struct TBNumDadosMes {
    int Mes = 0;
    int Ano = 0;
    int Quantidade = 0;
};
struct TBNumDadosAno {
    int Ano = 0;
    int Quantidade = 0;
};
// Entries in the order their first date was met.
using TBVetorNumDadosMes = QList<TBNumDadosMes>;
using TBVetorNumDadosAno = QList<TBNumDadosAno>;

struct TBDiagDadosEstacao {
    int Codigo = NULO_INT;
    int Roteiro = NULO_INT;  // the operator's route of the station
    QString Nome, Rio, Estado, Municipio, Responsavel, Operadora;  // "-" when not found
    std::array<TBVetorNumDadosAno, NUM_TIPOS_SERIE_DIAGRAMA> NumDadosAno;
    std::array<TBVetorNumDadosMes, NUM_TIPOS_SERIE_DIAGRAMA> NumDadosMes;
};
using TBVetorDiagDadosEstacao = QList<TBDiagDadosEstacao>;

// Period of the counts (day numbers) and the climate parameter of the climate
// series they read: handed in by the caller to every calculation.
struct TBPeriodoDiagrama {
    double DataInicialDiagrama = NULO_DATA;
    double DataFinalDiagrama = NULO_DATA;
    int ParametroClimaDiagrama = 0;
};

// A catalogue or station record of the permanent area (not temporary, not
// removed) by its code: kinds tregEstacao, tregRio, tregEstado,
// tregMunicipio and tregEntidade. None when not found; never shows a box.
using TBBuscaInventario = std::function<std::unique_ptr<TBRegistro>(int tipoRegistro, int codigo)>;
// Codes of the permanent stations that meet the criteria, ordered by code.
using TBPesquisaEstacoes = std::function<TVetorInt(const QList<TBItemConsulta> &criterios)>;

class TBCalcDiagDados {
public:
    TBCalcDiagDados() = delete;

    // Record kind and consistency level of a series type (1 to 24);
    // ERangeError outside.
    static int TipoRegistroSerie(int tipoSerie);
    static int NivelSerie(int tipoSerie);
    // True for the kinds whose months count days.
    static bool ContaDias(int tipoRegistro);

    // Stations chosen by the caller's criteria (besides the permanent area).
    static void CalcularDiagrama(const QList<TBItemConsulta> &criterios, const TBSelecaoTiposSerie &selecao,
                                 const TBPeriodoDiagrama &periodo, TBVetorDiagDadosEstacao &resultado);
    // One element per code, in the given order, whether the station exists or not.
    static void CalcularDiagramaPorCodigos(const TVetorInt &codigos, const TBSelecaoTiposSerie &selecao,
                                           const TBPeriodoDiagrama &periodo, TBVetorDiagDadosEstacao &resultado);
    // Empties both vectors; when selected, counts the series of that type.
    static void ContarDadosSerie(int codigo, bool selecionado, int tipoSerie, const TBPeriodoDiagrama &periodo,
                                 TBVetorNumDadosMes &meses, TBVetorNumDadosAno &anos);
    // Dates with data of one series of the permanent area in the period.
    static void ObterDatasDiagrama(int codigo, int tipoRegistro, int nivel, const TBPeriodoDiagrama &periodo,
                                   TVetorData &datas);

    // Replace the inventory lookups; empty functions restore the defaults,
    // which read through the application-wide connection.
    static void DefinirBuscaInventario(TBBuscaInventario busca);
    static void DefinirPesquisaEstacoes(TBPesquisaEstacoes pesquisa);
};
