/*
 * Edits a station record in a window whose group boxes and tabs are built by the constructor and
 * wired by LigarCampos. TTelaEstacao stands between widgets and rules: Tela reads the widgets into
 * it, the rules change it, and AplicarTela writes it back with m_aplicando up, so those writes do
 * not count as edits. Showing, reading and saving a record extend the base window's steps and call
 * them first. Pictures take another path: their commands hand the database to helper functions
 * straight away, while m_imagens owns the objects and cbImagem keeps their addresses in its items.
 */
#include "inventory/FormEstacao.h"
#include "shell/TravaLeitura.h"
#include "shell/CaixaTexto.h"
#include "shell/DialogosArquivo.h"
#include "shell/SaidaCaixa.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/DadosRecusados.h"
#include "core/MetaDados.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DBanco.h"
#include "inventory/logic/EdicaoCatalogo.h"
#include "inventory/logic/GravacaoEstacao.h"
#include "inventory/logic/ImagensEstacao.h"
#include "inventory/logic/RepEstacao.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/MarcaCampo.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *Rotulo(QWidget *pai, const QString &texto)
{
    return new QLabel(texto, pai);
}

// The masks as the layouts give them: "9" an optional digit, "#" a digit or sign.
const QString MASCARA_LATITUDE = TEditMascara::MascaraQt(QStringLiteral("!#99:99:99;1;_"));
// One degree digit more than the latitude, since longitude runs to 180 and latitude to 90.
const QString MASCARA_LONGITUDE = TEditMascara::MascaraQt(QStringLiteral("!#999:99:99;1;_"));
const QString MASCARA_MES = TEditMascara::MascaraQt(QStringLiteral("!99/9999;1;_"));
const QString MASCARA_DATA = TEditMascara::MascaraQt(QStringLiteral("!99/99/9999;1;_"));

}  // namespace

TFormEstacao::TFormEstacao(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormEstacao"));
    pgcRegistro->setTabText(0, QStringLiteral("Estação"));
    auto *corpo = new QVBoxLayout(Campos());
    // The order of these calls counts. The groups are stacked as they are created and
    // CriarAtualizacao closes the page with a stretch; the picture commands need the widgets of
    // the picture tab; LigarCampos connects what the others have made, so it comes last.
    CriarIdentificacao(corpo);
    CriarLocalizacao(corpo);
    CriarEntidades(corpo);
    CriarCoordenadas(corpo);
    CriarPeriodos(corpo);
    CriarRedes(corpo);
    CriarAtualizacao(corpo);
    CriarAbasTextoImagens();
    CriarComandosImagem();
    LigarCampos();
}

void TFormEstacao::CriarIdentificacao(QVBoxLayout *corpo)
{
    auto *gbIdentificacao = new QGroupBox(QStringLiteral("Identificação"), Campos());
    gbIdentificacao->setObjectName(QStringLiteral("gbIdentificacao"));
    auto *gi = new QGridLayout(gbIdentificacao);
    edtCodigo = NovaCaixaTexto(gbIdentificacao, QStringLiteral("edtCodigo"), 9);
    MarcarCampoChave(edtCodigo);
    edtNome = NovaCaixaTexto(gbIdentificacao, QStringLiteral("edtNome"), 50);
    edtCodigoAdicional = NovaCaixaTexto(gbIdentificacao, QStringLiteral("edtCodigoAdicional"), 15);
    cbTipoEstacao = new QComboBox(gbIdentificacao);
    cbTipoEstacao->setObjectName(QStringLiteral("cbTipoEstacao"));
    bbtnMontante = new QToolButton(gbIdentificacao);
    bbtnMontante->setObjectName(QStringLiteral("bbtnMontante"));
    bbtnMontante->setArrowType(Qt::UpArrow);
    bbtnMontante->setToolTip(QStringLiteral("Montante"));
    // Without a focus policy a click on an arrow leaves the focus in the code box, so the click
    // itself does not set off edtCodigoExit just before the jump.
    bbtnMontante->setFocusPolicy(Qt::NoFocus);
    bbtnJusante = new QToolButton(gbIdentificacao);
    bbtnJusante->setObjectName(QStringLiteral("bbtnJusante"));
    bbtnJusante->setArrowType(Qt::DownArrow);
    bbtnJusante->setToolTip(QStringLiteral("Jusante"));
    bbtnJusante->setFocusPolicy(Qt::NoFocus);
    gi->addWidget(Rotulo(gbIdentificacao, QStringLiteral("Código:")), 0, 0);
    gi->addWidget(edtCodigo, 0, 1);
    gi->addWidget(bbtnMontante, 0, 2);
    gi->addWidget(bbtnJusante, 0, 3);
    gi->addWidget(Rotulo(gbIdentificacao, QStringLiteral("Nome:")), 0, 4);
    gi->addWidget(edtNome, 0, 5);
    gi->addWidget(Rotulo(gbIdentificacao, QStringLiteral("Código adicional:")), 1, 0);
    gi->addWidget(edtCodigoAdicional, 1, 1);
    gi->addWidget(Rotulo(gbIdentificacao, QStringLiteral("Tipo:")), 1, 4);
    gi->addWidget(cbTipoEstacao, 1, 5);
    gi->setColumnStretch(5, 1);
    corpo->addWidget(gbIdentificacao);
}

void TFormEstacao::CriarLocalizacao(QVBoxLayout *corpo)
{
    auto *gbLocalizacao = new QGroupBox(QStringLiteral("Localização"), Campos());
    gbLocalizacao->setObjectName(QStringLiteral("gbLocalizacao"));
    auto *gl = new QGridLayout(gbLocalizacao);
    // Each row carries the addresses of three member pointers, so one loop can create the widgets
    // and store them in the right members.
    struct Local {
        const char *legenda, *codigo, *nome, *botao;
        QLineEdit **ec, **en;
        QPushButton **b;
    } locais[] = {
        {"Bacia (código/nome):", "edtBaciaCodigo", "edtBaciaNome", "btnBacia", &edtBaciaCodigo, &edtBaciaNome, &btnBacia},
        {"Sub-bacia (código/nome):", "edtSubBaciaCodigo", "edtSubBaciaNome", "btnSubBacia", &edtSubBaciaCodigo,
         &edtSubBaciaNome, &btnSubBacia},
        {"Rio (código/nome):", "edtRioCodigo", "edtRioNome", "btnRio", &edtRioCodigo, &edtRioNome, &btnRio},
        {"Estado (código/nome):", "edtEstadoCodigo", "edtEstadoNome", "btnEstado", &edtEstadoCodigo, &edtEstadoNome,
         &btnEstado},
        {"Município (código/nome):", "edtMunicipioCodigo", "edtMunicipioNome", "btnMunicipio", &edtMunicipioCodigo,
         &edtMunicipioNome, &btnMunicipio},
    };
    int linha = 0;
    // The members get their values in this loop, through the stored addresses; they must not be
    // used before it.
    for (const Local &l : locais) {
        *l.ec = NovaCaixaTexto(gbLocalizacao, QString::fromLatin1(l.codigo), 8);
        *l.en = NovaCaixaTexto(gbLocalizacao, QString::fromLatin1(l.nome), 0, true);
        *l.b = NovoBotaoProcurar(gbLocalizacao, QString::fromLatin1(l.botao));
        // Captions hold accented letters and so are read as UTF-8; the object names are plain
        // ASCII, which Latin-1 reads just as well.
        gl->addWidget(Rotulo(gbLocalizacao, QString::fromUtf8(l.legenda)), linha, 0);
        gl->addWidget(*l.ec, linha, 1);
        gl->addWidget(*l.b, linha, 2);
        gl->addWidget(*l.en, linha, 3);
        ++linha;
    }
    gl->setColumnStretch(3, 1);
    corpo->addWidget(gbLocalizacao);
}

