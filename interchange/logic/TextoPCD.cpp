// The data-logger readers of the converter: Campbell TOA5 tables, Agsolver 1
// and 2 and OTT files become hourly day rows of Cotas24 and Chuvas24 in the
// intermediate database.
//
// Every reader reads the whole file into day rows in memory first and writes
// them afterwards in one transaction: a file that is refused, or whose rows
// cannot be written, leaves nothing in the intermediate database. A line that
// cannot be read is skipped and told, by its number and why, in the file's
// message and in the memo; the lines after it are read. A station day is one
// row however the file spreads its lines. With the run's feedback, a reader
// gives the lines it went through as progress and ends at a stop, the file
// leaving nothing.

#include "interchange/logic/ImportarArquivoTexto.h"
#include "core/TextoUtf8.h"
#include "interchange/logic/TextoAgencia.h"
#include "interchange/logic/IdentificadoresIntermediario.h"
#include "interchange/logic/LinhasTexto.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/DMedicaoMapeada.h"
#include "data/DSeriesHorarias.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString &LinhaComFalha()
{
    static const QString t = S("Leitura da linha com falha.");
    return t;
}

const QString &SemDados()
{
    static const QString t = S("Não existem dados para importar, verificar formatação do arquivo.");
    return t;
}

void AnotarUmaVez(QString &mensagem, const QString &texto)
{
    if (mensagem.contains(texto))
        return;
    if (!mensagem.isEmpty() && !mensagem.back().isSpace())
        mensagem += QLatin1Char(' ');
    mensagem += texto;
}

// A line of the file that could not be read: its number (1 is the file's
// first line) and why.
struct TLinhaNaoLida {
    int Numero = 0;
    QString Motivo;
};
using TLinhasNaoLidas = std::vector<TLinhaNaoLida>;

// A note on readings stored with less than they held: their first and last
// line and what it says of them.
struct TNotaPCD {
    int Primeira = 0;
    int Ultima = 0;
    QString Texto;
};
using TNotasPCD = std::vector<TNotaPCD>;

// The run's feedback as a reader goes through its file: the lines gone
// through, out of the file's, as its progress, and its stop, which ends the
// reader (EParadaPedida). Without a feedback, nothing.
class TAvancoPCD {
public:
    TAvancoPCD(TAcompanhamento *relator, qsizetype linhas) : m_relator(relator), m_linhas(int(linhas)) {}
    // Before line i (0-based) is read.
    void Linha(qsizetype i) const
    {
        if (!m_relator)
            return;
        m_relator->VerificarParada();
        m_relator->DefinirProgresso(int(i), m_linhas);
    }
    // Between two rows written.
    void Parada() const
    {
        if (m_relator)
            m_relator->VerificarParada();
    }

private:
    TAcompanhamento *m_relator;
    int m_linhas;
};

// An unreadable line: the file's message takes "Leitura da linha com falha."
// (the log's words for it) once, and the line goes into the list, which the
// message and the memo give in full (ImportarPCD).
void NotarLinha(QString &mensagem, TLinhasNaoLidas &naoLidas, int numero, const QString &motivo)
{
    AnotarUmaVez(mensagem, LinhaComFalha());
    QString m = motivo.trimmed();
    while (m.endsWith(QLatin1Char('.')))
        m.chop(1);
    naoLidas.push_back({numero, m});
}

QString CamposInsuficientes(qsizetype campos, qsizetype precisos)
{
    return campos == 1 ? S("a linha tem 1 campo, e são precisos %1").arg(precisos)
                       : S("a linha tem %1 campos, e são precisos %2").arg(campos).arg(precisos);
}

// The file is not of its type, or cannot be read or written: nothing of it is
// stored. The message is the reason for the log.
class EArquivoRecusado : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// One hour of a day row: written or not, and the value written (null too).
struct THoraPCD {
    bool Escrita = false;
    double Valor = NULO_REAL;
};
using THorasPCD = std::array<THoraPCD, 24>;

// A station day as the file gives it, before it is written.
struct TDiaPCD {
    int Estacao = NULO_INT;
    double Data = NULO_DATA;
    bool ComCotas = false;
    bool ComChuvas = false;
    THorasPCD Cotas;
    THorasPCD Chuvas;
};

