// The reference-table editors' rules over their field tables, without widgets:
// checking each box against its item, showing values in the items' formats,
// the validation order, the text copies; and, on SQLite and PostgreSQL, the
// names of the foreign keys and Open within the area of the record on show.
#include "core/LocaleTeste.h"
#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "common/UsuarioTeste.h"
#include "InventarioBancoTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/TamanhoColunas.h"
#include "inventory/logic/EdicaoCatalogo.h"
#include "shell/logic/Despacho.h"

#include <gtest/gtest.h>

namespace {

// Tests the reference-table editors through their configurations: a TConfigCatalogo lists the
// boxes of one kind, and a TTelaCatalogo holds what those boxes contain, by the same index.
// LerTela takes a screen into a record after validating it, TelaDoRegistro goes the other way, and
// TextoCatalogo writes the screen as text. Expected refusals are mostly taken from the data
// dictionary rather than spelled out. The last part stores records on each server to test the
// names shown beside foreign keys and the opening of a record by its code.
const QString TAB = QStringLiteral("\t");
const QString CRLF = QStringLiteral("\r\n");

// A screen of valid values for every kind, box by box.
TTelaCatalogo TelaValida(const TConfigCatalogo &c)
{
    TTelaCatalogo t(c);
    // The values must satisfy the strictest box of each type: "AB" fits even a state's
    // abbreviation, which refuses three letters, and "1" is a code every kind accepts.
    for (int i = 0; i < c.campos.size(); ++i) {
        const TCampoCatalogo &f = c.campos[i];
        if (f.tipo == TTipoCampoCatalogo::Texto)
            t.textos[i] = QStringLiteral("AB");
        else if (f.tipo == TTipoCampoCatalogo::Lista)
            t.textos[i] = QStringLiteral("2");
        else
            t.textos[i] = QStringLiteral("1");
    }
    return t;
}

// Gets the refusal text from the dictionary, so the tests need not repeat it. It fails the running
// test if the item accepts the text after all, since there would be no message to compare.
QString Mensagem(int dado, const QString &texto)
{
    QString m;
    EXPECT_FALSE(MetaDados().ValidarDado(dado, texto, m)) << dado << " " << texto.toStdString();
    return m;
}

// Adds nothing to its base; it gives these tests the Brazilian locale under a suite name of their
// own.
class EdicaoCatalogo : public LocaleBrasil {};

TEST_F(EdicaoCatalogo, DozeConfiguracoesComSuasClassesEItens)
{
    struct Caso {
        TTipoRegistro tipo;
        const char *classe, *aba;
        // Items in the order of the boxes, which is not numeric order: for a sub-basin the code
        // 40020 comes first, then the name 40030, then the basin 40010.
        QList<int> itens;
    } casos[] = {
        {tregBacia, "TFormBacia", "Bacia", {30010, 30020}},
        {tregSubBacia, "TFormSubBacia", "Sub-bacia", {40020, 40030, 40010}},
        {tregRio, "TFormRio", "Rio", {50030, 50040, 50050, 50010, 50020}},
        {tregEstado, "TFormEstado", "Estado", {60010, 60020, 60030, 60040}},
        {tregMunicipio, "TFormMunicipio", "Município", {70020, 70030, 70040, 70010}},
        {tregEntidade, "TFormEntidade", "Entidade", {80010, 80020, 80030}},
        {tregMetodoObtencao, "TFormMetodoObtencao", "Método de Obtenção ", {20100, 20110}},
        {tregModeloEquipamento, "TFormModeloEquipamento", "Modelo Equipamento", {20200, 20210, 20220}},
        {tregTipoMonitoramento, "TFormTipoMonitoramento", "Tipo de Monitoramento", {20600, 20610, 20620}},
        {tregTipoFormaTransmissao, "TFormTipoFormaTransmissao", "Tipo de Forma de Transmissão", {20700, 20710}},
        {tregTipoMarca, "TFormTipoMarca", "Tipo de Marca", {20800, 20810}},
        {tregTipoEquipamento, "TFormTipoEquipamento", "Tipo de Equipamento", {20900, 20910}},
    };
    // Together with the twelve cases below, this catches a kind added to the table but not listed
    // here.
    EXPECT_EQ(ConfigsCatalogo().size(), 12);
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TConfigCatalogo *cfg = ConfigCatalogo(c.tipo);
        ASSERT_NE(cfg, nullptr) << c.classe;
        EXPECT_EQ(cfg->classe, QString::fromUtf8(c.classe));
        EXPECT_EQ(cfg->aba, QString::fromUtf8(c.aba));
        QList<int> itens;
        for (const TCampoCatalogo &f : cfg->campos)
            itens << f.dado;
        EXPECT_EQ(itens, c.itens) << c.classe;
        // Every item exists in the dictionary and a record of the kind takes the valid screen.
        std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(c.tipo);
        ASSERT_TRUE(r) << c.classe;
        // LerTela validates and then writes into the record, so this also shows that the fields of
        // the table fit the record type.
        EXPECT_NO_THROW(LerTela(*cfg, TelaValida(*cfg), *r)) << c.classe;
    }
    // Kinds that have no such editor give a null pointer, which callers must test before use.
    EXPECT_EQ(ConfigCatalogo(tregObservador), nullptr);
    EXPECT_EQ(ConfigCatalogo(tregEstacao), nullptr);
}

