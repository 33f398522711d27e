#include "interchange/logic/ImportarThread.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/AtualizacaoIntercambio.h"
#include "interchange/logic/CopiaTrabalho.h"
#include "interchange/logic/QuadroTrabalho.h"

#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/Registro.h"
#include "data/ArquivoBanco.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DCheckpointParalelo.h"
#include "data/DCopiaLote.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/DImagem.h"
#include "data/DIndicesAdiados.h"
#include "core/MensagensSQLite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// The tables and views of an interchange file, and its tables alone (by
// ChaveNome).
struct TObjetosArquivoIntercambio {
    QSet<QByteArray> Todos;
    QSet<QByteArray> Tabelas;
    // The kinds' main tables the file holds as tables (and the position of
    // each by its ChaveNome), and the listing of the positions of those that
    // hold a row (TabelasComLinhas), made with them.
    QStringList Principais;
    QHash<QByteArray, qsizetype> Posicoes;
    TSqlParametros ComLinhas;
};

// The objects of the file last read on one connection: its driver and the
// file's schema version tell whether they still hold.
struct TObjetosLidosIntercambio {
    quint64 Driver = 0;
    qint64 Esquema = -1;
    TObjetosArquivoIntercambio Objetos;
};

namespace {

// A source file found damaged while it was read: the file is undone.
class EArquivoDanificado : public TExcecao {
public:
    using TExcecao::TExcecao;
};

} // namespace

namespace {

// The failure's own message.
QString Motivo(const std::exception_ptr &falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const TExcecao &e) {
        return e.Mensagem();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return S("erro desconhecido");
    }
}

QString MotivoAtual()
{
    return Motivo(std::current_exception());
}

// A batch of the import loop ends at RegistrosPorLote records or at this
// much time.
constexpr qint64 MILISSEGUNDOS_POR_LOTE = 1000;

const QList<TTipoRegistro> TIPOS_INTERCAMBIO = {
    tregBacia,         tregSubBacia,       tregRio,
    tregEstado,        tregMunicipio,      tregEntidade,
    tregEstacao,       tregPlanTrab,       tregMetodoObtencao,
    tregModeloEquipamento, tregObservador, tregTipoMonitoramento,
    tregTipoFormaTransmissao, tregTipoMarca, tregTipoEquipamento,
    tregFichaDescritiva, tregCotas,        tregVazoes,
    tregChuvas,        tregClima,          tregQualAgua,
    tregResumoDescarga, tregSedimentos,    tregCurvaDescarga,
    tregPerfilTransversal, tregCotas24,    tregChuvas2,
    tregChuvas24,      tregVazoes24,       tregMedDescADCP,
    tregMedDescMolinete, tregGranulometria,
};

// The measuring sections of a sheet (kind 39) have no storage of their own:
// they travel with their sheet (kind 35), whose storage reads and writes them.
const QList<TTipoRegistro> TIPOS_BANCO = TIPOS_INTERCAMBIO
                                         + QList<TTipoRegistro>{tregFichaMonitoramento, tregFichaEquipamento,
                                                                tregFichaReferenciaNivel};

const QList<TTipoRegistro> TIPOS_BRUTOS = {
    tregCotas,     tregVazoes,          tregChuvas,   tregClima,       tregQualAgua,
    tregResumoDescarga, tregSedimentos, tregCurvaDescarga, tregPerfilTransversal, tregCotas24,
    tregChuvas2,   tregChuvas24,        tregMedDescADCP, tregMedDescMolinete, tregGranulometria,
};

// A name of the file's schema as SQLite compares names: its bytes, ASCII
// letters in lower case (a name with any other byte matches none of ours).
QByteArray ChaveNome(const QString &nome)
{
    QByteArray chave = nome.toUtf8();
    for (char &c : chave)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return chave;
}

void MontarListagemComLinhas(TDBanco &arquivo, TObjetosArquivoIntercambio &objetos);

// The tables and views of the file, read once; none when they could not be
// read (every kind is then listed as it always was). Those of the file last
// read are kept in `guardados` with its connection's driver and schema
// version: the same connection importing its file again (the same file
// listed twice, or a caller's connection kept open) reads only the version.
// `mutex` guards `guardados` when other runs share it (none: the run's own).
std::optional<TObjetosArquivoIntercambio> ObjetosDoArquivo(TDBanco &arquivo, TObjetosLidosIntercambio &guardados, QMutex *mutex)
{
    try {
        if (!arquivo.Driver())
            return std::nullopt;
        const quint64 driver = arquivo.Driver()->Numero();
        TDConsulta consulta(arquivo);
        consulta.Abrir(QStringLiteral("PRAGMA schema_version"));
        const qint64 esquema = consulta.FimDeDados() ? -1 : consulta.ValorNaPosicao(0).toLongLong();
        consulta.Fechar();
        {
            QMutexLocker trava(mutex);
            if (esquema >= 0 && guardados.Driver == driver && guardados.Esquema == esquema)
                return guardados.Objetos;
        }
        TObjetosArquivoIntercambio objetos;
        consulta.Abrir(S("SELECT name, type FROM sqlite_master WHERE type IN (?, ?)"), {S("table"), S("view")});
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            const QByteArray chave = ChaveNome(consulta.LerTexto(S("name")));
            objetos.Todos.insert(chave);
            if (consulta.LerTexto(S("type")) == S("table"))
                objetos.Tabelas.insert(chave);
        }
        MontarListagemComLinhas(arquivo, objetos);
        QMutexLocker trava(mutex);
        guardados = TObjetosLidosIntercambio{driver, esquema, objetos};
        return objetos;
    } catch (...) {
        return std::nullopt;
    }
}

// The main table of each kind (the table its records' identifiers come
// from), the same for every connection: asked of its storage once.
QString TabelaPrincipalDoTipo(TDBanco &banco, TTipoRegistro tipo)
{
    static QMutex mutex;
    static QHash<TTipoRegistro, QString> tabelas;
    {
        QMutexLocker trava(&mutex);
        const auto i = tabelas.constFind(tipo);
        if (i != tabelas.cend())
            return *i;
    }
    const std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
    const QString tabela = armazenador ? armazenador->TabelaPrincipal() : QString();
    QMutexLocker trava(&mutex);
    tabelas.insert(tipo, tabela);
    return tabela;
}

