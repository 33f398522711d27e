/*
 * Fetches an observer and turns it into box texts, and decides what follows from a click on one of
 * four yes/no switches. CarregarObservador returns a record owned by the caller, which
 * CopiaObservador can then format. The switch functions keep no state: ClicarChave settles the
 * answer, while ValorChave and EscolhaChave convert between answer and stored number.
 */
#include "inventory/logic/FichaObservador.h"

#include "core/ItensDados.h"
#include "core/RegistrosApoio.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <cmath>

std::unique_ptr<TBObservador> CarregarObservador(TDBanco &banco, int modo, double codigo)
{
    std::unique_ptr<TDRegistro> arm = banco.CriarArmazenador(tregObservador);
    // The CPF goes as its whole 11-digit number, never through a 32-bit integer.
    std::unique_ptr<TBRegistro> r =
        modo == MODO_OBSERVADOR_CPF ? arm->CarregarPorChave(std::round(codigo)) : arm->Carregar(codigo);
    // Ownership moves only after the cast succeeds. On a wrong type r still frees the record when
    // the exception leaves, and a null r ends in the same exception.
    auto *o = dynamic_cast<TBObservador *>(r.get());
    if (!o)
        throw EDRegistroNaoEncontrado();
    r.release();
    return std::unique_ptr<TBObservador>(o);
}

TTelaObservador CopiaObservador(TBObservador &observador)
{
    TTelaObservador t = TelaDoObservador(observador);
    MostrarNomes(observador, t);
    return t;
}

const std::array<TDefChaveFicha, 4> &ChavesFicha()
{
    // The entries must stay in the order of TChaveFicha, because DefChave uses the enum value as
    // index.
    static const std::array<TDefChaveFicha, 4> chaves{
        TDefChaveFicha{QStringLiteral("RdgSecaoReguaExiste"), QStringLiteral("Existe Seção de Régua ?"),
                       DADO_FICHA_SECAO_REGUA_EXISTE,
                       QStringLiteral("Não existem seções de régua para estações Pluviométricas.")},
        TDefChaveFicha{QStringLiteral("RdgReferenciaNivelExiste"), QStringLiteral("Existe Referência de Nivel ?"),
                       DADO_FICHA_REFERENCIA_NIVEL_EXISTE,
                       QStringLiteral("Não existem referência de nivel para estações Pluviométricas.")},
        TDefChaveFicha{QStringLiteral("RdgSecaoMedicaoExiste"), QStringLiteral("Existe Seção de Medição de Descarga ?"),
                       DADO_FICHA_SECAO_MEDICAO_EXISTE,
                       QStringLiteral("Não existe seção de medição para estações Pluviométricas.")},
        TDefChaveFicha{QStringLiteral("RdgSecaoMedicaoControleExiste"),
                       QStringLiteral("Existe Seção de Medição de Descarga ?"), DADO_FICHA_SECAO_CONTROLE_EXISTE,
                       QStringLiteral("Não existe medição de descarga para estações Pluviométricas.")},
    };
    return chaves;
}

const TDefChaveFicha &DefChave(TChaveFicha chave)
{
    return ChavesFicha()[size_t(chave)];
}

TResultadoChave ClicarChave(TChaveFicha chave, int tipoEstacao, int escolha)
{
    // This refusal must come before the plain "Sim" case, or a type 2 station would keep "Sim" and
    // enable the controls.
    if (escolha == CHAVE_SIM && tipoEstacao == 2)
        return {CHAVE_NAO, DefChave(chave).mensagem, true, false};
    if (escolha == CHAVE_SIM)
        return {CHAVE_SIM, QString(), true, true};
    if (escolha == CHAVE_NAO)
        return {CHAVE_NAO, QString(), true, false};
    return {CHAVE_NENHUMA, QString(), false, false};
}

int ValorChave(int escolha)
{
    // No choice (-1) is stored as 0, so EscolhaChave later shows it as "Não".
    return escolha == CHAVE_SIM ? 1 : 0;
}

int EscolhaChave(int valor)
{
    if (valor == 1)
        return CHAVE_SIM;
    if (valor == 0)
        return CHAVE_NAO;
    return CHAVE_NENHUMA;
}
