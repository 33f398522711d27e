#include "data/ZipLeitura.h"

#include "core/ErrosSistema.h"
#include "data/BancosAbertos.h"

#include <zlib.h>

namespace {

// The size of the blocks read and inflated: small enough that a block, and
// the text an XML reader decodes from it (two bytes a character), stay well
// below the sizes the allocator maps and unmaps afresh every time.
constexpr qint64 BLOCO = 16 * 1024;
// The end record is looked for in this much of the file's tail first: it is
// nearly always there (a workbook has no zip comment, or a short one), and
// the whole tail of up to 64 KiB is read only when it is not.
constexpr qint64 CAUDA_CURTA = 1024;
constexpr quint32 ASSINATURA_FIM = 0x06054b50u;
constexpr quint32 ASSINATURA_DIRETORIO = 0x02014b50u;
constexpr quint32 ASSINATURA_LOCAL = 0x04034b50u;
constexpr qint64 TAMANHO_FIM = 22;
constexpr qint64 TAMANHO_DIRETORIO = 46;
constexpr qint64 TAMANHO_LOCAL = 30;
constexpr qint64 COMENTARIO_MAXIMO = 0xFFFF;
constexpr quint16 OPCAO_CRIPTOGRAFADA = 0x0001;
constexpr quint16 OPCAO_UTF8 = 0x0800;
constexpr quint16 METODO_ARMAZENADO = 0;
constexpr quint16 METODO_DEFLATE = 8;

quint16 U16(const QByteArray &b, qint64 i)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + i;
    return quint16(p[0] | p[1] << 8);
}

quint32 U32(const QByteArray &b, qint64 i)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + i;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

QString Chave(const QString &nome)
{
    return nome.toLower();
}

} // namespace

struct TInfladorZip {
    z_stream z{};
    bool iniciado = false;
    bool fimFluxo = false;
    ~TInfladorZip()
    {
        if (iniciado)
            inflateEnd(&z);
    }
};

// ---- TArquivoZip ----------------------------------------------------------------------------------

