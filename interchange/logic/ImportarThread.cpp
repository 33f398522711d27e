#include "interchange/logic/ImportarThread.h"

#include "interchange/logic/ExecucaoImportacao.h"
#include "interchange/logic/TiposIntercambio.h"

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
#include "data/BancosAbertos.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DCheckpointParalelo.h"
#include "data/DCopiaLote.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DMapaColunas.h"
#include "data/DImagem.h"
#include "data/DIndicesAdiados.h"
#include "data/LeitorMdb.h"
#include "core/MensagensSQLite.h"

#include <QByteArrayView>
#include <QStringBuilder>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The measuring sections of a sheet (kind 39) have no storage of their own:
// they travel with their sheet (kind 35), whose storage reads and writes them.
const QList<TTipoRegistro> TIPOS_BANCO = TiposRegistroIntercambio()
                                         + QList<TTipoRegistro>{tregFichaMonitoramento, tregFichaEquipamento,
                                                                tregFichaReferenciaNivel};

const QList<TTipoRegistro> TIPOS_BRUTOS = {
    tregCotas,     tregVazoes,          tregChuvas,   tregClima,       tregQualAgua,
    tregResumoDescarga, tregSedimentos, tregCurvaDescarga, tregPerfilTransversal, tregCotas24,
    tregChuvas2,   tregChuvas24,        tregMedDescADCP, tregMedDescMolinete, tregGranulometria,
};

// Why a database is none of the program's interchange files.
const QString MOTIVO_SEM_TABELA_VERSAO =
    QStringLiteral("O arquivo não é um arquivo de intercâmbio do Tarvo: não tem a tabela Versao");

