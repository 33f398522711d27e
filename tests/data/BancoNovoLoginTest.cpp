// A database made by the new-database routine opens through the connection
// class, passes the version check and accepts its administrator's login.
#include "common/ConexaoArquivoTeste.h"
#include "core/Constantes.h"
#include "data/DBanco.h"
#include "data/DUsuario.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BancoNovoLogin, AbreAceitaAVersaoEOLoginDoAdministrador)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("Tarvo.db"));
    CriarBancoNovo(arquivo, QStringLiteral("gestor"), QStringLiteral("Senha-Longa-1"));

    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    ASSERT_TRUE(banco.Conectado());
    EXPECT_TRUE(VersaoAceita(LerVersaoBanco(banco.Conexao())));

    std::unique_ptr<TDUsuario> usuarios = banco.CriarArmazenadorUsuario();
    ASSERT_TRUE(usuarios);
    EXPECT_FALSE(usuarios->Autenticar(QStringLiteral("gestor"), QStringLiteral("senha-longa-1")));
    std::unique_ptr<TBUsuario> admin = usuarios->Autenticar(QStringLiteral(" gestor "), QStringLiteral("Senha-Longa-1"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(admin->UsuarioID, 1.0);

    // The first account created after it gets identifier 2.
    TBUsuario novo;
    novo.TipoUsuario = NIVEL_USUARIO_LEITOR;
    novo.Conta = QStringLiteral("leitor");
    EXPECT_EQ(usuarios->Salvar(novo, QStringLiteral("outra senha")), 2.0);
    banco.Desconectar();
}
