/*
 * Serves the editing of twelve kinds of catalogue record from one table of descriptions instead of
 * separate code for each kind. A TConfigCatalogo lists the fields, each with functions that read
 * and write one member of the record. TelaDoRegistro uses them to fill a screen of texts,
 * MostrarNomes adds the names behind foreign keys, LerTela checks the texts and stores them back,
 * and TextoCatalogo turns the screen into plain text. The lists textos and nomes of a screen run
 * parallel to config.campos, so one index serves all three. The configuration and the record
 * passed together must be of the same kind, because the casts are not checked at run time.
 */
#include "inventory/logic/EdicaoCatalogo.h"

#include "core/Conversoes.h"
#include "core/DadosRecusados.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "data/BuscasRegistro.h"
#include "data/TamanhoColunas.h"

#include "core/TextoUtf8.h"

namespace {

const QString IDENTIFICACAO = QStringLiteral("Identificação");
const QString LOCALIZACAO = QStringLiteral("Localização");

// Builds a field around a pointer to an int member, which both lambdas capture by value. The
// static_cast relies on the record really being an R; another class would be undefined behaviour.
// The group starts as IDENTIFICACAO and Chave replaces it.
template <class R>
TCampoCatalogo Inteiro(const char *caixa, const char *legenda, int dado, int R::*campo)
{
    TCampoCatalogo c;
    c.caixa = QString::fromUtf8(caixa);
    c.legenda = QString::fromUtf8(legenda);
    c.dado = dado;
    c.tipo = TTipoCampoCatalogo::Inteiro;
    c.grupo = IDENTIFICACAO;
    c.lerInteiro = [campo](const TBRegistro &r) { return static_cast<const R &>(r).*campo; };
    c.gravarInteiro = [campo](TBRegistro &r, int v) { static_cast<R &>(r).*campo = v; };
    return c;
}

// Access to the member is the same as for Inteiro. The different type makes TelaDoRegistro put the
// number in textos and its list name in nomes.
template <class R>
TCampoCatalogo CampoLista(const char *caixa, const char *legenda, int dado, int R::*campo)
{
    TCampoCatalogo c = Inteiro<R>(caixa, legenda, dado, campo);
    c.tipo = TTipoCampoCatalogo::Lista;
    return c;
}

// The text counterpart of Inteiro: it fills lerTexto and gravarTexto and leaves the integer
// functions empty, so callers must look at the field's type before they call one.
template <class R>
TCampoCatalogo CampoTexto(const char *caixa, const char *legenda, int dado, QString R::*campo)
{
    TCampoCatalogo c;
    c.caixa = QString::fromUtf8(caixa);
    c.legenda = QString::fromUtf8(legenda);
    c.dado = dado;
    c.tipo = TTipoCampoCatalogo::Texto;
    c.grupo = IDENTIFICACAO;
    c.lerTexto = [campo](const TBRegistro &r) { return static_cast<const R &>(r).*campo; };
    c.gravarTexto = [campo](TBRegistro &r, const QString &v) { static_cast<R &>(r).*campo = v; };
    return c;
}

// A foreign key: its code box, the name box and "..." button named after it.
template <class R>
TCampoCatalogo Chave(const char *prefixo, const char *legenda, int dado, int R::*campo, TTipoRegistro tipoBusca,
                     const QString &grupo)
{
    // The prefix "SubBacia" gives the boxes edtSubBaciaCodigo and edtSubBaciaNome and the button
    // btnSubBacia.
    const QString p = QString::fromUtf8(prefixo);
    // The temporary byte array lives until the end of this statement, which is enough because
    // Inteiro copies the text into a QString.
    TCampoCatalogo c = Inteiro<R>(("edt" + p + "Codigo").toUtf8().constData(), legenda, dado, campo);
    c.grupo = grupo;
    c.tipoBusca = tipoBusca;
    c.caixaNome = "edt" + p + "Nome";
    c.botao = "btn" + p;
    c.dadoFormatoBusca = dado;
    return c;
}

// The parameter iguais is the length of the line of "=" that TextoCatalogo prints under the title.
// It is given apart from the title and need not match its length: "Rio" has 3 for 3 letters,
// "Modelo de Equipamento" has 9.
TConfigCatalogo Config(TTipoRegistro tipo, const char *classe, const char *aba, const char *titulo, int iguais,
                       QList<TCampoCatalogo> campos)
{
    TConfigCatalogo c;
    c.tipo = tipo;
    c.classe = QString::fromUtf8(classe);
    c.aba = QString::fromUtf8(aba);
    c.titulo = QString::fromUtf8(titulo);
    c.iguais = iguais;
    c.campos = std::move(campos);
    return c;
}

// Two conventions hold for every kind listed here. The code field comes first, because ChaveAbrir
// takes campos.first(), and one text field has the box edtNome, which NomeCatalogo looks for. A
// new kind also needs its case in BuscarCatalogo, or nothing of that kind can be found.
QList<TConfigCatalogo> MontarConfigs()
{
    QList<TConfigCatalogo> l;
    l << Config(tregBacia, "TFormBacia", "Bacia", "Bacia", 5,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_BACIA, &TBBacia::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_BACIA, &TBBacia::Nome)});
    l << Config(tregSubBacia, "TFormSubBacia", "Sub-bacia", "Sub-bacia", 9,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_SUBBACIA, &TBSubBacia::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_SUBBACIA, &TBSubBacia::Nome),
                 Chave("Bacia", "Bacia (código/nome):", DADO_SUBBACIA_BACIA, &TBSubBacia::BaciaCodigo, tregBacia,
                       LOCALIZACAO)});
    TConfigCatalogo rio =
        Config(tregRio, "TFormRio", "Rio", "Rio", 3,
               {Inteiro("edtCodigo", "Código:", DADO_CODIGO_RIO, &TBRio::Codigo),
                CampoTexto("edtNome", "Nome:", DADO_NOME_RIO, &TBRio::Nome),
                CampoLista("cbJurisdicao", "Jurisdição:", DADO_RIO_JURISDICAO, &TBRio::Jurisdicao),
                Chave("Bacia", "Bacia (código/nome):", DADO_RIO_BACIA, &TBRio::BaciaCodigo, tregBacia, LOCALIZACAO),
                Chave("SubBacia", "Sub-bacia (código/nome):", DADO_RIO_SUBBACIA, &TBRio::SubBaciaCodigo, tregSubBacia,
                      LOCALIZACAO)});
    // With this flag set, TelaDoRegistro and LerTela cast the record to TBRio, so it may be set
    // for the river alone.
    rio.estados = true;
    l << rio;
    l << Config(tregEstado, "TFormEstado", "Estado", "Estado", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_ESTADO, &TBEstado::Codigo),
                 Inteiro("edtCodigoIBGE", "Código IBGE:", DADO_ESTADO_CODIGO_IBGE, &TBEstado::CodigoIBGE),
                 CampoTexto("edtSigla", "Sigla:", DADO_ESTADO_SIGLA, &TBEstado::Sigla),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_ESTADO, &TBEstado::Nome)});
    l << Config(tregMunicipio, "TFormMunicipio", "Município", "Município", 9,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_MUNICIPIO, &TBMunicipio::Codigo),
                 Inteiro("edtCodigoIBGE", "Código IBGE:", DADO_MUNICIPIO_CODIGO_IBGE, &TBMunicipio::CodigoIBGE),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_MUNICIPIO, &TBMunicipio::Nome),
                 Chave("Estado", "Estado (código/nome):", DADO_MUNICIPIO_ESTADO, &TBMunicipio::EstadoCodigo,
                       tregEstado, LOCALIZACAO)});
    TConfigCatalogo entidade =
        Config(tregEntidade, "TFormEntidade", "Entidade", "Entidade", 8,
               {Inteiro("edtCodigo", "Código:", DADO_CODIGO_ENTIDADE, &TBEntidade::Codigo),
                CampoTexto("edtSigla", "Sigla:", DADO_SIGLA_ENTIDADE, &TBEntidade::Sigla),
                CampoTexto("edtNome", "Nome:", DADO_NOME_ENTIDADE, &TBEntidade::Nome)});
    // Index 0 is the code field; a field inserted before it would receive this size instead.
    entidade.campos[0].tamanhoCaixa = 5;
    l << entidade;
    l << Config(tregMetodoObtencao, "TFormMetodoObtencao", "Método de Obtenção ", "Método de Obtenção", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_METODO_OBTENCAO, &TBMetodoObtencao::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_METODO_OBTENCAO, &TBMetodoObtencao::Nome)});
    // The brand key must stay the third field, since its look-up format is replaced through
    // campos[2] right after this entry.
    l << Config(tregModeloEquipamento, "TFormModeloEquipamento", "Modelo Equipamento", "Modelo de Equipamento", 9,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_MODELO_EQUIPAMENTO, &TBModeloEquipamento::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_MODELO_EQUIPAMENTO, &TBModeloEquipamento::Nome),
                 Chave("Marca", "código/nome:", DADO_MODELO_EQUIPAMENTO_MARCA, &TBModeloEquipamento::MarcaCodigo, tregTipoMarca,
                       QStringLiteral("Marca"))});
    // The brand look-up writes the code in the brand's own format.
    l.last().campos[2].dadoFormatoBusca = DADO_CODIGO_TIPO_MARCA;
    l << Config(tregTipoMonitoramento, "TFormTipoMonitoramento", "Tipo de Monitoramento", "Tipo de Monitoramento", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_TIPO_MONITORAMENTO, &TBTipoMonitoramento::Codigo),
                 CampoTexto("edtSigla", "Sigla:", DADO_SIGLA_TIPO_MONITORAMENTO, &TBTipoMonitoramento::Sigla),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_TIPO_MONITORAMENTO, &TBTipoMonitoramento::Nome)});
    l << Config(tregTipoFormaTransmissao, "TFormTipoFormaTransmissao", "Tipo de Forma de Transmissão",
                "Tipo de Forma de Transmissão", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_TIPO_FORMA_TRANSMISSAO, &TBTipoFormaTransmissao::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_TIPO_FORMA_TRANSMISSAO, &TBTipoFormaTransmissao::Nome)});
    l << Config(tregTipoMarca, "TFormTipoMarca", "Tipo de Marca", "Tipo de Marca", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_TIPO_MARCA, &TBTipoMarca::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_TIPO_MARCA, &TBTipoMarca::Nome)});
    l << Config(tregTipoEquipamento, "TFormTipoEquipamento", "Tipo de Equipamento", "Tipo de Equipamento", 6,
                {Inteiro("edtCodigo", "Código:", DADO_CODIGO_TIPO_EQUIPAMENTO, &TBTipoEquipamento::Codigo),
                 CampoTexto("edtNome", "Nome:", DADO_NOME_TIPO_EQUIPAMENTO, &TBTipoEquipamento::Nome)});
    return l;
}

