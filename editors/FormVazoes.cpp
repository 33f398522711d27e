#include "editors/FormVazoes.h"

#include "editors/RepVazoes.h"
#include "shell/logic/Despacho.h"
#include "shell/FormPrincipal.h"

#include <QComboBox>

TFormVazoes::TFormVazoes(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormCotaVazao(TTipoCotaVazao::Vazoes, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormVazoes"));
    cbMetodoObtencaoVazoes = cbOrigem;
}

std::unique_ptr<TRepDados> TFormVazoes::CriarRelatorio()
{
    auto r = std::make_unique<TRepVazoes>(this);
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormVazoes(std::unique_ptr<TBRegistro> registro)
{
    auto *f = new TFormVazoes(std::move(registro));
    if (TFormPrincipal *p = FormPrincipal()) {
        p->AdicionarFilho(f);
    } else {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->Preparar();
        f->show();
    }
}
}  // namespace

REGISTRAR_EDITOR(tregVazoes, AbrirFormVazoes)
