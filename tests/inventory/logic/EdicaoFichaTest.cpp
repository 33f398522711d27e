// The descriptive sheet editor's logic: the read and check order with the
// items' messages, the null-out of the gauge-section and control values, the
// four switches, the station code on leaving, the station chooser and "Nova
// Estação", and the text copy of the tab "Estação".
#include "core/LocaleTeste.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "inventory/logic/EdicaoFicha.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the sheet's logic through TTelaFicha, which holds the controls as texts and choices.
// LerTelaFicha either fills a TBFichaDescritiva or throws EBDadoInvalido and leaves the record as
// it was, naming the refused controls through optional pointers. TelaDaFicha goes the other way,
// and the helpers for type, code and chosen station edit the screen in place. Many checks start
// from a screen known to pass and break one part of it, so a failure points at that part. The
// second fixture saves such a sheet on SQLite and PostgreSQL and reads it back.
class EdicaoFicha : public LocaleBrasil {};

// A fluviometric sheet that passes every check, gauge section and control on.
TTelaFicha TelaFichaValida()
{
    TTelaFicha t;
    t.data = "15/03/2024";
    t.codigo = "12345678";
    t.nome = "PONTE NOVA";
    t.roteiro = "7";
    t.tipo = TIPO_ESTACAO_FLUVIOMETRICA;
    t.codigoAdicional = "ANT-1";
    // 0 is a real answer, printed as "Sim" in the text copy; an unanswered control holds NULO_INT
    // and is refused on a stream sheet.
    t.cursoDagua = 0;
    t.bacia = "1";
    t.subBacia = "12";
    t.estado = "31";
    t.municipio = "3100104";
    t.responsavel = "1";
    t.operadora = "20";
    t.rio = "RIO DOCE";
    t.areaDrenagem = "1234,50";
    t.latitude = "-20:30:00";
    t.longitude = "-043:15:00";
    t.altitude = "512,25";
    t.metodoPlanimetrico = 2;
    t.metodoAltimetrico = 6;
    t.localizacao = "Na ponte";
    // The order is that of the record's secaoregua, referencianivel, secaomedicaostatus and
    // secaocontrolestatus. The first and last decide whether the gauge and control values below
    // are kept.
    t.chaves = {CHAVE_SIM, CHAVE_NAO, CHAVE_SIM, CHAVE_SIM};
    t.lances = "4";
    t.lancesInstalados = "1, 2, 3, 4";
    t.margem = 1;
    t.amplitude = "350";
    t.descricaoLance = "Lances de madeira";
    t.margemDireita = "410";
    t.margemEsquerda = "395";
    // The three entries go to the record's hidraulicoB, hidraulicoM and hidraulicoA fields in this
    // order. Each holds a control code, the distance to the gauge as text, a location code and a
    // description. Distances and descriptions differ, so a mix-up between entries shows.
    t.controles[0] = {1, "30", 2, "Soleira"};
    t.controles[1] = {2, "120", 1, "Canal"};
    t.controles[2] = {1, "500", 3, "Ponte"};
    t.codigoObservador = 77;
    return t;
}

