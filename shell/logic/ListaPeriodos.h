#pragma once
// The list of periods of the series and period selection dialog: one text row
// per chosen series (folder name, station code, level name, first and last
// date "dd/mm/yyyy"), always ending with the empty row that the next insertion
// fills, and the series handed back from it.

#include "shell/logic/SelecaoSeries.h"

#include <QList>
#include <QStringList>

class TListaPeriodos {
public:
    TListaPeriodos();

    // Names of the folders in the rows ("Permanente", "Importado", "Novos",
    // "Temporario"); empty for any other area. The code of a name; NULO_INT
    // for any other text.
    static QString NomePasta(int area);
    static int CodigoPasta(const QString &nome);
    // "Consistido" for level 2, "Bruto" for any other.
    static QString NomeNivel(int nivel);

    // Fills the empty last row and adds a new empty one. The dates are texts
    // of the date boxes (an empty mask is empty); a date that is empty or not a
    // valid date raises EConvertError and changes nothing.
    void Inserir(int area, const QString &codigo, int nivel, const QString &inicio, const QString &fim);
    // Removes a period row; the empty last row and rows outside the list are
    // left alone. False when nothing was removed.
    bool Deletar(int linha);

    int NumLinhas() const { return int(m_linhas.size()); }
    const QStringList &Linha(int linha) const { return m_linhas.at(linha); }
    // The number of periods (rows before the empty last one).
    int NumPeriodos() const { return NumLinhas() - 1; }

    // One series per row whose code is not empty, in row order, of the given
    // kind. A code or date that does not convert raises EConvertError.
    TVetorSerieInfo Resultado(int tipo) const;

private:
    QList<QStringList> m_linhas;
};