// Whether the Access file's catalogue names a user table Versao (any case).
bool TemTabelaVersao(const TLeitorMdb &leitor)
{
    return std::any_of(leitor.Tabelas().cbegin(), leitor.Tabelas().cend(), [](const TTabelaMdb &t) {
        return t.Nome.compare(QLatin1String("Versao"), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

TFormatoIntercambio FormatoArquivoIntercambio(const QString &caminho)
{
    // Read through SQLite's file layer: the file may be a database this
    // program has open, whose locks a descriptor closed here would drop. A
    // file that opens but cannot be read (a folder) is unreadable.
    int erro = 0;
    const QByteArray bytes = LerInicioArquivo(caminho, 32, &erro);
    if (erro != 0)
        return TFormatoIntercambio::Ilegivel;
    // Compared in place, nothing copied.
    const QByteArrayView inicio(bytes);
    if (inicio.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return TFormatoIntercambio::SQLite;
    // Jet 3/4 and ACE files: a page header, then the engine's name.
    if (inicio.size() >= 19
        && (inicio.sliced(4, 15) == QByteArrayView("Standard Jet DB")
            || inicio.sliced(4, 15) == QByteArrayView("Standard ACE DB")))
        return TFormatoIntercambio::Access;
    return TFormatoIntercambio::Desconhecido;
}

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
    return FraseFalha(S("a importação de %1 foi desfeita e nenhum registro do arquivo foi gravado").arg(arquivo), motivo);
}

QString LinhaImportacaoInterrompida(const QString &arquivo)
{
    return S("a importação de %1 foi interrompida e nenhum registro do arquivo foi gravado.").arg(arquivo);
}

QString LinhaArquivoNaoImportado(const QString &arquivo)
{
    return S("%1 não foi importado: a importação foi interrompida antes dele.").arg(arquivo);
}

QString LinhaArquivoDanificado(const QString &arquivo, const QStringList &tabelas)
{
    QString causa = S(MSG_BANCO_DANIFICADO);
    if (tabelas.size() == 1)
        causa += S(" na tabela %1").arg(tabelas.first());
    else if (tabelas.size() > 1)
        causa += S(" nas tabelas %1 e %2").arg(tabelas.first(tabelas.size() - 1).join(S(", ")), tabelas.last());
    return FraseFalha(S("nenhum registro do arquivo de intercâmbio %1 foi importado").arg(arquivo), causa);
}

TImportarThread::TImportarThread() = default;
TImportarThread::~TImportarThread() = default;

const QList<TTipoRegistro> &TImportarThread::TiposIntercambio()
{
    return TiposRegistroIntercambio();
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
        relator.EscreverErro(MensagemDaExcecao(std::current_exception()));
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
    // Only read, unless the records go back into it.
    AbrirArquivo(arquivo, caminho, formato, !GravarLocal);
}

void TImportarThread::AbrirArquivo(TDBanco &arquivo, const QString &caminho, TFormatoIntercambio formato,
                                   bool somenteLeitura)
{
    switch (formato) {
    case TFormatoIntercambio::SQLite:
        break;
    case TFormatoIntercambio::Access:
        throw TExcecao(S("arquivos Access não são lidos por esta versão"));
    case TFormatoIntercambio::Ilegivel: {
        int erro = 0;
        LerInicioArquivo(caminho, 1, &erro);
        throw TExcecao(MotivoFalhaLeituraArquivo(erro != 0 ? erro : EIO));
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
    // Only read: opened read-only and left in its journal mode, so a file on
    // read-only media imports and no file changes by being imported.
    arquivo.SomenteLeitura = somenteLeitura;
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
    Gravado = false;
    LinhaConclusao.clear();
}

void TImportarThread::ImportarArquivos(TAcompanhamento &relator, TMemoriaIntercambio *memoria)
{
    TDBanco arquivo;
    TMemoriaIntercambio daExecucao;
    ImportarLista(relator, arquivo, memoria ? *memoria : daExecucao);
    arquivo.Desconectar();
}

void TImportarThread::ImportarArquivos(TAcompanhamento &relator, TDBanco &arquivo, TMemoriaIntercambio *memoria)
{
    TMemoriaIntercambio daExecucao;
    ImportarLista(relator, arquivo, memoria ? *memoria : daExecucao);
}

void TImportarThread::ImportarLista(TAcompanhamento &relator, TDBanco &arquivo, TMemoriaIntercambio &memoria)
{
    // What the run knows of its files goes with it (or stays the caller's).
    struct TFim {
        TImportarThread &i;
        ~TFim() { i.m_memoria = nullptr; }
    } fim{*this};
    m_memoria = &memoria;
    Zerar();
    if (!GravarLocal && !VerificarDireitos(relator))
        return;
    m_parou = false;
    bool todos = true;
    // Stopped: the files not begun are named, none of them opened.
    const auto naoComecados = [&](qsizetype de) {
        for (qsizetype j = de; j < Arquivos.size(); ++j)
            relator.Escrever(LinhaArquivoNaoImportado(Arquivos[j]));
    };
    for (qsizetype i = 0; i < Arquivos.size(); ++i) {
        if (relator.PararPedido()) {
            m_parou = true;
            naoComecados(i);
            break;
        }
        if (!ImportarArquivo(arquivo, Arquivos[i], relator)) {
            todos = false;
            if (m_parou)
                naoComecados(i + 1);
            break;
        }
    }
    if (!GravarLocal)
        AtualizarEstatisticas(*Banco());
    // Every file went in or was refused on its own account: a stop asked
    // from now on (or after the last commit) stopped nothing.
    if (todos && !m_parou)
        relator.MarcarConcluido();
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

// The working copy of an Access file, checked whole as it is copied. An
// answer is the end of the file's import (ImportarArquivo's); none, the
// copy is made and the import goes on from it.
std::optional<bool> TImportarThread::CopiarAccess(const QString &caminho, std::optional<TCopiaTrabalho> &copia,
                                                  TAcompanhamento &relator)
{
    if (GravarLocal) {
        relator.EscreverErro(S("não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos Access (.mdb) "
                               "são somente para leitura."));
        return false;
    }
    std::optional<TLeitorMdb> leitor;
    try {
        leitor.emplace(caminho);
        copia.emplace();
        copia->AoCopiarAccess = AoCopiarAccess;
        if (!copia->CopiarAccess(*leitor, &relator)) {
            // Stopped while the file was copied: nothing of it was stored.
            m_parou = true;
            relator.EscreverErro(LinhaImportacaoInterrompida(caminho));
            return false;
        }
    } catch (const EDAccessDanificado &e) {
        // Checked whole as it is copied, before anything of it is
        // stored: refused as a damaged SQLite file is, and the run goes
        // on with the next file. A database of another program is no
        // damaged interchange file: it is said to be none of them, and
        // ends the run as such a file does.
        if (leitor && !TemTabelaVersao(*leitor)) {
            relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(caminho),
                                            MOTIVO_SEM_TABELA_VERSAO));
            return false;
        }
        relator.EscreverErro(LinhaArquivoDanificado(caminho, {e.Tabela()}));
        return true;
    } catch (...) {
        relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(caminho),
                                        MensagemDaExcecao(std::current_exception())));
        return false;
    }
    return std::nullopt;
}

bool TImportarThread::ImportarArquivo(TDBanco &arquivo, const QString &caminho, TAcompanhamento &relator)
{
    relator.Escrever(S("Iniciando a importação do arquivo ") + caminho + S("..."));
    // Looked up on disk once for the current database and the caller's connection.
    TArquivoEmDisco disco(caminho);
    // Importing the open database would copy it into itself.
    if (disco.AbertoEm(*Banco())) {
        relator.EscreverErro(S("o arquivo ") + caminho + S(" é o banco de dados aberto e não pode ser importado nele mesmo."));
        return false;
    }
    // Nor one of the files SQLite keeps beside it (-wal, -shm, -journal), or
    // beside another database open in the process, which even the read of
    // its first bytes would open as a database and close (dropping SQLite's
    // locks on it).
    if (EhCompanheiroDeBancoAberto(caminho)) {
        relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(caminho),
                                        MotivoArquivoDeBancoAberto(caminho)));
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
    if (formato == TFormatoIntercambio::Access)
        if (const std::optional<bool> fim = CopiarAccess(caminho, copia, relator))
            return *fim;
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
    // The check of the file's pages was made before it was opened.
    bool conferido = false;
    // A file only read is read in one transaction from its version on, its
    // records included (ImportarConteudo): its lock is taken once, and what
    // the version says is what the records are read from.
    std::optional<TLeituraContinua> leitura;
    std::optional<TObjetosArquivoIntercambio> objetos;
    TIntegridadeArquivo integridade;
    try {
        if (copia) {
            AbrirArquivo(daCopia, copia->Caminho());
        } else if (!AbertoParaImportar(arquivo, disco)) {
            arquivo.Desconectar();
            // A file the records go back into is checked on a read-only
            // connection before one opens it for writing (which sets its
            // journal mode): a damaged file is refused byte for byte as it was.
            if (GravarLocal && !relator.PararPedido()) {
                integridade = ConferirAntesDeGravar(caminho, formato, relator);
                conferido = true;
            }
            if (!integridade.Danificado || integridade.Interrompida)
                AbrirArquivo(arquivo, caminho, formato);
        }
        if (!integridade.Danificado || integridade.Interrompida) {
            if (!GravarLocal)
                leitura.emplace(*fonte);
            chave = LerChaveVersao(*fonte, objetos);
        }
        // The user's file is read whole once before anything of it is
        // stored: a damaged one (a table whose first page is another
        // table's reads that table's rows, or none) would be imported in
        // part and called imported. The working copy of an Access file is
        // the program's own (the reader checks the Access file as it copies
        // it). A run stopped stores nothing more: its files need no check
        // (one stopped half-way stores nothing either).
        if (!copia && !conferido && !relator.PararPedido())
            integridade = ConferirIntegridadeArquivo(*fonte, [&relator] { return relator.PararPedido(); });
    } catch (...) {
        leitura.reset();
        relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(caminho),
                                        MensagemDaExcecao(std::current_exception())));
        fonte->Desconectar();
        return false;
    }
    if (integridade.Danificado && !integridade.Interrompida) {
        relator.EscreverErro(LinhaArquivoDanificado(caminho, integridade.Tabelas));
        return true;
    }
    // A file of an older version is imported from its working copy, brought
    // up to the current schema; the user's file is never changed. The copy
    // of an Access file lacks the views (Jet SQL is not copied): it is
    // completed whatever its version.
    if (copia || !AtualizacaoIntercambio::Passos(chave).isEmpty()) {
        // The records come from the working copy: the file is let go.
        leitura.reset();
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
            relator.EscreverErro(FraseFalha(S("não foi possível atualizar o arquivo de intercâmbio %1").arg(caminho),
                                            MensagemDaExcecao(std::current_exception())));
            return false;
        }
    }
    // The file's objects hold for its records while its read transaction
    // holds (they were looked up in it).
    return ImportarConteudo(*fonte, caminho, chave, relator, leitura ? &objetos : nullptr);
}

