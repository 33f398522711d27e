#include "shell/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator> g_tradutor;

// The program's own catalogue: Qt's texts that Qt's Portuguese catalogue
// lacks (the file dialogs' type column, among others). Searched before it.
class TTradutorPrograma : public QTranslator {
public:
    QString translate(const char *contexto, const char *texto, const char * /*desambiguacao*/,
                      int /*n*/) const override
    {
        struct TTexto {
            const char *contexto, *original, *traducao;
        };
        static const TTexto textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "File Folder", "Pasta de Arquivos"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Alias", "Atalho"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
        };
        if (!contexto || !texto)
            return {};
        for (const TTexto &t : textos)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.original) == 0)
                return QString::fromUtf8(t.traducao);
        return {};
    }
    bool isEmpty() const override { return false; }
};
std::unique_ptr<QTranslator> g_programa;

std::unique_ptr<QTranslator> Carregar(const QLocale &local)
{
    auto t = std::make_unique<QTranslator>();
    // "qt" is the meta catalogue (qtbase and the modules installed beside it).
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogo : {"qt", "qtbase"})
        if (t->load(local, QString::fromLatin1(catalogo), QStringLiteral("_"), pasta))
            return t;
    return nullptr;
}
}  // namespace

QString InstalarTraducoesQt(const QLocale &local)
{
    RemoverTraducoesQt();
    // The program's own texts are Portuguese only: a Portuguese locale gets
    // its own catalogue, any other one Brazilian Portuguese, so that no
    // window mixes two languages.
    std::unique_ptr<QTranslator> t;
    if (local.language() == QLocale::Portuguese)
        t = Carregar(local);
    if (!t)
        t = Carregar(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (!t)
        return QString();
    const QString idioma = t->language();
    QCoreApplication::installTranslator(t.get());
    g_tradutor = std::move(t);
    g_programa = std::make_unique<TTradutorPrograma>();
    QCoreApplication::installTranslator(g_programa.get());  // the last installed is searched first
    return idioma.isEmpty() ? QStringLiteral("?") : idioma;
}

void RemoverTraducoesQt()
{
    for (std::unique_ptr<QTranslator> *t : {&g_programa, &g_tradutor})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
}
