#include "interchange/logic/LinhasTexto.h"

#include "core/ErrosSistema.h"
#include "data/BancosAbertos.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the unassigned
// ones keep their own value.
constexpr char16_t TABELA_1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString MotivoLinhaCortada()
{
    return QString::fromUtf8("a linha não termina com uma quebra de linha, o arquivo parece cortado");
}

namespace {

// A buffer of `tamanho` bytes, not filled, asked for in large pages where it
// spans any: fewer pages to fault in as the kernel fills them (a hint only).
QByteArray BufferDeLeitura(qsizetype tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t PAGINA = std::uintptr_t(2) << 20;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t de = (inicio + PAGINA - 1) & ~(PAGINA - 1);
    const std::uintptr_t ate = (inicio + std::uintptr_t(tamanho)) & ~(PAGINA - 1);
    if (ate > de)
        madvise(reinterpret_cast<void *>(de), ate - de, MADV_HUGEPAGE);
#endif
    return bytes;
}

// Sizes no buffer takes.
bool TamanhoDeBuffer(qint64 tamanho)
{
    return tamanho < qint64(std::numeric_limits<qsizetype>::max() / 2);
}

#ifdef Q_OS_UNIX
// Every byte of the regular file at the path, read by the system's own calls
// (open, size, read, close: no file object, and the name looked up once)
// into one buffer a byte longer than the file, so that a read that comes
// short of it tells the end (a regular file's read comes short at its end
// alone). False, with nothing to tell, when the path names no regular file
// that opens for reading or a read fails: the caller reads it the usual way,
// which tells why.
bool LerArquivoRegular(const QString &caminho, QByteArray &bytes)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    if (nativo.isEmpty() || nativo.contains('\0'))
        return false;
    // Without waiting for a writer, should the path name a pipe.
    const int f = ::open(nativo.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (f < 0)
        return false;
    struct stat estado {};
    bool lido = ::fstat(f, &estado) == 0 && S_ISREG(estado.st_mode) && TamanhoDeBuffer(qint64(estado.st_size) + 1);
    if (lido) {
        QByteArray buffer = BufferDeLeitura(qsizetype(estado.st_size) + 1);
        qsizetype cheios = 0;
        for (;;) {
            const ssize_t n = ::read(f, buffer.data() + cheios, size_t(buffer.size() - cheios));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                lido = false;
                break;
            }
            cheios += qsizetype(n);
            if (n == 0 || cheios < buffer.size())
                break;
            // The file grew since its size was read: room for more.
            if (!TamanhoDeBuffer(qint64(buffer.size()) * 2)) {
                lido = false;
                break;
            }
            buffer.resize(buffer.size() * 2);
        }
        if (lido) {
            buffer.truncate(cheios);
            bytes = std::move(buffer);
        }
    }
    ::close(f);
    return lido;
}
#endif

} // namespace

bool LerArquivoInteiro(QFile &arquivo, QByteArray &bytes)
{
    const qint64 tamanho = arquivo.size() - arquivo.pos();
    // Devices without a size (and sizes no buffer takes) go the usual way.
    if (arquivo.isSequential() || tamanho <= 0 || !TamanhoDeBuffer(tamanho)) {
        bytes = arquivo.readAll();
        return arquivo.error() == QFileDevice::NoError;
    }
    bytes = BufferDeLeitura(qsizetype(tamanho));
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const qint64 n = arquivo.read(bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0)
            return false;
        if (n == 0)
            break;  // the file got shorter
        lidos += qsizetype(n);
    }
    bytes.truncate(lidos);
    // Whatever the file gained since its size was read.
    if (lidos == qsizetype(tamanho) && !arquivo.atEnd()) {
        const QByteArray resto = arquivo.readAll();
        if (arquivo.error() != QFileDevice::NoError)
            return false;
        bytes += resto;
    }
    return arquivo.error() == QFileDevice::NoError;
}

TLinhasTexto LerLinhasArquivo(const QString &caminho)
{
    // The working database or one of its companions named as a text file:
    // refused before anything opens it (closing it would drop SQLite's locks).
    if (const QString motivo = MotivoArquivoDeBancoAberto(caminho); !motivo.isEmpty())
        throw TExcecao(QStringLiteral("não foi possível ler o arquivo %1: %2").arg(caminho, motivo));
#ifdef Q_OS_UNIX
    if (QByteArray bytes; LerArquivoRegular(caminho, bytes))
        return TLinhasTexto(std::move(bytes));
#endif
    QFile f(caminho);
    if (!QFileInfo(caminho).isFile())
        throw EArquivoTextoIlegivel(caminho, QStringLiteral("arquivo não encontrado"));
    QByteArray bytes;
    // Straight into one buffer of the file's size: the device's own read
    // buffer would only be filled and copied out.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !LerArquivoInteiro(f, bytes))
        throw EArquivoTextoIlegivel(caminho, TraduzirTextoSistema(f.errorString()));
    return TLinhasTexto(std::move(bytes));
}

