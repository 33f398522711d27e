/*
 * Builds the editor window of a station's descriptive sheet and moves its data between the record,
 * the controls and the reports. The constructor creates the controls tab by tab; Configurar later
 * adds the tabs, fills the lists and loads the panels. Handlers share one path: Tela copies the
 * controls into a TTelaFicha, a logic function changes that copy, and AplicarTela writes it back.
 * While m_aplicando is set, changed controls do not mark the sheet as altered. The list panels
 * exist only with a database and load their rows by the sheet's code, so a load or a save is
 * followed by CarregarSubListas.
 */
#include "inventory/FormFichaDescritiva.h"
#include "shell/TravaLeitura.h"
#include "shell/CaixaTexto.h"
#include "shell/MarcaCampo.h"
#include "shell/SaidaCaixa.h"
#include "inventory/QuadroFichaImagens.h"
#include "inventory/QuadroFichaMonitoramento.h"
#include "inventory/QuadroFichaReferenciaNivel.h"
#include "inventory/QuadroFichaSecaoMedicao.h"
#include "inventory/logic/SubListasFicha.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "data/BuscasRegistro.h"
#include "data/DBanco.h"
#include "inventory/logic/GravacaoFicha.h"
#include "inventory/logic/FrmRelatorioFichas.h"
#include "inventory/logic/RepFichaDescritiva.h"
#include "core/DadosPessoais.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/Despacho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/TextoUtf8.h"

namespace {

QPlainTextEdit *Memo(QWidget *pai, const QString &nome)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(nome);
    return m;
}

// Locks a box by disabling it and painting its background in the button colour. Unlocking takes
// the background from a default palette, because the box's own palette was overwritten by the lock
// and no longer holds the normal colour. Tela reads some of these locks back through isEnabled, so
// a box locked in another way would reach the logic with the wrong state.
void Travar(QLineEdit *e, bool travar)
{
    e->setEnabled(!travar);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, travar ? p.color(QPalette::Button) : QPalette().color(QPalette::Base));
    e->setPalette(p);
}

// The masks are converted once, during static initialisation, so MascaraQt cannot count on
// anything that main sets up later. Latitude has two digits of degrees and longitude three, which
// agrees with the GG and GGG of their labels.
const QString MASCARA_DATA_FICHA = TEditMascara::MascaraQt(QStringLiteral("!99/99/9999;1;_"));
const QString MASCARA_LATITUDE_FICHA = TEditMascara::MascaraQt(QStringLiteral("!#99:99:99;1;_"));
const QString MASCARA_LONGITUDE_FICHA = TEditMascara::MascaraQt(QStringLiteral("!#999:99:99;1;_"));

// The copy: the observer pick beside the CPF; two boxes a row where they fit.
using enum TCaixaObservador;
// The numbers are row, column and, where given, the columns spanned. Rows start again at 0 at
// Estado and at Latitude, where the places of the next group begin. A labelled box leaves the
// column before it free: the CPF is in column 1, its button in 2 and the name in 4, with 3 free.
// An entry with nullptr for its label follows its neighbour directly, as the state's name in
// column 2 follows the code in column 1.
const TLugarObservador LUGARES_OBSERVADOR[] = {
    {Cpf, "meCodigoCPF", "CPF:", 0, 1},
    {Procurar, "btnObservador", nullptr, 0, 2},
    {Nome, "EdtNomeObservador", "Nome:", 0, 4, 3},
    {Instrucao, "cbInstrucao", "Instrução:", 1, 1, 4},
    {Nascimento, "meDataNascimento", "Data de Nascimento:", 1, 6},
    {Apelido, "edtApelido", "Apelido:", 2, 1, 6},
    {Leiturista, "edtLeiturista", "Leiturista:", 3, 1, 4},
    {Proprio, "ChkProprioObservador", nullptr, 3, 5, 2},
    {Inicio, "meDataInicio", "Inicio Leitura:", 4, 1},
    {Fim, "meDataFim", "Fim Leitura:", 4, 4, 1, Qt::AlignLeft},
    {Estado, "edtEstadoCodigoObservador", "  Estado (código/nome):", 0, 1},
    {EstadoNome, "edtEstadoNomeObservador", nullptr, 0, 2, 3},
    {Municipio, "edtMunicipioCodigoObservador", "  Município (código/nome):", 1, 1},
    {MunicipioNome, "edtMunicipioNomeObservador", nullptr, 1, 2, 3},
    {Cep, "meCEP", "CEP:", 2, 1},
    {Distancia, "EdtDistancia", "Distância até a Estação (m):", 2, 3},
    {Endereco, "EdtEndereco", "Endereço:", 3, 1, 4},
    {Bairro, "EdtBairro", "Bairro:", 4, 1, 4},
    {Celular, "meCelular", "Telefone Celular:", 5, 1},
    {Residencial, "meResidencial", "Telefone Residencial:", 5, 3},
    {Comercial, "meComercial", "Telefone Comercial:", 6, 1},
    {Latitude, "meLatitude", "  Latitude (±GG:MM:SS):", 0, 1},
    {Longitude, "meLongitude", "  Longitude (±GGG:MM:SS):", 0, 3},
    {Altitude, "edtAltitude", "  Altitude (m):", 1, 1},
    {Planimetrico, "cbMetodoPlanimetrico", "  Método de Coleta Planimétrico:", 2, 1, 3},
    {Altimetrico, "cbMetodoAltimetrico", "  Método de Coleta Altimétrico:", 3, 1, 3},
};
// The four group names stand in the order in which CriarAbaObservador picks up grupos[0] to
// grupos[3]; changing one order without the other would hand the members the wrong boxes.
const TFormaObservador FORMA_OBSERVADOR = {
    {"GpxIdentificacaoObservador", "GpxLocalizacaoContatoObservador", "GpxCoordenadasObservador",
     "GpxObservacaoObservador"},
    {4, 4, 4},
    LUGARES_OBSERVADOR,
    true};

}  // namespace

// The order of the steps matters. CriarAbas creates the pages that the next three steps use as
// parents, and LigarEdicoes comes last because it connects the controls that exist at that moment.
// The pages are not in the tab widget yet; Configurar puts them there.
TFormFichaDescritiva::TFormFichaDescritiva(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormFichaDescritiva"));
    pgcRegistro->setTabText(0, S("Estação"));
    tshEstacao = pgcRegistro->widget(0);
    auto *corpo = new QVBoxLayout(Campos());

    corpo->addWidget(CriarIdentificacao());
    corpo->addWidget(CriarLocalizacaoGeografica());
    corpo->addStretch();
    CriarAbas();
    CriarAbaObservador();
    CriarAbasSecoes();
    CriarAbaRelatorio();
    LigarEdicoes();
}

