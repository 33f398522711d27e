/*
 * Moves two kinds of discharge measurement between record objects and the database, each kind with
 * a parent table and a child table. Static maps pair a column name with functions that get and set
 * the matching record value, and loading and saving use the same maps. On load, LerFilhos opens
 * the child rows, sets the record's row count and fills the rows by position from 1. On save,
 * GravarFilhos passes the count and the same child map to RegravarFilhos.
 */
#include "data/DMedicoesDescarga.h"

#include "core/RegistrosMedicao.h"

REGISTRAR_ARMAZENADOR(tregMedDescMolinete, TDMedDescMolinete)
REGISTRAR_ARMAZENADOR(tregMedDescADCP, TDMedDescADCP)

namespace {

// Child columns through a getter and setter of the record class (row i from 1).
template <class R, class T>
void Filha(TMapaFilhos &m, const QString &nome, TTipoCampo tipo, T (R::*ler)(int) const, void (R::*definir)(int, T))
{
    // Numeric child values travel as double whatever T is; for an int column T(v) drops any
    // fraction, so 3.0 becomes 3. The static_cast is unchecked, so the map may only be used with
    // records of class R. The member pointers are captured by value because the stored functions
    // outlive this call.
    m.Numero(nome, tipo, [ler](const TBRegistro &r, int i) { return double((static_cast<const R &>(r).*ler)(i)); },
             [definir](TBRegistro &r, int i, double v) { (static_cast<R &>(r).*definir)(i, T(v)); });
}

template <class R>
void FilhaTexto(TMapaFilhos &m, const QString &nome, QString (R::*ler)(int) const,
                void (R::*definir)(int, const QString &))
{
    m.Texto(nome, [ler](const TBRegistro &r, int i) { return (static_cast<const R &>(r).*ler)(i); },
            [definir](TBRegistro &r, int i, const QString &v) { (static_cast<R &>(r).*definir)(i, v); });
}

const TMapaFilhos &ColunasVerticais()
{
    // Built once, on the first call, and kept to the end of the program, which is why
    // TabelasMapeadas can hand out its address.
    static const TMapaFilhos m = [] {
        using R = TBMedDescMolinete;
        TMapaFilhos f;
        Filha<R, int>(f, QStringLiteral("Num"), TTipoCampo::Inteiro, &R::GetVerticalNum, &R::SetVerticalNum);
        Filha<R, double>(f, QStringLiteral("DistAc"), TTipoCampo::Simples, &R::GetVerticalDistAc, &R::SetVerticalDistAc);
        Filha<R, double>(f, QStringLiteral("LeitHodFundo"), TTipoCampo::Simples, &R::GetVerticalLeitHodFundo,
                         &R::SetVerticalLeitHodFundo);
        Filha<R, double>(f, QStringLiteral("Arrasto"), TTipoCampo::Simples, &R::GetVerticalArrasto,
                         &R::SetVerticalArrasto);
        Filha<R, double>(f, QStringLiteral("ProfReal"), TTipoCampo::Simples, &R::GetVerticalProfReal,
                         &R::SetVerticalProfReal);
        Filha<R, int>(f, QStringLiteral("NumPontos"), TTipoCampo::Inteiro, &R::GetVerticalNumPontos,
                      &R::SetVerticalNumPontos);
        // The points of a vertical are numbered columns of one row: Toque1, Tempo1, Toque2, Tempo2
        // and so on up to NUM_PONTOS. Filha does not fit because these accessors take two indexes,
        // the point k first and the row i second; both are int, so swapping them would still
        // compile. k is captured by value since the functions run after the loop has ended.
        for (int k = 1; k <= TBMedDescMolinete::NUM_PONTOS; ++k) {
            f.Numero(QStringLiteral("Toque%1").arg(k), TTipoCampo::Simples,
                     [k](const TBRegistro &r, int i) { return static_cast<const R &>(r).GetVerticalToque(k, i); },
                     [k](TBRegistro &r, int i, double v) { static_cast<R &>(r).SetVerticalToque(k, i, v); });
            f.Numero(QStringLiteral("Tempo%1").arg(k), TTipoCampo::Simples,
                     [k](const TBRegistro &r, int i) { return static_cast<const R &>(r).GetVerticalTempo(k, i); },
                     [k](TBRegistro &r, int i, double v) { static_cast<R &>(r).SetVerticalTempo(k, i, v); });
        }
        return f;
    }();
    return m;
}

const TMapaFilhos &ColunasTransectos()
{
    static const TMapaFilhos m = [] {
        using R = TBMedDescADCP;
        TMapaFilhos f;
        Filha<R, int>(f, QStringLiteral("Num"), TTipoCampo::Inteiro, &R::GetMedicaoNum, &R::SetMedicaoNum);
        // The two times are doubles like the measured values but carry the type Hora, so they are
        // registered apart from the Simples columns of the helper below.
        Filha<R, double>(f, QStringLiteral("HoraInicio"), TTipoCampo::Hora, &R::GetMedicaoHoraInicio,
                         &R::SetMedicaoHoraInicio);
        Filha<R, double>(f, QStringLiteral("HoraFim"), TTipoCampo::Hora, &R::GetMedicaoHoraFim, &R::SetMedicaoHoraFim);
        FilhaTexto<R>(f, QStringLiteral("ArqDados"), &R::GetMedicaoArqDados, &R::SetMedicaoArqDados);
        FilhaTexto<R>(f, QStringLiteral("ArqConf"), &R::GetMedicaoArqConf, &R::SetMedicaoArqConf);
        // May hold f by reference because it is called only inside this initializer. The functions
        // stored in the map capture the accessors, not this lambda.
        auto real = [&f](const char *nome, double (R::*ler)(int) const, void (R::*definir)(int, double)) {
            Filha<R, double>(f, QLatin1String(nome), TTipoCampo::Simples, ler, definir);
        };
        real("EnsembleInicio", &R::GetMedicaoEnsembleInicio, &R::SetMedicaoEnsembleInicio);
        real("EnsembleFim", &R::GetMedicaoEnsembleFim, &R::SetMedicaoEnsembleFim);
        real("MargensInicio", &R::GetMedicaoMargensInicio, &R::SetMedicaoMargensInicio);
        real("MargensFim", &R::GetMedicaoMargensFim, &R::SetMedicaoMargensFim);
        real("Nivel1", &R::GetMedicaoNivel1, &R::SetMedicaoNivel1);
        real("Nivel2", &R::GetMedicaoNivel2, &R::SetMedicaoNivel2);
        real("QT", &R::GetMedicaoQT, &R::SetMedicaoQT);
        real("AQ", &R::GetMedicaoAQ, &R::SetMedicaoAQ);
        real("QM", &R::GetMedicaoQM, &R::SetMedicaoQM);
        real("Q", &R::GetMedicaoQ, &R::SetMedicaoQ);
        real("Qmedia", &R::GetMedicaoQmedia, &R::SetMedicaoQmedia);
        real("Area", &R::GetMedicaoArea, &R::SetMedicaoArea);
        real("Larg", &R::GetMedicaoLarg, &R::SetMedicaoLarg);
        real("Prof", &R::GetMedicaoProf, &R::SetMedicaoProf);
        real("VelMedia", &R::GetMedicaoVelMedia, &R::SetMedicaoVelMedia);
        real("M", &R::GetMedicaoM, &R::SetMedicaoM);
        real("DesvPad", &R::GetMedicaoDesvPad, &R::SetMedicaoDesvPad);
        real("CV", &R::GetMedicaoCV, &R::SetMedicaoCV);
        FilhaTexto<R>(f, QStringLiteral("Obs"), &R::GetMedicaoObs, &R::SetMedicaoObs);
        return f;
    }();
    return m;
}

} // namespace