void TFormEstacao::CriarEntidades(QVBoxLayout *corpo)
{
    auto *gbEntidades = new QGroupBox(QStringLiteral("Entidades"), Campos());
    gbEntidades->setObjectName(QStringLiteral("gbEntidades"));
    auto *ge = new QGridLayout(gbEntidades);
    edtResponsavelCodigo = NovaCaixaTexto(gbEntidades, QStringLiteral("edtResponsavelCodigo"), 5);
    edtResponsavelUnidade = NovaCaixaTexto(gbEntidades, QStringLiteral("edtResponsavelUnidade"), 2);
    edtResponsavelJurisdicao = NovaCaixaTexto(gbEntidades, QStringLiteral("edtResponsavelJurisdicao"), 2);
    edtResponsavelSigla = NovaCaixaTexto(gbEntidades, QStringLiteral("edtResponsavelSigla"), 0, true);
    btnResponsavel = NovoBotaoProcurar(gbEntidades, QStringLiteral("btnResponsavel"));
    edtOperadoraCodigo = NovaCaixaTexto(gbEntidades, QStringLiteral("edtOperadoraCodigo"), 5);
    edtOperadoraUnidade = NovaCaixaTexto(gbEntidades, QStringLiteral("edtOperadoraUnidade"), 2);
    edtOperadoraSubUnidade = NovaCaixaTexto(gbEntidades, QStringLiteral("edtOperadoraSubUnidade"), 2, true);
    edtOperadoraSigla = NovaCaixaTexto(gbEntidades, QStringLiteral("edtOperadoraSigla"), 0, true);
    btnOperadora = NovoBotaoProcurar(gbEntidades, QStringLiteral("btnOperadora"));
    ge->addWidget(Rotulo(gbEntidades, QStringLiteral("Responsável (código/UF/jurisdição/sigla):")), 0, 0);
    ge->addWidget(edtResponsavelCodigo, 0, 1);
    ge->addWidget(btnResponsavel, 0, 2);
    ge->addWidget(edtResponsavelUnidade, 0, 3);
    ge->addWidget(edtResponsavelJurisdicao, 0, 4);
    ge->addWidget(edtResponsavelSigla, 0, 5);
    ge->addWidget(Rotulo(gbEntidades, QStringLiteral("Operadora (código/UF/roteiro/sigla):")), 1, 0);
    ge->addWidget(edtOperadoraCodigo, 1, 1);
    ge->addWidget(btnOperadora, 1, 2);
    ge->addWidget(edtOperadoraUnidade, 1, 3);
    ge->addWidget(edtOperadoraSubUnidade, 1, 4);
    ge->addWidget(edtOperadoraSigla, 1, 5);
    ge->setColumnStretch(5, 1);
    corpo->addWidget(gbEntidades);
}

void TFormEstacao::CriarCoordenadas(QVBoxLayout *corpo)
{
    auto *gbCoordenadas = new QGroupBox(QStringLiteral("Coordenadas"), Campos());
    gbCoordenadas->setObjectName(QStringLiteral("gbCoordenadas"));
    auto *gc = new QGridLayout(gbCoordenadas);
    meLatitude = new TEditMascara(MASCARA_LATITUDE, gbCoordenadas);
    meLatitude->setObjectName(QStringLiteral("meLatitude"));
    meLongitude = new TEditMascara(MASCARA_LONGITUDE, gbCoordenadas);
    meLongitude->setObjectName(QStringLiteral("meLongitude"));
    edtAltitude = NovaCaixaTexto(gbCoordenadas, QStringLiteral("edtAltitude"));
    edtAreaDrenagem = NovaCaixaTexto(gbCoordenadas, QStringLiteral("edtAreaDrenagem"));
    gc->addWidget(Rotulo(gbCoordenadas, QStringLiteral("Latitude (±GG:MM:SS):")), 0, 0);
    gc->addWidget(meLatitude, 0, 1);
    gc->addWidget(Rotulo(gbCoordenadas, QStringLiteral("Altitude (m):")), 0, 2);
    gc->addWidget(edtAltitude, 0, 3);
    gc->addWidget(Rotulo(gbCoordenadas, QStringLiteral("Longitude (±GGG:MM:SS):")), 1, 0);
    gc->addWidget(meLongitude, 1, 1);
    gc->addWidget(Rotulo(gbCoordenadas, QStringLiteral("Área de drenagem (km2):")), 1, 2);
    gc->addWidget(edtAreaDrenagem, 1, 3);
    corpo->addWidget(gbCoordenadas);
}

// The instruments and the periods of their collection.
void TFormEstacao::CriarPeriodos(QVBoxLayout *corpo)
{
    auto *gbPeriodo = new QGroupBox(QStringLiteral("Coleta/Período"), Campos());
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto *gp = new QGridLayout(gbPeriodo);
    // The index i means the same instrument in chkInstrumento, mePeriodoInicio, mePeriodoFim and
    // Instrumentos(). The rest of the window relies on that.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const TInstrumento &ins = Instrumentos()[i];
        chkInstrumento[i] = new QCheckBox(ins.legenda, gbPeriodo);
        chkInstrumento[i]->setObjectName(QStringLiteral("chkTipoEstacao") + ins.palavra);
        // The user does not tick these boxes: DerivarFlags works the flags out after a change, and
        // the handlers write them here.
        chkInstrumento[i]->setEnabled(false);
        chkInstrumento[i]->setToolTip(DICA_FLAGS_INSTRUMENTO);
        mePeriodoInicio[i] = new TEditMascara(MASCARA_MES, gbPeriodo);
        mePeriodoInicio[i]->setObjectName(QStringLiteral("mePeriodo") + ins.palavra + QStringLiteral("Inicio"));
        mePeriodoFim[i] = new TEditMascara(MASCARA_MES, gbPeriodo);
        mePeriodoFim[i]->setObjectName(QStringLiteral("mePeriodo") + ins.palavra + QStringLiteral("Fim"));
        // Six instruments to a block and four grid columns to a block: instrument 7 goes to row 1,
        // column 4.
        const int r = int(i % 6), col = int(i / 6) * 4;
        gp->addWidget(chkInstrumento[i], r, col);
        gp->addWidget(mePeriodoInicio[i], r, col + 1);
        gp->addWidget(Rotulo(gbPeriodo, QStringLiteral("a")), r, col + 2);
        gp->addWidget(mePeriodoFim[i], r, col + 3);
    }
    lblDicaPeriodo = new QLabel(DICA_FLAGS_INSTRUMENTO, gbPeriodo);
    lblDicaPeriodo->setObjectName(QStringLiteral("lblDicaPeriodo"));
    lblDicaPeriodo->setWordWrap(true);
    lblDicaPeriodo->setEnabled(false);
    // Row 6 lies just below the six instrument rows, and eight columns span two blocks. More than
    // twelve instruments would need a wider span.
    gp->addWidget(lblDicaPeriodo, 6, 0, 1, 8);
    corpo->addWidget(gbPeriodo);
}