// The station's identification, its places and entities.
QGroupBox *TFormFichaDescritiva::CriarIdentificacao()
{
    auto *gbId = new QGroupBox(S("Identificação"), Campos());
    auto *gi = new QGridLayout(gbId);
    meDataFichaEstacao = new TEditMascara(MASCARA_DATA_FICHA, gbId);
    meDataFichaEstacao->setObjectName(QStringLiteral("meDataFichaEstacao"));
    edtCodigoFichaEstacao = NovaCaixaTexto(gbId, QStringLiteral("edtCodigoFichaEstacao"), 8);
    MarcarCampoChave(edtCodigoFichaEstacao);
    edtCodigoFichaEstacao->setMinimumWidth(90);
    BtnCodigoFichaEstacao = NovoBotaoProcurar(gbId, QStringLiteral("BtnCodigoFichaEstacao"));
    ChkNovaEstacao = new QCheckBox(S("Nova Estação"), gbId);
    ChkNovaEstacao->setObjectName(QStringLiteral("ChkNovaEstacao"));
    edtNomeFichaEstacao = NovaCaixaTexto(gbId, QStringLiteral("edtNomeFichaEstacao"), 100);
    edtRoteiroFichaEstacao = NovaCaixaTexto(gbId, QStringLiteral("edtRoteiroFichaEstacao"), 2);
    cbFichaTipoEstacao = NovaLista(gbId, QStringLiteral("cbFichaTipoEstacao"));
    edtCodigoAdicionalFichaEstacao = NovaCaixaTexto(gbId, QStringLiteral("edtCodigoAdicionalFichaEstacao"), 15);
    cbTipoRedeCursoDaguaFichaEstacao = NovaLista(gbId, QStringLiteral("cbTipoRedeCursoDaguaFichaEstacao"));
    // l is the current row: the first widget of a row uses ++l and the others of that row repeat
    // l. The fixed fields take rows 0 to 3, the six pairs below rows 4 to 9, the river row 10 and
    // the drainage area row 11.
    int l = 0;
    gi->addWidget(new QLabel(S("Data da Ficha:"), gbId), l, 0);
    gi->addWidget(meDataFichaEstacao, l, 1);
    gi->addWidget(new QLabel(S("Código:"), gbId), ++l, 0);
    auto *hc = new QHBoxLayout;
    hc->addWidget(edtCodigoFichaEstacao);
    hc->addWidget(BtnCodigoFichaEstacao);
    hc->addWidget(ChkNovaEstacao);
    gi->addLayout(hc, l, 1);
    gi->addWidget(new QLabel(S("Nome:"), gbId), l, 2);
    gi->addWidget(edtNomeFichaEstacao, l, 3, 1, 3);
    gi->addWidget(new QLabel(S("Roteiro:"), gbId), ++l, 0);
    gi->addWidget(edtRoteiroFichaEstacao, l, 1);
    gi->addWidget(new QLabel(S("Tipo Estação:"), gbId), l, 2);
    gi->addWidget(cbFichaTipoEstacao, l, 3);
    gi->addWidget(new QLabel(S("Código adicional:"), gbId), ++l, 0);
    gi->addWidget(edtCodigoAdicionalFichaEstacao, l, 1);
    gi->addWidget(new QLabel(S("Curso d'água:"), gbId), l, 2);
    gi->addWidget(cbTipoRedeCursoDaguaFichaEstacao, l, 3);
    // One row for each code box with its name box and search button. ec and en point to the form's
    // own members, so the loop that creates the boxes also fills edtBaciaCodigo, edtBaciaNome and
    // the others.
    struct Par {
        const char *legenda, *codigo, *nome, *botao;
        QLineEdit **ec, **en;
        int max;
    } pares[] = {
        {"Bacia (código/nome):", "edtBaciaCodigo", "edtBaciaNome", "btnBacia", &edtBaciaCodigo, &edtBaciaNome, 1},
        {"Sub-bacia (código/nome):", "edtSubBaciaCodigo", "edtSubBaciaNome", "btnSubBacia", &edtSubBaciaCodigo,
         &edtSubBaciaNome, 2},
        {"Estado (código/nome):", "edtEstadoCodigo", "EdtEstadoNome", "btnEstado", &edtEstadoCodigo, &EdtEstadoNome, 2},
        {"Município (código/nome):", "EdtMunicipioCodigo", "EdtMunicipioNome", "btnMunicipio", &EdtMunicipioCodigo,
         &EdtMunicipioNome, 8},
        {"Responsável (código/sigla):", "edtResponsavelCodigo", "edtResponsavelSigla", "btnResponsavel",
         &edtResponsavelCodigo, &edtResponsavelSigla, 5},
        {"Operadora (código/sigla):", "edtOperadoraCodigo", "edtOperadoraSigla", "btnOperadora", &edtOperadoraCodigo,
         &edtOperadoraSigla, 5},
    };
    // Both arrays run parallel to pares by index: position 3 is the municipality in all three. A
    // new pair must enter each at the same position. The two entities share tregEntidade and
    // differ only in the data item.
    const int tipos[] = {tregBacia, tregSubBacia, tregEstado, tregMunicipio, tregEntidade, tregEntidade};
    const int dados[] = {DADO_BACIA_CODIGO,     DADO_SUBBACIA_CODIGO,    DADO_ESTADO_CODIGO,
                         DADO_MUNICIPIO_CODIGO, DADO_RESPONSAVEL_CODIGO, DADO_OPERADORA_CODIGO};
    for (size_t i = 0; i < std::size(pares); ++i) {
        const Par &p = pares[i];
        *p.ec = NovaCaixaTexto(gbId, QString::fromUtf8(p.codigo), p.max);
        *p.en = NovaCaixaTexto(gbId, QString::fromUtf8(p.nome), 0, true);
        QPushButton *b = NovoBotaoProcurar(gbId, QString::fromUtf8(p.botao));
        const int linha = ++l;
        gi->addWidget(new QLabel(QString::fromUtf8(p.legenda), gbId), linha, 0);
        gi->addWidget(*p.ec, linha, 1);
        gi->addWidget(*p.en, linha, 2, 1, 3);
        gi->addWidget(b, linha, 5);
        // The click handler outlives pares, which is local to this method, so it captures copies
        // of the two box pointers and of the numbers instead of a reference to p.
        QLineEdit *ec = *p.ec, *en = *p.en;
        const int tipo = tipos[i], dado = dados[i];
        connect(b, &QPushButton::clicked, this, [this, tipo, ec, en, dado] { Procurar(tipo, ec, en, dado); });
    }
    edtRioNome = NovaCaixaTexto(gbId, QStringLiteral("edtRioNome"), 50);
    EdtAreaDrenagemFicha = NovaCaixaTexto(gbId, QStringLiteral("EdtAreaDrenagemFicha"), 12);
    MeDataCadastramentoFicha = new TEditMascara(MASCARA_DATA_FICHA, gbId);
    MeDataCadastramentoFicha->setObjectName(QStringLiteral("MeDataCadastramentoFicha"));
    // The user does not type this date; AposSalvar writes it from the record's dataIns.
    TornarSomenteLeitura(MeDataCadastramentoFicha);
    gi->addWidget(new QLabel(S("Nome do Rio:"), gbId), ++l, 0);
    gi->addWidget(edtRioNome, l, 1, 1, 4);
    gi->addWidget(new QLabel(S("Área de drenagem (km2):"), gbId), ++l, 0);
    gi->addWidget(EdtAreaDrenagemFicha, l, 1);
    gi->addWidget(new QLabel(S("Data do Cadastramento: "), gbId), l, 2);
    gi->addWidget(MeDataCadastramentoFicha, l, 3);
    // Column 4 takes the spare width. The name boxes of the pairs span columns 2 to 4 and so grow
    // with the window, while the search buttons in column 5 keep their size.
    gi->setColumnStretch(4, 1);
    return gbId;
}

// The station's coordinates and how they were taken.
QGroupBox *TFormFichaDescritiva::CriarLocalizacaoGeografica()
{
    auto *gbGeo = new QGroupBox(S("Localização Geográfica:"), Campos());
    auto *gg = new QGridLayout(gbGeo);
    meLatitudeEstacaoFicha = new TEditMascara(MASCARA_LATITUDE_FICHA, gbGeo);
    meLatitudeEstacaoFicha->setObjectName(QStringLiteral("meLatitudeEstacaoFicha"));
    meLongitudeEstacaoFicha = new TEditMascara(MASCARA_LONGITUDE_FICHA, gbGeo);
    meLongitudeEstacaoFicha->setObjectName(QStringLiteral("meLongitudeEstacaoFicha"));
    edtAltitudeEstacaoFicha = NovaCaixaTexto(gbGeo, QStringLiteral("edtAltitudeEstacaoFicha"), 8);
    cbMetodoPlanimetricoEstacaoFicha = NovaLista(gbGeo, QStringLiteral("cbMetodoPlanimetricoEstacaoFicha"));
    cbMetodoAltimetricoEstacaoFicha = NovaLista(gbGeo, QStringLiteral("cbMetodoAltimetricoEstacaoFicha"));
    gg->addWidget(new QLabel(S("Latitude (±GG:MM:SS):"), gbGeo), 0, 0);
    gg->addWidget(meLatitudeEstacaoFicha, 0, 1);
    gg->addWidget(new QLabel(S("Longitude (±GGG:MM:SS):"), gbGeo), 0, 2);
    gg->addWidget(meLongitudeEstacaoFicha, 0, 3);
    gg->addWidget(new QLabel(S("Altitude (m):"), gbGeo), 0, 4);
    gg->addWidget(edtAltitudeEstacaoFicha, 0, 5);
    gg->addWidget(new QLabel(S("Método de Coleta Planimétrico:"), gbGeo), 1, 0);
    gg->addWidget(cbMetodoPlanimetricoEstacaoFicha, 1, 1, 1, 2);
    gg->addWidget(new QLabel(S("Método de Coleta Altimétrico:"), gbGeo), 2, 0);
    gg->addWidget(cbMetodoAltimetricoEstacaoFicha, 2, 1, 1, 2);
    return gbGeo;
}

