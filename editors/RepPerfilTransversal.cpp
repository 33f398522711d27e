/*
 * Builds the printed report of a river cross-section from its editor window. PreencherRelatorio
 * takes a snapshot of the profile chart and of the verticals, and Compor prints both together with
 * the section, scale and observation texts, which it reads from the controls at that moment. The
 * snapshot is renewed when the window's GraficoCopiado flag is down, so the flag and m_preenchido
 * together tell whether the stored copy can be reused.
 */
#include "editors/RepPerfilTransversal.h"

#include "editors/FormPerfilTransversal.h"
#include "editors/RepCurvaDescarga.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
constexpr double TAMANHO = 8;
}

TRepPerfilTransversal::TRepPerfilTransversal(TFormPerfilTransversal *janela) : TRepMedicao(janela), m_perfil(janela)
{
}

void TRepPerfilTransversal::PreencherRelatorio()
{
    TRepMedicao::PreencherRelatorio();
    // Both conditions are needed. The flag belongs to the window, so it may already be up when a
    // new report object has no picture yet; m_preenchido covers that case. The base filling above
    // runs even when the snapshot is reused.
    if (!m_perfil || (m_preenchido && m_perfil->GraficoCopiado))
        return;
    m_grafico = ImagemGrafico(m_perfil->ModeloGraficoPerfil());
    // Taken in the same step as the chart, so the printed table and the printed profile describe
    // the same verticals.
    m_verticais = LinhasVerticaisRelatorio(m_perfil->Verticais());
    m_preenchido = true;
    // Raised last, once image and rows are both stored. While it stays up, later fillings of this
    // report keep them.
    m_perfil->GraficoCopiado = true;
}

QList<TCampoRelatorio> TRepPerfilTransversal::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), m_perfil->meData->text()};
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), m_perfil->meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Número do levantamento:"), QStringLiteral("qrlNumLevantamento"),
                         m_perfil->edtNumLevantamento->text()};
    return c;
}

void TRepPerfilTransversal::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_perfil)
        return;
    const TFormPerfilTransversal &j = *m_perfil;
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    // The two pairs share one line, the first ending at L / 2 where the second starts.
    Caixa(el, QStringLiteral("qrsSecao"), QStringLiteral(" Seção "), L, 9);
    Par(el, QStringLiteral("Tipo de seção:"), QStringLiteral("qrlTipoSecao"), j.cbTipoSecao->currentText().trimmed(),
        2, 4.5, L / 2);
    Par(el, QStringLiteral("Distância PI-PF (m):"), QStringLiteral("qrlDistanciaPIPF"), j.edtDistanciaPIPF->text(),
        L / 2, 4.5, L - 1);
    c.AdicionarFaixa(11, el);

    // The list is reused for the next band, so without this the section box would be printed again
    // inside the scale band.
    el.clear();
    Caixa(el, QStringLiteral("qrsEscala"), QStringLiteral(" Escala "), L, 14);
    Par(el, QStringLiteral("Eixo X - Distância mínima (m):"), QStringLiteral("qrlEixoXDistMinima"),
        j.edtEixoXDistMinima->text(), 2, 4.5, L / 2);
    Par(el, QStringLiteral("Eixo X - Distância máxima (m):"), QStringLiteral("qrlEixoXDistMaxima"),
        j.edtEixoXDistMaxima->text(), L / 2, 4.5, L - 1);
    Par(el, QStringLiteral("Eixo Y - Cota mínima (cm):"), QStringLiteral("qrlEixoYCotaMinima"),
        j.edtEixoYCotaMinima->text(), 2, 9, L / 2);
    Par(el, QStringLiteral("Eixo Y - Cota máxima (cm):"), QStringLiteral("qrlEixoYCotaMaxima"),
        j.edtEixoYCotaMaxima->text(), L / 2, 9, L - 1);
    c.AdicionarFaixa(16, el);

    CaixaGrafico(c, m_grafico);

    el.clear();
    el << Rotulo(QStringLiteral("qrlObservacoesTit"), QStringLiteral("Observações:"), QRectF(2, 0, 30, 4), TAMANHO,
                 true);
    // The text gets a fixed area 16 high, starting 4.5 down, which ends at 20.5 inside a band of
    // 22.
    el << Rotulo(QStringLiteral("qrmObservacoes"), j.memObservacoes->toPlainText(), QRectF(2, 4.5, L - 4, 16),
                 TAMANHO);
    c.AdicionarFaixa(22, el);

    QList<TRelElemento> cabecalho;
    cabecalho << Rotulo(QStringLiteral("qrlVerticaisTit"), QStringLiteral("Verticais:"), QRectF(2, 0, 40, 4), TAMANHO,
                        true);
    TModeloColunas m;
    // The height of the first data row comes from the rating-curve report, so both reports place
    // their columns alike. The headings sit 5 above it.
    const double y0 = TRepCurvaDescarga::TOPO_PRIMEIRA_LINHA, h = 4;
    m.titulos << Rotulo(QStringLiteral("qrlVertNumLinhaTit"), QStringLiteral(" #"), QRectF(2, y0 - 5, 10, 4),
                        TAMANHO, true);
    m.titulos << Rotulo(QStringLiteral("qrlVertDistanciaTit"), QStringLiteral(" Distância (m)"),
                        QRectF(13, y0 - 5, 22, 4), TAMANHO, true);
    m.titulos << Rotulo(QStringLiteral("qrlVertCotaTit"), QStringLiteral(" Cota (cm)"), QRectF(36, y0 - 5, 18, 4),
                        TAMANHO, true);
    // The models carry no text: they give name, position and size for the cells of a column. Their
    // left edges and widths must match the headings above, and their order must match that of the
    // cells in a row of m_verticais.
    m.modelos << Rotulo(QStringLiteral("qrlVertNumLinha"), QString(), QRectF(2, y0, 10, h), TAMANHO);
    m.modelos << Rotulo(QStringLiteral("qrlVertDistancia"), QString(), QRectF(13, y0, 22, h), TAMANHO);
    m.modelos << Rotulo(QStringLiteral("qrlVertCota"), QString(), QRectF(36, y0, 18, h), TAMANHO);
    ComporTabelaColunas(*this, c, cabecalho, m, m_verticais);
}
