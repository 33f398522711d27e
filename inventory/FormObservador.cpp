/*
 * Builds the observer's window, carries its fields between the boxes and a TBObservador, and
 * registers itself as the editor of tregObservador. On the way in, MostrarRegistro turns the
 * record into a TTelaObservador and AplicarTela puts that on the controls; on the way out,
 * LerRegistro takes the screen from Tela and has LerTelaObservador write it into the record. A
 * change in a connected box marks the record unsaved, unless m_aplicando says that the form itself
 * is doing the filling. Configurar fills the three combos.
 */
#include "inventory/FormObservador.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "shell/TravaLeitura.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The characters DigitosObservador keeps.
const QString DIGITOS = QStringLiteral("0123456789");

using enum TCaixaObservador;

// The editor: required boxes marked, the state and municipality picked
// through their "..." buttons, one box a row where the address is long.
const TLugarObservador LUGARES[] = {
    {Cpf, "meCodigoCPF", "* CPF:", 0, 1},
    {Nome, "edtNome", "* Nome:", 0, 3, 3},
    {Instrucao, "cbInstrucao", "* Instrução:", 1, 1, 3},
    {Nascimento, "meDataNascimento", "* Data de Nascimento:", 1, 5},
    {Apelido, "edtApelido", "Apelido:", 2, 1, 5},
    {Leiturista, "edtLeiturista", "Leiturista:", 3, 1, 3},
    {Proprio, "ChkProprioObservador", nullptr, 3, 4, 2},
    {Inicio, "meDataInicio", "* Inicio Leitura:", 4, 1},
    {Fim, "meDataFim", "* Fim Leitura:", 4, 3, 1, Qt::AlignLeft},
    {Estado, "edtEstadoCodigo", "* Estado (código/nome):", 0, 1},
    {BotaoEstado, "btnEstado", nullptr, 0, 2},
    {EstadoNome, "edtEstadoNome", nullptr, 0, 3},
    {Municipio, "edtMunicipioCodigo", "* Município (código/nome):", 1, 1},
    {BotaoMunicipio, "btnMunicipio", nullptr, 1, 2},
    {MunicipioNome, "edtMunicipioNome", nullptr, 1, 3},
    {Cep, "meCEP", "* CEP:", 2, 1},
    {Endereco, "EdtEndereco", "* Endereço:", 3, 1, 3},
    {Bairro, "EdtBairro", "* Bairro:", 4, 1, 3},
    {Distancia, "EdtDistancia", "Distância até a Estação (m):", 5, 1},
    {Celular, "meCelular", "Telefone Celular:", 6, 1},
    {Residencial, "meResidencial", "Telefone Residencial:", 7, 1},
    {Comercial, "meComercial", "Telefone Comercial:", 8, 1},
    {Latitude, "meLatitude", "* Latitude (±GG:MM:SS):", 0, 1},
    {Longitude, "meLongitude", "* Longitude (±GGG:MM:SS):", 1, 1},
    {Altitude, "edtAltitude", "* Altitude (m):", 2, 1},
    {Planimetrico, "cbMetodoPlanimetrico", "* Método de Coleta Planimétrico:", 3, 1, 2},
    {Altimetrico, "cbMetodoAltimetrico", "* Método de Coleta Altimétrico:", 4, 1, 2},
};

// Ties the group box names to the places of the controls. The row numbers in LUGARES start again
// at 0 with Estado and with Latitude, because each group has its own grid. The notes box has no
// entry in LUGARES.
const TFormaObservador FORMA = {
    {"gbIdentificacao", "gbLocalizacao", "gbCoordenadas", "gbObservacoes"}, {3, 3, 2}, LUGARES};

// Strips the mask's punctuation, so 000.111.222-33 gives 00011122233. The result is still text, so
// leading zeros survive until ChaveAbrirObservador makes the key.
QString DigitosObservador(const TEditMascara *m) { return FiltrarCaracteres(m->TextoMascara(), DIGITOS); }

}  // namespace

