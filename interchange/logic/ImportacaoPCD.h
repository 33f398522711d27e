#pragma once
// The run of the data-logger import window, on its worker: every chosen file
// of one logger type is converted into a fresh intermediate database by the
// type's reader of the converter (TImportarArquivoTexto), each file whole or
// not at all; then the intermediate-database import loop
// (TImportarThread::ImportarBanco) stores the rows in the Importados area,
// marked raw and classified against the permanent records, and the converter
// recomputes their summaries; last, a log beside the first file tells what
// each file gave, or that nothing was stored when the import was undone (the
// temporary of a log that a killed run left in that folder goes when the
// next run starts). Stop during the conversion ends it at the next line of
// the file being read (or written into the intermediate database): no log,
// nothing imported, and the memo's ERRO line says so. Stop during the import
// (its records or the recomputations of their summaries, all in one
// transaction) undoes the whole import, which its ERRO line and the log say;
// the files are called imported only once that transaction is committed, and
// a stop asked after that stops nothing.
//
// Also the window's texts that need no widget: the logger types, the layout
// each one's files must have, and the message of a type that cannot be
// imported.

#include "data/OpcoesVelocidade.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TAcompanhamento;

// The logger types of the window, in its list's order, and its first text.
inline const QString TIPO_PCD_SELECIONE = QStringLiteral("Selecione");
inline const QString TIPO_PCD_AGSOLVER1 = QStringLiteral("Agsolver 1");
inline const QString TIPO_PCD_AGSOLVER2 = QStringLiteral("Agsolver 2");
inline const QString TIPO_PCD_CAMPBELL = QStringLiteral("Campbel");
inline const QString TIPO_PCD_HANDAR = QStringLiteral("Handar/Vaisala");
inline const QString TIPO_PCD_OTT = QStringLiteral("Tarvomec/OTT");
inline const QString TIPO_PCD_MAWS = QStringLiteral("MAWS/Vaisala");
const QStringList &TiposArquivoPCD();

inline const QString MENSAGEM_SELECIONE_FORMATO = QStringLiteral("Selecione um formato de arquivo.");
inline const QString MENSAGEM_FORMATO_NAO_IMPLEMENTADO = QStringLiteral("Tipo de formato não implementado.");
inline const QString FILTROS_IMPORTAR_PCD =
    QStringLiteral("Tipo de Arquivo (*.txt *.dat *.csv);;Arquivos texto (*.txt);;Arquivos de dados (*.dat)");

// The description of a type's file layout, line by line (empty for
// "Selecione" and the two Vaisala types); false for a text that is no type,
// which leaves the window's list as it is.
bool FormatoArquivoPCD(const QString &tipo, QStringList &linhas);
// Why the type cannot be imported ("Selecione um formato de arquivo." for
// "Selecione" or a typed text that is no type, "Tipo de formato não
// implementado." for the Vaisala types); empty for the four readers.
QString MensagemTipoPCD(const QString &tipo);

// The log of a run: in the folder of the first file, named after the moment
// of the run ("ddmmyyyy.hhnnss_Log.txt").
QString ArquivoLogPCD(const QString &primeiroArquivo, const QDateTime &momento);

// The box's text for the files chosen in the open dialog: the path of one
// file; the names of several, each followed by ";".
QString TextoArquivosPCD(const QStringList &escolhidos);
// The files the box names: the chosen ones while it shows them; otherwise
// what was typed, one path (a file that exists, or a text without ";"), or
// paths separated by ";", a bare name taken in the chosen files' folder.
QStringList ArquivosDoCaminhoPCD(const QString &texto, const QStringList &escolhidos);

// What one file gave, for the log.
struct TResultadoArquivoPCD {
    QString Arquivo;
    int Quantidade = 0;  // Campbell: full-hour readings; the others: days
    QString Mensagem;
};
// What the log says of a file whose lines (%1) were read but not stored:
// the import was undone.
inline const QString MENSAGEM_LOG_PCD_DESFEITA =
    QStringLiteral("a importação foi desfeita; nenhuma das %1 linhas lidas foi gravada no banco de dados");
// The log's lines by the type's rule (written in UTF-8 with CR LF); an import
// undone (`desfeita`) stored no line of any file.
QStringList LinhasLogPCD(const QString &tipo, const QList<TResultadoArquivoPCD> &arquivos, bool desfeita = false);

// How many unread lines of a run the memo names, at most: the log names
// every one; past these, each file's memo says how many more it had.
inline constexpr int AVISOS_PCD_NOMEADOS = 100;
// The memo's words for the lines of a file (`arquivo`, its name) past those
// it named: "... e mais 12 linhas do arquivo x.dat que não puderam ser lidas
// (o log as nomeia todas)." (the singular for one).
QString LinhaMaisNaoLidasPCD(int quantas, const QString &arquivo);
// Writes the AVISO lines of a file's unread lines (`avisos`, the reader's),
// the first `restantes` of them by name and one line for the rest; returns
// how many it named.
int EscreverAvisosPCD(TAcompanhamento &relator, const QStringList &avisos, int restantes, const QString &arquivo);
// The same for a file's notes on readings stored without their accumulated
// rainfall (the reader's NotasArquivoPCD), which are no unread lines: "...
// e mais 3 avisos de leituras do arquivo x.dat sem a chuva acumulada (o log
// traz todos)." for the rest (the singular for one).
QString LinhaMaisNotasPCD(int quantas, const QString &arquivo);
int EscreverNotasPCD(TAcompanhamento &relator, const QStringList &notas, int restantes, const QString &arquivo);

class TImportarArquivoTexto;
class TDBanco;

class TImportacaoPCD {
public:
    QString Tipo;             // one of the four readers' types
    QStringList Arquivos;     // the chosen files, in the dialog's order
    QString Intermediario;    // the intermediate database, replaced by each run
    QString Log;              // the log file (ArquivoLogPCD)
    TOpcoesVelocidade Opcoes; // how fast the import goes (the window leaves the defaults)

    // What the files gave (after the run).
    QList<TResultadoArquivoPCD> Resultados;

    void Executar(TAcompanhamento &relator);

private:
    using TLeitorPCD = bool (TImportarArquivoTexto::*)(const QString &, TDBanco &, int &, QString &);
    // Every file by the type's reader into the intermediate database, its
    // result in Resultados and its unread lines and notes in the memo;
    // raises EParadaPedida at a stop.
    void Converter(TAcompanhamento &relator, TImportarArquivoTexto &conversor, TLeitorPCD leitor, int &contador,
                   int &naoLidas);
};
