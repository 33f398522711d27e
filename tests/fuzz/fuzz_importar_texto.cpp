// Fuzz target of the agency text converter: the input is the text file,
// converted into a scratch intermediate database (a copy of the empty database
// in the scratch folder, connected once, its pages then kept in memory, and
// put back to its first state between inputs, FuzzBanco.h; the inputs that
// run as a long file does have a copy of their own).
// Links: tarvo_interchange_logic
//
// Without the entropic schedule: its bookkeeping of rare features walks a
// list as long as the features not yet seen often, for every feature of every
// run, and an input of this target reaches thousands of them. Without it the
// target ran 1.7 to 2 times the inputs in the same time, and reached more
// coverage (edges and features) than with it in every run of equal length.
// Options: -entropic=0
//
// The station records (01, 13) write into the current database, connected
// once, kept in memory and put back to its first state between inputs as
// well. Both databases in memory: a commit's pages (the code's, and each
// restore's) are written with no system call each, and no converter's
// statement knows the difference. Three inputs
// in four (by their length) run them as the agency import does: held back
// through the conversion and written, after a conversion that succeeds, in
// one transaction of the current database, each line under a savepoint of
// it; the fourth writes each line at once, in a transaction of its own (a
// commit of the file per line).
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

#include "core/Constantes.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "core/Acompanhamento.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The lines of the file that may start with the prefix, as a reader of the
// file sees them: a UTF-16 file (its mark tells the byte order) as the same
// text in UTF-8, the UTF-8 marks at the start of the text (one, or two in a
// row) left out, and one more at the start of any line left out too (decoding
// a line of UTF-8 drops it; a line read as Windows-1252 keeps it, so this is
// the most lines that can start with the prefix).
int ContarLinhas(QByteArrayView bytes, QByteArrayView prefixo)
{
    const QByteArrayView marca("\xEF\xBB\xBF", 3);
    QByteArray utf8;
    const bool le = bytes.startsWith("\xFF\xFE");
    if (le || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        utf8 = QString(utf16(bytes.sliced(2))).toUtf8();
        bytes = utf8;
    }
    for (int k = 0; k < 2 && bytes.startsWith(marca); ++k)
        bytes = bytes.sliced(marca.size());
    int n = 0;
    while (!bytes.isEmpty()) {
        const qsizetype fim = bytes.indexOf('\n');
        QByteArrayView linha = fim < 0 ? bytes : bytes.first(fim);
        bytes = fim < 0 ? QByteArrayView() : bytes.sliced(fim + 1);
        if (linha.startsWith(marca))
            linha = linha.sliced(marca.size());
        if (linha.startsWith(prefixo))
            ++n;
    }
    return n;
}

