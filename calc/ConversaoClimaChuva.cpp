/*
 * Turns climate records that hold rain-gauge readings into new rainfall records and stores them
 * one by one. Executar checks the user's level, runs Converter and writes the closing lines.
 * Converter searches the climate store once per parameter, has PreencherChuvasDeClima fill one
 * reused record from each match, and hands it to Armazenar. Failures are caught at three depths: a
 * record, a parameter, or the whole run.
 */
#include "calc/ConversaoClimaChuva.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

// Overwrites the whole of chuvas, so the caller may pass a record that already served for another
// month. The climate record is only read.
void PreencherChuvasDeClima(const TBClima &clima, int tipoMedicaoChuvas, TBChuvas &chuvas)
{
    // Converter passes the same object for every record; without this reset, a field not assigned
    // below would keep what the previous month or its storing left there.
    chuvas = TBChuvas();
    // The climate record's identifier is not carried over: the result is a new record, not a
    // replacement of its source.
    chuvas.RegistroID = 0;
    chuvas.Importado = AREA_NOVO;
    chuvas.Temporario = 0;
    chuvas.Removido = REMOVIDO_NAO;
    chuvas.ImportadoRepetido = REPETIDO_NENHUM;
    chuvas.EstacaoCodigo = clima.EstacaoCodigo;
    chuvas.NivelConsistencia = clima.NivelConsistencia;
    chuvas.Data = clima.Data;
    chuvas.TipoMedicaoChuvas = tipoMedicaoChuvas;
    chuvas.Maxima = clima.Maxima;
    chuvas.DiaMaxima = clima.DiaMaxima;
    chuvas.MaximaStatus = clima.MaximaStatus;
    chuvas.Total = clima.Total;
    chuvas.TotalStatus = clima.TotalStatus;
    chuvas.NumDiasDeChuva = clima.NumDiasDeChuva;
    chuvas.NumDiasDeChuvaStatus = clima.NumDiasDeChuvaStatus;
    // No annual total is taken from the climate record, so the value is null and its status blank,
    // which keeps the two in agreement.
    chuvas.TotalAnual = NULO_REAL;
    chuvas.TotalAnualStatus = STATUS_BRANCO;
    // All 31 positions are copied whatever the month's length, so for a 30-day month position 31
    // also passes across as it stands in the source.
    for (int d = 1; d <= 31; ++d) {
        chuvas.SetChuva(d, clima.GetClima(d));
        chuvas.SetChuvaStatus(d, clima.GetClimaStatus(d));
    }
}

TConversaoClimaChuva::TConversaoClimaChuva(TDBanco &banco, TAcompanhamento &acompanhamento)
    : m_banco(banco), m_acompanhamento(acompanhamento)
{
}

TConversaoClimaChuva::~TConversaoClimaChuva() = default;

// Converter stores through this method alone, so an override sees every record and can replace the
// write.
void TConversaoClimaChuva::Armazenar(TDRegistro &armazenador, TBChuvas &chuvas) { armazenador.Salvar(chuvas); }

void TConversaoClimaChuva::Executar()
{
    bool abortado = false;
    try {
        // The conversion writes: a user below the technician level is refused here too.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        // A stop raised as EParadaPedida is not logged as an error; the closing line then depends
        // on PararPedido.
        Converter();
    } catch (const EParadaPedida &) {
    } catch (const std::exception &e) {
        m_acompanhamento.Escrever(QStringLiteral("ERRO: ") + MensagemDaExcecao(e));
        abortado = true;
    } catch (...) {
        m_acompanhamento.Escrever(QStringLiteral("ERRO: erro desconhecido."));
        abortado = true;
    }
    m_acompanhamento.Escrever(abortado || m_acompanhamento.PararPedido() ? QStringLiteral("Conversão abortada.")
                                                                         : QStringLiteral("Fim da conversão."));
    m_acompanhamento.Escrever(QString());
}

