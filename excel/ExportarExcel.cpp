#include "excel/ExportarExcel.h"

#include "excel/logic/ComandoExportacaoExcel.h"

#include "core/Mensagens.h"
#include "data/DBanco.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

namespace ExportarExcel {

TFormExportarExcel::TFormExportarExcel(TPedidoExportacao pedido, QWidget *dono)
    : TExpExcel(dono), m_arquivo(pedido.Arquivo), m_linhas(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("FormExportarExcel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TITULO_EXPORTACAO_EXCEL);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    if (auto *l = qobject_cast<QBoxLayout *>(layout()))
        l->addLayout(botoes);
    // The window is on the screen already: the button shows at once, and the window grows to hold it.
    btnCancelar->show();
    adjustSize();
    connect(btnCancelar, &QPushButton::clicked, this, &TFormExportarExcel::btnCancelarClick);

    const int maximo = MaximoProgresso(pedido.Modo, pedido.Identificadores.size());
    BarraProg->setRange(0, maximo);
    BarraProg->setValue(0);
    TAcompanhamento &a = m_trabalhador.Acompanhamento();
    connect(&a, &TAcompanhamento::Progresso, BarraProg, [this](int posicao, int maximo) {
        BarraProg->setRange(0, qMax(0, maximo));
        BarraProg->setValue(qBound(0, posicao, qMax(0, maximo)));
    });
    connect(&m_trabalhador, &TTrabalhador::Terminou, this, &TFormExportarExcel::Finalizar);

    // Captured here; the worker opens its own connection with it.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    m_trabalhador.Iniciar([pedido = std::move(pedido), configuracao, linhas = m_linhas](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao, &a);
        TExportarThread exportar(pedido);
        exportar.Exportar(a);
        *linhas = exportar.Linhas;
    });
}

void TFormExportarExcel::btnCancelarClick()
{
    m_trabalhador.Parar();
    btnCancelar->setEnabled(false);
}

void TFormExportarExcel::closeEvent(QCloseEvent *evento)
{
    if (!evento->spontaneous() && m_trabalhador.Rodando()) {
        // Finalizar runs meanwhile, but leaves the closing to this event.
        m_fechando = true;
        m_trabalhador.PararEAguardar();
    }
    TExpExcel::closeEvent(evento);
}

void TFormExportarExcel::Finalizar()
{
    hide();
    if (!m_trabalhador.Erro().isEmpty())
        MostrarAviso(MensagemFalhaExportacao(m_trabalhador.Erro()), TITULO_EXPORTACAO_EXCEL);
    else if (!m_trabalhador.Interrompido())
        MostrarInformacao(MensagemConclusaoExportacao(m_arquivo, *m_linhas), TITULO_EXPORTACAO_EXCEL);
    emit Terminou();
    if (!m_fechando)
        close();
}

TFormExportarExcel *ExportarParaExcel(TPedidoExportacao pedido, QWidget *dono)
{
    return new TFormExportarExcel(std::move(pedido), dono);
}

TEscolherArquivoExcel &EscolherArquivoExcel()
{
    static TEscolherArquivoExcel escolher = [](QWidget *dono) {
        QFileDialog dialogo(dono, QStringLiteral("Salvar Como"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setNameFilter(FILTRO_EXCEL);
        dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
        dialogo.selectFile(ARQUIVO_EXCEL_PADRAO);
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        return dialogo.selectedFiles().constFirst();
    };
    return escolher;
}

} // namespace ExportarExcel
