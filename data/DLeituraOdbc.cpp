/*
 * Reads a SELECT directly through the ODBC driver manager, fetching many rows per call into arrays
 * bound to the columns. LeituraOdbc converts the values, prepares, binds and executes the
 * statement, then has TLeituraOdbc describe and bind the result columns; Ler serves rows from the
 * current block and fetches the next when it runs out. A null result means this read cannot take
 * the statement, while a failed prepare, bind or execute raises through FalharComando.
 * TComandoOdbcEmCurso holds the statement only while an execute or fetch is running, so Cancelar
 * can reach it then.
 */
#include "data/DLeituraOdbc.h"

#include "core/Datas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/FontesOdbc.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QTime>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <vector>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

namespace {

// The driver manager's functions the read calls, resolved once.
struct TApiOdbc {
    SQLRETURN (*AllocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE *) = nullptr;
    SQLRETURN (*FreeHandle)(SQLSMALLINT, SQLHANDLE) = nullptr;
    SQLRETURN (*SetStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) = nullptr;
    SQLRETURN (*PrepareW)(SQLHSTMT, SQLWCHAR *, SQLINTEGER) = nullptr;
    SQLRETURN (*BindParameter)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                               SQLPOINTER, SQLLEN, SQLLEN *) = nullptr;
    SQLRETURN (*Execute)(SQLHSTMT) = nullptr;
    SQLRETURN (*NumResultCols)(SQLHSTMT, SQLSMALLINT *) = nullptr;
    SQLRETURN (*DescribeColW)(SQLHSTMT, SQLUSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *, SQLSMALLINT *,
                              SQLULEN *, SQLSMALLINT *, SQLSMALLINT *) = nullptr;
    SQLRETURN (*BindCol)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN *) = nullptr;
    SQLRETURN (*Fetch)(SQLHSTMT) = nullptr;
    SQLRETURN (*GetData)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN *) = nullptr;
    SQLRETURN (*SetPos)(SQLHSTMT, SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) = nullptr;
    SQLRETURN (*GetDiagRecW)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR *, SQLINTEGER *, SQLWCHAR *, SQLSMALLINT,
                             SQLSMALLINT *) = nullptr;
    SQLRETURN (*FreeStmt)(SQLHSTMT, SQLUSMALLINT) = nullptr;
    SQLRETURN (*Cancel)(SQLHSTMT) = nullptr;
    // True only when every function except Cancel was found; LeituraOdbc returns null without it.
    bool completa = false;
};

template <typename F>
bool Resolver(F &funcao, const char *nome)
{
    funcao = reinterpret_cast<F>(FuncaoOdbc(nome));
    return funcao != nullptr;
}

const TApiOdbc &Api()
{
    // The static is filled on the first call and is read-only afterwards. The chain stops at the
    // first name not found, which leaves the later pointers null, so completa must be tested
    // before they are used.
    static const TApiOdbc api = [] {
        TApiOdbc a;
        a.completa = Resolver(a.AllocHandle, "SQLAllocHandle") && Resolver(a.FreeHandle, "SQLFreeHandle")
            && Resolver(a.SetStmtAttr, "SQLSetStmtAttr") && Resolver(a.PrepareW, "SQLPrepareW")
            && Resolver(a.BindParameter, "SQLBindParameter") && Resolver(a.Execute, "SQLExecute")
            && Resolver(a.NumResultCols, "SQLNumResultCols") && Resolver(a.DescribeColW, "SQLDescribeColW")
            && Resolver(a.BindCol, "SQLBindCol") && Resolver(a.Fetch, "SQLFetch") && Resolver(a.GetData, "SQLGetData")
            && Resolver(a.SetPos, "SQLSetPos") && Resolver(a.GetDiagRecW, "SQLGetDiagRecW")
            && Resolver(a.FreeStmt, "SQLFreeStmt");
        // Kept out of the chain: a driver manager without it can still read, and Cancelar then
        // does nothing.
        Resolver(a.Cancel, "SQLCancel");
        return a;
    }();
    return api;
}

