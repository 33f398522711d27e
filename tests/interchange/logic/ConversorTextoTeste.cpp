/*
 * Builds fixed-column text lines and runs them through the text importer against a SQLite file
 * extracted anew for each conversion. The line helpers return plain strings, which the string-list
 * Converter joins and hands to the byte version; that one writes the text file, extracts the
 * database, runs the optional hook and imports. Reads then share one lazily opened connection,
 * dropped before each conversion so that it cannot outlast the file it was opened on. SetUp must
 * have set both paths before a conversion or a read.
 */
#include "ConversorTextoTeste.h"

#include "common/ContagemTeste.h"
#include "common/ConexaoArquivoTeste.h"
#include "core/Conversoes.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Linhas {

// The cut keeps the right end: "123456" in width 5 gives "23456", while "12" gives three blanks
// and "12". Empty text gives a blank field.
QString Campo(const QString &texto, int largura)
{
    return QStringLiteral("%1").arg(texto, largura).right(largura);
}

// Eight digits is a minimum width: a longer code is not cut and would shift the columns after it.
QString Codigo(int codigo)
{
    return QString::asprintf("%08d", codigo);
}

static QString Dd(int n)
{
    return QString::asprintf("%02d", n);
}

// The line always gets 31 fields: days missing from the list become blanks and entries past the
// 31st are ignored.
static QString Dias(const QStringList &dias, int largura)
{
    QString s;
    for (int d = 0; d < 31; ++d)
        s += Campo(d < dias.size() ? dias.at(d) : QString(), largura);
    return s;
}

// The blank after the code brings the heading to 17 characters (2 + 8 + 1 + 2 + 4), so day d
// starts at column 18 + 5 * (d - 1). The year is not padded, so it needs four digits.
QString R02(int codigo, int mes, int ano, const QStringList &dias)
{
    return QStringLiteral("02") + Codigo(codigo) + QLatin1Char(' ') + Dd(mes) + QString::number(ano) + Dias(dias, 5);
}

QString R03(int codigo, int dia, int mes, int ano, const QString &l07, const QString &l17)
{
    return QStringLiteral("03") + Codigo(codigo) + Dd(dia) + Dd(mes) + QString::number(ano) + Campo(l07, 5)
        + Campo(l17, 5);
}

// Date and hour end at column 20 and four blanks follow, which puts the value in columns 25 to 28.
static QString Horaria(const char *tipo, int codigo, int dia, int mes, int ano, int hora, const QString &valor)
{
    return QString::fromLatin1(tipo) + Codigo(codigo) + Dd(dia) + Dd(mes) + QString::number(ano) + Dd(hora)
        + QStringLiteral("    ") + Campo(valor, 4);
}

QString R04(int codigo, int dia, int mes, int ano, int hora, const QString &valor)
{
    return Horaria("04", codigo, dia, mes, ano, hora, valor);
}

QString R07(int codigo, int dia, int mes, int ano, int hora, const QString &valor)
{
    return Horaria("07", codigo, dia, mes, ano, hora, valor);
}

QString R05(int codigo, int mes, int ano, const QStringList &dias)
{
    return QStringLiteral("05") + Codigo(codigo) + QLatin1Char(' ') + Dd(mes) + QString::number(ano) + Dias(dias, 4);
}

QString R06(int codigo, int dia, int mes, int ano, const QString &l07, const QString &l17)
{
    return QStringLiteral("06") + Codigo(codigo) + Dd(dia) + Dd(mes) + QString::number(ano) + Campo(l07, 4)
        + Campo(l17, 4);
}

// Fields may come in any column order, and a later one overwrites what it overlaps. {1, "AB"}, {5,
// "X"}, {2, "Z"} gives "AZ  X". Columns must be 1 or more.
QString Montar(std::initializer_list<std::pair<int, QString>> campos)
{
    QString linha;
    for (const auto &[coluna, texto] : campos) {
        if (linha.size() < coluna - 1)
            linha += QString(coluna - 1 - linha.size(), QLatin1Char(' '));
        linha = linha.left(coluna - 1) + texto + linha.mid(coluna - 1 + texto.size());
    }
    return linha;
}

QString Esquerda(const QString &texto, int largura)
{
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

// The first text fills columns 1 to 61 (2 + 8 + 1 + 50), so the type falls on column 62. A type
// longer than one character, or a state longer than two, is partly overwritten by the next field.
QString Inventario(int codigo, const QString &nome, const QString &tipo, const QString &uf, const QString &latitude)
{
    return Montar({{1, QStringLiteral("01") + Codigo(codigo) + QStringLiteral("1") + Esquerda(nome, 50) + tipo},
                   {63, QStringLiteral("00006")},
                   {68, Esquerda(QStringLiteral("BACIA DO PARANA"), 50)},
                   {118, QStringLiteral("00064")},
                   {123, QStringLiteral("00123")},
                   {178, uf},
                   {180, QStringLiteral("04567")},
                   {235, QStringLiteral("00001")},
                   {290, Campo(latitude, 11)},
                   {301, Campo(QStringLiteral("-46.6333"), 11)},
                   {312, Campo(QStringLiteral("760.5"), 8)},
                   {320, Campo(QStringLiteral("1520.25"), 13)},
                   {333, QStringLiteral("110010001")}});
}

// Column 11 holds "2" where the inventory line has "1"; the digit tells the two kinds of record 01
// apart.
QString Descricao(int codigo, const QString &pedaco)
{
    return QStringLiteral("01") + Codigo(codigo) + QStringLiteral("2") + Esquerda(pedaco, 100);
}

// The date and sequence go in unpadded, so their lengths decide where the piece starts.
QString Historico(int codigo, const QString &ddmmaaaa, const QString &sequencia, const QString &pedaco)
{
    return QStringLiteral("13") + Codigo(codigo) + ddmmaaaa + sequencia + Esquerda(pedaco, 100);
}

} // namespace Linhas

