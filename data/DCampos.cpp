#include "data/DCampos.h"

#include "core/Constantes.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include <cmath>

namespace {
const QString IGUAL = QStringLiteral("=");
}

void TDLeitorCampos::Inteiro(const QString &coluna, int &valor)
{
    valor = m_consulta.LerInteiro(coluna);
}

void TDLeitorCampos::Real(const QString &coluna, double &valor)
{
    valor = m_consulta.LerFloat(coluna);
}

void TDLeitorCampos::Coordenada(const QString &coluna, double &valor)
{
    valor = m_consulta.LerCoordenada(coluna);
}

void TDLeitorCampos::Data(const QString &coluna, double &valor)
{
    valor = m_consulta.LerData(coluna);
}

void TDLeitorCampos::Texto(const QString &coluna, QString &valor)
{
    valor = m_consulta.LerTexto(coluna);
}

void TDLeitorCampos::InteiroEmTexto(const QString &coluna, int &valor)
{
    const QString t = m_consulta.LerTexto(coluna).trimmed();
    valor = t.isEmpty() ? NULO_INT : m_consulta.LerInteiro(coluna);
}

void TDLeitorCampos::RealEmInteiro(const QString &coluna, double &valor)
{
    // A server that keeps the column as written may hand back a fraction: the
    // field holds whole units.
    const double v = m_consulta.LerFloat(coluna);
    valor = EhNulo(v) ? NULO_REAL : std::round(v);
}

bool TDGravadorCampos::Aceita(const QString &coluna, bool nulo) const
{
    if (nulo && m_omitirNulos)
        return false;
    if (!m_somente.isEmpty() && !m_somente.contains(coluna, Qt::CaseInsensitive))
        return false;
    return !m_exceto.contains(coluna, Qt::CaseInsensitive);
}

void TDGravadorCampos::Inteiro(const QString &coluna, int &valor)
{
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarInteiro(coluna, IGUAL, false, 0, valor);
}

void TDGravadorCampos::Real(const QString &coluna, double &valor)
{
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarFloat(coluna, IGUAL, false, 0, valor);
}

void TDGravadorCampos::Coordenada(const QString &coluna, double &valor)
{
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarCoordenada(coluna, IGUAL, false, 0, valor);
}

void TDGravadorCampos::Data(const QString &coluna, double &valor)
{
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarData(coluna, IGUAL, false, 0, valor);
}

void TDGravadorCampos::Texto(const QString &coluna, QString &valor)
{
    if (Aceita(coluna, valor.trimmed().isEmpty()))
        m_comando.AdicionarTexto(coluna, IGUAL, false, 0, valor);
}

void TDGravadorCampos::InteiroEmTexto(const QString &coluna, int &valor)
{
    // As text, so that every server compares and stores it without a cast.
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarTexto(coluna, IGUAL, false, 0, EhNulo(valor) ? QString() : QString::number(valor));
}

void TDGravadorCampos::RealEmInteiro(const QString &coluna, double &valor)
{
    if (Aceita(coluna, EhNulo(valor)))
        m_comando.AdicionarFloat(coluna, IGUAL, false, 0, valor);
}
