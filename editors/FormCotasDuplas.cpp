/*
 * Edits a month of stages read twice a day, kept as a pair of records, Cotas1 and Cotas2, with a
 * column of daily means. The shared two-reading editor builds the window from a configuration;
 * this class adds the stage rules, statistics and search. Storing, copying and saving the means go
 * through TGravacaoCotasDuplas, which works on the pair held by the window. The means are worked
 * out from the texts in the boxes, so they follow edits not yet saved.
 */
#include "editors/FormCotasDuplas.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/CotaVazao.h"
#include "editors/logic/RepDuasLeituras.h"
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

namespace {
// A free function because the base constructor needs the result before members of this class
// exist.
TConfigDuasLeituras ConfigCotasDuplas()
{
    TConfigDuasLeituras c;
    c.aba = QStringLiteral("Cotas Duplas");
    c.prefixo = QStringLiteral("Cota");
    c.derivado = QStringLiteral("Media");
    c.nomeGrupo = QStringLiteral("gbCotas");
    c.tituloGrupo = QStringLiteral("Cotas Diárias (cm)");
    c.tituloDerivado = QStringLiteral("Média");
    c.nomeOrigem = QStringLiteral("TipoMedicaoCotas");
    c.dadoOrigem = ItensCotasDuplas().origem;
    c.tituloEixo = QStringLiteral("Cota (cm)");
    c.forma = TFormaDuasLeituras::Cotas;
    c.marcas = MarcasCotaVazao();
    c.opcoes = OpcoesStatusCotaVazao();
    return c;
}
}  // namespace

