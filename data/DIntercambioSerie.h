#pragma once
// Interchange conversions of the series kinds (daily, hourly and two-reading
// series, water quality): the kinds that have them implement this interface
// beside their storage class; the other record kinds know nothing of it.
// Intercambio() finds it on a storage object.

#include "core/Vetores.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDBanco;
class TDConsulta;
class TDLinha;
class TDRegistro;
class TBRegistro;
struct ExCota;
struct ExResumo;
struct ExCotaHoraria;
struct ExQualAgua;

// What an interchange row of a kind is made of: a month of daily values (and
// the month's summary figure), or a day of hourly values.
enum class TFormaIntercambio { Diaria, Horaria };

// The columns of a kind's table that its interchange rows come from: the
// values Prefixo + NN, NN from Primeiro (two digits), each with its Status
// column, and, for a month of daily values, the month's summary column (with
// its Status) and the reading's time where the kind keeps one. Both
// directions of every exchange read a record's row through these: the readers
// of one record (LerExCota, LerResumo, LerExCotaHoraria) and the batch reader
// below.
struct TColunasIntercambio {
    TFormaIntercambio Forma = TFormaIntercambio::Diaria;
    QString Tabela;
    const char *Prefixo = "";
    int Primeiro = 1;
    int Quantidade = 0;
    QString Resumo;       // empty for hourly values
    bool Hora = false;    // the row's Hora is the reading time (ExCota::Hora)

    // The columns a reading of these rows selects: RegistroID, EstacaoCodigo
    // and Data, then the summary and its Status (resumo) or each value and its
    // Status (with Hora where the kind keeps it).
    QStringList Colunas(bool resumo) const;

    // The interchange values of an open row (a query's current row or a
    // batch's row) with the columns of Colunas; values back at single
    // precision, as every interchange file keeps them.
    void Ler(const TDConsulta &linha, ExCota &ex) const;
    void Ler(const TDConsulta &linha, ExResumo &ex) const;
    void Ler(const TDConsulta &linha, ExCotaHoraria &ex) const;
    void Ler(const TDLinha &linha, ExCota &ex) const;
    void Ler(const TDLinha &linha, ExResumo &ex) const;
    void Ler(const TDLinha &linha, ExCotaHoraria &ex) const;
};

class TDIntercambioSerie {
public:
    virtual ~TDIntercambioSerie() = default;

    // The columns of the kind's interchange rows; null for a kind whose
    // interchange records are not rows of one table of values.
    virtual const TColunasIntercambio *ColunasIntercambio() const { return nullptr; }

    // The record's row through consulta, by the kind's ColunasIntercambio:
    // a month of daily values (LerExCota) or its summary (LerResumo), a day
    // of hourly values (LerExCotaHoraria). A kind without that form raises
    // EDFalhaAcesso; a record without a row, EDRegistroNaoEncontrado.
    void LerExCota(TDConsulta &consulta, const TBRegistro &registro, ExCota &ex);
    void LerResumo(TDConsulta &consulta, const TBRegistro &registro, ExResumo &ex);
    void LerExCotaHoraria(TDConsulta &consulta, const TBRegistro &registro, ExCotaHoraria &ex);

    // Each kind supplies those it has; the others raise EDFalhaAcesso.
    virtual std::unique_ptr<TBRegistro> RegistroDeExCota(const ExCota &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExQualAgua(const ExQualAgua &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeResumo(const ExResumo &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExCotaLeitura(const ExCota &ex);
    virtual std::unique_ptr<TBRegistro> RegistroDeExCotaHoraria(const ExCotaHoraria &ex);

    // The readings on the application-wide connection; any failure becomes
    // EDFalhaAcesso.
    void LerExCota(const TBRegistro &registro, ExCota &ex);
    void LerResumo(const TBRegistro &registro, ExResumo &ex);
    void LerExCotaHoraria(const TBRegistro &registro, ExCotaHoraria &ex);
};

// The interchange conversions of a storage object; null for a kind that has none.
TDIntercambioSerie *Intercambio(TDRegistro &armazenador);

// The columns of the interchange rows of `tipo` (a kind whose storage class
// has them), as banco's storage object gives them; null for any other kind.
const TColunasIntercambio *ColunasIntercambioDoTipo(TDBanco &banco, int tipo);

// Reads the interchange rows of records by their identifiers, a batch per
// statement, on banco (the caller's thread's connection), without loading the
// records: only the columns of TColunasIntercambio::Colunas.
class TDLeituraIntercambio {
public:
    TDLeituraIntercambio(TDBanco &banco, const TColunasIntercambio &colunas, bool resumo);
    ~TDLeituraIntercambio();
    TDLeituraIntercambio(const TDLeituraIntercambio &) = delete;
    TDLeituraIntercambio &operator=(const TDLeituraIntercambio &) = delete;

    const TColunasIntercambio &Colunas() const { return m_colunas; }

    // Calls porLinha with the identifier and the row of each record of
    // ids[inicio, fim) that has one (in no set order); read the row with
    // TColunasIntercambio::Ler. Raises the data layer's exceptions.
    void LerLote(const TVetorPersistenteID &ids, qsizetype inicio, qsizetype fim,
                 const std::function<void(double, const TDLinha &)> &porLinha);

private:
    const TColunasIntercambio m_colunas;
    const QStringList m_nomes;
    std::unique_ptr<class TDAcessoLinhas> m_acesso;
};
