/*
 * Takes a DAEE file through two stages, with marked lists of stations between them. ProcessarDAEE
 * opens the file, analyses it for a period against the current database and turns the outcome into
 * a TListasDAEE. The marks kept there decide which codes Selecao returns for a type.
 * TImportacaoDAEE::Executar then converts the selected codes into the intermediate database and
 * imports that database. A stop or a failure in the conversion ends the run before the import.
 */
#include "interchange/logic/ImportacaoDAEE.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/ConversaoDAEE.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/LogsDAEE.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The first day of the month of a "mm/yyyy" field.
QDate Mes(const QString &campo)
{
    const QString texto = S("01/") + campo;
    const qsizetype barra = campo.indexOf(QLatin1Char('/'));
    bool mesLido = false, anoLido = false;
    // Without a slash, barra is -1 and both calls take the whole text: "12" would read as month 12
    // of year 12, and only the barra test below rejects it. A month such as 13 converts as a
    // number but gives an invalid QDate.
    const int mes = campo.left(barra).trimmed().toInt(&mesLido);
    const int ano = campo.mid(barra + 1).trimmed().toInt(&anoLido);
    const QDate data(ano, mes, 1);
    if (barra < 0 || !mesLido || !anoLido || ano < 1 || !data.isValid())
        throw EConvertError(S("Data ") + texto.trimmed() + S(" inválida."));
    return data;
}

} // namespace

QString VerificarPeriodoDAEE(const QString &inicio, const QString &fim, TPeriodoDAEE &periodo)
{
    // A field holding just the slash between blanks counts as not filled in, so it gets the
    // request for dates instead of the conversion error that Mes raises.
    const auto vazio = [](const QString &campo) {
        const QString t = campo.trimmed();
        return t.isEmpty() || t == QStringLiteral("/");
    };
    if (vazio(inicio) || vazio(fim))
        return MENSAGEM_INFORME_DATAS_DAEE;
    const QDate primeiro = Mes(inicio);
    const QDate ultimo = Mes(fim);
    // Both dates are the first of their month, so the same month twice is refused: 03/2020 to
    // 03/2020 fails, 03/2020 to 04/2020 passes. periodo is written only after this test and keeps
    // its old values on a refusal.
    if (primeiro >= ultimo)
        return MENSAGEM_DATA_FIM_DAEE;
    periodo.MesInicio = primeiro.month();
    periodo.AnoInicio = primeiro.year();
    periodo.MesFim = ultimo.month();
    periodo.AnoFim = ultimo.year();
    return QString();
}

// ---- The lists ------------------------------------------------------------------------

const QString &TListasDAEE::NomePagina(int lista)
{
    // The index is not checked: lista must lie between 0 and LISTAS_DAEE - 1.
    static const QString nomes[LISTAS_DAEE] = {S("Registro Correto"), S("Pendência de Dados Cadastrais"),
                                               S("Pendência de Estação Inexistente")};
    return nomes[lista];
}

QStringList TListasDAEE::Titulos(int lista)
{
    switch (lista) {
    case LISTA_REGISTRO_CORRETO:
        return TitulosRegistroCorretoDAEE();
    case LISTA_PENDENCIA_CADASTRO:
        return TitulosPendenciaCadastroDAEE();
    default:
        return TitulosEstacaoInexistenteDAEE();
    }
}

QString TListasDAEE::TextoQuantidade(int lista) const
{
    return TEXTO_QUANTIDADE_DAEE + QString::number(Quantidade(lista));
}

bool TListasDAEE::Vazias() const
{
    for (const QList<TLinhaDAEE> &l : m_listas)
        if (!l.isEmpty())
            return false;
    return true;
}

void TListasDAEE::Limpar()
{
    for (QList<TLinhaDAEE> &l : m_listas)
        l.clear();
}

void TListasDAEE::Marcar(int lista, int linha, bool importar)
{
    // A list that cannot be marked, or a row outside the list, is ignored without an error.
    if (Marcavel(lista) && linha >= 0 && linha < m_listas[lista].size())
        m_listas[lista][linha].Importar = importar;
}

void TListasDAEE::MarcarTodas(int lista, bool importar)
{
    if (!Marcavel(lista))
        return;
    for (TLinhaDAEE &l : m_listas[lista])
        l.Importar = importar;
}

QStringList TListasDAEE::Selecao(TTipoDAEE tipoDAEE) const
{
    // Rows are read by position: column 0 is the code, column 1 the type as text, so a change in
    // the column order of either list must be carried over here. The codes come out in list order,
    // repeated ones included; stations of the third list are never selected.
    const QString tipo = TextoTipoDAEE(tipoDAEE);
    QStringList codigos;
    for (int lista : {LISTA_REGISTRO_CORRETO, LISTA_PENDENCIA_CADASTRO})
        for (const TLinhaDAEE &l : m_listas[lista])
            if (l.Importar && l.Colunas.size() > 1 && l.Colunas[1].trimmed() == tipo)
                codigos << l.Colunas[0];
    return codigos;
}

TListasPlanilhaDAEE TListasDAEE::Planilha() const
{
    TListasPlanilhaDAEE p;
    // Indexed by list number, so the order here must match the lists' numbering.
    QList<QStringList> *destinos[LISTAS_DAEE] = {&p.Correto, &p.Cadastro, &p.Inexistente};
    for (int lista = 0; lista < LISTAS_DAEE; ++lista)
        for (const TLinhaDAEE &l : m_listas[lista])
            *destinos[lista] << l.Colunas;
    return p;
}

