// The observer's field group made, read and filled by the routines both the
// observer editor and the descriptive sheet use: every field goes to its own
// control and comes back (CPF, CEP and telephones as digits only, lists as
// value and text), a date or coordinate that is only its empty mask shows a
// blank box and reads back as that empty mask; the group is laid out as the
// window's places say, created in one order whatever the places' order, and
// the read-only copy takes no typing, no focus and cuts no text.
#include "inventory/ControlesObservador.h"

#include "core/Constantes.h"
#include "shell/EditMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int NUMERO_CAIXAS = static_cast<int>(TCaixaObservador::Altimetrico) + 1;

// Every box of the group named "caixa<k>", one a row in its group, with a
// label "rotulo<k>" to its left, listed in `ordem` (box numbers).
struct TFormaTeste {
    std::vector<std::string> nomes, rotulos;
    std::vector<TLugarObservador> lugares;
    TFormaObservador forma;

    TFormaTeste(const std::vector<int> &ordem, bool somenteLeitura)
    {
        nomes.reserve(NUMERO_CAIXAS);
        rotulos.reserve(NUMERO_CAIXAS);
        for (int k = 0; k < NUMERO_CAIXAS; ++k) {
            nomes.push_back("caixa" + std::to_string(k));
            rotulos.push_back("rotulo" + std::to_string(k));
        }
        for (int k : ordem)
            lugares.push_back({static_cast<TCaixaObservador>(k), nomes[k].c_str(), rotulos[k].c_str(), k, 1});
        forma = {{"grupo0", "grupo1", "grupo2", "grupo3"}, {1, 1, 1}, lugares, somenteLeitura};
    }
};

std::vector<int> TodasAsCaixas()
{
    std::vector<int> ordem(NUMERO_CAIXAS);
    for (int k = 0; k < NUMERO_CAIXAS; ++k)
        ordem[k] = k;
    return ordem;
}

class ControlesObservadorTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = CriarControlesObservador(&pai, TFormaTeste(TodasAsCaixas(), false).forma);
        auto lista = [](QComboBox *cb, std::initializer_list<std::pair<int, const char *>> itens) {
            cb->addItem(QStringLiteral(" "), NULO_INT);
            for (const auto &[codigo, nome] : itens)
                cb->addItem(QString::fromUtf8(nome), codigo);
        };
        lista(c.instrucao, {{1, "Fundamental"}, {2, "Médio"}, {3, "Superior"}});
        lista(c.planimetrico, {{1, "GPS"}, {2, "Carta"}});
        lista(c.altimetrico, {{1, "GPS"}, {2, "Nivelamento"}, {3, "Carta"}});
    }

    static TTelaObservador Completa()
    {
        TTelaObservador t;
        t.cpf = "01234567890";
        t.nome = "Maria Souza";
        t.instrucao = 2;
        t.instrucaoTexto = "Médio";
        t.nascimento = "05/03/1961";
        t.apelido = "Dona Maria";
        t.leiturista = "Pedro";
        t.proprio = true;
        t.inicio = "01/01/1990";
        t.fim = "31/12/2010";
        t.estado = "35";
        t.estadoNome = "São Paulo";
        t.municipio = "3550308";
        t.municipioNome = "Campinas";
        t.cep = "13010111";
        t.endereco = "Rua do Rio, 10";
        t.bairro = "Centro";
        t.distancia = "250";
        t.celular = "11987654321";
        t.residencial = "19932221111";
        t.comercial = "19932223333";
        t.latitude = "-22:54:30";
        t.longitude = "-047:03:40";
        t.altitude = "685";
        t.planimetrico = 1;
        t.planimetricoTexto = "GPS";
        t.altimetrico = 2;
        t.altimetricoTexto = "Nivelamento";
        t.observacoes = "Casa azul\nao lado da ponte";
        return t;
    }

    QWidget pai;
    TControlesObservador c;
};

