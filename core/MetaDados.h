#pragma once
// The data dictionary: one item per value the program shows, edits, validates,
// lists or searches (number, name, type, display format, unit, limits, value
// list, list column, table and column). The shipped table is the embedded
// ":/METADADOS.tsv"; MetaDados() gives the process-wide copy.

#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Vetores.h"

#include <QString>
#include <vector>

// Data types of the items (column "Tipo do Dado").
enum TTipoDado : int {
    tdaNenhum = 0,
    tdaInteger = 1,
    tdaFloat = 2,
    tdaBool = 3,     // a code of its value list (0 "Não", 1 "Sim")
    tdaEnum = 4,     // an integer code of its value list
    tdaString = 5,
    tdaData = 6,
    tdaHora = 7,
    tdaCoordGeo = 8, // decimal degrees, shown as degrees:minutes:seconds
};

// Column types of the items (column "Tipo do Campo"). The column kinds of the
// storage maps are TTipoCampo (data/TipoCampo.h).
enum TTipoCampoDado : int {
    tcaNenhum = 0, // no column
    tcaDATE = 1,
    tcaFLOAT = 2,
    tcaSMALLINT = 3,
    tcaINTEGER = 4,
    tcaCOUNTER = 5,
    tcaVARCHAR = 6,
    tcaLONGTEXT = 7,
    tcaLONGBINARY = 8,
};

// A malformed dictionary table. Linha() is the 1-based line of the table.
class EBMetaDadosInvalido : public EBExcecao {
public:
    EBMetaDadosInvalido(const QString &mensagem, int linha) : EBExcecao(mensagem), m_linha(linha) {}
    int Linha() const noexcept { return m_linha; }

private:
    int m_linha;
};

// An item number that the dictionary does not hold.
class EBDadoDesconhecido : public EBExcecao {
public:
    explicit EBDadoDesconhecido(int dadoID);
    int DadoID() const noexcept { return m_dadoID; }

private:
    int m_dadoID;
};

class TBMetaDado {
public:
    int DadoID = 0;
    QString Nome;
    int TipoDado = tdaNenhum;
    int Dimensao = 1;
    int Tamanho = 0;           // maximum text length; 0 = no limit
    QString Formato;           // "-" = none
    QString Unidade;           // "-" = none
    bool NaoVazio = false;
    bool Editavel = true;
    double Maximo = 0;
    double Minimo = 0;
    TVetorInt ListaValores;    // Boolean and enumeration items only
    TVetorStr ListaNomes;      // names in the order of ListaValores
    bool Consultavel = false;
    bool ColunaConsulta = false;
    bool ColunaConsultaDefault = false;
    int LarguraColuna = 0;     // list column width in pixels
    QString Descricao;         // "-" = none
    QString Campo;             // column name; "-" = no column
    QString Tabela;            // table or view; "-" = no column
    int TipoCampo = tcaNenhum;

    // Name of the code in the value list; empty when the code is not listed.
    QString NomeValor(int codigo) const;
    // The value formatted for display by the item's type, format and value
    // list; empty for a null value. Texts are not formatted here.
    QString Formatar(double valor) const;
};

class TBMetaDados {
public:
    // Reads and parses the shipped table.
    TBMetaDados();
    // Parses a table given as text (the format of the shipped table).
    static TBMetaDados DeTexto(const QString &texto);

    // The item, or nullptr when the number is not in the dictionary.
    const TBMetaDado *MetaDado(int dadoID) const;
    // The item; raises EBDadoDesconhecido when the number is not in the dictionary.
    const TBMetaDado &Dado(int dadoID) const;

    // True when the text is an acceptable value of the item; otherwise false
    // with the message. Raises EBDadoDesconhecido for an unknown item.
    bool ValidarDado(int dadoID, const QString &texto, QString &mensagem) const;
    // The same for a number of a real item that is not typed but computed or
    // read (a value beyond every column, infinite or not a number, fails with
    // the item's message of limits).
    bool ValidarReal(int dadoID, double valor, QString &mensagem) const;
    // The item of a table's column (names compared without case); nullptr when none.
    const TBMetaDado *DadoDaColuna(const QString &tabela, const QString &campo) const;
    // ValidarDado; raises EBDadoInvalido with the message when it fails.
    void ChecarDado(int dadoID, const QString &texto) const;
    // The item's display text of a value (TBMetaDado::Formatar).
    QString FormatarDado(int dadoID, double valor) const;

    // Items sorted by number.
    int Contagem() const { return int(m_itens.size()); }
    const TBMetaDado &Item(int indice) const { return m_itens.at(size_t(indice)); }
    // Table titles ("T" rows) in table order.
    const QStringList &Titulos() const { return m_titulos; }
    // Numbers of the items under each title, in table order (same index as Titulos()).
    const QList<TVetorDadoID> &ItensPorTitulo() const { return m_itensPorTitulo; }

private:
    struct Vazio {};
    explicit TBMetaDados(Vazio) {}
    void Carregar(const QString &texto);

    std::vector<TBMetaDado> m_itens;
    QStringList m_titulos;
    QList<TVetorDadoID> m_itensPorTitulo;
};

// The process-wide dictionary, loaded from the shipped table on first use
// (safe from any thread). The application object calls it at start-up.
TBMetaDados &MetaDados();

// The display format of an item (its Formato).
QString ObterFormato(int dadoID);
// A value in the display format of its item; empty for the null value.
QString FormatarPorDado(int dadoID, double valor);
QString FormatarPorDado(int dadoID, int valor);
// The number an item shows for a value: what its display text
// (TBMetaDado::Formatar) reads back as. Reals and integers are rounded to the
// item's format as the display rounds them (ArredondarNumero of
// core/Formatos.h; the general form without a format); a null value and the
// other types come back unchanged. A figure computed from typed values is
// kept as this number, so what is stored is what the screen shows. Raises
// EBDadoDesconhecido for an item the process-wide dictionary does not hold.
double ArredondarDado(int dadoID, double valor);
// The name of a code in an item's value list; empty when the code is not in
// the list (also for the null code).
QString ObterNomeValor(int dadoID, int codigo);

// ---- Item numbers of repeated values ---------------------------------------
// (The first items of the repeated values are in core/ItensDados.h.)

// Raise ERangeError when the day, hour or parameter is outside its range.
int DadoDoDia(int primeiro, int dia);
int DadoDaHora(int primeiro, int hora);
int DadoDoParametroQualAgua(int parametro);
