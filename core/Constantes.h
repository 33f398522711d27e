#pragma once
// Named values shared by every layer: the null sentinels, record kinds, storage
// areas, value statuses, consistency levels and user levels.

#include <climits>
#include <cstdint>

// ---- Null values -----------------------------------------------------------
// A missing integer, real, date, time or coordinate is stored in memory as
// these sentinels; a missing text is the empty string.
inline constexpr int NULO_INT = INT_MIN;                 // -2147483648
inline constexpr double NULO_REAL = -2147483648.0;       // bits C1E0000000000000
inline constexpr double NULO_DATA = NULO_REAL;           // dates and times are reals
inline constexpr double NULO_COORDENADA = NULO_REAL;

inline constexpr bool EhNulo(int v) { return v == NULO_INT; }
inline constexpr bool EhNulo(double v) { return v == NULO_REAL; }
inline constexpr bool EhNulo(std::int64_t v) { return v == static_cast<std::int64_t>(NULO_INT); }

// ---- Record kinds ----------------------------------------------------------
// The integer that names every record class (storage factory, folder table,
// window dispatch). Folder-table keywords use the same names.
using TTipoRegistro = int;
inline constexpr TTipoRegistro tregNenhum = 0;
inline constexpr TTipoRegistro tregBacia = 1;
inline constexpr TTipoRegistro tregSubBacia = 2;
inline constexpr TTipoRegistro tregRio = 3;
inline constexpr TTipoRegistro tregEstado = 4;
inline constexpr TTipoRegistro tregMunicipio = 5;
inline constexpr TTipoRegistro tregEntidade = 6;
inline constexpr TTipoRegistro tregEstacao = 7;
inline constexpr TTipoRegistro tregPlanTrab = 8;
inline constexpr TTipoRegistro tregCotas = 9;
inline constexpr TTipoRegistro tregCotasDuplas = 10;
inline constexpr TTipoRegistro tregCotas24 = 11;
inline constexpr TTipoRegistro tregVazoes = 12;
inline constexpr TTipoRegistro tregChuvas = 13;
inline constexpr TTipoRegistro tregChuvas2 = 14;
inline constexpr TTipoRegistro tregChuvas24 = 15;
inline constexpr TTipoRegistro tregClima = 16;
inline constexpr TTipoRegistro tregQualAgua = 17;
inline constexpr TTipoRegistro tregResumoDescarga = 18;
inline constexpr TTipoRegistro tregMedDescADCP = 19;
inline constexpr TTipoRegistro tregMedDescMolinete = 20;
inline constexpr TTipoRegistro tregSedimentos = 21;
inline constexpr TTipoRegistro tregGranulometria = 22;
inline constexpr TTipoRegistro tregCurvaDescarga = 23;
inline constexpr TTipoRegistro tregPerfilTransversal = 24;
inline constexpr TTipoRegistro tregVazoes24 = 25;
inline constexpr TTipoRegistro tregMedicaoDescarga = 26;  // group name, no record class
inline constexpr TTipoRegistro tregNenhum27 = 27;         // no record class, no name
inline constexpr TTipoRegistro tregMetodoObtencao = 28;
inline constexpr TTipoRegistro tregModeloEquipamento = 29;
inline constexpr TTipoRegistro tregObservador = 30;
inline constexpr TTipoRegistro tregTipoMonitoramento = 31;
inline constexpr TTipoRegistro tregTipoFormaTransmissao = 32;
inline constexpr TTipoRegistro tregTipoMarca = 33;
inline constexpr TTipoRegistro tregTipoEquipamento = 34;
inline constexpr TTipoRegistro tregFichaDescritiva = 35;
inline constexpr TTipoRegistro tregFichaMonitoramento = 36;
inline constexpr TTipoRegistro tregFichaEquipamento = 37;
inline constexpr TTipoRegistro tregFichaReferenciaNivel = 38;
inline constexpr TTipoRegistro tregFichaSecaoMedicao = 39;
inline constexpr TTipoRegistro tregUniaoCotas = 101;   // joint listing of all stage series
inline constexpr TTipoRegistro tregUniaoVazoes = 102;  // joint listing of all discharge series
inline constexpr TTipoRegistro tregUniaoChuvas = 103;  // joint listing of all rainfall series

// ---- Storage areas (column Importado) ---------------------------------------
inline constexpr int AREA_PERMANENTE = 0;
inline constexpr int AREA_IMPORTADO = 1;
inline constexpr int AREA_NOVO = 2;
inline constexpr int AREA_TEMPORARIO = 4;

// Column Removido.
inline constexpr int REMOVIDO_NAO = 0;
inline constexpr int REMOVIDO_SIM = 1;

// Column ImportadoRepetido: class of an imported record against the permanent area.
inline constexpr int REPETIDO_NENHUM = 0;     // no permanent copy
inline constexpr int REPETIDO_IDENTICO = 1;   // identical copy
inline constexpr int REPETIDO_DIFERENTE = 2;  // different copy

// ---- Value statuses of series ------------------------------------------------
inline constexpr int STATUS_BRANCO = 0;
inline constexpr int STATUS_REAL = 1;
inline constexpr int STATUS_ESTIMADO = 2;
inline constexpr int STATUS_DUVIDOSO = 3;
inline constexpr int STATUS_REGUA_SECA = 4;       // dry gauge; accumulated for rainfall
inline constexpr int STATUS_ACUMULADO = 4;
inline constexpr int STATUS_REGUA_SUBMERSA = 5;   // covered gauge
inline constexpr int STATUS_RIO_SECO = 6;
inline constexpr int STATUS_RIO_CORTADO = 7;

// ---- How daily discharges were obtained (data item 110040) --------------------
inline constexpr int METODO_VAZOES_CURVA = 1;           // "Curva de descarga"
inline constexpr int METODO_VAZOES_TRANSFERENCIA = 2;   // "Transferência de vazões"
inline constexpr int METODO_VAZOES_SOMA = 3;            // "Soma de vazões"

// ---- Consistency levels --------------------------------------------------------
inline constexpr int NIVEL_BRUTO = 1;
inline constexpr int NIVEL_CONSISTIDO = 2;

// ---- User levels ---------------------------------------------------------------
inline constexpr int NIVEL_USUARIO_NENHUM = 0;
inline constexpr int NIVEL_USUARIO_LEITOR = 1;
inline constexpr int NIVEL_USUARIO_TECNICO = 2;
inline constexpr int NIVEL_USUARIO_ADMINISTRADOR = 3;
