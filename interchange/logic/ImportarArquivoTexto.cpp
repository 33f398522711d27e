// The agency text converter's run: the file read once, the passes over its
// lines (into the intermediate database, or the series rows straight into the
// current one), each line read whole or not at all, dispatched by record type
// to its writer (series records in TextoSeries.cpp, measurements in
// TextoMedicoes.cpp, climate in TextoClima.cpp, stations in
// TextoEstacoes.cpp, water quality in TextoQualAgua.cpp), and what closes a
// pass.
#include "interchange/logic/ImportarArquivoTexto.h"

#include "interchange/logic/ExecucaoTexto.h"
#include "interchange/logic/RecalculoResumos.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Registro.h"
#include "data/DMapaColunas.h"
#include "data/DDriver.h"
#include "data/ReservaIdentificadores.h"
#include "interchange/logic/AdiamentoListas.h"
#include "interchange/logic/TextoAgencia.h"

#include <QScopeGuard>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <iterator>

using namespace ConversaoTexto;

namespace {

// The text without its end blanks and final full stops.
QStringView SemPontoFinal(QStringView texto)
{
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return texto;
}

const QString NOME_CODIGO = QStringLiteral("código da estação");

int LerCodigo(const QString &linha)
{
    return LerInteiroCampo(TrechoColunas(linha, 3, 10), NOME_CODIGO);
}

// The record types the reader hands to a handler ("01" to "27"), by number
// (NumeroTipoLinha).
bool TipoDespachado(int tipo)
{
    return tipo >= 1 && tipo <= 27;
}

// 1 when any series table of the intermediate database holds a row (of any
// content), else 0.
const QString SERIES_OCUPADAS = QStringLiteral(
    "SELECT (EXISTS (SELECT RegistroID FROM Chuvas) OR EXISTS (SELECT RegistroID FROM Chuvas2)"
    " OR EXISTS (SELECT RegistroID FROM Chuvas24) OR EXISTS (SELECT RegistroID FROM Cotas)"
    " OR EXISTS (SELECT RegistroID FROM Cotas24) OR EXISTS (SELECT RegistroID FROM Vazoes)) AS Ocupadas LIMIT ?");

// Record types 02 to 07 (by number, NumeroTipoLinha): their lines are read
// whole before anything is written.
bool TipoSerie(int tipo)
{
    return tipo >= 2 && tipo <= 7;
}

// Station records (01, 13): they write into the current database alone, each
// write whole or not at all, so the intermediate database needs no savepoint
// for their lines.
bool TipoEstacaoAtual(int tipo)
{
    return tipo == 1 || tipo == 13;
}

// Records whose line writes one statement at most, after every field of it
// read (08 sediment, 09 grain size, 11 discharge summary): a line that fails
// leaves nothing without a savepoint, as one statement is whole or nothing.
bool TipoDeUmComando(int tipo)
{
    return tipo == 8 || tipo == 9 || tipo == 11;
}

// The series lines (records 02 to 07, up to the record 99) of a file: the
// tables they write, in the order of their first line, the lines of each (at
// least as many as the rows they make), and a bound on the record numbers
// their rows take (a line takes one at most, a two-reading line 06 two).
struct TSeriesArquivo {
    QStringList Tabelas;
    QList<qsizetype> Linhas;  // per table, as Tabelas
    qsizetype Total = 0;
    int LimiteNumeros = 0;

