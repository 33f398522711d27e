#pragma once
// The run of the FUNCEME import window, on its worker: first the conversion of
// the files that have compatible stations (TAssociacaoFunceme) into monthly
// daily-rainfall rows of a fresh intermediate database, once per compatible
// station of each file; then the intermediate-database import loop
// (TImportarThread::ImportarBanco) stores them in the Importados area, marked
// raw and, when asked, classified against the permanent records. No summary
// is recomputed.
//
// Conversion: the rows take identifiers from 2, one more for every data line
// read (also those the period leaves out or that do not fit the layout),
// over the whole run; Data is the first day of the month. A line that does
// not fit the layout is left out and said in the memo
// ("AVISO: linha N do arquivo 123.txt ignorada: <reason>.", once for a file
// of several stations) and counted in the import's closing line; the other
// lines go on. Stop during the conversion ends it before the next line: nothing is
// imported, and the memo's ERRO line says so; during the import it undoes the
// whole import.
//
// Also the window's texts that need no widget, the period and the log's name.

#include "interchange/logic/AssociacaoFunceme.h"

#include "data/OpcoesVelocidade.h"

#include <QList>
#include <QString>
#include <QTime>

class TAcompanhamento;

inline const QString MENSAGEM_PERIODO_FUNCEME = QStringLiteral("Informar a data de inicio maior que a data final.");
inline const QString MENSAGEM_ERRO_IMPORTACAO_FUNCEME =
    QStringLiteral("Erro na importação dos registros, verifique os dados importados.");
inline const QString MENSAGEM_CAMINHO_INVALIDO = QStringLiteral("Caminho inválido.");

// The optional period of the window's two month fields ("mm/yyyy"; a field
// with no digit is empty). Both empty: no period. Start and end: the months
// from the start's to the end's. End alone: no period. Start alone, or a
// start after the end: refused (Recusado). A field that is not a month and
// year: Invalido.
enum class TLeituraPeriodo { Ok, Recusado, Invalido };
TLeituraPeriodo LerPeriodoFunceme(const QString &inicio, const QString &fim, double &dataInicio, double &dataFim);

// The name "Gerar LOG" proposes: "Funceme " + the time of day ("hhnnss") + ".log".
QString NomeLogFunceme(const QTime &hora);

class TImportacaoFunceme {
public:
    QList<TConversaoArquivoFunceme> Arquivos;  // what the scan found compatible
    bool NaoImportarIncompativeis = false;      // leave out files that met an incompatible station
    bool Repetido = false;                      // classify against the permanent records
    double Inicio = NULO_DATA, Fim = NULO_DATA; // the period (both set, or none)
    QString Intermediario;                      // the intermediate database, replaced by each run
    TOpcoesVelocidade Opcoes;

    // After the run: the conversion failed (its ERRO line written; nothing
    // was imported), and the rows it wrote.
    bool FalhaConversao = false;
    int Convertidos = 0;
    // The lines of the files that were not read (each named in the memo).
    int LinhasNaoLidas = 0;

    void Executar(TAcompanhamento &relator);
    // The conversion alone (Executar's first stage); false when it failed or
    // was stopped.
    bool GerarBancoFunceme(TAcompanhamento &relator);
    // What the memo names as the source: the one file, or the folder of the
    // files (native separators); empty with no file.
    QString NomeOrigem() const;
};
