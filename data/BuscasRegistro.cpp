/*
 * Looks up records in the database and checks a record's date and station. The finders turn their
 * arguments into a list of criteria, which BuscarRegistro or BuscarIdentificador passes to the
 * storage object for the record type, keeping the first match. A miss may be reported through
 * Relatar, which writes to the run's memo, shows a warning box or adds to the messages gathered on
 * the thread. ChecarEstacao loads the record's station and compares the instrument and period the
 * record needs with what the station has. Two pieces of state are shared: the installed busy
 * indicator, seen by all threads, and the gathered messages, separate for each thread.
 */
#include "data/BuscasRegistro.h"
#include "data/AvisosBusca.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/ItensDados.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Datas.h"
#include "core/ItemConsulta.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include <QDate>

#include <atomic>
#include <utility>

namespace {

// Atomic so that one thread can install the indicator while another starts a search. Null means
// that searches show no indicator.
std::atomic<TIndicadorOcupado> g_indicador{nullptr};

// The messages gathered on this thread while a TAvisosAgrupados lives, by title in order.
struct TAvisosDaThread {
    // Depth of open groups on this thread. At 0 a message goes straight to the box; above 0 it is
    // gathered.
    int niveis = 0;
    // A list of pairs rather than a map, so titles come out in the order they first appeared.
    QList<QPair<QString, QStringList>> porTitulo;
};
// One copy per thread: a group opened on one thread does not capture messages raised on another,
// and no lock is needed. A group must therefore be created and destroyed on the same thread.
thread_local TAvisosDaThread t_avisos;

// A message for the user: to the run's memo when there is a feedback object,
// else the warning box (gathered while a TAvisosAgrupados lives).
void Relatar(TAcompanhamento *relator, const QString &mensagem, const QString &titulo)
{
    // The feedback object wins even when a group is open. The title is dropped on this path, so
    // the message must make sense without it.
    if (relator) {
        relator->EscreverAviso(mensagem);
        return;
    }
    if (t_avisos.niveis == 0) {
        MostrarAviso(mensagem, titulo);
        return;
    }
    // Looks for a block with the same title; the binding by reference lets the new line be added
    // in place.
    for (auto &[t, linhas] : t_avisos.porTitulo)
        if (t == titulo) {
            // A repeated message is kept once per title: if ten rows fail with the same text, the
            // box shows a single line.
            if (!linhas.contains(mensagem))
                linhas << mensagem;
            return;
        }
    // First message under this title, so it opens a new block at the end.
    t_avisos.porTitulo.append({titulo, {mensagem}});
}

// The wait cursor for the scope of a search without a feedback object.
class TOcupado {
public:
    // The indicator is copied at construction, so the destructor switches off the same one that
    // was switched on, even if InstalarIndicadorOcupado replaces it during the search.
    explicit TOcupado(TAcompanhamento *relator)
        : m_indicador(!relator ? g_indicador.load() : nullptr)
    {
        if (m_indicador)
            m_indicador(true);
    }
    ~TOcupado()
    {
        if (m_indicador)
            m_indicador(false);
    }
    // A copy would run the destructor's switch-off a second time for a single switch-on.
    TOcupado(const TOcupado &) = delete;
    TOcupado &operator=(const TOcupado &) = delete;

private:
    TIndicadorOcupado m_indicador;
};

// ---- Criteria -----------------------------------------------------------------------------------

QString TextoData(double v)
{
    // A null date becomes an empty value, so the null marker itself is never formatted as a date.
    return EhNulo(v) ? QString() : FormatarData(QStringLiteral("dd/mm/yyyy"), v);
}

// Hours and minutes only: the seconds of the value do not reach the criterion.
QString TextoHora(double v)
{
    return EhNulo(v) ? QString() : FormatarHora(QStringLiteral("hh:nn"), v);
}

// One decimal place, so finer digits of the level take no part in the search.
QString TextoCota(double v)
{
    return EhNulo(v) ? QString() : FormatarReal(QStringLiteral("0.0"), v);
}

// RegistroID shown; area, temporary and removed flags "=".
TCriterios Criterios(int area, int temporario, int removido)
{
    // OutraAreaDoRegistro later recognises the area and RegistroID items by these identifiers. A
    // list built without an area item gets no hint about another area.
    return {CriterioItem(DADO_REGISTRO_ID, QString(), true), CriterioItem(DADO_AREA, TextoInteiro(area)),
            CriterioItem(DADO_TEMPORARIO, TextoInteiro(temporario)), CriterioItem(DADO_REMOVIDO, TextoInteiro(removido))};
}

// Decides whether the inventory finders report a miss. It is read again on each call, so a changed
// setting applies from the next search.
bool AlertaInventario()
{
    return Config().AlertaFaltaDadosInventario;
}

// Common path of the finders whose key, beyond the three flags, is one integer. dadoID says which
// field the code is compared with.
std::unique_ptr<TBRegistro> BuscarCodigo(TTipoRegistro tipo, int dadoID, int area, int temporario, int removido,
                                         int codigo, bool avisar, TAcompanhamento *relator)
{
    TCriterios c = Criterios(area, temporario, removido);
    c << CriterioItem(dadoID, TextoInteiro(codigo));
    return BuscarRegistro(tipo, c, avisar, relator);
}

// Moves ownership to a pointer of the derived type. The cast is not checked at run time, so R must
// be the class that the storage object creates for the record type searched. A null pointer stays
// null, which lets finders pass a miss straight through.
template <class R>
std::unique_ptr<R> Como(std::unique_ptr<TBRegistro> r)
{
    return std::unique_ptr<R>(static_cast<R *>(r.release()));
}

// Station and level.
TCriterios CriteriosMedicao(int area, int temporario, int removido, int estacao, int nivel)
{
    // Starts from the common flags, so the hint about another area works for measurements too. The
    // callers append the date and the other parts of their key.
    TCriterios c = Criterios(area, temporario, removido);
    c << CriterioItem(DADO_ESTACAO_CODIGO, TextoInteiro(estacao)) << CriterioItem(DADO_NIVEL_CONSISTENCIA, TextoInteiro(nivel));
    return c;
}

// ---- Station stand-in -------------------------------------------------------------------------

// Reads the station row itself while no storage class of stations is
// registered: the identification, monitoring flags and periods that the
// checks use.
std::unique_ptr<TBEstacao> LerEstacaoDaTabela(TDBanco &banco, int codigo)
{
    // Serves CarregarEstacaoCodigo when no storage object exists for stations. The four filters
    // match the criteria used on the other path, so both look for the same station: permanent
    // area, not temporary, not removed.
    TDConsultaSQL sel(banco);
    sel.DefinirTabela(QStringLiteral("Estacao"));
    // Many of the column names read below are put together at run time, so the whole row is
    // requested.
    sel.AdicionarCampo(QStringLiteral("*"), QString(), QString(), true);
    sel.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, AREA_PERMANENTE);
    sel.AdicionarInteiro(QStringLiteral("Temporario"), QStringLiteral("="), false, 0, 0);
    sel.AdicionarInteiro(QStringLiteral("Removido"), QStringLiteral("="), false, 0, REMOVIDO_NAO);
    sel.AdicionarInteiro(QStringLiteral("Codigo"), QStringLiteral("="), false, 0, codigo);
    TDConsulta q(banco);
    q.Abrir(sel.Parametros());
    // No row means no such station, and the caller gets null. If several rows match, only the
    // first is read.
    if (q.FimDeDados())
        return nullptr;
    auto e = std::make_unique<TBEstacao>();
    e->RegistroID = q.LerFloat(QStringLiteral("RegistroID"));
    e->Importado = q.LerInteiro(QStringLiteral("Importado"));
    e->Temporario = q.LerInteiro(QStringLiteral("Temporario"));
    e->Removido = q.LerInteiro(QStringLiteral("Removido"));
    e->Codigo = q.LerInteiro(QStringLiteral("Codigo"));
    e->TipoEstacao = q.LerInteiro(QStringLiteral("TipoEstacao"));
    e->AreaDrenagem = q.LerFloat(QStringLiteral("AreaDrenagem"));
    // The column name is the prefix plus the instrument name: "Escala" reads "TipoEstacaoEscala".
    // A null flag becomes 0, which the checks treat as an instrument the station does not have.
    const auto flag = [&q](const char *k) {
        const int v = q.LerInteiro(QStringLiteral("TipoEstacao") + QLatin1String(k));
        return EhNulo(v) ? 0 : v;
    };
    // Builds the period column in the same way: "Escala" with "Inicio" reads
    // "PeriodoEscalaInicio".
    const auto data = [&q](const char *k, const char *s) {
        return q.LerData(QStringLiteral("Periodo") + QLatin1String(k) + QLatin1String(s));
    };
    // Ties an instrument's column name to the three station fields it fills, through pointers to
    // members. Another instrument needs only one more row in the table.
    struct Tipo {
        const char *nome;
        int TBEstacao::*flag;
        double TBEstacao::*inicio;
        double TBEstacao::*fim;
    };
    // The names must match the column names exactly, since they are joined to the prefixes
    // unchanged. A row that paired a name with another instrument's fields would still compile and
    // would make the checks use the wrong period.
    static const Tipo tipos[] = {
        {"Escala", &TBEstacao::TipoEstacaoEscala, &TBEstacao::PeriodoEscalaInicio, &TBEstacao::PeriodoEscalaFim},
        {"RegistradorNivel", &TBEstacao::TipoEstacaoRegistradorNivel, &TBEstacao::PeriodoRegistradorNivelInicio,
         &TBEstacao::PeriodoRegistradorNivelFim},
        {"DescLiquida", &TBEstacao::TipoEstacaoDescLiquida, &TBEstacao::PeriodoDescLiquidaInicio,
         &TBEstacao::PeriodoDescLiquidaFim},
        {"Sedimentos", &TBEstacao::TipoEstacaoSedimentos, &TBEstacao::PeriodoSedimentosInicio,
         &TBEstacao::PeriodoSedimentosFim},
        {"QualAgua", &TBEstacao::TipoEstacaoQualAgua, &TBEstacao::PeriodoQualAguaInicio, &TBEstacao::PeriodoQualAguaFim},
        {"Pluviometro", &TBEstacao::TipoEstacaoPluviometro, &TBEstacao::PeriodoPluviometroInicio,
         &TBEstacao::PeriodoPluviometroFim},
        {"RegistradorChuva", &TBEstacao::TipoEstacaoRegistradorChuva, &TBEstacao::PeriodoRegistradorChuvaInicio,
         &TBEstacao::PeriodoRegistradorChuvaFim},
        {"TanqueEvapo", &TBEstacao::TipoEstacaoTanqueEvapo, &TBEstacao::PeriodoTanqueEvapoInicio,
         &TBEstacao::PeriodoTanqueEvapoFim},
        {"Climatologica", &TBEstacao::TipoEstacaoClimatologica, &TBEstacao::PeriodoClimatologicaInicio,
         &TBEstacao::PeriodoClimatologicaFim},
        {"Piezometria", &TBEstacao::TipoEstacaoPiezometria, &TBEstacao::PeriodoPiezometriaInicio,
         &TBEstacao::PeriodoPiezometriaFim},
        {"Telemetrica", &TBEstacao::TipoEstacaoTelemetrica, &TBEstacao::PeriodoTelemetricaInicio,
         &TBEstacao::PeriodoTelemetricaFim},
    };
    for (const Tipo &t : tipos) {
        (*e).*(t.flag) = flag(t.nome);
        (*e).*(t.inicio) = data(t.nome, "Inicio");
        (*e).*(t.fim) = data(t.nome, "Fim");
    }
    return e;
}

