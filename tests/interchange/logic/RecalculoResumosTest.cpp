// The summary recomputations after an agency text or data-logger import:
// two-reading rainfall and stage months, hourly days and grain-size samples,
// on the records the import stored only. On SQLite and PostgreSQL.
#include "data/BancoEsquemaTeste.h"

#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DChuvas2.h"
#include "data/DGranulometria.h"
#include "data/direto/SQLiteDireto.h"
#include "data/ExcecoesDados.h"
#include "data/DSeriesDiarias.h"
#include "data/DSeriesHorarias.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/RecalculoResumos.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <functional>


using namespace RecalculoResumos;

namespace {

const int ESTACAO = 58000100;

// A reading given by day (or hour); days not listed take the default.
struct TLeituras {
    double Padrao = NULO_REAL;
    QList<QPair<int, double>> Excecoes;
    double Em(int i) const
    {
        for (const auto &e : Excecoes)
            if (e.first == i)
                return e.second;
        return Padrao;
    }
};

class Recalculo : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
    }
    TDBanco &B() { return t->Banco(); }

    QVariant Coluna(const QString &tabela, const QString &coluna, double id)
    {
        return t->Valor(QStringLiteral("SELECT %1 FROM %2 WHERE RegistroID = %3")
                            .arg(coluna, tabela, QString::number(id, 'f', 0)));
    }
    // A real column: NULO_REAL for Null.
    double Real(const QString &tabela, const QString &coluna, double id)
    {
        const QVariant v = Coluna(tabela, coluna, id);
        return v.isNull() ? NULO_REAL : v.toDouble();
    }
    int Int(const QString &tabela, const QString &coluna, double id)
    {
        const QVariant v = Coluna(tabela, coluna, id);
        return v.isNull() ? NULO_INT : v.toInt();
    }

    // A two-reading rainfall month; first and second readings by day.
    double Chuvas2(int mes, int ano, const TLeituras &l1, const TLeituras &l2, int area = AREA_IMPORTADO,
                   int codigo = ESTACAO, int removido = REMOVIDO_NAO, int nivel = NIVEL_BRUTO)
    {
        TBChuvas2 r;
        r.EstacaoCodigo = codigo;
        r.NivelConsistencia = nivel;
        r.Importado = area;
        r.Removido = removido;
        r.Data = CodificarData(1, mes, ano);
        const int n = DiasNoMes(mes, ano);
        for (int d = 1; d <= n; ++d) {
            r.SetChuva(1, d, l1.Em(d));
            r.SetChuva(2, d, l2.Em(d));
        }
        TDChuvas2 arm(B());
        return arm.Salvar(r);
    }
    // One row of a two-reading stage month (hour 7 or 17).
    double CotaDupla(int mes, int ano, int hora, const TLeituras &l, int area = AREA_IMPORTADO,
                     int codigo = ESTACAO)
    {
        TBCotas r;
        r.EstacaoCodigo = codigo;
        r.Importado = area;
        r.Data = CodificarData(1, mes, ano);
        r.Hora = CodificarHora(hora, 0, 0);
        r.MediaDiaria = 0;
        const int n = DiasNoMes(mes, ano);
        for (int d = 1; d <= n; ++d)
            r.SetCota(d, l.Em(d));
        TDCotas arm(B());
        return arm.Salvar(r);
    }
    double Cotas24(const TLeituras &l, int area = AREA_IMPORTADO, double maxima = NULO_REAL)
    {
        TBCotas24 r;
        r.EstacaoCodigo = ESTACAO;
        r.Importado = area;
        r.Data = CodificarData(3, 4, 2001);
        for (int h = 0; h < 24; ++h)
            r.SetCota(h, l.Em(h));
        r.Maxima = maxima;
        r.HoraMaxima = EhNulo(maxima) ? NULO_INT : 9;
        TDCotas24 arm(B());
        return arm.Salvar(r);
    }
    double Chuvas24(const TLeituras &l, int area = AREA_IMPORTADO, double total = NULO_REAL)
    {
        TBChuvas24 r;
        r.EstacaoCodigo = ESTACAO;
        r.Importado = area;
        r.Data = CodificarData(3, 4, 2001);
        for (int h = 0; h < 24; ++h)
            r.SetChuva(h, l.Em(h));
        r.Total = total;
        TDChuvas24 arm(B());
        return arm.Salvar(r);
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

#define EXIGIR() EXIGIR_BANCO(t, motivo)

// ---- Two-reading rainfall ----------------------------------------------------------------

struct TResumoChuva {
    double Maxima;
    double Total;
    int DiaMaxima;
    int NumDias;
};

TEST_P(Recalculo, Chuvas2TotalDoDiaEMaximaEDiasDeChuva)
{
    EXIGIR();
    struct Caso {
        const char *nome;
        double anterior;  // the last second reading of March (permanent area)
        TLeituras l1, l2;
        bool resumido;
        TResumoChuva esperado;
    } casos[] = {
        // Day 1: 1.0 + 2.0; other days 1.0 + 0.5.
        {"soma com a segunda leitura da vespera", 2.0, {1.0, {}}, {0.5, {}}, true, {3.0, 46.5, 1, 30}},
        // Totals of 5 on days 5 and 10 (second readings of days 4 and 9); all others 0.
        {"zero nao e dia de chuva e empate fica com o primeiro dia", 0, {0, {}}, {0, {{4, 5.0}, {9, 5.0}}}, true,
         {5.0, 10.0, 5, 2}},
        {"maxima no ultimo dia", 0, {0, {{30, 7.5}}}, {0, {{29, 1.0}}}, true, {8.5, 8.5, 30, 1}},
        {"leitura anterior 12.34 entra como 12.3", 12.34, {0, {}}, {0, {}}, true, {12.3, 12.3, 1, 1}},
        {"leitura anterior 12.36 entra como 12.4", 12.36, {0, {}}, {0, {}}, true, {12.4, 12.4, 1, 1}},
        {"falta uma primeira leitura", 0, {1.0, {{7, NULO_REAL}}}, {0, {}}, false, {}},
        {"falta a segunda leitura da vespera do ultimo dia", 0, {1.0, {}}, {0, {{29, NULO_REAL}}}, false, {}},
        {"falta so a segunda leitura do ultimo dia", 0, {1.0, {}}, {0, {{30, NULO_REAL}}}, true, {1.0, 30.0, 1, 30}},
    };
    int codigo = ESTACAO;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++codigo;
        Chuvas2(3, 2001, {0, {}}, {0, {{31, c.anterior}}}, AREA_PERMANENTE, codigo);
        const double id = Chuvas2(4, 2001, c.l1, c.l2, AREA_IMPORTADO, codigo);
        AtualizarChuvas2(B(), {id});
        if (!c.resumido) {
            EXPECT_TRUE(EhNulo(Real("Chuvas2", "Maxima", id)));
            EXPECT_TRUE(EhNulo(Real("Chuvas2", "Total", id)));
            EXPECT_TRUE(EhNulo(Int("Chuvas2", "DiaMaxima", id)));
            EXPECT_TRUE(EhNulo(Int("Chuvas2", "NumDiasDeChuva", id)));
            continue;
        }
        EXPECT_NEAR(Real("Chuvas2", "Maxima", id), c.esperado.Maxima, 1e-4);
        EXPECT_NEAR(Real("Chuvas2", "Total", id), c.esperado.Total, 1e-4);
        EXPECT_EQ(Int("Chuvas2", "DiaMaxima", id), c.esperado.DiaMaxima);
        EXPECT_EQ(Int("Chuvas2", "NumDiasDeChuva", id), c.esperado.NumDias);
    }
}