TEST_F(EdicaoCatalogo, CaixasAceitasERecusadasComAMensagemDoItem)
{
    // Each case changes one box of an otherwise valid screen, so a refusal can come only from that
    // box.
    struct Caso {
        TTipoRegistro tipo;
        const char *caixa, *texto;
        bool aceito;
    } casos[] = {
        {tregBacia, "edtCodigo", "0", false},
        {tregBacia, "edtCodigo", "10", false},
        {tregBacia, "edtCodigo", "1", true},
        {tregBacia, "edtCodigo", "9", true},
        {tregBacia, "edtCodigo", "", false},
        {tregBacia, "edtCodigo", "abc", false},
        {tregBacia, "edtNome", "", false},
        {tregBacia, "edtNome", "ok", true},
        {tregSubBacia, "edtCodigo", "100", false},
        {tregSubBacia, "edtBaciaCodigo", "10", false},
        {tregSubBacia, "edtBaciaCodigo", "", false},
        {tregRio, "edtCodigo", "99999999", true},
        {tregRio, "edtCodigo", "100000000", false},
        {tregRio, "cbJurisdicao", "", true},
        {tregRio, "edtSubBaciaCodigo", "99", true},
        {tregEstado, "edtSigla", "SPX", false},
        {tregEstado, "edtSigla", "SP", true},
        {tregEstado, "edtCodigoIBGE", "", true},
        {tregEstado, "edtCodigo", "100", false},
        {tregMunicipio, "edtCodigoIBGE", "", true},
        {tregMunicipio, "edtEstadoCodigo", "100", false},
        {tregEntidade, "edtNome", "", true},
        {tregEntidade, "edtSigla", "", false},
        {tregEntidade, "edtCodigo", "100000", false},
        {tregModeloEquipamento, "edtMarcaCodigo", "100000", false},
        {tregTipoMonitoramento, "edtSigla", "", false},
        {tregTipoMarca, "edtCodigo", "0", false},
        {tregTipoEquipamento, "edtNome", "", false},
    };
    for (const Caso &c : casos) {
        const TConfigCatalogo &cfg = *ConfigCatalogo(c.tipo);
        // A negative index means that the kind has no box of that name; the assertion stops before
        // it is used to index the texts.
        const int i = cfg.IndiceCampo(QString::fromUtf8(c.caixa));
        ASSERT_GE(i, 0) << c.caixa;
        TTelaCatalogo t = TelaValida(cfg);
        t.textos[i] = QString::fromUtf8(c.texto);
        std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(c.tipo);
        if (c.aceito) {
            EXPECT_NO_THROW(LerTela(cfg, t, *r)) << cfg.classe.toStdString() << " " << c.caixa << " " << c.texto;
            continue;
        }
        try {
            LerTela(cfg, t, *r);
            ADD_FAILURE() << cfg.classe.toStdString() << " " << c.caixa << " accepted " << c.texto;
        } catch (const TExcecao &e) {
            // The message must be the one the box's own item gives for the same text.
            EXPECT_EQ(e.Mensagem(), Mensagem(cfg.campos[i].dado, t.textos[i])) << c.caixa << " " << c.texto;
        }
    }
}

