// Fuzz target of the .xlsx reader: the input is the workbook file, opened
// and read row by row to its end, then imported as a water-quality sample
// sheet (the Ondra-Ava layout) into the empty database, as an administrator.
// Its seeds include small sample sheets (sementes_qualagua.py writes them).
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
#include "excel/logic/OpcoesImportacao.h"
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

// The water-quality import of the workbook, and its contract.
void ImportarQualAgua(const QString &arquivo)
{
    TBancoFuzz::Instancia().Restaurar();
    ImportarExcel::TImportarThread importar(ImportarExcel::PedidoQualAgua(arquivo));
    importar.Relogio = [] { return RELOGIO; };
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
           == QStringLiteral("Importação concluida. Foram importados %1 registros.").arg(processadas));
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
    EXIGIR(linhas.filter(processada).size() == processadas);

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
    const QString arquivo = PastaRascunho() + QStringLiteral("/livro.xlsx");
    {
        QFile f(arquivo);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        EXIGIR(f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) == qint64(tamanho));
    }
    try {
        TLeitorXlsx leitor(arquivo);
        int anterior = 0;
        TLinhaPlanilha linha;
        for (;;) {
            const int progresso = leitor.Progresso();
            EXIGIR(progresso >= 0 && progresso <= 1000);
            if (!leitor.ProximaLinha(linha))
                break;
            EXIGIR(linha.Numero > anterior && linha.Numero <= LINHAS_PLANILHA);
            anterior = linha.Numero;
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
        }
        EXIGIR(leitor.Progresso() == 1000);
        EXIGIR(leitor.Linha(anterior + 1).Vazia());
    } catch (const ELeitorPlanilha &e) {
        EXIGIR(!e.Mensagem().isEmpty());
    }
    ImportarQualAgua(arquivo);
    return 0;
}
