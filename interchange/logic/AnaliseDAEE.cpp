// The station analysis of the DAEE-SP import: its routines, its two passes and
// the working copy of the DAEE file.
//
// The queries on the working copy are SQLite's: CASE for the missing prefix,
// substr for the year of "yyyymm", NULL prefixes first in ascending order. On
// the current database the station codes go as bound integers, a batch of
// "?" marks at a time, and the areas as bound values.

#include "interchange/logic/AnaliseDAEE.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/TextoUtf8.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLinhaLida.h"
#include "data/ExcecoesDados.h"

#include <QLocale>
#include <QMetaType>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <limits>

namespace {

// Station codes per statement of the current database.
constexpr qsizetype LOTE_CODIGOS = 400;

// The station code shown in column 2 of the first two lists: a rainfall
// station's of eight digits at least, zeros before.
QString CodigoMostrado(TTipoDAEE tipo, int codigo)
{
    if (tipo != TTipoDAEE::PLU)
        return QString::number(codigo);
    if (codigo < 0)
        return QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0'));
    char digitos[16];
    const char *fim = std::to_chars(digitos, digitos + sizeof digitos, codigo).ptr;
    const qsizetype n = fim - digitos;
    QString t(std::max<qsizetype>(8 - n, 0), QLatin1Char('0'));
    t.append(QLatin1StringView(digitos, n));
    return t;
}

// A station of the current database, as the comparison reads it.
struct TEstacaoAtual {
    int Codigo = 0;
    QString Nome;
    QString Latitude;   // packed DDMMSS
    QString Longitude;  // packed DDMMSS
    int Operadora = NULO_INT;
    int Responsavel = NULO_INT;
    QString SiglaOperadora;
    QString SiglaResponsavel;

    bool DaDAEE() const { return Operadora == ENTIDADE_DAEE || Responsavel == ENTIDADE_DAEE; }
};

// The whole degrees and the seconds of the rest, these rounded to the
// nearest whole (halves to the even neighbour); false where there are none
// (an infinite, not-a-number or huge value).
bool PartesGMS(double graus, long long &g, long long &s)
{
    const double a = std::fabs(graus);
    if (!std::isfinite(a) || a >= 1e9)
        return false;
    g = static_cast<long long>(std::floor(a));
    s = static_cast<long long>(std::nearbyint((a - double(g)) * 3600.0));
    if (s >= 3600) {
        ++g;
        s -= 3600;
    }
    return true;
}

// DecimalParaGMS(graus).Compacto() written at once into one text.
QString Compacto(double graus)
{
    if (EhNulo(graus))
        return QString();
    long long g = 0, s = 0;
    if (!PartesGMS(graus, g, s))
        return DecimalParaGMS(graus).Compacto();
    char texto[64];
    char *p = texto;
    for (const long long parte : {g, s / 60, s % 60}) {
        if (parte < 10)
            *p++ = '0';
        p = std::to_chars(p, texto + sizeof texto, parte).ptr;
    }
    return QString::fromLatin1(texto, p - texto);
}

}  // namespace

QString TextoTipoDAEE(TTipoDAEE tipo)
{
    return tipo == TTipoDAEE::PLU ? QStringLiteral("PLU") : QStringLiteral("FLU");
}

QString TabelaMedicoesDAEE(TTipoDAEE tipo)
{
    return tipo == TTipoDAEE::PLU ? TABELA_DAEE_PLUVIOMETRICAS : TABELA_DAEE_FLUVIOMETRICAS;
}

bool TPeriodoDAEE::Contem(int mes, int ano) const
{
    const long long m = ano * 12LL + mes;
    return m >= AnoInicio * 12LL + MesInicio && m <= AnoFim * 12LL + MesFim;
}

// ---- Routines -------------------------------------------------------------------

QString TextoAnosDAEE(const QString &coluna)
{
    // The year's text is the text of its own integer value, and that value
    // lies in the period: the same rows as the text being one of the years'
    // texts, without a list of them.
    const QString ano = QStringLiteral("substr(") + coluna + QStringLiteral(", ?, ?)");
    return QLatin1Char('(') + ano + QStringLiteral(" = CAST(CAST(") + ano + QStringLiteral(" AS INTEGER) AS TEXT) AND CAST(")
        + ano + QStringLiteral(" AS INTEGER) BETWEEN ? AND ?)");
}