namespace {

// The code point of every byte in Windows-1252: a look-up instead of a test
// per byte.
struct TTabela1252 {
    char16_t Unidade[256];
    constexpr TTabela1252() : Unidade()
    {
        for (int b = 0; b < 256; ++b)
            Unidade[b] = (b & 0xE0) == 0x80 ? TABELA_1252[b - 0x80] : char16_t(b);
    }
};
constexpr TTabela1252 TABELA_BYTES_1252;

} // namespace

QString DecodificarWindows1252(QByteArrayView bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    char16_t *saida = reinterpret_cast<char16_t *>(texto.data());
    const auto *entrada = reinterpret_cast<const unsigned char *>(bytes.data());
    const char16_t *tabela = TABELA_BYTES_1252.Unidade;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        saida[i] = tabela[entrada[i]];
        saida[i + 1] = tabela[entrada[i + 1]];
        saida[i + 2] = tabela[entrada[i + 2]];
        saida[i + 3] = tabela[entrada[i + 3]];
    }
    for (; i < n; ++i)
        saida[i] = tabela[entrada[i]];
    return texto;
}

namespace {

const QByteArrayView MARCA_UTF8("\xEF\xBB\xBF", 3);
const QByteArrayView MARCA_UTF16LE("\xFF\xFE", 2);
const QByteArrayView MARCA_UTF16BE("\xFE\xFF", 2);

// True when no byte has its high bit set (such text is valid UTF-8 as it is).
bool SoAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 palavra;
        std::memcpy(&palavra, p + i, sizeof palavra);
        if (palavra & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) & 0x80)
            return false;
    return true;
}

