// The two-reading editors without windows: the rainfall day totals with day
// 1 from the stored previous month, the stage daily means and the means
// record, the recalculations, the hours messages, and storing the pair of
// stage rows in one transaction on an SQLite database.
#include "common/CaixasGravadas.h"
#include "common/ContagemTeste.h"
#include "common/UsuarioTeste.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "editors/logic/Chuvas2.h"
#include "editors/logic/CotasDuplas.h"
#include "shell/logic/EdicaoRegistro.h"

namespace {

QStringList Vazias() { return QStringList(31, QString()); }

// The stage box as the window shows it after a recalculation.
struct TResultadoDuasLeituras {
    TCaixaEstatisticas caixa;
    bool congelado = false;
};

class RegrasDuasLeituras : public LocaleBrasil {
protected:
    // March 2004 read at 07:00 and 17:00, origin 1, no reading typed.
    static TCamposDuasLeituras Marco()
    {
        TCamposDuasLeituras c;
        c.mes = "03/2004";
        c.hora1 = "07:00";
        c.hora2 = "17:00";
        c.origem = 1;
        c.leituras = {Vazias(), Vazias(), QList<int>(31, 0), QList<int>(31, 0)};
        return c;
    }
    // The stage texts read as a recalculation reads them, recalculated and shown.
    static TResultadoDuasLeituras Recalcular(const TCamposDuasLeituras &campos, const TCaixaEstatisticas &caixa)
    {
        const TRecalculoMes r = RecalcularCotasDuplas(
            LerMesDuasLeituras(ItensMesCotasDuplas(), campos, caixa, TLeituraTextos::Tolerar));
        return {CaixaCotasDuplas(r.estatisticas), r.congelado};
    }
};

TEST_F(RegrasDuasLeituras, TotalDoDiaSomaAPrimeiraLeituraEASegundaDoDiaAnterior)
{
    struct Caso {
        const char *nome;
        int dia;
        QString leitura1, leitura2Anterior;
        double anterior;
        QString total;
    } casos[] = {
        {"dia 3", 3, "5,0", "2,0", NULO_REAL, "7,0"},
        {"sem a segunda leitura anterior", 3, "5,0", "", NULO_REAL, ""},
        {"sem a primeira leitura", 3, "", "2,0", NULO_REAL, ""},
        {"texto que nao e numero", 3, "5,0", "2a", NULO_REAL, ""},
        {"dia 1 com o mes anterior", 1, "1,0", "", 3.5, "4,5"},
        {"dia 1 sem o mes anterior", 1, "1,0", "", NULO_REAL, ""},
        {"zeros", 10, "0,0", "0,0", NULO_REAL, "0,0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l1 = Vazias(), l2 = Vazias();
        l1[c.dia - 1] = c.leitura1;
        if (c.dia > 1)
            l2[c.dia - 2] = c.leitura2Anterior;
        const QStringList t = SomaChuvaDiaria(l1, l2, c.anterior);
        ASSERT_EQ(t.size(), 31);
        EXPECT_EQ(t[c.dia - 1], c.total) << c.nome;
        for (int d = 1; d <= 31; ++d)
            if (d != c.dia) {
                EXPECT_EQ(t[d - 1], "") << c.nome << " dia " << d;
            }
    }
}

TEST_F(RegrasDuasLeituras, MensagensDasHoras)
{
    EXPECT_EQ(MensagemHorasDuplas(200020, 200030), "\"Hora 1\" e \"Hora 2\" devem ser válidas e não podem estar vazias.");
    EXPECT_EQ(MensagemHoraUnica(100020), "Os dados de \"Hora\" devem ser válidos e não podem estar vazios.");
    EXPECT_EQ(TentarConverterHora("  :  "), NULO_DATA);
    EXPECT_EQ(TentarConverterHora("ab:cd"), NULO_DATA);
    EXPECT_EQ(TentarConverterHora("07:30"), CodificarHora(7, 30, 0));
}

TEST_F(RegrasDuasLeituras, HorasVaziasRecusadasNaLeitura)
{
    TCamposDuasLeituras c = Marco();
    const TMesDuasLeituras lido = LerMesDuasLeituras(ItensMesChuvas2(), c, {}, TLeituraTextos::Validar);
    EXPECT_EQ(lido.hora1, CodificarHora(7, 0, 0));
    EXPECT_EQ(lido.hora2, CodificarHora(17, 0, 0));
    EXPECT_EQ(lido.data, CodificarData(1, 3, 2004));
    c.hora2 = "";
    try {
        LerMesDuasLeituras(ItensMesChuvas2(), c, {}, TLeituraTextos::Validar);
        ADD_FAILURE() << "an empty second hour passed";
    } catch (const TExcecao &e) {
        EXPECT_TRUE(e.Mensagem().contains("Hora 2")) << e.Mensagem().toStdString();
    }
    // Read while typing, the hours are not required.
    EXPECT_EQ(LerMesDuasLeituras(ItensMesChuvas2(), c, {}, TLeituraTextos::Tolerar).hora2, NULO_DATA);
    TCamposDuasLeituras p = c;
    p.hora1 = "";
    p.hora2 = "17:00";
    try {
        LerMesDuasLeituras(ItensMesCotasDuplas(), p, {}, TLeituraTextos::Validar);
        ADD_FAILURE() << "an empty first hour passed";
    } catch (const TExcecao &e) {
        EXPECT_EQ(e.Mensagem(), MensagemHoraUnica(ItensCotasDuplas().hora));
    }
    p.hora1 = "07:00";
    EXPECT_NO_THROW(LerMesDuasLeituras(ItensMesCotasDuplas(), p, {}, TLeituraTextos::Validar));
}

// Stage readings are checked day by day, rainfall readings column by column:
// with a bad reading 2 of day 1 and a bad reading 1 of day 2, each names its own first.
TEST_F(RegrasDuasLeituras, LeiturasValidadasNaOrdemDoTipo)
{
    TCamposDuasLeituras c = Marco();
    c.leituras.valores2[0] = "x";
    c.leituras.valores1[1] = "y";
    auto mensagem = [&c](const TItensDuasLeituras &itens) {
        try {
            LerMesDuasLeituras(itens, c, {}, TLeituraTextos::Validar);
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QString();
    };
    const QString cotas = mensagem(ItensMesCotasDuplas());
    const QString chuvas = mensagem(ItensMesChuvas2());
    EXPECT_TRUE(cotas.contains(MetaDados().Dado(ItensCotasDuplas().dia1).Nome)) << cotas.toStdString();
    EXPECT_TRUE(chuvas.contains(MetaDados().Dado(ItensChuvas2().leitura1 + 10).Nome)) << chuvas.toStdString();
}

TEST_F(RegrasDuasLeituras, RecalculoDeChuvas2ComOMesAnteriorSemCongelar)
{
    // The previous month's lookup: reading 2 of 29/02/2004 is 3,0.
    TBCalcChuvas2::DefinirBusca([](int, int, int, double data, int, int) {
        std::unique_ptr<TBChuvas2> r;
        if (data == CodificarData(1, 2, 2004)) {
            r = std::make_unique<TBChuvas2>();
            r->SetChuva(2, 29, 3.0);
        }
        return r;
    });
    TCamposDuasLeituras e;
    TCaixaEstatisticas caixa;
    e.mes = "03/2004";
    e.leituras = {Vazias(), Vazias(), QList<int>(31, STATUS_REAL), QList<int>(31, STATUS_REAL)};
    for (int d = 1; d <= 31; ++d) {
        e.leituras.valores1[d - 1] = "1,0";
        e.leituras.valores2[d - 1] = d == 10 ? "9,0" : "0,0";
    }
    e.leituras.status1[3] = STATUS_ESTIMADO;  // no freezing in this editor
    caixa = {"88,0", "01", "", "", "", 0, 0, 0, "99,0", "05", 0, 0};
    const TMesDuasLeituras mes = LerMesDuasLeituras(ItensMesChuvas2(), e, caixa, TLeituraTextos::Tolerar);
    TBChuvas2 referencia;
    const TCaixaEstatisticas r = CaixaChuvas2(RecalcularChuvas2(mes, "01234000", NIVEL_BRUTO, referencia));
    EXPECT_EQ(r.total, "43,0");  // 31 × 1 + 3 + 9
    EXPECT_EQ(r.maxima, "10,0");
    EXPECT_EQ(r.diaMaxima, "11");
    EXPECT_EQ(r.numDiasDeChuva, "31");
    EXPECT_EQ(r.statusTotal, STATUS_ESTIMADO);
    EXPECT_EQ(r.statusMaxima, STATUS_ESTIMADO);

    // Without the previous month day 1 has no rain: the month has no figures.
    TBCalcChuvas2::DefinirBusca([](int, int, int, double, int, int) { return std::unique_ptr<TBChuvas2>(); });
    const TCaixaEstatisticas vazio = CaixaChuvas2(RecalcularChuvas2(mes, "01234000", NIVEL_BRUTO, referencia));
    EXPECT_EQ(vazio.total, "");
    EXPECT_EQ(vazio.maxima, "");
    EXPECT_EQ(vazio.numDiasDeChuva, "");
    EXPECT_THROW(RecalcularChuvas2(mes, "12x", NIVEL_BRUTO, referencia), TExcecao);
    TBCalcChuvas2::DefinirBusca({});
}

TEST_F(RegrasDuasLeituras, MediasDiariasNoFormatoDoDia)
{
    QStringList a = Vazias(), b = Vazias();
    a[0] = "120";
    b[0] = "133";
    a[1] = "120";          // one reading only
    b[2] = "50";
    a[3] = "-10";
    b[3] = "11";
    const QStringList m = MediasDiarias(a, b);
    EXPECT_EQ(m[0], "127");  // 126.5 shown as "#####0"
    EXPECT_EQ(m[1], "");
    EXPECT_EQ(m[2], "");
    EXPECT_EQ(m[3], "1");
}

TEST_F(RegrasDuasLeituras, RecalculoDasCotasDuplasCongelaPorQualquerLeitura)
{
    struct {
        TCamposDuasLeituras campos;
        TCaixaEstatisticas caixa;
    } e;
    e.campos.mes = "04/2004";
    e.campos.leituras = {Vazias(), Vazias(), QList<int>(31, STATUS_REAL), QList<int>(31, STATUS_REAL)};
    for (int d = 1; d <= 30; ++d) {
        e.campos.leituras.valores1[d - 1] = QString::number(100 + d);
        e.campos.leituras.valores2[d - 1] = QString::number(200 + d);
    }
    e.campos.leituras.status1[30] = e.campos.leituras.status2[30] = STATUS_BRANCO;
    // Computed: no question, whatever the box holds.
    e.caixa = {"999", "01", "5", "1", "01", 1, 1, 1};
    TResultadoDuasLeituras r = Recalcular(e.campos, e.caixa);
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "230");
    EXPECT_EQ(r.caixa.diaMaxima, "30");
    EXPECT_EQ(r.caixa.minima, "101");
    EXPECT_EQ(r.caixa.diaMinima, "01");
    EXPECT_EQ(r.caixa.media, "166");  // (115,5 + 215,5) / 2
    EXPECT_EQ(r.caixa.statusMedia, STATUS_REAL);

    // A "*" on the 17:00 reading of one day freezes the box.
    e.campos.leituras.status2[7] = STATUS_ESTIMADO;
    r = Recalcular(e.campos, e.caixa);
    EXPECT_TRUE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "999");
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO);
    EXPECT_EQ(r.caixa.statusMinima, STATUS_ESTIMADO);
    // With the three figures empty it computes them.
    e.caixa = {};
    r = Recalcular(e.campos, e.caixa);
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "230");
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO);
    // A missing reading clears the box.
    e.campos.leituras.valores1[5].clear();
    e.caixa = {"999", "01", "5", "1", "01", 1, 1, 1};
    e.campos.leituras.status2[7] = STATUS_REAL;
    r = Recalcular(e.campos, e.caixa);
    EXPECT_EQ(r.caixa.maxima + r.caixa.media + r.caixa.minima + r.caixa.diaMaxima, "");
}

