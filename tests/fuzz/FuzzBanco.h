#pragma once
// Shared by the fuzz targets that write into a database: the empty database of
// the current schema, made once per process in the scratch folder, and the
// current database, a copy of it connected once as Banco() and put back to
// its first state between inputs instead of a file and a connection per
// input. A target that writes into a second database (an intermediate one)
// makes another copy the same way (TCopiaFuzz).
//
// A copy is put back through its own connection (TRestauradorFuzz): the
// tables that connection wrote are emptied and those of the empty database
// that hold rows get them again, by statements prepared once. A second
// connection would make the first read its pages again, and its whole schema
// after every change of it (a target whose code drops and makes indexes
// changes it on every input).
//
// The connections are never closed: at exit the program's statics (the
// sessions of the SQLite connections among them) go in an order no target
// controls, and a connection closed after them would reach freed memory.
// The current database is the thread's own connection, as a worker's is.

#include "FuzzComum.h"

#include "data/DBanco.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <sched.h>

// Puts a database back to the state it had when this was made, through the
// connection that writes it: an update hook names the tables it wrote, and
// Restaurar empties them and writes the first rows again (those of every
// table that had rows), by statements prepared once. A commit of another
// connection (SQLite's data version) empties every table.
//
// SQLite tells the hook nothing of a table emptied by a DELETE without
// WHERE (its truncation), so the first rows of every table are written
// again after each change, unless the connection's writer is known to
// empty tables with a WHERE only (`soEscritas`): then only those of the
// tables the hook named are.
class TRestauradorFuzz {
public:
    explicit TRestauradorFuzz(sqlite3 *handle, bool soEscritas = false) : m_handle(handle), m_soEscritas(soEscritas)
    {
        EXIGIR(m_handle);
        m_inicio = Preparar("BEGIN IMMEDIATE");
        m_fim = Preparar("COMMIT");
        m_modoDiario = Preparar("PRAGMA main.journal_mode");
        m_semDiario = Preparar("PRAGMA main.journal_mode = OFF");
        m_diarioEmMemoria = Preparar("PRAGMA main.journal_mode = MEMORY");
        m_versaoDados = Preparar("PRAGMA data_version");
        sqlite3_stmt *tabelas = Preparar("SELECT name FROM main.sqlite_master WHERE type = 'table'");
        while (sqlite3_step(tabelas) == SQLITE_ROW) {
            const QByteArray nome(reinterpret_cast<const char *>(sqlite3_column_text(tabelas, 0)));
            m_todas << nome;
            const QByteArray citado = Citado(nome);
            sqlite3_stmt *colunas = Preparar("SELECT name FROM pragma_table_info(?1)");
            sqlite3_bind_text(colunas, 1, nome.constData(), -1, SQLITE_TRANSIENT);
            QByteArrayList citadas;
            while (sqlite3_step(colunas) == SQLITE_ROW)
                citadas << "quote(" + Citado(reinterpret_cast<const char *>(sqlite3_column_text(colunas, 0))) + ")";
            sqlite3_finalize(colunas);
            sqlite3_stmt *linhas = Preparar("SELECT 'INSERT INTO main." + QByteArray(citado).replace('\'', "''")
                                            + " VALUES (' || " + citadas.join(" || ', ' || ") + " || ')' FROM main."
                                            + citado);
            QByteArrayList inserir;
            while (sqlite3_step(linhas) == SQLITE_ROW)
                inserir << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(linhas, 0)));
            sqlite3_finalize(linhas);
            if (!inserir.isEmpty()) {
                std::vector<sqlite3_stmt *> primeiras{Apagar(nome)};
                for (const QByteArray &i : inserir)
                    primeiras.push_back(Preparar(i));
                m_primeiras.emplace_back(nome, std::move(primeiras));
            }
        }
        sqlite3_finalize(tabelas);
        m_versao = VersaoDados();
        m_alteracoes = sqlite3_total_changes64(m_handle);
        sqlite3_update_hook(m_handle, &TRestauradorFuzz::Alterada, this);
    }

    // Every table as it was; nothing to do when nothing was written since.
    void Restaurar()
    {
        const sqlite3_int64 versao = VersaoDados();
        if (versao != m_versao) {
            m_versao = versao;
            m_tabelas = m_todas;
        } else if (sqlite3_total_changes64(m_handle) == m_alteracoes) {
            return;
        }
        m_restaurando = true;
        // Nothing rolls a restore back: a connection that keeps its undo in
        // memory (a scratch file of the harness or of the code under test)
        // puts the file back without one, instead of copying there first
        // every page the restore changes, and has it again before the next
        // input.
        const bool emMemoria = Modo(m_modoDiario, "memory");
        if (emMemoria)
            EXIGIR(Modo(m_semDiario, "off"));
        Passo(m_inicio);
        for (const QByteArray &t : std::as_const(m_tabelas))
            Passo(Apagar(t));
        for (const auto &[tabela, comandos] : m_primeiras)
            if (!m_soEscritas || m_tabelas.contains(tabela))
                for (sqlite3_stmt *c : comandos)
                    Passo(c);
        Passo(m_fim);
        if (emMemoria)
            EXIGIR(Modo(m_diarioEmMemoria, "memory"));
        m_restaurando = false;
        m_tabelas.clear();
        m_alteracoes = sqlite3_total_changes64(m_handle);
    }

