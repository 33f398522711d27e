#include "interchange/logic/TextoAgencia.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the unassigned
// ones keep their own value.
constexpr char16_t TABELA_1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString Invalido(const QString &nome, QStringView texto)
{
    return nome + QStringLiteral(" \"") + texto.trimmed().toString() + QStringLiteral("\" inválido");
}

} // namespace

bool LerArquivoInteiro(QFile &arquivo, QByteArray &bytes)
{
    const qint64 tamanho = arquivo.size() - arquivo.pos();
    // Devices without a size (and sizes no buffer takes) go the usual way.
    if (arquivo.isSequential() || tamanho <= 0 || tamanho >= qint64(std::numeric_limits<qsizetype>::max() / 2)) {
        bytes = arquivo.readAll();
        return arquivo.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(qsizetype(tamanho), Qt::Uninitialized);
#ifdef MADV_HUGEPAGE
    // Fewer pages to fault in as the kernel fills them (a hint only).
    constexpr std::uintptr_t PAGINA = std::uintptr_t(2) << 20;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t de = (inicio + PAGINA - 1) & ~(PAGINA - 1);
    const std::uintptr_t ate = (inicio + std::uintptr_t(tamanho)) & ~(PAGINA - 1);
    if (ate > de)
        madvise(reinterpret_cast<void *>(de), ate - de, MADV_HUGEPAGE);
#endif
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

QString DecodificarWindows1252(QByteArrayView bytes)
{
    QString texto;
    texto.resize(bytes.size());
    QChar *saida = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes.at(i));
        saida[i] = (b >= 0x80 && b <= 0x9F) ? QChar(TABELA_1252[b - 0x80]) : QChar(char16_t(b));
    }
    return texto;
}

namespace {

const QByteArrayView MARCA_UTF8("\xEF\xBB\xBF", 3);

// Whether the bytes are valid UTF-8, decoded by pieces that end at an LF: LF
// never belongs to a sequence of several bytes, so the decoder starts each
// piece clean, and only a reusable buffer is needed.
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

bool Utf8Valido(QByteArrayView bytes)
{
    constexpr qsizetype PEDACO = 1 << 16;
    QString buffer;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = std::min(bytes.size(), inicio + PEDACO);
        if (fim < bytes.size()) {
            const void *lf = std::memchr(bytes.data() + fim, '\n', size_t(bytes.size() - fim));
            fim = lf ? static_cast<const char *>(lf) - bytes.data() + 1 : bytes.size();
        }
        const QByteArrayView pedaco = bytes.sliced(inicio, fim - inicio);
        // Most of an agency file is ASCII: only the rest is decoded.
        if (SoAscii(pedaco)) {
            inicio = fim;
            continue;
        }
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        buffer.resize(utf8.requiredSpace(pedaco.size()));
        utf8.appendToBuffer(buffer.data(), pedaco);
        if (utf8.hasError())
            return false;
        inicio = fim;
    }
    return true;
}

} // namespace

TLinhasTexto::TLinhasTexto(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const char *dados = m_bytes.constData();
    const qsizetype tamanho = m_bytes.size();
    qsizetype inicio = 0;
    if (QByteArrayView(m_bytes).startsWith(MARCA_UTF8)) {
        // The decoder of the whole text also skips a second mark right after the first.
        inicio = MARCA_UTF8.size();
        if (QByteArrayView(m_bytes).sliced(inicio).startsWith(MARCA_UTF8))
            inicio += MARCA_UTF8.size();
        m_utf8 = true;
    } else {
        m_utf8 = Utf8Valido(m_bytes);
    }
    m_inicios.clear();
    // Room for lines of about 80 bytes, without a pass to count them.
    m_inicios.reserve(size_t(tamanho / 80) + 2);
    while (inicio < tamanho) {
        m_inicios.push_back(inicio);
        const void *lf = std::memchr(dados + inicio, '\n', size_t(tamanho - inicio));
        inicio = lf ? static_cast<const char *>(lf) - dados + 1 : tamanho;
    }
    m_inicios.push_back(tamanho);
}

QString TLinhasTexto::Linha(qsizetype i) const
{
    const qsizetype inicio = m_inicios.at(size_t(i));
    // The line with its LF: it is decoded as the whole text decodes it, then
    // loses the LF and a CR before it.
    const QByteArrayView bytes = QByteArrayView(m_bytes).sliced(inicio, m_inicios.at(size_t(i) + 1) - inicio);
    QString linha;
    if (m_utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        linha = utf8(bytes);
    } else {
        linha = DecodificarWindows1252(bytes);
    }
    if (linha.endsWith(QLatin1Char('\n')))
        linha.chop(1);
    if (linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    return linha;
}

QString Colunas(const QString &linha, int inicio, int fim)
{
    return TrechoColunas(linha, inicio, fim).toString();
}

QStringView TrechoColunas(QStringView linha, int inicio, int fim)
{
    if (inicio < 1 || fim < inicio || inicio > linha.size())
        return {};
    return linha.mid(inicio - 1, fim - inicio + 1);
}

int LerInteiroCampo(const QString &campo, const QString &nome, bool sinal)
{
    return LerInteiroCampo(QStringView(campo), nome, sinal);
}

int LerInteiroCampo(QStringView campo, const QString &nome, bool sinal)
{
    const QStringView t = campo.trimmed();
    qsizetype i = 0;
    if (sinal && !t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
        ++i;
    if (i >= t.size())
        throw ECampoInvalido(Invalido(nome, campo));
    for (qsizetype j = i; j < t.size(); ++j)
        if (!EhDigito(t.at(j)))
            throw ECampoInvalido(Invalido(nome, campo));
    // Nine digits or fewer always fit; longer runs go through the text
    // conversion, which refuses what does not fit.
    if (t.size() - i <= 9) {
        int valor = 0;
        for (qsizetype j = i; j < t.size(); ++j)
            valor = valor * 10 + (t.at(j).unicode() - '0');
        return t.at(0) == QLatin1Char('-') ? -valor : valor;
    }
    bool ok = false;
    const int valor = t.toInt(&ok, 10);
    if (!ok)
        throw ECampoInvalido(Invalido(nome, campo));
    return valor;
}

double LerRealCampo(const QString &campo, const QString &nome)
{
    return LerRealCampo(QStringView(campo), nome);
}

double LerRealCampo(QStringView campo, const QString &nome)
{
    const QStringView t = campo.trimmed();
    qsizetype i = 0;
    if (!t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
        ++i;
    int digitos = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (EhDigito(c))
            ++digitos;
        else if (c == QLatin1Char('.') && !ponto)
            ponto = true;
        else
            throw ECampoInvalido(Invalido(nome, campo));
    }
    if (digitos == 0)
        throw ECampoInvalido(Invalido(nome, campo));
    // Digits with at most one point between digits, fifteen digits or fewer:
    // the whole number over a power of ten is exact in both, so the quotient is
    // the correctly rounded value, the one the text conversion gives.
    if (digitos <= 15 && EhDigito(t.at(0)) && EhDigito(t.at(t.size() - 1))) {
        static constexpr double POTENCIAS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 inteiro = 0;
        int decimais = -1;
        for (const QChar c : t) {
            if (c == QLatin1Char('.')) {
                decimais = 0;
                continue;
            }
            inteiro = inteiro * 10 + (c.unicode() - '0');
            if (decimais >= 0)
                ++decimais;
        }
        return double(inteiro) / POTENCIAS[decimais < 0 ? 0 : decimais];
    }
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok)
        throw ECampoInvalido(Invalido(nome, campo));
    return valor;
}
