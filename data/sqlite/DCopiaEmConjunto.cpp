#include "data/sqlite/DCopiaEmConjunto.h"

#include "data/ArquivoBanco.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Registro.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DMapaColunas.h"
#include "data/TamanhoColunas.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Its own names: neither TDBanco's savepoints nor the record copy's.
const char *const PONTO = "tarvo_conjunto";
const QString TABELA_LOTE = QStringLiteral("temp.tarvo_lote");

QString Caminho(const QString &arquivo)
{
    const QFileInfo f(arquivo);
    const QString canonico = f.canonicalFilePath();
    return canonico.isEmpty() ? f.absoluteFilePath() : canonico;
}

// The file is attached read-only under ESQUEMA_ORIGEM.
bool Anexado(sqlite3 *h, const QString &arquivo)
{
    const QByteArray esquema = TDCopiaEmConjunto::ESQUEMA_ORIGEM.toUtf8();
    const char *anexado = sqlite3_db_filename(h, esquema.constData());
    return anexado && sqlite3_db_readonly(h, esquema.constData()) == 1
        && Caminho(QString::fromUtf8(anexado)) == Caminho(arquivo);
}

// Attaches the file (outside a transaction), one left attached going first;
// false when it cannot be attached.
bool AnexarArquivo(sqlite3 *h, const QString &arquivo)
{
    const QByteArray esquema = TDCopiaEmConjunto::ESQUEMA_ORIGEM.toUtf8();
    if (sqlite3_db_filename(h, esquema.constData()))
        sqlite3_exec(h, ("DETACH DATABASE " + esquema).constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *anexar = nullptr;
    const QByteArray sql = "ATTACH DATABASE ? AS " + esquema;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &anexar, nullptr) != SQLITE_OK)
        return false;
    const QByteArray uri = UriSomenteLeitura(arquivo).toUtf8();
    sqlite3_bind_text(anexar, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(anexar);
    sqlite3_finalize(anexar);
    // The -shm the attach made beside a write-protected file in WAL mode
    // (ArquivoBanco.h).
    AjustarCompanheirosProprios(arquivo);
    return rc == SQLITE_DONE;
}

void DesanexarOrigem(sqlite3 *h)
{
    sqlite3_exec(h, ("DETACH DATABASE " + TDCopiaEmConjunto::ESQUEMA_ORIGEM.toUtf8()).constData(), nullptr, nullptr,
                 nullptr);
}

// The file attached for a run.
class TAnexoExecucao : public TDFonteCopia {
public:
    explicit TAnexoExecucao(TSessaoSQLitePtr sessao) : m_sessao(std::move(sessao)) {}
    ~TAnexoExecucao() override
    {
        if (!sqlite3_get_autocommit(m_sessao->Handle()))
            return;
        sqlite3_exec(m_sessao->Handle(), "DROP TABLE IF EXISTS temp.tarvo_lote", nullptr, nullptr, nullptr);
        DesanexarOrigem(m_sessao->Handle());
    }

private:
    TSessaoSQLitePtr m_sessao;
};

