#pragma once
// A new database of the schema in a temporary folder, made the application-wide
// connection for the life of the object (an unconnected one is put back after),
// with helpers to write series rows straight into the tables.

#include "common/BancoNovoTeste.h"
#include "core/Conversoes.h"
#include "data/DBanco.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

class TBancoSeriesTeste : public TBancoNovoTeste {
public:

    // Runs a statement with positional parameters; fails the test on error.
    void Executar(const QString &sql, const QVariantList &parametros = {})
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(sql);
        for (const QVariant &p : parametros)
            q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // First column of the first row; invalid when there is no row.
    QVariant Valor(const QString &sql, const QVariantList &parametros = {})
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(sql);
        for (const QVariant &p : parametros)
            q.addBindValue(p);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

    // "yyyy-MM-dd 00:00:00" of a day.
    static QString Dia(int dia, int mes, int ano)
    {
        return QStringLiteral("%1-%2-%3 00:00:00")
            .arg(ano, 4, 10, QLatin1Char('0'))
            .arg(mes, 2, 10, QLatin1Char('0'))
            .arg(dia, 2, 10, QLatin1Char('0'));
    }

    // A row of a series table with the columns every measurement has.
    void Linha(const QString &tabela, double id, int area, int estacao, int nivel, const QString &data,
               const QString &colunasExtras = {}, const QVariantList &extras = {})
    {
        QString colunas = QStringLiteral("RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                         "EstacaoCodigo, NivelConsistencia, Data");
        QString marcas = QStringLiteral("?, ?, 0, 0, 0, ?, ?, ?");
        QVariantList valores{id, area, estacao, nivel, data};
        if (!colunasExtras.isEmpty()) {
            colunas += QStringLiteral(", ") + colunasExtras;
            for (int i = 0; i < extras.size(); ++i)
                marcas += QStringLiteral(", ?");
            valores += extras;
        }
        Executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas, marcas), valores);
    }
};
