#include "editors/FormMedDescADCP.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "editors/CamposJanela.h"
#include "editors/RepMedDescADCP.h"
#include "editors/logic/CalculoADCP.h"
#include "shell/TravaLeitura.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QList<int> COLUNAS_CALCULADAS = {1, 15, 16, 21, 22, 23};

// The time cells are typed through the mask "99:99".
class TDelegadoHora : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(pai);
        e->setInputMask(QStringLiteral("99:99;_"));
        return e;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // An untouched mask is an empty time.
        const QString t = LimparMascaraHora(static_cast<QLineEdit *>(editor)->displayText().replace('_', ' '));
        modelo->setData(indice, t.trimmed() == QStringLiteral(":") ? QString() : t);
    }
};
}  // namespace

TFormMedDescADCP::TFormMedDescADCP(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormMedDescADCP"));
    pgcRegistro->setTabText(0, QStringLiteral("Medição de Descarga"));
    // The record keeps its level; this window does not show it.
    lblNivelConsistencia->hide();
    cbNivelConsistencia->hide();
    cbNivelConsistencia->setEnabled(false);
    QGridLayout *id = LinhaIdentificacao();
    meData = MascaraComRotulo(gbIdentificacao, id, 0, 2, lblData, QStringLiteral("lblData"), QStringLiteral("Data:"),
                              QStringLiteral("meData"), TEditMascara::MascaraData());
    MarcarCampoChave(meData);
    edtSecaoMedicao = CaixaComRotulo(gbIdentificacao, id, 0, 4, lblSecaoMedicao, QStringLiteral("lblSecaoMedicao"),
                                     QStringLiteral("Seção de medição:"), QStringLiteral("edtSecaoMedicao"), 60);
    edtSecaoRegua = CaixaComRotulo(gbIdentificacao, id, 0, 6, lblSecaoRegua, QStringLiteral("lblSecaoRegua"),
                                   QStringLiteral("Seção de régua:"), QStringLiteral("edtSecaoRegua"), 60);
    edtNumMedicoes = CaixaComRotulo(gbIdentificacao, id, 0, 8, lblNumMedicoes, QStringLiteral("lblNumMedicoes"),
                                    QStringLiteral("Núm. medições:"), QStringLiteral("edtNumMedicoes"), 60);
    id->setColumnStretch(10, 1);

    pnlMed = new QWidget(Campos());
    pnlMed->setObjectName(QStringLiteral("pnlMed"));
    auto *lm = new QVBoxLayout(pnlMed);
    lm->setContentsMargins(0, 0, 0, 0);
    const QStringList titulos = {
        "#", "Hora início", "Hora fim", "Arquivo de dados *R.OOO", "Arquivo de conf. *.WRC", "Ensemble início",
        "Ensemble fim", "Margens início (m)", "Margens fim (m)", "Nível 1 (m)", "Nível 2 (m)", "QT (m3/s)",
        "AQ (m3/s)", "QM (m3/s)", "Q (m3/s)", "Qmédia (m3/s)", "Área (m2)", "Largura (m)", "Prof. (m)",
        "Vel. média (m/s)", "M (%)", "Desv. pad. (m3/s)", "C. V. (%)", "Observações"};
    QList<int> editaveis;
    for (int k = 2; k <= 24; ++k)
        if (!COLUNAS_CALCULADAS.contains(k))
            editaveis << k - 1;
    tsgMed = NovaGrade(pnlMed, QStringLiteral("tsgMed"), LINHAS_ADCP, titulos, editaveis);
    const QList<int> larguras = {31, 61, 47, 135, 123, 85, 70, 95, 83, 60, 60, 55, 60, 60,
                                 55, 80, 54, 61, 50, 86, 40, 92, 56, 287};
    for (int k = 0; k < larguras.size(); ++k)
        tsgMed->setColumnWidth(k, larguras[k]);
    tsgMed->setItemDelegateForColumn(1, new TDelegadoHora(tsgMed));
    tsgMed->setItemDelegateForColumn(2, new TDelegadoHora(tsgMed));
    tsgMed->setMinimumHeight(300);
    lm->addWidget(tsgMed, 1);
    pnlMedLegenda = new QWidget(pnlMed);
    pnlMedLegenda->setObjectName(QStringLiteral("pnlMedLegenda"));
    auto *ll = new QVBoxLayout(pnlMedLegenda);
    ll->setSpacing(0);
    for (int i = 0; i < LegendaADCP().size(); ++i) {
        auto *l = new QLabel(LegendaADCP()[i], pnlMedLegenda);
        l->setObjectName(QStringLiteral("lblMedLegenda%1").arg(i + 1));
        l->setStyleSheet(i < 8 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        ll->addWidget(l);
        lblMedLegenda << l;
    }
    lm->addWidget(pnlMedLegenda);
    Corpo()->addWidget(pnlMed, 1);

    acSalvarResumos = CriarAcao(this, QStringLiteral("acSalvarResumos"), QStringLiteral("Salvar Res&umos"),
                                QStringLiteral("Salvar Resumos|Salva os resumos como novos registros"));
    RegistrarAcao(acSalvarResumos);
    mmiSistema->addAction(acSalvarResumos);
    connect(acSalvarResumos, &QAction::triggered, this, [this] { Executar([this] { SalvarResumos(); }); });

    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), edtSecaoMedicao, edtSecaoRegua, edtNumMedicoes})
        connect(e, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    connect(tsgMed, &QTableWidget::itemChanged, this, [this] {
        if (m_escrevendo || Preenchendo())
            return;
        DefinirSalvo(false);
        CalcularMedicoes();
    });
}

void TFormMedDescADCP::Configurar()
{
    TFormMedicao::Configurar();
    EscreverGrade(GradeDoRegistroADCP(TBMedDescADCP()), true);
}

