// Fuzz target of the personal-data checks and formats.
// Links: tarvo_core
//
// Contract: ValidarCPF only accepts eleven ASCII digits; the formats raise
// nothing except FormatarCEP's EBDadoInvalido "CEP inválido.", and give texts of
// the documented shapes; the filters keep only what they let through.

#include "FuzzComum.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstring>

namespace {
bool SoDigitosAscii(const QString &s)
{
    // Compares against '0' to '9' because QChar::isDigit would also accept digits of other
    // scripts. An empty text passes, so the caller checks the length itself.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // The length is tested first, so s[0] is never read from an empty text. The count refuses one
    // digit repeated eleven times, such as "11111111111".
    if (ValidarCPF(s))
        EXIGIR(s.size() == 11 && SoDigitosAscii(s) && s.count(s[0]) != 11);

    // The numeric overload needs a full qint64. It is copied out because the input may not be
    // aligned for a direct read.
    if (size >= 8) {
        qint64 n;
        std::memcpy(&n, data, 8);
        if (ValidarCPF(n))
            EXIGIR(n >= 0 && n <= Q_INT64_C(99999999999) && CPFParaTexto(n).size() == 11);
    }

    // The last alternative admits plain digits of any length, including none.
    static const QRegularExpression formasTelefone(
        QStringLiteral("^(\\d{4}-\\d{4}|\\d \\d{4}-\\d{4}|\\(\\d\\d\\) \\d{4}-\\d{4}|\\(\\d\\d\\) \\d \\d{4}-\\d{4}|\\d*)$"));
    const QString tel = FormatarTelefone(s);
    EXIGIR(formasTelefone.match(tel).hasMatch());

    try {
        const QString cep = FormatarCEP(s);
        static const QRegularExpression formaCep(QStringLiteral("^\\d\\d\\.\\d{3}-\\d{3}$"));
        EXIGIR(formaCep.match(cep).hasMatch());
    } catch (const EBDadoInvalido &e) {
        EXIGIR(e.Mensagem() == QString::fromUtf8("CEP inválido."));
    }

    // Lengths count any characters, not just digits: 11 gain three separators (14), 14 gain four
    // (18).
    const QString doc = FormatarCPFCNPJ(s);
    QString semSeparadores = s;
    semSeparadores.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    if (semSeparadores.size() == 11)
        EXIGIR(doc.size() == 14);
    else if (semSeparadores.size() == 14)
        EXIGIR(doc.size() == 18);
    else
        EXIGIR(doc == semSeparadores);

    // Taking the set from the text itself guarantees matches whenever the input is not empty.
    const QString conjunto = s.left(4);
    const QString filtrado = FiltrarCaracteres(s, conjunto);
    EXIGIR(filtrado.size() <= s.size());
    for (QChar c : filtrado)
        EXIGIR(conjunto.contains(c));

    for (QChar c : s) {
        const QChar k = FiltrarTeclaInteiro(c);
        // A null QChar stands for a refused key. Only digits are required to pass.
        EXIGIR(k == c || k == QChar());
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            EXIGIR(k == c);
    }
    return 0;
}
