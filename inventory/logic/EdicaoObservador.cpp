/*
 * Carries an observer between its record and the texts of the editor's boxes, in both directions.
 * TelaDoObservador turns the record into texts and MostrarNomes then adds the state and
 * municipality names; LerTelaObservador takes the texts back, checking first, converting into a
 * copy and assigning the record last. Masked dates and coordinates go through the two cleaning
 * helpers before they are checked or converted. The other functions filter typed keys, build a
 * plain-text copy of the boxes and look an observer up by CPF. No state is kept here between
 * calls.
 */
#include "inventory/logic/EdicaoObservador.h"

#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "data/BuscasRegistro.h"
#include "data/TamanhoColunas.h"
#include "inventory/logic/EdicaoCatalogo.h"

#include <QLocale>

#include <cmath>

namespace {

// What an untouched or partly typed masked box counts as.
QString DataObservador(const QString &t) { return LimparMascaraData(t.trimmed()).trimmed(); }
QString CoordObservador(const QString &t) { return LimparMascaraCoordenada(t.trimmed()).trimmed(); }

// A null gives an empty text; other values use the format registered for the item `dado`.
QString FormatarObservador(int dado, double valor)
{
    return EhNulo(valor) ? QString() : FormatarReal(ObterFormato(dado), valor);
}

QString MascaraData(double data)
{
    // A null date has to show as the blank mask with its slashes, since the box is a masked one.
    return EhNulo(data) ? MASCARA_VAZIA_DATA_OBSERVADOR : FormatarData(QStringLiteral("dd/mm/yyyy"), data);
}


}  // namespace

QString TextoCPF(double cpf)
{
    if (EhNulo(cpf) || cpf <= 1)
        return {};
    // Rounds to the nearest integer instead of truncating, so a real stored a hair below a whole
    // number does not lose one unit.
    return CPFParaTexto(qint64(std::llround(cpf)));
}

// List fields are filled twice: the value, which LerTelaObservador reads back, and its caption,
// which TextoObservador prints.
TTelaObservador TelaDoObservador(TBObservador &o)
{
    TTelaObservador t;
    t.cpf = TextoCPF(o.CodigoCPF);
    if (t.cpf.isEmpty())
        o.CodigoCPF = NULO_REAL;
    t.nome = o.Nome;
    t.instrucao = o.instrucaoCodigo;
    t.instrucaoTexto = NomeValorLista(DADO_OBSERVADOR_INSTRUCAO, o.instrucaoCodigo);
    t.nascimento = MascaraData(o.dtnascimento);
    t.apelido = o.apelido;
    t.leiturista = o.leiturista;
    t.proprio = IntParaBool(o.leituristaObservador);
    t.inicio = MascaraData(o.InicioLeitura);
    t.fim = MascaraData(o.FimLeitura);
    // The null test is made on the code itself, before it is widened to the double that
    // FormatarObservador takes.
    t.estado = EhNulo(o.EstadoCodigo) ? QString() : FormatarObservador(DADO_OBSERVADOR_ESTADO, o.EstadoCodigo);
    t.municipio = EhNulo(o.MunicipioCodigo) ? QString() : FormatarObservador(DADO_OBSERVADOR_MUNICIPIO, o.MunicipioCodigo);
    t.cep = o.cep;
    t.endereco = o.endereco;
    t.bairro = o.bairro;
    t.distancia = EhNulo(o.distanciaestacao) ? QString() : FormatarObservador(DADO_OBSERVADOR_DISTANCIA, o.distanciaestacao);
    t.celular = o.telcelular;
    t.residencial = o.telresidencial;
    t.comercial = o.telcomercial;
    t.latitude = EhNulo(o.Latitude) ? MASCARA_VAZIA_LATITUDE_OBSERVADOR
                                    : FormatarCoordenada(ObterFormato(DADO_OBSERVADOR_LATITUDE), o.Latitude);
    t.longitude = EhNulo(o.Longitude) ? MASCARA_VAZIA_LONGITUDE_OBSERVADOR
                                      : FormatarCoordenada(ObterFormato(DADO_OBSERVADOR_LONGITUDE), o.Longitude);
    t.altitude = FormatarObservador(DADO_OBSERVADOR_ALTITUDE, o.Altitude);
    t.planimetrico = o.MetodoPlanimetricoCodigo;
    t.planimetricoTexto = NomeValorLista(DADO_OBSERVADOR_METODO_PLANIMETRICO, o.MetodoPlanimetricoCodigo);
    t.altimetrico = o.MetodoAltimetricoCodigo;
    t.altimetricoTexto = NomeValorLista(DADO_OBSERVADOR_METODO_ALTIMETRICO, o.MetodoAltimetricoCodigo);
    t.observacoes = o.Observacao;
    return t;
}

