// The quick first page of a series folder sorted by one of its columns: the
// rows picked from the table alone and joined for themselves are the list's
// first rows in the list's order (ties broken by the record, nulls where the
// database puts them), on SQLite and on the PostgreSQL test server; where the
// search view's joins could drop or repeat a record, or the restriction or
// the sort is on a station's column, there is no such page.

#include "ExploradorTeste.h"
#include "ListasSeriesTeste.h"

#include "core/Constantes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DefinicaoEsquema.h"
#include "shell/logic/ConsultaPasta.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int MESES = 9;  // per station

class PrimeiraPaginaListas : public TListasSeriesTeste {
public:
    // The rows of the statement, each as its values joined in one text.
    QStringList Linhas(const TSqlParametros &sql)
    {
        QSqlQuery q = Consultar(sql);
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas;
    }

    // Permanent daily stage months of stations A and B whose summaries tie
    // often and are missing now and then, written out of the identifiers'
    // order; one imported month, one binned month and one hourly-mean month
    // that the folder leaves out.
    void Cotas()
    {
        const QString insercao = QStringLiteral(
            "INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo,"
            " NivelConsistencia, Data, MediaDiaria, TipoMedicaoCotas, Maxima, Minima, Media, DiaMaxima, DiaMinima)"
            " VALUES (?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const auto nulo = [](int i, int cada, const QVariant &v) { return i % cada == 0 ? QVariant() : v; };
        for (int i = 0; i < 2 * MESES + 3; ++i) {
            const int k = (i * 5) % (2 * MESES + 3);  // ids out of the months' order
            const int area = i == 2 * MESES ? AREA_IMPORTADO : AREA_PERMANENTE;
            const int removido = i == 2 * MESES + 1 ? REMOVIDO_SIM : REMOVIDO_NAO;
            const int mediaDiaria = i == 2 * MESES + 2 ? 2 : 1;
            Executar(insercao, {double(5000 - 10 * k), area, removido, i % 2 ? CODIGO_A : CODIGO_B, 1 + i % 2,
                                QDate(2000, 1, 1).addMonths(i / 3), mediaDiaria, nulo(i, 5, 1 + i % 3),
                                nulo(i, 4, 100 + i % 3), nulo(i, 6, 10 + i % 2), nulo(i, 7, 50.5 + i % 4),
                                nulo(i, 3, 1 + i % 5), nulo(i, 8, 28 - i % 4)});
        }
    }

    void Preparar()
    {
        for (const char *tabela : {"Cotas", "Estacao", "Rio"})
            Executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        Rio(80, 1, AREA_PERMANENTE);
        Estacao(90, CODIGO_A, AREA_PERMANENTE);
        Estacao(91, CODIGO_B, AREA_PERMANENTE);
        Cotas();
    }

    TUPasta *CotasMedias(TUPastas &pastas)
    {
        TUPasta *pasta = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        EXPECT_TRUE(pasta);
        return pasta;
    }

    // The list sorted by the column, ties broken by the record, and its
    // quick first page of n rows.
    TSqlParametros Lista(const TUPasta &pasta, const QList<TColunaOrdem> &ordem)
    {
        return TConsultaPasta::JuntarOrdem(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), pasta),
                                           TConsultaPasta::OrdemDesempatada(ordem));
    }
};

// The shown columns of the folder but the hidden identifier.
QStringList CamposOrdenaveis(const TUPasta &pasta)
{
    QStringList campos;
    for (const TUColuna *c : TConsultaPasta::ColunasResultado(pasta)) {
        const QString campo = c->MetaDado->Campo.trimmed();
        if (campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) != 0)
            campos << campo;
    }
    return campos;
}

}  // namespace

