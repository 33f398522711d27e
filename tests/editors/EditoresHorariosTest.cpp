// The hourly stage, discharge and rainfall editors offscreen on an SQLite
// database: opening through the explorer's dispatch, the day arrows, the
// recalculation, the save road, the rainfall day with the next day's hour 00,
// the text copies and the reports.
#include "core/Acompanhamento.h"
#include "common/CapturasTeste.h"
#include "common/CasosTeste.h"
#include "common/UsuarioTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "calc/CalcSeries.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "editors/FormChuvas24.h"
#include "editors/FormCotas24.h"
#include "editors/FormVazoes24.h"
#include "editors/logic/RepChuvas24.h"
#include "editors/logic/RepCotas24.h"
#include "shell/EditMascara.h"
#include "shell/FormDados.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

constexpr int ESTACAO_FLU = 12340000;
constexpr int ESTACAO_PLU = 1234000;

class EditoresHorarios : public TJanelasEditoresTeste {
protected:
    // A stored day of stage (100 + hour), discharge (hour / 4) or rainfall
    // (valor every hour; hour 00 given apart, missing when null), with the
    // figures of the hourly summaries.
    double Dia(TTipoRegistro tipo, int dia, int mes, int ano, double valor = 1.0, double hora00 = 1.0)
    {
        std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(tipo);
        auto &m = static_cast<TBMedicao &>(*r);
        m.EstacaoCodigo = tipo == tregChuvas24 ? ESTACAO_PLU : ESTACAO_FLU;
        m.NivelConsistencia = NIVEL_BRUTO;
        m.Importado = AREA_PERMANENTE;
        const double data = CodificarData(dia, mes, ano);
        if (auto *c = dynamic_cast<TBCotas24 *>(r.get())) {
            c->Data = data;
            for (int h = 0; h < 24; ++h)
                c->SetCota(h, 100 + h), c->SetCotaStatus(h, STATUS_REAL);
            TBCalcCotas24::AtualizarEstatisticas(*c);
        } else if (auto *v = dynamic_cast<TBVazoes24 *>(r.get())) {
            v->Data = data;
            for (int p = 1; p <= 24; ++p)
                v->SetVazao(p, (p - 1) / 4.0), v->SetVazaoStatus(p, STATUS_REAL);
            TBCalcVazoes24::AtualizarEstatisticas(*v);
        } else if (auto *ch = dynamic_cast<TBChuvas24 *>(r.get())) {
            ch->Data = data;
            for (int h = 0; h < 24; ++h)
                ch->SetChuva(h, h == 0 ? hora00 : valor), ch->SetChuvaStatus(h, h == 0 && hora00 == NULO_REAL ? 0 : 1);
            TBCalcChuvas24::AtualizarEstatisticas(*ch);
        }
        Banco()->CriarArmazenador(tipo)->Salvar(*r);
        return r->RegistroID;
    }
    TFormMedicaoHoraria *Aberto()
    {
        return JanelaAberta<TFormMedicaoHoraria>();
    }
    TFormMedicaoHoraria *Abrir(TTipoRegistro tipo, double id)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tipo, id)));
        return Aberto();
    }
    std::unique_ptr<TBChuvas24> ChuvaGuardada(int dia, int mes, int ano)
    {
        TAcompanhamento semAvisos;
        return BuscarChuvas24(AREA_PERMANENTE, 0, 0, ESTACAO_PLU, NIVEL_BRUTO, CodificarData(dia, mes, ano),
                              &semAvisos);
    }
    int Avisos(const QString &titulo)
    {
        int n = 0;
        for (const auto &c : caixas.chamadas)
            n += c.titulo == titulo;
        return n;
    }
    QStringList Caixa(TFormMedicaoHoraria *f)
    {
        return {f->edtMaxima->text(), f->edtHoraMaxima->text(), f->edtTotal->text()};
    }
};

