/*
 * Holds the calculations and conversions behind the ADCP measurement grid, whose rows are plain
 * lists of cell texts. CalcularMedicoesADCP fills the derived columns in place; LerCamposADCP and
 * GradeDoRegistroADCP carry the grid to and from the record; ResumosADCP turns rows into discharge
 * summaries that SalvarResumosADCP stores; TextoADCP writes the grid out as text. Columns are
 * numbered from 1 in the enum, so list indexes are one less. The summaries take their flow from
 * the Q cells, so the calculation has to run on the grid before they are made.
 */
#include "editors/logic/CalculoADCP.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "editors/logic/EstacaoMedicao.h"
#include "editors/logic/TextoCopia.h"
#include "shell/logic/AvisoGravacao.h"

#include <cmath>

namespace {

// The item of column c (1 to 24).
constexpr int DadoColuna(int coluna) { return DADO_ADCP_MEDICAO1 + 10 * (coluna - 1); }
// Column numbers start at 1. Columns without a name here, such as 6 to 9, are reached through
// loops over k.
enum Coluna {
    cNum = 1, cHoraInicio = 2, cHoraFim = 3, cArqDados = 4, cArqConf = 5, cNivel1 = 10, cQT = 12, cAQ = 13,
    cQM = 14, cQ = 15, cQmedia = 16, cArea = 17, cLarg = 18, cProf = 19, cVelMedia = 20, cM = 21, cDesvPad = 22,
    cCV = 23, cObs = 24
};

// A row shorter than the column asked for gives an empty text, so rows need not be complete to be
// read.
QString Texto(const QStringList &linha, int coluna) { return linha.value(coluna - 1).trimmed(); }

// The cell's number; null when it is empty or not a number.
double Numero(const QStringList &linha, int coluna) { return TentarConverterReal(Texto(linha, coluna)); }

// The cell's text as a number reads it: empty when it is not one.
QString TextoNumero(const QStringList &linha, int coluna)
{
    return EhNulo(Numero(linha, coluna)) ? QString() : Texto(linha, coluna);
}

// Writes through the column's own display format, so a later Numero() on the cell reads the
// rounded figure and not the exact one.
void Escrever(QStringList &linha, int coluna, double valor)
{
    // Short rows are first filled up, because indexing past the end of the list is not allowed.
    while (linha.size() < COLUNAS_ADCP)
        linha << QString();
    linha[coluna - 1] = FormatarReal(ObterFormato(DadoColuna(coluna)), valor);
}

}  // namespace

bool LinhaVaziaADCP(const QStringList &linha)
{
    // Starts at column 2, since column 1 holds a row number even in rows nobody has filled in.
    for (int c = 2; c <= COLUNAS_ADCP; ++c)
        if (!Texto(linha, c).isEmpty())
            return false;
    return true;
}

// Returns a row number from 1, or 0 when the whole grid is blank. Blank rows may still lie before
// it.
int UltimaLinhaPreenchidaADCP(const QList<QStringList> &grade)
{
    for (int r = int(grade.size()); r >= 1; --r)
        if (!LinhaVaziaADCP(grade[r - 1]))
            return r;
    return 0;
}

void CalcularMedicoesADCP(QList<QStringList> &grade)
{
    for (QStringList &linha : grade) {
        const double qt = Numero(linha, cQT), aq = Numero(linha, cAQ), qm = Numero(linha, cQM);
        // Q needs both parts. With QT = 90 and AQ = 10 it is 100, and QM = 75 then gives M = 75%.
        // A null or zero Q leaves M null, which avoids a division by zero.
        const double q = EhNulo(qt) || EhNulo(aq) ? NULO_REAL : qt + aq;
        Escrever(linha, cQ, q);
        Escrever(linha, cM, EhNulo(qm) || EhNulo(q) || q == 0 ? NULO_REAL : qm / q * 100);
    }
    // Second pass, after every Q is written: collects the flows of consecutive rows with the same
    // level 1 and puts their statistics on the last row of the run.
    QList<double> valores;
    double soma = 0;
    for (int r = 0; r < grade.size(); ++r) {
        QStringList &linha = grade[r];
        // Levels are compared as trimmed text, so "1,2" and "1,20" count as different levels.
        const QString nivel = TextoNumero(linha, cNivel1);
        const QString seguinte = r + 1 < grade.size() ? TextoNumero(grade[r + 1], cNivel1) : QString();
        const double q = Numero(linha, cQ);  // as now shown
        double media = NULO_REAL, desvio = NULO_REAL, cv = NULO_REAL;
        if (!nivel.isEmpty() && !EhNulo(q)) {
            valores << q;
            soma += q;
            if (nivel != seguinte) {
                // Fewer than three flows give no statistics. Flows of 10, 11 and 12 give a mean of
                // 11, a deviation of sqrt(2 / 2) = 1 and a coefficient of about 9.09%.
                if (valores.size() >= 3) {
                    media = soma / valores.size();
                    double quadrados = 0;
                    for (double x : valores)
                        quadrados += (x - media) * (x - media);
                    // Sample deviation, hence the division by n - 1, which the minimum of three
                    // keeps above zero.
                    desvio = std::sqrt(quadrados / (valores.size() - 1));
                    // A mean of 0 has no coefficient of variation.
                    cv = media == 0 ? NULO_REAL : desvio * 100 / media;
                }
                valores.clear();
                soma = 0;
            }
        }
        // Written on every row, mostly as null, so that results of an earlier calculation do not
        // survive on rows that no longer end a run.
        Escrever(linha, cQmedia, media);
        Escrever(linha, cDesvPad, desvio);
        Escrever(linha, cCV, cv);
    }
}

