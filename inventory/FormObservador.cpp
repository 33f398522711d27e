#include "inventory/FormObservador.h"
#include "inventory/ControlesObservador.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "shell/CaixaTexto.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString DIGITOS = QStringLiteral("0123456789");

TEditMascara *NovaMascara(QWidget *pai, const QString &nome, const QString &mascara)
{
    auto *m = new TEditMascara(mascara, pai);
    m->setObjectName(nome);
    return m;
}

QString Digitos(const TEditMascara *m) { return FiltrarCaracteres(m->TextoMascara(), DIGITOS); }

}  // namespace

TFormObservador::TFormObservador(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormObservador"));
    pgcRegistro->setTabText(0, QStringLiteral("Observador"));
    auto *corpo = new QVBoxLayout(Campos());
    QWidget *c = Campos();
    auto rotulo = [](QWidget *pai, const char *texto) { return new QLabel(QString::fromUtf8(texto), pai); };

    auto *gbId = new QGroupBox(QStringLiteral("Identificação"), c);
    gbId->setObjectName(QStringLiteral("gbIdentificacao"));
    auto *gi = new QGridLayout(gbId);
    meCodigoCPF = NovaMascara(gbId, QStringLiteral("meCodigoCPF"), QStringLiteral("999.999.999-99;_"));
    edtNome = NovaCaixaTexto(gbId, QStringLiteral("edtNome"), 100);
    cbInstrucao = NovaLista(gbId, QStringLiteral("cbInstrucao"));
    meDataNascimento = NovaMascara(gbId, QStringLiteral("meDataNascimento"), TEditMascara::MascaraData());
    edtApelido = NovaCaixaTexto(gbId, QStringLiteral("edtApelido"), 100);
    edtLeiturista = NovaCaixaTexto(gbId, QStringLiteral("edtLeiturista"), 100);
    ChkProprioObservador = new QCheckBox(QStringLiteral("Próprio Observador"), gbId);
    ChkProprioObservador->setObjectName(QStringLiteral("ChkProprioObservador"));
    meDataInicio = NovaMascara(gbId, QStringLiteral("meDataInicio"), TEditMascara::MascaraData());
    meDataFim = NovaMascara(gbId, QStringLiteral("meDataFim"), TEditMascara::MascaraData());
    gi->addWidget(rotulo(gbId, "* CPF:"), 0, 0);
    gi->addWidget(meCodigoCPF, 0, 1);
    gi->addWidget(rotulo(gbId, "* Nome:"), 0, 2);
    gi->addWidget(edtNome, 0, 3, 1, 3);
    gi->addWidget(rotulo(gbId, "* Instrução:"), 1, 0);
    gi->addWidget(cbInstrucao, 1, 1, 1, 3);
    gi->addWidget(rotulo(gbId, "* Data de Nascimento:"), 1, 4);
    gi->addWidget(meDataNascimento, 1, 5);
    gi->addWidget(rotulo(gbId, "Apelido:"), 2, 0);
    gi->addWidget(edtApelido, 2, 1, 1, 5);
    gi->addWidget(rotulo(gbId, "Leiturista:"), 3, 0);
    gi->addWidget(edtLeiturista, 3, 1, 1, 3);
    gi->addWidget(ChkProprioObservador, 3, 4, 1, 2);
    gi->addWidget(rotulo(gbId, "* Inicio Leitura:"), 4, 0);
    gi->addWidget(meDataInicio, 4, 1);
    gi->addWidget(rotulo(gbId, "* Fim Leitura:"), 4, 2);
    gi->addWidget(meDataFim, 4, 3, Qt::AlignLeft);
    for (QWidget *w : {static_cast<QWidget *>(meCodigoCPF), static_cast<QWidget *>(meDataNascimento),
                       static_cast<QWidget *>(meDataInicio), static_cast<QWidget *>(meDataFim)})
        w->setMinimumWidth(110);
    gi->setColumnStretch(3, 1);
    corpo->addWidget(gbId);

    auto *gbLoc = new QGroupBox(QStringLiteral("Localização/Contato"), c);
    gbLoc->setObjectName(QStringLiteral("gbLocalizacao"));
    auto *gl = new QGridLayout(gbLoc);
    edtEstadoCodigo = NovaCaixaTexto(gbLoc, QStringLiteral("edtEstadoCodigo"), 2);
    edtEstadoNome = NovaCaixaTexto(gbLoc, QStringLiteral("edtEstadoNome"), 0, true);
    btnEstado = NovoBotaoProcurar(gbLoc, QStringLiteral("btnEstado"));
    edtMunicipioCodigo = NovaCaixaTexto(gbLoc, QStringLiteral("edtMunicipioCodigo"), 8);
    edtMunicipioNome = NovaCaixaTexto(gbLoc, QStringLiteral("edtMunicipioNome"), 0, true);
    btnMunicipio = NovoBotaoProcurar(gbLoc, QStringLiteral("btnMunicipio"));
    meCEP = NovaMascara(gbLoc, QStringLiteral("meCEP"), QStringLiteral("99999-999;_"));
    EdtEndereco = NovaCaixaTexto(gbLoc, QStringLiteral("EdtEndereco"), 100);
    EdtBairro = NovaCaixaTexto(gbLoc, QStringLiteral("EdtBairro"), 100);
    EdtDistancia = NovaCaixaTexto(gbLoc, QStringLiteral("EdtDistancia"), 0);
    const QString telefone = QStringLiteral("(99)99999-9999;_");
    meCelular = NovaMascara(gbLoc, QStringLiteral("meCelular"), telefone);
    meResidencial = NovaMascara(gbLoc, QStringLiteral("meResidencial"), telefone);
    meComercial = NovaMascara(gbLoc, QStringLiteral("meComercial"), telefone);
    gl->addWidget(rotulo(gbLoc, "* Estado (código/nome):"), 0, 0);
    gl->addWidget(edtEstadoCodigo, 0, 1);
    gl->addWidget(btnEstado, 0, 2);
    gl->addWidget(edtEstadoNome, 0, 3);
    gl->addWidget(rotulo(gbLoc, "* Município (código/nome):"), 1, 0);
    gl->addWidget(edtMunicipioCodigo, 1, 1);
    gl->addWidget(btnMunicipio, 1, 2);
    gl->addWidget(edtMunicipioNome, 1, 3);
    gl->addWidget(rotulo(gbLoc, "* CEP:"), 2, 0);
    gl->addWidget(meCEP, 2, 1);
    gl->addWidget(rotulo(gbLoc, "* Endereço:"), 3, 0);
    gl->addWidget(EdtEndereco, 3, 1, 1, 3);
    gl->addWidget(rotulo(gbLoc, "* Bairro:"), 4, 0);
    gl->addWidget(EdtBairro, 4, 1, 1, 3);
    gl->addWidget(rotulo(gbLoc, "Distância até a Estação (m):"), 5, 0);
    gl->addWidget(EdtDistancia, 5, 1);
    gl->addWidget(rotulo(gbLoc, "Telefone Celular:"), 6, 0);
    gl->addWidget(meCelular, 6, 1);
    gl->addWidget(rotulo(gbLoc, "Telefone Residencial:"), 7, 0);
    gl->addWidget(meResidencial, 7, 1);
    gl->addWidget(rotulo(gbLoc, "Telefone Comercial:"), 8, 0);
    gl->addWidget(meComercial, 8, 1);
    gl->setColumnStretch(3, 1);
    corpo->addWidget(gbLoc);

    auto *gbCoord = new QGroupBox(QStringLiteral("Coordenadas Geográficas da casa do Observador"), c);
    gbCoord->setObjectName(QStringLiteral("gbCoordenadas"));
    auto *gc = new QGridLayout(gbCoord);
    meLatitude = NovaMascara(gbCoord, QStringLiteral("meLatitude"), TEditMascara::MascaraQt(QStringLiteral("!#99:99:99;1;_")));
    meLongitude =
        NovaMascara(gbCoord, QStringLiteral("meLongitude"), TEditMascara::MascaraQt(QStringLiteral("!#999:99:99;1;_")));
    edtAltitude = NovaCaixaTexto(gbCoord, QStringLiteral("edtAltitude"), 0);
    cbMetodoPlanimetrico = NovaLista(gbCoord, QStringLiteral("cbMetodoPlanimetrico"));
    cbMetodoAltimetrico = NovaLista(gbCoord, QStringLiteral("cbMetodoAltimetrico"));
    gc->addWidget(rotulo(gbCoord, "* Latitude (±GG:MM:SS):"), 0, 0);
    gc->addWidget(meLatitude, 0, 1);
    gc->addWidget(rotulo(gbCoord, "* Longitude (±GGG:MM:SS):"), 1, 0);
    gc->addWidget(meLongitude, 1, 1);
    gc->addWidget(rotulo(gbCoord, "* Altitude (m):"), 2, 0);
    gc->addWidget(edtAltitude, 2, 1);
    gc->addWidget(rotulo(gbCoord, "* Método de Coleta Planimétrico:"), 3, 0);
    gc->addWidget(cbMetodoPlanimetrico, 3, 1, 1, 2);
    gc->addWidget(rotulo(gbCoord, "* Método de Coleta Altimétrico:"), 4, 0);
    gc->addWidget(cbMetodoAltimetrico, 4, 1, 1, 2);
    gc->setColumnStretch(2, 1);
    corpo->addWidget(gbCoord);

    auto *gbObs = new QGroupBox(QStringLiteral("Observações"), c);
    gbObs->setObjectName(QStringLiteral("gbObservacoes"));
    auto *go = new QVBoxLayout(gbObs);
    MemoObservacoes = new QPlainTextEdit(gbObs);
    MemoObservacoes->setObjectName(QStringLiteral("MemoObservacoes"));
    MemoObservacoes->setMaximumHeight(80);
    go->addWidget(MemoObservacoes);
    corpo->addWidget(gbObs);
    corpo->addStretch();

    for (QLineEdit *e : {static_cast<QLineEdit *>(meCodigoCPF), edtNome, static_cast<QLineEdit *>(meDataNascimento),
                         edtApelido, edtLeiturista, static_cast<QLineEdit *>(meDataInicio),
                         static_cast<QLineEdit *>(meDataFim), edtEstadoCodigo, edtMunicipioCodigo,
                         static_cast<QLineEdit *>(meCEP), EdtEndereco, EdtBairro, EdtDistancia,
                         static_cast<QLineEdit *>(meCelular), static_cast<QLineEdit *>(meResidencial),
                         static_cast<QLineEdit *>(meComercial), static_cast<QLineEdit *>(meLatitude),
                         static_cast<QLineEdit *>(meLongitude), edtAltitude})
        connect(e, &QLineEdit::textChanged, this, [this] { CaixaObservadorChange(); });
    connect(MemoObservacoes, &QPlainTextEdit::textChanged, this, [this] { CaixaObservadorChange(); });
    for (QComboBox *cb : {cbInstrucao, cbMetodoPlanimetrico, cbMetodoAltimetrico})
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { CaixaObservadorChange(); });
    connect(ChkProprioObservador, &QCheckBox::toggled, this, [this] {
        ChkProprioObservadorClick();
        CaixaObservadorChange();
    });
    connect(btnEstado, &QPushButton::clicked, this, [this] { btnEstadoClick(); });
    connect(btnMunicipio, &QPushButton::clicked, this, [this] { btnMunicipioClick(); });
    EdtDistancia->installEventFilter(this);
    edtAltitude->installEventFilter(this);
}