// The statement's diagnostics as the Qt ODBC driver tells them: the messages
// joined, the last state as the error's code. What failed is said once, by
// the failure's caller ahead of them, not again after them.
QSqlError ErroOdbc(SQLHSTMT stmt)
{
    QString mensagens, estado;
    // Diagnostic records are numbered from 1; the first call that does not succeed marks the end
    // of the list.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR codigo[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR texto[1024] = {};
        SQLSMALLINT tamanho = 0;
        if (!SQL_SUCCEEDED(Api().GetDiagRecW(SQL_HANDLE_STMT, stmt, i, codigo, &nativo, texto, 1023, &tamanho)))
            break;
        if (!mensagens.isEmpty())
            mensagens += QLatin1Char(' ');
        // The length told is that of the whole message, even when it was cut to fit, so it is
        // capped to the buffer.
        mensagens += QString::fromUtf16(reinterpret_cast<const char16_t *>(texto), qMin<int>(tamanho, 1023));
        estado = QString::fromUtf16(reinterpret_cast<const char16_t *>(codigo), 5);
    }
    return QSqlError(QString(), mensagens, QSqlError::StatementError, estado);
}

// A bound value, kept until the statement has run.
struct TParametro {
    // The driver keeps the addresses of valor, texto's characters and indicador from binding until
    // execution, so a TParametro must neither move nor change in between.
    SQLSMALLINT tipoC = SQL_C_CHAR;
    SQLSMALLINT tipoSql = SQL_VARCHAR;
    SQLULEN tamanho = 0;
    SQLSMALLINT digitos = 0;
    SQLLEN indicador = 0;
    union {
        SQLINTEGER inteiro;
        SQLBIGINT longo;
        SQLDOUBLE real;
        unsigned char bit;
        SQL_DATE_STRUCT data;
        SQL_TIMESTAMP_STRUCT dataHora;
    } valor{};
    QString texto;  // the UTF-16 of a text
    char vazio = 0;
};

// The value bound as the Qt ODBC driver binds it; false for a kind this read
// does not bind.
bool PrepararParametro(const QVariant &v, TParametro &p)
{
    const bool nulo = v.isNull();
    // For a fixed-size value only the null mark matters; a text replaces the 0 with its length in
    // bytes.
    p.indicador = nulo ? SQL_NULL_DATA : 0;
    switch (v.typeId()) {
    case QMetaType::Int:
        p.tipoC = SQL_C_SLONG;
        p.tipoSql = SQL_INTEGER;
        p.valor.inteiro = v.toInt();
        return true;
    case QMetaType::LongLong:
        p.tipoC = SQL_C_SBIGINT;
        p.tipoSql = SQL_BIGINT;
        p.valor.longo = v.toLongLong();
        return true;
    case QMetaType::Double:
        p.tipoC = SQL_C_DOUBLE;
        p.tipoSql = SQL_DOUBLE;
        p.valor.real = v.toDouble();
        return true;
    case QMetaType::Bool:
        p.tipoC = SQL_C_BIT;
        p.tipoSql = SQL_BIT;
        p.valor.bit = v.toBool() ? 1 : 0;
        return true;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        p.tipoC = SQL_C_DATE;
        p.tipoSql = SQL_DATE;
        p.valor.data = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
        return true;
    }
    case QMetaType::QDateTime: {
        // The stored day and hour as written, whatever the value's zone.
        const QDateTime dt = v.toDateTime();
        const QDate d = dt.date();
        const QTime h = dt.time();
        p.tipoC = SQL_C_TIMESTAMP;
        p.tipoSql = SQL_TIMESTAMP;
        // The 23 characters of yyyy-mm-dd hh:mm:ss.fff, three of them fraction digits.
        p.tamanho = 23;
        p.digitos = 3;
        // The fraction is in nanoseconds: 250 ms becomes 250000000.
        p.valor.dataHora = {SQLSMALLINT(d.year()),   SQLUSMALLINT(d.month()),  SQLUSMALLINT(d.day()),
                            SQLUSMALLINT(h.hour()),  SQLUSMALLINT(h.minute()), SQLUSMALLINT(h.second()),
                            SQLUINTEGER(h.msec()) * 1000000u};
        return true;
    }
    case QMetaType::QString:
        p.tipoC = SQL_C_WCHAR;
        p.texto = v.toString();
        // An empty text still declares a size of 1, as a column size of 0 is not valid for every
        // driver.
        p.tamanho = SQLULEN(qMax<qsizetype>(p.texto.size(), 1));
        // The size counts UTF-16 units: 254 still goes as an ordinary wide text, 255 as a long
        // one.
        p.tipoSql = p.texto.size() > 254 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // Bytes, not characters: a text of 5 units gives 10. A null text keeps SQL_NULL_DATA.
        if (!nulo)
            p.indicador = SQLLEN(p.texto.size() * qsizetype(sizeof(SQLWCHAR)));
        return true;
    case QMetaType::UnknownType:
        // A value of no kind goes as a null text, as the Qt driver sends it.
        p.tamanho = 1;
        p.indicador = SQL_NULL_DATA;
        return true;
    default:
        // LeituraOdbc then returns null before any statement is allocated.
        return false;
    }
}

