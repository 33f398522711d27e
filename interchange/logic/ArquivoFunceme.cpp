/*
 * Reads the text of daily rainfall files in which a line is one month of a station, its fields
 * separated by ";". ConferirArquivoFunceme tests whether a file is of this kind by passing its
 * second line to LerLinhaFunceme, which sorts a line into heading, ignored or data and fills the
 * month. EstacaoArquivoFunceme takes the station's identity from that same second line, with the
 * coordinates still as text. The coordinate functions then turn such text into decimal degrees,
 * and degrees into text rounded to two decimals.
 */
#include "interchange/logic/ArquivoFunceme.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/TextoUtf8.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

const QString PADRAO_COORDENADA = QStringLiteral("##.##");

// Empty text passes, so that ValorCoordenadaGMS gives 0 for it instead of raising.
bool SoDigitosOuVazio(QStringView t) { return t.isEmpty() || SoDigitos(t); }

// A value of fields 7 to 38: empty, "888.0" and "999.0" have none.
double ValorFunceme(QStringView campo, const QString &nome)
{
    const QStringView t = campo.trimmed();
    if (t.isEmpty() || t == QLatin1String("888.0") || t == QLatin1String("999.0"))
        return NULO_REAL;
    return LerRealCampo(t, nome);
}

// The names of the fields of a line, as a message names them: made once.
struct TNomesFunceme {
    QString Ano = S("ano"), Mes = S("mês"), Total = S("total");
    std::array<QString, 31> Dias;
    TNomesFunceme()
    {
        for (int d = 1; d <= 31; ++d)
            Dias[size_t(d - 1)] = S("dia %1").arg(d);
    }
};

const TNomesFunceme &NomesFunceme()
{
    // Built on the first call; the language guarantees a single construction even when threads
    // arrive together.
    static const TNomesFunceme nomes;
    return nomes;
}

} // namespace

// `motivo` is set only for Ignorada. `mes` is filled field by field, so a line refused halfway
// leaves it partly overwritten: use it only when the result is Dados.
TLinhaFunceme LerLinhaFunceme(const QString &linha, TMesFunceme &mes, QString &motivo)
{
    if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1String("Municipios")))
        return TLinhaFunceme::Cabecalho;
    // The pieces are views into `linha`, and empty ones are kept, so a trailing ";" counts as one
    // more field.
    const QList<QStringView> campos = QStringView(linha).split(QLatin1Char(';'));
    if (campos.size() > CAMPOS_LINHA_FUNCEME) {
        motivo = S("mais de %1 campos").arg(CAMPOS_LINHA_FUNCEME);
        return TLinhaFunceme::Ignorada;
    }
    // A line cut short (a copy broken in the middle of the file) has lost
    // days: none of it is taken.
    if (campos.size() < CAMPOS_LINHA_FUNCEME) {
        motivo = campos.size() == 1 ? S("a linha tem 1 campo, e são precisos %1").arg(CAMPOS_LINHA_FUNCEME)
                                    : S("a linha tem %1 campos, e são precisos %2")
                                          .arg(campos.size())
                                          .arg(CAMPOS_LINHA_FUNCEME);
        return TLinhaFunceme::Ignorada;
    }
    if (campos[4].trimmed().isEmpty() || campos[5].trimmed().isEmpty()) {
        motivo = S("sem ano ou mês");
        return TLinhaFunceme::Ignorada;
    }
    const TNomesFunceme &nomes = NomesFunceme();
    try {
        mes.Ano = LerInteiroCampo(campos[4], nomes.Ano);
        mes.Mes = LerInteiroCampo(campos[5], nomes.Mes);
        if (mes.Ano < 1 || mes.Ano > 9999)
            throw ECampoInvalido(S("ano \"%1\" inválido").arg(campos[4].trimmed()));
        if (mes.Mes < 1 || mes.Mes > 12)
            throw ECampoInvalido(S("mês \"%1\" inválido").arg(campos[5].trimmed()));
        mes.Total = ValorFunceme(campos[6], nomes.Total);
        // Day 1 is campos[7] and day 31 is campos[37], which the size checks above make reachable.
        // All 31 are read whatever the month's length, so an unreadable day 31 refuses even a
        // 30-day month.
        for (int d = 1; d <= 31; ++d)
            mes.Dias[size_t(d - 1)] = ValorFunceme(campos[6 + d], nomes.Dias[size_t(d - 1)]);
    } catch (const ECampoInvalido &e) {
        motivo = e.Mensagem();
        return TLinhaFunceme::Ignorada;
    }
    return TLinhaFunceme::Dados;
}

