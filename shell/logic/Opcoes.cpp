/*
 * Carries the user's settings between a TUConfig and the texts and switches of a form. Carregar
 * fills the fields from the settings, ValidarOpcoes converts them back into a separate object and
 * stops at the first field that fails, and Confirmar applies that object once everything has
 * passed. A limit that is no integer stays as a null value until the checks look for it, while
 * each date is read and checked in one step.
 */
#include "shell/logic/Opcoes.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

namespace {

// Loading compares with these constants and validation assigns them, so a separator chosen from
// the form is recognised when it is shown again.
const QString TAB = QStringLiteral("\t");
const QString PONTO_VIRGULA = QStringLiteral(";");
// Begins with a blank because it is appended right after the quoted field name.
const QString INTEIRO_INVALIDO = QStringLiteral(" deve ser um valor inteiro válido e não pode estar vazio.");

QString Aspas(const QString &campo)
{
    return QLatin1Char('"') + campo + QLatin1Char('"');
}

// The text of a masked date field without the mask's fill: empty when only
// separators and blanks are left.
QString TextoData(const QString &texto)
{
    QString t = texto;
    // Underscores become blanks first, so that an untouched "__/__/____" has only slashes and
    // blanks left and counts as empty.
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    t = LimparMascaraData(t.trimmed());
    QString semSeparadores = t;
    semSeparadores.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (semSeparadores.isEmpty())
        return QString();
    t.remove(QLatin1Char(' '));
    return t;
}

// False when the text is not a date; valor gets the null date for an empty one.
bool LerData(const QString &texto, double &valor)
{
    const QString t = TextoData(texto);
    if (t.isEmpty()) {
        // An empty date is a success here; whether it may be missing depends on the form's
        // switches, which ValidarOpcoes looks at.
        valor = NULO_DATA;
        return true;
    }
    // A complete date is required: day, month and year.
    if (t.count(QLatin1Char('/')) != 2)
        return false;
    try {
        valor = ConverterData(t);
    } catch (const TExcecao &) {
        // The exception comes before the assignment, so valor keeps its former value.
        return false;
    }
    // A null result is refused too, or it would pass for an empty field.
    return !EhNulo(valor);
}

}  // namespace

