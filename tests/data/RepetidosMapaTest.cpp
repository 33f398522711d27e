// The bound repeated-record query of the kinds described by a column map:
// record after record of a kind, through one storage object and through
// others made later (what is kept outlives them), with the same and with other
// patterns of null values, it is the statement the builder makes
// (MontarRepetidos), text, values and value types alike; a value the builder
// refuses is refused the same way. (What the classification answers is
// pinned by the storage tests of each kind.)

#include "BancoEsquemaTeste.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DMapaColunas.h"
#include "data/DRegistroMapeado.h"
#include "data/ExcecoesDados.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <typeinfo>

namespace {

// The values with their types: a double bound where an int was is another
// statement for a server.
QStringList DescreverValores(const QVariantList &valores)
{
    QStringList r;
    for (const QVariant &v : valores)
        r << QString::fromLatin1(v.typeName() ? v.typeName() : "null") + QLatin1Char(':')
                + (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return r;
}

// The main table's column map of a kind; null for a kind without one.
const TMapaColunas *MapaPrincipal(const TDRegistro &arm)
{
    for (const TTabelaMapeada &t : arm.TabelasMapeadas())
        if (t.Colunas && t.Tabela.compare(arm.TabelaPrincipal(), Qt::CaseInsensitive) == 0)
            return t.Colunas;
    return nullptr;
}

// Column i of the map in pattern `padrao`, variant `variante`: null
// (sometimes a blank text) or a value of its type that differs by variant.
void Preencher(const TMapaColunas &mapa, TBRegistro &r, int padrao, int variante)
{
    for (qsizetype i = 0; i < mapa.Campos.size(); ++i) {
        const TCampoMapa &c = mapa.Campos.at(i);
        const int escolha = int((i * 7 + padrao * 5 + i * padrao) % 4);
        const bool nulo = escolha == 0;
        if (c.Tipo == TTipoCampo::Texto) {
            if (!c.DefinirTexto)
                continue;
            static const QString textos[] = {QString(), QStringLiteral("  "), QStringLiteral(" Rio Doce "),
                                             QStringLiteral("Ponte")};
            try {
                c.DefinirTexto(r, variante && !nulo ? textos[escolha] + QStringLiteral("x") : textos[escolha]);
            } catch (const TExcecao &) {
                // A number kept as text: its digits.
                c.DefinirTexto(r, nulo ? QString() : QString::number(escolha + variante));
            }
            continue;
        }
        if (!c.DefinirNumero && !c.DefinirNaSequencia)
            continue;
        double v = NULO_REAL;
        if (!nulo) {
            switch (c.Tipo) {
            case TTipoCampo::Inteiro:
                v = 3 + escolha + 10 * variante;
                break;
            case TTipoCampo::Real:
                v = 1.25 + escolha + variante;
                break;
            case TTipoCampo::Simples:
                v = 0.1 * escolha + variante;  // rounded to single precision when bound
                break;
            case TTipoCampo::Data:
                v = CodificarData(1 + escolha, 3, 1990 + variante);
                break;
            case TTipoCampo::Hora:
                v = 0.125 * escolha + 0.01 * variante;
                break;
            case TTipoCampo::Texto:
                break;
            }
        }
        c.Definir(r, v);
    }
}

class RepetidosMapa : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
    }

    // The builder's statement for the record.
    TSqlParametros DoConstrutor(TDRegistro &arm, const TBRegistro &r, bool completa)
    {
        TDConsultaSQL comando(t->Banco());
        arm.MontarRepetidos(comando, r, completa);
        return comando.Parametros();
    }

    std::unique_ptr<TBancoEsquemaTeste> t;
    QString motivo;
};

