#pragma once
// The reference-table editors (basins, sub-basins, rivers with the states
// they cross, states, municipalities, entities and the equipment and
// monitoring catalogues): one window built from the field table of its kind
// (inventory/logic/EdicaoCatalogo.h), registered in the dispatch for each of
// the twelve kinds. Printing is not offered.

#include "inventory/logic/EdicaoCatalogo.h"
#include "shell/FormRegistro.h"
#include "shell/FormSelecionarInventario.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormCatalogo : public TFormRegistro {
    Q_OBJECT
public:
    TFormCatalogo(const TConfigCatalogo &config, std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormCatalogo() override;

    const TConfigCatalogo &Config() const { return m_config; }

    // The box of each field (a QLineEdit, or the QComboBox of a list), its
    // name box and "..." button (null when not a foreign key), in field order.
    QList<QWidget *> caixas;
    QList<QLineEdit *> caixasNome;
    QList<QPushButton *> botoes;
    // The river's crossed states.
    QTableWidget *tsgEstados = nullptr;
    QPushButton *btnAdicionar = nullptr, *btnRemover = nullptr;

    QLineEdit *Caixa(const QString &nome) const;

    // The inventory selection dialog; replaceable in tests. Returns 1 on OK
    // with the chosen code and name.
    TEscolhaInventario Selecionar = SelecionarInventario;

    TTelaCatalogo Tela() const;
    void AplicarTela(const TTelaCatalogo &tela);

    // Handlers.
    void CaixaChange();
    // Leaving a foreign key's code box: its name box names the code typed.
    void CaixaCodigoExit(int campo);
    void ProcurarClick(int campo);
    void btnAdicionarClick();
    void btnRemoverClick();

    // TFormRegistro
    void Configurar() override;
    void AtualizarComandos() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    bool SalvarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MostrarNomesRegistro();

    const TConfigCatalogo &m_config;
    bool m_aplicando = false;
};

// Opens the editor of a reference-table kind as an MDI child.
void AbrirFormCatalogo(std::unique_ptr<TBRegistro> registro);
