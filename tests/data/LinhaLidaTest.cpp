// A SELECT read a row at a time (LerLinhaALinha): the rows and values it hands
// over are TDConsulta's, on an SQLite file whether its statements run on the
// file's handle or through QtSql, and on the server; a text comes as a view
// of the row where the file's handle gives it; a statement that fails, or
// whose marks are not as many as its values, raises in TDConsulta's words.

#include "BancoTeste.h"

#include "data/DConsulta.h"
#include "data/DLinhaLida.h"
#include "data/ExcecoesDados.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

enum class TCaminhoLeitura { SQLiteNativo, SQLiteQtSql, PostgreSQL };

std::string NomeCaminho(const ::testing::TestParamInfo<TCaminhoLeitura> &info)
{
    switch (info.param) {
    case TCaminhoLeitura::SQLiteNativo: return "SQLiteNativo";
    case TCaminhoLeitura::SQLiteQtSql: return "SQLiteQtSql";
    case TCaminhoLeitura::PostgreSQL: return "PostgreSQL";
    }
    return "?";
}

class LinhaLida : public ::testing::TestWithParam<TCaminhoLeitura> {
protected:
    void SetUp() override
    {
        const TServidorTeste servidor =
            GetParam() == TCaminhoLeitura::PostgreSQL ? TServidorTeste::PostgreSQL : TServidorTeste::SQLite;
        t = TBancoTeste::Criar(servidor,
                               {QStringLiteral("CREATE TABLE Linhas (Id INTEGER, Nome VARCHAR(40), Valor DOUBLE, "
                                               "Dado BLOB)")},
                               motivo);
        if (!t)
            return;
        t->Banco().DefinirExecucaoNativa(GetParam() != TCaminhoLeitura::SQLiteQtSql);
        t->Executar(QStringLiteral("INSERT INTO Linhas VALUES (1, 'ação', 2.5, NULL)"));
        t->Executar(QStringLiteral("INSERT INTO Linhas VALUES (2, NULL, -1, NULL)"));
        t->Executar(QStringLiteral("INSERT INTO Linhas VALUES (3, '', 1e300, NULL)"));
        t->Executar(QStringLiteral("INSERT INTO Linhas VALUES (4, 'fora', 0, NULL)"));
    }
    TDBanco &B() { return t->Banco(); }

    // What LerLinhaALinha hands over, a row a line: each value's type and text,
    // and for a text whether it came as a view.
    QStringList Lidas(const QString &sql, const QVariantList &parametros)
    {
        QStringList linhas;
        LerLinhaALinha(B(), sql, parametros, [&](const TDLinhaLida &linha) {
            QStringList valores;
            for (qsizetype c = 0; c < 3; ++c) {
                const QVariant v = linha.Valor(c);
                QStringView texto;
                if (linha.Texto(c, texto)) {
                    // A view is the value's own text.
                    EXPECT_EQ(texto.toString(), v.toString());
                    valores << QStringLiteral("vista:") + texto.toString();
                } else {
                    valores << QString::number(v.isNull() ? -1 : v.typeId()) + QLatin1Char(':') + v.toString();
                }
            }
            linhas << valores.join(QLatin1Char('|'));
        });
        return linhas;
    }

    // The same rows as TDConsulta reads them, texts marked as views where the
    // file's handle gives them.
    QStringList DaConsulta(const QString &sql, const QVariantList &parametros, bool vistas)
    {
        QStringList linhas;
        TDConsulta consulta(B());
        consulta.Abrir(sql, parametros);
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            QStringList valores;
            for (qsizetype c = 0; c < 3; ++c) {
                const QVariant &v = consulta.ValorNaPosicao(c);
                if (vistas && !v.isNull() && v.typeId() == QMetaType::QString)
                    valores << QStringLiteral("vista:") + v.toString();
                else
                    valores << QString::number(v.isNull() ? -1 : v.typeId()) + QLatin1Char(':') + v.toString();
            }
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas;
    }

    // The message a reading raises (empty: none).
    template <typename F>
    static QString Falha(F ler)
    {
        try {
            ler();
        } catch (const ESqlFalha &e) {
            return e.Mensagem();
        }
        return QString();
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

TEST_P(LinhaLida, TheRowsAndValuesAreTDConsultasAndTextsComeAsViewsOnTheFilesHandle)
{
    EXIGIR_BANCO(t, motivo);
    const QString sql = QStringLiteral("SELECT Id, Nome, Valor FROM Linhas WHERE Id <= ? ORDER BY Id DESC");
    const bool vistas = GetParam() == TCaminhoLeitura::SQLiteNativo;
    const QStringList lidas = Lidas(sql, {3});
    ASSERT_EQ(lidas.size(), 3);
    EXPECT_EQ(lidas, DaConsulta(sql, {3}, vistas));
    EXPECT_EQ(lidas.at(2).contains(QStringLiteral("vista:ação")), vistas) << lidas.at(2).toStdString();
    // Read again, the kept statement gives the rows of its new values.
    EXPECT_EQ(Lidas(sql, {1}), DaConsulta(sql, {1}, vistas));
    EXPECT_TRUE(Lidas(sql, {0}).isEmpty());
    // Without values it reads through TDConsulta: no view.
    const QString todas = QStringLiteral("SELECT Id, Nome, Valor FROM Linhas ORDER BY Id");
    EXPECT_EQ(Lidas(todas, {}), DaConsulta(todas, {}, false));
}

TEST_P(LinhaLida, AStatementThatFailsRaisesInTDConsultasWords)
{
    EXIGIR_BANCO(t, motivo);
    const struct {
        const char *sql;
        QVariantList parametros;
        bool falha;  // TDConsulta refuses it on every kind
    } casos[] = {
        // A column the table lacks.
        {"SELECT Id, Ausente, Valor FROM Linhas WHERE Id = ?", {1}, true},
        // Marks fewer than the values: SQLite refuses it, the server's driver
        // leaves the value over unused; either way as TDConsulta does.
        {"SELECT Id, Nome, Valor FROM Linhas WHERE Id = ?", {1, 2}, GetParam() != TCaminhoLeitura::PostgreSQL},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.sql);
        const QString sql = QString::fromUtf8(caso.sql);
        const QString esperada = Falha([&] {
            TDConsulta consulta(B());
            consulta.Abrir(sql, caso.parametros);
        });
        ASSERT_EQ(esperada.isEmpty(), !caso.falha) << esperada.toStdString();
        int linhas = 0;
        EXPECT_EQ(Falha([&] { LerLinhaALinha(B(), sql, caso.parametros, [&](const TDLinhaLida &) { ++linhas; }); }),
                  esperada);
        EXPECT_EQ(linhas, caso.falha ? 0 : 1);
    }
    // The connection reads on afterwards.
    EXPECT_EQ(Lidas(QStringLiteral("SELECT Id, Nome, Valor FROM Linhas WHERE Id = ?"), {4}).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, LinhaLida,
                         ::testing::Values(TCaminhoLeitura::SQLiteNativo, TCaminhoLeitura::SQLiteQtSql,
                                           TCaminhoLeitura::PostgreSQL),
                         NomeCaminho);

}  // namespace
