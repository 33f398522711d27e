/*
 * Prepares the image sequence of a chart: it cuts the years into intervals, gives each series a
 * role in the chart kind, reads its points and builds one drawing model per interval.
 * ModelosExportacao runs that loop on a worker and passes the models to the drawing thread through
 * a bounded queue whose state is changed under one lock. Each model obtained from Tomar needs a
 * Concluir afterwards, because both the room in the queue and the final wait count models being
 * drawn. Closing the queue, from either side or through a stop request, releases both waits.
 */
#include "charts/logic/ExportacaoSerie.h"

#include "calc/CalcSeries.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"

#include <QDir>

#include <cmath>

namespace {

const TBSerieInfo *InfoDaSerie(const TUSerieGrafico &d)
{
    auto *i = dynamic_cast<const TUSerieGraficoInfo *>(&d);
    return i ? &i->SerieInfo : nullptr;
}

// A true result also promises that InfoDaSerie is not null, and callers dereference it on that
// ground.
bool ComEstacao(const TUSerieGrafico &d)
{
    const TBSerieInfo *s = InfoDaSerie(d);
    return s && !EhNulo(s->EstacaoCodigo);
}

}  // namespace

QList<TIntervaloExportacao> IntervalosExportacao(TPeriodoExportacao tipo, int anoInicial, int anoFinal)
{
    QList<TIntervaloExportacao> lista;
    // Intervals in a year; the last branch stands for the half-years.
    const int n = tipo == TPeriodoExportacao::Anual        ? 1
                  : tipo == TPeriodoExportacao::Mensal     ? 12
                  : tipo == TPeriodoExportacao::Trimestral ? 4
                                                           : 2;
    const int meses = 12 / n;
    // A first year later than the last gives an empty list.
    for (int ano = anoInicial; ano <= anoFinal; ++ano)
        for (int k = 1; k <= n; ++k) {
            TIntervaloExportacao i;
            i.ano = ano;
            // For the second quarter, k = 2 and meses = 3: mesFinal is 6 and the first month 6 - 3
            // + 1 = 4, so the interval runs from 1 April to 30 June.
            const int mesFinal = k * meses;
            i.inicio = CodificarData(1, mesFinal - meses + 1, ano);
            // The year goes along because the length of February depends on it.
            i.fim = CodificarData(DiasDoMes(mesFinal, ano), mesFinal, ano);
            const QString a = QString::number(ano);
            switch (tipo) {
            case TPeriodoExportacao::Anual:
                i.textoPeriodo = a;
                i.arquivo = a + QStringLiteral(".bmp");
                break;
            case TPeriodoExportacao::Mensal:
                i.textoPeriodo = QString::number(k) + QLatin1Char('/') + a;
                // Padded to two digits so that file names sort by month: k = 7 gives "-07_Mensal",
                // while the title text keeps the plain 7.
                i.arquivo = a + QStringLiteral("-%1_Mensal.bmp").arg(k, 2, 10, QLatin1Char('0'));
                break;
            case TPeriodoExportacao::Trimestral:
                i.textoPeriodo = QString::number(k) + QStringLiteral("º Tri./") + a;
                // k never passes 4 here, so a literal zero is enough padding.
                i.arquivo = a + QStringLiteral("-0%1_Trimestre.bmp").arg(k);
                break;
            case TPeriodoExportacao::Semestral:
                i.textoPeriodo = QString::number(k) + QStringLiteral("ºSem./") + a;
                i.arquivo = a + QStringLiteral("-0%1_Semestre.bmp").arg(k);
                break;
            }
            lista << i;
        }
    return lista;
}

bool ExportacaoDoisEixos(int codigo)
{
    return codigo == GRAFICO_CHUVA_VAZAO || codigo == GRAFICO_CHUVA_COTA || codigo == GRAFICO_CHUVA_VAZAO_ESPECIFICA
           || codigo == GRAFICO_COTA_VAZAO;
}