// The intermediate database's counts the contract compares, read by one
// statement with its values bound, prepared once on the connection itself
// (SQLite prepares it again after a change of the schema): the counts are
// read as integers straight from its one row, with no copy of the row and
// no text of the values. No part of it builds a temporary table (a list of
// values after IN, a subquery's list of keys): each would open a pager of
// its own on every input. A day the month lacks is one past the month's
// last day (the first of the month, one month on, one day back).
const char *const CONTAGENS =
    "SELECT (SELECT COUNT(*) FROM Chuvas2) AS chuvas2,"
    " (SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = ?1) AS cotasDuplas,"
    " (SELECT COUNT(*) FROM Cotas WHERE Cota31 IS NOT NULL AND CAST(strftime(?2, Data, ?3, ?4, ?5) AS INTEGER) < 31)"
    " AS cota31,"
    " (SELECT COUNT(*) FROM Chuvas WHERE Chuva30 IS NOT NULL AND CAST(strftime(?2, Data, ?3, ?4, ?5) AS INTEGER) < 30)"
    " AS chuva30,"
    " (SELECT COUNT(*) FROM Granulometria) AS granulometria,"
    " (SELECT COUNT(*) FROM PerfilTransversalVert v WHERE NOT EXISTS"
    " (SELECT p.RegistroID FROM PerfilTransversal p WHERE p.RegistroID = v.RegistroID)) AS verticaisOrfas,"
    " (SELECT COUNT(*) FROM CurvaDescargaTabelaVazao t WHERE NOT EXISTS"
    " (SELECT c.RegistroID FROM CurvaDescarga c WHERE c.RegistroID = t.RegistroID)) AS tabelasOrfas,"
    " (SELECT COUNT(*) FROM Estacao) AS estacoes,"
    " (SELECT COUNT(*) FROM QualAgua) AS qualAgua,"
    " (SELECT COUNT(*) FROM QualAguaStatus s WHERE EXISTS"
    " (SELECT q.RegistroID FROM QualAgua q WHERE q.RegistroID = s.RegistroID)) AS qualAguaStatus,"
    " (SELECT COUNT(*) FROM Clima WHERE NOT (ParametroClima = ?6 OR ParametroClima = ?7 OR ParametroClima = ?8"
    " OR ParametroClima = ?9 OR ParametroClima = ?10 OR ParametroClima = ?11 OR ParametroClima = ?12"
    " OR ParametroClima = ?13 OR ParametroClima = ?14 OR ParametroClima = ?15 OR ParametroClima = ?16))"
    " AS climaSemTipo,"
    " (SELECT COUNT(*) FROM Clima WHERE Total IS NOT NULL AND (Clima01 IS NULL OR Clima28 IS NULL)) AS climaIncompleto";
// The values of its marks ?2 to ?5 and ?6 to ?16 (?1 is 0).
const char *const TEXTOS_CONTAGENS[] = {"%d", "start of month", "+1 month", "-1 day"};
const int PARAMETROS_CLIMA[] = {110, 100, 80, 13, 14, 120, 43, 70, 130, 140, 150};

// The current database's stations, and those of them not imported or removed.
const char *const ESTACOES_ATUAIS =
    "SELECT COUNT(*) AS estacoes, COUNT(CASE WHEN Importado IS NOT ?1 OR Removido IS NOT ?2 THEN 1 END) AS erradas"
    " FROM Estacao";

