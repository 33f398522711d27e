// Source checks of the layering. The child-window bases reach the main window
// only through TJanelaPrincipal: none of their sources includes the main
// window or the application object, which include the bases (an include
// circle would come back otherwise). No components of the window layers
// include each other around a circle, and no report includes a window.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

TEST(InclusoesBases, BasesNaoIncluemJanelaPrincipalNemAplicacao)
{
    const char *const fontes[] = {"FormFilho.h",         "FormFilho.cpp",     "FormDados.h",
                                  "FormDados.cpp",       "FormPermanente.h",  "FormPermanente.cpp",
                                  "FormNaoPermanente.h", "FormNaoPermanente.cpp", "JanelaPrincipal.h"};
    for (const char *fonte : fontes) {
        SCOPED_TRACE(fonte);
        QFile f(QStringLiteral(TARVO_SOURCE_DIR "/shell/") + QString::fromLatin1(fonte));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(texto.contains(QStringLiteral("#include \"shell/FormPrincipal.h\"")));
        EXPECT_FALSE(texto.contains(QStringLiteral("#include \"shell/Aplicacao.h\"")));
    }
}

namespace {

// The project's own headers a source includes ("folder/Name.h"), as stems
// relative to the source tree ("folder/Name").
QStringList InclusoesProprias(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression inclusao(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\\.h\""));
    QStringList stems;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = inclusao.match(linha);
        if (m.hasMatch())
            stems << m.captured(1);
    }
    return stems;
}

// Every .h and .cpp under the folders, grouped by stem: a component is a
// header with its source, and it depends on each component one of the two
// includes.
QMap<QString, QSet<QString>> GrafoComponentes(const QStringList &pastas)
{
    const QDir raiz(QStringLiteral(TARVO_SOURCE_DIR));
    QMap<QString, QSet<QString>> grafo;
    for (const QString &pasta : pastas) {
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QString stem = raiz.relativeFilePath(caminho);
            stem.chop(QFileInfo(caminho).suffix().size() + 1);
            QSet<QString> &deps = grafo[stem];
            for (const QString &d : InclusoesProprias(caminho))
                if (d != stem)
                    deps.insert(d);
        }
    }
    return grafo;
}

// The circles of the graph (strongly connected sets of more than one
// component), each sorted, among the components the graph holds.
QList<QStringList> Circulos(const QMap<QString, QSet<QString>> &grafo)
{
    QHash<QString, int> indice, menor;
    QStringList pilha;
    QSet<QString> naPilha;
    QList<QStringList> circulos;
    int proximo = 0;
    std::function<void(const QString &)> visitar = [&](const QString &v) {
        indice[v] = menor[v] = proximo++;
        pilha << v;
        naPilha.insert(v);
        for (const QString &w : grafo.value(v)) {
            if (!grafo.contains(w))
                continue;
            if (!indice.contains(w)) {
                visitar(w);
                menor[v] = std::min(menor[v], menor[w]);
            } else if (naPilha.contains(w)) {
                menor[v] = std::min(menor[v], indice[w]);
            }
        }
        if (menor[v] != indice[v])
            return;
        QStringList componente;
        QString w;
        do {
            w = pilha.takeLast();
            naPilha.remove(w);
            componente << w;
        } while (w != v);
        if (componente.size() > 1) {
            componente.sort();
            circulos << componente;
        }
    };
    for (auto it = grafo.cbegin(); it != grafo.cend(); ++it)
        if (!indice.contains(it.key()))
            visitar(it.key());
    return circulos;
}

}  // namespace

// The finder itself: a circle of two windows and one through three files
// are found, a one-way chain is not.
TEST(InclusoesBases, CirculosAchaOsCiclosEIgnoraAsCadeias)
{
    const QMap<QString, QSet<QString>> grafo = {
        {"a/FormX", {"a/RepX"}},        {"a/RepX", {"a/FormX", "shell/logic/RepDados"}},
        {"b/P", {"b/Q"}},               {"b/Q", {"b/R"}},
        {"b/R", {"b/P"}},               {"c/Janela", {"c/Logica"}},
        {"c/Logica", {"core/Externo"}},
    };
    EXPECT_EQ(Circulos(grafo), QList<QStringList>({{"a/FormX", "a/RepX"}, {"b/P", "b/Q", "b/R"}}));
}