TEST_F(EditoresHorarios, AbremPeloDespachoComAsHorasPeloNome)
{
    for (TTipoRegistro t : {tregCotas24, tregVazoes24, tregChuvas24})
        EXPECT_TRUE(Despacho::ExisteEditor(t)) << t;
    TFormMedicaoHoraria *f = Abrir(tregCotas24, Dia(tregCotas24, 15, 5, 2004));
    ASSERT_TRUE(qobject_cast<TFormCotas24 *>(f));
    EXPECT_EQ(f->pgcRegistro->tabText(0), "Cotas 24 Leituras");
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    EXPECT_EQ(f->meData->TextoMascara(), "15/05/2004");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtCota00")->text(), "100");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtCota23")->text(), "123");
    EXPECT_EQ(f->findChild<QComboBox *>("cbCotaStatus07"), f->ComboHora(7));
    EXPECT_EQ(f->findChild<QComboBox *>("cbTipoMedicaoCotas")->currentText(), "Escala");
    EXPECT_EQ(f->edtMaxima->text(), "123");
    EXPECT_EQ(f->edtHoraMaxima->text(), "23");
    EXPECT_EQ(f->edtMinima->text(), "100");
    EXPECT_EQ(f->edtHoraMinima->text(), "00");
    EXPECT_EQ(f->ComboHora(0)->count(), 7);
    EXPECT_TRUE(f->Salvo());
    f->AtualizarComandos();
    EXPECT_TRUE(f->acRecalcEstat->isEnabled());
    EXPECT_FALSE(f->acLimparEstat->isVisible());
    EXPECT_EQ(f->acCopiarGraficoPara->statusTip() + f->acCopiarGraficoPara->toolTip(),
              "Copia o gráfico para arquivo (SVG ou PNG)Copiar Gráfico para");
    // The stage boxes take digits and "-" only.
    QLineEdit *e = f->EdicaoHora(3);
    e->clear();
    for (QChar ch : QStringLiteral("1a,2-")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &k);
    }
    EXPECT_EQ(e->text(), "12-");
    EXPECT_FALSE(f->Salvo());
    // The chart follows the boxes: 23 readable hours and the mean line.
    const TModeloGrafico m = f->ModeloGrafico();
    EXPECT_EQ(m.series[0].pontos.size(), 23);
    delete f;

    f = Abrir(tregVazoes24, Dia(tregVazoes24, 15, 5, 2004));
    ASSERT_TRUE(qobject_cast<TFormVazoes24 *>(f));
    EXPECT_EQ(f->pgcRegistro->tabText(0), "Vazões 24 Leituras");
    EXPECT_FALSE(f->findChild<QComboBox *>("cbTipoMedicaoCotas"));
    EXPECT_EQ(f->findChild<QLineEdit *>("edtCota01")->text(), "0,25");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtCota23")->text(), "5,75");
    EXPECT_EQ(f->edtMaxima->text(), "5,75");
    EXPECT_EQ(f->edtMedia->text(), "2,875");
    delete f;

    f = Abrir(tregChuvas24, Dia(tregChuvas24, 15, 5, 2004));
    ASSERT_TRUE(qobject_cast<TFormChuvas24 *>(f));
    EXPECT_EQ(f->pgcRegistro->tabText(0), "Chuvas 24 Leituras");
    EXPECT_EQ(f->findChild<QLineEdit *>("edtChuva05")->text(), "1,0");
    EXPECT_EQ(f->findChild<QComboBox *>("cbChuvaStatus05")->count(), 4);
    EXPECT_TRUE(f->findChild<QComboBox *>("cbTipoMedicaoChuvas"));
    EXPECT_FALSE(f->edtMedia->isVisibleTo(f));
    EXPECT_TRUE(f->edtTotal->isVisibleTo(f));
    // "Preencher Chuvas com Zero" ends the Editar menu and stays enabled for a reader.
    auto *c = static_cast<TFormChuvas24 *>(f);
    EXPECT_EQ(f->mmiEditar->actions().last(), c->acZerarChuva);
    EXPECT_EQ(c->acZerarChuva->text(), "Preencher Chuvas com Zero");
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    f->AtualizarComandos();
    EXPECT_TRUE(c->acZerarChuva->isEnabled());
    EXPECT_FALSE(f->acRecalcEstat->isEnabled());
    EXPECT_TRUE(f->acCopiarGrafico->isEnabled());
}

