#include "excel/logic/DocumentoComposto.h"

#include <QFile>
#include <QtEndian>


namespace {

constexpr quint32 FIM_CADEIA = 0xFFFFFFFEu;
constexpr quint32 SETOR_LIVRE = 0xFFFFFFFFu;
constexpr qint64 TAMANHO_CABECALHO = 512;
constexpr qint64 TAMANHO_ENTRADA = 128;
constexpr qint64 TAMANHO_MINISSETOR = 64;
constexpr int ENTRADAS_DIFAT_CABECALHO = 109;

enum TTipoEntrada : quint8 { ENTRADA_VAZIA = 0, ENTRADA_PASTA = 1, ENTRADA_FLUXO = 2, ENTRADA_RAIZ = 5 };

// Thrown inside the check only: a defect found, with its cause.
struct TDefeito {
    QString causa;
};

class TDocumento {
public:
    explicit TDocumento(QByteArrayView dados) : m_dados(dados) {}

    void Verificar()
    {
        LerCabecalho();
        LerTabela();
        LerDiretorio();
    }

    // The bytes of the stream of that name (UTF-16, without its final nul,
    // letters in either case) in the root's folder or any other; empty when
    // the document holds none, or the stream is larger than `maximo`.
    QByteArray LerFluxoNomeado(QStringView procurado, quint64 maximo)
    {
        LerCabecalho();
        LerTabela();
        if (m_primeiroDiretorio == FIM_CADEIA || m_primeiroDiretorio == SETOR_LIVRE)
            throw TDefeito{CausaEstruturaDanificada()};
        const QList<qint64> diretorio = Cadeia(m_primeiroDiretorio, 1);
        const qint64 porSetor = m_tamanhoSetor / TAMANHO_ENTRADA;
        for (const qint64 setor : diretorio) {
            for (qint64 e = 0; e < porSetor; ++e) {
                const qint64 entrada = setor + e * TAMANHO_ENTRADA;
                const quint16 bytesNome = U16(entrada + 64);
                if (quint8(m_dados[entrada + 66]) != ENTRADA_FLUXO || bytesNome != (procurado.size() + 1) * 2
                    || bytesNome > 64)
                    continue;
                bool igual = true;
                for (qsizetype i = 0; i < procurado.size() && igual; ++i)
                    igual = QChar::toUpper(char16_t(U16(entrada + 2 * i))) == QChar::toUpper(procurado[i].unicode());
                if (!igual)
                    continue;
                const quint64 tamanho = Tamanho(entrada);
                if (tamanho > maximo)
                    return {};
                return BytesFluxo(diretorio.first(), entrada, tamanho);
            }
        }
        return {};
    }

private:
    quint16 U16(qint64 pos) const { return qFromLittleEndian<quint16>(m_dados.data() + pos); }
    quint32 U32(qint64 pos) const { return qFromLittleEndian<quint32>(m_dados.data() + pos); }

    // Where a sector starts; the sector whole inside the file, or a defect.
    qint64 Setor(quint32 setor) const
    {
        if (setor >= m_setores)
            throw TDefeito{CausaEstruturaDanificada()};
        return (qint64(setor) + 1) * m_tamanhoSetor;
    }

    void LerCabecalho()
    {
        if (m_dados.size() < TAMANHO_CABECALHO || !m_dados.startsWith(ASSINATURA_COMPOSTO))
            throw TDefeito{CausaCabecalhoDanificado()};
        const quint16 ordem = U16(28);
        const quint16 deslocSetor = U16(30);
        const quint16 deslocMini = U16(32);
        if (ordem != 0xFFFE || (deslocSetor != 9 && deslocSetor != 12) || deslocMini != 6)
            throw TDefeito{CausaCabecalhoDanificado()};
        m_tamanhoSetor = qint64(1) << deslocSetor;
        if (m_dados.size() < m_tamanhoSetor)
            throw TDefeito{CausaCabecalhoDanificado()};
        // The header fills the first sector; only whole sectors count.
        m_setores = quint64(m_dados.size() / m_tamanhoSetor - 1);
        m_setoresTabela = U32(44);
        m_primeiroDiretorio = U32(48);
        m_corteMini = U32(56);
        m_primeiroMiniTabela = U32(60);
        m_setoresMiniTabela = U32(64);
        m_primeiroDifat = U32(68);
        m_setoresDifat = U32(72);
        if (m_corteMini != 4096 || m_setoresTabela == 0 || m_setoresTabela > m_setores || m_setoresDifat > m_setores
            || m_setoresMiniTabela > m_setores)
            throw TDefeito{CausaCabecalhoDanificado()};
    }

