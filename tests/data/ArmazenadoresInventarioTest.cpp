// Every inventory kind through its storage class, on SQLite and on the
// PostgreSQL server: saved, loaded back and compared field by field, updated,
// moved to the recycle bin and back, made permanent, deleted; and the
// repeated-record classification of each kind.
#include "BancoCompletoTeste.h"

#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DFichaSubRegistros.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Expects locals named a and b in the calling function. The field name is printed on failure, and
// since EXPECT does not stop, one run reports all the fields that differ. The equality is exact
// for doubles too, so a value rounded by a column shows up.
#define C(campo) EXPECT_EQ(a.campo, b.campo) << #campo

// Gives a date as the count of days since 30 December 1899, with no time part: 1 January 1900
// gives 2.0. The conversion goes through QDate, so month lengths and leap years are taken care of.
double DataAnoMesDia(int ano, int mes, int dia)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(ano, mes, dia)));
}

// ---- Fill and compare, per kind --------------------------------------------------------------

void PreencherBacia(TBRegistro &reg, int s)
{
    // The cast is unchecked, so a filler must be given a record of its own kind. The number s
    // varies the values: the tests fill with 1 for a first record and with 2 for an update or a
    // second record.
    auto &r = static_cast<TBBacia &>(reg);
    r.Codigo = s;
    // The apostrophe would end a badly quoted SQL literal, so the name also exercises the escaping
    // of text.
    r.Nome = QStringLiteral("Bacia do Rio D'Ouro %1").arg(s);
}
// Takes both records as the base type so that the comparers share one signature and fit the
// function pointer in the table of kinds.
void CompararBacia(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBBacia &>(x);
    const auto &b = static_cast<const TBBacia &>(y);
    C(Codigo); C(Nome);
}

void PreencherSubBacia(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBSubBacia &>(reg);
    r.BaciaCodigo = s;
    // Offset from the basin code, so that for s = 1 the two columns hold 11 and 1 and an exchange
    // between them is noticed.
    r.Codigo = 10 + s;
    r.Nome = QStringLiteral("Sub %1").arg(s);
    r.Jurisdicao = s;
}
void CompararSubBacia(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBSubBacia &>(x);
    const auto &b = static_cast<const TBSubBacia &>(y);
    C(BaciaCodigo); C(Codigo); C(Nome); C(Jurisdicao);
}

void PreencherRio(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBRio &>(reg);
    r.BaciaCodigo = s;
    r.SubBaciaCodigo = 20 + s;
    r.Codigo = 56000000 + s;
    // The accented letter makes the round trip depend on the text encoding of the connection as
    // well.
    r.Nome = QStringLiteral("Rio São Francisco %1").arg(s);
    r.Jurisdicao = 1 + s % 3;
    // The update test refills a record that was loaded with states in it, so the old list is
    // emptied first. For s = 1 the loop then sets 31 and 32; for s = 2 it sets 32, 34 and 36, so
    // the update changes the length of the list too.
    r.SetNumEstados(0);
    for (int i = 1; i <= s + 1; ++i)
        r.SetEstado(i, 30 + i * s);
}
void CompararRio(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBRio &>(x);
    const auto &b = static_cast<const TBRio &>(y);
    C(BaciaCodigo); C(SubBaciaCodigo); C(Codigo); C(Nome); C(Jurisdicao);
    // The states are compared as a whole, so a lost state fails just as a changed one does.
    EXPECT_EQ(a.Estados(), b.Estados()) << "Estados";
}

void PreencherEstado(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBEstado &>(reg);
    r.Codigo = 30 + s;
    r.CodigoIBGE = 50 + s;
    r.Sigla = QStringLiteral("M%1").arg(s);
    r.Nome = QStringLiteral("Estado %1").arg(s);
}
void CompararEstado(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBEstado &>(x);
    const auto &b = static_cast<const TBEstado &>(y);
    C(Codigo); C(CodigoIBGE); C(Sigla); C(Nome);
}

void PreencherMunicipio(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBMunicipio &>(reg);
    r.EstadoCodigo = 30 + s;
    // The two codes use distant bases, 1000501 and 3100001 for s = 1, so a mix-up of the two
    // columns cannot pass.
    r.Codigo = 1000500 + s;
    r.CodigoIBGE = 3100000 + s;
    r.Nome = QStringLiteral("Município %1").arg(s);
}
void CompararMunicipio(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBMunicipio &>(x);
    const auto &b = static_cast<const TBMunicipio &>(y);
    C(EstadoCodigo); C(Codigo); C(CodigoIBGE); C(Nome);
}

void PreencherEntidade(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBEntidade &>(reg);
    r.Codigo = 100 + s;
    r.Sigla = QStringLiteral("ENT%1").arg(s);
    r.Nome = QStringLiteral("Entidade %1").arg(s);
}
void CompararEntidade(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBEntidade &>(x);
    const auto &b = static_cast<const TBEntidade &>(y);
    C(Codigo); C(Sigla); C(Nome);
}

