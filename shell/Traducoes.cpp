#include "shell/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator> g_tradutor;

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
    return idioma.isEmpty() ? QStringLiteral("?") : idioma;
}

void RemoverTraducoesQt()
{
    if (g_tradutor) {
        QCoreApplication::removeTranslator(g_tradutor.get());
        g_tradutor.reset();
    }
}