TEST_P(RepetidosMapa, EachRecordOfAKindGetsTheBuildersStatementWhateverItsNulls)
{
    EXIGIR_BANCO(t, motivo);
    int comMapa = 0;
    for (TTipoRegistro tipo = 1; tipo <= 40; ++tipo) {
        const std::unique_ptr<TDRegistro> armPrimeiro = t->Banco().CriarArmazenador(tipo);
        if (!armPrimeiro)
            continue;
        const TMapaColunas *mapa = MapaPrincipal(*armPrimeiro);
        if (!mapa)
            continue;
        ++comMapa;
        // Each pattern twice (the second binds other values into the text
        // kept), and the first patterns again after the others, through
        // another storage object of the kind.
        for (const int padrao : {0, 1, 2, 3, 4, 5, 0, 1}) {
            const std::unique_ptr<TDRegistro> outro = t->Banco().CriarArmazenador(tipo);
            for (int variante = 0; variante < 2; ++variante) {
                TDRegistro *const arm = variante == 0 ? armPrimeiro.get() : outro.get();
                std::unique_ptr<TBRegistro> r = arm->NovoRegistro();
                Preencher(*mapa, *r, padrao, variante);
                r->RegistroID = (padrao + variante) % 3 == 0 ? NULO_REAL : 100 + padrao;
                for (const bool completa : {false, true}) {
                    const TSqlParametros esperado = DoConstrutor(*arm, *r, completa);
                    const TSqlParametros obtido = arm->RepetidosParametros(*r, completa);
                    ASSERT_EQ(obtido.Texto, esperado.Texto) << "kind " << tipo << " pattern " << padrao;
                    ASSERT_EQ(DescreverValores(obtido.Parametros), DescreverValores(esperado.Parametros))
                        << "kind " << tipo << " pattern " << padrao << " variant " << variante;
                    // And it runs: the record is nobody's copy in an empty
                    // database (a kind never classified builds nothing).
                    if (!esperado.Texto.isEmpty()) {
                        ASSERT_EQ(arm->ClassificarRepetido(*r), REPETIDO_NENHUM) << "kind " << tipo;
                    }
                }
            }
        }
    }
    EXPECT_GE(comMapa, 15);  // the measurement kinds at least
}

TEST_P(RepetidosMapa, AValueTheBuilderRefusesIsRefusedAfterItsPatternWasKept)
{
    EXIGIR_BANCO(t, motivo);
    // Every kind with a map: the value that cannot be bound goes into a
    // column of its type once the record's pattern is known.
    int provados = 0;
    for (TTipoRegistro tipo = 1; tipo <= 40; ++tipo) {
        const std::unique_ptr<TDRegistro> arm = t->Banco().CriarArmazenador(tipo);
        const TMapaColunas *mapa = arm ? MapaPrincipal(*arm) : nullptr;
        if (!mapa)
            continue;
        {
            std::unique_ptr<TBRegistro> r = arm->NovoRegistro();
            if (DoConstrutor(*arm, *r, true).Texto.isEmpty())
                continue;  // never classified
        }
        for (const TCampoMapa &c : mapa->Campos) {
            if (c.Papel != CAMPO_CHAVE && c.Papel != CAMPO_COMPARADO)
                continue;
            const bool texto = c.Tipo == TTipoCampo::Texto;
            if (!(texto ? bool(c.DefinirTexto) : (c.Tipo == TTipoCampo::Real || c.Tipo == TTipoCampo::Simples)))
                continue;
            std::unique_ptr<TBRegistro> r = arm->NovoRegistro();
            Preencher(*mapa, *r, 1, 0);
            if (texto) {
                // A column that keeps any text (not a number kept as text).
                try {
                    c.DefinirTexto(*r, QStringLiteral("Rio"));
                } catch (const TExcecao &) {
                    continue;
                }
            } else
                c.Definir(*r, 2.5);
            arm->RepetidosParametros(*r, true);  // the pattern kept
            if (texto)
                c.DefinirTexto(*r, QString(QChar(0xD800)) + QStringLiteral("x"));  // a lone surrogate
            else
                c.Definir(*r, std::numeric_limits<double>::infinity());
            if (texto) {
                EXPECT_THROW(DoConstrutor(*arm, *r, true), EDTextoInvalido) << c.Nome.toStdString();
                EXPECT_THROW(arm->RepetidosParametros(*r, true), EDTextoInvalido) << c.Nome.toStdString();
            } else {
                EXPECT_THROW(DoConstrutor(*arm, *r, true), EConvertError) << c.Nome.toStdString();
                EXPECT_THROW(arm->RepetidosParametros(*r, true), EConvertError) << c.Nome.toStdString();
            }
            EXPECT_THROW(arm->ClassificarRepetido(*r), EDFalhaAcesso) << c.Nome.toStdString();
            ++provados;
            break;  // one column per kind
        }
    }
    EXPECT_GE(provados, 10);
}

// Sets column c of the record: null, or a value of its type.
void DefinirColuna(const TCampoMapa &c, TBRegistro &r, bool nulo)
{
    if (c.Tipo == TTipoCampo::Texto) {
        try {
            c.DefinirTexto(r, nulo ? QString() : QStringLiteral("Ponte"));
        } catch (const TExcecao &) {
            c.DefinirTexto(r, QStringLiteral("7"));  // a number kept as text
        }
        return;
    }
    double v = NULO_REAL;
    if (!nulo) {
        switch (c.Tipo) {
        case TTipoCampo::Data:
            v = CodificarData(1, 3, 1990);
            break;
        case TTipoCampo::Hora:
            v = 0.125;
            break;
        default:
            v = 3;
            break;
        }
    }
    c.Definir(r, v);
}

