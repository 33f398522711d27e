/*
 * Edits a sheet's monitoring records and, nested below them, the equipment that belongs to a
 * monitoring row. Both panels build on TQuadroFichaSubLista and share the helpers at the top,
 * which create the code, name and button fields and convert between screen text and stored values.
 * Clicking a monitoring row passes its id to the equipment panel, which then refreshes its list.
 * In the other direction, the equipment panel asks for the selected monitoring rows through a
 * callback at the moment it saves. Loading another sheet or saving a monitoring record resets the
 * equipment panel to no row.
 */
#include "inventory/QuadroFichaMonitoramento.h"

#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/RegistrosApoio.h"
#include "shell/ComboDado.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TextoUtf8.h"

namespace {

// Wraps the modal catalogue dialog in the signature the fields expect. Only Accepted counts as a
// choice, and the cpf value the dialog also fills in is dropped because no field here uses it.
TEscolhaCatalogo EscolhaPadrao()
{
    return [](int tipoRegistro, int &codigo, QString &nome) {
        double cpf = 0;
        return SelecionarInventario(tipoRegistro, codigo, cpf, nome) == QDialog::Accepted;
    };
}

// Builds one catalogue row and adds it to the form. The widgets belong to pai through Qt's parent
// ownership, so the returned struct holds plain pointers and can be copied freely. A maximo of 0
// means no length limit on the code.
TCampoCatalogoFicha CampoCatalogo(QWidget *pai, QFormLayout *f, const QString &rotulo, int tipoRegistro, int maximo = 0)
{
    TCampoCatalogoFicha c;
    c.tipoRegistro = tipoRegistro;
    c.codigo = new QLineEdit(pai);
    if (maximo > 0)
        c.codigo->setMaxLength(maximo);
    c.codigo->setMaximumWidth(80);
    c.nome = new QLineEdit(pai);
    // The name is for display: it is filled from the dialog or from a loaded row, and saving reads
    // the code alone.
    c.nome->setReadOnly(true);
    c.nome->setBackgroundRole(QPalette::Button);
    c.nome->setStyleSheet(S("QLineEdit { background: palette(button); }"));
    c.botao = new QToolButton(pai);
    c.botao->setText(S("..."));
    auto *l = new QHBoxLayout;
    l->addWidget(c.codigo);
    l->addWidget(c.nome, 1);
    l->addWidget(c.botao);
    f->addRow(rotulo, l);
    return c;
}

// Connects the row's button to the catalogue dialog. The choice comes through a function that
// returns it, not as the choice itself, so it is looked up at each click and one replaced after
// construction takes effect.
void LigarCatalogo(QObject *dono, TCampoCatalogoFicha &c, const std::function<TEscolhaCatalogo()> &escolha)
{
    // The pointers and the type are copied out because the lambda outlives this call; capturing by
    // value keeps it from holding a reference to the parameter c. With dono as context, the
    // connection ends when that object is destroyed.
    QLineEdit *codigo = c.codigo, *nome = c.nome;
    const int tipo = c.tipoRegistro;
    QObject::connect(c.botao, &QToolButton::clicked, dono, [=] {
        int valor = 0;
        QString texto;
        // An unset choice is treated like Cancel: the code and the name both keep their earlier
        // contents.
        const TEscolhaCatalogo e = escolha();
        if (!e || !e(tipo, valor, texto))
            return;
        // Every catalogue code of these groups is shown with five digits.
        codigo->setText(FormatarReal(S("00000"), valor));
        nome->setText(texto);
    });
}

// Creates a date field whose mask takes eight digits around fixed slashes; LerData is its
// counterpart for reading.
QLineEdit *Data(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setInputMask(S("99/99/9999;_"));
    return e;
}

// The readers below strip what the mask leaves in the text before converting, since a masked field
// keeps its separators even when nothing has been typed.
double LerData(const QLineEdit *e) { return ConverterData(LimparMascaraData(TextoMascara(e))); }
double LerCoordenada(const QLineEdit *e) { return ConverterCoordenada(LimparMascaraCoordenada(TextoMascara(e))); }
// Leading zeros do not matter: 00042 is read as 42. Callers test for an empty field first and
// store their own null value in that case.
int LerCodigo(const TCampoCatalogoFicha &c) { return ConverterInteiro(c.codigo->text().trimmed()); }

// Formats a code from the list the way the dialog choice does, so 42 gives 00042. A value that is
// not a number or is the null marker gives an empty text, which the Gravar methods turn back into
// null.
QString Codigo(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && !EhNulo(d) ? FormatarReal(S("00000"), d) : QString();
}

void Limpar(TCampoCatalogoFicha &c)
{
    c.codigo->clear();
    c.nome->clear();
}

}  // namespace

