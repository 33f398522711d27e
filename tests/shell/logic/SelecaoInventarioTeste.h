#pragma once
// Helpers of the inventory chooser tests: the application-wide connection on a
// new database with basins in several areas.

#include "core/Constantes.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// Each test file has its own copy.
namespace {

class BancoBacias {
public:
    BancoBacias()
    {
        const QString arquivo = pasta.filePath(QStringLiteral("b.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo"));
        auto b = std::make_unique<TDBanco>();
        b->FonteDados = arquivo;
        b->TipoBanco = tbdArquivoAccess;
        b->Conectar();
        DefinirBanco(std::move(b));
        // code, name, area, temporary, removed
        const struct {
            int codigo;
            const char *nome;
            int area, temporario, removido;
        } linhas[] = {{3, "Atlântico Leste", AREA_PERMANENTE, 0, 0}, {1, "Amazonas", AREA_PERMANENTE, 0, 0},
                      {5, "Temporária", AREA_PERMANENTE, 1, 0},     {6, "Na lixeira", AREA_PERMANENTE, 0, 1},
                      {7, "Nova", AREA_NOVO, 0, 0}};
        double id = 500;
        for (const auto &l : linhas) {
            QSqlQuery q(Banco()->Conexao());
            q.prepare(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, "
                                     "ImportadoRepetido, Codigo, Nome) VALUES (?, ?, ?, ?, 0, ?, ?)"));
            for (const QVariant &v : {QVariant(id++), QVariant(l.area), QVariant(l.temporario), QVariant(l.removido),
                                      QVariant(l.codigo), QVariant(QString::fromUtf8(l.nome))})
                q.addBindValue(v);
            EXPECT_TRUE(q.exec());
        }
    }
    ~BancoBacias() { DefinirBanco(std::make_unique<TDBanco>()); }
    QTemporaryDir pasta;
};

}  // namespace