TFormObservador::~TFormObservador() = default;

TBObservador *TFormObservador::Observador() const
{
    return dynamic_cast<TBObservador *>(Registro());
}

void TFormObservador::Configurar()
{
    TFormRegistro::Configurar();
    m_aplicando = true;
    PreencherComboDado(cbInstrucao, DADO_OBSERVADOR_INSTRUCAO);
    PreencherComboDado(cbMetodoPlanimetrico, DADO_OBSERVADOR_METODO_PLANIMETRICO);
    PreencherComboDado(cbMetodoAltimetrico, DADO_OBSERVADOR_METODO_ALTIMETRICO);
    m_aplicando = false;
}

bool TFormObservador::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == EdtDistancia || objeto == edtAltitude) && evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        const auto filtro = objeto == EdtDistancia ? &FiltrarTeclaDistancia : &FiltrarTeclaDigito;
        if (!texto.isEmpty() && filtro(texto.at(0)).isNull())
            return true;
    }
    return TFormRegistro::eventFilter(objeto, evento);
}

TControlesObservador TFormObservador::Controles() const
{
    TControlesObservador c;
    c.cpf = meCodigoCPF;
    c.nascimento = meDataNascimento;
    c.inicio = meDataInicio;
    c.fim = meDataFim;
    c.cep = meCEP;
    c.celular = meCelular;
    c.residencial = meResidencial;
    c.comercial = meComercial;
    c.latitude = meLatitude;
    c.longitude = meLongitude;
    c.nome = edtNome;
    c.apelido = edtApelido;
    c.leiturista = edtLeiturista;
    c.estado = edtEstadoCodigo;
    c.estadoNome = edtEstadoNome;
    c.municipio = edtMunicipioCodigo;
    c.municipioNome = edtMunicipioNome;
    c.endereco = EdtEndereco;
    c.bairro = EdtBairro;
    c.distancia = EdtDistancia;
    c.altitude = edtAltitude;
    c.instrucao = cbInstrucao;
    c.planimetrico = cbMetodoPlanimetrico;
    c.altimetrico = cbMetodoAltimetrico;
    c.proprio = ChkProprioObservador;
    c.observacoes = MemoObservacoes;
    return c;
}