TEST_F(EditoresHorarios, SetasPassamUmDiaDoCalendario)
{
    struct Caso {
        int dia, mes, ano, passo;
        QString depois;
    } casos[] = {
        {1, 3, 2001, -1, "28/02/2001"},
        {1, 1, 2001, -1, "31/12/2000"},
        {28, 2, 2004, +1, "29/02/2004"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        int dd = 0, mm = 0, aa = 0;
        DecodificarData(CodificarData(c.dia, c.mes, c.ano) + c.passo, dd, mm, aa);
        Dia(tregCotas24, dd, mm, aa);
        TFormMedicaoHoraria *f = Abrir(tregCotas24, Dia(tregCotas24, c.dia, c.mes, c.ano));
        ASSERT_TRUE(f);
        (c.passo > 0 ? f->bbtnDataInc : f->bbtnDataDec)->click();
        EXPECT_EQ(f->meData->TextoMascara(), c.depois);
        EXPECT_EQ(static_cast<TBCotas24 *>(f->Registro())->Data, CodificarData(dd, mm, aa));
        EXPECT_TRUE(f->Salvo());
        delete f;
    }
    // A day not stored: the finder's warning, the old date and record kept.
    TFormMedicaoHoraria *f = Abrir(tregCotas24, Dia(tregCotas24, 10, 6, 2004));
    ASSERT_TRUE(f);
    caixas.chamadas.clear();
    f->bbtnDataInc->click();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Consultar");
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Registro de \"Cotas Horárias\" não encontrado no banco de dados.");
    EXPECT_EQ(f->meData->TextoMascara(), "10/06/2004");
    EXPECT_TRUE(f->Salvo());
    // An altered day asks before it is replaced; Cancel keeps it.
    Dia(tregCotas24, 9, 6, 2004);
    f->EdicaoHora(2)->setText("555");
    caixas.chamadas.clear();
    caixas.respostas = {RESPOSTA_CANCELAR};
    f->bbtnDataDec->click();
    ASSERT_EQ(Avisos("Salvar"), 1);
    EXPECT_EQ(f->meData->TextoMascara(), "10/06/2004");
    EXPECT_EQ(f->EdicaoHora(2)->text(), "555");
    caixas.respostas = {RESPOSTA_NAO};
    f->bbtnDataDec->click();
    EXPECT_EQ(f->meData->TextoMascara(), "09/06/2004");
    EXPECT_EQ(f->EdicaoHora(2)->text(), "102");
    // A date that cannot be read changes nothing.
    f->meData->clear();
    caixas.chamadas.clear();
    f->bbtnDataInc->click();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST_F(EditoresHorarios, SalvarCotasRecalculaSempre)
{
    const double id = Dia(tregCotas24, 15, 5, 2004);
    TFormMedicaoHoraria *f = Abrir(tregCotas24, id);
    ASSERT_TRUE(f);
    auto guardado = [] {
        TAcompanhamento semAvisos;
        return BuscarCotas24(AREA_PERMANENTE, 0, 0, ESTACAO_FLU, NIVEL_BRUTO, CodificarData(15, 5, 2004),
                             &semAvisos);
    };
    // A summary box holding text that is not a number stops the save with its item's message.
    f->EdicaoHora(4)->setText("999");
    f->edtMaxima->setText("abc");
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(Avisos("Dado Inválido"), 1);
    EXPECT_TRUE(caixas.chamadas.last().mensagem.contains("Máxima"));
    EXPECT_EQ(guardado()->GetCota(4), 104);
    EXPECT_EQ(f->edtMaxima->text(), "abc");  // nothing recalculated before the checks

    // All hours 150: maximum and minimum 150 at hour "00", mean 150, whatever the box held.
    for (int h = 0; h < 24; ++h)
        f->EdicaoHora(h)->setText("150");
    f->edtMaxima->setText("7");
    f->edtHoraMaxima->setText("12");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ((QStringList{f->edtMaxima->text(), f->edtHoraMaxima->text(), f->edtMedia->text(),
                           f->edtMinima->text(), f->edtHoraMinima->text()}),
              (QStringList{"150", "00", "150", "150", "00"}));
    auto r = guardado();
    EXPECT_EQ(r->Maxima, 150);
    EXPECT_EQ(r->HoraMaxima, 0);
    EXPECT_EQ(r->Media, 150);
    EXPECT_EQ(r->MaximaStatus, STATUS_REAL);

    // Maximum at hours 01 and 07: "01" stored and shown again.
    f->EdicaoHora(1)->setText("200");
    f->EdicaoHora(7)->setText("200");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(guardado()->HoraMaxima, 1);
    delete f;
    f = Abrir(tregCotas24, id);
    EXPECT_EQ(f->edtHoraMaxima->text(), "01");
    EXPECT_EQ(f->edtMaxima->text(), "200");

    // One hour missing: empty figures and blank statuses, whatever the box held.
    f->EdicaoHora(13)->clear();
    f->edtMedia->setText("999");
    f->MostrarStatus(f->cbMediaStatus, STATUS_DUVIDOSO);
    ASSERT_TRUE(f->SalvarRegistro());
    r = guardado();
    EXPECT_EQ(r->GetCota(13), NULO_REAL);
    EXPECT_EQ(r->GetCotaStatus(13), STATUS_BRANCO);
    EXPECT_EQ(r->Maxima, NULO_REAL);
    EXPECT_EQ(r->Media, NULO_REAL);
    EXPECT_EQ(r->Minima, NULO_REAL);
    EXPECT_EQ(r->HoraMaxima, NULO_INT);
    EXPECT_EQ(r->HoraMinima, NULO_INT);
    EXPECT_EQ(r->MediaStatus, STATUS_BRANCO);
    EXPECT_EQ(f->edtMedia->text(), "");
    EXPECT_EQ(f->cbMediaStatus->currentText(), " ");

    // Bulk status change on the hours only.
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "RbSeco");
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboHora(0)->currentText(), "@");
    EXPECT_EQ(f->ComboHora(23)->currentText(), "@");
    EXPECT_EQ(f->cbMaximaStatus->currentText(), " ");
    // The station-kind check.
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("01234000");
    f->edtEstacaoCodigoExit();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe o código de uma estação Fluviométrica");
}

