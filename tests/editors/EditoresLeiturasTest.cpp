// The daily rainfall, climate, two-reading rainfall and two-reading stage
// editors offscreen on an SQLite database: opening through the explorer's
// dispatch (a stage row without the daily-mean flag opens its pair), editing,
// recalculating, saving, the text copies and the reports.
#include "common/CapturasTeste.h"
#include "common/ContagemTeste.h"
#include "common/UsuarioTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "editors/FormChuvas.h"
#include "editors/FormChuvas2.h"
#include "editors/FormClima.h"
#include "editors/FormCotasDuplas.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <cmath>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

class EditoresLeituras : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    template <class T>
    T *Abrir(TTipoRegistro tipo, double id)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tipo, id)));
        return JanelaAberta<T>();
    }
    void Salvar(TBRegistro &r)
    {
        r.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r);
    }
    int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, {}, origem);
    }
    // The station and identification blocks of a copy, up to the level.
    static QString Cabecalho(const QString &nome, const QString &codigo)
    {
        return "Estação\r\n=======\r\nNome:\t" + nome + "\r\nCódigo:\t" + codigo +
               "\r\nRio:\t\r\nMunicípio:\t\r\nUF:\t\r\nResponsável:\t\r\nOperadora:\t\r\nÁrea de drenagem (km2):\t\r\n"
               "\r\nIdentificação\r\n=============\r\nNível de consistência:\tBruto\r\n";
    }
    static void Capturar(QWidget *janela, TRepDados &relatorio, const QString &nome)
    {
        CapturarJanela(*janela, relatorio, nome, QSize(1280, 900));
    }
};

// ---- Daily rainfall ----------------------------------------------------------------------------

TEST_F(EditoresLeituras, ChuvasAbremEditamRecalculamESalvam)
{
    TBChuvas c;
    c.EstacaoCodigo = 1234000;
    c.Data = CodificarData(1, 4, 2004);
    for (int d = 1; d <= 30; ++d) {
        c.SetChuva(d, d == 3 ? 12.5 : 0);
        c.SetChuvaStatus(d, STATUS_REAL);
    }
    c.SetChuvaStatus(7, STATUS_DUVIDOSO);
    Salvar(c);
    EXPECT_TRUE(Despacho::ExisteEditor(tregChuvas));
    TFormChuvas *f = Abrir<TFormChuvas>(tregChuvas, c.RegistroID);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edtEstacaoNome->text(), "Chuvoso");
    EXPECT_EQ(f->meData->TextoMascara(), "04/2004");
    EXPECT_EQ(f->EdicaoDia(3)->text(), "12,5");
    EXPECT_EQ(f->ComboDia(3)->currentText(), " ");
    EXPECT_EQ(f->ComboDia(7)->currentText(), "?");
    EXPECT_FALSE(f->EdicaoDia(31)->isEnabled());
    EXPECT_FALSE(f->edtMedia->isVisibleTo(f));
    EXPECT_TRUE(f->edtTotal->isVisibleTo(f));
    EXPECT_TRUE(f->Salvo());
    // The days as bars (series 2).
    const TModeloGrafico m = f->ModeloGrafico();
    ASSERT_EQ(m.series.size(), 3);
    EXPECT_EQ(m.series[2].tipo, TTipoSerieGrafico::Barra);
    EXPECT_EQ(m.series[2].pontos.value(2).y(), 12.5);
    EXPECT_EQ(m.eixoY.titulo, "Chuva (mm)");
    EXPECT_EQ(m.eixoX.maximo, 30);  // April: the day axis ends at day 30

    // The zero fill writes every enabled day, values included, in the system's format.
    f->acZerarChuva->trigger();
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(f->EdicaoDia(d)->text(), "0,0") << d;
    EXPECT_EQ(f->EdicaoDia(31)->text(), "");
    EXPECT_FALSE(f->Salvo());

    // Recalculate, then save: the figures come with the record.
    f->EdicaoDia(10)->setText("30,5");
    f->EdicaoDia(11)->setText("2,0");
    f->acRecalcEstat->trigger();
    EXPECT_EQ(f->edtMaxima->text(), "30,5");
    EXPECT_EQ(f->edtDiaMaxima->text(), "10");
    EXPECT_EQ(f->edtTotal->text(), "32,5");
    EXPECT_EQ(f->edtNumDiasDeChuva->text(), "02");
    EXPECT_EQ(f->cbTotalStatus->currentText(), "?");  // day 7 is doubtful
    ASSERT_TRUE(f->SalvarRegistro());
    std::unique_ptr<TBRegistro> lido = Banco()->CriarArmazenador(tregChuvas)->Carregar(c.RegistroID);
    const auto &x = static_cast<const TBChuvas &>(*lido);
    EXPECT_EQ(x.GetChuva(3), 0.0);
    EXPECT_EQ(x.GetChuva(10), 30.5);
    EXPECT_EQ(x.Total, 32.5);
    EXPECT_EQ(x.NumDiasDeChuva, 2);
    EXPECT_EQ(x.TotalStatus, STATUS_DUVIDOSO);
    EXPECT_EQ(x.GetChuvaStatus(7), STATUS_DUVIDOSO);

    // A "*" day with the figures present changes only their statuses.
    f->MostrarStatus(f->ComboDia(12), STATUS_ESTIMADO);
    f->EdicaoDia(12)->setText("99,0");
    f->acRecalcEstat->trigger();
    EXPECT_EQ(f->edtTotal->text(), "32,5");
    EXPECT_EQ(f->cbMaximaStatus->currentText(), "*");
    EXPECT_EQ(f->cbNumDiasDeChuvaStatus->currentText(), "*");

    // Bulk change leaves the disabled day 31 alone.
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "rbAcumulado");
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboDia(1)->currentText(), "$");
    EXPECT_EQ(f->ComboDia(30)->currentText(), "$");
    EXPECT_EQ(f->ComboDia(31)->currentText(), " ");
}

