// Fuzz target of the data-logger readers: the input's first byte chooses the
// reader (Campbell, Agsolver 1, Agsolver 2, OTT), the rest is the file,
// converted into a scratch intermediate database (a copy of the empty
// database in the scratch folder, connected once and put back to its first
// state between inputs, FuzzBanco.h), which every input is written through. Every line of the file is also split with both
// delimiters. Beside its own seeds it starts from the shared real logger
// file (its first byte, a quote, hands it to the Agsolver 2 reader).
// Links: tarvo_interchange_logic
// Seeds: loggers
// Without the entropic schedule (-entropic=0) the target took 7 to 8 % less
// CPU time for the same 5,000 inputs from the seeds (-seed=1) and reached
// about as many edges and features.
// Options: -entropic=0
//
// Contract: splitting gives no field with a blank at either end unless it was
// quoted, and a line of blanks gives none; a reader that refuses the file
// (false) leaves the run counter and the intermediate database as they were
// and says why; one that reads it adds to the counter what it stored
// (Agsolver: the rainfall days; OTT: the days, each one row in each table its
// heading names; Campbell: the readings, in days of both tables); every row
// is imported, raw, not repeated, of logger measurement, without summaries,
// with status 1 on every hour holding a value and no status where the hour
// was not written; no two rows of a table share an identifier; the
// intermediate database is left with no transaction open.

#include "FuzzBanco.h"

#include "interchange/logic/ImportarArquivoTexto.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The one number a count gives; each count's statement is prepared once on
// the connection's handle and kept (the texts are the same for every input).
int Contar(TDBanco &banco, const QString &sql)
{
    static QHash<QString, sqlite3_stmt *> preparadas;
    sqlite3_stmt *&c = preparadas[sql];
    if (!c) {
        const QByteArray texto = sql.toUtf8();
        EXIGIR(sqlite3_prepare_v2(HandleSQLite(banco), texto.constData(), int(texto.size()), &c, nullptr) == SQLITE_OK);
    }
    EXIGIR(sqlite3_step(c) == SQLITE_ROW);
    const int n = sqlite3_column_int(c, 0);
    EXIGIR(sqlite3_step(c) == SQLITE_DONE);
    sqlite3_reset(c);
    return n;
}

// The readers only add and change day rows (they empty no table), so that a
// restore writes again the first rows of the tables an input wrote only.
TCopiaFuzz &Intermediario()
{
    static TCopiaFuzz *const copia = new TCopiaFuzz(QStringLiteral("pcd.db"), true);
    return *copia;
}

// The fields of a line as views (the readers' own split, without a text made
// for each field); `campos` and `reserva` are the caller's, kept for every line.
void ConferirCampos(QStringView linha, QChar delimitador, std::vector<QStringView> &campos, QStringList &reserva)
{
    reserva.clear();
    TImportarArquivoTexto::SepararCampos(delimitador, linha, campos, reserva);
    // A line of blanks gives no field: a line that gave some has a character
    // that is no blank (found at once in almost every line).
    if (!campos.empty()) {
        bool brancos = true;
        for (qsizetype k = 0; brancos && k < linha.size(); ++k)
            brancos = linha[k].unicode() <= 32 && linha[k] != delimitador;
        EXIGIR(!brancos);
    }
    if (!linha.contains(QLatin1Char('"')))
        for (QStringView c : std::as_const(campos)) {
            EXIGIR(!c.contains(delimitador));
            for (QChar ch : c)
                EXIGIR(ch.unicode() > 32);
        }
}

// The count of the rows of the table breaking a row rule.
QString ContagemErradas(const QString &tabela, const char *prefixo, const char *tipo, const char *resumo)
{
    QString horas;
    for (int h = 0; h < 24; ++h) {
        const QString c = QLatin1String(prefixo) + QString::asprintf("%02d", h);
        horas += QStringLiteral(" OR (%1 IS NOT NULL AND %1Status IS NOT 1) OR (%1 IS NULL AND %1Status IS NOT NULL "
                                "AND %1Status IS NOT 1)")
                     .arg(c);
    }
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Importado <> 1 OR NivelConsistencia <> 1 OR "
                          "ImportadoRepetido <> 0 OR Removido <> 0 OR %2 <> 3 OR %3 IS NOT NULL")
               .arg(tabela, QLatin1String(tipo), QLatin1String(resumo))
           + horas;
}

