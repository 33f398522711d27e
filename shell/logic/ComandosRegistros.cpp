/*
 * Carries out the explorer's record and account commands: each one checks the folder kind or the
 * chosen rows, asks for confirmation where deletion needs it, and then writes through a storage
 * object created for the folder's object kind. The database is looked up through BancoAtual at
 * each command, so a command must not keep a storage object for the next one. Level changes run on
 * that connection through Atualizar, which turns most failures into one result box. Area moves go
 * instead to a worker kept between calls, which Movimento replaces when the connection's driver
 * number changes. A true result tells the caller to read its list again.
 */
#include "shell/logic/ComandosRegistros.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"
#include "core/Trabalhador.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/IncorporacaoRegistros.h"

#include <QDebug>


namespace {

const QString TITULO_EXCLUIR = QStringLiteral("Excluir");

// One row of the folder-to-table map. The folder name is UTF-8 because it carries accents, while
// the table name is plain Latin-1; TabelaDaPasta converts each accordingly. Rows with serie false
// disappear when only series folders are wanted.
struct TTabelaPasta {
    const char *pasta;
    const char *tabela;
    bool serie;
};

// Names are compared exactly, accents and case included, so a renamed folder needs its row changed
// here too. The map works in one direction only: "Cotas Médias" and "Cotas 2 Leituras" both lead
// to Cotas, so a table does not identify its folder.
const TTabelaPasta TABELAS[] = {
    {"Bacias", "Bacia", false},
    {"Sub-bacias", "SubBacia", false},
    {"Rios", "Rio", false},
    {"Estados", "Estado", false},
    {"Municípios", "Municipio", false},
    {"Entidades", "Entidade", false},
    {"Estações", "Estacao", false},
    {"Programas de Operação", "PlanTrab", false},
    {"Fichas Descritivas", "fichadescritiva", false},
    {"Método de Obtenção", "MetodoObtencao", false},
    {"Modelo do Equipamento", "modeloequipamento", false},
    {"Observador", "observador", false},
    {"Tipo de Monitoramento", "tipomonitoramento", false},
    {"Tipo de Forma de Transmissão", "TipoFormaTransmissao", false},
    {"Tipo de Equipamento", "TipoEquipamento", false},
    {"Tipo de Marca", "TipoMarca", false},
    {"Cotas Médias", "Cotas", true},
    {"Cotas 2 Leituras", "Cotas", true},
    {"Cotas Horárias", "Cotas24", true},
    {"Vazões Médias", "Vazoes", true},
    {"Vazões Horárias", "Vazoes24", true},
    {"Chuvas Diárias", "Chuvas", true},
    {"Chuvas 2 Leituras", "Chuvas2", true},
    {"Chuvas Horárias", "Chuvas24", true},
    {"Clima", "Clima", true},
    {"Qualidade da Água", "QualAgua", true},
    {"Resumo de Descarga Líquida", "ResumoDescarga", true},
    {"Medição de Descarga ADCP", "MedDescADCP", true},
    {"Medição de Descarga Molinete", "MedDescMolinete", true},
    {"Sedimentos", "Sedimentos", true},
    {"Granulometria", "Granulometria", true},
    {"Curva de Descarga", "CurvaDescarga", true},
    {"Perfil Transversal", "PerfilTransversal", true},
};

// An empty question means the settings ask for none and counts as a yes, without opening a box.
// Otherwise only an explicit yes goes ahead; no and cancel both stop the command.
bool Confirmado(const QString &pergunta)
{
    return pergunta.isEmpty() || PerguntarSimNaoCancelar(pergunta, TITULO_EXCLUIR) == RESPOSTA_SIM;
}

}  // namespace

