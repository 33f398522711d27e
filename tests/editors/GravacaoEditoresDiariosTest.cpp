// What the daily editors store, bit for bit, for a table of months typed into
// their windows: gaps, statuses, frozen boxes, the hourly-or-daily question,
// figures that round on the way to the screen (half away from zero on the
// decimal value, discharge by magnitude). The expected figures are the ones
// these windows have always stored: the value of the text the box shows.
#include "common/CasosTeste.h"
#include "editors/FigurasGravadasTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "editors/FormChuvas.h"
#include "editors/FormChuvas2.h"
#include "editors/FormClima.h"
#include "editors/FormCotas.h"
#include "editors/FormCotasDuplas.h"
#include "editors/FormVazoes.h"
#include "shell/ComboDado.h"
#include "shell/FormPrincipal.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <map>

namespace {

// Ties a case to one window class and its matching record class. Criar and NovoRegistro switch on
// it separately, so a new kind needs an entry in both, and the station code in Gravar must suit
// it.
enum class TKind { Cotas, Vazoes, Chuvas, Clima };

// The box as typed: Máxima, its day, Média, Mínima, its day, Total, Dias de chuva.
struct TCaixaDigitada {
    // The case tables fill these by position, so reordering the fields would silently change what
    // the rows type.
    QString maxima, diaMaxima, media, minima, diaMinima, total, numDias;
    // These follow the seven texts in a row. A row that ends with R, E, R sets Máxima, Média and
    // Mínima and leaves the other two blank.
    int statusMaxima = STATUS_BRANCO, statusMedia = STATUS_BRANCO, statusMinima = STATUS_BRANCO,
        statusTotal = STATUS_BRANCO, statusNumDias = STATUS_BRANCO;
};

// Rows are written by position, and esperado comes last, so each row has to spell out the answer
// and the climate parameter even where its window uses neither.
struct TCasoGravacao {
    const char *nome;
    TKind tipo;
    QString mes;
    std::map<int, QString> dias;   // day -> typed text; the rest empty
    std::map<int, int> marcas;     // day -> status chosen in its combo
    TCaixaDigitada caixa;
    // Handed back by the question hook of the stage and discharge windows; the rainfall and
    // climate windows never see it.
    TEscolhaHorariaDiaria escolha = TEscolhaHorariaDiaria::Horaria;
    int parametro = NULO_INT;      // climate parameter
    // The rows give Máxima, Média, Mínima, Total, the day of the maximum, the day of the minimum,
    // the rain days, then five statuses in the order Máxima, Média, Mínima, Total, rain days.
    TFigurasGravadas esperado;
};

class GravacaoEditoresDiarios : public TJanelasEditoresTeste {
protected:
    // The window starts from an empty record of its own, and the raw pointer returned stays valid
    // until Ler deletes the window.
    TFormMedicaoDiaria *Criar(TKind tipo)
    {
        TFormMedicaoDiaria *f = nullptr;
        switch (tipo) {
        case TKind::Cotas: f = new TFormCotas(std::make_unique<TBCotas>()); break;
        case TKind::Vazoes: f = new TFormVazoes(std::make_unique<TBVazoes>()); break;
        case TKind::Chuvas: f = new TFormChuvas(std::make_unique<TBChuvas>()); break;
        case TKind::Clima: f = new TFormClima(std::make_unique<TBClima>()); break;
        }
        AbrirFilho(f);
        return f;
    }
    // Gives a record the window has never held, so the figures found in it afterwards were put
    // there by LerRegistro.
    static std::unique_ptr<TBMedicao> NovoRegistro(TKind tipo)
    {
        switch (tipo) {
        case TKind::Cotas: return std::make_unique<TBCotas>();
        case TKind::Vazoes: return std::make_unique<TBVazoes>();
        case TKind::Chuvas: return std::make_unique<TBChuvas>();
        case TKind::Clima: return std::make_unique<TBClima>();
        }
        // Reached only by a value outside the four enumerators, since the switch returns for each
        // of them.
        return nullptr;
    }
    // Types the case into a new window and reads it into a new record as a save does.
    std::unique_ptr<TBMedicao> Gravar(const TCasoGravacao &c)
    {
        TFormMedicaoDiaria *f = Criar(c.tipo);
        // Rainfall takes the seven-digit code and the other three kinds the eight-digit one. The
        // station has to be of the kind the editor expects, or a message would be raised and Ler
        // would fail the case.
        f->edtEstacaoCodigo->setText(c.tipo == TKind::Chuvas ? QStringLiteral("1234000")
                                                              : QStringLiteral("12340000"));
        f->meData->DefinirTexto(c.mes);
        // The cast gives null for rainfall and climate, which skip the hook. The lambda holds the
        // case by reference, which is sound because Ler deletes the window before Gravar returns.
        if (auto *cv = qobject_cast<TFormCotaVazao *>(f))
            cv->Perguntar = [&c](const QString &, const QString &) { return c.escolha; };
        // Only the climate window has a reading hour and a parameter, and the parameter decides
        // which figures of the box apply.
        if (auto *k = qobject_cast<TFormClima *>(f)) {
            k->meHora->DefinirTexto(QStringLiteral("07:00"));
            SelecionarValorCombo(k->cbParametroClima, c.parametro);
        }
        // Goes through every day box whatever the length of the month, so in April day 31 is
        // explicitly left empty. A day missing from the maps gets an empty text and a blank
        // status.
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            const auto texto = c.dias.find(d);
            f->EdicaoDia(d)->setText(texto == c.dias.end() ? QString() : texto->second);
            const auto marca = c.marcas.find(d);
            f->MostrarStatus(f->ComboDia(d), marca == c.marcas.end() ? STATUS_BRANCO : marca->second);
        }
        // The box is typed after the days, so its texts and statuses are the last thing entered
        // before the record is read.
        DigitarCaixa(f, c.caixa);
        std::unique_ptr<TBMedicao> r = NovoRegistro(c.tipo);
        // The window is gone after this call; from here on only the record may be used.
        Ler(f, *r);
        return r;
    }
    // A template because the daily windows and the two-reading windows both go through it; it
    // needs nothing of the form but these member names and MostrarStatus. Empty texts are set too.
    template <class TForm>
    static void DigitarCaixa(TForm *f, const TCaixaDigitada &k)
    {
        f->edtMaxima->setText(k.maxima);
        f->edtDiaMaxima->setText(k.diaMaxima);
        f->edtMedia->setText(k.media);
        f->edtMinima->setText(k.minima);
        f->edtDiaMinima->setText(k.diaMinima);
        f->edtTotal->setText(k.total);
        f->edtNumDiasDeChuva->setText(k.numDias);
        f->MostrarStatus(f->cbMaximaStatus, k.statusMaxima);
        f->MostrarStatus(f->cbMediaStatus, k.statusMedia);
        f->MostrarStatus(f->cbMinimaStatus, k.statusMinima);
        f->MostrarStatus(f->cbTotalStatus, k.statusTotal);
        f->MostrarStatus(f->cbNumDiasDeChuvaStatus, k.statusNumDias);
    }
    // Reads the window into the record as a save does; no message expected.
    void Ler(TFormRegistro *f, TBRegistro &r)
    {
        // EXPECT and not ASSERT: a failed read must still reach the delete below, where ASSERT
        // would return at once and leave the window open for the next case.
        EXPECT_TRUE(f->LerRegistro(r));
        // Any message box raised by this point fails the case, and its title and text go into the
        // failure output.
        for (const auto &chamada : caixas.chamadas)
            ADD_FAILURE() << chamada.titulo.toStdString() << ": " << chamada.mensagem.toStdString();
        // The recorded messages outlive the case, so without this the next case in the loop would
        // report them again.
        caixas.chamadas.clear();
        // Ler takes over the window: callers must not touch the pointer afterwards.
        delete f;
    }
};

