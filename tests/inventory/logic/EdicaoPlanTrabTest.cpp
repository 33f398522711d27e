// The work plan editor's rules without widgets: lists, point reading, the
// working list with its removed stations, the tabulation and the dialogs.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "data/DPlanTrab.h"
#include "inventory/logic/EdicaoPlanTrab.h"

#include <gtest/gtest.h>

namespace {

// Works on plan points as plain lists in memory: they are grouped into routes, read from screens,
// removed, sorted and turned into table cells and copied text. LerPonto and LerPlano stand between
// screen and record; they throw EBDadoInvalido on a value that does not fit and must then leave
// the target as it was. Null routes and null codes go through these steps as ordinary values with
// their own text and place in the order. The fixture supplies the comma that "1,5" and "2,25"
// need.
class EdicaoPlanTrab : public LocaleBrasil {};

// NULO_INT as a code means that the point has no station of that kind. Every month is set to 0, so
// a test that flags one month can expect exactly 0 in the others.
TBPlanTrabPonto Ponto(int roteiro, int flu, int plu)
{
    TBPlanTrabPonto p;
    p.Roteiro = roteiro;
    p.CodigoFLU = flu;
    p.CodigoPLU = plu;
    for (int m = 1; m <= 12; ++m)
        p.SetMesVisita(m, 0);
    return p;
}

// Codes are padded on the left to eight digits, so 1234567 shows as 01234567. With both present
// the FLU code comes first, and a point with neither still gets a visible text.
TEST_F(EdicaoPlanTrab, TextoPontoDosQuatroCasos)
{
    struct Caso {
        int flu, plu;
        const char *texto;
    } casos[] = {
        {12345678, NULO_INT, "12345678"},
        {NULO_INT, 1234567, "01234567"},
        {12345678, 1234567, "12345678/01234567"},
        {NULO_INT, NULO_INT, "(Vazio)"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoPonto(Ponto(1, c.flu, c.plu)), QString::fromUtf8(c.texto)) << c.texto;
}

TEST_F(EdicaoPlanTrab, ListasDeRoteirosEPontos)
{
    // Deliberately out of order and with one point without route or codes, so that both the
    // sorting and the place of the null route can be seen.
    QList<TBPlanTrabPonto> pontos = {Ponto(2, 22222222, NULO_INT), Ponto(1, 33333333, NULO_INT),
                                     Ponto(2, 11111111, NULO_INT), Ponto(NULO_INT, NULO_INT, NULO_INT)};
    const auto roteiros = ListarRoteiros(pontos);
    ASSERT_EQ(roteiros.size(), 3);  // the two points of route 02 make one entry
    EXPECT_EQ(roteiros[0].texto, QStringLiteral("(Vazio)"));
    EXPECT_TRUE(EhNulo(roteiros[0].valor));
    EXPECT_EQ(roteiros[1].texto, QStringLiteral("01"));
    EXPECT_EQ(roteiros[2].texto, QStringLiteral("02"));
    EXPECT_EQ(RotuloRoteiros(2), QStringLiteral("2 Roteiros:"));
    // The list holds the routes in use, not a range: 1 and 3 give two entries, without 2.
    EXPECT_EQ(ListarRoteiros({Ponto(1, 1, 1), Ponto(3, 1, 1)}).size(), 2);

    const auto de2 = ListarPontos(pontos, 2);
    ASSERT_EQ(de2.size(), 2);
    EXPECT_EQ(de2[0].texto, QStringLiteral("11111111"));
    // valor is the position in the original list, not in the sorted one: 11111111 is shown first
    // but sits at index 2 of pontos, and 22222222 at index 0. Anyone who reorders pontos must
    // build the list again.
    EXPECT_EQ(de2[0].valor, 2);
    EXPECT_EQ(de2[1].valor, 0);
    // A null route selects the points that have no route, not all points.
    EXPECT_EQ(ListarPontos(pontos, NULO_INT).size(), 1);
    EXPECT_EQ(RotuloPontos(2), QStringLiteral("2 Pontos:"));
}

TEST_F(EdicaoPlanTrab, LerPontoAceitaOuRecusaSemMudarOPonto)
{
    TBPlanTrabPonto p = Ponto(5, 12345678, NULO_INT);
    TTelaPonto t = TelaDoPonto(p);
    EXPECT_EQ(t.roteiro, QStringLiteral("05"));
    EXPECT_EQ(t.codigoFLU, QStringLiteral("12345678"));
    t.contagens[0] = QStringLiteral("3");
    t.contagens[1] = QString();
    t.menorQue = QStringLiteral("1,5");
    // The screen counts months from 0 and the point from 1: meses[0] is read with GetMesVisita(1)
    // and meses[11] with GetMesVisita(12).
    t.meses[0] = t.meses[11] = true;
    LerPonto(t, p);
    EXPECT_EQ(p.NumVisitas, 3);
    EXPECT_TRUE(EhNulo(p.NumNivelamentos));  // an empty count is stored as null
    EXPECT_DOUBLE_EQ(p.MedExtrasMenorQue, 1.5);
    EXPECT_EQ(p.GetMesVisita(1), 1);
    EXPECT_EQ(p.GetMesVisita(2), 0);
    EXPECT_EQ(p.GetMesVisita(12), 1);

    // Refusals: the point stays as it was.
    const TBPlanTrabPonto antes = p;
    // An empty count is accepted and becomes null, as above, but a typed "0" is refused. An empty
    // route is refused here, although the route dialog accepts an empty text.
    struct Caso {
        const char *nome;
        void (*mudar)(TTelaPonto &);
    } casos[] = {
        {"contagem 0", [](TTelaPonto &x) { x.contagens[2] = QStringLiteral("0"); }},
        {"roteiro vazio", [](TTelaPonto &x) { x.roteiro.clear(); }},
        {"roteiro 100", [](TTelaPonto &x) { x.roteiro = QStringLiteral("100"); }},
        {"codigo texto", [](TTelaPonto &x) { x.codigoPLU = QStringLiteral("12a"); }},
        {"coleta longa", [](TTelaPonto &x) { x.coletaFLU = QStringLiteral("FFrDSQPPrECZTX"); }},
    };
    for (const auto &c : casos) {
        TTelaPonto ruim = TelaDoPonto(p);
        // A valid change made before the bad one: a reader that stored the route before failing on
        // a count or a code would move the point from route 5 to 7. The two route cases overwrite
        // it with their own text.
        ruim.roteiro = QStringLiteral("7");
        c.mudar(ruim);
        EXPECT_THROW(LerPonto(ruim, p), EBDadoInvalido) << c.nome;
        EXPECT_EQ(p.Roteiro, antes.Roteiro) << c.nome;
        EXPECT_EQ(p.NumVisitas, antes.NumVisitas) << c.nome;
    }
}

TEST_F(EdicaoPlanTrab, LerPlanoExigeUnidadeEAbreviaturaCurta)
{
    TBPlanTrab r;
    TTelaPlano t;
    t.ano = QStringLiteral("2024");
    t.responsavelCodigo = QStringLiteral("00010");
    t.responsavelUnidade = QStringLiteral("31");
    t.operadoraCodigo = QStringLiteral("00020");
    t.operadoraUnidade = QStringLiteral("31");
    LerPlano(t, {Ponto(1, 12345678, NULO_INT)}, r);
    EXPECT_EQ(r.Ano, 2024);
    // The points are handed over with the screen and become part of the record in the same call.
    EXPECT_EQ(r.GetNumPontos(), 1);

    TBPlanTrab outro;
    TTelaPlano semUnidade = t;
    semUnidade.responsavelUnidade.clear();
    EXPECT_THROW(LerPlano(semUnidade, {}, outro), EBDadoInvalido);
    TTelaPlano siglaLonga = t;
    siglaLonga.responsavelSigla = QStringLiteral("ABCDEFGHIJKLMNOP");  // 16 characters
    EXPECT_THROW(LerPlano(siglaLonga, {}, outro), EBDadoInvalido);
    // Both refused screens carried the valid year 2024, so a null year shows that nothing was
    // written before the checks were over.
    EXPECT_TRUE(EhNulo(outro.Ano));

    // The operator's abbreviation: its item allows 50 characters, its column 15.
    TTelaPlano operadora = t;
    operadora.operadoraSigla = QString(15, QLatin1Char('O'));
    EXPECT_NO_THROW(LerPlano(operadora, {}, outro));
    operadora.operadoraSigla += QLatin1Char('O');
    // The message is compared as well, because the exception type alone would not show that the
    // column's limit of 15 caused the refusal.
    try {
        LerPlano(operadora, {}, outro);
        ADD_FAILURE() << "16 characters accepted";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O tamanho de \"Operadora - Sigla\" não pode exceder a 15 caracteres."));
    }
}

