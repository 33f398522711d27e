// What the explorer's list, the inventory chooser and the series selection run
// is the bound statement: a text typed in a restriction reaches the database
// as a parameter, never as SQL, on SQLite and on the PostgreSQL test server.
// The texts shown stay those of the builder.

#include "ExploradorTeste.h"
#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DComandoSQL.h"
#include "data/ExcecoesDados.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/SelecaoInventario.h"
#include "shell/logic/SelecaoSeries.h"
#include "common/EventosTeste.h"

#include <QDate>
#include <QMap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Texts that would change a statement pasted into it: quotes, wildcards,
// comments, statement ends, placeholders, backslashes.
const QStringList &NomesHostis()
{
    static const QStringList nomes = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'; DROP TABLE Bacia; --"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'')) OR ((''='"),
        QStringLiteral("50%"),
        QStringLiteral("a_b"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("-- comentário /* bloco */"),
        QStringLiteral("fim;"),
        QStringLiteral("? e :nome e $1"),
        QStringLiteral("\\'"),
        QStringLiteral("Ação, ü, €, 水"),
    };
    return nomes;
}

const QStringList &NomesComuns()
{
    static const QStringList nomes = {QStringLiteral("Amazonas"), QStringLiteral("50 por cento"),
                                      QStringLiteral("axb"), QStringLiteral("ab"), QStringLiteral("Obrien")};
    return nomes;
}

// A statement runs bound when every value is a mark: no quoted text in it (but
// the builder's own escape character of LIKE) and as many marks as parameters.
void EsperarLigado(const TSqlParametros &c)
{
    EXPECT_FALSE(QString(c.Texto).remove(QStringLiteral(" ESCAPE '!'")).contains(QLatin1Char('\'')))
        << c.Texto.toStdString();
    EXPECT_EQ(c.Texto.count(QLatin1Char('?')), c.Parametros.size()) << c.Texto.toStdString();
    EXPECT_FALSE(c.Parametros.isEmpty()) << c.Texto.toStdString();
}

TVetorPersistenteID Ordenados(TVetorPersistenteID v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TVetorPersistenteID IdsDoModelo(TModeloConsulta &m)
{
    m.LerTudo();
    TVetorPersistenteID ids;
    for (int i = 0; i < m.rowCount(); ++i)
        ids << m.RegistroID(i);
    return Ordenados(ids);
}

class LigacaoConsulta : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = CriarBancoCompleto(GetParam(), motivo); }

    // One permanent basin per name, codes from 1; the identifiers by name.
    QMap<QString, double> SalvarBacias()
    {
        QMap<QString, double> ids;
        auto bacias = t->Banco().CriarArmazenador(tregBacia);
        int codigo = 1;
        for (const QString &s : NomesComuns() + NomesHostis()) {
            TBBacia b;
            b.Codigo = codigo++;
            b.Nome = s;
            b.Importado = AREA_PERMANENTE;
            ids.insert(s, bacias->Salvar(b));
        }
        return ids;
    }

    std::unique_ptr<TBancoTeste> t;
    QString motivo;
};

}  // namespace