QString TextoGeral(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Why a value field is not read: "a cota \"14y\" não é um número" (every
// value of the loggers has a feminine name).
QString MotivoNaoNumero(const QString &nome, QStringView campo)
{
    return S("a %1 \"%2\" não é um número").arg(nome, campo.trimmed());
}

// A number written with a decimal comma (or point); raises ECampoInvalido
// with its reason otherwise.
double LerVirgula(QStringView campo, const QString &nome)
{
    QString t = campo.trimmed().toString();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    double valor = 0;
    if (!TentarRealCampo(t, valor))
        throw ECampoInvalido(MotivoNaoNumero(nome, campo));
    return valor;
}

// How a date or time field reads: in its form and on a day or hour that
// exists; in its form but naming none (31/4/2011, 24:00); or not in its form.
enum class TLeituraMomento { Lido, Inexistente, Forma };

// "h:mm", "hh:mm" or either with ":ss" (and a decimal point with digits or
// none after it), blanks around: the hour (0-23) and the minute. Digits are
// 0-9 only.
TLeituraMomento LerHoraMinuto(QStringView campo, int &hora, int &minuto)
{
    const QStringView t = campo.trimmed();
    const qsizetype n = t.size();
    const auto digito = [&](qsizetype k) { return k < n && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    const auto valor = [&](qsizetype k) { return int(t[k].unicode() - u'0'); };
    if (!digito(0))
        return TLeituraMomento::Forma;
    qsizetype k = 1;
    int h = valor(0);
    if (digito(1)) {
        h = h * 10 + valor(1);
        k = 2;
    }
    if (k >= n || t[k] != QLatin1Char(':') || !digito(k + 1) || !digito(k + 2))
        return TLeituraMomento::Forma;
    const int m = valor(k + 1) * 10 + valor(k + 2);
    k += 3;
    if (k < n) {
        if (t[k] != QLatin1Char(':') || !digito(k + 1) || !digito(k + 2))
            return TLeituraMomento::Forma;
        k += 3;
        if (k < n) {
            if (t[k] != QLatin1Char('.'))
                return TLeituraMomento::Forma;
            for (++k; digito(k); ++k) {
            }
        }
    }
    if (k != n)
        return TLeituraMomento::Forma;
    hora = h;
    minuto = m;
    return hora <= 23 && minuto <= 59 ? TLeituraMomento::Lido : TLeituraMomento::Inexistente;
}

// Why a time field is not read (empty when it is).
QString MotivoHora(TLeituraMomento leitura, QStringView campo)
{
    switch (leitura) {
    case TLeituraMomento::Lido:
        break;
    case TLeituraMomento::Inexistente:
        return S("a hora \"%1\" não existe").arg(campo.trimmed());
    case TLeituraMomento::Forma:
        return S("a hora \"%1\" não está na forma hh:mm ou hh:mm:ss").arg(campo.trimmed());
    }
    return QString();
}

// The order of a date field's parts.
enum class TFormaData {
    Barras,       // "dd/mm/aaaa", day and month of one or two digits
    AnoPrimeiro,  // "aaaa-mm-dd" (or with '/')
};

// A date field: its day number in data, or why it is not read ("a data
// \"31/4/2011\" não existe"); empty when it is.
QString LerData(QStringView campo, TFormaData forma, double &data)
{
    data = NULO_DATA;
    const QStringView texto = campo.trimmed();
    QList<QStringView> p;
    if (forma == TFormaData::Barras) {
        p = texto.split(QLatin1Char('/'));
    } else {
        QString t = texto.toString();
        t.replace(QLatin1Char('-'), QLatin1Char('/'));
        const QStringList partes = t.split(QLatin1Char('/'));
        if (partes.size() == 3) {
            // Back to views of the field itself: the separators are one character each.
            const qsizetype a = partes[0].size(), m = partes[1].size();
            p = {texto.sliced(0, a), texto.sliced(a + 1, m), texto.sliced(a + m + 2)};
            std::swap(p[0], p[2]);
        }
    }
    const auto digitos = [](QStringView s, qsizetype minimo, qsizetype maximo) {
        return s.size() >= minimo && s.size() <= maximo && SoDigitos(s);
    };
    if (p.size() != 3 || !digitos(p[0], 1, 2) || !digitos(p[1], 1, 2) || !digitos(p[2], 4, 4))
        return S("a data \"%1\" não está na forma %2")
            .arg(texto, forma == TFormaData::Barras ? S("dd/mm/aaaa") : S("aaaa-mm-dd"));
    const int d = p[0].toInt(), m = p[1].toInt(), a = p[2].toInt();
    if (!DataValida(d, m, a))
        return S("a data \"%1\" não existe").arg(texto);
    data = CodificarData(d, m, a);
    return QString();
}

// The station of the file's name: its characters 6 to 13.
int EstacaoDoNome(const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    const QString codigo = nome.mid(5, 8);
    if (codigo.size() != 8 || !SoDigitos(codigo))
        throw EArquivoRecusado(S("o nome do arquivo não traz o código da estação (oito algarismos) nos caracteres 6 a "
                                 "13."));
    return codigo.toInt();
}

// The lines of the file without a cut last line, which no reader stores (the
// number it had goes to cortada, 0 when there was none).
TLinhasTexto LerLinhas(const QString &arquivo, qsizetype &cortada)
{
    try {
        TLinhasTexto linhas = LerLinhasArquivo(arquivo);
        // A cut line of blanks only lost nothing and is not told.
        const bool branca = !linhas.Vazio() && linhas.Linha(linhas.Tamanho() - 1).trimmed().isEmpty();
        cortada = linhas.DescartarCortada();
        if (branca)
            cortada = 0;
        return linhas;
    } catch (const EArquivoTextoIlegivel &e) {
        // The memo and the log name the file already.
        throw EArquivoRecusado(S("o arquivo não pôde ser lido: %1.").arg(e.Causa()));
    } catch (const TExcecao &e) {
        throw EArquivoRecusado(e.Mensagem() + QLatin1Char('.'));
    }
}

// ---- Writing the day rows -------------------------------------------------------------

// The rows the table holds already, by station and day: the first (lowest
// identifier) of each. Only earlier files of the run leave rows there: the
// days of one file are merged in memory before they are written.
using TLinhasDias = std::map<std::pair<int, double>, double>;

TLinhasDias LinhasDosDias(TDConsulta &consulta, const QString &tabela)
{
    TLinhasDias linhas;
    consulta.Abrir(QStringLiteral("SELECT EstacaoCodigo, Data, RegistroID FROM ") + tabela
                   + QStringLiteral(" ORDER BY RegistroID"));
    for (; !consulta.FimDeDados(); consulta.Proximo())
        linhas.emplace(std::make_pair(consulta.LerInteiro(QStringLiteral("EstacaoCodigo")),
                                      consulta.LerData(QStringLiteral("Data"))),
                       consulta.LerFloat(QStringLiteral("RegistroID")));
    consulta.Fechar();
    return linhas;
}

// GravarDiaChuvas24 and the Cotas24 half of GravarDiaOTT: one row of the day
// (the one of the same station and day among existentes, when there is one),
// its written hours with status 1, summaries null.
template <class TReg, class FHora>
void GravarDia(TDConsulta &consulta, TDRegistro &armazenador, const TDiaPCD &dia, const THorasPCD &horas, double id,
               const TLinhasDias &existentes, FHora hora)
{
    std::unique_ptr<TBRegistro> existente;
    if (!existentes.empty())
        if (const auto achado = existentes.find({dia.Estacao, dia.Data}); achado != existentes.end())
            existente = armazenador.Carregar(achado->second);
    TReg novo;
    TReg &r = existente ? static_cast<TReg &>(*existente) : novo;
    if (!existente) {
        PrepararImportado(novo, dia.Estacao, NIVEL_BRUTO);
        novo.RegistroID = id;
        novo.Data = dia.Data;
        TImportarArquivoTexto::NovoDiaHorario(novo);
    }
    for (int h = 0; h < 24; ++h)
        if (horas[h].Escrita)
            hora(r, h, horas[h].Valor);
    armazenador.GravarRegistro(consulta, r, !existente);
}

// Writes the day rows in one transaction of the intermediate database; nothing
// of them stays when one fails, or at a stop (EParadaPedida passes on).
// procurar: a day of a station that the file (or an earlier file of the run)
// wrote already takes the hours into that row. The caller's connection
// serves; one not yet open is opened here and left open for the caller's
// next file.
void GravarDias(TDBanco &banco, const std::vector<TDiaPCD> &dias, bool procurar, const TAvancoPCD &avanco)
{
    if (dias.empty())
        return;
    const QString &intermediario = banco.FonteDados;
    if (!banco.Conectado()) {
        try {
            banco.Conectar();
        } catch (const TExcecao &e) {
            throw EArquivoRecusado(S("não foi possível abrir o banco de dados intermediário %1: %2")
                                       .arg(intermediario, e.Mensagem()));
        }
    }
    try {
        TDConsulta consulta(banco);
        TDCotas24 cotas(banco);
        TDChuvas24 chuvas(banco);
        // Every row of the file gets the same insertion date, read once.
        const THojeGravacao hoje;
        banco.IniciarTransacao();
        // New rows take the identifiers after the highest of the two tables,
        // so the rows of every file of a run have identifiers of their own.
        double proximo =
            MaiorIdentificadorIntermediario(banco, {QStringLiteral("Cotas24"), QStringLiteral("Chuvas24")}) + 1;
        // With no row in either table (the run's first file) there is none to find.
        const bool algum = procurar && proximo > 1;
        const TLinhasDias chuvasExistentes = algum ? LinhasDosDias(consulta, chuvas.TabelaPrincipal()) : TLinhasDias();
        const TLinhasDias cotasExistentes = algum ? LinhasDosDias(consulta, cotas.TabelaPrincipal()) : TLinhasDias();
        for (const TDiaPCD &dia : dias) {
            avanco.Parada();
            const double id = proximo++;
            if (dia.ComChuvas)
                GravarDia<TBChuvas24>(
                    consulta, chuvas, dia, dia.Chuvas, id, chuvasExistentes,
                    [](TBChuvas24 &r, int h, double v) {
                        r.SetChuva(h, v);
                        r.SetChuvaStatus(h, STATUS_REAL);
                    });
            if (dia.ComCotas)
                GravarDia<TBCotas24>(
                    consulta, cotas, dia, dia.Cotas, id, cotasExistentes,
                    [](TBCotas24 &r, int h, double v) {
                        r.SetCota(h, v);
                        r.SetCotaStatus(h, STATUS_REAL);
                    });
        }
        banco.ConfirmarTransacao();
    } catch (const TExcecao &e) {
        try {
            if (banco.EmTransacao())
                banco.CancelarTransacao();
        } catch (...) {
        }
        if (dynamic_cast<const EParadaPedida *>(&e))
            throw EParadaPedida();
        throw EArquivoRecusado(S("não foi possível gravar o banco de dados intermediário %1: %2")
                                   .arg(intermediario, e.Mensagem()));
    }
}

// ---- Campbell TOA5 -------------------------------------------------------------------

// A Campbell value: "NAN" (any case) or empty is no value; anything else must
// be a number with a decimal point.
double ValorCampbell(QStringView campo, const QString &nome, int linha)
{
    const QStringView t = campo.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0)
        return NULO_REAL;
    double valor = 0;
    if (!TentarRealCampo(t, valor))
        throw EArquivoRecusado(
            S("linha %1: %2; o arquivo não está no formato Campbel.").arg(linha).arg(MotivoNaoNumero(nome, t)));
    return valor;
}

// The moment at the start of a TOA5 time stamp, "yyyy-mm-dd hh:mm" (the hour
// of one or two digits, as some loggers write it before 10) of digits 0-9,
// whatever follows (the seconds): its day, hour and minute.
TLeituraMomento MomentoCampbell(QStringView f0, double &data, int &hora, int &minuto)
{
    const qsizetype n = f0.size();
    const auto digito = [&](qsizetype k) { return k < n && f0[k] >= QLatin1Char('0') && f0[k] <= QLatin1Char('9'); };
    const auto numero = [&](qsizetype de, qsizetype quantos) {
        int v = 0;
        for (qsizetype k = de; k < de + quantos; ++k) {
            if (!digito(k))
                return -1;
            v = v * 10 + int(f0[k].unicode() - u'0');
        }
        return v;
    };
    const auto sinal = [&](qsizetype k, char c) { return k < n && f0[k] == QLatin1Char(c); };
    const int ano = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
    if (ano < 0 || mes < 0 || dia < 0 || !sinal(4, '-') || !sinal(7, '-') || !sinal(10, ' '))
        return TLeituraMomento::Forma;
    const qsizetype digitosHora = digito(12) ? 2 : 1;
    const int h = numero(11, digitosHora);
    const qsizetype k = 11 + digitosHora;
    const int m = numero(k + 1, 2);
    if (h < 0 || !sinal(k, ':') || m < 0)
        return TLeituraMomento::Forma;
    if (!DataValida(dia, mes, ano) || h > 23 || m > 59)
        return TLeituraMomento::Inexistente;
    data = CodificarData(dia, mes, ano);
    hora = h;
    minuto = m;
    return TLeituraMomento::Lido;
}

// The hourly rainfall of a TOA5 table's full-hour readings from their
// accumulator, in the file's order: the rainfall since the station's last
// reading that had its accumulator; none for the station's first reading,
// after another station's reading, and where the accumulator fell (this
// counter has no roll-over, and rainfall is never negative). A stretch of
// readings without their accumulator ("NAN" or blank) has no rainfall of its
// own: the next reading with it takes the rainfall since the last one before
// the stretch, and the stretch is noted with where its rainfall went.
class TChuvaCampbell {
public:
    explicit TChuvaCampbell(TNotasPCD &notas) : m_notas(notas) {}

    // The rainfall of the reading at line `linha` of station `codigo`, whose
    // accumulator is `acumulada` (null: the field, `campo`, holds none).
    double Leitura(int codigo, int linha, double acumulada, QStringView campo)
    {
        if (codigo != m_estacao) {
            Fechar(TFim::OutraEstacao, linha);
            m_estacao = codigo;
            m_acumulada = NULO_REAL;
            m_linha = 0;
        }
        if (EhNulo(acumulada)) {
            if (!m_trecho)
                m_trecho = TTrecho{linha, linha, 0, campo.trimmed().toString()};
            m_trecho->Ultima = linha;
            ++m_trecho->Leituras;
            return NULO_REAL;
        }
        const bool caiu = !EhNulo(m_acumulada) && acumulada < m_acumulada;
        Fechar(caiu ? TFim::Caiu : TFim::Leitura, linha);
        double chuva = NULO_REAL;
        if (!EhNulo(m_acumulada) && !caiu) {
            // An hour without rain is a plain zero, which needs no rounding.
            const double diferenca = acumulada - m_acumulada;
            chuva = diferenca == 0 && !std::signbit(diferenca) ? 0.0 : QuinzeDigitos(diferenca);
        }
        m_acumulada = acumulada;
        m_linha = linha;
        return chuva;
    }

    // The end of the file: a stretch still open is noted.
    void Fim() { Fechar(TFim::Arquivo, 0); }

private:
    struct TTrecho {
        int Primeira = 0;
        int Ultima = 0;
        int Leituras = 0;
        QString Campo;
    };
    // What ends a stretch: the station's next reading with its accumulator
    // (or with one below the last before the stretch), another station's
    // reading, the end of the file.
    enum class TFim { Leitura, Caiu, OutraEstacao, Arquivo };

    // The open stretch noted, ended by `fim` at line `proxima`.
    void Fechar(TFim fim, int proxima)
    {
        if (!m_trecho)
            return;
        const TTrecho &t = *m_trecho;
        const QString campo = t.Campo.isEmpty() ? S("em branco") : S("\"%1\"").arg(t.Campo);
        QString nota = t.Leituras == 1 ? S("a leitura não tem a chuva acumulada (%1); a hora fica sem chuva").arg(campo)
                                       : S("%1 leituras não têm a chuva acumulada (%2); as horas ficam sem chuva")
                                             .arg(t.Leituras)
                                             .arg(campo);
        const QString desde = S(", e a chuva desde a leitura da linha %1 ").arg(m_linha);
        if (fim == TFim::Leitura && m_linha > 0)
            nota += desde + S("foi contada na hora da leitura da linha %1").arg(proxima);
        else if (fim == TFim::Leitura)
            nota += S(", e a da leitura da linha %1 também: nenhuma leitura da estação antes dela tem a chuva "
                      "acumulada")
                        .arg(proxima);
        else if (fim == TFim::Caiu)
            nota += S(", e a da leitura da linha %1 também: a chuva acumulada dela é menor que a da linha %2")
                        .arg(proxima)
                        .arg(m_linha);
        else if (fim == TFim::OutraEstacao && m_linha > 0)
            nota += desde + S("não foi contada: a leitura seguinte, na linha %1, é de outra estação").arg(proxima);
        else if (m_linha > 0)
            nota += desde + S("não foi contada: nenhuma leitura da estação depois dela tem a chuva acumulada");
        m_notas.push_back({t.Primeira, t.Ultima, nota});
        m_trecho.reset();
    }

    TNotasPCD &m_notas;
    int m_estacao = NULO_INT;
    // The station's last reading with its accumulator (line 0: none).
    double m_acumulada = NULO_REAL;
    int m_linha = 0;
    std::optional<TTrecho> m_trecho;
};

// The readings at full hours of a TOA5 table, as day rows by station and day.
std::vector<TDiaPCD> LerCampbell(const TLinhasTexto &linhas, int &horas, QString &falha, TLinhasNaoLidas &naoLidas,
                                 TNotasPCD &notas, const TAvancoPCD &avanco)
{
    static const QString nomeCota = S("cota"), nomeAcumulada = S("chuva acumulada");
    // The days in the order the file first gives them, found by station and
    // day; a logger writes a day's hours one after the other, so the day of
    // the line before is tried first.
    using TChave = std::pair<int, double>;
    std::vector<TDiaPCD> dias;
    dias.reserve(size_t(linhas.Tamanho() / 24 + 1));
    std::map<TChave, size_t> posicoes;
    TChave chaveAnterior{NULO_INT, NULO_DATA};
    size_t posicaoAnterior = 0;
    TChuvaCampbell chuvas(notas);
    horas = 0;
    std::vector<QStringView> f;
    QStringList reserva;
    // A line of a TOA5 table seen: its heading, or a reading's moment.
    bool tabela = false;
    // A line past the heading seen.
    bool dados = false;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        avanco.Linha(i);
        const int numero = int(i) + 1;
        const QString linha = linhas.Linha(i);
        reserva.clear();
        TImportarArquivoTexto::SepararCampos(QLatin1Char(','), linha, f, reserva);
        if (f.empty())
            continue;
        const QStringView f0 = f[0];
        double data = NULO_DATA;
        int hora = 0, minuto = 0;
        const TLeituraMomento momento = MomentoCampbell(f0, data, hora, minuto);
        if (!tabela)
            tabela = f0 == QLatin1String("TOA5") || (f.size() > 2 && momento != TLeituraMomento::Forma);
        // The heading lines and blank lines.
        if (f0.isEmpty() || f0 == QLatin1String("TOA5") || f0 == QLatin1String("TIMESTAMP")
            || f0 == QLatin1String("TS"))
            continue;
        dados = true;
        // A line that cannot be read is skipped and noted; readings at other
        // minutes than the full hour are not stored.
        QString motivo;
        if (momento == TLeituraMomento::Forma)
            motivo = S("a data e hora \"%1\" não estão na forma aaaa-mm-dd hh:mm:ss").arg(f0);
        else if (momento == TLeituraMomento::Inexistente)
            motivo = S("a data e hora \"%1\" não existem").arg(f0);
        else if (minuto != 0)
            continue;
        else if (f.size() < 9)
            motivo = CamposInsuficientes(qsizetype(f.size()), 9);
        if (!motivo.isEmpty()) {
            NotarLinha(falha, naoLidas, numero, motivo);
            continue;
        }
        // A station field that is no station code, or a value that is no
        // number: the file has another layout, and nothing of it is filed.
        const QStringView estacao = f[2].trimmed();
        if (estacao.size() != 8 || !SoDigitos(estacao))
            throw EArquivoRecusado(
                S("linha %1: o terceiro campo, \"%2\", não é um código de estação (oito algarismos); o arquivo não "
                  "está no formato Campbel.")
                    .arg(numero)
                    .arg(f[2]));
        const double cota = ValorCampbell(f[6], nomeCota, numero);
        const double acumulada = ValorCampbell(f[8], nomeAcumulada, numero);
        // Eight digits 0-9: the same code is the same text.
        const int codigo = estacao.toInt();

        const double chuva = chuvas.Leitura(codigo, numero, acumulada, f[8]);

        // GravarHoraCampbell: the hour of the station's day (a later reading of
        // the same hour replaces it).
        const TChave chave{codigo, data};
        if (dias.empty() || chave != chaveAnterior) {
            const auto [achada, nova] = posicoes.try_emplace(chave, dias.size());
            if (nova)
                dias.emplace_back();
            chaveAnterior = chave;
            posicaoAnterior = achada->second;
        }
        TDiaPCD &dia = dias[posicaoAnterior];
        dia.Estacao = codigo;
        dia.Data = data;
        dia.ComCotas = dia.ComChuvas = true;
        dia.Cotas[hora] = {true, cota};
        dia.Chuvas[hora] = {true, chuva};
        ++horas;
    }
    chuvas.Fim();
    // An empty file (blank lines only), or a table's heading alone: said, as
    // the other loggers' readers do.
    if (!dados)
        throw EArquivoRecusado(SemDados());
    // Random bytes, or another logger program's file: no line of it is a
    // TOA5 table's, and nothing of it can be read as one.
    if (!tabela && !linhas.Vazio()) {
        // Its lines are no TOA5 table's: none of them is told as one.
        naoLidas.clear();
        falha.clear();
        throw EArquivoRecusado(S("nenhuma linha do arquivo é o cabeçalho \"TOA5\" ou uma leitura de uma tabela TOA5; "
                                 "o arquivo não pode ser lido no formato Campbel."));
    }
    // By station and day, as they are written.
    const auto antes = [](const TDiaPCD &a, const TDiaPCD &b) {
        return TChave{a.Estacao, a.Data} < TChave{b.Estacao, b.Data};
    };
    if (!std::is_sorted(dias.cbegin(), dias.cend(), antes)) {
        std::vector<TDiaPCD> ordenados;
        ordenados.reserve(dias.size());
        for (const auto &[chave, posicao] : posicoes)
            ordenados.push_back(dias[posicao]);
        return ordenados;
    }
    return dias;
}

// ---- Agsolver and OTT --------------------------------------------------------------------

// A reading kept for the day assembly.
struct TLeituraPCD {
    int Hora = 0;
    double Leitura = 0;
    double Dia = NULO_DATA;
    // OTT: the two sensors' values (null when the column is absent or empty).
    double Cota = NULO_REAL;
    double Chuva = NULO_REAL;
};

bool LinhaMarcador(const QString &linha)
{
    return linha.isEmpty() || linha == QLatin1String("##") || linha == QLatin1String("PPOL")
           || linha == QLatin1String("Fim dos dados...");
}

// The days of a file by station day, each once: a day the file gives in two
// stretches (its lines apart) is one row, the later stretch's hours written
// into it.
class TDiasPCD {
public:
    explicit TDiasPCD(int estacao) : m_estacao(estacao) {}

    TDiaPCD &Dia(double data)
    {
        const auto [achado, novo] = m_posicoes.try_emplace(data, m_dias.size());
        if (novo) {
            TDiaPCD &dia = m_dias.emplace_back();
            dia.Estacao = m_estacao;
            dia.Data = data;
        }
        return m_dias[achado->second];
    }

    static void Juntar(THorasPCD &de, const THorasPCD &horas)
    {
        for (size_t h = 0; h < horas.size(); ++h)
            if (horas[h].Escrita)
                de[h] = horas[h];
    }

    // In the order the file first gives them.
    std::vector<TDiaPCD> Dias() && { return std::move(m_dias); }

private:
    int m_estacao;
    std::vector<TDiaPCD> m_dias;
    std::map<double, size_t> m_posicoes;
};

// The day assembly of the accumulating readers: the difference of two
// successive kept readings of one day goes to the later one's hour when it
// directly follows; a 23 h reading followed by the next day's 00 h gives that
// day's hour 00. Each stretch of readings of one day is handed on with its
// hours. A difference keeps 15 significant digits, as the converter's other
// values do (0.7 - 0.5 is 0.2).
template <class FDiferenca, class FDia>
void MontarDias(const std::vector<TLeituraPCD> &leituras, FDiferenca diferenca, FDia guardar)
{
    THorasPCD horas{};
    TLeituraPCD proxima;
    const size_t n = leituras.size();
    size_t i = 0;
    while (i < n) {
        const TLeituraPCD &atual = leituras[i];
        ++i;
        if (i < n)
            proxima = leituras[i];
        if (i < n && atual.Dia == proxima.Dia) {
            if (proxima.Hora == atual.Hora + 1)
                horas[proxima.Hora] = {true, QuinzeDigitos(diferenca(atual.Leitura, proxima.Leitura))};
            continue;
        }
        guardar(atual.Dia, horas);
        horas = THorasPCD{};
        if (i < n && atual.Hora == 23 && proxima.Hora == 0 && proxima.Dia == atual.Dia + 1)
            horas[0] = {true, QuinzeDigitos(diferenca(atual.Leitura, proxima.Leitura))};
    }
}

enum class TFormatoAgsolver { Agsolver1, Agsolver2 };

std::vector<TDiaPCD> LerAgsolver(TFormatoAgsolver formato, const TLinhasTexto &linhas, int estacao,
                                 QString &mensagem, TLinhasNaoLidas &naoLidas, const TAvancoPCD &avanco)
{
    const bool dois = formato == TFormatoAgsolver::Agsolver2;
    static const QString nomeAcumulada = S("chuva acumulada");
    // First pass: the readings at minute 00. The fields are views of the
    // line (kept for every line, with the texts of quoted ones in reserva).
    std::vector<TLeituraPCD> leituras;
    std::vector<QStringView> f;
    QStringList reserva;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        avanco.Linha(i);
        const QString linha = dois ? linhas.Linha(i).trimmed() : linhas.Linha(i);
        if (LinhaMarcador(linha))
            continue;
        reserva.clear();
        TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linha, f, reserva);
        if (f.empty())
            continue;
        // Agsolver 1: date; time; ...; accumulated rainfall in field 6.
        // Agsolver 2: station; date time (split at the blank); ...; field 7.
        const size_t campoHora = dois ? 2 : 1, campoChuva = dois ? 7 : 6, campoData = dois ? 1 : 0;
        const int numero = int(i) + 1;
        int hora = 0, minuto = 0;
        if (f.size() <= campoHora) {
            NotarLinha(mensagem, naoLidas, numero, CamposInsuficientes(qsizetype(f.size()), qsizetype(campoChuva) + 1));
            continue;
        }
        if (const QString motivo = MotivoHora(LerHoraMinuto(f[campoHora], hora, minuto), f[campoHora]);
            !motivo.isEmpty()) {
            NotarLinha(mensagem, naoLidas, numero, motivo);
            continue;
        }
        TLeituraPCD l;
        if (const QString motivo =
                LerData(f[campoData], dois ? TFormaData::Barras : TFormaData::AnoPrimeiro, l.Dia);
            !motivo.isEmpty()) {
            NotarLinha(mensagem, naoLidas, numero, motivo);
            continue;
        }
        if (minuto != 0)
            continue;
        if (f.size() <= campoChuva) {
            NotarLinha(mensagem, naoLidas, numero, CamposInsuficientes(qsizetype(f.size()), qsizetype(campoChuva) + 1));
            continue;
        }
        try {
            l.Hora = hora;
            l.Leitura = LerVirgula(f[campoChuva], nomeAcumulada);
            leituras.push_back(l);
        } catch (const ECampoInvalido &e) {
            NotarLinha(mensagem, naoLidas, numero, e.Mensagem());
        }
    }

    // Second pass: the days.
    TDiasPCD dias(estacao);
    QString notas;
    const auto guardar = [&](double data, const THorasPCD &horas) {
        TDiaPCD &dia = dias.Dia(data);
        dia.ComChuvas = true;
        TDiasPCD::Juntar(dia.Chuvas, horas);
    };
    if (dois)
        MontarDias(
            leituras,
            [&](double anterior, double atual) {
                return TImportarArquivoTexto::DiferencaChuvaComAviso(notas, anterior, atual);
            },
            guardar);
    else
        MontarDias(leituras, TImportarArquivoTexto::DiferencaChuva, guardar);
    if (!notas.isEmpty())
        mensagem = notas;
    return std::move(dias).Dias();
}