bool ExportaSequencia(int codigo)
{
    return codigo == GRAFICO_COTAS || codigo == GRAFICO_VAZOES || codigo == GRAFICO_CHUVAS
           || codigo == GRAFICO_VAZOES_ESPECIFICAS || codigo == GRAFICO_VAZOES_ESPECIFICAS_MM
           || ExportacaoDoisEixos(codigo);
}

TPapelExportacao PapelExportacao(int codigo, const TBSerieInfo &s)
{
    TPapelExportacao p;
    if (EhNulo(s.EstacaoCodigo) || !ExportaSequencia(codigo))
        return p;
    // One-axis kinds accept any identity with a station, whatever its record kind, and keep the
    // default word of the role.
    if (!ExportacaoDoisEixos(codigo)) {
        p.existe = true;
        p.barras = codigo == GRAFICO_CHUVAS;
        return p;
    }
    // Left and right record kinds: stage and rainfall for GRAFICO_CHUVA_COTA, discharge and stage
    // for GRAFICO_COTA_VAZAO, discharge and rainfall for the other two.
    const int esquerdo = codigo == GRAFICO_CHUVA_COTA ? tregCotas : tregVazoes;
    const int direito = codigo == GRAFICO_COTA_VAZAO ? tregCotas : tregChuvas;
    auto palavra = [](int tipo) {
        return tipo == tregVazoes ? QStringLiteral(" - Vazão - ")
               : tipo == tregCotas ? QStringLiteral(" - Cota - ")
                                   : QStringLiteral(" - Chuva - ");
    };
    // The match is exact, so a record kind other than these two has no role, even another rainfall
    // kind.
    if (s.TipoRegistro == esquerdo) {
        p.existe = true;
        p.palavra = palavra(esquerdo);
    } else if (s.TipoRegistro == direito) {
        p.existe = true;
        p.direito = true;
        // Bars are for rainfall only; stage on the right axis is a line.
        p.barras = direito == tregChuvas;
        p.palavra = palavra(direito);
    }
    return p;
}

QString TituloSerieExportacao(const TBSerieInfo &s, const QString &palavra, const QString &textoPeriodo)
{
    // A level that is neither raw nor consisted leaves the parentheses empty.
    const QString nivel = s.NivelConsistencia == NIVEL_BRUTO        ? QStringLiteral("B")
                          : s.NivelConsistencia == NIVEL_CONSISTIDO ? QStringLiteral("C")
                                                                    : QString();
    return QString::number(s.EstacaoCodigo) + palavra + textoPeriodo + QStringLiteral(" (") + nivel
           + QLatin1Char(')');
}

QString SubpastaExportacao(int codigo, const TUPropGrafico &p)
{
    QString nome;
    // The two branches treat a descriptor without a station differently. For stations 10, none, 20
    // a one-axis kind stops at the gap and gives "10", while a two-axis kind skips it and gives
    // "10-20".
    if (!ExportacaoDoisEixos(codigo)) {
        QStringList codigos;
        for (int i = 1; i <= p.NumSeries(); ++i) {
            if (!ComEstacao(*p.Serie(i)))
                break;
            codigos << QString::number(InfoDaSerie(*p.Serie(i))->EstacaoCodigo);
        }
        return codigos.join(QLatin1Char('-'));
    }
    for (int i = 1; i <= p.NumSeries(); ++i) {
        if (!ComEstacao(*p.Serie(i)))
            continue;
        if (i > 1)
            nome += QLatin1Char('-');
        nome += QString::number(InfoDaSerie(*p.Serie(i))->EstacaoCodigo);
    }
    return nome;
}