// The condition a source row s of the kind's table meets when no row of the
// permanent area of main's table is its copy (TDRegistro::RegraRepetidos),
// as a record's classification looks copies up: empty when that area holds
// no row at all; none when the kind's copies are not told by its map alone.
// The look-up is broader, never narrower, than the classification's: a text
// key is left out, and a row with a null key is not taken (both go to the
// record path, which classifies them).
std::optional<QString> CondicaoSemCopias(sqlite3 *h, TDRegistro &armazenador, const TMapaColunas *mapa,
                                         const QString &tabela)
{
    const TDRegistro::TRegraRepetidos regra = armazenador.RegraRepetidos();
    if (!regra.Mapa || regra.Mapa != mapa)
        return std::nullopt;
    QString area = QStringLiteral("P.Importado = %1 AND P.Temporario = 0 AND P.Removido = %2")
                       .arg(AREA_PERMANENTE)
                       .arg(REMOVIDO_NAO);
    if (regra.ExigeNaoRepetido)
        area += QStringLiteral(" AND P.ImportadoRepetido = %1").arg(REPETIDO_NENHUM);
    // Whether the area holds any row.
    const QByteArray algum = (QStringLiteral("SELECT 1 FROM main.") + tabela + QStringLiteral(" AS P WHERE ") + area
                              + QStringLiteral(" LIMIT 1"))
                                 .toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, algum.constData(), int(algum.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE)
        return QString();
    if (rc != SQLITE_ROW)
        return std::nullopt;
    QStringList naoNulas, iguais{area};
    for (const TCampoMapa &campo : mapa->Campos) {
        if (campo.Papel != CAMPO_CHAVE || campo.Tipo == TTipoCampo::Texto)
            continue;
        naoNulas << QStringLiteral("s.") + campo.Nome + QStringLiteral(" IS NOT NULL");
        iguais << (campo.Tipo == TTipoCampo::Simples
                       ? QStringLiteral("CAST(P.%1 AS REAL) = CAST(s.%1 AS REAL)").arg(campo.Nome)
                       : QStringLiteral("P.%1 = s.%1").arg(campo.Nome));
    }
    naoNulas << QStringLiteral("NOT EXISTS (SELECT 1 FROM main.") + tabela + QStringLiteral(" AS P WHERE ")
                    + iguais.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    return naoNulas.join(QStringLiteral(" AND "));
}

} // namespace

std::unique_ptr<TDFonteCopia> TDCopiaEmConjunto::Anexar(TDBanco &destino, const QString &arquivo)
{
    const TSessaoSQLitePtr sessao = SessaoSQLite(destino);
    if (!sessao || !sqlite3_get_autocommit(sessao->Handle()))
        return nullptr;
    const char *principal = sqlite3_db_filename(sessao->Handle(), "main");
    if (!principal || !sqlite3_uri_parameter(principal, "mode"))
        return nullptr;
    if (!AnexarArquivo(sessao->Handle(), arquivo))
        return nullptr;
    if (!Anexado(sessao->Handle(), arquivo)) {
        DesanexarOrigem(sessao->Handle());
        return nullptr;
    }
    return std::make_unique<TAnexoExecucao>(sessao);
}

const QString TDCopiaEmConjunto::ESQUEMA_ORIGEM = QStringLiteral("tarvo_origem");

// The rows of the source table that do not pass the check, listed on a
// thread of its own through its own read-only connection to the file.
struct TDCopiaEmConjunto::TVerificacao {
    sqlite3 *Conexao = nullptr;
    std::thread Linha;
    std::mutex Trava;
    std::condition_variable Pronta;
    bool Terminada = false;         // under Trava
    bool Valida = false;            // under Trava
    std::vector<double> Recusados;  // sorted; read once Terminada

    TVerificacao(const QByteArray &uri, const QString &sql)
    {
        if (sqlite3_open_v2(uri.constData(), &Conexao, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                            nullptr)
                != SQLITE_OK
            || !RegistrarFuncaoCopiavel(Conexao)) {
            Terminar(false);
            return;
        }
        const QByteArray texto = sql.toUtf8();
        Linha = std::thread([this, texto] { Terminar(Listar(texto)); });
    }

    ~TVerificacao()
    {
        if (Conexao)
            sqlite3_interrupt(Conexao);
        if (Linha.joinable())
            Linha.join();
        sqlite3_close(Conexao);
    }

