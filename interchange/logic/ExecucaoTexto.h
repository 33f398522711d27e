#pragma once
// The state of one run of the agency converter (TExecucaoTexto, the
// converter's TExecucao) and the few routines its rows share with the series
// records. Included by the converter's own files alone, after its class:
// ImportarArquivoTexto.cpp (the run, its passes and lines) and
// TextoSeries.cpp (records 02 to 07).

#include "core/Acompanhamento.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"
#include "data/DChuvas2.h"
#include "data/DConsulta.h"
#include "data/DMedicaoMapeada.h"
#include "data/DSeriesDiarias.h"
#include "data/DSeriesHorarias.h"
#include "data/ExcecoesDados.h"
#include "data/DGravacaoParalela.h"
#include "data/DIndicesAdiados.h"
#include "interchange/logic/LinhasTexto.h"
#include "interchange/logic/RecalculoImportacao.h"

#include <memory>
#include <unordered_map>

namespace ConversaoTexto {

// The row of a station's imported raw series dated `data` (and read at `hora`
// when it is not null) with the lowest identifier, loaded through the kind's
// storage; none when there is no such row. Every value is bound.
std::unique_ptr<TBRegistro> BuscarLinha(TDBanco &banco, TDRegistro &armazenador, int codigo, double data,
                                        double hora = NULO_DATA);

// What the closing statements do to a month row, done before it is written:
// the days its month does not have hold neither value nor status.
void LimparDiasInexistentes(TBCotas &r);
void LimparDiasInexistentes(TBChuvas &r);
void LimparDiasInexistentes(TBChuvas2 &r);

// A savepoint around the rows one line inserts when it writes more than one
// statement: undone unless Liberar is called. None while the rows go to the
// writing thread: a write of it that fails sends the whole file the other way.
class TPontoNovas {
public:
    TPontoNovas(TDConsulta &consulta, bool paralelo) : m_consulta(consulta), m_ativo(!paralelo)
    {
        if (m_ativo)
            m_consulta.Executar(QStringLiteral("SAVEPOINT novas"));
    }
    ~TPontoNovas()
    {
        if (!m_ativo)
            return;
        try {
            m_consulta.Executar(QStringLiteral("ROLLBACK TO SAVEPOINT novas"));
            m_consulta.Executar(QStringLiteral("RELEASE SAVEPOINT novas"));
        } catch (...) {
        }
    }
    TPontoNovas(const TPontoNovas &) = delete;
    TPontoNovas &operator=(const TPontoNovas &) = delete;
    void Liberar()
    {
        if (!m_ativo)
            return;
        m_consulta.Executar(QStringLiteral("RELEASE SAVEPOINT novas"));
        m_ativo = false;
    }

private:
    TDConsulta &m_consulta;
    bool m_ativo;
};

} // namespace ConversaoTexto

