/*
 * Deletes the records found by a query in two background runs: Pesquisar collects their
 * identifiers, and Excluir sends those to the bin or deletes them. Each run opens its own
 * connection inside the worker and leaves its outcome in a result shared with the window's side
 * under a mutex. Terminou tells when a run has ended and the outcome can be read. Excluir starts
 * from whatever the last search left, so that search has to end first.
 */
#include "shell/logic/ExclusaoConsulta.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Registro.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "shell/logic/ComandosRegistros.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

// Shared by this object and the running job, each holding a reference, so neither can free it
// under the other. excluidos at -1 means no delete has finished since the last search.
struct TExclusaoConsulta::TResultado {
    QMutex trava;
    TVetorPersistenteID ids;
    int excluidos = -1;
};

TExclusaoConsulta::TExclusaoConsulta(QObject *dono)
    : QObject(dono), m_trabalhador(new TTrabalhador(this)), m_resultado(std::make_shared<TResultado>())
{
    connect(m_trabalhador, &TTrabalhador::Terminou, this, &TExclusaoConsulta::Terminou);
}

TExclusaoConsulta::~TExclusaoConsulta()
{
    // The worker is a child object, destroyed only after this body; waiting here makes sure no run
    // is active when that happens.
    m_trabalhador->PararEEsperar();
}

bool TExclusaoConsulta::Atende(int tipoPasta)
{
    return ComandosRegistros::EhPastaLixeira(tipoPasta) || ComandosRegistros::EhPastaRegistros(tipoPasta);
}

bool TExclusaoConsulta::ParaLixeira(int tipoPasta)
{
    // In a bin folder the answer is false whatever UsaLixeira says.
    return !ComandosRegistros::EhPastaLixeira(tipoPasta) && Config().UsaLixeira;
}

QString TExclusaoConsulta::Pergunta(int tipoPasta, int n)
{
    const TUConfig &c = Config();
    const bool lixeira = ComandosRegistros::EhPastaLixeira(tipoPasta);
    // Bin folders and record folders each have their own confirmation setting.
    if (!(lixeira ? c.ConfirmaExcluirLixeira : c.ConfirmaExcluirReg))
        return {};
    // The question of the command, with the number of records it will send
    // to the bin (or delete) in it.
    if (n == 1)
        return QStringLiteral("Confirma a exclusão do único registro da consulta?");
    // The number is written in the default locale's format: 1234 reads 1.234 in Brazilian
    // Portuguese.
    return QStringLiteral("Confirma a exclusão de todos os %1 registros da consulta?").arg(QLocale().toString(n));
}

QString TExclusaoConsulta::Resultado(int n, bool paraLixeira)
{
    const QString numero = QLocale().toString(n);
    if (paraLixeira)
        return n == 1 ? QStringLiteral("1 registro enviado para a lixeira.")
                      : QStringLiteral("%1 registros enviados para a lixeira.").arg(numero);
    return n == 1 ? QStringLiteral("1 registro excluído.") : QStringLiteral("%1 registros excluídos.").arg(numero);
}

QString TExclusaoConsulta::Interrompida()
{
    return QStringLiteral("Exclusão interrompida: nenhum registro foi excluído.");
}

void TExclusaoConsulta::Pesquisar(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo,
                                  const QList<TBItemConsulta> &criterios)
{
    // The earlier run must be over before the result is cleared; otherwise it could still write
    // its identifiers after the clearing.
    m_trabalhador->PararEEsperar();
    {
        QMutexLocker trava(&m_resultado->trava);
        m_resultado->ids.clear();
        m_resultado->excluidos = -1;
    }
    auto resultado = m_resultado;
    // Everything is captured by value and this object is not captured, so the job reaches it only
    // through the shared result.
    m_trabalhador->Iniciar([configuracao, tipo, criterios, resultado](TAcompanhamento &acompanhamento) {
        acompanhamento.DefinirLegenda(QStringLiteral("Pesquisando os registros da consulta..."));
        TDConexaoDaThread conexao(configuracao, &acompanhamento);
        std::unique_ptr<TDRegistro> armazenador = conexao.Banco().CriarArmazenador(tipo);
        if (!armazenador)
            throw TExcecao(QStringLiteral("Não há armazenamento para registros de %1.").arg(NomeTipoRegistro(tipo)));
        acompanhamento.VerificarParada();
        TVetorPersistenteID ids = armazenador->PesquisarIdentificadores(criterios);
        // Checked again after the search, before the identifiers are published.
        acompanhamento.VerificarParada();
        // The lock covers only the handover, so a reader on the window's side does not wait for
        // the search.
        QMutexLocker trava(&resultado->trava);
        resultado->ids = std::move(ids);
    });
}

void TExclusaoConsulta::Excluir(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, bool paraLixeira)
{
    m_trabalhador->PararEEsperar();
    auto resultado = m_resultado;
    // Copied before the worker starts, so the delete works on a fixed list. The count goes back to
    // -1 in Pesquisar, not here: each delete needs a search of its own before it.
    const TVetorPersistenteID ids = Identificadores();
    m_trabalhador->Iniciar([configuracao, tipo, ids, paraLixeira, resultado](TAcompanhamento &acompanhamento) {
        acompanhamento.DefinirLegenda(paraLixeira ? QStringLiteral("Enviando os registros para a lixeira...")
                                                  : QStringLiteral("Excluindo os registros..."));
        TDConexaoDaThread conexao(configuracao, &acompanhamento);
        std::unique_ptr<TDRegistro> armazenador = conexao.Banco().CriarArmazenador(tipo);
        if (!armazenador)
            throw TExcecao(QStringLiteral("Não há armazenamento para registros de %1.").arg(NomeTipoRegistro(tipo)));
        const int n = armazenador->ExcluirConsulta(ids, paraLixeira, acompanhamento);
        QMutexLocker trava(&resultado->trava);
        // Reached only when ExcluirConsulta has returned. If it throws, the count keeps its -1,
        // which differs from 0, a delete that ended without changing a record.
        resultado->excluidos = n;
    });
}

TVetorPersistenteID TExclusaoConsulta::Identificadores() const
{
    // The copy returned is made while the lock is held, so the caller can use it freely during a
    // later run.
    QMutexLocker trava(&m_resultado->trava);
    return m_resultado->ids;
}

int TExclusaoConsulta::Excluidos() const
{
    QMutexLocker trava(&m_resultado->trava);
    return m_resultado->excluidos;
}
