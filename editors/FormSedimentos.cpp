/*
 * Builds the sediment editor, moves its values between a TBSedimentos and the boxes, and keeps the
 * seven solid-discharge figures in step with what is typed. CamposTexto is the common source: the
 * calculation, the reading of the record and the link to the discharge summary all start from the
 * texts it gathers. Showing a record fills the boxes, clears the old marks, looks for a summary of
 * the liquid measurement's date and then recalculates. Several arrays are matched by position
 * alone, so the orders in Colby, Marcas and LigarMedicaoLiquida must change together with the
 * functions that supply their values.
 */
#include "editors/FormSedimentos.h"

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
#include "editors/logic/RepSedimentos.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes the empty label that later holds a "!" beside a box. Its fixed width of 10 keeps the
// column from moving when the mark appears or is cleared.
QLabel *MarcaSedimentos(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFixedWidth(10);
    g->addWidget(l, linha, coluna);
    return l;
}
}  // namespace

// Takes ownership of the record and passes it to the base. The input boxes are connected only at
// the end, when the result boxes that their handler writes to exist.
TFormSedimentos::TFormSedimentos(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormSedimentos"));
    pgcRegistro->setTabText(0, QStringLiteral("Sedimentos"));
    QWidget *campos = TFormRegistro::Campos();
    QGridLayout *id = LinhaIdentificacao();
    meData = MascaraComRotulo(gbIdentificacao, id, 0, 2, lblData, QStringLiteral("lblData"), QStringLiteral("Data:"),
                              QStringLiteral("meData"), TEditMascara::MascaraData());
    MarcarCampoChave(meData);
    meHora = MascaraComRotulo(gbIdentificacao, id, 0, 4, lblHora, QStringLiteral("lblHora"), QStringLiteral("Hora:"),
                              QStringLiteral("meHora"), QStringLiteral("99:99;_"), 50);
    MarcarCampoChave(meHora);
    edtNumMedicao = CaixaComRotulo(gbIdentificacao, id, 0, 6, lblNumMedicao, QStringLiteral("lblNumMedicao"),
                                   QStringLiteral("Número da medição:"), QStringLiteral("edtNumMedicao"), 60);
    id->setColumnStretch(8, 1);

    // The body starts with two columns: the liquid measurement above the measured data on the
    // left, the solid discharge on the right. The remarks go below both, since they are added to
    // the body and not to this row.
    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    auto *esquerda = new QVBoxLayout;
    linha->addLayout(esquerda);

    gbMedicaoLiq = new QGroupBox(QStringLiteral("Medição Líquida"), campos);
    gbMedicaoLiq->setObjectName(QStringLiteral("gbMedicaoLiq"));
    auto *gl = new QGridLayout(gbMedicaoLiq);
    meDataLiq = MascaraComRotulo(gbMedicaoLiq, gl, 0, 0, lblDataLiq, QStringLiteral("lblDataLiq"),
                                 QStringLiteral("Data:"), QStringLiteral("meDataLiq"),
                                 TEditMascara::MascaraData());
    meHoraLiq = MascaraComRotulo(gbMedicaoLiq, gl, 1, 0, lblHoraLiq, QStringLiteral("lblHoraLiq"),
                                 QStringLiteral("Hora:"), QStringLiteral("meHoraLiq"), QStringLiteral("99:99;_"), 50);
    lbHora = MarcaSedimentos(gbMedicaoLiq, gl, 1, 2, QStringLiteral("lbHora"));
    edtNumMedicaoLiq = CaixaComRotulo(gbMedicaoLiq, gl, 2, 0, lblNumMedicaoLiq, QStringLiteral("lblNumMedicaoLiq"),
                                      QStringLiteral("Número da medição:"), QStringLiteral("edtNumMedicaoLiq"), 60);
    lbNumero = MarcaSedimentos(gbMedicaoLiq, gl, 2, 2, QStringLiteral("lbNumero"));
    gl->setColumnStretch(3, 1);
    esquerda->addWidget(gbMedicaoLiq);

    gbDadosMedidos = new QGroupBox(QStringLiteral("Dados Medidos"), campos);
    gbDadosMedidos->setObjectName(QStringLiteral("gbDadosMedidos"));
    auto *gd = new QGridLayout(gbDadosMedidos);
    // Holds references to the pointer members, so one loop can create each widget and store it in
    // its member. The mark is a pointer instead of a reference because some rows have none.
    struct Item {
        QLabel *&rotulo;
        const char *nomeRotulo, *texto;
        QLineEdit *&caixa;
        const char *nomeCaixa;
        QLabel **marca;
        const char *nomeMarca;
    };
    // The order here is the row order on screen. The first five rows can be filled from a
    // discharge summary and so carry a mark; the other five belong to the sediment sample alone
    // and have null there.
    const Item itens[] = {
        {lblCota, "lblCota", "Cota (cm):", edtCota, "edtCota", &lbCota, "lbCota"},
        {lblVazao, "lblVazao", "Vazão (m3/s):", edtVazao, "edtVazao", &lbVazao, "lbVazao"},
        {lblAreaMolhada, "lblAreaMolhada", "Área molhada (m2):", edtAreaMolhada, "edtAreaMolhada", &lbAreaM, "lbAreaM"},
        {lblLargura, "lblLargura", "Largura (m):", edtLargura, "edtLargura", &lbLargura, "lbLargura"},
        {lblVelMedia, "lblVelMedia", "Vel. média (m/s):", edtVelMedia, "edtVelMedia", &lbVelocidade, "lbVelocidade"},
        {lblConcentracaoMatSuspensao, "lblConcentracaoMatSuspensao", "Concentração (ppm):",
         edtConcentracaoMatSuspensao, "edtConcentracaoMatSuspensao", nullptr, nullptr},
        {lblCotaDeMedicao, "lblCotaDeMedicao", "Cota de medição (cm):", edtCotaDeMedicao, "edtCotaDeMedicao", nullptr,
         nullptr},
        {lblTemperaturaDaAgua, "lblTemperaturaDaAgua", "Temperatura da água (°C):", edtTemperaturaDaAgua,
         "edtTemperaturaDaAgua", nullptr, nullptr},
        {lblConcentracaoDaAmostraExtra, "lblConcentracaoDaAmostraExtra", "Concentração da amostra extra (ppm):",
         edtConcentracaoDaAmostraExtra, "edtConcentracaoDaAmostraExtra", nullptr, nullptr},
        {lblCondutividadeEletrica, "lblCondutividadeEletrica", "Condutividade elétrica (uS/cm a 20°C):",
         edtCondutividadeEletrica, "edtCondutividadeEletrica", nullptr, nullptr},
    };
    int i = 0;
    for (const Item &it : itens) {
        // Assigning through a const Item works because the const covers the reference, not the
        // member it refers to. The captions need fromUtf8 for their accents and the degree sign,
        // which fromLatin1 would split into two characters each; the object names are plain ASCII.
        it.caixa = CaixaComRotulo(gbDadosMedidos, gd, i, 0, it.rotulo, QString::fromLatin1(it.nomeRotulo),
                                  QString::fromUtf8(it.texto), QString::fromLatin1(it.nomeCaixa));
        if (it.marca)
            *it.marca = MarcaSedimentos(gbDadosMedidos, gd, i, 2, QString::fromLatin1(it.nomeMarca));
        ++i;
    }
    lbLegenda = new QLabel(QStringLiteral("! - Dados Provenientes da Medição de Descarga Liquida"), gbDadosMedidos);
    lbLegenda->setObjectName(QStringLiteral("lbLegenda"));
    // After the ten rows above, i is 10, so the legend lands just below the last one and spans the
    // label, box and mark columns.
    gd->addWidget(lbLegenda, i, 0, 1, 3);
    gd->setColumnStretch(3, 1);
    esquerda->addWidget(gbDadosMedidos);

    gbDescargaSolida = new QGroupBox(QStringLiteral("Descarga Sólida (Colby)"), campos);
    gbDescargaSolida->setObjectName(QStringLiteral("gbDescargaSolida"));
    auto *gs = new QGridLayout(gbDescargaSolida);
    // The same scheme as Item, without marks, for the boxes that show results.
    struct Figura {
        QLabel *&rotulo;
        const char *nomeRotulo, *texto;
        QLineEdit *&caixa;
        const char *nomeCaixa;
    };
    // This order decides only the rows on screen. Which value goes into which box is settled by
    // Colby().
    const Figura figuras[] = {
        {lblDescargaSolidaMedida, "lblDescargaSolidaMedida", "Descarga sólida em suspensão (t/dia):",
         edtDescargaSolidaMedida, "edtDescargaSolidaMedida"},
        {lblDescargaSolidaNaoMedidaAprox, "lblDescargaSolidaNaoMedidaAprox",
         "Descarga sólida não medida aprox. (t/dia/m):", edtDescargaSolidaNaoMedidaAprox,
         "edtDescargaSolidaNaoMedidaAprox"},
        {lblConcentracaoRelativa, "lblConcentracaoRelativa", "Concentração relativa (ppm):", edtConcentracaoRelativa,
         "edtConcentracaoRelativa"},
        {lblRazaoDeEficiencia, "lblRazaoDeEficiencia", "Razão de eficiência:", edtRazaoDeEficiencia,
         "edtRazaoDeEficiencia"},
        {lblFatorDeCorrecao, "lblFatorDeCorrecao", "Fator de correção:", edtFatorDeCorrecao, "edtFatorDeCorrecao"},
        {lblDescargaSolidaNaoMedida, "lblDescargaSolidaNaoMedida", "Descarga sólida não medida (t/dia):",
         edtDescargaSolidaNaoMedida, "edtDescargaSolidaNaoMedida"},
        {lblDescargaSolidaTotal, "lblDescargaSolidaTotal", "Descarga sólida total (t/dia):", edtDescargaSolidaTotal,
         "edtDescargaSolidaTotal"},
    };
    i = 0;
    for (const Figura &f : figuras) {
        f.caixa = CaixaComRotulo(gbDescargaSolida, gs, i++, 0, f.rotulo, QString::fromLatin1(f.nomeRotulo),
                                 QString::fromUtf8(f.texto), QString::fromLatin1(f.nomeCaixa));
        // These boxes are written by CalcularDescargaSolida alone; anything typed in them would be
        // lost at the next recalculation.
        SomenteLeitura(f.caixa);
        f.caixa->setAlignment(Qt::AlignRight);
    }
    // With seven figures placed in rows 0 to 6, i is 7 here, and that empty row takes any spare
    // height.
    gs->setRowStretch(i, 1);
    linha->addWidget(gbDescargaSolida, 1, Qt::AlignTop);

    gbObservacoes = new QGroupBox(QStringLiteral("Observações"), campos);
    gbObservacoes->setObjectName(QStringLiteral("gbObservacoes"));
    auto *go = new QVBoxLayout(gbObservacoes);
    edtObservacoes = new QLineEdit(gbObservacoes);
    edtObservacoes->setObjectName(QStringLiteral("edtObservacoes"));
    go->addWidget(edtObservacoes);
    Corpo()->addWidget(gbObservacoes);
    Corpo()->addStretch(1);

    // Covers the same 17 boxes that CamposTexto reads. The seven result boxes are left out on
    // purpose: the handler writes to them, so connecting them would start another calculation from
    // inside the running one.
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHora), edtNumMedicao,
                         static_cast<QLineEdit *>(meDataLiq), static_cast<QLineEdit *>(meHoraLiq), edtNumMedicaoLiq,
                         edtCota, edtVazao, edtAreaMolhada, edtLargura, edtVelMedia, edtConcentracaoMatSuspensao,
                         edtCotaDeMedicao, edtTemperaturaDaAgua, edtConcentracaoDaAmostraExtra,
                         edtCondutividadeEletrica, edtObservacoes})
        connect(e, &QLineEdit::textChanged, this, [this] {
            DefinirSalvo(false);
            // Runs for every listed box, even those such as the remarks that may not affect the
            // result, so no separate list of inputs has to be kept up.
            CalcularDescargaSolida();
        });
}