// A restriction on the basins' name in the explorer: the list, its count, a
// new sort and the count on the worker find the rows whose name is the text
// (contains it), and no statement run holds the text.
TEST_P(LigacaoConsulta, ExplorerRestrictionRunsBoundOnListCountAndSort)
{
    EXIGIR_BANCO(t, motivo);
    const QMap<QString, double> ids = SalvarBacias();
    const QStringList todos = NomesComuns() + NomesHostis();
    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegInventario, tregBacia);
    ASSERT_TRUE(pasta);
    TUColuna *nome = Coluna(*pasta, DADO_NOME_BACIA);
    ASSERT_TRUE(nome);

    for (const QString &s : NomesHostis()) {
        SCOPED_TRACE(s.toStdString());
        // Equal: exactly the row of the text.
        nome->ItemConsulta = TBItemConsulta{};
        nome->ItemConsulta.DadoID = DADO_NOME_BACIA;
        nome->ItemConsulta.Mostrar = true;
        nome->ItemConsulta.Igual = s;
        const TSqlParametros igual = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta);
        EsperarLigado(igual);
        EXPECT_TRUE(igual.Parametros.contains(s));
        // The text shown is still the builder's, with the literal in it.
        EXPECT_TRUE(TConsultaPasta::MontarSelecaoBase(t->Banco(), *pasta).contains(QLatin1Char('\'')));

        TModeloConsulta m;
        m.Abrir(t->Banco(), igual, 100, TConsultaPasta::ComandoContagem(igual));
        EXPECT_EQ(IdsDoModelo(m), TVetorPersistenteID{ids.value(s)});
        EXPECT_EQ(m.Comando().Parametros, igual.Parametros);

        // Contains: every name holding the text, counted beyond a list of one.
        nome->ItemConsulta.Igual.clear();
        nome->ItemConsulta.Contem = s;
        const TSqlParametros contem = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta);
        EsperarLigado(contem);
        TVetorPersistenteID esperados;
        for (const QString &outro : todos)
            if (outro.contains(s))
                esperados << ids.value(outro);
        TModeloConsulta limitado;
        limitado.Abrir(t->Banco(), contem, 1, TConsultaPasta::ComandoContagem(contem));
        EXPECT_EQ(limitado.TotalConsulta(), esperados.size());
        EXPECT_EQ(limitado.rowCount(), 1);
        // A new order runs the bound statement again.
        const TSqlParametros ordenado = TConsultaPasta::JuntarOrdem(
            contem, {{QStringLiteral("Nome"), TBItemConsulta::ORDEM_DECRESCENTE}});
        EsperarLigado(ordenado);
        TModeloConsulta todosModelo;
        todosModelo.Abrir(t->Banco(), ordenado, 0, TConsultaPasta::ComandoContagem(contem));
        EXPECT_EQ(IdsDoModelo(todosModelo), Ordenados(esperados));
        limitado.Reordenar(t->Banco(), ordenado, TConsultaPasta::ComandoContagem(contem));
        EXPECT_EQ(limitado.rowCount(), 1);
        EXPECT_EQ(limitado.TotalConsulta(), esperados.size());
    }
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), todos.size());

    // The count on the model's worker, with its own connection, binds too.
    nome->ItemConsulta.Contem = QStringLiteral("%");
    const TSqlParametros porcento = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta);
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    QSignalSpy contado(&m, &TModeloConsulta::TotalContado);
    m.Abrir(t->Banco(), porcento, 1, TConsultaPasta::ComandoContagem(porcento));
    ASSERT_TRUE(contado.wait(ESPERA_MAXIMA_EVENTO_MS));
    EXPECT_TRUE(m.Contador().Erro().isEmpty()) << m.Contador().Erro().toStdString();
    EXPECT_EQ(m.TotalConsulta(), 2);  // "50%" and "%"
}

// A text no database can hold as typed is refused before anything runs.
TEST_P(LigacaoConsulta, BrokenTextInARestrictionIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    SalvarBacias();
    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegInventario, tregBacia);
    ASSERT_TRUE(pasta);
    TUColuna *nome = Coluna(*pasta, DADO_NOME_BACIA);
    ASSERT_TRUE(nome);
    for (const QString &s : {QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("' OR '1'='1"),
                             QString(QChar(0xDE00)) + QStringLiteral("'; DELETE FROM Bacia; --"),
                             QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1 --")}) {
        nome->ItemConsulta.Igual = s;
        EXPECT_THROW(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta), EDTextoInvalido);
        nome->ItemConsulta.Igual.clear();
        nome->ItemConsulta.Contem = s;
        EXPECT_THROW(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta), EDTextoInvalido);
        nome->ItemConsulta.Contem.clear();
    }
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(),
              NomesComuns().size() + NomesHostis().size());
}

