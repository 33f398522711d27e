#pragma once
// The database a benchmark works on: a file of the program's schema made
// the application's connection (Banco()), connected as the program connects
// to one.
#include "data/DBanco.h"

#include <QString>

#include <memory>

namespace bench {

inline void DefinirBancoArquivo(const QString &arquivo)
{
    auto banco = std::make_unique<TDBanco>();
    banco->TipoBanco = tbdArquivoAccess;
    banco->FonteDados = arquivo;
    banco->Conectar();
    DefinirBanco(std::move(banco));
}

} // namespace bench
