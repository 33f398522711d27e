#include "data/DConsulta.h"

#include "core/Constantes.h"
#include "core/ErrosSistema.h"
#include "core/Datas.h"
#include "data/ArquivoDestino.h"
#include "data/BancosAbertos.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/VerificacaoSQL.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


#include <climits>
#include <optional>
#include <utility>


TDConsulta::TDConsulta(TDBanco &banco) : m_banco(banco) {}

TDConsulta::~TDConsulta() = default;

void TDConsulta::Fechar()
{
    m_colunas.clear();
    m_linhas.clear();
    m_linha = 0;
}

void TDConsulta::Abrir(const QString &sql, const QVariantList &parametros, const TOrigemFonte &origem)
{
    Fechar();
    VerificarSQL(sql, origem);
    // On an SQLite connection a SELECT runs on the handle, its statement
    // prepared once and kept in the connection's reading cache (a record
    // loaded by identifier, a row looked up by its key, a file's version...):
    // the same rows and values as through the driver, without parsing the
    // text each time.
    if (TDDriver *driver = m_banco.Driver(); driver && driver->LerNativo(sql, parametros, m_colunas, m_linhas))
        return;
    // Every row is read here at once: on a server the statement runs plainly,
    // with the plan for its whole result (a count with parallel workers),
    // not through a cursor planned for its first rows.
    const TLeituraDireta direta(m_banco);
    const TSqlParametros comando{sql, parametros};
    TDDriver *driver = m_banco.Driver();
    const std::unique_ptr<TDLeituraLinhas> leitura =
        driver ? driver->NovaLeitura(comando) : LeituraQtSql(m_banco, comando);
    m_colunas = leitura->Colunas();
    while (leitura->Ler(m_linhas, TDLeituraLinhas::LINHAS_BLOCO) > 0) {
    }
}

int TDConsulta::Executar(const QString &sql, const QVariantList &parametros, const TOrigemFonte &origem)
{
    Fechar();
    VerificarSQL(sql, origem);
    // On an SQLite connection a statement with values, and any statement of
    // an open transaction, runs on the handle, prepared once and kept as a
    // bound SELECT is: a command run in batches of identifiers parses and
    // plans its text once, not once per batch, and a converter writes the
    // same few statements for every line of a file.
    if (!m_banco.ConexaoPerdida()) {
        int linhas = 0;
        // The thread's error object, given up only by a run that failed: a
        // QSqlError allocates its data as it is made, and nearly every run
        // succeeds.
        thread_local QSqlError t_erro;
        if (t_erro.isValid())
            t_erro = QSqlError();
        if (TDDriver *driver = m_banco.Driver(); driver && driver->ExecutarNativo(sql, parametros, linhas, t_erro)) {
            std::optional<QSqlError> erro;
            if (t_erro.isValid())
                erro = std::exchange(t_erro, QSqlError());
            // A stop asked for while it ran raises EParadaPedida first.
            m_banco.DepoisDaEspera();
            if (erro)
                FalharComando(m_banco, QStringLiteral("Falha ao executar o comando no banco de dados"), *erro);
            return linhas;
        }
    }
    QSqlQuery q = ConsultaQtSql(m_banco);
    if (!ExecutarQtSql(m_banco, q, sql, parametros))
        FalharComando(m_banco, QStringLiteral("Falha ao executar o comando no banco de dados"), q.lastError());
    const int n = q.numRowsAffected();
    return n > 0 ? n : 0;
}

bool ExecutarComando(QSqlQuery &q, const TSqlParametros &comando, const TOrigemFonte &origem)
{
    VerificarSQL(comando.Texto, origem);
    if (comando.Parametros.isEmpty())
        return q.exec(comando.Texto);
    if (!q.prepare(comando.Texto))
        return false;
    for (int i = 0; i < comando.Parametros.size(); ++i)
        q.bindValue(i, comando.Parametros.at(i));
    return q.exec();
}

int PosicaoColuna(const QStringList &nomes, const QString &coluna, int &proxima)
{
    if (proxima < nomes.size() && nomes.at(proxima) == coluna)
        return proxima++;
    const QString nome = coluna.trimmed();
    // The name as written first (most callers), then regardless of case.
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes.at(i) == nome) {
            proxima = i + 1;
            return i;
        }
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).compare(nome, Qt::CaseInsensitive) == 0) {
            proxima = i + 1;
            return i;
        }
    throw ESqlFalha(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

int TDConsulta::IndiceColuna(const QString &coluna) const
{
    return PosicaoColuna(m_colunas, coluna, m_proximaColuna);
}

const QVariant &TDConsulta::Valor(const QString &coluna) const
{
    const int i = IndiceColuna(coluna);
    if (FimDeDados())
        throw ESqlFalha(QStringLiteral("Não há registro corrente"));
    return m_linhas.at(m_linha).at(i);
}

const QVariant &TDConsulta::ValorNaPosicao(qsizetype coluna) const
{
    if (FimDeDados())
        throw ESqlFalha(QStringLiteral("Não há registro corrente"));
    return m_linhas.at(m_linha).at(coluna);
}

QVariant TDConsulta::LerValor(const QString &coluna) const
{
    return Valor(coluna);
}

int InteiroDeValor(const QVariant &v)
{
    if (v.isNull())
        return NULO_INT;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok && n >= INT_MIN && n <= INT_MAX)
        return int(n);
    const double d = v.toDouble(&ok);
    if (ok && d >= INT_MIN && d <= INT_MAX && d == double(qlonglong(d)))
        return int(d);
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
}

