#pragma once
// A file dialog of the Excel windows (the replaceable routine that gives the
// file chosen, empty when cancelled) answered by a test with `arquivo`, and
// put back on every exit.

#include <QString>

#include <functional>

class QWidget;

class TArquivoEscolhido {
public:
    using TEscolher = std::function<QString(QWidget *dono)>;

    TArquivoEscolhido(TEscolher &escolher, QString arquivo) : m_escolher(escolher), m_anterior(escolher)
    {
        escolher = [arquivo = std::move(arquivo)](QWidget *) { return arquivo; };
    }
    ~TArquivoEscolhido() { m_escolher = m_anterior; }
    TArquivoEscolhido(const TArquivoEscolhido &) = delete;
    TArquivoEscolhido &operator=(const TArquivoEscolhido &) = delete;

private:
    TEscolher &m_escolher;
    TEscolher m_anterior;
};