namespace ComandosRegistros {

// Shares no kind with EhPastaRegistros, so commands that accept both must test both, and a bin
// folder can be told apart for permanent deletion.
bool EhPastaLixeira(int t)
{
    return t == tpaRegExcPlanos || t == tpaRegExcInventario || t == tpaRegExcSeries;
}

bool EhPastaRegistros(int t)
{
    // The bin kinds are left out on purpose of the test: they answer to EhPastaLixeira. The
    // temporary area appears once because series are its only kind here.
    switch (t) {
    case tpaRegPlanos: case tpaRegInventario: case tpaRegSeries:
    case tpaRegNovoPlanos: case tpaRegNovoInventario: case tpaRegNovoSeries:
    case tpaRegImpPlanos: case tpaRegImpInventario: case tpaRegImpSeries:
    case tpaRegTempSeries:
        return true;
    default:
        return false;
    }
}

// Cuts across the two tests above: tpaRegExcSeries is both a bin and a series folder, and
// tpaRegTempSeries is both a records and a series folder.
bool EhPastaSeries(int t)
{
    return t == tpaRegSeries || t == tpaRegNovoSeries || t == tpaRegImpSeries || t == tpaRegExcSeries
        || t == tpaRegTempSeries;
}

bool EhPastaUsuarios(int t) { return t == tpaUsuarios; }

QString TabelaDaPasta(const QString &nomePasta, bool somenteSeries)
{
    // The first matching row wins. With somenteSeries, "Rios" is skipped and gives an empty
    // string, while "Chuvas Diárias" gives "Chuvas"; without it, "Rios" gives "Rio".
    for (const TTabelaPasta &t : TABELAS)
        if ((!somenteSeries || t.serie) && nomePasta == QString::fromUtf8(t.pasta))
            return QString::fromLatin1(t.tabela);
    // Callers must handle this empty result before building SQL; MoverArea and Atualizar turn it
    // into the plain error box.
    return QString();
}

QString PerguntaExcluirSelecionados(int tipoPasta)
{
    const TUConfig &c = Config();
    const QString registros = QStringLiteral("Confirma a exclusão do(s) registro(s) selecionado(s)?");
    // Three separate settings decide whether to ask, one each for the bin, the accounts and the
    // ordinary records, so silencing one leaves the other two questions in place.
    if (EhPastaLixeira(tipoPasta))
        return c.ConfirmaExcluirLixeira ? registros : QString();
    if (EhPastaUsuarios(tipoPasta))
        return c.ConfirmaExcluirUsuarios ? QStringLiteral("Confirma a exclusão do(s) usuário(s) selecionado(s)?")
                                         : QString();
    return c.ConfirmaExcluirReg ? registros : QString();
}

QString PerguntaExcluirConsulta(int tipoPasta)
{
    const TUConfig &c = Config();
    // The users folder has no case of its own here because ExcluirConsulta turns it away before
    // asking.
    const bool perguntar = EhPastaLixeira(tipoPasta) ? c.ConfirmaExcluirLixeira : c.ConfirmaExcluirReg;
    return perguntar ? QStringLiteral("Confirma a exclusão de todos os registros da consulta?") : QString();
}

const QList<TDescricaoAcao> &Acoes()
{
    // Captions and hints go through UTF-8 for their accents, whereas the action names are plain
    // ASCII. The closing empty braces leave the last member of the description at its default
    // value.
    auto a = [](const char *acao, const char *titulo, const char *dica) {
        return TDescricaoAcao{QString::fromLatin1(acao), QString::fromUtf8(titulo), QString::fromUtf8(dica), {}};
    };
    // Built once, at the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const QList<TDescricaoAcao> acoes = {
        a("acExcluirLinhas", "&Excluir Linhas Selecionadas", "Excluir Linhas Selecionadas|Exclui as linhas selecionadas"),
        a("acExcluirLinhasConsulta", "E&xcluir Linhas da Consulta",
          "Excluir Linhas da Consulta|Exclui todas as linhas da consulta corrente"),
        a("acLimparLixeira", "Limpar &Lixeira", "Limpar Lixeira|Limpa a lixeira corrente"),
        a("acRestaurar", "&Restaurar",
          "Restaurar|Restaura as linhas selecionadas da lixeira para sua localização original"),
        a("acPreencherBrancos", "Preencher &Brancos com Selecionados",
          "Preencher Brancos com Selecionados|Preenche dados em branco na área de Registros Permanentes com dados "
          "dos registros selecionados"),
        a("acSubstituirRegistros", "&Substituir Registros com Selecionados",
          "Substituir Registros com Selecionados|Substitui registros na área de Registros Permenentes com dados dos "
          "registros selecionados"),
        a("acPreencherBrancosConsulta", "Preencher &Brancos com Consulta",
          "Preencher Brancos com Consulta|Preenche dados em branco na área de Registros Permanentes com os dados "
          "dos registros da consulta corrente"),
        a("acSubstituirRegistrosConsulta", "&Substituir Registros com Consulta",
          "Substituir Registros com Consulta|Substitui registros na área de Registros Permenentes com dados dos "
          "registros da consulta corrente"),
        a("acEnviarPermanente", "Enviar para Permanentes", ""),
        a("acEnviarNovos", "Enviar para Novos", ""),
        a("acEnviarImportados", "Enviar para Importados", ""),
        a("acEnviarTemporario", "Enviar para Temporários", ""),
        a("acMudarNivelConsist", "Mudar Nível de Consistência", "Muda o Nível de Consistência das linhas selecionadas"),
        a("acNovoUsuario", "N&ovo Usuário...", "Novo Usuário|Cria um novo usuário"),
    };
    return acoes;
}

