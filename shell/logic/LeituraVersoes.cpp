#include "shell/logic/LeituraVersoes.h"

#include "core/Acompanhamento.h"
#include "core/EsperaEmFatias.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/Transacao.h"
#include "shell/logic/CancelamentoTrabalho.h"
#include "shell/logic/TrabalhoConectado.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

// ---- The hand-over -------------------------------------------------------------------

void TEntregaVersoes::Entregar(const TVetorPersistenteID &ids)
{
    m_estado.Mudar([&](TEstado &e) {
        e.ids = ids;
        e.entregue = true;
        e.identificados = true;
    });
}

void TEntregaVersoes::EntregarInstantanea(const QString &nome)
{
    m_estado.Mudar([&](TEstado &e) {
        e.instantanea = nome;
        e.entregue = true;
    });
}

void TEntregaVersoes::Identificar(const TVetorPersistenteID &ids)
{
    m_estado.Mudar([&](TEstado &e) {
        e.ids = ids;
        e.identificados = true;
    });
}

void TEntregaVersoes::Abandonar()
{
    m_estado.Mudar([](TEstado &e) { e.abandonada = true; });
}

bool TEntregaVersoes::AguardarImportacao(TAvisoEspera *espera)
{
    int importacao = 0;
    AguardarEmFatias(espera, [&](qint64 ms) {
        return m_estado.AguardarELer([](const TEstado &e) { return e.importacao != 0; },
                                     [&](const TEstado &e) { importacao = e.importacao; }, ms);
    });
    return importacao > 0;
}

bool TEntregaVersoes::AguardarMudanca(int feitosVistos, qint64 ms)
{
    return m_estado.AguardarELer([&](const TEstado &e) { return e.fim || (feitosVistos >= 0 && e.feitos != feitosVistos); },
                        [](const TEstado &) {}, std::max<qint64>(ms, 0));
}

int TEntregaVersoes::Colher(TVersoesRegistros &destino)
{
    return m_estado.Ler([&](TEstado &e) {
        destino = std::exchange(e.lidas, {});
        return e.feitos;
    });
}

TVetorPersistenteID TEntregaVersoes::Restantes(int desde)
{
    return m_estado.Ler([&](const TEstado &e) { return e.ids.mid(std::min<qsizetype>(desde, e.ids.size())); });
}

bool TEntregaVersoes::Terminada()
{
    return m_estado.Ler([](const TEstado &e) { return e.fim; });
}

bool TEntregaVersoes::AguardarPedido(QString &nome)
{
    bool abandonada = false;
    m_estado.AguardarELer([](const TEstado &e) { return e.entregue || e.abandonada; },
                 [&](const TEstado &e) {
                     abandonada = e.abandonada;
                     nome = e.instantanea;
                 });
    return !abandonada;
}

bool TEntregaVersoes::AguardarIdentificadores(TVetorPersistenteID &ids)
{
    bool abandonada = false;
    m_estado.AguardarELer([](const TEstado &e) { return e.identificados || e.abandonada; },
                 [&](const TEstado &e) {
                     abandonada = e.abandonada;
                     ids = e.ids;
                 });
    return !abandonada;
}

void TEntregaVersoes::Importada(bool sim)
{
    m_estado.Mudar([&](TEstado &e) {
        if (e.importacao == 0)
            e.importacao = sim ? 1 : -1;
    });
}

void TEntregaVersoes::Acrescentar(const TVersoesRegistros &novas, int n)
{
    m_estado.Mudar([&](TEstado &e) {
        e.lidas.insert(novas);
        e.feitos += n;
    });
}

void TEntregaVersoes::Terminar()
{
    m_estado.Mudar([](TEstado &e) {
        e.fim = true;
        if (e.importacao == 0)
            e.importacao = -1;
    });
}

// ---- The worker's task ---------------------------------------------------------------

