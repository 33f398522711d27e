/*
 * Parses a tab-separated table into data items, then looks them up by number, checks typed texts
 * against an item's type and limits, and formats values for display. Carregar reads the rows and
 * hands those marked "D" to LerItem, which converts the fields through a LeitorLinha so that a bad
 * field stops the load with its line number. The sort that ends the load is what the binary search
 * in MetaDado depends on. The free functions work on the shared instance given by MetaDados(),
 * whose first call does the loading and can therefore throw.
 */
#include "core/MetaDados.h"
#include "core/DadosRecusados.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Formatos.h"
#include "core/Recursos.h"
#include "core/TextoLimitado.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// With the "D" a row needs at least 22 pieces. LerItem reads its fields by position and relies on
// this; further pieces are ignored.
constexpr int NUM_CAMPOS_ITEM = 21; // fields after the "D"

const char *const ERRO_BOOLEAN = "Erro em TBMetaDados.CriarMetaDados.LerBoolean.";
const char *const ERRO_TIPO_DADO = "Erro em TBMetaDados.CriarMetaDados.LerTipoDado.";
const char *const ERRO_TIPO_CAMPO = "Erro em TBMetaDados.CriarMetaDados.LerTipoCampo.";

// The shortest general form of a real: up to 15 significant digits, the
// locale's decimal separator, no group separators.
QString TextoGeral(double valor) { return FormatarNumero(QString(), valor); }

// A whole-number limit as digits; the general form when it has no integer.
QString TextoInteiro(double valor)
{
    // Converting a double outside the range of qint64 is undefined, and 9.0e18 lies just below
    // that range's end (about 9.22e18). Infinity and NaN fail the comparison too and take the
    // general form.
    if (std::fabs(valor) < 9.0e18)
        return QString::number(qint64(valor));
    return TextoGeral(valor);
}

