#pragma once
// Column maps of the measurement storage classes: one entry per column of a
// record table with its type, its part in the repeated-record query (key or
// compared column) and how it is read from and written to the business record.
// The storage classes describe their tables once with these maps; reading a
// row, writing it through the statement builder and building the key and
// comparison conditions are then the same code for every kind.
//
// Integers travel as doubles here: every 32-bit value is exact in a double and
// the null integer equals the null real, so nulls survive the trip.

#include "core/Registro.h"
#include "core/Conversoes.h"
#include "data/TipoCampo.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class TDBanco;
class TDComandoSQL;
class TDDialeto;
class TDConsulta;
class QSqlRecord;
class QSqlDatabase;
class QSqlQuery;
struct TComandoGravacao;

// Part of a column in the repeated-record query.
inline constexpr int CAMPO_GRAVADO = 0;     // written and read only
inline constexpr int CAMPO_CHAVE = 1;       // "=" when the record's value is not null
inline constexpr int CAMPO_COMPARADO = 2;   // "=" (IS Null for null) in the full comparison

struct TCampoMapa {
    QString Nome;
    TTipoCampo Tipo = TTipoCampo::Inteiro;
    int Papel = CAMPO_GRAVADO;
    std::function<double(const TBRegistro &)> Numero;
    std::function<void(TBRegistro &, double)> DefinirNumero;
    std::function<QString(const TBRegistro &)> Texto;
    std::function<void(TBRegistro &, const QString &)> DefinirTexto;
    // A value or status of a run (TMapaColunas::Valores): its setter as a
    // plain function of the record index, which reads of many rows call
    // instead of DefinirNumero.
    void (*DefinirNaSequencia)(TBRegistro &, int, double) = nullptr;
    // Its getter the same way, which writes of many rows call instead of
    // Numero.
    double (*LerNaSequencia)(const TBRegistro &, int) = nullptr;
    int IndiceSequencia = 0;
    // The first column of such a run reads the whole run at once: the
    // numbers of its `colunas` columns (value, status, value, ...) from record
    // index `indice` on, into destino, each as Ler reads its column. A write
    // of many rows reads a run with one call instead of one per column.
    void (*LerTrecho)(const TBRegistro &, int indice, int colunas, double *destino) = nullptr;
    int ColunasTrecho = 0;
    // A field of the record class named by member pointer (Inteiro, Real):
    // its address in a record, and whether it is an int (else a double).
    // The map's class R derives from TBRegistro without a virtual base (the
    // getters cast down to it), so every record the map is given, of R or of
    // a class derived from it, holds the field at the same distance from its
    // TBRegistro part: a write of many rows finds it once and then reads each
    // row's value in place instead of calling Numero.
    std::function<const void *(const TBRegistro &)> Endereco;
    bool EnderecoInteiro = false;

    // The column's number read from the record (Numero, by the shorter way
    // when there is one).
    double Ler(const TBRegistro &r) const
    {
        return LerNaSequencia ? LerNaSequencia(r, IndiceSequencia) : Numero(r);
    }

    // The column's value written into the record (DefinirNumero, by the
    // shorter way when there is one).
    void Definir(TBRegistro &r, double v) const
    {
        if (DefinirNaSequencia)
            DefinirNaSequencia(r, IndiceSequencia, v);
        else
            DefinirNumero(r, v);
    }
};

// What the row writes work out from a map at their first row through it (how
// each column is bound, the text of a child row's INSERT), kept with the map
// for the writes of every storage object that uses it: a converter makes its
// storage objects anew for each file. A copy of the map starts without it.
// Read and set by those writes alone, under a lock of theirs.
class TPreparoGravacao {
public:
    TPreparoGravacao() = default;
    TPreparoGravacao(const TPreparoGravacao &) {}
    TPreparoGravacao &operator=(const TPreparoGravacao &)
    {
        const QMutexLocker bloqueio(&Trava());
        m_dados.reset();
        return *this;
    }

    // What is kept, when `vale` takes it as still made for the map; else
    // what `fazer` makes, kept from then on.
    template <class T, class Vale, class Fazer>
    std::shared_ptr<const T> Obter(Vale vale, Fazer fazer)
    {
        {
            const QMutexLocker bloqueio(&Trava());
            auto guardado = std::static_pointer_cast<const T>(m_dados);
            if (guardado && vale(*guardado))
                return guardado;
        }
        std::shared_ptr<const T> novo = fazer();
        const QMutexLocker bloqueio(&Trava());
        m_dados = novo;
        return novo;
    }

private:
    static QMutex &Trava();
    std::shared_ptr<const void> m_dados;
};

