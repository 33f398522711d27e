#pragma once
// Numbers of the data dictionary's items (METADADOS, see core/MetaDados.h)
// that the code reads by number, named after the item.

// Every record table.
inline constexpr int DADO_REGISTRO_ID = 10010;
inline constexpr int DADO_AREA = 10020;  // "Pasta": the storage area (AREA_*), field Importado
inline constexpr int DADO_TEMPORARIO = 10030;
inline constexpr int DADO_REMOVIDO = 10040;
inline constexpr int DADO_REPETIDO = 10050;  // field ImportadoRepetido

// Every measurement record table.
inline constexpr int DADO_ESTACAO_CODIGO = 20010;
inline constexpr int DADO_NIVEL_CONSISTENCIA = 20020;

// Station inventory (vwEstacoes).
inline constexpr int DADO_SUBBACIA_CODIGO = 90020;
inline constexpr int DADO_ESTACAO_INVENTARIO = 90180;  // the station's own code

// Descriptive sheets (vwFichaDescritiva).
inline constexpr int DADO_FICHA_ESTACAO = 93010;
inline constexpr int DADO_FICHA_SUBBACIA = 93090;

// Series and measurements.
inline constexpr int DADO_COTAS_DATA = 100010;
inline constexpr int DADO_COTAS_MEDIA_DIARIA = 100030;
inline constexpr int DADO_COTAS_ORIGEM = 100040;
inline constexpr int DADO_VAZOES_MEDIA_DIARIA = 110030;
inline constexpr int DADO_VAZOES_METODO = 110040;
inline constexpr int DADO_CHUVAS_ORIGEM = 120020;
inline constexpr int DADO_CLIMA_PARAMETRO = 130030;
inline constexpr int DADO_QUALAGUA_DATA = 140010;
inline constexpr int DADO_CURVA_COTA_MAXIMA = 170030;
inline constexpr int DADO_CURVA_COTA_MINIMA = 170040;
inline constexpr int DADO_PERFIL_DATA = 180010;
inline constexpr int DADO_GRANULOMETRIA_DATA = 230010;
