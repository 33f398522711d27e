/*
 * Lays extra header labels and footer legends around a grid report by enlarging the space that the
 * base class reserves. CaptionJanela and Tela must be filled before the report is built, since the
 * title and the entity lines are read from them at that time. AlturaCabecalho and TopoTitulos grow
 * by the same amount, which keeps the column titles below the added lines.
 */
#include "inventory/RepPlanTrab.h"

#include "shell/logic/RelatorioPagina.h"

#include "core/TextoUtf8.h"

namespace {
// The last row starts at 10 mm and is 4.5 mm high, so it ends at 14.5 mm and leaves 1.5 mm free.
constexpr double ALTURA_ENTIDADES = 16;  // mm: the year and the two entity lines
// The second legend ends 10 mm below the start of this room, which leaves 2 mm before the base's
// footer.
constexpr double ALTURA_LEGENDAS = 12;   // mm: the line and the two legends
constexpr double MARGEM_BASE_PADRAO = 20;
} // namespace

TRepPlanTrab::TRepPlanTrab(const QAbstractItemModel *modelo) : TRepGrid(modelo)
{
    // Room above the base's footer for the legends.
    MargemBase = MARGEM_BASE_PADRAO + ALTURA_LEGENDAS;
}

void TRepPlanTrab::PreencherRelatorio()
{
    Titulo = CaptionJanela;
    TRepGrid::PreencherRelatorio();
}

double TRepPlanTrab::AlturaCabecalho() const { return TRepGrid::AlturaCabecalho() + ALTURA_ENTIDADES; }

double TRepPlanTrab::TopoTitulos() const { return TRepGrid::TopoTitulos() + ALTURA_ENTIDADES; }

void TRepPlanTrab::CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina)
{
    TRepGrid::CabecalhoPagina(elementos, numeroPagina);
    const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    // The qualified call gives the position without the added 16 mm; the virtual one would put
    // these labels where the column titles go.
    const double topo = TRepGrid::TopoTitulos();
    const QString sep = S("/");
    elementos << Rotulo(S("qrlAnoTitulo"), S("Ano:"), QRectF(0, topo, 90, 4.5), 8, true);
    elementos << Rotulo(S("qrlAno"), Tela.ano, QRectF(90, topo, 30, 4.5), 8);
    elementos << Rotulo(S("qrlResponsavelTitulo"), S("Responsável (código/unidade/sigla/sigla unidade):"),
                        QRectF(0, topo + 5, 90, 4.5), 8, true);
    elementos << Rotulo(S("qrlResponsavel"),
                        Tela.responsavelCodigo + sep + Tela.responsavelUnidade + sep + Tela.responsavelSigla + sep
                            + Tela.responsavelUnidadeSigla,
                        QRectF(90, topo + 5, largura - 90, 4.5), 8);
    elementos << Rotulo(S("qrlOperadoraTitulo"), S("Operadora (código/unidade/sigla/sigla unidade):"),
                        QRectF(0, topo + 10, 90, 4.5), 8, true);
    elementos << Rotulo(S("qrlOperadora"),
                        Tela.operadoraCodigo + sep + Tela.operadoraUnidade + sep + Tela.operadoraSigla + sep
                            + Tela.operadoraUnidadeSigla,
                        QRectF(90, topo + 10, largura - 90, 4.5), 8);

    // The footer's legends, in the room kept above the base's footer (band
    // coordinates start at the top margin).
    const double base = TamanhoPapel().height() - MargemTopo - MargemBase;
    TRelElemento linha;
    linha.tipo = TRelElemento::Linha;
    linha.nome = S("qrsLinhaLegenda");
    linha.rect = QRectF(0, base + 1, largura, 0);
    elementos << linha;
    elementos << Rotulo(S("qrlLegenda1"), LEGENDA_TABULACAO_1, QRectF(0, base + 2, largura, 4), 7);
    elementos << Rotulo(S("qrlLegenda2"), LEGENDA_TABULACAO_2, QRectF(0, base + 6, largura, 4), 7);
}