// Whom the texts of a test are kept for, apart from the kinds' own classes
// (one for each choice of the rule that asks for records not repeated).
template <bool EXIGE>
struct TMarcaTeste {};

TEST_P(RepetidosMapa, HundredsOfPatternsOfAKindAreEachBuiltOnce)
{
    EXIGIR_BANCO(t, motivo);
    // The kind with the most key and compared columns it can set.
    std::unique_ptr<TDRegistro> arm;
    const TMapaColunas *mapa = nullptr;
    QList<const TCampoMapa *> colunas;
    for (TTipoRegistro tipo = 1; tipo <= 40; ++tipo) {
        std::unique_ptr<TDRegistro> candidato = t->Banco().CriarArmazenador(tipo);
        const TMapaColunas *m = candidato ? MapaPrincipal(*candidato) : nullptr;
        if (!m || DoConstrutor(*candidato, *candidato->NovoRegistro(), true).Texto.isEmpty())
            continue;
        QList<const TCampoMapa *> dele;
        for (const TCampoMapa &c : m->Campos)
            if ((c.Papel == CAMPO_CHAVE || c.Papel == CAMPO_COMPARADO)
                && (c.Tipo == TTipoCampo::Texto ? bool(c.DefinirTexto) : c.DefinirNumero || c.DefinirNaSequencia))
                dele << &c;
        if (dele.size() > colunas.size()) {
            arm = std::move(candidato);
            mapa = m;
            colunas = dele;
        }
    }
    ASSERT_TRUE(arm);
    ASSERT_GE(colunas.size(), 9);
    // 512 patterns of nulls over nine of its columns, each asked for twice
    // in a row, then all of them again: the builder makes each once for the
    // process. The patterns this test had built before in the process (run
    // again, --gtest_repeat) are kept already and built no more.
    constexpr int PADROES = 512;
    static std::map<std::pair<std::string, bool>, QSet<int>> construidosAntes;
    for (const bool exige : {false, true}) {
        const std::type_info &classe = exige ? typeid(TMarcaTeste<true>) : typeid(TMarcaTeste<false>);
        QSet<int> &antesNoProcesso = construidosAntes[{NomeServidor(GetParam()), exige}];
        QSet<int> construidosAgora;
        int construidos = 0;
        bool guardou = true;
        for (int volta = 0; volta < 2 && guardou; ++volta) {
            for (int padrao = 0; padrao < PADROES && guardou; ++padrao) {
                std::unique_ptr<TBRegistro> r = arm->NovoRegistro();
                Preencher(*mapa, *r, 1, 0);
                for (int i = 0; i < 9; ++i)
                    DefinirColuna(*colunas.at(i), *r, padrao & (1 << i));
                r->RegistroID = 100 + padrao;
                const TSqlParametros esperado = DoConstrutor(*arm, *r, true);
                for (int vez = 0; vez < 2; ++vez) {
                    const int antes = construidos;
                    const TSqlParametros obtido = ::RepetidosMapa::Parametros(classe, t->Banco(), *mapa, *r, true, exige, [&] {
                        ++construidos;
                        construidosAgora << padrao;
                        return DoConstrutor(*arm, *r, true);
                    });
                    ASSERT_EQ(obtido.Texto, esperado.Texto) << "pattern " << padrao;
                    ASSERT_EQ(DescreverValores(obtido.Parametros), DescreverValores(esperado.Parametros))
                        << "pattern " << padrao;
                    // The other choice of the rule builds other values:
                    // nothing is kept for it.
                    if (vez == 1 && construidos != antes)
                        guardou = false;
                }
            }
        }
        if (guardou) {
            EXPECT_EQ(construidos, PADROES - antesNoProcesso.size()) << "each pattern built once, none again";
            EXPECT_FALSE(construidosAgora.intersects(antesNoProcesso)) << "a pattern kept before was built again";
            antesNoProcesso += construidosAgora;
            return;
        }
    }
    FAIL() << "no choice of the rule kept the kind's texts";
}

INSTANTIATE_TEST_SUITE_P(Servidores, RepetidosMapa, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });

} // namespace
