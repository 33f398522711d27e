#include "data/DAcessoLinhas.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/sqlite/DDriverSQLite.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <map>

#include <sqlite3.h>

namespace {

// Two listed identifiers this far apart or less are read by one range (the
// rows between them of identifiers not listed are read and passed over).
constexpr double DISTANCIA_FAIXA = 64;

// ---- On the sqlite3 handle --------------------------------------------------------------

// A row of a statement stepped on the sqlite3 handle. The values are those
// of the driver's QVariant read by RealDeValor / InteiroDeValor; numbers are
// taken straight from the column, anything else goes through the QVariant.
// Columns are found by name once the statement has stepped: its names are
// those of the statement as SQLite last prepared it, made again when it
// prepares it again (a table that gained a column since the last run).
class TLinhaNativa final : public TDLinha {
public:
    explicit TLinhaNativa(sqlite3_stmt *st) : m_st(st) {}

    int Indice(const QString &coluna) const { return PosicaoColuna(Nomes(), coluna, m_proxima); }

    double Real(int i) const
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_NULL:
            return NULO_REAL;
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_st, i);
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_st, i));
        default:
            return RealDeValor(VarianteDaColuna(m_st, i));
        }
    }
    int Inteiro(int i) const
    {
        const int tipo = sqlite3_column_type(m_st, i);
        if (tipo == SQLITE_NULL)
            return NULO_INT;
        if (tipo == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(m_st, i);
            if (n >= INT_MIN && n <= INT_MAX)
                return int(n);
        }
        return InteiroDeValor(VarianteDaColuna(m_st, i));
    }

    double LerFloat(const QString &coluna) const override { return Real(Indice(coluna)); }
    int LerInteiro(const QString &coluna) const override { return Inteiro(Indice(coluna)); }
    void Reiniciar() const { m_proxima = 0; }
    sqlite3_stmt *Comando() const { return m_st; }

private:
    const QStringList &Nomes() const
    {
        const int repreparos = sqlite3_stmt_status(m_st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (repreparos != m_repreparos) {
            m_nomes = NomesColunas(m_st);
            m_repreparos = repreparos;
        }
        return m_nomes;
    }

    sqlite3_stmt *m_st;
    mutable QStringList m_nomes;
    mutable int m_repreparos = -1;
    mutable int m_proxima = 0;
};

// Each statement prepared once (kept by the connection's session) and
// stepped per row.
class TAcessoNativo final : public TDAcessoLinhas {
public:
    explicit TAcessoNativo(TSessaoSQLitePtr sessao) : m_sessao(std::move(sessao)) {}

    bool UmaTransacao() const override { return true; }