TIntegridadeArquivo TImportarThread::ConferirAntesDeGravar(const QString &caminho, TFormatoIntercambio formato,
                                                           TAcompanhamento &relator)
{
    TDBanco leitura;
    AbrirArquivo(leitura, caminho, formato, true);
    // A database that is no interchange file is refused here too, before
    // anything opens it for writing.
    std::optional<TObjetosArquivoIntercambio> objetos;
    LerChaveVersao(leitura, objetos);
    const TIntegridadeArquivo integridade =
        ConferirIntegridadeArquivo(leitura, [&relator] { return relator.PararPedido(); });
    leitura.Desconectar();
    return integridade;
}

bool TImportarThread::AbertoParaImportar(TDBanco &arquivo, TArquivoEmDisco &disco) const
{
    return arquivo.Conectado() && arquivo.TipoBanco == tbdArquivoAccess && arquivo.ArquivoDoUsuario
        && arquivo.SomenteLeitura == !GravarLocal && arquivo.ExecucaoNativa() == Banco()->ExecucaoNativa()
        && disco.AbertoEm(arquivo);
}

QString TImportarThread::LerChaveVersao(TDBanco &arquivo, std::optional<TObjetosArquivoIntercambio> &objetos)
{
    // A database of another program (an Access file of anything else, say)
    // has no table Versao: it is said so, not in the database's own words.
    // Told by the file's tables the run reads anyway for its kinds (once per
    // connection and schema version). A file whose tables cannot be listed
    // cannot be read either: the statement below fails with its cause.
    objetos = m_memoria->ObjetosDoArquivo(arquivo);
    // A database with no table at all (an empty Access file) is no damaged
    // file: it holds nothing to import.
    if (objetos && objetos->Tabelas.isEmpty())
        throw TExcecao(S("O arquivo não tem nenhuma tabela: não há nada para importar"));
    if (objetos && !objetos->Tabelas.contains(QByteArrayLiteral("versao")))
        throw TExcecao(MOTIVO_SEM_TABELA_VERSAO);
    TDConsulta consulta(arquivo);
    consulta.Abrir(S("SELECT Versao FROM Versao"));
    return consulta.FimDeDados() ? QString() : ChaveVersao(consulta.LerTexto(S("Versao")));
}