    // The tables when the file has at least `minimo` series lines; none otherwise.
    QStringList TabelasSeAoMenos(int minimo) const { return Total >= qMax(1, minimo) ? Tabelas : QStringList(); }
};

TSeriesArquivo SeriesDoArquivo(const TLinhasTexto &linhas)
{
    // The five tables, and the one of each type (05 and 06 both write Cotas).
    static const char *const TABELAS[] = {"Chuvas", "Chuvas2", "Chuvas24", "Cotas", "Cotas24"};
    static constexpr int TABELA_DO_TIPO[] = {0, 1, 2, 3, 3, 4};
    qsizetype porTabela[5] = {};
    int ordem[5] = {};
    int vistas = 0;
    qsizetype duplas = 0;
    TSeriesArquivo s;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        const int tipo = linhas.TipoNumerico(i);
        if (tipo == 99)
            break;
        if (!TipoSerie(tipo))
            continue;
        const int t = TABELA_DO_TIPO[tipo - 2];
        if (porTabela[t]++ == 0)
            ordem[vistas++] = t;
        ++s.Total;
        if (tipo == 6)
            ++duplas;
        s.LimiteNumeros = int(i + 1 + duplas);
    }
    if (vistas > 0) {
        s.Tabelas.reserve(vistas);
        s.Linhas.reserve(vistas);
    }
    for (int k = 0; k < vistas; ++k) {
        s.Tabelas << QLatin1String(TABELAS[ordem[k]]);
        s.Linhas << porTabela[ordem[k]];
    }
    return s;
}

} // namespace

TImportarArquivoTexto::TImportarArquivoTexto() = default;
TImportarArquivoTexto::~TImportarArquivoTexto() = default;

int TImportarArquivoTexto::NumeroDiasMes(int mes, int ano)
{
    return RecalculoResumos::NumeroDiasMes(mes, ano);
}

void TImportarArquivoTexto::AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const std::exception &e)
{
    AvisarLinhaIgnorada(relator, linha, MensagemDaExcecao(e));
}

void TImportarArquivoTexto::AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const QString &causa)
{
    // "AVISO: linha N ignorada: <the reason without its final full stops>."
    // built at once.
    char numero[12];
    const auto digitos = std::to_chars(std::begin(numero), std::end(numero), linha);
    relator.EscreverLinhaAviso(TAcompanhamento::InicioAviso() % u"linha "
                               % QLatin1StringView(numero, digitos.ptr - numero) % u" ignorada: "
                               % SemPontoFinal(causa) % u'.');
}

void TImportarArquivoTexto::LimparListas()
{
    DatasChuvas2.clear();
    EstacoesChuvas2.clear();
    DatasCotasDuplas.clear();
    EstacoesCotasDuplas.clear();
    HorasGranulometria.clear();
    DatasGranulometria.clear();
    EstacoesGranulometria.clear();
    m_estacoesRetidas.clear();
}

bool TImportarArquivoTexto::ImportarArquivoTexto(const QString &arquivo, const QString &intermediario,
                                                 const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                                 TAcompanhamento &relator)
{
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = intermediario;
    return Converter(arquivo, banco, true, origens, errosGranulometria, relator);
}

bool TImportarArquivoTexto::ImportarArquivoTexto(const QString &arquivo, TDBanco &intermediario,
                                                 const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                                 TAcompanhamento &relator)
{
    return Converter(arquivo, intermediario, false, origens, errosGranulometria, relator);
}

// ---- The file ---------------------------------------------------------------------------

bool TImportarArquivoTexto::LerArquivo(const QString &arquivo, TAcompanhamento &relator)
{
    m_linhas.reset();
    m_arquivoLido.clear();
    try {
        m_linhas = std::make_unique<TLinhasTexto>(LerLinhasArquivo(arquivo));
    } catch (const TExcecao &e) {
        relator.EscreverErro(SemPontoFinal(e.Mensagem()) % QLatin1Char('.'));
        return false;
    }
    m_arquivoLido = arquivo;
    return true;
}

bool TImportarArquivoTexto::SeriesBastantes() const
{
    return m_linhas && !SeriesDoArquivo(*m_linhas).TabelasSeAoMenos(Opcoes.LinhasSeriesAdiamento).isEmpty();
}

// ---- One run: its passes over the lines -----------------------------------------------------