// The main tables of the interchange kinds that the file holds as tables,
// and one listing of the positions of those that hold a row (bound): made
// once with the file's tables.
void MontarListagemComLinhas(TDBanco &arquivo, TObjetosArquivoIntercambio &objetos)
{
    QStringList termos;
    for (const TTipoRegistro tipo : TIPOS_INTERCAMBIO) {
        const QString tabela = TabelaPrincipalDoTipo(arquivo, tipo);
        if (tabela.isEmpty() || objetos.Principais.contains(tabela) || !objetos.Tabelas.contains(ChaveNome(tabela)))
            continue;
        termos << S("SELECT ? AS RegistroID WHERE EXISTS (SELECT * FROM ") + IdentificadorCopia(tabela) + S(")");
        objetos.ComLinhas.Parametros << double(objetos.Principais.size());
        objetos.Posicoes.insert(ChaveNome(tabela), objetos.Principais.size());
        objetos.Principais << tabela;
    }
    objetos.ComLinhas.Texto = termos.join(S(" UNION ALL "));
}

// Which of the kinds' main tables that the file holds as tables hold a row
// (by their positions among TObjetosArquivoIntercambio::Principais), by one
// listing: a kind whose table is empty has no record to list, and its
// listing (a search over a view, the costliest statement of a kind to
// prepare) is spared. None when it could not be told (every kind is then
// listed).
std::optional<QList<bool>> TabelasComLinhas(TDBanco &arquivo, const TObjetosArquivoIntercambio &objetos)
{
    try {
        QList<bool> cheias(objetos.Principais.size(), false);
        if (objetos.Principais.isEmpty())
            return cheias;
        if (!arquivo.Driver())
            return std::nullopt;
        for (const double i : arquivo.Driver()->ListarIdentificadores(objetos.ComLinhas))
            if (i >= 0 && i < double(cheias.size()))
                cheias[qsizetype(i)] = true;
        return cheias;
    } catch (...) {
        return std::nullopt;
    }
}

