/*
 * Sends messages and the Yes/No/Cancel question to the installed provider, or to the log without
 * one. The message functions pick an icon and go through Mostrar; the question has its own path.
 * Both translate the text, leave the title as given and read one shared atomic pointer.
 */
#include "core/Mensagens.h"

#include "core/MensagensSQLite.h"

#include <QtDebug>
#include <atomic>

namespace {
std::atomic<TProvedorCaixas *> g_provedor{nullptr};
}

TProvedorCaixas *InstalarProvedorCaixas(TProvedorCaixas *provedor)
{
    // One atomic step, so the caller gets exactly the provider it replaced and can reinstall it.
    return g_provedor.exchange(provedor);
}

TProvedorCaixas *ProvedorCaixas()
{
    return g_provedor.load();
}

static void Mostrar(TIconeCaixa icone, const QString &texto, const QString &titulo)
{
    // A box often shows a caught failure's text: what the database said about
    // its file or the disk reaches the user in Portuguese.
    const QString mensagem = TraduzirMensagemSQLite(texto);
    // Loaded once, so the null test and the call use the same pointer even if another thread swaps
    // it; the provider must outlive the call.
    if (TProvedorCaixas *p = g_provedor.load()) {
        p->Mostrar(icone, mensagem, titulo);
        return;
    }
    if (icone == TIconeCaixa::Informacao)
        qInfo().noquote() << titulo << ":" << mensagem;
    else
        qWarning().noquote() << titulo << ":" << mensagem;
}

void MostrarInformacao(const QString &mensagem, const QString &titulo)
{
    Mostrar(TIconeCaixa::Informacao, mensagem, titulo);
}

void MostrarAviso(const QString &mensagem, const QString &titulo)
{
    Mostrar(TIconeCaixa::Aviso, mensagem, titulo);
}

void MostrarErro(const QString &mensagem, const QString &titulo)
{
    Mostrar(TIconeCaixa::Aviso, mensagem, titulo);
}

void MostrarErroGrave(const QString &mensagem, const QString &titulo)
{
    Mostrar(TIconeCaixa::Erro, mensagem, titulo);
}

int PerguntarSimNaoCancelar(const QString &texto, const QString &titulo)
{
    const QString mensagem = TraduzirMensagemSQLite(texto);
    if (TProvedorCaixas *p = g_provedor.load()) {
        const int r = p->Perguntar(mensagem, titulo);
        // Any other value counts as Cancel: 6 and 7 pass through, 0 becomes 2.
        return r == RESPOSTA_SIM || r == RESPOSTA_NAO ? r : RESPOSTA_CANCELAR;
    }
    qWarning().noquote() << titulo << ":" << mensagem << "(sem janela: Cancelar)";
    return RESPOSTA_CANCELAR;
}

void MostrarDadoInvalido(const QString &mensagem)
{
    MostrarAviso(mensagem, QStringLiteral("Dado Inválido"));
}
