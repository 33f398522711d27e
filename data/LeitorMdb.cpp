#include "data/LeitorMdb.h"

#include "core/MensagensSQLite.h"
#include "core/Datas.h"
#include "core/TextoUtf8.h"
#include "data/BancosAbertos.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <mdbtools.h>

namespace {

// Our texts, and libmdb's, are UTF-8 (libmdb converts the file's code page itself): S.

// Pages of the formats: Jet 3 has pages of 2 KiB, the later ones of 4 KiB.
constexpr qint64 PAGINA_JET3 = 2048;
constexpr qint64 PAGINA_JET4 = 4096;
// Byte 0x14 of the first page: the engine's version.
constexpr int POSICAO_VERSAO = 0x14;

// What libmdb needs to convert a text or memo of so many stored bytes to
// UTF-8 (a single-byte code page grows to at most 3 bytes a character).
size_t TamanhoConversao(qint64 bytes)
{
    return size_t(std::max<qint64>(bytes, 0)) * 3 + 64;
}

quint32 Int32(const unsigned char *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

size_t Int16(const unsigned char *p)
{
    return size_t(p[0]) | (size_t(p[1]) << 8);
}

// Whether a catalogue row's property block (its LvProp value) can be walked
// to its end as libmdb walks it when it reads the catalogue: every chunk,
// every name of a name list and every property long enough to move the walk
// on, and inside the block. libmdb trusts those lengths: a zero one sends it
// round the same bytes for ever, and one past the block has it read beyond.
bool BlocoPropriedadesLegivel(const unsigned char *b, size_t n)
{
    if (n < 4)
        return false;
    // libmdb leaves a block of another format alone.
    if (std::memcmp(b, "KKD\0", 4) != 0 && std::memcmp(b, "MR2\0", 4) != 0)
        return true;
    for (size_t pos = 4; pos < n;) {
        if (n - pos < 6)
            return false;
        const size_t tamanho = Int32(b + pos);
        if (tamanho < 6 || tamanho > n - pos)
            return false;
        const unsigned char *c = b + pos + 6;
        const size_t m = tamanho - 6;
        switch (Int16(b + pos + 4)) {
        case 0x80:  // the names: a length, then the name
            for (size_t i = 0; i < m;) {
                if (m - i < 2 || Int16(c + i) > m - i - 2)
                    return false;
                i += 2 + Int16(c + i);
            }
            break;
        case 0x00:
        case 0x01: {  // a property set: its length and name, then the properties
            if (m < 6 || Int16(c + 4) > m - 6)
                return false;
            for (size_t i = 6 + Int16(c + 4); i < m;) {
                if (m - i < 8)
                    return false;
                const size_t propriedade = Int16(c + i);
                if (propriedade < 8 || propriedade > m - i)
                    return false;
                i += propriedade;
            }
            break;
        }
        default: break;
        }
        pos += tamanho;
    }
    return true;
}

// Whether libmdb can walk a table's usage map (the pages of its rows): it
// reads the map's first byte whatever the map's size, knows only maps of
// type 0 (a bitmap of pages) and 1 (a list of pages of bitmaps), and ends
// the program when a page of such a list lies past the end of the file.
bool MapaUsoLegivel(const MdbTableDef *tabela, qint64 paginas)
{
    if (!tabela->usage_map || tabela->map_sz < 1)
        return false;
    const unsigned char *mapa = tabela->usage_map;
    if (mapa[0] == 0)
        return true;
    if (mapa[0] != 1)
        return false;
    for (size_t pos = 1; pos + 4 <= tabela->map_sz; pos += 4) {
        if (Int32(mapa + pos) >= quint64(paginas))
            return false;
    }
    return true;
}

// What the pages a table's usage map names hold, read from the file.
struct TPaginasTabela {
    // What is wrong with the first page that is not one of the table's data
    // pages, and its number.
    enum class TDefeito { Nenhum, AlemDoFim, Alheia, Danificada };
    TDefeito Defeito = TDefeito::Nenhum;
    qint64 Pagina = -1;
    // The rows the table's data pages hold: the entries of their row
    // offsets that are not marked deleted. The count a table's definition
    // keeps is not theirs: Access leaves it behind the rows, either way.
    qint64 Linhas = 0;
};

// The pages the table's usage map names (the definition of the table on
// page `definicao`), read from `arquivo` (pages of `tamanhoPagina` bytes):
// each must be one of the table's data pages, within the file, its row
// offsets within the page; a page zeroed, a file cut short, a map pointing
// astray is named. The map must be one libmdb can walk (MapaUsoLegivel).
TPaginasTabela PaginasDoMapa(MdbHandle *mdb, MdbTableDef *tabela, QFile &arquivo, qint64 paginas,
                             qint64 tamanhoPagina, quint32 definicao)
{
    // Where a data page keeps its row count, its row offsets after it.
    const qint64 contagem = tamanhoPagina == PAGINA_JET3 ? 0x08 : 0x0C;
    TPaginasTabela r;
    const auto defeito = [&r](TPaginasTabela::TDefeito d, qint64 pagina) {
        r.Defeito = d;
        r.Pagina = pagina;
        return r;
    };
    std::vector<unsigned char> p(static_cast<size_t>(tamanhoPagina));
    qint64 anterior = 0;
    // Each page once: a walk longer than the file has gone astray.
    for (qint64 vistas = 0; vistas <= paginas; ++vistas) {
        const gint32 pagina = mdb_map_find_next(mdb, tabela->usage_map, unsigned(tabela->map_sz), guint32(anterior));
        if (pagina <= 0)
            return r;
        if (pagina >= paginas)
            return defeito(TPaginasTabela::TDefeito::AlemDoFim, pagina);
        if (pagina <= anterior)
            return defeito(TPaginasTabela::TDefeito::Alheia, pagina);
        // A data page: its kind, a byte of free space, then its table's
        // definition page.
        if (!arquivo.seek(qint64(pagina) * tamanhoPagina)
            || arquivo.read(reinterpret_cast<char *>(p.data()), tamanhoPagina) != tamanhoPagina || p[0] != 0x01
            || Int32(p.data() + 4) != definicao)
            return defeito(TPaginasTabela::TDefeito::Alheia, pagina);
        const size_t linhas = Int16(p.data() + contagem);
        if (contagem + 2 + 2 * qint64(linhas) > tamanhoPagina)
            return defeito(TPaginasTabela::TDefeito::Danificada, pagina);
        for (size_t i = 0; i < linhas; ++i) {
            // The mark libmdb takes for a deleted row.
            if ((Int16(p.data() + contagem + 2 + 2 * i) & 0x4000) == 0)
                ++r.Linhas;
        }
        anterior = pagina;
    }
    return defeito(TPaginasTabela::TDefeito::Alheia, anterior);
}

// The whole value of an OLE column bound to a buffer of at least
// MDB_BIND_SIZE bytes, read chunk by chunk as libmdb's mdb_ole_read_full
// reads it, but into a buffer of the value's size: libmdb's takes a
// megabyte for every value, however small.
QByteArray LerOle(MdbHandle *mdb, MdbColumn *col)
{
    char cabecalho[MDB_MEMO_OVERHEAD];
    std::memcpy(cabecalho, col->bind_ptr, MDB_MEMO_OVERHEAD);
    QByteArray valor;
    size_t bytes = mdb_ole_read(mdb, col, cabecalho, MDB_BIND_SIZE * 64);
    while (bytes > 0) {
        valor.append(static_cast<const char *>(col->bind_ptr), qsizetype(bytes));
        bytes = mdb_ole_read_next(mdb, col, cabecalho);
    }
    return valor;
}

// The catalogue's table (MSysObjects, on page 2) as libmdb reads it, with
// the entry it points at; none (null) when libmdb cannot read it. Freed with
// this object.
struct TTabelaCatalogo {
    explicit TTabelaCatalogo(MdbHandle *mdb)
    {
        Entrada.mdb = mdb;
        std::strcpy(Entrada.object_name, "MSysObjects");
        Entrada.object_type = MDB_TABLE;
        Entrada.table_pg = 2;
        Tabela = mdb_read_table(&Entrada);
    }
    ~TTabelaCatalogo()
    {
        if (Tabela)
            mdb_free_tabledef(Tabela);
    }
    TTabelaCatalogo(const TTabelaCatalogo &) = delete;
    TTabelaCatalogo &operator=(const TTabelaCatalogo &) = delete;

    MdbCatalogEntry Entrada{};
    MdbTableDef *Tabela = nullptr;
};

// Reads the property blocks of the catalogue (MSysObjects, on page 2), as
// libmdb's own catalogue read would parse them; false when one, or the
// catalogue's usage map, cannot be walked.
bool PropriedadesDoCatalogoLegiveis(MdbHandle *mdb, qint64 paginas)
{
    const TTabelaCatalogo catalogo(mdb);
    MdbTableDef *const tabela = catalogo.Tabela;
    if (!tabela)
        return false;
    if (!MapaUsoLegivel(tabela, paginas) || !mdb_read_columns(tabela))
        return false;
    // The column libmdb takes for the blocks: the first of that name in any
    // case of letters.
    MdbColumn *propriedades = nullptr;
    int posicao = 0;
    for (unsigned c = 0; c < tabela->num_cols && !propriedades; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabela->columns, c));
        if (g_ascii_strcasecmp(col->name, "LvProp") == 0) {
            propriedades = col;
            posicao = int(c) + 1;
        }
    }
    if (!propriedades)
        return true;
    // Another kind's value is no block: libmdb would take whatever its
    // buffer last held for one.
    if (propriedades->col_type != MDB_OLE)
        return false;
    // libmdb reads an OLE value's header from the bound buffer.
    std::vector<char> ligado(MDB_BIND_SIZE + 1, 0);
    int tamanhoLigado = 0;
    mdb_bind_column(tabela, posicao, ligado.data(), &tamanhoLigado);
    mdb_rewind_table(tabela);
    while (mdb_fetch_row(tabela)) {
        if (propriedades->cur_value_len == 0)
            continue;
        const QByteArray bloco = LerOle(mdb, propriedades);
        if (!BlocoPropriedadesLegivel(reinterpret_cast<const unsigned char *>(bloco.constData()), size_t(bloco.size())))
            return false;
    }
    return true;
}