// ---- Station checks ---------------------------------------------------------------------------

const QString MSG_TIPO_MEDICAO = QStringLiteral("Tipo de medição incompatível com a estação.");
// ChecarEstacao compares the final message with this text and the one above to decide whether to
// add a hint. They must be assigned unchanged; adding details to them in a check would suppress
// the hint.
const QString MSG_TIPO_REGISTRO = QStringLiteral("Tipo de registro incompatível com a estação.");

// The station's period, to the day it holds (a period filled by another
// tool may start within its month).
QString TextoPeriodoEstacao(double inicio, double fim)
{
    // The result is a fragment that ChecarPeriodoEstacao places in parentheses. A missing start is
    // stated first, because without one the period refuses any date, whatever its end.
    const QString formato = QStringLiteral("dd/mm/yyyy");
    if (EhNulo(inicio))
        return QStringLiteral("a estação não tem início de período");
    if (EhNulo(fim))
        return QStringLiteral("período a partir de %1").arg(FormatarData(formato, inicio));
    return QStringLiteral("período de %1 a %2").arg(FormatarData(formato, inicio), FormatarData(formato, fim));
}

// The date's month (its first day) within [inicio, fim]; fim null is open.
// A refusal names the station's period.
void ChecarPeriodoEstacao(const QString &rotulo, QString &mensagem, double data, double inicio, double fim)
{
    // The message is written only on refusal and never cleared here, so the caller must pass it
    // empty and can then read an empty message as acceptance.
    const QDate d = DataParaQDate(data);
    // The whole month is judged by its first day. A record of 15/03/2001 is compared as
    // 01/03/2001: a period starting on 01/03/2001 accepts it, one starting on 10/03/2001 refuses
    // it, and one ending on 01/03/2001 still accepts it.
    const double primeiro = QDateParaData(QDate(d.year(), d.month(), 1));
    // Both limits are inclusive. A null start refuses, while a null end leaves the period open.
    const bool ok = !EhNulo(inicio) && inicio <= primeiro && (EhNulo(fim) || primeiro <= fim);
    if (!ok)
        mensagem = rotulo + QStringLiteral(" incompatível com a estação (%1).").arg(TextoPeriodoEstacao(inicio, fim));
}