TEST_F(EdicaoFicha, LeituraFluviometricaCopiaTudo)
{
    TBFichaDescritiva f;
    // Starts at a value other than Nenhum, so the check proves that a successful read resets it.
    TCampoFicha campo = TCampoFicha::Data;
    LerTelaFicha(TelaFichaValida(), f, &campo);
    EXPECT_EQ(campo, TCampoFicha::Nenhum);
    EXPECT_EQ(f.estacaocodigo, 12345678);
    EXPECT_EQ(f.roteiro, 7);
    EXPECT_EQ(f.novaestacao, 0);
    EXPECT_EQ(f.MunicipioCodigo, 3100104);
    // Minutes count as sixtieths and the sign covers the whole value: -20:30:00 is -20.5 and
    // -043:15:00 is -43.25.
    EXPECT_DOUBLE_EQ(f.Latitude, -20.5);
    EXPECT_DOUBLE_EQ(f.Longitude, -43.25);
    EXPECT_DOUBLE_EQ(f.Altitude, 512.25);
    EXPECT_DOUBLE_EQ(f.estacaoareadrenagem, 1234.5);
    EXPECT_EQ(f.NomeRio, "RIO DOCE");
    EXPECT_EQ(f.Cursodaguacodigo, 0);
    EXPECT_DOUBLE_EQ(f.observadorcodigo, 77);
    EXPECT_EQ(f.secaoregua, 1);
    EXPECT_EQ(f.referencianivel, 0);
    EXPECT_EQ(f.nlance, 4);
    EXPECT_EQ(f.amplitute, 350);
    EXPECT_EQ(f.transbordamentomargemesquerda, 395);
    EXPECT_EQ(f.margem, 1);
    EXPECT_EQ(f.hidraulicoMDistanciaRegua, 120);
    EXPECT_EQ(f.hidraulicoALocalizacaoCodigo, 3);
    EXPECT_EQ(f.hidraulicoBDescricao, "Soleira");
    EXPECT_DOUBLE_EQ(f.dataficha, ConverterData("15/03/2024"));
}

// The values a sheet keeps of its gauge section and its controls.
struct CasoAnulacao {
    // regua and controle are the answers on the two switches; the guarda fields say whether the
    // values behind them must survive the read.
    int tipo;
    int regua, controle;
    bool guardaRegua, guardaControle;
};

TEST_F(EdicaoFicha, SecaoEControleSoParaFluviometricaComSim)
{
    // A group of values is kept when the type is stream and its own switch says yes. The groups do
    // not depend on each other, no answer counts as no, and a rainfall sheet drops both even with
    // both switches on.
    const CasoAnulacao casos[] = {
        {TIPO_ESTACAO_FLUVIOMETRICA, CHAVE_SIM, CHAVE_SIM, true, true},
        {TIPO_ESTACAO_FLUVIOMETRICA, CHAVE_NAO, CHAVE_SIM, false, true},
        {TIPO_ESTACAO_FLUVIOMETRICA, CHAVE_SIM, CHAVE_NENHUMA, true, false},
        {TIPO_ESTACAO_PLUVIOMETRICA, CHAVE_SIM, CHAVE_SIM, false, false},
    };
    for (const CasoAnulacao &c : casos) {
        TTelaFicha t = TelaFichaValida();
        t.tipo = c.tipo;
        t.chaves[size_t(TChaveFicha::SecaoRegua)] = c.regua;
        t.chaves[size_t(TChaveFicha::SecaoMedicaoControle)] = c.controle;
        TBFichaDescritiva f;
        // Old values in the record: a group that is switched off must be overwritten, so nlance
        // may not stay 9 nor the description "antes".
        f.nlance = 9;
        f.hidraulicoBDescricao = "antes";
        LerTelaFicha(t, f);
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.regua << " " << c.controle);
        EXPECT_EQ(f.nlance, c.guardaRegua ? 4 : NULO_INT);
        EXPECT_EQ(f.lanceinstalado, c.guardaRegua ? "1, 2, 3, 4" : "");
        EXPECT_EQ(f.margem, c.guardaRegua ? 1 : NULO_INT);
        EXPECT_EQ(f.amplitute, c.guardaRegua ? 350 : NULO_INT);
        EXPECT_EQ(f.descricaolance, c.guardaRegua ? "Lances de madeira" : "");
        EXPECT_EQ(f.transbordamentomargemdireita, c.guardaRegua ? 410 : NULO_INT);
        EXPECT_EQ(f.hidraulicoBControleCodigo, c.guardaControle ? 1 : NULO_INT);
        EXPECT_EQ(f.hidraulicoADistanciaRegua, c.guardaControle ? 500 : NULO_INT);
        EXPECT_EQ(f.hidraulicoMLocalizacaoCodigo, c.guardaControle ? 1 : NULO_INT);
        EXPECT_EQ(f.hidraulicoBDescricao, c.guardaControle ? "Soleira" : "");
        // The switches keep the answers whatever the type.
        EXPECT_EQ(f.secaoregua, c.regua == CHAVE_SIM ? 1 : 0);
        EXPECT_EQ(f.secaocontrolestatus, c.controle == CHAVE_SIM ? 1 : 0);
    }
}

