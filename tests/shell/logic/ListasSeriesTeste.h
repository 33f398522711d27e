#pragma once
// A test database with the whole schema, on SQLite or on the PostgreSQL test
// server, and the rows a series folder's search view joins: stations by code
// and the stations' rivers.

#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

class TListasSeriesTeste : public ::testing::TestWithParam<TServidorTeste> {
public:
    static constexpr int CODIGO_A = 10000000;
    static constexpr int CODIGO_B = 20000000;

    void SetUp() override { t = CriarBancoCompleto(GetParam(), motivo); }

    void Executar(const QString &sql, const QVariantList &valores = {})
    {
        TDConsulta(t->Banco()).Executar(sql, valores);
    }

    void Estacao(double id, int codigo, int area, int rio = 1)
    {
        Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                " Codigo, Nome, RioCodigo, EstadoCodigo, SubBaciaCodigo) VALUES (?, ?, 0, 0, 0, ?, ?, ?,"
                                " 1, 7)"),
                 {id, area, codigo, QStringLiteral("E%1").arg(codigo), rio});
    }

    void Rio(double id, int codigo, int area)
    {
        Executar(QStringLiteral("INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo,"
                                " Nome) VALUES (?, ?, 0, 0, 0, ?, ?)"),
                 {id, area, codigo, QStringLiteral("Rio %1").arg(codigo)});
    }

    std::unique_ptr<TBancoTeste> t;
    QString motivo;
};