private:
    static QByteArray Citado(const QByteArray &nome) { return '"' + QByteArray(nome).replace('"', "\"\"") + '"'; }

    // Called for every row written: the name is looked for among the few
    // the input wrote, with no copy of it and no hash of it, and copied only
    // the first time.
    static void Alterada(void *restaurador, int, const char *banco, const char *tabela, sqlite3_int64)
    {
        auto *r = static_cast<TRestauradorFuzz *>(restaurador);
        if (r->m_restaurando || std::strcmp(banco, "main") != 0)
            return;
        for (const QByteArray &t : std::as_const(r->m_tabelas))
            if (t == tabela)
                return;
        r->m_tabelas << QByteArray(tabela);
    }

    // The DELETE of a table, prepared at its first use.
    sqlite3_stmt *Apagar(const QByteArray &tabela)
    {
        sqlite3_stmt *&c = m_apagar[tabela];
        if (!c)
            c = Preparar("DELETE FROM main." + Citado(tabela));
        return c;
    }

    void Passo(sqlite3_stmt *c)
    {
        const int rc = sqlite3_step(c);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "restore failed: %s\n", sqlite3_errmsg(m_handle));
        EXIGIR(rc == SQLITE_DONE);
        sqlite3_reset(c);
    }

    // Whether the journal mode a PRAGMA journal_mode statement gives is `modo`.
    bool Modo(sqlite3_stmt *c, const char *modo)
    {
        EXIGIR(sqlite3_step(c) == SQLITE_ROW);
        const bool igual = std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(c, 0)), modo) == 0;
        EXIGIR(sqlite3_step(c) == SQLITE_DONE);
        sqlite3_reset(c);
        return igual;
    }

    // SQLite's count of the commits of the other connections.
    sqlite3_int64 VersaoDados()
    {
        EXIGIR(sqlite3_step(m_versaoDados) == SQLITE_ROW);
        const sqlite3_int64 v = sqlite3_column_int64(m_versaoDados, 0);
        sqlite3_reset(m_versaoDados);
        return v;
    }

    sqlite3_stmt *Preparar(const QByteArray &sql)
    {
        sqlite3_stmt *c = nullptr;
        EXIGIR(sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &c, nullptr) == SQLITE_OK);
        return c;
    }

    sqlite3 *m_handle;
    bool m_soEscritas;
    sqlite3_stmt *m_inicio = nullptr;
    sqlite3_stmt *m_fim = nullptr;
    sqlite3_stmt *m_versaoDados = nullptr;
    sqlite3_stmt *m_modoDiario = nullptr;
    sqlite3_stmt *m_semDiario = nullptr;
    sqlite3_stmt *m_diarioEmMemoria = nullptr;
    // Each table that had rows, with the statements that write them again
    // (its DELETE first).
    std::vector<std::pair<QByteArray, std::vector<sqlite3_stmt *>>> m_primeiras;
    QHash<QByteArray, sqlite3_stmt *> m_apagar;
    QByteArrayList m_todas;
    // The tables written since the last restore, each once.
    QByteArrayList m_tabelas;
    sqlite3_int64 m_versao = 0;
    sqlite3_int64 m_alteracoes = 0;
    bool m_restaurando = false;
};