void TFormEstacao::CriarRedes(QVBoxLayout *corpo)
{
    auto *gbRede = new QGroupBox(QStringLiteral("Rede"), Campos());
    gbRede->setObjectName(QStringLiteral("gbRede"));
    auto *gr = new QGridLayout(gbRede);
    for (size_t r = 0; r < NUM_REDES; ++r) {
        cbRede[r] = new QComboBox(gbRede);
        cbRede[r]->setObjectName(Redes()[r].nome);
        // Three networks to a block, each with a label and a list: network 4 goes to row 1, column
        // 2.
        const int lin = int(r % 3), col = int(r / 3) * 2;
        gr->addWidget(Rotulo(gbRede, Redes()[r].legenda), lin, col);
        gr->addWidget(cbRede[r], lin, col + 1);
    }
    corpo->addWidget(gbRede);
}

void TFormEstacao::CriarAtualizacao(QVBoxLayout *corpo)
{
    auto *gbAtualizacao = new QGroupBox(QStringLiteral("Atualização"), Campos());
    gbAtualizacao->setObjectName(QStringLiteral("gbAtualizacao"));
    auto *ga = new QHBoxLayout(gbAtualizacao);
    meUltimaAtualizacao = new TEditMascara(MASCARA_DATA, gbAtualizacao);
    meUltimaAtualizacao->setObjectName(QStringLiteral("meUltimaAtualizacao"));
    // The date is not typed by the user; SalvarRegistro fills it from the record after a save.
    TornarSomenteLeitura(meUltimaAtualizacao);
    ga->addWidget(Rotulo(gbAtualizacao, QStringLiteral("Última atualização:")));
    ga->addWidget(meUltimaAtualizacao);
    ga->addStretch(1);
    corpo->addWidget(gbAtualizacao);
    // This stretch pushes the groups to the top, so a group added after it would be parted from
    // the others.
    corpo->addStretch(1);
}

// Description, history and pictures
void TFormEstacao::CriarAbasTextoImagens()
{
    // The three pages are made without a parent. Configurar hands them to the tab widget, which
    // then owns them, so it has to follow the constructor.
    tshDescricao = new QWidget;
    tshDescricao->setObjectName(QStringLiteral("tshDescricao"));
    memDescricao = new QPlainTextEdit(tshDescricao);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    (new QVBoxLayout(tshDescricao))->addWidget(memDescricao);
    tshHistorico = new QWidget;
    tshHistorico->setObjectName(QStringLiteral("tshHistorico"));
    memHistorico = new QPlainTextEdit(tshHistorico);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    // Long history lines scroll sideways instead of wrapping, unlike those of the description.
    memHistorico->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(tshHistorico))->addWidget(memHistorico);
    tshImagens = new QWidget;
    tshImagens->setObjectName(QStringLiteral("tshImagens"));
    auto *li = new QVBoxLayout(tshImagens);
    auto *lc = new QHBoxLayout;
    cbImagem = new QComboBox(tshImagens);
    cbImagem->setObjectName(QStringLiteral("cbImagem"));
    cbImagem->setMinimumWidth(250);
    lc->addWidget(Rotulo(tshImagens, QStringLiteral("Imagens:")));
    lc->addWidget(cbImagem);
    lc->addStretch(1);
    li->addLayout(lc);
    auto *sbxImagem = new QScrollArea(tshImagens);
    sbxImagem->setObjectName(QStringLiteral("sbxImagem"));
    sbxImagem->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget below gives the label to the scroll area.
    imgImagem = new QLabel;
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A right click on the picture lists the actions added to the label itself, which are the two
    // copy commands of CriarComandosImagem.
    imgImagem->setContextMenuPolicy(Qt::ActionsContextMenu);
    sbxImagem->setWidget(imgImagem);
    // The label keeps its own size inside the scroll area. For that reason each change of the
    // picture must be followed by adjustSize, or the scrollable area keeps the size of the picture
    // before.
    sbxImagem->setWidgetResizable(false);
    li->addWidget(sbxImagem, 1);
}