void EsperarIguais(const TTelaObservador &a, const TTelaObservador &b)
{
    const std::pair<const char *, std::pair<QString, QString>> textos[] = {
        {"cpf", {a.cpf, b.cpf}},
        {"nome", {a.nome, b.nome}},
        {"instrucaoTexto", {a.instrucaoTexto, b.instrucaoTexto}},
        {"nascimento", {a.nascimento, b.nascimento}},
        {"apelido", {a.apelido, b.apelido}},
        {"leiturista", {a.leiturista, b.leiturista}},
        {"inicio", {a.inicio, b.inicio}},
        {"fim", {a.fim, b.fim}},
        {"estado", {a.estado, b.estado}},
        {"estadoNome", {a.estadoNome, b.estadoNome}},
        {"municipio", {a.municipio, b.municipio}},
        {"municipioNome", {a.municipioNome, b.municipioNome}},
        {"cep", {a.cep, b.cep}},
        {"endereco", {a.endereco, b.endereco}},
        {"bairro", {a.bairro, b.bairro}},
        {"distancia", {a.distancia, b.distancia}},
        {"celular", {a.celular, b.celular}},
        {"residencial", {a.residencial, b.residencial}},
        {"comercial", {a.comercial, b.comercial}},
        {"latitude", {a.latitude, b.latitude}},
        {"longitude", {a.longitude, b.longitude}},
        {"altitude", {a.altitude, b.altitude}},
        {"planimetricoTexto", {a.planimetricoTexto, b.planimetricoTexto}},
        {"altimetricoTexto", {a.altimetricoTexto, b.altimetricoTexto}},
        {"observacoes", {a.observacoes, b.observacoes}},
    };
    for (const auto &[campo, par] : textos)
        EXPECT_EQ(par.first.toStdString(), par.second.toStdString()) << campo;
    EXPECT_EQ(a.instrucao, b.instrucao);
    EXPECT_EQ(a.planimetrico, b.planimetrico);
    EXPECT_EQ(a.altimetrico, b.altimetrico);
    EXPECT_EQ(a.proprio, b.proprio);
}

TEST_F(ControlesObservadorTeste, CadaCampoVaiASuaCaixaEVolta)
{
    const TTelaObservador t = Completa();
    c.Aplicar(t);
    // Each value lands in its own control (a swapped pair would still round-trip).
    EXPECT_EQ(c.cpf->text(), "012.345.678-90");
    EXPECT_EQ(c.cep->text(), "13010-111");
    EXPECT_EQ(c.celular->text(), "(11)98765-4321");
    EXPECT_EQ(c.residencial->text(), "(19)93222-1111");
    EXPECT_EQ(c.comercial->text(), "(19)93222-3333");
    EXPECT_EQ(c.nascimento->text(), "05/03/1961");
    EXPECT_EQ(c.inicio->text(), "01/01/1990");
    EXPECT_EQ(c.fim->text(), "31/12/2010");
    EXPECT_EQ(c.latitude->text(), "-22:54:30");
    EXPECT_EQ(c.longitude->text(), "-047:03:40");
    EXPECT_EQ(c.estado->text(), "35");
    EXPECT_EQ(c.municipioNome->text(), "Campinas");
    EXPECT_EQ(c.distancia->text(), "250");
    EXPECT_EQ(c.altitude->text(), "685");
    EXPECT_EQ(c.instrucao->currentText(), "Médio");
    EXPECT_EQ(c.planimetrico->currentText(), "GPS");
    EXPECT_EQ(c.altimetrico->currentText(), "Nivelamento");
    EXPECT_TRUE(c.proprio->isChecked());
    EXPECT_EQ(c.observacoes->toPlainText(), "Casa azul\nao lado da ponte");
    EsperarIguais(c.Ler(), t);
}

