#include "data/DCheckpointParalelo.h"

#include "data/DBanco.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// The first integer or text of a one-row statement on the handle.
bool LerPrimeiroValor(sqlite3 *db, const char *sql, int *inteiro, QByteArray *texto)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const bool ok = sqlite3_step(st) == SQLITE_ROW;
    if (ok && inteiro)
        *inteiro = sqlite3_column_int(st, 0);
    if (ok && texto)
        *texto = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return ok;
}

} // namespace

struct TDCheckpointParalelo::Dados {
    TDBanco *Banco = nullptr;
    sqlite3 *Escritor = nullptr;  // the writer's handle (its thread's)
    sqlite3 *Copia = nullptr;     // the thread's own connection
    int AutomaticoAntes = 0;      // the writer's automatic checkpoint, in pages
    int Limiar = 1;               // the WAL's pages that wake the thread
    std::thread Linha;
    mutable std::mutex Trava;
    std::condition_variable Sinal;
    bool Pedido = false;
    bool Copiando = false;  // the thread between a request taken and its copy's end
    bool Parar = false;
    bool Terminado = false;  // the thread's last copy made
    bool Solto = false;
    bool Concluido = false;
    std::atomic<int> Feitos{0};

    // The writer's commit (on its thread, inside the commit): once the WAL
    // holds a quarter of what the automatic checkpoint would wait for, the
    // thread is woken (the copies stay small, and the last one is short).
    static int AposCommit(void *arg, sqlite3 *, const char *banco, int paginas)
    {
        auto *d = static_cast<Dados *>(arg);
        if (paginas >= d->Limiar && std::strcmp(banco, "main") == 0) {
            {
                std::lock_guard<std::mutex> l(d->Trava);
                d->Pedido = true;
            }
            d->Sinal.notify_one();
        }
        return SQLITE_OK;
    }

    void Copiar()
    {
        int paginas = 0, copiadas = 0;
        if (sqlite3_wal_checkpoint_v2(Copia, "main", SQLITE_CHECKPOINT_PASSIVE, &paginas, &copiadas) == SQLITE_OK
            && copiadas > 0)
            Feitos.fetch_add(1, std::memory_order_relaxed);
    }

    void Executar()
    {
        for (;;) {
            bool fim;
            {
                std::unique_lock<std::mutex> l(Trava);
                Copiando = false;
                Sinal.wait(l, [this] { return Pedido || Parar; });
                fim = Parar;
                Pedido = false;
                Copiando = true;
            }
            Copiar();
            if (fim) {
                std::lock_guard<std::mutex> l(Trava);
                Copiando = false;
                Terminado = true;
                return;
            }
        }
    }
};

TDCheckpointParalelo::TDCheckpointParalelo(std::unique_ptr<Dados> dados) : d(std::move(dados)) {}

std::unique_ptr<TDCheckpointParalelo> TDCheckpointParalelo::Iniciar(TDBanco &banco)
{
    sqlite3 *escritor = HandleSQLite(banco);
    if (!escritor)
        return nullptr;
    // A file (not a memory database) in WAL mode whose commits checkpoint.
    const char *arquivo = sqlite3_db_filename(escritor, "main");
    QByteArray modo;
    int automatico = 0;
    if (!arquivo || !*arquivo || sqlite3_db_readonly(escritor, "main") != 0
        || !LerPrimeiroValor(escritor, "PRAGMA main.journal_mode", nullptr, &modo) || modo.toLower() != "wal"
        || !LerPrimeiroValor(escritor, "PRAGMA wal_autocheckpoint", &automatico, nullptr) || automatico <= 0)
        return nullptr;

    auto d = std::make_unique<Dados>();
    d->Banco = &banco;
    d->Escritor = escritor;
    d->AutomaticoAntes = automatico;
    d->Limiar = std::max(1, automatico / 4);
    // The same file by the name SQLite holds it by (a plain path: no URI, and
    // without SQLITE_OPEN_CREATE nothing is made should it have gone).
    if (sqlite3_open_v2(arquivo, &d->Copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(d->Copia);
        return nullptr;
    }
    sqlite3_exec(d->Copia, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    Dados *dados = d.get();
    d->Linha = std::thread([dados] { dados->Executar(); });
    // From here the writer's commits no longer copy pages themselves.
    sqlite3_wal_hook(escritor, &Dados::AposCommit, dados);
    return std::unique_ptr<TDCheckpointParalelo>(new TDCheckpointParalelo(std::move(d)));
}

TDCheckpointParalelo::~TDCheckpointParalelo()
{
    Concluir();
}

void TDCheckpointParalelo::Soltar()
{
    if (d->Solto)
        return;
    d->Solto = true;
    {
        std::lock_guard<std::mutex> l(d->Trava);
        d->Parar = true;
    }
    d->Sinal.notify_one();
    // The automatic checkpoint again, on the very connection it was taken
    // from (one closed meanwhile took the hook with it). It takes the hook
    // off: the writer's later commits no longer reach the thread, and a
    // checkpoint of theirs that meets the thread's copy simply leaves it
    // for later.
    if (HandleSQLite(*d->Banco) == d->Escritor)
        sqlite3_wal_autocheckpoint(d->Escritor, d->AutomaticoAntes);
}

void TDCheckpointParalelo::Concluir()
{
    if (d->Concluido)
        return;
    d->Concluido = true;
    Soltar();
    d->Linha.join();
    sqlite3_close(d->Copia);
    d->Copia = nullptr;
}

int TDCheckpointParalelo::Checkpoints() const
{
    return d->Feitos.load(std::memory_order_relaxed);
}

bool TDCheckpointParalelo::Ocioso() const
{
    std::lock_guard<std::mutex> l(d->Trava);
    return !d->Copiando && !d->Pedido && (!d->Parar || d->Terminado);
}
