#pragma once
// The program's database open as the program keeps it: a file of its schema,
// Tarvo.db in a folder of the test's own, open through the program's own
// driver, what it saves saved by user 1, "admin".

#include "common/ConexaoArquivoTeste.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TBancoAbertoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        arquivo = NovoArquivoEsquema(pasta, QStringLiteral("Tarvo.db"));
        principal = ConexaoArquivo(arquivo);
        DefinirUsuarioResponsavel(1, QStringLiteral("admin"));
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<TDBanco> principal;
};

// A permanent basin of that code and name, saved through banco.
inline void SalvarBacia(TDBanco &banco, int codigo, const QString &nome)
{
    auto arm = banco.CriarArmazenador(tregBacia);
    TBBacia b;
    b.Importado = AREA_PERMANENTE;
    b.Codigo = codigo;
    b.Nome = nome;
    arm->Salvar(b);
}