void LerSerieExportacao(int codigo, const TBSerieInfo &s, int tipoSerie, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    const TPapelExportacao papel = PapelExportacao(codigo, s);
    if (!papel.existe)
        return;
    int tipo = s.TipoRegistro;
    // In a one-axis kind the chart code decides what is read; in a two-axis kind it is the record
    // kind of the identity, which the role has already narrowed to two.
    if (!ExportacaoDoisEixos(codigo))
        tipo = codigo == GRAFICO_COTAS ? tregCotas : codigo == GRAFICO_CHUVAS ? tregChuvas : tregVazoes;
    // Stage and rainfall are tested before the chart code. Otherwise the rainfall series of
    // GRAFICO_CHUVA_VAZAO_ESPECIFICA would reach the test on the code and be read as specific
    // discharge.
    if (tipo == tregCotas)
        TBCalcCotas::ObterSerieGrafico(s, tipoSerie, datas, valores);
    else if (tipo == tregChuvas)
        TBCalcChuvas::ObterSerieGrafico(s, tipoSerie, datas, valores);
    else if (codigo == GRAFICO_VAZOES_ESPECIFICAS)
        TBCalcVazoesEspecificas::ObterSerieGrafico(s, tipoSerie, datas, valores);
    else if (codigo == GRAFICO_VAZOES_ESPECIFICAS_MM || codigo == GRAFICO_CHUVA_VAZAO_ESPECIFICA)
        TBCalcVazoesEspecificasmm::ObterSerieGrafico(s, tipoSerie, datas, valores);
    else
        TBCalcVazoes::ObterSerieGrafico(s, tipoSerie, datas, valores);
}

TModeloGrafico ModeloIntervaloExportacao(int codigo, const TUPropGrafico &p, const TIntervaloExportacao &intervalo,
                                         bool &desenhou)
{
    desenhou = false;
    // The window's titles, legend, colours and axis titles, without its series.
    TModeloGrafico m = ModeloDoGrafico(p, AdicionarPontoSimples);
    m.series.clear();
    const bool doisEixos = ExportacaoDoisEixos(codigo);
    // Fixed limits or a logarithmic scale set in the window would otherwise carry over to every
    // interval; this way each image scales to its own points.
    for (TEixoGrafico *e : {&m.eixoX, &m.eixoY, &m.eixoYDir}) {
        e->fixo = false;
        e->logaritmico = false;
    }
    m.eixoX.data = true;
    m.eixoX.formato = QStringLiteral("dd/mm/yy");
    m.eixoY.data = false;
    m.eixoY.formato = QStringLiteral("0.0");
    if (codigo == GRAFICO_CHUVAS)
        m.eixoY.invertido = true;
    if (doisEixos) {
        m.eixoYDir.data = false;
        m.eixoYDir.formato = QStringLiteral("0.0");
        m.eixoYDir.invertido = true;
    }
    for (int i = 1; i <= p.NumSeries(); ++i) {
        const TUSerieGrafico &d = *p.Serie(i);
        if (!ComEstacao(d))
            continue;
        // Set before the role is looked at, so a station whose record kind has no role still makes
        // the interval count as drawn.
        desenhou = true;
        // A copy of the identity: the descriptor keeps the period the user chose.
        TBSerieInfo s;
        s.Copiar(*InfoDaSerie(d));
        const TPapelExportacao papel = PapelExportacao(codigo, s);
        if (!papel.existe)
            continue;
        // Only the copy gets the interval's period, and it must be set before the read below,
        // which takes the period from it.
        s.Inicio = intervalo.inicio;
        s.Fim = intervalo.fim;
        TSerieGrafico serie;
        serie.tipo = papel.barras ? TTipoSerieGrafico::Barra : TTipoSerieGrafico::Linha;
        serie.nome = TituloSerieExportacao(s, papel.palavra, intervalo.textoPeriodo);
        serie.cor = d.CorSerie;
        serie.largura = 2;
        serie.eixoDireito = papel.direito;
        TVetorData datas;
        TVetorFloat valores;
        LerSerieExportacao(codigo, s, TipoSerieDescritor(d), datas, valores);
        // Dates lose their time of day so that points sit on whole days of the axis.
        for (qsizetype k = 0; k < datas.size() && k < valores.size(); ++k)
            serie.Adicionar(std::trunc(datas[k]), valores[k]);
        m.series << serie;
    }
    return m;
}

