#pragma once
// The discharge-summary and sediment editors without widgets: reading the
// boxes into the record and showing the record, the solid discharge by the
// simplified Colby method as the window shows it, the liquid-discharge boxes
// filled from the day's discharge summary, and both text copies.

#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TBResumoDescarga;
class TBSedimentos;

// ---- Discharge summary -------------------------------------------------------------

struct TCamposResumo {
    QString data, hora;   // LimparMascaraData, LimparMascaraHora
    QString numero, cota, vazao, areaMolhada, largura, velMedia, profundidade, tecnico;
    int medidor = 0;      // NULO_INT for none
};

// Validates every box (items 150010 to 150110), then writes the record.
// Raises the item's invalid-data exception, writing nothing.
void LerCamposResumo(const TCamposResumo &campos, TBResumoDescarga &resumo);
// Each field in its item's format; the discharge by size and the wetted area
// by the short format by size.
TCamposResumo MostrarCamposResumo(const TBResumoDescarga &resumo);

// The record's lines after the inherited blocks: the three identification
// fields, "Dados Medidos" with the seven captions and the meter kind last,
// without a line end.
void TextoResumo(TTextoCopia &texto, const QList<TCampoTexto> &identificacao, const QList<TCampoTexto> &medidos,
                 const TCampoTexto &medidor);

// ---- Sediments -----------------------------------------------------------------------

struct TCamposSedimentos {
    QString data, hora, numero;                    // masks cleaned
    QString dataLiq, horaLiq, numeroLiq;           // masks cleaned
    QString cota, vazao, areaMolhada, largura, velMedia, concentracao, cotaDeMedicao, temperatura,
        concentracaoExtra, condutividade;
    QString observacoes;
};

// The seven Colby figures from the boxes as typed (unreadable text counts as
// missing): "####0.00", the efficiency ratio "####0.000", a missing figure
// empty. A stage of 0 or below, a missing input or any failure of the
// computation gives seven empty texts. Never raises.
std::array<QString, 7> FigurasColby(const TCamposSedimentos &campos);

// Validates every box (items 160010 to 160170), then writes the stored
// fields. Raises the item's invalid-data exception, writing nothing.
void LerCamposSedimentos(const TCamposSedimentos &campos, TBSedimentos &sedimentos);
// Each stored field in its item's format; the discharge by size and the
// wetted area by the short format by size.
TCamposSedimentos MostrarCamposSedimentos(const TBSedimentos &sedimentos);

// The boxes a summary fills, in the order of their marks: liquid time,
// liquid number, stage, discharge, wetted area, width, mean velocity.
enum TMarcaLiquida { mlHora, mlNumero, mlCota, mlVazao, mlAreaMolhada, mlLargura, mlVelMedia, NUM_MARCAS_LIQUIDAS };
// Fills each of the seven boxes that is empty (the liquid time counts as
// empty when it holds no digit) from the summary; true for each box filled.
std::array<bool, NUM_MARCAS_LIQUIDAS> PreencherDoResumo(TCamposSedimentos &campos, const TBResumoDescarga &resumo);

struct TTextoSedimentos {
    QList<TCampoTexto> identificacao;  // date, time, number
    QList<TCampoTexto> liquida;        // liquid date, time, number
    QList<TCampoTexto> medidos;        // the ten measured boxes
    QList<TCampoTexto> colby;          // the seven computed boxes
    QString observacoes;
};
void TextoSedimentos(TTextoCopia &texto, const TTextoSedimentos &t);
