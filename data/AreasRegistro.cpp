// The moves of stored records between the areas of their table: removal
// (marked or for good), the way to the permanent area, the trash emptied, and
// imported records incorporated among the permanent ones, repeated ones
// replaced.

#include "data/DArmazenador.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DMapaColunas.h"
#include "data/DefinicaoEsquema.h"
#include "data/ExcecoesDados.h"
#include "data/OpcoesVelocidade.h"
#include "data/ReservaIdentificadores.h"
#include "data/DCheckpointParalelo.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Rows from which a move between areas copies its pages from the WAL back
// into the file on a thread of its own.
constexpr qsizetype LINHAS_CHECKPOINT_PARALELO = 1000;

// A move of many rows spread over a large table changes a page of the table
// and of each area index for almost every row, and the commit that finds
// them in the WAL would copy them all back into the file before the command
// returns (the connection's automatic checkpoint): more than the move
// itself. Where the connection can, the copy runs on a thread of its own and
// goes on after the command, as an import's does; the pages are safe in the
// WAL meanwhile. Nothing changes inside a caller's transaction, whose commit
// is the caller's. Such a move also has the page cache of a long run while
// it lasts: the pages it reads to check the rows are still there when it
// changes them, and the changed ones stay in memory until the commit instead
// of spilling into the WAL and being read back from it.
class TCopiaParalela {
public:
    TCopiaParalela(TDBanco &banco, qsizetype linhas) : m_banco(banco)
    {
        if (linhas >= LINHAS_CHECKPOINT_PARALELO && banco.Driver() && !banco.EmTransacao()) {
            m_checkpoint = banco.Driver()->IniciarCheckpointParalelo();
            m_cache.emplace(banco, TOpcoesVelocidade());
        }
    }
    ~TCopiaParalela()
    {
        if (m_checkpoint && m_banco.Driver())
            m_banco.Driver()->ConcluirCheckpointDepois(std::move(m_checkpoint));
    }
    TCopiaParalela(const TCopiaParalela &) = delete;
    TCopiaParalela &operator=(const TCopiaParalela &) = delete;

private:
    TDBanco &m_banco;
    std::optional<TDCacheTrabalho> m_cache;
    std::unique_ptr<TDCheckpointParalelo> m_checkpoint;
};

} // namespace