TEST_F(EditoresLeituras, ChuvasCodigoDeEstacaoFluviometricaRecusadoETextoCopiado)
{
    TBChuvas c;
    c.EstacaoCodigo = 1234000;
    c.Data = CodificarData(1, 2, 2003);
    c.SetChuva(1, 4);
    c.SetChuvaStatus(1, STATUS_REAL);
    c.SetChuvaStatus(2, STATUS_ACUMULADO);
    c.Maxima = 4;
    c.DiaMaxima = 1;
    c.Total = 4;
    c.MaximaStatus = c.TotalStatus = STATUS_REAL;
    Salvar(c);
    TFormChuvas *f = Abrir<TFormChuvas>(tregChuvas, c.RegistroID);
    ASSERT_TRUE(f);
    QString esperado = Cabecalho("Chuvoso", "01234000") +
                       "Data:\t02/2003\r\nOrigem dos dados:\tPluviômetro\r\n\r\nChuvas Diárias\r\n==============\r\n"
                       "Dia\tChuva (mm)\tStatus (*)\r\n01\t4,0\t1\r\n02\t\t4\r\n";
    for (int d = 3; d <= 31; ++d)
        esperado += Dois(d) + "\t\t0\r\n";
    esperado += "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tDia\r\n"
                "Máxima/Dia:\t4,0\t1\t01\r\nTotal:\t4,0\t1\r\nDias de chuva:\t\t0\r\n\r\n"
                "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                "4 - Chuva Acumulada ($)";
    EXPECT_EQ(f->TextoDados(), esperado);

    // A 7-digit rainfall code typed without its leading zero becomes a stream code.
    f->edtEstacaoCodigo->setText("1234000");
    f->edtEstacaoCodigoExit();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe o código de uma estação Pluviométrica");
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("01234000");
    f->edtEstacaoCodigoExit();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(f->edtEstacaoNome->text(), "Chuvoso");
}

// ---- Climate -------------------------------------------------------------------------------------

