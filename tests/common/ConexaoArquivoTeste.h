#pragma once
// A connection of the program to a database file (the file kind: SQLite) at a
// path, with the connection's other settings left as they are. A file that
// does not exist or cannot be opened throws as Conectar does.

#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Connects banco to the file at arquivo.
inline void ConectarArquivo(TDBanco &banco, const QString &arquivo)
{
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivo;
    banco.Conectar();
}

// A new connection to the file at arquivo.
inline std::unique_ptr<TDBanco> ConexaoArquivo(const QString &arquivo)
{
    auto banco = std::make_unique<TDBanco>();
    ConectarArquivo(*banco, arquivo);
    return banco;
}

// While it lives, the application-wide connection (Banco()) is one to the
// file at arquivo; then an unconnected one again.
class TBancoAplicacaoTeste {
public:
    explicit TBancoAplicacaoTeste(const QString &arquivo) { DefinirBanco(ConexaoArquivo(arquivo)); }
    ~TBancoAplicacaoTeste() { DefinirBanco(std::make_unique<TDBanco>()); }
    TBancoAplicacaoTeste(const TBancoAplicacaoTeste &) = delete;
    TBancoAplicacaoTeste &operator=(const TBancoAplicacaoTeste &) = delete;
};

// A new database of the program's schema, file nome in the folder; its path.
inline QString NovoArquivoEsquema(const QTemporaryDir &pasta, const QString &nome)
{
    const QString arquivo = pasta.filePath(nome);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    return arquivo;
}