// ---- Equipment -----------------------------------------------------------------------------------

TQuadroFichaEquipamento::TQuadroFichaEquipamento(TDBanco &banco,
                                                 std::function<TVetorPersistenteID()> monitoramentosSelecionados,
                                                 QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_EQUIPAMENTO, parent),
      m_selecionados(std::move(monitoramentosSelecionados)), m_atual(NULO_REAL)
{
    // Must be a member rather than a local value, because
    // TQuadroFichaMonitoramento::DefinirEscolhaCatalogo replaces it later and the buttons read it
    // at each click.
    EscolherCatalogo = EscolhaPadrao();
    auto *grupo = new QGroupBox(S("Equipamento"), this);
    auto *f = new QFormLayout(grupo);
    tipo = CampoCatalogo(grupo, f, S("Tipo de Equipamento:"), tregTipoEquipamento);
    marca = CampoCatalogo(grupo, f, S("Marca do Equipamento:"), tregTipoMarca);
    modelo = CampoCatalogo(grupo, f, S("Modelo do Equipamento:"), tregModeloEquipamento);
    edtNumeroSerie = new QLineEdit(grupo);
    EdtNumeroPatrimonio = new QLineEdit(grupo);
    meDataEquipamentoAtivacao = Data(grupo);
    meDataEquipamentoDesativacao = Data(grupo);
    f->addRow(S("Número de Serie:"), edtNumeroSerie);
    f->addRow(S("Número de Patrimonio:"), EdtNumeroPatrimonio);
    f->addRow(S("Data de Ativação:"), meDataEquipamentoAtivacao);
    f->addRow(S("Data de Desativação:"), meDataEquipamentoDesativacao);
    m_layoutEdicao->addWidget(grupo);
    // The loop goes over pointers to the members, so the same three structs that Gravar, Limpar
    // and CarregarLinha use are connected.
    for (TCampoCatalogoFicha *c : {&tipo, &marca, &modelo})
        LigarCatalogo(this, *c, [this] { return EscolherCatalogo; });
}

void TQuadroFichaEquipamento::CarregarFicha(double codigoFicha, bool gravavel)
{
    // Reset before the base class loads, so that no monitoring id of the previous sheet is still
    // current during the load.
    m_atual = NULO_REAL;
    TQuadroFichaSubLista::CarregarFicha(codigoFicha, gravavel);
}

// Makes the given monitoring row the current one; NULO_REAL means none. The id is set first
// because the refresh that follows must work with the new row, and the editing state restarts so
// that an edit begun under the former row does not carry over.
void TQuadroFichaEquipamento::MostrarMonitoramento(double registroID)
{
    m_atual = registroID;
    m_estado.Reiniciar(m_ficha.gravavel);
    Atualizar();
    AtualizarBotoes();
}

void TQuadroFichaEquipamento::Gravar(double registroID)
{
    TBfichaEquipamento r;
    // An empty code is stored as null, not as a converted number. These fields take NULO_REAL
    // where the monitoring record takes NULO_INT, so the two null markers must not be swapped.
    r.TipoMarcaCodigo = marca.codigo->text().trimmed().isEmpty() ? NULO_REAL : LerCodigo(marca);
    r.TipoModeloCodigo = modelo.codigo->text().trimmed().isEmpty() ? NULO_REAL : LerCodigo(modelo);
    if (tipo.codigo->text().trimmed().isEmpty())
        r.tipoequipamentocodigo = NULO_REAL;
    else
        r.tipoequipamentocodigo = LerCodigo(tipo);
    // Serial and asset numbers are converted to numbers rather than kept as typed text;
    // CarregarLinha turns them back with TextoReal.
    r.nserie = ConverterReal(edtNumeroSerie->text().trimmed());
    r.npatrimonio = ConverterReal(EdtNumeroPatrimonio->text().trimmed());
    r.dataativacao = LerData(meDataEquipamentoAtivacao);
    r.datadesativacao = LerData(meDataEquipamentoDesativacao);
    // Asked for at saving time, so it reflects the monitoring rows selected now, which need not be
    // the single row last clicked and held in m_atual.
    const TVetorPersistenteID sel = m_selecionados ? m_selecionados() : TVetorPersistenteID{};
    GravarEquipamento(m_banco, m_ficha, sel, r, registroID);
    // The list follows the monitoring row the equipment went under.
    m_atual = sel.first();
}