TEST_F(EdicaoFicha, SemBotaoEscolhidoGuardaZero)
{
    TTelaFicha t = TelaFichaValida();
    // An unanswered switch is stored as 0, the same as CHAVE_NAO, so the record no longer tells
    // the two apart. The fourth stays on to show that the others do not affect it.
    t.chaves = {CHAVE_NENHUMA, CHAVE_NENHUMA, CHAVE_NENHUMA, CHAVE_SIM};
    TBFichaDescritiva f;
    LerTelaFicha(t, f);
    EXPECT_EQ(f.secaoregua, 0);
    EXPECT_EQ(f.referencianivel, 0);
    EXPECT_EQ(f.secaomedicaostatus, 0);
    EXPECT_EQ(f.secaocontrolestatus, 1);
}

// One broken control: the check that fails, its message and the record unchanged.
struct CasoOrdem {
    // The expected message has three sources: mensagem when filled, otherwise what ValidarDado
    // answers for dado and texto, and for dado 0 any message that is not empty.
    const char *nome;
    TCampoFicha campo;
    int dado;  // 0: conversion failure, message not from the item
    std::function<void(TTelaFicha &)> quebrar;
    QString texto;  // what the item is checked with
    QString mensagem = QString();  // when not empty: the message expected in place of the item's
};