void TDRegistro::Eliminar(const TVetorPersistenteID &ids, const TVersoesLista &versoesLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    if (versoesLista.Exigidas || !versoesLista.Versoes.isEmpty()) {
        // A command on a list the user read: all of it or nothing.
        try {
            TDConsulta consulta(m_banco);
            NaTransacaoComEspera(m_banco, [&] {
                ConferirVersoes(consulta, ids, versoesLista);
                EliminarLotes(ids);
            });
        } catch (...) {
            RelancarComoFalhaAcesso();
        }
        return;
    }
    try {
        EliminarLotes(ids);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::EliminarLotes(const TVetorPersistenteID &ids)
{
    const QStringList tabelas = TabelasRemocao();
    const bool ficha = !tabelas.isEmpty()
        && tabelas.first().trimmed().compare(QLatin1String("fichadescritiva"), Qt::CaseInsensitive) == 0;
    const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
    const QList<TSqlParametros> lotesFicha =
        ficha ? CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo")) : QList<TSqlParametros>();
    TDConsulta consulta(m_banco);
    for (qsizetype l = 0; l < lotes.size(); ++l) {
        NaTransacaoComEspera(m_banco, [&] {
            int total = 0;
            for (qsizetype t = 0; t < tabelas.size(); ++t) {
                const TSqlParametros &condicao = (ficha && t > 0) ? lotesFicha.at(l) : lotes.at(l);
                total += consulta.Executar(QStringLiteral("DELETE FROM ") + tabelas.at(t).trimmed()
                                               + QStringLiteral(" WHERE ") + condicao.Texto,
                                           condicao.Parametros);
            }
            if (total == 0)
                throw EDRegistroNaoEncontrado();
        });
    }
}

namespace {

// The descriptive sheet's sub-tables are reached by their link to the sheet
// (column fichadescritivacodigo) when they follow the main table of a
// kind's tables; a sub-row's own storage (its table first) reaches its rows
// by RegistroID.
bool TabelaPelaFicha(qsizetype posicao, const QString &tabela)
{
    static const QStringList tabelasFicha{QStringLiteral("fichamonitoramento"), QStringLiteral("fichaequipamento"),
                                          QStringLiteral("fichareferencianivel"), QStringLiteral("fichasecaomedicao"),
                                          QStringLiteral("fichaimagem")};
    return posicao > 0 && tabelasFicha.contains(tabela.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

void TDRegistro::MarcarRemovido(const TVetorPersistenteID &idsDados, int modo, bool conferirEstado,
                                const TVersoesLista &versoesLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        // Each identifier once, so that a lot's rows can be counted; in
        // order, so that each lot changes rows that lie together in the table
        // and its indexes, whatever order the list showed them in.
        TVetorPersistenteID ids = SemRepetidos(idsDados);
        std::sort(ids.begin(), ids.end());
        const QStringList tabelas = TabelasRemocao();
        const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
        const QList<TSqlParametros> lotesFicha = CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo"));
        const int removido = modo == 1 ? REMOVIDO_SIM : REMOVIDO_NAO;
        const TCopiaParalela copia(m_banco, ids.size());
        TDConsulta consulta(m_banco);
        // The lots of a checked command are all or nothing.
        const auto emLotes = [&](const std::function<void()> &lotesDoComando) {
            if (conferirEstado)
                NaTransacaoComEspera(m_banco, lotesDoComando);
            else
                lotesDoComando();
        };
        emLotes([&] {
            // Edited or moved by another user since the list was read.
            if (conferirEstado)
                ConferirVersoes(consulta, ids, versoesLista);
            for (qsizetype l = 0; l < lotes.size(); ++l) {
                NaTransacaoComEspera(m_banco, [&] {
                    int total = 0;
                    for (qsizetype i = 0; i < tabelas.size(); ++i) {
                        const QString t = tabelas.at(i).trimmed();
                        const TSqlParametros &condicao = TabelaPelaFicha(i, t) ? lotesFicha.at(l) : lotes.at(l);
                        // The main rows as the list showed them: out of the bin
                        // to be binned, in it to be restored.
                        const bool conferir = conferirEstado && i == 0;
                        QVariantList parametros{removido};
                        parametros << condicao.Parametros;
                        if (conferir)
                            parametros << (modo == 1 ? REMOVIDO_NAO : REMOVIDO_SIM);
                        const int n = consulta.Executar(QStringLiteral("UPDATE ") + t
                                                            + QStringLiteral(" SET Removido = ? WHERE (")
                                                            + condicao.Texto + QLatin1Char(')')
                                                            + (conferir ? CondicaoRemovidoNaLista(m_banco) : QString()),
                                                        parametros);
                        if (conferir && n != condicao.Parametros.size())
                            throw EDRegistroAlterado();
                        total += n;
                    }
                    if (total == 0)
                        throw EDRegistroNaoEncontrado();
                });
            }
        });
        // Only these tables' rows moved between areas.
        QStringList movidas;
        for (const QString &t : tabelas)
            movidas << t.trimmed();
        AtualizarEstatisticasApos(m_banco, ids.size(), movidas);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::TornarPermanente(const TVetorPersistenteID &ids)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        const QString principal = TabelaPrincipal();
        const TCopiaParalela copia(m_banco, ids.size());
        TDConsulta consulta(m_banco);
        for (const TSqlParametros &condicao : CondicoesPorLoteParametros(ids)) {
            NaTransacaoComEspera(m_banco, [&] {
                const int n = consulta.Executar(
                    QStringLiteral("UPDATE ") + principal
                        + QStringLiteral(" SET Importado = ?, Temporario = ?, Removido = ?, ImportadoRepetido = ? WHERE ")
                        + condicao.Texto,
                    QVariantList{AREA_PERMANENTE, 0, REMOVIDO_NAO, REPETIDO_NENHUM} + condicao.Parametros);
                if (n == 0)
                    throw EDRegistroNaoEncontrado();
            });
        }
        AtualizarEstatisticasApos(m_banco, ids.size(), {principal});
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

TResultadoLixeira TDRegistro::EsvaziarLixeira(const TVetorPersistenteID &idsLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        TResultadoLixeira resultado;
        const TVetorPersistenteID ids = SemRepetidos(idsLista);
        const QStringList tabelas = TabelasRemocao();
        const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
        const QList<TSqlParametros> lotesFicha = CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo"));
        TDConsulta consulta(m_banco);
        // All of it or nothing; only rows still in the bin go.
        NaTransacaoComEspera(m_banco, [&] {
            resultado = {};
            for (qsizetype l = 0; l < lotes.size(); ++l) {
                for (qsizetype i = 0; i < tabelas.size(); ++i) {
                    const QString t = tabelas.at(i).trimmed();
                    const TSqlParametros &condicao = TabelaPelaFicha(i, t) ? lotesFicha.at(l) : lotes.at(l);
                    const int n = consulta.Executar(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE (")
                                                        + condicao.Texto + QLatin1Char(')')
                                                        + CondicaoRemovidoNaLista(m_banco),
                                                    condicao.Parametros + QVariantList{REMOVIDO_SIM});
                    if (i == 0)
                        resultado.Excluidos += n;
                }
            }
            resultado.Ausentes = int(ids.size()) - resultado.Excluidos;
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM ") + TabelaPrincipal()
                               + QStringLiteral(" WHERE (Removido = ?)"),
                           {REMOVIDO_SIM});
            resultado.Deixados = consulta.LerInteiro(QStringLiteral("N"));
        });
        return resultado;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::EsvaziarLixeira()
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    // One transaction: a table that fails leaves the others' rows in the bin.
    // The failure goes on unchanged.
    TDConsulta consulta(m_banco);
    NaTransacaoComEspera(m_banco, [&] {
        for (const QString &tabela : TabelasRemocao())
            consulta.Executar(QStringLiteral("DELETE FROM ") + tabela.trimmed() + QStringLiteral(" WHERE (Removido = ?)"),
                              {REMOVIDO_SIM});
    });
}

namespace {

// Whether two values of a key column could be found equal by the repeated
// record query: said more often than it is (a null on either side, a
// single-precision column at single precision, texts trimmed and without
// case), never less.
bool PodemCoincidir(const TCampoMapa &campo, const TBRegistro &a, const TBRegistro &b)
{
    if (campo.Tipo == TTipoCampo::Texto) {
        const QString ta = campo.Texto(a).trimmed(), tb = campo.Texto(b).trimmed();
        return ta.isEmpty() || tb.isEmpty() || ta.compare(tb, Qt::CaseInsensitive) == 0;
    }
    const double va = campo.Numero(a), vb = campo.Numero(b);
    if (EhNulo(va) || EhNulo(vb))
        return true;
    return campo.Tipo == TTipoCampo::Simples ? float(va) == float(vb) : va == vb;
}

bool ChaveNula(const TCampoMapa &campo, const TBRegistro &r)
{
    return campo.Tipo == TTipoCampo::Texto ? campo.Texto(r).trimmed().isEmpty() : EhNulo(campo.Numero(r));
}

// "CASE coluna WHEN ? THEN ? ... END" of pares (from, to), typed as the
// identifiers are, and its parameters.
TSqlParametros CasoIdentificadores(const QString &coluna, const QList<QPair<double, double>> &pares)
{
    TSqlParametros caso;
    caso.Texto = QStringLiteral("CASE ") + coluna;
    for (const auto &par : pares) {
        caso.Texto += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        caso.Parametros << par.first << par.second;
    }
    caso.Texto += QStringLiteral(" END");
    return caso;
}

// What a batch replaced with statements on the whole batch works with: the
// kind's table and key columns, and what was read of the batch's records.
struct TLoteConjunto {
    QString Tabela;
    TDRegistro::TRegraRepetidos Regra;
    QList<const TCampoMapa *> Chaves;
    QStringList Copiadas;  // the columns that come from the record's row
    // Each record of the batch with its keys, by identifier.
    std::unordered_map<double, std::unique_ptr<TBRegistro>> ChavesLidas;
    // (record, copy by all its keys), as the reading of the keys found them.
    QList<QPair<double, double>> CopiasPorChaves;
    // The columns every copy already holds as its record does: the keys no
    // record of the batch leaves null, and the area when every record is in
    // the copies' (not temporary, not removed). The UPDATE leaves them, and
    // the indexes that hold only such columns, untouched.
    QSet<QString> Iguais;
    // The permanent copies of each record.
    QHash<double, TVetorPersistenteID> Copias;
    // The keys no index of the table holds: a copy is checked on them row by
    // row whatever the query, so the reading of the keys finds the copies of
    // a record that leaves them null too (no index search lost).
    QSet<QString> ChavesForaDosIndices;
};

// The key columns of the table that no index of its definition holds.
QSet<QString> ChavesForaDosIndices(const QString &tabela, const QList<const TCampoMapa *> &chaves)
{
    QSet<QString> fora;
    const TTabelaEsquema *definicao = DefinicaoEsquema().Tabela(tabela);
    if (!definicao)
        return fora;
    for (const TCampoMapa *c : chaves) {
        const bool indexada = std::any_of(definicao->Indices.cbegin(), definicao->Indices.cend(),
                                          [&](const TIndiceEsquema &i) {
                                              return i.Colunas.contains(c->Nome, Qt::CaseInsensitive);
                                          });
        if (!indexada && !definicao->ChavePrimaria.contains(c->Nome, Qt::CaseInsensitive))
            fora.insert(c->Nome);
    }
    return fora;
}

// The key columns and the copied columns of the map; false where the batch
// cannot be replaced as a whole (a text column, no key, or more keys than a
// pattern of null keys holds: a bit per key).
bool ColunasDoConjunto(const TMapaColunas &mapa, TLoteConjunto &l)
{
    for (const TCampoMapa &c : mapa.Campos) {
        if (c.Tipo == TTipoCampo::Texto)
            return false;  // a text is checked on its way into a row
        if (c.Papel == CAMPO_CHAVE)
            l.Chaves << &c;
        if (c.Nome.compare(QLatin1String("Importado"), Qt::CaseInsensitive) != 0
            && c.Nome.compare(QLatin1String("ImportadoRepetido"), Qt::CaseInsensitive) != 0)
            l.Copiadas << c.Nome;
    }
    return !l.Chaves.isEmpty() && l.Chaves.size() <= 64;
}

// The condition on a batch's record (R) and its permanent copies (P): the
// other rows of the permanent area holding the record's values in its keys
// that are not null (a 1 bit of padrao is a null key).
QString CondicaoCopias(const TLoteConjunto &l, quint64 padrao, QVariantList &parametros)
{
    QString texto = QStringLiteral("(P.RegistroID <> R.RegistroID) AND (P.Importado = ?) AND (P.Temporario = ?) "
                                   "AND (P.Removido = ?)");
    parametros << AREA_PERMANENTE << 0 << REMOVIDO_NAO;
    if (l.Regra.ExigeNaoRepetido) {
        texto += QStringLiteral(" AND (P.ImportadoRepetido = ?)");
        parametros << REPETIDO_NENHUM;
    }
    for (qsizetype k = 0; k < l.Chaves.size(); ++k) {
        if (padrao & (quint64(1) << k))
            continue;
        const QString &nome = l.Chaves.at(k)->Nome;
        if (l.ChavesForaDosIndices.contains(nome))
            texto += QStringLiteral(" AND ((P.") + nome + QStringLiteral(" = R.") + nome + QStringLiteral(") OR (R.")
                + nome + QStringLiteral(" IS NULL))");
        else
            texto += QStringLiteral(" AND (P.") + nome + QStringLiteral(" = R.") + nome + QLatin1Char(')');
    }
    return texto;
}

// The pattern of null keys of a record (a 1 bit per null key) that the
// reading of the keys did not already search its copies by.
quint64 PadraoNulas(const TLoteConjunto &l, const TBRegistro &r)
{
    quint64 padrao = 0;
    for (qsizetype k = 0; k < l.Chaves.size(); ++k)
        if (!l.ChavesForaDosIndices.contains(l.Chaves.at(k)->Nome) && ChaveNula(*l.Chaves.at(k), r))
            padrao |= quint64(1) << k;
    return padrao;
}

// The key values and the area of the batch's records, each beside its
// copies by all its keys (the copies of a record with no null key that an
// index holds; a LEFT
// JOIN reads the batch's rows first, as SQLite keeps its order). False when
// a record of the batch is not there.
bool LerChavesDoLote(TDConsulta &consulta, const TDRegistro &armazenador, const TMapaColunas &mapa,
                     const TVetorPersistenteID &lote, TLoteConjunto &l)
{
    QStringList colunasChave{QStringLiteral("R.RegistroID"), QStringLiteral("R.Temporario"),
                             QStringLiteral("R.Removido")};
    for (const TCampoMapa *c : l.Chaves)
        colunasChave << QStringLiteral("R.") + c->Nome;
    const TSqlParametros condicaoR = CondicoesPorLoteParametros(lote, QStringLiteral("R.RegistroID")).first();
    QVariantList parametrosChaves;
    const QString juncao = CondicaoCopias(l, 0, parametrosChaves);
    parametrosChaves += condicaoR.Parametros;
    consulta.Abrir(QStringLiteral("SELECT ") + colunasChave.join(QStringLiteral(", "))
                       + QStringLiteral(", P.RegistroID AS C FROM ") + l.Tabela + QStringLiteral(" R LEFT JOIN ")
                       + l.Tabela + QStringLiteral(" P ON ") + juncao + QStringLiteral(" WHERE ") + condicaoR.Texto,
                   parametrosChaves);
    const qsizetype posicaoCopia = l.Chaves.size() + 3;
    for (const TCampoMapa *c : l.Chaves)
        l.Iguais.insert(c->Nome);
    bool areaDasCopias = true;
    for (; !consulta.FimDeDados(); consulta.Proximo()) {
        const double id = consulta.LerFloat(QStringLiteral("RegistroID"));
        if (const QVariant &copia = consulta.ValorNaPosicao(posicaoCopia); !copia.isNull())
            l.CopiasPorChaves << qMakePair(id, copia.toDouble());
        if (l.ChavesLidas.count(id))
            continue;  // another copy of a record already read
        std::unique_ptr<TBRegistro> r = armazenador.NovoRegistro();
        r->RegistroID = id;
        areaDasCopias = areaDasCopias && consulta.LerInteiro(QStringLiteral("Temporario")) == 0
            && consulta.LerInteiro(QStringLiteral("Removido")) == REMOVIDO_NAO;
        for (qsizetype k = 0; k < l.Chaves.size(); ++k) {
            mapa.LerValor(*l.Chaves.at(k), consulta.ValorNaPosicao(k + 3), *r);
            if (ChaveNula(*l.Chaves.at(k), *r))
                l.Iguais.remove(l.Chaves.at(k)->Nome);
        }
        l.ChavesLidas.emplace(r->RegistroID, std::move(r));
    }
    consulta.Fechar();
    if (areaDasCopias)
        l.Iguais << QStringLiteral("Temporario") << QStringLiteral("Removido");
    return l.ChavesLidas.size() == size_t(lote.size());
}

// Whether two records of the batch could be each other's copies once one of
// them is written (every pair of the batch: each record looked up once, not
// per pair).
bool CopiasEntreSi(const TLoteConjunto &l, const TVetorPersistenteID &lote)
{
    std::vector<const TBRegistro *> emOrdem;
    emOrdem.reserve(size_t(lote.size()));
    for (double id : lote)
        emOrdem.push_back(l.ChavesLidas.at(id).get());
    for (size_t i = 0; i < emOrdem.size(); ++i)
        for (size_t j = i + 1; j < emOrdem.size(); ++j) {
            const TBRegistro &a = *emOrdem[i];
            const TBRegistro &b = *emOrdem[j];
            if (std::all_of(l.Chaves.cbegin(), l.Chaves.cend(),
                            [&](const TCampoMapa *c) { return PodemCoincidir(*c, a, b); }))
                return true;
        }
    return false;
}

// The copies, one query per pattern of null keys (so that each is the
// record's own query and the key index serves it); those of the records
// with no null key that an index holds were read with the keys. False for a copy shared by two
// records, or one the batch itself holds: one by one, the later record sees
// what the earlier wrote.
bool LerCopias(TDConsulta &consulta, const TVetorPersistenteID &lote, TLoteConjunto &l)
{
    QHash<quint64, TVetorPersistenteID> porPadrao;
    QList<quint64> padroes;
    for (double id : lote) {
        const quint64 padrao = PadraoNulas(l, *l.ChavesLidas.at(id));
        if (!porPadrao.contains(padrao))
            padroes << padrao;
        porPadrao[padrao] << id;
    }
    QSet<double> copiasVistas;
    const auto anotarCopia = [&](double registro, double copia) {
        if (copiasVistas.contains(copia) || l.ChavesLidas.count(copia))
            return false;
        copiasVistas.insert(copia);
        l.Copias[registro] << copia;
        return true;
    };
    for (const auto &par : std::as_const(l.CopiasPorChaves))
        if (!anotarCopia(par.first, par.second))
            return false;
    for (quint64 padrao : padroes) {
        if (padrao == 0)
            continue;
        const TVetorPersistenteID &ids = porPadrao.value(padrao);
        const TSqlParametros registros = CondicoesPorLoteParametros(ids, QStringLiteral("R.RegistroID")).first();
        // The batch's rows first, by their key, then each one's copies
        // (SQLite keeps the order of a CROSS JOIN; without it, and without
        // statistics, it may read every permanent row once per batch).
        QVariantList parametros = registros.Parametros;
        const QString texto = QStringLiteral("SELECT R.RegistroID AS I, P.RegistroID AS C FROM ") + l.Tabela
            + QStringLiteral(" R CROSS JOIN ") + l.Tabela + QStringLiteral(" P WHERE (") + registros.Texto
            + QStringLiteral(") AND ") + CondicaoCopias(l, padrao, parametros);
        consulta.Abrir(texto, parametros);
        for (; !consulta.FimDeDados(); consulta.Proximo())
            if (!anotarCopia(consulta.LerFloat(QStringLiteral("I")), consulta.LerFloat(QStringLiteral("C"))))
                return false;
        consulta.Fechar();
    }
    return true;
}

// The imported values over each copy's row (copy, record), the columns the
// copies already hold left alone; a copy is permanent already (Importado).
void SobrescreverCopias(TDConsulta &consulta, const TLoteConjunto &l, const QList<QPair<double, double>> &sobrescritas,
                        const QVariant &responsavel, const QVariant &hoje)
{
    QStringList diferentes;
    for (const QString &coluna : l.Copiadas)
        if (!l.Iguais.contains(coluna))
            diferentes << coluna;
    const QString listaDiferentes = diferentes.join(QStringLiteral(", "));
    for (qsizetype i = 0; i < sobrescritas.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        const QList<QPair<double, double>> parte = sobrescritas.mid(i, TAMANHO_LOTE_IDENTIFICADORES);
        TVetorPersistenteID alvos;
        for (const auto &par : parte)
            alvos << par.first;
        const TSqlParametros caso = CasoIdentificadores(l.Tabela + QStringLiteral(".RegistroID"), parte);
        const TSqlParametros onde = CondicoesPorLoteParametros(alvos).first();
        const int n = consulta.Executar(
            QStringLiteral("UPDATE ") + l.Tabela + QStringLiteral(" SET (") + listaDiferentes
                + QStringLiteral(") = (SELECT ") + listaDiferentes + QStringLiteral(" FROM ") + l.Tabela
                + QStringLiteral(" R WHERE R.RegistroID = ") + caso.Texto
                + QStringLiteral("), ImportadoRepetido = ?, RespAlt = ?, DataAlt = ? WHERE ") + onde.Texto,
            caso.Parametros + QVariantList{REPETIDO_NENHUM, responsavel, hoje} + onde.Parametros);
        if (n != parte.size())
            throw EDRegistroNaoEncontrado();
    }
}

// The records without a copy (record, new identifier) stored as new
// permanent records, in the batch's order.
void InserirNovas(TDConsulta &consulta, const TLoteConjunto &l, const QList<QPair<double, double>> &novas,
                  const QVariant &responsavel, const QVariant &hoje)
{
    if (novas.isEmpty())
        return;
    const QString lista = l.Copiadas.join(QStringLiteral(", "));
    TVetorPersistenteID origens;
    for (const auto &par : novas)
        origens << par.first;
    const TSqlParametros caso = CasoIdentificadores(QStringLiteral("RegistroID"), novas);
    const TSqlParametros onde = CondicoesPorLoteParametros(origens).first();
    const int n = consulta.Executar(
        QStringLiteral("INSERT INTO ") + l.Tabela + QStringLiteral(" (RegistroID, ") + lista
            + QStringLiteral(", Importado, ImportadoRepetido, RespAlt, DataIns) SELECT ") + caso.Texto
            + QStringLiteral(", ") + lista + QStringLiteral(", ?, ?, ?, ? FROM ") + l.Tabela + QStringLiteral(" WHERE ")
            + onde.Texto,
        caso.Parametros + QVariantList{AREA_PERMANENTE, REPETIDO_NENHUM, responsavel, hoje} + onde.Parametros);
    if (n != novas.size())
        throw EDFalhaCriacaoRegistro();
}

// ---- The replace in the order of the identifiers ----------------------------------------

// The key values of a record as the repeated-record query compares them: a
// single-precision column at single precision, a zero without its sign; a
// null one (a 1 bit of nulas) as a zero.
std::vector<double> ChaveComparada(const QList<const TCampoMapa *> &chaves, const TBRegistro &r, quint64 &nulas)
{
    std::vector<double> valores;
    valores.reserve(size_t(chaves.size()));
    for (qsizetype k = 0; k < chaves.size(); ++k) {
        const TCampoMapa *c = chaves.at(k);
        double v = c->Numero(r);
        if (ChaveNula(*c, r)) {
            nulas |= quint64(1) << k;
            v = 0;
        } else if (c->Tipo == TTipoCampo::Simples) {
            v = double(float(v));
        }
        valores.push_back(v == 0 ? 0.0 : v);
    }
    return valores;
}

struct THashChave {
    size_t operator()(const std::vector<double> &valores) const
    {
        size_t h = 0;
        for (double v : valores)
            h = h * 1000003u ^ std::hash<double>{}(v);
        return h;
    }
};

// Whether no two of the records' keys (ChaveComparada) can match: they
// differ in a key that no record leaves null (a 1 bit of nulas).
bool ChavesSemEncontro(std::vector<std::vector<double>> &chaves, quint64 nulas)
{
    std::unordered_set<std::vector<double>, THashChave> vistas;
    vistas.reserve(chaves.size());
    for (std::vector<double> &valores : chaves) {
        for (size_t k = 0; k < valores.size(); ++k)
            if (nulas & (quint64(1) << k))
                valores[k] = 0;
        if (!vistas.insert(std::move(valores)).second)
            return false;
    }
    return true;
}

// A batch of the command read before anything is written: its records (in
// the order of their identifiers) and their permanent copies.
struct TLoteLido {
    TVetorPersistenteID Lote;
    TLoteConjunto Dados;
};

// The records of a replace taken in the order of their identifiers, a batch
// at a time, which is the order of their rows in the table and in the
// indexes they share: a command's list may come in any order (that of an
// index its search went by, dates before stations), and its batches would
// then reach rows spread all over the table and its indexes. Read here,
// every batch, before anything is written; false (nothing written) when the
// order could change what the command leaves: two records whose keys may
// match (one by one the later would find the earlier's row, or their shared
// copy, as it was written), or a batch that cannot go by statements on sets.
// Two records may match unless they differ in a key that no record of the
// command leaves null (a null key matches any value). Without such a pair,
// the copies a record finds are the permanent rows it finds before the
// command, whatever the command writes before it.
bool LerLotesEmOrdem(TDConsulta &consulta, const TDRegistro &armazenador, const TVetorPersistenteID &ids,
                     TAcompanhamento *acompanhamento, std::vector<TLoteLido> &lotes)
{
    const TDRegistro::TRegraRepetidos regra = armazenador.RegraRepetidos();
    const TMapaColunas *mapa = regra.Mapa;
    if (!mapa || mapa != armazenador.MapaCopia() || armazenador.TabelasRemocao().size() != 1
        || armazenador.RecusarRepetidoNovo || ids.isEmpty())
        return false;
    TVetorPersistenteID ordem = ids;
    std::sort(ordem.begin(), ordem.end());
    if (std::adjacent_find(ordem.cbegin(), ordem.cend()) != ordem.cend())
        return false;
    std::vector<std::vector<double>> chaves;
    quint64 nulas = 0;  // the keys some record leaves null
    for (qsizetype i = 0; i < ordem.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        if (acompanhamento)
            acompanhamento->VerificarParada();
        TLoteLido lido;
        lido.Lote = ordem.mid(i, TAMANHO_LOTE_IDENTIFICADORES);
        TLoteConjunto &l = lido.Dados;
        l.Regra = regra;
        if (!ColunasDoConjunto(*mapa, l))
            return false;
        l.Tabela = armazenador.TabelaPrincipal();
        l.ChavesForaDosIndices = ChavesForaDosIndices(l.Tabela, l.Chaves);
        if (!LerChavesDoLote(consulta, armazenador, *mapa, lido.Lote, l))
            return false;
        for (const auto &par : l.ChavesLidas)
            chaves.push_back(ChaveComparada(l.Chaves, *par.second, nulas));
        if (!LerCopias(consulta, lido.Lote, l))
            return false;
        l.ChavesLidas.clear();
        lotes.push_back(std::move(lido));
    }
    return ChavesSemEncontro(chaves, nulas);
}

// The batches LerLotesEmOrdem read, written in their order; the records
// without a copy take their new identifiers in the command's order (from
// novoID), as one by one. The rows written, counted.
int GravarLotesEmOrdem(TDConsulta &consulta, const TVetorPersistenteID &ids, const std::vector<TLoteLido> &lotes,
                       const std::function<double()> &novoID, const QVariant &responsavel, const QVariant &hoje,
                       TAcompanhamento *acompanhamento)
{
    QSet<double> comCopia;
    for (const TLoteLido &lido : lotes)
        for (auto it = lido.Dados.Copias.cbegin(); it != lido.Dados.Copias.cend(); ++it)
            if (!it.value().isEmpty())
                comCopia.insert(it.key());
    QHash<double, double> novos;
    for (double id : ids)
        if (!comCopia.contains(id))
            novos.insert(id, novoID());
    int escritos = 0;
    int feitos = 0;
    for (const TLoteLido &lido : lotes) {
        if (acompanhamento)
            acompanhamento->VerificarParada();
        QList<QPair<double, double>> sobrescritas;  // (copy, record)
        QList<QPair<double, double>> novas;         // (record, new identifier)
        for (double id : lido.Lote) {
            const TVetorPersistenteID c = lido.Dados.Copias.value(id);
            if (c.isEmpty())
                novas << qMakePair(id, novos.value(id));
            for (double p : c)
                sobrescritas << qMakePair(p, id);
        }
        SobrescreverCopias(consulta, lido.Dados, sobrescritas, responsavel, hoje);
        InserirNovas(consulta, lido.Dados, novas, responsavel, hoje);
        escritos += int(sobrescritas.size() + novas.size());
        feitos += int(lido.Lote.size());
        if (acompanhamento)
            acompanhamento->DefinirPosicao(feitos - 1);
    }
    return escritos;
}

} // namespace

bool TDRegistro::SubstituirLoteEmConjunto(TDConsulta &consulta, const TVetorPersistenteID &lote,
                                          const std::function<double()> &novoID, QSet<double> &gravados,
                                          int &escritos)
{
    TLoteConjunto l;
    l.Regra = RegraRepetidos();
    const TMapaColunas *mapa = l.Regra.Mapa;
    if (!mapa || mapa != MapaCopia() || TabelasRemocao().size() != 1 || RecusarRepetidoNovo || lote.isEmpty())
        return false;
    if (!ColunasDoConjunto(*mapa, l) || SemRepetidos(lote).size() != lote.size())
        return false;
    l.Tabela = TabelaPrincipal();
    l.ChavesForaDosIndices = ChavesForaDosIndices(l.Tabela, l.Chaves);
    if (!LerChavesDoLote(consulta, *this, *mapa, lote, l) || CopiasEntreSi(l, lote) || !LerCopias(consulta, lote, l))
        return false;

    QList<QPair<double, double>> sobrescritas;  // (copy, record)
    QList<QPair<double, double>> novas;         // (record, new identifier)
    for (double id : lote) {
        const TVetorPersistenteID c = l.Copias.value(id);
        if (c.isEmpty())
            novas << qMakePair(id, novoID());
        for (double p : c)
            sobrescritas << qMakePair(p, id);
    }
    const QVariant responsavel = ObterUsuarioResponsavel();
    const QVariant hoje = ValorParametro(m_banco, TTipoCampo::Data, HojeGravacao());
    SobrescreverCopias(consulta, l, sobrescritas, responsavel, hoje);
    InserirNovas(consulta, l, novas, responsavel, hoje);
    for (const auto &par : sobrescritas)
        gravados.insert(par.first);
    for (const auto &par : novas)
        gravados.insert(par.second);
    escritos += int(sobrescritas.size() + novas.size());
    return true;
}

void TDRegistro::IncorporarImportados(const TVetorPersistenteID &ids, int modo, bool comparacaoCompleta,
                                      TAcompanhamento *acompanhamento, const TVersoesLista &versoesLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        if (acompanhamento) {
            acompanhamento->DefinirLegenda(QStringLiteral("Atualizando Registros..."));
            acompanhamento->DefinirMaximo(int(ids.size()) - 1);
            acompanhamento->DefinirPosicao(0);
        }
        const THojeGravacao hoje;
        // The pages of a long merge go back from the WAL into the file on a
        // thread of their own, as an area move's do.
        const TCopiaParalela copia(m_banco, ids.size());
        int escritos = 0;
        // The whole command in one transaction: merged all, or (a failure, a
        // stop asked through the feedback object) nothing. Each record in
        // order, so that one merged earlier is found by the later ones as a
        // permanent copy.
        NaTransacaoComEspera(m_banco, [&] {
            escritos = 0;
            TDConsulta consulta(m_banco);
            // The chosen records as the list showed them.
            ConferirVersoes(consulta, ids, versoesLista);
            TDConsulta repetidos(m_banco);
            // The chosen records of a kind with a copy map are read 75 at a
            // time; one this command has written since is read again.
            std::unordered_map<double, std::unique_ptr<TBRegistro>> lidos;
            QSet<double> gravados;
            // The identifiers of the copies made new, drawn 75 at a time.
            double proximoID = 0;
            int reservados = 0;
            const auto novoID = [&] {
                if (reservados == 0) {
                    proximoID = ReservarIdentificadores(consulta, QStringLiteral("RegistroID"),
                                                        TAMANHO_LOTE_IDENTIFICADORES);
                    reservados = TAMANHO_LOTE_IDENTIFICADORES;
                }
                --reservados;
                return proximoID++;
            };
            // A replace by key goes a batch at a time by statements on sets of
            // identifiers where the kind and the batch allow it, leaving what
            // the records one by one leave: the whole command in the order of
            // the identifiers where that order changes nothing.
            const bool emConjunto = IncorporarEmConjunto && modo == 2 && !comparacaoCompleta;
            std::vector<TLoteLido> emOrdem;
            const bool ordenados = emConjunto && LerLotesEmOrdem(consulta, *this, ids, acompanhamento, emOrdem);
            if (ordenados)
                escritos = GravarLotesEmOrdem(consulta, ids, emOrdem, novoID, ObterUsuarioResponsavel(),
                                              ValorParametro(m_banco, TTipoCampo::Data, HojeGravacao()),
                                              acompanhamento);
            for (qsizetype i = ordenados ? ids.size() : 0; i < ids.size(); ++i) {
                if (acompanhamento)
                    acompanhamento->VerificarParada();
                if (i % TAMANHO_LOTE_IDENTIFICADORES == 0) {
                    const TVetorPersistenteID lote = ids.mid(i, TAMANHO_LOTE_IDENTIFICADORES);
                    if (emConjunto && SubstituirLoteEmConjunto(consulta, lote, novoID, gravados, escritos)) {
                        i += lote.size() - 1;
                        if (acompanhamento)
                            acompanhamento->DefinirPosicao(int(i));
                        continue;
                    }
                    lidos = CarregarParaCopia(lote);
                }
                std::unique_ptr<TBRegistro> importado;
                const auto lido = lidos.find(ids.at(i));
                if (lido != lidos.end() && lido->second && !gravados.contains(ids.at(i))) {
                    importado = std::move(lido->second);
                } else {
                    importado = NovoRegistro();
                    importado->RegistroID = ids.at(i);
                    LerRegistro(consulta, *importado);
                }
                repetidos.Abrir(RepetidosParametros(*importado, comparacaoCompleta));
                TVetorPersistenteID permanentes;
                for (; !repetidos.FimDeDados(); repetidos.Proximo())
                    permanentes << repetidos.LerFloat(QStringLiteral("RegistroID"));
                repetidos.Fechar();
                if (permanentes.isEmpty()) {
                    // Copied into the permanent area as a new record.
                    importado->RegistroID = 0;
                    importado->Importado = AREA_PERMANENTE;
                    importado->ImportadoRepetido = REPETIDO_NENHUM;
                    GravarNaTransacao(consulta, *importado, novoID());
                    gravados.insert(importado->RegistroID);
                    ++escritos;
                }
                for (double p : permanentes) {
                    if (modo == 1) {
                        std::unique_ptr<TBRegistro> permanente = NovoRegistro();
                        permanente->RegistroID = p;
                        LerRegistro(consulta, *permanente);
                        if (permanente->PreencherBrancos(*importado)) {
                            GravarNaTransacao(consulta, *permanente);
                            gravados.insert(p);
                            ++escritos;
                        }
                    } else if (modo == 2) {
                        // The imported values over the permanent copy's row.
                        importado->RegistroID = p;
                        importado->Importado = AREA_PERMANENTE;
                        importado->ImportadoRepetido = REPETIDO_NENHUM;
                        GravarNaTransacao(consulta, *importado);
                        gravados.insert(p);
                        ++escritos;
                    }
                }
                if (acompanhamento)
                    acompanhamento->DefinirPosicao(int(i));
            }
            // A stop asked during the last record still undoes the command.
            if (acompanhamento)
                acompanhamento->VerificarParada();
            // On a file the identifiers not used go back to the counter (its
            // row is this transaction's); a server's are a gap.
            DevolverIdentificadores(m_banco, consulta, QStringLiteral("RegistroID"), reservados);
        });
        // Only the kind's own tables were written, and only by rows added
        // or by values over copies found by their keys (the keys and areas
        // of the copies kept).
        AtualizarEstatisticasAposAcrescimo(m_banco, escritos, TabelasRemocao());
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}
