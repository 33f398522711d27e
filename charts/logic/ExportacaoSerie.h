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

// The feedback of an export's worker, richer than a plain one: each interval's
// model, once made, goes to the thread that draws it (the window's).
class TAcompanhamentoImagens : public TAcompanhamento {
    Q_OBJECT
public:
    using TAcompanhamento::TAcompanhamento;

signals:
    void ModeloPronto(int indice, const TModeloGrafico &modelo);
};

// The worker of the export: the model of each interval that draws something,
// in order, to ModeloPronto of `imagens`; the progress (intervals done out of
// all) and the stop through `acompanhamento`.
void ModelosExportacao(int codigo, const TUPropGrafico &propriedades, const QList<TIntervaloExportacao> &intervalos,
                       TAcompanhamento &acompanhamento, TAcompanhamentoImagens &imagens);

// "SerieComp_2001-2002.bmp".
QString ArquivoSerieCompleta(int anoInicial, int anoFinal);
// The box that closes an export run to its end: "13 imagens gravadas na pasta
// "<folder>"." ("1 imagem gravada ..." for one), the folder as the system writes it.
QString MensagemExportacaoConcluida(int imagens, const QString &pasta);
