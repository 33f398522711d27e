// The measurement reports without a window: each prints the value it is
// given (station box, identification line, the kind's boxes) and lays it
// out by the kind's rules.
#include "common/CasosTeste.h"
#include "core/LocaleTeste.h"

#include "editors/logic/RepChuvas.h"
#include "editors/logic/RepChuvas24.h"
#include "editors/logic/RepClima.h"
#include "editors/logic/RepCotas.h"
#include "editors/logic/RepCotas24.h"
#include "editors/logic/RepDuasLeituras.h"
#include "editors/logic/RepResumoDescarga.h"
#include "editors/logic/RepVazoes.h"

#include <functional>
#include <memory>

namespace {

class RelatoriosMedicao : public LocaleBrasil {};

// The part shared by the reports here: title, station and identification line. Each identification
// field holds its label, the element name the tests look it up by, and its value.
TDadosRelMedicao Cabecalho()
{
    TDadosRelMedicao d;
    d.titulo = QStringLiteral("Chuvas (02650000, 03/1998)");
    d.estacaoNome = QStringLiteral("Ponte Alta");
    d.estacaoCodigo = QStringLiteral("02650000");
    d.estacaoUF = QStringLiteral("MG");
    d.identificacao = {{QStringLiteral("Nível de consistência:"), QStringLiteral("qrlNivelConsistencia"),
                        QStringLiteral("Bruto")},
                       {QStringLiteral("Data:"), QStringLiteral("qrlData"), QStringLiteral("03/1998")}};
    return d;
}

TDadosRelMedicaoDiaria Diaria()
{
    TDadosRelMedicaoDiaria d;
    // Assigning through a reference to the base fills only the inherited fields and leaves the
    // daily ones for the lines below.
    static_cast<TDadosRelMedicao &>(d) = Cabecalho();
    // Each day's text is its value, a space and a mark: "2,0 *" for day 2, "1,0  " with a blank
    // mark for day 1.
    for (int dia = 1; dia <= 31; ++dia)
        d.dias << QStringLiteral("%1,0 %2").arg(dia).arg(dia == 2 ? QStringLiteral("*") : QStringLiteral(" "));
    // The figures agree with the days: 1 to 31 add up to 496 and average 16. Different marks on
    // the results help show when one is printed in another's place.
    d.maxima = QStringLiteral("31,0 *");
    d.diaMaxima = QStringLiteral("31");
    d.media = QStringLiteral("16,0  ");
    d.minima = QStringLiteral("1,0  ");
    d.diaMinima = QStringLiteral("1");
    d.total = QStringLiteral("496,0 $");
    // The count is given with and without its mark, so the test can tell which of the two a report
    // prints.
    d.numDiasDeChuva = QStringLiteral("31 ?");
    d.numDiasDeChuvaSemMarca = QStringLiteral("31");
    return d;
}

// Finds the first element with that name, or null if the page has none. The pointer leads into the
// page's own list, so the page must outlive it. Used where a rectangle or picture is needed;
// Textos is enough for texts.
const TRelElemento *Elemento(const TRelPagina &p, const QString &nome)
{
    for (const TRelElemento &e : p.elementos)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

TEST_F(RelatoriosMedicao, DiariosImprimemOValorRecebidoPelasRegrasDoTipo)
{
    struct Caso {
        // A factory for each kind, because the constructors differ: level and flow reports also
        // take a TTipoCotaVazao. The caller sees them only through the shared base.
        std::function<std::unique_ptr<TRepMedicaoDiaria>(TDadosRelMedicaoDiaria)> criar;
        QString caixa;
        // media also decides whether the day of the minimum is expected.
        bool media, total;
        QString diasDeChuva;   // empty: not printed
    } casos[] = {
        {[](TDadosRelMedicaoDiaria d) { return std::make_unique<TRepChuvas>(std::move(d)); },
         " Chuvas Diárias (mm) ", false, true, "31"},
        {[](TDadosRelMedicaoDiaria d) { return std::make_unique<TRepClima>(std::move(d)); }, " Clima ", true, true,
         "31"},
        {[](TDadosRelMedicaoDiaria d) { return std::make_unique<TRepCotas>(std::move(d), TTipoCotaVazao::Cotas); },
         " Cotas Diárias (cm) ", true, false, {}},
        {[](TDadosRelMedicaoDiaria d) { return std::make_unique<TRepVazoes>(std::move(d), TTipoCotaVazao::Vazoes); },
         " Vazões Diárias (m3/s) ", true, false, {}},
    };
    for (const Caso &c : casos) {
        // Adds the case number to each failure, since the kinds share the checks below.
        SCOPED_TRACE(NumeroCaso(casos, c));
        std::unique_ptr<TRepMedicaoDiaria> r = c.criar(Diaria());
        const QList<TRelPagina> paginas = r->Executar();
        ASSERT_EQ(paginas.size(), 1);
        const TRelPagina &p = paginas[0];
        EXPECT_EQ(r->Titulo, "Chuvas (02650000, 03/1998)");
        EXPECT_EQ(p.Textos("qrlEstacaoNome"), QStringList{"Ponte Alta"});
        EXPECT_EQ(p.Textos("qrlEstacaoUF"), QStringList{"MG"});
        EXPECT_EQ(p.Textos("qrlNivelConsistencia"), QStringList{"Bruto"});
        EXPECT_EQ(p.Textos("qrlData"), QStringList{"03/1998"});
        EXPECT_EQ(p.Textos("qrlMedicoes"), QStringList{c.caixa});
        // Texts are printed as received, with the blank mark's spaces kept, so "1,0  " must not
        // come out trimmed.
        EXPECT_EQ(p.Textos("qrlMed01"), QStringList{"1,0  "});
        EXPECT_EQ(p.Textos("qrlMed02"), QStringList{"2,0 *"});
        EXPECT_EQ(p.Textos("qrlMed31"), QStringList{"31,0  "});
        EXPECT_EQ(p.Textos("qrlMaxima"), QStringList{"31,0 *"});
        EXPECT_EQ(p.Textos("qrlDiaMaxima"), QStringList{"31"});
        // An empty list means that the element is not on the page at all; an element printed
        // without text would give a list with one empty string.
        EXPECT_EQ(p.Textos("qrlMedia"), c.media ? QStringList{"16,0  "} : QStringList{});
        EXPECT_EQ(p.Textos("qrlDiaMinima"), c.media ? QStringList{"1"} : QStringList{});
        EXPECT_EQ(p.Textos("qrlTotal"), c.total ? QStringList{"496,0 $"} : QStringList{});
        // The expected "31" is the count without its mark; "31 ?" would fail here.
        EXPECT_EQ(p.Textos("qrlNumDiasDeChuva"), c.diasDeChuva.isEmpty() ? QStringList{} : QStringList{c.diasDeChuva});
        // No chart was handed over: the box is there, its picture empty.
        const TRelElemento *grafico = Elemento(p, "qrchtGrafico");
        ASSERT_TRUE(grafico);
        EXPECT_TRUE(grafico->figura.isNull());
    }
}

TEST_F(RelatoriosMedicao, HorariosPorTipoEDuasLeituras)
{
    TDadosRelMedicaoHoraria h;
    static_cast<TDadosRelMedicao &>(h) = Cabecalho();
    // Hours run from 0 to 23, so the texts add up to 276 and average 11,5, as set below.
    for (int hora = 0; hora < 24; ++hora)
        h.horas << QString::number(hora) + QStringLiteral("  ");
    h.maxima = QStringLiteral("23  ");
    h.total = QStringLiteral("276  ");
    h.media = QStringLiteral("11,5  ");
    h.grafico = QImage(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    h.grafico.fill(Qt::white);
    for (const TTipoHorario tipo : {TTipoHorario::Chuvas, TTipoHorario::Cotas}) {
        SCOPED_TRACE(int(tipo));
        h.tipo = tipo;
        const bool chuvas = tipo == TTipoHorario::Chuvas;
        std::unique_ptr<TRepMedicaoHoraria> r;
        if (chuvas)
            r = std::make_unique<TRepChuvas24>(h);
        else
            r = std::make_unique<TRepCotas24>(h);
        const QList<TRelPagina> paginas = r->Executar();
        ASSERT_FALSE(paginas.isEmpty());
        const TRelPagina &p = paginas[0];
        // Elements are named by prefix and two-digit hour, from qrlChuva00 to qrlChuva23 for rain
        // and likewise with qrlCota for levels.
        const QString prefixo = chuvas ? QStringLiteral("qrlChuva") : QStringLiteral("qrlCota");
        EXPECT_EQ(p.Textos(prefixo + "00"), QStringList{"0  "});
        EXPECT_EQ(p.Textos(prefixo + "23"), QStringList{"23  "});
        // The two kinds are opposites: rain prints the total and no mean, levels the mean and no
        // total, although both receive both values.
        EXPECT_EQ(p.Textos("qrlTotal"), chuvas ? QStringList{"276  "} : QStringList{});
        EXPECT_EQ(p.Textos("qrlMedia"), chuvas ? QStringList{} : QStringList{"11,5  "});
        const TRelElemento *grafico = Elemento(p, "qrchtGrafico");
        ASSERT_TRUE(grafico);
        // The picture must arrive in its own size; any scaling before this point would change the
        // 4 by 4.
        EXPECT_EQ(grafico->figura.size(), QSize(4, 4));
    }

    TDadosRelDuasLeituras d;
    static_cast<TDadosRelMedicao &>(d) = Cabecalho();
    d.chuvas = false;
    // The prefix and the derived name build the element names: qrlCota, the reading's number and
    // the day for readings, qrlCotaMedia and the day for the derived column.
    d.prefixo = QStringLiteral("Cota");
    d.derivado = QStringLiteral("Media");
    d.tituloDerivado = QStringLiteral("Média");
    for (int dia = 1; dia <= 31; ++dia) {
        // The text repeats the end of its element's name: reading 1 of day 1 is "101  " in
        // qrlCota101 and reading 2 of day 31 is "231 #" in qrlCota231, so a swapped reading or day
        // shows at once.
        d.leituras[0] << QStringLiteral("1%1  ").arg(dia, 2, 10, QLatin1Char('0'));
        d.leituras[1] << QStringLiteral("2%1 #").arg(dia, 2, 10, QLatin1Char('0'));
        d.derivados << QString::number(dia);
    }
    TRepCotasDuplas r(d);
    const QList<TRelPagina> paginas = r.Executar();
    ASSERT_FALSE(paginas.isEmpty());
    EXPECT_EQ(paginas[0].Textos("qrlCota101"), QStringList{"101  "});
    EXPECT_EQ(paginas[0].Textos("qrlCota231"), QStringList{"231 #"});
    EXPECT_EQ(paginas[0].Textos("qrlCotaMedia17"), QStringList{"17"});
    EXPECT_EQ(paginas[0].Textos("qrlTit3_2"), QStringList{"Média"});
    EXPECT_EQ(paginas[0].Textos("qrlStatus"), QStringList{"* - estimado; ? - duvidoso; # - régua seca"});
    // With chuvas false, no count of rainy days is printed.
    EXPECT_TRUE(paginas[0].Textos("qrlNumDiasDeChuva").isEmpty());
}

// The identification line takes as many fields as fit; a field that would
// pass the band starts a second line and the box grows by it; the last
// field of each line reaches the band's end.
TEST_F(RelatoriosMedicao, LinhaDeIdentificacaoQuebraQuandoNaoCabe)
{
    TDadosRelResumoDescarga d;
    static_cast<TDadosRelMedicao &>(d) = Cabecalho();
    // Drops the two common fields so that only the eight numbered ones share the line.
    d.identificacao.clear();
    for (int i = 1; i <= 8; ++i)
        d.identificacao << TCampoRelatorio{QStringLiteral("Campo de identificação %1:").arg(i),
                                           QStringLiteral("qrlCampo%1").arg(i), QString::number(i)};
    d.cota = QStringLiteral("123");
    TRepResumoDescarga r(d);
    const QList<TRelPagina> paginas = r.Executar();
    ASSERT_FALSE(paginas.isEmpty());
    const TRelPagina &p = paginas[0];
    EXPECT_EQ(p.Textos("qrlCota"), QStringList{"123"});
    const TRelElemento *primeiro = Elemento(p, "qrlCampo1");
    const TRelElemento *ultimo = Elemento(p, "qrlCampo8");
    const TRelElemento *moldura = Elemento(p, "qrsIdentificacao");
    // All three pointers are read below, so a missing element has to stop the test here.
    ASSERT_TRUE(primeiro && ultimo && moldura);
    // The margin of 4 asks for a real second line, not a slight shift in position.
    EXPECT_GT(ultimo->rect.top(), primeiro->rect.top() + 4);
    EXPECT_GT(moldura->rect.height(), 10);
    int naPrimeiraLinha = 0;
    double fimDaPrimeira = 0;
    for (int i = 1; i <= 8; ++i) {
        const TRelElemento *e = Elemento(p, QStringLiteral("qrlCampo%1").arg(i));
        ASSERT_TRUE(e);
        // Fields on one line share the same top edge. It is a double, hence the fuzzy comparison;
        // the rightmost edge found is where the first line ends.
        if (qFuzzyCompare(e->rect.top(), primeiro->rect.top())) {
            ++naPrimeiraLinha;
            fimDaPrimeira = std::max(fimDaPrimeira, e->rect.right());
        }
    }
    // Any break after the second to the seventh field is accepted, so the test does not depend on
    // the exact width of the texts.
    EXPECT_GT(naPrimeiraLinha, 1);
    EXPECT_LT(naPrimeiraLinha, 8);
    // The band ends 2 units inside the frame. The last field on each line is stretched to that
    // point, within 0.5, even when its text is short.
    EXPECT_NEAR(fimDaPrimeira, moldura->rect.right() - 2, 0.5);
    EXPECT_NEAR(ultimo->rect.right(), moldura->rect.right() - 2, 0.5);
}

}  // namespace