// The other tabs, added in order by Configurar.
// The location tab's texts are laid out here.
void TFormFichaDescritiva::CriarAbas()
{
    // The pages are created without a parent, and addTab in Configurar gives them one. Until then
    // a findChildren on the form does not reach them, which is why LigarEdicoes lists the pages it
    // needs by name.
    auto novaAba = [](const char *nome) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromUtf8(nome));
        return w;
    };
    tshMonitoramento = novaAba("tshMonitoramento");
    tshLocalizacao = novaAba("tshLocalizacao");
    tshObservador = novaAba("tshObservador");
    tshSecaoRegua = novaAba("tshSecaoRegua");
    tshSecaoMedicao = novaAba("tshSecaoMedicao");
    tshControle = novaAba("tshControle");
    tshImagens = novaAba("tshImagens");
    tshRelatorio = novaAba("tshRelatorio");

    auto *ll = new QGridLayout(tshLocalizacao);
    memLocalizacao = Memo(tshLocalizacao, QStringLiteral("memLocalizacao"));
    memAcessabilidade = Memo(tshLocalizacao, QStringLiteral("memAcessabilidade"));
    memInfraestrutura = Memo(tshLocalizacao, QStringLiteral("memInfraestrutura"));
    memPotomografia = Memo(tshLocalizacao, QStringLiteral("memPotomografia"));
    // These labels need no explicit parent: the layout is already installed on the page, so adding
    // a widget to it makes the page the widget's parent.
    ll->addWidget(new QLabel(S("Localização:")), 0, 0);
    ll->addWidget(memLocalizacao, 1, 0);
    ll->addWidget(new QLabel(S("Acessabilidade:")), 0, 1);
    ll->addWidget(memAcessabilidade, 1, 1);
    ll->addWidget(new QLabel(S("Infraestrutura Existente:")), 2, 0);
    ll->addWidget(memInfraestrutura, 3, 0);
    ll->addWidget(new QLabel(S("Potomografia:")), 2, 1);
    ll->addWidget(memPotomografia, 3, 1);
}

// Observer: a greyed copy of the observer record, in the observer editor's groups.
void TFormFichaDescritiva::CriarAbaObservador()
{
    // The struct stays as a member because AplicarObservador writes the tab through it and
    // TelaObservador reads the tab from it. The members assigned below are further pointers to the
    // same widgets, not separate controls.
    m_controlesObservador = CriarControlesObservador(tshObservador, FORMA_OBSERVADOR);
    const TControlesObservador &o = m_controlesObservador;
    meCodigoCPF = o.cpf;
    meDataNascimento = o.nascimento;
    meDataInicio = o.inicio;
    meDataFim = o.fim;
    meCEP = o.cep;
    meCelular = o.celular;
    meResidencial = o.residencial;
    meComercial = o.comercial;
    meLatitude = o.latitude;
    meLongitude = o.longitude;
    EdtNomeObservador = o.nome;
    edtApelido = o.apelido;
    edtLeiturista = o.leiturista;
    edtEstadoCodigoObservador = o.estado;
    edtEstadoNomeObservador = o.estadoNome;
    edtMunicipioCodigoObservador = o.municipio;
    edtMunicipioNomeObservador = o.municipioNome;
    EdtEndereco = o.endereco;
    EdtBairro = o.bairro;
    EdtDistancia = o.distancia;
    edtAltitude = o.altitude;
    cbInstrucao = o.instrucao;
    cbMetodoPlanimetrico = o.planimetrico;
    cbMetodoAltimetrico = o.altimetrico;
    ChkProprioObservador = o.proprio;
    MemoObservacoes = o.observacoes;
    btnObservador = o.procurar;
    GpxIdentificacaoObservador = o.grupos[0];
    GpxLocalizacaoContatoObservador = o.grupos[1];
    GpxCoordenadasObservador = o.grupos[2];
    GpxObservacaoObservador = o.grupos[3];
}

// The switches of the gauge section, the measuring section and the controls,
// with the groups under them.
void TFormFichaDescritiva::CriarAbasSecoes()
{
    // The index i is at once the position in ChavesFicha(), the value of TChaveFicha and the index
    // of gbChave, rdgNao and rdgSim. Here it also chooses the page: 0 and 1 are on the gauge
    // section, 2 on the measuring section and 3 on the controls. A reordered enum needs the same
    // change here.
    QWidget *abasChave[4] = {tshSecaoRegua, tshSecaoRegua, tshSecaoMedicao, tshControle};
    auto *lr = new QVBoxLayout(tshSecaoRegua);
    auto *lm = new QVBoxLayout(tshSecaoMedicao);
    auto *lc = new QVBoxLayout(tshControle);
    for (size_t i = 0; i < 4; ++i) {
        const TDefChaveFicha &d = ChavesFicha()[i];
        gbChave[i] = new QGroupBox(d.legenda, abasChave[i]);
        gbChave[i]->setObjectName(d.nome);
        auto *h = new QHBoxLayout(gbChave[i]);
        rdgNao[i] = new QRadioButton(S("Não"), gbChave[i]);
        rdgSim[i] = new QRadioButton(S("Sim"), gbChave[i]);
        h->addWidget(rdgNao[i]);
        h->addWidget(rdgSim[i]);
        h->addStretch();
        const auto chave = TChaveFicha(i);
        // The signal is clicked and not toggled, so it comes from the user's choice alone.
        // AplicarTela ticks these buttons with setChecked, which does not emit clicked, and
        // filling the sheet therefore does not run the rules and messages of ClicarChaveFicha.
        connect(rdgNao[i], &QRadioButton::clicked, this, [this, chave] { ClicarChaveFicha(chave); });
        connect(rdgSim[i], &QRadioButton::clicked, this, [this, chave] { ClicarChaveFicha(chave); });
    }
    // The gauge section: its staffs and bank, then the overflow stages.
    GpxControlePosicao = new QGroupBox(S("Tipos de Controle e Posição da Estação"), tshSecaoRegua);
    GpxControlePosicao->setObjectName(S("GpxControlePosicao"));
    GpxCotaTransbordamento = new QGroupBox(S("Cota de Transbordamento:"), tshSecaoRegua);
    GpxCotaTransbordamento->setObjectName(S("GpxCotaTransbordamento"));
    {
        QWidget *gp = GpxControlePosicao;
        auto *gs = new QGridLayout(gp);
        edtLances = NovaCaixaTexto(gp, QStringLiteral("edtLances"), 5);
        edtLancesInstalados = NovaCaixaTexto(gp, QStringLiteral("edtLancesInstalados"), 50);
        cbMargemSecaoRegua = NovaLista(gp, QStringLiteral("cbMargemSecaoRegua"));
        EdtAmplitude = NovaCaixaTexto(gp, QStringLiteral("EdtAmplitude"), 6);
        MemoDescricaoLance = Memo(gp, QStringLiteral("MemoDescricaoLance"));
        MemoDescricaoLance->setMaximumHeight(70);
        gs->addWidget(new QLabel(S("Nº de Lances:")), 0, 0);
        gs->addWidget(edtLances, 0, 1);
        gs->addWidget(new QLabel(S("Lances Instalados:")), 0, 2);
        gs->addWidget(edtLancesInstalados, 0, 3);
        gs->addWidget(new QLabel(S("Margem:")), 1, 0);
        gs->addWidget(cbMargemSecaoRegua, 1, 1);
        gs->addWidget(new QLabel(S("Amplitude (cm):")), 1, 2);
        gs->addWidget(EdtAmplitude, 1, 3);
        gs->addWidget(new QLabel(S("Descrição dos Lances:")), 2, 0, Qt::AlignTop);
        gs->addWidget(MemoDescricaoLance, 2, 1, 1, 3);
        gs->setColumnStretch(3, 1);
        QWidget *gt = GpxCotaTransbordamento;
        auto *gc = new QGridLayout(gt);
        edtMargemDireita = NovaCaixaTexto(gt, QStringLiteral("edtMargemDireita"), 6);
        edtMargemEsquerda = NovaCaixaTexto(gt, QStringLiteral("edtMargemEsquerda"), 6);
        gc->addWidget(new QLabel(S("Margem Direita (cm):")), 0, 0);
        gc->addWidget(edtMargemDireita, 0, 1);
        gc->addWidget(new QLabel(S("Margem Esquerda (cm):")), 1, 0);
        gc->addWidget(edtMargemEsquerda, 1, 1);
        gc->setRowStretch(2, 1);
    }
    // The staffs get three parts of the width and the overflow stages one.
    auto *linhaRegua = new QHBoxLayout;
    linhaRegua->addWidget(GpxControlePosicao, 3);
    linhaRegua->addWidget(GpxCotaTransbordamento, 1);
    // The gauge page is stacked as the first switch, the two groups it governs, then the second
    // switch. CriarQuadros appends the level references after that when there is a database.
    lr->addWidget(gbChave[0]);
    lr->addLayout(linhaRegua);
    lr->addWidget(gbChave[1]);
    lm->addWidget(gbChave[2]);
    lc->addWidget(gbChave[3]);
    const char *titulos[3] = {"Controle Hidráulico Baixo", "Controle Hidráulico Medio", "Controle Hidráulico Alto"};
    const char *sufixos[3] = {"Baixo", "Medio", "Alto"};
    // Index 0 is the low control, 1 the medium and 2 the high. Configurar, Tela, AplicarTela and
    // ControleDoCampo count on the same order.
    for (size_t i = 0; i < 3; ++i) {
        gbControle[i] = new QGroupBox(QString::fromUtf8(titulos[i]), tshControle);
        auto *g = new QGridLayout(gbControle[i]);
        // The suffix goes into the object names, at the end or in the middle: for i = 0 the
        // distance box is EdtDistanciaReguaBaixoControle and the memo is
        // MemoHidraulicoControleBaixo.
        const QString sufixo = QString::fromLatin1(sufixos[i]);
        cbTipoControle[i] = NovaLista(gbControle[i], S("CbTipoControleHidraulico") + sufixo);
        edtDistanciaControle[i] = NovaCaixaTexto(gbControle[i], S("EdtDistanciaRegua") + sufixo + S("Controle"), 6);
        cbLocalizacaoControle[i] = NovaLista(gbControle[i], S("CbLocalizacao") + sufixo + S("Controle"));
        memControle[i] = Memo(gbControle[i], S("MemoHidraulicoControle") + sufixo);
        g->addWidget(new QLabel(S("Tipo de Controle:")), 0, 0);
        g->addWidget(cbTipoControle[i], 0, 1);
        g->addWidget(new QLabel(S("Distância da Seção de Régua(m): ")), 0, 2);
        g->addWidget(edtDistanciaControle[i], 0, 3);
        g->addWidget(new QLabel(S("localização:")), 0, 4);
        g->addWidget(cbLocalizacaoControle[i], 0, 5);
        g->addWidget(new QLabel(S("Descrição:")), 1, 0);
        g->addWidget(memControle[i], 1, 1, 1, 5);
        lc->addWidget(gbControle[i]);
    }
    lm->addStretch();
    CriarQuadros(lr, lm);
}

