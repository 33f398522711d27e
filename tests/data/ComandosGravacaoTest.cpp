// Row writes of the column map by a writer made afresh for each file (as a
// converter makes its storage objects): the statement text made once per
// table, map and kind of write is written out again when the map's column
// names change, and never serves another kind of write.

#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TBGravacaoTeste : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregChuvas; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
    double Valor = NULO_REAL;
};

TEST(ComandosGravacao, TextoGuardadoSegueOsNomesDoMapaEOTipoDeGravacao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = NovoArquivoEsquema(pasta, QStringLiteral("gravacao.db"));
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivo;
    banco.Conectar();
    TDConsulta(banco).Executar(QStringLiteral("CREATE TABLE TesteGravacao (RegistroID REAL, A REAL, B REAL)"));

    TMapaColunas mapa;
    mapa.Real<TBGravacaoTeste>(QStringLiteral("A"), &TBGravacaoTeste::Valor, TTipoCampo::Real);
    struct Passo {
        const char *coluna;  // the map's column name for this write ("" keeps it)
        bool novo;
        double id, valor;
    } passos[] = {
        {"", true, 1, 10},
        {"", true, 2, 20},
        // Renamed in place: the same map object, the same address.
        {"B", true, 3, 30},
        // Back to a name of equal text held in another string.
        {"A", true, 4, 40},
        // The same table and map, another kind of write.
        {"", false, 1, 11},
    };
    for (const Passo &p : passos) {
        if (*p.coluna)
            mapa.Campos[0].Nome = QString::fromLatin1(p.coluna);
        TBGravacaoTeste r;
        r.RegistroID = p.id;
        r.Valor = p.valor;
        TComandosGravacao gravacao;
        EXPECT_EQ(gravacao.Gravar(banco, QStringLiteral("TesteGravacao"), mapa, r, p.novo, true, false), 1) << p.id;
    }

    TDConsulta c(banco);
    c.Abrir(QStringLiteral("SELECT RegistroID, A, B FROM TesteGravacao WHERE RegistroID > ? ORDER BY RegistroID"), {0});
    const struct {
        double id, a, b;
    } esperadas[] = {{1, 11, NULO_REAL}, {2, 20, NULO_REAL}, {3, NULO_REAL, 30}, {4, 40, NULO_REAL}};
    for (const auto &e : esperadas) {
        ASSERT_FALSE(c.FimDeDados()) << e.id;
        EXPECT_EQ(c.LerFloat(QStringLiteral("RegistroID")), e.id);
        EXPECT_EQ(c.LerFloat(QStringLiteral("A")), e.a) << e.id;
        EXPECT_EQ(c.LerFloat(QStringLiteral("B")), e.b) << e.id;
        c.Proximo();
    }
    EXPECT_TRUE(c.FimDeDados());
}

} // namespace