void TQuadroFichaEquipamento::Limpar()
{
    // The qualified call is needed: inside this method the plain name finds the member Limpar,
    // which hides the helper for catalogue fields.
    for (TCampoCatalogoFicha *c : {&tipo, &marca, &modelo})
        ::Limpar(*c);
    for (QLineEdit *e : {edtNumeroSerie, EdtNumeroPatrimonio, meDataEquipamentoAtivacao, meDataEquipamentoDesativacao})
        e->clear();
}

void TQuadroFichaEquipamento::CarregarLinha(int linha)
{
    // Positions follow the list's query: names in columns 0 to 2, their codes in 7 to 9 in the
    // same order, numbers in 3 and 4, dates in 5 and 6. Reordering the query means changing these
    // indexes.
    const TModeloConsulta &m = *Modelo();
    tipo.codigo->setText(Codigo(m.Valor(linha, 7)));
    tipo.nome->setText(m.Valor(linha, 0).toString());
    marca.codigo->setText(Codigo(m.Valor(linha, 8)));
    marca.nome->setText(m.Valor(linha, 1).toString());
    modelo.codigo->setText(Codigo(m.Valor(linha, 9)));
    modelo.nome->setText(m.Valor(linha, 2).toString());
    edtNumeroSerie->setText(m.Valor(linha, 3).isNull() ? QString() : TextoReal(m.Valor(linha, 3).toDouble()));
    EdtNumeroPatrimonio->setText(m.Valor(linha, 4).isNull() ? QString() : TextoReal(m.Valor(linha, 4).toDouble()));
    meDataEquipamentoAtivacao->setText(m.Texto(linha, 5));
    meDataEquipamentoDesativacao->setText(m.Texto(linha, 6));
}

// ---- Monitoring ----------------------------------------------------------------------------------

