/*
 * Maps the columns of the Chuvas2 table to the fields of TBChuvas2 and moves records through that
 * map. The columns are split into two maps, one per writing statement: GravarRegistro uses them
 * one after the other, and Mapa joins them for the uses that need the whole row. Both maps get
 * their daily columns from Leitura, so a change to the naming of those columns belongs there.
 * RegistroDeExCotaLeitura fills a record from an exchange item without touching the maps.
 */
#include "data/DChuvas2.h"

#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosIntercambio.h"

REGISTRAR_ARMAZENADOR(tregChuvas2, TDChuvas2)

namespace {

// Every month has 31 columns per reading, whatever its length; the split of the exchange lists
// below counts on it too.
inline constexpr int DIAS = 31;

// The value and status columns of one reading of every day.
void Leitura(TMapaColunas &m, int leitura)
{
    // The reading number ends the name: reading 2 of day 5 gives Chuva05_2 and Chuva05Status_2.
    const QString sufixo = QStringLiteral("_%1").arg(leitura);
    for (int dia = 1; dia <= DIAS; ++dia) {
        const QString nome = QString::asprintf("Chuva%02d", dia);
        // Reading and day are captured by value because the functions outlive the loop. The cast
        // is unchecked: the map must only meet records of the type NovoRegistro makes.
        m.Numero(nome + sufixo, TTipoCampo::Simples, CAMPO_COMPARADO,
                 [leitura, dia](const TBRegistro &r) { return static_cast<const TBChuvas2 &>(r).GetChuva(leitura, dia); },
                 [leitura, dia](TBRegistro &r, double v) { static_cast<TBChuvas2 &>(r).SetChuva(leitura, dia, v); });
        m.Numero(nome + QStringLiteral("Status") + sufixo, TTipoCampo::Inteiro, CAMPO_COMPARADO,
                 [leitura, dia](const TBRegistro &r) {
                     return double(static_cast<const TBChuvas2 &>(r).GetChuvaStatus(leitura, dia));
                 },
                 [leitura, dia](TBRegistro &r, double v) {
                     static_cast<TBChuvas2 &>(r).SetChuvaStatus(leitura, dia, int(v));
                 });
    }
}

// The columns of the first statement: everything but the second readings.
const TMapaColunas &MapaPrimeira()
{
    // Built on the first call and shared from then on, so callers get a reference and must not
    // expect a map of their own.
    static const TMapaColunas mapa = [] {
        using R = TBChuvas2;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora1"), &R::Hora1, TTipoCampo::Hora, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Hora2"), &R::Hora2, TTipoCampo::Hora, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TipoMedicaoChuvas"), &R::TipoMedicaoChuvas, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Maxima"), &R::Maxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Total"), &R::Total, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("DiaMaxima"), &R::DiaMaxima, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuva"), &R::NumDiasDeChuva, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("MaximaStatus"), &R::MaximaStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalStatus"), &R::TotalStatus, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumDiasDeChuvaStatus"), &R::NumDiasDeChuvaStatus, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("TotalAnual"), &R::TotalAnual, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TotalAnualStatus"), &R::TotalAnualStatus, CAMPO_COMPARADO);
        Leitura(m, 1);
        return m;
    }();
    return mapa;
}

// Only the daily columns of the second reading, with no station, level or date: this map can
// complete a row but not create one.
const TMapaColunas &MapaSegunda()
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        Leitura(m, 2);
        return m;
    }();
    return mapa;
}

} // namespace

std::unique_ptr<TBRegistro> TDChuvas2::NovoRegistro() const
{
    return std::make_unique<TBChuvas2>();
}

// Reading and the repeated-record query take every column, the second readings
// included: a month that differs from a stored one only in a second reading is
// another month, not an identical copy.
const TMapaColunas &TDChuvas2::Mapa() const
{
    static const TMapaColunas mapa = [] {
        // A copy, so that the append below leaves the shared first map as the first statement
        // needs it.
        TMapaColunas m = MapaPrimeira();
        m.Campos << MapaSegunda().Campos;
        return m;
    }();
    return mapa;
}

void TDChuvas2::GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo)
{
    Q_UNUSED(consulta);
    // The first readings with the month's figures, then the second readings
    // (an update that writes neither DataAlt nor RespAlt).
    GravarLinha(QStringLiteral("Chuvas2"), MapaPrimeira(), registro, novo);
    // Never as new, even for a new record: the statement above has already put the row there.
    // Swapping the two would update a row that does not exist yet.
    GravarLinha(QStringLiteral("Chuvas2"), MapaSegunda(), registro, false, false);
}

std::unique_ptr<TBRegistro> TDChuvas2::RegistroDeExCotaLeitura(const ExCota &ex)
{
    // The loop below reads Status at the index of Valores, so each value needs its status; 2 *
    // DIAS is the limit of 62 entries.
    VerificarTamanhos(QStringLiteral("ExCota"), ex.Valores.size(), ex.Status.size(), 2 * DIAS);
    auto r = std::make_unique<TBChuvas2>();
    PrepararImportado(*r, ex.EstacaoCodigo, ex.NivelConsistencia);
    r->Data = ex.Data;
    r->Hora1 = ConverterHora(QStringLiteral("07:00:00"));
    r->Hora2 = ConverterHora(QStringLiteral("17:00:00"));
    r->TipoMedicaoChuvas = ex.TipoMedicao;
    for (qsizetype i = 0; i < ex.Valores.size(); ++i) {
        // Indexes 0 to 30 are the first reading and 31 to 61 the second: index 35 is reading 2,
        // day 35 % 31 + 1 = 5. With a shorter list the remaining days stay as the new record had
        // them.
        const int leitura = i < DIAS ? 1 : 2;
        const int dia = int(i % DIAS) + 1;
        r->SetChuva(leitura, dia, ex.Valores.at(i));
        r->SetChuvaStatus(leitura, dia, ex.Status.at(i));
    }
    return r;
}
