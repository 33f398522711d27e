/*
 * Lists the series or records of a kind and turns a chosen row back into a TBSerieInfo. A command
 * starts as SELECT * on the view of the kind, receives station and daily conditions through
 * InserirCondicoes and an order through Ordenar, and is run by Consultar, which copies the rows
 * into a TListaSeries. TModeloSeries shows that list with the columns that Colunas describes, and
 * SerieDaLinha reads a row using the same descriptions. The link between them is the column order
 * in Colunas: positions 3, 4 and 5 are read by number, so that order must be kept.
 */
#include "shell/logic/SelecaoSeries.h"
#include "core/ItemConsulta.h"
#include "shell/logic/ConsultaPasta.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "shell/logic/CodigoEstacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// Data items the dialogs read from the dictionary.

QString Campo(int dadoID, const char *padrao)
{
    const TBMetaDado *m = MetaDados().MetaDado(dadoID);
    // The fallback name is used when the dictionary lacks the item, or has it with an empty field
    // or "-".
    if (m && !m->Campo.isEmpty() && m->Campo != QLatin1String("-"))
        return m->Campo;
    return QLatin1String(padrao);
}

QString Formato(int dadoID)
{
    const TBMetaDado *m = MetaDados().MetaDado(dadoID);
    if (!m || m->Formato == QLatin1String("-"))
        return {};
    return m->Formato;
}

TColunaSerie Coluna(const char *campo, const QString &titulo, int largura, int dado = 0, bool esquerda = false)
{
    TColunaSerie c;
    c.Campo = QLatin1String(campo);
    c.Titulo = titulo;
    c.Largura = largura;
    c.DadoID = dado;
    c.Esquerda = esquerda;
    return c;
}

// DadoID stays 0, so the value is formatted as a date and not looked up as an enumeration.
// TModeloSeries aligns it left through Data, even though Esquerda is false.
TColunaSerie ColunaData(const char *campo, const QString &titulo, int dadoFormato)
{
    TColunaSerie c = Coluna(campo, titulo, 70);
    c.Formato = Formato(dadoFormato);
    c.Data = true;
    return c;
}

bool EhUniao(int tipo) { return tipo == tregUniaoCotas || tipo == tregUniaoVazoes || tipo == tregUniaoChuvas; }

// Rows of grain-size analyses listed one by one, and cross sections: one date per row.
bool UmaData(int tipo, bool porSerie)
{
    // Must agree with Colunas: where this is true, position 3 is a lone date, which SerieDaLinha
    // puts in Data instead of Inicio and Fim.
    return (tipo == tregGranulometria && !porSerie) || tipo == tregPerfilTransversal;
}

}  // namespace

// ---- TListaSeries --------------------------------------------------------------

