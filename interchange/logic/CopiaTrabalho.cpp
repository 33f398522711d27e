#include "interchange/logic/CopiaTrabalho.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/AtualizacaoIntercambio.h"

#include "core/Acompanhamento.h"
#include "core/ErrosSistema.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/CompanheirosSQLite.h"
#include "data/CopiaArquivoBanco.h"
#include "data/DefinicaoEsquema.h"
#include "data/ExcecoesDados.h"
#include "data/InsercaoNativa.h"
#include "data/LeitorMdb.h"
#include "data/PastasAbandonadas.h"
#include "data/ConexaoArquivo.h"
#include "data/EsquemaSQLite.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

QString TipoSQLite(TTipoColunaMdb tipo)
{
    switch (tipo) {
    case TTipoColunaMdb::Texto:
    case TTipoColunaMdb::Memo: return S("TEXT COLLATE NOCASE");
    case TTipoColunaMdb::Logico:
    case TTipoColunaMdb::Inteiro: return S("INTEGER");
    case TTipoColunaMdb::Real:
    case TTipoColunaMdb::Moeda:
    case TTipoColunaMdb::Decimal: return S("DOUBLE");
    case TTipoColunaMdb::DataHora: return S("DATETIME");
    case TTipoColunaMdb::Ole:
    case TTipoColunaMdb::Binario: return S("BLOB");
    }
    return S("BLOB");
}