std::vector<TDiaPCD> LerOTT(const TLinhasTexto &linhas, int estacao, QString &mensagem, TLinhasNaoLidas &naoLidas,
                            const TAvancoPCD &avanco)
{
    // The heading names the columns: "date/time" (any case), the level
    // sensors "2" and "14" (the one further right when both are there) and
    // the 60-minute rainfall "10".
    int colData = -1, colCota = -1, colChuva = -1;
    if (linhas.Tamanho() > 0) {
        const QStringList cabecalho = TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linhas.Linha(0));
        for (int k = 0; k < cabecalho.size(); ++k) {
            const QString c = cabecalho[k].trimmed();
            if (colData < 0 && c.compare(QLatin1String("date/time"), Qt::CaseInsensitive) == 0)
                colData = k;
            else if (c == QLatin1String("2") || c == QLatin1String("14"))
                colCota = k;
            else if (colChuva < 0 && c == QLatin1String("10"))
                colChuva = k;
        }
    }
    if (colData < 0 || (colCota < 0 && colChuva < 0))
        throw EArquivoRecusado(SemDados());
    // A reading's date and time are two fields: the columns after the
    // date-and-time one stand one place to the right of their headings.
    const auto posicao = [&](int coluna) { return coluna > colData ? coluna + 1 : coluna; };
    const auto valor = [](QStringView campo, const QString &nome) {
        return campo.trimmed().isEmpty() ? NULO_REAL : LerVirgula(campo, nome);
    };

    static const QString nomeCota = S("cota"), nomeChuva = S("chuva");
    // The sensors give the hour's own values: each kept reading fills its
    // hour of its day.
    TDiasPCD dias(estacao);
    std::vector<QStringView> f;
    QStringList reserva;
    for (qsizetype i = 1; i < linhas.Tamanho(); ++i) {
        avanco.Linha(i);
        const QString linha = linhas.Linha(i);
        if (linha.trimmed().isEmpty())
            continue;
        reserva.clear();
        TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linha, f, reserva);
        const int numero = int(i) + 1;
        int hora = 0, minuto = 0;
        const int ultima =
            qMax(colData + 1, qMax(colCota < 0 ? 0 : posicao(colCota), colChuva < 0 ? 0 : posicao(colChuva)));
        if (f.size() <= size_t(ultima)) {
            NotarLinha(mensagem, naoLidas, numero, CamposInsuficientes(qsizetype(f.size()), ultima + 1));
            continue;
        }
        const QStringView campoHora = f[size_t(colData) + 1];
        if (const QString motivo = MotivoHora(LerHoraMinuto(campoHora, hora, minuto), campoHora); !motivo.isEmpty()) {
            NotarLinha(mensagem, naoLidas, numero, motivo);
            continue;
        }
        double data = NULO_DATA;
        if (const QString motivo = LerData(f[size_t(colData)], TFormaData::Barras, data); !motivo.isEmpty()) {
            NotarLinha(mensagem, naoLidas, numero, motivo);
            continue;
        }
        if (minuto != 0)
            continue;
        double cota = NULO_REAL, chuva = NULO_REAL;
        try {
            if (colCota >= 0)
                cota = valor(f[posicao(colCota)], nomeCota);
            if (colChuva >= 0)
                chuva = valor(f[posicao(colChuva)], nomeChuva);
        } catch (const ECampoInvalido &e) {
            NotarLinha(mensagem, naoLidas, numero, e.Mensagem());
            continue;
        }
        TDiaPCD &dia = dias.Dia(data);
        dia.ComCotas = colCota >= 0;
        dia.ComChuvas = colChuva >= 0;
        if (dia.ComCotas)
            dia.Cotas[size_t(hora)] = {true, cota};
        if (dia.ComChuvas)
            dia.Chuvas[size_t(hora)] = {true, chuva};
    }
    return std::move(dias).Dias();
}

