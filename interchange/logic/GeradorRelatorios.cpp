/*
 * Builds the java command line for the report generator and hands it to a replaceable starter kept
 * in one static function object; IniciarGeradorRelatorios joins the two.
 */
#include "interchange/logic/GeradorRelatorios.h"

#include "core/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
TIniciarProcesso &Iniciador()
{
    // Made on the first call, so the starter is ready whichever of the callers comes first.
    static TIniciarProcesso iniciar = IniciarProcessoDesanexado;
    return iniciar;
}
} // namespace

TComandoRelatorio MontarComandoRelatorio(const QString &pastaPrograma, int bancoTipo, const QString &bancoNome)
{
    TComandoRelatorio c;
    c.Programa = QStringLiteral("java");
    c.Pasta = pastaPrograma;
    c.Argumentos = {QStringLiteral("-jar"), QDir(pastaPrograma).filePath(QStringLiteral("GeraRelatorios.jar")),
                    QString::number(bancoTipo), bancoNome};
    return c;
}

bool IniciarProcessoDesanexado(const TComandoRelatorio &comando)
{
    // A missing jar would only show in the process that java starts.
    if (comando.Argumentos.size() > 1 && !QFileInfo::exists(comando.Argumentos[1]))
        return false;
    return QProcess::startDetached(comando.Programa, comando.Argumentos, comando.Pasta);
}

void DefinirIniciarProcesso(TIniciarProcesso iniciar)
{
    // Calling an empty std::function throws, so an empty one becomes the real starter here and
    // Iniciador() can be called unchecked.
    Iniciador() = iniciar ? std::move(iniciar) : TIniciarProcesso(IniciarProcessoDesanexado);
}

bool IniciarGeradorRelatorios(const QString &pastaPrograma)
{
    return Iniciador()(MontarComandoRelatorio(pastaPrograma, Config().BancoTipo, Config().BancoNome));
}
