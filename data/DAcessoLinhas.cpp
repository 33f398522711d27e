/*
 * Walks rows by identifier and runs updates through TDConsulta. Criar asks the connection's driver
 * for its own implementation and falls back to the class PorConsulta builds. Percorrer selects
 * rows by key in batches, then Importada decides in memory which of them reach the callback, which
 * reads the current row through a thin adapter over the open query.
 */
#include "data/DAcessoLinhas.h"

#include "core/Constantes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"

#include <QStringList>

#include <algorithm>

// Starts with a comma because it is appended straight after the caller's column list; the names
// must match those Percorrer reads back for Importada.
QString TDAcessoLinhas::ColunasArea()
{
    return QStringLiteral(", Importado, Temporario, Removido, ImportadoRepetido");
}

// With semRepetidos false the repeat mark is ignored; with it true, a row otherwise accepted is
// dropped unless repetido is REPETIDO_NENHUM.
bool TDAcessoLinhas::Importada(int importado, int temporario, int removido, int repetido, bool semRepetidos)
{
    return importado == AREA_IMPORTADO && temporario == 0 && removido == REMOVIDO_NAO
        && (!semRepetidos || repetido == REPETIDO_NENHUM);
}

namespace {

// Identifiers bound in one selection.
constexpr int LOTE_IDS_CONSULTA = 200;

// ---- Through the data layer's queries -------------------------------------------------

class TLinhaConsulta final : public TDLinha {
public:
    // Holds only a reference, so the values change as the query advances: a callback must read
    // what it needs before returning.
    explicit TLinhaConsulta(const TDConsulta &c) : m_c(c) {}
    double LerFloat(const QString &coluna) const override { return m_c.LerFloat(coluna); }
    int LerInteiro(const QString &coluna) const override { return m_c.LerInteiro(coluna); }

private:
    const TDConsulta &m_c;
};

class TAcessoConsulta final : public TDAcessoLinhas {
public:
    explicit TAcessoConsulta(TDBanco &banco) : m_banco(banco), m_atualizacao(banco) {}

    bool UmaTransacao() const override { return false; }

    // A batch of bound identifiers at a time.
    void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids, bool semRepetidos,
                   const TPorLinha &porLinha, const QString &condicao, const QVariantList &valoresCondicao) override
    {
        TDConsulta consulta(m_banco);
        const TLinhaConsulta linha(consulta);
        // 450 identifiers make batches of 200, 200 and 50; an empty list runs no statement.
        for (qsizetype inicio = 0; inicio < ids.size(); inicio += LOTE_IDS_CONSULTA) {
            const qsizetype n = std::min<qsizetype>(LOTE_IDS_CONSULTA, ids.size() - inicio);
            QStringList marcas;
            QVariantList parametros;
            for (qsizetype i = 0; i < n; ++i) {
                marcas << QStringLiteral("?");
                parametros << ids.at(inicio + i);
            }
            // The area and status are checked here, not in the selection: with
            // them there, SQLite may walk the series index over every imported
            // row of the table for each batch instead of looking up the
            // identifiers.
            QString sql = QStringLiteral("SELECT ") + colunas;
            // "*" already brings the area columns.
            if (colunas != QLatin1String("*"))
                sql += ColunasArea();
            sql += QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE RegistroID IN (")
                + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
            if (!condicao.isEmpty()) {
                // Joined as it stands, so a condition with a top-level OR must come in its own
                // parentheses. Its values follow the identifiers, as its placeholders do in the
                // text.
                sql += QStringLiteral(" AND ") + condicao;
                parametros << valoresCondicao;
            }
            consulta.Abrir(sql, parametros);
            for (; !consulta.FimDeDados(); consulta.Proximo())
                if (Importada(consulta.LerInteiro(QStringLiteral("Importado")),
                              consulta.LerInteiro(QStringLiteral("Temporario")),
                              consulta.LerInteiro(QStringLiteral("Removido")),
                              consulta.LerInteiro(QStringLiteral("ImportadoRepetido")), semRepetidos))
                    porLinha(linha);
            consulta.Fechar();
        }
    }

    void Consultar(const QString &sql, const QVariantList &parametros,
                   const std::function<bool(const TDLinha &)> &porLinha) override
    {
        // A query of its own, apart from m_atualizacao, so porLinha can call Atualizar without
        // replacing the statement being walked.
        TDConsulta consulta(m_banco);
        const TLinhaConsulta linha(consulta);
        consulta.Abrir(sql, parametros);
        for (; !consulta.FimDeDados(); consulta.Proximo())
            if (!porLinha(linha))
                break;
    }

    void Atualizar(const QString &sql, const QVariantList &parametros) override
    {
        m_atualizacao.Executar(sql, parametros);
    }

private:
    TDBanco &m_banco;
    TDConsulta m_atualizacao;
};

} // namespace

std::unique_ptr<TDAcessoLinhas> TDAcessoLinhas::PorConsulta(TDBanco &banco)
{
    return std::make_unique<TAcessoConsulta>(banco);
}

std::unique_ptr<TDAcessoLinhas> TDAcessoLinhas::Criar(TDBanco &banco)
{
    // Without a driver the object is still built, and errors surface only when a statement runs.
    if (TDDriver *driver = banco.Driver())
        return driver->CriarAcessoLinhas();
    return std::make_unique<TAcessoConsulta>(banco);
}