// Brings the different record classes to one shape that can be compared. A figure the class does
// not have keeps the default of TFigurasGravadas, which is why rainfall rows expect a null Média
// and Mínima.
TFigurasGravadas Figuras(const TBMedicao &r)
{
    TFigurasGravadas g;
    // One branch serves both stage and discharge, through their common base.
    if (const auto *cv = dynamic_cast<const TBMedicaoCotaVazao *>(&r)) {
        g.maxima = cv->Maxima, g.media = cv->Media, g.minima = cv->Minima;
        g.diaMaxima = cv->DiaMaxima, g.diaMinima = cv->DiaMinima;
        g.statusMaxima = cv->MaximaStatus, g.statusMedia = cv->MediaStatus, g.statusMinima = cv->MinimaStatus;
    } else if (const auto *ch = dynamic_cast<const TBChuvas *>(&r)) {
        g.maxima = ch->Maxima, g.total = ch->Total, g.diaMaxima = ch->DiaMaxima, g.numDias = ch->NumDiasDeChuva;
        g.statusMaxima = ch->MaximaStatus, g.statusTotal = ch->TotalStatus;
        g.statusNumDias = ch->NumDiasDeChuvaStatus;
    } else if (const auto *cl = dynamic_cast<const TBClima *>(&r)) {
        g.maxima = cl->Maxima, g.media = cl->Media, g.minima = cl->Minima, g.total = cl->Total;
        g.diaMaxima = cl->DiaMaxima, g.diaMinima = cl->DiaMinima, g.numDias = cl->NumDiasDeChuva;
        g.statusMaxima = cl->MaximaStatus, g.statusMedia = cl->MediaStatus, g.statusMinima = cl->MinimaStatus;
        g.statusTotal = cl->TotalStatus, g.statusNumDias = cl->NumDiasDeChuvaStatus;
    }
    return g;
}

