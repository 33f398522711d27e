// The series vectors and availability counts over a real SQLite database of
// the schema, records written through the storage classes.
#include "calc/BCalcDiagDados.h"
#include "calc/CalcSeries.h"
#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

double Dia(int d, int m, int a) { return CodificarData(d, m, a); }

class BancoSeries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("series.db"));
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
        auto banco = std::make_unique<TDBanco>();
        banco->FonteDados = arquivo;
        banco->TipoBanco = tbdArquivoAccess;
        banco->Conectar();
        DefinirBanco(std::move(banco));
    }
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    // Stores the record; false when this build has no storage class for the kind.
    bool Salvar(TBRegistro &registro)
    {
        std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(registro.TipoRegistro());
        if (!armazenador)
            return false;
        armazenador->Salvar(registro);
        return true;
    }

    static TBCotas Mes(int estacao, int mes, int ano, int area = AREA_PERMANENTE)
    {
        TBCotas c;
        c.EstacaoCodigo = estacao;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = area;
        c.Data = Dia(1, mes, ano);
        c.MediaDiaria = 1;
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
            c.SetCota(d, 100 + d);
        TBCalcCotas::AtualizarEstatisticas(c);
        return c;
    }

    QTemporaryDir pasta;
};

}  // namespace

TEST_F(BancoSeries, VetoresEContagensDeCotasGuardadas)
{
    TBCotas janeiro = Mes(58300001, 1, 2001);
    TBCotas fevereiro = Mes(58300001, 2, 2001);
    fevereiro.SetCota(10, NULO_REAL);
    fevereiro.SetCotaStatus(10, STATUS_REGUA_SECA);
    TBCalcCotas::AtualizarEstatisticas(fevereiro);
    TBCotas novo = Mes(58300001, 3, 2001, AREA_NOVO);     // another area
    TBCotas outra = Mes(58300002, 1, 2001);              // another station
    if (!Salvar(janeiro))
        GTEST_SKIP() << "no storage class for daily stage in this build";
    ASSERT_TRUE(Salvar(fevereiro));
    ASSERT_TRUE(Salvar(novo));
    ASSERT_TRUE(Salvar(outra));

    TBSerieInfo serie;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = 58300001;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;
    serie.Inicio = Dia(1, 1, 2000);
    serie.Fim = Dia(1, 12, 2002);
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    TBCalcCotas::ObterVetores(serie, dd, dm, da, vd, vm, va, 0);
    EXPECT_EQ(dd.size(), 31 + 27);
    EXPECT_EQ(dm, TVetorData{Dia(1, 1, 2001)});  // February has no mean
    ASSERT_EQ(vm.size(), 1);
    EXPECT_DOUBLE_EQ(vm[0], janeiro.Media);

    DataInicialDiagrama = serie.Inicio;
    DataFinalDiagrama = serie.Fim;
    TBCalcDiagDados::DefinirBuscaInventario([](int, int) { return std::unique_ptr<TBRegistro>(); });
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(58300001, true, 1, meses, anos);
    TBCalcDiagDados::DefinirBuscaInventario({});
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses[1].Quantidade, 28);  // the dry-gauge day counts
    ASSERT_EQ(anos.size(), 1);
    EXPECT_EQ(anos[0].Quantidade, 2);
}
