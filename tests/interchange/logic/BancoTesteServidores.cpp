// The test databases of the data layer (SQLite and the PostgreSQL test
// server), built into this program so that the statements of the inventory
// run on both.
#include "data/BancoTeste.cpp"