// The stage or rainfall instrument of a measurement type: its flag and period.
bool Instrumento(const TBEstacao &e, int tipoMedicao, bool chuva, bool aceitaCinco, QString &mensagem,
                 double data)
{
    // Starts as "not present" so that only a recognised type can supply a flag and a period.
    int flag = 0;
    double inicio = NULO_DATA, fim = NULO_DATA;
    // Type 5 uses the instrument of type 1 when the caller allows it. Single stage and rainfall
    // records allow it; two-reading stage records do not, so there a 5 falls to the default case
    // and is refused.
    const int tipo = (aceitaCinco && tipoMedicao == 5) ? 1 : tipoMedicao;
    switch (tipo) {
    case 1:
        flag = chuva ? e.TipoEstacaoPluviometro : e.TipoEstacaoEscala;
        inicio = chuva ? e.PeriodoPluviometroInicio : e.PeriodoEscalaInicio;
        fim = chuva ? e.PeriodoPluviometroFim : e.PeriodoEscalaFim;
        break;
    case 2:
        flag = chuva ? e.TipoEstacaoRegistradorChuva : e.TipoEstacaoRegistradorNivel;
        inicio = chuva ? e.PeriodoRegistradorChuvaInicio : e.PeriodoRegistradorNivelInicio;
        fim = chuva ? e.PeriodoRegistradorChuvaFim : e.PeriodoRegistradorNivelFim;
        break;
    // The telemetric instrument serves both stage and rainfall, so chuva makes no difference here.
    case 3:
        flag = e.TipoEstacaoTelemetrica;
        inicio = e.PeriodoTelemetricaInicio;
        fim = e.PeriodoTelemetricaFim;
        break;
    // A type outside the known ones, a null one included, is refused before any period is
    // compared.
    default:
        mensagem = MSG_TIPO_MEDICAO;
        return false;
    }
    // Only exactly 1 counts as present. The flag comes before the period, so an absent instrument
    // gives the type message rather than a complaint about its dates.
    if (flag != 1) {
        mensagem = MSG_TIPO_MEDICAO;
        return false;
    }
    // Relies on the message being empty on entry, which ChecarCompatibilidade ensures. ChecarTipo
    // ignores the returned value and lets the message carry the result.
    ChecarPeriodoEstacao(QStringLiteral("Data"), mensagem, data, inicio, fim);
    return mensagem.isEmpty();
}

// The counterpart of Instrumento for records that depend on one fixed instrument, so there is no
// measurement type to choose by. It leaves the message empty when the record is accepted.
void FlagEPeriodo(int flag, double inicio, double fim, double data, QString &mensagem)
{
    if (flag != 1)
        mensagem = MSG_TIPO_MEDICAO;
    else
        ChecarPeriodoEstacao(QStringLiteral("Data"), mensagem, data, inicio, fim);
}

// Tells which climate parameters are judged by the evaporation tank's period: 11 and 41 are, 15
// and 42 are not. ChecarTipo and DicaCompatibilidade both use it, so the period checked and the
// instrument named in the hint agree.
bool ParametroEvaporimetro(int p)
{
    return (p >= 10 && p <= 12) || (p >= 20 && p <= 22) || p == 40 || p == 41 || (p >= 50 && p <= 52)
        || (p >= 60 && p <= 62);
}

