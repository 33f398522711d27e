/*
 * Captions, blank-filling merges and numbered access for the measurement records: water quality,
 * discharge summary, sediments, grain size, current meter and ADCP. Every caption starts with the
 * station and the date. Every merge casts the other record, returns false on a different type,
 * fills the date, lets TBMedicao merge the common part and then goes through its own fields.
 * Values with a fixed meaning per position are merged one by one, while the lists of verticals and
 * ADCP measurements are taken whole or not at all. Public positions start at 1 and are shifted to
 * 0 only when the arrays are read.
 */
#include "core/RegistrosMedicao.h"

#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

// ---- TBQualAgua -----------------------------------------------------------------------

QString TBQualAgua::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_QUALAGUA_DATA, Data),
                            FormatarHoraItem(DADO_QUALAGUA_HORA, Hora)});
}

bool TBQualAgua::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBQualAgua *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    // The qualified name runs the base version directly. An unqualified call would dispatch back
    // to this override and never end.
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    r |= PreencherInteiro(NumMedicao, o->NumMedicao);
    r |= PreencherInteiro(PosHorizColeta, o->PosHorizColeta);
    r |= PreencherInteiro(PosVertColeta, o->PosVertColeta);
    r |= PreencherInteiro(Choveu, o->Choveu);
    r |= PreencherReal(Profundidade, o->Profundidade);
    // Each value goes with the status of its own slot, not the slot of the
    // same number.
    for (int n = 1; n <= NUM_PARAMETROS; ++n) {
        // The status is read and written through the slot, the value through the parameter number.
        // For parameter 3 the slot is 26, so value 3 travels with status 26; using 3 for both
        // would attach the status of another parameter.
        const int slot = SlotStatus(n);
        double valor = m_parametros.Valor(n);
        int status = m_parametros.Status(slot);
        // The pair is worked on in local copies, since m_parametros gives access through methods
        // only. It is stored back only when a change is reported, value and status together.
        if (PreencherValorStatus(valor, status, o->m_parametros.Valor(n), o->m_parametros.Status(slot))) {
            m_parametros.DefinirValor(n, valor);
            m_parametros.DefinirStatus(slot, status);
            r = true;
        }
    }
    return r;
}

QString TBQualAgua::SimboloStatus(int status) const { return SimbolosStatus::QualAgua(status); }

namespace {
// Slot of parameter n, n from 1 to 147 (index n - 1).
constexpr int SLOTS_QUALAGUA[TBQualAgua::NUM_PARAMETROS] = {
    111, 112, 26,  109, 135, 141, 10,  124, 9,   136, 145, 125, 35,  34,  32,  114, 11,  3,   18,  15,  2,
    1,   130, 5,   127, 23,  24,  25,  137, 39,  33,  40,  54,  55,  126, 138, 56,  41,  122, 42,  139, 31,
    57,  140, 43,  52,  51,  37,  38,  6,   4,   45,  115, 44,  142, 22,  8,   143, 7,   58,  101, 144, 123,
    29,  30,  113, 50,  134, 59,  119, 46,  47,  48,  36,  117, 128, 110, 146, 121, 60,  147, 61,  120, 118,
    19,  20,  16,  17,  13,  21,  12,  14,  27,  28,  62,  63,  49,  66,  67,  93,  92,  72,  91,  73,  99,
    64,  65,  94,  84,  90,  74,  98,  75,  86,  100, 76,  83,  96,  78,  77,  79,  95,  87,  80,  81,  88,
    116, 82,  89,  68,  97,  71,  69,  85,  70,  107, 133, 104, 53,  103, 108, 131, 106, 129, 105, 102, 132};

// Inverse of SLOTS_QUALAGUA, so that going from slot to parameter needs no search. Parameter 3 has
// slot 26, hence parametro[25] = 3. It relies on the table holding each slot from 1 to 147 exactly
// once: a repeated slot would overwrite the earlier parameter and leave a 0 at the slot that was
// left out.
struct TInversoSlots {
    int parametro[TBQualAgua::NUM_PARAMETROS] = {};
    constexpr TInversoSlots()
    {
        for (int n = 1; n <= TBQualAgua::NUM_PARAMETROS; ++n)
            parametro[SLOTS_QUALAGUA[n - 1] - 1] = n;
    }
};
// Being constexpr, the inverse is built during compilation. A slot outside 1 to 147 in the table
// would then be an out-of-bounds write in a constant expression and stop the build.
constexpr TInversoSlots INVERSO_SLOTS;
}  // namespace

// The index is checked before the subtraction, since the plain array has no bounds check of its
// own.
int TBQualAgua::SlotStatus(int parametro)
{
    VerificarIndice(parametro, 1, NUM_PARAMETROS);
    return SLOTS_QUALAGUA[parametro - 1];
}

