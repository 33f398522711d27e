#pragma once
// The length limits of the schema's text columns, checked before a database
// refuses a text with a message of its own: a text longer than its column
// holds is refused with the data dictionary's message for the item that
// edits it ("O tamanho de Apelido não pode exceder a 100 caracteres."),
// counting characters as the databases do. The item's limit applies when it
// is the smaller: the dictionary and the schema do not always agree (a
// dictionary item may set no limit, or a larger one, on a column that holds
// fewer characters).

#include <QString>

// The most characters a text column of the schema holds; 0 for a long text.
// Raises ERangeError for a table or column the schema lacks, or a column that
// is not a text.
int TamanhoColuna(const QString &tabela, const QString &coluna);

// The most characters a text of the item may have in that column: the
// smaller of the item's limit and the column's; 0 when neither sets one.
int TamanhoTexto(int dadoID, const QString &tabela, const QString &coluna);

// Empty when the text fits both the item's limit and its column's; otherwise
// the dictionary's message for the item with the smaller limit.
QString MensagemTamanhoColuna(int dadoID, const QString &tabela, const QString &coluna, const QString &texto);
// The same check; raises EBDadoInvalido with the message.
void ChecarTamanhoColuna(int dadoID, const QString &tabela, const QString &coluna, const QString &texto);

// The check of every row a write binds, whoever writes it (an editor, an
// import, a tool): the dictionary's message, naming the item that edits the
// column (the column's name when none does), when the text is longer than
// the column `coluna` of `tabela` holds; empty when the text fits or the
// schema has no such text column (a table of an intermediate file). The
// item's own limit, where smaller, is the editors' to check: a stored text
// may be longer than a typed one (a password's hash). Each column's limit is
// looked up once.
QString MensagemTamanhoGravacao(const QString &tabela, const QString &coluna, const QString &texto);
// The limit MensagemTamanhoGravacao checks: the most characters the column
// `coluna` of `tabela` holds; 0 for a long text or no such text column.
int LimiteGravacaoColuna(const QString &tabela, const QString &coluna);

// The check of one text before a write binds it: ValidarTexto's refusal
// (EDTextoInvalido naming the column), then a text longer than the column
// `coluna` of `tabela` holds refused with the data dictionary's message
// (MensagemTamanhoGravacao) as EDValorInvalido. What the column map does
// for each text of a record, for a writer that binds its texts one by one.
void RecusarTextoDaColuna(const QString &tabela, const QString &coluna, const QString &texto);
