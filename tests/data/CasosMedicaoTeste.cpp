#include "CasosMedicaoTeste.h"

#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"

#include <QString>

namespace {

// Values that a 4-byte real holds exactly, so every server gives them back as written.
double Valor(int i, int v)
{
    return 100.0 + i * 0.25 + v * 8.5;
}

int Status(int i, int v)
{
    return (i + v) % 4;
}

// A time of day as a save stores it and a load gives it back: on 1 January 1900.
double Hora(int h, int m = 0)
{
    return 2.0 + CodificarHora(h, m, 0);
}

double HoraGuardada(double hora)
{
    return hora;
}

void Medicao(TBMedicao &r, int estacao, int v)
{
    r.EstacaoCodigo = estacao;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Importado = AREA_PERMANENTE;
    (void)v;
}

QVariantList CamposMedicao(const TBMedicao &r)
{
    return {r.Importado, r.Temporario, r.Removido, r.ImportadoRepetido, r.EstacaoCodigo, r.NivelConsistencia};
}

template <class R, class G, class S>
void Dias(R &r, int primeiro, int ultimo, int v, G valor, S status)
{
    for (int i = primeiro; i <= ultimo; ++i) {
        (r.*valor)(i, Valor(i, v));
        (r.*status)(i, Status(i, v));
    }
}

template <class R, class G, class S>
void CamposDias(const R &r, int primeiro, int ultimo, QVariantList &l, G valor, S status)
{
    for (int i = primeiro; i <= ultimo; ++i)
        l << (r.*valor)(i) << (r.*status)(i);
}

// Columns prefixo + NN (+ "Status") holding the values of days primeiro..ultimo,
// record index i = n + deslocamento.
void ColunasDias(QList<QPair<QString, double>> &l, const char *prefixo, int primeiro, int ultimo, int deslocamento,
                 int v, const char *sufixo = "")
{
    for (int n = primeiro; n <= ultimo; ++n) {
        const QString nome = QString::asprintf("%s%02d", prefixo, n);
        l << qMakePair(nome + QLatin1String(sufixo), Valor(n + deslocamento, v))
          << qMakePair(nome + QStringLiteral("Status") + QLatin1String(sufixo), double(Status(n + deslocamento, v)));
    }
}

TCasoMedicao CasoCotas()
{
    TCasoMedicao c;
    c.Nome = "Cotas";
    c.Tipo = tregCotas;
    c.Tabela = QStringLiteral("Cotas");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBCotas>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = NULO_DATA;
        r->MediaDiaria = 1;
        r->TipoMedicaoCotas = 2;
        r->Maxima = 300.5 + v;
        r->Minima = 90.25;
        r->Media = 150.75;
        r->DiaMaxima = 31;
        r->DiaMinima = 2;
        r->MaximaStatus = 1;
        r->MinimaStatus = 2;
        r->MediaStatus = 3;
        r->MediaAnual = 140.5;
        r->MediaAnualStatus = 1;
        Dias(*r, 1, 31, v, &TBCotas::SetCota, &TBCotas::SetCotaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBCotas &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.TipoMedicaoCotas << r.Maxima << r.Minima << r.Media
          << r.DiaMaxima << r.DiaMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        CamposDias(r, 1, 31, l, &TBCotas::GetCota, &TBCotas::GetCotaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoCotas", 2}, {"Maxima", 300.5 + v}, {"Minima", 90.25},
                                        {"Media", 150.75}, {"DiaMaxima", 31}, {"DiaMinima", 2},
                                        {"MaximaStatus", 1}, {"MinimaStatus", 2}, {"MediaStatus", 3},
                                        {"MediaAnual", 140.5}, {"MediaAnualStatus", 1}, {"MediaDiaria", 1}};
        ColunasDias(l, "Cota", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBCotas &>(b).SetCota(29, 1.5); };
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 1; };
    c.OutraSerie = [](TBRegistro &b) {
        auto &r = static_cast<TBCotas &>(b);
        r.MediaDiaria = 0;
        r.Hora = Hora(7);
    };
    c.MesmaDataDepois = nullptr;
    return c;
}

TCasoMedicao CasoVazoes()
{
    TCasoMedicao c;
    c.Nome = "Vazoes";
    c.Tipo = tregVazoes;
    c.Tabela = QStringLiteral("Vazoes");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBVazoes>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->MediaDiaria = 0;
        r->Hora = Hora(7);
        r->MetodoObtencaoVazoes = 3;
        r->Maxima = 55.5 + v;
        r->Minima = 1.25;
        r->Media = 12.5;
        r->DiaMaxima = 4;
        r->DiaMinima = 30;
        r->MaximaStatus = 2;
        r->MinimaStatus = 1;
        r->MediaStatus = 1;
        r->MediaAnual = NULO_REAL;
        r->MediaAnualStatus = 0;
        Dias(*r, 1, 31, v, &TBVazoes::SetVazao, &TBVazoes::SetVazaoStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBVazoes &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.MetodoObtencaoVazoes << r.Maxima << r.Minima << r.Media
          << r.DiaMaxima << r.DiaMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        CamposDias(r, 1, 31, l, &TBVazoes::GetVazao, &TBVazoes::GetVazaoStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"MetodoObtencaoVazoes", 3}, {"Maxima", 55.5 + v}, {"Minima", 1.25},
                                        {"Media", 12.5}, {"DiaMaxima", 4}, {"DiaMinima", 30},
                                        {"Hora", HoraGuardada(Hora(7))}, {"MediaDiaria", 0}};
        ColunasDias(l, "Vazao", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBVazoes &>(b).MetodoObtencaoVazoes = 1; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 0; };
    c.OutraSerie = [](TBRegistro &b) {
        auto &r = static_cast<TBVazoes &>(b);
        r.MediaDiaria = 1;
        r.Hora = NULO_DATA;
    };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBVazoes &>(b).Hora = Hora(17); };
    return c;
}

