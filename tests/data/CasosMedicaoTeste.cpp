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


TCasoMedicao CasoCotas24()
{
    TCasoMedicao c;
    c.Nome = "Cotas24";
    c.Tipo = tregCotas24;
    c.Tabela = QStringLiteral("Cotas24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBCotas24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoCotas = 3;
        r->Maxima = 210.5 + v;
        r->Minima = 180.25;
        r->Media = 190.5;
        r->HoraMaxima = 23;
        r->HoraMinima = 0;
        r->MaximaStatus = 1;
        r->MinimaStatus = 2;
        r->MediaStatus = 3;
        Dias(*r, 0, 23, v, &TBCotas24::SetCota, &TBCotas24::SetCotaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBCotas24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoCotas << r.Maxima << r.Minima << r.Media << r.HoraMaxima << r.HoraMinima
          << r.MaximaStatus << r.MinimaStatus << r.MediaStatus;
        CamposDias(r, 0, 23, l, &TBCotas24::GetCota, &TBCotas24::GetCotaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        // Hour 0 is stored in Cota00.
        QList<QPair<QString, double>> l{{"TipoMedicaoCotas", 3}, {"Maxima", 210.5 + v}, {"HoraMaxima", 23},
                                        {"HoraMinima", 0}, {"MediaStatus", 3}};
        ColunasDias(l, "Cota", 0, 23, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBCotas24 &>(b).SetCotaStatus(0, 4); };
    return c;
}

TCasoMedicao CasoVazoes24()
{
    TCasoMedicao c;
    c.Nome = "Vazoes24";
    c.Tipo = tregVazoes24;
    c.Tabela = QStringLiteral("Vazoes24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBVazoes24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora = Hora(8);
        r->MediaDiaria = 0;
        r->MetodoObtencaoVazoes = 2;
        r->Maxima = 40.5 + v;
        r->Minima = 20.25;
        r->Media = 30.5;
        r->HoraMaxima = 5;
        r->HoraMinima = 17;
        r->MaximaStatus = 1;
        r->MinimaStatus = 1;
        r->MediaStatus = 2;
        r->MediaAnual = 28.5;
        r->MediaAnualStatus = 1;
        Dias(*r, 1, 24, v, &TBVazoes24::SetVazao, &TBVazoes24::SetVazaoStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBVazoes24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora << r.MediaDiaria << r.MetodoObtencaoVazoes << r.Maxima << r.Minima << r.Media
          << r.HoraMaxima << r.HoraMinima << r.MaximaStatus << r.MinimaStatus << r.MediaStatus << r.MediaAnual
          << r.MediaAnualStatus;
        CamposDias(r, 1, 24, l, &TBVazoes24::GetVazao, &TBVazoes24::GetVazaoStatus);
        return l;
    };
    c.Colunas = [](int v) {
        // Position 1 (hour 00) is stored in Vazao01.
        QList<QPair<QString, double>> l{{"MetodoObtencaoVazoes", 2}, {"Maxima", 40.5 + v}, {"HoraMaxima", 5},
                                        {"HoraMinima", 17}, {"MediaAnual", 28.5}, {"Hora", Hora(8)}};
        ColunasDias(l, "Vazao", 1, 24, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).MediaAnual = 1.5; };
    c.AjustarSerie = [](TBSerieInfo &s) { s.MediaDiaria = 0; };
    c.OutraSerie = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).MediaDiaria = 1; };
    c.MesmaDataDepois = [](TBRegistro &b) { static_cast<TBVazoes24 &>(b).Hora = Hora(20); };
    return c;
}

TCasoMedicao CasoChuvas24()
{
    TCasoMedicao c;
    c.Nome = "Chuvas24";
    c.Tipo = tregChuvas24;
    c.Tabela = QStringLiteral("Chuvas24");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas24>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->TipoMedicaoChuvas = 3;
        r->Maxima = 12.5 + v;
        r->Total = 60.25;
        r->HoraMaxima = 14;
        r->MaximaStatus = 1;
        r->TotalStatus = 2;
        Dias(*r, 0, 23, v, &TBChuvas24::SetChuva, &TBChuvas24::SetChuvaStatus);
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas24 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.HoraMaxima << r.MaximaStatus << r.TotalStatus;
        CamposDias(r, 0, 23, l, &TBChuvas24::GetChuva, &TBChuvas24::GetChuvaStatus);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"TipoMedicaoChuvas", 3}, {"Maxima", 12.5 + v}, {"Total", 60.25},
                                        {"HoraMaxima", 14}, {"TotalStatus", 2}};
        ColunasDias(l, "Chuva", 0, 23, 0, v);
        return l;
    };
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas24 &>(b).SetChuva(23, NULO_REAL); };
    return c;
}

TCasoMedicao CasoChuvas2()
{
    TCasoMedicao c;
    c.Nome = "Chuvas2";
    c.Tipo = tregChuvas2;
    c.Tabela = QStringLiteral("Chuvas2");
    c.Criar = [](int estacao, double data, int v) {
        auto r = std::make_unique<TBChuvas2>();
        Medicao(*r, estacao, v);
        r->Data = data;
        r->Hora1 = Hora(7);
        r->Hora2 = Hora(17);
        r->TipoMedicaoChuvas = 1;
        r->Maxima = 50.5 + v;
        r->Total = 300.25;
        r->DiaMaxima = 7;
        r->NumDiasDeChuva = 11;
        r->MaximaStatus = 1;
        r->TotalStatus = 1;
        r->NumDiasDeChuvaStatus = 2;
        r->TotalAnual = NULO_REAL;
        r->TotalAnualStatus = 0;
        for (int d = 1; d <= 31; ++d) {
            r->SetChuva(1, d, Valor(d, v));
            r->SetChuvaStatus(1, d, Status(d, v));
            r->SetChuva(2, d, Valor(d + 31, v));
            r->SetChuvaStatus(2, d, Status(d + 31, v));
        }
        return r;
    };
    c.Campos = [](const TBRegistro &b) {
        const auto &r = static_cast<const TBChuvas2 &>(b);
        QVariantList l = CamposMedicao(r);
        l << r.Data << r.Hora1 << r.Hora2 << r.TipoMedicaoChuvas << r.Maxima << r.Total << r.DiaMaxima
          << r.NumDiasDeChuva << r.MaximaStatus << r.TotalStatus << r.NumDiasDeChuvaStatus << r.TotalAnual
          << r.TotalAnualStatus;
        for (int d = 1; d <= 31; ++d)
            l << r.GetChuva(1, d) << r.GetChuvaStatus(1, d) << r.GetChuva(2, d) << r.GetChuvaStatus(2, d);
        return l;
    };
    c.Colunas = [](int v) {
        QList<QPair<QString, double>> l{{"Maxima", 50.5 + v}, {"Total", 300.25}, {"DiaMaxima", 7},
                                        {"NumDiasDeChuva", 11}, {"Hora1", Hora(7)}, {"Hora2", Hora(17)}};
        ColunasDias(l, "Chuva", 1, 31, 0, v, "_1");
        ColunasDias(l, "Chuva", 1, 31, 31, v, "_2");
        return l;
    };
    // Only a second reading differs.
    c.MudarComparado = [](TBRegistro &b) { static_cast<TBChuvas2 &>(b).SetChuva(2, 31, 0.5); };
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
    return {CasoCotas(), CasoVazoes(), CasoChuvas(), CasoClima(), CasoCotas24(), CasoVazoes24(), CasoChuvas24(), CasoChuvas2()};
}