TEST_F(ControlesObservadorTeste, MascarasVaziasDeixamACaixaEmBranco)
{
    // A full screen first, so that every box must really be cleared.
    c.Aplicar(Completa());
    struct Caso {
        const char *nome;
        QString TTelaObservador::*campo;
        QString vazio;
        TEditMascara *TControlesObservador::*caixa;
    };
    const Caso casos[] = {
        {"nascimento", &TTelaObservador::nascimento, MASCARA_VAZIA_DATA_OBSERVADOR, &TControlesObservador::nascimento},
        {"inicio", &TTelaObservador::inicio, MASCARA_VAZIA_DATA_OBSERVADOR, &TControlesObservador::inicio},
        {"fim", &TTelaObservador::fim, MASCARA_VAZIA_DATA_OBSERVADOR, &TControlesObservador::fim},
        {"latitude", &TTelaObservador::latitude, MASCARA_VAZIA_LATITUDE_OBSERVADOR, &TControlesObservador::latitude},
        {"longitude", &TTelaObservador::longitude, MASCARA_VAZIA_LONGITUDE_OBSERVADOR,
         &TControlesObservador::longitude},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TTelaObservador t = Completa();
        t.*caso.campo = caso.vazio;
        c.Aplicar(t);
        const QString mostrado = (c.*caso.caixa)->text();
        EXPECT_FALSE(std::any_of(mostrado.begin(), mostrado.end(), [](QChar ch) { return ch.isDigit(); }))
            << caso.nome << ": " << mostrado.toStdString();
        EXPECT_EQ((c.Ler().*caso.campo).toStdString(), caso.vazio.toStdString()) << caso.nome;
    }

    // The empty screen clears everything and reads back as the empty screen.
    c.Aplicar(TTelaObservador{});
    TTelaObservador vazia;
    // The lists stand on their blank first item, which carries the null value.
    vazia.instrucaoTexto = vazia.planimetricoTexto = vazia.altimetricoTexto = QStringLiteral(" ");
    EsperarIguais(c.Ler(), vazia);
    EXPECT_EQ(c.instrucao->currentIndex(), 0);
    EXPECT_FALSE(c.proprio->isChecked());
    EXPECT_TRUE(c.observacoes->toPlainText().isEmpty());
}

// Each box lands in its group under its name, at its cell, with its label in
// the cell to its left; a box the window places nowhere is not made.
TEST(CriarControlesObservador, CadaCaixaNoSeuGrupoNomeECelula)
{
    std::vector<int> ordem = TodasAsCaixas();
    const int procurar = static_cast<int>(TCaixaObservador::Procurar);
    ordem.erase(std::find(ordem.begin(), ordem.end(), procurar));
    const TFormaTeste teste(ordem, false);
    QWidget pai;
    const TControlesObservador c = CriarControlesObservador(&pai, teste.forma);

    EXPECT_EQ(c.procurar, nullptr);
    EXPECT_EQ(pai.findChild<QWidget *>(QStringLiteral("caixa%1").arg(procurar)), nullptr);
    ASSERT_NE(c.botaoEstado, nullptr);
    EXPECT_EQ(c.botaoEstado->objectName(), QStringLiteral("caixa%1").arg(static_cast<int>(TCaixaObservador::BotaoEstado)));
    EXPECT_EQ(c.observacoes->objectName(), "MemoObservacoes");
    EXPECT_EQ(c.observacoes->parentWidget(), c.grupos[3]);
    for (int g = 0; g < 4; ++g) {
        ASSERT_NE(c.grupos[g], nullptr);
        EXPECT_EQ(c.grupos[g]->objectName(), QStringLiteral("grupo%1").arg(g));
        EXPECT_EQ(c.grupos[g]->parentWidget(), &pai);
    }
    // The boxes' groups as the identification, location and coordinates hold them.
    const struct {
        QWidget *caixa;
        TCaixaObservador qual;
        int grupo;
    } casos[] = {
        {c.cpf, TCaixaObservador::Cpf, 0},           {c.fim, TCaixaObservador::Fim, 0},
        {c.proprio, TCaixaObservador::Proprio, 0},   {c.estado, TCaixaObservador::Estado, 1},
        {c.comercial, TCaixaObservador::Comercial, 1}, {c.latitude, TCaixaObservador::Latitude, 2},
        {c.altimetrico, TCaixaObservador::Altimetrico, 2},
    };
    for (const auto &caso : casos) {
        const int k = static_cast<int>(caso.qual);
        SCOPED_TRACE(k);
        ASSERT_NE(caso.caixa, nullptr);
        EXPECT_EQ(caso.caixa->objectName(), QStringLiteral("caixa%1").arg(k));
        EXPECT_EQ(caso.caixa->parentWidget(), c.grupos[caso.grupo]);
        auto *grade = qobject_cast<QGridLayout *>(c.grupos[caso.grupo]->layout());
        ASSERT_NE(grade, nullptr);
        QLayoutItem *celula = grade->itemAtPosition(k, 1);
        ASSERT_NE(celula, nullptr);
        EXPECT_EQ(celula->widget(), caso.caixa);
        QLayoutItem *esquerda = grade->itemAtPosition(k, 0);
        ASSERT_NE(esquerda, nullptr);
        auto *rotulo = qobject_cast<QLabel *>(esquerda->widget());
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QStringLiteral("rotulo%1").arg(k));
    }
}

