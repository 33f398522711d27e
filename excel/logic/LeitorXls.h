#pragma once
// Old .xls workbooks (the binary format of Excel 97 to 2003, and the older
// ones FreeXL knows) behind the reader interface: the first worksheet in
// the workbook's order, its cells as numbers, texts, dates or empty.
//
// FreeXL trusts what it reads, and a damaged workbook can make it crash: it
// runs in a process of its own (tarvo-leitor-xls), which reads the whole
// worksheet at the opening and hands it over (excel/logic/FluxoXls.h); the
// rows are then given one at a time. The container is checked here first
// (DocumentoComposto.h), so that most damaged files are refused with their
// cause before any process starts; one that crashes the reader is refused as
// badly damaged.

#include "excel/logic/LeitorPlanilha.h"

#include <QByteArray>
#include <QByteArrayView>

class TAcompanhamento;
#include <QDate>

class TLeitorXls : public TLeitorPlanilha {
public:
    // Raises ELeitorPlanilha when the file's container is damaged, FreeXL
    // refuses the file or its reader ends without reading it; EParadaPedida,
    // its reader ended, when a stop is asked for on `acompanhamento` while it
    // reads.
    explicit TLeitorXls(const QString &arquivo, const TAcompanhamento *acompanhamento = nullptr);
    TLeitorXls(const TLeitorXls &) = delete;
    TLeitorXls &operator=(const TLeitorXls &) = delete;

    // The workbook's date system, and its writer's count of the first days
    // of 1900 where its summary information names the writer (LibreOffice,
    // or another program, which counts as Excel does); where it names none,
    // as LibreOffice 7.4's own .xls does, those days are not certain. A negative serial of an .xls is never read
    // (FreeXL gives 1 January 1900 for it).
    TContagemSerial Contagem() const override { return m_contagem; }
    bool ProximaLinha(TLinhaPlanilha &linha) override;
    int Progresso() const override;
    QString NomeFolha() const override { return m_nomeFolha; }

private:
    [[noreturn]] void Falha(int codigo) const;
    [[noreturn]] void Falha(const QString &causa) const;
    // The reader's output read on; a failure when it does not hold what it
    // should.
    template <typename T>
    T Ler();
    QByteArrayView LerTexto();
    TCelulaPlanilha LerCelula();
    // The day number of a date cell FreeXL gave as a day and a time (the
    // fraction of a day), read in the workbook's count, and why its day is
    // not certain.
    double DataDaCelula(const QDate &dia, bool dia29Fevereiro1900, double hora, TDiaIncerto &incerteza) const;
    void ExigirFluxo(bool condicao) const;

    QString m_arquivo;
    QByteArray m_saida;
    qsizetype m_posicao = 0;  // in m_saida
    QString m_nomeFolha;
    quint32 m_linhas = 0;
    quint32 m_colunas = 0;
    TContagemSerial m_contagem;
    quint32 m_lidas = 0;  // the number of the last row given
    bool m_fim = false;
};

// The reader's program: beside the program, where it is installed, or where
// the build made it.
QString ProgramaLeitorXls();
