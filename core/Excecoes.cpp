#include "core/Excecoes.h"

QString MensagemDaExcecao(const std::exception &e)
{
    if (const auto *t = dynamic_cast<const TExcecao *>(&e))
        return t->Mensagem();
    return QString::fromLocal8Bit(e.what());
}

QString MensagemDaExcecao(const std::exception_ptr &falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &e) {
        return MensagemDaExcecao(e);
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

QString FraseFalha(const QString &falha, const QString &causa)
{
    QString c = causa.trimmed();
    // Its own full stop goes: the sentence's is put at its end.
    if (!c.endsWith(QLatin1String("...")))
        while (c.endsWith(QLatin1Char('.')))
            c.chop(1);
    if (c.isEmpty())
        return falha + QLatin1Char('.');
    // A capital that starts a sentence, not a name in capitals.
    if (c[0].isUpper() && (c.size() == 1 || !(c[1].isUpper() || c[1].isDigit())))
        c[0] = c[0].toLower();
    const bool fechada = c.endsWith(QLatin1Char('.')) || c.endsWith(QLatin1Char('!')) || c.endsWith(QLatin1Char('?'));
    return falha + QStringLiteral(": ") + c + (fechada ? QString() : QStringLiteral("."));
}