class TMapaColunas {
public:
    QList<TCampoMapa> Campos;
    // Kept by the row writes (TComandosGravacao): once a row was written
    // through the map, its columns keep their kinds and getters in place (a
    // name may change: the statement's text follows it).
    mutable TPreparoGravacao PreparoGravacao;

    // ---- Building ------------------------------------------------------------------
    void Numero(const QString &nome, TTipoCampo tipo, int papel, std::function<double(const TBRegistro &)> ler,
                std::function<void(TBRegistro &, double)> definir);
    void Texto(const QString &nome, int papel, std::function<QString(const TBRegistro &)> ler,
               std::function<void(TBRegistro &, const QString &)> definir);

    // A field of record class R by member pointer.
    template <class R>
    void Inteiro(const QString &nome, int R::*campo, int papel = CAMPO_GRAVADO)
    {
        Numero(nome, TTipoCampo::Inteiro, papel,
               [campo](const TBRegistro &r) { return double(static_cast<const R &>(r).*campo); },
               [campo](TBRegistro &r, double v) { static_cast<R &>(r).*campo = int(v); });
        Campos.last().Endereco = [campo](const TBRegistro &r) -> const void * {
            return &(static_cast<const R &>(r).*campo);
        };
        Campos.last().EnderecoInteiro = true;
    }
    template <class R>
    void Real(const QString &nome, double R::*campo, TTipoCampo tipo, int papel = CAMPO_GRAVADO)
    {
        Numero(nome, tipo, papel, [campo](const TBRegistro &r) { return static_cast<const R &>(r).*campo; },
               [campo](TBRegistro &r, double v) { static_cast<R &>(r).*campo = v; });
        Campos.last().Endereco = [campo](const TBRegistro &r) -> const void * {
            return &(static_cast<const R &>(r).*campo);
        };
    }
    template <class R>
    void Textual(const QString &nome, QString R::*campo, int papel = CAMPO_GRAVADO)
    {
        Texto(nome, papel, [campo](const TBRegistro &r) { return static_cast<const R &>(r).*campo; },
              [campo](TBRegistro &r, const QString &v) { static_cast<R &>(r).*campo = v; });
    }
    // An integer field kept in a one-character text column ("0", "1"):
    // written and compared as the text of the number (so that every server
    // stores and compares it without a cast), read with the integer reader.
    template <class R>
    void InteiroEmTexto(const QString &nome, int R::*campo, int papel = CAMPO_GRAVADO)
    {
        Texto(nome, papel,
              [campo](const TBRegistro &r) {
                  return TextoInteiro(static_cast<const R &>(r).*campo);
              },
              [campo](TBRegistro &r, const QString &v) { static_cast<R &>(r).*campo = InteiroDeTexto(v); });
    }
    // A real field kept in an integer column: written and read back as the
    // nearest whole number (halves away from zero).
    template <class R>
    void RealEmInteiro(const QString &nome, double R::*campo, int papel = CAMPO_GRAVADO)
    {
        // Rounded once, on the way in, to the whole number the column holds: a
        // server takes no fraction into an integer column, and SQLite would keep one.
        Numero(nome, TTipoCampo::Inteiro, papel,
               [campo](const TBRegistro &r) { return InteiroMaisProximo(static_cast<const R &>(r).*campo); },
               [campo](TBRegistro &r, double v) { static_cast<R &>(r).*campo = InteiroMaisProximo(v); });
    }
    // A column written from the record and never read back into it (a value
    // the record derives from others).
    void Gravado(const QString &nome, TTipoCampo tipo, int papel, std::function<double(const TBRegistro &)> ler);
    // A run of value columns with a status column each, named prefixo + n with
    // two digits and sufixo (value) or "Status" + sufixo (status), for n from
    // primeiro to ultimo; the record index of column n is n + deslocamento.
    // The value and its status are written side by side.
    template <class R, double (R::*LER)(int) const, void (R::*DEFINIR)(int, double), int (R::*LER_STATUS)(int) const,
              void (R::*DEFINIR_STATUS)(int, int)>
    void Valores(const char *prefixo, int primeiro, int ultimo, int deslocamento, int papel, const char *sufixo = "")
    {
        const qsizetype inicio = Campos.size();
        for (int n = primeiro; n <= ultimo; ++n) {
            const int i = n + deslocamento;
            const QString nome = QString::asprintf("%s%02d", prefixo, n);
            Numero(nome + QLatin1String(sufixo), TTipoCampo::Simples, papel,
                   [i](const TBRegistro &r) { return (static_cast<const R &>(r).*LER)(i); },
                   [i](TBRegistro &r, double v) { (static_cast<R &>(r).*DEFINIR)(i, v); });
            Campos.last().DefinirNaSequencia = [](TBRegistro &r, int k, double v) {
                (static_cast<R &>(r).*DEFINIR)(k, v);
            };
            Campos.last().LerNaSequencia = [](const TBRegistro &r, int k) {
                return (static_cast<const R &>(r).*LER)(k);
            };
            Campos.last().IndiceSequencia = i;
            Numero(nome + QStringLiteral("Status") + QLatin1String(sufixo), TTipoCampo::Inteiro, papel,
                   [i](const TBRegistro &r) { return double((static_cast<const R &>(r).*LER_STATUS)(i)); },
                   [i](TBRegistro &r, double v) { (static_cast<R &>(r).*DEFINIR_STATUS)(i, int(v)); });
            Campos.last().DefinirNaSequencia = [](TBRegistro &r, int k, double v) {
                (static_cast<R &>(r).*DEFINIR_STATUS)(k, int(v));
            };
            Campos.last().LerNaSequencia = [](const TBRegistro &r, int k) {
                return double((static_cast<const R &>(r).*LER_STATUS)(k));
            };
            Campos.last().IndiceSequencia = i;
        }
        if (Campos.size() > inicio) {
            TCampoMapa &c = Campos[inicio];
            c.LerTrecho = [](const TBRegistro &r, int indice, int colunas, double *destino) {
                const R &x = static_cast<const R &>(r);
                for (int j = 0; j + 1 < colunas; j += 2, ++indice) {
                    destino[j] = (x.*LER)(indice);
                    destino[j + 1] = double((x.*LER_STATUS)(indice));
                }
            };
            c.ColunasTrecho = int(Campos.size() - inicio);
        }
    }

