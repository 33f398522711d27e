/*
 * Edits the picture records of a sheet: a group of fields, a file choice and a fixed preview area,
 * on top of the list that TQuadroFichaSubLista supplies. SelecionarImagem reads a file from disk
 * and previews it, while Clique and CarregarLinha preview the picture already stored for a row.
 * All of them go through MostrarImagem, which keeps the unscaled picture in m_imagem. The path in
 * EdtSelecionarImagem is what Gravar requires and hands on for storing, so a picture that is
 * merely previewed from the list does not count as chosen.
 */
#include "inventory/QuadroFichaImagens.h"
#include "shell/DialogosArquivo.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "inventory/logic/ImagensEstacao.h"
#include "shell/ComboDado.h"
#include "shell/FormFilho.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TextoUtf8.h"

TQuadroFichaImagens::TQuadroFichaImagens(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_IMAGEM, parent)
{
    // Set to the real dialog here but kept as a replaceable function, so SelecionarImagem can run
    // without opening a window.
    EscolherArquivo = [this] {
        return EscolherArquivoAbrir(
            this, QString(),
            S("Todas (*.jpg *.jpeg *.png);;Imagem JPEG (*.jpg);;Imagem JPEG (*.jpeg);;PNG (*.png)"));
    };
    auto *linha = new QHBoxLayout;
    auto *grupo = new QGroupBox(S("Imagem"), this);
    auto *f = new QFormLayout(grupo);
    EdtSelecionarImagem = new QLineEdit(grupo);
    // Disabled so that the path can come only from SelecionarImagem, which sets it after the file
    // has been read as a picture.
    EdtSelecionarImagem->setEnabled(false);
    BtnSelecionarImagem = new QToolButton(grupo);
    BtnSelecionarImagem->setText(S("..."));
    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(EdtSelecionarImagem, 1);
    arquivo->addWidget(BtnSelecionarImagem);
    CbTipoImagem = new QComboBox(grupo);
    PreencherComboDado(CbTipoImagem, DADO_FICHA_IMAGEM_TIPO);
    EdtNomeFichaResponsavel = new QLineEdit(grupo);
    meDataImagem = new QLineEdit(grupo);
    meDataImagem->setInputMask(S("99/99/9999;_"));
    MemoDescricaoFichaImagem = new QPlainTextEdit(grupo);
    MemoDescricaoFichaImagem->setMaximumHeight(80);
    f->addRow(S("Selecionar Imagem:"), arquivo);
    f->addRow(S("Tipo de Imagem:"), CbTipoImagem);
    f->addRow(S("Nome do Responsável:"), EdtNomeFichaResponsavel);
    f->addRow(S("Data:"), meDataImagem);
    f->addRow(S("Descrição:"), MemoDescricaoFichaImagem);
    linha->addWidget(grupo, 1);
    lblPrevia = new QLabel(this);
    lblPrevia->setFixedSize(LARGURA_PREVIA_IMAGEM, ALTURA_PREVIA_IMAGEM);
    lblPrevia->setAlignment(Qt::AlignCenter);
    lblPrevia->setFrameShape(QFrame::StyledPanel);
    linha->addWidget(lblPrevia);
    m_layoutEdicao->addLayout(linha);

    connect(BtnSelecionarImagem, &QToolButton::clicked, this, &TQuadroFichaImagens::SelecionarImagem);
    connect(Grade, &QTableView::clicked, this, &TQuadroFichaImagens::Clique);
}