// Undoes SlotStatus: 26 gives back 3. Slots and parameters share the range 1 to 147, so a mix-up
// of the two passes the check and has to be avoided by the caller.
int TBQualAgua::ParametroDoSlot(int slot)
{
    VerificarIndice(slot, 1, NUM_PARAMETROS);
    return INVERSO_SLOTS.parametro[slot - 1];
}

// ---- TBResumoDescarga -------------------------------------------------------------------

QString TBResumoDescarga::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_RESUMO_DATA, Data),
                            FormatarHoraItem(DADO_RESUMO_HORA, Hora)});
}

bool TBResumoDescarga::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBResumoDescarga *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    // Only the part held in TBMedicao is handled by this call; the fields below belong to this
    // class and must be listed here to be merged.
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    r |= PreencherInteiro(NumMedicao, o->NumMedicao);
    r |= PreencherReal(Cota, o->Cota);
    r |= PreencherReal(Vazao, o->Vazao);
    r |= PreencherReal(AreaMolhada, o->AreaMolhada);
    r |= PreencherReal(Largura, o->Largura);
    r |= PreencherReal(VelMedia, o->VelMedia);
    r |= PreencherReal(Profundidade, o->Profundidade);
    r |= PreencherTexto(Tecnico, o->Tecnico);
    r |= PreencherInteiro(MedidorVazao, o->MedidorVazao);
    return r;
}

// ---- TBSedimentos -------------------------------------------------------------------------

QString TBSedimentos::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_SEDIMENTOS_DATA, Data),
                            FormatarHoraItem(DADO_SEDIMENTOS_HORA, Hora)});
}

bool TBSedimentos::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBSedimentos *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    r |= PreencherInteiro(NumMedicao, o->NumMedicao);
    // The three Liq fields are filled independently of the record's own Data, Hora and NumMedicao,
    // and also of one another. A partly filled trio may thus end up with values from both records.
    r |= PreencherData(DataLiq, o->DataLiq);
    r |= PreencherHora(HoraLiq, o->HoraLiq);
    r |= PreencherInteiro(NumMedicaoLiq, o->NumMedicaoLiq);
    r |= PreencherReal(Cota, o->Cota);
    r |= PreencherReal(Vazao, o->Vazao);
    r |= PreencherReal(AreaMolhada, o->AreaMolhada);
    r |= PreencherReal(Largura, o->Largura);
    r |= PreencherReal(VelMedia, o->VelMedia);
    r |= PreencherReal(ConcentracaoMatSuspensao, o->ConcentracaoMatSuspensao);
    r |= PreencherReal(CotaDeMedicao, o->CotaDeMedicao);
    r |= PreencherReal(TemperaturaDaAgua, o->TemperaturaDaAgua);
    r |= PreencherReal(ConcentracaoDaAmostraExtra, o->ConcentracaoDaAmostraExtra);
    r |= PreencherReal(CondutividadeEletrica, o->CondutividadeEletrica);
    r |= PreencherTexto(Observacoes, o->Observacoes);
    return r;
}

// ---- TBGranulometria ------------------------------------------------------------------------

namespace {
// Name endings shared by three groups of materials. Their order fixes the position of every
// material, so inserting or moving an entry changes what existing numbers refer to.
const char *const MEDIDAS[31] = {
    "15_9", "8_0", "4_0", "2_0", "1_0", "0_5", "0_25", "0_125", "0_0625", "Argila", "Silte",
    "Areia", "Pedregulho", "0_0_a_0_0156", "0_0157_a_0_02", "0_0201_a_0_0625", "0_0626_a_0_1250",
    "0_1251_a_0_25", "0_2501_a_0_5", "0_501_a_1_0", "1_0001_a_2_0", "2_0001_a_4_0",
    "4_0001_a_8_0", "8_0001_a_16_000", "D10", "D16", "D35", "D50", "D65", "D84", "D90"};
// Endings that exist only for MatArraste. None of them repeats an ending of MEDIDAS, so the two
// MatArraste groups never produce the same name.
const char *const ARRASTE[9] = {"Vazao", "LargRio", "LargEquip", "PesoMat", "VelMedia",
                                 "TempAgua", "TempAr", "TempoColeta", "Arraste"};

// Builds the 102 field names in position order: MatFundo 1 to 31, MatArraste 32 to 40 from ARRASTE
// and 41 to 71 from MEDIDAS, MatSusp 72 to 102. D50 is the 28th measure, so MatFundoD50 is 28,
// MatArrasteD50 is 40 + 28 = 68 and MatSuspD50 is 71 + 28 = 99.
const QStringList &CamposMateriais()
{
    // The static local is filled on the first call and only read afterwards, so returning a
    // reference to it is valid for the rest of the run.
    static const QStringList campos = [] {
        QStringList l;
        for (const char *m : MEDIDAS)
            l << QStringLiteral("MatFundo") + QLatin1String(m);
        for (const char *m : ARRASTE)
            l << QStringLiteral("MatArraste") + QLatin1String(m);
        for (const char *m : MEDIDAS)
            l << QStringLiteral("MatArraste") + QLatin1String(m);
        for (const char *m : MEDIDAS)
            l << QStringLiteral("MatSusp") + QLatin1String(m);
        return l;
    }();
    return campos;
}
} // namespace

