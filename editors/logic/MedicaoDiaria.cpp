/*
 * Converts a daily editor's texts and status codes into numbers, a chart model and copied text,
 * and formats the figures for showing again. The Ler functions bring texts in, with TLeituraTextos
 * choosing between raising on the first bad item and reading bad text as null. Null is carried by
 * NULO_REAL, NULO_INT and NULO_DATA, so zero remains a real value. Blank and real values share one
 * mark, which is why LerStatus and IndiceStatus mirror each other and must change together.
 */
#include "editors/logic/MedicaoDiaria.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"

const QList<TMarcaStatus> &MarcasCotaVazao()
{
    // No item carries STATUS_REAL: IndiceStatus sends it to the blank item, and LerStatus recovers
    // it from the presence of text.
    static const QList<TMarcaStatus> m = {
        {QStringLiteral(" "), STATUS_BRANCO},         {QStringLiteral("*"), STATUS_ESTIMADO},
        {QStringLiteral("?"), STATUS_DUVIDOSO},       {QStringLiteral("#"), STATUS_REGUA_SECA},
        {QStringLiteral("!"), STATUS_REGUA_SUBMERSA}, {QStringLiteral("@"), STATUS_RIO_SECO},
        {QStringLiteral("/"), STATUS_RIO_CORTADO},
    };
    return m;
}

const QList<TOpcaoStatus> &OpcoesStatusCotaVazao()
{
    // Unlike the combo marks, this list offers STATUS_REAL and not STATUS_BRANCO. Go by the code,
    // not the button name: rbAcumulado sets STATUS_REGUA_SECA.
    static const QList<TOpcaoStatus> o = {
        {QStringLiteral("rbNormal"), QStringLiteral("Normal"), STATUS_REAL},
        {QStringLiteral("rbEstimado"), QStringLiteral("Estimado"), STATUS_ESTIMADO},
        {QStringLiteral("rbDuvidoso"), QStringLiteral("Duvidoso"), STATUS_DUVIDOSO},
        {QStringLiteral("rbAcumulado"), QStringLiteral("Régua Seca"), STATUS_REGUA_SECA},
        {QStringLiteral("RbRioCortado"), QStringLiteral("Rio Cortado"), STATUS_RIO_CORTADO},
        {QStringLiteral("RbSeco"), QStringLiteral("Rio Seco"), STATUS_RIO_SECO},
        {QStringLiteral("RbCoberta"), QStringLiteral("Régua Coberta"), STATUS_REGUA_SUBMERSA},
    };
    return o;
}

// The blank combo item stands for two codes, so the text decides between them: "12" with 0 gives
// 1, and an empty text with 1 gives 0. Other codes pass through whether or not there is text, so
// an empty day can keep 4 (dry gauge), and NULO_INT stays NULO_INT.
int LerStatus(const QString &textoValor, int codigoCombo)
{
    const bool vazio = textoValor.trimmed().isEmpty();
    if (vazio && codigoCombo == STATUS_REAL)
        return STATUS_BRANCO;
    if (!vazio && codigoCombo == STATUS_BRANCO)
        return STATUS_REAL;
    return codigoCombo;
}

int IndiceStatus(const QList<TMarcaStatus> &marcas, int codigo)
{
    const int procurado = codigo == STATUS_REAL ? STATUS_BRANCO : codigo;
    for (int i = 0; i < marcas.size(); ++i)
        if (marcas[i].codigo == procurado)
            return i;
    return -1;
}

QString MarcaStatus(const QList<TMarcaStatus> &marcas, int codigo)
{
    const int i = IndiceStatus(marcas, codigo);
    return i < 0 ? QString() : marcas[i].marca;
}

int DiasDoMes(const QString &textoMes)
{
    return DiasNoMesTexto(LimparMascaraData(textoMes));
}

