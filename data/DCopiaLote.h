#pragma once
// The copy of a batch of records of one kind from another database into this
// connection's as new records, the way the driver of the destination has
// (TDDriver::CriarCopiaLote): it stores what loading each record
// (TDRegistro::Carregar), preparing it and saving it as a new record
// (TDRegistro::SalvarSemVersao) would store, with the identifiers one draw
// per record would give, without what those do per record and a copy needs
// not. A record it cannot store this way is left to the caller, who stores it
// through the record procedure (and so learns and tells why).
//
// Runs inside the destination's open transaction.

#include <QList>

#include <functional>

// What a driver holds for the batch copies of one run from one file, made
// before the run's transaction opens and let go after it ends (on SQLite: the
// file attached to the destination's connection, which an open transaction
// cannot do).
class TDFonteCopia {
public:
    virtual ~TDFonteCopia() = default;
};

// What a batch copy did since it was made.
struct TContagemCopia {
    int PorComando = 0;           // records stored by one statement per batch (INSERT ... SELECT)
    int PorLinha = 0;             // records stored row by row on prepared statements
    int LotesSemVerificacao = 0;  // batches of the first way copied without checking each row
    int Total() const { return PorComando + PorLinha; }
    TContagemCopia &operator+=(const TContagemCopia &c)
    {
        PorComando += c.PorComando;
        PorLinha += c.PorLinha;
        LotesSemVerificacao += c.LotesSemVerificacao;
        return *this;
    }
};

class TDCopiaLote {
public:
    virtual ~TDCopiaLote() = default;

    // Copies the source records ids[inicio], ..., ids[inicio + quantos - 1]
    // in order, up to the first one it cannot store this way, or up to the
    // record before which continuar(k) says no: it is asked before every
    // record but the first, with the k records of this call stored so far
    // (for the caller's progress). The new identifiers are appended to novos
    // and the counter of identifiers is moved by as many before it returns.
    // Returns how many were stored, or -1 when none of the batch could go
    // this way (nothing of it left, nothing drawn). Raises when the caller's
    // batch is gone (the failure ended the destination's transaction, or the
    // counter could not be moved): the caller cancels it and stores it again.
    virtual int Copiar(const QList<double> &ids, qsizetype inicio, qsizetype quantos, QList<double> &novos,
                       const std::function<bool(int)> &continuar) = 0;

    virtual TContagemCopia Contagem() const = 0;
};
