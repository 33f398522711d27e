/*
 * Evaluates an arithmetic expression, with numbered variables, functions and IF, in a single pass
 * of recursive descent that computes while it parses and builds no tree. Proximo keeps one token
 * of lookahead in m_token, with its value in m_valor or m_funcao. Expressao, Termo, Fator and
 * Primario each handle one level of precedence, and each returns with the token after its part
 * already loaded. Arithmetic failures are reported as they arise unless m_mudo marks a discarded
 * IF branch, while syntax errors always raise. Avaliar and AvaliarSeguro are the entry points.
 */
#include "core/Avaliador.h"

#include "core/ErrosPontoFlutuante.h"
#include "core/Excecoes.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Kinds of token. Numero and Variavel leave their value in m_valor, Identificador leaves its
// function in m_funcao, and Fim stands for the end of the text.
enum class TToken {
    Fim,
    Mais,
    Menos,
    Vezes,
    Divide,
    AbreParenteses,
    FechaParenteses,
    AbreColchete,
    FechaColchete,
    PontoEVirgula,
    Igual,
    Diferente,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Numero,
    Variavel,
    Identificador,
};

enum class TFuncao { Pi, Abs, Exp, Ln, Sqr, Sqrt, Tan, Cos, Sin, Log10, Log2, Round, Trunc, If };

struct TNomeFuncao {
    const char *nome;
    TFuncao funcao;
};

// LerIdentificador compares whole names, so SQR and SQRT do not clash and the order of the rows is
// free.
constexpr TNomeFuncao FUNCOES[] = {
    {"PI", TFuncao::Pi},       {"ABS", TFuncao::Abs},     {"EXP", TFuncao::Exp},
    {"LN", TFuncao::Ln},       {"SQR", TFuncao::Sqr},     {"SQRT", TFuncao::Sqrt},
    {"TAN", TFuncao::Tan},     {"COS", TFuncao::Cos},     {"SIN", TFuncao::Sin},
    {"LOG10", TFuncao::Log10}, {"LOG2", TFuncao::Log2},   {"ROUND", TFuncao::Round},
    {"TRUNC", TFuncao::Trunc}, {"IF", TFuncao::If},
};