TEST_P(Recalculo, Chuvas2LeituraDoMesAnteriorVemPrimeiroDaAreaPermanente)
{
    EXIGIR();
    const double NADA = -1;  // no row of the previous month in that area
    struct Caso {
        const char *nome;
        double permanente, importado;  // NADA: no row; NULO_REAL: a row without the reading
        double total;                  // NULO_REAL: not summarised
    } casos[] = {
        {"permanente vale mais que importado", 3.0, 8.0, 3.0},
        {"nulo no permanente vence valor no importado", NULO_REAL, 8.0, NULO_REAL},
        {"sem permanente vale o importado", NADA, 8.0, 8.0},
        {"primeiro mes da estacao nao e resumido", NADA, NADA, NULO_REAL},
        {"nulo no importado", NADA, NULO_REAL, NULO_REAL},
    };
    int codigo = ESTACAO;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++codigo;
        if (c.permanente != NADA)
            Chuvas2(3, 2001, {0, {}}, {0, {{31, c.permanente}}}, AREA_PERMANENTE, codigo);
        if (c.importado != NADA)
            Chuvas2(3, 2001, {0, {}}, {0, {{31, c.importado}}}, AREA_IMPORTADO, codigo);
        const double id = Chuvas2(4, 2001, {0, {}}, {0, {}}, AREA_IMPORTADO, codigo);
        AtualizarChuvas2(B(), {id});
        if (EhNulo(c.total))
            EXPECT_TRUE(EhNulo(Real("Chuvas2", "Total", id)));
        else
            EXPECT_NEAR(Real("Chuvas2", "Total", id), c.total, 1e-4);
    }
}

TEST_P(Recalculo, LeituraDoMesAnteriorIgnoraLixeiraEPrefereOMesmoNivel)
{
    EXIGIR();
    // January: the previous month is December of the year before.
    Chuvas2(12, 2000, {0, {}}, {0, {{31, 9.0}}}, AREA_PERMANENTE, ESTACAO, REMOVIDO_SIM);
    Chuvas2(12, 2000, {0, {}}, {0, {{31, 4.0}}}, AREA_IMPORTADO);
    EXPECT_DOUBLE_EQ(LerLeituraMesAnterior(B(), TSerieDupla::Chuvas2, ESTACAO, CodificarData(1, 1, 2001), NIVEL_BRUTO),
                     4.0);
    // Two levels in the permanent area: the record's own level first.
    Chuvas2(12, 2000, {0, {}}, {0, {{31, 6.0}}}, AREA_PERMANENTE, ESTACAO, REMOVIDO_NAO, NIVEL_CONSISTIDO);
    Chuvas2(12, 2000, {0, {}}, {0, {{31, 5.0}}}, AREA_PERMANENTE, ESTACAO, REMOVIDO_NAO, NIVEL_BRUTO);
    EXPECT_DOUBLE_EQ(LerLeituraMesAnterior(B(), TSerieDupla::Chuvas2, ESTACAO, CodificarData(1, 1, 2001), NIVEL_BRUTO),
                     5.0);
    EXPECT_DOUBLE_EQ(
        LerLeituraMesAnterior(B(), TSerieDupla::Chuvas2, ESTACAO, CodificarData(1, 1, 2001), NIVEL_CONSISTIDO), 6.0);
    // February of a leap year ends on the 29th.
    Chuvas2(2, 2004, {0, {}}, {0, {{28, 1.0}, {29, 2.5}}}, AREA_PERMANENTE);
    EXPECT_DOUBLE_EQ(LerLeituraMesAnterior(B(), TSerieDupla::Chuvas2, ESTACAO, CodificarData(1, 3, 2004), NIVEL_BRUTO),
                     2.5);
    // Another station's month does not count.
    EXPECT_TRUE(EhNulo(
        LerLeituraMesAnterior(B(), TSerieDupla::Chuvas2, ESTACAO + 1, CodificarData(1, 3, 2004), NIVEL_BRUTO)));
}

// ---- Two-reading stage -------------------------------------------------------------------

TEST_P(Recalculo, CotasDuplasResumoNaLinhaDas7)
{
    EXIGIR();
    // 07:00 readings 100 (150 on day 3, 50 on day 12); 17:00 readings 110 (150 on day 20).
    const TLeituras a{100, {{3, 150}, {12, 50}}};
    struct Caso {
        const char *nome;
        TLeituras b;
        bool anterior;  // March has its last 17:00 reading
        bool resumido;
        double maxima, minima, media;
        int diaMaxima, diaMinima;
    } casos[] = {
        {"mes completo, empate da maxima fica com o primeiro dia", {110, {{20, 150}}}, true, true, 150, 50,
         (3000.0 / 30 + (110.0 * 29 + 150) / 30) / 2, 3, 12},
        {"sem a leitura das 17h do ultimo dia", {110, {{20, 150}, {30, NULO_REAL}}}, true, true, 150, 50,
         (2900.0 / 29 + (110.0 * 28 + 150) / 29) / 2, 3, 12},
        {"minima na leitura das 17h", {110, {{25, 20}}}, true, true, 150, 20, (3000.0 / 30 + (110.0 * 29 + 20) / 30) / 2,
         3, 25},
        {"falta uma leitura das 17h no meio", {110, {{15, NULO_REAL}}}, true, false, 0, 0, 0, 0, 0},
        {"sem o mes anterior", {110, {}}, false, false, 0, 0, 0, 0, 0},
    };
    int codigo = ESTACAO;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++codigo;
        if (c.anterior) {
            CotaDupla(3, 2001, 7, {90, {}}, AREA_PERMANENTE, codigo);
            CotaDupla(3, 2001, 17, {95, {}}, AREA_PERMANENTE, codigo);
        }
        const double id07 = CotaDupla(4, 2001, 7, a, AREA_IMPORTADO, codigo);
        const double id17 = CotaDupla(4, 2001, 17, c.b, AREA_IMPORTADO, codigo);
        // Listed twice, as the converter's two rows are: summarised once, the same.
        AtualizarCotasDuplas(B(), {id07, id17, id07});
        EXPECT_TRUE(EhNulo(Real("Cotas", "Maxima", id17)));
        if (!c.resumido) {
            EXPECT_TRUE(EhNulo(Real("Cotas", "Maxima", id07)));
            EXPECT_TRUE(EhNulo(Real("Cotas", "Media", id07)));
            EXPECT_TRUE(EhNulo(Int("Cotas", "DiaMinima", id07)));
            continue;
        }
        EXPECT_NEAR(Real("Cotas", "Maxima", id07), c.maxima, 1e-4);
        EXPECT_NEAR(Real("Cotas", "Minima", id07), c.minima, 1e-4);
        EXPECT_NEAR(Real("Cotas", "Media", id07), c.media, 1e-3);
        EXPECT_EQ(Int("Cotas", "DiaMaxima", id07), c.diaMaxima);
        EXPECT_EQ(Int("Cotas", "DiaMinima", id07), c.diaMinima);
    }
}

