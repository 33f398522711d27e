#pragma once
// What the chart image-sequence export draws, without drawing: the intervals
// of a period of years with their file names and title texts, the series
// titles, the subfolder named after the chart's stations, the reader of each
// kind and role, and the drawing model of one interval. The window's own
// settings and descriptors are never changed: each interval reads through a
// copy of each descriptor's series identity.

#include "charts/logic/ModeloGrafico.h"
#include "charts/logic/PropGrafico.h"
#include "core/Acompanhamento.h"
#include "core/EstadoCompartilhado.h"

#include <deque>
#include <memory>
#include <optional>

enum class TPeriodoExportacao { Anual, Mensal, Trimestral, Semestral };

struct TIntervaloExportacao {
    int ano = 0;
    double inicio = 0, fim = 0;   // first and last day
    QString textoPeriodo;         // "2005", "3/2005", "2º Tri./2005", "1ºSem./2005"
    QString arquivo;              // "2005.bmp", "2005-03_Mensal.bmp", ...
};

// Every interval of the years from anoInicial to anoFinal, in order. Dates
// are made from numbers.
QList<TIntervaloExportacao> IntervalosExportacao(TPeriodoExportacao tipo, int anoInicial, int anoFinal);

// True for the two-axis kinds (11, 12, 13, 16), whose descriptors draw by role.
bool ExportacaoDoisEixos(int codigo);
// True for the nine kinds that export image sequences.
bool ExportaSequencia(int codigo);

// A series drawn in the images of a kind.
struct TPapelExportacao {
    bool existe = false;
    bool barras = false;
    bool direito = false;
    QString palavra = QStringLiteral(" - ");   // " - Vazão - " in the two-axis kinds
};
// The role of a descriptor's identity in the kind; `existe` false when the
// identity draws nothing (no station, or a record kind of no role).
TPapelExportacao PapelExportacao(int codigo, const TBSerieInfo &serie);

// Station code (no leading zeros), the role's word, the period text, " (",
// "B" or "C" by level, ")": "123456 - 3/2005 (B)".
QString TituloSerieExportacao(const TBSerieInfo &serie, const QString &palavra, const QString &textoPeriodo);

// The subfolder of the images: one-axis kinds the stations of the descriptors
// up to the first without one, joined by "-"; two-axis kinds every station
// in list order, each but the first descriptor's preceded by "-".
QString SubpastaExportacao(int codigo, const TUPropGrafico &propriedades);

// The points of one identity for the role, by period kind (ObterSerieGrafico
// of the kind's calculation class); missing values hold NULO_REAL.
void LerSerieExportacao(int codigo, const TBSerieInfo &serie, int tipoSerie, TVetorData &datas,
                        TVetorFloat &valores);

// The drawing model of one interval: the window's titles, legend and colours,
// automatic axes labelled "dd/mm/yy" and "0.0" (the rainfall chart's left
// axis and every two-axis kind's right axis inverted), and one series per
// descriptor with a station, read over the interval. `desenhou` tells
// whether any descriptor has a station (no file is written otherwise).
TModeloGrafico ModeloIntervaloExportacao(int codigo, const TUPropGrafico &propriedades,
                                         const TIntervaloExportacao &intervalo, bool &desenhou);

// The hand-over of the interval models from the export's worker to the
// thread that draws them (the window's). At most `capacidade` models are out
// at a time, waiting or being drawn, so the worker reads no further ahead of
// the drawing than that, and the drawing thread's queue never fills with
// work ahead of the user's events. Fechar drops the waiting models and frees
// a worker that waits; it also comes of itself with a stop asked of the
// feedback object the hand-over follows (Acompanhar).
struct TModeloIntervalo {
    int indice = 0;   // in the list of intervals
    TModeloGrafico modelo;
};

class TFilaModelosExportacao : public QObject {
    Q_OBJECT
public:
    explicit TFilaModelosExportacao(int capacidade = 2, QObject *dono = nullptr);
    ~TFilaModelosExportacao() override;

    // A stop asked of `acompanhamento`, from any thread, closes the hand-over.
    void Acompanhar(const TAcompanhamento &acompanhamento);

    // ---- The worker ----
    // Waits for room, then hands the model over and emits Chegou; false, with
    // nothing handed over, once the hand-over is closed.
    bool Entregar(int indice, TModeloGrafico modelo);
    // Returns once every model handed over was drawn (Concluir) or the
    // hand-over was closed.
    void EsperarDesenho();

    // ---- The drawing thread ----
    // The oldest waiting model, out until Concluir; none when nothing waits
    // or the hand-over is closed.
    std::optional<TModeloIntervalo> Tomar();
    // The model taken last is done with: its room goes back to the worker.
    void Concluir();
    bool TemModelo() const;

    // ---- Either ----
    void Fechar();
    bool Fechada() const;
    // Models waiting or being drawn.
    int Pendentes() const;

signals:
    // A model was handed over (emitted on the worker's thread).
    void Chegou();

private:
    struct TEstadoFila {
        std::deque<TModeloIntervalo> esperando;
        int desenhando = 0;
        bool fechada = false;
    };
    const int m_capacidade;
    // Shared with the worker: changed and waited on through the one routine.
    mutable TEstadoCompartilhado<TEstadoFila> m_estado;
};

// The worker of the export: the model of each interval that draws something,
// in order, handed over through `fila`; the progress (intervals read out of
// all) and the stop through `acompanhamento`. Ends once the drawing thread
// has drawn every model (or closed the hand-over); a stop raises EParadaPedida.
void ModelosExportacao(int codigo, const TUPropGrafico &propriedades, const QList<TIntervaloExportacao> &intervalos,
                       TAcompanhamento &acompanhamento, TFilaModelosExportacao &fila);

// A copy of the window's settings and descriptors (with their identities),
// for the worker: whatever the window does with its own meanwhile, the
// worker reads only this one.
std::unique_ptr<TUPropGrafico> CopiaPropriedadesExportacao(int codigo, const TUPropGrafico &propriedades);

// "SerieComp_2001-2002.bmp".
QString ArquivoSerieCompleta(int anoInicial, int anoFinal);
// The box that closes an export run to its end: "13 imagens gravadas na pasta
// "<folder>"." ("1 imagem gravada ..." for one), the folder as the system writes it.
QString MensagemExportacaoConcluida(int imagens, const QString &pasta);
// The box of an export the user stopped: how many images were written and
// where, and that the closing image `arquivoCompleto` was not.
QString MensagemExportacaoInterrompida(int imagens, const QString &pasta, const QString &arquivoCompleto);