// Runs all the field checks before the first write to r, so a check that throws leaves the record
// as it was.
void LerCamposADCP(const TCamposADCP &c, TBMedDescADCP &r)
{
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_ADCP_DATA, c.data);
    md.ChecarDado(DADO_ADCP_SECAO_MEDICAO, c.secaoMedicao);
    md.ChecarDado(DADO_ADCP_SECAO_REGUA, c.secaoRegua);
    md.ChecarDado(DADO_ADCP_NUM_MEDICOES, c.numMedicoes);
    for (const QStringList &linha : c.grade) {
        // Covers the columns up to QM. Q, its mean, M, the deviation and the coefficient are
        // calculated, so the loops pass over 15, 16 and 21 to 23.
        for (int k = 2; k <= 14; ++k)
            md.ChecarDado(DadoColuna(k), Texto(linha, k));
        for (int k = 17; k <= 20; ++k)
            md.ChecarDado(DadoColuna(k), Texto(linha, k));
        md.ChecarDado(DadoColuna(cObs), Texto(linha, cObs));
    }
    r.Data = ConverterData(c.data);
    r.SecaoMedicao = ConverterInteiro(c.secaoMedicao);
    r.SecaoRegua = ConverterInteiro(c.secaoRegua);
    r.NumMedicoes = ConverterInteiro(c.numMedicoes);
    // Pointers into the caller's grid, which stays unchanged during the call. Blank rows are
    // dropped: with rows 1 and 3 filled, row 3 becomes measurement 2.
    QList<const QStringList *> linhas;
    const int ultima = UltimaLinhaPreenchidaADCP(c.grade);
    for (int m = 1; m <= ultima; ++m)
        if (!LinhaVaziaADCP(c.grade[m - 1]))
            linhas << &c.grade[m - 1];
    r.SetQtdMedicoes(0);
    r.SetQtdMedicoes(int(linhas.size()));
    for (int i = 1; i <= linhas.size(); ++i) {
        const QStringList &l = *linhas[i - 1];
        r.SetMedicaoNum(i, ConverterInteiro(Texto(l, cNum)));
        r.SetMedicaoHoraInicio(i, ConverterHora(Texto(l, cHoraInicio)));
        r.SetMedicaoHoraFim(i, ConverterHora(Texto(l, cHoraFim)));
        // File names and the observation are stored untrimmed, unlike the cells read through
        // Texto.
        r.SetMedicaoArqDados(i, l.value(cArqDados - 1));
        r.SetMedicaoArqConf(i, l.value(cArqConf - 1));
        // Columns 6 to 23: the record's real columns in their order.
        for (int k = 1; k <= TBMedDescADCP::NUM_REAIS; ++k)
            r.SetMedicaoReal(k, i, ConverterReal(Texto(l, k + 5)));
        r.SetMedicaoObs(i, l.value(cObs - 1));
    }
}

QList<QStringList> GradeDoRegistroADCP(const TBMedDescADCP &r)
{
    const int n = r.GetQtdMedicoes();
    QList<QStringList> grade;
    // Gives at least LINHAS_ADCP rows, the spare ones holding nothing but their number, and more
    // when the record has more measurements.
    for (int i = 1; i <= std::max(n, LINHAS_ADCP); ++i) {
        QStringList l(COLUNAS_ADCP);
        l[0] = QString::number(i);
        if (i <= n) {
            l[cNum - 1] = MetaDados().FormatarDado(DadoColuna(cNum), r.GetMedicaoNum(i));
            l[cHoraInicio - 1] = FormatarHora(QStringLiteral("hh:nn"), r.GetMedicaoHoraInicio(i));
            l[cHoraFim - 1] = FormatarHora(QStringLiteral("hh:nn"), r.GetMedicaoHoraFim(i));
            l[cArqDados - 1] = r.GetMedicaoArqDados(i);
            l[cArqConf - 1] = r.GetMedicaoArqConf(i);
            // Real k belongs to column k + 5, which is index k + 4: the first goes to column 6,
            // index 5. LerCamposADCP uses the same mapping, and the two must change together.
            for (int k = 1; k <= TBMedDescADCP::NUM_REAIS; ++k)
                l[k + 4] = MetaDados().FormatarDado(DadoColuna(k + 5), r.GetMedicaoReal(k, i));
            l[cObs - 1] = r.GetMedicaoObs(i);
        }
        grade << l;
    }
    return grade;
}

