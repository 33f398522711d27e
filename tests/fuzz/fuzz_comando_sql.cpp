// Fuzz target of the SQL builder (TDComandoSQL and its statement kinds) and of
// the search criteria, with arbitrary UTF-16: the texts are made of raw 16-bit
// units, so lone surrogates, NUL and byte-order marks reach the builder as
// they would from a window (decoded UTF-8 never yields a lone surrogate).
// Links: tarvo_data
//
// Input: byte 0 picks the database kind (bits 0-1: kind 1 to 4) and the work
// (bit 2: criterion, else a text value; bits 3-4: which data item; bit 5
// "Vazio", bit 6 "Não vazio"); byte 1 and 2 are the sizes in units of the
// first two texts; the rest are the texts, two bytes a unit (little endian),
// one after the other (the last takes what is left).
// Contract: the builder either raises one of its exceptions or writes
// statements in which every text stays inside its literal: scanning the text
// as SQL finds the expected structure outside the literals, and each literal
// reads back as the value it came from. The same holds for the statement
// passed through UTF-8 and back, as a driver sends it.

#include "FuzzComum.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DDialeto.h"
#include "data/ExcecoesDados.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

// Kinds 1 to 4 with their literal conventions, set by a connection attempt
// that fails (no such file or data source), once.
TDBanco &Banco(int tipo)
{
    static std::unique_ptr<TDBanco> bancos[5];
    if (!bancos[tipo]) {
        bancos[tipo] = std::make_unique<TDBanco>();
        TDBanco &b = *bancos[tipo];
        b.TipoBanco = tipo;
        b.FonteDados = tipo == tbdArquivoAccess ? QStringLiteral("/nao/existe/fuzz.db") : QStringLiteral("fuzz_sem_fonte");
        try {
            b.Conectar();
        } catch (const TExcecao &) {
        }
        EXIGIR(!b.Conectado() && !b.Dialeto().Aspas().isEmpty());
    }
    return *bancos[tipo];
}

QString Texto(const uint8_t *&dados, size_t &resto, size_t unidades)
{
    unidades = std::min(unidades, resto / 2);
    QString t(qsizetype(unidades), Qt::Uninitialized);
    for (size_t i = 0; i < unidades; ++i)
        t[qsizetype(i)] = QChar(char16_t(dados[2 * i] | (dados[2 * i + 1] << 8)));
    dados += 2 * unidades;
    resto -= 2 * unidades;
    return t;
}

// Splits SQL text into what lies outside the quoted literals (each literal
// replaced by "?") and the literals' contents with doubled quotes undone.
// False when a literal is never closed.
bool Separar(const QString &sql, QChar aspas, QString &fora, QStringList &literais)
{
    fora.clear();
    literais.clear();
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i) != aspas) {
            fora += sql.at(i++);
            continue;
        }
        QString conteudo;
        ++i;
        bool fechado = false;
        while (i < n) {
            if (sql.at(i) == aspas) {
                if (i + 1 < n && sql.at(i + 1) == aspas) {
                    conteudo += aspas;
                    i += 2;
                    continue;
                }
                ++i;
                fechado = true;
                break;
            }
            conteudo += sql.at(i++);
        }
        if (!fechado)
            return false;
        fora += QLatin1Char('?');
        literais << conteudo;
    }
    return true;
}

// The statement, and the statement after UTF-8 and back, hold exactly the
// expected structure and literals.
void Conferir(const QString &sql, const QString &estrutura, const QStringList &esperados, QChar aspas)
{
    for (const QString &texto : {sql, QString::fromUtf8(sql.toUtf8())}) {
        QString fora;
        QStringList literais;
        EXIGIR(Separar(texto, aspas, fora, literais));
        if (fora != estrutura)
            std::fprintf(stderr, "got [%s]\nexpected [%s]\n", qPrintable(fora), qPrintable(estrutura));
        EXIGIR(fora == estrutura);
        EXIGIR(literais.size() == esperados.size());
        if (texto.isValidUtf16() && sql.isValidUtf16())
            EXIGIR(literais == esperados);
    }
}

// A text the data layer takes in (ValidarTexto).
bool Valido(const QString &texto)
{
    try {
        ValidarTexto(QStringLiteral("x"), texto);
        return true;
    } catch (const EDTextoInvalido &) {
        return false;
    }
}

