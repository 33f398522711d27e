/*
 * Fills a combo from a dictionary item's value list and reads or selects its entries by code
 * rather than by position.
 */
#include "shell/ComboDado.h"
#include "core/Conversoes.h"

#include "core/Constantes.h"
#include "core/MetaDados.h"

#include <QComboBox>

void PreencherComboDado(QComboBox *combo, int dadoID)
{
    combo->clear();
    combo->addItem(QStringLiteral(" "), NULO_INT);
    const TBMetaDado &d = MetaDados().Dado(dadoID);
    // Stops at the shorter list: three codes with two names give two entries, so no index runs
    // past either list.
    for (int i = 0; i < d.ListaValores.size() && i < d.ListaNomes.size(); ++i)
        combo->addItem(d.ListaNomes[i], d.ListaValores[i]);
}

void SelecionarValorCombo(QComboBox *combo, int valor)
{
    combo->setCurrentIndex(combo->findData(valor));
}

int ObterValorCombo(const QComboBox *combo)
{
    if (combo->currentIndex() < 0)
        return NULO_INT;
    return combo->currentData().toInt();
}

QString ObterValorComboTexto(const QComboBox *combo)
{
    const int v = ObterValorCombo(combo);
    return TextoInteiro(v);
}