TEST_P(Recalculo, CotasDuplasPrecisaDaLinhaDas17DestaImportacao)
{
    EXIGIR();
    CotaDupla(3, 2001, 17, {95, {}}, AREA_PERMANENTE);
    // An older imported 17:00 row of the same month, and a daily stage month.
    CotaDupla(4, 2001, 17, {110, {}}, AREA_IMPORTADO);
    const double id07 = CotaDupla(4, 2001, 7, {100, {}}, AREA_IMPORTADO);
    AtualizarCotasDuplas(B(), {id07});
    EXPECT_TRUE(EhNulo(Real("Cotas", "Maxima", id07)));

    // A daily month among the identifiers is not a two-reading month.
    TBCotas diaria;
    diaria.EstacaoCodigo = ESTACAO;
    diaria.Importado = AREA_IMPORTADO;
    diaria.Data = CodificarData(1, 4, 2001);
    for (int d = 1; d <= 30; ++d)
        diaria.SetCota(d, 100);
    TDCotas arm(B());
    const double idDiaria = arm.Salvar(diaria);
    const double id17 = CotaDupla(4, 2001, 17, {120, {}}, AREA_IMPORTADO);
    AtualizarCotasDuplas(B(), {idDiaria, id07, id17});
    EXPECT_TRUE(EhNulo(Real("Cotas", "Maxima", idDiaria)));
    EXPECT_NEAR(Real("Cotas", "Maxima", id07), 120, 1e-6);
    EXPECT_NEAR(Real("Cotas", "Media", id07), 110, 1e-6);
}

TEST_P(Recalculo, CotasDuplasDeVariasEstacoesEMesesNumaChamada)
{
    EXIGIR();
    // Two stations, two months each: every 07:00 row with its own 17:00 row.
    TVetorPersistenteID ids;
    QList<QPair<double, double>> esperados;  // 07:00 row, expected mean
    for (int codigo : {ESTACAO + 1, ESTACAO + 2}) {
        CotaDupla(3, 2001, 17, {95, {}}, AREA_PERMANENTE, codigo);
        for (int mes : {4, 5}) {
            const double b = 100 + 10 * (codigo - ESTACAO) + mes;
            const double id07 = CotaDupla(mes, 2001, 7, {100, {}}, AREA_IMPORTADO, codigo);
            ids << CotaDupla(mes, 2001, 17, {b, {}}, AREA_IMPORTADO, codigo) << id07;
            esperados << qMakePair(id07, (100 + b) / 2);
        }
    }
    AtualizarCotasDuplas(B(), ids);
    for (const auto &e : esperados)
        EXPECT_NEAR(Real("Cotas", "Media", e.first), e.second, 1e-4) << e.first;
}

TEST_P(Recalculo, LeituraDas17DoMesAnterior)
{
    EXIGIR();
    CotaDupla(3, 2001, 7, {91.26, {}}, AREA_PERMANENTE);
    EXPECT_TRUE(
        EhNulo(LerLeituraMesAnterior(B(), TSerieDupla::Cotas, ESTACAO, CodificarData(1, 4, 2001), NIVEL_BRUTO)));
    CotaDupla(3, 2001, 17, {80, {{31, 95.26}}}, AREA_PERMANENTE);
    EXPECT_DOUBLE_EQ(LerLeituraMesAnterior(B(), TSerieDupla::Cotas, ESTACAO, CodificarData(1, 4, 2001), NIVEL_BRUTO),
                     95.3);
}

// ---- Hourly series -----------------------------------------------------------------------

TEST_P(Recalculo, Cotas24ResumoDoDia)
{
    EXIGIR();
    struct Caso {
        const char *nome;
        TLeituras l;
        bool resumido;
        double maxima, minima, media;
        int horaMaxima, horaMinima;
    } casos[] = {
        {"maxima na hora 05 e minima na hora 17", {120, {{5, 135}, {17, 110}}}, true, 135, 110,
         (120.0 * 22 + 135 + 110) / 24, 6, 18},
        {"empates ficam com a primeira hora", {120, {{3, 130}, {10, 130}}}, true, 130, 120, (120.0 * 22 + 260) / 24,
         4, 1},
        {"abaixo de -9999 tambem tem maxima e hora", {-10000, {{7, -10001}}}, true, -10000, -10001,
         (-10000.0 * 23 - 10001) / 24, 1, 8},
        {"hora 23 nula", {120, {{23, NULO_REAL}}}, false, 0, 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A stale summary is replaced.
        const double id = Cotas24(c.l, AREA_IMPORTADO, 999);
        AtualizarCotas24(B(), {id});
        if (!c.resumido) {
            for (const char *coluna : {"Maxima", "Minima", "Media"})
                EXPECT_TRUE(EhNulo(Real("Cotas24", coluna, id))) << coluna;
            EXPECT_TRUE(EhNulo(Int("Cotas24", "HoraMaxima", id)));
            EXPECT_TRUE(EhNulo(Int("Cotas24", "HoraMinima", id)));
            continue;
        }
        EXPECT_NEAR(Real("Cotas24", "Maxima", id), c.maxima, 1e-4);
        EXPECT_NEAR(Real("Cotas24", "Minima", id), c.minima, 1e-4);
        EXPECT_NEAR(Real("Cotas24", "Media", id), c.media, 1e-2);
        EXPECT_EQ(Int("Cotas24", "HoraMaxima", id), c.horaMaxima);
        EXPECT_EQ(Int("Cotas24", "HoraMinima", id), c.horaMinima);
    }
}

TEST_P(Recalculo, Chuvas24ResumoDoDia)
{
    EXIGIR();
    struct Caso {
        const char *nome;
        TLeituras l;
        bool resumido;
        double maxima, total;
        int horaMaxima;
    } casos[] = {
        {"24 zeros", {0, {}}, true, 0, 0, 1},
        {"empate fica com a primeira hora", {0, {{6, 2.5}, {14, 2.5}, {20, 1.0}}}, true, 2.5, 6.0, 7},
        {"hora nula", {1.0, {{0, NULO_REAL}}}, false, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const double id = Chuvas24(c.l, AREA_IMPORTADO, 999);
        AtualizarChuvas24(B(), {id});
        if (!c.resumido) {
            EXPECT_TRUE(EhNulo(Real("Chuvas24", "Maxima", id)));
            EXPECT_TRUE(EhNulo(Real("Chuvas24", "Total", id)));
            EXPECT_TRUE(EhNulo(Int("Chuvas24", "HoraMaxima", id)));
            continue;
        }
        EXPECT_NEAR(Real("Chuvas24", "Maxima", id), c.maxima, 1e-4);
        EXPECT_NEAR(Real("Chuvas24", "Total", id), c.total, 1e-4);
        EXPECT_EQ(Int("Chuvas24", "HoraMaxima", id), c.horaMaxima);
    }
}

// ---- Rows this import did not store --------------------------------------------------------

TEST_P(Recalculo, LinhasQueAImportacaoNaoGravouFicamComoEstavam)
{
    EXIGIR();
    const TLeituras cheio{10, {}};
    // Hourly: not listed, permanent, in the recycle bin.
    const double naoListada = Cotas24(cheio, AREA_IMPORTADO, 999);
    const double permanente = Cotas24(cheio, AREA_PERMANENTE, 999);
    const double listada = Cotas24(cheio, AREA_IMPORTADO, 999);
    const double chuvaPermanente = Chuvas24(cheio, AREA_PERMANENTE, 999);
    const double chuvaNaoListada = Chuvas24(cheio, AREA_IMPORTADO, 999);
    AtualizarCotas24(B(), {listada, permanente});
    AtualizarChuvas24(B(), {chuvaPermanente});
    EXPECT_NEAR(Real("Cotas24", "Maxima", naoListada), 999, 1e-6);
    EXPECT_EQ(Int("Cotas24", "HoraMaxima", naoListada), 9);
    EXPECT_NEAR(Real("Cotas24", "Maxima", permanente), 999, 1e-6);
    EXPECT_NEAR(Real("Cotas24", "Maxima", listada), 10, 1e-6);
    EXPECT_NEAR(Real("Chuvas24", "Total", chuvaPermanente), 999, 1e-6);
    EXPECT_NEAR(Real("Chuvas24", "Total", chuvaNaoListada), 999, 1e-6);

    // Two-reading rainfall: an earlier imported month of the same station and
    // month is not the one summarised.
    Chuvas2(3, 2001, {0, {}}, {0, {{31, 1.0}}}, AREA_PERMANENTE);
    const double antiga = Chuvas2(4, 2001, {2.0, {}}, {0, {}}, AREA_IMPORTADO);
    const double nova = Chuvas2(4, 2001, {3.0, {}}, {0, {}}, AREA_IMPORTADO);
    t->Executar(QStringLiteral("UPDATE Chuvas2 SET Total = 77 WHERE RegistroID = ") + QString::number(antiga, 'f', 0));
    AtualizarChuvas2(B(), {nova});
    EXPECT_NEAR(Real("Chuvas2", "Total", antiga), 77, 1e-6);
    EXPECT_NEAR(Real("Chuvas2", "Total", nova), 91, 1e-4);  // 3 + 1, then 29 x 3

    // A month classified as a repeat is passed over.
    const double repetida = Chuvas2(5, 2001, {3.0, {}}, {0, {}}, AREA_IMPORTADO);
    t->Executar(QStringLiteral("UPDATE Chuvas2 SET ImportadoRepetido = 2 WHERE RegistroID = ")
                + QString::number(repetida, 'f', 0));
    AtualizarChuvas2(B(), {repetida});
    EXPECT_TRUE(EhNulo(Real("Chuvas2", "Total", repetida)));
}

TEST_P(Recalculo, LinhasListadasTemporariasRemovidasOuRepetidasNaoSaoResumidas)
{
    EXIGIR();
    // Each listed row marked one way after it was stored; the unmarked one is
    // the control. Hourly rows skip no repeat; two-reading stage rows do.
    struct Caso {
        const char *coluna;
        int valor;
        bool horariaResumida;
    } casos[] = {
        {nullptr, 0, true},
        {"Temporario", 1, false},
        {"Removido", REMOVIDO_SIM, false},
        {"Importado", AREA_PERMANENTE, false},
        {"ImportadoRepetido", 2, true},
    };
    int codigo = ESTACAO + 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna ? c.coluna : "nenhuma");
        ++codigo;
        const double horaria = Cotas24({10, {}}, AREA_IMPORTADO, 999);
        CotaDupla(3, 2001, 7, {90, {}}, AREA_PERMANENTE, codigo);
        CotaDupla(3, 2001, 17, {95, {}}, AREA_PERMANENTE, codigo);
        const double id07 = CotaDupla(4, 2001, 7, {100, {}}, AREA_IMPORTADO, codigo);
        const double id17 = CotaDupla(4, 2001, 17, {110, {}}, AREA_IMPORTADO, codigo);
        if (c.coluna) {
            for (const auto &[tabela, id] : {std::pair{"Cotas24", horaria}, std::pair{"Cotas", id07}})
                t->Executar(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE RegistroID = %4")
                                .arg(QLatin1String(tabela), QLatin1String(c.coluna))
                                .arg(c.valor)
                                .arg(id, 0, 'f', 0));
        }
        AtualizarCotas24(B(), {horaria});
        AtualizarCotasDuplas(B(), {id07, id17});
        EXPECT_NEAR(Real("Cotas24", "Maxima", horaria), c.horariaResumida ? 10 : 999, 1e-6);
        if (c.coluna)
            EXPECT_TRUE(EhNulo(Real("Cotas", "Maxima", id07)));
        else
            EXPECT_NEAR(Real("Cotas", "Maxima", id07), 110, 1e-6);
    }
}

