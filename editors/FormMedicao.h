#pragma once
// Base of every measurement editor: the station header (code with the
// station's look-ups), the consistency level, the command that opens the
// station's editor, the first blocks of the text copy and the reading of the
// two key fields. The rules live in editors/logic/EstacaoMedicao.h.

#include "editors/logic/EstacaoMedicao.h"
#include "editors/logic/MedicaoDiaria.h"
#include "editors/logic/RepMedicao.h"
#include "shell/FormRegistro.h"

#include <optional>

class QChartView;
class QComboBox;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEditMascara;
struct TCaixaEstatisticas;
struct TMarcaStatus;
struct TOpcaoStatus;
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

    // What the report prints above its own boxes: the caption, the station
    // box, the identification line (CamposRelatorio) and no chart.
    TDadosRelMedicao DadosRelatorio() const;

    // Fills the header for a code; the null code empties it and focuses the code field.
    void MostrarEstacao(int codigo);
    // Leaving the code field: completes the code, shows its station and
    // checks its kind (the message empties the header).
    void edtEstacaoCodigoExit();
    // Opens the station editor of the stored record's station.
    void mmiAbrirEstacaoClick();

    // The bulk status change of the series editors: the group "Alterar
    // Status" with a radio button per option (the first one selected) and the
    // button "Alterar".
    struct TGrupoStatus {
        QGroupBox *grupo = nullptr;
        QList<QRadioButton *> opcoes;
        QPushButton *botao = nullptr;
        // The code of the selected option.
        int Codigo() const;
    };

    // The statistics box of the series editors: "Máxima/Dia:", "Média:",
    // "Mínima/Dia:", "Total:" and "Dias de chuva:" with their edits and
    // status combos (each editor hides what its kind does not have).
    struct TControlesEstatisticas {
        QGroupBox *grupo = nullptr;
        QLabel *lblMaxima, *lblDiaMaxima, *lblMedia, *lblMinima, *lblDiaMinima, *lblTotal, *lblNumDiasDeChuva;
        QLineEdit *edtMaxima, *edtDiaMaxima, *edtMedia, *edtMinima, *edtDiaMinima, *edtTotal, *edtNumDiasDeChuva;
        QComboBox *cbMaximaStatus, *cbMediaStatus, *cbMinimaStatus, *cbTotalStatus, *cbNumDiasDeChuvaStatus;
    };
    // A value's status from its edit and its combo (LerStatus rule).
    static int StatusDoCombo(const QLineEdit *edicao, const QComboBox *combo);
    // Selects the item of the code, code 1 selecting the blank one.
    static void MostrarStatusCombo(QComboBox *combo, int codigo);
    // The box as shown, and the box shown (statuses too when asked).
    static TCaixaEstatisticas LerCaixa(const TControlesEstatisticas &controles);
    static void EscreverCaixa(const TControlesEstatisticas &controles, const TCaixaEstatisticas &caixa,
                              bool comStatus);

    // A status combo with the marks of a kind, the blank one selected.
    static void PreencherMarcas(QComboBox *combo, const QList<TMarcaStatus> &marcas);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The report's identification line: "Nível de consistência:" and the
    // kind's key fields as the window shows them.
    virtual QList<TCampoRelatorio> CamposRelatorio() const;
    // The level, then "Data:", "Hora:" and "Número da medição:" with the
    // texts given, as the sample editors print them.
    QList<TCampoRelatorio> CamposDataHoraNumero(const QString &data, const QString &hora,
                                                const QString &numero) const;
    // The mark of a status combo (" " for blank and real values), and a value
    // followed by a blank and its mark, as the series reports print them.
    static QString MarcaRelatorio(const QComboBox *combo);
    static QString FiguraRelatorio(const QLineEdit *edicao, const QComboBox *combo);
    // A chart as the reports print it: on white, page-wide.
    static QImage ImagemRelatorio(const class TModeloGrafico &modelo);
    // The month of the series editors on the identification line ("Data:",
    // the masked month, the arrows that step it); the arrows run PassarMes.
    struct TCampoMes {
        QLabel *rotulo;
        TEditMascara *mes;
        QToolButton *proximo, *anterior;
    };
    TCampoMes CriarCampoMes();
    // Steps the month of the field and opens the stored record of the new
    // key (asking first when the record shown is altered). A month without
    // record puts the month back and leaves the altered flag as it was.
    void PassarMes(TEditMascara *campo, int delta);
    // Controls of the series editors: a right-aligned edit, a status combo
    // and a label, each named.
    static QLineEdit *NovaEdicao(QWidget *pai, const QString &nome, int largura);
    static QComboBox *NovoCombo(QWidget *pai, const QString &nome, int largura = 44);
    static QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto);
    // Runs a kind's steps of reading the controls into the record: a failure
    // shows its message in the "Dado Inválido" box and gives false.
    bool LerComValidacao(const std::function<bool()> &passos);
    // The box in a group "Estatísticas"; every change marks the record altered.
    TControlesEstatisticas CriarEstatisticas(QWidget *pai);
    // Validates the code, the level and the month (the kind's item); false
    // after "Dado Inválido".
    bool ChecarChave(int dadoData, const QString &mes);
    // Area and flags the finders look in: those of the record on screen once
    // stored, else the permanent area.
    void AreaDaBusca(int &area, int &temporario, int &removido) const;
    // The finder of a kind keyed by station, level, date and hour.
    using TBuscaDataHora = std::function<std::unique_ptr<TBRegistro>(int area, int temporario, int removido,
                                                                     int estacao, int nivel, double data, double hora)>;
    // The record of the code, level, date and hour on screen (the date and hour
    // checked against the kind's items) in the area of AreaDaBusca; null after
    // "Dado Inválido".
    std::unique_ptr<TBRegistro> SelecionarPorDataHora(const TEditMascara *data, const TEditMascara *hora,
                                                      int dadoData, int dadoHora, const TBuscaDataHora &buscar);
    // "Alterar Status" in pai: one radio button per option (the first
    // checked), porLinha to a row, and "Alterar" in the last column.
    TGrupoStatus CriarGrupoStatus(QWidget *pai, const QList<TOpcaoStatus> &opcoes, int porLinha);
    // "Lim&par Estatísticas" (hidden in every series editor) and "Recalcular
    // Es&tatísticas", in the "Editar" menu after a divider.
    void CriarComandosEstatisticas(QAction *&limpar, QAction *&recalcular);
    // Where descendants put their groups, below the two boxes.
    QVBoxLayout *Corpo() const { return m_corpo; }
    // The identification line, where descendants add their key fields.
    QGridLayout *LinhaIdentificacao() const { return m_identificacao; }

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