// Call it after TelaDoObservador, which returns a new structure with both names empty, and before
// LerTelaObservador, which checks the names along with the codes.
void MostrarNomes(const TBObservador &o, TTelaObservador &t)
{
    t.estadoNome = NomeCatalogo(tregEstado, o.EstadoCodigo);
    t.municipioNome = NomeCatalogo(tregMunicipio, o.MunicipioCodigo);
}

// Works in stages: CPF, data items, column sizes, reading dates, conversion. The first failure
// raises and ends the call, so the order of the checks decides which message the user sees.
void LerTelaObservador(const TTelaObservador &t, TBObservador &o, QString &foco)
{
    foco.clear();
    if (!ValidarCPF(t.cpf)) {
        foco = QStringLiteral("meCodigoCPF");
        throw EBDadoInvalido(MENSAGEM_CPF_INVALIDO);
    }
    const TBMetaDados &md = MetaDados();
    // `foco` stays empty through these item checks, so a failure among them names no box.
    md.ChecarDado(DADO_CPF_OBSERVADOR, t.cpf);
    md.ChecarDado(DADO_NOME_OBSERVADOR, t.nome);
    md.ChecarDado(DADO_OBSERVADOR_NASCIMENTO, DataObservador(t.nascimento));
    md.ChecarDado(DADO_OBSERVADOR_INSTRUCAO, TextoInteiro(t.instrucao));
    // ChecarDado takes texts, so the flag is checked as the 1 or 0 that is stored further down.
    md.ChecarDado(DADO_OBSERVADOR_PROPRIO, t.proprio ? QStringLiteral("1") : QStringLiteral("0"));
    md.ChecarDado(DADO_OBSERVADOR_INICIO_LEITURA, DataObservador(t.inicio));
    md.ChecarDado(DADO_OBSERVADOR_CEP, DataObservador(t.cep));
    md.ChecarDado(DADO_OBSERVADOR_ENDERECO, t.endereco);
    md.ChecarDado(DADO_OBSERVADOR_BAIRRO, t.bairro);
    md.ChecarDado(DADO_OBSERVADOR_ESTADO, t.estado);
    md.ChecarDado(DADO_OBSERVADOR_ESTADO_NOME, t.estadoNome);
    md.ChecarDado(DADO_OBSERVADOR_MUNICIPIO, t.municipio);
    md.ChecarDado(DADO_OBSERVADOR_MUNICIPIO_NOME, t.municipioNome);
    md.ChecarDado(DADO_OBSERVADOR_LATITUDE, CoordObservador(t.latitude));
    md.ChecarDado(DADO_OBSERVADOR_LONGITUDE, CoordObservador(t.longitude));
    md.ChecarDado(DADO_OBSERVADOR_ALTITUDE, t.altitude);
    md.ChecarDado(DADO_OBSERVADOR_METODO_PLANIMETRICO, TextoInteiro(t.planimetrico));
    md.ChecarDado(DADO_OBSERVADOR_METODO_ALTIMETRICO, TextoInteiro(t.altimetrico));
    // The texts no item above limits, held to what their columns take.
    const struct {
        // One row per text: its item, its column in Observador, the box to focus and the value.
        // The reader's name is checked as empty when the observer is the reader, because that is
        // what will be stored.
        int dado;
        const char *coluna, *caixa;
        QString texto;
    } textos[] = {
        {DADO_OBSERVADOR_APELIDO, "apelido", "edtApelido", t.apelido},
        {DADO_OBSERVADOR_LEITURISTA, "leiturista", "edtLeiturista", t.proprio ? QString() : t.leiturista},
        {DADO_OBSERVADOR_TELEFONE_CELULAR, "telcelular", "meCelular", t.celular},
        {DADO_OBSERVADOR_TELEFONE_RESIDENCIAL, "telresidencial", "meResidencial", t.residencial},
        {DADO_OBSERVADOR_TELEFONE_COMERCIAL, "telcomercial", "meComercial", t.comercial},
        {DADO_OBSERVADOR_OBSERVACAO, "Observacao", "MemoObservacoes", t.observacoes},
    };
    for (const auto &c : textos) {
        // Set before the check, so that if it raises, `foco` already names the box of the text
        // that failed.
        foco = QString::fromLatin1(c.caixa);
        ChecarTamanhoColuna(c.dado, QStringLiteral("Observador"), QString::fromLatin1(c.coluna), c.texto);
    }
    foco.clear();

    // The end of reading, when typed, must be after the start; an end with
    // no start is refused the same way.
    const double fimDigitado = TentarConverterData(DataObservador(t.fim));
    // An end date that gives null here skips the rule; its text still goes through ConverterData
    // below.
    if (!EhNulo(fimDigitado)) {
        foco = QStringLiteral("meDataInicio");
        const double inicio = ConverterData(DataObservador(t.inicio));
        const double fim = ConverterData(DataObservador(t.fim));
        // Equal dates are refused too: with both on the same day `fim > inicio` is false, while an
        // end one day later passes. `foco` is left on the start box when this raises.
        if (EhNulo(inicio) || !(fim > inicio))
            throw EBDadoInvalido(MENSAGEM_FIM_LEITURA);
        foco.clear();
    }

    // Every value passed: convert into a copy first, so that a conversion
    // failure leaves the record as it was.
    TBObservador n = o;
    n.CodigoCPF = ConverterReal(t.cpf);
    n.Nome = t.nome;
    n.dtnascimento = ConverterData(DataObservador(t.nascimento));
    n.apelido = t.apelido;
    // The name and the flag are stored together: marking the observer as own reader discards
    // whatever name is in the box.
    n.leiturista = t.proprio ? QString() : t.leiturista;
    n.leituristaObservador = t.proprio ? 1 : 0;
    n.InicioLeitura = ConverterData(DataObservador(t.inicio));
    n.FimLeitura = ConverterData(DataObservador(t.fim));
    // Cleaned exactly as in the check above, so the text stored is the text that was checked.
    n.cep = DataObservador(t.cep);
    n.endereco = t.endereco;
    n.bairro = t.bairro;
    n.EstadoCodigo = ConverterInteiro(t.estado);
    n.MunicipioCodigo = ConverterInteiro(t.municipio);
    n.distanciaestacao = ConverterReal(t.distancia);
    n.telcelular = t.celular;
    n.telresidencial = t.residencial;
    n.telcomercial = t.comercial;
    n.Latitude = ConverterCoordenada(CoordObservador(t.latitude));
    n.Longitude = ConverterCoordenada(CoordObservador(t.longitude));
    n.Altitude = ConverterReal(t.altitude);
    n.instrucaoCodigo = t.instrucao;
    n.MetodoPlanimetricoCodigo = t.planimetrico;
    n.MetodoAltimetricoCodigo = t.altimetrico;
    n.Observacao = t.observacoes;
    // The single write to the caller's record; any exception before this point leaves it
    // untouched.
    o = n;
}