// A point's notes: their item sets no limit, their column holds 255 characters.
TEST_F(EdicaoPlanTrab, ObservacoesDoPontoAte255Caracteres)
{
    TBPlanTrabPonto p = Ponto(5, 12345678, NULO_INT);
    TTelaPonto t = TelaDoPonto(p);
    // 254 letters and the emoji are 255 characters but 256 UTF-16 units, so this passes only if
    // characters are counted. The letter added below makes it 256 characters.
    t.observacoes = QString(254, QLatin1Char('n')) + QString::fromUtf8("😀");
    LerPonto(t, p);
    EXPECT_EQ(p.Observacoes, t.observacoes);
    const TBPlanTrabPonto antes = p;
    t.observacoes += QLatin1Char('n');
    try {
        LerPonto(t, p);
        ADD_FAILURE() << "256 characters accepted";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O tamanho de \"Observacoes\" não pode exceder a 255 caracteres."));
    }
    // The text of 255 characters from the accepted reading must survive the refused one.
    EXPECT_EQ(p.Observacoes, antes.Observacoes);
}

TEST_F(EdicaoPlanTrab, RemovidasSaemQuandoVoltamAoPlano)
{
    TPontosPlano l;
    l.Pontos = {Ponto(1, 12345678, 1234567), Ponto(1, 22222222, NULO_INT)};
    l.Remover(0);
    EXPECT_EQ(l.Pontos.size(), 1);
    // Removing a point records both of its stations, the FLU code first.
    EXPECT_EQ(l.EstacoesRemovidas, (QList<int>{12345678, 1234567}));
    // Novo returns the index of the new point in Pontos, which the lines below use to fill it in.
    const int n = l.Novo();
    l.Pontos[n].CodigoFLU = 12345678;
    // 12345678 is planned again through the new point and leaves the removed list; 1234567 is on
    // no remaining point and stays.
    l.EsquecerRemovidasPlanejadas();
    EXPECT_EQ(l.EstacoesRemovidas, QList<int>{1234567});
    EXPECT_EQ(l.Pontos[n].GetMesVisita(3), 0);  // a new point has no month flagged
}