    // The four area columns every record table starts with.
    void Comuns();
    // The columns every measurement table starts with: the four area columns,
    // then EstacaoCodigo and NivelConsistencia as key columns.
    void Medicao();

    // The integer of a text column (blanks around it cut; blank: the null
    // integer) and the whole number nearest a real (null stays null).
    static int InteiroDeTexto(const QString &texto);
    static double InteiroMaisProximo(double valor);

    // ---- Use -------------------------------------------------------------------------
    // Refuses the first text of the record that ValidarTexto refuses
    // (EDTextoInvalido naming its column): checked before a row is written;
    // and a text longer than the column of `tabela` holds refused
    // with the data dictionary's message (MensagemTamanhoGravacao) as
    // EDValorInvalido, before the database's own text could say it.
    void ValidarTextos(const QString &tabela, const TBRegistro &registro) const;
    // Refuses the first number of the record that no column holds (not
    // finite once it is rounded to its column's precision: 1e39 in a
    // single-precision column) with EDValorInvalido and the data dictionary's
    // message of the table's column. The write finds it as it binds; this
    // names it.
    void ValidarReais(const QString &tabela, const TBRegistro &registro) const;
    // Reads every column of the map from the current row.
    void Ler(const TDConsulta &consulta, TBRegistro &registro) const;
    // Adds every column with its value (a statement that writes the row).
    void Adicionar(TDComandoSQL &comando, const TBRegistro &registro) const;
    // Key conditions, each only when the record's value is not null.
    void AdicionarChaves(TDComandoSQL &comando, const TBRegistro &registro) const;
    // Compared columns, each always (a null value gives IS Null).
    void AdicionarComparados(TDComandoSQL &comando, const TBRegistro &registro) const;

    // Fast reading of many rows: the positions of the map's columns in a result.
    QList<int> Posicoes(const QSqlRecord &registroSql) const;
    void LerValores(const QList<int> &posicoes, const QVariantList &linha, TBRegistro &registro) const;
    void LerValor(const TCampoMapa &campo, const QVariant &valor, TBRegistro &registro) const;
};

