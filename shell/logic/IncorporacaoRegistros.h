#pragma once
// "Preencher Brancos com ..." and "Substituir Registros com ..." in the
// background: the chosen records (the selected rows' identifiers, or those
// the query's criteria find, looked up on the worker) are merged into the
// permanent ones on the object's worker, with its own connection from the
// settings captured by the caller on the window's thread, in one transaction
// (TDRegistro::IncorporarImportados): a stop or a failure leaves the database
// as it was.
//
// The window: Selecionados or Consulta, wait for Terminou (a progress window
// with "Parar"), then show the error or Interrompida. The list is not opened
// again.
//
// The area moves run on the same worker (MoverArea), started by
// TComandosRegistros::MoverArea, whose object keeps one thread and one
// connection for all of them (ManterConexao).

#include "core/ItemConsulta.h"
#include "core/Vetores.h"
#include "data/DBanco.h"
#include "data/OpcoesVelocidade.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class TAcompanhamento;
class TTrabalhador;

class TIncorporacaoRegistros : public QObject {
    Q_OBJECT
public:
    explicit TIncorporacaoRegistros(QObject *dono = nullptr);
    // Stops a run and waits for it.
    ~TIncorporacaoRegistros() override;

    static QString Interrompida();

    // modo 1 fills blanks, 2 replaces. The rows chosen on a list are checked
    // with what it kept of them (versoes, TDRegistro::ConferirVersoes) in
    // the merge's transaction.
    void Selecionados(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                      const TVetorPersistenteID &ids, const TVersoesLista &versoes = {});
    void Consulta(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                  const QList<TBItemConsulta> &criterios);

    // The selected rows of a folder of kind tipoObjeto sent to an area
    // (ComandosRegistros::MoverAreaNoBanco on the worker's connection), with
    // what the list kept of them: one transaction, a stop undoes it.
    void MoverArea(const TConfiguracaoBanco &configuracao, int tipoObjeto, const QString &tabela, int area,
                   const TVetorPersistenteID &ids, const TVersoesLista &versoes);
    // The last run failed to reach the database (EDFalhaConexao, a lost
    // server connection included).
    bool FalhouConexao() const { return m_estado->FalhouConexao; }
    // The server refused the last run's writes (EDPermissaoNegada: the
    // user's level was lowered since the login).
    bool Recusado() const { return m_estado->Recusado; }
    // The last run's work was done and confirmed (a stop asked for too late
    // to undo it still marks the worker Interrompido).
    bool Concluido() const { return m_estado->Concluido; }

    TTrabalhador &Trabalhador() { return *m_trabalhador; }

    // From now on every run of this object goes on one thread with one
    // connection, kept from the first run until the object ends (opened
    // again when the settings change or it was lost): a move of a few rows
    // pays no new thread and no log-in. Call before the first run.
    void ManterConexao();
    // Opens the kept connection on the worker now, ahead of the first run
    // (the explorer asks for it as it lists a folder): the first move then
    // waits for no thread and no log-in. Nothing without ManterConexao, nor
    // while a run goes; a connection that cannot be opened is not told
    // here: the run that needs it meets the failure and says so.
    void PrepararConexao(const TConfiguracaoBanco &configuracao);

    // The speed options of the runs started after it is set (the worker's
    // connection takes the page cache of a long run while it merges).
    TOpcoesVelocidade Opcoes;

signals:
    // The run ended (done, stopped or failed: Trabalhador().Interrompido(), Erro()).
    void Terminou();

private:
    // The run: the identifiers given, or (daConsulta) those of the criteria;
    // an empty selection merges nothing, never the whole query.
    void Iniciar(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo, const TVetorPersistenteID &ids,
                 const QList<TBItemConsulta> &criterios, bool daConsulta, const TVersoesLista &versoes = {});
    // The task run on the worker's own connection (with the page cache of a
    // long run); how it ended is noted in m_estado.
    void IniciarNaConexao(const TConfiguracaoBanco &configuracao, std::function<void(TDBanco &, TAcompanhamento &)> corpo);
    struct TEstado {
        std::atomic_bool FalhouConexao{false};
        std::atomic_bool Recusado{false};
        std::atomic_bool Concluido{false};
    };
    TTrabalhador *m_trabalhador;
    std::shared_ptr<TEstado> m_estado = std::make_shared<TEstado>();
    std::shared_ptr<TDConexaoMantida> m_conexao;  // none: a connection per run
};