namespace {

// Rows of identifiers read in one statement of the worker.
constexpr qsizetype IDENTIFICADORES_POR_LEITURA = 256;

// Waits for what to read (TEntregaVersoes::Entregar), takes the snapshot it
// names, and reads a part of the identifiers at a time in it, each part
// handed over as it is read. Its statements are the ones the reader cancels.
void LerVersoesNoTrabalhador(TDConexaoMantida &conexao, const TConfiguracaoBanco &configuracao,
                             const TLeituraVersoes::TLeitor &leitor, TCancelamentoTrabalho &cancelamento,
                             TAcompanhamento &a, TEntregaVersoes &entrega)
{
    // However the task ends, the model's thread waiting for the snapshot to
    // be taken hears of it.
    struct TFim {
        TEntregaVersoes &entrega;
        ~TFim() { entrega.Terminar(); }
    } fim{entrega};
    conexao.Usar(configuracao, [&](TDBanco &banco) {
        const TCancelamentoTrabalho::TCancelavel cancelavel(cancelamento, banco);
        QString instantanea;
        if (!entrega.AguardarPedido(instantanea))
            throw EParadaPedida();
        a.VerificarParada();
        const bool noInstantaneo = !instantanea.isEmpty();
        if (noInstantaneo) {
            try {
                banco.IniciarLeituraDaInstantanea(instantanea);
            } catch (const EDConexaoPerdida &) {
                // A kept connection found gone: the task runs again on a new
                // one (TDConexaoMantida::Usar), the snapshot still waiting.
                throw;
            } catch (...) {
                entrega.Importada(false);
                throw;
            }
        }
        entrega.Importada(true);
        const auto ler = [&] {
            TVetorPersistenteID ids;
            if (!entrega.AguardarIdentificadores(ids))
                throw EParadaPedida();
            for (qsizetype i = 0; i < ids.size(); i += IDENTIFICADORES_POR_LEITURA) {
                a.VerificarParada();
                const TVetorPersistenteID parte = ids.mid(i, IDENTIFICADORES_POR_LEITURA);
                TVersoesRegistros lidas;
                {
                    const TCancelamentoTrabalho::TCancelavel::TComando comando(cancelamento);
                    lidas = leitor(banco, parte);
                }
                entrega.Acrescentar(lidas, int(parte.size()));
            }
        };
        try {
            if (noInstantaneo)
                NaTransacaoIniciada(banco, ler);
            else
                ler();
        } catch (...) {
            RelancarComoParada(a);
        }
    });
}

}  // namespace

// ---- The reader ----------------------------------------------------------------------

TLeituraVersoes::TLeituraVersoes(QObject *parent)
    : QObject(parent), m_trabalho(std::make_unique<TTrabalhoConectado>(this)), m_reenvio(new QTimer(this))
{
    // A cancel sent while the statement had not reached the server yet is
    // lost there: sent again until the read given up ends.
    m_reenvio->setInterval(TCancelamentoTrabalho::INTERVALO_REPETICAO_MS);
    connect(m_reenvio, &QTimer::timeout, this, [this] {
        if (m_descartada && !m_descartada->Terminada())
            m_trabalho->Cancelamento()->PedirCancelamento();
        else
            m_reenvio->stop();
    });
}

TLeituraVersoes::~TLeituraVersoes()
{
    Encerrar();
}

TAvisoEspera *TLeituraVersoes::Espera() const
{
    return m_banco ? m_banco->EsperaBloqueio() : nullptr;
}

void TLeituraVersoes::Encerrar()
{
    // Fingerprints still waited for (another user's lock) are not waited
    // for: their statement is cancelled, and the worker's end awaited (one
    // still logging in is let go).
    Descartar();
    m_trabalho->Encerrar(Espera());
    m_descartada.reset();
    m_reenvio->stop();
}

bool TLeituraVersoes::Lendo() const
{
    return m_trabalho->Rodando() || !m_pendentes.isEmpty();
}

void TLeituraVersoes::Ler(const TVetorPersistenteID &ids, bool emSegundoPlano)
{
    if (!m_leitor || !m_banco || ids.isEmpty())
        return;
    if (!emSegundoPlano) {
        LerAgora(*m_banco, ids);
        return;
    }
    // Captured here, on the model's thread, for the worker's connection.
    m_configuracao = std::make_shared<const TConfiguracaoBanco>(m_banco->Configuracao());
    m_pendentes << ids;
    IniciarPendentes();
}

void TLeituraVersoes::LerAgora(TDBanco &banco, const TVetorPersistenteID &ids)
{
    try {
        m_versoes.insert(m_leitor(banco, ids));
    } catch (const std::exception &e) {
        Falhou(ids, e);
    }
}

void TLeituraVersoes::Falhou(const TVetorPersistenteID &ids, const std::exception &e)
{
    Falhou(ids, MensagemDaExcecao(e));
}