TEST_P(Recalculo, ConversorEncaminhaOsIdentificadoresPorTipo)
{
    EXIGIR();
    Chuvas2(3, 2001, {0, {}}, {0, {{31, 1.0}}}, AREA_PERMANENTE);
    const double chuva2 = Chuvas2(4, 2001, {3.0, {}}, {0, {}});
    const double cota24 = Cotas24({5, {}});
    const double chuva24 = Chuvas24({1, {}});
    TNovosRegistros novos;
    novos.Acrescentar(tregChuvas2, chuva2);
    novos.Acrescentar(tregCotas24, cota24);
    // The rainfall day is listed under another kind: not touched.
    novos.Acrescentar(tregCotas, chuva24);
    TImportarArquivoTexto conversor;
    IRecalculoImportacao &recalculo = conversor;
    recalculo.AtualizarChuvas2(B(), novos);
    recalculo.AtualizarCotasDuplas(B(), novos);
    recalculo.AtualizarGranulometria(B(), novos);
    recalculo.AtualizarCotas24(B(), novos);
    recalculo.AtualizarChuvas24(B(), novos);
    EXPECT_NEAR(Real("Chuvas2", "Total", chuva2), 91, 1e-4);
    EXPECT_NEAR(Real("Cotas24", "Media", cota24), 5, 1e-6);
    EXPECT_TRUE(EhNulo(Real("Chuvas24", "Total", chuva24)));
}

