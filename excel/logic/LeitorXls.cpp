#include "excel/logic/LeitorXls.h"

#include "core/Datas.h"

#include <QFile>

#include <freexl.h>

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
        return QStringLiteral("o cabeçalho do arquivo está danificado");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QStringLiteral("a estrutura do arquivo está danificada");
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

TLeitorXls::TLeitorXls(const QString &arquivo) : m_arquivo(arquivo)
{
    const void *xls = nullptr;
    int r = freexl_open(QFile::encodeName(arquivo).constData(), &xls);
    if (r != FREEXL_OK)
        Falha(r);
    m_xls = xls;
    unsigned folhas = 0;
    r = freexl_get_info(m_xls, FREEXL_BIFF_SHEET_COUNT, &folhas);
    if (r == FREEXL_OK && folhas == 0)
        r = FREEXL_BIFF_ILLEGAL_SHEET_INDEX;
    if (r == FREEXL_OK)
        r = freexl_select_active_worksheet(m_xls, 0);
    const char *nome = nullptr;
    if (r == FREEXL_OK)
        r = freexl_get_worksheet_name(m_xls, 0, &nome);
    if (r == FREEXL_OK)
        r = freexl_worksheet_dimensions(m_xls, &m_linhas, &m_colunas);
    if (r != FREEXL_OK) {
        freexl_close(m_xls);
        m_xls = nullptr;
        Falha(r);
    }
    m_nomeFolha = QString::fromUtf8(nome);
}

TLeitorXls::~TLeitorXls()
{
    if (m_xls)
        freexl_close(m_xls);
}

void TLeitorXls::Falha(int codigo) const
{
    throw ELeitorPlanilha(QStringLiteral("O arquivo \"%1\" não pode ser lido como planilha do Excel 97-2003 (.xls): %2.")
                              .arg(m_arquivo, CausaFreeXl(codigo)));
}

int TLeitorXls::Progresso() const
{
    return m_linhas == 0 ? 1000 : int(qint64(m_proxima) * 1000 / m_linhas);
}

bool TLeitorXls::ProximaLinha(TLinhaPlanilha &linha)
{
    while (m_proxima < m_linhas) {
        const unsigned l = m_proxima++;
        linha.Numero = int(l) + 1;
        linha.Celulas.clear();
        for (unsigned short c = 0; c < m_colunas; ++c) {
            FreeXL_CellValue valor;
            const int r = freexl_get_cell_value(m_xls, l, c, &valor);
            if (r != FREEXL_OK)
                Falha(r);
            TCelulaPlanilha celula;
            switch (valor.type) {
            case FREEXL_CELL_INT:
                celula.Tipo = TTipoCelula::Numero;
                celula.Numero = valor.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                celula.Tipo = TTipoCelula::Numero;
                celula.Numero = valor.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                celula.Tipo = TTipoCelula::Texto;
                celula.Texto = QString::fromUtf8(valor.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const QString texto = QString::fromUtf8(valor.value.text_value);
                if (DataDoTexto(texto, celula.Numero)) {
                    celula.Tipo = TTipoCelula::Data;
                } else {
                    celula.Tipo = TTipoCelula::Texto;
                    celula.Texto = texto;
                }
                break;
            }
            default:
                break;
            }
            if (!celula.Vazia())
                linha.Celulas.append({int(c), celula});
        }
        if (!linha.Vazia())
            return true;
    }
    return false;
}