SQLPOINTER PonteiroParametro(TParametro &p)
{
    // The pointer goes into p's own storage, so p must outlive the execution. An empty text points
    // at vazio, which gives the driver a valid address with a length of 0.
    if (p.tipoC == SQL_C_WCHAR)
        return p.texto.isEmpty() ? static_cast<SQLPOINTER>(&p.vazio) : static_cast<SQLPOINTER>(p.texto.data());
    if (p.tipoC == SQL_C_CHAR)
        return &p.vazio;
    return &p.valor;
}

// How a column is read: its C type, the Qt type of its values and the bytes
// of one value in the block's array (0: not bound, read value by value).
struct TColuna {
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    QMetaType::Type tipoQt = QMetaType::QString;
    SQLLEN largura = 0;
    // Both arrays have one entry per row of the block: the value of row r starts at byte r *
    // largura, and its length or null mark is indicadores[r]. They stay empty for a column that is
    // not bound.
    std::vector<char> dados;
    std::vector<SQLLEN> indicadores;
};

// Texts up to this many characters are fetched with the block; longer ones
// (and bytes) are read one row at a time.
constexpr SQLULEN CARACTERES_LIGADOS = 1024;

// The column's reading for its SQL type; false for a type this read does
// not read.
bool PrepararColuna(SQLSMALLINT tipoSql, SQLULEN tamanho, TColuna &c)
{
    switch (tipoSql) {
    // Narrower integers are widened to 32 bits, so one C type serves all three.
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        c = {SQL_C_SLONG, QMetaType::Int, sizeof(SQLINTEGER), {}, {}};
        return true;
    case SQL_BIGINT:
        c = {SQL_C_SBIGINT, QMetaType::LongLong, sizeof(SQLBIGINT), {}, {}};
        return true;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    // Exact decimals also come back as doubles, so digits beyond a double's precision are rounded.
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        c = {SQL_C_DOUBLE, QMetaType::Double, sizeof(SQLDOUBLE), {}, {}};
        return true;
    case SQL_BIT:
        c = {SQL_C_BIT, QMetaType::Bool, sizeof(unsigned char), {}, {}};
        return true;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        c = {SQL_C_TYPE_DATE, QMetaType::QDate, sizeof(SQL_DATE_STRUCT), {}, {}};
        return true;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        c = {SQL_C_TYPE_TIME, QMetaType::QTime, sizeof(SQL_TIME_STRUCT), {}, {}};
        return true;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        c = {SQL_C_TYPE_TIMESTAMP, QMetaType::QDateTime, sizeof(SQL_TIMESTAMP_STRUCT), {}, {}};
        return true;
    // A told size of 100 gives (2 * 100 + 1) * 2 = 402 bytes per row. A size of 0 (unknown) or
    // 1025 gives width 0, and the column is read value by value.
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Room for every character outside the basic plane (two UTF-16 units
        // each) and the final zero; a longer value than the size told is
        // read again alone.
        c = {SQL_C_WCHAR, QMetaType::QString,
             tamanho > 0 && tamanho <= CARACTERES_LIGADOS ? SQLLEN((2 * tamanho + 1) * sizeof(SQLWCHAR)) : 0,
             {}, {}};
        return true;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        c = {SQL_C_WCHAR, QMetaType::QString, 0, {}, {}};
        return true;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        c = {SQL_C_BINARY, QMetaType::QByteArray, 0, {}, {}};
        return true;
    default:
        return false;
    }
}

QDate DataDe(const SQL_DATE_STRUCT &d)
{
    return QDate(d.year, d.month, d.day);
}

QTime HoraOdbc(SQLUSMALLINT h, SQLUSMALLINT m, SQLUSMALLINT s, SQLUINTEGER fracao = 0)
{
    // ODBC fractions are nanoseconds and QTime keeps milliseconds; the division drops the rest, so
    // 999999999 becomes 999 and never rolls into the next second.
    return QTime(h, m, s, int(fracao / 1000000u));
}

// The value of a fixed-size column from its bytes.
QVariant ValorFixo(const TColuna &c, const char *bytes)
{
    // The cases must match the C types PrepararColuna gives to fixed-size columns; texts and bytes
    // are handled by Linha before it gets here.
    switch (c.tipoC) {
    case SQL_C_SLONG: return QVariant(*reinterpret_cast<const SQLINTEGER *>(bytes));
    case SQL_C_SBIGINT: return QVariant(qlonglong(*reinterpret_cast<const SQLBIGINT *>(bytes)));
    case SQL_C_DOUBLE: return QVariant(*reinterpret_cast<const SQLDOUBLE *>(bytes));
    case SQL_C_BIT: return QVariant(*reinterpret_cast<const unsigned char *>(bytes) != 0);
    case SQL_C_TYPE_DATE: return QVariant(DataDe(*reinterpret_cast<const SQL_DATE_STRUCT *>(bytes)));
    case SQL_C_TYPE_TIME: {
        const auto &t = *reinterpret_cast<const SQL_TIME_STRUCT *>(bytes);
        return QVariant(HoraOdbc(t.hour, t.minute, t.second));
    }
    case SQL_C_TYPE_TIMESTAMP: {
        // The stored day and hour, as a time of no zone's changes.
        const auto &t = *reinterpret_cast<const SQL_TIMESTAMP_STRUCT *>(bytes);
        return QVariant(DataHoraSemFuso(QDate(t.year, t.month, t.day), HoraOdbc(t.hour, t.minute, t.second, t.fraction)));
    }
    default: return QVariant();
    }
}

// Owns the statement handle and frees it on destruction. The driver writes into this object's
// members and arrays during a fetch, so once Preparar has bound them their addresses must stay the
// same.
class TLeituraOdbc final : public TDLeituraLinhas {
public:
    TLeituraOdbc(TDBanco &banco, SQLHSTMT stmt, std::shared_ptr<TComandoOdbcEmCurso> emCurso)
        : m_banco(banco), m_stmt(stmt), m_emCurso(std::move(emCurso))
    {
    }
    ~TLeituraOdbc() override { Liberar(); }

    // Reads the result's columns and binds them; false for a column this
    // read does not read.
    bool Preparar(int linhasBloco)
    {
        // Runs once, after the statement has executed and before the first Ler. On false the
        // object is unusable for reading, but its destructor still frees the statement.
        SQLSMALLINT n = 0;
        if (!SQL_SUCCEEDED(Api().NumResultCols(m_stmt, &n)))
            return false;
        // A statement of no result reads no row, as through the Qt driver.
        m_fim = n == 0;
        m_colunasLidas.resize(size_t(n));
        bool todasLigadas = true;
        for (SQLSMALLINT i = 0; i < n; ++i) {
            SQLWCHAR nome[256] = {};
            SQLSMALLINT tamNome = 0, tipo = 0, digitos = 0, nula = 0;
            SQLULEN tamanho = 0;
            if (!SQL_SUCCEEDED(
                    Api().DescribeColW(m_stmt, SQLUSMALLINT(i + 1), nome, 255, &tamNome, &tipo, &tamanho, &digitos, &nula)))
                return false;
            m_colunas << QString::fromUtf16(reinterpret_cast<const char16_t *>(nome), qMin<int>(tamNome, 255));
            if (!PrepararColuna(tipo, tamanho, m_colunasLidas[size_t(i)]))
                return false;
            // A single column of width 0 brings the whole result down to one row per fetch.
            todasLigadas = todasLigadas && m_colunasLidas[size_t(i)].largura > 0;
        }
        // A long column is read value by value, which needs one row at a time.
        m_bloco = todasLigadas ? qMax(1, linhasBloco) : 1;
        // One status per row of the block, written by the driver at each fetch; it must not be
        // resized after its address is given below.
        m_estados.assign(size_t(m_bloco), 0);
        const auto atributo = [&](SQLINTEGER a, SQLPOINTER v) { return SQL_SUCCEEDED(Api().SetStmtAttr(m_stmt, a, v, 0)); };
        // Each column has its own array, and the driver fills m_bloco rows per fetch, leaving the
        // number of rows in m_buscadas and their states in m_estados.
        if (!atributo(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)))
            || !atributo(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(m_bloco)))
            || !atributo(SQL_ATTR_ROWS_FETCHED_PTR, &m_buscadas)
            || !atributo(SQL_ATTR_ROW_STATUS_PTR, m_estados.data()))
            return false;
        // A second pass, because the arrays' size depends on m_bloco, known only once every column
        // has been described.
        for (size_t i = 0; i < m_colunasLidas.size(); ++i) {
            TColuna &c = m_colunasLidas[i];
            // Left unbound on purpose: Linha gets these values through LerLongo.
            if (c.largura == 0)
                continue;
            c.dados.assign(size_t(c.largura) * size_t(m_bloco), 0);
            c.indicadores.assign(size_t(m_bloco), 0);
            if (!SQL_SUCCEEDED(Api().BindCol(m_stmt, SQLUSMALLINT(i + 1), c.tipoC, c.dados.data(), c.largura,
                                             c.indicadores.data())))
                return false;
        }
        return true;
    }

    int Ler(QList<QVariantList> &linhas, int maximo) override
    {
        int lidas = 0;
        while (lidas < maximo) {
            // m_posicao survives between calls, so a block may serve several of them: with 2000
            // rows fetched and maximo 500, four calls share one fetch. A block used up leads to
            // the next fetch.
            if (m_posicao >= m_buscadas && !Buscar())
                break;
            for (; m_posicao < m_buscadas && lidas < maximo; ++m_posicao) {
                const SQLUSMALLINT estado = m_estados[m_posicao];
                // Rows without data are passed over and do not count towards maximo.
                if (estado == SQL_ROW_NOROW || estado == SQL_ROW_DELETED)
                    continue;
                // Rows before this one have already been appended to linhas when the exception
                // leaves.
                if (estado == SQL_ROW_ERROR)
                    Falhar(QStringLiteral("Falha ao ler o resultado da consulta ao banco de dados"));
                linhas.append(Linha(m_posicao));
                ++lidas;
            }
        }
        return lidas;
    }