std::array<bool, DIAS_MES_MAXIMO> DiasHabilitados(const QString &textoMes)
{
    const int n = DiasDoMes(textoMes);
    std::array<bool, DIAS_MES_MAXIMO> dias{};
    // Day d sits at index d - 1. Days 1 to 28 exist in every month, so only the last three depend
    // on n: "02/2024" gives 29, which leaves indices 29 and 30 false.
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        dias[d - 1] = d <= 28 || d <= n;
    return dias;
}

std::optional<QString> PassoMes(const QString &textoMes, int delta)
{
    const double data = TentarConverterData(LimparMascaraData(textoMes).trimmed());
    if (data == NULO_DATA)
        return std::nullopt;
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(data, dia, mes, ano);
    // Only month and year take part; the day is dropped and 1 used below, so a step can't land on
    // a day the new month lacks. The loops carry any delta across years: 11/2023 plus 14 gives
    // month 25, then 13 of 2024, then 1 of 2025.
    mes += delta;
    while (mes > 12)
        mes -= 12, ++ano;
    while (mes < 1)
        mes += 12, --ano;
    // A step may leave the range of valid dates; it then gives nothing instead of encoding a bad
    // date.
    if (!DataValida(1, mes, ano))
        return std::nullopt;
    return FormatarData(QStringLiteral("mm/yyyy"), CodificarData(1, mes, ano));
}

TPontosDiarios PontosDiarios(const QStringList &textos)
{
    TPontosDiarios r;
    double soma = 0;
    // Always runs to 31, whatever the list's length: absent texts count as empty and extra ones
    // are ignored. Null days still get a point, but stay out of the sum and the count, so "10",
    // "", "20" gives a mean of 15 over 2 values.
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const QString t = d <= textos.size() ? textos[d - 1].trimmed() : QString();
        const double v = t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
        r.pontos.append(QPointF(d, v));
        if (v != NULO_REAL) {
            soma += v;
            ++r.quantidade;
        }
    }
    // The test avoids dividing by zero; callers must look at quantidade to tell a mean of 0 from
    // no values at all.
    r.media = r.quantidade > 0 ? soma / r.quantidade : 0;
    return r;
}

TSerieGrafico SerieMedia(double inicio, double fim, double media)
{
    TSerieGrafico s;
    s.nome = QStringLiteral("Média");
    s.cor = QColor(0, 255, 0);  // lime
    s.largura = 2;
    s.Adicionar(inicio, media);
    s.Adicionar(fim, media);
    return s;
}

// tituloMes does two jobs: it is the title of the day axis and the month text from which the axis
// end is worked out, so it has to remain a month text.
TModeloGrafico ModeloGraficoDiario(const QStringList &textos, TFormaGraficoDiario forma, const QString &titulo,
                                   const QString &tituloMes, const QString &tituloValores,
                                   const QString &formatoValores)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.fundo = Qt::white;
    m.eixoX.titulo = tituloMes;
    // The day axis ends at the month's last day (28 to 31).
    const int dias = DiasDoMes(tituloMes);
    m.eixoX.fixo = true;
    m.eixoX.minimo = 1;
    m.eixoX.maximo = dias;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = tituloValores;
    m.eixoY.formato = formatoValores;

    const TPontosDiarios p = PontosDiarios(textos);
    TSerieGrafico media = SerieMedia(1, dias, p.media);
    if (p.quantidade == 0)
        media.Limpar();  // an empty month has no mean to draw

    // Both shapes are always built and only the one chosen by forma receives the points. The other
    // stays in the model empty, so the series keep their positions 0, 1 and 2 in either form.
    TSerieGrafico linha;
    linha.nome = QStringLiteral("Valores");
    linha.cor = Qt::blue;
    linha.largura = 2;
    linha.marcas = true;
    linha.corMarcas = Qt::yellow;
    TSerieGrafico barras;
    barras.tipo = TTipoSerieGrafico::Barra;
    barras.nome = QStringLiteral("Valores");
    barras.cor = Qt::blue;
    (forma == TFormaGraficoDiario::Barras ? barras : linha).pontos = p.pontos;
    m.series = {media, linha, barras};
    return m;
}