// The catalogue's tables (MSysObjects' rows of type table), read as
// libmdb's mdb_read_catalog reads them, entry for entry, but without the
// property blocks: libmdb would read each into a buffer of a megabyte and
// parse it, for properties the reader never uses (the values come from the
// rows themselves). False, with no catalogue, when libmdb's read would fail.
bool LerCatalogo(MdbHandle *mdb, QFile &arquivo, qint64 paginas, qint64 tamanhoPagina)
{
    if (mdb->catalog)
        mdb_free_catalog(mdb);
    const TTabelaCatalogo catalogo(mdb);
    MdbTableDef *const tabela = catalogo.Tabela;
    if (!tabela)
        return false;
    if (!mdb_read_columns(tabela))
        return false;
    // libmdb writes a bound text through the bind size, on every row read
    // (an empty one for a null): the buffers need no filling beforehand.
    const size_t tamanho = mdb->bind_size + 1;
    const auto buffer = [tamanho] {
        std::unique_ptr<char[]> b(new char[tamanho]);
        b[0] = '\0';
        return b;
    };
    const std::unique_ptr<char[]> ligados[] = {buffer(), buffer(), buffer(), buffer()};
    char *id = ligados[0].get();
    char *nome = ligados[1].get();
    char *tipo = ligados[2].get();
    char *opcoes = ligados[3].get();
    const auto ligar = [&](const char *coluna, char *destino) {
        return mdb_bind_column_by_name(tabela, const_cast<gchar *>(coluna), destino, nullptr) != -1;
    };
    // LvProp is not read, but a catalogue without it is one libmdb refuses.
    if (!ligar("Id", id) || !ligar("Name", nome) || !ligar("Type", tipo) || !ligar("Flags", opcoes)
        || mdb_bind_column_by_name(tabela, const_cast<gchar *>("LvProp"), nullptr, nullptr) == -1)
        return false;
    // Every page of the catalogue's rows is one of its data pages, and
    // every row they hold is read: a catalogue that lost a page or a row
    // would leave tables out in silence.
    const TPaginasTabela paginasCatalogo =
        PaginasDoMapa(mdb, tabela, arquivo, paginas, tamanhoPagina, quint32(catalogo.Entrada.table_pg));
    if (paginasCatalogo.Defeito != TPaginasTabela::TDefeito::Nenhum)
        return false;
    mdb->catalog = g_ptr_array_new();
    mdb->num_catalog = 0;
    mdb_rewind_table(tabela);
    qint64 linhas = 0;
    while (mdb_fetch_row(tabela)) {
        ++linhas;
        const int t = std::atoi(tipo);
        if (t != MDB_TABLE)
            continue;
        auto *entrada = static_cast<MdbCatalogEntry *>(g_malloc0(sizeof(MdbCatalogEntry)));
        entrada->mdb = mdb;
        std::snprintf(entrada->object_name, sizeof(entrada->object_name), "%s", nome);
        entrada->object_type = t & 0x7F;
        entrada->table_pg = static_cast<unsigned long>(std::atol(id)) & 0x00FFFFFFul;
        entrada->flags = int(std::atol(opcoes));
        ++mdb->num_catalog;
        g_ptr_array_add(mdb->catalog, entrada);
    }
    return linhas == paginasCatalogo.Linhas;
}

} // namespace

