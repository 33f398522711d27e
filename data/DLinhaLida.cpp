/*
 * Hands a SELECT's rows to a callback, trying the driver's native stepping first and falling back
 * to a TDConsulta wrapped row by row.
 */
#include "data/DLinhaLida.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"

namespace {

// A row TDConsulta read whole: its values from the first column on.
class TLinhaDeValores final : public TDLinhaLida {
public:
    explicit TLinhaDeValores(const QVariant *valores) : m_valores(valores) {}
    QVariant Valor(qsizetype coluna) const override { return m_valores[coluna]; }
    bool Texto(qsizetype, QStringView &) const override { return false; }

private:
    // Borrowed from the open query, so it must not outlive the callback.
    const QVariant *m_valores;
};

}  // namespace

void LerLinhaALinha(TDBanco &banco, const QString &sql, const QVariantList &parametros,
                    const TPorLinhaLida &porLinha)
{
    // A false return must mean no row was handed over, since the fallback starts again from the
    // first.
    if (!parametros.isEmpty() && banco.Driver() && banco.Driver()->PercorrerNativo(sql, parametros, porLinha))
        return;
    TDConsulta consulta(banco);
    consulta.Abrir(sql, parametros);
    for (; !consulta.FimDeDados(); consulta.Proximo())
        porLinha(TLinhaDeValores(&consulta.ValorNaPosicao(0)));
}
