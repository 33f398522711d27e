// Climate records of the agency text files (types 15 to 27): fields separated
// by ";" with a decimal comma, one month of daily values of one climate
// parameter per row of Clima. Types 15-22 and 24-27 give the month on the
// first line of a record of seven lines; type 23 gives one day per line, and
// the consecutive lines of one station and month make one row.
//
// Fields keep their place: an empty field between two ";" is a day without a
// value, never a reason to move the later days.
#include "interchange/logic/ImportarArquivoTexto.h"

#include "core/Conversoes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "core/Datas.h"
#include "core/Formatos.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DMedicaoMapeada.h"
#include "core/Acompanhamento.h"
#include "interchange/logic/TextoAgencia.h"

#include <QVarLengthArray>

#include <limits>

namespace {

// Fields 0 to 33 of a month line: days 1 to 31 in fields 3 to 33.
constexpr int CAMPOS_LINHA_MES = 34;
constexpr int PRIMEIRO_CAMPO_DIA = 3;
// A daily line: the day in field 2 and its value in field 4.
constexpr int CAMPOS_LINHA_DIA = 5;
constexpr int CAMPO_DIA = 2;
constexpr int CAMPO_VALOR_DIA = 4;

// Year and month of field 1 ("yyyyMM"): false, with the reason in motivo,
// when they do not read (a bad field is common in a climate file, and the
// line is then told with no exception raised).
bool TentarAnoMes(QStringView campo, int &ano, int &mes, QString &motivo)
{
    const QStringView campoAno = campo.mid(0, 4);
    const QStringView campoMes = campo.mid(4, 2);
    if (!TentarInteiroCampo(campoAno, ano)) {
        motivo = MotivoCampoInvalido(QStringLiteral("ano"), campoAno);
        return false;
    }
    if (!TentarInteiroCampo(campoMes, mes)) {
        motivo = MotivoCampoInvalido(QStringLiteral("mês"), campoMes);
        return false;
    }
    if (ano < 1 || mes < 1 || mes > 12 || campo.size() > 6) {
        motivo = QStringLiteral("ano e mês \"%1\" inválidos").arg(campo);
        return false;
    }
    return true;
}

// "777,7000", "888,8000", "999,9000" and an empty field: no value. Otherwise a
// number with the decimal comma; false, with the reason in motivo, for
// anything else.
bool TentarValorClima(QStringView campo, int dia, double &valor, QString &motivo)
{
    const QStringView t = campo.trimmed();
    if (t.isEmpty() || t == QLatin1String("777,7000") || t == QLatin1String("888,8000")
        || t == QLatin1String("999,9000")) {
        valor = NULO_REAL;
        return true;
    }
    // The decimal comma as a point (a copy, on the stack for a field of
    // the usual size, only when the field has one).
    QVarLengthArray<char16_t, 32> comPonto;
    QStringView numero = t;
    if (t.contains(QLatin1Char(','))) {
        comPonto.resize(t.size());
        for (qsizetype k = 0; k < t.size(); ++k)
            comPonto[k] = t[k] == QLatin1Char(',') ? u'.' : t[k].unicode();
        numero = QStringView(comPonto.data(), comPonto.size());
    }
    if (TentarRealCampo(numero, valor))
        return true;
    motivo = QStringLiteral("valor do dia %1 \"%2\" inválido").arg(DoisDigitos(dia), t);
    return false;
}

// The fields of a climate line as SepararCamposClima(linha, limite) gives
// them, as views: of the line itself while no quote comes before the last
// field taken (the common case, nothing copied), else of the split kept in
// `copia`.
class TCamposLinhaClima {
public:
    TCamposLinhaClima(QStringView linha, qsizetype limite)
    {
        qsizetype inicio = 0;
        const char16_t *u = linha.utf16();
        for (qsizetype i = 0; i < linha.size() && m_campos.size() < limite; ++i) {
            const char16_t c = u[i];
            if (c == u'"' || c == u'\'') {
                m_campos.clear();
                m_copia = TImportarArquivoTexto::SepararCamposClima(linha.toString(), limite);
                for (const QString &campo : std::as_const(m_copia))
                    m_campos.append(campo);
                return;
            }
            if (c == u';') {
                m_campos.append(linha.sliced(inicio, i - inicio).trimmed());
                inicio = i + 1;
            }
        }
        if (m_campos.size() < limite)
            m_campos.append(linha.sliced(inicio).trimmed());
    }
    TCamposLinhaClima(const TCamposLinhaClima &) = delete;
    TCamposLinhaClima &operator=(const TCamposLinhaClima &) = delete;
    qsizetype size() const { return m_campos.size(); }
    QStringView at(qsizetype i) const { return m_campos.at(i); }

private:
    QVarLengthArray<QStringView, 40> m_campos;
    QStringList m_copia;
};


// The month's figures, only when every day of the month has a value.
struct TResumoClima {
    double Maxima = NULO_REAL;
    double Minima = NULO_REAL;
    double Media = NULO_REAL;
    double Total = NULO_REAL;
    int DiaMaxima = NULO_INT;
    int NumDiasDeChuva = NULO_INT;
};

TResumoClima ResumoClima(const double (&valores)[DIAS_MES], int mes, int ano)
{
    const int n = TImportarArquivoTexto::NumeroDiasMes(mes, ano);
    TResumoClima r;
    double maxima = 0, minima = 0, soma = 0;
    int diaMaxima = 0, acimaDeZero = 0;
    for (int d = 1; d <= n; ++d) {
        const double v = valores[d - 1];
        if (EhNulo(v))
            return r;
        if (d == 1 || v > maxima) {
            maxima = v;
            diaMaxima = d;
        }
        if (d == 1 || v < minima)
            minima = v;
        soma += v;
        if (v > 0)
            ++acimaDeZero;
    }
    r.Maxima = maxima;
    r.DiaMaxima = diaMaxima;
    r.Minima = minima;
    r.Total = QuinzeDigitos(soma);
    r.Media = QuinzeDigitos(soma / n);
    r.NumDiasDeChuva = acimaDeZero;
    return r;
}

// The month's row of a climate record: its days and summary, imported raw,
// no status yet (the import's recomputations give them).
TBClima NovoClima(int numeroRegistro, int codigo, int parametro, int mes, int ano, const double (&valores)[DIAS_MES])
{
    const TResumoClima resumo = ResumoClima(valores, mes, ano);
    TBClima r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = numeroRegistro;
    r.Data = CodificarData(1, mes, ano);
    r.ParametroClima = parametro;
    r.Maxima = resumo.Maxima;
    r.Minima = resumo.Minima;
    r.Media = resumo.Media;
    r.Total = resumo.Total;
    r.DiaMaxima = resumo.DiaMaxima;
    r.NumDiasDeChuva = resumo.NumDiasDeChuva;
    r.MaximaStatus = r.MinimaStatus = r.MediaStatus = r.TotalStatus = r.NumDiasDeChuvaStatus = NULO_INT;
    for (int d = 1; d <= DIAS_MES; ++d) {
        r.SetClima(d, valores[d - 1]);
        r.SetClimaStatus(d, NULO_INT);
    }
    return r;
}

// Field 1 of a daily line, trimmed; empty when the line has no field 1. The
// fields after it are not split.
QStringView ChaveMes(const TCamposLinhaClima &campos)
{
    return campos.size() > 1 ? campos.at(1) : QStringView();
}

} // namespace

