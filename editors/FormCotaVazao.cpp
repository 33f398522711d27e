/*
 * Edits a month of daily stages or daily discharges with one class, m_tipo choosing the texts,
 * data items, record type and search. Showing a record fills the origin, the days and the box from
 * it. Saving turns the typed fields into a month, recalculates its statistics, writes the record
 * and then checks it. Recalculation, whether from the command or a save, hands Perguntar to the
 * shared rules, so either path can put a question to the user.
 */
#include "editors/FormCotaVazao.h"

#include "core/ItensDados.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "editors/FormHorariaDiaria.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// tipo is fixed for the life of the window; the record passed in has to be of the matching type.
TFormCotaVazao::TFormCotaVazao(TTipoCotaVazao tipo, std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoDiaria(std::move(registro), parent), m_tipo(tipo)
{
    const TTextosCotaVazao &tx = TextosCotaVazao(tipo);
    const bool cotas = tipo == TTipoCotaVazao::Cotas;
    pgcRegistro->setTabText(0, tx.aba);
    lblOrigem = new QLabel(tx.rotuloOrigem, gbIdentificacao);
    lblOrigem->setObjectName(cotas ? QStringLiteral("lblTipoMedicaoCotas") : QStringLiteral("lblMetodoObtencaoVazoes"));
    cbOrigem = new QComboBox(gbIdentificacao);
    cbOrigem->setObjectName(cotas ? QStringLiteral("cbTipoMedicaoCotas") : QStringLiteral("cbMetodoObtencaoVazoes"));
    LinhaIdentificacao()->addWidget(lblOrigem, 0, 5);
    LinhaIdentificacao()->addWidget(cbOrigem, 0, 6);
    LinhaIdentificacao()->setColumnStretch(7, 1);
    connect(cbOrigem, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });

    gbMedicoes->setTitle(tx.grupoValores);
    lblStatus->setText(LegendaStatusCotaVazao());
    Label1 = new QLabel(LegendaStatusCotaVazao2(), gbMedicoes);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The second legend line takes row 12, so the stretch that absorbs spare height goes to row
    // 13.
    static_cast<QGridLayout *>(gbMedicoes->layout())->addWidget(Label1, 12, 0, 1, 9);
    static_cast<QGridLayout *>(gbMedicoes->layout())->setRowStretch(13, 1);
    // Total and rainy days don't apply here. The base class built these widgets and still points
    // to them, so they are hidden, not deleted.
    for (QWidget *w : {static_cast<QWidget *>(lblTotal), static_cast<QWidget *>(edtTotal),
                       static_cast<QWidget *>(cbTotalStatus), static_cast<QWidget *>(lblNumDiasDeChuva),
                       static_cast<QWidget *>(edtNumDiasDeChuva), static_cast<QWidget *>(cbNumDiasDeChuvaStatus)})
        w->hide();

    TGrupoStatus grupo = CriarGrupoStatus(Campos(), OpcoesStatusCotaVazao(), 4);
    gbAlterarStatus = grupo.grupo;
    rbStatus = grupo.opcoes;
    btAlterarStatus = grupo.botao;
    ColunaDireita()->insertWidget(1, gbAlterarStatus);
    connect(btAlterarStatus, &QPushButton::clicked, this, [this] { btAlterarStatusClick(); });

    // Stages are typed as whole numbers, so their day boxes filter keys; discharge boxes are left
    // alone.
    if (cotas)
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
            EdicaoDia(d)->installEventFilter(this);

    Perguntar = [](const QString &titulo, const QString &mensagem) {
        return EscolherHorariaDiaria(titulo, mensagem);
    };
}