void TImportarArquivoTexto::Recomecar(QStringList &errosGranulometria, qsizetype errosAntes, int registroPaiAntes)
{
    LimparListas();
    errosGranulometria.erase(errosGranulometria.begin() + errosAntes, errosGranulometria.end());
    CurvaPendente.clear();
    PrimeiraLinhaTabela.clear();
    RegistroPai = registroPaiAntes;
    RegistroPaiPerfil = 0;
    RegistroPaiCurva = 0;
    m_linhasProcessadas = 0;
    m_gravadasEmParalelo = 0;
    GravadasDiretas = TNovosRegistros();
    EstacoesCriadas.clear();
}

bool TImportarArquivoTexto::Converter(const QString &arquivo, TDBanco &intermediario, bool conectar,
                                      const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                      TAcompanhamento &relator)
{
    OrigemCotas = origens.Cotas;
    OrigemVazoes = origens.Vazoes;
    OrigemChuvas = origens.Chuvas;
    // The grain-size lines this run puts aside follow those the caller holds;
    // the converter as a run begins (and as a pass done over begins again).
    const qsizetype errosAntes = errosGranulometria.size();
    const int registroPaiAntes = RegistroPai;
    Recomecar(errosGranulometria, errosAntes, registroPaiAntes);
    m_linhasArquivo = 0;

    // The file's bytes, read once (by LerArquivo, when the caller read it
    // first); each line is decoded when the pass reaches it.
    if ((!m_linhas || m_arquivoLido != arquivo) && !LerArquivo(arquivo, relator))
        return false;
    const std::unique_ptr<TLinhasTexto> linhas = std::move(m_linhas);
    m_arquivoLido.clear();
    m_linhasArquivo = int(linhas->Tamanho());
    relator.DefinirProgresso(0, m_linhasArquivo);

    // One pass over the lines: with the writing thread when it may have one
    // (its memo lines held back until the pass is done), and once more
    // without it should a write of the thread fail.
    for (bool paralelo = Opcoes.Paralelo.Gravacao;; paralelo = false) {
        if (paralelo)
            relator.ReterLinhas();
        TExecucao ex(intermediario);
        ex.Arquivo = &arquivo;
        ex.Linhas = linhas.get();
        ex.Conectar = conectar;
        ex.ErrosAntes = errosAntes;
        ex.Relator = &relator;
        ex.ErrosGranulometria = &errosGranulometria;
        const TTentativa r = Passar(ex, paralelo);
        if (r != TTentativa::Refazer) {
            relator.EntregarLinhas();
            return r == TTentativa::Convertido;
        }
        relator.DescartarLinhas();
        Recomecar(errosGranulometria, errosAntes, registroPaiAntes);
    }
}

TDRegistro &TImportarArquivoTexto::Medicao(TDBanco &banco, TTipoRegistro tipo)
{
    std::unique_ptr<TDRegistro> &armazenador = m_medicoes[tipo];
    if (!armazenador)
        armazenador = banco.CriarArmazenador(tipo);
    if (!armazenador)
        throw TExcecao(QStringLiteral("tipo de registro %1 sem armazenamento").arg(tipo));
    return *armazenador;
}

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::Passar(TExecucao &ex, bool paralelo)
{
    // The measurement kinds' statements go before the pass's connection.
    const auto soltarMedicoes = qScopeGuard([this] { m_medicoes.clear(); });
    try {
        PrepararPassagem(ex, paralelo);
    } catch (const std::exception &e) {
        Cancelar(ex);
        AvisarFalhaGravacao(ex, e);
        return TTentativa::Falhou;
    }
    try {
        // Today's date for the rows' stamps, read from the clock once.
        const THojeGravacao hoje;
        const TTentativa r = LerLinhas(ex);
        if (r != TTentativa::Convertido)
            return r;
        if (!ConcluirPassagem(ex))
            return RefazerPassagem(ex);
    } catch (const std::exception &e) {
        ex.Paralelo.reset();
        Cancelar(ex);
        AvisarFalhaGravacao(ex, e);
        DescartarListas(ex);
        return TTentativa::Falhou;
    }
    m_gravadasEmParalelo = ex.GravadasEmParalelo;
    GravadasDiretas = std::move(ex.Diretas);
    return TTentativa::Convertido;
}

