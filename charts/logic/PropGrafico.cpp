/*
 * Builds the default settings and series descriptors for each chart code, and implements
 * resetting, copying and point storage for both. The two factories at the end turn a code into a
 * settings object, created with no descriptors, or into one descriptor; the caller adds
 * descriptors to the settings, which then own them. Each descriptor class resets itself in layers,
 * first the base fields, then the chosen identity fields, then its own, and copies in the same
 * base-first order. Copying between two settings objects pairs descriptors by position, so both
 * sides should be filled from the same chart code. Positions handed to the accessors count from 1
 * and are turned into vector indexes here.
 */
#include "charts/logic/PropGrafico.h"

#include "core/Excecoes.h"

namespace {

// Shared bounds check for positions that count from 1. With n = 3 it accepts 1, 2 and 3; with n =
// 0 it rejects any position, so reading from an empty list throws instead of indexing.
void ChecarPosicao(int i, qsizetype n)
{
    if (i < 1 || i > n)
        throw ERangeError(QStringLiteral("Índice fora dos limites (%1)").arg(i));
}

// Identity fields a Limpar resets to null.
enum CampoInfo {
    // Each value is a separate bit, so a class can join the fields it resets with |. A new entry
    // must take the next free power of two and needs its own line in LimparInfo.
    ciTipo = 1, ciPasta = 2, ciEstacao = 4, ciNivel = 8, ciMedia = 16, ciInicio = 32, ciFim = 64,
    ciClima = 128, ciQualAgua = 256, ciData = 512,
};
// Gives 2 + 4 + 8 + 32 + 64 = 110. ciTipo is left out, so a descriptor that passes only this mask
// keeps its TipoRegistro through a reset.
constexpr int ciComum = ciPasta | ciEstacao | ciNivel | ciInicio | ciFim;

// Sets to null just the identity fields whose bit is in campos; the others keep their value. With
// ciComum | ciMedia (126), MediaDiaria is cleared while TipoRegistro, the two parameters and Data
// stay as they were.
void LimparInfo(TBSerieInfo &s, int campos)
{
    if (campos & ciTipo) s.TipoRegistro = NULO_INT;
    if (campos & ciPasta) s.Pasta = NULO_INT;
    if (campos & ciEstacao) s.EstacaoCodigo = NULO_INT;
    if (campos & ciNivel) s.NivelConsistencia = NULO_INT;
    if (campos & ciMedia) s.MediaDiaria = NULO_INT;
    if (campos & ciInicio) s.Inicio = NULO_DATA;
    if (campos & ciFim) s.Fim = NULO_DATA;
    if (campos & ciClima) s.ParametroClima = NULO_INT;
    if (campos & ciQualAgua) s.ParametroQualAgua = NULO_INT;
    if (campos & ciData) s.Data = NULO_DATA;
}

// The subclass part every Limpar starts with.
void LimparComum(TUSerieGrafico &s, int representacao)
{
    // The qualified name switches off virtual dispatch. A plain s.Limpar() would call the
    // subclass's Limpar, which calls this function again, and the recursion would not end.
    s.TUSerieGrafico::Limpar();
    s.TituloLegenda.clear();
    // Must follow the base reset, which sets REPRESENTACAO_LINHA; otherwise the bar and point
    // kinds would lose their own representation.
    s.TipoRepresentacao = representacao;
}

// Gives the source as a T, or null when it is neither a T nor derived from it. The Assign methods
// use this to copy their own fields only from a matching source; from another class just the
// shared base part is copied.
template <class T>
const T *Mesma(const TUSerieGrafico &origem)
{
    return dynamic_cast<const T *>(&origem);
}

}  // namespace

// ---- TUSerieGrafico -------------------------------------------------------------