int TListaSeries::IndiceColuna(const QString &campo) const
{
    for (int i = 0; i < Colunas.size(); ++i)
        if (Colunas.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column, a row outside the list and a short row give an invalid QVariant, which
// Inteiro, Real and Data turn into their null constants instead of failing.
QVariant TListaSeries::Valor(int linha, const QString &campo) const
{
    const int c = IndiceColuna(campo);
    if (c < 0 || linha < 0 || linha >= Linhas.size() || c >= Linhas.at(linha).size())
        return {};
    return Linhas.at(linha).at(c);
}

int TListaSeries::Inteiro(int linha, const QString &campo) const
{
    const QVariant v = Valor(linha, campo);
    if (!v.isValid() || v.isNull())
        return NULO_INT;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return int(n);
    // Text such as "12.7" fails as an integer and is read as a real, then cut to 12. Infinite
    // values and NaN are refused, since converting them to int is undefined.
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
    return int(d);
}

double TListaSeries::Real(int linha, const QString &campo) const
{
    const QVariant v = Valor(linha, campo);
    if (!v.isValid() || v.isNull())
        return NULO_REAL;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor real válido").arg(v.toString()));
    return d;
}

double TListaSeries::Data(int linha, const QString &campo) const
{
    const QVariant v = Valor(linha, campo);
    // Consultar stores a database null as an invalid QVariant, so null dates end here and do not
    // reach ValorParaData.
    if (!v.isValid())
        return NULO_DATA;
    return ValorParaData(v);
}

// ---- TSelecaoSeries --------------------------------------------------------------

bool TSelecaoSeries::TipoAtendido(int tipo)
{
    // The range test relies on the numeric order of the kinds. A kind numbered between the two
    // ends is accepted here, and then needs its case in VisaoSeries, which raises for kinds it
    // does not know.
    return tipo == tregCotas || (tipo >= tregCotas24 && tipo <= tregVazoes24) || EhUniao(tipo);
}

QString TSelecaoSeries::Titulo(int tipo, bool porSerie)
{
    const bool registros = (tipo == tregGranulometria && !porSerie) || tipo == tregCurvaDescarga ||
                           tipo == tregPerfilTransversal;
    return (registros ? QStringLiteral("Selecionar Registros de ") : QStringLiteral("Selecionar Series de ")) +
           NomeTipoRegistro(tipo);
}

QString TSelecaoSeries::VisaoSeries(int tipo, bool porSerie)
{
    switch (tipo) {
    case tregCotas: return QStringLiteral("Series_Cotas");
    case tregCotas24: return QStringLiteral("Series_Cotas24");
    case tregVazoes: return QStringLiteral("Series_Vazoes");
    case tregChuvas: return QStringLiteral("Series_Chuvas");
    case tregChuvas2: return QStringLiteral("Series_Chuvas2");
    case tregChuvas24: return QStringLiteral("Series_Chuvas24");
    case tregClima: return QStringLiteral("Series_Clima");
    case tregQualAgua: return QStringLiteral("Series_QualAgua");
    case tregResumoDescarga: return QStringLiteral("Series_ResumoDescarga");
    case tregMedDescADCP: return QStringLiteral("Series_MedDescADCP");
    case tregMedDescMolinete: return QStringLiteral("Series_MedDescMolinete");
    case tregSedimentos: return QStringLiteral("Series_Sedimentos");
    // porSerie matters for this kind alone; Titulo, UmaData and Colunas make the same distinction,
    // so the four have to change together.
    case tregGranulometria:
        return porSerie ? QStringLiteral("Series_Granulometria") : QStringLiteral("Series_Granulometria_Ponto");
    case tregCurvaDescarga: return QStringLiteral("Series_CurvaDescarga");
    case tregPerfilTransversal: return QStringLiteral("Series_PerfilTransversal");
    case tregVazoes24: return QStringLiteral("Series_Vazoes24");
    case tregUniaoCotas: return QStringLiteral("Series_Uniao_Cotas");
    case tregUniaoVazoes: return QStringLiteral("Series_Uniao_Vazoes");
    case tregUniaoChuvas: return QStringLiteral("Series_Uniao_Chuvas");
    default: break;
    }
    throw EBDadoInvalido(QStringLiteral("Não há lista de séries para o tipo de registro %1.").arg(tipo));
}

QString TSelecaoSeries::TextoBase(int tipo, bool porSerie)
{
    return QStringLiteral("SELECT * FROM ") + VisaoSeries(tipo, porSerie);
}

// Positions are fixed for SerieDaLinha: 0 to 2 are folder, station code and consistency level, 3
// and 4 the dates, or 3 alone for a single date, and 5 the extra column of the kinds that have
// one. New columns belong after the ones read by position.
QList<TColunaSerie> TSelecaoSeries::Colunas(int tipo, bool porSerie)
{
    QList<TColunaSerie> c;
    c << Coluna("Importado", QStringLiteral("Pasta"), 70, DADO_AREA, true);
    TColunaSerie codigo = Coluna("EstacaoCodigo", QStringLiteral("Código"), 60, DADO_ESTACAO_CODIGO);
    codigo.Formato = Formato(DADO_ESTACAO_CODIGO);
    c << codigo;
    c << Coluna("NivelConsistencia", QStringLiteral("Nível de consistência"), 125, DADO_NIVEL_CONSISTENCIA, true);

    const QString inicio = QStringLiteral("Início");
    const QString fim = QStringLiteral("Fim");
    auto periodo = [&](int dadoFormato) {
        c << ColunaData("Inicio", inicio, dadoFormato) << ColunaData("Fim", fim, dadoFormato);
    };
    // The number in this column selects a kind name for the row instead of being shown;
    // TextoCelula does so for the union kinds.
    auto tipoDaLinha = [&](const char *campo, int dado) {
        TColunaSerie t = Coluna(campo, QStringLiteral("Tipo de registro"), 100, dado, true);
        t.TipoDaLinha = true;
        c << t;
    };
    // A hidden column is still described, because ColunasDoResultado would otherwise append it at
    // the end as an ordinary column under its own name.
    auto oculta = [&](const char *campo) {
        TColunaSerie t = Coluna(campo, QLatin1String(campo), 0);
        t.Oculta = true;
        c << t;
    };

    switch (tipo) {
    case tregCotas:
        periodo(DADO_COTAS_DATA);
        c << Coluna("MediaDiaria", QStringLiteral("Média diária"), 80, DADO_COTAS_MEDIA_DIARIA, true);
        break;
    case tregVazoes:
        periodo(DADO_COTAS_DATA);
        c << Coluna("MediaDiaria", QStringLiteral("Média diária"), 80, DADO_VAZOES_MEDIA_DIARIA, true);
        break;
    case tregChuvas:
    case tregChuvas2:
        periodo(DADO_COTAS_DATA);
        break;
    case tregClima:
        periodo(DADO_COTAS_DATA);
        c << Coluna("ParametroClima", QStringLiteral("Parâmetro"), 200, DADO_CLIMA_PARAMETRO, true);
        break;
    case tregCotas24:
    case tregChuvas24:
    case tregQualAgua:
    case tregResumoDescarga:
    case tregMedDescADCP:
    case tregMedDescMolinete:
    case tregSedimentos:
        periodo(DADO_QUALAGUA_DATA);
        break;
    case tregGranulometria:
        if (porSerie)
            periodo(DADO_GRANULOMETRIA_DATA);
        else
            c << ColunaData("Data", QStringLiteral("Data"), DADO_GRANULOMETRIA_DATA);
        break;
    case tregCurvaDescarga: {
        c << ColunaData("PeriodoValidadeInicio", inicio, DADO_QUALAGUA_DATA)
          << ColunaData("PeriodoValidadeFim", fim, DADO_QUALAGUA_DATA);
        TColunaSerie minimo = Coluna("CotaMinima", QStringLiteral("Mínimo"), 70);
        minimo.Formato = Formato(DADO_CURVA_COTA_MINIMA);
        TColunaSerie maximo = Coluna("CotaMaxima", QStringLiteral("Máximo"), 70);
        maximo.Formato = Formato(DADO_CURVA_COTA_MAXIMA);
        c << minimo << maximo;
        break;
    }
    case tregPerfilTransversal:
        c << ColunaData("Data", QStringLiteral("Data"), DADO_PERFIL_DATA);
        break;
    case tregVazoes24:
        // Listed under the view's own names; shown as days.
        c << ColunaData("Inicio", QStringLiteral("Inicio"), DADO_QUALAGUA_DATA)
          << ColunaData("Fim", QStringLiteral("Fim"), DADO_QUALAGUA_DATA);
        break;
    case tregUniaoCotas:
        periodo(DADO_COTAS_DATA);
        tipoDaLinha("TipoReg", DADO_COTAS_ORIGEM);
        oculta("MediaDiaria");
        break;
    case tregUniaoVazoes:
        periodo(DADO_COTAS_DATA);
        // The row kind comes from MediaDiaria here. TipoRegistroDaLinha gives tregVazoes whatever
        // its number, and SerieDaLinha also reads position 5 as the daily value.
        tipoDaLinha("MediaDiaria", DADO_VAZOES_METODO);
        break;
    case tregUniaoChuvas:
        periodo(DADO_COTAS_DATA);
        tipoDaLinha("TipoReg", DADO_CHUVAS_ORIGEM);
        oculta("TotalDiario");
        break;
    default:
        break;
    }
    return c;
}

// Known columns that the result has come first, in the order of Colunas; the rest follow in result
// order under their own names. For example, EstacaoCodigo, X, Importado becomes Importado,
// EstacaoCodigo, X.
QList<TColunaSerie> TSelecaoSeries::ColunasDoResultado(int tipo, bool porSerie, const QStringList &colunasResultado)
{
    QList<TColunaSerie> r;
    QStringList usadas;
    for (const TColunaSerie &c : Colunas(tipo, porSerie)) {
        if (!colunasResultado.contains(c.Campo, Qt::CaseInsensitive))
            continue;
        r << c;
        usadas << c.Campo;
    }
    for (const QString &nome : colunasResultado) {
        if (usadas.contains(nome, Qt::CaseInsensitive))
            continue;
        TColunaSerie c;
        c.Campo = nome;
        c.Titulo = nome;
        r << c;
    }
    return r;
}

// Null codes and null daily values add no term, and if nothing is left the text is empty. Codes 10
// and 20 with mediaDiaria 1 give, with the fallback names and no format, ((EstacaoCodigo = 10) OR
// (EstacaoCodigo = 20)) AND (MediaDiaria = 1).
QString TSelecaoSeries::MontarCondicoes(const QList<int> &codigos, int mediaDiaria, int totalDiario)
{
    const QString coluna = Campo(DADO_ESTACAO_CODIGO, "EstacaoCodigo");
    const QString formato = Formato(DADO_ESTACAO_CODIGO);
    QStringList termos;
    for (int codigo : codigos) {
        if (EhNulo(codigo))
            continue;
        const QString valor = formato.isEmpty() ? QString::number(codigo) : FormatarNumero(formato, codigo);
        termos << QStringLiteral("(") + coluna + QStringLiteral(" = ") + valor + QStringLiteral(")");
    }
    QString texto;
    // The outer parentheses are required: AND binds tighter than OR, so without them a later
    // condition would apply to the last code alone.
    if (!termos.isEmpty())
        texto = QStringLiteral("(") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    if (!EhNulo(mediaDiaria)) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" AND ");
        texto += QStringLiteral("(") + Campo(DADO_COTAS_MEDIA_DIARIA, "MediaDiaria") + QStringLiteral(" = ") +
                 QString::number(mediaDiaria) + QStringLiteral(")");
    }
    if (!EhNulo(totalDiario)) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" AND ");
        texto += QStringLiteral("(TotalDiario = ") + QString::number(totalDiario) + QStringLiteral(")");
    }
    return texto;
}

