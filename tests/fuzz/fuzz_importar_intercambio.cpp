// Fuzz target of the interchange import: an interchange file imported (raw
// marking and classification on) into the current database, connected once
// and put back to its first state between inputs (FuzzBanco.h).
// Links: tarvo_interchange_logic
// MaxLen: 65536
//
// Without the entropic schedule: its bookkeeping of rare features walks a
// list for every feature of every run, and an input of this target reaches
// thousands of them (a fifth of the time). In three 20 s runs each, two at
// once, it ran 1.3 times the inputs without it (579-619 against 439-468 a
// second) and reached 6074-6375 edges against 6255-6466 with it.
// Options: -entropic=0
//
// The input's first byte chooses its route:
//
// - a multiple of 16 (one input in 16): the rest is the raw interchange file,
//   written as it is and imported on a connection of its own, as the program
//   imports a file the user picks. Damaged files, files that are not
//   databases, missing tables and views, altered schemas and older versions
//   (their upgrade on a working copy) go this way.
// - anything else: the rest describes what an interchange file of the
//   current schema holds. That file is made once (a copy of the empty
//   database, TCopiaFuzz) and its import connection is kept open across
//   inputs (TImportarThread::ImportarArquivos with the caller's connection):
//   the description is written into the file by a connection of the harness,
//   the file imported, then put back. A sequence of commands, until the input
//   ends (a command cut short is dropped):
//     byte c, then a table's name: byte n, then n bytes (matched as SQLite
//       matches names: ASCII letters in either case; an unknown name, or a
//       view, makes the command do nothing);
//     c odd: every row of that table is deleted (the model's Versao row
//       among them, for a file without a version or of another one);
//     c even: a row is inserted: byte k, then k values for the table's first
//       k columns (k at most the number of columns; the others are NULL),
//       each a tag byte t, t % 7: 0 NULL, 1 an 8-bit, 2 a 32-bit, 3 a 64-bit
//       integer, 4 a double (little-endian), 5 a text (byte length, then its
//       bytes as they are: not UTF-8 as often as the fuzzer likes) and 6 a
//       blob (16-bit length, then its bytes). A row SQLite refuses (a
//       constraint) is left out.
//   What this costs: this route never changes the file's schema (missing
//   tables, views or columns, another page size): that is the raw route's.
//   What it gains: SQLite reads the schema of a file once per process rather
//   than once per input (a third of an input's time before), and the
//   connection is neither opened nor closed per input. The file (and its
//   write-ahead log) is served from memory to both connections
//   (ArquivosEmMemoriaFuzz.h): each commit of the harness still makes the
//   import's connection drop the pages it had read, but reading one again
//   is a copy, not a system call (the import's reads took a tenth of an
//   input's time, most of it in those calls).
//
// Contract: the run ends normally; its first line opens the file; every line
// is one of the import's own forms (opening, version, kind, count, closing,
// "ERRO: não foi possível ..." ending with ".", or the AVISO naming the
// column, record and table of a text that is not UTF-8); the counts add up to the
// records the routine says it stored; each of them loads from the current
// database (as the import loads records: without the fingerprint, which the
// import never takes) in the imported area, raw when its kind is a raw kind;
// and no transaction is left open, on the current database or on the kept
// file's connection.
//
// What an input allocates and keeps is let go within it (the kept file's
// pages, the values of a row cut short): libFuzzer runs an input that ends
// holding more allocations than it let go again, then a whole leak check.
//
// Seeds in corpus/importar_intercambio: raw_*.bin are interchange files
// written by the export and shrunk to the tables they use (the test
// Importacao.KindsMissingFromTheFileGetTheListingFailureAndTheOthersFollow
// writes them again, with their route byte, into the folder named by
// TARVO_SEMENTES_INTERCAMBIO); the others are descriptions of the rows of
// such files, written by sementes_intercambio.py from them.

#include "ArquivosEmMemoriaFuzz.h"
#include "FuzzBanco.h"

#include "core/Registro.h"
#include "data/DArmazenador.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/MemoriaIntercambio.h"
#include "core/Acompanhamento.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cstdint>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// The input's file and what SQLite may have left beside it, by their names
// made once: an input costs four system calls here, not four file objects.
void Remover(const QByteArray &caminho)
{
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"})
        ::unlink((caminho + sufixo).constData());
}