// The list panels, which read and store their own rows: only with a database.
void TFormFichaDescritiva::CriarQuadros(QVBoxLayout *lr, QVBoxLayout *lm)
{
    // Puts a short notice on a page that has no panel. It installs the page's layout itself, so it
    // must not be used on a page that already has one; the gauge and measuring pages have theirs
    // from CriarAbasSecoes and get no notice.
    auto aviso = [](QWidget *aba, const char *texto) {
        auto *v = new QVBoxLayout(aba);
        v->addWidget(new QLabel(QString::fromUtf8(texto), aba));
        v->addStretch();
    };
    // Without a database no panel is created, and so the methods that use the panels or
    // GpxReferenciaNivel test the pointer first.
    if (TDBanco *banco = Banco()) {
        auto *vm = new QVBoxLayout(tshMonitoramento);
        qdMonitoramento = new TQuadroFichaMonitoramento(*banco, tshMonitoramento);
        vm->addWidget(qdMonitoramento);
        auto *vi = new QVBoxLayout(tshImagens);
        qdImagens = new TQuadroFichaImagens(*banco, tshImagens);
        vi->addWidget(qdImagens);
        // "Referencia de Nivel" holds the level references' controls, buttons and list.
        GpxReferenciaNivel = new QGroupBox(S("Referencia de Nivel"), tshSecaoRegua);
        GpxReferenciaNivel->setObjectName(S("GpxReferenciaNivel"));
        auto *vr = new QVBoxLayout(GpxReferenciaNivel);
        qdReferenciaNivel = new TQuadroFichaReferenciaNivel(*banco, GpxReferenciaNivel);
        // The group box around the panel has margins of its own, and the panel's would add a
        // second inset.
        qdReferenciaNivel->layout()->setContentsMargins(0, 0, 0, 0);
        vr->addWidget(qdReferenciaNivel);
        lr->addWidget(GpxReferenciaNivel, 1);
        qdSecaoMedicao = new TQuadroFichaSecaoMedicao(*banco, tshSecaoMedicao);
        // The last item of this layout is the stretch added at the end of CriarAbasSecoes, and the
        // panel must go before it. With the switch at 0 and the stretch at 1, count() is 2, the
        // panel is inserted at 1 and the stretch moves to 2.
        lm->insertWidget(lm->count() - 1, qdSecaoMedicao, 1);
    } else {
        aviso(tshMonitoramento, "Monitoramento e equipamentos da ficha.");
        aviso(tshImagens, "Imagens da ficha.");
    }
}

// The report's categories and its button.
void TFormFichaDescritiva::CriarAbaRelatorio()
{
    auto *v = new QVBoxLayout(tshRelatorio);
    auto *gb = new QGroupBox(S("Categorias"), tshRelatorio);
    gb->setObjectName(S("GpxCategorias"));
    auto *g = new QGridLayout(gb);
    // The index ties each box to its entry in CategoriasFicha() and to its place in marcada, which
    // GerarRelatorio fills in the same way. The grid is filled downwards, five boxes to a column:
    // i = 7 goes to row 2 of column 1.
    for (size_t i = 0; i < ChkCategorias.size(); ++i) {
        const TDefCategoriaFicha &d = CategoriasFicha()[i];
        ChkCategorias[i] = new QCheckBox(d.legenda, gb);
        ChkCategorias[i]->setObjectName(d.caixa);
        ChkCategorias[i]->setChecked(d.marcadaInicio);
        g->addWidget(ChkCategorias[i], int(i % 5), int(i / 5));
        // This is connected after setChecked on purpose: the handler uses BtnGerarRelatorio, which
        // is created after the loop, so a starting tick must not trigger it. Each change gathers
        // the boxes afresh, because whether the button is enabled depends on the whole set.
        connect(ChkCategorias[i], &QCheckBox::toggled, this, [this] {
            TCategoriasFicha c;
            for (size_t k = 0; k < ChkCategorias.size(); ++k)
                c.marcada[k] = ChkCategorias[k]->isChecked();
            BtnGerarRelatorio->setEnabled(HabilitarGerarRelatorio(c));
        });
    }
    v->addWidget(gb);
    BtnGerarRelatorio = new QPushButton(S("Gerar Relatório"), tshRelatorio);
    BtnGerarRelatorio->setObjectName(S("BtnGerarRelatorio"));
    v->addWidget(BtnGerarRelatorio, 0, Qt::AlignLeft);
    v->addStretch();
    connect(BtnGerarRelatorio, &QPushButton::clicked, this, [this] { GerarRelatorio(); });
    // The report is shown through this replaceable function, which takes ownership of it. The
    // default opens the preview and waits until it is gone.
    MostrarVisualizacao = &TFormFichaDescritiva::VisualizarModal;
}