enum class TFormatoPCD { Campbell, Agsolver1, Agsolver2, OTT };

// The frame of every reader: the file read into day rows, the rows written
// in one transaction; on a refusal nothing is stored and the reason is noted.
// A stop raises EParadaPedida, nothing of the file written.
bool ImportarPCD(TFormatoPCD formato, const QString &arquivo, TDBanco &intermediario, int &contador,
                 QString &mensagem, TImportarArquivoTexto &conversor)
{
    QStringList &avisos = conversor.AvisosArquivoPCD;
    QString &recusa = conversor.RecusaArquivoPCD;
    avisos.clear();
    conversor.NotasArquivoPCD.clear();
    recusa.clear();
    qsizetype cortada = 0;
    TLinhasNaoLidas naoLidas;
    TNotasPCD notas;
    const QString nome = QFileInfo(arquivo).fileName();
    // Every line that could not be read: by its number and why, in the memo
    // and in the file's message of the log (after its "Leitura da linha com
    // falha.", which a reader's own notes may have replaced).
    const auto notarNaoLidas = [&] {
        if (naoLidas.empty())
            return;
        QString detalhes;
        for (const TLinhaNaoLida &l : naoLidas) {
            detalhes += S(" Linha %1: %2.").arg(l.Numero).arg(l.Motivo);
            avisos << S("linha %1 do arquivo %2 ignorada: %3.").arg(l.Numero).arg(nome, l.Motivo);
        }
        const qsizetype k = mensagem.indexOf(LinhaComFalha());
        if (k >= 0)
            mensagem.insert(k + LinhaComFalha().size(), detalhes);
        else
            AnotarUmaVez(mensagem, LinhaComFalha() + detalhes);
    };
    // The readings stored with less than they held: in the memo, and in the
    // file's message of the log.
    const auto notarLeituras = [&] {
        if (notas.empty())
            return;
        QString detalhes;
        for (const TNotaPCD &n : notas) {
            const QString linhas = n.Primeira == n.Ultima ? S("linha %1").arg(n.Primeira)
                                                          : S("linhas %1 a %2").arg(n.Primeira).arg(n.Ultima);
            detalhes += S(" %1%2: %3.").arg(linhas.left(1).toUpper(), linhas.mid(1), n.Texto);
            conversor.NotasArquivoPCD << S("%1 do arquivo %2: %3.").arg(linhas, nome, n.Texto);
        }
        AnotarUmaVez(mensagem, S("Leitura sem chuva acumulada.") + detalhes);
    };
    // A cut last line, as every text import tells it: in the memo, and in the
    // file's message of the log.
    const auto notarCortada = [&] {
        if (cortada == 0)
            return;
        avisos << S("linha %1 do arquivo %2 ignorada: %3.").arg(cortada).arg(nome, MotivoLinhaCortada());
        AnotarUmaVez(mensagem, S("Linha %1 ignorada: %2.").arg(cortada).arg(MotivoLinhaCortada()));
    };
    try {
        std::vector<TDiaPCD> dias;
        int guardados = 0;
        // The station of the file's name first: a file without one is not read.
        const int estacao = formato == TFormatoPCD::Campbell ? NULO_INT : EstacaoDoNome(arquivo);
        const TLinhasTexto linhas = LerLinhas(arquivo, cortada);
        const TAvancoPCD avanco(conversor.RelatorPCD, linhas.Tamanho());
        switch (formato) {
        case TFormatoPCD::Campbell:
            dias = LerCampbell(linhas, guardados, mensagem, naoLidas, notas, avanco);
            break;
        case TFormatoPCD::Agsolver1:
        case TFormatoPCD::Agsolver2:
            dias = LerAgsolver(formato == TFormatoPCD::Agsolver1 ? TFormatoAgsolver::Agsolver1
                                                                 : TFormatoAgsolver::Agsolver2,
                               linhas, estacao, mensagem, naoLidas, avanco);
            guardados = int(dias.size());
            break;
        case TFormatoPCD::OTT:
            dias = LerOTT(linhas, estacao, mensagem, naoLidas, avanco);
            guardados = int(dias.size());
            break;
        }
        GravarDias(intermediario, dias, formato == TFormatoPCD::Campbell, avanco);
        contador += guardados;
        notarNaoLidas();
        notarLeituras();
        notarCortada();
        return true;
    } catch (const EArquivoRecusado &e) {
        // A sentence after the notes of the lines before: with its capital.
        recusa = e.Mensagem();
        QString motivo = recusa;
        if (!mensagem.isEmpty()) {
            mensagem += QLatin1Char(' ');
            if (!motivo.isEmpty())
                motivo[0] = motivo[0].toUpper();
        }
        mensagem += motivo;
        notarNaoLidas();
        notarCortada();
        return false;
    }
}