QString Formatar(int dado, int valor)
{
    return FormatarPorDado(dado, valor);
}

}  // namespace

// Compares box names exactly, including case, and gives the first match or -1, which callers must
// test before indexing campos.
int TConfigCatalogo::IndiceCampo(const QString &caixa) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].caixa == caixa)
            return i;
    return -1;
}

const QList<TConfigCatalogo> &ConfigsCatalogo()
{
    // Built on the first call and kept until the program ends, so the pointers that ConfigCatalogo
    // hands out into this list stay valid.
    static const QList<TConfigCatalogo> configs = MontarConfigs();
    return configs;
}

const TConfigCatalogo *ConfigCatalogo(TTipoRegistro tipo)
{
    for (const TConfigCatalogo &c : ConfigsCatalogo())
        if (c.tipo == tipo)
            return &c;
    return nullptr;
}

TTelaCatalogo::TTelaCatalogo(const TConfigCatalogo &config)
{
    // One empty entry per field lets TelaDoRegistro and MostrarNomes write by index without
    // growing the lists.
    for (int i = 0; i < config.campos.size(); ++i) {
        textos << QString();
        nomes << QString();
    }
}

// A null value gives a single space, while an unknown item or a value outside the list gives an
// empty string, so the two cases can be told apart.
QString NomeValorLista(int dado, int valor)
{
    if (EhNulo(valor))
        return QStringLiteral(" ");
    const TBMetaDado *m = MetaDados().MetaDado(dado);
    if (!m)
        return {};
    // Values and names are parallel lists; the double bound stops at the shorter one.
    for (int i = 0; i < m->ListaValores.size() && i < m->ListaNomes.size(); ++i)
        if (m->ListaValores[i] == valor)
            return m->ListaNomes[i];
    return {};
}