TEST_F(EditoresHorarios, VazoesNegativasEsvaziamOResumo)
{
    TFormMedicaoHoraria *f = Abrir(tregVazoes24, Dia(tregVazoes24, 15, 5, 2004));
    ASSERT_TRUE(f);
    f->EdicaoHora(6)->setText("-0,5");
    f->RecalcularEstatisticas();
    for (QLineEdit *e : {f->edtMaxima, f->edtHoraMaxima, f->edtMedia, f->edtMinima, f->edtHoraMinima})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    f->EdicaoHora(6)->setText("12,5");
    ASSERT_TRUE(f->SalvarRegistro());
    TAcompanhamento semAvisos;
    auto r = BuscarVazoes24(AREA_PERMANENTE, 0, 0, ESTACAO_FLU, NIVEL_BRUTO, CodificarData(15, 5, 2004),
                            &semAvisos);
    EXPECT_EQ(r->GetVazao(7), 12.5);  // hour 06 in position 7
    EXPECT_EQ(r->Maxima, 12.5);
    EXPECT_EQ(r->HoraMaxima, 6);
    EXPECT_EQ(f->edtHoraMaxima->text(), "06");
}

// The rainfall day: hours 01 to 23 of the day and hour 00 of the next one.
TEST_F(EditoresHorarios, ChuvaDoDiaComHoraZeroSeguinte)
{
    const double id = Dia(tregChuvas24, 10, 1, 2005);
    Dia(tregChuvas24, 11, 1, 2005, 0.0, 3.0);
    TFormMedicaoHoraria *f = Abrir(tregChuvas24, id);
    ASSERT_TRUE(f);
    EXPECT_EQ(Caixa(f), (QStringList{"3,0", "00", "26,0"}));
    EXPECT_EQ(Avisos("Consultar"), 0);

    // Save and reopen twice: the stored figures are the day's own, the box unchanged.
    for (int volta = 0; volta < 2; ++volta) {
        f->EdicaoHora(5)->setText("1,0");  // altered, same value
        ASSERT_TRUE(f->SalvarRegistro());
        EXPECT_EQ(Caixa(f), (QStringList{"3,0", "00", "26,0"}));
        auto r = ChuvaGuardada(10, 1, 2005);
        EXPECT_EQ(r->Total, 24.0);
        EXPECT_EQ(r->Maxima, 1.0);
        EXPECT_EQ(r->HoraMaxima, 0);
        EXPECT_EQ(r->TotalStatus, STATUS_REAL);
        delete f;
        f = Abrir(tregChuvas24, id);
        EXPECT_EQ(Caixa(f), (QStringList{"3,0", "00", "26,0"}));
    }

    // A tie with the day's largest value shows the day's hour.
    auto seguinte = ChuvaGuardada(11, 1, 2005);
    seguinte->SetChuva(0, 1.0);
    Banco()->CriarArmazenador(tregChuvas24)->Salvar(*seguinte);
    f->RecalcularEstatisticas();
    EXPECT_EQ(Caixa(f), (QStringList{"1,0", "01", "24,0"}));
    // A next day without hour 00 counts as 0 mm; the save goes on.
    seguinte->SetChuva(0, NULO_REAL);
    seguinte->SetChuvaStatus(0, STATUS_BRANCO);
    Banco()->CriarArmazenador(tregChuvas24)->Salvar(*seguinte);
    auto *c = static_cast<TFormChuvas24 *>(f);
    EXPECT_EQ(c->ChuvaHoraZeroSeguinte(), NULO_REAL);
    f->EdicaoHora(3)->setText("2,0");
    caixas.chamadas.clear();
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(Avisos("Dado Inválido"), 0);
    EXPECT_EQ(Caixa(f), (QStringList{"2,0", "03", "24,0"}));
    EXPECT_EQ(ChuvaGuardada(10, 1, 2005)->Total, 25.0);
    // A key field failing its check: its message, and the next day's hour 00 counts as 0.
    f->cbNivelConsistencia->setCurrentIndex(-1);
    caixas.chamadas.clear();
    f->RecalcularEstatisticas();
    EXPECT_EQ(Avisos("Dado Inválido"), 1);
    EXPECT_EQ(Caixa(f), (QStringList{"2,0", "03", "24,0"}));
}