void TUSerieGrafico::Limpar()
{
    // Restores the defaults of the header's initialisers, except that LegendaPontos and
    // PontosTexto keep their contents. Texts left over this way can't be read, because ObterRotulo
    // checks the position against PontosX, which is emptied below.
    Ativa = false;
    Carregada = false;
    TituloLegenda.clear();
    CorSerie = QColor(0, 0, 0);
    EspessuraLinha = 2;
    TipoRepresentacao = REPRESENTACAO_LINHA;
    ValoresNosVertices = false;
    MostraBorda = false;
    EixoVertical = EIXO_ESQUERDO;
    ValoresX.clear();
    ValoresY.clear();
    PontosX.clear();
    PontosY.clear();
}

// Copies the points and labels as well as the appearance. LegendaPontos is not among the fields
// copied here; the descriptors that also have MostraPontos copy it in their own Assign.
void TUSerieGrafico::Assign(const TUSerieGrafico &o)
{
    Ativa = o.Ativa;
    Carregada = o.Carregada;
    TituloLegenda = o.TituloLegenda;
    CorSerie = o.CorSerie;
    EspessuraLinha = o.EspessuraLinha;
    TipoRepresentacao = o.TipoRepresentacao;
    ValoresNosVertices = o.ValoresNosVertices;
    ValoresX = o.ValoresX;
    ValoresY = o.ValoresY;
    MostraBorda = o.MostraBorda;
    EixoVertical = o.EixoVertical;
    PontosX = o.PontosX;
    PontosY = o.PontosY;
    PontosTexto = o.PontosTexto;
}

// Appending to both vectors together keeps them the same length, which ObterValor relies on.
void TUSerieGrafico::AdicionarValor(double x, double y)
{
    ValoresX.append(x);
    ValoresY.append(y);
}

// Only the length of ValoresX is checked, so code that fills the public vectors directly must keep
// ValoresY at least as long. When the position is refused, x and y are left untouched.
void TUSerieGrafico::ObterValor(int i, double &x, double &y) const
{
    ChecarPosicao(i, ValoresX.size());
    x = ValoresX[i - 1];
    y = ValoresY[i - 1];
}

// Drops the points but leaves Carregada and the labels as they are; a caller that needs those
// changed must do it separately.
void TUSerieGrafico::LimparValores()
{
    ValoresX.clear();
    ValoresY.clear();
}

// Example: a descriptor with three labels is reset, leaving no positions but three texts. Without
// the resize the next text would land at index 3 while its position sits at index 0, and
// ObterRotulo(1) would return an old text.
void TUSerieGrafico::AdicionarRotulo(const QString &texto, double x, double y)
{
    // Texts left by a Limpar (which keeps them) are dropped so the three stay in step.
    PontosTexto.resize(PontosX.size());
    PontosX.append(x);
    PontosY.append(y);
    PontosTexto.append(texto);
}

void TUSerieGrafico::ObterRotulo(int i, double &x, double &y, QString &texto) const
{
    ChecarPosicao(i, PontosX.size());
    x = PontosX[i - 1];
    y = PontosY[i - 1];
    // PontosTexto may be shorter than the position vectors if those were filled directly; such a
    // label reads as empty text instead of running past the end.
    texto = i - 1 < PontosTexto.size() ? PontosTexto[i - 1] : QString();
}

// Unlike Limpar, this empties the texts too, so the three vectors end at the same length.
void TUSerieGrafico::LimparRotulos()
{
    PontosX.clear();
    PontosY.clear();
    PontosTexto.clear();
}

// ---- Kinds ------------------------------------------------------------------------

void TUSerieGraficoInfo::Assign(const TUSerieGrafico &o)
{
    // The base part is copied whatever the source's class; the identity only when the source has
    // one.
    TUSerieGrafico::Assign(o);
    if (auto *i = Mesma<TUSerieGraficoInfo>(o))
        SerieInfo.Copiar(i->SerieInfo);
}

// MediaDiaria is reset here and for the discharge series; the other kinds leave that field out of
// their mask.
void TUSerieGraficoCotas::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum | ciMedia);
    TipoSerie = TIPO_SERIE_DIARIA;
}

