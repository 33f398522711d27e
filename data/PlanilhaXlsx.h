#pragma once
// A new .xlsx workbook written with libxlsxwriter: named sheets, text and
// number cells with a few styles (bold, thin borders, a fill colour, a number
// format, which makes a number a date cell), column
// widths fixed by the caller or fitted to the longest text of the column.
//
// Nothing reaches the target path until Salvar: the workbook is written to a
// hidden file beside the target (data/ArquivoDestino.h; made when the
// workbook is created, so a folder that cannot be written, or the open
// database as the target, is known at once) and then renamed over it. A
// workbook destroyed without Salvar leaves no file behind and the target as it
// was.
//
// Rows and columns count from 0 (row 0, column 0 is cell A1). In the
// constant-memory mode each row goes to a temporary file once the next row is
// started, so rows must be written in order (a cell of an earlier row is
// refused); it keeps a sheet of a million rows out of memory.

#include "core/Excecoes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TArquivoDestino;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The workbook cannot be written: a bad sheet name or cell, a file that
// cannot be created, renamed or completed.
class EPlanilhaXlsx : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// What failed, in Portuguese, for the libxlsxwriter error `erro` (an
// lxw_error); `sistema`, the errno left by the failing call, says the cause of
// a file or zip failure when it tells one ("não há espaço livre no disco").
QString MotivoErroPlanilha(int erro, int sistema = 0);

// Rows of one sheet of the format.
inline constexpr int LINHAS_FOLHA_XLSX = 1048576;

inline constexpr int SEM_COR = -1;

// How a cell looks. Colours are 0xRRGGBB (0x9CCFFF).
struct TEstiloCelula {
    bool Negrito = false;
    bool Borda = false;      // thin line on the four sides
    int CorFundo = SEM_COR;  // solid fill
    // The number's display format in the workbook's pattern language
    // ("mm/dd/yyyy h:mm"); empty for General. A date is a number of days
    // since 30 December 1899 (the program's day numbers) shown with a date
    // format.
    QString FormatoNumero = {};

    bool operator==(const TEstiloCelula &) const = default;
};

class TPlanilhaXlsx;

class TFolhaXlsx {
public:
    // A text cell; an empty text leaves the cell without a value (with the
    // style, as Vazio).
    void Texto(int linha, int coluna, const QString &texto, const TEstiloCelula &estilo = {});
    void Numero(int linha, int coluna, double valor, const TEstiloCelula &estilo = {});
    // A cell without a value that still has the style (a bordered gap of a table).
    void Vazio(int linha, int coluna, const TEstiloCelula &estilo);
    // A fixed width, in characters of the default font; the column then is not fitted.
    void LarguraColuna(int coluna, double largura);

    const QString &Nome() const { return m_nome; }
    // Rows up to the last one written (0 for an empty sheet).
    int Linhas() const { return m_linhas; }
    // The width a column gets at Salvar (a fixed one, or the fit of its
    // longest text); 0 for a column without a cell and without a width.
    double Largura(int coluna) const;

private:
    friend class TPlanilhaXlsx;
    TFolhaXlsx(TPlanilhaXlsx &planilha, lxw_worksheet *folha, QString nome);
    void Conferir(int erro, int linha, int coluna) const;
    void Medir(int linha, int coluna, int caracteres, const TEstiloCelula &estilo);
    void AplicarLarguras();

    TPlanilhaXlsx &m_planilha;
    lxw_worksheet *m_folha;
    QString m_nome;
    int m_linhas = 0;
    QList<double> m_ajuste;  // per column: the fit of its longest text
    QHash<int, double> m_fixas;
};

class TPlanilhaXlsx {
public:
    struct TOpcoes {
        bool MemoriaConstante = false;
    };

    // Raises EPlanilhaXlsx when the file beside the target cannot be made
    // (the folder does not exist or cannot be written).
    explicit TPlanilhaXlsx(const QString &arquivo, TOpcoes opcoes);
    explicit TPlanilhaXlsx(const QString &arquivo) : TPlanilhaXlsx(arquivo, TOpcoes{}) {}
    // Without Salvar: nothing is written and the hidden file is removed.
    ~TPlanilhaXlsx();
    TPlanilhaXlsx(const TPlanilhaXlsx &) = delete;
    TPlanilhaXlsx &operator=(const TPlanilhaXlsx &) = delete;

    // A new sheet at the end (a name of 1 to 31 characters, without : \ / ? * [ ],
    // not used yet). The sheet lives as long as the workbook.
    TFolhaXlsx &NovaFolha(const QString &nome);
    // A custom document property of text (docProps/custom.xml), which other
    // programs keep when they save the workbook again.
    void PropriedadePersonalizada(const QString &nome, const QString &valor);
    // Writes the workbook and puts it at the target path, replacing a file
    // there. Once only; the workbook takes no more cells afterwards.
    void Salvar();

    const QString &Arquivo() const { return m_arquivo; }

private:
    friend class TFolhaXlsx;
    lxw_format *Formato(const TEstiloCelula &estilo);  // null for the plain style
    void Descartar();
    // "Não foi possível gravar o arquivo "<target>" (<causa>)."
    [[noreturn]] void FalhaGravacao(const QString &causa);
    // A failure of the target itself (data/ArquivoDestino.h), its message
    // naming the file and its cause already: as it is.
    [[noreturn]] void FalhaDestino(const QString &mensagem);

    QString m_arquivo;
    std::unique_ptr<TArquivoDestino> m_destino;  // data/ArquivoDestino.h: the hidden file and its lock
    QString m_temporario;
    QByteArray m_temporarioLocal;
    lxw_workbook *m_livro = nullptr;
    std::vector<std::unique_ptr<TFolhaXlsx>> m_folhas;
    QList<QPair<TEstiloCelula, lxw_format *>> m_formatos;
};
