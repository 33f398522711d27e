#pragma once
// The program's version: product version and file (build) version, and the
// text the splash and about windows show.

#include <QString>

inline const QString TITULO_APLICACAO = QStringLiteral("Tarvo 1.4");
inline const QString VERSAO_PRODUTO = QStringLiteral("1.4");
inline const QString VERSAO_ARQUIVO = QStringLiteral("1.4.0.0");

// "Versão <produto> (Compilação <arquivo>)".
QString TextoVersao(const QString &produto, const QString &arquivo);
QString TextoVersao();
