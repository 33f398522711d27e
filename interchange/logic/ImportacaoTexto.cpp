#include "interchange/logic/ImportacaoTexto.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "data/CompanheirosSQLite.h"
#include "data/DArmazenador.h"
#include "data/Recurso.h"

#include <QFile>
#include <QScopeGuard>

#include "data/DBanco.h"
#include "data/DCheckpointParalelo.h"
#include "data/DConsulta.h"
#include "data/DCopiaLote.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

// The converter's recomputations, once the converter offers them.
template <class T>
IRecalculoImportacao *Recalculo(T &conversor)
{
    if constexpr (std::is_base_of_v<IRecalculoImportacao, T>)
        return &conversor;
    else
        return nullptr;
}

bool Remover(const QString &caminho)
{
    for (const QString &companheiro : CompanheirosSQLite(caminho))
        QFile::remove(companheiro);
    return !QFile::exists(caminho) || QFile::remove(caminho);
}

} // namespace

void NovoArquivoIntermediario(const QString &caminho, int tamanhoPagina)
{
    if (!Remover(caminho))
        throw TExcecao(S("o arquivo não pode ser apagado"));
    CriarArquivoIntermediario(caminho, tamanhoPagina);
}

bool IniciarImportacaoArquivo(TAcompanhamento &relator, const QString &intermediario, int tamanhoPagina)
{
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        relator.EscreverErro(e.Mensagem());
        return false;
    }
    try {
        NovoArquivoIntermediario(intermediario, tamanhoPagina);
    } catch (const TExcecao &e) {
        relator.EscreverErro(
            FraseFalha(S("não foi possível criar o banco de dados intermediário %1").arg(intermediario), e.Mensagem()));
        return false;
    }
    return true;
}

bool ImportarIntermediarioBruto(TAcompanhamento &relator, const QString &intermediario,
                                const TOpcoesVelocidade &opcoes, bool repetido, IRecalculoImportacao *conversor,
                                const QString &nomeArquivo, int linhasNaoLidas)
{
    TImportarThread importar;
    importar.Arquivo = intermediario;
    importar.NomeArquivo = nomeArquivo;
    importar.LinhasNaoLidas = linhasNaoLidas;
    importar.Opcoes = opcoes;
    importar.Bruto = true;
    importar.Repetido = repetido;
    importar.Conversor = conversor;
    importar.ImportarBanco(relator);
    return importar.Gravado;
}

