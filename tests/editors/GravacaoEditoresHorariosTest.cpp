// What the hourly editors store, bit for bit, and the box they show after a
// save, for a table of days typed into their windows: gaps, statuses, figures
// that round on the way to the screen (half away from zero on the decimal
// value), discharge decimals, and the rainfall day that takes the next day's
// hour 00 while the record keeps the summary of its own hours. The expected
// figures are the ones these windows have always stored: for stage and
// discharge the value of the text the box shows, for rainfall the day's own
// unrounded summary.
#include "common/CasosTeste.h"
#include "editors/FigurasGravadasTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Formatos.h"
#include "core/RegistrosHorarios.h"
#include "data/DArmazenador.h"
#include "editors/FormChuvas24.h"
#include "editors/FormCotas24.h"
#include "editors/FormVazoes24.h"
#include "shell/ComboDado.h"
#include "shell/FormPrincipal.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>

#include <map>

namespace {

constexpr int CODIGO_FLU = 12340000;
constexpr int CODIGO_PLU = 1234000;

// The box: Máxima, its hour, Média, Mínima, its hour, Total (typed before the
// save, shown after it).
struct TCaixaTextos {
    QString maxima, horaMaxima, media, minima, horaMinima, total;
    bool operator==(const TCaixaTextos &) const = default;
};

struct TCasoHorario {
    const char *nome;
    TTipoHorario tipo;
    std::map<int, QString> horas;  // hour -> typed text; the rest empty
    std::map<int, int> marcas;     // hour -> status chosen in its combo
    TCaixaTextos digitada;
    TCaixaTextos mostrada;         // the box after the save
    TFigurasGravadas esperado;     // stage and discharge; rainfall is checked against its own hours
    double horaZeroSeguinte = NULO_REAL;  // rainfall: the next day's stored hour 00 (none when null)
};

TFigurasGravadas FigurasHorarias(const TBMedicao &r)
{
    TFigurasGravadas g;
    auto cotaVazao = [&g](const auto &x) {
        g.maxima = x.Maxima, g.media = x.Media, g.minima = x.Minima;
        g.diaMaxima = x.HoraMaxima, g.diaMinima = x.HoraMinima;
        g.statusMaxima = x.MaximaStatus, g.statusMedia = x.MediaStatus, g.statusMinima = x.MinimaStatus;
    };
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        cotaVazao(*c);
    else if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        cotaVazao(*v);
    else if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r)) {
        g.maxima = ch->Maxima, g.total = ch->Total, g.diaMaxima = ch->HoraMaxima;
        g.statusMaxima = ch->MaximaStatus, g.statusTotal = ch->TotalStatus;
    }
    return g;
}

std::ostream &operator<<(std::ostream &o, const TCaixaTextos &c)
{
    return o << '[' << c.maxima.toStdString() << " / " << c.horaMaxima.toStdString() << ", "
             << c.media.toStdString() << ", " << c.minima.toStdString() << " / " << c.horaMinima.toStdString()
             << ", " << c.total.toStdString() << ']';
}

