// Installs the statement check in the test program before any test runs.
#include "common/VerificacaoSQLTeste.h"

#include "data/VerificacaoSQL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <mutex>

namespace {

std::mutex g_mutex;
// Null means statements are judged, a list means they are recorded. It is used only under g_mutex.
QList<TComandoVerificado> *g_gravados = nullptr;

// The source file relative to the source tree (the compiler names it
// relative to the build folder or in full).
QString Relativo(const char *arquivo)
{
    // absoluteFilePath leaves a full path as it is, and cleanPath folds the "..": from /a/build,
    // "../tests/x.cpp" becomes /a/tests/x.cpp, then "tests/x.cpp" when /a is the source tree.
    const QString caminho = QDir::cleanPath(QDir(QStringLiteral(TARVO_BINARY_DIR)).absoluteFilePath(QString::fromUtf8(arquivo)));
    return QDir(QStringLiteral(TARVO_SOURCE_DIR)).relativeFilePath(caminho);
}

void Verificar(const QString &sql, const TOrigemFonte &origem)
{
    TComandoVerificado c;
    c.Arquivo = Relativo(origem.file_name());
    c.DoTeste = c.Arquivo.startsWith(QLatin1String("tests/"));
    {
        // Held only while recording; the judging below runs without the lock.
        std::lock_guard<std::mutex> trava(g_mutex);
        if (g_gravados) {
            c.Sql = sql;
            c.Valores = ValoresColadosSQL(sql);
            g_gravados->append(c);
            return;
        }
    }
    if (c.DoTeste)
        return;
    const QStringList valores = ValoresColadosSQL(sql);
    if (!valores.isEmpty())
        ADD_FAILURE() << "valores colados no texto de um comando executado (" << qPrintable(c.Arquivo) << ':'
                      << origem.line() << "): " << qPrintable(valores.join(QStringLiteral(", "))) << "\n  "
                      << qPrintable(sql);
}

// Initialising this global registers Verificar before main runs; the comma expression just gives
// the call a value to store.
const bool g_instalada = (DefinirVerificacaoSQL(Verificar), true);

} // namespace

TComandosVerificadosGravados::TComandosVerificadosGravados()
{
    std::lock_guard<std::mutex> trava(g_mutex);
    g_gravados = new QList<TComandoVerificado>();
}

TComandosVerificadosGravados::~TComandosVerificadosGravados()
{
    std::lock_guard<std::mutex> trava(g_mutex);
    // Deleted under the lock so that no thread is appending meanwhile; the null that follows turns
    // judging back on.
    delete g_gravados;
    g_gravados = nullptr;
}

QList<TComandoVerificado> TComandosVerificadosGravados::Comandos() const
{
    std::lock_guard<std::mutex> trava(g_mutex);
    // Returns a copy, so the caller can read it while other threads go on recording.
    return g_gravados ? *g_gravados : QList<TComandoVerificado>();
}