void PreencherEstacao(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBEstacao &>(reg);
    // The loop increments before it assigns, so the eleven codes are consecutive and all different
    // within one record: 11 to 21 for s = 1, 21 to 31 for s = 2. Two exchanged columns therefore
    // fail the comparison.
    int k = 10 * s;
    for (int *p : {&r.BaciaCodigo, &r.SubBaciaCodigo, &r.RioCodigo, &r.EstadoCodigo, &r.MunicipioCodigo,
                   &r.ResponsavelCodigo, &r.ResponsavelUnidade, &r.ResponsavelJurisdicao, &r.OperadoraCodigo,
                   &r.OperadoraUnidade, &r.OperadoraSubUnidade})
        *p = ++k;
    // The same for each s, because the type is part of the station key; the key-changing variant
    // in the table of kinds sets it to 2.
    r.TipoEstacao = 1;
    r.Codigo = 56110000 + s;
    r.Nome = QStringLiteral("Ponte d'Água %1").arg(s);
    r.CodigoAdicional = QStringLiteral("AD-%1").arg(s);
    // Seven decimals, compared exactly: the column must keep more digits than single precision
    // holds. The table of kinds relies on the same precision when it adds 1e-7 to the latitude to
    // make a differing record.
    r.Latitude = -12.3456789 - s;
    r.Longitude = -45.1234567 - s;
    r.Altitude = 512.25 + s;
    r.AreaDrenagem = 1234.5 + s;
    // The flags alternate 1, 0, 1 for s = 1 and 0, 1, 0 for s = 2, so the update flips each of
    // them and neighbouring columns never hold the same value.
    int f = s;
    for (int *p : {&r.TipoEstacaoEscala, &r.TipoEstacaoRegistradorNivel, &r.TipoEstacaoDescLiquida,
                   &r.TipoEstacaoSedimentos, &r.TipoEstacaoQualAgua, &r.TipoEstacaoPluviometro,
                   &r.TipoEstacaoRegistradorChuva, &r.TipoEstacaoTanqueEvapo, &r.TipoEstacaoClimatologica,
                   &r.TipoEstacaoPiezometria, &r.TipoEstacaoTelemetrica})
        *p = (f++) % 2;
    // The month runs from 1 to 12 and starts again, giving each end date the month after its
    // start: the first pair for s = 1 is 1 January and 1 February 1971. The 13th date is January
    // of the same year again, so two columns twelve places apart do share a value.
    int d = 0;
    for (double *p : {&r.PeriodoEscalaInicio, &r.PeriodoEscalaFim, &r.PeriodoRegistradorNivelInicio,
                      &r.PeriodoRegistradorNivelFim, &r.PeriodoDescLiquidaInicio, &r.PeriodoDescLiquidaFim,
                      &r.PeriodoSedimentosInicio, &r.PeriodoSedimentosFim, &r.PeriodoQualAguaInicio,
                      &r.PeriodoQualAguaFim, &r.PeriodoPluviometroInicio, &r.PeriodoPluviometroFim,
                      &r.PeriodoRegistradorChuvaInicio, &r.PeriodoRegistradorChuvaFim, &r.PeriodoTanqueEvapoInicio,
                      &r.PeriodoTanqueEvapoFim, &r.PeriodoClimatologicaInicio, &r.PeriodoClimatologicaFim,
                      &r.PeriodoPiezometriaInicio, &r.PeriodoPiezometriaFim, &r.PeriodoTelemetricaInicio,
                      &r.PeriodoTelemetricaFim})
        *p = DataAnoMesDia(1970 + s, 1 + (d++ % 12), 1);
    // Must come after the loop, which has just given this field a date. It makes a null date part
    // of the round trip.
    r.PeriodoTelemetricaFim = NULO_DATA;  // still running
    // Cycles through three values, 1, 2, 0 for s = 1 and 2, 0, 1 for s = 2, so each field changes
    // on update.
    int n = s;
    for (int *p : {&r.TipoRedeBasica, &r.TipoRedeEnergetica, &r.TipoRedeNavegacao, &r.TipoRedeCursoDagua,
                   &r.TipoRedeEstrategica, &r.TipoRedeCaptacao, &r.TipoRedeSedimentos, &r.TipoRedeQualAgua,
                   &r.TipoRedeClasseVazao})
        *p = (n++) % 3;
    r.UltimaAtualizacao = DataAnoMesDia(2020, 5, s);
    // Long text, 719 characters for s = 1, to go well beyond a short column. The final blank is
    // trimmed so that the comparison does not hang on how a server treats trailing spaces.
    r.DescricaoTexto = QStringLiteral("Descrição longa %1 ").arg(s).repeated(40).trimmed();
    r.Historico = QStringLiteral("Histórico %1").arg(s);
}
void CompararEstacao(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBEstacao &>(x);
    const auto &b = static_cast<const TBEstacao &>(y);
    C(BaciaCodigo); C(SubBaciaCodigo); C(RioCodigo); C(EstadoCodigo); C(MunicipioCodigo); C(ResponsavelCodigo);
    C(ResponsavelUnidade); C(ResponsavelJurisdicao); C(OperadoraCodigo); C(OperadoraUnidade);
    C(OperadoraSubUnidade); C(TipoEstacao); C(Codigo); C(Nome); C(CodigoAdicional); C(Latitude); C(Longitude);
    C(Altitude); C(AreaDrenagem); C(TipoEstacaoEscala); C(TipoEstacaoRegistradorNivel); C(TipoEstacaoDescLiquida);
    C(TipoEstacaoSedimentos); C(TipoEstacaoQualAgua); C(TipoEstacaoPluviometro); C(TipoEstacaoRegistradorChuva);
    C(TipoEstacaoTanqueEvapo); C(TipoEstacaoClimatologica); C(TipoEstacaoPiezometria); C(TipoEstacaoTelemetrica);
    C(PeriodoEscalaInicio); C(PeriodoEscalaFim); C(PeriodoRegistradorNivelInicio); C(PeriodoRegistradorNivelFim);
    C(PeriodoDescLiquidaInicio); C(PeriodoDescLiquidaFim); C(PeriodoSedimentosInicio); C(PeriodoSedimentosFim);
    C(PeriodoQualAguaInicio); C(PeriodoQualAguaFim); C(PeriodoPluviometroInicio); C(PeriodoPluviometroFim);
    C(PeriodoRegistradorChuvaInicio); C(PeriodoRegistradorChuvaFim); C(PeriodoTanqueEvapoInicio);
    C(PeriodoTanqueEvapoFim); C(PeriodoClimatologicaInicio); C(PeriodoClimatologicaFim);
    C(PeriodoPiezometriaInicio); C(PeriodoPiezometriaFim); C(PeriodoTelemetricaInicio); C(PeriodoTelemetricaFim);
    C(TipoRedeBasica); C(TipoRedeEnergetica); C(TipoRedeNavegacao); C(TipoRedeCursoDagua); C(TipoRedeEstrategica);
    C(TipoRedeCaptacao); C(TipoRedeSedimentos); C(TipoRedeQualAgua); C(TipoRedeClasseVazao);
    C(UltimaAtualizacao); C(DescricaoTexto); C(Historico);
}