// The listing of a kind whose search source the file lacks fails before it
// reads anything, and SQLite words that failure from the statement's text
// alone. The failure of each such listing is kept, by its text, once a file
// has told it: a later file that lacks the same source gets the same line,
// spared a statement that could only fail.
class TListagensRecusadas {
public:
    std::optional<QString> Motivo(const QString &listagem) const
    {
        QMutexLocker trava(&m_mutex);
        const auto i = m_motivos.constFind(listagem);
        if (i == m_motivos.cend())
            return std::nullopt;
        return *i;
    }
    void Guardar(const QString &listagem, const QString &motivo)
    {
        QMutexLocker trava(&m_mutex);
        m_motivos.insert(listagem, motivo);
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_motivos;
};

TListagensRecusadas &ListagensRecusadas()
{
    static TListagensRecusadas listagens;
    return listagens;
}

// The listing of a kind's records in a source (every identifier of its
// search source), that source, and the names (ChaveNome) of the source and
// of the kind's main table: the same for every file of a dialect, so built
// once per kind and dialect for the process, not once per file (a storage
// of the kind made for it then). Raises when the kind has no storage.
struct TListagemTipo {
    TSqlParametros Listagem;
    QString Fonte;
    QByteArray ChaveFonte;
    QByteArray ChavePrincipal;
};

// Kept in nodes that never move (nor go): the reference stays valid for the
// process, and a kind's listing is not copied for every file.
const TListagemTipo &ListagemDoTipo(TDBanco &origem, TTipoRegistro tipo)
{
    struct THashChave {
        size_t operator()(const std::pair<const TDDialeto *, TTipoRegistro> &c) const
        {
            return std::hash<const void *>()(c.first) ^ (size_t(c.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    static QMutex mutex;
    static std::unordered_map<std::pair<const TDDialeto *, TTipoRegistro>, TListagemTipo, THashChave> listagens;
    const std::pair<const TDDialeto *, TTipoRegistro> chave(&origem.Dialeto(), tipo);
    {
        QMutexLocker trava(&mutex);
        const auto i = listagens.find(chave);
        if (i != listagens.end())
            return i->second;
    }
    const std::unique_ptr<TDRegistro> armazenador = origem.CriarArmazenador(tipo);
    if (!armazenador)
        throw TExcecao(S("Não há armazenador para o tipo de registro %1").arg(tipo));
    TBItemConsulta item;
    item.DadoID = DADO_REGISTRO_ID;
    item.Mostrar = true;
    TListagemTipo feita{armazenador->MontarPesquisaParametros({item}), armazenador->FontePesquisa(), {}, {}};
    feita.ChaveFonte = ChaveNome(feita.Fonte);
    feita.ChavePrincipal = ChaveNome(TabelaPrincipalDoTipo(origem, tipo));
    QMutexLocker trava(&mutex);
    // Another thread may have made it meanwhile: the first one made stays.
    return listagens.emplace(chave, std::move(feita)).first->second;
}

} // namespace

TFormatoIntercambio FormatoArquivoIntercambio(const QString &caminho)
{
    // Unbuffered: 32 bytes need no read-ahead buffer.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return TFormatoIntercambio::Ilegivel;
    const QByteArray inicio = f.read(32);
    if (inicio.startsWith(QByteArray("SQLite format 3\0", 16)))
        return TFormatoIntercambio::SQLite;
    // Jet 3/4 and ACE files: a page header, then the engine's name.
    if (inicio.size() >= 19
        && (inicio.mid(4, 15) == QByteArray("Standard Jet DB") || inicio.mid(4, 15) == QByteArray("Standard ACE DB")))
        return TFormatoIntercambio::Access;
    return TFormatoIntercambio::Desconhecido;
}

// What one run shares between its kind and record procedures.
struct TImportarThread::TExecucao {
    TAcompanhamento &Relator;
    TDBanco &Origem;     // the interchange file or the intermediate database
    TDBanco &Destino;    // where the records go
    TDBanco &Principal;  // the current database (classification)
    std::unique_ptr<TDImagem> ImagensOrigem;
    std::unique_ptr<TDImagem> ImagensDestino;
    // The intermediate database's file (ImportarBanco): the batch copy may
    // attach it.
    QString ArquivoOrigem;
    // The source's texts are looked over for bytes that are not UTF-8: a
    // user's interchange file. The intermediate database of the program's
    // conversion holds only the texts its column map wrote and checked.
    bool AvisarTextos = true;
    // The run's transaction was lost (a batch could not be undone alone):
    // nothing more is stored, and the run ends rolled back.
    bool Perdida = false;
    // The list indexes of the current database put off for the run
    // (ImportarBanco), made again before its recomputations; none elsewhere.
    TDIndicesAdiados *Listas = nullptr;
    // The source's tables and views, when known.
    std::optional<TObjetosArquivoIntercambio> Objetos = std::nullopt;
    // Which of the kinds' main tables the source holds hold a row
    // (TabelasComLinhas), when known.
    std::optional<QList<bool>> Cheias = std::nullopt;

    // Whether the source holds the table or view of that ChaveNome (true
    // when its objects are not known).
    bool Tem(const QByteArray &chave) const { return !Objetos || Objetos->Todos.contains(chave); }
    // Whether the source holds the main table of that ChaveNome empty
    // (false when not known).
    bool Vazia(const QByteArray &chave) const
    {
        if (!Objetos || !Cheias)
            return false;
        const auto i = Objetos->Posicoes.constFind(chave);
        return i != Objetos->Posicoes.cend() && !Cheias->at(*i);
    }
};

TTransacaoImportacao::TTransacaoImportacao(TDBanco &banco) : m_banco(banco)
{
    m_banco.IniciarTransacao();
}

TTransacaoImportacao::~TTransacaoImportacao()
{
    if (!m_aberta)
        return;
    try {
        m_banco.CancelarTransacao();
    } catch (...) {
    }
}

void TTransacaoImportacao::Concluir()
{
    m_aberta = false;
    m_banco.ConfirmarTransacao();
}

QString LinhaImportacaoDesfeita(const QString &arquivo, const QString &motivo)
{
    return S("a importação de %1 foi desfeita: nenhum registro do arquivo foi gravado. %2.").arg(arquivo, motivo);
}

TImportarThread::TImportarThread() = default;
TImportarThread::~TImportarThread() = default;

const QList<TTipoRegistro> &TImportarThread::TiposIntercambio()
{
    return TIPOS_INTERCAMBIO;
}

const QList<TTipoRegistro> &TImportarThread::TiposBancoIntermediario()
{
    return TIPOS_BANCO;
}

bool TImportarThread::TipoBruto(TTipoRegistro tipo)
{
    return TIPOS_BRUTOS.contains(tipo);
}

QString TImportarThread::ChaveVersao(const QString &versao)
{
    return versao.left(5);
}

QString TImportarThread::CarimboAtualizacao(const QString &chave)
{
    if (chave == S("1.0.8") || chave == S("1.0.9") || chave == S("1.0.7") || chave == S("1.1.0"))
        return S("1.2.0.010");
    if (chave == S("1.2.0") || chave == S("1.2.2"))
        return S("1.3.0.000");
    if (chave == S("1.3.0"))
        return S("1.4.0.000");
    return {};
}

bool TImportarThread::VerificarDireitos(TAcompanhamento &relator) const
{
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (...) {
        relator.EscreverErro(MotivoAtual());
        return false;
    }
    return true;
}

void TImportarThread::AbrirArquivo(TDBanco &arquivo, const QString &caminho)
{
    AbrirArquivo(arquivo, caminho, FormatoArquivoIntercambio(caminho));
}

void TImportarThread::AbrirArquivo(TDBanco &arquivo, const QString &caminho, TFormatoIntercambio formato)
{
    switch (formato) {
    case TFormatoIntercambio::SQLite:
        break;
    case TFormatoIntercambio::Access:
        throw TExcecao(S("arquivos Access não são lidos por esta versão"));
    case TFormatoIntercambio::Ilegivel: {
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        throw TExcecao(f.errorString());
    }
    case TFormatoIntercambio::Desconhecido:
        throw TExcecao(S("o arquivo não é um banco de dados"));
    }
    arquivo.FonteDados = caminho;
    arquivo.Conta = S("Admin");
    arquivo.Senha.clear();
    arquivo.TipoBanco = tbdArquivoAccess;
    // The user's own file: anyone may store the records back into it.
    arquivo.ArquivoDoUsuario = true;
    // Only read, unless the records go back into it: opened read-only and
    // left in its journal mode, so a file on read-only media imports and no
    // file changes by being imported.
    arquivo.SomenteLeitura = !GravarLocal;
    // Its statements run the way the current database's do.
    arquivo.DefinirExecucaoNativa(Banco()->ExecucaoNativa());
    arquivo.Conectar();
}

void TImportarThread::Zerar()
{
    Total = 0;
    Feitos = 0;
    Novos = TNovosRegistros();
    Copiados = TContagemCopia();
    CarregadosEmBlocos = 0;
    Desfeito = false;
}

void TImportarThread::ImportarArquivos(TAcompanhamento &relator)
{
    TDBanco arquivo;
    ImportarLista(relator, arquivo, false);
    arquivo.Desconectar();
}

void TImportarThread::ImportarArquivos(TAcompanhamento &relator, TDBanco &arquivo)
{
    ImportarLista(relator, arquivo, true);
}

void TImportarThread::ImportarLista(TAcompanhamento &relator, TDBanco &arquivo, bool doChamador)
{
    // What the run keeps of its own connections goes with it.
    struct TFim {
        TImportarThread &i;
        ~TFim()
        {
            i.m_chamador = nullptr;
            i.m_objetosLidos.reset();
        }
    } fim{*this};
    m_chamador = doChamador ? &arquivo : nullptr;
    m_objetosLidos = std::make_unique<TObjetosLidosIntercambio>();
    Zerar();
    if (!GravarLocal && !VerificarDireitos(relator))
        return;
    for (const QString &caminho : Arquivos) {
        if (!ImportarArquivo(arquivo, caminho, relator))
            break;
    }
    if (!GravarLocal)
        AtualizarEstatisticas(*Banco());
}

void TImportarThread::AtualizarEstatisticas(TDBanco &banco) const
{
    // The tables of the kinds the run stored: a run that stored nothing (a
    // file that did not open, records all refused) leaves them. Statistics
    // that cannot be gathered only make plans slower: the run goes on.
    if (!banco.Driver())
        return;
    try {
        QStringList tabelas;
        for (auto i = Novos.PorTipo.cbegin(); i != Novos.PorTipo.cend(); ++i) {
            if (i.value().isEmpty())
                continue;
            if (const std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(i.key()))
                for (const QString &tabela : armazenador->TabelasRemocao())
                    if (!tabelas.contains(tabela))
                        tabelas << tabela;
        }
        // Only those whose statistics the run left behind: a few records
        // into a large table keep its plans, and cost no new statistics.
        if (!tabelas.isEmpty())
            tabelas = banco.Driver()->EstatisticasVencidas(tabelas);
        if (!tabelas.isEmpty())
            banco.Driver()->AtualizarEstatisticas(tabelas);
    } catch (...) {
    }
}

bool TImportarThread::ImportarArquivo(TDBanco &arquivo, const QString &caminho, TAcompanhamento &relator)
{
    relator.Escrever(S("Iniciando a importação do arquivo ") + caminho + S("..."));
    // Importing the open database would copy it into itself.
    if (EhArquivoDoBanco(*Banco(), caminho)) {
        relator.EscreverErro(S("o arquivo ") + caminho + S(" é o banco de dados aberto e não pode ser importado nele mesmo."));
        return false;
    }
    // A legacy Access file, or a file of an older version, is read through
    // its working copy, on a connection of its own (closed before the copy
    // goes): the caller's connection stays on the file it was given.
    std::optional<TCopiaTrabalho> copia;
    TDBanco daCopia;
    // The file's first bytes are read once: an Access file goes through its
    // copy, anything else is opened (or refused) as it is.
    const TFormatoIntercambio formato = FormatoArquivoIntercambio(caminho);
    if (formato == TFormatoIntercambio::Access) {
        if (GravarLocal) {
            relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos Access (.mdb) "
                                   "são somente para leitura."));
            return false;
        }
        try {
            copia.emplace();
            if (!copia->CopiarAccess(caminho, &relator))
                return false;
        } catch (...) {
            relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
            return false;
        }
    }
    // A file of an older version is never changed: refused for storing back
    // before anything opens it for writing (which would set its journal mode).
    if (GravarLocal && !copia) {
        const TConferenciaArquivoBanco conferencia = ConferirArquivoBanco(caminho);
        if (conferencia.Aceito() && !AtualizacaoIntercambio::Passos(ChaveVersao(conferencia.versao)).isEmpty()) {
            relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos de versões "
                                   "anteriores são somente para leitura."));
            return false;
        }
    }
    TDBanco *fonte = copia ? &daCopia : &arquivo;
    QString chave;
    try {
        if (copia) {
            AbrirArquivo(daCopia, copia->Caminho());
        } else if (!AbertoParaImportar(arquivo, caminho)) {
            arquivo.Desconectar();
            AbrirArquivo(arquivo, caminho, formato);
        }
        chave = LerChaveVersao(*fonte);
    } catch (...) {
        relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
        fonte->Desconectar();
        return false;
    }
    // A file of an older version is imported from its working copy, brought
    // up to the current schema; the user's file is never changed. The copy
    // of an Access file lacks the views (Jet SQL is not copied): it is
    // completed whatever its version.
    if (copia || !AtualizacaoIntercambio::Passos(chave).isEmpty()) {
        if (GravarLocal) {
            relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos de versões "
                                   "anteriores são somente para leitura."));
            return false;
        }
        try {
            daCopia.Desconectar();
            if (!copia) {
                copia.emplace();
                copia->CopiarSQLite(caminho);
            }
            copia->Atualizar(chave);
            AbrirArquivo(daCopia, copia->Caminho());
            fonte = &daCopia;
        } catch (...) {
            relator.EscreverErro(S("não foi possível atualizar o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
            return false;
        }
    }
    return ImportarConteudo(*fonte, caminho, chave, relator);
}

