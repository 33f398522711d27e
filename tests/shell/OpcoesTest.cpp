#include "shell/FormOpcoes.h"
#include "shell/logic/Opcoes.h"

#include "common/CaixasGravadas.h"
#include "core/Config.h"
#include "core/Datas.h"
#include "logic/OpcoesTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {
class OpcoesTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    TEstadoGuardado estado;
};

QString Aspas(const char *t)
{
    return QLatin1Char('"') + QString::fromUtf8(t) + QLatin1Char('"');
}
}  // namespace

TEST_F(OpcoesTest, LoadShowsTheSettings)
{
    TUConfig c;
    c.SepCampos = QStringLiteral("|");
    c.DataMin = QDateParaData(QDate(2001, 2, 3));
    c.DataMax = NULO_DATA;
    c.MaxRegSeries = 250;
    c.RelOrg.clear();
    const TCamposOpcoes f = Opcoes::Carregar(c);
    EXPECT_EQ(f.separador, TCamposOpcoes::SepOutro);
    EXPECT_EQ(f.sepOutro, QStringLiteral("|"));
    EXPECT_EQ(f.dataMin, QStringLiteral("03/02/2001"));
    EXPECT_TRUE(f.dataMax.isEmpty());
    EXPECT_EQ(f.maxRegSeries, QStringLiteral("250"));
    EXPECT_EQ(f.relOrg, QStringLiteral("Ploma/Kerva"));
    c.SepCampos = QStringLiteral("\t");
    EXPECT_EQ(Opcoes::Carregar(c).separador, TCamposOpcoes::SepTab);
    c.SepCampos = QStringLiteral(";");
    EXPECT_EQ(Opcoes::Carregar(c).separador, TCamposOpcoes::SepPontoVirgula);
}

TEST_F(OpcoesTest, EachFailureHasItsMessageInOrder)
{
    const TUConfig base;
    const TCamposOpcoes bons = Opcoes::Carregar(base);
    const QString inteiro = QStringLiteral(" deve ser um valor inteiro válido e não pode estar vazio.");
    struct Caso {
        std::function<void(TCamposOpcoes &)> mudar;
        QString erro;
    } casos[] = {
        {[](TCamposOpcoes &f) { f.separador = TCamposOpcoes::SepOutro; f.sepOutro.clear(); },
         Aspas("Separador de campos") + QStringLiteral(" não pode estar vazio.")},
        {[](TCamposOpcoes &f) { f.maxRegPlanos = QStringLiteral("abc"); },
         Aspas("Número máximo de registros listados nos planos") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegInventario.clear(); },
         Aspas("Número máximo de registros listados no inventário") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSeries = QStringLiteral("1,5"); },
         Aspas("Número máximo de registros listados nas séries") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarInventario = QStringLiteral("x"); },
         Aspas("Número máximo de registros listados na seleção do invetário") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarSeries = QStringLiteral(" "); },
         Aspas("Número máximo de registros listados na seleção de séries") + inteiro},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("31/02/2020"); }, Aspas("Data mínima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("12/__/2020"); }, Aspas("Data mínima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.checaDataMin = true; f.dataMin = QStringLiteral("__/__/____"); },
         Aspas("Data mínima") + QStringLiteral(" não pode estar vazia.")},
        {[](TCamposOpcoes &f) { f.dataMax = QStringLiteral("99/99/9999"); }, Aspas("Data máxima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.checaDataMax = true; f.dataMax = QStringLiteral("//"); },
         Aspas("Data máxima") + QStringLiteral(" não pode estar vazia.")},
        // Two failures: the first in the order wins.
        {[](TCamposOpcoes &f) { f.maxRegSeries.clear(); f.dataMin = QStringLiteral("40/01/2000"); },
         Aspas("Número máximo de registros listados nas séries") + inteiro},
        // Negative limits contradict the list: refused, naming the field.
        {[](TCamposOpcoes &f) { f.maxRegSeries = QStringLiteral("-5"); },
         Aspas("Número máximo de registros listados nas séries") + QStringLiteral(" não pode ser negativo.")},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarSeries = QStringLiteral("-1"); },
         Aspas("Número máximo de registros listados na seleção de séries") + QStringLiteral(" não pode ser negativo.")},
        // A maximum date before the minimum, checked or not.
        {[](TCamposOpcoes &f) { f.checaDataMin = f.checaDataMax = true; f.dataMin = QStringLiteral("02/01/2000"); f.dataMax = QStringLiteral("01/01/2000"); },
         Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral(".")},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("01/01/2001"); f.dataMax = QStringLiteral("31/12/2000"); },
         Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral(".")},
        // Accepted: zero limits, equal dates, an empty date with its check clear.
        {[](TCamposOpcoes &f) { f.maxRegPlanos = QStringLiteral("0"); f.maxRegSeries = QStringLiteral("0"); f.dataMin = QStringLiteral("__/__/____"); },
         QString()},
        {[](TCamposOpcoes &f) { f.checaDataMin = f.checaDataMax = true; f.dataMin = f.dataMax = QStringLiteral("05/05/2005"); },
         QString()},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("__/__/____"); f.dataMax = QStringLiteral("01/01/1950"); },
         QString()},
    };
    for (const Caso &c : casos) {
        TCamposOpcoes f = bons;
        c.mudar(f);
        TUConfig r;
        EXPECT_EQ(Opcoes::ValidarOpcoes(f, base, r), c.erro);
    }
}

