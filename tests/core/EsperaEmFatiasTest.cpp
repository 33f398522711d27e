// The one slice-wait of a thread that must stay usable: what it waits for
// asked a slice at a time, whoever shows the wait told between two slices
// (and once at its end), a stop there raising EParadaPedida, and the caller's
// own test between slices ending it early.
#include "core/Acompanhamento.h"
#include "core/EsperaEmFatias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Records what it is told; says stop at its pararNa-th word (0: never).
class TEsperaGravada : public TAvisoEspera {
public:
    explicit TEsperaGravada(int pararNa = 0) : m_pararNa(pararNa) {}
    bool Aguardando(qint64 msEsperando) override
    {
        tempos << msEsperando;
        return m_pararNa == 0 || int(tempos.size()) < m_pararNa;
    }
    void FimDaEspera() override { ++fins; }
    QList<qint64> tempos;
    int fins = 0;

private:
    int m_pararNa;
};

}  // namespace

TEST(EsperaEmFatias, EachSliceIsToldAndTheEndOnceAStopRaisesAndTheCallersTestEndsIt)
{
    struct TCaso {
        const char *nome;
        int chegaNa;   // the slice what is waited for comes in (0: never)
        int pararNa;   // the word of the wait's window that says stop (0: none)
        int seguirAte; // slices the caller lets go on (-1: no test of its own)
        bool comEspera;
        // Expected:
        bool veio;
        bool parada;
        int palavras;  // words told between slices
        int fins;      // ends told
        int fatias;    // slices asked for
    };
    const TCaso casos[] = {
        {"there at once", 1, 0, -1, true, true, false, 0, 0, 1},
        {"there at the third slice", 3, 0, -1, true, true, false, 2, 1, 3},
        {"stopped at the second word", 0, 2, -1, true, false, true, 2, 1, 2},
        {"the caller's test ends it", 0, 0, 2, true, false, false, 3, 1, 3},
        {"no one to tell, a test of the caller's", 0, 0, 2, false, false, false, 0, 0, 3},
        {"no one to tell and no test: one wait to the end", 1, 0, -1, false, true, false, 0, 0, 1},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEsperaGravada espera(caso.pararNa);
        int fatias = 0;
        QList<qint64> pedidos;
        const auto aguardar = [&](qint64 ms) {
            pedidos << ms;
            return ++fatias == caso.chegaNa;
        };
        int seguidas = 0;
        std::function<bool()> seguir;
        if (caso.seguirAte >= 0)
            seguir = [&] { return ++seguidas <= caso.seguirAte; };
        bool veio = false, parada = false;
        try {
            veio = AguardarEmFatias(caso.comEspera ? &espera : nullptr, aguardar, seguir, 25);
        } catch (const EParadaPedida &) {
            parada = true;
        }
        EXPECT_EQ(veio, caso.veio);
        EXPECT_EQ(parada, caso.parada);
        EXPECT_EQ(espera.tempos.size(), caso.palavras);
        EXPECT_EQ(espera.fins, caso.fins);
        EXPECT_EQ(fatias, caso.fatias);
        // A slice of the caller's length; without anyone or any test, one wait to the end.
        const qint64 esperado = !caso.comEspera && caso.seguirAte < 0 ? -1 : 25;
        for (qint64 ms : pedidos)
            EXPECT_EQ(ms, esperado);
        EXPECT_TRUE(std::is_sorted(espera.tempos.cbegin(), espera.tempos.cend()));
    }
}
