#pragma once
// The test files read as they are (the project's own Access files among
// them), kept in tests/fixtures/ of the repository (TARVO_FIXTURES_DIR).

#include "common/CaminhosTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// The path of a fixture, e.g. ArquivoFixture("mdb/Postos_Jet3.mdb"). The
// tests that call it check that it exists and fail with this path when it
// does not.
inline QString ArquivoFixture(const QString &relativo)
{
    return QDir(CaminhoTeste(QStringLiteral(TARVO_FIXTURES_DIR))).filePath(relativo);
}

// The message of a missing fixture.
inline QString FaltaFixture(const QString &caminho)
{
    return QStringLiteral("fixture ausente: %1 (pasta tests/fixtures do repositório)").arg(caminho);
}