// Builds line i of the plan numbered s. Fields that depend on i expose lines loaded in the wrong
// order, and those that depend on s expose lines left over from before an update.
TBPlanTrabPonto Ponto(int s, int i)
{
    TBPlanTrabPonto p;
    p.Roteiro = i;
    // This sum alone does not identify a line: s = 1, i = 2 and s = 2, i = 1 both give 56000003.
    // Roteiro and Observacoes tell them apart.
    p.CodigoFLU = 56000000 + i + s;
    p.CodigoPLU = 1500000 + i;
    p.ColetaFLU = QStringLiteral("F%1").arg(i);
    p.ColetaPLU = QStringLiteral("P%1").arg(s);
    p.NumVisitas = 4 + i;
    p.NumNivelamentos = 1;
    p.NumMedLiquidas = 2 + s;
    p.NumMedSolidas = 3;
    // A null between filled numbers: it has to come back as null and not as 0.
    p.NumMedQualAgua = NULO_INT;
    p.NumLevantSecaoMedicao = 5;
    p.NumLevantSecaoEscala = 6;
    // Halves and quarters are exact in binary, so the equality check on these values has no
    // rounding to allow for.
    p.MedExtrasMenorQue = 1.5 + i;
    p.MedExtrasMaiorQue = 250.25;
    // The month equal to the line number is null and the rest alternate between 0 and 1. For s =
    // 1, i = 2 the year starts 0, null, 0, 1, so both null and zero are stored, and the null moves
    // from line to line.
    for (int m = 1; m <= 12; ++m)
        p.SetMesVisita(m, m == i ? NULO_INT : (m + s) % 2);
    p.Observacoes = QStringLiteral("Linha %1/%2").arg(s).arg(i);
    return p;
}
void PreencherPlanTrab(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBPlanTrab &>(reg);
    r.Ano = 2020 + s;
    r.ResponsavelCodigo = 1;
    r.ResponsavelSigla = QStringLiteral("RESP%1").arg(s);
    r.ResponsavelUnidade = 31;
    r.ResponsavelUnidadeSigla = QStringLiteral("Unidade %1").arg(s);
    r.OperadoraCodigo = 2;
    r.OperadoraSigla = QStringLiteral("OPE%1").arg(s);
    r.OperadoraUnidade = 32;
    r.OperadoraUnidadeSigla = QStringLiteral("Op unidade %1").arg(s);
    QList<TBPlanTrabPonto> pontos;
    // Three lines for s = 1 and four for s = 2, so the update has to store a list of another
    // length and not just rewrite the existing lines.
    for (int i = 1; i <= 2 + s; ++i)
        pontos << Ponto(s, i);
    r.DefinirPontos(pontos);
}
void CompararPlanTrab(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBPlanTrab &>(x);
    const auto &b = static_cast<const TBPlanTrab &>(y);
    C(Ano); C(ResponsavelCodigo); C(ResponsavelSigla); C(ResponsavelUnidade); C(ResponsavelUnidadeSigla);
    C(OperadoraCodigo); C(OperadoraSigla); C(OperadoraUnidade); C(OperadoraUnidadeSigla);
    // Must be fatal: the loop takes its bound from a, and would ask b for points that it lacks. It
    // leaves only this function, so the calling test still runs on.
    ASSERT_EQ(a.GetNumPontos(), b.GetNumPontos());
    for (int i = 1; i <= a.GetNumPontos(); ++i) {
        // Adds the line number to each failure message, which would otherwise name the field but
        // not the point.
        SCOPED_TRACE(i);
        const TBPlanTrabPonto &p = a.GetPonto(i);
        const TBPlanTrabPonto &q = b.GetPonto(i);
        EXPECT_EQ(p.Roteiro, q.Roteiro); EXPECT_EQ(p.CodigoFLU, q.CodigoFLU); EXPECT_EQ(p.CodigoPLU, q.CodigoPLU);
        EXPECT_EQ(p.ColetaFLU, q.ColetaFLU); EXPECT_EQ(p.ColetaPLU, q.ColetaPLU);
        EXPECT_EQ(p.NumVisitas, q.NumVisitas); EXPECT_EQ(p.NumNivelamentos, q.NumNivelamentos);
        EXPECT_EQ(p.NumMedLiquidas, q.NumMedLiquidas); EXPECT_EQ(p.NumMedSolidas, q.NumMedSolidas);
        EXPECT_EQ(p.NumMedQualAgua, q.NumMedQualAgua); EXPECT_EQ(p.NumLevantSecaoMedicao, q.NumLevantSecaoMedicao);
        EXPECT_EQ(p.NumLevantSecaoEscala, q.NumLevantSecaoEscala);
        EXPECT_EQ(p.MedExtrasMenorQue, q.MedExtrasMenorQue); EXPECT_EQ(p.MedExtrasMaiorQue, q.MedExtrasMaiorQue);
        EXPECT_EQ(p.MesVisita, q.MesVisita); EXPECT_EQ(p.Observacoes, q.Observacoes);
    }
}

// Serves the kinds that have only Codigo and Nome to fill: four use it directly, and two more call
// it and then set their one extra field. R must be the real type of reg, since the cast is not
// checked.
template <class R>
void PreencherCodigoNome(TBRegistro &reg, int s)
{
    auto &r = static_cast<R &>(reg);
    r.Codigo = 70 + s;
    // Quotes on both sides of the number, the last of them at the very end of the text, where it
    // meets the closing quote of a literal.
    r.Nome = QStringLiteral("Catálogo '%1'").arg(s);
}
template <class R>
void CompararCodigoNome(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const R &>(x);
    const auto &b = static_cast<const R &>(y);
    C(Codigo); C(Nome);
}

void PreencherTipoMonitoramento(TBRegistro &reg, int s)
{
    // The shared filler sets the code and the name; only the extra field is left to do here. The
    // comparer below is split in the same way, so both must be kept in step when a field is added.
    PreencherCodigoNome<TBTipoMonitoramento>(reg, s);
    static_cast<TBTipoMonitoramento &>(reg).Sigla = QStringLiteral("TM%1").arg(s);
}
void CompararTipoMonitoramento(const TBRegistro &x, const TBRegistro &y)
{
    CompararCodigoNome<TBTipoMonitoramento>(x, y);
    EXPECT_EQ(static_cast<const TBTipoMonitoramento &>(x).Sigla, static_cast<const TBTipoMonitoramento &>(y).Sigla);
}

void PreencherModelo(TBRegistro &reg, int s)
{
    PreencherCodigoNome<TBModeloEquipamento>(reg, s);
    static_cast<TBModeloEquipamento &>(reg).MarcaCodigo = 900 + s;  // no such make: stored as given
}
void CompararModelo(const TBRegistro &x, const TBRegistro &y)
{
    CompararCodigoNome<TBModeloEquipamento>(x, y);
    EXPECT_EQ(static_cast<const TBModeloEquipamento &>(x).MarcaCodigo,
              static_cast<const TBModeloEquipamento &>(y).MarcaCodigo);
}