bool ImportarHabilitado(const TBUsuario &usuario) { return usuario.PodeAlterar(); }

}  // namespace ComandosRegistros

using namespace ComandosRegistros;

// Delegates to the other constructor so that the default callbacks are filled in one place.
// Banco() is dereferenced on the way, so the application-wide database object must exist by now.
TComandosRegistros::TComandosRegistros(TAmbienteComandosRegistros a) : TComandosRegistros(*Banco(), std::move(a))
{
    // Forgets the object just passed on, which makes BancoAtual ask Banco() again at each call.
    // Keeping the pointer would tie the commands to the database of construction time.
    m_banco = nullptr;
}

// Defined here, where TIncorporacaoRegistros is a complete type; the header only declares it, and
// the unique_ptr member could not delete it there.
TComandosRegistros::~TComandosRegistros() = default;

TDBanco &TComandosRegistros::BancoAtual() const
{
    return m_banco ? *m_banco : *Banco();
}

TComandosRegistros::TComandosRegistros(TDBanco &banco, TAmbienteComandosRegistros a) : m_banco(&banco), m_amb(std::move(a))
{
    // Without windows (the window side fills these, see shell/AmbienteComandos.h)
    // the plain box goes to the log and the user dialog is a cancelled one.
    if (!m_amb.Mensagem)
        m_amb.Mensagem = [](const QString &texto) { qInfo().noquote() << texto; };
    if (!m_amb.EditarUsuario)
        m_amb.EditarUsuario = [](TBUsuario &, const TGravacaoUsuario &) { return false; };
    // Whatever is supplied here must return only when the run is over, because MoverArea reads the
    // worker's outcome straight afterwards. The default simply waits and drops the caption.
    if (!m_amb.AguardarTrabalho)
        m_amb.AguardarTrabalho = [](TTrabalhador &trabalhador, const QString &) { trabalhador.Aguardar(); };
}

std::function<TVersoesRegistros(TDBanco &, const TVetorPersistenteID &)>
TComandosRegistros::LeitorVersoes(const TUPasta &pasta)
{
    const int tipo = pasta.TipoPasta;
    // An empty function, not one that returns nothing, tells the list that this folder has no
    // fingerprints to read. Callers must test it before calling.
    if (!(EhPastaLixeira(tipo) || EhPastaRegistros(tipo)) || pasta.TipoObjeto == 0)
        return {};
    // Only the number is captured, not the folder, so the function can outlive pasta and can run
    // later on whichever connection it is given.
    const int objeto = pasta.TipoObjeto;
    return [objeto](TDBanco &banco, const TVetorPersistenteID &ids) {
        std::unique_ptr<TDRegistro> a = banco.CriarArmazenador(objeto);
        return a ? a->Versoes(ids) : TVersoesRegistros();
    };
}