TEST_F(EditoresLeituras, ClimaHabilitaAsFigurasDoParametroERecalcula)
{
    TBClima c;
    c.EstacaoCodigo = 1234000;
    c.Data = CodificarData(1, 4, 2004);
    c.Hora = CodificarHora(9, 0, 0);
    c.ParametroClima = 10;
    for (int d = 1; d <= 30; ++d) {
        c.SetClima(d, 20 + d % 7);
        c.SetClimaStatus(d, STATUS_REAL);
    }
    c.Media = 22.2;
    c.MediaStatus = STATUS_DUVIDOSO;
    Salvar(c);
    TFormClima *f = Abrir<TFormClima>(tregClima, c.RegistroID);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->meHora->TextoMascara(), "09:00");
    EXPECT_EQ(f->cbParametroClima->currentText(), "Temperatura do Ar - Média (°C)");
    EXPECT_TRUE(f->edtMedia->isEnabled());
    EXPECT_FALSE(f->edtTotal->isEnabled());

    // The "?" mean stays; maximum and minimum are computed; statuses untouched.
    f->acRecalcEstat->trigger();
    EXPECT_EQ(f->edtMedia->text(), "22,2");
    EXPECT_EQ(f->cbMediaStatus->currentText(), "?");
    EXPECT_EQ(f->edtMaxima->text(), "26,0");
    EXPECT_EQ(f->edtMinima->text(), "20,0");
    EXPECT_EQ(f->cbMaximaStatus->currentText(), " ");

    struct Caso {
        int parametro;
        bool maxima, minima, media, total, numDias;
    } casos[] = {{70, true, false, false, true, true}, {41, false, false, false, false, false},
                 {50, true, true, false, true, false}};
    for (const Caso &k : casos) {
        f->cbParametroClima->setCurrentIndex(f->cbParametroClima->findData(k.parametro));
        EXPECT_EQ(f->edtMaxima->isEnabled(), k.maxima) << k.parametro;
        EXPECT_EQ(f->edtDiaMaxima->isEnabled(), k.maxima) << k.parametro;
        EXPECT_EQ(f->edtMinima->isEnabled(), k.minima) << k.parametro;
        EXPECT_EQ(f->cbMediaStatus->isEnabled(), k.media) << k.parametro;
        EXPECT_EQ(f->edtTotal->isEnabled(), k.total) << k.parametro;
        EXPECT_EQ(f->edtNumDiasDeChuva->isEnabled(), k.numDias) << k.parametro;
    }
    EXPECT_FALSE(f->Salvo());
    // Disabled boxes keep their text until a recalculation empties them.
    EXPECT_EQ(f->edtMaxima->text(), "26,0");

    // The recalculation is there for every user.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    f->AtualizarComandos();
    EXPECT_TRUE(f->acRecalcEstat->isEnabled());
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);

    // The bulk change sets all 31 days, the disabled day 31 included.
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "rbEstimado");
    EXPECT_FALSE(f->rbStatus.last()->isVisibleTo(f));
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboDia(31)->currentText(), "*");

    // Saved as parameter 70: only maximum, total and rain days stay.
    f->cbParametroClima->setCurrentIndex(f->cbParametroClima->findData(70));
    ASSERT_TRUE(f->SalvarRegistro());
    std::unique_ptr<TBRegistro> lido = Banco()->CriarArmazenador(tregClima)->Carregar(c.RegistroID);
    const auto &x = static_cast<const TBClima &>(*lido);
    EXPECT_EQ(x.ParametroClima, 70);
    EXPECT_EQ(x.Media, NULO_REAL);
    EXPECT_EQ(x.Minima, NULO_REAL);
    EXPECT_EQ(x.Maxima, 26);
    EXPECT_EQ(x.NumDiasDeChuva, 30);
    EXPECT_EQ(x.GetClimaStatus(1), STATUS_ESTIMADO);
}

TEST_F(EditoresLeituras, ClimaChaveComHoraEParametroETextoCopiado)
{
    TBClima a;
    a.EstacaoCodigo = 1234000;
    a.Data = CodificarData(1, 3, 2004);
    a.Hora = CodificarHora(9, 0, 0);
    a.ParametroClima = 70;
    a.SetClima(1, 3);
    a.SetClimaStatus(1, STATUS_REAL);
    Salvar(a);
    TBClima b = a;
    b.RegistroID = 0;
    b.Hora = CodificarHora(15, 0, 0);
    b.SetClima(1, 7);
    Salvar(b);
    TBClima abril = a;
    abril.RegistroID = 0;
    abril.Data = CodificarData(1, 4, 2004);
    abril.SetClima(1, 11);
    Salvar(abril);
    TFormClima *f = Abrir<TFormClima>(tregClima, b.RegistroID);
    ASSERT_TRUE(f);
    // The month step keeps hour and parameter: 04/2004 at 15:00 is not stored.
    f->bbtnDataInc->click();
    EXPECT_EQ(f->meData->TextoMascara(), "03/2004");
    EXPECT_EQ(f->EdicaoDia(1)->text(), "7,0");
    // The hour typed alters the record: the step asks first ("Não" drops the change).
    f->meHora->setText("09:00");
    caixas.chamadas.clear();
    caixas.respostas = {RESPOSTA_NAO};
    f->bbtnDataInc->click();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Salvar");
    EXPECT_EQ(f->meData->TextoMascara(), "04/2004");
    EXPECT_EQ(f->EdicaoDia(1)->text(), "11,0");
    f->meHora->clear();
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SelecionarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");

    f->meHora->setText("09:00");
    QString esperado = Cabecalho("Chuvoso", "01234000") +
                       "Data:\t04/2004\r\nHora:\t09:00\r\nParâmetro:\tChuva - Pluviômetro (mm)\r\n\r\n"
                       "Clima Diário\r\n============\r\nDia\tClima\tStatus (*)\r\n01\t11,0\t1\r\n";
    for (int d = 2; d <= 31; ++d)
        esperado += Dois(d) + "\t\t0\r\n";
    esperado += "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tDia\r\n"
                "Máxima/Dia:\t\t0\t\r\nMédia:\t\t0\r\nMínima/Dia:\t\t0\t\r\nTotal:\t\t0\r\nDias de chuva:\t\t0\r\n"
                "\r\n(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?)";
    EXPECT_EQ(f->TextoDados(), esperado);
}