void PreencherObservador(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBObservador &>(reg);
    // Eleven digits fit a double exactly, as whole numbers do up to 2^53, which is why this code
    // can be compared with plain equality.
    r.CodigoCPF = 98765432100.0 + s;  // above the 32-bit range
    r.Nome = QStringLiteral("José D'Ávila %1").arg(s);
    r.dtnascimento = DataAnoMesDia(1960, 3, s);
    r.apelido = QStringLiteral("Zé %1").arg(s);
    r.leiturista = QStringLiteral("Leiturista %1").arg(s);
    r.leituristaObservador = s % 2;
    r.InicioLeitura = DataAnoMesDia(1990, 1, s);
    // Null for s = 1 and a date for s = 2, so the insert stores a null and the update has to
    // replace it with a value.
    r.FimLeitura = s == 1 ? NULO_DATA : DataAnoMesDia(2010, 12, 31);
    r.cep = QStringLiteral("7000000%1").arg(s);
    r.endereco = QStringLiteral("Rua %1, s/n").arg(s);
    r.bairro = QStringLiteral("Centro");
    r.EstadoCodigo = 30 + s;
    r.MunicipioCodigo = 1000500 + s;
    r.distanciaestacao = 2.5 + s;  // a real column: the fraction stays on every server
    r.telcelular = QStringLiteral("6199999000%1").arg(s);
    r.telresidencial = QStringLiteral("613333000%1").arg(s);
    // QString treats a null and an empty text as equal, so the comparison holds whether the column
    // comes back as NULL or as empty. The table of kinds later fills this field to make a record
    // that differs only here.
    r.telcomercial = QString();
    // Latitude moves by one degree with s while longitude stays, so an update that exchanged the
    // two columns would fail.
    r.Latitude = -15.7801234 + s;
    r.Longitude = -47.9292345;
    r.Altitude = 1172.5;
    r.instrucaoCodigo = s;
    r.MetodoPlanimetricoCodigo = 1;
    r.MetodoAltimetricoCodigo = 2 + s;
    // No separator is added between the copies, and the text ends in a digit, so there is no
    // trailing blank to trim.
    r.Observacao = QStringLiteral("Obs %1").arg(s).repeated(30);
}
void CompararObservador(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBObservador &>(x);
    const auto &b = static_cast<const TBObservador &>(y);
    C(CodigoCPF); C(Nome); C(dtnascimento); C(apelido); C(leiturista); C(leituristaObservador); C(InicioLeitura);
    C(FimLeitura); C(cep); C(endereco); C(bairro); C(EstadoCodigo); C(MunicipioCodigo); C(distanciaestacao);
    C(telcelular); C(telresidencial); C(telcomercial); C(Latitude); C(Longitude); C(Altitude); C(instrucaoCodigo);
    C(MetodoPlanimetricoCodigo); C(MetodoAltimetricoCodigo); C(Observacao);
}

void PreencherFicha(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBFichaDescritiva &>(reg);
    r.dataficha = DataAnoMesDia(2019, 7, s);
    r.estacaocodigo = 56110000 + s;
    // Must stay 0 or 1: the table of kinds makes a differing sheet by replacing it with 1 minus
    // its value.
    r.novaestacao = s % 2;
    r.estacaonome = QStringLiteral("Ponte d'Água %1").arg(s);
    r.roteiro = 3 + s;
    r.TipoEstacao = 1 + s % 2;
    r.codigoadicional = QStringLiteral("ANT-%1").arg(s);
    r.Cursodaguacodigo = s % 2;
    r.BaciaCodigo = 5;
    r.SubBaciaCodigo = 56 + s;
    r.EstadoCodigo = 31;
    r.MunicipioCodigo = 1000500 + s;
    r.ResponsavelCodigo = 1;
    r.OperadoraCodigo = 2 + s;
    r.NomeRio = QStringLiteral("Rio das Velhas %1").arg(s);
    r.estacaoareadrenagem = 29100 + s;
    r.Latitude = -19.9876543 - s;
    r.Longitude = -43.8765432;
    r.Altitude = 700 + s;
    r.MetodoPlanimetricoCodigo = 1;
    r.MetodoAltimetricoCodigo = 2;
    // Fifty copies of 13 characters, 650 in all for s = 1, to check that a long text is not cut.
    r.localizacao = QStringLiteral("Localização %1").arg(s).repeated(50);
    r.acessabilidade = QStringLiteral("Acesso %1").arg(s);
    r.infraestrutura = QStringLiteral("Infra %1").arg(s);
    r.potomografia = QStringLiteral("Poto %1").arg(s);
    // Like the observer's own code, an eleven-digit number beyond 32 bits, here on the referring
    // side.
    r.observadorcodigo = 12345678901.0 + s;
    r.secaoregua = 1;
    r.referencianivel = s % 2;
    r.nlance = 4 + s;
    r.lanceinstalado = QStringLiteral("1 a %1").arg(4 + s);
    r.margem = 1 + s;
    r.amplitute = 600 + s;
    r.descricaolance = QStringLiteral("Lances %1").arg(s);
    r.transbordamentomargemdireita = 3;
    r.transbordamentomargemesquerda = 4 + s;
    // The B, M and A fields are three parallel groups whose columns are easy to exchange.
    // Distances and descriptions differ between the groups: for s = 1 the distances are 10, 21 and
    // 30.
    r.hidraulicoBControleCodigo = 1;
    r.hidraulicoMControleCodigo = 2;
    r.hidraulicoAControleCodigo = 1 + s % 2;
    r.hidraulicoBDistanciaRegua = 10;
    r.hidraulicoMDistanciaRegua = 20 + s;
    r.hidraulicoADistanciaRegua = 30;
    r.hidraulicoBLocalizacaoCodigo = 1;
    r.hidraulicoMLocalizacaoCodigo = 2;
    r.hidraulicoALocalizacaoCodigo = 3;
    r.hidraulicoBDescricao = QStringLiteral("B %1").arg(s);
    r.hidraulicoMDescricao = QStringLiteral("M %1").arg(s);
    r.hidraulicoADescricao = QStringLiteral("A %1").arg(s);
    r.secaocontrolestatus = 1;
    r.secaomedicaostatus = s % 2;
}
void CompararFicha(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBFichaDescritiva &>(x);
    const auto &b = static_cast<const TBFichaDescritiva &>(y);
    C(dataficha); C(estacaocodigo); C(novaestacao); C(estacaonome); C(roteiro); C(TipoEstacao); C(codigoadicional);
    C(Cursodaguacodigo); C(BaciaCodigo); C(SubBaciaCodigo); C(EstadoCodigo); C(MunicipioCodigo);
    C(ResponsavelCodigo); C(OperadoraCodigo); C(NomeRio); C(estacaoareadrenagem); C(Latitude); C(Longitude);
    C(Altitude); C(MetodoPlanimetricoCodigo); C(MetodoAltimetricoCodigo); C(localizacao); C(acessabilidade);
    C(infraestrutura); C(potomografia); C(observadorcodigo); C(secaoregua); C(referencianivel); C(nlance);
    C(lanceinstalado); C(margem); C(amplitute); C(descricaolance); C(transbordamentomargemdireita);
    C(transbordamentomargemesquerda); C(hidraulicoBControleCodigo); C(hidraulicoMControleCodigo);
    C(hidraulicoAControleCodigo); C(hidraulicoBDistanciaRegua); C(hidraulicoMDistanciaRegua);
    C(hidraulicoADistanciaRegua); C(hidraulicoBLocalizacaoCodigo); C(hidraulicoMLocalizacaoCodigo);
    C(hidraulicoALocalizacaoCodigo); C(hidraulicoBDescricao); C(hidraulicoMDescricao); C(hidraulicoADescricao);
    C(secaocontrolestatus); C(secaomedicaostatus);
}