// Chooses the check by record type and leaves the outcome in m, where empty means accepted. The
// casts trust TipoRegistro(), so each class must return the value that belongs to it.
void ChecarTipo(const TBRegistro &registro, const TBEstacao &e, QString &m)
{
    switch (registro.TipoRegistro()) {
    case tregCotas: {
        const auto &r = static_cast<const TBCotas &>(registro);
        Instrumento(e, r.TipoMedicaoCotas, false, true, m, r.Data);
        break;
    }
    // Only the first reading is examined. BuscarCotasDuplas looks up both readings with the same
    // date, so the second would meet the same period.
    case tregCotasDuplas: {
        const auto &r = static_cast<const TBCotasDuplas &>(registro);
        Instrumento(e, r.Cotas1.TipoMedicaoCotas, false, false, m, r.Cotas1.Data);
        break;
    }
    // Flow can rest on any of three instruments, and the first one present decides alone, in the
    // order discharge, staff gauge, level recorder. With discharge from 2000 and the gauge from
    // 1980, a flow of 1990 is refused: the gauge's period is not tried.
    case tregVazoes: {
        const auto &r = static_cast<const TBVazoes &>(registro);
        if (e.TipoEstacaoEscala != 1 && e.TipoEstacaoRegistradorNivel != 1 && e.TipoEstacaoDescLiquida != 1)
            m = MSG_TIPO_MEDICAO;
        else if (e.TipoEstacaoDescLiquida == 1)
            ChecarPeriodoEstacao(QStringLiteral("Data"), m, r.Data, e.PeriodoDescLiquidaInicio, e.PeriodoDescLiquidaFim);
        else if (e.TipoEstacaoEscala == 1)
            ChecarPeriodoEstacao(QStringLiteral("Data"), m, r.Data, e.PeriodoEscalaInicio, e.PeriodoEscalaFim);
        else
            ChecarPeriodoEstacao(QStringLiteral("Data"), m, r.Data, e.PeriodoRegistradorNivelInicio,
                                 e.PeriodoRegistradorNivelFim);
        break;
    }
    case tregChuvas: {
        const auto &r = static_cast<const TBChuvas &>(registro);
        Instrumento(e, r.TipoMedicaoChuvas, true, true, m, r.Data);
        break;
    }
    // Either flag is enough to pass the first test; the parameter then picks which of the two
    // periods applies. A station without a start for that period is refused with the period
    // message, not the type message.
    case tregClima: {
        const auto &r = static_cast<const TBClima &>(registro);
        if (e.TipoEstacaoClimatologica != 1 && e.TipoEstacaoTanqueEvapo != 1)
            m = MSG_TIPO_MEDICAO;
        else if (ParametroEvaporimetro(r.ParametroClima))
            ChecarPeriodoEstacao(QStringLiteral("Data"), m, r.Data, e.PeriodoTanqueEvapoInicio, e.PeriodoTanqueEvapoFim);
        else
            ChecarPeriodoEstacao(QStringLiteral("Data"), m, r.Data, e.PeriodoClimatologicaInicio,
                                 e.PeriodoClimatologicaFim);
        break;
    }
    case tregQualAgua: {
        const auto &r = static_cast<const TBQualAgua &>(registro);
        FlagEPeriodo(e.TipoEstacaoQualAgua, e.PeriodoQualAguaInicio, e.PeriodoQualAguaFim, r.Data, m);
        break;
    }
    case tregResumoDescarga: {
        const auto &r = static_cast<const TBResumoDescarga &>(registro);
        FlagEPeriodo(e.TipoEstacaoDescLiquida, e.PeriodoDescLiquidaInicio, e.PeriodoDescLiquidaFim, r.Data, m);
        break;
    }
    case tregMedDescMolinete: {
        const auto &r = static_cast<const TBMedDescMolinete &>(registro);
        FlagEPeriodo(e.TipoEstacaoDescLiquida, e.PeriodoDescLiquidaInicio, e.PeriodoDescLiquidaFim, r.Data, m);
        break;
    }
    case tregGranulometria: {
        const auto &r = static_cast<const TBGranulometria &>(registro);
        FlagEPeriodo(e.TipoEstacaoSedimentos, e.PeriodoSedimentosInicio, e.PeriodoSedimentosFim, r.Data, m);
        break;
    }
    case tregCurvaDescarga: {
        const auto &r = static_cast<const TBCurvaDescarga &>(registro);
        // Uses the record message because a rating curve has no measurement type. The break skips
        // the period checks, which would otherwise overwrite this message.
        if (e.TipoEstacaoDescLiquida != 1) {
            m = MSG_TIPO_REGISTRO;
            break;
        }
        // Both ends of the curve's validity must fall within the discharge period, each judged by
        // the first day of its month.
        ChecarPeriodoEstacao(QStringLiteral("Validade início"), m, r.PeriodoValidadeInicio, e.PeriodoDescLiquidaInicio,
                             e.PeriodoDescLiquidaFim);
        // The end is checked only if the start passed; otherwise its message would replace the one
        // about the start.
        if (m.isEmpty())
            ChecarPeriodoEstacao(QStringLiteral("Validade fim"), m, r.PeriodoValidadeFim, e.PeriodoDescLiquidaInicio,
                                 e.PeriodoDescLiquidaFim);
        break;
    }
    // Depends on the kind of station alone; no instrument or date is compared.
    case tregPerfilTransversal:
        if (e.TipoEstacao != 1)
            m = MSG_TIPO_MEDICAO;
        break;
    // Record types without a case keep the empty message, so for them it is enough that the
    // station exists.
    default:
        break;
    }
}

} // namespace

// Opens a group on the current thread. Groups may nest, and the inner ones only raise the count.
TAvisosAgrupados::TAvisosAgrupados()
{
    ++t_avisos.niveis;
}

// Only the outermost group shows anything: with two open, closing the inner one takes the count
// from 2 to 1 and the messages stay for the outer one.
TAvisosAgrupados::~TAvisosAgrupados()
{
    if (--t_avisos.niveis > 0)
        return;
    // The list is emptied before the first box appears, so a group opened while a box is up starts
    // clean and does not show these messages again.
    const auto porTitulo = std::exchange(t_avisos.porTitulo, {});
    // One box per title, with its messages on separate lines.
    for (const auto &[titulo, linhas] : porTitulo)
        MostrarAviso(linhas.join(QLatin1Char('\n')), titulo);
}

// Sets the thread's current group aside and starts an empty one, so only messages raised during
// this object's life reach its destination. The saved state goes back in the destructor, so these
// objects must be destroyed in the reverse order of their creation.
TAvisosSemCaixa::TAvisosSemCaixa(TDestino destino)
    : m_destino(std::move(destino)), m_niveisAntes(t_avisos.niveis), m_antes(std::exchange(t_avisos.porTitulo, {}))
{
    // Set to 1 whatever it was before. A TAvisosAgrupados opened inside goes to 2 and back to 1,
    // never reaching 0, so it shows no box and its messages stay gathered here.
    t_avisos.niveis = 1;
}

TAvisosSemCaixa::~TAvisosSemCaixa()
{
    // The outer state must be back before anything is delivered. Without a destination the
    // messages go through Relatar, which would otherwise add them to the list being closed.
    const auto porTitulo = std::exchange(t_avisos.porTitulo, std::move(m_antes));
    t_avisos.niveis = m_niveisAntes;
    for (const auto &[titulo, linhas] : porTitulo) {
        // With a destination, each title's messages arrive as one joined text. Without one, they
        // join the outer group if there was one, or appear in a box if the depth before was 0.
        if (m_destino)
            m_destino(linhas.join(QLatin1Char('\n')), titulo);
        else
            Relatar(nullptr, linhas.join(QLatin1Char('\n')), titulo);
    }
}

// Null removes the indicator. Searches already running keep the one they copied at their start, so
// the old function must stay callable until they end.
void InstalarIndicadorOcupado(TIndicadorOcupado indicador)
{
    g_indicador.store(indicador);
}

namespace {

// What a finder reports when no record meets its criteria.
void RelatarNaoEncontrado(TTipoRegistro tipo, const TCriterios &criterios, TAcompanhamento *relator)
{
    // Looking in the other areas costs a second search, made only here: a miss that is not
    // reported runs just one.
    Relatar(relator, MensagemRegistroNaoEncontrado(tipo) + OutraAreaDoRegistro(tipo, criterios),
            QStringLiteral("Consultar"));
}

} // namespace

