#pragma once
// Report of the rating-curve editor: the identification, the equation, the
// chart and the table of discharges in label columns.

#include "editors/logic/ColunasRotulos.h"
#include "editors/logic/RepMedicao.h"

// What the rating-curve report prints below the identification line.
struct TDadosRelCurvaDescarga : TDadosRelMedicao {
    QList<TCampoRelatorio> equacao;   // the equation type, then a, h0, n, a0, a1, a2, a3
    QList<QStringList> tabela;        // number, stage and discharge of each row with a discharge
    QString passo;                    // the table's stage step
};

// Lays a table of cloned labels out from the top of a new page: the caption
// line, the titles, then the rows in label columns; when the groups do not
// fit across the page the rest goes on the next page. The rating-curve and
// cross-section reports share it.
void ComporTabelaColunas(TRepDados &relatorio, TRelCompositor &compositor, const QList<TRelElemento> &cabecalho,
                         const TModeloColunas &modelo, const QList<QStringList> &linhas);

class TRepCurvaDescarga : public TRepMedicao {
public:
    explicit TRepCurvaDescarga(TDadosRelCurvaDescarga dados);

    // The rows of one column, from the page metrics and the row height.
    int LinhasPorColunaTabela() const;
    // Height of a table row (mm) and the top of the first row in its band.
    double AlturaLinha = 4;
    static constexpr double TOPO_PRIMEIRA_LINHA = 11;

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelCurvaDescarga m_curva;
};
