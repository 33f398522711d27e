#pragma once
// The five lists of a stored descriptive sheet without the window: monitoring
// rows, the equipment of a monitoring row, reference levels, measuring
// sections and pictures. Their grid columns (headings, widths, hidden columns,
// data items), the read-only query of each list cut at the inventory selection
// limit with coded cells shown by name, the state of a list's three buttons,
// the stores and removals (each in one transaction, never while the sheet is
// not stored or may not be written) and the picture size and preview fitting.

#include "core/Vetores.h"
#include "data/DComandoSQL.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class QImage;
class TBFichaImagem;
class TBMetaDado;
class TBRegistro;
class TBUsuario;
class TBfichaEquipamento;
class TBfichaReferenciaNivel;
class TBfichaSecaoMedicao;
class TBfichamonitoramento;
class TDBanco;
class TModeloConsulta;

// The kind selector of a list (the row's record kind; 40 the pictures, which
// have none). LISTA_FICHA_TODAS names every list.
enum TListaFicha : int {
    LISTA_FICHA_MONITORAMENTO = 36,
    LISTA_FICHA_EQUIPAMENTO = 37,
    LISTA_FICHA_REFERENCIA_NIVEL = 38,
    LISTA_FICHA_SECAO_MEDICAO = 39,
    LISTA_FICHA_IMAGEM = 40,
};
inline constexpr int LISTA_FICHA_TODAS = 2000;

inline const QString MENSAGEM_SALVE_FICHA = QStringLiteral("Salve a Ficha para Continuar o Cadastramento.");
inline const QString MENSAGEM_OPERACAO_SUCESSO = QStringLiteral("Operação Realizada com Sucesso.");
inline const QString MENSAGEM_CONFIRMA_EXCLUSAO =
    QStringLiteral("Confirma a exclusão do(s) registros(s) selecionados(s)?");
inline const QString MENSAGEM_SELECIONE_MONITORAMENTO =
    QStringLiteral("Selecione um Monitoramento para Cadastrar Equipamentos.");
inline const QString MENSAGEM_IMAGEM_GRANDE = QStringLiteral("O tamanho da imagem é maior que o permitido (5 MB)");
inline const QString MENSAGEM_SELECIONE_IMAGEM = QStringLiteral("Selecione uma imagem para salvar.");
inline const QString MENSAGEM_FICHA_SOMENTE_LEITURA =
    QStringLiteral("A ficha não pode ser alterada (temporária, removida ou usuário sem permissão).");

// ---- Columns ---------------------------------------------------------------------------------

inline constexpr int LARGURA_PADRAO = -1;  // heading and width left to the grid

struct TColunaSubLista {
    QString campo;   // column of the SELECT
    QString titulo;  // empty: the grid's default heading
    int largura = LARGURA_PADRAO;  // 0 hides the column
    int dado = 0;    // data item (0 none)
};

struct TDefinicaoSubLista {
    int lista = 0;
    QList<TColunaSubLista> colunas;
    int colunaRegistroID = 0;  // 0-based column of the row's RegistroID
};

// The columns of a list in SELECT order. EUExcecao for an unknown selector.
const TDefinicaoSubLista &DefinicaoSubLista(int lista);
// The data-item vectors of the reference-level (12 entries), section (31) and
// picture (8) grids; empty for other selectors.
QList<int> ItensColunas(int lista);
// The list's SELECT for the sheet (or, for equipment, the monitoring row).
QString TextoSubLista(int lista, double chave);
// Its bound form: what runs.
TSqlParametros ComandoSubLista(int lista, double chave);
// A cell as the grid shows it: a boolean or enumeration item's code by its
// name; a date by the day; anything else, and a code outside the list, as it is.
QString TextoCelulaSubLista(int dado, const QVariant &valor);
// Runs the list's SELECT into the model, at most `limite` rows, with its
// headings and coded columns. A key of 0 or null gives an empty list.
void AbrirSubLista(TModeloConsulta &modelo, TDBanco &banco, int lista, double chave, int limite);
// The RegistroIDs of the given rows (any order), in the grid's row order.
TVetorPersistenteID CodigosSelecionados(const TModeloConsulta &modelo, QList<int> linhas, int coluna);

// ---- Buttons ---------------------------------------------------------------------------------