// Common entry of the finders that return a whole record. A record type without a storage object
// is treated like a search without results: null, and a report if avisar is set.
std::unique_ptr<TBRegistro> BuscarRegistro(TTipoRegistro tipo, const TCriterios &criterios, bool avisar,
                                           TAcompanhamento *relator)
{
    // Declared first so that the indicator also covers the extra search made when a miss is
    // reported.
    TOcupado ocupado(relator);
    std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(tipo);
    std::unique_ptr<TBRegistro> achado;
    if (arm) {
        // With several matches, the first in the storage object's order is returned and the others
        // are freed with the list. Callers that need one exact record must give enough criteria.
        TListaRegistros registros = arm->Pesquisar(criterios);
        if (!registros.empty())
            achado = std::move(registros.front());
    }
    if (!achado && avisar)
        RelatarNaoEncontrado(tipo, criterios, relator);
    return achado;
}

// Same course as BuscarRegistro, but it asks the storage object for identifiers only and returns
// the first.
double BuscarIdentificador(TTipoRegistro tipo, const TCriterios &criterios, bool avisar, TAcompanhamento *relator)
{
    TOcupado ocupado(relator);
    // 0 stands for "not found", both for the report below and for the caller.
    double id = 0;
    if (std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(tipo)) {
        const TVetorPersistenteID ids = arm->PesquisarIdentificadores(criterios);
        if (!ids.isEmpty())
            id = ids.constFirst();
    }
    if (id == 0 && avisar)
        RelatarNaoEncontrado(tipo, criterios, relator);
    return id;
}

QString MensagemRegistroNaoEncontrado(TTipoRegistro tipo)
{
    return QStringLiteral("Registro de \"") + NomeTipoRegistro(tipo)
        + QStringLiteral("\" não encontrado no banco de dados.");
}

// Returns a sentence to append to a not-found message, or nothing when there is no useful advice.
// Its leading space separates it from the full stop that ends that message.
QString MensagemOutraArea(int encontrada, int procurada)
{
    // An area without a case gives an empty name, which suppresses the whole sentence below.
    const auto pasta = [](int area) -> QString {
        switch (area) {
        case AREA_PERMANENTE: return QStringLiteral("Permanentes");
        case AREA_NOVO: return QStringLiteral("Novos");
        case AREA_IMPORTADO: return QStringLiteral("Importados");
        case AREA_TEMPORARIO: return QStringLiteral("Temporários");
        default: return {};
        }
    };
    const QString de = pasta(encontrada), para = pasta(procurada);
    // A record found in the area that was searched needs no moving, and an unknown area could not
    // be named.
    if (encontrada == procurada || de.isEmpty() || para.isEmpty())
        return {};
    // A record found in AREA_IMPORTADO while AREA_PERMANENTE was searched gives "Registros
    // Importados" and "Enviar para Permanentes".
    return QStringLiteral(" Ele está em Registros %1: use \"Enviar para %2\".").arg(de, para);
}

// Repeats a failed search with the area left open, to tell a record that does not exist from one
// that is in another area.
QString OutraAreaDoRegistro(TTipoRegistro tipo, const TCriterios &criterios)
{
    int procurada = NULO_INT;
    bool comID = false;
    // Works on a copy, since the caller's criteria must keep their area.
    TCriterios qualquerArea = criterios;
    for (TBItemConsulta &i : qualquerArea) {
        if (i.DadoID == DADO_AREA) {
            // The wanted area is read before its value is cleared; after that only this number
            // remembers it.
            procurada = i.Igual.isEmpty() ? NULO_INT : i.Igual.toInt();
            i.Igual.clear();
        }
        // Marks the RegistroID item as shown and, in the same statement, notes that the list has
        // one.
        if (i.DadoID == DADO_REGISTRO_ID)
            comID = i.Mostrar = true;
    }
    // Without a wanted area there is nothing to compare the records found with.
    if (EhNulo(procurada))
        return {};
    // Gives the list the same beginning as the ones from Criterios, with RegistroID shown and in
    // first place.
    if (!comID)
        qualquerArea.prepend(CriterioItem(DADO_REGISTRO_ID, QString(), true));
    std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(tipo);
    if (!arm)
        return {};
    // The first record from a different area decides the hint, even if others exist in further
    // areas. If none differs, the result is empty and the not-found message stays as it was.
    for (const auto &r : arm->Pesquisar(qualquerArea))
        if (r->Importado != procurada)
            return MensagemOutraArea(r->Importado, procurada);
    return {};
}

