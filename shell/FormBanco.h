#pragma once
// The explorer: the permanent child window with the folder tree of the
// database on the left and, on the right, the sub-folders of an intermediate
// folder or the record list of a record folder. The tree, the SQL and the
// texts are built by the headless classes TArvorePastas and TConsultaPasta.

#include "shell/Aplicacao.h"
#include "shell/FormPermanente.h"

#include "core/Vetores.h"
#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"
#include "shell/logic/ArvorePastas.h"
#include "shell/logic/ConsultaPasta.h"

#include <QHash>
#include <QPoint>
#include <QSet>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMdiSubWindow;
class QPushButton;
class QSplitter;
class QTableView;
class QTableWidget;
class QModelIndex;
class QTreeView;
class TModeloPastas;
class QWidget;
class TModeloConsulta;
class TComandosBanco;
class TComandosRegistros;
class TUPasta;
class TUPastas;
struct TEstadoExplorador;

class TFormBanco : public TFormPermanente {
    Q_OBJECT
public:
    explicit TFormBanco(QWidget *parent = nullptr);
    ~TFormBanco() override;

    // ---- State shared with the explorer's commands ------------------------------
    std::unique_ptr<TUPastas> Pastas;
    TUPasta *PastaAtual = nullptr;
    // The folder shown when the server connection was lost (reopened after
    // "Reconectar"; the tree is built anew, so it is kept by its place).
    TMarcaPasta m_pastaAntesDaQueda;
    QString FiltroEstacao;
    QString FiltroSubBacia;

    // ---- Widgets ----------------------------------------------------------------
    QLabel *pnlPaiTitPasta;
    QSplitter *splEstrutura;
    QTreeView *tvEstrutura;
    TModeloPastas *ModeloPastas;  // the folder tree the view shows
    QListWidget *lvPasta;
    QWidget *pnlDados;
    QWidget *pnlEstacaoCodigo;
    QLineEdit *edtEstacaoCodigo;
    QLineEdit *edtSubBaciaCodigo;
    QPushButton *btnConsultar;
    QLabel *pnlNumLinhas;
    QPushButton *btnPararLista;
    // Shown with the stopped reading's text: reads the list again (as F5 does).
    QPushButton *btnAtualizarLista;
    // F5: the open folder's list read again.
    QAction *acAtualizarLista;
    QTableView *tsdbgDados;
    QTableWidget *tsgRestricoes;
    TModeloConsulta *Modelo;

    // ---- Commands ------------------------------------------------------------------
    // Those of the connect, login, user, options and record commands stay
    // disabled until their windows are wired in.
    QAction *acNovoBanco, *acConectarBanco, *acConectarUsuario, *acDesconectarUsuario, *acReconectar, *acNovoUsuario, *acAbrir,
        *acExportar, *acExportarConsulta, *ExportarExcel, *ExportarConsultaExcel, *acImportar, *acImportarPELVORIN, *mmiImportarAutomatico, *AcImportarFunceme,
        *AcImportarDAEE, *ImportarColunas, *AcImportarOndrava, *acRelatorio, *acExcluirLinhas,
        *acExcluirLinhasConsulta, *acLimparLixeira, *acSelecionarTudo, *acMudarNivelConsist,
        *AcAtualizarStatusSelecionados, *acAtualizarEstatisticaSel, *acAtualizarEstatistica, *acEnviarPermanente,
        *acEnviarImportados, *acEnviarNovos, *acEnviarTemporario, *acRestaurar, *acTituloPasta, *acNivelAcima,
        *acEstrutura, *acOpcoes, *acNovoRegistro, *acPreencherBrancos, *acSubstituirRegistros,
        *acPreencherBrancosConsulta, *acSubstituirRegistrosConsulta, *acConsulta;
    // The Sistema menu's entry of "Im&portar...": it runs acImportar, and only
    // technicians and administrators may choose it.
    QAction *mmiImportar;
    // The submenu "Importar Arquivos das Entidades".
    QMenu *mmiImportarEntidades;

