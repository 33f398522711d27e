#pragma once
// Row writes of one SQLite connection run on a thread of their own while the
// connection's thread goes on preparing the next rows. While a
// TDGravadorParalelo is set on a connection's session, each row write of the
// column map (TComandosGravacao::Gravar) takes its values on the caller's
// thread, exactly as it would bind them, and queues them; the thread binds
// and steps them, in the order they came, on the connection's own prepared
// statement. Gravar then returns as though the row had been written.
//
// Nothing else may run on the connection meanwhile: the caller waits
// (Esperar) before any other statement, read or savepoint. The first write
// that fails stops the thread's writes (those after it are not run) and is
// kept: the caller learns it at Esperar or from Falhou, and must throw away
// what it built on the writes since its last Esperar (the usual way: undo the
// transaction and do the work again without the thread).

#include "data/DGravacaoParalela.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3_stmt;
class TSessaoSQLite;

// The values one row write binds, kept to be bound later: in position order
// from 1, each null, an integer, a real, a short text of at most 19 bytes
// (the dates) or a text.
struct TLinhaGuardada {
    struct TValor {
        double Real = 0;
        int Inteiro = 0;  // the integer, the short text's length or the text's index
        unsigned char Tipo = 0;
        char Curto[19];
    };
    enum : unsigned char { Nulo, Inteiro, Real, Curto, Texto };
    std::vector<TValor> Valores;
    std::vector<QString> Textos;

    void Limpar()
    {
        Valores.clear();
        Textos.clear();
    }
    // Binds every value on st (null, too, any parameter past the values); the
    // first SQLite code that is not SQLITE_OK (SQLITE_RANGE for more values
    // than parameters).
    // The texts are bound where they are (not copied): the statement must
    // run and be reset while this row stays as it is.
    int Vincular(sqlite3_stmt *st) const;
};

// A thread kept for the writing passes of one connection: it runs one job at a
// time and then waits for the next, so a pass does not start and end a thread
// of its own. The last owner to let it go stops it and waits for it.
class TTrabalhadorMantido {
public:
    TTrabalhadorMantido();
    ~TTrabalhadorMantido();
    TTrabalhadorMantido(const TTrabalhadorMantido &) = delete;
    TTrabalhadorMantido &operator=(const TTrabalhadorMantido &) = delete;

    // Runs trabalho on the thread; the job before it must have ended
    // (Aguardar).
    void Iniciar(std::function<void()> trabalho);
    // Waits until the job given last has ended.
    void Aguardar();

private:
    void Laco();

    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::function<void()> m_trabalho;
    bool m_ocupado = false;
    bool m_parar = false;
    std::thread m_linha;
};

class TDGravadorParalelo final : public TDGravacaoParalela {
public:
    // Runs the writes on trabalhador (a thread of their own when null) and
    // sets them on the session.
    explicit TDGravadorParalelo(std::shared_ptr<TSessaoSQLite> sessao,
                                std::shared_ptr<TTrabalhadorMantido> trabalhador = nullptr);
    // Waits for the queue and takes the writes off the session.
    ~TDGravadorParalelo() override;

    // The next write's values, empty, to be filled (its memory is reused from
    // earlier writes); then Enfileirar queues it, or the next Proxima drops it.
    TLinhaGuardada &Proxima();
    // Queues the write Proxima gave, of st (an INSERT when novo, an UPDATE
    // that must change a row otherwise). Waits while the queue is full.
    void Enfileirar(sqlite3_stmt *st, bool novo);
    bool Esperar() override;
    bool Falhou() const override;
    QString Erro() const override;
    long long Enfileiradas() const override;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