void PreencherMonitoramento(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBfichamonitoramento &>(reg);
    // A made-up reference: the test stores only the record under test and creates no sheet with
    // this number, so saving has to work without the row it points to.
    r.fichadescritivacodigo = 500 + s;
    r.responsavelcodigo = 1 + s;
    r.dataativacao = DataAnoMesDia(2001, 2, s);
    // Starts as null for s = 1 and gets a date for s = 2, so that the update goes from an open
    // period to a closed one.
    r.datadesativacao = s == 1 ? NULO_DATA : DataAnoMesDia(2015, 1, 1);
    r.tipomonitoramentocodigo = 3;
    r.metodoobtencaocodigo = 4 + s;
    r.formatransmissaocodigo = 5;
    r.Latitude = -10.1234567;
    r.Longitude = -50.7654321 + s;
    r.Altitude = 300 + s;
    r.MetodoAltimetricoCodigo = 1;
    r.MetodoPlanimetricoCodigo = 2;
}
void CompararMonitoramento(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBfichamonitoramento &>(x);
    const auto &b = static_cast<const TBfichamonitoramento &>(y);
    C(fichadescritivacodigo); C(responsavelcodigo); C(dataativacao); C(datadesativacao); C(tipomonitoramentocodigo);
    C(metodoobtencaocodigo); C(formatransmissaocodigo); C(Latitude); C(Longitude); C(Altitude);
    C(MetodoAltimetricoCodigo); C(MetodoPlanimetricoCodigo);
}

void PreencherEquipamento(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBfichaEquipamento &>(reg);
    r.fichadescritivacodigo = 500 + s;
    // Different bases for the two references, 501 and 601 for s = 1, so a value written to the
    // wrong one is seen.
    r.FichaMonitoramentoCodigo = 600 + s;
    r.tipoequipamentocodigo = 7;
    r.TipoMarcaCodigo = 8 + s;
    r.TipoModeloCodigo = 9;
    r.nserie = 1234567890.0 + s;
    r.npatrimonio = 4242 + s;
    r.dataativacao = DataAnoMesDia(2005, 5, 5);
    // Only the second record is closed; after the insert the field has to come back as null.
    r.datadesativacao = s == 2 ? DataAnoMesDia(2006, 6, 6) : NULO_DATA;
}
void CompararEquipamento(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBfichaEquipamento &>(x);
    const auto &b = static_cast<const TBfichaEquipamento &>(y);
    C(fichadescritivacodigo); C(FichaMonitoramentoCodigo); C(tipoequipamentocodigo); C(TipoMarcaCodigo);
    C(TipoModeloCodigo); C(nserie); C(npatrimonio); C(dataativacao); C(datadesativacao);
}

void PreencherReferencia(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBfichaReferenciaNivel &>(reg);
    r.fichadescritivacodigo = 500 + s;
    r.rn = 3 + s;
    r.Cota = 1250 + s;
    r.estabilidade = 1 + s;
    r.altitude = 812;
    r.metodoaltimetricocodigo = 2;
    r.descricao = QStringLiteral("RN na pedra %1").arg(s);
    // Repeated to make a longer text, with accented letters throughout, so that a limit counted in
    // bytes and one counted in characters would both matter.
    r.observacao = QStringLiteral("Observação %1").arg(s).repeated(20);
}
void CompararReferencia(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBfichaReferenciaNivel &>(x);
    const auto &b = static_cast<const TBfichaReferenciaNivel &>(y);
    C(fichadescritivacodigo); C(rn); C(Cota); C(estabilidade); C(altitude); C(metodoaltimetricocodigo);
    C(descricao); C(observacao);
}

void PreencherSecao(TBRegistro &reg, int s)
{
    auto &r = static_cast<TBfichaSecaoMedicao &>(reg);
    r.fichadescritivacodigo = 500 + s;
    // Most codes in this filler are fixed; the fields that add s are the ones that show whether an
    // update reached the row.
    r.distanciasecaoregua = 40 + s;
    r.localizacaocodigo = 1;
    r.tipotravessiapredominantecodigo = 2 + s;
    r.distanciaPIPF = 85;
    r.naturezaleitocodigo = 3;
    r.processomedicaocodigo = 4;
    r.observacao = QStringLiteral("Seção %1").arg(s);
    r.regimecodigo = 5;
    r.conformacaocodigo = 6 + s;
    r.fundo = 7;
    r.MargemDNaturezacodigo = 1;
    r.MargemDVegetacaocodigo = 2;
    r.MargemDInclinacaocodigo = 3;
    // The left-hand group continues the numbering of the right-hand one, 1 to 3 and then 4, 6 and
    // 6 for s = 1, so exchanging the two margins is detected.
    r.MargemENaturezacodigo = 4;
    r.MargemEVegetacaocodigo = 5 + s;
    r.MargemEInclinacaocodigo = 6;
}
void CompararSecao(const TBRegistro &x, const TBRegistro &y)
{
    const auto &a = static_cast<const TBfichaSecaoMedicao &>(x);
    const auto &b = static_cast<const TBfichaSecaoMedicao &>(y);
    C(fichadescritivacodigo); C(distanciasecaoregua); C(localizacaocodigo); C(tipotravessiapredominantecodigo);
    C(distanciaPIPF); C(naturezaleitocodigo); C(processomedicaocodigo); C(observacao); C(regimecodigo);
    C(conformacaocodigo); C(fundo); C(MargemDNaturezacodigo); C(MargemDVegetacaocodigo);
    C(MargemDInclinacaocodigo); C(MargemENaturezacodigo); C(MargemEVegetacaocodigo); C(MargemEInclinacaocodigo);
#undef C
}

// ---- The table of kinds --------------------------------------------------------------------------