double TBGranulometria::GetMaterial(int i) const { return LerVetor(m_materiais, i); }
// The false keeps the vector at its set length: a position beyond the end is refused and does not
// add a material.
void TBGranulometria::SetMaterial(int i, double valor) { GravarVetor(m_materiais, i, valor, false); }

QString TBGranulometria::CampoMaterial(int i) { return LerVetor(CamposMateriais(), i); }

// indexOf gives -1 for a name that is not in the list, so the result is then 0, which is no valid
// position. The match is exact, including upper and lower case.
int TBGranulometria::IndiceMaterial(const QString &campo)
{
    return int(CamposMateriais().indexOf(campo)) + 1;
}

// An unknown name arrives at the numbered version as position 0 and is refused there as out of
// range, so no separate test is needed.
double TBGranulometria::GetMaterial(const QString &campo) const
{
    return GetMaterial(IndiceMaterial(campo));
}

void TBGranulometria::SetMaterial(const QString &campo, double valor)
{
    SetMaterial(IndiceMaterial(campo), valor);
}

QString TBGranulometria::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_GRANULOMETRIA_DATA, Data)});
}

bool TBGranulometria::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBGranulometria *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(HoraInicial, o->HoraInicial);
    r |= PreencherHora(HoraFinal, o->HoraFinal);
    r |= PreencherReal(Cota, o->Cota);
    r |= PreencherReal(Largura, o->Largura);
    r |= PreencherInteiro(TipoAmostra, o->TipoAmostra);
    r |= PreencherTexto(TipoColeta, o->TipoColeta);
    r |= PreencherTexto(TipoEquip, o->TipoEquip);
    r |= PreencherReal(ProfTotal, o->ProfTotal);
    r |= PreencherInteiro(OrdemColeta, o->OrdemColeta);
    r |= PreencherReal(DistPTOInicial, o->DistPTOInicial);
    r |= PreencherInteiro(ChuvaUlt48, o->ChuvaUlt48);
    // Each position means the same material in both records, so single gaps can be filled. This
    // loop indexes from 0 and skips the checked accessors, so both vectors must hold NUM_MATERIAIS
    // elements.
    for (int k = 0; k < NUM_MATERIAIS; ++k)
        r |= PreencherReal(m_materiais[k], o->m_materiais[k]);
    return r;
}

// ---- TBMedDescMolinete ----------------------------------------------------------------------

void TBMedDescMolinete::SetQtdVerticais(int n)
{
    // A negative count is ignored and the lists keep their size; 0 empties them.
    if (n < 0)
        return;
    DimensionarVetor(m_num, n);
    DimensionarVetor(m_numPontos, n);
    for (TVetorFloat *v : {&m_distAc, &m_leitHodFundo, &m_arrasto, &m_profReal})
        DimensionarVetor(*v, n);
    // Toque and tempo have one vector per point, each as long as the number of verticals.
    for (int k = 0; k < NUM_PONTOS; ++k) {
        DimensionarVetor(m_toque[k], n);
        DimensionarVetor(m_tempo[k], n);
    }
}

// k selects the point and i the vertical: (2, 3) reads the third entry of m_toque[1]. k needs its
// own check because LerVetor sees only the vector already selected.
double TBMedDescMolinete::GetVerticalToque(int k, int i) const
{
    VerificarIndice(k, 1, NUM_PONTOS);
    return LerVetor(m_toque[k - 1], i);
}

// Does not lengthen the vector, so SetQtdVerticais must have made room for vertical i beforehand.
void TBMedDescMolinete::SetVerticalToque(int k, int i, double v)
{
    VerificarIndice(k, 1, NUM_PONTOS);
    GravarVetor(m_toque[k - 1], i, v, false);
}

double TBMedDescMolinete::GetVerticalTempo(int k, int i) const
{
    VerificarIndice(k, 1, NUM_PONTOS);
    return LerVetor(m_tempo[k - 1], i);
}

void TBMedDescMolinete::SetVerticalTempo(int k, int i, double v)
{
    VerificarIndice(k, 1, NUM_PONTOS);
    GravarVetor(m_tempo[k - 1], i, v, false);
}

QString TBMedDescMolinete::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_MOLINETE_DATA, Data),
                            FormatarHoraItem(DADO_MOLINETE_HORA_INICIAL, HoraInicial)});
}