// Every text box of every catalogue takes as many characters as its item and
// its column both allow (an emoji is one) and refuses one more with the
// dictionary's message; an entity's abbreviation, whose item allows 25, holds
// the 15 of its column.
TEST_F(EdicaoCatalogo, TextosAteOLimiteDoItemEDaColuna)
{
    // One character to the user but two UTF-16 units in a QString, so a limit that counted units
    // would refuse the text below.
    const QString emoji = QString::fromUtf8("😀");
    // Counts the boxes tried, so the test cannot pass just because no text box was found.
    int testados = 0;
    for (const TConfigCatalogo &cfg : ConfigsCatalogo()) {
        for (int i = 0; i < cfg.campos.size(); ++i) {
            const TCampoCatalogo &f = cfg.campos[i];
            if (f.tipo != TTipoCampoCatalogo::Texto)
                continue;
            SCOPED_TRACE(cfg.classe.toStdString() + " " + f.caixa.toStdString());
            const TBMetaDado &d = MetaDados().Dado(f.dado);
            // The smaller of the item's limit and the column's; the next lines check that it is
            // positive and never above the column.
            const int limite = TamanhoTexto(f.dado, d.Tabela, d.Campo);
            ASSERT_GT(limite, 0);
            EXPECT_LE(limite, TamanhoColuna(d.Tabela, d.Campo));
            TTelaCatalogo t = TelaValida(cfg);
            // Exactly at the limit. For a limit of 15 this is 14 letters and the emoji: 15
            // characters in 16 units. The letter added further down makes 16 characters, which
            // must be refused.
            t.textos[i] = QString(limite - 1, QLatin1Char('x')) + emoji;
            std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(cfg.tipo);
            EXPECT_NO_THROW(LerTela(cfg, t, *r));
            t.textos[i] += QLatin1Char('x');
            try {
                LerTela(cfg, t, *r);
                ADD_FAILURE() << "accepted";
            } catch (const EBDadoInvalido &e) {
                // The number in the message is the effective limit, not the item's own: an
                // entity's abbreviation says 15, although its item allows 25.
                EXPECT_EQ(e.Mensagem(), QStringLiteral("O tamanho de \"%1\" não pode exceder a %2 caracteres.")
                                            .arg(d.Nome)
                                            .arg(limite));
            }
            ++testados;
        }
    }
    EXPECT_GT(testados, 0);
    const TBMetaDado &sigla = MetaDados().Dado(80020);
    EXPECT_EQ(sigla.Tamanho, 25);
    EXPECT_EQ(TamanhoTexto(80020, sigla.Tabela, sigla.Campo), 15);
}

