/*
 * Checks a CPF by recomputing its two check digits, and lays out phone numbers, postal codes and
 * CPF/CNPJ text by cutting fixed slices once the length is known. The numeric ValidarCPF goes
 * through CPFParaTexto to the text one, so both apply the same rules. The phone and postal code
 * formats first drop everything but digits, while the CPF/CNPJ one drops its separators alone.
 */
#include "core/DadosPessoais.h"

#include "core/Excecoes.h"

namespace {

bool EhDigitoDocumento(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString DigitosDe(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (EhDigitoDocumento(c))
            r += c;
    return r;
}

// Weighs the first `quantos` digits from quantos + 1 down to 2 and takes the sum modulo 11. For
// 123456789 the sum is 210, remainder 1, digit 0; for 1234567890 it is 255, remainder 2, digit 9:
// so 12345678909 is valid. The text must hold ASCII digits there.
int DigitoVerificador(const QString &cpf, int quantos)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += (cpf[i].unicode() - '0') * (quantos + 1 - i);
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool ValidarCPF(const QString &texto)
{
    if (texto.size() != 11)
        return false;
    for (QChar c : texto)
        if (!EhDigitoDocumento(c))
            return false;
    // Equal digits satisfy the check arithmetic (nine 1s: 54 % 11 = 10, digit 1), so they are
    // refused apart.
    if (texto.count(texto[0]) == 11)
        return false;
    return DigitoVerificador(texto, 9) == texto[9].unicode() - '0'
           && DigitoVerificador(texto, 10) == texto[10].unicode() - '0';
}

QString CPFParaTexto(qint64 cpf)
{
    // The width of 11 below is a minimum and cuts nothing, so longer numbers are stopped here.
    if (cpf < 0 || cpf > 99999999999LL)
        return QString();
    return QStringLiteral("%1").arg(cpf, 11, 10, QLatin1Char('0'));
}

bool ValidarCPF(qint64 cpf)
{
    return ValidarCPF(CPFParaTexto(cpf));
}

QString FormatarTelefone(const QString &texto)
{
    QString d = DigitosDe(texto);
    // Dropped before the length is judged: 01123456789 counts as ten digits and gives "(11)
    // 2345-6789".
    if (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    switch (d.size()) {
    case 8:
        return d.left(4) + QLatin1Char('-') + d.mid(4, 4);
    case 9:
        return d.left(1) + QLatin1Char(' ') + d.mid(1, 4) + QLatin1Char('-') + d.mid(5, 4);
    case 10:
        return QLatin1Char('(') + d.left(2) + QLatin1String(") ") + d.mid(2, 4) + QLatin1Char('-') + d.mid(6, 4);
    case 11:
        return QLatin1Char('(') + d.left(2) + QLatin1String(") ") + d.mid(2, 1) + QLatin1Char(' ') + d.mid(3, 4)
               + QLatin1Char('-') + d.mid(7, 4);
    default:
        return d;
    }
}

QString FormatarCEP(const QString &texto)
{
    const QString d = DigitosDe(texto);
    if (d.size() != 8)
        throw EBDadoInvalido(QStringLiteral("CEP inválido."));
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('-') + d.mid(5, 3);
}

QString FormatarCPFCNPJ(const QString &texto)
{
    QString s = texto;
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('/'));
    if (s.size() == 11)
        return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('-')
               + s.mid(9, 2);
    if (s.size() == 14)
        return s.left(2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/')
               + s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
    return s;
}

QString FiltrarCaracteres(const QString &texto, const QString &conjunto)
{
    QString r;
    for (QChar c : texto)
        if (conjunto.contains(c))
            r += c;
    return r;
}

QChar FiltrarTeclaInteiro(QChar tecla)
{
    const char16_t k = tecla.unicode();
    if (EhDigitoDocumento(tecla) || k == u'-' || k == 8 || k == 9 || k == 13)
        return tecla;
    return QChar();
}
