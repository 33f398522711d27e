#pragma once
// A DAEE working copy as the tests build it: an SQLite file in a temporary
// folder with the DAEE tables (`cadastropostos`, `MEDIÇÕESPLUVIOMETRICAS`,
// `MEDIÇÕESFLUVIOMETRICAS`) and a connection of the data layer to it. The day
// columns are declared without a type by default, so each value keeps the
// form a test gives it (a text stays a text, a number a number); with
// `tipoDias` "DOUBLE" they take numbers as the copy of a numeric Access column
// holds them.

#include "data/DBanco.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

class TCopiaDAEETeste {
public:
    explicit TCopiaDAEETeste(const QString &tipoDias = QString())
    {
        EXPECT_TRUE(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("daee.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
            db.setDatabaseName(m_arquivo);
            EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
            // A scratch file: its writes need not wait for the disk.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
            QString plu = QString::fromUtf8("CREATE TABLE \"MEDIÇÕESPLUVIOMETRICAS\" (NroPosto INTEGER, "
                                            "\"AnoMesMedição\" TEXT COLLATE NOCASE");
            for (int d = 1; d <= 31; ++d)
                plu += QStringLiteral(", dia%1 %2").arg(d, 2, 10, QLatin1Char('0')).arg(tipoDias);
            QString flu = QString::fromUtf8("CREATE TABLE \"MEDIÇÕESFLUVIOMETRICAS\" (NroPosto INTEGER, "
                                            "\"AnoMesMedição\" TEXT COLLATE NOCASE");
            for (int d = 1; d <= 31; ++d)
                flu += QString::fromUtf8(", Cota07_%1 %2, Cota18_%1 %2, \"Vazão_%1\" %2").arg(d).arg(tipoDias);
            for (const QString &sql :
                 {QStringLiteral("CREATE TABLE cadastropostos (NroPosto INTEGER, PrefixoDNAEE TEXT COLLATE NOCASE, "
                                 "Nome_Posto TEXT COLLATE NOCASE, LatitudeGraus TEXT COLLATE NOCASE, "
                                 "LongitudeGraus TEXT COLLATE NOCASE)"),
                  plu + QLatin1Char(')'), flu + QLatin1Char(')')}) {
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            }
        }
        m_banco = std::make_unique<TDBanco>();
        m_banco->TipoBanco = tbdArquivoAccess;
        m_banco->FonteDados = m_arquivo;
        m_banco->Conectar();
    }
    ~TCopiaDAEETeste()
    {
        m_banco.reset();
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    TCopiaDAEETeste(const TCopiaDAEETeste &) = delete;
    TCopiaDAEETeste &operator=(const TCopiaDAEETeste &) = delete;

    TDBanco &Banco() { return *m_banco; }
    QString Arquivo() const { return m_arquivo; }

    // A station of `cadastropostos` (an invalid prefix: null).
    void Posto(int nro, const QVariant &prefixo, const QString &nome, const QString &latitude = QStringLiteral("233000"),
               const QString &longitude = QStringLiteral("462000"))
    {
        Inserir(QStringLiteral("INSERT INTO cadastropostos VALUES (?, ?, ?, ?, ?)"),
                {nro, prefixo, nome, latitude, longitude});
    }
    // A rainfall month ("yyyymm"); days not given are null.
    void Chuvas(int nro, const QString &anoMes, const QMap<int, QVariant> &dias = {})
    {
        QVariantList valores{nro, anoMes};
        for (int d = 1; d <= 31; ++d)
            valores << dias.value(d);
        Inserir(QString::fromUtf8("INSERT INTO \"MEDIÇÕESPLUVIOMETRICAS\" VALUES (") + Marcas(33) + QLatin1Char(')'),
                valores);
    }
    // A stream month: the 07:00 and 17:00 readings and the discharge of each day.
    void Cotas(int nro, const QString &anoMes, const QMap<int, QVariant> &cota07 = {},
               const QMap<int, QVariant> &cota18 = {}, const QMap<int, QVariant> &vazao = {})
    {
        QVariantList valores{nro, anoMes};
        for (int d = 1; d <= 31; ++d)
            valores << cota07.value(d) << cota18.value(d) << vazao.value(d);
        Inserir(QString::fromUtf8("INSERT INTO \"MEDIÇÕESFLUVIOMETRICAS\" VALUES (") + Marcas(95) + QLatin1Char(')'),
                valores);
    }

private:
    static QString Marcas(int n)
    {
        QStringList m;
        for (int i = 0; i < n; ++i)
            m << QStringLiteral("?");
        return m.join(QLatin1Char(','));
    }
    void Inserir(const QString &sql, const QVariantList &valores)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    QString m_nome = QStringLiteral("copia-daee-teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<TDBanco> m_banco;
};

// The same value on several days.
inline QMap<int, QVariant> Dias(int primeiro, int ultimo, const QVariant &valor)
{
    QMap<int, QVariant> m;
    for (int d = primeiro; d <= ultimo; ++d)
        m[d] = valor;
    return m;
}
