/*
 * Frames a batch tool's run from its first check to its closing line. Executar resets what the
 * last run left, checks the user's level, sets up the cache and calls the derived class's
 * Calcular; an exception from there becomes a memo line or, for a stop, a quiet end. Results go
 * through ArmazenarResultado, which sets the record's identity, area and flags before Gravar
 * stores it and keeps its identifier.
 */
#include "calc/FerramentaSeries.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/ExcecoesDados.h"

#include <exception>

QString LegendaFerramenta(int estacaoCodigo, double data)
{
    const QString estacao =
        EhNulo(estacaoCodigo) ? QString() : FormatarReal(QStringLiteral("00000000"), double(estacaoCodigo));
    const QString mes = EhNulo(data) ? QString() : FormatarData(QStringLiteral("mm/yyyy"), data);
    return estacao + QLatin1Char('\t') + mes;
}

void SepararLegendaFerramenta(const QString &legenda, QString &estacao, QString &data)
{
    // A caption without a TAB goes whole into the station and leaves the month empty.
    const qsizetype i = legenda.indexOf(QLatin1Char('\t'));
    estacao = i < 0 ? legenda : legenda.left(i);
    data = i < 0 ? QString() : legenda.mid(i + 1);
}

TFerramentaSeries::TFerramentaSeries(TDBanco &banco, TAcompanhamento &acompanhamento)
    : m_banco(banco), m_acompanhamento(acompanhamento)
{
}

TFerramentaSeries::~TFerramentaSeries() = default;

void TFerramentaSeries::Mensagem(const QString &linha) { m_acompanhamento.Escrever(linha); }

void TFerramentaSeries::Exibir(int estacao, double data) { m_acompanhamento.DefinirLegenda(LegendaFerramenta(estacao, data)); }

bool TFerramentaSeries::Parar() const { return m_acompanhamento.PararPedido(); }

QString TFerramentaSeries::Codigo(int estacao)
{
    return EhNulo(estacao) ? QString() : FormatarReal(QStringLiteral("00000000"), double(estacao));
}

QString TFerramentaSeries::Mes(double data) { return FormatarData(QStringLiteral("mm/yyyy"), data); }

void TFerramentaSeries::Executar(double inicio, double fim, bool repetido, bool permanente)
{
    Inicio = inicio;
    Fim = fim;
    Repetido = repetido;
    DiretoPermanente = permanente;
    Executar();
}

void TFerramentaSeries::Executar()
{
    bool abortado = false;
    m_abortado = false;
    Gravados.clear();
    try {
        // The tools write: a user below the technician level is refused here too.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        const TDCacheTrabalho cache(m_banco, Opcoes);
        // A stop leaves Calcular as TParada or EParadaPedida. Both are caught ahead of the general
        // handlers, so a stop writes no "ERRO: " line.
        Calcular();
    } catch (const TParada &) {
    } catch (const EParadaPedida &) {
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("ERRO: ") + MensagemDaExcecao(e));
        abortado = true;
    } catch (...) {
        Mensagem(QStringLiteral("ERRO: erro desconhecido."));
        abortado = true;
    }
    Exibir(NULO_INT, NULO_DATA);
    // Three things make the run count as aborted: an exception caught above, m_abortado set by a
    // tool that already wrote its failure, and a pending stop request. The last one also covers a
    // Calcular that simply returned when Parar() was true.
    Mensagem(abortado || m_abortado || Parar() ? QStringLiteral("Cálculo abortado.") : QStringLiteral("Fim do cálculo."));
}

void TFerramentaSeries::ArmazenarResultado(TDRegistro &armazenador, TBRegistro &registro)
{
    registro.RegistroID = 0;
    registro.Importado = DiretoPermanente ? AREA_PERMANENTE : AREA_NOVO;
    registro.Temporario = 0;
    registro.Removido = REMOVIDO_NAO;
    // Classified after the fields above are set, so that the classification sees the record as it
    // will be stored.
    registro.ImportadoRepetido = Repetido ? armazenador.ClassificarRepetido(registro) : REPETIDO_NENHUM;
    Gravar(armazenador, registro);
}

void TFerramentaSeries::Gravar(TDRegistro &armazenador, TBRegistro &registro)
{
    // When Salvar raises, nothing is appended, so the list holds only rows that were stored.
    Gravados << armazenador.Salvar(registro);
}

std::vector<std::unique_ptr<TBRegistro>> TFerramentaSeries::LerRegistros(int tipo, const TBSerieInfo &serie)
{
    std::unique_ptr<TDRegistro> arm = m_banco.CriarArmazenador(TTipoRegistro(tipo));
    // The cast fails for a storage object that cannot read by period and for a null one alike;
    // both end in the exception below.
    auto *medicao = dynamic_cast<TDMedicao *>(arm.get());
    if (!medicao)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento para este tipo de registro."));
    return medicao->LerPeriodo(serie);
}