// Picture commands
void TFormEstacao::CriarComandosImagem()
{
    acCopiarImagem = CriarAcao(this, QStringLiteral("acCopiarImagem"), QStringLiteral("Copiar &Imagem"),
                               QStringLiteral("Copiar Imagem|Copia imagem corrente para a Área de Transferência do Windows"));
    acCopiarImagemPara = CriarAcao(this, QStringLiteral("acCopiarImagemPara"), QStringLiteral("Copi&ar Imagem para..."),
                                   QStringLiteral("Copiar Imagem para|Copia imagem corrente para arquivo"));
    acNovaImagem = CriarAcao(this, QStringLiteral("acNovaImagem"), QStringLiteral("&Nova Imagem..."),
                             QStringLiteral("Nova Imagem|Adiciona imagem a estação"));
    acRenomearImagem = CriarAcao(this, QStringLiteral("acRenomearImagem"), QStringLiteral("&Renomear Imagem..."),
                                 QStringLiteral("Renomear Imagem|Renomeia a imagem corrente"));
    acExcluirImagem = CriarAcao(this, QStringLiteral("acExcluirImagem"), QStringLiteral("&Excluir Imagem"),
                                QStringLiteral("Excluir Imagem|Exclui a imagem corrente"));
    for (QAction *a : {acCopiarImagem, acCopiarImagemPara, acNovaImagem, acRenomearImagem, acExcluirImagem})
        RegistrarAcao(a);
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarImagem);
    mmiEditar->addAction(acCopiarImagemPara);
    mmiImagens->addAction(acNovaImagem);
    mmiImagens->addAction(acRenomearImagem);
    mmiImagens->addAction(acExcluirImagem);
    // The picture menu is shown here because this window puts commands into it.
    mmiImagens->menuAction()->setVisible(true);
    imgImagem->addAction(acCopiarImagem);
    imgImagem->addAction(acCopiarImagemPara);
    connect(acCopiarImagem, &QAction::triggered, this, [this] { Executar([this] { mmiCopiarImagemClick(); }); });
    connect(acCopiarImagemPara, &QAction::triggered, this, [this] { Executar([this] { mmiCopiarImagemParaClick(); }); });
    connect(acNovaImagem, &QAction::triggered, this, [this] { Executar([this] { mmiNovaImagemClick(); }); });
    connect(acRenomearImagem, &QAction::triggered, this, [this] { Executar([this] { mmiRenomearImagemClick(); }); });
    connect(acExcluirImagem, &QAction::triggered, this, [this] { Executar([this] { mmiExcluirImagemClick(); }); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the list or selecting an entry in code does not load a picture.
    connect(cbImagem, &QComboBox::activated, this, [this] { Executar([this] { cbImagemChange(); }); });
    // The picture commands depend on which tab is in front, so they are worked out again at each
    // change of tab.
    connect(pgcRegistro, &QTabWidget::currentChanged, this, [this] { AtualizarComandos(); });

    // The three dialogs are reached through function members, so the picture commands do not
    // depend on a real window. An empty file name, or false from the name dialog, means the user
    // gave up.
    EscolherArquivoImagem = [this] {
        return EscolherArquivoAbrir(
            this, QString(),
            QStringLiteral("Todas (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png);;Imagem JPEG (*.jpg);;Imagem JPEG "
                           "(*.jpeg);;Bitmap (*.bmp);;Ícone (*.ico);;Metarquivo Avançado (*.emf);;Metarquivo (*.wmf);;"
                           "Imagem PNG (*.png)"));
    };
    // The name goes in and out by reference: what the caller puts there is the starting text, as
    // the rename command uses it.
    LerNomeImagem = [](QString &nome) { return LerNome(QStringLiteral("Nome da Imagem"), nome) == 1; };
    EscolherDestinoImagem = [this](const QString &sugestao) {
        return EscolherArquivoSalvar(this, QString(), sugestao, QStringLiteral("Todos os arquivos (*.*)"));
    };
}

// The fields' changes, and the buttons that look up codes and neighbouring stations.
void TFormEstacao::LigarCampos()
{
    auto caixa = [this] { CaixaEstacaoChange(); };
    // The name boxes are left out on purpose: they follow the codes, and a name filled in is no
    // edit of the record. The casts give the list a single element type, which the masked boxes
    // would otherwise break.
    for (QLineEdit *e : {edtCodigo, edtNome, edtCodigoAdicional, edtBaciaCodigo, edtSubBaciaCodigo, edtRioCodigo,
                         edtEstadoCodigo, edtMunicipioCodigo, edtResponsavelCodigo, edtResponsavelUnidade,
                         edtResponsavelJurisdicao, edtOperadoraCodigo, edtOperadoraUnidade, edtOperadoraSubUnidade,
                         static_cast<QLineEdit *>(meLatitude), static_cast<QLineEdit *>(meLongitude), edtAltitude,
                         edtAreaDrenagem, static_cast<QLineEdit *>(meUltimaAtualizacao)})
        connect(e, &QLineEdit::textChanged, this, caixa);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        connect(mePeriodoInicio[i], &QLineEdit::textChanged, this, caixa);
        connect(mePeriodoFim[i], &QLineEdit::textChanged, this, caixa);
    }
    connect(memDescricao, &QPlainTextEdit::textChanged, this, caixa);
    connect(memHistorico, &QPlainTextEdit::textChanged, this, caixa);
    // Lists have a handler of their own because a new type can change which other controls apply,
    // while a typed text just needs the flags derived again.
    connect(cbTipoEstacao, &QComboBox::currentIndexChanged, this, [this] { ComboEstacaoChange(); });
    for (QComboBox *cb : cbRede)
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { ComboEstacaoChange(); });
    // The station code has its own exit step, edtCodigoExit, and is therefore not an entry of the
    // map below.
    edtCodigo->installEventFilter(this);
    // Pairs each code box with the box that names it and the kind to look the code up in. The two
    // entity codes share one kind. A new entry gets its exit lookup from the loop below, but its
    // button still needs a connection.
    m_nomesCodigo = {{edtBaciaCodigo, {edtBaciaNome, tregBacia}},
                     {edtSubBaciaCodigo, {edtSubBaciaNome, tregSubBacia}},
                     {edtRioCodigo, {edtRioNome, tregRio}},
                     {edtEstadoCodigo, {edtEstadoNome, tregEstado}},
                     {edtMunicipioCodigo, {edtMunicipioNome, tregMunicipio}},
                     {edtResponsavelCodigo, {edtResponsavelSigla, tregEntidade}},
                     {edtOperadoraCodigo, {edtOperadoraSigla, tregEntidade}}};
    for (auto c = m_nomesCodigo.keyBegin(); c != m_nomesCodigo.keyEnd(); ++c)
        (*c)->installEventFilter(this);
    connect(bbtnMontante, &QToolButton::clicked, this,
            [this] { Executar([this] { AbrirEstacaoVizinha(VIZINHA_MONTANTE); }); });
    connect(bbtnJusante, &QToolButton::clicked, this,
            [this] { Executar([this] { AbrirEstacaoVizinha(VIZINHA_JUSANTE); }); });
    connect(btnBacia, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregBacia, edtBaciaCodigo, edtBaciaNome, DADO_BACIA_CODIGO); });
    connect(btnSubBacia, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregSubBacia, edtSubBaciaCodigo, edtSubBaciaNome, DADO_SUBBACIA_CODIGO); });
    connect(btnRio, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregRio, edtRioCodigo, edtRioNome, DADO_RIO_CODIGO); });
    connect(btnEstado, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregEstado, edtEstadoCodigo, edtEstadoNome, DADO_ESTADO_CODIGO); });
    connect(btnMunicipio, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregMunicipio, edtMunicipioCodigo, edtMunicipioNome, DADO_MUNICIPIO_CODIGO); });
    // Both entity buttons search the same kind; the item code passed differs because each code box
    // belongs to a different field of the station.
    connect(btnResponsavel, &QPushButton::clicked, this,
            [this] {
                EscolherCodigoNome(tregEntidade, edtResponsavelCodigo, edtResponsavelSigla, DADO_RESPONSAVEL_CODIGO);
            });
    connect(btnOperadora, &QPushButton::clicked, this,
            [this] { EscolherCodigoNome(tregEntidade, edtOperadoraCodigo, edtOperadoraSigla, DADO_OPERADORA_CODIGO); });
}

TFormEstacao::~TFormEstacao() = default;

// Null when there is no record or when it is not a station, so callers test the result before
// using it.
TBEstacao *TFormEstacao::Estacao() const
{
    return dynamic_cast<TBEstacao *>(Registro());
}

