/*
 * Builds the window that edits one discharge summary and carries its values between a
 * TBResumoDescarga and the boxes on screen. Showing a record turns it into a TCamposResumo of
 * texts and then into box contents; reading goes the other way, through a fresh TCamposResumo that
 * is converted into the record and then checked. Copied text and the report take their figures
 * from the boxes, not from the record, so they follow edits not yet stored. Showing, reading and
 * copying each run the TFormMedicao part first and add the summary's own fields after it. The
 * opener registered at the end creates the window for this record kind.
 */
#include "editors/FormResumoDescarga.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "editors/CamposJanela.h"
#include "editors/logic/EdicaoResumoSedimentos.h"
#include "editors/logic/RepResumoDescarga.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/LimiteTexto.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

// Takes ownership of the record and hands it on to the base. The boxes are created first and the
// change signals connected last, so building the window doesn't itself mark it as changed.
TFormResumoDescarga::TFormResumoDescarga(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormResumoDescarga"));
    pgcRegistro->setTabText(0, QStringLiteral("Resumo de Descarga"));
    // The fields go into a grid the base supplies, starting at column 2. Each label and box pair
    // takes two columns: the date 2 and 3, the hour 4 and 5, the number 6 and 7. Column 8 is then
    // left to absorb the spare width.
    QGridLayout *id = LinhaIdentificacao();
    meData = MascaraComRotulo(gbIdentificacao, id, 0, 2, lblData, QStringLiteral("lblData"), QStringLiteral("Data:"),
                              QStringLiteral("meData"), TEditMascara::MascaraData());
    MarcarCampoChave(meData);
    meHora = MascaraComRotulo(gbIdentificacao, id, 0, 4, lblHora, QStringLiteral("lblHora"), QStringLiteral("Hora:"),
                              QStringLiteral("meHora"), QStringLiteral("99:99;_"), 50);
    MarcarCampoChave(meHora);
    edtNumMedicao = CaixaComRotulo(gbIdentificacao, id, 0, 6, lblNumMedicao, QStringLiteral("lblNumMedicao"),
                                   QStringLiteral("Núm. da medição:"), QStringLiteral("edtNumMedicao"), 60);
    id->setColumnStretch(8, 1);

    gbDadosMedidos = new QGroupBox(QStringLiteral("Dados Medidos"), Campos());
    gbDadosMedidos->setObjectName(QStringLiteral("gbDadosMedidos"));
    auto *g = new QGridLayout(gbDadosMedidos);
    edtCota = CaixaComRotulo(gbDadosMedidos, g, 0, 0, lblCota, QStringLiteral("lblCota"), QStringLiteral("Cota (cm):"),
                             QStringLiteral("edtCota"));
    edtVazao = CaixaComRotulo(gbDadosMedidos, g, 1, 0, lblVazao, QStringLiteral("lblVazao"),
                              QStringLiteral("Vazão (m3/s):"), QStringLiteral("edtVazao"));
    edtAreaMolhada = CaixaComRotulo(gbDadosMedidos, g, 2, 0, lblAreaMolhada, QStringLiteral("lblAreaMolhada"),
                                    QStringLiteral("Área molhada (m2):"), QStringLiteral("edtAreaMolhada"));
    edtLargura = CaixaComRotulo(gbDadosMedidos, g, 3, 0, lblLargura, QStringLiteral("lblLargura"),
                                QStringLiteral("Largura (m):"), QStringLiteral("edtLargura"));
    edtVelMedia = CaixaComRotulo(gbDadosMedidos, g, 4, 0, lblVelMedia, QStringLiteral("lblVelMedia"),
                                 QStringLiteral("Vel. média (m/s):"), QStringLiteral("edtVelMedia"));
    edtProfundidade = CaixaComRotulo(gbDadosMedidos, g, 5, 0, lblProfundidade, QStringLiteral("lblProfundidade"),
                                     QStringLiteral("Profundidade (m):"), QStringLiteral("edtProfundidade"));
    edtTecnico = CaixaComRotulo(gbDadosMedidos, g, 6, 0, lblTecnico, QStringLiteral("lblTecnico"),
                                QStringLiteral("Técnico:"), QStringLiteral("edtTecnico"), 300);
    LimitarTamanho(edtTecnico, 100);
    lblTipoMedidorVazao = new QLabel(QStringLiteral("Tipo de Medidor de Vazão:"), gbDadosMedidos);
    lblTipoMedidorVazao->setObjectName(QStringLiteral("lblTipoMedidorVazao"));
    CbTTipoMedidorVazao = new QComboBox(gbDadosMedidos);
    CbTTipoMedidorVazao->setObjectName(QStringLiteral("CbTTipoMedidorVazao"));
    g->addWidget(lblTipoMedidorVazao, 7, 0);
    g->addWidget(CbTTipoMedidorVazao, 7, 1);
    g->setColumnStretch(2, 1);
    Corpo()->addWidget(gbDadosMedidos);
    Corpo()->addStretch(1);

    // The casts are needed because a braced list must have one element type, and the two masked
    // boxes are TEditMascara pointers. A new edit box has to be added to this list, or changing it
    // won't mark the window as unsaved.
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHora), edtNumMedicao, edtCota,
                         edtVazao, edtAreaMolhada, edtLargura, edtVelMedia, edtProfundidade, edtTecnico})
        connect(e, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    connect(CbTTipoMedidorVazao, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    // Without this installation eventFilter never sees the keys typed in the stage box.
    edtCota->installEventFilter(this);
}

// Drops unwanted characters before the stage box receives them. Returning true ends the event
// there; everything else goes on to the base filter.
bool TFormResumoDescarga::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCota && evento->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        // The printable test lets editing keys through: an arrow key has empty text and Backspace
        // carries a control character, so neither is offered to FiltrarTeclaInteiro. A printable
        // character is swallowed when that function answers with a null one.
        if (!t.isEmpty() && t.at(0).isPrint() && FiltrarTeclaInteiro(t.at(0)).isNull())
            return true;
    }
    return TFormMedicao::eventFilter(objeto, evento);
}

