#pragma once
// Builder of the SQL texts of the storage layer. Columns and typed values go in;
// each value is written as a literal in the conventions of the connection's
// kind (its dialect): null values as Null (operator IS in conditions), texts
// trimmed with the quote doubled, reals with full precision and "." as decimal
// point. One builder collects the parts of the four statement kinds at once;
// the text asked for decides the statement.
//
// The texts are what is shown and compared. What runs is the bound form of the
// same statement (Montar...Parametros): every typed value a "?" and its value
// a parameter, so no text from outside ever becomes SQL. A text that is not
// valid UTF-16 or holds a NUL is refused when it is added (EDTextoInvalido).

#include "core/Constantes.h"
#include "data/SqlParametros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDBanco;
class TBItemConsulta;

class TDComandoSQL {
public:
    explicit TDComandoSQL(TDBanco &banco);
    virtual ~TDComandoSQL() = default;

    // Starts a statement: empties every list; the condition (when not empty)
    // becomes the first SELECT condition and the UPDATE and DELETE condition.
    void DefinirTabela(const QString &tabela, const QString &condicao = QString());
    // Starts a statement on the rows whose column holds the value: the
    // condition "coluna = <value>" of the texts, "coluna = ?" with the value
    // bound in the bound forms.
    void DefinirTabela(const QString &tabela, const QString &coluna, double valor);

    // For a read built afresh many times (a period read per station): from
    // here on the builder keeps only what MontarSelecaoParametros needs. The
    // literal texts and the other statements' parts are not built, and the
    // values are not written out as literals.
    void SoSelecaoVinculada()
    {
        m_soSelecaoVinculada = true;
        m_condicoes.reserve(16);
    }

    // order: 0 none, 1 ascending, 2 descending. value is SQL text already.
    void AdicionarCampo(const QString &coluna, const QString &valor, const QString &operador = QString(),
                        bool mostrar = false, int ordem = 0);

    void AdicionarFloat(const QString &coluna, const QString &operador, bool mostrar, int ordem, double valor);
    void AdicionarCoordenada(const QString &coluna, const QString &operador, bool mostrar, int ordem, double valor);
    void AdicionarInteiro(const QString &coluna, const QString &operador, bool mostrar, int ordem, int valor);
    void AdicionarData(const QString &coluna, const QString &operador, bool mostrar, int ordem, double valor);
    void AdicionarHora(const QString &coluna, const QString &operador, bool mostrar, int ordem, double valor);
    void AdicionarTexto(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                        const QString &valor);

    // Short forms for writing a row: column = value, not shown, not sorted.
    void AdicionarFloat(const QString &coluna, double valor) { AdicionarFloat(coluna, QStringLiteral("="), false, 0, valor); }
    void AdicionarCoordenada(const QString &coluna, double valor) { AdicionarCoordenada(coluna, QStringLiteral("="), false, 0, valor); }
    void AdicionarInteiro(const QString &coluna, int valor) { AdicionarInteiro(coluna, QStringLiteral("="), false, 0, valor); }
    void AdicionarData(const QString &coluna, double valor) { AdicionarData(coluna, QStringLiteral("="), false, 0, valor); }
    void AdicionarHora(const QString &coluna, double valor) { AdicionarHora(coluna, QStringLiteral("="), false, 0, valor); }
    void AdicionarTexto(const QString &coluna, const QString &valor) { AdicionarTexto(coluna, QStringLiteral("="), false, 0, valor); }

    // A text value; semCaixa: a comparison ignores letter case, accented
    // letters included (LOWER on both sides; TDDialeto::CriterioSemCaixa).
    void AdicionarTexto(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                        const QString &valor, bool semCaixa);

    // A condition on a single-precision column, compared at single precision
    // so that a server that keeps 4-byte reals finds the value it stored (1.1
    // is not the double 1.1 there): "CAST(coluna AS REAL) op CAST(v AS REAL)",
    // the value bound in the bound form; IS Null for the null value. Neither
    // shown nor sorted.
    void AdicionarCondicaoSimples(const QString &coluna, const QString &operador, double valor);

    // One search criterion on a data item, through the data dictionary.
    void AdicionarCriterio(const TBItemConsulta &item);