// Columns of a child table whose rows are the record's row vectors (row i from 1).
struct TColunaFilha {
    QString Nome;
    TTipoCampo Tipo = TTipoCampo::Simples;
    std::function<double(const TBRegistro &, int)> Numero;
    std::function<void(TBRegistro &, int, double)> DefinirNumero;
    std::function<QString(const TBRegistro &, int)> Texto;
    std::function<void(TBRegistro &, int, const QString &)> DefinirTexto;
};

class TMapaFilhos {
public:
    QList<TColunaFilha> Colunas;
    // Kept by the child-row writes (their INSERT, made again should a
    // column's name change).
    mutable TPreparoGravacao PreparoGravacao;
    void Numero(const QString &nome, TTipoCampo tipo, std::function<double(const TBRegistro &, int)> ler,
                std::function<void(TBRegistro &, int, double)> definir);
    void Texto(const QString &nome, std::function<QString(const TBRegistro &, int)> ler,
               std::function<void(TBRegistro &, int, const QString &)> definir);
    // Refuses row i as the parent's rows are refused: a text ValidarTexto
    // refuses or longer than its column of `tabela` holds, a number its column
    // cannot hold, each with the data dictionary's message (EDValorInvalido,
    // EDTextoInvalido).
    void Validar(const QString &tabela, const TBRegistro &registro, int i) const;
    // Adds the columns of row i with their values (Validar first).
    void Adicionar(TDComandoSQL &comando, const TBRegistro &registro, int i) const;
    // Reads the current row of the query into row i.
    void Ler(const TDConsulta &consulta, TBRegistro &registro, int i) const;
};

// One condition on a column of the given type, with the typed literal of the
// builder; a single-precision column is compared at single precision so that a
// server that keeps 4-byte reals finds the value it stored. A null value gives
// IS Null.
void AdicionarCondicao(TDComandoSQL &comando, const QString &coluna, TTipoCampo tipo, const QString &operador,
                       double valor);

// The value a condition on a column of the given type binds, the one the
// builder's Adicionar* routines bind: an invalid QVariant for the null value
// (the condition is then IS Null). A value no statement may hold (an infinite
// real) raises as it does when it is added. A statement kept as text takes
// its values from here, so it binds what the builder would.
QVariant ParametroCondicao(const TDDialeto &dialeto, TTipoCampo tipo, double valor);
// The same for a text column: refused as the builder refuses it, trimmed,
// and invalid for the empty text.
QVariant ParametroTexto(const QString &coluna, const QString &valor);

// Writes rows of one table through statements prepared once per storage
// object and kept while the connection stays the same: the INSERT or UPDATE of
// RegistroID, the map's columns and, when auditoria, RespAlt and
// DataIns/DataAlt (today's date). Every value is a bound parameter. On SQLite
// the statements run on the connection's own handle with native values; the
// rows stored are the same as through QtSql. There a row binds only the
// values that differ from those the statement holds from this writer's row
// before (SQLite keeps them from one run to the next), while nothing else
// has run that statement since.
class TComandosGravacao {
public:
    TComandosGravacao();
    ~TComandosGravacao();
    TComandosGravacao(const TComandosGravacao &) = delete;
    TComandosGravacao &operator=(const TComandosGravacao &) = delete;

