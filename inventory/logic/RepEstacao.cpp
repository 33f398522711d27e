/*
 * Lays out the printed form of a station from the report's own copy of the editor's contents.
 * Compor gathers the framed sections into a single tall band, then adds the description and
 * history as a heading and a run of one-line bands. Moldura and Par make the frames and the
 * caption and value pairs out of ElementoTexto. LarguraTexto supplies the measure behind title
 * widths, caption widths and the line breaks of QuebrarTexto, so printed text must keep the font
 * and size it was measured with.
 */
#include "inventory/logic/RepEstacao.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

// The point size is shared by ElementoTexto, which prints with it, and Par, which measures
// captions with it; changing only one of them would misplace the values.
constexpr double TAMANHO = 8;
// Height in millimetres of a line's box. Lines inside the frames are 5.5 mm apart, so the boxes do
// not overlap.
constexpr double LINHA = 4.2;

// The designer's tenths of a millimetre.
constexpr double mm(double decimos) { return decimos / 10.0; }


TRelElemento ElementoTexto(const QString &nome, const QString &texto, const QRectF &r, bool negrito = false)
{
    TRelElemento e;
    e.tipo = TRelElemento::Texto;
    e.nome = nome;
    e.texto = texto;
    e.rect = r;
    e.tamanho = TAMANHO;
    e.negrito = negrito;
    return e;
}

// Adds a frame as an empty text element with four borders, then its title as a second element that
// starts 2 mm above the top edge. The title is 4 mm high, so it straddles the border, and its
// white background interrupts the line behind the words. It is added after the frame for that
// reason.
void Moldura(QList<TRelElemento> &el, const QString &nome, const QString &titulo, const QRectF &r)
{
    TRelElemento m = ElementoTexto(nome, QString(), r);
    m.bordas = relBordaTodas;
    el << m;
    // Measured at 9 points bold, the same as the title is printed, plus 2 mm to spare.
    TRelElemento t = ElementoTexto(nome + QStringLiteral("Titulo"), titulo,
                           QRectF(r.left() + 3, r.top() - 2, LarguraTexto(titulo, 9, true) + 2, 4), true);
    t.tamanho = 9;
    t.fundo = Qt::white;
    el << t;
}

// A caption and its value from x; returns where the value ends.
double Par(QList<TRelElemento> &el, const QString &rotulo, const QString &nome, const QString &valor, double x,
           double y, double largura)
{
    // The value starts 1.5 mm after the measured end of the caption, so a changed caption moves
    // its value by itself.
    const double lr = LarguraTexto(rotulo, TAMANHO, false) + 1.5;
    el << ElementoTexto(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, LINHA));
    // The value takes what the caption leaves of the width, but at least 2 mm, so a long caption
    // cannot produce a box of zero or negative width. The returned position is x + largura in
    // either case.
    el << ElementoTexto(nome, valor, QRectF(x + lr, y, std::max(2.0, largura - lr), LINHA));
    return x + largura;
}

}  // namespace

double LarguraTexto(const QString &t, double tamanho, bool negrito)
{
    // Measured at 100 pixels to the em, whatever the screen, then scaled to the
    // point size (1 pt = 25.4 / 72 mm).
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(100);
    f.setBold(negrito);
    // For example, an advance of 500 pixels at 8 points is 5 x 8 x 25.4 / 72, about 14.1 mm.
    return QFontMetricsF(f).horizontalAdvance(t) / 100.0 * tamanho * 25.4 / 72.0;
}

// Fills each line greedily with words until the next one would pass the width. Empty text still
// gives one empty line, and blank lines are kept, because split returns an empty part for them.
QStringList QuebrarTexto(const QString &texto, double largura, double tamanho, bool negrito)
{
    QStringList saida;
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &linha : t.split(QLatin1Char('\n'))) {
        if (LarguraTexto(linha, tamanho, negrito) <= largura) {
            saida << linha;
            continue;
        }
        QString atual;
        for (const QString &palavra : linha.split(QLatin1Char(' '))) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
            // A word is only moved down when the line already holds something. A single word wider
            // than the column therefore stays whole on its own line and runs over the width,
            // rather than leaving an empty line before it.
            if (!atual.isEmpty() && LarguraTexto(tentativa, tamanho, negrito) > largura) {
                saida << atual;
                atual = palavra;
            } else {
                atual = tentativa;
            }
        }
        // The last words of the line are still pending here; without this step they would be lost.
        saida << atual;
    }
    return saida;
}