// Length of the well-formed UTF-8 sequence of two to four bytes that starts at
// p[0] (no overlong form, no surrogate, nothing above U+10FFFF); 0 when none does.
int SequenciaUtf8(const unsigned char *p, qsizetype resto)
{
    const auto continuacao = [&](qsizetype k) { return k < resto && (p[k] & 0xC0) == 0x80; };
    const unsigned char b = p[0];
    if (b >= 0xC2 && b <= 0xDF)
        return continuacao(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!continuacao(1) || !continuacao(2) || (b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!continuacao(1) || !continuacao(2) || !continuacao(3) || (b == 0xF0 && p[1] < 0x90)
            || (b == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// How the bytes of one line (no ASCII-only line comes here) read.
TCodificacaoLinha Classificar(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    bool valida = true, sequencias = false;
    for (qsizetype i = 0; i < n;) {
        // Eight ASCII bytes at once.
        if (quint64 oito; i + 8 <= n && (std::memcpy(&oito, p + i, sizeof oito), !(oito & 0x8080808080808080ULL))) {
            i += 8;
            continue;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int k = SequenciaUtf8(p + i, n - i);
        if (k == 0) {
            valida = false;
            ++i;
        } else {
            sequencias = true;
            i += k;
        }
    }
    if (valida)
        return TCodificacaoLinha::Utf8;
    return sequencias ? TCodificacaoLinha::Mista : TCodificacaoLinha::Windows1252;
}

} // namespace

TLinhasTexto::TLinhasTexto(QByteArray bytes) : m_bytes(std::move(bytes))
{
    // A UTF-16 file (its mark tells the byte order) becomes the same text in
    // UTF-8, whose lines are then cut like any other's.
    const bool le = QByteArrayView(m_bytes).startsWith(MARCA_UTF16LE);
    if (le || QByteArrayView(m_bytes).startsWith(MARCA_UTF16BE)) {
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        m_bytes = QString(utf16(QByteArrayView(m_bytes).sliced(MARCA_UTF16LE.size()))).toUtf8();
        m_utf16 = true;
    }
    const char *dados = m_bytes.constData();
    const qsizetype tamanho = m_bytes.size();
    qsizetype inicio = 0;
    // The mark, and a second one right after it, as a decoder of the whole text drops them.
    for (int k = 0; k < 2 && QByteArrayView(m_bytes).sliced(inicio).startsWith(MARCA_UTF8); ++k)
        inicio += MARCA_UTF8.size();
    m_inicios.clear();
    // Room for lines of about 80 bytes, without a pass to count them.
    m_inicios.reserve(size_t(tamanho / 80) + 2);
    while (inicio < tamanho) {
        m_inicios.push_back(inicio);
        const void *lf = std::memchr(dados + inicio, '\n', size_t(tamanho - inicio));
        inicio = lf ? static_cast<const char *>(lf) - dados + 1 : tamanho;
    }
    m_ultimaCortada = !m_inicios.empty() && !m_bytes.endsWith('\n');
    m_inicios.push_back(tamanho);
}

qsizetype TLinhasTexto::DescartarCortada()
{
    if (!m_ultimaCortada)
        return 0;
    const qsizetype numero = Tamanho();
    // The start of the cut line becomes the end of the lines.
    m_inicios.pop_back();
    m_ultimaCortada = false;
    return numero;
}

QByteArrayView TLinhasTexto::Bytes(qsizetype i) const
{
    const qsizetype inicio = m_inicios.at(size_t(i));
    // The line without its LF and a CR before it: neither byte is ever part
    // of a longer sequence, in either encoding.
    QByteArrayView bytes = QByteArrayView(m_bytes).sliced(inicio, m_inicios.at(size_t(i) + 1) - inicio);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

QString TLinhasTexto::Tipo(qsizetype i) const
{
    // Two ASCII bytes are the first two characters in either encoding.
    const QByteArrayView bytes = Bytes(i);
    if (bytes.size() >= 2 && uchar(bytes.at(0)) < 0x80 && uchar(bytes.at(1)) < 0x80)
        return QString::fromLatin1(bytes.first(2));
    const QString linha = Linha(i);
    qsizetype unidades = 0;
    for (int c = 0; c < 2 && unidades < linha.size(); ++c)
        unidades += linha.at(unidades).isHighSurrogate() && unidades + 1 < linha.size()
                && linha.at(unidades + 1).isLowSurrogate()
            ? 2
            : 1;
    return linha.first(unidades);
}

int NumeroTipoLinha(QStringView tipo)
{
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (tipo.size() != 2 || !digito(tipo.at(0)) || !digito(tipo.at(1)))
        return -1;
    return (tipo.at(0).unicode() - u'0') * 10 + (tipo.at(1).unicode() - u'0');
}

int TLinhasTexto::TipoNumerico(qsizetype i) const
{
    // Two ASCII bytes are the type's two characters as they are: no decoding.
    const QByteArrayView bytes = Bytes(i);
    if (bytes.size() >= 2 && uchar(bytes.at(0)) < 0x80 && uchar(bytes.at(1)) < 0x80) {
        const char16_t tipo[2] = {char16_t(bytes.at(0)), char16_t(bytes.at(1))};
        return NumeroTipoLinha(QStringView(tipo, 2));
    }
    return NumeroTipoLinha(Tipo(i));
}

QString TLinhasTexto::Linha(qsizetype i, TCodificacaoLinha *codificacao) const
{
    const QByteArrayView bytes = Bytes(i);
    // Most lines of an agency file are ASCII.
    const TCodificacaoLinha c = SoAscii(bytes) ? TCodificacaoLinha::Utf8 : Classificar(bytes);
    if (codificacao)
        *codificacao = c;
    return c == TCodificacaoLinha::Utf8 ? QString::fromUtf8(bytes) : DecodificarWindows1252(bytes);
}

void TLinhasTexto::Linha(qsizetype i, QString &texto, TCodificacaoLinha *codificacao) const
{
    const QByteArrayView bytes = Bytes(i);
    if (!SoAscii(bytes)) {
        texto = Linha(i, codificacao);
        return;
    }
    if (codificacao)
        *codificacao = TCodificacaoLinha::Utf8;
    // Room for longer lines to come as well.
    constexpr qsizetype RESERVA = 256;
    if (texto.capacity() < bytes.size())
        texto.reserve(std::max(bytes.size(), RESERVA));
    texto.resize(bytes.size());
    // ASCII is Latin-1 (and UTF-8) as it is: each byte one unit.
    QStringDecoder latin1(QStringDecoder::Latin1, QStringDecoder::Flag::Stateless);
    latin1.appendToBuffer(texto.data(), bytes);
}