bool TImportarThread::AbertoParaImportar(TDBanco &arquivo, const QString &caminho) const
{
    return arquivo.Conectado() && arquivo.TipoBanco == tbdArquivoAccess && arquivo.ArquivoDoUsuario
        && arquivo.SomenteLeitura == !GravarLocal && arquivo.ExecucaoNativa() == Banco()->ExecucaoNativa()
        && EhArquivoDoBanco(arquivo, caminho);
}

QString TImportarThread::LerChaveVersao(TDBanco &arquivo)
{
    // A database of another program (an Access file of anything else, say)
    // has no table Versao: it is said so, not in the database's own words.
    // Asked of the schema SQLite holds in memory (pragma_table_list), not by
    // a scan of the file's schema table: a file another connection wrote
    // since has every page read again, and that table holds the text of
    // every table, index and view.
    {
        TDConsulta tabela(arquivo);
        tabela.Abrir(S("SELECT name FROM pragma_table_list WHERE schema = ? AND type = ? AND name = ? COLLATE NOCASE"),
                     {S("main"), S("table"), S("Versao")});
        if (tabela.FimDeDados())
            throw TExcecao(S("O arquivo não é um arquivo de intercâmbio: não tem a tabela Versao"));
    }
    TDConsulta consulta(arquivo);
    consulta.Abrir(S("SELECT Versao FROM Versao"));
    return consulta.FimDeDados() ? QString() : ChaveVersao(consulta.LerTexto(S("Versao")));
}