TQuadroFichaMonitoramento::TQuadroFichaMonitoramento(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_MONITORAMENTO, parent)
{
    // Assigned before the buttons are connected, though they read m_escolha only when clicked.
    m_escolha = EscolhaPadrao();
    auto *grupo = new QGroupBox(S("Monitoramento"), this);
    auto *colunas = new QHBoxLayout(grupo);
    auto *f1 = new QFormLayout;
    auto *f2 = new QFormLayout;
    colunas->addLayout(f1, 3);
    colunas->addLayout(f2, 2);
    tipo = CampoCatalogo(grupo, f1, S("Tipo de Monitoramento:"), tregTipoMonitoramento);
    // The only catalogue row with a length limit: five characters, the same width the codes are
    // padded to.
    responsavel = CampoCatalogo(grupo, f1, S("Responsável (código/sigla):"), tregEntidade, 5);
    formaTransmissao = CampoCatalogo(grupo, f1, S("Forma de Transmissão:"), tregTipoFormaTransmissao);
    metodoObtencao = CampoCatalogo(grupo, f1, S("Metodo de Obtenção:"), tregMetodoObtencao);
    meDataMonitoramentoAtivacao = Data(grupo);
    meDataMonitoramentoDesativacao = Data(grupo);
    meMonitoramentoLatitude = new QLineEdit(grupo);
    // The # position accepts a sign or a digit and may stay blank. Latitude has two digits for
    // degrees and longitude three, matching the formats CarregarLinha uses.
    meMonitoramentoLatitude->setInputMask(S("#99:99:99;_"));
    meMonitoramentoLongitude = new QLineEdit(grupo);
    meMonitoramentoLongitude->setInputMask(S("#999:99:99;_"));
    meMonitoramentoAltitude = new QLineEdit(grupo);
    cbMetodoAltimetricoMonitoramento = new QComboBox(grupo);
    cbMetodoAltimetricoMonitoramento->setObjectName(S("cbMetodoAltimetricoMonitoramento"));
    cbMetodoPlanimetricoMonitoramento = new QComboBox(grupo);
    cbMetodoPlanimetricoMonitoramento->setObjectName(S("cbMetodoPlanimetricoMonitoramento"));
    PreencherComboDado(cbMetodoAltimetricoMonitoramento, DADO_FICHA_MONITORAMENTO_METODO_ALTIMETRICO);
    PreencherComboDado(cbMetodoPlanimetricoMonitoramento, DADO_FICHA_MONITORAMENTO_METODO_PLANIMETRICO);
    f2->addRow(S("Data de Ativação:"), meDataMonitoramentoAtivacao);
    f2->addRow(S("Data de Desativação:"), meDataMonitoramentoDesativacao);
    f2->addRow(S("Latitude (±GG:MM:SS):"), meMonitoramentoLatitude);
    f2->addRow(S("Longitude (±GGG:MM:SS):"), meMonitoramentoLongitude);
    f2->addRow(S("Altitude (m):"), meMonitoramentoAltitude);
    // Added to the first column after its catalogue rows, although the combos are created later;
    // the order of the addRow calls decides the order on screen.
    f1->addRow(S("Método de Coleta Altimétrico:"), cbMetodoAltimetricoMonitoramento);
    f1->addRow(S("Método de Coleta Planimétrico:"), cbMetodoPlanimetricoMonitoramento);
    m_layoutEdicao->addWidget(grupo);
    for (TCampoCatalogoFicha *c : {&tipo, &responsavel, &formaTransmissao, &metodoObtencao})
        LigarCatalogo(this, *c, [this] { return m_escolha; });

    // The callback calls Selecionados on this panel each time equipment is saved. Capturing this
    // is sound because the equipment panel is its child and is destroyed with it.
    Equipamentos = new TQuadroFichaEquipamento(
        banco, [this] { return Selecionados(); }, this);
    layout()->addWidget(Equipamentos);
    connect(Grade, &QTableView::clicked, this, &TQuadroFichaMonitoramento::Clique);
}

// Sets the choice for both panels at once. Setting just one would leave the other panel's buttons
// opening the former dialog.
void TQuadroFichaMonitoramento::DefinirEscolhaCatalogo(const TEscolhaCatalogo &escolha)
{
    m_escolha = escolha;
    Equipamentos->EscolherCatalogo = escolha;
}

// The sheet is loaded here first and then in the equipment panel, with the same write permission
// for both.
void TQuadroFichaMonitoramento::CarregarFicha(double codigoFicha, bool gravavel)
{
    TQuadroFichaSubLista::CarregarFicha(codigoFicha, gravavel);
    // The equipment grid is emptied: no monitoring row chosen in the new sheet.
    Equipamentos->CarregarFicha(codigoFicha, gravavel);
}

void TQuadroFichaMonitoramento::Clique(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    // Rows whose id is 0 are ignored, so the equipment list keeps showing the row clicked before.
    const double id = RegistroIDLinha(indice.row());
    if (id != 0)
        Equipamentos->MostrarMonitoramento(id);
}

// NULO_REAL goes through MostrarMonitoramento like a real id, so the equipment panel's editing
// state and buttons are reset together with its list.
void TQuadroFichaMonitoramento::AposGravar()
{
    // Rows removed (with their equipment) or changed: the equipment list
    // shows nothing until a monitoring row is clicked again.
    Equipamentos->MostrarMonitoramento(NULO_REAL);
}

