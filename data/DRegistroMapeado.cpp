#include "data/DRegistroMapeado.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"

#include <cmath>

namespace {

// The bound value of a condition on the map's column as the builder binds it
// (TMapaColunas::AdicionarChaves, AdicionarComparados), added to valores;
// false, with nothing added, for the null value (its condition IS Null). A
// value the builder refuses is refused here with the same exception.
bool ValorCondicao(const TDBanco &banco, const TCampoMapa &c, const TBRegistro &r, QVariantList &valores)
{
    if (c.Tipo == TTipoCampo::Texto) {
        const QString texto = c.Texto(r);
        ValidarTexto(c.Nome.trimmed(), texto);
        if (texto.isEmpty())
            return false;
        QString aparado = texto.trimmed();
        if (aparado.isNull())
            aparado = QStringLiteral("");
        valores << aparado;
        return true;
    }
    const double valor = c.Numero(r);
    switch (c.Tipo) {
    case TTipoCampo::Inteiro: {
        const int inteiro = EhNulo(valor) ? NULO_INT : int(valor);
        if (EhNulo(inteiro))
            return false;
        valores << inteiro;
        return true;
    }
    case TTipoCampo::Real:
        if (EhNulo(valor))
            return false;
        if (!std::isfinite(valor))
            FormatarFloatSQL(valor);  // raises as the builder does
        valores << valor;
        return true;
    case TTipoCampo::Simples: {
        if (EhNulo(valor))
            return false;
        const double simples = ArredondarSimples(valor);
        if (!std::isfinite(simples))
            FormatarFloatSQL(simples);
        valores << simples;
        return true;
    }
    case TTipoCampo::Data:
        if (EhNulo(valor))
            return false;
        valores << banco.Dialeto().ParametroData(valor);
        return true;
    case TTipoCampo::Hora:
        if (EhNulo(valor))
            return false;
        valores << banco.Dialeto().ParametroHora(valor);
        return true;
    case TTipoCampo::Texto:
        break;
    }
    return false;
}

} // namespace

TSqlParametros TRepetidosMapa::Parametros(const TDBanco &banco, const TMapaColunas &mapa, const TBRegistro &registro,
                                          bool comparados, bool exigeNaoRepetido,
                                          const std::function<TSqlParametros()> &montar)
{
    if (m_outraConsulta)
        return montar();
    if (&banco.Dialeto() != m_dialeto) {
        m_dialeto = &banco.Dialeto();
        m_textos.clear();
    }
    // The pattern: the statement's options, then a mark per condition that
    // may be null (the record's identifier, each key, each compared column).
    TSqlParametros r;
    QByteArray padrao;
    padrao.reserve(mapa.Campos.size() + 3);
    padrao += comparados ? 'C' : 'K';
    padrao += exigeNaoRepetido ? 'R' : 'T';
    // TDRegistro::IniciarTextoRepetidos
    if (EhNulo(registro.RegistroID)) {
        padrao += '0';
    } else {
        if (!std::isfinite(registro.RegistroID))
            FormatarFloatSQL(registro.RegistroID);
        padrao += '1';
        r.Parametros << registro.RegistroID;
    }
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
    for (const auto &[chave, texto] : std::as_const(m_textos))
        if (chave == padrao) {
            r.Texto = texto;
            return r;
        }
    TSqlParametros feito = montar();
    if (feito.Parametros != r.Parametros || feito.Texto.isEmpty())
        m_outraConsulta = true;
    else if (m_textos.size() < MAXIMO_PADROES)
        m_textos.append({padrao, feito.Texto});
    return feito;
}

void RegravarFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int n,
                    const TMapaFilhos &colunas)
{
    TDRemocaoSQL remocao(banco);
    remocao.DefinirTabela(tabela, QStringLiteral("RegistroID"), registro.RegistroID);
    consulta.Executar(remocao.Parametros());
    for (int i = 1; i <= n; ++i) {
        TDInsercaoSQL ins(banco);
        ins.DefinirTabela(tabela);
        ins.AdicionarFloat(QStringLiteral("RegistroID"), registro.RegistroID);
        ins.AdicionarInteiro(QStringLiteral("Removido"), registro.Removido);
        colunas.Adicionar(ins, registro, i);
        if (consulta.Executar(ins.Parametros()) == 0)
            throw EDRegistroNaoEncontrado();
    }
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