namespace {

// The run's one choice of where the series rows go: straight into the current
// database when its driver takes new rows so, it holds no transaction of
// someone else's, the user may write there and the file (read) has series
// lines enough; else through the intermediate file with the other records.
bool SeriesDiretamente(TDBanco &banco, const TImportarArquivoTexto &conversor)
{
    if (!banco.Driver() || !banco.Driver()->RecebeLinhasDiretas() || banco.EmTransacao()
        || !conversor.SeriesBastantes())
        return false;
    // The import loop refuses the others, with its own message.
    try {
        VerificarAcesso(banco, NIVEL_USUARIO_TECNICO);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void TImportacaoTexto::Executar(TAcompanhamento &relator)
{
    Copiados = TContagemCopia();
    Diretos = 0;
    TAcompanhamentoConversao propria;
    TAcompanhamentoConversao &conversao = Conversao ? *Conversao : propria;
    conversao.Reiniciar();
    const auto falhar = [&](const QString &causa) {
        relator.EscreverErro(causa);
        emit conversao.Falha(causa);
    };
    // A fresh intermediate database: nothing of an earlier run stays in it.
    try {
        NovoArquivoIntermediario(Intermediario, Opcoes.PaginaIntermediario);
    } catch (const TExcecao &e) {
        falhar(FraseFalha(S("não foi possível criar o banco de dados intermediário %1").arg(Intermediario), e.Mensagem()));
        return;
    }

    // The whole file in one transaction of the current database: the station
    // lines, the records the import stores and their recomputations are
    // committed together at the end, or not at all. A file of many series
    // lines may have them written once, straight into that transaction by
    // the conversion (the transaction is open through it); the other records
    // go through the intermediate database.
    TDBanco &banco = *Banco();
    // The current file's pages go from the WAL into the file on a thread of
    // their own, also after the commit of the run's transaction, which is
    // this routine's (the loop's own copy would end before it).
    std::unique_ptr<TDCheckpointParalelo> checkpoint;
    if (Opcoes.Paralelo.Checkpoint && banco.Driver())
        checkpoint = banco.Driver()->IniciarCheckpointParalelo();
    const auto soltarCheckpoint = qScopeGuard([&] {
        if (checkpoint && banco.Driver())
            banco.Driver()->ConcluirCheckpointDepois(std::move(checkpoint));
    });
    std::optional<TTransacaoImportacao> transacao;
    // The pages the run changes stay in memory until its commit.
    std::optional<TDCacheTrabalho> cache;
    auto conversor = std::make_unique<TImportarArquivoTexto>();
    conversor->Opcoes = Opcoes;
    // The station lines are held back until the conversion is over.
    conversor->ReterEstacoes = true;
    QStringList erros;
    QString ultimoErro;
    // Called on this thread, whatever thread the conversion's feedback lives on.
    const QMetaObject::Connection linhas =
        QObject::connect(&conversao, &TAcompanhamento::Linha, [&](const QString &linha) {
            if (linha.startsWith(S("ERRO: ")))
                ultimoErro = linha.mid(6);
            relator.Escrever(linha);
        });
    const QMetaObject::Connection parada =
        QObject::connect(&conversao, &TAcompanhamento::Progresso, [&](int, int) {
            if (relator.PararPedido())
                conversao.PedirParada();
        });
    if (relator.PararPedido())
        conversao.PedirParada();
    emit conversao.EmConversao(true);
    TOrigensImportacao origens;
    origens.Cotas = origens.Vazoes = origens.Chuvas = -1;  // no origin chosen
    bool convertido = false;
    {
        const auto desligar = qScopeGuard([&] {
            QObject::disconnect(linhas);
            QObject::disconnect(parada);
        });
        // The file is read once: what it holds picks the route.
        const bool lido = conversor->LerArquivo(Texto, conversao);
        if (lido && SeriesDiretamente(banco, *conversor)) {
            try {
                cache.emplace(banco, Opcoes);
                transacao.emplace(banco);
            } catch (const TExcecao &e) {
                emit conversao.EmConversao(false);
                falhar(LinhaImportacaoDesfeita(Texto, e.Mensagem()));
                return;
            }
            conversor->SeriesDiretas = &banco;
        }
        convertido = lido && conversor->ImportarArquivoTexto(Texto, Intermediario, origens, erros, conversao);
        conversao.AvisarPosicaoFinal();
    }
    emit conversao.EmConversao(false);
    if (!convertido) {
        // Stopped while the file was read: nothing of it was stored.
        if (relator.PararPedido()) {
            relator.EscreverErro(LinhaImportacaoInterrompida(Texto));
            return;
        }
        // The converter wrote its own ERRO line.
        if (ultimoErro.isEmpty())
            relator.EscreverErro(ultimoErro = S("não foi possível converter o arquivo %1.").arg(Texto));
        emit conversao.Falha(ultimoErro);
        return;
    }
    if (!erros.isEmpty())
        emit conversao.ErrosGranulometria(erros);
    ImportarConvertido(relator, conversao, *conversor, transacao);
}

void TImportacaoTexto::ImportarConvertido(TAcompanhamento &relator, TAcompanhamentoConversao &conversao,
                                          TImportarArquivoTexto &conversor,
                                          std::optional<TTransacaoImportacao> &transacao)
{
    TDBanco &banco = *Banco();
    // The batch copy attaches the intermediate file, which SQLite does only
    // outside a transaction: attached first, let go after the transaction
    // (a transaction open through the conversion copies row by row).
    const std::unique_ptr<TDFonteCopia> fonte =
        banco.Driver() && !transacao ? banco.Driver()->PrepararFonteCopia(Intermediario) : nullptr;
    if (!transacao) {
        try {
            transacao.emplace(banco);
        } catch (const TExcecao &e) {
            const QString causa = LinhaImportacaoDesfeita(Texto, e.Mensagem());
            relator.EscreverErro(causa);
            emit conversao.Falha(causa);
            return;
        }
    }
    conversor.GravarEstacoesRetidas(relator);

    TImportarThread importar;
    importar.Arquivo = Intermediario;
    importar.NomeArquivo = Texto;
    importar.Opcoes = Opcoes;
    importar.Bruto = false;
    importar.Repetido = false;
    importar.Conversor = Recalculo(conversor);
    importar.Diretos = conversor.GravadasDiretas;
    for (const TVetorPersistenteID &ids : std::as_const(importar.Diretos.PorTipo))
        Diretos += int(ids.size());
    // The stations its station lines added are the run's own, as the loop's.
    for (const double id : std::as_const(conversor.EstacoesCriadas))
        importar.Diretos.Acrescentar(tregEstacao, id);
    importar.ImportarBanco(relator);
    Copiados = importar.Copiados;
    try {
        transacao->Concluir();
    } catch (const TExcecao &e) {
        if (!importar.Desfeito)
            relator.EscreverErro(LinhaImportacaoDesfeita(Texto, e.Mensagem()));
        return;
    }
    // The file is stored: said now, and a stop asked from here on stops nothing.
    if (!importar.LinhaConclusao.isEmpty()) {
        relator.Escrever(importar.LinhaConclusao);
        relator.MarcarConcluido();
    }
}