void TFormResumoDescarga::Configurar()
{
    TFormMedicao::Configurar();
    // Filling the list moves the current index, which would call DefinirSalvo(false) although the
    // user changed nothing. The earlier blocking state is put back rather than simply cleared, so
    // a block set by a caller survives.
    const bool b = CbTTipoMedidorVazao->blockSignals(true);
    PreencherComboDado(CbTTipoMedidorVazao, DADO_RESUMO_MEDIDOR_VAZAO);
    CbTTipoMedidorVazao->blockSignals(b);
}

// The concrete type matters: MostrarRegistro and LerRegistro cast to TBResumoDescarga and stop at
// any other kind.
std::unique_ptr<TBRegistro> TFormResumoDescarga::CriarRegistro() { return std::make_unique<TBResumoDescarga>(); }

// Looks a summary up by the date and hour in the key boxes. The shared helper supplies the search
// values, and the lambda only picks the search for this kind and returns its result as a base
// pointer.
std::unique_ptr<TBRegistro> TFormResumoDescarga::SelecionarRegistro()
{
    return SelecionarPorDataHora(meData, meHora, DADO_RESUMO_DATA, DADO_RESUMO_HORA,
                                 [](int area, int temporario, int removido, int estacao, int nivel, double data,
                                    double hora) -> std::unique_ptr<TBRegistro> {
                                     return BuscarResumoDescarga(area, temporario, removido, estacao, nivel, data, hora);
                                 });
}