TEST_F(EdicaoFicha, OrdemDasChecagens)
{
    // Rows that break a single control tie it to its field and message; the last two break two
    // controls and so pin the order. An empty choice is NULO_INT, and an empty date or coordinate
    // is its mask, not an empty text.
    const CasoOrdem casos[] = {
        {"data", TCampoFicha::Data, 93000, [](TTelaFicha &t) { t.data = MASCARA_VAZIA_DATA; }, ""},
        {"codigo", TCampoFicha::Codigo, 93010, [](TTelaFicha &t) { t.codigo = "0"; }, "0"},
        {"nome", TCampoFicha::Nome, 93030, [](TTelaFicha &t) { t.nome.clear(); }, ""},
        {"roteiro", TCampoFicha::Roteiro, 93040, [](TTelaFicha &t) { t.roteiro = "100"; }, "100"},
        {"tipo", TCampoFicha::Tipo, 93050, [](TTelaFicha &t) { t.tipo = NULO_INT; }, ""},
        {"bacia", TCampoFicha::Bacia, 93080, [](TTelaFicha &t) { t.bacia = "10"; }, "10"},
        {"sub-bacia", TCampoFicha::SubBacia, 93090, [](TTelaFicha &t) { t.subBacia.clear(); }, ""},
        {"estado", TCampoFicha::Estado, 93100, [](TTelaFicha &t) { t.estado.clear(); }, ""},
        {"municipio", TCampoFicha::Municipio, 93120, [](TTelaFicha &t) { t.municipio.clear(); }, ""},
        {"responsavel", TCampoFicha::Responsavel, 93140, [](TTelaFicha &t) { t.responsavel = "100000"; }, "100000"},
        {"operadora", TCampoFicha::Operadora, 93160, [](TTelaFicha &t) { t.operadora.clear(); }, ""},
        {"latitude", TCampoFicha::Latitude, 93200, [](TTelaFicha &t) { t.latitude = MASCARA_VAZIA_LATITUDE; }, ""},
        {"longitude", TCampoFicha::Longitude, 93210, [](TTelaFicha &t) { t.longitude = MASCARA_VAZIA_LONGITUDE; }, ""},
        {"altitude", TCampoFicha::Altitude, 93220, [](TTelaFicha &t) { t.altitude = "10000"; }, "10000"},
        // The two methods are named as their labels read, not as their items.
        {"altimetrico", TCampoFicha::MetodoAltimetrico, 93230, [](TTelaFicha &t) { t.metodoAltimetrico = NULO_INT; }, "",
         "O dado \"Método de Coleta Altimétrico\" não pode estar vazio."},
        {"planimetrico", TCampoFicha::MetodoPlanimetrico, 93240, [](TTelaFicha &t) { t.metodoPlanimetrico = NULO_INT; }, "",
         "O dado \"Método de Coleta Planimétrico\" não pode estar vazio."},
        {"rio", TCampoFicha::RioNome, 93180, [](TTelaFicha &t) { t.rio.clear(); }, ""},
        {"curso", TCampoFicha::CursoDagua, 93070, [](TTelaFicha &t) { t.cursoDagua = NULO_INT; }, ""},
        {"lances", TCampoFicha::Lances, 0, [](TTelaFicha &t) { t.lances = "4a"; }, ""},
        {"distancia", TCampoFicha::DistanciaMedio, 0, [](TTelaFicha &t) { t.controles[1].distancia = "x"; }, ""},
        // Texts held to their items' limits, after the checks above.
        {"codigo adicional", TCampoFicha::CodigoAdicional, 93060,
         [](TTelaFicha &t) { t.codigoAdicional = QString(16, 'c'); }, QString(16, 'c')},
        {"lances instalados", TCampoFicha::LancesInstalados, 93320,
         [](TTelaFicha &t) { t.lancesInstalados = QString(101, 'l'); }, QString(101, 'l')},
        // Two failures: the first in the order wins.
        {"data antes do municipio", TCampoFicha::Data, 93000,
         [](TTelaFicha &t) { t.municipio.clear(); t.data = "31/02/2024"; }, "31/02/2024"},
        {"altitude antes do rio", TCampoFicha::Altitude, 93220,
         [](TTelaFicha &t) { t.rio.clear(); t.altitude = "-1"; }, "-1"},
    };
    for (const CasoOrdem &c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaFicha t = TelaFichaValida();
        c.quebrar(t);
        TBFichaDescritiva f;
        // Marks in the record: if one of them changed, the refused sheet was written in part.
        f.estacaocodigo = 555;
        f.estacaonome = "ANTES";
        f.secaoregua = 0;
        TCampoFicha campo = TCampoFicha::Nenhum;
        try {
            LerTelaFicha(t, f, &campo);
            ADD_FAILURE() << "no failure";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(campo, c.campo);
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(e.Mensagem(), c.mensagem);
            } else if (c.dado) {
                QString esperada;
                // ValidarDado returns false and fills esperada when it refuses a value. The
                // assertion stops a row whose texto is acceptable, which would leave no message to
                // compare.
                ASSERT_FALSE(MetaDados().ValidarDado(c.dado, c.texto, esperada));
                EXPECT_EQ(e.Mensagem(), esperada);
            } else {
                // A failed conversion, such as "4a" for the number of staff gauges, does not take
                // its message from an item, so any text will do.
                EXPECT_FALSE(e.Mensagem().isEmpty());
            }
        }
        EXPECT_EQ(f.estacaocodigo, 555);
        EXPECT_EQ(f.estacaonome, "ANTES");
        EXPECT_EQ(f.secaoregua, 0);
    }
}