void TFormMedDescADCP::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
    acSalvarResumos->setEnabled(PodeSalvar());
}

QList<QStringList> TFormMedDescADCP::Grade() const
{
    QList<QStringList> g;
    for (int r = 0; r < tsgMed->rowCount(); ++r) {
        QStringList l;
        for (int k = 0; k < COLUNAS_ADCP; ++k)
            l << (tsgMed->item(r, k) ? tsgMed->item(r, k)->text() : QString());
        g << l;
    }
    return g;
}

void TFormMedDescADCP::EscreverGrade(const QList<QStringList> &grade, bool tudo)
{
    m_escrevendo = true;
    if (tudo) {
        tsgMed->setRowCount(int(grade.size()));
        for (int r = 0; r < grade.size(); ++r)
            for (int k = 0; k < COLUNAS_ADCP; ++k) {
                QTableWidgetItem *item = tsgMed->item(r, k);
                if (!item) {
                    item = new QTableWidgetItem;
                    if (COLUNAS_CALCULADAS.contains(k + 1))
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    tsgMed->setItem(r, k, item);
                }
                // The file names and the observations read from the left.
                item->setTextAlignment(k == 3 || k == 4 || k == 23 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                   : Qt::Alignment(Qt::AlignCenter));
                item->setText(grade[r].value(k));
            }
    } else {
        for (int r = 0; r < grade.size() && r < tsgMed->rowCount(); ++r)
            for (int k : {15, 16, 21, 22, 23})
                if (tsgMed->item(r, k - 1)->text() != grade[r].value(k - 1))
                    tsgMed->item(r, k - 1)->setText(grade[r].value(k - 1));
    }
    m_escrevendo = false;
}

void TFormMedDescADCP::CalcularMedicoes()
{
    QList<QStringList> g = Grade();
    CalcularMedicoesADCP(g);
    EscreverGrade(g, false);
}

std::unique_ptr<TBRegistro> TFormMedDescADCP::CriarRegistro() { return std::make_unique<TBMedDescADCP>(); }

std::unique_ptr<TBRegistro> TFormMedDescADCP::SelecionarRegistro()
{
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        const QString data = LimparMascaraData(meData->TextoMascara());
        MetaDados().ChecarDado(DADO_ADCP_DATA, data);
        return BuscarMedDescADCP(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                                 ObterValorCombo(cbNivelConsistencia), ConverterData(data));
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return nullptr;
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
}

void TFormMedDescADCP::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBMedDescADCP *>(&registro);
    if (!r)
        return;
    const TBMetaDados &md = MetaDados();
    meData->DefinirTexto(md.FormatarDado(DADO_ADCP_DATA, r->Data));
    edtSecaoMedicao->setText(md.FormatarDado(DADO_ADCP_SECAO_MEDICAO, r->SecaoMedicao));
    edtSecaoRegua->setText(md.FormatarDado(DADO_ADCP_SECAO_REGUA, r->SecaoRegua));
    edtNumMedicoes->setText(md.FormatarDado(DADO_ADCP_NUM_MEDICOES, r->NumMedicoes));
    EscreverGrade(GradeDoRegistroADCP(*r), true);
    CalcularMedicoes();
}

bool TFormMedDescADCP::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBMedDescADCP *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        TCamposADCP c;
        c.data = LimparMascaraData(meData->TextoMascara());
        c.secaoMedicao = edtSecaoMedicao->text();
        c.secaoRegua = edtSecaoRegua->text();
        c.numMedicoes = edtNumMedicoes->text();
        c.grade = Grade();
        LerCamposADCP(c, *r);
        ChecarFaixaData(DADO_ADCP_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

void TFormMedDescADCP::SalvarResumos()
{
    // The command checks the user's right itself, as a save does.
    if (!PodeSalvar())
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
    try {
        SalvarResumosADCP(ResumosADCP(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia),
                                      LimparMascaraData(meData->TextoMascara()), Grade()));
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return;
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    MostrarInformacao(QStringLiteral("Resumos salvos."), QStringLiteral("Salvar Resumos"));
}

QString TFormMedDescADCP::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    QStringList titulos;
    for (int k = 0; k < COLUNAS_ADCP; ++k)
        titulos << tsgMed->horizontalHeaderItem(k)->text();
    TextoADCP(t,
              {{lblData->text(), LimparMascaraData(meData->TextoMascara())},
               {lblSecaoMedicao->text(), edtSecaoMedicao->text()},
               {lblSecaoRegua->text(), edtSecaoRegua->text()},
               {lblNumMedicoes->text(), edtNumMedicoes->text()}},
              titulos, Grade());
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormMedDescADCP::CriarRelatorio()
{
    TDadosRelMedDescADCP d;
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.numLinhas = UltimaLinhaPreenchidaADCP(Grade());
    auto r = std::make_unique<TRepMedDescADCP>(d);
    r->LerGrade(*tsgMed);
    r->CaptionJanela = windowTitle();
    return r;
}

QList<TCampoRelatorio> TFormMedDescADCP::CamposRelatorio() const
{
    return {{QStringLiteral("Data:"), QStringLiteral("qrlData"), LimparMascaraData(meData->TextoMascara())},
            {QStringLiteral("Seção de medição:"), QStringLiteral("qrlSecaoMedicao"), edtSecaoMedicao->text()},
            {QStringLiteral("Seção de régua:"), QStringLiteral("qrlSecaoRegua"), edtSecaoRegua->text()},
            {QStringLiteral("Núm. medições:"), QStringLiteral("qrlNumMedicoes"), edtNumMedicoes->text()}};
}

namespace {
void AbrirFormMedDescADCP(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormMedDescADCP(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregMedDescADCP, AbrirFormMedDescADCP)