QString Aspas(const QString &nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

// Converts the fields of one table row. It keeps the row's line number so that the conversions can
// fail through Falhar without being told where they are.
class LeitorLinha {
public:
    explicit LeitorLinha(int linha) : m_linha(linha) {}

    int Inteiro(const QString &texto) const
    {
        bool ok = false;
        const int v = texto.toInt(&ok);
        // An empty field is a failure as well, not a zero.
        if (!ok)
            Falhar(QStringLiteral("Erro em TBMetaDados.CriarMetaDados: '%1' não é um valor inteiro válido (linha %2).")
                       .arg(texto)
                       .arg(m_linha));
        return v;
    }

    double Real(const QString &texto) const
    {
        QString t = texto;
        // Either decimal mark is accepted: "1,5" and "1.5" both give 1.5. Group separators are
        // not, since "1.234,5" becomes "1.234.5" and fails.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        if (!ok)
            Falhar(QStringLiteral("Erro em TBMetaDados.CriarMetaDados: '%1' não é um valor real válido (linha %2).")
                       .arg(texto)
                       .arg(m_linha));
        return v;
    }

    bool Boolean(const QString &texto) const
    {
        const QString t = texto.trimmed().toUpper();
        if (t == QLatin1String("TRUE"))
            return true;
        if (t == QLatin1String("FALSE"))
            return false;
        // Falhar is marked noreturn, so no value has to be returned after it.
        Falhar(QString::fromUtf8(ERRO_BOOLEAN));
    }

    int TipoDado(const QString &texto) const
    {
        // The tdaNenhum type has no entry here, so a row naming it is refused; the column types
        // below do accept TCANENHUM.
        static const struct { const char *chave; int codigo; } tabela[] = {
            {"TDAINTEGER", tdaInteger}, {"TDAFLOAT", tdaFloat}, {"TDABOOL", tdaBool},
            {"TDAENUM", tdaEnum},       {"TDASTRING", tdaString}, {"TDADATA", tdaData},
            {"TDAHORA", tdaHora},       {"TDACOORDGEO", tdaCoordGeo},
        };
        const QString t = texto.trimmed().toUpper();
        for (const auto &e : tabela)
            if (t == QLatin1String(e.chave))
                return e.codigo;
        Falhar(QString::fromUtf8(ERRO_TIPO_DADO));
    }

    int TipoCampo(const QString &texto) const
    {
        static const struct { const char *chave; int codigo; } tabela[] = {
            {"TCANENHUM", tcaNenhum},     {"TCADATE", tcaDATE},         {"TCAFLOAT", tcaFLOAT},
            {"TCASMALLINT", tcaSMALLINT}, {"TCAINTEGER", tcaINTEGER},   {"TCACOUNTER", tcaCOUNTER},
            {"TCAVARCHAR", tcaVARCHAR},   {"TCALONGTEXT", tcaLONGTEXT}, {"TCALONGBINARY", tcaLONGBINARY},
        };
        const QString t = texto.trimmed().toUpper();
        for (const auto &e : tabela)
            if (t == QLatin1String(e.chave))
                return e.codigo;
        Falhar(QString::fromUtf8(ERRO_TIPO_CAMPO));
    }

    // Pieces between ";", each trimmed; a ";" at the very end adds no piece.
    static QStringList Separar(const QString &texto)
    {
        // "a;b;" splits into "a", "b" and an empty piece, which is dropped. An empty text gives
        // one empty piece and so an empty list. Empty pieces in the middle stay, which keeps the
        // names at the same positions as their codes.
        QStringList partes = texto.split(QLatin1Char(';'));
        if (!partes.isEmpty() && partes.last().trimmed().isEmpty())
            partes.removeLast();
        for (QString &p : partes)
            p = p.trimmed();
        return partes;
    }

    TVetorInt Inteiros(const QString &texto) const
    {
        TVetorInt r;
        // An empty piece between two codes, as in "1;;2", reaches Inteiro and stops the load.
        for (const QString &p : Separar(texto))
            r.append(Inteiro(p));
        return r;
    }

    [[noreturn]] void Falhar(const QString &mensagem) const { throw EBMetaDadosInvalido(mensagem, m_linha); }

private:
    int m_linha;
};

TBMetaDado LerItem(const QList<QStringView> &campos, int linha)
{
    const LeitorLinha ler(linha);
    // campos[0] is the "D"; the item's fields follow, each trimmed.
    if (campos.size() < NUM_CAMPOS_ITEM + 1) {
        // The row may hold nothing but the "D", so the item's number is quoted only when there is
        // a second piece.
        const QString id = campos.size() > 1 ? campos[1].trimmed().toString() : QString();
        ler.Falhar(QStringLiteral("Erro em TBMetaDados.CriarMetaDados: a linha %1 (dado '%2') tem %3 campos; "
                                  "são esperados %4.")
                       .arg(linha)
                       .arg(id)
                       .arg(campos.size() - 1)
                       .arg(NUM_CAMPOS_ITEM));
    }
    // Shifts past the "D", so campo(0) is the item's number. The copy to a QString is needed
    // because the item outlives the text that the views point into.
    auto campo = [&](int i) { return campos[i + 1].trimmed().toString(); };

    TBMetaDado d;
    d.DadoID = ler.Inteiro(campo(0));
    d.Nome = campo(1);
    d.TipoDado = ler.TipoDado(campo(2));
    d.Dimensao = ler.Inteiro(campo(3));
    d.Tamanho = ler.Inteiro(campo(4));
    d.Formato = campo(5);
    d.Unidade = campo(6);
    d.NaoVazio = ler.Boolean(campo(7));
    d.Editavel = ler.Boolean(campo(8));
    // The maximum comes before the minimum in the row.
    d.Maximo = ler.Real(campo(9));
    d.Minimo = ler.Real(campo(10));
    // For the other types these two fields are not parsed, so whatever they hold cannot stop the
    // load. The lengths of the two lists are not compared here; NomeValor copes with a missing
    // name.
    if (d.TipoDado == tdaBool || d.TipoDado == tdaEnum) {
        d.ListaValores = ler.Inteiros(campo(11));
        d.ListaNomes = LeitorLinha::Separar(campo(12));
    }
    d.Consultavel = ler.Boolean(campo(13));
    d.ColunaConsulta = ler.Boolean(campo(14));
    d.ColunaConsultaDefault = ler.Boolean(campo(15));
    d.LarguraColuna = ler.Inteiro(campo(16));
    d.Descricao = campo(17);
    d.Campo = campo(18);
    d.Tabela = campo(19);
    d.TipoCampo = ler.TipoCampo(campo(20));
    return d;
}

} // namespace