// The controls are made first, by CriarControlesObservador, because everything after it copies or
// connects their pointers. The named members are only shortcuts to the same widgets that
// m_controles holds.
TFormObservador::TFormObservador(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormObservador"));
    pgcRegistro->setTabText(0, QStringLiteral("Observador"));
    m_controles = CriarControlesObservador(Campos(), FORMA);
    const TControlesObservador &c = m_controles;
    meCodigoCPF = c.cpf;
    MarcarCampoChave(meCodigoCPF);
    meDataNascimento = c.nascimento;
    meDataInicio = c.inicio;
    meDataFim = c.fim;
    meCEP = c.cep;
    meCelular = c.celular;
    meResidencial = c.residencial;
    meComercial = c.comercial;
    meLatitude = c.latitude;
    meLongitude = c.longitude;
    edtNome = c.nome;
    edtApelido = c.apelido;
    edtLeiturista = c.leiturista;
    cbInstrucao = c.instrucao;
    cbMetodoPlanimetrico = c.planimetrico;
    cbMetodoAltimetrico = c.altimetrico;
    ChkProprioObservador = c.proprio;
    edtEstadoCodigo = c.estado;
    edtEstadoNome = c.estadoNome;
    edtMunicipioCodigo = c.municipio;
    edtMunicipioNome = c.municipioNome;
    btnEstado = c.botaoEstado;
    btnMunicipio = c.botaoMunicipio;
    EdtEndereco = c.endereco;
    EdtBairro = c.bairro;
    EdtDistancia = c.distancia;
    edtAltitude = c.altitude;
    MemoObservacoes = c.observacoes;

    // The casts give the braced list one element type, as it mixes TEditMascara and QLineEdit
    // pointers. The state and municipality name boxes are left out: they follow the codes, and a
    // change in them alone does not mark the record unsaved.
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
    // toggled also fires when code changes the box, so the mark is left to CaixaObservadorChange,
    // which checks m_aplicando.
    connect(ChkProprioObservador, &QCheckBox::toggled, this, [this] {
        ChkProprioObservadorClick();
        CaixaObservadorChange();
    });
    connect(btnEstado, &QPushButton::clicked, this, [this] { btnEstadoClick(); });
    connect(btnMunicipio, &QPushButton::clicked, this, [this] { btnMunicipioClick(); });
    // These two boxes have their keys filtered in eventFilter.
    EdtDistancia->installEventFilter(this);
    edtAltitude->installEventFilter(this);
}

TFormObservador::~TFormObservador() = default;

// Null when the window has no record or the record is of another type, so callers test the result.
TBObservador *TFormObservador::Observador() const
{
    return dynamic_cast<TBObservador *>(Registro());
}

void TFormObservador::Configurar()
{
    TFormRegistro::Configurar();
    // Filling a combo can move its current index, and that signal would mark a freshly opened
    // record as unsaved.
    m_aplicando = true;
    PreencherComboDado(cbInstrucao, DADO_OBSERVADOR_INSTRUCAO);
    PreencherComboDado(cbMetodoPlanimetrico, DADO_OBSERVADOR_METODO_PLANIMETRICO);
    PreencherComboDado(cbMetodoAltimetrico, DADO_OBSERVADOR_METODO_ALTIMETRICO);
    m_aplicando = false;
}

// Swallows a refused key by returning true, so the box never sees it. The distance has its own
// filter, and the altitude uses the digit one.
bool TFormObservador::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == EdtDistancia || objeto == edtAltitude) && evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        const auto filtro = objeto == EdtDistancia ? &FiltrarTeclaDistancia : &FiltrarTeclaDigito;
        // Keys with no text, such as Shift or the arrows, pass untouched. A null character from
        // the filter means the key is refused.
        if (!texto.isEmpty() && filtro(texto.at(0)).isNull())
            return true;
    }
    return TFormRegistro::eventFilter(objeto, evento);
}

