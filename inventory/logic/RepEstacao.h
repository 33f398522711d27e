#pragma once
// The printed form of one station, from what its editor shows: seven framed
// sections, then the description and the history, which run over further
// pages as they need.

#include "inventory/logic/EdicaoEstacao.h"
#include "shell/logic/RepDados.h"

class TRepEstacao : public TRepRegistro {
public:
    // tela: the editor's controls; caption: the editor's caption.
    TRepEstacao(const TTelaEstacao &tela, const QString &caption);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TTelaEstacao m_tela;
};

// The width (mm) of a line of text printed in Arial at the given point size.
double LarguraTexto(const QString &texto, double tamanho, bool negrito = false);
// The lines of a text as printed in a column of the given width (mm) at the
// given point size: broken at line ends, then between words where a line is
// too long.
QStringList QuebrarTexto(const QString &texto, double largura, double tamanho, bool negrito = false);
