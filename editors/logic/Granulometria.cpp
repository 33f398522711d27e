/*
 * Holds the tables that lay out the grain-size editor and moves its values between window texts,
 * record and text copy. Everything is positional: a block is 31 texts, its four grids end to end,
 * and value k of a block has the item dadoPrimeiro + 10 * k. For a save,
 * ValidarCamposGranulometria must run before GravarCamposGranulometria, which makes no ChecarDado
 * call of its own. CamposDoRegistro goes the other way in the same order, and TextoGranulometria
 * works only on texts already shown, without the record.
 */
#include "editors/logic/Granulometria.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

namespace {
constexpr int NUM_ENTRADAS_ARRASTE = 8;  // every bedload field but the computed discharge
}  // namespace

const QList<TBlocoGranulometria> &BlocosGranulometria()
{
    // The order is part of the contract: the lists of block texts are indexed like this one, and
    // the validation and the text copy address the blocks as 0, 1 and 2. Reordering would pair
    // texts with another block's items.
    static const QList<TBlocoGranulometria> blocos{
        {QStringLiteral("MatFundo"), QStringLiteral("Material de Fundo"), DADO_GRANULOMETRIA_FUNDO_PERC1},
        {QStringLiteral("MatArraste"), QStringLiteral("Material de Arraste"), DADO_GRANULOMETRIA_ARRASTE_PERC1},
        {QStringLiteral("MatSusp"), QStringLiteral("Material em Suspensão"), DADO_GRANULOMETRIA_SUSP_PERC1},
    };
    return blocos;
}

const QList<TGradeGranulometria> &GradesGranulometria()
{
    // Each offset is ten times the number of values before the grid: 9 rows give 90, 4 more give
    // 130, 11 more give 240, and the last 7 complete the 31 of VALORES_BLOCO_GRANULOMETRIA. Adding
    // or removing a row shifts every later offset and changes that constant.
    static const QList<TGradeGranulometria> grades{
        {QStringLiteral("Diam"), QStringLiteral("Diâmetro (mm)"), QStringLiteral("% acum. sed. mais finos"),
         {"15,9", "8,0", "4,0", "2,0", "1,0", "0,5", "0,25", "0,125", "0,0625"}, 0},
        {QStringLiteral("TipoSed"), QStringLiteral("Tipo de sedimento"), QStringLiteral("%"),
         {"Argila", "Silte", "Areia", "Pedregulho"}, 90},
        {QStringLiteral("PercDiam"), QStringLiteral("% entre os diâmetros"), QStringLiteral("%"),
         {"0,0 a 0,0156", "0,0157 a 0,02", "0,0201 a 0,0625", "0,0626 a 0,1250", "0,1251 a 0,25", "0,2501 a 0,5",
          "0,501 a 1,0", "1,0001 a 2,0", "2,0001 a 4,0", "4,0001 a 8,0", "8,0001 a 16,000"},
         130},
        {QStringLiteral("DiamCarac"), QStringLiteral("Diâmetros carac."), QStringLiteral("Diâmetro (mm)"),
         {"D10", "D16", "D35", "D50", "D65", "D84", "D90"}, 240},
    };
    return grades;
}

const QList<TCampoArraste> &CamposArraste()
{
    // The computed discharge has to stay last, since validation stops after NUM_ENTRADAS_ARRASTE
    // entries while storing and showing go through the whole list.
    static const QList<TCampoArraste> campos{
        {QStringLiteral("edtVazao"), QStringLiteral("Vazão (m3/s):"), DADO_GRANULOMETRIA_ARRASTE_VAZAO},
        {QStringLiteral("edtLargRio"), QStringLiteral("Larg. do rio (m):"), DADO_GRANULOMETRIA_ARRASTE_LARG_RIO},
        {QStringLiteral("edtLargEquip"), QStringLiteral("Larg. equip. (m):"), DADO_GRANULOMETRIA_ARRASTE_LARG_EQUIP},
        {QStringLiteral("edtPesoMat"), QStringLiteral("Peso material (g):"), DADO_GRANULOMETRIA_ARRASTE_PESO_MAT},
        {QStringLiteral("edtVelMedia"), QStringLiteral("Vel. média (m/s):"), DADO_GRANULOMETRIA_ARRASTE_VEL_MEDIA},
        {QStringLiteral("edtTempAgua"), QStringLiteral("Temp. água (°C):"), DADO_GRANULOMETRIA_ARRASTE_TEMP_AGUA},
        {QStringLiteral("edtTempAr"), QStringLiteral("Temp. ar (°C):"), DADO_GRANULOMETRIA_ARRASTE_TEMP_AR},
        {QStringLiteral("edtTempoColeta"), QStringLiteral("Tempo da coleta (min):"), DADO_GRANULOMETRIA_ARRASTE_TEMPO_COLETA},
        {QStringLiteral("edtArraste"), QStringLiteral("Arraste (t/dia):"), DADO_GRANULOMETRIA_ARRASTE_ARRASTE},
    };
    return campos;
}

