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
#include <QFileDialog>
#include <QImage>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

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

}  // namespace

void DefinirDialogosExportacao(TPedirPeriodoExportacao periodo, TPedirPastaExportacao pasta, TPararExportacao parar)
{
    Dialogos() = {std::move(periodo), std::move(pasta), std::move(parar)};
}

namespace {

// Where an export that ran to its end wrote its images, and how many.
struct TExportacaoConcluida {
    bool concluida = false;
    QString pasta;
    int imagens = 0;
};

TExportacaoConcluida ExportarImagens(TFormGrafico &janela, int codigo, TPeriodoExportacao tipo)
{
    TExportacaoConcluida fim;
    if (!janela.Propriedades || !ExportaSequencia(codigo))
        return fim;
    int anoInicial = 0, anoFinal = 0;
    if (!PedirPeriodo(janela, anoInicial, anoFinal))
        return fim;
    const QString escolhida = PedirPasta(janela);
    if (escolhida.isEmpty())
        return fim;
    const QString subpasta = SubpastaExportacao(codigo, *janela.Propriedades);
    const QString destino = subpasta.isEmpty() ? escolhida : QDir(escolhida).filePath(subpasta);
    const QList<TIntervaloExportacao> intervalos = IntervalosExportacao(tipo, anoInicial, anoFinal);
    const QSize tamanho = janela.chtGrafico->size();

    TReconstrucao reconstrucao(janela);
    // The models are made on a worker; each is drawn and written here as it
    // comes. Meanwhile the other windows answer, the progress shows and Parar
    // stops the export; the chart window itself waits (its settings are being
    // read), and its chart is rebuilt at the end.
    TTrabalhador trabalhador;
    TAcompanhamentoImagens imagens;
    // Over the frame (the chart window itself is disabled meanwhile).
    TExpExcel progresso(janela.isWindow() ? janela.parentWidget() : janela.window());
    progresso.setWindowTitle(QStringLiteral("Exportando Gráficos"));
    progresso.BarraProg->setRange(0, int(intervalos.size()));
    progresso.BarraProg->setValue(0);
    auto *btnParar = new QPushButton(QStringLiteral("Parar"), &progresso);
    if (QLayout *l = progresso.layout())
        l->addWidget(btnParar);
    // The stop goes to the feedback object itself: it also holds back the
    // models already made, even once the worker has ended.
    TAcompanhamento &acompanhamento = trabalhador.Acompanhamento();
    QObject::connect(btnParar, &QPushButton::clicked, &acompanhamento, &TAcompanhamento::PedirParada);
    QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, progresso.BarraProg,
                     [&progresso](int posicao, int) { progresso.BarraProg->setValue(posicao); });

    bool pastaCriada = false;
    bool falhou = false;
    const auto desenhar = [&](int k, const TModeloGrafico &modelo) {
        if (falhou || acompanhamento.PararPedido())
            return;
        if (Dialogos().parar && Dialogos().parar()) {
            acompanhamento.PedirParada();
            return;
        }
        if (!pastaCriada && !QDir().mkpath(destino)) {
            MostrarErro(QStringLiteral("Não foi possível criar a pasta \"") + QDir::toNativeSeparators(destino)
                            + QStringLiteral("\"."),
                        QString());
            falhou = true;
        } else {
            pastaCriada = true;
            falhou = !Gravar(DesenharModeloGrafico(modelo, tamanho, 1), QDir(destino).filePath(intervalos[k].arquivo));
            if (!falhou)
                ++fim.imagens;
        }
        if (falhou)
            acompanhamento.PedirParada();
    };
    // Drawing runs nothing of the event loop, so the images go one at a time and in order.
    QObject::connect(&imagens, &TAcompanhamentoImagens::ModeloPronto, &progresso, desenhar);

    // The worker reads the series through a connection of its own.
    std::optional<TConfiguracaoBanco> configuracao;
    if (Banco() && Banco()->Conectado())
        configuracao = Banco()->Configuracao();
    const TUPropGrafico &propriedades = *janela.Propriedades;
    TAcompanhamentoImagens *canal = &imagens;
    janela.setEnabled(false);
    progresso.show();
    trabalhador.Iniciar([codigo, &propriedades, intervalos, configuracao, canal](TAcompanhamento &a) {
        std::unique_ptr<TDConexaoDaThread> conexao;
        if (configuracao)
            conexao = std::make_unique<TDConexaoDaThread>(*configuracao, &a);
        ModelosExportacao(codigo, propriedades, intervalos, a, *canal);
    });
    trabalhador.Aguardar();
    janela.setEnabled(true);
    progresso.hide();
    if (!trabalhador.Erro().isEmpty())
        throw TExcecao(trabalhador.Erro());
    if (falhou || acompanhamento.PararPedido())
        return fim;

    // The closing image: the window's own chart over the export period. The
    // window's own period comes back after it, before the chart is rebuilt.
    TUPropGrafico &proprias = *janela.Propriedades;
    const auto devolver = qScopeGuard(
        [&proprias, minimo = proprias.EixoXMinimo, maximo = proprias.EixoXMaximo] {
            proprias.EixoXMinimo = minimo;
            proprias.EixoXMaximo = maximo;
        });
    proprias.EixoXMinimo = CodificarData(1, 1, anoInicial);
    proprias.EixoXMaximo = CodificarData(31, 12, anoFinal);
    janela.MontarGrafico();
    fim.pasta = pastaCriada ? destino : escolhida;
    if (!pastaCriada && !QDir().mkpath(escolhida))
        return fim;
    if (!Gravar(DesenharModeloGrafico(janela.ModeloAtual(), tamanho, 1),
                fim.pasta + QLatin1Char('/') + ArquivoSerieCompleta(anoInicial, anoFinal)))
        return fim;
    ++fim.imagens;
    fim.concluida = true;
    return fim;
}

}  // namespace

bool ExportarSequencia(TFormGrafico &janela, int codigo, TPeriodoExportacao tipo)
{
    const TExportacaoConcluida fim = ExportarImagens(janela, codigo, tipo);
    // Said once the chart shows its own period again.
    if (fim.concluida)
        MostrarInformacao(MensagemExportacaoConcluida(fim.imagens, fim.pasta), QStringLiteral("Tarvo"));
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
