#pragma once
// The run of the agency text import window, on its worker: first the
// conversion of the agency file into a fresh intermediate database (the
// converter TImportarArquivoTexto, which the run owns and releases when it
// ends), then the intermediate-database import loop (TImportarThread::
// ImportarBanco) with the converter's recomputations. Stop during the
// conversion ends it at the next line and nothing is imported.
//
// What the window shows beside the memo comes through callables called on the
// worker (the window hands them on to its own thread): the wait window's two
// counters, the grain-size lines the converter could not place, and the cause
// of a setup failure (the intermediate database cannot be made, or the
// conversion fails), which the window shows in a warning box.

#include "data/OpcoesVelocidade.h"
#include "interchange/logic/RelatorImportacao.h"

#include <QString>
#include <QStringList>

#include <functional>

// Names of the intermediate databases (SQLite files).
inline const QString INTERMEDIARIO_PELVORIN = QStringLiteral("pelvorin.db");
inline const QString INTERMEDIARIO_PCD = QStringLiteral("pcd.db");
inline const QString INTERMEDIARIO_FUNCEME = QStringLiteral("Funceme.db");
inline const QString INTERMEDIARIO_DAEE = QStringLiteral("DaeeSP.db");

class TImportacaoTexto {
public:
    QString Texto;          // the agency text file
    QString Intermediario;  // the intermediate database, replaced by each run
    // How fast the conversion and the import go (the window leaves the defaults).
    TOpcoesVelocidade Opcoes;

    // The wait window: shown (true) while converting, hidden (false) after.
    std::function<void(bool)> Conversao;
    // The wait window's counters: lines of the file, lines processed; called at
    // the start, then about every 1/200 of the file, and with the last position.
    std::function<void(int linhas, int processadas)> ProgressoConversao;
    // The grain-size lines that could not be placed (called only when there are some).
    std::function<void(const QStringList &linhas)> ErrosGranulometria;
    // The cause of a setup failure.
    std::function<void(const QString &causa)> Falha;

    void Executar(TRelatorImportacao &relator);
};
