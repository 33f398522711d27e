/*
 * Fixes the shared hourly window to discharges, builds its report from the window's hourly data,
 * and registers the opener for tregVazoes24.
 */
#include "editors/FormVazoes24.h"

#include "editors/logic/RepCotas24.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

TFormVazoes24::TFormVazoes24(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoHoraria(TTipoHorario::Vazoes, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormVazoes24"));
}

std::unique_ptr<TRepDados> TFormVazoes24::CriarRelatorio()
{
    auto r = std::make_unique<TRepCotas24>(DadosRelatorioHorario());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormVazoes24(std::unique_ptr<TBRegistro> registro)
{
    // Ownership of the record moves into the window; the local pointer is null afterwards.
    AbrirFilho(new TFormVazoes24(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregVazoes24, AbrirFormVazoes24)
