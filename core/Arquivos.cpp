/*
 * Finds and reads embedded resources, parses tab-separated tables out of them, creates uniquely
 * named temporary files and folders, and answers version queries about the running program. A
 * table request goes from LerTabelaRecurso through LerRecurso and CaminhoRecurso to the bytes,
 * which LerTabelaTexto decodes and splits. Temporary names come from a random number and are
 * claimed by creating the entry, with a new number on a clash. Lookups answer a miss with an empty
 * text, while reads and creations raise.
 */
#include "core/Arquivos.h"

#include "core/Recursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

namespace {

// Counted in QString's UTF-16 units, not in encoded bytes.
constexpr int MAX_CAMINHO = 1024;

// Trims blanks and control characters (everything up to the space) at both ends.
QString Aparar(const QString &s)
{
    int ini = 0;
    int fim = s.size();
    while (ini < fim && s[ini].unicode() <= ' ')
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= ' ')
        --fim;
    return s.mid(ini, fim - ini);
}

QString DecodificarUtf8OuAnsi(const QByteArray &bytes)
{
    // UTF-8 goes first because its strict rules rarely accept text in another encoding: the
    // Windows-1252 bytes E7 E3 ("çã") are an error in it. The decoder runs on the assignment, so
    // hasError means something only afterwards.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    // This decoder may not exist in a given Qt build, hence isValid. Latin-1 is the last resort
    // because it maps every byte and cannot fail.
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid()) {
        texto = ansi(bytes);
        if (!ansi.hasError())
            return texto;
    }
    return QString::fromLatin1(bytes);
}

QString Hexadecimal()
{
    // A 32-bit number without leading zeros, so the text has one to eight digits.
    return QString::number(QRandomGenerator::global()->generate(), 16).toUpper();
}

}  // namespace

// ---- Embedded resources ------------------------------------------------------------

QString CaminhoRecurso(const QString &nome)
{
    IniciarRecursos();
    if (nome.isEmpty())
        return QString();
    // A full resource path is taken literally: it is either a file or a miss, with no search by
    // name.
    if (nome.startsWith(QLatin1String(":/")))
        return QFileInfo(nome).isFile() ? nome : QString();
    const QString direto = QStringLiteral(":/") + nome;
    if (QFileInfo(direto).isFile())
        return direto;
    // Walks the whole resource tree when no file sits directly under the root with that name. The
    // first match in the walk's order wins, so names that differ only in folder, letter case or
    // extension can hide each other. Qt's own resources are skipped.
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (caminho.startsWith(QLatin1String(":/qt-project.org")))
            continue;
        const QFileInfo fi(caminho);
        if (fi.fileName().compare(nome, Qt::CaseInsensitive) == 0
            || fi.completeBaseName().compare(nome, Qt::CaseInsensitive) == 0)
            return caminho;
    }
    return QString();
}

QByteArray LerRecurso(const QString &nome)
{
    const QString caminho = CaminhoRecurso(nome);
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EErroRecurso(QStringLiteral("Recurso ") + nome + QStringLiteral(" não encontrado."));
    return f.readAll();
}

TMatrizStr LerTabelaTexto(const QByteArray &conteudo)
{
    TMatrizStr tabela;
    const QString texto = DecodificarUtf8OuAnsi(conteudo);
    const int n = texto.size();
    int ini = 0;
    while (ini < n) {
        int fim = ini;
        while (fim < n && texto[fim] != QLatin1Char('\r') && texto[fim] != QLatin1Char('\n'))
            ++fim;
        // Trimming the line also removes its outer tabs, which is how trailing empty fields get
        // lost: "D, a, empty, b, empty" separated by tabs gives the row a, empty, b.
        const QString linha = Aparar(texto.mid(ini, fim - ini));
        // Steps over CR LF as one break and over a lone CR or LF as one character. On a last line
        // without a break, ini becomes n + 1 and the loop ends.
        ini = fim + ((fim + 1 < n && texto[fim] == QLatin1Char('\r') && texto[fim + 1] == QLatin1Char('\n')) ? 2 : 1);
        if (linha.isEmpty())
            continue;
        const QStringList celulas = linha.split(QLatin1Char('\t'));
        if (Aparar(celulas[0]).toUpper() != QLatin1String("D"))
            continue;
        QStringList linhaTabela;
        linhaTabela.reserve(celulas.size() - 1);
        for (int i = 1; i < celulas.size(); ++i)
            linhaTabela << Aparar(celulas[i]);
        tabela << linhaTabela;
    }
    return tabela;
}