TTelaCatalogo TelaDoRegistro(const TConfigCatalogo &config, const TBRegistro &registro)
{
    TTelaCatalogo t(config);
    for (int i = 0; i < config.campos.size(); ++i) {
        const TCampoCatalogo &c = config.campos[i];
        switch (c.tipo) {
        case TTipoCampoCatalogo::Inteiro:
            t.textos[i] = Formatar(c.dado, c.lerInteiro(registro));
            break;
        case TTipoCampoCatalogo::Texto:
            t.textos[i] = c.lerTexto(registro);
            break;
        case TTipoCampoCatalogo::Lista: {
            const int v = c.lerInteiro(registro);
            // The plain number is kept here because LerTela converts this text back; a null
            // becomes an empty text.
            t.textos[i] = EhNulo(v) ? QString() : QString::number(v);
            t.nomes[i] = NomeValorLista(c.dado, v);
            break;
        }
        }
    }
    if (config.estados) {
        const auto &rio = static_cast<const TBRio &>(registro);
        // The record numbers its states from 1, while the rows of the screen start at 0; LerTela
        // makes the opposite shift.
        for (int i = 1; i <= rio.GetNumEstados(); ++i) {
            const int codigo = rio.GetEstado(i);
            t.estados << TLinhaEstado{Formatar(DADO_RIO_ESTADO, codigo), NomeCatalogo(tregEstado, codigo)};
        }
    }
    return t;
}