TEST_F(EdicaoPlanTrab, MesesCopiadosSoNoRoteiro)
{
    TPontosPlano l;
    l.Pontos = {Ponto(1, 1, NULO_INT), Ponto(2, 2, NULO_INT), Ponto(1, 3, NULO_INT)};
    l.Pontos[2].SetMesVisita(4, 1);
    // The argument is the index of a point, not a route number. The point at index 2 belongs to
    // route 1, so its months go to index 0, while index 1, in route 2, stays as it was.
    l.CopiarMesesRoteiro(2);
    EXPECT_EQ(l.Pontos[0].GetMesVisita(4), 1);
    EXPECT_EQ(l.Pontos[1].GetMesVisita(4), 0);
}

// The first code is compared with the third and the second with the fourth. A null third or fourth
// code skips its own comparison and not the other one: with a null third code, 20 against 21 is
// still reported.
TEST_F(EdicaoPlanTrab, PertinenciaComparaSoOsCodigosPreenchidos)
{
    EXPECT_EQ(ChecarPertinencia(10, 20, 11, 20), MENSAGEM_NAO_PERTENCE_RESPONSAVEL);
    EXPECT_EQ(ChecarPertinencia(10, 20, 10, 21), MENSAGEM_NAO_PERTENCE_OPERADORA);
    EXPECT_EQ(ChecarPertinencia(10, 20, NULO_INT, 21), MENSAGEM_NAO_PERTENCE_OPERADORA);
    EXPECT_EQ(ChecarPertinencia(10, 20, NULO_INT, NULO_INT), QString());
    EXPECT_EQ(ChecarPertinencia(10, 20, 10, 20), QString());
    // A partial code is filled with zeros on the right, unlike the station codes above, which are
    // padded on the left.
    EXPECT_EQ(CompletarCodigoPlano(QStringLiteral("123")), QStringLiteral("12300000"));
}