// ---- Two-reading rainfall --------------------------------------------------------------------------

TEST_F(EditoresLeituras, Chuvas2TotaisComOMesAnteriorEHorasObrigatorias)
{
    TBChuvas2 fev;
    fev.EstacaoCodigo = 1234000;
    fev.Data = CodificarData(1, 2, 2004);
    fev.SetChuva(2, 29, 3.0);
    fev.SetChuvaStatus(2, 29, STATUS_REAL);
    Salvar(fev);
    TBChuvas2 mar;
    mar.EstacaoCodigo = 1234000;
    mar.Data = CodificarData(1, 3, 2004);
    mar.SetChuva(1, 1, 1.0);
    mar.SetChuvaStatus(1, 1, STATUS_REAL);
    Salvar(mar);
    EXPECT_TRUE(Despacho::ExisteEditor(tregChuvas2));
    TFormChuvas2 *f = Abrir<TFormChuvas2>(tregChuvas2, mar.RegistroID);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->meHora1->TextoMascara(), "07:00");
    EXPECT_EQ(f->meHora2->TextoMascara(), "17:00");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtChuva101"), f->EdicaoLeitura(1, 1));
    EXPECT_EQ(f->findChild<QComboBox *>("cbChuva2Status31"), f->ComboLeitura(2, 31));
    EXPECT_EQ(f->findChild<QLineEdit *>("edtChuvaTotal01"), f->EdicaoDerivada(1));
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "4,0");  // 1,0 + 3,0 of 29/02
    EXPECT_TRUE(f->EdicaoDerivada(1)->isReadOnly());
    EXPECT_TRUE(f->Salvo());

    // The origin combo marks the record altered.
    f->cbTipoMedicaoChuvas->setCurrentIndex(2);
    EXPECT_FALSE(f->Salvo());

    f->EdicaoLeitura(2, 2)->setText("2,0");
    f->EdicaoLeitura(1, 3)->setText("5,0");
    EXPECT_EQ(f->EdicaoDerivada(3)->text(), "7,0");
    EXPECT_EQ(f->EdicaoDerivada(2)->text(), "");
    // The chart: three bar series, the totals in the third.
    const TModeloGrafico m = f->ModeloGrafico();
    ASSERT_EQ(m.series.size(), 3);
    EXPECT_EQ(m.series[0].nome, "1ª hora");
    EXPECT_EQ(m.series[2].nome, "Total");
    EXPECT_EQ(m.series[2].tipo, TTipoSerieGrafico::Barra);
    EXPECT_EQ(m.series[2].pontos.size(), 2);

    // Without a code day 1 has no total, and nothing is looked up or shown.
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->clear();
    f->EdicaoLeitura(1, 1)->setText("1,5");
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "");
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    // With a code and no month, each change of a reading warns with the
    // month's own message, and day 1 has no total.
    f->edtEstacaoCodigo->setText("01234000");
    f->meData->clear();
    f->EdicaoLeitura(1, 1)->setText("1,0");
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "");
    QString mensagemMes;
    ASSERT_FALSE(MetaDados().ValidarDado(DADO_CHUVAS2_DATA, QString(), mensagemMes));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    EXPECT_EQ(caixas.chamadas[0].mensagem, mensagemMes);
    f->EdicaoLeitura(1, 2)->setText("0,5");
    EXPECT_EQ(caixas.chamadas.size(), 2);
    f->meData->setText("03/2004");
    f->EdicaoLeitura(1, 1)->setText("2,0");
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "5,0");
    EXPECT_EQ(caixas.chamadas.size(), 2);

    // The zero fill writes both readings of the enabled days.
    f->acZerarChuva->trigger();
    EXPECT_EQ(f->EdicaoLeitura(1, 31)->text(), "0,0");
    EXPECT_EQ(f->EdicaoLeitura(2, 15)->text(), "0,0");
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "3,0");

    // An empty second hour refuses the save with the item's message.
    f->meHora2->clear();
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("Hora 2"));
    EXPECT_FALSE(f->Salvo());

    // Saved: readings, hours and figures (no freezing, a "*" only marks them).
    f->meHora2->setText("18:00");
    f->MostrarStatus(f->ComboLeitura(1, 4), STATUS_ESTIMADO);
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(f->edtTotal->text(), "3,0");
    EXPECT_EQ(f->cbTotalStatus->currentText(), "*");
    std::unique_ptr<TBRegistro> lido = Banco()->CriarArmazenador(tregChuvas2)->Carregar(mar.RegistroID);
    const auto &x = static_cast<const TBChuvas2 &>(*lido);
    EXPECT_DOUBLE_EQ(std::fmod(x.Hora2, 1.0), CodificarHora(18, 0, 0));
    EXPECT_EQ(x.GetChuva(1, 31), 0.0);
    EXPECT_EQ(x.Total, 3.0);
    EXPECT_EQ(x.TotalStatus, STATUS_ESTIMADO);
    EXPECT_EQ(x.GetChuvaStatus(1, 4), STATUS_ESTIMADO);
    EXPECT_EQ(x.GetChuvaStatus(1, 5), STATUS_REAL);
}

