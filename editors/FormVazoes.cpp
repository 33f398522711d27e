/*
 * Opens the daily discharge kind of the shared stage and discharge window, builds its report, and
 * registers the opener under tregVazoes.
 */
#include "editors/FormVazoes.h"

#include "editors/logic/RepVazoes.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>

TFormVazoes::TFormVazoes(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormCotaVazao(TTipoCotaVazao::Vazoes, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormVazoes"));
    // An alias of the base's origin combo, not a second control: a change made through either name
    // shows in both.
    cbMetodoObtencaoVazoes = cbOrigem;
}

std::unique_ptr<TRepDados> TFormVazoes::CriarRelatorio()
{
    auto r = std::make_unique<TRepVazoes>(DadosRelatorioDiario(), Tipo());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormVazoes(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormVazoes(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregVazoes, AbrirFormVazoes)
