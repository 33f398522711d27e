// The hourly editors without widgets: the summary box of stage and discharge,
// the rainfall day and the stored rainfall figures, the day step, the chart,
// validation and the text copies, under pt_BR.
#include "common/CasosTeste.h"
#include "core/LocaleTeste.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "editors/logic/MedicaoHoraria.h"

namespace {

class MedicaoHoraria : public LocaleBrasil {
protected:
    // A day of 24 values as typed, all real.
    static TCamposHorarios Dia(const QStringList &valores)
    {
        TCamposHorarios c;
        c.data = QStringLiteral("15/05/2004");
        c.origem = 1;
        c.valores = valores;
        for (const QString &v : valores)
            c.status << (v.trimmed().isEmpty() ? STATUS_BRANCO : STATUS_REAL);
        return c;
    }
    static QStringList Todos(const QString &v) { return QStringList(QList<QString>(HORAS_DIA, v)); }
};

TEST_F(MedicaoHoraria, CaixaDeCotasEVazoes)
{
    QStringList picos = Todos("100");
    picos[1] = picos[7] = "180";  // the maximum twice: the first hour
    picos[20] = "90";
    QStringList falta = Todos("150");
    falta[13] = "";
    QStringList negativo = Todos("2,5");
    negativo[5] = "-1";
    QStringList baixa = Todos("100");
    baixa[5] = "-5";  // a negative stage counts
    QStringList texto = Todos("150");
    texto[4] = "x";  // not a number: missing for the recalculation
    struct Caso {
        TTipoHorario tipo;
        QStringList valores;
        TCaixaHoraria esperado;
    } casos[] = {
        {TTipoHorario::Cotas, Todos("150"), {"150", "00", "150", "150", "00", {}, 1, 1, 1, 0}},
        {TTipoHorario::Cotas, picos, {"180", "01", "106", "90", "20", {}, 1, 1, 1, 0}},
        {TTipoHorario::Cotas, falta, {}},
        {TTipoHorario::Cotas, texto, {}},
        {TTipoHorario::Vazoes, Todos("2,5"), {"2,5", "00", "2,5", "2,5", "00", {}, 1, 1, 1, 0}},
        {TTipoHorario::Vazoes, negativo, {}},
        {TTipoHorario::Cotas, baixa, {"100", "00", "96", "-5", "05", {}, 1, 1, 1, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TCaixaHoraria r = RecalcularHoraria(c.tipo, Dia(c.valores));
        EXPECT_EQ(r.maxima, c.esperado.maxima) << c.valores.join(';').toStdString();
        EXPECT_EQ(r.horaMaxima, c.esperado.horaMaxima);
        EXPECT_EQ(r.media, c.esperado.media);
        EXPECT_EQ(r.minima, c.esperado.minima);
        EXPECT_EQ(r.horaMinima, c.esperado.horaMinima);
        EXPECT_EQ(r.statusMaxima, c.esperado.statusMaxima);
        EXPECT_EQ(r.statusMedia, c.esperado.statusMedia);
        EXPECT_EQ(r.statusMinima, c.esperado.statusMinima);
    }
    // A doubtful hour marks the three figures doubtful.
    TCamposHorarios d = Dia(Todos("150"));
    d.status[3] = STATUS_DUVIDOSO;
    const TCaixaHoraria r = RecalcularHoraria(TTipoHorario::Cotas, d);
    EXPECT_EQ(r.statusMaxima, STATUS_DUVIDOSO);
    EXPECT_EQ(r.statusMinima, STATUS_DUVIDOSO);
}

TEST_F(MedicaoHoraria, HoraDaMaximaGravadaEMostradaIgual)
{
    QStringList v = Todos("100");
    v[1] = v[7] = "180";
    const TCaixaHoraria caixa = RecalcularHoraria(TTipoHorario::Cotas, Dia(v));
    TBCotas24 r;
    GravarCamposHorarios(TTipoHorario::Cotas, r, Dia(v));
    GravarFigurasHorarias(r, caixa);
    EXPECT_EQ(r.HoraMaxima, 1);
    EXPECT_EQ(r.Maxima, 180);
    EXPECT_EQ(r.HoraMinima, 0);
    EXPECT_EQ(CaixaDoRegistro(TTipoHorario::Cotas, r), caixa);
    EXPECT_EQ(CaixaDoRegistro(TTipoHorario::Cotas, r).horaMaxima, "01");

    // Discharge: hour 00 in position 1, hour 23 in position 24.
    TBVazoes24 q;
    QStringList w = Todos("1,5");
    w[0] = "0,25";
    w[23] = "9,125";
    GravarCamposHorarios(TTipoHorario::Vazoes, q, Dia(w));
    EXPECT_EQ(q.GetVazao(1), 0.25);
    EXPECT_EQ(q.GetVazao(24), 9.125);
    EXPECT_EQ(ValorHora(q, 23), 9.125);
    EXPECT_EQ(q.GetVazaoStatus(24), STATUS_REAL);
    EXPECT_EQ(DataHoraria(q), CodificarData(15, 5, 2004));
}

TEST_F(MedicaoHoraria, PassoDeUmDiaDoCalendario)
{
    struct Caso {
        QString de;
        int passo;
        std::optional<QString> para;
    } casos[] = {
        {"01/03/2001", -1, "28/02/2001"}, {"01/01/2001", -1, "31/12/2000"}, {"28/02/2004", +1, "29/02/2004"},
        {"31/12/2003", +1, "01/01/2004"}, {"29/02/2004", +1, "01/03/2004"}, {"  /  /    ", +1, std::nullopt},
        {"31/02/2004", +1, std::nullopt}, {"", -1, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PassoDia(c.de, c.passo), c.para) << c.de.toStdString();
    EXPECT_EQ(DataSeguinte("28/02/2003"), "01/03/2003");
    EXPECT_EQ(DataSeguinte("  /  /    "), "");
}

TEST_F(MedicaoHoraria, GraficoDasHorasLegiveisComMedia)
{
    QStringList v = Todos("");
    v[0] = "10";
    v[5] = "abc";  // skipped
    v[23] = "20";
    const TModeloGrafico m = ModeloGraficoHorario(TTipoHorario::Cotas, v, "12340000", "15/05/2004");
    ASSERT_EQ(m.series.size(), 2);
    EXPECT_EQ(m.series[0].pontos, (QList<QPointF>{{0, 10}, {23, 20}}));
    EXPECT_EQ(m.series[0].tipo, TTipoSerieGrafico::Linha);
    EXPECT_EQ(m.series[1].pontos, (QList<QPointF>{{0, 15}, {23, 15}}));
    EXPECT_EQ(m.series[1].cor, QColor(0, 255, 0));
    EXPECT_TRUE(m.eixoX.fixo);
    EXPECT_EQ(m.eixoX.minimo, 0);
    EXPECT_EQ(m.eixoX.maximo, 23);
    EXPECT_EQ(m.eixoX.titulo, "15/05/2004");
    EXPECT_EQ(m.eixoY.titulo, "Cota (cm)");
    const TModeloGrafico vazio = ModeloGraficoHorario(TTipoHorario::Chuvas, Todos(""), "", "");
    EXPECT_TRUE(vazio.series[0].pontos.isEmpty());
    EXPECT_EQ(vazio.series[0].tipo, TTipoSerieGrafico::Barra);
    EXPECT_EQ(vazio.series[1].pontos, (QList<QPointF>{{0, 0}, {23, 0}}));
    EXPECT_EQ(vazio.eixoY.titulo, "Chuva (mm)");
}

TEST_F(MedicaoHoraria, ValidacaoParaNoPrimeiroCampoInvalido)
{
    const TCamposHorarios ok = Dia(Todos("150"));
    const TCaixaHoraria caixa = RecalcularHoraria(TTipoHorario::Cotas, ok);
    EXPECT_NO_THROW(ValidarCamposHorarios(TTipoHorario::Cotas, ok, caixa));
    struct Caso {
        const char *nome;
        std::function<void(TCamposHorarios &, TCaixaHoraria &)> estragar;
        int item;
    } casos[] = {
        {"data vazia", [](TCamposHorarios &c, TCaixaHoraria &) { c.data = ""; }, 210010},
        {"origem", [](TCamposHorarios &c, TCaixaHoraria &) { c.origem = NULO_INT; }, 210020},
        {"hora 05", [](TCamposHorarios &c, TCaixaHoraria &) { c.valores[5] = "9999999"; }, 210130},
        {"máxima texto", [](TCamposHorarios &, TCaixaHoraria &x) { x.maxima = "abc"; }, 210030},
        {"hora máxima 24", [](TCamposHorarios &, TCaixaHoraria &x) { x.horaMaxima = "24"; }, 210060},
        {"média", [](TCamposHorarios &, TCaixaHoraria &x) { x.media = "1,2,3"; }, 210050},
        {"hora mínima", [](TCamposHorarios &, TCaixaHoraria &x) { x.horaMinima = "-1"; }, 210070},
    };
    for (const Caso &c : casos) {
        TCamposHorarios campos = ok;
        TCaixaHoraria x = caixa;
        c.estragar(campos, x);
        try {
            ValidarCamposHorarios(TTipoHorario::Cotas, campos, x);
            ADD_FAILURE() << c.nome;
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().contains(MetaDados().Dado(c.item).Nome)) << c.nome << ": "
                                                                               << e.Mensagem().toStdString();
        }
    }
    // Rainfall validates its total, not a mean.
    TCamposHorarios chuva = Dia(Todos("1,0"));
    TCaixaHoraria x;
    x.maxima = "1,0";
    x.horaMaxima = "01";
    x.total = "abc";
    x.media = "abc";
    EXPECT_THROW(ValidarCamposHorarios(TTipoHorario::Chuvas, chuva, x), TExcecao);
    x.total = "23,0";
    EXPECT_NO_THROW(ValidarCamposHorarios(TTipoHorario::Chuvas, chuva, x));
}

// The rainfall day over hours 01 to 23 and the next day's hour 00.
TEST_F(MedicaoHoraria, DiaDeChuva)
{
    struct Caso {
        const char *nome;
        QStringList valores;
        double proxima;
        QString maxima, hora, total;
    } casos[] = {
        {"próximo dia maior", Todos("1,0"), 3.0, "3,0", "00", "26,0"},
        {"sem próximo dia", Todos("1,0"), 0, "1,0", "01", "23,0"},
        {"empate fica a hora do dia", Todos("3,0"), 3.0, "3,0", "01", "72,0"},
        {"zeros", Todos("0,0"), 0, "0,0", "01", "0,0"},
        {"zeros e próximo", Todos("0,0"), 1.5, "1,5", "00", "1,5"},
        {"hora falta", [] { QStringList v = Todos("1,0"); v[9] = ""; return v; }(), 3.0, "", "", ""},
    };
    for (const Caso &c : casos) {
        int leituras = 0;
        const TCaixaHoraria r = RecalcularChuvas24(Dia(c.valores), [&] {
            ++leituras;
            return c.proxima;
        });
        EXPECT_EQ(r.maxima, c.maxima) << c.nome;
        EXPECT_EQ(r.horaMaxima, c.hora) << c.nome;
        EXPECT_EQ(r.total, c.total) << c.nome;
        EXPECT_LE(leituras, 1) << c.nome;
    }
    // Hour 00 of the day is left out of the maximum; the first hour of 01 to 23 wins.
    QStringList v = Todos("1,0");
    v[0] = "9,0";
    v[4] = v[6] = "2,0";
    const TCaixaHoraria r = RecalcularChuvas24(Dia(v), [] { return 0.0; });
    EXPECT_EQ(r.maxima, "2,0");
    EXPECT_EQ(r.horaMaxima, "04");
    EXPECT_EQ(r.total, "25,0");  // 9 + 2 + 2 + 21 less the day's own 9
    EXPECT_EQ(r.statusMaxima, STATUS_REAL);
    EXPECT_EQ(r.statusTotal, STATUS_REAL);
}

TEST_F(MedicaoHoraria, HoraZeroSeguinteComoNumero)
{
    struct Caso {
        QString texto;
        double valor;
    } casos[] = {{"0", 0}, {"3,0", 3}, {"", 0}, {"  ", 0}, {"x", 0}, {"12,5", 12.5}};
    for (const Caso &c : casos)
        EXPECT_EQ(ChuvaHoraZeroComoNumero(c.texto), c.valor) << c.texto.toStdString();
}

// What is stored keeps the meaning of the hourly summaries; the box is derived
// from it, so saving and reopening moves nothing.
TEST_F(MedicaoHoraria, FigurasDeChuvaGuardadasNaoAndamAoSalvarEReabrir)
{
    QStringList v = Todos("1,0");
    v[0] = "2,0";
    v[15] = "4,0";
    TBChuvas24 r;
    GravarCamposHorarios(TTipoHorario::Chuvas, r, Dia(v));
    auto proxima = [] { return 3.0; };
    TCaixaHoraria anterior;
    for (int volta = 0; volta < 3; ++volta) {
        // Save: the box is recomputed from the typed values; the record gets the day's own summary.
        const TCaixaHoraria caixa = RecalcularChuvas24(Dia(v), proxima);
        GravarFigurasChuvas24(r);
        EXPECT_EQ(r.Total, 2.0 + 4.0 + 22 * 1.0);
        EXPECT_EQ(r.Maxima, 4.0);
        EXPECT_EQ(r.HoraMaxima, 15);
        // Reopen: the box shown from the stored figures is the one of the save.
        const TCaixaHoraria mostrada = CaixaDiaChuva(r, proxima);
        EXPECT_EQ(mostrada, caixa);
        EXPECT_EQ(mostrada.total, "29,0");  // 28 - 2 + 3
        EXPECT_EQ(mostrada.maxima, "4,0");
        EXPECT_EQ(mostrada.horaMaxima, "15");
        if (volta > 0) {
            EXPECT_EQ(mostrada, anterior);
        }
        anterior = mostrada;
    }
    // A record whose figures are missing shows an empty box and asks nothing of the next day.
    TBChuvas24 novo;
    bool perguntou = false;
    const TCaixaHoraria vazia = CaixaDiaChuva(novo, [&] {
        perguntou = true;
        return 1.0;
    });
    EXPECT_EQ(vazia, TCaixaHoraria{});
    EXPECT_FALSE(perguntou);
}

TEST_F(MedicaoHoraria, TextosCopiados)
{
    TTextoHorario d;
    d.data = "15/05/2004";
    d.origem = "Escala";
    for (int h = 0; h < HORAS_DIA; ++h) {
        d.valores << QString::number(100 + h);
        d.status << (h == 2 ? STATUS_ESTIMADO : STATUS_REAL);
    }
    d.valores[23] = "";
    d.status[23] = STATUS_BRANCO;
    d.caixa = {"122", "22", "111", "100", "00", {}, 2, 2, 2, 0};
    QString linhas;
    for (int h = 0; h < HORAS_DIA; ++h)
        linhas += QStringLiteral("%1\t%2\t%3\r\n")
                      .arg(h, 2, 10, QLatin1Char('0'))
                      .arg(d.valores[h])
                      .arg(d.status[h]);
    TTextoCopia t("\t");
    t.Linha("ANTES");
    TextoMedicaoHoraria(t, TTipoHorario::Cotas, d);
    EXPECT_EQ(t.Texto(), "ANTES\r\nData:\t15/05/2004\r\nOrigem dos dados:\tEscala\r\n\r\nCotas Horárias\r\n"
                         "==============\r\nHora\tCota (cm)\tStatus (*)\r\n" +
                             linhas +
                             "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                             "Máxima/Hora:\t122\t2\t22\r\nMédia:\t111\t2\r\nMínima/Hora:\t100\t2\t00\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Régua Seca (#)");

    TTextoCopia q(";");
    d.origem.reset();
    TextoMedicaoHoraria(q, TTipoHorario::Vazoes, d);
    QString linhasQ = linhas;
    linhasQ.replace('\t', ';');
    EXPECT_EQ(q.Texto(), "Data:;15/05/2004\r\n\r\nVazões Horárias\r\n===============\r\nHora;Vazão (m3/s);Status (*)\r\n" +
                             linhasQ +
                             "\r\nEstatísticas\r\n============\r\nEstatística;Valor;Status (*);Hora\r\n"
                             "Máxima/Hora:;122;2;22\r\nMédia:;111;2\r\nMínima/Hora:;100;2;00\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Régua Seca (#)");

    TTextoCopia c("\t");
    d.origem = "Pluviômetro";
    d.caixa = {"3,0", "00", {}, {}, {}, "26,0", 1, 0, 0, 1};
    TextoMedicaoHoraria(c, TTipoHorario::Chuvas, d);
    EXPECT_EQ(c.Texto(), "Data:\t15/05/2004\r\nOrigem dos dados:\tPluviômetro\r\n\r\nChuvas Horárias\r\n"
                         "===============\r\nHora\tChuva (mm)\tStatus (*)\r\n" +
                             linhas +
                             "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                             "Máxima/Hora:\t3,0\t1\t00\r\nTotal:\t26,0\t1\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Chuva Acumulada ($)");
}

TEST_F(MedicaoHoraria, MarcasPorTipo)
{
    QStringList chuva, cota;
    for (const TMarcaStatus &m : MarcasHorarias(TTipoHorario::Chuvas))
        chuva << m.marca + QString::number(m.codigo);
    for (const TMarcaStatus &m : MarcasHorarias(TTipoHorario::Vazoes))
        cota << m.marca + QString::number(m.codigo);
    EXPECT_EQ(chuva, (QStringList{" 0", "*2", "?3", "$4"}));
    EXPECT_EQ(cota, (QStringList{" 0", "*2", "?3", "#4", "!5", "@6", "/7"}));
    EXPECT_EQ(OpcoesStatusHorarias(TTipoHorario::Chuvas).last().titulo, "Acumulado");
    EXPECT_EQ(OpcoesStatusHorarias(TTipoHorario::Chuvas).last().codigo, STATUS_ACUMULADO);
}

}  // namespace