void TQuadroFichaMonitoramento::Gravar(double registroID)
{
    TBfichamonitoramento r;
    // Keeps an empty code apart from a typed one: empty gives NULO_INT, 00042 gives 42. The name
    // beside the code is not consulted.
    auto codigo = [](const TCampoCatalogoFicha &c) {
        return c.codigo->text().trimmed().isEmpty() ? NULO_INT : LerCodigo(c);
    };
    r.tipomonitoramentocodigo = codigo(tipo);
    r.responsavelcodigo = codigo(responsavel);
    r.formatransmissaocodigo = codigo(formaTransmissao);
    r.metodoobtencaocodigo = codigo(metodoObtencao);
    r.dataativacao = LerData(meDataMonitoramentoAtivacao);
    r.datadesativacao = LerData(meDataMonitoramentoDesativacao);
    // Coordinates are turned from degrees, minutes and seconds into one number here; CarregarLinha
    // does the reverse.
    r.Latitude = LerCoordenada(meMonitoramentoLatitude);
    r.Longitude = LerCoordenada(meMonitoramentoLongitude);
    r.Altitude = ConverterReal(meMonitoramentoAltitude->text().trimmed());
    r.MetodoAltimetricoCodigo = ObterValorCombo(cbMetodoAltimetricoMonitoramento);
    r.MetodoPlanimetricoCodigo = ObterValorCombo(cbMetodoPlanimetricoMonitoramento);
    GravarMonitoramento(m_banco, m_ficha, r, registroID);
}

// Returns every field to its empty state; the two method combos go back to their first entry.
void TQuadroFichaMonitoramento::Limpar()
{
    for (TCampoCatalogoFicha *c : {&tipo, &responsavel, &formaTransmissao, &metodoObtencao})
        ::Limpar(*c);
    for (QLineEdit *e : {meDataMonitoramentoAtivacao, meDataMonitoramentoDesativacao, meMonitoramentoLatitude,
                         meMonitoramentoLongitude, meMonitoramentoAltitude})
        e->clear();
    cbMetodoAltimetricoMonitoramento->setCurrentIndex(0);
    cbMetodoPlanimetricoMonitoramento->setCurrentIndex(0);
}

void TQuadroFichaMonitoramento::CarregarLinha(int linha)
{
    // Codes and names are not in parallel order in this list: type is 0 with code 8, responsible 1
    // with 7, transmission 5 with 9, obtaining method 4 with 10. Check each pair when the query
    // changes.
    const TModeloConsulta &m = *Modelo();
    tipo.codigo->setText(Codigo(m.Valor(linha, 8)));
    tipo.nome->setText(m.Valor(linha, 0).toString());
    responsavel.codigo->setText(Codigo(m.Valor(linha, 7)));
    responsavel.nome->setText(m.Valor(linha, 1).toString());
    meDataMonitoramentoAtivacao->setText(m.Texto(linha, 2));
    meDataMonitoramentoDesativacao->setText(m.Texto(linha, 3));
    formaTransmissao.codigo->setText(Codigo(m.Valor(linha, 9)));
    formaTransmissao.nome->setText(m.Valor(linha, 5).toString());
    metodoObtencao.codigo->setText(Codigo(m.Valor(linha, 10)));
    metodoObtencao.nome->setText(m.Valor(linha, 4).toString());
    // Coordinates in degrees, minutes and seconds.
    auto coordenada = [&](int coluna, const QString &formato) {
        // A missing coordinate leaves the field blank; formatting it would show a position that
        // was never recorded.
        bool ok = false;
        const double v = m.Valor(linha, coluna).toDouble(&ok);
        return ok && !EhNulo(v) ? FormatarCoordenada(formato, v) : QString();
    };
    meMonitoramentoLatitude->setText(coordenada(11, S("00:00:00")));
    meMonitoramentoLongitude->setText(coordenada(12, S("000:00:00")));
    meMonitoramentoAltitude->setText(m.Valor(linha, 13).isNull() ? QString()
                                                                  : TextoReal(m.Valor(linha, 13).toDouble()));
    // The flag is shared by both reads, which works because toInt sets it again each time. A value
    // that does not convert selects by NULO_INT instead of by the 0 toInt returns.
    bool ok = false;
    const int alt = m.Valor(linha, 14).toInt(&ok);
    SelecionarValorCombo(cbMetodoAltimetricoMonitoramento, ok ? alt : NULO_INT);
    const int pla = m.Valor(linha, 15).toInt(&ok);
    SelecionarValorCombo(cbMetodoPlanimetricoMonitoramento, ok ? pla : NULO_INT);
}
