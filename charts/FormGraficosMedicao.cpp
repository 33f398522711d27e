/*
 * Runs the measurement chart windows, which share one class and differ by the chart code in
 * m_codigo. The code selects the caption, the object name, the model and descriptor factories, the
 * loader and the dialog, and the subclasses do no more than supply it. A registered function opens
 * a window by way of Abrir, CriarFormGraficoMedicao and AbrirFilho. Loading fills the window's
 * Propriedades, and the dialog hands its edited settings back through AoAplicar.
 */
#include "charts/FormGraficosMedicao.h"

#include "charts/FormPropGraficosMedicao.h"
#include "charts/logic/CarregadorMedicoes.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

TFormGraficoMedicao::TFormGraficoMedicao(int codigo, QWidget *parent) : TFormGrafico(parent), m_codigo(codigo)
{
    setWindowTitle(QStringLiteral("Gráfico: ") + NomeGraficoMedicao(codigo));
    // Built once, on the first window, and shared by the later ones. A code outside the table gets
    // an empty object name from value().
    static const QHash<int, QString> nomes{
        {GRAFICO_CLIMA, QStringLiteral("FormGraficoClima")},
        {GRAFICO_QUALAGUA, QStringLiteral("FormGraficoQualAgua")},
        {GRAFICO_SEDIMENTOS, QStringLiteral("FormGraficoSedimentos")},
        {GRAFICO_CURVA_DESCARGA, QStringLiteral("FormGraficoCurvaDescarga")},
        {GRAFICO_PERFIL_TRANSVERSAL, QStringLiteral("FormGraficoPerfilTransversal")},
        {GRAFICO_GRANULOMETRIA, QStringLiteral("FormGraficoGranulometria")},
        {GRAFICO_COTA_X_VAZAO, QStringLiteral("FormGraficoCotaXVazao")},
        {GRAFICO_COTA_X_AREA_MOLHADA, QStringLiteral("FormGraficoCotaXAreaMolhada")},
        {GRAFICO_COTA_X_VELOCIDADE, QStringLiteral("FormGraficoCotaXVelocidade")},
    };
    setObjectName(nomes.value(codigo));
}

void TFormGraficoMedicao::CarregarSeries()
{
    // Without a model there is nothing to load into, so the call does nothing.
    if (Propriedades)
        CarregarSeriesMedicao(m_codigo, *Propriedades);
}

void TFormGraficoMedicao::MostrarPropriedades()
{
    // The temporary pointer lives until exec returns, so the modal dialog is destroyed as soon as
    // it closes.
    CriarDialogoPropriedades(this)->exec();
}

std::unique_ptr<TFormPropGraficoMedicao> TFormGraficoMedicao::CriarDialogoPropriedades(QWidget *dono)
{
    // Unlike CarregarSeries, this has no null test: the model must have been created before the
    // dialog is asked for.
    std::unique_ptr<TFormPropGraficoMedicao> d = CriarFormPropGraficoMedicao(m_codigo, *Propriedades, dono);
    d->AoAplicar = [this](const TUPropGrafico &propriedades) { AplicarPropriedades(propriedades); };
    return d;
}

std::unique_ptr<TUSerieGrafico> TFormGraficoMedicao::CriarSerie()
{
    return CriarSerieGrafico(m_codigo);
}

std::unique_ptr<TUPropGrafico> TFormGraficoMedicao::CriarPropriedades()
{
    return CriarPropriedadesGrafico(m_codigo);
}

// A new code needs a case here, an object name in the constructor's table, and an opening function
// with its registration at the end of the file. Without the case the opening function gets null
// and shows nothing.
TFormGraficoMedicao *CriarFormGraficoMedicao(int codigo)
{
    switch (codigo) {
    case GRAFICO_CLIMA: return new TFormGraficoClima;
    case GRAFICO_QUALAGUA: return new TFormGraficoQualAgua;
    case GRAFICO_SEDIMENTOS: return new TFormGraficoSedimentos;
    case GRAFICO_CURVA_DESCARGA: return new TFormGraficoCurvaDescarga;
    case GRAFICO_PERFIL_TRANSVERSAL: return new TFormGraficoPerfilTransversal;
    case GRAFICO_GRANULOMETRIA: return new TFormGraficoGranulometria;
    case GRAFICO_COTA_X_VAZAO: return new TFormGraficoCotaXVazao;
    case GRAFICO_COTA_X_AREA_MOLHADA: return new TFormGraficoCotaXAreaMolhada;
    case GRAFICO_COTA_X_VELOCIDADE: return new TFormGraficoCotaXVelocidade;
    default: return nullptr;
    }
}

namespace {

void Abrir(int codigo)
{
    TFormGraficoMedicao *f = CriarFormGraficoMedicao(codigo);
    // Null means an unlisted code, and AbrirFilho is then never reached.
    if (!f)
        return;
    AbrirFilho(f);
}

void AbrirGraficoClima() { Abrir(GRAFICO_CLIMA); }
void AbrirGraficoQualAgua() { Abrir(GRAFICO_QUALAGUA); }
void AbrirGraficoSedimentos() { Abrir(GRAFICO_SEDIMENTOS); }
void AbrirGraficoCurvaDescarga() { Abrir(GRAFICO_CURVA_DESCARGA); }
void AbrirGraficoPerfilTransversal() { Abrir(GRAFICO_PERFIL_TRANSVERSAL); }
void AbrirGraficoGranulometria() { Abrir(GRAFICO_GRANULOMETRIA); }
void AbrirGraficoCotaXVazao() { Abrir(GRAFICO_COTA_X_VAZAO); }
void AbrirGraficoCotaXAreaMolhada() { Abrir(GRAFICO_COTA_X_AREA_MOLHADA); }
void AbrirGraficoCotaXVelocidade() { Abrir(GRAFICO_COTA_X_VELOCIDADE); }

}  // namespace

REGISTRAR_GRAFICO(GRAFICO_CLIMA, AbrirGraficoClima)
REGISTRAR_GRAFICO(GRAFICO_QUALAGUA, AbrirGraficoQualAgua)
REGISTRAR_GRAFICO(GRAFICO_SEDIMENTOS, AbrirGraficoSedimentos)
REGISTRAR_GRAFICO(GRAFICO_CURVA_DESCARGA, AbrirGraficoCurvaDescarga)
REGISTRAR_GRAFICO(GRAFICO_PERFIL_TRANSVERSAL, AbrirGraficoPerfilTransversal)
REGISTRAR_GRAFICO(GRAFICO_GRANULOMETRIA, AbrirGraficoGranulometria)
REGISTRAR_GRAFICO(GRAFICO_COTA_X_VAZAO, AbrirGraficoCotaXVazao)
REGISTRAR_GRAFICO(GRAFICO_COTA_X_AREA_MOLHADA, AbrirGraficoCotaXAreaMolhada)
REGISTRAR_GRAFICO(GRAFICO_COTA_X_VELOCIDADE, AbrirGraficoCotaXVelocidade)