// The inventory chooser: the code and the record state go as parameters; the
// names come back exactly; a code that is no number never reaches SQL.
TEST_P(LigacaoConsulta, InventoryChooserRunsBound)
{
    EXIGIR_BANCO(t, motivo);
    const QMap<QString, double> ids = SalvarBacias();
    const int codigo = int(NomesComuns().size()) + 2;  // the second hostile name
    const QString esperado = NomesHostis().at(1);

    const TSqlParametros c = TSelecaoInventario::MontarSelecaoParametros(t->Banco(), tregBacia, codigo);
    EsperarLigado(c);
    EXPECT_TRUE(c.Parametros.contains(codigo));
    // The text shown keeps the code as a literal.
    EXPECT_TRUE(TSelecaoInventario::MontarSelecao(t->Banco(), tregBacia, codigo)
                    .contains(QStringLiteral("= %1").arg(codigo)));
    TModeloConsulta m;
    m.Abrir(t->Banco(), c, 250);
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.Valor(0, 1).toString(), esperado);
    EXPECT_EQ(TSelecaoInventario::NomeCodigo(t->Banco(), DADO_CODIGO_BACIA, QString::number(codigo)), esperado);

    // Without a filter every permanent basin, sorted by name.
    const TSqlParametros todos = TConsultaPasta::JuntarOrdem(
        TSelecaoInventario::MontarSelecaoParametros(t->Banco(), tregBacia, NULO_INT),
        {{QStringLiteral("Nome"), TBItemConsulta::ORDEM_CRESCENTE}});
    EsperarLigado(todos);
    m.Abrir(t->Banco(), todos, 250);
    EXPECT_EQ(m.rowCount(), ids.size());

    for (const QString &s : {QStringLiteral("1' OR '1'='1"), QStringLiteral("1; DROP TABLE Bacia"),
                             QStringLiteral("1 OR 1=1"), QStringLiteral("%")}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_THROW(TSelecaoInventario::LerFiltro(s, tregBacia), TExcecao);
        EXPECT_THROW(TSelecaoInventario::NomeCodigo(t->Banco(), DADO_CODIGO_BACIA, s), TExcecao);
    }
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), ids.size());
}

// The series selection: the station codes and the template's filters are
// parameters in the order of the marks, and the rows are those of the codes.
TEST_P(LigacaoConsulta, SeriesSelectionRunsBound)
{
    EXIGIR_BANCO(t, motivo);
    const struct {
        double id;
        int estacao, media;
    } linhas[] = {{10, 11111111, 1}, {11, 22222222, 1}, {12, 33333333, 0}, {13, 33333333, 1}};
    for (const auto &l : linhas) {
        TDConsulta c(t->Banco());
        c.Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                  "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) "
                                  "VALUES (?, 0, 0, 0, 0, ?, 1, ?, ?)"),
                   {l.id, l.estacao, QDate(2001, 2, int(l.id) - 9), l.media});
    }
    const int N = NULO_INT;
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregCotas;
    modelo.MediaDiaria = 1;
    const QList<int> codigos{11111111, N, 33333333, N, N};
    const TSqlParametros c = TSelecaoSeries::MontarComando(modelo, false, codigos);
    EsperarLigado(c);
    EXPECT_EQ(c.Parametros, (QVariantList{11111111, 33333333, 1}));
    // The text shown is the one built with literals.
    const QString texto = TSelecaoSeries::MontarTexto(modelo, false, codigos);
    EXPECT_TRUE(texto.contains(QStringLiteral("11111111"))) << texto.toStdString();
    EXPECT_FALSE(c.Texto.contains(QStringLiteral("11111111")));

    const TListaSeries lista = TSelecaoSeries::Consultar(t->Banco(), c, 0);
    QList<int> estacoes;
    for (int i = 0; i < lista.NumLinhas(); ++i)
        estacoes << lista.Inteiro(i, QStringLiteral("EstacaoCodigo"));
    std::sort(estacoes.begin(), estacoes.end());
    EXPECT_EQ(estacoes, (QList<int>{11111111, 33333333}));

    // Sorted: the same parameters, the rows in the new order.
    const TSqlParametros ordenado =
        TSelecaoSeries::Ordenar(c, {{QStringLiteral("EstacaoCodigo"), TSelecaoSeries::Decrescente}});
    EXPECT_EQ(ordenado.Parametros, c.Parametros);
    const TListaSeries desc = TSelecaoSeries::Consultar(t->Banco(), ordenado, 0);
    ASSERT_EQ(desc.NumLinhas(), 2);
    EXPECT_EQ(desc.Inteiro(0, QStringLiteral("EstacaoCodigo")), 33333333);

    // Without codes nor filters: no parameter, every series of the kind.
    TBSerieInfo livre;
    livre.TipoRegistro = tregCotas;
    const TSqlParametros semFiltro = TSelecaoSeries::MontarComando(livre, false, {N, N, N, N, N});
    EXPECT_TRUE(semFiltro.Parametros.isEmpty());
    EXPECT_EQ(TSelecaoSeries::Consultar(t->Banco(), semFiltro, 0).NumLinhas(), 4);
}

