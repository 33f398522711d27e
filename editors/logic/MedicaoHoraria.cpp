#include "editors/logic/MedicaoHoraria.h"

#include "calc/CalcSeries.h"
#include "calc/ResumoHorario.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"

const TItensHorarios &ItensHorarios(TTipoHorario tipo)
{
    static const TItensHorarios cotas{210010, 210020, DADO_COTA_HORA0, 210030, 210040, 210050, 210060, 210070, 0};
    static const TItensHorarios vazoes{260010, 0, DADO_VAZAO_HORA0, 260020, 260030, 260040, 260050, 260060, 0};
    static const TItensHorarios chuvas{220010, 220020, DADO_CHUVA_HORA0, 220030, 0, 0, 220050, 0, 220040};
    return tipo == TTipoHorario::Cotas ? cotas : tipo == TTipoHorario::Vazoes ? vazoes : chuvas;
}

const TTextosHorarios &TextosHorarios(TTipoHorario tipo)
{
    static const TTextosHorarios cotas{
        QStringLiteral("Cotas 24 Leituras"), QStringLiteral("Cotas Horárias (cm)"), QStringLiteral("Cota (cm)"),
        QStringLiteral("#####0"),            QStringLiteral("Cotas Horárias"),      QStringLiteral("=============="),
        QStringLiteral("Cota (cm)"),         QStringLiteral(" Cotas Horárias (cm) "), QStringLiteral("edtCota"),
        QStringLiteral("cbCotaStatus")};
    static const TTextosHorarios vazoes{
        QStringLiteral("Vazões 24 Leituras"), QStringLiteral("Vazões Horárias (m³/s)"),
        QStringLiteral("Vazão (m³/s)"),       QStringLiteral("#####0.0"),
        QStringLiteral("Vazões Horárias"),    QStringLiteral("==============="),
        QStringLiteral("Vazão (m3/s)"),       QStringLiteral(" Vazões Horárias (m³/s) "),
        QStringLiteral("edtCota"),            QStringLiteral("cbCotaStatus")};
    static const TTextosHorarios chuvas{
        QStringLiteral("Chuvas 24 Leituras"), QStringLiteral("Chuvas Horárias (mm)"), QStringLiteral("Chuva (mm)"),
        QStringLiteral("####0.0"),            QStringLiteral("Chuvas Horárias"),      QStringLiteral("==============="),
        QStringLiteral("Chuva (mm)"),         QStringLiteral(" Chuvas Horárias (mm) "), QStringLiteral("edtChuva"),
        QStringLiteral("cbChuvaStatus")};
    return tipo == TTipoHorario::Cotas ? cotas : tipo == TTipoHorario::Vazoes ? vazoes : chuvas;
}

const QList<TMarcaStatus> &MarcasHorarias(TTipoHorario tipo)
{
    static const QList<TMarcaStatus> chuvas = {{QStringLiteral(" "), STATUS_BRANCO},
                                               {QStringLiteral("*"), STATUS_ESTIMADO},
                                               {QStringLiteral("?"), STATUS_DUVIDOSO},
                                               {QStringLiteral("$"), STATUS_ACUMULADO}};
    return tipo == TTipoHorario::Chuvas ? chuvas : MarcasCotaVazao();
}

const QList<TOpcaoStatus> &OpcoesStatusHorarias(TTipoHorario tipo)
{
    static const QList<TOpcaoStatus> chuvas = {
        {QStringLiteral("rbNormal"), QStringLiteral("Normal"), STATUS_REAL},
        {QStringLiteral("rbEstimado"), QStringLiteral("Estimado"), STATUS_ESTIMADO},
        {QStringLiteral("rbDuvidoso"), QStringLiteral("Duvidoso"), STATUS_DUVIDOSO},
        {QStringLiteral("rbAcumulado"), QStringLiteral("Acumulado"), STATUS_ACUMULADO},
    };
    return tipo == TTipoHorario::Chuvas ? chuvas : OpcoesStatusCotaVazao();
}

QString LegendaStatusHoraria(TTipoHorario tipo)
{
    return tipo == TTipoHorario::Chuvas ? QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado")
                                        : QStringLiteral("* - estimado; ? - duvidoso; # - régua seca");
}

QString LegendaStatusHoraria2(TTipoHorario tipo)
{
    return tipo == TTipoHorario::Chuvas ? QString()
                                        : QStringLiteral("!- régua coberta; @ - rio seco; / - rio cortado;  ");
}

