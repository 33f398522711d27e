#pragma once
// The sheet's monitoring rows and, below them, the equipment of the
// monitoring row clicked: two edit groups with their catalogue look-ups
// (codes written as "00000"), two lists. Equipment is stored under the one
// monitoring row selected in the monitoring grid.

#include "inventory/QuadroFichaSubLista.h"

class QComboBox;
class QToolButton;
class TQuadroFichaEquipamento;

// The look-up of a catalogue (record kind): true with the code and the name
// when the user chose one.
using TEscolhaCatalogo = std::function<bool(int tipoRegistro, int &codigo, QString &nome)>;

// A code edit, its read-only name edit and its "..." button.
struct TCampoCatalogoFicha {
    QLineEdit *codigo = nullptr, *nome = nullptr;
    QToolButton *botao = nullptr;
    int tipoRegistro = 0;
};

class TQuadroFichaEquipamento : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    TQuadroFichaEquipamento(TDBanco &banco, std::function<TVetorPersistenteID()> monitoramentosSelecionados,
                            QWidget *parent = nullptr);
    // The monitoring row whose equipment is shown (null: none, empty grid).
    void MostrarMonitoramento(double registroID);
    double CodigoMonitoramentoAtual() const { return m_atual; }
    void CarregarFicha(double codigoFicha, bool gravavel) override;

    TEscolhaCatalogo EscolherCatalogo;
    TCampoCatalogoFicha tipo, marca, modelo;
    QLineEdit *edtNumeroSerie, *EdtNumeroPatrimonio, *meDataEquipamentoAtivacao, *meDataEquipamentoDesativacao;

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
    double Chave() const override { return m_atual; }

private:
    std::function<TVetorPersistenteID()> m_selecionados;
    double m_atual;
};

class TQuadroFichaMonitoramento : public TQuadroFichaSubLista {
    Q_OBJECT
public:
    explicit TQuadroFichaMonitoramento(TDBanco &banco, QWidget *parent = nullptr);
    void CarregarFicha(double codigoFicha, bool gravavel) override;
    // Both groups' look-ups (SelecionarInventario by default; tests stub it).
    void DefinirEscolhaCatalogo(const TEscolhaCatalogo &escolha);

    TQuadroFichaEquipamento *Equipamentos;
    TCampoCatalogoFicha tipo, responsavel, formaTransmissao, metodoObtencao;
    QLineEdit *meDataMonitoramentoAtivacao, *meDataMonitoramentoDesativacao, *meMonitoramentoLatitude,
        *meMonitoramentoLongitude, *meMonitoramentoAltitude;
    QComboBox *cbMetodoAltimetricoMonitoramento, *cbMetodoPlanimetricoMonitoramento;

protected:
    void Gravar(double registroID) override;
    void Limpar() override;
    void CarregarLinha(int linha) override;
    void AposGravar() override;

private:
    void Clique(const QModelIndex &indice);
    TEscolhaCatalogo m_escolha;
};
