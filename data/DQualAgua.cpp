#include "data/DQualAgua.h"

#include "core/Datas.h"
#include "core/RegistrosIntercambio.h"
#include "core/ParametrosQualAgua.h"
#include "core/RegistrosMedicao.h"
#include "data/DefinicaoEsquema.h"


REGISTRAR_ARMAZENADOR(tregQualAgua, TDQualAgua)

namespace {

inline constexpr int PRIMEIRA_PARTE_VALORES = 62;   // parameters of the first statement on QualAgua
inline constexpr int PRIMEIRA_PARTE_STATUS = 83;    // statuses of the first statement on QualAguaStatus

// The parameters compared in the full repeated-record comparison: the first
// 62 in the order of the older parameter codes.
inline constexpr int PARAMETROS_COMPARADOS = 62;

const QStringList &ParametrosComparados()
{
    static const QStringList nomes = ParametrosQualAguaPorCodigo().mid(0, PARAMETROS_COMPARADOS);
    return nomes;
}

void Parametros(TMapaColunas &m, int de, int ate)
{
    const QStringList &colunas = ColunasParametrosQualAgua();
    for (int i = de; i <= ate; ++i) {
        const QString &nome = colunas.at(i - 1);
        const int papel = ParametrosComparados().contains(nome) ? CAMPO_COMPARADO : CAMPO_GRAVADO;
        m.Numero(nome, TTipoCampo::Simples, papel,
                 [i](const TBRegistro &r) { return static_cast<const TBQualAgua &>(r).GetParametro(i); },
                 [i](TBRegistro &r, double v) { static_cast<TBQualAgua &>(r).SetParametro(i, v); });
    }
}

void Status(TMapaColunas &m, int de, int ate)
{
    for (int i = de; i <= ate; ++i)
        m.Numero(QString::asprintf("QualAgua%03dStatus", i), TTipoCampo::Inteiro, CAMPO_GRAVADO,
                 [i](const TBRegistro &r) { return double(static_cast<const TBQualAgua &>(r).GetParametroStatus(i)); },
                 [i](TBRegistro &r, double v) { static_cast<TBQualAgua &>(r).SetParametroStatus(i, int(v)); });
}

const TMapaColunas &MapaQualAguaPrimeira()
{
    static const TMapaColunas mapa = [] {
        using R = TBQualAgua;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("NumMedicao"), &R::NumMedicao, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("PosHorizColeta"), &R::PosHorizColeta, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("PosVertColeta"), &R::PosVertColeta, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("Choveu"), &R::Choveu, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Profundidade"), &R::Profundidade, TTipoCampo::Simples, CAMPO_COMPARADO);
        Parametros(m, 1, PRIMEIRA_PARTE_VALORES);
        return m;
    }();
    return mapa;
}

const TMapaColunas &MapaQualAguaSegunda()
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        Parametros(m, PRIMEIRA_PARTE_VALORES + 1, TBQualAgua::NUM_PARAMETROS);
        return m;
    }();
    return mapa;
}

// Every status column of the status row.
const TMapaColunas &MapaStatus()
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        Status(m, 1, TBQualAgua::NUM_PARAMETROS);
        return m;
    }();
    return mapa;
}

// The statuses the status row's second statement writes.
const TMapaColunas &MapaStatusSegunda()
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m;
        Status(m, PRIMEIRA_PARTE_STATUS + 1, TBQualAgua::NUM_PARAMETROS);
        return m;
    }();
    return mapa;
}

// The status row's first statement: the sample's removed flag, the first
// statuses and the day's stamp, DataIns on a new row and DataAlt on one
// written again (the status row keeps no RespAlt of its own).
const TMapaColunas &MapaStatusPrimeira(bool novo)
{
    const auto montar = [](const QString &data) {
        TMapaColunas m;
        m.Inteiro<TBRegistro>(QStringLiteral("Removido"), &TBRegistro::Removido);
        Status(m, 1, PRIMEIRA_PARTE_STATUS);
        m.Gravado(data, TTipoCampo::Data, CAMPO_GRAVADO, [](const TBRegistro &) { return HojeGravacao(); });
        return m;
    };
    static const TMapaColunas nova = montar(QStringLiteral("DataIns"));
    static const TMapaColunas alterada = montar(QStringLiteral("DataAlt"));
    return novo ? nova : alterada;
}

} // namespace

std::unique_ptr<TBRegistro> TDQualAgua::NovoRegistro() const
{
    return std::make_unique<TBQualAgua>();
}

const TMapaColunas &TDQualAgua::Mapa() const
{
    static const TMapaColunas mapa = [] {
        TMapaColunas m = MapaQualAguaPrimeira();
        m.Campos << MapaQualAguaSegunda().Campos;
        return m;
    }();
    return mapa;
}

QList<TTabelaMapeada> TDQualAgua::TabelasMapeadas() const
{
    return {{QStringLiteral("QualAgua"), &Mapa(), nullptr},
            {QStringLiteral("QualAguaStatus"), &MapaStatus(), nullptr}};
}

void TDQualAgua::LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela == QLatin1String("QualAguaStatus"))
        MapaStatus().Ler(consulta, registro);
    else if (tabela == QLatin1String("QualAgua"))
        Mapa().Ler(consulta, registro);
}

void TDQualAgua::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    AbrirLinhaRegistro(m_banco, consulta, QStringLiteral("QualAguaStatus"), registro.RegistroID);
    LerLinha(QStringLiteral("QualAguaStatus"), consulta, registro);
}

void TDQualAgua::GravarRegistro(TDConsulta &, TBRegistro &registro, bool novo)
{
    // Each statement is prepared once per kind of write and keeps only its
    // values to bind from one sample to the next.
    // QualAgua: the sample and the first parameters with the audit columns,
    // then the others.
    const QString qualAgua = QStringLiteral("QualAgua");
    GravarLinha(qualAgua, MapaQualAguaPrimeira(), registro, novo);
    GravarLinha(qualAgua, MapaQualAguaSegunda(), registro, false, false);
    // QualAguaStatus: the removed flag and the first statuses, then the others.
    const QString status = QStringLiteral("QualAguaStatus");
    GravarLinha(status, MapaStatusPrimeira(novo), registro, novo, false);
    GravarLinha(status, MapaStatusSegunda(), registro, false, false);
}

std::unique_ptr<TBRegistro> TDQualAgua::RegistroDeExQualAgua(const ExQualAgua &ex)
{
    VerificarTamanhos(QStringLiteral("ExQualAgua"), ex.Valores.size(), ex.Status.size(), TBQualAgua::NUM_PARAMETROS);
    auto r = std::make_unique<TBQualAgua>();
    PrepararImportado(*r, ex.EstacaoCodigo, ex.NivelConsistencia);
    r->Data = ex.Data;
    r->Hora = ex.Hora;
    r->NumMedicao = ex.NumMedicao;
    r->PosHorizColeta = ex.PosHorizColeta;
    r->PosVertColeta = ex.PosVertColeta;
    r->Choveu = ex.Choveu;
    r->Profundidade = ex.Profundidade;
    for (qsizetype k = 0; k < ex.Valores.size(); ++k) {
        r->SetParametro(int(k) + 1, ex.Valores.at(k));
        r->SetStatusDoParametro(int(k) + 1, ex.Status.at(k));
    }
    return r;
}
