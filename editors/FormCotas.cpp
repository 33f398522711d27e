#include "editors/FormCotas.h"

#include "editors/RepCotas.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>

TFormCotas::TFormCotas(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormCotaVazao(TTipoCotaVazao::Cotas, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCotas"));
    cbTipoMedicaoCotas = cbOrigem;
}

TRepDados *TFormCotas::CriarRelatorio()
{
    auto *r = new TRepCotas(this);
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormCotas(std::unique_ptr<TBRegistro> registro)
{
    TFormMedicao::AbrirJanela(new TFormCotas(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregCotas, AbrirFormCotas)
