#include "excel/logic/GravacaoImportacao.h"

#include "core/Acompanhamento.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

namespace ImportarExcel {

namespace {

// A failure of the database rather than of the record: the connection, a
// statement that did not run (a full disk, a damaged file), a lock waited for
// too long, an identifier that could not be drawn.
bool FalhaDoBanco(const TExcecao &e)
{
    return dynamic_cast<const EDFalhaAcesso *>(&e) || dynamic_cast<const EDFalhaConexao *>(&e)
           || dynamic_cast<const EDEsperaEsgotada *>(&e) || dynamic_cast<const EDFalhaCriacaoIdentificador *>(&e)
           || dynamic_cast<const ESqlFalha *>(&e);
}

template <class F>
void NoBanco(F &&f)
{
    try {
        f();
    } catch (const EParadaPedida &) {
        throw;
    } catch (const TExcecao &e) {
        throw EFalhaBancoImportacao(e.Mensagem());
    }
}

} // namespace

void SalvarNaImportacao(TDRegistro &armazenador, TBRegistro &registro)
{
    TDBanco &banco = armazenador.Banco();
    NoBanco([&] { banco.MarcarPontoSalvamento(); });
    try {
        armazenador.Salvar(registro);
    } catch (const TExcecao &e) {
        if (FalhaDoBanco(e))
            throw EFalhaBancoImportacao(e.Mensagem());
        // A refusal (or a stop while it waited): this record alone is undone.
        NoBanco([&] { banco.VoltarAoPontoSalvamento(); });
        throw;
    }
    NoBanco([&] { banco.LiberarPontoSalvamento(); });
}

QString LinhaGravadosAntes(int registros)
{
    return registros == 0 ? QStringLiteral("Nenhum registro foi gravado.")
           : registros == 1
               ? QStringLiteral("O registro das linhas anteriores foi gravado.")
               : QStringLiteral("Os %1 registros das linhas anteriores foram gravados.").arg(registros);
}

QString LinhaAmostrasAntes(int amostras)
{
    return amostras == 0 ? QStringLiteral("Nenhuma amostra foi gravada.")
           : amostras == 1
               ? QStringLiteral("A amostra das linhas anteriores foi gravada.")
               : QStringLiteral("As %1 amostras das linhas anteriores foram gravadas.").arg(amostras);
}

} // namespace ImportarExcel