void TImportarArquivoTexto::Cancelar(TExecucao &ex)
{
    try {
        if (ex.Banco.EmTransacao())
            ex.Banco.CancelarTransacao();
    } catch (...) {
    }
    ex.DesfazerDiretas();
}

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::RefazerPassagem(TExecucao &ex)
{
    // The pass thrown away: nothing of it stays in the file.
    ex.PararParalelo();
    Cancelar(ex);
    return TTentativa::Refazer;
}

void TImportarArquivoTexto::DescartarListas(TExecucao &ex)
{
    LimparListas();
    ex.ErrosGranulometria->erase(ex.ErrosGranulometria->begin() + ex.ErrosAntes, ex.ErrosGranulometria->end());
}

void TImportarArquivoTexto::AvisarFalhaGravacao(TExecucao &ex, const std::exception &e)
{
    ex.Relator->EscreverErro(u"não foi possível gravar o banco de dados intermediário " % ex.Banco.FonteDados % u": "
                             % SemPontoFinal(MensagemDaExcecao(e)) % QLatin1Char('.'));
}

// ---- Before the lines ------------------------------------------------------------------------

void TImportarArquivoTexto::PrepararPassagem(TExecucao &ex, bool paralelo)
{
    EsquecerAmostra();
    m_chaveAmostra = {};
    if (ex.Conectar && !ex.Banco.Conectado()) {
        // Its statements run the way the current database's do.
        ex.Banco.DefinirExecucaoNativa(Banco()->ExecucaoNativa());
        ex.Banco.Conectar();
        // A scratch file made afresh for every run, written by this
        // connection alone: the import that reads it opens it again with its
        // own settings.
        ex.Banco.Driver()->ArquivoDeTrabalho(Opcoes);
    }
    ex.Consulta = std::make_unique<TDConsulta>(ex.Banco);
    // The series rows straight into the current database: the caller chose
    // that destination for the run and holds its transaction.
    const TSeriesArquivo series = SeriesDoArquivo(*ex.Linhas);
    if (SeriesDiretas && ReterEstacoes && SeriesDiretas->EmTransacao() && series.Total > 0) {
        ex.Direto = SeriesDiretas;
        ex.ConsultaDireta = std::make_unique<TDConsulta>(*ex.Direto);
    }
    TDBanco &bancoSeries = ex.BancoSeries();
    ex.Chuvas = std::make_unique<TDChuvas>(bancoSeries);
    ex.Chuvas2 = std::make_unique<TDChuvas2>(bancoSeries);
    ex.Chuvas24 = std::make_unique<TDChuvas24>(bancoSeries);
    ex.Cotas = std::make_unique<TDCotas>(bancoSeries);
    ex.Cotas24 = std::make_unique<TDCotas24>(bancoSeries);
    // The series rows in memory when no series table holds a row yet
    // (always when they go straight into the current database).
    // One statement asks all six tables (the connection keeps it prepared).
    ex.Memoria = true;
    if (!ex.Direto) {
        ex.Consulta->Abrir(SERIES_OCUPADAS, {1});
        ex.Memoria = ex.Consulta->LerInteiro(QStringLiteral("Ocupadas")) == 0;
        ex.Consulta->Fechar();
    }
    // The rows of a fresh file are written once and not read back by the
    // pass: a small page cache hands full pages to the file as the pass goes
    // (on the writing thread, when there is one), so the commit is left with
    // little to write; the series indexes are made once, at the end (those
    // of the tables the file writes: a file of other records, or of few
    // series lines, leaves them, and has no writing thread). They are dropped
    // in a transaction of their own: within the file's, every line rolled
    // back to its savepoint would make the connection read the whole schema
    // again. Rows that go straight into the current database leave the
    // intermediate database's indexes as they are, and the current
    // database's are kept.
    const QStringList tabelas = ex.Direto ? series.Tabelas
        : ex.Memoria                      ? series.TabelasSeAoMenos(Opcoes.LinhasSeriesAdiamento)
                                          : QStringList();
    if (ex.Memoria)
        ex.Banco.Driver()->ArquivoDeTrabalhoNovo(Opcoes);
    if (!tabelas.isEmpty() && !ex.Direto) {
        ex.Banco.IniciarTransacao();
        ex.Indices.Adiar(*ex.Consulta, tabelas);
        ex.Banco.ConfirmarTransacao();
        ex.IndicesAntes = ex.Indices;
    }
    ex.Banco.IniciarTransacao();
    if (ex.Direto)
        PrepararDestinoDireto(ex, series.Tabelas, series.Linhas, series.LimiteNumeros);
    if (paralelo && !tabelas.isEmpty())
        ex.Paralelo = bancoSeries.Driver()->IniciarGravacaoParalela();
}