// A sheet with many required controls empty is refused once: one message
// names every one in the editor's order (the altimetric method as its label
// reads), the first is the control to focus and all are listed to mark. A
// value refused before the first empty control is refused alone; one after
// it waits for the next round.
TEST_F(EdicaoFicha, VaziosObrigatoriosNumaMensagemSo)
{
    struct Caso {
        const char *nome;
        std::function<void(TTelaFicha &)> quebrar;
        QString mensagem;
        // Empty in the case where a bad value must be refused alone; the checks below branch on
        // that.
        QList<TCampoFicha> recusados;
    };
    // After the first empty control the reading goes on to gather the others, and a bad value met
    // on the way is left aside. A bad value met first ends the reading at once: bacia "10" comes
    // before estado and municipio, so those two go unmentioned.
    const Caso casos[] = {
        {"cinco vazios",
         [](TTelaFicha &t) {
             t.nome.clear();
             // A lone space counts as empty.
             t.subBacia = " ";
             t.latitude = MASCARA_VAZIA_LATITUDE;
             t.metodoAltimetrico = NULO_INT;
             t.cursoDagua = NULO_INT;
         },
         "Os dados \"Estação - Nome\", \"Sub-bacia - Código\", \"Latitude\", \"Método de Coleta Altimétrico\" e "
         "\"Curso d'água\" não podem estar vazios.",
         {TCampoFicha::Nome, TCampoFicha::SubBacia, TCampoFicha::Latitude, TCampoFicha::MetodoAltimetrico,
          TCampoFicha::CursoDagua}},
        {"valor ruim depois do vazio espera",
         [](TTelaFicha &t) {
             t.roteiro.clear();
             // Altitude is checked after roteiro, the first empty control, so its bad value stays
             // out of the message while operadora is still gathered.
             t.altitude = "-1";
             t.operadora.clear();
         },
         "Os dados \"Roteiro\" e \"Operadora - Código\" não podem estar vazios.",
         {TCampoFicha::Roteiro, TCampoFicha::Operadora}},
        {"valor ruim antes do vazio vem só",
         [](TTelaFicha &t) {
             t.bacia = "10";
             t.estado.clear();
             t.municipio.clear();
         },
         QString(), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaFicha t = TelaFichaValida();
        c.quebrar(t);
        TBFichaDescritiva f;
        f.estacaonome = "ANTES";
        TCampoFicha campo = TCampoFicha::Nenhum;
        // Starts with an entry, so the comparisons also prove that LerTelaFicha clears the list it
        // is given.
        QList<TCampoFicha> recusados{TCampoFicha::Data};
        try {
            LerTelaFicha(t, f, &campo, &recusados);
            ADD_FAILURE() << "no failure";
        } catch (const EBDadoInvalido &e) {
            if (c.recusados.isEmpty()) {
                QString esperada;
                ASSERT_FALSE(MetaDados().ValidarDado(DADO_FICHA_BACIA, "10", esperada));
                EXPECT_EQ(e.Mensagem(), esperada);
                EXPECT_EQ(campo, TCampoFicha::Bacia);
                EXPECT_TRUE(recusados.isEmpty());
            } else {
                EXPECT_EQ(e.Mensagem(), c.mensagem);
                EXPECT_EQ(campo, c.recusados.first());
                EXPECT_EQ(recusados, c.recusados);
            }
        }
        EXPECT_EQ(f.estacaonome, "ANTES");
    }
    // A rainfall sheet does not ask for the river's fields.
    TTelaFicha t = TelaFichaValida();
    // River name, watercourse and roteiro are all emptied below, but a rainfall sheet must report
    // roteiro alone.
    t.tipo = TIPO_ESTACAO_PLUVIOMETRICA;
    t.rio.clear();
    t.cursoDagua = NULO_INT;
    t.roteiro.clear();
    TBFichaDescritiva f;
    QList<TCampoFicha> recusados;
    // The field pointer may be null while the list is still filled.
    EXPECT_THROW(LerTelaFicha(t, f, nullptr, &recusados), EBDadoInvalido);
    EXPECT_EQ(recusados, QList<TCampoFicha>{TCampoFicha::Roteiro});
}

// The additional code (15 characters) and the installed staff gauges (100,
// kept only with a gauge section) take an emoji as one character; without a
// gauge section the gauges are neither kept nor checked.
TEST_F(EdicaoFicha, TextosNoLimiteComEmojiAceitos)
{
    const QString emoji = QString::fromUtf8("😀");
    TTelaFicha t = TelaFichaValida();
    // 14 letters and the emoji make 15 characters but 16 UTF-16 units; the gauges make 100
    // characters and 101 units. A limit on units would refuse both.
    t.codigoAdicional = QString(14, 'c') + emoji;
    t.lancesInstalados = QString(99, 'l') + emoji;
    TBFichaDescritiva f;
    LerTelaFicha(t, f);
    EXPECT_EQ(f.codigoadicional, t.codigoAdicional);
    EXPECT_EQ(f.lanceinstalado, t.lancesInstalados);
    t.chaves[size_t(TChaveFicha::SecaoRegua)] = CHAVE_NAO;
    // Now 110 characters, over the limit, but the switch is off, so the read succeeds. The record
    // still holds the text of the previous read, which must be emptied.
    t.lancesInstalados += QString(10, 'l');
    LerTelaFicha(t, f);
    EXPECT_TRUE(f.lanceinstalado.isEmpty());
}

TEST_F(EdicaoFicha, PluviometricaNaoChecaRioNemSecao)
{
    TTelaFicha t = TelaFichaValida();
    t.tipo = TIPO_ESTACAO_PLUVIOMETRICA;
    t.rio.clear();
    t.cursoDagua = NULO_INT;
    // Letters would fail the conversion to a number, so a read without an exception shows that a
    // rainfall sheet does not convert these controls at all.
    t.lances = "quatro";
    t.controles[0].distancia = "trinta";
    TBFichaDescritiva f;
    LerTelaFicha(t, f);
    EXPECT_EQ(f.TipoEstacao, TIPO_ESTACAO_PLUVIOMETRICA);
    EXPECT_EQ(f.nlance, NULO_INT);
    EXPECT_EQ(f.NomeRio, "");
    // Gauge section off on a fluviometric sheet: letters ignored too.
    t = TelaFichaValida();
    // Same letters, other cause: the type is stream, and the switch alone keeps the gauge values
    // from being read.
    t.chaves[size_t(TChaveFicha::SecaoRegua)] = CHAVE_NAO;
    t.lances = "quatro";
    LerTelaFicha(t, f);
    EXPECT_EQ(f.nlance, NULO_INT);
}

TEST_F(EdicaoFicha, CodigoAoSair)
{
    // Zeros fill the code on the right up to eight digits, so 123 becomes 12300000. A leading 0
    // selects rainfall; an empty box stays empty and selects stream.
    struct {
        QString digitado, esperado;
        int tipo;
    } casos[] = {
        {"123", "12300000", TIPO_ESTACAO_FLUVIOMETRICA},
        {"0123", "01230000", TIPO_ESTACAO_PLUVIOMETRICA},
        {"", "", TIPO_ESTACAO_FLUVIOMETRICA},
        {"56789012", "56789012", TIPO_ESTACAO_FLUVIOMETRICA},
        {"01234567", "01234567", TIPO_ESTACAO_PLUVIOMETRICA},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        TTelaFicha t;
        t.codigo = c.digitado;
        t.tipo = NULO_INT;
        // Gives the type rules something to erase: 0123 turns the type to rainfall, whose rules
        // would empty the river. The station editor's SairCodigo differs here, as it does apply
        // its rules.
        t.rio = "RIO";
        SairCodigoFicha(t);
        EXPECT_EQ(t.codigo, c.esperado) << c.digitado.toStdString();
        EXPECT_EQ(t.tipo, c.tipo) << c.digitado.toStdString();
        // Leaving the box does not run the type rules.
        EXPECT_EQ(t.rio, "RIO");
    }
}

TEST_F(EdicaoFicha, TipoEstacaoEEscolhaDaEstacao)
{
    TTelaFicha t = TelaFichaValida();
    // Rainfall empties the river name, the drainage area and the watercourse answer and closes the
    // river; going back to stream opens it again.
    AjustarTipoEstacao(t, TIPO_ESTACAO_PLUVIOMETRICA);
    EXPECT_TRUE(t.rio.isEmpty());
    EXPECT_TRUE(t.areaDrenagem.isEmpty());
    EXPECT_EQ(t.cursoDagua, NULO_INT);
    EXPECT_FALSE(t.rioHabilitado);
    AjustarTipoEstacao(t, TIPO_ESTACAO_FLUVIOMETRICA);
    EXPECT_TRUE(t.rioHabilitado);

    t.novaEstacao = true;
    // A chosen number is filled with zeros on the left, 1234567 giving 01234567, since it is a
    // whole code whose leading 0 an integer cannot hold. A typed code is filled on the right
    // instead. Choosing also locks the code and takes back the "new station" mark set above.
    EscolherEstacaoFicha(t, 1234567, "ESTACAO X");
    EXPECT_EQ(t.codigo, "01234567");
    EXPECT_EQ(t.nome, "ESTACAO X");
    EXPECT_TRUE(t.codigoTravado);
    EXPECT_FALSE(t.novaEstacao);
    // The opposite of choosing: code and name are emptied and the code can be typed again.
    ClicarNovaEstacao(t, true);
    EXPECT_TRUE(t.codigo.isEmpty());
    EXPECT_TRUE(t.nome.isEmpty());
    EXPECT_FALSE(t.codigoTravado);
    EXPECT_TRUE(t.novaEstacao);
}

TEST_F(EdicaoFicha, MostrarERelerDaOMesmoRegistro)
{
    TBFichaDescritiva f;
    LerTelaFicha(TelaFichaValida(), f);
    // Set on the record by hand, as the valid screen has no registration date; it is shown as
    // dataCadastramento.
    f.dataIns = ConverterData("02/01/2024");
    const TTelaFicha t = TelaDaFicha(f);
    EXPECT_EQ(t.data, "15/03/2024");
    EXPECT_EQ(t.codigo, "12345678");
    EXPECT_EQ(t.dataCadastramento, "02/01/2024");
    EXPECT_EQ(t.chaves[0], CHAVE_SIM);
    EXPECT_EQ(t.chaves[1], CHAVE_NAO);
    EXPECT_EQ(t.rio, "RIO DOCE");
    TBFichaDescritiva g;
    // The second record is built from the shown texts alone, so a conversion that lost digits in
    // either direction would show in the comparisons.
    LerTelaFicha(t, g);
    EXPECT_DOUBLE_EQ(g.Latitude, f.Latitude);
    EXPECT_DOUBLE_EQ(g.Longitude, f.Longitude);
    EXPECT_DOUBLE_EQ(g.estacaoareadrenagem, f.estacaoareadrenagem);
    EXPECT_EQ(g.hidraulicoADistanciaRegua, f.hidraulicoADistanciaRegua);
    EXPECT_EQ(g.nlance, f.nlance);
    // A new sheet shows no answer on its switches and no type.
    const TTelaFicha nova = TelaDaFicha(TBFichaDescritiva{});
    // The null switches of a fresh record show as unanswered, unlike a stored 0, which shows as
    // CHAVE_NAO.
    for (int c : nova.chaves)
        EXPECT_EQ(c, CHAVE_NENHUMA);
    EXPECT_EQ(nova.tipo, NULO_INT);
    EXPECT_EQ(nova.latitude, MASCARA_VAZIA_LATITUDE);
}

TEST_F(EdicaoFicha, TextoDaAbaEstacao)
{
    TTelaFicha t = TelaFichaValida();
    t.baciaNome = "ATLANTICO";
    t.subBaciaNome = "DOCE";
    t.estadoNome = "MINAS GERAIS";
    t.municipioNome = "ABADIA";
    t.novaEstacao = true;
    // The empty mask must print as nothing, leaving the label and its tab.
    t.longitude = MASCARA_VAZIA_LONGITUDE;
    t.dataCadastramento = "02/01/2024";
    const QStringList linhas = TextoFicha(t, "\t").split("\r\n");
    // Code and name share a line, and the choices print as labels: planimetric method 2 as "GNSS -
    // Navegação (de mão)", altimetric method 6 as "Modelos Altimétricos". A break after the last
    // line would add an empty element to the split and fail the count.
    const QStringList esperadas = {
        "Estação",
        "=============",
        "Data da Ficha:\t15/03/2024",
        "Código:\t12345678",
        "Nova Estação\tX\tNome:\tPONTE NOVA",
        "Roteiro:\t7",
        "Tipo Estação:\tFluviométrica",
        "Código adicional:\tANT-1",
        "Curso d'água:\tSim",
        "Bacia (código/nome):\t1\tATLANTICO",
        "Sub-bacia (código/nome):\t12\tDOCE",
        "Nome do Rio:\tRIO DOCE",
        "Estado (código/nome):\t31\tMINAS GERAIS",
        "Município (código/nome):\t3100104\tABADIA",
        "Área de drenagem (km2):\t1234,50",
        "Data do Cadastramento: \t02/01/2024",
        "",
        "Localização Geográfica:",
        "===========",
        "Latitude (±GG:MM:SS):\t-20:30:00",
        "Longitude (±GGG:MM:SS):\t",
        "Altitude (m):\t512,25",
        "Método de Coleta Planimétrico:\tGNSS - Navegação (de mão)",
        "Método de Coleta Altimétrico:\tModelos Altimétricos",
    };
    // Stops on a different count, since the loop uses one index for both lists; the message prints
    // the whole copy.
    ASSERT_EQ(linhas.size(), esperadas.size()) << TextoFicha(t, "\t").toStdString();
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperadas[i]) << i;
}

}  // namespace