TTelaObservador TFormObservador::Tela() const
{
    return m_controles.Ler();
}

// Puts a whole screen on the controls without marking the record unsaved. The earlier flag is
// restored instead of cleared, so a caller that had already set it keeps its protection.
void TFormObservador::AplicarTela(const TTelaObservador &t)
{
    const bool anterior = m_aplicando;
    m_aplicando = true;
    m_controles.Aplicar(t);
    // Called directly because toggled is silent when the box already had the new state, and the
    // reader box must match in that case too.
    ChkProprioObservadorClick();
    m_aplicando = anterior;
}

void TFormObservador::CaixaObservadorChange()
{
    if (!m_aplicando)
        DefinirSalvo(false);
}

// The reader box is open only when the observer is not the reader himself. Its text is kept while
// it is disabled, so unticking brings it back as it was.
void TFormObservador::ChkProprioObservadorClick()
{
    const bool proprio = ChkProprioObservador->isChecked();
    edtLeiturista->setEnabled(!proprio);
    QPalette p = edtLeiturista->palette();
    // The grey is painted by hand; the form's own palette supplies the normal colour when the box
    // opens again.
    p.setColor(QPalette::Base, proprio ? QColor(0xC0, 0xC0, 0xC0) : palette().color(QPalette::Base));
    edtLeiturista->setPalette(p);
}

// Selecionar is passed along so that a replaced dialog is used here as well.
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
    // Only the window's own record is shown. The lookup of names takes the object from Registro(),
    // so any other record stops here.
    if (!o || o != &registro)
        return;
    TTelaObservador t = TelaDoObservador(*o);
    MostrarNomes(*o, t);
    AplicarTela(t);
}

// Returns false when the record must not be used, with the message already shown where one is due.
// The screen is read once, so both checks and the writing work on the same values.
bool TFormObservador::LerRegistro(TBRegistro &registro)
{
    auto *o = dynamic_cast<TBObservador *>(&registro);
    if (!o)
        return false;
    const TTelaObservador t = Tela();
    // The CPF is checked before the base or LerTelaObservador runs, so a wrong one leaves the
    // record as it was.
    if (!ValidarCPF(t.cpf)) {
        meCodigoCPF->setFocus();
        MostrarDadoInvalido(MENSAGEM_CPF_INVALIDO);
        return false;
    }
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    // Filled by LerTelaObservador with the name of the box to go back to; only the start date is
    // acted on here.
    QString foco;
    try {
        LerTelaObservador(t, *o, foco);
    } catch (const TExcecao &ex) {
        // A lost connection is not a typing mistake, so the read fails without the invalid data
        // message.
        if (ConexaoPerdida(ex))
            return false;
        if (foco == QStringLiteral("meDataInicio"))
            meDataInicio->setFocus();
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    return true;
}

// After a successful save the two names are looked up again from the stored codes, since a code
// may have been typed without going through the selection dialog. The other boxes are left alone.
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

// Opens the observer whose CPF is in the box. Returns null without a record in the window, or
// after a message when ChaveAbrirObservador refuses the digits.
std::unique_ptr<TBRegistro> TFormObservador::SelecionarRegistro()
{
    const TBRegistro *atual = Registro();
    if (!atual)
        return nullptr;
    qint64 cpf = 0;
    try {
        cpf = ChaveAbrirObservador(DigitosObservador(meCodigoCPF));
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    return AbrirObservador(*atual, cpf);
}

void TFormObservador::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    // Done after the base has set its commands, so these three stay off: the form has no report,
    // and CriarRelatorio returns null.
    acConfigurarImpressao->setEnabled(false);
    acVisualizarImpressao->setEnabled(false);
    acImprimir->setEnabled(false);
}

std::unique_ptr<TRepDados> TFormObservador::CriarRelatorio()
{
    return nullptr;
}

// The text is made from the boxes, so it includes edits not saved yet.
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