TEST_F(RegrasDuasLeituras, RegistroDasMediasDiarias)
{
    TBCotasDuplas par;
    par.EstacaoCodigo = 12340000;
    par.NivelConsistencia = NIVEL_CONSISTIDO;
    par.Importado = AREA_PERMANENTE;
    par.RegistroID = 77;
    for (TBCotas *c : {&par.Cotas1, &par.Cotas2}) {
        c->Data = CodificarData(1, 5, 2004);
        c->TipoMedicaoCotas = 2;
        c->Maxima = 133;
        c->Media = 126.5;
        c->MaximaStatus = STATUS_REAL;
        c->NivelConsistencia = NIVEL_CONSISTIDO;
    }
    par.Cotas1.SetCota(1, 120);
    par.Cotas1.SetCotaStatus(1, STATUS_REAL);
    par.Cotas2.SetCota(1, 133);
    par.Cotas2.SetCotaStatus(1, STATUS_DUVIDOSO);
    par.Cotas1.SetCota(2, 140);  // only the 07:00 reading, estimated
    par.Cotas1.SetCotaStatus(2, STATUS_ESTIMADO);
    par.Cotas2.SetCotaStatus(3, STATUS_REGUA_SECA);  // only a dry-gauge mark
    par.Cotas1.SetCota(3, 90);
    par.Cotas1.SetCotaStatus(3, STATUS_REAL);

    const std::unique_ptr<TBCotas> m = RegistroMediasCotasDuplas(par);
    EXPECT_EQ(m->RegistroID, 0);
    EXPECT_EQ(m->Importado, AREA_NOVO);
    EXPECT_EQ(m->NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(m->MediaDiaria, 1);
    EXPECT_EQ(m->Hora, NULO_DATA);
    EXPECT_EQ(m->EstacaoCodigo, 12340000);
    EXPECT_EQ(m->Data, CodificarData(1, 5, 2004));
    EXPECT_EQ(m->TipoMedicaoCotas, 2);
    EXPECT_EQ(m->GetCota(1), 126.5);
    EXPECT_EQ(m->GetCotaStatus(1), STATUS_DUVIDOSO);
    EXPECT_EQ(m->GetCota(2), NULO_REAL);
    EXPECT_EQ(m->GetCotaStatus(2), STATUS_BRANCO);
    EXPECT_EQ(m->GetCota(3), NULO_REAL);
    EXPECT_EQ(m->GetCotaStatus(3), STATUS_REGUA_SECA);
    EXPECT_EQ(m->Maxima, 133);
    EXPECT_EQ(m->Media, 126.5);
}

class ArmazenarCotasDuplasTeste : public RegrasDuasLeituras {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        RegrasDuasLeituras::SetUp();
        banco = std::make_unique<TBancoSeriesTeste>();
        par.EstacaoCodigo = 12340000;
        par.NivelConsistencia = NIVEL_BRUTO;
        par.Importado = AREA_PERMANENTE;
        for (TBCotas *c : {&par.Cotas1, &par.Cotas2})
            c->Data = CodificarData(1, 5, 2004);
        par.Cotas1.SetCota(1, 120);
        par.Cotas2.SetCota(1, 133);
    }
    void TearDown() override
    {
        banco.reset();
        RegrasDuasLeituras::TearDown();
    }
    int Linhas(const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ContarLinhas(*Banco(), QStringLiteral("Cotas"), origem);
    }
    std::unique_ptr<TBancoSeriesTeste> banco;
    TBCotasDuplas par;
};