    // The sectors of the allocation table: the first 109 named in the
    // header, the others in the chain of the extra sectors that name them.
    void LerTabela()
    {
        m_tabela.clear();
        m_tabela.reserve(qsizetype(m_setoresTabela));
        for (int i = 0; i < ENTRADAS_DIFAT_CABECALHO && quint32(m_tabela.size()) < m_setoresTabela; ++i)
            m_tabela.append(Setor(U32(76 + 4 * i)));
        const qint64 porSetor = m_tamanhoSetor / 4;
        quint32 difat = m_primeiroDifat;
        for (quint32 n = 0; quint32(m_tabela.size()) < m_setoresTabela; ++n) {
            if (n >= m_setoresDifat)
                throw TDefeito{CausaEstruturaDanificada()};
            const qint64 inicio = Setor(difat);
            for (qint64 i = 0; i < porSetor - 1 && quint32(m_tabela.size()) < m_setoresTabela; ++i)
                m_tabela.append(Setor(U32(inicio + 4 * i)));
            difat = U32(inicio + 4 * (porSetor - 1));
        }
    }

    // The sector after a sector in its chain, as the allocation table says.
    quint32 Seguinte(quint32 setor) const
    {
        const quint64 porSetor = quint64(m_tamanhoSetor / 4);
        const quint64 setorTabela = setor / porSetor;
        if (setorTabela >= quint64(m_tabela.size()))
            throw TDefeito{CausaEstruturaDanificada()};
        return U32(m_tabela[qsizetype(setorTabela)] + qint64(setor % porSetor) * 4);
    }

    // The sectors of a chain, in order: each whole inside the file, none
    // met twice (no chain is longer than the file's sectors), at least
    // `minimo` of them.
    QList<qint64> Cadeia(quint32 inicio, quint64 minimo) const
    {
        QList<qint64> setores;
        for (quint32 s = inicio; s != FIM_CADEIA; s = Seguinte(s)) {
            if (quint64(setores.size()) >= m_setores)
                throw TDefeito{CausaEstruturaDanificada()};
            setores.append(Setor(s));
        }
        if (quint64(setores.size()) < minimo)
            throw TDefeito{CausaEstruturaDanificada()};
        return setores;
    }

    static quint64 Setores(quint64 bytes, qint64 tamanho) { return (bytes + quint64(tamanho) - 1) / quint64(tamanho); }

    void LerDiretorio()
    {
        if (m_primeiroDiretorio == FIM_CADEIA || m_primeiroDiretorio == SETOR_LIVRE)
            throw TDefeito{CausaEstruturaDanificada()};
        const QList<qint64> diretorio = Cadeia(m_primeiroDiretorio, 1);
        const qint64 porSetor = m_tamanhoSetor / TAMANHO_ENTRADA;
        qint64 pastaTrabalho = -1;
        for (qsizetype s = 0; s < diretorio.size(); ++s) {
            for (qint64 e = 0; e < porSetor; ++e) {
                const qint64 entrada = diretorio[s] + e * TAMANHO_ENTRADA;
                const quint16 nome = U16(entrada + 64);
                const quint8 tipo = quint8(m_dados[entrada + 66]);
                if (nome > 64 || nome % 2 != 0)
                    throw TDefeito{CausaEstruturaDanificada()};
                if (tipo != ENTRADA_VAZIA && tipo != ENTRADA_PASTA && tipo != ENTRADA_FLUXO && tipo != ENTRADA_RAIZ)
                    throw TDefeito{CausaEstruturaDanificada()};
                if ((s == 0 && e == 0) != (tipo == ENTRADA_RAIZ))
                    throw TDefeito{CausaEstruturaDanificada()};
                if (tipo == ENTRADA_FLUXO && pastaTrabalho < 0 && EPastaTrabalho(entrada, nome))
                    pastaTrabalho = entrada;
            }
        }
        // With no workbook stream, FreeXL says so in its own words.
        if (pastaTrabalho >= 0)
            LerFluxo(diretorio.first(), pastaTrabalho);
    }

    // "Workbook", or "Book" in the older files, in UTF-16 with its final nul.
    bool EPastaTrabalho(qint64 entrada, quint16 bytesNome) const
    {
        const auto igual = [&](QLatin1StringView nome) {
            if (bytesNome != (nome.size() + 1) * 2)
                return false;
            for (qsizetype i = 0; i < nome.size(); ++i) {
                const quint16 c = U16(entrada + 2 * i);
                if (c > 0x7F || QChar::toLower(char16_t(c)) != QChar::toLower(char16_t(nome[i].unicode())))
                    return false;
            }
            return true;
        };
        return igual(QLatin1StringView("Workbook")) || igual(QLatin1StringView("Book"));
    }