// The position is the meaning: slot k receives result k of FigurasColby, so slot 0 is the
// suspended discharge and slot 6 the total. Reordering this list would put figures under the wrong
// captions without any compile error.
std::array<QLineEdit *, 7> TFormSedimentos::Colby() const
{
    return {edtDescargaSolidaMedida, edtDescargaSolidaNaoMedidaAprox, edtConcentracaoRelativa, edtRazaoDeEficiencia,
            edtFatorDeCorrecao,      edtDescargaSolidaNaoMedida,      edtDescargaSolidaTotal};
}

// The slots follow the flags returned by PreencherDoResumo, from the hour in slot 0 to the mean
// velocity in slot 6. The legend label is not included, so clearing the marks leaves it in place.
std::array<QLabel *, NUM_MARCAS_LIQUIDAS> TFormSedimentos::Marcas() const
{
    return {lbHora, lbNumero, lbCota, lbVazao, lbAreaM, lbLargura, lbVelocidade};
}

// Gathers the input texts without converting or checking them; that is left to whoever receives
// them. The Colby results are not part of the structure, being derived from these fields.
TCamposSedimentos TFormSedimentos::CamposTexto() const
{
    TCamposSedimentos c;
    // The masked boxes go through the cleaners so that the mask's own characters aren't taken for
    // input.
    c.data = LimparMascaraData(meData->TextoMascara());
    c.hora = LimparMascaraHora(meHora->TextoMascara());
    c.numero = edtNumMedicao->text();
    c.dataLiq = LimparMascaraData(meDataLiq->TextoMascara());
    c.horaLiq = LimparMascaraHora(meHoraLiq->TextoMascara());
    c.numeroLiq = edtNumMedicaoLiq->text();
    c.cota = edtCota->text();
    c.vazao = edtVazao->text();
    c.areaMolhada = edtAreaMolhada->text();
    c.largura = edtLargura->text();
    c.velMedia = edtVelMedia->text();
    c.concentracao = edtConcentracaoMatSuspensao->text();
    c.cotaDeMedicao = edtCotaDeMedicao->text();
    c.temperatura = edtTemperaturaDaAgua->text();
    c.concentracaoExtra = edtConcentracaoDaAmostraExtra->text();
    c.condutividade = edtCondutividadeEletrica->text();
    c.observacoes = edtObservacoes->text();
    return c;
}