bool TImportarThread::ImportarConteudo(TDBanco &arquivo, const QString &caminho, const QString &chave,
                                       TAcompanhamento &relator,
                                       const std::optional<TObjetosArquivoIntercambio> *conhecidos)
{
    // From here on the file is only read (unless the records go back into
    // it): one read transaction for all its statements, so they read one
    // state of it and its lock is taken once (none begins when the caller
    // holds one already, from the file's version on).
    std::optional<TLeituraContinua> leitura;
    if (!GravarLocal)
        leitura.emplace(arquivo);
    if (chave.isEmpty() && AvisoVersao)
        AvisoVersao();
    relator.Escrever(S("Importando dados da versão ") + chave);

    TDBanco &principal = *Banco();
    TExecucao execucao{relator, arquivo, GravarLocal ? arquivo : principal, principal, *m_memoria, nullptr, nullptr,
                       QString(), true};
    if (const std::optional<TObjetosArquivoIntercambio> objetos =
            conhecidos ? *conhecidos : m_memoria->ObjetosDoArquivo(arquivo)) {
        execucao.Objetos = objetos;
        execucao.Cheias = TabelasComLinhas(arquivo, *objetos);
    }
    const TNovosRegistros novosAntes = Novos;
    const TContagemCopia copiadosAntes = Copiados;
    try {
        // Its pages stay in memory until the commit.
        const TDCacheTrabalho cache(execucao.Destino, Opcoes);
        // The file whole or nothing: one transaction for all its kinds.
        TTransacaoImportacao transacao(execucao.Destino);
        execucao.ImagensOrigem = arquivo.CriarArmazenadorImagem();
        execucao.ImagensDestino = execucao.Destino.CriarArmazenadorImagem();
        // A stop asked before the commit undoes the file.
        for (const TTipoRegistro tipo : TiposRegistroIntercambio()) {
            if (execucao.Perdida)
                break;
            relator.VerificarParada();
            ImportarTipo(execucao, tipo);
        }
        relator.VerificarParada();
        transacao.Concluir();
    } catch (...) {
        Novos = novosAntes;
        Copiados = copiadosAntes;
        Desfeito = true;
        m_parou = m_parou || relator.PararPedido();
        relator.EscreverErro(LinhaImportacaoDesfeita(caminho, MensagemDaExcecao(std::current_exception())));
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
    const QString nome = NomeArquivo.isEmpty() ? Arquivo : NomeArquivo;
    {
        TDBanco intermediario;
        try {
            AbrirArquivo(intermediario, Arquivo);
        } catch (...) {
            relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(nome),
                                            MensagemDaExcecao(std::current_exception())));
            return;
        }
        TDBanco &principal = *Banco();
        TDIndicesAdiados listas;
        TMemoriaIntercambio memoria;
        TExecucao execucao{relator, intermediario, principal, principal, memoria, nullptr, nullptr, Arquivo, false,
                           false, &listas};
        // What the batch copies need made before the transaction opens.
        const std::unique_ptr<TDFonteCopia> fonte =
            principal.Driver() ? principal.Driver()->PrepararFonteCopia(Arquivo) : nullptr;
        try {
            // The pages the run changes stay in memory until its commit.
            const TDCacheTrabalho cache(principal, Opcoes);
            // A transaction of the caller's is committed by the caller, which
            // then writes the closing line.
            const bool propria = !principal.EmTransacao();
            // The records and their recomputations whole or nothing: one
            // transaction (the caller's, when it holds one). A stop asked
            // before the commit undoes all of it.
            TTransacaoImportacao transacao(principal);
            execucao.ImagensOrigem = intermediario.CriarArmazenadorImagem();
            execucao.ImagensDestino = principal.CriarArmazenadorImagem();
            for (const TTipoRegistro tipo : TIPOS_BANCO) {
                if (execucao.Perdida)
                    break;
                relator.VerificarParada();
                ImportarTipo(execucao, tipo);
            }
            QString conclusao;
            if (!execucao.Perdida) {
                relator.VerificarParada();
                conclusao = LinhaConclusaoBanco(nome);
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
                relator.VerificarParada();
            }
            transacao.Concluir();
            Gravado = !execucao.Perdida;
            // Said once it is so: after the commit.
            if (Gravado && propria)
                relator.Escrever(conclusao);
            else if (Gravado)
                LinhaConclusao = conclusao;
        } catch (...) {
            Novos = TNovosRegistros();
            Copiados = TContagemCopia();
            Desfeito = true;
            relator.EscreverErro(LinhaImportacaoDesfeita(nome, MensagemDaExcecao(std::current_exception())));
        }
    }
    // The last copy of the WAL into the file goes on after the run returns:
    // what it committed is safe in the WAL, and the connection waits for the
    // copy when it closes.
    if (checkpoint && Banco()->Driver())
        Banco()->Driver()->ConcluirCheckpointDepois(std::move(checkpoint));
}

QString TImportarThread::LinhaConclusaoBanco(const QString &nome) const
{
    // A run whose converter left lines of the user's files unread says how
    // many, never plain "importado".
    if (LinhasNaoLidas == 1)
        return S("%1 importado, exceto 1 linha que não pôde ser lida.").arg(nome);
    if (LinhasNaoLidas > 1)
        return S("%1 importado, exceto %2 linhas que não puderam ser lidas.").arg(nome).arg(LinhasNaoLidas);
    return nome + S(" importado.");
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
        // Each one is part of the file's transaction: a stop undoes the file.
        relator.VerificarParada();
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
            relator.Escrever(S("Atualização de dados de ")
                             + nome
                             + S(" abortado por erro: ")
                             + MensagemDaExcecao(std::current_exception()));
            banco.VoltarAoPontoSalvamento();  // raises when the whole run is lost
        }
    }
}