    quint64 Tamanho(qint64 entrada) const
    {
        // Version 3 documents keep only the low half; the high one may hold
        // anything.
        const quint64 baixo = U32(entrada + 120);
        return m_tamanhoSetor == TAMANHO_CABECALHO ? baixo : baixo | (quint64(U32(entrada + 124)) << 32);
    }

    void LerFluxo(qint64 raiz, qint64 fluxo)
    {
        const quint64 tamanho = Tamanho(fluxo);
        if (tamanho >= m_corteMini) {
            Cadeia(U32(fluxo + 116), Setores(tamanho, m_tamanhoSetor));
            return;
        }
        if (tamanho == 0)
            return;
        // A small stream lives in the root's area, in small sectors chained
        // by the small table.
        const quint64 tamanhoArea = Tamanho(raiz);
        Cadeia(U32(raiz + 116), Setores(tamanhoArea, m_tamanhoSetor));
        const QList<qint64> miniTabela = Cadeia(m_primeiroMiniTabela, m_setoresMiniTabela);
        const quint64 miniSetores = tamanhoArea / TAMANHO_MINISSETOR;
        const quint64 porSetor = quint64(m_tamanhoSetor / 4);
        const quint64 minimo = Setores(tamanho, TAMANHO_MINISSETOR);
        quint64 contados = 0;
        for (quint32 m = U32(fluxo + 116); m != FIM_CADEIA; ++contados) {
            if (contados >= miniSetores || m >= miniSetores || m / porSetor >= quint64(miniTabela.size()))
                throw TDefeito{CausaEstruturaDanificada()};
            m = U32(miniTabela[qsizetype(m / porSetor)] + qint64(m % porSetor) * 4);
        }
        if (contados < minimo)
            throw TDefeito{CausaEstruturaDanificada()};
    }

    // The bytes of a stream whose size was checked against a limit: from
    // its sectors, or from the small sectors of the root's area when it is
    // small. Its chains are checked as LerFluxo checks them.
    QByteArray BytesFluxo(qint64 raiz, qint64 fluxo, quint64 tamanho) const
    {
        QByteArray bytes;
        if (tamanho == 0)
            return bytes;
        if (tamanho >= m_corteMini) {
            for (const qint64 s : Cadeia(U32(fluxo + 116), Setores(tamanho, m_tamanhoSetor)))
                bytes += QByteArrayView(m_dados.data() + s, m_tamanhoSetor);
            bytes.truncate(qsizetype(tamanho));
            return bytes;
        }
        const quint64 tamanhoArea = Tamanho(raiz);
        const QList<qint64> area = Cadeia(U32(raiz + 116), Setores(tamanhoArea, m_tamanhoSetor));
        const QList<qint64> miniTabela = Cadeia(m_primeiroMiniTabela, m_setoresMiniTabela);
        const quint64 miniSetores = tamanhoArea / TAMANHO_MINISSETOR;
        const quint64 porSetor = quint64(m_tamanhoSetor / 4);
        const qint64 miniPorSetor = m_tamanhoSetor / TAMANHO_MINISSETOR;
        for (quint32 m = U32(fluxo + 116); m != FIM_CADEIA && quint64(bytes.size()) < tamanho;) {
            if (m >= miniSetores || m / porSetor >= quint64(miniTabela.size()))
                throw TDefeito{CausaEstruturaDanificada()};
            const qint64 inicio = area[qsizetype(m / quint64(miniPorSetor))] + qint64(m % quint64(miniPorSetor)) * TAMANHO_MINISSETOR;
            bytes += QByteArrayView(m_dados.data() + inicio, TAMANHO_MINISSETOR);
            m = U32(miniTabela[qsizetype(m / porSetor)] + qint64(m % porSetor) * 4);
        }
        if (quint64(bytes.size()) < tamanho)
            throw TDefeito{CausaEstruturaDanificada()};
        bytes.truncate(qsizetype(tamanho));
        return bytes;
    }

