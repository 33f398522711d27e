#pragma once
// Helpers of the explorer command tests: the process-wide settings, user and
// database put back after each test, and new database files in a temporary
// folder.

#include "common/ConexaoArquivoTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TEstadoGuardado {
public:
    TEstadoGuardado() : m_separador(SeparadorCampos)
    {
        m_config.Assign(Config());
        m_config.SepCampos = Config().SepCampos;
    }
    ~TEstadoGuardado()
    {
        Config().Assign(m_config);
        Config().SepCampos = m_config.SepCampos;
        SeparadorCampos = m_separador;
        DefinirBanco(std::make_unique<TDBanco>());
        DefinirVerificadorAcesso(nullptr);
    }

private:
    TUConfig m_config;
    QString m_separador;
    TUsuarioGuardado m_usuario;
};

// A new database file of the current schema with its administrator.
inline QString NovoBancoTeste(const QTemporaryDir &pasta, const QString &nome = QStringLiteral("t.db"),
                              const QString &conta = QStringLiteral("admin"),
                              const QString &senha = QStringLiteral("segredo-adm"))
{
    const QString arquivo = pasta.filePath(nome);
    CriarBancoNovo(arquivo, conta, senha);
    return arquivo;
}