struct TLeitorMdb::TEstado {
    MdbHandle *Mdb = nullptr;
    MdbTableDef *Tabela = nullptr;
    const TTabelaMdb *Descricao = nullptr;
    // The OLE columns' bound buffers (libmdb reads an OLE value's header
    // from the bound buffer); the other columns are not bound.
    std::vector<std::vector<char>> Ole;
    std::vector<int> TamanhosOle;
    qint64 TamanhoArquivo = 0;
    // The file's pages, and their size.
    qint64 Paginas = 0;
    qint64 TamanhoPagina = 0;
    // The file, for the kind and table of the pages a usage map names.
    QFile Arquivo;
    // The rows of the open table read so far, and those its pages hold.
    qint64 Linhas = 0;
    qint64 LinhasNasPaginas = 0;
    // The catalogue entry of each user table, in the order of the tables:
    // libmdb's lookup by name reads the whole catalogue again, property
    // blocks and all, for every table opened.
    std::vector<MdbCatalogEntry *> Entradas;
    // The open table's rows are over (libmdb would start them again).
    bool Fim = false;
    size_t TamanhoLigacao = MDB_BIND_SIZE;

    ~TEstado()
    {
        if (Tabela)
            mdb_free_tabledef(Tabela);
        if (Mdb)
            mdb_close(Mdb);
    }
};