// A database file of the harness that no other connection opens: its undo
// kept in memory, nothing waiting for the disk, and its lock taken once by
// its one connection and held, so that no statement takes or frees a lock of
// the file (no write-ahead log, no shared-memory index beside it). What the
// file holds, and what the code under test reads and writes there, do not
// change; a crash of the harness loses a throw-away file.
inline void SoDestaConexao(sqlite3 *handle)
{
    EXIGIR(handle);
    for (const char *pragma : {"PRAGMA main.journal_mode = MEMORY", "PRAGMA main.synchronous = OFF",
                               "PRAGMA main.locking_mode = EXCLUSIVE"})
        EXIGIR(sqlite3_exec(handle, pragma, nullptr, nullptr, nullptr) == SQLITE_OK);
}

// Faster reads and deletes of a database file of the harness (one no other
// program opens): its pages read through a map of the file, with no read call
// each, and the bytes of a deleted row left in the free space instead of
// overwritten with zeros (the system's SQLite overwrites them unless told
// otherwise, a page written and journalled more for each). The rows the file
// holds, and what any statement reads or writes, do not change.
inline void LeituraPorMapa(sqlite3 *handle)
{
    EXIGIR(handle);
    for (const char *pragma : {"PRAGMA main.mmap_size = 268435456", "PRAGMA main.secure_delete = OFF"})
        EXIGIR(sqlite3_exec(handle, pragma, nullptr, nullptr, nullptr) == SQLITE_OK);
}

// SQLite's pages (of the program's page size) taken from one block of the
// harness, made before SQLite starts, instead of one allocation each through
// the sanitizer (which fills each with a pattern and holds each back from
// reuse when freed): a target whose inputs read pages again and again (a
// file written by another connection in between) or open temporary tables
// (every statement that sorts or groups has a page cache of its own) lets
// its pages go at each input's end. A cache takes its pages one at a time,
// as it needs them (SQLite takes a batch at once only without a block of its
// own). Pages of another size, and every other allocation of SQLite, still
// go through the sanitizer. What goes unchecked by it: the bounds of a page
// in the block, and the use of a page given back to it (a row's value read
// after its statement moved on and SQLite let go of the page it lay in).
// Called before the first connection; what any statement does is unchanged.
inline void PaginasDoHarness()
{
    constexpr int PAGINA = 4096;
    constexpr int PAGINAS = 8192;
    int cabecalho = 0;
    EXIGIR(sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &cabecalho) == SQLITE_OK);
    const size_t tamanho = (size_t(PAGINA + cabecalho) + 7) / 8 * 8;
    static void *const bloco = ::operator new(tamanho * PAGINAS);
    EXIGIR(sqlite3_config(SQLITE_CONFIG_PAGECACHE, bloco, int(tamanho), PAGINAS) == SQLITE_OK);
}