void TFormEstacao::Configurar()
{
    TFormRegistro::Configurar();
    // The pages join after the base window has been set up, behind its first tab, in the order
    // they appear to the user.
    pgcRegistro->addTab(tshDescricao, QStringLiteral("Descrição"));
    pgcRegistro->addTab(tshHistorico, QStringLiteral("Histórico"));
    pgcRegistro->addTab(tshImagens, QStringLiteral("Imagens"));
    // Filling a list changes its current index. Without the flag ComboEstacaoChange would apply
    // the type rules while some lists are still empty, and mark the record as altered.
    m_aplicando = true;
    PreencherComboDado(cbTipoEstacao, DADO_ESTACAO_TIPO);
    for (size_t r = 0; r < NUM_REDES; ++r)
        PreencherComboDado(cbRede[r], Redes()[r].dado);
    m_aplicando = false;
}

// Takes a full snapshot of the screen: besides the values it records which controls are enabled or
// visible, so the rules can change those states too and AplicarTela can put them back.
TTelaEstacao TFormEstacao::Tela() const
{
    TTelaEstacao t;
    t.codigo = edtCodigo->text();
    t.nome = edtNome->text();
    t.codigoAdicional = edtCodigoAdicional->text();
    t.tipo = ObterValorCombo(cbTipoEstacao);
    t.bacia = edtBaciaCodigo->text();
    t.subBacia = edtSubBaciaCodigo->text();
    t.rio = edtRioCodigo->text();
    t.estado = edtEstadoCodigo->text();
    t.municipio = edtMunicipioCodigo->text();
    t.baciaNome = edtBaciaNome->text();
    t.subBaciaNome = edtSubBaciaNome->text();
    t.rioNome = edtRioNome->text();
    t.estadoNome = edtEstadoNome->text();
    t.municipioNome = edtMunicipioNome->text();
    // The code box speaks for the river's name box and button as well, because AplicarTela enables
    // and disables the three together.
    t.rioHabilitado = edtRioCodigo->isEnabled();
    t.responsavel = edtResponsavelCodigo->text();
    t.responsavelUnidade = edtResponsavelUnidade->text();
    t.responsavelJurisdicao = edtResponsavelJurisdicao->text();
    t.responsavelSigla = edtResponsavelSigla->text();
    t.operadora = edtOperadoraCodigo->text();
    t.operadoraUnidade = edtOperadoraUnidade->text();
    t.operadoraSubUnidade = edtOperadoraSubUnidade->text();
    t.operadoraSigla = edtOperadoraSigla->text();
    // Masked boxes are read through TextoMascara, the same form AplicarTela compares with before
    // writing.
    t.latitude = meLatitude->TextoMascara();
    t.longitude = meLongitude->TextoMascara();
    t.altitude = edtAltitude->text();
    t.areaDrenagem = edtAreaDrenagem->text();
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        t.flags[i] = chkInstrumento[i]->isChecked();
        t.inicio[i] = mePeriodoInicio[i]->TextoMascara();
        t.fim[i] = mePeriodoFim[i]->TextoMascara();
        t.periodoHabilitado[i] = mePeriodoInicio[i]->isEnabled();
        // The flag stored in the record is kept beside the one on screen. Anything but 1, a null
        // included, counts as not set, and so does having no record.
        t.flagsGuardados[i] = Estacao() && Estacao()->*(Instrumentos()[i].flag) == 1;
    }
    for (size_t r = 0; r < NUM_REDES; ++r) {
        t.redes[r] = ObterValorCombo(cbRede[r]);
        t.redeHabilitada[r] = cbRede[r]->isEnabled();
    }
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window is not yet shown, and AplicarTela would then hide the arrows for real.
    t.vizinhasVisiveis = !bbtnMontante->isHidden();
    t.ultimaAtualizacao = meUltimaAtualizacao->TextoMascara();
    t.descricao = memDescricao->toPlainText();
    t.historico = memHistorico->toPlainText();
    return t;
}

void TFormEstacao::AplicarTela(const TTelaEstacao &t)
{
    // The former value is restored at the end, so a call made with the flag already up leaves it
    // up for the caller.
    const bool antes = m_aplicando;
    // Without the flag, setting a list here would run ComboEstacaoChange, which calls this method
    // again.
    m_aplicando = true;
    // A box is written just when its text differs, since setText moves the cursor to the end and
    // clears the undo history even for an equal text.
    auto texto = [](QLineEdit *e, const QString &v) {
        if (e->text() != v)
            e->setText(v);
    };
    auto mascara = [](TEditMascara *e, const QString &v) {
        if (e->TextoMascara() != v)
            e->DefinirTexto(v);
    };
    texto(edtCodigo, t.codigo);
    texto(edtNome, t.nome);
    texto(edtCodigoAdicional, t.codigoAdicional);
    SelecionarValorCombo(cbTipoEstacao, t.tipo);
    texto(edtBaciaCodigo, t.bacia);
    texto(edtSubBaciaCodigo, t.subBacia);
    texto(edtRioCodigo, t.rio);
    texto(edtEstadoCodigo, t.estado);
    texto(edtMunicipioCodigo, t.municipio);
    texto(edtBaciaNome, t.baciaNome);
    texto(edtSubBaciaNome, t.subBaciaNome);
    texto(edtRioNome, t.rioNome);
    texto(edtEstadoNome, t.estadoNome);
    texto(edtMunicipioNome, t.municipioNome);
    // The river's three controls go together; Tela later reads the state from the code box alone.
    edtRioCodigo->setEnabled(t.rioHabilitado);
    edtRioNome->setEnabled(t.rioHabilitado);
    btnRio->setEnabled(t.rioHabilitado);
    texto(edtResponsavelCodigo, t.responsavel);
    texto(edtResponsavelUnidade, t.responsavelUnidade);
    texto(edtResponsavelJurisdicao, t.responsavelJurisdicao);
    texto(edtResponsavelSigla, t.responsavelSigla);
    texto(edtOperadoraCodigo, t.operadora);
    texto(edtOperadoraUnidade, t.operadoraUnidade);
    texto(edtOperadoraSubUnidade, t.operadoraSubUnidade);
    texto(edtOperadoraSigla, t.operadoraSigla);
    mascara(meLatitude, t.latitude);
    mascara(meLongitude, t.longitude);
    texto(edtAltitude, t.altitude);
    texto(edtAreaDrenagem, t.areaDrenagem);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        mascara(mePeriodoInicio[i], t.inicio[i]);
        mascara(mePeriodoFim[i], t.fim[i]);
        // The start and end of a period share one enabled state, which Tela reads back from the
        // start box.
        mePeriodoInicio[i]->setEnabled(t.periodoHabilitado[i]);
        mePeriodoFim[i]->setEnabled(t.periodoHabilitado[i]);
        // The check boxes have no change handler in this window, so setting them sets off no
        // further derivation.
        chkInstrumento[i]->setChecked(t.flags[i]);
    }
    for (size_t r = 0; r < NUM_REDES; ++r) {
        SelecionarValorCombo(cbRede[r], t.redes[r]);
        cbRede[r]->setEnabled(t.redeHabilitada[r]);
    }
    // Both arrows follow one setting, and Tela reads it back from the upstream arrow.
    bbtnMontante->setVisible(t.vizinhasVisiveis);
    bbtnJusante->setVisible(t.vizinhasVisiveis);
    mascara(meUltimaAtualizacao, t.ultimaAtualizacao);
    // The same care as for the boxes: setPlainText would throw away the cursor position and the
    // undo history of an unchanged text.
    if (memDescricao->toPlainText() != t.descricao)
        memDescricao->setPlainText(t.descricao);
    if (memHistorico->toPlainText() != t.historico)
        memHistorico->setPlainText(t.historico);
    m_aplicando = antes;
}

