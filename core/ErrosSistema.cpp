/*
 * Puts system failures into Portuguese from one constant table, searched by errno value or by
 * English text. MotivoErroSistema returns the text of a code; TraduzirTextoSistema substitutes
 * inside a longer text and keeps what surrounds the match. TextosInglesesSistema lists the same
 * English texts, so an entry added to the table reaches all three.
 */
#include "core/ErrosSistema.h"

#include <cerrno>

namespace {

struct TErroSistema {
    int Codigo;
    const char *Ingles;     // what strerror (glibc) and Qt say
    // Read with fromUtf8, so the literal's bytes must be UTF-8.
    const char *Portugues;
};

// Longest first where one English text holds another.
const TErroSistema ERROS_SISTEMA[] = {
    {ENOSPC, "No space left on device", "não há espaço livre no disco"},
    {EDQUOT, "Disk quota exceeded", "a cota de disco foi excedida"},
    {EFBIG, "File too large", "o arquivo passou do tamanho máximo permitido"},
    {EACCES, "Permission denied", "sem permissão de acesso"},
    {EPERM, "Operation not permitted", "operação não permitida"},
    {ENOENT, "No such file or directory", "o arquivo ou a pasta não existe"},
    {EROFS, "Read-only file system", "a mídia está somente para leitura"},
    {EISDIR, "Is a directory", "é uma pasta, não um arquivo"},
    {ENOTDIR, "Not a directory", "parte do caminho não é uma pasta"},
    {EIO, "Input/output error", "erro de leitura ou gravação no disco"},
    {ENAMETOOLONG, "File name too long", "o nome do arquivo é longo demais"},
    {EEXIST, "File exists", "o arquivo já existe"},
    {EBUSY, "Device or resource busy", "o arquivo está em uso"},
    {ETXTBSY, "Text file busy", "o arquivo está em uso"},
    {ENFILE, "Too many open files in system", "há arquivos abertos demais no sistema"},
    {EMFILE, "Too many open files", "há arquivos abertos demais"},
    {ENOMEM, "Cannot allocate memory", "memória insuficiente"},
    {EXDEV, "Invalid cross-device link", "o arquivo não pode ser movido para outra mídia"},
    {ENOTEMPTY, "Directory not empty", "a pasta não está vazia"},
    {ELOOP, "Too many levels of symbolic links", "o caminho tem links demais"},
    {ENXIO, "No such device or address", "o dispositivo não existe"},
    {ENODEV, "No such device", "o dispositivo não existe"},
    {ESTALE, "Stale file handle", "o arquivo deixou de existir na pasta compartilhada"},
    {ETIMEDOUT, "Connection timed out", "o tempo de espera se esgotou"},
    {EINVAL, "Invalid argument", "operação inválida para o arquivo"},
};

}  // namespace

QString MotivoErroSistema(int codigo)
{
    for (const TErroSistema &e : ERROS_SISTEMA)
        if (e.Codigo == codigo)
            return QString::fromUtf8(e.Portugues);
    // No entry has code 0, so it gets here and is worded without a number; another unlisted code,
    // say 9999, gives "erro 9999 do sistema".
    if (codigo == 0)
        return QStringLiteral("erro desconhecido do sistema");
    return QStringLiteral("erro %1 do sistema").arg(codigo);
}

QString TraduzirTextoSistema(const QString &texto)
{
    QString r = texto;
    // Goes through the whole table, as one text may hold several failures. Order matters: were "No
    // such device" replaced before "No such device or address", the latter would end as "o
    // dispositivo não existe or address".
    for (const TErroSistema &e : ERROS_SISTEMA) {
        const QLatin1StringView ingles(e.Ingles);
        if (r.contains(ingles, Qt::CaseInsensitive))
            r.replace(ingles, QString::fromUtf8(e.Portugues), Qt::CaseInsensitive);
    }
    // Qt's text for a failure it was told no cause of.
    if (r.contains(QLatin1StringView("Unknown error"), Qt::CaseInsensitive))
        r.replace(QLatin1StringView("Unknown error"), QStringLiteral("erro desconhecido do sistema"), Qt::CaseInsensitive);
    return r;
}

// The views point at string literals, which last as long as the program, so the list may outlive
// the call.
QList<QLatin1StringView> TextosInglesesSistema()
{
    QList<QLatin1StringView> l;
    for (const TErroSistema &e : ERROS_SISTEMA)
        l << QLatin1StringView(e.Ingles);
    // Has no errno entry, so it is added by hand, just as TraduzirTextoSistema replaces it apart
    // from the table.
    l << QLatin1StringView("Unknown error");
    return l;
}