bool TComandosRegistros::ExcluirSelecionados(const TUPasta &pasta, const TVetorPersistenteID &ids,
                                             const TVersoesLista &versoes)
{
    const int tipo = pasta.TipoPasta;
    // Tested before the question, so an empty selection or an unsuitable folder never brings up a
    // box.
    if (ids.isEmpty() || !(EhPastaLixeira(tipo) || EhPastaRegistros(tipo) || EhPastaUsuarios(tipo)))
        return false;
    if (!Confirmado(PerguntaExcluirSelecionados(tipo)))
        return false;
    TCursorEspera espera;
    // Accounts have their own storage and never pass through the recycle bin, so this branch comes
    // before the object-kind storage is created.
    if (EhPastaUsuarios(tipo)) {
        BancoAtual().CriarArmazenadorUsuario()->Eliminar(ids);
        return true;
    }
    std::unique_ptr<TDRegistro> a = BancoAtual().CriarArmazenador(pasta.TipoObjeto);
    // An object kind without storage ends the command with false, leaving the list as it is.
    if (!a)
        return false;
    // Deletion is permanent in two cases: the rows are already in the bin, or the settings turn
    // the bin off. Otherwise the rows are only marked, with 1 here where Restaurar passes 2 for
    // the way back.
    if (EhPastaLixeira(tipo) || !Config().UsaLixeira)
        a->Eliminar(ids, versoes);
    else
        a->MarcarRemovido(ids, 1, true, versoes);
    return true;
}

bool TComandosRegistros::ExcluirConsulta(const TUPasta &pasta, const TCriteriosComando &criterios)
{
    const int tipo = pasta.TipoPasta;
    if (!(EhPastaLixeira(tipo) || EhPastaRegistros(tipo)))
        return false;
    if (!Confirmado(PerguntaExcluirConsulta(tipo)))
        return false;
    TCursorEspera espera;
    std::unique_ptr<TDRegistro> a = BancoAtual().CriarArmazenador(pasta.TipoObjeto);
    if (!a)
        return false;
    // The criteria are resolved to identifiers first, and the deletion then works on that fixed
    // set. Finding nothing still answers true, so the list is read again and shows the empty
    // result.
    const TVetorPersistenteID ids = a->PesquisarIdentificadores(criterios);
    if (ids.isEmpty())
        return true;
    // The whole query in one transaction: all of it, or nothing.
    TAcompanhamento acompanhamento;
    // The second argument chooses marking over permanent deletion. A records folder with
    // UsaLixeira on gives true; a bin folder gives false whatever the setting, since its rows
    // cannot be binned again.
    a->ExcluirConsulta(ids, !EhPastaLixeira(tipo) && Config().UsaLixeira, acompanhamento);
    return true;
}

bool TComandosRegistros::LimparLixeira(const TUPasta &pasta, const TVetorPersistenteID &listados)
{
    if (Config().ConfirmaExcluirLixeira
        && PerguntarSimNaoCancelar(QStringLiteral("Confirma a exclusão de todos os registros da lixeira?"), TITULO_EXCLUIR)
               != RESPOSTA_SIM)
        return false;
    // Declared outside the block because the warning below needs the counts after the storage
    // object and the wait cursor are gone.
    TResultadoLixeira r;
    {
        // The inner block ends the wait cursor's life before MostrarAviso opens, so the user does
        // not answer a box under a busy cursor.
        TCursorEspera espera;
        std::unique_ptr<TDRegistro> a = BancoAtual().CriarArmazenador(pasta.TipoObjeto);
        if (!a)
            return false;
        r = a->EsvaziarLixeira(listados);
    }
    const QString aviso = AvisoLixeira(r);
    if (!aviso.isEmpty())
        MostrarAviso(aviso, TITULO_EXCLUIR);
    // True even after a warning: the bin's content may have changed, and the list has to show what
    // stayed.
    return true;
}

