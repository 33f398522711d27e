#pragma once
// Fields a check refused, named together: the exception that carries their
// items (so that a window marks every one and focuses the first), and the
// check of the required fields left empty, all in one message.

#include "core/Excecoes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Fields a check refused: Dados() are their items, in the order they were
// checked (one for a refused value, TBMetaDados::ChecarDado; every required
// one left empty when those are refused together, the message naming them all).
class EBDadosRecusados : public EBDadoInvalido {
public:
    EBDadosRecusados(const QString &mensagem, QList<int> dados) : EBDadoInvalido(mensagem), m_dados(std::move(dados)) {}
    const QList<int> &Dados() const noexcept { return m_dados; }

private:
    QList<int> m_dados;
};

// A field to check: its item, its text, and the name the window's label
// gives it (empty: the item's name).
struct TCampoDado {
    TCampoDado(int dadoID, QString texto, QString nome = QString())
        : DadoID(dadoID), Texto(std::move(texto)), Nome(std::move(nome))
    {
    }
    int DadoID;
    QString Texto;
    QString Nome;
};

// The names in quotes, the last after " e ": "X", "Y" e "Z".
QString NomesEntreAspas(const QStringList &nomes);

// "O dado "X" não pode estar vazio." for one name; "Os dados "X", "Y" e "Z"
// não podem estar vazios." for several.
QString MensagemDadosVazios(const QStringList &nomes);

// Every field of a required item (of the process-wide dictionary) whose text
// is empty (trimmed), in the order given, raised together as
// EBDadosRecusados; nothing when none is.
void ChecarVazios(const QList<TCampoDado> &campos);
