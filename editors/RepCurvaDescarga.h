#pragma once
// Report of the rating-curve editor: the identification, the equation, the
// chart and the table of discharges in label columns. Filled once per drawing
// of the window's chart (GraficoCopiado).

#include "editors/RepMedicao.h"
#include "editors/logic/ColunasRotulos.h"

class TFormCurvaDescarga;

// Lays a table of cloned labels out from the top of a new page: the caption
// line, the titles, then the rows in label columns; when the groups do not
// fit across the page the rest goes on the next page. The rating-curve and
// cross-section reports share it.
void ComporTabelaColunas(TRepDados &relatorio, TRelCompositor &compositor, const QList<TRelElemento> &cabecalho,
                         const TModeloColunas &modelo, const QList<QStringList> &linhas);

class TRepCurvaDescarga : public TRepMedicao {
public:
    explicit TRepCurvaDescarga(TFormCurvaDescarga *janela);
    void PreencherRelatorio() override;

    // The rows of one column, from the page metrics and the row height.
    int LinhasPorColunaTabela() const;
    // Height of a table row (mm) and the top of the first row in its band.
    double AlturaLinha = 4;
    static constexpr double TOPO_PRIMEIRA_LINHA = 11;

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;
    void Compor(TRelCompositor &compositor) override;

private:
    TFormCurvaDescarga *m_curva;
    bool m_preenchido = false;
    QImage m_grafico;
    QList<QStringList> m_tabela;
    QList<TCampoRelatorio> m_equacao;
    QString m_passo;
};