// The value and status of a day in any of the four records.
std::pair<double, int> Dia(const TBMedicao &r, int d)
{
    if (const auto *c = dynamic_cast<const TBCotas *>(&r))
        return {c->GetCota(d), c->GetCotaStatus(d)};
    if (const auto *v = dynamic_cast<const TBVazoes *>(&r))
        return {v->GetVazao(d), v->GetVazaoStatus(d)};
    if (const auto *ch = dynamic_cast<const TBChuvas *>(&r))
        return {ch->GetChuva(d), ch->GetChuvaStatus(d)};
    // A reference cast, unlike the pointer casts above: a record of none of the four classes
    // throws std::bad_cast instead of passing as an empty day.
    const auto &cl = dynamic_cast<const TBClima &>(r);
    return {cl.GetClima(d), cl.GetClimaStatus(d)};
}

// A whole May of stage values 300 + (7 d mod 10).
std::map<int, QString> MesDeCotas()
{
    // Values repeat every ten days. The maximum 309 first falls on day 7 (49 mod 10 = 9) and the
    // minimum 300 on day 10, and the cases expect the first of equal days. The offsets add up to 3
    // x 45 + 7 = 142, so the mean is 300 + 142 / 31 = 304.58, shown as 305.
    std::map<int, QString> m;
    for (int d = 1; d <= 31; ++d)
        m[d] = QString::number(300 + (7 * d) % 10);
    return m;
}

