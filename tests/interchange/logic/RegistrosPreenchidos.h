#pragma once
// Records of every interchange kind with every column of their rows filled
// with a value of its own, written straight into the current database, and
// the comparison of a record's rows with those of its imported copy
// (identifiers, area flags and audit columns aside). Shared by the round
// trip of the 32 kinds and by the import of upgraded legacy files.

#include "core/Constantes.h"
#include "core/Registro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>

namespace RegistrosPreenchidos {

inline const QStringList FORA_DA_COMPARACAO = {
    QStringLiteral("RegistroID"), QStringLiteral("Importado"),         QStringLiteral("Temporario"),
    QStringLiteral("Removido"),   QStringLiteral("ImportadoRepetido"), QStringLiteral("DataIns"),
    QStringLiteral("DataAlt"),    QStringLiteral("RespAlt")};
inline constexpr int ESTACAO = 4242;
// Columns that the storage classes derive on every save (from the record's
// other values, its child rows or its pictures), or that no record keeps.
inline const QStringList DERIVADAS = {QStringLiteral("Estacao.Operando"), QStringLiteral("Estacao.NumImagens"),
                                      QStringLiteral("PerfilTransversal.NumVerticais"),
                                      QStringLiteral("CurvaDescargaTabelaVazao.Cota"),
                                      QStringLiteral("Vazoes24.DiaMinima")};

// The value of a column: its own for each position, of the column's type.
inline QVariant ValorColuna(const TColunaEsquema &c, int posicao, int semente)
{
    const int n = posicao + semente;
    if (c.Nome.compare(QStringLiteral("EstacaoCodigo"), Qt::CaseInsensitive) == 0)
        return ESTACAO;
    if (c.Nome.compare(QStringLiteral("NivelConsistencia"), Qt::CaseInsensitive) == 0)
        return NIVEL_CONSISTIDO;
    switch (c.Tipo) {
    case TTipoColuna::Real: return n + 0.25;
    case TTipoColuna::Simples: return n + 0.5;
    case TTipoColuna::Inteiro: return n;
    case TTipoColuna::Curto: return n % 100 + 1;
    case TTipoColuna::Byte: return 1;
    case TTipoColuna::Data:
        if (c.Nome.contains(QStringLiteral("Hora"), Qt::CaseInsensitive))
            return QDateTime(QDate(1900, 1, 1), QTime(10 + n % 10, 30));
        return QDateTime(QDate(2020, 1 + n % 12, 1 + n % 28), QTime(0, 0));
    case TTipoColuna::Texto: return QString::number(n % 10).left(c.Tamanho);  // read as text or number
    case TTipoColuna::TextoLongo: return QStringLiteral("texto longo %1").arg(n);
    case TTipoColuna::Binario: return {};
    }
    return {};
}

// The tables of a kind's record whose rows the comparison reads: the
// storage's own, pictures aside (they have their own tests). A sheet's
// sub-rows are records of their own kinds (36 to 39), tied to the sheet by
// its code: only the sheet's table.
inline QStringList TabelasDoTipo(TDBanco &banco, TTipoRegistro tipo)
{
    std::unique_ptr<TDRegistro> arm = banco.CriarArmazenador(tipo);
    if (!arm) {
        ADD_FAILURE() << "no storage of kind " << tipo;
        return {};
    }
    QStringList ts = arm->TabelasRemocao();
    ts.removeAll(QStringLiteral("Imagem"));
    if (tipo == tregFichaDescritiva)
        ts = ts.mid(0, 1);
    return ts;
}

// One row of the table for the record, every column filled (but pictures),
// in the permanent area.
inline void Inserir(TDBanco &banco, const QString &tabela, double registroID, int semente)
{
    const TTabelaEsquema *t = DefinicaoEsquema().Tabela(tabela);
    ASSERT_TRUE(t) << tabela.toStdString();
    QStringList colunas, marcas;
    QVariantList valores;
    for (int i = 0; i < t->Colunas.size(); ++i) {
        const TColunaEsquema &c = t->Colunas[i];
        QVariant v = ValorColuna(c, i, semente);
        if (c.Nome == QLatin1String("RegistroID"))
            v = registroID;
        else if (FORA_DA_COMPARACAO.mid(1, 4).contains(c.Nome))
            v = 0;
        if (!v.isValid())
            continue;
        colunas << c.Nome;
        marcas << QStringLiteral("?");
        valores << v;
    }
    QSqlQuery q(banco.Conexao());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(','), marcas.join(','))))
        << q.lastError().text().toStdString();
    for (const QVariant &v : valores)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << tabela.toStdString() << ": " << q.lastError().text().toStdString();
}

// Differences between the rows of the original and of its copy. A column for
// which semValor is true must be null in the copy (the file it came through
// could not hold it).
inline QStringList Diferencas(TDBanco &banco, const QString &tabela, double original, double copia,
                              const std::function<bool(const QString &coluna)> &semValor = {})
{
    const TTabelaEsquema *t = DefinicaoEsquema().Tabela(tabela);
    const auto linhas = [&](double id) {
        QList<QSqlRecord> rs;
        QSqlQuery q(banco.Conexao());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE RegistroID = ?").arg(tabela));
        q.addBindValue(id);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            rs << q.record();
        return rs;
    };
    const QList<QSqlRecord> a = linhas(original);
    const QList<QSqlRecord> b = linhas(copia);
    QStringList dif;
    if (a.size() != b.size() || a.isEmpty())
        return {QStringLiteral("%1: %2 rows, copy %3").arg(tabela).arg(a.size()).arg(b.size())};
    for (int r = 0; r < a.size(); ++r) {
        for (const TColunaEsquema &c : t->Colunas) {
            if (FORA_DA_COMPARACAO.contains(c.Nome) || c.Tipo == TTipoColuna::Binario
                || DERIVADAS.contains(tabela + QLatin1Char('.') + c.Nome))
                continue;
            const QVariant x = a[r].value(c.Nome);
            const QVariant y = b[r].value(c.Nome);
            if (semValor && semValor(c.Nome)) {
                if (!y.isNull())
                    dif << QStringLiteral("%1.%2: null expected, copy %3").arg(tabela, c.Nome, y.toString());
                continue;
            }
            bool igual;
            if (x.isNull() || y.isNull())
                igual = x.isNull() == y.isNull();
            else if (c.Tipo == TTipoColuna::Data)
                igual = x.toDateTime() == y.toDateTime();
            else if (c.Tipo == TTipoColuna::Texto || c.Tipo == TTipoColuna::TextoLongo)
                igual = x.toString() == y.toString();
            else
                igual = x.toDouble() == y.toDouble();
            if (!igual)
                dif << QStringLiteral("%1.%2: %3 / %4").arg(tabela, c.Nome, x.toString(), y.toString());
        }
    }
    return dif;
}

} // namespace RegistrosPreenchidos