TLeitorMdb::TLeitorMdb(const QString &arquivo) : m_arquivo(arquivo), m_estado(std::make_unique<TEstado>())
{
    // Never a file an SQLite connection of the process has open (the working
    // database, its -wal or -shm): closing it here would drop that
    // connection's locks.
    if (const QString motivo = MotivoArquivoDeBancoAberto(arquivo); !motivo.isEmpty())
        Falha(motivo);
    // What libmdb would read wrong or at length: checked first.
    QFile f(arquivo);
    // A few bytes are read: the device's buffer would read a block for them.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Falha(MotivoFalhaArquivo(f));
    const QByteArray cabecalho = f.read(POSICAO_VERSAO + 1);
    m_estado->TamanhoArquivo = f.size();
    f.close();
    if (cabecalho.size() <= POSICAO_VERSAO
        || (cabecalho.mid(4, 15) != QByteArray("Standard Jet DB") && cabecalho.mid(4, 15) != QByteArray("Standard ACE DB")))
        Falha(S("o arquivo não é um banco de dados Access"));
    const qint64 pagina = cabecalho.at(POSICAO_VERSAO) == 0 ? PAGINA_JET3 : PAGINA_JET4;
    if (m_estado->TamanhoArquivo < 2 * pagina || m_estado->TamanhoArquivo % pagina != 0)
        Falha(S("o arquivo está incompleto ou danificado"));
    m_estado->Paginas = m_estado->TamanhoArquivo / pagina;
    m_estado->TamanhoPagina = pagina;
    // A page of a table at a time is read: no read-ahead buffer.
    m_estado->Arquivo.setFileName(arquivo);
    if (!m_estado->Arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Falha(MotivoFalhaArquivo(m_estado->Arquivo));

    // libmdb converts a Jet 3 file's texts from its code page through iconv,
    // whose module for the code page is loaded with the first converter and
    // unloaded soon after the last one closes: one converter kept for the
    // process keeps it loaded, instead of loading it again for each file.
    static const iconv_t codigoJet3 = iconv_open("UTF-8", "CP1252");
    Q_UNUSED(codigoJet3);
    m_estado->Mdb = mdb_open(QFile::encodeName(arquivo).constData(), MDB_NOFLAGS);
    if (!m_estado->Mdb)
        Falha(S("o arquivo não é um banco de dados Access ou está danificado"));
    MdbHandle *mdb = m_estado->Mdb;
    if (!PropriedadesDoCatalogoLegiveis(mdb, m_estado->Paginas))
        Falha(S("o catálogo de tabelas está danificado"));
    if (!LerCatalogo(mdb, m_estado->Arquivo, m_estado->Paginas, m_estado->TamanhoPagina))
        Falha(S("o catálogo de tabelas não pôde ser lido ou está danificado"));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entrada = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entrada->object_type != MDB_TABLE || (entrada->flags & 0x80000002u) != 0)
            continue;
        const QString nome = S(entrada->object_name);
        if (nome.startsWith(S("MSys"), Qt::CaseInsensitive))
            continue;
        // Access names its tables apart in any case of letters; a table is
        // opened by its name.
        for (const TTabelaMdb &t : std::as_const(m_tabelas)) {
            if (t.Nome.compare(nome, Qt::CaseInsensitive) == 0)
                Falha(S("o catálogo de tabelas tem mais de uma tabela %1").arg(nome));
        }
        MdbTableDef *tabela = mdb_read_table(entrada);
        if (!tabela)
            FalhaTabela(nome, S("a tabela %1 não pôde ser lida").arg(nome));
        if (!mdb_read_columns(tabela)) {
            mdb_free_tabledef(tabela);
            FalhaTabela(nome, S("as colunas da tabela %1 não puderam ser lidas").arg(nome));
        }
        TTabelaMdb descricao;
        descricao.Nome = nome;
        for (unsigned c = 0; c < tabela->num_cols; ++c) {
            const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabela->columns, c));
            TColunaMdb coluna;
            coluna.Nome = S(col->name);
            coluna.Tamanho = col->col_size;
            switch (col->col_type) {
            case MDB_BOOL: coluna.Tipo = TTipoColunaMdb::Logico; break;
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT:
            case MDB_COMPLEX: coluna.Tipo = TTipoColunaMdb::Inteiro; break;
            case MDB_FLOAT:
            case MDB_DOUBLE: coluna.Tipo = TTipoColunaMdb::Real; break;
            case MDB_MONEY: coluna.Tipo = TTipoColunaMdb::Moeda; break;
            case MDB_NUMERIC: coluna.Tipo = TTipoColunaMdb::Decimal; break;
            case MDB_DATETIME: coluna.Tipo = TTipoColunaMdb::DataHora; break;
            case MDB_TEXT:
            case MDB_REPID: coluna.Tipo = TTipoColunaMdb::Texto; break;
            case MDB_MEMO: coluna.Tipo = TTipoColunaMdb::Memo; break;
            case MDB_OLE: coluna.Tipo = TTipoColunaMdb::Ole; break;
            default: coluna.Tipo = TTipoColunaMdb::Binario; break;
            }
            descricao.Colunas.append(coluna);
        }
        mdb_free_tabledef(tabela);
        m_tabelas.append(descricao);
        m_estado->Entradas.push_back(entrada);
    }
}