// The intermediate database file, connected by the first file that stores
// rows and let go with the object.
void ApontarIntermediario(TDBanco &banco, const QString &intermediario)
{
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = intermediario;
}

} // namespace

QStringList TImportarArquivoTexto::SepararCampos(QChar delimitador, const QString &texto)
{
    std::vector<QStringView> vistas;
    QStringList reserva;
    SepararCampos(delimitador, texto, vistas, reserva);
    QStringList campos;
    campos.reserve(vistas.size());
    for (QStringView v : vistas)
        campos.append(v.toString());
    return campos;
}

namespace {

// The first position from `i` on, before n, of the delimiter or of a blank
// (code up to 32); n when there is none. Four characters are tried at a time
// (one 64-bit word, a lane of 16 bits each): a lane below 33, or equal to the
// delimiter, marks the word, whose characters are then tried one by one.
qsizetype FimCampo(const char16_t *c, qsizetype i, qsizetype n, char16_t delimitador)
{
    constexpr quint64 UNS = 0x0001000100010001ULL;
    constexpr quint64 ALTOS = 0x8000800080008000ULL;
    const quint64 delimitadores = UNS * delimitador;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, c + i, sizeof w);
        const quint64 iguais = w ^ delimitadores;
        // Lanes below 33 (no lane of the word is above 0x7FFF where this
        // matters: those have their top bit set, which ~w clears), and lanes
        // equal to zero after the exclusive or.
        if ((((w - 33 * UNS) & ~w) | ((iguais - UNS) & ~iguais)) & ALTOS)
            break;
    }
    while (i < n && c[i] > 32 && c[i] != delimitador)
        ++i;
    return i;
}

} // namespace

