#include "core/Config.h"
#include "shell/Aplicacao.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSplash.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {
// In-memory settings that note what was on screen when they were written.
class ArmazemObservado : public TUArmazemConfig {
public:
    QMap<QString, QVariant> valores;
    int gravacoes = 0;
    bool splashNaGravacao = false, principalNaGravacao = false;

    QVariant Ler(const QString &nome) const override { return valores.value(nome); }
    bool GravarTudo(const QList<QPair<QString, QVariant>> &lista) override
    {
        ++gravacoes;
        splashNaGravacao = SplashAtual() != nullptr;
        principalNaGravacao = FormPrincipal() != nullptr;
        for (const auto &[n, v] : lista)
            valores[n] = v;
        return true;
    }
};
}  // namespace

TEST(Aplicacao, FirstStartWritesTheDefaultsBeforeAnyWindow)
{
    TUConfig guardada;
    guardada.Assign(Config());
    const QString separador = SeparadorCampos;

    auto app = std::make_unique<TUAplicacao>();
    auto armazem = std::make_unique<ArmazemObservado>();
    ArmazemObservado *a = armazem.get();
    app->DefinirArmazemConfig(std::move(armazem));
    app->Iniciar();

    EXPECT_EQ(a->gravacoes, 1);
    EXPECT_EQ(a->valores.size(), 24);
    EXPECT_FALSE(a->splashNaGravacao);
    EXPECT_FALSE(a->principalNaGravacao);
    EXPECT_EQ(SplashAtual(), nullptr);  // the splash is gone once start-up ends
    QPointer<TFormPrincipal> p = app->FormPrincipal();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(FormPrincipal(), p.data());

    // A second start reads the stored set and writes nothing.
    const QMap<QString, QVariant> gravados = a->valores;
    delete p.data();
    app = std::make_unique<TUAplicacao>();
    auto segundo = std::make_unique<ArmazemObservado>();
    segundo->valores = gravados;
    ArmazemObservado *b = segundo.get();
    app->DefinirArmazemConfig(std::move(segundo));
    app->LerConfiguracao();
    EXPECT_EQ(b->gravacoes, 0);

    Config().Assign(guardada);
    SeparadorCampos = separador;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