// ---- TDMedDescMolinete ----------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDMedDescMolinete::NovoRegistro() const
{
    // LerFilhos, GravarFilhos and the maps cast to this class without a check, so the type created
    // here and the type they expect must change together.
    return std::make_unique<TBMedDescMolinete>();
}

const TMapaColunas &TDMedDescMolinete::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBMedDescMolinete;
        TMapaColunas m;
        m.Medicao();
        const auto simples = [&m](const char *nome, double R::*campo) {
            m.Real<R>(QLatin1String(nome), campo, TTipoCampo::Simples, CAMPO_COMPARADO);
        };
        const auto inteiro = [&m](const char *nome, int R::*campo) {
            m.Inteiro<R>(QLatin1String(nome), campo, CAMPO_COMPARADO);
        };
        // Date and start time have the key role, while the other fields listed here are only
        // compared. Two measurements on one day, starting at 08:00 and 14:00, therefore differ in
        // key. OrdemPeriodo names the same two columns.
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("HoraInicial"), &R::HoraInicial, TTipoCampo::Hora, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("HoraFinal"), &R::HoraFinal, TTipoCampo::Hora, CAMPO_COMPARADO);
        inteiro("SM", &R::SM);
        simples("CotaInicial", &R::CotaInicial);
        simples("CotaFinal", &R::CotaFinal);
        simples("Delta", &R::Delta);
        simples("Lastro", &R::Lastro);
        inteiro("MargemInicial", &R::MargemInicial);
        inteiro("TipoMedicao", &R::TipoMedicao);
        m.Textual<R>(QStringLiteral("Equipe"), &R::Equipe, CAMPO_COMPARADO);
        inteiro("NumVerticais", &R::NumVerticais);
        simples("PrimDist", &R::PrimDist);
        simples("Variacao", &R::Variacao);
        simples("TempoConst", &R::TempoConst);
        simples("PINA", &R::PINA);
        simples("NAPF", &R::NAPF);
        inteiro("MetodoCalc", &R::MetodoCalc);
        simples("LimiteInf", &R::LimiteInf);
        simples("LimiteSup", &R::LimiteSup);
        simples("a1", &R::a1);
        simples("b1", &R::b1);
        simples("a2", &R::a2);
        simples("b2", &R::b2);
        simples("a3", &R::a3);
        simples("b3", &R::b3);
        m.Textual<R>(QStringLiteral("InfoMolinete"), &R::InfoMolinete, CAMPO_COMPARADO);
        simples("RotToque", &R::RotToque);
        m.Textual<R>(QStringLiteral("Aferido"), &R::Aferido, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

QList<TTabelaMapeada> TDMedDescMolinete::TabelasMapeadas() const
{
    // Each entry fills one map pointer and leaves the other null: the column map for the parent
    // table, the child map for the verticals. Both point to function statics, so they stay valid
    // after the list is gone.
    return {{QStringLiteral("MedDescMolinete"), &Mapa(), nullptr},
            {QStringLiteral("MedDescMolineteVert"), nullptr, &ColunasVerticais()}};
}

void TDMedDescMolinete::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBMedDescMolinete &>(registro);
    // Rows arrive in the order of Num, but the loop below numbers them by position. Verticals with
    // Num 2 and 5 become rows 1 and 2 and keep 2 and 5 as their Num values.
    AbrirFilhos(m_banco, consulta, QStringLiteral("MedDescMolineteVert"), r.RegistroID, {QStringLiteral("Num")});
    // Set before the loop so that the setters write to rows within the count. Three child rows
    // give 3 and i runs 1, 2, 3; with no child rows the loop does not run.
    r.SetQtdVerticais(consulta.NumRegistros());
    for (int i = 1; !consulta.FimDeDados(); consulta.Proximo(), ++i)
        ColunasVerticais().Ler(consulta, r, i);
}

