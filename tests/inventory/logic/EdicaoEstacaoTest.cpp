// The station editor's rules without widgets.
#include "core/LocaleTeste.h"
#include "common/CasosTeste.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Conversoes.h"
#include "inventory/logic/EdicaoEstacao.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Fills TTelaEstacao, a plain picture of the editor's boxes, and checks what the logic functions
// make of it. TelaDoRegistro turns a record into a screen, AplicarRegrasTipo opens and empties
// boxes by station type, DerivarFlags recomputes the instrument flags from the periods, and
// LerTela turns the screen back into a TBEstacao or throws EBDadoInvalido. The state lives in the
// screen passed along, so a change of type must be followed by AplicarRegrasTipo and an edited
// period by DerivarFlags. Instruments and networks are addressed by index.
class EdicaoEstacao : public LocaleBrasil {};

TEST_F(EdicaoEstacao, CodigoCompletadoETipoDoPrimeiroDigito)
{
    // Codes shorter than eight digits are filled with zeros on the right, so 845001 becomes
    // 84500100; eight or nine digits pass unchanged. A first digit of 0 means rainfall, and the
    // other cases, the empty box included, give stream.
    struct Caso {
        const char *digitado, *texto;
        int tipo;
    } casos[] = {
        {"5830", "58300000", TIPO_ESTACAO_FLUVIOMETRICA},
        {"0845", "08450000", TIPO_ESTACAO_PLUVIOMETRICA},
        {"845001", "84500100", TIPO_ESTACAO_FLUVIOMETRICA},
        {"", "", TIPO_ESTACAO_FLUVIOMETRICA},
        {"123456789", "123456789", TIPO_ESTACAO_FLUVIOMETRICA},
        {"12345678", "12345678", TIPO_ESTACAO_FLUVIOMETRICA},
        {"0", "00000000", TIPO_ESTACAO_PLUVIOMETRICA},
    };
    for (const Caso &c : casos) {
        const TSaidaCodigo s = SairCodigo(QString::fromUtf8(c.digitado));
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto)) << c.digitado;
        EXPECT_EQ(s.tipo, c.tipo) << c.digitado;
    }
    EXPECT_EQ(TextoTipo(TIPO_ESTACAO_FLUVIOMETRICA), "Fluviométrica");
    EXPECT_EQ(TextoTipo(TIPO_ESTACAO_PLUVIOMETRICA), "Pluviométrica");
}

TEST_F(EdicaoEstacao, TipoEscolhidoAMaoVoltaAoSairDoCodigo)
{
    TTelaEstacao t;
    t.codigo = "5830";
    // The type contradicts the code on purpose. Applying the rules first closes the river and
    // hides the neighbour buttons, so the last two checks pass only if SairCodigo runs the type
    // rules again after setting the type.
    t.tipo = TIPO_ESTACAO_PLUVIOMETRICA;
    AplicarRegrasTipo(t);
    SairCodigo(t);
    EXPECT_EQ(t.codigo, "58300000");
    EXPECT_EQ(t.tipo, TIPO_ESTACAO_FLUVIOMETRICA);
    EXPECT_TRUE(t.rioHabilitado);
    EXPECT_TRUE(t.vizinhasVisiveis);
}

