// The test databases of the data layer (SQLite and the PostgreSQL test
// server), built into this program so that an editor can run on the server.
#include "data/BancoTeste.cpp"
