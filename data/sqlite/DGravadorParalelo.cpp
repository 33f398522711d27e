#include "data/sqlite/DGravadorParalelo.h"

#include "data/sqlite/DSQLiteNativo.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace {

// Writes handed to the thread together (one lock for many rows), and the
// writes waiting for it at most: a few hundred lines of a file, so memory
// stays small.
constexpr std::size_t LOTE = 128;
constexpr std::size_t MAXIMO_FILA = 2048;

} // namespace

int TLinhaGuardada::Vincular(sqlite3_stmt *st) const
{
    if (Valores.size() > std::size_t(sqlite3_bind_parameter_count(st)))
        return SQLITE_RANGE;
    // Every parameter null in one call; then only the values that are not.
    int rc = sqlite3_clear_bindings(st);
    if (rc != SQLITE_OK)
        return rc;
    int k = 0;
    for (const TValor &v : Valores) {
        ++k;
        switch (v.Tipo) {
        case Inteiro:
            rc = sqlite3_bind_int(st, k, v.Inteiro);
            break;
        case Real:
            rc = sqlite3_bind_double(st, k, v.Real);
            break;
        case Curto:
            rc = sqlite3_bind_text(st, k, v.Curto, v.Inteiro, SQLITE_STATIC);
            break;
        case Texto: {
            const QString &t = Textos[std::size_t(v.Inteiro)];
            rc = sqlite3_bind_text16(st, k, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_STATIC);
            break;
        }
        default:
            continue;
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

struct TDGravadorParalelo::Dados {
    struct TTrabalho {
        sqlite3_stmt *Comando = nullptr;
        TLinhaGuardada Linha;
        bool Novo = true;
    };
    std::shared_ptr<TSessaoSQLite> Sessao;

    // The caller's side (its thread only): writes not yet handed over, the
    // slot Proxima gave, and value buffers to reuse.
    std::vector<TTrabalho> Locais;
    std::vector<TLinhaGuardada> Livres;
    bool ProximaAberta = false;
    long long Enfileiradas = 0;
    // Values of the longest write queued so far: a new buffer takes room for
    // as many at once, not growing value by value.
    size_t MaiorLinha = 0;

    // Shared, under Trava.
    std::mutex Trava;
    std::condition_variable TemTrabalho;
    std::condition_variable TemEspaco;
    std::vector<TTrabalho> Fila;
    std::vector<TLinhaGuardada> Devolvidas;  // buffers the thread is done with
    bool Ocupado = false;                    // the thread holds writes taken from the queue
    bool Parar = false;
    std::atomic<bool> Falha{false};
    QString Erro;  // set once, before Falha
    std::shared_ptr<TTrabalhadorMantido> Trabalhador;

    void Executar()
    {
        std::vector<TTrabalho> lote;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(Trava);
                for (TTrabalho &t : lote)
                    Devolvidas.push_back(std::move(t.Linha));
                lote.clear();
                Ocupado = false;
                TemEspaco.notify_all();
                TemTrabalho.wait(l, [this] { return !Fila.empty() || Parar; });
                if (Fila.empty())
                    return;
                lote.swap(Fila);
                Ocupado = true;
            }
            TemEspaco.notify_all();
            for (const TTrabalho &t : lote) {
                if (!Falha.load(std::memory_order_relaxed))
                    Gravar(t);
            }
        }
    }

    void Gravar(const TTrabalho &t)
    {
        sqlite3 *db = Sessao->Handle();
        int rc = t.Linha.Vincular(t.Comando);
        bool gravou = false;
        QString erro;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(t.Comando);
            gravou = rc == SQLITE_DONE && sqlite3_changes(db) > 0;
            if (rc != SQLITE_DONE)
                erro = Sessao->Erro("gravar");
            else if (!gravou)
                erro = t.Novo ? QStringLiteral("registro não criado") : QStringLiteral("registro não encontrado");
        } else {
            erro = Sessao->Erro("vincular");
        }
        // Every parameter is bound again before the statement runs again.
        sqlite3_reset(t.Comando);
        if (!gravou) {
            Erro = erro;
            Falha.store(true, std::memory_order_release);
        }
    }

    // Hands the caller's writes to the thread (waiting while the queue is
    // full) and takes back the buffers it is done with.
    void Entregar()
    {
        if (Locais.empty())
            return;
        {
            std::unique_lock<std::mutex> l(Trava);
            TemEspaco.wait(l, [this] { return Fila.size() < MAXIMO_FILA; });
            if (Fila.empty()) {
                Fila.swap(Locais);
            } else {
                for (TTrabalho &t : Locais)
                    Fila.push_back(std::move(t));
            }
            for (TLinhaGuardada &livre : Devolvidas)
                Livres.push_back(std::move(livre));
            Devolvidas.clear();
        }
        Locais.clear();
        TemTrabalho.notify_one();
    }
};