TEST_F(OpcoesTest, ConfirmStoresOnlyWhenEverythingPasses)
{
    TUConfig c;
    c.SepCampos = QStringLiteral("\t");
    SeparadorCampos = QStringLiteral("\t");
    TCamposOpcoes f = Opcoes::Carregar(c);
    f.separador = TCamposOpcoes::SepPontoVirgula;
    f.maxRegSeries = QStringLiteral("77");
    f.dataMax = QStringLiteral("31/02/2020");  // fails
    TUConfig antes;
    antes.Assign(c);
    EXPECT_FALSE(Opcoes::Confirmar(f, c).isEmpty());
    EXPECT_TRUE(c == antes);
    EXPECT_EQ(c.SepCampos, QStringLiteral("\t"));
    EXPECT_EQ(SeparadorCampos, QStringLiteral("\t"));  // text copies keep their separator

    f.dataMax = QStringLiteral("31/12/2020");
    f.checaDataMax = true;
    f.relOrg.clear();
    EXPECT_TRUE(Opcoes::Confirmar(f, c).isEmpty());
    EXPECT_EQ(c.SepCampos, QStringLiteral(";"));
    EXPECT_EQ(SeparadorCampos, QStringLiteral(";"));
    EXPECT_EQ(c.MaxRegSeries, 77);
    EXPECT_EQ(c.DataMax, QDateParaData(QDate(2020, 12, 31)));
    EXPECT_TRUE(c.ChecaDataMax);
    EXPECT_EQ(c.RelOrg, QStringLiteral("Ploma/Kerva"));
    EXPECT_TRUE(EhNulo(c.DataMin) || c.DataMin == antes.DataMin);
}

TEST_F(OpcoesTest, DialogWarnsAndKeepsTheEntries)
{
    TCaixasGravadas caixas;
    TUConfig c;
    TUConfig antes;
    antes.Assign(c);
    TFormOpcoes d(c);
    d.open();
    d.rbSepOutro->setChecked(true);
    d.edtSepOutro->clear();
    d.edtMaxRegPlanos->setText(QStringLiteral("12"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Opções"));
    EXPECT_EQ(caixas.chamadas[0].mensagem, Aspas("Separador de campos") + QStringLiteral(" não pode estar vazio."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edtMaxRegPlanos->text(), QStringLiteral("12"));
    EXPECT_TRUE(c == antes);
    d.reject();  // cancel after the failed OK: nothing changed
    EXPECT_TRUE(c == antes);
}

TEST_F(OpcoesTest, DialogRefusesContradictionsWithItsOwnWarning)
{
    TCaixasGravadas caixas;
    TUConfig c;
    TUConfig antes;
    antes.Assign(c);
    TFormOpcoes d(c);
    d.open();
    d.chkChecaDataMin->setChecked(true);
    d.chkChecaDataMax->setChecked(true);
    d.meDataMin->setText(QStringLiteral("10/10/2010"));
    d.meDataMax->setText(QStringLiteral("09/10/2010"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Opções"));
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral("."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(c == antes);

    d.meDataMax->setText(QStringLiteral("11/10/2010"));
    d.edtMaxRegSeries->setText(QStringLiteral("-100"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem,
              Aspas("Número máximo de registros listados nas séries") + QStringLiteral(" não pode ser negativo."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edtMaxRegSeries->text(), QStringLiteral("-100"));
    EXPECT_TRUE(c == antes);

    d.edtMaxRegSeries->setText(QStringLiteral("100"));
    d.accept();
    EXPECT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(c.MaxRegSeries, 100);
    EXPECT_LT(c.DataMin, c.DataMax);
}

TEST_F(OpcoesTest, DialogMaskedDateRoundTrip)
{
    TUConfig c;
    c.DataMin = QDateParaData(QDate(1990, 1, 1));
    c.ChecaDataMin = true;
    c.DataMax = NULO_DATA;
    c.ChecaDataMax = false;
    TFormOpcoes d(c);
    EXPECT_EQ(d.meDataMin->text(), QStringLiteral("01/01/1990"));
    d.meDataMin->setText(QStringLiteral("15/06/1995"));
    d.open();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c.DataMin, QDateParaData(QDate(1995, 6, 15)));
    EXPECT_TRUE(EhNulo(c.DataMax));
}