void TUSerieGraficoCotas::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoCotas>(o))
        TipoSerie = s->TipoSerie;
}

// Runs from the constructor too, so a new descriptor and a reset one start with the same values
// here. The order matters only in that LimparComum comes first, since it overwrites the base
// fields.
void TUSerieGraficoVazoes::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum | ciMedia);
    TipoSerie = TIPO_SERIE_DIARIA;
    MostraPontos = false;
}

void TUSerieGraficoVazoes::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoVazoes>(o)) {
        TipoSerie = s->TipoSerie;
        MostraPontos = s->MostraPontos;
        LegendaPontos = s->LegendaPontos;
    }
}

// Rain is the one kind whose reset selects bars.
void TUSerieGraficoChuvas::Limpar()
{
    LimparComum(*this, REPRESENTACAO_BARRA);
    LimparInfo(SerieInfo, ciComum);
    TipoSerie = TIPO_SERIE_DIARIA;
}

void TUSerieGraficoChuvas::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoChuvas>(o))
        TipoSerie = s->TipoSerie;
}

// Adds the climate parameter to the common mask; without it a reset descriptor would still carry
// the parameter of its former series.
void TUSerieGraficoClima::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum | ciClima);
}

void TUSerieGraficoQualAgua::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum | ciQualAgua);
}

// Starts as loose points, not a line.
void TUSerieGraficoSedimentos::Limpar()
{
    LimparComum(*this, REPRESENTACAO_PONTO);
    LimparInfo(SerieInfo, ciComum);
}

void TUSerieGraficoCurvaDescarga::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum);
    MostraPontos = false;
    LegendaPontos = false;
}

void TUSerieGraficoCurvaDescarga::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoCurvaDescarga>(o)) {
        MostraPontos = s->MostraPontos;
        LegendaPontos = s->LegendaPontos;
    }
}

// This kind clears the single Data in place of the Inicio and Fim pair, which keep whatever they
// held.
void TUSerieGraficoPerfilTransversal::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciPasta | ciEstacao | ciNivel | ciData);
}

void TUSerieGraficoGranulometria::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    // Has to come after LimparComum, which sets the width to 2.
    EspessuraLinha = 1;
    LimparInfo(SerieInfo, ciComum);
    LimparCurvas();
}

void TUSerieGraficoGranulometria::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoGranulometria>(o)) {
        CurvasX = s->CurvasX;
        CurvasY = s->CurvasY;
    }
}

// Returns 0 for a position below 1 as well as one too high, where ObterValorCurva would throw. A
// loop over the values of a curve that does not exist therefore simply does not run.
int TUSerieGraficoGranulometria::NumValoresCurva(int i) const
{
    return i >= 1 && i <= NumCurvas() ? int(CurvasX[i - 1].size()) : 0;
}

// Only the lower bound is refused, because a high position creates the curves it needs. With three
// curves, a call for curve 5 adds empty curves 4 and 5 and puts the point in the fifth.
void TUSerieGraficoGranulometria::AdicionarValorCurva(int i, double x, double y)
{
    if (i < 1)
        throw ERangeError(QStringLiteral("Índice fora dos limites (%1)").arg(i));
    // NumCurvas counts CurvasX alone, so both lists must grow in the same pass to stay paired.
    while (NumCurvas() < i) {
        CurvasX.append(TVetorFloat());
        CurvasY.append(TVetorFloat());
    }
    CurvasX[i - 1].append(x);
    CurvasY[i - 1].append(y);
}

void TUSerieGraficoGranulometria::ObterValorCurva(int i, int j, double &x, double &y) const
{
    // The curve has to be checked before the value, since the second check already indexes CurvasX
    // with i - 1.
    ChecarPosicao(i, CurvasX.size());
    ChecarPosicao(j, CurvasX[i - 1].size());
    x = CurvasX[i - 1][j - 1];
    y = CurvasY[i - 1][j - 1];
}

