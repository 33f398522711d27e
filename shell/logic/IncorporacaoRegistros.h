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

#include "core/ItemConsulta.h"
#include "core/Vetores.h"
#include "data/DBanco.h"
#include "data/OpcoesVelocidade.h"

#include <QList>
#include <QObject>
#include <QString>

class TTrabalhador;

class TIncorporacaoRegistros : public QObject {
    Q_OBJECT
public:
    explicit TIncorporacaoRegistros(QObject *dono = nullptr);
    // Stops a run and waits for it.
    ~TIncorporacaoRegistros() override;

    static QString Interrompida();

    // modo 1 fills blanks, 2 replaces.
    void Selecionados(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                      const TVetorPersistenteID &ids);
    void Consulta(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                  const QList<TBItemConsulta> &criterios);

    TTrabalhador &Trabalhador() { return *m_trabalhador; }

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
                 const QList<TBItemConsulta> &criterios, bool daConsulta);
    TTrabalhador *m_trabalhador;
};