    // Returns the number of rows written. Raises EDTextoInvalido, writing
    // nothing, for a text of the map that ValidarTexto refuses, and
    // EDValorInvalido for a number no column holds (ValidarReais).
    int Gravar(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa, const TBRegistro &registro, bool novo,
               bool comRegistroID, bool auditoria);
    // Inserts new rows (RegistroID given) as Gravar does, many at a time where
    // the connection's driver sends rows in batches (one INSERT of several
    // rows, prepared once per size); returns the rows written. Every text is
    // checked before the first row is sent.
    int GravarNovos(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa,
                    const QList<const TBRegistro *> &registros, bool auditoria);
    // The rows GravarNovos sends in one INSERT on banco's connection (1: one
    // at a time).
    static int LinhasPorComando(TDBanco &banco, const TMapaColunas &mapa, bool auditoria);
    // Forgets every prepared statement.
    void Limpar();

private:
    int GravarLinha(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa, const TBRegistro &registro,
                    bool novo, bool comRegistroID, bool auditoria);
    QSqlQuery &PreparadoQt(TDBanco &banco, QSqlDatabase &db, TComandoGravacao &cmd);
    static int VincularLinhaQt(QSqlQuery &q, int k, TDBanco &banco, const TMapaColunas &mapa,
                               const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria);
    static int ExecutarQt(TDBanco &banco, TComandoGravacao &cmd);
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The native session of a connection looked up once for a run of row writes
// on this thread (one save of many records), instead of once per row: while
// a TLoteGravacao of banco lives, TComandosGravacao::Gravar on banco takes the
// session it found. The connection must stay open, and not be opened again,
// while it lives (one transaction).
class TLoteGravacao {
public:
    explicit TLoteGravacao(TDBanco &banco);
    ~TLoteGravacao();
    TLoteGravacao(const TLoteGravacao &) = delete;
    TLoteGravacao &operator=(const TLoteGravacao &) = delete;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// Today's day number for the audit dates (DataIns, DataAlt) of the writes on
// this thread: read from the clock once while a THojeGravacao lives (one save
// call, however many records), else at each write.
double HojeGravacao();
class THojeGravacao {
public:
    THojeGravacao();
    ~THojeGravacao();
    THojeGravacao(const THojeGravacao &) = delete;
    THojeGravacao &operator=(const THojeGravacao &) = delete;

private:
    double m_anterior;
};

// ArredondarSimples of a value, told at once for the values a reading or a
// typed figure gives (a decimal of at most 6 significant digits, which a
// single holds as the very same shortest decimal, and so comes back
// unchanged) and worked out in full for any other.
double SimplesDaColuna(double valor);

// The value of a column as a bound parameter on the connection: typed null for
// the null value; dates and times in the form the connection's kind stores.
QVariant ValorParametro(const TDBanco &banco, TTipoCampo tipo, double valor);

// Native reading of single rows: the positions of the map's columns in the
// result of a native SQLite statement (it must list RegistroID and every
// column of the map), then the current row read into the record value by
// value as LerRegistrosMapa reads it (RegistroID is left as it is).
struct sqlite3_stmt;
QList<int> PosicoesLinhaNativa(const TMapaColunas &mapa, sqlite3_stmt *st);
void LerLinhaNativa(const TMapaColunas &mapa, const QList<int> &posicoes, sqlite3_stmt *st, TBRegistro &registro);

// Copies done by SQL from one SQLite table into another store a source value
// as it is; the record write stores what loading it into the record gives.
// True when the two are the same: the native value, read through a column of
// the given type and written back by TComandosGravacao, is bound as the very
// same value (null; an integer of the int range that is not the null one; a
// finite real, at single precision for a single column; a date or time in the
// exact text the write gives; a text without blanks around it nor NUL, in
// valid UTF-8).
struct sqlite3;
struct sqlite3_value;
bool ValorNativoComoGravado(TTipoCampo tipo, sqlite3_value *valor);
// One letter per type (for the function below).
char CodigoTipoCampo(TTipoCampo tipo);
// Registers on the handle the SQL function tarvo_copiavel(tipos, v1, ..., vn):
// 1 when every vi passes ValorNativoComoGravado for the type of letter i of
// the text tipos (CodigoTipoCampo), else 0. False when it cannot be registered.
bool RegistrarFuncaoCopiavel(sqlite3 *db);
inline constexpr int MAXIMO_ARGUMENTOS_COPIAVEL = 100;  // values per call of tarvo_copiavel
// Binds a value of the given column type on a native statement as the record
// write binds it (null for the null value, a date or time as its text, an
// empty text as null). Raises EConvertError for a real that is not finite.
int VincularCampoNativo(sqlite3_stmt *st, int posicao, TTipoCampo tipo, double valor);
int VincularTextoNativo(sqlite3_stmt *st, int posicao, const QString &texto);

// Opens a SELECT on the connection (values from outside bound as positional
// parameters) and turns each row into a new record (RegistroID from the row,
// then every column of the map), in row order. The columns are looked up once,
// not per row. On SQLite the statement runs on the connection's own handle and
// stays prepared for the next read of the same text.
std::vector<std::unique_ptr<TBRegistro>> LerRegistrosMapa(TDBanco &banco, const QString &sql, const TMapaColunas &mapa,
                                                          const std::function<std::unique_ptr<TBRegistro>()> &novo,
                                                          const QVariantList &parametros = {});
