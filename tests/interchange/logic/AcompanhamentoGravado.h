#pragma once
// The feedback object of an import or export run driven by a test on its own
// thread: besides the memo lines and the last progress that the object keeps,
// it records every caption (the record kinds, by name) and how many progress
// signals came, and can ask for a stop once the progress reaches a position,
// or once a memo line starts with a text.

#include "core/Acompanhamento.h"
#include "core/Registro.h"

#include <QList>
#include <QStringList>

class TAcompanhamentoGravado : public TAcompanhamento {
public:
    TAcompanhamentoGravado()
    {
        connect(this, &TAcompanhamento::LegendaMudou, this, [this](const QString &l) { Legendas << l; },
                Qt::DirectConnection);
        connect(this, &TAcompanhamento::Progresso, this,
                [this](int posicao, int) {
                    ++Progressos;
                    if (m_pararEm >= 0 && posicao >= m_pararEm)
                        PedirParada();
                },
                Qt::DirectConnection);
        connect(this, &TAcompanhamento::Linha, this,
                [this](const QString &linha) {
                    if (!m_pararNaLinha.isEmpty() && linha.startsWith(m_pararNaLinha))
                        PedirParada();
                },
                Qt::DirectConnection);
    }
    // A stop is asked with the first progress at or past the position.
    void PararNaPosicao(int posicao) { m_pararEm = posicao; }
    // A stop is asked as the first memo line that starts with `inicio` is written.
    void PararNaLinha(const QString &inicio) { m_pararNaLinha = inicio; }

    QStringList Legendas;
    int Progressos = 0;

private:
    int m_pararEm = -1;
    QString m_pararNaLinha;
};

// The captions of the kinds, in order.
template <typename Tipo>
QStringList NomesTipos(const QList<Tipo> &tipos)
{
    QStringList nomes;
    for (const Tipo tipo : tipos)
        nomes << NomeTipoRegistro(tipo);
    return nomes;
}