// The cases (April has 30 days, May 31). Expected figures are written as the
// text the box shows.
std::vector<TCasoGravacao> Casos()
{
    const int R = STATUS_REAL, E = STATUS_ESTIMADO, D = STATUS_DUVIDOSO;
    const auto H = TEscolhaHorariaDiaria::Horaria;
    std::vector<TCasoGravacao> c;
    // Stage: "#####0", the day of a figure "00".
    c.push_back({"stage mean half-way rounds up", TKind::Cotas, "04/2004", Faixas({{1, 15, "301"}, {16, 30, "302"}}),
                 {}, {}, H, NULO_INT, {302, 302, 301, NULO_REAL, 16, 1, NULO_INT, R, R, R, 0, 0}});
    // The mean is -3.5 and goes to -4, not -3. The maximum is the -3 that begins on day 1, the
    // minimum the -4 that begins on day 16.
    c.push_back({"negative stage, half-way rounds away from zero", TKind::Cotas, "04/2004",
                 Faixas({{1, 15, "-3"}, {16, 30, "-4"}}), {}, {}, H, NULO_INT,
                 {-3, -4, -4, NULO_REAL, 1, 16, NULO_INT, R, R, R, 0, 0}});
    // Day 30 is missing, so even the typed 310, 305 and 300 are dropped, along with their days.
    c.push_back({"stage month with a gap has no figures", TKind::Cotas, "04/2004", Faixas({{1, 29, "301"}}), {},
                 {"310", "02", "305", "300", "03", "", ""}, H, NULO_INT,
                 {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, 0, 0}});
    // One doubtful day marks all three figures doubtful, but they are still calculated from the
    // days.
    c.push_back({"whole stage month with a doubtful day", TKind::Cotas, "05/2004", MesDeCotas(), {{4, D}}, {}, H,
                 NULO_INT, {309, 305, 300, NULO_REAL, 7, 10, NULO_INT, D, D, D, 0, 0}});
    // The typed 400,4 exceeds the highest day, 309, and is stored with its decimal, not rounded to
    // the stage format. The figures left empty are calculated from the days.
    c.push_back({"stage maximum typed above the days, kept by the hourly answer", TKind::Cotas, "05/2004",
                 MesDeCotas(), {}, {"400,4", "07", "", "", "", "", ""}, H, NULO_INT,
                 {400.4, 305, 300, NULO_REAL, 7, 10, NULO_INT, R, R, R, 0, 0}});
    // The typed 1 lies below the lowest day, 300. The daily answer puts back 300 and its day 10 in
    // place of the typed day 3.
    c.push_back({"stage minimum typed below the days, replaced by the daily answer", TKind::Cotas, "05/2004",
                 MesDeCotas(), {}, {"", "", "", "1", "03", "", ""}, TEscolhaHorariaDiaria::Diaria, NULO_INT,
                 {309, 305, 300, NULO_REAL, 7, 10, NULO_INT, R, R, R, 0, 0}});
    // With day 3 estimated, nothing is calculated: 500,75 keeps its decimals and the typed days 3
    // and 4 stand. The statuses typed blank come out estimated.
    c.push_back({"stage box frozen by an estimated day keeps its typed figures", TKind::Cotas, "05/2004",
                 MesDeCotas(), {{3, E}}, {"999", "03", "500,75", "1,5", "04", "", ""}, H, NULO_INT,
                 {999, 500.75, 1.5, NULO_REAL, 3, 4, NULO_INT, E, E, E, 0, 0}});
    // No day is marked here; the estimated status of Média alone freezes the box. Mínima was left
    // empty and stays null instead of becoming 300, yet it takes the estimated status too.
    c.push_back({"stage box frozen by an estimated figure", TKind::Cotas, "05/2004", MesDeCotas(), {},
                 {"350", "", "320,5", "", "", "", "", R, E, R}, H, NULO_INT,
                 {350, 320.5, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, E, E, E, 0, 0}});
    c.push_back({"empty stage month", TKind::Cotas, "02/2004", {}, {}, {}, H, NULO_INT,
                 {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, 0, 0}});
    // Discharge: by magnitude, "#####0.000" below 1 up to "#####0" from 100.
    c.push_back({"discharge below one, half-way on the decimal value", TKind::Vazoes, "04/2004",
                 Faixas({{1, 10, "0,1234"}, {11, 20, "0,1235"}, {21, 30, "0,1236"}}), {}, {}, H, NULO_INT,
                 {0.124, 0.124, 0.123, NULO_REAL, 21, 1, NULO_INT, R, R, R, 0, 0}});
    // The mean 2.675 has no exact binary form and its double lies slightly below it, so rounding
    // the binary value would give 2.67. Rounding the decimal value gives 2.68.
    c.push_back({"discharge 2,675 shows 2,68", TKind::Vazoes, "04/2004", Faixas({{1, 15, "2,67"}, {16, 30, "2,68"}}),
                 {}, {}, H, NULO_INT, {2.68, 2.68, 2.67, NULO_REAL, 16, 1, NULO_INT, R, R, R, 0, 0}});
    // 9,996 rounded to two decimals becomes 10.00, which belongs to the next magnitude and is
    // stored as 10. The mean, 9.993, stays at 9.99.
    c.push_back({"discharge that rounds into the next magnitude", TKind::Vazoes, "04/2004",
                 Faixas({{1, 15, "9,99"}, {16, 30, "9,996"}}), {}, {}, H, NULO_INT,
                 {10, 9.99, 9.99, NULO_REAL, 16, 1, NULO_INT, R, R, R, 0, 0}});
    // The mean is (12345.6 + 999.5 + 0.004) / 30 = 444.84, stored as 445 because it is above 100.
    // 0,0004 vanishes at three decimals, so the minimum is 0 and not null.
    c.push_back({"large discharge with a doubtful day", TKind::Vazoes, "04/2004",
                 Faixas({{1, 10, "1234,56"}, {11, 20, "99,95"}, {21, 30, "0,0004"}}), {{3, D}}, {}, H, NULO_INT,
                 {1235, 445, 0, NULO_REAL, 1, 21, NULO_INT, D, D, D, 0, 0}});
    // Calculated figures below 1 would have three decimals; the frozen box stores 0,12345 and
    // 0,123456 as typed.
    c.push_back({"discharge box frozen keeps typed decimals", TKind::Vazoes, "04/2004",
                 Faixas({{1, 15, "0,1234"}, {16, 30, "0,1235"}}), {{2, E}},
                 {"0,12345", "02", "0,123456", "0,1", "01", "", ""}, H, NULO_INT,
                 {0.12345, 0.123456, 0.1, NULO_REAL, 2, 1, NULO_INT, E, E, E, 0, 0}});
    // Rainfall: "####0.0".
    c.push_back({"rainfall total and maximum round to one decimal", TKind::Chuvas, "04/2004",
                 Faixas({{1, 30, "0"}, {1, 1, "0,25"}, {2, 2, "0,35"}, {3, 3, "12,34"}}), {}, {}, H, NULO_INT,
                 {12.3, NULO_REAL, NULO_REAL, 12.9, 3, NULO_INT, 3, R, 0, 0, R, R}});
    // A figure left empty drops a status 1 to 0, as the box reads it back.
    c.push_back({"rainfall with accumulated days", TKind::Chuvas, "04/2004",
                 Faixas({{1, 30, "0"}, {1, 1, "1,05"}, {2, 2, ""}, {3, 3, "3,25"}, {4, 4, "0,15"}}),
                 {{2, STATUS_ACUMULADO}, {3, STATUS_ACUMULADO}}, {}, H, NULO_INT,
                 {NULO_REAL, NULO_REAL, NULO_REAL, 4.5, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, R, 0}});
    // Later ranges overwrite earlier ones, so the month is dry but for days 1 and 2. The typed
    // total 4,349 is kept, where the sum 1.05 + 3.25 would have shown one decimal.
    c.push_back({"rainfall box frozen keeps typed figures", TKind::Chuvas, "04/2004",
                 Faixas({{1, 30, "0"}, {1, 1, "1,05"}, {2, 2, "3,25"}}), {{1, E}},
                 {"3,25", "02", "", "", "", "4,349", "02"}, H, NULO_INT,
                 {3.25, NULO_REAL, NULO_REAL, 4.349, 2, NULO_INT, 2, E, 0, 0, E, E}});
    c.push_back({"empty rainfall month", TKind::Chuvas, "04/2004", {}, {}, {}, H, NULO_INT,
                 {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, 0, 0}});
    // Climate: "####0.0"; the parameter says which figures apply.
    // Figures the parameter does not take are emptied, their status 1 read back as 0.
    c.push_back({"air temperature: minimum below zero rounds away from zero", TKind::Clima, "04/2004",
                 Faixas({{1, 10, "20,25"}, {11, 20, "21,35"}, {21, 30, "-0,05"}}), {},
                 {"1", "01", "2", "3", "01", "9", "09"}, H, 10,
                 {21.4, 13.9, -0.1, NULO_REAL, 11, 21, NULO_INT, R, R, R, 0, 0}});
    // Unlike the stage box, an estimated figure here holds only itself: 30,04 and day 5 stay as
    // typed, while the mean 20.8 and the minimum, 20.25 rounded to 20.3, are calculated with real
    // status.
    c.push_back({"air temperature with an estimated maximum keeps it", TKind::Clima, "04/2004",
                 Faixas({{1, 15, "20,25"}, {16, 30, "21,35"}}), {}, {"30,04", "05", "", "", "", "", "", E, R, R},
                 H, 10, {30.04, 20.8, 20.3, NULO_REAL, 5, 1, NULO_INT, E, R, R, 0, 0}});
    // Gives the same kind of figures as the rainfall window: 0.25 + 0.35 + 12.34 = 12.94, stored
    // as 12.9, three days with rain, and no mean or minimum.
    c.push_back({"rain gauge parameter", TKind::Clima, "04/2004",
                 Faixas({{1, 30, "0"}, {1, 1, "0,25"}, {2, 2, "0,35"}, {5, 5, "12,34"}}), {}, {}, H, 70,
                 {12.3, NULO_REAL, NULO_REAL, 12.9, 5, NULO_INT, 3, R, 0, 0, R, R}});
    return c;
}

