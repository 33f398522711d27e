/*
 * Limits line edits by characters through a validator that corrects the text instead of refusing
 * it. LimitarTamanho installs it, and LimiteDeTamanho reads the limit back from it.
 */
#include "shell/LimiteTexto.h"

#include "core/TextoLimitado.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class TValidadorTamanho : public QValidator {
public:
    TValidadorTamanho(int limite, QObject *pai) : QValidator(pai), m_limite(limite) {}

    State validate(QString &texto, int &posicao) const override
    {
        // Unpaired surrogates go first, so they do not use up the limit. Both steps receive the
        // cursor position to adjust it.
        texto = LimitarTexto(SemSurrogatesSoltos(texto, &posicao), m_limite, &posicao);
        if (posicao > texto.size())
            posicao = int(texto.size());
        return Acceptable;
    }
    void fixup(QString &texto) const override { texto = LimitarTexto(SemSurrogatesSoltos(texto), m_limite); }

    int Limite() const { return m_limite; }

private:
    int m_limite;
};

}  // namespace

void LimitarTamanho(QLineEdit *edit, int limite)
{
    // Every character of a text within the limit fits in two units.
    edit->setMaxLength(2 * limite);
    // The edit is the validator's parent and frees it; setValidator alone takes no ownership.
    edit->setValidator(new TValidadorTamanho(limite, edit));
}

int LimiteDeTamanho(const QLineEdit *edit)
{
    // Any other validator, or none, makes the cast null and the answer 0.
    const auto *v = dynamic_cast<const TValidadorTamanho *>(edit->validator());
    return v ? v->Limite() : 0;
}

QLineEdit *CampoLimitado(QWidget *pai, const char *nome, int limite, bool senha)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    LimitarTamanho(e, limite);
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}