TEST_P(Recalculo, FalhaDesfazTodaARecomputacao)
{
    EXIGIR();
    const double primeira = Cotas24({5, {}});
    const double segunda = Cotas24({6, {}});
    const QString id = QString::number(segunda, 'f', 0);
    // The database refuses the update of the second day.
    if (GetParam() == TServidorTeste::SQLite) {
        t->Executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Cotas24 WHEN NEW.RegistroID = ") + id
                    + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else {
        t->Executar(QStringLiteral("CREATE FUNCTION recusar() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado';"
                                   " END $$ LANGUAGE plpgsql"));
        t->Executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Cotas24 FOR EACH ROW WHEN (NEW.RegistroID = ")
                    + id + QStringLiteral(") EXECUTE FUNCTION recusar()"));
    }
    EXPECT_ANY_THROW(AtualizarCotas24(B(), {primeira, segunda}));
    EXPECT_TRUE(EhNulo(Real("Cotas24", "Maxima", primeira)));
    EXPECT_FALSE(B().EmTransacao());
    // The connection goes on working.
    t->Executar(GetParam() == TServidorTeste::SQLite ? QStringLiteral("DROP TRIGGER falha")
                                                     : QStringLiteral("DROP TRIGGER falha ON Cotas24"));
    AtualizarCotas24(B(), {primeira, segunda});
    EXPECT_NEAR(Real("Cotas24", "Maxima", primeira), 5, 1e-6);
    EXPECT_NEAR(Real("Cotas24", "Maxima", segunda), 6, 1e-6);
}

TEST_P(Recalculo, MuitosIdentificadoresEmLotes)
{
    EXIGIR();
    TVetorPersistenteID ids;
    TDChuvas24 arm(B());
    QList<TBChuvas24> dias(450);
    QList<TBRegistro *> ponteiros;
    for (int i = 0; i < dias.size(); ++i) {
        TBChuvas24 &r = dias[i];
        r.EstacaoCodigo = ESTACAO;
        r.Importado = AREA_IMPORTADO;
        r.Data = CodificarData(1, 1, 2000) + i;
        for (int h = 0; h < 24; ++h)
            r.SetChuva(h, h == i % 24 ? 2.0 : 0.0);
        ponteiros << &r;
    }
    ids = arm.SalvarVarios(ponteiros);
    AtualizarChuvas24(B(), ids);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Chuvas24 WHERE Total = 2")), 450);
    EXPECT_EQ(Int("Chuvas24", "HoraMaxima", ids.at(449)), 449 % 24 + 1);
}

// ---- Grain size --------------------------------------------------------------------------

// Percentages coarsest first: 15.9 8.0 4.0 2.0 1.0 0.5 0.25 0.125 0.0625.
TVetorFloat Peneiras(std::initializer_list<QPair<double, double>> valores)
{
    TVetorFloat p(NUM_PENEIRAS, NULO_REAL);
    for (const auto &v : valores)
        for (int i = 0; i < NUM_PENEIRAS; ++i)
            if (DIAMETROS_PENEIRAS[i] == v.first)
                p[i] = v.second;
    return p;
}

int Derivado(const char *sufixo)
{
    return int(SufixosDerivados().indexOf(QLatin1String(sufixo)));
}

TEST(Granulometria, ClassesFaixasEDiametros)
{
    TLocaleGuardado locale;
    struct Caso {
        const char *nome;
        TVetorFloat peneiras;
        const char *coluna;
        double esperado;  // NULO_REAL: Null
    } casos[] = {
        {"silte", Peneiras({{2.0, 95}, {0.0625, 40}}), "Silte", 40.0},
        {"areia", Peneiras({{2.0, 95}, {0.0625, 40}}), "Areia", 55.0},
        {"pedregulho", Peneiras({{2.0, 95}, {0.0625, 40}}), "Pedregulho", 5.0},
        {"argila", Peneiras({{2.0, 95}, {0.0625, 40}}), "Argila", 0.0},
        {"faixa 0.0201 a 0.0625", Peneiras({{2.0, 95}, {0.0625, 40}}), "0_0201_a_0_0625", 40.0},
        {"pedregulho dos valores arredondados", Peneiras({{2.0, 95.004}, {0.0625, 40.004}}), "Pedregulho", 5.0},
        {"D50 interpolado", Peneiras({{0.25, 60}, {0.125, 30}, {0.0625, 10}}), "D50", 0.2083},
        {"D10 a partir de 0 %", Peneiras({{0.0625, 25}}), "D10", 0.025},
        {"alvo igual ao percentual fica com a peneira", Peneiras({{0.25, 50}, {0.125, 30}, {0.0625, 10}}), "D50", 0.25},
        {"peneira vazia e pulada na faixa", Peneiras({{0.25, 60}, {0.0625, 10}}), "0_0626_a_0_1250", NULO_REAL},
        {"peneira vazia e pulada na faixa seguinte", Peneiras({{0.25, 60}, {0.0625, 10}}), "0_1251_a_0_25",
         NULO_REAL},
        // Bracket (60 %, 10 %, 0.25, 0.0625): ((50)*0.25 - (10)*(0.1875)) / 50.
        {"peneira vazia e pulada no colchete", Peneiras({{0.25, 60}, {0.0625, 10}}), "D50", 0.2125},
        {"nenhuma peneira alcanca o alvo", Peneiras({{2.0, 80}, {0.0625, 10}}), "D90", NULO_REAL},
        {"percentuais inconsistentes dao fracao negativa", Peneiras({{1.0, 30}, {0.5, 40}}), "0_501_a_1_0", -10.0},
        {"faixa grossa", Peneiras({{15.9, 100}, {8.0, 97.5}}), "8_0001_a_16_000", 2.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TVetorFloat r = CalcularMaterialGranulometria(c.peneiras);
        ASSERT_EQ(r.size(), NUM_DERIVADOS);
        const int k = Derivado(c.coluna);
        ASSERT_GE(k, 0) << c.coluna;
        if (EhNulo(c.esperado))
            EXPECT_TRUE(EhNulo(r.at(k))) << r.at(k);
        else
            EXPECT_NEAR(r.at(k), c.esperado, 1e-9);
    }
}

TEST(Granulometria, MaterialSemValores)
{
    TLocaleGuardado locale;
    const TVetorFloat r = CalcularMaterialGranulometria(TVetorFloat(NUM_PENEIRAS, NULO_REAL));
    const QStringList sufixos = SufixosDerivados();
    ASSERT_EQ(r.size(), NUM_DERIVADOS);
    int zeros = 0, nulos = 0;
    for (int k = 0; k < NUM_DERIVADOS; ++k) {
        const bool zero = sufixos.at(k) == QLatin1String("Argila") || sufixos.at(k) == QLatin1String("0_0_a_0_0156")
            || sufixos.at(k) == QLatin1String("0_0157_a_0_02");
        if (zero) {
            EXPECT_EQ(r.at(k), 0.0) << sufixos.at(k).toStdString();
            ++zeros;
        } else {
            EXPECT_TRUE(EhNulo(r.at(k))) << sufixos.at(k).toStdString();
            ++nulos;
        }
    }
    EXPECT_EQ(zeros, 3);
    EXPECT_EQ(nulos, 19);
}

TEST(Granulometria, ColcheteDoPercentual)
{
    TVetorFloat s;
    EXPECT_TRUE(LocalizarPercentual(Peneiras({{0.25, 60}, {0.125, 30}, {0.0625, 10}}), 50, s));
    EXPECT_EQ(s, (TVetorFloat{60, 30, 0.25, 0.125}));
    EXPECT_TRUE(LocalizarPercentual(Peneiras({{0.0625, 25}}), 10, s));
    EXPECT_EQ(s, (TVetorFloat{25, 0, 0.0625, 0}));
    EXPECT_FALSE(LocalizarPercentual(Peneiras({{0.0625, 25}}), 50, s));
    EXPECT_TRUE(EhNulo(s.at(0)) && EhNulo(s.at(1)) && EhNulo(s.at(2)) && EhNulo(s.at(3)));
    // A failing formula gives Null, not an exception.
    EXPECT_TRUE(EhNulo(AvaliarFormula(231080, QStringLiteral("@1/@2"), {1.0, 0.0})));
    EXPECT_TRUE(EhNulo(AvaliarFormula(231080, QStringLiteral("@1+"), {1.0})));
}

TEST_P(Recalculo, GranulometriaGravaAs66ColunasDosRegistrosDaImportacao)
{
    EXIGIR();
    TLocaleGuardado locale;
    auto amostra = [&](double susp2, double susp0625) {
        TBGranulometria g;
        g.EstacaoCodigo = ESTACAO;
        g.Importado = AREA_IMPORTADO;
        g.Data = CodificarData(5, 3, 1998);
        g.HoraInicial = CodificarHora(10, 30, 0);
        g.SetMaterial(QStringLiteral("MatSusp2_0"), susp2);
        g.SetMaterial(QStringLiteral("MatSusp0_0625"), susp0625);
        g.SetMaterial(QStringLiteral("MatFundo0_0625"), 25);
        // A stale figure the recomputation replaces.
        g.SetMaterial(QStringLiteral("MatArrasteD50"), 7);
        TDGranulometria arm(B());
        return arm.Salvar(g);
    };
    const double id = amostra(95, 40);
    const double outra = amostra(80, 20);  // same station, date and time; not of this import
    AtualizarGranulometria(B(), {id});

    struct Esperado {
        const char *coluna;
        double valor;
    } esperados[] = {
        {"MatSuspSilte", 40},       {"MatSuspAreia", 55},   {"MatSuspPedregulho", 5},
        {"MatSuspArgila", 0},       {"MatSusp0_0201_a_0_0625", 40},
        {"MatSusp0_0_a_0_0156", 0}, {"MatFundoD10", 0.025}, {"MatFundoSilte", 25},
        {"MatArrasteArgila", 0},
        // Bracket (40 %, 0 %, 0.0625, 0) and (95 %, 40 %, 2.0, 0.0625).
        {"MatSuspD10", 0.0156},     {"MatSuspD50", 0.4148},
    };
    for (const Esperado &e : esperados)
        EXPECT_NEAR(Real("Granulometria", e.coluna, id), e.valor, 1e-6) << e.coluna;
    for (const char *nula : {"MatArrasteD50", "MatArrasteSilte", "MatFundoAreia", "MatSusp1_0001_a_2_0"})
        EXPECT_TRUE(EhNulo(Real("Granulometria", nula, id))) << nula;
    // The sieve percentages themselves are not changed.
    EXPECT_NEAR(Real("Granulometria", "MatSusp2_0", id), 95, 1e-6);
    // The other sample keeps its figures.
    EXPECT_NEAR(Real("Granulometria", "MatArrasteD50", outra), 7, 1e-6);
    EXPECT_TRUE(EhNulo(Real("Granulometria", "MatSuspSilte", outra)));
}

#undef EXIGIR

// ---- Native statements and data-layer queries ----------------------------------------------

// Sets the path of a connection's recomputations for the scope: native
// statements, or the data layer's queries (as on the servers).
class TCaminhoRecalculo {
public:
    TCaminhoRecalculo(TDBanco &banco, bool nativo) : m_banco(banco), m_anterior(banco.ExecucaoNativa())
    {
        banco.DefinirExecucaoNativa(nativo);
    }
    ~TCaminhoRecalculo() { m_banco.DefinirExecucaoNativa(m_anterior); }

private:
    TDBanco &m_banco;
    bool m_anterior;
};

const QStringList TABELAS_RESUMIDAS{QStringLiteral("Chuvas2"), QStringLiteral("Cotas"),
                                    QStringLiteral("Granulometria"), QStringLiteral("Cotas24"),
                                    QStringLiteral("Chuvas24")};

// Every row of the table, every column as SQLite quotes it (type and exact
// value: a real keeps all its digits, a date its stored text).
QStringList Linhas(TDBanco &banco, const QString &tabela)
{
    QSqlQuery colunas(banco.Conexao());
    EXPECT_TRUE(colunas.exec(QStringLiteral("PRAGMA table_info(") + tabela + QLatin1Char(')')));
    QStringList partes;
    while (colunas.next())
        partes << QStringLiteral("quote(") + colunas.value(1).toString() + QLatin1Char(')');
    QSqlQuery q(banco.Conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ") + partes.join(QStringLiteral(" || '|' || ")) + QStringLiteral(" FROM ")
                       + tabela + QStringLiteral(" ORDER BY RegistroID")))
        << q.lastError().text().toStdString();
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

QMap<QString, QStringList> ConteudoResumos(TDBanco &banco)
{
    QMap<QString, QStringList> r;
    for (const QString &tabela : TABELAS_RESUMIDAS)
        r.insert(tabela, Linhas(banco, tabela));
    return r;
}

// The rows an import stored, by kind, in the small database below.
struct TImportados {
    TVetorPersistenteID Chuvas2, Cotas, Granulometria, Cotas24, Chuvas24;
};

// A small database with what the recomputations meet: complete and incomplete
// months and days, the previous month in the permanent or only in the
// imported area (and at two levels), repeats, temporary and removed rows,
// rows of other areas among the identifiers, nulls, readings a single cannot
// hold exactly, stale summaries, identifiers listed twice or unknown.
TImportados MontarBancoPequeno(TBancoEsquemaTeste &t)
{
    TDBanco &b = t.Banco();
    TImportados ids;
    auto marcar = [&](const QString &tabela, const QString &coluna, int valor, double id) {
        t.Executar(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE RegistroID = %4")
                       .arg(tabela, coluna)
                       .arg(valor)
                       .arg(id, 0, 'f', 0));
    };

    // Two-reading rainfall.
    auto chuvas2 = [&](int codigo, int mes, int ano, int area, double l1, double l2, QList<QPair<int, double>> ex1 = {},
                       QList<QPair<int, double>> ex2 = {}, int nivel = NIVEL_BRUTO) {
        TBChuvas2 r;
        r.EstacaoCodigo = codigo;
        r.NivelConsistencia = nivel;
        r.Importado = area;
        r.Data = CodificarData(1, mes, ano);
        const TLeituras a{l1, ex1}, c{l2, ex2};
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
            r.SetChuva(1, d, a.Em(d));
            r.SetChuva(2, d, c.Em(d));
        }
        TDChuvas2 arm(b);
        return arm.Salvar(r);
    };
    const int s = ESTACAO;
    chuvas2(s + 1, 3, 2001, AREA_PERMANENTE, 0, 0, {}, {{31, 2.34}});
    ids.Chuvas2 << chuvas2(s + 1, 4, 2001, AREA_IMPORTADO, 1.1, 0.3, {{9, 17.7}}, {{12, 0}});
    // The previous month only in the imported area (listed too: it has none).
    ids.Chuvas2 << chuvas2(s + 2, 3, 2001, AREA_IMPORTADO, 0.7, 0.2, {}, {{31, 4.56}});
    ids.Chuvas2 << chuvas2(s + 2, 4, 2001, AREA_IMPORTADO, 0.1, 0.1);
    // Incomplete: a missing first reading.
    chuvas2(s + 3, 3, 2001, AREA_PERMANENTE, 0, 0);
    const double incompleta = chuvas2(s + 3, 4, 2001, AREA_IMPORTADO, 1.0, 0, {{10, NULO_REAL}});
    t.Executar(QStringLiteral("UPDATE Chuvas2 SET Total = 77 WHERE RegistroID = ")
               + QString::number(incompleta, 'f', 0));
    ids.Chuvas2 << incompleta;
    // A repeat, a temporary and a removed month, a permanent one.
    for (const char *coluna : {"ImportadoRepetido", "Temporario", "Removido"}) {
        const double id = chuvas2(s + 1, 5, 2001, AREA_IMPORTADO, 2.0, 0);
        marcar(QStringLiteral("Chuvas2"), QLatin1String(coluna), 1, id);
        ids.Chuvas2 << id;
    }
    ids.Chuvas2 << chuvas2(s + 1, 6, 2001, AREA_PERMANENTE, 2.0, 0);
    // The previous month at two levels; across a year.
    chuvas2(s + 4, 12, 2001, AREA_PERMANENTE, 0, 0, {}, {{31, 6.0}}, NIVEL_CONSISTIDO);
    chuvas2(s + 4, 12, 2001, AREA_PERMANENTE, 0, 0, {}, {{31, 5.0}}, NIVEL_BRUTO);
    ids.Chuvas2 << chuvas2(s + 4, 1, 2002, AREA_IMPORTADO, 0.5, 0.25, {}, {}, NIVEL_CONSISTIDO);
    const double primeiroMes = ids.Chuvas2.first();
    ids.Chuvas2 << primeiroMes << 987654321;

    // Two-reading stage.
    auto cota = [&](int codigo, int mes, int hora, int area, double v, QList<QPair<int, double>> ex = {},
                    int media = 0) {
        TBCotas r;
        r.EstacaoCodigo = codigo;
        r.Importado = area;
        r.Data = CodificarData(1, mes, 2001);
        if (!media)
            r.Hora = CodificarHora(hora, 0, 0);
        r.MediaDiaria = media;
        const TLeituras l{v, ex};
        for (int d = 1; d <= DiasNoMes(mes, 2001); ++d)
            r.SetCota(d, l.Em(d));
        TDCotas arm(b);
        return arm.Salvar(r);
    };
    cota(s + 1, 3, 7, AREA_PERMANENTE, 90);
    cota(s + 1, 3, 17, AREA_PERMANENTE, 91, {{31, 95.26}});
    ids.Cotas << cota(s + 1, 4, 7, AREA_IMPORTADO, 100.13, {{3, 150.7}, {12, 50.01}});
    ids.Cotas << cota(s + 1, 4, 17, AREA_IMPORTADO, 110.37, {{20, 150.7}, {30, NULO_REAL}});
    cota(s + 2, 3, 17, AREA_IMPORTADO, 91.11);  // previous month, imported, not listed
    ids.Cotas << cota(s + 2, 4, 17, AREA_IMPORTADO, 80.9) << cota(s + 2, 4, 7, AREA_IMPORTADO, 81.3);
    // A 17:00 reading missing in the middle; a 07:00 row alone.
    cota(s + 3, 3, 17, AREA_PERMANENTE, 10);
    ids.Cotas << cota(s + 3, 4, 7, AREA_IMPORTADO, 11) << cota(s + 3, 4, 17, AREA_IMPORTADO, 12, {{15, NULO_REAL}});
    ids.Cotas << cota(s + 3, 5, 7, AREA_IMPORTADO, 13);
    // A daily-mean month and a pair whose 17:00 row is a repeat.
    ids.Cotas << cota(s + 4, 4, 0, AREA_IMPORTADO, 70, {}, 1);
    cota(s + 5, 3, 17, AREA_PERMANENTE, 10);
    ids.Cotas << cota(s + 5, 4, 7, AREA_IMPORTADO, 11);
    const double repetida = cota(s + 5, 4, 17, AREA_IMPORTADO, 12);
    marcar(QStringLiteral("Cotas"), QStringLiteral("ImportadoRepetido"), 2, repetida);
    const double primeiraCota = ids.Cotas.first();
    ids.Cotas << repetida << primeiraCota;

    // Grain size: values, a sample without any, a repeat, a permanent one.
    auto amostra = [&](int area, std::initializer_list<QPair<const char *, double>> valores) {
        TBGranulometria g;
        g.EstacaoCodigo = ESTACAO;
        g.Importado = area;
        g.Data = CodificarData(5, 3, 1998);
        g.HoraInicial = CodificarHora(10, 30, 0);
        for (const auto &v : valores)
            g.SetMaterial(QLatin1String(v.first), v.second);
        TDGranulometria arm(b);
        return arm.Salvar(g);
    };
    ids.Granulometria << amostra(AREA_IMPORTADO, {{"MatSusp2_0", 95.3}, {"MatSusp0_25", 60.7}, {"MatSusp0_0625", 40.1},
                                                  {"MatFundo0_0625", 25}, {"MatArrasteD50", 7}, {"MatFundo8_0", 99.9}});
    ids.Granulometria << amostra(AREA_IMPORTADO, {{"MatArrasteD50", 3}});
    const double amostraRepetida = amostra(AREA_IMPORTADO, {{"MatSusp2_0", 50}});
    marcar(QStringLiteral("Granulometria"), QStringLiteral("ImportadoRepetido"), 2, amostraRepetida);
    ids.Granulometria << amostraRepetida << amostra(AREA_PERMANENTE, {{"MatSusp2_0", 50}});

    // Hourly days: complete, with a missing hour, permanent, temporary, a
    // repeat (hourly rows do not skip them); one not listed.
    auto horario = [&](const QString &tabela, int area, double v, QList<QPair<int, double>> ex, double resumo) {
        const TLeituras l{v, ex};
        if (tabela == QLatin1String("Cotas24")) {
            TBCotas24 r;
            r.EstacaoCodigo = ESTACAO;
            r.Importado = area;
            r.Data = CodificarData(3, 4, 2001);
            for (int h = 0; h < 24; ++h)
                r.SetCota(h, l.Em(h));
            r.Maxima = resumo;
            TDCotas24 arm(b);
            return arm.Salvar(r);
        }
        TBChuvas24 r;
        r.EstacaoCodigo = ESTACAO;
        r.Importado = area;
        r.Data = CodificarData(3, 4, 2001);
        for (int h = 0; h < 24; ++h)
            r.SetChuva(h, l.Em(h));
        r.Total = resumo;
        TDChuvas24 arm(b);
        return arm.Salvar(r);
    };
    for (const QString &tabela : {QStringLiteral("Cotas24"), QStringLiteral("Chuvas24")}) {
        TVetorPersistenteID &lista = tabela == QLatin1String("Cotas24") ? ids.Cotas24 : ids.Chuvas24;
        lista << horario(tabela, AREA_IMPORTADO, 12.37, {{5, 13.41}, {17, 0.1}}, 999);
        lista << horario(tabela, AREA_IMPORTADO, 1.3, {{23, NULO_REAL}}, 999);
        lista << horario(tabela, AREA_PERMANENTE, 1.0, {}, 999);
        const double temporaria = horario(tabela, AREA_IMPORTADO, 2.0, {}, 999);
        marcar(tabela, QStringLiteral("Temporario"), 1, temporaria);
        const double repetida = horario(tabela, AREA_IMPORTADO, 3.0, {{0, 3.3}}, 999);
        marcar(tabela, QStringLiteral("ImportadoRepetido"), 2, repetida);
        lista << temporaria << repetida;
        horario(tabela, AREA_IMPORTADO, 4.0, {}, 999);
    }
    return ids;
}

struct TRecalculoCaso {
    const char *nome;
    void (*recalcular)(TDBanco &, const TVetorPersistenteID &);
    TVetorPersistenteID TImportados::*ids;
    const char *tabela;
};

const TRecalculoCaso RECALCULOS[] = {
    {"Chuvas2", AtualizarChuvas2, &TImportados::Chuvas2, "Chuvas2"},
    {"CotasDuplas", AtualizarCotasDuplas, &TImportados::Cotas, "Cotas"},
    {"Granulometria", AtualizarGranulometria, &TImportados::Granulometria, "Granulometria"},
    {"Cotas24", AtualizarCotas24, &TImportados::Cotas24, "Cotas24"},
    {"Chuvas24", AtualizarChuvas24, &TImportados::Chuvas24, "Chuvas24"},
};

// The selections a connection runs (their text), while the object lives.
class TComandosVistos {
public:
    explicit TComandosVistos(TDBanco &banco) : m_handle(TSQLiteDireto::DaConexao(banco))
    {
        m_handle.Rastrear([this](const char *texto) { m_comandos << QByteArray(texto); });
    }
    int Contendo(const char *trecho, const char *outro = "") const
    {
        int n = 0;
        for (const QByteArray &c : m_comandos)
            n += c.contains(trecho) && c.contains(outro);
        return n;
    }

private:
    TSQLiteDireto m_handle;
    QList<QByteArray> m_comandos;
};

class RecalculoCaminhos : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        QString motivo;
        consultas = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        nativo = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        ASSERT_TRUE(consultas && nativo) << motivo.toStdString();
        ASSERT_TRUE(nativo->Banco().ExecucaoNativa());
    }
    TLocaleGuardado locale;
    std::unique_ptr<TBancoEsquemaTeste> consultas, nativo;
};

