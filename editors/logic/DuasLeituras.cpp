/*
 * Holds what the rainfall and stage two-reading editors share: converting typed fields into a
 * numeric month, and laying out the readings as a text copy or a chart. The differences between
 * the two kinds arrive as arguments, through the item set or the chart form, and the derived
 * column comes in already computed. LerMesDuasLeituras is the strict path, throwing in validating
 * mode, while the chart works straight from the texts and skips days without a number. No state is
 * kept between calls.
 */
#include "editors/logic/DuasLeituras.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"

QString MensagemHorasDuplas(int dadoHora1, int dadoHora2)
{
    return QLatin1Char('"') + MetaDados().Dado(dadoHora1).Nome + QStringLiteral("\" e \"") +
           MetaDados().Dado(dadoHora2).Nome + QStringLiteral("\" devem ser válidas e não podem estar vazias.");
}

QString MensagemHoraUnica(int dadoHora)
{
    return QStringLiteral("Os dados de \"") + MetaDados().Dado(dadoHora).Nome +
           QStringLiteral("\" devem ser válidos e não podem estar vazios.");
}

double TentarConverterHora(const QString &texto)
{
    // The mask is removed before the emptiness test, so that its leftover characters do not count
    // as a typed hour.
    const QString t = LimparMascaraHora(texto).trimmed();
    if (t.isEmpty())
        return NULO_DATA;
    try {
        return ConverterHora(t);
    } catch (...) {
        // Any conversion failure becomes null, so callers cannot tell a malformed hour from an
        // empty one.
        return NULO_DATA;
    }
}

void TextoDuasLeituras(TTextoCopia &t, const TTextoDuplo &d)
{
    for (const TCampoTexto &c : d.identificacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(d.tituloTabela);
    t.Linha(d.sublinhado);
    t.Campos(d.cabecalho);
    // All DIAS_MES_MAXIMO rows are written whatever the month. Where a list is shorter, value()
    // supplies an empty text or status 0.
    for (int i = 0; i < DIAS_MES_MAXIMO; ++i)
        t.Campos({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), d.leituras.valores1.value(i),
                  QString::number(d.leituras.status1.value(i)), d.leituras.valores2.value(i),
                  QString::number(d.leituras.status2.value(i)), d.derivados.value(i)});
    TextoEstatisticas(t, d.figuras, d.legenda);
}

