#include "data/DRegistroCampos.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

void TDRegistroCampos::LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(TabelaPrincipal(), Qt::CaseInsensitive) != 0) {
        LerFilha(tabela, consulta, registro);
        return;
    }
    LerColunasComuns(consulta, registro);
    TDLeitorCampos leitor(consulta);
    Campos(leitor, registro);
}

void TDRegistroCampos::GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo)
{
    TDComandoSQL comando(m_banco);
    comando.DefinirTabela(TabelaPrincipal(), QStringLiteral("RegistroID = ") + FormatarFloatSQL(registro.RegistroID));
    AdicionarColunasComuns(comando, registro);
    TDGravadorCampos gravador(comando);
    Campos(gravador, registro);
    ColunasGravacao(comando, registro);
    ExecutarGravacao(consulta, comando, novo);
    GravarFilhos(consulta, registro);
}

QString TDRegistroCampos::TextoRepetidos(const TBRegistro &registro, bool comparacaoCompleta)
{
    // The visitors take fields by reference; they only read them here.
    TBRegistro &r = const_cast<TBRegistro &>(registro);
    TDConsultaSQL comando(m_banco);
    IniciarTextoRepetidos(comando, registro, ExigeNaoRepetido());
    const QStringList chave = ColunasChave();
    if (!chave.isEmpty()) {
        TDGravadorCampos chaves(comando, chave, {}, true);
        Campos(chaves, r);
    }
    if (comparacaoCompleta) {
        TDGravadorCampos comparados(comando, {}, chave + ColunasNaoComparadas(), false);
        Campos(comparados, r);
        ComparacaoExtra(comando, registro);
    }
    return comando.Texto();
}