void TConversaoClimaChuva::Converter()
{
    // Both stores are obtained before the first search, so that a missing one ends the run with
    // nothing converted.
    std::unique_ptr<TDRegistro> clima = m_banco.CriarArmazenador(tregClima);
    std::unique_ptr<TDRegistro> chuvas = m_banco.CriarArmazenador(tregChuvas);
    if (!clima || !chuvas)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de clima ou de chuvas."));
    // Each parameter brings its own measurement type: climate records of parameter 70 become
    // rainfall of type 1, those of 71 become type 2.
    const struct {
        int parametro;
        const char *nome;
        int tipoMedicao;
    } parametros[] = {{CLIMA_PLUVIOMETRO, "Leitura Pluviômetro", 1}, {CLIMA_PLUVIOGRAFO, "Leitura Pluviógrafo", 2}};
    TBChuvas novo;
    for (const auto &p : parametros) {
        if (m_acompanhamento.PararPedido())
            return;
        const QString nome = QString::fromUtf8(p.nome);
        // Only live records: never one in the recycle bin or a temporary one.
        const TCriterios criterios{
            CriterioItem(DADO_REGISTRO_ID, {}, true),
            CriterioItem(DADO_TEMPORARIO, QStringLiteral("0")),
            CriterioItem(DADO_REMOVIDO, QStringLiteral("0")),
            CriterioItem(DADO_CLIMA_PARAMETRO, QString::number(p.parametro)),
            CriterioItem(DADO_ESTACAO_INVENTARIO, TextoInteiro(Estacao)),
            CriterioItem(DADO_BACIA_CODIGO, TextoInteiro(Bacia), false, TBItemConsulta::ORDEM_CRESCENTE),
            CriterioItem(DADO_SUBBACIA_CODIGO, TextoInteiro(SubBacia), false, TBItemConsulta::ORDEM_CRESCENTE),
        };
        TListaRegistros encontrados;
        // Only the search is covered here, so a failure with the first parameter still lets the
        // second be tried.
        try {
            encontrados = clima->Pesquisar(criterios);
        } catch (const std::exception &e) {
            m_acompanhamento.Escrever(FraseFalha(QStringLiteral("ERRO: não foi possível ler os registros de \"") +
                                                     nome + QStringLiteral("\""),
                                                 MensagemDaExcecao(e)));
            continue;
        }
        // A parameter with no matches writes nothing, not even its heading.
        if (!encontrados.empty())
            m_acompanhamento.Escrever(QStringLiteral("Convertendo \"") + nome + QStringLiteral("\"..."));
        for (const auto &r : encontrados) {
            // A stop takes effect between records. Nothing here undoes the months already stored.
            if (m_acompanhamento.PararPedido())
                return;
            const auto *c = dynamic_cast<const TBClima *>(r.get());
            // The criteria already ask for this; testing the loaded record again keeps removed and
            // temporary ones out whatever the search returns. It also passes over a record of
            // another type.
            if (!c || c->Removido != REMOVIDO_NAO || c->Temporario != 0)
                continue;
            PreencherChuvasDeClima(*c, p.tipoMedicao, novo);
            try {
                Armazenar(*chuvas, novo);
            } catch (const std::exception &e) {
                m_acompanhamento.Escrever(
                    FraseFalha(QStringLiteral("ERRO: não foi possível gravar as chuvas da estação ") +
                                   QString::number(c->EstacaoCodigo) + QStringLiteral(" para o mês ") +
                                   FormatarData(QStringLiteral("mm/yyyy"), c->Data),
                               MensagemDaExcecao(e)));
                // Skips the success line below, which is written only for a record that was
                // stored.
                continue;
            }
            m_acompanhamento.Escrever(QStringLiteral("Estação(") + QString::number(c->EstacaoCodigo) +
                                      QStringLiteral(") - ") + FormatarData(QStringLiteral("ddddd"), c->Data) +
                                      QStringLiteral(": \"") + nome + QStringLiteral("\" convertido."));
        }
    }
}
