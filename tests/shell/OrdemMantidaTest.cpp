// A sort kept by a folder belongs to that folder: sorted by each of its
// columns in turn, the folder is left for every other folder of its group
// and opened again; it comes back sorted by its own column, by that
// column's own field, with no error and its rows in that order. On SQLite
// and on the PostgreSQL test server.

#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CapturasTeste.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItemConsulta.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/FormBanco.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/ModeloPastas.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class OrdemMantida : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        m_t = CriarBancoCompleto(GetParam(), m_motivo);
        if (!m_t)
            return;
        DefinirBanco(m_t->NovaConexao());
        const int estacoes[] = {12300000, 45600000};
        for (int e = 0; e < 2; ++e) {
            TBEstacao estacao;
            estacao.Codigo = estacoes[e];
            estacao.Nome = e == 0 ? QStringLiteral("Rio Claro") : QStringLiteral("Alto Paraná");
            estacao.TipoEstacao = 1;
            estacao.Importado = AREA_PERMANENTE;
            Banco()->CriarArmazenador(tregEstacao)->Salvar(estacao);
        }
        // Three months whose figures and dates differ in opposite directions,
        // so that each sort puts them in another order.
        const struct {
            int estacao, nivel, mes, ano;
            double cota;
        } meses[] = {{12300000, NIVEL_BRUTO, 3, 2019, 250},
                     {45600000, NIVEL_CONSISTIDO, 1, 2021, 120},
                     {12300000, NIVEL_CONSISTIDO, 7, 2020, 310}};
        for (const auto &m : meses) {
            TBCotas c;
            c.EstacaoCodigo = m.estacao;
            c.NivelConsistencia = m.nivel;
            c.Importado = AREA_PERMANENTE;
            c.Data = CodificarData(1, m.mes, m.ano);
            for (int d = 1; d <= 28; ++d) {
                c.SetCota(d, m.cota + d);
                c.SetCotaStatus(d, STATUS_REAL);
            }
            c.Maxima = m.cota + 28;
            c.Minima = m.cota + 1;
            c.Media = m.cota + 14.5;
            Banco()->CriarArmazenador(tregCotas)->Salvar(c);
        }
    }
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    QString m_motivo;
    std::unique_ptr<TBancoTeste> m_t;
};

// -1, 0 or 1 as a sorts before, with or after b; 0 also when either is null
// (the servers put nulls at different ends).
int Comparar(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return 0;
    const QPartialOrdering o = QVariant::compare(a, b);
    return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
}

}  // namespace

TEST_P(OrdemMantida, AFolderReopenedAfterItsGroupKeepsItsOwnSort)
{
    EXIGIR_BANCO(m_t, m_motivo);
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");

    TFormBanco f;
    f.Preparar();
    f.resize(1000, 700);
    f.show();
    f.MontarEstrutura();
    TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    // The other record folders beside it in the tree.
    QList<TUPasta *> grupo;
    const QModelIndex pai = f.ModeloPastas->Indice(cotas).parent();
    for (int i = 0; i < f.ModeloPastas->rowCount(pai); ++i) {
        TUPasta *p = f.PastaDoNo(f.ModeloPastas->index(i, 0, pai));
        if (p && p != cotas && TConsultaPasta::EhPastaRegistros(p))
            grupo << p;
    }
    ASSERT_GE(grupo.size(), 3);

    f.SelecionarPasta(cotas);
    ASSERT_EQ(f.Modelo->rowCount(), 3);
    const QList<TUColuna *> colunas = TConsultaPasta::ColunasResultado(*cotas);
    ASSERT_EQ(f.Modelo->columnCount(), colunas.size());
    for (int c = 1; c < colunas.size(); ++c) {
        const QString campo = colunas.at(c)->MetaDado->Campo.trimmed();
        const std::string onde = campo.toStdString();
        f.SelecionarPasta(cotas);
        f.ClicarTitulo(c);
        ASSERT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY ") + campo + QStringLiteral(" ASC"))) << onde;
        for (TUPasta *p : grupo) {
            f.SelecionarPasta(p);
            ASSERT_EQ(f.PastaAtual, p);
            // The other folder is read in its own order: never by this column.
            EXPECT_FALSE(f.Modelo->Sql().contains(QStringLiteral("ORDER BY ") + campo + QStringLiteral(" ASC")))
                << p->Titulo.toStdString() << ": " << onde;
            f.SelecionarPasta(cotas);
            // Opened with its sort, it is read on the list's worker.
            ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); })) << onde;
            ASSERT_TRUE(caixas.chamadas.isEmpty())
                << p->Titulo.toStdString() << " → " << onde << ": " << caixas.chamadas.first().mensagem.toStdString();
            // The statement that ran sorts by this folder's own field ...
            ASSERT_TRUE(f.Modelo->Sql().contains(QStringLiteral(" ORDER BY ") + campo + QStringLiteral(" ASC")))
                << p->Titulo.toStdString() << " → " << onde << ": " << f.Modelo->Sql().toStdString();
            EXPECT_EQ(f.Modelo->Campos().at(c).compare(campo, Qt::CaseInsensitive), 0) << onde;
            EXPECT_EQ(f.Modelo->Ordem(c), TBItemConsulta::ORDEM_CRESCENTE) << onde;
            // ... and the rows stand in that order.
            ASSERT_EQ(f.Modelo->rowCount(), 3) << onde;
            for (int l = 1; l < 3; ++l)
                EXPECT_LE(Comparar(f.Modelo->Valor(l - 1, c), f.Modelo->Valor(l, c)), 0)
                    << p->Titulo.toStdString() << " → " << onde << " row " << l;
        }
        if (campo.compare(QStringLiteral("Maxima"), Qt::CaseInsensitive) == 0)
            Capturar(f, QStringLiteral("explorador-ordem-mantida-%1.png")
                            .arg(QString::fromStdString(NomeServidor(GetParam()))));
        // Back to no sort for the next column.
        f.ClicarTitulo(c);
        f.ClicarTitulo(c);
        ASSERT_FALSE(f.SqlAtual().contains(QStringLiteral("ORDER BY"))) << onde;
    }
}

// A column that keeps an order but is not among the folder's result fields
// (hidden by the query designer) sorts nothing: the folder opens in its
// default order, with no error.
TEST_P(OrdemMantida, AKeptOrderOnAColumnNotListedOpensInTheDefaultOrder)
{
    EXIGIR_BANCO(m_t, m_motivo);
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");

    TFormBanco f;
    f.Preparar();
    f.show();
    f.MontarEstrutura();
    TUPasta *cotas = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    TUColuna *data = Coluna(*cotas, DADO_COTAS_DATA);
    ASSERT_TRUE(data);
    data->ItemConsulta.Ordem = TBItemConsulta::ORDEM_DECRESCENTE;
    data->ItemConsulta.Mostrar = false;
    f.SelecionarPasta(cotas);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_FALSE(f.Modelo->Sql().contains(QStringLiteral("ORDER BY"))) << f.Modelo->Sql().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servidores, OrdemMantida,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