bool TImportarThread::ImportarConteudo(TDBanco &arquivo, const QString &caminho, const QString &chave,
                                       TAcompanhamento &relator)
{
    // From here on the file is only read (unless the records go back into
    // it): one read transaction for all its statements, so they read one
    // state of it and its lock is taken once.
    std::optional<TLeituraContinua> leitura;
    if (!GravarLocal)
        leitura.emplace(arquivo);
    if (chave.isEmpty() && AvisoVersao)
        AvisoVersao();
    relator.Escrever(S("Importando dados da versão ") + chave);

    TDBanco &principal = *Banco();
    TExecucao execucao{relator, arquivo, GravarLocal ? arquivo : principal, principal, nullptr, nullptr, QString(), true};
    static QMutex mutexChamador;
    static TObjetosLidosIntercambio doChamador;
    const bool chamador = &arquivo == m_chamador;
    if (const std::optional<TObjetosArquivoIntercambio> objetos =
            ObjetosDoArquivo(arquivo, chamador ? doChamador : *m_objetosLidos, chamador ? &mutexChamador : nullptr)) {
        execucao.Objetos = objetos;
        execucao.Cheias = TabelasComLinhas(arquivo, *objetos);
    }
    const TNovosRegistros novosAntes = Novos;
    try {
        // Its pages stay in memory until the commit.
        const TDCacheTrabalho cache(execucao.Destino, Opcoes);
        // The file whole or nothing: one transaction for all its kinds.
        TTransacaoImportacao transacao(execucao.Destino);
        execucao.ImagensOrigem = arquivo.CriarArmazenadorImagem();
        execucao.ImagensDestino = execucao.Destino.CriarArmazenadorImagem();
        for (const TTipoRegistro tipo : TIPOS_INTERCAMBIO) {
            if (relator.PararPedido() || execucao.Perdida)
                break;
            ImportarTipo(execucao, tipo);
        }
        transacao.Concluir();
    } catch (...) {
        Novos = novosAntes;
        Desfeito = true;
        relator.EscreverErro(LinhaImportacaoDesfeita(caminho, MotivoAtual()));
        return true;
    }
    relator.Escrever(caminho + S(" importado."));
    return true;
}

void TImportarThread::ImportarBanco(TAcompanhamento &relator)
{
    Zerar();
    if (!VerificarDireitos(relator))
        return;
    // The current file's pages go from the WAL into the file on a thread of
    // their own while the batches and the recomputations commit, and after.
    std::unique_ptr<TDCheckpointParalelo> checkpoint;
    if (Opcoes.Paralelo.Checkpoint && Banco()->Driver())
        checkpoint = Banco()->Driver()->IniciarCheckpointParalelo();
    {
        TDBanco intermediario;
        try {
            AbrirArquivo(intermediario, Arquivo);
        } catch (...) {
            relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
            return;
        }
        TDBanco &principal = *Banco();
        TDIndicesAdiados listas;
        TExecucao execucao{relator, intermediario, principal, principal, nullptr, nullptr, Arquivo, false, false, &listas};
        // What the batch copies need made before the transaction opens.
        const std::unique_ptr<TDFonteCopia> fonte =
            principal.Driver() ? principal.Driver()->PrepararFonteCopia(Arquivo) : nullptr;
        try {
            // The pages the run changes stay in memory until its commit.
            const TDCacheTrabalho cache(principal, Opcoes);
            // The records and their recomputations whole or nothing: one
            // transaction (the caller's, when it holds one).
            TTransacaoImportacao transacao(principal);
            execucao.ImagensOrigem = intermediario.CriarArmazenadorImagem();
            execucao.ImagensDestino = principal.CriarArmazenadorImagem();
            for (const TTipoRegistro tipo : TIPOS_BANCO) {
                if (relator.PararPedido() || execucao.Perdida)
                    break;
                ImportarTipo(execucao, tipo);
            }
            if (!execucao.Perdida) {
                relator.Escrever(Arquivo + S(" importado."));
                execucao.ImagensOrigem.reset();
                intermediario.Desconectar();
                TDConsulta consulta(principal);
                listas.Recriar(consulta);
                // The recomputations look the new rows' neighbours up: their
                // plans need the tables' statistics with the rows in (a
                // table without them has its list index taken for a
                // station's month). Inside the run's transaction, so a run
                // undone leaves the statistics it found.
                AtualizarEstatisticas(principal);
                Recalcular(relator);
            }
            transacao.Concluir();
        } catch (...) {
            Novos = TNovosRegistros();
            Desfeito = true;
            relator.EscreverErro(LinhaImportacaoDesfeita(Arquivo, MotivoAtual()));
        }
    }
    // The last copy of the WAL into the file goes on after the run returns:
    // what it committed is safe in the WAL, and the connection waits for the
    // copy when it closes.
    if (checkpoint && Banco()->Driver())
        Banco()->Driver()->ConcluirCheckpointDepois(std::move(checkpoint));
}

void TImportarThread::Recalcular(TAcompanhamento &relator)
{
    if (!Conversor)
        return;

    struct TRecalculo {
        const char *Nome;
        void (IRecalculoImportacao::*Operacao)(TDBanco &, const TNovosRegistros &);
    };
    static const TRecalculo recalculos[] = {
        {"Chuvas 2", &IRecalculoImportacao::AtualizarChuvas2},
        {"Cotas Duplas", &IRecalculoImportacao::AtualizarCotasDuplas},
        {"Granulometria", &IRecalculoImportacao::AtualizarGranulometria},
        {"Cotas Horárias", &IRecalculoImportacao::AtualizarCotas24},
        {"Chuvas Horárias", &IRecalculoImportacao::AtualizarChuvas24},
    };
    TDBanco &banco = *Banco();
    for (const TRecalculo &r : recalculos) {
        const QString nome = S(r.Nome);
        relator.Escrever(S("Atualizando dados de ") + nome + S("..."));
        // A recomputation that fails leaves its rows as they were: the mark
        // undoes it alone (the run's transaction goes on).
        banco.MarcarPontoSalvamento();
        try {
            (Conversor->*r.Operacao)(banco, Novos);
            banco.LiberarPontoSalvamento();
            relator.Escrever(S("Dados de ") + nome + S(" atualizados..."));
        } catch (...) {
            relator.Escrever(S("Atualização de dados de ") + nome + S(" abortado por erro: ") + MotivoAtual());
            banco.VoltarAoPontoSalvamento();  // raises when the whole run is lost
        }
    }
}