TEST_F(EditoresHorarios, ChuvaSemDiaSeguinteAvisaUmaVez)
{
    const double id = Dia(tregChuvas24, 20, 1, 2005);
    caixas.chamadas.clear();
    TFormMedicaoHoraria *f = Abrir(tregChuvas24, id);
    ASSERT_TRUE(f);
    EXPECT_EQ(Caixa(f), (QStringList{"1,0", "01", "23,0"}));
    ASSERT_EQ(Avisos("Consultar"), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Registro de \"Chuvas Horárias\" não encontrado no banco de dados.");
    auto *c = static_cast<TFormChuvas24 *>(f);
    EXPECT_EQ(c->DataSeguinte(), "21/01/2005");
    EXPECT_EQ(c->ChuvaHoraZeroSeguinte(), 0.0);

    // "Acumulado" marks every hour "$".
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "rbAcumulado");
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboHora(0)->currentText(), "$");
    EXPECT_EQ(f->LerStatus(f->EdicaoHora(0), f->ComboHora(0)), STATUS_ACUMULADO);
    EXPECT_EQ(f->cbTotalStatus->currentText(), " ");
    // "Preencher Chuvas com Zero": zero in the number format of the system.
    c->acZerarChuva->trigger();
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(f->EdicaoHora(h)->text(), "0,0") << h;
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(Caixa(f), (QStringList{"0,0", "01", "0,0"}));
    EXPECT_EQ(ChuvaGuardada(20, 1, 2005)->Total, 0.0);
    // One hour missing: empty box after the recalculation.
    f->EdicaoHora(8)->clear();
    f->RecalcularEstatisticas();
    EXPECT_EQ(Caixa(f), (QStringList{"", "", ""}));

    // A rain-gauge window refuses a stream-gauge code; 9999999 passes.
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("12340000");
    f->edtEstacaoCodigoExit();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe o código de uma estação Pluviométrica");
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("09999999");
    f->edtEstacaoCodigoExit();
    for (const auto &c : caixas.chamadas)
        EXPECT_FALSE(c.mensagem.startsWith("Informe")) << c.mensagem.toStdString();
}

