// The test databases of the data layer's tests (SQLite file or a private schema
// on the PostgreSQL test server), built into this program too.
#include "data/BancoTeste.cpp"