// ---- One kind -------------------------------------------------------------------------

namespace {

// A text of the file that is not UTF-8 is read with U+FFFD in place of what
// does not decode: the memo says where, so the user can mend the record.
void AvisarTextosNaoUtf8(TDBanco &origem, TDRegistro &armazenador, TAcompanhamento &relator)
{
    for (const QString &tabela : armazenador.TabelasRemocao())
        for (const TTextoNaoUtf8 &t : TextosNaoUtf8(origem, tabela))
            relator.EscreverAviso(S("o campo %1 do registro %2 da tabela %3 do arquivo de intercâmbio tem bytes que não são "
                            "UTF-8 válido; foram lidos como \"%4\".")
                              .arg(t.Coluna, QString::number(t.RegistroID, 'f', 0), tabela, QString(QChar(0xFFFD))));
}

} // namespace

// The records of one kind on their way: the identifiers listed in the source,
// the storage objects, and the batches of the destination.
//
// The records go in batches: a transaction per batch (nested in the run's,
// which commits them all at the end), a savepoint per record and per batch
// copy, so a record that fails leaves nothing of itself and the batch goes
// on. A record counts once stored in the batch. Should a batch be lost as a
// whole (the server dropped the transaction on a failure), the run's
// transaction is lost with it and the run ends.
class TImportarThread::TTipoEmCurso {
    // A picture of the source and its bytes.
    struct TImagemLida {
        std::unique_ptr<TBImagem> Imagem;
        QByteArray Bits;
    };
    using TImagensLidas = std::vector<TImagemLida>;

public:
    TTipoEmCurso(TImportarThread &importar, TExecucao &x, TTipoRegistro tipo)
        : m_i(importar), m_x(x), m_tipo(tipo), m_nome(NomeTipoRegistro(tipo))
    {
        x.Relator.DefinirProgresso(0, 0);
        x.Relator.DefinirLegenda(m_nome);
        // Each line of a kind made in one piece: two of them for every kind
        // of every file, most with no record.
        x.Relator.Escrever(QLatin1StringView("Importanto registros de ") % m_nome % QLatin1StringView("..."));
        importar.Total = 0;
        importar.Feitos = 0;
        try {
            const TListagemTipo &listagemTipo = ListagemDoTipo(x.Origem, tipo);
            const TSqlParametros &listagem = listagemTipo.Listagem;
            const QString &fonte = listagemTipo.Fonte;
            const bool semFonte = listagem.Parametros.isEmpty() && !x.Tem(listagemTipo.ChaveFonte);
            if (semFonte) {
                if (const std::optional<QString> motivo = ListagensRecusadas().Motivo(listagem.Texto)) {
                    FalhaListagem(*motivo);
                    return;
                }
            } else if (x.Vazia(listagemTipo.ChavePrincipal)) {
                // Its search source is there, its table empty: nothing to list.
                return;
            }
            try {
                Ids = x.Origem.Driver()->ListarIdentificadores(listagem);
            } catch (...) {
                // Kept only when it is the source's absence that SQLite tells.
                const QString motivo = MotivoAtual();
                if (semFonte && motivo.contains(S("no such table: ") + fonte))
                    ListagensRecusadas().Guardar(listagem.Texto, motivo);
                throw;
            }
            // The storage objects, for a kind with records only.
            if (!Ids.isEmpty()) {
                m_origem = x.Origem.CriarArmazenador(tipo);
                m_destino = x.Destino.CriarArmazenador(tipo);
                m_principal = x.Principal.CriarArmazenador(tipo);
                if (!m_origem || !m_destino || !m_principal)
                    throw TExcecao(S("Não há armazenador para o tipo de registro %1").arg(tipo));
                if (x.AvisarTextos)
                    AvisarTextosNaoUtf8(x.Origem, *m_origem, x.Relator);
            }
        } catch (...) {
            FalhaListagem(MotivoAtual());
            return;
        }
        importar.Total = int(Ids.size());
    }

    // A kind that brings many rows into a table that holds no more has the
    // table's list indexes put off until the end of the run (made once then,
    // in its transaction): an index the driver could not drop is simply kept.
    void AdiarListas()
    {
        if (!m_x.Listas || !m_destino || !m_x.Destino.Driver()
            || Ids.size() < qMax(1, m_i.Opcoes.LinhasAdiamentoListas))
            return;
        try {
            m_x.Destino.Driver()->AdiarIndicesListas(m_destino->TabelaPrincipal(), Ids.size(), *m_x.Listas);
        } catch (...) {
        }
    }

    // The batch copy of the destination's driver; none when it stores each
    // record through the record procedure. Without one, the record
    // procedure reads ahead a block of records at a time where it can.
    std::unique_ptr<TDCopiaLote> CriarCopia()
    {
        std::unique_ptr<TDCopiaLote> copia;
        if (!Ids.isEmpty() && m_x.Destino.Driver()) {
            try {
                copia = m_x.Destino.Driver()->CriarCopiaLote(
                    m_x.Origem, &m_x.Destino == &m_x.Principal ? m_x.ArquivoOrigem : QString(), *m_origem,
                    *m_destino, [this](TBRegistro &r) { Preparar(r); }, m_i.Repetido, m_i.Opcoes);
            } catch (...) {
                copia.reset();
            }
        }
        m_emBlocos = !copia && m_origem && m_origem->MapaCopia();
        return copia;
    }

    // The records from ids[i] on that fit in the batch open (a whole batch
    // when none is).
    qsizetype Vagas(qsizetype i) const
    {
        return qMin(Ids.size() - i, qsizetype(qMax(1, LoteMaximo() - int(m_lote.size()))));
    }