bool TBMedDescMolinete::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBMedDescMolinete *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(HoraInicial, o->HoraInicial);
    r |= PreencherHora(HoraFinal, o->HoraFinal);
    r |= PreencherInteiro(SM, o->SM);
    r |= PreencherReal(CotaInicial, o->CotaInicial);
    r |= PreencherReal(CotaFinal, o->CotaFinal);
    r |= PreencherReal(Delta, o->Delta);
    r |= PreencherReal(Lastro, o->Lastro);
    r |= PreencherInteiro(MargemInicial, o->MargemInicial);
    r |= PreencherInteiro(TipoMedicao, o->TipoMedicao);
    r |= PreencherTexto(Equipe, o->Equipe);
    r |= PreencherInteiro(NumVerticais, o->NumVerticais);
    r |= PreencherReal(PrimDist, o->PrimDist);
    r |= PreencherReal(Variacao, o->Variacao);
    r |= PreencherReal(TempoConst, o->TempoConst);
    r |= PreencherReal(PINA, o->PINA);
    r |= PreencherReal(NAPF, o->NAPF);
    r |= PreencherInteiro(MetodoCalc, o->MetodoCalc);
    r |= PreencherReal(LimiteInf, o->LimiteInf);
    r |= PreencherReal(LimiteSup, o->LimiteSup);
    r |= PreencherReal(a1, o->a1);
    r |= PreencherReal(b1, o->b1);
    r |= PreencherReal(a2, o->a2);
    r |= PreencherReal(b2, o->b2);
    r |= PreencherReal(a3, o->a3);
    r |= PreencherReal(b3, o->b3);
    r |= PreencherTexto(InfoMolinete, o->InfoMolinete);
    r |= PreencherReal(RotToque, o->RotToque);
    r |= PreencherTexto(Aferido, o->Aferido);
    // The verticals are copied only into a record that has none. With 5 here and 8 in the other,
    // the 5 stay, since filling by position could join readings of different verticals. All lists
    // must be copied together to keep their lengths equal.
    if (GetQtdVerticais() == 0 && o->GetQtdVerticais() > 0) {
        m_num = o->m_num;
        m_numPontos = o->m_numPontos;
        m_distAc = o->m_distAc;
        m_leitHodFundo = o->m_leitHodFundo;
        m_arrasto = o->m_arrasto;
        m_profReal = o->m_profReal;
        for (int k = 0; k < NUM_PONTOS; ++k) {
            m_toque[k] = o->m_toque[k];
            m_tempo[k] = o->m_tempo[k];
        }
        r = true;
    }
    return r;
}

// ---- TBMedDescADCP ------------------------------------------------------------------------

void TBMedDescADCP::SetQtdMedicoes(int n)
{
    if (n < 0)
        return;
    DimensionarVetor(m_num, n);
    DimensionarVetor(m_horaInicio, n);
    DimensionarVetor(m_horaFim, n);
    for (TVetorStr *v : {&m_arqDados, &m_arqConf, &m_obs})
        DimensionarVetor(*v, n);
    for (auto &v : m_reais)
        DimensionarVetor(v, n);
}

// k selects one of the NUM_REAIS columns and i the measurement within it, both from 1: (1, 2)
// reads the second entry of m_reais[0].
double TBMedDescADCP::GetMedicaoReal(int k, int i) const
{
    VerificarIndice(k, 1, NUM_REAIS);
    return LerVetor(m_reais[k - 1], i);
}

// Writes only to measurements that already exist; call SetQtdMedicoes first.
void TBMedDescADCP::SetMedicaoReal(int k, int i, double v)
{
    VerificarIndice(k, 1, NUM_REAIS);
    GravarVetor(m_reais[k - 1], i, v, false);
}

QString TBMedDescADCP::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_ADCP_DATA, Data)});
}

bool TBMedDescADCP::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBMedDescADCP *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherInteiro(SecaoMedicao, o->SecaoMedicao);
    r |= PreencherInteiro(SecaoRegua, o->SecaoRegua);
    r |= PreencherInteiro(NumMedicoes, o->NumMedicoes);
    // Whole measurements are taken over only when this record has none, while the scalars above
    // are filled in either case. A list left out of this block would differ in length from the
    // others after the merge.
    if (GetQtdMedicoes() == 0 && o->GetQtdMedicoes() > 0) {
        m_num = o->m_num;
        m_horaInicio = o->m_horaInicio;
        m_horaFim = o->m_horaFim;
        m_arqDados = o->m_arqDados;
        m_arqConf = o->m_arqConf;
        m_obs = o->m_obs;
        for (int k = 0; k < NUM_REAIS; ++k)
            m_reais[k] = o->m_reais[k];
        r = true;
    }
    return r;
}
