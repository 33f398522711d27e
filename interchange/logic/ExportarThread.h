#pragma once
// The interchange export: chosen records of one kind copied from the current
// database into an interchange file (an SQLite file of the program's schema,
// written by ExtrairRecurso("BANCO") when it does not exist yet). With the
// setting ExportaDadosInventario on, every exported measurement record also
// takes its station and the station's reference records (basin, sub-basin,
// river, state, municipality, responsible and operating entity), each once per
// run. Runs on the export dialog's worker (TQuadroTrabalho), on that thread's
// own connection (Banco()), and reports only through its feedback object.
//
// Each record is stored in the file in one transaction with its station
// pictures and the inventory it brings along: a failure leaves none of them in
// the file, and the record is not counted.
//
// The file holds each reference record (station, basin, sub-basin, river,
// state, municipality, entity) once, whatever the order of the runs into it:
// the inventory brings one only where the file has none of its code, and a
// reference record exported as the run's kind takes the place of the file's
// record of its code (a station with its pictures; the memo says so), a
// second of one code in the same run left out with an AVISO line.

#include "core/Acompanhamento.h"

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QList>
#include <QString>

#include <memory>

class TBRegistro;
class TDBanco;
class TDImagem;
class TDRegistro;

// Default name and filter of the save dialog.
inline const QString ARQUIVO_INTERCAMBIO_PADRAO = QStringLiteral("Inter.db");
inline const QString FILTRO_INTERCAMBIO = QStringLiteral("Arquivos de Intercâmbio (*.db)");

// The path the export uses for the text typed: ".db" appended when the file
// name has no extension; any other path unchanged. Blanks at both ends removed.
QString CaminhoArquivoIntercambio(const QString &texto);

// The question before an export into a file that exists: Sim replaces the
// file, Não adds the records to it, Cancelar exports nothing.
QString PerguntaArquivoExistente(const QString &arquivo);
// The memo line of a series export without the station inventory (the
// setting ExportaDadosInventario off); empty for other kinds.
QString AvisoSemInventario(TTipoRegistro tipo);

class TExportarThread {
public:
    // substituir: a file that exists is replaced by a new one (else the
    // records are added to it). The run writes a temporary file beside the
    // target (data/ArquivoDestino.h), which replaces the target only once the
    // run is over and the file is closed in rollback-journal mode, so a run
    // that fails (a record that could not be stored, a full disk) or is
    // killed half-way leaves the target as it was; the next run removes what
    // a killed run left. A full disk ends the run at its first record. A
    // stopped run that was making a new file leaves the target as it was;
    // one that added to a file puts it in place, and the memo says how many
    // records of the run it holds. The open database and its companion
    // files are refused as the target. The memo's count line tells what the
    // user's file keeps: 0 when the file did not take the target's place;
    // a failed write names the file and the system's cause (a full disk, the
    // size a process may write).
    TExportarThread(QString arquivo, TVetorPersistenteID ids, TTipoRegistro tipo, bool exportaDadosInventario,
                    bool substituir = false);
    ~TExportarThread();

    // The work routine (memo lines, counter and stop through the feedback object).
    void ExportarRegistros(TAcompanhamento &relator);

    const QString Arquivo;
    const TVetorPersistenteID IDs;
    const TTipoRegistro TipoRegistro;
    const bool ExportaDadosInventario;
    const bool Substituir;
    int Total = 0;
    int Feitos = 0;

private:
    // The seven code lists of one run, in the order basins, sub-basins,
    // rivers, states, municipalities, entities, stations (the kinds'
    // order): the references the inventory looked up, or the reference
    // records the run exported as its kind.
    struct TCodigos {
        QList<int> Listas[7];
    };
    enum { cBacia, cSubBacia, cRio, cEstado, cMunicipio, cEntidade, cEstacao };

    void ExportarInventario(TDBanco &arquivo, const TBRegistro &registro);
    // The run's kind is a reference kind (1 to 7).
    bool Referencia() const;
    // Removes the file's records of the run's reference kind with the code
    // (a station's pictures with it); false when it holds none.
    bool RemoverReferencia(TDBanco &arquivo, TDRegistro &armazenador, TDImagem &imagens, int codigo);
    // Stores the record of the kind with the code into the file unless the
    // file holds one of that code already (from this run or an earlier one);
    // the record found in the database, stored now or not (else null: none
    // found, or looked up already in this run).
    std::unique_ptr<TBRegistro> ExportarReferencia(TDBanco &arquivo, TTipoRegistro tipo, int codigo, int lista);
    // Raises when the file is not an interchange file this version writes.
    void VerificarArquivo(const QString &caminho) const;
    void AbrirArquivo(TDBanco &arquivo, const QString &caminho);
    enum class TResultadoArquivo { NaoAberto, Falhou, Gravado };
    // The copy into the file at caminho, its WAL written into it at the end:
    // Falhou when a record, or the WAL, could not be stored there (the file
    // must not take the target's place).
    TResultadoArquivo ExportarNoArquivo(TAcompanhamento &relator, const QString &caminho);

    TAcompanhamento *m_relator = nullptr;
    TCodigos m_codigos;
    // The run's loop ended at a stop, records left.
    bool m_parou = false;
};
