/*
 * Runs one field description against either of two walkers. TMapeador turns each visited field
 * into a map column that holds a copy of the field's value, and TLeitor fills each visited field
 * from the current row of a query. MapearCampos and LerCampos build their walker on the stack,
 * hand it to the description and drop it when the walk ends. TDLinhasMapeadas::Gravar refills the
 * table's map through MapearCampos before it passes map and record to the statement object.
 * DefinirPapeis changes the roles of columns already in a map, so it has to run after the map is
 * filled.
 */
#include "data/DCampos.h"

#include "core/Constantes.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include <cmath>

namespace {

// Columns of a map whose readers return the values the fields hold now.
class TMapeador : public TDCampos {
public:
    explicit TMapeador(TMapaColunas &mapa) : m_mapa(mapa) {}

    // A double holds every 32-bit int exactly, so sending the value through the numeric path loses
    // nothing.
    void Inteiro(const QString &coluna, int &valor) override { Numero(coluna, TTipoCampo::Inteiro, double(valor)); }
    void Real(const QString &coluna, double &valor) override { Numero(coluna, TTipoCampo::Real, valor); }
    void Coordenada(const QString &coluna, double &valor) override { Numero(coluna, TTipoCampo::Real, valor); }
    void Data(const QString &coluna, double &valor) override { Numero(coluna, TTipoCampo::Data, valor); }
    void Texto(const QString &coluna, QString &valor) override
    {
        // The lambda captures a copy, so the column keeps the text seen during the walk even if
        // the field changes later, and the record given to the reader is ignored.
        m_mapa.Texto(coluna, CAMPO_GRAVADO, [valor](const TBRegistro &) { return valor; }, {});
    }
    void InteiroEmTexto(const QString &coluna, int &valor) override
    {
        // As text, so that every server compares and stores it without a cast.
        const QString texto = EhNulo(valor) ? QString() : QString::number(valor);
        // A null field goes out as a null QString, not as the digits of the null marker; 1 goes
        // out as "1".
        m_mapa.Texto(coluna, CAMPO_GRAVADO, [texto](const TBRegistro &) { return texto; }, {});
    }
    // The null test precedes the rounding, so the null marker reaches the map unchanged. 2.5
    // becomes 3 and -2.5 becomes -3.
    void RealEmInteiro(const QString &coluna, double &valor) override
    {
        // Rounded once, here, to the whole number the column holds: a server
        // takes no fraction into an integer column, and SQLite would keep one.
        Numero(coluna, TTipoCampo::Inteiro, EhNulo(valor) ? NULO_REAL : std::round(valor));
    }

private:
    void Numero(const QString &coluna, TTipoCampo tipo, double valor)
    {
        m_mapa.Numero(coluna, tipo, CAMPO_GRAVADO, [valor](const TBRegistro &) { return valor; }, {});
    }
    // Held by reference: the caller's map must outlive the walker, and columns are added to it in
    // the order the description visits them.
    TMapaColunas &m_mapa;
};

// Sets each field from the current row through the map's reader.
class TLeitor : public TDCampos {
public:
    TLeitor(const TDConsulta &consulta, TBRegistro &registro) : m_consulta(consulta), m_registro(registro) {}