void ValoresAnosDAEE(const TPeriodoDAEE &periodo, QVariantList &parametros)
{
    parametros << 1 << 4 << 1 << 4 << 1 << 4 << periodo.AnoInicio << periodo.AnoFim;
}

QString ListarAnos(int primeiro, int ultimo)
{
    QStringList anos;
    for (int a = primeiro; a <= ultimo; ++a)
        anos << QString::number(a);
    return anos.join(QLatin1Char(','));
}

QString ValidarCodigo(const QString &texto)
{
    return SoDigitos(texto) ? texto : CODIGO_DAEE_INVALIDO;
}

QString JuntarCodigos(const QStringList &codigos)
{
    return codigos.isEmpty() ? QStringLiteral("00000000") : codigos.join(QLatin1Char(','));
}

bool CodigoEstacaoDAEE(QStringView prefixo, int &codigo)
{
    if (!SoDigitos(prefixo))
        return false;
    long long valor = 0;
    for (QChar c : prefixo) {
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<int>::max())
            return false;
    }
    codigo = int(valor);
    return true;
}

TGMS DecimalParaGMS(double graus)
{
    long long g = 0, s = 0;
    if (!PartesGMS(graus, g, s))
        return {};
    // At least two digits, a zero before a single one.
    const auto dois = [](long long v) {
        QString t = QString::number(v);
        if (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        return t;
    };
    return {dois(g), dois(s / 60), dois(s % 60)};
}

QString MostrarGMS(const QString &compacto)
{
    // The pieces as views of the packed text, into one text made at its size.
    const QStringView t(compacto);
    QString r;
    r.reserve(std::min<qsizetype>(t.size(), 6) + 2);
    r.append(t.mid(0, 2)).append(QLatin1Char(':')).append(t.mid(2, 2)).append(QLatin1Char(':')).append(t.mid(4, 2));
    return r;
}

QString TLinhaPendenciaCadastroDAEE::Coluna(int coluna) const
{
    switch (coluna) {
    case 2: return Codigo;
    case 3: return Tipo;
    case 4: return NomeTarvo;
    case 5: return NomeDAEE;
    case 6: return LongitudeTarvo;
    case 7: return LongitudeDAEE;
    case 8: return LatitudeTarvo;
    case 9: return LatitudeDAEE;
    case 10: return SiglaResponsavel;
    case 11: return SiglaOperadora;
    default: return QString();
    }
}

QStringList TitulosRegistroCorretoDAEE()
{
    return {S("Importar"), S("Código da Estação"), S("Tipo de Dado"), S("Nome da Estação")};
}

QStringList TitulosPendenciaCadastroDAEE()
{
    return {S("Importar"),         S("Cód. Tarvo"),  S("Tipo de Dado"), S("Nome Estação(Tarvo)"),
            S("Nome Estação(DAEE)"), S("Long.(Tarvo)"), S("Long.(DAEE)"),  S("Lat.(Tarvo)"),
            S("Lat.(DAEE)"),       S("Sigla Responsável(Tarvo)"), S("Sigla Operadora(Tarvo)")};
}

QStringList TitulosEstacaoInexistenteDAEE()
{
    return {S("Código da Estação"), S("Tipo de Dado"), S("Longitude"), S("Latitude"), S("Nome da Estação")};
}

QString TextoValorDAEE(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valor.toDouble();
        if (!std::isfinite(v))
            return QString::number(v);
        // A single-precision value by its own shortest text (999.9, not 999.9000244140625).
        char buf[400];
        std::to_chars_result r;
        const float f = float(v);
        if (std::isfinite(f) && double(f) == v)
            r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
        else
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (r.ec != std::errc())
            return QString::number(v, 'g', 17);
        QString t = QString::fromLatin1(buf, int(r.ptr - buf));
        // A whole number has no point to replace (nor a locale to ask).
        const qsizetype ponto = t.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            t.replace(ponto, 1, QLocale().decimalPoint());
        return t;
    }
    default:
        return valor.toString();
    }
}

QString TLinhaLidaDAEE::Texto(qsizetype coluna) const
{
    // A text as it stands (the data layer's value holds the same text);
    // anything else through that value.
    QStringView texto;
    if (m_linha.Texto(coluna, texto))
        return texto.toString();
    return TextoValorDAEE(m_linha.Valor(coluna));
}