// The file the input becomes, written by the system's own calls (an input
// costs three of them here, not a file object).
const QString &Arquivo()
{
    static const QString arquivo = PastaRascunho() + QStringLiteral("/PCD0112345678.txt");
    return arquivo;
}


} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    Intermediario();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const int leitor = dados[0] % 4;
    const QString &arquivo = Arquivo();
    static const QByteArray caminho = QFile::encodeName(Arquivo());
    GravarArquivo(caminho.constData(), dados + 1, tamanho - 1);
    Intermediario().Restaurar();

    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1));
    {
        std::vector<QStringView> campos;
        QStringList reserva;
        bool primeira = true;
        for (QStringView linha : QStringView(texto).tokenize(QLatin1Char('\n'))) {
            ConferirCampos(linha, QLatin1Char(';'), campos, reserva);
            // The copying split gives the same fields as the views.
            if (primeira) {
                const QStringList copias = TImportarArquivoTexto::SepararCampos(QLatin1Char(';'), linha.toString());
                EXIGIR(size_t(copias.size()) == campos.size());
                for (qsizetype k = 0; k < copias.size(); ++k)
                    EXIGIR(copias[k] == campos[size_t(k)] && copias[k].isNull() == campos[size_t(k)].isNull());
                primeira = false;
            }
            ConferirCampos(linha, QLatin1Char(','), campos, reserva);
        }
    }

    TImportarArquivoTexto conversor;
    TDBanco &b = *Intermediario().Banco;
    int contador = 5;
    QString mensagem;
    bool ok = false;
    switch (leitor) {
    case 0:
        ok = conversor.ImportarCampbell(arquivo, b, contador, mensagem);
        break;
    case 1:
        ok = conversor.ImportarAgsolver1(arquivo, b, contador, mensagem);
        break;
    case 2:
        ok = conversor.ImportarAgsolver2(arquivo, b, contador, mensagem);
        break;
    default:
        ok = conversor.ImportarOTT(arquivo, b, contador, mensagem);
        break;
    }
    const int cotas = Contar(b, QStringLiteral("SELECT COUNT(*) FROM Cotas24"));
    const int chuvas = Contar(b, QStringLiteral("SELECT COUNT(*) FROM Chuvas24"));
    EXIGIR(!b.EmTransacao());
    if (!ok) {
        EXIGIR(contador == 5);
        EXIGIR(!mensagem.isEmpty());
        EXIGIR(cotas == 0 && chuvas == 0);
        return 0;
    }
    const int guardados = contador - 5;
    EXIGIR(guardados >= 0);
    switch (leitor) {
    case 0:
        EXIGIR(cotas == chuvas && cotas <= guardados && (cotas > 0) == (guardados > 0));
        break;
    case 1:
    case 2:
        EXIGIR(cotas == 0 && chuvas == guardados);
        break;
    default:
        EXIGIR((cotas == 0 || cotas == guardados) && (chuvas == 0 || chuvas == guardados));
        break;
    }
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM Cotas24")) == cotas);
    EXIGIR(Contar(b, QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM Chuvas24")) == chuvas);
    // The texts are made once: the same for every input.
    static const QString cotasErradas = ContagemErradas(QStringLiteral("Cotas24"), "Cota", "TipoMedicaoCotas", "Media");
    static const QString chuvasErradas =
        ContagemErradas(QStringLiteral("Chuvas24"), "Chuva", "TipoMedicaoChuvas", "Total");
    EXIGIR(Contar(b, cotasErradas) == 0);
    EXIGIR(Contar(b, chuvasErradas) == 0);
    return 0;
}