    // The rows of the identifiers, in their order. Identifiers in strictly
    // ascending order (an import's) are read a run of near ones at a time, by
    // a range of the key in its order, the rows of identifiers not listed
    // passed over; any other list one identifier at a time. Both give the
    // same rows in the same order.
    void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids, bool semRepetidos,
                   const TPorLinha &porLinha, const QString &condicao, const QVariantList &valoresCondicao) override
    {
        const bool crescentes = std::adjacent_find(ids.cbegin(), ids.cend(), std::greater_equal<double>()) == ids.cend();
        const bool porFaixas = crescentes && ids.size() > 1;
        QString sql = QStringLiteral("SELECT RegistroID AS tarvo_id, ") + colunas;
        if (colunas != QLatin1String("*"))
            sql += ColunasArea();
        sql += QStringLiteral(" FROM ") + tabela
            + (porFaixas ? QStringLiteral(" WHERE RegistroID >= ? AND RegistroID <= ?")
                         : QStringLiteral(" WHERE RegistroID = ?"));
        if (!condicao.isEmpty())
            sql += QStringLiteral(" AND ") + condicao;
        if (porFaixas)
            sql += QStringLiteral(" ORDER BY RegistroID");
        sqlite3_stmt *st = Preparado(sql);
        const TLinhaNativa linha(st);
        // The area's columns, found at the first row.
        int importado = -1, temporario = -1, removido = -1, repetido = -1;
        const int parametros = porFaixas ? 2 : 1;
        // The identifiers from inicio to fim (exclusive): those of a range,
        // or the one looked up.
        const auto ler = [&](qsizetype inicio, qsizetype fim) {
            const TReiniciarComando reiniciar(st);
            VincularVariante(st, 1, ids.at(inicio));
            if (porFaixas)
                VincularVariante(st, 2, ids.at(fim - 1));
            for (qsizetype i = 0; i < valoresCondicao.size(); ++i)
                VincularVariante(st, int(i + 1 + parametros), valoresCondicao.at(i));
            qsizetype proximo = inicio;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (importado < 0) {
                    importado = linha.Indice(QStringLiteral("Importado"));
                    temporario = linha.Indice(QStringLiteral("Temporario"));
                    removido = linha.Indice(QStringLiteral("Removido"));
                    repetido = linha.Indice(QStringLiteral("ImportadoRepetido"));
                }
                if (porFaixas) {
                    // A row of an identifier not listed between two listed ones.
                    const double id = sqlite3_column_double(st, 0);
                    while (proximo < fim && ids.at(proximo) < id)
                        ++proximo;
                    if (proximo == fim || ids.at(proximo) != id)
                        continue;
                }
                if (!Importada(linha.Inteiro(importado), linha.Inteiro(temporario), linha.Inteiro(removido),
                               linha.Inteiro(repetido), semRepetidos))
                    continue;
                linha.Reiniciar();
                porLinha(linha);
            }
            if (rc != SQLITE_DONE)
                throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), m_sessao->Erro("consultar"));
        };
        if (!porFaixas) {
            for (qsizetype i = 0; i < ids.size(); ++i)
                ler(i, i + 1);
            return;
        }
        // A run ends where the next identifier lies far (rows of others between).
        for (qsizetype inicio = 0; inicio < ids.size();) {
            qsizetype fim = inicio + 1;
            while (fim < ids.size() && ids.at(fim) - ids.at(fim - 1) <= DISTANCIA_FAIXA)
                ++fim;
            ler(inicio, fim);
            inicio = fim;
        }
    }

    void Consultar(const QString &sql, const QVariantList &parametros,
                   const std::function<bool(const TDLinha &)> &porLinha) override
    {
        // The column names once per text.
        std::unique_ptr<TLinhaNativa> &linha = m_linhas[sql];
        if (!linha)
            linha = std::make_unique<TLinhaNativa>(Preparado(sql));
        sqlite3_stmt *st = linha->Comando();
        const TReiniciarComando reiniciar(st);
        for (qsizetype i = 0; i < parametros.size(); ++i)
            VincularVariante(st, int(i + 1), parametros.at(i));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            linha->Reiniciar();
            if (!porLinha(*linha))
                return;
        }
        if (rc != SQLITE_DONE)
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), m_sessao->Erro("consultar"));
    }

    void Atualizar(const QString &sql, const QVariantList &parametros) override
    {
        sqlite3_stmt *st = Preparado(sql);
        const TReiniciarComando reiniciar(st);
        for (qsizetype i = 0; i < parametros.size(); ++i)
            VincularVariante(st, int(i + 1), parametros.at(i));
        if (sqlite3_step(st) != SQLITE_DONE)
            throw FalhaDoDriver(QStringLiteral("Falha ao executar o comando no banco de dados"),
                                m_sessao->Erro("atualizar"));
    }

private:
    sqlite3_stmt *Preparado(const QString &sql)
    {
        try {
            return m_sessao->Fixo(sql);
        } catch (const ESqlFalha &e) {
            throw FalhaDoDriver(QStringLiteral("Falha ao preparar o comando no banco de dados"), e.Mensagem());
        }
    }

    TSessaoSQLitePtr m_sessao;
    std::map<QString, std::unique_ptr<TLinhaNativa>> m_linhas;
};

} // namespace

std::unique_ptr<TDAcessoLinhas> TDDriverSQLite::CriarAcessoLinhas()
{
    if (TSessaoSQLitePtr sessao = SessaoNativa())
        return std::make_unique<TAcessoNativo>(std::move(sessao));
    return TDDriverConexao::CriarAcessoLinhas();
}