QStringView TLinhaLidaDAEE::Vista(qsizetype coluna, QString &guardado) const
{
    QStringView texto;
    if (m_linha.Texto(coluna, texto))
        return texto;
    guardado = TextoValorDAEE(m_linha.Valor(coluna));
    return guardado;
}

void LerLinhasDAEE(TDBanco &banco, const QString &sql, const QVariantList &parametros,
                  const std::function<void(const TLinhaLidaDAEE &)> &porLinha)
{
    LerLinhaALinha(banco, sql, parametros, [&](const TDLinhaLida &linha) { porLinha(TLinhaLidaDAEE(linha)); });
}

// ---- The passes ---------------------------------------------------------------------

TAnaliseDAEE::TAnaliseDAEE(TDBanco &copia, TDBanco &atual, TAcompanhamento *relator)
    : m_copia(copia), m_atual(atual), m_relator(relator)
{
}

namespace {

// The DAEE stations of a kind with rows in the years, one per distinct
// prefix, name and position, in order of prefix (a missing one first, as
// "Código Inexistente"), name and position.
QList<TCandidatoDAEE> LerCandidatos(TDBanco &copia, TTipoDAEE tipo, const TPeriodoDAEE &periodo)
{
    // The years are bound, so the text is the same for every period: made
    // once for each kind.
    // CROSS JOIN keeps the stations with rows as the outer loop, where the
    // plan had them anyway, and lets SQLite hand them over as they are found
    // instead of writing them first into a table of their own: the same rows
    // reach the grouping in the same order (which row of a group whose
    // texts differ only in case gives its values stays the same).
    const auto texto = [](TTipoDAEE t) {
        return QStringLiteral(
                   "SELECT CASE WHEN c.PrefixoDNAEE IS NULL THEN ? ELSE c.PrefixoDNAEE END AS codigodaee, "
                   "c.PrefixoDNAEE IS NULL AS semprefixo, c.Nome_Posto AS nomedaee, "
                   "c.LatitudeGraus AS latitudedaee, c.LongitudeGraus AS longitudedaee "
                   "FROM (SELECT DISTINCT NroPosto FROM \"")
            + TabelaMedicoesDAEE(t) + QStringLiteral("\" WHERE ") + TextoAnosDAEE(S("\"AnoMesMedição\""))
            + QStringLiteral(") t CROSS JOIN cadastropostos c WHERE t.NroPosto = c.NroPosto"
                             " GROUP BY c.PrefixoDNAEE, c.Nome_Posto, c.LatitudeGraus, c.LongitudeGraus"
                             " ORDER BY c.PrefixoDNAEE ASC, c.Nome_Posto, c.LatitudeGraus, c.LongitudeGraus");
    };
    static const QString textos[] = {texto(TTipoDAEE::PLU), texto(TTipoDAEE::FLU)};
    const QString &sql = textos[tipo == TTipoDAEE::PLU ? 0 : 1];
    QVariantList parametros;
    parametros.reserve(9);
    parametros << CODIGO_DAEE_INEXISTENTE;
    ValoresAnosDAEE(periodo, parametros);
    // The columns by their place in the statement: codigodaee, semprefixo,
    // nomedaee, latitudedaee, longitudedaee.
    QList<TCandidatoDAEE> candidatos;
    LerLinhasDAEE(copia, sql, parametros, [&](const TLinhaLidaDAEE &linha) {
        TCandidatoDAEE c;
        c.Prefixo = linha.Texto(0);
        c.SemPrefixo = InteiroDeValor(linha.Valor(1)) != 0;
        c.Nome = linha.Texto(2);
        c.Latitude = linha.Texto(3);
        c.Longitude = linha.Texto(4);
        c.Valido = !c.SemPrefixo && CodigoEstacaoDAEE(c.Prefixo, c.Codigo);
        candidatos << c;
    });
    return candidatos;
}

// The distinct station codes of the valid candidates, ascending.
QList<int> Codigos(const QList<TCandidatoDAEE> &candidatos)
{
    QList<int> codigos;
    for (const TCandidatoDAEE &c : candidatos)
        if (c.Valido)
            codigos << c.Codigo;
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    return codigos;
}

// Runs the statement over the codes, a batch at a time: `texto(marcas)` gives
// the statement for a batch; the codes first, then the other values.
void PorLotes(TDBanco &banco, const QList<int> &codigos, const std::function<QString(const QString &)> &texto,
              const QVariantList &outros, const std::function<void(const TLinhaLidaDAEE &)> &porLinha)
{
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += LOTE_CODIGOS) {
        const qsizetype n = std::min(LOTE_CODIGOS, codigos.size() - inicio);
        QVariantList parametros;
        parametros.reserve(n + outros.size());
        for (qsizetype i = 0; i < n; ++i)
            parametros << codigos.at(inicio + i);
        parametros << outros;
        LerLinhasDAEE(banco, texto(MarcasParametros(n)), parametros, porLinha);
    }
}