struct TExecucaoTexto {
    explicit TExecucaoTexto(TDBanco &banco) : Banco(banco) {}
    TDBanco &Banco;
    std::unique_ptr<TDConsulta> Consulta;
    // The run: its file and lines, whether the intermediate database is
    // connected here, and the grain-size lines the caller held before it.
    const QString *Arquivo = nullptr;
    const TLinhasTexto *Linhas = nullptr;
    bool Conectar = false;
    qsizetype ErrosAntes = 0;
    // Where the series rows go: the intermediate database, or the current one
    // (SeriesDiretas) under a mark of its transaction, their identifiers
    // Base + the line's number, from a block of Reservados reserved before
    // the pass (what the highest number used, MaiorNumero, leaves of it goes
    // back at the end).
    TDBanco *Direto = nullptr;
    std::unique_ptr<TDConsulta> ConsultaDireta;
    // Its list indexes of the tables that take many rows, put off until the
    // end of the pass (a rollback to the mark brings them back).
    TDIndicesAdiados ListasDiretas;
    bool Marcado = false;
    double Base = 0;
    int Reservados = 0;
    int MaiorNumero = 0;
    TNovosRegistros Diretas;
    TDConsulta &Series() { return ConsultaDireta ? *ConsultaDireta : *Consulta; }
    TDBanco &BancoSeries() { return Direto ? *Direto : Banco; }
    // The identifier of the row a line numbered `numero` makes.
    double Id(int numero)
    {
        if (!Direto)
            return numero;
        if (numero > Reservados)
            throw EDFalhaCriacaoIdentificador();
        MaiorNumero = qMax(MaiorNumero, numero);
        return Base + numero;
    }
    // A row this run made, told to the import loop when it went straight in.
    void Nova(TTipoRegistro tipo, double id)
    {
        if (Direto)
            Diretas.Acrescentar(tipo, id);
    }
    // Undoes what went straight into the current database (its transaction goes on).
    void DesfazerDiretas()
    {
        if (!Marcado)
            return;
        Marcado = false;
        try {
            Direto->VoltarAoPontoSalvamento();
        } catch (...) {
        }
    }
    std::unique_ptr<TDChuvas> Chuvas;
    std::unique_ptr<TDChuvas2> Chuvas2;
    std::unique_ptr<TDChuvas24> Chuvas24;
    std::unique_ptr<TDCotas> Cotas;
    std::unique_ptr<TDCotas24> Cotas24;
    // Carries of record 03 (the status of the last reading of each slot) and
    // the station they belong to.
    int Carga07 = NULO_INT;
    int Carga17 = NULO_INT;
    int EstacaoCarga = NULO_INT;
    // Where the station finder reports, and the grain-size lines that fit no
    // column or no sample.
    TAcompanhamento *Relator = nullptr;
    QStringList *ErrosGranulometria = nullptr;

    // The rows of the series tables kept in memory: on when the intermediate
    // database held no series row when the run began (a fresh one always), so
    // that a row of this run is found by its key instead of by a SELECT and
    // the closing statements have nothing left to clear. Off, every line looks
    // its row up in the database and the closing statements run.
    bool Memoria = false;
    // The two-reading and hourly rows of this run by station, date and slot:
    // each is inserted by its first line, the later lines of its month (day)
    // change it in memory only, and Descarregar writes the changed ones once
    // at the end.
    struct TLinhaMemoria {
        std::unique_ptr<TBRegistro> Registro;
        TDRegistro *Armazenador = nullptr;
        bool Alterada = false;
    };
    std::unordered_map<quint64, TLinhaMemoria> LinhasMemoria;
    // The keys of the rows written out of memory when it held too many, with
    // their identifiers: a later line of one of them reads it again.
    std::unordered_map<quint64, double> Descarregadas;
    // The non-unique indexes of the series tables, dropped while the rows of
    // a run in memory go in (nothing looks a row up in the database then) and
    // created again at the end, or as soon as a row must be looked up.
    TDIndicesAdiados Indices;
    // The same indexes as the pass began: they are dropped before its
    // transaction, so a pass that does not commit makes them again itself.
    TDIndicesAdiados IndicesAntes;
    bool Confirmada = false;
    // The thread that writes the series rows of the lines (Opcoes.Paralelo.Gravacao),
    // while it is on.
    std::unique_ptr<TDGravacaoParalela> Paralelo;
    long long GravadasEmParalelo = 0;
    // Ends the thread once its writes are done; false when one of them failed.
    bool PararParalelo()
    {
        if (!Paralelo)
            return true;
        const bool ok = Paralelo->Esperar();
        if (ok)
            GravadasEmParalelo += Paralelo->Enfileiradas();
        Paralelo.reset();
        return ok;
    }