// The controls are copied into m_tela, so the report prints the values held when it was created.
TRepEstacao::TRepEstacao(const TTelaEstacao &tela, const QString &caption) : m_tela(tela)
{
    CaptionJanela = caption;
}

void TRepEstacao::PreencherRelatorio()
{
    TRepRegistro::PreencherRelatorio();
    // Set after the base class has filled the report, so this value is the one that stays.
    Produtor = ProdutorRelatorio();
}

void TRepEstacao::Compor(TRelCompositor &c)
{
    const TTelaEstacao &t = m_tela;
    const double L = c.LarguraFaixa();
    // The two columns were measured on a band 190 mm wide and scale with the real one. At L = 190
    // the left column ends at 123.3 mm, the right one starts at 125.7 mm and is 64.3 mm wide.
    const double esq = mm(1233) * L / 190.0, dirX = mm(1257) * L / 190.0, dirL = L - dirX;
    auto y = [](double decimos) { return mm(decimos); };
    QList<TRelElemento> el;

    // Identification
    Moldura(el, QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), QRectF(0, y(40), L, 11));
    {
        double x = 2;
        const double yl = y(40) + 4;
        // Each pair starts 2 mm after the previous one ends: x goes 2, 34, 108, 155, and the type
        // takes what is left of the band less 1 mm.
        x = Par(el, QStringLiteral("Código:"), QStringLiteral("qrlCodigo"), t.codigo, x, yl, 30) + 2;
        x = Par(el, QStringLiteral("Nome:"), QStringLiteral("qrlNome"), t.nome, x, yl, 72) + 2;
        x = Par(el, QStringLiteral("Código adicional:"), QStringLiteral("qrlCodigoAdicional"), t.codigoAdicional, x,
                yl, 45) + 2;
        Par(el, QStringLiteral("Tipo:"), QStringLiteral("qrlTipoEstacao"), TextoTipo(t.tipo), x, yl, L - x - 1);
    }

    // Location
    Moldura(el, QStringLiteral("qrsLocalizacao"), QStringLiteral(" Localização "), QRectF(0, y(185), esq, 32));
    const QList<std::array<QString, 4>> locais{
        {QStringLiteral("Bacia (código/nome):"), QStringLiteral("qrlBacia"), t.bacia, t.baciaNome},
        {QStringLiteral("Sub-bacia (código/nome):"), QStringLiteral("qrlSubBacia"), t.subBacia, t.subBaciaNome},
        {QStringLiteral("Rio (código/nome):"), QStringLiteral("qrlRio"), t.rio, t.rioNome},
        {QStringLiteral("Estado (código/nome):"), QStringLiteral("qrlEstado"), t.estado, t.estadoNome},
        {QStringLiteral("Município (código/nome):"), QStringLiteral("qrlMunicipio"), t.municipio, t.municipioNome}};
    for (int i = 0; i < locais.size(); ++i)
        Par(el, locais[i][0], locais[i][1], locais[i][2] + QStringLiteral(" / ") + locais[i][3], 2,
            y(185) + 4 + i * 5.5, esq - 4);

    // Entities
    Moldura(el, QStringLiteral("qrsEntidades"), QStringLiteral(" Entidades "), QRectF(0, y(542), esq, 16));
    Par(el, QStringLiteral("Responsável (cód./unid./jurisdição/sigla):"), QStringLiteral("qrlResponsavel"),
        QStringList{t.responsavel, t.responsavelUnidade, t.responsavelJurisdicao, t.responsavelSigla}.join(
            QStringLiteral(" / ")),
        2, y(542) + 4, esq - 4);
    Par(el, QStringLiteral("Operadora (cód./unid./subunid./sigla):"), QStringLiteral("qrlOperadora"),
        QStringList{t.operadora, t.operadoraUnidade, t.operadoraSubUnidade, t.operadoraSigla}.join(
            QStringLiteral(" / ")),
        2, y(542) + 9.5, esq - 4);

    // Coordinates
    Moldura(el, QStringLiteral("qrsCoordenadas"), QStringLiteral(" Coordenadas "), QRectF(0, y(741), esq, 16));
    Par(el, QStringLiteral("Latitude:"), QStringLiteral("qrlLatitude"), t.latitude, 2, y(741) + 4, esq / 2 - 3);
    Par(el, QStringLiteral("Altitude (m):"), QStringLiteral("qrlAltitude"), t.altitude, esq / 2, y(741) + 4,
        esq / 2 - 3);
    Par(el, QStringLiteral("Longitude:"), QStringLiteral("qrlLongitude"), t.longitude, 2, y(741) + 9.5, esq / 2 - 3);
    Par(el, QStringLiteral("Área de drenagem (km2):"), QStringLiteral("qrlAreaDrenagem"), t.areaDrenagem, esq / 2,
        y(741) + 9.5, esq / 2 - 3);

    // Instruments and periods
    const double topoDir = y(185), fimDir = y(741) + 16;
    Moldura(el, QStringLiteral("qrsPeriodo"), QStringLiteral(" Dados Coletados/Período "),
            QRectF(dirX, topoDir, dirL, fimDir - topoDir));
    // The frame's height less 5 mm is shared equally among the instruments, so more instruments
    // mean tighter lines, not a taller frame.
    const double passo = (fimDir - topoDir - 5) / NUM_INSTRUMENTOS;
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const TInstrumento &ins = Instrumentos()[i];
        const double yl = topoDir + 4 + double(i) * passo;
        el << ElementoTexto(QStringLiteral("qrlMarca") + ins.palavra, t.flags[i] ? QStringLiteral("X") : QStringLiteral("-"),
                    QRectF(dirX + 2, yl, 3, LINHA), true);
        el << ElementoTexto(QStringLiteral("qrlTit") + ins.palavra, ins.legendaRelatorio, QRectF(dirX + 5, yl, 31.5, LINHA));
        el.last().tamanho = 7.5;  // the longest caption fits the narrow column
        el << ElementoTexto(QStringLiteral("qrlInicio") + ins.palavra, t.inicio[i], QRectF(dirX + 36.5, yl, 12, LINHA));
        el << ElementoTexto(QStringLiteral("qrlA") + ins.palavra, QStringLiteral("a"), QRectF(dirX + 49, yl, 2.5, LINHA));
        el << ElementoTexto(QStringLiteral("qrlFim") + ins.palavra, t.fim[i], QRectF(dirX + 51.5, yl, 12, LINHA));
    }

    // Networks: three columns of three lines
    Moldura(el, QStringLiteral("qrsRede"), QStringLiteral(" Rede "), QRectF(0, y(939), L, 21));
    const std::array<int, NUM_REDES> ordem{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (size_t k = 0; k < NUM_REDES; ++k) {
        const size_t r = size_t(ordem[k]);
        const int coluna = int(k / 3), linha = int(k % 3);
        const QString legenda = r == 6 ? QStringLiteral("Sedimentos:") : Redes()[r].legenda;
        // The element's name is "qrl" and the network's name without its first two characters.
        Par(el, legenda, QStringLiteral("qrl") + Redes()[r].nome.mid(2), TextoRede(int(r), t.redes[r]),
            2 + coluna * (L / 3), y(939) + 4 + linha * 5.5, L / 3 - 4);
    }

    // Last update
    Moldura(el, QStringLiteral("qrsAtualizacao"), QStringLiteral(" Atualização "), QRectF(0, y(1191), L, 10));
    Par(el, QStringLiteral("Última atualização:"), QStringLiteral("qrlUltimaAtualizacao"), t.ultimaAtualizacao, 2,
        y(1191) + 4, 80);
    // The sections above share this one band. Its height, 131.1 mm, leaves 2 mm below the last
    // frame, which ends at 129.1 mm; a section added lower down needs a taller band.
    c.AdicionarFaixa(y(1191) + 12, el);

    // Description and history: a heading, then one band per printed line so
    // that a long text runs over to the next pages.
    auto memo = [&](const QString &titulo, const QString &nome, const QString &texto) {
        c.AdicionarFaixa(6, {ElementoTexto(nome + QStringLiteral("Titulo"), titulo, QRectF(0, 1, 60, 5), true)});
        // Wrapped at the same width and point size as the element below prints with, so that each
        // line fits its band. Empty text still adds one blank line under the heading.
        const QStringList linhas = QuebrarTexto(texto, L - 2, TAMANHO);
        for (const QString &l : linhas)
            c.AdicionarFaixa(3.6, {ElementoTexto(nome, l, QRectF(1, 0, L - 2, 3.6))});
    };
    memo(QStringLiteral("Descrição:"), QStringLiteral("qrmDescricao"), t.descricao);
    memo(QStringLiteral("Histórico:"), QStringLiteral("qrmHistorico"), t.historico);
}
