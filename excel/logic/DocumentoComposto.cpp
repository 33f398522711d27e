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

} // namespace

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
