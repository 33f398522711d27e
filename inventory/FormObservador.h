/*
 * Declares the observer window as a TFormRegistro with its controls public, so that code outside
 * can fill them and call the handlers directly. Tela and AplicarTela are the two ends of the
 * exchange with the logic: one takes a TTelaObservador from the controls, the other puts one on
 * them. The overrides plug that exchange into the base form's opening, reading and saving.
 */
#pragma once
// The observer editor: identification and schooling, reading period, address
// and telephones, position of the observer's house and how it was measured,
// and notes. The rules live in inventory/logic/EdicaoObservador.h.

#include "inventory/ControlesObservador.h"
#include "inventory/logic/EdicaoObservador.h"
#include "shell/FormRegistro.h"
#include "shell/FormSelecionarInventario.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBObservador;
class TEditMascara;

class TFormObservador : public TFormRegistro {
    Q_OBJECT
public:
    explicit TFormObservador(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormObservador() override;

    // These pointers and the ones below name the widgets held in m_controles. They are set in the
    // constructor and not deleted by the form's own code.
    TEditMascara *meCodigoCPF, *meDataNascimento, *meDataInicio, *meDataFim, *meCEP;
    TEditMascara *meCelular, *meResidencial, *meComercial, *meLatitude, *meLongitude;
    QLineEdit *edtNome, *edtApelido, *edtLeiturista;
    QComboBox *cbInstrucao, *cbMetodoPlanimetrico, *cbMetodoAltimetrico;
    QCheckBox *ChkProprioObservador;
    QLineEdit *edtEstadoCodigo, *edtEstadoNome, *edtMunicipioCodigo, *edtMunicipioNome;
    QPushButton *btnEstado, *btnMunicipio;
    QLineEdit *EdtEndereco, *EdtBairro, *EdtDistancia, *edtAltitude;
    QPlainTextEdit *MemoObservacoes;

    // The inventory selection dialog; replaceable in tests (1 on OK).
    TEscolhaInventario Selecionar = SelecionarInventario;

    TTelaObservador Tela() const;
    void AplicarTela(const TTelaObservador &tela);

    // Handlers.
    void CaixaObservadorChange();
    void ChkProprioObservadorClick();
    void btnEstadoClick();
    void btnMunicipioClick();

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
    // The window's record, or null if it is not an observer.
    TBObservador *Observador() const;
    TControlesObservador m_controles;
    // True while the form fills its own controls; CaixaObservadorChange then ignores the change
    // signals.
    bool m_aplicando = false;
};
