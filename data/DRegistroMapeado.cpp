#include "data/DRegistroMapeado.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"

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

// The INSERT of a child row: RegistroID, Removido and the map's columns, its
// text depending on the table and map alone (the connection keeps it
// prepared from one row to the next).
QString InsercaoFilho(const QString &tabela, const TMapaFilhos &colunas)
{
    QString sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (RegistroID, Removido");
    QString marcas = QStringLiteral("?, ?");
    for (const TColunaFilha &c : colunas.Colunas) {
        sql += QStringLiteral(", ") + c.Nome;
        marcas += QStringLiteral(", ?");
    }
    return sql + QStringLiteral(") VALUES (") + marcas + QLatin1Char(')');
}

// The text an INSERT of child rows was made for: the table and the names of
// the columns (a name whose characters are the very ones held is unchanged;
// any other is compared).
struct TInsercaoFilho {
    QString Tabela;
    QStringList Nomes;
    QString Texto;

    bool De(const QString &tabela, const TMapaFilhos &colunas) const
    {
        if (Tabela != tabela || Nomes.size() != colunas.Colunas.size())
            return false;
        for (qsizetype i = 0; i < Nomes.size(); ++i) {
            const QString &guardado = Nomes.at(i);
            const QString &atual = colunas.Colunas.at(i).Nome;
            if (!(guardado.constData() == atual.constData() && guardado.size() == atual.size()) && guardado != atual)
                return false;
        }
        return true;
    }
};

// The same text, made once per map of child columns and table and kept with
// the map (TMapaFilhos::PreparoGravacao): a converter adds its child rows one
// at a time, each through a storage object made for its file.
QString InsercaoFilhoGuardada(const QString &tabela, const TMapaFilhos &colunas)
{
    return colunas.PreparoGravacao
        .Obter<TInsercaoFilho>([&](const TInsercaoFilho &guardada) { return guardada.De(tabela, colunas); },
                               [&] {
                                   auto nova = std::make_shared<TInsercaoFilho>();
                                   nova->Tabela = tabela;
                                   for (const TColunaFilha &c : colunas.Colunas)
                                       nova->Nomes << c.Nome;
                                   nova->Texto = InsercaoFilho(tabela, colunas);
                                   return std::shared_ptr<const TInsercaoFilho>(std::move(nova));
                               })
        ->Texto;
}

// Row i of the record into a child table by its INSERT (InsercaoFilho),
// checked by the map first. Every value is bound, a null one as a typed null.
void InserirFilho(TDBanco &banco, TDConsulta &consulta, const QString &sql, const QString &tabela,
                  const TBRegistro &registro, int i, const TMapaFilhos &colunas)
{
    colunas.Validar(tabela, registro, i);
    QVariantList valores;
    valores.reserve(colunas.Colunas.size() + 2);
    valores << ValorParametro(banco, TTipoCampo::Real, registro.RegistroID)
            << ValorParametro(banco, TTipoCampo::Inteiro, registro.Removido);
    for (const TColunaFilha &c : colunas.Colunas) {
        if (c.Tipo == TTipoCampo::Texto) {
            // Blanks only: Null, as the record rows store them.
            const QVariant texto = ParametroTexto(c.Nome, c.Texto(registro, i).trimmed());
            valores << (texto.isValid() ? texto : QVariant(QMetaType(QMetaType::QString)));
        } else {
            valores << ValorParametro(banco, c.Tipo, c.Numero(registro, i));
        }
    }
    if (consulta.Executar(sql, valores) == 0)
        throw EDRegistroNaoEncontrado();
}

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

// A member of the storage base, kept beside the child-row write path it
// shares with every kind's save.
void TDRegistro::AdicionarLinhaFilha(TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int i)
{
    for (const TTabelaMapeada &t : TabelasMapeadas())
        if (t.Filhos && t.Tabela.compare(tabela, Qt::CaseInsensitive) == 0) {
            InserirFilho(m_banco, consulta, InsercaoFilhoGuardada(t.Tabela, *t.Filhos), t.Tabela, registro, i,
                         *t.Filhos);
            return;
        }
    throw EDExcecao(QStringLiteral("%1 não é tabela de linhas filhas de %2").arg(tabela, TabelaPrincipal()));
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