QStringList TImportarArquivoTexto::SepararCamposClima(const QString &linha, qsizetype limite)
{
    // A field is taken whole from the line when no quote is in it; the runs
    // of a quoted one are put together without their quotes. A field ends
    // only at a ";" after it, so the first fields are the same however far
    // the split goes.
    QStringList campos;
    if (limite == 0)
        return campos;
    const QStringView texto(linha);
    QString atual;
    bool emPedacos = false;
    qsizetype inicio = 0;
    QChar aspas;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (!aspas.isNull()) {
            if (c != aspas)
                continue;
            atual += texto.sliced(inicio, i - inicio);
            aspas = QChar();
            inicio = i + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            atual += texto.sliced(inicio, i - inicio);
            emPedacos = true;
            aspas = c;
            inicio = i + 1;
        } else if (c == QLatin1Char(';')) {
            if (emPedacos) {
                atual += texto.sliced(inicio, i - inicio);
                campos << atual.trimmed();
                atual.clear();
                emPedacos = false;
            } else {
                campos << texto.sliced(inicio, i - inicio).trimmed().toString();
            }
            if (campos.size() == limite)
                return campos;
            inicio = i + 1;
        }
    }
    if (emPedacos) {
        atual += texto.sliced(inicio);
        campos << atual.trimmed();
    } else {
        campos << texto.sliced(inicio).trimmed().toString();
    }
    return campos;
}

int TImportarArquivoTexto::ParametroClima(int tipo)
{
    // Types "15" to "27", by their number.
    static constexpr int PARAMETROS[] = {110, 100, 80, 13, 14, 120, 100, 43, 70, 130, 140, 70, 150};
    return tipo >= 15 && tipo <= 27 ? PARAMETROS[tipo - 15] : NULO_INT;
}

