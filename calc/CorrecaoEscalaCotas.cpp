/*
 * Shifts the stage values of the chosen series by a fixed amount within a range of days and stores
 * the months again. Executar clears the list of stored months, checks the user's level and runs
 * Corrigir, which reads each series through LerRegistros, changes each month in memory with
 * CorrigirCotas and saves it. The correction is added to whatever is stored, so a second run with
 * 5 cm takes a value of 100 from 105 to 110.
 */
#include "calc/CorrecaoEscalaCotas.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <cmath>

namespace {

// The floor drops the time of day before decoding: any moment of 17 March gives 1 March.
double InicioDoMes(double data)
{
    int d, m, a;
    DecodificarData(std::floor(data), d, m, a);
    return CodificarData(1, m, a);
}

}  // namespace

void CorrigirCotas(TBCotas &registro, double primeiroDia, double ultimoDia, double correcao)
{
    int d0, mes, ano;
    DecodificarData(registro.Data, d0, mes, ano);
    // Stops at the month's real length, so positions past its last day are left alone and no
    // impossible date is encoded.
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
        const double dia = CodificarData(d, mes, ano);
        const double cota = registro.GetCota(d);
        // Both limits lose their time of day, so a range starting at noon on the 10th still
        // includes the 10th. A null must be skipped: adding to it would make a missing day look
        // like a reading.
        if (dia >= std::floor(primeiroDia) && dia <= std::floor(ultimoDia) && !EhNulo(cota))
            registro.SetCota(d, cota + correcao);
    }
}

TCorrecaoEscalaCotas::TCorrecaoEscalaCotas(TDBanco &banco, TAcompanhamento &acompanhamento)
    : m_banco(banco), m_acompanhamento(acompanhamento)
{
}

TCorrecaoEscalaCotas::~TCorrecaoEscalaCotas() = default;

std::vector<std::unique_ptr<TBRegistro>> TCorrecaoEscalaCotas::LerRegistros(const TBSerieInfo &serie)
{
    // This store serves only for reading; Corrigir holds another for saving. The cast is needed
    // because LerPeriodo belongs to TDMedicao, and it gives null for a missing store too, so one
    // test covers both cases.
    std::unique_ptr<TDRegistro> arm = m_banco.CriarArmazenador(tregCotas);
    auto *medicao = dynamic_cast<TDMedicao *>(arm.get());
    if (!medicao)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de cotas."));
    return medicao->LerPeriodo(serie);
}

void TCorrecaoEscalaCotas::Executar()
{
    bool abortado = false;
    // Cleared before the access check, so a refused run does not leave the previous run's
    // identifiers behind.
    Gravados.clear();
    try {
        // The correction writes: a user below the technician level is refused here too.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        Corrigir();
    } catch (const EParadaPedida &) {
    } catch (const std::exception &e) {
        m_acompanhamento.Escrever(QStringLiteral("ERRO: ") + MensagemDaExcecao(e));
        abortado = true;
    } catch (...) {
        m_acompanhamento.Escrever(QStringLiteral("ERRO: erro desconhecido."));
        abortado = true;
    }
    // Reached after success, stop or failure alike, so no caption of this run stays on display.
    m_acompanhamento.DefinirLegenda(QString());
    m_acompanhamento.Escrever(abortado || m_acompanhamento.PararPedido() ? QStringLiteral("Correção abortada.")
                                                             : QStringLiteral("Fim da correção."));
    m_acompanhamento.Escrever(QString());
}

void TCorrecaoEscalaCotas::Corrigir()
{
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(tregCotas);
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de cotas."));
    for (TBSerieInfo &serie : Series) {
        if (m_acompanhamento.PararPedido())
            return;
        const QString codigo = FormatarReal(QStringLiteral("00000000"), double(serie.EstacaoCodigo));
        m_acompanhamento.Escrever(QStringLiteral("Corrigindo \"") + serie.Descricao() + QStringLiteral("\"..."));
        // The period is widened to month starts because records are monthly: 10 March to 5 May
        // reads from 1 March to 1 May. CorrigirCotas then applies the exact days. As serie is a
        // reference, the caller's list keeps this period.
        serie.Inicio = InicioDoMes(PrimeiroDia);
        serie.Fim = InicioDoMes(UltimoDia);
        std::vector<std::unique_ptr<TBRegistro>> registros;
        try {
            registros = LerRegistros(serie);
        } catch (const std::exception &e) {
            m_acompanhamento.Escrever(
                FraseFalha(QStringLiteral("ERRO: não foi possível ler as cotas da série ") + codigo, MensagemDaExcecao(e)));
            continue;
        }
        for (auto &r : registros) {
            // Months saved before a stop stay saved and listed in Gravados.
            if (m_acompanhamento.PararPedido())
                return;
            auto *cotas = dynamic_cast<TBCotas *>(r.get());
            if (!cotas)
                continue;
            CorrigirCotas(*cotas, PrimeiroDia, UltimoDia, Correcao);
            try {
                // If Salvar raises, nothing is appended, so Gravados holds only months that were
                // stored. The loop then goes on to the next month.
                Gravados << armazenador->Salvar(*cotas);
            } catch (const std::exception &e) {
                m_acompanhamento.Escrever(
                    FraseFalha(QStringLiteral("ERRO: não foi possível gravar as cotas da série ") + codigo +
                                   QStringLiteral(" para o mês ") + FormatarData(QStringLiteral("mm/yyyy"), cotas->Data),
                               MensagemDaExcecao(e)));
            }
        }
        m_acompanhamento.Escrever(QStringLiteral("\"") + serie.Descricao() + QStringLiteral("\" corrigido."));
    }
}
