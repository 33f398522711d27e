/*
 * Runs the two-axis chart windows through one class driven by the chart code kept in m_codigo. The
 * code picks the caption, the object name, the model and descriptor factories, the loader and the
 * properties dialog, so the small subclasses only fix its value. Opening goes from the function
 * registered for a code through CriarFormGraficoDoisEixos to AbrirFilho. Changes made later in the
 * dialog come back through AoAplicar into AplicarPropriedades of the base window.
 */
#include "charts/FormGraficosDoisEixos.h"

#include "charts/FormPropGraficosDoisEixos.h"
#include "charts/ExportacaoSequencia.h"
#include "charts/logic/CarregadorDoisEixos.h"
#include "core/Mensagens.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

TFormGraficoDoisEixos::TFormGraficoDoisEixos(int codigo, QWidget *parent) : TFormGrafico(parent), m_codigo(codigo)
{
    AdicionarComandosSequencia(*this, codigo);
    setWindowTitle(QStringLiteral("Gráfico: ") + NomeJanela(codigo));
    switch (codigo) {
    case GRAFICO_CHUVA_VAZAO: setObjectName(QStringLiteral("FormGraficoChuvaVazao")); break;
    case GRAFICO_CHUVA_COTA: setObjectName(QStringLiteral("FormGraficoChuvaCota")); break;
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: setObjectName(QStringLiteral("FormGraficoChuvaVazaoEspecifica")); break;
    // GRAFICO_COTA_VAZAO lands here together with any unlisted code, for which NomeJanela gives an
    // empty caption.
    default: setObjectName(QStringLiteral("FormGraficoCotaVazao")); break;
    }
}

QString TFormGraficoDoisEixos::NomeJanela(int codigo)
{
    switch (codigo) {
    case GRAFICO_CHUVA_VAZAO: return QStringLiteral("Chuva & Vazão");
    case GRAFICO_CHUVA_COTA: return QStringLiteral("Chuvas & Cotas");
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return QStringLiteral("Chuva & Vazão em Lâmina");
    case GRAFICO_COTA_VAZAO: return QStringLiteral("Cota & Vazão");
    default: return {};
    }
}

void TFormGraficoDoisEixos::CarregarSeries()
{
    if (!Propriedades)
        return;
    // The loader finishes before the first warning appears, since the whole list is returned
    // before the loop starts.
    for (const QString &aviso : CarregarSeriesDoisEixos(m_codigo, *Propriedades))
        MostrarAviso(aviso, QString());
}

void TFormGraficoDoisEixos::MostrarPropriedades()
{
    CriarDialogoPropriedades(this)->exec();
}

std::unique_ptr<TFormPropGraficoDoisEixos> TFormGraficoDoisEixos::CriarDialogoPropriedades(QWidget *dono)
{
    // Propriedades must exist by now, as it is dereferenced without a test. The callback below
    // keeps the window's address, so the dialog must not outlive the window.
    std::unique_ptr<TFormPropGraficoDoisEixos> d = CriarFormPropGraficoDoisEixos(m_codigo, *Propriedades, dono);
    d->AoAplicar = [this](const TUPropGrafico &propriedades) { AplicarPropriedades(propriedades); };
    return d;
}

std::unique_ptr<TUSerieGrafico> TFormGraficoDoisEixos::CriarSerie()
{
    return CriarSerieGrafico(m_codigo);
}

std::unique_ptr<TUPropGrafico> TFormGraficoDoisEixos::CriarPropriedades()
{
    return CriarPropriedadesGrafico(m_codigo);
}

TFormGraficoDoisEixos *CriarFormGraficoDoisEixos(int codigo)
{
    switch (codigo) {
    case GRAFICO_CHUVA_VAZAO: return new TFormGraficoChuvaVazao;
    case GRAFICO_CHUVA_COTA: return new TFormGraficoChuvaCota;
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return new TFormGraficoChuvaVazaoEspecifica;
    case GRAFICO_COTA_VAZAO: return new TFormGraficoCotaVazao;
    default: return nullptr;
    }
}

namespace {

void AbrirDoisEixos(int codigo)
{
    TFormGraficoDoisEixos *f = CriarFormGraficoDoisEixos(codigo);
    // An unlisted code yields null and nothing is opened.
    if (!f)
        return;
    AbrirFilho(f);
}

// One function without arguments per code, because the registrations below pair a code with a bare
// function name.
void AbrirGraficoChuvaVazao() { AbrirDoisEixos(GRAFICO_CHUVA_VAZAO); }
void AbrirGraficoChuvaCota() { AbrirDoisEixos(GRAFICO_CHUVA_COTA); }
void AbrirGraficoChuvaVazaoEspecifica() { AbrirDoisEixos(GRAFICO_CHUVA_VAZAO_ESPECIFICA); }
void AbrirGraficoCotaVazao() { AbrirDoisEixos(GRAFICO_COTA_VAZAO); }

}  // namespace

REGISTRAR_GRAFICO(GRAFICO_CHUVA_VAZAO, AbrirGraficoChuvaVazao)
REGISTRAR_GRAFICO(GRAFICO_CHUVA_COTA, AbrirGraficoChuvaCota)
REGISTRAR_GRAFICO(GRAFICO_CHUVA_VAZAO_ESPECIFICA, AbrirGraficoChuvaVazaoEspecifica)
REGISTRAR_GRAFICO(GRAFICO_COTA_VAZAO, AbrirGraficoCotaVazao)