namespace Opcoes {

TCamposOpcoes Carregar(const TUConfig &c)
{
    TCamposOpcoes f;
    if (c.SepCampos == TAB) {
        f.separador = TCamposOpcoes::SepTab;
    } else if (c.SepCampos == PONTO_VIRGULA) {
        f.separador = TCamposOpcoes::SepPontoVirgula;
    } else {
        // Any other separator, an empty one included, shows as the free choice with its own text.
        f.separador = TCamposOpcoes::SepOutro;
        f.sepOutro = c.SepCampos;
    }
    f.enterComoTab = c.EnterComoTab;
    f.usaLixeira = c.UsaLixeira;
    f.naoSalvaIncompativeis = c.NaoSalvaIncompativeis;
    f.checaDataMin = c.ChecaDataMin;
    f.checaDataMax = c.ChecaDataMax;
    f.dataMin = FormatarData(QStringLiteral("dd/mm/yyyy"), c.DataMin);
    f.dataMax = FormatarData(QStringLiteral("dd/mm/yyyy"), c.DataMax);
    f.confirmaExcluirReg = c.ConfirmaExcluirReg;
    f.confirmaExcluirImagens = c.ConfirmaExcluirImagens;
    f.confirmaExcluirUsuarios = c.ConfirmaExcluirUsuarios;
    f.confirmaExcluirLixeira = c.ConfirmaExcluirLixeira;
    f.alertaFaltaDadosInventario = c.AlertaFaltaDadosInventario;
    f.maxRegPlanos = QString::number(c.MaxRegPlanos);
    f.maxRegInventario = QString::number(c.MaxRegInventario);
    f.maxRegSeries = QString::number(c.MaxRegSeries);
    f.maxRegSelecionarInventario = QString::number(c.MaxRegSelecionarInventario);
    f.maxRegSelecionarSeries = QString::number(c.MaxRegSelecionarSeries);
    f.relOrg = c.GetRelOrg();
    f.exportaDadosInventario = c.ExportaDadosInventario;
    return f;
}

QString ValidarOpcoes(const TCamposOpcoes &f, const TUConfig &atual, TUConfig &r)
{
    // Starting from the current settings keeps those that the form does not hold.
    r.Assign(atual);
    switch (f.separador) {
    case TCamposOpcoes::SepTab: r.SepCampos = TAB; break;
    case TCamposOpcoes::SepPontoVirgula: r.SepCampos = PONTO_VIRGULA; break;
    // Cut to one character: "ab" gives "a". An empty text stays empty and is refused below.
    case TCamposOpcoes::SepOutro: r.SepCampos = f.sepOutro.left(1); break;
    }
    r.EnterComoTab = f.enterComoTab;
    r.UsaLixeira = f.usaLixeira;
    r.NaoSalvaIncompativeis = f.naoSalvaIncompativeis;
    r.ChecaDataMin = f.checaDataMin;
    r.ChecaDataMax = f.checaDataMax;
    r.ConfirmaExcluirReg = f.confirmaExcluirReg;
    r.ConfirmaExcluirImagens = f.confirmaExcluirImagens;
    r.ConfirmaExcluirUsuarios = f.confirmaExcluirUsuarios;
    r.ConfirmaExcluirLixeira = f.confirmaExcluirLixeira;
    r.AlertaFaltaDadosInventario = f.alertaFaltaDadosInventario;
    // A text that cannot be converted is not reported here: it gives a null number, and the loop
    // over the limits names its field.
    r.MaxRegPlanos = TentarConverterInteiro(f.maxRegPlanos.trimmed());
    r.MaxRegInventario = TentarConverterInteiro(f.maxRegInventario.trimmed());
    r.MaxRegSeries = TentarConverterInteiro(f.maxRegSeries.trimmed());
    r.MaxRegSelecionarInventario = TentarConverterInteiro(f.maxRegSelecionarInventario.trimmed());
    r.MaxRegSelecionarSeries = TentarConverterInteiro(f.maxRegSelecionarSeries.trimmed());
    r.RelOrg = f.relOrg;
    r.ExportaDadosInventario = f.exportaDadosInventario;

    // Checks start after all the plain fields are copied, so r holds those even when a warning is
    // returned.
    if (r.SepCampos.isEmpty())
        return Aspas(QStringLiteral("Separador de campos")) + QStringLiteral(" não pode estar vazio.");
    // The order of the table is the order of the warnings: with two bad limits only the earlier
    // one is named.
    const struct {
        int valor;
        const char *campo;
    } limites[] = {
        {r.MaxRegPlanos, "Número máximo de registros listados nos planos"},
        {r.MaxRegInventario, "Número máximo de registros listados no inventário"},
        {r.MaxRegSeries, "Número máximo de registros listados nas séries"},
        {r.MaxRegSelecionarInventario, "Número máximo de registros listados na seleção do invetário"},
        {r.MaxRegSelecionarSeries, "Número máximo de registros listados na seleção de séries"},
    };
    for (const auto &l : limites) {
        // Null is tested before the sign, so that whatever number stands for null gets the message
        // for an invalid entry and not the one for a negative.
        if (EhNulo(l.valor))
            return Aspas(QString::fromUtf8(l.campo)) + INTEIRO_INVALIDO;
        if (l.valor < 0)  // 0 means no limit; below that nothing could be listed
            return Aspas(QString::fromUtf8(l.campo)) + QStringLiteral(" não pode ser negativo.");
    }

    // An unreadable date is refused even when its check is switched off; an empty one only when it
    // is switched on.
    if (!LerData(f.dataMin, r.DataMin))
        return Aspas(QStringLiteral("Data mínima")) + QStringLiteral(" inválida.");
    if (r.ChecaDataMin && EhNulo(r.DataMin))
        return Aspas(QStringLiteral("Data mínima")) + QStringLiteral(" não pode estar vazia.");
    if (!LerData(f.dataMax, r.DataMax))
        return Aspas(QStringLiteral("Data máxima")) + QStringLiteral(" inválida.");
    if (r.ChecaDataMax && EhNulo(r.DataMax))
        return Aspas(QStringLiteral("Data máxima")) + QStringLiteral(" não pode estar vazia.");
    // Both limits given: no date could pass a maximum before the minimum.
    if (!EhNulo(r.DataMin) && !EhNulo(r.DataMax) && r.DataMax < r.DataMin)
        return Aspas(QStringLiteral("Data máxima")) + QStringLiteral(" não pode ser anterior à ")
            + Aspas(QStringLiteral("Data mínima")) + QLatin1Char('.');
    // Equal limits get here too: the same day as minimum and maximum is accepted.
    return QString();
}

QString Confirmar(const TCamposOpcoes &campos, TUConfig &config)
{
    // Validation may leave this half filled when it fails, which is why it does not write into
    // config.
    TUConfig copia;
    const QString erro = ValidarOpcoes(campos, config, copia);
    if (!erro.isEmpty())
        return erro;
    // Done before Assign, so that the settings receive the organisation GetRelOrg answers with and
    // not an emptied text.
    copia.RelOrg = copia.GetRelOrg();
    config.Assign(copia);
    // Text copies change separator only now that the whole set is accepted.
    config.SetSepCampos(copia.SepCampos);
    return QString();
}

}  // namespace Opcoes