// The cases, each on a day of January 2005. Expected stage and discharge figures are written as
// the text the box shows.
std::vector<TCasoHorario> CasosHorarios()
{
    const int R = STATUS_REAL, E = STATUS_ESTIMADO, D = STATUS_DUVIDOSO, A = STATUS_ACUMULADO;
    const auto C = TTipoHorario::Cotas, V = TTipoHorario::Vazoes, P = TTipoHorario::Chuvas;
    const TFigurasGravadas vazio{};
    std::vector<TCasoHorario> c;
    // Stage: "#####0", the hour of a figure "00".
    c.push_back({"stage mean half-way rounds up", C, Faixas({{0, 11, "301"}, {12, 23, "302"}}), {}, {},
                 {"302", "12", "302", "301", "00", ""}, {302, 302, 301, NULO_REAL, 12, 0, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"negative stage, half-way rounds away from zero", C, Faixas({{0, 11, "-3"}, {12, 23, "-4"}}), {},
                 {}, {"-3", "00", "-4", "-4", "12", ""}, {-3, -4, -4, NULO_REAL, 0, 12, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"stage mean below a half stays down", C, Faixas({{0, 22, "300"}, {23, 23, "311"}}), {}, {},
                 {"311", "23", "300", "300", "00", ""}, {311, 300, 300, NULO_REAL, 23, 0, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"stage day with a gap has no figures, the typed box goes", C, Faixas({{0, 22, "301"}}), {},
                 {"310", "02", "305", "300", "03", ""}, {}, vazio});
    c.push_back({"stage typed box is replaced by the hours", C, Faixas({{0, 23, "150"}, {7, 7, "151"}}), {},
                 {"999", "05", "1", "0", "06", ""}, {"151", "07", "150", "150", "00", ""},
                 {151, 150, 150, NULO_REAL, 7, 0, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"stage with a doubtful hour", C, Faixas({{0, 23, "200"}, {4, 4, "210"}}), {{4, D}}, {},
                 {"210", "04", "200", "200", "00", ""}, {210, 200, 200, NULO_REAL, 4, 0, NULO_INT, D, D, D, 0, 0}});
    c.push_back({"stage with an estimated hour", C, Faixas({{0, 23, "200"}, {9, 9, "190"}}), {{9, E}}, {},
                 {"200", "00", "200", "190", "09", ""}, {200, 200, 190, NULO_REAL, 0, 9, NULO_INT, E, E, E, 0, 0}});
    c.push_back({"empty stage day", C, {}, {}, {}, {}, vazio});
    // Discharge.
    c.push_back({"discharge with decimals", V,
                 Faixas({{0, 7, "0,1234"}, {8, 15, "0,1235"}, {16, 23, "0,1236"}}), {}, {},
                 {"0,124", "16", "0,124", "0,123", "00", ""},
                 {0.124, 0.124, 0.123, NULO_REAL, 16, 0, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"discharge mean half-way on the decimal value", V, Faixas({{0, 11, "2,67"}, {12, 23, "2,68"}}), {},
                 {}, {"2,68", "12", "2,675", "2,67", "00", ""},
                 {2.68, 2.675, 2.67, NULO_REAL, 12, 0, NULO_INT, R, R, R, 0, 0}});
    c.push_back({"large discharge with a doubtful hour", V,
                 Faixas({{0, 7, "1234,5678"}, {8, 15, "99,95"}, {16, 23, "0,0004"}}), {{3, D}}, {},
                 {"1234,568", "00", "444,839", "0", "16", ""},
                 {1234.568, 444.839, 0, NULO_REAL, 0, 16, NULO_INT, D, D, D, 0, 0}});
    c.push_back({"discharge day with a gap has no figures", V, Faixas({{1, 23, "5"}}), {},
                 {"5", "00", "5", "5", "00", ""}, {}, vazio});
    // Rainfall: the record keeps its own hours' summary; the box shows the
    // rainfall day (hours 01 to 23 and the next day's hour 00).
    c.push_back({"rainfall figures of the day's own hours", P,
                 Faixas({{0, 23, "0"}, {0, 0, "0,25"}, {2, 2, "0,35"}, {5, 5, "12,34"}, {6, 6, "0,07"}}), {}, {},
                 {"12,3", "05", "", "", "", "12,8"}, {}});
    c.push_back({"rainfall day takes the next day's hour 00", P,
                 Faixas({{0, 23, "0,1"}, {0, 0, "5,55"}, {10, 10, "2,25"}}), {}, {"99", "01", "", "", "", "1"},
                 {"3,1", "00", "", "", "", "7,5"}, {}, 3.05});
    c.push_back({"rainfall next day without hour 00 counts zero", P, Faixas({{0, 23, "0"}, {3, 3, "0,45"}}), {},
                 {}, {"0,5", "03", "", "", "", "0,5"}, {}, 0.0});
    c.push_back({"rainfall with accumulated and estimated hours", P,
                 Faixas({{0, 23, "0"}, {1, 1, "1,05"}, {2, 2, ""}, {3, 3, "3,25"}}), {{2, A}, {3, A}, {5, E}}, {},
                 {"", "", "", "", "", ""}, {}});
    c.push_back({"rainfall day with a gap", P, Faixas({{0, 22, "0,2"}}), {}, {"1", "01", "", "", "", "2"},
                 {"", "", "", "", "", ""}, {}});
    c.push_back({"empty rainfall day", P, {}, {}, {}, {"", "", "", "", "", ""}, {}});
    return c;
}

class GravacaoEditoresHorarios : public TJanelasEditoresTeste {
protected:
    TFormMedicaoHoraria *Criar(TTipoHorario tipo)
    {
        TFormMedicaoHoraria *f = nullptr;
        switch (tipo) {
        case TTipoHorario::Cotas: f = new TFormCotas24(std::make_unique<TBCotas24>()); break;
        case TTipoHorario::Vazoes: f = new TFormVazoes24(std::make_unique<TBVazoes24>()); break;
        case TTipoHorario::Chuvas: f = new TFormChuvas24(std::make_unique<TBChuvas24>()); break;
        }
        AbrirFilho(f);
        return f;
    }
    // The next rainfall day, stored with hour 00 only (none when null; a
    // missing hour 00 when zero).
    void DiaSeguinte(double data, double horaZero)
    {
        if (horaZero == NULO_REAL)
            return;
        TBChuvas24 r;
        r.EstacaoCodigo = CODIGO_PLU;
        r.NivelConsistencia = NIVEL_BRUTO;
        r.Importado = AREA_PERMANENTE;
        r.Data = data + 1;
        if (horaZero != 0) {
            r.SetChuva(0, horaZero);
            r.SetChuvaStatus(0, STATUS_REAL);
        }
        Banco()->CriarArmazenador(tregChuvas24)->Salvar(r);
    }
};

TEST_F(GravacaoEditoresHorarios, EveryDayStoresWhatTheEditorsHaveAlwaysStored)
{
    double data = CodificarData(1, 1, 2005);
    for (const TCasoHorario &c : CasosHorarios()) {
        SCOPED_TRACE(c.nome);
        data += 2;  // each case its own day and next day
        DiaSeguinte(data, c.horaZeroSeguinte);
        TFormMedicaoHoraria *f = Criar(c.tipo);
        const bool chuvas = c.tipo == TTipoHorario::Chuvas;
        f->edtEstacaoCodigo->setText(QString::number(chuvas ? CODIGO_PLU : CODIGO_FLU));
        SelecionarValorCombo(f->cbNivelConsistencia, NIVEL_BRUTO);
        f->meData->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), data));
        if (f->cbOrigem)
            f->cbOrigem->setCurrentIndex(1);
        for (int h = 0; h < HORAS_DIA; ++h) {
            const auto texto = c.horas.find(h);
            f->EdicaoHora(h)->setText(texto == c.horas.end() ? QString() : texto->second);
            const auto marca = c.marcas.find(h);
            f->MostrarStatus(f->ComboHora(h), marca == c.marcas.end() ? STATUS_BRANCO : marca->second);
        }
        const TCaixaTextos &k = c.digitada;
        f->edtMaxima->setText(k.maxima);
        f->edtHoraMaxima->setText(k.horaMaxima);
        f->edtMedia->setText(k.media);
        f->edtMinima->setText(k.minima);
        f->edtHoraMinima->setText(k.horaMinima);
        f->edtTotal->setText(k.total);

        std::unique_ptr<TBMedicao> r = NovoRegistroHorario(c.tipo);
        ASSERT_TRUE(f->LerRegistro(*r));
        // A rainfall day whose next day is not stored says so once; nothing else is said.
        for (const auto &chamada : caixas.chamadas)
            if (!(chuvas && c.horaZeroSeguinte == NULO_REAL && chamada.titulo == QStringLiteral("Consultar") &&
                  caixas.chamadas.size() == 1))
                ADD_FAILURE() << chamada.titulo.toStdString() << ": " << chamada.mensagem.toStdString();
        caixas.chamadas.clear();
        const TCaixaTextos mostrada{f->edtMaxima->text(), f->edtHoraMaxima->text(), f->edtMedia->text(),
                                    f->edtMinima->text(), f->edtHoraMinima->text(), f->edtTotal->text()};
        EXPECT_EQ(c.mostrada, mostrada);
        delete f;

        // The hours: the typed text's value and the status the window reads.
        auto &gravado = *r;
        std::unique_ptr<TBMedicao> proprio = NovoRegistroHorario(c.tipo);
        for (int h = 0; h < HORAS_DIA; ++h) {
            SCOPED_TRACE(h);
            const auto texto = c.horas.find(h);
            const QString t = texto == c.horas.end() ? QString() : texto->second;
            const auto marca = c.marcas.find(h);
            const int codigo = marca == c.marcas.end() ? STATUS_BRANCO : marca->second;
            ExpectBits("hour", ConverterReal(t), ValorHora(gravado, h));
            EXPECT_EQ(LerStatus(t, codigo), StatusHora(gravado, h));
            if (auto *ch = dynamic_cast<TBChuvas24 *>(proprio.get())) {
                ch->SetChuva(h, ConverterReal(t));
                ch->SetChuvaStatus(h, LerStatus(t, codigo));
            }
        }
        EXPECT_EQ(data, DataHoraria(gravado));
        if (auto *ch = dynamic_cast<TBChuvas24 *>(proprio.get())) {
            TBCalcChuvas24::AtualizarEstatisticas(*ch);
            ExpectFiguras(FigurasHorarias(*ch), FigurasHorarias(gravado));
        } else {
            ExpectFiguras(c.esperado, FigurasHorarias(gravado));
        }
    }
}

}  // namespace
