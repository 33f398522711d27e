#pragma once
// The station header of the measurement editors without widgets: completing
// a typed code, the check of the station's kind, the look-ups that fill the
// header, reading the two key fields, and the first blocks of the text copy.

#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>

class TBMedicao;

// Codes above it are stream gauges; below it, rain gauges. It passes both checks.
inline constexpr int CODIGO_ESTACAO_LIMITE = 9999999;

// Kind of station an editor works on (what its code check expects).
enum class TTipoEstacaoEditor { Qualquer, Pluviometrica, Fluviometrica };

// The message for a code of the wrong kind, empty when it passes (a null
// code always passes).
QString MensagemTipoEstacao(TTipoEstacaoEditor tipo, int codigo);

// The header's fields, as the window shows them.
struct TCabecalhoEstacao {
    QString codigo;  // the code in the format of item 20010; empty for a null code
    QString nome, areaDrenagem, rio, municipio, uf, responsavel, operadora;
};
// The header of a station code, looked up in the permanent area. Every
// field that is not found is empty; a null code gives an empty header.
TCabecalhoEstacao BuscarCabecalhoEstacao(int codigo);

// What leaving the code field gives: the completed text, the code (null when
// the text is not a whole number) and the message of the kind check.
struct TSaidaCodigoEstacao {
    QString texto;
    int codigo;
    QString mensagem;
};
TSaidaCodigoEstacao SairCodigoEstacao(const QString &texto, TTipoEstacaoEditor tipo);

// Validates the code (item 20010) and the level (item 20020, its value as
// text, empty for none), then stores both. Raises the item's invalid-data
// exception, storing nothing, when either fails.
void LerCamposMedicao(TBMedicao &registro, const QString &codigoTexto, int nivel);
// Validates the code (item 20010) and the level (item 20020, its value as
// text) of a record's key, raising the item's invalid-data exception.
void ChecarChaveMedicao(const QString &codigoTexto, int nivel);

// The station block and the start of the identification block: "Estação",
// its underline, the eight fields, an empty line, "Identificação", its
// underline and the level (the last line, without a line end).
void TextoMedicao(TTextoCopia &texto, const QList<TCampoTexto> &estacao, const TCampoTexto &nivel);