// Drops a typed character that FiltrarTeclaInteiro turns into a null QChar. Control keys such as
// Backspace carry text that isn't printable, or none, and go on to the base class, as do events of
// other objects.
bool TFormCotaVazao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && m_tipo == TTipoCotaVazao::Cotas &&
        objeto->objectName().startsWith(QStringLiteral("edtMed"))) {
        // The cast holds because the type was tested as KeyPress above.
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        if (t.size() == 1 && t[0].isPrint() && FiltrarTeclaInteiro(t[0]).isNull())
            return true;  // dropped
    }
    return TFormMedicaoDiaria::eventFilter(objeto, evento);
}

QString TFormCotaVazao::TituloEixoValores() const { return TextosCotaVazao(m_tipo).eixoValores; }
QString TFormCotaVazao::FormatoEixoValores() const { return TextosCotaVazao(m_tipo).formatoEixo; }

void TFormCotaVazao::PreencherComboStatus(QComboBox *combo)
{
    PreencherMarcas(combo, MarcasCotaVazao());
}

QList<TCampoRelatorio> TFormCotaVazao::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicaoDiaria::CamposRelatorio();
    if (m_tipo == TTipoCotaVazao::Cotas)
        c << TCampoRelatorio{QStringLiteral("Origem dos dados:"), QStringLiteral("qrlTipoMedicaoCotas"),
                             cbOrigem->currentText().trimmed()};
    else
        c << TCampoRelatorio{QStringLiteral("Método de obtenção:"), QStringLiteral("qrlMetodoObtencaoVazoes"),
                             cbOrigem->currentText().trimmed()};
    return c;
}

void TFormCotaVazao::Configurar()
{
    TFormMedicaoDiaria::Configurar();
    // Without the block, filling the combo would mark the record unsaved through the handler set
    // in the constructor.
    const bool b = cbOrigem->blockSignals(true);
    PreencherComboDado(cbOrigem, ItensCotaVazao(m_tipo).origem);
    cbOrigem->blockSignals(b);
}

TCamposCotaVazao TFormCotaVazao::CamposDigitados()
{
    TCamposCotaVazao c;
    c.mes = LimparMascaraData(meData->TextoMascara());
    c.origem = ObterValorCombo(cbOrigem);
    c.valores = TextosDias();
    c.status = StatusDias();
    return c;
}

TEstatisticasMes TFormCotaVazao::Recalcular(const TMesDiario &mes)
{
    const TEstatisticasMes e =
        StatusMostrados(RecalcularCotaVazao(m_tipo, mes, Perguntar).estatisticas, MarcasCotaVazao());
    MostrarCaixa(CaixaCotaVazao(m_tipo, e));
    return e;
}

