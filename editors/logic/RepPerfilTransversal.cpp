/*
 * Composes the report of a river cross-section: boxes for the section and the axis limits, the
 * profile chart, the observations, and last the table of verticals. The boxes have fixed heights,
 * while the verticals are a list of varying length. That table is therefore not placed cell by
 * cell here: a column model is built and handed, with the rows, to the table routine shared with
 * the rating-curve report.
 */
#include "editors/logic/RepPerfilTransversal.h"

#include "editors/logic/RepCurvaDescarga.h"

namespace {
constexpr double TAMANHO_PERFIL = 8;
}

// The base takes its copy before the move into m_perfil, as it is initialised first.
TRepPerfilTransversal::TRepPerfilTransversal(TDadosRelPerfilTransversal dados)
    : TRepMedicao(dados), m_perfil(std::move(dados))
{
}

void TRepPerfilTransversal::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const TDadosRelPerfilTransversal &j = m_perfil;
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsSecao"), QStringLiteral(" Seção "), L, 9);
    Par(el, QStringLiteral("Tipo de seção:"), QStringLiteral("qrlTipoSecao"), j.tipoSecao,
        2, 4.5, L / 2);
    // The two pairs split the band at L / 2; the right one stops at L - 1, short of the frame.
    Par(el, QStringLiteral("Distância PI-PF (m):"), QStringLiteral("qrlDistanciaPIPF"), j.distanciaPIPF,
        L / 2, 4.5, L - 1);
    c.AdicionarFaixa(11, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsEscala"), QStringLiteral(" Escala "), L, 14);
    Par(el, QStringLiteral("Eixo X - Distância mínima (m):"), QStringLiteral("qrlEixoXDistMinima"),
        j.eixoXDistMinima, 2, 4.5, L / 2);
    Par(el, QStringLiteral("Eixo X - Distância máxima (m):"), QStringLiteral("qrlEixoXDistMaxima"),
        j.eixoXDistMaxima, L / 2, 4.5, L - 1);
    Par(el, QStringLiteral("Eixo Y - Cota mínima (cm):"), QStringLiteral("qrlEixoYCotaMinima"),
        j.eixoYCotaMinima, 2, 9, L / 2);
    Par(el, QStringLiteral("Eixo Y - Cota máxima (cm):"), QStringLiteral("qrlEixoYCotaMaxima"),
        j.eixoYCotaMaxima, L / 2, 9, L - 1);
    c.AdicionarFaixa(16, el);

    CaixaGrafico(c, j.grafico);

    el.clear();
    el << Rotulo(QStringLiteral("qrlObservacoesTit"), QStringLiteral("Observações:"), QRectF(2, 0, 30, 4), TAMANHO_PERFIL,
                 true);
    // The observations get a fixed area 16 mm high, from 4.5 to 20.5, whatever the length of the
    // text; the band of 22 counts on that.
    el << Rotulo(QStringLiteral("qrmObservacoes"), j.observacoes, QRectF(2, 4.5, L - 4, 16),
                 TAMANHO_PERFIL);
    c.AdicionarFaixa(22, el);

    QList<TRelElemento> cabecalho;
    cabecalho << Rotulo(QStringLiteral("qrlVerticaisTit"), QStringLiteral("Verticais:"), QRectF(2, 0, 40, 4), TAMANHO_PERFIL,
                        true);
    TModeloColunas m;
    // The first row's top comes from the rating-curve report, so that the columns match the
    // routine used below. Headings stand 5 mm higher and are 4 high, which leaves 1 mm between.
    const double y0 = TRepCurvaDescarga::TOPO_PRIMEIRA_LINHA, h = 4;
    m.titulos << Rotulo(QStringLiteral("qrlVertNumLinhaTit"), QStringLiteral(" #"), QRectF(2, y0 - 5, 10, 4),
                        TAMANHO_PERFIL, true);
    m.titulos << Rotulo(QStringLiteral("qrlVertDistanciaTit"), QStringLiteral(" Distância (m)"),
                        QRectF(13, y0 - 5, 22, 4), TAMANHO_PERFIL, true);
    m.titulos << Rotulo(QStringLiteral("qrlVertCotaTit"), QStringLiteral(" Cota (cm)"), QRectF(36, y0 - 5, 18, 4),
                        TAMANHO_PERFIL, true);
    // The models repeat the left edges and widths of the headings and carry no text. Their order
    // must be that of the headings and of each row in verticais: number, distance, stage. A new
    // column needs an entry in all three.
    m.modelos << Rotulo(QStringLiteral("qrlVertNumLinha"), QString(), QRectF(2, y0, 10, h), TAMANHO_PERFIL);
    m.modelos << Rotulo(QStringLiteral("qrlVertDistancia"), QString(), QRectF(13, y0, 22, h), TAMANHO_PERFIL);
    m.modelos << Rotulo(QStringLiteral("qrlVertCota"), QString(), QRectF(36, y0, 18, h), TAMANHO_PERFIL);
    ComporTabelaColunas(*this, c, cabecalho, m, j.verticais);
}
