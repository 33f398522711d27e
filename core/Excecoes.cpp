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
