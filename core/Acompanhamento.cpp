/*
 * Carries stop requests, progress, the caption and memo lines between a worker and whoever watches
 * it, as stored values plus signals. Flags and counters are atomics; one mutex guards the caption,
 * both line lists and the holding flag. Position changes go through AvisarProgresso, which thins
 * the signals, and memo lines end in EscreverPronta, which stores or holds them. Signals are
 * emitted with the mutex released.
 */
#include "core/Acompanhamento.h"

#include "core/MensagensSQLite.h"

#include <QMutexLocker>
#include <QStringBuilder>

#include <utility>

namespace {

// Progress signals per run, at most (besides the first and the last).
constexpr int AVISOS_POR_EXECUCAO = 200;

}  // namespace

TAcompanhamento::TAcompanhamento(QObject *dono) : QObject(dono) {}

void TAcompanhamento::PedirParada()
{
    // The exchange lets only the first request signal; later ones are silent until Reiniciar
    // clears the flag.
    if (!m_parar.exchange(true))
        emit ParadaSolicitada();
}

void TAcompanhamento::VerificarParada() const
{
    if (m_parar.load())
        throw EParadaPedida();
}

void TAcompanhamento::DefinirMaximo(int maximo)
{
    m_maximo.store(qMax(0, maximo));
    m_posicao.store(0);
    // -1 means nothing signalled yet, so the next position goes out however small its step.
    m_ultimoAviso.store(-1);
}

void TAcompanhamento::DefinirPosicao(int posicao)
{
    m_posicao.store(posicao);
    AvisarProgresso(posicao);
}

void TAcompanhamento::Avancar(int passo)
{
    // fetch_add returns the old value, so the step is added again to get the new position.
    AvisarProgresso(m_posicao.fetch_add(passo) + passo);
}

void TAcompanhamento::DefinirProgresso(int posicao, int maximo)
{
    if (maximo != m_maximo.load() || posicao < m_posicao.load())
        DefinirMaximo(maximo);
    DefinirPosicao(posicao);
}

void TAcompanhamento::AvisarPosicaoFinal()
{
    const int posicao = m_posicao.load();
    if (m_ultimoAviso.exchange(posicao) != posicao)
        emit Progresso(posicao, m_maximo.load());
}

void TAcompanhamento::AvisarProgresso(int posicao)
{
    const int maximo = m_maximo.load();
    // With a maximum of 1000 the step is 5: after 10, position 14 is silent and 15 is signalled.
    // Below 400 the step is 1.
    const int passo = qMax(1, maximo / AVISOS_POR_EXECUCAO);
    const int ultimo = m_ultimoAviso.load();
    // The maximum itself, the first position and a move backwards pass whatever the step.
    if (posicao != maximo && ultimo >= 0 && posicao - ultimo < passo && posicao >= ultimo)
        return;
    m_ultimoAviso.store(posicao);
    emit Progresso(posicao, maximo);
}

void TAcompanhamento::DefinirLegenda(const QString &legenda)
{
    {
        // The lock ends before the emit: a slot run directly may call Legenda, and this mutex is
        // not recursive.
        QMutexLocker trava(&m_mutex);
        m_legenda = legenda;
    }
    emit LegendaMudou(legenda);
}

QString TAcompanhamento::Legenda() const
{
    QMutexLocker trava(&m_mutex);
    return m_legenda;
}

void TAcompanhamento::Escrever(const QString &linha)
{
    EscreverPronta(TraduzirMensagemSQLite(linha));
}

void TAcompanhamento::EscreverPronta(const QString &linha)
{
    {
        QMutexLocker trava(&m_mutex);
        if (m_retendo) {
            m_retidas << linha;
            return;
        }
        m_linhas << linha;
    }
    emit Linha(linha);
}

QString TAcompanhamento::LinhaErro(const QString &texto)
{
    // The failure's own message, SQLite's English about the file or the disk said in Portuguese.
    return QStringLiteral("ERRO: ") + TraduzirMensagemSQLite(texto);
}

void TAcompanhamento::EscreverErro(const QString &texto)
{
    EscreverPronta(LinhaErro(texto));
}

void TAcompanhamento::EscreverAviso(const QString &texto)
{
    EscreverPronta(InicioAviso() % TraduzirMensagemSQLite(texto));
}

void TAcompanhamento::EscreverLinhaAviso(QString linha)
{
    if (!linha.startsWith(InicioAviso())) {
        EscreverAviso(linha);
        return;
    }
    // As a rule the text names no database failure: the line goes as it came.
    const QStringView texto = QStringView(linha).sliced(InicioAviso().size());
    if (TalvezMensagemSQLite(texto))
        linha = InicioAviso() % TraduzirMensagemSQLiteCompleta(texto.toString());
    EscreverPronta(linha);
}

void TAcompanhamento::ReterLinhas()
{
    QMutexLocker trava(&m_mutex);
    m_retendo = true;
}

void TAcompanhamento::EntregarLinhas()
{
    QStringList linhas;
    {
        QMutexLocker trava(&m_mutex);
        // Holding ends before the lines are written again, else EscreverPronta would put them back
        // in m_retidas.
        m_retendo = false;
        linhas = std::exchange(m_retidas, {});
        // Room for them all at once.
        m_linhas.reserve(m_linhas.size() + linhas.size());
    }
    for (const QString &linha : linhas)
        EscreverPronta(linha);
}

void TAcompanhamento::DescartarLinhas()
{
    QMutexLocker trava(&m_mutex);
    m_retendo = false;
    m_retidas.clear();
}

QStringList TAcompanhamento::Linhas() const
{
    QMutexLocker trava(&m_mutex);
    return m_linhas;
}

void TAcompanhamento::Reiniciar()
{
    m_parar.store(false);
    m_concluido.store(false);
    m_posicao.store(0);
    m_maximo.store(0);
    m_ultimoAviso.store(-1);
    QMutexLocker trava(&m_mutex);
    m_linhas.clear();
    m_legenda.clear();
    m_retendo = false;
    m_retidas.clear();
}
