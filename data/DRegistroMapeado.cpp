#include "data/DRegistroMapeado.h"

#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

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
