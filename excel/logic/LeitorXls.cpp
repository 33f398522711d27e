#include "excel/logic/LeitorXls.h"

#include "core/Datas.h"
#include "core/ErrosSistema.h"
#include "excel/logic/DocumentoComposto.h"
#include "excel/logic/FluxoXls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <freexl.h>

#include <cmath>
#include <cstring>

namespace {

QString CausaFreeXl(int codigo)
{
    switch (codigo) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("o arquivo não existe ou não pode ser lido");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return CausaCabecalhoDanificado();
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return CausaEstruturaDanificada();
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_ILLEGAL_RK_VALUE:
        return QStringLiteral("os dados da pasta de trabalho estão danificados");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("o arquivo não contém uma pasta de trabalho do Excel");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("a pasta de trabalho não tem planilha");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("os textos estão numa codificação que não pode ser lida");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("o arquivo está gravemente danificado");
    default:
        break;
    }
    return QStringLiteral("erro %1 do FreeXL").arg(codigo);
}

// The day number of FreeXL's text of a date ("2004-01-31"), a date and time
// ("2004-01-31 13:59:59") or a time ("13:59:59"); false when it is none.
bool DataDoTexto(const QString &texto, double &data)
{
    const QString t = texto.trimmed();
    const qsizetype espaco = t.indexOf(u' ');
    const bool soHora = t.size() <= 8 && t.contains(u':');
    QDate dia(1899, 12, 30);
    QTime hora(0, 0);
    if (!soHora) {
        dia = QDate::fromString(espaco < 0 ? t : t.left(espaco), QStringLiteral("yyyy-MM-dd"));
        if (espaco >= 0)
            hora = QTime::fromString(t.mid(espaco + 1), QStringLiteral("HH:mm:ss"));
    } else {
        hora = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    }
    if (!dia.isValid() || !hora.isValid())
        return false;
    data = QDateParaData(dia) + QTimeParaHora(hora);
    return true;
}

} // namespace

QString ProgramaLeitorXls()
{
    static const QString programa = [] {
        QStringList lugares;
        if (QCoreApplication::instance()) {
            const QString pasta = QCoreApplication::applicationDirPath();
            lugares << pasta + QStringLiteral("/tarvo-leitor-xls")
                    << QDir::cleanPath(pasta + QStringLiteral("/" TARVO_LEITOR_XLS_INSTALADO));
        }
        lugares << QStringLiteral(TARVO_LEITOR_XLS_CONSTRUCAO);
        for (const QString &lugar : std::as_const(lugares)) {
            if (QFileInfo(lugar).isExecutable())
                return lugar;
        }
        return lugares.first();
    }();
    return programa;
}

TLeitorXls::TLeitorXls(const QString &arquivo) : m_arquivo(arquivo)
{
    // Most damage to the container is named here, without starting the
    // reader.
    if (const QString defeito = DefeitoArquivoComposto(arquivo); !defeito.isEmpty())
        Falha(defeito);
    QProcess leitor;
    leitor.setProgram(ProgramaLeitorXls());
    leitor.setArguments({arquivo});
    leitor.setStandardInputFile(QProcess::nullDevice());
    leitor.setStandardErrorFile(QProcess::nullDevice());
    leitor.start(QIODevice::ReadOnly);
    if (!leitor.waitForStarted(-1))
        throw ELeitorPlanilha(QStringLiteral("O arquivo \"%1\" não pode ser lido: o leitor de planilhas .xls (%2) não "
                                             "pôde ser executado: %3.")
                                  .arg(arquivo, leitor.program(), TraduzirTextoSistema(leitor.errorString())));
    leitor.waitForFinished(-1);
    m_saida = leitor.readAllStandardOutput();
    // A reader that crashed, or ended before it wrote all, read a file that
    // FreeXL cannot read safely.
    if (leitor.exitStatus() != QProcess::NormalExit || leitor.exitCode() != 0)
        Falha(FREEXL_CRAFTED_FILE);
    ExigirFluxo(Ler<quint32>() == MARCA_FLUXO_XLS);
    if (const qint32 codigo = Ler<qint32>(); codigo != FREEXL_OK)
        Falha(codigo);
    m_nomeFolha = QString::fromUtf8(LerTexto());
    m_linhas = Ler<quint32>();
    m_colunas = Ler<quint32>();
    const quint32 sistema = Ler<quint32>();
    ExigirFluxo(sistema == FREEXL_BIFF_DATEMODE_1900 || sistema == FREEXL_BIFF_DATEMODE_1904);
    m_contagem.Sistema1904 = sistema == FREEXL_BIFF_DATEMODE_1904;
}