TTelaObservador TFormObservador::Tela() const
{
    return Controles().Ler();
}

void TFormObservador::AplicarTela(const TTelaObservador &t)
{
    const bool anterior = m_aplicando;
    m_aplicando = true;
    Controles().Aplicar(t);
    ChkProprioObservadorClick();
    m_aplicando = anterior;
}

void TFormObservador::CaixaObservadorChange()
{
    if (!m_aplicando)
        DefinirSalvo(false);
}

void TFormObservador::ChkProprioObservadorClick()
{
    const bool proprio = ChkProprioObservador->isChecked();
    edtLeiturista->setEnabled(!proprio);
    QPalette p = edtLeiturista->palette();
    p.setColor(QPalette::Base, proprio ? QColor(0xC0, 0xC0, 0xC0) : palette().color(QPalette::Base));
    edtLeiturista->setPalette(p);
}

void TFormObservador::btnEstadoClick()
{
    EscolherCodigoNome(tregEstado, edtEstadoCodigo, edtEstadoNome, DADO_OBSERVADOR_ESTADO, Selecionar);
}

void TFormObservador::btnMunicipioClick()
{
    EscolherCodigoNome(tregMunicipio, edtMunicipioCodigo, edtMunicipioNome, DADO_OBSERVADOR_MUNICIPIO, Selecionar);
}

