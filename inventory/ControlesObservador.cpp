/*
 * Builds the observer form inside a given parent widget, from a description of where each box
 * goes, and moves its contents to and from a plain TTelaObservador. Creation comes first: it
 * returns a set of pointers to the widgets, and reading and filling work through those pointers.
 * The widgets belong to their Qt parents, so the set is usable only while the form lives. The
 * description also says whether the form is a locked copy, and the locking is the last step of
 * creation because it needs the groups and boxes in place.
 */
#include "inventory/ControlesObservador.h"

#include "core/DadosPessoais.h"
#include "shell/CaixaTexto.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The mask's separators and blanks are dropped: "123.456.789-09" gives "12345678909", and a mask
// with nothing typed gives an empty string.
QString Digitos(const TEditMascara *m)
{
    return FiltrarCaracteres(m->TextoMascara(), QStringLiteral("0123456789"));
}

// A masked text that is nothing but its separators (it starts with one once
// trimmed) shows as a blank box.
QString SemMascaraVazia(const QString &texto, QChar separador)
{
    // A blank date "  /  /    " trims to "/  /", starts with the separator and becomes an empty
    // string; "01/02/2020" starts with a digit and passes unchanged.
    return texto.trimmed().startsWith(separador) ? QString() : texto;
}

}  // namespace

// Document, postal code and telephones are taken as bare digits, while dates and coordinates keep
// their separators. Each combo gives both its value and the text on show. The pointers are used
// unchecked, so the form's description must have placed every box read here.
TTelaObservador TControlesObservador::Ler() const
{
    TTelaObservador t;
    t.cpf = Digitos(cpf);
    t.nome = nome->text();
    t.instrucao = ObterValorCombo(instrucao);
    t.instrucaoTexto = instrucao->currentText();
    t.nascimento = nascimento->TextoMascara();
    t.apelido = apelido->text();
    t.leiturista = leiturista->text();
    t.proprio = proprio->isChecked();
    t.inicio = inicio->TextoMascara();
    t.fim = fim->TextoMascara();
    t.estado = estado->text();
    t.estadoNome = estadoNome->text();
    t.municipio = municipio->text();
    t.municipioNome = municipioNome->text();
    t.cep = Digitos(cep);
    t.endereco = endereco->text();
    t.bairro = bairro->text();
    t.distancia = distancia->text();
    t.celular = Digitos(celular);
    t.residencial = Digitos(residencial);
    t.comercial = Digitos(comercial);
    t.latitude = latitude->TextoMascara();
    t.longitude = longitude->TextoMascara();
    t.altitude = altitude->text();
    t.planimetrico = ObterValorCombo(planimetrico);
    t.planimetricoTexto = planimetrico->currentText();
    t.altimetrico = ObterValorCombo(altimetrico);
    t.altimetricoTexto = altimetrico->currentText();
    t.observacoes = observacoes->toPlainText();
    return t;
}

// The reverse of Ler, and const because it changes the widgets, not the pointers. The combo texts
// in `t` are not written back: each combo is selected by its value alone.
void TControlesObservador::Aplicar(const TTelaObservador &t) const
{
    cpf->DefinirTexto(t.cpf);
    nome->setText(t.nome);
    SelecionarValorCombo(instrucao, t.instrucao);
    // Ler returns an untouched date with its slashes still in it, so they are removed here before
    // the text goes back into the mask.
    nascimento->DefinirTexto(SemMascaraVazia(t.nascimento, '/'));
    apelido->setText(t.apelido);
    leiturista->setText(t.leiturista);
    proprio->setChecked(t.proprio);
    inicio->DefinirTexto(SemMascaraVazia(t.inicio, '/'));
    fim->DefinirTexto(SemMascaraVazia(t.fim, '/'));
    estado->setText(t.estado);
    estadoNome->setText(t.estadoNome);
    municipio->setText(t.municipio);
    municipioNome->setText(t.municipioNome);
    cep->DefinirTexto(t.cep);
    endereco->setText(t.endereco);
    bairro->setText(t.bairro);
    distancia->setText(t.distancia);
    celular->DefinirTexto(t.celular);
    residencial->DefinirTexto(t.residencial);
    comercial->DefinirTexto(t.comercial);
    latitude->DefinirTexto(SemMascaraVazia(t.latitude, ':'));
    longitude->DefinirTexto(SemMascaraVazia(t.longitude, ':'));
    altitude->setText(t.altitude);
    SelecionarValorCombo(planimetrico, t.planimetrico);
    SelecionarValorCombo(altimetrico, t.altimetrico);
    observacoes->setPlainText(t.observacoes);
}

