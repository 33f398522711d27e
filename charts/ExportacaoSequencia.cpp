#include "charts/ExportacaoSequencia.h"
#include "shell/DialogosArquivo.h"

#include "charts/AdaptadorGrafico.h"
#include "charts/FormGrafico.h"
#include "charts/FrmPeriodoAno.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "shell/Acoes.h"
#include "shell/ExpExcel.h"
#include "shell/logic/CopiaGrafico.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

struct TDialogos {
    TPedirPeriodoExportacao periodo;
    TPedirPastaExportacao pasta;
    TPararExportacao parar;
};

TDialogos &Dialogos()
{
    static TDialogos d;
    return d;
}

bool PedirPeriodo(TFormGrafico &janela, int &anoInicial, int &anoFinal)
{
    if (Dialogos().periodo)
        return Dialogos().periodo(*janela.Propriedades, anoInicial, anoFinal);
    TFrmPeriodoAno d(&janela);
    d.Propriedades = janela.Propriedades.get();
    d.exec();
    anoInicial = d.AnoInicial;
    anoFinal = d.AnoFinal;
    return d.Confirmado;
}

QString PedirPasta(TFormGrafico &janela)
{
    if (Dialogos().pasta)
        return Dialogos().pasta();
    return EscolherPasta(&janela, QStringLiteral("Selecione uma pasta de Destino"));
}

// Rebuilds the window's chart from its settings when the export ends, however it ends.
class TReconstrucao {
public:
    explicit TReconstrucao(TFormGrafico &janela) : m_janela(janela) {}
    ~TReconstrucao()
    {
        try {
            m_janela.MontarGrafico();
        } catch (const TExcecao &e) {
            MostrarErro(e.Mensagem(), QString());
        }
    }

private:
    TFormGrafico &m_janela;
};

bool Gravar(const QImage &imagem, const QString &arquivo)
{
    // Each picture whole or not at all, beside the old one until complete.
    try {
        GravarImagemDestino(arquivo, imagem, "BMP");
        return true;
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QString());
        return false;
    }
}

// The windows exporting now: a command of the same window meanwhile (its menus
// are on the main window's bar) starts nothing.
QList<const TFormGrafico *> &Exportando()
{
    static QList<const TFormGrafico *> janelas;
    return janelas;
}

// Keeps the chart window open while its export runs: closing it asks the
// export to stop instead (the window closes when the user asks again).
// Closing the window it shows in (the main window, for a window in its
// frame) asks the same stop, and that close goes on: the main window holds
// it until the command has ended, then closes.
class TFechamentoAdiado : public QObject {
public:
    TFechamentoAdiado(QWidget &janela, TAcompanhamento &acompanhamento)
        : m_janela(janela), m_principal(janela.window()), m_acompanhamento(acompanhamento)
    {
        m_janela.installEventFilter(this);
        if (m_principal == &m_janela)
            m_principal = nullptr;
        if (m_principal)
            m_principal->installEventFilter(this);
    }
    ~TFechamentoAdiado() override
    {
        m_janela.removeEventFilter(this);
        if (m_principal)
            m_principal->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Close)
            return false;
        if (objeto == &m_janela) {
            evento->ignore();
            m_acompanhamento.PedirParada();
            return true;
        }
        if (m_principal && objeto == m_principal.data())
            m_acompanhamento.PedirParada();
        return false;
    }

private:
    QWidget &m_janela;
    QPointer<QWidget> m_principal;
    TAcompanhamento &m_acompanhamento;
};

// Draws and writes the models the worker hands over, one image per turn of
// the event loop. A timer of no interval fires only once the events already
// waiting are served, the user's input among them: "Parar" and the other
// windows are served between two images, and a stop is seen before the next.
class TGravacaoSequencia {
public:
    TGravacaoSequencia(TFilaModelosExportacao &fila, TAcompanhamento &acompanhamento,
                       const QList<TIntervaloExportacao> &intervalos, const QString &destino, QSize tamanho)
        : m_fila(fila), m_acompanhamento(acompanhamento), m_intervalos(intervalos), m_destino(destino),
          m_tamanho(tamanho)
    {
        m_vez.setSingleShot(true);
        m_vez.setInterval(0);
        QObject::connect(&m_vez, &QTimer::timeout, [this] { Desenhar(); });
        // Queued to this thread: Chegou is emitted on the worker's.
        QObject::connect(&fila, &TFilaModelosExportacao::Chegou, &m_vez, [this] { Agendar(); });
    }

    int Imagens() const { return m_imagens; }
    bool Falhou() const { return m_falhou; }
    bool PastaCriada() const { return m_pastaCriada; }

private:
    void Agendar()
    {
        if (!m_desenhando && !m_vez.isActive() && m_fila.TemModelo())
            m_vez.start();
    }