void TImportarArquivoTexto::SepararCampos(QChar delimitador, QStringView texto, std::vector<QStringView> &campos,
                                          QStringList &reserva)
{
    campos.clear();
    const qsizetype n = texto.size();
    const QChar *const c = texto.data();
    const char16_t *const u = texto.utf16();
    const char16_t d = delimitador.unicode();
    qsizetype i = 0;
    const auto pularBrancos = [&] {
        while (i < n && u[i] <= 32 && u[i] != d)
            ++i;
    };
    pularBrancos();
    if (i >= n)
        return;
    for (;;) {
        if (c[i] == QLatin1Char('"')) {
            // Runs of text between quotes go in whole; a doubled quote stands for one.
            ++i;
            const qsizetype inicio = i;
            while (i < n && c[i] != QLatin1Char('"'))
                ++i;
            if (i + 1 < n && c[i + 1] == QLatin1Char('"')) {
                QString campo(c + inicio, i - inicio);
                for (;;) {
                    if (i >= n)
                        break;
                    if (i + 1 < n && c[i + 1] == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        i += 2;
                        const qsizetype resto = i;
                        while (i < n && c[i] != QLatin1Char('"'))
                            ++i;
                        campo.append(c + resto, i - resto);
                        continue;
                    }
                    ++i;
                    break;
                }
                reserva.append(std::move(campo));
                campos.push_back(QStringView(reserva.constLast()));
            } else {
                // An empty quoted field is a null text, as the copying split gives it.
                campos.push_back(i > inicio ? QStringView(c + inicio, i - inicio) : QStringView());
                if (i < n)
                    ++i;
            }
        } else {
            const qsizetype inicio = i;
            i = FimCampo(u, i, n, d);
            campos.push_back(QStringView(c + inicio, i - inicio));
        }
        pularBrancos();
        if (i >= n)
            break;
        if (c[i] == delimitador) {
            ++i;
            pularBrancos();
            if (i >= n) {
                campos.push_back(QStringView());
                break;
            }
        }
    }
}