// Leaves three empty curves, not an empty list, so NumCurvas is 3 right after a reset. Curves
// beyond the third, added by AdicionarValorCurva, are dropped.
void TUSerieGraficoGranulometria::LimparCurvas()
{
    CurvasX = {TVetorFloat(), TVetorFloat(), TVetorFloat()};
    CurvasY = CurvasX;
}

// A mean series takes its name from the virtual TextoMedia and ignores SerieInfo, so the identity
// fields need not be filled for it to have a description.
QString TUSerieGraficoDoisEixos::Descricao() const
{
    return SerieMedia ? TextoMedia() : SerieInfo.Descricao();
}

void TUSerieGraficoDoisEixos::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    // The only reset that clears TipoRegistro: these charts combine two kinds of record, so the
    // class alone does not tell which one a descriptor holds.
    LimparInfo(SerieInfo, ciComum | ciTipo);
    TipoSerie = TIPO_SERIE_DIARIA;
    SerieMedia = false;
}

void TUSerieGraficoDoisEixos::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoDoisEixos>(o)) {
        TipoSerie = s->TipoSerie;
        SerieMedia = s->SerieMedia;
    }
}

// Inherited unchanged by the three stage-against-quantity descriptors, whose constructors call it.
void TUSerieGraficoCotax::Limpar()
{
    LimparComum(*this, REPRESENTACAO_LINHA);
    LimparInfo(SerieInfo, ciComum);
    MostraPontos = false;
    LegendaPontos = false;
}

void TUSerieGraficoCotax::Assign(const TUSerieGrafico &o)
{
    TUSerieGraficoInfo::Assign(o);
    if (auto *s = Mesma<TUSerieGraficoCotax>(o)) {
        MostraPontos = s->MostraPontos;
        LegendaPontos = s->LegendaPontos;
    }
}

// ---- TUPropGrafico --------------------------------------------------------------------

TUPropGrafico::TUPropGrafico() = default;

TUPropGrafico::~TUPropGrafico()
{
    LimparSeries();
}

// Ownership moves to the vector. A null pointer would be stored and counted like any other entry,
// and Assign dereferences every entry it pairs, so the result of CriarSerieGrafico must be tested
// before it is passed on.
void TUPropGrafico::AdicionarSerie(std::unique_ptr<TUSerieGrafico> serie)
{
    m_series.push_back(std::move(serie));
}

// The object stays owned by the settings: don't delete the pointer, and don't keep it after
// RemoverSerie or LimparSeries frees it. Adding further descriptors does not invalidate it, since
// only the owning pointers move when the vector grows.
TUSerieGrafico *TUPropGrafico::Serie(int i) const
{
    ChecarPosicao(i, qsizetype(m_series.size()));
    return m_series[size_t(i - 1)].get();
}

// Later descriptors move down one position: after removing 2 of 4, the former 3 and 4 answer to 2
// and 3. A loop that removes several should run from the highest position down.
void TUPropGrafico::RemoverSerie(int i)
{
    ChecarPosicao(i, qsizetype(m_series.size()));
    m_series.erase(m_series.begin() + (i - 1));
}

// Pops one at a time because the vector's own clear does not promise the order of destruction.
void TUPropGrafico::LimparSeries()
{
    while (!m_series.empty())
        m_series.pop_back();
}