// A text column as TDConsulta::LerTexto reads it: a null as the null text.
QString TextoLido(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

}  // namespace

const TResultadoAnaliseDAEE &TAnaliseDAEE::Analisar(const TPeriodoDAEE &periodo)
{
    Limpar();
    const QList<TCandidatoDAEE> plu = LerCandidatos(m_copia, TTipoDAEE::PLU, periodo);
    EstacoesInexistentes(TTipoDAEE::PLU, plu);
    const QList<TCandidatoDAEE> flu = LerCandidatos(m_copia, TTipoDAEE::FLU, periodo);
    EstacoesInexistentes(TTipoDAEE::FLU, flu);
    CompararCadastro(TTipoDAEE::FLU, flu);
    CompararCadastro(TTipoDAEE::PLU, plu);
    return m_resultado;
}

void TAnaliseDAEE::AvisarSemEstacoes(TTipoDAEE tipo, const QList<TCandidatoDAEE> &candidatos)
{
    // Once per analysis, whatever pass finds it first; each kind that found
    // none says so, with the file's codes it looked for.
    QStringList codigos;
    for (const TCandidatoDAEE &c : candidatos)
        if (c.Valido && !codigos.contains(c.Prefixo.trimmed()))
            codigos << c.Prefixo.trimmed();
    constexpr qsizetype MOSTRADOS = 10;
    QString lista = codigos.mid(0, MOSTRADOS).join(QStringLiteral(", "));
    if (codigos.size() > MOSTRADOS)
        lista += QStringLiteral(" e mais %1").arg(codigos.size() - MOSTRADOS);
    const QString frase = codigos.isEmpty()
                              ? QStringLiteral("Nenhuma estação %1 do DAEE está em Registros Permanentes.")
                                    .arg(TextoTipoDAEE(tipo))
                              : QStringLiteral("Estações %1 do DAEE que não estão em Registros Permanentes: %2.")
                                    .arg(TextoTipoDAEE(tipo), lista);
    for (QString &m : m_resultado.Mensagens)
        if (m.startsWith(MENSAGEM_SEM_ESTACOES_DAEE)) {
            if (!m.contains(frase))
                m += QLatin1Char(' ') + frase;
            return;
        }
    m_resultado.Mensagens << MENSAGEM_SEM_ESTACOES_DAEE + QLatin1Char(' ') + frase;
}

void TAnaliseDAEE::Percorrer(const QList<TCandidatoDAEE> &candidatos)
{
    if (!m_relator)
        return;
    m_relator->DefinirMaximo(int(candidatos.size()));
    for (qsizetype i = 0; i < candidatos.size(); ++i) {
        m_relator->VerificarParada();
        m_relator->Avancar();
    }
}

void TAnaliseDAEE::EstacoesInexistentes(TTipoDAEE tipo, QList<TCandidatoDAEE> candidatos)
{
    Percorrer(candidatos);

    // The stations of the current database among them, ascending.
    QList<int> existentes;
    PorLotes(
        m_atual, Codigos(candidatos),
        [](const QString &marcas) {
            return QStringLiteral("SELECT Codigo FROM Estacao WHERE Codigo IN (") + marcas
                + QStringLiteral(") AND Importado = ? AND ImportadoRepetido = ? AND Removido = ?");
        },
        {AREA_PERMANENTE, 0, 0}, [&](const TLinhaLidaDAEE &c) { existentes << InteiroDeValor(c.Valor(0)); });
    // None of them is a station of the current database: all of them are
    // listed as missing, and the message says why the other lists stay empty.
    if (existentes.isEmpty() && !candidatos.isEmpty())
        AvisarSemEstacoes(tipo, candidatos);
    std::sort(existentes.begin(), existentes.end());

    // Each station marks the first candidate of its code still unmarked.
    for (int codigo : existentes)
        for (TCandidatoDAEE &c : candidatos)
            if (c.Valido && !c.Marcado && c.Codigo == codigo) {
                c.Marcado = true;
                break;
            }

    const QString texto = TextoTipoDAEE(tipo);
    for (const TCandidatoDAEE &c : candidatos) {
        if (c.Marcado)
            continue;
        TLinhaEstacaoInexistenteDAEE linha;
        linha.Codigo = ValidarCodigo(c.Prefixo) == CODIGO_DAEE_INVALIDO ? c.Prefixo : ValidarCodigo(c.Prefixo);
        linha.Tipo = texto;
        linha.Longitude = MostrarGMS(c.Longitude);
        linha.Latitude = MostrarGMS(c.Latitude);
        linha.Nome = c.Nome;
        m_resultado.EstacaoInexistente << linha;
    }
}