void ConversorTexto::SetUp()
{
    LocaleBrasil::SetUp();
    ASSERT_TRUE(m_pasta.isValid());
    m_arquivo = m_pasta.filePath(QStringLiteral("agencia.txt"));
    m_intermediario = m_pasta.filePath(QStringLiteral("pelvorin.db"));
}

void ConversorTexto::TearDown()
{
    m_leitura.reset();
    LocaleBrasil::TearDown();
}

bool ConversorTexto::Converter(const QByteArray &bytes)
{
    // The old connection must go before the database file is extracted again; the next read opens
    // a new one.
    m_leitura.reset();
    QFile f(m_arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing flushes the buffered bytes, so the importer finds the complete text on disk.
    f.close();
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    // The hook needs the extracted tables to exist and must finish before the import writes rows.
    if (m_antesDaConversao)
        m_antesDaConversao(m_intermediario);
    return m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, TOrigensImportacao{}, m_errosGranulometria,
                                            m_relator);
}

// Only a last line exactly equal to "99" counts as the closing record. An empty list produces a
// file holding just that record.
bool ConversorTexto::Converter(const QStringList &linhas)
{
    // A whole file ends with its record 99.
    const QStringList todas = !linhas.isEmpty() && linhas.last() == QLatin1String("99")
                                  ? linhas
                                  : linhas + QStringList{QStringLiteral("99")};
    return Converter((todas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

namespace {

const QString SENTINELA = QStringLiteral("-7777");

} // namespace

bool ConversorTexto::ConverterComSentinelas(const QStringList &linhas, const QStringList &tabelas)
{
    m_antesDaConversao = [&tabelas](const QString &caminho) {
        const std::unique_ptr<TDBanco> banco = ConexaoArquivo(caminho);
        QSqlQuery q(banco->Conexao());
        for (const QString &tabela : tabelas) {
            QStringList colunas, chave;
            EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(") + tabela + QLatin1Char(')')));
            while (q.next()) {
                colunas << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()
                        + QStringLiteral(" DEFAULT ") + SENTINELA;
                if (q.value(5).toInt() > 0)
                    chave << q.value(1).toString();
            }
            // An unknown table yields no columns. The assertion then leaves only the lambda, so
            // later tables stay as they were and the conversion still runs.
            ASSERT_FALSE(colunas.isEmpty()) << tabela.toStdString();
            if (!chave.isEmpty())
                colunas << QStringLiteral("PRIMARY KEY (") + chave.join(QStringLiteral(", ")) + QLatin1Char(')');
            EXPECT_TRUE(q.exec(QStringLiteral("DROP TABLE ") + tabela)) << q.lastError().text().toStdString();
            EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (")
                               + colunas.join(QStringLiteral(", ")) + QLatin1Char(')')))
                << q.lastError().text().toStdString();
        }
    };
    const bool convertido = Converter(linhas);
    // The hook holds a reference to this call's table list, so it must not survive into a later
    // Converter call.
    m_antesDaConversao = nullptr;
    return convertido;
}

// An empty table also gives an empty list, so a test should check separately that rows were
// written. A column written as Null is not reported, but a genuine value of -7777 would be.
QStringList ConversorTexto::ColunasComSentinela(const QString &tabela, const QStringList &naoGravadas)
{
    // The stamps of a record's last change: a new row has none yet.
    static const QStringList ULTIMA_ALTERACAO{QStringLiteral("DataAlt"), QStringLiteral("RespAlt")};
    QStringList colunas;
    for (const QVariantMap &linha : Linhas(QStringLiteral("SELECT * FROM ") + tabela))
        for (auto i = linha.cbegin(); i != linha.cend(); ++i)
            if (!i.value().isNull() && i.value().toString() == SENTINELA && !colunas.contains(i.key())
                && !ULTIMA_ALTERACAO.contains(i.key()) && !naoGravadas.contains(i.key()))
                colunas << i.key();
    return colunas;
}

// A reference obtained here is no longer valid after another Converter call.
TDBanco &ConversorTexto::Leitura()
{
    if (!m_leitura)
        m_leitura = ConexaoArquivo(m_intermediario);
    return *m_leitura;
}

// Rows are copied into maps ordered by column name, so SELECT order is lost and columns sharing a
// name collapse into one; give such columns aliases.
QList<QVariantMap> ConversorTexto::Linhas(const QString &sql, const QVariantList &parametros)
{
    TDConsulta c(Leitura());
    c.Abrir(sql, parametros);
    QList<QVariantMap> linhas;
    for (; !c.FimDeDados(); c.Proximo()) {
        QVariantMap m;
        for (const QString &col : c.Colunas())
            m.insert(col, c.LerValor(col));
        linhas << m;
    }
    return linhas;
}

// Takes the first column by name, not by position: "SELECT b, a" returns a. Select a single column
// to avoid surprises. No rows gives an invalid QVariant.
QVariant ConversorTexto::Valor(const QString &sql, const QVariantList &parametros)
{
    const QList<QVariantMap> l = Linhas(sql, parametros);
    if (l.isEmpty() || l.first().isEmpty())
        return QVariant();
    return l.first().first();
}

int ConversorTexto::Contar(const QString &tabela, const TOrigemFonte &origem)
{
    return ContarLinhas(Leitura(), tabela, origem);
}