// SQLite's own blocks (parse trees, statements, cells, pages, journal pieces in
// memory) taken from blocks of the harness, by size, instead of one
// allocation each through the sanitizer, whose allocator records the stack
// of every allocation and every free, fills and holds back each block: in a
// target whose inputs prepare, run and give back many statements (a long
// file's index drops and builds prepare several each) that took a fifth to
// a quarter of the time of an input. Blocks of more than 64 KB still go
// through the sanitizer.
//
// SQLite itself is not instrumented: what the sanitizer checked of its
// blocks is the program's own reads of them (a value read through the
// pointer a column gave). That stays checked: a block lent out is open for
// the bytes SQLite asked for (rounded to 8) and poisoned past them, a block
// given back is poisoned whole, and a block of each size is lent again only
// after 32 others of its size have been given back after it (a read after
// the free still reaches poisoned bytes for a while). What goes unchecked:
// a read of a block freed long before (the sanitizer's quarantine held it
// back longer), and the leaks of SQLite's blocks (those of a connection the
// program forgets are reachable from SQLite's own lists anyway). Called
// before SQLite starts (as PaginasDoHarness is); what any statement does is
// unchanged.
class TMemoriaSQLiteFuzz {
public:
    static void Instalar()
    {
        static const sqlite3_mem_methods metodos{&Alocar, &Liberar, &Realocar, &Tamanho, &Arredondar,
                                                 &Iniciar, &Encerrar, nullptr};
        EXIGIR(sqlite3_config(SQLITE_CONFIG_MALLOC, &metodos) == SQLITE_OK);
        // Nor does SQLite count its memory (nothing here asks), which took
        // a lock of its own around every allocation and free.
        EXIGIR(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK);
    }

private:
// The allocator's own code reads and writes the poisoned headers and links
// and is none of the program's: neither checked nor traced for the fuzzer.
#define TARVO_FUZZ_ALOCADOR __attribute__((no_sanitize("address", "undefined", "coverage")))

    // A block's header, right before the bytes lent, poisoned: the bytes
    // asked for (rounded to 8) and the size class (GRANDE: a block of the
    // sanitizer; LIVRE: given back).
    struct TCabecalho {
        std::uint64_t Bytes;
        std::uint32_t Classe;
        std::uint32_t Reservado;
    };
    static constexpr std::uint32_t GRANDE = 0xFFFFFFFFu;
    static constexpr std::uint32_t LIVRE = 0xFFFFFFFEu;
    static constexpr std::size_t CABECALHO = sizeof(TCabecalho);
    static constexpr std::size_t MAIOR = 65536;
    static constexpr int CLASSES = 64 + 24;
    static constexpr int RETIDOS = 32;
    static constexpr std::size_t LOTE = std::size_t(1) << 20;

    // Sizes of 16 to 1,024 bytes by steps of 16 (classes 0 to 63), then four
    // sizes per doubling up to 64 KB (64 to 87).
    TARVO_FUZZ_ALOCADOR static int Classe(std::size_t n)
    {
        if (n <= 1024)
            return int((n - 1) / 16);
        const int potencia = 63 - __builtin_clzll(std::uint64_t(n - 1));  // 2^potencia < n <= 2^(potencia+1)
        const std::size_t base = std::size_t(1) << potencia;
        return 64 + (potencia - 10) * 4 + int((n - base - 1) / (base / 4));
    }
    TARVO_FUZZ_ALOCADOR static std::size_t TamanhoClasse(int classe)
    {
        if (classe < 64)
            return std::size_t(classe + 1) * 16;
        const int k = classe - 64;
        const std::size_t base = std::size_t(1024) << (k / 4);
        return base + std::size_t(k % 4 + 1) * (base / 4);
    }

    struct TLivres {
        char *Primeiro = nullptr;
        char *Ultimo = nullptr;
        int Quantos = 0;
    };
    struct TEstado {
        std::atomic_flag Trava = ATOMIC_FLAG_INIT;
        TLivres Livres[CLASSES];
        char *Lote = nullptr;
        std::size_t Resto = 0;
        // Every lot taken, for the leak check.
        std::vector<char *> Lotes;
    };
    static TEstado &Estado()
    {
        static TEstado *const e = new TEstado;
        return *e;
    }
    struct TTrava {
        TARVO_FUZZ_ALOCADOR explicit TTrava(std::atomic_flag &t) : m_t(t)
        {
            // The holder may be the other thread of a connection on the same
            // core (the fuzzer runs on one): its turn comes sooner when this
            // one gives the core up than when it spins out its time.
            while (m_t.test_and_set(std::memory_order_acquire))
                sched_yield();
        }
        TARVO_FUZZ_ALOCADOR ~TTrava() { m_t.clear(std::memory_order_release); }
        std::atomic_flag &m_t;
    };