TVetorPersistenteID TComandosRegistros::IdentificadoresLixeira(const TUPasta &pasta, const TCriteriosComando &criterios)
{
    if (!EhPastaLixeira(pasta.TipoPasta))
        return {};
    std::unique_ptr<TDRegistro> a = BancoAtual().CriarArmazenador(pasta.TipoObjeto);
    return a ? a->PesquisarIdentificadores(criterios) : TVetorPersistenteID();
}

QString ComandosRegistros::AvisoLixeira(const TResultadoLixeira &r)
{
    // Each discrepancy adds one line, and the deleted count is put in front only when there is
    // one. With Excluidos 5, Deixados 1 and Ausentes 0 the text has two lines: five deleted, one
    // left in the bin. With both discrepancies at zero the result is empty and LimparLixeira shows
    // nothing.
    QStringList partes;
    if (r.Deixados > 0)
        partes << (r.Deixados == 1 ? QStringLiteral("1 registro da lixeira que a lista não mostrava (colocado na "
                                                    "lixeira por outro usuário depois que a lista foi lida, ou além "
                                                    "do limite de registros da lista) ficou na lixeira.")
                                   : QStringLiteral("%1 registros da lixeira que a lista não mostrava (colocados na "
                                                    "lixeira por outro usuário depois que a lista foi lida, ou além "
                                                    "do limite de registros da lista) ficaram na lixeira.")
                                         .arg(r.Deixados));
    if (r.Ausentes > 0)
        partes << (r.Ausentes == 1 ? QStringLiteral("1 registro da lista já não estava na lixeira (restaurado ou "
                                                    "excluído por outro usuário) e não foi excluído.")
                                   : QStringLiteral("%1 registros da lista já não estavam na lixeira (restaurados ou "
                                                    "excluídos por outro usuário) e não foram excluídos.")
                                         .arg(r.Ausentes));
    if (partes.isEmpty())
        return QString();
    return (r.Excluidos == 1 ? QStringLiteral("1 registro foi excluído da lixeira.")
                             : QStringLiteral("%1 registros foram excluídos da lixeira.").arg(r.Excluidos))
        + QLatin1Char('\n') + partes.join(QLatin1Char('\n'));
}

bool TComandosRegistros::Restaurar(const TUPasta &pasta, const TVetorPersistenteID &ids,
                                   const TVersoesLista &versoes)
{
    if (ids.isEmpty())
        return false;
    TCursorEspera espera;
    std::unique_ptr<TDRegistro> a = BancoAtual().CriarArmazenador(pasta.TipoObjeto);
    if (!a)
        return false;
    // The counterpart of the marking in ExcluirSelecionados, with the list's fingerprints passed
    // along so that a row changed meanwhile is refused.
    a->MarcarRemovido(ids, 2, true, versoes);
    return true;
}

bool TComandosRegistros::Atualizar(const QString &tabela, const QList<TSqlParametros> &comandos,
                                   const TVetorPersistenteID &daLista,
                                   const std::function<void(TDConsulta &)> &conferir)
{
    // Stays false unless the transaction returns normally, so an empty table name reaches the
    // error box with no reason attached.
    bool ok = false;
    QString motivo;  // the database's reason, shown beside the error
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        if (!tabela.isEmpty()) {
            TDBanco &banco = BancoAtual();
            AtualizarNaTransacao(banco, tabela, comandos, daLista, conferir, nullptr);
            // Set before the statistics step: the rows are already written by then, so an ordinary
            // failure there still reports success, as MostrarResultado ignores the reason when ok
            // is true.
            ok = true;
            AtualizarEstatisticasApos(banco, daLista.size());
        }
    } catch (const EUExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));  // the rights message
        return false;
    } catch (const EDConexaoPerdida &) {
        throw;  // the window says so and offers "Reconectar"; nothing was written
    } catch (const EDPermissaoNegada &) {
        // The server refused: the level it gives now becomes the user's (the
        // window's commands follow it) and the refusal names it.
        motivo = MensagemEscritaRecusada(AcompanharNivelDoServidor());
    } catch (const std::exception &e) {
        motivo = MensagemDaExcecao(e);
    }
    // Success, server refusals and general failures all meet here. A missing right has already
    // shown its own message, and a lost connection has left by exception, so neither gets a second
    // box.
    MostrarResultado(ok, motivo);
    return ok;
}

