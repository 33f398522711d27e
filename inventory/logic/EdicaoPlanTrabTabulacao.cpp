/*
 * Turns the points of a work plan into table rows and into a plain text copy of the whole plan.
 * TabularPlano loads station names for the codes picked by CodigosTabulacao and hands them to
 * MontarTabulacao, which sorts the caller's list in place, filters it by route and builds one row
 * per remaining point. Cells are tied to the headings of CabecalhosTabulacao by position alone, so
 * both must change together. Lines inside a cell are separated by CR until TextoPlano replaces it.
 */
#include "inventory/logic/EdicaoPlanTrab.h"

#include "core/Conversoes.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DPlanTrab.h"

#include <algorithm>

#include "core/TextoUtf8.h"

namespace {

const QString CR = S("\r");
const QString CRLF = S("\r\n");

// The integer null has to become the real null first: cast as it is, it would be an ordinary large
// negative number to FormatarItemPlano.
QString FormatarItemTabulacao(int dado, int valor) { return FormatarItemPlano(dado, EhNulo(valor) ? NULO_REAL : double(valor)); }
QString FormatarItemRealTabulacao(int dado, double valor) { return FormatarItemPlano(dado, valor); }

// Pads to eight digits, so 1234567 gives "01234567"; a null code gives an empty text.
QString Codigo8Tabulacao(int codigo)
{
    return EhNulo(codigo) ? QString() : S("%1").arg(codigo, 8, 10, QLatin1Char('0'));
}

} // namespace

// ---- Tabulation ----------------------------------------------------------------------

namespace {
// A point without codes gets 0 and so sorts ahead of the positive codes of its route.
int ChavePonto(const TBPlanTrabPonto &p)
{
    if (!EhNulo(p.CodigoFLU))
        return p.CodigoFLU;
    if (!EhNulo(p.CodigoPLU))
        return p.CodigoPLU;
    return 0;
}
} // namespace

bool CompararPontos(const TBPlanTrabPonto &a, const TBPlanTrabPonto &b)
{
    // NULO_INT is the smallest integer, so a point without route comes first.
    if (a.Roteiro != b.Roteiro)
        return a.Roteiro < b.Roteiro;
    return ChavePonto(a) < ChavePonto(b);
}

// Points with equal route and key keep their order. Indices taken into the list before the sort
// may point elsewhere after it.
void OrdenarPontos(QList<TBPlanTrabPonto> &pontos) { std::stable_sort(pontos.begin(), pontos.end(), CompararPontos); }

