/*
 * Turns the two log texts of a DAEE import into report lines, and the three lists of the station
 * analysis into a formatted workbook. The text report takes two calls: LinhasLogDAEE builds the
 * lines, which GravarLogDAEE then joins and writes. GravarPlanilhaDAEE does the workbook in one
 * pass, taking the headings from TitulosFolhaDAEE and, for the second sheet alone, the cells to
 * paint from ColunasDiferentesDAEE. The headings, not the rows, decide how many cells each row
 * gets.
 */
#include "interchange/logic/LogsDAEE.h"

#include "data/ArquivoDestino.h"
#include "core/TextoUtf8.h"
#include "data/PlanilhaXlsx.h"

namespace {

// A list column of sheet 2's rows (0 is the code).
enum ColunaCadastro {
    // These values index both the row's texts and the sheet's columns (2 is C, 9 is J), so they
    // must follow the order of the headings of sheet 2.
    NOME_TARVO = 2,
    NOME_DAEE,
    LONGITUDE_TARVO,
    LONGITUDE_DAEE,
    LATITUDE_TARVO,
    LATITUDE_DAEE,
    SIGLA_RESPONSAVEL,
    SIGLA_OPERADORA,
};

// A row shorter than expected reads as empty texts, so two missing columns compare as equal.
QString Coluna(const QStringList &linha, int coluna)
{
    return coluna < linha.size() ? linha[coluna] : QString();
}

// The entries of one log text: its pieces between "|", empty ones dropped.
QStringList Entradas(const QString &log)
{
    // SkipEmptyParts drops only pieces of no length: without this test a log of blanks alone would
    // come back as one entry.
    if (log.trimmed().isEmpty())
        return {};
    return log.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace

QString NomeArquivoDAEE(const QTime &hora, const QString &extensao)
{
    return QStringLiteral("DAEE_") + hora.toString(QStringLiteral("HHmmss")) + extensao;
}

bool HaLogDAEE(const QString &logFLU, const QString &logPLU)
{
    return !logFLU.trimmed().isEmpty() || !logPLU.trimmed().isEmpty();
}

QStringList LinhasLogDAEE(const QString &logFLU, const QString &logPLU)
{
    const QString brancos = QStringLiteral("  ");
    QStringList linhas{QString(29, QLatin1Char('*')) + S("RELAÇÃO GERAL DE IMPORTAÇÕES") + QString(39, QLatin1Char('*')),
                       brancos, brancos, S("Código   Tipo   Nome   Quantidade"), brancos};
    // One FLU entry and two PLU ones give 5 + 3 x 2 = 11 lines; two blank logs give the five
    // heading lines alone.
    for (const QString &log : {logFLU, logPLU})
        for (const QString &entrada : Entradas(log))
            linhas << entrada << brancos;
    return linhas;
}

void GravarLogDAEE(const QString &arquivo, const QStringList &linhas)
{
    // Every line, the last included, ends with CR LF.
    GravarCopiaTexto(arquivo, linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

const QStringList &TitulosFolhaDAEE(int folha)
{
    // The index is not checked, so folha must be 0 to 2.
    static const QStringList titulos[3] = {
        {S("Código"), S("Tipo de Dado"), S("Nome Estação")},
        {S("Código"), S("Tipo de Dado"), S("Nome Estação(Tarvo)"), S("Nome Estação(DAEE)"), S("Long.(Tarvo)"),
         S("Long.(DAEE)"), S("Lat.(Tarvo)"), S("Lat.(DAEE)"), S("Sigla Responsável(Tarvo)"),
         S("Sigla Responsável(DAEE)")},
        {S("Código da Estação"), S("Tipo de Dado"), S("Longitude"), S("Latitude"), S("Nome da Estação")},
    };
    return titulos[folha];
}

QList<int> ColunasDiferentesDAEE(const QStringList &linha)
{
    QList<int> colunas;
    if (Coluna(linha, NOME_TARVO) != Coluna(linha, NOME_DAEE))
        colunas << NOME_TARVO;
    if (Coluna(linha, LONGITUDE_TARVO) != Coluna(linha, LONGITUDE_DAEE))
        colunas << LONGITUDE_TARVO;
    if (Coluna(linha, LATITUDE_TARVO) != Coluna(linha, LATITUDE_DAEE))
        colunas << LATITUDE_TARVO;
    // One acronym equal to DAEE-SP is enough to leave both cells plain; otherwise the two are
    // painted together, even when they are equal.
    if (Coluna(linha, SIGLA_RESPONSAVEL) != SIGLA_DAEE && Coluna(linha, SIGLA_OPERADORA) != SIGLA_DAEE)
        colunas << SIGLA_RESPONSAVEL << SIGLA_OPERADORA;
    return colunas;
}

void GravarPlanilhaDAEE(const QString &arquivo, const TListasPlanilhaDAEE &listas,
                        const std::function<void(int, int, int)> &passo)
{
    TEstiloCelula valor;
    valor.Negrito = true;
    valor.Borda = true;
    // The other styles start as copies of valor, so bold and border must be set before this point.
    TEstiloCelula titulo = valor;
    titulo.CorFundo = COR_TITULO_DAEE;
    TEstiloCelula tituloLadoDAEE = valor;
    tituloLadoDAEE.CorFundo = COR_TITULO_LADO_DAEE;
    TEstiloCelula diferente = valor;
    diferente.CorFundo = COR_DIFERENCA_DAEE;

    TPlanilhaXlsx planilha(arquivo);
    struct TFolha {
        const QString &nome;
        const QList<QStringList> &linhas;
    };
    const TFolha folhas[] = {
        {FOLHA_REGISTRO_CORRETO_DAEE, listas.Correto},
        {FOLHA_PENDENCIA_CADASTRO_DAEE, listas.Cadastro},
        {FOLHA_PENDENCIA_ESTACAO_DAEE, listas.Inexistente},
    };
    for (int f = 0; f < 3; ++f) {
        const TFolha &dados = folhas[f];
        const QStringList &titulos = TitulosFolhaDAEE(f);
        const bool cadastro = f == 1;
        TFolhaXlsx &folha = planilha.NovaFolha(dados.nome);
        // Column B is odd too; c > 1 keeps it in the common heading colour.
        for (int c = 0; c < titulos.size(); ++c)
            // The DAEE side of sheet 2: D, F, H and J.
            folha.Texto(0, c, titulos[c], cadastro && c % 2 == 1 && c > 1 ? tituloLadoDAEE : titulo);
        const int total = int(dados.linhas.size());
        for (int l = 0; l < total; ++l) {
            const QStringList &linha = dados.linhas[l];
            const QList<int> amarelas = cadastro ? ColunasDiferentesDAEE(linha) : QList<int>();
            // A short row is filled up with empty bordered cells, and texts beyond the headings
            // are not written.
            for (int c = 0; c < titulos.size(); ++c)
                folha.Texto(l + 1, c, Coluna(linha, c), amarelas.contains(c) ? diferente : valor);
            // Calling an empty std::function would throw. A sheet without rows makes no call.
            if (passo)
                passo(f, l + 1, total);
        }
    }
    planilha.Salvar();
}