TModeloGrafico ModeloGraficoDuasLeituras(TFormaDuasLeituras forma, const TLeiturasDuplas &l,
                                         const QStringList &derivados, const QString &titulo,
                                         const QString &tituloMes, const QString &tituloValores)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.fundo = Qt::white;
    m.legenda = true;
    m.eixoX.titulo = tituloMes;
    // The day axis ends at the month's last day (28 to 31).
    const int dias = DiasDoMes(tituloMes);
    // The month text serves both as the axis title and as the source of the day count, so it must
    // be a month DiasDoMes can read.
    m.eixoX.fixo = true;
    m.eixoX.minimo = 1;
    m.eixoX.maximo = dias;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = tituloValores;
    m.eixoY.formato = QStringLiteral("#####0");
    const bool chuvas = forma == TFormaDuasLeituras::Chuvas;
    // The three bars of a rainfall day stand side by side around the day.
    auto serie = [chuvas](const QString &nome, const QColor &cor, const QStringList &textos, double deslocamento) {
        TSerieGrafico s;
        s.tipo = chuvas ? TTipoSerieGrafico::Barra : TTipoSerieGrafico::Linha;
        s.nome = nome;
        s.cor = cor;
        s.largura = 2;
        // The offset moves bars only: on day 5 the rainfall bars stand at 4.7, 5 and 5.3, while
        // the stage points stay at 5.
        for (const QPointF &p : PontosDiarios(textos).pontos)
            if (TModeloGrafico::PontoPresente(p))
                s.pontos << QPointF(p.x() + (chuvas ? deslocamento : 0), p.y());
        return s;
    };
    const TSerieGrafico s1 = serie(QStringLiteral("1ª hora"), Qt::blue, l.valores1, -0.3);
    const TSerieGrafico s2 = serie(QStringLiteral("2ª hora"), Qt::red, l.valores2, 0);
    const TSerieGrafico s3 = serie(chuvas ? QStringLiteral("Total") : QStringLiteral("Média Diária"),
                                   QColor(0, 255, 255), derivados, 0.3);
    // Rainfall ends here, without a monthly mean line.
    if (chuvas) {
        m.series = {s1, s2, s3};
        return m;
    }
    TSerieGrafico media;
    media.nome = QStringLiteral("Média Mensal");
    media.cor = QColor(0, 255, 0);
    media.largura = 2;
    // The mean of every reading of both hours counted together.
    double soma = 0;
    int n = 0;
    for (const QStringList *col : {&l.valores1, &l.valores2})
        for (const QPointF &p : PontosDiarios(*col).pontos)
            if (TModeloGrafico::PontoPresente(p)) {
                soma += p.y();
                ++n;
            }
    // Readings weigh equally, not days: 100 and 200 on day 1 with only 300 on day 2 give 600 / 3 =
    // 200, although the only complete day averages 150. The test on n avoids dividing by zero.
    const double mm = n > 0 ? soma / n : 0;
    // Two points at the same height draw the mean as a horizontal line across the month.
    media.Adicionar(1, mm);
    media.Adicionar(dias, mm);
    m.series = {media, s1, s2, s3};
    return m;
}

TMesDuasLeituras LerMesDuasLeituras(const TItensDuasLeituras &it, const TCamposDuasLeituras &c,
                                    const TCaixaEstatisticas &caixa, TLeituraTextos modo)
{
    const bool validar = modo == TLeituraTextos::Validar;
    const TBMetaDados &md = MetaDados();
    TMesDuasLeituras m;
    m.data = LerData(it.data, c.mes, modo);
    // The order of the reads decides which invalid field is reported first, so moving a line
    // changes the message the user gets.
    if (validar) {
        md.ChecarDado(it.hora1, c.hora1);
        md.ChecarDado(it.hora2, c.hora2);
    }
    // This conversion does not throw; a null hour is carried along and judged at the end.
    m.hora1 = TentarConverterHora(c.hora1);
    m.hora2 = TentarConverterHora(c.hora2);
    m.origem = LerCombo(it.origem, c.origem, modo);
    const TLeiturasDuplas &l = c.leituras;
    // Day by day, a bad second reading of day 1 is reported before a bad first reading of day 2;
    // column by column, it is the reverse.
    if (it.diaADia) {
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            m.valores1[d - 1] = LerReal(it.leitura1 + 10 * (d - 1), l.valores1.value(d - 1), modo);
            m.valores2[d - 1] = LerReal(it.leitura2 + 10 * (d - 1), l.valores2.value(d - 1), modo);
            // A status missing from the list counts as blank.
            m.status1[d - 1] = l.status1.value(d - 1, STATUS_BRANCO);
            m.status2[d - 1] = l.status2.value(d - 1, STATUS_BRANCO);
        }
    } else {
        LerValores(m.valores1, m.status1, it.leitura1, l.valores1, l.status1, modo);
        LerValores(m.valores2, m.status2, it.leitura2, l.valores2, l.status2, modo);
    }
    m.estatisticas = LerFiguras(it.figuras, caixa, modo);
    // Comes after the figures, so an invalid figure is reported before a missing hour. Outside
    // validation the hours may stay null.
    if (validar && (m.hora1 == NULO_DATA || m.hora2 == NULO_DATA))
        throw EUExcecao(it.hora1 == it.hora2 ? MensagemHoraUnica(it.hora1) : MensagemHorasDuplas(it.hora1, it.hora2));
    return m;
}