// The signals of the sheet's own controls and buttons.
void TFormFichaDescritiva::LigarEdicoes()
{
    // Every edit of the user marks the record altered.
    // The list panels store their rows at once: their controls are not the sheet's.
    auto editado = [this] { Editado(); };
    // Tells whether a control belongs to the sheet itself by climbing its chain of parents; one
    // list panel on the way up is enough to say no.
    auto daFicha = [](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<TQuadroFichaSubLista *>(p))
                return false;
        return true;
    };
    // The observer tab is a read-only copy: only its "..." marks the sheet.
    for (QWidget *raiz : {static_cast<QWidget *>(this), tshLocalizacao, tshSecaoRegua, tshSecaoMedicao, tshControle}) {
        // findChildren sees what exists now, so a control created later would not mark the sheet.
        // The pages are not yet children of the form, so no control is found under two roots and
        // connected twice. Read-only boxes are left out because they change through the program
        // and not through typing.
        for (QLineEdit *e : raiz->findChildren<QLineEdit *>())
            if (!e->isReadOnly() && daFicha(e))
                connect(e, &QLineEdit::textChanged, this, editado);
        for (QPlainTextEdit *m : raiz->findChildren<QPlainTextEdit *>())
            if (!m->isReadOnly() && daFicha(m))
                connect(m, &QPlainTextEdit::textChanged, this, editado);
        // The station type is left out here because its own handler below applies the rules of the
        // type before it marks the sheet.
        for (QComboBox *cb : raiz->findChildren<QComboBox *>())
            if (cb != cbFichaTipoEstacao && daFicha(cb))
                connect(cb, &QComboBox::currentIndexChanged, this, editado);
    }
    connect(ChkNovaEstacao, &QCheckBox::toggled, this, editado);
    // AplicarTela also selects the type, so without the test of m_aplicando this handler would
    // call itself through it. The snapshot already holds the new type, because Tela reads the list
    // after its change; AjustarTipoEstacao then adjusts the rest of the screen to it.
    connect(cbFichaTipoEstacao, &QComboBox::currentIndexChanged, this, [this] {
        if (m_aplicando)
            return;
        TTelaFicha t = Tela();
        AjustarTipoEstacao(t, ObterValorCombo(cbFichaTipoEstacao));
        AplicarTela(t);
        Editado();
    });
    // clicked answers the user alone, so the setChecked in AplicarTela does not start this again.
    // The rules of a new station work on the snapshot and may change other fields, which is why
    // the whole screen is written back.
    connect(ChkNovaEstacao, &QCheckBox::clicked, this, [this](bool marcado) {
        TTelaFicha t = Tela();
        ClicarNovaEstacao(t, marcado);
        AplicarTela(t);
        Editado();
    });
    // A result other than 1 from Selecionar leaves the sheet as it was and unmarked. cpf is filled
    // by the same signature but has no use for a station.
    connect(BtnCodigoFichaEstacao, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        double cpf = 0;
        QString nome;
        if (Selecionar(tregEstacao, codigo, cpf, nome) != 1)
            return;
        TTelaFicha t = Tela();
        EscolherEstacaoFicha(t, codigo, nome);
        AplicarTela(t);
        Editado();
    });
    connect(btnObservador, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        double cpf = 0;
        QString nome;
        if (Selecionar(tregObservador, codigo, cpf, nome) != 1)
            return;
        // The observer is loaded by CPF when the selection gave one, and by code otherwise: with
        // cpf still 0 and codigo 37 the call is mode 1 with 37. Both go through one double, which
        // holds the eleven digits of a CPF exactly where a 32-bit integer could not. The sheet is
        // marked only if the observer was really loaded.
        const bool cpfValido = cpf > 1;
        if (CarregarObservadorFicha(cpfValido ? MODO_OBSERVADOR_CPF : 1, cpfValido ? cpf : codigo))
            Editado();
    });
    // The filter lets eventFilter notice when the user leaves the code box.
    edtCodigoFichaEstacao->installEventFilter(this);
}

TFormFichaDescritiva::~TFormFichaDescritiva() = default;

// Gives null when the form holds no record or one of another type, so callers test the result
// before they use it.
TBFichaDescritiva *TFormFichaDescritiva::Ficha() const
{
    return dynamic_cast<TBFichaDescritiva *>(Registro());
}

// The one gate through which edits mark the sheet as unsaved. Changes made while the program
// itself fills the controls pass through here too and are ignored.
void TFormFichaDescritiva::Editado()
{
    if (!m_aplicando)
        DefinirSalvo(false);
}

// The base class goes first, then the pages in the order the user sees them. CriarAbas only
// created them, so a new page must also be added here to appear.
void TFormFichaDescritiva::Configurar()
{
    TFormRegistro::Configurar();
    pgcRegistro->addTab(tshMonitoramento, S("Monitoramento"));
    pgcRegistro->addTab(tshLocalizacao, S("Localização"));
    pgcRegistro->addTab(tshObservador, S("Observador"));
    pgcRegistro->addTab(tshSecaoRegua, S("Seção de Régua / RN"));
    pgcRegistro->addTab(tshSecaoMedicao, S("Seção de Medição"));
    pgcRegistro->addTab(tshControle, S("Controle"));
    pgcRegistro->addTab(tshImagens, S("Imagens"));
    pgcRegistro->addTab(tshRelatorio, S("Relatório"));
    // Filling a list changes its current index, which would otherwise mark a sheet the user has
    // not touched as altered.
    m_aplicando = true;
    PreencherComboDado(cbFichaTipoEstacao, DADO_FICHA_TIPO);
    PreencherComboDado(cbTipoRedeCursoDaguaFichaEstacao, DADO_FICHA_CURSO_DAGUA);
    PreencherComboDado(cbMetodoPlanimetricoEstacaoFicha, DADO_FICHA_METODO_PLANIMETRICO);
    PreencherComboDado(cbMetodoAltimetricoEstacaoFicha, DADO_FICHA_METODO_ALTIMETRICO);
    PreencherComboDado(cbMargemSecaoRegua, DADO_FICHA_MARGEM);
    PreencherComboDado(cbInstrucao, DADO_OBSERVADOR_INSTRUCAO);
    PreencherComboDado(cbMetodoPlanimetrico, DADO_OBSERVADOR_METODO_PLANIMETRICO);
    PreencherComboDado(cbMetodoAltimetrico, DADO_OBSERVADOR_METODO_ALTIMETRICO);
    const int primeiros[3] = {DADO_FICHA_CONTROLE_BAIXO, DADO_FICHA_CONTROLE_MEDIO, DADO_FICHA_CONTROLE_ALTO};
    for (size_t i = 0; i < 3; ++i) {
        PreencherComboDado(cbTipoControle[i], primeiros[i]);
        // The location list of a control is the data item numbered 20 above that of its type. The
        // three constants must keep this distance to their location items.
        PreencherComboDado(cbLocalizacaoControle[i], primeiros[i] + 20);
    }
    m_aplicando = false;
    // A new sheet starts on its first tab; a stored one on its observer.
    const TBFichaDescritiva *ficha = Ficha();
    // indexOf gives -1 for a page that is not in the tab widget, so this must stay after the
    // addTab calls.
    pgcRegistro->setCurrentIndex(ficha && ficha->RegistroID != 0 ? pgcRegistro->indexOf(tshObservador) : 0);
    // The two codes are kept apart from the record: GerarRelatorio loads its lists by CodigoFicha,
    // and Tela passes CodigoObservador on because no single control holds it.
    if (const TBFichaDescritiva *f = Ficha()) {
        CodigoFicha = f->RegistroID;
        CodigoObservador = f->observadorcodigo;
    }
    CarregarSubListas();
    DesabilitarAlterar(LISTA_FICHA_TODAS);
}

void TFormFichaDescritiva::CarregarSubListas()
{
    // With no sheet, or a sheet whose code is null, the panels are given code 0 instead of the
    // null marker. Whether the rows may be changed is decided by FichaGravavel from the sheet and
    // the user, and without a sheet the answer is no. Panels that were not created are skipped.
    const TBFichaDescritiva *f = Ficha();
    const double codigo = f && !EhNulo(f->RegistroID) ? f->RegistroID : 0;
    const bool gravavel = f && FichaGravavel(*f, Usuario());
    for (TQuadroFichaSubLista *q : std::initializer_list<TQuadroFichaSubLista *>{
             qdMonitoramento, qdReferenciaNivel, qdSecaoMedicao, qdImagens})
        if (q)
            q->CarregarFicha(codigo, gravavel);
}

void TFormFichaDescritiva::DesabilitarAlterar(int lista)
{
    // lista names one list, or all of them with LISTA_FICHA_TODAS. The equipment list lives inside
    // the monitoring panel, so its pointer may be read only when that panel exists. Lists without
    // a panel are passed over silently.
    const bool todas = lista == LISTA_FICHA_TODAS;
    const std::pair<int, TQuadroFichaSubLista *> quadros[] = {
        {LISTA_FICHA_MONITORAMENTO, qdMonitoramento},
        {LISTA_FICHA_EQUIPAMENTO, qdMonitoramento ? qdMonitoramento->Equipamentos : nullptr},
        {LISTA_FICHA_REFERENCIA_NIVEL, qdReferenciaNivel},
        {LISTA_FICHA_SECAO_MEDICAO, qdSecaoMedicao},
        {LISTA_FICHA_IMAGEM, qdImagens}};
    for (const auto &[l, q] : quadros)
        if (q && (todas || l == lista))
            q->DesabilitarAlterar();
}

