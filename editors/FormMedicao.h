#pragma once
// Base of every measurement editor: the station header (code with the
// station's look-ups), the consistency level, the command that opens the
// station's editor, the first blocks of the text copy and the reading of the
// two key fields. The rules live in editors/logic/EstacaoMedicao.h.

#include "editors/logic/EstacaoMedicao.h"
#include "editors/logic/MedicaoDiaria.h"
#include "shell/FormRegistro.h"

#include <optional>

class QChartView;
class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEditMascara;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class TFormMedicao : public TFormRegistro {
    Q_OBJECT
public:
    explicit TFormMedicao(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QGroupBox *gbEstacao, *gbIdentificacao;
    QLabel *lblEstacaoCodigo, *lblEstacaoNome, *lblEstacaoAreaDrenagem, *lblEstacaoRio, *lblEstacaoMunicipio,
        *lblEstacaoUF, *lblEstacaoResponsavel, *lblEstacaoOperadora, *lblNivelConsistencia;
    QLineEdit *edtEstacaoCodigo, *edtEstacaoNome, *edtEstacaoAreaDrenagem, *edtEstacaoRio, *edtEstacaoMunicipio,
        *edtEstacaoUF, *edtEstacaoResponsavel, *edtEstacaoOperadora;
    QComboBox *cbNivelConsistencia;
    QAction *acAbrirEstacao;

    // The kind of station the editor's code check expects.
    virtual TTipoEstacaoEditor TipoEstacao() const { return TTipoEstacaoEditor::Qualquer; }

    void Configurar() override;
    void AtualizarComandos() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    bool SalvarRegistro() override;

    // Fills the header for a code; the null code empties it and focuses the code field.
    void MostrarEstacao(int codigo);
    // Leaving the code field: completes the code, shows its station and
    // checks its kind (the message empties the header).
    void edtEstacaoCodigoExit();
    // Opens the station editor of the stored record's station.
    void mmiAbrirEstacaoClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Where descendants put their groups, below the two boxes.
    QVBoxLayout *Corpo() const { return m_corpo; }
    // The identification line, where descendants add their key fields.
    QGridLayout *LinhaIdentificacao() const { return m_identificacao; }

    // Builders of the series editors. A value edit (right-aligned, fixed
    // width), a status combo and a label, each with its object name.
    static QLineEdit *NovaEdicaoValor(QWidget *pai, const QString &nome, int largura);
    static QComboBox *NovoComboStatus(QWidget *pai, const QString &nome);
    static QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto);
    // The key date (or month) "Data:" with its two arrows, on the
    // identification line in columns 2 to 4.
    void CriarCampoData(const QString &mascara, int largura, QLabel *&rotulo, TEditMascara *&campo,
                        QToolButton *&acima, QToolButton *&abaixo);
    // A row of the statistics box: label, edit and status combo, each change
    // marking the record altered.
    struct TLinhaEstatistica {
        QLabel *&rotulo;
        const char *nomeRotulo, *texto;
        QLineEdit *&edicao;
        const char *nomeEdicao;
        QComboBox *&combo;
        const char *nomeCombo;
    };
    void CriarLinhasEstatisticas(QWidget *pai, QGridLayout *grade, std::initializer_list<TLinhaEstatistica> linhas,
                                 int largura);
    // "Gráfico" with its chart; the two chart-copy commands go to the Editar
    // menu and the chart's pop-up.
    QChartView *CriarGrupoGrafico(QGroupBox *&grupo);
    // "Alterar Status": one radio button per option (the first checked) and "Alterar".
    QGroupBox *CriarGrupoAlterarStatus(const QList<TOpcaoStatus> &opcoes, QList<QRadioButton *> &botoes,
                                       QPushButton *&alterar);
    // "Limpar Estatísticas" (hidden) and "Recalcular Estatísticas" after a divider of the Editar menu.
    void CriarAcoesEstatisticas(QAction *&limpar, QAction *&recalcular);
    // The code of the status combo's selected item read with its value edit (LerStatus).
    static int LerStatusCombo(QLineEdit *edicao, QComboBox *combo);
    // The code the radio buttons choose (the missing value when none is checked).
    static int StatusEscolhido(const QList<QRadioButton *> &botoes);
    // Puts the key text the arrows step to into the field, asks for the
    // stored record of that key, puts the old text back and, when there is
    // one, replaces the record shown by it (asking first when it is
    // altered). Without a record the altered flag stays as it was; nothing
    // happens when there is no new key.
    void AbrirRegistroDaChave(TEditMascara *campo, const std::optional<QString> &novo);

private:
    QVBoxLayout *m_corpo;
    QGridLayout *m_identificacao;
};

// Shows a new editor as a child of the main window (a window of its own
// when there is none): what the explorer's dispatch opens an editor with.
void AbrirJanelaEditor(TFormRegistro *janela);
