#pragma once
// The explorer's "Relatórios" command: starts the outside report generator,
// "java -jar <program folder>/GeraRelatorios.jar <BancoTipo> <BancoNome>", in
// the program folder, without waiting for it. The arguments go to the process
// as a list (no shell, no quoting by hand), so blanks or quotes in the database
// name stay inside their argument.

#include <QString>
#include <QStringList>

#include <functional>

struct TComandoRelatorio {
    QString Programa;
    QStringList Argumentos;
    QString Pasta;  // working folder
};

TComandoRelatorio MontarComandoRelatorio(const QString &pastaPrograma, int bancoTipo, const QString &bancoNome);

// Starts a detached process; true when it started.
using TIniciarProcesso = std::function<bool(const TComandoRelatorio &comando)>;
// QProcess::startDetached.
bool IniciarProcessoDesanexado(const TComandoRelatorio &comando);
// The starter the command uses (tests replace it; an empty one puts the real back).
void DefinirIniciarProcesso(TIniciarProcesso iniciar);

inline const QString MENSAGEM_FALHA_GERADOR = QStringLiteral("Não foi possível iniciar o gerador de relatórios.");

// Starts the generator with the settings BancoTipo and BancoNome; false when
// it could not be started (its jar missing, no java).
bool IniciarGeradorRelatorios(const QString &pastaPrograma);