EBDadoDesconhecido::EBDadoDesconhecido(int dadoID)
    : EBExcecao(QStringLiteral("O dado %1 não existe no dicionário de dados.").arg(dadoID)), m_dadoID(dadoID)
{
}

// ---- TBMetaDado ----------------------------------------------------------------

QString TBMetaDado::NomeValor(int codigo) const
{
    if (EhNulo(codigo))
        return {};
    // The code's position picks the name: with codes 0;1 and names Não;Sim, code 1 is at index 1
    // and gives "Sim". A repeated code takes the name of its first place.
    const qsizetype i = ListaValores.indexOf(codigo);
    if (i < 0 || i >= ListaNomes.size())
        return {};
    return ListaNomes.at(i);
}

QString TBMetaDado::Formatar(double valor) const
{
    if (EhNulo(valor))
        return {};
    // An empty format and "-" both mean none, and each type below then falls back to its own
    // default.
    const bool semFormato = Formato.isEmpty() || Formato == QLatin1String("-");
    switch (TipoDado) {
    case tdaInteger:
    case tdaFloat:
        return semFormato ? TextoGeral(valor) : FormatarReal(Formato, valor);
    case tdaBool:
    case tdaEnum:
        // A value beyond the integers (or not a number) is no code of the list.
        if (!(std::fabs(valor) < 2147483648.0))
            return {};
        // The cast drops a fraction, so 1.9 looks up code 1. The bound above keeps the value where
        // the cast to int is defined.
        return NomeValor(int(valor));
    case tdaData:
        return FormatarData(semFormato ? QStringLiteral("dd/mm/yyyy") : Formato, valor);
    case tdaHora:
        return FormatarHora(semFormato ? QStringLiteral("hh:nn") : Formato, valor);
    case tdaCoordGeo:
        return FormatarCoordenada(semFormato ? QStringLiteral("00:00:00") : Formato, valor);
    default:
        return TextoGeral(valor);
    }
}

// ---- TBMetaDados ---------------------------------------------------------------