void TQuadroFichaImagens::MostrarImagem(const QImage &imagem)
{
    // The original is kept before any scaling, so ImagemMostrada returns full resolution whatever
    // the label shows.
    m_imagem = imagem;
    if (imagem.isNull()) {
        lblPrevia->clear();
        return;
    }
    // Fitted to the area, its proportions kept: never cut off nor stretched.
    const QSize tamanho = AjustarImagem(imagem.size(), lblPrevia->size());
    // A picture of 1834 by 954 is twice the 917 by 477 area both ways and is scaled to exactly
    // fill it; one whose fitted size equals its own is used as it is, without a resampling pass.
    lblPrevia->setPixmap(QPixmap::fromImage(
        tamanho == imagem.size() ? imagem : imagem.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TQuadroFichaImagens::SelecionarImagem()
{
    // Cleared before the dialog opens, so a cancelled or failed choice leaves no path behind and
    // Gravar refuses to save. The preview is left as it was in both cases.
    EdtSelecionarImagem->clear();
    const QString arquivo = EscolherArquivo ? EscolherArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    QImage imagem;
    try {
        // The working database named as a picture is refused, nothing read.
        imagem = LerImagemArquivo(arquivo);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), S("Erro"));
        return;
    }
    EdtSelecionarImagem->setText(arquivo);
    MostrarImagem(imagem);
}

void TQuadroFichaImagens::Clique(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    // An id of 0 stands for a row without a record, so nothing is read.
    const double id = RegistroIDLinha(indice.row());
    if (id == 0)
        return;
    // Only the preview changes here; the edit fields and the chosen path stay untouched, unlike in
    // CarregarLinha.
    try {
        MostrarImagem(LerImagemFicha(m_banco, id));
    } catch (const TExcecao &e) {
        if (!TFormFilho::ConexaoPerdida(e))
            MostrarErro(QString::fromUtf8(e.what()), S("Erro"));
    }
}

void TQuadroFichaImagens::Gravar(double registroID)
{
    // Applies to changes as well as new records: CarregarLinha empties the path, so the file must
    // be chosen again before a loaded row can be saved.
    if (EdtSelecionarImagem->text().isEmpty())
        throw EUExcecao(MENSAGEM_SELECIONE_IMAGEM);
    TBFichaImagem imagem;
    imagem.TipoImagemCodigo = ObterValorCombo(CbTipoImagem);
    imagem.NomeResponsavel = EdtNomeFichaResponsavel->text();
    // An input mask leaves its slashes in the text even when no digit is typed, so they are dealt
    // with before the conversion.
    const QString data = LimparMascaraData(TextoMascara(meDataImagem));
    imagem.Data = ConverterData(data);
    imagem.Descricao = MemoDescricaoFichaImagem->toPlainText();
    SalvarImagemFicha(m_banco, m_ficha, imagem, EdtSelecionarImagem->text(), registroID);
}

void TQuadroFichaImagens::Limpar()
{
    EdtSelecionarImagem->clear();
    CbTipoImagem->setCurrentIndex(0);
    EdtNomeFichaResponsavel->clear();
    meDataImagem->clear();
    MemoDescricaoFichaImagem->clear();
    // The null picture empties both m_imagem and the label.
    MostrarImagem(QImage());
}

void TQuadroFichaImagens::CarregarLinha(int linha)
{
    const TModeloConsulta &m = *Modelo();
    bool ok = false;
    // Columns are addressed by position in the list's query: 1 person, 2 date, 3 description, 5
    // type code. A change in the query's column order must be repeated here.
    const int tipo = m.Valor(linha, 5).toInt(&ok);
    // A type that does not convert is passed as NULO_INT, since the 0 that toInt returns on
    // failure could be taken for a real code.
    SelecionarValorCombo(CbTipoImagem, ok ? tipo : NULO_INT);
    EdtNomeFichaResponsavel->setText(m.Valor(linha, 1).toString());
    meDataImagem->setText(m.Texto(linha, 2));
    MemoDescricaoFichaImagem->setPlainText(m.Valor(linha, 3).toString());
    EdtSelecionarImagem->clear();
    // The fields are already filled at this point, so a picture that fails to load still leaves
    // the row's data on screen.
    try {
        MostrarImagem(LerImagemFicha(m_banco, RegistroIDLinha(linha)));
    } catch (const TExcecao &e) {
        if (!TFormFilho::ConexaoPerdida(e))
            MostrarErro(QString::fromUtf8(e.what()), S("Erro"));
    }
}