    QString MontarSelecao() const;
    QString MontarInsercao() const;
    QString MontarAtualizacao() const;
    QString MontarRemocao() const;

    // The same statements in their bound form: the one that runs.
    TSqlParametros MontarSelecaoParametros() const;
    TSqlParametros MontarInsercaoParametros() const;
    TSqlParametros MontarAtualizacaoParametros() const;
    TSqlParametros MontarRemocaoParametros() const;

    // The literal of a text value ("Null" for the empty text).
    QString LiteralTexto(const QString &valor) const;

    TDBanco &Banco() const { return m_banco; }

    QStringList ColunasSelecao;
    QStringList TabelaSelecao;
    QStringList CondicoesSelecao;
    QStringList Ordem;
    QStringList TabelaInsercao;
    QStringList ColunasInsercao;
    QStringList ValoresInsercao;
    QStringList TabelaAtualizacao;
    QStringList AtribuicoesAtualizacao;
    QStringList CondicaoAtualizacao;
    QStringList TabelaRemocao;
    QStringList CondicaoRemocao;

private:
    // A value part: its literal for the texts, its mark and values for the
    // bound form.
    struct TParte {
        QString Marca;
        QVariantList Valores;
    };
    // semCaixa: the condition compares LOWER(coluna) with LOWER(valor) (the
    // inserted or assigned value stays as it is).
    void AdicionarParte(const QString &coluna, const QString &valor, const TParte &parte, const QString &operador,
                        bool mostrar, int ordem, bool semCaixa = false);
    void AdicionarLiteral(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                          const QString &literal, bool nulo, const QVariant &valor);
    // The literal of a value that is not null, written only when a text will
    // show it (a stand-in that keeps its condition otherwise).
    template <class Escrever>
    QString Literal(Escrever escrever) const
    {
        return m_soSelecaoVinculada ? QStringLiteral("?") : escrever();
    }
    // The bound forms of CondicoesSelecao and of ValoresInsercao, item by
    // item, and of the condition given to DefinirTabela.
    QList<TParte> m_condicoes;
    QList<TParte> m_valores;
    TParte m_condicaoTabela;
    TDBanco &m_banco;
    bool m_soSelecaoVinculada = false;
};

class TDConsultaSQL : public TDComandoSQL {
public:
    using TDComandoSQL::TDComandoSQL;
    QString Texto() const { return MontarSelecao(); }
    TSqlParametros Parametros() const { return MontarSelecaoParametros(); }
};

class TDInsercaoSQL : public TDComandoSQL {
public:
    using TDComandoSQL::TDComandoSQL;
    QString Texto() const { return MontarInsercao(); }
    TSqlParametros Parametros() const { return MontarInsercaoParametros(); }
};

class TDAtualizacaoSQL : public TDComandoSQL {
public:
    using TDComandoSQL::TDComandoSQL;
    QString Texto() const { return MontarAtualizacao(); }
    TSqlParametros Parametros() const { return MontarAtualizacaoParametros(); }
};

class TDRemocaoSQL : public TDComandoSQL {
public:
    using TDComandoSQL::TDComandoSQL;
    QString Texto() const { return MontarRemocao(); }
    TSqlParametros Parametros() const { return MontarRemocaoParametros(); }
};

// The text of a bound statement with each "?" mark replaced by the literal of
// its value: a real as FormatarFloatSQL writes it, an integer in decimal, a
// text between single quotes (quotes doubled), Null for a null value. The form
// a fixed statement of values is shown and compared in; its bound form runs.
QString TextoComValores(const TSqlParametros &comando);

// A real as SQL text: the shortest text that reads back as the same double,
// "." as decimal point whatever the locale; empty for NULO_REAL. A value that is
// not finite raises EConvertError.
QString FormatarFloatSQL(double valor);

// Refuses, at the data layer's entry, a text that is not valid UTF-16 (a
// surrogate without its pair), that holds a NUL or a byte-order mark (U+FEFF,
// which SQLite drops from the start of a bound text and trimming from its
// ends, so it could not be kept as typed on every server): EDTextoInvalido
// naming the field.
void ValidarTexto(const QString &campo, const QString &texto);
