/*
 * Keeps a table of periods as rows of text, with a blank row at the end that the next insertion
 * fills, and turns the filled rows into TBSerieInfo records. Folder, level and dates are held as
 * text and parsed back in Resultado, so what Inserir writes must stay readable there.
 */
#include "shell/logic/ListaPeriodos.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

namespace {

constexpr int NUM_CELULAS = 5;

QStringList LinhaVazia() { return QStringList(NUM_CELULAS, QString()); }

// A date of a date box: the mask removed; empty or invalid text raises.
double DataDaCaixa(const QString &texto, const QString &nome)
{
    const QString limpo = LimparMascaraData(texto.trimmed()).trimmed();
    const QString mensagem = QStringLiteral("O dado \"%1\" deve ser uma data válida.").arg(nome);
    if (limpo.isEmpty())
        throw EConvertError(mensagem);
    double d;
    try {
        d = ConverterData(limpo);
    } catch (const EConvertError &) {
        throw EConvertError(mensagem);
    }
    // A conversion that gives a null date without raising is refused with the same message, so no
    // caller gets a null.
    if (EhNulo(d))
        throw EConvertError(mensagem);
    return d;
}

}  // namespace

TListaPeriodos::TListaPeriodos() { m_linhas << LinhaVazia(); }

QString TListaPeriodos::NomePasta(int area)
{
    switch (area) {
    case AREA_PERMANENTE: return QStringLiteral("Permanente");
    case AREA_IMPORTADO: return QStringLiteral("Importado");
    case AREA_NOVO: return QStringLiteral("Novos");
    case AREA_TEMPORARIO: return QStringLiteral("Temporario");
    default: return {};
    }
}

int TListaPeriodos::CodigoPasta(const QString &nome)
{
    const QString n = nome.trimmed();
    // Compares with NomePasta's own texts, case included, so the two directions cannot drift
    // apart; an unknown name gives NULO_INT.
    for (int area : {AREA_PERMANENTE, AREA_IMPORTADO, AREA_NOVO, AREA_TEMPORARIO})
        if (n == NomePasta(area))
            return area;
    return NULO_INT;
}

QString TListaPeriodos::NomeNivel(int nivel)
{
    return nivel == NIVEL_CONSISTIDO ? QStringLiteral("Consistido") : QStringLiteral("Bruto");
}

void TListaPeriodos::Inserir(int area, const QString &codigo, int nivel, const QString &inicio, const QString &fim)
{
    // Both dates are converted before any row changes: a bad one raises and leaves the table as it
    // was.
    const double di = DataDaCaixa(inicio, QStringLiteral("Inicio"));
    const double df = DataDaCaixa(fim, QStringLiteral("Fim"));
    const QString formato = QStringLiteral("dd/mm/yyyy");
    // With two periods held, row 2 is the blank one: it is overwritten, and a new blank becomes
    // row 3.
    m_linhas.last() = QStringList{NomePasta(area), codigo.trimmed(), NomeNivel(nivel), FormatarData(formato, di),
                                  FormatarData(formato, df)};
    m_linhas << LinhaVazia();
}

bool TListaPeriodos::Deletar(int linha)
{
    if (linha < 0 || linha >= NumPeriodos())
        return false;
    m_linhas.removeAt(linha);
    return true;
}

TVetorSerieInfo TListaPeriodos::Resultado(int tipo) const
{
    TVetorSerieInfo r;
    for (const QStringList &l : m_linhas) {
        // The blank last row has no code and is passed over before its empty texts reach the
        // conversions.
        if (l.at(1).trimmed().isEmpty())
            continue;
        TBSerieInfo s;
        s.TipoRegistro = tipo;
        s.Pasta = CodigoPasta(l.at(0));
        s.EstacaoCodigo = ConverterInteiro(l.at(1).trimmed());
        // Any text but "Consistido" counts as NIVEL_BRUTO, mirroring NomeNivel.
        s.NivelConsistencia = l.at(2).trimmed() == QLatin1String("Consistido") ? NIVEL_CONSISTIDO : NIVEL_BRUTO;
        s.Inicio = ConverterData(l.at(3).trimmed());
        s.Fim = ConverterData(l.at(4).trimmed());
        r << s;
    }
    return r;
}