// The reader's value as the file database keeps it.
QVariant ValorSQLite(const QVariant &valor)
{
    if (!valor.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    switch (valor.typeId()) {
    case QMetaType::Bool: return QVariant(qint64(valor.toBool() ? 1 : 0));
    case QMetaType::QDateTime: {
        const QDateTime dh = valor.toDateTime();
        char texto[20] = {};
        if (EscreverDataHora(dh.date(), dh.time(), texto))
            return QVariant(QString::fromLatin1(texto, 19));
        return QVariant(QMetaType(QMetaType::QString));
    }
    default: return valor;
    }
}

class TFalhaCopia : public TExcecao {
public:
    explicit TFalhaCopia(const QString &motivo)
        : TExcecao(S("não foi possível copiar o arquivo para a cópia de trabalho (%1)").arg(motivo))
    {
    }
};

// The indexes an interchange file of the current version has on a table of
// the schema, each its columns: its key, then its other indexes, but those of
// the explorer's lists and of the servers (which a new file leaves out).
QList<QStringList> IndicesDoIntercambio(const TTabelaEsquema &t)
{
    QList<QStringList> indices;
    if (!t.ChavePrimaria.isEmpty())
        indices << t.ChavePrimaria;
    for (const TIndiceEsquema &i : t.Indices) {
        if (!i.SoListas && !i.SoServidores)
            indices << i.Colunas;
    }
    return indices;
}

// Whether the index's columns begin with those columns (names without case).
bool Comeca(const QStringList &indice, const QStringList &colunas)
{
    if (indice.size() < colunas.size())
        return false;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        if (indice.at(i).compare(colunas.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The copy made to be read as an interchange file of the current version is
// read: each table of the schema that holds rows gets the indexes such a
// file has on it, on the columns the copy has, where no index of the copy
// begins with those columns already. The import reads each record by its
// identifier, and its child rows by their record's: in a table without an
// index on it each of those reads goes over the whole table, a time that
// grows with the square of the file (a copy of an Access table has no index;
// nor has a table that an older version's upgrade makes or fills). None is
// unique: a legacy file may hold a key twice, which the import takes once all
// the same. An index that cannot be made is done without: the copy reads the
// same rows, only slower.
void IndexarCopia(const QSqlDatabase &db)
{
    const QStringList tabelas = EsquemaSQLite::Nomes(db, S("table"));
    QSqlQuery q(db);
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas) {
        // The copy's own name of the table, in its case of letters.
        const auto achada = std::find_if(tabelas.cbegin(), tabelas.cend(), [&t](const QString &nome) {
            return nome.compare(t.Nome, Qt::CaseInsensitive) == 0;
        });
        if (achada == tabelas.cend())
            continue;
        const QString tabela = *achada;
        const QString id = IdentificadorCopia(tabela);
        if (!q.exec(S("SELECT 1 FROM %1 LIMIT 1").arg(id)) || !q.next())
            continue;
        q.finish();
        const QStringList colunas = EsquemaSQLite::Colunas(db, tabela);
        QList<QStringList> existentes = EsquemaSQLite::ColunasIndices(db, tabela);
        int n = 0;
        for (const QStringList &indice : IndicesDoIntercambio(t)) {
            bool possivel = true;
            QStringList nomes;
            for (const QString &c : indice) {
                possivel = possivel && colunas.contains(c, Qt::CaseInsensitive);
                nomes << IdentificadorCopia(c);
            }
            if (!possivel
                || std::any_of(existentes.cbegin(), existentes.cend(),
                               [&indice](const QStringList &e) { return Comeca(e, indice); }))
                continue;
            const QString nome = IdentificadorCopia(S("tarvo_copia_%1_%2").arg(tabela).arg(++n));
            if (q.exec(S("CREATE INDEX %1 ON %2 (%3)").arg(nome, id, nomes.join(S(", ")))))
                existentes << indice;
        }
    }
}

// The lock of a folder: its file "trava" open and locked; -1 when another
// descriptor (a live run) holds it or it cannot be opened.
int TravarPasta(const QString &pasta, bool criar)
{
    return TravarArquivoExclusivo(pasta + QLatin1Char('/') + QLatin1String(ARQUIVO_TRAVA_PASTA), criar);
}

} // namespace

int TCopiaTrabalho::RemoverAbandonadas()
{
    // The folders holding nothing but a copy, its journal files and the
    // lock; an earlier version's folder, made with no lock, goes too.
    static const QSet<QString> proprios = [] {
        QSet<QString> nomes{S("copia.db")};
        for (const QString &companheiro : CompanheirosSQLite(S("copia.db")))
            nomes.insert(companheiro);
        return nomes;
    }();
    return RemoverPastasAbandonadas([](const QString &nome) { return proprios.contains(nome); },
                                    TTravaPasta::SeHouver);
}

TCopiaTrabalho::TCopiaTrabalho()
{
    // What a run that was killed left (a copy as large as the Access file).
    RemoverAbandonadas();
    if (!m_pasta.isValid())
        throw TExcecao(S("não foi possível criar a pasta temporária da cópia de trabalho (%1)")
                           .arg(TraduzirTextoSistema(m_pasta.errorString())));
    // QTemporaryDir makes the folder for its owner only. Its lock tells the
    // next runs that it is in use.
    m_trava = TravarPasta(m_pasta.path(), true);
}

TCopiaTrabalho::~TCopiaTrabalho()
{
    // The folder holds the copy alone (its journal is kept in memory) and the
    // lock: they and the folder go without a walk of the folder. Anything
    // else found there goes with the folder all the same.
    if (!m_pasta.isValid())
        return;
    QFile::remove(m_pasta.filePath(S("copia.db")));
    QFile::remove(m_pasta.filePath(QLatin1String(ARQUIVO_TRAVA_PASTA)));
    if (m_trava >= 0)
        ::close(m_trava);
    if (QDir().rmdir(m_pasta.path()))
        m_pasta.setAutoRemove(false);
}

bool TCopiaTrabalho::CopiarAccess(const QString &arquivoAccess, TAcompanhamento *relator)
{
    TLeitorMdb leitor(arquivoAccess);
    return CopiarAccess(leitor, relator);
}

bool TCopiaTrabalho::CopiarAccess(TLeitorMdb &leitor, TAcompanhamento *relator)
{
    const QString caminho = m_pasta.filePath(S("copia.db"));
    QFile::remove(caminho);
    bool copiado = false;
    {
        TConexaoArquivo conexao(caminho, false);
        QSqlDatabase db = conexao.Db();
        if (!db.isOpen())
            throw TFalhaCopia(db.lastError().text());
        try {
            QSqlQuery q(db);
            auto executar = [&](const QString &sql) {
                if (!q.exec(sql))
                    throw TFalhaCopia(q.lastError().text());
            };
            // A copy that fails is removed: its writes need not wait for the
            // disk.
            EsquemaSQLite::GravacaoDescartavel(db);
            if (!db.transaction())
                throw TFalhaCopia(db.lastError().text());
            // The copy's header is written even when the Access file holds no
            // table: an empty file would read as no database at all.
            if (QSqlError erro; !EsquemaSQLite::MarcarVersaoUsuario(db, 1, erro))
                throw TFalhaCopia(erro.text());
            const int total = int(leitor.Tabelas().size());
            int feitas = 0;
            copiado = true;
            for (const TTabelaMdb &tabela : leitor.Tabelas()) {
                QStringList colunas;
                QStringList marcas;
                for (const TColunaMdb &c : tabela.Colunas) {
                    colunas << IdentificadorCopia(c.Nome) + QLatin1Char(' ') + TipoSQLite(c.Tipo);
                    marcas << S("?");
                }
                executar(S("CREATE TABLE %1 (%2)").arg(IdentificadorCopia(tabela.Nome), colunas.join(S(", "))));
                // The rows through one native statement: Qt's binding would
                // cost more than the rest of the copy.
                std::optional<TInsercaoNativa> insercao;
                try {
                    insercao.emplace(db, S("INSERT INTO %1 VALUES (%2)")
                                             .arg(IdentificadorCopia(tabela.Nome), marcas.join(S(", "))));
                } catch (const ESqlFalha &e) {
                    throw TFalhaCopia(e.Mensagem());
                }
                leitor.AbrirTabela(tabela.Nome);
                QList<QVariant> valores;
                int linhas = 0;
                while (leitor.ProximaLinha(valores)) {
                    for (QVariant &v : valores)
                        v = ValorSQLite(v);
                    try {
                        insercao->Executar(valores);
                    } catch (const ESqlFalha &e) {
                        throw TFalhaCopia(e.Mensagem());
                    }
                    if (relator && (++linhas % 1024) == 0 && relator->PararPedido())
                        break;
                }
                if (relator && relator->PararPedido()) {
                    copiado = false;
                    break;
                }
                if (relator)
                    relator->DefinirProgresso(++feitas, total);
            }
            if (!copiado) {
                db.rollback();
            } else if (!db.commit()) {
                throw TFalhaCopia(db.lastError().text());
            }
        } catch (...) {
            db.rollback();
            db.close();
            QFile::remove(caminho);
            throw;
        }
    }
    if (!copiado) {
        QFile::remove(caminho);
        return false;
    }
    m_caminho = caminho;
    if (AoCopiarAccess)
        AoCopiarAccess(m_caminho);
    return true;
}

void TCopiaTrabalho::CopiarSQLite(const QString &arquivo)
{
    const QString caminho = m_pasta.filePath(S("copia.db"));
    QFile::remove(caminho);
    // A file in WAL mode with changes in its -wal is read through a -shm that
    // must exist or be made: where it cannot, say why and what to do. One
    // read "immutable" needs none.
    const TLeituraBanco escolha = EscolherLeituraBanco(arquivo, TAcessoArquivos::Sistema(), TUsoLeitura::Momento);
    if (!escolha.Imutavel && !escolha.Recusa.isEmpty())
        throw TFalhaCopia(escolha.Recusa);
    try {
        CopiarArquivoBanco(arquivo, caminho);
    } catch (const ESqlFalha &e) {
        QFile::remove(caminho);
        throw TFalhaCopia(e.Mensagem());
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    m_caminho = caminho;
}

void TCopiaTrabalho::Atualizar(const QString &chave)
{
    TConexaoArquivo copia(m_caminho, false);
    QSqlDatabase db = copia.Db();
    if (!db.isOpen())
        throw EAtualizacaoIntercambio(db.lastError().text());
    // The copy is thrown away when anything fails: its statements need not
    // wait for the disk.
    EsquemaSQLite::GravacaoDescartavel(db);
    AtualizacaoIntercambio::Atualizar(db, chave);
    IndexarCopia(db);
}