TLeitorMdb::~TLeitorMdb() = default;

void TLeitorMdb::Falha(const QString &motivo) const
{
    throw EDArquivoAccess(m_arquivo, motivo);
}

void TLeitorMdb::FalhaTabela(const QString &tabela, const QString &motivo) const
{
    throw EDAccessDanificado(m_arquivo, tabela, motivo);
}

void TLeitorMdb::LinhaDanificada() const
{
    const QString &nome = m_estado->Descricao->Nome;
    FalhaTabela(nome, S("uma linha da tabela %1 está danificada").arg(nome));
}

QString TLeitorMdb::Formato() const
{
    switch (m_estado->Mdb->f->jet_version) {
    case MDB_VER_JET3: return S("Jet 3");
    case MDB_VER_JET4: return S("Jet 4");
    case MDB_VER_ACCDB_2007: return S("ACE 12");
    case MDB_VER_ACCDB_2010: return S("ACE 14");
    case MDB_VER_ACCDB_2013: return S("ACE 15");
    case MDB_VER_ACCDB_2016: return S("ACE 16");
    case MDB_VER_ACCDB_2019: return S("ACE 17");
    default: return S("desconhecido");
    }
}

const TTabelaMdb *TLeitorMdb::Tabela(const QString &nome) const
{
    for (const TTabelaMdb &t : m_tabelas) {
        if (t.Nome == nome)
            return &t;
    }
    return nullptr;
}