private:
    // The next block of rows; false at the end.
    bool Buscar()
    {
        if (m_fim)
            return false;
        // Both are cleared before the fetch, so no row of the previous block can be served again
        // if it brings none or fails.
        m_posicao = 0;
        m_buscadas = 0;
        SQLRETURN r;
        {
            // The inner scope removes the mark as soon as the fetch returns, before any
            // diagnostics are read or the failure is raised.
            const TComandoOdbcEmCurso::TMarca marca(m_emCurso.get(), m_stmt);
            r = Api().Fetch(m_stmt);
        }
        if (r == SQL_NO_DATA) {
            m_fim = true;
            return false;
        }
        if (!SQL_SUCCEEDED(r))
            Falhar(QStringLiteral("Falha ao ler o resultado da consulta ao banco de dados"));
        return m_buscadas > 0;
    }

    QVariantList Linha(SQLULEN linha)
    {
        QVariantList valores;
        valores.reserve(qsizetype(m_colunasLidas.size()));
        for (size_t i = 0; i < m_colunasLidas.size(); ++i) {
            const TColuna &c = m_colunasLidas[i];
            // The block is one row here, so the cursor already stands on the row that LerLongo
            // reads.
            if (c.largura == 0) {
                valores.append(LerLongo(SQLUSMALLINT(i + 1), c));
                continue;
            }
            const SQLLEN indicador = c.indicadores[linha];
            if (indicador == SQL_NULL_DATA) {
                // A null that still carries the column's type, not an invalid QVariant.
                valores.append(QVariant(QMetaType(c.tipoQt)));
                continue;
            }
            // With a width of 8, row 3 starts at byte 24.
            const char *bytes = c.dados.data() + size_t(c.largura) * linha;
            if (c.tipoC != SQL_C_WCHAR) {
                valores.append(ValorFixo(c, bytes));
                continue;
            }
            // The indicator is the value's full length in bytes, or SQL_NO_TOTAL when the driver
            // cannot tell. For a told size of 10 the width is 42 bytes, of which 40 hold text
            // before the final zero; 42 or more means the text was cut. SetPos counts rows of the
            // block from 1, and must place the cursor before the value is read again.
            if (indicador == SQL_NO_TOTAL || indicador > c.largura - SQLLEN(sizeof(SQLWCHAR))) {
                // Longer than the column's told size: read alone, whole.
                if (m_bloco > 1
                    && !SQL_SUCCEEDED(Api().SetPos(m_stmt, SQLSETPOSIROW(linha + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
                    Falhar(QStringLiteral("Falha ao ler um texto longo do resultado da consulta"));
                valores.append(LerLongo(SQLUSMALLINT(i + 1), c));
                continue;
            }
            // The length comes from the indicator, not from the final zero: 10 bytes are 5 units.
            valores.append(QVariant(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes),
                                                       qsizetype(indicador / SQLLEN(sizeof(SQLWCHAR))))));
        }
        return valores;
    }

    // A text or bytes of any length, read in pieces.
    QVariant LerLongo(SQLUSMALLINT coluna, const TColuna &c)
    {
        const bool texto = c.tipoC == SQL_C_WCHAR;
        QByteArray bytes;
        char pedaco[16384];
        bool nulo = false;
        for (;;) {
            SQLLEN indicador = 0;
            // Each call continues where the last one stopped. SQL_SUCCESS marks the last piece,
            // success with information means more is waiting, and SQL_NO_DATA that nothing is
            // left.
            const SQLRETURN r = Api().GetData(m_stmt, coluna, c.tipoC, pedaco, sizeof pedaco, &indicador);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r))
                Falhar(QStringLiteral("Falha ao ler o resultado da consulta ao banco de dados"));
            if (indicador == SQL_NULL_DATA) {
                nulo = true;
                break;
            }
            // A text piece ends in a zero the next piece does not keep.
            const SQLLEN util = SQLLEN(sizeof pedaco) - (texto ? SQLLEN(sizeof(SQLWCHAR)) : 0);
            // The indicator tells what remained before this call, not what this piece holds. For
            // 20000 bytes of binary data the first call tells 20000 and gives 16384; the second
            // tells 3616, which is all it gives.
            const SQLLEN recebidos = indicador == SQL_NO_TOTAL || indicador > util ? util : indicador;
            bytes.append(pedaco, recebidos);
            if (r == SQL_SUCCESS)
                break;
        }
        // An empty value is not null: it falls through and returns an empty text or byte array.
        if (nulo)
            return QVariant(QMetaType(c.tipoQt));
        if (!texto)
            return QVariant(bytes);
        return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                           bytes.size() / qsizetype(sizeof(SQLWCHAR))));
    }

    [[noreturn]] void Falhar(const QString &oQueFalhou)
    {
        // The statement stays until the connection has heard of the failure
        // (and ended the driver's own transaction, which the failure spoilt).
        FalharComando(m_banco, oQueFalhou, ErroOdbc(m_stmt));
    }

    void Liberar()
    {
        // Safe to repeat, as the handle is cleared after it is freed.
        if (!m_stmt)
            return;
        // Closes the open cursor, with any rows not yet fetched, before the handle goes.
        Api().FreeStmt(m_stmt, SQL_CLOSE);
        Api().FreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = SQL_NULL_HSTMT;
    }

    TDBanco &m_banco;
    SQLHSTMT m_stmt;
    // Shared, so the object that the fetch marks refer to lives as long as this reader; it may be
    // null.
    std::shared_ptr<TComandoOdbcEmCurso> m_emCurso;
    std::vector<TColuna> m_colunasLidas;
    std::vector<SQLUSMALLINT> m_estados;
    // Written by the driver through the address given in Preparar.
    SQLULEN m_buscadas = 0;
    SQLULEN m_posicao = 0;
    int m_bloco = 1;
    bool m_fim = false;
};

} // namespace

