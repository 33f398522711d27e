#include "data/Transacao.h"

#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"

void NaTransacaoIniciada(TDBanco &banco, const std::function<void()> &corpo)
{
    try {
        corpo();
        banco.ConfirmarTransacao();
    } catch (...) {
        // A failing rollback must not hide the first failure.
        try {
            banco.CancelarTransacao();
        } catch (...) {
        }
        throw;
    }
}

void NaTransacao(TDBanco &banco, const std::function<void()> &corpo)
{
    banco.IniciarTransacao();
    NaTransacaoIniciada(banco, corpo);
}

void NaLeituraInstantanea(TDBanco &banco, const std::function<void()> &corpo)
{
    banco.IniciarLeituraInstantanea();
    NaTransacaoIniciada(banco, corpo);
}

void NaLeituraExportada(TDBanco &banco, const std::function<void(const QString &nome)> &corpo)
{
    const QString nome = banco.IniciarLeituraExportada();
    NaTransacaoIniciada(banco, [&] { corpo(nome); });
}

namespace {

// How long one try waits for another user's lock before the connection's
// TDEsperaBloqueio is told (and asked whether to go on). The waiting thread
// is the window's when the program's wait window is told: between two words
// it serves no event, so this is the tick of that window, short enough that
// the thread is never held for a pause a user sees (the try's own work, up
// to its lock and its rollback, comes on top of it).
constexpr int ESPERA_POR_TENTATIVA_MS = 50;

} // namespace

void ComEsperaBloqueio(TDBanco &banco, const std::function<void()> &operacao)
{
    TDEsperaBloqueio *espera = banco.EsperaBloqueio();
    TDDriver *driver = banco.Driver();
    if (!espera || !driver || !driver->EsperaPorTentativas() || banco.EmTransacao() || banco.ConexaoPerdida()) {
        operacao();
        return;
    }
    // The limit holds only while this operation runs.
    struct TLimite {
        TDBanco &banco;
        TDDriver &driver;
        ~TLimite()
        {
            banco.DefinirEsperaPorTentativas(false);
            if (!banco.ConexaoPerdida())
                driver.DefinirLimiteBloqueio(0);
        }
    } limite{banco, *driver};
    banco.DefinirEsperaPorTentativas(true);
    driver->DefinirLimiteBloqueio(ESPERA_POR_TENTATIVA_MS);
    // Each try is a slice: the server gives up on the lock after the limit.
    AguardarEmFatias(
        espera,
        [&](qint64) {
            try {
                operacao();
                return true;
            } catch (const EDEsperaEsgotada &) {
                return false;
            }
        },
        {}, ESPERA_POR_TENTATIVA_MS);
}

void NaTransacaoComEspera(TDBanco &banco, const std::function<void()> &corpo)
{
    ComEsperaBloqueio(banco, [&] { NaTransacao(banco, corpo); });
}
