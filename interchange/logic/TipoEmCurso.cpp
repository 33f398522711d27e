// The procedure of one kind of an import run (TImportarThread::ImportarTipo):
// its records listed in the source, then stored in batches, by the driver's
// batch copy where it can and through the record procedure otherwise.

#include "interchange/logic/AdiamentoListas.h"
#include "interchange/logic/ExecucaoImportacao.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/QuadroTrabalho.h"

#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/MensagensSQLite.h"
#include "core/Registro.h"
#include "core/TextoUtf8.h"
#include "data/ArquivoBanco.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DCopiaLote.h"
#include "data/DDriver.h"
#include "data/DImagem.h"
#include "data/DMapaColunas.h"

#include <QElapsedTimer>
#include <QStringBuilder>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// A batch of the import loop ends at RegistrosPorLote records or at this
// much time.
constexpr qint64 MILISSEGUNDOS_POR_LOTE = 1000;

// A source file found damaged while it was read: the file is undone.
class EArquivoDanificado : public TExcecao {
public:
    using TExcecao::TExcecao;
};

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

// Each identifier once, in the order listed. A kind's search source joins its
// records to their references (station, state, entity, ...) by code: a file
// that holds a reference twice (written by an earlier version that added it
// again with every export into the file, or by hand) lists every record that
// names it once per copy, and each record is taken once all the same.
TVetorPersistenteID IdentificadoresUmaVez(TVetorPersistenteID ids)
{
    std::unordered_set<double> vistos;
    vistos.reserve(size_t(ids.size()));
    qsizetype fim = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (vistos.insert(ids.at(i)).second)
            ids[fim++] = ids.at(i);
    }
    ids.resize(fim);
    return ids;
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
        : m_i(importar), m_x(x), m_tipo(tipo), m_textos(x.Memoria.Textos(tipo)), m_nome(m_textos.Nome)
    {
        x.Relator.DefinirProgresso(0, 0);
        x.Relator.DefinirLegenda(m_nome);
        // Two lines for every kind of every file, most with no record: the
        // texts made once for the run's files are shared, not made again.
        x.Relator.Escrever(m_textos.Abertura);
        importar.Total = 0;
        importar.Feitos = 0;
        // A listing refused for its missing source: its line comes again
        // with every later file that lacks it.
        bool recusada = false;
        try {
            TListagemTipo &listagemTipo = x.Memoria.Listagem(x.Origem, tipo);
            const TSqlParametros &listagem = listagemTipo.Listagem;
            const QString &fonte = listagemTipo.Fonte;
            const bool semFonte = listagem.Parametros.isEmpty() && !x.Tem(listagemTipo);
            if (semFonte) {
                if (const std::optional<QString> motivo = x.Memoria.Recusa(listagem.Texto)) {
                    FalhaListagem(*motivo, true);
                    return;
                }
            } else if (x.Vazia(listagemTipo)) {
                // Its search source is there, its table empty: nothing to list.
                return;
            }
            try {
                Ids = IdentificadoresUmaVez(x.Origem.Driver()->ListarIdentificadores(listagem));
            } catch (...) {
                // Kept only when it is the source's absence that SQLite tells.
                const QString motivo = MensagemDaExcecao(std::current_exception());
                if (semFonte && motivo.contains(S("no such table: ") + fonte)) {
                    x.Memoria.GuardarRecusa(listagem.Texto, motivo);
                    recusada = true;
                }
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
            FalhaListagem(MensagemDaExcecao(std::current_exception()), recusada);
            return;
        }
        importar.Total = int(Ids.size());
    }

    // A kind that brings many rows has its table's list indexes put off until
    // the end of the run, by the rule every import shares.
    void AdiarListas()
    {
        if (m_x.Listas && m_destino)
            AdiarListasDaImportacao(m_x.Destino, m_destino->TabelaPrincipal(), Ids.size(), m_i.Opcoes, *m_x.Listas);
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
                    throw TExcecao(MensagemDaExcecao(std::current_exception()));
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
            const QString motivo = MensagemDaExcecao(std::current_exception());
            // A stop asked for may break off the read: the loop ends there.
            if (m_x.Relator.PararPedido())
                return;
            // A listed row that cannot be read (damaged, or missing: the
            // file's index lists a row its table lacks) is not skipped: the
            // file is not imported in part, it is undone.
            Cancelar();
            throw EArquivoDanificado(FalhaDeArquivoDanificado(motivo) ? Danificado(motivo, id) : Ilegivel(motivo, id));
        }
        try {
            Abrir();
            m_x.Destino.MarcarPontoSalvamento();
        } catch (...) {
            // Neither a batch nor a mark: this record alone, as it always was
            // (unless the run's transaction went with the batch).
            Cancelar();
            if (!m_x.Perdida)
                GravarSozinho(*registro, imagens, id);
            return;
        }
        try {
            GravarNaTransacao(*registro, imagens);
            m_x.Destino.LiberarPontoSalvamento();
        } catch (...) {
            FalhaGravacao(MensagemDaExcecao(std::current_exception()), id);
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

    // The kind's last batch confirmed into the file's transaction. After a
    // stop the kind's count is not told: the file's import is undone.
    void Concluir(const TDCopiaLote *copia)
    {
        Confirmar();
        if (copia)
            m_i.Copiados += copia->Contagem();
        if (m_x.Relator.PararPedido())
            return;
        m_x.Relator.Escrever(m_i.Feitos == 0 ? m_textos.Nenhum : LinhaRegistrosTipo(m_i.Feitos, m_nome, S("importado")));
    }

    TVetorPersistenteID Ids;

private:
    // The kind's records could not be listed: none of them is read. A
    // listing refused for its missing source (`recusada`) has its line worded
    // once for all the files that lack it.
    void FalhaListagem(const QString &motivo, bool recusada)
    {
        if (FalhaDeArquivoDanificado(motivo))
            throw EArquivoDanificado(Danificado(motivo, std::nullopt));
        const QString texto = FraseFalha(S("não foi possível ler registros de %1 do arquivo de intercâmbio").arg(m_nome), motivo);
        if (recusada)
            m_x.Relator.Escrever(m_x.Memoria.LinhaRecusa(texto));
        else
            m_x.Relator.EscreverErro(texto);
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

    // A listed record of the file that could not be read, for another
    // reason than a damage SQLite tells.
    QString Ilegivel(QString motivo, double id) const
    {
        while (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        const QString tabela = m_origem ? m_origem->TabelaPrincipal() : m_nome;
        return S("não foi possível ler o registro %1 da tabela %2 do arquivo de intercâmbio (%3)")
            .arg(QString::number(id, 'f', 0), tabela, motivo);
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
        if (registro.TipoRegistro() != tregEstacao || m_x.SemImagens())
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
    void GravarSozinho(TBRegistro &registro, TImagensLidas &imagens, double id)
    {
        try {
            NaTransacao(m_x.Destino, [&] { GravarNaTransacao(registro, imagens); });
        } catch (...) {
            FalhaGravacao(MensagemDaExcecao(std::current_exception()), id);
            return;
        }
        Aceitar(registro.RegistroID);
        ++m_i.Feitos;
        m_x.Relator.DefinirProgresso(m_i.Feitos, m_i.Total);
    }

    // The reason, then the record of the file it came from (its table and
    // identifier), so the user can find and mend it there.
    void FalhaGravacao(const QString &motivo, double id)
    {
        QString razao = motivo.trimmed();
        while (razao.endsWith(QLatin1Char('.')))
            razao.chop(1);
        const QString tabela = m_origem ? m_origem->TabelaPrincipal() : m_nome;
        m_x.Relator.EscreverErro(
            FraseFalha(S("não foi possível gravar registro de %1 no banco de dados").arg(m_nome),
                       razao + S(" (tabela %1, registro %2)").arg(tabela, QString::number(id, 'f', 0))));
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
    const TTextosTipo &m_textos;
    const QString &m_nome;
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