// A statement of the harness's own, prepared once on a connection and kept:
// its one row read by column name, then the statement reset (it holds no
// read of the file between inputs). The row it gave once may be kept
// (Guardar) and given again instead of a run (LerGuardada), for a database
// known to hold the same rows as then.
class TContagens {
public:
    TContagens(TDBanco &banco, const char *sql)
    {
        EXIGIR(sqlite3_prepare_v3(HandleSQLite(banco), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
               == SQLITE_OK);
    }
    sqlite3_stmt *Stmt() const { return m_stmt; }
    // Steps to the row (the values bound beforehand stay bound).
    void Ler()
    {
        EXIGIR(sqlite3_step(m_stmt) == SQLITE_ROW);
        m_deGuardada = false;
        if (m_colunas.isEmpty())
            for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
                m_colunas.insert(QByteArray(sqlite3_column_name(m_stmt, i)), i);
    }
    // Keeps the values of the row just read.
    void Guardar()
    {
        EXIGIR(!m_deGuardada);
        m_guardada.clear();
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
            m_guardada.push_back(sqlite3_column_int64(m_stmt, i));
    }
    // The row kept, with no run of the statement.
    void LerGuardada()
    {
        EXIGIR(!m_colunas.isEmpty() && qsizetype(m_guardada.size()) == m_colunas.size());
        m_deGuardada = true;
    }
    long long operator()(const char *coluna) const
    {
        const auto i = m_colunas.constFind(QByteArray::fromRawData(coluna, qsizetype(std::strlen(coluna))));
        EXIGIR(i != m_colunas.cend());
        return m_deGuardada ? m_guardada[size_t(i.value())] : sqlite3_column_int64(m_stmt, i.value());
    }
    void Fechar()
    {
        if (m_deGuardada) {
            m_deGuardada = false;
            return;
        }
        EXIGIR(sqlite3_step(m_stmt) == SQLITE_DONE);
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    QHash<QByteArray, int> m_colunas;
    std::vector<long long> m_guardada;
    bool m_deGuardada = false;
};

// The line number of a memo line "AVISO: linha N ignorada: <reason>." (a
// reason of one character or more, the full stop last or before a last line
// break), or -1 when the line is not one; 0 for a number out of range.
int LinhaDoAviso(const QString &memo)
{
    static const QString inicio = QStringLiteral("AVISO: linha ");
    static const QString meio = QStringLiteral(" ignorada: ");
    QStringView resto(memo);
    if (!resto.startsWith(inicio))
        return -1;
    resto = resto.sliced(inicio.size());
    qsizetype digitos = 0;
    while (digitos < resto.size() && resto[digitos] >= QLatin1Char('0') && resto[digitos] <= QLatin1Char('9'))
        ++digitos;
    if (digitos == 0 || !resto.sliced(digitos).startsWith(meio))
        return -1;
    const int n = resto.first(digitos).toInt();
    QStringView motivo = resto.sliced(digitos + meio.size());
    if (motivo.endsWith(QLatin1Char('\n')) && motivo.size() >= 3 && motivo.chopped(1).endsWith(QLatin1Char('.')))
        return n;
    return motivo.size() >= 2 && motivo.endsWith(QLatin1Char('.')) ? n : -1;
}

// An intermediate database as the agency import has it: a scratch file its
// converter's connection alone writes (here an image of it in memory, read
// and written by that one connection), with that connection's settings (undo
// journal in memory, one lock for the whole run, temporary data in memory),
// put back to its first state between inputs (FuzzBanco.h). Its indexes are
// counted by a scan of its whole schema table only when its schema changed
// since the last count (SQLite's schema cookie grows with every change of
// the schema, a drop or a make of an index among them), so that an input
// that left the schema as it was costs one read of the cookie.
class TIntermediario {
public:
    explicit TIntermediario(const QString &nome)
        : Copia(nome, false, true), Contagens((Copia.Banco->Driver()->ArquivoDeTrabalho(TImportarArquivoTexto().Opcoes),
                                  ContagensDe(*Copia.Banco)))
    {
        EXIGIR(sqlite3_prepare_v3(HandleSQLite(*Copia.Banco), "PRAGMA main.schema_version", -1,
                                  SQLITE_PREPARE_PERSISTENT, &m_versao, nullptr)
               == SQLITE_OK);
        m_indices = ContarIndices();
        m_versaoEsquema = m_versaoInicial = VersaoEsquema();
        EXIGIR(m_indices > 0);
        // The counts of the first state, given again for an input that
        // changed no row.
        Contagens.Ler();
        Contagens.Guardar();
        Contagens.Fechar();
    }

    TDBanco &Banco() { return *Copia.Banco; }

    // Puts the database back to its first state and notes the rows its
    // connection has changed so far (the writing thread's among them: it
    // writes through the same connection).
    void Restaurar()
    {
        Copia.Restaurar();
        m_alteracoes = sqlite3_total_changes64(HandleSQLite(*Copia.Banco));
    }

    // The counts after an input: those of the first state when the
    // connection changed no row since Restaurar and the schema is the one
    // they were read with (no row is added, changed or removed, a rollback's
    // included, without the connection counting it), else read anew.
    void LerContagens()
    {
        if (sqlite3_total_changes64(HandleSQLite(*Copia.Banco)) == m_alteracoes
            && VersaoEsquema() == m_versaoInicial)
            Contagens.LerGuardada();
        else
            Contagens.Ler();
    }

    // Whether the database has the indexes it began with.
    bool IndicesIniciais()
    {
        const int versao = VersaoEsquema();
        if (versao == m_versaoEsquema)
            return true;
        if (ContarIndices() != m_indices)
            return false;
        m_versaoEsquema = versao;
        return true;
    }

    TCopiaFuzz Copia;
    // The counts the contract compares after each input.
    TContagens Contagens;

private:
    static TContagens ContagensDe(TDBanco &banco)
    {
        TContagens c(banco, CONTAGENS);
        sqlite3_bind_int(c.Stmt(), 1, 0);
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_text(c.Stmt(), 2 + i, TEXTOS_CONTAGENS[i], -1, SQLITE_STATIC);
        for (int i = 0; i < int(std::size(PARAMETROS_CLIMA)); ++i)
            sqlite3_bind_int(c.Stmt(), 6 + i, PARAMETROS_CLIMA[i]);
        return c;
    }

    int VersaoEsquema()
    {
        EXIGIR(sqlite3_step(m_versao) == SQLITE_ROW);
        const int v = sqlite3_column_int(m_versao, 0);
        EXIGIR(sqlite3_step(m_versao) == SQLITE_DONE);
        sqlite3_reset(m_versao);
        return v;
    }

    int ContarIndices()
    {
        TDConsulta c(*Copia.Banco);
        c.Abrir(QStringLiteral("SELECT COUNT(*) AS indices FROM sqlite_master WHERE type = ?"),
                {QStringLiteral("index")});
        return c.LerInteiro(QStringLiteral("indices"));
    }

    sqlite3_stmt *m_versao = nullptr;
    int m_indices = 0;
    int m_versaoEsquema = -1;
    // The schema the first state's counts were read with.
    int m_versaoInicial = -1;
    sqlite3_int64 m_alteracoes = -1;
};

// The inputs that run as a long file does (their series indexes dropped for
// the pass and made again before its end) convert into a file of their own:
// each drop and make of an index changes the file's schema, and SQLite then
// prepares again, at its next run, every statement its connection keeps (the
// converter's inserts of wide rows among them). In the other inputs' file the
// schema never changes, so their statements are prepared once for the run.
TIntermediario &Intermediario(bool longo)
{
    static TIntermediario *const curto = new TIntermediario(QStringLiteral("pelvorin.db"));
    static TIntermediario *const comIndicesAdiados = new TIntermediario(QStringLiteral("pelvorin-longo.db"));
    return longo ? *comIndicesAdiados : *curto;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // SQLite's blocks from the harness's own (FuzzBanco.h).
    TMemoriaSQLiteFuzz::Instalar();
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia(true);
    // Every database of the target is a file of the harness alone.
    for (sqlite3 *h : {HandleSQLite(*Banco()), HandleSQLite(Intermediario(false).Banco()),
                       HandleSQLite(Intermediario(true).Banco())})
        LeituraPorMapa(h);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static const QString texto = PastaRascunho() + QStringLiteral("/agencia.txt");
    static TArquivoEntrada arquivo(QFile::encodeName(texto).constData());
    arquivo.Gravar(dados, tamanho);
    // One input in 32 (by its length) runs as a long file does: the series
    // indexes dropped for the pass and the rows on the writing thread,
    // whatever the number of series lines. Users reach that path only with
    // thousands of series lines (Opcoes.LinhasSeriesAdiamento), and each
    // drop and make of an index changes the schema, so that every statement
    // its connection keeps is prepared again: at one in eight it took about
    // half the work of the target (its intermediate file is another one,
    // Intermediario). The other inputs convert as a short file does.
    const bool longo = tamanho % 32 == 0;
    TIntermediario &intermediario = Intermediario(longo);
    intermediario.Restaurar();
    TBancoFuzz::Instancia().Restaurar();

    TImportarArquivoTexto conversor;
    if (longo)
        conversor.Opcoes.LinhasSeriesAdiamento = 0;
    const bool reter = tamanho % 4 != 1;
    conversor.ReterEstacoes = reter;
    TAcompanhamento relator;
    QStringList erros;
    const bool ok = conversor.ImportarArquivoTexto(texto, intermediario.Banco(), TOrigensImportacao{}, erros, relator);
    EXIGIR(conversor.LinhasProcessadas() <= conversor.LinhasArquivo());
    EXIGIR(relator.Maximo() == conversor.LinhasArquivo());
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
        const int n = LinhaDoAviso(linha);
        EXIGIR(n >= 1 && n <= conversor.LinhasArquivo());
    }
    EXIGIR(conversor.DatasChuvas2.size() == conversor.EstacoesChuvas2.size());
    EXIGIR(conversor.DatasCotasDuplas.size() == conversor.EstacoesCotasDuplas.size());
    EXIGIR(conversor.DatasGranulometria.size() == conversor.EstacoesGranulometria.size());
    EXIGIR(conversor.HorasGranulometria.size() == conversor.EstacoesGranulometria.size());
    EXIGIR(conversor.CurvaPendente.isEmpty());
    for (const QString &l : erros)
        EXIGIR(l.startsWith(QStringLiteral("09")) && l.mid(23, 1) == QStringLiteral("2"));

    // The station lines held back: written as the agency import writes them,
    // each one that fails told by its own memo line. A file with no line
    // that may be one of them holds nothing back: its empty transaction is
    // left out.
    const QByteArrayView bytes(dados, qsizetype(tamanho));
    const int inventarios = ContarLinhas(bytes, "01");
    if (reter && ok && inventarios + ContarLinhas(bytes, "13") > 0) {
        TDBanco &atualBanco = *Banco();
        TAcompanhamento relatorEstacoes;
        atualBanco.IniciarTransacao();
        conversor.GravarEstacoesRetidas(relatorEstacoes);
        atualBanco.ConfirmarTransacao();
        for (const QString &linha : relatorEstacoes.Linhas()) {
            const int n = LinhaDoAviso(linha);
            EXIGIR(n >= 1 && n <= conversor.LinhasArquivo());
        }
    }

    EXIGIR(!intermediario.Banco().EmTransacao());
    intermediario.LerContagens();
    TContagens &contagem = intermediario.Contagens;
    EXIGIR(contagem("chuvas2") == conversor.DatasChuvas2.size());
    EXIGIR(contagem("cotasDuplas") == conversor.DatasCotasDuplas.size());
    // No day the month does not have keeps a value.
    EXIGIR(contagem("cota31") == 0);
    EXIGIR(contagem("chuva30") == 0);
    EXIGIR(contagem("granulometria") == conversor.DatasGranulometria.size());
    EXIGIR(contagem("verticaisOrfas") == 0);
    EXIGIR(contagem("tabelasOrfas") == 0);
    EXIGIR(contagem("estacoes") == 0);
    EXIGIR(contagem("qualAgua") == contagem("qualAguaStatus"));
    EXIGIR(contagem("climaSemTipo") == 0);
    EXIGIR(contagem("climaIncompleto") == 0);
    contagem.Fechar();
    EXIGIR(intermediario.IndicesIniciais());

    // The current database: new stations only, imported, at most one per inventory line.
    static TContagens atual = [] {
        TContagens c(*Banco(), ESTACOES_ATUAIS);
        sqlite3_bind_int(c.Stmt(), 1, AREA_IMPORTADO);
        sqlite3_bind_int(c.Stmt(), 2, REMOVIDO_NAO);
        return c;
    }();
    atual.Ler();
    EXIGIR(atual("estacoes") <= inventarios);
    EXIGIR(atual("erradas") == 0);
    atual.Fechar();

    // Both databases put back before the input ends (the next input finds
    // nothing to do at its start): what the input took it gives back, so
    // libFuzzer does not run it again for a leak check.
    intermediario.Restaurar();
    TBancoFuzz::Instancia().Restaurar();
    return 0;
}
