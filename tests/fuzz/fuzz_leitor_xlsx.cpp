// Fuzz target of the .xlsx reader: the input is the workbook file, opened
// and read row by row to its end, then imported as a water-quality sample
// sheet (the Ondra-Ava layout) into the empty database, as an administrator.
// Its seeds include small sample sheets (sementes_qualagua.py writes them)
// and old .xls workbooks, which take the fuzzer through the check of the old
// format's container to FreeXL's process (one of them crashes it: the
// opening then raises ELeitorPlanilha like any refused file).
// Links: tarvo_excel_logic
// MaxLen: 65536
//
// Contract: the opening and the reading either succeed or raise
// ELeitorPlanilha, nothing else; rows come with increasing numbers within
// the sheet's rows, each with at least one cell, its cells by increasing
// column within the sheet's columns, none empty; numbers and dates are
// finite, logical values 0 or 1; the progress stays within 0 to 1000 and is
// 1000 at the end; a row asked for by number after the end is empty.
//
// The rows are checked as the import reads them, through the reader it
// opens, and the rows it leaves are read after it to the sheet's end: one
// parse of the sheet serves both. A file the import does not open as an
// .xlsx workbook is read on its own by TLeitorXlsx.
//
// The import either raises ELeitorPlanilha at the opening, with no log, or
// ends with its log: the opening lines first, the closing lines last with
// the counts it reports; rows processed lie between 0 and rows read, each
// stored as one sample (with its status row) of the Importados area at level
// 1, whose values and statuses the checks allowed; the closing message is
// the success one only when every row read was stored.

#include "FuzzBanco.h"

#include "core/Acompanhamento.h"
#include "core/CopiaTexto.h"
#include "core/RegistrosMedicao.h"
#include "core/Usuario.h"
#include "excel/logic/AberturaPlanilha.h"
#include "excel/logic/OpcoesImportacao.h"
#include "excel/logic/GravacaoImportacao.h"
#include "excel/logic/LeitorPlanilha.h"
#include "excel/logic/LeitorXlsx.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>

namespace {

const QDateTime RELOGIO(QDate(2026, 12, 13), QTime(14, 30, 27));

// A count on the current database, its statement prepared once on the
// connection's handle.
qint64 Contar(const QString &sql)
{
    static QHash<QString, sqlite3_stmt *> comandos;
    sqlite3_stmt *&c = comandos[sql];
    if (!c) {
        const QByteArray texto = sql.toUtf8();
        EXIGIR(sqlite3_prepare_v3(HandleSQLite(*Banco()), texto.constData(), int(texto.size()),
                                  SQLITE_PREPARE_PERSISTENT, &c, nullptr)
               == SQLITE_OK);
    }
    EXIGIR(sqlite3_step(c) == SQLITE_ROW);
    const qint64 n = sqlite3_column_int64(c, 0);
    EXIGIR(sqlite3_step(c) == SQLITE_DONE);
    sqlite3_reset(c);
    return n;
}

[[noreturn]] void Falhar(const char *causa)
{
    std::fprintf(stderr, "contract failed: %s\n", causa);
    std::abort();
}

// The reader's contract, row by row, over the rows of one reader.
class TConferencia {
public:
    // The next row of `leitor`, checked; an ELeitorPlanilha is let through
    // (and no row is read after it), anything else fails the contract.
    bool Proxima(TLeitorPlanilha &leitor, TLinhaPlanilha &linha)
    {
        EXIGIR(!m_falhou && !m_fim);
        ConferirProgresso(leitor.Progresso());
        bool tem = false;
        try {
            tem = leitor.ProximaLinha(linha);
        } catch (const ELeitorPlanilha &e) {
            EXIGIR(!e.Mensagem().isEmpty());
            m_falhou = true;
            throw;
        } catch (...) {
            Falhar("the reader raised something other than ELeitorPlanilha");
        }
        if (!tem) {
            m_fim = true;
            return false;
        }
        EXIGIR(linha.Numero > m_anterior && linha.Numero <= LINHAS_PLANILHA);
        m_anterior = linha.Numero;
        EXIGIR(!linha.Celulas.isEmpty());
        int coluna = -1;
        for (const auto &[c, celula] : linha.Celulas) {
            EXIGIR(c > coluna && c < COLUNAS_PLANILHA);
            coluna = c;
            EXIGIR(!celula.Vazia());
            if (celula.Numerica())
                EXIGIR(std::isfinite(celula.Numero));
            if (celula.Tipo == TTipoCelula::Logico)
                EXIGIR(celula.Numero == 0 || celula.Numero == 1);
            if (celula.Tipo != TTipoCelula::Texto)
                EXIGIR(celula.Texto.isEmpty());
        }
        return true;
    }