void TComandosRegistros::MostrarResultado(bool ok, const QString &motivo)
{
    if (ok)
        m_amb.Mensagem(SUCESSO_ATUALIZACAO);
    else
        m_amb.Mensagem(motivo.isEmpty() ? ERRO_ATUALIZACAO : ERRO_ATUALIZACAO + QLatin1Char('\n') + motivo);
}

bool TComandosRegistros::MoverArea(const TUPasta &pasta, const TVetorPersistenteID &ids, int area,
                                   const TVersoesLista &versoes)
{
    if (ids.isEmpty())
        return false;
    // The temporary area takes series only. Sending "Rios" there finds no table and ends in the
    // error box, while "Cotas Horárias" gives Cotas24 for any area.
    const QString tabela = TabelaDaPasta(pasta.Nome, area == AREA_TEMPORARIO);
    try {
        // Checked on the calling side before any worker is made or started, so a user without the
        // right costs no connection.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const EUExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));  // the rights message
        return false;
    }
    if (tabela.isEmpty()) {
        MostrarResultado(false, QString());
        return false;
    }
    TDBanco &banco = BancoAtual();
    TIncorporacaoRegistros &movimento = Movimento(banco);
    // Hands over the connection settings rather than the connection, because the worker opens its
    // own. The outcome can be read only after the wait on the next line.
    movimento.MoverArea(banco.Configuracao(), pasta.TipoObjeto, tabela, area, ids, versoes);
    m_amb.AguardarTrabalho(movimento.Trabalhador(), QStringLiteral("Atualizando Registros..."));
    const TTrabalhador &t = movimento.Trabalhador();
    // A stop counts only if the move neither finished nor failed. If "Parar" arrives after the
    // work is complete, Concluido is true and the success box is shown instead.
    if (!movimento.Concluido() && t.Erro().isEmpty() && t.Interrompido()) {
        m_amb.Mensagem(TIncorporacaoRegistros::Interrompida());
        return false;
    }
    if (!t.Erro().isEmpty() && movimento.FalhouConexao()) {
        // The worker could not reach the database: when this connection is
        // gone too, a read on it says so (EDConexaoPerdida, thrown on for
        // "Reconectar"); otherwise the worker's reason is shown.
        try {
            TDConsulta consulta(banco);
            // The count itself is never read; what matters is whether the query throws. The table
            // name comes from the fixed map, the identifier is bound, and ids.first() is valid
            // because an empty selection returned earlier.
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela
                               + QStringLiteral(" WHERE RegistroID = ?"),
                           {ids.first()});
        } catch (const EDConexaoPerdida &) {
            throw;
        } catch (const TExcecao &) {
            // not lost: the worker's reason below
        }
    }
    if (!t.Erro().isEmpty() && movimento.Recusado()) {
        // The server refused the move: as above, the level now held.
        MostrarResultado(false, MensagemEscritaRecusada(AcompanharNivelDoServidor()));
        return false;
    }
    // Reached by a completed move and by failures other than a refusal; an empty worker error is
    // what marks success, for the box and for the caller alike.
    MostrarResultado(t.Erro().isEmpty(), t.Erro());
    return t.Erro().isEmpty();
}