// Recomputes all seven figures from the current texts, whichever box changed. The result boxes
// have no change handler, so writing them neither marks the window as unsaved nor calls this
// again.
void TFormSedimentos::CalcularDescargaSolida()
{
    if (!edtDescargaSolidaTotal)
        return;
    // All results are worked out before the first box is written. Both arrays have the fixed size
    // 7, so a change in the number of figures on one side stops compiling here.
    const std::array<QString, 7> f = FigurasColby(CamposTexto());
    const std::array<QLineEdit *, 7> caixas = Colby();
    for (size_t k = 0; k < caixas.size(); ++k)
        caixas[k]->setText(f[k]);
}

// Must create a TBSedimentos, the only kind whose own fields MostrarRegistro and LerRegistro
// handle.
std::unique_ptr<TBRegistro> TFormSedimentos::CriarRegistro() { return std::make_unique<TBSedimentos>(); }

// Searches by the sediment measurement's own date and hour, not by those of the liquid
// measurement. The lambda's declared return type turns the found record into a base pointer.
std::unique_ptr<TBRegistro> TFormSedimentos::SelecionarRegistro()
{
    return SelecionarPorDataHora(meData, meHora, DADO_SEDIMENTOS_DATA, DADO_SEDIMENTOS_HORA,
                                 [](int area, int temporario, int removido, int estacao, int nivel, double data,
                                    double hora) -> std::unique_ptr<TBRegistro> {
                                     return BuscarSedimentos(area, temporario, removido, estacao, nivel, data, hora);
                                 });
}