void TLeituraVersoes::Falhou(const TVetorPersistenteID &ids, const QString &erro)
{
    if (ids.isEmpty())
        return;
    // The rows stay; the commands on them are refused.
    qWarning("fingerprints of the list not read: %s", qPrintable(erro));
    for (double id : ids) {
        m_falhas.insert(id);
        m_versoes.remove(id);
    }
    emit Falharam(erro);
}

std::shared_ptr<TEntregaVersoes> TLeituraVersoes::IniciarInstantanea()
{
    m_configuracao = std::make_shared<const TConfiguracaoBanco>(m_banco->Configuracao());
    return IniciarLeitura({});
}

void TLeituraVersoes::Guardar(const TVersoesRegistros &versoes)
{
    m_versoes.insert(versoes);
    for (auto it = versoes.cbegin(); it != versoes.cend(); ++it)
        m_falhas.remove(it.key());
}

std::shared_ptr<TEntregaVersoes> TLeituraVersoes::IniciarLeitura(const TVetorPersistenteID &ids)
{
    auto leitura = std::make_shared<TEntregaVersoes>();
    if (!ids.isEmpty())
        leitura->Entregar(ids);
    m_leitura = leitura;
    m_colhidas = 0;
    TTrabalhador &trabalhador = m_trabalho->Trabalhador();
    trabalhador.Iniciar([leitura, leitor = m_leitor, configuracao = m_configuracao, conexao = m_trabalho->Conexao(),
                         cancelamento = m_trabalho->Cancelamento()](TAcompanhamento &a) {
        LerVersoesNoTrabalhador(*conexao, *configuracao, leitor, *cancelamento, a, *leitura);
    });
    // One connection per start: the worker's end arrives once, unless a
    // wait or Encerrar waited for it.
    disconnect(&trabalhador, &TTrabalhador::Terminou, this, nullptr);
    connect(&trabalhador, &TTrabalhador::Terminou, this, [this, leitura] { Lidas(leitura); });
    return leitura;
}

void TLeituraVersoes::IniciarPendentes()
{
    if (m_trabalho->Rodando() || m_pendentes.isEmpty())
        return;
    if (!m_configuracao || !m_leitor) {
        m_pendentes.clear();
        return;
    }
    // In the order they came: a read again of a record stored since comes
    // after the read of its row.
    IniciarLeitura(std::exchange(m_pendentes, {}));
}

QSet<double> TLeituraVersoes::EmCurso()
{
    QSet<double> emCurso(m_pendentes.cbegin(), m_pendentes.cend());
    if (m_leitura)
        for (double id : m_leitura->Restantes(m_colhidas))
            emCurso.insert(id);
    return emCurso;
}

void TLeituraVersoes::Colher()
{
    if (!m_leitura)
        return;
    TVersoesRegistros lidas;
    m_colhidas = m_leitura->Colher(lidas);
    for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
        if (!m_avisadas.contains(it.key())) {
            m_versoes.insert(it.key(), it.value());
            m_falhas.remove(it.key());
        }
}

void TLeituraVersoes::Lidas(const std::shared_ptr<TEntregaVersoes> &leitura)
{
    if (leitura && leitura == m_leitura) {
        Colher();
        const QString erro = m_trabalho->Trabalhador().Erro();
        if (!erro.isEmpty())
            Falhou(leitura->Restantes(m_colhidas), erro);
        m_leitura.reset();
        m_colhidas = 0;
    } else if (leitura && leitura == m_descartada) {
        m_descartada.reset();
        m_reenvio->stop();
    }
    IniciarPendentes();
    if (!Lendo())
        emit Guardadas();
}

void TLeituraVersoes::Descartar()
{
    ++m_descartes;
    m_pendentes.clear();
    m_avisadas.clear();
    if (m_leitura) {
        m_leitura->Abandonar();
        if (m_trabalho->Rodando()) {
            // A read behind another user's lock ends now, not with the lock.
            m_trabalho->Trabalhador().Parar();
            m_trabalho->Cancelamento()->PedirCancelamento();
            m_descartada = m_leitura;
            m_reenvio->start();
        }
    }
    m_leitura.reset();
    m_colhidas = 0;
}

void TLeituraVersoes::Limpar()
{
    m_versoes.clear();
    m_falhas.clear();
    Descartar();
}

