#pragma once
// A DAEE working copy made by a test: an SQLite file with the three tables of
// the DAEE-SP database as the working copy of its Access file has them
// (`cadastropostos`, `MEDIÇÕESPLUVIOMETRICAS`, `MEDIÇÕESFLUVIOMETRICAS`), on a
// connection of its own that the object closes. And the fixture of the DAEE
// window's tests: a current database with four stations and a DAEE file
// whose analysis fills the three lists.

#include "interchange/logic/ExportacaoTeste.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

class TArquivoDAEETeste {
public:
    explicit TArquivoDAEETeste(const QString &caminho) : m_nome(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(caminho);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QString chuvas, cotas;
        for (int d = 1; d <= 31; ++d) {
            chuvas += QStringLiteral(", dia%1 DOUBLE").arg(d, 2, 10, QLatin1Char('0'));
            cotas += QStringLiteral(", Cota07_%1 DOUBLE, Cota18_%1 DOUBLE, \"Vazão_%1\" DOUBLE").arg(d);
        }
        Executar(QStringLiteral("CREATE TABLE cadastropostos (NroPosto INTEGER, PrefixoDNAEE TEXT, Nome_Posto TEXT,"
                                " LatitudeGraus TEXT, LongitudeGraus TEXT)"));
        Executar(QString::fromUtf8("CREATE TABLE \"MEDIÇÕESPLUVIOMETRICAS\" (NroPosto INTEGER, \"AnoMesMedição\" TEXT")
                 + chuvas + QLatin1Char(')'));
        Executar(QString::fromUtf8("CREATE TABLE \"MEDIÇÕESFLUVIOMETRICAS\" (NroPosto INTEGER, \"AnoMesMedição\" TEXT")
                 + cotas + QLatin1Char(')'));
    }
    ~TArquivoDAEETeste()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    TArquivoDAEETeste(const TArquivoDAEETeste &) = delete;
    TArquivoDAEETeste &operator=(const TArquivoDAEETeste &) = delete;