// ---- On the database -------------------------------------------------------------------

namespace {

// Runs its tests once for each server listed at the end, with SetUp asking for a database of that
// kind each time. The fixture owns the result through t, so nothing saved in one run is held over
// in the fixture of the next.
class EdicaoFichaBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
    }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    // Built with the fixture, before SetUp runs, and destroyed before t, as members go in reverse
    // order.
    TLocaleGuardado locale;
};

} // namespace

// The area and the altitude as the user types them, with their fractions, go
// into integer columns: the sheet saves on every back end, rounded once.
TEST_P(EdicaoFichaBanco, AreaComFracaoSalvaEmTodoBanco)
{
    // Must come before the first use of t, because the test depends on the database having been
    // created.
    EXIGIR_BANCO(t, motivo);
    TBFichaDescritiva f;
    LerTelaFicha(TelaFichaValida(), f);
    // Confirms that the fraction is still in the record, so the rounding seen below happens on the
    // way through the database and not in LerTelaFicha.
    ASSERT_DOUBLE_EQ(f.estacaoareadrenagem, 1234.5);
    auto arm = t->Banco().CriarArmazenador(tregFichaDescritiva);
    // Salvar returns the id of the saved record, which Carregar needs to fetch it.
    const double id = arm->Salvar(f);
    auto lida = arm->Carregar(id);
    // The cast relies on the storage having been created for tregFichaDescritiva. g refers to the
    // object lida holds, so lida must stay alive while g is used.
    const auto &g = static_cast<const TBFichaDescritiva &>(*lida);
    // The half goes up, 1234.5 to 1235, where rounding to even would give 1234; the altitude,
    // 512.25, goes down to 512. Both servers must agree on this.
    EXPECT_EQ(g.estacaoareadrenagem, 1235);
    EXPECT_EQ(g.Altitude, 512);
    // The whole number is shown with two decimals again, so the user sees 1235,00 after typing
    // 1234,50.
    EXPECT_EQ(TelaDaFicha(g).areaDrenagem, QStringLiteral("1235,00"));
}

// The lambda names each run after its server, so a failure tells which back end it came from.
INSTANTIATE_TEST_SUITE_P(Servidores, EdicaoFichaBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