QString LegendaTextoHoraria(TTipoHorario tipo)
{
    if (tipo != TTipoHorario::Chuvas)
        return LegendaTextoCotaVazao();
    return QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Valor Estimado (*); ") + QStringLiteral("3 - Valor Duvidoso (?); ") +
           QStringLiteral("4 - Chuva Acumulada ($)");
}

std::unique_ptr<TBMedicao> NovoRegistroHorario(TTipoHorario tipo)
{
    if (tipo == TTipoHorario::Cotas)
        return std::make_unique<TBCotas24>();
    if (tipo == TTipoHorario::Vazoes)
        return std::make_unique<TBVazoes24>();
    return std::make_unique<TBChuvas24>();
}

double DataHoraria(const TBMedicao &r)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->Data;
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->Data;
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->Data;
    return NULO_DATA;
}

double ValorHora(const TBMedicao &r, int hora)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->GetCota(hora);
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->GetVazao(hora + 1);  // positions 1 to 24
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->GetChuva(hora);
    return NULO_REAL;
}

int StatusHora(const TBMedicao &r, int hora)
{
    if (const auto *c = dynamic_cast<const TBCotas24 *>(&r))
        return c->GetCotaStatus(hora);
    if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        return v->GetVazaoStatus(hora + 1);
    if (const auto *ch = dynamic_cast<const TBChuvas24 *>(&r))
        return ch->GetChuvaStatus(hora);
    return STATUS_BRANCO;
}

namespace {

void DefinirHora(TBMedicao &r, int hora, double valor, int status)
{
    if (auto *c = dynamic_cast<TBCotas24 *>(&r)) {
        c->SetCota(hora, valor);
        c->SetCotaStatus(hora, status);
    } else if (auto *v = dynamic_cast<TBVazoes24 *>(&r)) {
        v->SetVazao(hora + 1, valor);
        v->SetVazaoStatus(hora + 1, status);
    } else if (auto *ch = dynamic_cast<TBChuvas24 *>(&r)) {
        ch->SetChuva(hora, valor);
        ch->SetChuvaStatus(hora, status);
    }
}

void DefinirDataOrigem(TBMedicao &r, double data, int origem)
{
    if (auto *c = dynamic_cast<TBCotas24 *>(&r)) {
        c->Data = data;
        c->TipoMedicaoCotas = origem;
    } else if (auto *v = dynamic_cast<TBVazoes24 *>(&r)) {
        v->Data = data;
    } else if (auto *ch = dynamic_cast<TBChuvas24 *>(&r)) {
        ch->Data = data;
        ch->TipoMedicaoChuvas = origem;
    }
}

}  // namespace

QString FormatarValorHorario(int dadoID, double valor)
{
    return valor == NULO_REAL ? QString() : MetaDados().FormatarDado(dadoID, valor);
}

QString FormatarHora(int hora) { return hora == NULO_INT ? QString() : FormatarReal(QStringLiteral("00"), hora); }

std::optional<QString> PassoDia(const QString &textoData, int delta)
{
    const double data = TentarConverterData(LimparMascaraData(textoData).trimmed());
    if (data == NULO_DATA)
        return std::nullopt;
    return FormatarData(QStringLiteral("dd/mm/yyyy"), data + delta);
}

QString DataSeguinte(const QString &textoData) { return PassoDia(textoData, +1).value_or(QString()); }

TModeloGrafico ModeloGraficoHorario(TTipoHorario tipo, const QStringList &textos, const QString &titulo,
                                    const QString &tituloData)
{
    const TTextosHorarios &tx = TextosHorarios(tipo);
    TModeloGrafico m;
    m.titulo = titulo;
    m.fundo = Qt::white;
    m.eixoX.titulo = tituloData;
    m.eixoX.fixo = true;
    m.eixoX.minimo = 0;
    m.eixoX.maximo = HORAS_DIA - 1;
    m.eixoX.formato = QStringLiteral("#0");
    m.eixoY.titulo = tx.eixoValores;
    m.eixoY.formato = tx.formatoEixo;

    TSerieGrafico valores;
    valores.nome = QStringLiteral("Valores");
    valores.cor = Qt::blue;
    if (tipo == TTipoHorario::Chuvas) {
        valores.tipo = TTipoSerieGrafico::Barra;
    } else {
        valores.largura = 2;
        valores.marcas = true;
    }
    double soma = 0;
    for (int h = 0; h < HORAS_DIA; ++h) {
        const QString t = textos.value(h).trimmed();
        const double v = t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
        if (v == NULO_REAL)
            continue;
        valores.Adicionar(h, v);
        soma += v;
    }
    const double media = valores.pontos.isEmpty() ? 0 : soma / valores.pontos.size();
    m.series = {valores, SerieMedia(0, HORAS_DIA - 1, media)};
    return m;
}