namespace {

TEditMascara *NovaMascara(QWidget *pai, const QString &nome, const QString &mascara)
{
    auto *m = new TEditMascara(mascara, pai);
    m->setObjectName(nome);
    return m;
}

// The group (0 to 2) a box belongs to.
int GrupoDaCaixa(TCaixaObservador caixa)
{
    // Relies on the declaration order of TCaixaObservador: Estado itself is not below Estado but
    // is below Latitude, so it falls in group 1, and Latitude opens group 2. A new enumerator must
    // be declared within the range of its group.
    if (caixa < TCaixaObservador::Estado)
        return 0;
    return caixa < TCaixaObservador::Latitude ? 1 : 2;
}

// Creates the box into `pai`, records it in `c` and returns it.
QWidget *CriarCaixa(TControlesObservador &c, TCaixaObservador caixa, QWidget *pai, const QString &nome, bool editavel)
{
    const QString telefone = QStringLiteral("(99)99999-9999;_");
    // Both helpers take the field by reference, so one call stores the new box in `c` and also
    // hands it back as the function's result.
    auto texto = [&](QLineEdit *&campo, int limite) {
        campo = NovaCaixaTexto(pai, nome, editavel ? limite : 0);
        return campo;
    };
    auto nomeBuscado = [&](QLineEdit *&campo) {
        campo = NovaCaixaTexto(pai, nome, 0, editavel);
        return campo;
    };
    switch (caixa) {
    case TCaixaObservador::Cpf: return c.cpf = NovaMascara(pai, nome, QStringLiteral("999.999.999-99;_"));
    case TCaixaObservador::Procurar: return c.procurar = NovoBotaoProcurar(pai, nome);
    case TCaixaObservador::Nome: return texto(c.nome, 100);
    case TCaixaObservador::Instrucao: return c.instrucao = NovaLista(pai, nome);
    case TCaixaObservador::Nascimento: return c.nascimento = NovaMascara(pai, nome, TEditMascara::MascaraData());
    case TCaixaObservador::Apelido: return texto(c.apelido, 100);
    case TCaixaObservador::Leiturista: return texto(c.leiturista, 100);
    case TCaixaObservador::Proprio:
        c.proprio = new QCheckBox(QStringLiteral("Próprio Observador"), pai);
        c.proprio->setObjectName(nome);
        return c.proprio;
    case TCaixaObservador::Inicio: return c.inicio = NovaMascara(pai, nome, TEditMascara::MascaraData());
    case TCaixaObservador::Fim: return c.fim = NovaMascara(pai, nome, TEditMascara::MascaraData());
    case TCaixaObservador::Estado: return texto(c.estado, 2);
    case TCaixaObservador::EstadoNome: return nomeBuscado(c.estadoNome);
    case TCaixaObservador::BotaoEstado: return c.botaoEstado = NovoBotaoProcurar(pai, nome);
    case TCaixaObservador::Municipio: return texto(c.municipio, 8);
    case TCaixaObservador::MunicipioNome: return nomeBuscado(c.municipioNome);
    case TCaixaObservador::BotaoMunicipio: return c.botaoMunicipio = NovoBotaoProcurar(pai, nome);
    case TCaixaObservador::Cep: return c.cep = NovaMascara(pai, nome, QStringLiteral("99999-999;_"));
    case TCaixaObservador::Endereco: return texto(c.endereco, 100);
    case TCaixaObservador::Bairro: return texto(c.bairro, 100);
    case TCaixaObservador::Distancia: return texto(c.distancia, 0);
    case TCaixaObservador::Celular: return c.celular = NovaMascara(pai, nome, telefone);
    case TCaixaObservador::Residencial: return c.residencial = NovaMascara(pai, nome, telefone);
    case TCaixaObservador::Comercial: return c.comercial = NovaMascara(pai, nome, telefone);
    case TCaixaObservador::Latitude:
        return c.latitude = NovaMascara(pai, nome, TEditMascara::MascaraQt(QStringLiteral("!#99:99:99;1;_")));
    case TCaixaObservador::Longitude:
        return c.longitude = NovaMascara(pai, nome, TEditMascara::MascaraQt(QStringLiteral("!#999:99:99;1;_")));
    case TCaixaObservador::Altitude: return texto(c.altitude, 0);
    case TCaixaObservador::Planimetrico: return c.planimetrico = NovaLista(pai, nome);
    case TCaixaObservador::Altimetrico: return c.altimetrico = NovaLista(pai, nome);
    }
    return nullptr;
}

// The copy: nothing takes typing or focus; the identification group stays
// enabled for its "..." button.
void TravarCopia(const TControlesObservador &c)
{
    for (QGroupBox *g : c.grupos)
        for (QLineEdit *e : g->findChildren<QLineEdit *>()) {
            // The inner line edit of an editable combo is a child of that combo; it is passed over
            // because the combos are disabled whole below.
            if (qobject_cast<QComboBox *>(e->parentWidget()))
                continue;
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            QPalette p = e->palette();
            // The box takes the button colour as its background, so it looks locked although it is
            // still enabled.
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            e->setPalette(p);
        }
    for (QComboBox *cb : {c.instrucao, c.planimetrico, c.altimetrico})
        cb->setEnabled(false);
    c.proprio->setEnabled(false);
    c.observacoes->setReadOnly(true);
    // Starts at 1 because disabling group 0 would disable its search button too; that is why its
    // combo and check box are disabled one by one above.
    for (int i = 1; i < 4; ++i)
        c.grupos[i]->setEnabled(false);
}

}  // namespace

TControlesObservador CriarControlesObservador(QWidget *pai, const TFormaObservador &forma)
{
    // Indexed by the same numbers GrupoDaCaixa returns, with 3 for the observations.
    static const char *const TITULOS[4] = {"Identificação", "Localização/Contato",
                                           "Coordenadas Geográficas da casa do Observador", "Observações"};
    TControlesObservador c;
    // This layout installs itself on `pai`, which must not have one already.
    auto *corpo = new QVBoxLayout(pai);
    for (int g = 0; g < 3; ++g) {
        auto *grupo = new QGroupBox(QString::fromUtf8(TITULOS[g]), pai);
        grupo->setObjectName(QString::fromUtf8(forma.grupos[g]));
        c.grupos[g] = grupo;
        auto *grade = new QGridLayout(grupo);
        // The boxes first, in their own order, then the labels as placed.
        std::array<QWidget *, static_cast<int>(TCaixaObservador::Altimetrico) + 1> caixas{};
        // Walks the enumerators, not the description, because Qt's default tab order follows
        // creation order: Tab then goes by enumerator wherever the boxes are placed. The array's
        // size requires Altimetrico to be the last enumerator.
        for (int k = 0; k < static_cast<int>(caixas.size()); ++k) {
            const auto caixa = static_cast<TCaixaObservador>(k);
            if (GrupoDaCaixa(caixa) != g)
                continue;
            for (const TLugarObservador &l : forma.lugares)
                if (l.caixa == caixa)
                    caixas[k] = CriarCaixa(c, caixa, grupo, QString::fromUtf8(l.nome), !forma.somenteLeitura);
        }
        for (const TLugarObservador &l : forma.lugares) {
            if (GrupoDaCaixa(l.caixa) != g)
                continue;
            // The label takes the cell just left of its box, so a labelled box needs column 1 or
            // higher: a box in column 3 has its label in column 2. A null label adds nothing.
            if (l.rotulo)
                grade->addWidget(new QLabel(QString::fromUtf8(l.rotulo), grupo), l.linha, l.coluna - 1);
            grade->addWidget(caixas[static_cast<int>(l.caixa)], l.linha, l.coluna, 1, l.colunas, l.alinhamento);
        }
        // One column per group takes the spare width when the window grows.
        grade->setColumnStretch(forma.colunaElastica[g], 1);
        corpo->addWidget(grupo);
    }
    for (QWidget *w : {static_cast<QWidget *>(c.cpf), static_cast<QWidget *>(c.nascimento),
                       static_cast<QWidget *>(c.inicio), static_cast<QWidget *>(c.fim)})
        w->setMinimumWidth(110);

    // The observations are made apart from the loop because their memo has no enumerator in
    // TCaixaObservador; its object name is therefore fixed here and not taken from the
    // description.
    auto *grupo = new QGroupBox(QString::fromUtf8(TITULOS[3]), pai);
    grupo->setObjectName(QString::fromUtf8(forma.grupos[3]));
    c.grupos[3] = grupo;
    auto *vertical = new QVBoxLayout(grupo);
    c.observacoes = new QPlainTextEdit(grupo);
    c.observacoes->setObjectName(QStringLiteral("MemoObservacoes"));
    c.observacoes->setMaximumHeight(80);
    vertical->addWidget(c.observacoes);
    corpo->addWidget(grupo);
    // The stretch takes the spare height, keeping the groups together at the top.
    corpo->addStretch();
    if (forma.somenteLeitura)
        TravarCopia(c);
    return c;
}