    bool Listar(const QByteArray &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(Conexao, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            Recusados.push_back(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
        std::sort(Recusados.begin(), Recusados.end());
        return rc == SQLITE_DONE;
    }

    void Terminar(bool valida)
    {
        {
            std::lock_guard<std::mutex> l(Trava);
            Valida = valida;
            Terminada = true;
        }
        Pronta.notify_all();
    }

    // Whether the list is there (waiting for it when esperar); false when it
    // could not be made.
    bool Conhecida(bool esperar)
    {
        std::unique_lock<std::mutex> l(Trava);
        if (esperar)
            Pronta.wait(l, [this] { return Terminada; });
        return Terminada && Valida;
    }
};

namespace {

// The INSERT's columns and values, from ?2 on for the prepared columns (whose
// binders go to constantes), and the check's arguments with their type
// letters, in calls of at most MAXIMO_ARGUMENTOS_COPIAVEL.
struct TColunasCopia {
    QStringList colunas, valores;
    QList<QStringList> verificados;
    QStringList tipos;
    QStringList tamanhos;  // the texts' lengths their columns hold
    int parametro;         // the next free one
};

TColunasCopia ColunasCopia(const TMapaColunas *mapa, const QString &tabela, const TBRegistro *a, const TBRegistro *b,
                           bool classificados, QList<std::function<int(sqlite3_stmt *, int)>> &constantes)
{
    QStringList colunas{QStringLiteral("RegistroID")};
    QStringList valores{QStringLiteral("?1 + l.pos")};
    QList<QStringList> verificados{{}};
    QStringList tipos{QString()};
    QStringList tamanhos;
    int parametro = 2;
    for (const TCampoMapa &campo : mapa->Campos) {
        colunas << campo.Nome;
        const QString fonte = QStringLiteral("s.") + campo.Nome;
        // Every column is checked, also those the preparation sets: a value
        // the load cannot read sends the record to the record path, which
        // tells why.
        if (verificados.last().size() == MAXIMO_ARGUMENTOS_COPIAVEL) {
            verificados << QStringList();
            tipos << QString();
        }
        verificados.last() << fonte;
        tipos.last() += QLatin1Char(CodigoTipoCampo(campo.Tipo));
        // A text longer than its column holds goes to the record path, which
        // refuses it with the data dictionary's message.
        if (campo.Tipo == TTipoCampo::Texto)
            if (const int limite = LimiteGravacaoColuna(tabela, campo.Nome); limite > 0)
                tamanhos << QStringLiteral("length(%1) <= %2").arg(fonte).arg(limite);
        bool constante;
        if (classificados && campo.Nome.compare(QLatin1String("ImportadoRepetido"), Qt::CaseInsensitive) == 0) {
            // The class of a record without permanent copies, the only ones
            // the statement takes.
            constante = true;
            const TTipoCampo tipo = campo.Tipo;
            constantes << [tipo](sqlite3_stmt *st, int k) {
                return VincularCampoNativo(st, k, tipo, REPETIDO_NENHUM);
            };
        } else if (campo.Tipo == TTipoCampo::Texto) {
            const QString t = campo.Texto(*a);
            constante = t == campo.Texto(*b);
            if (constante)
                constantes << [t](sqlite3_stmt *st, int k) { return VincularTextoNativo(st, k, t); };
        } else {
            const double v = campo.Numero(*a);
            constante = v == campo.Numero(*b);
            if (constante) {
                const TTipoCampo tipo = campo.Tipo;
                constantes << [tipo, v](sqlite3_stmt *st, int k) { return VincularCampoNativo(st, k, tipo, v); };
            }
        }
        valores << (constante ? QStringLiteral("?%1").arg(parametro++) : fonte);
    }
    return {colunas, valores, verificados, tipos, tamanhos, parametro};
}

}  // namespace

std::unique_ptr<TDCopiaEmConjunto> TDCopiaEmConjunto::Criar(TDBanco &origem, const QString &arquivo,
                                                            TDRegistro &armOrigem, TDBanco &destino,
                                                            TDRegistro &armDestino, TPreparo preparo,
                                                            bool verificacaoParalela, bool classificados)
{
    if (&origem == &destino || arquivo.isEmpty())
        return nullptr;
    const TMapaColunas *mapa = armOrigem.MapaCopia();
    if (!mapa || mapa != armDestino.MapaCopia() || armOrigem.TabelaPrincipal() != armDestino.TabelaPrincipal()
        || !armDestino.GravacaoEmUmComando())
        return nullptr;
    const TSessaoSQLitePtr sessaoOrigem = SessaoSQLite(origem);
    const TSessaoSQLitePtr sessao = SessaoSQLite(destino);
    if (!sessaoOrigem || !sessao || sessaoOrigem->Handle() == sessao->Handle())
        return nullptr;
    sqlite3 *h = sessao->Handle();
    // ATTACH and DETACH run outside a transaction only: inside one, the file
    // must be attached for the run (Anexar).
    const bool anexadoAntes = Anexado(h, arquivo);
    if (!anexadoAntes && !sqlite3_get_autocommit(h))
        return nullptr;
    // The file name is attached as a URI (read-only); a connection opened
    // without URIs would take it for a file name and create that file.
    const char *principal = sqlite3_db_filename(h, "main");
    if (!principal || !sqlite3_uri_parameter(principal, "mode"))
        return nullptr;

    const QString tabela = armDestino.TabelaPrincipal();
    std::unique_ptr<TDCopiaEmConjunto> c(new TDCopiaEmConjunto);
    c->m_destino = &destino;
    c->m_sessao = sessao;

    // What the preparation makes of each column: two records of different
    // values prepared; a column that ends the same in both is set by it.
    std::unique_ptr<TBRegistro> a = armOrigem.NovoRegistro();
    std::unique_ptr<TBRegistro> b = armOrigem.NovoRegistro();
    if (!a || !b)
        return nullptr;
    for (const TCampoMapa &campo : mapa->Campos) {
        if (campo.Tipo == TTipoCampo::Texto) {
            campo.DefinirTexto(*a, QStringLiteral("a"));
            campo.DefinirTexto(*b, QStringLiteral("b"));
        } else {
            campo.DefinirNumero(*a, 1);
            campo.DefinirNumero(*b, 2);
        }
    }
    try {
        preparo(*a);
        preparo(*b);
    } catch (...) {
        return nullptr;
    }

    // Parameters: ?1 the counter's value, then the prepared columns, RespAlt,
    // DataIns and the last position taken.
    auto [colunas, valores, verificados, tipos, tamanhos, parametro] =
        ColunasCopia(mapa, tabela, a.get(), b.get(), classificados, c->m_constantes);
    colunas << QStringLiteral("RespAlt") << QStringLiteral("DataIns");
    valores << QStringLiteral("?%1").arg(parametro) << QStringLiteral("?%1").arg(parametro + 1);
    c->m_constantes << [](sqlite3_stmt *st, int k) { return sqlite3_bind_int(st, k, ObterUsuarioResponsavel()); };
    c->m_parametroDataIns = parametro + 1;
    c->m_parametroLimite = parametro + 2;
    QStringList verificacao;
    for (qsizetype i = 0; i < verificados.size(); ++i)
        verificacao << QStringLiteral("tarvo_copiavel('%1', %2)").arg(tipos.at(i), verificados.at(i).join(QStringLiteral(", ")));
    verificacao << tamanhos;
    const QString condicao = verificacao.join(QStringLiteral(" AND "));
    const QString origemTabela = ESQUEMA_ORIGEM + QLatin1Char('.') + tabela;
    // The rows the statement may take beside the check: with classificados,
    // those no permanent row shares the keys with.
    QString semCopias;
    if (classificados) {
        const std::optional<QString> s = CondicaoSemCopias(sessao->Handle(), armDestino, mapa, tabela);
        if (!s)
            return nullptr;
        semCopias = *s;
    }
    const QString condicaoInsercao = semCopias.isEmpty() ? condicao : condicao + QStringLiteral(" AND ") + semCopias;

    try {
        if (!RegistrarFuncaoCopiavel(h))
            return nullptr;
        // The file read-only, by a URI of its path (one left attached by a
        // copy that could not detach it goes first); one attached for the
        // run is used as it is.
        const QByteArray uri = UriSomenteLeitura(arquivo).toUtf8();
        if (!anexadoAntes) {
            if (!AnexarArquivo(h, arquivo))
                return nullptr;
            c->m_anexado = true;
            if (!Anexado(h, arquivo))
                return nullptr;  // the destructor detaches it
        }

        if (sqlite3_exec(h, "CREATE TEMP TABLE IF NOT EXISTS tarvo_lote (pos INTEGER PRIMARY KEY, id REAL)", nullptr,
                         nullptr, nullptr)
            != SQLITE_OK)
            return nullptr;
        c->m_temporaria = true;

        const auto preparar = [&](const QString &sql, sqlite3_stmt *&st) {
            const QByteArray texto = sql.toUtf8();
            if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK)
                throw ESqlFalha(sessao->Erro("preparar"));
        };
        preparar(QStringLiteral("DELETE FROM ") + TABELA_LOTE, c->m_limpar);
        preparar(QStringLiteral("INSERT INTO ") + TABELA_LOTE + QStringLiteral(" (pos, id) VALUES (?, ?)"), c->m_incluir);
        preparar(QStringLiteral("INSERT INTO main.") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                     + QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                     + TABELA_LOTE + QStringLiteral(" AS l JOIN ") + origemTabela
                     + QStringLiteral(" AS s ON s.RegistroID = l.id WHERE l.pos <= ?%1 AND ").arg(c->m_parametroLimite)
                     + condicaoInsercao + QStringLiteral(" ORDER BY l.pos"),
                 c->m_inserir);
        preparar(QStringLiteral("INSERT INTO main.") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                     + QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                     + TABELA_LOTE + QStringLiteral(" AS l JOIN ") + origemTabela
                     + QStringLiteral(" AS s ON s.RegistroID = l.id WHERE l.pos <= ?%1").arg(c->m_parametroLimite)
                     + (semCopias.isEmpty() ? QString() : QStringLiteral(" AND ") + semCopias)
                     + QStringLiteral(" ORDER BY l.pos"),
                 c->m_inserirLivre);
        preparar(QStringLiteral("SELECT l.pos FROM ") + TABELA_LOTE + QStringLiteral(" AS l LEFT JOIN ") + origemTabela
                     + QStringLiteral(" AS s ON s.RegistroID = l.id WHERE s.RegistroID IS NULL OR NOT (")
                     + condicaoInsercao + QStringLiteral(") ORDER BY l.pos LIMIT 1"),
                 c->m_primeiraFalha);
        preparar(QStringLiteral("SELECT RegistroID FROM main.Identificadores"), c->m_contador);
        preparar(QStringLiteral("UPDATE main.Identificadores SET RegistroID = RegistroID + ?"), c->m_mover);
        preparar(QStringLiteral("SAVEPOINT ") + QLatin1String(PONTO), c->m_marcar);
        preparar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + QLatin1String(PONTO), c->m_voltar);
        preparar(QStringLiteral("RELEASE SAVEPOINT ") + QLatin1String(PONTO), c->m_liberar);
        // The rows of the table that do not pass the check (one whose check
        // cannot be told counts as not passing).
        if (verificacaoParalela)
            c->m_verificacao = std::make_unique<TVerificacao>(
                uri, QStringLiteral("SELECT s.RegistroID FROM ") + tabela + QStringLiteral(" AS s WHERE (") + condicao
                         + QStringLiteral(") IS NOT 1"));
    } catch (const TExcecao &) {
        return nullptr;
    }
    return c;
}