// Takes the screen as it stands, unsaved edits included. Codes and numbers stay as typed text
// here; LerTelaFicha checks and converts them. Each field read here needs its counterpart in
// AplicarTela, because handlers pass the whole snapshot through both and a field missing from one
// side would be lost or reset.
TTelaFicha TFormFichaDescritiva::Tela() const
{
    TTelaFicha t;
    t.data = meDataFichaEstacao->TextoMascara();
    t.codigo = edtCodigoFichaEstacao->text();
    t.novaEstacao = ChkNovaEstacao->isChecked();
    // The lock is read from the control itself, where AplicarTela put it, so it survives the round
    // trip without a separate flag. rioHabilitado below works in the same way through the river's
    // name.
    t.codigoTravado = !edtCodigoFichaEstacao->isEnabled();
    t.nome = edtNomeFichaEstacao->text();
    t.roteiro = edtRoteiroFichaEstacao->text();
    t.tipo = ObterValorCombo(cbFichaTipoEstacao);
    t.codigoAdicional = edtCodigoAdicionalFichaEstacao->text();
    t.cursoDagua = ObterValorCombo(cbTipoRedeCursoDaguaFichaEstacao);
    t.rioHabilitado = edtRioNome->isEnabled();
    t.bacia = edtBaciaCodigo->text();
    t.baciaNome = edtBaciaNome->text();
    t.subBacia = edtSubBaciaCodigo->text();
    t.subBaciaNome = edtSubBaciaNome->text();
    t.estado = edtEstadoCodigo->text();
    t.estadoNome = EdtEstadoNome->text();
    t.municipio = EdtMunicipioCodigo->text();
    t.municipioNome = EdtMunicipioNome->text();
    t.responsavel = edtResponsavelCodigo->text();
    t.responsavelSigla = edtResponsavelSigla->text();
    t.operadora = edtOperadoraCodigo->text();
    t.operadoraSigla = edtOperadoraSigla->text();
    t.rio = edtRioNome->text();
    t.areaDrenagem = EdtAreaDrenagemFicha->text();
    t.dataCadastramento = MeDataCadastramentoFicha->TextoMascara();
    t.latitude = meLatitudeEstacaoFicha->TextoMascara();
    t.longitude = meLongitudeEstacaoFicha->TextoMascara();
    t.altitude = edtAltitudeEstacaoFicha->text();
    t.metodoPlanimetrico = ObterValorCombo(cbMetodoPlanimetricoEstacaoFicha);
    t.metodoAltimetrico = ObterValorCombo(cbMetodoAltimetricoEstacaoFicha);
    t.localizacao = memLocalizacao->toPlainText();
    t.acessabilidade = memAcessabilidade->toPlainText();
    t.infraestrutura = memInfraestrutura->toPlainText();
    t.potomografia = memPotomografia->toPlainText();
    // A switch has three states: with neither button ticked the question is still unanswered,
    // which differs from a No.
    for (size_t i = 0; i < 4; ++i)
        t.chaves[i] = rdgSim[i]->isChecked() ? CHAVE_SIM : rdgNao[i]->isChecked() ? CHAVE_NAO : CHAVE_NENHUMA;
    t.lances = edtLances->text();
    t.lancesInstalados = edtLancesInstalados->text();
    t.margem = ObterValorCombo(cbMargemSecaoRegua);
    t.amplitude = EdtAmplitude->text();
    t.descricaoLance = MemoDescricaoLance->toPlainText();
    t.margemDireita = edtMargemDireita->text();
    t.margemEsquerda = edtMargemEsquerda->text();
    for (size_t i = 0; i < 3; ++i)
        t.controles[i] = {ObterValorCombo(cbTipoControle[i]), edtDistanciaControle[i]->text(),
                          ObterValorCombo(cbLocalizacaoControle[i]), memControle[i]->toPlainText()};
    // The observer's code comes from the member and not from the observer tab, which only shows a
    // copy of that record.
    t.codigoObservador = CodigoObservador;
    return t;
}

// Writes a snapshot into the controls, the counterpart of Tela. It does not touch the observer tab
// or the list panels; AplicarObservador and CarregarSubListas do that.
void TFormFichaDescritiva::AplicarTela(const TTelaFicha &t)
{
    // The former value is put back at the end instead of false, so a caller that is itself filling
    // the screen stays protected after this call.
    const bool antes = m_aplicando;
    m_aplicando = true;
    // Writing the same text again would still move the cursor and clear the undo history, so boxes
    // and memos are written only when the text differs. This matters because handlers write back
    // the whole screen after a change in one field.
    auto caixa = [](QLineEdit *e, const QString &v) {
        if (e->text() != v)
            e->setText(v);
    };
    auto memo = [](QPlainTextEdit *m, const QString &v) {
        if (m->toPlainText() != v)
            m->setPlainText(v);
    };
    meDataFichaEstacao->DefinirTexto(t.data);
    caixa(edtCodigoFichaEstacao, t.codigo);
    ChkNovaEstacao->setChecked(t.novaEstacao);
    caixa(edtNomeFichaEstacao, t.nome);
    // Code and name are locked together, and Tela reads the lock from the code box alone. Locking
    // only one of them would break that pair.
    Travar(edtCodigoFichaEstacao, t.codigoTravado);
    Travar(edtNomeFichaEstacao, t.codigoTravado);
    caixa(edtRoteiroFichaEstacao, t.roteiro);
    SelecionarValorCombo(cbFichaTipoEstacao, t.tipo);
    caixa(edtCodigoAdicionalFichaEstacao, t.codigoAdicional);
    SelecionarValorCombo(cbTipoRedeCursoDaguaFichaEstacao, t.cursoDagua);
    caixa(edtBaciaCodigo, t.bacia);
    caixa(edtBaciaNome, t.baciaNome);
    caixa(edtSubBaciaCodigo, t.subBacia);
    caixa(edtSubBaciaNome, t.subBaciaNome);
    caixa(edtEstadoCodigo, t.estado);
    caixa(EdtEstadoNome, t.estadoNome);
    caixa(EdtMunicipioCodigo, t.municipio);
    caixa(EdtMunicipioNome, t.municipioNome);
    caixa(edtResponsavelCodigo, t.responsavel);
    caixa(edtResponsavelSigla, t.responsavelSigla);
    caixa(edtOperadoraCodigo, t.operadora);
    caixa(edtOperadoraSigla, t.operadoraSigla);
    caixa(edtRioNome, t.rio);
    caixa(EdtAreaDrenagemFicha, t.areaDrenagem);
    // River name, drainage area and watercourse type are enabled together by rioHabilitado. Tela
    // reads the state from the river name alone, so the three must not drift apart.
    Travar(edtRioNome, !t.rioHabilitado);
    Travar(EdtAreaDrenagemFicha, !t.rioHabilitado);
    cbTipoRedeCursoDaguaFichaEstacao->setEnabled(t.rioHabilitado);
    MeDataCadastramentoFicha->DefinirTexto(t.dataCadastramento);
    meLatitudeEstacaoFicha->DefinirTexto(t.latitude);
    meLongitudeEstacaoFicha->DefinirTexto(t.longitude);
    caixa(edtAltitudeEstacaoFicha, t.altitude);
    SelecionarValorCombo(cbMetodoPlanimetricoEstacaoFicha, t.metodoPlanimetrico);
    SelecionarValorCombo(cbMetodoAltimetricoEstacaoFicha, t.metodoAltimetrico);
    memo(memLocalizacao, t.localizacao);
    memo(memAcessabilidade, t.acessabilidade);
    memo(memInfraestrutura, t.infraestrutura);
    memo(memPotomografia, t.potomografia);
    // While a radio button is auto-exclusive, Qt refuses to untick the one that is ticked.
    // Exclusivity is therefore off while both are set and comes back afterwards, so a sheet
    // without an answer can follow one that was answered Yes. The group under the switch opens for
    // Yes only; No and no answer both close it.
    for (size_t i = 0; i < 4; ++i) {
        // No button chosen: both unticked.
        rdgNao[i]->setAutoExclusive(false);
        rdgSim[i]->setAutoExclusive(false);
        rdgNao[i]->setChecked(t.chaves[i] == CHAVE_NAO);
        rdgSim[i]->setChecked(t.chaves[i] == CHAVE_SIM);
        rdgNao[i]->setAutoExclusive(true);
        rdgSim[i]->setAutoExclusive(true);
        AplicarChave(TChaveFicha(i), t.chaves[i] == CHAVE_SIM);
    }
    caixa(edtLances, t.lances);
    caixa(edtLancesInstalados, t.lancesInstalados);
    SelecionarValorCombo(cbMargemSecaoRegua, t.margem);
    caixa(EdtAmplitude, t.amplitude);
    memo(MemoDescricaoLance, t.descricaoLance);
    caixa(edtMargemDireita, t.margemDireita);
    caixa(edtMargemEsquerda, t.margemEsquerda);
    for (size_t i = 0; i < 3; ++i) {
        SelecionarValorCombo(cbTipoControle[i], t.controles[i].tipo);
        caixa(edtDistanciaControle[i], t.controles[i].distancia);
        SelecionarValorCombo(cbLocalizacaoControle[i], t.controles[i].localizacao);
        memo(memControle[i], t.controles[i].descricao);
    }
    m_aplicando = antes;
}