// The query designer's restrictions on a text item ignore letter case,
// accented capitals included, and keep accents: the explorer's list, its count
// and a list cut to one row with its count agree with one another and with the
// table of cases, on both back ends.
TEST_P(LigacaoConsulta, TextRestrictionsIgnoreCaseAlikeInListAndCount)
{
    EXIGIR_BANCO(t, motivo);
    const QStringList nomes{QStringLiteral("Ponte"),    QStringLiteral("PONTE"),     QStringLiteral("ponte"),
                            QStringLiteral("Ponte Alta"), QStringLiteral("São"),     QStringLiteral("SÃO"),
                            QStringLiteral("são josé"), QStringLiteral("SÃO JOSÉ"),  QStringLiteral("Sao"),
                            QStringLiteral("Água"),     QStringLiteral("Rio")};
    QMap<QString, double> ids;
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    int codigo = 1;
    for (const QString &n : nomes) {
        TBBacia b;
        b.Codigo = codigo++;
        b.Nome = n;
        b.Importado = AREA_PERMANENTE;
        ids.insert(n, bacias->Salvar(b));
    }
    struct Caso {
        const char *igual, *maiorIgual, *menorIgual, *contem;
        QStringList achados;
    };
    const QStringList pontes{QStringLiteral("Ponte"), QStringLiteral("PONTE"), QStringLiteral("ponte")};
    const QStringList saos{QStringLiteral("São"), QStringLiteral("SÃO")};
    const QStringList joses{QStringLiteral("são josé"), QStringLiteral("SÃO JOSÉ")};
    const Caso casos[] = {
        {"ponte", nullptr, nullptr, nullptr, pontes},
        {"PONTE", nullptr, nullptr, nullptr, pontes},
        {"são", nullptr, nullptr, nullptr, saos},
        {"SÃO", nullptr, nullptr, nullptr, saos},
        {"sao", nullptr, nullptr, nullptr, {QStringLiteral("Sao")}},
        {"SÃO josé", nullptr, nullptr, nullptr, joses},
        {nullptr, nullptr, nullptr, "ponte", pontes + QStringList{QStringLiteral("Ponte Alta")}},
        {nullptr, nullptr, nullptr, "ão", saos + joses},
        {nullptr, nullptr, nullptr, "JOSÉ", joses},
        {nullptr, nullptr, nullptr, "ÁGUA", {QStringLiteral("Água")}},
        {nullptr, "são", "SÃO", nullptr, saos},
        {nullptr, "SÃO", "são z", nullptr, saos + joses},
        {nullptr, "ponte", "ponte", nullptr, pontes},
        {nullptr, "rio", nullptr, nullptr, saos + joses + QStringList{QStringLiteral("Rio"), QStringLiteral("Sao"),
                                                                      QStringLiteral("Água")}},
    };
    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegInventario, tregBacia);
    ASSERT_TRUE(pasta);
    TUColuna *nome = Coluna(*pasta, DADO_NOME_BACIA);
    ASSERT_TRUE(nome);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.igual ? c.igual : "") + "|" + (c.maiorIgual ? c.maiorIgual : "") + "|"
                     + (c.menorIgual ? c.menorIgual : "") + "|" + (c.contem ? c.contem : ""));
        nome->ItemConsulta = TBItemConsulta{};
        nome->ItemConsulta.DadoID = DADO_NOME_BACIA;
        nome->ItemConsulta.Mostrar = true;
        nome->ItemConsulta.Igual = QString::fromUtf8(c.igual);
        nome->ItemConsulta.MaiorIgual = QString::fromUtf8(c.maiorIgual);
        nome->ItemConsulta.MenorIgual = QString::fromUtf8(c.menorIgual);
        nome->ItemConsulta.Contem = QString::fromUtf8(c.contem);
        TVetorPersistenteID esperados;
        for (const QString &n : c.achados)
            esperados << ids.value(n);
        const TSqlParametros base = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta);
        TModeloConsulta lista;
        lista.Abrir(t->Banco(), base, 0, TConsultaPasta::ComandoContagem(base));
        EXPECT_EQ(IdsDoModelo(lista), Ordenados(esperados));
        EXPECT_EQ(lista.TotalConsulta(), esperados.size());
        TModeloConsulta cortada;
        cortada.Abrir(t->Banco(), base, 1, TConsultaPasta::ComandoContagem(base));
        EXPECT_EQ(cortada.TotalConsulta(), esperados.size());
        EXPECT_EQ(cortada.rowCount(), std::min<qsizetype>(1, esperados.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, LigacaoConsulta,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