TEST_F(EditoresLeituras, Chuvas2TextoCopiado)
{
    TBChuvas2 r;
    r.EstacaoCodigo = 1234000;
    r.Data = CodificarData(1, 6, 2004);
    r.SetChuva(1, 2, 5);
    r.SetChuvaStatus(1, 2, STATUS_DUVIDOSO);
    r.SetChuva(2, 1, 2);
    r.SetChuvaStatus(2, 1, STATUS_REAL);
    Salvar(r);
    TFormChuvas2 *f = Abrir<TFormChuvas2>(tregChuvas2, r.RegistroID);
    ASSERT_TRUE(f);
    QString esperado = Cabecalho("Chuvoso", "01234000") +
                       "Data:\t06/2004\r\n1ª hora:\t07:00\r\n2ª hora:\t17:00\r\nOrigem dos dados:\tPluviômetro\r\n"
                       "\r\nChuvas Diárias\r\n==============\r\n"
                       "Dia\t1ª Chuva (mm)\t1ª Chuva Status (*)\t2ª Chuva (mm)\t2ª Chuva Status (*)\tChuva Total (mm)\r\n"
                       "01\t\t0\t2,0\t1\t\r\n02\t5,0\t3\t\t0\t7,0\r\n";
    for (int d = 3; d <= 31; ++d)
        esperado += Dois(d) + "\t\t0\t\t0\t\r\n";
    esperado += "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tDia\r\n"
                "Máxima/Dia:\t\t0\t\r\nTotal:\t\t0\r\nDias de chuva:\t\t0\r\n\r\n"
                "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                "4 - Chuva Acumulada ($)";
    EXPECT_EQ(f->TextoDados(), esperado);
}

// ---- Two-reading stage ----------------------------------------------------------------------------

class EditoresCotasDuplas : public EditoresLeituras {
protected:
    // The 07:00 and 17:00 rows of 05/2004; returns the 07:00 row's identifier.
    double Par(double v1 = 120, double v2 = 133)
    {
        TBCotasDuplas p;
        for (TBCotas *c : {&p.Cotas1, &p.Cotas2}) {
            c->EstacaoCodigo = 12340000;
            c->Data = CodificarData(1, 5, 2004);
        }
        for (int d = 1; d <= 31; ++d) {
            p.Cotas1.SetCota(d, v1 + d);
            p.Cotas1.SetCotaStatus(d, STATUS_REAL);
            p.Cotas2.SetCota(d, v2 + d);
            p.Cotas2.SetCotaStatus(d, STATUS_REAL);
        }
        Salvar(p.Cotas1);
        Salvar(p.Cotas2);
        return p.Cotas1.RegistroID;
    }
};

TEST_F(EditoresCotasDuplas, LinhaDeCotasSemMediaDiariaAbreOPar)
{
    const double id = Par();
    TFormCotasDuplas *f = Abrir<TFormCotasDuplas>(tregCotas, id);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Registro()->TipoRegistro(), tregCotasDuplas);
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    EXPECT_EQ(f->meData->TextoMascara(), "05/2004");
    EXPECT_EQ(f->meHora1->TextoMascara(), "07:00");
    EXPECT_EQ(f->meHora2->TextoMascara(), "17:00");
    EXPECT_FALSE(f->meHora1->isEnabled());
    EXPECT_EQ(f->EdicaoLeitura(1, 1)->text(), "121");
    EXPECT_EQ(f->EdicaoLeitura(2, 1)->text(), "134");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtCotaMedia01"), f->EdicaoDerivada(1));
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "128");  // 127,5
    EXPECT_TRUE(f->Salvo());
    // The chart tab: four lines, the monthly mean first.
    EXPECT_EQ(f->pgcRegistro->tabText(1), "Gráfico");
    const TModeloGrafico m = f->ModeloGrafico();
    ASSERT_EQ(m.series.size(), 4);
    EXPECT_EQ(m.series[0].nome, "Média Mensal");
    EXPECT_DOUBLE_EQ(m.series[0].pontos.value(0).y(), 142.5);  // (136 + 149) / 2
    EXPECT_EQ(m.series[3].nome, "Média Diária");
    EXPECT_EQ(m.series[3].pontos.size(), 31);
    // The readings take only the keys of whole numbers.
    QLineEdit *e = f->EdicaoLeitura(1, 5);
    e->clear();
    for (QChar ch : QStringLiteral("1a,2")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &k);
    }
    EXPECT_EQ(e->text(), "12");
}