void TImportarArquivoTexto::PrepararDestinoDireto(TExecucao &ex, const QStringList &tabelas,
                                                  const QList<qsizetype> &linhas, int limiteNumeros)
{
    ex.Direto->MarcarPontoSalvamento();
    ex.Marcado = true;
    // The list indexes of a table that takes many rows, as the import loop
    // puts them off.
    for (qsizetype k = 0; k < tabelas.size(); ++k)
        AdiarListasDaImportacao(*ex.Direto, tabelas.at(k), linhas.at(k), Opcoes, ex.ListasDiretas);
    // The identifiers the rows may take, reserved by the storage under the
    // mark (a rollback to it gives them back).
    ex.Reservados = qMax(1, limiteNumeros);
    ex.Base = ex.Cotas->ReservarIdentificadores(ex.Series(), QStringLiteral("RegistroID"), ex.Reservados) - 1;
}

// ---- The lines ---------------------------------------------------------------------------------

// A line of the file as the pass meets it: its index, text, record type,
// encoding, climate parameter (null for other records), the lines of a daily
// climate block, and whether it is a cut last line.
struct TImportarArquivoTexto::TLinhaLida {
    int Indice = 0;
    QString Texto;
    int Tipo = -1;
    TCodificacaoLinha Codificacao = TCodificacaoLinha::Utf8;
    int ParametroClima = NULO_INT;
    QStringList BlocoClima;
    bool Cortada = false;
};