// The base part comes first, because LigarMedicaoLiquida later reads the station code from its
// box. Each text that changes also triggers a recalculation, which may run while some boxes still
// hold the previous record's values; the call at the end settles the result.
void TFormSedimentos::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBSedimentos *>(&registro);
    if (!r)
        return;
    const TCamposSedimentos c = MostrarCamposSedimentos(*r);
    meData->DefinirTexto(c.data);
    meHora->DefinirTexto(c.hora);
    edtNumMedicao->setText(c.numero);
    meDataLiq->DefinirTexto(c.dataLiq);
    meHoraLiq->DefinirTexto(c.horaLiq);
    edtNumMedicaoLiq->setText(c.numeroLiq);
    edtCota->setText(c.cota);
    edtVazao->setText(c.vazao);
    edtAreaMolhada->setText(c.areaMolhada);
    edtLargura->setText(c.largura);
    edtVelMedia->setText(c.velMedia);
    edtConcentracaoMatSuspensao->setText(c.concentracao);
    edtCotaDeMedicao->setText(c.cotaDeMedicao);
    edtTemperaturaDaAgua->setText(c.temperatura);
    edtConcentracaoDaAmostraExtra->setText(c.concentracaoExtra);
    edtCondutividadeEletrica->setText(c.condutividade);
    edtObservacoes->setText(c.observacoes);
    // A mark belongs to the record it was set for.
    for (QLabel *m : Marcas())
        m->clear();
    // Has to follow the filling of the boxes, since it looks at the station and the liquid date
    // shown and at which figures are missing. It also has to follow the clearing above, because it
    // sets marks but never removes one.
    LigarMedicaoLiquida();
    // Still needed although the boxes recalculate on change: a blank record shown in a new window
    // may change no text, and then no signal would fire.
    CalcularDescargaSolida();
}