    // The rows left read to the end, then the end checked: the progress at
    // 1000 and a row asked for after the last one empty.
    void Terminar(TLeitorPlanilha &leitor)
    {
        try {
            TLinhaPlanilha linha;
            while (!m_falhou && !m_fim)
                Proxima(leitor, linha);
        } catch (const ELeitorPlanilha &) {
            return;
        }
        if (m_falhou)
            return;
        EXIGIR(leitor.Progresso() == 1000);
        EXIGIR(leitor.Linha(m_anterior + 1).Vazia());
    }

    static void ConferirProgresso(int progresso) { EXIGIR(progresso >= 0 && progresso <= 1000); }

private:
    int m_anterior = 0;
    bool m_falhou = false;
    bool m_fim = false;
};

// The import's reader: the rows of the .xlsx reader it opened, checked as
// they pass. That reader stays with the harness, to be read to its end.
class TLeitorConferido : public TLeitorPlanilha {
public:
    TLeitorConferido(TLeitorPlanilha &lido, TConferencia &conferencia) : m_lido(lido), m_conferencia(conferencia) {}
    // The workbook's count of its serials, as the reader read it.
    TContagemSerial Contagem() const override { return m_lido.Contagem(); }
    QString MarcaPrograma() const override { return m_lido.MarcaPrograma(); }
    bool ProximaLinha(TLinhaPlanilha &linha) override { return m_conferencia.Proxima(m_lido, linha); }
    int Progresso() const override
    {
        const int progresso = m_lido.Progresso();
        TConferencia::ConferirProgresso(progresso);
        return progresso;
    }
    QString NomeFolha() const override { return m_lido.NomeFolha(); }

private:
    TLeitorPlanilha &m_lido;
    TConferencia &m_conferencia;
};

// The water-quality import of the workbook, and its contract. When the
// import opens the file as an .xlsx workbook, its reader is handed back in
// `xlsx` (or `aberta` is set when that opening raised), its rows checked
// by `conferencia` as the import reads them.
void ImportarQualAgua(const QString &arquivo, TConferencia &conferencia, std::unique_ptr<TLeitorPlanilha> &xlsx,
                      bool &aberta)
{
    TBancoFuzz::Instancia().Restaurar();
    ImportarExcel::TImportarThread importar(ImportarExcel::PedidoQualAgua(arquivo));
    importar.Relogio = [] { return RELOGIO; };
    importar.AbrirLeitor = [&](const QString &planilha, const TAcompanhamento &) -> std::unique_ptr<TLeitorPlanilha> {
        // The program's own opening; the format only tells whether the
        // reader it gives, or the error it raises, is TLeitorXlsx's.
        const bool ehXlsx = FormatoPlanilha(planilha) == TFormatoPlanilha::Xlsx;
        std::unique_ptr<TLeitorPlanilha> leitor;
        try {
            leitor = AbrirPlanilha(planilha);
        } catch (const ELeitorPlanilha &e) {
            EXIGIR(!e.Mensagem().isEmpty());
            aberta = ehXlsx;
            throw;
        } catch (...) {
            Falhar("the opening raised something other than ELeitorPlanilha");
        }
        if (!ehXlsx)
            return leitor;
        EXIGIR(dynamic_cast<TLeitorXlsx *>(leitor.get()));
        aberta = true;
        xlsx = std::move(leitor);
        return std::make_unique<TLeitorConferido>(*xlsx, conferencia);
    };
    TAcompanhamento acompanhamento;
    try {
        importar.Importar(acompanhamento);
    } catch (const ELeitorPlanilha &e) {
        EXIGIR(!e.Mensagem().isEmpty());
        EXIGIR(importar.Log.isEmpty());
        EXIGIR(importar.LinhasLidas == 0 && importar.LinhasProcessadas == 0);
        EXIGIR(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua")) == 0);
        return;
    }
    const int lidas = importar.LinhasLidas;
    const int processadas = importar.LinhasProcessadas;
    EXIGIR(processadas >= 0 && processadas <= lidas);
    EXIGIR(importar.RegistrosGravados == processadas);
    EXIGIR(!importar.Interrompida);
    EXIGIR(importar.MensagemContagem()
           == (processadas == 1
                   ? QStringLiteral("Importação concluida. Foi importado 1 registro.")
                   : QStringLiteral("Importação concluida. Foram importados %1 registros.").arg(processadas)));
    EXIGIR(importar.Sucesso() == (importar.Falha.isEmpty() && lidas == processadas));
    // A failing heading reads no row.
    EXIGIR(!importar.Falha.startsWith(QStringLiteral("Erro no cabeçalho")) || lidas == 0);

    QFile log(importar.Log);
    EXIGIR(log.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const QByteArray bytes = log.readAll();
    log.close();
    QFile::remove(importar.Log);
    const QString texto = QString::fromUtf8(bytes);
    EXIGIR(bytes == BytesCopiaTexto(texto));
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    EXIGIR(linhas.takeLast().isEmpty());
    EXIGIR(linhas.size() >= 6);
    const QStringList abertura = ImportarExcel::AberturaLog(RELOGIO);
    EXIGIR(linhas.mid(0, 2) == abertura);
    EXIGIR(linhas.mid(linhas.size() - 4) == ImportarExcel::FechamentoLogQualAgua(lidas, processadas, RELOGIO));
    static const QRegularExpression processada(QStringLiteral("^Linha \\d+ processada com sucesso\\.$"));
    // A reading that failed after some rows undoes the file: the rows told as
    // processed were then given back, and nothing of the file stays.
    const bool desfeita = linhas.contains(ImportarExcel::LINHA_QUALAGUA_DESFEITA);
    EXIGIR(!desfeita || (processadas == 0 && !importar.Falha.isEmpty()));
    const int contadas = linhas.filter(processada).size();
    if (desfeita ? contadas > lidas : contadas != processadas)
        std::fprintf(stderr, "log of %d processed rows:\n%s\n", processadas, qPrintable(texto));
    EXIGIR(desfeita ? contadas <= lidas : contadas == processadas);

    EXIGIR(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua")) == processadas);
    EXIGIR(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IN "
                                 "(SELECT RegistroID FROM QualAgua)"))
           == processadas);
    EXIGIR(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IS NOT NULL")) == processadas);
    EXIGIR(Contar(QStringLiteral("SELECT COUNT(*) FROM QualAgua WHERE Importado <> 1 OR NivelConsistencia <> 1 "
                                 "OR Removido <> 0 OR Temporario <> 0"))
           == 0);
    // Every status a code of the status table.
    static const QString statusFora = [] {
        QStringList fora;
        for (int k = 1; k <= TBQualAgua::NUM_PARAMETROS; ++k)
            fora << QStringLiteral("QualAgua%1Status NOT BETWEEN 0 AND 5").arg(k, 3, 10, QLatin1Char('0'));
        return QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IS NOT NULL AND (%1)")
            .arg(fora.join(QStringLiteral(" OR ")));
    }();
    EXIGIR(Contar(statusFora) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    Usuario().TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static const QString arquivo = PastaRascunho() + QStringLiteral("/livro.xlsx");
    static const QByteArray nativo = QFile::encodeName(arquivo);
    GravarArquivo(nativo.constData(), dados, tamanho);

    TConferencia conferencia;
    std::unique_ptr<TLeitorPlanilha> xlsx;
    bool aberta = false;
    ImportarQualAgua(arquivo, conferencia, xlsx, aberta);
    if (aberta) {
        if (xlsx)
            conferencia.Terminar(*xlsx);
        return 0;
    }
    // Not opened as an .xlsx workbook by the import: read here on its own.
    try {
        TLeitorXlsx leitor(arquivo);
        conferencia.Terminar(leitor);
    } catch (const ELeitorPlanilha &e) {
        EXIGIR(!e.Mensagem().isEmpty());
    }
    return 0;
}