double RealDeValor(const QVariant &v)
{
    if (v.isNull())
        return NULO_REAL;
    switch (v.typeId()) {
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return double(v.toLongLong());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ValorParaData(v);
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    if (v.typeId() == QMetaType::QString) {
        // A text that is not a number may still be a stored date.
        try {
            return ValorParaData(v);
        } catch (const EConvertError &) {
        }
    }
    throw EConvertError(QStringLiteral("'%1' não é um valor real válido").arg(v.toString()));
}

double TDConsulta::LerFloat(const QString &coluna) const
{
    return RealDeValor(Valor(coluna));
}

double TDConsulta::LerData(const QString &coluna) const
{
    return LerFloat(coluna);
}

double TDConsulta::LerHora(const QString &coluna) const
{
    return LerFloat(coluna);
}

double TDConsulta::LerCoordenada(const QString &coluna) const
{
    return LerFloat(coluna);
}

int TDConsulta::LerInteiro(const QString &coluna) const
{
    return InteiroDeValor(Valor(coluna));
}

QString TDConsulta::LerTexto(const QString &coluna) const
{
    const QVariant &v = Valor(coluna);
    if (v.isNull())
        return QString();
    return v.toString();
}

QByteArray TDConsulta::LerBlob(const QString &coluna) const
{
    const QVariant &v = Valor(coluna);
    if (v.isNull())
        return QByteArray();
    return v.toByteArray();
}

void TDConsulta::SalvarBlobEmArquivo(const QString &coluna, const QString &arquivo) const
{
    const QVariant &v = Valor(coluna);
    if (!v.isNull() && v.typeId() != QMetaType::QByteArray)
        return;
    // Whole or not at all, never over the open database (data/ArquivoDestino.h).
    try {
        GravarArquivoDestino(arquivo, v.toByteArray());
    } catch (const EFalhaRecurso &e) {
        throw ESqlFalha(e.Mensagem());
    }
}

int TDConsulta::CarregarBlobDeArquivo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                                      double chave, const QString &arquivo)
{
    RecusarLeituraDeBancoAberto(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ESqlFalha(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
            .arg(arquivo, TraduzirTextoSistema(f.errorString())));
    return GravarBlob(tabela, coluna, colunaChave, chave, f.readAll());
}

int TDConsulta::GravarBlob(const QString &tabela, const QString &coluna, const QString &colunaChave, double chave,
                           const QByteArray &bytes)
{
    // A typed null byte array would be bound as Null; an empty file is an empty blob.
    return Executar(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + coluna
                        + QStringLiteral(" = ? WHERE ") + colunaChave + QStringLiteral(" = ?"),
                    {QVariant(bytes.isNull() ? QByteArray("") : bytes), chave});
}

namespace {
double DiaEHora(const QDate &d, const QTime &t)
{
    const double dia = QDateParaData(d);
    const double frac = QTimeParaHora(t);
    return dia < 0 ? dia - frac : dia + frac;
}

// "yyyy-MM-dd HH:mm:ss" from its 19 characters (c(i) gives character i).
template <class Caractere>
bool DataDoTexto(qsizetype tamanho, const Caractere &c, double &resultado)
{
    if (tamanho != 19 || c(4) != u'-' || c(7) != u'-' || c(10) != u' ' || c(13) != u':' || c(16) != u':')
        return false;
    const auto num = [&](int de, int n, int &r) {
        r = 0;
        for (int i = de; i < de + n; ++i) {
            const int x = int(c(i)) - int(u'0');
            if (x < 0 || x > 9)
                return false;
            r = r * 10 + x;
        }
        return true;
    };
    int a, m, d, h, mi, se;
    if (!(num(0, 4, a) && num(5, 2, m) && num(8, 2, d) && num(11, 2, h) && num(14, 2, mi) && num(17, 2, se)))
        return false;
    const QDate data(a, m, d);
    const QTime hora(h, mi, se);
    if (!data.isValid() || !hora.isValid())
        return false;
    resultado = DiaEHora(data, hora);
    return true;
}
} // namespace

QString MarcasParametros(qsizetype n)
{
    QString marcas;
    marcas.reserve(3 * n);
    for (qsizetype i = 0; i < n; ++i)
        marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marcas;
}

bool DataDoTextoSQLite(QStringView texto, double &resultado)
{
    return DataDoTexto(texto.size(), [texto](qsizetype i) { return texto[i].unicode(); }, resultado);
}

bool DataDoTextoSQLite(QByteArrayView texto, double &resultado)
{
    return DataDoTexto(texto.size(), [texto](qsizetype i) { return char16_t(static_cast<unsigned char>(texto[i])); },
                       resultado);
}

double ValorParaData(const QVariant &valor)
{
    if (valor.isNull())
        return NULO_REAL;
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return QDateParaData(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        return DiaEHora(dt.date(), dt.time());
    }
    case QMetaType::QTime:
        return QTimeParaHora(valor.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return valor.toDouble();
    default:
        break;
    }
    // SQLite keeps dates as text: "yyyy-MM-dd", with " HH:mm[:ss[.zzz]]" or "T...".
    const QString t = valor.toString().trimmed();
    if (double simples; DataDoTextoSQLite(QStringView(t), simples))
        return simples;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) {
        if (t.size() == 10)
            return QDateParaData(d);
        if (t.size() > 11 && (t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T'))) {
            const QString h = t.mid(11);
            for (const char *f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
                const QTime hora = QTime::fromString(h, QString::fromLatin1(f));
                if (hora.isValid())
                    return DiaEHora(d, hora);
            }
        }
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t));
}
