#include "editors/logic/MedicaoDiaria.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"

const QList<TMarcaStatus> &MarcasCotaVazao()
{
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

std::array<bool, DIAS_MES_MAXIMO> DiasHabilitados(const QString &textoMes)
{
    const int n = DiasNoMesTexto(LimparMascaraData(textoMes));
    std::array<bool, DIAS_MES_MAXIMO> dias{};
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
    mes += delta;
    while (mes > 12)
        mes -= 12, ++ano;
    while (mes < 1)
        mes += 12, --ano;
    if (!DataValida(1, mes, ano))
        return std::nullopt;
    return FormatarData(QStringLiteral("mm/yyyy"), CodificarData(1, mes, ano));
}

TPontosDiarios PontosDiarios(const QStringList &textos)
{
    TPontosDiarios r;
    double soma = 0;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const QString t = d <= textos.size() ? textos[d - 1].trimmed() : QString();
        const double v = t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
        r.pontos.append(QPointF(d, v));
        if (v != NULO_REAL) {
            soma += v;
            ++r.quantidade;
        }
    }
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

TModeloGrafico ModeloGraficoDiario(const QStringList &textos, TFormaGraficoDiario forma, const QString &titulo,
                                   const QString &tituloMes, const QString &tituloValores,
                                   const QString &formatoValores)
{
    TModeloGrafico m;
    m.titulo = titulo;
    m.fundo = Qt::white;
    m.eixoX.titulo = tituloMes;
    m.eixoX.fixo = true;
    m.eixoX.minimo = 1;
    m.eixoX.maximo = DIAS_MES_MAXIMO;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = tituloValores;
    m.eixoY.formato = formatoValores;

    const TPontosDiarios p = PontosDiarios(textos);
    TSerieGrafico media = SerieMedia(1, DIAS_MES_MAXIMO, p.media);
    if (p.quantidade == 0)
        media.Limpar();  // an empty month has no mean to draw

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
