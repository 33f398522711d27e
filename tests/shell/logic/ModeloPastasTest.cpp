#include "shell/logic/ModeloPastas.h"

#include "core/Constantes.h"
#include "core/Pastas.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Counts the failures QAbstractItemModelTester reports as warnings.
class TFalhasDoTestador {
public:
    TFalhasDoTestador() { s_falhas = 0; m_anterior = qInstallMessageHandler(Registrar); }
    ~TFalhasDoTestador() { qInstallMessageHandler(m_anterior); }
    int Falhas() const { return s_falhas; }

private:
    static void Registrar(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
    {
        if (tipo != QtDebugMsg && texto.contains(QLatin1String("FAIL")))
            ++s_falhas;
    }
    static inline int s_falhas = 0;
    QtMessageHandler m_anterior;
};

TNoPasta No(TUPasta *pasta, int pai, const char *texto, int icone = 1, int selecionado = 2)
{
    return {pasta, pai, QString::fromUtf8(texto), icone, selecionado};
}

}  // namespace

// The model over the whole folder table: each node where the builder put it,
// and a model that passes Qt's own consistency checks.
TEST(ModeloPastas, MirrorsTheTreeOfTheFolderTable)
{
    TUPastas pastas;
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_ADMINISTRADOR}) {
        SCOPED_TRACE(nivel);
        const QList<TNoPasta> nos = TArvorePastas::Montar(pastas, nivel, QStringLiteral("t.db"), QStringLiteral("eu"));
        ASSERT_GT(nos.size(), 10);
        TFalhasDoTestador falhas;
        TModeloPastas modelo;
        QAbstractItemModelTester testador(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
        modelo.Definir(nos);
        int total = 0;
        for (int i = 0; i < nos.size(); ++i) {
            const QModelIndex idx = modelo.Indice(nos.at(i).pasta);
            ASSERT_TRUE(idx.isValid()) << i;
            EXPECT_EQ(modelo.Pasta(idx), nos.at(i).pasta);
            EXPECT_EQ(idx.data().toString(), nos.at(i).texto);
            EXPECT_EQ(idx.data(TModeloPastas::PAPEL_ICONE).toInt(), nos.at(i).icone);
            EXPECT_EQ(idx.data(TModeloPastas::PAPEL_ICONE_SELECIONADO).toInt(), nos.at(i).iconeSelecionado);
            const int pai = nos.at(i).pai;
            EXPECT_EQ(modelo.Pasta(idx.parent()), pai >= 0 ? nos.at(pai).pasta : nullptr) << i;
            total += modelo.rowCount(idx);
        }
        total += modelo.rowCount();
        EXPECT_EQ(total, nos.size());
        EXPECT_EQ(modelo.index(0, 0).data().toString(), QStringLiteral("Banco de Dados (t.db:eu)"));
        modelo.Limpar();
        EXPECT_EQ(falhas.Falhas(), 0);
    }
}

// Order of siblings, orphans at the top, and a parent that is not an earlier
// node (which the builder never gives) kept at the top rather than looping.
TEST(ModeloPastas, ShapeOfASmallTree)
{
    TUPasta a, b, c, d, e, alheia;
    TModeloPastas modelo;
    modelo.Definir({No(&a, -1, "A"), No(&b, 0, "B"), No(&c, -1, "C"), No(&d, 0, "D"), No(&e, 4, "E")});
    ASSERT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.Pasta(modelo.index(0, 0)), &a);
    EXPECT_EQ(modelo.Pasta(modelo.index(1, 0)), &c);
    EXPECT_EQ(modelo.Pasta(modelo.index(2, 0)), &e);
    const QModelIndex ia = modelo.Indice(&a);
    ASSERT_EQ(modelo.rowCount(ia), 2);
    EXPECT_EQ(modelo.index(0, 0, ia).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(modelo.index(1, 0, ia).data().toString(), QStringLiteral("D"));
    EXPECT_EQ(modelo.Indice(&d).parent(), ia);
    EXPECT_EQ(modelo.Indice(&d).row(), 1);
    EXPECT_FALSE(modelo.Indice(&c).parent().isValid());
    EXPECT_EQ(modelo.rowCount(modelo.Indice(&c)), 0);

    // Out of range, other columns, other folders and other models give nothing.
    EXPECT_FALSE(modelo.index(3, 0).isValid());
    EXPECT_FALSE(modelo.index(0, 1).isValid());
    EXPECT_FALSE(modelo.index(-1, 0).isValid());
    EXPECT_FALSE(modelo.Indice(&alheia).isValid());
    EXPECT_FALSE(modelo.Indice(nullptr).isValid());
    EXPECT_EQ(modelo.Pasta(QModelIndex()), nullptr);
    TModeloPastas outro;
    outro.Definir({No(&alheia, -1, "X")});
    EXPECT_EQ(modelo.Pasta(outro.index(0, 0)), nullptr);

    modelo.Limpar();
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_FALSE(modelo.Indice(&a).isValid());
}

// The current node shows its selected icon, the one before goes back to its
// own, and views hear of both.
TEST(ModeloPastas, TheCurrentNodeShowsItsSelectedIcon)
{
    TUPasta a, b, c;
    TModeloPastas modelo;
    modelo.Definir({No(&a, -1, "A", 10, 11), No(&b, 0, "B", 20, 21), No(&c, 0, "C", 30, 31)});
    EXPECT_FALSE(modelo.Indice(&a).data(Qt::DecorationRole).isValid());  // no icons given: none shown
    modelo.Icone = [](int icone) { return QVariant(icone * 100); };
    const QModelIndex ia = modelo.Indice(&a), ib = modelo.Indice(&b), ic = modelo.Indice(&c);
    EXPECT_EQ(ib.data(Qt::DecorationRole).toInt(), 2000);

    QSignalSpy mudancas(&modelo, &QAbstractItemModel::dataChanged);
    modelo.DefinirAtual(ib);
    EXPECT_EQ(ib.data(Qt::DecorationRole).toInt(), 2100);
    EXPECT_EQ(ia.data(Qt::DecorationRole).toInt(), 1000);
    ASSERT_EQ(mudancas.size(), 1);
    EXPECT_EQ(mudancas.at(0).at(0).value<QModelIndex>(), ib);

    modelo.DefinirAtual(ib);  // the same node again: nothing to tell
    EXPECT_EQ(mudancas.size(), 1);

    modelo.DefinirAtual(ic);
    EXPECT_EQ(ib.data(Qt::DecorationRole).toInt(), 2000);
    EXPECT_EQ(ic.data(Qt::DecorationRole).toInt(), 3100);
    ASSERT_EQ(mudancas.size(), 3);
    EXPECT_EQ(mudancas.at(1).at(0).value<QModelIndex>(), ib);
    EXPECT_EQ(mudancas.at(2).at(0).value<QModelIndex>(), ic);

    // A new tree has no current node.
    modelo.Definir({No(&a, -1, "A", 10, 11)});
    EXPECT_FALSE(modelo.Atual().isValid());
    EXPECT_EQ(modelo.Indice(&a).data(Qt::DecorationRole).toInt(), 1000);
}
