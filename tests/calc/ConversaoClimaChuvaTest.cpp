// Climate readings to rainfall on an SQLite database of the schema: the two
// parameters, the field mapping, the filters, removed records, memo lines and
// a store failure.
#include "calc/ConversaoClimaChuva.h"
#include "common/BancoNovoTeste.h"
#include "common/LocaleTeste.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Throws for one chosen month before the base class is called, so nothing is written for it, while
// the other months go through the real Armazenar. This shows how Executar handles a store failure
// with the database itself intact.
class TConversaoFalha : public TConversaoClimaChuva {
public:
    using TConversaoClimaChuva::TConversaoClimaChuva;
    // Set it before Executar. The default 0 equals none of the dates used here, so no month fails.
    double DataFalha = 0;

protected:
    void Armazenar(TDRegistro &armazenador, TBChuvas &chuvas) override
    {
        if (chuvas.Data == DataFalha)
            throw TExcecao(QStringLiteral("gravação recusada"));
        TConversaoClimaChuva::Armazenar(armazenador, chuvas);
    }
};

// Stations 2345001 and 2345002 share basin 1 but have sub-basins 10 and 11, and 58300001 is in
// basin 5, so the basin, sub-basin and station filters each select a different set.
class ConversaoClima : public ::testing::Test {
protected:
    void SetUp() override
    {
        Estacao(2345001, 1, 10);
        Estacao(2345002, 1, 11);
        Estacao(58300001, 5, 50);
    }

    static void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }
    static void Estacao(int codigo, int bacia, int subBacia)
    {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.BaciaCodigo = bacia;
        e.SubBaciaCodigo = subBacia;
        Salvar(e);
    }
    static TBClima Clima(int estacao, int parametro, int mes, int removido = 0)
    {
        TBClima c;
        c.EstacaoCodigo = estacao;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Removido = removido;
        c.Data = Dia(1, mes, 2001);
        c.ParametroClima = parametro;
        // Days 1 to 28 hold their own number, so a shifted day would show, and the rest are null
        // with a blank status. Day 5 gets its estimated status after the loop, which would
        // otherwise overwrite it.
        for (int d = 1; d <= 31; ++d)
            c.SetClima(d, d <= 28 ? 1.0 * d : NULO_REAL), c.SetClimaStatus(d, d <= 28 ? STATUS_REAL : STATUS_BRANCO);
        c.SetClimaStatus(5, STATUS_ESTIMADO);
        // The summary disagrees with the days: the highest daily value is 28, not 99, and 1 to 28
        // add up to 406, not 400. A conversion that recomputed these fields would fail the checks.
        c.Maxima = 99, c.DiaMaxima = 3, c.MaximaStatus = STATUS_DUVIDOSO;
        c.Total = 400, c.TotalStatus = STATUS_REAL, c.NumDiasDeChuva = 28, c.NumDiasDeChuvaStatus = STATUS_REAL;
        c.Minima = 1, c.Media = 14;
        return c;
    }
    static std::vector<TBChuvas> Chuvas(int estacao)
    {
        // Looks in AREA_NOVO, where the converted records go, while the climate records are saved
        // in AREA_PERMANENTE. The period is wider than the months used, so a record put in a
        // nearby wrong month would still be found.
        TBSerieInfo s;
        s.TipoRegistro = tregChuvas;
        s.Pasta = AREA_NOVO;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = Dia(1, 1, 2000);
        s.Fim = Dia(1, 12, 2002);
        std::vector<TBChuvas> r;
        // The reference form of dynamic_cast throws std::bad_cast if the store is no TDMedicao.
        // The static_cast relies on the store giving only TBChuvas for this type.
        for (auto &x : dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(tregChuvas)).LerPeriodo(s))
            r.push_back(static_cast<TBChuvas &>(*x));
        return r;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("clima.db")};
    TAcompanhamento acompanhamento;
    // Held for the whole test, as the expected lines write dates day first: 1 February is
    // 01/02/2001.
    TLocaleGuardado locale{QLocale(QLocale::Portuguese, QLocale::Brazil)};
};