    void Desenhar()
    {
        if (m_desenhando || m_falhou || m_acompanhamento.PararPedido())
            return;
        std::optional<TModeloIntervalo> item = m_fila.Tomar();
        if (!item)
            return;
        m_desenhando = true;
        const auto fim = qScopeGuard([this] {
            m_desenhando = false;
            m_fila.Concluir();
            Agendar();
        });
        if (Dialogos().parar && Dialogos().parar()) {
            m_acompanhamento.PedirParada();
            return;
        }
        if (!m_pastaCriada && !QDir().mkpath(m_destino)) {
            Falhar(QStringLiteral("Não foi possível criar a pasta \"") + QDir::toNativeSeparators(m_destino)
                   + QStringLiteral("\"."));
            return;
        }
        m_pastaCriada = true;
        try {
            const QImage imagem = DesenharModeloGrafico(item->modelo, m_tamanho, 1);
            GravarImagemDestino(QDir(m_destino).filePath(m_intervalos[item->indice].arquivo), imagem, "BMP");
            ++m_imagens;
        } catch (const TExcecao &e) {
            Falhar(e.Mensagem());
        } catch (const std::exception &e) {
            Falhar(QString::fromLocal8Bit(e.what()));
        }
    }

    // The worker stops before the box shows (its event loop must draw nothing more).
    void Falhar(const QString &mensagem)
    {
        m_falhou = true;
        m_acompanhamento.PedirParada();
        MostrarErro(mensagem, QString());
    }

    TFilaModelosExportacao &m_fila;
    TAcompanhamento &m_acompanhamento;
    const QList<TIntervaloExportacao> &m_intervalos;
    const QString m_destino;
    const QSize m_tamanho;
    QTimer m_vez;
    bool m_desenhando = false;
    bool m_falhou = false;
    bool m_pastaCriada = false;
    int m_imagens = 0;
};

}  // namespace

void DefinirDialogosExportacao(TPedirPeriodoExportacao periodo, TPedirPastaExportacao pasta, TPararExportacao parar)
{
    Dialogos() = {std::move(periodo), std::move(pasta), std::move(parar)};
}

namespace {

// How an export ended: run to its end, or stopped by the user; where its
// images went, and how many.
struct TExportacaoConcluida {
    bool concluida = false;
    bool interrompida = false;
    QString pasta;
    int imagens = 0;
    QString arquivoCompleto;
};

// The progress window over the frame (the chart window itself is disabled
// meanwhile), with "Parar" for the feedback object itself: the stop also holds
// back the models already made, even once the worker has ended.
void PrepararProgresso(TExpExcel &progresso, int intervalos, TAcompanhamento &acompanhamento)
{
    progresso.setWindowTitle(QStringLiteral("Exportando Gráficos"));
    progresso.BarraProg->setRange(0, intervalos);
    progresso.BarraProg->setValue(0);
    auto *btnParar = new QPushButton(QStringLiteral("Parar"), &progresso);
    if (QLayout *l = progresso.layout())
        l->addWidget(btnParar);
    QObject::connect(btnParar, &QPushButton::clicked, &acompanhamento, &TAcompanhamento::PedirParada);
    QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, progresso.BarraProg,
                     [&progresso](int posicao, int) { progresso.BarraProg->setValue(posicao); });
}

// The closing image: the window's own chart over the export period. The
// window's own period comes back after it, before the chart is rebuilt.
bool GravarSerieCompleta(TFormGrafico &janela, int anoInicial, int anoFinal, QSize tamanho, TExportacaoConcluida &fim)
{
    TUPropGrafico &proprias = *janela.Propriedades;
    const auto devolver = qScopeGuard(
        [&proprias, minimo = proprias.EixoXMinimo, maximo = proprias.EixoXMaximo] {
            proprias.EixoXMinimo = minimo;
            proprias.EixoXMaximo = maximo;
        });
    proprias.EixoXMinimo = CodificarData(1, 1, anoInicial);
    proprias.EixoXMaximo = CodificarData(31, 12, anoFinal);
    janela.MontarGrafico();
    if (!QDir().mkpath(fim.pasta))
        return false;
    if (!Gravar(DesenharModeloGrafico(janela.ModeloAtual(), tamanho, 1),
                fim.pasta + QLatin1Char('/') + fim.arquivoCompleto))
        return false;
    ++fim.imagens;
    return true;
}