TEST_F(EdicaoCatalogo, CodigosMostradosNoFormatoDoItem)
{
    struct Caso {
        TTipoRegistro tipo;
        const char *digitado, *mostrado;
    } casos[] = {
        {tregBacia, "1", "1"},
        {tregSubBacia, "7", "07"},
        {tregRio, "123", "00000123"},
        {tregEntidade, "2", "00002"},
        {tregEstado, "3", "03"},
        {tregMunicipio, "45", "00000045"},
        {tregTipoMarca, "12", "00012"},
    };
    for (const Caso &c : casos) {
        const TConfigCatalogo &cfg = *ConfigCatalogo(c.tipo);
        TTelaCatalogo t = TelaValida(cfg);
        // The first box holds the code in each of these kinds.
        t.textos[0] = QString::fromUtf8(c.digitado);
        std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(c.tipo);
        LerTela(cfg, t, *r);
        // The text goes through the record's number and comes back padded to the width of the
        // item: "7" becomes 7 and then "07", and a river's "123" becomes "00000123".
        EXPECT_EQ(TelaDoRegistro(cfg, *r).textos[0], QString::fromUtf8(c.mostrado)) << c.digitado;
    }
    // A null code shows as an empty box, a null jurisdiction as the blank entry.
    const TConfigCatalogo &rio = *ConfigCatalogo(tregRio);
    // A new river has null codes and a null jurisdiction.
    TBRio vazio;
    const TTelaCatalogo t = TelaDoRegistro(rio, vazio);
    EXPECT_EQ(t.textos[0], QString());
    EXPECT_EQ(t.textos[2], QString());
    // Index 2 is the jurisdiction. Its text is empty, but the name shown is a single blank, that
    // of the blank entry in the list.
    EXPECT_EQ(t.nomes[2], " ");
    vazio.Jurisdicao = 1;
    EXPECT_EQ(TelaDoRegistro(rio, vazio).nomes[2], "Federal");
}

TEST_F(EdicaoCatalogo, PrimeiraCaixaInvalidaRelataERegistroFicaComoEstava)
{
    const TConfigCatalogo &cfg = *ConfigCatalogo(tregSubBacia);
    TBSubBacia s;
    s.Codigo = 5;
    s.Nome = QStringLiteral("Antiga");
    s.BaciaCodigo = 3;
    TTelaCatalogo t(cfg);
    // Two boxes are wrong here, the empty name and basin 10. Only the first in box order is
    // reported, hence the message of item 40030.
    t.textos = QStringList{QStringLiteral("8"), QString(), QStringLiteral("10")};
    try {
        LerTela(cfg, t, s);
        FAIL() << "accepted";
    } catch (const TExcecao &e) {
        EXPECT_EQ(e.Mensagem(), Mensagem(40030, QString()));
    }
    // Only the last box fails: nothing is copied either.
    t.textos[1] = QStringLiteral("Nova");
    // Code 8 and the name are valid now, but the record must keep 5 and "Antiga": all boxes are
    // validated before the first one is copied. Copying box by box would leave a half-changed
    // record.
    EXPECT_THROW(LerTela(cfg, t, s), TExcecao);
    EXPECT_EQ(s.Codigo, 5);
    EXPECT_EQ(s.Nome, "Antiga");
    EXPECT_EQ(s.BaciaCodigo, 3);
    t.textos[2] = QStringLiteral("4");
    // The name beside a key is for display only; the basin is read from the text, here "4".
    t.nomes[2] = QStringLiteral("nome nunca lido");
    LerTela(cfg, t, s);
    EXPECT_EQ(s.Codigo, 8);
    EXPECT_EQ(s.Nome, "Nova");
    EXPECT_EQ(s.BaciaCodigo, 4);
}

TEST_F(EdicaoCatalogo, RioGuardaEstadosNaOrdemComRepetidos)
{
    const TConfigCatalogo &cfg = *ConfigCatalogo(tregRio);
    TTelaCatalogo t = TelaValida(cfg);
    // An empty jurisdiction is allowed and is stored as null.
    t.textos[cfg.IndiceCampo("cbJurisdicao")] = QString();
    t.estados = {{"35", "SP"}, {"31", "MG"}, {"35", "SP"}};
    TBRio rio;
    // Five states set beforehand show that the list on the screen replaces the record's list
    // instead of adding to it.
    rio.SetNumEstados(5);
    LerTela(cfg, t, rio);
    // Neither sorted nor stripped of repeats: 35 stays in both places.
    EXPECT_EQ(rio.Estados(), (TVetorInt{35, 31, 35}));
    EXPECT_TRUE(EhNulo(rio.Jurisdicao));
    t.estados.clear();
    LerTela(cfg, t, rio);
    // An empty list on the screen clears the record's states.
    EXPECT_EQ(rio.GetNumEstados(), 0);
}

