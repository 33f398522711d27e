#pragma once
// One list of a descriptive sheet as a self-contained panel: the read-only
// grid, a group of edit controls for one row and the buttons "Incluir",
// "Alterar" and "Remover", which write at once (each in one transaction)
// through inventory/logic/SubListasFicha. The sheet window places the panel
// in its tab and calls CarregarFicha whenever its sheet changes.

#include "inventory/logic/SubListasFicha.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TModeloConsulta;

class TQuadroFichaSubLista : public QWidget {
    Q_OBJECT
public:
    TQuadroFichaSubLista(TDBanco &banco, int lista, QWidget *parent = nullptr);
    ~TQuadroFichaSubLista() override;

    // Shows the lists of the sheet (codigoFicha 0: not stored yet, empty
    // lists); gravavel: the sheet may be written (FichaGravavel). Every row
    // loaded for change is forgotten and the edit controls are cleared.
    virtual void CarregarFicha(double codigoFicha, bool gravavel);
    double CodigoFicha() const { return m_ficha.codigo; }

    // The removal question; OK/Cancel box by default, replaced by tests.
    std::function<bool()> ConfirmarExclusao;

    // The RegistroID of the grid's current row into the altered-row field
    // (0 when there is none); returns it.
    double LerCodigoAlteracao();
    void LimparCodigoAlteracao() { m_estado.LimparCodigoAlteracao(); }
    void DesabilitarAlterar();

    QTableView *Grade = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnRemover = nullptr;
    TModeloConsulta *Modelo() const { return m_modelo; }
    const TEstadoSubLista &Estado() const { return m_estado; }

protected:
    // Stores the edit controls' row (registroID 0 inserts).
    virtual void Gravar(double registroID) = 0;
    virtual void Limpar() = 0;
    // Copies a grid row into the edit controls.
    virtual void CarregarLinha(int linha) = 0;
    // After a store or removal, before the grid is rebuilt.
    virtual void AposGravar() {}
    virtual bool MostrarSucesso() const { return true; }
    // The key the grid is filtered by (the sheet; the monitoring row for equipment).
    virtual double Chave() const { return m_ficha.codigo; }

    // Rebuilds the grid for the key.
    void Atualizar();
    void AtualizarBotoes();
    void DefinirHabilitada(bool habilitada);
    double RegistroIDLinha(int linha) const;
    TVetorPersistenteID Selecionados() const;

    QVBoxLayout *m_layoutEdicao = nullptr;  // the edit group's place
    QWidget *m_grupoEdicao = nullptr;
    TDBanco &m_banco;
    int m_lista;
    TFichaSubListas m_ficha;
    TEstadoSubLista m_estado;

    static QString Titulo() { return QStringLiteral("Ficha Descritiva"); }

protected slots:
    void Incluir();
    void Alterar();
    void Remover();
    void DuploClique(const QModelIndex &indice);

private:
    TModeloConsulta *m_modelo = nullptr;
};

// Text helpers of the panels' edit controls.
QString TextoReal(double valor);
QString TextoData(double valor);
// The text of a masked edit; empty when it holds no digit (an untouched mask).
QString TextoMascara(const QLineEdit *edit);