struct TCasoInventario {
    // Becomes the end of the test name, so it has to be unique in the table and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char *nome;
    TTipoRegistro tipo;
    // Joined into the SQL text as it stands, without quotes, so it has to be a plain table name.
    const char *tabela;
    // Plain function pointers are enough, as the fillers and comparers capture nothing; instances
    // of the templates fit as well.
    void (*preencher)(TBRegistro &, int);
    void (*comparar)(const TBRegistro &, const TBRegistro &);
    // A compared (non-key) value changed; the key changed; the key made null.
    std::function<void(TBRegistro &)> mudarComparado;
    // Left empty for sub-records, and SubRegistro tests just that. A new main kind must therefore
    // fill it in, or its area and classification checks are skipped.
    std::function<void(TBRegistro &)> mudarChave;
    // Has to null the whole key. For a station that means both the type and the code, since one of
    // them left set would still restrict the match.
    std::function<void(TBRegistro &)> anularChave;
};

// Wraps a change written for the concrete type R so that it takes the base type. R has to be named
// at each use, because a lambda does not let the compiler deduce it, and it must agree with the
// kind in the same row, since the cast is unchecked.
template <class R>
std::function<void(TBRegistro &)> Mudar(std::function<void(R &)> f)
{
    return [f](TBRegistro &r) { f(static_cast<R &>(r)); };
}

// A row's position is the test parameter. The table is built on the first call and kept for the
// whole run, so it is ready when the tests are registered and references to its rows stay valid.
const std::vector<TCasoInventario> &Casos()
{
    static const std::vector<TCasoInventario> casos{
        {"Bacia", tregBacia, "Bacia", PreencherBacia, CompararBacia,
         Mudar<TBBacia>([](TBBacia &r) { r.Nome += QStringLiteral("x"); }),
         Mudar<TBBacia>([](TBBacia &r) { r.Codigo += 1; }), Mudar<TBBacia>([](TBBacia &r) { r.Codigo = NULO_INT; })},
        {"SubBacia", tregSubBacia, "SubBacia", PreencherSubBacia, CompararSubBacia,
         Mudar<TBSubBacia>([](TBSubBacia &r) { r.Jurisdicao += 1; }),
         Mudar<TBSubBacia>([](TBSubBacia &r) { r.Codigo += 1; }),
         Mudar<TBSubBacia>([](TBSubBacia &r) { r.Codigo = NULO_INT; })},
        {"Rio", tregRio, "Rio", PreencherRio, CompararRio,
         Mudar<TBRio>([](TBRio &r) { r.SubBaciaCodigo += 1; }), Mudar<TBRio>([](TBRio &r) { r.Codigo += 1; }),
         Mudar<TBRio>([](TBRio &r) { r.Codigo = NULO_INT; })},
        {"Estado", tregEstado, "Estado", PreencherEstado, CompararEstado,
         Mudar<TBEstado>([](TBEstado &r) { r.Sigla = QStringLiteral("ZZ"); }),
         Mudar<TBEstado>([](TBEstado &r) { r.Codigo += 1; }),
         Mudar<TBEstado>([](TBEstado &r) { r.Codigo = NULO_INT; })},
        // A municipality is repeated by its code whatever its state.
        {"Municipio", tregMunicipio, "Municipio", PreencherMunicipio, CompararMunicipio,
         Mudar<TBMunicipio>([](TBMunicipio &r) { r.EstadoCodigo += 1; }),
         Mudar<TBMunicipio>([](TBMunicipio &r) { r.Codigo += 1; }),
         Mudar<TBMunicipio>([](TBMunicipio &r) { r.Codigo = NULO_INT; })},
        {"Entidade", tregEntidade, "Entidade", PreencherEntidade, CompararEntidade,
         Mudar<TBEntidade>([](TBEntidade &r) { r.Sigla.clear(); }),
         Mudar<TBEntidade>([](TBEntidade &r) { r.Codigo += 1; }),
         Mudar<TBEntidade>([](TBEntidade &r) { r.Codigo = NULO_INT; })},
        // The key of a station is its type and code: a pluviometric station may share the code.
        {"Estacao", tregEstacao, "Estacao", PreencherEstacao, CompararEstacao,
         Mudar<TBEstacao>([](TBEstacao &r) { r.Latitude += 1e-7; }),
         Mudar<TBEstacao>([](TBEstacao &r) { r.TipoEstacao = 2; }),
         Mudar<TBEstacao>([](TBEstacao &r) { r.Codigo = NULO_INT; r.TipoEstacao = NULO_INT; })},
        {"PlanTrab", tregPlanTrab, "PlanTrab", PreencherPlanTrab, CompararPlanTrab,
         Mudar<TBPlanTrab>([](TBPlanTrab &r) { r.OperadoraSigla = QStringLiteral("OUTRA"); }),
         Mudar<TBPlanTrab>([](TBPlanTrab &r) { r.OperadoraUnidade += 1; }),
         Mudar<TBPlanTrab>([](TBPlanTrab &r) {
             // The key of a plan spans five columns, all nulled together. The short names of the
             // responsible and operating bodies are not among them, which is why the differing
             // variant can change one of those.
             r.Ano = r.ResponsavelCodigo = r.ResponsavelUnidade = r.OperadoraCodigo = r.OperadoraUnidade = NULO_INT;
         })},
        {"TipoMonitoramento", tregTipoMonitoramento, "tipomonitoramento", PreencherTipoMonitoramento,
         CompararTipoMonitoramento,
         Mudar<TBTipoMonitoramento>([](TBTipoMonitoramento &r) { r.Sigla.clear(); }),
         Mudar<TBTipoMonitoramento>([](TBTipoMonitoramento &r) { r.Codigo += 1; }),
         Mudar<TBTipoMonitoramento>([](TBTipoMonitoramento &r) { r.Codigo = NULO_INT; })},
        {"MetodoObtencao", tregMetodoObtencao, "metodoobtencao", PreencherCodigoNome<TBMetodoObtencao>,
         CompararCodigoNome<TBMetodoObtencao>,
         Mudar<TBMetodoObtencao>([](TBMetodoObtencao &r) { r.Nome += QStringLiteral("x"); }),
         Mudar<TBMetodoObtencao>([](TBMetodoObtencao &r) { r.Codigo += 1; }),
         Mudar<TBMetodoObtencao>([](TBMetodoObtencao &r) { r.Codigo = NULO_INT; })},
        {"TipoFormaTransmissao", tregTipoFormaTransmissao, "TipoFormaTransmissao",
         PreencherCodigoNome<TBTipoFormaTransmissao>, CompararCodigoNome<TBTipoFormaTransmissao>,
         Mudar<TBTipoFormaTransmissao>([](TBTipoFormaTransmissao &r) { r.Nome += QStringLiteral("x"); }),
         Mudar<TBTipoFormaTransmissao>([](TBTipoFormaTransmissao &r) { r.Codigo += 1; }),
         Mudar<TBTipoFormaTransmissao>([](TBTipoFormaTransmissao &r) { r.Codigo = NULO_INT; })},
        {"TipoEquipamento", tregTipoEquipamento, "TipoEquipamento", PreencherCodigoNome<TBTipoEquipamento>,
         CompararCodigoNome<TBTipoEquipamento>,
         Mudar<TBTipoEquipamento>([](TBTipoEquipamento &r) { r.Nome += QStringLiteral("x"); }),
         Mudar<TBTipoEquipamento>([](TBTipoEquipamento &r) { r.Codigo += 1; }),
         Mudar<TBTipoEquipamento>([](TBTipoEquipamento &r) { r.Codigo = NULO_INT; })},
        {"TipoMarca", tregTipoMarca, "TipoMarca", PreencherCodigoNome<TBTipoMarca>, CompararCodigoNome<TBTipoMarca>,
         Mudar<TBTipoMarca>([](TBTipoMarca &r) { r.Nome += QStringLiteral("x"); }),
         Mudar<TBTipoMarca>([](TBTipoMarca &r) { r.Codigo += 1; }),
         Mudar<TBTipoMarca>([](TBTipoMarca &r) { r.Codigo = NULO_INT; })},
        {"ModeloEquipamento", tregModeloEquipamento, "modeloequipamento", PreencherModelo, CompararModelo,
         Mudar<TBModeloEquipamento>([](TBModeloEquipamento &r) { r.MarcaCodigo += 1; }),
         Mudar<TBModeloEquipamento>([](TBModeloEquipamento &r) { r.Codigo += 1; }),
         Mudar<TBModeloEquipamento>([](TBModeloEquipamento &r) { r.Codigo = NULO_INT; })},
        {"Observador", tregObservador, "observador", PreencherObservador, CompararObservador,
         Mudar<TBObservador>([](TBObservador &r) { r.telcomercial = QStringLiteral("6132320000"); }),
         Mudar<TBObservador>([](TBObservador &r) { r.CodigoCPF += 1; }),
         Mudar<TBObservador>([](TBObservador &r) { r.CodigoCPF = NULO_REAL; })},
        {"FichaDescritiva", tregFichaDescritiva, "fichadescritiva", PreencherFicha, CompararFicha,
         Mudar<TBFichaDescritiva>([](TBFichaDescritiva &r) { r.novaestacao = 1 - r.novaestacao; }),
         Mudar<TBFichaDescritiva>([](TBFichaDescritiva &r) { r.estacaocodigo += 1; }),
         Mudar<TBFichaDescritiva>([](TBFichaDescritiva &r) { r.estacaocodigo = NULO_INT; })},
        {"FichaMonitoramento", tregFichaMonitoramento, "fichamonitoramento", PreencherMonitoramento,
         CompararMonitoramento, {}, {}, {}},
        {"FichaEquipamento", tregFichaEquipamento, "fichaequipamento", PreencherEquipamento, CompararEquipamento,
         {}, {}, {}},
        {"FichaReferenciaNivel", tregFichaReferenciaNivel, "fichareferencianivel", PreencherReferencia,
         CompararReferencia, {}, {}, {}},
        {"FichaSecaoMedicao", tregFichaSecaoMedicao, "fichasecaomedicao", PreencherSecao, CompararSecao, {}, {}, {}},
    };
    return casos;
}