    // A station; a null prefix when `prefixo` is null.
    void Posto(int nro, const QVariant &prefixo, const QString &nome, const QString &latitude,
               const QString &longitude)
    {
        Inserir(QStringLiteral("INSERT INTO cadastropostos VALUES (?, ?, ?, ?, ?)"),
                {nro, prefixo, nome, latitude, longitude});
    }
    // A rainfall month ("yyyymm"): the days' values, a null past the list.
    void Chuvas(int nro, const QString &anoMes, const QList<QVariant> &dias)
    {
        QVariantList valores{nro, anoMes};
        QString marcas = QStringLiteral("?, ?");
        for (int d = 0; d < 31; ++d) {
            valores << (d < dias.size() ? dias[d] : QVariant());
            marcas += QStringLiteral(", ?");
        }
        Inserir(QString::fromUtf8("INSERT INTO \"MEDIÇÕESPLUVIOMETRICAS\" VALUES (") + marcas + QLatin1Char(')'),
                valores);
    }
    // A stage month: each day's 07:00 and 17:00 readings and discharge, a
    // null past each list.
    void Cotas(int nro, const QString &anoMes, const QList<QVariant> &cota07, const QList<QVariant> &cota18,
               const QList<QVariant> &vazao)
    {
        QVariantList valores{nro, anoMes};
        QString marcas = QStringLiteral("?, ?");
        for (int d = 0; d < 31; ++d) {
            for (const QList<QVariant> *serie : {&cota07, &cota18, &vazao})
                valores << (d < serie->size() ? serie->at(d) : QVariant());
            marcas += QStringLiteral(", ?, ?, ?");
        }
        Inserir(QString::fromUtf8("INSERT INTO \"MEDIÇÕESFLUVIOMETRICAS\" VALUES (") + marcas + QLatin1Char(')'),
                valores);
    }

private:
    void Executar(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    void Inserir(const QString &sql, const QVariantList &valores)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QString m_nome;
};

// The current database and the DAEE file of the window's tests (period
// 01/2004 to 12/2004):
// - 02345001 "Posto Vila" (PLU): agrees in everything: "Registro Correto";
// - 2345002 "Sitio Novo" (PLU): the current database says "Sítio Novo":
//   "Pendência de Dados Cadastrais", the current database's name yellow;
// - 61234000 "Ribeirão Açu" (FLU): agrees: "Registro Correto"; 12 months of
//   readings, 10 of them with discharges;
// - 62000000 "Rio Pardo" (FLU): neither entity is DAEE's: "Pendência de
//   Dados Cadastrais", the two acronyms yellow; one month;
// - a station without a prefix and one whose prefix has a letter ("12A-3"):
//   "Pendência de Estação Inexistente".
class BancoDAEE : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        Entidade(10, QStringLiteral("DAEE-SP"));
        Entidade(20, QStringLiteral("ANA"));
        Estacao(2345001, QString::fromUtf8("Posto Vila"), -23.5, -47.25, 10, 10);
        Estacao(2345002, QString::fromUtf8("Sítio Novo"), -23.25, -47.5, 10, 20);
        Estacao(61234000, QString::fromUtf8("Ribeirão Açu"), -22.25, -48.5, 10, 10);
        Estacao(62000000, QString::fromUtf8("Rio Pardo"), -21.0, -48.0, 20, 20);
    }

    // The DAEE file of the scenario at `caminho`.
    void ArquivoDAEE(const QString &caminho)
    {
        TArquivoDAEETeste daee(caminho);
        daee.Posto(1, QStringLiteral("02345001"), QStringLiteral("Posto Vila"), QStringLiteral("233000"),
                   QStringLiteral("471500"));
        daee.Posto(2, QStringLiteral("2345002"), QStringLiteral("Sitio Novo"), QStringLiteral("231500"),
                   QStringLiteral("473000"));
        daee.Posto(3, QStringLiteral("61234000"), QString::fromUtf8("Ribeirão Açu"), QStringLiteral("221500"),
                   QStringLiteral("483000"));
        daee.Posto(4, QStringLiteral("62000000"), QStringLiteral("Rio Pardo"), QStringLiteral("210000"),
                   QStringLiteral("480000"));
        daee.Posto(5, QVariant(), QStringLiteral("Posto Sem Prefixo"), QStringLiteral("220000"),
                   QStringLiteral("470000"));
        daee.Posto(6, QStringLiteral("12A-3"), QStringLiteral("Posto Letra"), QStringLiteral("220500"),
                   QStringLiteral("470500"));
        for (int mes = 1; mes <= 3; ++mes)
            daee.Chuvas(1, QStringLiteral("2004%1").arg(mes, 2, 10, QLatin1Char('0')), {12.5, 0.0, 3.0});
        for (int mes = 1; mes <= 2; ++mes)
            daee.Chuvas(2, QStringLiteral("2004%1").arg(mes, 2, 10, QLatin1Char('0')), {1.5, 2.5});
        // A month outside the period.
        daee.Chuvas(2, QStringLiteral("200301"), {9.0});
        daee.Chuvas(5, QStringLiteral("200401"), {1.0});
        daee.Chuvas(6, QStringLiteral("200401"), {1.0});
        for (int mes = 1; mes <= 12; ++mes)
            daee.Cotas(3, QStringLiteral("2004%1").arg(mes, 2, 10, QLatin1Char('0')), {150, 160}, {152, 170},
                       mes <= 10 ? QList<QVariant>{12.5, 13.0} : QList<QVariant>{});
        daee.Cotas(4, QStringLiteral("200405"), {80}, {82}, {3.0});
    }

    // Rows of the table that the station has in the Importados area, raw.
    int Importadas(const QString &tabela, int estacao)
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                  + QStringLiteral(" WHERE EstacaoCodigo = ? AND Importado = 1 AND Temporario = 0 AND Removido = 0"
                                   " AND NivelConsistencia = ?"));
        q.addBindValue(estacao);
        q.addBindValue(NIVEL_BRUTO);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << tabela.toStdString() << ": " << q.lastError().text().toStdString();
            return -1;
        }
        return q.value(0).toInt();
    }

private:
    void Entidade(int codigo, const QString &sigla)
    {
        TBEntidade e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Sigla = sigla;
        e.Nome = sigla;
        Gravar(e);
    }
    void Estacao(int codigo, const QString &nome, double latitude, double longitude, int responsavel, int operadora)
    {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = nome;
        e.Latitude = latitude;
        e.Longitude = longitude;
        e.ResponsavelCodigo = responsavel;
        e.OperadoraCodigo = operadora;
        Gravar(e);
    }
};