// What a line may change of the run's lists and parents, kept before it to
// undo its part when it fails.
struct TImportarArquivoTexto::TAntesLinha {
    qsizetype Chuvas2 = 0, CotasDuplas = 0, Granulometria = 0, Erros = 0;
    int Numero = 0, Pai = 0, PaiPerfil = 0, PaiCurva = 0;
    QString Curva, PrimeiraTabela;
};

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::LerLinhas(TExecucao &ex)
{
    TAcompanhamento &rel = *ex.Relator;
    const TLinhasTexto &linhas = *ex.Linhas;
    int numeroRegistro = 1;
    int contador = 1;
    // Lines a handler took without a failure, and the record 99.
    int lidas = 0;
    bool fimArquivo = false;
    // A cut last line belongs to no record of several lines.
    const int ultimaInteira = m_linhasArquivo - (linhas.Cortada(m_linhasArquivo - 1) ? 2 : 1);
    // One buffer for the lines, each let go before the next.
    QString texto;
    for (int i = 0; i < m_linhasArquivo; ++i) {
        if (rel.PararPedido()) {
            // Stopped: nothing of this file stays, nor in the lists.
            ex.PararParalelo();
            ex.DesfazerDiretas();
            ex.Banco.CancelarTransacao();
            DescartarListas(ex);
            return TTentativa::Falhou;
        }
        TLinhaLida l;
        l.Indice = i;
        linhas.Linha(i, texto, &l.Codificacao);
        l.Texto = texto;
        // The record type by its number (-1: not two digits).
        l.Tipo = NumeroTipoLinha(TrechoColunas(l.Texto, 1, 2));
        if (l.Tipo == 99) {
            fimArquivo = true;
            ++lidas;
            break;
        }
        l.Cortada = linhas.Cortada(i);
        // The last line of the record: a climate month occupies seven lines
        // (only the first carries data), a daily climate block its lines
        // (decoded once).
        l.ParametroClima = ParametroClima(l.Tipo);
        int ultima = i;
        if (l.Tipo == 23) {
            l.BlocoClima << l.Texto;
            ultima = FimBlocoClimaDiario(linhas, i, l.BlocoClima);
        } else if (!EhNulo(l.ParametroClima)) {
            ultima = qMax(i, qMin(i + 6, ultimaInteira));
        }
        // Memory holds a bounded number of rows: past it, the changed ones
        // are written and every one is let go (found again when needed).
        const bool cheia = ex.Memoria && int(ex.LinhasMemoria.size()) >= Opcoes.LimiteLinhasMemoria;
        // The writing thread serves the series lines in memory only: before
        // any other line (or a full memory) its rows are written and it ends.
        if (ex.Paralelo && (cheia || (TipoDespachado(l.Tipo) && !TipoSerie(l.Tipo))) && !ex.PararParalelo())
            return RefazerPassagem(ex);
        if (cheia)
            Descarregar(ex, false);
        // Other types and empty lines: passed over.
        if (TipoDespachado(l.Tipo)) {
            const TResultadoLinha r = LerLinha(ex, l, numeroRegistro);
            if (r == TResultadoLinha::Refazer)
                return RefazerPassagem(ex);
            if (r == TResultadoLinha::Lida)
                ++lidas;
        }
        if (ex.Paralelo && ex.Paralelo->Falhou())
            return RefazerPassagem(ex);
        m_linhasProcessadas = contador;
        rel.DefinirProgresso(contador, m_linhasArquivo);
        ++numeroRegistro;
        ++contador;
        i = ultima;
    }
    // A file of which no line reads is no agency file (or is empty).
    if (lidas == 0) {
        ex.PararParalelo();
        ex.DesfazerDiretas();
        ex.Banco.CancelarTransacao();
        DescartarListas(ex);
        rel.EscreverErro(QStringLiteral("não foi possível ler o arquivo ") + *ex.Arquivo
                         + (m_linhasArquivo == 0 ? QStringLiteral(": o arquivo está vazio.")
                                                 : QStringLiteral(": nenhuma linha do arquivo é um registro que se "
                                                                  "possa ler.")));
        return TTentativa::Falhou;
    }
    if (!fimArquivo)
        rel.EscreverAviso(
            QStringLiteral("o arquivo termina sem o registro 99 de fim de arquivo e pode estar incompleto."));
    return TTentativa::Convertido;
}