    void Configurar() override;
    void Finalizar() override;
    void AjustarSubjanela(QMdiSubWindow *sub) override;
    void AtualizarComandos() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    // ---- Tree ------------------------------------------------------------------------
    // Rebuilds the folder model and the tree for the logged-in user.
    void MontarEstrutura();
    QString TituloPasta() const;
    void DefinirTituloPasta(const QString &titulo);
    void MostrarSubPastas(TUPasta *pasta, const QModelIndex &no);
    // Empties the tree and both right-hand views (after a disconnection).
    void LimparEstrutura();
    // The folder of a tree node (null for none).
    TUPasta *PastaDoNo(const QModelIndex &no) const;
    // Selects the node of the folder (runs the selection handler).
    void SelecionarPasta(TUPasta *pasta);

    // ---- Record list -------------------------------------------------------------------
    void AbrirPastaRegistros(TUPasta *pasta);
    void ListarRegistros(TUPasta &pasta, int limite);
    // reordenar: the same rows in another order (the known count is kept).
    // selecaoBase is the text shown, comandoBase the same SELECT bound (what runs).
    void AbrirConsulta(const QString &selecaoBase, const TSqlParametros &comandoBase, int limite,
                       bool reordenar = false);
    // Re-runs the list's SQL with its limit and sort; updates the count label.
    void AtualizarConsulta();
    void OrdenarConsulta();
    void MostrarNumLinhas();
    void MostrarRestricoes(const TCriterios &criterios);
    QString TextoRestricoes() const;
    // Record identifiers of the selected rows (reals), in selection order.
    TVetorPersistenteID IdentificadoresSelecionados() const;
    // The display texts of one result column of the selected rows.
    TVetorStr ValoresSelecionados(int coluna) const;
    // The criteria of the listed query (for the commands on the whole query).
    TCriterios CriteriosConsulta() const;
    // The SQL text now in the list (base SELECT and ORDER BY).
    QString SqlAtual() const;
    // The same statement in its bound form: the one that runs.
    TSqlParametros ComandoAtual() const;
    // Click on the heading of a result column: the sort order cycles.
    // A click sorts by the column alone; with Ctrl held it adds the column to
    // the keys the list sorts by (or turns its order on).
    void ClicarTitulo(int coluna, bool acrescentar = false);
    // "E&xcluir Linhas da Consulta" in the background: the records found and
    // then sent to the bin (or deleted) on a worker, with a progress window and
    // "Parar"; the question states their number, the end how many went. True
    // when records were deleted (the list is then opened again).
    bool ExcluirLinhasConsulta();
    // The fill-blanks (modo 1) and replace (modo 2) commands on the selected
    // rows or the whole query, on a worker with a progress window and
    // "Parar"; a stop or a failure leaves the database as it was.
    void IncorporarRegistros(int modo, bool daConsulta);
    void Consultar();          // the "&Consultar" button
    // F5 and "Atualizar": the list of the open folder read again (opened
    // anew when its last reading was stopped).
    void LerListaNovamente();
    bool LeituraParada() const { return m_leituraParada; }
    // "&Reconectar" and the answer to a lost server connection: the list lets
    // go of the connection, the connection is opened again, the same user's
    // password asked, the tree built again and the folder shown reopened.
    // True when reconnected and logged in.
    bool Reconectar();
    // Logs in with a known account and password (the administrator created at
    // the first start); false when they do not authenticate.
    bool Entrar(const QString &conta, const QString &senha);
    // Once the start-up's login is over (the splash and the login dialog
    // gone): the main window active and the keyboard on the tree, so that the
    // explorer's shortcuts (Ctrl+Alt new records, F5) work before any click.
    void TomarTecladoAposEntrada();
    void EditarConsultaPasta(); // "&Consulta..."
    void SelecionarTudo();