TEST_F(EditoresHorarios, NovoRegistroDeChuvaSalvaSemFalha)
{
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::NovoRegistro(tregChuvas24)));
    auto *f = qobject_cast<TFormChuvas24 *>(Aberto());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cbTipoMedicaoChuvas->currentText(), "Pluviômetro");
    EXPECT_EQ(Caixa(f), (QStringList{"", "", ""}));
    EXPECT_EQ(f->ChuvaHoraZeroSeguinte(), NULO_REAL);  // no station code yet
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("01234000");
    f->cbNivelConsistencia->setCurrentIndex(f->cbNivelConsistencia->findText("Bruto"));
    f->meData->setText("05/02/2005");
    for (int h = 0; h < 24; ++h)
        f->EdicaoHora(h)->setText("0,5");
    const bool salvou = f->SalvarRegistro();
    for (const auto &c : caixas.chamadas)
        EXPECT_NE(c.titulo, "Dado Inválido") << c.mensagem.toStdString();
    ASSERT_TRUE(salvou);
    EXPECT_EQ(Caixa(f), (QStringList{"0,5", "01", "11,5"}));
    EXPECT_NE(f->Registro()->RegistroID, 0);
    TAcompanhamento semAvisos;
    auto r = BuscarChuvas24(f->Registro()->Importado, 0, 0, ESTACAO_PLU, NIVEL_BRUTO, CodificarData(5, 2, 2005),
                            &semAvisos);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Total, 12.0);
    EXPECT_EQ(r->HoraMaxima, 0);
    EXPECT_EQ(r->TipoMedicaoChuvas, 1);
    delete f;
}

TEST_F(EditoresHorarios, TextosCopiadosDasJanelas)
{
    TFormMedicaoHoraria *f = Abrir(tregChuvas24, Dia(tregChuvas24, 20, 1, 2005));
    ASSERT_TRUE(f);
    f->MostrarStatus(f->ComboHora(2), STATUS_ACUMULADO);
    QString horas;
    for (int h = 0; h < 24; ++h)
        horas += QStringLiteral("%1\t1,0\t%2\r\n").arg(h, 2, 10, QLatin1Char('0')).arg(h == 2 ? 4 : 1);
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.startsWith("Estação\r\n=======\r\nNome:\tChuvoso\r\nCódigo:\t01234000\r\n"));
    const QString fim = "\r\nNível de consistência:\tBruto\r\nData:\t20/01/2005\r\nOrigem dos dados:\tPluviômetro\r\n"
                        "\r\nChuvas Horárias\r\n===============\r\nHora\tChuva (mm)\tStatus (*)\r\n" +
                        horas +
                        "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                        "Máxima/Hora:\t1,0\t1\t01\r\nTotal:\t23,0\t1\r\n\r\n(*) 0 - Branco; 1 - Valor Real; "
                        "2 - Valor Estimado (*); 3 - Valor Duvidoso (?); 4 - Chuva Acumulada ($)";
    EXPECT_TRUE(texto.endsWith(fim)) << texto.toStdString();
    delete f;

    f = Abrir(tregCotas24, Dia(tregCotas24, 15, 5, 2004));
    QString cotas;
    for (int h = 0; h < 24; ++h)
        cotas += QStringLiteral("%1\t%2\t1\r\n").arg(h, 2, 10, QLatin1Char('0')).arg(100 + h);
    EXPECT_EQ(f->TextoDados(),
              "Estação\r\n=======\r\nNome:\tRio Claro em Jataí\r\nCódigo:\t12340000\r\nRio:\t\r\nMunicípio:\t\r\n"
              "UF:\t\r\nResponsável:\t\r\nOperadora:\t\r\nÁrea de drenagem (km2):\t\r\n\r\nIdentificação\r\n"
              "=============\r\nNível de consistência:\tBruto\r\nData:\t15/05/2004\r\nOrigem dos dados:\tEscala\r\n"
              "\r\nCotas Horárias\r\n==============\r\nHora\tCota (cm)\tStatus (*)\r\n" +
                  cotas +
                  "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                  "Máxima/Hora:\t123\t1\t23\r\nMédia:\t112\t1\r\nMínima/Hora:\t100\t1\t00\r\n\r\n(*) 0 - Branco; "
                  "1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); 4 - Régua Seca (#)");
    // "Limpar Estatísticas" empties the box and blanks its statuses.
    f->MostrarStatus(f->cbMaximaStatus, STATUS_ESTIMADO);
    f->mmiLimparEstatClick();
    for (QLineEdit *e : {f->edtMaxima, f->edtHoraMaxima, f->edtMedia, f->edtMinima, f->edtHoraMinima})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(f->cbMaximaStatus->currentText(), " ");
    delete f;

    f = Abrir(tregVazoes24, Dia(tregVazoes24, 15, 5, 2004));
    const QString q = f->TextoDados();
    EXPECT_TRUE(q.contains("\r\nNível de consistência:\tBruto\r\nData:\t15/05/2004\r\n\r\nVazões Horárias\r\n"
                           "===============\r\nHora\tVazão (m3/s)\tStatus (*)\r\n00\t0\t1\r\n01\t0,25\t1\r\n"))
        << q.toStdString();
    EXPECT_TRUE(q.contains("\r\nMáxima/Hora:\t5,75\t1\t23\r\nMédia:\t2,875\t1\r\nMínima/Hora:\t0\t1\t00\r\n\r\n(*) "));
}

