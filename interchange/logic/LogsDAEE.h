#pragma once
// The two reports of the DAEE import window, both under "Gerar Log":
//
// - the text log of the last import: per station, how many monthly rows its
//   conversion wrote, from the summary entries the conversions left in the
//   FLU and PLU log texts ("|prefix   kind   name   Cota: 12|..."); UTF-8
//   with CR LF, as the program's text copies;
// - the analysis workbook (.xlsx): the three lists of the station analysis,
//   one sheet each, every row whether ticked or not, headings and values bold
//   with thin borders, headings light blue (the DAEE side of the second sheet
//   cyan) and the values that differ yellow.
//
// Both files are written to a temporary file of the target's folder and
// renamed over the target once whole: a file that cannot be written raises
// with the cause and leaves nothing half written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

inline const QString MENSAGEM_SEM_LOG_DAEE =
    QStringLiteral("Não existem dados PLU/FLU importados para gerar arquivo de LOG.");
inline const QString MENSAGEM_LOG_DAEE_GERADO = QStringLiteral("Log de processamento de dados gerado com sucesso.");
inline const QString MENSAGEM_SEM_PLANILHA_DAEE = QStringLiteral("Não existem dados para geração de planilha.");
inline const QString MENSAGEM_PLANILHA_DAEE_GERADA = QStringLiteral("Planilha de processamento gerada com sucesso.");
inline const QString STATUS_LOG_TXT_DAEE = QStringLiteral("Gerando arquivo de LOG TXT...");
inline const QString STATUS_LOG_XLS_DAEE = QStringLiteral("Gerando arquivo de LOG XLS...");
inline const QString FILTRO_LOG_DAEE = QStringLiteral("Arquivo de Texto (*.txt)");
inline const QString FILTRO_PLANILHA_DAEE = QStringLiteral("Arquivo (*.xlsx)");
inline const QString EXTENSAO_LOG_DAEE = QStringLiteral(".log");
inline const QString EXTENSAO_PLANILHA_DAEE = QStringLiteral(".xlsx");

// The sheets of the workbook.
inline const QString FOLHA_REGISTRO_CORRETO_DAEE = QStringLiteral("Registro Correto");
inline const QString FOLHA_PENDENCIA_CADASTRO_DAEE = QStringLiteral("Pendência de Dados Cadastrais");
inline const QString FOLHA_PENDENCIA_ESTACAO_DAEE = QStringLiteral("Pendência Estação Inexistente");

// Colours of the workbook (0xRRGGBB).
inline constexpr int COR_TITULO_DAEE = 0x9CCFFF;       // headings
inline constexpr int COR_TITULO_LADO_DAEE = 0x00FFFF;  // headings of the DAEE side of sheet 2
inline constexpr int COR_DIFERENCA_DAEE = 0xFFFF00;    // values that differ, sheet 2

// The responsible entity's acronym that leaves I and J of sheet 2 uncoloured.
inline const QString SIGLA_DAEE = QStringLiteral("DAEE-SP");

// The name the save dialogs propose: "DAEE_" + hhmmss + the extension
// (DAEE_140509.log at 14:05:09).
QString NomeArquivoDAEE(const QTime &hora, const QString &extensao);

// ---- Text log ----------------------------------------------------------------

// Whether there is anything to log: false when both log texts are blank.
bool HaLogDAEE(const QString &logFLU, const QString &logPLU);
// The lines of the log: the five heading lines, then each entry of the FLU
// log text, then each of the PLU one, every entry followed by a line of two
// blanks.
QStringList LinhasLogDAEE(const QString &logFLU, const QString &logPLU);
// Writes the lines to the file (UTF-8, each line ended by CR LF), replacing
// an existing one. Raises EUExcecao with the file and the cause.
void GravarLogDAEE(const QString &arquivo, const QStringList &linhas);

// ---- Analysis workbook ---------------------------------------------------------

// The rows of the three lists, each as the texts of its list columns:
// Correto: code, kind, name (list columns 2 to 4);
// Cadastro: code, kind, Tarvo name, DAEE name, Tarvo longitude, DAEE
//   longitude, Tarvo latitude, DAEE latitude, responsible acronym, operator
//   acronym (list columns 2 to 11);
// Inexistente: code, kind, longitude, latitude, name (list columns 1 to 5).
struct TListasPlanilhaDAEE {
    QList<QStringList> Correto, Cadastro, Inexistente;

    bool Vazias() const { return Correto.isEmpty() && Cadastro.isEmpty() && Inexistente.isEmpty(); }
};

// The headings of sheet 0, 1 or 2, from column A.
const QStringList &TitulosFolhaDAEE(int folha);

// The columns of sheet 2 (0 is A) that a row colours yellow: C when the two
// names differ, E when the longitudes differ, G when the latitudes differ,
// I and J when neither acronym is "DAEE-SP".
QList<int> ColunasDiferentesDAEE(const QStringList &linhaCadastro);

// Writes the workbook. `passo`, when given, is called after each row with the
// sheet (0 to 2), the rows done and the sheet's rows. Raises EPlanilhaXlsx
// (the file cannot be written), the target left as it was.
void GravarPlanilhaDAEE(const QString &arquivo, const TListasPlanilhaDAEE &listas,
                        const std::function<void(int folha, int feitas, int total)> &passo = {});