QString TextoMeses(const TBPlanTrabPonto &p)
{
    static const char *const nomes[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                          "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    QStringList l;
    for (int m = 1; m <= 12; ++m)
        if (p.GetMesVisita(m) == 1)
            l << QString::fromLatin1(nomes[m - 1]);
    return l.join(S(", "));
}

const QStringList &CabecalhosTabulacao()
{
    static const QStringList c = {S("Roteiro"), S("Código"), S("Nome/Rio/Município"), S("Coleta"), S("UF"),
                                  S("Vis"),     S("Niv"),    S("ML"),                 S("MS"),     S("MQ"),
                                  S("SM"),      S("SE"),     S("ME <"),               S("ME >"),   S("Época das Visitas"),
                                  S("Observações")};
    return c;
}

namespace {
// A null route lets every point through; a point without route therefore shows only in that case.
bool PertenceTabulacao(const TBPlanTrabPonto &p, int roteiro) { return EhNulo(roteiro) || p.Roteiro == roteiro; }

// The result indexes the parallel lists of names, rivers, municipalities and states; -1 stands for
// a null or unknown code.
qsizetype IndiceNome(const TNomesEstacoes &n, int codigo)
{
    if (EhNulo(codigo))
        return -1;
    return n.Codigos.indexOf(codigo);
}

QString Traco(const QString &t) { return t.isEmpty() ? S("-") : t; }
} // namespace

TVetorInt CodigosTabulacao(const QList<TBPlanTrabPonto> &pontos, int roteiro)
{
    TVetorInt c;
    // A code shared by two points is added twice; later lookups take its first match.
    for (const auto &p : pontos) {
        if (!PertenceTabulacao(p, roteiro))
            continue;
        if (!EhNulo(p.CodigoFLU))
            c << p.CodigoFLU;
        if (!EhNulo(p.CodigoPLU))
            c << p.CodigoPLU;
    }
    return c;
}

QList<QStringList> MontarTabulacao(QList<TBPlanTrabPonto> &pontos, int roteiro, const TNomesEstacoes &n)
{
    OrdenarPontos(pontos);
    QList<QStringList> linhas;
    for (const auto &p : pontos) {
        if (!PertenceTabulacao(p, roteiro))
            continue;
        QStringList l;
        l << FormatarItemTabulacao(DADO_PLANTRAB_ROTEIRO, p.Roteiro);
        QString codigo = Codigo8Tabulacao(p.CodigoFLU);
        const QString plu = Codigo8Tabulacao(p.CodigoPLU);
        // FLU 12345678 with PLU 2345678 gives two lines, "12345678" and "02345678". Equal codes
        // print once, and a PLU alone gets no leading CR.
        if (!plu.isEmpty() && plu != codigo)
            codigo += (codigo.isEmpty() ? QString() : CR) + plu;
        l << codigo;
        const qsizetype f = IndiceNome(n, p.CodigoFLU);
        const qsizetype pl = IndiceNome(n, p.CodigoPLU);
        // The FLU station names the point, with the PLU as fallback. The river is read from the
        // FLU alone, so a point with just a PLU shows "-" there.
        const qsizetype principal = f >= 0 ? f : pl;
        const QString nome = principal >= 0 ? n.Nomes.at(principal) : QString();
        const QString rio = f >= 0 ? n.NomesRios.at(f) : QString();
        const QString municipio = principal >= 0 ? n.NomesMunicipios.at(principal) : QString();
        l << Traco(nome) + CR + Traco(rio) + CR + Traco(municipio);
        QString coleta = p.ColetaFLU;
        if (!p.ColetaPLU.isEmpty() && p.ColetaPLU != coleta)
            coleta += (coleta.isEmpty() ? QString() : CR) + p.ColetaPLU;
        l << coleta;
        l << (principal >= 0 ? n.SiglasEstados.at(principal) : QString());
        for (int i = 0; i < NUM_CONTAGENS_PONTO; ++i)
            l << FormatarItemTabulacao(DadoContagemPonto(i), p.*ContagemPonto(i));
        l << FormatarItemRealTabulacao(DADO_PLANTRAB_MED_EXTRAS_MENOR, p.MedExtrasMenorQue);
        l << FormatarItemRealTabulacao(DADO_PLANTRAB_MED_EXTRAS_MAIOR, p.MedExtrasMaiorQue);
        l << TextoMeses(p);
        l << p.Observacoes;
        linhas << l;
    }
    return linhas;
}

QString TextoPlano(const TTelaPlano &t, const QList<QStringList> &linhas, const QString &sep)
{
    QString s = S("Identificação") + CRLF + QString(13, QLatin1Char('=')) + CRLF;
    s += S("Ano:") + sep + t.ano + CRLF;
    s += S("Responsável (código/unidade/código estado/município):") + sep + t.responsavelCodigo + sep
         + t.responsavelUnidade + sep + t.responsavelSigla + sep + t.responsavelUnidadeSigla + CRLF;
    s += S("Operadora (código/unidade/código estado/município):") + sep + t.operadoraCodigo + sep + t.operadoraUnidade
         + sep + t.operadoraSigla + sep + t.operadoraUnidadeSigla + CRLF;
    s += CRLF + S("Tabulação do Programa de Operação") + CRLF + QString(33, QLatin1Char('=')) + CRLF;
    s += CabecalhosTabulacao().join(sep) + CRLF;
    // The row is copied by value, so replacing CR leaves the caller's rows as they were. Cells 1
    // to 3 are the ones MontarTabulacao joins with CR.
    for (QStringList l : linhas) {
        for (int i : {1, 2, 3})
            if (i < l.size())
                l[i].replace(CR, S("/"));
        s += l.join(sep) + CRLF;
    }
    s += CRLF + LEGENDA_TABULACAO_1 + CRLF + LEGENDA_TABULACAO_2;
    return s;
}

QList<QStringList> TabularPlano(TDBanco &banco, QList<TBPlanTrabPonto> &pontos, int roteiro)
{
    TNomesEstacoes nomes;
    {
        // The inner block releases the storer before the table is built. Codes may be gathered
        // before the sort because names are found by code, not by position.
        auto arm = banco.CriarArmazenador(tregPlanTrab);
        nomes = LerNomesEstacoes(*arm, CodigosTabulacao(pontos, roteiro));
    }
    return MontarTabulacao(pontos, roteiro, nomes);
}
