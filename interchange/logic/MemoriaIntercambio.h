#pragma once
// What the interchange import learns of the files it reads and of the kinds
// it lists, so that it is not learnt again for every file: the tables and
// views of the file last read on a connection, each kind's listing of its
// records, and the listings a file refused because it lacks their source.
//
// Nothing of it is process-wide: a run keeps its own for its files, and a
// caller that imports file after file through one connection it keeps open
// may keep one beside that connection and hand it to each run
// (TImportarThread::ImportarArquivos), so a later run on that connection is
// spared what an earlier one read. One run uses it at a time.

#include "core/Constantes.h"
#include "interchange/logic/AtualizacaoIntercambio.h"
#include "data/DComandoSQL.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

class TDBanco;

// The tables and views of an interchange file, and its tables alone (by
// ChaveNome).
struct TObjetosArquivoIntercambio {
    QSet<QByteArray> Todos;
    QSet<QByteArray> Tabelas;
    // The kinds' main tables the file holds as tables (and the position of
    // each by its ChaveNome), and the listing of the positions of those that
    // hold a row (TabelasComLinhas), made with them.
    QStringList Principais;
    QHash<QByteArray, qsizetype> Posicoes;
    // The position, in that listing, of the pictures' table when the file
    // holds it as a table (-1 otherwise): a file whose table holds no
    // picture has none to search for each of its stations.
    qsizetype PosicaoImagens = -1;
    TSqlParametros ComLinhas;
    // Which reading of a file's objects these are (from 1, new for every
    // schema read): a kind's listing keeps what it learnt of them by it.
    quint64 Geracao = 0;
};

// The listing of a kind's records in a source (every identifier of its
// search source), that source, and the names (ChaveNome) of the source and
// of the kind's main table: the same for every file of a dialect.
struct TListagemTipo {
    TSqlParametros Listagem;
    QString Fonte;
    QByteArray ChaveFonte;
    QByteArray ChavePrincipal;
    // What the file's objects of one reading (their Geracao; 0: none yet)
    // say of the kind, looked up once for every file of that schema: whether
    // they hold its search source, and the position of its main table among
    // their Principais (-1: not a table of the file).
    quint64 Geracao = 0;
    bool TemFonte = true;
    qsizetype Posicao = -1;
};

// The texts of a kind that every file repeats: its name, the line that opens
// it ("Importanto registros de <kind>...") and its count line when no record
// of it was imported (most kinds of most files).
struct TTextosTipo {
    QString Nome;
    QString Abertura;
    QString Nenhum;
};

// Which of the kinds' main tables that the file holds as tables hold a row
// (by their positions among TObjetosArquivoIntercambio::Principais, and the
// pictures' table at PosicaoImagens after them), by one listing: a kind
// whose table is empty has no record to list, and its listing (a search
// over a view, the costliest statement of a kind to prepare) is spared.
// None when it could not be told (every kind is then listed).
std::optional<QList<bool>> TabelasComLinhas(TDBanco &arquivo, const TObjetosArquivoIntercambio &objetos);

class TMemoriaIntercambio {
public:
    // The tables and views of the file open on `arquivo`, read once; none
    // when they could not be read (every kind is then listed as it always
    // was). Those of the file last read are kept with its connection's
    // driver and schema version: the same connection on the same file reads
    // only the version.
    std::optional<TObjetosArquivoIntercambio> ObjetosDoArquivo(TDBanco &arquivo);

    // The main table of each kind (the table its records' identifiers come
    // from), asked of its storage once.
    QString TabelaPrincipal(TDBanco &banco, TTipoRegistro tipo);

    // The listing of a kind in `origem`, built once per kind and dialect
    // (a storage of the kind made for it then). Raises when the kind has no
    // storage. The reference holds while the object lives.
    TListagemTipo &Listagem(TDBanco &origem, TTipoRegistro tipo);

    // The listing of a kind whose search source the file lacks fails before
    // it reads anything, and SQLite words that failure from the statement's
    // text alone: the failure of each such listing is kept, by its text,
    // once a file has told it, and a later file that lacks the same source
    // gets the same line, spared a statement that could only fail.
    std::optional<QString> Recusa(const QString &listagem) const;
    void GuardarRecusa(const QString &listagem, const QString &motivo);
    // The memo line of a kind whose listing was refused so, "ERRO: " and
    // `texto` in the memo's words (TAcompanhamento::EscreverErro), worded
    // once for every text and given again: every later file that lacks the
    // same source repeats it. Only for those texts (a few for each kind).
    const QString &LinhaRecusa(const QString &texto);

    // The texts of a kind, made once. The reference holds while the object
    // lives.
    const TTextosTipo &Textos(TTipoRegistro tipo);

private:
    void MontarListagemComLinhas(TDBanco &arquivo, TObjetosArquivoIntercambio &objetos);

    // The file last read: its connection's driver and schema version.
    quint64 m_driver = 0;
    qint64 m_esquema = -1;
    TObjetosArquivoIntercambio m_objetos;
    quint64 m_geracoes = 0;
    QHash<TTipoRegistro, QString> m_principais;
    // Nodes never move: the references Listagem gives stay valid.
    std::map<std::pair<int, TTipoRegistro>, TListagemTipo> m_listagens;
    QHash<QString, QString> m_recusas;
    QHash<QString, QString> m_linhasRecusa;
    std::map<TTipoRegistro, TTextosTipo> m_textos;
};