    // How many of the records ids[i, i + quantos) the batch copy took; -1
    // when the batch could not go that way (those records go through the
    // record procedure).
    int Copiar(TDCopiaLote &copia, qsizetype i, qsizetype quantos)
    {
        QList<double> novos;
        int copiados = -1;
        bool marcado = false;
        try {
            Abrir();
            m_x.Destino.MarcarPontoSalvamento();
            marcado = true;
            copiados = copia.Copiar(Ids, i, quantos, novos, [this](int k) {
                m_x.Relator.DefinirProgresso(m_i.Feitos + k, m_i.Total);
                return !m_x.Relator.PararPedido();
            });
            m_x.Destino.LiberarPontoSalvamento();
        } catch (...) {
            // What the copy did is undone to the mark and these records go
            // through the record procedure; without the mark the batch is
            // gone (stored again record by record).
            try {
                if (!marcado)
                    throw TExcecao(MotivoAtual());
                m_x.Destino.VoltarAoPontoSalvamento();
            } catch (...) {
                Cancelar();
            }
            return -1;
        }
        if (copiados < 0)
            return copiados;
        for (int k = 0; k < copiados; ++k)
            m_lote.push_back(TGravado{nullptr, {}, Ids.at(i + k), novos.at(k)});
        m_i.Feitos += copiados;
        m_x.Relator.DefinirProgresso(m_i.Feitos, m_i.Total);
        ConfirmarSeCheio();
        return copiados;
    }

    // The record procedure for ids[i]: loaded, prepared and stored under a
    // savepoint of the batch (in a transaction of its own should the batch
    // have none), or told why not.
    void Gravar(qsizetype i)
    {
        const double id = Ids.at(i);
        std::unique_ptr<TBRegistro> registro;
        TImagensLidas imagens;
        try {
            registro = Carregar(i);
            imagens = Imagens(*registro);
        } catch (...) {
            const QString motivo = MotivoAtual();
            // A damaged file is not imported in part: the file is undone.
            if (FalhaDeArquivoDanificado(motivo)) {
                Cancelar();
                throw EArquivoDanificado(Danificado(motivo, id));
            }
            m_x.Relator.EscreverErro(S("não foi possível ler registro de ") + m_nome + S(" do arquivo de intercâmbio. ")
                             + motivo + S("."));
            return;
        }
        try {
            Abrir();
            m_x.Destino.MarcarPontoSalvamento();
        } catch (...) {
            // Neither a batch nor a mark: this record alone, as it always was
            // (unless the run's transaction went with the batch).
            Cancelar();
            if (!m_x.Perdida)
                GravarSozinho(*registro, imagens);
            return;
        }
        try {
            GravarNaTransacao(*registro, imagens);
            m_x.Destino.LiberarPontoSalvamento();
        } catch (...) {
            FalhaGravacao(MotivoAtual());
            try {
                m_x.Destino.VoltarAoPontoSalvamento();
            } catch (...) {
                // The server dropped the whole transaction with the failure.
                Cancelar();
            }
            return;
        }
        m_lote.push_back(TGravado{std::move(registro), std::move(imagens), id, 0});
        ++m_i.Feitos;
        m_x.Relator.DefinirProgresso(m_i.Feitos, m_i.Total);
        ConfirmarSeCheio();
    }

    // The records of the kind stored before the loop (TImportarThread::Diretos).
    void ContarDiretos(const TVetorPersistenteID &diretos)
    {
        if (diretos.isEmpty())
            return;
        m_i.Total += int(diretos.size());
        for (const double id : diretos)
            Aceitar(id);
        m_i.Feitos += int(diretos.size());
        m_x.Relator.DefinirProgresso(m_i.Feitos, m_i.Total);
    }

    // Also after Stop: what was stored so far is kept.
    void Concluir(const TDCopiaLote *copia)
    {
        Confirmar();
        if (copia)
            m_i.Copiados += copia->Contagem();
        m_x.Relator.Escrever(LinhaRegistrosTipo(m_i.Feitos, m_nome, S("importado")));
    }

    TVetorPersistenteID Ids;

private:
    // The kind's records could not be listed: none of them is read.
    void FalhaListagem(const QString &motivo)
    {
        if (FalhaDeArquivoDanificado(motivo))
            throw EArquivoDanificado(Danificado(motivo, std::nullopt));
        m_x.Relator.EscreverErro(S("não foi possível ler registros de ") + m_nome + S(" do arquivo de intercâmbio. ")
                                 + motivo + S("."));
        Ids.clear();
        m_i.Total = 0;
    }

    // Where the damage of the file was met: the kind's table, and the record
    // when one was being read.
    QString Danificado(const QString &motivo, std::optional<double> id) const
    {
        const QString tabela = m_origem ? m_origem->TabelaPrincipal() : m_nome;
        const QString onde = id ? S("na tabela %1, registro %2").arg(tabela, QString::number(*id, 'f', 0))
                                : S("na tabela %1").arg(tabela);
        return S("o arquivo de intercâmbio está danificado %1 (%2)").arg(onde, motivo);
    }

    struct TGravado {
        std::unique_ptr<TBRegistro> Registro;
        TImagensLidas Imagens;
        double Origem = 0;
        double Novo = 0;
    };

    int LoteMaximo() const { return qMax(1, m_i.Opcoes.RegistrosPorLote); }

    // What a record becomes before it is stored: a new record of the
    // Importados area, classified, marked raw.
    void Preparar(TBRegistro &registro)
    {
        registro.RegistroID = 0;
        registro.Importado = AREA_IMPORTADO;
        registro.Temporario = 0;
        registro.Removido = REMOVIDO_NAO;
        // Classified with the level it had in the file, before the raw marking.
        registro.ImportadoRepetido = m_i.Repetido ? m_principal->ClassificarRepetido(registro) : REPETIDO_NENHUM;
        if (m_i.Bruto && TipoBruto(m_tipo)) {
            if (auto *medicao = dynamic_cast<TBMedicao *>(&registro))
                medicao->NivelConsistencia = NIVEL_BRUTO;
        }
    }

