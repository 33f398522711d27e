#pragma once
// Embedded tables, temporary files and folders, and the program's version.
//
// Embedded files live under resources/embutidos/ and are read as ":/<name>"
// (see core/Recursos.h). A resource is named either by its path (":/x.tsv"),
// by its file name ("metadados.tsv") or by its name without extension in any
// letter case ("METADADOS").

#include "core/Excecoes.h"
#include "core/Vetores.h"

#include <QByteArray>
#include <QString>

// A resource that is not embedded.
class EErroRecurso : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// A file that cannot be created, renamed or written.
class EErroEntradaSaida : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// ---- Embedded resources ------------------------------------------------------------

// The path (":/...") of an embedded resource; empty when there is none.
QString CaminhoRecurso(const QString &nome);
// The bytes of an embedded resource; raises EErroRecurso
// ("Recurso <nome> não encontrado.") when it is missing.
QByteArray LerRecurso(const QString &nome);

// An embedded tab-separated table: one row per line whose first field is "D"
// (any case), holding the other fields, each trimmed. Heading ("C"), title
// ("T") and commented ("#D") lines and blank lines give no row. Empty fields
// inside a line stay; empty fields at the end of a line are lost.
// Raises EErroRecurso when the resource is missing.
TMatrizStr LerTabelaRecurso(const QString &nome);
// The same reading of bytes already in memory (UTF-8, or Windows-1252 when
// the bytes are not valid UTF-8).
TMatrizStr LerTabelaTexto(const QByteArray &conteudo);

// ---- Temporary files and folders ---------------------------------------------------

// The system's temporary folder, with a trailing separator.
QString ObterPastaTemporaria();
// A new, empty file with a unique name in the temporary folder: the folder, up
// to three characters of the prefix, a hexadecimal number and ".tmp". Only the
// owner can read it. Raises EErroEntradaSaida when it cannot be created.
QString ObterArquivoTemporario(const QString &prefixo);
// ObterArquivoTemporario, then the file renamed to its whole name followed by
// the extension ("~imA1B2C3D4.tmp" + ".jpg" -> "~imA1B2C3D4.tmp.jpg").
// Raises EErroEntradaSaida when the renaming fails (the first file is removed).
// An empty extension leaves the file as ObterArquivoTemporario made it.
QString CriarArquivoTemporario(const QString &prefixo, const QString &extensao);
// A new, empty folder with a unique name in the temporary folder (the caller
// removes it). Raises EErroEntradaSaida when it cannot be created.
QString CriarPastaTemporaria(const QString &prefixo);

// ---- Version --------------------------------------------------------------------

// The program's version, "1.4.0" (product version "1.4").
QString VersaoPrograma();
// One value of a file's version information. The program's own file answers
// "ProductVersion" (the program version), "FileVersion" (the version with a
// fourth part, "1.4.0.0"), "ProductName", "FileDescription", "InternalName"
// and "CompanyName" (keys in any case); any other key or file gives an empty
// text. Never raises.
QString ObterInfoVersao(const QString &arquivo, const QString &chave);

// ---- Others -----------------------------------------------------------------------

bool InteiroNaLista(int valor, const TVetorInt &lista);