TImportarArquivoTexto::TResultadoLinha TImportarArquivoTexto::LerLinha(TExecucao &ex, const TLinhaLida &l,
                                                                       int &numeroRegistro)
{
    TAcompanhamento &rel = *ex.Relator;
    const bool mista = l.Codificacao == TCodificacaoLinha::Mista && EhNulo(l.ParametroClima);
    if (l.Cortada) {
        AvisarLinhaIgnorada(rel, l.Indice + 1, MotivoLinhaCortada());
        return TResultadoLinha::Ignorada;
    }
    // Every handler reads the station code before anything else (a line of
    // mixed encodings fails before it): a line whose code does not read is
    // told as its failure is, with nothing to undo.
    if (int codigo = 0; !mista && !TentarInteiroCampo(TrechoColunas(l.Texto, 3, 10), codigo)) {
        AvisarLinhaIgnorada(rel, l.Indice + 1, MotivoCampoInvalido(NOME_CODIGO, TrechoColunas(l.Texto, 3, 10)));
        return TResultadoLinha::Ignorada;
    }
    // The line as a whole: a savepoint undoes what it wrote when it fails.
    // A series line in memory is read whole before it writes, and takes a
    // savepoint of its own where it writes two statements. A station line
    // needs none, nor a climate record (it writes its one row by one
    // statement, after every field read), nor a line of one statement.
    // Only a grain-size line follows the one before on the sample it wrote.
    if (l.Tipo != 9 || !EhNulo(l.ParametroClima))
        EsquecerAmostra();
    const TAntesLinha antes = GuardarAntesLinha(ex, numeroRegistro);
    const bool ponto = !(ex.Memoria && TipoSerie(l.Tipo)) && !TipoEstacaoAtual(l.Tipo) && EhNulo(l.ParametroClima)
        && !TipoDeUmComando(l.Tipo);
    if (ponto)
        ex.Consulta->Executar(QStringLiteral("SAVEPOINT linha"));
    const long long enfileiradas = ex.Paralelo ? ex.Paralelo->Enfileiradas() : 0;
    m_falhaLinha.clear();
    try {
        // The columns after a UTF-8 letter of a line read as Windows-1252 moved.
        if (mista)
            m_falhaLinha =
                QStringLiteral("a linha mistura as codificações UTF-8 e Windows-1252 e suas colunas não se leem");
        else if (l.Tipo == 23)
            GravarClimaDiario(ex.Banco, l.BlocoClima, l.Indice, LerCodigo(l.Texto), numeroRegistro,
                              l.ParametroClima, rel);
        else if (!EhNulo(l.ParametroClima))
            GravarClima(ex.Banco, l.Texto, LerCodigo(l.Texto), numeroRegistro, l.ParametroClima);
        else {
            m_linhaEmCurso = l.Indice + 1;
            Despachar(ex, l.Texto, l.Tipo, numeroRegistro);
        }
        if (m_falhaLinha.isEmpty()) {
            if (ponto)
                ex.Consulta->Executar(QStringLiteral("RELEASE SAVEPOINT linha"));
            return TResultadoLinha::Lida;
        }
    } catch (const std::exception &e) {
        return DesfazerLinha(ex, l, ponto, enfileiradas, antes, numeroRegistro, MensagemDaExcecao(e));
    }
    // A field that did not read, told by its handler without a raise.
    return DesfazerLinha(ex, l, ponto, enfileiradas, antes, numeroRegistro, m_falhaLinha);
}

TImportarArquivoTexto::TResultadoLinha TImportarArquivoTexto::DesfazerLinha(TExecucao &ex, const TLinhaLida &l,
                                                                           bool ponto, long long enfileiradas,
                                                                           const TAntesLinha &antes,
                                                                           int &numeroRegistro, const QString &causa)
{
    EsquecerAmostra();
    // A line that failed after it gave rows to the thread: they cannot be
    // taken back one by one.
    if (ex.Paralelo && ex.Paralelo->Enfileiradas() != enfileiradas)
        return TResultadoLinha::Refazer;
    if (ponto) {
        ex.Consulta->Executar(QStringLiteral("ROLLBACK TO SAVEPOINT linha"));
        ex.Consulta->Executar(QStringLiteral("RELEASE SAVEPOINT linha"));
    }
    VoltarAntesLinha(ex, antes, numeroRegistro);
    AvisarLinhaIgnorada(*ex.Relator, l.Indice + 1, causa);
    return TResultadoLinha::Ignorada;
}

TImportarArquivoTexto::TAntesLinha TImportarArquivoTexto::GuardarAntesLinha(const TExecucao &ex,
                                                                            int numeroRegistro) const
{
    TAntesLinha a;
    a.Chuvas2 = DatasChuvas2.size();
    a.CotasDuplas = DatasCotasDuplas.size();
    a.Granulometria = DatasGranulometria.size();
    a.Erros = ex.ErrosGranulometria->size();
    a.Numero = numeroRegistro;
    a.Pai = RegistroPai;
    a.PaiPerfil = RegistroPaiPerfil;
    a.PaiCurva = RegistroPaiCurva;
    a.Curva = CurvaPendente;
    a.PrimeiraTabela = PrimeiraLinhaTabela;
    return a;
}