void TLeitorMdb::FecharTabela()
{
    if (m_estado->Tabela)
        mdb_free_tabledef(m_estado->Tabela);
    m_estado->Tabela = nullptr;
    m_estado->Descricao = nullptr;
    m_estado->Ole.clear();
    m_estado->TamanhosOle.clear();
}

void TLeitorMdb::AbrirTabela(const QString &nome)
{
    FecharTabela();
    const TTabelaMdb *descricao = Tabela(nome);
    if (!descricao)
        Falha(S("a tabela %1 não existe no arquivo").arg(nome));
    MdbTableDef *tabela = mdb_read_table(m_estado->Entradas.at(size_t(descricao - m_tabelas.constData())));
    if (!tabela)
        Falha(S("a tabela %1 não pôde ser lida").arg(nome));
    m_estado->Tabela = tabela;
    if (!MapaUsoLegivel(tabela, m_estado->Paginas))
        FalhaTabela(nome, S("o mapa das páginas da tabela %1 está danificado").arg(nome));
    // Every page the map names holds rows of this table: one zeroed, or
    // past the end of a file cut short, would lose its rows in silence.
    const TPaginasTabela paginas = PaginasDoMapa(m_estado->Mdb, tabela, m_estado->Arquivo, m_estado->Paginas,
                                                 m_estado->TamanhoPagina, quint32(tabela->entry->table_pg));
    switch (paginas.Defeito) {
    case TPaginasTabela::TDefeito::Nenhum: break;
    case TPaginasTabela::TDefeito::AlemDoFim:
        FalhaTabela(nome, S("a página %1 da tabela %2 está além do fim do arquivo").arg(paginas.Pagina).arg(nome));
    case TPaginasTabela::TDefeito::Alheia:
        FalhaTabela(nome, S("a página %1 da tabela %2 não é uma página de dados dela").arg(paginas.Pagina).arg(nome));
    case TPaginasTabela::TDefeito::Danificada:
        FalhaTabela(nome, S("a página %1 da tabela %2 está danificada").arg(paginas.Pagina).arg(nome));
    }
    m_estado->LinhasNasPaginas = paginas.Linhas;
    if (!mdb_read_columns(tabela) || tabela->num_cols != unsigned(descricao->Colunas.size()))
        FalhaTabela(nome, S("as colunas da tabela %1 não puderam ser lidas").arg(nome));
    m_estado->Descricao = descricao;
    m_estado->Ole.assign(tabela->num_cols, {});
    m_estado->TamanhosOle.assign(tabela->num_cols, 0);
    for (unsigned c = 0; c < tabela->num_cols; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabela->columns, c));
        if (col->col_type != MDB_OLE)
            continue;
        // A null value writes an empty text here through the bind size.
        m_estado->Ole[c].assign(std::max<size_t>(m_estado->TamanhoLigacao, MDB_BIND_SIZE) + 1, 0);
        mdb_bind_column(tabela, int(c) + 1, m_estado->Ole[c].data(), &m_estado->TamanhosOle[c]);
    }
    mdb_rewind_table(tabela);
    m_estado->Fim = false;
    m_estado->Linhas = 0;
}

QDateTime TLeitorMdb::DataHoraAccess(double dia)
{
    // Access keeps a time of day alone on its day 0; the file database keeps
    // it on 01/01/1900.
    if (dia > -1.0 && dia < 1.0 && std::trunc(dia) == 0.0)
        dia = 2.0 + std::fabs(dia);
    return DataParaQDateTime(dia);
}

