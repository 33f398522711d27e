#include "editors/FormCotas.h"

#include "editors/RepCotas.h"
#include "shell/logic/Despacho.h"
#include "shell/FormPrincipal.h"

#include <QComboBox>

TFormCotas::TFormCotas(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormCotaVazao(TTipoCotaVazao::Cotas, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCotas"));
    cbTipoMedicaoCotas = cbOrigem;
}

std::unique_ptr<TRepDados> TFormCotas::CriarRelatorio()
{
    auto r = std::make_unique<TRepCotas>(this);
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormCotas(std::unique_ptr<TBRegistro> registro)
{
    auto *f = new TFormCotas(std::move(registro));
    if (TFormPrincipal *p = FormPrincipal()) {
        p->AdicionarFilho(f);
    } else {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->Preparar();
        f->show();
    }
}
}  // namespace

REGISTRAR_EDITOR(tregCotas, AbrirFormCotas)