TEST_F(EditoresCotasDuplas, SalvarMediasGuardaUmNovoRegistroDeMedias)
{
    const double id = Par();
    TFormCotasDuplas *f = Abrir<TFormCotasDuplas>(tregCotas, id);
    ASSERT_TRUE(f);
    f->cbNivelConsistencia->setCurrentIndex(f->cbNivelConsistencia->findData(NIVEL_CONSISTIDO));
    f->EdicaoLeitura(1, 1)->setText("120");
    f->EdicaoLeitura(2, 1)->setText("133");
    EXPECT_EQ(f->EdicaoDerivada(1)->text(), "127");
    f->EdicaoLeitura(2, 2)->clear();
    f->MostrarStatus(f->ComboLeitura(1, 2), STATUS_ESTIMADO);
    EXPECT_EQ(f->EdicaoDerivada(2)->text(), "");
    f->AtualizarComandos();
    EXPECT_TRUE(f->acSalvarMedias->isEnabled());
    EXPECT_EQ(f->acSalvarMedias->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    f->acSalvarMedias->trigger();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 1"), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas"), 3);
    const double medias = banco->Valor("SELECT RegistroID FROM Cotas WHERE MediaDiaria = 1").toDouble();
    std::unique_ptr<TBRegistro> lido = Banco()->CriarArmazenador(tregCotas)->Carregar(medias);
    const auto &x = static_cast<const TBCotas &>(*lido);
    EXPECT_EQ(x.GetCota(1), 126.5);
    EXPECT_EQ(x.GetCota(2), NULO_REAL);
    EXPECT_EQ(x.GetCotaStatus(2), STATUS_BRANCO);
    EXPECT_EQ(x.NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(x.Importado, AREA_NOVO);
    EXPECT_EQ(x.Hora, NULO_DATA);
    // The pair itself was not stored by the command; running it again adds another.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE NivelConsistencia = 2"), 0);
    f->acSalvarMedias->trigger();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 1"), 2);

    // A reader is refused by the command itself, with nothing stored.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    f->AtualizarComandos();
    EXPECT_FALSE(f->acSalvarMedias->isEnabled());
    caixas.chamadas.clear();
    EXPECT_THROW(f->SalvarMedias(), TExcecao);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 1"), 2);
}

TEST_F(EditoresCotasDuplas, NovoParSalvaDuasLinhasECopiaSalvaOutrasDuas)
{
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::NovoRegistro(tregCotasDuplas)));
    TFormCotasDuplas *f = JanelaAberta<TFormCotasDuplas>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->meHora1->TextoMascara(), "07:00");
    EXPECT_EQ(f->meHora2->TextoMascara(), "17:00");
    f->edtEstacaoCodigo->setText("12340000");
    f->cbNivelConsistencia->setCurrentIndex(f->cbNivelConsistencia->findData(NIVEL_BRUTO));
    f->meData->setText("06/2004");
    for (int d = 1; d <= 30; ++d) {
        f->EdicaoLeitura(1, d)->setText(QString::number(100 + d));
        f->EdicaoLeitura(2, d)->setText(QString::number(110 + d));
    }
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(f->edtMaxima->text(), "140");
    EXPECT_EQ(f->edtMinima->text(), "101");
    EXPECT_EQ(f->edtMedia->text(), "121");  // (115,5 + 125,5) / 2 = 120,5
    const auto *par = static_cast<const TBCotasDuplas *>(f->Registro());
    EXPECT_NE(par->Cotas1.RegistroID, 0);
    EXPECT_NE(par->Cotas2.RegistroID, 0);
    EXPECT_NE(par->Cotas1.RegistroID, par->Cotas2.RegistroID);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE MediaDiaria = 0"), 2);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas WHERE Maxima = 140"), 2);  // figures in both rows

    // Saved again: the same two rows.
    f->EdicaoLeitura(1, 3)->setText("99");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas"), 2);

    // As a copy: two new rows; the window keeps showing the copy.
    const double id1 = par->Cotas1.RegistroID, id2 = par->Cotas2.RegistroID;
    ASSERT_TRUE(f->SalvarComoCopia());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas"), 4);
    EXPECT_NE(par->Cotas1.RegistroID, id1);
    EXPECT_NE(par->Cotas2.RegistroID, id2);

    // A failed copy puts both identifiers back and stores nothing.
    banco->Executar("CREATE TRIGGER falha BEFORE INSERT ON Cotas WHEN NEW.Hora LIKE '%17:00%' "
                    "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    const double c1 = par->Cotas1.RegistroID, c2 = par->Cotas2.RegistroID;
    EXPECT_THROW(f->SalvarComoCopia(), TExcecao);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Cotas"), 4);
    EXPECT_EQ(par->Cotas1.RegistroID, c1);
    EXPECT_EQ(par->Cotas2.RegistroID, c2);

    // The stored pair reopens from the explorer through its stage row.
    delete f;
    TFormCotasDuplas *g = Abrir<TFormCotasDuplas>(tregCotas, id2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->EdicaoLeitura(1, 3)->text(), "99");
    EXPECT_EQ(g->EdicaoLeitura(2, 30)->text(), "140");
}

