#pragma once
// The query designer and the restrictions dialog without their windows: the
// rows of a folder's list columns, the "Dados Diários" and "Todos" ticks,
// clearing sorts and restrictions, the confirmation back into the columns,
// and the validation of the restriction values of one data item.

#include "core/ItemConsulta.h"

#include <QList>
#include <QString>

class TUColunas;

struct TLinhaConsulta {
    int numero = 0;          // "#"
    int ordem = 0;           // sort order
    bool mostrar = false;
    QString titulo;          // heading
    QString restricoes;      // DescreverRestricoes
    int indice = 0;          // position in the folder's column list (1-based)
    TBItemConsulta item;     // data item, values and flags
};

class TDesenhoConsulta {
public:
    QList<TLinhaConsulta> Linhas;

    // The columns other than the record identifier whose item is a query column.
    void Carregar(const TUColunas &colunas);
    // A row of a day-value column ("Cota ", "Clima ", "Vazão ", "Chuva ").
    static bool EhDadoDiario(const QString &titulo);
    // Whether the "Dados Diários" box starts ticked: a day-value row is shown.
    bool DadosDiariosMostrados() const;
    void MostrarDadosDiarios(bool mostrar);
    void MostrarTodos(bool mostrar);
    void ApagarOrdenacao();
    // Every row except the area row (its restriction belongs to the folder).
    void ApagarRestricoes();
    // Whether the row's restrictions may be edited (not the area row).
    bool PodeEditarRestricoes(int linha) const;
    // New values of one row's restrictions.
    void DefinirRestricoes(int linha, const TBItemConsulta &valores);
    // With no row shown: false with the message. Otherwise the columns get
    // each row's choices and the answer is true.
    bool Confirmar(TUColunas &colunas, QString &mensagem) const;

    // The restriction values checked against the data item in the order "=",
    // ">=", "<=", contains; EBDadoInvalido with the item's message on the
    // first failure. Texts are trimmed first (the trimmed ones are returned).
    static void ValidarRestricoes(TBItemConsulta &valores);
};
