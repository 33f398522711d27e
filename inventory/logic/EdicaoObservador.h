#pragma once
// The observer editor without its widgets: the boxes as texts (TTelaObservador),
// showing an observer, the state and municipality names, the CPF check, the
// checks against the data items in the editor's order, the reading-date rule,
// the own-reader rule, the key filter of the distance and altitude boxes, the
// text copy and Open by CPF. A CPF is an 11-digit number: it goes through a
// 64-bit integer or a real, never a 32-bit one.

#include "core/Constantes.h"

#include <QString>

#include <memory>

class TBObservador;
class TBRegistro;

inline const QString MENSAGEM_CPF_INVALIDO = QStringLiteral("Informe um CPF válido.");
inline const QString MENSAGEM_FIM_LEITURA =
    QStringLiteral("Informe a data de (Fim Leitura) maior que a de (Inicio Leitura).");
inline const QString MASCARA_VAZIA_DATA_OBSERVADOR = QStringLiteral("  /  /    ");
inline const QString MASCARA_VAZIA_LATITUDE_OBSERVADOR = QStringLiteral("   :  :  ");
inline const QString MASCARA_VAZIA_LONGITUDE_OBSERVADOR = QStringLiteral("    :  :  ");

// The boxes as the window shows them: masked dates and coordinates as their
// masks show them, the CPF, postal code and telephones as their digits, the
// lists by value (NULO_INT for the blank entry) and shown text.
struct TTelaObservador {
    QString cpf, nome;
    int instrucao = NULO_INT;
    QString instrucaoTexto;
    QString nascimento = MASCARA_VAZIA_DATA_OBSERVADOR;
    QString apelido, leiturista;
    bool proprio = false;
    QString inicio = MASCARA_VAZIA_DATA_OBSERVADOR, fim = MASCARA_VAZIA_DATA_OBSERVADOR;
    QString estado, estadoNome, municipio, municipioNome;
    QString cep, endereco, bairro, distancia;
    QString celular, residencial, comercial;
    QString latitude = MASCARA_VAZIA_LATITUDE_OBSERVADOR, longitude = MASCARA_VAZIA_LONGITUDE_OBSERVADOR;
    QString altitude;
    int planimetrico = NULO_INT, altimetrico = NULO_INT;
    QString planimetricoTexto, altimetricoTexto;
    QString observacoes;
};

// The CPF shown as eleven digits; a CPF of 1 or less shows as missing.
QString TextoCPF(double cpf);
// The observer in the boxes (names empty: see MostrarNomes). A CPF of 1 or
// less is set to null in the record, as the window shows it missing.
TTelaObservador TelaDoObservador(TBObservador &observador);
// The names of the permanent state and municipality of the record's codes;
// a null code or one without a record empties its box.
void MostrarNomes(const TBObservador &observador, TTelaObservador &tela);
// The CPF check, then every item in the editor's order, then the reading
// dates; only when all pass the record is filled. On failure raises
// EBDadoInvalido with the message, `foco` naming the box to focus
// ("meCodigoCPF", "meDataInicio") or left empty, the record unchanged.
void LerTelaObservador(const TTelaObservador &tela, TBObservador &observador, QString &foco);
// A key of the altitude box passes when it is a digit or backspace; any
// other gives the null character (drop it).
QChar FiltrarTeclaDigito(QChar tecla);
// A key of the distance box: the same, and the decimal separator of the
// locale (the distance is a real number).
QChar FiltrarTeclaDistancia(QChar tecla);
// The three-section copy (13, 19 and 45 "="), every line ending with CR LF.
QString TextoObservador(const TTelaObservador &tela, const QString &separador);
// The CPF typed for Open checked against its item (raises with its message)
// and converted to its 11-digit number.
qint64 ChaveAbrirObservador(const QString &texto);
// The finder by CPF in the area, temporary and removed state of the record on show.
std::unique_ptr<TBRegistro> AbrirObservador(const TBRegistro &atual, qint64 cpf);