// Looks for the permanent discharge summary of the same station and liquid date, then copies in
// the figures it can supply and marks them. MostrarRegistro is the only caller, so the search
// belongs to showing a record and doesn't run as the user types. When nothing is found or a value
// is unusable, the boxes stay as they are.
void TFormSedimentos::LigarMedicaoLiquida()
{
    std::unique_ptr<TBResumoDescarga> resumo;
    try {
        const QString codigo = edtEstacaoCodigo->text();
        const QString dataLiq = LimparMascaraData(meDataLiq->TextoMascara());
        // The texts are checked before any conversion, and a failure thrown here ends in one of
        // the handlers below. The hour is checked too, although the search itself uses only the
        // station and the date.
        MetaDados().ChecarDado(DADO_ESTACAO_CODIGO, codigo);
        MetaDados().ChecarDado(DADO_SEDIMENTOS_DATA_LIQ, dataLiq);
        MetaDados().ChecarDado(DADO_SEDIMENTOS_HORA_LIQ, LimparMascaraHora(meHoraLiq->TextoMascara()));
        const int estacao = ConverterInteiro(codigo);
        const double data = ConverterData(dataLiq);
        // Without both a station and a date there is nothing to search for, so the method leaves
        // before reaching the database.
        if (EhNulo(estacao) || EhNulo(data))
            return;
        resumo = BuscarResumoDescargaData(AREA_PERMANENTE, 0, 0, estacao, data);
    } catch (const TExcecao &e) {
        ConexaoPerdida(e);  // said so; any other failure leaves the link as it was
        return;
    } catch (const std::exception &) {
        return;
    }
    if (!resumo)
        return;
    TCamposSedimentos c = CamposTexto();
    // Works on a copy of the texts: c receives the summary's values, and each flag tells whether
    // that figure was filled. Only flagged figures are written back, so the others keep what the
    // record had.
    const std::array<bool, NUM_MARCAS_LIQUIDAS> marcas = PreencherDoResumo(c, *resumo);
    // The hour is set apart because a masked box is filled through DefinirTexto, not setText. That
    // is why its slot in the array below is null.
    if (marcas[mlHora])
        meHoraLiq->DefinirTexto(c.horaLiq);
    const std::array<QLineEdit *, NUM_MARCAS_LIQUIDAS> caixas = {nullptr,        edtNumMedicaoLiq, edtCota,
                                                                 edtVazao,       edtAreaMolhada,   edtLargura,
                                                                 edtVelMedia};
    // These texts, the boxes above and the marks must list the figures in the same order, as the
    // loop joins them by index.
    const std::array<QString, NUM_MARCAS_LIQUIDAS> textos = {c.horaLiq, c.numeroLiq, c.cota,    c.vazao,
                                                             c.areaMolhada, c.largura, c.velMedia};
    const std::array<QLabel *, NUM_MARCAS_LIQUIDAS> rotulos = Marcas();
    // If only the hour and the flow were filled, flags 0 and 3 are true. At k = 0 there is no box
    // to write, so only lbHora gets its mark; at k = 3 the flow text goes into edtVazao and
    // lbVazao is marked. The other five slots are skipped.
    for (int k = 0; k < NUM_MARCAS_LIQUIDAS; ++k) {
        if (!marcas[k])
            continue;
        if (caixas[k])
            caixas[k]->setText(textos[k]);
        rotulos[k]->setText(QStringLiteral("!"));
    }
}