bool TLeitorMdb::ProximaLinha(QList<QVariant> &valores)
{
    MdbTableDef *tabela = m_estado->Tabela;
    if (!tabela)
        Falha(S("nenhuma tabela foi aberta"));
    MdbHandle *mdb = m_estado->Mdb;
    // libmdb writes the converted texts through the bind size.
    mdb_set_bind_size(mdb, m_estado->TamanhoLigacao);
    if (m_estado->Fim)
        return false;
    if (!mdb_fetch_row(tabela)) {
        m_estado->Fim = true;
        // Every row its pages hold is read, or libmdb passed over one it
        // could not read (its place or its columns damaged).
        if (m_estado->Linhas != m_estado->LinhasNasPaginas)
            FalhaTabela(m_estado->Descricao->Nome, S("a tabela %1 está danificada: só %2 das %3 linhas das páginas "
                                                     "dela puderam ser lidas")
                                                       .arg(m_estado->Descricao->Nome)
                                                       .arg(m_estado->Linhas)
                                                       .arg(m_estado->LinhasNasPaginas));
        return false;
    }
    ++m_estado->Linhas;
    valores.clear();
    valores.reserve(int(tabela->num_cols));
    for (unsigned c = 0; c < tabela->num_cols; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabela->columns, c));
        const int inicio = col->cur_value_start;
        const int tamanho = col->cur_value_len;
        if (col->col_type == MDB_BOOL) {
            // Kept in the null mask: a set bit (no "null") is yes.
            valores.append(QVariant(tamanho == 0));
            continue;
        }
        if (tamanho <= 0) {
            valores.append(QVariant());
            continue;
        }
        if (col->col_type != MDB_OLE && col->col_type != MDB_MEMO
            && (inicio < 0 || tamanho > MDB_PGSIZE || inicio + tamanho > MDB_PGSIZE))
            LinhaDanificada();
        const unsigned char *p = mdb->pg_buf + inicio;
        auto exige = [&](int bytes) {
            if (tamanho < bytes)
                LinhaDanificada();
        };
        switch (col->col_type) {
        case MDB_BYTE: valores.append(QVariant(qint64(p[0]))); break;
        case MDB_INT:
            exige(2);
            valores.append(QVariant(qint64(qint16(quint16(p[0] | (p[1] << 8))))));
            break;
        case MDB_LONGINT:
        case MDB_COMPLEX:
            exige(4);
            valores.append(QVariant(qint64(qint32(quint32(mdb_get_int32(mdb->pg_buf, inicio))))));
            break;
        case MDB_FLOAT: {
            exige(4);
            float f;
            std::memcpy(&f, p, 4);
            valores.append(QVariant(double(f)));
            break;
        }
        case MDB_DOUBLE:
            exige(8);
            valores.append(QVariant(mdb_get_double(mdb->pg_buf, inicio)));
            break;
        case MDB_DATETIME:
            exige(8);
            valores.append(QVariant(DataHoraAccess(mdb_get_double(mdb->pg_buf, inicio))));
            break;
        case MDB_MONEY: {
            exige(8);
            qint64 decimilesimos = 0;
            for (int b = 7; b >= 0; --b)
                decimilesimos = qint64((quint64(decimilesimos) << 8) | p[b]);
            // A correctly rounded division: the double nearest the 4 decimals.
            valores.append(QVariant(double(decimilesimos) / 10000.0));
            break;
        }
        case MDB_NUMERIC: {
            char *texto = mdb_numeric_to_string(mdb, inicio, col->col_scale, col->col_prec);
            bool ok = false;
            const double v = QString::fromLatin1(texto).toDouble(&ok);
            g_free(texto);
            valores.append(ok ? QVariant(v) : QVariant());
            break;
        }
        case MDB_TEXT:
        case MDB_REPID:
        case MDB_MEMO: {
            // A memo's own length is in its header; a text's is the field's.
            qint64 bytes = tamanho;
            if (col->col_type == MDB_MEMO) {
                if (inicio < 0 || inicio + 4 > MDB_PGSIZE)
                    LinhaDanificada();
                bytes = qint64(quint32(mdb_get_int32(mdb->pg_buf, inicio)) & 0x3fffffffu);
                if (bytes > m_estado->TamanhoArquivo)
                    FalhaTabela(m_estado->Descricao->Nome,
                                S("um texto da tabela %1 está danificado").arg(m_estado->Descricao->Nome));
            }
            mdb_set_bind_size(mdb, std::max(TamanhoConversao(bytes), m_estado->TamanhoLigacao));
            char *texto = mdb_col_to_string(mdb, mdb->pg_buf, inicio, col->col_type, tamanho);
            mdb_set_bind_size(mdb, m_estado->TamanhoLigacao);
            const QString valor = texto ? S(texto) : QString();
            g_free(texto);
            valores.append(valor.isEmpty() ? QVariant() : QVariant(valor));
            break;
        }
        case MDB_OLE: {
            const QByteArray valor = LerOle(mdb, col);
            valores.append(valor.isEmpty() ? QVariant() : QVariant(valor));
            break;
        }
        default:
            valores.append(QVariant(QByteArray(reinterpret_cast<const char *>(p), tamanho)));
            break;
        }
    }
    return true;
}