// Setting a box to a different text fires the same signal as typing, so DefinirSalvo(false) is
// called while the record is loading. Code that wants the window to count as saved must say so
// after this returns.
void TFormResumoDescarga::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBResumoDescarga *>(&registro);
    // A record of another kind gets only the base part shown; the summary boxes keep what they
    // had.
    if (!r)
        return;
    const TCamposResumo c = MostrarCamposResumo(*r);
    meData->DefinirTexto(c.data);
    meHora->DefinirTexto(c.hora);
    edtNumMedicao->setText(c.numero);
    edtCota->setText(c.cota);
    edtVazao->setText(c.vazao);
    edtAreaMolhada->setText(c.areaMolhada);
    edtLargura->setText(c.largura);
    edtVelMedia->setText(c.velMedia);
    edtProfundidade->setText(c.profundidade);
    edtTecnico->setText(c.tecnico);
    SelecionarValorCombo(CbTTipoMedidorVazao, c.medidor);
}

// Returns false when the base refuses the record, when it is of another kind, or when validation
// fails.
bool TFormResumoDescarga::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBResumoDescarga *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        TCamposResumo c;
        c.data = LimparMascaraData(meData->TextoMascara());
        c.hora = LimparMascaraHora(meHora->TextoMascara());
        c.numero = edtNumMedicao->text();
        c.cota = edtCota->text();
        c.vazao = edtVazao->text();
        c.areaMolhada = edtAreaMolhada->text();
        c.largura = edtLargura->text();
        c.velMedia = edtVelMedia->text();
        c.profundidade = edtProfundidade->text();
        c.tecnico = edtTecnico->text();
        c.medidor = ObterValorCombo(CbTTipoMedidorVazao);
        // The conversion must come before the range check, which reads the date from the record
        // and not from the box. The record has therefore already been written to when a later
        // check fails.
        LerCamposResumo(c, *r);
        ChecarFaixaData(DADO_RESUMO_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

QString TFormResumoDescarga::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    // Captions are read from the labels, so the copied text always agrees with the window. Date
    // and hour pass through the mask cleaners, as they do in LerRegistro.
    TextoResumo(t,
                {{lblData->text(), LimparMascaraData(meData->TextoMascara())},
                 {lblHora->text(), LimparMascaraHora(meHora->TextoMascara())},
                 {lblNumMedicao->text(), edtNumMedicao->text()}},
                {{lblCota->text(), edtCota->text()},
                 {lblVazao->text(), edtVazao->text()},
                 {lblAreaMolhada->text(), edtAreaMolhada->text()},
                 {lblLargura->text(), edtLargura->text()},
                 {lblVelMedia->text(), edtVelMedia->text()},
                 {lblProfundidade->text(), edtProfundidade->text()},
                 {lblTecnico->text(), edtTecnico->text()}},
                {lblTipoMedidorVazao->text(), CbTTipoMedidorVazao->currentText().trimmed()});
    return t.Texto();
}

TDadosRelResumoDescarga TFormResumoDescarga::DadosRelatorioResumo() const
{
    TDadosRelResumoDescarga d;
    // Assigning through a base reference fills only the inherited part of the report data; the
    // measured figures are added below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.cota = edtCota->text();
    d.vazao = edtVazao->text();
    d.areaMolhada = edtAreaMolhada->text();
    d.largura = edtLargura->text();
    d.velMedia = edtVelMedia->text();
    d.profundidade = edtProfundidade->text();
    return d;
}

QList<TCampoRelatorio> TFormResumoDescarga::CamposRelatorio() const
{
    return CamposDataHoraNumero(meData->text(), meHora->text(), edtNumMedicao->text());
}

// The report gets a copy of the texts, so later typing in the window doesn't alter it.
std::unique_ptr<TRepDados> TFormResumoDescarga::CriarRelatorio()
{
    auto r = std::make_unique<TRepResumoDescarga>(DadosRelatorioResumo());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// The window is created without a parent and passed to AbrirFilho as a raw pointer; nothing here
// keeps hold of it.
void AbrirFormResumoDescarga(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormResumoDescarga(std::move(registro)));
}
}  // namespace

// Ties the record kind to its opener, so callers can open this editor without knowing the class.
REGISTRAR_EDITOR(tregResumoDescarga, AbrirFormResumoDescarga)