void TFormObservador::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    auto *o = dynamic_cast<TBObservador *>(Registro());
    if (!o || o != &registro)
        return;
    TTelaObservador t = TelaDoObservador(*o);
    MostrarNomes(*o, t);
    AplicarTela(t);
}

bool TFormObservador::LerRegistro(TBRegistro &registro)
{
    auto *o = dynamic_cast<TBObservador *>(&registro);
    if (!o)
        return false;
    const TTelaObservador t = Tela();
    if (!ValidarCPF(t.cpf)) {
        meCodigoCPF->setFocus();
        MostrarDadoInvalido(MENSAGEM_CPF_INVALIDO);
        return false;
    }
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    QString foco;
    try {
        LerTelaObservador(t, *o, foco);
    } catch (const TExcecao &ex) {
        if (ConexaoPerdida(ex))
            return false;
        if (foco == QStringLiteral("meDataInicio"))
            meDataInicio->setFocus();
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    return true;
}

bool TFormObservador::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    if (const TBObservador *o = Observador()) {
        TTelaObservador t = Tela();
        MostrarNomes(*o, t);
        m_aplicando = true;
        edtEstadoNome->setText(t.estadoNome);
        edtMunicipioNome->setText(t.municipioNome);
        m_aplicando = false;
    }
    return true;
}

std::unique_ptr<TBRegistro> TFormObservador::CriarRegistro()
{
    return Despacho::NovoRegistro(tregObservador);
}

std::unique_ptr<TBRegistro> TFormObservador::SelecionarRegistro()
{
    const TBRegistro *atual = Registro();
    if (!atual)
        return nullptr;
    qint64 cpf = 0;
    try {
        cpf = ChaveAbrirObservador(Digitos(meCodigoCPF));
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    return AbrirObservador(*atual, cpf);
}

void TFormObservador::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    acConfigurarImpressao->setEnabled(false);
    acVisualizarImpressao->setEnabled(false);
    acImprimir->setEnabled(false);
}

std::unique_ptr<TRepDados> TFormObservador::CriarRelatorio()
{
    return nullptr;
}

QString TFormObservador::TextoDados()
{
    return TextoObservador(Tela(), SeparadorCampos);
}

namespace {
void AbrirFormObservador(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormObservador(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregObservador, AbrirFormObservador)
