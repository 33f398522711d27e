#include "data/DComandoSQL.h"

#include "core/Datas.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"

#include <charconv>
#include <cmath>

namespace {

bool ContemSemCaixa(const QStringList &lista, const QString &texto)
{
    return lista.contains(texto, Qt::CaseInsensitive);
}

} // namespace

TDComandoSQL::TDComandoSQL(TDBanco &banco) : m_banco(banco) {}

void TDComandoSQL::DefinirTabela(const QString &tabela, const QString &condicao)
{
    for (QStringList *l : {&ColunasSelecao, &TabelaSelecao, &CondicoesSelecao, &Ordem, &TabelaInsercao,
                           &ColunasInsercao, &ValoresInsercao, &TabelaAtualizacao, &AtribuicoesAtualizacao,
                           &CondicaoAtualizacao, &TabelaRemocao, &CondicaoRemocao})
        l->clear();
    TabelaSelecao << tabela;
    TabelaInsercao << tabela;
    TabelaAtualizacao << tabela;
    TabelaRemocao << tabela;
    if (!condicao.isEmpty()) {
        CondicoesSelecao << condicao;
        CondicaoAtualizacao << condicao;
        CondicaoRemocao << condicao;
    }
}

void TDComandoSQL::AdicionarCampo(const QString &colunaDada, const QString &valor, const QString &operadorDado,
                                  bool mostrar, int ordem)
{
    const QString coluna = colunaDada.trimmed();
    const QString operador = operadorDado.trimmed();
    if (mostrar && !ContemSemCaixa(ColunasSelecao, coluna))
        ColunasSelecao << coluna;
    if (!valor.isEmpty())
        CondicoesSelecao << coluna + QLatin1Char(' ') + operador + QLatin1Char(' ') + valor;
    if (ordem != 0) {
        const QString asc = coluna + QStringLiteral(" ASC");
        const QString desc = coluna + QStringLiteral(" DESC");
        if (!ContemSemCaixa(Ordem, asc) && !ContemSemCaixa(Ordem, desc)) {
            if (ordem == 1)
                Ordem << asc;
            else if (ordem == 2)
                Ordem << desc;
        }
    }
    ColunasInsercao << coluna;
    ValoresInsercao << valor;
    AtribuicoesAtualizacao << coluna + QStringLiteral(" = ") + valor;
}

void TDComandoSQL::AdicionarLiteral(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                    const QString &literal, bool nulo)
{
    if (nulo)
        AdicionarCampo(coluna, QStringLiteral("Null"), QStringLiteral("IS"), mostrar, ordem);
    else
        AdicionarCampo(coluna, literal, operador, mostrar, ordem);
}

void TDComandoSQL::AdicionarFloat(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                  double valor)
{
    const bool nulo = EhNulo(valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : FormatarFloatSQL(valor), nulo);
}

void TDComandoSQL::AdicionarCoordenada(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                       double valor)
{
    AdicionarFloat(coluna, operador, mostrar, ordem, valor);
}

void TDComandoSQL::AdicionarInteiro(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                    int valor)
{
    const bool nulo = EhNulo(valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : QString::number(valor), nulo);
}

void TDComandoSQL::AdicionarData(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                 double valor)
{
    const bool nulo = EhNulo(valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : m_banco.LiteralData(valor), nulo);
}

void TDComandoSQL::AdicionarHora(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                 double valor)
{
    const bool nulo = EhNulo(valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : m_banco.LiteralHora(valor), nulo);
}

QString TDComandoSQL::LiteralTexto(const QString &valor) const
{
    if (valor.isEmpty())
        return QStringLiteral("Null");
    const QString aspas = m_banco.Aspas.isEmpty() ? QStringLiteral("'") : m_banco.Aspas;
    QString t = valor.trimmed();
    t.replace(aspas, aspas + aspas);
    return aspas + t + aspas;
}

void TDComandoSQL::AdicionarTexto(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                  const QString &valor)
{
    const bool nulo = valor.isEmpty();
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : LiteralTexto(valor), nulo);
}

QString TDComandoSQL::MontarSelecao() const
{
    if (ColunasSelecao.isEmpty() || TabelaSelecao.isEmpty())
        return QString();
    QString sql = QStringLiteral("SELECT ") + ColunasSelecao.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + TabelaSelecao.first();
    if (!CondicoesSelecao.isEmpty()) {
        QStringList partes;
        for (const QString &c : CondicoesSelecao)
            partes << QLatin1Char('(') + c + QLatin1Char(')');
        sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    }
    if (!Ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + Ordem.join(QStringLiteral(", "));
    return sql;
}

QString TDComandoSQL::MontarInsercao() const
{
    if (TabelaInsercao.isEmpty() || ColunasInsercao.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO ") + TabelaInsercao.first() + QStringLiteral(" (")
        + ColunasInsercao.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral(" VALUES ")
        + QStringLiteral(" (") + ValoresInsercao.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString TDComandoSQL::MontarAtualizacao() const
{
    if (TabelaAtualizacao.isEmpty() || AtribuicoesAtualizacao.isEmpty())
        return QString();
    QString sql = QStringLiteral("UPDATE ") + TabelaAtualizacao.first() + QStringLiteral(" SET ")
        + AtribuicoesAtualizacao.join(QStringLiteral(", "));
    if (!CondicaoAtualizacao.isEmpty())
        sql += QStringLiteral(" WHERE ") + CondicaoAtualizacao.first();
    return sql;
}

QString TDComandoSQL::MontarRemocao() const
{
    if (TabelaRemocao.isEmpty())
        return QString();
    QString sql = QStringLiteral("DELETE FROM ") + TabelaRemocao.first();
    if (!CondicaoRemocao.isEmpty())
        sql += QStringLiteral(" WHERE ") + CondicaoRemocao.first();
    return sql;
}

QString FormatarFloatSQL(double valor)
{
    if (EhNulo(valor))
        return QString();
    if (!std::isfinite(valor))
        throw EConvertError(QStringLiteral("valor real inválido"));
    if (valor == 0.0)
        return QStringLiteral("0");  // also -0
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString FormatarHoraSQL(double hora)
{
    if (EhNulo(hora))
        return QString();
    const QTime t = HoraParaQTime(hora);
    return QStringLiteral("01/01/1900 %1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}