void TFormEstacao::CaixaEstacaoChange()
{
    // Controls written by the editor itself (lists being filled, rules being
    // applied) are no edit of the user's.
    if (m_aplicando)
        return;
    DefinirSalvo(false);
    // The flags are derived from the screen as it stands after the change, and just the check
    // boxes are written back. The box being typed in is not touched, so the cursor stays put.
    TTelaEstacao t = Tela();
    DerivarFlags(t);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        chkInstrumento[i]->setChecked(t.flags[i]);
}

void TFormEstacao::ComboEstacaoChange()
{
    // Controls written by the editor itself (lists being filled, rules being
    // applied) are no edit of the user's.
    if (m_aplicando)
        return;
    DefinirSalvo(false);
    TTelaEstacao t = Tela();
    // The type rules run first because the flags are to be derived from the screen as those rules
    // leave it. AplicarTela then writes everything back, since the rules may change more than the
    // check boxes.
    AplicarRegrasTipo(t);
    DerivarFlags(t);
    AplicarTela(t);
}

void TFormEstacao::edtCodigoExit()
{
    // Kept for comparison with the result below. The two screens are compared as tab-separated
    // text, and the river's enabled state is compared on its own beside it.
    const TTelaEstacao antes = Tela();
    TTelaEstacao t = antes;
    SairCodigo(t);
    DerivarFlags(t);
    // Only a change marks the record altered: focus passing through the box does not.
    if (TextoEstacao(t, QStringLiteral("\t")) == TextoEstacao(antes, QStringLiteral("\t")) &&
        t.rioHabilitado == antes.rioHabilitado)
        return;
    AplicarTela(t);
    // AplicarTela writes with the change handlers silenced, so the record has to be marked as
    // altered here.
    DefinirSalvo(false);
}

void TFormEstacao::CodigoCatalogoExit(QLineEdit *codigo)
{
    // A box without an entry in the map is ignored.
    const auto n = m_nomesCodigo.constFind(codigo);
    if (n == m_nomesCodigo.cend())
        return;
    // The lambda keeps a map iterator, which stays valid because the map is filled once in
    // LigarCampos and not changed afterwards. The name box has no change handler, so the lookup
    // does not mark the record as altered.
    ExecutarAoSair(codigo, [codigo, n] { n->nome->setText(NomeCodigoDigitado(n->tipo, codigo->text())); });
}

bool TFormEstacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // The cast in the second branch holds because the map's keys are line edits. The event goes on
    // to the base window in either case, so the box still handles its loss of focus.
    if (objeto == edtCodigo && SaiuDaCaixa(evento))
        edtCodigoExit();
    else if (m_nomesCodigo.contains(objeto) && SaiuDaCaixa(evento))
        CodigoCatalogoExit(static_cast<QLineEdit *>(objeto));
    return TFormRegistro::eventFilter(objeto, evento);
}

void TFormEstacao::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    const auto *e = dynamic_cast<const TBEstacao *>(&registro);
    if (!e)
        return;
    // The stored values come first and the names for their codes are added to them, so the screen
    // is written once, complete.
    TTelaEstacao t = TelaDoRegistro(*e);
    MostrarNomes(*e, t);
    AplicarTela(t);
    // Lists the pictures of the window's own record, as Estacao gives it, and not those of the
    // argument.
    ListarImagens();
}

bool TFormEstacao::LerRegistro(TBRegistro &registro)
{
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    auto *e = dynamic_cast<TBEstacao *>(&registro);
    if (!e)
        return false;
    try {
        // The screen is read afresh here, so the record gets what the boxes hold now, including
        // any flags and enabled states the rules have set.
        LerTela(Tela(), *e);
    } catch (const EBDadosRecusados &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        // After the message: the first refused field on its tab with the focus, all of them marked.
        QHash<int, QWidget *> campos{{DADO_ESTACAO_INVENTARIO, edtCodigo},
                                           {DADO_ESTACAO_NOME, edtNome},
                                           {DADO_ESTACAO_CODIGO_ADICIONAL, edtCodigoAdicional},
                                           {DADO_ESTACAO_TIPO, cbTipoEstacao},
                                           {DADO_BACIA_CODIGO, edtBaciaCodigo},
                                           {DADO_SUBBACIA_CODIGO, edtSubBaciaCodigo},
                                           {DADO_RIO_CODIGO, edtRioCodigo},
                                           {DADO_ESTADO_CODIGO, edtEstadoCodigo},
                                           {DADO_MUNICIPIO_CODIGO, edtMunicipioCodigo},
                                           {DADO_RESPONSAVEL_CODIGO, edtResponsavelCodigo},
                                           {DADO_OPERADORA_CODIGO, edtOperadoraCodigo},
                                           {DADO_RESPONSAVEL_UNIDADE, edtResponsavelUnidade},
                                           {DADO_RESPONSAVEL_JURISDICAO, edtResponsavelJurisdicao},
                                           {DADO_OPERADORA_UNIDADE, edtOperadoraUnidade},
                                           {DADO_OPERADORA_SUBUNIDADE, edtOperadoraSubUnidade},
                                           {DADO_LATITUDE, meLatitude},
                                           {DADO_LONGITUDE, meLongitude},
                                           {DADO_ALTITUDE, edtAltitude},
                                           {DADO_AREA_DRENAGEM, edtAreaDrenagem},
                                           {DADO_ULTIMA_ATUALIZACAO, meUltimaAtualizacao},
                                           {DADO_DESCRICAO, memDescricao},
                                           {DADO_HISTORICO, memHistorico}};
        // The period boxes are added from the instrument table, so a new instrument needs no line
        // in the list above.
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
            campos.insert(Instrumentos()[i].dadoInicio, mePeriodoInicio[i]);
            campos.insert(Instrumentos()[i].dadoFim, mePeriodoFim[i]);
        }
        QList<QWidget *> vazios;
        // The refused items keep their order, which decides the field that gets the focus. An item
        // without a box yields null and is taken out before marking.
        for (const int dado : ex.Dados())
            vazios << campos.value(dado);
        vazios.removeAll(nullptr);
        MarcarCamposRecusados(vazios);
        return false;
    } catch (const TExcecao &ex) {
        // A lost connection ends the read without the invalid-data message, because the typed
        // values are not the cause.
        if (ConexaoPerdida(ex))
            return false;
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    return true;
}