TDCopiaEmConjunto::~TDCopiaEmConjunto()
{
    // Rows copied but never concluded are undone.
    if (m_pendentes >= 0 && m_sessao && !sqlite3_get_autocommit(m_sessao->Handle())) {
        sqlite3_exec(m_sessao->Handle(), "ROLLBACK TO SAVEPOINT tarvo_conjunto", nullptr, nullptr, nullptr);
        sqlite3_exec(m_sessao->Handle(), "RELEASE SAVEPOINT tarvo_conjunto", nullptr, nullptr, nullptr);
    }
    m_verificacao.reset();
    for (sqlite3_stmt *st : {m_limpar, m_incluir, m_inserir, m_inserirLivre, m_primeiraFalha, m_contador, m_mover,
                             m_marcar, m_voltar, m_liberar})
        sqlite3_finalize(st);
    Desanexar();
}

void TDCopiaEmConjunto::Desanexar()
{
    if (!m_sessao)
        return;
    sqlite3 *h = m_sessao->Handle();
    // Inside a transaction neither runs; Criar detaches a file left attached.
    if (!sqlite3_get_autocommit(h))
        return;
    if (m_temporaria)
        sqlite3_exec(h, "DROP TABLE IF EXISTS temp.tarvo_lote", nullptr, nullptr, nullptr);
    if (m_anexado)
        sqlite3_exec(h, ("DETACH DATABASE " + ESQUEMA_ORIGEM.toUtf8()).constData(), nullptr, nullptr, nullptr);
    m_temporaria = m_anexado = false;
}

