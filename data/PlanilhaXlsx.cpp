#include "data/PlanilhaXlsx.h"

#include "data/ArquivoDestino.h"
#include "data/ZipLeitura.h"

#include "core/ErrosSistema.h"
#include "core/NumerosC.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace {

// "A1", "AB12".
QString NomeCelula(int linha, int coluna)
{
    QString letras;
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha + 1);
}

// Characters of the longest line of a text (counted in place: a sheet of a
// million rows measures a million texts).
int CaracteresTexto(const QString &texto)
{
    qsizetype maior = 0, inicio = 0;
    for (qsizetype i = texto.indexOf(u'\n'); i >= 0; i = texto.indexOf(u'\n', inicio)) {
        maior = qMax(maior, i - inicio);
        inicio = i + 1;
    }
    return int(qMax(maior, texto.size() - inicio));
}

// Characters a number takes in the General format, which shows at most 11:
// those of its shortest text at 15 significant digits, written into a buffer
// of the stack.
int CaracteresNumero(double valor)
{
    char texto[32];
    const std::to_chars_result r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::general, 15);
    return r.ec == std::errc() ? qMin(11, int(r.ptr - texto)) : 11;
}

// Width of a column whose longest text has that many characters: the
// characters (a bold one a tenth wider) and room for the cell's margins.
double LarguraAjustada(int caracteres, bool negrito)
{
    return caracteres * (negrito ? 1.1 : 1.0) + 1.0;
}

// Why a part came out short: the library tells no failed write of its
// temporary files, but the system's error it left says a full disk. A part
// (or the workbook) that stopped at the size this process may write a file
// to (RLIMIT_FSIZE) was cut by that limit, whatever error the library left.
QString CausaIncompleta(int sistema, qint64 tamanhoCortado = -1)
{
    if (sistema == ENOSPC || sistema == EFBIG || sistema == EDQUOT || sistema == EIO)
        return MotivoErroSistema(sistema);
    rlimit limite{};
    if (tamanhoCortado >= 0 && ::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY
        && quint64(tamanhoCortado) >= quint64(limite.rlim_cur))
        return MotivoErroSistema(EFBIG);
    return QStringLiteral("o disco pode estar cheio");
}

} // namespace

QString MotivoErroPlanilha(int erro, int sistema)
{
    switch (static_cast<lxw_error>(erro)) {
    case LXW_NO_ERROR:
        return QString();
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memória insuficiente");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // A file the library wrote or read: the system tells why.
        if (sistema != 0)
            return MotivoErroSistema(sistema);
        switch (static_cast<lxw_error>(erro)) {
        case LXW_ERROR_CREATING_XLSX_FILE:
            return QStringLiteral("o arquivo não pôde ser criado");
        case LXW_ERROR_CREATING_TMPFILE:
            return QStringLiteral("um arquivo temporário não pôde ser criado");
        case LXW_ERROR_READING_TMPFILE:
            return QStringLiteral("um arquivo temporário não pôde ser lido");
        case LXW_ERROR_ZIP_FILE_ADD:
            return QStringLiteral("uma parte da planilha não pôde ser compactada");
        case LXW_ERROR_ZIP_CLOSE:
            return QStringLiteral("a planilha compactada não pôde ser concluída");
        default:
            return QStringLiteral("erro de gravação da planilha compactada");
        }
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        return QStringLiteral("erro interno da compactação da planilha");
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        return QStringLiteral("a planilha é grande demais para ser compactada");
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
        return QStringLiteral("recurso não disponível nesta versão da biblioteca de planilhas");
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
        return QStringLiteral("um valor vazio foi ignorado");
    case LXW_ERROR_PARAMETER_VALIDATION:
        return QStringLiteral("um valor não é aceito pelo Excel");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QStringLiteral("o nome da planilha passa de 31 caracteres");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("o nome da planilha tem um caractere que o Excel não aceita: [ ] : * ? / \\");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("o nome da planilha não pode começar nem terminar com apóstrofo");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("já existe uma planilha com esse nome");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("o texto passa de 32 caracteres, o limite do Excel");
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("o texto passa de 128 caracteres, o limite do Excel");
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("o texto passa de 255 caracteres, o limite do Excel");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("o texto passa de 32.767 caracteres, o limite do Excel");
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
        return QStringLiteral("erro interno na tabela de textos da planilha");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("a linha ou a coluna passa dos limites do Excel");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
        return QStringLiteral("o endereço passa de 2.079 caracteres, o limite do Excel");
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("a planilha passa de 65.530 endereços, o limite do Excel");
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return QStringLiteral("as dimensões da imagem não puderam ser lidas");
    case LXW_MAX_ERRNO:
        break;
    }
    return QStringLiteral("erro %1 da biblioteca de planilhas").arg(erro);
}

