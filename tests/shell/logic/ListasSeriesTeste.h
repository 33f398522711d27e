#pragma once
// A test database with the whole schema, on SQLite or on the PostgreSQL test
// server, and the rows a series folder's search view joins: stations by code
// and the stations' rivers.

#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include <QSqlError>
#include <QSqlQuery>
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

    // A statement of the list's code run as it stands, its values bound,
    // ready to be read forward.
    QSqlQuery Consultar(const TSqlParametros &sql)
    {
        QSqlQuery q(t->Banco().Conexao());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(sql.Texto)) << q.lastError().text().toStdString();
        for (int i = 0; i < sql.Parametros.size(); ++i)
            q.bindValue(i, sql.Parametros.at(i));
        EXPECT_TRUE(q.exec()) << sql.Texto.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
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