TEST_F(ArmazenarCotasDuplasTeste, ParNovoViraDuasLinhasComIdentificadoresProprios)
{
    ArmazenarCotasDuplas(par, *ArmazemDoTipo(tregCotas));
    EXPECT_EQ(Linhas(), 2);
    EXPECT_NE(par.Cotas1.RegistroID, 0);
    EXPECT_NE(par.Cotas2.RegistroID, 0);
    EXPECT_NE(par.Cotas1.RegistroID, par.Cotas2.RegistroID);
    // Both rows carry the pair's area, station and level, daily-mean flag 0.
    EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND EstacaoCodigo = 12340000 "
                           "AND NivelConsistencia = 1 AND MediaDiaria = 0").toInt(), 2);
    // Stored again, both rows are updated in place.
    par.Cotas2.SetCota(2, 150);
    const double id1 = par.Cotas1.RegistroID, id2 = par.Cotas2.RegistroID;
    ArmazenarCotasDuplas(par, *ArmazemDoTipo(tregCotas));
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(par.Cotas1.RegistroID, id1);
    EXPECT_EQ(par.Cotas2.RegistroID, id2);
}

TEST_F(ArmazenarCotasDuplasTeste, FalhaNaSegundaLinhaNaoGuardaNenhuma)
{
    // The 17:00 row cannot be written: the 07:00 one must not stay behind.
    banco->Executar("CREATE TRIGGER falha BEFORE INSERT ON Cotas WHEN NEW.Hora LIKE '%17:00%' "
                    "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    EXPECT_THROW(ArmazenarCotasDuplas(par, *ArmazemDoTipo(tregCotas)), TExcecao);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(par.Cotas1.RegistroID, 0);
    EXPECT_EQ(par.Cotas2.RegistroID, 0);
}

TEST_F(ArmazenarCotasDuplasTeste, LeituraAnteriorSoComChaveValida)
{
    TCaixasGravadas caixas;
    TBChuvas2 fev;
    fev.EstacaoCodigo = 1234000;
    fev.NivelConsistencia = NIVEL_BRUTO;
    fev.Importado = AREA_PERMANENTE;
    fev.Data = CodificarData(1, 2, 2004);
    fev.SetChuva(2, 29, 3.5);
    Banco()->CriarArmazenador(tregChuvas2)->Salvar(fev);
    TBChuvas2 dez = fev;
    dez.RegistroID = 0;
    dez.Data = CodificarData(1, 12, 2003);
    dez.SetChuva(2, 29, NULO_REAL);
    dez.SetChuva(2, 31, 8.0);
    Banco()->CriarArmazenador(tregChuvas2)->Salvar(dez);

    TBChuvas2 novo;  // never stored: the permanent area
    // The message the item's own check gives for the text.
    const auto mensagem = [](int item, const QString &texto) {
        QString m;
        EXPECT_FALSE(MetaDados().ValidarDado(item, texto, m)) << item;
        EXPECT_FALSE(m.isEmpty()) << item;
        return m;
    };
    struct Caso {
        QString codigo;
        int nivel;
        QString mes;
        double leitura;
        int itemInvalido;  // 0: the key is valid, or the code empty
    } casos[] = {
        {"01234000", NIVEL_BRUTO, "03/2004", 3.5, 0},
        {"01234000", NIVEL_BRUTO, "01/2004", 8.0, 0},        // January: December of the year before
        {"01234000", NIVEL_CONSISTIDO, "03/2004", NULO_REAL, 0},
        {"01234000", NIVEL_BRUTO, "04/2004", NULO_REAL, 0},  // March not stored
        {"", NIVEL_BRUTO, "03/2004", NULO_REAL, 0},          // no code: nothing looked up, nothing said
        {"", NULO_INT, "", NULO_REAL, 0},
        {"12a", NIVEL_BRUTO, "03/2004", NULO_REAL, DADO_ESTACAO_CODIGO},
        {"01234000", NULO_INT, "03/2004", NULO_REAL, DADO_NIVEL_CONSISTENCIA},
        {"01234000", NIVEL_BRUTO, "", NULO_REAL, DADO_CHUVAS2_DATA},
        {"01234000", NIVEL_BRUTO, "13/2004", NULO_REAL, DADO_CHUVAS2_DATA},
        {"12a", NULO_INT, "", NULO_REAL, DADO_ESTACAO_CODIGO},  // the first that fails
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString() + " " + c.mes.toStdString());
        const TLeituraAnterior r = LeituraAnteriorChuvas2(c.codigo, c.nivel, c.mes, novo);
        EXPECT_EQ(r.leitura, c.leitura);
        if (c.itemInvalido == 0) {
            EXPECT_EQ(r.erro, QString());
        } else {
            const QString texto = c.itemInvalido == DADO_ESTACAO_CODIGO ? c.codigo
                                  : c.itemInvalido == DADO_CHUVAS2_DATA ? c.mes
                                                                        : QString();
            EXPECT_EQ(r.erro, mensagem(c.itemInvalido, texto));
        }
    }
    // The logic shows nothing: the window shows the message.
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    // A record of the new area looks in its own area.
    TBChuvas2 daAreaNova;
    daAreaNova.RegistroID = 5;
    daAreaNova.Importado = AREA_NOVO;
    EXPECT_EQ(LeituraAnteriorChuvas2("01234000", NIVEL_BRUTO, "03/2004", daAreaNova).leitura, NULO_REAL);
}