bool TLeituraVersoes::Faltam(const TVetorPersistenteID &ids, bool trabalhadorLivre)
{
    Colher();
    if (trabalhadorLivre)
        return m_trabalho->Rodando();
    if (!Lendo())
        return false;
    const QSet<double> emCurso = EmCurso();
    return std::any_of(ids.cbegin(), ids.cend(), [&](double id) { return emCurso.contains(id); });
}

void TLeituraVersoes::AguardarLivre()
{
    Aguardar({}, true);
}

void TLeituraVersoes::Aguardar(const TVetorPersistenteID &ids, bool trabalhadorLivre)
{
    // The rows waited for went while the window's events went through (a
    // new folder, the window closed): the command has nothing to run on.
    const int descartes = m_descartes;
    const auto semLinhas = [&] { return !trabalhadorLivre && m_descartes != descartes; };
    TTrabalhador &trabalhador = m_trabalho->Trabalhador();
    // A slice: until nothing is missing (true), or the slice is over.
    const auto aguardar = [&](qint64 ms) {
        const QDeadlineTimer prazo(ms);
        while (Faltam(ids, trabalhadorLivre)) {
            if (!trabalhador.Rodando()) {
                // Waiting to start (the worker was busy).
                IniciarPendentes();
                if (!trabalhador.Rodando())
                    return true;
                continue;
            }
            // The read on the worker: the rows' own, or one given up.
            const std::shared_ptr<TEntregaVersoes> leitura = m_leitura ? m_leitura : m_descartada;
            if (!leitura || leitura->Terminada()) {
                trabalhador.Esperar();
                Lidas(leitura);
                continue;
            }
            if (prazo.hasExpired())
                return false;
            leitura->AguardarMudanca(leitura == m_leitura ? m_colhidas : -1, prazo.remainingTime());
        }
        return true;
    };
    const auto seguir = [&] {
        if (m_descartada && trabalhador.Rodando())
            m_trabalho->Cancelamento()->PedirCancelamento();
        if (semLinhas())
            throw EParadaPedida();
        // A worker to be freed that is still logging in is let go.
        if (trabalhadorLivre && m_trabalho->Conexao()->Entrando())
            Largar();
        return true;
    };
    AguardarEmFatias(Espera(), aguardar, seguir);
    if (semLinhas())
        throw EParadaPedida();
}

void TLeituraVersoes::Largar()
{
    if (!m_trabalho->Parar(nullptr))
        return;
    m_descartada.reset();
    m_reenvio->stop();
    if (m_leitura) {
        Falhou(m_leitura->Restantes(m_colhidas), QStringLiteral("conexão não estabelecida"));
        m_leitura.reset();
        m_colhidas = 0;
    }
}

TVersoesRegistros TLeituraVersoes::Versoes(const TVetorPersistenteID &ids)
{
    Aguardar(ids, false);
    if (m_leitor && std::any_of(ids.cbegin(), ids.cend(), [&](double id) { return m_falhas.contains(id); }))
        throw EUVersaoNaoLida();
    TVersoesRegistros r;
    for (double id : ids) {
        const auto it = m_versoes.constFind(id);
        if (it != m_versoes.cend())
            r.insert(id, it.value());
    }
    return r;
}

void TLeituraVersoes::Atualizar(TDBanco &banco, const TVetorPersistenteID &ids, const TVersoesRegistros &versoes,
                                bool emSegundoPlano)
{
    if (!m_leitor)
        return;
    Colher();
    // The records of the list's rows: with a fingerprint kept, or one on its way.
    const QSet<double> emCurso = EmCurso();
    TVetorPersistenteID reler;
    for (double id : ids) {
        if (!m_versoes.contains(id) && !emCurso.contains(id) && !m_falhas.contains(id))
            continue;
        const auto dada = versoes.constFind(id);
        if (dada != versoes.cend() && !dada.value().isEmpty()) {
            m_versoes.insert(id, dada.value());
            m_falhas.remove(id);
            m_avisadas.insert(id);
        } else
            reler << id;
    }
    if (reler.isEmpty())
        return;
    if (emSegundoPlano && m_configuracao) {
        // After those on their way, which are older.
        for (double id : reler)
            m_avisadas.remove(id);
        m_pendentes << reler;
        IniciarPendentes();
        return;
    }
    try {
        const TVersoesRegistros lidas = m_leitor(banco, reler);
        Guardar(lidas);
    } catch (const std::exception &e) {
        Falhou(reler, e);
    }
}