std::unique_ptr<TBMedicao> RascunhoHorario(TTipoHorario tipo, const TCamposHorarios &c)
{
    std::unique_ptr<TBMedicao> r = NovoRegistroHorario(tipo);
    DefinirDataOrigem(*r, TentarConverterData(LimparMascaraData(c.data).trimmed()), c.origem);
    for (int h = 0; h < HORAS_DIA; ++h)
        DefinirHora(*r, h, TentarConverterReal(c.valores.value(h).trimmed()), c.status.value(h, STATUS_BRANCO));
    return r;
}

TCaixaHoraria CaixaDoRegistro(TTipoHorario tipo, const TBMedicao &r)
{
    const TItensHorarios &it = ItensHorarios(tipo);
    TCaixaHoraria c;
    auto preencher = [&](double maxima, double minima, double media, int hMax, int hMin, int sMax, int sMin,
                         int sMed) {
        c.maxima = FormatarValorHorario(it.maxima, maxima);
        c.minima = FormatarValorHorario(it.minima, minima);
        c.media = FormatarValorHorario(it.media, media);
        c.horaMaxima = FormatarHora(hMax);
        c.horaMinima = FormatarHora(hMin);
        c.statusMaxima = sMax;
        c.statusMinima = sMin;
        c.statusMedia = sMed;
    };
    if (const auto *x = dynamic_cast<const TBCotas24 *>(&r))
        preencher(x->Maxima, x->Minima, x->Media, x->HoraMaxima, x->HoraMinima, x->MaximaStatus, x->MinimaStatus,
                  x->MediaStatus);
    else if (const auto *v = dynamic_cast<const TBVazoes24 *>(&r))
        preencher(v->Maxima, v->Minima, v->Media, v->HoraMaxima, v->HoraMinima, v->MaximaStatus, v->MinimaStatus,
                  v->MediaStatus);
    return c;
}

TCaixaHoraria RecalcularHoraria(TTipoHorario tipo, const TCamposHorarios &campos)
{
    std::unique_ptr<TBMedicao> r = RascunhoHorario(tipo, campos);
    if (auto *c = dynamic_cast<TBCotas24 *>(r.get()))
        TBCalcCotas24::AtualizarEstatisticas(*c);
    else if (auto *v = dynamic_cast<TBVazoes24 *>(r.get()))
        TBCalcVazoes24::AtualizarEstatisticas(*v);
    return CaixaDoRegistro(tipo, *r);
}

double ChuvaHoraZeroComoNumero(const QString &texto)
{
    const double v = TentarConverterReal(texto.trimmed());
    return v == NULO_REAL ? 0 : v;
}

TCaixaHoraria CaixaDiaChuva(const TBChuvas24 &r, const std::function<double()> &proximaHoraZero)
{
    const TItensHorarios &it = ItensHorarios(TTipoHorario::Chuvas);
    TCaixaHoraria c;
    c.statusMaxima = r.MaximaStatus;
    c.statusTotal = r.TotalStatus;
    if (r.Maxima == NULO_REAL && r.Total == NULO_REAL)
        return c;
    const double n = proximaHoraZero ? proximaHoraZero() : 0;
    if (r.Maxima != NULO_REAL) {
        // The rainfall day: hours 01 to 23, then the next day's hour 00; the
        // first hour holding the largest wins.
        TResumoHorario dia(1);
        for (int h = 1; h < HORAS_DIA; ++h)
            dia.Acrescentar(r.GetChuva(h));
        dia.Acrescentar(n, 0);
        int hora = 0;
        const double maior = dia.MaiorPresente(hora);
        c.maxima = FormatarValorHorario(it.maxima, maior);
        c.horaMaxima = FormatarHora(hora);
    }
    if (r.Total != NULO_REAL) {
        const double h0 = r.GetChuva(0);
        c.total = FormatarValorHorario(it.total, r.Total - (h0 != NULO_REAL ? h0 : 0) + n);
    }
    return c;
}

