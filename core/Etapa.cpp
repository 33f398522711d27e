/*
 * Nests step texts by having each active TEtapa save the current one and put it back on
 * destruction, so they must end in reverse order of creation.
 */
#include "core/Etapa.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace {

struct TEstadoEtapas {
    TIndicadorEtapa indicador;
    QString atual;
};

TEstadoEtapas &Estado()
{
    static TEstadoEtapas estado;
    return estado;
}

// Without an application object the answer is false, so a step made before it shows nothing.
bool NaThreadPrincipal()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void MostrarEtapa(const QString &texto)
{
    TEstadoEtapas &e = Estado();
    e.atual = texto;
    if (e.indicador)
        e.indicador(texto);
}

}  // namespace

TIndicadorEtapa InstalarIndicadorEtapa(TIndicadorEtapa indicador)
{
    return std::exchange(Estado().indicador, std::move(indicador));
}

TEtapa::TEtapa(const QString &texto) : m_ativa(NaThreadPrincipal())
{
    if (!m_ativa)
        return;
    // Saved first, because MostrarEtapa overwrites it.
    m_anterior = Estado().atual;
    MostrarEtapa(texto);
}

TEtapa::~TEtapa()
{
    if (m_ativa)
        MostrarEtapa(m_anterior);
}
