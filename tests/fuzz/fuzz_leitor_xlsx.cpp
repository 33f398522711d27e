// Fuzz target of the .xlsx reader: the input is the workbook file, opened
// and read row by row to its end.
// Links: tarvo_excel_logic
// MaxLen: 65536
//
// Contract: the opening and the reading either succeed or raise
// ELeitorPlanilha, nothing else; rows come with increasing numbers within
// the sheet's rows, each with at least one cell, its cells by increasing
// column within the sheet's columns, none empty; numbers and dates are
// finite, logical values 0 or 1; the progress stays within 0 to 1000 and is
// 1000 at the end; a row asked for by number after the end is empty.

#include "FuzzComum.h"

#include "excel/logic/LeitorPlanilha.h"
#include "excel/logic/LeitorXlsx.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

namespace {

QCoreApplication *g_app = nullptr;
QTemporaryDir *g_pasta = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_app = new QCoreApplication(*argc, *argv);
    g_pasta = new QTemporaryDir;
    EXIGIR(g_pasta->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString arquivo = g_pasta->filePath(QStringLiteral("livro.xlsx"));
    {
        QFile f(arquivo);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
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
    return 0;
}