QChar FiltrarTeclaDigito(QChar tecla)
{
    // Character 8 is backspace. The range test accepts just ASCII 0 to 9, so digits of other
    // scripts are dropped.
    if (tecla == QChar(8) || (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')))
        return tecla;
    return QChar();
}

QChar FiltrarTeclaDistancia(QChar tecla)
{
    const QString separador = QLocale().decimalPoint();
    // With a comma as the locale's separator, a comma passes and a dot is dropped. One key is
    // judged at a time, so a second separator in the same box passes as well.
    if (separador.size() == 1 && tecla == separador.at(0))
        return tecla;
    return FiltrarTeclaDigito(tecla);
}

// Labels and values are joined by `sep`, so the caller chooses the layout; a tab, for example,
// puts them in columns.
QString TextoObservador(const TTelaObservador &t, const QString &sep)
{
    const QString crlf = QStringLiteral("\r\n");
    QString s;
    auto linha = [&](const QString &texto) { s += texto + crlf; };
    linha(QStringLiteral("Identificação"));
    // The rule is as long as its heading, 13 characters for 13 letters; the other two headings
    // follow the same pattern with 19 and 45, so change both together.
    linha(QString(13, QLatin1Char('=')));
    linha(QStringLiteral("* CPF:") + sep + t.cpf);
    linha(QStringLiteral("* Nome:") + sep + t.nome);
    linha(QStringLiteral("* Data de Nascimento:") + sep + DataObservador(t.nascimento) + sep + QStringLiteral("* Instrução:") + sep +
          t.instrucaoTexto);
    linha(QStringLiteral("Apelido:") + sep + t.apelido);
    linha(QStringLiteral("Leiturista:") + sep + t.leiturista);
    linha(QStringLiteral("Próprio Observador") + sep + (t.proprio ? QStringLiteral("X") : QStringLiteral("-")));
    // The reading period goes out without a label: start, separator, end. With both dates blank
    // the separator still remains.
    linha(DataObservador(t.inicio) + sep + DataObservador(t.fim));
    linha(QString());
    linha(QStringLiteral("Localização/Contato"));
    linha(QString(19, QLatin1Char('=')));
    linha(QStringLiteral("* CEP:") + sep + t.cep);
    linha(QStringLiteral("* Endereço:") + sep + t.endereco);
    linha(QStringLiteral("* Bairro:") + sep + t.bairro);
    linha(QStringLiteral("* Estado (código/nome):") + sep + t.estado + sep + t.estadoNome);
    linha(QStringLiteral("* Município (código/nome):") + sep + t.municipio + sep + t.municipioNome);
    linha(QStringLiteral("Distância até a Estação (m):") + sep + t.distancia);
    linha(QStringLiteral("Telefone Celular:") + sep + t.celular);
    linha(QStringLiteral("Telefone Residencial:") + sep + t.residencial);
    linha(QStringLiteral("Telefone Comercial:") + sep + t.comercial);
    linha(QString());
    linha(QStringLiteral("Coordenadas Geográficas da casa do Observador"));
    linha(QString(45, QLatin1Char('=')));
    // Coordinates are copied as the mask shows them, unlike the dates above, so a blank latitude
    // comes out as spaces and colons.
    linha(QStringLiteral("* Latitude (±GG:MM:SS):") + sep + t.latitude);
    linha(QStringLiteral("* Longitude (±GGG:MM:SS):") + sep + t.longitude);
    linha(QStringLiteral("* Altitude (m):") + sep + t.altitude);
    linha(QStringLiteral("* Método de Coleta Planimétrico:") + sep + t.planimetricoTexto);
    linha(QStringLiteral("* Método de Coleta Altimétrico:") + sep + t.altimetricoTexto);
    return s;
}

qint64 ChaveAbrirObservador(const QString &texto)
{
    MetaDados().ChecarDado(DADO_CPF_OBSERVADOR, texto);
    bool ok = false;
    // The conversion must take the whole trimmed text; an empty one, one with punctuation or one
    // too large for 64 bits clears `ok` and is refused.
    const qint64 cpf = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EBDadoInvalido(MENSAGEM_CPF_INVALIDO);
    return cpf;
}

std::unique_ptr<TBRegistro> AbrirObservador(const TBRegistro &atual, qint64 cpf)
{
    // The record on show is only read, to tell where to search; the caller owns the record
    // returned.
    return BuscarObservador(AreaAbrirCatalogo(atual), atual.Temporario, atual.Removido, cpf);
}