TExportacaoConcluida ExportarImagens(TFormGrafico &janela, int codigo, TPeriodoExportacao tipo)
{
    TExportacaoConcluida fim;
    if (!janela.Propriedades || !ExportaSequencia(codigo) || Exportando().contains(&janela))
        return fim;
    int anoInicial = 0, anoFinal = 0;
    if (!PedirPeriodo(janela, anoInicial, anoFinal))
        return fim;
    const QString escolhida = PedirPasta(janela);
    if (escolhida.isEmpty())
        return fim;
    Exportando() << &janela;
    const auto saiu = qScopeGuard([&janela] { Exportando().removeOne(&janela); });
    const QString subpasta = SubpastaExportacao(codigo, *janela.Propriedades);
    const QString destino = subpasta.isEmpty() ? escolhida : QDir(escolhida).filePath(subpasta);
    const QList<TIntervaloExportacao> intervalos = IntervalosExportacao(tipo, anoInicial, anoFinal);
    fim.arquivoCompleto = ArquivoSerieCompleta(anoInicial, anoFinal);

    TReconstrucao reconstrucao(janela);
    // The models are made on a worker from a copy of the window's settings;
    // each is drawn and written here, one per turn of the event loop, with
    // at most two made ahead. Meanwhile the other windows answer, the
    // progress shows and Parar stops the export after the image at hand; the
    // chart window itself waits, and its chart is rebuilt at the end.
    TFilaModelosExportacao fila;   // outlives the worker, which may wait on it
    TTrabalhador trabalhador;
    TAcompanhamento &acompanhamento = trabalhador.Acompanhamento();
    fila.Acompanhar(acompanhamento);
    TExpExcel progresso(janela.isWindow() ? janela.parentWidget() : janela.window());
    PrepararProgresso(progresso, int(intervalos.size()), acompanhamento);
    // Every image of the window's size when the export began.
    const QSize tamanho = janela.chtGrafico->size();
    TGravacaoSequencia gravacao(fila, acompanhamento, intervalos, destino, tamanho);
    const TFechamentoAdiado fechamento(janela, acompanhamento);

    // The worker reads the series through a connection of its own.
    std::optional<TConfiguracaoBanco> configuracao;
    if (Banco() && Banco()->Conectado())
        configuracao = Banco()->Configuracao();
    std::shared_ptr<const TUPropGrafico> propriedades = CopiaPropriedadesExportacao(codigo, *janela.Propriedades);
    TFilaModelosExportacao *canal = &fila;
    janela.setEnabled(false);
    progresso.show();
    trabalhador.Iniciar([codigo, propriedades, intervalos, configuracao, canal](TAcompanhamento &a) {
        std::unique_ptr<TDConexaoDaThread> conexao;
        if (configuracao)
            conexao = std::make_unique<TDConexaoDaThread>(*configuracao, &a);
        ModelosExportacao(codigo, *propriedades, intervalos, a, *canal);
    });
    trabalhador.Aguardar();
    janela.setEnabled(true);
    progresso.hide();
    fim.imagens = gravacao.Imagens();
    fim.pasta = gravacao.PastaCriada() ? destino : escolhida;
    if (!trabalhador.Erro().isEmpty())
        throw TExcecao(trabalhador.Erro());
    if (gravacao.Falhou())
        return fim;
    fim.interrompida = acompanhamento.PararPedido();
    if (!fim.interrompida)
        fim.concluida = GravarSerieCompleta(janela, anoInicial, anoFinal, tamanho, fim);
    return fim;
}

}  // namespace

bool ExportarSequencia(TFormGrafico &janela, int codigo, TPeriodoExportacao tipo)
{
    const TExportacaoConcluida fim = ExportarImagens(janela, codigo, tipo);
    // Said once the chart shows its own period again.
    if (fim.concluida)
        MostrarInformacao(MensagemExportacaoConcluida(fim.imagens, fim.pasta), QStringLiteral("Tarvo"));
    else if (fim.interrompida)
        MostrarInformacao(MensagemExportacaoInterrompida(fim.imagens, fim.pasta, fim.arquivoCompleto),
                          QStringLiteral("Tarvo"));
    return fim.concluida;
}

void AdicionarComandosSequencia(TFormGrafico &janela, int codigo)
{
    const struct {
        const char *nome, *titulo;
        TPeriodoExportacao tipo;
    } itens[] = {
        {"miSalvarSeqMensal", "Salvar Série Mensal", TPeriodoExportacao::Mensal},
        {"miSalvarSeqTrimestral", "Salvar Série Trimestral", TPeriodoExportacao::Trimestral},
        {"miSalvarSeqSemestral", "Salvar Série Semestral", TPeriodoExportacao::Semestral},
        {"miSalvarSeqAnual", "Salvar Série Anual", TPeriodoExportacao::Anual},
    };
    QList<QAction *> acoes;
    for (const auto &i : itens) {
        QAction *a = CriarAcao(&janela, QString::fromLatin1(i.nome), QString::fromUtf8(i.titulo));
        const TPeriodoExportacao tipo = i.tipo;
        TFormGrafico *j = &janela;
        QObject::connect(a, &QAction::triggered, &janela,
                         [j, codigo, tipo] { j->Executar([j, codigo, tipo] { ExportarSequencia(*j, codigo, tipo); }); });
        acoes << a;
    }
    janela.AdicionarAcoesEditar(acoes);
}