TEST_F(RecalculoCaminhos, OsDoisCaminhosGravamAsMesmasLinhas)
{
    const TImportados idsConsultas = MontarBancoPequeno(*consultas);
    const TImportados ids = MontarBancoPequeno(*nativo);
    ASSERT_EQ(ConteudoResumos(consultas->Banco()), ConteudoResumos(nativo->Banco()));
    for (const TRecalculoCaso &c : RECALCULOS) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(idsConsultas.*c.ids, ids.*c.ids);
        const QStringList antes = Linhas(nativo->Banco(), QLatin1String(c.tabela));
        int emLote = 0, porChave = 0;
        {
            TCaminhoRecalculo caminho(consultas->Banco(), false);
            TComandosVistos vistos(consultas->Banco());
            c.recalcular(consultas->Banco(), ids.*c.ids);
            emLote = vistos.Contendo("RegistroID IN (");
        }
        {
            TComandosVistos vistos(nativo->Banco());
            c.recalcular(nativo->Banco(), ids.*c.ids);
            EXPECT_EQ(vistos.Contendo("RegistroID IN ("), 0);
            porChave = vistos.Contendo("WHERE RegistroID = ?");
        }
        // Each path ran its own statements, and there was something to do.
        EXPECT_GT(emLote, 0);
        EXPECT_GT(porChave, 0);
        EXPECT_NE(Linhas(nativo->Banco(), QLatin1String(c.tabela)), antes);
        const auto esperado = ConteudoResumos(consultas->Banco());
        const auto obtido = ConteudoResumos(nativo->Banco());
        for (const QString &tabela : TABELAS_RESUMIDAS)
            EXPECT_EQ(obtido.value(tabela), esperado.value(tabela)) << tabela.toStdString();
        EXPECT_FALSE(nativo->Banco().EmTransacao());
    }
}