    static void Envenenar(const void *p, std::size_t n)
    {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        __asan_poison_memory_region(p, n);
#endif
#endif
        (void)p;
        (void)n;
    }
    static void Abrir(const void *p, std::size_t n)
    {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        __asan_unpoison_memory_region(p, n);
#endif
#endif
        (void)p;
        (void)n;
    }
    TARVO_FUZZ_ALOCADOR static TCabecalho *Cabecalho(void *p)
    {
        return reinterpret_cast<TCabecalho *>(static_cast<char *>(p) - CABECALHO);
    }
    TARVO_FUZZ_ALOCADOR static char *Proximo(char *livre)
    {
        char *p;
        __builtin_memcpy(&p, livre, sizeof p);
        return p;
    }

    TARVO_FUZZ_ALOCADOR static void *Alocar(int pedido)
    {
        if (pedido <= 0)
            return nullptr;
        const std::size_t n = (std::size_t(pedido) + 7) & ~std::size_t(7);
        if (n > MAIOR) {
            auto *c = static_cast<TCabecalho *>(std::malloc(CABECALHO + n));
            if (!c)
                return nullptr;
            c->Bytes = n;
            c->Classe = GRANDE;
            return reinterpret_cast<char *>(c) + CABECALHO;
        }
        const int classe = Classe(n);
        char *p = nullptr;
        {
            TEstado &e = Estado();
            TTrava trava(e.Trava);
            TLivres &l = e.Livres[classe];
            if (l.Quantos > RETIDOS) {
                p = l.Primeiro;
                l.Primeiro = Proximo(p);
                --l.Quantos;
            } else {
                const std::size_t passo = CABECALHO + TamanhoClasse(classe);
                if (e.Resto < passo) {
                    e.Lote = static_cast<char *>(std::malloc(LOTE));
                    EXIGIR(e.Lote);
                    e.Lotes.push_back(e.Lote);
                    Envenenar(e.Lote, LOTE);
                    e.Resto = LOTE;
                }
                p = e.Lote + CABECALHO;
                e.Lote += passo;
                e.Resto -= passo;
            }
        }
        TCabecalho *c = Cabecalho(p);
        c->Bytes = n;
        c->Classe = std::uint32_t(classe);
        Abrir(p, n);
        return p;
    }

    TARVO_FUZZ_ALOCADOR static void Liberar(void *p)
    {
        if (!p)
            return;
        TCabecalho *c = Cabecalho(p);
        if (c->Classe == GRANDE) {
            std::free(c);
            return;
        }
        const std::uint32_t classe = c->Classe;
        // A block given back twice, or one of another allocator, stops the run.
        EXIGIR(classe < std::uint32_t(CLASSES));
        c->Classe = LIVRE;
        char *bloco = static_cast<char *>(p);
        Envenenar(bloco, std::size_t(c->Bytes));
        char *nenhum = nullptr;
        __builtin_memcpy(bloco, &nenhum, sizeof nenhum);
        TEstado &e = Estado();
        TTrava trava(e.Trava);
        TLivres &l = e.Livres[classe];
        if (l.Quantos > 0)
            __builtin_memcpy(l.Ultimo, &bloco, sizeof bloco);
        else
            l.Primeiro = bloco;
        l.Ultimo = bloco;
        ++l.Quantos;
    }

    TARVO_FUZZ_ALOCADOR static int Tamanho(void *p) { return p ? int(Cabecalho(p)->Bytes) : 0; }

    TARVO_FUZZ_ALOCADOR static void *Realocar(void *p, int pedido)
    {
        if (!p)
            return Alocar(pedido);
        if (pedido <= 0)
            return nullptr;
        const int antes = Tamanho(p);
        void *novo = Alocar(pedido);
        if (!novo)
            return nullptr;
        std::memcpy(novo, p, std::size_t(antes < pedido ? antes : pedido));
        Liberar(p);
        return novo;
    }

    TARVO_FUZZ_ALOCADOR static int Arredondar(int n) { return (n + 7) & ~7; }
    static int Iniciar(void *) { return SQLITE_OK; }
    static void Encerrar(void *) {}
#undef TARVO_FUZZ_ALOCADOR
};