void TFormCotaVazao::RecalcularEstatisticas()
{
    // Tolerar here, Validar in LerRegistro: this command refreshes the box and leaves the record
    // alone.
    Recalcular(LerMesCotaVazao(m_tipo, CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

void TFormCotaVazao::btAlterarStatusClick()
{
    // NULO_INT means no option is chosen, and the days keep their statuses.
    const int codigo = StatusEscolhido(rbStatus);
    if (codigo != NULO_INT)
        AlterarStatusDias(codigo);
}

// Both types derive from TBMedicaoCotaVazao, which is what MostrarRegistro and LerRegistro cast
// to.
std::unique_ptr<TBRegistro> TFormCotaVazao::CriarRegistro()
{
    if (m_tipo == TTipoCotaVazao::Cotas)
        return std::make_unique<TBCotas>();
    return std::make_unique<TBVazoes>();
}

// Looks for the stored month with the typed key. The origin isn't part of it, unlike the station,
// consistency level and month.
std::unique_ptr<TBRegistro> TFormCotaVazao::SelecionarRegistro()
{
    const QString mes = LimparMascaraData(meData->TextoMascara());
    // Checked first so that ConverterData below gets a valid month; null here means no search was
    // made.
    if (!ChecarChave(ItensCotaVazao(m_tipo).data, mes))
        return nullptr;
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    const int estacao = ConverterInteiro(edtEstacaoCodigo->text());
    const int nivel = ObterValorCombo(cbNivelConsistencia);
    const double data = ConverterData(mes);
    if (m_tipo == TTipoCotaVazao::Cotas)
        return BuscarCotas(area, temporario, removido, estacao, nivel, data, NULO_DATA, 1);
    return BuscarVazoes(area, temporario, removido, estacao, nivel, data, NULO_DATA, 1);
}

void TFormCotaVazao::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicaoDiaria::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBMedicaoCotaVazao *>(&registro);
    if (!r)
        return;
    // The item numbers follow m_tipo while the values follow the record's own type, so the two
    // must agree.
    const TItensCotaVazao &it = ItensCotaVazao(m_tipo);
    meData->setText(MetaDados().FormatarDado(it.data, r->Data));
    const auto *cotas = dynamic_cast<const TBCotas *>(r);
    const auto *vazoes = dynamic_cast<const TBVazoes *>(r);
    // From here on a record that isn't TBCotas is taken to be TBVazoes; a third derived type would
    // need its own branch.
    SelecionarValorCombo(cbOrigem, cotas ? cotas->TipoMedicaoCotas : vazoes->MetodoObtencaoVazoes);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double v = cotas ? cotas->GetCota(d) : vazoes->GetVazao(d);
        const int s = cotas ? cotas->GetCotaStatus(d) : vazoes->GetVazaoStatus(d);
        // Day items are 10 apart: day 10 uses dia1 + 90.
        EdicaoDia(d)->setText(FormatarValorCotaVazao(m_tipo, it.dia1 + 10 * (d - 1), v));
        MostrarStatus(ComboDia(d), s);
    }
    // Figures as the record has them; showing it doesn't go through Recalcular, so Perguntar isn't
    // involved.
    MostrarCaixa(CaixaCotaVazao(m_tipo, EstatisticasCotaVazao(*r)));
    HabilitarDias();
    RedesenharGrafico();
}

bool TFormCotaVazao::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicaoDiaria::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBMedicaoCotaVazao *>(&registro);
    if (!r)
        return false;
    // r->Data is checked after GravarMesCotaVazao because that call writes it, so a failed check
    // leaves registro already changed.
    return LerComValidacao([&] {
        TMesDiario mes = LerMesCotaVazao(m_tipo, CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        // The recalculated figures replace those read from the box, so the statistics stored
        // belong to the days stored with them.
        mes.estatisticas = Recalcular(mes);
        GravarMesCotaVazao(*r, mes);
        ChecarFaixaData(ItensCotaVazao(m_tipo).data, r->Data);
        return ChecarEstacao(*r);
    });
}

QString TFormCotaVazao::TextoDados()
{
    const TTextosCotaVazao &tx = TextosCotaVazao(m_tipo);
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicaoDiaria::TextoDados());
    TTextoDiario d;
    d.data = {lblData->text(), LimparMascaraData(meData->TextoMascara())};
    d.identificacao = {{lblOrigem->text(), cbOrigem->currentText().trimmed()}};
    d.tituloTabela = tx.tituloTabela;
    d.sublinhado = tx.sublinhado;
    d.cabecalhoValor = tx.cabecalhoValor;
    d.valores = TextosDias();
    d.status = StatusDias();
    // Just three figures: the hidden total and rainy days are left out. Maximum and minimum carry
    // their day, the mean an empty one.
    d.figuras = {
        {lblMaxima->text(), edtMaxima->text(), LerStatus(edtMaxima, cbMaximaStatus), true, edtDiaMaxima->text()},
        {lblMedia->text(), edtMedia->text(), LerStatus(edtMedia, cbMediaStatus), false, {}},
        {lblMinima->text(), edtMinima->text(), LerStatus(edtMinima, cbMinimaStatus), true, edtDiaMinima->text()},
    };
    d.legenda = LegendaTextoCotaVazao();
    TextoMedicaoDiaria(t, d);
    return t.Texto();
}