TEST_F(RecalculoCaminhos, LeituraDoMesAnteriorIgualNosDoisCaminhos)
{
    MontarBancoPequeno(*nativo);
    struct Caso {
        TSerieDupla serie;
        int codigo, mes, ano, nivel;
    } casos[] = {
        {TSerieDupla::Chuvas2, ESTACAO + 1, 4, 2001, NIVEL_BRUTO},       // permanent area
        {TSerieDupla::Chuvas2, ESTACAO + 2, 4, 2001, NIVEL_BRUTO},       // imported area only
        {TSerieDupla::Chuvas2, ESTACAO + 2, 3, 2001, NIVEL_BRUTO},       // none
        {TSerieDupla::Chuvas2, ESTACAO + 4, 1, 2002, NIVEL_CONSISTIDO},  // two levels
        {TSerieDupla::Chuvas2, ESTACAO + 4, 1, 2002, NIVEL_BRUTO},
        {TSerieDupla::Cotas, ESTACAO + 1, 4, 2001, NIVEL_BRUTO},
        {TSerieDupla::Cotas, ESTACAO + 2, 4, 2001, NIVEL_BRUTO},
        {TSerieDupla::Cotas, ESTACAO + 4, 4, 2001, NIVEL_BRUTO},
    };
    int achados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const double data = CodificarData(1, c.mes, c.ano);
        double porConsulta, direto;
        {
            TCaminhoRecalculo caminho(nativo->Banco(), false);
            porConsulta = LerLeituraMesAnterior(nativo->Banco(), c.serie, c.codigo, data, c.nivel);
        }
        direto = LerLeituraMesAnterior(nativo->Banco(), c.serie, c.codigo, data, c.nivel);
        EXPECT_EQ(direto, porConsulta);
        achados += !EhNulo(direto);
    }
    EXPECT_EQ(achados, 6);
}