// Opens or closes what a switch governs, without touching its radio buttons. The measuring section
// is not simply disabled: its panel is told whether the section exists and handles that itself.
// The level references and the measuring panel may be missing, as they need a database.
void TFormFichaDescritiva::AplicarChave(TChaveFicha chave, bool habilitado)
{
    switch (chave) {
    case TChaveFicha::SecaoRegua:
        GpxControlePosicao->setEnabled(habilitado);
        GpxCotaTransbordamento->setEnabled(habilitado);
        break;
    case TChaveFicha::SecaoMedicaoControle:
        for (QGroupBox *g : gbControle)
            g->setEnabled(habilitado);
        break;
    case TChaveFicha::ReferenciaNivel:
        if (GpxReferenciaNivel)
            GpxReferenciaNivel->setEnabled(habilitado);
        break;
    case TChaveFicha::SecaoMedicao:
        if (qdSecaoMedicao)
            qdSecaoMedicao->DefinirSecaoExiste(habilitado);
        break;
    }
}

// Runs after the user clicks Yes or No. ClicarChave judges the choice against the station type and
// answers with an optional message, the choice that is to stand and whether the group under the
// switch changes state.
void TFormFichaDescritiva::ClicarChaveFicha(TChaveFicha chave)
{
    const size_t i = size_t(chave);
    const int escolha = rdgSim[i]->isChecked() ? CHAVE_SIM : rdgNao[i]->isChecked() ? CHAVE_NAO : CHAVE_NENHUMA;
    const TResultadoChave r = ClicarChave(chave, ObterValorCombo(cbFichaTipoEstacao), escolha);
    if (!r.mensagem.isEmpty())
        MostrarAviso(r.mensagem, S("Tarvo"));
    // The rules may overrule the click, and then the buttons are set to the choice that stands.
    // setChecked does not emit clicked, so this correction does not come back here.
    if (r.escolha != escolha) {
        rdgNao[i]->setChecked(r.escolha == CHAVE_NAO);
        rdgSim[i]->setChecked(r.escolha == CHAVE_SIM);
    }
    if (r.mudaEstado)
        AplicarChave(chave, r.habilitado);
    Editado();
}

// Fills the observer tab from a copy of the observer's data; an empty TTelaObservador clears it.
// Like AplicarTela, it restores the former flag so that it can run inside another filling.
void TFormFichaDescritiva::AplicarObservador(const TTelaObservador &o)
{
    const bool anterior = m_aplicando;
    m_aplicando = true;
    m_controlesObservador.Aplicar(o);
    m_aplicando = anterior;
}

bool TFormFichaDescritiva::CarregarObservadorFicha(int modo, double codigo)
{
    // CodigoObservador changes only after the record was loaded and shown, so a failed search
    // leaves the former observer both on the tab and in the sheet. A lost connection returns
    // without the message used for other errors.
    try {
        std::unique_ptr<TBObservador> o = CarregarObservador(*Banco(), modo, codigo);
        AplicarObservador(CopiaObservador(*o));
        CodigoObservador = o->RegistroID;
        return true;
    } catch (const TExcecao &ex) {
        if (ConexaoPerdida(ex))
            return false;
        MostrarAviso(ex.Mensagem(), S("Consultar"));
        return false;
    }
}

// Runs when the user leaves the code box: SairCodigoFicha works on the snapshot first, then
// NomeDaEstacaoFicha looks for the station's name.
void TFormFichaDescritiva::edtCodigoFichaEstacaoExit()
{
    TTelaFicha t = Tela();
    const QString antesCodigo = t.codigo, antesNome = t.nome;
    const int antesTipo = t.tipo;
    SairCodigoFicha(t);
    // A failed search is reported but does not end the method, so what SairCodigoFicha already
    // changed in the snapshot still reaches the screen.
    try {
        NomeDaEstacaoFicha(t);
    } catch (const TExcecao &ex) {
        if (!ConexaoPerdida(ex))
            MostrarAviso(ex.Mensagem(), S("Consultar"));
    }
    // Passing through the box without a change must not mark the sheet as altered. Code, type and
    // name are the values compared, so a rule that changes only some other field here would need
    // it added to this test.
    if (t.codigo == antesCodigo && t.tipo == antesTipo && t.nome == antesNome)
        return;
    AplicarTela(t);
    Editado();
}

// A filter runs before the box handles the event. The result comes from the base class, so leaving
// the box goes on as usual after the code was processed.
bool TFormFichaDescritiva::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCodigoFichaEstacao && SaiuDaCaixa(evento))
        edtCodigoFichaEstacaoExit();
    return TFormRegistro::eventFilter(objeto, evento);
}

// Serves the six search buttons of CriarIdentificacao. Selecionar is passed on as the dialog to
// open, and the sheet is marked only when EscolherCodigoNome reports a choice.
void TFormFichaDescritiva::Procurar(int tipo, QLineEdit *codigo, QLineEdit *nome, int dado)
{
    if (EscolherCodigoNome(tipo, codigo, nome, dado, Selecionar))
        Editado();
}

void TFormFichaDescritiva::MostrarNomesTela()
{
    const TBFichaDescritiva *f = Ficha();
    if (!f)
        return;
    // The names are looked up from the codes in the record, not from those in the boxes, so this
    // suits the moment after a save, when both agree. Starting from Tela keeps the other fields as
    // they are.
    TTelaFicha t = Tela();
    QStringList faltando;
    MostrarNomesFicha(*f, t, &faltando);
    AplicarTela(t);
    AvisarFaltando(faltando);
}

void TFormFichaDescritiva::AvisarFaltando(const QStringList &faltando)
{
    // Every missing entry in one box, each once.
    QStringList linhas = faltando;
    // Of equal lines the first one stays, so the order in which the entries were found missing is
    // kept. An empty list shows no box.
    linhas.removeDuplicates();
    if (!linhas.isEmpty())
        MostrarAviso(linhas.join(QLatin1Char('\n')), S("Consultar"));
}

void TFormFichaDescritiva::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    const auto *f = dynamic_cast<const TBFichaDescritiva *>(&registro);
    if (!f)
        return;
    // The screen is built from the record, completed with the catalogue names and only then
    // written, so the controls are filled once. Missing names are collected in faltando and do not
    // stop the sheet from being shown.
    TTelaFicha t = TelaDaFicha(*f);
    QStringList faltando;
    MostrarNomesFicha(*f, t, &faltando);
    AplicarTela(t);
    CodigoFicha = f->RegistroID;
    CodigoObservador = f->observadorcodigo;
    // The panels take their code from Ficha() and not from the argument, so the record shown here
    // must be the one the form holds.
    CarregarSubListas();
    // The tab is cleared first. Without this, a sheet with no observer, or one that cannot be
    // loaded, would still show the observer of the sheet before it.
    AplicarObservador(TTelaObservador{});
    if (!EhNulo(CodigoObservador) && Banco()) {
        try {
            AplicarObservador(CopiaObservador(*CarregarObservador(*Banco(), 1, CodigoObservador)));
        } catch (const TExcecao &ex) {
            // A sheet whose observer is gone shows an empty tab.
            ConexaoPerdida(ex);
        }
    }
    // The missing names are reported last, once the sheet, its lists and its observer are filled
    // in.
    AvisarFaltando(faltando);
}

bool TFormFichaDescritiva::LerRegistro(TBRegistro &registro)
{
    // The base class reads first, and its refusal ends the reading before any field of the sheet
    // is converted.
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    auto *f = dynamic_cast<TBFichaDescritiva *>(&registro);
    if (!f)
        return false;
    TCampoFicha campo = TCampoFicha::Nenhum;
    QList<TCampoFicha> recusados;
    // LerTelaFicha reports a refusal by throwing; campo and recusados then tell which fields it
    // concerns. When the list is empty, the single campo is used instead.
    try {
        LerTelaFicha(Tela(), *f, &campo, &recusados);
    } catch (const TExcecao &ex) {
        if (ConexaoPerdida(ex))
            return false;
        MostrarDadoInvalido(ex.Mensagem());
        // After the message: every refused field marked, the first brought
        // to the front on its tab with the focus.
        if (recusados.isEmpty())
            recusados << campo;
        // A refused field without a control gives null and is left out, so the list can end up
        // empty, as happens when campo is still Nenhum.
        QList<QWidget *> campos;
        for (const TCampoFicha c : recusados)
            if (QWidget *w = ControleDoCampo(c))
                campos << w;
        MarcarCamposRecusados(campos);
        return false;
    }
    return true;
}