double TImportarArquivoTexto::DiferencaChuva(double anterior, double atual)
{
    const double d = atual - anterior;
    if (d >= 0)
        return d;
    if (anterior <= 25.6)
        return atual + (25.6 - anterior);
    if (anterior >= 4095)
        return atual + (anterior - 4095);
    return atual;
}

double TImportarArquivoTexto::DiferencaChuvaComAviso(QString &notas, double anterior, double atual)
{
    if (atual < anterior && anterior <= 25.6)
        notas += S("Erro de Dado: Precipitação Atual: ") + TextoGeral(atual) + S(" Precipitação anterior:")
                 + TextoGeral(anterior);
    return DiferencaChuva(anterior, atual);
}

bool TImportarArquivoTexto::ImportarCampbell(const QString &arquivo, const QString &intermediario, int &contador,
                                             QString &mensagem)
{
    TDBanco banco;
    ApontarIntermediario(banco, intermediario);
    return ImportarCampbell(arquivo, banco, contador, mensagem);
}

bool TImportarArquivoTexto::ImportarAgsolver1(const QString &arquivo, const QString &intermediario, int &contador,
                                              QString &mensagem)
{
    TDBanco banco;
    ApontarIntermediario(banco, intermediario);
    return ImportarAgsolver1(arquivo, banco, contador, mensagem);
}