TBMetaDados::TBMetaDados()
{
    IniciarRecursos();
    QFile arquivo(QStringLiteral(":/METADADOS.tsv"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EBMetaDadosInvalido(
            QStringLiteral("Erro em TBMetaDados.CriarMetaDados: a tabela METADADOS não foi encontrada."), 0);
    Carregar(QString::fromUtf8(arquivo.readAll()));
}

TBMetaDados TBMetaDados::DeTexto(const QString &texto)
{
    // The Vazio constructor leaves the object empty, whereas the default one would first load the
    // embedded table.
    TBMetaDados m{Vazio{}};
    m.Carregar(texto);
    return m;
}

// An exception from a bad row leaves the lists half filled. The callers are the default
// constructor and DeTexto, so the failed object never reaches their users.
void TBMetaDados::Carregar(const QString &texto)
{
    m_itens.clear();
    m_titulos.clear();
    m_itensPorTitulo.clear();

    // The lines and their fields are views of the text: a text is made only
    // for what an item keeps.
    const QList<QStringView> linhas = QStringView(texto).split(u'\n');
    // Room for the item rows at once: the lines whose first non-blank
    // character is a "D" (no more than that can be items; the shipped table
    // holds about a thousand, a short table a handful).
    qsizetype itens = 0;
    for (const QStringView linha : linhas) {
        for (const QChar c : linha) {
            if (c.isSpace())
                continue;
            // Adds 1 or 0, and the break then ends the line at its first non-blank character. The
            // count may be too high, for example for a line starting with "Data", which merely
            // reserves spare room.
            itens += c == QLatin1Char('D');
            break;
        }
    }
    m_itens.reserve(size_t(itens));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QStringView linha = linhas[i];
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        // Blank lines are skipped but still counted by i, so the numbers in error messages match
        // the lines of the text.
        if (linha.trimmed().isEmpty())
            continue;
        const QList<QStringView> campos = linha.split(u'\t');
        const QStringView tipo = campos[0].trimmed();
        if (tipo == QLatin1String("T")) {
            // A title and its list of items are added together, which keeps the same index valid
            // in both.
            m_titulos.append(campos.size() > 1 ? campos[1].trimmed().toString() : QString());
            m_itensPorTitulo.append(TVetorDadoID());
        } else if (tipo == QLatin1String("D")) {
            m_itens.push_back(LerItem(campos, int(i + 1)));
            // An item placed before the first title can be found by number but belongs to no
            // title.
            if (!m_itensPorTitulo.isEmpty())
                m_itensPorTitulo.last().append(m_itens.back().DadoID);
        }
        // "C" (headings), "#D" (commented-out items) and anything else: skipped.
    }
    // Being stable, the sort keeps items with the same number in table order, so MetaDado finds
    // the first of them. The lists by title hold numbers and not positions, so this reordering
    // does not disturb them.
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const TBMetaDado &a, const TBMetaDado &b) { return a.DadoID < b.DadoID; });
}

const TBMetaDado *TBMetaDados::MetaDado(int dadoID) const
{
    const auto it = std::lower_bound(m_itens.begin(), m_itens.end(), dadoID,
                                     [](const TBMetaDado &d, int id) { return d.DadoID < id; });
    // The search stops at the first item whose number is not lower: among 10, 20 and 30, asking
    // for 25 stops at 30. Equality must therefore be tested too.
    if (it == m_itens.end() || it->DadoID != dadoID)
        return nullptr;
    // The pointer leads into m_itens, so it must not be used after the dictionary is gone.
    return &*it;
}

const TBMetaDado &TBMetaDados::Dado(int dadoID) const
{
    const TBMetaDado *d = MetaDado(dadoID);
    if (!d)
        throw EBDadoDesconhecido(dadoID);
    return *d;
}