void TImportarArquivoTexto::VoltarAntesLinha(TExecucao &ex, const TAntesLinha &a, int &numeroRegistro)
{
    DatasChuvas2.resize(a.Chuvas2);
    EstacoesChuvas2.resize(a.Chuvas2);
    DatasCotasDuplas.resize(a.CotasDuplas);
    EstacoesCotasDuplas.resize(a.CotasDuplas);
    HorasGranulometria.resize(a.Granulometria);
    DatasGranulometria.resize(a.Granulometria);
    EstacoesGranulometria.resize(a.Granulometria);
    ex.ErrosGranulometria->erase(ex.ErrosGranulometria->begin() + a.Erros, ex.ErrosGranulometria->end());
    numeroRegistro = a.Numero;
    RegistroPai = a.Pai;
    RegistroPaiPerfil = a.PaiPerfil;
    RegistroPaiCurva = a.PaiCurva;
    CurvaPendente = a.Curva;
    PrimeiraLinhaTabela = a.PrimeiraTabela;
}

// ---- After the lines ---------------------------------------------------------------------------

bool TImportarArquivoTexto::ConcluirPassagem(TExecucao &ex)
{
    // A curve whose table never gave its step is kept without one (its lines
    // ended the writing thread).
    if (!CurvaPendente.isEmpty()) {
        if (!ex.PararParalelo())
            return false;
        GravarCurvaPendente(ex.Banco);
    }
    // Rows kept in memory were written without the days their month lacks;
    // their changes go to the writing thread as well.
    if (ex.Memoria)
        Descarregar(ex, true);
    else
        ExecutarFechamento(ex);
    if (!ex.PararParalelo())
        return false;
    // The file ends with the indexes it began with.
    ex.Indices.Recriar(*ex.Consulta);
    if (ex.Direto) {
        ex.ListasDiretas.Recriar(ex.Series());
        // The identifiers reserved past the highest one a row took go back.
        DevolverIdentificadores(*ex.Direto, ex.Series(), QStringLiteral("RegistroID"),
                                ex.Reservados - ex.MaiorNumero);
    }
    ex.Banco.ConfirmarTransacao();
    if (ex.Direto) {
        ex.Marcado = false;
        ex.Direto->LiberarPontoSalvamento();
    }
    ex.Confirmada = true;
    return true;
}

void TImportarArquivoTexto::Despachar(TExecucao &ex, const QString &linha, int tipo, int &numeroRegistro)
{
    const int codigo = LerCodigo(linha);
    switch (tipo) {
    case 1:
        GravarEstacao(linha, codigo, numeroRegistro, *ex.Relator);
        break;
    case 2:
        GravarChuvas(ex, linha, codigo, numeroRegistro);
        break;
    case 3:
        GravarChuvas2(ex, linha, codigo, numeroRegistro);
        break;
    case 4:
        GravarChuvas24(ex, linha, codigo, numeroRegistro);
        break;
    case 5:
        GravarCotas(ex, linha, codigo, numeroRegistro);
        break;
    case 6:
        GravarCotasDuplas(ex, linha, codigo, numeroRegistro);
        break;
    case 7:
        GravarCotas24(ex, linha, codigo, numeroRegistro);
        break;
    case 8:
        GravarSedimentos(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 9:
        GravarGranulometria(ex.Banco, linha, codigo, numeroRegistro, *ex.ErrosGranulometria);
        break;
    case 10:
        GravarPerfilTransversal(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 11:
        GravarResumoDescarga(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 12:
        GravarCurvaDescarga(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 13:
        GravarHistoricoEstacao(linha, codigo, *ex.Relator);
        break;
    case 14:
        GravarQualAgua(ex.Banco, linha, codigo, numeroRegistro);
        break;
    default:
        break;
    }
}