// The interchange file of the current schema kept across inputs: a copy of
// the empty database written by the harness's own connection (and put back
// by it), and the connection the import reads it through, never closed.
class TArquivoMantido {
public:
    // The file's name in the scratch folder.
    static constexpr QLatin1StringView NOME{"Intercambio.db"};

    // Written by this harness alone, which empties a table with a WHERE: the
    // restore writes again the first rows of the tables it wrote only.
    TArquivoMantido() : m_copia(QString(NOME), true)
    {
        Caminho = m_copia.Banco->FonteDados;
        m_handle = HandleSQLite(*m_copia.Banco);
        m_inicio = Preparar("BEGIN IMMEDIATE");
        m_fim = Preparar("COMMIT");
        sqlite3_stmt *tabelas = Preparar("SELECT name FROM main.sqlite_master WHERE type = 'table'");
        while (sqlite3_step(tabelas) == SQLITE_ROW) {
            const QByteArray nome(reinterpret_cast<const char *>(sqlite3_column_text(tabelas, 0)));
            const QByteArray citado = '"' + QByteArray(nome).replace('"', "\"\"") + '"';
            TTabela t;
            t.Apagar = Preparar("DELETE FROM main." + citado + " WHERE 1");
            // Not the truncation SQLite makes of a DELETE without WHERE: it
            // would not tell the restorer's update hook.
            sqlite3_stmt *colunas = Preparar("SELECT * FROM main." + citado);
            t.Colunas = sqlite3_column_count(colunas);
            sqlite3_finalize(colunas);
            QByteArray marcas;
            for (int i = 0; i < t.Colunas; ++i)
                marcas += i ? ", ?" : "?";
            t.Inserir = Preparar("INSERT INTO main." + citado + " VALUES (" + marcas + ")");
            m_tabelas.insert(Chave(nome), t);
        }
        sqlite3_finalize(tabelas);
        Leitor = new TDBanco;
    }

    // Writes the description (the input after its route byte) into the file.
    void Escrever(const uint8_t *dados, size_t tamanho)
    {
        TLeitura l{dados, dados + tamanho};
        Passo(m_inicio);
        while (l.Resta()) {
            uint8_t comando = 0, n = 0;
            if (!l.Byte(comando) || !l.Byte(n) || l.Resta() < n)
                break;
            // Folded into a buffer of the stack: no allocation per command.
            char nome[256];
            for (uint8_t i = 0; i < n; ++i)
                nome[i] = char(l.p[i] >= 'A' && l.p[i] <= 'Z' ? l.p[i] - 'A' + 'a' : l.p[i]);
            const auto t = m_tabelas.constFind(QByteArray::fromRawData(nome, n));
            l.p += n;
            if (comando % 2) {
                if (t != m_tabelas.cend())
                    Executar(t->Apagar);
                continue;
            }
            uint8_t k = 0;
            if (!l.Byte(k))
                break;
            const int colunas = t == m_tabelas.cend() ? 0 : t->Colunas;
            sqlite3_stmt *c = t == m_tabelas.cend() ? nullptr : t->Inserir;
            bool inteira = true;
            for (int i = 0; i < k && inteira; ++i)
                inteira = Valor(l, c, i < colunas ? i + 1 : 0);
            if (!inteira) {
                // The values of a row cut short are not kept bound until the
                // next input.
                if (c)
                    sqlite3_clear_bindings(c);
                break;
            }
            if (c)
                Executar(c);
        }
        Passo(m_fim);
    }

    // The file as it was made, through the connection that wrote it.
    void Restaurar() { m_copia.Restaurar(); }

    QString Caminho;
    // The import's connection to the file: opened by the first import, then
    // kept (never closed, as FuzzBanco.h's are not).
    TDBanco *Leitor = nullptr;
    // What the runs through Leitor learn of its file, kept with it.
    TMemoriaIntercambio Memoria;

private:
    struct TTabela {
        sqlite3_stmt *Apagar = nullptr;
        sqlite3_stmt *Inserir = nullptr;
        int Colunas = 0;
    };

