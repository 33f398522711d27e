/*
 * Fixes the integer codes that tell stored items apart, grouped by number: 94xxx for monitoring,
 * 95xxx for level and section, 96010 for the image type.
 */
#pragma once
// Data items of the descriptive sheet's stored sub-rows that its category
// report turns from codes into names and coordinates.

inline constexpr int DADO_FICHA_MONITORAMENTO_LATITUDE = 94000;
inline constexpr int DADO_FICHA_MONITORAMENTO_LONGITUDE = 94010;
inline constexpr int DADO_FICHA_MONITORAMENTO_METODO_ALTIMETRICO = 94030;
inline constexpr int DADO_FICHA_MONITORAMENTO_METODO_PLANIMETRICO = 94040;
inline constexpr int DADO_FICHA_NIVEL_ESTABILIDADE = 95030;
inline constexpr int DADO_FICHA_NIVEL_METODO_ALTIMETRICO = 95050;
// The section codes have gaps: 95340 and 95370 lie between them without a constant here, so a
// range test would match more than these names.
inline constexpr int DADO_FICHA_SECAO_LOCALIZACAO = 95320;
inline constexpr int DADO_FICHA_SECAO_TRAVESSIA = 95330;
inline constexpr int DADO_FICHA_SECAO_NATUREZA_LEITO = 95350;
inline constexpr int DADO_FICHA_SECAO_PROCESSO_MEDICAO = 95360;
inline constexpr int DADO_FICHA_SECAO_REGIME = 95380;
inline constexpr int DADO_FICHA_SECAO_CONFORMACAO = 95390;
inline constexpr int DADO_FICHA_SECAO_FUNDO = 95400;
// Right and left carry the same three items in the same order, 30 apart: 95420 + 30 = 95450.
inline constexpr int DADO_FICHA_SECAO_DIREITA_NATUREZA = 95410;
inline constexpr int DADO_FICHA_SECAO_DIREITA_VEGETACAO = 95420;
inline constexpr int DADO_FICHA_SECAO_DIREITA_INCLINACAO = 95430;
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_NATUREZA = 95440;
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_VEGETACAO = 95450;
inline constexpr int DADO_FICHA_SECAO_ESQUERDA_INCLINACAO = 95460;
inline constexpr int DADO_FICHA_IMAGEM_TIPO = 96010;