// Builds the conditions of MontarCondicoes with a ? in place of each value. Parameters are bound
// by position, so each one is appended right after its ? is written, in the order codes,
// mediaDiaria, totalDiario.
TSqlParametros TSelecaoSeries::MontarCondicoesParametros(const QList<int> &codigos, int mediaDiaria,
                                                        int totalDiario)
{
    const QString coluna = Campo(DADO_ESTACAO_CODIGO, "EstacaoCodigo");
    TSqlParametros r;
    QStringList termos;
    for (int codigo : codigos) {
        if (EhNulo(codigo))
            continue;
        termos << QStringLiteral("(") + coluna + QStringLiteral(" = ?)");
        r.Parametros << codigo;
    }
    if (!termos.isEmpty())
        r.Texto = QStringLiteral("(") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    if (!EhNulo(mediaDiaria)) {
        if (!r.Texto.isEmpty())
            r.Texto += QStringLiteral(" AND ");
        r.Texto += QStringLiteral("(") + Campo(DADO_COTAS_MEDIA_DIARIA, "MediaDiaria") + QStringLiteral(" = ?)");
        r.Parametros << mediaDiaria;
    }
    if (!EhNulo(totalDiario)) {
        if (!r.Texto.isEmpty())
            r.Texto += QStringLiteral(" AND ");
        r.Texto += QStringLiteral("(TotalDiario = ?)");
        r.Parametros << totalDiario;
    }
    return r;
}