// Sends the search to the finder of the kind. The caller owns the record returned, and a kind
// without a case gives null.
std::unique_ptr<TBRegistro> BuscarCatalogo(TTipoRegistro tipo, int area, int temporario, int removido, int codigo)
{
    switch (tipo) {
    case tregBacia: return BuscarBacia(area, temporario, removido, codigo);
    case tregSubBacia: return BuscarSubBacia(area, temporario, removido, codigo);
    case tregRio: return BuscarRio(area, temporario, removido, codigo);
    case tregEstado: return BuscarEstado(area, temporario, removido, codigo);
    case tregMunicipio: return BuscarMunicipio(area, temporario, removido, codigo);
    case tregEntidade: return BuscarEntidade(area, temporario, removido, codigo);
    case tregMetodoObtencao: return BuscarMetodoObtencao(area, temporario, removido, codigo);
    case tregModeloEquipamento: return BuscarModeloEquipamento(area, temporario, removido, codigo);
    case tregTipoMonitoramento: return BuscarTipoMonitoramento(area, temporario, removido, codigo);
    case tregTipoFormaTransmissao: return BuscarTipoFormaTransmissao(area, temporario, removido, codigo);
    case tregTipoMarca: return BuscarTipoMarca(area, temporario, removido, codigo);
    case tregTipoEquipamento: return BuscarTipoEquipamento(area, temporario, removido, codigo);
    default: return nullptr;
    }
}

QString NomeCatalogo(TTipoRegistro tipo, int codigo)
{
    if (EhNulo(codigo))
        return {};
    // Names come from the permanent area, neither temporary nor removed, whatever area the edited
    // record belongs to.
    const std::unique_ptr<TBRegistro> r = BuscarCatalogo(tipo, AREA_PERMANENTE, 0, 0, codigo);
    if (!r)
        return {};
    // An entity is shown by its abbreviation. This test has to come before the general path, which
    // would find its edtNome field and return the full name.
    if (auto *e = dynamic_cast<const TBEntidade *>(r.get()))
        return e->Sigla;
    const TConfigCatalogo *config = ConfigCatalogo(tipo);
    if (!config)
        return {};
    const int i = config->IndiceCampo(QStringLiteral("edtNome"));
    return i < 0 ? QString() : config->campos[i].lerTexto(*r);
}

// Fills the names of foreign keys from the codes in the record, not from the texts on the screen.
// Other entries of nomes stay as they are, so the list names set by TelaDoRegistro survive. Each
// key costs one search.
void MostrarNomes(const TConfigCatalogo &config, const TBRegistro &registro, TTelaCatalogo &tela)
{
    for (int i = 0; i < config.campos.size(); ++i) {
        const TCampoCatalogo &c = config.campos[i];
        if (c.EhChaveEstrangeira())
            tela.nomes[i] = NomeCatalogo(c.tipoBusca, c.lerInteiro(registro));
    }
}

// Follows the rules of NomeCatalogo: an entity code gives the abbreviation, and a code that is not
// found gives an empty string.
QString NomeCodigoDigitado(TTipoRegistro tipo, const QString &texto)
{
    return NomeCatalogo(tipo, TentarConverterInteiro(texto.trimmed()));
}