// The tab order is the boxes' own order, not the order a window lists them in.
TEST(CriarControlesObservador, OrdemDeTabulacaoIndependeDaOrdemDosLugares)
{
    std::vector<int> ordem = TodasAsCaixas();
    std::reverse(ordem.begin(), ordem.end());
    const TFormaTeste teste(ordem, false);
    QWidget pai;
    const TControlesObservador c = CriarControlesObservador(&pai, teste.forma);
    std::vector<int> vistas;
    QWidget *w = c.cpf;
    do {
        const QString nome = w->objectName();
        if (nome.startsWith(QStringLiteral("caixa")))
            vistas.push_back(nome.mid(5).toInt());
        w = w->nextInFocusChain();
    } while (w != c.cpf);
    EXPECT_EQ(vistas, TodasAsCaixas());
}

// Editable: the typed boxes have their column's limit and the looked-up names
// are read-only. The copy: no box takes typing or focus, nothing but the
// identification group (for its "..." button) is enabled, and a text longer
// than the editor's limit shows whole.
TEST(CriarControlesObservador, EditavelLimitaECopiaSoMostra)
{
    const QString longo(150, QLatin1Char('a'));
    for (const bool copia : {false, true}) {
        SCOPED_TRACE(copia ? "copia" : "editavel");
        const TFormaTeste teste(TodasAsCaixas(), copia);
        QWidget pai;
        const TControlesObservador c = CriarControlesObservador(&pai, teste.forma);
        c.nome->setText(longo);
        EXPECT_EQ(c.nome->text().size(), copia ? 150 : 100);
        c.estado->setText(QStringLiteral("123"));
        EXPECT_EQ(c.estado->text(), copia ? "123" : "12");
        c.municipio->setText(QStringLiteral("1234567890"));
        EXPECT_EQ(c.municipio->text(), copia ? "1234567890" : "12345678");
        for (QLineEdit *nome : {c.estadoNome, c.municipioNome}) {
            EXPECT_TRUE(nome->isReadOnly());
            EXPECT_FALSE(nome->focusPolicy() & Qt::TabFocus);
        }
        for (QLineEdit *e : {static_cast<QLineEdit *>(c.cpf), c.apelido, static_cast<QLineEdit *>(c.cep),
                             c.distancia, static_cast<QLineEdit *>(c.latitude), c.altitude}) {
            SCOPED_TRACE(e->objectName().toStdString());
            EXPECT_EQ(e->isReadOnly(), copia);
            EXPECT_EQ(bool(e->focusPolicy() & Qt::TabFocus), !copia);
        }
        EXPECT_EQ(c.observacoes->isReadOnly(), copia);
        for (QWidget *w : {static_cast<QWidget *>(c.instrucao), static_cast<QWidget *>(c.proprio),
                           static_cast<QWidget *>(c.planimetrico)})
            EXPECT_EQ(w->isEnabled(), !copia);
        EXPECT_TRUE(c.grupos[0]->isEnabled());
        EXPECT_TRUE(c.procurar->isEnabled());
        for (int g = 1; g < 4; ++g)
            EXPECT_EQ(c.grupos[g]->isEnabled(), !copia) << g;
    }
}

}  // namespace