// ---- TFolhaXlsx ---------------------------------------------------------------------------------

TFolhaXlsx::TFolhaXlsx(TPlanilhaXlsx &planilha, lxw_worksheet *folha, QString nome)
    : m_planilha(planilha), m_folha(folha), m_nome(std::move(nome))
{
}

void TFolhaXlsx::Conferir(int erro, int linha, int coluna) const
{
    if (erro == LXW_NO_ERROR)
        return;
    throw EPlanilhaXlsx(QStringLiteral("Não foi possível escrever a célula %1 da planilha \"%2\" (%3).")
                            .arg(NomeCelula(linha, coluna), m_nome,
                                 MotivoErroPlanilha(erro)));
}

void TFolhaXlsx::Medir(int linha, int coluna, int caracteres, const TEstiloCelula &estilo)
{
    m_linhas = qMax(m_linhas, linha + 1);
    if (m_ajuste.size() <= coluna)
        m_ajuste.resize(coluna + 1, 0.0);
    if (caracteres > 0)
        m_ajuste[coluna] = qMax(m_ajuste[coluna], LarguraAjustada(caracteres, estilo.Negrito));
}

void TFolhaXlsx::Texto(int linha, int coluna, const QString &texto, const TEstiloCelula &estilo)
{
    if (!m_planilha.m_livro)
        throw EPlanilhaXlsx(QStringLiteral("A planilha \"%1\" já foi gravada.").arg(m_nome));
    const QByteArray utf8 = texto.toUtf8();
    lxw_format *formato = m_planilha.Formato(estilo);
    // In the constant-memory mode a cell writes the row before it, numbers
    // included.
    const TNumerosComPonto ponto;
    Conferir(texto.isEmpty() ? worksheet_write_blank(m_folha, lxw_row_t(linha), lxw_col_t(coluna), formato)
                             : worksheet_write_string(m_folha, lxw_row_t(linha), lxw_col_t(coluna),
                                                      utf8.constData(), formato),
             linha, coluna);
    Medir(linha, coluna, CaracteresTexto(texto), estilo);
}

void TFolhaXlsx::Numero(int linha, int coluna, double valor, const TEstiloCelula &estilo)
{
    if (!m_planilha.m_livro)
        throw EPlanilhaXlsx(QStringLiteral("A planilha \"%1\" já foi gravada.").arg(m_nome));
    const TNumerosComPonto ponto;
    Conferir(worksheet_write_number(m_folha, lxw_row_t(linha), lxw_col_t(coluna), valor, m_planilha.Formato(estilo)),
             linha, coluna);
    // A formatted number shows about as many characters as its format has; a
    // General one at most 11, so a column already that wide needs no measure
    // of it (a sheet of a million rows writes a million numbers a column).
    int caracteres = int(estilo.FormatoNumero.size());
    if (caracteres == 0 && (coluna >= m_ajuste.size() || m_ajuste[coluna] < LarguraAjustada(11, estilo.Negrito)))
        caracteres = CaracteresNumero(valor);
    Medir(linha, coluna, caracteres, estilo);
}