void TDCopiaEmConjunto::Executar(sqlite3_stmt *st)
{
    TReiniciarComando reiniciar(st);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw ESqlFalha(m_sessao->Erro("copiar"));
}

void TDCopiaEmConjunto::Vincular(sqlite3_stmt *st, double base, qsizetype limite)
{
    sqlite3_reset(st);
    int rc = sqlite3_bind_double(st, 1, base);
    int k = 2;
    for (const auto &vincular : m_constantes)
        if (rc == SQLITE_OK)
            rc = vincular(st, k++);
    if (rc == SQLITE_OK)
        rc = VincularCampoNativo(st, m_parametroDataIns, TTipoCampo::Data, HojeGravacao());
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int64(st, m_parametroLimite, sqlite3_int64(limite));
    if (rc != SQLITE_OK)
        throw ESqlFalha(m_sessao->Erro("vincular"));
}

int TDCopiaEmConjunto::Copiar(const QList<double> &ids, qsizetype inicio, qsizetype quantos)
{
    sqlite3 *h = m_sessao->Handle();
    if (m_pendentes >= 0 || quantos <= 0 || inicio < 0 || inicio + quantos > ids.size() || !m_destino->EmTransacao()
        || sqlite3_get_autocommit(h))
        return -1;
    {
        TReiniciarComando reiniciar(m_contador);
        if (sqlite3_step(m_contador) != SQLITE_ROW || sqlite3_column_type(m_contador, 0) == SQLITE_NULL)
            return -1;
        m_base = sqlite3_column_double(m_contador, 0);
        if (EhNulo(m_base))
            return -1;
    }
    bool marcado = false;
    try {
        // The batch's identifiers before the savepoint: going back to it
        // must not bring the last batch's back.
        Executar(m_limpar);
        for (qsizetype i = 0; i < quantos; ++i) {
            TReiniciarComando reiniciar(m_incluir);
            if (sqlite3_bind_int64(m_incluir, 1, sqlite3_int64(i + 1)) != SQLITE_OK
                || sqlite3_bind_double(m_incluir, 2, ids.at(inicio + i)) != SQLITE_OK
                || sqlite3_step(m_incluir) != SQLITE_DONE)
                throw ESqlFalha(m_sessao->Erro("copiar"));
        }
        Executar(m_marcar);
        marcado = true;
        const bool livre = Verificados(ids, inicio, quantos);
        qsizetype copiados = Inserir(quantos, !livre);
        if (livre && copiados == quantos)
            ++m_lotesLivres;
        if (copiados != quantos) {
            // A row missing or not passing the check: those before it only.
            Executar(m_voltar);
            qsizetype falha = 0;
            {
                TReiniciarComando reiniciar(m_primeiraFalha);
                const int rc = sqlite3_step(m_primeiraFalha);
                if (rc == SQLITE_ROW)
                    falha = qsizetype(sqlite3_column_int64(m_primeiraFalha, 0));
                else if (rc != SQLITE_DONE)
                    throw ESqlFalha(m_sessao->Erro("copiar"));
            }
            // Every row passes yet not every one was written: not this way.
            if (falha < 1 || falha > quantos)
                throw ESqlFalha(QStringLiteral("linhas copiadas diferentes das do lote"));
            copiados = falha - 1;
            if (copiados > 0 && Inserir(copiados) != copiados)
                throw ESqlFalha(QStringLiteral("linhas copiadas diferentes das do lote"));
        }
        if (copiados == 0) {
            Executar(m_liberar);
            return 0;
        }
        m_pendentes = copiados;
        return int(copiados);
    } catch (...) {
        return Falhou(marcado);
    }
}