TEST_F(EditoresCotasDuplas, RecalculoCongelaPorQualquerLeituraETextoCopiado)
{
    const double id = Par();
    TFormCotasDuplas *f = Abrir<TFormCotasDuplas>(tregCotas, id);
    ASSERT_TRUE(f);
    f->acRecalcEstat->trigger();
    EXPECT_EQ(f->edtMaxima->text(), "164");
    f->edtMaxima->setText("500");
    f->MostrarStatus(f->ComboLeitura(2, 9), STATUS_ESTIMADO);
    f->acRecalcEstat->trigger();
    EXPECT_EQ(f->edtMaxima->text(), "500");
    EXPECT_EQ(f->cbMediaStatus->currentText(), "*");
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "RbSeco");
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboLeitura(1, 31)->currentText(), "@");
    EXPECT_EQ(f->ComboLeitura(2, 9)->currentText(), "@");

    f->mmiLimparEstatClick();
    f->acRecalcEstat->trigger();
    QString esperado = Cabecalho("Rio Claro em Jataí", "12340000") +
                       "Data:\t05/2004\r\n1ª hora:\t07:00\r\n2ª hora:\t17:00\r\nOrigem dos dados:\tEscala\r\n"
                       "\r\nCotas Diárias\r\n=============\r\n"
                       "Dia\t1ª Cota (cm)\t1ª Cota Status (*)\t2ª Cota (cm)\t2ª Cota Status (*)\tCota Média (cm)\r\n";
    for (int d = 1; d <= 31; ++d)
        esperado += Dois(d) + "\t" + QString::number(120 + d) + "\t6\t" + QString::number(133 + d) + "\t6\t" +
                    QLocale().toString(qRound(126.5 + d + 0.001)) + "\r\n";
    esperado += "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tDia\r\n"
                "Máxima/Dia:\t164\t1\t31\r\nMédia:\t143\t1\r\nMínima/Dia:\t121\t1\t01\r\n\r\n"
                "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); 4 - Régua Seca (#)";
    EXPECT_EQ(f->TextoDados(), esperado);
}

// ---- Reports ------------------------------------------------------------------------------------------