bool SubRegistro(const TCasoInventario &c)
{
    // An empty std::function converts to false. This holds for the last four rows, the sub-records
    // of a descriptive sheet.
    return !c.mudarChave;
}

std::unique_ptr<TDRegistro> CriarArmazenador(TDBanco &banco, TTipoRegistro tipo)
{
    // This kind is built directly from its class; the others come from the database object by
    // their type number.
    if (tipo == tregFichaSecaoMedicao)
        return std::make_unique<TDfichaSecaoMedicao>(banco);
    return banco.CriarArmazenador(tipo);
}

using TParam = std::tuple<TServidorTeste, size_t>;

// One instance per pair of server and kind, with a database set up anew for each test, which is
// why the tests can count on the first identifier and on exact row counts.
class ArmazenadoresInventario : public ::testing::TestWithParam<TParam> {
protected:
    void SetUp() override
    {
        // Comes before any save: the first test expects this 10 in RespAlt.
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(std::get<0>(GetParam()), motivo);
        // Without a database arm stays null as well, and motivo is left for the test to report.
        // That is why each test body starts with EXIGIR_BANCO, before it touches either pointer.
        if (t) {
            arm = CriarArmazenador(t->Banco(), caso().tipo);
            // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
            // use the null pointer.
            ASSERT_NE(arm, nullptr) << caso().nome;
        }
    }
    const TCasoInventario &caso() const { return Casos().at(std::get<1>(GetParam())); }
    QVariant Valor(const QString &sql) { return t->Valor(sql); }
    QString Tabela() const { return QString::fromLatin1(caso().tabela); }

    // Returns a filled record that has not been saved. The area is set only for main kinds; for
    // sub-records the argument is ignored and Importado keeps its initial value.
    std::unique_ptr<TBRegistro> Novo(int s, int area = AREA_NOVO)
    {
        auto r = arm->NovoRegistro();
        caso().preencher(*r, s);
        if (!SubRegistro(caso()))
            r->Importado = area;
        return r;
    }

    QString motivo;
    // Declared before arm on purpose: members are destroyed in reverse order, so the storage
    // object goes before the database it was created on.
    std::unique_ptr<TBancoTeste> t;
    std::unique_ptr<TDRegistro> arm;
};

// Joins server and kind, for example the server's name followed by _Bacia, so that a failing case
// can be read, and selected by a filter, without counting indexes.
std::string NomeParam(const ::testing::TestParamInfo<TParam> &info)
{
    return NomeServidor(std::get<0>(info.param)) + "_" + Casos().at(std::get<1>(info.param)).nome;
}

} // namespace