void TFolhaXlsx::Vazio(int linha, int coluna, const TEstiloCelula &estilo)
{
    Texto(linha, coluna, QString(), estilo);
}

void TFolhaXlsx::LarguraColuna(int coluna, double largura)
{
    m_fixas.insert(coluna, largura);
}

double TFolhaXlsx::Largura(int coluna) const
{
    return m_fixas.value(coluna, coluna < m_ajuste.size() ? m_ajuste[coluna] : 0.0);
}

void TFolhaXlsx::AplicarLarguras()
{
    int colunas = int(m_ajuste.size());
    for (auto c = m_fixas.keyBegin(); c != m_fixas.keyEnd(); ++c)
        colunas = qMax(colunas, *c + 1);
    for (int c = 0; c < colunas; ++c) {
        const double largura = Largura(c);
        if (largura > 0)
            worksheet_set_column(m_folha, lxw_col_t(c), lxw_col_t(c), largura, nullptr);
    }
}

// ---- TPlanilhaXlsx ------------------------------------------------------------------------------

TPlanilhaXlsx::TPlanilhaXlsx(const QString &arquivo, TOpcoes opcoes) : m_arquivo(arquivo)
{
    // The hidden file beside the target (never the open database): made now,
    // so that a folder that cannot be written stops the work before it starts.
    try {
        m_destino = std::make_unique<TArquivoDestino>(arquivo);
    } catch (const TExcecao &e) {
        FalhaDestino(e.Mensagem());
    }
    m_temporario = m_destino->Temporario();
    m_temporarioLocal = QFile::encodeName(m_temporario);
    lxw_workbook_options opcoesLivro{};
    opcoesLivro.constant_memory = opcoes.MemoriaConstante ? LXW_TRUE : LXW_FALSE;
    m_livro = workbook_new_opt(m_temporarioLocal.constData(), &opcoesLivro);
    if (!m_livro)
        FalhaGravacao(QStringLiteral("memória insuficiente"));
}

TPlanilhaXlsx::~TPlanilhaXlsx()
{
    Descartar();
}

void TPlanilhaXlsx::Descartar()
{
    if (m_livro) {
        // Freeing a workbook that was never closed leaves the temporary file of
        // each constant-memory sheet open.
        for (const auto &folha : m_folhas)
            if (folha->m_folha->optimize_tmpfile) {
                std::fclose(folha->m_folha->optimize_tmpfile);
                folha->m_folha->optimize_tmpfile = nullptr;
            }
        lxw_workbook_free(m_livro);
        m_livro = nullptr;
    }
    m_destino.reset();
    m_temporario.clear();
}

void TPlanilhaXlsx::FalhaGravacao(const QString &causa)
{
    Descartar();
    throw EPlanilhaXlsx(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2).")
                            .arg(QDir::toNativeSeparators(m_arquivo), causa));
}

void TPlanilhaXlsx::FalhaDestino(const QString &mensagem)
{
    Descartar();
    const QString m = mensagem.trimmed();
    throw EPlanilhaXlsx(m.endsWith(QLatin1Char('.')) ? m : m + QLatin1Char('.'));
}

TFolhaXlsx &TPlanilhaXlsx::NovaFolha(const QString &nome)
{
    if (!m_livro)
        throw EPlanilhaXlsx(QStringLiteral("A planilha \"%1\" já foi gravada.").arg(nome));
    if (nome.isEmpty())
        throw EPlanilhaXlsx(QStringLiteral("Nome de planilha vazio."));
    const QByteArray utf8 = nome.toUtf8();
    const lxw_error erro = workbook_validate_sheet_name(m_livro, utf8.constData());
    if (erro != LXW_NO_ERROR)
        throw EPlanilhaXlsx(QStringLiteral("Nome de planilha \"%1\" inválido (%2).")
                                .arg(nome, MotivoErroPlanilha(erro)));
    lxw_worksheet *folha = workbook_add_worksheet(m_livro, utf8.constData());
    if (!folha)
        throw EPlanilhaXlsx(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(nome));
    m_folhas.push_back(std::unique_ptr<TFolhaXlsx>(new TFolhaXlsx(*this, folha, nome)));
    return *m_folhas.back();
}