QString TSelecaoSeries::InserirCondicoes(const QString &texto, const QString &condicoes)
{
    if (condicoes.isEmpty())
        return texto;
    const QString maiusculo = texto.toUpper();
    // Conditions have to stand before the closing clauses: GROUP BY is tried before ORDER BY
    // because it comes earlier in a statement, then a semicolon, then the end of the text.
    qsizetype ponto = maiusculo.indexOf(QLatin1String("GROUP BY"));
    if (ponto < 0)
        ponto = maiusculo.indexOf(QLatin1String("ORDER BY"));
    if (ponto < 0)
        ponto = maiusculo.indexOf(QLatin1Char(';'));
    if (ponto < 0)
        ponto = maiusculo.size();
    QString antes = maiusculo.left(ponto);
    // A statement that already has conditions gets the new ones after an AND.
    if (antes.contains(QLatin1String("WHERE")))
        antes = antes.trimmed() + QStringLiteral(" AND");
    else
        antes += QStringLiteral(" WHERE");
    // The statement comes back in upper case and just the conditions keep their spelling: SELECT *
    // FROM Series_Cotas with (TotalDiario = ?) becomes SELECT * FROM SERIES_COTAS WHERE
    // (TotalDiario = ?) followed by a blank.
    return antes + QLatin1Char(' ') + condicoes + QLatin1Char(' ') + maiusculo.mid(ponto);
}