TEST_F(EditoresHorarios, RelatoriosEmPdf)
{
    QTemporaryDir pasta;
    Dia(tregChuvas24, 11, 1, 2005, 0.0, 3.0);
    struct Caso {
        TTipoRegistro tipo;
        const char *arquivo, *prefixo, *origem, *h01, *maxima, *caixa;
    } casos[] = {
        {tregCotas24, "cotas24", "qrlCota", "qrlTipoMedicaoCotas", "101  ", "123 ", " Cotas Horárias (cm) "},
        {tregVazoes24, "vazoes24", "qrlCota", "qrlTipoMedicaoCotas", "0,25  ", "5,75 ", " Vazões Horárias (m³/s) "},
        {tregChuvas24, "chuvas24", "qrlChuva", "qrlTipoMedicaoChuvas", "1,0  ", "3,0 ", " Chuvas Horárias (mm) "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TFormMedicaoHoraria *f = Abrir(c.tipo, Dia(c.tipo, 10, 1, 2005));
        ASSERT_TRUE(f);
        f->MostrarStatus(f->ComboHora(2), STATUS_ESTIMADO);
        std::unique_ptr<TRepDados> r(f->CriarRelatorio());
        ASSERT_TRUE(r);
        EXPECT_EQ(dynamic_cast<TRepCotas24 *>(r.get()) != nullptr, c.tipo != tregChuvas24);
        EXPECT_EQ(dynamic_cast<TRepChuvas24 *>(r.get()) != nullptr, c.tipo == tregChuvas24);
        const QString pdf = pasta.filePath(QString::fromLatin1(c.arquivo) + ".pdf");
        ASSERT_TRUE(r->SalvarPdf(pdf));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        ASSERT_FALSE(r->Paginas().isEmpty());
        const TRelPagina &p = r->Paginas().first();
        const QString px = QString::fromLatin1(c.prefixo);
        EXPECT_EQ(p.Textos("qrlData"), QStringList{"10/01/2005"});
        EXPECT_EQ(p.Textos(px + "01"), QStringList{c.h01});
        EXPECT_EQ(p.Textos(px + "02").value(0).right(1), "*");
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(p.Textos(px + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))).size(), 1) << h;
        EXPECT_EQ(p.Textos(c.origem).size(), 1);
        EXPECT_EQ(p.Textos(c.origem).value(0).isEmpty(), c.tipo == tregVazoes24);
        EXPECT_EQ(p.Textos("qrlValores"), QStringList{c.caixa});
        EXPECT_EQ(p.Textos("qrlMaxima").value(0).left(QString(c.maxima).size()), c.maxima);
        EXPECT_EQ(p.Textos("qrlTotal").size(), c.tipo == tregChuvas24 ? 1 : 0);
        EXPECT_EQ(p.Textos("qrlMedia").size(), c.tipo == tregChuvas24 ? 0 : 1);
        bool grafico = false;
        for (const TRelElemento &e : p.elementos)
            grafico = grafico || (e.tipo == TRelElemento::Figura && e.nome == "qrchtGrafico" && !e.figura.isNull() &&
                                  e.figura.pixelColor(2, 2) == QColor(Qt::white));
        EXPECT_TRUE(grafico);
        EXPECT_TRUE(f->GraficoCopiado);
        {
            const QString nome = c.arquivo;
            QFile::remove(ArquivoCaptura(nome + ".pdf"));
            EXPECT_TRUE(QFile::copy(pdf, ArquivoCaptura(nome + ".pdf")));
            f->resize(1200, 860);
            f->show();
            QApplication::processEvents();
            Capturar(*f, nome + ".png");
        }
        delete f;
    }
}

}  // namespace