TEST_F(EdicaoCatalogo, AbrirComCodigoVazioOuNaoNumericoDaAMensagemDoItem)
{
    const TConfigCatalogo &bacia = *ConfigCatalogo(tregBacia);
    // Empty, not a number, and a number below the range: each gives the message of the basin's
    // code item.
    for (const QString &texto : {QString(), QStringLiteral("abc"), QStringLiteral("0")}) {
        SCOPED_TRACE(texto.toStdString());
        try {
            ChaveAbrir(bacia, texto);
            ADD_FAILURE() << texto.toStdString();
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), Mensagem(DADO_CODIGO_BACIA, texto));
        }
    }
    EXPECT_EQ(ChaveAbrir(bacia, QStringLiteral("3")), 3);
    // The padded form shown on the screen can be used again for opening: "00000123" gives 123.
    EXPECT_EQ(ChaveAbrir(*ConfigCatalogo(tregRio), QStringLiteral("00000123")), 123);
}

TEST_F(EdicaoCatalogo, CopiaDaMarcaExata)
{
    const TConfigCatalogo &cfg = *ConfigCatalogo(tregTipoMarca);
    TBTipoMarca m;
    m.Codigo = 12;
    m.Nome = QStringLiteral("ABC");
    // The title, a ruled line, then one line per box with the separator between label and value.
    // The last line has no line break after it.
    EXPECT_EQ(TextoCatalogo(cfg, TelaDoRegistro(cfg, m), TAB),
              "Tipo de Marca" + CRLF + "======" + CRLF + "Código:" + TAB + "00012" + CRLF + "Nome:" + TAB + "ABC");
}

TEST_F(EdicaoCatalogo, CopiaDeCadaTipo)
{
    // The title and the ruled line are texts of their own: equipment models are titled "Modelo de
    // Equipamento" although the tab says "Modelo Equipamento", and the line is not always as long
    // as the title.
    struct Caso {
        TTipoRegistro tipo;
        const char *esperado;  // with | for the separator and ~ for CR LF
    } casos[] = {
        {tregBacia, "Bacia~=====~Código:|1~Nome:|AB"},
        {tregSubBacia, "Sub-bacia~=========~Código:|1~Nome:|AB~Bacia (código/nome):|1|N"},
        {tregEstado, "Estado~======~Código:|1~Código IBGE:|1~Sigla:|AB~Nome:|AB"},
        {tregMunicipio, "Município~=========~Código:|1~Código IBGE:|1~Nome:|AB~Estado (código/nome):|1|N"},
        {tregEntidade, "Entidade~========~Código:|1~Sigla:|AB~Nome:|AB"},
        {tregMetodoObtencao, "Método de Obtenção~======~Código:|1~Nome:|AB"},
        {tregModeloEquipamento, "Modelo de Equipamento~=========~Código:|1~Nome:|AB~código/nome:|1|N"},
        {tregTipoMonitoramento, "Tipo de Monitoramento~======~Código:|1~Sigla:|AB~Nome:|AB"},
        {tregTipoFormaTransmissao, "Tipo de Forma de Transmissão~======~Código:|1~Nome:|AB"},
        {tregTipoEquipamento, "Tipo de Equipamento~======~Código:|1~Nome:|AB"},
        {tregRio, "Rio~===~Código:|1~Nome:|AB~Jurisdição:|Estadual~Bacia (código/nome):|1|N~"
                  "Sub-bacia (código/nome):|1|N~Estados Atravessados~====================~Código|Nome~"
                  "35|São Paulo~35|São Paulo~"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TConfigCatalogo &cfg = *ConfigCatalogo(c.tipo);
        TTelaCatalogo t = TelaValida(cfg);
        // Fills in the names that a stored record would supply. A foreign key is copied as its
        // code and its name, "1|N", while a list is copied by name only: "Estadual", not the "2"
        // in its text.
        for (int i = 0; i < cfg.campos.size(); ++i) {
            if (cfg.campos[i].EhChaveEstrangeira())
                t.nomes[i] = QStringLiteral("N");
            if (cfg.campos[i].tipo == TTipoCampoCatalogo::Lista)
                t.nomes[i] = QStringLiteral("Estadual");
        }
        // Only kinds with a state list get this section. It keeps repeated states and, unlike the
        // rest, ends with a line break.
        if (cfg.estados)
            t.estados = {{"35", "São Paulo"}, {"35", "São Paulo"}};
        QString esperado = QString::fromUtf8(c.esperado);
        // Uses a separator other than the tab of the test above, to show that the argument is used
        // throughout.
        esperado.replace('|', QStringLiteral(";")).replace('~', CRLF);
        EXPECT_EQ(TextoCatalogo(cfg, t, QStringLiteral(";")), esperado) << cfg.classe.toStdString();
    }
}

// ---- On the database -------------------------------------------------------------------

class CatalogoBanco : public TInventarioBancoTeste {
protected:
    // Sets the area on the caller's own record before storing it, so the record keeps that area
    // afterwards; AbrirCatalogo later depends on this. The store is chosen by the record's type,
    // so one helper serves every kind.
    void Salvar(TBRegistro &r, int area = AREA_PERMANENTE)
    {
        r.Importado = area;
        Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r);
    }
};