void TUPropGrafico::Assign(const TUPropGrafico &o)
{
    // The class cannot be copied as a whole, so each setting is listed by hand. A field added to
    // the header must be added here too, or edits made on the dialog's copy would be lost without
    // any error when assigned back.
    NomeGrafico = o.NomeGrafico;
    TituloGrafico = o.TituloGrafico;
    FonteTituloGrafico = o.FonteTituloGrafico;
    RodapeGrafico = o.RodapeGrafico;
    FonteRodapeGrafico = o.FonteRodapeGrafico;
    CorFundo = o.CorFundo;
    CorPainel = o.CorPainel;
    RecortaPontos = o.RecortaPontos;
    MostrarLegenda = o.MostrarLegenda;
    PosLegenda = o.PosLegenda;
    FonteLegenda = o.FonteLegenda;
    EixoXTitulo = o.EixoXTitulo;
    EixoYTitulo = o.EixoYTitulo;
    EixoXFonteTitulo = o.EixoXFonteTitulo;
    EixoYFonteTitulo = o.EixoYFonteTitulo;
    EixoXTipoEscala = o.EixoXTipoEscala;
    EixoYTipoEscala = o.EixoYTipoEscala;
    EixoXAutomatico = o.EixoXAutomatico;
    EixoXMaximo = o.EixoXMaximo;
    EixoXMinimo = o.EixoXMinimo;
    EixoYAutomatico = o.EixoYAutomatico;
    EixoYMaximo = o.EixoYMaximo;
    EixoYMinimo = o.EixoYMinimo;
    EixoXGrid = o.EixoXGrid;
    EixoYGrid = o.EixoYGrid;
    EixoXFormato = o.EixoXFormato;
    EixoYFormato = o.EixoYFormato;
    EixoYInvertido = o.EixoYInvertido;
    EixoXTipo = o.EixoXTipo;
    EixoYTipo = o.EixoYTipo;
    EixoYDirTitulo = o.EixoYDirTitulo;
    EixoYDirFonteTitulo = o.EixoYDirFonteTitulo;
    EixoYDirTipoEscala = o.EixoYDirTipoEscala;
    EixoYDirAutomatico = o.EixoYDirAutomatico;
    EixoYDirMaximo = o.EixoYDirMaximo;
    EixoYDirMinimo = o.EixoYDirMinimo;
    EixoYDirGrid = o.EixoYDirGrid;
    EixoYDirFormato = o.EixoYDirFormato;
    EixoYDirInvertido = o.EixoYDirInvertido;
    EixoYDirTipo = o.EixoYDirTipo;
    Visao3D = o.Visao3D;
    Visao3DEixoZ = o.Visao3DEixoZ;
    Visao3DRotacao = o.Visao3DRotacao;
    Visao3DElevacao = o.Visao3DElevacao;
    Visao3DZoom = o.Visao3DZoom;
    // Serie(i) on the destination throws ERangeError when it has fewer descriptors than the
    // source, and by then the settings and the earlier descriptors have already been copied. Extra
    // ones at the destination stay unchanged: from 3 into 5, positions 4 and 5 are not touched.
    // The virtual Assign brings along each subclass's own fields.
    for (int i = 1; i <= o.NumSeries(); ++i)
        Serie(i)->Assign(*o.Serie(i));
}

// The name doubles as the initial title, and the left axis is made numeric for every kind. Scales,
// limits, colours and the right axis are not touched, so they keep the header's defaults unless
// the constructor sets them.
void TUPropGrafico::DefinirTipo(const QString &nome, const QString &eixoXTitulo, int eixoXTipo,
                                const QString &eixoXFormato, const QString &eixoYTitulo,
                                const QString &eixoYFormato)
{
    NomeGrafico = nome;
    TituloGrafico = nome;
    EixoXTitulo = eixoXTitulo;
    EixoXTipo = eixoXTipo;
    EixoXFormato = eixoXFormato;
    EixoYTitulo = eixoYTitulo;
    EixoYFormato = eixoYFormato;
    EixoYTipo = EIXO_NUMERICO;
}

// The right-axis settings live in the base class and are copied there; only MostraMedia belongs to
// this level, and it keeps its value when the source is not a two-axis kind.
void TUPropGraficoDoisEixos::Assign(const TUPropGrafico &o)
{
    TUPropGrafico::Assign(o);
    if (auto *d = dynamic_cast<const TUPropGraficoDoisEixos *>(&o))
        MostraMedia = d->MostraMedia;
}

