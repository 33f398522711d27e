// The explorer's menu commands bound to the command classes: database and
// login commands, record commands, the window dispatch, the new-record
// submenu and the statistics and status updates.
#include "shell/FormBanco.h"

#include "core/Constantes.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DUsuario.h"
#include "shell/AmbienteComandos.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ExclusaoConsulta.h"
#include "shell/logic/IncorporacaoRegistros.h"
#include "shell/FormAtualizaEstatistica.h"
#include "shell/FormProgresso.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

void TFormBanco::LigarComandosDoSistema()
{
    TAmbienteComandosBanco ambiente;
    ambiente.DefinirLegenda = [this](const QString &legenda) { setWindowTitle(legenda); };
    ambiente.MontarEstrutura = [this] { MontarEstrutura(); };
    ambiente.LimparPasta = [this] {
        Modelo->Fechar();
        PastaAtual = nullptr;
        DefinirTituloPasta(QString());
        lvPasta->hide();
        pnlDados->hide();
    };
    ambiente.ReabrirPasta = [this] {
        if (TUPasta *pasta = TArvorePastas::Reencontrar(*Pastas, m_pastaAntesDaQueda))
            SelecionarPasta(pasta);
        m_pastaAntesDaQueda = {};
    };
    m_cmdBanco = std::make_shared<TComandosBanco>(AmbienteJanelas(ambiente));
    // "Reconectar" after a lost server connection, from any window's command.
    TFormFilho::DefinirReconexao([explorador = QPointer<TFormBanco>(this)] {
        if (explorador)
            explorador->Reconectar();
    });
    m_cmdRegistros = std::make_shared<TComandosRegistros>(AmbienteJanelas(TAmbienteComandosRegistros()));

    LigarComandosBanco();
    LigarComandosRegistros();
    LigarComandosEstatistica();

    // Tools, charts and procedures of the tree.
    AoAbrirFuncao = [](TUPasta &p) { Despacho::ExecutarFuncao(p.TipoObjeto); };
    AoAbrirGrafico = [](TUPasta &p) { Despacho::AbrirGrafico(p.TipoObjeto); };
    AoAbrirProcedimento = [](TUPasta &p) { Despacho::ExecutarProcedimento(p.Procedimento, p.Biblioteca, *Banco()); };

    MontarMenuNovoRegistro();
}

// A command registered under the action's name (RegistrarComando) takes
// the place of the built-in one.
void TFormBanco::LigarComando(QAction *acao, std::function<void()> comando)
{
    const QString nome = acao->objectName();
    connect(acao, &QAction::triggered, this, [this, comando, nome] {
        if (const TComando registrado = ComandosRegistrados().value(nome))
            Executar([this, &registrado] { registrado(*this); });
        else
            Executar(comando);
        AtualizarComandos();
    });
    m_ligadas.insert(acao);
}

// Runs f on the open folder, and reads its list again when f changed it.
void TFormBanco::ComPasta(const std::function<bool(TUPasta &)> &f)
{
    if (PastaAtual && f(*PastaAtual))
        AtualizarConsulta();
}

// Database and login.
void TFormBanco::LigarComandosBanco()
{
    LigarComando(acNovoBanco, [this] { TrocarBanco([this] { m_cmdBanco->NovoBanco(); }); });
    LigarComando(acConectarBanco, [this] { TrocarBanco([this] { m_cmdBanco->ConectarBanco(); }); });
    LigarComando(acConectarUsuario, [this] { m_cmdBanco->ConectarUsuario(); });
    LigarComando(acDesconectarUsuario, [this] { m_cmdBanco->DesconectarUsuario(); });
    LigarComando(acReconectar, [this] { Reconectar(); });
    LigarComando(acOpcoes, [this] { m_cmdBanco->Opcoes(); });
}