void ValidarCamposGranulometria(const TCamposGranulometria &c)
{
    const TBMetaDados &m = MetaDados();
    m.ChecarDado(DADO_GRANULOMETRIA_DATA, c.data);
    m.ChecarDado(DADO_GRANULOMETRIA_HORA_INICIAL, c.horaInicial);
    m.ChecarDado(DADO_GRANULOMETRIA_HORA_FINAL, c.horaFinal);
    m.ChecarDado(DADO_GRANULOMETRIA_COTA, c.cota);
    m.ChecarDado(DADO_GRANULOMETRIA_LARGURA, c.largura);
    m.ChecarDado(DADO_GRANULOMETRIA_TIPO_AMOSTRA, c.tipoAmostra);
    m.ChecarDado(DADO_GRANULOMETRIA_TIPO_COLETA, c.tipoColeta);
    m.ChecarDado(DADO_GRANULOMETRIA_TIPO_EQUIP, c.tipoEquip);
    m.ChecarDado(DADO_GRANULOMETRIA_PROF_TOTAL, c.profTotal);
    m.ChecarDado(DADO_GRANULOMETRIA_ORDEM_COLETA, c.ordemColeta);
    m.ChecarDado(DADO_GRANULOMETRIA_DIST_PTO_INICIAL, c.distPTOInicial);
    m.ChecarDado(DADO_GRANULOMETRIA_CHUVA_ULT48, c.chuvaUlt48);
    // Covers only the nine rows of the "Diam" grid, items dadoPrimeiro to dadoPrimeiro + 80; the
    // other 22 values of a block are derived. value() yields an empty text for a missing block or
    // row, so a short list is checked as empty instead of being read out of range.
    const auto percentuais = [&](int b) {
        for (int i = 0; i < 9; ++i)
            m.ChecarDado(BlocosGranulometria()[b].dadoPrimeiro + 10 * i, c.blocos.value(b).value(i));
    };
    // The first failing item raises and ends the checks, so this interleaving decides which field
    // the user is told about: bed, bedload inputs, bedload, suspended.
    percentuais(0);
    for (int i = 0; i < NUM_ENTRADAS_ARRASTE; ++i)
        m.ChecarDado(CamposArraste()[i].dado, c.arraste.value(i));
    percentuais(1);
    percentuais(2);
}

void GravarCamposGranulometria(TBGranulometria &r, const TCamposGranulometria &c)
{
    r.Data = ConverterData(c.data);
    r.HoraInicial = ConverterHora(c.horaInicial);
    r.HoraFinal = ConverterHora(c.horaFinal);
    r.Cota = ConverterReal(c.cota);
    r.Largura = ConverterReal(c.largura);
    r.TipoAmostra = ConverterInteiro(c.tipoAmostra);
    r.TipoColeta = c.tipoColeta;
    r.TipoEquip = c.tipoEquip;
    r.ProfTotal = ConverterReal(c.profTotal);
    r.OrdemColeta = ConverterInteiro(c.ordemColeta);
    r.DistPTOInicial = ConverterReal(c.distPTOInicial);
    r.ChuvaUlt48 = ConverterInteiro(c.chuvaUlt48);
    // Goes through all nine entries, so the computed discharge is stored too, although it was not
    // validated.
    for (int i = 0; i < CamposArraste().size(); ++i)
        r.SetMaterial(TBGranulometria::MaterialDoItem(CamposArraste()[i].dado), ConverterReal(c.arraste.value(i)));
    // Items step by ten but material indices by one, so only the block's first item is mapped and
    // k is added to the result. This needs the 31 materials of a block to be contiguous and in
    // grid order.
    for (int b = 0; b < BlocosGranulometria().size(); ++b)
        for (int k = 0; k < VALORES_BLOCO_GRANULOMETRIA; ++k)
            r.SetMaterial(TBGranulometria::MaterialDoItem(BlocosGranulometria()[b].dadoPrimeiro) + k,
                          ConverterReal(c.blocos.value(b).value(k)));
}