int TImportarArquivoTexto::FimBlocoClimaDiario(const TLinhasTexto &linhas, int inicio, QStringList &bloco)
{
    const QString primeira = bloco.constFirst();
    const QStringView estacao = TrechoColunas(primeira, 3, 10);
    const TCamposLinhaClima camposPrimeira(primeira, 2);
    const QStringView mes = ChaveMes(camposPrimeira);
    int fim = inicio;
    // The type first, from the line's bytes: a line of another type is not decoded.
    while (fim + 1 < linhas.Tamanho() && !linhas.Cortada(fim + 1) && linhas.TipoNumerico(fim + 1) == 23) {
        QString l = linhas.Linha(fim + 1);
        if (TrechoColunas(l, 3, 10) != estacao || ChaveMes(TCamposLinhaClima(l, 2)) != mes)
            break;
        bloco << std::move(l);
        ++fim;
    }
    return fim;
}

void TImportarArquivoTexto::GravarClima(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro,
                                        int parametro)
{
    // A field that does not read leaves the line with its reason (m_falhaLinha).
    const TCamposLinhaClima campos(linha, std::numeric_limits<qsizetype>::max());
    if (campos.size() < CAMPOS_LINHA_MES) {
        m_falhaLinha =
            QStringLiteral("linha com %1 campos, são necessários %2").arg(campos.size()).arg(CAMPOS_LINHA_MES);
        return;
    }
    int ano, mes;
    if (!TentarAnoMes(campos.at(1), ano, mes, m_falhaLinha))
        return;
    double valores[DIAS_MES];
    for (int d = 1; d <= DIAS_MES; ++d)
        if (!TentarValorClima(campos.at(PRIMEIRO_CAMPO_DIA + d - 1), d, valores[d - 1], m_falhaLinha))
            return;
    TBClima r = NovoClima(numeroRegistro, codigo, parametro, mes, ano, valores);
    TDConsulta c(banco);
    Medicao(banco, tregClima).GravarRegistro(c, r, true);
}

namespace {

// One daily line of a block: its year, month, day and value; false, with the
// reason in motivo, when it does not read or gives a day already read.
bool LerLinhaDia(const QString &linha, const bool (&presente)[DIAS_MES], int &ano, int &mes, int &dia,
                 double &valor, QString &motivo)
{
    // The fields a daily line uses, the rest of it left unread.
    const TCamposLinhaClima campos(linha, CAMPOS_LINHA_DIA);
    if (campos.size() < CAMPOS_LINHA_DIA) {
        motivo = QStringLiteral("linha com %1 campos, são necessários %2").arg(campos.size()).arg(CAMPOS_LINHA_DIA);
        return false;
    }
    if (!TentarAnoMes(campos.at(1), ano, mes, motivo))
        return false;
    const QStringView campoDia = campos.at(CAMPO_DIA);
    if (!TentarInteiroCampo(campoDia, dia)) {
        motivo = MotivoCampoInvalido(QStringLiteral("dia"), campoDia);
        return false;
    }
    if (dia < 1 || dia > DIAS_MES) {
        motivo = QStringLiteral("dia \"%1\" inválido").arg(campoDia);
        return false;
    }
    if (!TentarValorClima(campos.at(CAMPO_VALOR_DIA), dia, valor, motivo))
        return false;
    if (presente[dia - 1]) {
        motivo = QStringLiteral("dia %1 repetido").arg(DoisDigitos(dia));
        return false;
    }
    return true;
}

} // namespace

void TImportarArquivoTexto::GravarClimaDiario(TDBanco &banco, const QStringList &bloco, int inicio, int codigo,
                                              int numeroRegistro, int parametro, TAcompanhamento &relator)
{
    double valores[DIAS_MES];
    bool presente[DIAS_MES];
    for (int d = 0; d < DIAS_MES; ++d) {
        valores[d] = NULO_REAL;
        presente[d] = false;
    }
    int ano = 0, mes = 0;
    bool algum = false;
    for (int i = inicio; i < inicio + bloco.size(); ++i) {
        // Each line on its own: one that does not read is left out and reported.
        int a = 0, m = 0, dia = 0;
        double v = NULO_REAL;
        QString motivo;
        if (!LerLinhaDia(bloco.at(i - inicio), presente, a, m, dia, v, motivo)) {
            AvisarLinhaIgnorada(relator, i + 1, motivo);
            continue;
        }
        valores[dia - 1] = v;
        presente[dia - 1] = true;
        ano = a;
        mes = m;
        algum = true;
    }
    if (!algum)
        return;
    TBClima r = NovoClima(numeroRegistro, codigo, parametro, mes, ano, valores);
    TDConsulta c(banco);
    Medicao(banco, tregClima).GravarRegistro(c, r, true);
}