void ConferirArquivoFunceme(const TLinhasTexto &linhas, const QString &nome)
{
    bool vazio = true;
    for (qsizetype i = 0; vazio && i < linhas.Tamanho(); ++i)
        vazio = linhas.Linha(i).trimmed().isEmpty();
    if (vazio)
        throw TExcecao(S("o arquivo %1 está vazio").arg(nome));
    TMesFunceme mes;
    QString motivo;
    // The heading alone: a station file without a month yet.
    if (linhas.Tamanho() == 1 && linhas.Linha(0).startsWith(QLatin1String("Municipios")))
        return;
    // A single line that is not the heading counts as Cabecalho here, which leads to the exception
    // below without reading a second line.
    const TLinhaFunceme tipo =
        linhas.Tamanho() < 2 ? TLinhaFunceme::Cabecalho : LerLinhaFunceme(linhas.Linha(1), mes, motivo);
    if (tipo != TLinhaFunceme::Dados)
        throw TExcecao(S("o arquivo %1 não é um arquivo de chuvas diárias da FUNCEME (a linha 2 %2)")
                           .arg(nome, tipo == TLinhaFunceme::Ignorada ? S("não é o mês de um posto: ") + motivo
                                                                      : S("não tem o mês de um posto")));
}

TEstacaoArquivoFunceme EstacaoArquivoFunceme(const TLinhasTexto &linhas)
{
    TEstacaoArquivoFunceme e;
    if (linhas.Tamanho() < 2)
        return e;
    // The text before each of the first four ";" (empty where there is none).
    const QStringList campos = linhas.Linha(1).split(QLatin1Char(';'));
    // The last piece has no ";" after it and is left out: "A;B" gives "A" for field 0 and empty
    // for field 1.
    const auto campo = [&](qsizetype i) { return i + 1 < campos.size() ? campos[i] : QString(); };
    e.Municipio = campo(0);
    e.Nome = campo(1);
    e.Latitude = campo(2);
    e.Longitude = campo(3);
    return e;
}

// Pads the text to full width, then cuts it. Latitude "345" becomes "034500", 3 degrees 45
// minutes, giving -3.75; longitude "3830" becomes "0383000", giving -38.5. A length not listed
// gives 0, as empty text does.
double ValorCoordenadaGMS(const QString &texto, int tipo)
{
    if (!SoDigitosOuVazio(texto))
        throw ECampoInvalido(S("coordenada \"%1\" inválida").arg(texto));
    QString t;
    const qsizetype n = texto.size();
    if (tipo == TIPO_COORDENADA_LATITUDE) {
        if (n == 3)
            t = QLatin1Char('0') + texto + QStringLiteral("00");
        else if (n == 5)
            t = QLatin1Char('0') + texto;
        else if (n == 6)
            t = texto;
    } else {
        if (n == 4)
            t = QLatin1Char('0') + texto + QStringLiteral("00");
        else if (n == 5 || n == 6)
            t = QLatin1Char('0') + texto;
        else if (n == 7)
            t = texto;
    }
    if (t.isEmpty())
        return 0;
    // Degrees, minutes and seconds; a six-character longitude has its sixth
    // character alone as seconds.
    const int largura = tipo == TIPO_COORDENADA_LATITUDE ? 2 : 3;
    const double graus = t.mid(0, largura).toInt();
    const double minutos = t.mid(largura, 2).toInt();
    const double segundos = t.mid(largura + 2, 2).toInt();
    // The text carries no sign; the result is negated as south or west.
    return -(graus + minutos / 60 + segundos / 3600);
}

void ConverterCoordenadaGMS(QString &texto, int tipo)
{
    // A few seconds of arc round to zero, which shows as "0" as a zero does.
    texto = TextoCoordenada(ValorCoordenadaGMS(texto, tipo));
}

double LerCoordenadaFunceme(const QString &texto, int tipo)
{
    // A point marks decimal degrees, which keep their own sign; without one the text is packed
    // degrees, minutes and seconds.
    if (texto.contains(QLatin1Char('.')))
        return LerRealCampo(texto, S("coordenada"));
    return ValorCoordenadaGMS(texto, tipo);
}

double ArredondarCoordenada(double graus)
{
    if (EhNulo(graus) || !std::isfinite(graus))
        return graus;
    // Rounded by the display pattern itself, so that equal texts are equal
    // numbers and the other way round.
    QString t = FormatarNumero(QStringLiteral("0.00"), graus);
    // The formatted text has the local decimal separator, but the C locale reads only a point:
    // "-3,75" must become "-3.75".
    t.replace(SeparadoresLocais().decimal, QStringLiteral("."));
    return QLocale::c().toDouble(t);
}

QString TextoCoordenada(double graus)
{
    if (EhNulo(graus))
        return QString();
    const double r = ArredondarCoordenada(graus);
    // The comparison also holds for negative zero, so no sign is shown.
    return r == 0 ? QStringLiteral("0") : FormatarNumero(PADRAO_COORDENADA, r);
}