// Gives false if the base part fails, if the record is not a TBSedimentos or if validation fails.
// The marks play no part in reading.
bool TFormSedimentos::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBSedimentos *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        // Conversion goes first because the two range checks read the dates from the record. The
        // sample's date and the liquid measurement's date are checked separately, each under its
        // own data item, and the station check decides the result.
        LerCamposSedimentos(CamposTexto(), *r);
        ChecarFaixaData(DADO_SEDIMENTOS_DATA, r->Data);
        ChecarFaixaData(DADO_SEDIMENTOS_DATA_LIQ, r->DataLiq);
        return ChecarEstacao(*r);
    });
}

// Puts the base text first and then the sediment groups, with captions taken from the labels so
// that they match the window.
QString TFormSedimentos::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    TTextoSedimentos d;
    const TCamposSedimentos c = CamposTexto();
    d.identificacao = {{lblData->text(), c.data}, {lblHora->text(), c.hora}, {lblNumMedicao->text(), c.numero}};
    d.liquida = {{lblDataLiq->text(), c.dataLiq},
                 {lblHoraLiq->text(), c.horaLiq},
                 {lblNumMedicaoLiq->text(), c.numeroLiq}};
    // Only the first entry names std::pair; the rest are bare braces that take their type from it.
    // Whatever entry comes first must keep the type written out, or the list no longer compiles.
    for (auto [rotulo, caixa] : {std::pair{lblCota, edtCota}, {lblVazao, edtVazao}, {lblAreaMolhada, edtAreaMolhada},
                                 {lblLargura, edtLargura}, {lblVelMedia, edtVelMedia},
                                 {lblConcentracaoMatSuspensao, edtConcentracaoMatSuspensao},
                                 {lblCotaDeMedicao, edtCotaDeMedicao}, {lblTemperaturaDaAgua, edtTemperaturaDaAgua},
                                 {lblConcentracaoDaAmostraExtra, edtConcentracaoDaAmostraExtra},
                                 {lblCondutividadeEletrica, edtCondutividadeEletrica}})
        d.medidos << TCampoTexto{rotulo->text(), caixa->text()};
    // The results are copied as displayed, not calculated again, so the text agrees with the
    // window.
    for (auto [rotulo, caixa] :
         {std::pair{lblDescargaSolidaMedida, edtDescargaSolidaMedida},
          {lblDescargaSolidaNaoMedidaAprox, edtDescargaSolidaNaoMedidaAprox},
          {lblConcentracaoRelativa, edtConcentracaoRelativa}, {lblRazaoDeEficiencia, edtRazaoDeEficiencia},
          {lblFatorDeCorrecao, edtFatorDeCorrecao}, {lblDescargaSolidaNaoMedida, edtDescargaSolidaNaoMedida},
          {lblDescargaSolidaTotal, edtDescargaSolidaTotal}})
        d.colby << TCampoTexto{rotulo->text(), caixa->text()};
    d.observacoes = c.observacoes;
    TextoSedimentos(t, d);
    return t.Texto();
}

