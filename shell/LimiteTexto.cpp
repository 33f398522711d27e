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
        texto = CortarTexto(SemSurrogatesSoltos(texto, &posicao), m_limite);
        if (posicao > texto.size())
            posicao = int(texto.size());
        return Acceptable;
    }
    void fixup(QString &texto) const override { texto = CortarTexto(SemSurrogatesSoltos(texto), m_limite); }

private:
    int m_limite;
};

}  // namespace

void LimitarTamanho(QLineEdit *edit, int limite)
{
    edit->setMaxLength(limite);
    edit->setValidator(new TValidadorTamanho(limite, edit));
}
