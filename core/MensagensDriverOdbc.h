#pragma once
// The fixed English sentences the server's ODBC driver (psqlODBC) adds to its
// failures, said in Portuguese: after the server's own text ("ERROR: ...;\n
// Error while preparing parameters") the sentence goes, the server's text
// being the cause and the caller's "Falha ao ..." what failed; alone, it is
// said in Portuguese. Each is said once.

#include <QString>

#include <vector>

struct TFraseDriverOdbc {
    const char *Ingles;
    const char *Portugues;
};

// Every sentence, longest first (one may hold another).
const std::vector<TFraseDriverOdbc> &FrasesDriverOdbc();

// The text with each of the driver's sentences gone after the server's text
// (the driver joins them with ";") or said in Portuguese.
void TraduzirFrasesDriverOdbc(QString &texto);