void TextoMedicaoDiaria(TTextoCopia &t, const TTextoDiario &d)
{
    t.Campos({d.data.rotulo, d.data.valor});
    for (const TCampoTexto &c : d.identificacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(d.tituloTabela);
    t.Linha(d.sublinhado);
    t.Campos({d.rotuloLinha, d.cabecalhoValor, QStringLiteral("Status (*)")});
    // Row numbers have two digits and start at primeiraLinha: 1 gives "01", 0 gives "00". Lists
    // shorter than linhas give empty values and status 0.
    for (int i = 0; i < d.linhas; ++i)
        t.Campos({QStringLiteral("%1").arg(i + d.primeiraLinha, 2, 10, QLatin1Char('0')), d.valores.value(i),
                  QString::number(d.status.value(i))});
    TextoEstatisticas(t, d.figuras, d.legenda, d.rotuloLinha);
}

void TextoEstatisticas(TTextoCopia &t, const QList<TFiguraTexto> &figuras, const QString &legenda,
                       const QString &rotuloLinha)
{
    t.Linha();
    t.Linha(QStringLiteral("Estatísticas"));
    t.Linha(QStringLiteral("============"));
    t.Campos({QStringLiteral("Estatística"), QStringLiteral("Valor"), QStringLiteral("Status (*)"), rotuloLinha});
    for (const TFiguraTexto &f : figuras) {
        QStringList c{f.rotulo, f.valor, QString::number(f.status)};
        // Figures without a day end after the status, with no empty fourth column.
        if (f.comDia)
            c << f.dia;
        t.Campos(c);
    }
    t.Linha();
    t.Linha(QStringLiteral("(*) ") + legenda);
}

QString LegendaTextoCotaVazao()
{
    return QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Valor Estimado (*); ") + QStringLiteral("3 - Valor Duvidoso (?); ") +
           QStringLiteral("4 - Régua Seca (#)");
}

double LerReal(int dadoID, const QString &texto, TLeituraTextos modo)
{
    // Tolerar never consults the data item and trims the text first. Validar hands over the text
    // as it is, and the check must precede the conversion because it is what raises the item's
    // exception.
    if (modo == TLeituraTextos::Tolerar)
        return TentarConverterReal(texto.trimmed());
    MetaDados().ChecarDado(dadoID, texto);
    return ConverterReal(texto);
}

int LerInteiro(int dadoID, const QString &texto, TLeituraTextos modo)
{
    if (modo == TLeituraTextos::Tolerar)
        return TentarConverterInteiro(texto.trimmed());
    MetaDados().ChecarDado(dadoID, texto);
    return ConverterInteiro(texto);
}

double LerData(int dadoID, const QString &texto, TLeituraTextos modo)
{
    if (modo == TLeituraTextos::Tolerar)
        return TentarConverterData(texto.trimmed());
    MetaDados().ChecarDado(dadoID, texto);
    return ConverterData(texto);
}

int LerCombo(int dadoID, int valor, TLeituraTextos modo)
{
    // The check works on text, so no choice is passed as an empty text; otherwise the number
    // behind NULO_INT would be checked as if chosen.
    if (modo == TLeituraTextos::Validar)
        MetaDados().ChecarDado(dadoID, valor == NULO_INT ? QString() : QString::number(valor));
    return valor;
}

// The length of valores sets the count, and status must be at least as long, as it is indexed
// without a check. Value i uses item primeiro + 10 * i, so the third has primeiro + 20. When
// validation raises partway, the elements before the failing one are already overwritten.
void LerValores(std::span<double> valores, std::span<int> status, int primeiro, const QStringList &textos,
                const QList<int> &statusLidos, TLeituraTextos modo)
{
    for (int i = 0; i < int(valores.size()); ++i) {
        valores[i] = LerReal(primeiro + 10 * i, textos.value(i), modo);
        status[i] = statusLidos.value(i, STATUS_BRANCO);
    }
}

TEstatisticasMes LerFiguras(const TItensFiguras &it, const TCaixaEstatisticas &c, TLeituraTextos modo)
{
    // Item 0 means the kind has no such figure: its text is ignored and the result is null, with
    // no check in either mode. The statuses below are copied regardless.
    auto real = [modo](int item, const QString &texto) { return item ? LerReal(item, texto, modo) : NULO_REAL; };
    auto inteiro = [modo](int item, const QString &texto) { return item ? LerInteiro(item, texto, modo) : NULO_INT; };
    TEstatisticasMes e;
    e.maxima = real(it.maxima, c.maxima);
    e.diaMaxima = inteiro(it.diaMaxima, c.diaMaxima);
    e.media = real(it.media, c.media);
    e.minima = real(it.minima, c.minima);
    e.diaMinima = inteiro(it.diaMinima, c.diaMinima);
    e.total = real(it.total, c.total);
    e.numDiasDeChuva = inteiro(it.numDiasDeChuva, c.numDiasDeChuva);
    e.statusMaxima = c.statusMaxima;
    e.statusMedia = c.statusMedia;
    e.statusMinima = c.statusMinima;
    e.statusTotal = c.statusTotal;
    e.statusNumDiasDeChuva = c.statusNumDiasDeChuva;
    return e;
}

QString FormatarFigura(int dadoID, double valor) { return MetaDados().FormatarDado(dadoID, valor); }

TCaixaEstatisticas TextosEstatisticas(const TItensFiguras &it, const TEstatisticasMes &e, TFormatarFigura formatar)
{
    auto real = [formatar](int item, double v) { return item ? formatar(item, v) : QString(); };
    // The integer null has to become the real null before formatting, or it would reach the
    // formatter as an ordinary number. Days and counts always use FormatarFigura; only the real
    // figures go through formatar.
    auto inteiro = [](int item, int v) { return item ? FormatarFigura(item, v == NULO_INT ? NULO_REAL : v) : QString(); };
    TCaixaEstatisticas c;
    c.maxima = real(it.maxima, e.maxima);
    c.diaMaxima = inteiro(it.diaMaxima, e.diaMaxima);
    c.media = real(it.media, e.media);
    c.minima = real(it.minima, e.minima);
    c.diaMinima = inteiro(it.diaMinima, e.diaMinima);
    c.total = real(it.total, e.total);
    c.numDiasDeChuva = inteiro(it.numDiasDeChuva, e.numDiasDeChuva);
    c.statusMaxima = e.statusMaxima;
    c.statusMedia = e.statusMedia;
    c.statusMinima = e.statusMinima;
    c.statusTotal = e.statusTotal;
    c.statusNumDiasDeChuva = e.statusNumDiasDeChuva;
    return c;
}

TEstatisticasMes StatusMostrados(const TEstatisticasMes &e, const QList<TMarcaStatus> &marcas)
{
    // LerStatus looks only at whether there is text, so "0" serves for any figure present. A
    // status 1 selects the blank item, code 0, and comes back as 1 with a figure or 0 without one;
    // a code with no mark gives NULO_INT.
    auto lido = [&marcas](int status, bool comValor) {
        const int i = IndiceStatus(marcas, status);
        return LerStatus(comValor ? QStringLiteral("0") : QString(), i < 0 ? NULO_INT : marcas[i].codigo);
    };
    TEstatisticasMes r = e;
    r.statusMaxima = lido(e.statusMaxima, e.maxima != NULO_REAL);
    r.statusMedia = lido(e.statusMedia, e.media != NULO_REAL);
    r.statusMinima = lido(e.statusMinima, e.minima != NULO_REAL);
    r.statusTotal = lido(e.statusTotal, e.total != NULO_REAL);
    r.statusNumDiasDeChuva = lido(e.statusNumDiasDeChuva, e.numDiasDeChuva != NULO_INT);
    return r;
}