TIncorporacaoRegistros &TComandosRegistros::Movimento(TDBanco &banco)
{
    // The worker's connection lasts while this one does: a database
    // connected again (another file, or the same path replaced meanwhile)
    // gets a worker and connection of its own.
    const quint64 sessao = banco.Driver() ? banco.Driver()->Numero() : 0;
    // For example, a worker made under driver number 3 is reused while the number stays 3 and
    // replaced once it reads 4. A database without a driver counts as 0.
    if (!m_movimento || sessao != m_sessaoMovimento) {
        // Released before the new one is built; assigning directly would construct the second
        // worker while the first still held its connection.
        m_movimento.reset();
        m_movimento = std::make_unique<TIncorporacaoRegistros>();
        m_movimento->ManterConexao();
        m_sessaoMovimento = sessao;
        // The record of prepared settings belongs to the old worker. Left in place, it could make
        // PrepararMovimento believe the new one had its connection open already.
        m_movimentoPreparado.reset();
    }
    return *m_movimento;
}

void TComandosRegistros::SoltarMovimento()
{
    // Dropping the worker is enough to make Movimento build another; the two resets after it keep
    // the remembered session and settings from describing a worker that is gone.
    m_movimento.reset();
    m_sessaoMovimento = 0;
    m_movimentoPreparado.reset();
}

void TComandosRegistros::PrepararMovimento()
{
    TDBanco &banco = BancoAtual();
    if (!banco.Conectado())
        return;
    try {
        // The same right as MoverArea demands, but a refusal stays silent, since the user has not
        // asked for a move at this point.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const EUExcecao &) {
        return;  // no move to make ready
    }
    // Must come before the comparison below: for a new connection this call clears
    // m_movimentoPreparado, and comparing first could match the old worker's settings and return
    // too early.
    TIncorporacaoRegistros &movimento = Movimento(banco);
    const TConfiguracaoBanco configuracao = banco.Configuracao();
    // An empty optional equals no configuration, so a fresh worker always goes on to be prepared.
    if (m_movimentoPreparado == configuracao)
        return;
    movimento.PrepararConexao(configuracao);
    // Recorded only after the request was made, so if that throws, the next call tries again.
    m_movimentoPreparado = configuracao;
}

bool TComandosRegistros::MudarNivel(const TUPasta &pasta, const TVetorPersistenteID &ids, int nivel,
                                    const TVersoesLista &versoes)
{
    // A level outside the two known ones is how a cancelled choice arrives, so it ends quietly,
    // with no box.
    if (ids.isEmpty() || (nivel != NIVEL_BRUTO && nivel != NIVEL_CONSISTIDO))
        return false;
    // Only series tables take a consistency level, hence the restricted lookup. For any other
    // folder the name is empty, no row check is built, and Atualizar runs no statement and shows
    // the error box.
    const QString tabela = TabelaDaPasta(pasta.Nome, true);
    // The rows as the list showed them (what it kept of them checked first).
    return Atualizar(tabela, ComandosMudarNivel(tabela, nivel, ids), {},
                     tabela.isEmpty() ? std::function<void(TDConsulta &)>()
                                      : ConferenciaDaLista(BancoAtual(), pasta.TipoObjeto, tabela, ids, versoes));
}

// Takes ownership of the account, which is destroyed on return, so EditarUsuario must finish with
// the reference and with gravar before it returns.
bool TComandosRegistros::AbrirUsuario(std::unique_ptr<TBUsuario> usuario)
{
    if (!usuario)
        return false;
    // Stored from inside the dialog, so that a refusal keeps it open.
    const TGravacaoUsuario gravar = [this](TBUsuario &u, const QString &novaSenha) -> QString {
        // Storage failures become text for the dialog to show, and an empty string means stored.
        // Exceptions of other types are not caught here and pass through the dialog.
        try {
            BancoAtual().CriarArmazenadorUsuario()->Salvar(u, novaSenha);
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QString();
    };
    return m_amb.EditarUsuario(*usuario, gravar);
}

bool TComandosRegistros::NovoUsuario()
{
    // A new account is a default-constructed one sent down the same path as an existing one, so
    // both share the dialog and the storing step.
    return AbrirUsuario(std::make_unique<TBUsuario>());
}