bool TFormEstacao::Armazenar()
{
    TBEstacao *e = Estacao();
    if (!e)
        return false;
    std::array<bool, NUM_INSTRUMENTOS> instrumentos{};
    // The flags are passed as the screen shows them, which can differ from those stored in the
    // record until this save.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        instrumentos[i] = chkInstrumento[i]->isChecked();
    // A text returned here is a notice for the user and not a failure: the method still reports
    // success. A failure would have to come as an exception, which is not caught here.
    const QString aviso = TGravacaoEstacao(*e, *Banco()).Armazenar(instrumentos, DataHoje());
    if (!aviso.isEmpty())
        MostrarInformacao(aviso, QStringLiteral("Tarvo"));
    return true;
}

bool TFormEstacao::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    if (const TBEstacao *e = Estacao()) {
        // The saved mark is noted and put back, so refreshing the date and the names cannot change
        // it.
        const bool salvo = Salvo();
        // Starts from the boxes and replaces just the update date and the names, leaving the other
        // values as the user sees them.
        TTelaEstacao t = Tela();
        // The date is written in the day, month and year order that MASCARA_DATA expects, with
        // two, two and four digits.
        t.ultimaAtualizacao = FormatarData(QStringLiteral("dd/mm/yyyy"), e->UltimaAtualizacao);
        MostrarNomes(*e, t);
        AplicarTela(t);
        DefinirSalvo(salvo);
    }
    return true;
}

std::unique_ptr<TBRegistro> TFormEstacao::CriarRegistro()
{
    return Despacho::NovoRegistro(tregEstacao);
}

std::unique_ptr<TBRegistro> TFormEstacao::SelecionarRegistro()
{
    const TBEstacao *atual = Estacao();
    if (!atual)
        return nullptr;
    try {
        // The typed code is checked before it is converted, so a malformed one is reported instead
        // of being looked up.
        MetaDados().ChecarDado(DADO_ESTACAO_INVENTARIO, edtCodigo->text());
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    const int codigo = ConverterInteiro(edtCodigo->text());
    // A null code has no station to look for, and the null result opens nothing.
    if (EhNulo(codigo))
        return nullptr;
    // The search takes the temporary and removed states from the open record, so the new station
    // is looked for among records of the same state.
    return BuscarEstacao(AreaAbrir(*atual), atual->Temporario, atual->Removido, codigo);
}

void TFormEstacao::AbrirEstacaoVizinha(int direcao)
{
    // The wait cursor belongs to this object, so it is dropped on each way out of the method,
    // early returns included.
    TCursorEspera cursor;
    const TBMetaDados &md = MetaDados();
    try {
        // The three inputs of the search are checked before the database is asked. The first one
        // refused is reported and ends the jump.
        md.ChecarDado(DADO_ESTACAO_INVENTARIO, edtCodigo->text());
        md.ChecarDado(DADO_ESTACAO_TIPO, ObterValorComboTexto(cbTipoEstacao));
        md.ChecarDado(DADO_RIO_CODIGO, edtRioCodigo->text());
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return;
    }
    const TBEstacao *e = Estacao();
    // Neighbours are looked for along a river, so the jump needs a code, a river and a
    // fluviometric station. Otherwise it ends without a message.
    if (!e || edtCodigo->text().isEmpty() || edtRioCodigo->text().isEmpty() ||
        ObterValorCombo(cbTipoEstacao) != TIPO_ESTACAO_FLUVIOMETRICA)
        return;
    // A null result means there is no neighbour in that direction, as at the end of the river, and
    // the window keeps its station.
    const int vizinha = EscolherVizinha(ConverterInteiro(edtCodigo->text()), direcao, CodigosMesmoRio(*Banco(), *e));
    if (EhNulo(vizinha))
        return;
    // Writing the neighbour's code is the jump itself, not an edit of the record.
    const bool salvo = Salvo();
    // The code is padded to eight digits: 1234567 is written as 01234567. Writing it runs
    // CaixaEstacaoChange, which clears the saved mark; the next step restores it if it was set.
    edtCodigo->setText(FormatarReal(QStringLiteral("00000000"), vizinha));
    if (salvo)
        DefinirSalvo(true);
    // The box must hold the new code by now, because SelecionarRegistro takes the code from there.
    AbrirRegistro();
}

QString TFormEstacao::TextoDados()
{
    return TextoEstacao(Tela(), SeparadorCampos);
}

std::unique_ptr<TRepDados> TFormEstacao::CriarRelatorio()
{
    // With the picture tab in front, the report is the picture being shown; from any other tab it
    // is the station's data as they stand on screen, saved or not.
    if (pgcRegistro->currentWidget() == tshImagens) {
        // Without a picture an empty image is passed, and without a selection an empty title.
        const QPixmap p = imgImagem->pixmap();
        return std::make_unique<TRepImagem>(cbImagem->currentIndex() >= 0 ? cbImagem->currentText() : QString(),
                                            p.isNull() ? QImage() : p.toImage());
    }
    return std::make_unique<TRepEstacao>(Tela(), windowTitle());
}

// ---- Pictures -------------------------------------------------------------------------------------

void TFormEstacao::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    const TBEstacao *e = Estacao();
    // With no record, 0 stands in for its number, the same value for which ListarImagens lists
    // nothing.
    const TComandosImagem c = ComandosImagem(pgcRegistro->currentWidget() == tshImagens, ImagemSelecionada() != nullptr,
                                             e ? e->RegistroID : 0, Usuario());
    acCopiarImagem->setEnabled(c.copiar);
    acCopiarImagemPara->setEnabled(c.copiarPara);
    acNovaImagem->setEnabled(c.nova);
    acRenomearImagem->setEnabled(c.renomear);
    acExcluirImagem->setEnabled(c.excluir);
}