TEST_P(CatalogoBanco, NomesDasChavesDoArmazenadoOuVazios)
{
    EXIGIR_BANCO(t, motivo);
    TBBacia b;
    b.Codigo = 4;
    b.Nome = QStringLiteral("Paraná");
    Salvar(b);
    // Basin 5 exists in the imported area only, so it must not supply a name below.
    TBBacia importada;
    importada.Codigo = 5;
    importada.Nome = QStringLiteral("Só importada");
    Salvar(importada, AREA_IMPORTADO);
    TBEstado uf;
    uf.Codigo = 35;
    uf.Sigla = QStringLiteral("SP");
    uf.Nome = QStringLiteral("São Paulo");
    Salvar(uf);

    const TConfigCatalogo &cfg = *ConfigCatalogo(tregRio);
    TBRio rio;
    rio.BaciaCodigo = 4;
    // Neither sub-basin 99 nor state 11 is stored: these are the keys without a name.
    rio.SubBaciaCodigo = 99;
    rio.SetNumEstados(2);
    // States are numbered from 1, and their count is set first.
    rio.SetEstado(1, 35);
    rio.SetEstado(2, 11);
    TTelaCatalogo tela = TelaDoRegistro(cfg, rio);
    // A name left over from an earlier record must be cleared when the new key finds nothing.
    tela.nomes[cfg.IndiceCampo("edtSubBaciaCodigo")] = QStringLiteral("do registro anterior");
    MostrarNomes(cfg, rio, tela);
    EXPECT_EQ(tela.nomes[cfg.IndiceCampo("edtBaciaCodigo")], "Paraná");
    EXPECT_EQ(tela.nomes[cfg.IndiceCampo("edtSubBaciaCodigo")], QString());
    // A state that is not stored keeps its line and code and just has an empty name.
    EXPECT_EQ(tela.estados, (QList<TLinhaEstado>{{"35", "São Paulo"}, {"11", ""}}));
    // Names come from the permanent area only; a null code empties the box.
    rio.BaciaCodigo = 5;
    MostrarNomes(cfg, rio, tela);
    EXPECT_EQ(tela.nomes[cfg.IndiceCampo("edtBaciaCodigo")], QString());
    rio.BaciaCodigo = NULO_INT;
    // A name is put in first, so that the empty result proves it was cleared.
    tela.nomes[cfg.IndiceCampo("edtBaciaCodigo")] = QStringLiteral("x");
    MostrarNomes(cfg, rio, tela);
    EXPECT_EQ(tela.nomes[cfg.IndiceCampo("edtBaciaCodigo")], QString());
    // An entity's look-up name is its abbreviation.
    TBEntidade e;
    e.Codigo = 7;
    e.Sigla = QStringLiteral("ANX");
    e.Nome = QStringLiteral("Agência");
    Salvar(e);
    // Entities also have a full name, "Agência", which must not be the one returned.
    EXPECT_EQ(NomeCatalogo(tregEntidade, 7), "ANX");
}

