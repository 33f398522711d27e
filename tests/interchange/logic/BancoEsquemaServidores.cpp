// The data layer's test databases with the whole schema, built into this program.
#include "data/BancoEsquemaTeste.cpp"