// One list's buttons and the row loaded for change. Gravavel: the sheet is
// stored and may be written; while false nothing is enabled.
class TEstadoSubLista {
public:
    // Window set-up, another sheet: idle, nothing loaded.
    void Reiniciar(bool gravavel);
    // Double click on a row: Alterar on, Incluir off, the row remembered.
    void CarregarParaAlterar(double registroID);
    // After a successful Alterar: no row remembered, Alterar off, Incluir on.
    void Alterado();
    // The altered-row field: the RegistroID of the row a store updates (0
    // makes the store insert).
    void LerCodigoAlteracao(double registroID) { m_codigo = registroID; }
    // After Incluir or Remover: the buttons as they were, no row remembered.
    void LimparCodigoAlteracao() { m_codigo = 0; }
    void DesabilitarAlterar() { m_alterar = false; }
    // The measuring-section switch (lists without one stay on).
    void DefinirHabilitada(bool habilitada) { m_habilitada = habilitada; }

    bool Incluir() const { return m_gravavel && m_habilitada && m_incluir; }
    bool Alterar() const { return m_gravavel && m_habilitada && m_alterar; }
    bool Remover() const { return m_gravavel && m_habilitada; }
    bool Gravavel() const { return m_gravavel; }
    double CodigoAlterado() const { return m_codigo; }

private:
    bool m_gravavel = false;
    bool m_habilitada = true;
    bool m_incluir = true;
    bool m_alterar = false;
    double m_codigo = 0;
};

// The sheet's lists may be written: stored, neither temporary nor removed,
// and the user a technician or above.
bool FichaGravavel(const TBRegistro &ficha, const TBUsuario &usuario);

// ---- Stores and removals ------------------------------------------------------------------------

// The sheet whose lists are written.
struct TFichaSubListas {
    double codigo = 0;  // the sheet's RegistroID; 0 while it is not stored
    bool gravavel = false;
};

// Each store writes the row under the sheet (registroID 0 inserts, any other
// updates that row) in one transaction and returns its RegistroID. EUExcecao
// MENSAGEM_SALVE_FICHA while the sheet is not stored, MENSAGEM_FICHA_SOMENTE_LEITURA
// when it may not be written; nothing is written then.
double GravarMonitoramento(TDBanco &banco, const TFichaSubListas &ficha, TBfichamonitoramento &linha,
                           double registroID);
// The equipment goes under the one monitoring row selected; none or several:
// EUExcecao MENSAGEM_SELECIONE_MONITORAMENTO.
double GravarEquipamento(TDBanco &banco, const TFichaSubListas &ficha, const TVetorPersistenteID &monitoramentos,
                         TBfichaEquipamento &linha, double registroID);
double GravarReferenciaNivel(TDBanco &banco, const TFichaSubListas &ficha, TBfichaReferenciaNivel &linha,
                             double registroID);
double GravarSecaoMedicao(TDBanco &banco, const TFichaSubListas &ficha, TBfichaSecaoMedicao &linha,
                          double registroID);
// Removes rows of a list in one transaction (monitoring rows with their
// equipment). Nothing selected: nothing done. EDRegistroNaoEncontrado when a
// row is already gone; nothing is removed then.
void RemoverSubLinhas(TDBanco &banco, const TFichaSubListas &ficha, int lista, const TVetorPersistenteID &ids);

// ---- Pictures ----------------------------------------------------------------------------------

inline constexpr qint64 TAMANHO_MAXIMO_IMAGEM = 5 * 1024 * 1024;
inline constexpr int LARGURA_PREVIA_IMAGEM = 917;
inline constexpr int ALTURA_PREVIA_IMAGEM = 477;

// True for a file of at most 5 MB.
bool TamanhoImagemPermitido(qint64 bytes);
// The size a picture is shown at in the area: as it is when it fits, else
// scaled by min(area width / W, area height / H), keeping its proportions.
QSize AjustarImagem(const QSize &imagem, const QSize &area = QSize(LARGURA_PREVIA_IMAGEM, ALTURA_PREVIA_IMAGEM));
// The picture kind (TIPO_IMAGEM_*) of a file by its contents; unknown when
// the reader knows none. EFalhaRecurso naming the file, nothing opened, for
// the working database or one of its companions (RecusarLeituraDeBancoAberto).
int TipoImagemPorConteudo(const QString &arquivo);
// Stores a picture of the sheet: the chosen file and its row, in one
// transaction (a change too replaces the bytes by the chosen file's, kept
// as they are: nothing is re-encoded). EUExcecao MENSAGEM_SELECIONE_IMAGEM
// without a file,
// MENSAGEM_IMAGEM_GRANDE for a file over 5 MB, MENSAGEM_FORMATO_INVALIDO for a
// file the picture reader cannot read; nothing is written then.
double SalvarImagemFicha(TDBanco &banco, const TFichaSubListas &ficha, TBFichaImagem &imagem,
                         const QString &arquivo, double registroID);
// Reads a stored picture's bytes and decodes them by content (null image when
// there is none or it cannot be read).
QImage LerImagemFicha(TDBanco &banco, double registroID);