QString TSelecaoSeries::MontarTexto(const TBSerieInfo &modelo, bool porSerie, const QList<int> &codigos)
{
    return InserirCondicoes(TextoBase(modelo.TipoRegistro, porSerie),
                            MontarCondicoes(codigos, modelo.MediaDiaria, modelo.TotalDiario));
}

TSqlParametros TSelecaoSeries::MontarComando(const TBSerieInfo &modelo, bool porSerie, const QList<int> &codigos)
{
    const TSqlParametros condicoes = MontarCondicoesParametros(codigos, modelo.MediaDiaria, modelo.TotalDiario);
    // The base text has no ? of its own, so the parameters keep the positions they had in the
    // conditions.
    return {InserirCondicoes(TextoBase(modelo.TipoRegistro, porSerie), condicoes.Texto), condicoes.Parametros};
}

// The orders of the series list are those of the folders' lists.
static_assert(int(TSelecaoSeries::SemOrdem) == TBItemConsulta::ORDEM_NENHUMA
              && int(TSelecaoSeries::Crescente) == TBItemConsulta::ORDEM_CRESCENTE
              && int(TSelecaoSeries::Decrescente) == TBItemConsulta::ORDEM_DECRESCENTE);

TSelecaoSeries::TOrdem TSelecaoSeries::ProximaOrdem(TOrdem atual)
{
    return TOrdem(TConsultaPasta::ProximaOrdem(atual));
}

// Replaces the order instead of adding to it: whatever follows an existing ORDER BY is cut, and
// with no sorted column the clause disappears. The sequence of colunas is the sort priority, so A
// Crescente and B Decrescente give ORDER BY A ASC, B DESC.
QString TSelecaoSeries::Ordenar(const QString &texto, const QList<QPair<QString, TOrdem>> &colunas)
{
    QString lista;
    for (const auto &c : colunas) {
        if (c.second == Crescente)
            lista += QStringLiteral(", ") + c.first + QStringLiteral(" ASC");
        else if (c.second == Decrescente)
            lista += QStringLiteral(", ") + c.first + QStringLiteral(" DESC");
    }
    QString r = texto;
    const qsizetype ordem = r.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    if (ordem >= 0) {
        r = r.left(ordem);
        // The blank this routine puts before the clause goes with it.
        if (r.endsWith(QLatin1Char(' ')))
            r.chop(1);
    }
    if (!lista.isEmpty())
        r += QStringLiteral(" ORDER BY ") + lista.mid(2);
    return r;
}

TSqlParametros TSelecaoSeries::Ordenar(const TSqlParametros &comando, const QList<QPair<QString, TOrdem>> &colunas)
{
    return {Ordenar(comando.Texto, colunas), comando.Parametros};
}

QString TSelecaoSeries::CompletarCodigo(const QString &texto) { return CompletarCodigoEstacao(texto); }