TFormCotasDuplas::TFormCotasDuplas(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormDuasLeituras(ConfigCotasDuplas(), std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormCotasDuplas"));
    cbTipoMedicaoCotas = cbOrigem;
    lblStatus->setText(QStringLiteral("* - estimado; ? - duvidoso; # - régua seca;"));
    Label1 = new QLabel(LegendaStatusCotaVazao2(), gbValores);
    Label1->setObjectName(QStringLiteral("Label1"));
    static_cast<QGridLayout *>(gbValores->layout())->addWidget(Label1, 13, 0, 1, 18);
    // The base class built these and keeps its pointers to them, so they are hidden and not
    // deleted.
    for (QWidget *w : {static_cast<QWidget *>(lblTotal), static_cast<QWidget *>(edtTotal),
                       static_cast<QWidget *>(cbTotalStatus), static_cast<QWidget *>(lblNumDiasDeChuva),
                       static_cast<QWidget *>(edtNumDiasDeChuva), static_cast<QWidget *>(cbNumDiasDeChuvaStatus)})
        w->hide();
    // The hours are those of the two stored rows.
    meHora1->setEnabled(false);
    meHora2->setEnabled(false);
    acSalvarMedias = CriarAcao(this, QStringLiteral("acSalvarMedias"), QStringLiteral("Salvar &Médias"),
                               QStringLiteral("Salvar Médias|Salva as cotas médias como um novo registro no banco de dados"),
                               QKeySequence(Qt::CTRL | Qt::Key_M));
    RegistrarAcao(acSalvarMedias);
    // insertAction places its second argument before its first, so the new command sits just above
    // acSalvarComoCopia.
    mmiSistema->insertAction(acSalvarComoCopia, acSalvarMedias);
    connect(acSalvarMedias, &QAction::triggered, this, [this] { Executar([this] { SalvarMedias(); }); });
}

// The base class sets its commands first; the lines after it override its choice, leaving both
// statistics commands enabled whatever it decided.
void TFormCotasDuplas::AtualizarComandos()
{
    TFormDuasLeituras::AtualizarComandos();
    acSalvarMedias->setEnabled(PodeSalvar());
    acLimparEstat->setEnabled(true);
    acRecalcEstat->setEnabled(true);
}

QStringList TFormCotasDuplas::Derivados()
{
    const TLeiturasDuplas l = Leituras();
    return MediasDiarias(l.valores1, l.valores2);
}

TEstatisticasMes TFormCotasDuplas::Recalcular(const TMesDuasLeituras &mes)
{
    const TEstatisticasMes e = StatusMostrados(RecalcularCotasDuplas(mes).estatisticas, MarcasCotaVazao());
    MostrarCaixa(CaixaCotasDuplas(e), true);
    return e;
}

void TFormCotasDuplas::RecalcularEstatisticas()
{
    Recalcular(LerMesDuasLeituras(ItensMesCotasDuplas(), CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

std::unique_ptr<TBRegistro> TFormCotasDuplas::CriarRegistro() { return std::make_unique<TBCotasDuplas>(); }

std::unique_ptr<TBRegistro> TFormCotasDuplas::SelecionarRegistro()
{
    // Both hours belong to the key along with the month. They are checked against the same item,
    // the first one first, and a bad one gives null before the search.
    const QString h1 = LimparMascaraHora(meHora1->TextoMascara()), h2 = LimparMascaraHora(meHora2->TextoMascara());
    if (!ChecarChave(ItensCotasDuplas().data, LimparMascaraData(meData->TextoMascara())))
        return nullptr;
    try {
        MetaDados().ChecarDado(ItensCotasDuplas().hora, h1);
        MetaDados().ChecarDado(ItensCotasDuplas().hora, h2);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarCotasDuplas(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                             ObterValorCombo(cbNivelConsistencia),
                             ConverterData(LimparMascaraData(meData->TextoMascara())), ConverterHora(h1),
                             ConverterHora(h2));
}

void TFormCotasDuplas::MostrarRegistro(const TBRegistro &registro)
{
    TFormDuasLeituras::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBCotasDuplas *>(&registro);
    if (!r)
        return;
    const TItensCotasDuplas &it = ItensCotasDuplas();
    // One month and two hours: the date, like the origin below, is taken from the first record of
    // the pair.
    MostrarChave(r->Cotas1.Data, r->Cotas1.Hora, r->Cotas2.Hora, it.data, it.hora, it.hora);
    SelecionarValorCombo(cbOrigem, r->Cotas1.TipoMedicaoCotas);
    int leitura = 1;
    for (const TBCotas *c : {&r->Cotas1, &r->Cotas2}) {
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            // Items step by 10 per day, and both readings use the same ones: day 3 is dia1 + 20 in
            // either column.
            EdicaoLeitura(leitura, d)->setText(MetaDados().FormatarDado(it.dia1 + 10 * (d - 1), c->GetCota(d)));
            MostrarStatus(ComboLeitura(leitura, d), c->GetCotaStatus(d));
        }
        ++leitura;
    }
    // The month's statistics are read from Cotas1; Cotas2 isn't consulted for them.
    MostrarCaixa(CaixaCotasDuplas(EstatisticasCotaVazao(r->Cotas1)), true);
    HabilitarDias();
    // Has to follow the loop, since the means are computed from the boxes it filled.
    AtualizarDerivados();
}

bool TFormCotasDuplas::LerRegistro(TBRegistro &registro)
{
    if (!TFormDuasLeituras::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBCotasDuplas *>(&registro);
    if (!r)
        return false;
    // The recalculation comes between reading and writing so that the new figures go into the
    // pair. The range check looks at r->Cotas1.Data, so it has to wait for GravarMesCotasDuplas;
    // the window has a single month box, so one date is checked.
    return LerComValidacao([&] {
        TMesDuasLeituras mes =
            LerMesDuasLeituras(ItensMesCotasDuplas(), CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        mes.estatisticas = Recalcular(mes);
        GravarMesCotasDuplas(*r, mes);
        ChecarFaixaData(ItensCotasDuplas().data, r->Cotas1.Data);
        return ChecarEstacao(*r);
    });
}

// False means the window holds no pair; true means the writer returned without throwing.
bool TFormCotasDuplas::Armazenar()
{
    auto *par = dynamic_cast<TBCotasDuplas *>(Registro());
    if (!par)
        return false;
    TGravacaoCotasDuplas(*par).Armazenar();
    return true;
}

bool TFormCotasDuplas::SalvarComoCopia()
{
    auto *par = dynamic_cast<TBCotasDuplas *>(Registro());
    if (!par)
        return false;
    // The base class's copy step is passed in for the writer to run at its own point. The explicit
    // TFormDuasLeituras:: is needed: an unqualified call would come back to this method.
    return TGravacaoCotasDuplas(*par).SalvarComoCopia([this] { return TFormDuasLeituras::SalvarComoCopia(); });
}

bool TFormCotasDuplas::SalvarMedias()
{
    auto *par = dynamic_cast<TBCotasDuplas *>(Registro());
    if (!par)
        return false;
    TGravacaoCotasDuplas gravacao(*par);
    // Asked before validation, so a user without permission isn't first made to correct fields.
    // The result isn't used, so a refusal has to arrive as an exception.
    gravacao.ChecarPermissao();
    if (!ValidarRegistro())
        return false;
    gravacao.SalvarMedias();
    return true;
}

QString TFormCotasDuplas::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormDuasLeituras::TextoDados());
    TTextoDuplo d;
    d.identificacao = IdentificacaoTexto();
    d.tituloTabela = QStringLiteral("Cotas Diárias");
    d.sublinhado = QStringLiteral("=============");
    d.cabecalho = {QStringLiteral("Dia"), QStringLiteral("1ª Cota (cm)"), QStringLiteral("1ª Cota Status (*)"),
                   QStringLiteral("2ª Cota (cm)"), QStringLiteral("2ª Cota Status (*)"),
                   QStringLiteral("Cota Média (cm)")};
    d.leituras = Leituras();
    // Read from the mean boxes as shown, one entry per day with empty ones included, so the rows
    // stay aligned with the readings.
    for (int i = 1; i <= DIAS_MES_MAXIMO; ++i)
        d.derivados << EdicaoDerivada(i)->text();
    const TCaixaEstatisticas c = Caixa();
    // No total or rainy days, whose boxes are hidden here.
    d.figuras = {
        {lblMaxima->text(), c.maxima, c.statusMaxima, true, c.diaMaxima},
        {lblMedia->text(), c.media, c.statusMedia, false, {}},
        {lblMinima->text(), c.minima, c.statusMinima, true, c.diaMinima},
    };
    d.legenda = LegendaTextoCotaVazao();
    TextoDuasLeituras(t, d);
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormCotasDuplas::CriarRelatorio()
{
    auto r = std::make_unique<TRepDuasLeituras>(DadosRelatorioLeituras());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
void AbrirFormCotasDuplas(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormCotasDuplas(std::move(registro)));
}
}  // namespace

// AbrirFormCotasDuplas has no other caller here; the registration ties it to tregCotasDuplas.
REGISTRAR_EDITOR(tregCotasDuplas, AbrirFormCotasDuplas)
