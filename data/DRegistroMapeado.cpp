#include "data/DRegistroMapeado.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/LinhasFilhas.h"

#include <QHash>
#include <QMutex>

#include <typeinfo>
#include <vector>

namespace {

// The bound value of a condition on the map's column, the one the builder
// binds (TMapaColunas::AdicionarChaves, AdicionarComparados), added to
// valores; false, with nothing added, for the null value (its condition IS
// Null).
bool ValorCondicao(const TDBanco &banco, const TCampoMapa &c, const TBRegistro &r, QVariantList &valores)
{
    const QVariant valor = c.Tipo == TTipoCampo::Texto ? ParametroTexto(c.Nome, c.Texto(r))
                                                       : ParametroCondicao(banco.Dialeto(), c.Tipo, c.Numero(r));
    if (!valor.isValid())
        return false;
    valores << valor;
    return true;
}

// What is kept for a kind: the texts by pattern, or that its query is not
// the map's alone.
struct TRepetidosDoTipo {
    const std::type_info *Classe = nullptr;
    const TMapaColunas *Mapa = nullptr;
    const TDDialeto *Dialeto = nullptr;
    QHash<QByteArray, QString> Textos;
    bool OutraConsulta = false;
};

// Patterns kept per kind: the few a kind's records show in a file of the
// field, and the hundreds of a file whose rows leave any of their columns
// empty (a record of a pattern not kept has its two statements built again);
// bounded for a kind whose records show every combination (a few megabytes
// of text at most). Looked up by hash.
constexpr qsizetype MAXIMO_PADROES = 1024;

QMutex &TravaRepetidos()
{
    static QMutex trava;
    return trava;
}

// Of the kinds of the process: a few dozen kinds, by two or three dialects.
std::vector<TRepetidosDoTipo> &RepetidosGuardados()
{
    static std::vector<TRepetidosDoTipo> guardados;
    return guardados;
}

TRepetidosDoTipo &DoTipo(const std::type_info &classe, const TMapaColunas &mapa, const TDDialeto &dialeto)
{
    std::vector<TRepetidosDoTipo> &guardados = RepetidosGuardados();
    for (TRepetidosDoTipo &g : guardados)
        if (*g.Classe == classe && g.Mapa == &mapa && g.Dialeto == &dialeto)
            return g;
    guardados.push_back(TRepetidosDoTipo{&classe, &mapa, &dialeto, {}, false});
    return guardados.back();
}

} // namespace

TSqlParametros RepetidosMapa::Parametros(const std::type_info &classe, const TDBanco &banco, const TMapaColunas &mapa,
                                         const TBRegistro &registro, bool comparados, bool exigeNaoRepetido,
                                         const std::function<TSqlParametros()> &montar)
{
    {
        QMutexLocker trava(&TravaRepetidos());
        if (DoTipo(classe, mapa, banco.Dialeto()).OutraConsulta)
            return montar();
    }
    // The pattern: the statement's options, then a mark per condition that
    // may be null (the record's identifier, each key, each compared column).
    TSqlParametros r;
    QByteArray padrao;
    padrao.reserve(mapa.Campos.size() + 3);
    padrao += comparados ? 'C' : 'K';
    padrao += exigeNaoRepetido ? 'R' : 'T';
    // TDRegistro::IniciarTextoRepetidos
    const QVariant id = ParametroCondicao(banco.Dialeto(), TTipoCampo::Real, registro.RegistroID);
    padrao += id.isValid() ? '1' : '0';
    if (id.isValid())
        r.Parametros << id;
    r.Parametros << AREA_PERMANENTE << 0 << REMOVIDO_NAO;
    if (exigeNaoRepetido)
        r.Parametros << REPETIDO_NENHUM;
    for (const TCampoMapa &c : mapa.Campos) {
        if (c.Papel != CAMPO_CHAVE)
            continue;
        // Left out when null; a value the condition still finds null (an
        // integer column's own null) is IS Null.
        const bool nula = c.Tipo == TTipoCampo::Texto ? c.Texto(registro).trimmed().isEmpty() : EhNulo(c.Numero(registro));
        padrao += nula ? 'x' : ValorCondicao(banco, c, registro, r.Parametros) ? '1' : '0';
    }
    if (comparados)
        for (const TCampoMapa &c : mapa.Campos)
            if (c.Papel == CAMPO_COMPARADO)
                padrao += ValorCondicao(banco, c, registro, r.Parametros) ? '1' : '0';
    {
        QMutexLocker trava(&TravaRepetidos());
        const TRepetidosDoTipo &guardado = DoTipo(classe, mapa, banco.Dialeto());
        if (const auto texto = guardado.Textos.constFind(padrao); texto != guardado.Textos.cend()) {
            r.Texto = *texto;
            return r;
        }
    }
    // Built outside the lock (the builder may be slow, or raise).
    TSqlParametros feito = montar();
    QMutexLocker trava(&TravaRepetidos());
    TRepetidosDoTipo &guardado = DoTipo(classe, mapa, banco.Dialeto());
    if (feito.Parametros != r.Parametros || feito.Texto.isEmpty()) {
        guardado.OutraConsulta = true;
        guardado.Textos.clear();
    } else if (guardado.Textos.size() < MAXIMO_PADROES) {
        guardado.Textos.insert(padrao, feito.Texto);
    }
    return feito;
}

namespace {

} // namespace

void RegravarFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int n,
                    const TMapaFilhos &colunas)
{
    // Every row is checked before the old ones go.
    for (int i = 1; i <= n; ++i)
        colunas.Validar(tabela, registro, i);
    TDRemocaoSQL remocao(banco);
    remocao.DefinirTabela(tabela, QStringLiteral("RegistroID"), registro.RegistroID);
    consulta.Executar(remocao.Parametros());
    const QString sql = InsercaoFilho(tabela, colunas);
    for (int i = 1; i <= n; ++i)
        InserirFilho(banco, consulta, sql, tabela, registro, i, colunas);
}

void AbrirFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, double registroID,
                 const QStringList &ordem)
{
    TDConsultaSQL sel(banco);
    sel.DefinirTabela(tabela);
    sel.AdicionarCampo(QStringLiteral("*"), QString(), QString(), true);
    sel.AdicionarFloat(QStringLiteral("RegistroID"), QStringLiteral("="), false, 0, registroID);
    for (const QString &coluna : ordem)
        sel.AdicionarCampo(coluna, QString(), QString(), false, 1);
    consulta.Abrir(sel.Parametros());
}