// Blank text is valid, and mensagem is written just when the result is false.
bool TSelecaoSeries::ValidarCodigoEstacao(const QString &texto, QString &mensagem)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    const TBMetaDado &item = MetaDados().Dado(DADO_ESTACAO_CODIGO);
    const QString nome = QStringLiteral("\"") + item.Nome + QStringLiteral("\"");
    int valor;
    try {
        valor = ConverterInteiro(t);
    } catch (const EConvertError &) {
        mensagem = QStringLiteral("O dado ") + nome + QStringLiteral(" deve ser um valor numérico inteiro válido.");
        return false;
    }
    // The limits are compared as long long, so a dictionary limit beyond the range of int still
    // works, and the message shows them without decimals.
    const auto minimo = static_cast<long long>(std::trunc(item.Minimo));
    const auto maximo = static_cast<long long>(std::trunc(item.Maximo));
    if (valor < minimo || valor > maximo) {
        mensagem = QStringLiteral("O dado ") + nome + QStringLiteral(" deve ser um valor numérico inteiro entre ") +
                   QString::number(minimo) + QStringLiteral(" e ") + QString::number(maximo) + QStringLiteral(".");
        return false;
    }
    return true;
}

bool TSelecaoSeries::LerCodigos(const QStringList &textos, QList<int> &codigos, QString &mensagem)
{
    // The texts are all checked before the first is converted, and codigos is assigned at the end,
    // so a bad text leaves the caller's list as it was and reports the first error.
    for (const QString &t : textos)
        if (!ValidarCodigoEstacao(t, mensagem))
            return false;
    QList<int> lidos;
    for (const QString &t : textos)
        lidos << ConverterInteiro(t.trimmed());
    codigos = lidos;
    return true;
}

int TSelecaoSeries::TipoRegistroDaLinha(int tipo, int tipoReg)
{
    switch (tipo) {
    // Any value other than tregCotas24, a null included, counts as tregCotas.
    case tregUniaoCotas: return tipoReg == tregCotas24 ? tregCotas24 : tregCotas;
    case tregUniaoVazoes: return tregVazoes;
    case tregUniaoChuvas: return tipoReg;
    default: return tipo;
    }
}

QString TSelecaoSeries::NomeTipoRegistroDaLinha(int tipo, int tipoReg)
{
    int k = TipoRegistroDaLinha(tipo, tipoReg);
    // A 0 changes the name alone; SerieDaLinha still receives tregCotas from TipoRegistroDaLinha.
    if (k == tregCotas && tipoReg == 0)
        k = tregCotasDuplas;
    return NomeTipoRegistro(k);
}

// The first rule that applies decides: empty value, row kind, boolean or enumeration name, date,
// number format, and last the plain text.
QString TSelecaoSeries::TextoCelula(int tipo, const TColunaSerie &coluna, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull() || valor.toString().isEmpty())
        return {};
    if (coluna.TipoDaLinha && EhUniao(tipo)) {
        bool ok = false;
        const int n = valor.toInt(&ok);
        return ok ? NomeTipoRegistroDaLinha(tipo, n) : valor.toString();
    }
    if (coluna.DadoID != 0) {
        const TBMetaDado *m = MetaDados().MetaDado(coluna.DadoID);
        if (m && (m->TipoDado == tdaBool || m->TipoDado == tdaEnum)) {
            bool ok = false;
            const int n = valor.toInt(&ok);
            if (ok) {
                // The two lists are parallel: a value found at index 1 of ListaValores shows the
                // name at index 1 of ListaNomes. The upper bound covers a name list that is
                // shorter, and the raw value is shown then.
                const qsizetype i = m->ListaValores.indexOf(n);
                if (i >= 0 && i < m->ListaNomes.size())
                    return m->ListaNomes.at(i);
            }
            return valor.toString();
        }
    }
    try {
        if (coluna.Data) {
            const double d = ValorParaData(valor);
            return FormatarData(coluna.Formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : coluna.Formato, d);
        }
        if (!coluna.Formato.isEmpty()) {
            bool ok = false;
            const double d = valor.toDouble(&ok);
            if (ok)
                return FormatarReal(coluna.Formato, d);
        }
    } catch (const TExcecao &) {
        // A value the format cannot take is shown as it came.
    }
    return valor.toString();
}