bool TBMetaDados::ValidarDado(int dadoID, const QString &texto, QString &mensagem) const
{
    const TBMetaDado &d = Dado(dadoID);
    // The quoted name goes only into a message: none is made for a good value.
    const auto nome = [&d] { return Aspas(d.Nome); };
    const QString t = texto.trimmed();
    mensagem.clear();

    // Blank text is settled before the switch, so the converters never receive it and the limits
    // do not apply to it.
    if (t.isEmpty()) {
        if (d.NaoVazio) {
            mensagem = QStringLiteral("O dado %1 não pode estar vazio.").arg(nome());
            return false;
        }
        return true;
    }

    switch (d.TipoDado) {
    case tdaInteger: {
        int valor = 0;
        try {
            valor = ConverterInteiro(t);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("O dado %1 deve ser um valor numérico inteiro válido.").arg(nome());
            return false;
        }
        // Compared as reals: a limit read from the table may be infinite,
        // not a number or beyond the 64-bit integers.
        const double minimo = std::trunc(d.Minimo);
        // Both limits lose their fraction, as the message shows whole numbers: a maximum of 10.9
        // is checked and shown as 10.
        const double maximo = std::trunc(d.Maximo);
        // Written as "not within" so that a NaN limit refuses the value; testing for below or
        // above would let it pass.
        if (!(valor >= minimo && valor <= maximo)) {
            mensagem = QStringLiteral("O dado %1 deve ser um valor numérico inteiro entre %2 e %3.")
                           .arg(nome(), TextoInteiro(minimo), TextoInteiro(maximo));
            return false;
        }
        break;
    }
    case tdaFloat: {
        double valor = 0;
        try {
            valor = ConverterReal(t);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("O dado %1 deve ser um valor numérico válido.").arg(nome()) + DicaFormatoReal(t);
            return false;
        }
        // The range check is shared with computed values, so both get the same message of limits.
        return ValidarReal(dadoID, valor, mensagem);
    }
    // The length is taken from the text as given, not from the trimmed copy: "abc " counts as 4. A
    // Tamanho of 0 skips the check.
    case tdaString:
        // Characters, as the databases count them.
        if (d.Tamanho > 0 && ContarCaracteres(texto) > d.Tamanho) {
            mensagem = MensagemTamanhoExcedido(d.Nome, d.Tamanho);
            return false;
        }
        break;
    case tdaData:
        try {
            // The converted date is discarded; what matters is whether the conversion throws.
            ConverterData(t);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("O dado %1 deve ser uma data válida.").arg(nome());
            return false;
        }
        break;
    case tdaHora:
        try {
            ConverterHora(t);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("O dado %1 deve ser uma hora válida.").arg(nome());
            return false;
        }
        break;
    case tdaCoordGeo: {
        double valor = 0;
        try {
            valor = ConverterCoordenada(t);
        } catch (const EConvertError &) {
            mensagem = QStringLiteral("O dado %1 deve ser uma coordenada geográfica válida.").arg(nome());
            return false;
        }
        // The limits are in decimal degrees, like the value.
        if (!(valor >= d.Minimo && valor <= d.Maximo)) {
            mensagem = QStringLiteral("O dado %1 deve ser uma coordenada geográfica entre %2 e %3.")
                           .arg(nome(), TextoGeral(d.Minimo), TextoGeral(d.Maximo));
            return false;
        }
        break;
    }
    default:
        // Booleans and enumerations: the value list is not checked.
        break;
    }
    return true;
}

bool TBMetaDados::ValidarReal(int dadoID, double valor, QString &mensagem) const
{
    const TBMetaDado &d = Dado(dadoID);
    mensagem.clear();
    // Limits may themselves be infinite, and an infinite value would then compare as within them,
    // hence the separate test for a finite number.
    if (std::isfinite(valor) && valor >= d.Minimo && valor <= d.Maximo)
        return true;
    mensagem = QStringLiteral("O dado %1 deve ser um valor numérico entre %2 e %3.")
                   .arg(Aspas(d.Nome), TextoGeral(d.Minimo), TextoGeral(d.Maximo));
    return false;
}