TEST_F(EditoresCotasDuplas, RelatoriosDosQuatroEditores)
{
    QTemporaryDir pasta;
    // Daily rainfall.
    TBChuvas c;
    c.EstacaoCodigo = 1234000;
    c.Data = CodificarData(1, 4, 2004);
    for (int d = 1; d <= 30; ++d) {
        c.SetChuva(d, d % 4 == 0 ? d / 2.0 : 0);
        c.SetChuvaStatus(d, d == 8 ? STATUS_ACUMULADO : STATUS_REAL);
    }
    Salvar(c);
    TFormChuvas *fc = Abrir<TFormChuvas>(tregChuvas, c.RegistroID);
    ASSERT_TRUE(fc);
    fc->acRecalcEstat->trigger();
    std::unique_ptr<TRepDados> r(fc->CriarRelatorio());
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("chuvas.pdf")));
    ASSERT_FALSE(r->Paginas().isEmpty());
    {
        const TRelPagina &p = r->Paginas().first();
        EXPECT_EQ(p.Textos("qrlMedicoes").value(0), " Chuvas Diárias (mm) ");
        EXPECT_EQ(p.Textos("qrlStatus"), QStringList{"* - estimado; ? - duvidoso; $ - acumulado"});
        EXPECT_EQ(p.Textos("qrlTipoMedicaoChuvas"), QStringList{"Pluviômetro"});
        EXPECT_EQ(p.Textos("qrlMed08"), QStringList{"4,0 $"});
        EXPECT_EQ(p.Textos("qrlTotal"), QStringList{fc->edtTotal->text() + " " + (fc->cbTotalStatus->currentText().isEmpty() ? " " : fc->cbTotalStatus->currentText())});
        EXPECT_EQ(p.Textos("qrlNumDiasDeChuva"), QStringList{fc->edtNumDiasDeChuva->text()});
        EXPECT_TRUE(p.Textos("qrlMedia").isEmpty());
        EXPECT_TRUE(p.Textos("qrlMinima").isEmpty());
    }
    Capturar(fc, *r, "chuvas");

    // Climate.
    TBClima k;
    k.EstacaoCodigo = 1234000;
    k.Data = CodificarData(1, 4, 2004);
    k.Hora = CodificarHora(9, 0, 0);
    k.ParametroClima = 10;
    for (int d = 1; d <= 30; ++d) {
        k.SetClima(d, 18 + d % 9);
        k.SetClimaStatus(d, STATUS_REAL);
    }
    Salvar(k);
    TFormClima *fk = Abrir<TFormClima>(tregClima, k.RegistroID);
    ASSERT_TRUE(fk);
    fk->acRecalcEstat->trigger();
    r = fk->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("clima.pdf")));
    {
        const TRelPagina &p = r->Paginas().first();
        EXPECT_EQ(p.Textos("qrlMedicoes").value(0), " Clima ");
        EXPECT_EQ(p.Textos("qrlHora"), QStringList{"09:00"});
        EXPECT_EQ(p.Textos("qrlParametroClima"), QStringList{"Temperatura do Ar - Média (°C)"});
        EXPECT_EQ(p.Textos("qrlMaxima"), QStringList{"26,0  "});
        EXPECT_EQ(p.Textos("qrlTotal").size(), 1);
        EXPECT_EQ(p.Textos("qrlStatus"), QStringList{"* - estimado; ? - duvidoso"});
    }
    Capturar(fk, *r, "clima");

    // Two-reading rainfall.
    TBChuvas2 c2;
    c2.EstacaoCodigo = 1234000;
    c2.Data = CodificarData(1, 4, 2004);
    for (int d = 1; d <= 30; ++d) {
        c2.SetChuva(1, d, d % 3 == 0 ? 5 : 0);
        c2.SetChuva(2, d, d % 5 == 0 ? 2 : 0);
        c2.SetChuvaStatus(1, d, STATUS_REAL);
        c2.SetChuvaStatus(2, d, STATUS_REAL);
    }
    Salvar(c2);
    TFormChuvas2 *f2 = Abrir<TFormChuvas2>(tregChuvas2, c2.RegistroID);
    ASSERT_TRUE(f2);
    r = f2->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("chuvas2.pdf")));
    {
        const TRelPagina &p = r->Paginas().first();
        EXPECT_EQ(p.Textos("qrlMedicoes").value(0), " Chuvas (mm) ");
        EXPECT_EQ(p.Textos("qrlHora1"), QStringList{"07:00"});
        EXPECT_EQ(p.Textos("qrlChuva103"), QStringList{"5,0  "});
        EXPECT_EQ(p.Textos("qrlChuva205"), QStringList{"2,0  "});
        EXPECT_EQ(p.Textos("qrlChuvaTotal06"), QStringList{"7,0"});
        EXPECT_EQ(p.Textos("qrlTipoMedicaoChuvas"), QStringList{"Pluviômetro"});
        bool grafico = false;
        for (const TRelElemento &e : p.elementos)
            grafico = grafico || (e.nome == "qrchtGrafico" && !e.figura.isNull() &&
                                  e.figura.pixelColor(2, 2) == QColor(Qt::white));
        EXPECT_TRUE(grafico);
    }
    EXPECT_TRUE(f2->GraficoCopiado);
    Capturar(f2, *r, "chuvas2");

    // Two-reading stage.
    TFormCotasDuplas *fd = Abrir<TFormCotasDuplas>(tregCotas, Par());
    ASSERT_TRUE(fd);
    fd->acRecalcEstat->trigger();
    r = fd->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("cotasduplas.pdf")));
    {
        const TRelPagina &p = r->Paginas().first();
        EXPECT_EQ(p.Textos("qrlMedicoes").value(0), " Cotas (cm) ");
        EXPECT_EQ(p.Textos("qrlCota101"), QStringList{"121  "});
        EXPECT_EQ(p.Textos("qrlCota231"), QStringList{"164  "});
        EXPECT_EQ(p.Textos("qrlCotaMedia01"), QStringList{"128"});
        EXPECT_EQ(p.Textos("qrlMaxima"), QStringList{"164  "});
        EXPECT_EQ(p.Textos("qrlTipoMedicaoCotas").size(), 1);
        EXPECT_EQ(p.Textos("qrlStatus"), QStringList{"* - estimado; ? - duvidoso; # - régua seca"});
        EXPECT_TRUE(p.Textos("qrlTotal").isEmpty());
    }
    Capturar(fd, *r, "cotasduplas");
    for (const char *n : {"chuvas.pdf", "clima.pdf", "chuvas2.pdf", "cotasduplas.pdf"})
        EXPECT_GT(QFileInfo(pasta.filePath(n)).size(), 1000) << n;
}

}  // namespace
