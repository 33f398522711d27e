/*
 * Gives the windows that show data their text copy, chart copy, preview and print commands. Each
 * action runs its command through Executar, which turns exceptions into a message box, and each
 * command checks the reader right again because it can also be called directly. The derived window
 * supplies the content through CriarRelatorio and TextoDados. Preview and print take the page
 * orientation from one shared printer, so a change made in the printer set-up reaches both.
 */
#include "shell/FormDados.h"
#include "shell/logic/MotivoImpressao.h"
#include "shell/logic/CopiaGrafico.h"
#include "shell/DialogosArquivo.h"

#include "data/ArquivoDestino.h"
#include "core/Excecoes.h"
#include "core/Usuario.h"
#include "shell/JanelaPrincipal.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/logic/RepDados.h"
#include "shell/logic/CursorEspera.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPainter>

#include <memory>

// Built at the first call, not during static initialisation, when no QApplication exists yet. It
// lives until the program ends, so the settings chosen in one window hold for the others.
QPrinter &TFormDados::Impressora()
{
    static QPrinter impressora(QPrinter::HighResolution);
    return impressora;
}

TFormDados::TFormDados(QWidget *parent) : TFormFilho(parent)
{
    acCopiarTexto = CriarAcao(this, QStringLiteral("acCopiarTexto"), QStringLiteral("Copiar &Texto"),
                              QStringLiteral("Copiar Texto|Copia dados textuais para a Área de Transferência do Windows"));
    acCopiarTextoPara = CriarAcao(this, QStringLiteral("acCopiarTextoPara"), QStringLiteral("Copiar Texto &para..."),
                                  QStringLiteral("Copiar Texto para|Copia dados textuais para arquivo texto"));
    acConfigurarImpressao =
        CriarAcao(this, QStringLiteral("acConfigurarImpressao"), QStringLiteral("Co&nfigurar Impressão..."),
                  QStringLiteral("Configurar Impressão|Altera as configurações de layout de página e impressora"));
    acVisualizarImpressao =
        CriarAcao(this, QStringLiteral("acVisualizarImpressao"), QStringLiteral("Visuali&zar Impressão"),
                  QStringLiteral("Visualizar Impressão|Visualiza os dados como serão impressos"));
    acImprimir = CriarAcao(this, QStringLiteral("acImprimir"), QStringLiteral("&Imprimir"),
                           QStringLiteral("Imprimir|Imprime os dados"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Registration ties each action to this window; without it Ctrl+P would work only through the
    // menus or toolbar that hold the action.
    for (QAction *a : {acCopiarTexto, acCopiarTextoPara, acConfigurarImpressao, acVisualizarImpressao, acImprimir})
        RegistrarAcao(a);
    // The bool each command returns is dropped here: a command that did nothing ends silently, and
    // only an exception brings up a box.
    connect(acCopiarTexto, &QAction::triggered, this, [this] { Executar([this] { CopiarTexto(); }); });
    connect(acCopiarTextoPara, &QAction::triggered, this, [this] { Executar([this] { CopiarTextoPara(); }); });
    connect(acConfigurarImpressao, &QAction::triggered, this, [this] { Executar([this] { ConfigurarImpressao(); }); });
    connect(acVisualizarImpressao, &QAction::triggered, this, [this] { Executar([this] { VisualizarImpressao(); }); });
    connect(acImprimir, &QAction::triggered, this, [this] { Executar([this] { Imprimir(); }); });

    // MontarMenu clears the menu first, so the acSair placed there by the base must be listed
    // again. The null entry becomes the separator before it.
    MontarMenu(mmiSistema, {acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr, acSair});
    MontarMenu(mmiEditar, {acCopiarTexto, acCopiarTextoPara});
    // The base constructor hides this menu because it has no entries there.
    mmiEditar->menuAction()->setVisible(true);
}

// The base goes first and binds the buttons shared by the child windows. A separator has no action
// to bind, so it is only made visible.
void TFormDados::Configurar()
{
    TFormFilho::Configurar();
    VincularBotao(QStringLiteral("tbVisualizarImpressao"), acVisualizarImpressao);
    VincularBotao(QStringLiteral("tbImprimir"), acImprimir);
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv4"));
}

void TFormDados::AtualizarComandos()
{
    TFormFilho::AtualizarComandos();
    const bool leitor = Usuario().PodeLer();
    for (QAction *a : {acCopiarTexto, acCopiarTextoPara, acConfigurarImpressao, acVisualizarImpressao, acImprimir})
        a->setEnabled(leitor);
    // Both are null until CriarComandosGrafico is called, which a window without a chart need not
    // do.
    for (QAction *a : {acCopiarGrafico, acCopiarGraficoPara})
        if (a)
            a->setEnabled(leitor);
}

bool TFormDados::CopiarTexto()
{
    if (!Usuario().PodeLer())
        return false;
    QClipboard *c = QGuiApplication::clipboard();
    c->clear();
    c->setText(TextoDados());
    return true;
}

bool TFormDados::CopiarTextoPara()
{
    if (!Usuario().PodeLer())
        return false;
    const QString arquivo = EscolherArquivoSalvar(this, QString(), QStringLiteral("Copia.txt"),
                                                  QStringLiteral("Arquivos Texto (*.txt)"),
                                                  TSubstituicao::SemConfirmar);
    // An empty name means no file was chosen: the command ends with nothing written.
    if (arquivo.isEmpty())
        return false;
    return CopiarTextoParaArquivo(arquivo);
}

// Kept apart from the dialog so that a caller that already has a name can write straight to it.
// The text is produced in full before GravarCopiaTexto is called.
bool TFormDados::CopiarTextoParaArquivo(const QString &arquivo)
{
    if (!Usuario().PodeLer())
        return false;
    TCursorEspera espera;
    GravarCopiaTexto(arquivo, TextoDados());
    return true;
}

bool TFormDados::ConfigurarImpressao()
{
    if (!Usuario().PodeLer())
        return false;
    // Acts on the shared printer, so the new settings also serve the other open windows.
    return ConfigurarImpressora(Impressora(), this);
}

bool TFormDados::VisualizarImpressao()
{
    if (!Usuario().PodeLer())
        return false;
    // Building and laying out a long report takes a while: the busy cursor meanwhile.
    TCursorEspera espera;
    std::unique_ptr<TRepDados> rel = CriarRelatorio();
    if (!rel)
        return false;
    // Must be set before the move below, which leaves rel empty. Taking it from the shared printer
    // makes the preview use the same orientation as Imprimir.
    rel->Orientacao = Impressora().pageLayout().orientation();
    // The preview takes over the report, which has to outlive this method. Without a main window
    // the preview gets no parent.
    CriarVisualizacao(JanelaPrincipal() ? JanelaPrincipal()->Janela() : nullptr)->MostrarRelatorio(std::move(rel));
    return true;
}

bool TFormDados::Imprimir()
{
    if (!Usuario().PodeLer())
        return false;
    // Without a printer the print cannot start: the reason comes first.
    const QString motivo =
        MotivoNaoImprimir(ImpressaoParaArquivo(Impressora()), !QPrinterInfo::availablePrinters().isEmpty());
    // Thrown instead of answering false, so that Executar shows the reason. It happens before
    // CriarRelatorio, so no report is built in vain.
    if (!motivo.isEmpty())
        throw EUExcecao(motivo);
    // Unlike the preview, printing keeps the report here and frees it on return, once
    // ImprimirRelatorio is done with it.
    const std::unique_ptr<TRepDados> rel = CriarRelatorio();
    if (!rel)
        return false;
    rel->Orientacao = Impressora().pageLayout().orientation();
    TCursorEspera espera;
    ImprimirRelatorio(*rel, Impressora());
    return true;
}

bool TFormDados::CopiarGrafico(QWidget *grafico)
{
    if (!grafico || !Usuario().PodeLer())
        return false;
    // grab renders the widget at its current size, so the copied image follows the size the chart
    // has in the window.
    QGuiApplication::clipboard()->setPixmap(grafico->grab());
    return true;
}

bool TFormDados::CopiarGraficoPara(QWidget *grafico)
{
    if (!grafico || !Usuario().PodeLer())
        return false;
    const QString arquivo = EscolherArquivoSalvar(
        this, QString(), QStringLiteral("Copia.svg"),
        QStringLiteral("Imagens SVG (*.svg);;Imagens PNG (*.png);;Todos os arquivos (*.*)"));
    if (arquivo.isEmpty())
        return false;
    TCursorEspera espera;
    GravarGrafico(grafico, arquivo);
    return true;
}

// The null check serves direct callers, as CopiarGraficoPara has already returned false for a
// missing chart. Here a missing chart raises, because there is no result to tell it by.
void TFormDados::GravarGrafico(QWidget *grafico, const QString &arquivo)
{
    if (!grafico)
        throw EUExcecao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    // The chart is handed over as a size and a drawing function, not as a picture: render repeats
    // the widget's drawing on whatever painter it is given, so an SVG can keep shapes instead of
    // pixels.
    GravarCopiaGrafico(arquivo, grafico->size(), [grafico](QPainter &p) { grafico->render(&p); });
}

// Takes a function because the chart is looked up at each click: the window may create or replace
// it after this call, and a null answer makes the command do nothing. The actions are registered
// here but put in no menu; the window does that itself.
void TFormDados::CriarComandosGrafico(const std::function<QWidget *()> &grafico)
{
    acCopiarGrafico = CriarAcao(this, QStringLiteral("acCopiarGrafico"), QStringLiteral("Copiar &Gráfico"),
                                QStringLiteral("Copiar Gráfico|Copia o gráfico para a Área de Transferência do Windows"));
    acCopiarGraficoPara = CriarAcao(this, QStringLiteral("acCopiarGraficoPara"),
                                    QStringLiteral("Copi&ar Gráfico para..."),
                                    QStringLiteral("Copiar Gráfico para|Copia o gráfico para arquivo (SVG ou PNG)"));
    RegistrarAcao(acCopiarGrafico);
    RegistrarAcao(acCopiarGraficoPara);
    connect(acCopiarGrafico, &QAction::triggered, this,
            [this, grafico] { Executar([this, grafico] { CopiarGrafico(grafico()); }); });
    connect(acCopiarGraficoPara, &QAction::triggered, this,
            [this, grafico] { Executar([this, grafico] { CopiarGraficoPara(grafico()); }); });
}
