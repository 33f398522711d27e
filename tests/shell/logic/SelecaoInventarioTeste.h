#pragma once
// Helpers of the inventory chooser tests: the application-wide connection on a
// new database with basins in several areas.

#include "ExploradorTeste.h"

#include "core/Constantes.h"
#include "data/DBanco.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

// Each test file has its own copy.
namespace {

class BancoBacias : public BancoComLinhas {
public:
    BancoBacias()
    {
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
};

}  // namespace