    struct TLeitura {
        const uint8_t *p;
        const uint8_t *fim;
        size_t Resta() const { return size_t(fim - p); }
        bool Byte(uint8_t &b)
        {
            if (p == fim)
                return false;
            b = *p++;
            return true;
        }
        // n bytes, little-endian, into an unsigned value.
        bool Numero(int n, quint64 &v)
        {
            if (Resta() < size_t(n))
                return false;
            v = 0;
            for (int i = 0; i < n; ++i)
                v |= quint64(p[i]) << (8 * i);
            p += n;
            return true;
        }
    };

    // SQLite compares names with ASCII letters folded.
    static QByteArray Chave(QByteArray nome)
    {
        for (char &ch : nome)
            if (ch >= 'A' && ch <= 'Z')
                ch = char(ch - 'A' + 'a');
        return nome;
    }

    // One value read and bound to parameter i of c (none when i is 0 or c
    // null); false when the input ends inside it.
    static bool Valor(TLeitura &l, sqlite3_stmt *c, int i)
    {
        uint8_t tag = 0;
        if (!l.Byte(tag))
            return false;
        const bool ligar = c && i > 0;
        quint64 v = 0;
        switch (tag % 7) {
        case 0:
            if (ligar)
                sqlite3_bind_null(c, i);
            return true;
        case 1:
        case 2:
        case 3: {
            const int bytes = tag % 7 == 1 ? 1 : tag % 7 == 2 ? 4 : 8;
            if (!l.Numero(bytes, v))
                return false;
            // Sign-extended from its width.
            const int desloca = 64 - 8 * bytes;
            const qint64 inteiro = qint64(v << desloca) >> desloca;
            if (ligar)
                sqlite3_bind_int64(c, i, inteiro);
            return true;
        }
        case 4: {
            if (!l.Numero(8, v))
                return false;
            double d = 0;
            std::memcpy(&d, &v, sizeof d);
            if (ligar)
                sqlite3_bind_double(c, i, d);
            return true;
        }
        default: {
            const bool texto = tag % 7 == 5;
            if (!l.Numero(texto ? 1 : 2, v) || l.Resta() < v)
                return false;
            if (ligar) {
                if (texto)
                    sqlite3_bind_text(c, i, reinterpret_cast<const char *>(l.p), int(v), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_blob(c, i, l.p, int(v), SQLITE_TRANSIENT);
            }
            l.p += v;
            return true;
        }
        }
    }

    // A row's statement: refused rows are left out.
    void Executar(sqlite3_stmt *c)
    {
        sqlite3_step(c);
        sqlite3_reset(c);
        sqlite3_clear_bindings(c);
    }

    void Passo(sqlite3_stmt *c)
    {
        const int rc = sqlite3_step(c);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "description not written: %s\n", sqlite3_errmsg(m_handle));
        EXIGIR(rc == SQLITE_DONE);
        sqlite3_reset(c);
    }

    sqlite3_stmt *Preparar(const QByteArray &sql)
    {
        sqlite3_stmt *c = nullptr;
        EXIGIR(sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &c, nullptr) == SQLITE_OK);
        return c;
    }

    TCopiaFuzz m_copia;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_inicio = nullptr;
    sqlite3_stmt *m_fim = nullptr;
    QHash<QByteArray, TTabela> m_tabelas;
};

// The count line in the form the import writes it, "<n> registros de <kind>
// importados." (for one, "1 registro de <kind> importado.") with n in ASCII digits and the kind on one line: a line the
// count's pattern below matches as well, with n as its first group. Any other
// line is left to the pattern.
bool Contagem(const QString &linha, int &registros)
{
    // Many records in the plural, one in the singular.
    static const QLatin1StringView meios[] = {QLatin1StringView(" registros de "), QLatin1StringView(" registro de ")};
    static const QLatin1StringView fins[] = {QLatin1StringView(" importados."), QLatin1StringView(" importado.")};
    // The characters read in place, not by a call each.
    const QChar *texto = linha.constData();
    qsizetype digitos = 0;
    while (digitos < linha.size() && texto[digitos].unicode() >= u'0' && texto[digitos].unicode() <= u'9')
        ++digitos;
    if (digitos == 0)
        return false;
    for (int forma = 0; forma < 2; ++forma) {
        const QLatin1StringView meio = meios[forma], fim = fins[forma];
        if (linha.size() < digitos + meio.size() + fim.size() || !linha.endsWith(fim)
            || QStringView(linha).sliced(digitos, meio.size()) != meio)
            continue;
        const QStringView tipo =
            QStringView(linha).sliced(digitos + meio.size(), linha.size() - digitos - meio.size() - fim.size());
        if (tipo.contains(u'\n') || tipo.contains(u'\r'))
            return false;
        registros = QStringView(linha).first(digitos).toInt();
        return forma == 0 || registros == 1;
    }
    return false;
}