// Counterpart of DefinirTipo for the right axis. The scale, limits and grid of that axis stay at
// their defaults.
void TUPropGraficoDoisEixos::DefinirDireito(const QString &titulo, const QString &formato, bool invertido)
{
    EixoYDirTitulo = titulo;
    EixoYDirTipo = EIXO_NUMERICO;
    EixoYDirFormato = formato;
    EixoYDirInvertido = invertido;
}

namespace {
const QString DIA_MES_ANO = QStringLiteral("dd/mm/yy");
}

// Time-series kinds pass an empty X title and a date axis, so just the vertical axis is labelled.
// This pattern repeats in the constructors below that use DIA_MES_ANO.
TUPropGraficoCotas::TUPropGraficoCotas()
{
    DefinirTipo(QStringLiteral("Cotas"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Cota (cm)"), QStringLiteral("0"));
}
TUPropGraficoVazoes::TUPropGraficoVazoes()
{
    DefinirTipo(QStringLiteral("Vazões"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Vazão (m3/s)"),
                QStringLiteral("0.0"));
}
TUPropGraficoChuvas::TUPropGraficoChuvas()
{
    DefinirTipo(QStringLiteral("Chuvas"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Chuva (mm)"),
                QStringLiteral("0.0"));
}
TUPropGraficoClima::TUPropGraficoClima()
{
    DefinirTipo(QStringLiteral("Clima"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Clima"), QStringLiteral("0.0"));
}
TUPropGraficoQualAgua::TUPropGraficoQualAgua()
{
    DefinirTipo(QStringLiteral("Qualidade da Água"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Parâmetro"),
                QStringLiteral("0.00000"));
}
TUPropGraficoSedimentos::TUPropGraficoSedimentos()
{
    DefinirTipo(QStringLiteral("Sedimentos"), QStringLiteral("Qliq (m3/s)"), EIXO_NUMERICO, QStringLiteral("0.00"),
                QStringLiteral("Qsol Total (t/dia)"), QStringLiteral("0.00"));
    // The only kind with logarithmic scales, on both axes. Values of zero or below have no
    // logarithm, which matters to whoever supplies the points.
    EixoXTipoEscala = ESCALA_LOGARITMICA;
    EixoYTipoEscala = ESCALA_LOGARITMICA;
}
TUPropGraficoCurvaDescarga::TUPropGraficoCurvaDescarga()
{
    // The stage goes on the vertical axis and the discharge on the horizontal one, so a point's x
    // is the discharge and its y the stage.
    DefinirTipo(QStringLiteral("Curva de Descarga"), QStringLiteral("Vazão (m3/s)"), EIXO_NUMERICO,
                QStringLiteral("0"), QStringLiteral("Cota (cm)"), QStringLiteral("0"));
}
TUPropGraficoPerfilTransversal::TUPropGraficoPerfilTransversal()
{
    DefinirTipo(QStringLiteral("Perfil Transversal"), QStringLiteral("Distância (m)"), EIXO_NUMERICO,
                QStringLiteral("0"), QStringLiteral("Cota (cm)"), QStringLiteral("0"));
}
TUPropGraficoGranulometria::TUPropGraficoGranulometria()
{
    DefinirTipo(QStringLiteral("Granulometria"), QStringLiteral("Diâmetro das Partículas (mm)"), EIXO_NUMERICO,
                QStringLiteral("0.0000"), QStringLiteral("%"), QStringLiteral("0.00"));
}
TUPropGraficoVazoesEspecificas::TUPropGraficoVazoesEspecificas()
{
    DefinirTipo(QStringLiteral("Vazões Específicas (L/s/km²)"), {}, EIXO_DATA, DIA_MES_ANO,
                QStringLiteral("Vazão Específica (L/s/km²)"), QStringLiteral("0.0"));
}
TUPropGraficoVazoesEspecificasmm::TUPropGraficoVazoesEspecificasmm()
{
    DefinirTipo(QStringLiteral("Vazões em Lâmina"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Vazão em Lâmina (mm)"),
                QStringLiteral("0.0"));
}
TUPropGraficoCotaxVazao::TUPropGraficoCotaxVazao()
{
    DefinirTipo(QStringLiteral("Cota X Vazão"), QStringLiteral("Vazão (m3/s)"), EIXO_NUMERICO, QStringLiteral("0"),
                QStringLiteral("Cota (cm)"), QStringLiteral("0"));
}
TUPropGraficoCotaxAreaMolhada::TUPropGraficoCotaxAreaMolhada()
{
    DefinirTipo(QStringLiteral("Cota X Área Molhada"), QStringLiteral("Área Molhada(m2)"), EIXO_NUMERICO,
                QStringLiteral("0"), QStringLiteral("Cota(cm)"), QStringLiteral("0"));
}
TUPropGraficoCotaxVelocidade::TUPropGraficoCotaxVelocidade()
{
    DefinirTipo(QStringLiteral("Cota X Velocidade"), QStringLiteral("Velocidade(m/s)"), EIXO_NUMERICO,
                QStringLiteral("0"), QStringLiteral("Cota (cm)"), QStringLiteral("0"));
}
TUPropGraficoChuvaVazao::TUPropGraficoChuvaVazao()
{
    DefinirTipo(QStringLiteral("Chuva & Vazão"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Vazão (m3/s)"),
                QStringLiteral("0.0"));
    // The true argument inverts the right axis, so rain grows downwards from the top while
    // discharge rises from the bottom. The other two rain charts do the same.
    DefinirDireito(QStringLiteral("Chuva (mm)"), QStringLiteral("0.0"), true);
}
TUPropGraficoChuvaCota::TUPropGraficoChuvaCota()
{
    DefinirTipo(QStringLiteral("Chuva & Cota"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Cota (cm)"),
                QStringLiteral("0.0"));
    DefinirDireito(QStringLiteral("Chuva (mm)"), QStringLiteral("0.0"), true);
}
TUPropGraficoChuvaVazaoEspecifica::TUPropGraficoChuvaVazaoEspecifica()
{
    // The name is the same as that of TUPropGraficoChuvaVazao, and only the left axis title
    // differs, so NomeGrafico cannot be used to tell the two kinds apart.
    DefinirTipo(QStringLiteral("Chuva & Vazão"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Vazão em Lâmina (mm)"),
                QStringLiteral("0.0"));
    DefinirDireito(QStringLiteral("Chuva (mm)"), QStringLiteral("0.0"), true);
}
TUPropGraficoCotaVazao::TUPropGraficoCotaVazao()
{
    // Discharge takes the left axis and stage the right, the reverse of the order in the name;
    // neither axis is inverted.
    DefinirTipo(QStringLiteral("Cota & Vazão"), {}, EIXO_DATA, DIA_MES_ANO, QStringLiteral("Vazão (m3/s)"),
                QStringLiteral("0.0"));
    DefinirDireito(QStringLiteral("Cota (cm)"), QStringLiteral("0"), false);
}

// The settings come back without descriptors; the caller adds them, normally from
// CriarSerieGrafico with the same code so that the classes match in a later Assign. A new chart
// code needs a case in both functions, otherwise one of them returns null for it.
std::unique_ptr<TUPropGrafico> CriarPropriedadesGrafico(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTAS: return std::make_unique<TUPropGraficoCotas>();
    case GRAFICO_VAZOES: return std::make_unique<TUPropGraficoVazoes>();
    case GRAFICO_CHUVAS: return std::make_unique<TUPropGraficoChuvas>();
    case GRAFICO_CLIMA: return std::make_unique<TUPropGraficoClima>();
    case GRAFICO_QUALAGUA: return std::make_unique<TUPropGraficoQualAgua>();
    case GRAFICO_SEDIMENTOS: return std::make_unique<TUPropGraficoSedimentos>();
    case GRAFICO_CURVA_DESCARGA: return std::make_unique<TUPropGraficoCurvaDescarga>();
    case GRAFICO_PERFIL_TRANSVERSAL: return std::make_unique<TUPropGraficoPerfilTransversal>();
    case GRAFICO_GRANULOMETRIA: return std::make_unique<TUPropGraficoGranulometria>();
    case GRAFICO_CHUVA_VAZAO: return std::make_unique<TUPropGraficoChuvaVazao>();
    case GRAFICO_CHUVA_COTA: return std::make_unique<TUPropGraficoChuvaCota>();
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return std::make_unique<TUPropGraficoChuvaVazaoEspecifica>();
    case GRAFICO_VAZOES_ESPECIFICAS: return std::make_unique<TUPropGraficoVazoesEspecificas>();
    case GRAFICO_VAZOES_ESPECIFICAS_MM: return std::make_unique<TUPropGraficoVazoesEspecificasmm>();
    case GRAFICO_COTA_VAZAO: return std::make_unique<TUPropGraficoCotaVazao>();
    case GRAFICO_COTA_X_VAZAO: return std::make_unique<TUPropGraficoCotaxVazao>();
    case GRAFICO_COTA_X_AREA_MOLHADA: return std::make_unique<TUPropGraficoCotaxAreaMolhada>();
    case GRAFICO_COTA_X_VELOCIDADE: return std::make_unique<TUPropGraficoCotaxVelocidade>();
    default: return nullptr;
    }
}

std::unique_ptr<TUSerieGrafico> CriarSerieGrafico(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTAS: return std::make_unique<TUSerieGraficoCotas>();
    // Three discharge codes share one descriptor class, though each has its own settings class.
    // The descriptor's type therefore does not reveal which of the three charts it belongs to.
    case GRAFICO_VAZOES:
    case GRAFICO_VAZOES_ESPECIFICAS:
    case GRAFICO_VAZOES_ESPECIFICAS_MM: return std::make_unique<TUSerieGraficoVazoes>();
    case GRAFICO_CHUVAS: return std::make_unique<TUSerieGraficoChuvas>();
    case GRAFICO_CLIMA: return std::make_unique<TUSerieGraficoClima>();
    case GRAFICO_QUALAGUA: return std::make_unique<TUSerieGraficoQualAgua>();
    case GRAFICO_SEDIMENTOS: return std::make_unique<TUSerieGraficoSedimentos>();
    case GRAFICO_CURVA_DESCARGA: return std::make_unique<TUSerieGraficoCurvaDescarga>();
    case GRAFICO_PERFIL_TRANSVERSAL: return std::make_unique<TUSerieGraficoPerfilTransversal>();
    case GRAFICO_GRANULOMETRIA: return std::make_unique<TUSerieGraficoGranulometria>();
    case GRAFICO_CHUVA_VAZAO: return std::make_unique<TUSerieGraficoChuvaVazao>();
    case GRAFICO_CHUVA_COTA: return std::make_unique<TUSerieGraficoChuvaCota>();
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return std::make_unique<TUSerieGraficoChuvaVazaoEspecifica>();
    case GRAFICO_COTA_VAZAO: return std::make_unique<TUSerieGraficoCotaVazao>();
    case GRAFICO_COTA_X_VAZAO: return std::make_unique<TUSerieGraficoCotaxVazao>();
    case GRAFICO_COTA_X_AREA_MOLHADA: return std::make_unique<TUSerieGraficoCotaxAreaMolhada>();
    case GRAFICO_COTA_X_VELOCIDADE: return std::make_unique<TUSerieGraficoCotaxVelocidade>();
    default: return nullptr;
    }
}
