#pragma once
// The base of every batch tool that writes new records: the run with its
// closing line, the store of a result, and the lines, caption and stop of the
// run's feedback object (see LegendaFerramenta).

#include "core/SerieInfo.h"
#include "core/Excecoes.h"
#include "core/Vetores.h"
#include "data/OpcoesVelocidade.h"

#include <QString>

#include <exception>
#include <memory>
#include <vector>

class TAcompanhamento;
class TBRegistro;
class TDBanco;
class TDRegistro;

// The caption of a tool's feedback object: station code ("00000000") and month
// ("mm/yyyy") separated by a TAB; either part empty for null.
QString LegendaFerramenta(int estacaoCodigo, double data);
void SepararLegendaFerramenta(const QString &legenda, QString &estacao, QString &data);

// What every tool that writes new records shares.
class TFerramentaSeries {
public:
    TFerramentaSeries(TDBanco &banco, TAcompanhamento &acompanhamento);
    virtual ~TFerramentaSeries();

    // Day numbers of the first day of the start month and of the end month.
    double Inicio = 0;
    double Fim = 0;
    bool Repetido = false;          // classify each stored record
    bool DiretoPermanente = false;  // store in the permanent area
    // How fast the run goes: the page cache of its connection.
    TOpcoesVelocidade Opcoes;

    // The whole run, closing line included. Never raises.
    void Executar();
    // The same over the period and choices a tool's window gives.
    void Executar(double inicio, double fim, bool repetido, bool permanente);

    // The fields a stored record gets (RegistroID 0, area, flags, repeated
    // classification), then the store.
    void ArmazenarResultado(TDRegistro &armazenador, TBRegistro &registro);

    // The identifiers of the rows the last run stored (new or written again),
    // in their order: the window announces them once the run is over, so
    // that a list showing them takes their new fingerprints.
    TVetorPersistenteID Gravados;

protected:
    // Raised inside a run when the stop was asked for at one of its tests;
    // Executar ends the run quietly on it.
    struct TParada {};

    virtual void Calcular() = 0;

    // The stored records of one series over the serie's period (the storage
    // object of the kind); raises what the storage raises.
    virtual std::vector<std::unique_ptr<TBRegistro>> LerRegistros(int tipo, const TBSerieInfo &serie);

    // Stores the record and keeps its identifier in Gravados.
    void Gravar(TDRegistro &armazenador, TBRegistro &registro);

    void Mensagem(const QString &linha);
    void Exibir(int estacao, double data);
    bool Parar() const;
    static QString Codigo(int estacao);
    static QString Mes(double data);

    TDBanco &m_banco;
    TAcompanhamento &m_acompanhamento;
    // Set by a run that ended early on a failure it already wrote: the last
    // line is then "Cálculo abortado.".
    bool m_abortado = false;
};
