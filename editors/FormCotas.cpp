/*
 * Fixes the shared stage-and-discharge editor to stages, gives it its own report and registers it
 * as the editor for tregCotas.
 */
#include "editors/FormCotas.h"

#include "editors/logic/RepCotas.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>

TFormCotas::TFormCotas(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormCotaVazao(TTipoCotaVazao::Cotas, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCotas"));
    // A second name for the base class's combo, not another widget; cbOrigem is already built
    // here.
    cbTipoMedicaoCotas = cbOrigem;
}

std::unique_ptr<TRepDados> TFormCotas::CriarRelatorio()
{
    auto r = std::make_unique<TRepCotas>(DadosRelatorioDiario(), Tipo());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormCotas(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormCotas(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregCotas, AbrirFormCotas)