    static quint64 Chave(int tabela, int codigo, double data, int slot)
    {
        // Day numbers of the years 1-9999 lie within +-3,000,000.
        const quint64 dia = quint64(qint64(data) + 4000000) & 0x7FFFFF;
        return (quint64(quint32(codigo)) << 32) | (dia << 9) | (quint64(slot & 0x3F) << 3) | quint64(tabela & 7);
    }
    // The row of the key in memory, or read again from the database when it
    // was written out of memory; none when this run has not made it.
    TBRegistro *Achar(quint64 chave, TDRegistro &armazenador)
    {
        const auto it = LinhasMemoria.find(chave);
        if (it != LinhasMemoria.end())
            return it->second.Registro.get();
        const auto descarregada = Descarregadas.find(chave);
        if (descarregada == Descarregadas.end())
            return nullptr;
        Indices.Recriar(*Consulta);
        std::unique_ptr<TBRegistro> lida = armazenador.CarregarSemVersao(descarregada->second);
        if (!lida)
            return nullptr;
        TLinhaMemoria &linha = LinhasMemoria[chave];
        linha = {std::move(lida), &armazenador, false};
        return linha.Registro.get();
    }

    // The row of the key of a day: from memory (Achar) while this run keeps
    // its rows there, else read from the database into `lida`.
    TBRegistro *Localizar(quint64 chave, TDRegistro &armazenador, int codigo, double data,
                          std::unique_ptr<TBRegistro> &lida)
    {
        if (Memoria)
            return Achar(chave, armazenador);
        lida = ConversaoTexto::BuscarLinha(Banco, armazenador, codigo, data);
        return lida.get();
    }

    // A line's reading goes into the row of its key (one day, or one month of
    // two-reading rows). The row this run made or the database holds takes it,
    // written now or, while the run keeps its rows in memory, once at the end.
    // Else a new row (numbered `numeroRegistro`, made ready by `nova`) takes it
    // and is inserted; in memory a month's row goes in with the days its month
    // lacks cleared, and its two statements go in both or neither. True when
    // the row was made.
    template <class TReg, class FNova, class FLeitura>
    bool GravarLeitura(TTipoRegistro tipo, quint64 chave, TDRegistro &armazenador, int codigo, double data,
                       int numeroRegistro, FNova nova, FLeitura ler)
    {
        std::unique_ptr<TBRegistro> lida;
        if (TBRegistro *achado = Localizar(chave, armazenador, codigo, data, lida)) {
            auto &r = static_cast<TReg &>(*achado);
            ler(r);
            if (Memoria)
                LinhasMemoria[chave].Alterada = true;
            else
                armazenador.GravarRegistro(*Consulta, r, false);
            return false;
        }
        auto novo = std::make_unique<TReg>();
        PrepararImportado(*novo, codigo, NIVEL_BRUTO);
        novo->RegistroID = Id(numeroRegistro);
        novo->Data = data;
        nova(*novo);
        ler(*novo);
        if (!Memoria) {
            armazenador.GravarRegistro(*Consulta, *novo, true);
            return true;
        }
        constexpr bool LINHA_DE_UM_MES = requires(TReg &r) { ConversaoTexto::LimparDiasInexistentes(r); };
        if constexpr (LINHA_DE_UM_MES) {
            ConversaoTexto::LimparDiasInexistentes(*novo);
            ConversaoTexto::TPontoNovas ponto(Series(), Paralelo != nullptr);
            armazenador.GravarRegistro(Series(), *novo, true);
            ponto.Liberar();
        } else {
            armazenador.GravarRegistro(Series(), *novo, true);
        }
        Nova(tipo, novo->RegistroID);
        LinhasMemoria[chave] = {std::move(novo), &armazenador, false};
        return true;
    }

    ~TExecucaoTexto()
    {
        // The writing thread before the statements it writes with.
        Paralelo.reset();
        DesfazerDiretas();
        if (!Confirmada && IndicesAntes.Adiados() && !Banco.EmTransacao()) {
            try {
                IndicesAntes.Recriar(*Consulta);
            } catch (...) {
            }
        }
        // Statements before their connection.
        Chuvas.reset();
        Chuvas2.reset();
        Chuvas24.reset();
        Cotas.reset();
        Cotas24.reset();
        ConsultaDireta.reset();
        Consulta.reset();
    }
};
