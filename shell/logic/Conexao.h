#pragma once
// What the connect dialog edits, without the dialog: the four database
// settings mapped to the two groups of fields (an SQLite file, or an ODBC data
// source of kind Access, SQL Server or Oracle), back again, and the check run
// when the dialog is confirmed. Also the list of the ODBC data sources defined
// on the machine.

#include "core/Constantes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The four database settings (BancoTipo, BancoNome, BancoConta, BancoSenha).
struct TValoresConexao {
    int tipo = 0;
    QString nome;
    QString conta;
    QString senha;
};

// The dialog's fields.
struct TCamposConexao {
    bool fonte = false;          // "Fonte ODBC" ticked
    int tipoFonte = NULO_INT;    // kind carried by the chosen item of "Tipo:"; null when none
    QString arquivoNome, arquivoConta, arquivoSenha;
    QString fonteNome, fonteConta, fonteSenha;
};

namespace Conexao {

inline const QString TITULO = QStringLiteral("Conectar Banco de Dados");

// The kinds of the "Tipo:" list with the value each carries: "Access" 2,
// "SQL Server / PostgreSQL" 3 (the kind that serves PostgreSQL), "Oracle" 4.
const QList<QPair<QString, int>> &TiposFonte();

// Fields for the settings: "Fonte ODBC" ticked exactly when the kind is not 1
// (the file); the kind chosen only when an item carries it; name, account and
// password into the group that matches the tick.
TCamposConexao CamposDeValores(const TValoresConexao &valores);
// Settings from the fields: kind 1 for the file, else the chosen kind; name,
// account and password from the group that matches the tick at that moment.
// The name is trimmed of blanks.
TValoresConexao ValoresDeCampos(const TCamposConexao &campos);
// The warning shown on OK, or empty when the fields may be confirmed:
// "\"Nome\" não pode estar vazio." or "\"Tipo\" não pode estar vazio.".
QString Validar(const TCamposConexao &campos);

// Names of the ODBC data sources of the machine (unixODBC, loaded at run
// time); empty when the driver manager is missing or gives none.
QStringList ListarFontesOdbc();
// The team's server data source already defined on the machine (a
// PostgreSQL one: the one named "Tarvo" when there are several, else the
// first); empty when there is none.
QString FonteServidorDaMaquina();

}  // namespace Conexao
