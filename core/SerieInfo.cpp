/*
 * Builds the one-line label of a series from its fields. Descricao gathers the parts in a fixed
 * order through acrescentar, which places the commas, and leaves out a part that does not apply to
 * the record kind. The station code is formatted last and put before the parentheses.
 */
#include "core/SerieInfo.h"

#include "core/Conversoes.h"
#include "core/MetaDados.h"

namespace {

// Appends the part with ", " before it when the text so far is not empty.
void acrescentar(QString &texto, const QString &parte)
{
    // The storage area may have given no text, so whichever part comes first goes in without a
    // comma.
    if (!texto.isEmpty())
        texto += QStringLiteral(", ");
    texto += parte;
}

} // namespace

void TBSerieInfo::Copiar(const TBSerieInfo &outra)
{
    *this = outra;
}

QString TBSerieInfo::Descricao() const
{
    QString texto;
    if (Pasta == AREA_IMPORTADO)
        texto = QStringLiteral("Importado");
    else if (Pasta == AREA_NOVO)
        texto = QStringLiteral("Novo");
    else if (Pasta == AREA_TEMPORARIO)
        texto = QStringLiteral("Temporário");

    const QString nivel = ObterNomeValor(DADO_NIVEL_CONSISTENCIA, NivelConsistencia);
    if (!nivel.isEmpty())
        acrescentar(texto, nivel);

    if ((TipoRegistro == tregCotas || TipoRegistro == tregVazoes) && MediaDiaria == 1)
        acrescentar(texto, QStringLiteral("Média Diária"));

    if (TipoRegistro == tregPerfilTransversal) {
        acrescentar(texto, FormatarData(ObterFormato(DADO_PERFIL_DATA), Data));
    } else {
        // Monthly kinds drop the day: 1 January 1990 to 31 December 1999 reads "01/1990 -
        // 12/1999", while the other kinds read "01/01/1990 - 31/12/1999".
        const bool mensal = TipoRegistro == tregCotas || TipoRegistro == tregVazoes
                            || TipoRegistro == tregChuvas || TipoRegistro == tregChuvas2
                            || TipoRegistro == tregClima;
        const QString formato = mensal ? QStringLiteral("mm/yyyy") : QStringLiteral("dd/mm/yyyy");
        acrescentar(texto, FormatarData(formato, Inicio) + QStringLiteral(" - ")
                               + FormatarData(formato, Fim));
    }

    if (TipoRegistro == tregCurvaDescarga)
        acrescentar(texto, FormatarReal(QStringLiteral("0"), CotaMinima) + QStringLiteral(" - ")
                               + FormatarReal(QStringLiteral("0"), CotaMaxima));

    if (TipoRegistro == tregClima)
        acrescentar(texto, ObterNomeValor(DADO_CLIMA_PARAMETRO, ParametroClima));

    QString codigo;
    // A null station code adds nothing, so the line then starts with the space before the
    // parenthesis.
    if (!EhNulo(EstacaoCodigo))
        codigo = FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), EstacaoCodigo);
    return codigo + QStringLiteral(" (") + texto + QStringLiteral(")");
}