TArquivoMantido &Mantido()
{
    static TArquivoMantido *const unico = new TArquivoMantido;
    return *unico;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // SQLite's blocks and pages from the harness's own (FuzzBanco.h).
    TMemoriaSQLiteFuzz::Instalar();
    PaginasDoHarness();
    new QCoreApplication(*argc, *argv);
    // The current database served from memory as well (its one connection
    // holds its lock and keeps its undo in memory): the commits of the
    // import and of each restore write their pages there, not to the disk
    // by a call each. Its disk file stays the copy of the empty database,
    // where the import's look for the open database finds it.
    ServirDaMemoria(QFile::encodeName(TBancoFuzz::Arquivo()));
    TBancoFuzz::Instancia();
    // The kept file, written by the harness and read by the import's own
    // connection, served to both from memory (ArquivosEmMemoriaFuzz.h). Its
    // disk file stays the copy of the empty database, in the rollback
    // journal's format: what the import looks at there outside SQLite finds
    // what it found in the file of write-ahead log the connections made of
    // it before (the same file, an SQLite file, opened read-only and never
    // taken for unchanging, as a file of write-ahead log with its log is).
    ServirDaMemoria(QFile::encodeName(PastaRascunho() + QLatin1Char('/') + TArquivoMantido::NOME));
    Mantido();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static const QString bruto = PastaRascunho() + QStringLiteral("/Inter.db");
    static const QByteArray nativo = QFile::encodeName(bruto);
    const bool descrito = tamanho > 0 && dados[0] % 16 != 0;
    TArquivoMantido &mantido = Mantido();
    const QString &arquivo = descrito ? mantido.Caminho : bruto;
    if (descrito) {
        mantido.Escrever(dados + 1, tamanho - 1);
    } else {
        Remover(nativo);
        GravarArquivo(nativo.constData(), tamanho ? dados + 1 : dados, tamanho ? tamanho - 1 : 0);
    }

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    importar.Bruto = true;
    importar.Repetido = true;
    int avisos = 0;
    importar.AvisoVersao = [&avisos] { ++avisos; };
    TAcompanhamento relator;
    // What the runs learn of the files' schemas and the kinds' listings is
    // kept by the harness from input to input, as a caller that imports
    // file after file may keep it: one for the kept connection, one for the
    // connections the runs open themselves.
    static TMemoriaIntercambio memoriaBruto;
    if (descrito)
        importar.ImportarArquivos(relator, *mantido.Leitor, &mantido.Memoria);
    else
        importar.ImportarArquivos(relator, &memoriaBruto);

    // One copy of the lines: a call per line would copy them all each time.
    const QStringList linhas = relator.Linhas();
    EXIGIR(!linhas.isEmpty());
    EXIGIR(linhas.constFirst() == QStringLiteral("Iniciando a importação do arquivo ") + arquivo + QStringLiteral("..."));
    EXIGIR(avisos <= 1);
    static const QRegularExpression contagem(QStringLiteral("^(\\d+) registros? de (.*) importados?\\.$"));
    static const QRegularExpression erro(QStringLiteral("^ERRO: não foi possível .*\\.$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // The record is named by its RegistroID as the file holds it: a whole
    // number, or an infinity where the file stores one.
    static const QRegularExpression naoUtf8(
        QStringLiteral("^AVISO: o campo \\w+ do registro -?(?:\\d+|inf) da tabela \\w+ do arquivo de intercâmbio tem "
                       "bytes que não são UTF-8 válido; foram lidos como \"\uFFFD\"\\.$"));
    static const QString finalMantido = mantido.Caminho + QStringLiteral(" importado.");
    static const QString finalBruto = bruto + QStringLiteral(" importado.");
    // A source that cannot be read undoes the file, with one line that says so.
    // (its beginning, up to the reason: the line ends ": <reason>.")
    static const QString desfeitaMantido =
        (QStringLiteral("ERRO: ") + LinhaImportacaoDesfeita(mantido.Caminho, QString())).chopped(1);
    static const QString desfeitaBruto = (QStringLiteral("ERRO: ") + LinhaImportacaoDesfeita(bruto, QString())).chopped(1);
    const QString &inicioDesfeita = descrito ? desfeitaMantido : desfeitaBruto;
    // A file its check before the import refuses (damaged, or not read
    // whole): one line, and nothing of it stored.
    static const QString recusadaMantido =
        QStringLiteral("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: ").arg(mantido.Caminho);
    static const QString recusadaBruto =
        QStringLiteral("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: ").arg(bruto);
    const QString &inicioRecusada = descrito ? recusadaMantido : recusadaBruto;
    int somados = 0;
    int desfeitas = 0;
    for (const QString &linha : linhas) {
        int registros = 0;
        if (Contagem(linha, registros)) {
            somados += registros;
            continue;
        }
        // Only a line with the count's ending can be a count: the others are
        // spared a match (and its allocations).
        if (linha.endsWith(QStringLiteral(" importados.")) || linha.endsWith(QStringLiteral(" importado."))) {
            const QRegularExpressionMatch m = contagem.match(linha);
            if (m.hasMatch()) {
                somados += m.captured(1).toInt();
                continue;
            }
        }
        // The patterns are tried only on the lines that begin as they do.
        const bool forma = linha == linhas.constFirst()
            || linha.startsWith(QStringLiteral("Importando dados da versão "))
            || linha.startsWith(QStringLiteral("Importanto registros de "))
            || linha == (descrito ? finalMantido : finalBruto)
            || (linha.startsWith(QStringLiteral("ERRO: não foi possível ")) && erro.match(linha).hasMatch())
            || (linha.startsWith(QStringLiteral("AVISO: o campo ")) && naoUtf8.match(linha).hasMatch())
            || (linha.startsWith(inicioDesfeita) && linha.endsWith(QLatin1Char('.')) && ++desfeitas)
            || (linha.startsWith(inicioRecusada) && linha.endsWith(QLatin1Char('.')) && ++desfeitas);
        if (!forma)
            std::fprintf(stderr, "memo line of no known form: %s\n", qPrintable(linha));
        EXIGIR(forma);
    }
    int novos = 0;
    for (auto it = importar.Novos.PorTipo.cbegin(); it != importar.Novos.PorTipo.cend(); ++it) {
        std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(it.key());
        EXIGIR(arm);
        for (const double id : it.value()) {
            // Loaded as the import loads a record: no fingerprint, which
            // reads the rows once more and tells nothing checked here.
            std::unique_ptr<TBRegistro> r = arm->CarregarSemVersao(id);
            EXIGIR(r->Importado == AREA_IMPORTADO && r->Temporario == 0 && r->Removido == REMOVIDO_NAO);
            if (TImportarThread::TipoBruto(it.key())) {
                const auto *medicao = dynamic_cast<const TBMedicao *>(r.get());
                EXIGIR(medicao && medicao->NivelConsistencia == NIVEL_BRUTO);
            }
            ++novos;
        }
    }
    EXIGIR(desfeitas <= 1);
    EXIGIR(desfeitas ? novos == 0 : novos == somados);
    EXIGIR(!Banco()->EmTransacao());
    EXIGIR(!mantido.Leitor->EmTransacao());
    // Put back as the input ends, not as the next begins: what the input
    // wrote (and the memory that kept track of it) goes within the input.
    // An input that ends holding more allocations than it let go is run
    // again by libFuzzer, then followed by a whole leak check.
    TBancoFuzz::Instancia().Restaurar();
    if (descrito) {
        mantido.Restaurar();
        // The pages the import read of the kept file: the next input would
        // drop them anyway (the file is written by another connection), and
        // they would be let go then, within that input. A file whose version
        // could not be read leaves the connection closed (the next import
        // opens it again): nothing to let go then.
        if (sqlite3 *leitor = HandleSQLite(*mantido.Leitor))
            sqlite3_db_release_memory(leitor);
    }
    return 0;
}