void TFormBanco::LigarComandoRegistros(QAction *acao, std::function<void()> comando)
{
    LigarComando(acao, [acao, comando = std::move(comando)] {
        try {
            comando();
        } catch (const EParadaPedida &) {
            MostrarInformacao(ComandosRegistros::COMANDO_INTERROMPIDO, acao->text().remove(QLatin1Char('&')));
            throw;
        }
    });
}

// Records of the list, and the current row opened.
void TFormBanco::LigarComandosRegistros()
{
    LigarComandoRegistros(acExcluirLinhas, [this] {
        ComPasta([this](TUPasta &p) {
            const TVetorPersistenteID ids = IdentificadoresSelecionados();
            return m_cmdRegistros->ExcluirSelecionados(p, ids, Modelo->VersoesDaLista(ids));
        });
    });
    LigarComando(acExcluirLinhasConsulta, [this] {
        ComPasta([this](TUPasta &) { return ExcluirLinhasConsulta(); });
    });
    LigarComandoRegistros(acLimparLixeira, [this] {
        // Every record of the bin's query when its list was read, and no others.
        ComPasta([this](TUPasta &p) { return m_cmdRegistros->LimparLixeira(p, m_lixeiraListada); });
    });
    LigarComandoRegistros(acRestaurar, [this] {
        ComPasta([this](TUPasta &p) {
            const TVetorPersistenteID ids = IdentificadoresSelecionados();
            return m_cmdRegistros->Restaurar(p, ids, Modelo->VersoesDaLista(ids));
        });
    });
    struct TIncorporar {
        QAction *acao;
        int modo;
        bool daConsulta;
    };
    for (const TIncorporar &i : {TIncorporar{acPreencherBrancos, 1, false}, TIncorporar{acSubstituirRegistros, 2, false},
                                 TIncorporar{acPreencherBrancosConsulta, 1, true},
                                 TIncorporar{acSubstituirRegistrosConsulta, 2, true}}) {
        const int modo = i.modo;
        const bool daConsulta = i.daConsulta;
        LigarComando(i.acao, [this, modo, daConsulta] { IncorporarRegistros(modo, daConsulta); });
    }
    const QList<QPair<QAction *, int>> areas = {{acEnviarPermanente, AREA_PERMANENTE},
                                                {acEnviarNovos, AREA_NOVO},
                                                {acEnviarImportados, AREA_IMPORTADO},
                                                {acEnviarTemporario, AREA_TEMPORARIO}};
    for (const auto &[acao, area] : areas) {
        const int a = area;
        LigarComandoRegistros(acao, [this, a] {
            ComPasta([this, a](TUPasta &p) {
                // The fingerprints the list kept: a row changed since refuses the move.
                const TVetorPersistenteID ids = IdentificadoresSelecionados();
                return m_cmdRegistros->MoverArea(p, ids, a, Modelo->VersoesDaLista(ids));
            });
        });
    }
    LigarComandoRegistros(acMudarNivelConsist, [this] {
        ComPasta([this](TUPasta &p) {
            const int nivel = SelecionarNivelConsistencia();
            if (nivel == 0)
                return false;
            const TVetorPersistenteID ids = IdentificadoresSelecionados();
            return m_cmdRegistros->MudarNivel(p, ids, nivel, Modelo->VersoesDaLista(ids));
        });
    });
    LigarComando(acNovoUsuario, [this] {
        if (m_cmdRegistros->NovoUsuario() && TConsultaPasta::EhPastaUsuarios(PastaAtual))
            AtualizarConsulta();
    });

    // Open the current row.
    LigarComando(acAbrir, [this] {
        const QModelIndex atual = tsdbgDados->currentIndex();
        if (!PastaAtual || !atual.isValid())
            return;
        const double id = Modelo->RegistroID(atual.row());
        if (EhNulo(id))
            return;
        if (TConsultaPasta::EhPastaUsuarios(PastaAtual)) {
            if (m_cmdRegistros->AbrirUsuario(Banco()->CriarArmazenadorUsuario()->Carregar(id)))
                AtualizarConsulta();
        } else if (TConsultaPasta::EhPastaRegistros(PastaAtual)) {
            Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), PastaAtual->TipoObjeto, id));
        }
    });

}