// The address in the item's data points to an object owned by m_imagens. It is therefore valid
// just as long as the entry and the object are removed together, as LiberarImagens and
// mmiExcluirImagemClick do.
const TBImagem *TFormEstacao::ImagemSelecionada() const
{
    if (cbImagem->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<const TBImagem *>(cbImagem->currentData().value<quintptr>());
}

int TFormEstacao::NumImagens() const
{
    return cbImagem->count();
}

// The list is emptied before the objects are freed, because its items hold their bare addresses.
void TFormEstacao::LiberarImagens()
{
    cbImagem->clear();
    m_imagens.clear();
    imgImagem->clear();
    imgImagem->adjustSize();
}

void TFormEstacao::ListarImagens()
{
    LiberarImagens();
    const TBEstacao *e = Estacao();
    // A record numbered 0 has no pictures to look for, so the list stays empty.
    if (!e || e->RegistroID == 0)
        return;
    // The leading :: is needed: inside this method the plain name would mean the method itself.
    m_imagens = ::ListarImagens(*Banco(), e->RegistroID);
    for (const auto &i : m_imagens)
        cbImagem->addItem(i->Nome, QVariant::fromValue(quintptr(i.get())));
    // A combo box selects its first entry as soon as it is added to an empty list. Taking that
    // back avoids showing a name without its picture.
    cbImagem->setCurrentIndex(-1);
    AtualizarComandos();
}

void TFormEstacao::AtualizarImagensRegistro()
{
    TBEstacao *e = Estacao();
    if (!e)
        return;
    // The record's picture list is rebuilt from the combo box, in the order shown there, so
    // callers must bring the combo box up to date first.
    QList<const TBImagem *> lista;
    for (int i = 0; i < cbImagem->count(); ++i)
        lista << reinterpret_cast<const TBImagem *>(cbImagem->itemData(i).value<quintptr>());
    ::AtualizarImagensRegistro(*e, lista);
    DefinirSalvo(false);
}

void TFormEstacao::cbImagemChange()
{
    auto *img = const_cast<TBImagem *>(ImagemSelecionada());
    // Stands before the null test so that the commands are also updated when no picture is
    // selected.
    AtualizarComandos();
    if (!img)
        return;
    TCursorEspera cursor;
    const QImage imagem = LerImagem(*Banco(), *img);
    // An unreadable picture also clears the one shown before, which would otherwise stay under the
    // new name.
    if (imagem.isNull()) {
        imgImagem->clear();
        imgImagem->adjustSize();
        MostrarErro(MENSAGEM_FORMATO_INVALIDO, QStringLiteral("Erro"));
        return;
    }
    imgImagem->setPixmap(QPixmap::fromImage(imagem));
    imgImagem->adjustSize();
}

void TFormEstacao::mmiNovaImagemClick()
{
    const TBEstacao *e = Estacao();
    if (!e)
        return;
    // The file is asked for first and the name second; giving up at either point leaves the
    // database and the window as they were.
    const QString arquivo = EscolherArquivoImagem();
    if (arquivo.isEmpty())
        return;
    QString nome;
    if (!LerNomeImagem(nome))
        return;
    std::unique_ptr<TBImagem> img;
    {
        TCursorEspera cursor;
        try {
            img = NovaImagem(*Banco(), *e, nome, arquivo);
        } catch (const EUExcecao &ex) {
            // The invalid format is told apart by its message text and reported here. Other
            // failures are thrown on to whoever ran the command.
            if (ex.Mensagem() == MENSAGEM_FORMATO_INVALIDO) {
                MostrarErro(MENSAGEM_FORMATO_INVALIDO, QStringLiteral("Erro"));
                return;
            }
            throw;
        }
    }
    // The picture comes straight from the chosen file, which spares reading it back from the
    // database.
    imgImagem->setPixmap(QPixmap::fromImage(LerImagemArquivo(arquivo)));
    imgImagem->adjustSize();
    // The address is taken before the move, after which img is empty. It stays good because the
    // list holds pointers, and growing the list does not move the pictures themselves.
    TBImagem *p = img.get();
    m_imagens.push_back(std::move(img));
    int pos = 0;
    // Finds the place by the locale's alphabetical order, after entries of equal name: with A, B
    // and C in the list, a second B goes to position 2.
    while (pos < cbImagem->count() && QString::localeAwareCompare(cbImagem->itemText(pos), p->Nome) <= 0)
        ++pos;
    cbImagem->insertItem(pos, p->Nome, QVariant::fromValue(quintptr(p)));
    // Selecting in code does not fire activated, so the picture already shown is not loaded again.
    cbImagem->setCurrentIndex(pos);
    // Comes after the insertion because it reads the pictures from the combo box, and it marks the
    // record as altered.
    AtualizarImagensRegistro();
    AtualizarComandos();
}

void TFormEstacao::mmiRenomearImagemClick()
{
    auto *img = const_cast<TBImagem *>(ImagemSelecionada());
    if (!img)
        return;
    // The dialog starts from the present name, and giving up leaves the picture unchanged.
    QString nome = img->Nome;
    if (!LerNomeImagem(nome))
        return;
    TCursorEspera cursor;
    RenomearImagem(*Banco(), *img, nome);
    // The text is replaced in place; the entry keeps its position even when the new name sorts
    // elsewhere.
    cbImagem->setItemText(cbImagem->currentIndex(), nome);
}

void TFormEstacao::mmiExcluirImagemClick()
{
    const TBImagem *img = ImagemSelecionada();
    if (!img)
        return;
    // The question is asked just when the setting calls for it, and any answer but yes, cancel
    // included, keeps the picture.
    if (Config().ConfirmaExcluirImagens &&
        PerguntarSimNaoCancelar(QStringLiteral("Confirma a exclusão da imagem corrente?"), QStringLiteral("Excluir")) !=
            RESPOSTA_SIM)
        return;
    TCursorEspera cursor;
    ExcluirImagem(*Banco(), *img);
    const int i = cbImagem->currentIndex();
    // The entry goes before its object is freed below, so the list at no time holds the address of
    // a freed picture.
    cbImagem->removeItem(i);
    // After a removal the combo box moves on to a neighbouring entry; clearing that choice keeps
    // it in step with the emptied picture area.
    cbImagem->setCurrentIndex(-1);
    for (auto it = m_imagens.begin(); it != m_imagens.end(); ++it)
        if (it->get() == img) {
            // Erasing frees the picture and ends the use of both img and the iterator, so the loop
            // stops here.
            m_imagens.erase(it);
            break;
        }
    imgImagem->clear();
    imgImagem->adjustSize();
    // Runs after the entry is gone, so that the record's rebuilt list no longer names the deleted
    // picture.
    AtualizarImagensRegistro();
    AtualizarComandos();
}

void TFormEstacao::mmiCopiarImagemClick()
{
    // Copies the picture as shown on screen, so no database access is needed; with none shown the
    // clipboard keeps its content.
    const QPixmap p = imgImagem->pixmap();
    if (!p.isNull())
        QApplication::clipboard()->setPixmap(p);
}

void TFormEstacao::mmiCopiarImagemParaClick()
{
    auto *img = const_cast<TBImagem *>(ImagemSelecionada());
    if (!img)
        return;
    // An empty Arquivo is taken to mean that the picture's bits are not loaded yet. They are
    // fetched now, before the suggested file name is worked out from the picture.
    if (img->Arquivo.isEmpty())
        Banco()->CriarArmazenadorImagem()->CarregarBits(*img);
    const QString destino = EscolherDestinoImagem(NomeArquivoCopia(*img));
    // An empty destination means the user gave up, and nothing is written.
    if (destino.isEmpty())
        return;
    TCursorEspera cursor;
    CopiarImagemPara(*img, destino);
}

namespace {
void AbrirFormEstacao(std::unique_ptr<TBRegistro> registro)
{
    // The record's ownership passes to the window, and the window itself is handed to AbrirFilho.
    AbrirFilho(new TFormEstacao(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregEstacao, AbrirFormEstacao)