// A text value through the four statement kinds.
void UmValor(TDBanco &banco, const QString &valor, const QString &condicao)
{
    const QChar aspas = banco.Dialeto().Aspas().at(0);
    TDComandoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Rio"));
    if (!Valido(valor)) {
        // Refused where it enters, and nothing added.
        bool recusado = false;
        try {
            c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), true, 0, valor);
        } catch (const EDTextoInvalido &) {
            recusado = true;
        }
        EXIGIR(recusado && c.ColunasInsercao.isEmpty());
        return;
    }
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), true, 0, valor);
    const QString t = valor.trimmed();
    if (valor.isEmpty()) {
        EXIGIR(c.MontarSelecao() == QStringLiteral("SELECT Nome FROM Rio WHERE (Nome IS Null)"));
        return;
    }
    Conferir(c.MontarSelecao(), QStringLiteral("SELECT Nome FROM Rio WHERE (Nome = ?)"), {t}, aspas);
    Conferir(c.MontarInsercao(), QStringLiteral("INSERT INTO Rio (Nome) VALUES  (?)"), {t}, aspas);
    Conferir(c.MontarAtualizacao(), QStringLiteral("UPDATE Rio SET Nome = ?"), {t}, aspas);

    // A literal used as the condition of the whole statement.
    TDComandoSQL u(banco);
    const QString literal = u.LiteralTexto(condicao);
    u.DefinirTabela(QStringLiteral("Rio"), QStringLiteral("Sigla = ") + literal);
    u.AdicionarTexto(QStringLiteral("Nome"), valor);
    if (condicao.isEmpty()) {
        EXIGIR(literal == QStringLiteral("Null"));
        return;
    }
    Conferir(u.MontarAtualizacao(), QStringLiteral("UPDATE Rio SET Nome = ? WHERE Sigla = ?"),
             {t, condicao.trimmed()}, aspas);
    Conferir(u.MontarRemocao(), QStringLiteral("DELETE FROM Rio WHERE Sigla = ?"), {condicao.trimmed()}, aspas);
}

// The text a "contains" literal searches for, its marks undone.
QString SemMarcas(const QString &literal, const TDBanco &banco)
{
    QString r;
    const bool colchetes = banco.TipoBanco == tbdOdbcAccess;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (colchetes && literal.at(i) == QLatin1Char('[') && i + 2 < literal.size()
            && literal.at(i + 2) == QLatin1Char(']')) {
            r += literal.at(i + 1);
            i += 2;
        } else if (!colchetes && literal.at(i) == QLatin1Char('!') && i + 1 < literal.size()) {
            // Oracle refuses an escape before anything but a wildcard or the
            // escape character itself.
            if (banco.TipoBanco == tbdOdbcOracle)
                EXIGIR(QStringLiteral("%_!").contains(literal.at(i + 1)));
            r += literal.at(++i);
        } else {
            r += literal.at(i);
        }
    }
    return r;
}