// Statistics and statuses.
void TFormBanco::LigarComandosEstatistica()
{
    LigarComando(acAtualizarEstatistica, [this] {
        if (!PastaAtual)
            return;
        // The listed rows only (the whole list, read to its end), after a
        // question that names them and the records of the whole query.
        Modelo->LerTudo();
        const TResumoExecucao r = AtualizarEstatisticasConsulta(
            this, PastaAtual->TipoObjeto, IdentificadoresDoModelo(*Modelo, 0), Modelo->TotalConsulta());
        if (r.Total > 0)
            AtualizarConsulta();
    });
    // The summaries are recomputed from each record as stored when the run
    // reaches it: whatever another user changed since the list was read is
    // kept and counted, never overwritten, so the list's fingerprints are
    // not asked for (the run stores no choice the user made on the rows).
    LigarComando(acAtualizarEstatisticaSel, [this] {
        if (!PastaAtual)
            return;
        AtualizarEstatisticasRegistros(this, PastaAtual->TipoObjeto, IdentificadoresSelecionados());
        AtualizarConsulta();
    });
    LigarComandoRegistros(AcAtualizarStatusSelecionados, [this] {
        if (!PastaAtual)
            return;
        // A record another user changed since the list was read refuses the
        // new status (the list is not read again: it would take that change
        // as the user's own).
        const TVetorPersistenteID ids = IdentificadoresSelecionados();
        AtualizarStatusSelecionados(this, PastaAtual->TipoObjeto, ids, nullptr,
                                    Modelo->VersoesDaLista(ids));
    });
}

// The "&Novo Registro" submenu.
void TFormBanco::MontarMenuNovoRegistro()
{
    QMenu *novo = acNovoRegistro->menu();
    QMenu *apoio = nullptr;
    for (const Despacho::TAcaoNovoRegistro &d : Despacho::AcoesNovoRegistro()) {
        // The separator before the first entry of "Apoio Ficha Descritiva"
        // precedes the submenu itself.
        if (d.separadorAntes)
            (d.submenuApoio && apoio ? apoio : novo)->addSeparator();
        QMenu *destino = novo;
        if (d.submenuApoio) {
            if (!apoio) {
                apoio = novo->addMenu(QStringLiteral("Apoio Ficha Descritiva"));
                apoio->setObjectName(QStringLiteral("mmiApoioFichaDescritiva"));
            }
            destino = apoio;
        }
        QAction *a = CriarAcao(this, d.acao, d.titulo, {}, d.atalho);
        RegistrarAcao(a);
        destino->addAction(a);
        const TTipoRegistro tipo = d.tipo;
        connect(a, &QAction::triggered, this, [this, tipo] { Executar([tipo] { Despacho::AbrirNovoRegistro(tipo); }); });
        m_novos.append({a, tipo});
    }
    m_ligadas.insert(acNovoRegistro);
}

bool TFormBanco::Entrar(const QString &conta, const QString &senha)
{
    const bool entrou = m_cmdBanco->Entrar(conta, senha) == TComandosBanco::TEntrada::Entrou;
    AtualizarComandos();
    return entrou;
}

void TFormBanco::TrocarBanco(const std::function<void()> &comando)
{
    // The list lets go of the connection before it may be replaced.
    Modelo->PararLeitura();
    const TDBanco *antes = Banco();
    comando();
    if (Banco() == antes)
        return;
    // Another database took its place: the workers that keep a connection
    // of their own (the list's count and fingerprints, the area moves) end
    // with it, so the old file is closed now and not when the program quits
    // (its lock would keep it from another program); each starts again on
    // the new database at its next task.
    Modelo->EncerrarTrabalhos();
    m_cmdRegistros->SoltarMovimento();
}