TEST_F(GravacaoEditoresDiarios, EveryMonthStoresTheFiguresTheBoxShows)
{
    for (const TCasoGravacao &c : Casos()) {
        SCOPED_TRACE(c.nome);
        // A fresh window and record for each case, so no typed text carries over from one to the
        // next.
        const std::unique_ptr<TBMedicao> r = Gravar(c);
        ExpectFiguras(c.esperado, Figuras(*r));
        // The days: the typed text's value and the status the window reads.
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            SCOPED_TRACE(d);
            const auto texto = c.dias.find(d);
            const QString t = texto == c.dias.end() ? QString() : texto->second;
            const auto marca = c.marcas.find(d);
            const int codigo = marca == c.marcas.end() ? STATUS_BRANCO : marca->second;
            const auto [valor, status] = Dia(*r, d);
            // Days are compared unrounded: a day typed 12,34 must be stored as 12.34 although the
            // month's maximum is stored as 12.3.
            ExpectBits("day", ConverterReal(t), valor);
            // The expected status goes through LerStatus with the day's text, because the status
            // stored depends on the text as well as on the code chosen in the combo.
            EXPECT_EQ(LerStatus(t, codigo), status);
        }
    }
}

// ---- Two readings a day -------------------------------------------------------------------

struct TCasoDuasLeituras {
    const char *nome;
    bool chuva;  // rainfall (TBChuvas2) or stage (TBCotasDuplas)
    // Each reading has its own map, so a gap can be put in one of them alone; a gap in either is
    // enough to clear the figures.
    std::map<int, QString> leitura1, leitura2;
    // The second reading has no such map: its combos are always set blank.
    std::map<int, int> marcas1;  // day -> status of the first reading
    TCaixaDigitada caixa;
    TFigurasGravadas esperado;
};

