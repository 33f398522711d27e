/*
 * Edits one day of hourly rainfall on top of TFormMedicaoHoraria. What sets it apart is that the
 * day's statistics also need hour 0 of the following day, which ChuvaHoraZeroSeguinte searches for
 * using the station, level and date on screen. MostrarRegistro and Recalcular both pass that
 * search as a callback, so it runs when the statistics code calls it.
 */
#include "editors/FormChuvas24.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/RepChuvas24.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

TFormChuvas24::TFormChuvas24(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoHoraria(TTipoHorario::Chuvas, std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormChuvas24"));
    cbTipoMedicaoChuvas = cbOrigem;
    acZerarChuva = CriarAcao(this, QStringLiteral("acZerarChuva"), QStringLiteral("Preencher Chuvas com Zero"));
    RegistrarAcao(acZerarChuva);
    mmiEditar->addAction(acZerarChuva);  // the item "PreencherChuvascomZero", at the end
    connect(acZerarChuva, &QAction::triggered, this, [this] { Executar([this] { PreencherChuvascomZeroClick(); }); });
}

std::unique_ptr<TRepDados> TFormChuvas24::CriarRelatorio()
{
    auto r = std::make_unique<TRepChuvas24>(DadosRelatorioHorario());
    r->CaptionJanela = windowTitle();
    return r;
}

// The leading :: selects the free function; without it the name would find this member, which
// takes no argument.
QString TFormChuvas24::DataSeguinte() const { return ::DataSeguinte(meData->TextoMascara()); }

// Distinguishes two outcomes: 0 when the next day has no record, NULO_REAL when the value can't be
// determined, as with an empty station, a refused key, a lost connection or a null hour 0.
double TFormChuvas24::ChuvaHoraZeroSeguinte()
{
    if (edtEstacaoCodigo->text().trimmed().isEmpty())
        return NULO_REAL;
    int estacao = NULO_INT, nivel = NULO_INT;
    QString seguinte;
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        MetaDados().ChecarDado(ItensHorarios(TTipoHorario::Chuvas).data, LimparMascaraData(meData->TextoMascara()));
        estacao = ConverterInteiro(edtEstacaoCodigo->text());
        nivel = ObterValorCombo(cbNivelConsistencia);
        seguinte = DataSeguinte();
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
    }
    // After a refused check these still hold their initial values, so the message already shown is
    // followed by a null result and no search.
    if (estacao == NULO_INT || seguinte.isEmpty())
        return NULO_REAL;
    int area = 0, temporario = 0, removido = 0;
    ChaveBusca(area, temporario, removido);
    std::unique_ptr<TBChuvas24> proximo;
    try {
        proximo = BuscarChuvas24(area, temporario, removido, estacao, nivel, ConverterData(seguinte));
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return NULO_REAL;
        proximo.reset();  // a failed search counts as no record
    }
    if (!proximo)
        return 0;
    const double v = proximo->GetChuva(0);
    // Null is tested first so that it is not rounded as a number; a real value keeps one decimal,
    // so 3.14 gives 3.1.
    return v == NULO_REAL ? NULO_REAL : ArredondarNumero(QStringLiteral("0.0"), v);
}

void TFormChuvas24::MostrarRegistro(const TBRegistro &registro)
{
    // The base must fill the window first, because the callback reads its key from the fields, not
    // from the record.
    TFormMedicaoHoraria::MostrarRegistro(registro);
    if (const auto *r = dynamic_cast<const TBChuvas24 *>(&registro))
        MostrarCaixa(CaixaHoraria(Tipo(), EstatisticasDiaChuva(*r, [this] { return ChuvaHoraZeroSeguinte(); })));
}

TEstatisticasMes TFormChuvas24::Recalcular(const TDiaHorario &dia)
{
    return MostrarEstatisticas(RecalcularChuvas24(dia, [this] { return ChuvaHoraZeroSeguinte(); }));
}

void TFormChuvas24::PreencherChuvascomZeroClick()
{
    const QString zero = FormatarReal(QStringLiteral("0.0"), 0);
    for (int h = 0; h < HORAS_DIA; ++h)
        if (EdicaoHora(h)->isEnabled())
            EdicaoHora(h)->setText(zero);
}

namespace {
void AbrirFormChuvas24(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormChuvas24(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregChuvas24, AbrirFormChuvas24)