TListaSeries TSelecaoSeries::Consultar(TDBanco &banco, const TSqlParametros &comando, int maxLinhas,
                                       const TOrigemFonte &origem)
{
    QSqlQuery q(banco.Conexao());
    // Has to be set before the query runs to take effect. It spares keeping past rows, which fits
    // because the rows are read once and copied.
    q.setForwardOnly(true);
    if (!ExecutarComando(q, comando, origem))
        throw FalhaDoDriver(QStringLiteral("Falha ao consultar as séries no banco de dados"), q.lastError().text());
    TListaSeries lista;
    // The names are read once before the rows, so an empty result still has its columns, and cell
    // i belongs to name i in each row.
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        lista.Colunas << registro.fieldName(i);
    // A limit of 0 or less means no limit. The count is tested before next(), so reaching the
    // limit does not fetch one more row.
    while ((maxLinhas <= 0 || lista.Linhas.size() < maxLinhas) && q.next()) {
        QVariantList linha;
        linha.reserve(registro.count());
        for (int i = 0; i < registro.count(); ++i)
            linha << (q.isNull(i) ? QVariant() : q.value(i));
        lista.Linhas << linha;
    }
    return lista;
}

TBSerieInfo TSelecaoSeries::SerieDaLinha(int tipo, bool porSerie, const TListaSeries &lista, int linha)
{
    const QList<TColunaSerie> colunas = Colunas(tipo, porSerie);
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    if (EhUniao(tipo)) {
        // The row's own kind replaces the union kind, resolved from the number at position 5 of
        // Colunas.
        const int tipoReg = colunas.size() > 5 ? lista.Inteiro(linha, colunas.at(5).Campo) : NULO_INT;
        s.TipoRegistro = TipoRegistroDaLinha(tipo, tipoReg);
    }
    s.Pasta = lista.Inteiro(linha, QStringLiteral("Importado"));
    s.EstacaoCodigo = lista.Inteiro(linha, QStringLiteral("EstacaoCodigo"));
    s.NivelConsistencia = lista.Inteiro(linha, QStringLiteral("NivelConsistencia"));

    // Colunas supplies the field names, since the dates are called Data, Inicio or
    // PeriodoValidadeInicio depending on the kind.
    if (UmaData(tipo, porSerie)) {
        s.Data = lista.Data(linha, colunas.at(3).Campo);
    } else if (colunas.size() > 4) {
        s.Inicio = lista.Data(linha, colunas.at(3).Campo);
        s.Fim = lista.Data(linha, colunas.at(4).Campo);
    }
    if (tipo == tregCurvaDescarga) {
        s.CotaMinima = lista.Real(linha, QStringLiteral("CotaMinima"));
        s.CotaMaxima = lista.Real(linha, QStringLiteral("CotaMaxima"));
    }
    if ((s.TipoRegistro == tregCotas || s.TipoRegistro == tregVazoes) && colunas.size() > 5)
        s.MediaDiaria = lista.Inteiro(linha, colunas.at(5).Campo);
    if (tipo == tregClima)
        s.ParametroClima = lista.Inteiro(linha, QStringLiteral("ParametroClima"));
    return s;
}

// ---- TModeloSeries --------------------------------------------------------------

TModeloSeries::TModeloSeries(QObject *pai) : QAbstractTableModel(pai) {}

// List and columns are replaced between the reset calls, so attached views drop their old indexes
// and do not read new data with them. The columns come from what the result really holds, hidden
// ones included.
void TModeloSeries::Definir(int tipo, bool porSerie, const TListaSeries &lista)
{
    beginResetModel();
    m_tipo = tipo;
    m_porSerie = porSerie;
    m_lista = lista;
    m_colunas = TSelecaoSeries::ColunasDoResultado(tipo, porSerie, lista.Colunas);
    endResetModel();
}

// A table has no child rows, so a valid parent gets 0, as Qt expects of flat models.
int TModeloSeries::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_lista.NumLinhas(); }

int TModeloSeries::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant TModeloSeries::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_lista.NumLinhas() || indice.column() >= m_colunas.size())
        return {};
    const TColunaSerie &c = m_colunas.at(indice.column());
    // The cell is looked up by field name because the displayed column order may differ from the
    // order in the result.
    if (papel == Qt::DisplayRole)
        return TSelecaoSeries::TextoCelula(m_tipo, c, m_lista.Valor(indice.row(), c.Campo));
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (c.Esquerda || c.Data ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}

QVariant TModeloSeries::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).Titulo;
    // Row headers and other roles keep Qt's default, which numbers rows from 1.
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