bool TImportarArquivoTexto::ImportarAgsolver2(const QString &arquivo, const QString &intermediario, int &contador,
                                              QString &mensagem)
{
    TDBanco banco;
    ApontarIntermediario(banco, intermediario);
    return ImportarAgsolver2(arquivo, banco, contador, mensagem);
}

bool TImportarArquivoTexto::ImportarOTT(const QString &arquivo, const QString &intermediario, int &contador,
                                        QString &mensagem)
{
    TDBanco banco;
    ApontarIntermediario(banco, intermediario);
    return ImportarOTT(arquivo, banco, contador, mensagem);
}

bool TImportarArquivoTexto::ImportarCampbell(const QString &arquivo, TDBanco &intermediario, int &contador,
                                             QString &mensagem)
{
    LimparListas();
    return ImportarPCD(TFormatoPCD::Campbell, arquivo, intermediario, contador, mensagem, *this);
}

bool TImportarArquivoTexto::ImportarAgsolver1(const QString &arquivo, TDBanco &intermediario, int &contador,
                                              QString &mensagem)
{
    LimparListas();
    return ImportarPCD(TFormatoPCD::Agsolver1, arquivo, intermediario, contador, mensagem, *this);
}

bool TImportarArquivoTexto::ImportarAgsolver2(const QString &arquivo, TDBanco &intermediario, int &contador,
                                              QString &mensagem)
{
    LimparListas();
    return ImportarPCD(TFormatoPCD::Agsolver2, arquivo, intermediario, contador, mensagem, *this);
}

bool TImportarArquivoTexto::ImportarOTT(const QString &arquivo, TDBanco &intermediario, int &contador,
                                        QString &mensagem)
{
    LimparListas();
    return ImportarPCD(TFormatoPCD::OTT, arquivo, intermediario, contador, mensagem, *this);
}
