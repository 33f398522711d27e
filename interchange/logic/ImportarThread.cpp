#include "interchange/logic/ImportarThread.h"

#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/Registro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DCheckpointParalelo.h"
#include "data/DCopiaEmConjunto.h"
#include "data/DCopiaNativa.h"
#include "data/DMapaColunas.h"
#include "data/DImagem.h"

#include <QElapsedTimer>
#include <QFile>

#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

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
// much time, so that the write lock is never held long.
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

} // namespace

TFormatoIntercambio FormatoArquivoIntercambio(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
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
    TRelatorImportacao &Relator;
    TDBanco &Origem;     // the interchange file or the intermediate database
    TDBanco &Destino;    // where the records go
    TDBanco &Principal;  // the current database (classification)
    std::unique_ptr<TDImagem> ImagensOrigem;
    std::unique_ptr<TDImagem> ImagensDestino;
    // The intermediate database's file (ImportarBanco): its records may be
    // copied a batch at a time.
    QString ArquivoConjunto;
};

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

bool TImportarThread::VerificarDireitos(TRelatorImportacao &relator) const
{
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (...) {
        relator.Erro(MotivoAtual());
        return false;
    }
    return true;
}

void TImportarThread::AbrirArquivo(TDBanco &arquivo, const QString &caminho)
{
    switch (FormatoArquivoIntercambio(caminho)) {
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
    arquivo.Conectar();
}

void TImportarThread::ImportarArquivos(TRelatorImportacao &relator)
{
    Total = 0;
    Feitos = 0;
    Novos = TNovosRegistros();
    CopiadosNativos = 0;
    CarregadosEmBlocos = 0;
    CopiadosEmConjunto = 0;
    LotesSemVerificacao = 0;
    if (!GravarLocal && !VerificarDireitos(relator))
        return;
    TDBanco arquivo;
    for (const QString &caminho : Arquivos) {
        if (!ImportarArquivo(arquivo, caminho, relator))
            break;
    }
    arquivo.Desconectar();
}

bool TImportarThread::ImportarArquivo(TDBanco &arquivo, const QString &caminho, TRelatorImportacao &relator)
{
    relator.Mensagem(S("Iniciando a importação do arquivo ") + caminho + S("..."));
    QString chave;
    try {
        arquivo.Desconectar();
        AbrirArquivo(arquivo, caminho);
        TDConsulta consulta(arquivo);
        consulta.Abrir(S("SELECT Versao FROM Versao"));
        if (!consulta.FimDeDados())
            chave = ChaveVersao(consulta.LerTexto(S("Versao")));
    } catch (...) {
        relator.Erro(S("não foi possível abrir o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
        arquivo.Desconectar();
        return false;
    }
    // The upgrade steps belong to the working copies of legacy Access files;
    // an SQLite file of another key is read as it is.
    if (chave.isEmpty() && AvisoVersao)
        AvisoVersao();
    relator.Mensagem(S("Importando dados da versão ") + chave);

    TDBanco &principal = *Banco();
    TExecucao execucao{relator, arquivo, GravarLocal ? arquivo : principal, principal, nullptr, nullptr, QString()};
    execucao.ImagensOrigem = arquivo.CriarArmazenadorImagem();
    execucao.ImagensDestino = execucao.Destino.CriarArmazenadorImagem();
    for (const TTipoRegistro tipo : TIPOS_INTERCAMBIO) {
        if (relator.Parado())
            break;
        ImportarTipo(execucao, tipo);
    }
    relator.Mensagem(caminho + S(" importado."));
    return true;
}

void TImportarThread::ImportarBanco(TRelatorImportacao &relator)
{
    Total = 0;
    Feitos = 0;
    Novos = TNovosRegistros();
    CopiadosNativos = 0;
    CarregadosEmBlocos = 0;
    CopiadosEmConjunto = 0;
    LotesSemVerificacao = 0;
    if (!VerificarDireitos(relator))
        return;
    // The current file's pages go from the WAL into the file on a thread of
    // their own while the batches and the recomputations commit.
    const std::unique_ptr<TDCheckpointParalelo> checkpoint =
        CheckpointParalelo ? TDCheckpointParalelo::Iniciar(*Banco()) : nullptr;
    {
        TDBanco intermediario;
        try {
            AbrirArquivo(intermediario, Arquivo);
        } catch (...) {
            relator.Erro(S("não foi possível abrir o arquivo de intercâmbio. ") + MotivoAtual() + S("."));
            return;
        }
        TDBanco &principal = *Banco();
        TExecucao execucao{relator, intermediario, principal, principal, nullptr, nullptr, Arquivo};
        execucao.ImagensOrigem = intermediario.CriarArmazenadorImagem();
        execucao.ImagensDestino = principal.CriarArmazenadorImagem();
        for (const TTipoRegistro tipo : TIPOS_BANCO) {
            if (relator.Parado())
                break;
            ImportarTipo(execucao, tipo);
        }
        relator.Mensagem(Arquivo + S(" importado."));
        execucao.ImagensOrigem.reset();
        intermediario.Desconectar();
    }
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
    for (const TRecalculo &r : recalculos) {
        const QString nome = S(r.Nome);
        relator.Mensagem(S("Atualizando dados de ") + nome + S("..."));
        try {
            (Conversor->*r.Operacao)(*Banco(), Novos);
            relator.Mensagem(S("Dados de ") + nome + S(" atualizados..."));
        } catch (...) {
            relator.Mensagem(S("Atualização de dados de ") + nome + S(" abortado por erro: ") + MotivoAtual());
        }
    }
}

void TImportarThread::ImportarTipo(TExecucao &x, TTipoRegistro tipo)
{
    const QString nome = NomeTipoRegistro(tipo);
    std::unique_ptr<TDRegistro> armOrigem;
    std::unique_ptr<TDRegistro> armDestino;
    std::unique_ptr<TDRegistro> armPrincipal;
    x.Relator.Progresso(0, 0);
    x.Relator.TipoRegistro(tipo);
    x.Relator.Mensagem(S("Importanto registros de ") + nome + S("..."));
    Total = 0;
    Feitos = 0;

    TVetorPersistenteID ids;
    try {
        armOrigem = x.Origem.CriarArmazenador(tipo);
        armDestino = x.Destino.CriarArmazenador(tipo);
        armPrincipal = x.Principal.CriarArmazenador(tipo);
        if (!armOrigem || !armDestino || !armPrincipal)
            throw TExcecao(S("Não há armazenador para o tipo de registro %1").arg(tipo));
        TBItemConsulta item;
        item.DadoID = DADO_REGISTRO_ID;
        item.Mostrar = true;
        const TSqlParametros pesquisa = armOrigem->MontarPesquisaParametros({item});
        // On SQLite the same search on the native statement (no row of values
        // built per identifier); elsewhere, or should it fail, through the
        // driver, which tells the failure as it always did.
        bool listados = false;
        try {
            listados = TDCopiaNativa::ListarIdentificadores(x.Origem, pesquisa, ids);
        } catch (...) {
            ids.clear();
        }
        if (!listados) {
            TDConsulta consulta(x.Origem);
            consulta.Abrir(pesquisa);
            for (; !consulta.FimDeDados(); consulta.Proximo())
                ids.append(consulta.LerFloat(S("RegistroID")));
        }
    } catch (...) {
        x.Relator.Erro(S("não foi possível ler registros de ") + nome + S(" do arquivo de intercâmbio. ")
                       + MotivoAtual() + S("."));
        ids.clear();
    }

    Total = int(ids.size());

    // What a record becomes before it is stored: a new record of the
    // Importados area, classified, marked raw.
    const auto preparar = [&](TBRegistro &registro) {
        registro.RegistroID = 0;
        registro.Importado = AREA_IMPORTADO;
        registro.Temporario = 0;
        registro.Removido = REMOVIDO_NAO;
        // Classified with the level it had in the file, before the raw marking.
        registro.ImportadoRepetido = Repetido ? armPrincipal->ClassificarRepetido(registro) : REPETIDO_NENHUM;
        if (Bruto && TipoBruto(tipo)) {
            if (auto *medicao = dynamic_cast<TBMedicao *>(&registro))
                medicao->NivelConsistencia = NIVEL_BRUTO;
        }
    };
    // The native copier of the plain series kinds between two SQLite files;
    // a record it cannot store goes through the record procedure below.
    std::unique_ptr<TDCopiaNativa> copia;
    if (CopiaNativa && !ids.isEmpty()) {
        try {
            copia = TDCopiaNativa::Criar(x.Origem, *armOrigem, x.Destino, *armDestino, preparar);
        } catch (...) {
            copia.reset();
        }
    }
    // The batch copy (ImportarBanco only); the rows it cannot take go the
    // ways above, in their place.
    std::unique_ptr<TDCopiaEmConjunto> conjunto;
    if (CopiaEmConjunto && !Repetido && !x.ArquivoConjunto.isEmpty() && &x.Destino == &x.Principal
        && !ids.isEmpty()) {
        try {
            conjunto = TDCopiaEmConjunto::Criar(x.Origem, x.ArquivoConjunto, *armOrigem, x.Destino, *armDestino,
                                                preparar);
        } catch (...) {
            conjunto.reset();
        }
    }
    // The store of one record (inside the open transaction).
    const auto gravar = [&](TBRegistro &registro, TListaImagens &imagens) {
        preparar(registro);
        // Stored once and let go: no fingerprint read back.
        armDestino->SalvarSemVersao(registro);
        for (auto &imagem : imagens) {
            imagem->ImagemID = 0;
            imagem->RegistroID = registro.RegistroID;
            x.ImagensDestino->Salvar(*imagem);
        }
    };
    const auto falhaGravacao = [&](const QString &motivo) {
        x.Relator.Erro(S("não foi possível gravar registro de ") + nome + S(" no banco de dados. ") + motivo + S("."));
    };

    // The records are committed in batches: one transaction per batch, a
    // savepoint per record, so a record that fails leaves nothing of itself
    // and the batch goes on. A record counts once stored in the batch; should
    // the batch be lost as a whole (its commit refused, or the server dropped
    // the transaction on a failure), its records are stored again one
    // transaction each, so the outcome is that of one transaction per record.
    // A record the copier stored is held by its source identifier (loaded
    // again should its batch be stored again).
    struct TGravado {
        std::unique_ptr<TBRegistro> Registro;
        TListaImagens Imagens;
        double Origem = 0;
        double Novo = 0;
    };
    std::vector<TGravado> lote;
    bool loteAberto = false;
    QElapsedTimer relogioLote;
    // The audit date is read once per batch, as one save of many records does.
    std::optional<THojeGravacao> hojeLote;
    const auto aceitar = [&](double novo) {
        if (&x.Destino == &x.Principal)
            Novos.Acrescentar(tipo, novo);
    };
    const auto fimDoLote = [&] {
        loteAberto = false;
        hojeLote.reset();
        if (copia)
            copia->Esquecer();
    };
    // Every record of the lost batch again, in its own transaction.
    const auto refazerLote = [&] {
        Feitos -= int(lote.size());
        for (TGravado &g : lote) {
            try {
                if (!g.Registro)
                    g.Registro = armOrigem->Carregar(g.Origem);
                NaTransacao(x.Destino, [&] { gravar(*g.Registro, g.Imagens); });
            } catch (...) {
                falhaGravacao(MotivoAtual());
                continue;
            }
            aceitar(g.Registro->RegistroID);
            ++Feitos;
            x.Relator.Progresso(Feitos, Total);
        }
        lote.clear();
    };
    const auto cancelarLote = [&] {
        fimDoLote();
        try {
            x.Destino.CancelarTransacao();
        } catch (...) {
        }
        refazerLote();
    };
    const auto confirmarLote = [&] {
        if (!loteAberto)
            return;
        try {
            if (copia)
                copia->Descarregar();
        } catch (...) {
            cancelarLote();
            return;
        }
        fimDoLote();
        try {
            x.Destino.ConfirmarTransacao();
        } catch (...) {
            refazerLote();
            return;
        }
        for (TGravado &g : lote)
            aceitar(g.Registro ? g.Registro->RegistroID : g.Novo);
        lote.clear();
    };
    const auto abrirLote = [&] {
        if (!loteAberto) {
            x.Destino.IniciarTransacao();
            loteAberto = true;
            hojeLote.emplace();
            relogioLote.start();
        }
    };
    const auto gravado = [&](TGravado g) {
        lote.push_back(std::move(g));
        ++Feitos;
        x.Relator.Progresso(Feitos, Total);
        if (int(lote.size()) >= RegistrosPorLote || relogioLote.elapsed() >= MILISSEGUNDOS_POR_LOTE)
            confirmarLote();
    };

    // The records of the record procedure read ahead, a block at a time.
    std::unordered_map<double, std::unique_ptr<TBRegistro>> lidos;
    const bool emBlocos = CarregarEmBlocos && !copia && armOrigem && armOrigem->MapaCopia();
    const qsizetype tamanhoBloco = qMax(RegistrosPorLote, TAMANHO_LOTE_IDENTIFICADORES);
    qsizetype proximoBloco = 0;
    // The records before this position go the per-record way (one the batch
    // copy could not take, or a batch whose statement failed).
    qsizetype porRegistroAte = 0;
    QList<double> novosConjunto;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (x.Relator.Parado())
            break;
        if (conjunto && i >= porRegistroAte) {
            // What is left of the batch open (a whole batch when none is).
            const qsizetype quantos = qMin(ids.size() - i, qsizetype(qMax(1, RegistrosPorLote - int(lote.size()))));
            int copiados = -1;
            bool parado = false;
            novosConjunto.clear();
            try {
                abrirLote();
                // The counter as the records before left it.
                if (copia) {
                    copia->Descarregar();
                    copia->Esquecer();
                }
                copiados = conjunto->Copiar(ids, i, quantos);
                if (copiados > 0) {
                    // Reported and stoppable record by record, as the others:
                    // those after a stop are not kept.
                    int aceitos = copiados;
                    for (int k = 0; k < copiados; ++k) {
                        if (k > 0 && x.Relator.Parado()) {
                            aceitos = k;
                            parado = true;
                            break;
                        }
                        x.Relator.Progresso(Feitos + k + 1, Total);
                    }
                    copiados = conjunto->Concluir(aceitos, novosConjunto);
                }
            } catch (...) {
                // The batch is gone: stored again record by record, and these
                // go the per-record way.
                if (loteAberto)
                    cancelarLote();
                copiados = -1;
            }
            if (copiados > 0) {
                CopiadosEmConjunto += copiados;
                for (int k = 0; k < copiados; ++k) {
                    lote.push_back(TGravado{nullptr, {}, ids.at(i + k), novosConjunto.at(k)});
                    ++Feitos;
                }
                if (parado)
                    break;
                if (int(lote.size()) >= RegistrosPorLote || relogioLote.elapsed() >= MILISSEGUNDOS_POR_LOTE)
                    confirmarLote();
                i += copiados;
                if (copiados == quantos) {
                    --i;
                    continue;
                }
            }
            // The row that stopped it, or the whole batch, the other way.
            porRegistroAte = copiados < 0 ? i + quantos : i + 1;
            if (x.Relator.Parado())
                break;
        }
        const double id = ids.at(i);
        if (emBlocos && i >= proximoBloco) {
            proximoBloco = qMin(ids.size(), i + tamanhoBloco);
            lidos.clear();
            try {
                lidos = armOrigem->CarregarParaCopia(ids.mid(i, proximoBloco - i));
            } catch (...) {
                // Each record is loaded alone, and tells its own failure.
                lidos.clear();
            }
        }
        if (copia) {
            bool copiado = false;
            double novo = 0;
            try {
                abrirLote();
                copiado = copia->Copiar(id, novo);
                // The record procedure draws from the counter itself.
                if (!copiado)
                    copia->Descarregar();
            } catch (...) {
                // Neither a batch nor the counter: the record procedure decides.
                if (loteAberto)
                    cancelarLote();
                copiado = false;
            }
            if (copiado) {
                ++CopiadosNativos;
                gravado(TGravado{nullptr, {}, id, novo});
                continue;
            }
            copia->Esquecer();
        }
        std::unique_ptr<TBRegistro> registro;
        TListaImagens imagens;
        try {
            if (const auto lido = lidos.find(id); lido != lidos.end()) {
                registro = std::move(lido->second);
                lidos.erase(lido);
                ++CarregadosEmBlocos;
            } else {
                registro = armOrigem->Carregar(id);
            }
            if (registro->TipoRegistro() == tregEstacao) {
                TBItemConsulta itemImagem;
                itemImagem.DadoID = DADO_IMAGEM_ID;
                itemImagem.Mostrar = true;
                TBItemConsulta itemRegistro;
                itemRegistro.DadoID = DADO_IMAGEM_REGISTRO_ID;
                // A number the builder binds, never pasted text.
                itemRegistro.Igual = QString::number(registro->RegistroID, 'f', 0);
                imagens = x.ImagensOrigem->Pesquisar({itemImagem, itemRegistro});
                for (auto &imagem : imagens)
                    x.ImagensOrigem->CarregarBits(*imagem);
            }
        } catch (...) {
            x.Relator.Erro(S("não foi possível ler registro de ") + nome + S(" do arquivo de intercâmbio. ")
                           + MotivoAtual() + S("."));
            continue;
        }

        try {
            abrirLote();
            x.Destino.MarcarPontoSalvamento();
        } catch (...) {
            // Neither a batch nor a mark: this record alone, as it always was.
            if (loteAberto)
                cancelarLote();
            try {
                NaTransacao(x.Destino, [&] { gravar(*registro, imagens); });
            } catch (...) {
                falhaGravacao(MotivoAtual());
                continue;
            }
            aceitar(registro->RegistroID);
            ++Feitos;
            x.Relator.Progresso(Feitos, Total);
            continue;
        }

        try {
            gravar(*registro, imagens);
            x.Destino.LiberarPontoSalvamento();
        } catch (...) {
            falhaGravacao(MotivoAtual());
            try {
                x.Destino.VoltarAoPontoSalvamento();
            } catch (...) {
                // The server dropped the whole transaction with the failure.
                cancelarLote();
            }
            continue;
        }
        gravado(TGravado{std::move(registro), std::move(imagens), id, 0});
    }
    // Also after Stop: what was stored so far is kept.
    confirmarLote();
    if (conjunto)
        LotesSemVerificacao += conjunto->LotesSemVerificacao();

    x.Relator.Mensagem(QString::number(Feitos) + S(" registros de ") + nome + S(" importados."));
}
