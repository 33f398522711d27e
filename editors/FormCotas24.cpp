/*
 * Fixes the shared hourly editor to stages, supplies its report and registers it as the editor for
 * tregCotas24.
 */
#include "editors/FormCotas24.h"

#include "editors/logic/RepCotas24.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

TFormCotas24::TFormCotas24(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoHoraria(TTipoHorario::Cotas, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCotas24"));
    // Points to the combo the base constructor built, so changes through either name reach the
    // same widget.
    cbTipoMedicaoCotas = cbOrigem;
}

std::unique_ptr<TRepDados> TFormCotas24::CriarRelatorio()
{
    auto r = std::make_unique<TRepCotas24>(DadosRelatorioHorario());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormCotas24(std::unique_ptr<TBRegistro> registro) { AbrirFilho(new TFormCotas24(std::move(registro))); }
}  // namespace

REGISTRAR_EDITOR(tregCotas24, AbrirFormCotas24)