TEST_F(EdicaoEstacao, RegrasDoTipoComoEstadoDosControles)
{
    TTelaEstacao t;
    t.rio = "00001234";
    t.rioNome = "Rio Claro";
    // Every instrument gets a start, an empty end and its flag, and every network gets 1, so
    // whatever is missing afterwards was removed by the type rules. The three screens below are
    // copies, which keeps one type's clearing out of the next check.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        t.inicio[i] = "03/1975";
        t.fim[i] = MASCARA_VAZIA_MES;
        t.flags[i] = true;
        t.periodoHabilitado[i] = true;
    }
    t.redes.fill(1);

    // Rainfall: the river and the stream side go; T stays; four lists "Não".
    TTelaEstacao p = t;
    p.tipo = TIPO_ESTACAO_PLUVIOMETRICA;
    AplicarRegrasTipo(p);
    EXPECT_EQ(p.rio, "");
    EXPECT_EQ(p.rioNome, "");
    EXPECT_FALSE(p.rioHabilitado);
    EXPECT_FALSE(p.vizinhasVisiveis);
    // Indexes 0 to 4 belong to the stream side, 5 to 9 to the rainfall side, and 10, the
    // telemetric one, to both. A closed instrument loses its period, its flag and the use of its
    // boxes together.
    const bool fluvial[NUM_INSTRUMENTOS] = {true, true, true, true, true, false, false, false, false, false, false};
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const bool tel = i == 10;
        EXPECT_EQ(p.periodoHabilitado[i], !fluvial[i]) << i;
        EXPECT_EQ(p.inicio[i], fluvial[i] ? MASCARA_VAZIA_MES : QString("03/1975")) << i;
        EXPECT_EQ(p.flags[i], !fluvial[i]) << i;
        (void)tel;
    }
    // Networks 3, 6, 7 and 8 are closed to a rainfall station. They become 0, which is an answer,
    // and not NULO_INT, which is what an unanswered network holds.
    const int esperadoP[NUM_REDES] = {1, 1, 1, 0, 1, 1, 0, 0, 0};
    const bool habilitadaP[NUM_REDES] = {true, true, true, false, true, true, false, false, false};
    for (size_t r = 0; r < NUM_REDES; ++r) {
        EXPECT_EQ(p.redes[r], esperadoP[r]) << r;
        EXPECT_EQ(p.redeHabilitada[r], habilitadaP[r]) << r;
    }
    EXPECT_EQ(TextoRede(3, p.redes[3]), "Não");

    // Back to stream: the rainfall side (P, Pr, E, C, Z) goes, T and F stay.
    TTelaEstacao f = t;
    f.tipo = TIPO_ESTACAO_FLUVIOMETRICA;
    AplicarRegrasTipo(f);
    EXPECT_TRUE(f.rioHabilitado);
    EXPECT_EQ(f.rio, "00001234");
    EXPECT_TRUE(f.vizinhasVisiveis);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const bool pluvialSo = i >= 5 && i <= 9;
        EXPECT_EQ(f.periodoHabilitado[i], !pluvialSo) << i;
        EXPECT_EQ(f.inicio[i], pluvialSo ? MASCARA_VAZIA_MES : QString("03/1975")) << i;
    }
    for (size_t r = 0; r < NUM_REDES; ++r) {
        EXPECT_TRUE(f.redeHabilitada[r]);
        EXPECT_EQ(f.redes[r], 1);
    }

    // No type chosen: the stream rules, without the neighbour buttons.
    TTelaEstacao n = t;
    n.tipo = NULO_INT;
    AplicarRegrasTipo(n);
    EXPECT_TRUE(n.rioHabilitado);
    EXPECT_FALSE(n.vizinhasVisiveis);
    EXPECT_EQ(n.inicio[5], MASCARA_VAZIA_MES);
}

