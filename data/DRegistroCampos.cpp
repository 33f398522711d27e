/*
 * Serves reading, writing and the repeat search of a record from one walk over its fields: the
 * kind's Campos is replayed with a reader, a writer or a map builder behind TDCampos. The common
 * columns join only the row walk, so the repeat search takes its fixed conditions from
 * IniciarTextoRepetidos instead. Child rows go through LerFilha and GravarFilhos.
 */
#include "data/DRegistroCampos.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

void TDRegistroCampos::CamposLinha(TDCampos &c, TBRegistro &registro) const
{
    c.Inteiro(QStringLiteral("Importado"), registro.Importado);
    c.Inteiro(QStringLiteral("Temporario"), registro.Temporario);
    c.Inteiro(QStringLiteral("Removido"), registro.Removido);
    c.Inteiro(QStringLiteral("ImportadoRepetido"), registro.ImportadoRepetido);
    Campos(c, registro);
}

void TDRegistroCampos::LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(TabelaPrincipal(), Qt::CaseInsensitive) != 0) {
        LerFilha(tabela, consulta, registro);
        return;
    }
    LerCampos(consulta, registro, [&](TDCampos &c) { CamposLinha(c, registro); });
}

void TDRegistroCampos::GravarLinhaMapeada(const QString &tabela, const TDescricaoCampos &descrever,
                                          const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    // A count of zero becomes an exception, so GravarRegistro never goes on to write child rows
    // under a main row that was not stored.
    if (m_linhas.Gravar(m_banco, tabela, descrever, registro, novo, comRegistroID, auditoria) == 0) {
        if (novo)
            throw EDFalhaCriacaoRegistro();
        throw EDRegistroNaoEncontrado();
    }
}

void TDRegistroCampos::GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo)
{
    GravarLinhaMapeada(
        TabelaPrincipal(),
        [&](TDCampos &c) {
            CamposLinha(c, registro);
            ColunasGravacao(c, registro);
        },
        registro, novo, true, true);
    GravarFilhos(consulta, registro);
}

void TDRegistroCampos::MontarRepetidos(TDConsultaSQL &comando, const TBRegistro &registro, bool comparacaoCompleta)
{
    // The walk takes fields by reference; it only reads them here.
    TBRegistro &r = const_cast<TBRegistro &>(registro);
    TMapaColunas mapa;
    // Campos alone is walked, not CamposLinha, so the common columns get no role in the map.
    // DefinirPapeis must run before the Adicionar calls, which choose columns by role.
    MapearCampos(mapa, [&](TDCampos &c) { Campos(c, r); });
    DefinirPapeis(mapa, ColunasChave(), ColunasComparadas(), ColunasNaoComparadas());
    IniciarTextoRepetidos(comando, registro, ExigeNaoRepetido());
    mapa.AdicionarChaves(comando, registro);
    if (comparacaoCompleta) {
        mapa.AdicionarComparados(comando, registro);
        ComparacaoExtra(comando, registro);
    }
}