QList<std::shared_ptr<TBResumoDescarga>> ResumosADCP(const QString &codigoEstacao, int nivel, const QString &data,
                                                     const QList<QStringList> &grade)
{
    const TBMetaDados &md = MetaDados();
    // Key, date and the cells used below are checked for the whole grid before any summary is
    // built.
    ChecarChaveMedicao(codigoEstacao, nivel);
    md.ChecarDado(DADO_ADCP_DATA, data);
    for (const QStringList &l : grade)
        for (int k : {cHoraInicio, cNivel1, cQ, cArea, cLarg, cProf, cVelMedia})
            md.ChecarDado(DadoColuna(k), Texto(l, k));
    QList<std::shared_ptr<TBResumoDescarga>> resumos;
    const int ultima = UltimaLinhaPreenchidaADCP(grade);
    for (int b = 1; b <= ultima; ++b) {
        const QStringList &l = grade[b - 1];
        // Blank rows in the middle yield no summary, so the list can be shorter than the last
        // filled row number.
        if (LinhaVaziaADCP(l))
            continue;
        auto s = std::make_shared<TBResumoDescarga>();
        s->EstacaoCodigo = ConverterInteiro(codigoEstacao);
        s->NivelConsistencia = nivel;
        s->Data = ConverterData(data);
        s->Hora = ConverterHora(Texto(l, cHoraInicio));
        const double nivel1 = ConverterReal(Texto(l, cNivel1));
        // Metres to centimetres, without the binary residue of the product
        // (1,20 m is 120 cm, not 120.00000000000001).
        s->Cota = EhNulo(nivel1) ? NULO_REAL : std::round(nivel1 * 100 * 1e6) / 1e6;
        s->Vazao = ConverterReal(Texto(l, cQ));
        s->AreaMolhada = ConverterReal(Texto(l, cArea));
        s->Largura = ConverterReal(Texto(l, cLarg));
        s->Profundidade = ConverterReal(Texto(l, cProf));
        s->VelMedia = ConverterReal(Texto(l, cVelMedia));
        resumos << s;
    }
    return resumos;
}

const QStringList &LegendaADCP()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList legenda = {
        QStringLiteral("Nível 1 - nível na seção usual"),
        QStringLiteral("Nível 2 - nível em outra seção"),
        QStringLiteral("QT - vazão obtida após a travessia, inclusive com cunhas"),
        QStringLiteral("AQ - correções devido a verticais \"bad\" ou outrtos efeitos (ver \"Observações\")"),
        QStringLiteral("Q - vazão total (QT + AQ)"),
        QStringLiteral("QM - vazão medida diretamente sem correções e sem as extrapolações normais (fundo e superfície)"),
        QStringLiteral("M - % da vazão total medida diretamente"),
        QStringLiteral("* - leituras interpoladas"),
        QStringLiteral("Obs.: as leituras de nível são realizadas no início da medição")};
    return legenda;
}

void TextoADCP(TTextoCopia &t, const QList<std::pair<QString, QString>> &cabecalho, const QStringList &titulos,
               const QList<QStringList> &grade)
{
    const QString sep = t.Separador();
    for (const auto &[rotulo, valor] : cabecalho)
        t.Campos({rotulo, valor});
    // Titles and rows both end with a separator after the last cell, which keeps their columns
    // aligned.
    t.Linha(titulos.join(sep) + sep);
    const int ultima = UltimaLinhaPreenchidaADCP(grade);
    // Blank rows between filled ones are kept here, unlike in the record; just the blank tail is
    // cut.
    for (int r = 1; r <= ultima; ++r) {
        QStringList celulas = grade[r - 1];
        while (celulas.size() < COLUNAS_ADCP)
            celulas << QString();
        // Rows are padded above and cut here, so a line has exactly COLUNAS_ADCP cells.
        t.Linha(celulas.mid(0, COLUNAS_ADCP).join(sep) + sep);
    }
    t.Linha();
    for (const QString &l : LegendaADCP())
        t.Linha(l);
}

void SalvarResumosADCP(const QList<std::shared_ptr<TBResumoDescarga>> &resumos)
{
    // An empty list creates no store object and sends no notice.
    if (resumos.isEmpty())
        return;
    std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tregResumoDescarga);
    TVetorPersistenteID gravados;
    try {
        for (const auto &s : resumos) {
            s->RegistroID = 0;
            // The ID is added after Salvar returns, so the list names the summaries really stored
            // and not the one that failed.
            gravados << armazenador->Salvar(*s);
        }
    } catch (...) {
        // Those stored before the failure stay stored.
        TAvisoGravacao::Instancia().Avisar(tregResumoDescarga, gravados);
        // Passed on after the notice, so listeners learn of the partial result and the caller
        // still gets the error.
        throw;
    }
    TAvisoGravacao::Instancia().Avisar(tregResumoDescarga, gravados);
}