TEST_F(EdicaoEstacao, FlagsDosPeriodos)
{
    // The flag is on just for a complete start with an end mask in which nothing is typed. A
    // half-typed box counts neither as a start nor as an empty end, so "03/1975" with "1 /    "
    // gives false.
    struct Caso {
        const char *inicio, *fim;
        bool flag;
    } casos[] = {
        {"03/1975", "  /    ", true},   {"03/1975", "12/1980", false}, {"03/19  ", "  /    ", false},
        {"  /    ", "  /    ", false},  {"  /    ", "12/1980", false}, {"03/1975", "1 /    ", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FlagDoPeriodo(c.inicio, c.fim), c.flag) << c.inicio << " a " << c.fim;

    // A stored flag of an instrument with no period at all is kept (a station
    // imported from an agency file has flags only); a period derives it; an
    // instrument the type closes shows its stored flag too.
    TBEstacao e;
    e.Codigo = 58300000;
    e.TipoEstacao = TIPO_ESTACAO_FLUVIOMETRICA;
    e.Nome = "Teste";
    e.TipoEstacaoEscala = 1;
    // The stored 0 disagrees with a period that has a start and no end, so flags[2] coming out
    // true shows that the period wins over the stored value.
    e.TipoEstacaoDescLiquida = 0;
    e.PeriodoDescLiquidaInicio = ConverterData("01/03/1975");
    e.TipoEstacaoSedimentos = 1;
    e.PeriodoSedimentosFim = ConverterData("01/12/1980");
    // The rain gauge is closed to a stream station, yet its flag must reach the screen, or reading
    // an untouched record back would lose it.
    e.TipoEstacaoPluviometro = 1;
    TTelaEstacao t = TelaDoRegistro(e);
    EXPECT_TRUE(t.flags[0]);
    EXPECT_TRUE(t.flags[2]);
    EXPECT_FALSE(t.flags[3]);
    EXPECT_TRUE(t.flags[5]);
    EXPECT_FALSE(t.periodoHabilitado[5]);
    // Typing a whole period overrides the stored flag; emptying both boxes again gives it back.
    t.inicio[0] = "01/1970";
    t.fim[0] = "12/1971";
    DerivarFlags(t);
    EXPECT_FALSE(t.flags[0]);
    t.inicio[0] = MASCARA_VAZIA_MES;
    t.fim[0] = MASCARA_VAZIA_MES;
    DerivarFlags(t);
    EXPECT_TRUE(t.flags[0]);
    EXPECT_EQ(t.inicio[2], "03/1975");
}

// Declared ahead because the next test uses it before its definition. Both must stay in this
// unnamed namespace, or they would be two different functions.
TTelaEstacao TelaEstacaoValida();

// A record read back from the controls that show it, untouched, is the
// record that was shown: flags, periods, river and networks of the side the
// type closes included (an agency's Pluviômetro on a stream station, a river
// on a rainfall one). Only the user's change of type empties them, and a
// later edit of another period does not bring the stored flag back.
TEST_F(EdicaoEstacao, RegistroMostradoELidoSemMudancaFicaIgual)
{
    for (const int tipo : {TIPO_ESTACAO_FLUVIOMETRICA, TIPO_ESTACAO_PLUVIOMETRICA}) {
        SCOPED_TRACE(tipo);
        TTelaEstacao base = TelaEstacaoValida();
        base.codigo = tipo == TIPO_ESTACAO_PLUVIOMETRICA ? "00845001" : "58300000";
        // Set after TelaEstacaoValida has applied the stream rules, and the rules are not run
        // again, so the river typed next stays in the box on the rainfall run too.
        base.tipo = tipo;
        base.rio = "00000005";
        TBEstacao e;
        TAcompanhamento avisos;
        // This read supplies a record with valid basic fields. What follows is written straight
        // into the record, to get combinations that the type rules would empty on screen.
        LerTela(base, e, &avisos);
        e.RioCodigo = 5;
        // Even indexes get 1 and odd ones 0, so both values occur on both sides. The member
        // pointers in Instrumentos() let one loop reach a different field of TBEstacao at each
        // index.
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
            e.*(Instrumentos()[i].flag) = i % 2 == 0 ? 1 : 0;  // flags with no period, as an agency sends them
        // The flags of the two instruments with periods are set to what the periods derive, 1 for
        // an open one and 0 for a whole one; the opposite values would come back changed. The
        // dates fall on day 1 because the boxes hold month and year alone and are read as the
        // first of the month.
        e.PeriodoDescLiquidaInicio = ConverterData("01/03/1975");
        e.TipoEstacaoDescLiquida = 1;
        e.PeriodoRegistradorChuvaInicio = ConverterData("01/04/1981");
        e.PeriodoRegistradorChuvaFim = ConverterData("01/12/1999");
        e.TipoEstacaoRegistradorChuva = 0;
        for (size_t r = 0; r < NUM_REDES; ++r)
            e.*(Redes()[r].valor) = 1;

        TTelaEstacao t = TelaDoRegistro(e);
        DerivarFlags(t);  // an edit elsewhere re-derives the flags
        TBEstacao lida = e;
        LerTela(t, lida, &avisos);
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
            const TInstrumento &ins = Instrumentos()[i];
            EXPECT_EQ(lida.*(ins.flag), e.*(ins.flag)) << ins.palavra.toStdString();
            EXPECT_EQ(lida.*(ins.inicio), e.*(ins.inicio)) << ins.palavra.toStdString();
            EXPECT_EQ(lida.*(ins.fim), e.*(ins.fim)) << ins.palavra.toStdString();
        }
        EXPECT_EQ(lida.RioCodigo, 5);
        for (size_t r = 0; r < NUM_REDES; ++r)
            EXPECT_EQ(lida.*(Redes()[r].valor), 1) << r;

        // The user picks the other type and back: the side the type closes
        // goes, and stays gone when another period is edited.
        t.tipo = tipo == TIPO_ESTACAO_PLUVIOMETRICA ? TIPO_ESTACAO_FLUVIOMETRICA : TIPO_ESTACAO_PLUVIOMETRICA;
        // This change empties the station's own side, and the change back empties the other.
        // DerivarFlags runs after each to show that the stored flags went with the periods: had
        // they been kept, the empty masks would bring them back.
        AplicarRegrasTipo(t);
        DerivarFlags(t);
        t.tipo = tipo;
        AplicarRegrasTipo(t);
        DerivarFlags(t);
        t.inicio[10] = "02/2001";
        DerivarFlags(t);
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
            const TInstrumento &ins = Instrumentos()[i];
            if (tipo == TIPO_ESTACAO_PLUVIOMETRICA ? ins.pluvial : ins.fluvial)
                continue;
            EXPECT_FALSE(t.flags[i]) << ins.palavra.toStdString();
            EXPECT_EQ(t.inicio[i], MASCARA_VAZIA_MES) << ins.palavra.toStdString();
        }
        EXPECT_TRUE(t.flags[10]);
    }
}

