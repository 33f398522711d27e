#include "editors/logic/CotasDuplas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"

#include <algorithm>

namespace {
double Numero(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
}
QString Dia(int item, int d) { return MetaDados().FormatarDado(item, d == NULO_INT ? NULO_REAL : d); }
}  // namespace

const TItensCotasDuplas &ItensCotasDuplas()
{
    static const TItensCotasDuplas i;
    return i;
}

QStringList MediasDiarias(const QStringList &leitura1, const QStringList &leitura2)
{
    QStringList medias;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double a = Numero(leitura1.value(d - 1));
        const double b = Numero(leitura2.value(d - 1));
        medias << (a == NULO_REAL || b == NULO_REAL
                       ? QString()
                       : MetaDados().FormatarDado(ItensCotasDuplas().dia1 + 10 * (d - 1), (a + b) / 2));
    }
    return medias;
}

TCaixaEstatisticas CaixaCotasDuplas(const TBCotasDuplas &par)
{
    const TItensCotasDuplas &it = ItensCotasDuplas();
    const TBMetaDados &md = MetaDados();
    const TBCotas &x = par.Cotas1;
    TCaixaEstatisticas c;
    c.maxima = md.FormatarDado(it.maxima, x.Maxima);
    c.diaMaxima = Dia(it.diaMaxima, x.DiaMaxima);
    c.media = md.FormatarDado(it.media, x.Media);
    c.minima = md.FormatarDado(it.minima, x.Minima);
    c.diaMinima = Dia(it.diaMinima, x.DiaMinima);
    c.statusMaxima = x.MaximaStatus;
    c.statusMedia = x.MediaStatus;
    c.statusMinima = x.MinimaStatus;
    return c;
}

TResultadoRecalculo RecalcularCotasDuplas(const TEntradaCotasDuplas &e)
{
    TResultadoRecalculo r;
    r.caixa = e.caixa;
    TBCotasDuplas x;
    const double data = TentarConverterData(LimparMascaraData(e.mes).trimmed());
    bool congelado = false;
    for (TBCotas *c : {&x.Cotas1, &x.Cotas2}) {
        c->Data = data;
        c->MaximaStatus = e.caixa.statusMaxima;
        c->MediaStatus = e.caixa.statusMedia;
        c->MinimaStatus = e.caixa.statusMinima;
    }
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const int s1 = e.leituras.status1.value(d - 1, STATUS_BRANCO);
        const int s2 = e.leituras.status2.value(d - 1, STATUS_BRANCO);
        x.Cotas1.SetCota(d, Numero(e.leituras.valores1.value(d - 1)));
        x.Cotas1.SetCotaStatus(d, s1);
        x.Cotas2.SetCota(d, Numero(e.leituras.valores2.value(d - 1)));
        x.Cotas2.SetCotaStatus(d, s2);
        congelado = congelado || s1 == STATUS_ESTIMADO || s2 == STATUS_ESTIMADO;
    }
    if (e.caixa.statusMaxima == STATUS_ESTIMADO || e.caixa.statusMedia == STATUS_ESTIMADO ||
        e.caixa.statusMinima == STATUS_ESTIMADO)
        congelado = true;
    if (congelado)
        r.caixa.statusMaxima = r.caixa.statusMedia = r.caixa.statusMinima = STATUS_ESTIMADO;
    if (e.caixa.media.trimmed().isEmpty() && e.caixa.maxima.trimmed().isEmpty() &&
        e.caixa.minima.trimmed().isEmpty())
        congelado = false;
    r.congelado = congelado;
    if (congelado)
        return r;
    TBCalcCotasDuplas::AtualizarEstatisticas(x);
    const TCaixaEstatisticas calc = CaixaCotasDuplas(x);
    r.caixa.maxima = calc.maxima;
    r.caixa.diaMaxima = calc.diaMaxima;
    r.caixa.media = calc.media;
    r.caixa.minima = calc.minima;
    r.caixa.diaMinima = calc.diaMinima;
    if (x.Cotas1.Media == NULO_REAL) {
        r.caixa.statusMaxima = calc.statusMaxima;
        r.caixa.statusMedia = calc.statusMedia;
        r.caixa.statusMinima = calc.statusMinima;
    } else {
        r.caixa.statusMaxima = r.caixa.statusMedia = r.caixa.statusMinima = x.Cotas1.MediaStatus;
    }
    return r;
}