QString ArquivoSerieCompleta(int anoInicial, int anoFinal)
{
    return QStringLiteral("SerieComp_%1-%2.bmp").arg(anoInicial).arg(anoFinal);
}

namespace {

QString ImagensGravadas(int imagens)
{
    return imagens == 1 ? QStringLiteral("1 imagem gravada") : QStringLiteral("%1 imagens gravadas").arg(imagens);
}

}  // namespace

QString MensagemExportacaoConcluida(int imagens, const QString &pasta)
{
    // Both texts go into a single arg call, which replaces the markers in one pass. Chained calls
    // would also replace a "%2" that happened to be part of the folder name.
    return QStringLiteral("%1 na pasta \"%2\".").arg(ImagensGravadas(imagens), QDir::toNativeSeparators(pasta));
}

QString MensagemExportacaoInterrompida(int imagens, const QString &pasta, const QString &arquivoCompleto)
{
    if (imagens == 0)
        return QStringLiteral("Exportação interrompida antes da primeira imagem: nenhuma imagem foi gravada.");
    return QStringLiteral("Exportação interrompida: %1 na pasta \"%2\"; a imagem da série completa (\"%3\") "
                          "não foi gravada.")
        .arg(ImagensGravadas(imagens), QDir::toNativeSeparators(pasta), arquivoCompleto);
}

std::unique_ptr<TUPropGrafico> CopiaPropriedadesExportacao(int codigo, const TUPropGrafico &propriedades)
{
    // Null when no settings are made for the code; the caller receives that null and has to test
    // it.
    std::unique_ptr<TUPropGrafico> copia = CriarPropriedadesGrafico(codigo);
    if (!copia)
        return copia;
    // Descriptors are created first so that the copy has as many as the source when Assign runs.
    // The index only counts here, so it may start at 0.
    for (int i = 0; i < propriedades.NumSeries(); ++i)
        copia->AdicionarSerie(CriarSerieGrafico(codigo));
    copia->Assign(propriedades);
    return copia;
}

// A capacity below 1 becomes 1. With 0 the test for room, 0 + 0 < 0, could never hold and the
// worker would wait until the queue closed.
TFilaModelosExportacao::TFilaModelosExportacao(int capacidade, QObject *dono)
    : QObject(dono), m_capacidade(capacidade < 1 ? 1 : capacidade)
{
}

TFilaModelosExportacao::~TFilaModelosExportacao() = default;

void TFilaModelosExportacao::Acompanhar(const TAcompanhamento &acompanhamento)
{
    // Direct: the stop may be asked on any thread, and a worker waiting for
    // room must hear of it at once.
    connect(&acompanhamento, &TAcompanhamento::ParadaSolicitada, this, [this] { Fechar(); },
            Qt::DirectConnection);
    // Checked after connecting: a stop asked in between is then caught by one or the other. In the
    // reverse order it could slip through. Closing twice changes nothing more.
    if (acompanhamento.PararPedido())
        Fechar();
}

// Blocks the calling thread while the queue is full, so it must not run on the thread that draws,
// which is the one that makes room.
bool TFilaModelosExportacao::Entregar(int indice, TModeloGrafico modelo)
{
    // Handed over under the same lock as the wait for room. Nobody waits
    // for a fuller queue, so no waiter needs telling.
    bool entregue = false;
    // Models being drawn take up room too: with capacity 2, one waiting and one in drawing make 2,
    // and the worker waits for a Concluir.
    m_estado.AguardarELer(
        [this](const TEstadoFila &e) { return e.fechada || int(e.esperando.size()) + e.desenhando < m_capacidade; },
        [&](TEstadoFila &e) {
            // The wait also ends on closing, so the reason has to be told apart here; the model is
            // then dropped with the call.
            if (e.fechada)
                return;
            e.esperando.push_back({indice, std::move(modelo)});
            entregue = true;
        });
    // Emitted outside the locked step, so a slot that runs directly can call Tomar without meeting
    // a lock held by this thread.
    if (entregue)
        emit Chegou();
    return entregue;
}