TEST_F(EdicaoPlanTrab, OrdemEstavelPorRoteiroEChave)
{
    QList<TBPlanTrabPonto> p = {Ponto(2, 20000000, NULO_INT), Ponto(1, NULO_INT, 5000000),
                                Ponto(NULO_INT, 30000000, NULO_INT), Ponto(1, 10000000, NULO_INT),
                                Ponto(1, NULO_INT, NULO_INT), Ponto(1, 10000000, 1111111)};
    // These two points share the FLU code and differ in the PLU code, yet they count as equal: the
    // PLU code takes part in the order only when there is no FLU code. The notes tell them apart
    // after sorting.
    p[3].Observacoes = QStringLiteral("primeiro");
    p[5].Observacoes = QStringLiteral("segundo");
    OrdenarPontos(p);
    EXPECT_TRUE(EhNulo(p[0].Roteiro));
    EXPECT_TRUE(EhNulo(p[1].CodigoFLU) && EhNulo(p[1].CodigoPLU));  // neither code first in route 01
    // A PLU code standing in for a missing FLU code is compared with the FLU codes of other
    // points: 5000000 comes before 10000000.
    EXPECT_EQ(p[2].CodigoPLU, 5000000);
    EXPECT_EQ(p[3].Observacoes, QStringLiteral("primeiro"));  // equal keys keep their order
    EXPECT_EQ(p[4].Observacoes, QStringLiteral("segundo"));
    EXPECT_EQ(p[5].Roteiro, 2);
}

