#pragma once
// What an import or export worker reports while it runs: memo lines (failures
// begin "ERRO: ", warnings "AVISO: "), its progress as a position out of a
// maximum, and whether the user asked it to stop. The converters and import
// loops report only through this interface; the dialog's worker frame (or the
// feedback object of core/) supplies the implementation, so the work itself
// needs no window and tests record what it reported.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <utility>

class TRelatorImportacao {
public:
    virtual ~TRelatorImportacao() = default;
    // One line of the memo, as it will be shown.
    virtual void Mensagem(const QString &linha) = 0;
    // Position (from 0) out of maximo.
    virtual void Progresso(int posicao, int maximo) = 0;
    // True once the user asked the work to stop; tested between records.
    virtual bool Parado() const = 0;
    // The record kind now being processed (the dialog shows its name).
    virtual void TipoRegistro(int /*tipo*/) {}

    // "ERRO: " + texto and "AVISO: " + texto.
    void Erro(const QString &texto) { Mensagem(QStringLiteral("ERRO: ") + texto); }
    void Aviso(const QString &texto) { Mensagem(QStringLiteral("AVISO: ") + texto); }
};

// A reporter made of three callables, any of which may be empty (a missing
// stop test never stops). The way to feed a reporter from an object that
// already holds a memo, a progress bar and a stop flag.
class TRelatorFuncoes : public TRelatorImportacao {
public:
    TRelatorFuncoes(std::function<void(const QString &)> mensagem, std::function<void(int, int)> progresso,
                    std::function<bool()> parado, std::function<void(int)> tipo = {})
        : m_mensagem(std::move(mensagem)), m_progresso(std::move(progresso)), m_parado(std::move(parado)),
          m_tipo(std::move(tipo))
    {
    }
    void TipoRegistro(int tipo) override
    {
        if (m_tipo)
            m_tipo(tipo);
    }
    void Mensagem(const QString &linha) override
    {
        if (m_mensagem)
            m_mensagem(linha);
    }
    void Progresso(int posicao, int maximo) override
    {
        if (m_progresso)
            m_progresso(posicao, maximo);
    }
    bool Parado() const override { return m_parado ? m_parado() : false; }

private:
    std::function<void(const QString &)> m_mensagem;
    std::function<void(int, int)> m_progresso;
    std::function<bool()> m_parado;
    std::function<void(int)> m_tipo;
};

// Keeps what was reported: the memo lines, the last progress and how many
// progress reports came. Parar() may be called from another thread.
class TRelatorMemoria : public TRelatorImportacao {
public:
    void Mensagem(const QString &linha) override { Linhas << linha; }
    void Progresso(int posicao, int maximo) override
    {
        Posicao = posicao;
        Maximo = maximo;
        ++Progressos;
    }
    bool Parado() const override { return m_parado.load(); }
    void TipoRegistro(int tipo) override { Tipos << tipo; }
    void Parar() { m_parado.store(true); }

    QStringList Linhas;
    int Posicao = 0;
    int Maximo = 0;
    int Progressos = 0;
    QList<int> Tipos;

private:
    std::atomic<bool> m_parado{false};
};

// A reporter that holds the memo lines back until Entregar hands them, in
// order, to the one it was made for (dropped should it never be called);
// progress, the record kind and the stop test pass at once.
class TRelatorAdiado : public TRelatorImportacao {
public:
    explicit TRelatorAdiado(TRelatorImportacao &destino) : m_destino(destino) {}
    void Mensagem(const QString &linha) override { m_linhas << linha; }
    void Progresso(int posicao, int maximo) override { m_destino.Progresso(posicao, maximo); }
    bool Parado() const override { return m_destino.Parado(); }
    void TipoRegistro(int tipo) override { m_destino.TipoRegistro(tipo); }
    void Entregar()
    {
        const QStringList linhas = std::exchange(m_linhas, {});
        for (const QString &linha : linhas)
            m_destino.Mensagem(linha);
    }

private:
    TRelatorImportacao &m_destino;
    QStringList m_linhas;
};