// The chart of a two-reading month: its day axis and mean line end at the
// month's last day (February of a leap year: 29), for stages and rainfall.
TEST(GraficoDuasLeituras, EixoDosDiasTerminaNoUltimoDiaDoMes)
{
    QStringList v1(31, QString()), v2(31, QString());
    v1[0] = "10";
    v2[27] = "30";
    const TLeiturasDuplas l{v1, v2, QList<int>(31, 0), QList<int>(31, 0)};
    struct Caso {
        const char *mes;
        int dias;
    } casos[] = {{"02/2024", 29}, {"02/2023", 28}, {"01/2024", 31}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes);
        const TModeloGrafico cotas =
            ModeloGraficoDuasLeituras(TFormaDuasLeituras::Cotas, l, QStringList(31, QString()), "", c.mes, "");
        EXPECT_EQ(cotas.eixoX.maximo, c.dias);
        ASSERT_EQ(cotas.series[0].pontos.size(), 2);
        EXPECT_EQ(cotas.series[0].pontos[1], QPointF(c.dias, 20));
        const TModeloGrafico chuvas =
            ModeloGraficoDuasLeituras(TFormaDuasLeituras::Chuvas, l, QStringList(31, QString()), "", c.mes, "");
        EXPECT_EQ(chuvas.eixoX.maximo, c.dias);
    }
}

}  // namespace

