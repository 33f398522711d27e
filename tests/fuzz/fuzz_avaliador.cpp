// Fuzz target of the expression evaluator.
// Links: tarvo_core
//
// Input: one control byte, the values, then the expression in UTF-8.
// Control byte: bits 0-2 number of values, bit 3 values as raw 8-byte reals
// (else one signed byte each), bit 4 null check on, bit 5 first value null,
// bit 7 decimal comma (pt_BR) instead of point.
// Contract: a finite value, or EBDadoInvalido with a positioned message, or
// EBPontoFlutuante with one of its three messages; AvaliarSeguro agrees and
// never raises.

#include "FuzzComum.h"
#include "core/Avaliador.h"
#include "core/ErrosPontoFlutuante.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QLocale virgula(QLocale::Portuguese, QLocale::Brazil);
    static const QLocale ponto = QLocale::c();
    const uint8_t ctl = data[0];
    ++data;
    --size;
    QLocale::setDefault(ctl & 0x80 ? virgula : ponto);

    TVetorFloat valores;
    const int n = ctl & 7;
    for (int i = 0; i < n; ++i) {
        if (ctl & 0x08) {
            if (size < 8)
                break;
            double v;
            std::memcpy(&v, data, 8);
            data += 8;
            size -= 8;
            valores << v;
        } else {
            if (size < 1)
                break;
            valores << double(int8_t(data[0]));
            ++data;
            --size;
        }
    }
    if ((ctl & 0x20) && !valores.isEmpty())
        valores[0] = NULO_REAL;
    const bool checar = ctl & 0x10;
    const QString expressao = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    bool falhou = false;
    double r = 0;
    QString mensagem;
    try {
        r = Avaliar(expressao, valores, NULO_REAL, checar);
        EXIGIR(std::isfinite(r));
    } catch (const EBPontoFlutuante &e) {
        falhou = true;
        mensagem = e.Mensagem();
        EXIGIR(mensagem == MensagemDivisaoPorZero() || mensagem == MensagemOperacaoInvalida()
               || mensagem == MensagemEstouro());
    } catch (const EBDadoInvalido &e) {
        falhou = true;
        mensagem = e.Mensagem();
        EXIGIR(mensagem.contains(QLatin1String(" Position ")) && mensagem.endsWith(QLatin1String(").")));
    }
    if (checar && valores.contains(NULO_REAL))
        EXIGIR(!falhou && r == NULO_REAL);

    QString msgSeguro = QStringLiteral("x");
    const double r2 = AvaliarSeguro(expressao, valores, NULO_REAL, checar, msgSeguro);
    if (falhou)
        EXIGIR(r2 == NULO_REAL && msgSeguro == mensagem);
    else
        EXIGIR(msgSeguro.isEmpty() && std::memcmp(&r, &r2, sizeof r) == 0);
    return 0;
}
