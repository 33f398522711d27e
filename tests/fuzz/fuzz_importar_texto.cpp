// Fuzz target of the agency text converter: the input is the text file,
// converted into a scratch intermediate database in a temporary folder (a copy
// of one empty database made once).
// Sources: core/*.cpp data/*.cpp interchange/logic/*.cpp
// Qt: Sql
// Resources: yes
//
// Contract: the conversion succeeds (the file and the database are usable and
// nobody stops it); every memo line is "AVISO: linha N ignorada: <reason>."
// with N a line of the file; the counters stay within the file; the lists of
// created two-reading rows match the rows the database holds (a rejected line
// leaves neither rows nor list entries).

#include "FuzzComum.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/RelatorImportacao.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

QCoreApplication *g_app = nullptr;
QTemporaryDir *g_pasta = nullptr;
QString g_modelo;

int Contar(TDBanco &banco, const QString &sql)
{
    TDConsulta c(banco);
    c.Abrir(sql);
    return c.LerInteiro(c.Colunas().first());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_app = new QCoreApplication(*argc, *argv);
    g_pasta = new QTemporaryDir;
    EXIGIR(g_pasta->isValid());
    g_modelo = g_pasta->filePath(QStringLiteral("modelo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), g_modelo);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString texto = g_pasta->filePath(QStringLiteral("agencia.txt"));
    const QString banco = g_pasta->filePath(QStringLiteral("pelvorin.db"));
    {
        QFile f(texto);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXIGIR(f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) == qint64(tamanho));
    }
    QFile::remove(banco);
    QFile::remove(banco + QStringLiteral("-wal"));
    QFile::remove(banco + QStringLiteral("-shm"));
    EXIGIR(QFile::copy(g_modelo, banco));

    TImportarArquivoTexto conversor;
    TRelatorMemoria relator;
    QStringList erros;
    const bool ok = conversor.ImportarArquivoTexto(texto, banco, TOrigensImportacao{}, erros, relator);
    EXIGIR(ok);
    EXIGIR(conversor.LinhasProcessadas() <= conversor.LinhasArquivo());
    EXIGIR(relator.Maximo == conversor.LinhasArquivo());
    static const QRegularExpression aviso(QStringLiteral("^AVISO: linha (\\d+) ignorada: .+\\.$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (const QString &linha : relator.Linhas) {
        const QRegularExpressionMatch m = aviso.match(linha);
        EXIGIR(m.hasMatch());
        const int n = m.captured(1).toInt();
        EXIGIR(n >= 1 && n <= conversor.LinhasArquivo());
    }
    EXIGIR(conversor.DatasChuvas2.size() == conversor.EstacoesChuvas2.size());
    EXIGIR(conversor.DatasCotasDuplas.size() == conversor.EstacoesCotasDuplas.size());

    TDBanco b;
    b.TipoBanco = tbdArquivoAccess;
    b.FonteDados = banco;
    b.Conectar();
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Chuvas2")) == conversor.DatasChuvas2.size());
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 0"))
           == conversor.DatasCotasDuplas.size());
    // No day the month does not have keeps a value.
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Cota31 IS NOT NULL AND "
                                    "CAST(strftime('%m', Data) AS INTEGER) IN (2, 4, 6, 9, 11)"))
           == 0);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Chuvas WHERE Chuva30 IS NOT NULL AND "
                                    "CAST(strftime('%m', Data) AS INTEGER) = 2"))
           == 0);
    return 0;
}
