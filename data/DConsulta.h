#pragma once
// One SQL text at a time over the connection of a TDBanco: opens a SELECT and
// walks its rows, or executes a statement and tells how many rows it changed.
// The readers turn SQL Null into the null values (NULO_INT, NULO_REAL, empty
// text). Failures raise ESqlFalha (EConvertError for a value of the wrong kind).
//
// The rows of an opened SELECT are read at once, so the statement does not keep
// a cursor open on the connection while the caller walks them (on a server it
// runs without a cursor: TLeituraDireta).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "core/OrigemFonte.h"

#include "data/DComandoSQL.h"

class QSqlQuery;
class TDBanco;
struct TSqlParametros;

class TDConsulta {
public:
    explicit TDConsulta(TDBanco &banco);
    ~TDConsulta();
    TDConsulta(const TDConsulta &) = delete;
    TDConsulta &operator=(const TDConsulta &) = delete;
    // The connection it runs on.
    TDBanco &Banco() const { return m_banco; }

    // Kept for the callers that choose the cursor mode; rows are always read
    // into memory and blobs written with GravarBlob, so it changes nothing.
    void DefinirSomenteLeitura(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }

    // Opens a SELECT; the cursor stands on the first row (or past the end).
    // Values go as bound parameters (positional "?"): the text is checked
    // first (VerificarSQL), with the place that hands it over.
    void Abrir(const QString &sql, const QVariantList &parametros = {},
               const TOrigemFonte &origem = TOrigemFonte::current());
    // Executes a statement and returns the number of rows it changed.
    int Executar(const QString &sql, const QVariantList &parametros = {},
                 const TOrigemFonte &origem = TOrigemFonte::current());
    // The bound form of a statement of the builder.
    void Abrir(const TSqlParametros &comando, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        Abrir(comando.Texto, comando.Parametros, origem);
    }
    int Executar(const TSqlParametros &comando, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return Executar(comando.Texto, comando.Parametros, origem);
    }

    void Primeiro() { m_linha = 0; }
    void Proximo() { if (m_linha < m_linhas.size()) ++m_linha; }
    bool FimDeDados() const { return m_linha >= m_linhas.size(); }
    int NumRegistros() const { return int(m_linhas.size()); }
    void Fechar();

    // Readers of the current row, by column name (case does not matter).
    QVariant LerValor(const QString &coluna) const;
    double LerFloat(const QString &coluna) const;
    double LerData(const QString &coluna) const;
    double LerHora(const QString &coluna) const;
    double LerCoordenada(const QString &coluna) const;
    int LerInteiro(const QString &coluna) const;
    QString LerTexto(const QString &coluna) const;
    QByteArray LerBlob(const QString &coluna) const;
    QStringList Colunas() const { return m_colunas; }
    // The value of the current row's column at that position of Colunas()
    // (a reader going over every column in order).
    const QVariant &ValorNaPosicao(qsizetype coluna) const;

    // Writes the bytes of a blob column of the current row to a file (created
    // or replaced by the rule of data/ArquivoDestino.h: the open database is
    // refused, a failure leaves the file as it was). A column holding
    // anything but bytes writes nothing.
    void SalvarBlobEmArquivo(const QString &coluna, const QString &arquivo) const;
    // Replaces the blob of the rows of tabela whose colunaChave holds chave
    // (bound) by the bytes of the file; returns the rows changed.
    int CarregarBlobDeArquivo(const QString &tabela, const QString &coluna, const QString &colunaChave, double chave,
                              const QString &arquivo);
    int GravarBlob(const QString &tabela, const QString &coluna, const QString &colunaChave, double chave,
                   const QByteArray &bytes);

private:
    int IndiceColuna(const QString &coluna) const;
    const QVariant &Valor(const QString &coluna) const;

    TDBanco &m_banco;
    QStringList m_colunas;
    // The column after the last one looked up by name: records are mostly
    // read column after column, so that one is tried first.
    mutable int m_proximaColuna = 0;
    QList<QVariantList> m_linhas;
    qsizetype m_linha = 0;
    bool m_somenteLeitura = true;
};

// "?, ?, ?": the marks of n bound values, for a list of them (IN, VALUES).
QString MarcasParametros(qsizetype n);

// Runs a statement of the builder on q, a query of a connection that the
// caller keeps to walk its rows as it reads them (the list models): the text
// checked first (VerificarSQL), the values bound. False when it fails
// (q.lastError() says why).
bool ExecutarComando(QSqlQuery &q, const TSqlParametros &comando,
                     const TOrigemFonte &origem = TOrigemFonte::current());

// The text SQLite keeps a date in, "yyyy-MM-dd HH:mm:ss", read straight from
// its 19 characters (as UTF-16, or as the UTF-8 bytes SQLite gives); false for
// any other text or a date or time out of range (ValorParaData reads the other
// forms and refuses the rest).
bool DataDoTextoSQLite(QStringView texto, double &resultado);
bool DataDoTextoSQLite(QByteArrayView texto, double &resultado);

// Day number of a value read from any driver: a date, a date and time, or a
// text "yyyy-MM-dd[ HH:mm:ss[.zzz]]" (SQLite). NULO_REAL for Null; EConvertError
// for anything else.
double ValorParaData(const QVariant &valor);
// Readers of a driver value, as the query readers: Null gives the null value;
// a value that is no integer (no real) raises EConvertError.
int InteiroDeValor(const QVariant &valor);
double RealDeValor(const QVariant &valor);

// The position of a column among the names of a result, as the readers find
// it: the one after the column last found first (records are mostly read
// column after column), then the name as written, then regardless of case.
// Raises ESqlFalha when there is none.
int PosicaoColuna(const QStringList &nomes, const QString &coluna, int &proxima);