    void Inteiro(const QString &coluna, int &valor) override
    {
        // The null marker of a double is swapped for that of an int before the cast, which would
        // otherwise turn it into an ordinary number or overflow.
        Numero(coluna, TTipoCampo::Inteiro, [&valor](double v) { valor = EhNulo(v) ? NULO_INT : int(v); });
    }
    void Real(const QString &coluna, double &valor) override
    {
        Numero(coluna, TTipoCampo::Real, [&valor](double v) { valor = v; });
    }
    void Coordenada(const QString &coluna, double &valor) override { Real(coluna, valor); }
    void Data(const QString &coluna, double &valor) override
    {
        Numero(coluna, TTipoCampo::Data, [&valor](double v) { valor = v; });
    }
    void Texto(const QString &coluna, QString &valor) override
    {
        Ler(coluna, TTipoCampo::Texto, {}, [&valor](TBRegistro &, const QString &v) { valor = v; });
    }
    void InteiroEmTexto(const QString &coluna, int &valor) override
    {
        Ler(coluna, TTipoCampo::Texto, {}, [&valor](TBRegistro &, const QString &v) {
            // Trimmed before the empty test, so a column of blanks reads as null and a padded "1 "
            // is converted from "1".
            const QString t = v.trimmed();
            valor = t.isEmpty() ? NULO_INT : InteiroDeValor(QVariant(t));
        });
    }
    // Asks for a Real although the column holds integers, so that a fraction reaches the rounding
    // here: 2.6 is read as 3.
    void RealEmInteiro(const QString &coluna, double &valor) override
    {
        // A server that keeps the column as written may hand back a fraction:
        // the field holds whole units.
        Numero(coluna, TTipoCampo::Real, [&valor](double v) { valor = EhNulo(v) ? NULO_REAL : std::round(v); });
    }

private:
    void Numero(const QString &coluna, TTipoCampo tipo, const std::function<void(double)> &definir)
    {
        // The record argument is dropped because definir already holds a reference to the field it
        // sets.
        Ler(coluna, tipo, [definir](TBRegistro &, double v) { definir(v); }, {});
    }
    // Builds a throwaway column description for one read. Callers fill the setter that matches
    // tipo and leave the other empty.
    void Ler(const QString &coluna, TTipoCampo tipo, std::function<void(TBRegistro &, double)> numero,
             std::function<void(TBRegistro &, const QString &)> texto)
    {
        TCampoMapa campo;
        campo.Nome = coluna;
        campo.Tipo = tipo;
        campo.DefinirNumero = std::move(numero);
        campo.DefinirTexto = std::move(texto);
        m_mapa.LerValor(campo, m_consulta.LerValor(coluna), m_registro);
    }
    // The walk never moves the query, so it must already stand on the wanted row.
    const TDConsulta &m_consulta;
    TBRegistro &m_registro;
    // Stays empty: it is here for its LerValor, which takes the column description as an argument.
    TMapaColunas m_mapa;
};

} // namespace

void MapearCampos(TMapaColunas &mapa, const TDescricaoCampos &descrever)
{
    TMapeador mapeador(mapa);
    descrever(mapeador);
}

void LerCampos(const TDConsulta &consulta, TBRegistro &registro, const TDescricaoCampos &descrever)
{
    TLeitor leitor(consulta, registro);
    descrever(leitor);
}

void DefinirPapeis(TMapaColunas &mapa, const QStringList &chave, const QStringList &comparadas,
                   const QStringList &naoComparadas)
{
    // The key test comes first, so a column listed in chave stays key even if another list names
    // it too. With chave {Codigo}, comparadas empty and naoComparadas {Nome}, Codigo is key, Nome
    // is only written and the rest are compared. Once comparadas has an entry, naoComparadas is
    // not consulted.
    for (TCampoMapa &c : mapa.Campos) {
        if (chave.contains(c.Nome, Qt::CaseInsensitive))
            c.Papel = CAMPO_CHAVE;
        else if (comparadas.isEmpty() ? !naoComparadas.contains(c.Nome, Qt::CaseInsensitive)
                                      : comparadas.contains(c.Nome, Qt::CaseInsensitive))
            c.Papel = CAMPO_COMPARADO;
        else
            c.Papel = CAMPO_GRAVADO;
    }
}

void ValidarTextosMapa(const TMapaColunas &mapa, const TBRegistro &registro)
{
    // Goes in map order and tests the type first, so the text reader is not called on numeric
    // columns.
    for (const TCampoMapa &c : mapa.Campos)
        if (c.Tipo == TTipoCampo::Texto)
            ValidarTexto(c.Nome, c.Texto(registro));
}

int TDLinhasMapeadas::Gravar(TDBanco &banco, const QString &tabela, const TDescricaoCampos &descrever,
                             const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    // The lower-case key lets "Rio" and "rio" share one map. It is created on first use and, being
    // a std::map node, keeps its address when other tables are added.
    TMapaColunas &mapa = m_mapas[tabela.toLower()];
    // The walk appends columns, so without this the previous row's columns and values would stay
    // in front of the new ones.
    mapa.Campos.clear();
    MapearCampos(mapa, descrever);
    return m_comandos.Gravar(banco, tabela, mapa, registro, novo, comRegistroID, auditoria);
}