TEST_P(CatalogoBanco, CadaTipoGuardadoEAbertoNaAreaDoRegistroMostrado)
{
    EXIGIR_BANCO(t, motivo);
    for (const TConfigCatalogo &cfg : ConfigsCatalogo()) {
        // The same code stored in the permanent and the imported area.
        TTelaCatalogo tela = TelaValida(cfg);
        // The two records differ only in this name; both keep code 1 from the valid screen, so the
        // name tells which area was read.
        tela.textos[cfg.IndiceCampo("edtNome")] = QStringLiteral("Permanente");
        std::unique_ptr<TBRegistro> p = Despacho::NovoRegistro(cfg.tipo);
        LerTela(cfg, tela, *p);
        Salvar(*p, AREA_PERMANENTE);
        tela.textos[cfg.IndiceCampo("edtNome")] = QStringLiteral("Importado");
        std::unique_ptr<TBRegistro> i = Despacho::NovoRegistro(cfg.tipo);
        LerTela(cfg, tela, *i);
        Salvar(*i, AREA_IMPORTADO);
        // Storing the record gives it an identifier.
        ASSERT_NE(i->RegistroID, 0) << cfg.classe.toStdString();

        const int nome = cfg.IndiceCampo("edtNome");
        // A blank record stands for an editor with nothing opened yet; opening code 1 from it
        // finds the permanent record.
        std::unique_ptr<TBRegistro> novo = Despacho::NovoRegistro(cfg.tipo);
        std::unique_ptr<TBRegistro> achado = AbrirCatalogo(cfg, *novo, 1);
        ASSERT_TRUE(achado) << cfg.classe.toStdString();
        EXPECT_EQ(cfg.campos[nome].lerTexto(*achado), "Permanente") << cfg.classe.toStdString();
        // With the imported record on show, the same code finds the imported one instead.
        achado = AbrirCatalogo(cfg, *i, 1);
        ASSERT_TRUE(achado) << cfg.classe.toStdString();
        EXPECT_EQ(cfg.campos[nome].lerTexto(*achado), "Importado") << cfg.classe.toStdString();
        // Compares the boxes as shown, so all fields must survive the trip through the database.
        EXPECT_EQ(TelaDoRegistro(cfg, *achado).textos, TelaDoRegistro(cfg, *i).textos) << cfg.classe.toStdString();
        // Code 2 is stored in neither area: the result is a null pointer, not an exception.
        EXPECT_FALSE(AbrirCatalogo(cfg, *i, 2)) << cfg.classe.toStdString();
    }
}

TEST_P(CatalogoBanco, BaciaERioAusentesAvisam)
{
    EXIGIR_BANCO(t, motivo);
    // The notice for a missing record is tested with this alert switched on.
    Config().AlertaFaltaDadosInventario = true;
    // Must exist before the first call: the message boxes are read back from its list of calls.
    TCaixasGravadas caixas;
    TBBacia b;
    // Basin 8 was never stored, so the result is null and exactly one notice is recorded, carrying
    // the name of the kind.
    EXPECT_FALSE(AbrirCatalogo(*ConfigCatalogo(tregBacia), b, 8));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Registro de \"Bacia\" não encontrado no banco de dados.");
    EXPECT_EQ(caixas.chamadas[0].titulo, "Consultar");
    TBRio r;
    EXPECT_FALSE(AbrirCatalogo(*ConfigCatalogo(tregRio), r, 8));
    ASSERT_EQ(caixas.chamadas.size(), 2);  // a missing river is said like the others
    EXPECT_EQ(caixas.chamadas[1].mensagem, "Registro de \"Rio\" não encontrado no banco de dados.");
}

// Runs the three database tests above on both servers, with the server's name in each test name.
INSTANTIATE_TEST_SUITE_P(Servidores, CatalogoBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
