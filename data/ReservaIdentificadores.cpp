#include "data/ReservaIdentificadores.h"

#include "core/Constantes.h"
#include "data/Transacao.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

namespace {

double LerContador(TDConsulta &consulta, const QString &coluna)
{
    consulta.Abrir(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM Identificadores"));
    if (consulta.FimDeDados())
        throw EDFalhaCriacaoIdentificador();
    const double valor = consulta.LerFloat(coluna);
    consulta.Fechar();
    if (EhNulo(valor))
        throw EDFalhaCriacaoIdentificador();
    return valor;
}

} // namespace

double MoverContadorIdentificadores(TDConsulta &consulta, const QString &coluna, int quantidade)
{
    if (consulta.Executar(QStringLiteral("UPDATE Identificadores SET ") + coluna + QStringLiteral(" = ") + coluna
                              + QStringLiteral(" + ?"),
                          {quantidade})
        == 0)
        throw EDFalhaCriacaoIdentificador();
    return LerContador(consulta, coluna) - (quantidade - 1);
}

double ReservarIdentificadores(TDBanco &banco, TDConsulta &consulta, const QString &coluna, int quantidade)
{
    if (quantidade < 1)
        throw EDFalhaCriacaoIdentificador();
    if (banco.ReservaForaDaTransacao() && banco.Conectado()) {
        // A block of the counter taken and committed at once on the second
        // connection: the caller's transaction never holds the counter row,
        // and a block it does not use is a gap, never a shared number.
        // A counter row another user's reservation holds is waited for as
        // any lock: a fraction of a second at a time, told to whoever this
        // connection tells after two seconds, given up with "Parar"
        // (EParadaPedida). A lost connection is said as such.
        double primeiro = 0;
        try {
            TDBanco &contador = banco.ConexaoIdentificadores();
            TDConsulta c(contador);
            NaTransacaoComEspera(contador, [&] { primeiro = MoverContadorIdentificadores(c, coluna, quantidade); });
        } catch (const EDFalhaCriacaoIdentificador &) {
            throw;
        } catch (const EDFalhaConexao &) {
            throw;
        } catch (const EDPermissaoNegada &) {
            throw;  // the server took the user's right to write away
        } catch (const EDExcecao &) {
            throw EDFalhaCriacaoIdentificador();
        }
        return primeiro;
    }
    return MoverContadorIdentificadores(consulta, coluna, quantidade);
}

void DevolverIdentificadores(TDBanco &banco, TDConsulta &consulta, const QString &coluna, int quantidade)
{
    if (quantidade > 0 && !banco.ReservaForaDaTransacao())
        MoverContadorIdentificadores(consulta, coluna, -quantidade);
}

double ProximoIdentificador(TDConsulta &consulta, const QString &coluna)
{
    return LerContador(consulta, coluna) + 1;
}

void PrepararReservaIdentificadores(TDBanco &banco)
{
    if (!banco.ReservaForaDaTransacao() || !banco.Conectado())
        return;
    TDBanco &contador = banco.ConexaoIdentificadores();
    try {
        TDConsulta consulta(contador);
        LerContador(consulta, QStringLiteral("RegistroID"));
    } catch (const TExcecao &) {
        // The first reservation says what is wrong.
    }
}
