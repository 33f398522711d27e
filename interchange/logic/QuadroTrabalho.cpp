#include "interchange/logic/QuadroTrabalho.h"

#include "core/Registro.h"
#include "data/DBanco.h"

#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

QString TextoContador(int feitos, int total)
{
    return QString::number(feitos) + QStringLiteral(" de ") + QString::number(total);
}

QString LinhaRegistrosTipo(int quantos, const QString &tipo, const QString &participio)
{
    // Built in one block: an import writes one such line per kind of record.
    const QString numero = quantos == 1 ? QString() : QString::number(quantos);
    const QLatin1StringView meio = quantos == 1 ? QLatin1StringView("1 registro de ") : QLatin1StringView(" registros de ");
    const QLatin1StringView fim = quantos == 1 ? QLatin1StringView(".") : QLatin1StringView("s.");
    QString linha;
    linha.reserve(numero.size() + meio.size() + tipo.size() + 1 + participio.size() + fim.size());
    linha.append(numero).append(meio).append(tipo).append(QLatin1Char(' ')).append(participio).append(fim);
    return linha;
}

TQuadroTrabalho::TQuadroTrabalho(TInterfaceTrabalho &janela, TOpcoesTrabalho opcoes, QObject *dono)
    : QObject(dono), m_janela(janela), m_opcoes(std::move(opcoes))
{
    TAcompanhamento &a = m_trabalhador.Acompanhamento();
    // Heard on the worker's thread and queued here: the worker never waits
    // for the window, and the reports arrive in the order they were made,
    // before the end of the run.
    connect(&a, &TAcompanhamento::Linha, this,
            [this](const QString &linha) { Receber({TRelato::TTipo::Linha, linha}); }, Qt::DirectConnection);
    connect(&a, &TAcompanhamento::Progresso, this,
            [this](int posicao, int maximo) {
                Receber({TRelato::TTipo::Progresso, QString(), posicao, maximo});
            },
            Qt::DirectConnection);
    connect(&a, &TAcompanhamento::LegendaMudou, this,
            [this](const QString &nome) { Receber({TRelato::TTipo::Legenda, nome}); }, Qt::DirectConnection);
    connect(&m_trabalhador, &TTrabalhador::Terminou, this, &TQuadroTrabalho::Finalizar);
}

void TQuadroTrabalho::Receber(TRelato relato)
{
    {
        QMutexLocker trava(&m_mutexRelatos);
        m_relatos.push_back(std::move(relato));
        if (m_entregaPostada)
            return;
        m_entregaPostada = true;
    }
    QMetaObject::invokeMethod(this, [this] { Entregar(); }, Qt::QueuedConnection);
}

void TQuadroTrabalho::Entregar(bool tudo)
{
    // A batch is what the dialog shows in one go without holding its thread
    // for long; what waits beyond it goes in the next call, behind the
    // events that came meanwhile.
    constexpr size_t LOTE = 2000;
    std::vector<TRelato> lote;
    bool resto = false;
    {
        QMutexLocker trava(&m_mutexRelatos);
        const size_t n = tudo ? m_relatos.size() : std::min(m_relatos.size(), LOTE);
        lote.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            lote.push_back(std::move(m_relatos.front()));
            m_relatos.pop_front();
        }
        resto = !m_relatos.empty();
        // A later report posts its own call once this one has taken the queue.
        m_entregaPostada = resto;
    }
    if (resto)
        QMetaObject::invokeMethod(this, [this] { Entregar(); }, Qt::QueuedConnection);
    QStringList linhas;
    const auto mostrarLinhas = [&] {
        if (linhas.isEmpty())
            return;
        m_janela.MostrarMensagens(linhas);
        linhas.clear();
    };
    for (TRelato &r : lote) {
        switch (r.Tipo) {
        case TRelato::TTipo::Linha:
            linhas << std::move(r.Texto);
            break;
        case TRelato::TTipo::Progresso:
            mostrarLinhas();
            MostrarProgresso(r.Posicao, r.Maximo);
            break;
        case TRelato::TTipo::Legenda:
            mostrarLinhas();
            MostrarLegenda(r.Texto);
            break;
        }
    }
    mostrarLinhas();
}