// Every shown column of the folder, both ways, and a sort on two columns:
// the page is the list's first rows, and a page longer than the list is the
// whole list.
TEST_P(PrimeiraPaginaListas, ThePageIsTheListsFirstRowsForEveryColumnAndOrder)
{
    EXIGIR_BANCO(t, motivo);
    Preparar();
    TUPastas pastas;
    TUPasta *pasta = CotasMedias(pastas);
    ASSERT_TRUE(pasta);
    QList<QList<TColunaOrdem>> ordens;
    const QStringList campos = CamposOrdenaveis(*pasta);
    ASSERT_GE(campos.size(), 5);
    for (const QString &campo : campos)
        for (int o : {TBItemConsulta::ORDEM_CRESCENTE, TBItemConsulta::ORDEM_DECRESCENTE})
            ordens << QList<TColunaOrdem>{TColunaOrdem(campo, o)};
    ordens << QList<TColunaOrdem>{TColunaOrdem(QStringLiteral("NivelConsistencia"), TBItemConsulta::ORDEM_DECRESCENTE),
                                  TColunaOrdem(QStringLiteral("Maxima"), TBItemConsulta::ORDEM_CRESCENTE)};
    int comPagina = 0;
    for (const QList<TColunaOrdem> &ordem : ordens) {
        SCOPED_TRACE(TConsultaPasta::ListaOrdem(ordem).toStdString());
        const QStringList lista = Linhas(Lista(*pasta, ordem));
        ASSERT_EQ(lista.size(), 2 * MESES);
        for (int n : {7, 2 * MESES + 5}) {
            const TSqlParametros pagina = TConsultaPasta::MontarPrimeirasLinhasParametros(t->Banco(), *pasta, ordem, n);
            bool propria = true;
            for (const TColunaOrdem &c : ordem)
                propria = propria && ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), c.first);
            // A sort on a station's column has no page: the list reads itself.
            ASSERT_EQ(pagina.Texto.isEmpty(), !propria) << pagina.Texto.toStdString();
            if (!propria)
                continue;
            ++comPagina;
            EXPECT_EQ(Linhas(pagina), lista.mid(0, n)) << pagina.Texto.toStdString();
        }
    }
    EXPECT_GE(comPagina, 2 * 10);
}

struct TCasoPagina {
    const char *nome;
    std::function<void(PrimeiraPaginaListas &)> preparar;
    std::function<void(TUPasta &)> restringir;
    bool pagina;  // a quick page is built
};

// Where the joins or the restriction could make the list differ from the
// table's rows, no page is built (the list reads itself); where they cannot,
// the page is the list's first rows.
TEST_P(PrimeiraPaginaListas, NoPageWhereTheJoinsOrTheRestrictionCouldChangeTheRows)
{
    EXIGIR_BANCO(t, motivo);
    const TCasoPagina casos[] = {
        {"joins that change nothing", [](PrimeiraPaginaListas &) {}, [](TUPasta &) {}, true},
        {"a restriction on the station code (a column of the table)", [](PrimeiraPaginaListas &) {},
         [](TUPasta &p) { TConsultaPasta::AplicarFiltros(p, QString::number(CODIGO_A), QString()); }, true},
        {"two valid stations with the code of A (its records listed twice)",
         [](PrimeiraPaginaListas &c) { c.Estacao(93, CODIGO_A, AREA_PERMANENTE); }, [](TUPasta &) {}, false},
        {"B's river only imported (B's records stay, the river's name empty)",
         [](PrimeiraPaginaListas &c) {
             c.Rio(82, 2, AREA_IMPORTADO);
             c.Executar(QStringLiteral("UPDATE Estacao SET RioCodigo = ? WHERE Codigo = ?"), {2, CODIGO_B});
         },
         [](TUPasta &) {}, true},
        {"two permanent rivers with B's river code (B's records listed twice)",
         [](PrimeiraPaginaListas &c) {
             c.Rio(82, 2, AREA_PERMANENTE);
             c.Rio(83, 2, AREA_PERMANENTE);
             c.Executar(QStringLiteral("UPDATE Estacao SET RioCodigo = ? WHERE Codigo = ?"), {2, CODIGO_B});
         },
         [](TUPasta &) {}, false},
        {"a restriction on the sub-basin (a station's column)",
         [](PrimeiraPaginaListas &c) {
             c.Executar(QStringLiteral("UPDATE Estacao SET SubBaciaCodigo = ? WHERE Codigo = ?"), {8, CODIGO_B});
         },
         [](TUPasta &p) { TConsultaPasta::AplicarFiltros(p, QString(), QStringLiteral("8")); }, false},
    };
    const QList<TColunaOrdem> ordem{TColunaOrdem(QStringLiteral("Maxima"), TBItemConsulta::ORDEM_DECRESCENTE)};
    for (const TCasoPagina &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preparar();
        caso.preparar(*this);
        TUPastas pastas;
        TUPasta *pasta = CotasMedias(pastas);
        ASSERT_TRUE(pasta);
        caso.restringir(*pasta);
        const QStringList lista = Linhas(Lista(*pasta, ordem));
        ASSERT_FALSE(lista.isEmpty());
        const TSqlParametros pagina = TConsultaPasta::MontarPrimeirasLinhasParametros(t->Banco(), *pasta, ordem, 4);
        EXPECT_EQ(!pagina.Texto.isEmpty(), caso.pagina) << pagina.Texto.toStdString();
        if (!pagina.Texto.isEmpty()) {
            EXPECT_EQ(Linhas(pagina), lista.mid(0, 4));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, PrimeiraPaginaListas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