// ASCII only: other digits and accented letters end up as invalid symbols.
bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool EhLetra(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// Rounds to the nearest integer, halves to the even neighbour, whatever the
// rounding mode of the processor.
double ArredondarPar(double x)
{
    // std::round sends halves away from zero, so only exact halves need their own rule. 2.5 gives
    // t = 2, even, and stays 2; 3.5 gives t = 3, odd, and becomes 4; -1.5 gives t = -1 and becomes
    // -2.
    const double t = std::trunc(x);
    const double resto = x - t;
    if (std::fabs(resto) == 0.5)
        return std::fmod(t, 2.0) == 0.0 ? t : t + (resto > 0 ? 1.0 : -1.0);
    return std::round(x);
}

// One evaluation of one expression. The read position is never rewound, so an object serves for a
// single call of Avaliar, and the values are held by reference and must outlive it.
class TAvaliador {
public:
    TAvaliador(const QString &expressao, const TVetorFloat &valores)
        : m_valores(valores), m_separador(QLocale().decimalPoint())
    {
        m_texto = expressao;
        // Only the plain space is dropped; a tab is an invalid symbol. Digits separated by a space
        // join, so "1 2" reads as 12. Error positions count in this shortened, upper-case text,
        // which is also the text the message shows.
        m_texto.remove(QLatin1Char(' '));
        m_texto = m_texto.toUpper();
        if (m_separador.isEmpty())
            m_separador = QStringLiteral(".");
    }

    double Avaliar()
    {
        // Loads the first token, which the grammar methods expect to find ready. An empty
        // expression gives Fim and fails in Primario for want of a value.
        Proximo();
        const double v = Expressao();
        if (m_token != TToken::Fim)
            Erro(QStringLiteral("It was expected the end of the expression."));
        return Checar(v); // a value given as not a number or infinite

    }

private:
    // ---- errors ---------------------------------------------------------------
    [[noreturn]] void Erro(const QString &mensagem) const
    {
        // m_inicio is the zero-based start of the current token: in "2+*3" the error is found at
        // the asterisk, index 2, and reported as position 3.
        throw EBDadoInvalido(mensagem + QStringLiteral(" Position ") + QString::number(m_inicio + 1)
                             + QStringLiteral(" of expression ") + m_texto + QStringLiteral(")."));
    }

    void Exigir(TToken token, const char *texto)
    {
        // Checks the current token and then moves past it, so the caller continues with the one
        // after.
        if (m_token != token)
            Erro(QStringLiteral("It was expected a ") + QLatin1String(texto) + QLatin1Char('.'));
        Proximo();
    }

    // A result of real arithmetic: not a number or infinite is a failure, except
    // inside a branch of IF that is not taken.
    double Checar(double v) const
    {
        // Inside a discarded branch infinities and not-a-number values flow on as ordinary
        // results, since the branch's value is dropped.
        if (m_mudo == 0) {
            if (std::isnan(v))
                FalhaOperacaoInvalida();
            if (std::isinf(v))
                FalhaEstouro();
        }
        return v;
    }

    // ---- tokens ---------------------------------------------------------------
    QChar Atual() const { return m_pos < m_texto.size() ? m_texto[m_pos] : QChar(); }

    void LerDigitos(QString &destino)
    {
        while (m_pos < m_texto.size() && EhDigito(m_texto[m_pos]))
            destino += m_texto[m_pos++];
    }

    void Proximo()
    {
        // Recorded before anything is consumed, so an error inside a long token points at its
        // start.
        m_inicio = m_pos;
        if (m_pos >= m_texto.size()) {
            m_token = TToken::Fim;
            return;
        }
        const QChar c = m_texto[m_pos];
        const auto simples = [this](TToken t) {
            ++m_pos;
            m_token = t;
        };
        switch (c.unicode()) {
        case '+': return simples(TToken::Mais);
        case '-': return simples(TToken::Menos);
        case '*': return simples(TToken::Vezes);
        case '/': return simples(TToken::Divide);
        case '(': return simples(TToken::AbreParenteses);
        case ')': return simples(TToken::FechaParenteses);
        case '[': return simples(TToken::AbreColchete);
        case ']': return simples(TToken::FechaColchete);
        case ';': return simples(TToken::PontoEVirgula);
        case '=': return simples(TToken::Igual);
        case '<':
            // The longest operator wins: the second character is tried before settling for the
            // one-character form. Atual gives a null character at the end of the text, which
            // matches none of them.
            ++m_pos;
            if (Atual() == QLatin1Char('=')) {
                ++m_pos;
                m_token = TToken::MenorIgual;
            } else if (Atual() == QLatin1Char('>')) {
                ++m_pos;
                m_token = TToken::Diferente;
            } else {
                m_token = TToken::Menor;
            }
            return;
        case '>':
            ++m_pos;
            if (Atual() == QLatin1Char('=')) {
                ++m_pos;
                m_token = TToken::MaiorIgual;
            } else {
                m_token = TToken::Maior;
            }
            return;
        case '@':
            return LerVariavel();
        default:
            break;
        }
        if (EhDigito(c))
            return LerNumero();
        if (EhLetra(c))
            return LerIdentificador();
        Erro(QStringLiteral("Invalid symbol."));
    }

    void LerNumero()
    {
        QString numero; // in the C locale's form
        LerDigitos(numero);
        if (QStringView(m_texto).mid(m_pos).startsWith(m_separador)) {
            m_pos += m_separador.size();
            numero += QLatin1Char('.');
            LerDigitos(numero);
        }
        // An E right after a number is always an exponent, so "2EXP(1)" fails here as an invalid
        // number for lack of digits.
        if (Atual() == QLatin1Char('E')) {
            ++m_pos;
            numero += QLatin1Char('e');
            if (Atual() == QLatin1Char('+') || Atual() == QLatin1Char('-'))
                numero += m_texto[m_pos++];
            const qsizetype antes = numero.size();
            LerDigitos(numero);
            if (numero.size() == antes)
                Erro(QStringLiteral("Invalid number."));
        }
        bool ok = false;
        const double v = numero.toDouble(&ok);
        // A literal too large for a double, such as 1E999, is refused even in a discarded branch.
        if (!ok || !std::isfinite(v))
            Erro(QStringLiteral("Invalid number."));
        m_valor = v;
        m_token = TToken::Numero;
    }

    void LerVariavel()
    {
        ++m_pos;
        QString digitos;
        LerDigitos(digitos);
        if (digitos.isEmpty())
            Erro(QStringLiteral("Variable bad formed."));
        qint64 n = 0;
        for (QChar d : std::as_const(digitos)) {
            n = n * 10 + (d.unicode() - '0');
            // With three values, "@99999" stops at n = 9. The digits are already consumed, so
            // stopping early leaves nothing unread.
            if (n > m_valores.size())
                break; // out of range already; no overflow on long digit strings
        }
        if (n < 1 || n > m_valores.size())
            Erro(QStringLiteral("Invalid variable index."));
        // Variables count from 1: "@1" is the first element. The index is checked in discarded
        // branches too.
        m_valor = m_valores[qsizetype(n - 1)];
        m_token = TToken::Variavel;
    }

    void LerIdentificador()
    {
        QString nome;
        // Digits belong to the name so that LOG10 and LOG2 are read whole; it follows that "PI2"
        // is an unknown identifier.
        while (m_pos < m_texto.size() && (EhLetra(m_texto[m_pos]) || EhDigito(m_texto[m_pos])))
            nome += m_texto[m_pos++];
        for (const auto &f : FUNCOES)
            if (nome == QLatin1String(f.nome)) {
                m_funcao = f.funcao;
                m_token = TToken::Identificador;
                return;
            }
        Erro(QStringLiteral("Identifier ") + nome + QStringLiteral(" unknown."));
    }

    // ---- grammar --------------------------------------------------------------
    struct TNivel {
        explicit TNivel(TAvaliador &a) : m_a(a)
        {
            // Bounds the recursion, and with it the use of the stack. A parenthesis costs one
            // level, a function call two: its own and its argument's. When this raises, the
            // destructor does not run and the count stays one too high, which no longer matters
            // because the exception ends the evaluation.
            if (++m_a.m_profundidade > PROFUNDIDADE_MAXIMA_AVALIADOR)
                m_a.Erro(QStringLiteral("Expression nested too deeply."));
        }
        ~TNivel() { --m_a.m_profundidade; }
        TAvaliador &m_a;
    };

    double Expressao()
    {
        TNivel nivel(*this);
        double v = Termo();
        // The loop makes the operators group from the left: 8-3-2 goes 8, 5, 3. Recursing on the
        // right side would give 7.
        while (m_token == TToken::Mais || m_token == TToken::Menos) {
            const bool soma = m_token == TToken::Mais;
            Proximo();
            const double t = Termo();
            v = Checar(soma ? v + t : v - t);
        }
        return v;
    }

    double Termo()
    {
        double v = Fator();
        while (m_token == TToken::Vezes || m_token == TToken::Divide) {
            const bool vezes = m_token == TToken::Vezes;
            Proximo();
            const double f = Fator();
            if (vezes)
                v = Checar(v * f);
            else
                v = Dividir(v, f);
        }
        return v;
    }

    double Dividir(double a, double b) const
    {
        // Zero over zero is reported as an invalid operation, anything else over zero as a
        // division by zero. Left to Checar, the latter would be reported as an overflow.
        if (b == 0.0 && m_mudo == 0) {
            if (a == 0.0)
                FalhaOperacaoInvalida();
            FalhaDivisaoPorZero();
        }
        return Checar(a / b);
    }

    double Fator()
    {
        // Takes one sign at most: "2--3" is 2 minus -3, 5, but "--3" fails because Primario
        // accepts no sign.
        if (m_token == TToken::Mais) {
            Proximo();
            return Primario();
        }
        if (m_token == TToken::Menos) {
            Proximo();
            return -Primario();
        }
        return Primario();
    }

    double Primario()
    {
        switch (m_token) {
        case TToken::AbreParenteses: {
            Proximo();
            const double v = Expressao();
            Exigir(TToken::FechaParenteses, ")");
            return v;
        }
        case TToken::Numero: {
            const double v = m_valor;
            Proximo();
            return v;
        }
        case TToken::Variavel:
            return Variavel();
        case TToken::Identificador:
            return Funcao();
        default:
            Erro(QStringLiteral("It was expected a value."));
        }
    }

    double Variavel()
    {
        // Copied before reading on, because numbers and variables inside the brackets overwrite
        // m_valor.
        const double v = m_valor;
        Proximo();
        if (m_token == TToken::AbreColchete) {
            TNivel nivel(*this);
            const qsizetype inicio = m_inicio;
            Proximo();
            const double indice = Expressao();
            // The range is tested on the truncated double, so 2147483647.9 still passes. A
            // discarded branch skips the test, as its index may be infinite or not a number.
            if (m_mudo == 0
                && !(std::isfinite(indice) && std::trunc(indice) >= std::numeric_limits<int>::min()
                     && std::trunc(indice) <= std::numeric_limits<int>::max())) {
                // By now m_inicio is at the token after the index; the error should point at the
                // opening bracket.
                m_inicio = inicio;
                Erro(QStringLiteral("Invalid variable index."));
            }
            Exigir(TToken::FechaColchete, "]");
        }
        return v;
    }

    double Funcao()
    {
        // Copied first, because a function inside the argument overwrites m_funcao.
        const TFuncao f = m_funcao;
        Proximo();
        // PI is a bare constant; a parenthesis after it is left for the caller, which finds it
        // unexpected.
        if (f == TFuncao::Pi)
            return std::numbers::pi;
        if (f == TFuncao::If)
            return Se();
        TNivel nivel(*this);
        Exigir(TToken::AbreParenteses, "(");
        const double x = Expressao();
        Exigir(TToken::FechaParenteses, ")");
        return Aplicar(f, x);
    }

    double Logaritmo(double x, double (*log)(double)) const
    {
        // The logarithm of zero is minus infinity, which Checar alone would report as an overflow;
        // here it counts as a division by zero.
        if (m_mudo == 0) {
            if (x == 0.0)
                FalhaDivisaoPorZero();
            if (x < 0.0)
                FalhaOperacaoInvalida();
        }
        return Checar(log(x));
    }

    double Aplicar(TFuncao f, double x) const
    {
        switch (f) {
        // Abs, Round and Trunc go unchecked because they cannot turn a finite argument into an
        // infinite or undefined result.
        case TFuncao::Abs: return std::fabs(x);
        case TFuncao::Exp: return Checar(std::exp(x));
        case TFuncao::Ln: return Logaritmo(x, [](double v) { return std::log(v); });
        case TFuncao::Log10: return Logaritmo(x, [](double v) { return std::log10(v); });
        case TFuncao::Log2: return Logaritmo(x, [](double v) { return std::log2(v); });
        case TFuncao::Sqr: return Checar(x * x);
        case TFuncao::Sqrt:
            if (x < 0.0 && m_mudo == 0)
                FalhaOperacaoInvalida();
            return Checar(std::sqrt(x));
        case TFuncao::Tan: return Checar(std::tan(x));
        case TFuncao::Cos: return Checar(std::cos(x));
        case TFuncao::Sin: return Checar(std::sin(x));
        case TFuncao::Round: return ArredondarPar(x);
        case TFuncao::Trunc: return std::trunc(x);
        // Funcao deals with these two before calling Aplicar; they are listed to complete the
        // switch.
        case TFuncao::Pi:
        case TFuncao::If: break;
        }
        return x;
    }

    // IF(condition; when true; otherwise): both branches are read, but only the
    // one taken may fail on arithmetic.
    double Se()
    {
        TNivel nivel(*this);
        Exigir(TToken::AbreParenteses, "(");
        // The condition comes first because it decides which branch is silenced. IF(@1=0;0;1/@1)
        // with @1 = 0 takes the first branch; the second computes 1/0 silently as infinity, and
        // the result is 0.
        const bool condicao = Condicao();
        Exigir(TToken::PontoEVirgula, ";");
        const double sim = Ramo(condicao);
        Exigir(TToken::PontoEVirgula, ";");
        const double nao = Ramo(!condicao);
        Exigir(TToken::FechaParenteses, ")");
        return condicao ? sim : nao;
    }

    double Ramo(bool tomado)
    {
        if (tomado)
            return Expressao();
        // A counter rather than a flag: an IF nested in a discarded branch raises and lowers it
        // again, and its own taken branch must stay silent too.
        ++m_mudo;
        try {
            const double v = Expressao();
            --m_mudo;
            return v;
        } catch (...) {
            // Keeps the count paired when a syntax error leaves the branch.
            --m_mudo;
            throw;
        }
    }

    bool Condicao()
    {
        const double a = Expressao();
        // Saved because reading the right side replaces m_token. Relations are accepted only here,
        // so a comparison outside an IF condition is an error.
        const TToken relacao = m_token;
        switch (relacao) {
        case TToken::Igual:
        case TToken::Diferente:
        case TToken::Menor:
        case TToken::MenorIgual:
        case TToken::Maior:
        case TToken::MaiorIgual:
            Proximo();
            break;
        default:
            // The token is not Igual at this point, so this call raises the error for a missing
            // relation.
            Exigir(TToken::Igual, "=");
        }
        const double b = Expressao();
        switch (relacao) {
        case TToken::Diferente: return a != b;
        case TToken::Menor: return a < b;
        case TToken::MenorIgual: return a <= b;
        case TToken::Maior: return a > b;
        case TToken::MaiorIgual: return a >= b;
        default: return a == b;
        }
    }

    const TVetorFloat &m_valores;
    QString m_separador;
    QString m_texto;
    // Index of the next character to read; m_inicio is where the current token began.
    qsizetype m_pos = 0;
    qsizetype m_inicio = 0;
    TToken m_token = TToken::Fim;
    double m_valor = 0;
    TFuncao m_funcao = TFuncao::Pi;
    int m_profundidade = 0;
    int m_mudo = 0;
};

} // namespace

double Avaliar(const QString &expressao, const TVetorFloat &valores, double valorNulo, bool checarNulos)
{
    // Scans all the values, including those the expression does not use, and returns before any
    // parsing, so a null hides a syntax error. The comparison is exact, and a not-a-number
    // valorNulo would match nothing.
    if (checarNulos)
        for (double v : valores)
            if (v == valorNulo)
                return valorNulo;
    TAvaliador avaliador(expressao, valores);
    return avaliador.Avaliar();
}

double AvaliarSeguro(const QString &expressao, const TVetorFloat &valores, double valorNulo,
                     bool checarNulos, QString &mensagem)
{
    // Cleared first, so that an empty message tells a legitimate null result from a failure, both
    // of which return valorNulo. Exceptions not derived from TExcecao pass through to the caller.
    mensagem.clear();
    try {
        return Avaliar(expressao, valores, valorNulo, checarNulos);
    } catch (const TExcecao &e) {
        mensagem = e.Mensagem();
        return valorNulo;
    }
}