// Saves the end of March first, then types each April case into a rainfall or stage window, reads
// it back and checks the figures and all 62 readings.
TEST_F(GravacaoEditoresDiarios, TwoReadingMonthsStoreTheFiguresTheBoxShows)
{
    // March's last second reading starts April's first day total.
    TBChuvas2 marco;
    marco.EstacaoCodigo = 1234000;
    marco.Data = CodificarData(1, 3, 2004);
    // A rainfall day adds the previous day's second reading to its own first one. In the first
    // case April 1 gets 0.05 + 0.1 = 0.15 and the other 29 days 0.15 + 0.1 = 0.25, so the total is
    // 7.4 and the maximum, shown as 0.3, falls on day 2.
    marco.SetChuva(2, 31, 0.05);
    marco.SetChuvaStatus(2, 31, STATUS_REAL);
    marco.Importado = AREA_PERMANENTE;
    // Must be stored before the loop, since the rainfall windows need it for the total of April 1.
    Banco()->CriarArmazenador(tregChuvas2)->Salvar(marco);

    const int R = STATUS_REAL, E = STATUS_ESTIMADO;
    // The stage rows average both readings: (301 + 302) / 2 = 301.5, stored as 302. An estimated
    // reading keeps the figures typed in the stage box; the rainfall row with one leaves its box
    // empty and still gets calculated figures, marked estimated.
    const TCasoDuasLeituras casos[] = {
        {"two-reading rainfall: total and maximum round to one decimal", true, Faixas({{1, 30, "0,1"}}),
         Faixas({{1, 30, "0,15"}}), {}, {"99", "09", "", "", "", "", ""},
         {0.3, NULO_REAL, NULO_REAL, 7.4, 2, NULO_INT, 30, R, 0, 0, R, R}},
        {"two-reading rainfall with an estimated reading", true, Faixas({{1, 30, "1,04"}}),
         Faixas({{1, 30, "0"}}), {{4, E}}, {},
         {1.1, NULO_REAL, NULO_REAL, 31.3, 1, NULO_INT, 30, E, 0, 0, E, E}},
        {"two-reading rainfall with a gap clears the box", true, Faixas({{1, 29, "1"}}), Faixas({{1, 30, "0"}}),
         {}, {"9", "01", "", "", "", "30", "30"},
         {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, 0, 0}},
        {"two-reading stage: mean half-way rounds up", false, Faixas({{1, 30, "301"}}),
         Faixas({{1, 30, "302"}}), {}, {},
         {302, 302, 301, NULO_REAL, 1, 1, NULO_INT, R, R, R, 0, 0}},
        {"two-reading stage frozen by an estimated reading", false, Faixas({{1, 30, "301"}}),
         Faixas({{1, 30, "302"}}), {{3, E}}, {"999", "03", "500,75", "1,5", "04", "", ""},
         {999, 500.75, 1.5, NULO_REAL, 3, 4, NULO_INT, E, E, E, 0, 0}},
        {"two-reading stage with a gap", false, Faixas({{1, 30, "301"}}), Faixas({{1, 29, "302"}}), {},
         {"350", "02", "", "", "", "", ""},
         {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL, NULO_INT, NULO_INT, NULO_INT, 0, 0, 0, 0, 0}},
    };
    for (const TCasoDuasLeituras &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cast gives both arms of the conditional a common pointer type; two unrelated derived
        // pointers would not compile.
        TFormDuasLeituras *f = c.chuva ? static_cast<TFormDuasLeituras *>(new TFormChuvas2(std::make_unique<TBChuvas2>()))
                                       : new TFormCotasDuplas(std::make_unique<TBCotasDuplas>());
        AbrirFilho(f);
        // For rainfall this has to be the station of the March record saved above, or its last
        // reading would not be found.
        f->edtEstacaoCodigo->setText(c.chuva ? QStringLiteral("1234000") : QStringLiteral("12340000"));
        f->meData->DefinirTexto(QStringLiteral("04/2004"));
        f->meHora1->DefinirTexto(QStringLiteral("07:00"));
        f->meHora2->DefinirTexto(QStringLiteral("17:00"));
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            const auto a = c.leitura1.find(d), b = c.leitura2.find(d);
            f->EdicaoLeitura(1, d)->setText(a == c.leitura1.end() ? QString() : a->second);
            f->EdicaoLeitura(2, d)->setText(b == c.leitura2.end() ? QString() : b->second);
            const auto marca = c.marcas1.find(d);
            f->MostrarStatus(f->ComboLeitura(1, d), marca == c.marcas1.end() ? STATUS_BRANCO : marca->second);
            f->MostrarStatus(f->ComboLeitura(2, d), STATUS_BRANCO);
        }
        DigitarCaixa(f, c.caixa);
        TFigurasGravadas g;
        // Slots 0 to 30 hold the first reading of days 1 to 31 and slots 31 to 61 the second, so
        // day d of the second reading sits at d + 30.
        std::array<std::pair<double, int>, 62> leituras{};
        if (c.chuva) {
            TBChuvas2 r;
            Ler(f, r);
            // Média, Mínima and the day of the minimum are left at their defaults, as rainfall has
            // none.
            g.maxima = r.Maxima, g.total = r.Total, g.diaMaxima = r.DiaMaxima, g.numDias = r.NumDiasDeChuva;
            g.statusMaxima = r.MaximaStatus, g.statusTotal = r.TotalStatus;
            g.statusNumDias = r.NumDiasDeChuvaStatus;
            for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
                leituras[d - 1] = {r.GetChuva(1, d), r.GetChuvaStatus(1, d)};
                leituras[d + 30] = {r.GetChuva(2, d), r.GetChuvaStatus(2, d)};
            }
        } else {
            TBCotasDuplas r;
            Ler(f, r);
            // The window fills two stage rows, one for each reading; the expected figures are
            // checked on the first.
            g = Figuras(r.Cotas1);
            // The second row carries the first row's figures.
            const TFigurasGravadas g2 = Figuras(r.Cotas2);
            ExpectBits("second row's Media", g.media, g2.media);
            EXPECT_EQ(g.statusMedia, g2.statusMedia);
            for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
                leituras[d - 1] = {r.Cotas1.GetCota(d), r.Cotas1.GetCotaStatus(d)};
                leituras[d + 30] = {r.Cotas2.GetCota(d), r.Cotas2.GetCotaStatus(d)};
            }
        }
        ExpectFiguras(c.esperado, g);
        for (int i = 0; i < 62; ++i) {
            SCOPED_TRACE(i);
            // Undoes the slot layout: slot 30 is day 31 of the first reading, slot 31 is day 1 of
            // the second.
            const int leitura = i < 31 ? 1 : 2, d = i % 31 + 1;
            const std::map<int, QString> &textos = leitura == 1 ? c.leitura1 : c.leitura2;
            const auto texto = textos.find(d);
            const QString t = texto == textos.end() ? QString() : texto->second;
            const auto marca = c.marcas1.find(d);
            // A marked day applies to the first reading only; the same day of the second is
            // expected with the blank code its combo was given.
            const int codigo = leitura == 1 && marca != c.marcas1.end() ? marca->second : STATUS_BRANCO;
            ExpectBits("reading", ConverterReal(t), leituras[i].first);
            EXPECT_EQ(LerStatus(t, codigo), leituras[i].second);
        }
    }
}

}  // namespace