TEST_F(EdicaoEstacao, CodigoDeColetaNosDoisSentidos)
{
    auto flags = [](std::initializer_list<int> ligados) {
        std::array<bool, NUM_INSTRUMENTOS> f{};
        for (int i : ligados)
            f[size_t(i)] = true;
        return f;
    };
    EXPECT_EQ(CodigoColeta(flags({0, 1, 2})), "FFrD");
    EXPECT_EQ(CodigoColeta(flags({5, 6, 10})), "PPrT");
    EXPECT_EQ(CodigoColeta(flags({})), "");
    EXPECT_EQ(CodigoColeta(flags({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), "FFrDSQPPrECZT");

    // Decoding must try the longer name first: "Fr" is one instrument, not F and a stray r. Order
    // and repetition do not matter, so "TQ" gives 4 and 10 and "FF" just 0, while lower-case
    // letters are passed over.
    struct Caso {
        const char *texto;
        std::array<bool, NUM_INSTRUMENTOS> flags;
    } casos[] = {
        {"Fr", flags({1})},         {"FFr", flags({0, 1})},   {"TQ", flags({4, 10})},
        {"Pr", flags({6})},         {"PPrT", flags({5, 6, 10})}, {"FF", flags({0})},
        {"fr x", flags({})},        {"FrF", flags({0, 1})},   {"", flags({})},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DecodificarColeta(c.texto), c.flags) << c.texto;
    // Decoding what was built gives the flags back.
    for (int m = 0; m < (1 << NUM_INSTRUMENTOS); m += 37) {
        std::array<bool, NUM_INSTRUMENTOS> f{};
        for (int i = 0; i < NUM_INSTRUMENTOS; ++i)
            f[size_t(i)] = (m >> i) & 1;
        EXPECT_EQ(DecodificarColeta(CodigoColeta(f)), f) << m;
    }

    TBEstacao e;
    e.TipoEstacaoPluviometro = 1;
    e.TipoEstacaoTelemetrica = 2;  // only 1 counts
    e.TipoEstacaoClimatologica = 1;
    EXPECT_EQ(CodigoColeta(e), "PC");
}

TEST_F(EdicaoEstacao, VizinhaMaisProximaNoMesmoRio)
{
    // The list is unsorted, repeats a code and contains the station asked about, so the function
    // must compare the codes and leave the station itself out. Smaller codes lie upstream and
    // larger ones downstream.
    const QList<int> rio{30000000, 10000000, 20000000, 20000000};
    const int a = 10000000, b = 20000000, c = 30000000;
    EXPECT_EQ(EscolherVizinha(b, VIZINHA_MONTANTE, rio), a);
    EXPECT_EQ(EscolherVizinha(b, VIZINHA_JUSANTE, rio), c);
    EXPECT_EQ(EscolherVizinha(a, VIZINHA_MONTANTE, rio), NULO_INT);
    EXPECT_EQ(EscolherVizinha(c, VIZINHA_JUSANTE, rio), NULO_INT);
    // The station need not be in the list; the nearest code on the side asked for is still found.
    EXPECT_EQ(EscolherVizinha(25000000, VIZINHA_MONTANTE, rio), b);
    EXPECT_EQ(EscolherVizinha(25000000, VIZINHA_JUSANTE, rio), c);
    // Equal distance: the first found stays.
    EXPECT_EQ(EscolherVizinha(20000000, VIZINHA_JUSANTE, {20000010, 19999990, 20000010}), 20000010);
    EXPECT_EQ(EscolherVizinha(b, VIZINHA_MONTANTE, {}), NULO_INT);

    TBEstacao nova;
    // A record without an id opens in the permanent area; the one with an id opens in the area its
    // Importado field names.
    EXPECT_EQ(AreaAbrir(nova), AREA_PERMANENTE);
    nova.RegistroID = 7;
    nova.Importado = AREA_NOVO;
    EXPECT_EQ(AreaAbrir(nova), AREA_NOVO);
}

// Fills name, type, sub-basin, municipality and responsible, which LerTela refuses when empty,
// plus a code and an operator. Basin, river, coordinates and altitude stay blank, and the screen
// is still accepted. The type rules come last because they depend on the type.
TTelaEstacao TelaEstacaoValida()
{
    TTelaEstacao t;
    t.codigo = "58300000";
    t.nome = "Ponte Alta";
    t.tipo = TIPO_ESTACAO_FLUVIOMETRICA;
    t.subBacia = "58";
    t.municipio = "00001234";
    t.responsavel = "00001";
    t.operadora = "00002";
    AplicarRegrasTipo(t);
    return t;
}

TEST_F(EdicaoEstacao, LeituraNaOrdemDosItensEMensagens)
{
    TBEstacao e;
    e.Nome = "Antes";
    // The first failure in order wins; the record is left as it was.
    struct Caso {
        // All cases but the last break two items, and the expected fragment belongs to the one
        // checked first. A nine-digit code, which SairCodigo lets through, is refused here.
        std::function<void(TTelaEstacao &)> mudar;
        const char *trecho;
    } casos[] = {
        {[](TTelaEstacao &t) { t.codigo = "123456789"; t.altitude = "abc"; }, "Estação - Código"},
        {[](TTelaEstacao &t) { t.nome.clear(); t.subBacia.clear(); }, "Estação - Nome"},
        {[](TTelaEstacao &t) { t.tipo = NULO_INT; t.subBacia.clear(); }, "Estação - Tipo"},
        {[](TTelaEstacao &t) { t.bacia = "12"; t.altitude = "abc"; }, "Bacia - Código"},
        {[](TTelaEstacao &t) { t.subBacia.clear(); t.municipio.clear(); }, "Sub-bacia - Código"},
        {[](TTelaEstacao &t) { t.municipio.clear(); t.responsavel.clear(); }, "Município - Código"},
        {[](TTelaEstacao &t) { t.responsavel.clear(); t.latitude = "+99:00:00"; }, "Responsável - Código"},
        {[](TTelaEstacao &t) { t.latitude = "+99:00:00"; t.altitude = "abc"; }, "Latitude"},
        {[](TTelaEstacao &t) { t.altitude = "abc"; t.inicio[0] = "13/1975"; }, "Altitude"},
        {[](TTelaEstacao &t) { t.inicio[0] = "13/1975"; }, "Escala - Início"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TTelaEstacao t = TelaEstacaoValida();
        c.mudar(t);
        try {
            LerTela(t, e);
            ADD_FAILURE() << "aceitou: " << c.trecho;
        } catch (const EBDadoInvalido &ex) {
            EXPECT_TRUE(ex.Mensagem().contains(QString::fromUtf8(c.trecho))) << ex.Mensagem().toStdString();
        }
        // The same record serves all cases, so a partial write in one would also show in those
        // after it.
        EXPECT_EQ(e.Nome, "Antes");
        EXPECT_EQ(e.Codigo, NULO_INT);
    }
}

// The name's limit counts characters, as the databases do: 50 characters
// that end in an emoji (51 UTF-16 units), as an import may store them, are
// taken; 51 characters are refused with the item's message.
TEST_F(EdicaoEstacao, NomeDe50CaracteresComEmojiNoFimAceito)
{
    const QString emoji = QString::fromUtf8("😀");
    TTelaEstacao t = TelaEstacaoValida();
    // The emoji takes two UTF-16 units, so this text has size() 51 and 50 characters; a limit on
    // size() would refuse it.
    t.nome = QString(49, QLatin1Char('n')) + emoji;
    TBEstacao e;
    LerTela(t, e);
    EXPECT_EQ(e.Nome, t.nome);
    t.nome = QString(50, QLatin1Char('n')) + emoji;
    TBEstacao outra;
    try {
        LerTela(t, outra);
        ADD_FAILURE() << "51 characters accepted";
    } catch (const EBDadoInvalido &ex) {
        EXPECT_EQ(ex.Mensagem(), QStringLiteral("O tamanho de \"Estação - Nome\" não pode exceder a 50 caracteres."));
    }
}

TEST_F(EdicaoEstacao, LeituraCopiaOsValoresEMascarasVaziasContamComoVazio)
{
    TTelaEstacao t = TelaEstacaoValida();
    t.latitude = "-23:30:00";
    t.longitude = MASCARA_VAZIA_LONGITUDE;
    t.altitude = "812,50";
    t.inicio[0] = "03/1975";
    t.inicio[2] = "05/1980";
    t.fim[2] = "12/1990";
    // Brings the flags in line with the typed periods: index 0 has no end and turns on, index 2 is
    // whole and stays off. The last check compares them with the flags of the record shown again.
    DerivarFlags(t);
    t.redes[0] = 1;
    t.descricao = "Margem direita";
    TBEstacao e;
    TAcompanhamento avisos;  // no box from the date-range check
    LerTela(t, e, &avisos);
    EXPECT_EQ(e.Codigo, 58300000);
    EXPECT_EQ(e.Nome, "Ponte Alta");
    EXPECT_EQ(e.TipoEstacao, TIPO_ESTACAO_FLUVIOMETRICA);
    EXPECT_EQ(e.SubBaciaCodigo, 58);
    EXPECT_EQ(e.BaciaCodigo, NULO_INT);
    EXPECT_DOUBLE_EQ(e.Latitude, -23.5);
    EXPECT_EQ(e.Longitude, NULO_COORDENADA);
    EXPECT_DOUBLE_EQ(e.Altitude, 812.5);
    EXPECT_EQ(e.TipoEstacaoEscala, 1);
    EXPECT_EQ(e.TipoEstacaoDescLiquida, 0);
    // Both ends of a period are stored as day 1 of the month, so 12/1990 becomes 01/12/1990 and
    // not the 31st.
    EXPECT_DOUBLE_EQ(e.PeriodoEscalaInicio, ConverterData("01/03/1975"));
    EXPECT_EQ(e.PeriodoEscalaFim, NULO_DATA);
    EXPECT_DOUBLE_EQ(e.PeriodoDescLiquidaFim, ConverterData("01/12/1990"));
    EXPECT_EQ(e.TipoRedeBasica, 1);
    // A network left unanswered stays null, apart from an answer of no, which is 0.
    EXPECT_EQ(e.TipoRedeEnergetica, NULO_INT);
    EXPECT_EQ(e.UltimaAtualizacao, NULO_DATA);
    EXPECT_EQ(e.DescricaoTexto, "Margem direita");

    // Shown again, the record gives the same controls.
    const TTelaEstacao v = TelaDoRegistro(e);
    EXPECT_EQ(v.latitude, "-23:30:00");
    EXPECT_EQ(v.longitude, MASCARA_VAZIA_LONGITUDE);
    EXPECT_EQ(v.altitude, "812,50");
    // Whole arrays are compared, so the instruments without a period must come back with the same
    // empty masks.
    EXPECT_EQ(v.inicio, t.inicio);
    EXPECT_EQ(v.fim, t.fim);
    EXPECT_EQ(v.flags, t.flags);
}

TEST_F(EdicaoEstacao, TextoCopiaLinhaALinha)
{
    TTelaEstacao t = TelaEstacaoValida();
    t.codigoAdicional = "PA-1";
    t.subBaciaNome = "Paraíba";
    t.municipioNome = "Resende";
    t.responsavelUnidade = "33";
    t.responsavelSigla = "ANX";
    t.latitude = "-22:28:10";
    t.altitude = "400,00";
    t.inicio[0] = "03/1975";
    // Instrument 1 has a whole period, so its row shows "-" and both dates; instrument 0 has no
    // end and shows "X", its start and nothing after the last tab.
    t.inicio[1] = "01/1990";
    t.fim[1] = "12/1999";
    DerivarFlags(t);
    t.redes[0] = 1;
    t.redes[3] = 2;
    t.ultimaAtualizacao = "05/04/2024";
    t.descricao = "Linha 1";
    t.historico = "Instalada em 1975";
    // The separator stands between label and values. A missing value keeps its tab, so the columns
    // stay in place.
    const QString texto = TextoEstacao(t, "\t");
    const QStringList esperado{
        "Identificação", "=============", "Código:\t58300000", "Nome:\tPonte Alta", "Código adicional:\tPA-1",
        "Tipo:\tFluviométrica", "",
        "Localização", "===========", "Bacia (código/nome):\t\t", "Sub-bacia (código/nome):\t58\tParaíba",
        "Rio (código/nome):\t\t", "Estado (código/nome):\t\t", "Município (código/nome):\t00001234\tResende", "",
        "Entidades", "=========", "Responsável (código/UF/jurisdição/sigla):\t00001\t33\t\tANX",
        "Operadora (código/UF/roteiro/sigla):\t00002\t\t\t", "",
        "Coordenadas", "===========", "Latitude (±GG:MM:SS):\t-22:28:10", "Longitude (±GGG:MM:SS):\t",
        "Altitude (m):\t400,00", "Área de drenagem (km2):\t", "",
        "Dados Coletados/Período", "=======================", "Escala (F):\tX\t03/1975\t",
        "Registrador de nível (Fr):\t-\t01/1990\t12/1999", "Descarga líquida (D):\t-\t\t", "Sedimentos (S):\t-\t\t",
        "Qualidade da água (Q):\t-\t\t", "Pluviômetro (P):\t-\t\t", "Registrador de chuva (Pr):\t-\t\t",
        "Evaporimétrica (E):\t-\t\t", "Climatológica (C):\t-\t\t", "Piezometria (Z):\t-\t\t", "Telemétrica (T):\t-\t\t",
        "",
        "Rede", "====", "Básica:\tSim", "Energética:\t ", "Navegação:\t ", "Curso d'água:\tCurso principal",
        "Estratégica:\t ", "Captação:\t ", "KTMV:\t ", "Qualidade da água:\t ", "Classe de vazão:\t ", "",
        "Atualização", "===========", "Última atualização:\t05/04/2024", "",
        "Descrição", "=========", "Linha 1", "",
        "Histórico", "=========", "Instalada em 1975"};
    EXPECT_FALSE(texto.endsWith("\r\n"));
    const QStringList linhas = texto.split("\r\n");
    // An ASSERT, since the loop indexes both lists by the same position and would run past the
    // shorter one.
    ASSERT_EQ(linhas.size(), esperado.size()) << texto.toStdString();
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i;
    EXPECT_FALSE(QString(texto).remove("\r\n").contains(QLatin1Char(10)));
}

}  // namespace
