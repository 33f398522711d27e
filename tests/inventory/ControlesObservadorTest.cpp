// The observer's field group read and filled by the one routine both the
// observer editor and the descriptive sheet use: every field goes to its own
// control and comes back (CPF, CEP and telephones as digits only, lists as
// value and text), and a date or coordinate that is only its empty mask shows
// a blank box and reads back as that empty mask.
#include "inventory/ControlesObservador.h"

#include "core/Constantes.h"
#include "shell/EditMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ControlesObservadorTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto mascara = [this](const QString &m) { return new TEditMascara(m, &pai); };
        auto caixa = [this] { return new QLineEdit(&pai); };
        auto lista = [this](std::initializer_list<std::pair<int, const char *>> itens) {
            auto *cb = new QComboBox(&pai);
            cb->addItem(QStringLiteral(" "), NULO_INT);
            for (const auto &[codigo, nome] : itens)
                cb->addItem(QString::fromUtf8(nome), codigo);
            return cb;
        };
        const QString telefone = QStringLiteral("(99)99999-9999;_");
        c.cpf = mascara(QStringLiteral("999.999.999-99;_"));
        c.nascimento = mascara(TEditMascara::MascaraData());
        c.inicio = mascara(TEditMascara::MascaraData());
        c.fim = mascara(TEditMascara::MascaraData());
        c.cep = mascara(QStringLiteral("99999-999;_"));
        c.celular = mascara(telefone);
        c.residencial = mascara(telefone);
        c.comercial = mascara(telefone);
        c.latitude = mascara(TEditMascara::MascaraQt(QStringLiteral("!#99:99:99;1;_")));
        c.longitude = mascara(TEditMascara::MascaraQt(QStringLiteral("!#999:99:99;1;_")));
        for (QLineEdit **e : {&c.nome, &c.apelido, &c.leiturista, &c.estado, &c.estadoNome, &c.municipio,
                              &c.municipioNome, &c.endereco, &c.bairro, &c.distancia, &c.altitude})
            *e = caixa();
        c.instrucao = lista({{1, "Fundamental"}, {2, "Médio"}, {3, "Superior"}});
        c.planimetrico = lista({{1, "GPS"}, {2, "Carta"}});
        c.altimetrico = lista({{1, "GPS"}, {2, "Nivelamento"}, {3, "Carta"}});
        c.proprio = new QCheckBox(&pai);
        c.observacoes = new QPlainTextEdit(&pai);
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

}  // namespace