// No two components of the layers above data/ include each other, directly
// or around a circle (the header and source of each counted as one). data/
// still has a circle of its own (the connection, its driver and the
// statements that reach each other) and is left out until it is broken.
TEST(InclusoesBases, CamadasSemCirculosDeInclusao)
{
    const QStringList pastas = {"core",      "calc",   "shell",       "analysis", "editors",
                                "inventory", "charts", "interchange", "excel",    "app"};
    const QMap<QString, QSet<QString>> grafo = GrafoComponentes(pastas);
    ASSERT_TRUE(grafo.contains("editors/FormMedicao"));
    ASSERT_TRUE(grafo.value("editors/FormMedicao").contains("shell/FormRegistro"));
    for (const QStringList &circulo : Circulos(grafo))
        ADD_FAILURE() << "include circle: " << circulo.join(QStringLiteral(" <-> ")).toStdString();
}

// A report prints a value its window builds: no report of a window folder
// includes a window (Form*/Frm*) header.
TEST(InclusoesBases, RelatoriosNaoIncluemJanelas)
{
    const QDir raiz(QStringLiteral(TARVO_SOURCE_DIR));
    static const QRegularExpression janela(QStringLiteral("(^|/)(Form|Frm)[A-Z][^/]*$"));
    int relatorios = 0;
    const QStringList pastas = {"shell", "analysis", "editors", "inventory", "charts", "interchange", "excel"};
    for (const QString &pasta : pastas) {
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("Rep*.h"), QStringLiteral("Rep*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            ++relatorios;
            for (const QString &inclusao : InclusoesProprias(caminho))
                EXPECT_FALSE(janela.match(inclusao).hasMatch())
                    << raiz.relativeFilePath(caminho).toStdString() << " includes " << inclusao.toStdString() << ".h";
        }
    }
    EXPECT_GT(relatorios, 30);
}

namespace {

// The folders a source of each folder may include from, as its library links
// them: a folder never reaches above itself or sideways into another window
// folder (editors draws its charts through charts; app puts them together).
const QMap<QString, QStringList> &PastasPermitidas()
{
    static const QStringList base = {"core", "data", "calc", "shell"};
    static const QMap<QString, QStringList> permitidas = {
        {"core", {"core"}},
        {"data", {"core", "data"}},
        {"calc", {"core", "data", "calc"}},
        {"shell", base},
        {"analysis", base + QStringList{"analysis"}},
        {"inventory", base + QStringList{"inventory"}},
        {"charts", base + QStringList{"charts"}},
        {"editors", base + QStringList{"charts", "editors"}},
        {"interchange", base + QStringList{"interchange"}},
        {"excel", base + QStringList{"excel"}},
    };
    return permitidas;
}

// The includes of the project's own folders that a source of `pasta` may not
// have, as "source includes header" lines. A header of the source tree is
// known by its first folder; system and Qt headers are not looked at.
QStringList InclusoesProibidas(const QMap<QString, QSet<QString>> &grafo)
{
    QStringList proibidas;
    for (auto it = grafo.cbegin(); it != grafo.cend(); ++it) {
        const QString pasta = it.key().section(QLatin1Char('/'), 0, 0);
        const QStringList permitidas = PastasPermitidas().value(pasta);
        for (const QString &inclusao : it.value()) {
            const QString alvo = inclusao.section(QLatin1Char('/'), 0, 0);
            if (PastasPermitidas().contains(alvo) && !permitidas.contains(alvo))
                proibidas << it.key() + QStringLiteral(" includes ") + inclusao;
        }
    }
    proibidas.sort();
    return proibidas;
}

}  // namespace

// The check itself: an interchange source reaching into excel, and data
// reaching up into shell, are found; the includes a folder links are not.
TEST(InclusoesBases, InclusoesProibidasAchaQuemIncluiAcimaOuAoLado)
{
    const QMap<QString, QSet<QString>> grafo = {
        {"interchange/logic/LogsDAEE", {"data/PlanilhaXlsx", "excel/logic/ExportacaoExcel", "shell/logic/RepDados"}},
        {"data/DBanco", {"core/Excecoes", "shell/logic/Opcoes"}},
        {"editors/FormCotas", {"charts/logic/Grafico", "editors/logic/CotaVazao"}},
        {"excel/logic/LeitorXlsx", {"data/ZipLeitura"}},
    };
    EXPECT_EQ(InclusoesProibidas(grafo),
              QStringList({"data/DBanco includes shell/logic/Opcoes",
                           "interchange/logic/LogsDAEE includes excel/logic/ExportacaoExcel"}));
}

// Every source includes only from the folders its library links: no layer
// includes one above it, and no window folder includes another one it does
// not link (the interchange files write workbooks through data/, not excel/).
TEST(InclusoesBases, PastasSoIncluemOQueLigam)
{
    const QMap<QString, QSet<QString>> grafo = GrafoComponentes(PastasPermitidas().keys());
    ASSERT_TRUE(grafo.value("interchange/logic/LogsDAEE").contains("data/PlanilhaXlsx"));
    for (const QString &proibida : InclusoesProibidas(grafo))
        ADD_FAILURE() << proibida.toStdString();
}