const TBMetaDado *TBMetaDados::DadoDaColuna(const QString &tabela, const QString &campo) const
{
    // A linear scan in number order: when several items share a column, the one with the lowest
    // number is returned.
    for (const TBMetaDado &d : m_itens)
        if (d.Campo.compare(campo, Qt::CaseInsensitive) == 0 && d.Tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void TBMetaDados::ChecarDado(int dadoID, const QString &texto) const
{
    QString mensagem;
    if (!ValidarDado(dadoID, texto, mensagem))
        throw EBDadosRecusados(mensagem, {dadoID});
}

// Goes through the whole list before throwing, so a single message names all the empty items. An
// unknown item number throws at once.
void ChecarVazios(const QList<TCampoDado> &campos)
{
    QStringList nomes;
    QList<int> dados;
    for (const TCampoDado &c : campos) {
        const TBMetaDado &d = MetaDados().Dado(c.DadoID);
        if (d.NaoVazio && c.Texto.trimmed().isEmpty()) {
            // A name given by the caller takes the place of the dictionary's. Names and numbers
            // are added in pairs, so their indexes agree.
            nomes << (c.Nome.isEmpty() ? d.Nome : c.Nome);
            dados << c.DadoID;
        }
    }
    if (!dados.isEmpty())
        throw EBDadosRecusados(MensagemDadosVazios(nomes), dados);
}

QString MensagemDadosVazios(const QStringList &nomes)
{
    if (nomes.size() == 1)
        return QStringLiteral("O dado %1 não pode estar vazio.").arg(Aspas(nomes.first()));
    return QStringLiteral("Os dados %1 não podem estar vazios.").arg(NomesEntreAspas(nomes));
}

QString NomesEntreAspas(const QStringList &nomes)
{
    QStringList aspas;
    for (const QString &n : nomes)
        aspas << Aspas(n);
    // The last name is taken off to be joined with " e ": A, B and C give "A", "B" e "C". One name
    // comes out alone, and an empty list gives an empty text.
    const QString ultimo = aspas.isEmpty() ? QString() : aspas.takeLast();
    return aspas.isEmpty() ? ultimo : aspas.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

QString TBMetaDados::FormatarDado(int dadoID, double valor) const { return Dado(dadoID).Formatar(valor); }

double ArredondarDado(int dadoID, double valor)
{
    const TBMetaDado &d = MetaDados().Dado(dadoID);
    // Dates, times, coordinates and codes are left as they are. The item is looked up before this
    // test, so an unknown number throws even for a null value.
    if (EhNulo(valor) || (d.TipoDado != tdaInteger && d.TipoDado != tdaFloat))
        return valor;
    const bool semFormato = d.Formato.isEmpty() || d.Formato == QLatin1String("-");
    return ArredondarNumero(semFormato ? QString() : d.Formato, valor);
}

// ---- Process-wide dictionary and helpers -----------------------------------------

TBMetaDados &MetaDados()
{
    // If the constructor throws, the instance stays unbuilt and the next call tries the load
    // again.
    static TBMetaDados instancia; // built once, on first use, by whichever thread comes first
    return instancia;
}

QString ObterFormato(int dadoID) { return MetaDados().Dado(dadoID).Formato; }

QString FormatarPorDado(int dadoID, double valor)
{
    // A null value returns before the item is looked up, so an unknown number goes unnoticed in
    // that case.
    return EhNulo(valor) ? QString() : FormatarReal(ObterFormato(dadoID), valor);
}

QString FormatarPorDado(int dadoID, int valor)
{
    return EhNulo(valor) ? QString() : FormatarReal(ObterFormato(dadoID), valor);
}

QString ObterNomeValor(int dadoID, int codigo) { return MetaDados().Dado(dadoID).NomeValor(codigo); }

int DadoDoDia(int primeiro, int dia)
{
    if (dia < 1 || dia > 31)
        throw ERangeError(QStringLiteral("Dia %1 fora do intervalo de 1 a 31.").arg(dia));
    // The items of successive days are 10 numbers apart: if day 1 is item 1000, day 2 is 1010 and
    // day 31 is 1300.
    return primeiro + 10 * (dia - 1);
}

int DadoDaHora(int primeiro, int hora)
{
    if (hora < 0 || hora > 23)
        throw ERangeError(QStringLiteral("Hora %1 fora do intervalo de 0 a 23.").arg(hora));
    // Hours start at 0, so nothing is subtracted: hour 0 is the first item itself and hour 23 lies
    // 230 above it.
    return primeiro + 10 * hora;
}

int DadoDoParametroQualAgua(int parametro)
{
    if (parametro < 1 || parametro > NUM_PARAMETROS_QUALAGUA)
        throw ERangeError(QStringLiteral("Parâmetro de qualidade da água %1 fora do intervalo de 1 a %2.")
                              .arg(parametro)
                              .arg(NUM_PARAMETROS_QUALAGUA));
    // Parameters count from 1, so parameter 1 is the base item and parameter 3 lies 20 above it.
    return DADO_QUALAGUA_PARAMETRO1 + 10 * (parametro - 1);
}
