// Fuzz target of the agency text converter: the input is the text file,
// converted into a scratch intermediate database (a copy of the empty database
// in the scratch folder, connected once and put back to its first state
// between inputs, FuzzBanco.h).
// Links: tarvo_interchange_logic
//
// The station records (01, 13) write into the current database, connected
// once and put back to its first state between inputs as well.
//
// Contract: the conversion succeeds (the file and the database are usable and
// nobody stops it) unless no line of the file reads, which one last memo line
// "ERRO: não foi possível ler o arquivo <path>: <reason>." says, leaving the
// intermediate database without a row; every other memo line is "AVISO: linha
// N ignorada: <reason>." with N a line of the file, or once, after them, the
// warning of a file without its record 99; the counters stay within the file; the lists of
// created two-reading and grain-size rows match the rows the database holds (a
// rejected line leaves neither rows nor list entries); every vertical and
// every rating-table row belongs to a cross section or curve of the file; the
// grain-size lines put aside are fraction lines of record 09; every sample of
// record 14 has its status row; every climate row has the parameter of a
// climate type and a summary only over a complete month; the current
// database gains at most one station per inventory line, each in the imported
// area, and the intermediate database none; the intermediate database is
// left with no transaction open and every index it began with (also when
// they were dropped for the pass, as a long file has them).

#include "FuzzBanco.h"

#include "data/DConsulta.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "core/Acompanhamento.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdint>
#include <memory>

namespace {

int ContarLinhas(const QString &texto, const QString &prefixo)
{
    int n = 0;
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (l.startsWith(prefixo))
            ++n;
    return n;
}

int Contar(TDBanco &banco, const QString &sql)
{
    TDConsulta c(banco);
    c.Abrir(sql);
    return c.LerInteiro(c.Colunas().first());
}

const QString INDICES = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'");
int g_indices = 0;

TCopiaFuzz &Intermediario()
{
    static TCopiaFuzz *const copia = new TCopiaFuzz(QStringLiteral("pelvorin.db"));
    return *copia;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    g_indices = Contar(*Intermediario().Banco, INDICES);
    EXIGIR(g_indices > 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString texto = PastaRascunho() + QStringLiteral("/agencia.txt");
    {
        QFile f(texto);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXIGIR(f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) == qint64(tamanho));
    }
    Intermediario().Restaurar();
    TBancoFuzz::Instancia().Restaurar();

    TImportarArquivoTexto conversor;
    // One input in eight (by its length) runs as a long file does: the
    // series indexes dropped for the pass and the rows on the writing thread,
    // whatever the number of series lines.
    if (tamanho % 8 == 0)
        conversor.Opcoes.LinhasSeriesAdiamento = 0;
    TAcompanhamento relator;
    QStringList erros;
    const bool ok = conversor.ImportarArquivoTexto(texto, *Intermediario().Banco, TOrigensImportacao{}, erros, relator);
    EXIGIR(conversor.LinhasProcessadas() <= conversor.LinhasArquivo());
    EXIGIR(relator.Maximo() == conversor.LinhasArquivo());
    static const QRegularExpression aviso(QStringLiteral("^AVISO: linha (\\d+) ignorada: .+\\.$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QString sem99 =
        QStringLiteral("AVISO: o arquivo termina sem o registro 99 de fim de arquivo e pode estar incompleto.");
    QStringList memo = relator.Linhas();
    if (!ok) {
        EXIGIR(!memo.isEmpty() && memo.last().startsWith(QStringLiteral("ERRO: não foi possível ler o arquivo ") + texto
                                                          + QStringLiteral(": ")));
        memo.removeLast();
    } else if (!memo.isEmpty() && memo.last() == sem99) {
        memo.removeLast();
    }
    for (const QString &linha : memo) {
        const QRegularExpressionMatch m = aviso.match(linha);
        EXIGIR(m.hasMatch());
        const int n = m.captured(1).toInt();
        EXIGIR(n >= 1 && n <= conversor.LinhasArquivo());
    }
    EXIGIR(conversor.DatasChuvas2.size() == conversor.EstacoesChuvas2.size());
    EXIGIR(conversor.DatasCotasDuplas.size() == conversor.EstacoesCotasDuplas.size());
    EXIGIR(conversor.DatasGranulometria.size() == conversor.EstacoesGranulometria.size());
    EXIGIR(conversor.HorasGranulometria.size() == conversor.EstacoesGranulometria.size());
    EXIGIR(conversor.CurvaPendente.isEmpty());
    for (const QString &l : erros)
        EXIGIR(l.startsWith(QStringLiteral("09")) && l.mid(23, 1) == QStringLiteral("2"));

    TDBanco &b = *Intermediario().Banco;
    EXIGIR(!b.EmTransacao());
    EXIGIR(Contar(b, INDICES) == g_indices);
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
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Granulometria")) == conversor.DatasGranulometria.size());
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM PerfilTransversalVert WHERE RegistroID NOT IN "
                                    "(SELECT RegistroID FROM PerfilTransversal)"))
           == 0);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao WHERE RegistroID NOT IN "
                                    "(SELECT RegistroID FROM CurvaDescarga)"))
           == 0);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Estacao")) == 0);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM QualAgua"))
           == Contar(b, QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IN "
                                       "(SELECT RegistroID FROM QualAgua)")));
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Clima WHERE ParametroClima NOT IN "
                                    "(110, 100, 80, 13, 14, 120, 43, 70, 130, 140, 150)"))
           == 0);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(*) FROM Clima WHERE Total IS NOT NULL AND "
                                    "(Clima01 IS NULL OR Clima28 IS NULL)"))
           == 0);

    // The current database: new stations only, imported, at most one per inventory line.
    const QString conteudo = QString::fromLatin1(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    EXIGIR(Contar(*Banco(), QStringLiteral("SELECT COUNT(*) FROM Estacao")) <= ContarLinhas(conteudo, QStringLiteral("01")));
    EXIGIR(Contar(*Banco(), QStringLiteral("SELECT COUNT(*) FROM Estacao WHERE Importado <> 1 OR Removido <> 0")) == 0);
    return 0;
}
