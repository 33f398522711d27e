/*
 * Prints the descriptive sheet as a two-column table of captions and values, taken from a copy of
 * the sheet's controls. Celulas supplies the names and values in printing order, and Compor pairs
 * them by position with its own list of captions, then adds a closing band with the footer text.
 */
#include "inventory/logic/RepFichaDescritiva.h"

#include <QColor>

#include "core/TextoUtf8.h"

namespace {
}

TRepFichaDescritivaEstacao::TRepFichaDescritivaEstacao(const TTelaFicha &tela, const QString &caption) : m_tela(tela)
{
    CaptionJanela = caption;
}

void TRepFichaDescritivaEstacao::PreencherRelatorio()
{
    TRepRegistro::PreencherRelatorio();
    // Assigned after the base class's filling, so the sheet's own title is the one that stays.
    Titulo = TITULO;
}

// The order here is the printing order and must match the captions in Compor one for one. Coded
// fields go through TextoLista and are trimmed; the others print as the controls hold them.
QList<QPair<QString, QString>> TRepFichaDescritivaEstacao::Celulas() const
{
    const TTelaFicha &t = m_tela;
    return {
        {S("qrlCodigo"), t.codigo},
        {S("qrlNome"), t.nome},
        {S("qrlTipoEstacao"), TextoLista(DADO_FICHA_TIPO, t.tipo).trimmed()},
        {S("QrlRoteiro"), t.roteiro},
        {S("QrlDataFicha"), t.data},
        {S("QrlCursoDagua"), TextoLista(DADO_FICHA_CURSO_DAGUA, t.cursoDagua).trimmed()},
        {S("QrlUF"), t.estadoNome},
        {S("QrlBaciaHidrografica"), t.baciaNome},
        {S("qrlMunicipio"), t.municipioNome},
        {S("QrlSubBacia"), t.subBaciaNome},
        {S("QrlNomeRio"), t.rio},
        {S("QrlMetodoPlanimetrico"), TextoLista(DADO_FICHA_METODO_PLANIMETRICO, t.metodoPlanimetrico).trimmed()},
        {S("QrlMetodoAltimetrico"), TextoLista(DADO_FICHA_METODO_ALTIMETRICO, t.metodoAltimetrico).trimmed()},
        {S("QrlAreaDrenagem"), t.areaDrenagem},
        {S("QrlLatitude"), t.latitude},
        {S("QrlLongitude"), t.longitude},
        {S("QrlAltitude"), t.altitude},
        {S("QrlEntidadeResponsavel"), t.responsavelSigla},
        {S("QrlEntidadeOperadora"), t.operadoraSigla},
    };
}

void TRepFichaDescritivaEstacao::Compor(TRelCompositor &c)
{
    // Nineteen captions for the nineteen cells of Celulas. The loop below runs over the cells, so
    // a cell added without a caption would read past the end of this array.
    static const char *rotulos[] = {
        "Código da Estação:", "Nome Estação:", "Tipo de Estação:", "Roteiro:", "Data da Ficha:", "Curso d'água:",
        "Estado:", "Bacia Hidrográfica:", "Município:", "Sub-Bacia:", "Nome do Rio:",
        "Métodos de Coletas Planimétrico:", "Métodos de Coletas Altimétrico:", "Área Drenagem:", "Latitude:",
        "Longitude:", "Altitude:", "Entidade Responsável:", "Operadora Responsável:",
    };
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    TRelElemento titulo = Rotulo(S("QrlTituloBloco"), TITULO_BLOCO, QRectF(0, 0, L, 7), 11, true);
    titulo.fundo = QColor(192, 192, 192);
    titulo.bordas = relBordaTodas;
    el << titulo;
    const QList<QPair<QString, QString>> celulas = Celulas();
    const double linha = 7, yl = 9, xr = 0, lr = 62;
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        const double y = yl + linha * double(i);
        // The caption's element takes the value's name with "Tit" added, which keeps the two names
        // apart.
        TRelElemento r = Rotulo(celulas[i].first + S("Tit"), QString::fromUtf8(rotulos[i]), QRectF(xr, y, lr, linha), 9,
                                true);
        r.bordas = relBordaTodas;
        el << r;
        TRelElemento v = Rotulo(celulas[i].first, celulas[i].second, QRectF(xr + lr, y, L - lr, linha), 9);
        v.bordas = relBordaTodas;
        el << v;
    }
    // The height follows the number of cells: 9 + 7 x 19 + 4 = 146 mm, which leaves 4 mm under the
    // last row.
    c.AdicionarFaixa(yl + linha * double(celulas.size()) + 4, el);
    TRelElemento rodape = Rotulo(S("QrlDescricaoMonitoramento"), RODAPE, QRectF(0, 0, L, 8), 10, true);
    rodape.bordas = relBordaTodas;
    c.AdicionarFaixa(10, {rodape});
}