void ValidarCamposCotasDuplas(const TCamposCotasDuplas &c, const TCaixaEstatisticas &caixa)
{
    const TItensCotasDuplas &it = ItensCotasDuplas();
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.mes);
    md.ChecarDado(it.hora, c.hora1);
    md.ChecarDado(it.hora, c.hora2);
    md.ChecarDado(it.origem, c.origem == NULO_INT ? QString() : QString::number(c.origem));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        md.ChecarDado(it.dia1 + 10 * (d - 1), c.leituras.valores1.value(d - 1));
        md.ChecarDado(it.dia1 + 10 * (d - 1), c.leituras.valores2.value(d - 1));
    }
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.diaMaxima, caixa.diaMaxima);
    md.ChecarDado(it.media, caixa.media);
    md.ChecarDado(it.minima, caixa.minima);
    md.ChecarDado(it.diaMinima, caixa.diaMinima);
    if (TentarConverterHora(c.hora1) == NULO_DATA || TentarConverterHora(c.hora2) == NULO_DATA)
        throw EUExcecao(MensagemHoraUnica(it.hora));
}

void GravarCamposCotasDuplas(TBCotasDuplas &par, const TCamposCotasDuplas &c)
{
    const double data = ConverterData(c.mes);
    int leitura = 1;
    for (TBCotas *r : {&par.Cotas1, &par.Cotas2}) {
        r->EstacaoCodigo = par.EstacaoCodigo;
        r->NivelConsistencia = par.NivelConsistencia;
        r->Data = data;
        r->Hora = ConverterHora(leitura == 1 ? c.hora1 : c.hora2);
        r->TipoMedicaoCotas = c.origem;
        const QStringList &valores = leitura == 1 ? c.leituras.valores1 : c.leituras.valores2;
        const QList<int> &status = leitura == 1 ? c.leituras.status1 : c.leituras.status2;
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            r->SetCota(d, ConverterReal(valores.value(d - 1)));
            r->SetCotaStatus(d, status.value(d - 1, STATUS_BRANCO));
        }
        ++leitura;
    }
}

void GravarFigurasCotasDuplas(TBCotasDuplas &par, const TCaixaEstatisticas &c)
{
    for (TBCotas *r : {&par.Cotas1, &par.Cotas2}) {
        r->Maxima = ConverterReal(c.maxima);
        r->MaximaStatus = c.statusMaxima;
        r->DiaMaxima = ConverterInteiro(c.diaMaxima);
        r->Media = ConverterReal(c.media);
        r->MediaStatus = c.statusMedia;
        r->Minima = ConverterReal(c.minima);
        r->MinimaStatus = c.statusMinima;
        r->DiaMinima = ConverterInteiro(c.diaMinima);
    }
}

void ArmazenarCotasDuplas(TBCotasDuplas &par, TDRegistro &armazenador)
{
    for (TBCotas *r : {&par.Cotas1, &par.Cotas2}) {
        r->Importado = par.Importado;
        r->Temporario = par.Temporario;
        r->Removido = par.Removido;
        r->ImportadoRepetido = par.ImportadoRepetido;
        r->EstacaoCodigo = par.EstacaoCodigo;
        r->NivelConsistencia = par.NivelConsistencia;
    }
    armazenador.SalvarVarios({&par.Cotas1, &par.Cotas2});
}

std::unique_ptr<TBCotas> RegistroMediasCotasDuplas(const TBCotasDuplas &par)
{
    auto m = std::make_unique<TBCotas>();
    const TBCotas &a = par.Cotas1, &b = par.Cotas2;
    m->RegistroID = 0;
    m->Importado = AREA_NOVO;
    m->NivelConsistencia = NIVEL_BRUTO;
    m->EstacaoCodigo = par.EstacaoCodigo;
    m->Data = a.Data;
    m->Hora = NULO_DATA;
    m->MediaDiaria = 1;
    m->TipoMedicaoCotas = a.TipoMedicaoCotas;
    m->Maxima = a.Maxima;
    m->Minima = a.Minima;
    m->Media = a.Media;
    m->DiaMaxima = a.DiaMaxima;
    m->DiaMinima = a.DiaMinima;
    m->MaximaStatus = a.MaximaStatus;
    m->MinimaStatus = a.MinimaStatus;
    m->MediaStatus = a.MediaStatus;
    m->MediaAnual = a.MediaAnual;
    m->MediaAnualStatus = a.MediaAnualStatus;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double x = a.GetCota(d), y = b.GetCota(d);
        const double v = x == NULO_REAL || y == NULO_REAL ? NULO_REAL : (x + y) / 2;
        int s = std::max(a.GetCotaStatus(d), b.GetCotaStatus(d));
        if (v == NULO_REAL && s >= STATUS_REAL && s <= STATUS_DUVIDOSO)
            s = STATUS_BRANCO;
        m->SetCota(d, v);
        m->SetCotaStatus(d, s);
    }
    return m;
}
