#include "interchange/logic/ImportacaoTexto.h"

#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Excecoes.h"
#include "data/Recurso.h"

#include <QFile>

#include "data/DBanco.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

// Updates of the wait window's counters over one file.
constexpr int PASSOS_PROGRESSO = 200;

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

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
    for (const char *sufixo : {"-wal", "-shm", "-journal"})
        QFile::remove(caminho + QLatin1String(sufixo));
    return !QFile::exists(caminho) || QFile::remove(caminho);
}

} // namespace

void TImportacaoTexto::Executar(TRelatorImportacao &relator)
{
    const auto falhar = [&](const QString &causa) {
        relator.Erro(causa);
        if (Falha)
            Falha(causa);
    };
    // A fresh intermediate database: nothing of an earlier run stays in it.
    try {
        if (!Remover(Intermediario))
            throw TExcecao(S("o arquivo não pode ser apagado"));
        CriarArquivoIntermediario(Intermediario, Opcoes.PaginaIntermediario);
    } catch (const TExcecao &e) {
        falhar(S("não foi possível criar o banco de dados intermediário %1. %2.").arg(Intermediario, e.Mensagem()));
        return;
    }

    // The whole file in one transaction of the current database: the station
    // records the conversion writes, the records the import stores and their
    // recomputations are committed together at the end, or not at all.
    std::optional<TTransacaoImportacao> transacao;
    try {
        transacao.emplace(*Banco());
    } catch (const TExcecao &e) {
        falhar(LinhaImportacaoDesfeita(Texto, e.Mensagem()));
        return;
    }

    auto conversor = std::make_unique<TImportarArquivoTexto>();
    conversor->Opcoes = Opcoes;
    QStringList erros;
    QString ultimoErro;
    // The counters go to the window about two hundred times over the file,
    // not once per line (each call crosses to the window's thread), and the
    // last position always goes.
    int ultimaLinhas = -1, ultimaProcessadas = -1;
    int enviadaLinhas = -1, enviadaProcessadas = -1;
    const auto enviar = [&] {
        if (ProgressoConversao && (ultimaLinhas != enviadaLinhas || ultimaProcessadas != enviadaProcessadas)) {
            enviadaLinhas = ultimaLinhas;
            enviadaProcessadas = ultimaProcessadas;
            ProgressoConversao(ultimaLinhas, ultimaProcessadas);
        }
    };
    TRelatorFuncoes conversao(
        [&](const QString &linha) {
            if (linha.startsWith(S("ERRO: ")))
                ultimoErro = linha.mid(6);
            relator.Mensagem(linha);
        },
        [&](int processadas, int linhas) {
            ultimaLinhas = linhas;
            ultimaProcessadas = processadas;
            const int passo = std::max(1, linhas / PASSOS_PROGRESSO);
            if (linhas != enviadaLinhas || processadas == linhas || processadas - enviadaProcessadas >= passo
                || processadas < enviadaProcessadas)
                enviar();
        },
        [&] { return relator.Parado(); });
    if (Conversao)
        Conversao(true);
    TOrigensImportacao origens;
    origens.Cotas = origens.Vazoes = origens.Chuvas = -1;  // no origin chosen
    const bool convertido = conversor->ImportarArquivoTexto(Texto, Intermediario, origens, erros, conversao);
    enviar();
    if (Conversao)
        Conversao(false);
    if (!convertido) {
        if (relator.Parado())
            return;
        // The converter wrote its own ERRO line.
        if (ultimoErro.isEmpty())
            relator.Erro(ultimoErro = S("não foi possível converter o arquivo %1.").arg(Texto));
        if (Falha)
            Falha(ultimoErro);
        return;
    }
    if (!erros.isEmpty() && ErrosGranulometria)
        ErrosGranulometria(erros);

    TImportarThread importar;
    importar.Arquivo = Intermediario;
    importar.Opcoes = Opcoes;
    importar.Bruto = false;
    importar.Repetido = false;
    importar.Conversor = Recalculo(*conversor);
    importar.ImportarBanco(relator);
    try {
        transacao->Concluir();
    } catch (const TExcecao &e) {
        if (!importar.Desfeito)
            relator.Erro(LinhaImportacaoDesfeita(Texto, e.Mensagem()));
    }
}
