/*
 * Runs the windows that plot stored series against time, one class whose behaviour follows the
 * chart code in m_codigo. The constructor adds the image sequence commands and sets the caption
 * and object name from that code; the factories, the loader and the dialog take the same code. A
 * registered function opens a window through CriarFormGraficoSerieTempo and AbrirFilho. The loader
 * writes into Propriedades, which the dialog also starts from and replaces through
 * AplicarPropriedades.
 */
#include "charts/FormGraficosSerieTempo.h"

#include "charts/FormPropGraficosSerieTempo.h"
#include "charts/ExportacaoSequencia.h"
#include "charts/logic/CarregadorSeries.h"
#include "core/Mensagens.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

TFormGraficoSerieTempo::TFormGraficoSerieTempo(int codigo, QWidget *parent) : TFormGrafico(parent), m_codigo(codigo)
{
    AdicionarComandosSequencia(*this, codigo);
    setWindowTitle(QStringLiteral("Gráfico: ") + NomeGraficoSerieTempo(codigo));
    // The last branch serves GRAFICO_CHUVAS and any code not tested before it. The two
    // specific-discharge names begin with Frm instead of Form, like their classes, so a search by
    // object name has to use that spelling.
    setObjectName(codigo == GRAFICO_COTAS                   ? QStringLiteral("FormGraficoCotas")
                  : codigo == GRAFICO_VAZOES                ? QStringLiteral("FormGraficoVazoes")
                  : codigo == GRAFICO_VAZOES_ESPECIFICAS    ? QStringLiteral("FrmGraficoVazoesEspecificas")
                  : codigo == GRAFICO_VAZOES_ESPECIFICAS_MM ? QStringLiteral("FrmGraficoVazoesEspecificasmm")
                                                            : QStringLiteral("FormGraficoChuvas"));
}

void TFormGraficoSerieTempo::CarregarSeries()
{
    if (!Propriedades)
        return;
    // Each warning gets its own message, after the loading as a whole has ended.
    for (const QString &aviso : CarregarSeriesSerieTempo(m_codigo, *Propriedades))
        MostrarAviso(aviso, QString());
}

void TFormGraficoSerieTempo::MostrarPropriedades()
{
    CriarDialogoPropriedades(this)->exec();
}

std::unique_ptr<TFormPropGraficoSerieTempo> TFormGraficoSerieTempo::CriarDialogoPropriedades(QWidget *dono)
{
    std::unique_ptr<TFormPropGraficoSerieTempo> d = CriarFormPropGraficoSerieTempo(m_codigo, *Propriedades, dono);
    // The lambda holds the window's address and can run on every Aplicar and on OK, so the window
    // must stay alive as long as the dialog does.
    d->AoAplicar = [this](const TUPropGrafico &propriedades) { AplicarPropriedades(propriedades); };
    return d;
}

std::unique_ptr<TUSerieGrafico> TFormGraficoSerieTempo::CriarSerie()
{
    return CriarSerieGrafico(m_codigo);
}

std::unique_ptr<TUPropGrafico> TFormGraficoSerieTempo::CriarPropriedades()
{
    return CriarPropriedadesGrafico(m_codigo);
}

TFormGraficoSerieTempo *CriarFormGraficoSerieTempo(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTAS: return new TFormGraficoCotas;
    case GRAFICO_VAZOES: return new TFormGraficoVazoes;
    case GRAFICO_CHUVAS: return new TFormGraficoChuvas;
    case GRAFICO_VAZOES_ESPECIFICAS: return new TFrmGraficoVazoesEspecificas;
    case GRAFICO_VAZOES_ESPECIFICAS_MM: return new TFrmGraficoVazoesEspecificasmm;
    default: return nullptr;
    }
}

namespace {

void AbrirGraficoSerieTempo(int codigo)
{
    TFormGraficoSerieTempo *f = CriarFormGraficoSerieTempo(codigo);
    // A code without a window class is ignored silently.
    if (!f)
        return;
    AbrirFilho(f);
}

void AbrirGraficoCotas() { AbrirGraficoSerieTempo(GRAFICO_COTAS); }
void AbrirGraficoVazoes() { AbrirGraficoSerieTempo(GRAFICO_VAZOES); }
void AbrirGraficoChuvas() { AbrirGraficoSerieTempo(GRAFICO_CHUVAS); }
void AbrirGraficoVazoesEspecificas() { AbrirGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS); }
void AbrirGraficoVazoesEspecificasmm() { AbrirGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS_MM); }

}  // namespace

REGISTRAR_GRAFICO(GRAFICO_COTAS, AbrirGraficoCotas)
REGISTRAR_GRAFICO(GRAFICO_VAZOES, AbrirGraficoVazoes)
REGISTRAR_GRAFICO(GRAFICO_CHUVAS, AbrirGraficoChuvas)
REGISTRAR_GRAFICO(GRAFICO_VAZOES_ESPECIFICAS, AbrirGraficoVazoesEspecificas)
REGISTRAR_GRAFICO(GRAFICO_VAZOES_ESPECIFICAS_MM, AbrirGraficoVazoesEspecificasmm)