    // The record of ids[i], from the block read ahead when there is one.
    std::unique_ptr<TBRegistro> Carregar(qsizetype i)
    {
        if (m_emBlocos && i >= m_proximoBloco) {
            m_proximoBloco = qMin(Ids.size(), i + qMax(qsizetype(LoteMaximo()), qsizetype(TAMANHO_LOTE_IDENTIFICADORES)));
            m_lidos.clear();
            try {
                m_lidos = m_origem->CarregarParaCopia(Ids.mid(i, m_proximoBloco - i));
            } catch (...) {
                // Each record is loaded alone, and tells its own failure.
                m_lidos.clear();
            }
        }
        if (const auto lido = m_lidos.find(Ids.at(i)); lido != m_lidos.end()) {
            std::unique_ptr<TBRegistro> r = std::move(lido->second);
            m_lidos.erase(lido);
            ++m_i.CarregadosEmBlocos;
            return r;
        }
        // Stored as a new record: the source row's fingerprint is never used.
        return m_origem->CarregarSemVersao(Ids.at(i));
    }

    // The pictures a station brings, each with its bytes (read into memory,
    // stored from there: no file between the two databases).
    TImagensLidas Imagens(const TBRegistro &registro)
    {
        TImagensLidas imagens;
        if (registro.TipoRegistro() != tregEstacao)
            return imagens;
        TBItemConsulta itemImagem;
        itemImagem.DadoID = DADO_IMAGEM_ID;
        itemImagem.Mostrar = true;
        TBItemConsulta itemRegistro;
        itemRegistro.DadoID = DADO_IMAGEM_REGISTRO_ID;
        // A number the builder binds, never pasted text.
        itemRegistro.Igual = QString::number(registro.RegistroID, 'f', 0);
        for (auto &imagem : m_x.ImagensOrigem->Pesquisar({itemImagem, itemRegistro})) {
            QByteArray bits = m_x.ImagensOrigem->LerBits(imagem->ImagemID);
            imagens.push_back(TImagemLida{std::move(imagem), std::move(bits)});
        }
        return imagens;
    }

    // The store of one record (inside the open transaction).
    void GravarNaTransacao(TBRegistro &registro, TImagensLidas &imagens)
    {
        Preparar(registro);
        // Stored once and let go: no fingerprint read back.
        m_destino->SalvarSemVersao(registro);
        for (TImagemLida &lida : imagens) {
            lida.Imagem->ImagemID = 0;
            lida.Imagem->RegistroID = registro.RegistroID;
            m_x.ImagensDestino->Salvar(*lida.Imagem, lida.Bits);
        }
    }

    // A record in a transaction of its own.
    void GravarSozinho(TBRegistro &registro, TImagensLidas &imagens)
    {
        try {
            NaTransacao(m_x.Destino, [&] { GravarNaTransacao(registro, imagens); });
        } catch (...) {
            FalhaGravacao(MotivoAtual());
            return;
        }
        Aceitar(registro.RegistroID);
        ++m_i.Feitos;
        m_x.Relator.DefinirProgresso(m_i.Feitos, m_i.Total);
    }

    void FalhaGravacao(const QString &motivo)
    {
        m_x.Relator.EscreverErro(S("não foi possível gravar registro de ") + m_nome + S(" no banco de dados. ") + motivo
                         + S("."));
    }

    void Aceitar(double novo)
    {
        if (&m_x.Destino == &m_x.Principal)
            m_i.Novos.Acrescentar(m_tipo, novo);
    }

    void Abrir()
    {
        if (m_aberto)
            return;
        m_x.Destino.IniciarTransacao();
        m_aberto = true;
        m_hoje.emplace();
        m_relogio.start();
    }

    void ConfirmarSeCheio()
    {
        if (int(m_lote.size()) >= LoteMaximo() || m_relogio.elapsed() >= MILISSEGUNDOS_POR_LOTE)
            Confirmar();
    }

    void Confirmar()
    {
        if (!m_aberto)
            return;
        m_aberto = false;
        m_hoje.reset();
        try {
            m_x.Destino.ConfirmarTransacao();
        } catch (...) {
            Perder();
            return;
        }
        for (TGravado &g : m_lote)
            Aceitar(g.Registro ? g.Registro->RegistroID : g.Novo);
        m_lote.clear();
    }

    // The batch is lost, and the run's transaction with it.
    void Cancelar()
    {
        if (!m_aberto)
            return;
        m_aberto = false;
        m_hoje.reset();
        try {
            m_x.Destino.CancelarTransacao();
        } catch (...) {
        }
        Perder();
    }

    // Nothing of the run stays: it ends, rolled back.
    void Perder()
    {
        m_x.Perdida = true;
        m_i.Feitos -= int(m_lote.size());
        m_lote.clear();
    }

    TImportarThread &m_i;
    TExecucao &m_x;
    const TTipoRegistro m_tipo;
    const QString m_nome;
    std::unique_ptr<TDRegistro> m_origem;
    std::unique_ptr<TDRegistro> m_destino;
    std::unique_ptr<TDRegistro> m_principal;
    std::vector<TGravado> m_lote;
    bool m_aberto = false;
    QElapsedTimer m_relogio;
    // The audit date is read once per batch, as one save of many records does.
    std::optional<THojeGravacao> m_hoje;
    // The records of the record procedure read ahead, a block at a time.
    bool m_emBlocos = false;
    qsizetype m_proximoBloco = 0;
    std::unordered_map<double, std::unique_ptr<TBRegistro>> m_lidos;
};

void TImportarThread::ImportarTipo(TExecucao &x, TTipoRegistro tipo)
{
    TTipoEmCurso t(*this, x, tipo);
    if (&x.Destino == &x.Principal)
        t.ContarDiretos(Diretos.Do(tipo));
    t.AdiarListas();
    // The driver's batch copy takes what it can of each batch; a record it
    // does not take, or a batch it could not copy, goes through the record
    // procedure, which stores it or tells why.
    const std::unique_ptr<TDCopiaLote> copia = t.CriarCopia();
    qsizetype porRegistroAte = 0;
    for (qsizetype i = 0; i < t.Ids.size() && !x.Relator.PararPedido() && !x.Perdida;) {
        if (copia && i >= porRegistroAte) {
            const qsizetype quantos = t.Vagas(i);
            const int copiados = t.Copiar(*copia, i, quantos);
            if (copiados > 0) {
                i += copiados;
                continue;
            }
            if (copiados < 0) {
                porRegistroAte = i + quantos;
                continue;
            }
        }
        t.Gravar(i++);
    }
    t.Concluir(copia.get());
}
