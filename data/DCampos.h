#pragma once
// One list of columns per record kind, given as a walk over the record's
// fields: each storage class writes its columns once, in table order. The walk
// feeds the column map (data/DMapaColunas.h), the one mechanism that reads rows
// into records and writes them through bound, prepared statements: reading
// sets each field from the current row as it is walked; writing turns the
// walk into the map's columns with the values the fields hold.

#include "data/DMapaColunas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class TDBanco;
class TDConsulta;
class TBRegistro;

class TDCampos {
public:
    virtual ~TDCampos() = default;
    virtual void Inteiro(const QString &coluna, int &valor) = 0;
    virtual void Real(const QString &coluna, double &valor) = 0;
    virtual void Coordenada(const QString &coluna, double &valor) = 0;
    virtual void Data(const QString &coluna, double &valor) = 0;
    virtual void Texto(const QString &coluna, QString &valor) = 0;
    // An integer kept in a one-character text column ("0", "1"): written and
    // compared as the text of the number, read with the integer reader.
    virtual void InteiroEmTexto(const QString &coluna, int &valor) = 0;
    // A real field kept in an integer column: written as the nearest whole
    // number (halves away from zero), read back as a whole number.
    virtual void RealEmInteiro(const QString &coluna, double &valor) = 0;
};

// The description of one row: calls the fields of the row on the walker.
using TDescricaoCampos = std::function<void(TDCampos &)>;

// The walk as columns of a map, each with the value its field holds now (the
// map describes this one record: its readers return the values taken here).
void MapearCampos(TMapaColunas &mapa, const TDescricaoCampos &descrever);

// Reads the current row of a query into the fields, each column through the
// column map's reader; registro is the record the fields belong to (or whose
// child row they are).
void LerCampos(const TDConsulta &consulta, TBRegistro &registro, const TDescricaoCampos &descrever);

// Gives each column of the map its part in the repeated-record query: key for
// those of chave; compared for those of comparadas when it is not empty, else
// for every other column that is not in naoComparadas.
void DefinirPapeis(TMapaColunas &mapa, const QStringList &chave, const QStringList &comparadas,
                   const QStringList &naoComparadas);

// Rows of one storage object written through the column map's bound, prepared
// and cached statements, one map per table (rebuilt from the description at
// each write, so that the prepared statement stays the same). Texts are checked
// first (ValidarTexto): a refused text writes nothing.
class TDLinhasMapeadas {
public:
    // Returns the number of rows written (see TComandosGravacao::Gravar).
    int Gravar(TDBanco &banco, const QString &tabela, const TDescricaoCampos &descrever, const TBRegistro &registro,
               bool novo, bool comRegistroID, bool auditoria);

private:
    std::map<QString, TMapaColunas> m_mapas;
    TComandosGravacao m_comandos;
};

// Refuses the first text of the map that ValidarTexto refuses.
void ValidarTextosMapa(const TMapaColunas &mapa, const TBRegistro &registro);