// One criterion on a data item of each kind of value.
void UmCriterio(TDBanco &banco, int qual, const QString &a, const QString &b, bool vazio, bool naoVazio)
{
    // Nome (text), Instrução (enumeration), Altitude (real), Nascimento (date).
    static const int dados[] = {20310, 20330, 20520, 20320};
    TBItemConsulta item;
    item.DadoID = dados[qual];
    item.Mostrar = true;
    item.Igual = a;
    item.Contem = b;
    item.Vazio = vazio;
    item.NaoVazio = naoVazio;
    const QChar aspas = banco.Dialeto().Aspas().at(0);
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("vwobservador"));
    try {
        c.AdicionarCriterio(item);
    } catch (const TExcecao &) {
        // only a bad bound for the item's kind, or a text the data layer refuses
        EXIGIR((!a.isEmpty() && qual != 0) || !Valido(a) || !Valido(b));
        return;
    }
    const QString sql = c.Texto();
    QString fora;
    QStringList literais;
    EXIGIR(Separar(sql, aspas, fora, literais));
    const QString coluna = MetaDados().Dado(item.DadoID).Campo.trimmed();
    QStringList condicoes;
    QStringList esperados;
    if (!a.isEmpty()) {
        if (qual == 0) {
            // SQLite compares texts by its own Unicode lower(), as the server does.
            condicoes << (banco.TipoBanco == tbdArquivoAccess
                              ? QStringLiteral("LOWER(") + coluna + QStringLiteral(") = LOWER(?)")
                              : coluna + QStringLiteral(" = ?"));
            esperados << a.trimmed();
        } else if (qual == 3) {
            const double dia = ConverterData(a);
            if (EhNulo(dia)) {
                condicoes << coluna + QStringLiteral(" IS Null");
            } else {
                const QString literal = banco.LiteralData(dia);
                if (literal.startsWith(aspas)) {
                    condicoes << coluna + QStringLiteral(" = ?");
                    esperados << literal.mid(1, literal.size() - 2);
                } else {
                    condicoes << coluna + QStringLiteral(" = ") + literal;
                }
            }
        } else {
            // A number: digits, sign, point and exponent only.
            EXIGIR(!a.trimmed().isEmpty());
            const QString inicio = coluna + QStringLiteral(" = ");
            const qsizetype de = fora.indexOf(inicio);
            EXIGIR(de >= 0);
            const QString numero = fora.mid(de + inicio.size()).section(QLatin1Char(')'), 0, 0);
            EXIGIR(!numero.isEmpty());
            for (QChar ch : numero)
                EXIGIR(ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char('.') || ch == QLatin1Char('e')
                       || ch == QLatin1Char('+'));
            condicoes << inicio + numero;
        }
    }
    qsizetype indiceLike = -1;
    if (!b.isEmpty()) {
        // On SQLite a number or a date is searched in the text of its value.
        QString expressao = coluna;
        if (banco.TipoBanco == tbdArquivoAccess && (qual == 1 || qual == 2)) {
            expressao = QStringLiteral("TEXTO_NUMERO(") + coluna + QLatin1Char(')');
        } else if (banco.TipoBanco == tbdArquivoAccess && qual == 3) {
            expressao = QStringLiteral("strftime(?, ") + coluna + QLatin1Char(')');
            esperados << QStringLiteral("%d/%m/%Y");
        }
        indiceLike = esperados.size();
        const bool escape = banco.TipoBanco != tbdOdbcAccess && fora.contains(QStringLiteral("LIKE ? ESCAPE ?"));
        condicoes << expressao + (escape ? QStringLiteral(" LIKE ? ESCAPE ?") : QStringLiteral(" LIKE ?"));
        esperados << QStringLiteral("%") + b + QStringLiteral("%");
        if (escape)
            esperados << QStringLiteral("!");
    }
    if (vazio)
        condicoes << coluna + QStringLiteral(" IS Null");
    if (naoVazio)
        condicoes << coluna + QStringLiteral(" IS Not Null");
    QString estrutura = QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM vwobservador");
    if (!condicoes.isEmpty())
        estrutura += QStringLiteral(" WHERE (") + condicoes.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    if (fora != estrutura)
        std::fprintf(stderr, "got [%s]\nexpected [%s]\n", qPrintable(fora), qPrintable(estrutura));
    EXIGIR(fora == estrutura);
    EXIGIR(literais.size() == esperados.size());
    for (qsizetype i = 0; i < literais.size(); ++i) {
        if (i == indiceLike)
            EXIGIR(SemMarcas(literais[i], banco) == esperados[i]);
        else
            EXIGIR(literais[i] == esperados[i]);
    }
    // Through UTF-8 and back, as a driver sends it: the same structure.
    QString fora8;
    QStringList literais8;
    EXIGIR(Separar(QString::fromUtf8(sql.toUtf8()), aspas, fora8, literais8));
    EXIGIR(fora8 == fora);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static int argc = 1;
    static char nome[] = "fuzz_comando_sql";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    if (tamanho < 3)
        return 0;
    const uint8_t ctl = dados[0];
    const size_t n1 = dados[1], n2 = dados[2];
    dados += 3;
    tamanho -= 3;
    const QString a = Texto(dados, tamanho, n1);
    const QString b = Texto(dados, tamanho, n2);
    const QString c = Texto(dados, tamanho, tamanho / 2);
    TDBanco &banco = Banco(1 + (ctl & 3));
    if (ctl & 4)
        UmCriterio(banco, (ctl >> 3) & 3, a, b + c, ctl & 32, ctl & 64);
    else
        UmValor(banco, a + c, b);
    return 0;
}