// Works in separate passes: all texts are checked against their items, then text fields against
// their column sizes, and the record is written last. A refusal in either checking pass therefore
// leaves the record untouched, even when the bad field is the last one.
void LerTela(const TConfigCatalogo &config, const TTelaCatalogo &tela, TBRegistro &registro)
{
    const TBMetaDados &md = MetaDados();
    // A refusal names its field's item, for the window to mark it.
    const auto checar = [&](int i, const auto &checagem) {
        try {
            checagem();
        } catch (const EBDadosRecusados &) {
            // Goes on unchanged, so a refusal that already names its items keeps them and is not
            // wrapped again with this field's item.
            throw;
        } catch (const EBDadoInvalido &e) {
            throw EBDadosRecusados(e.Mensagem(), {config.campos[i].dado});
        }
    };
    // QList::value gives an empty text for a missing index, so a screen with fewer texts is
    // checked as if those fields were empty.
    for (int i = 0; i < config.campos.size(); ++i)
        checar(i, [&] { md.ChecarDado(config.campos[i].dado, tela.textos.value(i)); });
    // A text also held to what its column takes (an entity's abbreviation
    // holds fewer characters than its item allows).
    for (int i = 0; i < config.campos.size(); ++i) {
        const TBMetaDado &d = md.Dado(config.campos[i].dado);
        if (config.campos[i].tipo == TTipoCampoCatalogo::Texto)
            checar(i, [&] { ChecarTamanhoColuna(d.DadoID, d.Tabela, d.Campo, tela.textos.value(i)); });
    }
    for (int i = 0; i < config.campos.size(); ++i) {
        const TCampoCatalogo &c = config.campos[i];
        if (c.tipo == TTipoCampoCatalogo::Texto)
            c.gravarTexto(registro, tela.textos.value(i));
        else
            c.gravarInteiro(registro, ConverterInteiro(tela.textos.value(i)));
    }
    if (config.estados) {
        auto &rio = static_cast<TBRio &>(registro);
        // The count is set before the states are filled in. Two rows give a count of 2 and then
        // SetEstado with 1 and 2; the names in the rows are for display and are not stored.
        rio.SetNumEstados(int(tela.estados.size()));
        for (int i = 0; i < tela.estados.size(); ++i)
            rio.SetEstado(i + 1, ConverterInteiro(tela.estados[i].codigo));
    }
}

// Writes the title, its underline and one line per field. With ";" as separator, a basin key with
// code 4 and name X becomes "Bacia (código/nome):;4;X".
QString TextoCatalogo(const TConfigCatalogo &config, const TTelaCatalogo &tela, const QString &separador)
{
    const QString crlf = QStringLiteral("\r\n");
    QStringList linhas;
    linhas << config.titulo << QString(config.iguais, QLatin1Char('='));
    for (int i = 0; i < config.campos.size(); ++i) {
        const TCampoCatalogo &c = config.campos[i];
        QString linha = c.legenda + separador;
        // A list field prints the name of its value, since textos holds just the number.
        if (c.tipo == TTipoCampoCatalogo::Lista)
            linha += tela.nomes.value(i);
        else
            linha += tela.textos.value(i);
        if (c.EhChaveEstrangeira())
            linha += separador + tela.nomes.value(i);
        linhas << linha;
    }
    // The join leaves no line break at the end, which is why the block of states opens with one. A
    // text with states ends in a line break, the others do not.
    QString texto = linhas.join(crlf);
    if (config.estados) {
        // The 20 signs match the 20 characters of the heading above them.
        texto += crlf + QStringLiteral("Estados Atravessados") + crlf + QString(20, QLatin1Char('=')) + crlf +
                 QStringLiteral("Código") + separador + QStringLiteral("Nome") + crlf;
        for (const TLinhaEstado &e : tela.estados)
            texto += e.codigo + separador + e.nome + crlf;
    }
    return texto;
}

// Needs a configuration with at least one field, whose item sets the rules for the typed code. The
// check comes first, so a text the item refuses raises its message before any conversion.
int ChaveAbrir(const TConfigCatalogo &config, const QString &texto)
{
    MetaDados().ChecarDado(config.campos.first().dado, texto);
    return ConverterInteiro(texto.trimmed());
}

// A RegistroID of 0 marks a record not stored yet, which has no area of its own to search in; the
// permanent one is used then.
int AreaAbrirCatalogo(const TBRegistro &atual)
{
    return atual.RegistroID != 0 ? atual.Importado : AREA_PERMANENTE;
}

// Searches among records in the same state as the current one: from a removed record, removed ones
// are found. Null means either a null code or no match, and a record that is found belongs to the
// caller.
std::unique_ptr<TBRegistro> AbrirCatalogo(const TConfigCatalogo &config, const TBRegistro &atual, int codigo)
{
    if (EhNulo(codigo))
        return nullptr;
    return BuscarCatalogo(config.tipo, AreaAbrirCatalogo(atual), atual.Temporario, atual.Removido, codigo);
}
