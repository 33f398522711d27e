/*
 * Looks for repeated records station by station and writes what it finds to the progress log.
 * Executar checks the user's level, runs Checar and turns its outcome into the closing line.
 * Checar first reads the stations that pass the filters, then goes through the ten record kinds
 * for each station, fetching identifiers and loading the records one at a time. A failed station
 * search ends the run, while a failure inside one kind costs only that kind for that station.
 */
#include "calc/ChecagemRegistrosRepetidos.h"
#include "core/Conversoes.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

namespace {

// Shared by the station search and the search of each kind, so both sides of the check apply the
// same idea of a permanent record. A change here moves both.
TCriterios Permanentes()
{
    return {CriterioItem(DADO_REGISTRO_ID, {}, true), CriterioItem(DADO_AREA, QString::number(AREA_PERMANENTE)),
            CriterioItem(DADO_TEMPORARIO, QStringLiteral("0")), CriterioItem(DADO_REMOVIDO, QString::number(REMOVIDO_NAO))};
}

}  // namespace

TChecagemRegistrosRepetidos::TChecagemRegistrosRepetidos(TDBanco &banco, TAcompanhamento &acompanhamento)
    : m_banco(banco), m_acompanhamento(acompanhamento)
{
}

void TChecagemRegistrosRepetidos::Executar()
{
    bool abortado = false;
    try {
        // Inside the try, so that a refusal raised as an exception becomes an ERRO line and an
        // aborted run, before any station is read.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        abortado = !Checar();
    } catch (const EParadaPedida &) {
    } catch (const std::exception &e) {
        m_acompanhamento.Escrever(QStringLiteral("ERRO: ") + MensagemDaExcecao(e));
        abortado = true;
    }
    m_acompanhamento.Escrever(abortado || m_acompanhamento.PararPedido() ? QStringLiteral("Checagem abortada.")
                                                                         : QStringLiteral("Fim da checagem."));
    m_acompanhamento.Escrever(QString());
}

bool TChecagemRegistrosRepetidos::Checar()
{
    // The order here is the order of the log within each station. The names hold accented letters,
    // hence the fromUtf8 where they are used.
    static const struct {
        TTipoRegistro tipo;
        const char *nome;
    } tipos[] = {
        {tregCotas, "Cotas"},
        {tregVazoes, "Vazões"},
        {tregChuvas, "Chuvas"},
        {tregClima, "Clima"},
        {tregQualAgua, "Qualidade da Água"},
        {tregMedDescMolinete, "Medição de Descarga"},
        {tregResumoDescarga, "Resumo de Descarga"},
        {tregSedimentos, "Sedimentos"},
        {tregCurvaDescarga, "Curva de Descarga"},
        {tregPerfilTransversal, "Perfil Transversal"},
    };
    // Declared outside the try because the loop below still needs the stations after their store
    // is gone.
    TListaRegistros estacoes;
    try {
        std::unique_ptr<TDRegistro> arm = m_banco.CriarArmazenador(tregEstacao);
        if (!arm)
            throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de estações."));
        TCriterios criterios = Permanentes();
        criterios << CriterioItem(DADO_BACIA_CODIGO, TextoInteiro(Bacia), false, TBItemConsulta::ORDEM_CRESCENTE)
                  << CriterioItem(DADO_SUBBACIA_CODIGO, TextoInteiro(SubBacia), false, TBItemConsulta::ORDEM_CRESCENTE);
        // The stations whose code contains the filter's digits.
        TBItemConsulta estacao = CriterioItem(DADO_ESTACAO_INVENTARIO, {});
        estacao.Contem = TextoInteiro(Estacao);
        criterios << estacao;
        estacoes = arm->Pesquisar(criterios);
    } catch (const std::exception &e) {
        m_acompanhamento.Escrever(
            FraseFalha(QStringLiteral("ERRO: não foi possível ler as estações"), MensagemDaExcecao(e)));
        return false;
    }
    for (const auto &r : estacoes) {
        const auto *estacao = dynamic_cast<const TBEstacao *>(r.get());
        if (!estacao)
            continue;
        for (const auto &t : tipos) {
            // A requested stop returns true, since false is kept for failures. Executar asks
            // PararPedido again and so still writes the aborted line.
            if (m_acompanhamento.PararPedido())
                return true;
            const QString nome = QString::fromUtf8(t.nome);
            m_acompanhamento.Escrever(QStringLiteral("Checando \"") + nome + QStringLiteral("\"..."));
            try {
                std::unique_ptr<TDRegistro> arm = m_banco.CriarArmazenador(t.tipo);
                if (!arm)
                    throw EDFalhaAcesso(QStringLiteral("Não há armazenamento deste tipo de registro."));
                TCriterios criterios = Permanentes();
                criterios << CriterioItem(DADO_ESTACAO_CODIGO, QString::number(estacao->Codigo));
                // Only identifiers are fetched here; each record is loaded in its turn and
                // released before the next, so a long series is not held in memory whole.
                const TVetorPersistenteID ids = arm->PesquisarIdentificadores(criterios);
                for (double id : ids) {
                    if (m_acompanhamento.PararPedido())
                        return true;
                    std::unique_ptr<TBRegistro> registro = arm->Carregar(id);
                    // An identifier that loads nothing is passed over. Every result other than
                    // REPETIDO_NENHUM gives the same line, so the log does not tell identical
                    // twins from those with other values.
                    if (registro && arm->ClassificarRepetido(*registro) != REPETIDO_NENHUM)
                        m_acompanhamento.Escrever(QStringLiteral("[") + registro->Descricao() +
                                                  QStringLiteral("] repetido!"));
                }
            } catch (const std::exception &e) {
                // The try encloses the loop over the identifiers: a failure at the third of ten
                // records leaves the other seven unchecked, and the next kind follows.
                m_acompanhamento.Escrever(
                    FraseFalha(QStringLiteral("ERRO: não foi possível ler registros de ") + nome, MensagemDaExcecao(e)));
            }
            m_acompanhamento.Escrever(QString());
        }
    }
    return true;
}