    // Commands of other units bound to the explorer's actions by name
    // ("acConectarUsuario", "acAbrir", "acExcluirLinhas", ...): an action with a
    // registered command is enabled by its rule; one without stays disabled.
    // Registering returns true so that it can initialise a static value. The
    // start-up login runs the command of "acConectarUsuario".
    using TComando = std::function<void(TFormBanco &)>;
    static bool RegistrarComando(const QString &acao, TComando comando);
    static QHash<QString, TComando> &ComandosRegistrados();

    // Hooks for the tool, chart and procedure folders (the window dispatch).
    std::function<void(TUPasta &)> AoAbrirFuncao, AoAbrirGrafico, AoAbrirProcedimento;

    TEstadoExplorador Estado() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The constructor's steps.
    void CriarPainelDados(QWidget *direita);
    void CriarFiltroEstacao();
    void CriarModeloConsulta();
    void LigarSinaisExplorador();
    void CriarAcoes();
    void LigarComandosRegistrados();
    void LigarComandosDoSistema();
    // Its steps: each group of menu commands bound through LigarComando.
    void LigarComando(QAction *acao, std::function<void()> comando);
    // A command that changes records: "Parar" in any of its waits (for its
    // rows' fingerprints, or its own write behind another user's lock) ends
    // it saying that it was stopped and nothing was changed.
    void LigarComandoRegistros(QAction *acao, std::function<void()> comando);
    void ComPasta(const std::function<bool(TUPasta &)> &f);
    void LigarComandosBanco();
    // Runs a command that may put another database in the application's
    // place ("Conectar Banco de Dados", "Novo Banco de Dados"); when it did,
    // nothing of the window keeps the old one open.
    void TrocarBanco(const std::function<void()> &comando);
    void LigarComandosRegistros();
    void LigarComandosEstatistica();
    void MontarMenuNovoRegistro();
    void AtualizarComandosDoSistema();
    void MontarMenus();
    void AoMudarSelecao();
    void AoClicarArvore(const QModelIndex &no);
    void AoClicarDuploPasta(QListWidgetItem *item);
    void AbrirPastaClicada(TUPasta *pasta);
    void AplicarTitulos(TUPasta &pasta);
    // Headings, widths and the hidden identifier column of the list's
    // columns, once they are known (with the first page of a folder read on
    // the list's worker).
    void AjustarColunasPasta();
    // The rows a column is fitted to: those shown, within these.
    static constexpr int LINHAS_AJUSTE_MINIMO = 32;
    static constexpr int LINHAS_AJUSTE_MAXIMO = 128;
    QList<int> ColunasEmOrdemVisual() const;
    QList<TColunaOrdem> OrdemAtual() const;

    QSet<QAction *> m_ligadas;  // actions with a command behind them
    QList<QAction *> m_acoesRegras;  // AcoesExplorador(), found once
    std::shared_ptr<TComandosBanco> m_cmdBanco;
    std::shared_ptr<TComandosRegistros> m_cmdRegistros;
    QList<QPair<QAction *, int>> m_novos;  // new-record actions and their kinds
    QString m_selecaoBase;     // SELECT without ORDER BY (text shown)
    TSqlParametros m_comandoBase;  // the same bound (what runs)
    TSqlParametros m_comandoContagem;  // the count of the whole query
    int m_limite = 0;
    QString m_estacaoFicha, m_subBaciaFicha;  // sheet filters of the listed query
    TVetorPersistenteID m_lixeiraListada;  // the records of a bin's query when its list was read
    bool m_manterColunas = true;  // a re-run keeps the moved and resized columns
    bool m_leituraParada = false;  // the user stopped the last reading of the list
    // A failed read of the list's fingerprints was told (once a list).
    bool m_versoesNaoLidasAvisadas = false;
    bool m_colunasPorAjustar = false;  // the folder's columns come with its first page
    QPoint m_posicaoClique;
    bool m_temClique = false;
};

// The explorer when it exists (the application's permanent child).
TFormBanco *FormBanco();

// How start-up creates this explorer and runs its login and connect commands
// (installed at load time; tests install them again).
TUAplicacao::TPassosExplorador PassosExploradorBanco();