void TQuadroTrabalho::MostrarProgresso(int posicao, int maximo)
{
    // A step without a kind of record (after an import, its
    // recomputations) keeps the last kind and count in view.
    if (maximo == 0 && posicao == 0 && m_contou && m_semTipo)
        return;
    m_contou = m_contou || maximo > 0;
    m_ultimoContador = TextoContador(posicao, maximo);
    if (maximo > 0) {
        m_tipoContado = m_tipoAtual;
        m_contadorContado = m_ultimoContador;
    }
    m_janela.MostrarContador(m_ultimoContador);
}

void TQuadroTrabalho::MostrarLegenda(const QString &nome)
{
    // A step without a kind of record keeps the last kind in view.
    m_semTipo = nome.isEmpty();
    if (!m_semTipo) {
        m_tipoAtual = nome;
        m_janela.MostrarTipoRegistro(nome);
    }
}

TQuadroTrabalho::~TQuadroTrabalho()
{
    // The worker's destructor waits for it; nothing is shown any more.
    disconnect(&m_trabalhador, nullptr, this, nullptr);
    m_trabalhador.PararEEsperar();
}

void TQuadroTrabalho::Iniciar(TRotina rotina)
{
    if (m_rodando)
        return;
    m_rodando = true;
    m_contou = false;
    m_semTipo = false;
    m_tipoAtual.clear();
    m_tipoContado.clear();
    m_contadorContado.clear();
    m_janela.HabilitarControles(false);
    std::optional<TConfiguracaoBanco> configuracao;
    if (m_opcoes.ConexaoPropria)
        configuracao = Banco()->Configuracao();
    m_trabalhador.Iniciar([rotina = std::move(rotina), configuracao](TAcompanhamento &a) {
        std::unique_ptr<TDConexaoDaThread> conexao;
        if (configuracao)
            conexao = std::make_unique<TDConexaoDaThread>(*configuracao, &a);
        rotina(a);
    });
}

void TQuadroTrabalho::Parar()
{
    m_trabalhador.Parar();
}

void TQuadroTrabalho::PararEAguardar()
{
    // Finalizar hears the worker's end first: the final line is written
    // before this returns.
    m_trabalhador.PararEAguardar();
}

void TQuadroTrabalho::Finalizar()
{
    // What the worker reported before its end comes before the final line.
    Entregar(true);
    // The counter is thinned out on the way: its last value is shown at the end.
    TAcompanhamento &a = m_trabalhador.Acompanhamento();
    const QString contador = TextoContador(a.Posicao(), a.Maximo());
    if (!m_ultimoContador.isEmpty() && a.Maximo() == 0) {
        // A run never ends on "0 de 0": a last kind without records (or a
        // step without a kind) gives the view back to the last kind that
        // had some, and a run that counted none says so.
        if (m_tipoContado.isEmpty()) {
            m_janela.MostrarContador(CONTADOR_NENHUM);
        } else {
            if (m_tipoContado != m_tipoAtual)
                m_janela.MostrarTipoRegistro(m_tipoContado);
            if (m_contadorContado != m_ultimoContador)
                m_janela.MostrarContador(m_contadorContado);
        }
    } else if (!m_ultimoContador.isEmpty() && contador != m_ultimoContador) {
        m_janela.MostrarContador(contador);
    }
    m_ultimoContador.clear();
    if (!m_trabalhador.Erro().isEmpty())
        m_janela.MostrarMensagem(QStringLiteral("ERRO: ") + m_trabalhador.Erro() + QStringLiteral("."));
    m_janela.HabilitarControles(true);
    if (m_trabalhador.Interrompido()) {
        m_janela.MostrarMensagem(m_opcoes.LinhaAbortada);
    } else {
        if (a.PararPedido() && a.Concluido())
            m_janela.MostrarMensagem(m_opcoes.LinhaParadaTardia);
        m_janela.MostrarMensagem(m_opcoes.LinhaFim);
    }
    if (m_opcoes.LinhaVaziaFinal)
        m_janela.MostrarMensagem(QString());
    m_rodando = false;
    emit Terminou();
}
