#pragma once
// What the DAEE import window needs without a widget: its texts, the check of
// the period of months, the lists of the station analysis with their ticks
// and the selections built from them, and the import run of its worker.
//
// The run (TImportacaoDAEE::Executar, on the window's worker frame with its
// feedback object and its own connection to the current database) checks the
// user's level, makes a fresh intermediate database in the window's private
// folder, converts the ticked stations' months of the DAEE working copy into
// it (rainfall first, then stage and discharge) and runs the one
// intermediate-database import loop (TImportarThread::ImportarBanco) into
// the Importados area, raw, classified against the permanent records when the
// window asks for it, without recomputations. A conversion that fails ends
// the run before the import. A stop before the import's commit leaves
// nothing stored, and the memo's ERRO line says so; one after it stops
// nothing.

#include "interchange/logic/AnaliseDAEE.h"

#include "data/OpcoesVelocidade.h"

#include <QString>
#include <QStringList>

#include <memory>

class TAcompanhamento;
class TDBanco;

// ---- Texts of the window -----------------------------------------------------------

inline const QString TITULO_IMPORTACAO_DAEE =
    QStringLiteral("Importação do Departamento de Águas e Energia Elétrica do Estado de São Paulo (DAEE-SP)");
inline const QString TITULO_AVISO_DAEE = QStringLiteral("Aviso");
inline const QString TITULO_ERRO_DAEE = QStringLiteral("Erro");
inline const QString MENSAGEM_INFORME_DATAS_DAEE =
    QStringLiteral("Informe a data de inicio e fim para processamento.");
inline const QString MENSAGEM_DATA_FIM_DAEE = QStringLiteral("Informe a data fim maior que a data de inicio.");
inline const QString MENSAGEM_CONEXAO_DAEE = QStringLiteral("Erro na conexão local do banco de dados.");
inline const QString MENSAGEM_INFORME_ARQUIVO_DAEE =
    QStringLiteral("Informe o local do arquivo que será importado.");
inline const QString MENSAGEM_SEM_SELECAO_DAEE =
    QStringLiteral("Não existem estações selecionadas para realizar a importação de dados.");
inline const QString MENSAGEM_ERRO_CONVERSAO_DAEE =
    QStringLiteral("Erro na importação dos registros FLUVIOMÉTRICOS, verifique os dados importados.");
inline const QString STATUS_ANALISE_DAEE = QStringLiteral("Analise de Estações Finalizada com Sucesso...");
inline const QString STATUS_IMPORTANDO_DAEE = QStringLiteral("Importando dados aguarde...");
inline const QString STATUS_IMPORTADO_DAEE = QStringLiteral("Importação de Dados Finalizada com Sucesso...");
inline const QString TEXTO_QUANTIDADE_DAEE = QStringLiteral("Quantidade de Registros: ");

// ---- The period -----------------------------------------------------------------------

// The period of the two month fields ("mm/yyyy" as their mask shows them,
// "  /    " when empty). Returns the message to show, empty when the period is
// good: "Informe a data de inicio e fim para processamento." when a field is
// empty, "Informe a data fim maior que a data de inicio." when the first
// month is not before the last (a single month is refused). A field that is
// not a month raises EConvertError with the conversion's message.
QString VerificarPeriodoDAEE(const QString &inicio, const QString &fim, TPeriodoDAEE &periodo);

// ---- The lists of the analysis ------------------------------------------------------

// The three lists of the station analysis, as the window's pages show them.
enum TListaDAEE { LISTA_REGISTRO_CORRETO = 0, LISTA_PENDENCIA_CADASTRO = 1, LISTA_PENDENCIA_ESTACAO = 2 };
inline constexpr int LISTAS_DAEE = 3;

// A row: its texts from the first column after "Importar" (the code), the
// columns of those texts marked yellow (0 is the code), and its tick (the
// first two lists).
struct TLinhaDAEE {
    QStringList Colunas;
    QList<int> Amarelas;
    bool Importar = true;

    bool operator==(const TLinhaDAEE &) const = default;
};

struct TListasPlanilhaDAEE;

class TListasDAEE {
public:
    // The pages' captions and the grids' headings ("Importar" first in the
    // first two lists).
    static const QString &NomePagina(int lista);
    static QStringList Titulos(int lista);
    // Whether the list's rows have the tick of "Importar".
    static bool Marcavel(int lista) { return lista != LISTA_PENDENCIA_ESTACAO; }

    QList<TLinhaDAEE> &Linhas(int lista) { return m_listas[lista]; }
    const QList<TLinhaDAEE> &Linhas(int lista) const { return m_listas[lista]; }
    int Quantidade(int lista) const { return int(m_listas[lista].size()); }
    // "Quantidade de Registros: " and the list's row count.
    QString TextoQuantidade(int lista) const;
    bool Vazias() const;
    void Limpar();

    // Ticks (ignored for the third list).
    void Marcar(int lista, int linha, bool importar);
    void MarcarTodas(int lista, bool importar);

    // The codes of the ticked rows of "Registro Correto", then of "Pendência
    // de Dados Cadastrais", whose kind (blanks trimmed) is the one given
    // ("PLU" or "FLU"), in that order.
    QStringList Selecao(TTipoDAEE tipo) const;

    // Every row of the three lists, ticked or not, for the workbook.
    TListasPlanilhaDAEE Planilha() const;

private:
    QList<TLinhaDAEE> m_listas[LISTAS_DAEE];
};

// The lists of the analysis's result, every row ticked.
TListasDAEE ListasDAEE(const TResultadoAnaliseDAEE &resultado);

// ---- "Processar" ------------------------------------------------------------------

// What the analysis of the window gives.
struct TProcessamentoDAEE {
    // The DAEE file could not be opened (the window's two boxes); the cause.
    bool FalhaConexao = false;
    QString Causa;
    // The file's working copy, which the import converts from (its
    // connection closed: each worker opens its own).
    std::shared_ptr<TOrigemDAEE> Fonte;
    // The user's DAEE file, as the memo names it.
    QString Arquivo;
    TListasDAEE Listas;
    // The analysis's messages, each shown once in order.
    QStringList Mensagens;
};

// The analysis, on a worker with its connection to the current database:
// copies the DAEE file (an Access file, or a working copy made before),
// runs the four passes over the years of the period and fills the lists,
// every row ticked. A pass that fails raises after the lists took the rows
// found so far.
void ProcessarDAEE(const QString &arquivo, const TPeriodoDAEE &periodo, TAcompanhamento &relator,
                   TProcessamentoDAEE &resultado);

// ---- "Importar" -----------------------------------------------------------------------

// What the import gives the window.
struct TResultadoImportacaoDAEE {
    // The summary entries of the conversions (the text log's source); empty
    // unless the import ran to its end.
    QString LogFLU, LogPLU;
    // A conversion failed: nothing was imported.
    bool FalhaConversao = false;
    // The import loop ran to its end.
    bool Importado = false;
};

class TImportacaoDAEE {
public:
    std::shared_ptr<const TOrigemDAEE> Fonte;
    QString Arquivo;                     // the user's DAEE file, which the memo names
    QStringList SelecaoPLU, SelecaoFLU;  // codes as the lists show them
    TPeriodoDAEE Periodo;
    QString Intermediario;               // replaced by each run
    bool Repetido = false;               // classify against the permanent records
    TOpcoesVelocidade Opcoes;            // the window leaves the defaults

    TResultadoImportacaoDAEE Resultado;

    void Executar(TAcompanhamento &relator);
};