int TDCopiaEmConjunto::Concluir(qsizetype aceitos, QList<double> &novos)
{
    const qsizetype pendentes = m_pendentes;
    m_pendentes = -1;
    if (pendentes < 0 || aceitos < 0 || aceitos > pendentes)
        return pendentes < 0 ? -1 : Falhou(true);
    try {
        if (aceitos < pendentes) {
            // Stopped after the first ones: those only.
            Executar(m_voltar);
            if (aceitos > 0 && Inserir(aceitos) != aceitos)
                throw ESqlFalha(QStringLiteral("linhas copiadas diferentes das do lote"));
        }
        if (aceitos > 0) {
            TReiniciarComando reiniciar(m_mover);
            if (sqlite3_bind_int64(m_mover, 1, sqlite3_int64(aceitos)) != SQLITE_OK
                || sqlite3_step(m_mover) != SQLITE_DONE || sqlite3_changes(m_sessao->Handle()) == 0)
                throw EDFalhaCriacaoIdentificador();
        }
        Executar(m_liberar);
    } catch (...) {
        return Falhou(true);
    }
    for (qsizetype i = 1; i <= aceitos; ++i)
        novos << m_base + double(i);
    return int(aceitos);
}

qsizetype TDCopiaEmConjunto::Inserir(qsizetype limite, bool verificar)
{
    sqlite3_stmt *st = verificar ? m_inserir : m_inserirLivre;
    Vincular(st, m_base, limite);
    Executar(st);
    return qsizetype(sqlite3_changes(m_sessao->Handle()));
}