// An empty queue is not enough, since a model already taken may still be in drawing. If a Concluir
// is missed, this returns only when the queue is closed.
void TFilaModelosExportacao::EsperarDesenho()
{
    m_estado.AguardarELer([](const TEstadoFila &e) { return e.fechada || (e.esperando.empty() && e.desenhando == 0); },
                          [](const TEstadoFila &) {});
}

std::optional<TModeloIntervalo> TFilaModelosExportacao::Tomar()
{
    std::optional<TModeloIntervalo> item;
    // The model moves from waiting to drawing in one step, so the total stays the same: 2 waiting
    // become 1 + 1, and no room opens until Concluir.
    m_estado.Mudar([&](TEstadoFila &e) {
        if (e.fechada || e.esperando.empty())
            return;
        item = std::move(e.esperando.front());
        e.esperando.pop_front();
        ++e.desenhando;
    });
    return item;
}

void TFilaModelosExportacao::Concluir()
{
    m_estado.Mudar([](TEstadoFila &e) {
        // A surplus call must not take the count below zero, since a negative count would let in
        // more models than the capacity. After Fechar the count still falls as the model in hand
        // is finished.
        if (e.desenhando > 0)
            --e.desenhando;
    });
}

// True only for the moment of the call: the queue may be closed before the next Tomar, whose
// result still has to be tested.
bool TFilaModelosExportacao::TemModelo() const
{
    return m_estado.Ler([](const TEstadoFila &e) { return !e.fechada && !e.esperando.empty(); });
}

void TFilaModelosExportacao::Fechar()
{
    m_estado.Mudar([](TEstadoFila &e) {
        // Nothing in the class clears this flag, so a closed queue stays closed and another export
        // needs a new one. `desenhando` is left alone, because a model already taken is still out.
        e.fechada = true;
        e.esperando.clear();
    });
}

bool TFilaModelosExportacao::Fechada() const
{
    return m_estado.Ler([](const TEstadoFila &e) { return e.fechada; });
}

int TFilaModelosExportacao::Pendentes() const
{
    // After closing, this counts just the models taken and not yet concluded.
    return m_estado.Ler([](const TEstadoFila &e) { return int(e.esperando.size()) + e.desenhando; });
}

void ModelosExportacao(int codigo, const TUPropGrafico &propriedades, const QList<TIntervaloExportacao> &intervalos,
                       TAcompanhamento &acompanhamento, TFilaModelosExportacao &fila)
{
    acompanhamento.DefinirMaximo(int(intervalos.size()));
    for (int k = 0; k < intervalos.size(); ++k) {
        // Raises EParadaPedida on a stop, which leaves the loop at once, without the wait for the
        // drawing.
        acompanhamento.VerificarParada();
        bool desenhou = false;
        TModeloGrafico modelo = ModeloIntervaloExportacao(codigo, propriedades, intervalos[k], desenhou);
        // An interval with nothing to draw is not handed over but still advances the progress. The
        // index k is the position in `intervalos`, so the receiver can find the interval and its
        // file name even when some were skipped.
        if (desenhou && !fila.Entregar(k, std::move(modelo)))
            break;   // closed: stopped, or the drawing failed
        acompanhamento.DefinirPosicao(k + 1);
    }
    // Returns at once if the loop ended on a closed queue.
    fila.EsperarDesenho();
    // Tells the two closings apart: after a stop this raises, while a queue closed by the drawing
    // side without a stop lets the function return normally.
    acompanhamento.VerificarParada();
}
