#pragma once
// A new database of the program's schema, a file in a temporary folder, made
// the application-wide connection for the life of the object; an unconnected
// one is put back after.

#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TBancoNovoTeste {
public:
    explicit TBancoNovoTeste(const QString &nome = QStringLiteral("series.db"))
    {
        EXPECT_TRUE(m_pasta.isValid());
        m_arquivo = NovoArquivoEsquema(m_pasta, nome);
        DefinirBanco(ConexaoArquivo(m_arquivo));
    }
    ~TBancoNovoTeste() { DefinirBanco(std::make_unique<TDBanco>()); }
    TBancoNovoTeste(const TBancoNovoTeste &) = delete;
    TBancoNovoTeste &operator=(const TBancoNovoTeste &) = delete;

    const QString &Arquivo() const { return m_arquivo; }

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
};