TCamposGranulometria CamposDoRegistro(const TBGranulometria &r)
{
    const TBMetaDados &m = MetaDados();
    TCamposGranulometria c;
    c.data = m.FormatarDado(DADO_GRANULOMETRIA_DATA, r.Data);
    c.horaInicial = m.FormatarDado(DADO_GRANULOMETRIA_HORA_INICIAL, r.HoraInicial);
    c.horaFinal = m.FormatarDado(DADO_GRANULOMETRIA_HORA_FINAL, r.HoraFinal);
    c.cota = m.FormatarDado(DADO_GRANULOMETRIA_COTA, r.Cota);
    c.largura = m.FormatarDado(DADO_GRANULOMETRIA_LARGURA, r.Largura);
    c.tipoAmostra = TextoInteiro(r.TipoAmostra);
    c.tipoColeta = r.TipoColeta;
    c.tipoEquip = r.TipoEquip;
    c.profTotal = m.FormatarDado(DADO_GRANULOMETRIA_PROF_TOTAL, r.ProfTotal);
    c.ordemColeta = m.FormatarDado(DADO_GRANULOMETRIA_ORDEM_COLETA, r.OrdemColeta);
    c.distPTOInicial = m.FormatarDado(DADO_GRANULOMETRIA_DIST_PTO_INICIAL, r.DistPTOInicial);
    c.chuvaUlt48 = TextoInteiro(r.ChuvaUlt48);
    // Appended in table order, which is what lets GravarCamposGranulometria find the text of entry
    // i at c.arraste[i].
    for (const TCampoArraste &a : CamposArraste())
        c.arraste << m.FormatarDado(a.dado, r.GetMaterial(TBGranulometria::MaterialDoItem(a.dado)));
    for (const TBlocoGranulometria &b : BlocosGranulometria()) {
        QStringList valores;
        // The same k drives both numberings: k = 9 formats with item dadoPrimeiro + 90 and reads
        // the block's tenth material, the first row of "TipoSed".
        for (int k = 0; k < VALORES_BLOCO_GRANULOMETRIA; ++k)
            valores << m.FormatarDado(b.dadoPrimeiro + 10 * k, r.GetMaterial(TBGranulometria::MaterialDoItem(b.dadoPrimeiro) + k));
        c.blocos << valores;
    }
    return c;
}

void TextoGrade(TTextoCopia &t, const TGradeGranulometria &g, const QStringList &valores)
{
    t.Campos({g.titulo1, g.titulo2});
    // The fixed texts set the number of rows; a value missing from the list leaves its second
    // column empty.
    for (int i = 0; i < g.textos.size(); ++i)
        t.Campos({g.textos[i], valores.value(i)});
}

namespace {
// Cuts the 31 values into the four grids by counting rows, starting at 0, 9, 13 and 24, which are
// the grids' deslocamento divided by ten. The blank line goes only between grids, so the caller
// decides what follows the last one.
void Grades(TTextoCopia &t, const QStringList &valores)
{
    int k = 0;
    bool primeira = true;
    for (const TGradeGranulometria &g : GradesGranulometria()) {
        if (!primeira)
            t.Linha();
        primeira = false;
        TextoGrade(t, g, valores.mid(k, g.textos.size()));
        k += int(g.textos.size());
    }
}

void Titulo(TTextoCopia &t, const QString &titulo)
{
    t.Linha();
    t.Linha(titulo);
    // The underline is as long as the caption: "Material de Fundo" gets 17 signs.
    t.Linha(QString(titulo.size(), QLatin1Char('=')));
    t.Linha();
}
}  // namespace

void TextoGranulometria(TTextoCopia &t, const TTextoGranulometria &d)
{
    t.Campos({d.data.rotulo, d.data.valor});
    t.Campos({d.rotuloHoras, d.horaInicial, d.horaFinal});
    t.Linha();
    t.Linha(QStringLiteral("Levantamento"));
    t.Linha(QStringLiteral("============"));
    for (const TCampoTexto &c : d.levantamento)
        t.Campos({c.rotulo, c.valor});
    Titulo(t, BlocosGranulometria()[0].aba);
    Grades(t, d.blocos.value(0));
    Titulo(t, BlocosGranulometria()[1].aba);
    // Only the bedload tab has single fields; they come before its grids, with a blank line
    // between.
    for (const TCampoTexto &c : d.arraste)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    Grades(t, d.blocos.value(1));
    Titulo(t, BlocosGranulometria()[2].aba);
    Grades(t, d.blocos.value(2));
    t.Linha();  // every line ends with CR LF, the last one too
}