bool TDCopiaEmConjunto::Verificados(const QList<double> &ids, qsizetype inicio, qsizetype quantos)
{
    if (!m_verificacao || !m_verificacao->Conhecida(false))
        return false;
    const std::vector<double> &recusados = m_verificacao->Recusados;
    if (recusados.empty())
        return true;
    for (qsizetype i = inicio; i < inicio + quantos; ++i)
        if (std::binary_search(recusados.begin(), recusados.end(), ids.at(i)))
            return false;
    return true;
}

void TDCopiaEmConjunto::AguardarVerificacao()
{
    if (m_verificacao)
        m_verificacao->Conhecida(true);
}

int TDCopiaEmConjunto::Falhou(bool marcado)
{
    sqlite3 *h = m_sessao->Handle();
    m_pendentes = -1;
    if (marcado && !sqlite3_get_autocommit(h)) {
        sqlite3_exec(h, "ROLLBACK TO SAVEPOINT tarvo_conjunto", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "RELEASE SAVEPOINT tarvo_conjunto", nullptr, nullptr, nullptr);
    }
    // A failure that took the whole transaction with it is the caller's.
    if (sqlite3_get_autocommit(h))
        throw EDFalhaAcesso(QStringLiteral("a transação foi desfeita pelo banco de dados"));
    return -1;
}