void TComandoOdbcEmCurso::Cancelar()
{
    // Under the lock: the statement cannot end and be freed meanwhile.
    std::lock_guard<std::mutex> trava(m_mutex);
    // With no execute or fetch running m_stmt is null and there is nothing to cancel.
    if (m_stmt && Api().Cancel)
        Api().Cancel(static_cast<SQLHSTMT>(m_stmt));
}

TComandoOdbcEmCurso::TMarca::TMarca(TComandoOdbcEmCurso *emCurso, void *stmt) : m_emCurso(emCurso)
{
    // Callers that offer no cancelling pass null, and the mark does nothing.
    if (!m_emCurso)
        return;
    std::lock_guard<std::mutex> trava(m_emCurso->m_mutex);
    m_emCurso->m_stmt = stmt;
}

TComandoOdbcEmCurso::TMarca::~TMarca()
{
    if (!m_emCurso)
        return;
    // Waits for a Cancelar under way, so the statement is not freed while the driver is still
    // using it.
    std::lock_guard<std::mutex> trava(m_emCurso->m_mutex);
    m_emCurso->m_stmt = nullptr;
}

std::unique_ptr<TDLeituraLinhas> LeituraOdbc(TDBanco &banco, void *hdbc, const TSqlParametros &sql, int linhasBloco,
                                             std::shared_ptr<TComandoOdbcEmCurso> emCurso)
{
    const TApiOdbc &api = Api();
    if (!hdbc || !api.completa)
        return nullptr;
    // Sized once and never grown, because BindParameter keeps addresses inside its elements. All
    // values are converted before the statement is allocated, so an unsupported one costs no
    // handle.
    std::vector<TParametro> parametros(size_t(sql.Parametros.size()));
    for (qsizetype i = 0; i < sql.Parametros.size(); ++i)
        if (!PrepararParametro(sql.Parametros.at(i), parametros[size_t(i)]))
            return nullptr;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(api.AllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(hdbc), &stmt)))
        return nullptr;
    // Takes the handle at once, so every later return or exception frees it.
    auto leitura = std::make_unique<TLeituraOdbc>(banco, stmt, emCurso);
    // The diagnostics are collected before FalharComando starts, while the statement still exists;
    // it always raises, so nothing after a call to falhar runs.
    const auto falhar = [&](const QString &oQueFalhou) { FalharComando(banco, oQueFalhou, ErroOdbc(stmt)); };
    api.SetStmtAttr(stmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_CURSOR_FORWARD_ONLY)), 0);
    // A copy of its own, as PrepareW takes a pointer to characters that are not const.
    QString texto = sql.Texto;
    if (!SQL_SUCCEEDED(api.PrepareW(stmt, reinterpret_cast<SQLWCHAR *>(texto.data()), SQLINTEGER(texto.size()))))
        falhar(QStringLiteral("Falha ao preparar o comando no banco de dados"));
    for (size_t i = 0; i < parametros.size(); ++i) {
        TParametro &p = parametros[i];
        // The buffer length is in bytes, while p.tamanho counts characters; fixed-size types need
        // none.
        const SQLLEN tamanhoBuffer = p.tipoC == SQL_C_WCHAR ? SQLLEN(p.texto.size() * qsizetype(sizeof(SQLWCHAR))) : 0;
        if (!SQL_SUCCEEDED(api.BindParameter(stmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, p.tipoC, p.tipoSql,
                                             p.tamanho, p.digitos, PonteiroParametro(p), tamanhoBuffer,
                                             &p.indicador)))
            falhar(QStringLiteral("Falha ao preparar o comando no banco de dados"));
    }
    SQLRETURN executou;
    {
        // Marked for the execution alone, so Cancelar acts on this statement only while it runs.
        const TComandoOdbcEmCurso::TMarca marca(emCurso.get(), stmt);
        executou = api.Execute(stmt);
    }
    // SQL_NO_DATA is not a failure: a statement that changes rows gives it when it touches none.
    if (!SQL_SUCCEEDED(executou) && executou != SQL_NO_DATA)
        falhar(QStringLiteral("Falha ao consultar o banco de dados"));
    // The statement has already run at this point; returning null drops leitura, which closes and
    // frees it.
    if (!leitura->Preparar(linhasBloco))
        return nullptr;
    return leitura;
}
