#pragma once
// "E&xcluir Linhas da Consulta" in the background: the records the query's
// criteria find are looked up on a worker (so their number can be asked
// about), then sent to the recycle bin, or deleted for good, on a worker in
// one transaction. Both runs go through the object's worker with its own
// connection from the settings captured by the caller on the window's thread;
// a stop during the delete rolls it back whole.
//
// The window: Pesquisar, wait for Terminou (a progress window with "Parar"),
// ask Pergunta with the number found, Excluir, wait, show Resultado (or
// Interrompida), open the list again.

#include "core/ItemConsulta.h"
#include "core/Vetores.h"
#include "data/DBanco.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class TTrabalhador;

class TExclusaoConsulta : public QObject {
    Q_OBJECT
public:
    explicit TExclusaoConsulta(QObject *dono = nullptr);
    // Stops a run and waits for it.
    ~TExclusaoConsulta() override;

    // Bin folders delete for good; record folders send to the bin when the
    // setting UsaLixeira is on. Other folders: not served.
    static bool Atende(int tipoPasta);
    static bool ParaLixeira(int tipoPasta);
    // The question with the number of records (empty when the settings say not
    // to ask), titled "Excluir".
    static QString Pergunta(int tipoPasta, int n);
    static QString Resultado(int n, bool paraLixeira);
    static QString Interrompida();

    // First run: the identifiers of the records of the kind the criteria find.
    void Pesquisar(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, const QList<TBItemConsulta> &criterios);
    // Second run: those identifiers into the bin or deleted, in one transaction.
    void Excluir(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, bool paraLixeira);

    // After the first run.
    TVetorPersistenteID Identificadores() const;
    // After the second run: records changed (-1 when it did not end).
    int Excluidos() const;
    TTrabalhador &Trabalhador() { return *m_trabalhador; }

signals:
    // A run ended (done, stopped or failed: Trabalhador().Interrompido(), Erro()).
    void Terminou();

private:
    struct TResultado;
    TTrabalhador *m_trabalhador;
    std::shared_ptr<TResultado> m_resultado;
};