bool TFormBanco::Reconectar()
{
    // The folder is kept by its place: the tree and its folders are made anew.
    m_pastaAntesDaQueda = TArvorePastas::Marcar(*Pastas, PastaAtual);
    Modelo->PararLeitura();
    const bool reconectado = m_cmdBanco->Reconectar();
    m_pastaAntesDaQueda = {};
    AtualizarComandos();
    return reconectado;
}

void TFormBanco::AtualizarComandosDoSistema()
{
    for (const auto &[acao, tipo] : m_novos)
        acao->setEnabled(Despacho::NovoRegistroHabilitado(tipo, Usuario()));
    // A record opens only when its kind has an editor.
    if (acAbrir->isEnabled() && PastaAtual && !TConsultaPasta::EhPastaUsuarios(PastaAtual) &&
        !Despacho::ExisteEditor(PastaAtual->TipoObjeto))
        acAbrir->setEnabled(false);
}

void TFormBanco::IncorporarRegistros(int modo, bool daConsulta)
{
    if (!PastaAtual)
        return;
    const QString titulo = QStringLiteral("Atualizando Registros...");
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return;
    }
    TIncorporacaoRegistros incorporacao;
    if (daConsulta) {
        incorporacao.Consulta(Banco()->Configuracao(), PastaAtual->TipoObjeto, modo, CriteriosConsulta());
    } else {
        const TVetorPersistenteID ids = IdentificadoresSelecionados();
        if (ids.isEmpty())
            return;
        // The records chosen as the list showed them.
        incorporacao.Selecionados(Banco()->Configuracao(), PastaAtual->TipoObjeto, modo, ids,
                                  Modelo->VersoesDaLista(ids));
    }
    TFormProgresso janela(incorporacao.Trabalhador(), titulo, this);
    janela.Aguardar();
    if (!incorporacao.Trabalhador().Erro().isEmpty())
        MostrarErro(incorporacao.Trabalhador().Erro(), QStringLiteral("Erro"));
    else if (incorporacao.Trabalhador().Interrompido() && !incorporacao.Concluido())
        MostrarInformacao(TIncorporacaoRegistros::Interrompida(), titulo);
}

bool TFormBanco::ExcluirLinhasConsulta()
{
    if (!PastaAtual || !TExclusaoConsulta::Atende(PastaAtual->TipoPasta))
        return false;
    const QString titulo = QStringLiteral("Excluir");
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return false;
    }
    const int tipoPasta = PastaAtual->TipoPasta;
    const TTipoRegistro tipo = PastaAtual->TipoObjeto;
    const bool paraLixeira = TExclusaoConsulta::ParaLixeira(tipoPasta);
    // Captured here; both runs open their own connection with it.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    TExclusaoConsulta exclusao;
    const auto aguardar = [&] {
        TFormProgresso janela(exclusao.Trabalhador(), titulo, this);
        janela.Aguardar();
        return exclusao.Trabalhador().Erro();
    };

    exclusao.Pesquisar(configuracao, tipo, CriteriosConsulta());
    QString erro = aguardar();
    if (!erro.isEmpty()) {
        MostrarErro(erro, QStringLiteral("Erro"));
        return false;
    }
    if (exclusao.Trabalhador().Interrompido())
        return false;
    const int n = int(exclusao.Identificadores().size());
    if (n == 0)
        return true;
    const QString pergunta = TExclusaoConsulta::Pergunta(tipoPasta, n);
    if (!pergunta.isEmpty() && PerguntarSimNaoCancelar(pergunta, titulo) != RESPOSTA_SIM)
        return false;

    exclusao.Excluir(configuracao, tipo, paraLixeira);
    erro = aguardar();
    if (!erro.isEmpty()) {
        MostrarErro(erro, QStringLiteral("Erro"));
        return false;
    }
    if (exclusao.Trabalhador().Interrompido() || exclusao.Excluidos() < 0) {
        MostrarInformacao(TExclusaoConsulta::Interrompida(), titulo);
        return false;
    }
    MostrarInformacao(TExclusaoConsulta::Resultado(exclusao.Excluidos(), paraLixeira), titulo);
    return true;
}