TListasDAEE ListasDAEE(const TResultadoAnaliseDAEE &resultado)
{
    TListasDAEE listas;
    for (const TLinhaRegistroCorretoDAEE &r : resultado.RegistroCorreto)
        listas.Linhas(LISTA_REGISTRO_CORRETO) << TLinhaDAEE{{r.Codigo, r.Tipo, r.Nome}, {}, true};
    for (const TLinhaPendenciaCadastroDAEE &r : resultado.PendenciaCadastro) {
        TLinhaDAEE l;
        // Columns 2 to 11 of the record become positions 0 to 9 of the row. The yellow position is
        // the row's size before the append: for column 5 three values are already there, so 3 is
        // noted. Appending first would shift every mark by one.
        for (int coluna = 2; coluna <= 11; ++coluna) {
            if (r.ColunaAmarela(coluna))
                l.Amarelas << l.Colunas.size();
            l.Colunas << r.Coluna(coluna);
        }
        listas.Linhas(LISTA_PENDENCIA_CADASTRO) << l;
    }
    for (const TLinhaEstacaoInexistenteDAEE &r : resultado.EstacaoInexistente)
        listas.Linhas(LISTA_PENDENCIA_ESTACAO) << TLinhaDAEE{{r.Codigo, r.Tipo, r.Longitude, r.Latitude, r.Nome}, {}, true};
    return listas;
}

// ---- "Processar" ------------------------------------------------------------------------

void ProcessarDAEE(const QString &arquivo, const TPeriodoDAEE &periodo, TAcompanhamento &relator,
                   TProcessamentoDAEE &resultado)
{
    resultado = TProcessamentoDAEE();
    resultado.Arquivo = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    auto origem = std::make_shared<TOrigemDAEE>();
    try {
        // A false return leaves without setting FalhaConexao; only an exception counts as a failed
        // connection and carries its cause.
        if (!origem->Abrir(arquivo, &relator))
            return;
    } catch (const TExcecao &e) {
        resultado.FalhaConexao = true;
        resultado.Causa = e.Mensagem();
        return;
    }
    // The copy's connection belongs to this thread: closed before the copy
    // goes to the window, whatever way the analysis ends.
    const auto fechar = qScopeGuard([&] {
        origem->Fechar();
        // Handed over even when the analysis throws, since the guard runs on that way out too.
        resultado.Fonte = origem;
    });
    // Declared after the guard and so destroyed before it runs: the analysis never outlives the
    // open connection it was given.
    TAnaliseDAEE analise(origem->Banco(), *Banco(), &relator);
    const auto tomar = [&] {
        resultado.Listas = ListasDAEE(analise.Resultado());
        resultado.Mensagens = analise.Resultado().Mensagens;
    };
    try {
        analise.Analisar(periodo);
    } catch (...) {
        // What was found before a stop or a failure still reaches the caller, which gets the
        // exception as well.
        tomar();
        throw;
    }
    tomar();
}

// ---- "Importar" -------------------------------------------------------------------------

void TImportacaoDAEE::Executar(TAcompanhamento &relator)
{
    Resultado = TResultadoImportacaoDAEE();
    // A user without the level gets nothing converted.
    if (!IniciarImportacaoArquivo(relator, Intermediario, Opcoes.PaginaIntermediario))
        return;

    // The conversion, rainfall first: each whole or not at all; one that
    // fails ends the run before the import. The summaries reach the text log
    // only once the import ran to its end: after a failure or a stop nothing
    // of them was stored, and the log would list stations as imported.
    QString logPLU, logFLU;
    try {
        // Raised inside the try so that a missing source ends like any failed conversion, with the
        // flag set and a line in the memo.
        if (!Fonte)
            throw TExcecao(S("o arquivo do DAEE não foi processado"));
        // Both connection objects live only in this block, so they are destroyed before the import
        // works on the intermediate database.
        const std::unique_ptr<TDBanco> copia = Fonte->NovaConexao();
        TDBanco intermediario;
        intermediario.TipoBanco = tbdArquivoAccess;
        intermediario.FonteDados = Intermediario;
        intermediario.Conectar();
        if (!SelecaoPLU.isEmpty()) {
            relator.DefinirLegenda(S("Chuvas"));
            logPLU = ConverterPluviometricos(*copia, intermediario, SelecaoPLU, Periodo, &relator).Log;
        }
        if (!SelecaoFLU.isEmpty()) {
            relator.DefinirLegenda(S("Cotas"));
            logFLU = ConverterFluviometricos(*copia, intermediario, SelecaoFLU, Periodo, &relator).Log;
        }
    } catch (const EParadaPedida &) {
        // A stop is not a failure: FalhaConversao stays unset and the memo gets the interruption
        // line.
        relator.EscreverErro(LinhaImportacaoInterrompida(Arquivo));
        return;
    } catch (const TExcecao &e) {
        Resultado.FalhaConversao = true;
        relator.EscreverErro(FraseFalha(S("não foi possível converter os dados do DAEE"), e.Mensagem()));
        return;
    }
    // Catches a stop asked for without a converter having raised it, for instance after the last
    // one finished.
    if (relator.PararPedido()) {
        relator.EscreverErro(LinhaImportacaoInterrompida(Arquivo));
        return;
    }

    // Stored means committed: a stop asked before the commit undid it all
    // (the memo says so), one asked after it stops nothing.
    Resultado.Importado = ImportarIntermediarioBruto(relator, Intermediario, Opcoes, Repetido, nullptr, Arquivo);
    if (Resultado.Importado) {
        relator.MarcarConcluido();
        Resultado.LogPLU = logPLU;
        Resultado.LogFLU = logFLU;
    }
}