// "Salvar" of the two-reading editor goes through the editors' storage: the
// pair is known by its first row afterwards, a failure leaves the database
// and every identifier as they were, and a second permanent pair of the same
// key is refused as every editor refuses it.
TEST_F(ArmazenarCotasDuplasTeste, GravacaoArmazenaOParPelaFabricaDosEditores)
{
    TGravacaoCotasDuplas gravacao(par);
    gravacao.Armazenar();
    EXPECT_EQ(Linhas(), 2);
    EXPECT_NE(par.Cotas1.RegistroID, 0);
    EXPECT_EQ(par.RegistroID, par.Cotas1.RegistroID);

    // The same key again, as new rows of the permanent area: refused, nothing written.
    TBCotasDuplas outro = par;
    outro.RegistroID = outro.Cotas1.RegistroID = outro.Cotas2.RegistroID = 0;
    EXPECT_THROW(TGravacaoCotasDuplas(outro).Armazenar(), TExcecao);
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(outro.RegistroID, 0);
    EXPECT_EQ(outro.Cotas1.RegistroID, 0);
    EXPECT_EQ(outro.Cotas2.RegistroID, 0);

    // A failing update keeps the rows as stored and the identifiers as they were.
    banco->Executar("CREATE TRIGGER falha BEFORE UPDATE ON Cotas BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    const double id = par.RegistroID, id2 = par.Cotas2.RegistroID;
    par.Cotas1.SetCota(1, 999);
    EXPECT_THROW(gravacao.Armazenar(), TExcecao);
    EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM Cotas WHERE Cota01 = 999").toInt(), 0);
    EXPECT_EQ(par.RegistroID, id);
    EXPECT_EQ(par.Cotas1.RegistroID, id);
    EXPECT_EQ(par.Cotas2.RegistroID, id2);
}

// "Salvar como Cópia" clears both rows' identifiers for the editor's save and
// gives all three back when that save refuses or fails.
TEST_F(ArmazenarCotasDuplasTeste, CopiaDevolveOsIdentificadoresQuandoNaoSalva)
{
    TGravacaoCotasDuplas gravacao(par);
    gravacao.Armazenar();
    const double id = par.RegistroID, id1 = par.Cotas1.RegistroID, id2 = par.Cotas2.RegistroID;
    enum class Fim { Recusa, Falha, Salva };
    for (const Fim fim : {Fim::Recusa, Fim::Falha, Fim::Salva}) {
        SCOPED_TRACE(static_cast<int>(fim));
        const auto salvar = [&] {
            // What the copy save sees: both rows new.
            EXPECT_EQ(par.Cotas1.RegistroID, 0);
            EXPECT_EQ(par.Cotas2.RegistroID, 0);
            if (fim == Fim::Falha)
                throw EUExcecao(QStringLiteral("falha injetada"));
            if (fim == Fim::Recusa)
                return false;
            par.Importado = AREA_NOVO;  // the copy goes beside the original
            gravacao.Armazenar();
            return true;
        };
        if (fim == Fim::Falha)
            EXPECT_THROW(gravacao.SalvarComoCopia(salvar), EUExcecao);
        else
            EXPECT_EQ(gravacao.SalvarComoCopia(salvar), fim == Fim::Salva);
        if (fim == Fim::Salva) {
            EXPECT_EQ(Linhas(), 4);
            EXPECT_NE(par.Cotas1.RegistroID, id1);
            EXPECT_NE(par.Cotas2.RegistroID, id2);
            EXPECT_EQ(par.RegistroID, par.Cotas1.RegistroID);
        } else {
            EXPECT_EQ(Linhas(), 2);
            EXPECT_EQ(par.RegistroID, id);
            EXPECT_EQ(par.Cotas1.RegistroID, id1);
            EXPECT_EQ(par.Cotas2.RegistroID, id2);
        }
    }
}

// "Salvar Médias" stores one new daily-mean record and never the pair; a
// pair that may not be saved, or a failing write, stores nothing.
TEST_F(ArmazenarCotasDuplasTeste, SalvarMediasGuardaSoORegistroDeMedias)
{
    struct Caso {
        const char *nome;
        int nivelUsuario;
        int temporario, removido;
        bool falhar;
        bool guarda;
    } casos[] = {
        {"permitido", NIVEL_USUARIO_TECNICO, 0, REMOVIDO_NAO, false, true},
        {"leitor", NIVEL_USUARIO_LEITOR, 0, REMOVIDO_NAO, false, false},
        {"temporario", NIVEL_USUARIO_TECNICO, 1, REMOVIDO_NAO, false, false},
        {"na lixeira", NIVEL_USUARIO_TECNICO, 0, REMOVIDO_SIM, false, false},
        {"escrita falha", NIVEL_USUARIO_TECNICO, 0, REMOVIDO_NAO, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        banco->Executar("DELETE FROM Cotas");
        if (c.falhar)
            banco->Executar("CREATE TRIGGER falha BEFORE INSERT ON Cotas BEGIN SELECT RAISE(ABORT, 'x'); END");
        const TUsuarioGuardado quem(c.nivelUsuario);
        TBCotasDuplas p = par;
        p.Temporario = c.temporario;
        p.Removido = c.removido;
        TGravacaoCotasDuplas gravacao(p);
        if (c.guarda) {
            const std::unique_ptr<TBCotas> m = gravacao.SalvarMedias();
            ASSERT_TRUE(m);
            EXPECT_NE(m->RegistroID, 0);
            EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 1 AND Importado = 2").toInt(), 1);
            EXPECT_EQ(banco->Valor("SELECT Cota01 FROM Cotas").toDouble(), 126.5);
        } else {
            EXPECT_THROW(gravacao.SalvarMedias(), TExcecao);
        }
        EXPECT_EQ(Linhas(), c.guarda ? 1 : 0);
        EXPECT_EQ(p.RegistroID, 0);
        if (c.falhar)
            banco->Executar("DROP TRIGGER falha");
    }
}