TEST_F(EdicaoPlanTrab, CelulasDaTabulacaoETextoCopiado)
{
    QList<TBPlanTrabPonto> p = {Ponto(1, 12345678, 1234567), Ponto(1, 22222222, 22222222),
                                Ponto(2, NULO_INT, 2345678)};
    p[0].ColetaFLU = QStringLiteral("FD");
    p[0].ColetaPLU = QStringLiteral("P");
    p[0].NumVisitas = 4;
    p[0].MedExtrasMaiorQue = 2.25;
    p[0].SetMesVisita(1, 1);
    p[0].SetMesVisita(6, 1);
    p[0].SetMesVisita(12, 1);
    TNomesEstacoes n;
    // The lists run in parallel: position i of each one describes the station in Codigos[i], so an
    // unknown value needs an empty entry to keep them aligned. 22222222 is left out to exercise a
    // code that is not found.
    n.Codigos = {12345678, 1234567, 2345678};
    n.Nomes = {QStringLiteral("Flu"), QStringLiteral("Plu"), QStringLiteral("Só chuva")};
    n.NomesRios = {QStringLiteral("Rio A"), QString(), QStringLiteral("Rio X")};
    n.NomesMunicipios = {QStringLiteral("Mun A"), QString(), QStringLiteral("Mun B")};
    n.SiglasEstados = {QStringLiteral("MG"), QString(), QStringLiteral("SP")};

    // Here a null route means all routes, while in ListarPontos it selects only the points without
    // one.
    const auto todas = MontarTabulacao(p, NULO_INT, n);
    ASSERT_EQ(todas.size(), 3);
    for (const auto &l : todas)
        EXPECT_EQ(l.size(), 16);
    EXPECT_EQ(todas[0][0], QStringLiteral("01"));
    // A cell with several lines joins them with a carriage return, the FLU station above the PLU
    // station.
    EXPECT_EQ(todas[0][1], QStringLiteral("12345678\r01234567"));
    // With two stations, the name, river and municipality all come from the FLU one; "Plu" does
    // not appear.
    EXPECT_EQ(todas[0][2], QStringLiteral("Flu\rRio A\rMun A"));
    EXPECT_EQ(todas[0][3], QStringLiteral("FD\rP"));
    EXPECT_EQ(todas[0][4], QStringLiteral("MG"));
    EXPECT_EQ(todas[0][5], QStringLiteral("04"));
    EXPECT_EQ(todas[0][13], QStringLiteral("2,25"));
    // The flagged months 1, 6 and 12 are written as short names in calendar order.
    EXPECT_EQ(todas[0][14], QStringLiteral("Jan, Jun, Dez"));
    EXPECT_EQ(todas[1][1], QStringLiteral("22222222"));  // a PLU equal to the FLU: one line
    EXPECT_EQ(todas[1][2], QStringLiteral("-\r-\r-"));   // a code not found
    EXPECT_EQ(todas[2][2], QStringLiteral("Só chuva\r-\rMun B"));  // river only from the FLU station
    // Without an FLU station the state comes from the PLU one, unlike the river, which is then
    // shown as a dash.
    EXPECT_EQ(todas[2][4], QStringLiteral("SP"));

    EXPECT_EQ(MontarTabulacao(p, 2, n).size(), 1);
    // Codes are listed point by point and are not made unique: 22222222 appears twice because it
    // is both codes of its point.
    EXPECT_EQ(CodigosTabulacao(p, 1), (TVetorInt{12345678, 1234567, 22222222, 22222222}));

    TTelaPlano t;
    t.ano = QStringLiteral("2024");
    const QString texto = TextoPlano(t, todas, QStringLiteral("\t"));
    // In the copied text the carriage returns inside a cell become slashes, so a point stays on
    // one line: "FD\rP" turns into "FD/P".
    EXPECT_TRUE(texto.contains(QStringLiteral("\t12345678/01234567\tFlu/Rio A/Mun A\tFD/P\t")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Identificação\r\n=============\r\nAno:\t2024\r\n")));
    EXPECT_TRUE(texto.endsWith(LEGENDA_TABULACAO_2));
    EXPECT_TRUE(texto.contains(CabecalhosTabulacao().join(QStringLiteral("\t")) + QStringLiteral("\r\n")));
}

TEST_F(EdicaoPlanTrab, DialogoDeRoteiro)
{
    const QString faixa = QStringLiteral("O dado \"Roteiro\" deve ser um valor numérico inteiro entre 1 e 99.");
    const QString inteiro = QStringLiteral("O dado \"Roteiro\" deve ser um valor numérico inteiro válido.");
    struct Caso {
        const char *texto;
        QString mensagem;
        // Used only in the rows whose message is empty; in the refused rows it is never compared.
        int roteiro;
    } casos[] = {
        {"0", faixa, 0}, {"100", faixa, 100}, {"x", inteiro, NULO_INT}, {"", QString(), NULO_INT},
        {"  ", QString(), NULO_INT}, {"7", QString(), 7},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ValidarRoteiro(QString::fromUtf8(c.texto)), c.mensagem) << c.texto;
        // A text is converted only after it has been accepted. Empty and blank texts are accepted
        // and give a null route.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(RoteiroDoTexto(QString::fromUtf8(c.texto)), c.roteiro) << c.texto;
        }
    }
}

TEST_F(EdicaoPlanTrab, ColetaDoDialogo)
{
    // "Fr" is a single code of two letters and must not also set the flag of "F"; the count below
    // confirms that no other flag is set.
    auto f = DecodificarColeta(QStringLiteral("Fr"));
    EXPECT_FALSE(f[0]);
    EXPECT_TRUE(f[1]);
    EXPECT_EQ(std::count(f.begin(), f.end(), true), 1);
    // The longer code must be recognised right after the shorter one: "FFr" splits into "F" and
    // "Fr".
    f = DecodificarColeta(QStringLiteral("FFr"));
    EXPECT_TRUE(f[0] && f[1]);
    EXPECT_EQ(std::count(f.begin(), f.end(), true), 2);
    // Coding the flags gives back the text they came from, so opening and accepting the dialog
    // does not change it.
    EXPECT_EQ(CodigoColeta(f), QStringLiteral("FFr"));
}

} // namespace