void TAnaliseDAEE::CompararCadastro(TTipoDAEE tipo, const QList<TCandidatoDAEE> &lidos)
{
    QList<TCandidatoDAEE> comPrefixo;
    for (const TCandidatoDAEE &c : lidos)
        if (!c.SemPrefixo)
            comPrefixo << c;
    Percorrer(comPrefixo);
    // What pass 1 listed (both kinds) stays out.
    QSet<QString> excluidos;
    for (const TLinhaEstacaoInexistenteDAEE &l : m_resultado.EstacaoInexistente)
        if (l.Codigo != CODIGO_DAEE_INEXISTENTE)
            excluidos.insert(l.Codigo);
    QList<TCandidatoDAEE> candidatos;
    for (const TCandidatoDAEE &c : comPrefixo)
        if (!excluidos.contains(c.Prefixo) && c.Valido)
            candidatos << c;

    QList<TEstacaoAtual> estacoes;
    PorLotes(
        m_atual, Codigos(candidatos),
        [](const QString &marcas) {
            return QStringLiteral(
                       "SELECT e.Codigo AS codigo, e.Nome AS nome, e.Longitude AS longi, e.Latitude AS lat, "
                       "op.Sigla AS opsigla, resp.Sigla AS respsigla, op.Codigo AS codigooperadora, "
                       "resp.Codigo AS codigoresponsavel FROM (SELECT * FROM Estacao WHERE Codigo IN (")
                + marcas
                + QStringLiteral(
                    ") AND Importado = ? AND ImportadoRepetido = ? AND Removido = ?) e "
                    // A station without an operator or a responsible entity
                    // (or with one not in the catalogue) is compared all the same.
                    "LEFT JOIN Entidade op ON op.Codigo = e.OperadoraCodigo AND op.Importado = ? "
                    "AND op.ImportadoRepetido = ? AND op.Removido = ? "
                    "LEFT JOIN Entidade resp ON resp.Codigo = e.ResponsavelCodigo AND resp.Importado = ? "
                    "AND resp.ImportadoRepetido = ? AND resp.Removido = ?");
        },
        {AREA_PERMANENTE, 0, 0, AREA_PERMANENTE, 0, 0, AREA_PERMANENTE, 0, 0}, [&](const TLinhaLidaDAEE &c) {
            // The columns by their place: codigo, nome, longi, lat, opsigla,
            // respsigla, codigooperadora, codigoresponsavel.
            TEstacaoAtual e;
            e.Codigo = InteiroDeValor(c.Valor(0));
            e.Nome = TextoLido(c.Valor(1));
            e.Longitude = Compacto(RealDeValor(c.Valor(2)));
            e.Latitude = Compacto(RealDeValor(c.Valor(3)));
            e.SiglaOperadora = TextoLido(c.Valor(4));
            e.SiglaResponsavel = TextoLido(c.Valor(5));
            e.Operadora = InteiroDeValor(c.Valor(6));
            e.Responsavel = InteiroDeValor(c.Valor(7));
            estacoes << e;
        });
    if (estacoes.isEmpty()) {
        if (!candidatos.isEmpty())
            AvisarSemEstacoes(tipo, candidatos);
        return;
    }
    std::stable_sort(estacoes.begin(), estacoes.end(),
                     [](const TEstacaoAtual &a, const TEstacaoAtual &b) { return a.Codigo < b.Codigo; });

    const QString texto = TextoTipoDAEE(tipo);
    const bool plu = tipo == TTipoDAEE::PLU;

    // Agreement in everything, the entity included.
    for (TCandidatoDAEE &c : candidatos)
        for (const TEstacaoAtual &e : estacoes)
            if (!c.Marcado && c.Codigo == e.Codigo && c.Nome == e.Nome && c.Latitude == e.Latitude
                && c.Longitude == e.Longitude && e.DaDAEE()) {
                c.Marcado = true;
                m_resultado.RegistroCorreto << TLinhaRegistroCorretoDAEE{true, CodigoMostrado(tipo, e.Codigo), texto,
                                                                          e.Nome};
            }

    // The others, against every station of their code.
    for (const TCandidatoDAEE &c : candidatos) {
        if (c.Marcado)
            continue;
        for (const TEstacaoAtual &e : estacoes) {
            if (e.Codigo != c.Codigo)
                continue;
            TLinhaPendenciaCadastroDAEE l;
            l.Codigo = CodigoMostrado(tipo, e.Codigo);
            l.Tipo = texto;
            l.NomeTarvo = e.Nome;
            l.NomeDAEE = c.Nome;
            l.LongitudeTarvo = MostrarGMS(e.Longitude);
            l.LongitudeDAEE = MostrarGMS(c.Longitude);
            l.LatitudeTarvo = MostrarGMS(e.Latitude);
            l.LatitudeDAEE = MostrarGMS(c.Latitude);
            l.SiglaResponsavel = e.SiglaResponsavel;
            l.SiglaOperadora = e.SiglaOperadora;
            const auto difere = [plu](const QString &a, const QString &b) {
                return plu ? a != b : a.trimmed() != b.trimmed();
            };
            // The yellow cell of a pair: the current database's for PLU, DAEE's for FLU.
            const int lado = plu ? 0 : 1;
            l.Amarela[4 + lado] = e.Nome != c.Nome;
            l.Amarela[6 + lado] = difere(l.LongitudeTarvo, l.LongitudeDAEE);
            l.Amarela[8 + lado] = difere(l.LatitudeTarvo, l.LatitudeDAEE);
            l.Amarela[10] = l.Amarela[11] = !e.DaDAEE();
            m_resultado.PendenciaCadastro << l;
        }
    }
}