    QByteArrayView m_dados;
    qint64 m_tamanhoSetor = TAMANHO_CABECALHO;
    quint64 m_setores = 0;
    quint32 m_setoresTabela = 0;
    quint32 m_primeiroDiretorio = 0;
    quint32 m_corteMini = 0;
    quint32 m_primeiroMiniTabela = 0;
    quint32 m_setoresMiniTabela = 0;
    quint32 m_primeiroDifat = 0;
    quint32 m_setoresDifat = 0;
    QList<qint64> m_tabela;  // where each sector of the allocation table starts
};

// The summary information's property set (the format's identifier of the
// summary, {F29F85E0-4FF9-1068-AB91-08002B27B3D9}, as its bytes lie).
const QByteArray FORMATO_RESUMO = QByteArray::fromHex("e0859ff2f94f6810ab9108002b27b3d9");
constexpr quint32 PROPRIEDADE_PAGINA_CODIGO = 1;
constexpr quint32 PROPRIEDADE_APLICATIVO = 0x12;
constexpr quint16 TIPO_I2 = 2;
constexpr quint16 TIPO_TEXTO = 0x1E;          // a text in the set's code page
constexpr quint16 TIPO_TEXTO_UNICODE = 0x1F;  // a text in UTF-16
// The summary information is a few hundred bytes; a larger one is not read.
constexpr quint64 RESUMO_MAXIMO = 1024 * 1024;

// The application a summary information's bytes name; empty when they name
// none or do not hold a sound property set.
QString AplicativoDoResumo(QByteArrayView resumo)
{
    const auto u16 = [&](qint64 pos) { return qFromLittleEndian<quint16>(resumo.data() + pos); };
    const auto u32 = [&](qint64 pos) { return qFromLittleEndian<quint32>(resumo.data() + pos); };
    const qint64 n = resumo.size();
    if (n < 48 || u16(0) != 0xFFFE || u32(24) < 1 || resumo.sliced(28, 16) != QByteArrayView(FORMATO_RESUMO))
        return {};
    const qint64 secao = u32(44);
    if (secao < 48 || secao > n - 8)
        return {};
    const qint64 fimSecao = qMin<qint64>(n, secao + qint64(u32(secao)));
    const quint32 propriedades = u32(secao + 4);
    if (fimSecao < secao + 8 || quint64(propriedades) * 8 > quint64(fimSecao - secao - 8))
        return {};
    int paginaCodigo = 0;
    qint64 aplicativo = -1;
    for (quint32 i = 0; i < propriedades; ++i) {
        const quint32 id = u32(secao + 8 + 8 * qint64(i));
        const qint64 valor = secao + qint64(u32(secao + 12 + 8 * qint64(i)));
        if (valor < secao + 8 || valor > fimSecao - 8)
            continue;
        if (id == PROPRIEDADE_PAGINA_CODIGO && u16(valor) == TIPO_I2)
            paginaCodigo = u16(valor + 4);
        else if (id == PROPRIEDADE_APLICATIVO)
            aplicativo = valor;
    }
    if (aplicativo < 0)
        return {};
    const quint16 tipo = u16(aplicativo);
    const quint64 quantos = u32(aplicativo + 4);
    const qint64 inicio = aplicativo + 8;
    QString texto;
    if (tipo == TIPO_TEXTO_UNICODE || (tipo == TIPO_TEXTO && paginaCodigo == 1200)) {
        const quint64 bytes = tipo == TIPO_TEXTO_UNICODE ? quantos * 2 : quantos;
        if (bytes > quint64(fimSecao - inicio))
            return {};
        for (qint64 i = 0; i + 1 < qint64(bytes); i += 2)
            texto += QChar(u16(inicio + i));
    } else if (tipo == TIPO_TEXTO) {
        if (quantos > quint64(fimSecao - inicio))
            return {};
        const QByteArrayView bytes = resumo.sliced(inicio, qsizetype(quantos));
        texto = paginaCodigo == 65001 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    } else {
        return {};
    }
    const qsizetype nulo = texto.indexOf(QChar(0));
    return (nulo < 0 ? texto : texto.left(nulo)).trimmed();
}

} // namespace

QString AplicativoDocumentoComposto(QByteArrayView dados)
{
    try {
        TDocumento documento(dados);
        return AplicativoDoResumo(documento.LerFluxoNomeado(u"\x0005SummaryInformation", RESUMO_MAXIMO));
    } catch (const TDefeito &) {
        return {};
    }
}

QString AplicativoArquivoComposto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return {};
    if (const uchar *mapa = f.map(0, f.size()))
        return AplicativoDocumentoComposto(QByteArrayView(mapa, f.size()));
    return AplicativoDocumentoComposto(f.readAll());
}

QString CausaCabecalhoDanificado()
{
    return QStringLiteral("o cabeçalho do arquivo está danificado");
}

QString CausaEstruturaDanificada()
{
    return QStringLiteral("a estrutura do arquivo está danificada");
}

QString DefeitoDocumentoComposto(QByteArrayView dados)
{
    try {
        TDocumento(dados).Verificar();
    } catch (const TDefeito &d) {
        return d.causa;
    }
    return {};
}

QString DefeitoArquivoComposto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("o arquivo não existe ou não pode ser lido");
    if (f.size() == 0)
        return CausaCabecalhoDanificado();
    if (const uchar *mapa = f.map(0, f.size()))
        return DefeitoDocumentoComposto(QByteArrayView(mapa, f.size()));
    return DefeitoDocumentoComposto(f.readAll());
}
