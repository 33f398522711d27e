/*
 * Turns the text typed in the batch dialogs' fields into checked values, and values back into
 * text. Readers of required fields raise EUDadoInvalido with a message for the user; where blank
 * is allowed, a null value or the text itself comes back instead. The period functions share Limpo
 * and Mes, so a field holding only its mask counts as empty in each of them. No state is kept
 * between calls.
 */
#include "shell/logic/FerramentaLote.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/SerieInfo.h"

#include <algorithm>
#include <exception>

namespace {

QString Limpo(const QString &texto) { return LimparMascaraData(texto).trimmed(); }

// The day number of a month text, or NULO_DATA when it is no date.
double Mes(const QString &texto)
{
    try {
        return ConverterData(texto);
    } catch (const std::exception &) {
        // A failed conversion becomes a null date, so ValidarPeriodo can choose its own message
        // and AlargarPeriodo can treat the field as unset.
        return NULO_DATA;
    }
}

}  // namespace

void TFerramentaLote::ValidarPeriodo(const QString &inicio, const QString &fim, TRegraPeriodo regra,
                                     double &dataInicio, double &dataFim)
{
    const QString i = Limpo(inicio), f = Limpo(fim);
    const double di = i.isEmpty() ? NULO_DATA : Mes(i);
    const double df = f.isEmpty() ? NULO_DATA : Mes(f);
    // A null date alone is ambiguous, as an empty field gives one too, so the text is tested with
    // it. Both format checks come before the empty checks: with an empty start and an unreadable
    // end, the user hears about the end first.
    if (!i.isEmpty() && EhNulo(di))
        throw EUDadoInvalido(QStringLiteral("O dado \"Início\" deve ser uma data válida."));
    if (!f.isEmpty() && EhNulo(df))
        throw EUDadoInvalido(QStringLiteral("O dado \"Fim\" deve ser uma data válida."));
    if (i.isEmpty())
        throw EUDadoInvalido(QStringLiteral("O dado \"Início\" não pode estar vazio."));
    if (f.isEmpty())
        throw EUDadoInvalido(QStringLiteral("O dado \"Fim\" não pode estar vazio."));
    const bool recusa = regra == TRegraPeriodo::FimDepoisDoInicio ? df <= di : df < di;
    if (recusa)
        throw EUDadoInvalido(regra == TRegraPeriodo::MesmoMesMenorOuIgual
                                 ? QStringLiteral("O dado \"Início\" deve ser menor ou igual a \"Fim\".")
                                 : QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\"."));
    // Written only after every check has passed, so a refused period leaves the caller's two
    // values untouched.
    dataInicio = di;
    dataFim = df;
}

bool TFerramentaLote::CalcularHabilitado(bool gradesPreenchidas, const QString &inicio, const QString &fim)
{
    return gradesPreenchidas && !Limpo(inicio).isEmpty() && !Limpo(fim).isEmpty();
}

int TFerramentaLote::TopoNaTela(int topo, int altura, int areaTopo, int areaBase)
{
    if (topo + altura > areaBase)
        topo = areaBase - altura;
    // Applied last, so the top edge wins when the dialog is taller than the area. With an area of
    // 0 to 800, top 500 and height 400 give 400; height 900 gives -100, raised here to 0.
    return std::max(topo, areaTopo);
}

// The result has one value per text, in the same order; the first bad text raises and nothing is
// returned.
QVector<double> TFerramentaLote::LerCoeficientes(const QStringList &textos, const QStringList &descricoes)
{
    QVector<double> coeficientes;
    coeficientes.reserve(textos.size());
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString texto = textos[i].trimmed();
        // value(i) gives an empty name when descricoes is shorter than textos, where indexing
        // would go out of bounds.
        const QString serie = QStringLiteral("O coeficiente da série \"") + descricoes.value(i) + QStringLiteral("\"");
        if (texto.isEmpty())
            throw EUDadoInvalido(serie + QStringLiteral(" não pode estar vazio."));
        const double c = TentarConverterReal(texto);
        if (EhNulo(c))
            throw EUDadoInvalido(serie + QStringLiteral(" deve ser um valor numérico válido.") + DicaFormatoReal(texto));
        coeficientes.append(c);
    }
    return coeficientes;
}

QString TFerramentaLote::TextoEstacao(int codigo, const QString &nome)
{
    if (EhNulo(codigo))
        return {};
    return FormatarReal(QStringLiteral("00000000"), double(codigo)) + QStringLiteral(" (") + nome + QStringLiteral(")");
}

void TFerramentaLote::AlargarPeriodo(const QList<TBSerieInfo> &series, bool substituir, QString &inicio, QString &fim)
{
    double primeiro = NULO_DATA, ultimo = NULO_DATA;
    // Start and end are searched apart, so a series with only one of its dates still counts for
    // that one.
    for (const TBSerieInfo &s : series) {
        if (!EhNulo(s.Inicio) && (EhNulo(primeiro) || s.Inicio < primeiro))
            primeiro = s.Inicio;
        if (!EhNulo(s.Fim) && (EhNulo(ultimo) || s.Fim > ultimo))
            ultimo = s.Fim;
    }
    const QString i = Limpo(inicio), f = Limpo(fim);
    const double atualInicio = i.isEmpty() ? NULO_DATA : Mes(i);
    const double atualFim = f.isEmpty() ? NULO_DATA : Mes(f);
    // The fields hold months, so a series date is taken back to day 1 before it is compared: an
    // end on 15/03/2020 does not count as later than a field with 03/2020.
    auto primeiroDoMes = [](double data) {
        int d, m, a;
        DecodificarData(data, d, m, a);
        return CodificarData(1, m, a);
    };
    // Without substituir the field only moves back: 05/2001 becomes 03/2001 for a series starting
    // on 20/03/2001, and stays for one starting in July. An empty or unreadable field is filled.
    // When no series has a start, the field stays even with substituir.
    if (!EhNulo(primeiro) &&
        (substituir || EhNulo(atualInicio) || primeiroDoMes(primeiro) < atualInicio))
        inicio = FormatarData(QStringLiteral("mm/yyyy"), primeiro);
    if (!EhNulo(ultimo) && (substituir || EhNulo(atualFim) || primeiroDoMes(ultimo) > atualFim))
        fim = FormatarData(QStringLiteral("mm/yyyy"), ultimo);
}

double TFerramentaLote::LerCorrecao(const QString &texto)
{
    const double c = TentarConverterReal(texto.trimmed());
    if (EhNulo(c))
        throw EUDadoInvalido(QStringLiteral("O dado \"Correção\" deve ser um valor numérico válido.")
                             + DicaFormatoReal(texto.trimmed()));
    return c;
}

// Blank gives NULO_INT and skips the checks; other text must pass the metadata check of dadoID and
// then convert to an integer.
int TFerramentaLote::LerFiltro(int dadoID, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return NULO_INT;
    MetaDados().ChecarDado(dadoID, t);
    const int v = TentarConverterInteiro(t);
    if (EhNulo(v)) {
        QString mensagem;
        // Called only for the message it writes, with a text that is no number; its return value
        // is not used.
        MetaDados().ValidarDado(dadoID, QStringLiteral("x"), mensagem);
        throw EBDadoInvalido(mensagem);
    }
    return v;
}

// The zeros go on the right: "0204" becomes "02040000". Blank text, or text of eight or more
// characters, comes back as typed, outer spaces included.
QString TFerramentaLote::CompletarEstacao(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() >= 8)
        return texto;
    return t.leftJustified(8, QLatin1Char('0'));
}