template <typename T>
T TLeitorXls::Ler()
{
    T valor{};
    ExigirFluxo(m_saida.size() - m_posicao >= qsizetype(sizeof valor));
    std::memcpy(&valor, m_saida.constData() + m_posicao, sizeof valor);
    m_posicao += sizeof valor;
    return valor;
}

QByteArrayView TLeitorXls::LerTexto()
{
    const quint32 n = Ler<quint32>();
    ExigirFluxo(quint64(m_saida.size() - m_posicao) >= n);
    const QByteArrayView texto(m_saida.constData() + m_posicao, qsizetype(n));
    m_posicao += n;
    return texto;
}

void TLeitorXls::ExigirFluxo(bool condicao) const
{
    if (!condicao)
        Falha(FREEXL_CRAFTED_FILE);
}

void TLeitorXls::Falha(int codigo) const
{
    Falha(CausaFreeXl(codigo));
}

void TLeitorXls::Falha(const QString &causa) const
{
    throw ELeitorPlanilha(QStringLiteral("O arquivo \"%1\" não pode ser lido como planilha do Excel 97-2003 (.xls): %2.")
                              .arg(m_arquivo, causa));
}

int TLeitorXls::Progresso() const
{
    if (m_fim || m_linhas == 0)
        return 1000;
    return int(qint64(m_lidas) * 1000 / m_linhas);
}

TCelulaPlanilha TLeitorXls::LerCelula()
{
    TCelulaPlanilha celula;
    const quint8 tipo = Ler<quint8>();
    switch (tipo) {
    case FREEXL_CELL_INT:
        celula.Tipo = TTipoCelula::Numero;
        celula.Numero = Ler<qint32>();
        break;
    case FREEXL_CELL_DOUBLE:
        celula.Tipo = TTipoCelula::Numero;
        celula.Numero = Ler<double>();
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        celula.Tipo = TTipoCelula::Texto;
        celula.Texto = QString::fromUtf8(LerTexto());
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        const QString texto = QString::fromUtf8(LerTexto());
        if (DataDoTexto(texto, celula.Numero)) {
            celula.Tipo = TTipoCelula::Data;
            // The first day FreeXL gives stands for every day before it too.
            const QDate primeiro = m_contagem.Sistema1904 ? QDate(1904, 1, 2) : QDate(1900, 1, 1);
            if (tipo != FREEXL_CELL_TIME && std::trunc(celula.Numero) == QDateParaData(primeiro))
                celula.Incerteza = TDiaIncerto::Xls;
        } else {
            celula.Tipo = TTipoCelula::Texto;
            celula.Texto = texto;
        }
        break;
    }
    default:
        // A type FreeXL does not give: the text it was written with is
        // passed over, the cell left empty.
        LerTexto();
        break;
    }
    return celula;
}

bool TLeitorXls::ProximaLinha(TLinhaPlanilha &linha)
{
    while (!m_fim) {
        const qint32 numero = Ler<qint32>();
        if (numero == FALHA_FLUXO_XLS)
            Falha(Ler<qint32>());
        if (numero == FIM_FLUXO_XLS) {
            ExigirFluxo(m_posicao == m_saida.size());
            m_fim = true;
            break;
        }
        ExigirFluxo(numero > 0 && quint32(numero) > m_lidas && quint32(numero) <= m_linhas);
        const quint32 celulas = Ler<quint32>();
        ExigirFluxo(celulas > 0 && celulas <= m_colunas);
        linha.Numero = numero;
        linha.Celulas.clear();
        int anterior = -1;
        for (quint32 i = 0; i < celulas; ++i) {
            const quint16 coluna = Ler<quint16>();
            ExigirFluxo(int(coluna) > anterior && coluna < m_colunas);
            anterior = coluna;
            if (const TCelulaPlanilha celula = LerCelula(); !celula.Vazia())
                linha.Celulas.append({int(coluna), celula});
        }
        m_lidas = quint32(numero);
        if (!linha.Vazia())
            return true;
    }
    return false;
}