TArquivoZip::TArquivoZip(const QString &arquivo) : m_arquivo(arquivo)
{
    // Never a file an SQLite connection of the process has open: closing it
    // here would drop that connection's locks.
    if (const QString motivo = MotivoArquivoDeBancoAberto(arquivo); !motivo.isEmpty())
        throw EZipInvalido(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(arquivo, motivo));
    // Reads go where they are wanted, in blocks: the device's own buffer
    // would only copy them once more.
    if (!m_arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EZipInvalido(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                               .arg(arquivo, TraduzirTextoSistema(m_arquivo.errorString())));
    m_tamanhoArquivo = m_arquivo.size();
    LerDiretorio();
}

TArquivoZip::~TArquivoZip() = default;

QByteArray TArquivoZip::LerTrecho(qint64 posicao, qint64 tamanho)
{
    QByteArray b;
    LerTrecho(posicao, tamanho, b);
    return b;
}

void TArquivoZip::LerTrecho(qint64 posicao, qint64 tamanho, QByteArray &destino)
{
    if (posicao < 0 || tamanho < 0 || posicao > m_tamanhoArquivo || tamanho > m_tamanhoArquivo - posicao)
        throw EZipInvalido(QStringLiteral("o arquivo termina antes do fim dos seus dados"));
    if (!m_arquivo.seek(posicao))
        throw EZipInvalido(TraduzirTextoSistema(m_arquivo.errorString()));
    if (destino.isDetached() && destino.capacity() >= tamanho)
        destino.resize(tamanho);
    else
        destino = QByteArray(tamanho, Qt::Uninitialized);
    if (m_arquivo.read(destino.data(), tamanho) != tamanho)
        throw EZipInvalido(QStringLiteral("falha na leitura do arquivo: %1")
            .arg(TraduzirTextoSistema(m_arquivo.errorString())));
}

void TArquivoZip::LerDiretorio()
{
    // The end record is the last thing in the file, before a comment of at
    // most 64 KiB.
    // The last record that fits found in a short tail is the last one in
    // the whole tail too: the rest of it lies before.
    const qint64 caudaToda = qMin(m_tamanhoArquivo, TAMANHO_FIM + COMENTARIO_MAXIMO);
    if (caudaToda < TAMANHO_FIM)
        throw EZipInvalido(QStringLiteral("o arquivo não é um arquivo zip"));
    qint64 cauda = qMin(caudaToda, CAUDA_CURTA);
    qint64 inicioCauda = 0;
    QByteArray fim;
    qint64 p = -1;
    for (;;) {
        inicioCauda = m_tamanhoArquivo - cauda;
        LerTrecho(inicioCauda, cauda, fim);
        const auto *b = reinterpret_cast<const uchar *>(fim.constData());
        for (qint64 i = cauda - TAMANHO_FIM; i >= 0; --i)
            if (b[i] == 0x50 && U32(fim, i) == ASSINATURA_FIM && i + TAMANHO_FIM + U16(fim, i + 20) <= cauda) {
                p = i;
                break;
            }
        if (p >= 0 || cauda == caudaToda)
            break;
        cauda = caudaToda;
    }
    if (p < 0)
        throw EZipInvalido(QStringLiteral("o arquivo não é um arquivo zip"));
    const quint16 disco = U16(fim, p + 4);
    const quint16 discoDiretorio = U16(fim, p + 6);
    const quint16 entradas = U16(fim, p + 10);
    const quint32 tamanhoDiretorio = U32(fim, p + 12);
    const quint32 inicioDiretorio = U32(fim, p + 16);
    if (entradas == 0xFFFF || tamanhoDiretorio == 0xFFFFFFFFu || inicioDiretorio == 0xFFFFFFFFu)
        throw EZipInvalido(QStringLiteral("arquivos zip de 64 bits (ZIP64) não são lidos"));
    if (disco != 0 || discoDiretorio != 0)
        throw EZipInvalido(QStringLiteral("arquivos zip em vários volumes não são lidos"));
    if (qint64(inicioDiretorio) + tamanhoDiretorio > inicioCauda + p)
        throw EZipInvalido(QStringLiteral("o diretório do arquivo zip está fora do arquivo"));

    const QByteArray d = LerTrecho(inicioDiretorio, tamanhoDiretorio);
    qint64 q = 0;
    for (int e = 0; e < entradas; ++e) {
        if (q + TAMANHO_DIRETORIO > d.size() || U32(d, q) != ASSINATURA_DIRETORIO)
            throw EZipInvalido(QStringLiteral("o diretório do arquivo zip está danificado"));
        TDiretorio entrada;
        entrada.Opcoes = U16(d, q + 8);
        entrada.Metodo = U16(d, q + 10);
        entrada.Crc = U32(d, q + 16);
        entrada.Comprimido = U32(d, q + 20);
        entrada.Tamanho = U32(d, q + 24);
        const qint64 nome = U16(d, q + 28);
        const qint64 extra = U16(d, q + 30);
        const qint64 comentario = U16(d, q + 32);
        entrada.Local = U32(d, q + 42);
        if (q + TAMANHO_DIRETORIO + nome + extra + comentario > d.size())
            throw EZipInvalido(QStringLiteral("o diretório do arquivo zip está danificado"));
        const QByteArray bytes = d.mid(q + TAMANHO_DIRETORIO, nome);
        entrada.Nome = (entrada.Opcoes & OPCAO_UTF8) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        q += TAMANHO_DIRETORIO + nome + extra + comentario;
        const QString chave = Chave(entrada.Nome);
        if (!m_porNome.contains(chave))
            m_porNome.insert(chave, m_entradas.size());
        m_entradas.append(entrada);
    }
}

bool TArquivoZip::Contem(const QString &nome) const
{
    return m_porNome.contains(Chave(nome));
}

QStringList TArquivoZip::Nomes() const
{
    QStringList nomes;
    nomes.reserve(m_entradas.size());
    for (const TDiretorio &e : m_entradas)
        nomes << e.Nome;
    return nomes;
}

std::unique_ptr<TEntradaZip> TArquivoZip::Abrir(const QString &nome)
{
    const auto it = m_porNome.constFind(Chave(nome));
    if (it == m_porNome.constEnd())
        throw EZipInvalido(QStringLiteral("falta a parte \"%1\"").arg(nome));
    const TDiretorio &e = m_entradas.at(*it);
    const auto falha = [&](const QString &causa) {
        return EZipInvalido(QStringLiteral("a parte \"%1\" não pode ser lida: %2").arg(e.Nome, causa));
    };
    if (e.Opcoes & OPCAO_CRIPTOGRAFADA)
        throw falha(QStringLiteral("está criptografada"));
    if (e.Metodo != METODO_ARMAZENADO && e.Metodo != METODO_DEFLATE)
        throw falha(QStringLiteral("método de compressão %1 não suportado").arg(e.Metodo));
    if (e.Metodo == METODO_ARMAZENADO && e.Comprimido != e.Tamanho)
        throw falha(QStringLiteral("tamanhos incoerentes"));
    QByteArray local;
    try {
        local = LerTrecho(e.Local, TAMANHO_LOCAL);
    } catch (const EZipInvalido &) {
        throw falha(QStringLiteral("o cabeçalho está fora do arquivo"));
    }
    if (U32(local, 0) != ASSINATURA_LOCAL)
        throw falha(QStringLiteral("o cabeçalho está danificado"));
    const qint64 inicio = e.Local + TAMANHO_LOCAL + U16(local, 26) + U16(local, 28);
    if (inicio + e.Comprimido > m_tamanhoArquivo)
        throw falha(QStringLiteral("os dados terminam depois do fim do arquivo"));
    return std::unique_ptr<TEntradaZip>(
        new TEntradaZip(*this, e.Nome, inicio, e.Comprimido, e.Tamanho, e.Crc, e.Metodo == METODO_DEFLATE));
}

QByteArray TArquivoZip::Ler(const QString &nome, qint64 limite)
{
    const std::unique_ptr<TEntradaZip> entrada = Abrir(nome);
    QByteArray conteudo;
    for (QByteArray bloco = entrada->LerBloco(); !bloco.isEmpty(); bloco = entrada->LerBloco()) {
        if (conteudo.size() + bloco.size() > limite)
            throw EZipInvalido(QStringLiteral("a parte \"%1\" é grande demais").arg(entrada->Nome()));
        conteudo += bloco;
    }
    return conteudo;
}

// ---- TEntradaZip ----------------------------------------------------------------------------------


TEntradaZip::TEntradaZip(TArquivoZip &zip, const QString &nome, qint64 inicio, qint64 comprimido, qint64 tamanho,
                         quint32 crc, bool deflate)
    : m_zip(zip), m_nome(nome), m_inicio(inicio), m_comprimido(comprimido), m_tamanho(tamanho), m_crcEsperado(crc),
      m_deflate(deflate), m_crc(quint32(crc32(0, nullptr, 0)))
{
    if (!m_deflate)
        return;
    if (m_zip.m_infladorLivre) {
        // Another entry's inflater, from the start again: nothing of that
        // entry's data is left in it.
        m_inflador = std::move(m_zip.m_infladorLivre);
        m_inflador->fimFluxo = false;
        m_inflador->z.next_in = nullptr;
        m_inflador->z.avail_in = 0;
        if (inflateReset(&m_inflador->z) != Z_OK)
            m_inflador.reset();
    }
    if (!m_inflador) {
        m_inflador = std::make_unique<TInfladorZip>();
        if (inflateInit2(&m_inflador->z, -MAX_WBITS) != Z_OK)
            Falha(QStringLiteral("sem memória para descomprimir"));
        m_inflador->iniciado = true;
    }
}

TEntradaZip::~TEntradaZip()
{
    if (m_inflador && !m_zip.m_infladorLivre)
        m_zip.m_infladorLivre = std::move(m_inflador);
}

void TEntradaZip::Falha(const QString &causa) const
{
    throw EZipInvalido(QStringLiteral("a parte \"%1\" está danificada: %2").arg(m_nome, causa));
}

void TEntradaZip::Conferir()
{
    m_fim = true;
    if (m_produzidos != m_tamanho)
        Falha(QStringLiteral("tamanho diferente do registrado"));
    if (m_crc != m_crcEsperado)
        Falha(QStringLiteral("CRC diferente do registrado"));
}

QByteArray TEntradaZip::LerBloco()
{
    if (m_fim)
        return {};
    QByteArray saida;
    if (!m_deflate) {
        const qint64 n = qMin(BLOCO, m_tamanho - m_produzidos);
        if (n > 0) {
            saida = m_zip.LerTrecho(m_inicio + m_consumidos, n);
            m_consumidos += n;
        }
    } else {
        z_stream &z = m_inflador->z;
        // Room for what the directory says is left, and one byte more, to
        // see data that runs past it: a small part, or the end of one, takes
        // no whole block (the end of a part is often nothing at all).
        saida = QByteArray(qMin(BLOCO, m_tamanho - m_produzidos + 1), Qt::Uninitialized);
        qint64 produzidos = 0;
        // zlib may still hold output of input it has taken: it is asked
        // first, and fed when it has nothing more to give.
        while (produzidos == 0 && !m_inflador->fimFluxo) {
            z.next_out = reinterpret_cast<Bytef *>(saida.data());
            z.avail_out = uInt(saida.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            produzidos = saida.size() - z.avail_out;
            if (r == Z_STREAM_END) {
                m_inflador->fimFluxo = true;
            } else if (r == Z_BUF_ERROR && z.avail_in > 0) {
                Falha(QStringLiteral("os dados comprimidos não avançam"));
            } else if (r != Z_OK && r != Z_BUF_ERROR) {
                Falha(z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("erro %1 do zlib").arg(r));
            } else if (produzidos == 0 && z.avail_in == 0) {
                const qint64 n = qMin(BLOCO, m_comprimido - m_consumidos);
                if (n == 0)
                    Falha(QStringLiteral("os dados comprimidos terminam antes do fim"));
                m_zip.LerTrecho(m_inicio + m_consumidos, n, m_entrada);
                m_consumidos += n;
                z.next_in = reinterpret_cast<Bytef *>(m_entrada.data());
                z.avail_in = uInt(m_entrada.size());
            }
        }
        saida.resize(produzidos);
    }
    if (saida.isEmpty()) {
        Conferir();
        return {};
    }
    m_produzidos += saida.size();
    if (m_produzidos > m_tamanho)
        Falha(QStringLiteral("mais dados que o tamanho registrado"));
    m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef *>(saida.constData()), uInt(saida.size())));
    return saida;
}
