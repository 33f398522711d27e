/*
 * Turns one grain-size record into three rows of display text, and writes such rows with a station
 * block as a text copy. Cells are appended in the order of ColunasResumoGranulometria, and nothing
 * checks that the two agree, so a column added or moved there needs the same change in
 * LinhasResumoGranulometria.
 */
#include "editors/logic/ResumoGranulometria.h"

#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

namespace {

// The item number serves twice: it selects the material value through MaterialDoItem and the
// display format in FormatarDado.
QString Valor(const TBGranulometria &r, int dado)
{
    return MetaDados().FormatarDado(dado, r.GetMaterial(TBGranulometria::MaterialDoItem(dado)));
}

// Items of columns 8 to 13 and 23, 24 of the bedload row.
constexpr int ARRASTE_COLUNAS[] = {DADO_GRANULOMETRIA_ARRASTE_VAZAO,     DADO_GRANULOMETRIA_ARRASTE_VEL_MEDIA,
                                   DADO_GRANULOMETRIA_ARRASTE_LARG_EQUIP, DADO_GRANULOMETRIA_ARRASTE_PESO_MAT,
                                   DADO_GRANULOMETRIA_ARRASTE_TEMP_AGUA, DADO_GRANULOMETRIA_ARRASTE_TEMP_AR};
constexpr int ARRASTE_TEMPO = DADO_GRANULOMETRIA_ARRASTE_TEMPO_COLETA, ARRASTE_ARRASTE = DADO_GRANULOMETRIA_ARRASTE_ARRASTE;
// First percent of each material, in row order: bedload, suspended, bed.
constexpr int PRIMEIRO_PERCENTUAL[] = {DADO_GRANULOMETRIA_ARRASTE_PERC1, DADO_GRANULOMETRIA_SUSP_PERC1,
                                        DADO_GRANULOMETRIA_FUNDO_PERC1};
// Indexed by the same k as PRIMEIRO_PERCENTUAL, so both must keep one order.
const char *const TIPOS[] = {"A", "S", "F"};
}  // namespace

// Built once on the first call; the reference stays valid for the rest of the program.
const QList<TColunaResumo> &ColunasResumoGranulometria()
{
    static const QList<TColunaResumo> c{
        {"#", 30},           {"Data", 70},           {"Início", 40},           {"Fim", 40},
        {"Cota (cm)", 52},   {"Largura (m)", 62},    {"Tipo", 29},             {"Vazão (m3/s)", 71},
        {"Vel. média (m/s)", 87}, {"Larg. equip. (m)", 83}, {"Peso mat. (g)", 71}, {"Temp. água (°C)", 87},
        {"Temp. ar (°C)", 71}, {"15,9", 45},          {"8,0", 45},              {"4,0", 45},
        {"2,0", 45},         {"1,0", 45},            {"0,5", 45},              {"0,25", 45},
        {"0,125", 45},       {"0,0625", 45},         {"Tempo col. (min)", 87}, {"Arraste (t/dia)", 73},
    };
    return c;
}

QList<QStringList> LinhasResumoGranulometria(const TBGranulometria &r, int posicao)
{
    const TBMetaDados &m = MetaDados();
    const QString nada = QString::fromLatin1(CELULA_NAO_SE_APLICA);
    QList<QStringList> linhas;
    // Date, times, stage and width belong to the analysis and repeat in all three rows. Each row
    // ends up with 1 + 5 + 1 + 6 + 9 + 2 = 24 cells.
    for (int k = 0; k < 3; ++k) {
        QStringList l;
        // Each analysis takes three numbers, so position 2 gives rows 7, 8 and 9.
        l << QString::number(3 * posicao + k + 1);
        l << m.FormatarDado(DADO_GRANULOMETRIA_DATA, r.Data) << m.FormatarDado(DADO_GRANULOMETRIA_HORA_INICIAL, r.HoraInicial)
          << m.FormatarDado(DADO_GRANULOMETRIA_HORA_FINAL, r.HoraFinal) << m.FormatarDado(DADO_GRANULOMETRIA_COTA, r.Cota)
          << m.FormatarDado(DADO_GRANULOMETRIA_LARGURA, r.Largura);
        l << QString::fromLatin1(TIPOS[k]);
        // These columns exist for bedload only (k = 0); the other rows get the mark so that later
        // cells keep their columns.
        for (int dado : ARRASTE_COLUNAS)
            l << (k == 0 ? Valor(r, dado) : nada);
        // The percent items of one material are numbered 10 apart: the ninth is read at the first
        // plus 80. Renumbering the items would break this.
        for (int i = 0; i < 9; ++i)
            l << Valor(r, PRIMEIRO_PERCENTUAL[k] + 10 * i);
        l << (k == 0 ? Valor(r, ARRASTE_TEMPO) : nada);
        l << (k == 0 ? Valor(r, ARRASTE_ARRASTE) : nada);
        linhas << l;
    }
    return linhas;
}

QString TextoResumoGranulometria(const QString &sep, const QList<TCampoTexto> &estacao,
                                 const QList<QStringList> &linhas)
{
    TTextoCopia t(sep);
    t.Linha(QStringLiteral("Estação"));
    t.Linha(QStringLiteral("======="));
    for (const TCampoTexto &c : estacao)
        t.Campos({c.rotulo, c.valor});
    t.Linha();
    t.Linha(QStringLiteral("Resumo"));
    t.Linha(QStringLiteral("======"));
    QStringList titulos;
    for (const TColunaResumo &c : ColunasResumoGranulometria())
        titulos << c.titulo;
    t.Campos(titulos);
    for (const QStringList &l : linhas)
        t.Campos(l);
    // Texto puts CR LF only between lines, so this empty last line is what gives the last row its
    // line end.
    t.Linha();
    return t.Texto();
}
