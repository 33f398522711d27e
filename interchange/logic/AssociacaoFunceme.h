#pragma once
// The matching of a folder of FUNCEME daily-rainfall files with the inventory,
// which the FUNCEME import window shows before anything is imported: every
// file (named with a FUNCEME number) is paired with each inventory station
// that carries the number in its additional code, and each pair is compatible
// when the station the file describes on its second line is the inventory's:
// the same name and municipality once both are normalised (accents removed,
// abbreviations written out, garbled names put right; compared upper-cased)
// and positions at most 10 km apart. The outcome: the compatible and the
// incompatible rows (the cells that differ marked red), the files no station
// carries, the numbers of the files that met an incompatible station, and
// what the import converts.
//
// The inventory set: stations of the permanent area, not in the bin, whose
// responsible entity is FUNCEME (code 9), that have a municipality (in any
// area, out of the bin) and an additional code other than the text
// "FUNCEME". Coordinates are compared as numbers rounded to two decimals and
// shown with the pattern "##.##".

#include "interchange/logic/ArquivoFunceme.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

inline constexpr int RESPONSAVEL_FUNCEME = 9;
inline constexpr double DISTANCIA_MAXIMA_FUNCEME = 10;  // km
inline constexpr int COLUNAS_GRADE_FUNCEME = 10;

inline const QString MENSAGEM_ERRO_LEITURA_FUNCEME = QStringLiteral("Erro na leitura dos arquivos.");
// The box of a scan that failed: MENSAGEM_ERRO_LEITURA_FUNCEME and, on a line
// of its own, the cause as a sentence (the file it names, what it is not).
QString MensagemErroLeituraFunceme(const QString &causa);

// The text normalisers of the matching.
// Each of "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" becomes the same letter without its mark.
void RemoverAcentos(QString &texto);
// "AC." "FAZ." "SRA." "STA." written out ("AÇUDE", "FAZENDA ", "SENHORA",
// "SANTA"), in that order, each on the text trimmed, any case.
void ExpandirAbreviaturas(QString &texto);
// Station names that FUNCEME files carry garbled put right, each on the text
// trimmed, any case ("S+âO JO+âO" becomes "SÃO JOÃO").
void CorrigirNomes(QString &texto);
// Kilometres between two positions in degrees on a sphere of 40030 km.
double CalcularDistancia(double latitude1, double longitude1, double latitude2, double longitude2);

// A row of a grid: ten texts and their red marks.
struct TLinhaGradeFunceme {
    std::array<QString, COLUNAS_GRADE_FUNCEME> Textos;
    std::array<bool, COLUNAS_GRADE_FUNCEME> Marcas{};
};

// A grid of the window as a model: the ten headings, the rows' texts, red for
// a marked cell. Read-only.
class TModeloGradeFunceme : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role that tells whether a cell is marked (a bool).
    static constexpr int PAPEL_MARCA = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList &Cabecalhos();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    const QList<TLinhaGradeFunceme> &Linhas() const { return m_linhas; }
    void Limpar();
    void Acrescentar(const TLinhaGradeFunceme &linha);

private:
    QList<TLinhaGradeFunceme> m_linhas;
};

// What the import converts of one file: the stations of its compatible rows,
// and whether it also met an incompatible station.
struct TConversaoArquivoFunceme {
    QString Caminho;
    int Numero = 0;
    QList<int> Estacoes;
    bool Incompativel = false;
};

class TAssociacaoFunceme {
public:
    // Scans the folder's "*.txt" files against the inventory of the current
    // database (Banco()). Everything of the last scan is cleared first; a
    // failure raises TExcecao with its cause, leaving what was filled until
    // then and the counts of the rows and of the files without station at 0.
    // Causes: a file name whose part before the first "." is not a whole
    // number, a file that cannot be read, a coordinate of a file that cannot
    // be read, an additional code of the inventory set that is not a whole
    // number (while the folder holds a file), a failed query.
    void LerArquivos(const QString &pasta);

    // "Relação de Arquivos:": the files' names in ascending order of their numbers.
    const QStringList &Arquivos() const { return m_arquivos; }
    // "Arquivos sem estação correspondente no inventário:".
    const QStringList &SemEstacao() const { return m_semEstacao; }
    // What to do about a station outside the permanent area: first, one line
    // per pairing whose station's municipality is not permanent yet, in the
    // grids' order ("<file>: o município <code> da estação <code> não está em
    // Registros Permanentes. Ele está em Registros Novos: use "Enviar para
    // Permanentes"."; the grids name that municipality all the same, the
    // permanent one where there is one, else the one of the lowest area);
    // then one per file of that list whose station sits in another area of
    // the inventory (Registros Novos, Importados), "<file>: a estação <code>
    // não está em Registros Permanentes. ...", in the list's order.
    const QStringList &SemEstacaoOutraArea() const { return m_semEstacaoOutraArea; }
    TModeloGradeFunceme &Compativeis() { return m_compativeis; }
    TModeloGradeFunceme &Incompativeis() { return m_incompativeis; }
    const TModeloGradeFunceme &Compativeis() const { return m_compativeis; }
    const TModeloGradeFunceme &Incompativeis() const { return m_incompativeis; }
    // One entry per file of the last scan, in its order: the file's number
    // when it got an incompatible row, else 0.
    const QList<int> &CodigosIncompativeis() const { return m_codigosIncompativeis; }

    int QuantidadeArquivos() const { return m_quantidadeArquivos; }
    int QuantidadeCompativeis() const { return m_quantidadeCompativeis; }
    int QuantidadeIncompativeis() const { return m_quantidadeIncompativeis; }
    int QuantidadeSemEstacao() const { return m_quantidadeSemEstacao; }

    // The files of the last scan that have a compatible row, in its order.
    const QList<TConversaoArquivoFunceme> &Conversao() const { return m_conversao; }

    // The report of "Gerar LOG", line by line (written in UTF-8 with CR LF).
    QStringList LinhasLog() const;

private:
    void Limpar();

    QStringList m_arquivos, m_semEstacao, m_semEstacaoOutraArea;
    TModeloGradeFunceme m_compativeis, m_incompativeis;
    QList<int> m_codigosIncompativeis;
    QList<TConversaoArquivoFunceme> m_conversao;
    int m_quantidadeArquivos = 0, m_quantidadeCompativeis = 0, m_quantidadeIncompativeis = 0,
        m_quantidadeSemEstacao = 0;
};