// Collects the report's values as display text. The liquid date and hour are taken directly from
// the boxes here, without the cleaners that CamposTexto applies.
TDadosRelSedimentos TFormSedimentos::DadosRelatorioSedimentos() const
{
    TDadosRelSedimentos d;
    // Copies the common measurement part into the base portion of d; the fields set afterwards are
    // the sediment report's own.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.dataLiq = meDataLiq->text();
    d.horaLiq = meHoraLiq->text();
    d.numMedicaoLiq = edtNumMedicaoLiq->text();
    // Joins the caption on screen, a field name and the box text into one entry. Taking the
    // caption from the label keeps the printed wording equal to the window's.
    auto campo = [](const QLabel *rotulo, const QLineEdit *edicao, const char *nome) {
        return TCampoRelatorio{rotulo->text(), QString::fromLatin1(nome), edicao->text()};
    };
    d.medidos = {
        campo(lblCota, edtCota, "qrlCota"),
        campo(lblVazao, edtVazao, "qrlVazao"),
        campo(lblAreaMolhada, edtAreaMolhada, "qrlAreaMolhada"),
        campo(lblLargura, edtLargura, "qrlLargura"),
        campo(lblVelMedia, edtVelMedia, "qrlVelMedia"),
        campo(lblConcentracaoMatSuspensao, edtConcentracaoMatSuspensao, "qrlConcentracaoMatSuspensao"),
        campo(lblCotaDeMedicao, edtCotaDeMedicao, "qrlCotaDeMedicao"),
        campo(lblTemperaturaDaAgua, edtTemperaturaDaAgua, "qrlTemperaturaDaAgua"),
        campo(lblConcentracaoDaAmostraExtra, edtConcentracaoDaAmostraExtra, "qrlConcentracaoDaAmostraExtra"),
        campo(lblCondutividadeEletrica, edtCondutividadeEletrica, "qrlCondutividadeEletrica"),
    };
    // Listed in the same order as Colby() and the rows on screen.
    d.colby = {
        campo(lblDescargaSolidaMedida, edtDescargaSolidaMedida, "qrlDescargaSolidaMedida"),
        campo(lblDescargaSolidaNaoMedidaAprox, edtDescargaSolidaNaoMedidaAprox, "qrlDescargaSolidaNaoMedidaAprox"),
        campo(lblConcentracaoRelativa, edtConcentracaoRelativa, "qrlConcentracaoRelativa"),
        campo(lblRazaoDeEficiencia, edtRazaoDeEficiencia, "qrlRazaoDeEficiencia"),
        campo(lblFatorDeCorrecao, edtFatorDeCorrecao, "qrlFatorDeCorrecao"),
        campo(lblDescargaSolidaNaoMedida, edtDescargaSolidaNaoMedida, "qrlDescargaSolidaNaoMedida"),
        campo(lblDescargaSolidaTotal, edtDescargaSolidaTotal, "qrlDescargaSolidaTotal"),
    };
    d.observacoes = edtObservacoes->text();
    return d;
}

// Supplies the sample's own date, hour and number; those of the liquid measurement travel
// separately in DadosRelatorioSedimentos.
QList<TCampoRelatorio> TFormSedimentos::CamposRelatorio() const
{
    return CamposDataHoraNumero(meData->text(), meHora->text(), edtNumMedicao->text());
}

// Hands the report a snapshot of the window's texts, so it shows unsaved edits and is not affected
// by later ones.
std::unique_ptr<TRepDados> TFormSedimentos::CriarRelatorio()
{
    auto r = std::make_unique<TRepSedimentos>(DadosRelatorioSedimentos());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// Moves the record into a new window without a parent and gives the raw pointer to AbrirFilho,
// keeping no reference to it.
void AbrirFormSedimentos(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormSedimentos(std::move(registro)));
}
}  // namespace

// Connects the sediment record kind with its opener; the opener can stay in the unnamed namespace
// because it is referred to only here.
REGISTRAR_EDITOR(tregSedimentos, AbrirFormSedimentos)