void TDMedDescMolinete::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    // New and existing records take the same path, so the novo flag is not used. The count comes
    // from GetQtdVerticais, and since the rows are rewritten, lowering it before a save drops the
    // verticals beyond it.
    const auto &r = static_cast<const TBMedDescMolinete &>(registro);
    RegravarFilhos(m_banco, consulta, QStringLiteral("MedDescMolineteVert"), r, r.GetQtdVerticais(),
                   ColunasVerticais());
}

// ---- TDMedDescADCP ----------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDMedDescADCP::NovoRegistro() const
{
    return std::make_unique<TBMedDescADCP>();
}

const TMapaColunas &TDMedDescADCP::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBMedDescADCP;
        TMapaColunas m;
        m.Medicao();
        // Only the date has the key role here, with no time column as in the current-meter map;
        // the three integers below are only compared.
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("SecaoMedicao"), &R::SecaoMedicao, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("SecaoRegua"), &R::SecaoRegua, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumMedicoes"), &R::NumMedicoes, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

QList<TTabelaMapeada> TDMedDescADCP::TabelasMapeadas() const
{
    return {{QStringLiteral("MedDescADCP"), &Mapa(), nullptr},
            {QStringLiteral("MedDescADCPMedicao"), nullptr, &ColunasTransectos()}};
}

void TDMedDescADCP::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBMedDescADCP &>(registro);
    AbrirFilhos(m_banco, consulta, QStringLiteral("MedDescADCPMedicao"), r.RegistroID, {QStringLiteral("Num")});
    r.SetQtdMedicoes(consulta.NumRegistros());
    // The query and i advance together, so row i of the record is the i-th transect of the result,
    // whatever its Num.
    for (int i = 1; !consulta.FimDeDados(); consulta.Proximo(), ++i)
        ColunasTransectos().Ler(consulta, r, i);
}

void TDMedDescADCP::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    const auto &r = static_cast<const TBMedDescADCP &>(registro);
    // Uses the same map as LerFilhos, so a column added to ColunasTransectos is both written and
    // read back.
    RegravarFilhos(m_banco, consulta, QStringLiteral("MedDescADCPMedicao"), r, r.GetQtdMedicoes(), ColunasTransectos());
}
