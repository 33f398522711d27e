// The test databases of the data layer's tests (an SQLite file or a private
// schema on the PostgreSQL test server), built into this program so that the
// recomputations run on both.
#include "data/BancoTeste.cpp"