TCaixaHoraria RecalcularChuvas24(const TCamposHorarios &campos, const std::function<double()> &proximaHoraZero)
{
    std::unique_ptr<TBMedicao> r = RascunhoHorario(TTipoHorario::Chuvas, campos);
    auto &chuvas = static_cast<TBChuvas24 &>(*r);
    TBCalcChuvas24::AtualizarEstatisticas(chuvas);
    return CaixaDiaChuva(chuvas, proximaHoraZero);
}

void ValidarCamposHorarios(TTipoHorario tipo, const TCamposHorarios &c, const TCaixaHoraria &caixa)
{
    const TItensHorarios &it = ItensHorarios(tipo);
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.data);
    if (it.origem)
        md.ChecarDado(it.origem, c.origem == NULO_INT ? QString() : QString::number(c.origem));
    for (int h = 0; h < HORAS_DIA; ++h)
        md.ChecarDado(it.hora00 + 10 * h, c.valores.value(h));
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.horaMaxima, caixa.horaMaxima);
    if (tipo == TTipoHorario::Chuvas) {
        md.ChecarDado(it.total, caixa.total);
        return;
    }
    md.ChecarDado(it.media, caixa.media);
    md.ChecarDado(it.minima, caixa.minima);
    md.ChecarDado(it.horaMinima, caixa.horaMinima);
}

void GravarCamposHorarios(TTipoHorario, TBMedicao &r, const TCamposHorarios &c)
{
    DefinirDataOrigem(r, ConverterData(c.data), c.origem);
    for (int h = 0; h < HORAS_DIA; ++h)
        DefinirHora(r, h, ConverterReal(c.valores.value(h)), c.status.value(h, STATUS_BRANCO));
}

void GravarFigurasHorarias(TBMedicao &r, const TCaixaHoraria &c)
{
    auto gravar = [&c](auto &x) {
        x.Maxima = ConverterReal(c.maxima);
        x.MaximaStatus = c.statusMaxima;
        x.HoraMaxima = ConverterInteiro(c.horaMaxima);
        x.Media = ConverterReal(c.media);
        x.MediaStatus = c.statusMedia;
        x.Minima = ConverterReal(c.minima);
        x.MinimaStatus = c.statusMinima;
        x.HoraMinima = ConverterInteiro(c.horaMinima);
    };
    if (auto *x = dynamic_cast<TBCotas24 *>(&r))
        gravar(*x);
    else if (auto *v = dynamic_cast<TBVazoes24 *>(&r))
        gravar(*v);
}

void GravarFigurasChuvas24(TBChuvas24 &r) { TBCalcChuvas24::AtualizarEstatisticas(r); }

void TextoMedicaoHoraria(TTextoCopia &t, TTipoHorario tipo, const TTextoHorario &d)
{
    const TTextosHorarios &tx = TextosHorarios(tipo);
    TTextoDiario x;
    x.data = {QStringLiteral("Data:"), d.data};
    if (d.origem)
        x.identificacao = {{QStringLiteral("Origem dos dados:"), *d.origem}};
    x.tituloTabela = tx.tituloTabela;
    x.sublinhado = tx.sublinhado;
    x.cabecalhoValor = tx.cabecalhoValor;
    x.valores = d.valores;
    x.status = d.status;
    x.rotuloLinha = QStringLiteral("Hora");
    x.primeiraLinha = 0;
    x.linhas = HORAS_DIA;
    const TCaixaHoraria &c = d.caixa;
    x.figuras = {{QStringLiteral("Máxima/Hora:"), c.maxima, c.statusMaxima, true, c.horaMaxima}};
    if (tipo == TTipoHorario::Chuvas) {
        x.figuras << TFiguraTexto{QStringLiteral("Total:"), c.total, c.statusTotal, false, {}};
    } else {
        x.figuras << TFiguraTexto{QStringLiteral("Média:"), c.media, c.statusMedia, false, {}}
                  << TFiguraTexto{QStringLiteral("Mínima/Hora:"), c.minima, c.statusMinima, true, c.horaMinima};
    }
    x.legenda = LegendaTextoHoraria(tipo);
    TextoMedicaoDiaria(t, x);
}