// The main database of a connection of the harness taken into memory: the
// connection goes on with an image of the file (SQLite's memdb, the same
// pages), and every page a commit writes stays there, with no system call
// (the file's pages were written to it one call each, at every commit of
// the code under test and of each restore). Its settings go with the file
// (journal, locking, page cache): the caller gives them again after this.
// For a file no other connection opens (a second one would not see the
// image); the rows, and what any statement reads or writes, do not change.
inline void ImagemEmMemoria(sqlite3 *handle)
{
    EXIGIR(handle);
    // The image of a file of write-ahead log would not open in memory.
    EXIGIR(sqlite3_exec(handle, "PRAGMA main.journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_int64 tamanho = 0;
    unsigned char *imagem = sqlite3_serialize(handle, "main", &tamanho, 0);
    EXIGIR(imagem);
    EXIGIR(sqlite3_deserialize(handle, "main", imagem, tamanho, tamanho,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
           == SQLITE_OK);
}

// A copy of the empty database in the scratch folder, `nome`, that only its
// owner may read.
inline QString CopiarModelo(const QString &modelo, const QString &nome)
{
    const QString arquivo = PastaRascunho() + QLatin1Char('/') + nome;
    EXIGIR(QFile::copy(modelo, arquivo));
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return arquivo;
}

class TBancoFuzz {
public:
    // Made on first use, after the application object; `emMemoria` at that
    // first use keeps the current database in memory (ImagemEmMemoria), and
    // is of no effect later.
    static TBancoFuzz &Instancia(bool emMemoria = false)
    {
        static TBancoFuzz *const unico = new TBancoFuzz(emMemoria);
        return *unico;
    }

    // The current database's file, in the scratch folder (a copy of the
    // empty one, made by the first use).
    static constexpr QLatin1StringView NOME{"atual.db"};
    static QString Arquivo() { return PastaRascunho() + QLatin1Char('/') + NOME; }

    // The empty database's file; the caller copies it, never writes it.
    const QString &Modelo() const { return m_modelo; }

    // The current database as the empty one (TRestauradorFuzz::Restaurar).
    void Restaurar() { m_restaurador->Restaurar(); }

private:
    explicit TBancoFuzz(bool emMemoria)
    {
        m_modelo = PastaRascunho() + QStringLiteral("/modelo.db");
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_modelo);
        EXIGIR(QCoreApplication::instance());
        TConfiguracaoBanco configuracao;
        configuracao.TipoBanco = tbdArquivoAccess;
        configuracao.FonteDados = CopiarModelo(m_modelo, QString(NOME));
        configuracao.Conectado = true;
        m_conexao = new TDConexaoDaThread(configuracao);
        if (emMemoria)
            ImagemEmMemoria(HandleSQLite(m_conexao->Banco()));
        SoDestaConexao(HandleSQLite(m_conexao->Banco()));
        m_restaurador = new TRestauradorFuzz(HandleSQLite(m_conexao->Banco()));
    }

    QString m_modelo;
    TDConexaoDaThread *m_conexao = nullptr;
    TRestauradorFuzz *m_restaurador = nullptr;
};

// Another copy of the empty database, `nome` in the scratch folder, connected
// once (with the driver's own settings) as Banco and put back by Restaurar
// through that same connection (`soEscritas`: see TRestauradorFuzz); with
// `emMemoria`, kept in memory (ImagemEmMemoria: the caller gives the file's
// settings once this is made).
class TCopiaFuzz {
public:
    explicit TCopiaFuzz(const QString &nome, bool soEscritas = false, bool emMemoria = false)
    {
        Banco = new TDBanco;
        Banco->TipoBanco = tbdArquivoAccess;
        Banco->FonteDados = CopiarModelo(TBancoFuzz::Instancia().Modelo(), nome);
        Banco->Conectar();
        if (emMemoria)
            ImagemEmMemoria(HandleSQLite(*Banco));
        m_restaurador = new TRestauradorFuzz(HandleSQLite(*Banco), soEscritas);
    }

    void Restaurar() { m_restaurador->Restaurar(); }

    // Never closed, as the current database's connection is not.
    TDBanco *Banco = nullptr;

private:
    TRestauradorFuzz *m_restaurador = nullptr;
};