TEST_F(ConversaoClima, DoisParametrosDoMesmoMes)
{
    TBClima p70 = Clima(2345001, CLIMA_PLUVIOMETRO, 2), p71 = Clima(2345001, CLIMA_PLUVIOGRAFO, 2);
    TBClima removido = Clima(2345001, CLIMA_PLUVIOMETRO, 3, 1);
    TBClima outro = Clima(2345001, 1, 4);  // another parameter
    Salvar(p70);
    Salvar(p71);
    Salvar(removido);
    Salvar(outro);
    TConversaoClimaChuva f(*Banco(), acompanhamento);
    f.Executar();
    // The run goes parameter by parameter, each under its own heading. The removed March record
    // and the April one of parameter 1 leave no line.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Convertendo \"Leitura Pluviômetro\"..."),
                                           QStringLiteral("Estação(2345001) - 01/02/2001: \"Leitura Pluviômetro\" convertido."),
                                           QStringLiteral("Convertendo \"Leitura Pluviógrafo\"..."),
                                           QStringLiteral("Estação(2345001) - 01/02/2001: \"Leitura Pluviógrafo\" convertido."),
                                           QStringLiteral("Fim da conversão."),
                                           QString(),
                                       }));
    const auto chuvas = Chuvas(2345001);
    // Two climate records of one month must become two rainfall records and not overwrite each
    // other; TipoMedicaoChuvas tells them apart.
    ASSERT_EQ(chuvas.size(), 2u);
    QList<int> tipos;
    for (const TBChuvas &c : chuvas) {
        tipos << c.TipoMedicaoChuvas;
        EXPECT_EQ(c.Data, Dia(1, 2, 2001));
        EXPECT_EQ(c.Importado, AREA_NOVO);
        EXPECT_EQ(c.GetChuva(5), 5.0);
        EXPECT_EQ(c.GetChuvaStatus(5), STATUS_ESTIMADO);
        EXPECT_TRUE(EhNulo(c.GetChuva(29)));
        EXPECT_EQ(c.Maxima, 99);
        EXPECT_EQ(c.DiaMaxima, 3);
        EXPECT_EQ(c.MaximaStatus, STATUS_DUVIDOSO);
        EXPECT_EQ(c.Total, 400);  // copied, not recomputed
        EXPECT_EQ(c.NumDiasDeChuva, 28);
        EXPECT_TRUE(EhNulo(c.TotalAnual));
    }
    // Sorted so that the order in which the two are read back does not matter.
    std::sort(tipos.begin(), tipos.end());
    EXPECT_EQ(tipos, (QList<int>{1, 2}));
}

TEST_F(ConversaoClima, FiltrosEParametroAusente)
{
    for (int estacao : {2345001, 2345002, 58300001}) {
        TBClima c = Clima(estacao, CLIMA_PLUVIOGRAFO, 1);
        Salvar(c);
    }
    // The cases share one database, so 2345002 is converted by the sub-basin case and again by the
    // basin case, and must be reported as converted both times.
    struct Caso {
        const char *nome;
        int bacia, subBacia, estacao;
        QList<int> convertidas;
    } casos[] = {
        {"sub-bacia", NULO_INT, 11, NULO_INT, {2345002}},
        {"bacia", 1, NULO_INT, NULO_INT, {2345001, 2345002}},
        {"estacao", NULO_INT, NULO_INT, 58300001, {58300001}},
        {"nada", 9, NULO_INT, NULO_INT, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        acompanhamento.Reiniciar();
        TConversaoClimaChuva f(*Banco(), acompanhamento);
        f.Bacia = c.bacia;
        f.SubBacia = c.subBacia;
        f.Estacao = c.estacao;
        f.Executar();
        QStringList esperado;
        if (!c.convertidas.isEmpty())
            esperado << QStringLiteral("Convertendo \"Leitura Pluviógrafo\"...");  // none of parameter 70
        // The stations must also come in the order listed in the case.
        for (int e : c.convertidas)
            esperado << QStringLiteral("Estação(%1) - 01/01/2001: \"Leitura Pluviógrafo\" convertido.").arg(e);
        esperado << QStringLiteral("Fim da conversão.") << QString();
        EXPECT_EQ(acompanhamento.Linhas(), esperado) << acompanhamento.Linhas().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ConversaoClima, FalhaAoGravarSegue)
{
    for (int m = 1; m <= 3; ++m) {
        TBClima c = Clima(2345001, CLIMA_PLUVIOMETRO, m);
        Salvar(c);
    }
    TConversaoFalha f(*Banco(), acompanhamento);
    f.DataFalha = Dia(1, 2, 2001);
    f.Executar();
    // February fails and March is still converted: a failure costs one month and gives one ERRO
    // line with the station, the month and the exception text, but does not end the run.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
                                           QStringLiteral("Convertendo \"Leitura Pluviômetro\"..."),
                                           QStringLiteral("Estação(2345001) - 01/01/2001: \"Leitura Pluviômetro\" convertido."),
                                           QStringLiteral("ERRO: não foi possível gravar as chuvas da estação 2345001 para o mês 02/2001: gravação recusada."),
                                           QStringLiteral("Estação(2345001) - 01/03/2001: \"Leitura Pluviômetro\" convertido."),
                                           QStringLiteral("Fim da conversão."),
                                           QString(),
                                       }));
    // January and March only; the refused month leaves no record.
    EXPECT_EQ(Chuvas(2345001).size(), 2u);
}

}  // namespace
