/*
 * Runs a SELECT through Qt SQL and hands its rows over in blocks, with the connection's health
 * checked on the way. The constructor of the reader opens a query, runs it and notes the column
 * names; Ler then steps the same query forward until it ends. Every failure here ends in
 * FalharComando, which tells the connection first and then picks the exception, so callers tell a
 * lost connection from a bad statement by type.
 */
#include "data/DLeituraLinhas.h"

#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

TDLeituraLinhas::~TDLeituraLinhas() = default;

void FalharComando(TDBanco &banco, const QString &oQueFalhou, const QSqlError &erro)
{
    // This comes first so that a stop asked for during the wait raises before the statement's own
    // failure is sorted.
    banco.DepoisDaEspera();
    if (banco.FalhaComando(erro))
        throw EDConexaoPerdida();
    if (banco.EsperaEsgotada(erro))
        throw EDEsperaEsgotada();
    if (banco.Driver() && banco.Driver()->PermissaoNegada(erro))
        throw EDPermissaoNegada();
    throw FalhaDoDriver(oQueFalhou, erro.text());
}

QSqlQuery ConsultaQtSql(TDBanco &banco)
{
    if (banco.ConexaoPerdida())
        throw EDConexaoPerdida();
    QSqlDatabase db = banco.Conexao();
    if (!db.isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    QSqlQuery q(db);
    // Rows are only stepped forward, so the driver need not keep those already read.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return q;
}

bool ExecutarQtSql(TDBanco &banco, QSqlQuery &q, const QString &sql, const QVariantList &parametros)
{
    bool executou;
    if (parametros.isEmpty()) {
        // Without values the text goes straight to the driver, with no prepare step.
        executou = q.exec(sql);
    } else {
        if (!q.prepare(sql))
            FalharComando(banco, QStringLiteral("Falha ao preparar o comando no banco de dados"), q.lastError());
        for (qsizetype i = 0; i < parametros.size(); ++i)
            q.bindValue(int(i), parametros.at(i));
        executou = q.exec();
    }
    // A wait for another program's lock on an SQLite file ends here (a stop
    // asked for during it raises EParadaPedida).
    banco.DepoisDaEspera();
    return executou;
}

namespace {

class TLeituraQtSql final : public TDLeituraLinhas {
public:
    TLeituraQtSql(TDBanco &banco, const TSqlParametros &sql) : m_banco(banco), m_q(ConsultaQtSql(banco))
    {
        if (!ExecutarQtSql(banco, m_q, sql.Texto, sql.Parametros))
            FalharComando(m_banco, QStringLiteral("Falha ao consultar o banco de dados"), m_q.lastError());
        const QSqlRecord registro = m_q.record();
        for (int i = 0; i < registro.count(); ++i)
            m_colunas << registro.fieldName(i);
    }

    int Ler(QList<QVariantList> &linhas, int maximo) override
    {
        const qsizetype n = m_colunas.size();
        int lidas = 0;
        while (lidas < maximo && !m_fim) {
            if (!m_q.next()) {
                // Set before the error test, so a later Ler returns 0 instead of stepping a query
                // that has ended or failed.
                m_fim = true;
                if (m_q.lastError().isValid())
                    FalharComando(m_banco, QStringLiteral("Falha ao ler o resultado da consulta ao banco de dados"),
                                  m_q.lastError());
                // Releases the query's resources now, while the reader object may live on.
                m_q.finish();
                break;
            }
            QVariantList linha;
            linha.reserve(n);
            for (int i = 0; i < n; ++i)
                linha << m_q.value(i);
            linhas.append(std::move(linha));
            ++lidas;
        }
        return lidas;
    }

private:
    TDBanco &m_banco;
    QSqlQuery m_q;
    bool m_fim = false;
};

} // namespace

std::unique_ptr<TDLeituraLinhas> LeituraQtSql(TDBanco &banco, const TSqlParametros &sql)
{
    return std::make_unique<TLeituraQtSql>(banco, sql);
}
