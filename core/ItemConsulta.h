#pragma once
// One search criterion or list column on a data item.

#include <QString>

class TBItemConsulta {
public:
    int DadoID = 0;      // data item number
    bool Mostrar = false; // shown column of the result
    int Ordem = 0;        // ORDEM_* below
    QString Igual;        // value for "="; empty: no condition
    QString MaiorIgual;   // value for ">="
    QString MenorIgual;   // value for "<="
    QString Contem;       // text the value must contain
    bool Vazio = false;   // the value must be empty
    bool NaoVazio = false; // the value must not be empty

    static constexpr int ORDEM_NENHUMA = 0;
    static constexpr int ORDEM_CRESCENTE = 1;
    static constexpr int ORDEM_DECRESCENTE = 2;

    // The item's conditions as one text ("= Consistido, não é vazio"); empty
    // when there is none. Codes of Boolean and enumeration items are shown
    // by their names.
    QString DescreverRestricoes() const;

    // Appends ", " (when the text is not empty), the operator and a blank
    // (when there is an operator) and the value; nothing for an empty value.
    static void AcrescentarRestricao(QString &texto, const QString &operador, const QString &valor);
    // The value as shown in a condition: the name of a code of a Boolean or
    // enumeration item, else the text itself.
    static QString NomeValorRestricao(int dadoID, const QString &valor);
};

// A criterion on the item dadoID: the value it must equal (empty: any),
// whether the result shows it, and its order (ORDEM_*).
inline TBItemConsulta CriterioItem(int dadoID, const QString &igual = {}, bool mostrar = false,
                                   int ordem = TBItemConsulta::ORDEM_NENHUMA)
{
    TBItemConsulta c;
    c.DadoID = dadoID;
    c.Igual = igual;
    c.Mostrar = mostrar;
    c.Ordem = ordem;
    return c;
}
