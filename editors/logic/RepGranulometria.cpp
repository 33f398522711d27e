/*
 * Composes the grain-size report: below the base's boxes come a survey box and then one band for
 * each of three materials, holding four bordered tables side by side. The row captions come from
 * the shared grade descriptions and the values from the report data, matched purely by index, so
 * both must keep the same order. The middle material also carries the bedload fields above its
 * tables, which pushes the tables down and makes its band taller.
 */
#include "editors/logic/RepGranulometria.h"

#include "editors/logic/Granulometria.h"

namespace {
constexpr double TAMANHO_GRANULOMETRIA = 7.5;
constexpr double LINHA = 4;
// Widths (mm) of the two columns of each of the four tables.
const double LARGURAS[4][2] = {{17, 26}, {20, 14}, {26, 14}, {20, 20}};
}  // namespace

// The base gets a copy of its part first; only then is dados moved into m_gran.
TRepGranulometria::TRepGranulometria(TDadosRelGranulometria dados) : TRepMedicao(dados), m_gran(std::move(dados)) {}

void TRepGranulometria::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const TDadosRelGranulometria &j = m_gran;
    const double L = c.LarguraFaixa();

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsLevantamento"), QStringLiteral(" Levantamento "), L, 20);
    const QString nomes[] = {"qrlCota",       "qrlLargura",     "qrlTipoAmostra",    "qrlTipoColeta",
                             "qrlTipoEquip",  "qrlProfTotal",   "qrlOrdemColeta",    "qrlDistPTOInicial",
                             "qrlChuvaUlt48"};
    const QString rotulos[] = {"Cota (cm):",       "Largura (m):",     "Tipo de amostra:", "Tipo de coleta:",
                               "Tipo de equip.:",  "Prof. total (m):", "Ordem da coleta:", "Dist. PTO inicial (m):",
                               "Chuva últ. 48 h:"};
    // Fills a three by three grid row by row: i = 4 gives column 1 and row 1, so y = 10. The
    // arrays and levantamento share this order, and a missing value prints empty.
    for (int i = 0; i < 9; ++i) {
        const double x = 2 + (i % 3) * (L / 3);
        Par(el, rotulos[i], nomes[i], j.levantamento.value(i), x, 5 + (i / 3) * 5, x + L / 3 - 2);
    }
    c.AdicionarFaixa(22, el);

    for (int b = 0; b < 3; ++b) {
        const TBlocoGranulometria &bloco = BlocosGranulometria()[b];
        el.clear();
        double y = 5;
        // Only block 1 has the bedload fields. Nine of them take rows at 5, 10 and 15, so the
        // tables then start at y = 21 instead of 5.
        if (b == 1) {
            for (int k = 0; k < CamposArraste().size(); ++k) {
                const TCampoArraste &a = CamposArraste()[k];
                const double x = 2 + (k % 3) * (L / 3);
                // The label name swaps the first three characters of the edit's name for "qrl".
                Par(el, a.rotulo, QStringLiteral("qrl") + a.edicao.mid(3), j.arraste.value(k), x,
                    y + (k / 3) * 5, x + L / 3 - 2);
            }
            y += 16;
        }
        double x = 2;
        for (int g = 0; g < 4; ++g) {
            const TGradeGranulometria &grade = GradesGranulometria()[g];
            const QString nome = QStringLiteral("qrl") + grade.prefixo + bloco.nome;
            const QStringList &valores = j.grades[b][g];
            // The widths are fixed and don't follow L: with the gaps of 3 the tables reach from 2
            // to 168 mm.
            const double l1 = LARGURAS[g][0], l2 = LARGURAS[g][1];
            TRelElemento t1 = Rotulo(nome + QStringLiteral("Tit1"), grade.titulo1, QRectF(x, y, l1, LINHA + 3),
                                     TAMANHO_GRANULOMETRIA, true, false, Qt::AlignCenter | Qt::TextWordWrap);
            TRelElemento t2 = Rotulo(nome + QStringLiteral("Tit2"), grade.titulo2, QRectF(x + l1, y, l2, LINHA + 3),
                                     TAMANHO_GRANULOMETRIA, true, false, Qt::AlignCenter | Qt::TextWordWrap);
            t1.bordas = t2.bordas = relBordaTodas;
            el << t1 << t2;
            // The caption list sets the number of rows; a shorter value column leaves its last
            // cells empty and a longer one is cut.
            for (int r = 0; r < grade.textos.size(); ++r) {
                const double yr = y + LINHA + 3 + r * LINHA;
                TRelElemento a = Rotulo(nome + QStringLiteral("1_%1").arg(r + 1), grade.textos[r] + QLatin1Char(':'),
                                        QRectF(x, yr, l1, LINHA), TAMANHO_GRANULOMETRIA, false, false, Qt::AlignCenter);
                TRelElemento v = Rotulo(nome + QStringLiteral("2_%1").arg(r + 1), valores.value(r),
                                        QRectF(x + l1, yr, l2, LINHA), TAMANHO_GRANULOMETRIA, false, false,
                                        Qt::AlignRight | Qt::AlignVCenter);
                // No top border, because the heading or the row above already draws that line.
                a.bordas = v.bordas = relBordaEsquerda | relBordaDireita | relBordaBase;
                a.corBorda = v.corBorda = Qt::gray;
                el << a << v;
            }
            x += l1 + l2 + 3;
        }
        // Room is kept for 11 rows whatever a table holds: 5 + 7 + 44 + 3 = 59 mm, or 75 with the
        // bedload fields. A table with more rows would need a larger figure here.
        const double altura = y + LINHA + 3 + 11 * LINHA + 3;
        QList<TRelElemento> caixa;
        Caixa(caixa, QStringLiteral("qrs") + bloco.nome, QLatin1Char(' ') + bloco.aba + QLatin1Char(' '), L, altura);
        c.AdicionarFaixa(altura + 2, caixa + el);
    }
}