// ---- The DAEE file ----------------------------------------------------------------------

TOrigemDAEE::TOrigemDAEE() : m_banco(std::make_unique<TDBanco>()) {}

TOrigemDAEE::~TOrigemDAEE()
{
    m_banco.reset();
}

bool TOrigemDAEE::Abrir(const QString &arquivo, TAcompanhamento *relator)
{
    m_banco = std::make_unique<TDBanco>();
    // The working database or one of its companions is no DAEE file: refused
    // before anything looks into it.
    RecusarFonteSQLiteDoBanco(arquivo);
    // A working copy made before is an SQLite file; anything else goes to the
    // Access reader, which tells what it is not.
    bool sqlite = false;
    // Read through SQLite's file layer: the file may be one this program has
    // open, whose locks a descriptor closed here would drop.
    sqlite = LerInicioArquivo(arquivo, 16) == QByteArray("SQLite format 3\0", 16);
    if (sqlite)
        m_copia.CopiarSQLite(arquivo);
    else if (!m_copia.CopiarAccess(arquivo, relator))
        return false;
    m_banco = NovaConexao();
    VerificarTabelas(*m_banco);
    return true;
}

void TOrigemDAEE::Fechar()
{
    m_banco = std::make_unique<TDBanco>();
}

std::unique_ptr<TDBanco> TOrigemDAEE::NovaConexao() const
{
    auto banco = std::make_unique<TDBanco>();
    banco->TipoBanco = tbdArquivoAccess;
    banco->FonteDados = m_copia.Caminho();
    banco->Conectar();
    return banco;
}

void TOrigemDAEE::VerificarTabelas(TDBanco &copia)
{
    const QStringList tabelas = copia.Conexao().tables();
    for (const QString &t : {TABELA_DAEE_CADASTRO, TABELA_DAEE_PLUVIOMETRICAS, TABELA_DAEE_FLUVIOMETRICAS}) {
        bool achou = false;
        for (const QString &n : tabelas)
            achou = achou || n.compare(t, Qt::CaseInsensitive) == 0;
        if (!achou)
            throw TExcecao(S("o arquivo não é um banco de dados do DAEE: falta a tabela %1.").arg(t));
    }
}
