#pragma once
// The sheet's pictures: type, person responsible, date and description of one
// picture, the file choice ("..."), the preview area of 917 by 477 pixels and
// the list. A single click on a row previews the stored picture; a double
// click loads the row for change.

#include "inventory/QuadroFichaSubLista.h"

#include <QImage>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

class TQuadroFichaImagens : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    explicit TQuadroFichaImagens(TDBanco &banco, QWidget *parent = nullptr);

    // The file dialog; replaced by tests. Returns the chosen file or empty.
    std::function<QString()> EscolherArquivo;

    QLineEdit *EdtSelecionarImagem, *EdtNomeFichaResponsavel, *meDataImagem;
    QToolButton *BtnSelecionarImagem;
    QComboBox *CbTipoImagem;
    QPlainTextEdit *MemoDescricaoFichaImagem;
    QLabel *lblPrevia;
    // The picture shown in the preview (null when none), before fitting.
    const QImage &ImagemMostrada() const { return m_imagem; }

    void MostrarImagem(const QImage &imagem);

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
    bool MostrarSucesso() const override { return false; }

private:
    void SelecionarImagem();
    void Clique(const QModelIndex &indice);
    QImage m_imagem;
};