// ---- Inventory finders ------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> BuscarBacia(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    // Here and in the finders below, a, t and r are the area, temporary and removed flags. All are
    // int, as is the code, so swapping two of them compiles without complaint and searches for
    // something else.
    return BuscarCodigo(tregBacia, DADO_CODIGO_BACIA, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarSubBacia(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregSubBacia, DADO_CODIGO_SUBBACIA, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarRio(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregRio, DADO_CODIGO_RIO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarEstado(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregEstado, DADO_CODIGO_ESTADO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarMunicipio(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregMunicipio, DADO_CODIGO_MUNICIPIO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarEntidade(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregEntidade, DADO_CODIGO_ENTIDADE, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarEstacao(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    // The station's own code is matched through DADO_ESTACAO_INVENTARIO, while measurements refer
    // to their station through DADO_ESTACAO_CODIGO. The two are not interchangeable.
    return BuscarCodigo(tregEstacao, DADO_ESTACAO_INVENTARIO, a, t, r, codigo, AlertaInventario(), rel);
}

// For callers that need only the station's identifier. It uses the same criteria as BuscarEstacao
// and returns 0 when there is no match.
double BuscarEstacaoID(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    TCriterios c = Criterios(a, t, r);
    c << CriterioItem(DADO_ESTACAO_INVENTARIO, TextoInteiro(codigo));
    return BuscarIdentificador(tregEstacao, c, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarPlanTrab(int a, int t, int r, int ano, int responsavel, int responsavelUnidade,
                                           int operadora, int operadoraUnidade, TAcompanhamento *rel)
{
    // A work plan has no single code: the year and the two pairs of entity and unit identify it
    // together, so BuscarCodigo does not fit.
    TCriterios c = Criterios(a, t, r);
    c << CriterioItem(DADO_PLANTRAB_ANO, TextoInteiro(ano)) << CriterioItem(DADO_PLANTRAB_RESPONSAVEL, TextoInteiro(responsavel))
      << CriterioItem(DADO_PLANTRAB_RESPONSAVEL_UNIDADE, TextoInteiro(responsavelUnidade)) << CriterioItem(DADO_PLANTRAB_OPERADORA, TextoInteiro(operadora))
      << CriterioItem(DADO_PLANTRAB_OPERADORA_UNIDADE, TextoInteiro(operadoraUnidade));
    return BuscarRegistro(tregPlanTrab, c, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarMetodoObtencao(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregMetodoObtencao, DADO_CODIGO_METODO_OBTENCAO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarModeloEquipamento(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregModeloEquipamento, DADO_CODIGO_MODELO_EQUIPAMENTO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarObservador(int a, int t, int r, qint64 cpf, TAcompanhamento *rel)
{
    TCriterios c = Criterios(a, t, r);
    // The CPF is 64-bit because its eleven digits can exceed 2147483647, the limit of int, so it
    // is converted here and not by TextoInteiro. A negative number counts as missing and gives an
    // empty value.
    c << CriterioItem(DADO_CPF_OBSERVADOR, cpf < 0 ? QString() : QString::number(cpf));
    return BuscarRegistro(tregObservador, c, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarTipoMonitoramento(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregTipoMonitoramento, DADO_CODIGO_TIPO_MONITORAMENTO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarTipoFormaTransmissao(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregTipoFormaTransmissao, DADO_CODIGO_TIPO_FORMA_TRANSMISSAO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarTipoMarca(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregTipoMarca, DADO_CODIGO_TIPO_MARCA, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarTipoEquipamento(int a, int t, int r, int codigo, TAcompanhamento *rel)
{
    return BuscarCodigo(tregTipoEquipamento, DADO_CODIGO_TIPO_EQUIPAMENTO, a, t, r, codigo, AlertaInventario(), rel);
}

std::unique_ptr<TBRegistro> BuscarFichaDescritiva(int a, int t, int r, int estacao, TAcompanhamento *rel)
{
    // The sheet is found by its station's code, not by a code of its own.
    return BuscarCodigo(tregFichaDescritiva, DADO_FICHA_ESTACAO, a, t, r, estacao, AlertaInventario(), rel);
}

// ---- Series and measurement finders -------------------------------------------------------------------

std::unique_ptr<TBCotas> BuscarCotas(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                     int mediaDiaria, TAcompanhamento *rel)
{
    // Same search as BuscarCotasAvisar, with the report of a miss always on.
    return BuscarCotasAvisar(a, t, r, estacao, nivel, data, hora, mediaDiaria, true, rel);
}

// For callers that expect misses and want to pass over them silently.
std::unique_ptr<TBCotas> BuscarCotasAvisar(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                           int mediaDiaria, bool avisar, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    // The daily mean flag is part of the key: a mean and a single reading of the same date are
    // different records.
    c << CriterioItem(DADO_COTAS_DATA, TextoData(data)) << CriterioItem(DADO_COTAS_HORA, TextoHora(hora)) << CriterioItem(DADO_COTAS_MEDIA_DIARIA, TextoInteiro(mediaDiaria));
    return Como<TBCotas>(BuscarRegistro(tregCotas, c, avisar, rel));
}

std::unique_ptr<TBVazoes> BuscarVazoes(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                       int mediaDiaria, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_VAZOES_DATA, TextoData(data)) << CriterioItem(DADO_VAZOES_HORA, TextoHora(hora)) << CriterioItem(DADO_VAZOES_MEDIA_DIARIA, TextoInteiro(mediaDiaria));
    return Como<TBVazoes>(BuscarRegistro(tregVazoes, c, true, rel));
}

std::unique_ptr<TBChuvas> BuscarChuvas(int a, int t, int r, int estacao, int nivel, double data,
                                       TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_CHUVAS_DATA, TextoData(data));
    return Como<TBChuvas>(BuscarRegistro(tregChuvas, c, true, rel));
}

std::unique_ptr<TBClima> BuscarClima(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                     int parametro, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    // The parameter is part of the key, so different parameters at the same station, date and hour
    // are told apart.
    c << CriterioItem(DADO_CLIMA_DATA, TextoData(data)) << CriterioItem(DADO_CLIMA_HORA, TextoHora(hora)) << CriterioItem(DADO_CLIMA_PARAMETRO, TextoInteiro(parametro));
    return Como<TBClima>(BuscarRegistro(tregClima, c, true, rel));
}

std::unique_ptr<TBQualAgua> BuscarQualAgua(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                           TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_QUALAGUA_DATA, TextoData(data)) << CriterioItem(DADO_QUALAGUA_HORA, TextoHora(hora));
    return Como<TBQualAgua>(BuscarRegistro(tregQualAgua, c, true, rel));
}

std::unique_ptr<TBResumoDescarga> BuscarResumoDescarga(int a, int t, int r, int estacao, int nivel, double data,
                                                       double hora, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_RESUMO_DATA, TextoData(data)) << CriterioItem(DADO_RESUMO_HORA, TextoHora(hora));
    return Como<TBResumoDescarga>(BuscarRegistro(tregResumoDescarga, c, true, rel));
}

std::unique_ptr<TBResumoDescarga> BuscarResumoDescargaData(int a, int t, int r, int estacao, double data,
                                                           TAcompanhamento *rel)
{
    // Leaves out the consistency level and the hour, so CriteriosMedicao is not used. Several
    // summaries may match one date, and the first one found is returned.
    TCriterios c = Criterios(a, t, r);
    c << CriterioItem(DADO_ESTACAO_CODIGO, TextoInteiro(estacao)) << CriterioItem(DADO_RESUMO_DATA, TextoData(data));
    return Como<TBResumoDescarga>(BuscarRegistro(tregResumoDescarga, c, true, rel));
}

std::unique_ptr<TBSedimentos> BuscarSedimentos(int a, int t, int r, int estacao, int nivel, double data, double hora,
                                               TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_SEDIMENTOS_DATA, TextoData(data)) << CriterioItem(DADO_SEDIMENTOS_HORA, TextoHora(hora));
    return Como<TBSedimentos>(BuscarRegistro(tregSedimentos, c, true, rel));
}

std::unique_ptr<TBCurvaDescarga> BuscarCurvaDescarga(int a, int t, int r, int estacao, int nivel, double inicio,
                                                     double fim, double cotaMaxima, double cotaMinima,
                                                     TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    // The curve is identified by its validity period and its level range together, with the levels
    // compared at one decimal.
    c << CriterioItem(DADO_CURVA_VALIDADE_INICIO, TextoData(inicio)) << CriterioItem(DADO_CURVA_VALIDADE_FIM, TextoData(fim)) << CriterioItem(DADO_CURVA_COTA_MAXIMA, TextoCota(cotaMaxima))
      << CriterioItem(DADO_CURVA_COTA_MINIMA, TextoCota(cotaMinima));
    return Como<TBCurvaDescarga>(BuscarRegistro(tregCurvaDescarga, c, true, rel));
}

std::unique_ptr<TBPerfilTransversal> BuscarPerfilTransversal(int a, int t, int r, int estacao, int nivel, double data,
                                                             double hora, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_PERFIL_DATA, TextoData(data)) << CriterioItem(DADO_PERFIL_HORA, TextoHora(hora));
    return Como<TBPerfilTransversal>(BuscarRegistro(tregPerfilTransversal, c, true, rel));
}

std::unique_ptr<TBChuvas2> BuscarChuvas2(int a, int t, int r, int estacao, int nivel, double data,
                                         TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_CHUVAS2_DATA, TextoData(data));
    // A miss is silent here, unlike in the other series finders; null is the only sign of it. rel
    // then serves only to keep the busy indicator off.
    return Como<TBChuvas2>(BuscarRegistro(tregChuvas2, c, false, rel));
}

std::unique_ptr<TBCotas24> BuscarCotas24(int a, int t, int r, int estacao, int nivel, double data,
                                         TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_COTAS24_DATA, TextoData(data));
    return Como<TBCotas24>(BuscarRegistro(tregCotas24, c, true, rel));
}

std::unique_ptr<TBVazoes24> BuscarVazoes24(int a, int t, int r, int estacao, int nivel, double data,
                                           TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_VAZOES24_DATA, TextoData(data));
    return Como<TBVazoes24>(BuscarRegistro(tregVazoes24, c, true, rel));
}

std::unique_ptr<TBChuvas24> BuscarChuvas24(int a, int t, int r, int estacao, int nivel, double data,
                                           TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_CHUVAS24_DATA, TextoData(data));
    return Como<TBChuvas24>(BuscarRegistro(tregChuvas24, c, true, rel));
}

std::unique_ptr<TBGranulometria> BuscarGranulometria(int a, int t, int r, int estacao, int nivel, double data,
                                                     TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_GRANULOMETRIA_DATA, TextoData(data));
    return Como<TBGranulometria>(BuscarRegistro(tregGranulometria, c, true, rel));
}

std::unique_ptr<TBMedDescADCP> BuscarMedDescADCP(int a, int t, int r, int estacao, int nivel, double data,
                                                 TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    c << CriterioItem(DADO_ADCP_DATA, TextoData(data));
    return Como<TBMedDescADCP>(BuscarRegistro(tregMedDescADCP, c, true, rel));
}

std::unique_ptr<TBMedDescMolinete> BuscarMedDescMolinete(int a, int t, int r, int estacao, int nivel, double data,
                                                         double horaInicial, TAcompanhamento *rel)
{
    TCriterios c = CriteriosMedicao(a, t, r, estacao, nivel);
    // The key takes the starting hour of the measurement, under its own identifier.
    c << CriterioItem(DADO_MOLINETE_DATA, TextoData(data)) << CriterioItem(DADO_MOLINETE_HORA_INICIAL, TextoHora(horaInicial));
    return Como<TBMedDescMolinete>(BuscarRegistro(tregMedDescMolinete, c, true, rel));
}

// ---- Two-reading stage -----------------------------------------------------------------------------

std::unique_ptr<TBCotasDuplas> BuscarCotasDuplas(int a, int t, int r, int estacao, int nivel, double data,
                                                 double hora1, double hora2, TAcompanhamento *rel)
{
    // The 0 asks for single readings, not daily means.
    std::unique_ptr<TBCotas> primeira = BuscarCotas(a, t, r, estacao, nivel, data, hora1, 0, rel);
    // Stops before the second search, so a missing first reading gives one report, not two. Both
    // readings are required; there is no half-filled result.
    if (!primeira)
        return nullptr;
    std::unique_ptr<TBCotas> segunda = BuscarCotas(a, t, r, estacao, nivel, data, hora2, 0, rel);
    if (!segunda)
        return nullptr;
    auto duplas = std::make_unique<TBCotasDuplas>();
    // The readings are copied into the new record, so it does not depend on the two found objects,
    // which are freed on return.
    duplas->Cotas1 = *primeira;
    duplas->Cotas2 = *segunda;
    // The common fields come from the first reading. Area, temporary and removed flags, station
    // and level were criteria of both searches; ImportadoRepetido was not, so there the first
    // reading's value stands for the pair.
    duplas->Importado = primeira->Importado;
    duplas->Temporario = primeira->Temporario;
    duplas->Removido = primeira->Removido;
    duplas->ImportadoRepetido = primeira->ImportadoRepetido;
    duplas->EstacaoCodigo = primeira->EstacaoCodigo;
    duplas->NivelConsistencia = primeira->NivelConsistencia;
    return duplas;
}

std::unique_ptr<TBCotasDuplas> ConverterCotasDuplas(const TBCotas &c, TAcompanhamento *rel)
{
    // The hours are fixed at 07:00 and 17:00, and the hour of c is ignored: from a reading at
    // 12:00 the result is still the 07:00 and 17:00 pair, or null if either is missing.
    return BuscarCotasDuplas(c.Importado, c.Temporario, c.Removido, c.EstacaoCodigo, c.NivelConsistencia, c.Data,
                             CodificarHora(7, 0, 0), CodificarHora(17, 0, 0), rel);
}

// ---- Checks ---------------------------------------------------------------------------------------

bool ChecarFaixaData(int dadoID, double data, TAcompanhamento *relator)
{
    // A missing date is not out of range; requiring one is left to other checks.
    if (EhNulo(data))
        return true;
    const TUConfig &cfg = Config();
    // A limit counts only when it is switched on and has a value. The comparison is strict, so a
    // date equal to DataMin passes, and so does one equal to DataMax below.
    const bool antes = cfg.ChecaDataMin && !EhNulo(cfg.DataMin) && data < cfg.DataMin;
    const bool depois = cfg.ChecaDataMax && !EhNulo(cfg.DataMax) && data > cfg.DataMax;
    if (!antes && !depois)
        return true;
    Relatar(relator,
            QStringLiteral("Data \"") + MetaDados().FormatarDado(dadoID, data) + QStringLiteral("\" fora da faixa válida."),
            QStringLiteral("Checagem de Data"));
    return false;
}

// Looks only among permanent stations that are neither temporary nor removed. It reports nothing
// itself: null means not found, and the caller words the message.
std::unique_ptr<TBEstacao> CarregarEstacaoCodigo(int codigo)
{
    TDBanco &banco = *Banco();
    std::unique_ptr<TDRegistro> arm = banco.CriarArmazenador(tregEstacao);
    if (!arm)
        return LerEstacaoDaTabela(banco, codigo);
    TCriterios c = Criterios(AREA_PERMANENTE, 0, REMOVIDO_NAO);
    c << CriterioItem(DADO_ESTACAO_INVENTARIO, TextoInteiro(codigo));
    // Calls the storage object directly instead of BuscarRegistro, which would switch the busy
    // indicator on.
    TListaRegistros r = arm->Pesquisar(c);
    if (r.empty())
        return nullptr;
    return Como<TBEstacao>(std::move(r.front()));
}

// The returned value and the message answer different questions: the message says whether there is
// an incompatibility, the value whether the record may be saved. With NaoSalvaIncompativeis off,
// it returns true with the message filled in.
bool ChecarCompatibilidade(const TBRegistro &registro, QString &mensagem)
{
    // The checks below only write on refusal, so text left from an earlier call would be taken for
    // a new refusal.
    mensagem.clear();
    const auto *medicao = dynamic_cast<const TBMedicao *>(&registro);
    // A record that is not a TBMedicao has no station code to read, so the null integer is used.
    const int codigo = medicao ? medicao->EstacaoCodigo : NULO_INT;
    std::unique_ptr<TBEstacao> estacao = CarregarEstacaoCodigo(codigo);
    if (!estacao) {
        // The same criteria as in CarregarEstacaoCodigo, built again so that the hint can say
        // whether the station is waiting in another area.
        TCriterios c = Criterios(AREA_PERMANENTE, 0, REMOVIDO_NAO);
        c << CriterioItem(DADO_ESTACAO_INVENTARIO, TextoInteiro(codigo));
        mensagem = QStringLiteral("Estação \"") + MetaDados().FormatarDado(DADO_ESTACAO_INVENTARIO, codigo)
            + QStringLiteral("\" não existente.") + OutraAreaDoRegistro(tregEstacao, c);
    }
    else
        ChecarTipo(registro, *estacao, mensagem);
    // An empty message always passes; a filled one blocks only when the configuration forbids
    // saving incompatible records.
    return mensagem.isEmpty() || !Config().NaoSalvaIncompativeis;
}

// Reports an incompatibility only when it blocks the save. A caller that wants the message of an
// accepted record must use ChecarCompatibilidade.
bool ChecarEstacao(const TBRegistro &registro, TAcompanhamento *relator)
{
    QString mensagem;
    if (ChecarCompatibilidade(registro, mensagem))
        return true;
    // The hint describes steps in the station editor, so it is left out of a run's memo. Period
    // refusals already name the station's period, and a missing station has its own message, so
    // only the two type messages get it.
    if (!relator && (mensagem == MSG_TIPO_MEDICAO || mensagem == MSG_TIPO_REGISTRO)) {
        const QString dica = DicaCompatibilidade(registro);
        if (!dica.isEmpty())
            mensagem += QLatin1Char('\n') + dica;
    }
    Relatar(relator, mensagem, QStringLiteral("Checagem de Estação"));
    return false;
}

// Names the instrument whose absence made ChecarTipo refuse. The two must stay in step: a record
// type added there also needs a case here, or its refusal comes without a hint.
QString DicaCompatibilidade(const TBRegistro &registro)
{
    // The stage and rainfall instruments by measurement type (5 counts as 1).
    const auto instrumento = [](int tipo, bool chuva) -> QString {
        switch (tipo) {
        case 1:
        case 5: return chuva ? QStringLiteral("Pluviômetro") : QStringLiteral("Escala");
        case 2: return chuva ? QStringLiteral("Registrador de chuva") : QStringLiteral("Registrador de nível");
        case 3: return QStringLiteral("Telemétrica");
        default: return {};
        }
    };
    QString nome;
    switch (registro.TipoRegistro()) {
    case tregCotas: nome = instrumento(static_cast<const TBCotas &>(registro).TipoMedicaoCotas, false); break;
    // Goes by the first reading, as the check does.
    case tregCotasDuplas:
        nome = instrumento(static_cast<const TBCotasDuplas &>(registro).Cotas1.TipoMedicaoCotas, false);
        break;
    case tregChuvas: nome = instrumento(static_cast<const TBChuvas &>(registro).TipoMedicaoChuvas, true); break;
    // Flow is also accepted with a staff gauge or a level recorder, but the hint names only the
    // discharge period, the one ChecarTipo prefers.
    case tregVazoes:
    case tregResumoDescarga:
    case tregMedDescMolinete:
    case tregCurvaDescarga: nome = QStringLiteral("Descarga líquida"); break;
    case tregClima:
        nome = ParametroEvaporimetro(static_cast<const TBClima &>(registro).ParametroClima)
                   ? QStringLiteral("Evaporimétrica")
                   : QStringLiteral("Climatológica");
        break;
    case tregQualAgua: nome = QStringLiteral("Qualidade da água"); break;
    case tregGranulometria: nome = QStringLiteral("Sedimentos"); break;
    // Returns directly because the remedy is the kind of station, not a period to open.
    case tregPerfilTransversal: return QStringLiteral("A estação precisa ser do tipo \"Fluviométrica\".");
    default: return {};
    }
    // An unknown measurement type has no instrument to suggest, and ChecarEstacao then shows the
    // message alone.
    if (nome.isEmpty())
        return {};
    // The single arg call fills both places marked %1, so the period and the check box carry the
    // same name.
    return QStringLiteral("A estação precisa de um período de \"%1\" em operação: no editor da estação, digite o "
                          "início desse período (sem fim); a caixa \"%1\" se marca sozinha.")
        .arg(nome);
}