TMatrizStr LerTabelaRecurso(const QString &nome)
{
    return LerTabelaTexto(LerRecurso(nome));
}

// ---- Temporary files and folders ---------------------------------------------------

QString ObterPastaTemporaria()
{
    QString p = QDir::tempPath();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

namespace {

// The temporary folder, which must exist (Qt gives an empty path, read as
// the root folder, when TMPDIR names nothing).
QString PastaTemporariaExistente(const char *oque)
{
    const QString p = QDir::tempPath();
    if (p.isEmpty() || !QFileInfo(p).isDir())
        throw EErroEntradaSaida(QStringLiteral("Não foi possível criar %1: a pasta temporária \"%2\" não existe.")
                                    .arg(QString::fromUtf8(oque), p));
    return ObterPastaTemporaria();
}

}  // namespace

QString ObterArquivoTemporario(const QString &prefixo)
{
    const QString base = PastaTemporariaExistente("um arquivo temporário") + prefixo.left(3);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = base + Hexadecimal() + QStringLiteral(".tmp");
        if (nome.size() > MAX_CAMINHO)
            break;
        QFile f(nome);
        // NewOnly makes the existence test and the creation one step, so two processes drawing the
        // same number cannot both get the file.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return nome;
        }
        if (f.error() != QFileDevice::OpenError || !QFileInfo::exists(nome))
            break;  // not a name clash: the folder cannot be written
    }
    throw EErroEntradaSaida(QStringLiteral("Não foi possível criar um arquivo temporário em ")
                            + ObterPastaTemporaria() + QLatin1Char('.'));
}

QString CriarArquivoTemporario(const QString &prefixo, const QString &extensao)
{
    const QString nome = ObterArquivoTemporario(prefixo);
    // No extension (a picture of a kind without one): the file keeps its name.
    if (extensao.isEmpty())
        return nome;
    const QString novo = nome + extensao;
    // QFile::rename does not overwrite, so an existing target counts as a failure too. The
    // extension is appended as given and must bring its own dot.
    if (novo.size() > MAX_CAMINHO || !QFile::rename(nome, novo)) {
        QFile::remove(nome);
        throw EErroEntradaSaida(QStringLiteral("Não foi possível renomear o arquivo ") + nome + QStringLiteral(" para ")
                                + novo + QLatin1Char('.'));
    }
    return novo;
}

QString CriarPastaTemporaria(const QString &prefixo)
{
    QDir temp(PastaTemporariaExistente("uma pasta temporária"));
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = prefixo + Hexadecimal();
        // mkdir fails on an existing folder, which claims the name as NewOnly does for files. The
        // prefix is used whole here, not cut to three characters.
        if (temp.mkdir(nome, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return temp.filePath(nome);
        if (!temp.exists(nome))
            break;
    }
    throw EErroEntradaSaida(QStringLiteral("Não foi possível criar uma pasta temporária em ") + ObterPastaTemporaria()
                            + QLatin1Char('.'));
}

// ---- Version --------------------------------------------------------------------

QString VersaoPrograma()
{
#ifdef TARVO_VERSAO
    // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
    return QStringLiteral(TARVO_VERSAO);
#else
    return QStringLiteral("1.4.0");
#endif
}

QString ObterInfoVersao(const QString &arquivo, const QString &chave)
{
    if (arquivo.isEmpty() || QCoreApplication::instance() == nullptr)
        return QString();
    // Canonical paths resolve symbolic links and relative parts, so the program is recognised by
    // whatever path it is named.
    const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString pedido = QFileInfo(arquivo).canonicalFilePath();
    // canonicalFilePath is empty for a missing file; without the first test, two empty paths would
    // compare as equal.
    if (pedido.isEmpty() || pedido != proprio)
        return QString();
    auto igual = [&](const char *k) { return chave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (igual("ProductVersion"))
        return VersaoPrograma().section(QLatin1Char('.'), 0, 1);  // "1.4"
    if (igual("FileVersion"))
        return VersaoPrograma() + QStringLiteral(".0");
    if (igual("ProductName") || igual("FileDescription"))
        return QStringLiteral("Tarvo");
    if (igual("InternalName"))
        return QStringLiteral("TARVO");
    if (igual("CompanyName"))
        return QStringLiteral("Kerva");
    return QString();
}

// ---- Others -----------------------------------------------------------------------

bool InteiroNaLista(int valor, const TVetorInt &lista)
{
    return lista.contains(valor);
}
