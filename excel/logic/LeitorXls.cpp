#include "excel/logic/LeitorXls.h"

#include "core/Acompanhamento.h"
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

// How long the reader is waited for between two looks at the stop.
constexpr int FATIA_ESPERA_LEITOR_MS = 100;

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

// FreeXL's text of a date ("2004-01-31"), a date and time ("2004-01-31
// 13:59:59") or a time ("13:59:59"), as a day (invalid for a time alone)
// and a time of day; false when it is none. FreeXL counts the 1900 system's
// serials as Excel does, and gives the day Excel counts as 29 February 1900
// (serial 60), which no QDate holds: `dia29Fevereiro1900` says so.
bool LerTextoFreeXl(const QString &texto, QDate &dia, bool &dia29Fevereiro1900, QTime &hora)
{
    const QString t = texto.trimmed();
    const qsizetype espaco = t.indexOf(u' ');
    const bool soHora = t.size() <= 8 && t.contains(u':');
    dia = QDate();
    dia29Fevereiro1900 = false;
    hora = QTime(0, 0);
    if (soHora) {
        hora = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        return hora.isValid();
    }
    const QString textoDia = espaco < 0 ? t : t.left(espaco);
    dia29Fevereiro1900 = textoDia == u"1900-02-29";
    dia = QDate::fromString(textoDia, QStringLiteral("yyyy-MM-dd"));
    if (espaco >= 0)
        hora = QTime::fromString(t.mid(espaco + 1), QStringLiteral("HH:mm:ss"));
    return (dia.isValid() || dia29Fevereiro1900) && hora.isValid();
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

TLeitorXls::TLeitorXls(const QString &arquivo, const TAcompanhamento *acompanhamento) : m_arquivo(arquivo)
{
    // Most damage to the container is named here, without starting the
    // reader.
    if (const QString defeito = DefeitoArquivoComposto(arquivo); !defeito.isEmpty())
        Falha(defeito);
    // The writer, as the summary information names it.
    const QString aplicativo = AplicativoArquivoComposto(arquivo);
    if (acompanhamento)
        acompanhamento->VerificarParada();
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
    // A slice at a time, so that a stop asked for meanwhile ends the reader
    // at once (a large workbook takes a while).
    while (!leitor.waitForFinished(FATIA_ESPERA_LEITOR_MS) && leitor.state() != QProcess::NotRunning) {
        if (acompanhamento && acompanhamento->PararPedido()) {
            leitor.kill();
            leitor.waitForFinished(-1);
            throw EParadaPedida();
        }
    }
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
    // LibreOffice counts every serial from 30 December 1899, the others as
    // Excel does; a workbook that does not say who wrote it (LibreOffice
    // 7.4's own .xls does not) may be either, and its days up to 28 February
    // 1900 are not certain.
    if (aplicativo.startsWith(u"LibreOffice"))
        m_contagem.InicioContinuo = m_contagem.NegativosDesde30Dezembro = true;
    else if (aplicativo.isEmpty() && !m_contagem.Sistema1904)
        m_contagem.InicioIncerto = TDiaIncerto::Inicio1900;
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
        QDate dia;
        bool dia29Fevereiro1900 = false;
        QTime hora;
        if (LerTextoFreeXl(texto, dia, dia29Fevereiro1900, hora)) {
            celula.Tipo = TTipoCelula::Data;
            celula.Numero = DataDaCelula(dia, dia29Fevereiro1900, QTimeParaHora(hora), celula.Incerteza);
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

double TLeitorXls::DataDaCelula(const QDate &dia, bool dia29Fevereiro1900, double hora, TDiaIncerto &incerteza) const
{
    incerteza = TDiaIncerto::Nenhum;
    // A time alone: its day is not in the text.
    if (!dia.isValid() && !dia29Fevereiro1900)
        return hora;
    // The first day FreeXL gives stands for every day before it too.
    if (m_contagem.Sistema1904) {
        const double data = QDateParaData(dia);
        if (dia == QDate(1904, 1, 2))
            incerteza = TDiaIncerto::Xls;
        return data + hora;
    }
    // Back to the serial FreeXL counted, read in the workbook's count.
    const double serial = dia29Fevereiro1900 ? 60 : SerialExcelDeData(QDateParaData(dia));
    if (serial == 1) {
        incerteza = TDiaIncerto::Xls;
        return (m_contagem.InicioContinuo ? 1 : QDateParaData(dia)) + hora;
    }
    return DataDeSerial(serial + hora, m_contagem, incerteza);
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