lxw_format *TPlanilhaXlsx::Formato(const TEstiloCelula &estilo)
{
    if (!estilo.Negrito && !estilo.Borda && estilo.CorFundo == SEM_COR && estilo.FormatoNumero.isEmpty())
        return nullptr;
    for (const auto &[e, f] : m_formatos)
        if (e == estilo)
            return f;
    lxw_format *f = workbook_add_format(m_livro);
    if (estilo.Negrito)
        format_set_bold(f);
    if (estilo.Borda)
        format_set_border(f, LXW_BORDER_THIN);
    if (estilo.CorFundo != SEM_COR) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(estilo.CorFundo));
    }
    if (!estilo.FormatoNumero.isEmpty())
        format_set_num_format(f, estilo.FormatoNumero.toUtf8().constData());
    m_formatos.append({estilo, f});
    return f;
}

void TPlanilhaXlsx::PropriedadePersonalizada(const QString &nome, const QString &valor)
{
    if (!m_livro)
        throw EPlanilhaXlsx(QStringLiteral("A planilha \"%1\" já foi gravada.").arg(m_arquivo));
    const QByteArray n = nome.toUtf8();
    const QByteArray v = valor.toUtf8();
    const lxw_error erro = workbook_set_custom_property_string(m_livro, n.constData(), v.constData());
    if (erro != LXW_NO_ERROR)
        FalhaGravacao(MotivoErroPlanilha(erro));
}

void TPlanilhaXlsx::Salvar()
{
    if (!m_livro)
        throw EPlanilhaXlsx(QStringLiteral("A planilha \"%1\" já foi gravada.").arg(m_arquivo));
    for (const auto &folha : m_folhas)
        folha->AplicarLarguras();
    lxw_workbook *livro = m_livro;
    m_livro = nullptr;  // closing frees it, whatever the outcome
    lxw_error erro = LXW_NO_ERROR;
    int sistema = 0;
    {
        // The widths, the styles and (but in the constant-memory mode) every
        // number of the sheets are printed now.
        const TNumerosComPonto ponto;
        errno = 0;
        erro = workbook_close(livro);
        sistema = errno;
    }
    if (erro != LXW_NO_ERROR)
        FalhaGravacao(MotivoErroPlanilha(erro, sistema));
    // Complete (its directory at the end reads) before it goes over the
    // target in one step: a reader sees the old file or the new one.
    // Every sheet whole: its rows went through a temporary file whose failed
    // writes (a full disk) the library does not tell.
    QString incompleta;
    try {
        TArquivoZip zip(m_temporario);
        for (size_t i = 0; i < m_folhas.size() && incompleta.isEmpty(); ++i) {
            const std::unique_ptr<TEntradaZip> entrada = zip.Abrir(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
            QByteArray fim;
            qint64 tamanho = 0;
            while (entrada && !entrada->Fim()) {
                const QByteArray bloco = entrada->LerBloco();
                tamanho += bloco.size();
                fim = (fim + bloco).right(64);
            }
            if (!entrada || !fim.trimmed().endsWith("</worksheet>"))
                incompleta = QStringLiteral("a planilha \"%1\" ficou incompleta; %2")
                                 .arg(m_folhas[i]->Nome(), CausaIncompleta(sistema, tamanho));
        }
    } catch (const TExcecao &) {
        // What the reader says names the hidden file, not the user's.
        incompleta = QStringLiteral("a planilha gravada não pode ser lida; %1")
                         .arg(CausaIncompleta(sistema, QFileInfo(m_temporario).size()));
    }
    if (!incompleta.isEmpty())
        FalhaGravacao(incompleta);
    try {
        m_destino->Concluir();
    } catch (const TExcecao &e) {
        FalhaDestino(e.Mensagem());
    }
    m_temporario.clear();
}