// Finds the control to mark for a refused field. For a code with a name beside it this is the code
// box, since that is what the user types. The switch has no default, so a compiler that checks
// enum switches can point out a new field that is not handled here.
QWidget *TFormFichaDescritiva::ControleDoCampo(TCampoFicha campo) const
{
    switch (campo) {
    case TCampoFicha::Data: return meDataFichaEstacao;
    case TCampoFicha::Codigo: return edtCodigoFichaEstacao;
    case TCampoFicha::Nome: return edtNomeFichaEstacao;
    case TCampoFicha::Roteiro: return edtRoteiroFichaEstacao;
    case TCampoFicha::Tipo: return cbFichaTipoEstacao;
    case TCampoFicha::Bacia: return edtBaciaCodigo;
    case TCampoFicha::SubBacia: return edtSubBaciaCodigo;
    case TCampoFicha::Estado: return edtEstadoCodigo;
    case TCampoFicha::Municipio: return EdtMunicipioCodigo;
    case TCampoFicha::Responsavel: return edtResponsavelCodigo;
    case TCampoFicha::Operadora: return edtOperadoraCodigo;
    case TCampoFicha::Latitude: return meLatitudeEstacaoFicha;
    case TCampoFicha::Longitude: return meLongitudeEstacaoFicha;
    case TCampoFicha::Altitude: return edtAltitudeEstacaoFicha;
    case TCampoFicha::MetodoAltimetrico: return cbMetodoAltimetricoEstacaoFicha;
    case TCampoFicha::MetodoPlanimetrico: return cbMetodoPlanimetricoEstacaoFicha;
    case TCampoFicha::RioNome: return edtRioNome;
    case TCampoFicha::CursoDagua: return cbTipoRedeCursoDaguaFichaEstacao;
    case TCampoFicha::AreaDrenagem: return EdtAreaDrenagemFicha;
    case TCampoFicha::CodigoAdicional: return edtCodigoAdicionalFichaEstacao;
    case TCampoFicha::Lances: return edtLances;
    case TCampoFicha::LancesInstalados: return edtLancesInstalados;
    case TCampoFicha::Amplitude: return EdtAmplitude;
    case TCampoFicha::MargemDireita: return edtMargemDireita;
    case TCampoFicha::MargemEsquerda: return edtMargemEsquerda;
    case TCampoFicha::DistanciaBaixo: return edtDistanciaControle[0];
    case TCampoFicha::DistanciaMedio: return edtDistanciaControle[1];
    case TCampoFicha::DistanciaAlto: return edtDistanciaControle[2];
    case TCampoFicha::Nenhum: break;
    }
    return nullptr;
}

// Stores the record under today's date. An exception from the store is not caught here and goes on
// to the caller.
bool TFormFichaDescritiva::Armazenar()
{
    TBFichaDescritiva *f = Ficha();
    if (!f)
        return false;
    TGravacaoFicha(*f).Armazenar(DataHoje());
    return true;
}

// AposSalvar runs only after the base class reports success, because it reads values from the
// stored record. SalvarComoCopia keeps the same rule.
bool TFormFichaDescritiva::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    AposSalvar();
    return true;
}

bool TFormFichaDescritiva::SalvarComoCopia()
{
    if (!TFormRegistro::SalvarComoCopia())
        return false;
    AposSalvar();
    return true;
}

// Brings the screen into line with the record just stored: registration date, catalogue names,
// sheet code and panels. The code is taken again because a new sheet or a copy may have received
// another one, and the panels must show the rows of that sheet.
void TFormFichaDescritiva::AposSalvar()
{
    if (const TBFichaDescritiva *f = Ficha()) {
        // The saved state is noted before the controls are touched and put back at the end, so
        // that refreshing the screen cannot turn a sheet just saved into an altered one.
        const bool salvo = Salvo();
        m_aplicando = true;
        // The date is written before MostrarNomesTela, which reads the screen with Tela and writes
        // it back, so the new date travels along in that snapshot.
        MeDataCadastramentoFicha->DefinirTexto(FormatarData(S("dd/mm/yyyy"), f->dataIns));
        m_aplicando = false;
        MostrarNomesTela();
        CodigoFicha = f->RegistroID;
        CarregarSubListas();
        DefinirSalvo(salvo);
    }
}

std::unique_ptr<TBRegistro> TFormFichaDescritiva::CriarRegistro()
{
    return Despacho::NovoRegistro(tregFichaDescritiva);
}

// Finds the sheet whose code is typed in the code box. Null means that nothing is to be opened:
// there is no current sheet, the code is empty or it was refused with a message.
std::unique_ptr<TBRegistro> TFormFichaDescritiva::SelecionarRegistro()
{
    const TBFichaDescritiva *atual = Ficha();
    if (!atual)
        return nullptr;
    const QString texto = edtCodigoFichaEstacao->text().trimmed();
    // An empty code opens nothing and says nothing.
    if (texto.isEmpty())
        return nullptr;
    try {
        // The text is checked before it is converted, so ConverterInteiro below gets a code that
        // passed the rules of DADO_FICHA_CODIGO.
        MetaDados().ChecarDado(DADO_FICHA_CODIGO, texto);
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    // A stored sheet searches in its own area, given by Importado, and a new one in the permanent
    // area: with RegistroID 0 the area is AREA_PERMANENTE. The temporary and removed marks of the
    // current sheet narrow the search in both cases.
    const int area = atual->RegistroID > 0 ? atual->Importado : AREA_PERMANENTE;
    return BuscarFichaDescritiva(area, atual->Temporario, atual->Removido, ConverterInteiro(texto));
}

TTelaObservador TFormFichaDescritiva::TelaObservador() const
{
    return m_controlesObservador.Ler();
}

void TFormFichaDescritiva::VisualizarModal(std::unique_ptr<TRepDados> relatorio)
{
    // The preview owns the report and frees it when it closes; the sheet
    // waits for it, whatever ends it.
    QPointer<TFormVisualizarImpressao> previa = CriarVisualizacao(FormPrincipal());
    previa->setWindowModality(Qt::ApplicationModal);
    // The local loop keeps this call from returning while events still reach the preview. It ends
    // on destroyed and not on a button or a close signal, so each way of getting rid of the window
    // releases the wait.
    QEventLoop espera;
    QObject::connect(previa.data(), &QObject::destroyed, &espera, &QEventLoop::quit);
    try {
        previa->MostrarRelatorio(std::move(relatorio));
    } catch (...) {
        // If the report cannot be shown, the user has no window to close, so the preview is
        // deleted here and the exception goes on to GerarRelatorio.
        delete previa.data();
        throw;
    }
    // The preview may already be gone when MostrarRelatorio returns. Its destroyed signal would
    // then have come before the loop started, and waiting for it now would never end.
    if (previa)
        espera.exec();
}

void TFormFichaDescritiva::GerarRelatorio()
{
    // Builds the report of the ticked categories. The set is tested again here, so the method does
    // not depend on the button having been disabled in time.
    TDadosRelatorioFicha d;
    for (size_t i = 0; i < ChkCategorias.size(); ++i)
        d.categorias.marcada[i] = ChkCategorias[i]->isChecked();
    if (!HabilitarGerarRelatorio(d.categorias))
        return;
    // The sheet's fields and the observer come from the screen, unsaved edits included, while the
    // lists are read from the database by CodigoFicha. Without a database the report is made with
    // no lists loaded.
    d.ficha = Tela();
    d.observador = TelaObservador();
    try {
        if (Banco())
            d.CarregarListas(*Banco(), CodigoFicha, Config().MaxRegSelecionarInventario);
        // The data is moved into the report, so d must not be used after this line. Executar runs
        // before the preview takes the report over.
        auto rel = std::make_unique<TFrmRelatorioFichas>(std::move(d), windowTitle());
        rel->Executar();
        // With the default function this returns only after the preview is gone. An error raised
        // while showing it falls into the same catch as one raised while loading or building the
        // report.
        MostrarVisualizacao(std::move(rel));
    } catch (const TExcecao &ex) {
        if (ConexaoPerdida(ex))
            return;
        MostrarErro(ex.Mensagem(), S("Erro"));
    }
}

// The report that the base class asks for. Unlike GerarRelatorio, it receives the sheet's own
// screen alone, without categories, observer data or lists.
std::unique_ptr<TRepDados> TFormFichaDescritiva::CriarRelatorio()
{
    return std::make_unique<TRepFichaDescritivaEstacao>(Tela(), windowTitle());
}

// The text is also made from the screen, so it shows edits that are not saved yet. The separator
// between the fields is the form's SeparadorCampos.
QString TFormFichaDescritiva::TextoDados()
{
    return TextoFicha(Tela(), SeparadorCampos);
}

namespace {
// Takes over the record and passes it to the new form, which is then handed to AbrirFilho.
void AbrirFormFichaDescritiva(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormFichaDescritiva(std::move(registro)));
}
}  // namespace

// Ties the record type to the function above, the same type that CriarRegistro uses for a new
// record.
REGISTRAR_EDITOR(tregFichaDescritiva, AbrirFormFichaDescritiva)