TCasoMedicao CasoChuvas()
{
    TCasoMedicao c;
    c.Nome = "Chuvas";
    c.Tipo = tregChuvas;
    c.Tabela = QStringLiteral("Chuvas");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoChuvas = 2;
        r->Maxima = 80.5 + v;
        r->Total = 400.25;
        r->DiaMaxima = 12;
        r->NumDiasDeChuva = 9;
        r->MaximaStatus = 1;
        r->TotalStatus = 2;
        r->NumDiasDeChuvaStatus = 3;
        r->TotalAnual = 1500.5;
        r->TotalAnualStatus = 1;
        Dias(*r, 1, 31, v, &TBChuvas::SetChuva, &TBChuvas::SetChuvaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.DiaMaxima << r.NumDiasDeChuva
          << r.MaximaStatus << r.TotalStatus << r.NumDiasDeChuvaStatus << r.TotalAnual << r.TotalAnualStatus;
        CamposDias(r, 1, 31, l, &TBChuvas::GetChuva, &TBChuvas::GetChuvaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoChuvas", 2}, {"Maxima", 80.5 + v}, {"Total", 400.25},
                                        {"DiaMaxima", 12}, {"NumDiasDeChuva", 9}, {"MaximaStatus", 1},
                                        {"TotalStatus", 2}, {"NumDiasDeChuvaStatus", 3}, {"TotalAnual", 1500.5},
                                        {"TotalAnualStatus", 1}};
        ColunasDias(l, "Chuva", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas &>(b).TotalAnual = NULO_REAL; };
    return c;
}

TCasoMedicao CasoClima()
{
    TCasoMedicao c;
    c.Nome = "Clima";
    c.Tipo = tregClima;
    c.Tabela = QStringLiteral("Clima");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBClima>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = Hora(9);
        r->ParametroClima = 10;
        r->Maxima = 35.5 + v;
        r->Minima = 12.25;
        r->Media = 22.5;
        r->Total = NULO_REAL;
        r->DiaMaxima = 3;
        r->DiaMinima = 20;
        r->NumDiasDeChuva = NULO_INT;
        r->MaximaStatus = 1;
        r->MinimaStatus = 1;
        r->MediaStatus = 2;
        r->TotalStatus = 0;
        r->NumDiasDeChuvaStatus = 0;
        Dias(*r, 1, 31, v, &TBClima::SetClima, &TBClima::SetClimaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBClima &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.ParametroClima << r.Maxima << r.Minima << r.Media << r.Total << r.DiaMaxima
          << r.DiaMinima << r.NumDiasDeChuva << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.TotalStatus
          << r.NumDiasDeChuvaStatus;
        CamposDias(r, 1, 31, l, &TBClima::GetClima, &TBClima::GetClimaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"ParametroClima", 10}, {"Maxima", 35.5 + v}, {"Minima", 12.25},
                                        {"Media", 22.5}, {"DiaMaxima", 3}, {"DiaMinima", 20},
                                        {"MediaStatus", 2}, {"Hora", HoraGuardada(Hora(9))}};
        ColunasDias(l, "Clima", 1, 31, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBClima &>(b).Total = 4.5; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.ParametroClima = 10; };
    c.OutraSerie = [](TBRegistro &b) { static_cast<TBClima &>(b).ParametroClima = 20; };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBClima &>(b).Hora = Hora(15); };
    return c;
}

} // namespace

std::vector<std::string> TextoCampos(const QVariantList &campos)
{
    std::vector<std::string> t;
    for (const QVariant &v : campos)
        t.push_back(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17).toStdString()
                                                    : v.toString().toStdString());
    return t;
}

QString NomeCaso(const TCasoMedicao &c)
{
    return QString::fromStdString(c.Nome);
}

QList<TCasoMedicao> CasosMedicao()
{
    return {CasoCotas(), CasoVazoes(), CasoChuvas(), CasoClima()};
}