TEST_P(ArmazenadoresInventario, SavedLoadedUpdatedRecycledMadePermanentAndDeleted)
{
    EXIGIR_BANCO(t, motivo);
    const TCasoInventario &c = caso();
    auto r = Novo(1);
    const double id = arm->Salvar(*r);
    EXPECT_EQ(id, 2.0) << "the first identifier of a new database";
    EXPECT_EQ(r->RegistroID, id);
    // The 2 is written out, in line with the identifier expected above; if the first identifier
    // changed, the column checks that use this text would have to change with it.
    const QString onde = QStringLiteral(" FROM %1 WHERE RegistroID = 2").arg(Tabela());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DataIns") + onde).isNull());
    // The change date stays null until the first update, while the user is already recorded on
    // insertion. The same column is checked again after the second save.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DataAlt") + onde).isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT RespAlt") + onde).toInt(), 10);

    // Reads into a new object, so the comparison sees what the database holds and not what is
    // still in memory.
    auto lido = arm->Carregar(id);
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->TipoRegistro(), c.tipo);
    EXPECT_EQ(lido->RegistroID, id);
    {
        SCOPED_TRACE("after insert");
        c.comparar(*r, *lido);
    }
    if (!SubRegistro(c)) {
        EXPECT_EQ(lido->Importado, AREA_NOVO);
    }

    // Update: every field changes, the row stays the same.
    c.preencher(*lido, 2);
    // The filler leaves RegistroID alone, and the identifier from the load is what turns this save
    // into an update. Getting the same number back shows that no new one was handed out.
    EXPECT_EQ(arm->Salvar(*lido), id);
    auto relido = arm->Carregar(id);
    {
        SCOPED_TRACE("after update");
        c.comparar(*lido, *relido);
    }
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DataAlt") + onde).isNull());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DataIns") + onde).isNull());
    // An update that inserted a second row would pass the field comparison but not this count.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + Tabela()).toInt(), 1);

    // The second argument picks the direction: 1 moves the row to the recycle bin and 2 brings it
    // back. Loading by identifier works in both states.
    arm->MarcarRemovido({id}, 1);
    EXPECT_EQ(arm->Carregar(id)->Removido, REMOVIDO_SIM);
    arm->MarcarRemovido({id}, 2);
    EXPECT_EQ(arm->Carregar(id)->Removido, REMOVIDO_NAO);

    if (!SubRegistro(c)) {
        // The record was saved as AREA_NOVO, so the change of area is real. The repeated mark and
        // the temporary flag must be clear afterwards.
        arm->TornarPermanente({id});
        auto p = arm->Carregar(id);
        EXPECT_EQ(p->Importado, AREA_PERMANENTE);
        EXPECT_EQ(p->Temporario, 0);
        EXPECT_EQ(p->ImportadoRepetido, REPETIDO_NENHUM);
    }

    arm->Eliminar({id});
    // A missing row is reported by an exception and not by a null pointer, and deleting it a
    // second time fails in the same way.
    EXPECT_THROW(arm->Carregar(id), EDRegistroNaoEncontrado);
    EXPECT_THROW(arm->Eliminar({id}), EDRegistroNaoEncontrado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + Tabela()).toInt(), 0);
}

TEST_P(ArmazenadoresInventario, EmptyingTheRecycleBinDeletesOnlyRemovedRows)
{
    EXIGIR_BANCO(t, motivo);
    auto a = Novo(1);
    auto b = Novo(2);
    arm->Salvar(*a);
    arm->Salvar(*b);
    // Salvar has put the new identifier into the record, so it can be used here without keeping
    // the return value. Only the first of the two rows is marked.
    arm->MarcarRemovido({a->RegistroID}, 1);
    arm->EsvaziarLixeira();
    EXPECT_THROW(arm->Carregar(a->RegistroID), EDRegistroNaoEncontrado);
    EXPECT_NO_THROW(arm->Carregar(b->RegistroID));
}

TEST_P(ArmazenadoresInventario, UpdatingARowThatIsGoneFailsAndKeepsTheIdentifier)
{
    EXIGIR_BANCO(t, motivo);
    auto r = Novo(1);
    // A preset identifier makes Salvar update. The table is empty, so no row can have this one.
    r->RegistroID = 777;
    EXPECT_THROW(arm->Salvar(*r), EDRegistroNaoEncontrado);
    EXPECT_EQ(r->RegistroID, 777.0);
    // Makes sure that the failed update did not fall back to inserting the record.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + Tabela()).toInt(), 0);
}

TEST_P(ArmazenadoresInventario, RepeatedRecordClassification)
{
    EXIGIR_BANCO(t, motivo);
    const TCasoInventario &c = caso();
    // For sub-records an empty query text is the whole check; they have no change functions, so
    // the variants below could not run.
    if (SubRegistro(c)) {
        auto r = Novo(1);
        EXPECT_TRUE(arm->TextoRepetidos(*r, true).isEmpty()) << "sub-rows are never classified";
        return;
    }
    // The one permanent row that the variants are measured against. They start from the same s = 1
    // and so are equal to it until changed.
    auto permanente = Novo(1, AREA_PERMANENTE);
    arm->Salvar(*permanente);

    struct TVariante {
        const char *nome;
        std::function<void(TBRegistro &)> mudar;
        int esperado;
    };
    // For a basin stored with code 1: an equal copy is identical, a longer name makes it
    // different, and code 2 finds nothing. With a null code the row is still found, and the
    // changed name keeps the result at different instead of identical. The lambda may hold c by
    // reference because the table of kinds outlives it.
    const std::vector<TVariante> variantes{
        {"identical", {}, REPETIDO_IDENTICO},
        {"same key, other values", c.mudarComparado, REPETIDO_DIFERENTE},
        {"other key", c.mudarChave, REPETIDO_NENHUM},
        {"null key matches every key", [&c](TBRegistro &r) { c.anularChave(r); c.mudarComparado(r); },
         REPETIDO_DIFERENTE},
    };
    for (const TVariante &v : variantes) {
        SCOPED_TRACE(v.nome);
        // A new record each time, so that the change of one variant does not carry over into the
        // next.
        auto importado = Novo(1, AREA_IMPORTADO);
        // The identical variant has no change function, and calling an empty std::function would
        // throw.
        if (v.mudar)
            v.mudar(*importado);
        EXPECT_EQ(arm->ClassificarRepetido(*importado), v.esperado);
        arm->Salvar(*importado);  // a stored import is not a copy of itself nor of the others
        // The saved imports pile up during the loop. If they counted, the second variant would now
        // find its own row and come out as identical instead of different.
        EXPECT_EQ(arm->ClassificarRepetido(*importado), v.esperado);
    }

    // Only permanent, valid rows count as stored copies.
    arm->MarcarRemovido({permanente->RegistroID}, 1);
    auto igual = Novo(1, AREA_IMPORTADO);
    EXPECT_EQ(arm->ClassificarRepetido(*igual), REPETIDO_NENHUM);
}

// Pairs both servers with each row of the table: 20 kinds give 40 cases per test. A kind added to
// Casos is picked up here without further change, as the range takes its end from the size of the
// table.
INSTANTIATE_TEST_SUITE_P(Tipos, ArmazenadoresInventario,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::Range<size_t>(0, Casos().size())),
                         NomeParam);