TTrabalhadorMantido::TTrabalhadorMantido() : m_linha([this] { Laco(); }) {}

TTrabalhadorMantido::~TTrabalhadorMantido()
{
    {
        std::lock_guard<std::mutex> l(m_trava);
        m_parar = true;
    }
    m_mudou.notify_all();
    m_linha.join();
}

void TTrabalhadorMantido::Iniciar(std::function<void()> trabalho)
{
    {
        std::lock_guard<std::mutex> l(m_trava);
        m_trabalho = std::move(trabalho);
        m_ocupado = true;
    }
    m_mudou.notify_all();
}

void TTrabalhadorMantido::Aguardar()
{
    std::unique_lock<std::mutex> l(m_trava);
    m_mudou.wait(l, [this] { return !m_ocupado; });
}

void TTrabalhadorMantido::Laco()
{
    std::unique_lock<std::mutex> l(m_trava);
    for (;;) {
        // A job given before the stop still runs.
        m_mudou.wait(l, [this] { return m_ocupado || m_parar; });
        if (!m_ocupado)
            return;
        std::function<void()> trabalho = std::move(m_trabalho);
        m_trabalho = nullptr;
        l.unlock();
        trabalho();
        trabalho = nullptr;
        l.lock();
        m_ocupado = false;
        m_mudou.notify_all();
    }
}

TDGravadorParalelo::TDGravadorParalelo(std::shared_ptr<TSessaoSQLite> sessao,
                                       std::shared_ptr<TTrabalhadorMantido> trabalhador)
    : d(std::make_unique<Dados>())
{
    d->Sessao = std::move(sessao);
    d->Fila.reserve(LOTE);
    d->Locais.reserve(LOTE);
    d->Trabalhador = trabalhador ? std::move(trabalhador) : std::make_shared<TTrabalhadorMantido>();
    Dados *dados = d.get();
    d->Trabalhador->Iniciar([dados] { dados->Executar(); });
    d->Sessao->DefinirParalelo(this);
}

TDGravadorParalelo::~TDGravadorParalelo()
{
    // The writes handed over run; one never handed over is dropped with it.
    if (d->ProximaAberta)
        d->Locais.pop_back();
    d->Entregar();
    {
        std::lock_guard<std::mutex> l(d->Trava);
        d->Parar = true;
    }
    d->TemTrabalho.notify_all();
    d->Trabalhador->Aguardar();
    d->Sessao->DefinirParalelo(nullptr);
}

TLinhaGuardada &TDGravadorParalelo::Proxima()
{
    if (!d->ProximaAberta) {
        d->Locais.emplace_back();
        if (!d->Livres.empty()) {
            d->Locais.back().Linha = std::move(d->Livres.back());
            d->Livres.pop_back();
        } else {
            d->Locais.back().Linha.Valores.reserve(d->MaiorLinha);
        }
        d->ProximaAberta = true;
    }
    TLinhaGuardada &linha = d->Locais.back().Linha;
    linha.Limpar();
    return linha;
}

void TDGravadorParalelo::Enfileirar(sqlite3_stmt *st, bool novo)
{
    if (!d->ProximaAberta)
        return;
    d->ProximaAberta = false;
    d->MaiorLinha = std::max(d->MaiorLinha, d->Locais.back().Linha.Valores.size());
    d->Locais.back().Comando = st;
    d->Locais.back().Novo = novo;
    ++d->Enfileiradas;
    if (d->Locais.size() >= LOTE)
        d->Entregar();
}

bool TDGravadorParalelo::Esperar()
{
    if (d->ProximaAberta) {
        d->Locais.pop_back();
        d->ProximaAberta = false;
    }
    d->Entregar();
    std::unique_lock<std::mutex> l(d->Trava);
    d->TemEspaco.wait(l, [this] { return d->Fila.empty() && !d->Ocupado; });
    return !Falhou();
}

bool TDGravadorParalelo::Falhou() const
{
    return d->Falha.load(std::memory_order_acquire);
}

QString TDGravadorParalelo::Erro() const
{
    return Falhou() ? d->Erro : QString();
}

long long TDGravadorParalelo::Enfileiradas() const
{
    return d->Enfileiradas;
}