TEST_F(RecalculoCaminhos, FalhaNoMeioDeixaOBancoComoEstava)
{
    for (bool viaNativa : {false, true}) {
        for (const TRecalculoCaso &c : RECALCULOS) {
            SCOPED_TRACE(std::string(c.nome) + (viaNativa ? " nativo" : " consultas"));
            QString motivo;
            auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
            ASSERT_TRUE(t) << motivo.toStdString();
            const TImportados ids = MontarBancoPequeno(*t);
            // The second update of the table is refused (the first one went through).
            t->Executar(QStringLiteral("CREATE TABLE Contagem (n INTEGER)"));
            t->Executar(QStringLiteral("INSERT INTO Contagem VALUES (0)"));
            t->Executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON %1 BEGIN"
                                       " UPDATE Contagem SET n = n + 1;"
                                       " SELECT RAISE(ABORT, 'recusado') WHERE (SELECT n FROM Contagem) >= 2; END")
                            .arg(QLatin1String(c.tabela)));
            const auto antes = ConteudoResumos(t->Banco());
            TCaminhoRecalculo caminho(t->Banco(), viaNativa);
            try {
                c.recalcular(t->Banco(), ids.*c.ids);
                ADD_FAILURE() << "nenhuma exceção";
            } catch (const ESqlFalha &e) {
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("recusado"))) << e.Mensagem().toStdString();
            }
            EXPECT_FALSE(t->Banco().EmTransacao());
            EXPECT_EQ(ConteudoResumos(t->Banco()), antes);
            EXPECT_EQ(t->Valor(QStringLiteral("SELECT n FROM Contagem")).toInt(), 0);
            // The connection goes on working.
            t->Executar(QStringLiteral("DROP TRIGGER falha"));
            c.recalcular(t->Banco(), ids.*c.ids);
            EXPECT_NE(ConteudoResumos(t->Banco()), antes);
        }
    }
}

// Identifiers in ascending order are read natively by ranges of the key (the
// rows of identifiers not listed that lie between listed ones passed over),
// any other list one identifier at a time: both store what the data layer's
// queries store with the same list.
TEST_F(RecalculoCaminhos, PorFaixasEPorChaveLeemAsMesmasLinhasQueAsConsultas)
{
    const TImportados idsConsultas = MontarBancoPequeno(*consultas);
    const TImportados ids = MontarBancoPequeno(*nativo);
    TCaminhoRecalculo caminho(consultas->Banco(), false);
    int mudaram = 0;
    for (const bool crescentes : {true, false}) {
        for (const TRecalculoCaso &c : RECALCULOS) {
            SCOPED_TRACE(std::string(c.nome) + (crescentes ? " crescentes" : " decrescentes"));
            ASSERT_EQ(idsConsultas.*c.ids, ids.*c.ids);
            // Without repeats, every third one left out.
            TVetorPersistenteID todos = ids.*c.ids;
            std::sort(todos.begin(), todos.end());
            todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
            TVetorPersistenteID listados;
            for (qsizetype i = 0; i < todos.size(); ++i)
                if (i % 3 != 1)
                    listados << todos.at(i);
            if (!crescentes)
                std::reverse(listados.begin(), listados.end());
            const QStringList antes = Linhas(nativo->Banco(), QLatin1String(c.tabela));
            c.recalcular(consultas->Banco(), listados);
            int faixas = 0, chaves = 0;
            {
                TComandosVistos vistos(nativo->Banco());
                c.recalcular(nativo->Banco(), listados);
                faixas = vistos.Contendo("RegistroID >= ? AND RegistroID <= ?");
                chaves = vistos.Contendo("SELECT RegistroID AS tarvo_id", "WHERE RegistroID = ?");
            }
            if (listados.size() > 1) {
                EXPECT_EQ(faixas > 0, crescentes);
                EXPECT_EQ(chaves > 0, !crescentes);
            }
            if (Linhas(nativo->Banco(), QLatin1String(c.tabela)) != antes)
                ++mudaram;
            const auto esperado = ConteudoResumos(consultas->Banco());
            const auto obtido = ConteudoResumos(nativo->Banco());
            for (const QString &tabela : TABELAS_RESUMIDAS)
                EXPECT_EQ(obtido.value(tabela), esperado.value(tabela)) << tabela.toStdString();
        }
    }
    EXPECT_GE(mudaram, 3);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Servidores, Recalculo, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });
