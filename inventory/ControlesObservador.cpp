#include "inventory/ControlesObservador.h"

#include "core/DadosPessoais.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString Digitos(const TEditMascara *m)
{
    return FiltrarCaracteres(m->TextoMascara(), QStringLiteral("0123456789"));
}

// A masked text that is nothing but its separators (it starts with one once
// trimmed) shows as a blank box.
QString SemMascaraVazia(const QString &texto, QChar separador)
{
    return texto.trimmed().startsWith(separador) ? QString() : texto;
}

}  // namespace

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

void TControlesObservador::Aplicar(const TTelaObservador &t) const
{
    cpf->DefinirTexto(t.cpf);
    nome->setText(t.nome);
    SelecionarValorCombo(instrucao, t.instrucao);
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
